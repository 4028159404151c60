#pragma once

// The daily report condensed for the fiscal printer's paper roll (D540.IMA
// with D540.TOK): tanks, meters, fuel and goods sales by payment, VAT rates,
// receipts, currencies, discounts, returns and the cash desk's totals. Its
// statements run over the period's documents, (DataOd, DataDo].

#include "core/util/currency.h"
#include "dailyreport/printouts/rapd5source.h"
#include "print/printsource.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace vask::dailyreport {

inline constexpr quint16 WydrukD5Lit = 133;

// Makes sure template 133 is registered (its registrar runs at start; a
// caller names this so the unit is linked).
void RegisterWydrukD5Lit();

// The report kind's title as this printout heads it; empty for other kinds.
QString TytulD5Lit(qint64 typRap);

// The printout's statements by name.
class TdmD5Lit : public TdmZapytaniaD5
{
public:
    explicit TdmD5Lit(QSqlDatabase db) : TdmZapytaniaD5(std::move(db), Zapytania()) {}

    static const QHash<QString, QString> &Zapytania();
};

class TD5LitSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

private:
    struct TBlok;
    const TBlok *blok(const TBlockToken &token) const;
    QVariantMap okres() const;
    // Sums Brutto (and VAT into 'vat') over every row of the statement.
    Currency razem(const char *nazwa, Currency &vat) const;
    QString pole(int n) const;

    TParamWydrukuD5 m_p;
    std::unique_ptr<TdmD5Lit> m_dm;
    TListaD5 m_nagl, m_zb, m_zbDost, m_zbSprz, m_liczniki, m_paliwoSprz, m_palGot, m_palWzFvt, m_palRw, m_palKk,
        m_palPrzes, m_stawki, m_wal;

    Currency FuelCashTotal, FuelWzInvoiceTotal, FuelInternalIssueTotal, FuelCardTotal, FuelTestPumpTotal,
        FuelNonCashTotal, FuelVatTotal;
    Currency GoodsCashTotal, GoodsWzInvoiceTotal, GoodsInternalIssueTotal, GoodsCardTotal, GoodsNonCashTotal,
        GoodsVatTotal;
    Currency ReturnsValue, DiscountTotal, KpTotal, KwTotal, DepositTotal;
    qint32 ReturnsCount = 0, ReceiptCount = 0, DiscountLineCount = 0;
    QString m_tytul;
};

} // namespace vask::dailyreport
