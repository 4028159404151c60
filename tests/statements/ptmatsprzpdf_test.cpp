// The sales-margin statement's golden printouts through the PDF path, read
// back with pdftotext -layout: every line whole on the page, the seller and
// the buyer with it.
#include "core/util/codepages.h"
#include "print/txtprndocument.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

// Starting pdftotext is not checked: if the program is missing or runs past 30 seconds, the text
// comes back empty or cut short, and the test fails on lines not found rather than on the process.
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
    for (const auto &[name, buyer] : {std::pair{"13_grupy_ajenta", "Nabywca: Wszyscy"},
                                      {"168_grupy_ajenta_zbiorczo", "Nabywca: Wszyscy"},
                                      {"17_nr_rejestracyjne", "Nabywca: Wszyscy"},
                                      {"14_ilosci_klienta", "Hurtownia Zdrój, 5260250274, ul. Krótka 4"}}) {
        SCOPED_TRACE(name);
        QFile golden(QStringLiteral(VASK_STATEMENTS_GOLDEN "/") + QLatin1String(name) + QStringLiteral(".txt"));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(golden.readAll());
        const QString prt = dir.filePath(QLatin1String(name) + QStringLiteral(".PRT"));
        {
            // The inner block closes the file, which flushes what QFile still buffers, before
            // PDFNoWindow() opens it by name.
            QFile f(prt);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The golden text is UTF-8 with bare line feeds, while the print file is written in
            // Windows-1250 with CR LF. replace() changes a string in place, so it works on a copy
            // and text stays as read for the comparison below.
            f.write(encodeCodePage(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                                   CodePage::Windows1250));
        }
        const QString pdf = dir.filePath(QLatin1String(name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        // Both sides are simplified, since -layout pads columns with its own number of spaces. The
        // page becomes one long string, so a line has to appear with its words unbroken and in
        // order, wherever it stands.
        const QString page = tekstPdfMatSprz(pdf).simplified();
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString l = line.simplified();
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
