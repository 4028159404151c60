/*
 * Turns values into the bytes of a CDN line: text is stripped of control characters and encoded,
 * and TLiniaCDN collects ready fields that Zlacz joins with commas.
 */
#include "exports/accounting/cdnpola.h"

#include "core/util/codepages.h"
#include "exports/common/pliktekstowy.h"

namespace vask::exports::accounting {

namespace {

QString bezSterujacych(const QString &tekst)
{
    QString w;
    w.reserve(tekst.size());
    // A line break inside a text would split the record; 0x20 itself, the blank, stays.
    for (const QChar c : tekst)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            w += c;
    return w;
}

} // namespace

QString OczyscCDN(const QString &tekst)
{
    QString w = bezSterujacych(tekst);
    for (QChar &c : w)
        if (c == QLatin1Char('"') || c == QLatin1Char(','))
            c = QLatin1Char(' ');
    return w;
}

QByteArray Bajty1250(const QString &tekst)
{
    return encodeCodePage(bezSterujacych(tekst), CodePage::Windows1250);
}

QByteArray BajtyPL(const QString &tekst)
{
    // The cut is made after encoding, where one character is one byte.
    return KonwertujStrPL(Bajty1250(tekst).left(255), KodWindows, KodMazovia);
}

QByteArray Przytnij(const QByteArray &bajty, int n)
{
    QByteArray w = bajty.left(n);
    while (w.endsWith(' '))
        w.chop(1);
    return w;
}

QByteArray DataCDN(const QDateTime &d)
{
    // 5 March 2024 gives "24/03/05"; an invalid date gives an empty pair of quotes.
    return '"' + d.date().toString(QStringLiteral("yy/MM/dd")).toLatin1() + '"';
}

QByteArray CzasCDN(const QDateTime &d)
{
    return '"' + d.time().toString(QStringLiteral("HH:mm:ss")).toLatin1() + '"';
}

QByteArray KwotaCDN(Currency k)
{
    return FormatujWzorem(k, QStringLiteral("0.00")).toLatin1();
}

TLiniaCDN &TLiniaCDN::Liczba(qint64 n)
{
    m_pola << QByteArray::number(n);
    return *this;
}

TLiniaCDN &TLiniaCDN::Kwota(Currency k)
{
    m_pola << KwotaCDN(k);
    return *this;
}

TLiniaCDN &TLiniaCDN::Stala(const QByteArray &s)
{
    m_pola << s;
    return *this;
}

TLiniaCDN &TLiniaCDN::Tekst(const QByteArray &bajty)
{
    // The bytes go in as they are; cleaning is up to the caller.
    m_pola << '"' + bajty + '"';
    return *this;
}

TLiniaCDN &TLiniaCDN::Powtorz(const char *s, int ile)
{
    // A count of 0 adds no field.
    for (int i = 0; i < ile; ++i)
        m_pola << QByteArray(s);
    return *this;
}

QByteArray TLiniaCDN::Zlacz() const
{
    return m_pola.join(',');
}

} // namespace vask::exports::accounting
