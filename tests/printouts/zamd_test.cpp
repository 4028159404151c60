// The purchase order's printout (template 40) through its built-in template:
// an order to "Petro Hurt" of oil coded by the supplier, a washer fluid it
// has no code for and diesel ordered in hundredths of a litre, against its
// expected text and as a PDF read back with pdftotext; then an order without
// a supplier, one without lines and one that does not exist.
#include "printouts/zamd.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A namespace of its own: printouts built with it keep their fixtures in
// vask::printouts::test.
namespace vask::printouts::zamd {
namespace test = vask::test;
namespace {

// Seeds a station database with three orders, prints them through TTemplatePrinter and checks the
// text, the PDF and the result code. SetUp points global settings, the database manager, the order
// session and the clock at this fixture's objects, and TearDown withdraws them before the base
// class finishes. The tests go through druk, which prints one order into the file named by plik
// and returns its text. The PDF test converts that same file, so it has to call druk first.
class ZamDWydrukTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below would go on without a usable database.
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The raw pointer is taken before the move, which leaves reg empty; the settings below are
        // written through it.
        TRegAccess *global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Paliw Kos"}, std::tuple{"Ajent", "Adres", "Polna 3, 30-001 Kraków"},
              std::tuple{"Ajent", "NIP", "123-456-78-90"}, std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        // The key is created under the same name that OpenConfigFiles is given below, and the
        // settings session is set before that call.
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        SetZamDSession(db());
        SetZamDClock(&clock);
        // The template goes into the factory that printer points to, so this has to happen before
        // the first druk.
        DodajWzorzecZamD(factory);
        test::addUser(db(), {.ID = 3, .Imie = QStringLiteral("Anna"), .Nazwisko = QStringLiteral("Nowak")});
        test::addContractor(db(), {.ID = 5, .Nazwa = "Petro Hurt", .NIP = "5260250274", .Miejscowosc = "Płock",
                                   .KodPoczt = "09-400", .UlicaNumer = "Chemików 7"});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Olej silnikowy 5W30 syntetyczny 4 l", .IndTow = "OS530-4"});
        test::addGoods(db(), {.ID = 4, .Nazwa = "Płyn do spryskiwaczy zimowy", .IndTow = "PS5"});
        test::addGoods(db(), {.ID = 5, .Nazwa = "Olej napędowy ON", .IndTow = "ON", .TypPozTow = 1});
        // Prices and order totals are in hundredths: 8999 prints as 89,99. Quantities are plain
        // units (1250.5 prints as 1 250,50), except for the diesel, whose 150000 stands for 1500
        // litres. Order 2 has supplier 0, which matches no contractor added here, and order 3 gets
        // no rows in pozzam.
        exec("insert into miary (id, nazwaskr) values (1, 'l'), (2, 'szt');"
             // The washer fluid's code is another supplier's.
             "insert into pt2dostawcy (poztowid, kontrahid, koddost, maxcenazak) values (3, 5, 'PH-77120', 0),"
             " (4, 6, 'INNY-1', 0), (5, 5, 'ON-EKO', 0);"
             "insert into naglzam (id, kontrahentid, stan, datawystawienia, wartosczam, nrdok, uzytkownikid) values"
             " (1, 5, 4, '2024-05-03 10:15', 2057964, 'ZAM/5/2024', 3), (2, 0, 1, '2024-05-03 11:00', 1000, 'ZAM/6/2024', 3),"
             " (3, 5, 1, '2024-05-04 09:00', 0, 'ZAM/7/2024', 3);"
             "insert into pozzam (id, zamowienieid, poztowid, lp, ilosc, cena, jedzakid) values"
             " (1, 1, 3, 1, 120, 8999, 2), (2, 1, 4, 2, 1250.5, 168, 2), (3, 1, 5, 3, 150000, 512, 1),"
             " (4, 2, 4, 1, 10, 100, 2)");
    }
    void TearDown() override
    {
        // The clock and the manager are members of this fixture, so the globals that point to them
        // are cleared here, while both still exist.
        SetZamDSession(QSqlDatabase());
        SetZamDClock(nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // The print file of order 'id' (CR LF as LF); 'kod' the engine's answer.
    QString druk(qint32 id, int *kod = nullptr)
    {
        plik = dir.filePath(QStringLiteral("zam.PRT"));
        // All orders share one file name. Removing the old file means that a print which writes
        // nothing gives an empty string, not the text of the order before.
        QFile::remove(plik);
        const int r = printer.PrintToFile(WydrukZamD, &id, plik, QString());
        // A caller that passes kod judges the result itself; otherwise a nonzero result fails the
        // test, yet the text is still returned because EXPECT_EQ does not stop.
        if (kod)
            *kod = r;
        else
            EXPECT_EQ(r, 0) << printer.LastError().toStdString();
        QFile f(plik);
        QString t = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    db::TOraDBManager manager;
    QTemporaryDir dir;
    QString plik;
    TTemplateFactory factory;
    // The printer keeps the factory's address, so factory is declared first: it is built before
    // the printer and destroyed after it.
    TTemplatePrinter printer{&factory};
    test::ManualClock clock{QDateTime(QDate(2024, 5, 6), QTime(8, 0))};
};

// The failure message carries the whole printout, and the test goes on to its next check. The
// argument part is evaluated a second time when the check fails.
#define EXPECT_HAS(text, part) EXPECT_TRUE((text).contains(part)) << "missing: " << QString(part).toStdString() << "\n" << (text).toStdString()

TEST_F(ZamDWydrukTest, TheOrderPrintsAsExpected)
{
    const QString t = druk(1);
    const QString sciezka = QStringLiteral(VASK_PRINTOUTS_GOLDEN "/40_zamowienie_dostawcy.txt");
    QFile f(sciezka);
    // With this variable set, the golden is rewritten from the current printout and nothing is
    // compared, so such a run passes whatever was printed.
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
    EXPECT_EQ(t.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
}

TEST_F(ZamDWydrukTest, TheLinesTheirCodesAndTheTotals)
{
    const QString t = druk(1);
    // By name: diesel, oil, washer fluid; 1,500 l of diesel, not 150,000.
    EXPECT_HAS(t, QStringLiteral("  1. Olej napędowy ON                  ON-EKO             1\u00A0500,00 l           5,12     7\u00A0680,00"));
    // The name has 35 characters and loses its final " l" to the column width. The amount is 120 ×
    // 89,99 = 10 798,80, with a no-break space between the thousands.
    EXPECT_HAS(t, QStringLiteral("  2. Olej silnikowy 5W30 syntetyczny 4 PH-77120             120,00 szt        89,99    10\u00A0798,80"));
    // No code of this supplier for the fluid: the code column stays empty.
    EXPECT_HAS(t, QStringLiteral("  3. Płyn do spryskiwaczy zimowy                          1\u00A0250,50 szt         1,68     2\u00A0100,84"));
    EXPECT_HAS(t, QStringLiteral("ZAMÓWIENIE NR ZAM/5/2024"));
    EXPECT_HAS(t, QStringLiteral("Data wystawienia: 2024.05.03"));
    // This date comes from the fixture's clock, set to 6 May, and not from the order, which was
    // issued on 3 May.
    EXPECT_HAS(t, QStringLiteral("Kraków: 06.05.2024"));
    // The three lines add up to the stored order total: 7 680,00 + 10 798,80 + 2 100,84 = 20
    // 579,64.
    EXPECT_HAS(t, QStringLiteral("Razem wartość netto:    20\u00A0579,64"));
    // The expected words come from KwotaSlowniePLN itself, so this checks that the right amount is
    // spelled out, not how the function words it.
    EXPECT_HAS(t, QStringLiteral("Słownie: ") + sales::KwotaSlowniePLN(Currency::fromHundredths(2057964)));
    EXPECT_HAS(t, QStringLiteral("Wystawił: Anna Nowak"));
}

TEST_F(ZamDWydrukTest, AnOrderWithoutSupplierOrLinesAndAMissingOne)
{
    // Only the fixed parts of the supplier's block (trailing blanks are
    // not printed).
    const QString bez = druk(2);
    // The line breaks on both sides prove that nothing stands beside the station's name where a
    // supplier's name would go.
    EXPECT_HAS(bez, QStringLiteral("\nStacja Paliw Kos\n"));
    EXPECT_HAS(bez, QStringLiteral("Polna 3, 30-001 Kraków                            ul. ,\n"));
    EXPECT_HAS(bez, QStringLiteral("123-456-78-90                                     NIP\n"));
    EXPECT_HAS(bez, QStringLiteral("ZAMÓWIENIE NR ZAM/6/2024"));
    // No lines: no empty line row, the total still printed.
    const QString pusty = druk(3);
    EXPECT_FALSE(pusty.contains(QStringLiteral("  1. "))) << pusty.toStdString();
    EXPECT_HAS(pusty, QStringLiteral("Razem wartość netto:         0,00"));
    // No order 0: its parameters are refused.
    int kod = 0;
    // Passing kod keeps the expected refusal from failing inside druk; the returned text is
    // ignored.
    druk(0, &kod);
    EXPECT_NE(kod, 0);
}

TEST_F(ZamDWydrukTest, AsAPdfEveryColumnIsWholeWithStationAndSupplier)
{
    // This call also leaves the print file at plik, which PDFNoWindow reads next.
    const QString tekst = druk(1);
    const QString pdf = dir.filePath(QStringLiteral("zam.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The wait is limited to 30 seconds and also returns false when pdftotext cannot be started,
    // so a machine without it fails here.
    ASSERT_TRUE(p.waitForFinished(30000));
    // simplified also turns the no-break spaces in the amounts into plain ones, on the page and in
    // the printed lines alike, so "7 680,00" matches either way.
    const QString strona = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const QString &linia : tekst.split(QLatin1Char('\n'))) {
        const QString l = linia.simplified();
        if (!l.isEmpty()) {
            EXPECT_TRUE(strona.contains(l)) << l.toStdString() << " not in:\n" << strona.toStdString();
        }
    }
    for (const char *s : {"Stacja Paliw Kos", "123-456-78-90", "Petro Hurt", "5260250274"})
        EXPECT_TRUE(strona.contains(QString::fromUtf8(s))) << s;
    const QByteArray shots = qgetenv("VASK_SHOT_DIR");
    if (!shots.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(shots) + QStringLiteral("/40_zamowienie_dostawcy.pdf"));
}

} // namespace
} // namespace vask::printouts::zamd
