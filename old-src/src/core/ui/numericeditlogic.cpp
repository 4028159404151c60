/*
 * Turns numbers into masked text and edits such text without a widget. formatDecimal() rounds,
 * groups and trims the digits as text, while formatDouble() and formatCurrency() prepare its
 * input. In NumericEditLogic, type() asks keyPress(), which either does the edit itself or returns
 * the character to put in at the caret. Decimal places are counted from the end of the text, so it
 * must hold the separator and exactly the set number of decimals.
 */
#include "core/ui/numericeditlogic.h"

#include <algorithm>
#include <cmath>

namespace vask {

namespace numtext {

QString displayMask(int decimals)
{
    return decimals > 0 ? QStringLiteral(",0.") + QString(decimals, QLatin1Char('0'))
                        : QStringLiteral(",0");
}

QString editMask(int decimals)
{
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                        : QStringLiteral("0");
}

namespace {

int maskDecimals(const QString &mask)
{
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(mask.size() - dot - 1);
}

// The decimals always shown: the '0's after the point ("#" after it are
// shown only when not zero, ",0.##" gives "8,5" and "8").
int maskRequiredDecimals(const QString &mask)
{
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(mask.mid(dot + 1).count(QLatin1Char('0')));
}

// A mask whose whole part has no '0' ("##.##") shows no leading zero.
bool maskIntegerRequired(const QString &mask)
{
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    return (dot < 0 ? mask : mask.left(dot)).contains(QLatin1Char('0')) || !mask.contains(QLatin1Char('#'));
}

bool maskGroups(const QString &mask) { return mask.startsWith(QLatin1Char(',')); }

// Adds one to a run of decimal digits ("999" -> "1000").
QString incremented(QString digits)
{
    int i = int(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    return QLatin1Char('1') + digits;
}

} // namespace

// Answers nullopt when there are no digits or when anything but ASCII digits surrounds the point;
// a second point fails too, as it lands in the fraction.
std::optional<QString> formatDecimal(const QString &decimal, const QString &mask)
{
    QString s = decimal.trimmed();
    s.remove(kThousandSeparator);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s[0] == QLatin1Char('-');
        s.remove(0, 1);
    }
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? s : s.left(dot);
    QString fracPart = dot < 0 ? QString() : s.mid(dot + 1);
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    for (const QString *part : {&intPart, &fracPart})
        for (QChar c : *part)
            if (!c.isDigit() || c.unicode() > 127)
                return std::nullopt;

    const int places = maskDecimals(mask);
    // The first dropped digit alone decides, so halves go away from zero. The carry runs through
    // both parts joined: 9.995 at 2 places is 999 raised to 1000, split again into 10 and 00.
    bool roundUp = fracPart.size() > places && fracPart[places] >= QLatin1Char('5');
    fracPart = fracPart.left(places).leftJustified(places, QLatin1Char('0'));
    if (roundUp) {
        QString all = incremented(intPart + fracPart);
        fracPart = all.right(places);
        intPart = all.left(all.size() - places);
    }
    while (intPart.size() > 1 && intPart[0] == QLatin1Char('0'))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    if (maskGroups(mask)) {
        // Goes from the right, so an inserted separator does not shift the places still to come:
        // 1234567 becomes 1 234 567.
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, kThousandSeparator);
    }
    // Tested after rounding, so -0.004 at 2 places loses its minus.
    bool zero = true;
    for (QChar c : intPart + fracPart)
        zero = zero && (c == QLatin1Char('0') || c == kThousandSeparator);
    // A mask of '#' digits alone shows no zero at all.
    if (zero && mask.contains(QLatin1Char('#')) && !mask.contains(QLatin1Char('0')))
        return QString();
    const int required = maskRequiredDecimals(mask);
    while (fracPart.size() > required && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    if (intPart == QLatin1String("0") && !maskIntegerRequired(mask) && !fracPart.isEmpty())
        intPart.clear();
    QString out = (negative && !zero) ? QStringLiteral("-") : QString();
    out += intPart;
    if (!fracPart.isEmpty())
        out += kDecimalSeparator + fracPart;
    return out;
}

// Infinity and NaN show as 0. Magnitudes below 1 skip the logarithm, which is not finite for 0.
QString formatDouble(double value, const QString &mask)
{
    if (!std::isfinite(value))
        value = 0;
    // 15 significant digits give the decimal the user meant (2.675, not
    // 2.67499999...), which the text rounding then rounds half away from zero.
    const int intDigits = std::fabs(value) < 1 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    return *formatDecimal(QString::number(value, 'f', std::max(0, 15 - intDigits)), mask);
}

QString formatCurrency(Currency value, const QString &mask)
{
    return *formatDecimal(value.toDecimalString(4), mask);
}

// Shows two to four decimals: 1,5000 becomes 1,50 while 1,2345 stays.
QString formatQuantity(Currency value)
{
    QString t = formatCurrency(value, QStringLiteral(",0.0000"));
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(kDecimalSeparator) > 3)
        t.chop(1);
    return t;
}

QString plainText(const QString &shown)
{
    QString s = shown.trimmed();
    s.remove(kThousandSeparator);
    s.remove(QLatin1Char(' '));
    s.replace(kDecimalSeparator, QLatin1Char('.'));
    return s;
}

} // namespace numtext

// Here b is the one-based place of the character to delete and P the length of the whole part with
// its minus. Backspace at the start and Delete at the end do nothing.
void NumericEditLogic::deleteChar(bool backspace)
{
    const int L = int(text.size());
    const int D = decimals;
    const int P = D > 0 ? L - D - 1 : L;
    const int b = backspace ? caret : caret + 1;
    if (b <= 0 || b >= L + 1)
        return;
    selLength = 0;
    // Each decimal removed is made up by a zero at the end: Backspace behind 12,34 gives 12,30.
    if (D > 0 && b > L - D) {
        text.remove(b - 1, 1);
        text.append(QLatin1Char('0'));
        caret = b - 1;
    } else if (D > 0 && b == L - D) {
        caret = backspace ? L - D - 1 : L - D;
    } else if (b == 2 && P == 2 && text.contains(QLatin1Char('-'))) {
        // The last whole digit turns into 0 instead of going: -5,00 becomes -0,00.
        text[1] = QLatin1Char('0');
        caret = 1;
    } else if (b == 1 && P == 1) {
        text[0] = QLatin1Char('0');
        caret = 1;
    } else {
        text.remove(b - 1, 1);
        caret = b - 1;
    }
}

// Backspaces from the end of the selection, so the places to the left stay valid at each step.
// Deleting all of 12,34 this way leaves 0,00.
void NumericEditLogic::deleteSelection()
{
    const int n = selLength;
    caret += n;
    selLength = 0;
    for (int i = 0; i < n; ++i)
        deleteChar(true);
}

// A null answer means the key is done with or refused. Otherwise type() puts the character over
// selLength characters at caret, except for Enter.
QChar NumericEditLogic::keyPress(QChar key)
{
    const QChar sep = numtext::kDecimalSeparator;
    if (key == sep)
        selLength = 0;
    else if (key != kBackspace)
        deleteSelection();

    const bool hadMinus = text.contains(QLatin1Char('-'));
    const bool allowed = key == kBackspace || key == kEnter || key == QLatin1Char('-')
        || (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || (key == sep && decimals > 0);
    if (!allowed)
        return QChar();

    if (key == QLatin1Char('-')) {
        if (text.startsWith(QLatin1Char('-'))) {
            text.remove(0, 1);
            caret = std::max(0, caret - 1);
        } else {
            text.prepend(QLatin1Char('-'));
            ++caret;
        }
        selLength = 0;
        return QChar();
    }
    const int L = int(text.size());
    const int D = decimals;
    // Behind the last decimal no digit is left to overwrite.
    if (caret == L && D > 0 && key != kBackspace && key != sep)
        return QChar();
    if (key == sep) {
        // The separator is already in the text, so its key only moves the caret to the first
        // decimal.
        caret = L - D;
        return QChar();
    }
    if (hadMinus && caret == 0)
        caret = 1;
    if (key == kBackspace) {
        if (selLength == 0)
            deleteChar(true);
        else
            deleteSelection();
        return QChar();
    }
    const bool minus = text.contains(QLatin1Char('-'));
    // A leading zero is overwritten: 5 typed at the start of 0,00 gives 5,00, and of -0,00 gives
    // -5,00.
    if (caret <= 2 && minus && text.size() > 1 && text[1] == QLatin1Char('0')) {
        caret = 1;
        selLength = 1;
    } else if (caret <= 1 && !text.isEmpty() && text[0] == QLatin1Char('0')) {
        caret = 0;
        selLength = 1;
    } else if (D > 0) {
        // Digits overwrite, except directly before the separator, where the whole part grows: 3
        // typed into 12,00 gives 32,00 at the start and 123,00 before the comma.
        if (caret >= L - D || caret < L - D - 1)
            selLength = 1;
        else
            selLength = 0;
    } else {
        selLength = 0;
    }
    return key;
}

void NumericEditLogic::type(QChar key)
{
    const QChar put = keyPress(key);
    if (put.isNull() || put == kEnter)
        return;
    text.replace(caret, selLength, put);
    caret += 1;
    selLength = 0;
}

void NumericEditLogic::typeText(const QString &keys)
{
    for (QChar c : keys)
        type(c);
}

} // namespace vask
