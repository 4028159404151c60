#pragma once

// Date and time masks as the reports' templates and layouts write them
// ("YYYY.MM.DD HH:NN", "dd.mm.yyyy hh:nn", "ddddd", "c"): letters in either
// case, "mm" the month unless it follows an hour (then the minutes), "nn"
// the minutes, "zzz" the milliseconds; text in quotes and every other
// character as it stands. "ddddd" is the short date ("yyyy-mm-dd"), "c" the
// short date and the long time ("yyyy-mm-dd hh:nn:ss").

#include <QDateTime>
#include <QList>
#include <QString>

namespace vask {

QString FormatDateTimeMask(const QDateTime &value, const QString &mask);

// 'value' with at least 'width' digits, leading zeros first, as
// QString::number(value).rightJustified(width, '0') writes it.
void AppendZeroPadded(QString &out, int value, int width);

// A mask read once for many values: appendTo(out, v) adds what
// FormatDateTimeMask(v, mask) gives.
class DateTimeMask
{
public:
    explicit DateTimeMask(const QString &mask);
    void appendTo(QString &out, const QDateTime &value) const;

private:
    enum Kind { Literal, Year, Month, Minute, Day, Hour, Second, Msec };
    struct Part
    {
        Kind kind;
        bool wide;      // two digits (four for a year)
        QString text;   // Literal
    };
    QList<Part> m_parts;
};

} // namespace vask
