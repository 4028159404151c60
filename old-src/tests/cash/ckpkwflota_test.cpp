// The fleet KW through the head office's command table: the cash desk with
// the real fleet client, the head office's processing simulated.
#include "cash/ckpkwfixture.h"

#include "core/profiles/profilsupport.h"
#include "db/schema/headoffice/headofficeschema.h"
#include "devices/cards/flotafixture.h"
#include "devices/cards/flotaklient.h"

#include <QTemporaryDir>

using namespace vask;
using namespace vask::cash;

namespace {

// The station's database comes from the base fixture and the head office's is created here; a
// profile is written for each. One thread plays both sides: when the client sleeps on the clock,
// the simulator takes a step.
class KPKWFlotaCentralaTest : public cash::test::KPKWKontekstTest
{
protected:
    void SetUp() override
    {
        KPKWKontekstTest::SetUp();
        if (HasFatalFailure())
            return;
        centrala = std::make_unique<vask::test::TestDatabase>(
            QStringLiteral("vask_headoffice_template"),
            [](QSqlDatabase &d, QString *error) { return db::createHeadOfficeSchema(d, error); });
        ASSERT_TRUE(centrala->isValid()) << centrala->error().toStdString();
        TProfileList::Options options;
        options.appDir = profile.path() + QLatin1Char('/');
        // Keeps the test runner's own command line out of the profile list.
        options.useProcessArguments = false;
        SetProfileListGlobal(std::make_unique<TProfileList>(options));
        const db::ConnectionParams server = vask::test::TestDatabase::serverParams();
        for (const auto &[nazwa, baza] : {std::pair{QStringLiteral("Default"), database().name()},
                                          std::pair{QStringLiteral("Centrala"), centrala->name()}})
            ASSERT_TRUE(ProfileListGlobal()->WriteProfileNET(nazwa, QStringLiteral("S1"), server.user,
                                                             QStringLiteral("haslo"), baza, server.host,
                                                             QString::number(server.port), true));
        TRegAccess(std::make_shared<FixedSession>(centrala->db())).CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("S1"));
        global->WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 5);
        global->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true);
        local->WriteInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), 3);
        // Customer 90 at the head office, its vehicle's card 7001.
        db::SqlQuery q(centrala->db());
        // The rows form a chain from card to customer: code 7001 points to record 3, vehicle 3
        // belongs to customer 90, and 90 is the centralaid that the base fixture gave contractor
        // 6.
        for (const char *sql : {"insert into kontrahenth (kontrahenthid, kontrahentid, nazwa, opcje) values (0, 90, 'Flota B', 64)",
                                "insert into flota_konto values (90, 1000, 0, 1)",
                                "insert into autoh (autohid, autoid, kontrahentid, nrrej, dokkas) values (0, 3, 90, 'KR 7001', 1)",
                                "insert into kodkreskowyh (kodkreskowyhid, kodkreskowyid, tableid, recid, kod) "
                                "values (0, 30, 81, 3, '7001')"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.error().message.toStdString();
        sym = std::make_unique<vask::test::FlotaSymulator>(*centrala);
        sym->kontrahentID = 90;
        // The client gets the same clock below, so its waiting is what moves the head office on,
        // and no second thread is needed.
        clock.onSleep = [this](int) { sym->krok(); };
        devices::TFlotaKlientSrodowisko env;
        env.sesje.clock = &clock;
        env.profilLokalny = QStringLiteral("Default");
        env.kluczPIN = devices::TFlotaPinKlucz::ZTekstu(QStringLiteral("QWERTZUIOP;2,7,11,14;3,0,9,5"));
        // This call builds the context, so it comes after the settings above are written. The
        // context then owns the client.
        kontekst().FlotaKlient = std::make_unique<devices::TdmVxlFlotaKlientDM>(std::move(env));
    }
    void TearDown() override
    {
        // Taken down against the dependencies: the sleep callback uses sym, the client inside ctx
        // works with the profiles and databases, and sym refers to centrala. The base resets ctx
        // once more, which does nothing.
        clock.onSleep = {};
        ctx.reset();
        sym.reset();
        centrala.reset();
        SetProfileListGlobal(nullptr);
        KPKWKontekstTest::TearDown();
    }

    // A KW of 100.00 for customer 6 paid out on card 7001 with its PIN.
    void kwNaKarte()
    {
        dokument(QStringLiteral("K"), {10000}, 6);
        // The former callback is copied into 'fill' before the new one is stored, so the new one
        // calls the original and not itself.
        okno->wypelnij = [fill = okno->wypelnij](TcKPKW &c, TeKPKW &d) {
            c.KartaFloty.NumerKartyFlotowej = QStringLiteral("7001");
            c.KartaFloty.PinKarty = QStringLiteral("1234");
            return fill(c, d);
        };
    }

    QTemporaryDir profile;
    std::unique_ptr<vask::test::TestDatabase> centrala;
    std::unique_ptr<vask::test::FlotaSymulator> sym;
};

} // namespace

TEST_F(KPKWFlotaCentralaTest, AGrantedKwIsSavedAndRecordedAtTheHeadOffice)
{
    kwNaKarte();
    const qint32 id = kontekst().ZapiszDokumentKPKW(TypDokKW);
    // The texts of the boxes go into the failure message, because a returned 0 gives no reason.
    ASSERT_GT(id, 0) << prompty.texts.join(QStringLiteral(" / ")).toStdString();
    const std::string nr = rows(QStringLiteral("select nrdok from nagldokkasa"));
    EXPECT_EQ(vask::test::rowsOf(centrala->db(), QStringLiteral("select operacja, kwota, zakonczony from flota_rozkazy")),
              "8 100.00 0");
    // The number read at the station must turn up in the head office's text, which ties the two
    // records together. The closing 4 is uzytkownik.ID from the base fixture.
    EXPECT_EQ(vask::test::rowsOf(centrala->db(), QStringLiteral("select typdok, nrdok, nrrej, kasjerid from flota_operacje")),
              "8 Wypłata gotówki KW " + nr + " KR 7001 4");
    // The 10000 hundredths paid to contractor 6 arrive as 100.00 on the account of customer 90.
    EXPECT_EQ(vask::test::rowsOf(centrala->db(),
                           QStringLiteral("select kontrahentid, operacja, kpstacja, kodplat, kwota from flota_konto_hist")),
              "90 1 2 G 100.00");
}

TEST_F(KPKWFlotaCentralaTest, ARefusalOfTheHeadOfficeLeavesNoDocument)
{
    // Set before the save, as the simulator gives its answer while the client waits inside it.
    sym->rezultat = -1;
    kwNaKarte();
    EXPECT_EQ(kontekst().ZapiszDokumentKPKW(TypDokKW), 0);
    // Both sides are checked, since a refusal must leave neither a document at the station nor a
    // movement on the customer's account.
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    EXPECT_EQ(vask::test::rowsOf(centrala->db(), QStringLiteral("select count(*) from flota_konto_hist")), "0");
}
