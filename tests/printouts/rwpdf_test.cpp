// The internal issue's and its correction's golden printouts through the PDF path, read back with
// pdftotext -layout: every line whole on the page, the issuing station and
// the recipient with it.
#include "core/util/codepages.h"
#include "print/txtprndocument.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {
namespace {

// Turns each golden text into a Windows-1250 print file, has PDFNoWindow make a PDF of it and
// searches the text that pdftotext extracts for the golden's lines. All files go into one
// temporary directory that is removed at the end. A failed ASSERT ends the whole test, so the
// names after it are not tried.
TEST(PdfRW, EveryLineOfTheIssueIsWholeOnThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"6_rw_biuro", "214_rw_fiskalna_57", "214_rw_fiskalna_80", "130_rwk_calosc", "130_rwk_czesc"}) {
        SCOPED_TRACE(name);
        QFile golden(QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + QLatin1String(name) + QStringLiteral(".txt"));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(golden.readAll());
        const QString prt = dir.filePath(QLatin1String(name) + QStringLiteral(".PRT"));
        {
            // The inner block destroys the QFile, which flushes and closes it before PDFNoWindow
            // opens the same path.
            QFile f(prt);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(encodeCodePage(text, CodePage::Windows1250));
        }
        const QString pdf = dir.filePath(QLatin1String(name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        const QByteArray shots = qgetenv("VASK_SHOT_DIR");
        // QFile::copy does not overwrite, so a PDF already in that directory stays as it was.
        if (!shots.isEmpty())
            QFile::copy(pdf, QString::fromLocal8Bit(shots) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".pdf"));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        // Both sides are simplified, so runs of blanks and line breaks become single spaces and
        // column widths don't affect the match.
        const QString page = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString l = line.simplified();
            if (!l.isEmpty()) {
                EXPECT_TRUE(page.contains(l)) << l.toStdString() << " not in:\n" << page.toStdString();
            }
        }
        EXPECT_TRUE(page.contains(QStringLiteral("Stacja Paliw Ajent sp. z o.o."))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Transport Kos sp. z o.o."))) << page.toStdString();
    }
}

} // namespace
} // namespace vask::printouts
