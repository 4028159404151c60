#pragma once

// The buyer-data correction of one issued sales document (invoice, WZ, RW),
// behind the editor window: what the window shows and allows, the checks
// before saving, and the save itself.
//
// Zapisz writes everything in one transaction on the module's session: the
// document row (locked FOR UPDATE NOWAIT first), the customer card, the
// vehicle, the information lines and, when asked, the correction note in
// place of the document's buyer data. A failure raises (db::DbException,
// ENotaKor) and rolls all of it back, so the caller can show it and stay
// open. The operations-log entries of the changed fields are written once the
// transaction has committed.
//
// Without the right for the customer's kind (TypOdbiorcy 2: rights word 18
// bit 2048; 4: bit 4096) neither the customer nor the document is saved; the
// information lines (and a note) still are.

#include "core/util/clock.h"
#include "invoicing/notakor.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
class TdmOperLog;
}

namespace vask::invoicing {

struct TKierowcaDok
{
    qint32 ID = 0;
    QString NazwiskoImie;
    QString Imie;
    QString Nazwisko;
};

// What the user typed.
struct TEdNaglZmiany
{
    QDate DataSprzedazy;      // used only when the sale date is shown
    QString Poczta;
    QString Nazwa;
    QString NIP;
    QString Regon;
    QString KodPoczt;
    QString Miejscowosc;
    QString UlicaNumer;
    QString NumerRej;
    QString OdbiorcaDok;      // without a driver
    qint32 KierowcaID = 0;    // with a driver: the chosen one (0 none)
    QString MPK;
    QString Info1;
    QString Info2;
    bool WystawNote = false;
    bool ZmienKartoteke = true;
};

struct TEdNaglWynik
{
    bool BrakUprawnien = false;  // the customer and the document were left unsaved
    bool DokumentZmieniony = false;
    bool KontrahentZmieniony = false;
    bool InfoZmienione = false;
    qint32 NotaID = 0;           // the note saved, 0 none
    int WpisyLogu = 0;
};

class TEdNaglLogic
{
public:
    // On 'session' (the main session when not valid), the global settings
    // 'reg' (the program's when null), the operations log 'log' (the
    // program's when null) and 'clock' (the system's when null).
    explicit TEdNaglLogic(const QSqlDatabase &session = QSqlDatabase(), TRegAccess *reg = nullptr,
                          TdmOperLog *log = nullptr, const Clock *clock = nullptr);

    // Loads the document and works out what the editor allows; false when
    // there is no such document.
    bool SetDokRozchID(qint32 ID);

    const TNotaKorDane &Dok() const { return m_dok; }
    qint32 PlatnikID() const { return m_platnikID; }
    qint32 DotyczyTypDok() const { return m_dotyczyTypDok; }
    int Ksef() const { return m_ksef; }

    // "Wystaw notę korygującą": invoices (1, 10) without a payer.
    bool NotaDostepna() const;
    // The sale date: kind 1 with Sprzedaz\EdycjaDatySprzedazy.
    bool DataSprzedazyWidoczna() const { return m_dataSprzWidoczna; }
    QDate MinDate() const { return m_minDate; }
    QDate MaxDate() const { return m_maxDate; }
    // Invoices made from delivery notes keep their registration.
    bool NrRejTylkoDoOdczytu() const;
    // Dokumenty\KorektaDanychOdbiorcy_EdNIP.
    bool NIPEdytowalny() const { return m_nipEdytowalny && DaneNabywcyEdytowalne(); }
    // Name, NIP, REGON, post code, town and street: not on WZ (3) and WZ corrections (29).
    bool DaneNabywcyEdytowalne() const;
    // The registration shown: the vehicle's when it exists, else the stored one.
    QString NrRej() const { return m_nrRej; }
    // With a driver on the document, the customer's active drivers.
    bool ZKierowca() const { return m_dok.IDKierowca > 0; }
    const QList<TKierowcaDok> &Kierowcy() const { return m_kierowcy; }
    // "<title>  <number>   Wystawiona : yyyy-mm-dd".
    QString Naglowek() const;

    // The checks of the save, in the order the window asks them.
    // KSeF holds the document (active, state above 1): the editor closes.
    bool KsefBlokujeEdycje() const;
    // A note for a document with a KSeF state (active, state above 0).
    bool KsefBlokujeNote(bool wystawNote) const;
    static bool NIPPoprawny(const QString &nip);
    static bool KodPocztowyPoprawny(const QString &kod);
    bool DataWZakresie(const QDate &d) const;
    // "Data może być z okresu <from> - <to> !"
    QString TekstDataZOkresu() const;
    QString TekstPytania(bool wystawNote) const;

    TEdNaglWynik Zapisz(const TEdNaglZmiany &z);

private:
    TRegAccess *reg() const;
    TdmOperLog *log() const;

    QSqlDatabase m_db;
    TRegAccess *m_reg;
    TdmOperLog *m_log;
    const Clock *m_clock;

    TNotaKorDane m_dok;
    qint32 m_platnikID = 0;
    qint32 m_dotyczyTypDok = 0;
    int m_ksef = 0;
    bool m_dataSprzWidoczna = false;
    bool m_nipEdytowalny = false;
    QDate m_minDate;
    QDate m_maxDate;
    QString m_nrRej;
    QList<TKierowcaDok> m_kierowcy;
};

} // namespace vask::invoicing
