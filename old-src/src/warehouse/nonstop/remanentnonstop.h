#pragma once

// The run of a non-stop stocktaking as its screens drive it: the list, the
// group chooser, the start with its snapshot, and the count sheet's work
// (counts, bulk fills, approval, requeries on the clock).

#include "core/util/currency.h"
#include "warehouse/nonstop/dmremdoc.h"
#include "warehouse/nonstop/poczekalnia.h"

#include <QObject>
#include <QRect>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask {
class Clock;
}

namespace vask::warehouse {

class TRem;

// Results of the list and the chooser, as their buttons give them.
inline constexpr int mrNowyRemanent = 101;
inline constexpr int mrOtworzRemanent = 104;
inline constexpr int mrZamknij = 8;
inline constexpr int mrOK = 1;
inline constexpr int mrAnuluj = 2;

struct TRemanentNonStopSrodowisko
{
    QSqlDatabase Sesja;
    std::function<qint32()> UzytkownikID;   // the logged-in user
    qint32 WorkstationID = 0;               // this workstation's number
    QString WorkstationName;                // the zone of the counts entered here
    TRemDocSrodowisko Dokumenty;            // of the approval
    TSzerokosciPoczekalni Czytnik;            // the reader's fields (section Czytnik)
    const Clock *Zegar = nullptr;           // the sheet's timers; the system's when null
};

// The windows of the run (the program's, or a test's script). Each shows
// itself modally on the store and answers its result.
class TWidokiRemanentu
{
public:
    virtual ~TWidokiRemanentu() = default;
    // 101 new (wybrany -1), 104 open (wybrany the row's ID), 8 close.
    virtual int WybierzRemanent(TRem &rem, qint32 &wybrany) = 0;
    // One showing of the chooser: 1 with the group (0 all) or 2.
    virtual int WybierzGrupe(TRem &rem, qint32 &grupa) = 0;
    // The count sheet of ArkuszSpisowy_RemanentID; its result.
    virtual int PokazArkusz(TRem &rem, bool nowy) = 0;
};

// The whole run on a store of its own, freed also after a failure.
void RemanentNonStop(const TRemanentNonStopSrodowisko &env, TWidokiRemanentu &widoki);
int WybierzRemanent(TRem &rem, TWidokiRemanentu &widoki, qint32 &wybrany);
// Shows the chooser until a group no open stocktaking covers (or all groups
// with none open) or cancel; 1 or 2, the group (-1 after cancel) in 'grupa'
// and ArkuszSpisowy_GrupaID.
int WybierzGrupeRemanentu(TRem &rem, TWidokiRemanentu &widoki, qint32 &grupa);
// Starts a stocktaking (ID -1) with its snapshot in one transaction, then
// shows the sheet; 0 when nothing was opened. A refused start is shown.
int OtworzArkuszRemanentu(TRem &rem, TWidokiRemanentu &widoki, qint32 grupa, qint32 ID);

// The count sheet window's place: 48 × 76 pixels smaller than a work area
// that holds 872 × 564, centred in it; else 872 × 564 at half the difference
// but at least 1 pixel from the left and top; an empty work area centres
// 872 × 564 on the desktop.
QRect GeometriaArkusza(const QRect &obszarRoboczy, const QRect &pulpit);

// The sheet's column field that sorts it, by its 1 to 13 mode; 0 for none.
int TrybSortuKolumny(const QString &pole);

// The sheet's data module: keeps its place while the sheet is reopened
// under bulk changes.
class TRemanentProc : public QObject
{
    Q_OBJECT
public:
    explicit TRemanentProc(TRem &rem, QObject *parent = nullptr);
    // Disables the sheet's controls and remembers the current row.
    void StopUpdateGrid();
    // Reopens the sheet, returns to the remembered row where it still is
    // and enables the controls.
    bool ResumeUpdateGrid();

signals:
    void Zablokuj(bool zablokowany);

private:
    TRem &m_rem;
    qint32 m_pozTowID = 0;
    qint32 m_policzonyID = 0;
};

// One row of the sheet as its edits use it.
struct TWierszArkusza
{
    qint32 PozTowID = 0, PozTowTyp = 0, StanPoliczonyID = 0, PozTowDecNum = 0;
    QString PozTowNazwa;
    Currency StanEwid, StanPoliczony, CenaZak, CenaSprz;
};

// The work of the count sheet on the run's store.
class TArkuszRemanentu : public QObject
{
    Q_OBJECT
public:
    TArkuszRemanentu(TRem &rem, const TRemanentNonStopSrodowisko &env, QObject *parent = nullptr);

    TRem &Rem() { return m_rem; }
    TRemanentProc &Proc() { return m_proc; }

    // Clears the filters and the search, sorts by name, opens the sheet and
    // reads the stocktaking's state.
    bool Otworz();
    // Whether the stocktaking is open for counts (and the buttons that
    // change it show); read again after each approval.
    bool Otwarty() const;
    void OdczytajStan();

    // The current row of the sheet (empty when none).
    std::optional<TWierszArkusza> BiezacyWiersz() const;
    // A count of the row as the count dialog gives it, the row kept.
    void ZapiszLiczenie(const TWierszArkusza &w, Currency Ilosc, Currency CenaZak, Currency CenaSprz);
    // Counts of 0 ("Wyzeruj nieliczone") or of the expected quantity for
    // every uncounted row the sheet shows now; answers how many.
    int WyzerujNieliczone() { return wypelnijNieliczone(false); }
    int UstawStanyNieliczonym() { return wypelnijNieliczone(true); }
    // The approval: the message to show (also the failure's).
    QString Zatwierdz();

    // A click on a column title: the new sort; false for a column that
    // does not sort (the mode stays). Then the sheet is reopened.
    bool Sortuj(const QString &pole);
    QString PoleSortu() const { return m_poleSortu; }
    void UstawFiltr(int tryb);
    void UstawFiltrGrupy(const QString &nazwa);
    // Typing in the search box: the requery waits 500 ms after the last key.
    void WpisanoSzukaj(const QString &tekst);
    // The timers on the clock: the search after 500 ms of quiet, every
    // 15 000 ms a requery at the same row. The window calls it often.
    void Tyknij();
    int Odswiezenia() const { return m_odswiezenia; }

    static constexpr qint64 OkresOdswiezania = 15000;
    static constexpr qint64 ZwlokaSzukania = 500;

signals:
    void StanZmieniony(bool otwarty);

private:
    int wypelnijNieliczone(bool stanEwid);
    qint64 teraz() const;
    bool odswiez();

    TRem &m_rem;
    TRemanentNonStopSrodowisko m_env;
    TRemanentProc m_proc;
    bool m_otwarty = false;
    QString m_poleSortu;
    QString m_szukajTekst;
    qint64 m_szukajO = -1;
    qint64 m_odswiezO = 0;
    int m_odswiezenia = 0;
};

} // namespace vask::warehouse
