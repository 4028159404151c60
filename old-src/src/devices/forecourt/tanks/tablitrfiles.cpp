/*
 * Turns litre table files into height and volume pairs and writes such pairs back as text. Both
 * readers check size and length first, then rewrite each line to the form "height=volume" and let
 * pairs split it, so they differ only in separator and number conversion. The CSV reader takes
 * whole numbers as they stand, while the TXT reader turns decimals into hundredths. One bad line
 * rejects the whole file, with the reason in *error when the caller gave one.
 */
#include "devices/forecourt/tanks/tablitrfiles.h"

#include "core/util/currency.h"

#include <QRegularExpression>
#include <QStringList>

#include <limits>
#include <stdexcept>

namespace vask::forecourt {

QString BrakSeparatoraText() { return QStringLiteral("Brak seperatora w pliku."); }
QString PlikPustyText() { return QStringLiteral("Plik jest pusty."); }
QString BladKonwersjiText() { return QStringLiteral("Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę."); }

namespace {

QStringList fileLines(const QByteArray &bytes)
{
    // A byte order mark left in place would make the first number fail its pattern.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Pairs of CR and LF must go before single CRs, or each pair would become two breaks with an
    // empty line between.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A last line break ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<qint32> wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[-+]?\\d{1,10}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern allows ten digits, more than an int can hold, so 3000000000 passes it and is
    // refused here. -1 is refused too, as in the TXT reader.
    const qint32 v = text.toInt(&ok);
    if (!ok || v == -1)
        return std::nullopt;
    return v;
}

// Splits each line at its first '=' into two values read by 'convert'.
template <class Convert>
std::optional<std::vector<TLitrPoint>> pairs(const QStringList &lines, Convert convert, QString *error)
{
    std::vector<TLitrPoint> out;
    out.reserve(size_t(lines.size()));
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without '=', a blank one included, has no values and fails the file. Only the
        // first '=' splits, so "10=20=30" leaves "20=30", which is no number.
        const std::optional<qint32> h = eq < 0 ? std::nullopt : convert(line.left(eq));
        const std::optional<qint32> v = eq < 0 ? std::nullopt : convert(line.mid(eq + 1));
        if (!h || !v) {
            if (error)
                *error = BladKonwersjiText();
            return std::nullopt;
        }
        out.push_back({*h, *v});
    }
    return out;
}

std::optional<std::vector<TLitrPoint>> fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

} // namespace

QString LitrFileText(const QByteArray &bytes)
{
    QString text;
    for (const QString &line : fileLines(bytes))
        text += line + QLatin1String("\r\n");
    return text;
}

std::optional<std::vector<TLitrPoint>> ReadLitrCsv(const QByteArray &bytes, QChar separator, QString *error)
{
    if (bytes.size() > kMaxLitreFileBytes)
        return fail(error, QStringLiteral("Plik jest za duży."));
    const QString text = LitrFileText(bytes);
    if (!text.contains(separator))
        return fail(error, BrakSeparatoraText());
    // The length includes the two line-end characters added to each line: "10;20" counts as 7 and
    // is called empty, "10;200" counts as 8 and passes. The separator is checked first, so a file
    // of no bytes reports that instead.
    if (text.size() <= 7)
        return fail(error, PlikPustyText());
    QStringList lines = fileLines(bytes);
    for (QString &line : lines)
        line.replace(separator, QLatin1Char('='));
    return pairs(lines, [](const QString &t) { return wholeNumber(t); }, error);
}

std::optional<std::vector<TLitrPoint>> ReadLitrTxt(const QByteArray &bytes, QString *error)
{
    if (bytes.size() > kMaxLitreFileBytes)
        return fail(error, QStringLiteral("Plik jest za duży."));
    if (LitrFileText(bytes).size() < 8)
        return fail(error, PlikPustyText());
    QStringList lines = fileLines(bytes);
    for (QString &line : lines) {
        // Two spaces become one and that one becomes '=', so both "10 250" and "10  250" end as
        // "10=250".
        line.replace(QLatin1String("  "), QLatin1String(" "));
        line.replace(QLatin1Char(' '), QLatin1Char('='));
    }
    return pairs(
        lines,
        [](const QString &t) -> std::optional<qint32> {
            // -1 is the converter's failure mark, so the text "-0,01", whose true result is -1, is
            // refused as well.
            const qint32 v = TekstNaSetne(t);
            return v == -1 ? std::nullopt : std::optional<qint32>(v);
        },
        error);
}

qint32 TekstNaSetne(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d{1,12}([.,]\\d{1,12})?$"));
    if (!number.match(text).hasMatch())
        return -1;
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Currency> c = Currency::fromDecimalString(t);
    if (!c)
        return -1;
    // Four decimals kept, then hundredths: raw / 100, a half to even.
    const qint64 raw = c->raw();
    // The remainder has the sign of raw, hence the two mirrored branches. 1.2350 has raw 12350, so
    // q = 123 and r = 50; 123 is odd and becomes 124. 1.2450 gives 124 with r = 50 and stays,
    // while -1.2350 becomes -124.
    qint64 q = raw / 100;
    const qint64 r = raw % 100;
    if (r > 50 || (r == 50 && (q % 2) != 0))
        ++q;
    else if (r < -50 || (r == -50 && (q % 2) != 0))
        --q;
    // Twelve digits pass the pattern, but the hundredths must fit 32 bits: anything above
    // 21474836.47 gives -1.
    if (q < std::numeric_limits<qint32>::min() || q > std::numeric_limits<qint32>::max())
        return -1;
    return qint32(q);
}

QByteArray WriteLitrCsv(const std::vector<TLitrPoint> &points, const QString &separator)
{
    QByteArray out;
    for (const TLitrPoint &p : points)
        out += (QString::number(p.Wysokosc) + separator + QString::number(p.Objetosc)).toUtf8() + "\r\n";
    return out;
}

QString LitrExportFileName(const QString &chosen)
{
    // A dot anywhere in the text counts as an extension: "tab.txt" stays, "tab" becomes "tab.csv".
    return chosen.contains(QLatin1Char('.')) ? chosen : chosen + QStringLiteral(".csv");
}

// Collects the digits and skips everything else, signs included: "1 250 l" gives 1250, "-5" gives
// 5, and text without digits gives 0.
qint32 CyfryZTekstu(const QString &text)
{
    qint64 v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        const qint64 next = v * 10 + (c.unicode() - '0');
        // Stops before the digit that would overflow and keeps what it has: eleven nines give
        // 999999999.
        if (next > std::numeric_limits<qint32>::max())
            break;
        v = next;
    }
    return qint32(v);
}

} // namespace vask::forecourt
