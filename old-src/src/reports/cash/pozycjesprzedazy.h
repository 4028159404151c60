#pragma once

// The goods lines the tills' sale screens hold but have not sold yet
// (SPRZ_POZYCJE), with the workstation that holds each; the one deletion the
// back office may make of such a line.

#include "core/util/currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TdmOperLog;
}

namespace vask::reports {

struct TPozycjaSprzedazy
{
    qint32 ID = 0;
    qint32 StationID = 0;
    QString Stanowisko; // empty for a terminal id no workstation has
    QString Nazwa;
    Currency Ilosc, Cena, Suma;
};

// By terminal id, the newest line first; Suma = Ilosc x Cena to 2 places.
QString PozycjeSprzedazySQL();
// Raises DbException when the query fails.
QList<TPozycjaSprzedazy> CzytajPozycjeSprzedazy(const QSqlDatabase &db);

// Deletes that line only, in its own transaction, and logs the workstation,
// goods and quantity. False with 'error' when the database refused (nothing
// deleted) or the line was gone already.
bool UsunPozycjeSprzedazy(const QSqlDatabase &db, const TPozycjaSprzedazy &p, TdmOperLog *log, QString *error);

} // namespace vask::reports
