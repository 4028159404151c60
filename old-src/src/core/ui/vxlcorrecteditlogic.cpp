/*
 * Checks a text by its kind and decides what leaving the edit does with it. CheckCorrectText
 * passes a non-empty text to the checker of its kind, and those with a check digit test the shape
 * before the digit. OnLeave turns the result and the flags into Accept, Ask or Refuse.
 */
#include "core/ui/vxlcorrecteditlogic.h"

#include <QRegularExpression>

namespace vask {

namespace {

// Accepts ASCII digits only, since digit() subtracts '0' and would give wrong values for the
// digits of other scripts. An empty string is refused.
bool allDigits(const QString &s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

int digit(QChar c)
{
    return c.unicode() - u'0';
}

TCorrectCheck checkNip(const QString &text)
{
    QString s = text.toUpper();
    s.remove(QLatin1Char('-')).remove(QStringLiteral("PL")).remove(QLatin1Char(' '));
    if (s.size() != 10 || !allDigits(s))
        return TCorrectCheck::BadFormat;
    static const int weights[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    // Example: 123-456-32-18 gives 6+10+21+8+15+24+15+12+7 = 118, and 118 % 11 = 8 equals the last
    // digit.
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += weights[i] * digit(s.at(i));
    const int control = sum % 11;
    // A remainder of 10 has no check digit: no valid number gives it.
    return control != 10 && control == digit(s.at(9)) ? TCorrectCheck::Valid : TCorrectCheck::BadControlCode;
}

TCorrectCheck checkPostalCode(const QString &text)
{
    // The text is not trimmed or completed: "00-950" passes, "00950" does not.
    static const QRegularExpression re(QStringLiteral("^[0-9]{2}-[0-9]{3}$"));
    return re.match(text).hasMatch() ? TCorrectCheck::Valid : TCorrectCheck::BadFormat;
}

TCorrectCheck checkAccount(const QString &text)
{
    QString s = text.toUpper();
    s.remove(QLatin1Char(' '));
    if (s.startsWith(QStringLiteral("PL")))
        s = s.mid(2);
    if (s.size() != 26 || !allDigits(s))
        return TCorrectCheck::BadFormat;
    // IBAN: the number without its two check digits, then "PL" as 25 21, then
    // the check digits; the whole is 1 modulo 97.
    const QString rearranged = s.mid(2) + QStringLiteral("2521") + s.left(2);
    int rest = 0;
    // Reducing after each digit lets a 30-digit number fit an int: rest is at most 96, so no step
    // exceeds 969.
    for (const QChar c : rearranged)
        rest = (rest * 10 + digit(c)) % 97;
    return rest == 1 ? TCorrectCheck::Valid : TCorrectCheck::BadControlCode;
}

TCorrectCheck checkEan(const QString &text)
{
    const QString s = text.trimmed();
    if ((s.size() != 8 && s.size() != 12 && s.size() != 13) || !allDigits(s))
        return TCorrectCheck::BadFormat;
    // Weights 3 and 1 alternate from the digit left of the check digit.
    int sum = 0;
    // 4 - w switches between 3 and 1. Example: 96385074 gives 21+0+15+8+9+6+27 = 86 from right to
    // left, so the check digit is 4.
    for (int i = s.size() - 2, w = 3; i >= 0; --i, w = 4 - w)
        sum += w * digit(s.at(i));
    // The outer % 10 turns 10 into 0 when the sum is a multiple of ten.
    const int control = (10 - sum % 10) % 10;
    return control == digit(s.back()) ? TCorrectCheck::Valid : TCorrectCheck::BadControlCode;
}

} // namespace

TCorrectCheck CheckCorrectText(TEditType kind, const QString &text)
{
    if (text.isEmpty())
        return TCorrectCheck::Valid;
    switch (kind) {
    case etBrak:
        return TCorrectCheck::Valid;
    case etNIP:
        return checkNip(text);
    case etKodPocztowy:
        return checkPostalCode(text);
    case etNrKonta:
        return checkAccount(text);
    case etEAN:
        return checkEan(text);
    }
    // Reached only by a value outside the enum.
    return TCorrectCheck::BadFormat;
}

bool IsCorrectTextValid(TEditType kind, const QString &text)
{
    return CheckCorrectText(kind, text) == TCorrectCheck::Valid;
}

TCorrectLeave TVxlCorrectRules::OnLeave(const QString &text) const
{
    const TCorrectCheck check = CheckCorrectText(EditType, text);
    if (check == TCorrectCheck::Valid)
        return TCorrectLeave::Accept;
    // Asking comes before DontRefuse, so with both set a wrong check digit still raises the
    // question. A text of the wrong shape is never asked about.
    if (check == TCorrectCheck::BadControlCode && AskIfControlCodeNotValid && !DontAsk)
        return TCorrectLeave::Ask;
    return DontRefuse ? TCorrectLeave::Accept : TCorrectLeave::Refuse;
}

} // namespace vask
