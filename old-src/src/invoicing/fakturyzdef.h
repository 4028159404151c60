#pragma once

// The data of the older approval of predefined collective invoices: the
// documents waiting in preparation, approving and cancelling one, and the
// delivery notes an invoice covers. 'wystawca' chooses the table set: 0 the
// station's (NAGLDOKROZCH), 1 the fuel company's (NAGLDOKROZCHCPN).
//
// Database errors raise db::DbException.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::db {
class SqlQuery;
}

namespace vask::invoicing {

// STANDOKUMENTU bits the list reads and the approval moves.
inline constexpr qint64 stFakturaWPrzygotowaniu = 128;
inline constexpr qint64 stFakturaZatwierdzona = 256;

struct TFakturaZdefWiersz
{
    qint32 ID = 0;
    qint32 TypDok = 0;
    QDateTime Data;
    QString NazwaSkr;
    Currency War;          // złote
};

// A list row from a statement naming its columns id, typdok, data, nazwaskr
// and war.
TFakturaZdefWiersz CzytajWierszFakturyZdef(const db::SqlQuery &q);

// One document row of the delivery-note window (mdNagl).
struct TFakWzNagl
{
    qint32 NaglID = 0;
    qint32 TypDok = 0;     // 3 a delivery note, 29 its correction
    QString NrDok;
    qint32 DotyczyDokID = 0;
    QString DotyczyDokNr;  // the corrected note's number for a correction
    qint64 Stan = 0;
    QDateTime Data;
    QString OdbiorcaDok;
    Currency WartBrutto;
};

// One position row (mdPoz).
struct TFakWzPoz
{
    qint32 NaglID = 0;
    qint32 Lp = 0;
    QString PozTowNazwa;
    Currency Ilosc;
    Currency CenaJed;
    Currency WartBrutto;
};

struct TFakWzDane
{
    QList<TFakWzNagl> Nagl;
    QList<TFakWzPoz> Poz;
};

class TFakturyZdef
{
public:
    explicit TFakturyZdef(const QSqlDatabase &session, const Clock &clock = systemClock());

    // The header table of the issuer: only the two fixed names.
    static QString TabelaNagl(int wystawca);
    static QString TabelaPoz(int wystawca);
    QSqlDatabase Session() const { return m_db; }

    // Invoices (kinds 1, 2) of delivery notes whose state has bit 128 and
    // none of 1, 256 and 16777216, by date.
    QList<TFakturaZdefWiersz> Lista(int wystawca) const;

    // Clears bit 128 and sets 256; the other bits, the number and the dates
    // stay. False when the document is not there.
    bool Zatwierdz(qint32 id, int wystawca) const;

    // In one transaction: frees the invoice's delivery notes and deletes it
    // with its positions. A failure rolls everything back and passes on.
    void Anuluj(qint32 id, int wystawca) const;

    // The delivery notes (kind 3) the invoice covers, from the issuer's
    // table set, each followed by its corrections when it has bit 4.
    TFakWzDane WZFaktury(qint32 id, int wystawca) const;

private:
    void dodajKorekty(TFakWzDane &dane, qint32 notaID, const QString &notaNr, int wystawca) const;

    QSqlDatabase m_db;
    const Clock &m_clock;
};

} // namespace vask::invoicing
