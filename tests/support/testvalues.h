#pragma once

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>

#include <string>

namespace vask::test {

// A text as GoogleTest prints it in a failed comparison.
inline std::string s(const QString &t) { return t.toStdString(); }

// An amount written as in the tests' tables ("12.34"); a text that is not an
// amount is a fault of the test itself.
inline Currency C(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

// A local date or date-time written as in the tests' tables ("2024-03-01",
// "2024-03-01 10:00", "2024-03-01 10:00:05"); a date alone is its midnight.
inline QDateTime DT(const QString &t)
{
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace vask::test
