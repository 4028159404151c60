#pragma once

// What the goods-receipt (PZ) printouts and the receipt-correction printouts
// need: the header, the positions (also per stock batch), the totals per VAT
// rate of purchase and sale values, the quantities and prices around
// corrections and the meter readings of a fuel delivery; and the derived
// columns of the printout's two VAT tables. Every query takes :pID, a receipt
// id (a correction id for the correction queries). Fuel quantities are
// divided by 100. A corrected position shows the price and value its
// earliest correction recorded (the values as first received).

#include "core/util/currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vask::db {
class SqlQuery;
}

namespace vask::sales {

// One row of vtStawkiVAT or vt1. Purchase side before / correction / after,
// then the sale side; VATProcent in whole percent.
struct TStawkaVATPZ
{
    qint32 VATSymbol = 0;
    qint32 VATProcent = 0;
    Currency NettoPrzed, NettoKor, NettoPo;
    Currency VATPrzed, VATKor, VATPo;
    Currency BruttoPrzed, BruttoKor, BruttoPo;
    Currency NettoPrzedSprz, NettoKorSprz, NettoPoSprz;
    Currency VATPrzedSprz, VATKorSprz, VATPoSprz;
    Currency BruttoPrzedSprz, BruttoKorSprz, BruttoPoSprz;
};

// From NettoPrzed, VATPrzed, NettoPo, VATPo, BruttoPrzedSprz, BruttoKorSprz
// and VATProcent: the gross values and corrections of the purchase side, and
// the sale side's VAT (in each gross value, to 2 decimals) and net.
void ObliczPolaStawkiVAT(TStawkaVATPZ &r);

class TdmPZData
{
public:
    explicit TdmPZData(const QSqlDatabase &db = {});

    // Nothing for no session.
    void SetSession(const QSqlDatabase &S);
    QSqlDatabase Session() const { return m_db; }

    // The names of the queries, and their statements.
    static QStringList Zapytania();
    static QString Sql(const QString &nazwa);
    // The query opened for pID; db::DbException when it fails, an unknown
    // name raises std::invalid_argument.
    std::unique_ptr<db::SqlQuery> Otworz(const QString &nazwa, qint32 pID);

    std::vector<TStawkaVATPZ> vtStawkiVAT;
    std::vector<TStawkaVATPZ> vt1;
    // Fills the derived columns of every row of both tables.
    void ObliczPola();

private:
    QSqlDatabase m_db;
};

} // namespace vask::sales
