#pragma once

// Tank and meter readings: a dated snapshot of every tank's book and actual
// stock with its product height, and of every hose's book and actual
// totalizer, built in memory, filled from the dispensers and the probes,
// corrected by the user and saved in one transaction.
//
// Quantities and totalizers are hundredths of a litre, heights hundredths of
// a millimetre. All of it runs on the main thread; the waits go through the
// environment's clock, which serves window messages.

#include "core/ui/controlobj.h"
#include "db/records/odaodczyty.h"
#include "devices/forecourt/readings/suppodczyty.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::forecourt {

class TForecourt;
class TdmSondy;
class TModOdczyty;

// A tank row: the record followed by the probe's measurement.
struct TPozOdczytuZbiornik
{
    db::TRecOdczytyZbiorniki Rec;
    qint32 MagID = 0, ZbState = 0, SondaNr = 0, Volume = 0, TCVolume = 0, Ullage = 0, Height = 0, Water = 0,
           Temperature = 0, WaterVol = 0;
};
// Tank rows in the order added; meter rows by dispenser number and hose.
using TCoAPozOdczytowZbiornik = std::vector<TPozOdczytuZbiornik>;
using TCoAPozOdczytowLicznik = std::vector<db::TRecOdczytyLiczniki>;

// The texts of section cOdczyty.
struct TOdczytyTeksty
{
    QString PobieramStanyLicznikow = QStringLiteral("Pobieram stany liczników sumujących. Proszę czekać...");
    QString PobieramStanySond = QStringLiteral("Pobieram stany sond. Proszę czekać...");
    QString BrakPolaczeniaZAutomatyka = QStringLiteral("Brak połączenia z Serwerem Obsługi Automatyki");
    QString NieMoznaPobracLicznikow = QStringLiteral("Nie można pobrać aktualnych liczników !!!");
    QString StanyUaktualnione = QStringLiteral("Stany faktyczne zostały uaktualnione !!!");
    QString NieMoznaPobracOdczytow = QStringLiteral("Nie można pobrać aktualnych odczytów !!! \n \n"
                                                    "Stany faktyczny prosze wpisać używająć\n"
                                                    "klawisza \"Stan zbiornika\" ");
};

// A manual probe entry: quantities and the water level in hundredths of a
// litre, the temperature in hundredths of a degree, the height in whole
// millimetres (stored in hundredths, the probes' unit).
struct TRecznyOdczytSondy
{
    qint32 StanPaliwa = 0;
    qint32 StanPaliwa15 = 0;
    qint32 Wysokosc = 0;
    qint32 StanWody = 0;
    qint32 Temperatura = 0;
};

// "Zbiornik nr " + number + a line break + name of the tank's warehouse;
// nothing when the tank is not found.
std::optional<QString> OpisZbiornikaSondy(const QSqlDatabase &db, qint32 zbiornikID);
// The message that keeps the entry open: " Uzupełnij pole \"stan paliwa\"."
// for no fuel; nothing when the entry may be saved.
std::optional<QString> SprawdzRecznyOdczytSondy(const TRecznyOdczytSondy &r);
// Writes the entry as the tank's inventory row; false with the reason in
// 'error' when the tank has no probe row or the write failed.
bool ZapiszRecznyOdczytSondy(const QSqlDatabase &db, qint32 zbiornikID, const TRecznyOdczytSondy &r,
                             QString *error = nullptr, const Clock *clock = nullptr);

// The window holder: the dialogs of a reading. The base shows none (a
// reading taken without an operator): nothing is confirmed, no note is
// shown, "Informacja" goes to the prompt. The window library supplies the
// one with dialogs through SetOknoOdczytowFactory.
class TOknoOdczytow
{
public:
    explicit TOknoOdczytow(TModOdczyty &modul) : m_modul(modul) {}
    virtual ~TOknoOdczytow() = default;

    // The reading dialog, modal; true when confirmed.
    virtual bool Pokaz() { return false; }
    // A tank row: the manual probe entry for a tank without live probe data
    // when manual entries are on, else the tank-row dialog.
    bool EdytujZbiornik(TPozOdczytuZbiornik &row);
    // A meter row: the meter dialog, which sets Licznik.
    virtual bool EdytujLicznik(db::TRecOdczytyLiczniki &row)
    {
        Q_UNUSED(row);
        return false;
    }
    virtual void OdswiezZbiorniki() {}
    virtual void OdswiezLiczniki() {}
    virtual void PokazInfo(const QString &text) { Q_UNUSED(text); }
    virtual void UkryjInfo() {}
    // The progress note was cancelled with Esc.
    virtual bool Przerwano() { return false; }
    // The manual probe entry for the tank; true when it was saved.
    bool DodajOdczytSondy(qint32 zbiornikID, TRecznyOdczytSondy *wynik = nullptr);
    virtual void Informacja(const QString &text);

protected:
    // The tank-row dialog on the row; true when confirmed.
    virtual bool EdytujWierszZbiornika(TPozOdczytuZbiornik &row)
    {
        Q_UNUSED(row);
        return false;
    }
    // The manual probe entry form for the tank described by 'opis'; it
    // writes the inventory row itself (ZapiszRecznyOdczytSondy) and answers
    // what it saved, nothing when cancelled.
    virtual std::optional<TRecznyOdczytSondy> RecznyOdczytSondy(qint32 zbiornikID, const QString &opis)
    {
        Q_UNUSED(zbiornikID);
        Q_UNUSED(opis);
        return std::nullopt;
    }
    TModOdczyty &m_modul;
};

using OknoOdczytowFactory = std::function<std::unique_ptr<TOknoOdczytow>(TModOdczyty &modul)>;
// Installs the window library's holder (empty: the base one).
void SetOknoOdczytowFactory(OknoOdczytowFactory factory);

// Where a reading finds the station: tests put their own in place.
struct TOdczytyEnv
{
    const Clock *clock = nullptr;                 // the system's when null
    TForecourt *forecourt = nullptr;              // Forecourt() when null
    TdmSondy *sondy = nullptr;                    // DajDmSondy() when null
    std::function<TRegAccess *()> global;         // GlobalRegAccess by default
    // The driver settings \WORKSTATIONS\DSERV; null when that scope is missing.
    std::function<std::unique_ptr<TRegAccess>()> dservStanowisko;
    // The probe reading order 201 with its waiting window.
    std::function<bool()> zlecOdczytSond;
    std::function<qint32()> uzytkownikID;         // the logged-in user
    OknoOdczytowFactory okno;                     // the installed one when empty
};

class TModOdczyty : public TControlObj
{
public:
    explicit TModOdczyty(QSqlDatabase db, TOdczytyEnv env = {});
    ~TModOdczyty() override;

    // Builds the rows (slot 1).
    void Uruchom() override;
    void Run() { Uruchom(); }
    // Frees the window holder, the queries and the rows (slot 2).
    TControlObj *Zamknij() override;
    void Close() { Zamknij(); }

    db::TRecOdczyty Naglowek;
    bool WgWysokosci = false;
    TCoAPozOdczytowZbiornik Zbiorniki;
    TCoAPozOdczytowLicznik Liczniki;
    TOknoOdczytow *Okno() const { return m_okno.get(); }
    TdmSuppOdczyty *Supp() const { return m_supp.get(); }
    const TOdczytyTeksty &Teksty() const { return m_teksty; }

    bool WymuszOdczyty();
    void EdytujZbiornik(size_t index);
    void EdytujLicznik(size_t index);
    void PoprzednieLiczniki();

    // The settings of section DServ.
    bool SondyPodlaczone();
    bool PobieranieTotal();
    bool RecznaAktualizacja();

    // The dispenser reports its totalizers (no "Total=N" in its parameters).
    bool CzyDystrMaTotals(qint32 dispID) const;

    QSqlDatabase Session() const { return m_db; }
    const Clock &clock() const;
    TForecourt &forecourt() const;
    TdmSondy &sondy() const;
    TRegAccess *global() const;
    const TOdczytyEnv &env() const { return m_env; }

private:
    void UzupelnijPozycje();
    void UzupelnijLiczniki();
    void zwolnij();

    QSqlDatabase m_db;
    TOdczytyEnv m_env;
    TOdczytyTeksty m_teksty;
    std::unique_ptr<TdmSuppOdczyty> m_supp;
    std::unique_ptr<TOknoOdczytow> m_okno;
    qint32 m_nextTempId = 0;
    std::set<qint32> m_automat;
};

// The reading dialog for the logged-in user; on confirmation the reading is
// saved. Answers its ID, 0 when cancelled.
qint32 ZapiszNowyOdczyt(TModOdczyty &Modul);
// Saves the reading as it stands and answers its ID. The rows leave the
// module only after the commit: a failed save raises db::DbException and
// keeps them for another try.
qint32 ZapiszOdczyty(TModOdczyty &Modul);
// Fills the actual totalizers from the dispensers.
void PobierzLicznikiSumujace(TModOdczyty &Modul, bool Pytaj);
// Fills the actual stock and the probe part of the tank rows from the probes;
// true when the order succeeded and no tank was left for manual entry.
bool PobierzStanyZbiornikowZSond(TModOdczyty &Modul, bool Raport);

} // namespace vask::forecourt
