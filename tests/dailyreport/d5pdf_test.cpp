// The printed daily report as a PDF (the print file through PDFNoWindow),
// read back with pdftotext: the station and every column whole at large
// amounts.
#include "dailyreport/printouts/rapd5source.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

// Fixture for a test that sets process-wide state, the global registry access and the print
// manager, on top of the station database. The test body sets both and TearDown drops them, so
// nothing carries over to the next test.
class RapD5PdfTest : public StationDatabaseTest
{
protected:
    // The registry access holds a session on db(), so it goes before the base class takes the
    // database down.
    void TearDown() override
    {
        SetGlobalRegAccess(nullptr);
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }
};

TEST_F(RapD5PdfTest, StationAndEveryColumnOnThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    dailyreport::RegisterWydrukD5();
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Vask"));
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QStringLiteral("123-456-78-90"));
    reg->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
    // Ownership moves here and reg is null afterwards, so the station's name, NIP and town have to
    // be written before this line.
    SetGlobalRegAccess(std::move(reg));
    // Units differ between the tables: pozdokrozch.kwota 81357504 and pozdokkasa.kwota 98765432
    // are in hundredths, while fpldok.kwota 813575.04 is in whole units. The sale at 10:00 lies
    // between the two readings that bound the report.
    exec(QStringLiteral(
        "insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00'); "
        "insert into poztow (id, nazwa, typpoztow) values (10, 'ON', 1); "
        "insert into odczytyzbiorniki (id, odczytid, poztowid, poztownazwa, zbiorniknr, zbiorniknazwa, stanslupacieczy, "
        "  stanfaktyczny) values (1, 2, 10, 'ON', '1', 'Zbiornik 1', 1200, 1234567); "
        "insert into formplat (id, nazwa, typ) values (1, 'Gotówka', 1); "
        "insert into nagltr (nagltrid, nrparagonu, data) values (500, 'P1', '2026-01-01 10:00'); "
        "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc) values (1, 1, 10, '2026-01-01 10:00', 12, 12345600); "
        "insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, poztownazwa, ilosc, cenajednprzedrabatem, kwota, "
        "  vatwartproc) values (1, 1, 500, 10, 'ON', 12345600, 659, 81357504, 2300); "
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (1, 500, 104, 1, 813575.04, 0); "
        "insert into kasa (id, nazwa) values (1, 'Kasa główna'); "
        "insert into nagldokkasa (id, nrdok, typdok, data, kasaid) values (1, 'KP/123/2026', 9, '2026-01-01 10:00', 1); "
        "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values (1, 1, 'Wpłata utargu zmiany', 98765432)"));
    // The returned id 1 is relied on below, as naglid of the till row and as ReportId.
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    exec(QStringLiteral("insert into kasad5 (id, naglid, kasaid, kwota) values (101, 1, 1, 987654.32)"));
    dailyreport::TParamWydrukuD5 p;
    p.ReportId = 1;
    p.Sesja = db();
    QString prt;
    // A result of 0 means success; prt then names the print file that PDFNoWindow converts.
    ASSERT_EQ(TemplatePrinter()->PrintToFile(dailyreport::WydrukD5, &p, prt, QString()), 0)
        << TemplatePrinter()->LastError().toStdString();
    const QString pdf = dir.filePath(QStringLiteral("d5.pdf"));
    ASSERT_TRUE(PDFNoWindow(prt, pdf));
    QProcess pt;
    // With -layout the columns keep their places on the line, and "-" sends the text to standard
    // output. If the tool can't start, t stays empty and each expected string is reported.
    pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    pt.waitForFinished(30000);
    const QString t = QString::fromUtf8(pt.readAllStandardOutput());
    // The sale's 813 575,04 includes 23% VAT (vatwartproc 2300): 813575.04 x 23 / 123 = 152
    // 131,92, leaving 661 443,12 net.
    for (const char *s : {"Stacja Paliw Vask", "123-456-78-90", "Kraków", "Raport dobowy nr R1", "Sprzedaż fiskalna - paliwa",
                          "123 456,00", "6,59", "813 575,04", "152 131,92", "661 443,12", "KP/123/2026 Wpłata utargu zmiany",
                          "987 654,32", "Kasa główna", "12 345,67"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The temporary directory is deleted with dir, so setting this variable keeps a copy to look
    // at.
    const QByteArray shots = qgetenv("VASK_SHOT_DIR");
    if (!shots.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(shots) + QStringLiteral("/d5.pdf"));
}

} // namespace vask::test
