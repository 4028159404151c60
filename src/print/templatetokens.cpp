/*
 * Reads the list of fields and blocks that belong to a print template, and keeps a field's value
 * as the lines it will print. The constructor turns a text file into tokens keyed by number and
 * raises on the first line it can't accept, so a half-read list never comes into use. Later the
 * image compiler looks tokens up by number, and the data source sets their values while the
 * template is filled. The maps own the tokens; callers get bare pointers, good as long as this
 * object lives.
 */
#include "print/templatetokens.h"

#include "core/util/codepages.h"
#include "core/util/textfilelines.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace vask {

// Splits a value into printed lines. An empty value leaves no lines; a field with no width takes
// the value whole, '@' marks included. With width 10, 'Jan Kowalski@Gdynia' gives 'Jan',
// 'Kowalski' and 'Gdynia', as 3 + 1 + 8 is over 10.
void TFieldToken::SetString(const QString &value)
{
    m_lines.clear();
    if (value.isEmpty())
        return;
    if (m_width <= 0) {
        m_lines << value;
        return;
    }
    // Most values fit as they stand: one line, no words to join again (no
    // paragraph mark, no space at either end or doubled; one look at each
    // character).
    if (value.size() <= m_width) {
        bool jakStoi = true;
        // Starting as if after a blank makes a leading blank count as a doubled one.
        QChar poprzedni = QLatin1Char(' ');
        for (const QChar c : value) {
            if (c == QLatin1Char('@') || (c == QLatin1Char(' ') && poprzedni == QLatin1Char(' '))) {
                jakStoi = false;
                break;
            }
            poprzedni = c;
        }
        if (jakStoi && poprzedni != QLatin1Char(' ')) {
            m_lines << value;
            return;
        }
    }
    // Paragraphs at '@', words between blanks, read in place: a name longer
    // than its field is wrapped on every position of a printout.
    const QStringView all(value);
    qsizetype start = 0;
    while (true) {
        const qsizetype at = all.indexOf(QLatin1Char('@'), start);
        const QStringView paragraph = all.sliced(start, (at < 0 ? all.size() : at) - start);
        QString line;
        qsizetype i = 0;
        while (i < paragraph.size()) {
            if (paragraph[i] == QLatin1Char(' ')) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < paragraph.size() && paragraph[end] != QLatin1Char(' '))
                ++end;
            QStringView word = paragraph.sliced(i, end - i);
            i = end;
            if (!line.isEmpty() && line.size() + 1 + word.size() <= m_width) {
                line += QLatin1Char(' ');
                line += word;
                continue;
            }
            if (!line.isEmpty()) {
                m_lines << line;
                line.clear();
            }
            // A word wider than the field is cut hard: at width 5, twelve letters give two full
            // lines, and the last two letters start a line that further words may join.
            while (word.size() > m_width) {
                m_lines << word.first(m_width).toString();
                word = word.sliced(m_width);
            }
            line = word.toString();
        }
        // Stored even when empty, so 'A@@B' keeps a blank line between A and B.
        m_lines << line;
        if (at < 0)
            break;
        start = at + 1;
    }
}

TTemplateTokens::TTemplateTokens(TPrintSource *source, const QString &fileName)
    : m_source(source), m_fileName(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError((file.errorString() + QStringLiteral(" - ") + fileName).toStdString());
    // 'F 12 30 R' is field 12, 30 columns wide, set to the right. Width and letter may each be
    // left out: 'F 12 R' has width 0, which means no padding and no wrapping.
    static const QRegularExpression field(QStringLiteral("^F\\s+(\\d+)(?:\\s+(\\d+))?(?:\\s+([LRC]))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression block(QStringLiteral("^B\\s+(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    int lineNo = 0;
    auto fail = [&](const QString &why) {
        throw std::runtime_error(
            (why + QStringLiteral(" (linia %1) - ").arg(lineNo) + fileName).toStdString());
    };
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = decodeCodePage(file.readLine(), CodePage::Windows1250).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (const auto m = field.match(line); m.hasMatch()) {
            bool ok = false;
            // The pattern lets in digits only, so this fails just for a number too large for an
            // int.
            const int number = m.captured(1).toInt(&ok);
            const int width = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
            if (!ok || width > TTextFileLines::MaxLineLength)
                fail(QStringLiteral("Błędne pole"));
            if (m_fields.count(number))
                fail(QStringLiteral("Powtórzone pole %1").arg(number));
            const QString a = m.captured(3).toUpper();
            const TFieldAlign align = a == QLatin1String("R")   ? TFieldAlign::Right
                                      : a == QLatin1String("C") ? TFieldAlign::Center
                                                                : TFieldAlign::Left;
            m_fields.emplace(number, std::make_unique<TFieldToken>(number, width, align));
        } else if (const auto b = block.match(line); b.hasMatch()) {
            bool ok = false;
            const int number = b.captured(1).toInt(&ok);
            if (!ok)
                fail(QStringLiteral("Błędny blok"));
            if (m_blocks.count(number))
                fail(QStringLiteral("Powtórzony blok %1").arg(number));
            m_blocks.emplace(number, std::make_unique<TBlockToken>(number));
        } else {
            fail(QStringLiteral("Nieznany wiersz"));
        }
    }
    if (file.error() != QFileDevice::NoError)
        throw EInOutError((file.errorString() + QStringLiteral(" - ") + fileName).toStdString());
}

TFieldToken *TTemplateTokens::Field(int number) const
{
    const auto it = m_fields.find(number);
    return it == m_fields.end() ? nullptr : it->second.get();
}

TBlockToken *TTemplateTokens::Block(int number) const
{
    const auto it = m_blocks.find(number);
    return it == m_blocks.end() ? nullptr : it->second.get();
}

// Unlike Block, makes the token when there is none, so a block in the image needs no B line in the
// list.
TBlockToken *TTemplateTokens::BlockFor(int number)
{
    auto &slot = m_blocks[number];
    if (!slot)
        slot = std::make_unique<TBlockToken>(number);
    return slot.get();
}

} // namespace vask
