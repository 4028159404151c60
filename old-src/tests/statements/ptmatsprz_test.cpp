// The sales-margin statement's printouts over the seeded December: the
// template each choice of values takes, the built-in layouts against their
// golden text, and the groups, counters and sums of the walk.

#include "statements/ptmatsprz.h"

#include "matsprzfixture.h"
#include "wydrukzestawien.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/odacdbmanager.h"
#include "print/printtemp.h"
#include "print/report/dmfastreportset.h"
#include "core/ui/vxlquery.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace vask::statements {
namespace {

class MatSprzWydrukTest : public MatSprzTest
{
protected:
    void SetUp() override
    {
        MatSprzTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(druk.start(db()));
        RegisterMatSprzPrint();
        UstawSesjeMatSprz(db());
        test::addContractor(db(), {.ID = 100, .Nazwa = "Hurtownia Zdrój", .NIP = "5260250274", .Miejscowosc = "Tarnów",
                                   .KodPoczt = "33-100", .UlicaNumer = "Krótka 4"});
        test::addUser(db(), {.ID = 7, .LogName = "anna", .Imie = "Anna", .Nazwisko = "Nowak"});
    }

    void TearDown() override
    {
        UstawSesjeMatSprz(QSqlDatabase());
        druk.stop();
        MatSprzTest::TearDown();
    }

    // The printout the options choose, today's date made a placeholder.
    std::string wydruk(TPSMatSprz o) { return WydrukZestawienTestowy::wydruk(SzablonMatSprz(o), &o); }

    // A station's own layout in the template folder, for every printout:
    // a group line "G", its lines "L" and the totals "T".
    void ukladKrotki()
    {
        QByteArray tok;
        for (int n : {110, 120, 130, 161, 170, 220, 230, 240, 250, 260, 261, 330, 340, 350, 360, 361})
            tok += "F " + QByteArray::number(n) + "\r\n";
        const QByteArray ima = "[[1\r\n[[101\r\nG {220}\r\n]]101\r\n[[2\r\nL{110} {120} {170} {130} {161}\r\n]]2\r\n"
                               "S{110} {230} {240} {250} {260} {261}\r\n]]1\r\nT {330} {340} {350} {360} {361}\r\n";
        for (quint16 id : SzablonyMatSprz()) {
            QFile f(dir.filePath(PlikSzablonuMatSprz(id)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(ima);
        }
        QFile f(dir.filePath(QStringLiteral("MATSPRZ.TOK")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tok);
    }

    static void jakWzorzec(const std::string &tekst, const char *nazwa)
    {
        WydrukZestawienTestowy::jakWzorzec(tekst, QStringLiteral(VASK_STATEMENTS_GOLDEN "/") + QString::fromLatin1(nazwa));
    }

    WydrukZestawienTestowy druk;
    QTemporaryDir &dir = druk.dir;
};

TEST(MatSprzSzablony, TheValuesAskedForChooseTheTemplate)
{
    // z s m -> detailed, summary
    const struct
    {
        bool z, s, m;
        quint16 szczegolowy, zbiorczy;
        const char *plik;
    } tabela[] = {{true, true, true, 17, 171, "MASPALLM.IMA"},   {true, true, false, 13, 168, "MATSPALL.IMA"},
                  {true, false, true, 19, 173, "MATSPZAM.IMA"},  {true, false, false, 15, 169, "MATSPZAK.IMA"},
                  {false, true, true, 20, 174, "MATSPSPM.IMA"},  {false, true, false, 16, 170, "MATSPSP.IMA"},
                  {false, false, true, 18, 172, "MATSPILM.IMA"}, {false, false, false, 14, 14, "MATSPIL.IMA"}};
    for (const auto &w : tabela) {
        TPSMatSprz o;
        o.Zakup = w.z;
        o.Sprzedaz = w.s;
        o.Marza = w.m;
        EXPECT_EQ(SzablonMatSprz(o), w.szczegolowy) << w.plik;
        EXPECT_EQ(PlikSzablonuMatSprz(w.szczegolowy), QString::fromLatin1(w.plik));
        o.Zbiorczo = true;
        EXPECT_EQ(SzablonMatSprz(o), w.zbiorczy) << w.plik;
    }
    EXPECT_EQ(PlikSzablonuMatSprz(168), QStringLiteral("MATSPALLZb.IMA"));
    EXPECT_TRUE(PlikSzablonuMatSprz(21).isEmpty());
    RegisterMatSprzPrint();
    for (quint16 id : SzablonyMatSprz())
        EXPECT_TRUE(IsPrintTempRegistered(id)) << id;
    EXPECT_EQ(SzablonyMatSprz().size(), 15);
}

// The built-in layouts: purchase and sale by groups, the same as a summary,
// everything by registration number, and quantities of one customer's and
// one user's documents.
TEST_F(MatSprzWydrukTest, BuiltInLayoutsAgainstTheirGoldenText)
{
    partieGrudnia();
    TPSMatSprz grupy = wszystko();
    grupy.Zakup = true;
    grupy.Kryterium = 4;
    grupy.Paliwa = true;
    jakWzorzec(wydruk(grupy), "13_grupy_ajenta.txt");
    grupy.Zbiorczo = true;
    jakWzorzec(wydruk(grupy), "168_grupy_ajenta_zbiorczo.txt");
    exec(QStringLiteral("insert into bomarka (id, aktywny, markanazwa) values (3, 1, 'Skoda')"));
    test::addVehicle(db(), {.ID = 1, .KontrahID = 101, .MarkaID = 3, .NrRej = QStringLiteral("KR 123")});
    TPSMatSprz rej = wszystko();
    rej.TypyDok.reset(12);
    rej.Zakup = rej.Marza = true;
    rej.Kryterium = 2;
    jakWzorzec(wydruk(rej), "17_nr_rejestracyjne.txt");
    TPSMatSprz ilosci = grudzien({1, 12});
    ilosci.RodzajeFV = 1;
    ilosci.Sprzedaz = false;
    ilosci.KontrahentID = 100;
    ilosci.UzytkownikID = 7;
    ilosci.ParagonyZKtorychFV = true;
    jakWzorzec(wydruk(ilosci), "14_ilosci_klienta.txt");
}

// Every one of the fifteen layouts over the same month, by agent groups.
TEST_F(MatSprzWydrukTest, EveryLayoutAgainstItsGoldenText)
{
    partieGrudnia();
    for (quint16 id : SzablonyMatSprz()) {
        TPSMatSprz o = wszystko();
        o.Kryterium = 4;
        o.Paliwa = true;
        for (int i = 0; i < 16; ++i) {
            o.Zakup = i & 4;
            o.Sprzedaz = i & 2;
            o.Marza = i & 1;
            o.Zbiorczo = i & 8;
            if (SzablonMatSprz(o) == id)
                break;
        }
        ASSERT_EQ(SzablonMatSprz(o), id);
        const std::string nazwa = "uklad_" + std::to_string(id) + "_"
            + PlikSzablonuMatSprz(id).section(QLatin1Char('.'), 0, 0).toStdString() + ".txt";
        jakWzorzec(wydruk(o), nazwa.c_str());
    }
}

TEST_F(MatSprzWydrukTest, GroupsCountersAndSums)
{
    partieGrudnia();
    ukladKrotki();
    const auto z = [](std::function<void(TPSMatSprz &)> zmiana) {
        return [zmiana](TPSMatSprz &o) {
            o = wszystko();
            o.Zakup = o.Marza = true;
            zmiana(o);
        };
    };
    const Przypadek przypadki[] = {
        // FV/3: 4550 hundredths of a litre at 4.60 = 209.30; 12.65 is 6.04 %.
        {"litres from hundredths", [](TPSMatSprz &o) { o = grudzien({1}); o.RodzajeFV = 2; o.Zakup = o.Marza = true; },
         "L1 Benzyna P01 45,500 6,04\nS2 45,500 273,00 209,30 12,65 6,04\nT 45,500 273,00 209,30 12,65 6,04\n"},
        {"nothing sold: one empty group, zero totals",
         [](TPSMatSprz &o) { o = grudzien({4}); o.DataOd = DT("2026-11-01"); o.DataDo = DT("2026-11-30 23:59:59"); },
         "L1   0,000 0,00\nS2 0,000 0,00 0,00 0,00 0,00\nT 0,000 0,00 0,00 0,00 0,00\n"},
        // The car wash has no lots: its margin percent, the group's and the
        // total's are "0,00".
        // The car wash has no lots: its margin percent, the group's and the
        // total's are "0,00"; one line, then the counter goes up once.
        {"zero purchase prints a zero percent", z([](TPSMatSprz &o) { o.Kryterium = 8; o.KryteriumData = kMyjnia; }),
         "L1 Myjnia U05 1,000 0,00\nS2 1,000 40,00 0,00 37,04 0,00\nT 1,000 40,00 0,00 37,04 0,00\n"},
        // Coffee 5 sold for 44.00 (VAT 8.22) at 2.00: margin 33.78, 1689 %;
        // with the car wash 70.82 on 2.00. Fuel 86.5 l (the WZ and the
        // invoice made of it both asked for) 519.00 (VAT 97.05) at 393.30:
        // 28.65, 7.28 %. The counter goes up per line and per new group.
        {"groups, counted by line and group",
         z([](TPSMatSprz &o) { o.Kryterium = 4; o.Paliwa = true; o.TypyDok.reset(4); o.TypyDok.reset(12); }),
         "G Napoje\nL1 Kawa A02 5,000 1\u00A0689,00\nL2 Myjnia U05 1,000 0,00\nS3 6,000 84,00 2,00 70,82 3\u00A0541,00\n"
         "G Paliwa\nL4 Benzyna P01 86,500 7,28\nS5 86,500 519,00 393,30 28,65 7,28\n"
         "T 92,500 603,00 395,30 99,47 25,16\n"},
        {"a summary numbers its groups from 1",
         z([](TPSMatSprz &o) { o.Kryterium = 4; o.Paliwa = true; o.TypyDok.reset(4); o.TypyDok.reset(12); o.Zbiorczo = true; }),
         "G Napoje\nL1 Kawa A02 5,000 1\u00A0689,00\nL1 Myjnia U05 1,000 0,00\nS1 6,000 84,00 2,00 70,82 3\u00A0541,00\n"
         "G Paliwa\nL2 Benzyna P01 86,500 7,28\nS2 86,500 519,00 393,30 28,65 7,28\n"
         "T 92,500 603,00 395,30 99,47 25,16\n"},
    };
    for (const auto &p : przypadki) {
        TPSMatSprz o;
        p.opcje(o);
        EXPECT_EQ(wydruk(o), p.wynik) << p.nazwa;
    }
}

TEST_F(MatSprzWydrukTest, OneGoodsItemUnderTwoEANsMakesTwoGroups)
{
    ukladKrotki();
    TPSMatSprz o = grudzien({1});
    o.RodzajeFV = 1;
    o.Kryterium = 8;
    o.KryteriumData = kKawa;
    TPTMatSprz zrodlo(SzablonMatSprz(o), nullptr);
    zrodlo.UstawKolumnyEAN(true);
    ASSERT_TRUE(zrodlo.SetParams(&o));
    zrodlo.Open();
    EXPECT_EQ(zrodlo.TekstPola(170), QString());
    EXPECT_EQ(zrodlo.TekstPola(130), QStringLiteral("1,000"));
    const TBlockToken wiersze(2), grupa(1);
    EXPECT_TRUE(zrodlo.NextBlockRecord(wiersze));   // the next row opens a group of its own
    EXPECT_FALSE(zrodlo.NextBlockRecord(grupa));
    EXPECT_EQ(zrodlo.TekstPola(170), QStringLiteral("5901234"));
    EXPECT_EQ(zrodlo.TekstPola(240), QStringLiteral("100,00"));
    EXPECT_TRUE(zrodlo.NextBlockRecord(wiersze));
    EXPECT_TRUE(zrodlo.NextBlockRecord(grupa));
    EXPECT_EQ(zrodlo.TekstPola(340), QStringLiteral("120,00"));
    EXPECT_EQ(zrodlo.TekstPola(110), QStringLiteral("4")); // per line and once more per new group
    zrodlo.Close();
}

// While a spreadsheet listing collects, the fill hands it the statement
// with its values, the chosen goods' list among them.
TEST_F(MatSprzWydrukTest, AListingCollectsTheStatement)
{
    TdmFastReportSet_Dokument zestawienie(db());
    TPSMatSprz o = wszystko();
    o.Kryterium = 10;
    o.WybraneTowary = {kHotdog, kBenzyna};
    {
        const report::ReportCollectionScope zbieraj;
        wydruk(o);
    }
    ASSERT_TRUE(zestawienie.qRaport->Open()) << zestawienie.qRaport->lastDbError().message.toStdString();
    EXPECT_EQ(zestawienie.qRaport->RecordCount(), 2); // the two goods chosen
    zestawienie.qRaport->Close();
}

TEST_F(MatSprzWydrukTest, HeaderTexts)
{
    TPSMatSprz o = grudzien({1, 3, 12, 64});
    o.RodzajeFV = 3;
    o.WZGotowka = o.Korekty = true;
    o.Kryterium = 7;
    o.TypPozTow = 1 | 2 | 32;
    o.KontrahentID = 100;
    TPTMatSprz zrodlo(SzablonMatSprz(o), nullptr);
    ASSERT_TRUE(zrodlo.SetParams(&o));
    EXPECT_EQ(zrodlo.TekstPola(50).toStdString(),
              "( z uwzględnieniem korekt ):  FV pojedyncze (również faktury z paragonów) FV zbiorcze kredytowe"
              " WZ kredytowe WZ gotówka/karta MMS- Paragony (bez paragonów z których faktury)");
    EXPECT_EQ(zrodlo.TekstPola(60).toStdString(), "Typ pozycji towarowej:  Paliwa Artykuły Opakowania");
    EXPECT_EQ(zrodlo.TekstPola(70).toStdString(), "Hurtownia Zdrój, 5260250274, ul. Krótka 4, 33-100 Tarnów");
    EXPECT_EQ(zrodlo.TekstPola(80).toStdString(), "Wszyscy");
    EXPECT_EQ(zrodlo.TekstPola(10).toStdString() + " " + zrodlo.TekstPola(40).toStdString(), "01.12.2026 23:59");
    EXPECT_EQ(zrodlo.TekstPola(999).toStdString(), "x");
    for (const auto &[kryterium, dane, tekst] :
         {std::tuple{5, 5, "Dział ajenta : "}, std::tuple{5, 0, "Dział ajenta : Nieznany dział"},
          std::tuple{6, 11, "Grupa ajenta : Napoje"}, std::tuple{8, kHotdog, "Pozycja Towarowa : Hotdog"},
          std::tuple{8, 0, "Pozycja Towarowa : Nieznana pozycja towarowa"}}) {
        o.Kryterium = quint16(kryterium);
        o.KryteriumData = dane;
        ASSERT_TRUE(zrodlo.SetParams(&o));
        EXPECT_EQ(zrodlo.TekstPola(60).toStdString(), tekst);
    }
    o.UzytkownikID = 7;
    ASSERT_TRUE(zrodlo.SetParams(&o));
    EXPECT_EQ(zrodlo.TekstPola(80).toStdString(), "Anna Nowak");
    o.UzytkownikID = 99; // no such user: an empty name
    ASSERT_TRUE(zrodlo.SetParams(&o));
    EXPECT_EQ(zrodlo.TekstPola(80).toStdString(), "");
}

// Options that give no statement end the fill with the refusal's text.
TEST_F(MatSprzWydrukTest, ARefusedChoiceEndsTheFill)
{
    EXPECT_EQ(wydruk(grudzien({})),
              "result -5: Wzorzec 16 (źródło danych, otwarcie): Musisz wybrać przynajmniej jeden typ dokumentów !");
}

} // namespace
} // namespace vask::statements
