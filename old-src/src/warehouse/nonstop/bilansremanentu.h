#pragma once

// The balance report of a non-stop stocktaking (layout "BilansRemanentu"):
// the balance per item, then the lines of the surplus receipt and of the
// shortage issue made at closing with their "RAZEM:" totals, and the summary
// of both once the stocktaking is closed. The three sections are one list of
// rows (SEKCJA 1 to 3) carrying their own titles, so that one layout prints
// them; the totals are summed here, exactly.

#include "core/util/currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vask {
class TRegAccess;
class TVxlReport;
}

namespace vask::warehouse {

class TRem;

struct TBilansRemanentu
{
    bool Zakonczony = false;
    QString DataOd, DataDo; // "yyyy-MM-dd hh:mm:ss"
    QStringList Pola;
    QList<QVariantList> Wiersze;
    int PozycjePrzychodow = 0, PozycjeRozchodow = 0;
    Currency PrzychodyNetto, PrzychodyBrutto, RozchodyNetto, RozchodyBrutto;
};

// Reads the three balances of the stocktaking; false when one fails.
bool CzytajBilansRemanentu(TRem &rem, qint32 RemNaglID, TBilansRemanentu &bilans);
// The report's layout, rows and variables (the station's block from the
// settings 'reg', the program's when null).
void PrzygotujBilansRemanentu(TVxlReport &raport, const TBilansRemanentu &bilans, TRegAccess *reg = nullptr);

// The same balance as a spreadsheet (.ods): the title, each section with
// its own column titles and rows, the summary once closed. False with the
// reason in 'blad'.
bool EksportujBilansOds(const TBilansRemanentu &bilans, const QString &plik, QString *blad);

} // namespace vask::warehouse
