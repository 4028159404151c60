#pragma once

// The JSON of the local device service, written and read over records that
// are described once: a record type gives its fields in order (field name,
// member, kind) through jsonDescription(const R *), found by argument-
// dependent lookup, and toJson/fromJson/objectText work from that.
//
// Naming: a field's member is its name with the first letter in lower case,
// after a leading F (either case) is dropped: Amount "amount", ID "iD",
// FleetOperator "leetOperator". A field may carry an explicit member instead.
// Writing gives the members in field order, empty texts as "" and empty lists
// as [], a missing record as null. Reading matches a member to a field
// without regard to case, by the field's name or by the field's name less its
// leading F (so "fleetOperator" and "leetOperator" both fill FleetOperator); a
// field with an explicit member takes only a member of exactly that name.
// Unknown members are ignored, a missing member or null leaves the field as
// it is, and null for a nested record removes it.
//
// Value forms: integers and enumerations are numbers; Currency is a number
// written as the shortest decimal (12.5, 0, -0.0001) and read from its digits,
// never through a double, more than four decimals rounded half away from
// zero; flags are true/false; QDateTime is ISO 8601 text with milliseconds and
// the value's offset from UTC, "Z" at offset 0, read back as local time.
//
//   struct TRefund { Currency Amount; QString Note; };
//   const json::Description<TRefund> &jsonDescription(const TRefund *)
//   {
//       static const json::Description<TRefund> d("TRefund", {
//           VASK_JSON_FIELD(TRefund, Amount),
//           VASK_JSON_FIELD(TRefund, Note, "note"),   // explicit member
//       });
//       return d;
//   }
//   json::toJson(TRefund{Currency::fromRaw(125000), {}}) == R"({"amount":12.5,"note":""})"

#include "core/util/currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <concepts>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace vask::devices::json {

// A body that is no JSON, or a member whose value does not fit its field. The
// text is Polish: the device clients pass it on as the operation's error.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &text);
    QString text() const;
};

struct Member;

// A parsed JSON value. Numbers keep their literal text, so that an amount is
// read from its digits; object members keep their order (and duplicates).
struct Value
{
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    QString text;   // a string's contents, a number's literal
    std::vector<Value> items;
    // Not pairs: a pair of a type still incomplete here makes clang's
    // type traits fail.
    std::vector<Member> members;

    bool isObject() const { return kind == Kind::Object; }
};

struct Member
{
    QString name;
    Value value;
};

// Parses a whole UTF-8 body; anything but one JSON value and white space
// around it raises Error. Nesting deeper than 64 levels raises too.
Value parse(const QByteArray &body);
// Whether the body is one JSON object: what tells a service's error answer
// from a bare HTTP error page.
bool isObject(const QByteArray &body);

// The value forms, also for callers that build or read a member themselves.
// Number readers raise Error for a literal that is not of the form or out of
// range; an integer must have no fraction.
QByteArray currencyText(Currency value);
Currency currencyFromNumber(const QString &literal);
qint64 integerFromNumber(const QString &literal, qint64 min, qint64 max);
QByteArray quoted(const QString &text);

// 2024-03-05T14:07:09.120+01:00 in the value's own offset from UTC (local
// time for a local value), "Z" when the offset is 0; an invalid value gives "".
QString isoDateTimeText(const QDateTime &value);
// ISO 8601 with or without fractions and offset (no offset: local time),
// converted to local time; anything else gives an invalid QDateTime.
QDateTime isoDateTimeFromText(const QString &text);

// Secret fields (a BLIK code, a cryptogram) are written as "***" where the
// text goes to a log.
enum class Secrets { Shown, Masked };

// A body in the order of the calls; commas come by themselves, the caller
// pairs begin and end.
class Writer
{
public:
    explicit Writer(Secrets secrets = Secrets::Shown) : m_secrets(secrets) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void member(const QString &name);
    void raw(const QByteArray &literal);
    void string(const QString &text) { raw(quoted(text)); }

    Secrets secrets() const { return m_secrets; }
    const QByteArray &bytes() const { return m_out; }

private:
    void separate();

    QByteArray m_out;
    Secrets m_secrets;
    bool m_first = true;
    bool m_afterMember = false;
};

template <class R>
struct Field
{
    QString name;
    QString member;
    bool explicitMember = false;
    bool isSecret = false;
    std::function<void(const R &, Writer &)> write;
    std::function<void(R &, const Value &)> read;
    std::function<QString(const R &, Secrets)> text;

    // The same field, shown as "***" in logs.
    Field secret() const
    {
        Field f = *this;
        f.isSecret = true;
        return f;
    }
};

// The member of a field without an explicit one.
QString memberName(const QString &fieldName);
// Whether the member fills a field of that name, by the matching rule above.
bool memberFills(const QString &member, const QString &fieldName, bool explicitMember, const QString &explicitName);

template <class R>
class Description
{
public:
    Description(QString className, std::vector<Field<R>> fields)
        : m_className(std::move(className)), m_fields(std::move(fields))
    {
    }

    const QString &className() const { return m_className; }
    const std::vector<Field<R>> &fields() const { return m_fields; }

    void write(const R &r, Writer &w) const
    {
        w.beginObject();
        for (const Field<R> &f : m_fields) {
            w.member(f.member);
            if (f.isSecret && w.secrets() == Secrets::Masked)
                w.string(QStringLiteral("***"));
            else
                f.write(r, w);
        }
        w.endObject();
    }

    // 'v' is an object.
    void read(R &r, const Value &v) const
    {
        for (const auto &[name, value] : v.members) {
            for (const Field<R> &f : m_fields) {
                if (memberFills(name, f.name, f.explicitMember, f.member)) {
                    f.read(r, value);
                    break;
                }
            }
        }
    }

private:
    QString m_className;
    std::vector<Field<R>> m_fields;
};

template <class R>
concept Described = requires(const R *r) {
    { jsonDescription(r) };
};

namespace detail {

[[noreturn]] void wrongKind(const QString &field, const char *expected);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<QList<T>> : std::true_type { using Inner = T; };

template <class S>
void writeRecord(const S &s, Writer &w)
{
    jsonDescription(static_cast<const S *>(nullptr)).write(s, w);
}

template <class S>
void readRecord(S &s, const Value &v, const QString &field)
{
    if (!v.isObject())
        wrongKind(field, "obiekt");
    jsonDescription(static_cast<const S *>(nullptr)).read(s, v);
}

template <class T>
void writeValue(const T &x, Writer &w)
{
    if constexpr (std::is_same_v<T, bool>) {
        w.raw(x ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
    } else if constexpr (std::is_enum_v<T>) {
        w.raw(QByteArray::number(static_cast<qint64>(x)));
    } else if constexpr (std::is_integral_v<T>) {
        w.raw(QByteArray::number(static_cast<qint64>(x)));
    } else if constexpr (std::is_same_v<T, Currency>) {
        w.raw(currencyText(x));
    } else if constexpr (std::is_same_v<T, QString>) {
        w.string(x);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        w.string(isoDateTimeText(x));
    } else if constexpr (IsOptional<T>::value) {
        if (x)
            writeValue(*x, w);
        else
            w.raw(QByteArrayLiteral("null"));
    } else if constexpr (IsList<T>::value) {
        w.beginArray();
        for (const auto &e : x)
            writeValue(e, w);
        w.endArray();
    } else {
        static_assert(Described<T>, "a field's type is a value form or a described record");
        writeRecord(x, w);
    }
}

// Null arrives only for optional records and lists (see field()); a list's
// null elements add nothing.
template <class T>
void readValue(T &x, const Value &v, const QString &field)
{
    using K = Value::Kind;
    if constexpr (std::is_same_v<T, bool>) {
        if (v.kind != K::Bool)
            wrongKind(field, "true/false");
        x = v.boolean;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (v.kind != K::Number)
            wrongKind(field, "liczba");
        x = static_cast<T>(integerFromNumber(v.text, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        if (v.kind != K::Number)
            wrongKind(field, "liczba");
        x = static_cast<T>(integerFromNumber(v.text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, Currency>) {
        if (v.kind != K::Number)
            wrongKind(field, "liczba");
        x = currencyFromNumber(v.text);
    } else if constexpr (std::is_same_v<T, QString>) {
        if (v.kind != K::String)
            wrongKind(field, "tekst");
        x = v.text;
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        if (v.kind != K::String)
            wrongKind(field, "data");
        if (v.text.isEmpty())
            return;
        const QDateTime d = isoDateTimeFromText(v.text);
        if (!d.isValid())
            throw Error(QStringLiteral("Nieprawidłowa data w polu %1: %2").arg(field, v.text));
        x = d;
    } else if constexpr (IsOptional<T>::value) {
        if (v.kind == K::Null) {
            x.reset();
            return;
        }
        typename IsOptional<T>::Inner fresh{};
        readValue(fresh, v, field);
        x = std::move(fresh);
    } else if constexpr (IsList<T>::value) {
        if (v.kind == K::Null) {
            x.clear();
            return;
        }
        if (v.kind != K::Array)
            wrongKind(field, "tablica");
        T list;
        for (const Value &e : v.items) {
            if (e.kind == K::Null)
                continue;
            typename IsList<T>::Inner one{};
            readValue(one, e, field);
            list.append(std::move(one));
        }
        x = std::move(list);
    } else {
        if (v.kind == K::Null)
            return;
        readRecord(x, v, field);
    }
}

template <class T>
QString textOf(const T &x, Secrets secrets)
{
    if constexpr (std::is_same_v<T, QString>) {
        return x;
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return isoDateTimeText(x);
    } else {
        Writer w(secrets);
        writeValue(x, w);
        return QString::fromUtf8(w.bytes());
    }
}

} // namespace detail

// A field over a data member; 'member' given makes it explicit.
template <class R, class T>
Field<R> field(const char *name, T R::*ptr, const char *member = nullptr)
{
    Field<R> f;
    f.name = QString::fromLatin1(name);
    f.explicitMember = member != nullptr;
    f.member = member ? QString::fromLatin1(member) : memberName(f.name);
    f.write = [ptr](const R &r, Writer &w) { detail::writeValue(r.*ptr, w); };
    f.read = [ptr, n = f.name](R &r, const Value &v) {
        if (v.kind == Value::Kind::Null) {
            if constexpr (detail::IsOptional<T>::value || detail::IsList<T>::value)
                detail::readValue(r.*ptr, v, n);
            return;
        }
        detail::readValue(r.*ptr, v, n);
    };
    f.text = [ptr](const R &r, Secrets s) { return detail::textOf(r.*ptr, s); };
    return f;
}

// The field named as the record's data member, so the two cannot drift apart.
#define VASK_JSON_FIELD(Record, name, ...) ::vask::devices::json::field(#name, &Record::name __VA_OPT__(, ) __VA_ARGS__)

template <Described R>
QByteArray toJson(const R &r, Secrets secrets = Secrets::Shown)
{
    Writer w(secrets);
    detail::writeRecord(r, w);
    return w.bytes();
}

// Fills 'r' from the body, which must be one JSON object; raises Error
// otherwise or when a known member's value does not fit its field.
template <Described R>
void fromJson(const QByteArray &body, R &r)
{
    const Value v = parse(body);
    if (!v.isObject())
        throw Error(QStringLiteral("Odpowiedź serwera nie jest obiektem JSON"));
    detail::readRecord(r, v, jsonDescription(static_cast<const R *>(nullptr)).className());
}

// One line for a log: the class name, then ", <field>: <value>" for each
// field in order; texts as they are, other values in their JSON form, secret
// fields "***".
template <Described R>
QString objectText(const R &r)
{
    const Description<R> &d = jsonDescription(static_cast<const R *>(nullptr));
    QString out = d.className();
    for (const Field<R> &f : d.fields()) {
        out += QStringLiteral(", ") + f.name + QStringLiteral(": ");
        out += f.isSecret ? QStringLiteral("***") : f.text(r, Secrets::Masked);
    }
    return out;
}

// A field marked secret, by its name and its member: what a guard of log
// lines not written from the record (a service's answer as it came) looks for.
struct SecretField
{
    QString name;
    QString member;
};

template <Described R>
QList<SecretField> secretFields()
{
    QList<SecretField> out;
    for (const Field<R> &f : jsonDescription(static_cast<const R *>(nullptr)).fields()) {
        if (f.isSecret)
            out.append({f.name, f.member});
    }
    return out;
}

// The record with no members, for commands without data: {}.
struct NoData
{
};
const Description<NoData> &jsonDescription(const NoData *);

} // namespace vask::devices::json
