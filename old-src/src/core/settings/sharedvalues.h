#pragma once

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>

namespace vask {

// The program's shared vocabulary for documents, printouts and the forecourt.

// The texts of one document kind, null where the kind has none: the symbol
// of lists and browsers, the abbreviation printed and exported, the printed
// title (kind 1 from 2013 on; its older title is the sales documents' rule)
// and the descriptive name.
struct DokTypTexts
{
    quint16 code;
    const char *symbol;
    const char *skrot;
    const char *tytul;
    const char *name;
};
// The kind's row, null for a code without one.
const DokTypTexts *FindDokTyp(quint16 code);

// Symbol of a document kind ("FV", "PZ", ...); " . " for a code without one.
QString DokTypSymbol(quint16 code);
// Name of a document kind ("Faktura VAT", ...); empty for a code without one.
QString DokTypNazwa(quint16 code);
// Name of a dispenser type; " Typ : <code>" for an unknown one.
QString DispenserTypeName(quint32 code);
// Letter of a VAT rate (a bit code) on printouts. Rate 64 is "Z" for a
// document dated (not null) on or before the change date of rate Z
// (VatZChangeDate()), else "E"; an unknown code gives "?".
QString VatRateLetter(quint16 code, const QDateTime &date);
QString VatRateLetter(quint16 code, const QDateTime &date, const QDateTime &changeDateZ);
// "Vask POS", "Vask Office", ... by the kind of the running program
// (RodzajAplikacji); "Vask" without the kind.
QString ProductName(bool withKind);
QString ProductName(bool withKind, quint8 applicationKind);

// S cut to Len characters, or padded with blanks to Len: mode 0 on the right,
// 1 on the left, 2 on both sides in turn (starting on the right when the
// length plus one is odd).
QString AlignText(const QString &S, quint8 Len, quint8 mode);
// The amount in whole units with an apostrophe between every three digits
// ("1'234'567"), padded with blanks on the left to 'width'.
QString FormatAmountApostrophes(int width, Currency c);
// ",0" and, for n above 0, "." and n zeros: a mask with digit grouping.
QString DecimalsMask(int n);
// An amount held in grosze as złoty text: two decimals, decimal comma,
// thousands grouped with a no-break space ("1 234,56").
QString FormatGroszeAsZl(Currency c);
// The digits of S, in their order.
QString DigitsOnly(const QString &S);

} // namespace vask
