/*
 * Reads and writes the settings of one fuel terminal through a single object. A getter or setter
 * names a table row by its TU id and goes through Czytaj or Zapisz, which work on the
 * workstation's settings or the shared ones depending on the row's scope. Settings that need a
 * range check, a database query, a computed date or a timed re-read have methods declared apart
 * from the one-line accessors. The object also holds state in memory: the on/off state, EUR rates,
 * dispenser positions, fuel names and nozzle flags. Callers choose the workstation first, then
 * create the shared object, and then borrow it through TankKonf().
 */
#pragma once

// The configuration of a self-service fuel terminal, kept in the settings tree
// below the terminal's workstation (\WORKSTATIONS\<name>) and in a few shared
// sections of \GLOBAL. The terminal program reads it; the back office edits it
// and then marks it changed (SetKonfIsChanged) so the terminal reloads it.
//
// Every setting is a row of the table in terminal/tankkonfopisy.h; the plain
// getters and setters below read and write through it. Money and litres are
// Currency (the tree holds floats of whole units); time-of-day settings keep
// the time alone.
//
// One shared object for the terminal workstation in use: UtworzTankKonf
// makes it once; ZwolnijTankKonf frees it, so that the next UtworzTankKonf
// makes it for the workstation set in the meantime.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "core/util/wintimers.h"
#include "devices/forecourt/terminal/tankkonfopisy.h"

#include <QDateTime>
#include <QRect>
#include <QSqlDatabase>
#include <QSet>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>

namespace vask::forecourt {

using TTankFormPlats = QSet<TTankFormPlat>;

// Holds the settings access for one workstation together with the values remembered between reads.
// The remembered values are plain members and no lock is declared among them, so calls from
// several threads have to be serialised by the callers. Most getters are not const, because a read
// may fill the cache or write a missing default to the tree.
class TTankKonf
{
public:
    // The clock comes in by reference and the class has just a plain pointer for it, so a clock
    // passed here must outlive the object; a temporary would not do. The session is shared, so the
    // caller may drop its own pointer afterwards. Both defaults are evaluated at each call that
    // omits them, so the main session is the one current at that moment.
    explicit TTankKonf(QString stanowisko, std::shared_ptr<SessionProvider> session = MainSettingsSession(),
                       const Clock &clock = systemClock());
    // The accessors and the session are held by smart pointers, so destroying the object releases
    // them. References got from Stanowisko() and pointers got from TankKonf() are no longer valid
    // after that.
    ~TTankKonf();
    // Copying is ruled out because the object solely owns its two accessors, and because two
    // copies would remember different on/off states, rates and nozzle flags for the same terminal.
    TTankKonf(const TTankKonf &) = delete;
    TTankKonf &operator=(const TTankKonf &) = delete;

    // Gives a reference to the member, not a copy, so it is valid for as long as the object is.
    // Keep a QString of your own if the name has to survive ZwolnijTankKonf().
    const QString &Stanowisko() const { return m_stanowisko; }
    // The same member as Stanowisko() under a second name, so the two cannot differ.
    const QString &WorkstationName() const { return m_stanowisko; }
    // Binds both accessors and the module's queries to another session.
    void SetDBSession(std::shared_ptr<SessionProvider> oraSession);

    // --- The table's settings ------------------------------------------
    // The value of a setting (its default when missing; written first when
    // the row says so), through the cache when the row says so. idx fills
    // "%1" of the key. dflt replaces the table's default when valid.
    QVariant Czytaj(TU id, const QString &idx = {}, const QVariant &dflt = {});
    // The counterpart of Czytaj, taking the same id and idx. The value and the index are both
    // given as arguments, so for an indexed row the value comes first: Zapisz(id, v, "3").
    // Swapping v and idx may still compile when both are strings. The result tells whether the
    // write succeeded, and the inline setters hand it on unchanged, so a caller that must be sure
    // the setting was stored has to look at it.
    bool Zapisz(TU id, const QVariant &v, const QString &idx = {});
    // The table's default of a row as a value of its type.
    QVariant Domyslna(TU id) const;

    // This writes the row and does not itself touch m_jestWlaczony or its timer, so JestWlaczony()
    // can go on giving the earlier state until its next re-read, up to 8 s later.
    bool SetJestWlaczony(bool v) { return Zapisz(TU::JestWlaczony, v); }
    // The pattern for the plain getters: Czytaj returns a QVariant, already replaced by the row's
    // default when the setting is missing, and the conversion picks the C++ type. A variant that
    // cannot be converted gives the type's empty value: false, 0, an empty string or an invalid
    // date, with no error reported.
    bool TestUrzadzenPrzyStarcie() { return Czytaj(TU::TestUrzadzenPrzyStarcie).toBool(); }
    bool SetTestUrzadzenPrzyStarcie(bool v) { return Zapisz(TU::TestUrzadzenPrzyStarcie, v); }
    bool TestUrzadzenPrzedRozpSprzed() { return Czytaj(TU::TestUrzadzenPrzedRozpSprzed).toBool(); }
    bool SetTestUrzadzenPrzedRozpSprzed(bool v) { return Zapisz(TU::TestUrzadzenPrzedRozpSprzed, v); }
    bool AktywnaTRSprzedazy() { return Czytaj(TU::AktywnaTRSprzedazy).toBool(); }
    bool SetAktywnaTRSprzedazy(bool v) { return Zapisz(TU::AktywnaTRSprzedazy, v); }
    bool WykonywanieSerwisu() { return Czytaj(TU::WykonywanieSerwisu).toBool(); }
    bool SetWykonywanieSerwisu(bool v) { return Zapisz(TU::WykonywanieSerwisu, v); }
    // The number is passed on as given. The 50..99 ms range belongs to
    // GetTrManagerMonitorowanieProcesow(), so callers should take the interval from there and not
    // from the raw row.
    bool SetTrManagerMonitorowanieProcesow(qint32 v) { return Zapisz(TU::GetTrManagerMonitorowanieProcesow, v); }
    QString Notatka() { return Czytaj(TU::Notatka).toString(); }
    qint32 WorkstationID() { return Czytaj(TU::WorkstationID).toInt(); }
    // One row serves a family of keys: n is turned into decimal text and takes the place of "%1",
    // so n = 3 reaches the key ending up with "3" there. n is not range-checked here, and each
    // different n addresses a key of its own. Get_Przycisk_BlokPoPrzekroczeniuKwoty must be asked
    // with the same n.
    bool Set_Przycisk_BlokPoPrzekroczeniuKwoty(int n, bool v) { return Zapisz(TU::Przycisk_BlokPoPrzekroczeniuKwoty, v, QString::number(n)); }
    bool Max10Dystrybutorow() { return Czytaj(TU::Max10Dystrybutorow).toBool(); }
    bool SetMax10Dystrybutorow(bool v) { return Zapisz(TU::Max10Dystrybutorow, v); }
    bool SetDystr_MaxIloscBledowPrzyAutor(qint32 v) { return Zapisz(TU::Dystr_MaxIloscBledowPrzyAutor, v); }
    bool Dystr_NozzleUpAndCall() { return Czytaj(TU::Dystr_NozzleUpAndCall).toBool(); }
    bool SetDystr_NozzleUpAndCall(bool v) { return Zapisz(TU::Dystr_NozzleUpAndCall, v); }
    bool Dystr_SprawdzacStanPaliwa() { return Czytaj(TU::Dystr_SprawdzacStanPaliwa).toBool(); }
    bool SetDystr_SprawdzacStanPaliwa(bool v) { return Zapisz(TU::Dystr_SprawdzacStanPaliwa, v); }
    bool Dystr_BezReklamy() { return Czytaj(TU::Dystr_BezReklamy).toBool(); }
    bool SetDystr_BezReklamy(bool v) { return Zapisz(TU::Dystr_BezReklamy, v); }
    bool Dystr_Mapa() { return Czytaj(TU::Dystr_Mapa).toBool(); }
    bool SetDystr_Mapa(bool v) { return Zapisz(TU::Dystr_Mapa, v); }
    bool Dystr_WyswietlNazwyPaliwNaPrzyciskach() { return Czytaj(TU::Dystr_WyswietlNazwyPaliwNaPrzyciskach).toBool(); }
    bool SetDystr_WyswietlNazwyPaliwNaPrzyciskach(bool v) { return Zapisz(TU::Dystr_WyswietlNazwyPaliwNaPrzyciskach, v); }
    bool Dystr_ProgNaLitryDystr1waz() { return Czytaj(TU::Dystr_ProgNaLitryDystr1waz).toBool(); }
    bool SetDystr_ProgNaLitryDystr1waz(bool v) { return Zapisz(TU::Dystr_ProgNaLitryDystr1waz, v); }
    // Currency is not one of QVariant's built-in types, so it has to be wrapped with
    // QVariant::fromValue. The range is not checked on this line: 12 is handed to Zapisz as 12,
    // but Dystr_KorektaProgGotowka_L() treats it as outside -10..10 and gives 0. A correction that
    // is too large therefore has no effect on reading, rather than being cut to 10.
    bool SetDystr_KorektaProgGotowka_L(Currency v) { return Zapisz(TU::Dystr_KorektaProgGotowka_L, QVariant::fromValue(v)); }
    bool SetDystr_KorektaProgKarta_L(Currency v) { return Zapisz(TU::Dystr_KorektaProgKarta_L, QVariant::fromValue(v)); }
    // The wider range of -20..20 applies to this correction when it is read, so 15 stays 15 here
    // while the same 15 as a cash or card correction reads as 0.
    bool SetDystr_KorektaUtaDkv(Currency v) { return Zapisz(TU::Dystr_KorektaUtaDkv, QVariant::fromValue(v)); }
    bool trybDystrybNaSprzedaz() { return Czytaj(TU::trybDystrybNaSprzedaz).toBool(); }
    bool SetTrybDystrybNaSprzedaz(bool v) { return Zapisz(TU::trybDystrybNaSprzedaz, v); }
    bool SetTrybDystrybTylkoTT(bool v) { return Zapisz(TU::trybDystrybTylkoTT, v); }
    bool Dystr_ZmianaUseCase() { return Czytaj(TU::Dystr_ZmianaUseCase).toBool(); }
    bool SetDystr_ZmianaUseCase(bool v) { return Zapisz(TU::Dystr_ZmianaUseCase, v); }
    bool SetSprzedTankowanieON(bool v) { return Zapisz(TU::SprzedTankowanieON, v); }
    bool SetSprzedDoladowanieON(bool v) { return Zapisz(TU::SprzedDoladowanieON, v); }
    bool MoznaSprzedNaGotowke() { return Czytaj(TU::MoznaSprzedNaGotowke).toBool(); }
    bool SetMoznaSprzedNaGotowke(bool v) { return Zapisz(TU::MoznaSprzedNaGotowke, v); }
    bool MoznaSprzedNaKarte() { return Czytaj(TU::MoznaSprzedNaKarte).toBool(); }
    bool SetMoznaSprzedNaKarte(bool v) { return Zapisz(TU::MoznaSprzedNaKarte, v); }
    bool MoznaSprzedNaBon() { return Czytaj(TU::MoznaSprzedNaBon).toBool(); }
    bool SetMoznaSprzedNaBon(bool v) { return Zapisz(TU::MoznaSprzedNaBon, v); }
    // The minimum and the maximum are separate rows written by separate calls, and neither setter
    // compares its value with the other. A caller changing both has to make sure itself that the
    // minimum does not exceed the maximum.
    bool SetMinKwotaTankowania(Currency v) { return Zapisz(TU::MinKwotaTankowania, QVariant::fromValue(v)); }
    bool SetMAXKwotaTankowania(Currency v) { return Zapisz(TU::MAXKwotaTankowania, QVariant::fromValue(v)); }
    // value<Currency>() gives a default-constructed Currency when the variant neither holds one
    // nor converts to one, so a bad type shows up as an ordinary-looking amount and not as an
    // error.
    Currency MinKwotaDoladowania() { return Czytaj(TU::MinKwotaDoladowania).value<Currency>(); }
    bool SetMinKwotaDoladowania(Currency v) { return Zapisz(TU::MinKwotaDoladowania, QVariant::fromValue(v)); }
    // The stored number is cast to the enum without a check, so a number that matches no
    // enumerator still comes through; a switch over the result needs a default branch. The
    // matching setter is not a one-liner, because a change here also affects the remote orders.
    TTankZaplataWKasieOption MoznaSprzedTankZaplataWKasie() { return TTankZaplataWKasieOption(Czytaj(TU::MoznaSprzedTankZaplataWKasie).toInt()); }
    QString GetTrTankowanie() { return Czytaj(TU::GetTrTankowanie).toString(); }
    // The row's id bears the getter's name, GetTrTankowanie, even when it is used for writing.
    // Several other rows follow the same pattern, so look for the getter's name in TU when no id
    // matches the setter.
    bool SetTrTankowanie(const QString &v) { return Zapisz(TU::GetTrTankowanie, v); }
    bool SetTrBO1(const QString &v) { return Zapisz(TU::GetTrBO1, v); }
    bool SetTrBO2(const QString &v) { return Zapisz(TU::GetTrBO2, v); }
    QString GetTrWydruki() { return Czytaj(TU::GetTrWydruki).toString(); }
    bool SetTrWydruki(const QString &v) { return Zapisz(TU::GetTrWydruki, v); }
    bool Tr_OknoWplataGot_PrzyciskRezygAkt() { return Czytaj(TU::Tr_OknoWplataGot_PrzyciskRezygAkt).toBool(); }
    bool SetTr_OknoWplataGot_PrzyciskRezygAkt(bool v) { return Zapisz(TU::Tr_OknoWplataGot_PrzyciskRezygAkt, v); }
    bool Tr_OknoWplataGot_JesliTOToAutomStartTank() { return Czytaj(TU::Tr_OknoWplataGot_JesliTOToAutomStartTank).toBool(); }
    bool SetTr_OknoWplataGot_JesliTOToAutomStartTank(bool v) { return Zapisz(TU::Tr_OknoWplataGot_JesliTOToAutomStartTank, v); }
    bool Tr_WeryfikacjaNrRej_ON() { return Czytaj(TU::Tr_WeryfikacjaNrRej_ON).toBool(); }
    bool SetTr_WeryfikacjaNrRej_ON(bool v) { return Zapisz(TU::Tr_WeryfikacjaNrRej_ON, v); }
    bool SetTr_FakturaEmaile(bool v) { return Zapisz(TU::Tr_FakturaEmaile, v); }
    bool Tr_KlientSamWpisujeDaneFirmy() { return Czytaj(TU::Tr_KlientSamWpisujeDaneFirmy).toBool(); }
    bool SetTr_KlientSamWpisujeDaneFirmy(bool v) { return Zapisz(TU::Tr_KlientSamWpisujeDaneFirmy, v); }
    bool SetTr_PokazOknoZatwierdzGotowka(bool v) { return Zapisz(TU::Tr_PokazOknoZatwierdzGotowka, v); }
    bool SetTr_PokazOknoZatwierdzKarta(bool v) { return Zapisz(TU::Tr_PokazOknoZatwierdzKarta, v); }
    qint32 GetMetodaZaokragleniaKwot() { return Czytaj(TU::GetMetodaZaokragleniaKwot).toInt(); }
    bool SetMetodaZaokragleniaKwot(qint32 v) { return Zapisz(TU::GetMetodaZaokragleniaKwot, v); }
    qint32 GetWalutaEURID() { return Czytaj(TU::GetWalutaEURID).toInt(); }
    bool SetWalutaEURID(qint32 v) { return Zapisz(TU::GetWalutaEURID, v); }
    bool GetWielowalutowoscON() { return Czytaj(TU::GetWielowalutowoscON).toBool(); }
    bool SetWielowalutowoscON(bool v) { return Zapisz(TU::GetWielowalutowoscON, v); }
    qint32 GetTankUserID() { return Czytaj(TU::GetTankUserID).toInt(); }
    bool SetTankUserID(qint32 v) { return Zapisz(TU::GetTankUserID, v); }
    qint32 GetDefKontrachIDForKP() { return Czytaj(TU::GetDefKontrachIDForKP).toInt(); }
    bool SetDefKontrachIDForKP(qint32 v) { return Zapisz(TU::GetDefKontrachIDForKP, v); }
    Currency DokKasowe_MinKwotaKP() { return Czytaj(TU::DokKasowe_MinKwotaKP).value<Currency>(); }
    Currency MinimalnaKwotaFV() { return Czytaj(TU::MinimalnaKwotaFV).value<Currency>(); }
    bool SetMinimalnaKwotaFV(Currency v) { return Zapisz(TU::MinimalnaKwotaFV, QVariant::fromValue(v)); }
    TEventBrakPaliwa EventBrakPaliwa() { return TEventBrakPaliwa(Czytaj(TU::EventBrakPaliwa).toInt()); }
    // Enums are stored as their int value, which is what the getter's toInt() expects. The numbers
    // in existing trees therefore fix the meaning of the enumerators: renumbering or inserting one
    // in the middle changes what already stored settings mean.
    bool SetEventBrakPaliwa(TEventBrakPaliwa v) { return Zapisz(TU::EventBrakPaliwa, int(v)); }
    bool Tr_EmailKonfigOK() { return Czytaj(TU::Tr_EmailKonfigOK).toBool(); }
    QString NotatkaDokElek() { return Czytaj(TU::NotatkaDokElek).toString(); }
    bool VeloxEventsON() { return Czytaj(TU::VeloxEventsON).toBool(); }
    bool SetVeloxEventsON(bool v) { return Zapisz(TU::VeloxEventsON, v); }
    bool NrTrasy_BO() { return Czytaj(TU::NrTrasy_BO).toBool(); }
    bool KartaDrogowa_BO() { return Czytaj(TU::KartaDrogowa_BO).toBool(); }
    bool NrZlecenia_BO() { return Czytaj(TU::NrZlecenia_BO).toBool(); }
    bool PIN_BO() { return Czytaj(TU::PIN_BO).toBool(); }
    bool KM_BO() { return Czytaj(TU::KM_BO).toBool(); }
    bool EV_BO() { return Czytaj(TU::EV_BO).toBool(); }
    bool BO_ProgramowanieNaKwote() { return Czytaj(TU::BO_ProgramowanieNaKwote).toBool(); }
    bool SetBO_ProgramowanieNaKwote(bool v) { return Zapisz(TU::BO_ProgramowanieNaKwote, v); }
    bool BO_PotwierdzenieNaZadanie() { return Czytaj(TU::BO_PotwierdzenieNaZadanie).toBool(); }
    bool SetBO_PotwierdzenieNaZadanie(bool v) { return Zapisz(TU::BO_PotwierdzenieNaZadanie, v); }
    bool SetBO_LicznikKMDlaRW(bool v) { return Zapisz(TU::BO_LicznikKMDlaRW, v); }
    bool SetBO_LicznikKMDlaWZ(bool v) { return Zapisz(TU::BO_LicznikKMDlaWZ, v); }
    TAkceptator_Typ Akceptator_Typ() { return TAkceptator_Typ(Czytaj(TU::Akceptator_Typ).toInt()); }
    bool SetAkceptator_Typ(TAkceptator_Typ v) { return Zapisz(TU::Akceptator_Typ, int(v)); }
    bool Akceptator_WplataGotowkiInicjujeTR() { return Czytaj(TU::Akceptator_WplataGotowkiInicjujeTR).toBool(); }
    bool SetAkceptator_WplataGotowkiInicjujeTR(bool v) { return Zapisz(TU::Akceptator_WplataGotowkiInicjujeTR, v); }
    bool Akceptator_AkceptujePLN() { return Czytaj(TU::Akceptator_AkceptujePLN).toBool(); }
    bool SetAkceptator_AkceptujePLN(bool v) { return Zapisz(TU::Akceptator_AkceptujePLN, v); }
    bool SetAkceptator_AkceptujeEUR(bool v) { return Zapisz(TU::Akceptator_AkceptujeEUR, v); }
    bool Akceptator_AkceptujeBON() { return Czytaj(TU::Akceptator_AkceptujeBON).toBool(); }
    bool SetAkceptator_AkceptujeBON(bool v) { return Zapisz(TU::Akceptator_AkceptujeBON, v); }
    bool Akceptator_AutoRaportKasetki() { return Czytaj(TU::Akceptator_AutoRaportKasetki).toBool(); }
    bool SetAkceptator_AutoRaportKasetki(bool v) { return Zapisz(TU::Akceptator_AutoRaportKasetki, v); }
    qint32 GetBanknotyRS() { return Czytaj(TU::GetBanknotyRS).toInt(); }
    bool SetBanknotyRS(qint32 v) { return Zapisz(TU::GetBanknotyRS, v); }
    qint32 GetMonetyRS() { return Czytaj(TU::GetMonetyRS).toInt(); }
    bool SetMonetyRS(qint32 v) { return Zapisz(TU::GetMonetyRS, v); }
    qint32 GetEftposRS() { return Czytaj(TU::GetEftposRS).toInt(); }
    bool SetEftposRS(qint32 v) { return Zapisz(TU::GetEftposRS, v); }
    QString QZX_EftposIP() { return Czytaj(TU::QZX_EftposIP).toString(); }
    bool SetQZX_EftposIP(const QString &v) { return Zapisz(TU::QZX_EftposIP, v); }
    qint32 QZX_EftposPort() { return Czytaj(TU::QZX_EftposPort).toInt(); }
    bool SetQZX_EftposPort(qint32 v) { return Zapisz(TU::QZX_EftposPort, v); }
    // Takes text, while Eftpos_WersjaEService() answers with a bool, so the pair does not
    // round-trip: what is written here cannot be read back through that getter.
    bool SetEftpos_WersjaEService(const QString &v) { return Zapisz(TU::Eftpos_WersjaEService, v); }
    bool SetEftpos_DataOstRaportu(const QDateTime &v) { return Zapisz(TU::Eftpos_DataOstRaportu, v); }
    bool Eftpos_ZadanieUzgSalda() { return Czytaj(TU::Eftpos_ZadanieUzgSalda).toBool(); }
    bool SetEftpos_ZadanieUzgSalda(bool v) { return Zapisz(TU::Eftpos_ZadanieUzgSalda, v); }
    bool Eftpos_TrwaRaport() { return Czytaj(TU::Eftpos_TrwaRaport).toBool(); }
    // The flag is kept in the settings tree and not just in this object, so it outlives the
    // process. Code that sets it for the time of a report has to clear it on each way out,
    // including failure, or it still reads as true after a restart.
    bool SetEftpos_TrwaRaport(bool v) { return Zapisz(TU::Eftpos_TrwaRaport, v); }
    bool Eftpos_DrukowacRaport() { return Czytaj(TU::Eftpos_DrukowacRaport).toBool(); }
    bool SetEftpos_DrukowacRaport(bool v) { return Zapisz(TU::Eftpos_DrukowacRaport, v); }
    bool eftpos_ZblizeniowoON() { return Czytaj(TU::eftpos_ZblizeniowoON).toBool(); }
    bool SetEftpos_ZblizeniowoON(bool v) { return Zapisz(TU::eftpos_ZblizeniowoON, v); }
    QString Eftpos_Info() { return Czytaj(TU::Eftpos_Info).toString(); }
    bool SetEftpos_Info(const QString &v) { return Zapisz(TU::Eftpos_Info, v); }
    QString eftpos_DeviceID() { return Czytaj(TU::eftpos_DeviceID).toString(); }
    bool SetEftpos_DeviceID(const QString &v) { return Zapisz(TU::eftpos_DeviceID, v); }
    QString Eftpos_NrKasy() { return Czytaj(TU::Eftpos_NrKasy).toString(); }
    bool SetEftpos_NrKasy(const QString &v) { return Zapisz(TU::Eftpos_NrKasy, v); }
    bool SetEftpos_PathToWydruki(const QString &v) { return Zapisz(TU::Eftpos_PathToWydruki, v); }
    TEftpos_Typ EftSrv_Typ() { return TEftpos_Typ(Czytaj(TU::EftSrv_Typ).toInt()); }
    bool SetEftSrv_Typ(TEftpos_Typ v) { return Zapisz(TU::EftSrv_Typ, int(v)); }
    bool eftpos_Awaria() { return Czytaj(TU::eftpos_Awaria).toBool(); }
    // The failure flag and its message are two rows with two setters. Another reader of the tree
    // can come between the two writes and see the new flag with the earlier message; writing the
    // message first avoids that when a failure is being reported.
    bool SetEftpos_Awaria(bool v) { return Zapisz(TU::eftpos_Awaria, v); }
    QString eftpos_AwariaKomunikat() { return Czytaj(TU::eftpos_AwariaKomunikat).toString(); }
    bool Eftpos_WykonujeRaportDobowy() { return Czytaj(TU::Eftpos_WykonujeRaportDobowy).toBool(); }
    bool SetEftpos_WykonujeRaportDobowy(bool v) { return Zapisz(TU::Eftpos_WykonujeRaportDobowy, v); }
    bool EfSrv_CheckJSToSend() { return Czytaj(TU::EfSrv_CheckJSToSend).toBool(); }
    bool SetEfSrv_CheckJSToSend(bool v) { return Zapisz(TU::EfSrv_CheckJSToSend, v); }
    qint32 EfSrv_JSToSendMaxTime() { return Czytaj(TU::EfSrv_JSToSendMaxTime).toInt(); }
    bool SetEfSrv_JSToSendMaxTime(qint32 v) { return Zapisz(TU::EfSrv_JSToSendMaxTime, v); }
    bool EfSrv_PoKorekcieNiePobWydr() { return Czytaj(TU::EfSrv_PoKorekcieNiePobWydr).toBool(); }
    bool SetEfSrv_PoKorekcieNiePobWydr(bool v) { return Zapisz(TU::EfSrv_PoKorekcieNiePobWydr, v); }
    bool WatchDogOn() { return Czytaj(TU::WatchDogOn).toBool(); }
    bool SetWatchDogOn(bool v) { return Zapisz(TU::WatchDogOn, v); }
    qint32 WatchDogPortTT() { return Czytaj(TU::WatchDogPortTT).toInt(); }
    bool SetWatchDogPortTT(qint32 v) { return Zapisz(TU::WatchDogPortTT, v); }
    qint32 WatchDogPortEftpos() { return Czytaj(TU::WatchDogPortEftpos).toInt(); }
    bool SetWatchDogPortEftpos(qint32 v) { return Zapisz(TU::WatchDogPortEftpos, v); }
    bool ZgloszenieAwarii() { return Czytaj(TU::ZgloszenieAwarii).toBool(); }
    bool SetZgloszenieAwarii(bool v) { return Zapisz(TU::ZgloszenieAwarii, v); }
    qint32 CzytnikKodow_Typ() { return Czytaj(TU::CzytnikKodow_Typ).toInt(); }
    bool SetCzytnikKodow_Typ(qint32 v) { return Zapisz(TU::CzytnikKodow_Typ, v); }
    qint32 CzytnikKodow_RS() { return Czytaj(TU::CzytnikKodow_RS).toInt(); }
    bool SetCzytnikKodow_RS(qint32 v) { return Zapisz(TU::CzytnikKodow_RS, v); }
    // Like the other indexed settings, each n has its own yes/no row. A schedule is read by asking
    // for one n at a time, and a row that was never stored answers with the table's default.
    bool GetRestartDzien(int n) { return Czytaj(TU::RestartDzien, QString::number(n)).toBool(); }
    bool SetRestartDzien(int n, bool v) { return Zapisz(TU::RestartDzien, v, QString::number(n)); }
    bool SetRestartGodzina(const QDateTime &v) { return Zapisz(TU::RestartGodzina, v); }
    // If the row holds nothing that converts to a date, the result is an invalid QDateTime. Test
    // isValid() before comparing it with the current time, since an invalid date orders before
    // valid ones and would look like a very old restart.
    QDateTime RestartWykonano() { return Czytaj(TU::RestartWykonano).toDateTime(); }
    bool SetRestartWykonano(const QDateTime &v) { return Zapisz(TU::RestartWykonano, v); }
    bool GetPrzerwaTech(int n) { return Czytaj(TU::PrzerwaTech, QString::number(n)).toBool(); }
    bool SetPrzerwaTech(int n, bool v) { return Zapisz(TU::PrzerwaTech, v, QString::number(n)); }
    // Start and end are separate rows, and so is the second pair ending in _ODM. Changing a break
    // takes one write for each, so mark the configuration changed after the last of them;
    // otherwise the terminal may reload with a new start and an old end.
    bool SetPrzerwaTechOD(const QDateTime &v) { return Zapisz(TU::PrzerwaTechOD, v); }
    bool SetPrzerwaTechDO(const QDateTime &v) { return Zapisz(TU::PrzerwaTechDO, v); }
    bool SetPrzerwaTechOD_ODM(const QDateTime &v) { return Zapisz(TU::PrzerwaTechOD_ODM, v); }
    bool SetPrzerwaTechDO_ODM(const QDateTime &v) { return Zapisz(TU::PrzerwaTechDO_ODM, v); }
    bool SetPrzerwaTechWtoku(bool v) { return Zapisz(TU::PrzerwaTechWtoku, v); }
    TDrukFiskTyp DrukFisk_Typ() { return TDrukFiskTyp(Czytaj(TU::DrukFisk_Typ).toInt()); }
    bool SetDrukFisk_Typ(TDrukFiskTyp v) { return Zapisz(TU::DrukFisk_Typ, int(v)); }
    bool DrukFisk_Direct() { return Czytaj(TU::DrukFisk_Direct).toBool(); }
    qint32 DrukFisk_NrRS() { return Czytaj(TU::DrukFisk_NrRS).toInt(); }
    bool SetDrukFisk_NrRS(qint32 v) { return Zapisz(TU::DrukFisk_NrRS, v); }
    bool DrukFisk_AutoRapdobowy() { return Czytaj(TU::DrukFisk_AutoRapdobowy).toBool(); }
    bool SetDrukFisk_AutoRapdobowy(bool v) { return Zapisz(TU::DrukFisk_AutoRapdobowy, v); }
    QDateTime DrukFisk_PlanowanyCzasRapDob() { return Czytaj(TU::DrukFisk_PlanowanyCzasRapDob).toDateTime(); }
    bool SetDrukFisk_PlanowanyCzasRapDob(const QDateTime &v) { return Zapisz(TU::DrukFisk_PlanowanyCzasRapDob, v); }
    bool SetDrukFisk_PlanowanyCzasRapDob_ODM(const QDateTime &v) { return Zapisz(TU::DrukFisk_PlanowanyCzasRapDob_ODM, v); }
    bool SetDrukFisk_DataRapDob(const QDateTime &v) { return Zapisz(TU::DrukFisk_DataRapDob, v); }
    bool SetDrukFisk_OstPoprawnyRapDob(const QDateTime &v) { return Zapisz(TU::DrukFisk_OstPoprawnyRapDob, v); }
    // There is no increment operation: a caller counts by reading, adding one and writing back,
    // for example 2, then 3 through the setter. Two processes doing this at once can both read 2
    // and both write 3.
    qint32 DrukFisk_ProbaWykRapDobCount() { return Czytaj(TU::DrukFisk_ProbaWykRapDobCount).toInt(); }
    bool SetDrukFisk_ProbaWykRapDobCount(qint32 v) { return Zapisz(TU::DrukFisk_ProbaWykRapDobCount, v); }
    bool DrukFisk_BlokujPoAwarii() { return Czytaj(TU::DrukFisk_BlokujPoAwarii).toBool(); }
    bool SetDrukFisk_BlokujPoAwarii(bool v) { return Zapisz(TU::DrukFisk_BlokujPoAwarii, v); }
    bool DrukFisk_BlokujPoBledzieWydruku() { return Czytaj(TU::DrukFisk_BlokujPoBledzieWydruku).toBool(); }
    bool SetDrukFisk_BlokujPoBledzieWydruku(bool v) { return Zapisz(TU::DrukFisk_BlokujPoBledzieWydruku, v); }
    // The flag, the date and the description of the failure come from three separate reads, so
    // they are not guaranteed to belong to the same event if a new failure is recorded in between.
    bool DrukFisk_Awaria() { return Czytaj(TU::DrukFisk_Awaria).toBool(); }
    QDateTime DrukFisk_DataAwarii() { return Czytaj(TU::DrukFisk_DataAwarii).toDateTime(); }
    QString DrukFisk_OpisBledu() { return Czytaj(TU::DrukFisk_OpisBledu).toString(); }
    Currency DrukFisk_KwotaAnulParagGotowka() { return Czytaj(TU::DrukFisk_KwotaAnulParagGotowka).value<Currency>(); }
    // Replaces the stored amount and does not add to it. To collect amounts a caller has to read
    // the current one, add to it and write the sum: 50.00 stored and 20.00 more means passing
    // 70.00.
    bool SetDrukFisk_KwotaAnulParagGotowka(Currency v) { return Zapisz(TU::DrukFisk_KwotaAnulParagGotowka, QVariant::fromValue(v)); }
    Currency DrukFisk_KwotaAnulParagKarta() { return Czytaj(TU::DrukFisk_KwotaAnulParagKarta).value<Currency>(); }
    bool SetDrukFisk_KwotaAnulParagKarta(Currency v) { return Zapisz(TU::DrukFisk_KwotaAnulParagKarta, QVariant::fromValue(v)); }
    bool DrukFisk_DrukBon() { return Czytaj(TU::DrukFisk_DrukBon).toBool(); }
    bool SetDrukFisk_DrukBon(bool v) { return Zapisz(TU::DrukFisk_DrukBon, v); }
    bool DrukFisk_DrukFlotaWydanie() { return Czytaj(TU::DrukFisk_DrukFlotaWydanie).toBool(); }
    bool SetDrukFisk_DrukFlotaWydanie(bool v) { return Zapisz(TU::DrukFisk_DrukFlotaWydanie, v); }
    bool DrukFisk_DrukFV() { return Czytaj(TU::DrukFisk_DrukFV).toBool(); }
    bool SetDrukFisk_DrukFV(bool v) { return Zapisz(TU::DrukFisk_DrukFV, v); }
    bool DrukFisk_DrukPotwZapkarta() { return Czytaj(TU::DrukFisk_DrukPotwZapkarta).toBool(); }
    bool SetDrukFisk_DrukPotwZapkarta(bool v) { return Zapisz(TU::DrukFisk_DrukPotwZapkarta, v); }
    bool DrukFisk_NIPnaParagon() { return Czytaj(TU::DrukFisk_NIPnaParagon).toBool(); }
    bool Orhmet_AutoRapDobowy() { return Czytaj(TU::Orhmet_AutoRapDobowy).toBool(); }
    bool SetOrhmet_AutoRapDobowy(bool v) { return Zapisz(TU::Orhmet_AutoRapDobowy, v); }
    bool Orhmet_CzasLetni() { return Czytaj(TU::Orhmet_CzasLetni).toBool(); }
    bool SetOrhmet_CzasLetni(bool v) { return Zapisz(TU::Orhmet_CzasLetni, v); }
    qint32 Orhmet_CzasNaWydrukOryg() { return Czytaj(TU::Orhmet_CzasNaWydrukOryg).toInt(); }
    bool SetOrhmet_CzasNaWydrukOryg(qint32 v) { return Zapisz(TU::Orhmet_CzasNaWydrukOryg, v); }
    bool Orhmet_DrukPotwAnulParagNaKarte() { return Czytaj(TU::Orhmet_DrukPotwAnulParagNaKarte).toBool(); }
    bool SetOrhmet_DrukPotwAnulParagNaKarte(bool v) { return Zapisz(TU::Orhmet_DrukPotwAnulParagNaKarte, v); }
    bool Orhmet_WymaganaZmianaParam() { return Czytaj(TU::Orhmet_WymaganaZmianaParam).toBool(); }
    bool SetOrhmet_WymaganaZmianaParam(bool v) { return Zapisz(TU::Orhmet_WymaganaZmianaParam, v); }
    TOrhmetAwariaEvent Orhmet_WhatToDoOnAwariaEvent() { return TOrhmetAwariaEvent(Czytaj(TU::Orhmet_WhatToDoOnAwariaEvent).toInt()); }
    bool SetOrhmet_WhatToDoOnAwariaEvent(TOrhmetAwariaEvent v) { return Zapisz(TU::Orhmet_WhatToDoOnAwariaEvent, int(v)); }
    qint32 Druk_BonFormatPapieru() { return Czytaj(TU::Druk_BonFormatPapieru).toInt(); }
    bool SetDruk_BonFormatPapieru(qint32 v) { return Zapisz(TU::Druk_BonFormatPapieru, v); }
    bool DrukFvOryginal_Awaria() { return Czytaj(TU::DrukFvOryginal_Awaria).toBool(); }
    QDateTime DrukFvOryginal_DataAwarii() { return Czytaj(TU::DrukFvOryginal_DataAwarii).toDateTime(); }
    QString DrukFvOryginal_OpisBledu() { return Czytaj(TU::DrukFvOryginal_OpisBledu).toString(); }
    bool SetDrukFvOryginal_OpisBledu(const QString &v) { return Zapisz(TU::DrukFvOryginal_OpisBledu, v); }
    qint32 Drukarka_CzasPoWydruku() { return Czytaj(TU::Drukarka_CzasPoWydruku).toInt(); }
    bool SetDrukarka_CzasPoWydruku(qint32 v) { return Zapisz(TU::Drukarka_CzasPoWydruku, v); }
    bool Drukarka_TestDrukPotwZapKart() { return Czytaj(TU::Drukarka_TestDrukPotwZapKart).toBool(); }
    bool SetDrukarka_TestDrukPotwZapKart(bool v) { return Zapisz(TU::Drukarka_TestDrukPotwZapKart, v); }
    bool SetPathToImages(const QString &v) { return Zapisz(TU::GetPathToImages, v); }
    bool SetPathToSounds(const QString &v) { return Zapisz(TU::GetPathToSounds, v); }
    bool SetPathToWWW(const QString &v) { return Zapisz(TU::GetPathToWWW, v); }
    bool Path_StanAlone() { return Czytaj(TU::Path_StanAlone).toBool(); }
    bool SetPath_StanAlone(bool v) { return Zapisz(TU::Path_StanAlone, v); }
    bool HTML_WyswietlajCenyPaliw() { return Czytaj(TU::HTML_WyswietlajCenyPaliw).toBool(); }
    bool SetHTML_WyswietlajCenyPaliw(bool v) { return Zapisz(TU::HTML_WyswietlajCenyPaliw, v); }
    // Colours are kept as text and are not checked when written. HexToColor() is the helper that
    // turns such a text into a number for drawing.
    QString font_KolorPrzyciski() { return Czytaj(TU::font_KolorPrzyciski).toString(); }
    bool SetFont_KolorPrzyciski(const QString &v) { return Zapisz(TU::font_KolorPrzyciski, v); }
    QString font_KolorTekst() { return Czytaj(TU::font_KolorTekst).toString(); }
    bool SetFont_KolorTekst(const QString &v) { return Zapisz(TU::font_KolorTekst, v); }
    QString font_CzcionkaPrzyciski() { return Czytaj(TU::font_CzcionkaPrzyciski).toString(); }
    bool SetFont_CzcionkaPrzyciski(const QString &v) { return Zapisz(TU::font_CzcionkaPrzyciski, v); }
    QString font_CzcionkaTekst() { return Czytaj(TU::font_CzcionkaTekst).toString(); }
    bool SetFont_CzcionkaTekst(const QString &v) { return Zapisz(TU::font_CzcionkaTekst, v); }
    qint32 font_RozmiarPrzyciski() { return Czytaj(TU::font_RozmiarPrzyciski).toInt(); }
    bool SetFont_RozmiarPrzyciski(qint32 v) { return Zapisz(TU::font_RozmiarPrzyciski, v); }
    qint32 font_RozmiarTekst() { return Czytaj(TU::font_RozmiarTekst).toInt(); }
    bool SetFont_RozmiarTekst(qint32 v) { return Zapisz(TU::font_RozmiarTekst, v); }
    bool Teksty3Jezyki() { return Czytaj(TU::Teksty3Jezyki).toBool(); }
    bool SetTeksty3Jezyki(bool v) { return Zapisz(TU::Teksty3Jezyki, v); }
    bool TekstyZini() { return Czytaj(TU::TekstyZini).toBool(); }
    bool SetTekstyZini(bool v) { return Zapisz(TU::TekstyZini, v); }
    bool DzwiekiON() { return Czytaj(TU::DzwiekiON).toBool(); }
    bool SetDzwiekiON(bool v) { return Zapisz(TU::DzwiekiON, v); }
    bool Komunkaty_ShowInfoOBledachWFiskWPanSter() { return Czytaj(TU::Komunkaty_ShowInfoOBledachWFiskWPanSter).toBool(); }
    bool SetKomunkaty_ShowInfoOBledachWFiskWPanSter(bool v) { return Zapisz(TU::Komunkaty_ShowInfoOBledachWFiskWPanSter, v); }
    bool Ogolne_MyszWidoczna() { return Czytaj(TU::Ogolne_MyszWidoczna).toBool(); }
    bool SetOgolne_MyszWidoczna(bool v) { return Zapisz(TU::Ogolne_MyszWidoczna, v); }
    bool GetRabatDzien(int n) { return Czytaj(TU::RabatDzien, QString::number(n)).toBool(); }
    bool SetRabatDzien(int n, bool v) { return Zapisz(TU::RabatDzien, v, QString::number(n)); }
    bool RabatCenowyNaPylonie() { return Czytaj(TU::RabatCenowyNaPylonie).toBool(); }
    bool SetRabatCenowyNaPylonie(bool v) { return Zapisz(TU::RabatCenowyNaPylonie, v); }
    bool Dystr_RabatNaKarte() { return Czytaj(TU::Dystr_RabatNaKarte).toBool(); }
    bool SetDystr_RabatNaKarte(bool v) { return Zapisz(TU::Dystr_RabatNaKarte, v); }
    bool Dystr_RabatNaNIP() { return Czytaj(TU::Dystr_RabatNaNIP).toBool(); }
    bool SetDystr_RabatNaNIP(bool v) { return Zapisz(TU::Dystr_RabatNaNIP, v); }
    bool Dystr_RabatyPomCenyBazowej() { return Czytaj(TU::Dystr_RabatyPomCenyBazowej).toBool(); }
    bool SetDystr_RabatyPomCenyBazowej(bool v) { return Zapisz(TU::Dystr_RabatyPomCenyBazowej, v); }
    bool Dystr_RabatyPomCenyBazowejBO() { return Czytaj(TU::Dystr_RabatyPomCenyBazowejBO).toBool(); }
    bool SetDystr_RabatyPomCenyBazowejBO(bool v) { return Zapisz(TU::Dystr_RabatyPomCenyBazowejBO, v); }
    // Amounts are in whole currency units with a fraction, not in hundredths, because the tree
    // holds floats of whole units: 20 means 20.00.
    Currency vxlBony_MinimalnaKwotaBonu() { return Czytaj(TU::vxlBony_MinimalnaKwotaBonu).value<Currency>(); }
    bool SetVxlBony_MinimalnaKwotaBonu(Currency v) { return Zapisz(TU::vxlBony_MinimalnaKwotaBonu, QVariant::fromValue(v)); }
    bool SetVxlBony_OkresWaznoscidni(qint32 v) { return Zapisz(TU::vxlBony_OkresWaznoscidni, v); }
    bool vxlBony_GenerujKW() { return Czytaj(TU::vxlBony_GenerujKW).toBool(); }
    bool SetVxlBony_GenerujKW(bool v) { return Zapisz(TU::vxlBony_GenerujKW, v); }
    QString BonyNaMyjnie_Wartosci() { return Czytaj(TU::BonyNaMyjnie_Wartosci).toString(); }
    bool SetBonyNaMyjnie_Wartosci(const QString &v) { return Zapisz(TU::BonyNaMyjnie_Wartosci, v); }
    qint32 vxlBony_DodatkowyCzasNaWydrukTylkoBonu() { return Czytaj(TU::vxlBony_DodatkowyCzasNaWydrukTylkoBonu).toInt(); }
    bool SetVxlPkt2(bool v) { return Zapisz(TU::VxlPkt2, v); }

    // --- The change flag, the on/off state, the station -----------------
    // Reading true empties the cache and the fuel names and re-reads the
    // on/off state; reading never resets the flag.
    bool KonfIsChanged();
    // Since reading does not reset the flag, whoever reloads has to call this with false
    // afterwards; otherwise the next KonfIsChanged() reads true and empties the cache once more.
    // On the writing side, set it to true after the last changed setting, so the reload does not
    // pick up half of an edit.
    bool SetKonfIsChanged(bool value);
    // Re-read every 8 s (10 s after the change flag was read as true).
    bool JestWlaczony();
    bool SetViduvoriStation(bool isON);
    // Delivers its result solely through the three references and returns nothing, so the caller
    // gets no success flag, unlike with Ver_Save.
    void Ver_Read(qint32 &MajVersion, qint32 &MinVersion, qint32 &RelVersion);
    bool Ver_Save(qint32 MajVersion, qint32 MinVersion, qint32 RelVersion);
    // 50..99 ms; a missing value is written as 50.
    qint32 GetTrManagerMonitorowanieProcesow();
    bool SetNotatka(const QString &v);

    // --- Dispenser positions, failures, last fuellings --------------------
    static constexpr int Dystr_Count() { return 10; }
    // Two kinds of number run through this group: Elem is a position on the terminal, while
    // UserDispID and nrdystr are numbers of dispensers. Position 1 may hold dispenser 7. Both are
    // plain integers, so the compiler does not notice when one is passed for the other; this
    // method goes from position to dispenser.
    qint32 Dystr_GetNr(int Elem);
    bool Dystr_Zapisz(int Elem, qint32 UserDispID);
    bool Dystr_ZapiszCount(qint32 IloscElem);
    // The reverse of Dystr_GetNr: from a dispenser's number to its button. Being const it cannot
    // go through Czytaj, so it answers from what the object already holds and does not itself
    // refresh a setting changed in the tree.
    int Dystr_ZnajdzPrzycisk(qint32 ANumerDystrybutora) const;
    QString Dystr_GetOpis(int Elem);
    qint32 Dystr_GetKierunek(int Elem);
    bool Dystr_ZapiszKierunek(int Elem, qint32 Kierunek);
    QString Dystr_GetParam(int Elem);
    // Overloads the text version and gives the setting as a rectangle, with the result telling
    // whether R can be used. R is a non-const reference, so it needs a real QRect variable, and
    // the overload is chosen by the presence of the second argument.
    bool Dystr_GetParam(int Elem, QRect &R);
    bool Dystr_ZapiszParam(int Elem, const QString &param);
    QString Dystr_GetDesc(qint32 UserDispID);
    // The argument is ignored: dispensers 1 and 7 both get buffer 1.
    static int Dystr_GetBufferNr(int) { return 1; }
    QString SzablonPrzycisku(const QString &Klucz, bool MakeUpperCase);
    bool SzablonPrzyciskuZapisz(const QString &Klucz, const QString &szablon);
    QString Dystryb_SzablonPrzycisku(int NrPrzycisku);
    bool Dystryb_SzablonPrzyciskuZapisz(int NrPrzycisku, const QString &szablon);
    // No time is passed in, although Dystr_OpisAwarii() later hands back a date along with the
    // description, so the caller has no say in the recorded moment.
    bool Dystr_SetAwaria(qint32 nrdystr, const QString &opis);
    bool Dystr_CzyJestAwaria(qint32 nrdystr);
    bool Dystr_OpisAwarii(qint32 nrdystr, QString &opis, QDateTime &DataAwarii);
    // 0 or less: the dispensers on the terminal's IloscStanowiskTerminala positions.
    bool Dystr_KasujAwarie(qint32 nrdystr);
    // Returns nothing and has no settings counterpart among the table accessors. The flag lives in
    // memory, so it starts lowered in a new object and is lost when the shared object is freed.
    void Set_Flg_PistoletPodniesiony(qint32 nrdystr, bool Set);
    bool Uwaga_Flg_PistoletPodniesiony(qint32 nrdystr) const;
    QString GetListePaliw(qint32 nrdystr);
    bool Get_Przycisk_BlokPoPrzekroczeniuKwoty(int n);
    qint32 Max_Stanowisk();
    qint32 Max_IloscPustychTankowan();
    bool SetMax_IloscPustychTankowan(qint32 v);
    qint32 Dystr_MaxIloscBledowPrzyAutor();
    // Litres; outside -10..10 (UTA and DKV -20..20) read as 0.
    Currency Dystr_KorektaProgGotowka_L();
    Currency Dystr_KorektaProgKarta_L();
    Currency Dystr_KorektaUtaDkv();
    bool trybDystrybTylkoTT();
    bool GetLastTank(qint32 nrdystr, Currency &Kwota, QString &Paliwo, qint32 &TrID,
                     bool CzyMoznaDrukZTegoTankPotwierdzenieZaplKarta);
    // The parameter order differs from GetLastTank: here the transaction id comes first, there it
    // follows the amount and the fuel. The last flag separates fuellings for which a card payment
    // confirmation may be printed.
    bool SetLastTank(qint32 nrdystr, qint32 TrID, Currency Kwota, const QString &Paliwo,
                     bool CzyMoznaDrukZTegoTankPotwierdzenieZaplKarta);
    bool SetLastTankZeruj(qint32 nrdystr);
    bool ClearLastTank(qint32 nrdystr, bool KasujDoPotwierdzeniaKarta);

    // --- Sale, payment forms, transactions --------------------------------
    static bool SprzedTankowanieON() { return true; }
    // Fixed in code, like SprzedTankowanieON(): neither reads its row, so a value stored by
    // SetSprzedDoladowanieON or SetSprzedTankowanieON does not alter the answer.
    static bool SprzedDoladowanieON() { return false; }
    Currency MinKwotaTankowania();
    Currency MAXKwotaTankowania();
    Currency ProgramowanieLoLevel_MinimalnaKwota();
    bool SetProgramowanieLoLevel_MinimalnaKwota(Currency v);
    Currency ProgramowanieLoLevel_MinimalneLitry();
    bool SetProgramowanieLoLevel_MinimalneLitry(Currency v);
    qint32 GetVaskFormPlat(TTankFormPlat FormPlat);
    // Decides by the order of the enumerators: fpGotowka and whatever comes before it give 1,
    // whatever comes after it gives 4. A new payment form placed after fpGotowka gets 4 without a
    // change here, so its place in the enum matters.
    static qint32 GetVaskFormPlatTyp(TTankFormPlat FormPlat) { return FormPlat > fpGotowka ? 4 : 1; }
    // The result is a QSet, which has no defined order and holds each form once. Code that shows
    // the forms as buttons has to impose its own order, or their places may vary between runs.
    TTankFormPlats DostepneFormyPlat();
    // Writing also hands the terminal's dispensers to the remote orders.
    bool SetMoznaSprzedTankZaplataWKasie(TTankZaplataWKasieOption v);
    QString GetTrBO1();
    QString GetTrBO2();
    // A constant that goes with SprzedDoladowanieON() being false; there is no setting behind it.
    static QString GetTrDoladowanie() { return QStringLiteral("BRAK"); }
    bool CzyTrTankowanieZMozliwosciaWysFaktury();
    bool Tr_FakturaEmaile();
    static bool Tr_PokazOknoZatwierdzGotowka() { return false; }
    static bool Tr_PokazOknoZatwierdzKarta() { return false; }
    static bool Tr_OknoWyborDokumentu() { return true; }
    // Drops its argument, and Tr_OknoWyborDokumentu() gives true whatever was passed here.
    static void SetTr_OknoWyborDokumentu(bool) {}
    // The selling rate and the buying rate are remembered in two members and share one timer, so a
    // call may return a remembered rate and not a freshly queried one.
    Currency GetKursEURSprzed();
    Currency GetKursEURZakup();
    qint32 GetNextTrID();
    // All four results are QStrings passed by reference, so swapping two of them compiles without
    // a warning. The order is surname, first name, cashier number, identifier.
    bool GetUserName(QString &Nazwisko, QString &Imie, QString &NrKasjera, QString &Identyfikator);
    bool SetDokKasowe_MinKwotaKP(Currency v);
    bool SetNotatkaDokElek(const QString &v);
    qint32 NrZleceniaDl_BO();
    qint32 PINdlugosc_BO();
    bool BO_LicznikKMDlaRW();
    bool BO_LicznikKMDlaWZ();

    // --- Payment devices and service cards --------------------------------
    bool Akceptator_AkceptujeEUR();
    bool Eftpos_WersjaEService();
    QDateTime Eftpos_DataOstRaportu();
    qint32 Eftpos_KolejnyNrWydruku();
    QString Eftpos_PathToWydruki();
    bool SetEftpos_AwariaKomunikat(const QString &t);
    // The codes are compared, never shown or logged.
    bool CzyKartaJestKartaSerwisowa(const QString &KodKresk);
    // A second question about the same kind of code, answered separately from
    // CzyKartaJestKartaSerwisowa. Just a bool leaves the method, so callers can act on a card
    // without handling the stored codes.
    bool CzyKartaJestKartaSerwisowaDoRaportowania(const QString &KodKresk);

    // --- Schedule, fiscal printing, printers ------------------------------
    QDateTime RestartGodzina();
    QDateTime PrzerwaTechOD();
    // As bare times of day, a break from 23:00 to 01:00 has an end that is smaller than its start.
    // Whoever tests whether the present moment lies within the break has to allow for a span
    // across midnight.
    QDateTime PrzerwaTechDO();
    QDateTime PrzerwaTechOD_ODM();
    QDateTime PrzerwaTechDO_ODM();
    bool PrzerwaTechWtoku();
    // Const, so it does not go through Czytaj; it depends on the clock given to the constructor,
    // which lets a test set the day. In a month of 30 days the 30th counts, in one of 31 days it
    // does not.
    bool JestOstatniDzinMiesiaca() const;
    bool SetDrukFisk_Direct(bool v);
    QDateTime DrukFisk_PlanowanyCzasRapDob_ODM();
    QDateTime DrukFisk_DataRapDob();
    QDateTime DrukFisk_OstPoprawnyRapDob();
    bool SetDrukFisk_Awaria(bool v);
    bool SetDrukFisk_OpisBledu(const QString &t);
    bool SetDrukFisk_NIPnaParagon(bool v);
    bool SetDrukFvOryginal_Awaria(bool v);
    bool PlanFisk_ParagonDo(int aTypDok, int aFomraPl);
    QString Drukarka_FVoryg();
    QString Eftpos_DrukarkaPotwierdzeniowa();
    QString Eftpos_DrukarkaRaportowa();
    QString Drukarka_Raporty();
    // The name passed in is discarded, so calling this does not change what Drukarka_Raporty()
    // returns.
    static void SetDrukarka_Raporty(const QString &) {}

    // --- Screens, texts, paths --------------------------------------------
    QString GetPathToImages();
    QString GetPathToSounds();
    QString GetPathToWWW();
    QString GetPathToDRV();
    QString GetPathToPT();
    QString GetPathToHTML(int aFormType);
    QString ProjektGraficzny();
    bool ProjektGraficznyV2();
    // Static, so a colour text can be converted without a configuration object at hand.
    static qint32 HexToColor(const QString &kolor);
    QString Get_TXT(const QString &key);
    bool Set_TXT(const QString &key, const QString &value);
    // Deftext is the text to fall back on. When it is left out the fallback is an empty string,
    // which a caller cannot tell from a text stored as empty.
    QString MultiLangRead(const QString &MLETxt, int sLang, const QString &Deftext = {});
    bool MultiLangWrite(const QString &MLETxt, int sLang, const QString &aText);

    // --- Discounts and vouchers -------------------------------------------
    QString vxlBony_NrKontrah();
    qint32 vxlBony_OkresWaznoscidni();
    bool SetVxlBony_DodatkowyCzasNaWydrukTylkoBonu(qint32 v);
    bool vxlbony_ON();
    bool BonyNaMyjnie();
    bool VxlPkt2();
    bool Rabaty_TrzebaOdczytacKarteKlienta();

private:
    // Chooses the accessor by the row's scope: Zakres::Global goes to m_greg and any other value
    // to m_reg, so a scope added later would land in the workstation's settings unless it is
    // handled here. The pointer is dereferenced without a test, which means both accessors must
    // exist before the first setting is read or written.
    TRegAccess &reg(Zakres z) { return z == Zakres::Global ? *m_greg : *m_reg; }
    // Asks the session for the connection at each use and does not store it, so queries follow
    // SetDBSession() at once. With no session it returns a default-constructed QSqlDatabase, which
    // is invalid: queries on it fail, and nothing dereferences a null pointer.
    QSqlDatabase baza() const { return m_session ? m_session->database() : QSqlDatabase(); }
    // Takes the table row itself and not its id, so the look-up in the table has to be done
    // before. It is the step for a value that the cache cannot supply.
    QVariant czytajZDrzewa(const TTankUstawienie &u, const QString &idx, const QVariant &dflt);
    bool zapiszDoDrzewa(const TTankUstawienie &u, const QString &idx, const QVariant &v);
    // Time-of-day settings keep no usable date, so they cannot be compared with the present moment
    // as they are. This gives back a full QDateTime for such a time: 23:30 becomes 23:30 of the
    // current day.
    QDateTime dzisiajO(const QDateTime &czas) const;
    // Takes the path by value, so whatever it alters is its own copy and the caller's string stays
    // as it was read.
    QString zUkosnikiem(QString sciezka) const;
    // Works on one dispenser, unlike the public Dystr_KasujAwarie, whose name differs in little
    // more than its prefix and which also accepts 0 or less. With dispensers 3 and 4 on the first
    // two positions, Dystr_KasujAwarie(0) covers 3 and 4, while Dystr_KasujAwarie(5) covers 5
    // alone.
    bool kasujAwarie(qint32 nrdystr);
    bool zapiszDateLastTank(qint32 nrdystr, bool karta, const QDateTime &data);
    // Has neither arguments nor a result: what it reads ends up in m_kursEURZak and m_kursEURSprz,
    // from which the two rate getters answer.
    void odczytajKursy();

    // No method changes it, so an object stays with its workstation for life. Switching to another
    // one means freeing the shared object and making a new one.
    QString m_stanowisko;
    // Shared ownership keeps the connection open while this object uses it, even after the code
    // that opened it has let go.
    std::shared_ptr<SessionProvider> m_session;
    const Clock *m_clock;
    // Declared after m_session and therefore destroyed before it, together with m_greg. Keep this
    // order, so that the session is still held while the accessors are being torn down.
    std::unique_ptr<TRegAccess> m_reg;
    std::unique_ptr<TRegAccess> m_greg;
    EventTimer m_evJestWlaczony;
    // False until the first read, so a terminal counts as switched off, not on, as long as its
    // state is unknown.
    bool m_jestWlaczony = false;
    QString m_projektGraficzny;
    Currency m_kursEURZak;
    Currency m_kursEURSprz;
    // One timer for both rates, so they are refreshed together and a buying and a selling rate
    // come from the same reading.
    EventTimer m_evGetKurs;
    // Eleven slots give indexes 0 to 10, one more than Dystr_Count(), so a position counted from 1
    // to 10 can index the array directly. The elements have no initial value here, so they have to
    // be filled before anything searches them.
    std::array<qint32, 11> m_przyciski;
    // Fuel names remembered by dispenser, with room for indexes 0 to 99; the strings start empty.
    // A number has to be checked against the size before it is used as an index, since operator[]
    // does not check it.
    std::array<QString, 100> m_listaPaliw;
    // The braces set all flags to false at the start. Indexes run from 0 to 999, more than in
    // m_listaPaliw: dispenser 150 fits here but not there, so the two arrays need separate bounds
    // checks.
    std::array<bool, 1000> m_pistolet{};
};

// Positions of the terminal whose failures Dystr_KasujAwarie(0) clears.
constexpr int IloscStanowiskTerminala = 2;

// The process-wide default of MAXKwotaTankowania: 900.00, then the maximum
// read when a module was last made.
Currency MaxKwotaTankowaniaGlob();

// The terminal workstation whose configuration is in use ("SERV" unless set).
QString StanowiskoRozoReraroru();
// Has to be called before UtworzTankKonf() to take effect on the object made there. When an object
// already exists it keeps its old workstation, so the order for a switch is this call, then
// ZwolnijTankKonf(), then UtworzTankKonf().
void SetStanowiskoRozoReraroru(const QString &name);

// A connection of the module's own with the given parameters, closed when
// the last user lets it go; null when it cannot be opened.
std::shared_ptr<SessionProvider> OtworzSesjeTankKonf(const db::ConnectionParams &params);

// Makes the shared object for the workstation in use when there is none;
// true when it exists. The object gets a session of its own with the main
// session's parameters; when that fails it keeps the settings session.
bool UtworzTankKonf();
// The pointer is borrowed: callers must not delete it, and should ask again rather than keep it
// across ZwolnijTankKonf(). Call UtworzTankKonf() and see it return true before using the result.
TTankKonf *TankKonf();
// Remembered values such as the nozzle flags and rates go with the object, while settings already
// written stay in the tree. Stop timers and windows that still use the pointer from TankKonf()
// before calling this.
void ZwolnijTankKonf();

} // namespace vask::forecourt
