#pragma once

// The queries of the monthly D1 report: the month's period between daily
// reports, the fuel deliveries, the fuel balances in litres and in value and
// the goods groups' values. The printout (template 79) and the D1 file of
// the fuel-company export each make their own TdmD1 and walk its queries;
// nothing here prints or shows anything.
//
// Parameters: pDataOd and pDataDo the period (both ends included), pID a
// daily report, pNagOdczytyDoID a meter-reading set. A query is closed before
// its parameters are set (SetParam closes it) and its user closes what it
// opened.
//
// Fuel quantities are stored in hundredths of a litre and prices in
// hundredths: the period queries answer litres and currency units; the
// snapshot sums (Stany) come as stored. Goods without a group count under
// group 0, named "BEZ NAZWY".

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

namespace vask::reports {

// One query of the data module: fixed text, parameters by name, a cursor
// that can be moved and a search by key. Past the last row every column
// reads empty or 0.
class TD1Zapytanie
{
public:
    TD1Zapytanie(QSqlDatabase db, QString nazwa, QString sql);

    const QString &Nazwa() const { return m_nazwa; }
    const QString &SQL() const { return m_sql; }

    // Closes the query first: a value never changes under an open result.
    void SetParam(const QString &nazwa, const QVariant &wartosc);
    // Runs the statement and stands on its first row; raises DbException.
    void Open();
    void Close();
    bool Active() const { return m_q != nullptr; }
    // Past the last row (or no row at all, or closed).
    bool Eof() const { return !m_q || m_eof; }
    void First();
    void Next();
    // Stands on the first row whose column equals 'wartosc'; when there is
    // none the cursor stays where it was and the answer is false.
    bool Locate(const QString &kolumna, qint64 wartosc);

    qint64 Integer(const QString &kolumna) const;
    Currency Kwota(const QString &kolumna) const;
    QString Tekst(const QString &kolumna) const;
    QDateTime DataCzas(const QString &kolumna) const;

private:
    QSqlDatabase m_db;
    QString m_nazwa;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_params;
    std::unique_ptr<db::SqlQuery> m_q;
    bool m_eof = true;
};

// The month of a D1 report resolved to its period and its two daily
// reports (the opening and the closing snapshot).
struct TOkresD1
{
    QDateTime DataOd;
    QDateTime DataDo;
    qint32 OdD5ID = 0;
    qint32 DoD5ID = 0;
};

class TdmD1
{
public:
    // The program's main session when 'db' is not valid.
    explicit TdmD1(QSqlDatabase db = {});

    // Period queries (daily report headers).
    TD1Zapytanie squOd;
    TD1Zapytanie squDo;
    TD1Zapytanie squGetD5;
    // Catalogue: the fuels by name (two cursors of one text), the groups.
    TD1Zapytanie squPozTowPal;
    TD1Zapytanie squPal;
    TD1Zapytanie squGrupa;
    // Fuel quantities: PozTowID, Ilosc.
    TD1Zapytanie squBeginPal;
    TD1Zapytanie squEndPal;
    TD1Zapytanie squDostPalZb;
    TD1Zapytanie squRozchPalZb;
    TD1Zapytanie squInwentPalZb;
    // The deliveries in detail: PozTowID, PozTowNazwa, Day, Inne, CenaBrutto, Ilosc.
    TD1Zapytanie squDostPal;
    // Goods groups: GrupaID, WartBrutto (and BezRabatu for sales and stocktaking).
    TD1Zapytanie squBegin;
    TD1Zapytanie squEnd;
    TD1Zapytanie squDostZb;
    TD1Zapytanie squRozchZb;
    TD1Zapytanie squInwentZb;
    TD1Zapytanie squPrzeceny;
    // Fuel values: PTID, Nazwa, WartBrutto (and BezRabatu).
    TD1Zapytanie squBeginWPal;
    TD1Zapytanie squEndWPal;
    TD1Zapytanie squDostWPalZb;
    TD1Zapytanie squRozchWPalZb;
    TD1Zapytanie squInwentWPalZb;
    TD1Zapytanie squPrzecenyWPal;

    // The month (1..12) of 'rok' as its D1 period: from the end of the report
    // that closed with the month's first report's opening readings (else the
    // end of that first report) to the end of the last report ending in the
    // month; the window runs from the 1st 00:00 to the next month's 1st
    // 00:00, both included. 0 with the period, or 1 when no daily report
    // ends in the month (nothing set then).
    int ResolveMonthPeriod(int miesiac, int rok, TOkresD1 &okres);

    // Every query that is open, closed.
    void CloseAll();
};

} // namespace vask::reports
