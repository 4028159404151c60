#include "devices/cards/flotablikrest.h"

#include "core/log/debugut.h"
#include "devices/cards/flotafixture.h"
#include "support/httptestserver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;
using test::HttpTestServer;

namespace {

const QString kPair = QStringLiteral("/authorization/pairing");
const QString kOrder = QStringLiteral("/authorization/sendOrderDetails");
const QString kStatus = QStringLiteral("/authorization/transactionStatusByUuid");
const QString kSet = QStringLiteral("/authorization/setTransactionStatus");

class FlotaBlikTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rest.SetURL(server.base() + QStringLiteral("/"));
        rest.stationId = 5;
        server.script(QStringLiteral("POST"), kPair,
                      {HttpTestServer::Reply::json(200, R"({"mobileFleetAccountId":17,"assignedCard":"7000123456789012"})")});
        server.script(QStringLiteral("POST"), kOrder,
                      {HttpTestServer::Reply::json(
                          200, R"({"mobileFleetAccountId":17,"transactionUuid":"u-1","assignedCard":"7000123456789012","currentContractorId":9})")});
        server.script(QStringLiteral("GET"), kStatus, {HttpTestServer::Reply::text(200, "ACCEPTED")});
        server.script(QStringLiteral("POST"), kSet, {HttpTestServer::Reply::text(200, "OK")});
    }

    QJsonObject ostatnieCialo(const QString &sciezka) const
    {
        QJsonObject o;
        for (const HttpTestServer::Request &r : server.requests())
            if (r.path == sciezka)
                o = QJsonDocument::fromJson(r.body).object();
        return o;
    }
    int ile(const QString &sciezka) const
    {
        int n = 0;
        for (const HttpTestServer::Request &r : server.requests())
            n += r.path == sciezka;
        return n;
    }
    QString log() const
    {
        QString nazwa = QStringLiteral("mFlotaRest.log");
        const QString dzis = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QFile f(GetLogFolder() + QStringLiteral("mFlotaRest") + dzis + QStringLiteral(".log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    HttpTestServer server;
    TFlotaBlikRest rest;
};

} // namespace

TEST_F(FlotaBlikTest, APaymentPairsOrdersAsksAndReportsASavedSale)
{
    ASSERT_TRUE(rest.ExecutePairing(123456));
    ASSERT_TRUE(rest.DataPair());
    EXPECT_EQ(rest.DataPair()->FMobileFleetAccountId, 17);
    EXPECT_EQ(ostatnieCialo(kPair).value(QStringLiteral("token")).toInteger(), 123456);

    rest.orderItem = {TFlotaBlikItem::Create(QStringLiteral("ON"), Currency::fromRaw(405000), Currency::fromRaw(65900),
                                             QStringLiteral("l")),
                      TFlotaBlikItem::Create(QStringLiteral("Kawa"), Currency::fromInt(1), Currency::fromInt(9),
                                             QStringLiteral("szt"))};
    ASSERT_TRUE(rest.ExecuteOrder(Currency::fromRaw(2758950)));
    ASSERT_TRUE(rest.DataTrans());
    const QJsonObject zam = ostatnieCialo(kOrder);
    EXPECT_EQ(zam.value(QStringLiteral("mobileFleetAccountId")).toInt(), 17);
    EXPECT_EQ(zam.value(QStringLiteral("stationId")).toInt(), 5);
    EXPECT_EQ(zam.value(QStringLiteral("stationName")).toString(), QString());
    const QJsonArray poz = zam.value(QStringLiteral("orderPositions")).toArray();
    ASSERT_EQ(poz.size(), 2);
    EXPECT_EQ(poz[0].toObject().keys(), (QStringList{"amount", "name", "price", "unit"}));
    EXPECT_EQ(poz[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Kawa"));
    EXPECT_EQ(poz[0].toObject().value(QStringLiteral("amount")).toDouble(), 40.5);

    ASSERT_TRUE(rest.ExecuteResult());
    EXPECT_EQ(server.requests().last().query, QStringLiteral("uuid=u-1"));
    EXPECT_EQ(rest.Status(), TFlotaBlikStat::ACCEPTED_1);
    EXPECT_EQ(rest.StatusOpis(), QStringLiteral("OK"));

    ASSERT_TRUE(rest.ExecuteTransStatus(true, QStringLiteral("FV 1/2026")));
    const QJsonObject st = ostatnieCialo(kSet);
    EXPECT_EQ(st.value(QStringLiteral("typeResult")).toString(), QStringLiteral("2"));
    EXPECT_EQ(st.value(QStringLiteral("uuid")).toString(), QStringLiteral("u-1"));
    EXPECT_EQ(st.value(QStringLiteral("documentNumber")).toString(), QStringLiteral("FV 1/2026"));
    EXPECT_FALSE(rest.DataTrans());

    // A rejected sale after a pairing goes as "3".
    ASSERT_TRUE(rest.ExecuteTransStatus(false, QString()));
    EXPECT_EQ(ostatnieCialo(kSet).value(QStringLiteral("typeResult")).toString(), QStringLiteral("3"));
    EXPECT_EQ(ostatnieCialo(kSet).value(QStringLiteral("mobileFleetAccountId")).toInt(), 17);

    const QString l = log();
    EXPECT_FALSE(l.contains(QStringLiteral("123456")));
    EXPECT_FALSE(l.contains(QStringLiteral("7000123456789012")));
    EXPECT_TRUE(l.contains(QStringLiteral("************9012")));
}

TEST_F(FlotaBlikTest, ARefusalTextLeavesTheAnswerEmptyAndTheTextInResponseContent)
{
    server.script(QStringLiteral("POST"), kPair, {HttpTestServer::Reply::text(200, "BAD_TOKEN")});
    EXPECT_TRUE(rest.ExecutePairing(1));
    EXPECT_FALSE(rest.DataPair());
    EXPECT_EQ(rest.ResponseContent(), QStringLiteral("BAD_TOKEN"));
    // Without a pairing an order goes nowhere.
    EXPECT_FALSE(rest.ExecuteOrder(Currency::fromInt(5)));
    EXPECT_EQ(ile(kOrder), 0);
    EXPECT_FALSE(rest.ExecutePairingStatus(QStringLiteral("3")));
    EXPECT_EQ(ile(kSet), 0);
    // An HTTP error fails the call.
    server.script(QStringLiteral("POST"), kPair, {HttpTestServer::Reply::text(404, "nie ma")});
    EXPECT_FALSE(rest.ExecutePairing(1));
}

TEST_F(FlotaBlikTest, ASavedSaleIsRefusedLocallyUnlessTheStateIsAccepted)
{
    server.script(QStringLiteral("GET"), kStatus, {HttpTestServer::Reply::text(200, "REJECTED_USER_CANCELED")});
    ASSERT_TRUE(rest.ExecutePairing(9));
    ASSERT_TRUE(rest.ExecuteOrder(Currency::fromInt(5)));
    ASSERT_TRUE(rest.ExecuteResult());
    EXPECT_EQ(rest.Status(), TFlotaBlikStat::REJECTED_USER_CANCELED_10);
    EXPECT_EQ(rest.StatusOpis(), QStringLiteral("Klient nie zaakceptował transakcji"));
    EXPECT_FALSE(rest.ExecuteTransStatus(true, QStringLiteral("FV 2/2026")));
    EXPECT_EQ(ile(kSet), 0);
    EXPECT_TRUE(log().contains(QStringLiteral("Nie można zaakceptować transakcji - Status<>ACCEPTED lub FDataTrans==nil. "
                                              "Status:Klient nie zaakceptował transakcji !!!")));
}

TEST(FlotaBlikStany, StateTextsAndTheirDescriptions)
{
    const struct
    {
        const char *tekst;
        TFlotaBlikStat stan;
        const char *opis;
    } przypadki[] = {{"ACCEPTED_DONE", TFlotaBlikStat::ACCEPTED_DONE_2, "Zakończono poprawnie"},
                     {"REJECTED_BAD_AUTHORIZATION_CODE", TFlotaBlikStat::REJECTED_BAD_AUTHORIZATION_CODE_14,
                      "Odrzucono kod autoryzadcji"},
                     {"accepted", TFlotaBlikStat::NONE_0, ""},
                     {"", TFlotaBlikStat::NONE_0, ""}};
    for (const auto &p : przypadki) {
        EXPECT_EQ(FlotaBlikStatZTekstu(QString::fromLatin1(p.tekst)), p.stan) << p.tekst;
        EXPECT_EQ(FlotaBlikStatOpis(p.stan), QString::fromUtf8(p.opis)) << p.tekst;
    }
}

TEST(FlotaBlikAdres, OnlyHttpsOrThisMachineIsSent)
{
    HttpTestServer server;
    server.script(QStringLiteral("GET"), QStringLiteral("/"), {HttpTestServer::Reply::text(200, "ok")});
    TFlotaBlikRest rest;
    rest.SetURL(server.base() + QStringLiteral("/"));
    EXPECT_TRUE(rest.Ping());
    rest.SetURL(QStringLiteral("http://192.0.2.1:%1/").arg(server.port()));
    EXPECT_FALSE(rest.Ping());
    rest.SetURL(QStringLiteral("ftp://127.0.0.1:%1/").arg(server.port()));
    EXPECT_FALSE(rest.Ping());
    EXPECT_EQ(server.requestCount(), 1);
}

// --- The switch through the fleet client -------------------------------------------

using FlotaMobilnyTest = test::FlotaTest;

TEST_F(FlotaMobilnyTest, TheServiceIsOnOnlyForAnAddressWithHttp)
{
    const struct
    {
        const char *zapisany; // null: the value is missing
        bool on;
        const char *url;
    } przypadki[] = {{"  http://127.0.0.1:9/ ", true, "http://127.0.0.1:9/"},
                     {"HTTPS://flota.example/", true, "HTTPS://flota.example/"},
                     {"flota.example", false, "BRAK"},
                     {nullptr, false, "BRAK"}};
    for (const auto &p : przypadki) {
        klientObj.reset();
        TRegAccess glob(std::make_shared<FixedSession>(db()));
        glob.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        if (p.zapisany)
            glob.WriteString(QStringLiteral("VeloxFlota"), QStringLiteral("MobilnyTokenURL"), QString::fromLatin1(p.zapisany));
        else
            glob.DelValue(QStringLiteral("VeloxFlota"), QStringLiteral("MobilnyTokenURL"));
        EXPECT_EQ(klient().WebServiceTokenMobilnyON(), p.on) << p.url;
        EXPECT_EQ(klient().TokenMobilny().URL(), QString::fromLatin1(p.url));
        EXPECT_EQ(klient().TokenMobilny().stationId, 5);
        EXPECT_TRUE(glob.ValueExists(QStringLiteral("VeloxFlota"), QStringLiteral("MobilnyTokenURL")));
        // Decided once: a later change of the setting is not read again.
        glob.WriteString(QStringLiteral("VeloxFlota"), QStringLiteral("MobilnyTokenURL"), QStringLiteral("inny"));
        EXPECT_EQ(klient().WebServiceTokenMobilnyON(), p.on) << p.url;
    }
}
