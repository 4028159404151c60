#pragma once

// Template 209, the stock turnover at gross sales prices ("BILMAGDOKSprz.IMA"
// with "BILMAGDOKSprz.TOK"): the goods stock at the start, the receipts,
// issues and price changes of the period at sales prices, the stock at the
// end and the part the movements do not explain; for every kind of sale
// beside it the discounts and the services and composite goods sold, which
// stay out of the balance.

#include "core/util/currency.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask::reports {

inline constexpr quint16 kBilMagDokSprz = 209;

struct TPTSBilMagDokSprz
{
    QDateTime DataDo;
    QDateTime DataOd;
};

// The sums of one sale query: goods at list price, the discount, services
// and composite goods at list price.
struct TSumySprzedazy
{
    Currency SprzedazBrutto, Rabat, UslugaBrutto, ZlozoneBrutto;
};

enum class RuchBilMagSprz {
    PZ, PN, MMPlus, PZKor, RN, MMMinus, SprzedazParagony, SprzedazFaktury, SprzedazFakturyKor, SprzedazParagonyZwrot,
    DokRozch, DokRozchKor, WZ, WZGotowka, WZKor, WZKorGotowka, PrzecenyPlus, PrzecenyMinus
};

class TBilMagDokSprz
{
public:
    explicit TBilMagDokSprz(QSqlDatabase db);

    // The sums of the period, both ends inclusive; typDok for the issue
    // documents and their corrections.
    TSumySprzedazy Ruch(RuchBilMagSprz r, const QDateTime &od, const QDateTime &do_, int typDok = 0) const;
    static QString SQL(RuchBilMagSprz r);

    QSqlDatabase Baza() const { return m_db; }

private:
    QSqlDatabase m_db;
};

// Adds 209 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterBilMagDokSprz();

} // namespace vask::reports
