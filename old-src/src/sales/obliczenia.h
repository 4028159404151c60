#pragma once

// The one rounding rule of money, VAT, discounts and quantities, worked out
// exactly: every value is a ratio of integers, multiplied in 128 bits and
// rounded once. Units: money in whole grosze, prices in grosze per unit,
// quantities and prices passed at higher precision as Currency (four
// decimals), fuel quantities in hundredths of a litre, rates and percentage
// discounts in hundredths of a percent (2300 is 23 %).

#include "core/util/currency.h"
#include "core/util/rounding.h"
#include "core/util/types_.h"

#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::sales {

// The goods kind of fuel: its quantities are hundredths of a litre.
inline constexpr quint16 TypTowPaliwo = 1;
inline constexpr quint16 TypTowArtykul = 2;

// The VAT inside a gross amount: ZaokrInt(brutto x rate / (rate + 10000)).
qint64 VatZBrutto(qint64 brutto, quint16 stawka);
// The VAT (or any percentage) of a net amount: ZaokrInt(kwota x rate / 10000).
qint64 VatZNetto(qint64 kwota, quint16 stawka);
// ZaokrInt(quantity x price), the product divided by a further 100 for fuel.
qint64 WartoscPozycji(quint16 typTow, Currency ilosc, Currency cena);
// The discount of a quantity. A percentage first gives the unit discount
// ZaokrInt(rate x price / 10000), then ZaokrInt(unit x quantity / d); an
// amount per unit gives ZaokrInt(quantity x amount / d); d is 100 for fuel
// and 1 otherwise.
qint64 WartoscRabatu(qint64 cenaJedn, const TRabat &rabat, quint16 typTow, Currency ilosc);

// The same with the goods kind of an item read from POZTOW. The value: an
// item not found counts as an article. The discount: item 0 counts as an
// article, an item not found gives 0. A failed read raises db::DbException.
qint64 WartoscPozycjiTowaru(const QSqlDatabase &db, qint32 towID, Currency ilosc, Currency cena);
qint64 WartoscRabatuTowaru(const QSqlDatabase &db, qint64 cenaJedn, const TRabat &rabat, qint32 towID,
                           Currency ilosc);

// Volume from a tank's litre table (TABLITR): a row's volume at its height,
// interpolated between rows (from (0, 0) below the first), 0 above the last.
// WysokoscZObjetosci is the same with height and volume exchanged.
qint64 ObjetoscZWysokosci(const QSqlDatabase &db, qint32 tankID, qint64 wysokosc);
qint64 WysokoscZObjetosci(const QSqlDatabase &db, qint32 tankID, qint64 objetosc);

// The program-wide decimal separator of number texts.
QChar ProcessDecimalSeparator();

// A decimal text read with 'separator' ("12,5" with ',' is 12.5000; more than
// four decimals rounded to the nearest, a half to even). A text that does not
// read so is read once more with the program-wide separator; when that fails
// too, EConvertError is raised. Nothing process-wide is changed.
Currency StrToCurrSep(const QString &text, QChar separator);
// The value formatted by the mask (",0.00", "0.0000", ...) with 'separator'
// as the decimal separator.
QString FormatFloatSep(const QString &mask, QChar separator, Currency value);

// Parameter texts "KEY=value;KEY2=value#...": the value of the first
// occurrence of the key (any case) up to ";" or "#", trimmed, after its "=";
// the default when the key is absent.
QString WartoscParametru(const QString &parametry, const QString &klucz, const QString &domyslna);
// The key's value split at ",", empty parts skipped, appended to 'lista';
// true when the list is not empty.
bool ListaParametru(const QString &parametry, const QString &klucz, QStringList &lista);

} // namespace vask::sales
