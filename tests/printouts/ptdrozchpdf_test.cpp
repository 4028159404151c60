// An invoice into a PDF through the program's template printer with the
// issue documents' rows, as the e-documents write it (TPDFsupport::ZapiszPlik
// hands TPTDRozchParams, PrintToFile, PDFNoWindow), read back with pdftotext;
// a document that is not there is not written.

#include "ptdrozchfixture.h"

#include "invoicing/pdfsupport.h"
#include "print/txtprndocument.h"

#include <QDir>
#include <QProcess>

namespace vask::printouts::test {
namespace {

// The last "-" sends the text to standard output, and -layout keeps the columns of the page. When
// the tool is missing or needs more than 30 seconds, the text comes back empty or cut short and
// the checks on it fail.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Adds the program's print manager and invoice 70 to the shared fixture of the issue documents.
class PdfPTDRozch : public PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        if (HasFatalFailure())
            return;
        // This creates the template factory, so it has to come before the templates are added to
        // it below.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        ASSERT_NE(TemplateFactory(), nullptr);
        DodajWzorcePTDRozch(*TemplateFactory());
        // The header and the position are in grosze, the payment row in zlotys: 13500 is 3 x 45.00
        // and equals 135 in fpldok. The VAT inside is 135.00 x 23 / 123 = 25.24. Payment is due 7
        // days after 5 March, hence the 2026.03.12 expected in the PDF.
        exec(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
            "ulicanumer, uzytkownikid, standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, licznikkm, "
            "typtransakcji) values "
            "(70, 1, 'FV/70/2026', '2026-03-05 10:00', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', "
            "'30-001', 'Polna 3', 3, 0, 13500, 2524, 0, '2026-03-05 10:00', 0, 'T');"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, "
            "vatsymbol, cenajed, cenajednprzedrabatem, jedsprzedid, kwota) values "
            "(700, 70, 0, 13, 'Olej silnikowy 5W30', 3, 2300, 1, 4500, 4500, 2, 13500);"
            "insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values "
            "(1, 70, 18, 2, 135, 25.24, 7)"));
    }
    void TearDown() override
    {
        // Taken down in reverse order, while the database and the folder of the base fixture still
        // exist.
        DonePrintManager();
        PTDRozchTest::TearDown();
    }
};

TEST_F(PdfPTDRozch, AnInvoiceIsWrittenAsAPdfWithItsTexts)
{
    invoicing::TPDFsupport pdf(reg, reg);
    const QString cel = dir.filePath(QStringLiteral("pdf"));
    const QStringList pliki = pdf.ZapiszPlik(70, QStringLiteral("FV/70/2026"), QStringLiteral("T"), 0, 0, 0, false,
                                             false, QString(), cel, QStringLiteral("Anna"), 1, 0);
    ASSERT_EQ(pliki.size(), 1);
    // The slashes of the number become underscores, as they can't stand in a file name. The start
    // alone is compared, because more text follows it.
    EXPECT_TRUE(QFileInfo(pliki[0]).fileName().startsWith(QStringLiteral("FV_FV_70_2026_")));
    const QString t = pdfText(pliki[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("FAKTURA NR FV/70/2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("T - Sprzedaż na faktury terminowe"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Olej silnikowy 5W30"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("135,00 zł"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Słownie: sto trzydzieści pięć zł zero gr"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Termin płatności: 2026.03.12"))) << t.toStdString();
    // Only the PDF is left: the print file is removed.
    EXPECT_EQ(QDir(cel).entryList(QDir::Files), QStringList{QFileInfo(pliki[0]).fileName()});
}

TEST_F(PdfPTDRozch, AMissingDocumentWritesNoFile)
{
    invoicing::TPDFsupport pdf(reg, reg);
    const QString cel = dir.filePath(QStringLiteral("pdf"));
    // Caught by hand rather than with EXPECT_THROW, since the message itself is compared.
    try {
        pdf.ZapiszPlik(71, QStringLiteral("FV/71/2026"), QStringLiteral("T"), 0, 0, 0, false, false, QString(), cel,
                       QStringLiteral("Anna"), 1, 0);
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        // The engine's reason follows on the next line.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Błąd wydruku szablonu 4 (-3)\n"
                                 "Wzorzec 4: źródło danych nie przyjęło parametrów wydruku."));
    }
    // Holds for an empty folder and for one that was not created, as the list is empty in both
    // cases.
    EXPECT_TRUE(QDir(cel).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace vask::printouts::test
