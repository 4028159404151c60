#pragma once

// The printed daily report's own statements (those the report catalogue
// does not hold, or holds over the day's transactions), by component name.
// Every period is (pDataOd, pDataDo]. A statement may carry macros, fixed
// fragments put in or left out by name when it is opened.

#include <QHash>
#include <QString>
#include <QStringList>

namespace vask::dailyreport {

const QHash<QString, QString> &ZapytaniaWydrukuD5();

// The statement with the named macros put in and every other left out.
QString ZMakrami(const QString &sql, const QStringList &makra);

// The condition "column in (pDataOd, pDataDo]".
QString OkresD5(const char *kolumna);
// The VAT in zloty within the gross (hundredths) of the line aliased 'x'.
QString VatLiniiD5(const char *x);

// A sales section: its list and whether it lists fuel or goods groups.
struct TSekcjaD5
{
    int numer;
    const char *nazwa;
    bool paliwo;
};
// Section 3 to 20's description; nullptr for a number that is none.
const TSekcjaD5 *SekcjaD5(int s);

// The state bit of a delivery note paid in cash.
inline constexpr qint64 sdWZGotowka = 16777216;

} // namespace vask::dailyreport
