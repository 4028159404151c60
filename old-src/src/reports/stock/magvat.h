#pragma once

// Template 210, the goods stock at one moment by VAT rate ("MagVAT.IMA" with
// "MagVAT.TOK"): one list at net purchase prices with VAT and gross from the
// net, one at gross sales prices with VAT and net from the gross, line n of
// the one beside line n of the other, and their totals.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

inline constexpr quint16 kMagVAT = 210;

struct TPTSMagVAT
{
    QDateTime Data;
};

// One row of a list: the rate's symbol (a bit code) and per cent, the value
// and its VAT (purchase: net × p / 100 to 4 places; sales: gross × p /
// (100 + p) to 2 places).
struct TWierszVAT
{
    int VATSymbol = 0;
    Currency VATProcent;
    Currency Wartosc;
    Currency VAT;
};

// oqVATZak and oqVATSprz, each read a row at a time.
class TMagVAT
{
public:
    explicit TMagVAT(QSqlDatabase db);
    ~TMagVAT();

    void Otworz(const QDateTime &data);
    // The next row of a list; false past its last one.
    bool NastepnyZak(TWierszVAT &w);
    bool NastepnySprz(TWierszVAT &w);

    static QString SQLZak();
    static QString SQLSprz();

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_zak, m_sprz;
};

// Adds 210 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterMagVAT();

} // namespace vask::reports
