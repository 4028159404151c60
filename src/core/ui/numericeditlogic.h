#pragma once

#include "core/util/currency.h"

#include <QChar>
#include <QString>

#include <optional>
#include <stdexcept>

namespace vask {

// A text that is not a number was read as one.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Number texts as the numeric edit shows them: decimal comma, thousands
// grouped with a no-break space, whatever the machine's locale.
namespace numtext {
inline constexpr QChar kDecimalSeparator = QLatin1Char(',');
inline constexpr QChar kThousandSeparator = QChar(0x00A0);

// The display mask ",0.00" and the edit mask "0.00" for 'decimals' places.
QString displayMask(int decimals);
QString editMask(int decimals);

// Formats a plain decimal text ("-1234.5", "7", "0,125") with 'mask', rounding
// half away from zero to the mask's decimals. Nullopt when it is no number.
// Masks: ",0.00" grouped, "0.00" plain, ",0" and "0" whole, "#" whole with
// nothing for zero; a '#' after the point is a decimal shown only when not
// zero (",0.##": "8,5", "8"), and "##.##" shows no leading zero and nothing
// for zero ("23", ",5", "").
std::optional<QString> formatDecimal(const QString &decimal, const QString &mask);
QString formatDouble(double value, const QString &mask);
QString formatCurrency(Currency value, const QString &mask);
// ",0.00##": two decimals at least, up to four (a quantity).
QString formatQuantity(Currency value);

// A mask read once for many values: appendTo(out, v) adds exactly what
// formatCurrency(v, mask) gives, without the texts in between.
class CurrencyMask
{
public:
    explicit CurrencyMask(const QString &mask);
    void appendTo(QString &out, Currency value) const;
    QString text(Currency value) const
    {
        QString out;
        appendTo(out, value);
        return out;
    }

private:
    static constexpr int kMostDecimals = 32;   // longer masks go the text way
    QString m_mask;
    int m_places = 0;            // decimals rounded to
    int m_required = 0;          // decimals always shown
    bool m_groups = false;
    bool m_emptyZero = false;    // only '#' digits: nothing for zero
    bool m_integerRequired = true;
};

// The text without thousands separators and with a point for the comma; what
// the conversions read.
QString plainText(const QString &shown);
} // namespace numtext

// The fixed-point editing of the numeric edit, on its text, caret and
// selection, without a window. The decimal part always keeps 'decimals'
// digits and the integer part never becomes empty: deleting turns a lone
// digit into "0" and the decimals into zeros; digits overwrite.
class NumericEditLogic
{
public:
    static constexpr QChar kBackspace = QChar(8);
    static constexpr QChar kEnter = QChar(13);

    QString text;
    int caret = 0;     // also the start of the selection
    int selLength = 0;
    int decimals = 2;

    // Backspace (true) or Delete (false) without a selection.
    void deleteChar(bool backspace);
    // The selection turns into zeros (decimals) or goes (integer digits).
    void deleteSelection();
    // A typed character; the result is the character the edit then puts in
    // place of the selection, or a null character when the key was consumed or
    // refused. 'Enter' survives but changes no text.
    QChar keyPress(QChar key);
    // keyPress() followed by what the edit does with a surviving character.
    void type(QChar key);
    void typeText(const QString &keys);
};

} // namespace vask
