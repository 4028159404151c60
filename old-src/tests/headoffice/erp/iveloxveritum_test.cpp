/*
 * Pins down how the ERP client talks to its bridge: the exact bytes it sends, the address and
 * limits it uses, and the exception a failed answer turns into. Clients are built from the
 * fixture's registry, so a test steers one by writing Kontur1\WebServIP before asking for it. The
 * envelope and failure tests go over loopback to the simulator and then read the recorded calls or
 * the caught exception. The address tests pass in an HTTP client that records the request and
 * throws, so an exception is the normal end of a call there.
 */
#include "headoffice/erp/iveloxveritum.h"

#include "erpfixture.h"
#include "net/httpclient.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>

namespace vask::test {
namespace {

using headoffice::erp::EVeLoxVeritumFault;
using headoffice::erp::EVeLoxVeritumOther;
using headoffice::erp::EVeLoxVeritumTransport;
using headoffice::erp::GetIVeLoxVeritum;
using headoffice::erp::IVeLoxVeritum;
using headoffice::erp::TVeLoxVeritumLimity;
using W = VeritumSimulator::Wynik;

// The text must be a valid decimal number, since the parse result is dereferenced without a check.
// Passing text instead of a double keeps a value such as 0.1 exact up to the call under test.
Currency C(const char *text)
{
    return *Currency::fromDecimalString(QString::fromLatin1(text));
}

// Answers nothing; keeps what would have been sent.
class RecordingHttp : public net::IHttpClient
{
public:
    // Records before it throws, so the request can still be read once the call has failed. The
    // client turns this connect error into EVeLoxVeritumTransport, which the tests take as the
    // sign that a request got as far as being sent.
    net::HttpResponse send(const net::HttpRequest &request) override
    {
        requests << request;
        throw net::HttpError(net::HttpError::Kind::Connect, QStringLiteral("Couldn't connect to server"));
    }
    QList<net::HttpRequest> requests;
};

// Bodies are compared byte for byte, so the attribute order, the prefixes NS1 and NS2 and the lack
// of blanks between elements are all part of the expectation.
const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:NS2=\"urn:ComplexData\"><SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:NS1=\"urn:VeLoxVeritumIntf-IVeLoxVeritum\">";
// The closing newline belongs to the expected body too.
const char kTail[] = "</SOAP-ENV:Body></SOAP-ENV:Envelope>\n";

// One call and the envelope body it must produce.
struct GoldenCase
{
    // Used three ways: as the trace label, as the end of the expected SOAPAction, and as the name
    // to look for when a row fails.
    const char *operacja;
    // Takes the client as an argument so that the table can be built before a client exists.
    std::function<void(IVeLoxVeritum &)> call;
    const char *body; // between kHead and kTail
};

class VeLoxVeritumClientTest : public ErpFixture
{
protected:
    // Builds a new client on each use, so it sees what the registry holds at that moment. A passed
    // http stays with the caller and must outlive the client; with null the calls go over a real
    // connection to the simulator. Leaving out the limits tests the defaults of
    // TVeLoxVeritumLimity.
    std::unique_ptr<IVeLoxVeritum> client(net::IHttpClient *http = nullptr, TVeLoxVeritumLimity l = {})
    {
        return GetIVeLoxVeritum(*reg, QString(), http, l);
    }
};

TEST_F(VeLoxVeritumClientTest, TheEnvelopesAreRpcEncodedWithEveryFieldTypedInItsOrder)
{
    // The rows are chosen for what they show: escaping and non-ASCII text, a record with fields
    // left unset, plain parameters without a record, and booleans with amounts.
    const GoldenCase cases[] = {
        {"DodajKontrahenta",
         [](IVeLoxVeritum &c) {
             // The quotes and the ampersand must come out as XML entities and the Polish letter as
             // UTF-8. The null strings for NIP and Ulica must still give typed, empty elements
             // rather than be left out.
             c.DodajKontrahenta({5, QStringLiteral("Firma A"), QStringLiteral("Firma \"Alfa\" & Syn"), QString(),
                                 QStringLiteral("30-001"), QStringLiteral("Kraków"), QString()});
         },
         "<NS1:DodajKontrahenta><Kontrahent xsi:type=\"NS2:TKontrahent\">"
         "<IdKontrahenta xsi:type=\"xsd:int\">5</IdKontrahenta>"
         "<NazwaSkrocona xsi:type=\"xsd:string\">Firma A</NazwaSkrocona>"
         "<NazwaPelna xsi:type=\"xsd:string\">Firma &quot;Alfa&quot; &amp; Syn</NazwaPelna>"
         "<NIP xsi:type=\"xsd:string\"></NIP>"
         "<KodPocztowy xsi:type=\"xsd:string\">30-001</KodPocztowy>"
         "<Miasto xsi:type=\"xsd:string\">Kraków</Miasto>"
         "<Ulica xsi:type=\"xsd:string\"></Ulica>"
         "</Kontrahent></NS1:DodajKontrahenta>"},
        {"UtworzDokumentSprzedazy",
         [](IVeLoxVeritum &c) {
             // SymbolPlatnika, SposobPlatnosci2, OpisFaktury and the four Korekty fields stay
             // unset on purpose: they are expected as empty strings or 0, in their place in the
             // order.
             headoffice::erp::TNaglowekDokumentuSprzedazy h;
             h.SymbolDokumentuSprzedazy = QStringLiteral("FVTNN0106");
             h.NumerDokumentu = 15;
             h.SymbolKontrahenta = QStringLiteral("K5");
             h.DataSprzedazy = QStringLiteral("31.05.2024");
             h.DataWystwienia = QStringLiteral("31.05.2024");
             h.SposobPlatnosci = QStringLiteral("P");
             h.TerminPlatnosci = 14;
             h.RokVat = 2024;
             h.MiesiacVat = 5;
             c.UtworzDokumentSprzedazy(7, 1234, h);
         },
         "<NS1:UtworzDokumentSprzedazy><NumerInstalacji xsi:type=\"xsd:int\">7</NumerInstalacji>"
         "<IdDokumentu xsi:type=\"xsd:int\">1234</IdDokumentu>"
         "<NaglowekDokumentu xsi:type=\"NS2:TNaglowekDokumentuSprzedazy\">"
         "<SymbolDokumentuSprzedazy xsi:type=\"xsd:string\">FVTNN0106</SymbolDokumentuSprzedazy>"
         "<NumerDokumentu xsi:type=\"xsd:int\">15</NumerDokumentu>"
         "<SymbolKontrahenta xsi:type=\"xsd:string\">K5</SymbolKontrahenta>"
         "<SymbolPlatnika xsi:type=\"xsd:string\"></SymbolPlatnika>"
         "<DataSprzedazy xsi:type=\"xsd:string\">31.05.2024</DataSprzedazy>"
         "<DataWystwienia xsi:type=\"xsd:string\">31.05.2024</DataWystwienia>"
         "<SposobPlatnosci xsi:type=\"xsd:string\">P</SposobPlatnosci>"
         "<SposobPlatnosci2 xsi:type=\"xsd:string\"></SposobPlatnosci2>"
         "<TerminPlatnosci xsi:type=\"xsd:int\">14</TerminPlatnosci>"
         "<RokVat xsi:type=\"xsd:int\">2024</RokVat>"
         "<MiesiacVat xsi:type=\"xsd:int\">5</MiesiacVat>"
         "<RokFakturyKorekty xsi:type=\"xsd:int\">0</RokFakturyKorekty>"
         "<MiesiacFakturyKorekty xsi:type=\"xsd:int\">0</MiesiacFakturyKorekty>"
         "<NumerFakturyKorekty xsi:type=\"xsd:int\">0</NumerFakturyKorekty>"
         "<RejestrFakturyKorekty xsi:type=\"xsd:string\"></RejestrFakturyKorekty>"
         "<OpisFaktury xsi:type=\"xsd:string\"></OpisFaktury>"
         "</NaglowekDokumentu></NS1:UtworzDokumentSprzedazy>"},
        {"AktualizujFormePlatnosci",
         [](IVeLoxVeritum &c) { c.AktualizujFormePlatnosci(900, 1, QString(), QStringLiteral("P"), 14); },
         "<NS1:AktualizujFormePlatnosci><IdSprzedaz xsi:type=\"xsd:int\">900</IdSprzedaz>"
         "<NumerSposobuPlatnosci xsi:type=\"xsd:int\">1</NumerSposobuPlatnosci>"
         "<SposobPlatnosciStary xsi:type=\"xsd:string\"></SposobPlatnosciStary>"
         "<SposobPlatnosciNowy xsi:type=\"xsd:string\">P</SposobPlatnosciNowy>"
         "<IloscDni xsi:type=\"xsd:int\">14</IloscDni>"
         "</NS1:AktualizujFormePlatnosci>"},
        // Amounts go out from their exact value, never through a binary double.
        {"DodajPozycjeDokumentuSprzedazy",
         [](IVeLoxVeritum &c) {
             // Trailing zeros are dropped, so -20.00 is expected as -20, while -16.26 and 0.1 keep
             // their digits. The amounts agree with each other: -16.26 and -3.74 make -20.00.
             c.DodajPozycjeDokumentuSprzedazy(7, {900, 23, false, true, C("-16.26"), C("-3.74"), C("-20.00"), C("0.1")});
         },
         "<NS1:DodajPozycjeDokumentuSprzedazy><NumerInstalacji xsi:type=\"xsd:int\">7</NumerInstalacji>"
         "<PozycjaDokumentu xsi:type=\"NS2:TPozycjaDokumentuSprzedazy\">"
         "<IdDokumentu xsi:type=\"xsd:int\">900</IdDokumentu>"
         "<ProcentVat xsi:type=\"xsd:int\">23</ProcentVat>"
         "<CzyVatZwolniony xsi:type=\"xsd:boolean\">false</CzyVatZwolniony>"
         "<CzyDotyczyVat xsi:type=\"xsd:boolean\">true</CzyDotyczyVat>"
         "<WartoscNetto xsi:type=\"xsd:double\">-16.26</WartoscNetto>"
         "<WartoscVat xsi:type=\"xsd:double\">-3.74</WartoscVat>"
         "<WartoscBrutto xsi:type=\"xsd:double\">-20</WartoscBrutto>"
         "<WartoscNiepodlegajacaVat xsi:type=\"xsd:double\">0.1</WartoscNiepodlegajacaVat>"
         "</PozycjaDokumentu></NS1:DodajPozycjeDokumentuSprzedazy>"},
    };
    for (const GoldenCase &c : cases) {
        SCOPED_TRACE(c.operacja);
        // The server keeps requests from earlier rows; without this the count below would be 2 on
        // the second row and got[0] would be the first row's call.
        sim.wyczysc();
        // The answer is not looked at; only what was sent matters here.
        c.call(*client());
        const QList<VeritumSimulator::Wywolanie> got = sim.wywolania();
        // Has to stop the test when it fails, because got[0] is read right after.
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].path, QStringLiteral("/WSVeloxVeritum.exe/soap/IVeLoxVeritum"));
        // The quotation marks are part of the header's value, around the interface's URN, a hash
        // sign and the operation.
        EXPECT_EQ(got[0].soapAction,
                  QByteArray("\"urn:VeLoxVeritumIntf-IVeLoxVeritum#") + QByteArray(c.operacja) + "\"");
        EXPECT_EQ(got[0].body.toStdString(), std::string(kHead) + c.body + kTail);
        // Resolved by an XML parser from the NS1 prefix, so it checks the meaning of the envelope
        // and not just its bytes.
        EXPECT_EQ(got[0].operacjaNs, QStringLiteral("urn:VeLoxVeritumIntf-IVeLoxVeritum"));
    }
    // The record's type resolves into the complex-data namespace.
    EXPECT_EQ(sim.wywolania().value(0).typy.value(QStringLiteral("PozycjaDokumentu")),
              QStringLiteral("urn:ComplexData:TPozycjaDokumentuSprzedazy"));
}

TEST_F(VeLoxVeritumClientTest, WithoutWebServIPTheBridgeIsOnLoopbackWithTheCallLimitsSet)
{
    ASSERT_TRUE(reg->DelValue(QStringLiteral("Kontur1"), QStringLiteral("WebServIP")));
    RecordingHttp http;
    EXPECT_THROW(client(&http)->Test(QStringLiteral("x")), EVeLoxVeritumTransport);
    ASSERT_EQ(http.requests.size(), 1);
    const net::HttpRequest &r = http.requests[0];
    EXPECT_EQ(r.url, QStringLiteral("http://127.0.0.1/WSVeloxVeritum.exe/soap/IVeLoxVeritum"));
    EXPECT_EQ(r.method, QByteArray("POST"));
    // A peer that never answers must not hold the caller for ever.
    EXPECT_EQ(r.connectTimeoutMs, 10000);
    // The limit covers the call as a whole, connecting included, and comes from the defaults, as
    // no limits were passed.
    EXPECT_EQ(r.totalTimeoutMs, 60000);
    // A SOAP fault arrives with status 500 and its text in the body, so the HTTP layer must hand
    // such an answer back instead of throwing it away.
    EXPECT_FALSE(r.raiseOnServerError);
}

TEST_F(VeLoxVeritumClientTest, OnlyAHostOrAHostWithAPortIsTakenAsTheBridgesAddress)
{
    // The port rows sit on the edges of the range: 65535 is taken, 0 and 65536 are not. A scheme,
    // a path, a user part, a second colon or a colon without a port is refused as well.
    const struct
    {
        const char *value;
        const char *url; // null: refused
    } cases[] = {
        {"10.0.0.5", "http://10.0.0.5/WSVeloxVeritum.exe/soap/IVeLoxVeritum"},
        {"erp-host.local:8080", "http://erp-host.local:8080/WSVeloxVeritum.exe/soap/IVeLoxVeritum"},
        {"h:65535", "http://h:65535/WSVeloxVeritum.exe/soap/IVeLoxVeritum"},
        {"host/x", nullptr},
        {"http://host", nullptr},
        {"host:0", nullptr},
        {"host:65536", nullptr},
        {"host:", nullptr},
        {"a:1:2", nullptr},
        {"user@host", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("WebServIP"), QString::fromUtf8(c.value)));
        RecordingHttp http;
        if (c.url) {
            // Any one operation would do. An accepted address ends in the recorder's connect
            // error, a refused one in EVeLoxVeritumOther before anything is sent.
            EXPECT_THROW(client(&http)->AnulujParagon(1), EVeLoxVeritumTransport);
            ASSERT_EQ(http.requests.size(), 1);
            EXPECT_EQ(http.requests[0].url, QString::fromUtf8(c.url));
        } else {
            try {
                client(&http)->AnulujParagon(1);
                ADD_FAILURE() << "taken";
            } catch (const EVeLoxVeritumOther &e) {
                // The message must quote the refused value, so that a wrong setting can be
                // recognised; for the empty row that means a bare pair of quotation marks.
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.value))))
                    << e.what();
            }
            EXPECT_TRUE(http.requests.isEmpty());
        }
    }
}

TEST_F(VeLoxVeritumClientTest, FailuresComeAsAFaultATransportFailureOrAnythingElse)
{
    enum Kind { Fault, Transport, Other };
    // A port nobody listens on.
    quint16 deadPort = 0;
    {
        // Listening without a port number lets the system pick a free one. The server closes at
        // the end of the block, which leaves a port that refuses connections.
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
        deadPort = s.serverPort();
    }
    // The fault and the bare 500 share an HTTP status; only the body tells them apart, and they
    // must end in different exceptions.
    const struct
    {
        const char *name;
        W reply;
        // Points the client at the dead port, so the scripted reply of that row is not used.
        bool deadPeer;
        Kind kind;
        const char *text; // in the message
    } cases[] = {
        {"SOAP fault", W::fault(QStringLiteral("Brak kontrahenta K9")), false, Fault, "Brak kontrahenta K9"},
        {"refused connection", W::wynik(QStringLiteral("1")), true, Transport, "UtworzDokumentMagazynowy"},
        {"bare 500", W::blad500(), false, Transport, "HTTP 500"},
        {"closed connection", W::zamkniecie(), false, Transport, "UtworzDokumentMagazynowy"},
        {"time-out", W::cisza(), false, Transport, "UtworzDokumentMagazynowy"},
        {"malformed XML", W::surowy(QStringLiteral("<SOAP-ENV:Envelope><a>")), false, Other, "Nieprawidłowa odpowiedź"},
        {"no answer element", W::surowy(QStringLiteral("<x/>")), false, Other, "UtworzDokumentMagazynowyResponse"},
        {"non-numeric id", W::wynik(QStringLiteral("12a")), false, Other, "\"12a\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the script also restarts it, so the row gets its own reply and not one left from
        // the row before.
        sim.skrypt(QStringLiteral("UtworzDokumentMagazynowy"), {c.reply});
        ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("WebServIP"),
                                     c.deadPeer ? QStringLiteral("127.0.0.1:%1").arg(deadPort) : sim.webServIP()));
        // The silent peer runs the whole call's limit out; no answer ever comes.
        auto ws = client(nullptr, {2000, 300});
        try {
            ws->UtworzDokumentMagazynowy(7, 55, {});
            ADD_FAILURE() << "no failure";
        } catch (const EVeLoxVeritumFault &e) {
            EXPECT_EQ(c.kind, Fault);
            // A fault's message must be the server's text and nothing else; the other two kinds
            // only have to contain theirs.
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.text));
        } catch (const EVeLoxVeritumTransport &e) {
            EXPECT_EQ(c.kind, Transport) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.text))) << e.what();
        } catch (const EVeLoxVeritumOther &e) {
            EXPECT_EQ(c.kind, Other) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.text))) << e.what();
        }
    }
    // After the failures the same operation must still succeed, with the text 4711 read as a
    // number.
    sim.skrypt(QStringLiteral("UtworzDokumentMagazynowy"), {W::wynik(QStringLiteral("4711"))});
    ASSERT_TRUE(reg->WriteString(QStringLiteral("Kontur1"), QStringLiteral("WebServIP"), sim.webServIP()));
    EXPECT_EQ(client()->UtworzDokumentMagazynowy(7, 55, {}), 4711);
}

} // namespace
} // namespace vask::test
