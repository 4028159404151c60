#pragma once

// The token list of a text template (<Name>.TOK, format in
// docs/print-templates.md): the fields and blocks of its image by number.

#include "core/util/oldobject.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <unordered_map>

namespace vask {

class TPrintSource;

// A field or block token; its text is its number written in decimal.
class TToken
{
public:
    explicit TToken(int number) : m_number(number), m_text(QString::number(number)) {}
    virtual ~TToken() = default;
    const QString &Text() const { return m_text; }
    int Number() const { return m_number; }

private:
    int m_number;
    QString m_text;
};

enum class TFieldAlign { Left, Right, Center };

class TFieldToken : public TToken
{
public:
    TFieldToken(int number, int width, TFieldAlign align) : TToken(number), m_width(width), m_align(align) {}

    // The value of the field. With a width the text is wrapped into lines of
    // at most Width characters: words at blanks, "@" starts a new line, a
    // word longer than the width is cut. Without a width it is one line as
    // given. An empty value prints nothing.
    void SetString(const QString &value);
    void Clear() { m_lines.clear(); }

    int Width() const { return m_width; }   // 0: none
    TFieldAlign Align() const { return m_align; }
    const QStringList &Lines() const { return m_lines; }

private:
    int m_width;
    TFieldAlign m_align;
    QStringList m_lines;
};

class TBlockToken : public TToken
{
public:
    using TToken::TToken;
};

class TTemplateTokens : public TOldObject
{
public:
    // Reads the token file bound to 'source'. A file that cannot be opened
    // raises EInOutError, a line that is not a token std::runtime_error; both
    // say " - " and the file name.
    TTemplateTokens(TPrintSource *source, const QString &fileName);

    TPrintSource *Source() const { return m_source; }
    const QString &FileName() const { return m_fileName; }
    // Null when the number is not in the file.
    TFieldToken *Field(int number) const;
    TBlockToken *Block(int number) const;
    // The block's token, made for a block that the file does not list (the
    // image's markers are what make a block).
    TBlockToken *BlockFor(int number);

private:
    TPrintSource *m_source;
    QString m_fileName;
    std::unordered_map<int, std::unique_ptr<TFieldToken>> m_fields;
    std::unordered_map<int, std::unique_ptr<TBlockToken>> m_blocks;
};

} // namespace vask
