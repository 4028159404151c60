/*
 * Turns quantities, prices and rates into whole-grosz amounts and reads or writes the number and
 * parameter texts around them. The amount functions build one integer numerator and denominator
 * and leave the rounding to ZaokrIntRatio. The variants that take an item ID fetch its goods kind
 * through goodsKind and then call the plain functions, so the arithmetic stays in one place.
 * StrToCurrSep runs readDecimal with up to two separators, and ListaParametru builds on
 * WartoscParametru. Nothing is kept between calls.
 */
#include "sales/obliczenia.h"

#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/forecourt/tanks/tablitrfiles.h"

#include <limits>
#include <optional>
#include <stdexcept>

namespace vask::sales {

namespace {

// An empty result means that no such item exists, while a failed read throws; the callers treat a
// missing item differently, so the two cases must stay apart.
std::optional<qint64> goodsKind(const QSqlDatabase &db, qint32 towID)
{
    db::SqlQuery q(db, QStringLiteral("select typpoztow from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), towID);
    if (!db::execTolerated(db, q))
        throw db::DbException(q.error());
    if (!q.next())
        return std::nullopt;
    return q.integer(0);
}

// sign digits [separator digits]; more than four decimals rounded half to even.
std::optional<Currency> readDecimal(const QString &text, QChar separator)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    __int128 whole = 0;
    int digits = 0;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        whole = whole * 10 + (t[i++].unicode() - '0');
        ++digits;
        // Checked after each digit, so a very long digit string cannot overflow the 128-bit
        // accumulator.
        if (whole > __int128(std::numeric_limits<qint64>::max()))
            return std::nullopt;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == separator) {
        ++i;
        int extra = -1; // the fifth decimal, then whether any digit follows
        bool tail = false;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            const int d = t[i++].unicode() - '0';
            ++digits;
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (extra < 0) {
                extra = d;
            } else if (d != 0) {
                tail = true;
            }
        }
        while (fracDigits < 4) {
            frac *= 10;
            ++fracDigits;
        }
        // A half goes to the even fourth decimal: 1.00005 gives 1.0000, 1.00015 gives 1.0002, but
        // 1.000051 has a tail and gives 1.0001.
        if (extra > 5 || (extra == 5 && (tail || (frac & 1))))
            roundUp = true;
    }
    // Digits on either side of the separator suffice, so "12," and ",5" are read; a lone sign, an
    // empty text or a leftover character is refused.
    if (digits == 0 || i != t.size())
        return std::nullopt;
    // Adding the carry to the combined value lets it run into the whole part: 0.99995 becomes
    // 1.0000. The sign comes afterwards, so negative values round as mirror images.
    __int128 raw = whole * 10000 + frac + (roundUp ? 1 : 0);
    if (negative)
        raw = -raw;
    if (raw > std::numeric_limits<qint64>::max() || raw < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Currency::fromRaw(qint64(raw));
}

} // namespace

// The divisor is at least 10000, so a zero rate is no special case. 10000 at 2300 gives 23000000 /
// 12300 = 1869.9, thus 1870.
qint64 VatZBrutto(qint64 brutto, quint16 stawka)
{
    return ZaokrIntRatio(__int128(brutto) * stawka, __int128(stawka) + 10000);
}

qint64 VatZNetto(qint64 kwota, quint16 stawka)
{
    return ZaokrIntRatio(__int128(kwota) * stawka, 10000);
}

qint64 WartoscPozycji(quint16 typTow, Currency ilosc, Currency cena)
{
    // Both factors carry four decimals, hence the scale squared. Fuel of 2550 (25.50 l) at 650
    // grosze gives 2550 x 650 / 100 = 16575, that is 165.75.
    const __int128 den = __int128(Currency::kScale) * Currency::kScale * (typTow == TypTowPaliwo ? 100 : 1);
    return ZaokrIntRatio(__int128(ilosc.raw()) * cena.raw(), den);
}

qint64 WartoscRabatu(qint64 cenaJedn, const TRabat &rabat, quint16 typTow, Currency ilosc)
{
    const __int128 d = typTow == TypTowPaliwo ? 100 : 1;
    if (rabat.Procentowy) {
        // The unit discount is rounded before it is multiplied, and this shows in the result: 5 %
        // of 649 is 32.45, taken as 32, so 10 litres give 320 and not 324 or 325.
        const qint64 unit = ZaokrIntRatio(__int128(rabat.Wartosc) * cenaJedn, 10000);
        return ZaokrIntRatio(__int128(unit) * ilosc.raw(), Currency::kScale * d);
    }
    return ZaokrIntRatio(__int128(ilosc.raw()) * rabat.Wartosc, Currency::kScale * d);
}

qint64 WartoscPozycjiTowaru(const QSqlDatabase &db, qint32 towID, Currency ilosc, Currency cena)
{
    const auto kind = goodsKind(db, towID);
    return WartoscPozycji(quint16(kind.value_or(TypTowArtykul)), ilosc, cena);
}

qint64 WartoscRabatuTowaru(const QSqlDatabase &db, qint64 cenaJedn, const TRabat &rabat, qint32 towID, Currency ilosc)
{
    if (towID == 0)
        return WartoscRabatu(cenaJedn, rabat, TypTowArtykul, ilosc);
    const auto kind = goodsKind(db, towID);
    return kind ? WartoscRabatu(cenaJedn, rabat, quint16(*kind), ilosc) : 0;
}

qint64 ObjetoscZWysokosci(const QSqlDatabase &db, qint32 tankID, qint64 wysokosc)
{
    return forecourt::ObjetoscZWysokosci(db, tankID, wysokosc);
}

qint64 WysokoscZObjetosci(const QSqlDatabase &db, qint32 tankID, qint64 objetosc)
{
    return forecourt::WysokoscZObjetosci(db, tankID, objetosc);
}

QChar ProcessDecimalSeparator()
{
    return numtext::kDecimalSeparator;
}

Currency StrToCurrSep(const QString &text, QChar separator)
{
    if (const auto c = readDecimal(text, separator))
        return *c;
    if (const auto c = readDecimal(text, ProcessDecimalSeparator()))
        return *c;
    throw EConvertError(QStringLiteral("'%1' nie jest poprawną wartością liczbową").arg(text).toStdString());
}

QString FormatFloatSep(const QString &mask, QChar separator, Currency value)
{
    QString s = numtext::formatCurrency(value, mask);
    return s.replace(numtext::kDecimalSeparator, separator);
}

QString WartoscParametru(const QString &parametry, const QString &klucz, const QString &domyslna)
{
    // The key is sought in an upper-case copy, but the value is cut from the original text and
    // keeps its case.
    const QString text = parametry.toUpper();
    const QString key = klucz.toUpper();
    if (key.isEmpty())
        return domyslna;
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return domyslna;
    qsizetype end = at;
    while (end < parametry.size() && parametry[end] != QLatin1Char(';') && parametry[end] != QLatin1Char('#'))
        ++end;
    const QString part = parametry.mid(at, end - at).trimmed();
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    // A key without "=" returns its own text, so a bare flag differs from an absent key, which
    // returns the default.
    return eq < 0 ? part : part.mid(eq + 1);
}

// The list is not cleared first, so entries the caller already had also make the result true.
bool ListaParametru(const QString &parametry, const QString &klucz, QStringList &lista)
{
    const QString value = WartoscParametru(parametry, klucz, QString());
    for (const QString &p : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        lista << p;
    return !lista.isEmpty();
}

} // namespace vask::sales
