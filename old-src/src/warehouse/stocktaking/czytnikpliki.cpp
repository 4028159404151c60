/*
 * Turns goods into the fixed-width text sent to the reader and turns returned text back into
 * fields and numbers, without touching a database or a file. Outgoing quantities go through
 * IloscDoCzytnika, then LiniaDoCzytnika, then PlikDoCzytnika for the bytes. Incoming bytes go the
 * other way: LinieZPliku, CzytajLinie, and LiczbaCzytnika for the number texts. Both directions
 * depend on the same widths, so a line cut with other widths than it was written with falls into
 * the wrong columns.
 */
#include "warehouse/stocktaking/czytnikpliki.h"

#include "core/util/codepages.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace vask::warehouse {

namespace {

// Cuts first, then pads, so the result is exactly w characters: with w = 3, "ABCDE" gives "ABC"
// and "AB" gives "AB ". A width of 0 gives an empty field, but its separator still stands in the
// line.
QString pole(const QString &tekst, int w)
{
    return tekst.left(w).leftJustified(w, QLatin1Char(' '));
}

QString bezKoncowychSpacji(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

// Only the first occurrence goes: "1.234.5" without its first point is "1234.5".
QString bezPierwszego(QString s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    if (i >= 0)
        s.remove(i, 1);
    return s;
}

QString pierwszyNa(QString s, QChar z, QChar na)
{
    const qsizetype i = s.indexOf(z);
    if (i >= 0)
        s[i] = na;
    return s;
}

// A comma that ends the text goes; a lone comma leaves nothing.
QString bezKoncowegoPrzecinka(QString s)
{
    // The comma found is the first one, so "5," becomes "5" while "1,5," stays as it is.
    const qsizetype i = s.indexOf(QLatin1Char(','));
    if (i >= 0 && i == s.size() - 1)
        s.truncate(i);
    return s;
}

} // namespace

QString LiniaDoCzytnika(const TSzerokosciCzytnika &w, const QString &nazwa, const QString &ean, const QString &cena,
                        const QString &ilosc)
{
    const QChar sep = QLatin1Char(',');
    return pole(nazwa, w.Nazwa) + sep + pole(ean, w.EAN) + sep + pole(cena, w.Cena) + sep + pole(ilosc, w.Ilosc);
}

QByteArray PlikDoCzytnika(const QStringList &linie)
{
    QByteArray out;
    for (const QString &l : linie) {
        out += encodeCodePage(l, CodePage::Windows1250);
        out += "\r\n";
    }
    return out;
}

QString IloscDoCzytnika(const std::optional<Currency> &ilosc)
{
    // No value and zero differ: nullopt gives an empty text, zero gives "0".
    if (!ilosc)
        return QString();
    QString t = ilosc->toDecimalString(4);
    // Zeros are cut only behind a decimal point, otherwise "100" would shrink to "1". "12.5000"
    // ends as "12,5", and "12.0000" loses its zeros, then the bare point.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

TLiniaCzytnika CzytajLinie(const QString &linia, const TSzerokosciCzytnika &w, bool zPliku)
{
    TLiniaCzytnika out;
    const QString l = bezKoncowychSpacji(linia);
    if (l.isEmpty())
        return out;
    // Each start adds one separator per column before it; widths 16, 13, 5 and 5 give starts 0,
    // 17, 31 and 37.
    const qsizetype starty[4] = {0, w.Nazwa + 1, w.Nazwa + w.EAN + 2, w.Nazwa + w.EAN + w.Ilosc + 3};
    const int szer[4] = {w.Nazwa, w.EAN, w.Ilosc, w.Cena};
    QString pola[4];
    for (int i = 0; i < 4; ++i) {
        // A column beyond the trimmed line or of zero width is passed over. Pola keeps the number
        // of the last column reached, so a line ending after the barcode gives 2, the least the
        // callers accept.
        if (starty[i] >= l.size() || (i > 0 && szer[i] == 0))
            continue;
        pola[i] = l.mid(starty[i], szer[i]);
        out.Pola = i + 1;
    }
    out.Nazwa = bezKoncowychSpacji(pola[0]);
    out.EAN = bezKoncowychSpacji(pola[1]);
    QString ilosc = bezPierwszego(pola[2], QLatin1Char(' '));
    QString cena = pola[3];
    if (zPliku) {
        ilosc = pierwszyNa(ilosc, QLatin1Char('.'), QLatin1Char(','));
        cena = pierwszyNa(bezPierwszego(cena, QLatin1Char(' ')), QLatin1Char('.'), QLatin1Char(','));
    } else {
        cena = bezPierwszego(cena, QLatin1Char('.'));
    }
    out.Ilosc = bezKoncowychSpacji(ilosc);
    out.Cena = bezKoncowychSpacji(cena);
    if (zPliku) {
        // Blanks had to go first, since the comma is dropped only as the last character; the
        // second pass removes blanks that stood before it, so "5 ," gives "5".
        out.Ilosc = bezKoncowychSpacji(bezKoncowegoPrzecinka(out.Ilosc));
        out.Cena = bezKoncowychSpacji(bezKoncowegoPrzecinka(out.Cena));
    }
    return out;
}

std::optional<Currency> LiczbaCzytnika(const QString &tekst)
{
    // Up to 14 digits and at most 4 decimals, with a comma only: "2,5" passes, "2.5" and "5," do
    // not.
    static const QRegularExpression liczba(QStringLiteral("^[+-]?[0-9]{1,14}(,[0-9]{1,4})?$"));
    const QString t = tekst.trimmed();
    if (!liczba.match(t).hasMatch())
        return std::nullopt;
    return Currency::fromDecimalString(t);
}

QStringList LinieZPliku(const QByteArray &dane)
{
    QString tekst;
    if (dane.startsWith("\xEF\xBB\xBF")) {
        tekst = QString::fromUtf8(dane.mid(3));
    } else if (dane.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        tekst = d(dane.mid(2));
    } else if (dane.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16BE);
        tekst = d(dane.mid(2));
    } else {
        tekst = decodeCodePage(dane, CodePage::Windows1250);
    }
    // The pair is replaced before the lone CR; the other order would turn each CR LF into two
    // breaks and put an empty line after every real one.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linie = tekst.split(QLatin1Char('\n'));
    // A closing line end leaves one empty piece, which is dropped. Other empty lines stay, so line
    // numbers reported by the import match the file.
    if (!linie.isEmpty() && linie.last().isEmpty())
        linie.removeLast();
    return linie;
}

} // namespace vask::warehouse
