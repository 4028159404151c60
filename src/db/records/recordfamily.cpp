#include "db/records/recordfamily.h"

#include "db/records/writtenrows.h"
#include "db/sql/connection.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/textresult.h"
#include "db/sql/typeoids.h"

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>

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

ColumnValueError::ColumnValueError(const QString &kind, const QString &value, const QString &column)
    : AccessError((column.isEmpty() ? QString() : column + QStringLiteral(": "))
                  + QStringLiteral("niepoprawna wartość liczbowa (%1): '%2'").arg(kind, value)),
      m_kind(kind), m_value(value)
{
}

namespace {

[[noreturn]] void notAnInteger(const QVariant &v)
{
    throw ColumnValueError(QStringLiteral("liczba całkowita"), v.toString());
}

[[noreturn]] void notAnAmount(const QVariant &v)
{
    throw ColumnValueError(QStringLiteral("kwota"), v.toString());
}

bool blankText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

// A double's whole value, half away from zero, when it has one in 64 bits.
std::optional<qint64> wholeOfDouble(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double r = std::round(d);
    // 2^63 is exact as a double; every double below it converts.
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        return std::nullopt;
    return qint64(r);
}

} // namespace

qint64 ColumnInteger(const QVariant &v)
{
    if (v.isNull() || blankText(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const QString s = v.toString().trimmed();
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
        notAnInteger(v);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        if (const auto w = wholeOfDouble(v.toDouble()))
            return *w;
        notAnInteger(v);
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::ULongLong:
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            notAnInteger(v);
        return qint64(v.toULongLong());
    default: {
        bool ok = false;
        const qint64 i = v.toLongLong(&ok);
        if (!ok)
            notAnInteger(v);
        return i;
    }
    }
}

qint32 ColumnInt32(const QVariant &v)
{
    const qint64 i = ColumnInteger(v);
    if (i < std::numeric_limits<qint32>::min() || i > std::numeric_limits<qint32>::max())
        notAnInteger(v);
    return qint32(i);
}

Currency ColumnCurrency(const QVariant &v)
{
    if (v.isNull() || blankText(v))
        return Currency();
    constexpr qint64 mostUnits = std::numeric_limits<qint64>::max() / Currency::kScale;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: {
        const qint64 i = v.toLongLong();
        if (i > mostUnits || i < -mostUnits)
            notAnAmount(v);
        return Currency::fromInt(i);
    }
    case QMetaType::ULongLong:
        if (v.toULongLong() > quint64(mostUnits))
            notAnAmount(v);
        return Currency::fromInt(qint64(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d))
            if (const auto c = Currency::fromDecimalString(QString::number(d, 'f', 6)))
                return *c;
        notAnAmount(v);
    }
    default:
        if (const auto c = Currency::fromDecimalString(v.toString()))
            return *c;
        notAnAmount(v);
    }
}

double ColumnFloat(const QVariant &v)
{
    if (v.isNull() || blankText(v))
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw ColumnValueError(QStringLiteral("liczba"), v.toString());
    return d;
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

namespace detail {

void ReadBoolean(bool &m, const QVariant &v, unsigned flags)
{
    const qint64 i = ColumnInteger(v);
    m = (flags & Exactly1) ? i == 1 : i != 0;
}

void ReadCurrency(Currency &m, const QVariant &v, unsigned flags)
{
    if (!(flags & Whole)) {
        m = ColumnCurrency(v);
        return;
    }
    constexpr qint64 mostUnits = std::numeric_limits<qint64>::max() / Currency::kScale;
    const qint64 i = ColumnInteger(v);
    if (i > mostUnits || i < -mostUnits)
        throw ColumnValueError(QStringLiteral("kwota"), v.toString());
    m = Currency::fromInt(i);
}

QVariant WriteCurrency(const Currency &m, unsigned flags)
{
    if (flags & AsFloat)
        return QVariant(double(m.raw()) / double(Currency::kScale));
    return QVariant::fromValue(m);
}

void ReadRights(TTabelaUprawnien &m, const QVariant &v, unsigned flags)
{
    m.fill(0);
    if (v.isNull())
        return;
    if (v.typeId() != QMetaType::QByteArray) {
        if (flags & ReadErrorsIgnored)
            return;
        throw AccessError(QStringLiteral("Uprawnienia: stored value is not a binary block"));
    }
    m = RightsFromBytes(v.toByteArray());
}

QString ColumnText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

void AppendIntegerElement(std::string &out, qint64 value)
{
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, size_t(r.ptr - digits));
}

namespace {

// A quoted element of UTF-8 bytes, as appendArrayElement quotes a text.
void appendQuoted(std::string &out, const char *text, size_t size)
{
    out += '"';
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '"' || text[i] == '\\')
            out += '\\';
        out += text[i];
    }
    out += '"';
}

} // namespace

void AppendTextElement(std::string &out, const QString &text)
{
    if (text.isEmpty()) {
        out += "NULL";
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    appendQuoted(out, utf8.constData(), size_t(utf8.size()));
}

bool AppendCurrencyElement(std::string &out, const Currency &value, unsigned flags)
{
    // As a double it is sent in its own form: left to the QVariant.
    if (flags & AsFloat)
        return false;
    const QByteArray text = value.toDecimalString().toLatin1();
    appendQuoted(out, text.constData(), size_t(text.size()));
    return true;
}

void AppendDateTimeElement(std::string &out, TData date, TCzas time, ElementCache &cache)
{
    // The long way (a local date-time, as bindableValue writes it, a
    // nonexistent hour moved as the time zone moves it) once a value.
    const quint64 key = quint64(date.packed()) << 32 | time.packed();
    if (!cache.held || cache.key != key) {
        const QString one = pipelineArray(QVariantList{bindableValue(DateTimeValue(DataCzasToDateTime(date, time)))});
        cache.element = QStringView(one).mid(1, one.size() - 2).toUtf8().toStdString();
        cache.key = key;
        cache.held = true;
    }
    out += cache.element;
}

bool TextInteger(const ServerText &v, qint64 &out)
{
    if (v.null) {
        out = 0;
        return true;
    }
    using namespace typeoid;
    if (v.type != kInt2 && v.type != kInt4 && v.type != kInt8)
        return false;
    const auto r = std::from_chars(v.data, v.data + v.size, out);
    return r.ec == std::errc() && r.ptr == v.data + v.size;
}

bool TextCurrency(const ServerText &v, unsigned flags, Currency &out)
{
    if (v.null) {
        out = Currency();
        return true;
    }
    constexpr qint64 mostUnits = std::numeric_limits<qint64>::max() / Currency::kScale;
    qint64 i = 0;
    if (TextInteger(v, i)) {
        if (i > mostUnits || i < -mostUnits)
            return false;
        out = Currency::fromInt(i);
        return true;
    }
    // A numeric's exact text, as ColumnCurrency reads the driver's; a
    // whole amount of one is rounded there, left to it.
    if (v.type != typeoid::kNumeric || (flags & Whole))
        return false;
    const auto c = Currency::fromDecimalString(QString::fromLatin1(v.data, v.size));
    if (!c)
        return false;
    out = *c;
    return true;
}

bool TextString(const ServerText &v, QString &out)
{
    if (v.null) {
        out = QString();
        return true;
    }
    using namespace typeoid;
    if (v.type != kText && v.type != kVarchar && v.type != kBpchar)
        return false;
    out = QString::fromUtf8(v.data, v.size);
    return true;
}

} // namespace detail

const KeyEntry *TableDescription::findKey(int number) const
{
    for (const auto &k : keys)
        for (int n : k.numbers)
            if (n == number)
                return &k;
    return nullptr;
}

namespace {

const QString &plainName(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw AccessError(QStringLiteral("'%1' is not a table name").arg(name));
    return name;
}

// The written columns of a description, each once, with the field (and which
// of its two values) that writes it; a later field wins, as in WriteRecord.
struct WrittenColumn
{
    QString column;
    size_t field;
    bool second;
};

std::vector<WrittenColumn> writtenColumns(const TableDescription &desc)
{
    std::vector<WrittenColumn> out;
    auto add = [&](const QString &column, size_t field, bool second) {
        for (auto &c : out)
            if (c.column.compare(column, Qt::CaseInsensitive) == 0) {
                c = {column, field, second};
                return;
            }
        out.push_back({column, field, second});
    };
    for (size_t i = 0; i < desc.fields.size(); ++i) {
        const FieldEntry &f = desc.fields[i];
        if (!f.write || f.column.isEmpty())
            continue;
        add(f.column, i, false);
        if (!f.column2.isEmpty())
            add(f.column2, i, true);
    }
    return out;
}

bool isId(const QString &column)
{
    return column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
}

// Reads one field; a value it cannot take is raised again with the table and
// the column named.
void readField(const TableDescription &desc, const FieldEntry &f, void *record, const QVariant &v1,
               const QVariant &v2)
{
    try {
        f.read.readInto(record, v1, v2);
    } catch (const ColumnValueError &e) {
        const QString &column = e.inSecondColumn() && !f.column2.isEmpty() ? f.column2 : f.column;
        throw ColumnValueError(e.kind(), e.value(), desc.nameInMessages + QLatin1Char('.') + column);
    }
}

} // namespace

QString TableDescription::placeholder(const QString &column)
{
    return QLatin1Char(':') + column.toLower();
}

QString TableDescription::selectList() const
{
    QStringList columns;
    auto add = [&](const QString &c) {
        if (!c.isEmpty() && !columns.contains(c, Qt::CaseInsensitive))
            columns << c;
    };
    for (const FieldEntry &f : fields) {
        add(f.column);
        add(f.column2);
    }
    return columns.join(QLatin1String(", "));
}

QString TableDescription::insertStatement(const QString &table) const
{
    return insertOnlyStatement(table) + QStringLiteral(" returning ") + selectList();
}

QString TableDescription::insertOnlyStatement(const QString &table) const
{
    QStringList columns, values;
    for (const WrittenColumn &c : writtenColumns(*this)) {
        columns << c.column;
        values << placeholder(c.column);
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(plainName(table), columns.join(QLatin1String(", ")), values.join(QLatin1String(", ")));
}

QString TableDescription::updateStatement(const QString &table) const
{
    QStringList sets;
    for (const WrittenColumn &c : writtenColumns(*this))
        if (!isId(c.column))
            sets << c.column + QStringLiteral(" = ") + placeholder(c.column);
    return QStringLiteral("update %1 set %2 where ID = %3")
        .arg(plainName(table), sets.join(QLatin1String(", ")), placeholder(QStringLiteral("ID")));
}

QString TableDescription::updateStatement(const QString &table, const QStringList &columns) const
{
    const std::vector<WrittenColumn> written = writtenColumns(*this);
    QStringList sets;
    for (const QString &name : columns) {
        const auto c = std::find_if(written.begin(), written.end(), [&](const WrittenColumn &w) {
            return w.column.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (c == written.end() || isId(name))
            throw AccessError(QStringLiteral("'%1' is no written column of %2").arg(name, nameInMessages));
        sets << c->column + QStringLiteral(" = ") + placeholder(c->column);
    }
    if (sets.isEmpty())
        throw AccessError(QStringLiteral("no column to update in %1").arg(nameInMessages));
    return QStringLiteral("update %1 set %2 where ID = %3")
        .arg(plainName(table), sets.join(QLatin1String(", ")), placeholder(QStringLiteral("ID")));
}

void TableDescription::bindRecordColumns(SqlQuery &query, const void *record, const QStringList &columns) const
{
    for (const WrittenColumn &c : writtenColumns(*this)) {
        if (!isId(c.column) && !columns.contains(c.column, Qt::CaseInsensitive))
            continue;
        QVariant v1, v2;
        fields[c.field].write.writeFrom(record, v1, v2);
        query.bind(placeholder(c.column), c.second ? v2 : v1);
    }
}

void TableDescription::bindRecord(SqlQuery &query, const void *record) const
{
    for (const WrittenColumn &c : writtenColumns(*this)) {
        QVariant v1, v2;
        fields[c.field].write.writeFrom(record, v1, v2);
        query.bind(placeholder(c.column), c.second ? v2 : v1);
    }
}

void TableDescription::readRecord(const SqlQuery &query, void *record) const
{
    RowReader(*this, query).readInto(query, record);
}

WrittenRowsBase::WrittenRowsBase(const TableDescription &desc) : m_desc(desc)
{
    for (const WrittenColumn &c : writtenColumns(desc)) {
        m_fields.emplace_back(c.field, c.second);
        m_columns << c.column;
    }
}

void WrittenRowsBase::addRecord(const void *record)
{
    for (const auto &[field, second] : m_fields) {
        QVariant v1, v2;
        m_desc.fields[field].write.writeFrom(record, v1, v2);
        m_values << bindableValue(second ? v2 : v1);
    }
}

WrittenArraysBase::WrittenArraysBase(const TableDescription &desc) : m_desc(desc)
{
    for (const WrittenColumn &c : writtenColumns(desc)) {
        Column col;
        col.field = c.field;
        col.second = c.second;
        m_data.push_back(std::move(col));
        m_columns << c.column;
    }
    if (m_data.size() > 100)
        throw AccessError(QStringLiteral("%1 has %2 written columns: more than an insert from arrays takes")
                              .arg(desc.nameInMessages)
                              .arg(m_data.size()));
}

void WrittenArraysBase::addRecord(const void *record)
{
    for (Column &c : m_data) {
        if (m_rows > 0)
            c.elements += ',';
        const size_t from = c.elements.size();
        const FieldEntry &f = m_desc.fields[c.field];
        if (!f.textWrite.writeFrom(record, c.second ? nullptr : &c.elements, c.second ? &c.elements : nullptr,
                                   c.cache)) {
            // Kinds without a text form (custom fields): the element
            // pipelineArray writes for the bound QVariant.
            QVariant v1, v2;
            f.write.writeFrom(record, v1, v2);
            const QString one = pipelineArray(QVariantList{bindableValue(c.second ? v2 : v1)});
            c.elements += QStringView(one).mid(1, one.size() - 2).toUtf8().toStdString();
        }
        const std::string_view element = std::string_view(c.elements).substr(from);
        const bool null = element == "NULL";
        if (m_rows == 0) {
            c.firstSize = element.size();
            c.allNull = null;
        } else {
            c.allNull = c.allNull && null;
            c.same = c.same && element == std::string_view(c.elements).substr(0, c.firstSize);
        }
    }
    ++m_rows;
}

QString WrittenArraysBase::array(qsizetype c) const
{
    const std::string &e = m_data[size_t(c)].elements;
    QString out;
    out.reserve(qsizetype(e.size()) + 2);
    out += QLatin1Char('{');
    out += QString::fromUtf8(e.data(), qsizetype(e.size()));
    out += QLatin1Char('}');
    return out;
}

QString WrittenArraysBase::firstValue(qsizetype c) const
{
    const Column &col = m_data[size_t(c)];
    const std::string_view e = std::string_view(col.elements).substr(0, col.firstSize);
    if (e == "NULL")
        return QString();
    if (e.empty() || e.front() != '"')
        return QString::fromUtf8(e.data(), qsizetype(e.size()));
    // A quoted element: its text without the quotes and escapes.
    std::string out;
    out.reserve(e.size());
    for (size_t i = 1; i + 1 < e.size(); ++i) {
        if (e[i] == '\\' && i + 2 < e.size())
            ++i;
        out += e[i];
    }
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

namespace {

// "$n" at the end of 'sql', without a number text of its own: a statement
// of many rows has thousands.
void appendPlaceholder(QString &sql, qsizetype n)
{
    char16_t digits[24];
    qsizetype i = std::size(digits);
    do {
        digits[--i] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    digits[--i] = u'$';
    sql.append(QStringView(digits + i, std::size(digits) - i));
}

// What a pipeline sends as NULL.
bool sentAsNull(const QVariant &v)
{
    return v.isNull() || !v.isValid()
           || (v.typeId() == QMetaType::QString && static_cast<const QString *>(v.constData())->isEmpty());
}

} // namespace

void addInsertRows(Pipeline &p, const QString &table, const WrittenRowsBase &rows)
{
    const QStringList &columns = rows.columns();
    const QVariantList &values = rows.values();
    const qsizetype width = columns.size();
    if (width == 0 || values.size() % width != 0)
        throw AccessError(QStringLiteral("%1 values do not fill rows of %2 columns").arg(values.size()).arg(width));
    const QString head = QStringLiteral("insert into %1 (%2) values ").arg(plainName(table), columns.join(QLatin1String(", ")));
    qsizetype row = 0;
    const qsizetype count = values.size() / width;
    for (qsizetype chunk = 128; chunk > 0; chunk /= 2) {
        while (count - row >= chunk) {
            const auto value = [&](qsizetype r, qsizetype c) -> const QVariant & { return values[(row + r) * width + c]; };
            // A column NULL in every row of the statement is written as
            // null, one with the same value in every row sent once.
            QVariantList params;
            std::vector<QString> shared(static_cast<size_t>(width));
            for (qsizetype c = 0; c < width; ++c) {
                const QVariant &first = value(0, c);
                const int type = first.typeId();
                bool allNull = sentAsNull(first), same = true;
                for (qsizetype r = 1; r < chunk && (allNull || same); ++r) {
                    const QVariant &v = value(r, c);
                    allNull = allNull && sentAsNull(v);
                    same = same && v.typeId() == type && v == first;
                }
                if (allNull) {
                    shared[size_t(c)] = QStringLiteral("null");
                } else if (same && chunk > 1) {
                    params << first;
                    shared[size_t(c)] = QLatin1Char('$') + QString::number(params.size());
                }
            }
            QString sql = head;
            sql.reserve(head.size() + chunk * width * 6);
            for (qsizetype r = 0; r < chunk; ++r) {
                sql += r ? QStringLiteral(", (") : QStringLiteral("(");
                for (qsizetype c = 0; c < width; ++c) {
                    if (c)
                        sql += QLatin1Char(',');
                    if (!shared[size_t(c)].isEmpty()) {
                        sql += shared[size_t(c)];
                        continue;
                    }
                    params << value(r, c);
                    appendPlaceholder(sql, params.size());
                }
                sql += QLatin1Char(')');
            }
            p.add(sql, params);
            row += chunk;
        }
    }
}

const QString &ColumnTypes::of(const QString &table, const QString &column) const
{
    const auto t = m_types.constFind(table.toLower());
    if (t != m_types.constEnd())
        if (const auto c = t->constFind(column.toLower()); c != t->constEnd())
            return *c;
    throw AccessError(QStringLiteral("no type read for the column %1 of %2").arg(column, table));
}

ColumnTypes columnTypes(const QSqlDatabase &db, const QStringList &tables)
{
    // Per thread and connection, for the server session the types were read
    // on (a connection opened again may see another database).
    struct Session
    {
        const void *handle = nullptr;
        int backend = 0;
        QHash<QString, QHash<QString, QString>> types;
    };
    thread_local std::unordered_map<QString, Session> sessions;
    Session &s = sessions[db.connectionName()];
    pg_conn *conn = pgConnection(db);
    const int backend = conn ? PQbackendPID(conn) : 0;
    if (s.handle != conn || s.backend != backend)
        s = Session{conn, backend, {}};
    QStringList missing;
    for (const QString &t : tables)
        if (!s.types.contains(t.toLower()) && !missing.contains(t.toLower()))
            missing << t.toLower();
    if (!missing.isEmpty()) {
        // One round trip, the statement kept prepared. A char(n) column's
        // type without its length would be char(1): it is named bpchar.
        Pipeline p(db);
        p.add(QStringLiteral("select t.n, lower(a.attname), case when a.atttypid = 'bpchar'::regtype then 'bpchar' "
                             "else format_type(a.atttypid, null) end from unnest($1::text[]) t(n) "
                             "join pg_attribute a on a.attrelid = to_regclass(t.n) "
                             "where a.attnum > 0 and not a.attisdropped"),
              {arrayValue(missing)});
        if (!p.run() || !p.results().front().ok)
            throw DbException(p.results().empty() || p.results().front().ok ? p.error() : p.results().front().error);
        QHash<QString, QHash<QString, QString>> read;
        for (const std::vector<QVariant> &row : p.results().front().rows)
            read[row[0].toString()].insert(row[1].toString(), row[2].toString());
        for (const QString &t : std::as_const(missing)) {
            if (!read.contains(t))
                throw AccessError(QStringLiteral("no table %1 to write").arg(t));
            s.types.insert(t, read.value(t));
        }
    }
    ColumnTypes r;
    for (const QString &t : tables)
        r.m_types.insert(t.toLower(), s.types.value(t.toLower()));
    return r;
}

namespace {

// How one column of an array insert goes: NULL in every row, the one value
// every row has, or the array of the rows' values.
struct ArrayColumn
{
    bool allNull = false;
    bool same = false;
};

// insert ... select from unnest of one array a column. A column NULL in every
// row is written as null, one with the same value in every row sent once; the
// rest one array each (the first column always, so that the rows are
// counted). 'value(c, true)' is column c's array, 'value(c, false)' its first
// row's value.
void addUnnestInsert(Pipeline &p, const QString &table, const QStringList &columns, qsizetype count, const ColumnTypes &types,
                     const std::function<ArrayColumn(qsizetype)> &column,
                     const std::function<QVariant(qsizetype, bool)> &value)
{
    QVariantList params;
    QString select, from, names;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const ArrayColumn a = c > 0 ? column(c) : ArrayColumn{};
        const QString &type = types.of(table, columns[c]);
        if (c)
            select += QLatin1String(", ");
        if (a.allNull) {
            select += QLatin1String("null::") + type;
            continue;
        }
        if (a.same && count > 1) {
            params << value(c, false);
            appendPlaceholder(select, params.size());
            select += QLatin1String("::") + type;
            continue;
        }
        params << value(c, true);
        if (!from.isEmpty()) {
            from += QLatin1String(", ");
            names += QLatin1String(", ");
        }
        appendPlaceholder(from, params.size());
        from += QLatin1String("::") + type + QLatin1String("[]");
        const QString name = QLatin1Char('c') + QString::number(c);
        names += name;
        select += QLatin1String("u.") + name;
    }
    p.add(QStringLiteral("insert into %1 (%2) select %3 from unnest(%4) u(%5)")
              .arg(plainName(table), columns.join(QLatin1String(", ")), select, from, names),
          params);
}

} // namespace

void addInsertArrays(Pipeline &p, const QString &table, const WrittenRowsBase &rows, const ColumnTypes &types)
{
    const QStringList &columns = rows.columns();
    const QVariantList &values = rows.values();
    const qsizetype width = columns.size();
    if (width == 0 || values.size() % width != 0)
        throw AccessError(QStringLiteral("%1 values do not fill rows of %2 columns").arg(values.size()).arg(width));
    const qsizetype count = values.size() / width;
    if (count == 0)
        return;
    // A function takes at most 100 arguments: wider rows go as rows.
    if (width > 100) {
        addInsertRows(p, table, rows);
        return;
    }
    const auto column = [&](qsizetype c) {
        const QVariant &first = values[c];
        ArrayColumn a{sentAsNull(first), true};
        for (qsizetype r = 1; r < count && (a.allNull || a.same); ++r) {
            const QVariant &v = values[r * width + c];
            a.allNull = a.allNull && sentAsNull(v);
            a.same = a.same && v.typeId() == first.typeId() && v == first;
        }
        return a;
    };
    const auto value = [&](qsizetype c, bool array) { return array ? QVariant(pipelineArray(values, c, width)) : values[c]; };
    addUnnestInsert(p, table, columns, count, types, column, value);
}

void addInsertArrays(Pipeline &p, const QString &table, const WrittenArraysBase &rows, const ColumnTypes &types)
{
    const QStringList &columns = rows.columns();
    if (columns.isEmpty())
        throw AccessError(QStringLiteral("no column to write into %1").arg(table));
    const qsizetype count = rows.rowCount();
    if (count == 0)
        return;
    // As for rows of QVariants.
    const auto column = [&](qsizetype c) { return ArrayColumn{rows.allNull(c), rows.allSame(c)}; };
    const auto value = [&](qsizetype c, bool array) { return QVariant(array ? rows.array(c) : rows.firstValue(c)); };
    addUnnestInsert(p, table, columns, count, types, column, value);
}

TextRowReader::TextRowReader(const TableDescription &desc, const TextResult &result) : m_desc(desc)
{
    auto find = [&](const QString &column) {
        if (column.isEmpty())
            return -1;
        const int i = result.column(column);
        if (i < 0 && !m_missing.contains(column, Qt::CaseInsensitive))
            m_missing << column;
        return i;
    };
    m_columns.reserve(desc.fields.size());
    for (const FieldEntry &f : desc.fields)
        m_columns.push_back({find(f.column), find(f.column2)});
}

void TextRowReader::readInto(const TextResult &result, int row, void *record) const
{
    const auto textOf = [&](int c) {
        ServerText v;
        if (c < 0)
            return v;
        v.null = result.isNull(row, c);
        v.type = result.columnType(c);
        const std::string_view t = result.text(row, c);
        v.data = t.data();
        v.size = int(t.size());
        return v;
    };
    for (size_t i = 0; i < m_desc.fields.size(); ++i) {
        const FieldEntry &f = m_desc.fields[i];
        if (!f.read)
            continue;
        const auto [c1, c2] = m_columns[i];
        if ((!f.column.isEmpty() && c1 < 0) || (!f.column2.isEmpty() && c2 < 0))
            continue;
        // Without a column the kind reads no text (the zero of notStoredZero).
        if (!f.column.isEmpty() && f.textRead.readInto(record, textOf(c1), textOf(c2)))
            continue;
        readField(m_desc, f, record, c1 < 0 ? QVariant() : result.value(row, c1),
                  c2 < 0 ? QVariant() : result.value(row, c2));
    }
}

RowReader::RowReader(const TableDescription &desc, const SqlQuery &query) : m_desc(desc)
{
    const QSqlRecord row = query.record();
    auto find = [&](const QString &column) {
        if (column.isEmpty())
            return -1;
        const int i = row.indexOf(column);
        if (i < 0 && !m_missing.contains(column, Qt::CaseInsensitive))
            m_missing << column;
        return i;
    };
    m_columns.reserve(desc.fields.size());
    for (const FieldEntry &f : desc.fields)
        m_columns.push_back({find(f.column), find(f.column2)});
}

void RowReader::readInto(const SqlQuery &query, void *record) const
{
    for (size_t i = 0; i < m_desc.fields.size(); ++i) {
        const FieldEntry &f = m_desc.fields[i];
        if (!f.read)
            continue;
        const auto [c1, c2] = m_columns[i];
        if ((!f.column.isEmpty() && c1 < 0) || (!f.column2.isEmpty() && c2 < 0))
            continue;
        readField(m_desc, f, record, c1 < 0 ? QVariant() : query.value(c1), c2 < 0 ? QVariant() : query.value(c2));
    }
}

void TDescribedDAccess::SetKey(int keyNumber)
{
    const KeyEntry *k = m_desc.findKey(keyNumber);
    if (!k) {
        const QString format = m_desc.unknownKeyMessage.isEmpty()
            ? QStringLiteral("Klucz %1 nie zdefiniowany dla tabeli ") + m_desc.nameInMessages
            : m_desc.unknownKeyMessage;
        throw AccessError(format.arg(keyNumber));
    }
    KeyFields = k->columns;
}

void TDescribedDAccess::SetKeyValues(const void *record, int keyNumber)
{
    const KeyEntry *k = m_desc.findKey(keyNumber);
    if (!k)
        return;
    QVariantList values;
    values.reserve(qsizetype(k->values.size()));
    for (const auto &e : k->values)
        values.append(e.valueOf(record));
    KeyValues = values;
}

void TDescribedDAccess::ReadRecord(void *record)
{
    resolve();
    static const QVariant none;
    for (size_t i = 0; i < m_desc.fields.size(); ++i) {
        const FieldEntry &f = m_desc.fields[i];
        if (!f.read)
            continue;
        const auto &[c1, c2] = m_columns[i];
        const QVariant &v1 = f.column.isEmpty() ? none : Table->Value(needColumn(c1, f.column));
        const QVariant &v2 = f.column2.isEmpty() ? none : Table->Value(needColumn(c2, f.column2));
        readField(m_desc, f, record, v1, v2);
    }
}

void TDescribedDAccess::WriteRecord(const void *record)
{
    resolve();
    for (size_t i = 0; i < m_desc.fields.size(); ++i) {
        const FieldEntry &f = m_desc.fields[i];
        if (!f.write || f.column.isEmpty())
            continue;
        const auto &[c1, c2] = m_columns[i];
        const int i1 = needColumn(c1, f.column);
        const int i2 = f.column2.isEmpty() ? -1 : needColumn(c2, f.column2);
        QVariant v1, v2;
        f.write.writeFrom(record, v1, v2);
        Table->SetEditValue(i1, v1);
        if (i2 >= 0)
            Table->SetEditValue(i2, v2);
    }
}

QStringList TDescribedDAccess::MissingColumns() const
{
    QStringList missing;
    const TFieldsInfo &info = Table->FieldsInfo();
    auto check = [&](const QString &c) {
        if (!c.isEmpty() && info.IndexOf(c) < 0 && !missing.contains(c))
            missing << c;
    };
    for (const auto &f : m_desc.fields) {
        check(f.column);
        check(f.column2);
    }
    for (const auto &k : m_desc.keys)
        for (const QString &c : k.columns.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            check(c.trimmed());
    return missing;
}

void TDescribedDAccess::resolve()
{
    if (!m_columns.empty())
        return;
    m_columns.reserve(m_desc.fields.size());
    const TFieldsInfo &info = Table->FieldsInfo();
    for (const auto &f : m_desc.fields)
        m_columns.push_back({f.column.isEmpty() ? -1 : info.IndexOf(f.column),
                             f.column2.isEmpty() ? -1 : info.IndexOf(f.column2)});
}

int TDescribedDAccess::needColumn(int index, const QString &column) const
{
    if (index < 0)
        throw AccessError(QStringLiteral("Field '%1' not found").arg(column));
    return index;
}

} // namespace vask::db

template class std::vector<vask::db::FieldEntry>;
template class std::vector<vask::db::KeyValue>;
template class std::vector<vask::db::KeyEntry>;
