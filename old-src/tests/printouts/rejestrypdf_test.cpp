// The registers' golden printouts through the PDF path, read back with
// pdftotext -layout: every line of every printout is whole on the page, the
// seller and the buyers with it.
#include "rejestrygolden.h"

#include "core/util/codepages.h"
#include "print/txtprndocument.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {
namespace {

// The last argument, -, sends the text to standard output. Without any output the result is empty,
// and the caller's check of the first non-empty line then fails.
QString tekstPdfRejestru(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PdfRejestry, EveryLineOfEveryRegisterIsWholeOnThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Wydruk
    {
        const char *name, *seller, *buyer; // the listing of currency sales names no buyer
    };
    const char *const ajent = "Ajent sp. z o.o.";
    const char *const hurtownia = "Hurtownia Zdrój";
    for (const auto &[name, seller, buyer] : {Wydruk{"7_rejestr_sprzedazy", ajent, hurtownia},
                                              Wydruk{"63_rejestr_korekt_sprzedazy", ajent, hurtownia},
                                              Wydruk{"8_rejestr_zakupu", "Paliwa SA", hurtownia},
                                              Wydruk{"51_zestawienie_dokumentow", ajent, hurtownia},
                                              Wydruk{"58_zestawienie_bez_pojazdow", ajent, hurtownia},
                                              Wydruk{"144_zestawienie_formy_platnosci", ajent, hurtownia},
                                              Wydruk{"65_sprzedaz_w_walutach", ajent, nullptr},
                                              Wydruk{"53_zestawienie_pz", ajent, hurtownia}}) {
        // A failed ASSERT ends the whole test, so the registers after it are not tried; a failed
        // EXPECT lets the loop go on, and the trace names the register.
        SCOPED_TRACE(name);
        QFile golden(test_rejestry::sciezkaWzorca(name));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(golden.readAll());
        const QString prt = dir.filePath(QLatin1String(name) + QStringLiteral(".PRT"));
        {
            // The block closes the file, and so flushes it, before PDFNoWindow reads it. The
            // golden text is UTF-8, the print file Windows-1250.
            QFile f(prt);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(encodeCodePage(text, CodePage::Windows1250));
        }
        const QString pdf = dir.filePath(QLatin1String(name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        // simplified() turns each run of spaces and line ends into one space, on the page and in
        // each line alike, so column padding that pdftotext changes does not count: "Razem:
        // 31,00" is found as "Razem: 31,00".
        const QString page = tekstPdfRejestru(pdf).simplified();
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString l = line.simplified();
            if (!l.isEmpty()) {
                EXPECT_TRUE(page.contains(l)) << l.toStdString() << " not in:\n" << page.toStdString();
            }
        }
        // The loop above only shows that the page agrees with the golden text; the names are
        // checked on their own, so a golden file that lost them would fail too.
        EXPECT_TRUE(page.contains(QString::fromUtf8(seller))) << page.toStdString();
        if (buyer) {
            EXPECT_TRUE(page.contains(QString::fromUtf8(buyer))) << page.toStdString();
        }
    }
}

} // namespace
} // namespace vask::printouts
