#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <stdexcept>

namespace vask::report {

// A layout file could not be used: the file, the line and what is wrong.
class LayoutError : public std::runtime_error
{
public:
    LayoutError(const QString &file, int line, const QString &what);
    QString file() const { return m_file; }
    int line() const { return m_line; }
    QString message() const { return m_message; }

private:
    QString m_file;
    int m_line;
    QString m_message;
};

// A JSON value that knows the line it starts on, so a refusal can name it.
// Layouts are small; the parser is a plain recursive descent over the text.
struct JsonNode
{
    enum Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Null;
    int line = 0;
    bool boolean = false;
    QString text;                               // String; Number as written
    QList<JsonNode> items;                      // Array
    QList<QPair<QString, JsonNode>> members;    // Object, in file order

    const JsonNode *member(const QString &name) const;
};

// Parses 'text'; a syntax error raises LayoutError naming 'file' and the line.
JsonNode parseJson(const QString &text, const QString &file);

} // namespace vask::report
