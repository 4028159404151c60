#pragma once

// The automatic delivery's report: per tank the probe rise between the start
// and end tank readings plus the fuel sold meanwhile (by the meter readings,
// by the fuellings, or by the fuellings corrected by the dispenser
// snapshots), the deliveries the probes recorded themselves, the report file
// and the printout (template 131, built in).
//
// The queries count hundredths of a litre in PostgreSQL numeric and round
// only the output: every quantity below is the shown value times 100.

#include "fuel/dostpalautoreg.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

class QTimer;

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::forecourt {
class TForecourt;
}

namespace vask::fuel {

class TdmDostPalAutomatReg;
class TdmOdczytyLicznikowZbiornikow;

inline constexpr quint16 kWydrukDostawyAutomat = 131;

struct TRapDostawyWiersz
{
    QDateTime DataOd, DataDo;
    qint32 ZbiornikID = 0, PaliwoID = 0;
    QString ZbiornikNr, ZbNazwa, ZbSymbol;
    qint64 DostWgSondy = 0;
    qint64 DostawaCalkowitaWJSprz = 0;
    qint64 DostawaCalkowitaWJZak = 0;
    qint64 OblDostawaZSond = 0;
    qint64 WydanePaliwo = 0;
    qint64 WydanePaliwo15St = 0;
    qint64 OblDostawaZSond15St = 0;
    qint64 DostawaCalokowita15StWJSprz = 0;
    qint64 DostawaCalkowita15StWJZak = 0;
    qint64 TemperaturaOd = 0, TemperaturaDo = 0; // hundredths of a degree
    qint64 TCVolumeOd = 0, TCVolumeDo = 0, VolumeOd = 0, VolumeDo = 0;
    QString Wsp; // the factor as the database computed it, unrounded
};

struct TDostawaZSond
{
    qint32 ZbID = 0;
    QString ZbNr, Nazwa, Symbol;
    qint64 DostWgSondy = 0, DostWgSondy15St = 0;
    QDateTime StartData, EndData;
    qint64 StartVolume = 0, EndVolume = 0, StartTCVolume = 0, EndTCVolume = 0, StartTemp = 0, EndTemp = 0;
};

// A tank of quZbior: stock and capacity in litres (hundredths / 100).
struct TZbiornikRaportuDostawy
{
    qint32 ZbiornikID = 0, MagazynID = 0, PozTowID = 0;
    QString M_Nazwa, PT_Nazwa, IndTow;
    qint64 Ilosc = 0, StanMax = 0; // hundredths of a litre
};

enum class TWariantRaportuDostawy { Liczniki, TankArch, BezBlokDystrV2 };

struct TRapDostawyEnv
{
    const Clock *clock = nullptr;           // the system's when null
    std::function<QString()> daneStacji;    // field 10: the station's block joined by "@"
    std::function<QString()> miejsceWystawienia;
    // Where the operator is told that the report file was not written.
    std::function<void(const QString &)> ostrzezenie;
    // The engine's station: the dispenser list, the readings, the
    // workstations with a self-service terminal and absolute settings.
    forecourt::TForecourt *forecourt = nullptr;  // forecourt::Forecourt() when null
    TdmOdczytyLicznikowZbiornikow *odczyty = nullptr; // one of its own when null
    std::function<QStringList()> stanowiskaTerminala;
    std::function<TRegAccess *()> regWS;          // a root-less accessor
};

class TdmDostPalAutomat
{
public:
    TdmDostPalAutomat(QSqlDatabase db, TdmDostPalAutomatReg *reg, TRapDostawyEnv env = {});
    virtual ~TdmDostPalAutomat();

    TdmDostPalAutomatReg *Reg() const { return m_reg; }
    QSqlDatabase Session() const { return m_db; }

    // The variant the settings choose: the snapshots first, then the fuellings.
    TWariantRaportuDostawy Wariant();
    void ReOpenRapDostawy();
    // A past run's report: its variant and reading headers, as the archive
    // reprints it (the run state is not read).
    struct TParametryRaportu
    {
        TWariantRaportuDostawy Wariant = TWariantRaportuDostawy::Liczniki;
        qint32 OdczytOD = 0, OdczytDO = 0, OdczytZbOD = 0, OdczytZbDO = 0, AutoDostPalID = 0;
        qint32 MinimalnaIlosc = 0;
    };
    void OtworzRaport(const TParametryRaportu &p);
    // Pins the module to a past run: every reopen, the printout's too, reads
    // that run instead of the current one (the archive's own module).
    void PrzypnijRaport(const TParametryRaportu &p);
    // The probes' deliveries between two tank readings ('zbDo' 0: since 'zbOd').
    void OtworzDostZsond(qint32 zbOd, qint32 zbDo);
    const std::vector<TRapDostawyWiersz> &oqRapDostawy() const { return m_rap; }
    // NAGLODCZYTY_DO / AND_NAGLODCZYTY_DO: bound by the end tank reading too.
    void OpenDostZsond(bool doOdczytuKoncowego = false);
    const std::vector<TDostawaZSond> &oqDostZsond() const { return m_zSond; }
    // and_typ_pal: one fuel kind only (TypPozTow), 0 for every fuel.
    void OpenZbior(qint32 typPal = 0);
    const std::vector<TZbiornikRaportuDostawy> &quZbior() const { return m_zbior; }
    void CloseQuery();
    void Reset();
    bool CzySaNierozliczoneTankowania();

    // The report file; a failure is logged and told, the delivery goes on.
    // Answers the file name, empty when it was not written.
    QString ZapiszDostDoPliku();
    // Into a temporary file for the preview ('plik' gets its name), or on the
    // report printer.
    virtual bool Drukuj(bool DoPliku, QString *plik = nullptr);
    bool BylDrukowanyRaport = false;

    // Template 131's text of a field for the current rows (null: none).
    QString PoleWydruku(int pole, const TRapDostawyWiersz *r, const TDostawaZSond *d) const;

    // The engine. Only the automation host enables the timer.
    bool DostawaEnabled() const { return m_enabled; }
    void SetDostawaEnabled(bool on);
    // One tick of tiRun; answers the interval to the next one in ms. A
    // failed step is written to the delivery's log and the exception file and
    // left where it was, for the next tick to try again.
    int TiRunTimer();
    int Interwal() const { return m_interwal; }
    virtual bool CzySaWymaganeOdczyty();
    virtual bool WykonajKrok(TDostPalAuto_Operacja krok);
    bool flgDystrTrybDziennym = false;
    int CzasPrzerwySek = 0;

    // Over the dispenser objects whose UseCaseType is 0.
    bool CzyWszystkieWTrybie(qint32 tryb);
    bool CzyJestTrybDzienny();
    bool UstawTrybNocny();
    bool UstawTrybDzienny();
    bool CzekajNaKoniecTankowan();
    bool CzyTerminalSprzedaje();
    void CzekajSek(int n);

private:
    const Clock &clock() const;
    forecourt::TForecourt &forecourt() const;
    TdmOdczytyLicznikowZbiornikow &odczyty();
    void tick();
    void odswiezWszystkie();
    bool ustawTryb(qint32 tryb, int limitSek, int ileRazy);
    bool krok(TDostPalAuto_Operacja krok);
    TRezultatOdczytu odczytLicznikow(bool koniec);
    bool monitorWygasl() const;
    void monitorStart(qint64 ms);

    QSqlDatabase m_db;
    TdmDostPalAutomatReg *m_reg;
    TRapDostawyEnv m_env;
    std::vector<TRapDostawyWiersz> m_rap;
    std::vector<TDostawaZSond> m_zSond;
    std::vector<TZbiornikRaportuDostawy> m_zbior;
    std::unique_ptr<TdmOdczytyLicznikowZbiornikow> m_odczyty;
    std::unique_ptr<QTimer> m_tiRun;
    bool m_enabled = false;
    int m_interwal = 4000;
    qint64 m_monitorKoniec = 0;
    std::optional<TParametryRaportu> m_przypiety;
};

// The report file's name for a run started at 'start'.
QString NazwaPlikuRaportuDostawy(const QDateTime &start);
// Registers template 131 once.
void RegisterWydrukDostawy();

} // namespace vask::fuel
