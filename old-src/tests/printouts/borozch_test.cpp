// The card-issue listing over a month of a fleet's fuellings: the printed
// layouts against their expected text, then the rows each kind takes, the
// orders, the sums of a correction, the consumption, the short names, the
// customer list and the hidden VIP driver.

#include "printouts/borozch.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {

namespace {

QString wzorzecBORozch(const QString &nazwa)
{
    QFile f(QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + nazwa);
    return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
}

class BORozchTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Kos"}, std::tuple{"Ajent", "Adres", "Polna 3, 30-001 Kraków"},
              std::tuple{"Ajent", "NIP", "123-456-78-90"}, std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        UstawSrodowiskoBORozch(db(), &clock);
        RejestrujBORozch();
        TRecUzytkownikDesc u;
        u.ID = 4;
        u.Imie = QStringLiteral("Anna");
        u.Nazwisko = QStringLiteral("Nowak");
        SetUzytkownikDesc(u);

        // Two fleet customers whose NIP order is the reverse of their names'.
        test::addContractor(db(), {.ID = 3, .Nazwa = "Trans-Bud", .NIP = "1110002222", .REGON = "120000111"});
        test::addContractor(db(), {.ID = 5, .Nazwa = "Petro-Log", .NIP = "9990001111", .REGON = "350000222"});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej napędowy", .IndTow = "ON", .TypPozTow = 1, .NazwaSkr = "ON"});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Olej 5W30", .IndTow = "OS530", .TypPozTow = 2, .NazwaSkr = "OS"});
        test::addDepartment(db(), {.ID = 1, .Nr = "D1", .Nazwa = "Transport"});
        test::addDepartment(db(), {.ID = 2, .Nr = "D2", .Nazwa = "Budowy"});
        test::addVehicle(db(), {.ID = 1, .KontrahID = 3, .DzialID = 1, .NrRej = "KR 1001", .NrInw = "A1"});
        test::addVehicle(db(), {.ID = 2, .KontrahID = 5, .DzialID = 2, .NrRej = "KR 2002", .NrInw = "B2"});
        test::addDriver(db(), {.ID = 1, .KontrahID = 3, .NrEwid = "11", .Nazwisko = "Nowak", .Imie = "Jan"});
        test::addDriver(db(), {.ID = 2, .KontrahID = 5, .NrEwid = "22", .Nazwisko = "Kos", .Imie = "Ewa"});
        exec(QStringLiteral("update bokierowca set vip = 1 where id = 2"));

        // Vehicle 1's fuelling of February, the one of March 400 km later and
        // its correction to zero; vehicle 2's fuelling without an odometer with
        // an article; a delivery note without a card; a receipt on a card.
        const auto dok = [&](qint32 id, qint16 typ, const char *nr, const char *data, qint32 kon, qint32 dzial,
                             qint32 autoId, qint32 kier, const char *karta, qint32 km) {
            test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QString::fromUtf8(nr),
                                        .Data = test::DT(QString::fromUtf8(data)), .KontrahID = kon, .IdKierowca = kier,
                                        .IdAuto = autoId, .NrKartaAuto = QString::fromUtf8(karta), .KontoID = dzial,
                                        .LicznikKM = km});
        };
        dok(10, 3, "WZ/1/02/2026", "2026-02-20 07:00", 3, 1, 1, 1, "7001", 10000);
        dok(11, 3, "WZ/4/2026", "2026-03-02 08:00", 3, 1, 1, 1, "7001", 10400);
        dok(12, 3, "WZ/7/2026", "2026-03-05 09:30", 5, 2, 2, 2, "7002", 0);
        dok(13, 29, "WK/1/2026", "2026-03-06 10:00", 3, 1, 1, 1, "7001", 0);
        dok(14, 3, "WZ/9/2026", "2026-03-10 12:00", 3, 1, 1, 1, "", 10900);
        dok(15, 18, "RN/2/2026", "2026-03-11 12:00", 3, 1, 1, 1, "7001", 11000);
        exec(QStringLiteral("update nagldokrozch set kartadrogowa = 'KD/15' where id = 11"));
        const auto poz = [&](qint32 id, qint32 nagl, qint32 tow, Currency ilosc, qint32 cena, qint32 dod = 0,
                             qint32 tr = 0) {
            test::addSalesPosition(db(), {.ID = id, .PozTransakcID = tr, .NaglDokRozchID = nagl, .PozTowID = tow,
                                          .Ilosc = ilosc, .CenaJed = cena, .DodID = dod});
        };
        poz(100, 10, 2, Currency::fromInt(4000), 598);
        poz(110, 11, 2, Currency::fromInt(3000), 600, 0, 900);
        poz(120, 12, 2, Currency::fromInt(5000), 600);
        poz(121, 12, 3, Currency::fromInt(2), 2999);
        poz(130, 13, 2, Currency(), 600, 110);
        poz(140, 14, 2, Currency::fromInt(2000), 600);
        poz(150, 15, 2, Currency::fromInt(1000), 600);
        test::addTransactionLine(db(), {.ID = 900, .Numer = 1, .PozTowID = 2, .Data = test::DT("2026-03-02 08:00")});
        exec(QStringLiteral("insert into tankarch (id, poztrsprzid, bozlecenie) values (1, 900, 'ZL/77/2026')"));
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        UstawSrodowiskoBORozch(QSqlDatabase(), nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    static TPSBORozch marzec(quint16 kryt, quint16 sortOut = 0, quint16 sortIn = 1, quint16 sortInIn = 0)
    {
        TPSBORozch p;
        p.OdData = test::DT("2026-03-01 00:00");
        p.DoData = test::DT("2026-03-31 23:59");
        p.Kryt = kryt;
        p.SortOut = sortOut;
        p.SortIn = sortIn;
        p.SortInIn = sortInIn;
        return p;
    }
    int drukuj(quint16 id, TPSBORozch p, QString &text)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        QFile::remove(file);
        const int kod = printer.PrintToFile(id, &p, file, QString());
        QFile f(file);
        text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return kod;
    }
    QString drukuj(TPSBORozch p, quint16 id = WydrukBORozch)
    {
        QString text;
        EXPECT_EQ(drukuj(id, p, text), 0) << printer.LastError().toStdString();
        return text;
    }
    // The document numbers of the printout's lines, in their order.
    static QStringList numery(const QString &text)
    {
        QStringList n;
        for (const QString &l : text.split(QStringLiteral("\r\n"))) {
            for (const char *d : {"WZ/1/02/2026", "WZ/4/2026", "WZ/7/2026", "WK/1/2026", "WZ/9/2026", "RN/2/2026"}) {
                if (l.contains(QString::fromLatin1(d) + QLatin1Char(' ')))
                    n << QString::fromLatin1(d);
            }
        }
        return n;
    }

    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    test::ManualClock clock{QDateTime(QDate(2026, 4, 1), QTime(8, 0))};
};

TEST_F(BORozchTest, EachLayoutPrintsTheMonthAsExpected)
{
    TPSBORozch kierowca = marzec(8);
    kierowca.KrytData = 1;
    const struct
    {
        quint16 id;
        TPSBORozch p;
        const char *plik;
    } przypadki[] = {
        {WydrukBORozch, marzec(1, 1), "borozch_67_wg_kontrahentow.prt"},
        {WydrukBORozch, marzec(4, 8, 3, 1), "borozch_67_kierowcy_wg_samochodow.prt"},
        {WydrukBORozchZlecenie, kierowca, "borozch_201_jeden_kierowca.prt"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.plik);
        const QString wynik = drukuj(c.p, c.id);
        EXPECT_EQ(wynik, wzorzecBORozch(QString::fromLatin1(c.plik))) << wynik.toStdString();
    }
}

TEST_F(BORozchTest, TheKindTakesItsDocumentsUnderItsTitle)
{
    const struct
    {
        quint16 kryt;
        qint32 krytData;
        bool allDoc;
        QStringList numery;
        const char *tytul;
    } przypadki[] = {
        {1, 0, false, {"WZ/4/2026", "WZ/7/2026", "WZ/7/2026", "WK/1/2026"}, "Wszystkie tankowania wg kontrahentów"},
        {2, 0, false, {"WZ/4/2026", "WZ/7/2026", "WZ/7/2026", "WK/1/2026"}, "Wszystkie tankowania wg działów"},
        {3, 0, false, {"WZ/4/2026", "WZ/7/2026", "WZ/7/2026", "WK/1/2026"}, "Wszystkie tankowania wg samochodów"},
        {4, 0, false, {"WZ/4/2026", "WZ/7/2026", "WZ/7/2026", "WK/1/2026"}, "Wszystkie tankowania wg kierowców"},
        {5, 5, false, {"WZ/7/2026", "WZ/7/2026"}, "Wszystkie tankowania dla jednego kontrahenta"},
        {6, 1, false, {"WZ/4/2026", "WK/1/2026"}, "Wszystkie tankowania dla jednego działu"},
        {7, 2, false, {"WZ/7/2026", "WZ/7/2026"}, "Wszystkie tankowania dla jednego samochodu"},
        {8, 1, false, {"WZ/4/2026", "WK/1/2026"}, "Wszystkie tankowania dla jednego kierowcy"},
        // Every issue document, also the one without a card; a receipt's
        // extraordinary issue never.
        {6, 1, true, {"WZ/4/2026", "WK/1/2026", "WZ/9/2026"}, "Wszystkie tankowania dla jednego działu"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.kryt);
        TPSBORozch p = marzec(c.kryt);
        p.KrytData = c.krytData;
        p.AllDoc = c.allDoc;
        const QString t = drukuj(p);
        EXPECT_EQ(numery(t), c.numery) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.tytul)));
        EXPECT_TRUE(t.contains(QStringLiteral("Stacja Kos")));
    }
}

TEST_F(BORozchTest, GroupOrderTwoSortsByTaxNumberThenDate)
{
    EXPECT_EQ(numery(drukuj(marzec(1, 2))), (QStringList{"WZ/4/2026", "WK/1/2026", "WZ/7/2026", "WZ/7/2026"}));
    EXPECT_EQ(numery(drukuj(marzec(1, 1))).first(), QStringLiteral("WZ/7/2026"));
}

TEST_F(BORozchTest, TheCorrectionTakesBackItsLineFromTheSums)
{
    TPSBORozch p = marzec(7);
    p.KrytData = 1;
    TPrintSourceBORozch s(WydrukBORozch, &printer);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    EXPECT_EQ(s.TekstPola(100), QStringLiteral("KR 1001 A1"));
    EXPECT_EQ(s.TekstPola(370), QStringLiteral("30,000"));
    EXPECT_EQ(s.TekstPola(328), QStringLiteral("7,50"));
    EXPECT_FALSE(s.Nastepny(3));
    EXPECT_EQ(s.TekstPola(322), QStringLiteral("WK/1/2026"));
    EXPECT_EQ(s.TekstPola(370), QStringLiteral("-30,000"));
    EXPECT_EQ(s.TekstPola(380), QStringLiteral("-180,00"));
    EXPECT_EQ(s.TekstPola(328), QStringLiteral("0,00"));
    EXPECT_TRUE(s.Nastepny(3));
    // The group's sums: one product at zero, the caption on the first line.
    EXPECT_FALSE(s.Pomin(5));
    EXPECT_EQ(s.TekstPola(500), QStringLiteral("RAZEM KR 1001 A1"));
    EXPECT_EQ(s.TekstPola(560), QStringLiteral("Olej napędowy"));
    EXPECT_EQ(s.TekstPola(570), QStringLiteral("0,000"));
    EXPECT_EQ(s.TekstPola(580), QStringLiteral("0,00"));
    EXPECT_TRUE(s.Nastepny(5));
    s.Close();
}

TEST_F(BORozchTest, ChronologicalListingLeavesTheSubgroupBlocksOut)
{
    TPrintSourceBORozch s(WydrukBORozch, &printer);
    TPSBORozch p = marzec(1, 1);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    EXPECT_TRUE(s.Pomin(104));
    EXPECT_TRUE(s.Pomin(204));
    s.Close();
    p = marzec(1, 1, 2, 3);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    EXPECT_FALSE(s.Pomin(104));
    EXPECT_EQ(s.TekstPola(200), QStringLiteral("22 Kos Ewa"));
    s.Close();
}

TEST_F(BORozchTest, ShortNamesGiveWholeLitres)
{
    ASSERT_TRUE(global->WriteBool(QStringLiteral("Raporty"), QStringLiteral("BORozchLitryNazwaSkr"), true));
    exec(QStringLiteral("update pozdokrozch set ilosc = 5049 where id = 120"));
    TPSBORozch p = marzec(7);
    p.KrytData = 2;
    TPrintSourceBORozch s(WydrukBORozch, &printer);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    EXPECT_EQ(s.TekstPola(360), QStringLiteral("ON"));
    EXPECT_EQ(s.TekstPola(370), QStringLiteral("50"));
    EXPECT_EQ(s.TekstPola(380), QStringLiteral("300,00"));
    s.Close();
}

TEST_F(BORozchTest, ACustomerListIsWholeNumbersOnly)
{
    const struct
    {
        const char *lista;
        std::optional<QList<qint32>> ids;
    } przypadki[] = {
        {"3, 5", QList<qint32>{3, 5}},  {"3,5", QList<qint32>{3, 5}},   {" 3  5 ", QList<qint32>{3, 5}},
        {"3;drop", std::nullopt},       {"3) or (1=1", std::nullopt}, {"-3", std::nullopt},
        {"3.5", std::nullopt},
    };
    for (const auto &c : przypadki)
        EXPECT_EQ(ListaKontrahentow(QString::fromLatin1(c.lista)), c.ids) << c.lista;

    TPSBORozch p = marzec(5);
    p.KrytString = QStringLiteral("3, 5");
    EXPECT_EQ(numery(drukuj(p)).size(), 4);
    p.KrytString = QStringLiteral("3;drop");
    QString t;
    EXPECT_EQ(drukuj(WydrukBORozch, p, t), -3);
    // The refusal leaves nothing behind for the next print.
    p.KrytString = QStringLiteral("5");
    EXPECT_EQ(numery(drukuj(p)), (QStringList{"WZ/7/2026", "WZ/7/2026"}));
    p.KrytString = QStringLiteral("3;drop");
    TPrintSourceBORozch s(WydrukBORozch, nullptr);
    EXPECT_FALSE(s.SetParams(&p));
}

TEST_F(BORozchTest, AVipDriverIsHiddenFromAUserWithoutTheRight)
{
    ASSERT_TRUE(global->WriteBool(QStringLiteral("BO"), QStringLiteral("VIP"), true));
    EXPECT_EQ(numery(drukuj(marzec(1, 1))), (QStringList{"WZ/4/2026", "WK/1/2026"}));
    TRecUzytkownikDesc u = UzytkownikDesc();
    u.Uprawnienia[64] = 0x2;
    SetUzytkownikDesc(u);
    EXPECT_EQ(numery(drukuj(marzec(1, 1))).size(), 4);
}

TEST_F(BORozchTest, ThePdfHoldsEveryColumnAndTheSeller)
{
    const QString prt = dir.filePath(QStringLiteral("lista.PRT"));
    QString plik = prt;
    TPSBORozch p = marzec(1, 1);
    ASSERT_EQ(printer.PrintToFile(WydrukBORozchZlecenie, &p, plik, QString()), 0);
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    QProcess pt;
    pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pt.waitForFinished(30000));
    const QString tekst = QString::fromUtf8(pt.readAllStandardOutput()).simplified();
    for (const QString &l : ReadTxtPrn(plik).split(QLatin1Char('\n'))) {
        const QString w = l.simplified();
        if (w.isEmpty())
            continue;
        EXPECT_TRUE(tekst.contains(w)) << w.toStdString();
    }
    EXPECT_TRUE(tekst.contains(QStringLiteral("Stacja Kos")));
}

} // namespace

} // namespace vask::printouts
