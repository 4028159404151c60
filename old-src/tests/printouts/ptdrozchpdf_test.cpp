// An invoice into a PDF through the program's template printer with the
// issue documents' rows, as the e-documents write it (TPDFsupport::ZapiszPlik
// hands TPTDRozchParams, PrintToFile, PDFNoWindow), read back with pdftotext;
// a document that is not there is not written, nor an invoice without its
// seller; every shipped wide printout keeps its last column on the page.

#include "ptdrozchfixture.h"

#include "invoicing/pdfsupport.h"
#include "print/txtprndocument.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace vask::printouts::test {
namespace {

QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfPTDRozch : public PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        ASSERT_NE(TemplateFactory(), nullptr);
        DodajWzorcePTDRozch(*TemplateFactory());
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
    try {
        pdf.ZapiszPlik(71, QStringLiteral("FV/71/2026"), QStringLiteral("T"), 0, 0, 0, false, false, QString(), cel,
                       QStringLiteral("Anna"), 1, 0);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        // The engine's reason follows on the next line.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Błąd wydruku szablonu 4 (-3)\n"
                                 "Wzorzec 4: źródło danych nie przyjęło parametrów wydruku."));
    }
    EXPECT_TRUE(QDir(cel).entryList(QDir::Files).isEmpty());
}

// An invoice without the seller's name or NIP is no VAT invoice: neither
// saved as a PDF nor printed, and the message says what is missing and where
// it is set.
TEST_F(PdfPTDRozch, AnInvoiceWithoutTheSellersNameOrNipIsNotWritten)
{
    struct Case
    {
        const char *name;
        const char *nazwa;
        const char *nip;
        const char *missing;
    } cases[] = {
        {"no name", "", "6760000000", "Brak danych sprzedawcy: nazwy (Nazwa)."},
        {"no NIP", "Stacja Paliw Ajent sp. z o.o.", " ", "Brak danych sprzedawcy: NIP (NIP)."},
        {"neither", "", "", "Brak danych sprzedawcy: nazwy (Nazwa) i NIP (NIP)."},
    };
    invoicing::TPDFsupport pdf(reg, reg);
    const QString cel = dir.filePath(QStringLiteral("pdf"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tekst("Ajent", "Nazwa", c.nazwa);
        tekst("Ajent", "NIP", c.nip);
        try {
            pdf.ZapiszPlik(70, QStringLiteral("FV/70/2026"), QStringLiteral("T"), 0, 0, 0, false, false, QString(), cel,
                           QStringLiteral("Anna"), 1, 0);
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error &e) {
            const QString why = QString::fromUtf8(e.what());
            EXPECT_TRUE(why.startsWith(QStringLiteral("Błąd wydruku szablonu 4 (-7)\n") + QString::fromUtf8(c.missing)))
                << why.toStdString();
            EXPECT_TRUE(why.contains(QStringLiteral("w sekcji „Ajent” (Nazwa, Adres, NIP, Telefon, BankKonto)")))
                << why.toStdString();
        }
        EXPECT_TRUE(QDir(cel).entryList(QDir::Files).isEmpty());
        QString plik;
        sales::TPTDRozchParams p;
        p.DokID = 70;
        EXPECT_EQ(TemplatePrinter()->PrintToFile(4, &p, plik, QString()), TVorbenkEngine::kPrintRefused);
    }
    // With both the invoice is written again.
    tekst("Ajent", "Nazwa", "Stacja Paliw Ajent sp. z o.o.");
    tekst("Ajent", "NIP", "6760000000");
    EXPECT_EQ(pdf.ZapiszPlik(70, QStringLiteral("FV/70/2026"), QStringLiteral("T"), 0, 0, 0, false, false, QString(),
                             cel, QStringLiteral("Anna"), 1, 0)
                  .size(),
              1);
}

// The shipped printouts wider than a portrait page at the usual font (the
// invoice, the WZ, the sticker, the goods receipts, the WZ listing): in the
// PDF every line's last word is there, as a text printer's condensed mode
// prints it.
TEST(PdfWideTemplates, EveryShippedWidePrintoutKeepsItsLastColumnOnThePage)
{
    QTemporaryDir dir;
    const QDir golden(QStringLiteral(VASK_PRINTOUTS_GOLDEN));
    int wide = 0;
    for (const QString &name : golden.entryList({QStringLiteral("*.txt"), QStringLiteral("*.prt")}, QDir::Files)) {
        // pdftotext gives the no-break space of the thousands as a blank.
        const QString text = ReadTxtPrn(golden.filePath(name)).replace(QChar(0x00A0), QLatin1Char(' '));
        QStringList last;
        qsizetype widest = 0;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            QString l = line;
            l.remove(QLatin1Char('\f'));
            widest = std::max(widest, l.trimmed().isEmpty() ? 0 : l.size());
            const QStringList words = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!words.isEmpty())
                last << words.back();
        }
        if (widest <= 90)
            continue;
        SCOPED_TRACE(name.toStdString());
        ++wide;
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(golden.filePath(name), pdf));
        const QString t = pdfText(pdf).replace(QChar(0x00A0), QLatin1Char(' '));
        for (const QString &word : last)
            EXPECT_TRUE(t.contains(word)) << word.toStdString() << " not in:\n" << t.toStdString();
    }
    EXPECT_GE(wide, 5);
}

// The corrections' and receipts' printouts as PDFs: the seller and the buyer
// stand on each, whole.
TEST(PdfCorrectionTemplates, EveryCorrectionAndReceiptPdfShowsSellerAndBuyer)
{
    QTemporaryDir dir;
    const QDir golden(QStringLiteral(VASK_PRINTOUTS_GOLDEN));
    for (const char *name : {"42_korekta_ceny_jednej_pozycji.txt", "42_korekta_z_dodana_pozycja.txt",
                             "138_korekta_winiety.txt", "43_nota_korygujaca.txt", "204_naglowek_korekty.txt",
                             "90_paragon.txt", "47_anulowanie_paragonu.txt"}) {
        SCOPED_TRACE(name);
        const QString pdf = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(golden.filePath(QString::fromLatin1(name)), pdf));
        const QString t = pdfText(pdf);
        for (const char *part : {"Sprzedawca", "Stacja Paliw Ajent sp. z o.o.", "Transport Kos"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(part))) << part << " not in:\n" << t.toStdString();
    }
}

} // namespace
} // namespace vask::printouts::test
