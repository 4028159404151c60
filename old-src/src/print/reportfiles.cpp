/*
 * Handles the files and settings around report printouts: joining text files, supplying the
 * optimizer hint for SQL and tidying semicolon-separated files. Both file routines build their
 * whole result in memory before writing it, and turn file errors into EInOutError. A hint from the
 * settings passes through hintIsSafe before it is returned, with the built-in default as the way
 * out.
 */
#include "print/reportfiles.h"

#include "core/settings/regaccess.h"
#include "core/util/textfilelines.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace vask {

namespace {

[[noreturn]] void fileError(const QFileDevice &file, const QString &name)
{
    throw EInOutError((file.errorString() + QStringLiteral(" - ") + name).toStdString());
}

// Blanks and hint comments only, each comment closed and not nested.
bool hintIsSafe(const QString &text)
{
    qsizetype i = 0;
    bool any = false;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        if (!text.mid(i).startsWith(QLatin1String("/*+")))
            return false;
        const qsizetype end = text.indexOf(QLatin1String("*/"), i + 3);
        if (end < 0 || text.mid(i + 2, end - i - 2).contains(QLatin1String("/*")))
            return false;
        i = end + 2;
        any = true;
    }
    // Empty or blank text holds no hint and counts as refused, so the caller takes the default.
    return any;
}

} // namespace

void DopiszPlik(const QString &target, const QString &source, bool formFeed)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        fileError(out, target);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fileError(in, source);
    // Gathered first and written in one call, so a source that cannot be opened adds nothing to
    // the target.
    QByteArray text;
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        // Checked after the line feed is gone, since the carriage return stands before it:
        // "abc\r\n" becomes "abc". A last line without a break also gets CR LF.
        if (line.endsWith('\r'))
            line.chop(1);
        text += line + "\r\n";
    }
    if (formFeed)
        text += "\f\r\n";
    if (out.write(text) != text.size())
        fileError(out, target);
}

QString WersjaProgramu()
{
    return QStringLiteral("Vask ver. ") + QStringList{QString::number(2), QString::number(128), QString::number(0)}.join(QLatin1Char('.'));
}

QString DomyslnyParamOptymalizatora()
{
    return QStringLiteral("/*+ OPT_PARAM('_OPTIMIZER_USE_FEEDBACK' 'FALSE')*/ "
                          "/*+ OPT_PARAM('_optimizer_extended_cursor_sharing_rel' 'FALSE')*/ ");
}

QString ParamOptymalizatora(TRegAccess *reg)
{
    const QString fallback = DomyslnyParamOptymalizatora();
    if (!reg)
        return fallback;
    const QString section = QStringLiteral("Raporty\\Parametry");
    const QString ident = QStringLiteral("MatSprz_ParamOptymalizatora");
    // Writes the default only where no value exists; a stored value that is refused below stays in
    // the settings unchanged.
    if (!reg->ValueExists(section, ident))
        reg->WriteString(section, ident, fallback);
    const QString value = reg->ReadString(section, ident, fallback, true);
    return hintIsSafe(value) ? value : fallback;
}

QString ParamOptymalizatora()
{
    return ParamOptymalizatora(GlobalRegAccess());
}

// Works through the bytes once, with 'cytat' separating quoted from plain text. Plain blanks are
// only counted, and are written when an ordinary character follows within the field, so "  a b ;
// c" becomes "a b;c".
void OczyscPlikCSV(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError((in.errorString() + QStringLiteral(" - ") + source).toStdString());
    const QByteArray text = in.readAll();
    QByteArray out;
    out.reserve(text.size() + text.size() / 16);
    bool cytat = false;        // inside a quoted field
    bool poczatekPola = true;  // nothing but blanks since the line's start or a ";"
    bool otwarta = false;      // a line has begun that no line break ended yet
    qsizetype spacje = 0;      // blanks outside quotes, not written yet
    auto koniecLinii = [&] {
        // Blanks at the end of a line stay unless a ";" or the line's start precedes them.
        if (!poczatekPola)
            out.append(spacje, ' ');
        out += "\r\n";
        spacje = 0;
        poczatekPola = true;
        otwarta = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only looks ahead. Outside quotes the CR is skipped and the LF ends the line on the next
        // pass; inside quotes both are consumed together. A lone CR is copied like any other
        // character.
        const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (cytat) {
            // A quoted field keeps its blanks and semicolons; "" is a quote of the text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                // Both quotes are taken at once; otherwise the first would end the field.
                out += "\"\"";
                ++i;
            } else if (c == '"') {
                cytat = false;
                out += c;
            } else if (crlf || c == '\n') {
                out += "\r\n";
                i += crlf ? 1 : 0;
            } else {
                out += c;
            }
            continue;
        }
        if (crlf)
            continue;
        if (c == '\n') {
            koniecLinii();
            continue;
        }
        // Set for a blank too, so a last line without a break is still ended, while text that ends
        // in a line feed gets no extra line and an empty file stays empty.
        otwarta = true;
        if (c == ' ') {
            ++spacje;
            continue;
        }
        if (c == ';') {
            spacje = 0;
            out += c;
            poczatekPola = true;
            continue;
        }
        if (!poczatekPola)
            out.append(spacje, ' ');
        spacje = 0;
        // A quote opens a quoted field only as its first character after blanks; in 5" it is plain
        // text. The flag may be cleared only after this test and the one above.
        if (c == '"' && poczatekPola)
            cytat = true;
        poczatekPola = false;
        out += c;
    }
    if (otwarta || cytat)
        koniecLinii();
    // QSaveFile replaces the target only at commit(), so a failed write leaves an existing target
    // as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw EInOutError((file.errorString() + QStringLiteral(" - ") + target).toStdString());
}

} // namespace vask
