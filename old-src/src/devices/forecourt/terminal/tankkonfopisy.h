#pragma once

// The settings of a self-service terminal as one table: every value the
// terminal's configuration reads or writes, with its scope, key, type, default
// and how the store treats it. The store's plain getters and setters go
// through this table; the settings with a rule of their own use its rows too.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace vask::forecourt {

enum TTankFormPlat { fpNone, fpGotowka, fpKarta, fpZaplataWKasie, fpBOFlota, fpBonPaliwowy, fpBOFlotaDKV };
enum TTankZaplataWKasieOption { ozwkIsOFF, ozwkZadanieAutoryzacji, ozwkInformacjaDoSystemu };
enum TEventBrakPaliwa { ebpDoAutoDost, ebpZablokujDystryb, epbWaitNaAutoDost };
enum TAkceptator_Typ { atSodecoBNA, atMeiSC83, atMeiSC83_PLNEUR, atMei_MPOST };
enum TEftpos_Typ { etProcard, etQZX, etPolskieEPlatnosci };
enum TDrukFiskTyp { dftOrhmet, dftONLINE2019, dftZintegrowana };
enum TOrhmetAwariaEvent { oaeZablokowacPoAwarii, oaeDokonczycTransBezParagonu, oaePracowacDalej };

// Terminal: below \WORKSTATIONS\<terminal>; Global: below \GLOBAL.
enum class Zakres { Terminal, Global };

// Money is a float of whole units in the tree; an ordinal is an integer; a
// time of day keeps the fraction of the day only.
enum class TypUst { Bool, Integer, Ordinal, String, StringUpper, Money, TimeOfDay, DateTime };

enum ZnacznikUst : unsigned {
    kCache = 1,          // read through the cache
    kUsunWpis = 2,       // the setter forgets this setting's cache entry
    kCzyscCache = 4,     // the setter empties the whole cache
    kZapiszDomyslna = 8, // a missing value is written with its default when read
};

// One setting. Section and value name may hold "%1", the index (a number or,
// for the texts by key, the key itself). The default is text: "true"/"false",
// a number, a decimal amount, "HH:mm:ss", or for date-times "now", "zero"
// (the tree's empty date) or "yesterday" (yesterday 23:59:59.999).
struct TTankUstawienie
{
    const char16_t *wlasciwosc; // the property; also the cache key
    Zakres zakres;
    const char16_t *sekcja;
    const char16_t *wartosc;
    TypUst typ;
    const char16_t *domyslna;
    unsigned znaczniki;
    int ttl; // cache lifetime in seconds, 0 = no expiry
};

enum class TU {
    KonfIsChanged,
    JestWlaczony,
    TestUrzadzenPrzyStarcie,
    TestUrzadzenPrzedRozpSprzed,
    AktywnaTRSprzedazy,
    WykonywanieSerwisu,
    Ver_Maj,
    Ver_Min,
    Ver_Rel,
    GetTrManagerMonitorowanieProcesow,
    Notatka,
    Stanowisko_Aktywny,
    Stanowisko_DataZmianyKonf,
    WorkstationID,
    Dystr_Nr,
    Dystr_ZapiszCount,
    Dystr_GetOpis,
    Dystr_Kierunek,
    Dystr_Param,
    Dystr_CzyJestAwaria,
    Dystr_AwariaOpis,
    Dystr_AwariaData,
    Przycisk_BlokPoPrzekroczeniuKwoty,
    Max10Dystrybutorow,
    MaxStanowiskPrzyciskow,
    Max_IloscPustychTankowan,
    Dystr_MaxIloscBledowPrzyAutor,
    Dystr_NozzleUpAndCall,
    Dystr_SprawdzacStanPaliwa,
    Dystr_BezReklamy,
    Dystr_Mapa,
    Dystr_WyswietlNazwyPaliwNaPrzyciskach,
    Dystr_ProgNaLitryDystr1waz,
    Dystr_KorektaProgGotowka_L,
    Dystr_KorektaProgKarta_L,
    Dystr_KorektaUtaDkv,
    trybDystrybNaSprzedaz,
    trybDystrybTylkoTT,
    Dystr_ZmianaUseCase,
    SzablonPrzycisku,
    LastTankGot_Data,
    LastTankGot_Paliwo,
    LastTankGot_Kwota,
    LastTankGot_TrID,
    LastTankKar_Data,
    LastTankKar_Paliwo,
    LastTankKar_Kwota,
    LastTankKar_TrID,
    SprzedTankowanieON,
    SprzedDoladowanieON,
    MoznaSprzedNaGotowke,
    MoznaSprzedNaKarte,
    MoznaSprzedNaBon,
    MinKwotaTankowania,
    MAXKwotaTankowania,
    MinKwotaDoladowania,
    ProgramowanieLoLevel_MinimalnaKwota,
    ProgramowanieLoLevel_MinimalneLitry,
    FormPlat_Gotowka,
    FormPlat_Karta,
    FormPlat_Bon,
    MoznaSprzedTankZaplataWKasie,
    GetTrTankowanie,
    GetTrBO1,
    GetTrBO2,
    GetTrWydruki,
    Tr_OknoWplataGot_PrzyciskRezygAkt,
    Tr_OknoWplataGot_JesliTOToAutomStartTank,
    Tr_WeryfikacjaNrRej_ON,
    Tr_FakturaEmaile,
    Tr_KlientSamWpisujeDaneFirmy,
    Tr_PokazOknoZatwierdzGotowka,
    Tr_PokazOknoZatwierdzKarta,
    CurrTrID,
    GetMetodaZaokragleniaKwot,
    GetWalutaEURID,
    GetWielowalutowoscON,
    GetTankUserID,
    GetDefKontrachIDForKP,
    DokKasowe_MinKwotaKP,
    MinimalnaKwotaFV,
    EventBrakPaliwa,
    Tr_EmailKonfigOK,
    NotatkaDokElek,
    VeloxEventsON,
    NrTrasy_BO,
    KartaDrogowa_BO,
    NrZlecenia_BO,
    NrZleceniaDl_BO,
    PIN_BO,
    PINdlugosc_BO,
    KM_BO,
    EV_BO,
    BO_ProgramowanieNaKwote,
    BO_PotwierdzenieNaZadanie,
    BO_LicznikKMDlaRW,
    BO_LicznikKMDlaWZ,
    Akceptator_Typ,
    Akceptator_WplataGotowkiInicjujeTR,
    Akceptator_AkceptujePLN,
    Akceptator_AkceptujeEUR,
    Akceptator_AkceptujeBON,
    Akceptator_AutoRaportKasetki,
    GetBanknotyRS,
    GetMonetyRS,
    GetEftposRS,
    QZX_EftposIP,
    QZX_EftposPort,
    Eftpos_WersjaEService,
    Eftpos_DataOstRaportu,
    Eftpos_ZadanieUzgSalda,
    Eftpos_TrwaRaport,
    Eftpos_DrukowacRaport,
    eftpos_ZblizeniowoON,
    Eftpos_KolejnyNrWydruku,
    Eftpos_Info,
    eftpos_DeviceID,
    Eftpos_NrKasy,
    Eftpos_PathToWydruki,
    EftSrv_Typ,
    eftpos_Awaria,
    eftpos_AwariaKomunikat,
    Eftpos_WykonujeRaportDobowy,
    EfSrv_CheckJSToSend,
    EfSrv_JSToSendMaxTime,
    EfSrv_PoKorekcieNiePobWydr,
    WatchDogOn,
    WatchDogPortTT,
    WatchDogPortEftpos,
    ZgloszenieAwarii,
    CzytnikKodow_Typ,
    CzytnikKodow_RS,
    KSerwis_Nr,
    KSerwis_Raporty,
    RestartDzien,
    RestartGodzina,
    RestartWykonano,
    PrzerwaTech,
    PrzerwaTechOD,
    PrzerwaTechDO,
    PrzerwaTechOD_ODM,
    PrzerwaTechDO_ODM,
    PrzerwaTechWtoku,
    DrukFisk_Typ,
    DrukFisk_Direct,
    DrukFisk_NrRS,
    DrukFisk_AutoRapdobowy,
    DrukFisk_PlanowanyCzasRapDob,
    DrukFisk_PlanowanyCzasRapDob_ODM,
    DrukFisk_DataRapDob,
    DrukFisk_OstPoprawnyRapDob,
    DrukFisk_ProbaWykRapDobCount,
    DrukFisk_BlokujPoAwarii,
    DrukFisk_BlokujPoBledzieWydruku,
    DrukFisk_Awaria,
    DrukFisk_DataAwarii,
    DrukFisk_OpisBledu,
    DrukFisk_KwotaAnulParagGotowka,
    DrukFisk_KwotaAnulParagKarta,
    DrukFisk_DrukBon,
    DrukFisk_DrukFlotaWydanie,
    DrukFisk_DrukFV,
    DrukFisk_DrukPotwZapkarta,
    DrukFisk_NIPnaParagon,
    Orhmet_AutoRapDobowy,
    Orhmet_CzasLetni,
    Orhmet_CzasNaWydrukOryg,
    Orhmet_DrukPotwAnulParagNaKarte,
    Orhmet_WymaganaZmianaParam,
    Orhmet_WhatToDoOnAwariaEvent,
    Druk_BonFormatPapieru,
    DrukFvOryginal_Awaria,
    DrukFvOryginal_DataAwarii,
    DrukFvOryginal_OpisBledu,
    Drukarka_FakturaZParOryginal,
    Drukarka_CzasPoWydruku,
    Drukarka_TestDrukPotwZapKart,
    Drukarka8_Plugged,
    Fiskalizacja_FV,
    Fiskalizacja_WZ,
    GetPathToImages,
    GetPathToSounds,
    GetPathToWWW,
    Path_StanAlone,
    Path_DrvPath,
    Path_PtPath,
    Siec_PrnDrvPath,
    Siec_PTPath,
    HTML_OknoWybTransakcji,
    HTML_OknoWybFormPlatnosci,
    HTML_OknoWydrukiDlaKlienta,
    HTML_WyswietlajCenyPaliw,
    font_KolorPrzyciski,
    font_KolorTekst,
    font_CzcionkaPrzyciski,
    font_CzcionkaTekst,
    font_RozmiarPrzyciski,
    font_RozmiarTekst,
    Projekt,
    Teksty3Jezyki,
    TekstyZini,
    DzwiekiON,
    Komunkaty_ShowInfoOBledachWFiskWPanSter,
    Ogolne_MyszWidoczna,
    TXT,
    MultiLang,
    RabatDzien,
    RabatCenowyNaPylonie,
    Dystr_RabatNaKarte,
    Dystr_RabatNaNIP,
    Dystr_RabatyPomCenyBazowej,
    Dystr_RabatyPomCenyBazowejBO,
    vxlBony_NrKontrah,
    vxlBony_MinimalnaKwotaBonu,
    vxlBony_OkresWaznoscidni,
    vxlBony_GenerujKW,
    BonyNaMyjnie_Wartosci,
    vxlBony_DodatkowyCzasNaWydrukTylkoBonu,
    VxlPkt2,
};

std::span<const TTankUstawienie> UstawieniaTankKonf();
const TTankUstawienie &OpisUstawienia(TU id);
std::optional<TU> UstawienieTankKonf(QStringView wlasciwosc);

} // namespace vask::forecourt
