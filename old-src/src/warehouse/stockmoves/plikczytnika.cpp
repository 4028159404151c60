/*
 * Turns the raw bytes of the reader's file into counted lines and loads the settings that say
 * which field is which. Wczytaj supplies the separator and field numbers, CzytajPlikCzytnika
 * splits each line by them, and liczba reads the numbers. The first line without a barcode ends
 * the parse, so the caller gets the lines before it and its number.
 */
#include "warehouse/stockmoves/plikczytnika.h"

#include "core/settings/regaccess.h"
#include "core/util/codepages.h"
#include "core/util/rounding.h"
#include "core/util/texthelpers.h"

#include <QStringList>

namespace vask::warehouse {

namespace {

// A decimal in the local (Polish) form or with a point; anything else 0.
Currency liczba(const QString &t)
{
    // Ordinary and no-break spaces go first, as they may group thousands: "1 234,50" becomes
    // "1234.50".
    QString s = t.trimmed();
    s.remove(QChar(0xA0)).remove(QLatin1Char(' '));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.isEmpty())
        return Currency();
    try {
        return Currency::fromDecimalString(s).value_or(Currency());
    } catch (const std::exception &) {
        return Currency(); // out of range: unreadable as the rest
    }
}

} // namespace

TUstawieniaCzytnika TUstawieniaCzytnika::Wczytaj()
{
    TUstawieniaCzytnika u;
    TRegAccess *g = GlobalRegAccess();
    if (!g)
        return u;
    const QString s = QStringLiteral("Inwentaryzator");
    const QString sep = g->ReadString(s, QStringLiteral("Separator"), QStringLiteral(","));
    // An empty stored separator falls back to the comma, since at(0) needs a character.
    u.Separator = sep.isEmpty() ? QLatin1Char(',') : sep.at(0);
    u.NrPolaKoduKresk = g->ReadInteger(s, QStringLiteral("NrPolaKoduKresk"), 2);
    u.NrPolaIlosc = g->ReadInteger(s, QStringLiteral("NrPolaIlosc"), 3);
    u.NrPolaCena = g->ReadInteger(s, QStringLiteral("NrPolaCena"), 4);
    return u;
}

TPlikCzytnika CzytajPlikCzytnika(const QByteArray &dane, const TUstawieniaCzytnika &u)
{
    TPlikCzytnika w;
    const QStringList linie = decodeCodePage(dane, CodePage::Windows1250).split(QLatin1Char('\n'));
    for (int i = 0; i < linie.size(); ++i) {
        const QString l = linie.at(i).trimmed();
        if (l.isEmpty())
            continue;
        QStringList pola;
        PodzielTekst(u.Separator, l, pola, false);
        const QString kod = PobierzPozycjeListy(pola, u.NrPolaKoduKresk);
        if (kod.isEmpty()) {
            w.BlednaLinia = i + 1;
            return w;
        }
        TLiniaPlikuKorekty x;
        // Blank lines are skipped but still counted, so the number matches the file.
        x.NrLinii = i + 1;
        x.Tekst = l;
        x.KodKresk = kod;
        x.Ilosc = liczba(PobierzPozycjeListy(pola, u.NrPolaIlosc));
        const Currency grosze = liczba(PobierzPozycjeListy(pola, u.NrPolaCena));
        // Raw values carry four decimals: 1250 grosze is 12500000, which over 100 * 10000 gives
        // 12.50 zł.
        x.Cena = RoundDecRatio(2, grosze.raw(), __int128(100) * Currency::kScale);
        w.Linie << x;
    }
    return w;
}

} // namespace vask::warehouse
