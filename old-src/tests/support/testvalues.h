#pragma once

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>

#include <stdexcept>
#include <string>

namespace vask::test {

// A text as GoogleTest prints it in a failed comparison.
inline std::string s(const QString &t) { return t.toStdString(); }

// An amount written as in the tests' tables ("12.34"); a text that is not an
// amount is a fault of the test itself.
inline Currency C(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

// A local date or date-time written as in the tests' tables ("2024-03-01",
// "2024-03-01 10:00", "2024-03-01 10:00:05", "2024-03-10 23:59:59.5"); a date
// alone is its midnight. A text that is none of them raises, so that a typo
// does not become the zero date of a builder.
inline QDateTime DT(const QString &t)
{
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.z", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    throw std::invalid_argument("DT: not a date: " + t.toStdString());
}

} // namespace vask::test
