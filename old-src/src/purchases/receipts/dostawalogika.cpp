/*
 * Calculates a delivery's margins and totals and decides whether it may be confirmed. SumujDostawe
 * adds up the lines and marks purchases dearer than their sale; SprawdzZatwierdzenie reads such
 * sums together with the settings and refuses, asks or accepts. Prices arrive in hundredths and
 * VAT rates in hundredths of a percent, and the small helpers convert them. Item data and the
 * user's answer come through callbacks, so nothing here touches the database or a window.
 */
#include "purchases/receipts/dostawalogika.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/rounding.h"

namespace vask::purchases {

namespace {

const Currency kSto = Currency::fromInt(100);
const Currency kDziesiecTysiecy = Currency::fromInt(10000);

Currency zGroszy(Currency setne) { return setne.dividedBy(kSto); }
// The rate is in hundredths of a percent: 2300 is 23 %, so 100 gives 100 * 2300 / 10000 = 23.
Currency procentOd(Currency c, qint32 setneProcenta)
{
    return c.mulDiv(Currency::fromInt(setneProcenta), kDziesiecTysiecy);
}

TWynikZatwierdzenia odmowa(const QString &tytul, const QString &tekst) { return {false, tytul, tekst}; }

} // namespace

QString LiczbaBezZer(Currency v, int miejsca)
{
    QString t = numtext::formatCurrency(v, numtext::displayMask(qBound(0, miejsca, 4)));
    // Zeros are cut only behind a decimal separator; otherwise 100 would shrink to 1. A 12 shown
    // with two places loses both zeros and then the separator.
    if (t.contains(numtext::kDecimalSeparator)) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(numtext::kDecimalSeparator))
            t.chop(1);
    }
    return t;
}

// The margin is the share of the gross sale price left after the gross purchase price. With
// CenaSprzed 615, CenaJed 400, VAT 2300 and equal quantities: 4.00 + 0.92 = 4.92, and (6.15 -
// 4.92) * 100 / 6.15 gives "20 %".
QString MarzaPozycji(const sales::TePozDostawy &poz)
{
    const auto &r = *poz.Rec;
    const Currency s = RoundCurrDec(2, zGroszy(Currency::fromInt(r.CenaSprzed)));
    // A zero sale price would be the divisor below.
    if (s == Currency())
        return QStringLiteral("?");
    Currency g = zGroszy(r.CenaJed);
    // Restates the price per sale unit: 10 packs at 24.00 sold as 240 pieces cost 1.00 each. A
    // zero sale quantity leaves the price as it is.
    if (r.IloscSprz != Currency())
        g = g.mulDiv(r.Ilosc, r.IloscSprz);
    g = RoundCurrDec(2, g + procentOd(g, r.VatProcent));
    return numtext::formatCurrency((s - g).mulDiv(kSto, s), QStringLiteral(",0")) + QStringLiteral(" %");
}

QStringList TSumyDostawy::Panele() const
{
    const QString zl = QStringLiteral(" zł");
    return {
        QStringLiteral("Wart zakupu netto: ") + numtext::formatCurrency(Netto, QStringLiteral(",0.0000")) + zl,
        QStringLiteral("Wart zakupu VAT: ") + numtext::formatCurrency(Brutto - Netto, QStringLiteral(",0.0000")),
        QStringLiteral("Wart zakupu brutto: ") + numtext::formatCurrency(Brutto, QStringLiteral(",0.00")) + zl,
        QStringLiteral("Wart sprz brutto: ") + numtext::formatCurrency(SprzedazZaokr, QStringLiteral(",0.00")) + zl,
    };
}

TSumyDostawy SumujDostawe(const std::vector<sales::TePozDostawy *> &pozycje,
                          const std::function<qint32(qint32 pozTowID)> &wielkosc)
{
    TSumyDostawy s;
    for (const sales::TePozDostawy *poz : pozycje) {
        const auto &r = *poz->Rec;
        // Without the callback every item counts with size 1.
        const qint32 f = wielkosc ? wielkosc(r.PozTowID) : 1;
        const Currency n = RoundCurrDec(2, r.ZakupNetto);
        // VAT is taken from the rounded net value, while the totals add the unrounded one: net
        // 10.004 at 2300 gives VAT 2.30 and raises Brutto by 12.304.
        const Currency v = RoundCurrDec(2, procentOd(n, r.VatProcent));
        const Currency u = RoundCurrDec(2, zGroszy(r.CenaJed));
        const Currency b = RoundCurrDec(2, procentOd(u, r.VatProcent));
        const Currency gbu = (u + b).multipliedBy(r.Ilosc);
        const Currency sprz = Currency::fromInt(f).multipliedBy(r.Ilosc).multipliedBy(
            zGroszy(Currency::fromInt(r.CenaSprzed)));
        const Currency sprzR = RoundCurrDec(2, sprz);
        // Compared line by line, so a single dear line sets the flag even when the other lines
        // make up for it.
        if (gbu > sprzR)
            s.ZakupWiekszyJedn = true;
        s.Netto += r.ZakupNetto;
        s.Brutto += r.ZakupNetto + v;
        s.Sprzedaz += sprz;
        s.SprzedazZaokr += sprzR;
        s.BruttoWgJednostek += gbu;
    }
    return s;
}

// The checks run in order and the first refusal ends them, so its text is the one returned. The
// user can agree to the price question and still be refused by a later check.
TWynikZatwierdzenia SprawdzZatwierdzenie(const TDaneZatwierdzenia &d,
                                         const std::function<bool(const QString &pytanie)> &pytaj)
{
    const QString ostrzezenie = QStringLiteral("Ostrzeżenie");
    if (d.KontrahID == 0)
        return odmowa(ostrzezenie, QStringLiteral("Brak wybranego dostawcy"));
    for (const sales::TePozDostawy *poz : d.Pozycje) {
        const qint32 id = poz->Rec->PozTowID;
        if (d.Zablokowany && d.Zablokowany(id))
            return odmowa(QStringLiteral("Uwaga"), (d.Nazwa ? d.Nazwa(id) : QString())
                                                       + QStringLiteral(" jest towarem bez możliwości przyjęcia na magazyn !"));
    }
    if (d.Sumy.ZakupWiekszyNizSprz() || d.Sumy.ZakupWiekszyJedn) {
        // With this setting the excess is a plain refusal and pytaj is not called.
        if (d.PZSprCenaSprzWiekszaOdZakupu)
            return odmowa(QStringLiteral("Uwaga"), QStringLiteral("Wartość zakupu jest większa niż wartość sprzedaży ! "));
        if (!pytaj(QStringLiteral("Wartość zakupu jest większa niż wartość sprzedaży !\r\n"
                                  "Czy mimo to chcesz zatwierdzić dokument?")))
            return odmowa({}, {});
    }
    if (!d.PZCenaZakZerowa) {
        for (const sales::TePozDostawy *poz : d.Pozycje)
            if (poz->Rec->ZakupNetto == Currency())
                return odmowa(ostrzezenie, QStringLiteral("Wszystkie pozycje muszą mieć wpisaną cenę zakupu ! "));
    }
    // An empty list passes through both loops above without a refusal, so it needs its own check.
    if (d.Pozycje.empty())
        return odmowa(ostrzezenie, QStringLiteral("Nie wprowadzono żadnych pozycji dostawy!"));
    // A number made only of spaces counts as missing.
    if (d.NrDokZak.trimmed().isEmpty())
        return odmowa(ostrzezenie, QStringLiteral("Nie podano numeru WZ dostawcy!"));
    return {};
}

} // namespace vask::purchases
