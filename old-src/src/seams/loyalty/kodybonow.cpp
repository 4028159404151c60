/*
 * Turns a voucher number and an owner number into a 16-character code and a digit string for the
 * barcode. Both results start from the same number and owner bytes, but the random substitutes are
 * drawn separately for each.
 */
#include "seams/loyalty/kodybonow.h"

#include <QRandomGenerator>
#include <QStringList>

namespace vask::loyalty::kodybonow {

namespace {

quint32 losujZ(const TLosuj &losuj, quint32 granica)
{
    // The remainder keeps a supplied draw inside the character set, whatever number it answers.
    return losuj ? losuj(granica) % granica : QRandomGenerator::system()->bounded(granica);
}

QChar znak(const char *zbior, quint32 i) { return QChar::fromLatin1(zbior[i]); }

quint32 bajt(QChar c) { return c.unicode() & 0xFFu; }

const char kHex[] = "0123456789ABCDEF";

} // namespace

QString ParaKontrolna(const QString &tekst, const TLosuj &losuj)
{
    // The sum starts at 255: "A" (65) gives 320, modulo 256 is 64, so the low digit 0 becomes a
    // filler and the high digit is "4".
    quint32 s = 255;
    for (const QChar c : tekst)
        s += bajt(c);
    s %= 256;
    QString para;
    for (const quint32 cyfra : {s % 16, s / 16})
        para += cyfra == 0 ? znak(Wypelniacze, losujZ(losuj, sizeof(Wypelniacze) - 1)) : QChar::fromLatin1(kHex[cyfra]);
    return para;
}

QString UzupelnijKodKresk(const QString &kodKresk)
{
    return kodKresk.size() == 15 ? kodKresk + QLatin1Char('0') : kodKresk;
}

TKodBonu UtworzKod(qint32 N, const QString &NrWlasciciela, const TLosuj &losuj)
{
    const quint32 k = quint32(N) % 16;
    // Only the last eight digits count: 1234 gives "00001234", 123456789 gives "23456789".
    const QString S8 = QString::number(N).rightJustified(8, QLatin1Char('0')).right(8);
    const QString T6 = S8.right(6);

    QString R8;
    QChar poprzedni;
    for (const QChar c : S8) {
        if (c != QLatin1Char('0')) {
            R8 += c;
            continue;
        }
        QChar z = znak(Zamienniki, losujZ(losuj, sizeof(Zamienniki) - 1));
        // One redraw makes equal neighbours among the substitutes rarer, but does not rule them
        // out.
        if (z == poprzedni)
            z = znak(Zamienniki, losujZ(losuj, sizeof(Zamienniki) - 1));
        R8 += z;
        poprzedni = z;
    }

    // The zeros guarantee three characters to index, even for an empty owner number.
    const QString O = NrWlasciciela + QStringLiteral("000");
    const quint32 bajty[3] = {bajt(O[2]), bajt(O[1]), bajt(O[0])};
    QString E;
    for (int i = 0; i < 3; ++i) {
        E += znak(Tablica, bajty[i] & 0xF);
        // The highest index is 15 + 15 + 1 = 31, the last character of Tablica.
        E += znak(Tablica, k + (bajty[i] >> 4) + (i == 1 ? 1 : 0));
    }

    TKodBonu w;
    w.KodBonu = R8 + E + ParaKontrolna(E + R8, losuj);

    const QString P = ParaKontrolna(E + R8, losuj);
    const bool nieparzysty = N % 2 != 0;
    // For owner "123" an odd number writes 49 50 51, an even one 51 49 50.
    const int kolejnosc[3] = {nieparzysty ? 0 : 2, nieparzysty ? 1 : 0, nieparzysty ? 2 : 1};
    QString kresk;
    for (const int i : kolejnosc)
        kresk += QString::number(bajt(O[i]));
    const quint32 Y = nieparzysty ? bajt(P[1]) * 100 + bajt(P[0]) : bajt(P[0]) * 100 + bajt(P[1]);
    kresk += QString::number(Y);
    if (Y >= 100 && Y < 1000)
        kresk += nieparzysty ? QLatin1Char('9') : QLatin1Char('8');
    kresk += T6;
    w.KodKresk = UzupelnijKodKresk(kresk);
    return w;
}

QString PodzielKodNaCzesci(const QString &kod)
{
    QStringList czesci;
    for (int i = 0; i < kod.size(); i += 2)
        czesci << kod.mid(i, 2);
    return czesci.join(QStringLiteral(" - "));
}

} // namespace vask::loyalty::kodybonow
