/*
 * Exercises the hub client against a local peer that answers over HTTP or HTTPS with a chosen
 * status and logs the requests it gets. The status check and the printout download are judged both
 * by what they return and by what the peer logged. Two further tests need no network: one maps
 * document states to printout kinds, the other validates seller data. Transport options are set
 * outside the client objects, so the fixture resets them after each test.
 */
#include "invoicing/ksefapi.h"

#include "peers/hubpeer.h"
#include "core/util/documentkey.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

class KsefApiTest : public ::testing::Test
{
protected:
    // Without this reset the authority file set by one test would still apply in the next one.
    void TearDown() override { SetKsefTransportOptions({}); }
    QTemporaryDir dir;
};

TEST_F(KsefApiTest, StatusCheckOverHttpAndHttpsWithTheTestAuthority)
{
    for (const char *scheme : {"http", "https"}) {
        SCOPED_TRACE(scheme);
        test::HubPeer hub(QString::fromLatin1(scheme), dir.path(), 200);
        ASSERT_GT(hub.port(), 0);
        // The peer's own authority must be installed before the request, or the https round would
        // be refused as in the last part of this test.
        SetKsefTransportOptions({hub.caFile()});
        TdmKsefApi api;
        api.SetBaseURL(hub.base());
        const TKsefStatusResult r = api.CheckHubStatus();
        EXPECT_TRUE(r.Ok) << r.ErrorText.toStdString();
        EXPECT_EQ(r.StatusCode, 200);
        EXPECT_EQ(r.StatusText, QStringLiteral("OK"));
        EXPECT_TRUE(r.ErrorText.isEmpty());
        EXPECT_TRUE(hub.log().contains(QStringLiteral("GET ") + hub.base() + QStringLiteral("/document-service/check-status\n")));
    }
    SCOPED_TRACE("a certificate of an authority the client does not know is refused");
    test::HubPeer hub(QStringLiteral("https"), dir.path(), 200);
    // Empty options drop the peer's authority again. The TLS handshake then fails before any
    // request is sent, hence status 0 and an empty log.
    SetKsefTransportOptions({});
    TdmKsefApi api;
    api.SetBaseURL(hub.base());
    const TKsefStatusResult r = api.CheckHubStatus();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.StatusCode, 0);
    EXPECT_TRUE(hub.log().isEmpty());
}

TEST_F(KsefApiTest, AFailedStatusKeepsTheBodyAndAClosedPortTheError)
{
    test::HubPeer hub(QStringLiteral("http"), dir.path(), 503);
    TdmKsefApi api;
    api.SetBaseURL(hub.base());
    TKsefStatusResult r = api.CheckHubStatus();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.StatusCode, 503);
    EXPECT_EQ(r.ErrorText, QStringLiteral("hub status 503"));

    // Listening on a port the system picks and closing it at once yields a port number where
    // nothing answers.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closed = probe.serverPort();
    probe.close();
    api.SetBaseURL(QStringLiteral("http://127.0.0.1:%1/api").arg(closed));
    r = api.CheckHubStatus();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.StatusCode, 0);
    EXPECT_TRUE(r.ErrorText.startsWith(QStringLiteral("ECurlError: "))) << r.ErrorText.toStdString();
    // The prefix "ECurlError: " is itself 12 characters long, so a longer text proves that a
    // reason follows it.
    EXPECT_GT(r.ErrorText.size(), 12);
}

TEST_F(KsefApiTest, DownloadWritesAUniquePdfOrSaysWhyNot)
{
    test::HubPeer hub(QStringLiteral("http"), dir.path(), 200, "%PDF-1.4 wydruk z huba\n");
    TRESTInvoiceKsefPrintout printout;
    printout.URL = hub.base();
    const QString uuid = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    QString first, second;
    // The return value is the error text, empty on success; the path of the file comes back
    // through the second argument.
    EXPECT_EQ(printout.DownloadInvoicePrintout(uuid, first, dir.path()), QString());
    EXPECT_EQ(printout.DownloadInvoicePrintout(uuid, second, dir.path()), QString());
    // The same document is fetched twice, so the name cannot be derived from the uuid alone and an
    // earlier download is not overwritten.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("tmp")));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 wydruk z huba\n"));
    // The address carries the compressed document key, not the uuid itself. The braces put the
    // text in the form QUuid conventionally writes.
    const QString key = TDocumentKeyDecoder::Compress(QUuid(QLatin1Char('{') + uuid + QLatin1Char('}')));
    EXPECT_TRUE(hub.log().contains(QStringLiteral("GET ") + hub.base() +
                                   QStringLiteral("/document-printer-service/documents/print/") + key +
                                   QStringLiteral("\nAccept: application/pdf\n")))
        << hub.log().toStdString();

    QString none;
    // An answer with an error status is reported by its number, and the path stays empty because
    // there is no printout to open.
    EXPECT_EQ(printout.DownloadInvoicePrintout(QStringLiteral("00000000-0000-0000-0000-000000000000"), none, dir.path()),
              QStringLiteral("Błąd pobrania wydruku. HTTP Status Code 404"));
    EXPECT_TRUE(none.isEmpty());
    // Text that is no uuid takes the other wording, with a message in place of an HTTP status.
    EXPECT_TRUE(printout.DownloadInvoicePrintout(QStringLiteral("nie-uuid"), none, dir.path())
                    .startsWith(QStringLiteral("Błąd pobrania wydruku. Komunikat błędu: ")));
    EXPECT_TRUE(none.isEmpty());
}

TEST(KsefPrintoutKinds, StatesOfThePrintouts)
{
    // The range runs past both ends of the known states: 5 is an invoice, 1 to 4 and 6 are sale
    // confirmations, and -1, 0, 7 and 8 are neither.
    for (int s = -1; s <= 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(TRESTInvoiceKsefPrintout::IsInvoicePrintout(s), s == 5);
        EXPECT_EQ(TRESTInvoiceKsefPrintout::IsSaleConfirmationPrintout(s), s >= 1 && s <= 6 && s != 5);
    }
}

TEST(KsefSellerValidation, RulesInTheirOrder)
{
    // The account has a country prefix, blanks and 26 digits, which lies within the accepted 10 to
    // 34.
    const TKsefSellerData good{QStringLiteral("Stacja"), QStringLiteral("ul. Polna 1"), QStringLiteral("1234567890"),
                               QString(), QString(), QStringLiteral("PL 1234 5678 9012 3456 7890 1234 56"),
                               true, true, true};
    // Each change spoils one field of valid data, and an empty field name means the data must
    // pass. The dashed NIP is also too long, yet the digits message wins, so that rule comes
    // before the length. In the short account only its 9 digits count, not the dashes.
    struct Case
    {
        const char *name;
        std::function<void(TKsefSellerData &)> change;
        const char *field;
        const char *message;
    } cases[] = {
        {"passes", [](TKsefSellerData &) {}, "", ""},
        {"no name", [](TKsefSellerData &d) { d.Nazwa = QStringLiteral("  "); }, "Nazwa", "Nazwa jest wymagana."},
        {"no address", [](TKsefSellerData &d) { d.Adres1.clear(); }, "Adres1", "Adres 1 jest wymagany."},
        {"no NIP", [](TKsefSellerData &d) { d.NIP.clear(); }, "NIP", "NIP jest wymagany."},
        {"dashed NIP", [](TKsefSellerData &d) { d.NIP = QStringLiteral("123-456-78-90"); }, "NIP", "NIP musi zawierać tylko cyfry."},
        {"nine digits", [](TKsefSellerData &d) { d.NIP = QStringLiteral("123456789"); }, "NIP", "NIP musi mieć dokładnie 10 cyfr."},
        {"REGON of 10", [](TKsefSellerData &d) { d.Regon = QStringLiteral("1234567890"); }, "Regon", "REGON musi mieć 9 albo 14 cyfr."},
        {"REGON letters", [](TKsefSellerData &d) { d.Regon = QStringLiteral("12345678A"); }, "Regon", "REGON musi zawierać tylko cyfry."},
        {"REGON of 14", [](TKsefSellerData &d) { d.Regon = QStringLiteral("12345678901234"); }, "", ""},
        {"BDO of 8", [](TKsefSellerData &d) { d.BDO = QStringLiteral("12345678"); }, "BDO", "BDO musi mieć dokładnie 9 cyfr."},
        {"BDO letters", [](TKsefSellerData &d) { d.BDO = QStringLiteral("BDO123456"); }, "BDO", "BDO musi zawierać tylko cyfry."},
        {"no account digits", [](TKsefSellerData &d) { d.Konto = QStringLiteral("PL"); }, "Konto", "Numer konta jest wymagany."},
        {"short account", [](TKsefSellerData &d) { d.Konto = QStringLiteral("123-456-789"); }, "Konto", "Numer konta musi mieć od 10 do 34 cyfr."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case's defect from hiding the next.
        TKsefSellerData d = good;
        c.change(d);
        const TKsefValidation v = ValidateKsefSellerData(d);
        EXPECT_EQ(v.Ok, QString::fromLatin1(c.field).isEmpty());
        EXPECT_EQ(v.Field, QString::fromLatin1(c.field));
        EXPECT_EQ(v.Message, QString::fromUtf8(c.message));
    }
}

} // namespace
} // namespace vask::invoicing
