// The fleet limit changes: the raise from a cash receipt against a loopback
// head office, and the change queued after a delivery-note correction.

#include "devices/cards/changefleetlimit.h"
#include "devices/cards/stacjarest.h"

#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/transaction.h"
#include "devices/fiscal/devicejson.h"
#include "net/httpclient.h"
#include "support/builders.h"
#include "support/httptestserver.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::devices {
namespace {

const QString kKlucz = QStringLiteral("ApiKey 0123456789abcdefABCDEF0123456789");

class FleetLimitTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    }
    void TearDown() override { reg.reset(); }

    // Every log file's text, for what no log may hold.
    static QByteArray logi()
    {
        QByteArray all;
        QDirIterator it(GetLogFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }

    std::unique_ptr<TRegAccess> reg;
};

TEST_F(FleetLimitTest, QueuedChangeIsOneJsonRowOfType3)
{
    ASSERT_TRUE(reg->WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 12));
    test::addContractor(db(), {.ID = 3});
    test::addContractor(db(), {.ID = 4});
    exec(QStringLiteral("update kontrahent set centralaid = 333 where id = 3"));
    struct Case
    {
        const char *name;
        bool wlaczone;
        qint32 kontrah;
        const char *opis;
        const char *wiersz;
    } cases[] = {
        {"switched off", false, 3, "x", ""},
        {"a customer with its head-office ID", true, 3, "Korekta WZK nr 1",
         R"(3 {"contractorId":333,"amount":-12.5,"description":"Korekta WZK nr 1","stationId":12})"},
        {"no head-office ID", true, 4, "a", R"(3 {"contractorId":0,"amount":-12.5,"description":"a","stationId":12})"},
        {"no such customer", true, 99, "a", R"(3 {"contractorId":0,"amount":-12.5,"description":"a","stationId":12})"},
        {"quotes and apostrophes", true, 3, R"(WZ "7" l'x \ )",
         R"(3 {"contractorId":333,"amount":-12.5,"description":"WZ \"7\" l'x \\ ","stationId":12})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from sync_queue"));
        ASSERT_TRUE(reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral(" KorektaWzFlota"), c.wlaczone));
        TChangeFleetLimit(db(), reg.get()).ChangeLimit(c.kontrah, C("-12.5"), QString::fromUtf8(c.opis));
        EXPECT_EQ(rows("select type, convert_from(value, 'UTF8') from sync_queue"), c.wiersz);
        const std::string tekst = rows("select convert_from(value, 'UTF8') from sync_queue");
        if (!tekst.empty()) {
            const json::Value v = json::parse(QByteArray::fromStdString(tekst));
            EXPECT_EQ(v.members.at(2).value.text, QString::fromUtf8(c.opis));
        }
    }
}

TEST_F(FleetLimitTest, FailedQueueInsertIsLoggedAndRaised)
{
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral(" KorektaWzFlota"), true));
    exec(QStringLiteral("alter table sync_queue rename to sync_queue_x"));
    EXPECT_THROW(TChangeFleetLimit(db(), reg.get()).ChangeLimit(3, C("5"), QStringLiteral("Korekta 77")),
                 std::exception);
    exec(QStringLiteral("alter table sync_queue_x rename to sync_queue"));
    // "ChangeLimit.log" is kept per day; only its lines say this.
    const QString tekst = QString::fromUtf8(logi());
    EXPECT_TRUE(tekst.contains(QStringLiteral("[ERROR] ChangeFleetLimit.AddToQueue. aMessage: "))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral(" ChangeLimit: {\"contractorId\":0,\"amount\":5,\"description\":\"Korekta 77\"")));
}

TEST_F(FleetLimitTest, RaiseSendsTheWholeKeyAndTheBody)
{
    test::HttpTestServer serwer;
    serwer.script(QStringLiteral("POST"), QStringLiteral("/centrala/inbound/fleet"),
                  {test::HttpTestServer::Reply::text(200, "Limit powiększony")});
    ASSERT_TRUE(reg->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("CentralaURL"),
                                 serwer.base() + QStringLiteral("/centrala")));
    // A key stored plain is enciphered at its first reading.
    ASSERT_TRUE(reg->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("CentralaAPIKey"), kKlucz));
    TKPStacjaRestHttp rest(reg.get());
    EXPECT_TRUE(looksEnciphered(reg->ReadString(QStringLiteral("DoCentrali"), QStringLiteral("CentralaAPIKey"), {})));
    EXPECT_EQ(CentralaAPIKey(*reg), kKlucz);

    EXPECT_EQ(rest.PowiekszLimit(333, QStringLiteral("KP 5/2024"), QStringLiteral("KP/5"), 12, C("150.5")),
              QStringLiteral("Limit powiększony"));
    ASSERT_EQ(serwer.requestCount(), 1);
    const test::HttpTestServer::Request r = serwer.requests().first();
    EXPECT_EQ(r.header("Authorization"), kKlucz.toUtf8());
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(r.header("Accept-Charset"), "UTF-8, *;q=0.8");
    EXPECT_EQ(r.body, R"({"contractorId":333,"amount":150.5,"description":"KP 5/2024","stationId":12,"paymentCode":"KP/5"})");
    EXPECT_FALSE(logi().contains(kKlucz.toUtf8()));
}

TEST_F(FleetLimitTest, KeyGoesNowhereButHttpsOrThisMachine)
{
    ASSERT_TRUE(ZapiszCentralaAPIKey(*reg, kKlucz));
    ASSERT_TRUE(reg->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("CentralaURL"),
                                 QStringLiteral("http://centrala.example.invalid:8070/centrala")));
    TKPStacjaRestHttp rest(reg.get());
    try {
        rest.PowiekszLimit(1, QStringLiteral("a"), QStringLiteral("b"), 1, C("1"));
        ADD_FAILURE() << "sent";
    } catch (const net::HttpError &e) {
        EXPECT_EQ(e.kind(), net::HttpError::Kind::Refused);
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(kKlucz));
    }
    EXPECT_FALSE(logi().contains(kKlucz.toUtf8()));
}

TEST_F(FleetLimitTest, KeyGoesOverHttpsUnderTheServicesAuthority)
{
    // The loopback server under a throwaway authority stands for the head
    // office's https service: the key is sent, the answer read.
    test::HttpTestServer serwer({}, test::HttpTestServer::Transport::Tls);
    serwer.script(QStringLiteral("POST"), QStringLiteral("/centrala/inbound/fleet"),
                  {test::HttpTestServer::Reply::text(200, "OK")});
    ASSERT_TRUE(ZapiszCentralaAPIKey(*reg, kKlucz));
    ASSERT_TRUE(reg->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("CentralaURL"),
                                 serwer.base() + QStringLiteral("/centrala/")));
    TKPStacjaRestHttp rest(reg.get());
    rest.SetCaFile(serwer.caFile());
    EXPECT_EQ(rest.PowiekszLimit(1, QStringLiteral("a"), QStringLiteral("b"), 1, C("1")), QStringLiteral("OK"));
    ASSERT_EQ(serwer.requestCount(), 1);
    EXPECT_EQ(serwer.requests().first().header("Authorization"), kKlucz.toUtf8());
}

TEST_F(FleetLimitTest, ProgramMakerUntilOneIsInstalled)
{
    EXPECT_NE(dynamic_cast<TKPStacjaRestHttp *>(StacjaRestFabryka()().get()), nullptr);
    struct Staly : TKPStacjaRest
    {
        QString PowiekszLimit(qint32, const QString &, const QString &, qint32, Currency) override { return "x"; }
    };
    SetStacjaRestFabryka([] { return std::make_unique<Staly>(); });
    EXPECT_EQ(StacjaRestFabryka()()->PowiekszLimit(0, {}, {}, 0, {}), QStringLiteral("x"));
    SetStacjaRestFabryka({});
    EXPECT_NE(dynamic_cast<TKPStacjaRestHttp *>(StacjaRestFabryka()().get()), nullptr);
}

} // namespace
} // namespace vask::devices
