/*
 * Builds the two sides a promotion test brings together: a rule row in the database and a position
 * in memory. Set-up creates item 10 first, then a test stores its rule through the base fixture
 * and appends a position that starts with no discount. Both sides must name the same item for the
 * rule to concern that position.
 */
#pragma once

#include "discountfixture.h"
#include "discounts/pozycje.h"

namespace vask::discounts::test {

// Item 10 (an article of group 7) at 6.00; promotions of 2024 from 08:00
// to 16:00 every day unless told otherwise.
class PromoTest : public DiscountTest
{
protected:
    void SetUp() override
    {
        DiscountTest::SetUp();
        item(10, 2, 7);
    }
    // RabatWartosc in hundredths as the table holds it.
    void promo(int typ, int pozTowId, int wartosc, int procentowy, QVariantMap more = {})
    {
        // Fills a key only when the caller didn't give it, so values in more win. They are SQL
        // fragments, which is why the dates carry their own quotes.
        const auto def = [&](const char *k, const QVariant &v) {
            if (!more.contains(QString::fromLatin1(k)))
                more[QString::fromLatin1(k)] = v;
        };
        def("dataod", QStringLiteral("'2024-01-01 00:00'"));
        def("datado", QStringLiteral("'2024-12-31 23:59'"));
        def("dni", 127);
        def("godzod", QStringLiteral("'1899-12-30 08:00'"));
        def("godzdo", QStringLiteral("'1899-12-30 16:00'"));
        // Set without that check, so the parameters beat the same keys in more.
        more[QStringLiteral("rabatprocentowy")] = procentowy;
        more[QStringLiteral("rabatwartosc")] = wartosc;
        rule(0, 0, typ, pozTowId, more);
    }
    // One position of item 10 at 'price' in memory.
    static void position(TMemPozycje &p, const char *price = "6", const char *ilosc = "1", int pozTow = 10, int typ = 2)
    {
        p.AppendPosition({{QStringLiteral("ID"), 1}, {QStringLiteral("PozTowID"), pozTow}, {QStringLiteral("TypPozTow"), typ},
                          {QStringLiteral("TankID"), 0}, {QStringLiteral("Ilosc"), QVariant::fromValue(C(ilosc))},
                          {QStringLiteral("CenaKartoteka"), QVariant::fromValue(C(price))},
                          {QStringLiteral("CenaBezRabatu"), QVariant::fromValue(C(price))},
                          {QStringLiteral("Cena"), QVariant::fromValue(C(price))}, {QStringLiteral("RabatTyp"), 0},
                          {QStringLiteral("RabatWartosc"), QVariant::fromValue(Currency())}});
    }
};

} // namespace vask::discounts::test
