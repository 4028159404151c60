#include "fuel/sentserwis.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "sentsimulator.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vask::fuel {
namespace {

class SentSerwisTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>();
        for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("SENT_*")}, QDir::Files))
            QFile::remove(GetLogFolder() + f);
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        reg->WriteString(kSENTSekcja, QStringLiteral("URL"), sim.url());
        reg->WriteString(kSENTSekcja, QStringLiteral("Login"), sim.login);
        ASSERT_TRUE(TSENTSerwis::ZapiszHaslo(*reg, sim.haslo));
        reg->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), QStringLiteral("ST/1"));
    }
    void TearDown() override
    {
        reg.reset();
        logState.reset();
    }
    QString plikLogu()
    {
        QString all;
        for (const QString &f : QDir(GetLogFolder()).entryList({QStringLiteral("SENT_*")}, QDir::Files)) {
            QFile file(GetLogFolder() + f);
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    test::SentSimulator sim;
    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<TRegAccess> reg;
};

TEST_F(SentSerwisTest, LoginThenTheDriversAndADriversNumbersWithTheToken)
{
    sim.listy[QStringLiteral("K%2F2/ST%2F1")] =
        "[{\"SENT\":\"SENT20240131123456\",\"Data\":\"2024-01-31 00:00:00\",\"Towary\":\"ON\"}]";
    TSENTSerwis s(reg.get());
    ASSERT_TRUE(s.DoLogin()) << s.ErrorMessage.toStdString();
    ASSERT_TRUE(s.Login);
    EXPECT_TRUE(s.Login->Authenticated);
    EXPECT_EQ(s.Login->Token, QString::fromUtf8(sim.token));
    ASSERT_TRUE(s.PobierzKierowcow()) << s.ErrorMessage.toStdString();
    ASSERT_EQ(s.Kierowcy->lista.size(), 3u);
    EXPECT_EQ(s.Kierowcy->lista[1].ID, QStringLiteral("K/2"));
    EXPECT_EQ(s.Kierowcy->lista[0].NrDowodu, QStringLiteral("ABC123"));
    ASSERT_TRUE(s.PobierzListeSENT(QStringLiteral("K/2"))) << s.ErrorMessage.toStdString();
    ASSERT_EQ(s.SENT->lista.size(), 1u);
    EXPECT_EQ(s.SENT->lista[0].SENT, QStringLiteral("SENT20240131123456"));

    const QList<test::HttpTestServer::Request> r = sim.server.requests();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].method, QStringLiteral("POST"));
    EXPECT_EQ(r[0].path, QStringLiteral("/Service1.svc/Login"));
    const QJsonObject body = QJsonDocument::fromJson(r[0].body).object();
    EXPECT_EQ(body.keys(), (QStringList{QStringLiteral("Login"), QStringLiteral("Password")}));
    EXPECT_EQ(r[0].header("Content-Type"), QByteArray("application/json"));
    EXPECT_FALSE(r[0].hasHeader("Authorization"));
    EXPECT_EQ(r[1].path, QStringLiteral("/Service1.svc/ListaKierowcow"));
    EXPECT_EQ(r[1].header("Authorization"), "Bearer " + sim.token);
    // A "/" inside an ID stays inside its path segment.
    EXPECT_EQ(r[2].path, QStringLiteral("/Service1.svc/ListaNumerowSENT/K%2F2/ST%2F1"));

    // The log holds the calls and replies, neither the password nor the token.
    const QString log = plikLogu();
    EXPECT_TRUE(log.contains(QStringLiteral("Login"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("PobierzListeSENT ID_KIEROWCY=K/2")));
    EXPECT_TRUE(log.contains(QStringLiteral("Jan Kowalski")));
    EXPECT_TRUE(log.contains(QStringLiteral("\"Authenticated\":true")));
    EXPECT_FALSE(log.contains(sim.haslo));
    EXPECT_FALSE(log.contains(QString::fromUtf8(sim.token)));
}

TEST_F(SentSerwisTest, RefusalsAndErrorsGiveTheirMessages)
{
    struct Case
    {
        const char *name;
        std::function<void()> ustaw;
        const char *blad;
    };
    const Case cases[] = {
        {"401", [this] { sim.statusLoginu = 401; }, "Status = 401"},
        {"wrong password",
         [this] { ASSERT_TRUE(TSENTSerwis::ZapiszHaslo(*reg, QStringLiteral("inne"))); }, "Status = 401"},
        // A password stored in the clear is not taken: it was never enciphered.
        {"plain password", [this] { reg->WriteString(kSENTSekcja, QStringLiteral("Haslo"), QStringLiteral("tajne")); },
         "Login Nie można odczytać hasła usługi SENT"},
        {"plain http elsewhere",
         [this] { reg->WriteString(kSENTSekcja, QStringLiteral("URL"), QStringLiteral("http://192.0.2.7/Service1.svc")); },
         "Login Niedozwolony adres usługi SENT (wymagany https)"},
        {"no address", [this] { reg->WriteString(kSENTSekcja, QStringLiteral("URL"), QString()); },
         "Login Niedozwolony adres usługi SENT (wymagany https)"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        sim.server.clearRequests();
        k.ustaw();
        TSENTSerwis s(reg.get());
        EXPECT_FALSE(s.DoLogin());
        EXPECT_EQ(s.ErrorMessage, QString::fromUtf8(k.blad));
        EXPECT_FALSE(s.Login);
        sim.statusLoginu = 200;
        reg->WriteString(kSENTSekcja, QStringLiteral("URL"), sim.url());
        ASSERT_TRUE(TSENTSerwis::ZapiszHaslo(*reg, sim.haslo));
    }

    // Without a token the lists are refused by the service.
    TSENTSerwis s(reg.get());
    EXPECT_FALSE(s.PobierzKierowcow());
    EXPECT_EQ(s.ErrorMessage, QStringLiteral("Status = 401"));
    // A reply that is no list.
    ASSERT_TRUE(s.DoLogin());
    sim.ustaw([](test::SentSimulator &x) { x.kierowcy = "\"tekst\""; });
    EXPECT_FALSE(s.PobierzKierowcow());
    EXPECT_EQ(s.ErrorMessage, QStringLiteral("PobierzKierowcow Odpowiedź nie jest listą"));
    sim.ustaw([](test::SentSimulator &x) { x.kierowcy = "[]"; });
    ASSERT_TRUE(s.PobierzKierowcow());
    EXPECT_TRUE(s.Kierowcy->lista.empty());
}

TEST_F(SentSerwisTest, TheSettingsHaveNoBuiltInAccount)
{
    auto pusty = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(pusty->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    pusty->DelKey(kSENTSekcja);
    ASSERT_FALSE(pusty->KeyExists(kSENTSekcja));
    TSENTSerwis s(pusty.get());
    EXPECT_TRUE(pusty->ValueExists(kSENTSekcja, QStringLiteral("Login")));
    EXPECT_EQ(pusty->ReadString(kSENTSekcja, QStringLiteral("Login"), QStringLiteral("x")), QString());
    EXPECT_EQ(s.KodTechniczny, QStringLiteral("VKSM32820078206730"));
    EXPECT_EQ(s.StationID, QStringLiteral("ST/1"));
    EXPECT_TRUE(s.BaseURL.isEmpty());
    // An installation's default account name is used when the setting is empty.
    pusty->WriteString(kSENTSekcja, QStringLiteral("URL"), sim.url());
    ASSERT_TRUE(TSENTSerwis::ZapiszHaslo(*pusty, sim.haslo));
    TSENTSerwis bez(pusty.get());
    EXPECT_FALSE(bez.DoLogin());
    TSENTSerwis z(pusty.get(), nullptr, sim.login);
    EXPECT_TRUE(z.DoLogin()) << z.ErrorMessage.toStdString();
    EXPECT_NE(pusty->ReadString(kSENTSekcja, QStringLiteral("Haslo"), {}), sim.haslo);
}

TEST(SentParsersTest, RepliesOfEveryShape)
{
    EXPECT_FALSE(ParseSENTLogin(""));
    EXPECT_FALSE(ParseSENTLogin("null"));
    EXPECT_THROW(ParseSENTLogin("[]"), std::runtime_error);
    EXPECT_THROW(ParseSENTLogin("\"x\""), std::runtime_error);
    const auto l = ParseSENTLogin("{\"Authenticated\":\"tak\",\"Token\":7,\"Username\":[1]}");
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->Authenticated);
    EXPECT_EQ(l->Token, QStringLiteral("7"));
    EXPECT_EQ(l->Username, QString());

    EXPECT_FALSE(ParseSENTKierowcy("null"));
    EXPECT_TRUE(ParseSENTKierowcy("[]")->lista.empty());
    EXPECT_THROW(ParseSENTKierowcy("{}"), std::runtime_error);
    EXPECT_THROW(ParseSENTKierowcy("[1,"), std::runtime_error);
    const auto k = ParseSENTKierowcy("[1, null, {\"ID\":\"A\"}]");
    ASSERT_EQ(k->lista.size(), 3u);
    EXPECT_EQ(k->lista[2].ID, QStringLiteral("A"));
    // A closing bracket cannot break out of the wrap.
    EXPECT_THROW(ParseSENTLista("[]} , {\"x\":1"), std::runtime_error);
    EXPECT_EQ(ParseSENTLista("[{\"SENT\":\"S\",\"Data\":\"D\",\"Towary\":\"T\"}]")->lista[0].Towary, QStringLiteral("T"));
}

} // namespace
} // namespace vask::fuel
