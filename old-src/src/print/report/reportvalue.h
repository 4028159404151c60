#pragma once

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace vask::report {

// A value of a report expression. Numbers are exact (four decimals), so
// group and grand totals of money add up to the grosz.
struct Value
{
    enum Kind { Null, Number, Text, DateTime };
    Kind kind = Null;
    Currency number;
    QString text;
    QDateTime dateTime;

    static Value ofNumber(Currency c) { Value v; v.kind = Number; v.number = c; return v; }
    static Value ofText(const QString &s) { Value v; v.kind = Text; v.text = s; return v; }
    // A value read from a data set: 'numeric' columns come as decimal text
    // (never through a double) or as integers; a number column that does
    // not parse reads as text, so nothing is lost.
    static Value fromVariant(const QVariant &v, bool numeric = false);
    QVariant toVariant() const;

    bool isNull() const { return kind == Null; }
};

// The value as a report shows it. Numbers: with a mask (",0.00", "0.000")
// through the shared number formatter (decimal comma, no-break space
// grouping); without one, whole numbers as they are and others with their
// significant decimals. Dates: the mask in Qt's date notation, "yyyy-MM-dd"
// without one ("ddddd" is the short date, "c" date and time).
QString formatValue(const Value &v, const QString &mask);

// A function offered to report expressions by name (case ignored). Numbers
// come as vask::Currency, texts as QString, dates as QDateTime; the answer may
// be any of those or an integer.
using ReportFunction = std::function<QVariant(const QVariantList &args)>;

// The program-wide function table. A later registration replaces an earlier
// one of the same name; an empty function removes the name.
void registerReportFunction(const QString &name, ReportFunction function);
// The function of the name; empty when none is registered.
ReportFunction findReportFunction(const QString &name);

} // namespace vask::report
