#pragma once

// What the work orders' browser lists: the orders under its filters, the
// mechanics an order may name, and the texts of its columns.

#include "warehouse/workorders/dmzlecenie.h"

namespace vask::warehouse {

// Each pair of boxes: both ticked no condition, one its value, none an empty
// list. The dates bound a day each: from Od's midnight to the one after Do.
struct TFiltrZlecen
{
    bool Aktywne = true;
    bool Nieaktywne = true;
    bool Zrealizowane = true;
    bool DoRealizacji = true;
    bool PoDacie = false;
    QDate Od{};
    QDate Do{};
};

struct TWierszZlecenia
{
    qint32 NaglDokZlecID = 0;
    qint64 NrZlec = 0;
    QDateTime Data{};
    qint32 Aktywny = 0;
    qint32 Zrealizowany = 0;
};

// Ordered by DATA.
QList<TWierszZlecenia> ListaZlecen(const QSqlDatabase &db, const TFiltrZlecen &filtr);

// The active rows of BOKIEROWCA; NazwiskoImie is the surname, a blank and the first name.
struct TMechanik
{
    qint32 ID = 0;
    QString NrEwid{};
    QString NazwiskoImie{};
};
QList<TMechanik> Mechanicy(const QSqlDatabase &db);

// "*" for an active order, blank otherwise.
QString TekstAktywne(qint32 aktywny);
// "ZREALIZOWANO" or "DO REALIZACJI".
QString TekstZrealizowany(qint32 zrealizowany);

} // namespace vask::warehouse
