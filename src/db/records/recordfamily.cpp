#include "db/records/recordfamily.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace vask::db {

QString FitOneByteText(const QString &text, int capacity)
{
    QString s = text.size() > capacity ? text.left(capacity) : text;
    bool plain = true;
    for (QChar c : std::as_const(s))
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    if (plain)
        return s;
    // Characters outside the station's code page cannot be stored in a
    // one-byte text; each becomes '?' so the text keeps its length.
    QStringEncoder encoder("windows-1250");
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].unicode() < 0x80)
            continue;
        encoder.resetState();
        const QByteArray b = encoder.encode(QStringView(s).mid(i, 1));
        if (encoder.hasError() || b.size() != 1 || s[i].isSurrogate())
            s[i] = QLatin1Char('?');
    }
    return s;
}

TTabelaUprawnien RightsFromBytes(const QByteArray &bytes)
{
    TTabelaUprawnien rights{};
    const int n = int(qMin<qsizetype>(bytes.size(), RightsBlockSize));
    for (int i = 0; i < n; ++i) {
        const quint32 byte = quint8(bytes[i]);
        quint32 word = quint32(rights[size_t(i / 4)]);
        word |= byte << (8 * (i % 4));
        rights[size_t(i / 4)] = qint32(word);
    }
    return rights;
}

QByteArray RightsToBytes(const TTabelaUprawnien &rights)
{
    QByteArray bytes(RightsBlockSize, '\0');
    for (int i = 0; i < RightsWordCount; ++i) {
        const quint32 w = quint32(rights[size_t(i)]);
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = char((w >> (8 * b)) & 0xFF);
    }
    return bytes;
}

QDateTime ZeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

qint64 ColumnInteger(const QVariant &v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const QString s = v.toString();
        const qint64 i = s.toLongLong(&ok);
        if (ok)
            return i;
        // A numeric column with decimals: its whole value, rounded half
        // away from zero.
        if (const auto c = Currency::fromDecimalString(s)) {
            const qint64 raw = c->raw();
            const qint64 half = Currency::kScale / 2;
            return raw >= 0 ? (raw + half) / Currency::kScale : -((-raw + half) / Currency::kScale);
        }
        return 0;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return qint64(d >= 0 ? d + 0.5 : d - 0.5);
    }
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v.toLongLong();
    }
}

Currency ColumnCurrency(const QVariant &v)
{
    if (v.isNull())
        return Currency();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Currency::fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDecimalString(QString::number(v.toDouble(), 'f', 6)).value_or(Currency());
    default:
        return Currency::fromDecimalString(v.toString()).value_or(Currency());
    }
}

double ColumnFloat(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

QDateTime ColumnDateTime(const QVariant &v)
{
    if (v.isNull())
        return ZeroDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt : ZeroDateTime();
}

QVariant DateTimeValue(const QDateTime &dt)
{
    return QVariant(dt.isValid() ? dt : ZeroDateTime());
}

QDateTime DataCzasToDateTime(TData d, TCzas t)
{
    QDateTime dt = DataToDateTime(d);
    if (!dt.isValid())
        dt = ZeroDateTime();
    return QDateTime(dt.date(), CzasToDateTime(t));
}

} // namespace vask::db
