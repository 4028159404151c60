// The sales-margin statement's golden printouts through the PDF path, read
// back with pdftotext -layout: every line whole on the page, the seller and
// the buyer with it.
#include "core/util/codepages.h"
#include "print/txtprndocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

// Runs pdftotext with "-" as its target, so the text comes back on standard output and no second
// file is needed. If the program is missing or fails, the result is an empty string and the
// caller's line checks fail.
QString tekstPdfMatSprz(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PdfMatSprz, EveryLineOfEveryLayoutIsWholeOnThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir wzorce(QStringLiteral(VASK_STATEMENTS_GOLDEN));
    const QStringList pliki = wzorce.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // entryList does not descend into subfolders, so the golden texts kept under rapprem and
    // raprabatow stay out of this count.
    ASSERT_EQ(pliki.size(), 19); // four option sets and every one of the fifteen layouts
    for (const QString &plik : pliki) {
        const QString name = plik.chopped(4);
        SCOPED_TRACE(name.toStdString());
        // A name such as "uklad_14_..." does not begin with "14_", so it takes the second case,
        // where no buyer was chosen.
        const char *buyer = name.startsWith(QStringLiteral("14_")) ? "Hurtownia Zdrój, 5260250274, ul. Krótka 4"
                                                                   : "Nabywca: Wszyscy";
        QFile golden(wzorce.filePath(plik));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(golden.readAll());
        const QString prt = dir.filePath(name + QStringLiteral(".PRT"));
        {
            // The inner block closes f, which flushes the text to disk before PDFNoWindow reads
            // it.
            QFile f(prt);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(encodeCodePage(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                                   CodePage::Windows1250));
        }
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        // simplified() turns newlines and column padding into single spaces on both sides, so the
        // words and their order are compared and the spacing is not.
        const QString page = tekstPdfMatSprz(pdf).simplified();
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString l = line.simplified();
            // Any text contains the empty string, so a blank line would prove nothing.
            if (!l.isEmpty()) {
                EXPECT_TRUE(page.contains(l)) << l.toStdString() << " not in:\n" << page.toStdString();
            }
        }
        EXPECT_TRUE(page.contains(QStringLiteral("Stacja Paliw Zdrój s.c."))) << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8(buyer))) << page.toStdString();
    }
}

} // namespace
} // namespace vask::statements
