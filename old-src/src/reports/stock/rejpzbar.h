#pragma once

// Template 160, the bar receipts register ("PZBar.IMA" with "PZBar.TOK"): a
// line per receipt document of a period, the station's own receipts and the
// raw-material documents that bring stock in, with the net purchase value,
// its VAT, the gross and, for a receipt, its sales value; the totals. The
// period goes by the warehouse documents' dates or by the purchase
// documents' behind them.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::db {
class SqlQuery;
}

namespace vask::reports {

inline constexpr quint16 kRejPZBar = 160;

struct TPTSRejPZBar
{
    QDateTime DataOd;
    QDateTime DataDo;
    bool DataPZ = true; // false: the purchase documents' dates
    bool PZ = false;
    bool PZS = false;
    bool KRS = false;
    bool KSPlus = false;
    bool MMSPlus = false;
};

// The chosen kinds as the header lists them: "PZ, PZS, KRS, KS+, MMS+".
QString RodzajeRejPZBar(const TPTSRejPZBar &p);

struct TWierszRejPZBar
{
    QString NrDok, NazwaSkr, NumerObcy, Platnosc;
    int TypDok = 0;
    int TerminPl = 0;
    QDateTime Data, DataWystDokZak;
    Currency WartZak, VATWartZak, WartSprz;
};

class TRejPZBar
{
public:
    explicit TRejPZBar(QSqlDatabase db);
    ~TRejPZBar();

    void Otworz(const TPTSRejPZBar &p);
    bool Nastepny(TWierszRejPZBar &w);
    // oqPZ with the date conditions and the order of one mode.
    static QString SQL(bool dataPZ);

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqlQuery> m_q;
};

// Adds 160 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterRejPZBar();

} // namespace vask::reports
