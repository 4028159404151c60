// Both fleet issue confirmations' golden printouts through the PDF path, read
// back with pdftotext: every word of every line is on the page.

#include "print/txtprndocument.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Turns each golden printout into a PDF, extracts its text with the external pdftotext program and
// looks there for the printout's lines. Both sides have their whitespace collapsed first, so
// column padding and line breaks do not matter, but a cut or missing word does.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    // If the program does not start, the output is empty and the line checks in the test fail.
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PdfWzFlotaWenk, EveryLineOfBothLayoutsIsWholeOnThePage)
{
    QTemporaryDir dir;
    const QDir golden(QStringLiteral(VASK_PRINTOUTS_GOLDEN));
    for (const char *name : {"158_potwierdzenie_wydania_flotowego.txt", "215_potwierdzenie_wydania_flotowego_fiskalna.txt"}) {
        SCOPED_TRACE(name);
        const QString pdf = dir.filePath(QLatin1String(name) + QStringLiteral(".pdf"));
        // The golden file itself is the input, so this test needs neither a database nor a
        // template.
        ASSERT_TRUE(vask::PDFNoWindow(golden.filePath(QLatin1String(name)), pdf));
        const QString t = pdfText(pdf);
        const QString source = vask::ReadTxtPrn(golden.filePath(QLatin1String(name)));
        for (const QString &line : source.split(QLatin1Char('\n'))) {
            const QString l = line.simplified();
            if (l.isEmpty())
                continue;
            EXPECT_TRUE(t.simplified().contains(l)) << l.toStdString() << " not in:\n" << t.toStdString();
        }
    }
}

} // namespace
