// The purchase register's golden printouts through the PDF path, read back
// with pdftotext -layout: every line whole on the page, the seller on each
// and the supplier where the layout names it.
#include "core/util/codepages.h"
#include "print/txtprndocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

// Passing "-" as the output file sends the text to standard output, where it is read as UTF-8. If
// the tool can't start, the result is an empty string, so the failure shows up in the test's line
// checks.
QString tekstPdfRejPZ(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PdfRejPZ, EveryLineOfEveryLayoutIsWholeOnThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir wzorce(QStringLiteral(VASK_STATEMENTS_REJPZ_GOLDEN));
    const struct
    {
        const char *plik;
        // Rows without a party hold another text the page must show, such as "Razem".
        const char *strona; // the other party, when the layout has one
    } tabela[] = {{"104_pz.txt", "7010002137 Piekarnia Wiejska"},
                  {"104_pusty.txt", "Razem"},
                  {"105_korekty_pz.txt", "5260250274 Hurtownia Zdrój"},
                  {"199_towary_zlozone.txt", "PA 17"}};
    for (const auto &w : tabela) {
        const QString plik = QString::fromLatin1(w.plik);
        SCOPED_TRACE(w.plik);
        QFile golden(wzorce.filePath(plik));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(golden.readAll());
        // Dropping the four characters of ".txt" turns "104_pz.txt" into "104_pz.PRT".
        const QString prt = dir.filePath(plik.chopped(4) + QStringLiteral(".PRT"));
        {
            // The inner block closes the file, and so flushes it, before the conversion reads it
            // by name.
            QFile f(prt);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // replace() edits in place, so it runs on a copy and text keeps its bare line feeds
            // for the split below.
            f.write(encodeCodePage(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                                   CodePage::Windows1250));
        }
        const QString pdf = dir.filePath(plik.chopped(4) + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        // Runs of white space, line ends included, become single spaces here and in each golden
        // line, so column spacing doesn't count.
        const QString page = tekstPdfRejPZ(pdf).simplified();
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString l = line.simplified();
            // A page contains the empty string whatever it holds, so blank lines would check
            // nothing.
            if (!l.isEmpty()) {
                EXPECT_TRUE(page.contains(l)) << l.toStdString() << " not in:\n" << page.toStdString();
            }
        }
        EXPECT_TRUE(page.contains(QStringLiteral("Stacja Paliw Zdrój s.c."))) << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8(w.strona))) << page.toStdString();
    }
}

} // namespace
} // namespace vask::statements
