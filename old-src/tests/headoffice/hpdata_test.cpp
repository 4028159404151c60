/*
 * Checks how the head-office modules pick a connection profile and how they keep fleet customers'
 * accounts: funds, bookings, card lookups and lists. The base fixture writes four profiles that
 * lead to a dead port, and a test makes some live by writing them again. The derived fixture puts
 * rows straight into the head-office tables and sets the current user, whose id the bookings
 * carry. Tests then call the module and compare the tables as text, with a space between columns
 * and " | " between rows.
 */
#include "core/util/uzytkownikdesc.h"
#include "db/session/multisessionfixture.h"
#include "devices/cards/flotaklient.h"
#include "headoffice/centralasim.h"
#include "headoffice/dmvxlflota.h"
#include "db/sql/transaction.h"
#include "platform/machinesettings.h"
#include "support/builders.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <optional>

using namespace vask;
using namespace vask::headoffice;

namespace {

// A port of this machine that nothing listens on.
int martwyPort()
{
    // Listening without naming a port lets the system choose a free one. The number is free at the
    // moment of the call, so each dead profile asks for its own.
    QTcpServer s;
    // With no listener to be had, a nonzero port is still returned, as the function has no other
    // way to report failure.
    if (!s.listen(QHostAddress::LocalHost))
        return 1;
    // Read before close(), because a server that no longer listens reports port 0.
    const int port = s.serverPort();
    s.close();
    return port;
}

// Gives each test its own settings file and a full set of dead profiles, so a connection succeeds
// only where the test has asked for one.
class HpDataTest : public test::MultiSessionTest
{
protected:
    void SetUp() override
    {
        // Goes first, since the profiles written below need the name of the head-office database.
        MultiSessionTest::SetUp();
        // The file lies in a directory made for this one test, so no remembered profile carries
        // over from another.
        env.ustawieniaMaszyny = ustawienia.filePath(QStringLiteral("machine.ini"));
        env.limitPolaczeniaSek = 2;
        // Every head-office profile dead until a test makes one live.
        for (const QString &s : {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
            ustawProfil(QStringLiteral("Centrala") + s, false);
    }

    // Points a profile at the test server or at a closed local port. Calling it again with the
    // same name switches that profile over, which the table-driven test relies on. The station
    // name is always "ST_" plus the profile name, so a test can tell from it which profile was
    // used.
    void ustawProfil(const QString &nazwa, bool zywy)
    {
        const db::ConnectionParams server = test::TestDatabase::serverParams();
        // A failed ASSERT leaves only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(ProfileListGlobal()->WriteProfileNET(
            nazwa, QStringLiteral("ST_") + nazwa, server.user, QStringLiteral("haslo"), headOffice->name(),
            zywy ? server.host : QStringLiteral("127.0.0.1"),
            QString::number(zywy ? server.port : martwyPort()), true));
    }

    // Opens the settings file anew on each call, so the tests look at what the module has written
    // there and not at an object they hold themselves.
    platform::MachineSettings rejestr() const { return platform::MachineSettings(env.ustawieniaMaszyny); }
    // Keeps a missing value apart from an empty one: empty is a valid memory and means the profile
    // "Centrala" without a suffix.
    std::optional<QString> zapamietany() const
    {
        if (!rejestr().valueExists(ThpDataModule::KluczProfili(), ThpDataModule::WartoscOstatniego()))
            return std::nullopt;
        return rejestr().readString(ThpDataModule::KluczProfili(), ThpDataModule::WartoscOstatniego());
    }

    // Deletes the directory and the settings file in it when the fixture object is destroyed.
    QTemporaryDir ustawienia;
    HpSrodowisko env;
};

// One run of the connection search: what was remembered, which profiles answer, and what must be
// tried and remembered afterwards.
struct ProbaPolaczenia
{
    const char *nazwa;
    std::optional<QString> zapisany; // none: the value is missing
    QStringList zywe;                // suffixes whose profile connects
    // Full profile names in the order of the attempts, with repeats.
    QStringList proby;
    bool polaczony;
    // The remembered suffix after the attempt, not the full profile name.
    std::optional<QString> wynik;
};

// The remembered profile goes first, then the fixed sequence Centrala, Centrala1, Centrala2,
// Centrala3, up to the first that connects. The sequence doesn't leave out the one already tried,
// so a dead remembered profile can appear twice.
TEST_F(HpDataTest, TriesTheRememberedProfileFirstAndRemembersTheOneThatConnected)
{
    // For example, with 2 remembered and only 1 live, the attempts are Centrala2, Centrala,
    // Centrala1; the search stops there and 1 replaces 2. If nothing answers, all five attempts
    // are made and 2 stays remembered.
    const ProbaPolaczenia przypadki[] = {
        {"missing value: written empty, Centrala first", std::nullopt, {QString()},
         {QStringLiteral("Centrala")}, true, QString()},
        {"remembered 2 connects at once", QStringLiteral("2"), {QStringLiteral("2")},
         {QStringLiteral("Centrala2")}, true, QStringLiteral("2")},
        {"remembered 2 fails, 1 connects", QStringLiteral("2"), {QStringLiteral("1")},
         {QStringLiteral("Centrala2"), QStringLiteral("Centrala"), QStringLiteral("Centrala1")}, true,
         QStringLiteral("1")},
        {"9 counts as empty and is rewritten", QStringLiteral("9"), {QString()},
         {QStringLiteral("Centrala")}, true, QString()},
        {"remembered Centrala failing is tried twice", QString(), {QStringLiteral("3")},
         {QStringLiteral("Centrala"), QStringLiteral("Centrala"), QStringLiteral("Centrala1"),
          QStringLiteral("Centrala2"), QStringLiteral("Centrala3")}, true, QStringLiteral("3")},
        {"all fail: disconnected, value kept", QStringLiteral("2"), {},
         {QStringLiteral("Centrala2"), QStringLiteral("Centrala"), QStringLiteral("Centrala1"),
          QStringLiteral("Centrala2"), QStringLiteral("Centrala3")}, false, QStringLiteral("2")},
    };
    for (const ProbaPolaczenia &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // The cases share one settings file. Without this, the case with a missing value would
        // find what the case before it had left.
        rejestr().deleteValue(ThpDataModule::KluczProfili(), ThpDataModule::WartoscOstatniego());
        if (c.zapisany)
            rejestr().writeString(ThpDataModule::KluczProfili(), ThpDataModule::WartoscOstatniego(), *c.zapisany);
        // All four are written again for each case, so a profile that was live in the last case is
        // dead in this one unless listed.
        for (const QString &s : {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
            ustawProfil(QStringLiteral("Centrala") + s, c.zywe.contains(s));

        ThpDataModule m(env);
        EXPECT_FALSE(m.IsConnectedToCentrala());
        // Failing to reach any profile isn't an exception here; the caller has to ask
        // IsConnectedToCentrala().
        EXPECT_NO_THROW(m.ConnectToCentrala());
        EXPECT_EQ(m.Proby, c.proby);
        EXPECT_EQ(m.IsConnectedToCentrala(), c.polaczony);
        EXPECT_EQ(zapamietany(), c.wynik);
        if (c.polaczony) {
            // The last attempt is the one that connected, so the station name must come from that
            // profile and not from the remembered one.
            EXPECT_EQ(m.StationNameCentrala, QStringLiteral("ST_") + m.Proby.last());
            // A real query shows that the session is usable and that it reaches the fleet tables.
            EXPECT_EQ(test::rowsOf(m.OraSessionCentrala, QStringLiteral("select count(*) from flota_konto")), "0");
        }
        // Also called in the case that never connected, so disconnecting must do no harm without a
        // connection.
        m.DisconnectFromCentrala();
        EXPECT_FALSE(m.IsConnectedToCentrala());
        EXPECT_FALSE(ThpDataModule::DBConnected());
    }
}

// The fleet accounts, on the head-office database itself.
class FlotaKontaTest : public HpDataTest
{
protected:
    void SetUp() override
    {
        HpDataTest::SetUp();
        sim = std::make_unique<test::CentralaSim>(headOffice->db());
        // The user description is shared by the whole process. It is saved here and put back in
        // TearDown, so later tests don't book as user 7.
        poprzedni = UzytkownikDesc();
        TRecUzytkownikDesc u = poprzedni;
        u.ID = 7;
        SetUzytkownikDesc(u);
    }
    // Restores the shared state before the base fixture is taken down, also after a failed test.
    void TearDown() override
    {
        SetUzytkownikDesc(poprzedni);
        // One test shortens the card number to 10 digits; the setting outlives the fixture object
        // and would change card lookups in other tests.
        devices::UstawDlugoscNrKartyFlotowej(16);
        HpDataTest::TearDown();
    }

    // The defaults describe a customer whose cards are accepted. A test changes one argument to
    // get a refusal: options 0 turns authorisation off, and type 1 makes the customer an
    // individual.
    void kontrahent(qint32 id, const QString &nip, qint32 opcje = 64, qint32 typ = 0, qint32 aktywny = 1)
    {
        sim->run(QStringLiteral("insert into kontrahenth (kontrahenthid, kontrahentid, nazwa, nazwaskr, nip, opcje, "
                                "typodbiorcy, aktywny, datah) values (0, :id, :n, :n, :nip, :o, :t, :a, localtimestamp)"),
                 {{QStringLiteral(":id"), id}, {QStringLiteral(":n"), QStringLiteral("Firma %1").arg(id)},
                  {QStringLiteral(":nip"), nip}, {QStringLiteral(":o"), opcje}, {QStringLiteral(":t"), typ},
                  {QStringLiteral(":a"), aktywny}});
    }
    // Amounts travel as text and are cast in the database, so no binary rounding gets into the
    // sums compared later.
    void konto(qint32 id, const QString &kredyt, const QString &wykorzystany, int on = 1)
    {
        sim->run(QStringLiteral("insert into flota_konto (kontrahentid, flota_kredyt, flota_wykorzystany, flota_on) "
                                "values (:id, cast(:k as numeric), cast(:w as numeric), :on)"),
                 {{QStringLiteral(":id"), id}, {QStringLiteral(":k"), kredyt}, {QStringLiteral(":w"), wykorzystany},
                  {QStringLiteral(":on"), on}});
    }
    // The state goes into the operacja column. In these tests states 1 and 8 hold funds back and
    // state 2 does not.
    void autoryzacja(qint32 id, qint32 kontrahent, int stan, const QString &kwota, qint32 stacja = 1)
    {
        sim->run(QStringLiteral("insert into flota_operacje (id, kontrahentid, operacja, kwotaautoryz, stacjaid, "
                                "dataop) values (:id, :k, :s, cast(:kw as numeric), :st, localtimestamp)"),
                 {{QStringLiteral(":id"), id}, {QStringLiteral(":k"), kontrahent}, {QStringLiteral(":s"), stan},
                  {QStringLiteral(":kw"), kwota}, {QStringLiteral(":st"), stacja}});
    }
    // Reads over the fixture's own connection. Where a module opened its own session, a row seen
    // here has therefore been committed.
    std::string centrala(const char *sql) { return test::rowsOf(headOffice->db(), QString::fromUtf8(sql)); }

    std::unique_ptr<test::CentralaSim> sim;
    TRecUzytkownikDesc poprzedni;
};

// UstawKredyt takes the wanted available funds, not the credit. It works out what is available now
// and books only the difference.
TEST_F(FlotaKontaTest, SettingTheAvailableFundsBooksTheDifference)
{
    kontrahent(10, QStringLiteral("111"));
    konto(10, QStringLiteral("1000"), QStringLiteral("200"));
    autoryzacja(1, 10, 1, QStringLiteral("100"));
    autoryzacja(2, 10, 8, QStringLiteral("200"));
    autoryzacja(3, 10, 2, QStringLiteral("999")); // completed: blocks nothing
    TdmVxlFlota flota(headOffice->db());

    // The two open authorisations, 100 and 200. Available funds are then 1000 - 200 - 300 = 500,
    // which is why the target of 500 below changes nothing and still returns true.
    EXPECT_EQ(flota.Zablokowane(10), Currency::fromInt(300));
    EXPECT_TRUE(flota.UstawKredyt(10, Currency::fromInt(500), QStringLiteral("Wpłata")));
    EXPECT_EQ(centrala("select count(*) from flota_konto_hist"), "0") << "the target equal to the funds books nothing";

    // From 500 to 800 is an increase of 300, so the credit grows from 1000 to 1300. The history
    // holds the difference, while its description names the target.
    EXPECT_TRUE(flota.UstawKredyt(10, Currency::fromInt(800), QStringLiteral("Wpłata")));
    EXPECT_EQ(centrala("select kontrahentid, kwota, operacja, uzytkownikid, opis from flota_konto_hist"),
              "10 300.00 0 7 Wpłata Korekta:800,00");
    EXPECT_EQ(centrala("select flota_kredyt from flota_konto"), "1300.00");

    // Now 800 is available, so 750 means a decrease of 50. The history stores the amount without a
    // sign; operation 1 marks the decrease and 0 an increase.
    EXPECT_TRUE(flota.UstawKredyt(10, Currency::fromInt(750), QStringLiteral("")));
    EXPECT_EQ(centrala("select kwota, operacja, opis from flota_konto_hist order by id desc limit 1"),
              "50.00 1 Korekta:750,00");
    EXPECT_FALSE(flota.UstawKredyt(99, Currency::fromInt(750), QStringLiteral("x"))) << "no account";
}

// If FlotaKonto committed by itself, the 40 would outlive the caller's rollback.
TEST_F(FlotaKontaTest, BookingInsideTheCallersTransactionLeavesItOpen)
{
    konto(10, QStringLiteral("0"), QStringLiteral("0"));
    TdmVxlFlota flota(headOffice->db());
    {
        db::Transaction tx = db::Transaction::begin(headOffice->db());
        flota.FlotaKonto(10, Currency::fromInt(40), QStringLiteral("a"), 0);
        tx.rollback();
    }
    // The credit and the history row must vanish together, or the history would no longer add up
    // to the account.
    EXPECT_EQ(centrala("select flota_kredyt, (select count(*) from flota_konto_hist) from flota_konto"), "0.00 0");
    // With no transaction open around it, the same call has to make its changes last by itself.
    flota.FlotaKonto(10, Currency::fromInt(40), QStringLiteral("a"), 0);
    EXPECT_EQ(centrala("select flota_kredyt, (select count(*) from flota_konto_hist) from flota_konto"), "40.00 1");
}

// One booking sent from a station, with the history rows and the credit of customer 20 expected
// after it.
struct KsiegowanieNIP
{
    const char *nazwa;
    QString nip;
    Currency kwota;
    std::string historia;
    std::string kredyt;
};

// Capital letters, spaces, dashes, dots, commas and quotes drop out of the number before the
// search, so "PL 526-025-02-74" finds 5260250274.
TEST_F(FlotaKontaTest, BookingFromAStationFindsTheCustomerByItsNormalisedNip)
{
    ustawProfil(QStringLiteral("Centrala"), true);
    kontrahent(20, QStringLiteral("5260250274"));
    kontrahent(21, QStringLiteral("pl777"));
    // The sign of the amount chooses the operation: -15000 hundredths is a decrease of 150.00 and
    // leaves 850.00, and 2550 is an increase of 25.50 and gives 1025.50. Unknown customers are
    // passed over without an error.
    const KsiegowanieNIP przypadki[] = {
        {"a decrease", QStringLiteral("PL 526-025-02-74"), Currency::fromHundredths(-15000), "150.00 1 opis", "850.00"},
        {"an increase", QStringLiteral("526.025,02\"74"), Currency::fromHundredths(2550), "25.50 0 opis", "1025.50"},
        {"zero books nothing", QStringLiteral("5260250274"), Currency(), "", "1000.00"},
        {"no such customer", QStringLiteral("999"), Currency::fromInt(5), "", "1000.00"},
        {"lower-case letters are not removed", QStringLiteral("777"), Currency::fromInt(5), "", "1000.00"},
    };
    for (const KsiegowanieNIP &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Both tables are emptied so that each case starts from a credit of 1000 and sees only its
        // own history.
        sim->run(QStringLiteral("delete from flota_konto_hist"), {});
        sim->run(QStringLiteral("delete from flota_konto"), {});
        konto(20, QStringLiteral("1000"), QStringLiteral("0"));
        TdmFlotaCentrala m(env);
        // The call connects, books and disconnects by itself, so the module starts out
        // unconnected.
        EXPECT_NO_THROW(m.Add2KontoFlotaCentrala(5, c.nip, QStringLiteral("opis"), c.kwota));
        EXPECT_FALSE(m.IsConnectedToCentrala()) << "disconnected after the booking";
        EXPECT_EQ(centrala("select kwota, operacja, opis from flota_konto_hist"), c.historia);
        EXPECT_EQ(centrala("select flota_kredyt from flota_konto where kontrahentid = 20"), c.kredyt);
    }
    TdmFlotaCentrala m(env);
    ASSERT_NO_THROW(m.ConnectToCentrala());
    // "PL777" is searched as 777 and doesn't match the stored pl777, giving 0 for no customer; the
    // lower-case form is kept whole and matches.
    EXPECT_EQ(m.KontrahentWgNIP(QStringLiteral("PL777")), 0);
    EXPECT_EQ(m.KontrahentWgNIP(QStringLiteral("pl777")), 21);
}

// Every profile is still dead from SetUp. Unlike ConnectToCentrala, which stays silent, the
// booking must raise, or the caller would take the amount as booked.
TEST_F(FlotaKontaTest, BookingWithoutAHeadOfficeRaises)
{
    TdmFlotaCentrala m(env);
    // Caught by hand because the message text is checked too.
    try {
        m.Add2KontoFlotaCentrala(5, QStringLiteral("1"), QStringLiteral("x"), Currency::fromInt(1));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Brak połączenia z centralą"));
    }
    EXPECT_FALSE(m.IsConnectedToCentrala());
}

// One card read: the number given, the number handed back, the message and the funds.
struct OdczytKarty
{
    const char *nazwa;
    QString podany;
    bool wynik;
    QString nrPo;
    QString info;
    Currency srodki;
};

// A card leads through its driver or vehicle to the customer, then to the customer's settings and
// account. Each card below breaks that chain at a different place.
TEST_F(FlotaKontaTest, ReadingACardsOwnerChecksTheCustomerAndItsAccount)
{
    // With a length of 10, the number 12345 is looked up as 0000012345.
    devices::UstawDlugoscNrKartyFlotowej(10);
    kontrahent(30, QStringLiteral("1"));                    // allowed
    kontrahent(31, QStringLiteral("2"), 64, 1);             // individual
    kontrahent(32, QStringLiteral("3"), 0);                 // authorisation off
    kontrahent(33, QStringLiteral("4"));                    // no account
    kontrahent(34, QStringLiteral("5"));                    // account off
    konto(30, QStringLiteral("1000"), QStringLiteral("100"));
    konto(31, QStringLiteral("1000"), QStringLiteral("0"));
    konto(32, QStringLiteral("1000"), QStringLiteral("0"));
    konto(34, QStringLiteral("1000"), QStringLiteral("0"), 0);
    // Leaves customer 30 with 1000 - 100 - 50 = 850, the amount expected for both the driver's and
    // the vehicle's card.
    autoryzacja(1, 30, 1, QStringLiteral("50"));
    const auto kierowca = [this](qint32 id, qint32 k) {
        sim->run(QStringLiteral("insert into kierowcah (kierowcahid, kierowcaid, kontrahentid, imie, nazwisko, aktywny)"
                                " values (0, :id, :k, 'Jan', 'Kowalski', 1)"),
                 {{QStringLiteral(":id"), id}, {QStringLiteral(":k"), k}});
    };
    // The table number says what the record id refers to: 80 is a driver and 81 a vehicle.
    const auto karta = [this](qint32 id, qint32 tabela, qint32 rec, const QString &kod) {
        sim->run(QStringLiteral("insert into kodkreskowyh (kodkreskowyhid, kodkreskowyid, tableid, recid, kod, aktywny)"
                                " values (0, :id, :t, :r, :k, 1)"),
                 {{QStringLiteral(":id"), id}, {QStringLiteral(":t"), tabela}, {QStringLiteral(":r"), rec},
                  {QStringLiteral(":k"), kod}});
    };
    kierowca(1, 30);
    kierowca(2, 31);
    kierowca(3, 32);
    kierowca(4, 33);
    kierowca(5, 34);
    sim->run(QStringLiteral("insert into autoh (autohid, autoid, kontrahentid, nrrej, aktywny) values (0, 9, 30, 'WA123', 1)"), {});
    karta(1, 80, 1, QStringLiteral("0000012345"));
    karta(2, 81, 9, QStringLiteral("AUTO9"));
    karta(3, 80, 2, QStringLiteral("K2"));
    karta(4, 80, 3, QStringLiteral("K3"));
    karta(5, 80, 4, QStringLiteral("K4"));
    karta(6, 80, 5, QStringLiteral("K5"));
    // Record 1 also exists as a driver, so only the table number 82 can make this card unknown.
    karta(7, 82, 1, QStringLiteral("INNA"));
    // Stands for an account that is missing or switched off, and so differs from an account with
    // no money left.
    const Currency brak = Currency::fromInt(-1);
    // The result and the funds are separate answers: a refused customer still shows 1000, while a
    // card whose account is off is accepted with -1. An unknown number comes back as given,
    // without padding.
    const OdczytKarty przypadki[] = {
        {"short number found padded", QStringLiteral("12345"), true, QStringLiteral("0000012345"),
         QStringLiteral("Kierowca : Kowalski Jan"), Currency::fromInt(850)},
        {"vehicle card", QStringLiteral("AUTO9"), true, QStringLiteral("AUTO9"), QStringLiteral("Pojazd : WA123"),
         Currency::fromInt(850)},
        {"individual customer", QStringLiteral("K2"), false, QStringLiteral("K2"),
         QStringLiteral("Kontrahent indywidualny"), Currency::fromInt(1000)},
        {"authorisation off", QStringLiteral("K3"), false, QStringLiteral("K3"),
         QStringLiteral("Autoryzacja dla tego kontrahenta jest wyłączona !"), Currency::fromInt(1000)},
        {"no account", QStringLiteral("K4"), false, QStringLiteral("K4"), QString(), brak},
        {"account off", QStringLiteral("K5"), true, QStringLiteral("K5"), QStringLiteral("Kierowca : Kowalski Jan"), brak},
        {"another table", QStringLiteral("INNA"), false, QStringLiteral("INNA"), QString(), brak},
        {"unknown card", QStringLiteral("777"), false, QStringLiteral("777"), QString(), brak},
    };
    for (const OdczytKarty &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // The funds are kept in the object from the last read, so each case takes a new one.
        TdmVxlFlota flota(headOffice->db());
        // Passed by reference and possibly replaced by the padded number, hence a copy of the
        // case's value.
        QString nr = c.podany;
        QString info;
        EXPECT_EQ(flota.OdczytajKontrahenta(nr, info), c.wynik);
        EXPECT_EQ(nr, c.nrPo);
        EXPECT_EQ(info, c.info);
        EXPECT_EQ(flota.SrodkiNaKacie(), c.srodki);
    }
}

TEST_F(FlotaKontaTest, AccountOperationsChangeOnlyWhatTheySay)
{
    konto(10, QStringLiteral("10"), QStringLiteral("1"), 0);
    autoryzacja(1, 10, 1, QStringLiteral("5"));
    autoryzacja(2, 10, 2, QStringLiteral("5"));
    TdmVxlFlota flota(headOffice->db());
    EXPECT_TRUE(flota.AnulujAwaryjnieWstepnaAutoryz(1));
    // Returns true as well, though a completed authorisation is left alone: only number 1 goes to
    // state 32.
    EXPECT_TRUE(flota.AnulujAwaryjnieWstepnaAutoryz(2));
    EXPECT_EQ(centrala("select id, operacja from flota_operacje order by id"), "1 32 | 2 2");

    EXPECT_FALSE(flota.GetFlotaKontoON(10));
    EXPECT_TRUE(flota.FlotaKontoONOFF(10, true));
    EXPECT_TRUE(flota.GetFlotaKontoON(10));

    Currency kredyt, wykorzystany;
    bool on = false;
    EXPECT_TRUE(flota.GetKontrahKonto(10, kredyt, wykorzystany, on));
    EXPECT_EQ(kredyt, Currency::fromInt(10));
    EXPECT_EQ(wykorzystany, Currency::fromInt(1));
    EXPECT_TRUE(on);
    // The variables still hold 10, 1 and true from account 10, so this also shows that they are
    // overwritten for a customer without an account.
    EXPECT_TRUE(flota.GetKontrahKonto(11, kredyt, wykorzystany, on));
    EXPECT_EQ(kredyt, Currency());
    EXPECT_FALSE(on);
    EXPECT_EQ(centrala("select flota_kredyt, flota_wykorzystany, flota_on from flota_konto where kontrahentid = 11"),
              "0.00 0.00 0") << "a missing account is created off";

    flota.FlotaKonto(10, Currency::fromInt(3), QStringLiteral("x"), 0);
    const std::string id = centrala("select id from flota_konto_hist");
    const qint32 hid = QString::fromStdString(id).toInt();
    // The three setters work on the same history row, and the single check after them shows that
    // none undoes another.
    flota.UstawKPStacja(hid, 1);
    flota.UstawPozDok(hid, 55, 2);
    flota.UstawZmnLimit(hid, 1);
    EXPECT_EQ(centrala("select kpstacja, centralapozdokid, centralapozdoktyp, limitdown from flota_konto_hist"),
              "1 55 2 1");
}

TEST_F(FlotaKontaTest, TheListsShowWhoBookedAndWhere)
{
    kontrahent(10, QStringLiteral("111"));
    konto(10, QStringLiteral("100"), QStringLiteral("30"), 1);
    // There is no customer row for 11, yet the account must still appear in the list.
    konto(11, QStringLiteral("5"), QStringLiteral("0"), 0);
    sim->run(QStringLiteral("insert into uzytkownik (id, nazwisko, imie) values (7, 'Nowak', 'Ewa')"), {});
    sim->run(QStringLiteral("insert into stacja (stacjaid, nazwa) values (1, 'Stacja Północ')"), {});
    sim->run(QStringLiteral("insert into nagldokrozch (nagldokrozchid, typdok, nrdok) values (55, 1, 'FV/1/2026')"), {});
    TdmVxlFlota flota(headOffice->db());
    flota.FlotaKonto(10, Currency::fromInt(3), QStringLiteral("pierwsza"), 0);
    flota.FlotaKonto(10, Currency::fromInt(2), QStringLiteral("druga"), 1);
    // Ids grow with each booking, so the highest belongs to the second one.
    const qint32 druga = QString::fromStdString(centrala("select max(id) from flota_konto_hist")).toInt();
    flota.UstawKPStacja(druga, 1);
    flota.UstawPozDok(druga, 55, 1);
    // Station -1 has no row in stacja and is shown as the head office.
    autoryzacja(1, 10, 2, QStringLiteral("5"), -1);
    autoryzacja(2, 10, 1, QStringLiteral("6"), 1);
    // The order points to authorisation 2, through which the list gets the customer and its NIP;
    // no card with the number K exists here.
    sim->run(QStringLiteral("insert into flota_rozkazy (id, dataop, nrkarty, operacja, rezultat, stacjaid, "
                            "flota_operacje_id) values (0, localtimestamp, 'K', 1, -6, -1, 2)"), {});
    const QDateTime od = QDateTime::currentDateTime().addDays(-1);

    const auto h = flota.Historia(od);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].Opis, QStringLiteral("druga")) << "newest first";
    EXPECT_EQ(h[0].Wykonal, QStringLiteral("Nowak Ewa"));
    EXPECT_EQ(h[0].NrDok, QStringLiteral("FV/1/2026"));
    EXPECT_EQ(h[0].NazwaSkr, QStringLiteral("Firma 10"));
    EXPECT_EQ(OpisOperacjiKonta(h[0].Operacja) + OpisKPStacja(h[0].KPStacja), QStringLiteral("-KP"));
    EXPECT_EQ(flota.Historia(od, 10, true).size(), 1u);
    EXPECT_EQ(flota.Historia(od, 11).size(), 0u);
    EXPECT_EQ(flota.Historia(od.addDays(2)).size(), 0u);
    // The caller can add a condition of its own with bound values; it refers to the history table
    // as h.
    EXPECT_EQ(flota.Historia(od, {}, false, {QStringLiteral("and h.opis = :o"), {{QStringLiteral(":o"), QStringLiteral("pierwsza")}}}).size(), 1u);

    const auto a = flota.Autoryzacje(od);
    ASSERT_EQ(a.size(), 2u);
    QStringList stacje;
    for (const auto &r : a)
        stacje << r.Stacja + QLatin1Char(':') + r.OperacjaTekst;
    // Sorted because the order of this list isn't part of the check.
    stacje.sort();
    EXPECT_EQ(stacje, QStringList({QStringLiteral("Centrala:Zakończona"), QStringLiteral("Stacja Północ:Wstępna autoryzacja")}));

    const auto r = flota.Rozkazy(od);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Stacja, QStringLiteral("Centrala"));
    EXPECT_EQ(r[0].NIP, QStringLiteral("111"));
    EXPECT_EQ(r[0].RezultatTekst, QStringLiteral("Błędny PIN"));
    EXPECT_EQ(r[0].OperacjaTekst, QStringLiteral("Wstępna autoryzacja"));

    const auto k = flota.Konta();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].KontrahentID, 10) << "accounts on first";
    // The open authorisation of 6 is not taken off here, whereas UstawKredyt does count such
    // amounts.
    EXPECT_EQ(k[0].DostepneSrodki, Currency::fromInt(71)); // 100 + 3 - 2 - 30
    EXPECT_EQ(OpisKontaON(k[0].FlotaOn) + OpisKontaON(k[1].FlotaOn), QStringLiteral("TAKnie"));
}

} // namespace
