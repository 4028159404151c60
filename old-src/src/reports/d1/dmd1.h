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
#include "reports/common/zapytanieraportu.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>


namespace vask::reports {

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
    TZapytanieRaportu squOd;
    TZapytanieRaportu squDo;
    TZapytanieRaportu squGetD5;
    // Catalogue: the fuels by name (ID, KodKresk, Nazwa; two cursors of one
    // text), the groups (ID, Nr, Nazwa).
    TZapytanieRaportu squPozTowPal;
    TZapytanieRaportu squPal;
    TZapytanieRaportu squGrupa;
    // Fuel quantities: PozTowID, Ilosc.
    TZapytanieRaportu squBeginPal;
    TZapytanieRaportu squEndPal;
    TZapytanieRaportu squDostPalZb;
    TZapytanieRaportu squRozchPalZb;
    TZapytanieRaportu squInwentPalZb;
    // The deliveries in detail: PozTowID, PozTowNazwa, Day, Inne, CenaBrutto, Ilosc.
    TZapytanieRaportu squDostPal;
    // Goods groups: GrupaID, WartBrutto (and BezRabatu for sales and stocktaking).
    TZapytanieRaportu squBegin;
    TZapytanieRaportu squEnd;
    TZapytanieRaportu squDostZb;
    TZapytanieRaportu squRozchZb;
    TZapytanieRaportu squInwentZb;
    TZapytanieRaportu squPrzeceny;
    // Fuel values: PTID, Nazwa, WartBrutto (and BezRabatu).
    TZapytanieRaportu squBeginWPal;
    TZapytanieRaportu squEndWPal;
    TZapytanieRaportu squDostWPalZb;
    TZapytanieRaportu squRozchWPalZb;
    TZapytanieRaportu squInwentWPalZb;
    TZapytanieRaportu squPrzecenyWPal;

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
