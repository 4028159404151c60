/*
 * Checks fuel vouchers from settings to paper: reading the limits, issuing, blocking, listing, the
 * terminal's transactions, the text template and the PDF printouts. Issuing goes through
 * TWystawianieBonu, whose callbacks for amount, question, message and printing are replaced by
 * lambdas that record what they were given; the tests compare those records with the vxlbony rows.
 * A manual clock set to 4 May 2026, 13:00 makes issue and expiry dates predictable. The printout
 * tests export a PDF and read it back with external programs, so pdftotext, pdftoppm and zbarimg
 * have to be installed.
 */
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "devices/forecourt/terminal/tankraporty.h"
#include "loyalty/bonypaliwowe.h"
#include "loyalty/bonywydruk.h"
#include "print/report/vxlreport.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templateoutput.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/shots.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::loyalty {
namespace {

// Collects the template's lines in memory instead of printing them; page breaks leave no trace in
// the list.
class LinesOutput : public TTemplateOutput
{
public:
    void WriteLine(const QString &line) override { lines << line; }
    void NewPage() override {}
    QStringList lines;
};

// Gives each test a complete issuing set-up with limits of 5 and 50, which a test then changes at
// the one point it is about.
class BonyPaliwoweTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below would go on with a database that may not be there.
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        w.Sesja = db();
        w.Zegar = &clock;
        w.UserID = 4;
        w.StanowiskoID = 2;
        w.NrKasjera = QStringLiteral("17");
        w.DrukarkaSprzedazy = QStringLiteral("Biurowa");
        w.Ustawienia.NrWlasciciela = QStringLiteral("ABC");
        w.Ustawienia.MinimalnaKwota = Currency::fromInt(5);
        w.Ustawienia.MaksymalnaKwota = Currency::fromInt(50);
        // Fills in an amount only when none was given. A call with an empty Currency gets kwota,
        // 20 by default, while an explicit 30 passes through unchanged.
        w.PodajKwote = [this](Currency &k) {
            if (k <= Currency())
                k = kwota;
            return true;
        };
        w.Pytanie = [this](const QString &t) {
            pytania << t;
            return true;
        };
        w.Komunikat = [this](const QString &c, const QString &t) { komunikaty << c + QStringLiteral(": ") + t; };
        w.DrukujKodKreskowy = [this](const QString &d, const TGenerujBonResult &b) {
            wydruki << QStringLiteral("kod %1 %2").arg(d, b.Res_Kresk);
            return true;
        };
        w.DrukujSzablon = [this](quint16 id, TRecTankBon &r) {
            wydruki << QStringLiteral("szablon %1 %2").arg(id).arg(r.Numer);
            return 0;
        };
    }
    // One voucher per group: amount, status, issuing application, tag and user; an empty string
    // means that no voucher was written.
    std::string bony() { return rows("select kwota, status, wydanyprzezapp, wydanyprzeztagid, wydanyprzezuserid from vxlbony"); }

    test::ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(13, 0, 0))};
    std::unique_ptr<TRegAccess> reg;
    TWystawianieBonu w;
    Currency kwota = Currency::fromInt(20);
    QStringList pytania, komunikaty, wydruki;
};

TEST_F(BonyPaliwoweTest, SettingsWriteTheirDefaults)
{
    // Reading the settings also stores the missing ones, which ValueExists shows below; a read on
    // an empty registry is therefore not free of side effects.
    const TUstawieniaBonow u = CzytajUstawieniaBonow(*reg);
    EXPECT_EQ(u.MinimalnaKwota, Currency::fromInt(5));
    EXPECT_EQ(u.MaksymalnaKwota, Currency::fromInt(50));
    EXPECT_TRUE(u.DrukujKodKresk);
    EXPECT_FALSE(u.GenerowanieBonow);
    EXPECT_EQ(u.OkresWaznosciDni, 6);
    EXPECT_TRUE(reg->ValueExists(QStringLiteral("ROZORERARORU\\Bony"), QStringLiteral("MaksymalnaKwota")));
    // The amount is text with a decimal comma: 120,5 becomes 12050 hundredths. A validity of 0
    // days is raised to 1.
    reg->WriteString(QStringLiteral("ROZORERARORU\\Bony"), QStringLiteral("MaksymalnaKwota"), QStringLiteral("120,5"));
    reg->WriteInteger(QStringLiteral("ROZORERARORU\\Bony"), QStringLiteral("OkresWaznosciDni"), 0);
    const TUstawieniaBonow v = CzytajUstawieniaBonow(*reg);
    EXPECT_EQ(v.MaksymalnaKwota, Currency::fromHundredths(12050));
    EXPECT_EQ(v.OkresWaznosciDni, 1);
}

TEST_F(BonyPaliwoweTest, AmountWithinTheLimitsBothIncluded)
{
    struct Case
    {
        qint64 grosze;
        qint64 min;
        bool wynik;
    };
    // With limits of 5.00 and 50.00, 500 and 5000 pass while 499 and 5001 fail. Zero and negative
    // amounts are refused even with a minimum of 0, where 0.01 is already enough.
    for (const Case c : {Case{500, 500, true}, Case{5000, 500, true}, Case{499, 500, false}, Case{5001, 500, false},
                         Case{0, 0, false}, Case{-100, 0, false}, Case{1, 0, true}}) {
        TUstawieniaBonow u;
        u.MinimalnaKwota = Currency::fromHundredths(c.min);
        u.MaksymalnaKwota = Currency::fromInt(50);
        EXPECT_EQ(KwotaBonuDozwolona(Currency::fromHundredths(c.grosze), u), c.wynik) << c.grosze;
    }
}

TEST_F(BonyPaliwoweTest, IssueRefusesAConfigurationGap)
{
    // With its spaces this is four characters, but only two digits count towards the owner number,
    // so it is refused. The three of 123 get past that check, and the second message then comes
    // from the missing printer.
    w.Ustawienia.NrWlasciciela = QStringLiteral(" 12 ");
    EXPECT_EQ(WystawBonPaliwowy(w, {}, 0).Res_BonyID, 0);
    w.Ustawienia.NrWlasciciela = QStringLiteral("123");
    w.DrukarkaSprzedazy.clear();
    EXPECT_EQ(WystawBonPaliwowy(w, {}, 0).Res_BonyID, 0);
    EXPECT_EQ(komunikaty, (QStringList{QStringLiteral("Nr właściciela: Sprawdź konfigurację bonów"),
                                       QStringLiteral("Bony: Ustaw drukarkę \"Sprzedaż\"")}));
    EXPECT_EQ(bony(), "");
}

TEST_F(BonyPaliwoweTest, IssueGeneratesAndPrints)
{
    // The amount is left empty, so PodajKwote supplies 20, and that is the sum the question must
    // show.
    const TGenerujBonResult b = WystawBonPaliwowy(w, {}, 0);
    ASSERT_GT(b.Res_BonyID, 0);
    EXPECT_EQ(pytania, QStringList{QStringLiteral(" Wygenerować bon paliwowy na 20,00 zł ?")});
    EXPECT_EQ(b.OpisTransakcjiTankomtu, QStringLiteral("Nr kasjera:17"));
    // Issued on 4 May, the voucher runs six days and lasts to the final millisecond of 10 May.
    EXPECT_EQ(b.Data_Do, QDateTime(QDate(2026, 5, 10), QTime(23, 59, 59, 999)));
    // Amount 20.00, status 1, application 2, no tag, and the user 4 set in the fixture.
    EXPECT_EQ(bony(), "20.00 1 2 0 4");
    EXPECT_EQ(wydruki, QStringList{QStringLiteral("kod Biurowa ") + b.Res_Kresk});
    w.Ustawienia.DrukujKodKresk = false;
    // Without the barcode setting the voucher goes through template 132, whose Numer joins voucher
    // number and barcode with a slash. The last argument, 7, ends up as the issuing tag in the
    // second row.
    const TGenerujBonResult c = WystawBonPaliwowy(w, Currency::fromInt(30), 7);
    EXPECT_EQ(wydruki.last(), QStringLiteral("szablon 132 %1/%2").arg(c.Res_NumerBonu).arg(c.Res_Kresk));
    // One above the limit of 50: the call returns id 0 and the table keeps just the two earlier
    // vouchers.
    kwota = Currency::fromInt(51);
    EXPECT_EQ(WystawBonPaliwowy(w, {}, 0).Res_BonyID, 0) << "above the maximum";
    EXPECT_EQ(bony(), "20.00 1 2 0 4 | 30.00 1 2 7 4");
}

TEST_F(BonyPaliwoweTest, DeclinedIssueWritesNothing)
{
    // Everything before the question succeeds, so the refusal alone has to keep the row from being
    // written.
    w.Pytanie = [](const QString &) { return false; };
    EXPECT_EQ(WystawBonPaliwowy(w, {}, 0).Res_BonyID, 0);
    EXPECT_EQ(bony(), "");
}

TEST_F(BonyPaliwoweTest, BlockAndUnblockOnlyAnActiveOrBlockedVoucher)
{
    struct Case
    {
        qint32 status;
        bool tak;
        TBlokadaBonu wynik;
        qint32 po;
    };
    // Status 1 is active and 0 blocked; a confirmed call swaps them and a declined one leaves the
    // status alone. Any other status, here 2, 3 and -1, is reported as used or cancelled and stays
    // as it is.
    for (const Case c : {Case{1, true, TBlokadaBonu::Zablokowany, 0}, Case{1, false, TBlokadaBonu::Rezygnacja, 1},
                         Case{0, true, TBlokadaBonu::Aktywowany, 1}, Case{2, true, TBlokadaBonu::UzytyLubAnulowany, 2},
                         Case{3, true, TBlokadaBonu::UzytyLubAnulowany, 3},
                         Case{-1, true, TBlokadaBonu::UzytyLubAnulowany, -1}}) {
        const auto b = test::addVoucher(db(), {.STATUS = c.status, .DATAWYDANIA = clock.now(), .DATAWAZNYDO = clock.now()});
        QStringList zadane;
        EXPECT_EQ(ZmienBlokadeBonu(db(), b.BONYID, [&](const QString &t) { zadane << t; return c.tak; }), c.wynik)
            << c.status;
        EXPECT_EQ(rows(QStringLiteral("select status from vxlbony where bonyid = %1").arg(b.BONYID)),
                  std::to_string(c.po));
        // The question is asked once for a status that can change and not at all for the rest, so
        // the user is never asked to confirm something impossible.
        EXPECT_EQ(zadane.size(), c.status == 0 || c.status == 1 ? 1 : 0);
    }
}

TEST_F(BonyPaliwoweTest, ListFiltersByKindPlaceAndDate)
{
    const QDateTime d = clock.now();
    // Both this voucher and the next have status 2; what tells them apart is the used amount, 20
    // of 20 against 5 of 20.
    const auto pelny = test::addVoucher(db(), {.NUMER = 1, .KWOTA = Currency::fromInt(20), .KWOTA_UZYTA = Currency::fromInt(20),
                                               .STATUS = 2, .DATAWYDANIA = d, .DATAWAZNYDO = d, .WYDANYPRZEZAPP = 1});
    // Issued a minute after the first, which puts it on top in the default order, newest first.
    const auto czesc = test::addVoucher(db(), {.NUMER = 2, .KWOTA = Currency::fromInt(20), .KWOTA_UZYTA = Currency::fromInt(5),
                                               .STATUS = 2, .DATAWYDANIA = d.addSecs(60), .DATAWAZNYDO = d,
                                               .WYDANYPRZEZAPP = 2});
    // Issued 90 days ago, outside the 60-day range set below, so 3 must not turn up in any of the
    // results, not even among the active ones.
    const auto stary = test::addVoucher(db(), {.NUMER = 3, .STATUS = 1, .DATAWYDANIA = d.addDays(-90), .DATAWAZNYDO = d});
    // Takes the filter by value and sets the dates itself, so that each call names just the field
    // it tests.
    const auto numery = [&](TFiltrBonow f) {
        f.Od = d.date().addDays(-60);
        f.Do = d.date().addDays(1);
        QStringList n;
        for (const TBonNaLiscie &b : CzytajBony(db(), f))
            n << QString::number(b.Numer);
        return n.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(numery({}), "2 1");
    EXPECT_EQ(numery({.Bony = TRodzajBonow::UzyteCzesciowo}), "2");
    EXPECT_EQ(numery({.Bony = TRodzajBonow::UzyteWCalosci}), "1");
    EXPECT_EQ(numery({.Bony = TRodzajBonow::Aktywne}), "");
    EXPECT_EQ(numery({.Miejsce = TMiejsceBonow::Terminal}), "1");
    // Sorting by number is descending as well, hence 2 before 1.
    EXPECT_EQ(numery({.Sortuj = QStringLiteral("NUMER")}), "2 1");
    // A sort name from outside the list's columns never reaches the text.
    EXPECT_EQ(PorzadekBonow({.Sortuj = QStringLiteral("1; drop table vxlbony")}), " ORDER BY DATAWYDANIA DESC");
    // Known columns are matched regardless of case and written in capitals; an unknown name falls
    // back to the issue date.
    EXPECT_EQ(PorzadekBonow({.Sortuj = QStringLiteral("kwota_uzyta")}), " ORDER BY KWOTA_UZYTA DESC");
    Q_UNUSED(pelny);
    Q_UNUSED(czesc);
    Q_UNUSED(stary);
}

TEST_F(BonyPaliwoweTest, VoucherTransactionsOfTheTerminal)
{
    exec(QStringLiteral("insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji, formplat, tank_nrdystr,"
                        " tank_ilosc, tank_cena, tank_nazwapaliwa, kwota_wplacona, kwota_wplaconaeur, walutacenazak)"
                        " values (41, 1, '2026-05-04 12:00', 2, 133, 3, 10.5, 6.19, 'ON', 50, 2, 4.3)"));
    // The payment form 133 is 128 + 5, and its low seven bits, 5, give the name Bon. The amount is
    // 10.5 x 6.19 = 64.995, rounded to 65.00. Paid in are 50 plus 2 euros at 4.3, which makes
    // 58.60.
    const auto t = TransakcjeBonu(db(), 41);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].FormaPlat, QStringLiteral("Bon")) << "low 7 bits of the code";
    EXPECT_EQ(t[0].Kwota, Currency::fromHundredths(6500));
    EXPECT_EQ(t[0].Wplacona, Currency::fromHundredths(5860));
    EXPECT_EQ(t[0].Paliwo, QStringLiteral("ON"));
    // Id 0 stands for no transaction and gives an empty list.
    EXPECT_TRUE(TransakcjeBonu(db(), 0).isEmpty());
}

TEST(TankBonSzablon, CodeSpacedExceptAfterW)
{
    // A space follows A and 1, none follows W, and none is added after the last character.
    EXPECT_EQ(RozstrzelKod(QStringLiteral("AW12")).toStdString(), "A W1 2");
    EXPECT_EQ(RozstrzelKod(QStringLiteral("")).toStdString(), "");
}

TEST_F(BonyPaliwoweTest, TextTemplatePrintsTheVoucher)
{
    QTemporaryDir folder;
    SetPTPath(folder.path() + QLatin1Char('/'));
    // The clock and the texts are global to the terminal's printouts, and the clock belongs to the
    // fixture. Both are reset right after printing, or later tests would use a pointer to a
    // destroyed object.
    forecourt::SetZegarWydrukowTerminala(&clock);
    forecourt::TekstyWydrukowTerminala().DaneAjenta = [] { return QStringLiteral("Stacja Paliw Jan Nowak@ul. Polna 1"); };
    forecourt::TekstyWydrukowTerminala().MiastoWystawienia = [] { return QStringLiteral("Poznań"); };
    RejestrujWydrukTankBon();
    // The voucher expires at 23:59:59.999 but is printed to the minute, and 2050 hundredths must
    // come out as 20,50.
    TRecTankBon rec{QDateTime(QDate(2026, 5, 4), QTime(13, 5)), QDateTime(QDate(2026, 5, 10), QTime(23, 59, 59, 999)),
                    QStringLiteral("AW12"), {}, Currency::fromHundredths(2050), QStringLiteral("7/4950")};
    TTemplateFactory factory;
    TTemplatePrinter printer(&factory);
    LinesOutput out;
    EXPECT_EQ(printer.PrintToOutput(kWydrukTankBon, &out, &rec), 0);
    forecourt::SetZegarWydrukowTerminala(nullptr);
    forecourt::TekstyWydrukowTerminala() = {};
    const QString tekst = out.lines.join(QLatin1Char('\n'));
    // The leading line break in the last two texts ties the code to the start of a line: once as
    // it is, once spaced out.
    for (const char *s : {"Stacja Paliw Jan Nowak", "ul. Polna 1", "Poznań 2026.05.04", "Wartość bonu: 20,50 zł",
                          "Wydano:       2026.05.04 13:05", "Ważny do:     2026.05.10 23:59", "Numer:        7/4950",
                          "\nAW12", "\nA W1 2"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(s))) << s << "\n" << tekst.toStdString();
}

// Runs a program and returns its standard output. After 60 seconds, or when the program cannot be
// started, the result is a message naming it, so the caller's comparison fails and shows which
// tool was the cause.
QString uruchom(const QString &program, const QStringList &argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForFinished(60000))
        return QStringLiteral("nie skończył: ") + program;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Adds the station's texts and a temporary folder for the printouts to the voucher fixture.
class BonyWydrukTest : public BonyPaliwoweTest
{
protected:
    void SetUp() override
    {
        BonyPaliwoweTest::SetUp();
        forecourt::TekstyWydrukowTerminala().DaneAjenta = [] { return QStringLiteral("Stacja Paliw Jan Nowak@ul. Polna 1"); };
        forecourt::TekstyWydrukowTerminala().MiastoWystawienia = [] { return QStringLiteral("Poznań"); };
    }
    void TearDown() override
    {
        // The texts are global, so they are emptied here to keep them from leaking into the tests
        // that follow.
        forecourt::TekstyWydrukowTerminala() = {};
        BonyPaliwoweTest::TearDown();
    }
    // Exports the report into the temporary folder and leaves a copy in the shot folder for people
    // to look at. The path returned is that of the temporary file, which the tools then read.
    QString pdf(TVxlReport &r, const char *nazwa)
    {
        const QString plik = katalog.path() + QLatin1Char('/') + QLatin1String(nazwa) + QStringLiteral(".pdf");
        EXPECT_TRUE(r.ExportToPDF(plik)) << r.LastError().toStdString();
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(::vask::test::shotFolder(QStringLiteral("i108")) + QLatin1Char('/') + QLatin1String(nazwa) + QStringLiteral(".pdf"));
        QFile::copy(plik, ::vask::test::shotFolder(QStringLiteral("i108")) + QLatin1Char('/') + QLatin1String(nazwa) + QStringLiteral(".pdf"));
        return plik;
    }
    QTemporaryDir katalog;
};

// The terminal's acceptor reads the printed bars back as the voucher's digits.
TEST_F(BonyWydrukTest, VoucherPrintoutCarriesItsBarcode)
{
    w.Ustawienia.DrukujKodKresk = true;
    TGenerujBonResult bon;
    // Keeps the generated voucher instead of printing it, since the report below is prepared from
    // the same result that the printing callback receives.
    w.DrukujKodKreskowy = [&](const QString &, const TGenerujBonResult &b) {
        bon = b;
        return true;
    };
    ASSERT_GT(WystawBonPaliwowy(w, {}, 0).Res_BonyID, 0);
    TVxlReport r;
    TBonyPaliwowyWydruk::Przygotuj(r, bon, clock.now());
    const QString plik = pdf(r, "bon_paliwowy");
    const QString tekst = uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), plik, QStringLiteral("-")});
    EXPECT_TRUE(r.PrepareReport().texts().contains(QStringLiteral("B o n      p a l i w o w y")));
    for (const char *s : {"WARTOŚĆ BONU:", "20,00", "TERMIN WAŻNOŚĆ:", "2026-05-10 23:59",
                          "NUMER:", "Nr kasjera:17", "Poznań 2026.05.04 13:00", "Stacja Paliw Jan Nowak", "ul. Polna 1",
                          "4. Wsuń bon do akceptatora banknotów", "5. Zatankuj"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(s))) << s << "\n" << tekst.toStdString();
    // Given without an extension because pdftoppm adds .png itself; with -singlefile it adds no
    // page number either.
    const QString png = katalog.path() + QStringLiteral("/bon");
    uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), plik, png});
    QFile::remove(::vask::test::shotFolder(QStringLiteral("i108")) + QStringLiteral("/bon_paliwowy.png"));
    QFile::copy(png + QStringLiteral(".png"), ::vask::test::shotFolder(QStringLiteral("i108")) + QStringLiteral("/bon_paliwowy.png"));
    const QString odczyt = uruchom(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")});
    // zbarimg puts the symbology before the digits, here Interleaved 2 of 5. That code packs
    // digits in pairs and needs an even count, which the 16 digits satisfy.
    EXPECT_EQ(odczyt.trimmed().toStdString(), ("I2/5:" + bon.Res_Kresk).toStdString());
    EXPECT_EQ(bon.Res_Kresk.size(), 16);
}

TEST_F(BonyWydrukTest, ReportListsTheVouchersWithTheirTotals)
{
    const QDateTime d = clock.now();
    // Used one hour after issue, hence the 14:00 looked for in the text.
    test::addVoucher(db(), {.NUMER = 11, .KWOTA = Currency::fromInt(20), .KWOTA_UZYTA = Currency::fromInt(5), .STATUS = 2,
                            .DATAWYDANIA = d, .DATAWAZNYDO = d, .DATAUZYCIA = d.addSecs(3600), .WYDANYPRZEZAPP = 1});
    // An amount over a thousand checks the digit grouping. The totals are 20.00 + 1234.50 =
    // 1254.50 issued, 5.00 used, and a difference of 1249.50.
    test::addVoucher(db(), {.NUMER = 12, .KWOTA = Currency::fromHundredths(123450), .STATUS = 1, .DATAWYDANIA = d,
                            .DATAWAZNYDO = d, .WYDANYPRZEZAPP = 2});
    // Sixty days before 4 May is 5 March, and one day after it is 5 May, the two dates expected in
    // the heading.
    TFiltrBonow f{.Od = d.date().addDays(-60), .Do = d.date().addDays(1)};
    TVxlReport r;
    PrzygotujRaportBonow(r, CzytajBony(db(), f), f, d);
    const QString tekst = uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(r, "raport_bonow"),
                                                                QStringLiteral("-")});
    for (const char *s : {"Raport bonów paliwowych", "Data od: 2026-03-05", "Data do: 2026-05-05",
                          "Wg daty wydania. Bony: Wszystkie", "Poznań, 2026-05-04", "ul. Polna 1", "Nr", "Status",
                          "Wydano", "Użyto", "wykorzystana", "wydania", "Użyty", "Aktywny", "2026-05-04 14:00",
                          "RozoReraroru", "Vask - biuro", "1 234,50", "1 254,50", "5,00", "1 249,50", "Różnica",
                          "Kwota wykorzystana:"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(s))) << s << "\n" << tekst.toStdString();
}

} // namespace
} // namespace vask::loyalty
