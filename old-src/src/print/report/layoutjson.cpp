/*
 * Turns JSON text into a tree of JsonNode values and reports a syntax error as a LayoutError with
 * the file and line. parseJson makes one Parser for one pass over the text; value() picks a branch
 * by the next character and calls itself for the parts of objects and arrays, so the call depth
 * follows the nesting. The methods share one position and one line counter that only move forward,
 * and each reader leaves the position just past what it consumed.
 */
#include "print/report/layoutjson.h"

namespace vask::report {

LayoutError::LayoutError(const QString &file, int line, const QString &what)
    : std::runtime_error(QStringLiteral("%1, wiersz %2: %3").arg(file).arg(line).arg(what).toStdString()),
      m_file(file), m_line(line), m_message(what)
{
}

// A linear search that returns a pointer into this node's own list, so the pointer lasts only as
// long as the node stays unchanged. A member written as null is still found and has kind Null;
// nullptr means the name is absent, or that the node is not an object.
const JsonNode *JsonNode::member(const QString &name) const
{
    for (const auto &m : members)
        if (m.first == name)
            return &m.second;
    return nullptr;
}

namespace {

// Holds the text by reference, so the string must outlive the parser; parseJson keeps to this by
// using a temporary.
class Parser
{
public:
    Parser(const QString &text, const QString &file) : m_s(text), m_file(file) {}

    JsonNode document()
    {
        JsonNode n = value();
        skipSpace();
        // The end of the text is valid here, which is why this calls skipSpace() and not peek(),
        // which would fail.
        if (m_pos < m_s.size())
            fail(QStringLiteral("nadmiarowy tekst po końcu dokumentu"));
        return n;
    }

private:
    // Being noreturn lets value() and string() end in a call to fail() without a return after it.
    [[noreturn]] void fail(const QString &what) const { throw LayoutError(m_file, m_line, what); }

    void skipSpace()
    {
        while (m_pos < m_s.size()) {
            const QChar c = m_s[m_pos];
            if (c == QLatin1Char('\n'))
                ++m_line;
            else if (!c.isSpace())
                return;
            ++m_pos;
        }
    }

    QChar peek()
    {
        skipSpace();
        if (m_pos >= m_s.size())
            fail(QStringLiteral("nieoczekiwany koniec pliku"));
        return m_s[m_pos];
    }

    void expect(QChar c)
    {
        if (peek() != c)
            fail(QStringLiteral("oczekiwano \"%1\"").arg(c));
        ++m_pos;
    }

    bool literal(const char *word)
    {
        // The position moves only on a full match, so a failed try for "true" leaves it in place
        // for "false" and then "null". It skips no space itself and relies on the peek() in
        // value().
        const QString w = QString::fromLatin1(word);
        if (m_s.mid(m_pos, w.size()) != w)
            return false;
        m_pos += w.size();
        return true;
    }

    JsonNode value()
    {
        const QChar c = peek();
        JsonNode n;
        // Taken after peek(), which may have stepped over newlines, so the line is that of the
        // value's first character.
        n.line = m_line;
        if (c == QLatin1Char('{')) {
            n.kind = JsonNode::Object;
            ++m_pos;
            if (peek() == QLatin1Char('}')) {
                ++m_pos;
                return n;
            }
            for (;;) {
                if (peek() != QLatin1Char('"'))
                    fail(QStringLiteral("oczekiwano nazwy pola"));
                const int keyLine = m_line;
                QString key = string();
                // Refusing a repeated name keeps names unique within an object, so member() can
                // stop at the first match.
                if (n.member(key))
                    throw LayoutError(m_file, keyLine, QStringLiteral("pole \"%1\" powtórzone").arg(key));
                expect(QLatin1Char(':'));
                n.members.append({key, value()});
                // After a comma the loop demands another name, so {"a":1,} fails at the closing
                // brace. In arrays [1,] fails the same way, because value() does not accept a
                // bracket there.
                if (peek() == QLatin1Char(',')) {
                    ++m_pos;
                    continue;
                }
                expect(QLatin1Char('}'));
                return n;
            }
        }
        if (c == QLatin1Char('[')) {
            n.kind = JsonNode::Array;
            ++m_pos;
            if (peek() == QLatin1Char(']')) {
                ++m_pos;
                return n;
            }
            for (;;) {
                n.items.append(value());
                if (peek() == QLatin1Char(',')) {
                    ++m_pos;
                    continue;
                }
                expect(QLatin1Char(']'));
                return n;
            }
        }
        if (c == QLatin1Char('"')) {
            n.kind = JsonNode::String;
            n.text = string();
            return n;
        }
        if (literal("true") || literal("false")) {
            n.kind = JsonNode::Bool;
            // The position is now just past the word, so the two characters before it tell the
            // cases apart: "true" ends in "ue", "false" in "se".
            n.boolean = m_s[m_pos - 1] == QLatin1Char('e') && m_s[m_pos - 2] == QLatin1Char('u');
            return n;
        }
        if (literal("null"))
            return n;
        if (c == QLatin1Char('-') || c.isDigit()) {
            n.kind = JsonNode::Number;
            const qsizetype start = m_pos;
            ++m_pos;
            while (m_pos < m_s.size()
                   && (m_s[m_pos].isDigit() || m_s[m_pos] == QLatin1Char('.') || m_s[m_pos] == QLatin1Char('e')
                       || m_s[m_pos] == QLatin1Char('E') || m_s[m_pos] == QLatin1Char('+')
                       || m_s[m_pos] == QLatin1Char('-')))
                ++m_pos;
            n.text = m_s.mid(start, m_pos - start);
            bool ok = false;
            n.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("niepoprawna liczba \"%1\"").arg(n.text));
            return n;
        }
        fail(QStringLiteral("nieoczekiwany znak \"%1\"").arg(c));
    }

    QString string()
    {
        ++m_pos;  // the opening quote
        QString out;
        while (m_pos < m_s.size()) {
            const QChar c = m_s[m_pos++];
            if (c == QLatin1Char('"'))
                return out;
            // A raw newline is refused, so a string never spans lines and m_line needs no update
            // in this loop.
            if (c == QLatin1Char('\n'))
                fail(QStringLiteral("tekst bez zamykającego cudzysłowu"));
            if (c != QLatin1Char('\\')) {
                out += c;
                continue;
            }
            if (m_pos >= m_s.size())
                break;
            const QChar e = m_s[m_pos++];
            switch (e.unicode()) {
            case '"': out += QLatin1Char('"'); break;
            case '\\': out += QLatin1Char('\\'); break;
            case '/': out += QLatin1Char('/'); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 'b': out += QChar(8); break;
            case 'f': out += QChar(12); break;
            case 'u': {
                bool ok = false;
                const uint code = m_s.mid(m_pos, 4).toUInt(&ok, 16);
                if (!ok || m_pos + 4 > m_s.size())
                    fail(QStringLiteral("niepoprawny znak \\u"));
                out += QChar(char16_t(code));
                m_pos += 4;
                break;
            }
            default:
                fail(QStringLiteral("niepoprawny znak po \\"));
            }
        }
        fail(QStringLiteral("tekst bez zamykającego cudzysłowu"));
    }

    const QString &m_s;
    QString m_file;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace

JsonNode parseJson(const QString &text, const QString &file)
{
    return Parser(text, file).document();
}

} // namespace vask::report
