// The cash report's printout as a PDF (the print file through PDFNoWindow),
// read back with pdftotext: every column of its lines and totals whole.
#include "dailyreport/rkwydruk.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

namespace {

// Returns the text of the PDF, with -layout keeping the columns side by side and the last dash
// sending it to standard output. If pdftotext cannot be started the result is empty, so the text
// checks in the test fail.
QString pdfTekst(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class RaportKasowyPdfTest : public StationDatabaseTest
{
};

TEST_F(RaportKasowyPdfTest, EveryColumnOnThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetPTPath(dir.path());
    SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
    dailyreport::SetRKSession(db());
    // Cash documents hold whole hundredths, while naglrk holds decimal amounts: 125000 is printed
    // as 1 250,00 and 18456.78 as 18 456,78. The KP column then sums to 18 456,78 + 1 250,00 = 19
    // 706,78.
    exec(QStringLiteral(
        "insert into nagldokkasa (id, nrdok, typdok, data, kwotarazem) values "
        "(1, 'KP/12/2024', 9, timestamp '2024-12-10 08:15', 125000), (2, 'KW/31/2024', 8, timestamp '2024-12-10 21:40', 98765);"
        "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values (1, 1, 'Wpłata utargu z dnia 09.12.2024', 125000), "
        "(2, 2, 'Zakup środków czystości do myjni', 98765);"
        "insert into naglrk (id, dataod, datado, typrap, numer, utarg, gotowkapocz, gotowkakoncowa) values "
        "(1, timestamp '2024-12-09 22:00', timestamp '2024-12-10 22:00', 1, '12/2024', 18456.78, 1500.00, 20169.13)"));
    TTemplateFactory factory;
    dailyreport::DodajWzorzecRK(factory);
    TTemplatePrinter printer{&factory};
    QString prt = dir.filePath(QStringLiteral("rk.PRT"));
    qint32 id = 1;
    // The PDF is made from this print file, so a failed print has to end the test here, with the
    // printer's own message.
    ASSERT_EQ(printer.PrintToFile(dailyreport::kWydrukRK, &id, prt, QString()), 0) << printer.LastError().toStdString();
    const QString pdf = dir.filePath(QStringLiteral("rk.pdf"));
    ASSERT_TRUE(PDFNoWindow(prt, pdf));
    const QString t = pdfTekst(pdf);
    // A long title goes on in the next line of its column.
    for (const char *s : {"RAPORT KASOWY 12/2024", "Wpłata utargu z dnia", "KP KP/12/2024", "1 250,00", "09.12.2024",
                          "Zakup środków czystości do", "myjni", "KW KW/31/2024", "987,65", "18 456,78", "19 706,78",
                          "Przychód", "Rozchód", "1 500,00", "20 169,13"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // The temporary directory goes away with the test; setting this variable to an existing
    // directory keeps a copy of the PDF to look at. QFile::copy does not overwrite, so an older
    // rk.pdf there stays.
    const QByteArray shots = qgetenv("VASK_SHOT_DIR");
    if (!shots.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(shots) + QStringLiteral("/rk.pdf"));
    // An empty session takes the place of this test's database, so that later printing does not
    // reach for it.
    dailyreport::SetRKSession(QSqlDatabase());
}

} // namespace vask::test
