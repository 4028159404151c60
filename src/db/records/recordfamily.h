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
// null QDateTime are written as that zero date-time. A value a numeric
// field cannot take (a text that is no number, a number out of range) is
// never read as 0: the read raises ColumnValueError naming the column.

#include "core/util/currency.h"
#include "core/util/types_.h"
#include "db/records/dataczas.h"
#include "db/records/oracledaccess.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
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

// The shared discount and rights types, as records hold them.
using ::vask::TRabat;
using ::vask::TTabelaUprawnien;

// The rights of a user or user group: 101 words, word i the permission bits
// of right group i; stored as 404 bytes, each word little-endian.
inline constexpr int RightsWordCount = 101;
inline constexpr int RightsBlockSize = RightsWordCount * 4;
static_assert(std::tuple_size_v<TTabelaUprawnien> == RightsWordCount);

// The rights block from stored bytes: the first min(size, 404) bytes over
// zeroed words.
TTabelaUprawnien RightsFromBytes(const QByteArray &bytes);
QByteArray RightsToBytes(const TTabelaUprawnien &rights);

// The date-time value 0: 1899-12-30 00:00, what a NULL date reads as.
QDateTime ZeroDateTime();

// A column value that is no number of the kind a field reads: a text that is
// no number, NaN or infinity, a value outside the 64-bit range (an Integer
// field: outside 32 bits; a Currency: outside its range). The conversions
// below raise it with the value alone; ReadRecord and the row readers raise
// it again naming the table and the column:
//   "Fixture.Num: niepoprawna wartość liczbowa (liczba całkowita): 'abc'"
class ColumnValueError : public AccessError
{
public:
    ColumnValueError(const QString &kind, const QString &value, const QString &column = {});
    const QString &kind() const { return m_kind; }
    const QString &value() const { return m_value; }
    // A two-column field marks an error of its second column.
    bool inSecondColumn() const { return m_second; }
    void markSecondColumn() { m_second = true; }

private:
    QString m_kind;
    QString m_value;
    bool m_second = false;
};

// Conversions of the column values the kinds use. NULL, an empty or blank
// text read as 0; any other value that is no number raises ColumnValueError.
qint64 ColumnInteger(const QVariant &v);  // decimals rounded half away from zero
qint32 ColumnInt32(const QVariant &v);    // ColumnInteger within 32 bits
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

// The descriptions of all tables share one set of non-template types (fields,
// keys, their lists and the accessor's work); only the small functions that
// reach a member know the record type. So a record file compiles little
// beyond its own lists.

// What a field's or key element's functions work on: up to two members of the
// record, each a data member pointer kept as its bytes, the kind's flags and,
// for the given functions of customField and KeyElem, those functions.
struct MemberBinding
{
    std::ptrdiff_t member = 0;
    std::ptrdiff_t member2 = 0;
    unsigned flags = 0;
    std::shared_ptr<const void> functions;
};

namespace detail {

template <class R, class T>
std::ptrdiff_t memberBits(T R::*member)
{
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t), "a data member pointer is kept in a std::ptrdiff_t");
    return std::bit_cast<std::ptrdiff_t>(member);
}

template <class R, class T>
T &memberOf(void *record, std::ptrdiff_t bits)
{
    return static_cast<R *>(record)->*std::bit_cast<T R::*>(bits);
}

template <class R, class T>
const T &memberOf(const void *record, std::ptrdiff_t bits)
{
    return static_cast<const R *>(record)->*std::bit_cast<T R::*>(bits);
}

// The kinds' conversions that do not depend on the member's C++ type.
void ReadBoolean(bool &m, const QVariant &v, unsigned flags);
void ReadCurrency(Currency &m, const QVariant &v, unsigned flags);
QVariant WriteCurrency(const Currency &m, unsigned flags);
void ReadRights(TTabelaUprawnien &m, const QVariant &v, unsigned flags);
QString ColumnText(const QVariant &v); // NULL: an empty text

} // namespace detail

// A field's read function: sets the record's members from the column values.
// The record type is the description's.
class FieldReader
{
public:
    using Function = void (*)(void *record, const MemberBinding &, const QVariant &, const QVariant &);

    FieldReader() = default;
    FieldReader(Function f, MemberBinding binding) : m_function(f), m_binding(std::move(binding)) {}

    explicit operator bool() const { return m_function != nullptr; }
    template <class R>
        requires(!std::is_pointer_v<R>)
    void operator()(R &record, const QVariant &v1, const QVariant &v2) const
    {
        readInto(std::addressof(record), v1, v2);
    }
    void readInto(void *record, const QVariant &v1, const QVariant &v2) const
    {
        m_function(record, m_binding, v1, v2);
    }

private:
    Function m_function = nullptr;
    MemberBinding m_binding;
};

// A field's write function: the column values from the record's members.
class FieldWriter
{
public:
    using Function = void (*)(const void *record, const MemberBinding &, QVariant &, QVariant &);

    FieldWriter() = default;
    FieldWriter(Function f, MemberBinding binding) : m_function(f), m_binding(std::move(binding)) {}

    explicit operator bool() const { return m_function != nullptr; }
    template <class R>
        requires(!std::is_pointer_v<R>)
    void operator()(const R &record, QVariant &v1, QVariant &v2) const
    {
        writeFrom(std::addressof(record), v1, v2);
    }
    void writeFrom(const void *record, QVariant &v1, QVariant &v2) const
    {
        m_function(record, m_binding, v1, v2);
    }

private:
    Function m_function = nullptr;
    MemberBinding m_binding;
};

// A column value as the server's text (libpq's text form) with its type
// (pg_type.oid): what the text row readers hand a field.
struct ServerText
{
    const char *data = nullptr;
    int size = 0;
    bool null = true;
    unsigned type = 0;
};

// The last value a column's text writer converted the long way, kept by the
// caller for one series of rows (a write's rows mostly share their dates).
struct ElementCache
{
    quint64 key = 0;
    bool held = false;
    std::string element;
};

// A field's write as array elements: appends to 'element1' (and 'element2',
// for a two-column kind; either may be null, not wanted) each value, in
// UTF-8, exactly as pipelineArray writes the value its FieldWriter gives.
// False when the kind has no such form: the caller writes it through the
// FieldWriter.
class FieldTextWriter
{
public:
    using Function = bool (*)(const void *record, const MemberBinding &, std::string *element1, std::string *element2,
                              ElementCache &cache);

    FieldTextWriter() = default;
    FieldTextWriter(Function f, MemberBinding binding) : m_function(f), m_binding(std::move(binding)) {}

    explicit operator bool() const { return m_function != nullptr; }
    bool writeFrom(const void *record, std::string *element1, std::string *element2, ElementCache &cache) const
    {
        return m_function && m_function(record, m_binding, element1, element2, cache);
    }

private:
    Function m_function = nullptr;
    MemberBinding m_binding;
};

// A field's read from the server's text: sets the members exactly as the
// FieldReader would from the Qt driver's values of those texts. False when
// it cannot for these values (another column type, a text that is no plain
// number): the caller reads them through the FieldReader.
class FieldTextReader
{
public:
    using Function = bool (*)(void *record, const MemberBinding &, const ServerText &, const ServerText &);

    FieldTextReader() = default;
    FieldTextReader(Function f, MemberBinding binding) : m_function(f), m_binding(std::move(binding)) {}

    explicit operator bool() const { return m_function != nullptr; }
    bool readInto(void *record, const ServerText &v1, const ServerText &v2) const
    {
        return m_function && m_function(record, m_binding, v1, v2);
    }

private:
    Function m_function = nullptr;
    MemberBinding m_binding;
};

// One entry of a table's field list: up to two columns and how they are read
// and written. An empty 'read' or 'write' leaves the record or the row alone;
// 'textRead' and 'textWrite' are the shorter roads of the kinds that have
// them (the rest go through 'read' and 'write').
struct FieldEntry
{
    QString column;
    QString column2;
    FieldReader read;
    FieldWriter write;
    FieldTextReader textRead = {};
    FieldTextWriter textWrite = {};
};

// A field of record type R: what field(), dateTimeField() and the other kinds
// give. A description of R takes only these, so a member of another record
// does not compile; the entries themselves stay untyped.
template <class R>
struct FieldDesc : FieldEntry
{
    explicit FieldDesc(FieldEntry e) : FieldEntry(std::move(e)) {}
    template <class Other>
    FieldDesc(const FieldDesc<Other> &)
    {
        static_assert(std::is_same_v<Other, R>, "field() names a member of another record than the one described");
    }
};

// One element of a key's values, computed from the record.
class KeyValue
{
public:
    using Function = QVariant (*)(const void *record, const MemberBinding &);

    KeyValue() = default;
    KeyValue(Function f, MemberBinding binding) : m_function(f), m_binding(std::move(binding)) {}

    template <class R>
        requires(!std::is_pointer_v<R>)
    QVariant value(const R &record) const
    {
        return valueOf(std::addressof(record));
    }
    QVariant valueOf(const void *record) const { return m_function(record, m_binding); }

private:
    Function m_function = nullptr;
    MemberBinding m_binding;
};

// A key element of record type R: a member, or a function of the record.
template <class R>
class KeyElem : public KeyValue
{
public:
    KeyElem(std::function<QVariant(const R &)> f)
        : KeyValue(&callFunction, {0, 0, 0, std::make_shared<const std::function<QVariant(const R &)>>(std::move(f))})
    {
    }
    template <class T>
    KeyElem(T R::*member) : KeyValue(&memberValue<T>, {detail::memberBits(member), 0, 0, {}})
    {
    }
    KeyElem(Function f, MemberBinding binding) : KeyValue(f, std::move(binding)) {}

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

private:
    static QVariant callFunction(const void *record, const MemberBinding &b)
    {
        return (*static_cast<const std::function<QVariant(const R &)> *>(b.functions.get()))(
            *static_cast<const R *>(record));
    }
    template <class T>
    static QVariant memberValue(const void *record, const MemberBinding &b)
    {
        return keyValueOf(detail::memberOf<R, T>(record, b.member));
    }
};

struct KeyEntry
{
    std::vector<int> numbers;
    QString columns; // joined by ";", sent as written
    std::vector<KeyValue> values;
};

// A key of record type R, as key() gives it; see FieldDesc.
template <class R>
struct KeyDesc : KeyEntry
{
    explicit KeyDesc(KeyEntry e) : KeyEntry(std::move(e)) {}
    template <class Other>
    KeyDesc(const KeyDesc<Other> &)
    {
        static_assert(std::is_same_v<Other, R>, "key() names a member of another record than the one described");
    }
};

class RowReader;
class TextRowReader;
class TextResult;

// The parts of a table's description that do not depend on the record type.
struct TableDescription
{
    QString nameInMessages;
    std::vector<FieldEntry> fields;
    std::vector<KeyEntry> keys;
    // The message for an unknown key number: %1 the number. Empty: the
    // family's "Klucz %1 nie zdefiniowany dla tabeli <name in messages>".
    QString unknownKeyMessage = {};

    const KeyEntry *findKey(int number) const;

    // The row mapper: the described columns for statements of a module's
    // own, so that the columns are declared here only. 'table' is the
    // program's own table name (a plain identifier; anything else raises
    // AccessError), as one description may serve several tables.
    //
    //   SqlQuery q(db, "select " + TFormPlatDAccess::Desc().selectList() + " from formplat where typ = :t");
    //   ...; while (q.next()) { TRecFormPlat r{}; TFormPlatDAccess::Desc().readRow(q, r); }
    //
    // Every stored column, in field order, joined by ", ".
    QString selectList() const;
    // "insert into <table> (<columns>) values (<placeholders>) returning
    // <select list>": bind the record with bindRow, read the stored row back
    // with readRow (a key inserted as 0 takes the table's next one).
    QString insertStatement(const QString &table) const;
    // The same without "returning": for rows nobody reads back, where
    // returning each of thousands costs more than the insert itself.
    QString insertOnlyStatement(const QString &table) const;
    // "update <table> set <column> = <placeholder>, ... where ID = :id", every
    // written column but ID; bind the record with bindRow.
    QString updateStatement(const QString &table) const;
    // The same for the named written columns only, so that a save that
    // changes a few columns leaves the rest as stored; a name the description
    // does not write raises AccessError. Bind with bindColumns.
    QString updateStatement(const QString &table, const QStringList &columns) const;
    // The placeholder of a column in those statements.
    static QString placeholder(const QString &column);

protected:
    void bindRecord(SqlQuery &query, const void *record) const;
    void bindRecordColumns(SqlQuery &query, const void *record, const QStringList &columns) const;
    void readRecord(const SqlQuery &query, void *record) const;
    friend class RowReader;
};

// The described fields found, by column name, in the rows of one result:
// resolve once, read every row. A field whose column the result lacks keeps
// the value the record had; the fields that map to no column are set as
// ReadRecord sets them.
class RowReader
{
public:
    RowReader(const TableDescription &desc, const SqlQuery &query);
    void readInto(const SqlQuery &query, void *record) const;
    // The described columns the result lacks.
    QStringList missingColumns() const { return m_missing; }

private:
    const TableDescription &m_desc;
    std::vector<std::pair<int, int>> m_columns;
    QStringList m_missing;
};

// As RowReader, over a libpq result's texts (TextResult): the columns found
// once by name, each row's fields read from the server's text without a
// QVariant a value where the kind has a text read; the records come out as
// RowReader gives them from the same rows.
class TextRowReader
{
public:
    TextRowReader(const TableDescription &desc, const TextResult &result);
    void readInto(const TextResult &result, int row, void *record) const;
    QStringList missingColumns() const { return m_missing; }

private:
    const TableDescription &m_desc;
    std::vector<std::pair<int, int>> m_columns;
    QStringList m_missing;
};

// A table's description for record type R, written as
// TableDesc<R>{"Name", {fields...}, {keys...}[, unknown key message]}.
// Every field and key must be of R (checked when it compiles).
template <class R>
struct TableDesc : TableDescription
{
    TableDesc(const QString &name, std::vector<FieldDesc<R>> typedFields, std::vector<KeyDesc<R>> typedKeys,
              const QString &unknownKey = {})
        : TableDescription{name, std::vector<FieldEntry>(typedFields.begin(), typedFields.end()),
                           std::vector<KeyEntry>(typedKeys.begin(), typedKeys.end()), unknownKey}
    {
    }

    // The current row of 'query' into the record, by column name (see
    // RowReader; for many rows make one RowReader and use it for each).
    void readRow(const SqlQuery &query, R &record) const { readRecord(query, &record); }
    // Binds every written column of the record to its placeholder.
    void bindRow(SqlQuery &query, const R &record) const { bindRecord(query, &record); }
    // Binds the named columns and ID, for updateStatement(table, columns).
    void bindColumns(SqlQuery &query, const R &record, const QStringList &columns) const
    {
        bindRecordColumns(query, &record, columns);
    }
    void read(const RowReader &reader, const SqlQuery &query, R &record) const { reader.readInto(query, &record); }
    // Row 'row' of a text result (see TextRowReader).
    void read(const TextRowReader &reader, const TextResult &result, int row, R &record) const
    {
        reader.readInto(result, row, &record);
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
KeyDesc<typename KeyRecordOf<E>::type> key(std::initializer_list<int> numbers, const char *columns, E first,
                                           More... more)
{
    using R = typename KeyRecordOf<E>::type;
    static_assert((std::is_same_v<typename KeyRecordOf<More>::type, R> && ...),
                  "key() mixes members of different records");
    return KeyDesc<R>(KeyEntry{numbers, QString::fromUtf8(columns), {KeyElem<R>(first), KeyElem<R>(more)...}});
}

namespace detail {

template <class R, class T>
QVariant blankText(const void *record, const MemberBinding &b)
{
    const QString s = QString(memberOf<R, T>(record, b.member));
    return QVariant(s.isEmpty() ? QStringLiteral(" ") : s);
}

template <class R>
QVariant byteBoolValue(const void *record, const MemberBinding &b)
{
    return QVariant::fromValue<quint8>(memberOf<R, bool>(record, b.member) ? 1 : 0);
}

template <class R>
QVariant keyDateTimeValue(const void *record, const MemberBinding &b)
{
    return DateTimeValue(DataCzasToDateTime(memberOf<R, TData>(record, b.member), memberOf<R, TCzas>(record, b.member2)));
}

} // namespace detail

// A text key element sent as a single blank when the text is empty.
template <class R, class T>
KeyElem<R> blank(T R::*member)
{
    return KeyElem<R>(&detail::blankText<R, T>, {detail::memberBits(member), 0, 0, {}});
}

// A Boolean key element sent as an 8-bit unsigned 1 or 0.
template <class R>
KeyElem<R> byteBool(bool R::*member)
{
    return KeyElem<R>(&detail::byteBoolValue<R>, {detail::memberBits(member), 0, 0, {}});
}

template <class R>
KeyElem<R> keyDateTime(TData R::*date, TCzas R::*time)
{
    return KeyElem<R>(&detail::keyDateTimeValue<R>, {detail::memberBits(date), detail::memberBits(time), 0, {}});
}

namespace detail {

template <class R, class T>
void readMember(void *record, const MemberBinding &b, const QVariant &v, const QVariant &)
{
    T &m = memberOf<R, T>(record, b.member);
    if constexpr (std::is_same_v<T, bool>) {
        ReadBoolean(m, v, b.flags);
    } else if constexpr (std::is_same_v<T, qint32>) {
        m = ColumnInt32(v);
    } else if constexpr (std::is_integral_v<T>) {
        // SmallInt, Word, Byte: the integer value kept in the field's width
        // (Byte keeps the low eight bits).
        m = T(ColumnInteger(v));
    } else if constexpr (std::is_same_v<T, Currency>) {
        ReadCurrency(m, v, b.flags);
    } else if constexpr (std::is_floating_point_v<T>) {
        m = T(ColumnFloat(v));
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        m = ColumnDateTime(v);
    } else if constexpr (std::is_same_v<T, TData>) {
        m = DateTimeToData(ColumnDateTime(v));
    } else if constexpr (std::is_same_v<T, QString>) {
        m = ColumnText(v);
    } else if constexpr (std::is_same_v<T, TTabelaUprawnien>) {
        ReadRights(m, v, b.flags);
    } else {
        // TText<N>: assignment cuts to the capacity.
        m = ColumnText(v);
    }
}

template <class R, class T>
void writeMember(const void *record, const MemberBinding &b, QVariant &out, QVariant &)
{
    const T &m = memberOf<R, T>(record, b.member);
    if constexpr (std::is_same_v<T, bool>)
        out = QVariant(m ? 1 : 0);
    else if constexpr (std::is_integral_v<T>)
        out = QVariant(qint64(m));
    else if constexpr (std::is_same_v<T, Currency>)
        out = WriteCurrency(m, b.flags);
    else if constexpr (std::is_floating_point_v<T>)
        out = QVariant(double(m));
    else if constexpr (std::is_same_v<T, QDateTime>)
        out = DateTimeValue(m);
    else if constexpr (std::is_same_v<T, TData>)
        out = DateTimeValue(DataToDateTime(m));
    else if constexpr (std::is_same_v<T, QString>)
        out = QVariant(m);
    else if constexpr (std::is_same_v<T, TTabelaUprawnien>)
        out = QVariant(RightsToBytes(m));
    else
        out = QVariant(QString(m)); // TText<N>
}

template <class R>
void readDateTime(void *record, const MemberBinding &b, const QVariant &v, const QVariant &)
{
    const QDateTime dt = ColumnDateTime(v);
    memberOf<R, TData>(record, b.member) = DateTimeToData(dt);
    memberOf<R, TCzas>(record, b.member2) = DateTimeToCzas(dt);
}

template <class R>
void writeDateTime(const void *record, const MemberBinding &b, QVariant &out, QVariant &)
{
    out = DateTimeValue(DataCzasToDateTime(memberOf<R, TData>(record, b.member), memberOf<R, TCzas>(record, b.member2)));
}

template <class R>
void readDiscount(void *record, const MemberBinding &b, const QVariant &type, const QVariant &value)
{
    TRabat &m = memberOf<R, TRabat>(record, b.member);
    m.Procentowy = ColumnInteger(type) != 0;
    try {
        m.Wartosc = ColumnInt32(value);
    } catch (ColumnValueError &e) {
        e.markSecondColumn();
        throw;
    }
}

template <class R>
void writeDiscount(const void *record, const MemberBinding &b, QVariant &type, QVariant &value)
{
    const TRabat &m = memberOf<R, TRabat>(record, b.member);
    type = QVariant(m.Procentowy ? 1 : 0);
    value = QVariant(qint64(m.Wartosc));
}

template <class R, class T>
void readZero(void *record, const MemberBinding &b, const QVariant &, const QVariant &)
{
    memberOf<R, T>(record, b.member) = T{};
}

template <class R>
struct CustomFunctions
{
    std::function<void(R &, const QVariant &)> read;
    std::function<QVariant(const R &)> write;
};

template <class R>
void readCustom(void *record, const MemberBinding &b, const QVariant &v, const QVariant &)
{
    static_cast<const CustomFunctions<R> *>(b.functions.get())->read(*static_cast<R *>(record), v);
}

template <class R>
void writeCustom(const void *record, const MemberBinding &b, QVariant &out, QVariant &)
{
    out = static_cast<const CustomFunctions<R> *>(b.functions.get())->write(*static_cast<const R *>(record));
}

} // namespace detail

namespace detail {

// The array elements pipelineArray writes for an integer and for a text (an
// empty one NULL), and for an amount as WriteCurrency gives it (false: as a
// floating-point value, which has none here).
void AppendIntegerElement(std::string &out, qint64 value);
void AppendTextElement(std::string &out, const QString &text);
bool AppendCurrencyElement(std::string &out, const Currency &value, unsigned flags);
// A date with its time as a stored QDateTime, through the cache.
void AppendDateTimeElement(std::string &out, TData date, TCzas time, ElementCache &cache);
// A column text read as the driver's integer, amount or text would be read;
// false when the column's type or the text leaves it to the QVariant read.
bool TextInteger(const ServerText &v, qint64 &out);
bool TextCurrency(const ServerText &v, unsigned flags, Currency &out);
bool TextString(const ServerText &v, QString &out);

template <class R, class T>
bool writeMemberText(const void *record, const MemberBinding &b, std::string *out, std::string *, ElementCache &)
{
    const T &m = memberOf<R, T>(record, b.member);
    if (!out)
        return true;
    if constexpr (std::is_same_v<T, bool>) {
        AppendIntegerElement(*out, m ? 1 : 0);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        AppendIntegerElement(*out, qint64(m));
        return true;
    } else if constexpr (std::is_same_v<T, Currency>) {
        return AppendCurrencyElement(*out, m, b.flags);
    } else if constexpr (std::is_same_v<T, QString>) {
        AppendTextElement(*out, m);
        return true;
    } else if constexpr (requires { T::Capacity; }) {
        AppendTextElement(*out, m.text());
        return true;
    } else {
        return false;
    }
}

template <class R, class T>
bool readMemberText(void *record, const MemberBinding &b, const ServerText &v, const ServerText &)
{
    T &m = memberOf<R, T>(record, b.member);
    if constexpr (std::is_same_v<T, bool>) {
        qint64 i = 0;
        if (!TextInteger(v, i))
            return false;
        m = (b.flags & Exactly1) ? i == 1 : i != 0;
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        qint64 i = 0;
        if (!TextInteger(v, i))
            return false;
        if constexpr (std::is_same_v<T, qint32>)
            if (i < std::numeric_limits<qint32>::min() || i > std::numeric_limits<qint32>::max())
                return false;
        m = T(i);
        return true;
    } else if constexpr (std::is_same_v<T, Currency>) {
        return TextCurrency(v, b.flags, m);
    } else if constexpr (std::is_same_v<T, QString>) {
        return TextString(v, m);
    } else if constexpr (requires { T::Capacity; }) {
        QString s;
        if (!TextString(v, s))
            return false;
        m = s;
        return true;
    } else {
        return false;
    }
}

template <class R>
bool writeDiscountText(const void *record, const MemberBinding &b, std::string *type, std::string *value,
                       ElementCache &)
{
    const TRabat &m = memberOf<R, TRabat>(record, b.member);
    if (type)
        AppendIntegerElement(*type, m.Procentowy ? 1 : 0);
    if (value)
        AppendIntegerElement(*value, m.Wartosc);
    return true;
}

template <class R>
bool writeDateTimeText(const void *record, const MemberBinding &b, std::string *out, std::string *,
                       ElementCache &cache)
{
    if (out)
        AppendDateTimeElement(*out, memberOf<R, TData>(record, b.member), memberOf<R, TCzas>(record, b.member2), cache);
    return true;
}

template <class R>
bool readDiscountText(void *record, const MemberBinding &b, const ServerText &type, const ServerText &value)
{
    qint64 t = 0, w = 0;
    if (!TextInteger(type, t) || !TextInteger(value, w) || w < std::numeric_limits<qint32>::min()
        || w > std::numeric_limits<qint32>::max())
        return false;
    TRabat &m = memberOf<R, TRabat>(record, b.member);
    m.Procentowy = t != 0;
    m.Wartosc = qint32(w);
    return true;
}

} // namespace detail

template <class R, class T>
FieldDesc<R> field(const char *column, T R::*member, unsigned flags = Plain)
{
    const MemberBinding b{detail::memberBits(member), 0, flags, {}};
    return FieldDesc<R>(FieldEntry{QString::fromUtf8(column), QString(), FieldReader(&detail::readMember<R, T>, b),
                                   FieldWriter(&detail::writeMember<R, T>, b),
                                   FieldTextReader(&detail::readMemberText<R, T>, b),
                                   FieldTextWriter(&detail::writeMemberText<R, T>, b)});
}

template <class R>
FieldDesc<R> dateTimeField(const char *column, TData R::*date, TCzas R::*time)
{
    const MemberBinding b{detail::memberBits(date), detail::memberBits(time), 0, {}};
    return FieldDesc<R>(FieldEntry{QString::fromUtf8(column), QString(), FieldReader(&detail::readDateTime<R>, b),
                                   FieldWriter(&detail::writeDateTime<R>, b), FieldTextReader(),
                                   FieldTextWriter(&detail::writeDateTimeText<R>, b)});
}

template <class R>
FieldDesc<R> discountField(const char *typeColumn, const char *valueColumn, TRabat R::*member)
{
    const MemberBinding b{detail::memberBits(member), 0, 0, {}};
    return FieldDesc<R>(FieldEntry{QString::fromUtf8(typeColumn), QString::fromUtf8(valueColumn),
                                   FieldReader(&detail::readDiscount<R>, b), FieldWriter(&detail::writeDiscount<R>, b),
                                   FieldTextReader(&detail::readDiscountText<R>, b),
                                   FieldTextWriter(&detail::writeDiscountText<R>, b)});
}

template <class R, class T>
FieldDesc<R> notStoredZero(T R::*member)
{
    return FieldDesc<R>(FieldEntry{QString(), QString(),
                                   FieldReader(&detail::readZero<R, T>, {detail::memberBits(member), 0, 0, {}}),
                                   FieldWriter()});
}

template <class R>
FieldDesc<R> customField(const char *column,
                         std::function<void(R &, const QVariant &)> read,
                         std::function<QVariant(const R &)> write)
{
    const bool reads = bool(read);
    const bool writes = bool(write);
    const MemberBinding b{0, 0, 0, std::make_shared<const detail::CustomFunctions<R>>(
                                       detail::CustomFunctions<R>{std::move(read), std::move(write)})};
    return FieldDesc<R>(FieldEntry{QString::fromUtf8(column), QString(),
                                   reads ? FieldReader(&detail::readCustom<R>, b) : FieldReader(),
                                   writes ? FieldWriter(&detail::writeCustom<R>, b) : FieldWriter()});
}

// The four table-specific operations driven by a table's description, for
// every record type alike.
class TDescribedDAccess : public TOracleDAccess
{
public:
    quint16 KeyBufferSize() const override { return 0; }

    // Unknown key numbers raise the table's message; the key state stays.
    void SetKey(int keyNumber) override;
    // Unknown key numbers change nothing.
    void SetKeyValues(const void *record, int keyNumber) override;
    void ReadRecord(void *record) override;
    void WriteRecord(const void *record) override;
    QStringList MissingColumns() const override;

protected:
    explicit TDescribedDAccess(const TableDescription &desc) : m_desc(desc) {}

    const TableDescription &m_desc;

private:
    // Column positions of every field, found once per accessor (-1: the table
    // lacks the column, which fails the field when it is used).
    void resolve();
    int needColumn(int index, const QString &column) const;

    std::vector<std::pair<int, int>> m_columns;
};

// The accessor of one table: the four table-specific operations driven by the
// table's description. R is the record type.
//
// Its record operations take an R; a record of any other type does not
// compile. The void * forms stay for the backend and for callers that hold
// only a TVxlDBAccess, which checks the type when the program runs.
template <class R>
class TTableDAccess : public TDescribedDAccess
{
    template <class Other>
    static constexpr bool otherRecord = !std::is_void_v<Other> && !std::is_same_v<std::remove_cv_t<Other>, R>;

public:
    using Record = R;

    explicit TTableDAccess(const TableDesc<R> &desc) : TDescribedDAccess(desc) {}

    quint16 RecordSize() const override { return quint16(sizeof(R)); }
    const RecordOps *Records() const override { return &RecordOps::of<R>(); }

    const TableDesc<R> &Description() const { return static_cast<const TableDesc<R> &>(m_desc); }

    using TDescribedDAccess::Delete;
    using TDescribedDAccess::DeleteRecord;
    using TDescribedDAccess::FreeAccess;
    using TDescribedDAccess::GetEqual;
    using TDescribedDAccess::GetFirst;
    using TDescribedDAccess::GetLast;
    using TDescribedDAccess::GetNext;
    using TDescribedDAccess::GetPrevious;
    using TDescribedDAccess::Insert;
    using TDescribedDAccess::SetKeyValues;
    using TDescribedDAccess::Update;

    qint16 GetEqual(R *record, int keyNumber) { return Position(&TVxlDBAccess::GetEqual, record, keyNumber); }
    qint16 GetFirst(R *record, int keyNumber) { return Position(&TVxlDBAccess::GetFirst, record, keyNumber); }
    qint16 GetLast(R *record, int keyNumber) { return Position(&TVxlDBAccess::GetLast, record, keyNumber); }
    qint16 GetNext(R *record, int keyNumber) { return Position(&TVxlDBAccess::GetNext, record, keyNumber); }
    qint16 GetPrevious(R *record, int keyNumber) { return Position(&TVxlDBAccess::GetPrevious, record, keyNumber); }
    qint16 FreeAccess(int operation, R *record, int keyNumber)
    {
        void *p = record;
        return FreeAccess(operation, p, keyNumber);
    }
    qint16 Delete(R *record)
    {
        void *p = record;
        return Delete(p);
    }
    qint16 DeleteRecord(R *record)
    {
        void *p = record;
        return DeleteRecord(p);
    }
    qint16 Insert(R *record) { return Insert(static_cast<void *>(record)); }
    qint16 Update(R *record) { return Update(static_cast<void *>(record)); }
    void SetKeyValues(const R *record, int keyNumber) { SetKeyValues(static_cast<const void *>(record), keyNumber); }

    // A record of another type: does not compile.
    template <class Other> requires otherRecord<Other> qint16 GetEqual(Other *, int) = delete;
    template <class Other> requires otherRecord<Other> qint16 GetFirst(Other *, int) = delete;
    template <class Other> requires otherRecord<Other> qint16 GetLast(Other *, int) = delete;
    template <class Other> requires otherRecord<Other> qint16 GetNext(Other *, int) = delete;
    template <class Other> requires otherRecord<Other> qint16 GetPrevious(Other *, int) = delete;
    template <class Other> requires otherRecord<Other> qint16 FreeAccess(int, Other *, int) = delete;
    template <class Other> requires otherRecord<Other> qint16 Delete(Other *) = delete;
    template <class Other> requires otherRecord<Other> qint16 DeleteRecord(Other *) = delete;
    template <class Other> requires otherRecord<Other> qint16 Insert(Other *) = delete;
    template <class Other> requires otherRecord<Other> qint16 Update(Other *) = delete;
    template <class Other> requires otherRecord<Other> void SetKeyValues(const Other *, int) = delete;

private:
    qint16 Position(qint16 (TVxlDBAccess::*op)(void *&, int), R *record, int keyNumber)
    {
        void *p = record;
        return (this->*op)(p, keyNumber);
    }
};

} // namespace vask::db

// Built once, in recordfamily.cpp, for all record files.
extern template class std::vector<vask::db::FieldEntry>;
extern template class std::vector<vask::db::KeyValue>;
extern template class std::vector<vask::db::KeyEntry>;
