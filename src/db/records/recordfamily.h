#pragma once

// The table-record family: one declarative description per table, from which
// ReadRecord, WriteRecord, SetKey and SetKeyValues follow. A table is a
// record struct, a description and a three-line accessor type:
//
//   // odasemafory.h
//   struct TRecSemafory
//   {
//       qint32 ID = 0;
//       qint32 SemaforNr = 0;
//       qint32 TableId = 0;
//       qint32 RekordID = 0;
//       qint32 UserID = 0;
//   };
//   class TSemaforyDAccess : public TTableDAccess<TRecSemafory>
//   {
//   public:
//       TSemaforyDAccess();
//       static const TableDesc<TRecSemafory> &Desc();
//   };
//
//   // odasemafory.cpp
//   using R = TRecSemafory;
//   const TableDesc<R> &TSemaforyDAccess::Desc()
//   {
//       static const TableDesc<R> desc{
//           "Semafory",                                   // name in messages
//           {
//               field("ID", &R::ID),
//               field("SemaforNr", &R::SemaforNr),
//               field("TableId", &R::TableId),
//               field("RekordID", &R::RekordID),
//               field("UserID", &R::UserID),
//           },
//           {
//               key({0}, "ID", &R::ID),
//               key({4}, "UserID", &R::UserID),
//               key({5}, "TableID;RekordID", &R::TableId, &R::RekordID),
//           }};
//       return desc;
//   }
//   TSemaforyDAccess::TSemaforyDAccess() : TTableDAccess(Desc()) {}
//
// Field kinds follow from the member's C++ type:
//   qint32 Integer, qint16 SmallInt, quint16 Word, quint8 Byte (low 8 bits),
//   bool Boolean (read: not 0; flag Exactly1: only 1), Currency (flag Whole:
//   read through the column's integer value; flag AsFloat: written as a
//   floating-point value), long double Extended, QDateTime DateTime, TData a
//   date, TText<N> a text of capacity N (cut when read), QString a text of any
//   length, TTabelaUprawnien a rights block (flag ReadErrorsIgnored).
// Two-column kinds: dateTimeField("Col", &R::Data, &R::Czas) (a date and a
// time in one column), discountField("TypCol", "WartoscCol", &R::Rabat).
// notStoredZero(&R::Field): ReadRecord sets it to 0, WriteRecord leaves it.
// A field mapped to no column at all is simply not listed.
// customField(...) takes two functions for a column the kinds do not cover.
//
// Key values follow from the member type as well; blank(&R::Text) sends an
// empty text as " ", byteBool(&R::Flag) a Boolean as an 8-bit 1 or 0,
// keyDateTime(&R::Data, &R::Czas) a date with its time. Several key numbers
// may share one entry: key({4, 7}, "LogInData", keyDateTime(&R::LogInData, &R::LogInCzas)).
// The column list is sent as written; its columns are matched to the table
// without regard to case.
//
// NULL columns read as 0, an empty text, or the zero date-time 1899-12-30
// 00:00 (so a NULL date reads as 30 December 1899); an empty TData and a
// null QDateTime are written as that zero date-time.

#include "core/util/currency.h"
#include "db/records/dataczas.h"
#include "db/records/oracledaccess.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace vask::db {

// Fits a text into a one-byte text of 'capacity' characters: cut to the first
// 'capacity' characters, and a character the station's code page
// (Windows-1250) cannot hold becomes '?'.
QString FitOneByteText(const QString &text, int capacity);

// A one-byte text of at most N characters (a record's text[N]).
template <int N>
class TText
{
public:
    static constexpr int Capacity = N;

    TText() = default;
    TText(const QString &text) : m_text(FitOneByteText(text, N)) {}
    TText(const char *text) : m_text(FitOneByteText(QString::fromUtf8(text), N)) {}
    TText &operator=(const QString &text)
    {
        m_text = FitOneByteText(text, N);
        return *this;
    }
    TText &operator=(const char *text) { return *this = QString::fromUtf8(text); }

    const QString &text() const { return m_text; }
    operator const QString &() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    int size() const { return int(m_text.size()); }

    friend bool operator==(const TText &a, const TText &b) { return a.m_text == b.m_text; }
    friend bool operator==(const TText &a, const QString &b) { return a.m_text == b; }

private:
    QString m_text;
};

// A discount: a percentage or an amount.
struct TRabat
{
    bool Procentowy = false; // true: Wartosc is a percentage
    qint32 Wartosc = 0;
    friend bool operator==(const TRabat &, const TRabat &) = default;
};

// The rights of a user or user group: 101 words, word i the permission bits
// of right group i; stored as 404 bytes, each word little-endian.
inline constexpr int RightsWordCount = 101;
inline constexpr int RightsBlockSize = RightsWordCount * 4;
using TTabelaUprawnien = std::array<qint32, RightsWordCount>;

// The rights block from stored bytes: the first min(size, 404) bytes over
// zeroed words.
TTabelaUprawnien RightsFromBytes(const QByteArray &bytes);
QByteArray RightsToBytes(const TTabelaUprawnien &rights);

// The date-time value 0: 1899-12-30 00:00, what a NULL date reads as.
QDateTime ZeroDateTime();
// Conversions of the column values the kinds use.
qint64 ColumnInteger(const QVariant &v);  // NULL 0; decimals rounded half away from zero
Currency ColumnCurrency(const QVariant &v);
double ColumnFloat(const QVariant &v);
QDateTime ColumnDateTime(const QVariant &v); // NULL: ZeroDateTime()
QVariant DateTimeValue(const QDateTime &dt); // null: ZeroDateTime()
QDateTime DataCzasToDateTime(TData d, TCzas t);

enum FieldFlag : unsigned {
    Plain = 0,
    Exactly1 = 1,          // Boolean: true only when the column holds 1
    Whole = 2,             // Currency: read through the column's integer value
    AsFloat = 4,           // Currency: written as a floating-point value
    ReadErrorsIgnored = 8, // rights block: a bad stored value leaves all words 0
};

// One entry of a table's field list: up to two columns and how they are read
// and written. An empty 'read' or 'write' leaves the record or the row alone.
template <class R>
struct FieldDesc
{
    QString column;
    QString column2;
    std::function<void(R &, const QVariant &, const QVariant &)> read;
    std::function<void(const R &, QVariant &, QVariant &)> write;
};

// One element of a key's values.
template <class R>
struct KeyElem
{
    std::function<QVariant(const R &)> value;

    KeyElem(std::function<QVariant(const R &)> f) : value(std::move(f)) {}
    template <class T>
    KeyElem(T R::*member) : value([member](const R &r) { return keyValueOf(r.*member); }) {}

    template <class T>
    static QVariant keyValueOf(const T &v)
    {
        if constexpr (std::is_same_v<T, bool>)
            return QVariant(v ? 1 : 0);
        else if constexpr (std::is_integral_v<T>)
            return QVariant(qint64(v));
        else if constexpr (std::is_same_v<T, Currency>)
            return QVariant::fromValue(v);
        else if constexpr (std::is_same_v<T, QString>)
            return QVariant(v);
        else if constexpr (std::is_same_v<T, TData>)
            return DateTimeValue(DataToDateTime(v));
        else if constexpr (std::is_same_v<T, QDateTime>)
            return DateTimeValue(v);
        else if constexpr (std::is_floating_point_v<T>)
            return QVariant(double(v));
        else
            return QVariant(QString(v)); // TText<N>
    }
};

template <class R>
struct KeyDesc
{
    std::vector<int> numbers;
    QString columns; // joined by ";", sent as written
    std::vector<KeyElem<R>> values;
};

template <class R>
struct TableDesc
{
    QString nameInMessages;
    std::vector<FieldDesc<R>> fields;
    std::vector<KeyDesc<R>> keys;
    // The message for an unknown key number: %1 the number. Empty: the
    // family's "Klucz %1 nie zdefiniowany dla tabeli <name in messages>".
    QString unknownKeyMessage = {};

    const KeyDesc<R> *findKey(int number) const
    {
        for (const auto &k : keys)
            for (int n : k.numbers)
                if (n == number)
                    return &k;
        return nullptr;
    }
};

template <class E>
struct KeyRecordOf;
template <class R, class T>
struct KeyRecordOf<T R::*>
{
    using type = R;
};
template <class R>
struct KeyRecordOf<KeyElem<R>>
{
    using type = R;
};

// key({5}, "TableID;RekordID", &R::TableId, &R::RekordID): the key numbers,
// the column list as sent, and one element per column, in the same order.
template <class E, class... More>
auto key(std::initializer_list<int> numbers, const char *columns, E first, More... more)
{
    using R = typename KeyRecordOf<E>::type;
    return KeyDesc<R>{numbers, QString::fromUtf8(columns), {KeyElem<R>(first), KeyElem<R>(more)...}};
}

// A text key element sent as a single blank when the text is empty.
template <class R, class T>
KeyElem<R> blank(T R::*member)
{
    return KeyElem<R>([member](const R &r) {
        const QString s = QString(r.*member);
        return QVariant(s.isEmpty() ? QStringLiteral(" ") : s);
    });
}

// A Boolean key element sent as an 8-bit unsigned 1 or 0.
template <class R>
KeyElem<R> byteBool(bool R::*member)
{
    return KeyElem<R>([member](const R &r) { return QVariant::fromValue<quint8>((r.*member) ? 1 : 0); });
}

template <class R>
KeyElem<R> keyDateTime(TData R::*date, TCzas R::*time)
{
    return KeyElem<R>([date, time](const R &r) { return DateTimeValue(DataCzasToDateTime(r.*date, r.*time)); });
}

template <class R, class T>
FieldDesc<R> field(const char *column, T R::*member, unsigned flags = Plain)
{
    FieldDesc<R> f;
    f.column = QString::fromUtf8(column);
    if constexpr (std::is_same_v<T, bool>) {
        const bool exactly1 = flags & Exactly1;
        f.read = [member, exactly1](R &r, const QVariant &v, const QVariant &) {
            const qint64 i = ColumnInteger(v);
            r.*member = exactly1 ? i == 1 : i != 0;
        };
        f.write = [member](const R &r, QVariant &out, QVariant &) { out = QVariant((r.*member) ? 1 : 0); };
    } else if constexpr (std::is_integral_v<T>) {
        // Integer, SmallInt, Word, Byte: the integer value kept in the
        // field's width (Byte keeps the low eight bits).
        f.read = [member](R &r, const QVariant &v, const QVariant &) { r.*member = T(ColumnInteger(v)); };
        f.write = [member](const R &r, QVariant &out, QVariant &) { out = QVariant(qint64(r.*member)); };
    } else if constexpr (std::is_same_v<T, Currency>) {
        const bool whole = flags & Whole;
        const bool asFloat = flags & AsFloat;
        f.read = [member, whole](R &r, const QVariant &v, const QVariant &) {
            r.*member = whole ? Currency::fromInt(ColumnInteger(v)) : ColumnCurrency(v);
        };
        f.write = [member, asFloat](const R &r, QVariant &out, QVariant &) {
            if (asFloat)
                out = QVariant(double((r.*member).raw()) / double(Currency::kScale));
            else
                out = QVariant::fromValue(r.*member);
        };
    } else if constexpr (std::is_floating_point_v<T>) {
        f.read = [member](R &r, const QVariant &v, const QVariant &) { r.*member = T(ColumnFloat(v)); };
        f.write = [member](const R &r, QVariant &out, QVariant &) { out = QVariant(double(r.*member)); };
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        f.read = [member](R &r, const QVariant &v, const QVariant &) { r.*member = ColumnDateTime(v); };
        f.write = [member](const R &r, QVariant &out, QVariant &) { out = DateTimeValue(r.*member); };
    } else if constexpr (std::is_same_v<T, TData>) {
        f.read = [member](R &r, const QVariant &v, const QVariant &) { r.*member = DateTimeToData(ColumnDateTime(v)); };
        f.write = [member](const R &r, QVariant &out, QVariant &) { out = DateTimeValue(DataToDateTime(r.*member)); };
    } else if constexpr (std::is_same_v<T, QString>) {
        f.read = [member](R &r, const QVariant &v, const QVariant &) { r.*member = v.isNull() ? QString() : v.toString(); };
        f.write = [member](const R &r, QVariant &out, QVariant &) { out = QVariant(r.*member); };
    } else if constexpr (std::is_same_v<T, TTabelaUprawnien>) {
        const bool ignoreErrors = flags & ReadErrorsIgnored;
        f.read = [member, ignoreErrors](R &r, const QVariant &v, const QVariant &) {
            (r.*member).fill(0);
            if (v.isNull())
                return;
            if (v.typeId() != QMetaType::QByteArray) {
                if (ignoreErrors)
                    return;
                throw AccessError(QStringLiteral("Uprawnienia: stored value is not a binary block"));
            }
            r.*member = RightsFromBytes(v.toByteArray());
        };
        f.write = [member](const R &r, QVariant &out, QVariant &) { out = QVariant(RightsToBytes(r.*member)); };
    } else {
        // TText<N>: assignment cuts to the capacity.
        f.read = [member](R &r, const QVariant &v, const QVariant &) { r.*member = v.isNull() ? QString() : v.toString(); };
        f.write = [member](const R &r, QVariant &out, QVariant &) { out = QVariant(QString(r.*member)); };
    }
    return f;
}

template <class R>
FieldDesc<R> dateTimeField(const char *column, TData R::*date, TCzas R::*time)
{
    FieldDesc<R> f;
    f.column = QString::fromUtf8(column);
    f.read = [date, time](R &r, const QVariant &v, const QVariant &) {
        const QDateTime dt = ColumnDateTime(v);
        r.*date = DateTimeToData(dt);
        r.*time = DateTimeToCzas(dt);
    };
    f.write = [date, time](const R &r, QVariant &out, QVariant &) {
        out = DateTimeValue(DataCzasToDateTime(r.*date, r.*time));
    };
    return f;
}

template <class R>
FieldDesc<R> discountField(const char *typeColumn, const char *valueColumn, TRabat R::*member)
{
    FieldDesc<R> f;
    f.column = QString::fromUtf8(typeColumn);
    f.column2 = QString::fromUtf8(valueColumn);
    f.read = [member](R &r, const QVariant &type, const QVariant &value) {
        (r.*member).Procentowy = ColumnInteger(type) != 0;
        (r.*member).Wartosc = qint32(ColumnInteger(value));
    };
    f.write = [member](const R &r, QVariant &type, QVariant &value) {
        type = QVariant((r.*member).Procentowy ? 1 : 0);
        value = QVariant(qint64((r.*member).Wartosc));
    };
    return f;
}

template <class R, class T>
FieldDesc<R> notStoredZero(T R::*member)
{
    FieldDesc<R> f;
    f.read = [member](R &r, const QVariant &, const QVariant &) { r.*member = T{}; };
    return f;
}

template <class R>
FieldDesc<R> customField(const char *column,
                         std::function<void(R &, const QVariant &)> read,
                         std::function<QVariant(const R &)> write)
{
    FieldDesc<R> f;
    f.column = QString::fromUtf8(column);
    if (read)
        f.read = [read](R &r, const QVariant &v, const QVariant &) { read(r, v); };
    if (write)
        f.write = [write](const R &r, QVariant &out, QVariant &) { out = write(r); };
    return f;
}

// The accessor of one table: the four table-specific operations driven by the
// table's description. R is the record type.
template <class R>
class TTableDAccess : public TOracleDAccess
{
public:
    using Record = R;

    explicit TTableDAccess(const TableDesc<R> &desc) : m_desc(desc) {}

    quint16 RecordSize() const override { return quint16(sizeof(R)); }
    quint16 KeyBufferSize() const override { return 0; }

    // Unknown key numbers raise the table's message; the key state stays.
    void SetKey(int keyNumber) override
    {
        const KeyDesc<R> *k = m_desc.findKey(keyNumber);
        if (!k) {
            const QString format = m_desc.unknownKeyMessage.isEmpty()
                ? QStringLiteral("Klucz %1 nie zdefiniowany dla tabeli ") + m_desc.nameInMessages
                : m_desc.unknownKeyMessage;
            throw AccessError(format.arg(keyNumber));
        }
        KeyFields = k->columns;
    }

    // Unknown key numbers change nothing.
    void SetKeyValues(const void *record, int keyNumber) override
    {
        const KeyDesc<R> *k = m_desc.findKey(keyNumber);
        if (!k)
            return;
        const R &r = *static_cast<const R *>(record);
        QVariantList values;
        values.reserve(qsizetype(k->values.size()));
        for (const auto &e : k->values)
            values.append(e.value(r));
        KeyValues = values;
    }

    void ReadRecord(void *record) override
    {
        resolve();
        R &r = *static_cast<R *>(record);
        static const QVariant none;
        for (size_t i = 0; i < m_desc.fields.size(); ++i) {
            const FieldDesc<R> &f = m_desc.fields[i];
            if (!f.read)
                continue;
            const auto &[c1, c2] = m_columns[i];
            const QVariant &v1 = f.column.isEmpty() ? none : Table->Value(needColumn(c1, f.column));
            const QVariant &v2 = f.column2.isEmpty() ? none : Table->Value(needColumn(c2, f.column2));
            f.read(r, v1, v2);
        }
    }

    void WriteRecord(const void *record) override
    {
        resolve();
        const R &r = *static_cast<const R *>(record);
        for (size_t i = 0; i < m_desc.fields.size(); ++i) {
            const FieldDesc<R> &f = m_desc.fields[i];
            if (!f.write || f.column.isEmpty())
                continue;
            const auto &[c1, c2] = m_columns[i];
            const int i1 = needColumn(c1, f.column);
            const int i2 = f.column2.isEmpty() ? -1 : needColumn(c2, f.column2);
            QVariant v1, v2;
            f.write(r, v1, v2);
            Table->SetEditValue(i1, v1);
            if (i2 >= 0)
                Table->SetEditValue(i2, v2);
        }
    }

    QStringList MissingColumns() const override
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

    const TableDesc<R> &Description() const { return m_desc; }

private:
    // Column positions of every field, found once per accessor (-1: the table
    // lacks the column, which fails the field when it is used).
    void resolve()
    {
        if (!m_columns.empty())
            return;
        m_columns.reserve(m_desc.fields.size());
        const TFieldsInfo &info = Table->FieldsInfo();
        for (const auto &f : m_desc.fields)
            m_columns.push_back({f.column.isEmpty() ? -1 : info.IndexOf(f.column),
                                 f.column2.isEmpty() ? -1 : info.IndexOf(f.column2)});
    }
    int needColumn(int index, const QString &column) const
    {
        if (index < 0)
            throw AccessError(QStringLiteral("Field '%1' not found").arg(column));
        return index;
    }

    const TableDesc<R> &m_desc;
    std::vector<std::pair<int, int>> m_columns;
};

} // namespace vask::db
