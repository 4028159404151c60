#pragma once

// The delivery notes (WZ) of an invoice and their corrections (WZK), the
// invoice's header and its extra data (DODNAGROZCH), as the printouts of
// issue documents read them (the "Dotyczy" lines and the remarks; the
// invoice's own delivery-note list 46/180 reads TdmListaWZ, dmwzfv.h). The
// printout that needs the module makes it and frees it. Database errors
// raise db::DbException.

#include "core/util/currency.h"
#include "sales/salestables.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vask::printouts {

// One row of the list of an invoice's notes (mdNaglWZ).
struct TNaglWZ
{
    qint32 NaglID = 0;
    qint32 TypDok = 0;          // 3 WZ, 29 its correction
    QString NrDok;
    qint32 DotyczyDokID = 0;
    QString DotyczyDokNr;       // the corrected WZ's number; empty for a WZ
    qint32 Stan = 0;            // STANDOKUMENTU
    QDateTime Data;
    QString OdbiorcaDok;
    QString NumerRej;
    Currency WartBrutto;        // zloty; a correction's difference to its previous version
    Currency WartVAT;
    qint32 Licznik = 0;         // LICZNIKKM
    QString PojazdMarka;
    QString PojazdNrInw;
};

// A row of DODNAGROZCH (quGetDodInfo).
struct TDodInfo
{
    QString Uwagi;
    QString Uwagi1;
    QString Uwagi2;
    QString NrDowoduTozsamosci;
    QString NrWiniety;
};

class TdmWZFak
{
public:
    // 'wlasciciel' 0: the station's tables, else the dispenser owner's (the
    // remarks are the same table for both).
    explicit TdmWZFak(const QSqlDatabase &session, qint16 wlasciciel = 0);

    QSqlDatabase Session() const { return m_db; }

    // squGetWZ: the notes (kind 3) the invoice's links name, by date.
    QList<TNaglWZ> squGetWZ(qint32 naglID);
    // squGetWZKor: the corrections (kind 29) of one WZ dated up to 'data',
    // each with its difference to the version before it.
    QList<TNaglWZ> squGetWZKor(qint32 naglWZID, const QDateTime &data);
    // squGetNaglFV: the invoice's header by lower-case column name; empty
    // when there is none.
    QVariantMap squGetNaglFV(qint32 naglID);
    // quGetDodInfo; none without a row.
    std::optional<TDodInfo> quGetDodInfo(qint32 naglRozchID);

    // The list built by PTDRozch_PobierzListeWZ and the current row.
    QList<TNaglWZ> mdNaglWZ;
    qsizetype Biezacy = 0;
    bool Eof() const { return Biezacy >= mdNaglWZ.size(); }

private:
    QSqlDatabase m_db;
    const sales::TSalesTables &m_tabele;
};

} // namespace vask::printouts
