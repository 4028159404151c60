#include "devices/fiscal/devicejson.h"

#include <QTimeZone>

namespace vask::devices::json {

Error::Error(const QString &text) : std::runtime_error(text.toStdString()) {}

QString Error::text() const
{
    return QString::fromUtf8(what());
}

namespace {

constexpr int kMaxDepth = 64;

class Parser
{
public:
    explicit Parser(const QByteArray &b) : m_b(b) {}

    Value document()
    {
        Value v = value(0);
        skipSpace();
        if (m_i != m_b.size())
            fail("nadmiarowe znaki po wartości");
        return v;
    }

private:
    [[noreturn]] void fail(const char *what) const
    {
        throw Error(QStringLiteral("Nieprawidłowy JSON (znak %1): %2").arg(m_i).arg(QString::fromUtf8(what)));
    }

    void skipSpace()
    {
        while (m_i < m_b.size()) {
            const char c = m_b.at(m_i);
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_i;
        }
    }

    char peek() const { return m_i < m_b.size() ? m_b.at(m_i) : '\0'; }

    void expectWord(const char *word)
    {
        for (const char *p = word; *p; ++p) {
            if (peek() != *p)
                fail("nieznane słowo");
            ++m_i;
        }
    }

    Value value(int depth)
    {
        if (depth > kMaxDepth)
            fail("za głębokie zagnieżdżenie");
        skipSpace();
        Value v;
        switch (peek()) {
        case '{':
            v.kind = Value::Kind::Object;
            ++m_i;
            skipSpace();
            if (peek() == '}') {
                ++m_i;
                return v;
            }
            for (;;) {
                skipSpace();
                if (peek() != '"')
                    fail("oczekiwano nazwy pola");
                QString name = string();
                skipSpace();
                if (peek() != ':')
                    fail("oczekiwano ':'");
                ++m_i;
                v.members.push_back({std::move(name), value(depth + 1)});
                skipSpace();
                if (peek() == ',') {
                    ++m_i;
                    continue;
                }
                if (peek() == '}') {
                    ++m_i;
                    return v;
                }
                fail("oczekiwano ',' lub '}'");
            }
        case '[':
            v.kind = Value::Kind::Array;
            ++m_i;
            skipSpace();
            if (peek() == ']') {
                ++m_i;
                return v;
            }
            for (;;) {
                v.items.push_back(value(depth + 1));
                skipSpace();
                if (peek() == ',') {
                    ++m_i;
                    continue;
                }
                if (peek() == ']') {
                    ++m_i;
                    return v;
                }
                fail("oczekiwano ',' lub ']'");
            }
        case '"':
            v.kind = Value::Kind::String;
            v.text = string();
            return v;
        case 't':
            expectWord("true");
            v.kind = Value::Kind::Bool;
            v.boolean = true;
            return v;
        case 'f':
            expectWord("false");
            v.kind = Value::Kind::Bool;
            return v;
        case 'n':
            expectWord("null");
            return v;
        default:
            v.kind = Value::Kind::Number;
            v.text = number();
            return v;
        }
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    char16_t hex4()
    {
        if (m_i + 4 > m_b.size())
            fail("niepełne \\u");
        int code = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = hexDigit(m_b.at(m_i++));
            if (d < 0)
                fail("zła cyfra w \\u");
            code = code * 16 + d;
        }
        return char16_t(code);
    }

    // At the opening quote.
    QString string()
    {
        ++m_i;
        QString out;
        qsizetype runStart = m_i;
        auto flush = [&] { out += QString::fromUtf8(m_b.constData() + runStart, m_i - runStart); };
        for (;;) {
            if (m_i >= m_b.size())
                fail("niezamknięty tekst");
            const char c = m_b.at(m_i);
            if (c == '"') {
                flush();
                ++m_i;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                fail("znak sterujący w tekście");
            if (c != '\\') {
                ++m_i;
                continue;
            }
            flush();
            ++m_i;
            const char e = peek();
            ++m_i;
            switch (e) {
            case '"': out += QLatin1Char('"'); break;
            case '\\': out += QLatin1Char('\\'); break;
            case '/': out += QLatin1Char('/'); break;
            case 'b': out += QLatin1Char('\b'); break;
            case 'f': out += QLatin1Char('\f'); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'u': out += QChar(hex4()); break;
            default: fail("nieznana sekwencja ucieczki");
            }
            runStart = m_i;
        }
    }

    QString number()
    {
        const qsizetype start = m_i;
        auto digits = [&] {
            const qsizetype from = m_i;
            while (peek() >= '0' && peek() <= '9')
                ++m_i;
            return m_i - from;
        };
        if (peek() == '-')
            ++m_i;
        if (peek() == '0')
            ++m_i;
        else if (digits() == 0)
            fail("oczekiwano wartości");
        if (peek() == '.') {
            ++m_i;
            if (digits() == 0)
                fail("brak cyfr po kropce");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_i;
            if (peek() == '+' || peek() == '-')
                ++m_i;
            if (digits() == 0)
                fail("brak cyfr wykładnika");
        }
        return QString::fromLatin1(m_b.constData() + start, m_i - start);
    }

    const QByteArray &m_b;
    qsizetype m_i = 0;
};

// The literal times 10^scale, rounded half away from zero, within qint64.
bool scaledNumber(const QString &literal, int scale, qint64 &out, bool &exact)
{
    const QByteArray s = literal.toLatin1();
    qsizetype i = 0;
    const bool negative = s.startsWith('-');
    if (negative)
        ++i;
    QByteArray digits;
    qint64 shift = scale;   // where the decimal point moves
    bool sawDigit = false;
    while (i < s.size() && s.at(i) >= '0' && s.at(i) <= '9') {
        digits += s.at(i++);
        sawDigit = true;
    }
    if (i < s.size() && s.at(i) == '.') {
        ++i;
        while (i < s.size() && s.at(i) >= '0' && s.at(i) <= '9') {
            digits += s.at(i++);
            --shift;
            sawDigit = true;
        }
    }
    if (!sawDigit)
        return false;
    if (i < s.size() && (s.at(i) == 'e' || s.at(i) == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s.at(i) == '+' || s.at(i) == '-'))
            expNegative = s.at(i++) == '-';
        qint64 e = 0;
        bool any = false;
        while (i < s.size() && s.at(i) >= '0' && s.at(i) <= '9') {
            if (e < 100000)
                e = e * 10 + (s.at(i) - '0');
            ++i;
            any = true;
        }
        if (!any)
            return false;
        shift += expNegative ? -e : e;
    }
    if (i != s.size())
        return false;

    qsizetype lead = 0;
    while (lead < digits.size() && digits.at(lead) == '0')
        ++lead;
    digits = digits.mid(lead);
    exact = true;
    if (digits.isEmpty()) {
        out = 0;
        return true;
    }
    bool roundUp = false;
    if (shift < 0) {
        const qint64 drop = -shift;
        if (drop >= digits.size()) {
            roundUp = drop == digits.size() && digits.at(0) >= '5';
            exact = false;
            digits.clear();
        } else {
            const QByteArray dropped = digits.right(drop);
            roundUp = dropped.at(0) >= '5';
            exact = dropped.count('0') == dropped.size();
            digits.chop(drop);
        }
    } else {
        if (digits.size() + shift > 19)
            return false;
        digits += QByteArray(shift, '0');
    }
    if (digits.size() > 19)
        return false;
    unsigned __int128 magnitude = 0;
    for (char c : digits)
        magnitude = magnitude * 10 + unsigned(c - '0');
    if (roundUp)
        magnitude += 1;
    const unsigned __int128 limit = negative ? (unsigned __int128)std::numeric_limits<qint64>::max() + 1
                                             : (unsigned __int128)std::numeric_limits<qint64>::max();
    if (magnitude > limit)
        return false;
    out = negative ? qint64(-(__int128)magnitude) : qint64(magnitude);
    return true;
}

} // namespace

Value parse(const QByteArray &body)
{
    return Parser(body).document();
}

bool isObject(const QByteArray &body)
{
    try {
        return parse(body).isObject();
    } catch (const Error &) {
        return false;
    }
}

QByteArray currencyText(Currency value)
{
    const qint64 raw = value.raw();
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    QByteArray out;
    if (raw < 0)
        out += '-';
    out += QByteArray::number(magnitude / quint64(Currency::kScale));
    quint64 fraction = magnitude % quint64(Currency::kScale);
    if (fraction != 0) {
        QByteArray f = QByteArray::number(fraction).rightJustified(4, '0');
        while (f.endsWith('0'))
            f.chop(1);
        out += '.' + f;
    }
    return out;
}

Currency currencyFromNumber(const QString &literal)
{
    qint64 raw = 0;
    bool exact = true;
    if (!scaledNumber(literal, 4, raw, exact))
        throw Error(QStringLiteral("Nieprawidłowa kwota: %1").arg(literal));
    return Currency::fromRaw(raw);
}

qint64 integerFromNumber(const QString &literal, qint64 min, qint64 max)
{
    qint64 v = 0;
    bool exact = true;
    if (!scaledNumber(literal, 0, v, exact) || !exact || v < min || v > max)
        throw Error(QStringLiteral("Nieprawidłowa liczba całkowita: %1").arg(literal));
    return v;
}

QByteArray quoted(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += "\\u00" + QByteArray::number(int(static_cast<unsigned char>(c)), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
    return out;
}

QString isoDateTimeText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    QString out = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int offset = value.offsetFromUtc();
    if (offset == 0)
        return out + QLatin1Char('Z');
    const int minutes = std::abs(offset) / 60;
    out += offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    out += QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return out;
}

QDateTime isoDateTimeFromText(const QString &text)
{
    const QString t = text.trimmed();
    // Date, a 'T' and a time are required: a bare date is no moment.
    if (t.size() < 19 || t.at(10) != QLatin1Char('T'))
        return QDateTime();
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        return QDateTime();
    return d.toLocalTime();
}

void Writer::separate()
{
    if (m_afterMember) {
        m_afterMember = false;
        return;
    }
    if (!m_first)
        m_out += ',';
    m_first = false;
}

void Writer::beginObject()
{
    separate();
    m_out += '{';
    m_first = true;
}

void Writer::endObject()
{
    m_out += '}';
    m_first = false;
}

void Writer::beginArray()
{
    separate();
    m_out += '[';
    m_first = true;
}

void Writer::endArray()
{
    m_out += ']';
    m_first = false;
}

void Writer::member(const QString &name)
{
    separate();
    m_out += quoted(name);
    m_out += ':';
    m_afterMember = true;
}

void Writer::raw(const QByteArray &literal)
{
    separate();
    m_out += literal;
}

QString memberName(const QString &fieldName)
{
    QString m = fieldName;
    if (m.startsWith(QLatin1Char('F'), Qt::CaseInsensitive))
        m.remove(0, 1);
    if (!m.isEmpty())
        m[0] = m.at(0).toLower();
    return m;
}

bool memberFills(const QString &member, const QString &fieldName, bool explicitMember, const QString &explicitName)
{
    if (explicitMember)
        return member == explicitName;
    if (member.compare(fieldName, Qt::CaseInsensitive) == 0)
        return true;
    return fieldName.size() == member.size() + 1 && fieldName.startsWith(QLatin1Char('F'), Qt::CaseInsensitive)
           && QStringView(fieldName).mid(1).compare(member, Qt::CaseInsensitive) == 0;
}

namespace detail {

void wrongKind(const QString &field, const char *expected)
{
    throw Error(QStringLiteral("Nieprawidłowa wartość pola %1: oczekiwano %2").arg(field, QString::fromUtf8(expected)));
}

} // namespace detail

const Description<NoData> &jsonDescription(const NoData *)
{
    static const Description<NoData> d(QStringLiteral("TNoData"), {});
    return d;
}

} // namespace vask::devices::json
