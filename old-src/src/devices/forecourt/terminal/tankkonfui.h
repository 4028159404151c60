#pragma once

// The logic of the terminal's management window: it fills the controls
// from the terminal's configuration store, checks and saves them, switches
// the terminal's dispensers between night and day mode and between cashier
// and terminal control, and records the cash collections. Every check of a
// save runs before anything is written, so a refused save changes nothing.

#include "core/util/clock.h"
#include "devices/forecourt/terminal/tankkonfopisy.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask::forecourt {

class TTankKonf;

// The dispenser list's operations by the number users see.
class TDystrybutoryTerminala
{
public:
    virtual ~TDystrybutoryTerminala() = default;
    virtual bool Istnieje() = 0;
    virtual void OdswiezWszystkie() = 0;
    virtual void PrzelaczNocny(qint32 nr) = 0;
    virtual void PrzelaczDzienny(qint32 nr) = 0;
    virtual int UseCase(qint32 nr) = 0;          // -1 for an unknown number
    virtual void UstawUseCase(qint32 nr, int useCase) = 0;
    virtual int DefTrybPracy(qint32 nr) = 0;
    virtual bool CzyAktywny(qint32 nr) = 0;      // fuelling or released
    virtual QString Parametry(qint32 nr) = 0;
};
// The program's: over the forecourt's dispenser list until the dispenser
// subsystem installs its own (not owned; null restores it).
TDystrybutoryTerminala &DystrybutoryTerminala();
TDystrybutoryTerminala *SetDystrybutoryTerminala(TDystrybutoryTerminala *list);

// What the window's controls hold.
struct TTankKonfKontrolki
{
    bool JestON = false;            // "Sprzedaż na Rozoreraroruu jest włączona"
    int UseCase = 0;                // 0 cashiers, 1 terminal, 2 both
    bool UseCaseWidoczny = false;
    QString UseCaseTytul;
    bool Gotowka = false, Karta = false;
    bool GrupaSprzedazWlaczona = true;
    int ZaplataWKasie = ozwkIsOFF;
    bool RabatyNaPylonie = false;
    bool WylaczAwaryjnie = false;
    bool SprzedTankowanieON = false, SprzedDoladowanieON = false;
    qint64 MinKwotaTankowania = 0, MinKwotaDoladowania = 0;
    bool UzgSaldZadanie = false;
    QString LastSTUzgSald;
    QString LaStMon;
};

class TTankKonfUILogic
{
public:
    // 'konf' the store bound to the terminal, 'stanowiskoID' its workstation.
    TTankKonfUILogic(TTankKonf *konf, qint32 stanowiskoID, const QSqlDatabase &session, const Clock &clock);

    void UstawKonfiguracje(TTankKonf *konf, qint32 stanowiskoID);
    TTankKonf *Konfiguracja() const { return m_konf; }

    void WczytajKonfiguracje();
    void PokazTrybPracy();
    void PokazDateRaportuGotowki();
    // Checks, then writes; true when saved.
    bool ZapiszKonfiguracje();
    // The button: asks, saves, reads the controls again and says so.
    void Zapisz();
    // The collection row; true when it got an identifier.
    bool ZapiszRaportPobraniaGotowki();
    // The button: the warning when nothing was paid in since the last
    // report, the question, the row.
    void WykonajRaportPobrania();
    void UstawRabatyNaPylonie(bool on);
    // The reconciliation box clicked; true when the 1 200 ms watch starts.
    bool UstawZadanieUzgSalda(bool checked);
    // The watch's tick; true when the terminal has done the report.
    bool SprawdzUzgSalda();

    bool SprawdzWolneDystrybutory();
    void UstawTrybPracyDystrybutorow();
    void TrybNocnyDystrybutorow();
    void TrybDziennyDystrybutorow();
    QList<qint32> NumeryDystrybutorow();

    TTankKonfKontrolki k;
    std::function<void(const QString &)> PokazCzekanie;  // the waiting window with a text
    std::function<void()> UkryjCzekanie;
    // AktualnyTrybPracy of DystrybutorySprzedaz\DServ (the local settings
    // by default).
    std::function<int()> AktualnyTrybPracy;
    QObject *okno = nullptr;   // the boxes' parent

private:
    bool tylkoTerminal() const { return k.UseCase == 1; }
    // The setting itself, not the store's copy of up to 8 s.
    bool jestWlaczony();
    void czekaj(quint32 ms);
    void pokaz(const QString &text);
    void ukryj();

    TTankKonf *m_konf;
    qint32 m_stanowiskoID;
    QSqlDatabase m_session;
    const Clock &m_clock;
    bool m_zaplataBezZezwolenia = false;
};

} // namespace vask::forecourt
