#pragma once

// The automatic delivery's run state, shared by every workstation and program
// of the station through the settings under the pseudo-user
// "USERS\DostawaPaliwaDane"; the automation host also keeps one AUTODOSTPAL
// row per run and the dispenser snapshots in AUTODOSTPALDISPSTATE. The office
// reads the state, posts requests, resets and prints; the steps run in the
// host (TdmDostPalAutomat with DostawaEnabled).

#include "fuel/odczytylz.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <exception>

#include <functional>
#include <memory>

namespace vask {
class Clock;
class SessionProvider;
class TRegAccess;
} // namespace vask

namespace vask::fuel {

enum class TDostPalAuto_Status { dpasNone = 0, dpasRunning, dpasFinishOK, dpasFinishFail, dpasAbort };

enum class TDostPalAuto_Operacja {
    dpaNone = 0,
    dpaTrybNocny_Begin,
    dpaTrybDzienny_Begin,
    dpaPobieramLiczniki_Begin,
    dpaPobieramZbiorniki_Begin,
    dpaCzekaNaKoniecTank_Begin,
    dpaCzekamNaZakonczenieDost,
    dpaPobieramLiczniki_End,
    dpaPobieramZbiorniki_End,
    dpaCzekaNaKoniecTank_End,
    dpaTrybNocny_End,
    dpaTrybDzienny_End,
    dpaSprDostawe,
    dpaFinish,
    dpaCzekaNaSprzedazTankowan_Begin,
    dpaCzekaNaSprzedazTankowan_End,
};

// The display texts (section dmDostPalAutomatReg; "-" for value 0).
QString OpisStatusu(TDostPalAuto_Status s);
QString OpisOperacji(TDostPalAuto_Operacja o);
QString MsgMoznaRozpoczacPrzepompowaniePaliwa();

// The run log "DostPalAuto.log": every line prefixed by one blank.
void LogDostPalAuto(const QString &text);
void LogDostPalAuto(const QString &label, bool value);   // label = T / F
void LogDostPalAuto(const QString &label, qint64 value); // label [ n ]
// A failure of the delivery, which runs with nobody watching: "Błąd: <gdzie>:
// <text>" in the run log and a record in the exception file ('e' null for a
// failure of no known kind).
void LogBleduDostawy(const QString &gdzie, const std::exception *e);
// Runs 'praca'; a failure is logged as LogBleduDostawy logs it. Answers
// whether it went through.
template <class Praca>
bool BezBleduDostawy(const QString &gdzie, Praca &&praca)
{
    try {
        praca();
        return true;
    } catch (const std::exception &e) {
        LogBleduDostawy(gdzie, &e);
    } catch (...) {
        LogBleduDostawy(gdzie, nullptr);
    }
    return false;
}

// Where the store finds the station; tests put their own in place.
struct TDostPalAutoRegEnv
{
    std::shared_ptr<SessionProvider> settings;     // the main settings session when null
    std::function<TRegAccess *()> global;           // GlobalRegAccess by default
    const Clock *clock = nullptr;                   // the system's when null
    std::function<QString()> komputer;              // this computer's name (station values)
};

class TdmDostPalAutomatReg : public IStanDostawyOdczytow
{
public:
    explicit TdmDostPalAutomatReg(QSqlDatabase db, TDostPalAutoRegEnv env = {});
    ~TdmDostPalAutomatReg() override;

    // Set by the automation host; without it AUTODOSTPAL is not touched.
    bool Uruchomiony_w_VaskDostawaPaliwaAutomat = false;

    TRegAccess &Reg() { return *m_reg; }
    QSqlDatabase Session() const { return m_db; }

    // Run state.
    TDostPalAuto_Status Status();
    void SetStatus(TDostPalAuto_Status s);
    TDostPalAuto_Operacja Operacja();
    void SetOperacja(TDostPalAuto_Operacja o);
    TDostPalAuto_Operacja NextOperacja();
    void SetNextOperacja(TDostPalAuto_Operacja o);
    QDateTime DataRozpoczecia();
    void SetDataRozpoczecia(const QDateTime &d);
    QDateTime DataZakonczenia();
    void SetDataZakonczenia(const QDateTime &d);
    qint32 IleByloPowtorzenOdczytow();
    // A non-zero argument is added, zero resets.
    void SetIleByloPowtorzenOdczytow(qint32 n);
    QString Komunikat();
    void SetKomunikat(const QString &s);
    QString WlascicielDostawy();
    void SetWlascicielDostawy(const QString &s); // stored upper-cased
    qint32 evCoIleSprDostawyMin();               // 5 written when missing

    qint32 NaglOdczytyLicznikowID_OD();
    void SetNaglOdczytyLicznikowID_OD(qint32 id);
    qint32 NaglOdczytyZbiornikowID_OD();
    void SetNaglOdczytyZbiornikowID_OD(qint32 id);
    qint32 NaglOdczytyLicznikowID_DO();
    void SetNaglOdczytyLicznikowID_DO(qint32 id);
    qint32 NaglOdczytyZbiornikowID_DO();
    void SetNaglOdczytyZbiornikowID_DO(qint32 id);
    qint32 AktualnaDostawaID();
    void SetAktualnaDostawaID(qint32 id);
    bool ZerowerLicznikiDozwolone() override;
    void SetZerowerLicznikiDozwolone(bool on);

    qint32 GetOstStabZB(qint32 sondaNr) override;
    void SetOstStanZB(qint32 sondaNr, qint32 volume) override;
    QDateTime OstZmianaStanowZB();
    void SetOstZmianaStanowZB(const QDateTime &d);

    bool ZadanieRozpoczeciaDost();
    void SetZadanieRozpoczeciaDost(bool on);
    bool ZadanieZakonczeniaDost();
    void SetZadanieZakonczeniaDost(bool on);
    bool ZadanieAnulowaniaDost();
    void SetZadanieAnulowaniaDost(bool on);

    // Configuration (GLOBAL, section DostawaPaliwaAutomat).
    void WriteDefRegValues();
    bool DostawaPaliwaAutomat_ON();
    qint32 IleMinBezZwrostuStanu();
    bool AutoZamykanieDostawy();
    qint32 MinimalnaIloscDostawy();
    bool IloscDostawaNaPZw15st();
    bool TabelaDostawZCentraliWydoczna();
    qint32 AutoZamkniecieDostawyPoXMin();
    bool DostawaLiczonaWgTankArch();
    bool DrukowacRaportSond() override;
    bool BezBlokadyV2();
    bool MoznaEdytowacIlosciDostawy();
    bool MoznaKasowcPozDostawy();
    QString ReadPrintPath();

    void Reset();
    void NewRec();
    void OpenRec();
    void CloseRec();
    // Column: one of the run record's own columns; any other is ignored.
    void ZapiszPoleDostawy(const QString &column, const QVariant &value);
    void ZapiszMigawkeStanyDystr(bool NaPoczatekDostawy);
    bool CzySaNiesprzedaneTankowania();
    bool CzyMoznaRozpoczacNowaDostawe();

private:
    TRegAccess *global();
    const Clock &clock() const;
    QString komputer() const;

    QSqlDatabase m_db;
    TDostPalAutoRegEnv m_env;
    std::unique_ptr<TRegAccess> m_reg;
    bool m_recOpen = false;
};

// The process's store (on the main session), made on first use.
TdmDostPalAutomatReg *DostPalAutomatReg();
// Installs another (not owned; null: back to the process's own).
void SetDostPalAutomatReg(TdmDostPalAutomatReg *reg);
// Frees the object DostPalAutomatReg made on the main session, before the
// session closes (the fuel module's end).
void ZwolnijDostPalAutomatReg();
// False on any failure.
bool CzyDostawaPaliwaAutomatON();
bool CzyTrwaDostawaPaliwaAutomat();
// The main form: the flag read at its creation, then the status poll (false
// while the flag is off).
void SprawdzDostaweAutomatPrzyStarcie();
bool DostawaWTokuNaPasku();

} // namespace vask::fuel
