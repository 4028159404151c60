// Checking tax identifiers against the register of VAT payers and VIES,
// both answered by the loopback simulator.

#include "contractors/nipweryfikacja.h"
#include "nipsimulator.h"
#include "settingsfixture.h"
#include "support/manualclock.h"
#include "support/testvalues.h"

#include <QCoreApplication>
#include <QDate>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;
using vask::test::s;

namespace {

// Waits pass in real time, events served, so the simulator answers meanwhile;
// once 'skok' holds, the clock jumps 'ms' ahead and a time limit passes at once.
void czekajNaprawde(ManualClock &c, std::function<bool()> skok = {}, qint64 ms = 0)
{
    // The clock calls this hook whenever the checked code waits; the requested length is ignored
    // and about 2 ms of real time pass instead. The flag lives in the lambda, so the jump happens
    // at most once per installed hook, and a new call of czekajNaprawde starts with an unused one.
    // Without skok the clock is never moved from here.
    c.onWait = [&c, skok = std::move(skok), ms, skoczyl = false](int) mutable {
        if (skok && !skoczyl && skok()) {
            skoczyl = true;
            c.advanceMs(ms);
        }
        // Events are served for up to 2 ms, then the thread sleeps, so the loop neither starves
        // the network code nor spins at full load.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::msleep(2);
    };
}

const QString kKonfig = QStringLiteral("VeloxWebService\\GusKonfig");
const QString kWS = QStringLiteral("VeloxWebService");

class NipTest : public ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        ZapomnijDomyslneUstawieniaGus();
        czekajNaprawde(clock);
        // The starting point for each test is a switched-on check with a login, both addresses
        // pointing at the simulator and a limit of 15. Tests then change just the value they are
        // about.
        global().WriteBool(kKonfig, QStringLiteral("Aktywny"), true);
        global().WriteString(kWS, QStringLiteral("Login"), QStringLiteral("stacja"));
        global().WriteString(kKonfig, QStringLiteral("AdresWykazuVAT"), sim.adresWykazu());
        global().WriteString(kKonfig, QStringLiteral("AdresVIES"), sim.adresVIES());
        global().WriteInteger(kKonfig, QStringLiteral("CzasOczekiwania"), 15);
    }
    void TearDown() override
    {
        ZapomnijDomyslneUstawieniaGus();
        ContractorSettingsTest::TearDown();
    }

    // Each call returns a fresh set of hooks, which a test may alter before use, as the time limit
    // and window tests do. The lambdas write into the fixture's fields through this, so the object
    // that uses them must not outlive the test.
    TGusSrodowisko env()
    {
        TGusSrodowisko e;
        e.global = &global();
        e.clock = &clock;
        e.log = [this](const QString &line) { log << line; };
        e.pokazCzekanie = [this](const QString &text) { shown << text; };
        e.ukryjCzekanie = [this] { ++hidden; };
        return e;
    }

    // A new fixture is built for each test, so request counts, log and window counters start from
    // zero.
    NipSimulator sim;
    ManualClock clock;
    QStringList log;
    QStringList shown;
    int hidden = 0;
};

// Both cases end in gwOFF and false, but SprW tells them apart: with the switch off no service is
// chosen (wswNone), while a missing login is noticed after the register has been chosen (wswGUS).
TEST_F(NipTest, SwitchedOffOrWithoutLoginAsksNothing)
{
    {
        global().WriteBool(kKonfig, QStringLiteral("Aktywny"), false);
        TNipWeryfikacja w(env());
        TGusStatusVAT st = wvNone;
        EXPECT_FALSE(w.SprawdzNIP(QStringLiteral("1234563218"), QStringLiteral("PL"), st));
        EXPECT_EQ(w.Wynik(), gwOFF);
        EXPECT_EQ(w.SprW(), wswNone);
        EXPECT_TRUE(shown.isEmpty());
    }
    {
        global().WriteBool(kKonfig, QStringLiteral("Aktywny"), true);
        global().WriteString(kWS, QStringLiteral("Login"), QString());
        TNipWeryfikacja w(env());
        TGusStatusVAT st = wvNone;
        EXPECT_FALSE(w.SprawdzNIP(QStringLiteral("1234563218"), QStringLiteral("PL"), st));
        EXPECT_EQ(w.Wynik(), gwOFF);
        EXPECT_EQ(w.SprW(), wswGUS);
    }
    // Checked after both blocks, so neither of them may have sent anything.
    EXPECT_EQ(sim.liczbaZapytan(), 0);
}

// One raw number is tried under two countries. Blanks and dashes go in both cases, giving
// "PL1234563218"; for PL the prefix goes as well and the register is asked for 1234563218, while
// for DE it stays and VIES receives PL1234563218.
TEST_F(NipTest, NumberIsCleanedAndItsCountryPrefixDroppedForPolandOnly)
{
    sim.ustawWykaz(QStringLiteral("1234563218"),
                   {200, NipSimulator::podmiot(QStringLiteral("Alfa"), QStringLiteral("1234563218"),
                                               QStringLiteral("Czynny"), QStringLiteral("UL. POLNA 1, 00-950 WARSZAWA")),
                    0});
    // The simulator's default for an unknown number would also make the second check return false,
    // so the result alone does not prove the cleaning. The recorded vatNumber below does.
    sim.ustawVIES(QStringLiteral("DE"), QStringLiteral("PL1234563218"), {200, NipSimulator::viesWazny(false), 0});
    TNipWeryfikacja w(env());
    TGusStatusVAT st = wvNone;
    EXPECT_TRUE(w.SprawdzNIP(QStringLiteral("PL 123-456-32-18"), QStringLiteral("PL"), st));
    EXPECT_FALSE(w.SprawdzNIP(QStringLiteral("PL 123-456-32-18"), QStringLiteral("DE"), st));
    const auto z = sim.zapytania();
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(s(z[0].method), "GET");
    EXPECT_EQ(s(z[0].path), "/api/search/nip/1234563218");
    // The date asked for is the manual clock's day, not the machine's.
    EXPECT_EQ(s(z[0].query), "date=" + clock.now().date().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    EXPECT_EQ(s(z[1].method), "POST");
    EXPECT_EQ(s(z[1].countryCode), "DE");
    EXPECT_EQ(s(z[1].vatNumber), "PL1234563218");
    EXPECT_TRUE(z[1].body.contains("urn:ec.europa.eu:taxud:vies:services:checkVat:types"));
}

// Runs seven register answers through one number. A readable answer with a subject counts as gwOK
// whatever the VAT status is, even "Niezarejestrowany"; a missing subject is gwINVALID, and a bad
// status or broken JSON is gwERROR.
TEST_F(NipTest, RegisterAnswers)
{
    struct Row
    {
        const char *name;
        int status;
        QByteArray body;
        TGusWynik wynik;
        TGusStatusVAT vat;
        bool result;
    };
    const QString adres = QStringLiteral("UL. MARSZ. J. PIŁSUDSKIEGO 1/3, 00-950 WARSZAWA");
    const Row rows[] = {
        {"no subject", 200, NipSimulator::brakPodmiotu(), gwINVALID, wvNone, false},
        {"active", 200, NipSimulator::podmiot("Alfa", "1234563218", "Czynny", adres), gwOK, wvACTIVE, true},
        {"exempt", 200, NipSimulator::podmiot("Alfa", "1234563218", "Zwolniony", adres), gwOK, wvEXAMPTION, true},
        {"not registered", 200, NipSimulator::podmiot("Alfa", "1234563218", "Niezarejestrowany", adres), gwOK,
         wvINVALID, true},
        {"http 500", 500, "oops", gwERROR, wvNone, false},
        {"error body", 400, NipSimulator::bladWykazu("WL-113", "Pole 'NIP' ma nieprawidłową długość."), gwERROR, wvNone,
         false},
        {"bad json", 200, "{\"result\": ", gwERROR, wvNone, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Each row overwrites the previous answer and uses a new TNipWeryfikacja, so no result
        // carries over from row to row.
        sim.ustawWykaz(QStringLiteral("1234563218"), {r.status, r.body, 0});
        TNipWeryfikacja w(env());
        // Starts at a value no row expects, so rows with wvNone prove that the variable is really
        // written.
        TGusStatusVAT st = wvERROR;
        EXPECT_EQ(w.SprawdzNIP(QStringLiteral("1234563218"), QStringLiteral("PL"), st), r.result);
        EXPECT_EQ(w.Wynik(), r.wynik);
        EXPECT_EQ(w.SprW(), wswGUS);
        EXPECT_EQ(st, r.vat);
        if (r.wynik == gwOK) {
            // Must be fatal, because the next lines dereference the pointer.
            ASSERT_NE(w.gus(), nullptr);
            EXPECT_EQ(s(w.gus()->Nazwa), "Alfa");
            EXPECT_EQ(s(w.gus()->NIP), "1234563218");
            EXPECT_EQ(s(w.gus()->UlicaNumer), "UL. MARSZ. J. PIŁSUDSKIEGO 1/3");
            EXPECT_EQ(s(w.gus()->KodPoczt), "00-950");
            EXPECT_EQ(s(w.gus()->Miejscowosc), "WARSZAWA");
            EXPECT_EQ(w.gus()->ListaGus().size(), 1);
        }
        // The log grows over all rows, hence the look at its last line: an error has to name the
        // host it came from.
        if (r.wynik == gwERROR) {
            ASSERT_FALSE(log.isEmpty());
            EXPECT_TRUE(log.last().contains(QStringLiteral("127.0.0.1"))) << s(log.last());
        }
    }
    // The register's own error code has to reach the log, and just once in the whole run, from the
    // "error body" row.
    EXPECT_TRUE(log.filter(QStringLiteral("WL-113")).size() == 1) << s(log.join(QLatin1Char('\n')));
}

TEST_F(NipTest, ResidenceAddressServesWhenThereIsNoWorkingAddress)
{
    // The null QString makes workingAddress JSON null, so the address can only come from
    // residenceAddress.
    sim.ustawWykaz(QStringLiteral("1234563218"),
                   {200, NipSimulator::podmiot("Jan", "1234563218", "Czynny", QString(), "LIPOWA 2, 62-080 TARNOWO PODGÓRNE"),
                    0});
    TNipWeryfikacja w(env());
    TGusStatusVAT st = wvNone;
    // Calls the register check directly, without a country to choose the service by. The assertion
    // is fatal because gus() is dereferenced right after it.
    ASSERT_TRUE(w.WeryfikacjaGUS(QStringLiteral("1234563218"), st));
    EXPECT_EQ(s(w.gus()->UlicaNumer), "LIPOWA 2");
    EXPECT_EQ(s(w.gus()->KodPoczt), "62-080");
    EXPECT_EQ(s(w.gus()->Miejscowosc), "TARNOWO PODGÓRNE");
}

// Both faults arrive with status 500, so it is the fault text that decides: INVALID_INPUT means a
// wrong number (gwINVALID), MS_UNAVAILABLE a failed check (gwERROR). Status 200 is not enough
// either, as the "garbage" row shows.
TEST_F(NipTest, ViesAnswers)
{
    struct Row
    {
        const char *name;
        NipSimulator::Odpowiedz o;
        TGusWynik wynik;
        TGusStatusVAT vat;
    };
    const Row rows[] = {
        {"valid", {200, NipSimulator::viesWazny(true), 0}, gwOK, wvACTIVE},
        {"invalid", {200, NipSimulator::viesWazny(false), 0}, gwINVALID, wvNone},
        {"INVALID_INPUT", {500, NipSimulator::viesFault("INVALID_INPUT"), 0}, gwINVALID, wvNone},
        {"MS_UNAVAILABLE", {500, NipSimulator::viesFault("MS_UNAVAILABLE"), 0}, gwERROR, wvNone},
        {"garbage", {200, "<html>", 0}, gwERROR, wvNone},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        sim.ustawVIES(QStringLiteral("DE"), QStringLiteral("811569869"), r.o);
        TNipWeryfikacja w(env());
        TGusStatusVAT st = wvERROR;
        // "DE 811 569 869" with country DE must reach VIES as 811569869; otherwise the lookup
        // would miss the answer set above and the "valid" row would fail.
        EXPECT_EQ(w.SprawdzNIP(QStringLiteral("DE 811 569 869"), QStringLiteral("DE"), st), r.wynik == gwOK);
        EXPECT_EQ(w.Wynik(), r.wynik);
        EXPECT_EQ(w.SprW(), wswVIES);
        EXPECT_EQ(st, r.vat);
    }
    EXPECT_EQ(s(sim.zapytania().last().vatNumber), "811569869");
    // The fault text of a failed check is logged, once for its single row.
    EXPECT_EQ(log.filter(QStringLiteral("MS_UNAVAILABLE")).size(), 1);
}

// The answers are held back for 600000 ms, far beyond the limit, and the clock is pushed ahead
// instead of waiting. The limit of 15 from SetUp is in seconds, so a jump of 15000 ms just reaches
// it.
TEST_F(NipTest, TimeLimitEndsBothChecksWithAnError)
{
    // The jump waits until the server has recorded the request, so the limit runs out on a request
    // already sent and not before it.
    czekajNaprawde(clock, [this] { return sim.liczbaZapytan() > 0; }, 15000);
    sim.ustawVIES(QStringLiteral("DE"), QStringLiteral("811569869"), {200, NipSimulator::viesWazny(true), 600000});
    {
        TNipWeryfikacja w(env());
        TGusStatusVAT st = wvNone;
        EXPECT_FALSE(w.SprawdzNIP(QStringLiteral("811569869"), QStringLiteral("DE"), st));
        EXPECT_EQ(w.Wynik(), gwERROR);
    }
    EXPECT_EQ(log.filter(QStringLiteral("przekroczony czas")).size(), 1) << s(log.join(QLatin1Char('\n')));

    ManualClock second;
    // The first check has left one request in the record, so the second jump has to wait for a
    // count above 1. With "> 0" it would fire at the first wait, possibly before the second
    // request arrives.
    czekajNaprawde(second, [this] { return sim.liczbaZapytan() > 1; }, 15000);
    sim.ustawWykaz(QStringLiteral("1234563218"), {200, NipSimulator::brakPodmiotu(), 600000});
    TGusSrodowisko e = env();
    // Only the clock is exchanged; the log is still the fixture's, which is why two timeout lines
    // are expected at the end.
    e.clock = &second;
    TNipWeryfikacja w(e);
    TGusStatusVAT st = wvNone;
    EXPECT_FALSE(w.SprawdzNIP(QStringLiteral("1234563218"), QStringLiteral("PL"), st));
    EXPECT_EQ(w.Wynik(), gwERROR);
    EXPECT_EQ(log.filter(QStringLiteral("przekroczony czas")).size(), 2);
}

TEST_F(NipTest, RefusedConnectionIsAnErrorLoggedWithTheHost)
{
    // Listening on port 0 lets the system pick a free port. The server closes at the end of the
    // block, so the address written below has nobody listening on it.
    quint16 port = 0;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    global().WriteString(kKonfig, QStringLiteral("AdresWykazuVAT"), QStringLiteral("http://127.0.0.1:%1").arg(port));
    TNipWeryfikacja w(env());
    TGusStatusVAT st = wvNone;
    EXPECT_FALSE(w.SprawdzNIP(QStringLiteral("1234563218"), QStringLiteral("PL"), st));
    EXPECT_EQ(w.Wynik(), gwERROR);
    // One failure gives one line, which holds host, port and the word "libcurl".
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("127.0.0.1:%1").arg(port))) << s(log[0]);
    EXPECT_TRUE(log[0].contains(QStringLiteral("libcurl"))) << s(log[0]);
}

// True here means "no objection", not "confirmed": nothing was asked, which callers can tell from
// gwOFF and wswNone.
TEST_F(NipTest, CountriesOutsideTheUnionAndEmptyInputAreNotAsked)
{
    TNipWeryfikacja w(env());
    TGusStatusVAT st = wvERROR;
    EXPECT_TRUE(w.SprawdzNIP(QStringLiteral("123456789"), QStringLiteral("NO"), st));
    EXPECT_EQ(w.SprW(), wswNone);
    EXPECT_EQ(w.Wynik(), gwOFF);
    // Cleaning " - " leaves an empty number, so even with an empty country there is nothing to ask
    // about.
    EXPECT_TRUE(w.SprawdzNIP(QStringLiteral(" - "), QString(), st));
    EXPECT_EQ(w.SprW(), wswNone);
    EXPECT_EQ(sim.liczbaZapytan(), 0);
    EXPECT_TRUE(TNipWeryfikacja::KrajPLlubUE(QStringLiteral("PL")));
    EXPECT_TRUE(TNipWeryfikacja::KrajPLlubUE(QStringLiteral("DE")));
    EXPECT_FALSE(TNipWeryfikacja::KrajPLlubUE(QStringLiteral("NO")));
}

// Shows that the window callbacks bracket the wait and that the event loop runs between them. The
// delay of 50 ms keeps the answer from being there at once, so the check has to wait.
TEST_F(NipTest, PleaseWaitWindowStaysWhileEventsAreServed)
{
    sim.ustawWykaz(QStringLiteral("1234563218"), {200, NipSimulator::brakPodmiotu(), 50});
    bool inside = false;
    bool servedInside = false;
    TGusSrodowisko e = env();
    e.pokazCzekanie = [&](const QString &text) {
        shown << text;
        inside = true;
        // A zero timer fires only when events are processed. It copies inside at that moment, so
        // servedInside becomes true only if this happens after showing and before hiding.
        QTimer::singleShot(0, [&] { servedInside = inside; });
    };
    e.ukryjCzekanie = [&] {
        inside = false;
        ++hidden;
    };
    TNipWeryfikacja w(e);
    TGusStatusVAT st = wvNone;
    EXPECT_FALSE(w.SprawdzNIP(QStringLiteral("1234563218"), QStringLiteral("PL"), st));
    EXPECT_EQ(w.Wynik(), gwINVALID);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Sprawdzanie NIP'u...")});
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(servedInside);

    // With the window switched off the second check must leave shown at its single entry from the
    // first.
    w.SetWyswietlOknoProszeCzekac(false);
    w.SprawdzNIP(QStringLiteral("1234563218"), QStringLiteral("PL"), st);
    EXPECT_EQ(shown.size(), 1);
}

// State 3 needs http or https and a host; a port and a trailing slash are accepted. An empty
// address, another scheme, a missing scheme or a missing host gives 1, and 0 is the state after
// release.
TEST_F(NipTest, LibraryStatesFollowTheRegisterAddress)
{
    struct Row
    {
        const char *url;
        quint8 state;
    };
    const Row rows[] = {{"https://wl-api.mf.gov.pl", 3}, {"http://127.0.0.1:8080/", 3}, {"", 1},
                        {"ftp://wl-api.mf.gov.pl", 1},  {"wl-api.mf.gov.pl", 1},     {"https://", 1}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.url);
        EXPECT_EQ(ZaladujBibliotekeGus(QString::fromUtf8(r.url)), r.state);
        EXPECT_EQ(StanBibliotekiGus(), r.state);
    }
    ZwolnijBibliotekeGus();
    EXPECT_EQ(StanBibliotekiGus(), 0);
}

// Three values are removed to be filled in again, while Aktywny, Login and Haslo already exist and
// must come through unchanged.
TEST_F(NipTest, DefaultSettingsAreWrittenOnceAndOnlyWhereMissing)
{
    TRegAccess &g = global();
    g.DelValue(kKonfig, QStringLiteral("AdresWykazuVAT"));
    g.DelValue(kKonfig, QStringLiteral("AdresVIES"));
    g.DelValue(kKonfig, QStringLiteral("CzasOczekiwania"));
    g.WriteString(kWS, QStringLiteral("Haslo"), QStringLiteral("tajne"));
    ZapiszDomyslneUstawieniaGus(g);
    EXPECT_EQ(s(g.ReadString(kKonfig, QStringLiteral("AdresWykazuVAT"), QString())), "https://wl-api.mf.gov.pl");
    EXPECT_EQ(s(g.ReadString(kKonfig, QStringLiteral("AdresVIES"), QString())),
              "https://ec.europa.eu/taxation_customs/vies/services/checkVatService");
    EXPECT_EQ(g.ReadInteger(kKonfig, QStringLiteral("CzasOczekiwania"), 0), 15);
    EXPECT_TRUE(g.ValueExists(kKonfig, QStringLiteral("PrzywracanieNieaktywnych")));
    EXPECT_TRUE(g.ReadBool(kKonfig, QStringLiteral("Aktywny"), false));
    EXPECT_EQ(s(g.ReadString(kWS, QStringLiteral("Haslo"), QString())), "tajne");
    EXPECT_EQ(s(g.ReadString(kWS, QStringLiteral("Login"), QString())), "stacja");
    // Values outside the set of defaults must not appear as a side effect.
    EXPECT_FALSE(g.ValueExists(kKonfig, QStringLiteral("AdresIPWebService")));
    EXPECT_FALSE(g.ValueExists(QStringLiteral("Ajent"), QStringLiteral("NIP")));

    // The second call finds a value missing and still does not write it: defaults are written
    // once, so a value deleted later stays deleted.
    g.DelValue(kKonfig, QStringLiteral("CzasOczekiwania"));
    ZapiszDomyslneUstawieniaGus(g);
    EXPECT_FALSE(g.ValueExists(kKonfig, QStringLiteral("CzasOczekiwania")));
}

// The switch has to exist, but its value does not matter: false still counts as configured, and
// only deleting it changes the answer. The login has to hold more than blanks, so "  " is the same
// as none.
TEST_F(NipTest, ConfiguredNeedsTheSwitchValueAndALogin)
{
    TRegAccess &g = global();
    EXPECT_TRUE(CzyGusSkonfigurowany(g));
    g.WriteBool(kKonfig, QStringLiteral("Aktywny"), false);
    EXPECT_TRUE(CzyGusSkonfigurowany(g));
    g.WriteString(kWS, QStringLiteral("Login"), QStringLiteral("  "));
    EXPECT_FALSE(CzyGusSkonfigurowany(g));
    g.WriteString(kWS, QStringLiteral("Login"), QStringLiteral("stacja"));
    g.DelValue(kKonfig, QStringLiteral("Aktywny"));
    EXPECT_FALSE(CzyGusSkonfigurowany(g));
}

// The postal code is the anchor: text before it, less a trailing comma, is the street and text
// after it the town. "3-GO" and "12-14" must not be taken for a code, and without any code the
// whole text is the street.
TEST(NipAddress, SplitsStreetPostalCodeAndTown)
{
    struct Row
    {
        const char *in, *street, *code, *town;
    };
    const Row rows[] = {
        {"UL. POLNA 1, 00-950 WARSZAWA", "UL. POLNA 1", "00-950", "WARSZAWA"},
        {"ŚWIĘTOJAŃSKA 5A/2 81-368 GDYNIA", "ŚWIĘTOJAŃSKA 5A/2", "81-368", "GDYNIA"},
        {"00-950 WARSZAWA", "", "00-950", "WARSZAWA"},
        {"UL. 3-GO MAJA 12-14, 43-300 BIELSKO-BIAŁA", "UL. 3-GO MAJA 12-14", "43-300", "BIELSKO-BIAŁA"},
        {"BEZ KODU 7", "BEZ KODU 7", "", ""},
        {"", "", "", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.in);
        QString u, k, m;
        PodzielAdres(QString::fromUtf8(r.in), u, k, m);
        EXPECT_EQ(s(u), r.street);
        EXPECT_EQ(s(k), r.code);
        EXPECT_EQ(s(m), r.town);
    }
}

// The number "1<2&" has to travel as "1&lt;2&amp;"; put in raw it would make the request malformed
// XML.
TEST(NipAddress, SoapRequestEscapesItsValues)
{
    const QByteArray x = ZapytanieVIES(QStringLiteral("DE"), QStringLiteral("1<2&"));
    EXPECT_TRUE(x.contains("1&lt;2&amp;")) << x.toStdString();
    EXPECT_FALSE(x.contains("1<2"));
}

} // namespace
