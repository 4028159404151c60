// The printed daily report as a PDF (the print file through PDFNoWindow),
// read back with pdftotext: the station and every column whole at large
// amounts.
#include "dailyreport/printouts/d5bilrozch.h"
#include "dailyreport/printouts/d5fisksource.h"
#include "dailyreport/printouts/d5litsource.h"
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

#include <vector>

#include <gtest/gtest.h>

namespace vask::test {

class RapD5PdfTest : public StationDatabaseTest
{
protected:
    // The registry access and the print manager are global, so they are put away here and the next
    // test starts without them. The registry holds a session on the station's database and is
    // dropped before the base class tears that database down.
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
    // Station name, tax number and town are written through a registry bound to the test database
    // and come back in the text checked below. Ownership goes to the global with std::move, so reg
    // is empty afterwards and each write has to come before that.
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Vask"));
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QStringLiteral("123-456-78-90"));
    reg->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
    SetGlobalRegAccess(std::move(reg));
    // Most amounts are whole numbers with two implied decimals: 12345600 at 659 is 123 456,00 at
    // 6,59, which makes 81357504, or 813 575,04. VAT at 2300 (23%) contained in it is 813 575,04 *
    // 23 / 123 = 152 131,92, leaving 661 443,12 net. The amount in fpldok is written with its
    // decimals instead, so a change of the data must keep the two forms apart. The sale at 10:00
    // lies between the two readings.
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
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    // This row refers to report 1, so it is added after the report has been generated.
    exec(QStringLiteral("insert into kasad5 (id, naglid, kasaid, kwota) values (101, 1, 1, 987654.32)"));
    dailyreport::TParamWydrukuD5 p;
    p.ReportId = 1;
    p.Sesja = db();
    QString prt;
    // PrintToFile returns 0 on success and gives the print file's name back in prt, which
    // PDFNoWindow then turns into the PDF. Both are ASSERTs because without a PDF there is nothing
    // to read back.
    ASSERT_EQ(TemplatePrinter()->PrintToFile(dailyreport::WydrukD5, &p, prt, QString()), 0)
        << TemplatePrinter()->LastError().toStdString();
    const QString pdf = dir.filePath(QStringLiteral("d5.pdf"));
    ASSERT_TRUE(PDFNoWindow(prt, pdf));
    QProcess pt;
    // The last argument "-" sends the text to standard output, and -layout keeps what stands side
    // by side on the page on one line of text. If the program cannot be started the text is empty,
    // and the checks below fail one by one.
    pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    pt.waitForFinished(30000);
    const QString t = QString::fromUtf8(pt.readAllStandardOutput());
    // A value cut off by its column would not be found in its full form, so whole strings are
    // searched for. The cash document's number and its description form one string, which also
    // shows that they stand next to each other on one line.
    for (const char *s : {"Stacja Paliw Vask", "123-456-78-90", "Kraków", "Raport dobowy nr R1", "Sprzedaż fiskalna - paliwa",
                          "123 456,00", "6,59", "813 575,04", "152 131,92", "661 443,12", "KP/123/2026 Wpłata utargu zmiany",
                          "987 654,32", "Kasa główna", "12 345,67"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // With VASK_SHOT_DIR set the PDF is kept for viewing, as the temporary folder goes with the
    // test. QFile::copy does not overwrite, so an older d5.pdf in that folder stays as it is.
    const QByteArray shots = qgetenv("VASK_SHOT_DIR");
    if (!shots.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(shots) + QStringLiteral("/d5.pdf"));
}

// The roll printout, the fiscal part and the balance of outgoings as PDF:
// every column whole at large amounts, the report and (in the fiscal part
// and the balance) the station's town present.
TEST_F(RapD5PdfTest, CompanionPrintoutsKeepEveryColumn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    dailyreport::RegisterWydrukD5Lit();
    dailyreport::RegisterWydrukD5Fisk();
    dailyreport::RegisterWydrukBilRozch();
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    reg->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
    SetGlobalRegAccess(std::move(reg));
    // The tank falls from 987 654,32 to 864 198,32, a difference of 123 456,00 that equals the
    // quantity sold. The meter readings 987654321 and 999999999 print as 9 876 543,21 and 9 999
    // 999,99. Sale number 123456 has the digits of the quantity, but the quantity prints with a
    // space after 123 and cannot stand in for it.
    exec(QStringLiteral(
        "insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00'); "
        "insert into poztow (id, nazwa, nazwaskr, typpoztow) values (10, 'Olej napędowy', 'ON', 1); "
        "insert into odczytyzbiorniki (id, odczytid, zbiornikid, poztowid, poztownazwa, zbiorniknr, stanewidencyjny) values "
        "  (1, 1, 1, 10, 'ON', '1', 98765432), (2, 2, 1, 10, 'ON', '1', 86419832); "
        "insert into odczytyliczniki (id, odczytid, paliwoid, poztownazwa, dystrybutorid, dystrnruzytk, wazid, licznik) values "
        "  (1, 1, 10, 'ON', 1, 12, 4, 987654321), (2, 2, 10, 'ON', 1, 12, 4, 999999999); "
        "insert into formplat (id, nazwa, typ) values (1, 'Gotówka', 1); "
        "insert into nagltr (nagltrid, nrparagonu, data, datafisk) values (500, 'P1', '2026-01-01 10:00', '2026-01-01 10:00'); "
        "insert into poztrsprz (id, numer, poztowid, data, typdok, formapl, ilosc, typtransakcji) values "
        "  (1, 123456, 10, '2026-01-01 10:00', 12, 1, 12345600, 'G'); "
        "insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, poztownazwa, ilosc, cenajed, cenajednprzedrabatem, "
        "  kwota, vatwartproc, vatsymbol) values (1, 1, 500, 10, 'ON', 12345600, 659, 659, 81357504, 2300, 1)"));
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1/2026', 0, 1, 1)"), "1");
    struct Case { quint16 id; std::vector<const char *> teksty; };
    // The same quantity is expected with two decimals on the roll printout and with three on the
    // other two, which also show the full product name where the roll's list asks for none.
    const Case cases[] = {
        {dailyreport::WydrukD5Lit, {"Rap. dobowy R1/2026", "987 654,32", "864 198,32", "9 876 543,21", "9 999 999,99",
                                    "123 456,00", "813 575,04", "152 131,92", "A 23"}},
        {dailyreport::WydrukD5Fisk, {"Kraków", "R1/2026", "Olej napędowy", "123 456,000", "813 575,04", "152 131,92",
                                     "661 443,12", "Paragony", "123456"}},
        {dailyreport::WydrukBilRozch, {"Kraków", "R1/2026", "Olej napędowy", "123 456,000", "813 575,04", "152 131,92",
                                       "Paragony", "123456"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        dailyreport::TParamWydrukuD5 p;
        p.ReportId = 1;
        p.Sesja = db();
        QString prt;
        // An ASSERT leaves the whole test, so a printout that fails here keeps the later ones from
        // being tried; SCOPED_TRACE names the template it happened in.
        ASSERT_EQ(TemplatePrinter()->PrintToFile(c.id, &p, prt, QString()), 0) << TemplatePrinter()->LastError().toStdString();
        // The template's id in the name keeps the three PDFs apart, here and in the VASK_SHOT_DIR
        // folder.
        const QString pdf = dir.filePath(QStringLiteral("d5_%1.pdf").arg(c.id));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        QProcess pt;
        pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        pt.waitForFinished(30000);
        const QString t = QString::fromUtf8(pt.readAllStandardOutput());
        for (const char *s : c.teksty)
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        const QByteArray shots = qgetenv("VASK_SHOT_DIR");
        if (!shots.isEmpty())
            QFile::copy(pdf, QString::fromLocal8Bit(shots) + QStringLiteral("/d5_%1.pdf").arg(c.id));
    }
}

} // namespace vask::test
