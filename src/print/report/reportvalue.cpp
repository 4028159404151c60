/*
 * Converts report values to and from QVariant, writes them as text, and keeps the table of
 * functions that expressions call by name. The table is shared by all threads under one lock. Its
 * generation count can be read without that lock, which lets evaluate see cheaply whether a
 * function found earlier may still be used.
 */
#include "print/report/reportvalue.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/datetext.h"

#include <QHash>
#include <QMutex>

#include <atomic>

namespace vask::report {

Value Value::fromVariant(const QVariant &v, bool numeric)
{
    Value out;
    if (!v.isValid() || v.isNull())
        return out;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ofNumber(Currency::fromInt(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return ofNumber(Currency::fromExtended(v.toDouble()));
    case QMetaType::QDateTime:
        out.kind = DateTime;
        out.dateTime = v.toDateTime();
        return out;
    case QMetaType::QDate:
        // A plain date becomes the start of its day, so dates and times share one kind.
        out.kind = DateTime;
        out.dateTime = v.toDate().startOfDay();
        return out;
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Currency>())
        return ofNumber(v.value<Currency>());
    const QString s = v.toString();
    // In a numeric column "12.50" becomes a number; text that cannot be read as one is kept as it
    // came, spaces included.
    if (numeric) {
        if (const auto c = Currency::fromDecimalString(s.trimmed()))
            return ofNumber(*c);
    }
    return ofText(s);
}

QVariant Value::toVariant() const
{
    switch (kind) {
    case Number: return QVariant::fromValue(number);
    case Text: return text;
    case DateTime: return dateTime;
    case Null: break;
    }
    return {};
}

QString formatValue(const Value &v, const QString &mask)
{
    switch (v.kind) {
    case Value::Null:
        return {};
    case Value::Text:
        return v.text;
    case Value::DateTime: {
        return FormatDateTimeMask(v.dateTime, mask);
    }
    case Value::Number:
        if (!mask.isEmpty())
            return numtext::formatCurrency(v.number, mask);
        {
            // 12.5000 is cut to 12.5, and 12.0000 first to "12." and then to 12. The separator is
            // exchanged last, because the trimming looks for the dot.
            QString s = v.number.toDecimalString(4);
            if (s.contains(QLatin1Char('.'))) {
                while (s.endsWith(QLatin1Char('0')))
                    s.chop(1);
                if (s.endsWith(QLatin1Char('.')))
                    s.chop(1);
            }
            s.replace(QLatin1Char('.'), numtext::kDecimalSeparator);
            return s;
        }
    }
    return {};
}

// The mask goes to both formatters, since only the value's kind decides in appendTo which one
// applies.
ValueFormat::ValueFormat(const QString &mask)
    // Without a mask a number shows its significant decimals, as ",####" would.
    : m_number(mask.isEmpty() ? QStringLiteral("0.####") : mask), m_date(mask)
{
}

void ValueFormat::appendTo(QString &out, const Value &v) const
{
    switch (v.kind) {
    case Value::Null: return;
    case Value::Text: out += v.text; return;
    case Value::DateTime: m_date.appendTo(out, v.dateTime); return;
    case Value::Number: m_number.appendTo(out, v.number); return;
    }
}

namespace {
QMutex g_functionsLock;
// Starts at 1, so a node with its default generation of 0 never passes for bound.
std::atomic<quint64> g_functionsGeneration{1};
// Built at first use; callers must hold g_functionsLock.
QHash<QString, ReportFunction> &functions()
{
    static QHash<QString, ReportFunction> table;
    return table;
}
} // namespace

void registerReportFunction(const QString &name, ReportFunction function)
{
    QMutexLocker lock(&g_functionsLock);
    // Raised for removals too, so that bound nodes look the name up again and find it gone.
    g_functionsGeneration.fetch_add(1, std::memory_order_acq_rel);
    if (function)
        functions().insert(name.toUpper(), std::move(function));
    else
        functions().remove(name.toUpper());
}

ReportFunction findReportFunction(const QString &name)
{
    QMutexLocker lock(&g_functionsLock);
    // Returns a copy, which stays callable after the lock is released, or an empty function for an
    // unknown name.
    return functions().value(name.toUpper());
}

quint64 reportFunctionsGeneration()
{
    return g_functionsGeneration.load(std::memory_order_acquire);
}

} // namespace vask::report
