#pragma once

// "Zestawienie paliw w temperaturze 15*C": per fuel over a range of daily
// reports the opening probe stock, the deliveries, the issues converted to
// 15 °C through the fuel-density table, the stock by documents and the
// closing probe stock (layout "RapPal15C").

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace vask {
class TRegAccess;
class TVxlReport;
} // namespace vask

namespace vask::reports {

// The bank account in lines, split wherever the text turns between digits
// and other characters (blanks belong to neither); each piece trimmed.
QStringList PodzielKontoBankowe(const QString &konto);

class TRapPal15CDM
{
public:
    explicit TRapPal15CDM(const QSqlDatabase &session);

    qint32 RapOD = 0;
    qint32 RapDO = 0;

    // One row per fuel by name; parameters :RapOd and :RapDo. A fuelling
    // counts once, with the density row of its (even) density nearest its
    // temperature within ±0.12 °C; one without such a row is left out.
    static QString oqPal15C();

    // Fills 'raport' (layout, rows, variables from 'reg', in capitals).
    void Przygotuj(TVxlReport &raport, TRegAccess *reg) const;
    // To the printer or the preview ('wydruk' in place of either when set);
    // a failure raises, for the window to show.
    void Drukuj(bool toPrinter, TRegAccess *reg);
    std::function<bool(TVxlReport &, bool toPrinter)> wydruk;

private:
    QSqlDatabase m_db;
};

// The daily reports for the choice lists, newest first: id and
// "yyyy.MM.dd hh:mm   <number>".
QList<std::pair<qint32, QString>> RaportyD5DoWyboru(const QSqlDatabase &db);
// The default range of a run at 'teraz': the smallest and the largest id of
// the reports ending from midnight of the last day of the month before the
// previous one to midnight of the first of this month; 0 and 0 when none.
std::pair<qint32, qint32> DomyslneRaportyPal15C(const QSqlDatabase &db, const QDateTime &teraz);

} // namespace vask::reports
