#include "devices/cards/flotaklient.h"

#include "devices/cards/flotafixture.h"
#include "core/ui/startuphooks.h"
#include "devices/cards/flotaklientfabryka.h"
#include "devices/cards/flotamodule.h"
#include "devices/cards/flotapin.h"
#include "devices/cards/veloxflota.h"
#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/logoper.h"
#include "platform/machinesettings.h"
#include "support/builders.h"
#include "support/tempenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;
using vask::test::FlotaTest;

namespace {

Currency zl(int v)
{
    return Currency::fromInt(v);
}

} // namespace

// --- The PIN scrambler ------------------------------------------------------------

TEST(FlotaPin, EveryPinRoundTripsThroughSixteenCapitalLetters)
{
    const TFlotaPin pin(TFlotaPinKlucz::ZTekstu(QStringLiteral("QWERTZUIOP;2,7,11,14;3,0,9,5")));
    ASSERT_TRUE(pin.MaKlucz());
    for (const char *p : {"0000", "1234", "9999", "5071", "8642"}) {
        const std::optional<QString> kod = pin.KodujPIN(QString::fromLatin1(p));
        ASSERT_TRUE(kod) << p;
        EXPECT_EQ(kod->size(), 16) << p;
        for (QChar c : *kod)
            EXPECT_TRUE(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) << p;
        EXPECT_EQ(pin.DekodujPIN(*kod), QString::fromLatin1(p));
    }
}

TEST(FlotaPin, NoDigitsOrShortTextGiveDashesAndNoKeyGivesNothing)
{
    const TFlotaPin pin(TFlotaPinKlucz::ZTekstu(QStringLiteral("QWERTZUIOP;2,7,11,14;3,0,9,5")));
    EXPECT_EQ(pin.KodujPIN(QStringLiteral("12a4")), QStringLiteral("----"));
    EXPECT_EQ(pin.KodujPIN(QStringLiteral("123")), QStringLiteral("----"));
    EXPECT_EQ(pin.DekodujPIN(QStringLiteral("ABCDEFGHIJKLMNO")), QStringLiteral("----"));
    // A letter that is not in the table at a digit's position.
    EXPECT_EQ(pin.DekodujPIN(QStringLiteral("AAAAAAAAAAAAAAAA")), QStringLiteral("----"));

    const TFlotaPin bez;
    EXPECT_FALSE(bez.MaKlucz());
    EXPECT_FALSE(bez.KodujPIN(QStringLiteral("1234")));
    for (const char *zly : {"QWERTZUIO;2,7,11,14;3,0,9,5", "QWERTZUIOQ;2,7,11,14;3,0,9,5", "QWERTZUIOP;2,2,11,14;3,0,9,5",
                            "QWERTZUIOP;2,7,11,16;3,0,9,5", "QWERTZUIOP;2,7,11;3,0,9,5"})
        EXPECT_FALSE(TFlotaPinKlucz::ZTekstu(QString::fromLatin1(zly))) << zly;
}

TEST(FlotaPin, TheInstallationKeyIsReadEncipheredFromTheMachineSettings)
{
    test::ScopedInstallation inst;
    EXPECT_FALSE(TFlotaPinKlucz::Instalacji());
    platform::MachineSettings m;
    const QString klucz = QStringLiteral("QWERTZUIOP;2,7,11,14;3,0,9,5");
    // Written in the clear it is no key.
    ASSERT_TRUE(m.writeString(QStringLiteral("\\Software\\Velox\\Defaults"), QStringLiteral("FlotaPINKlucz"), klucz));
    EXPECT_FALSE(TFlotaPinKlucz::Instalacji());
    ASSERT_TRUE(m.writeString(QStringLiteral("\\Software\\Velox\\Defaults"), QStringLiteral("FlotaPINKlucz"),
                              Szyfr(klucz)));
    const std::optional<TFlotaPinKlucz> k = TFlotaPinKlucz::Instalacji();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->Litery, QStringLiteral("QWERTZUIOP"));
    EXPECT_EQ(k->Pozycje, (std::array<int, 4>{2, 7, 11, 14}));
}

TEST(FlotaTeksty, ResultAndStateTextsWithTheirFallbacks)
{
    const struct
    {
        int kod;
        const char *tekst;
    } rez[] = {{1, "OK"}, {0, "Brak odpowiedzi z serwera."},
               {-9, "Brak środków (kwota transak. wieksza od kwoty autoryz.) "},
               {-12, "Odmowa z powodu niezapłaconych faktur"}, {42, " Kod : 42"}};
    for (const auto &r : rez)
        EXPECT_EQ(OpisRezultatuFloty(r.kod), QString::fromUtf8(r.tekst)) << r.kod;
    EXPECT_EQ(OpisOperacjiFloty(32), QStringLiteral("Anulowana-awaryjnie"));
    EXPECT_EQ(OpisOperacjiFloty(7), QStringLiteral("Wynik : 7"));
}

TEST(FlotaTeksty, CardNumbersArePaddedToTheHeadOfficesLength)
{
    UstawDlugoscNrKartyFlotowej(8);
    EXPECT_EQ(UzupelnijNrKarty(QStringLiteral("1234")), QStringLiteral("00001234"));
    EXPECT_EQ(UzupelnijNrKarty(QStringLiteral("123456789")), QStringLiteral("123456789"));
    UstawDlugoscNrKartyFlotowej(16);
}

// --- Commands ----------------------------------------------------------------------

TEST_F(FlotaTest, StartWritesTheCommandKindAndThePinForm)
{
    const struct
    {
        TAutoryzacjaOpcje opcja;
        const char *pin;
        const char *oczekiwane; // operacja flota_operacje_id pin
    } przypadki[] = {
        {TAutoryzacjaOpcje::asoAutoryzacjaIZatwierdzenie, "PIN", "8 0 PIN"},
        {TAutoryzacjaOpcje::asoPreautoryzacja, "", "1 -1 null"},
        {TAutoryzacjaOpcje::asoPreautoryzacja, "12a4", "1 -1 ----"},
    };
    for (const auto &p : przypadki) {
        hoExec(QStringLiteral("delete from flota_rozkazy"));
        ASSERT_TRUE(klient().Autoryzacja_Start(QStringLiteral("7001"), QString::fromLatin1(p.pin), zl(20), p.opcja));
        EXPECT_EQ(ho("select operacja, flota_operacje_id, pin from flota_rozkazy"), p.oczekiwane) << p.pin;
        EXPECT_EQ(ho("select stacjaid, stanowiskoid, nrkarty, kwota, rezultat, zakonczony from flota_rozkazy"),
                  "5 3 7001 20.00 0 0");
    }
    ASSERT_TRUE(klient().Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("1234"), zl(20),
                                           TAutoryzacjaOpcje::asoPreautoryzacja));
    const std::string pin = ho("select pin from flota_rozkazy order by id desc limit 1");
    EXPECT_EQ(pin.size(), 16u);
    EXPECT_EQ(klient().Pin().DekodujPIN(QString::fromStdString(pin)), QStringLiteral("1234"));
    EXPECT_EQ(klient().CurrentAuth().rNrWykOperacji, 1);
    EXPECT_GT(klient().CurrentAuth().rFlota_RecRozkaz_ID, 0);
}

TEST_F(FlotaTest, WithoutTheInstallationKeyAPinCommandIsNotWritten)
{
    TdmVxlFlotaKlientDM &k = klient(false);
    EXPECT_FALSE(k.Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("1234"), zl(20),
                                     TAutoryzacjaOpcje::asoPreautoryzacja));
    EXPECT_EQ(ho("select count(*) from flota_rozkazy"), "0");
    EXPECT_TRUE(k.Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("PIN"), zl(20),
                                    TAutoryzacjaOpcje::asoPreautoryzacja));
}

TEST_F(FlotaTest, AnAnsweredStartGivesTheResultOperationAndAuthorisationNumber)
{
    sym->poIluKrokach = 3;
    TdmVxlFlotaKlientDM &k = klient();
    ASSERT_TRUE(k.Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("PIN"), zl(30),
                                    TAutoryzacjaOpcje::asoPreautoryzacja));
    EXPECT_EQ(k.SprCzekajNaOdpowiedz(), 1);
    EXPECT_EQ(k.NrLastAuroryzacji(), QStringLiteral("A7001"));
    EXPECT_EQ(std::to_string(k.FlotaOperacjeID()), ho("select id from flota_operacje"));
    EXPECT_EQ(ho("select zakonczony from flota_rozkazy"), "0");
    EXPECT_LT(clock.waitedMs(), 10000);

    // A refusal's code comes back as the head office wrote it.
    sym->rezultat = -6;
    ASSERT_TRUE(k.Autoryzacja_Start(QStringLiteral("7002"), QStringLiteral("PIN"), zl(30),
                                    TAutoryzacjaOpcje::asoAutoryzacjaIZatwierdzenie));
    EXPECT_EQ(k.SprCzekajNaOdpowiedz(), -6);
}

TEST_F(FlotaTest, ASilentHeadOfficeAbortsAStartButNotAOneStepAuthorisation)
{
    sym->nigdy = true;
    const struct
    {
        TAutoryzacjaOpcje opcja;
        const char *zakonczony;
    } przypadki[] = {{TAutoryzacjaOpcje::asoPreautoryzacja, "2"},
                     {TAutoryzacjaOpcje::asoAutoryzacjaIZatwierdzenie, "0"}};
    for (const auto &p : przypadki) {
        hoExec(QStringLiteral("delete from flota_rozkazy"));
        TdmVxlFlotaKlientDM &k = klient();
        const qint64 od = clock.monotonicMs();
        ASSERT_TRUE(k.Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("PIN"), zl(30), p.opcja));
        EXPECT_EQ(k.SprCzekajNaOdpowiedz(), 0);
        EXPECT_EQ(OpisRezultatuFloty(k.RezultatOperacji()), QStringLiteral("Brak odpowiedzi z serwera."));
        const qint64 czekal = clock.monotonicMs() - od;
        EXPECT_GE(czekal, 121000);
        EXPECT_LE(czekal, 122100);
        EXPECT_EQ(ho("select zakonczony from flota_rozkazy"), p.zakonczony);
    }
}

TEST_F(FlotaTest, AConfirmationOfAnOperationOlderThan120MinutesIsRefusedWithoutPolling)
{
    const qint32 stara = operacja(QStringLiteral("7001"), 1, 121);
    TdmVxlFlotaKlientDM &k = klient();
    EXPECT_FALSE(k.Autoryzacja_Zatwierdz(stara, QStringLiteral("7001"), zl(10)));
    const int kroki = sym->kroki();
    EXPECT_EQ(k.SprCzekajNaOdpowiedz(), -8);
    EXPECT_EQ(sym->kroki(), kroki);
    EXPECT_EQ(ho("select count(*) from flota_rozkazy"), "0");
}

TEST_F(FlotaTest, ATimedOutConfirmationKeepsTheOperationItHad)
{
    const qint32 op = operacja(QStringLiteral("7001"), 1, 10);
    sym->nigdy = true;
    TdmVxlFlotaKlientDM &k = klient();
    ASSERT_TRUE(k.Autoryzacja_Zatwierdz(op, QStringLiteral("7001"), zl(12)));
    // The head office meanwhile points the command at another operation.
    hoExec(QStringLiteral("update flota_rozkazy set flota_operacje_id = 999"));
    EXPECT_EQ(k.SprCzekajNaOdpowiedz(), 0);
    EXPECT_EQ(k.FlotaOperacjeID(), op);
    EXPECT_EQ(ho("select operacja, kwota, zakonczony from flota_rozkazy"), "2 12.00 2");
}

TEST_F(FlotaTest, AConfirmationAndACancellationMoveTheOperationOn)
{
    TdmVxlFlotaKlientDM &k = klient();
    ASSERT_TRUE(k.Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("PIN"), zl(80),
                                    TAutoryzacjaOpcje::asoPreautoryzacja));
    ASSERT_EQ(k.SprCzekajNaOdpowiedz(), 1);
    qint32 op = 0;
    QString karta = QStringLiteral("7001");
    ASSERT_TRUE(k.CzyNaKarteJestAktywnaTR(karta, op));
    EXPECT_EQ(op, k.FlotaOperacjeID());
    ASSERT_TRUE(k.Autoryzacja_Zatwierdz(op, karta, zl(64)));
    EXPECT_EQ(k.SprCzekajNaOdpowiedz(), 1);
    EXPECT_EQ(ho("select operacja, kwotaautoryz from flota_operacje"), "2 64.00");
    // No open pre-authorisation is left for the card.
    EXPECT_FALSE(k.CzyNaKarteJestAktywnaTR(karta, op));
    EXPECT_FALSE(k.Autoryzacja_Anuluj(op, karta));
    EXPECT_EQ(k.SprCzekajNaOdpowiedz(), -8);
}

TEST_F(FlotaTest, ACardStoredPaddedIsFoundFromTheShortNumber)
{
    const QString dluga = QStringLiteral("0000000000007001");
    const qint32 op = operacja(dluga, 1, 5);
    hoExec(QStringLiteral("insert into flota_rozkazy (id, dataop, stacjaid, stanowiskoid, nrkarty, operacja, rezultat, "
                          "zakonczony, flota_operacje_id) values (0, localtimestamp, 5, 3, '%1', 1, 1, 0, %2)")
               .arg(dluga)
               .arg(op));
    TdmVxlFlotaKlientDM &k = klient();
    ASSERT_TRUE(k.PolaczIOtworzRozkazy());
    QString karta = QStringLiteral("7001");
    qint32 znaleziona = 0;
    ASSERT_TRUE(k.CzyNaKarteJestAktywnaTR(karta, znaleziona));
    EXPECT_EQ(karta, dluga);
    EXPECT_EQ(znaleziona, op);
    ASSERT_TRUE(k.Autoryzacja_Anuluj(op, QStringLiteral("7001")));
    EXPECT_EQ(k.CurrentAuth().NrKarty, dluga);
    EXPECT_EQ(ho("select nrkarty from flota_rozkazy where operacja = 4"), dluga.toStdString());
}

TEST_F(FlotaTest, NoHeadOfficeOrNoStationNumberWritesNoCommand)
{
    TdmVxlFlotaKlientDM &k = klient();
    ASSERT_TRUE(k.Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("PIN"), zl(1),
                                    TAutoryzacjaOpcje::asoAutoryzacjaIZatwierdzenie));
    // The head office goes away before the answer.
    writeProfile(QStringLiteral("Centrala2"), database().name() + QStringLiteral("_brak3"));
    k.DisconnectFromCentrala();
    EXPECT_EQ(k.SprCzekajNaOdpowiedz(), -3);
    EXPECT_FALSE(k.Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("PIN"), zl(1),
                                     TAutoryzacjaOpcje::asoAutoryzacjaIZatwierdzenie));
    QString blad;
    EXPECT_FALSE(k.PolaczZCentrala(blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(blad.indexOf(QStringLiteral("haslo")), -1);

    writeProfile(QStringLiteral("Centrala2"), headOffice->name());
    TRegAccess glob(std::make_shared<FixedSession>(db()));
    glob.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    ASSERT_TRUE(glob.WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0));
    klientObj.reset();
    hoExec(QStringLiteral("delete from flota_rozkazy"));
    EXPECT_EQ(klient().StacjaID(), 0);
    EXPECT_FALSE(klient().Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("PIN"), zl(1),
                                            TAutoryzacjaOpcje::asoAutoryzacjaIZatwierdzenie));
    EXPECT_EQ(ho("select count(*) from flota_rozkazy"), "0");
}

TEST_F(FlotaTest, TheCashDeskInterfaceWaitsOnTheCommandRow)
{
    sym->poIluKrokach = 0;
    TdmVxlFlotaKlient &k = klient();
    QString blad;
    ASSERT_TRUE(k.PolaczZCentrala(blad)) << blad.toStdString();
    qint32 aut = 0;
    ASSERT_TRUE(k.Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("PIN"), zl(100), aut));
    EXPECT_EQ(ho("select operacja from flota_rozkazy"), "8");
    EXPECT_EQ(k.Autoryzacja_Czekaj(aut, clock, [this] { sym->krok(); }), AutoryzacjaOK);
    EXPECT_EQ(klient().NrLastAuroryzacji(), QStringLiteral("A7001"));
}

// --- Account queries, PIN change and document records -------------------------------

TEST_F(FlotaTest, FreeCreditIsCreditLessUsedWithTheTwoHourBlockedSumBeside)
{
    const struct
    {
        int flotaOn;
        int opcje;
        bool oczekiwane;
    } przypadki[] = {{1, 64, true}, {1, 1024, false}, {0, 64 | 1, false}};
    qint32 kontrah = 10;
    for (const auto &p : przypadki) {
        ++kontrah;
        const QString kod = QStringLiteral("900%1").arg(kontrah);
        klientCentrali(kontrah, p.opcje, 1000, 300, p.flotaOn);
        pojazdCentrali(kontrah, kontrah, kod);
        operacja(kod, 1, 30, 40, kontrah);
        operacja(kod, 8, 60, 25, kontrah);
        operacja(kod, 2, 30, 500, kontrah);  // completed: not blocked
        operacja(kod, 1, 130, 500, kontrah); // older than 2 hours
        Currency wolne, zablokowane;
        bool on = !p.oczekiwane, ceny = false;
        ASSERT_TRUE(klient().DostepneSrodki(kod, wolne, zablokowane, on, ceny)) << kontrah;
        EXPECT_EQ(wolne, zl(700));
        EXPECT_EQ(zablokowane, zl(65));
        EXPECT_EQ(on, p.oczekiwane) << kontrah;
        EXPECT_TRUE(ceny);
        EXPECT_FALSE(klient().OraSessionCentrala.isOpen());
    }
    hoExec(QStringLiteral("insert into mobilna_flota_konto values (%1, %2, 0, 0, 0)").arg(kontrah).arg(kontrah * 10));
    Currency wolne, zablokowane;
    bool on = false, ceny = true;
    ASSERT_TRUE(klient().DostepneSrodki(QStringLiteral("900%1").arg(kontrah), wolne, zablokowane, on, ceny));
    EXPECT_FALSE(ceny);
    EXPECT_FALSE(klient().DostepneSrodki(QStringLiteral("1"), wolne, zablokowane, on, ceny));
}

TEST_F(FlotaTest, TheCardsOwnerAndCashDocumentFlag)
{
    klientCentrali(7, 64);
    pojazdCentrali(3, 7, QStringLiteral("0000000000005001"), QString(), 1);
    kierowcaCentrali(4, 7, QStringLiteral("5002"));
    TKartaFlotyDokKas karta;
    ASSERT_TRUE(klient().SprawdzKarteDokKas(QStringLiteral("5001"), karta));
    EXPECT_EQ(karta.TableID, 81);
    EXPECT_EQ(karta.RecID, 3);
    EXPECT_EQ(karta.Odbiorca, QStringLiteral("WX 100"));
    EXPECT_EQ(karta.DokKas, 1);
    ASSERT_TRUE(klient().SprawdzKarteDokKas(QStringLiteral("5002"), karta));
    EXPECT_EQ(karta.TableID, 80);
    EXPECT_EQ(karta.Odbiorca, QStringLiteral("Jan Nowak"));
    hoExec(QStringLiteral("insert into autoh (autohid, autoid, kontrahentid, nrrej, aktywny) values (0, 3, 7, 'WX 100', 0)"));
    EXPECT_FALSE(klient().SprawdzKarteDokKas(QStringLiteral("5001"), karta));
    EXPECT_FALSE(klient().SprawdzKarteDokKas(QStringLiteral("5003"), karta));
}

TEST_F(FlotaTest, TheLocalCardIsFoundAsGivenPaddedOrBitReversed)
{
    test::addContractor(db(), {.ID = 31});
    test::addVehicle(db(), {.ID = 2, .KontrahID = 31, .PIN = QStringLiteral("ABCDEFGHIJKLMNOP")});
    test::addCode(db(), {.TableID = 81, .RecID = 2, .KodKresk = QStringLiteral("85")});
    test::addCode(db(), {.TableID = 81, .RecID = 2, .KodKresk = QStringLiteral("0000000000004444")});
    const struct
    {
        const char *czytany;
        const char *karta;
        bool wynik;
    } przypadki[] = {{"85", "85", true}, {"1A", "85", true}, {"4444", "0000000000004444", true}, {"77", "EE", false}};
    for (const auto &p : przypadki) {
        QString karta = QString::fromLatin1(p.czytany);
        qint32 kontrah = 0;
        QString pin;
        EXPECT_EQ(klient().OdczytajKontrahZLocalDB(karta, kontrah, pin), p.wynik) << p.czytany;
        EXPECT_EQ(karta, QString::fromLatin1(p.karta)) << p.czytany;
        EXPECT_EQ(kontrah, p.wynik ? 31 : 0);
        EXPECT_EQ(pin, p.wynik ? QStringLiteral("ABCDEFGHIJKLMNOP") : QString());
    }
}

TEST_F(FlotaTest, PinChangeChecksTheOldPinByTheOwnersKind)
{
    const QString zakodowany = *klient().Pin().KodujPIN(QStringLiteral("4321"));
    const struct
    {
        const char *nazwa;
        int tableID;
        int opcje;
        QString zapisany;
        const char *stary;
        bool wynik;
        const char *blad;
    } przypadki[] = {
        {"pojazd jawny", 81, 64, QStringLiteral("1111"), "1111", true, ""},
        {"kierowca jawny", 80, 64, QStringLiteral("1111"), "1111", false, "Nieprawidłowy \"stary PIN\" "},
        {"kierowca zakodowany", 80, 64, zakodowany, "4321", true, ""},
        {"pojazd zly", 81, 64, zakodowany, "4322", false, "Nieprawidłowy \"stary PIN\" "},
        {"bez PIN", 80, 64, QString(), "0000", true, ""},
        {"zakaz", 81, 64 | 1024, QString(), "0000", false, "Dla tego kontrahenta nie można zmienić PINu"},
    };
    qint32 id = 100;
    for (const auto &p : przypadki) {
        ++id;
        const QString kod = QStringLiteral("77%1").arg(id);
        klientCentrali(id, p.opcje);
        if (p.tableID == 81)
            pojazdCentrali(id, id, kod, p.zapisany);
        else
            kierowcaCentrali(id, id, kod, p.zapisany);
        QString blad;
        EXPECT_EQ(klient().ZmienPINKartyWCentali(kod, QString::fromLatin1(p.stary), QStringLiteral("2468"), blad),
                  p.wynik)
            << p.nazwa;
        EXPECT_EQ(blad, QString::fromUtf8(p.blad)) << p.nazwa;
        const QString tabela = p.tableID == 81 ? QStringLiteral("autoakt where autoid") : QStringLiteral("kierowcaakt where kierowcaid");
        const QString pin = QString::fromStdString(ho(QStringLiteral("select pin from %1 = %2").arg(tabela).arg(id)));
        if (p.wynik)
            EXPECT_EQ(klient().Pin().DekodujPIN(pin), QStringLiteral("2468")) << p.nazwa;
        else
            EXPECT_EQ(pin, p.zapisany.isEmpty() ? QStringLiteral("null") : p.zapisany) << p.nazwa;
    }
    QString blad;
    EXPECT_FALSE(klient().ZmienPINKartyWCentali(QStringLiteral("404"), QStringLiteral("1"), QStringLiteral("2"), blad));
    EXPECT_EQ(blad, QStringLiteral("Brak karty w systemie"));
    // A new PIN that is no four digits is not stored.
    EXPECT_FALSE(klient().ZmienPINKartyWCentali(QStringLiteral("77101"), QStringLiteral("2468"), QStringLiteral("12a4"), blad));
    EXPECT_EQ(blad, QStringLiteral("Nowy PIN musi składać się z 4 cyfr"));
    EXPECT_EQ(klient().Pin().DekodujPIN(QString::fromStdString(ho("select pin from autoakt where autoid = 101"))),
              QStringLiteral("2468"));
}

TEST_F(FlotaTest, ManualAuthorisationNumbersRunFrom01To99)
{
    TdmVxlFlotaKlientDM &k = klient();
    ASSERT_TRUE(k.RegLocal.Glob);
    EXPECT_EQ(k.GetNrAutoryzacjiRecznej(), QStringLiteral("01"));
    k.RegLocal.Glob->WriteInteger(QStringLiteral("VeloxFlota"), QStringLiteral("NrOstAutoryzRecznej"), 98);
    EXPECT_EQ(k.GetNrAutoryzacjiRecznej(), QStringLiteral("99"));
    EXPECT_EQ(k.GetNrAutoryzacjiRecznej(), QStringLiteral("01"));
}

TEST_F(FlotaTest, ACashDocumentIsRecordedOnTheOperationWithItsHistoryRow)
{
    klientCentrali(7, 64);
    pojazdCentrali(3, 7, QStringLiteral("6001"));
    const struct
    {
        int typ;
        const char *nrdok;
        const char *hist; // operacja kpstacja kodplat uzytkownikid kwota stacjaid
    } przypadki[] = {{8, "Wypłata gotówki KW 12/2026", "1 2 G 0 100.00 5"},
                     {9, "Wypłata gotówki KP 12/2026", "0 1 G 0 100.00 5"}};
    for (const auto &p : przypadki) {
        hoExec(QStringLiteral("delete from flota_konto_hist"));
        TdmVxlFlotaKlient &kasa = klient();
        qint32 aut = 0;
        ASSERT_TRUE(kasa.Autoryzacja_Start(QStringLiteral("6001"), QStringLiteral("PIN"), zl(100), aut));
        ASSERT_EQ(klient().SprCzekajNaOdpowiedz(), 1);
        const qint32 op = klient().FlotaOperacjeID();
        kasa.Autoryzacja_ZapiszInfoODokKPKW(QStringLiteral("6001"), 7, QStringLiteral("Kowalski Jan"), 42, zl(100),
                                            QStringLiteral("12/2026"), p.typ);
        EXPECT_EQ(ho(QStringLiteral("select typdok, nrdok, nrrej, osoba, kasjerid, kasjer, typautoryzacji, kodkreskid "
                                    "from flota_operacje where id = %1")
                          .arg(op)),
                  std::to_string(p.typ) + " " + p.nrdok + " WX 100 null 42 Kowalski Jan 0 30");
        EXPECT_EQ(ho("select operacja, kpstacja, kodplat, uzytkownikid, kwota, stacjaid from flota_konto_hist"),
                  p.hist);
        EXPECT_EQ(ho(QStringLiteral("select opis, flota_operacje_id from flota_konto_hist")),
                  std::string(p.nrdok) + " " + std::to_string(op));
        // The command has ended.
        EXPECT_EQ(klient().CurrentAuth().rFlota_RecRozkaz_ID, 0);
        EXPECT_FALSE(klient().OraSessionCentrala.isOpen());
    }
}

TEST_F(FlotaTest, ACreditBookingAndItsHistoryRowStandOrFallTogether)
{
    klientCentrali(7, 64, 1000, 0);
    TdmVxlFlotaKlientDM &k = klient();
    EXPECT_TRUE(k.FlotaKonto(7, zl(50), QStringLiteral("Limit"), TFLotaKontoOp::fkoDodaj, TFlotaKPStacja::fkpsNone,
                             zl(1050), 5, QStringLiteral("G")));
    EXPECT_EQ(ho("select flota_kredyt from flota_konto"), "1050.00");
    EXPECT_EQ(ho("select operacja, kpstacja, uzytkownikid, kwota, stanpo, opis from flota_konto_hist"),
              "0 0 42 50.00 1050.00 Limit");
    hoExec(QStringLiteral("alter table flota_konto_hist add constraint chk_kwota check (kwota < 60)"));
    EXPECT_THROW(k.FlotaKonto(7, zl(70), QStringLiteral("Za duzo"), TFLotaKontoOp::fkoOdejmij,
                              TFlotaKPStacja::fkpsNone, Currency(), 5, QStringLiteral("G")),
                 std::exception);
    EXPECT_EQ(ho("select flota_kredyt from flota_konto"), "1050.00");
    EXPECT_EQ(ho("select count(*) from flota_konto_hist"), "1");
}

TEST_F(FlotaTest, TheOdometerSwitchIsWrittenWithItsDefault)
{
    EXPECT_EQ(klient().NaStacjachStanLicznikaNaCzytniku(), TFlotaVelox_NaStacjachStanLicznikaNaCzytniku::faslDefault);
    TRegAccess glob(std::make_shared<FixedSession>(headOffice->db()));
    glob.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    EXPECT_TRUE(glob.ValueExists(QStringLiteral("VeloxFlota"), QStringLiteral("NaStacjachStanLicznikaNaCzytniku")));
    glob.WriteInteger(QStringLiteral("VeloxFlota"), QStringLiteral("NaStacjachStanLicznikaNaCzytniku"), 2);
    EXPECT_EQ(klient().NaStacjachStanLicznikaNaCzytniku(), TFlotaVelox_NaStacjachStanLicznikaNaCzytniku::faslYes);
}

TEST_F(FlotaTest, TheLogsShowCardsByTheirLastFourCharactersAndNoPin)
{
    sym->poIluKrokach = 1;
    SetOperLog(std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db())));
    TdmVxlFlotaKlientDM &k = klient();
    ASSERT_TRUE(k.Autoryzacja_Start(QStringLiteral("9876543210987654"), QStringLiteral("1357"), zl(30),
                                    TAutoryzacjaOpcje::asoPreautoryzacja));
    ASSERT_EQ(k.SprCzekajNaOdpowiedz(), 1);
    const QString zakodowany = QString::fromStdString(ho("select pin from flota_rozkazy"));
    QString log;
    for (const char *plik : {"VeloxFlotaKlient", "SprzTransaction_"}) {
        QFile f(GetLogFolder() + QString::fromLatin1(plik) + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                + QStringLiteral(".log"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << plik << " " << GetLogFolder().toStdString() << " "
                                                 << QDir(GetLogFolder()).entryList().join(QLatin1Char(',')).toStdString();
        log += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(log.contains(QStringLiteral("************7654")));
    EXPECT_FALSE(log.contains(QStringLiteral("9876543210987654")));
    EXPECT_FALSE(log.contains(zakodowany));
    EXPECT_FALSE(log.contains(QStringLiteral("1357")));
    EXPECT_EQ(rows("select kategoria, gdzie, opis, stara_wartosc, nowa_wartosc from operlog"),
              "FLOTA_VELOX FLOTA_AUTORYZACJE 1 Autoryz. : ************7654. Nr_autoryz=A7001   Kwota=30.00 OK");
    SetOperLog(nullptr);
}

TEST_F(FlotaTest, TheWorkstationDefaultsAreWrittenWhenTheClientIsMade)
{
    klient();
    TRegAccess ws(std::make_shared<FixedSession>(db()));
    ws.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\SERV"), false);
    EXPECT_EQ(ws.ReadString(QStringLiteral("VeloxFlota"), QStringLiteral("RodajCzytnikaAutoryzacji"), QString()),
              QStringLiteral("OMNI"));
    EXPECT_EQ(ws.ReadInteger(QStringLiteral("VeloxFlota"), QStringLiteral("CzasNaOdczytIWpisaniePINuSEK"), 0), 30);
    EXPECT_EQ(ws.ReadInteger(QStringLiteral("VeloxFlota"), QStringLiteral("CzasNaWpisanieStanuLicznika"), 0), 45);
    TRegAccess glob(std::make_shared<FixedSession>(db()));
    glob.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    EXPECT_TRUE(glob.ValueExists(QStringLiteral("VeloxFlota"), QStringLiteral("AutoryzTylkoReczna")));
}

TEST_F(FlotaTest, TheMobileAccountOfACardNamesItsVehicleAndDriver)
{
    klientCentrali(7, 64);
    pojazdCentrali(3, 7, QStringLiteral("5101"));
    kierowcaCentrali(4, 7, QStringLiteral("5102"));
    hoExec(QStringLiteral("insert into mobilna_flota_konto values (7, 30, 3, 4, 1)"));
    qint32 kontrah = 0, kk = 0, autoID = 0, kierowca = 0;
    QString a, d;
    ASSERT_TRUE(klient().GetDaneMobilneKonto(QStringLiteral("5101"), kontrah, kk, autoID, kierowca, a, d));
    EXPECT_EQ(kontrah, 7);
    EXPECT_EQ(kk, 30);
    EXPECT_EQ(autoID, 3);
    EXPECT_EQ(a, QStringLiteral("WX 100"));
    EXPECT_EQ(d, QStringLiteral("Jan Nowak"));
    EXPECT_FALSE(klient().GetDaneMobilneKonto(QStringLiteral("5102"), kontrah, kk, autoID, kierowca, a, d));
}

TEST_F(FlotaTest, TheCashDeskGetsHandlesOnTheOneClientOfTheRunOnlyWhileTheFleetIsOn)
{
    StartupHooks hooks;
    const ModuleRegistration m = FlotaKlientModule();
    m.startup(hooks);
    const TFlotaKlientFabryka fabryka = FlotaKlientFabryka();
    ASSERT_TRUE(fabryka);
    WyczyscPrzelacznikiVeloxFlota();
    EXPECT_FALSE(fabryka()); // no settings: the fleet is off

    auto glob = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    glob->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    ASSERT_TRUE(glob->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true));
    SetGlobalRegAccess(std::move(glob));
    WyczyscPrzelacznikiVeloxFlota();
    const std::unique_ptr<TdmVxlFlotaKlient> a = fabryka();
    const std::unique_ptr<TdmVxlFlotaKlient> b = fabryka();
    ASSERT_TRUE(a && b);
    TdmVxlFlotaKlientDM *jeden = ProgramowyFlotaKlient();
    EXPECT_EQ(jeden, ProgramowyFlotaKlient());
    QString blad;
    EXPECT_TRUE(a->PolaczZCentrala(blad)) << blad.toStdString();
    EXPECT_TRUE(jeden->OraSessionCentrala.isOpen());

    m.done();
    EXPECT_FALSE(FlotaKlientFabryka());
    SetGlobalRegAccess(nullptr);
    WyczyscPrzelacznikiVeloxFlota();
}

TEST_F(FlotaTest, ASessionLostWhileWaitingIsConnectedAgainAfterTwoSeconds)
{
    TdmVxlFlotaKlientDM &k = klient();
    ASSERT_TRUE(k.Autoryzacja_Start(QStringLiteral("7001"), QStringLiteral("PIN"), zl(30),
                                    TAutoryzacjaOpcje::asoAutoryzacjaIZatwierdzenie));
    db::SqlQuery p(k.OraSessionCentrala, QStringLiteral("select pg_backend_pid()"));
    ASSERT_EXEC(p);
    ASSERT_TRUE(p.next());
    const qint64 pid = p.integer(0);
    sym->poIluKrokach = 3;
    clock.onWait = [&](int n) {
        if (n == 1) {
            db::SqlQuery t(headOffice->db(), QStringLiteral("select pg_terminate_backend(:p)"));
            t.bind(QStringLiteral(":p"), pid);
            ASSERT_EXEC(t);
        }
        sym->krok();
    };
    const qint64 od = clock.waitedMs();
    EXPECT_EQ(k.SprCzekajNaOdpowiedz(), 1);
    EXPECT_EQ(k.NrLastAuroryzacji(), QStringLiteral("A7001"));
    // A new session, after 1 s before the first read and 2 s after the failed one.
    db::SqlQuery n(k.OraSessionCentrala, QStringLiteral("select pg_backend_pid()"));
    ASSERT_EXEC(n);
    ASSERT_TRUE(n.next());
    EXPECT_NE(n.integer(0), pid);
    EXPECT_GE(clock.waitedMs() - od, 3000);
}
