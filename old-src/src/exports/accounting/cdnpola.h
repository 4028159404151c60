#pragma once

// The fields of the CDN files, built as bytes: texts in double quotes, never
// escaped, so every text is cleaned of what could break a line; "PL" texts
// carry their Polish letters in MAZOVIA, all others in Windows-1250.

#include "core/util/currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vask::exports::accounting {

// Every double quote and comma becomes a blank; control characters go.
QString OczyscCDN(const QString &tekst);
// Control characters dropped, the rest in Windows-1250.
QByteArray Bajty1250(const QString &tekst);
// Cut to 255 characters, then the Polish letters in MAZOVIA.
QByteArray BajtyPL(const QString &tekst);
// The first n bytes with trailing blanks removed.
QByteArray Przytnij(const QByteArray &bajty, int n);
// "YY/MM/DD", "hh:nn:ss" and "0.00" (the point always, "-" when negative).
QByteArray DataCDN(const QDateTime &d);
QByteArray CzasCDN(const QDateTime &d);
QByteArray KwotaCDN(Currency k);

// A line being built: fields joined by ",".
class TLiniaCDN
{
public:
    TLiniaCDN &Liczba(qint64 n);
    TLiniaCDN &Kwota(Currency k);
    // Written as given, no quotes.
    TLiniaCDN &Stala(const QByteArray &s);
    // In double quotes.
    TLiniaCDN &Tekst(const QByteArray &bajty);
    TLiniaCDN &Data(const QDateTime &d) { return Stala(DataCDN(d)); }
    TLiniaCDN &Czas(const QDateTime &d) { return Stala(CzasCDN(d)); }
    // 'ile' times the same constant.
    TLiniaCDN &Powtorz(const char *s, int ile);

    int IlePol() const { return int(m_pola.size()); }
    QByteArray Zlacz() const;

private:
    QList<QByteArray> m_pola;
};

} // namespace vask::exports::accounting
