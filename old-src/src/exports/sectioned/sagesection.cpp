/*
 * Holds the text helpers of the sectioned export and the base class through which sections write
 * their lines. Settings, numbers, dates and names are turned into text here, and Linia strips
 * control characters from a value before joining it to its key. Lines collect in slList, which
 * must point to a list before the first Dodaj or Linia. Wciecia works on a whole list of lines and
 * derives the indentation from the braces.
 */
#include "exports/sectioned/sagesection.h"

#include "core/settings/regaccess.h"
#include "core/util/rounding.h"
#include "exports/common/pliktekstowy.h"

#include <stdexcept>

namespace vask::exports::sectioned {

QString Ustawienie(TRegAccess &reg, const QString &sekcja, const QString &nazwa)
{
    return reg.ReadString(sekcja, nazwa, QString(), false);
}

QString UstawienieKod(TRegAccess &reg, const QString &sekcja, const QString &nazwa)
{
    // Removes inner spaces as well as outer whitespace, so " A B " becomes "AB".
    return BezSpacji(Ustawienie(reg, sekcja, nazwa).trimmed());
}

QString Wartosc(const QString &tekst)
{
    QString w;
    w.reserve(tekst.size());
    // Line breaks and tabs are dropped too, so a value cannot split its line in two.
    for (const QChar c : tekst)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            w += c;
    return w;
}

QString BezSpacji(const QString &tekst)
{
    QString w = tekst;
    w.remove(QLatin1Char(' '));
    return w;
}

QString Liczba(Currency wartosc, int miejsca)
{
    switch (miejsca) {
    case 2:
        return FormatujWzorem(wartosc, QStringLiteral("0.00"));
    case 4:
        return FormatujWzorem(wartosc, QStringLiteral("0.0000"));
    case 6:
        return FormatujWzorem(wartosc, QStringLiteral("0.000000"));
    default:
        // Only 2, 4 and 6 places have a pattern; other counts throw.
        throw std::invalid_argument("Liczba: nieobsługiwana liczba miejsc");
    }
}

QString DataKropki(const QDateTime &data)
{
    return data.date().toString(QStringLiteral("yyyy.MM.dd"));
}

QString DataMyslniki(const QDateTime &data)
{
    return data.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString Rok(const QDateTime &data)
{
    return data.date().toString(QStringLiteral("yyyy"));
}

// Takes the leading ASCII digits without their zeros: "00123/A" gives "123", while "000/A" and
// "/5" give "0".
QString NumerWSerii(const QString &numer)
{
    qsizetype i = 0;
    while (i < numer.size() && numer[i] >= u'0' && numer[i] <= u'9')
        ++i;
    QString cyfry = numer.left(i);
    while (cyfry.startsWith(QLatin1Char('0')))
        cyfry.remove(0, 1);
    return cyfry.isEmpty() ? QStringLiteral("0") : cyfry;
}

QString NazwaPozycji(TZbiorczoPozTow paliwa, TZbiorczoPozTow towary, int typPozTow, const QString &nazwaTowaru,
                     const QString &grupa, const QString &jednostka, int vatSymbol, int vatProcent)
{
    const bool paliwo = typPozTow == 1;
    // Fuel and other goods are grouped by separate settings, so one may use collective names while
    // the other keeps its own.
    const bool zbiorcza = (paliwa == grupy && paliwo) || (towary == grupy && !paliwo);
    if (!zbiorcza)
        return nazwaTowaru.trimmed();
    // Symbol 64 prints ZW in place of the percentage.
    if (vatSymbol == 64)
        return grupa.trimmed() + QStringLiteral(" ZW ") + jednostka.trimmed();
    return grupa.trimmed() + QLatin1Char(' ') + QString::number(vatProcent) + QLatin1Char(' ') + jednostka.trimmed();
}

TPodzialVAT PodzialVAT(Currency brutto, int procent)
{
    // B / (1 + p/100) * p/100 = B * p / (100 + p), in currency units.
    const __int128 licznik = __int128(brutto.raw()) * procent;
    // kScale takes the raw amount back to currency units. For 123.00 at 23 percent the VAT is 123
    // * 23 / 123 = 23.00; the 128-bit product leaves room for large amounts.
    const __int128 mianownik = __int128(100 + procent) * Currency::kScale;
    const Currency vat = RoundDecRatio(2, licznik, mianownik);
    // The net is the remainder, so VAT and net add up to the gross exactly, whatever the rounding.
    return {vat, brutto - vat};
}

QStringList Wciecia(const QStringList &linie)
{
    QStringList wynik;
    wynik.reserve(linie.size());
    int poziom = 0;
    const auto przyciete = [](const QString &s) {
        qsizetype a = 0, b = s.size();
        while (a < b && s[a].unicode() <= 0x20)
            ++a;
        while (b > a && s[b - 1].unicode() <= 0x20)
            --b;
        return s.mid(a, b - a);
    };
    for (const QString &l : linie) {
        const QString t = przyciete(l);
        // A line containing '=' is a value even if it ends in a brace, and must not open a level.
        if (t.endsWith(QLatin1Char('{')) && !t.contains(QLatin1Char('='))) {
            wynik << QString(qMax(poziom, 0), QLatin1Char(' ')) + t;
            poziom += 2;
        } else if (t == QLatin1String("}")) {
            // Lowered before printing, so the closing brace lines up with its opening line; qMax
            // keeps surplus closing braces from giving a negative width.
            poziom -= 2;
            wynik << QString(qMax(poziom, 0), QLatin1Char(' ')) + t;
        } else {
            wynik << QString(qMax(poziom, 0), QLatin1Char(' ')) + t;
        }
    }
    return wynik;
}

TSageSection::TSageSection(const TSageSrodowisko &env) : m_env(env)
{
}

TSageSection::~TSageSection() = default;

void TSageSection::Dodaj(const QString &linia)
{
    slList->append(linia);
}

void TSageSection::Dodaj(const char *linia)
{
    slList->append(QString::fromUtf8(linia));
}

void TSageSection::Dodaj(std::initializer_list<const char *> linie)
{
    for (const char *l : linie)
        Dodaj(l);
}

void TSageSection::Linia(const char *klucz, const QString &wartosc)
{
    // Only the value is cleaned; the key is written as given and has to bring its own separator.
    slList->append(QString::fromUtf8(klucz) + Wartosc(wartosc));
}

} // namespace vask::exports::sectioned
