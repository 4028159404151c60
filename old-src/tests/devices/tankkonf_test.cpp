// The self-service terminal's configuration store: every setting at its
// place in the tree with its default and its cache marks, the settings with
// rules of their own, the cache and the run log.

#include "../core/log/logtestsupport.h"

#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvars.h"
#include "devices/forecourt/tankkonf.h"
#include "devices/forecourt/tankkonfseams.h"
#include "devices/forecourt/terminal/pracaterminala.h"
#include "devices/forecourt/terminal/tankkonfcache.h"
#include "db/sql/roundtrips.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

// What the terminal program and the back office agree on, row by row: the
// property, scope, section, value name ("%1" the index), type, default and
// marks (c cached, r the setter forgets its entry, C the setter empties the
// cache, w a missing value is written), and the cache lifetime.
struct Wiersz
{
    const char *wlasciwosc;
    // T means the terminal's own workstation branch and G the \GLOBAL branch. The test helpers
    // pick their accessor by this letter.
    char zakres;
    const char *sekcja;
    // Section and value names are the keys stored in the database, odd spellings included.
    // Changing one in the program makes it look for a different entry, and the value saved under
    // the old name is no longer found.
    const char *wartosc;
    const char *typ;
    // Written as text and turned into a value by domyslna() according to the type. For D it is one
    // of the words now, yesterday or zero, since those defaults depend on the clock or on the
    // store's zero date.
    const char *domyslna;
    const char *znaczniki;
    // In seconds, with 0 for no expiry. It matters just for rows marked c: SzablonPrzycisku has 90
    // but no c, and its reads go to the store each time.
    int ttl;
};

// The first test compares the number of rows with UstawieniaTankKonf(), so a new setting needs its
// row here. Several tests walk the table in order on one database, and each row begins by deleting
// its own value, so what an earlier pass left under that key does not matter.
const Wiersz kWiersze[] = {
    {"KonfIsChanged", 'T', "ViduvoriKonfig\\Inne", "BylaZmianaKonf", "B", "false", "C", 0},
    {"JestWlaczony", 'T', "ViduvoriKonfig\\Sprzedaz", "ViduvoriWlaczony", "B", "false", "", 0},
    {"TestUrzadzenPrzyStarcie", 'T', "ViduvoriKonfig\\Inne", "WykTestPrzyStarcieTank", "B", "true", "", 0},
    {"TestUrzadzenPrzedRozpSprzed", 'T', "ViduvoriKonfig\\Inne", "WykTestPrzedRozpSprzed", "B", "true", "c", 0},
    {"AktywnaTRSprzedazy", 'T', "ViduvoriKonfig\\Inne", "JestAktywnaTRSprzedazy", "B", "false", "", 0},
    {"WykonywanieSerwisu", 'T', "ViduvoriKonfig\\Inne", "WykonywanieCzynnisciSerwis", "B", "false", "", 0},
    {"Ver_Maj", 'T', "ViduvoriKonfig\\Inne", "MajVersion", "I", "0", "", 0},
    {"Ver_Min", 'T', "ViduvoriKonfig\\Inne", "MinVersion", "I", "0", "", 0},
    {"Ver_Rel", 'T', "ViduvoriKonfig\\Inne", "RelVersion", "I", "0", "", 0},
    {"GetTrManagerMonitorowanieProcesow", 'T', "ViduvoriKonfig\\Profil", "TrManager_MonitorowanieProcesowMsecs", "I", "50", "w", 0},
    {"Notatka", 'T', "ViduvoriKonfig", "Notatka", "S", "", "", 0},
    {"Stanowisko_Aktywny", 'G', "ROZORERARORU\\STANOWISKA\\%1", "Aktywny", "B", "false", "", 0},
    {"Stanowisko_DataZmianyKonf", 'G', "ROZORERARORU\\STANOWISKA\\%1", "DataZmianyKonf", "D", "now", "", 0},
    {"WorkstationID", 'T', "Siec", "TerminalID", "I", "0", "", 0},
    {"Dystr_Nr", 'T', "ViduvoriKonfig\\Dystrybutory", "Dystr_%1", "I", "0", "", 0},
    {"Dystr_ZapiszCount", 'T', "ViduvoriKonfig\\Dystrybutory", "Count", "I", "0", "", 0},
    {"Dystr_GetOpis", 'T', "ViduvoriKonfig\\Dystrybutory", "OpisDystr_%1", "SU", "", "w", 0},
    {"Dystr_Kierunek", 'T', "ViduvoriKonfig\\Dystrybutory", "Dystr_%1_Kierunek", "I", "0", "c", 60},
    {"Dystr_Param", 'T', "ViduvoriKonfig\\Dystrybutory", "Dystr_%1_Param", "SU", "", "", 0},
    {"Dystr_CzyJestAwaria", 'T', "ViduvoriKonfig\\Dystrybutory", "AwariaDystr_%1", "B", "false", "cr", 90},
    {"Dystr_AwariaOpis", 'T', "ViduvoriKonfig\\Dystrybutory", "AwariaDystrOpis_%1", "SU", "", "", 0},
    {"Dystr_AwariaData", 'T', "ViduvoriKonfig\\Dystrybutory", "AwariaDystrData_%1", "D", "now", "", 0},
    {"Przycisk_BlokPoPrzekroczeniuKwoty", 'T', "ViduvoriKonfig\\Dystrybutory", "BlokPoPrzekroczeniuKwoty_P%1", "B", "true", "cr", 0},
    {"Max10Dystrybutorow", 'T', "ViduvoriKonfig\\Dystrybutory", "Max10Dystrybutorow", "B", "false", "", 0},
    {"MaxStanowiskPrzyciskow", 'T', "ViduvoriKonfig\\Dystrybutory", "MaxStanowiskPrzyciskow", "I", "0", "", 0},
    {"Max_IloscPustychTankowan", 'T', "ViduvoriKonfig\\Dystrybutory", "MaxTankNaZero", "I", "0", "", 0},
    {"Dystr_MaxIloscBledowPrzyAutor", 'T', "ViduvoriKonfig\\Dystrybutory", "MaxIloscBledowPrzyAutor", "I", "3", "", 0},
    {"Dystr_NozzleUpAndCall", 'T', "ViduvoriKonfig\\Dystrybutory", "SprawdzajCzyPistoletPodniesiony", "B", "true", "cr", 0},
    {"Dystr_SprawdzacStanPaliwa", 'T', "ViduvoriKonfig\\Dystrybutory", "SprStanPaliwa", "B", "true", "c", 0},
    {"Dystr_BezReklamy", 'T', "ViduvoriKonfig\\Dystrybutory", "BezReklam", "B", "false", "c", 0},
    {"Dystr_Mapa", 'T', "ViduvoriKonfig\\Dystrybutory", "MapaStaji", "B", "false", "c", 0},
    {"Dystr_WyswietlNazwyPaliwNaPrzyciskach", 'T', "ViduvoriKonfig\\Dystrybutory", "WyswietlNazwyPaliwNaPrzyciskach", "B", "false", "c", 0},
    {"Dystr_ProgNaLitryDystr1waz", 'T', "ViduvoriKonfig\\Dystrybutory", "ProgNaLitryDystr1waz", "B", "false", "c", 0},
    {"Dystr_KorektaProgGotowka_L", 'T', "ViduvoriKonfig\\Dystrybutory", "KorektaProgDystrybwLitrach", "M", "0", "cr", 0},
    {"Dystr_KorektaProgKarta_L", 'T', "ViduvoriKonfig\\Dystrybutory", "KorektaProgDystrybwLitrachKarta", "M", "0", "cr", 0},
    {"Dystr_KorektaUtaDkv", 'T', "ViduvoriKonfig\\Dystrybutory", "KorektaFlotaUtaDkv", "M", "0", "cr", 0},
    {"trybDystrybNaSprzedaz", 'T', "ViduvoriKonfig\\Profil", "TrybDystrybutorNaSprzedaz", "B", "false", "cr", 60},
    {"trybDystrybTylkoTT", 'T', "ViduvoriKonfig\\Profil", "TrybDystrybutorTylkoTT", "B", "false", "cr", 0},
    {"Dystr_ZmianaUseCase", 'G', "BO", "ZmianaTrybuPracyDystrybOnline", "B", "false", "cC", 60},
    {"SzablonPrzycisku", 'T', "ViduvoriKonfig\\SzablonyPrzyciskow", "%1", "S", "", "", 90},
    {"LastTankGot_Data", 'T', "ViduvoriKonfig\\LastTank\\LastTank__Gotowka_%1", "Data", "D", "now", "", 0},
    {"LastTankGot_Paliwo", 'T', "ViduvoriKonfig\\LastTank\\LastTank__Gotowka_%1", "Paliwo", "SU", "", "", 0},
    {"LastTankGot_Kwota", 'T', "ViduvoriKonfig\\LastTank\\LastTank__Gotowka_%1", "Kwota", "M", "0", "", 0},
    {"LastTankGot_TrID", 'T', "ViduvoriKonfig\\LastTank\\LastTank__Gotowka_%1", "TrID", "I", "0", "", 0},
    {"LastTankKar_Data", 'T', "ViduvoriKonfig\\LastTank\\LastTank__Karta_%1", "Data", "D", "now", "", 0},
    {"LastTankKar_Paliwo", 'T', "ViduvoriKonfig\\LastTank\\LastTank__Karta_%1", "Paliwo", "SU", "", "", 0},
    {"LastTankKar_Kwota", 'T', "ViduvoriKonfig\\LastTank\\LastTank__Karta_%1", "Kwota", "M", "0", "", 0},
    {"LastTankKar_TrID", 'T', "ViduvoriKonfig\\LastTank\\LastTank__Karta_%1", "TrID", "I", "0", "", 0},
    {"SprzedTankowanieON", 'T', "ViduvoriKonfig\\Sprzedaz", "TankowanieWlaczone", "B", "true", "", 0},
    {"SprzedDoladowanieON", 'T', "ViduvoriKonfig\\Sprzedaz", "DoladowanieWlaczone", "B", "false", "", 0},
    {"MoznaSprzedNaGotowke", 'T', "ViduvoriKonfig\\Sprzedaz", "FPGotowkaWlaczona", "B", "false", "c", 0},
    {"MoznaSprzedNaKarte", 'T', "ViduvoriKonfig\\Sprzedaz", "FPKartaWlaczona", "B", "false", "c", 0},
    {"MoznaSprzedNaBon", 'T', "ViduvoriKonfig\\Sprzedaz", "FPBonWlaczona", "B", "false", "c", 0},
    {"MinKwotaTankowania", 'T', "ViduvoriKonfig\\Sprzedaz", "MinKwotaTank", "M", "20", "c", 0},
    {"MAXKwotaTankowania", 'T', "ViduvoriKonfig\\Sprzedaz", "MaxKwotaTank", "M", "900", "c", 0},
    {"MinKwotaDoladowania", 'T', "ViduvoriKonfig\\Sprzedaz", "MinKwotaDolad", "M", "5", "", 0},
    {"ProgramowanieLoLevel_MinimalnaKwota", 'T', "ViduvoriKonfig\\Sprzedaz", "Programowanie_MinimalnaKwota", "I", "2", "c", 0},
    {"ProgramowanieLoLevel_MinimalneLitry", 'T', "ViduvoriKonfig\\Sprzedaz", "Programowanie_MinimalneLitry", "I", "2", "c", 0},
    {"FormPlat_Gotowka", 'T', "ViduvoriKonfig\\FormPlat", "FPGotowka", "I", "0", "c", 0},
    {"FormPlat_Karta", 'T', "ViduvoriKonfig\\FormPlat", "FPKarta", "I", "0", "c", 0},
    {"FormPlat_Bon", 'T', "ViduvoriKonfig\\FormPlat", "FPBon", "I", "0", "c", 0},
    {"MoznaSprzedTankZaplataWKasie", 'T', "ViduvoriKonfig\\FormPlat", "TankZaplataWKasie", "E", "0", "c", 0},
    {"GetTrTankowanie", 'T', "ViduvoriKonfig\\Transakcje", "TrTankowanie", "SU", "TANKFVPAR", "c", 0},
    {"GetTrBO1", 'T', "ViduvoriKonfig\\Transakcje", "TrBO", "SU", "BRAK", "c", 0},
    {"GetTrBO2", 'T', "ViduvoriKonfig\\Transakcje", "TrBO_2", "SU", "BRAK", "c", 0},
    {"GetTrWydruki", 'T', "ViduvoriKonfig\\Transakcje", "TrWydrukiDlaKlienta", "SU", "WERSJA3", "", 0},
    {"Tr_OknoWplataGot_PrzyciskRezygAkt", 'T', "ViduvoriKonfig\\Transakcje", "OknoWplataGotPrzyciskRezygstaleAkt", "B", "false", "c", 0},
    {"Tr_OknoWplataGot_JesliTOToAutomStartTank", 'T', "ViduvoriKonfig\\Transakcje", "JesliTOprzyWplacieGotToAutomStartTank", "B", "false", "", 0},
    {"Tr_WeryfikacjaNrRej_ON", 'T', "ViduvoriKonfig\\Transakcje", "WeryfikacjaNrRej_ON", "B", "false", "c", 0},
    {"Tr_FakturaEmaile", 'T', "ViduvoriKonfig\\Transakcje", "FakturaEmailem", "B", "false", "c", 0},
    {"Tr_KlientSamWpisujeDaneFirmy", 'T', "ViduvoriKonfig\\Transakcje", "KlientSamWpisujeDaneFirmy", "B", "false", "c", 0},
    {"Tr_PokazOknoZatwierdzGotowka", 'T', "ViduvoriKonfig\\Transakcje", "PokazOknoZatwierdzGotowka", "B", "false", "", 0},
    {"Tr_PokazOknoZatwierdzKarta", 'T', "ViduvoriKonfig\\Transakcje", "PokazOknoZatwierdzKarta", "B", "false", "", 0},
    {"CurrTrID", 'T', "ViduvoriKonfig\\TrID", "CurrTrID", "I", "1", "", 0},
    {"GetMetodaZaokragleniaKwot", 'T', "ViduvoriKonfig\\ZaokragleniaKwot", "Metoda", "I", "1", "c", 0},
    {"GetWalutaEURID", 'T', "ViduvoriKonfig\\Waluty", "WalutaID_EUR", "I", "0", "c", 0},
    {"GetWielowalutowoscON", 'G', "Wielowalutowosc", "WielowalutowoscON", "B", "false", "c", 0},
    {"GetTankUserID", 'T', "ViduvoriKonfig\\Profil", "UserID", "I", "0", "c", 0},
    {"GetDefKontrachIDForKP", 'T', "ViduvoriKonfig\\Profil", "KontrahIDForKP", "I", "0", "c", 0},
    {"DokKasowe_MinKwotaKP", 'T', "ViduvoriKonfig\\DokumentyKasowe", "MinKwota_KP", "M", "0.01", "c", 0},
    {"MinimalnaKwotaFV", 'G', "ROZORERARORU", "MinimalnaKwotaFV", "M", "0.01", "c", 0},
    {"EventBrakPaliwa", 'T', "ViduvoriKonfig\\BrakPaliwa", "CzynnoscWPrzypBrakuPaliwa", "E", "0", "c", 0},
    {"Tr_EmailKonfigOK", 'G', "Sprzedaz\\DokElektroniczne\\Email", "Enabled", "B", "false", "c", 0},
    {"NotatkaDokElek", 'G', "Dokumenty", "ZgodaNaDokumentyElektroniczne", "S", "Wpisanie adresu email jest jednoznaczne z wyrażeniem zgody na przesyłanie dokumentów sprzedaży drogą elektroniczną.", "", 0},
    {"VeloxEventsON", 'G', "ROZORERARORU\\Zdarzenia", "ZdarzeniaWlaczone", "B", "false", "", 0},
    {"NrTrasy_BO", 'G', "BO", "NrZleceniaTrasy", "B", "false", "", 0},
    {"KartaDrogowa_BO", 'G', "BO", "KartaDrogowa", "B", "false", "", 0},
    {"NrZlecenia_BO", 'G', "BO", "NrZlecenia", "B", "false", "", 0},
    {"NrZleceniaDl_BO", 'G', "BO", "NrZleceniaDlugosc", "I", "6", "", 0},
    {"PIN_BO", 'G', "BO", "PIN", "B", "false", "", 0},
    {"PINdlugosc_BO", 'G', "BO", "DlugoscPin", "I", "3", "", 0},
    {"KM_BO", 'G', "BO", "LicznikKM", "B", "false", "", 0},
    {"EV_BO", 'G', "BO", "Zdarzenia", "B", "false", "", 0},
    {"BO_ProgramowanieNaKwote", 'T', "ViduvoriKonfig\\BO", "ProgramowanieNaKwote", "B", "false", "cr", 0},
    {"BO_PotwierdzenieNaZadanie", 'T', "ViduvoriKonfig\\BO", "PotwierdzenieNaZadanie", "B", "false", "cr", 0},
    {"BO_LicznikKMDlaRW", 'T', "ViduvoriKonfig\\BO", "LicznikKMDlaRW", "B", "false", "cr", 0},
    {"BO_LicznikKMDlaWZ", 'T', "ViduvoriKonfig\\BO", "LicznikKMDlaWZ", "B", "false", "cr", 0},
    {"Akceptator_Typ", 'T', "ViduvoriKonfig\\Akceptator", "AkceptatorTyp", "E", "0", "c", 0},
    {"Akceptator_WplataGotowkiInicjujeTR", 'T', "ViduvoriKonfig\\Akceptator", "WplataGotowkiInicjujeTR", "B", "false", "c", 0},
    {"Akceptator_AkceptujePLN", 'T', "ViduvoriKonfig\\Sprzedaz", "AkceptujePLN", "B", "false", "c", 0},
    {"Akceptator_AkceptujeEUR", 'T', "ViduvoriKonfig\\Sprzedaz", "AkceptujeEUR", "B", "false", "c", 0},
    {"Akceptator_AkceptujeBON", 'T', "ViduvoriKonfig\\Sprzedaz", "AkceptujeBON", "B", "false", "c", 0},
    {"Akceptator_AutoRaportKasetki", 'T', "ViduvoriKonfig\\Monetnik", "BanknotyAutoRaportKasetki", "B", "false", "", 0},
    {"GetBanknotyRS", 'T', "ViduvoriKonfig\\Monetnik", "BanknotyPortRS", "I", "1", "", 0},
    {"GetMonetyRS", 'T', "ViduvoriKonfig\\Monetnik", "MonetyPortRS", "I", "0", "", 0},
    {"GetEftposRS", 'T', "ViduvoriKonfig\\Monetnik", "EftposRS", "I", "0", "", 0},
    {"QZX_EftposIP", 'T', "ViduvoriKonfig\\Monetnik", "EftposQZX_IP", "SU", "0.0.0.0", "c", 0},
    {"QZX_EftposPort", 'T', "ViduvoriKonfig\\Monetnik", "EftposQZX_Port", "I", "3000", "c", 0},
    {"Eftpos_WersjaEService", 'T', "ViduvoriKonfig\\Monetnik", "EftposQZX_Protokol", "SU", "elavon", "c", 0},
    {"Eftpos_DataOstRaportu", 'T', "ViduvoriKonfig\\Eftpos", "DataOstRaportu", "D", "now", "", 0},
    {"Eftpos_ZadanieUzgSalda", 'T', "ViduvoriKonfig\\Eftpos", "TermZadaUzgSalda", "B", "false", "c", 1},
    {"Eftpos_TrwaRaport", 'T', "ViduvoriKonfig\\Eftpos", "TrwaRaportUzgodnienieSalda", "B", "false", "", 0},
    {"Eftpos_DrukowacRaport", 'T', "ViduvoriKonfig\\Eftpos", "DrukowacRaport", "B", "false", "", 0},
    {"eftpos_ZblizeniowoON", 'T', "ViduvoriKonfig\\Eftpos", "MozliwyOdczytZblizeniowy", "B", "false", "c", 0},
    {"Eftpos_KolejnyNrWydruku", 'T', "ViduvoriKonfig\\Eftpos", "NrKolejnyWydPotwSprzed", "I", "0", "", 0},
    {"Eftpos_Info", 'T', "ViduvoriKonfig\\Eftpos", "Info", "S", "", "", 0},
    {"eftpos_DeviceID", 'T', "ViduvoriKonfig\\Eftpos", "DeviceID", "SU", "1", "c", 0},
    {"Eftpos_NrKasy", 'T', "ViduvoriKonfig\\Eftpos", "NumerKasy", "SU", "01", "", 0},
    {"Eftpos_PathToWydruki", 'T', "ViduvoriKonfig\\Eftpos", "PathRaportyEftpos", "S", "C:\\Vask\\RaportyTerminala", "c", 0},
    {"EftSrv_Typ", 'T', "ViduvoriKonfig\\Eftpos\\srv", "TypTerminalaEftpos", "E", "0", "c", 0},
    {"eftpos_Awaria", 'T', "ViduvoriKonfig\\Eftpos\\srv", "AwariaEftpos", "B", "false", "", 0},
    {"eftpos_AwariaKomunikat", 'T', "ViduvoriKonfig\\Eftpos\\srv", "AwariaEftposKomunikat", "S", "", "", 0},
    {"Eftpos_WykonujeRaportDobowy", 'T', "ViduvoriKonfig\\Eftpos\\srv", "TTWykonujeRaportTerminala", "B", "false", "cr", 0},
    {"EfSrv_CheckJSToSend", 'T', "ViduvoriKonfig\\Eftpos\\srv", "CheckJsToSend", "B", "true", "", 0},
    {"EfSrv_JSToSendMaxTime", 'T', "ViduvoriKonfig\\Eftpos\\srv", "PathRaportyEftpos", "I", "120", "", 0},
    {"EfSrv_PoKorekcieNiePobWydr", 'T', "ViduvoriKonfig\\Eftpos\\srv", "PoKorekcieNiePobWydruku", "B", "true", "", 0},
    {"WatchDogOn", 'T', "ViduvoriKonfig\\API", "APIgON", "B", "false", "cr", 0},
    {"WatchDogPortTT", 'T', "ViduvoriKonfig\\API", "PortTT", "I", "8644", "cr", 0},
    {"WatchDogPortEftpos", 'T', "ViduvoriKonfig\\API", "PortEftpos", "I", "8645", "cr", 0},
    {"ZgloszenieAwarii", 'T', "ViduvoriKonfig\\API", "ZgloszenieAwarii", "B", "false", "cr", 0},
    {"CzytnikKodow_Typ", 'T', "ViduvoriKonfig\\CzytnikKodow", "CzytnikKodowTyp", "I", "0", "c", 0},
    {"CzytnikKodow_RS", 'T', "ViduvoriKonfig\\CzytnikKodow", "CzytnikKodowRS", "I", "0", "c", 0},
    {"KSerwis_Nr", 'T', "ViduvoriKonfig\\Karty", "KSerwis_Nr%1", "SU", "", "", 0},
    {"KSerwis_Raporty", 'T', "ViduvoriKonfig\\Karty", "KSerwis_Raporty", "SU", "", "", 0},
    {"RestartDzien", 'T', "ViduvoriKonfig\\Restarter", "Dzien_%1", "B", "false", "c", 0},
    {"RestartGodzina", 'T', "ViduvoriKonfig\\Restarter", "Dzien_Godzina", "T", "00:00:00", "cr", 0},
    {"RestartWykonano", 'T', "ViduvoriKonfig\\Restarter", "DzienWykonano", "D", "zero", "cr", 0},
    {"PrzerwaTech", 'T', "ViduvoriKonfig\\Restarter", "PrzerwaTech_%1", "B", "false", "c", 0},
    {"PrzerwaTechOD", 'T', "ViduvoriKonfig\\Restarter", "PrzerwaTech_OD", "T", "23:59:59", "c", 0},
    {"PrzerwaTechDO", 'T', "ViduvoriKonfig\\Restarter", "PrzerwaTech_DO", "T", "23:40:00", "c", 0},
    {"PrzerwaTechOD_ODM", 'T', "ViduvoriKonfig\\Restarter", "PrzerwaTech_OD_ODM", "T", "23:59:59", "c", 0},
    {"PrzerwaTechDO_ODM", 'T', "ViduvoriKonfig\\Restarter", "PrzerwaTech_DO_ODM", "T", "23:30:00", "c", 0},
    {"PrzerwaTechWtoku", 'T', "ViduvoriKonfig\\Restarter", "PrzerwaTech_Wtoku", "B", "false", "cr", 0},
    {"DrukFisk_Typ", 'T', "ViduvoriKonfig\\DrukFiskalna", "TypDrukarkiFiskalnej", "E", "1", "cr", 0},
    {"DrukFisk_Direct", 'T', "ViduvoriKonfig\\DrukFiskalna", "DrukarkaFiskalnaBezFisk", "B", "false", "cr", 0},
    {"DrukFisk_NrRS", 'T', "ViduvoriKonfig\\DrukFiskalna", "DrukFiskRS", "I", "0", "", 0},
    {"DrukFisk_AutoRapdobowy", 'T', "ViduvoriKonfig\\DrukFiskalna", "AutomatycznyRaportDobowyZTank", "B", "false", "cr", 0},
    {"DrukFisk_PlanowanyCzasRapDob", 'T', "ViduvoriKonfig\\DrukFiskalna", "PlanowanyCzasRaportuDobowego", "T", "23:58:00", "cr", 0},
    {"DrukFisk_PlanowanyCzasRapDob_ODM", 'T', "ViduvoriKonfig\\DrukFiskalna", "PlanowanyCzasRaportuDobowego_ODM", "T", "23:58:00", "cr", 0},
    {"DrukFisk_DataRapDob", 'T', "ViduvoriKonfig\\DrukFiskalna", "OstatniAutomatycznyRapDob", "D", "yesterday", "", 0},
    {"DrukFisk_OstPoprawnyRapDob", 'T', "ViduvoriKonfig\\DrukFiskalna", "OstProbaWydrRapDob", "D", "yesterday", "", 0},
    {"DrukFisk_ProbaWykRapDobCount", 'T', "ViduvoriKonfig\\DrukFiskalna", "ProbaWydrRapDobCount", "I", "0", "", 0},
    {"DrukFisk_BlokujPoAwarii", 'T', "ViduvoriKonfig\\DrukFiskalna", "BlokujPoAwarii", "B", "true", "cr", 0},
    {"DrukFisk_BlokujPoBledzieWydruku", 'T', "ViduvoriKonfig\\DrukFiskalna", "BlokujPoBłędzieWydruku", "B", "true", "", 0},
    {"DrukFisk_Awaria", 'T', "ViduvoriKonfig\\DrukFiskalna", "AwariaDrukarki", "B", "false", "cr", 0},
    {"DrukFisk_DataAwarii", 'T', "ViduvoriKonfig\\DrukFiskalna", "AwariaDrukarki_Data", "D", "now", "", 0},
    {"DrukFisk_OpisBledu", 'T', "ViduvoriKonfig\\DrukFiskalna", "Opis_Bledu", "S", "!!!", "", 0},
    {"DrukFisk_KwotaAnulParagGotowka", 'T', "ViduvoriKonfig\\DrukFiskalna", "KwotaAnulParagGotowka", "M", "0", "", 0},
    {"DrukFisk_KwotaAnulParagKarta", 'T', "ViduvoriKonfig\\DrukFiskalna", "KwotaAnulParagKarta", "M", "0", "c", 0},
    {"DrukFisk_DrukBon", 'T', "ViduvoriKonfig\\DrukFiskalna", "DrukowacBON", "B", "false", "c", 0},
    {"DrukFisk_DrukFlotaWydanie", 'T', "ViduvoriKonfig\\DrukFiskalna", "FlotaWydanie", "B", "false", "", 0},
    {"DrukFisk_DrukFV", 'T', "ViduvoriKonfig\\DrukFiskalna", "DrukFV", "B", "false", "c", 0},
    {"DrukFisk_DrukPotwZapkarta", 'T', "ViduvoriKonfig\\DrukFiskalna", "DrukowacPotwZapkarta", "B", "false", "c", 0},
    {"DrukFisk_NIPnaParagon", 'T', "Sprzedaz", "NipNaParagon", "B", "true", "c", 0},
    {"Orhmet_AutoRapDobowy", 'T', "ViduvoriKonfig\\Orhmet", "AutoRapDobowy", "B", "false", "", 0},
    {"Orhmet_CzasLetni", 'T', "ViduvoriKonfig\\Orhmet", "CzasLetni", "B", "true", "", 0},
    {"Orhmet_CzasNaWydrukOryg", 'T', "ViduvoriKonfig\\Orhmet", "CzasNaWydrukOryginalu", "I", "5", "cr", 0},
    {"Orhmet_DrukPotwAnulParagNaKarte", 'T', "ViduvoriKonfig\\Orhmet", "DrukPotwAnulParagNaKarte", "B", "false", "", 0},
    {"Orhmet_WymaganaZmianaParam", 'T', "ViduvoriKonfig\\Orhmet", "ZmianaParametrow", "B", "false", "", 0},
    {"Orhmet_WhatToDoOnAwariaEvent", 'T', "ViduvoriKonfig\\Orhmet", "CoRobicKiedyAwaria", "E", "0", "", 0},
    {"Druk_BonFormatPapieru", 'T', "ViduvoriKonfig\\DrukDokumentow", "BonFormatPalieru", "I", "9", "c", 0},
    {"DrukFvOryginal_Awaria", 'T', "ViduvoriKonfig\\DrukDokumentow\\FvOryginal", "AwariaDrukarki", "B", "false", "", 0},
    {"DrukFvOryginal_DataAwarii", 'T', "ViduvoriKonfig\\DrukDokumentow\\FvOryginal", "AwariaDrukarki_Data", "D", "now", "", 0},
    {"DrukFvOryginal_OpisBledu", 'T', "ViduvoriKonfig\\DrukDokumentow\\FvOryginal", "Opis_Bledu", "S", "Nieznany błąd", "", 0},
    {"Drukarka_FakturaZParOryginal", 'T', "ViduvoriKonfig\\Drukarki", "FakturaZParOryginal", "SU", "DoPliku2", "", 0},
    {"Drukarka_CzasPoWydruku", 'T', "ViduvoriKonfig\\Drukarki", "CzasPoWydrukudokumentu", "I", "3", "c", 0},
    {"Drukarka_TestDrukPotwZapKart", 'T', "ViduvoriKonfig\\Drukarki", "TestDrukPotwZapKart", "B", "false", "", 0},
    {"Drukarka8_Plugged", 'T', "Drukarki\\8\\SalePrinter", "Plugged", "B", "false", "", 0},
    {"Fiskalizacja_FV", 'G', "Sprzedaz\\Fiskalizacja\\%1", "FiskalizowacFV", "B", "false", "", 0},
    {"Fiskalizacja_WZ", 'G', "Sprzedaz\\Fiskalizacja\\%1", "FiskalizowacWZ", "B", "false", "", 0},
    {"GetPathToImages", 'T', "ViduvoriKonfig\\Path", "ImgPath", "SU", "C:\\vask\\img\\", "c", 0},
    {"GetPathToSounds", 'T', "ViduvoriKonfig\\Path", "SoundsPath", "SU", "C:\\vask\\sounds\\", "c", 0},
    {"GetPathToWWW", 'T', "ViduvoriKonfig\\Path", "wwwPath", "SU", "C:\\vask\\html\\", "c", 0},
    {"Path_StanAlone", 'T', "ViduvoriKonfig\\Path", "PathNiezalezneOdGlobal", "B", "false", "", 0},
    {"Path_DrvPath", 'T', "ViduvoriKonfig\\Path", "DrvPath", "SU", "", "", 0},
    {"Path_PtPath", 'T', "ViduvoriKonfig\\Path", "PtPath", "SU", "", "", 0},
    {"Siec_PrnDrvPath", 'G', "Siec", "PrnDrvPath", "SU", "C:\\vask\\DRV\\", "", 0},
    {"Siec_PTPath", 'G', "Siec", "PTPath", "SU", "C:\\vask\\pt\\", "", 0},
    {"HTML_OknoWybTransakcji", 'T', "ViduvoriKonfig\\KonfHTML", "OknoWybTransakcji", "S", "", "c", 0},
    {"HTML_OknoWybFormPlatnosci", 'T', "ViduvoriKonfig\\KonfHTML", "OknoWybFormPlatnosci", "S", "", "c", 0},
    {"HTML_OknoWydrukiDlaKlienta", 'T', "ViduvoriKonfig\\KonfHTML", "OknoWydrukiDlaKlienta", "S", "", "c", 0},
    {"HTML_WyswietlajCenyPaliw", 'T', "ViduvoriKonfig\\KonfHTML", "WyswietlajCenyPaliw", "B", "false", "cC", 0},
    {"font_KolorPrzyciski", 'T', "ViduvoriKonfig\\Kolory", "KolorPrzyciskiHEX", "SU", "X000000", "c", 0},
    {"font_KolorTekst", 'T', "ViduvoriKonfig\\Kolory", "KolorTextHEX", "SU", "X000000", "c", 0},
    {"font_CzcionkaPrzyciski", 'T', "ViduvoriKonfig\\Czcionki", "CzcionkaPrzyciski", "SU", "Tahoma", "c", 0},
    {"font_CzcionkaTekst", 'T', "ViduvoriKonfig\\Czcionki", "CzcionkaTekst", "SU", "Tahoma", "c", 0},
    {"font_RozmiarPrzyciski", 'T', "ViduvoriKonfig\\Czcionki", "RozmiarPrzyciski", "I", "0", "c", 0},
    {"font_RozmiarTekst", 'T', "ViduvoriKonfig\\Czcionki", "RozmiarTekst", "I", "0", "c", 0},
    {"Projekt", 'T', "ViduvoriKonfig\\Profil", "Projekt", "S", "V2", "", 0},
    {"Teksty3Jezyki", 'T', "ViduvoriKonfig\\Profil", "Teksty3Jezyki", "B", "false", "c", 0},
    {"TekstyZini", 'T', "ViduvoriKonfig\\Profil", "TekstyZINI", "B", "false", "", 0},
    {"DzwiekiON", 'T', "ViduvoriKonfig\\Profil", "DzwiekiON", "B", "false", "c", 0},
    {"Komunkaty_ShowInfoOBledachWFiskWPanSter", 'T', "ViduvoriKonfig\\Komunikaty", "ShowInfoOBledachWFiskWPanSter", "B", "false", "", 0},
    {"Ogolne_MyszWidoczna", 'T', "ViduvoriKonfig\\Ogolne", "MyszWidoczna", "B", "true", "", 0},
    {"TXT", 'T', "ViduvoriKonfig\\txt", "%1", "S", "", "", 0},
    {"MultiLang", 'G', "ROZORERARORU\\Teksty", "%1", "S", "", "", 0},
    {"RabatDzien", 'T', "ROZORERARORU\\CenyPaliw", "RabatDzien_%1", "B", "true", "c", 0},
    {"RabatCenowyNaPylonie", 'G', "ROZORERARORU\\CenyPaliw", "RabatNaPylonie", "B", "false", "", 0},
    {"Dystr_RabatNaKarte", 'G', "BO", "RabatyNaKartyKlientaWTankTermial", "B", "false", "cC", 0},
    {"Dystr_RabatNaNIP", 'G', "BO", "RabatyNaNIPKlientaWTankTermial", "B", "false", "cC", 0},
    {"Dystr_RabatyPomCenyBazowej", 'G', "BO", "RabatyIloscioweDlaTransWankTermial", "B", "false", "c", 0},
    {"Dystr_RabatyPomCenyBazowejBO", 'G', "BO", "RabatyIloscioweDlaTransWankTermialBO", "B", "false", "c", 0},
    {"vxlBony_NrKontrah", 'G', "ROZORERARORU\\Bony", "NrWlasciciela", "SU", "", "c", 0},
    {"vxlBony_MinimalnaKwotaBonu", 'G', "ROZORERARORU\\Bony", "MinimalnaKwota", "M", "0.01", "cr", 0},
    {"vxlBony_OkresWaznoscidni", 'G', "ROZORERARORU\\Bony", "OkresWaznosciDni", "I", "7", "cr", 0},
    {"vxlBony_GenerujKW", 'G', "ROZORERARORU\\Bony", "Generuj_KW_KP_dlaBonow", "B", "false", "cr", 0},
    {"BonyNaMyjnie_Wartosci", 'G', "ROZORERARORU\\Bony", "WartosciBonow", "SU", "30,20,10,5", "", 0},
    {"vxlBony_DodatkowyCzasNaWydrukTylkoBonu", 'T', "ROZORERARORU\\Bony", "DodatkowyCzasNaWydrukBonu", "I", "1", "c", 0},
    {"VxlPkt2", 'T', "ViduvoriKonfig\\Transakcje", "VxlPkt2", "B", "false", "c", 0},
};

// Gives each test one configuration object for terminal T1 and two plain accessors, glob and term,
// on the same session. Tests write through the accessors to act as another program and read
// through konf, or the other way round. The cache, the shared module, the terminal's name and
// several hooks belong to the process, so SetUp() and TearDown() both put them into a known state.
class TankKonfTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_tmp.isValid());
        m_logi = m_tmp.path() + QStringLiteral("/log/");
        // The log folder is set before the log state is created. The manual clock passed to that
        // state is what makes the dated file names and times in the logs predictable.
        ASSERT_TRUE(platform::MachineSettings().writeString(test::kLogKey, "Log", m_logi));
        m_logState = std::make_unique<ScopedLogState>(&clock);
        // One session serves the accessors and the tested object, so a value written by one is
        // visible to the other at once.
        session = std::make_shared<FixedSession>(db());
        SetMainSettingsSession(session);
        glob = std::make_unique<TRegAccess>(session);
        ASSERT_TRUE(glob->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The terminal's branch has to exist before term can be pointed at it.
        ASSERT_TRUE(glob->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("T1")));
        term = std::make_unique<TRegAccess>(session);
        ASSERT_TRUE(term->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\T1"), false));
        TankKonfCache().SetClock(clock);
        // Tests start with the cache off, so a value written straight to the store is seen by the
        // next read. Those that need caching call wlaczCache().
        TankKonfCache().isON = false;
        TankKonfCache().Clear();
        ZwolnijTankKonf();
        SetStanowiskoRozoReraroru(QStringLiteral("T1"));
        // Created last, because a new module already writes voucher values to the store and
        // therefore needs the session and both branches.
        konf = std::make_unique<TTankKonf>(QStringLiteral("T1"), session, clock);
    }
    void TearDown() override
    {
        // The module goes first, while the session and the database it uses still exist.
        konf.reset();
        ZwolnijTankKonf();
        SetStanowiskoRozoReraroru(QStringLiteral("SERV"));
        TankKonfCache().isON = false;
        TankKonfCache().Clear();
        // The cache outlives the fixture, so it must not keep referring to the fixture's clock.
        TankKonfCache().SetClock(systemClock());
        // Tests register pointers to local objects and lambdas that capture locals by reference.
        // Both registrations are dropped here so that no later test can call into them.
        SetAutoGenD5(nullptr);
        SetDispOrderFactory({});
        SetMainSettingsSession(nullptr);
        m_logState.reset();
        platform::MachineSettings().deleteKey(test::kLogKey);
    }
    void wlaczCache()
    {
        // Emptied before it is switched on, so that no older entry can answer the first read.
        TankKonfCache().Clear();
        TankKonfCache().isON = true;
    }
    // The file name carries the manual clock's date, 2024-03-05. A file that does not exist reads
    // as empty text, so a check that something is absent from the log also passes when nothing was
    // logged.
    QString ostrzezenia() const
    {
        QFile f(m_logi + QStringLiteral("OSTRZEZENIA_2024_03_05.LOG"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString logi() const { return m_logi; }

    test::ManualClock clock;
    std::shared_ptr<SessionProvider> session;
    std::unique_ptr<TRegAccess> glob;
    std::unique_ptr<TRegAccess> term;
    std::unique_ptr<TTankKonf> konf;

private:
    QTemporaryDir m_tmp;
    QString m_logi;
    std::unique_ptr<ScopedLogState> m_logState;
};

// --- One row per setting ---------------------------------------------------

class TabelaUstawien : public TankKonfTest
{
protected:
    // Index 3 stands in for %1 in sections and value names alike, and indeks() hands the same 3 to
    // the tested object, so both sides address one entry.
    QString fill(const char *s) const { return QString::fromUtf8(s).replace(QStringLiteral("%1"), QStringLiteral("3")); }
    TRegAccess &raw(const Wiersz &w) { return w.zakres == 'G' ? *glob : *term; }
    QString typ(const Wiersz &w) const { return QString::fromLatin1(w.typ); }

    // Builds the expected default in the very form a read returns, so that variants can be
    // compared directly: SU in upper case, M as Currency, and T joined to the store's zero date.
    QVariant domyslna(const Wiersz &w) const
    {
        const QString d = QString::fromUtf8(w.domyslna);
        const QString t = typ(w);
        if (t == "B")
            return d == "true";
        if (t == "I" || t == "E")
            return d.toInt();
        if (t == "S")
            return d;
        if (t == "SU")
            return d.toUpper();
        // The parsed amount is dereferenced unchecked, so an M row must hold a valid decimal text.
        if (t == "M")
            return QVariant::fromValue(*Currency::fromDecimalString(d));
        if (t == "T")
            return QDateTime(RegZeroDateTime().date(), QTime::fromString(d, "HH:mm:ss"));
        if (d == "zero")
            return RegZeroDateTime();
        // The last millisecond of the previous day: with the clock on 2024-03-05 this is
        // 2024-03-04 23:59:59.999.
        if (d == "yesterday")
            return QDateTime(clock.now().date().addDays(-1), QTime(23, 59, 59, 999));
        // The manual clock stands still between calls, so now can be compared for equality.
        return clock.now();
    }
    // A value other than the default, as the store gives it back.
    QVariant inna(const Wiersz &w) const
    {
        // The value has to differ from the default in each type, otherwise a read that wrongly
        // returned the default would go unnoticed.
        const QVariant d = domyslna(w);
        const QString t = typ(w);
        if (t == "B")
            return !d.toBool();
        if (t == "I" || t == "E")
            return d.toInt() + 7;
        if (t == "S")
            return QStringLiteral("Abc x");
        if (t == "SU")
            return QStringLiteral("ABC X");
        // Currency counts ten-thousandths, so raw 123400 is 12.34. A default of 20 becomes 32.34.
        if (t == "M")
            return QVariant::fromValue(d.value<Currency>() + Currency::fromRaw(123400));
        // QTime wraps at midnight, so 23:58:00 plus an hour gives 00:58:00, still a valid time
        // that differs from the default.
        if (t == "T")
            return QDateTime(RegZeroDateTime().date(), d.toDateTime().time().addSecs(3600));
        return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
    }
    // Writes past the tested object, as another program would, so its cache learns nothing of the
    // change. SU values go in as lower case, which makes the upper case seen later the work of the
    // reader.
    void zapiszWprost(const Wiersz &w, const QVariant &v)
    {
        TRegAccess &r = raw(w);
        const QString s = fill(w.sekcja), n = fill(w.wartosc), t = typ(w);
        bool ok = false;
        if (t == "B")
            ok = r.WriteBool(s, n, v.toBool());
        else if (t == "I" || t == "E")
            ok = r.WriteInteger(s, n, v.toInt());
        else if (t == "S")
            ok = r.WriteString(s, n, v.toString());
        else if (t == "SU")
            ok = r.WriteString(s, n, v.toString().toLower());
        else if (t == "M")
            ok = r.WriteFloat(s, n, double(v.value<Currency>().toExtended()));
        else
            ok = r.WriteDateTime(s, n, v.toDateTime());
        ASSERT_TRUE(ok);
    }
    // Reads the store directly. The fallbacks -999, "<brak>" and -1 are unlike the table's
    // defaults, so a missing value cannot pass for a stored one.
    QVariant czytajWprost(const Wiersz &w)
    {
        TRegAccess &r = raw(w);
        const QString s = fill(w.sekcja), n = fill(w.wartosc), t = typ(w);
        if (t == "B")
            return r.ReadBool(s, n, false);
        if (t == "I" || t == "E")
            return r.ReadInteger(s, n, -999);
        if (t == "S" || t == "SU")
            return r.ReadString(s, n, QStringLiteral("<brak>"), t == "SU");
        if (t == "M")
            return QVariant::fromValue(Currency::fromExtended(r.ReadFloat(s, n, -1)));
        return r.ReadDateTime(s, n, QDateTime());
    }
    QVariant czytaj(TU id, const Wiersz &w) { return konf->Czytaj(id, indeks(w)); }
    // The index is passed just for rows with %1 in the section or in the value name. The others
    // get an empty string.
    QString indeks(const Wiersz &w) const
    {
        return QString::fromUtf8(w.sekcja).contains("%1") || QString::fromUtf8(w.wartosc).contains("%1")
                   ? QStringLiteral("3")
                   : QString();
    }
};

// Currency needs a branch of its own because QVariant has no built-in text for a custom type. The
// exact type is checked as well, since canConvert() may also accept types that merely convert to
// it.
std::string opis(const QVariant &v)
{
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDecimalString().toStdString();
    return v.toString().toStdString();
}

TEST_F(TabelaUstawien, EverySettingSitsAtItsKeyWithItsDefaultAndMarks)
{
    // Asserted before the loop: the loop finds rows without a setting, and this count finds
    // settings without a row.
    ASSERT_EQ(std::size(kWiersze), UstawieniaTankKonf().size());
    for (const Wiersz &w : kWiersze) {
        SCOPED_TRACE(w.wlasciwosc);
        const std::optional<TU> id = UstawienieTankKonf(QString::fromLatin1(w.wlasciwosc));
        ASSERT_TRUE(id.has_value());
        const TTankUstawienie &u = OpisUstawienia(*id);
        const QString znaczniki = QString::fromLatin1(w.znaczniki);
        EXPECT_EQ(u.zakres == Zakres::Global, w.zakres == 'G');
        // Compared as Unicode text, since some value names and defaults contain Polish letters.
        EXPECT_EQ(QString::fromUtf16(u.sekcja), QString::fromUtf8(w.sekcja));
        EXPECT_EQ(QString::fromUtf16(u.wartosc), QString::fromUtf8(w.wartosc));
        EXPECT_EQ(bool(u.znaczniki & kCache), znaczniki.contains('c'));
        EXPECT_EQ(bool(u.znaczniki & kUsunWpis), znaczniki.contains('r'));
        EXPECT_EQ(bool(u.znaczniki & kCzyscCache), znaczniki.contains('C'));
        EXPECT_EQ(bool(u.znaczniki & kZapiszDomyslna), znaczniki.contains('w'));
        EXPECT_EQ(u.ttl, w.ttl);
    }
}

TEST_F(TabelaUstawien, CacheOffMissingReadsDefaultWrittenReadsBack)
{
    // Each row goes through a full circle: delete the value, read the default, write another value
    // directly, read it, save the default through the module and check the store. Saving the
    // default and not the other value means the store has to change for the check to pass.
    for (const Wiersz &w : kWiersze) {
        SCOPED_TRACE(w.wlasciwosc);
        const TU id = *UstawienieTankKonf(QString::fromLatin1(w.wlasciwosc));
        const QVariant d = domyslna(w);
        raw(w).DelValue(fill(w.sekcja), fill(w.wartosc)); // the voucher values a new module writes
        EXPECT_EQ(czytaj(id, w), d) << opis(czytaj(id, w)) << " / " << opis(d);
        // Reading a missing value leaves the store as it was, unless the row is marked w; then the
        // default is written.
        EXPECT_EQ(raw(w).ValueExists(fill(w.sekcja), fill(w.wartosc)), QString::fromLatin1(w.znaczniki).contains('w'));
        if (QString::fromLatin1(w.znaczniki).contains('w')) {
            EXPECT_EQ(czytajWprost(w), d);
        }

        const QVariant v = inna(w);
        zapiszWprost(w, v);
        EXPECT_EQ(czytaj(id, w), v) << opis(czytaj(id, w));
        ASSERT_TRUE(konf->Zapisz(id, d, indeks(w)));
        EXPECT_EQ(czytajWprost(w), d) << opis(czytajWprost(w));
        EXPECT_EQ(czytaj(id, w), d);
    }
}

TEST_F(TabelaUstawien, CacheOnKeepsWhatTheMarksSay)
{
    wlaczCache();
    // For a row marked c the first read stores the default, and a value written directly
    // afterwards stays hidden. Saving through the module reveals it if the setter drops the entry
    // (r) or empties the cache (C). Otherwise the old default stays until its lifetime ends or the
    // cache is emptied. Rows without c show the stored value at each step.
    for (const Wiersz &w : kWiersze) {
        SCOPED_TRACE(w.wlasciwosc);
        const TU id = *UstawienieTankKonf(QString::fromLatin1(w.wlasciwosc));
        const QString znaczniki = QString::fromLatin1(w.znaczniki);
        const bool c = znaczniki.contains('c');
        const bool zapominaPrzyZapisie = znaczniki.contains('r') || znaczniki.contains('C');
        const QVariant d = domyslna(w), v = inna(w);

        raw(w).DelValue(fill(w.sekcja), fill(w.wartosc));
        EXPECT_EQ(czytaj(id, w), d);
        zapiszWprost(w, v);
        EXPECT_EQ(czytaj(id, w), c ? d : v) << opis(czytaj(id, w));
        ASSERT_TRUE(konf->Zapisz(id, v, indeks(w)));
        EXPECT_EQ(czytaj(id, w), c && !zapominaPrzyZapisie ? d : v);
        // Two rows get here, with lifetimes of 60 s and 1 s. For 60 the clock moves 59 s and then
        // 1 s. For 1 the first step is zero, so the entry is checked at once and again at exactly
        // one second.
        if (c && !zapominaPrzyZapisie && w.ttl > 0) {
            clock.advanceMs(qint64(w.ttl) * 1000 - 1000);
            EXPECT_EQ(czytaj(id, w), d) << "a second before its lifetime";
            clock.advanceMs(1000);
            EXPECT_EQ(czytaj(id, w), v) << "at its lifetime";
        }
        // Saving the change flag empties the whole cache, whatever value is saved, so the stored
        // value must now appear. The flag's own row is left out because this call would overwrite
        // the value being checked.
        if (id != TU::KonfIsChanged) {
            ASSERT_TRUE(konf->SetKonfIsChanged(false));
            EXPECT_EQ(czytaj(id, w), v);
        }
    }
}

TEST_F(TabelaUstawien, TimeOfDayIsStoredWithoutItsDate)
{
    for (const Wiersz &w : kWiersze) {
        if (typ(w) != "T")
            continue;
        SCOPED_TRACE(w.wlasciwosc);
        const TU id = *UstawienieTankKonf(QString::fromLatin1(w.wlasciwosc));
        // The date 2021-06-01 is dropped on saving. Were it kept, comparing two stored times of
        // day would depend on the day each was saved.
        ASSERT_TRUE(konf->Zapisz(id, QDateTime(QDate(2021, 6, 1), QTime(5, 30)), indeks(w)));
        EXPECT_EQ(czytajWprost(w).toDateTime(), QDateTime(RegZeroDateTime().date(), QTime(5, 30)));
    }
}

// --- Settings with rules of their own ----------------------------------------

const QString kSprzedaz = QStringLiteral("ViduvoriKonfig\\Sprzedaz");
const QString kDystr = QStringLiteral("ViduvoriKonfig\\Dystrybutory");

// Dereferences the parsed value, so the text must be a valid decimal number.
Currency kw(const char *text)
{
    return *Currency::fromDecimalString(QString::fromLatin1(text));
}

TEST_F(TankKonfTest, AmountsAndLimitsAreClampedAsTheTerminalExpects)
{
    // The limit is applied on reading: 15 stays in the store while the method answers 20, and 25.5
    // passes unchanged.
    ASSERT_TRUE(term->WriteFloat(kSprzedaz, "MinKwotaTank", 15));
    EXPECT_EQ(konf->MinKwotaTankowania(), kw("20"));
    ASSERT_TRUE(term->WriteFloat(kSprzedaz, "MinKwotaTank", 25.5));
    EXPECT_EQ(konf->MinKwotaTankowania(), kw("25.5"));

    ASSERT_TRUE(term->WriteInteger(kSprzedaz, "Programowanie_MinimalnaKwota", 12));
    EXPECT_EQ(konf->ProgramowanieLoLevel_MinimalnaKwota(), kw("12"));
    // The setter stores whole units and sends halves to the even neighbour, so 12.5 becomes 12 and
    // 13.5 becomes 14. 9.60 simply rounds to 10.
    const struct { const char *zapis; int zapisane; } kwoty[] = {{"9.60", 10}, {"12.49", 12}, {"12.5", 12}, {"13.5", 14}};
    for (const auto &k : kwoty) {
        SCOPED_TRACE(k.zapis);
        ASSERT_TRUE(konf->SetProgramowanieLoLevel_MinimalnaKwota(kw(k.zapis)));
        EXPECT_EQ(term->ReadInteger(kSprzedaz, "Programowanie_MinimalnaKwota", -1), k.zapisane);
    }
    // 1.4 would round to 1, but 2 is what reaches the store, so the lower limit is applied on
    // saving here.
    ASSERT_TRUE(konf->SetProgramowanieLoLevel_MinimalneLitry(kw("1.4")));
    EXPECT_EQ(term->ReadInteger(kSprzedaz, "Programowanie_MinimalneLitry", -1), 2);
    EXPECT_EQ(konf->ProgramowanieLoLevel_MinimalneLitry(), kw("2"));

    // Amounts from the table up to 0.05 are kept. 0.06, zero and a negative amount are not moved
    // to the nearest limit but replaced by 0.01.
    const struct { const char *zapis; const char *zapisane; } kp[] = {{"0.03", "0.03"}, {"0.05", "0.05"}, {"0.06", "0.01"}, {"0", "0.01"}, {"-1", "0.01"}};
    for (const auto &k : kp) {
        SCOPED_TRACE(k.zapis);
        ASSERT_TRUE(konf->SetDokKasowe_MinKwotaKP(kw(k.zapis)));
        EXPECT_EQ(konf->DokKasowe_MinKwotaKP(), kw(k.zapisane));
    }

    // The number is raised by one and then returned, and after 999999 it starts again at 1, never
    // 0. Starting from 999998, three calls give 999999, 1 and 2.
    ASSERT_TRUE(term->WriteInteger("ViduvoriKonfig\\TrID", "CurrTrID", 999998));
    EXPECT_EQ(konf->GetNextTrID(), 999999);
    EXPECT_EQ(konf->GetNextTrID(), 1);
    EXPECT_EQ(konf->GetNextTrID(), 2);

    // A missing length and a stored 0 are different things: missing gives the default 6, while 0
    // reads as 10.
    EXPECT_EQ(konf->NrZleceniaDl_BO(), 6);
    ASSERT_TRUE(glob->WriteInteger("BO", "NrZleceniaDlugosc", 0));
    EXPECT_EQ(konf->NrZleceniaDl_BO(), 10);
    // A PIN length below 3 is read as 3, and 5 is taken as it is.
    ASSERT_TRUE(glob->WriteInteger("BO", "DlugoscPin", 2));
    EXPECT_EQ(konf->PINdlugosc_BO(), 3);
    ASSERT_TRUE(glob->WriteInteger("BO", "DlugoscPin", 5));
    EXPECT_EQ(konf->PINdlugosc_BO(), 5);

    EXPECT_EQ(konf->GetTrManagerMonitorowanieProcesow(), 50);
    // The fallback of -1 shows that the read before it wrote the default 50 into the store.
    EXPECT_EQ(term->ReadInteger("ViduvoriKonfig\\Profil", "TrManager_MonitorowanieProcesowMsecs", -1), 50);
    // Out-of-range values are corrected when read: 120 gives 99, 10 gives 50, and 70 passes.
    for (auto [zapis, odczyt] : {std::pair{120, 99}, {10, 50}, {70, 70}}) {
        ASSERT_TRUE(term->WriteInteger("ViduvoriKonfig\\Profil", "TrManager_MonitorowanieProcesowMsecs", zapis));
        EXPECT_EQ(konf->GetTrManagerMonitorowanieProcesow(), odczyt) << zapis;
    }

    EXPECT_EQ(konf->MAXKwotaTankowania(), kw("900"));
    // The 900 checked just before is a default and not an upper limit, so a larger amount is
    // stored and returned in full.
    ASSERT_TRUE(konf->SetMAXKwotaTankowania(kw("1250.5")));
    EXPECT_EQ(konf->MAXKwotaTankowania(), kw("1250.5"));
}

TEST_F(TankKonfTest, MoneyReadsHalvesToEvenFromTheStoredFloat)
{
    // Amounts are stored as binary floats and rounded to ten-thousandths on reading, so what
    // counts is the float's actual value, not the decimal text. 0.03125 is 312.5 ten-thousandths
    // and goes to the even 312; 0.09375 is 937.5 and goes to 938. 1e-9 disappears and gives 0.
    const struct { double zapis; const char *odczyt; } rows[] = {
        // 1/32 and 3/32 are exact halves of a ten-thousandth; 0.00005 lies just
        // above its half as a float and 0.00015 just below.
        {0.03125, "0.0312"}, {0.09375, "0.0938"}, {-0.03125, "-0.0312"}, {0.00005, "0.0001"},
        {0.00015, "0.0001"}, {12.34, "12.34"}, {1e-9, "0"}, {123456.7891, "123456.7891"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.zapis);
        ASSERT_TRUE(term->WriteFloat(kSprzedaz, "MinKwotaDolad", r.zapis));
        // Both sides go through toDecimalString(), so a failure prints amounts that can be read.
        EXPECT_EQ(konf->MinKwotaDoladowania().toDecimalString(), kw(r.odczyt).toDecimalString());
    }
    ASSERT_TRUE(konf->SetMinKwotaDoladowania(kw("7.25")));
    EXPECT_DOUBLE_EQ(term->ReadFloat(kSprzedaz, "MinKwotaDolad", 0), 7.25);
}

TEST_F(TankKonfTest, FleetAndTransactionKinds)
{
    const QString tr = QStringLiteral("ViduvoriKonfig\\Transakcje");
    // The default BRAK stands for no transaction and comes back as an empty string. The next lines
    // show that spaces and letter case around it do not matter.
    EXPECT_EQ(konf->GetTrBO1(), QString());
    ASSERT_TRUE(term->WriteString(tr, "TrBO", " brak "));
    EXPECT_EQ(konf->GetTrBO1(), QString());
    ASSERT_TRUE(term->WriteString(tr, "TrBO", "bo1"));
    EXPECT_EQ(konf->GetTrBO1(), QStringLiteral("BO1"));
    EXPECT_EQ(konf->GetTrBO2(), QString());

    // Without a value of its own the terminal follows the global LicznikKM, which is why both
    // methods turn true. Once the terminal stores false, that value wins over the global one.
    EXPECT_FALSE(konf->BO_LicznikKMDlaWZ());
    ASSERT_TRUE(glob->WriteBool("BO", "LicznikKM", true));
    EXPECT_TRUE(konf->BO_LicznikKMDlaWZ());
    EXPECT_TRUE(konf->BO_LicznikKMDlaRW());
    ASSERT_TRUE(konf->SetBO_LicznikKMDlaWZ(false));
    EXPECT_FALSE(konf->BO_LicznikKMDlaWZ());

    // Invoices by e-mail only on the V2 screens.
    ASSERT_TRUE(term->WriteBool(tr, "FakturaEmailem", true));
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\Profil", "Projekt", "V1"));
    // A module keeps the screen project it read first, so each setting of Projekt needs a new
    // object to be seen.
    EXPECT_FALSE(TTankKonf("T1", session, clock).Tr_FakturaEmaile());
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\Profil", "Projekt", "v2"));
    EXPECT_TRUE(TTankKonf("T1", session, clock).Tr_FakturaEmaile());

    // The default transaction TANKFVPAR allows an invoice and PARAGON does not.
    EXPECT_TRUE(konf->CzyTrTankowanieZMozliwosciaWysFaktury());
    ASSERT_TRUE(konf->SetTrTankowanie("PARAGON"));
    EXPECT_FALSE(konf->CzyTrTankowanieZMozliwosciaWysFaktury());
    // Called on the class while no shared module exists, these still give the defaults from the
    // table, true and false.
    EXPECT_TRUE(TTankKonf::SprzedTankowanieON());
    EXPECT_FALSE(TTankKonf::Tr_PokazOknoZatwierdzGotowka());
}

TEST_F(TankKonfTest, BackOfficePaymentForms)
{
    // The ids are inserted out of order so that the choice is visible: for cards the answer is 3,
    // the lowest id of typ 4, and not 9, the first one inserted. An id and a typ may carry the
    // same number: id 4 here is a form of typ 1.
    exec("insert into formplat (id, aktywny, nazwa, typ) values (9, 1, 'Karta B', 4), (3, 1, 'Karta A', 4), "
         "(6, 1, 'Gotowka', 1), (4, 1, 'Gotowka 2', 1)");
    EXPECT_EQ(konf->GetVaskFormPlat(fpKarta), 3);
    EXPECT_EQ(konf->GetVaskFormPlat(fpBOFlota), 4);
    EXPECT_EQ(TTankKonf::GetVaskFormPlatTyp(fpBOFlota), 4);
    EXPECT_EQ(TTankKonf::GetVaskFormPlatTyp(fpGotowka), 1);
    EXPECT_EQ(konf->GetVaskFormPlat(fpZaplataWKasie), 4);

    // A form set by id never asks the forms' table.
    ASSERT_TRUE(term->WriteInteger("ViduvoriKonfig\\FormPlat", "FPKarta", 7));
    // With the table renamed, a query for payment forms would fail, so the 7 can come from the
    // setting alone. The table gets its name back right after.
    exec("alter table formplat rename to formplat_bez");
    EXPECT_EQ(konf->GetVaskFormPlat(fpKarta), 7);
    exec("alter table formplat_bez rename to formplat");
}

// The remote orders as the terminal's payment at the till hands them over.
class ZapisaneZlecenia : public ITdmDispOrder
{
public:
    // The log is held by reference because the factory makes a new object for each request, while
    // the test collects the calls of all of them. The list must outlive the object.
    explicit ZapisaneZlecenia(QStringList &log, bool udane) : m_log(log), m_udane(udane) {}
    bool ClearKeys() override
    {
        m_log << QStringLiteral("ClearKeys");
        // Returning false plays a service that refused to clear its keys.
        return m_udane;
    }
    bool SetDispInRemoteServ(int userDispId, bool remote) override
    {
        // A bool passed to arg() prints as 1 or 0, so "4=1" means dispenser 4 was switched to
        // remote.
        m_log << QStringLiteral("%1=%2").arg(userDispId).arg(remote);
        return true;
    }

private:
    QStringList &m_log;
    bool m_udane;
};

TEST_F(TankKonfTest, PaymentAtTheTillHandsTheTerminalsDispensersToRemoteOrders)
{
    // Buttons 1 and 3 have dispensers and button 2 has none, so the orders must skip the gap.
    ASSERT_TRUE(term->WriteInteger(kDystr, "Dystr_1", 4));
    ASSERT_TRUE(term->WriteInteger(kDystr, "Dystr_3", 7));
    QStringList log;
    bool udane = true;
    // udane is captured by reference, so changing it later affects objects the factory has yet to
    // make.
    SetDispOrderFactory([&] { return std::make_unique<ZapisaneZlecenia>(log, udane); });

    ASSERT_TRUE(konf->SetMoznaSprzedTankZaplataWKasie(ozwkZadanieAutoryzacji));
    // The old keys are cleared first, and the dispensers are then marked in button order. The
    // other way round, the clearing would wipe the new marks.
    EXPECT_EQ(log, (QStringList{"ClearKeys", "4=1", "7=1"}));
    EXPECT_EQ(konf->MoznaSprzedTankZaplataWKasie(), ozwkZadanieAutoryzacji);
    EXPECT_TRUE(konf->DostepneFormyPlat().contains(fpZaplataWKasie));

    log.clear();
    // Switching off stops after clearing, and the till payment leaves the list of available forms.
    ASSERT_TRUE(konf->SetMoznaSprzedTankZaplataWKasie(ozwkIsOFF));
    EXPECT_EQ(log, QStringList{"ClearKeys"});
    EXPECT_FALSE(konf->DostepneFormyPlat().contains(fpZaplataWKasie));

    log.clear();
    udane = false;
    // The setter still returns true when clearing fails. Its result speaks of the saved setting,
    // not of the remote orders.
    ASSERT_TRUE(konf->SetMoznaSprzedTankZaplataWKasie(ozwkInformacjaDoSystemu));
    EXPECT_EQ(log, QStringList{"ClearKeys"}) << "nothing is marked after a failed clear";

    // A factory that throws must not disturb the caller: the exception stays inside the setter and
    // the setting is saved.
    SetDispOrderFactory([]() -> std::unique_ptr<ITdmDispOrder> { throw std::runtime_error("brak usługi"); });
    EXPECT_TRUE(konf->SetMoznaSprzedTankZaplataWKasie(ozwkZadanieAutoryzacji));
    EXPECT_EQ(konf->MoznaSprzedTankZaplataWKasie(), ozwkZadanieAutoryzacji);
}

TEST_F(TankKonfTest, DispenserButtonsPlacementAndTemplates)
{
    ASSERT_TRUE(term->WriteInteger(kDystr, "Dystr_2", 5));
    {
        db::RoundTripCounter licznik(db());
        // Checked first, because a counter that is not running would also report 0 statements.
        ASSERT_TRUE(licznik.isActive());
        // Numbers outside the ten buttons give 0 without asking the database, as the count below
        // confirms.
        EXPECT_EQ(konf->Dystr_GetNr(0), 0);
        EXPECT_EQ(konf->Dystr_GetNr(11), 0);
        EXPECT_EQ(licznik.statements(), 0);
    }
    // The search covers numbers this object has already read. Dispenser 5 is stored for button 2
    // but is not found until Dystr_GetNr(2) has loaded it.
    EXPECT_EQ(konf->Dystr_ZnajdzPrzycisk(5), 0) << "not read yet";
    EXPECT_EQ(konf->Dystr_GetNr(2), 5);
    EXPECT_EQ(konf->Dystr_ZnajdzPrzycisk(5), 2);
    // Saving changes the store and not the number already remembered, so the old object keeps
    // answering 5 and a new one reads 6.
    ASSERT_TRUE(konf->Dystr_Zapisz(2, 6));
    EXPECT_EQ(konf->Dystr_GetNr(2), 5) << "the module keeps what it read first";
    EXPECT_EQ(TTankKonf("T1", session, clock).Dystr_GetNr(2), 6);

    // The text holds the left, top, right and bottom edges. A missing, unreadable or negative part
    // makes the result false, yet the rectangle is still filled, with -1 for parts that are
    // missing or unreadable. QRect counts both corners in, so 10 to 300 is 291 wide.
    const struct { const char *param; bool pelny; QRect r; } miejsca[] = {
        {"10;20;300;400", true, QRect(QPoint(10, 20), QPoint(300, 400))},
        {"10;20;-1;400", false, QRect(QPoint(10, 20), QPoint(-1, 400))},
        {"10;20", false, QRect(QPoint(10, 20), QPoint(-1, -1))},
        {"10;x;300;400", false, QRect(QPoint(10, -1), QPoint(300, 400))},
    };
    for (const auto &m : miejsca) {
        SCOPED_TRACE(m.param);
        ASSERT_TRUE(konf->Dystr_ZapiszParam(3, m.param));
        QRect r;
        EXPECT_EQ(konf->Dystr_GetParam(3, r), m.pelny);
        EXPECT_EQ(r, m.r);
    }

    // Both "/r" and "<br>" become line breaks. Outer spaces go and inner ones stay, hence the
    // space on either side of the first break. The template's name is trimmed and matched in any
    // letter case, and a true second argument puts the text in upper case.
    ASSERT_TRUE(konf->SzablonPrzyciskuZapisz(" Tankuj ", " Nr /r Paliwo<br>Kwota "));
    EXPECT_EQ(konf->SzablonPrzycisku("TANKUJ", false), QStringLiteral("Nr \r\n Paliwo\r\nKwota"));
    EXPECT_EQ(konf->SzablonPrzycisku("tankuj", true), QStringLiteral("NR \r\n PALIWO\r\nKWOTA"));
    EXPECT_FALSE(konf->SzablonPrzyciskuZapisz("  ", "x"));
    // Slot 12 can be saved but reads as empty, while 17 is refused at once. Slot 1 works both
    // ways, accepts "/R" as well as "/r", and is read in upper case.
    ASSERT_TRUE(konf->Dystryb_SzablonPrzyciskuZapisz(12, "d12"));
    EXPECT_EQ(term->ReadString("ViduvoriKonfig\\SzablonyPrzyciskow", "DystrybutorPrzycisk_12", ""), QStringLiteral("d12"));
    EXPECT_EQ(konf->Dystryb_SzablonPrzycisku(12), QString());
    EXPECT_FALSE(konf->Dystryb_SzablonPrzyciskuZapisz(17, "x"));
    ASSERT_TRUE(konf->Dystryb_SzablonPrzyciskuZapisz(1, "a/Rb"));
    EXPECT_EQ(konf->Dystryb_SzablonPrzycisku(1), QStringLiteral("A\r\nB"));

    // A missing limit is worked out and written at the first read: 4, or 10 with
    // Max10Dystrybutorow on. The written value then counts, so it is deleted before the second
    // case.
    EXPECT_EQ(konf->Max_Stanowisk(), 4);
    EXPECT_EQ(term->ReadInteger(kDystr, "MaxStanowiskPrzyciskow", -1), 4);
    ASSERT_TRUE(term->DelValue(kDystr, "MaxStanowiskPrzyciskow"));
    ASSERT_TRUE(term->WriteBool(kDystr, "Max10Dystrybutorow", true));
    EXPECT_EQ(konf->Max_Stanowisk(), 10);

    // The correction may lie between -10 and 10, both included. Anything outside counts as no
    // correction and not as the nearest limit, so -10.0001 gives 0.
    for (auto [zapis, odczyt] : {std::pair{"12.5", "0"}, {"-10", "-10"}, {"10", "10"}, {"-10.0001", "0"}, {"3.25", "3.25"}}) {
        SCOPED_TRACE(zapis);
        ASSERT_TRUE(konf->SetDystr_KorektaProgGotowka_L(kw(zapis)));
        EXPECT_EQ(konf->Dystr_KorektaProgGotowka_L(), kw(odczyt));
    }
    // The -10 limit does not apply to this correction.
    ASSERT_TRUE(konf->SetDystr_KorektaUtaDkv(kw("-15")));
    EXPECT_EQ(konf->Dystr_KorektaUtaDkv(), kw("-15"));

    // The upper limit 3 is applied on saving. A negative number that reached the store another way
    // is read as 0.
    ASSERT_TRUE(konf->SetMax_IloscPustychTankowan(7));
    EXPECT_EQ(term->ReadInteger(kDystr, "MaxTankNaZero", -1), 3);
    ASSERT_TRUE(term->WriteInteger(kDystr, "MaxTankNaZero", -2));
    EXPECT_EQ(konf->Max_IloscPustychTankowan(), 0);
    EXPECT_TRUE(konf->Get_Przycisk_BlokPoPrzekroczeniuKwoty(11));
}

TEST_F(TankKonfTest, DispenserFailuresAreSetLoggedAndClearedOnTheTerminalsPositions)
{
    ASSERT_TRUE(term->WriteInteger(kDystr, "Dystr_1", 4));
    ASSERT_TRUE(term->WriteInteger(kDystr, "Dystr_2", 7));
    ASSERT_TRUE(term->WriteInteger(kDystr, "Dystr_3", 9));
    // Failures are kept under the dispenser's own number, 4, 7 or 9, and not under the button it
    // sits on.
    for (int d : {4, 7, 9})
        ASSERT_TRUE(konf->Dystr_SetAwaria(d, QStringLiteral("brak papieru")));
    QString opis;
    QDateTime kiedy;
    EXPECT_TRUE(konf->Dystr_OpisAwarii(7, opis, kiedy));
    // The text was saved in lower case and comes back in upper case, which also affects the log
    // lines checked below.
    EXPECT_EQ(opis, QStringLiteral("BRAK PAPIERU"));
    EXPECT_EQ(kiedy, clock.now());

    // 0 names no single dispenser and clears several at once, here 4 and 7.
    ASSERT_TRUE(konf->Dystr_KasujAwarie(0));
    EXPECT_FALSE(konf->Dystr_CzyJestAwaria(4));
    EXPECT_FALSE(konf->Dystr_CzyJestAwaria(7));
    EXPECT_TRUE(konf->Dystr_CzyJestAwaria(9)) << "position 3 is not the terminal's";
    // Without a current failure the output text is emptied, even though the old description is
    // still stored.
    EXPECT_FALSE(konf->Dystr_OpisAwarii(4, opis, kiedy));
    EXPECT_EQ(opis, QString());
    EXPECT_EQ(term->ReadString(kDystr, "AwariaDystrOpis_4", ""), QStringLiteral("brak papieru")) << "the description stays";

    // An empty description clears the failure of that one dispenser.
    ASSERT_TRUE(konf->Dystr_SetAwaria(9, QString()));
    const QString log = ostrzezenia();
    EXPECT_TRUE(log.contains(QStringLiteral("AWARIA - Dystrybutor "))) << log.toStdString();
    // Setting a failure logs the text as it was given, while clearing logs the text read back from
    // the store, hence the upper case in the next check.
    EXPECT_TRUE(log.contains(QStringLiteral("Nr: 9 brak papieru"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("BRAK PAPIERU Skasowano"))) << log.toStdString();

    // Flags exist for 0 to 999. Setting number 1000 is ignored, and asking for it or for -1 gives
    // false.
    konf->Set_Flg_PistoletPodniesiony(999, true);
    konf->Set_Flg_PistoletPodniesiony(1000, true);
    EXPECT_TRUE(konf->Uwaga_Flg_PistoletPodniesiony(999));
    EXPECT_FALSE(konf->Uwaga_Flg_PistoletPodniesiony(1000));
    EXPECT_FALSE(konf->Uwaga_Flg_PistoletPodniesiony(-1));
}

TEST_F(TankKonfTest, LastFuellingIsPrintableForTheConfiguredMinutes)
{
    Currency kwota;
    QString paliwo;
    qint32 tr = -1;
    // Dispenser 0 is rejected before the outputs are written, so tr keeps its -1. An expired
    // fuelling, further down, sets the outputs to zero and empty instead.
    EXPECT_FALSE(konf->GetLastTank(0, kwota, paliwo, tr, false));
    EXPECT_EQ(tr, -1) << "outputs untouched";

    // The result is false although the fuelling is stored, as the next read proves, so it cannot
    // be used as a sign of success. With true as the last argument both the cash and the card
    // section receive it.
    EXPECT_FALSE(konf->SetLastTank(3, 41, kw("123.45"), QStringLiteral("on"), true));
    // The default limit is 5 minutes. At 4 the fuelling can still be read, and 2 more minutes take
    // it past the limit.
    clock.advanceMs(4 * 60 * 1000);
    EXPECT_TRUE(konf->GetLastTank(3, kwota, paliwo, tr, false));
    EXPECT_EQ(kwota, kw("123.45"));
    EXPECT_EQ(paliwo, QStringLiteral("ON"));
    EXPECT_EQ(tr, 41);
    EXPECT_TRUE(konf->GetLastTank(3, kwota, paliwo, tr, true));

    clock.advanceMs(2 * 60 * 1000);
    EXPECT_FALSE(konf->GetLastTank(3, kwota, paliwo, tr, false));
    EXPECT_EQ(kwota, Currency());
    EXPECT_EQ(paliwo, QString());
    EXPECT_EQ(tr, 0);

    // With false as the last argument just the cash section changes. The card section still holds
    // number 41, which has expired.
    EXPECT_FALSE(konf->SetLastTank(3, 42, kw("50"), QStringLiteral("PB95"), false));
    EXPECT_TRUE(konf->GetLastTank(3, kwota, paliwo, tr, false));
    EXPECT_FALSE(konf->GetLastTank(3, kwota, paliwo, tr, true)) << "the card section keeps the older fuelling";

    // An amount of 0 marks the section empty and keeps the rest.
    const QString sekcja = QStringLiteral("ViduvoriKonfig\\LastTank\\LastTank__Gotowka_3");
    // The section is emptied by its date alone: Data goes back to 2000-01-01, far past the limit,
    // while fuel and number stay from fuelling 42.
    EXPECT_FALSE(konf->SetLastTank(3, 43, Currency(), QStringLiteral("LPG"), false));
    EXPECT_FALSE(konf->GetLastTank(3, kwota, paliwo, tr, false));
    EXPECT_EQ(term->ReadDateTime(sekcja, "Data", QDateTime()), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_EQ(term->ReadString(sekcja, "Paliwo", ""), QStringLiteral("PB95"));
    EXPECT_EQ(term->ReadInteger(sekcja, "TrID", 0), 42);
}

TEST_F(TankKonfTest, PaymentDevicesAndServiceCards)
{
    // Each read raises the stored number and returns the new one, so calling this merely to look
    // uses up a number.
    EXPECT_EQ(konf->Eftpos_KolejnyNrWydruku(), 1);
    EXPECT_EQ(konf->Eftpos_KolejnyNrWydruku(), 2);

    // Accepting euros needs both the switch and a currency id. With the id at its default of 0 the
    // answer stays false.
    ASSERT_TRUE(term->WriteBool(kSprzedaz, "AkceptujeEUR", true));
    EXPECT_FALSE(konf->Akceptator_AkceptujeEUR());
    ASSERT_TRUE(term->WriteInteger("ViduvoriKonfig\\Waluty", "WalutaID_EUR", 2));
    EXPECT_TRUE(konf->Akceptator_AkceptujeEUR());

    EXPECT_FALSE(konf->Eftpos_WersjaEService());
    // The protocol name is compared without regard to letter case.
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\Monetnik", "EftposQZX_Protokol", "eSERVice"));
    EXPECT_TRUE(konf->Eftpos_WersjaEService());
    // A closing backslash is added, and the letters keep their case, unlike the image and sound
    // paths.
    EXPECT_EQ(konf->Eftpos_PathToWydruki(), QStringLiteral("C:\\Vask\\RaportyTerminala\\"));

    // With all slots empty no code is a service card; the slots are created.
    for (const char *kod : {"", "X1"})
        EXPECT_FALSE(konf->CzyKartaJestKartaSerwisowa(kod)) << kod;
    EXPECT_TRUE(term->ValueExists("ViduvoriKonfig\\Karty", "KSerwis_Nr4"));
    // The stored code is put in upper case and then compared exactly, so "AB12CD" matches and the
    // same code in lower case does not.
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\Karty", "KSerwis_Nr3", "ab12cd"));
    EXPECT_TRUE(konf->CzyKartaJestKartaSerwisowa("AB12CD"));
    EXPECT_FALSE(konf->CzyKartaJestKartaSerwisowa("ab12cd"));
    // An empty code must not match an empty slot. The check also creates the missing slot, as the
    // next line shows.
    EXPECT_FALSE(konf->CzyKartaJestKartaSerwisowaDoRaportowania(""));
    EXPECT_TRUE(term->ValueExists("ViduvoriKonfig\\Karty", "KSerwis_Raporty"));
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\Karty", "KSerwis_Raporty", "r9"));
    EXPECT_TRUE(konf->CzyKartaJestKartaSerwisowaDoRaportowania("R9"));
    // Card codes must stay out of the warnings log, so the code is searched for in any letter
    // case.
    EXPECT_FALSE(ostrzezenia().contains("AB12CD", Qt::CaseInsensitive));

    ASSERT_TRUE(konf->SetEftpos_AwariaKomunikat(QStringLiteral("Brak łącza")));
    // The message is stored with the current date and minute in front. Clearing it leaves no time
    // stamp behind and logs the whole old message.
    EXPECT_EQ(konf->eftpos_AwariaKomunikat(), QStringLiteral("2024-03-05 14:07 Brak łącza"));
    ASSERT_TRUE(konf->SetEftpos_AwariaKomunikat(QString()));
    EXPECT_EQ(konf->eftpos_AwariaKomunikat(), QString());
    EXPECT_TRUE(ostrzezenia().contains(QStringLiteral("2024-03-05 14:07 Brak łącza Skasowano"))) << ostrzezenia().toStdString();
}

TEST_F(TankKonfTest, QzxBatchDateBecomesTheLastReportDate)
{
    const QString eft = QStringLiteral("ViduvoriKonfig\\Eftpos");
    ASSERT_TRUE(term->WriteDateTime(eft, "DataOstRaportu", QDateTime(QDate(2024, 3, 1), QTime(10, 0))));
    // For other terminal types the time of day is cut off, so 10:00 becomes midnight.
    EXPECT_EQ(konf->Eftpos_DataOstRaportu(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));

    // With this terminal type the newest row of tank_qzxbatch decides. Its full time is returned
    // and also written over the stored date, so this read changes the store.
    ASSERT_TRUE(term->WriteInteger("ViduvoriKonfig\\Eftpos\\srv", "TypTerminalaEftpos", etQZX));
    exec("insert into tank_qzxbatch (tankqzxbatchid, stanowiskoid, datawykonania) values "
         "(1, 1, '2024-03-02 08:00'), (2, 1, '2024-03-04 22:15')");
    const QDateTime partia(QDate(2024, 3, 4), QTime(22, 15));
    EXPECT_EQ(konf->Eftpos_DataOstRaportu(), partia);
    EXPECT_EQ(term->ReadDateTime(eft, "DataOstRaportu", QDateTime()), partia);
}

// Stands in for the running report generator, with an answer the test can switch.
class D5Biegnie : public IAutoGenD5
{
public:
    bool IsRunning() const override { return biegnie; }
    bool biegnie = false;
};

TEST_F(TankKonfTest, ScheduleAndFiscalPrinter)
{
    // Stored times of day are joined to today's date on reading, so callers can compare them with
    // the clock. The date 2019-07-08 written below has no effect for the same reason.
    EXPECT_EQ(konf->PrzerwaTechDO(), QDateTime(clock.now().date(), QTime(23, 40)));
    EXPECT_EQ(konf->PrzerwaTechOD(), QDateTime(clock.now().date(), QTime(23, 59, 59)));
    ASSERT_TRUE(term->WriteDateTime("ViduvoriKonfig\\Restarter", "Dzien_Godzina", QDateTime(QDate(2019, 7, 8), QTime(5, 30))));
    EXPECT_EQ(konf->RestartGodzina(), QDateTime(clock.now().date(), QTime(5, 30)));
    EXPECT_EQ(konf->DrukFisk_DataRapDob(), QDateTime(QDate(2024, 3, 4), QTime(23, 59, 59, 999)));
    EXPECT_EQ(konf->DrukFisk_OstPoprawnyRapDob(), konf->DrukFisk_DataRapDob());
    ASSERT_TRUE(konf->SetDrukFisk_PlanowanyCzasRapDob(QDateTime(QDate(2024, 1, 1), QTime(22, 10))));
    // Just the ordinary time was set, and the ODM method gives 22:10 as well.
    EXPECT_EQ(konf->DrukFisk_PlanowanyCzasRapDob_ODM().time(), QTime(22, 10));

    D5Biegnie d5;
    SetAutoGenD5(&d5);
    EXPECT_FALSE(konf->PrzerwaTechWtoku());
    d5.biegnie = true;
    // The stored mark is still at its default of false, so the running generator alone makes the
    // break count as in progress.
    EXPECT_TRUE(konf->PrzerwaTechWtoku());

    const QString druk = QStringLiteral("ViduvoriKonfig\\DrukFiskalna");
    ASSERT_TRUE(konf->SetDrukFisk_Awaria(true));
    const QDateTime pierwsza = clock.now();
    clock.advanceMs(60000);
    // A failure reported again a minute later keeps the first date and adds no second log line, so
    // the date tells when the trouble began.
    ASSERT_TRUE(konf->SetDrukFisk_Awaria(true));
    EXPECT_EQ(term->ReadDateTime(druk, "AwariaDrukarki_Data", QDateTime()), pierwsza);
    EXPECT_EQ(ostrzezenia().count(QStringLiteral("AwariaDrukarki")), 1) << ostrzezenia().toStdString();
    ASSERT_TRUE(konf->SetDrukFisk_Awaria(false));
    EXPECT_FALSE(konf->DrukFisk_Awaria());

    ASSERT_TRUE(konf->SetDrukFisk_Direct(true));
    // The switch is kept as an integer, 1 for on, and can still be read as a bool.
    EXPECT_EQ(term->ReadInteger(druk, "DrukarkaFiskalnaBezFisk", -1), 1);
    EXPECT_TRUE(konf->DrukFisk_Direct());

    ASSERT_TRUE(glob->WriteBool("Sprzedaz\\Fiskalizacja\\Gotowka", "FiskalizowacWZ", true));
    ASSERT_TRUE(glob->WriteBool("Sprzedaz\\Fiskalizacja\\Karta", "FiskalizowacFV", true));
    // Typ 3 looks at FiskalizowacWZ and typ 1 at FiskalizowacFV. Forms 1 and 16 use the Gotowka
    // section and form 4 uses Karta. So 3 with 16 finds the WZ switch under Gotowka, 1 with 16
    // finds no FV switch there, and typ 9 matches neither.
    const struct { int typ, forma; bool wynik; } plan[] = {
        {3, 16, true}, {3, 1, true}, {1, 16, false}, {1, 4, true}, {9, 1, false}, {3, 4, false},
    };
    for (const auto &p : plan)
        EXPECT_EQ(konf->PlanFisk_ParagonDo(p.typ, p.forma), p.wynik) << p.typ << "," << p.forma;

    // The tax number on receipts also switches it on for this workstation, never off.
    SetLocalRegAccess(std::make_unique<TRegAccess>(session));
    // A second workstation is made so that a value written for the computer can be told from one
    // written for terminal T1.
    ASSERT_TRUE(glob->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("BIURO")));
    ASSERT_TRUE(LocalRegAccess()->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\BIURO"), false));
    ASSERT_TRUE(konf->SetDrukFisk_NIPnaParagon(false));
    EXPECT_FALSE(LocalRegAccess()->ValueExists("Sprzedaz", "NipNaParagon"));
    EXPECT_FALSE(konf->DrukFisk_NIPnaParagon());
    ASSERT_TRUE(konf->SetDrukFisk_NIPnaParagon(true));
    EXPECT_TRUE(LocalRegAccess()->ReadBool("Sprzedaz", "NipNaParagon", false));
    // TearDown() does not reset the local accessor, so the test has to drop it before the session
    // ends.
    SetLocalRegAccess(nullptr);

    EXPECT_FALSE(konf->JestOstatniDzinMiesiaca());
    // A leap year's 29 February, so the method has to know the length of the month and cannot
    // count on 28 days.
    clock.setNow(QDate(2024, 2, 29), QTime(12, 0));
    EXPECT_TRUE(konf->JestOstatniDzinMiesiaca());
}

TEST_F(TankKonfTest, PrintersFollowTheStationsTableAndThePluggedMark)
{
    TStationVars vars = StationVars();
    // The station's variables belong to the process and TearDown() does not restore them, so the
    // test keeps a copy and puts it back at the end.
    const TStationVars stare = vars;
    // Ten empty names, where printer number n sits at index n - 1. Printer 8 is therefore index 7
    // below, and printer 10 is index 9.
    vars.PrinterNames = QStringList(10, QString());
    SetStationVars(vars);
    const QString drukarki = QStringLiteral("ViduvoriKonfig\\Drukarki");
    ASSERT_TRUE(term->WriteString(drukarki, "FakturaZParOryginal", "hp_biuro"));
    // A configured printer is not used until printer 8 is marked as plugged. Until then the answer
    // is the DoPliku2 default.
    EXPECT_EQ(konf->Drukarka_FVoryg(), QStringLiteral("DoPliku2"));
    ASSERT_TRUE(term->WriteBool("Drukarki\\8\\SalePrinter", "Plugged", true));
    EXPECT_EQ(konf->Drukarka_FVoryg(), QStringLiteral("HP_BIURO"));
    EXPECT_EQ(konf->Eftpos_DrukarkaPotwierdzeniowa(), QStringLiteral("HP_BIURO"));

    // A name in the station's table wins over the terminal's own setting, even while that setting
    // is present and plugged.
    vars.PrinterNames[7] = QStringLiteral("Stacja8");
    vars.PrinterNames[9] = QStringLiteral("Potw10");
    SetStationVars(vars);
    EXPECT_EQ(konf->Drukarka_FVoryg(), QStringLiteral("Stacja8"));
    // The confirmation printer shared the invoice printer while slot 10 was empty and now has its
    // own. Reports for the payment terminal stay on printer 8, while Drukarka_Raporty() follows
    // printer 10.
    EXPECT_EQ(konf->Eftpos_DrukarkaPotwierdzeniowa(), QStringLiteral("Potw10"));
    EXPECT_EQ(konf->Eftpos_DrukarkaRaportowa(), QStringLiteral("Stacja8"));
    EXPECT_EQ(konf->Drukarka_Raporty(), QStringLiteral("Potw10"));
    SetStationVars(stare);
}

TEST_F(TankKonfTest, PathsScreensColoursAndTexts)
{
    EXPECT_EQ(konf->GetPathToImages(), QStringLiteral("C:\\VASK\\IMG\\"));
    EXPECT_EQ(konf->GetPathToSounds(), QStringLiteral("C:\\VASK\\SOUNDS\\"));
    EXPECT_EQ(konf->GetPathToWWW(), QStringLiteral("C:\\VASK\\HTML\\"));
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\Path", "ImgPath", "d:\\obrazy"));
    // The path is put in upper case and gets the closing backslash it was stored without.
    EXPECT_EQ(konf->GetPathToImages(), QStringLiteral("D:\\OBRAZY\\"));
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\Path", "DrvPath", "e:\\drv"));
    // The terminal's own driver path is ignored, and the global one is used, until
    // PathNiezalezneOdGlobal is on.
    EXPECT_EQ(konf->GetPathToDRV(), QStringLiteral("C:\\VASK\\DRV\\"));
    ASSERT_TRUE(term->WriteBool("ViduvoriKonfig\\Path", "PathNiezalezneOdGlobal", true));
    EXPECT_EQ(konf->GetPathToDRV(), QStringLiteral("E:\\DRV\\"));

    // 5 belongs to no window and gives an empty path, while 3 is the payment form window, whose
    // stored name is trimmed.
    EXPECT_EQ(konf->GetPathToHTML(5), QString());
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\KonfHTML", "OknoWybFormPlatnosci", "  forma.html "));
    EXPECT_EQ(konf->GetPathToHTML(3), QStringLiteral("forma.html"));

    EXPECT_TRUE(konf->ProjektGraficznyV2()) << "V2 unless set";
    // A stored empty string is not a missing value, so the default V2 does not step in and the
    // project stays empty.
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\Profil", "Projekt", ""));
    TTankKonf pusty("T1", session, clock);
    EXPECT_EQ(pusty.ProjektGraficzny(), QString());
    EXPECT_FALSE(pusty.ProjektGraficznyV2());
    ASSERT_TRUE(term->WriteString("ViduvoriKonfig\\Profil", "Projekt", "v2"));
    EXPECT_EQ(pusty.ProjektGraficzny(), QString()) << "kept for the module's life";
    EXPECT_TRUE(TTankKonf("T1", session, clock).ProjektGraficznyV2());

    // A leading X, $ or 0x marks a hexadecimal number and plain digits are decimal, so "0x10" is
    // 16 but "123" is 123. Text that cannot be read, or is empty, gives white.
    const struct { const char *tekst; qint32 kolor; } kolory[] = {
        {"X0000FF", 255}, {"x00FF00", 0xFF00}, {"$FF0000", 0xFF0000}, {"0x10", 16}, {"123", 123}, {"ZZ", 0xFFFFFF}, {"", 0xFFFFFF},
    };
    for (const auto &k : kolory)
        EXPECT_EQ(TTankKonf::HexToColor(k.tekst), k.kolor) << k.tekst;

    ASSERT_TRUE(term->WriteInteger("ViduvoriKonfig\\Czcionki", "RozmiarTekst", 14));
    EXPECT_EQ(konf->font_RozmiarTekst(), 14);

    // The language number picks the ending of the stored name: 1 adds ANG and 2 adds DE. For
    // language 0 nothing is stored here, so the text passed in comes back.
    ASSERT_TRUE(glob->WriteString("ROZORERARORU\\Teksty", "PowitanieANG", "Welcome"));
    EXPECT_EQ(konf->MultiLangRead("Powitanie", 1, "Witaj"), QStringLiteral("Welcome"));
    EXPECT_EQ(konf->MultiLangRead("Powitanie", 0, "Witaj"), QStringLiteral("Witaj"));
    ASSERT_TRUE(konf->MultiLangWrite("Powitanie", 2, "Willkommen"));
    EXPECT_EQ(glob->ReadString("ROZORERARORU\\Teksty", "PowitanieDE", ""), QStringLiteral("Willkommen"));
    ASSERT_TRUE(konf->Set_TXT("Stopka", "Dziękujemy"));
    // Saved as "Stopka" and found as "stopka", so names match in any letter case.
    EXPECT_EQ(konf->Get_TXT("stopka"), QStringLiteral("Dziękujemy"));
}

TEST_F(TankKonfTest, VouchersAndDiscounts)
{
    // The fixture's module has already written the voucher values. It is dropped and the key
    // deleted, so that the new module has to create them again.
    konf.reset();
    ASSERT_TRUE(glob->DelKey("ROZORERARORU\\Bony"));
    konf = std::make_unique<TTankKonf>("T1", session, clock);
    const QString bony = QStringLiteral("ROZORERARORU\\Bony");
    EXPECT_TRUE(glob->ValueExists(bony, "NrWlasciciela"));
    // The fallback "x" tells an empty stored value from a missing one.
    EXPECT_EQ(glob->ReadString(bony, "NrWlasciciela", "x"), QString());
    // The method answers 0.02, although the table's default for a missing value is 0.01.
    EXPECT_EQ(konf->vxlBony_MinimalnaKwotaBonu(), kw("0.02"));
    EXPECT_EQ(glob->ReadInteger(bony, "OkresWaznosciDni", -1), 7);

    ASSERT_TRUE(konf->SetMoznaSprzedNaBon(true));
    ASSERT_TRUE(glob->WriteString(bony, "NrWlasciciela", " ab12 "));
    // The number is trimmed, put in upper case and cut to three characters, so " ab12 " gives AB1.
    // A single letter still reads as A but is not enough to switch vouchers on.
    EXPECT_EQ(konf->vxlBony_NrKontrah(), QStringLiteral("AB1"));
    EXPECT_TRUE(konf->vxlbony_ON());
    ASSERT_TRUE(glob->WriteString(bony, "NrWlasciciela", "a"));
    EXPECT_EQ(konf->vxlBony_NrKontrah(), QStringLiteral("A"));
    EXPECT_FALSE(konf->vxlbony_ON());

    ASSERT_TRUE(glob->WriteInteger(bony, "OkresWaznosciDni", 0));
    // A stored validity of 0 days is read as 1.
    EXPECT_EQ(konf->vxlBony_OkresWaznoscidni(), 1);
    // The extra time is limited to 0 to 10 on saving, so 15 is stored as 10 and -3 as 0.
    for (auto [zapis, zapisane] : {std::pair{15, 10}, {-3, 0}, {4, 4}}) {
        ASSERT_TRUE(konf->SetVxlBony_DodatkowyCzasNaWydrukTylkoBonu(zapis));
        EXPECT_EQ(term->ReadInteger(bony, "DodatkowyCzasNaWydrukBonu", -1), zapisane) << zapis;
    }

    EXPECT_FALSE(konf->BonyNaMyjnie());
    EXPECT_FALSE(konf->VxlPkt2());
    EXPECT_FALSE(konf->Rabaty_TrzebaOdczytacKarteKlienta());
    // The kupon transaction alone turns all three answers from false to true. It is given in lower
    // case and still recognised.
    ASSERT_TRUE(konf->SetTrTankowanie("kupon"));
    EXPECT_TRUE(konf->BonyNaMyjnie());
    EXPECT_TRUE(konf->VxlPkt2());
    EXPECT_TRUE(konf->Rabaty_TrzebaOdczytacKarteKlienta());

    for (int d = 1; d <= 7; ++d)
        EXPECT_TRUE(konf->GetRabatDzien(d)) << d;
}

// --- The cache, the change flag and the on/off state --------------------------

TEST_F(TankKonfTest, CacheListMatchesKeysExactlyButForgetsThemIgnoringCase)
{
    // VariableName selects the entry that oAdd(), oGet() and IsEmpty() then work on, so it has to
    // be set before each change of key.
    TRecRegCacheLst lista(clock);
    lista.VariableName = "Klucz";
    EXPECT_EQ(lista.oAdd(5, 0), QVariant(5)) << "off: passes the value on";
    EXPECT_TRUE(lista.IsEmpty());
    lista.isON = true;
    lista.oAdd(5, 0);
    // Adding under a key that already has an entry does not replace it, which is why oGet() still
    // gives 5. The entry has to be cleared or expire first.
    lista.oAdd(6, 0);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.oGet(), QVariant(5));
    lista.VariableName = "KLUCZ";
    // Looking up "KLUCZ" misses the entry saved as "Klucz", yet ClearItem() with a third spelling
    // removes it. Clearing is the wider of the two.
    EXPECT_TRUE(lista.IsEmpty());
    lista.ClearItem("kLUCZ");
    lista.VariableName = "Klucz";
    EXPECT_TRUE(lista.IsEmpty());

    // oRead() returns the entry if there is one and otherwise stores the value it is given. The
    // second call passes 2 and still gets 1.
    EXPECT_EQ(lista.oRead("Trwa", 1), QVariant(1));
    EXPECT_EQ(lista.oRead("Trwa", 2), QVariant(1));
    lista.VariableName = "Krotki";
    // A lifetime of 1 s holds at 999 ms and ends at exactly 1000. The check for emptiness drops
    // the expired entry itself, which leaves "Trwa" as the one counted below.
    lista.oAdd(true, 1);
    clock.advanceMs(999);
    EXPECT_FALSE(lista.IsEmpty());
    clock.advanceMs(1);
    EXPECT_TRUE(lista.IsEmpty());
    EXPECT_EQ(lista.Count(), 1) << "the expired entry is dropped";
}

TEST_F(TankKonfTest, ChangeFlagReadTrueEmptiesTheCacheAndFuelNames)
{
    exec("insert into poztow (id, aktywny, nazwa, nazwaskr, typpoztow) values (1, 1, 'Diesel', 'ON', 1), (2, 1, 'Benzyna', 'PB95', 1)");
    // Dispenser 3 is found by userdispid and not by the row's id of 10. Fuel 1 fills two of its
    // three places but is listed once.
    exec("insert into dispdesc (id, userdispid, typ, paliwo1, paliwo2, paliwo3) values (10, 3, 26, 1, 2, 1)");
    EXPECT_EQ(konf->GetListePaliw(3), QStringLiteral("ON PB95"));
    EXPECT_EQ(konf->Dystr_GetDesc(3), QStringLiteral("Dystrybutor Nr: 3   ( typ: DOMS DPP port1 )"));
    EXPECT_EQ(konf->Dystr_GetDesc(4), QStringLiteral("nie znalazł"));
    exec("update dispdesc set paliwo2 = null");
    // The cache is still off here, so the list of fuels is remembered separately from it.
    EXPECT_EQ(konf->GetListePaliw(3), QStringLiteral("ON PB95")) << "remembered";

    wlaczCache();
    // This read puts false into the cache, so the true written directly on the next line stays
    // hidden.
    EXPECT_FALSE(konf->MoznaSprzedNaKarte());
    ASSERT_TRUE(term->WriteBool(kSprzedaz, "FPKartaWlaczona", true));
    EXPECT_FALSE(konf->KonfIsChanged());
    EXPECT_FALSE(konf->MoznaSprzedNaKarte()) << "a false flag changes nothing";
    EXPECT_EQ(konf->GetListePaliw(3), QStringLiteral("ON PB95"));

    // A setter marked r forgets its own entry only; one marked C the whole cache.
    ASSERT_TRUE(konf->SetDystr_NozzleUpAndCall(false));
    EXPECT_FALSE(konf->MoznaSprzedNaKarte());
    // The cache is empty after this save, so the next read finds the stored true and caches it.
    // The false written after that is hidden in turn.
    ASSERT_TRUE(konf->SetDystr_RabatNaKarte(true));
    EXPECT_TRUE(konf->MoznaSprzedNaKarte());
    ASSERT_TRUE(term->WriteBool(kSprzedaz, "FPKartaWlaczona", false));
    EXPECT_TRUE(konf->MoznaSprzedNaKarte());

    // The flag is set directly in the store, as another program would do it. Reading it as true is
    // what empties the cache and the fuel names, so a running terminal has to keep asking for it.
    ASSERT_TRUE(term->WriteBool("ViduvoriKonfig\\Inne", "BylaZmianaKonf", true));
    EXPECT_TRUE(konf->KonfIsChanged());
    EXPECT_FALSE(konf->MoznaSprzedNaKarte());
    // The second fuel was removed long before, and it is gone from the list just now. The
    // remaining two places hold the same fuel, listed once.
    EXPECT_EQ(konf->GetListePaliw(3), QStringLiteral("ON"));
    EXPECT_TRUE(konf->KonfIsChanged()) << "reading never resets it";
}

TEST_F(TankKonfTest, OnOffStateWrittenElsewhereShowsWithinEightSeconds)
{
    // Plays another program working on the same store, with its own remembered state.
    TTankKonf inny("T1", session, clock);
    EXPECT_FALSE(konf->JestWlaczony());
    clock.advanceMs(2000);
    EXPECT_FALSE(konf->JestWlaczony());
    ASSERT_TRUE(inny.SetJestWlaczony(true));
    // The time counts from the read at 2 s. Seven seconds later the remembered false still
    // answers, and at 8.1 s the store is read again. The extra 100 ms covers the 55 ms ticks, as 8
    // s is not a whole number of them.
    clock.advanceMs(7000);
    EXPECT_FALSE(konf->JestWlaczony()) << "remembered between re-reads";
    clock.advanceMs(1100); // ticks of 55 ms
    EXPECT_TRUE(konf->JestWlaczony());

    ASSERT_TRUE(inny.SetKonfIsChanged(true));
    // Reading the flag as true restarts the wait and makes it 10 s, so the old state survives the
    // next 9 s and is gone after 10.1.
    EXPECT_TRUE(konf->KonfIsChanged());
    ASSERT_TRUE(inny.SetJestWlaczony(false));
    clock.advanceMs(9000);
    EXPECT_TRUE(konf->JestWlaczony()) << "10 s after the flag was read";
    clock.advanceMs(1100);
    EXPECT_FALSE(konf->JestWlaczony());
}

TEST_F(TankKonfTest, SharedModuleStationAndRunLog)
{
    ASSERT_TRUE(term->WriteFloat(kSprzedaz, "MaxKwotaTank", 1500));
    // The shared module takes its terminal from the name set in SetUp(). The free function for the
    // largest amount then reads through it and returns the stored 1500.
    ASSERT_TRUE(UtworzTankKonf());
    EXPECT_EQ(TankKonf()->Stanowisko(), QStringLiteral("T1"));
    EXPECT_EQ(MaxKwotaTankowaniaGlob(), kw("1500"));
    ZwolnijTankKonf();
    // After release the pointer is null, so callers have to check it.
    EXPECT_EQ(TankKonf(), nullptr);
    // Marks the terminal as active in the global branch under its own name and records the time of
    // the change. The two times are compared as text down to the millisecond, which makes a
    // difference easy to read.
    ASSERT_TRUE(konf->SetViduvoriStation(true));
    EXPECT_TRUE(glob->ReadBool("ROZORERARORU\\STANOWISKA\\T1", "Aktywny", false));
    EXPECT_EQ(glob->ReadDateTime("ROZORERARORU\\STANOWISKA\\T1", "DataZmianyKonf", QDateTime()).toString(Qt::ISODateWithMs).toStdString(),
              clock.now().toString(Qt::ISODateWithMs).toStdString());

    // No terminal named: the workstation the program runs on, which becomes the one in use.
    SetStanowiskoRozoReraroru(QString());
    SetLocalRegAccess(std::make_unique<TRegAccess>(session));
    ASSERT_TRUE(LocalRegAccess()->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\T1"), false));
    // With an empty name the constructor takes the name from the local accessor's path and also
    // stores it for the whole process. TearDown() sets that name back.
    EXPECT_EQ(TTankKonf(QString(), session, clock).Stanowisko(), QStringLiteral("T1"));
    EXPECT_EQ(StanowiskoRozoReraroru(), QStringLiteral("T1"));
    SetLocalRegAccess(nullptr);

    ASSERT_TRUE(konf->Ver_Save(3, 14, 15));
    qint32 a = 0, b = 0, c = 0;
    konf->Ver_Read(a, b, c);
    EXPECT_EQ(std::tuple(a, b, c), std::tuple(3, 14, 15));

    // The size of the process's memory is optional, so its presence is asserted before the value
    // is used.
    const std::optional<qint64> pamiec = ZestawRoboczyProcesu();
    ASSERT_TRUE(pamiec.has_value());
    EXPECT_GT(*pamiec, 0);
    // An empty text is logged as "Praca", the line that the pattern below looks for.
    LogPracaTerminala(QString());
    LogPracaTerminala(QStringLiteral("Start"));
    ZakonczLogPracaTerminala();
    // This log has dashes in its date, where the warnings log has underscores.
    QFile f(logi() + QStringLiteral("TankInfoPraca_2024-03-05.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QDir(logi()).entryList().join(' ').toStdString();
    const QString tekst = QString::fromUtf8(f.readAll());
    // The clock has not moved, so the time is matched exactly. The memory figure changes from run
    // to run and is just required to be a positive number.
    static const QRegularExpression praca(QStringLiteral("14:07:09:042 Praca  mem:[1-9][0-9]*\r?\n"));
    EXPECT_TRUE(tekst.contains(praca)) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Start  mem:")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("\r\n\r\nStop aplikacji\r\n\r\n  mem:"))) << tekst.toStdString();
}

TEST_F(TankKonfTest, OwnSessionIsAnotherConnectionAndAFailureKeepsTheBinding)
{
    // Written through the first connection and read later through another, so it must already be
    // committed by then.
    ASSERT_TRUE(term->WriteInteger(QStringLiteral("ViduvoriKonfig\\Inne"), QStringLiteral("MajVersion"), 7));
    auto wlasna = OtworzSesjeTankKonf(database().params());
    ASSERT_NE(wlasna, nullptr);
    // Each PostgreSQL connection is served by its own backend process, so different process ids
    // prove that this is not the test's connection under another name. Without a result row the
    // lambda gives 0.
    auto pid = [](QSqlDatabase d) {
        db::SqlQuery q(d, QStringLiteral("select pg_backend_pid()"));
        q.run();
        return q.next() ? q.value(0).toInt() : 0;
    };
    EXPECT_NE(pid(wlasna->database()), pid(db()));
    // The name is saved before the session is handed over, because it is needed after the session
    // is gone.
    const QString nazwa = wlasna->sessionName();
    konf->SetDBSession(wlasna);
    // The test gives up its reference, which leaves the module holding the session. If the module
    // kept no share in it, the connection would close here and the next read would fail.
    wlasna.reset();
    qint32 a = 0, b = 0, c = 0;
    konf->Ver_Read(a, b, c);
    EXPECT_EQ(a, 7) << "read through its own connection";
    konf.reset();
    EXPECT_FALSE(QSqlDatabase::contains(nazwa)) << "closed with its last user";

    // A copy with a database that does not exist. The timeout of 2 s limits the wait, and the
    // failure comes back as a null pointer instead of an exception.
    db::ConnectionParams zle = database().params();
    zle.database = QStringLiteral("nie_ma_takiej_bazy");
    zle.connectTimeoutSecs = 2;
    EXPECT_EQ(OtworzSesjeTankKonf(zle), nullptr);
}

} // namespace
