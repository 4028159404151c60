#include "invoicing/ui/invoiceksefprintout.h"
#include "invoicing/ui/pdfpreview.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "print/report/vxlreport.h"
#include "peers/hubpeer.h"
#include "support/builders.h"
#include "core/util/documentkey.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

const QString kUuid = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class KsefPrintoutTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        InstallKsefPrintoutScreen();
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(r->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        reg = r.get();
        SetGlobalRegAccess(std::move(r));
        reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Sp. z o.o."));
        reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QStringLiteral("NIP 526-000-12-46"));
        reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("BankKonto"), QStringLiteral("Bank Polski 12 3456 7890"));
        reg->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Radom"));
        exec(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahnazwa, nip, ksef, razemwartosc, odbiorcadok, "
            "dotyczydokid) values "
            "(1, 1, 'FV/1/2024', timestamp '2024-03-01 10:00', 'Kupiec', '0', 0, 100, null, null),"
            "(2, 1, 'FV/2/2024', timestamp '2024-03-01 10:00', 'Kupiec', '1234567890', 2, 12345, 'Jan Nowak', null),"
            "(3, 1, 'FV/3/2024', timestamp '2024-03-01 10:00', 'Kupiec', null, 3, 100, null, null),"
            "(5, 1, 'FV/5/2024', timestamp '2024-03-01 10:00', 'Kupiec', null, 5, 100, null, null),"
            "(7, 1, 'FV/7/2024', timestamp '2024-03-01 10:00', 'Kupiec', null, 7, 100, null, null),"
            "(10, 10, 'FVK/1/2024', timestamp '2024-03-05 10:00', 'Kupiec', null, 1, -100, null, 2)"));
        exec(QStringLiteral("insert into ksefnagldokrozch (id, nagldokrozchid, issueruuid) values "
                            "(1, 2, '%1'), (2, 5, '%1'), (3, 10, '%1')").arg(kUuid));
        // The extra information row carries its document's own ID.
        exec(QStringLiteral("update nagldokrozch set dodid = 2 where id = 10"));
        exec(QStringLiteral("insert into dodnagrozch (id, uwagi) values (10, 'Zwrot towaru'), (2, 'Inny wiersz')"));
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Przelew", .Typ = 0});
        vask::test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Gotówka", .Typ = 0});
        vask::test::addDocumentPayment(db(), {.ID = 1, .DokID = 2, .FormaPlID = 1, .TerminPl = 14});
        vask::test::addDocumentPayment(db(), {.ID = 2, .DokID = 2, .FormaPlID = 2});
        vask::test::addDocumentPayment(db(), {.ID = 3, .DokID = 10, .FormaPlID = 2});
        // Three positions, each from a receipt of its own.
        for (const auto &[n, nazwa, cena, ilosc, kwota] :
             {std::tuple{1, "Olej silnikowy", 4115, "3", 12345}, {2, "Płyn", 0, "1", 0}, {3, "Płyn 2", 0, "1", 0}}) {
            vask::test::addTransactionLine(db(), {.ID = 100 + n, .Numer = 9000 + n});
            vask::test::addSaleTransactionHeader(db(), {.NaglTrID = 200 + n,
                                                        .NrParagonu = QStringLiteral("PAR/1%1").arg(n)});
            vask::test::addSalesPosition(db(), {.ID = n, .PozTransakcID = 100 + n, .NaglDokRozchID = 2,
                                                .PozTowNazwa = QString::fromUtf8(nazwa), .Ilosc = vask::test::C(ilosc),
                                                .CenaJed = cena, .Lp = qint16(n), .Kwota = kwota, .NaglTrID = 200 + n});
        }
        // The document links of the station (kept by the links module).
        exec(QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values (1, 2, 18, 103, 9001), (2, 2, 18, 103, 9002), "
                            "(3, 2, 18, 103, 9003), (4, 2, 18, 103, 9001), (5, 10, 18, 103, 9002)"));
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        SetPdfPreviewHook({});
        SetKsefPrintoutScreen({});
        SetGlobalRegAccess(nullptr);
    }
    void useHub(const QString &base) { reg->WriteString(QStringLiteral("KSEF"), QStringLiteral("KSEFUrl"), base); }
    QStringList pdfs(const QString &folder) const
    {
        QStringList out;
        for (const QString &n : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            out << QDir(folder).filePath(n);
        return out;
    }
    TInvoiceKsefPrintout printout()
    {
        TInvoiceKsefPrintout p(db());
        p.DownloadDir = dir.filePath(QStringLiteral("tmp"));
        return p;
    }

    TRegAccess *reg = nullptr;
    QTemporaryDir dir;
};

TEST_F(KsefPrintoutTest, StatesThatMakeNothing)
{
    TInvoiceKsefPrintout p = printout();
    const QString out = dir.filePath(QStringLiteral("out"));
    QString error;
    EXPECT_TRUE(p.PDFInvoice(1, out, error));
    EXPECT_TRUE(p.PrintInvoice(1, QStringLiteral("nie_ma"), error));
    EXPECT_TRUE(p.ShowCorrectInvoice(1, error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(p.PDFInvoice(7, out, error));
    EXPECT_FALSE(p.ShowInvoice(7, error));
    EXPECT_FALSE(p.PrintCorrectInvoice(7, QStringLiteral("nie_ma"), error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(pdfs(out).isEmpty());
    SCOPED_TRACE("state 3 without its companion row");
    EXPECT_FALSE(p.PDFInvoice(3, out, error));
    EXPECT_TRUE(error.contains(QStringLiteral("is not a valid GUID value"))) << error.toStdString();
    EXPECT_TRUE(pdfs(out).isEmpty());
}

TEST_F(KsefPrintoutTest, SaleConfirmationCarriesTermsReceiptsSellerAndTheLinkAsQr)
{
    useHub(QStringLiteral("https://hub.example/api"));
    TInvoiceKsefPrintout p = printout();
    const QString out = dir.filePath(QStringLiteral("out"));
    QString error;
    ASSERT_TRUE(p.PDFInvoice(2, out, error)) << error.toStdString();
    const QStringList files = pdfs(out);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QFileInfo(files[0]).fileName().startsWith(QStringLiteral("FV_FV_2_2024_20240301_")));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), files[0], QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Przelew Termin płatności: 15.03.2024, Gotówka"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Wystawiono do paragonów:PAR/11, PAR/12, PAR/13")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NIP 526-000-12-46")));
    EXPECT_FALSE(text.contains(QStringLiteral("NIP: NIP")));
    EXPECT_TRUE(text.contains(QStringLiteral("Olej silnikowy")));
    EXPECT_TRUE(text.contains(QStringLiteral("Odebrał:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Radom ")));

    const QString link = QStringLiteral("https://hub.example/api/document-printer-service/documents/print/") +
                         TDocumentKeyDecoder::Compress(QUuid(QLatin1Char('{') + kUuid + QLatin1Char('}')));
    const QString png = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), files[0], png});
    EXPECT_EQ(run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png + QStringLiteral(".png")})
                  .trimmed(),
              link);

    SCOPED_TRACE("the correction confirmation names the corrected invoice");
    ASSERT_TRUE(p.PDFCorrectInvoice(10, dir.filePath(QStringLiteral("k")), error)) << error.toStdString();
    const QStringList k = pdfs(dir.filePath(QStringLiteral("k")));
    ASSERT_EQ(k.size(), 1);
    EXPECT_TRUE(QFileInfo(k[0]).fileName().startsWith(QStringLiteral("FVK_FVK_1_2024_")));
    const QString ktext = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), k[0], QStringLiteral("-")});
    EXPECT_TRUE(ktext.contains(QStringLiteral("Korekta dotyczy:"))) << ktext.toStdString();
    EXPECT_TRUE(ktext.contains(QStringLiteral("FV/2/2024")));
    EXPECT_TRUE(ktext.contains(QStringLiteral("Wystawiono do paragonów:PAR/12")));
    EXPECT_TRUE(ktext.contains(QStringLiteral("Zwrot towaru"))) << ktext.toStdString();
    EXPECT_FALSE(ktext.contains(QStringLiteral("Inny wiersz")));
}

TEST_F(KsefPrintoutTest, ConfirmationPrintsOnTheInstalledPrinterAndFailsWithoutOne)
{
    useHub(QStringLiteral("https://hub.example/api"));
    QString printer;
    qsizetype pages = 0;
    TKsefPrintoutScreen screen;
    screen.DrukujRaport = [&](const report::PreparedReport &report, const QString &, const QString &name) {
        printer = name;
        pages = report.pages.size();
    };
    SetKsefPrintoutScreen(screen);
    TInvoiceKsefPrintout p = printout();
    QString error;
    EXPECT_TRUE(p.PrintInvoice(2, QStringLiteral("drukarka_fv"), error)) << error.toStdString();
    EXPECT_EQ(printer, QStringLiteral("drukarka_fv"));
    EXPECT_GT(pages, 0);

    SCOPED_TRACE("no printers installed: refused, the printer named");
    SetKsefPrintoutScreen({});
    EXPECT_FALSE(p.PrintInvoice(2, QStringLiteral("drukarka_fv"), error));
    EXPECT_EQ(error, QStringLiteral("Nie można drukować na drukarce: drukarka_fv"));
}

TEST_F(KsefPrintoutTest, AcceptedInvoiceIsTheHubPdfAndFallsBackWhenTheHubIsDown)
{
    test::HubPeer hub(QStringLiteral("http"), dir.path(), 200, "%PDF-1.4 z huba\n");
    useHub(hub.base());
    TInvoiceKsefPrintout p = printout();
    const QString out = dir.filePath(QStringLiteral("out"));
    QString error;
    ASSERT_TRUE(p.PDFInvoice(5, out, error)) << error.toStdString();
    QStringList files = pdfs(out);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QFileInfo(files[0]).fileName().startsWith(QStringLiteral("FV_FV_5_2024_20240301_")));
    QFile f(files[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 z huba\n"));

    QString shown;
    SetPdfPreviewHook([&shown](const QString &file, QString &) {
        shown = file;
        return true;
    });
    EXPECT_TRUE(p.ShowInvoice(5, error));
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(hub.log().contains(QStringLiteral("Accept: application/pdf")));

    SCOPED_TRACE("hub down: the confirmation, true, the error kept");
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    useHub(QStringLiteral("http://127.0.0.1:%1/api").arg(probe.serverPort()));
    probe.close();
    const QString down = dir.filePath(QStringLiteral("down"));
    error.clear();
    EXPECT_TRUE(p.PDFInvoice(5, down, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Błąd pobrania wydruku. Komunikat błędu: "))) << error.toStdString();
    files = pdfs(down);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {files[0], QStringLiteral("-")})
                    .contains(QStringLiteral("Potwierdzenie transakcji FV/5/2024")));
}

TEST(KsefPdfFiles, MissingFilesAndLinks)
{
    QString error;
    EXPECT_FALSE(DrukujPlikPDF(QStringLiteral("/nie/ma/pliku.pdf"), QStringLiteral("x"), error));
    EXPECT_EQ(error, QStringLiteral("Nie znaleziono pliku PDF: /nie/ma/pliku.pdf"));
    TfrmPdfPreview preview;
    error.clear();
    EXPECT_FALSE(preview.ShowPDF(QString(), error));
    EXPECT_EQ(error, QStringLiteral("Nie znaleziono pliku PDF: "));
    EXPECT_FALSE(OpenPdfLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(OpenPdfLink(QStringLiteral("javascript:alert(1)")));
    QString previous = QStringLiteral("x");
    EXPECT_TRUE(UstawDomyslnaDrukarke(QStringLiteral("vask_graf"), previous));
    EXPECT_TRUE(previous.isEmpty());
}

} // namespace
} // namespace vask::invoicing
