#pragma once

// The goods list of the receipt editor: every active goods item that a
// receipt may take in, with its stock, its last purchase price on a receipt
// and the sale price its newest stock sells at.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace vask::purchases {

struct TFiltrTowarowDostawy
{
    qint32 DzialID = 0;   // a group wins over its department
    qint32 GrupaID = 0;
    qint32 KontrahID = 0; // with TylkoDostawcy: only goods the supplier has a code for
    bool TylkoDostawcy = false;
    bool WgIndeksu = false; // ordered by index, else by name
};

struct TTowarDostawy
{
    qint32 ID = 0;
    QString Nazwa, Indeks;
    qint16 VatWart = 0, VatSymbol = 0;
    Currency StanAkt;      // on hand in all batches
    Currency StanMin, StanMax;
    QString KodKresk;      // the main barcode
    qint32 JednSprzedID = 0;
    int IleKodow = 0;
    Currency CenaZak;      // the last receipt's, per purchase unit
    qint32 PozDokPrzychID = 0;
    Currency CenaSprz;     // gross, of the newest batch on stock or the goods'
    QString KodDost;
    Currency Oczekiwane, Sugerowana, Okresowa;
    QDateTime DataAnalizy;
};

// "ZW" for symbol 64, else the rate as "23 %".
QString StawkaTowaru(qint16 wartosc, qint16 symbol);

std::vector<TTowarDostawy> TowaryDostawy(const QSqlDatabase &db, const TFiltrTowarowDostawy &f);

} // namespace vask::purchases
