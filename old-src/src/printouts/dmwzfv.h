#pragma once

// The data of the invoice's delivery-note list (templates 46 and 180) in
// either table set: the invoice's header, its notes with their corrections,
// the notes' positions (squGetPozWZ) and the period of the notes
// (squGetDotyczyOdDo). Database errors raise db::DbException.

#include "core/util/currency.h"
#include "sales/salestables.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace vask::printouts {

// A delivery note of the invoice or one of its corrections (a row of the
// list mdNaglWZ).
struct TWierszWZ
{
    qint32 NaglID = 0;
    qint32 TypDok = 0;          // 3 the note, 29 a correction of it
    QString NrDok;
    qint32 DotyczyDokID = 0;
    QString DotyczyDokNr;       // a correction: the corrected note's number
    qint64 Stan = 0;
    QDateTime Data;
    QString OdbiorcaDok;
    QString NumerRej;
    Currency WartBrutto;        // a correction: the change against the version before it
    Currency WartVAT;
    qint32 Licznik = 0;         // odometer
    QString PojazdMarka;
    QString PojazdNrInw;
};

// A position of a note (squGetPozWZ). For a correction's position the
// quantity, VAT and gross value are the changes against the position it
// corrects; the price and the rate are its own.
struct TPozWZ
{
    qint32 NaglDokRozchID = 0;
    qint32 LP = 0;
    QString PozTowNazwa;
    QString JM;                 // the unit's short name, empty without a unit
    Currency Ilosc;             // litres for fuel
    Currency CenaJed;
    Currency WartVAT;           // the VAT inside the gross value, to the cent
    Currency WartBrutto;
    Currency VatWartProc;       // percent
};

class TdmListaWZ
{
public:
    // 'wlasciciel' 0: the station's tables, else the dispenser owner's; an
    // invalid 'db' is the main session.
    explicit TdmListaWZ(QSqlDatabase db = QSqlDatabase(), int wlasciciel = 0);

    const sales::TSalesTables &Tabele() const { return m_tabele; }
    QSqlDatabase Sesja() const { return m_db; }

    // squGetNaglFV: every column of the invoice's header by lower-case name
    // in NaglFV; false (NaglFV empty) when there is no such header.
    bool OtworzNaglFV(qint32 naglID);
    QVariantMap NaglFV;

    // The invoice's delivery notes by date, each followed by its corrections
    // dated up to the invoice's date (squGetWZ, squGetWZKor), into NaglWZ.
    // The invoice's header must be open.
    void PobierzListeWZ(qint32 naglID);
    QList<TWierszWZ> NaglWZ;

    // squGetPozWZ for several notes at once: the positions of each by LP.
    QHash<qint32, QList<TPozWZ>> squGetPozWZ(const QList<qint32> &naglIDs) const;
    QList<TPozWZ> squGetPozWZ(qint32 naglID) const;

    // squGetDotyczyOdDo: the first and the last date of the notes the
    // invoice was made from; none when it has no note.
    std::optional<std::pair<QDateTime, QDateTime>> squGetDotyczyOdDo(qint32 naglID) const;

private:
    QSqlDatabase m_db;
    const sales::TSalesTables &m_tabele;
};

} // namespace vask::printouts
