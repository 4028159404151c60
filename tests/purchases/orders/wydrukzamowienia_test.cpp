// The order's printout (template 40): its text and, as a PDF read back with
// pdftotext, every column of its lines whole with the station and the
// supplier on the page.
#include "purchases/orders/wydrukzamowienia.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

// Order 1 to "Petro Hurt" with two lines, one coded by the supplier; order 2
// a demand without lines.
class WydrukZamowieniaTest : public test::StationDatabaseTest
{
protected:
    // Besides the test's own database this fills process-wide state: the global settings,
    // DBManager, the main settings session, the open config files, the print paths and the order
    // printout's session. TearDown undoes all of them but the two print paths.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that call, so without this check the
        // rest would go on without a usable database.
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The plain pointer is taken before the move, since reg is empty afterwards. The object
        // belongs to the global settings from then on and the pointer is used within this SetUp
        // only.
        TRegAccess *global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Paliw Kos"}, std::tuple{"Ajent", "Adres", "Polna 3, 30-001 Kraków"},
              std::tuple{"Ajent", "NIP", "123-456-78-90"}, std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        SetZamowienieWydrukSession(db());
        DodajWzorzecZamowienia(factory);
        test::addContractor(db(), {.ID = 5, .Nazwa = "Petro Hurt", .NIP = "5260250274", .Miejscowosc = "Płock",
                                   .KodPoczt = "09-400", .UlicaNumer = "Chemików 7"});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Olej silnikowy 5W30 syntetyczny 4 l", .IndTow = "OS530-4"});
        test::addGoods(db(), {.ID = 4, .Nazwa = "Płyn do spryskiwaczy zimowy", .IndTow = "PS5"});
        // Prices and the header's total are in grosze, the lines' net values in zlotys: 120 x
        // 89,99 = 10 798,80 and 1250,5 x 1,68 = 2 100,84. The lines add up to 12 899,64 while the
        // header says 1289950, that is 12 899,50, so finding 12 899,50 on the page shows that the
        // total is the header's.
        exec("insert into miary (id, nazwaskr) values (2, 'szt');"
             "insert into pt2dostawcy (poztowid, kontrahid, koddost, maxcenazak) values (3, 5, 'PH-77120', 0);"
             "insert into naglzam (id, kontrahentid, stan, datawystawienia, wartosczam, nrdok) values"
             " (1, 5, 4, '2024-05-03 10:15', 1289950, 'ZAM/5/2024'), (2, 0, 1, '2024-05-03 11:00', 0, 'ZAM/6/2024');"
             "insert into pozzam (id, zamowienieid, poztowid, lp, ilosc, cena, jedzakid, datareal, ean, zakupnetto) values"
             " (1, 1, 3, 1, 120, 8999, 2, '2024-05-06', '5901234123457', 10798.80),"
             " (2, 1, 4, 2, 1250.5, 168, 2, '2024-05-06', '5900000000017', 2100.84)");
    }
    // Runs in the reverse order of SetUp. DBManager points at a member of this fixture, so it is
    // cleared before the manager is detached and destroyed with the fixture.
    void TearDown() override
    {
        SetZamowienieWydrukSession(QSqlDatabase());
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // Returns the printer's result, 0 for success, and gives the file's path back in plik. The
    // template's parameter record is the bare order id, passed by address. The previous file is
    // removed first, so that a print that writes nothing can't be taken for a good one.
    int druk(qint32 id, QString &plik)
    {
        plik = dir.filePath(QStringLiteral("zam.PRT"));
        QFile::remove(plik);
        return printer.PrintToFile(kWydrukZamowienia, &id, plik, QString());
    }

    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // Has to stay below factory: members are built in the order of declaration and destroyed in
    // reverse, so the factory outlives the printer that holds its address.
    TTemplatePrinter printer{&factory};
};

// With -layout the columns of a table stay side by side in the text, and the final dash sends it
// to standard output. If pdftotext can't be started the result is an empty string, which fails the
// caller's text checks.
QString pdfTekstZam(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(WydrukZamowieniaTest, TheOrderPrintsWithStationSupplierAndEveryColumn)
{
    QString prt;
    ASSERT_EQ(druk(1, prt), 0) << printer.LastError().toStdString();
    const QString pdf = dir.filePath(QStringLiteral("zam.pdf"));
    ASSERT_TRUE(PDFNoWindow(prt, pdf));
    const QString t = pdfTekstZam(pdf);
    // The long article name is looked for in two pieces, so the check holds also where its column
    // wraps between them.
    for (const char *s : {"ZAMÓWIENIE NR ZAM/5/2024", "2024-05-03 10:15", "Kraków", "Stacja Paliw Kos", "123-456-78-90",
                          "Petro Hurt", "5260250274", "Płock", "Olej silnikowy 5W30", "syntetyczny 4", "OS530-4",
                          "PH-77120", "5901234123457", "120,00", "89,99", "10 798,80", "Płyn do spryskiwaczy zimowy",
                          "1 250,50", "1,68", "2 100,84", "2024-05-06", "12 899,50", "Wartość netto", "Kod dostawcy"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The temporary directory goes away with the fixture, so the PDF is copied out for viewing
    // when the variable is set. QFile::copy doesn't overwrite, so a file left from an earlier run
    // stays as it was.
    const QByteArray shots = qgetenv("VASK_SHOT_DIR");
    if (!shots.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(shots) + QStringLiteral("/zamowienie.pdf"));
}

TEST_F(WydrukZamowieniaTest, ADemandPrintsRegionAndAMissingOrderNothing)
{
    QString prt;
    ASSERT_EQ(druk(2, prt), 0) << printer.LastError().toStdString();
    QFile f(prt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The .PRT file is read as Windows-1250 bytes, unlike the text of the PDF, which pdftotext
    // hands over as UTF-8.
    const QString t = decodeCodePage(f.readAll(), CodePage::Windows1250);
    EXPECT_TRUE(t.contains(QStringLiteral("ZAPOTRZEBOWANIE NR ZAM/6/2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Region"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pozycji: 0"))) << t.toStdString();
    // No order 0: its parameters are refused.
    EXPECT_NE(druk(0, prt), 0);
}

} // namespace
} // namespace vask::purchases
