/*
 * Turns numeric codes of documents, dispensers, VAT rates and applications into display texts, and
 * formats amounts and padded text. The code lookups read constant tables, one scanned in order and
 * one hash built on first use, and an unknown code gives a fallback text, an empty string or a
 * null pointer instead of an error. Both amount formatters first reduce the raw currency value to
 * a whole number with one shared rounding helper and then work on integers, so no floating point
 * enters. The short overloads add a program-wide setting and hand over to the overload that takes
 * it as an argument.
 */
#include "core/settings/sharedvalues.h"

#include "core/settings/dmrejestry.h"
#include "core/settings/stationvalues.h"
#include "core/util/appglobals.h"

#include <QHash>

#include <iterator>

namespace vask {

namespace {

// The codes have gaps (24 and 34 are absent), so a row's position is not its code and rows must be
// searched by code. A null text means the type has none of that kind, so each pointer needs a test
// before use. Texts repeat: "RK" opens rows 11, 30 and 33, so a text cannot be turned back into a
// code.
constexpr DokTypTexts kDokTypy[] = {
    {1, "FV", "FV", "FAKTURA", "Faktura VAT"},
    {2, "FU", nullptr, "FAKTURA VAT /U", "Faktura VAT /U"},
    {3, "WZ", "WZ", "WYDANIE ZEWNĘTRZNE", "Wydanie zewnętrzne"},
    {4, "RW", "RW", "ROZCHÓD WEWNĘTRZNY", "Rozchód wewnętrzny"},
    {5, "PZ", "PZ", "PRZYJĘCIE ZEWNĘTRZNE", "Przychód zewnętrzny"},
    {6, "MM", nullptr, "PRZESUNIĘCIE MIĘDZYMAGAZYNOWE", "Przesunięcie międzymagazynowe"},
    {7, "PD", nullptr, "PRZESUNIĘCIE LICZNIKÓW ODMIERZACZY", nullptr},
    {8, "KW", "KW", "KASA WYDA", "Wypłata z kasy"},
    {9, "KP", "KP", "KASA PRZYJMIE", "Wpłata do kasy"},
    {10, "FK", "FK", "FAKTURA VAT KORYGUJĄCA", "Faktura korygująca"},
    {11, "RK", nullptr, "FAKTURA VAT KORYGUJĄCA /U", "Rachunek korygujący"},
    {12, "Pr", "PA", "PARAGON", "Paragon"},
    {13, "NK", nullptr, "NOTA KORYGUJĄCA", "Nota korygująca"},
    {14, "TR", nullptr, "TRANSAKCJA SPRZEDAŻY", "Transakcja"},
    {15, nullptr, nullptr, "BILANS OTWARCIA", nullptr},
    {16, nullptr, nullptr, "DOWÓD PRZYJĘCIA - DOSTAWY Z MAGAZYNU CPN", nullptr},
    {17, "ZW", "ZWP", "ZWROT", "Zwrot paragonu"},
    {18, "RN", "RN", "ROZCHÓD NADZWYCZAJNY", "Rozchód"},
    {19, "PN", "PN", "PRZYCHÓD NADZWYCZAJNY", "Przychód"},
    {20, nullptr, nullptr, "PRZESUNIĘCIE LICZNIKÓW SUMUJĄCYCH", "Przesunięcie licznika sumujacego"},
    {21, nullptr, nullptr, nullptr, "Przekroczenie maks. wielkości licznika sum."},
    {22, "PK", "PZK", "PRZYJĘCIE ZEWNĘTRZNE KORYGUJĄCE", "Korekta dok. przychodu"},
    {23, "ZA", nullptr, nullptr, "Zamówienie"},
    {25, "D5", nullptr, nullptr, "Raport D5"},
    {26, "A1", nullptr, nullptr, "Raport A1"},
    {27, "PC", nullptr, "PRZECENA", "Dokument przeceny"},
    {28, nullptr, nullptr, nullptr, "ID tankowania"},
    {29, "WK", "WK", "WYDANIE ZEWNĘTRZNE KORYGUJĄCE", "Korekta WZ"},
    {30, "RK", "RWK", "ROZCHÓD WEWNĘTRZNY KORYGUJĄCY", "Korekta RW"},
    {31, nullptr, "PAZW", nullptr, "Paragon anulowany"},
    {32, "FV zb", nullptr, nullptr, "Faktura VAT ZB."},
    {33, "RK", nullptr, nullptr, "Raport Kasowy"},
    {35, nullptr, nullptr, nullptr, "Eftpos Procard Nr.Trans"},
    {36, nullptr, nullptr, nullptr, "Wydanie nagrody"},
    {38, "NO", "NO", "NOTA OBCIĄŻENIOWA", "Nota obciążeniowa"},
    {39, "NOK", "NOK", "NOTA OBCIĄŻENIOWA - KOREKTA", "Nota obc. - korekta"},
    {42, "AKC", nullptr, nullptr, "Dokument akcyzowy"},
    {43, nullptr, nullptr, nullptr, "Nr zamównienia"},
    {44, "PZS", "PZS", "PRZYJĘCIE ZEWNĘTRZNE SUROWCÓW", nullptr},
    {45, "KRS", "KRS", "KOREKTA ROZCHODÓW - PPRZYCHÓD SUROWCÓW", nullptr},
    {46, "KS+", "KS+", "KOREKTA MAG. SUROWCÓW - PRZYCHÓD", nullptr},
    {47, "KS-", "KS-", "KOREKTA MAG. SUROWCÓW - ROZCHÓD", "Korekta surowców - rozchód"},
    {48, "FVP", "FP", nullptr, nullptr},
    {49, "FVPK", "FPK", nullptr, nullptr},
    {53, nullptr, "MM-", nullptr, nullptr},
    {54, nullptr, "MM+", nullptr, nullptr},
    {58, nullptr, "PW", nullptr, nullptr},
    {59, "F pf", "F pf", "FAKTURA PROFORMA", "Faktura proforma"},
    {60, nullptr, "PMK", "PRZESUNIĘCIE MIĘDZYKASOWE", nullptr},
    {63, "MMS+", "MMS+", "PRZESUNIĘCIE MIĘDZYMAGAZYNOWE SUROWCÓW MMS+", "Przesunięcie międzymagazynowe surowców MM plus"},
    {64, "MMS-", "MMS-", "PRZESUNIĘCIE MIĘDZYMAGAZYNOWE SUROWCÓW MMS-", "Przesunięcie międzymagazynowe surowców MM minus"},
    {65, "AF", "AF", "ANULOWANIE FAKTURY SPRZEDAŻY", "Anulowanie faktury"},
};

// Built once on the first call and shared by reference afterwards.
const QHash<quint32, QString> &dispenserNames()
{
    static const QHash<quint32, QString> names = [] {
        QHash<quint32, QString> h;
        const std::pair<quint32, const char *> base[] = {
            {1, "Adast mech"}, {2, "Hoc mechaniczny"}, {3, "Hoc elektryczny"}, {4, "Logitron Velox 1w"},
            {5, "Bennet"}, {6, "Gilbarco ASPO S1"}, {7, "Sieroszowice"}, {8, "Benc PcKom"}, {9, "EL"},
            {11, "Logitron MPD ps.PLS"}, {12, "Ręczny"}, {13, "Uniw. ..."}, {14, "Logitron PLS 1w"},
            {16, "PV 3500"}, {17, "Logitron PLS MPD"}, {18, "Aspo S8  port1"}, {19, "Aspo S8  port2"},
            {20, "Hoc Wielowezowy ZAP"}, {21, "Protokół UTAX"}, {22, "Nuovo Pignone 1w"}, {23, "HOC 485 ver.1"},
            {24, "BetaControl port1"}, {25, "MiniDist 1"}, {26, "DOMS DPP port1"}, {27, "DOMS JDC"},
            {28, "Promas"}, {29, "MiniDist 2"}, {30, "MiniDist V2 port1"}, {31, "MiniDist V2 port2"},
            {32, "MiniDist HOC mech"}, {33, "HOC 485 ver.2"}, {34, "Wayne Dart"}, {36, "Europump Dart"},
            {38, "Piusi Velox port1"}, {39, "Tokheim 1RS"}, {40, "Petromis"}, {41, "Zdalny dystr."},
            {42, "Tokheim Tur."}, {43, "TE550 FC"}, {44, "Wayne Dart Two"}, {45, "DOMS DPP port2"},
            {46, "Piusi Velox port2"}, {47, "BetaControl port2"}, {50, "BetaControl port3"},
            {51, "BetaControl port4"}, {100, "Symulator"}, {101, "Symulator-PumpSim"},
        };
        for (const auto &b : base)
            h.insert(b.first, QString::fromUtf8(b.second));
        const QString benc = QStringLiteral("Benc RS485"), gilb = QStringLiteral("Gilbarco (konwerter)");
        h.insert(15, benc + QStringLiteral(" port 1"));
        h.insert(35, gilb + QStringLiteral(" port 1"));
        // Must come after the loop, because it reads entry 33 to build "HOC 485 ver.2 port 2";
        // earlier, the value would be empty and only " port 2" would remain.
        h.insert(37, h.value(33) + QStringLiteral(" port 2"));
        h.insert(48, benc + QStringLiteral(" port 2"));
        h.insert(49, gilb + QStringLiteral(" port 2"));
        return h;
    }();
    return names;
}

// Expects digits without a sign: a minus would be counted as a digit, and "-123" would become
// "-'123".
QString groupThousands(const QString &digits, QChar separator)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1234567" that is at i = 1 (6 left) and i = 4 (3 left), giving "1'234'567".
        // The test for i > 0 keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// raw / divisor rounded half away from zero.
qint64 roundedDiv(qint64 raw, qint64 divisor)
{
    // Integer division cuts towards zero and the remainder takes the sign of raw; the divisor is
    // expected to be positive.
    const qint64 q = raw / divisor, r = raw % divisor;
    // Doubling the remainder avoids halving the divisor. With divisor 100, -250 gives q = -2 and r
    // = -50, so the result is -3. The direction comes from raw and not from q, since -60 gives q =
    // 0 and must still become -1.
    if (2 * qAbs(r) >= divisor)
        return raw < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

// The result points into the constant table, so it stays valid and must not be freed; null means
// the code has no row.
const DokTypTexts *FindDokTyp(quint16 code)
{
    for (const DokTypTexts &d : kDokTypy)
        if (d.code == code)
            return &d;
    return nullptr;
}

// An unknown code and a type without a symbol both give " . ", so the caller cannot tell them
// apart.
QString DokTypSymbol(quint16 code)
{
    const DokTypTexts *d = FindDokTyp(code);
    return d && d->symbol ? QString::fromUtf8(d->symbol) : QStringLiteral(" . ");
}

// Null string both for an unknown code and for a type without a name.
QString DokTypNazwa(quint16 code)
{
    const DokTypTexts *d = FindDokTyp(code);
    return d && d->name ? QString::fromUtf8(d->name) : QString();
}

// An unlisted code stays visible as its number: 10 gives " Typ : 10".
QString DispenserTypeName(quint32 code)
{
    const auto &names = dispenserNames();
    const auto it = names.find(code);
    return it != names.end() ? *it : QStringLiteral(" Typ : ") + QString::number(code);
}

QString VatRateLetter(quint16 code, const QDateTime &date)
{
    return VatRateLetter(code, date, VatZChangeDate());
}

// Codes are single bits, so a combination such as 3 gives "?". Only code 64 depends on the date.
QString VatRateLetter(quint16 code, const QDateTime &date, const QDateTime &changeDateZ)
{
    switch (code) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("B");
    case 4: return QStringLiteral("C");
    case 8: return QStringLiteral("D");
    case 16: return QStringLiteral("E");
    case 32: return QStringLiteral("F");
    case 64: {
        // An invalid date or the register's zero date counts as no date and gives "E". The change
        // date itself still belongs to the "Z" period, as the comparison includes it.
        const bool dated = date.isValid() && date != RegZeroDateTime();
        return dated && date <= changeDateZ ? QStringLiteral("Z") : QStringLiteral("E");
    }
    case 128: return QStringLiteral("NP");
    case 256: return QStringLiteral("G");
    default: return QStringLiteral("?");
    }
}

QString ProductName(bool withKind)
{
    return ProductName(withKind, RodzajAplikacji);
}

// The kind matters only when withKind is set; a kind without a case, such as 4, then gives an
// empty string.
QString ProductName(bool withKind, quint8 applicationKind)
{
    if (!withKind)
        return QStringLiteral("Vask");
    switch (applicationKind) {
    case 1: return QStringLiteral("Vask POS");
    case 2: return QStringLiteral("Vask Office");
    case 3: return QStringLiteral("Vask DispServer");
    case 5: return QStringLiteral("Vask FiskSrv");
    default: return {};
    }
}

// Modes 0 to 2 give exactly Len characters: text left, right or centred. Any other mode returns a
// short text unpadded.
QString AlignText(const QString &S, quint8 Len, quint8 mode)
{
    // Comes before the mode is looked at, so a text that is too long loses its right end in every
    // mode.
    if (S.size() >= Len)
        return S.left(Len);
    QString s = S;
    switch (mode) {
    case 0:
        return s.leftJustified(Len, QLatin1Char(' '));
    case 1:
        return s.rightJustified(Len, QLatin1Char(' '));
    case 2: {
        // The text's own length decides which side gets the first space, and so the odd one: "ab"
        // to 5 becomes " ab  ", while "abc" to 6 becomes "  abc ".
        bool right = (quint8(s.size() + 1) % 2) == 1;
        while (s.size() < Len) {
            if (right)
                s.append(QLatin1Char(' '));
            else
                s.prepend(QLatin1Char(' '));
            right = !right;
        }
        return s;
    }
    default:
        return s;
    }
}

QString FormatAmountApostrophes(int width, Currency c)
{
    const qint64 whole = roundedDiv(c.raw(), Currency::kScale);
    // Grouped without the sign, which is put in front afterwards so that it does not shift the
    // groups.
    QString text = groupThousands(QString::number(qAbs(whole)), QLatin1Char('\''));
    if (whole < 0)
        text.prepend(QLatin1Char('-'));
    // Pads only: a text longer than width is kept whole and widens its column.
    return text.rightJustified(width, QLatin1Char(' '));
}

// 2 gives ",0.00"; zero or a negative count gives ",0".
QString DecimalsMask(int n)
{
    QString m = QStringLiteral(",0");
    if (n > 0)
        m += QLatin1Char('.') + QString(n, QLatin1Char('0'));
    return m;
}

QString FormatGroszeAsZl(Currency c)
{
    // c counts grosze: one złoty grosz is 1/100 of its value.
    const qint64 cents = roundedDiv(c.raw(), Currency::kScale);
    // Written from the right into one buffer: printouts format tens of
    // thousands of amounts, and the pieces joined took most of their time.
    quint64 a = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    // The longest result has 17 whole digits, 5 separators, the comma, 2 decimals and a sign, 26
    // characters in all, so 32 are enough.
    char16_t buf[32];
    qsizetype p = std::size(buf);
    // Both decimals are written unconditionally, so 5 grosze become "0,05".
    buf[--p] = char16_t(u'0' + a % 10);
    buf[--p] = char16_t(u'0' + a / 10 % 10);
    buf[--p] = u',';
    a /= 100;
    // The end is tested after a digit is written, so amounts below one złoty still get their "0".
    // A separator is written only when another digit follows it, so none can lead the number:
    // 1234567 grosze give "12 345,67".
    for (int n = 0;; ++n) {
        if (n > 0 && n % 3 == 0)
            buf[--p] = char16_t(0x00A0);
        buf[--p] = char16_t(u'0' + a % 10);
        a /= 10;
        if (a == 0)
            break;
    }
    // Tests the rounded value, so a tiny negative amount that rounds to zero shows no minus.
    if (cents < 0)
        buf[--p] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + p), qsizetype(std::size(buf)) - p);
}

// Compares with '0' to '9' because QChar::isDigit also accepts digits of other scripts. Signs and
// separators go too: "12-34 a5" gives "12345".
QString DigitsOnly(const QString &S)
{
    QString out;
    for (QChar ch : S)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            out += ch;
    return out;
}

} // namespace vask
