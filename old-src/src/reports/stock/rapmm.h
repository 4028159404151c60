#pragma once

// The inter-warehouse movement report: issues MM- (kind 18, "IW") and receipts
// MM+ (kind 19, "IP") of a period, line by line with purchase and sales values
// and the margin, grouped by location or by document kind, on the banded
// report engine (layout "frMM").

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace vask {
class TRegAccess;
class TVxlReport;
} // namespace vask

namespace vask::reports {

// The choices of one run.
struct TReportSettingsMM
{
    qint32 LocationID = 0;      // 0: every location
    qint32 LocationCount = 0;   // entries of the dialog's location list
    QDateTime DateStart;
    QDateTime DateEnd;
    bool MMPlus = true;
    bool MMMinus = true;
    bool GroupWithLocation = true;
    bool AggregateData = true;
};

// The computed columns of a line, rounded to two decimals.
struct TLiniaMM
{
    Currency WartoscZakupu;
    Currency WartoscSprzedazy;
    Currency MarzaKwota;
    Currency MarzaProcent;
};

// Purchase price P, gross sales price G, VAT rate in per cent, quantity: the
// margin is taken on the net price G / (1 + VAT / 100); a purchase price of 0
// or less gives margin 0 and 0 %.
TLiniaMM PoliczLinieMM(Currency cenaZakupu, Currency cenaSprzedazy, Currency vatProcent, Currency ilosc);

class TTdmRapMM
{
public:
    explicit TTdmRapMM(const QSqlDatabase &session);

    // The location list: id 0 "Wszystkie", then the active locations as
    // "NazwaSkr Symbol Kod".
    QList<std::pair<qint32, QString>> oqOddzialMagazyn() const;
    // The statements of both sections with the location condition when
    // 'oddzial' and the order (by location first when 'wgLokalizacji').
    static QString oqReportRozch(bool oddzial, bool wgLokalizacji);
    static QString oqReportPrzych(bool oddzial, bool wgLokalizacji);

    QSqlDatabase GetSession() const { return m_db; }
    // An invalid session raises std::invalid_argument.
    void SetSession(const QSqlDatabase &session);

    // Fills 'raport' (layout, rows, variables) for 'ustawienia'; false, and
    // the report untouched, when nothing is asked for (no options, neither
    // section). Database and layout errors raise.
    bool PrzygotujRaport(const TReportSettingsMM *ustawienia, TVxlReport &raport, TRegAccess *reg) const;

    // Prepares and shows the preview (by 'podglad' when set); the report's
    // variables are cleared afterwards, also after an error, which is raised
    // on to the caller.
    void PrintReport(const TReportSettingsMM *ustawienia, TRegAccess *reg);
    std::function<bool(TVxlReport &)> podglad;

    // The row fields the layout reads.
    static QStringList Pola();

private:
    QList<QVariantList> Wiersze(const TReportSettingsMM &u, bool rozchody) const;

    QSqlDatabase m_db;
};

} // namespace vask::reports
