#pragma once

// The fleet events browser's logic: the filter and its stored text, the
// list read from BOEVENTS with what it refers to, the automatic refresh on
// a timer the caller owns, and the printout of the filtered events.

#include "core/util/currency.h"
#include "fleet/flota.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class Clock;
class TRegAccess;
class TTemplatePrinter;
} // namespace vask

namespace vask::fleet {

struct TFiltrZdarzen
{
    QDateTime DataOd, DataDo;
    bool Data = false;            // the period applies
    int EventType = 0;            // 0 all kinds
    qint32 KontrahentID = 0, DzialID = 0, KierowcaID = 0, PojazdID = 0;
    bool FiltrTankowan = false;   // the four features apply
};

// The stored text (38 characters): the kind in 4 hexadecimal digits, "1" or
// "0" for Data and for FiltrTankowan, the four IDs in 8 upper-case
// hexadecimal digits each.
QString ZapiszFiltrZdarzen(const TFiltrZdarzen &f);
// Reads the parts by position into 'f', the period left as it is: a part
// that is no hexadecimal number reads 0, a switch is on unless it is "0".
void CzytajFiltrZdarzen(const QString &tekst, TFiltrZdarzen &f);

// The browser's text of an event kind ("Karta nie zarejestrowana " and the
// description for 9, ...; empty for a kind it does not know).
QString TekstZdarzenia(int eventType, const QString &opis);
// "FV", "WZ", "RW" for the document kinds 1, 3, 4; empty otherwise.
QString TypDokZdarzenia(int typDok);
// The filter's choices of event kind in the dialog's order, with their kinds.
const QList<QPair<QString, int>> &RodzajeZdarzenFiltra();

// The timer of the automatic refresh; the browser's runs on a QTimer whose
// timeout calls TdmBOEvents::NaTimer.
class IZegarOdswiezania
{
public:
    virtual ~IZegarOdswiezania() = default;
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
    virtual bool Aktywny() const = 0;
};

struct TZdarzenieBO
{
    qint32 ID = 0;
    int EventType = 0;
    QDateTime Data;
    QString KontrahNazwa, NrEwid, Kierowca, NrInw, NrRej, Marka, NrDzialu, NazwaDzialu;
    Currency Ilosc;               // litres
    QString Opis, Paliwo, TypDok, NrDok, LicznikKM, KartaDrogowa;
};

class TdmBOEvents : public QObject
{
    Q_OBJECT
public:
    static constexpr int kOdstepOdswiezania = 5000;   // ms

    // 'timer' (not owned) drives the automatic refresh, started every
    // kOdstepOdswiezania ms. 'u' gives the VIP condition; 'clock' the period
    // of a new filter.
    TdmBOEvents(QSqlDatabase db, TUstawieniaFloty u, IZegarOdswiezania *timer, const Clock *clock = nullptr,
                QObject *parent = nullptr);

    TFiltrZdarzen Filtr;

    // Reads the list anew with the filter, newest first. Raises
    // db::DbException.
    void Odswiez();
    const QList<TZdarzenieBO> &Zdarzenia() const { return m_wiersze; }
    int Biezacy = -1;             // the current row, -1 none

    bool Odswiezanie() const;
    void UstawOdswiezanie(bool on);
    // One tick: the list read again, the current event kept. An error stops
    // the refresh (odswiezanieZmienione(false)) and is given back.
    QString NaTimer();

    // The user's stored filter and refresh switch; without an accessor
    // nothing is read or written.
    void CzytajFiltr(TRegAccess *user);
    void ZapiszFiltr(TRegAccess *user) const;

    // The printout of template 69 on 'printer' (null: nothing prints); the
    // messages go through the prompt. Gives the print's result, or -1 when
    // it was refused for want of a period.
    int Drukuj(TTemplatePrinter *printer);

signals:
    void odswiezanieZmienione(bool on);

private:
    QSqlDatabase m_db;
    TUstawieniaFloty m_u;
    IZegarOdswiezania *m_timer;
    const Clock *m_clock;
    QList<TZdarzenieBO> m_wiersze;
};

} // namespace vask::fleet

namespace vask::fleet {

// The filter dialog's texts of a chosen driver ("<surname> <first name>")
// and vehicle (its registration number); empty when not found.
QString OpisKierowcyZdarzen(const QSqlDatabase &db, qint32 id);
QString NrRejPojazduZdarzen(const QSqlDatabase &db, qint32 id);

} // namespace vask::fleet
