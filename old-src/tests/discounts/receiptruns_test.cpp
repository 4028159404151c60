// Every calculator over one varied receipt, in several sale contexts, against
// the results and discount log lines it is known to give (golden/). The
// receipt holds each kind of position and rule the calculators tell apart:
// item, goods-group, goods-kind and customer-group rules with fixed and
// turnover parts, stop limits, fixed prices and deviations, fuellings,
// promotions by item, group, hours, days, threshold and options, manual
// discounts, sets, top-up items, an unknown item and prices that would fall
// to zero. With VASK_UPDATE_GOLDEN set the test writes the file instead.

#include "discountfixture.h"
#include "promofixture.h"

#include "db/sql/roundtrips.h"
#include "discounts/calculators/dmrabatcbazowa.h"
#include "discounts/calculators/dmrabatkartakontrah.h"
#include "discounts/pozycje.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace vask::discounts::test {
namespace {

// Settings section shared by SetUp, which writes the fixed values, and run(), which adds
// KtoryRabat for its context. The section and one value inside it both end in LoyalityCardPrefix,
// so a search for that name finds the two.
const QString kKartyParagonu = QStringLiteral("Sprzedaz\\LoyalityCardPrefix");

// Quantities and prices stay text because fillMemory turns them into Currency with C() while
// fillTable pastes them into SQL. A value therefore has to be readable both ways, with a decimal
// point and no unit.
struct Position
{
    int id, item, typ, tank;
    const char *ilosc, *price;
    // A reczny of 0 is stored as null by both fill methods, not as zero. Position 25 is the one
    // that sets these last three fields.
    int reczny = 0, rabatTyp = 0;
    const char *rabatWartosc = "0";
};

// IDs must stay below 100, since copies of the receipt are numbered 100 apart. Some items come
// more than once on purpose: item 15 with a fuelling and without (6 and 7), item 29 as 2 and as 5
// pieces (21 and 22), item 10 without and with a manual discount (1 and 25). Changing a row or the
// order changes the golden file.
const Position kReceipt[] = {
    {1, 10, 2, 0, "2", "6"},        {2, 11, 2, 0, "1", "6"},       {3, 12, 2, 0, "3", "4.5"},
    {4, 13, 4, 0, "1", "12.99"},    {5, 14, 8, 0, "1", "20"},      {6, 15, 1, 77, "40.5", "6.29"},
    {7, 15, 1, 0, "10", "6.29"},    {8, 16, 2, 0, "1", "3.33"},    {9, 17, 2, 0, "1", "5"},
    {10, 18, 2, 0, "1", "5"},       {11, 19, 2, 0, "1", "5"},      {12, 20, 16, 0, "1", "9"},
    {13, 21, 2, 0, "1", "6"},       {14, 22, 2, 0, "1", "6"},      {15, 23, 2, 0, "2", "6"},
    {16, 24, 1, 78, "20", "6.49"},  {17, 25, 2, 0, "1", "7.77"},   {18, 26, 2, 0, "1", "6"},
    {19, 27, 2, 0, "1", "6"},       {20, 28, 2, 0, "1", "6"},      {21, 29, 2, 0, "2", "6"},
    {22, 29, 2, 0, "5", "6"},       {23, 30, 2, 0, "1", "6"},      {24, 31, 2, 0, "1", "6"},
    {25, 10, 2, 0, "1", "6", 1, 1, "10"},                          {26, 99, 2, 0, "1", "1"},
    {27, 11, 2, 0, "1", "0.4"},     {28, 32, 2, 0, "1", "0.25"},   {29, 13, 4, 0, "7", "1.01"},
};

// SetUp builds the goods, contractors, rules, promotions, past sales and settings. run() then puts
// the receipt through one calculator and returns the outcome as text, which both tests compare.
class ReceiptRunsTest : public PromoTest
{
protected:
    void SetUp() override
    {
        PromoTest::SetUp(); // item 10, an article of group 7
        exec(QStringLiteral("insert into vat (id, wartosc, symbol) values (21, 2300, 1), (22, 800, 2)"));
        exec(QStringLiteral("insert into formplat (id, nazwa, typ) values (9101, 'gotówka', 1), (9102, 'przelew', 2)"));
        // The base SetUp has already inserted item 10, so it gets its vatid and obrot by an update
        // and is left out of the table below.
        exec(QStringLiteral("update poztow set vatid = 21, obrot = 4878 where id = 10"));
        // typ repeats the kind that kReceipt gives for the same item, such as 8 for item 14, so
        // the two tables have to be changed together. Items 17, 18 and 19 differ only in opcje:
        // 64, 192 and 128, where 192 is the other two bits together.
        const struct
        {
            int id, typ, grupa, opcje, obrot, vat;
        } items[] = {
            {11, 2, 7, 0, 4000, 21},  {12, 2, 8, 0, 3000, 22},  {13, 4, 8, 0, 10000, 21}, {14, 8, 9, 0, 15000, 21},
            {15, 1, 9, 0, 5000, 21},  {16, 2, 0, 0, 2500, 21},  {17, 2, 7, 64, 4000, 21}, {18, 2, 7, 192, 4000, 21},
            {19, 2, 7, 128, 4000, 21}, {20, 16, 7, 0, 0, 21},   {21, 2, 7, 0, 4000, 21},  {22, 2, 8, 0, 4878, 21},
            {23, 2, 8, 0, 4878, 22},  {24, 1, 9, 0, 5000, 21},  {25, 2, 11, 0, 6000, 21}, {26, 2, 11, 0, 4878, 21},
            {27, 2, 10, 0, 4878, 21}, {28, 2, 11, 0, 4878, 21}, {29, 2, 11, 0, 4878, 21}, {30, 2, 11, 0, 4878, 21},
            {31, 2, 11, 0, 4878, 21}, {32, 2, 8, 0, 200, 21},
        };
        for (const auto &i : items)
            item(i.id, i.typ, i.grupa, i.opcje, {.VATID = i.vat, .Obrot = i.obrot});
        // The table above can only give a number, 0 for this item. Null is the other way a row can
        // be without a group, and item 16 brings it into the runs.
        exec(QStringLiteral("update poztow set grupaid = null where id = 16"));
        // Position 27 sells item 11 at 0.4, below this 0.5, while position 2 sells it at 6, so the
        // column meets a price on either side of it.
        exec(QStringLiteral("update poztow set maxrabatkwota = 0.5 where id in (11, 26)"));
        // These ids are the TankID values of positions 6 and 16. The price 659 differs from the
        // 6.29 on position 6, while 649 agrees with the 6.49 on position 16, so the runs see a
        // fuelling price of both sorts.
        exec(QStringLiteral("insert into tankowania (id, cenajedn) values (77, 659), (78, 649)"));

        // 1 and 3 of customer group 50; 2 of group 60, excluded from
        // promotions, its base prices rounded twice; 3 with stop limits and
        // overdue debt; 8 a fleet-card company.
        contractor(1, 50, {.TypKontrah = 1});
        contractor(2, 60, {.TypKontrah = 1, .Opcje = 16384 | 0x100000});
        contractor(3, 50, {.TypKontrah = 1});
        contractor(8, 50, {.TypKontrah = 8});
        exec(QStringLiteral("update kontrahent set maxlimit4rabatstalyon = 1, maxlimit4rabatstaly = 100, "
                            "maxlimit4rabatzmiennyon = 1, maxlimit4rabatzmienny = 1000 where id = 3"));

        // Adds the columns of a fixed discount to 'more', which is taken by value, so the caller's
        // own columns, such as stacjatyp, stay in the result. proc is the percentage flag:
        // fixed(500, 1) marks 500 as a percentage, fixed(30, 0) marks 30 as an amount.
        const auto fixed = [](int wartosc, int proc, QVariantMap more = {}) {
            more[QStringLiteral("rabatstalyon")] = 1;
            more[QStringLiteral("rabatprocentowy")] = proc;
            more[QStringLiteral("rabatwartosc")] = wartosc;
            return more;
        };
        // Adds the turnover columns to a map that may already hold a fixed part. The arguments are
        // easy to swap: for item 10 below they are step 50, percentage flag 1, maximum 300,
        // quantity flag 1, start 2, delta 3 and summing flag 1.
        const auto variable = [](QVariantMap m, int krok, int proc, int max, int ilosciowy, const char *start,
                                 const char *delta, int sumuj) {
            m[QStringLiteral("rabatzmiennyon")] = 1;
            m[QStringLiteral("rabatzmiennyprocentowy")] = proc;
            m[QStringLiteral("rabatzmiennywartosc")] = krok;
            m[QStringLiteral("rabatwartoscmax")] = max;
            m[QStringLiteral("obrotyiloscon")] = ilosciowy;
            m[QStringLiteral("obrotystart")] = QString::fromLatin1(start);
            m[QStringLiteral("obrotydelta")] = QString::fromLatin1(delta);
            m[QStringLiteral("sumowacrabaty")] = sumuj;
            return m;
        };
        // Contractors 1 and 3 get the same turnover rules and, further down, the same past sales,
        // so for these goods they differ by the stop limits and the debt of contractor 3.
        for (int k : {1, 3}) {
            rule(k, 1, 2, 10, variable(fixed(500, 1), 50, 1, 300, 1, "2", "3", 1));
            rule(k, 1, 3, 8, variable(fixed(30, 0), 5, 0, 25, 0, "10", "20", 0));
        }
        rule(1, 1, 2, 11, fixed(1000, 1));
        rule(1, 1, 102, 4, fixed(300, 1));
        // Two rules for one item that differ in stacjatyp and in amount, 20 for type 3 and 40 for
        // type 1, so that the price of position 3 depends on which of them is taken.
        rule(1, 1, 2, 12, fixed(20, 0, {{QStringLiteral("stacjatyp"), 3}}));
        rule(1, 1, 2, 12, fixed(40, 0, {{QStringLiteral("stacjatyp"), 1}}));
        rule(1, 1, 2, 15, fixed(10, 0));
        // From here to the rules of the customer groups the columns are passed directly and not
        // through fixed(), so these calls leave rabatstalyon out.
        rule(1, 1, 1, 21, {{QStringLiteral("rabatprocentowy"), 0}, {QStringLiteral("rabatwartosc"), 525}});
        // Contractor 2 has the same two rules as contractor 1 for items 22 and 23, one with the
        // percentage flag and one with an amount, so his option bits act on goods that contractor
        // 1 buys without them.
        for (int k : {1, 2}) {
            rule(k, 1, 106, 22, {{QStringLiteral("rabatprocentowy"), 1}, {QStringLiteral("rabatwartosc"), 500}});
            rule(k, 1, 106, 23, {{QStringLiteral("rabatprocentowy"), 0}, {QStringLiteral("rabatwartosc"), 20}});
        }
        rule(1, 1, 108, 24, {{QStringLiteral("rabatprocentowy"), 1}, {QStringLiteral("rabatwartosc"), 200}});
        rule(1, 1, 108, 15, {{QStringLiteral("rabatprocentowy"), 0}, {QStringLiteral("rabatwartosc"), 5}});
        // With 101 as the second argument the first is a customer group, not a contractor: 50
        // covers contractors 1, 3 and 8, and 60 covers contractor 2. Contractor 8 has no rules of
        // his own, so these are what his run can find.
        rule(50, 101, 2, 25, fixed(700, 1));
        rule(50, 101, 3, 9, fixed(100, 1));
        rule(50, 101, 102, 2, fixed(5, 0));
        rule(60, 101, 3, 11, fixed(250, 1));

        // Item 26 is covered three times: by 500 with the percentage flag, by 40 without it, and
        // through its group 11 by the last promotion of this list.
        promo(2, 26, 500, 1);
        promo(2, 26, 40, 0);
        promo(3, 10, 800, 1);
        promo(2, 10, 1000, 1);
        // The id is set by hand because contexts in both tests choose this promotion with
        // SetRabatId(7028).
        promo(2, 28, 1500, 1, {{QStringLiteral("opcje"), 1}, {QStringLiteral("id"), 7028}});
        // The threshold is 5. Position 21 holds 2 pieces of item 29 and position 22 holds 5, so
        // one lies below it and the other exactly on it.
        promo(2, 29, 1200, 1, {{QStringLiteral("rabatod"), 5}});
        // The value carries its own SQL quotes. 1899-12-30 is the zero day of Delphi's date type,
        // so the column means a time of day, 13:00, which is compared with the clock run() hands
        // to the calculator.
        promo(2, 30, 1200, 1, {{QStringLiteral("godzod"), QStringLiteral("'1899-12-30 13:00'")}});
        promo(2, 31, 1200, 1, {{QStringLiteral("dni"), 32}});
        promo(3, 7, 300, 1);
        promo(3, 11, 200, 0);

        // The turnover since the last numbered invoice with the item, and
        // the overdue debt of contractor 3.
        exec(QStringLiteral("set session_replication_role = replica"));
        // Ids are built on k * 1000 to keep the contractors apart. For contractor 1 the invoice is
        // 1000, its lines are 1010, 1012 and 1013, and the later sales are 1101 to 1107.
        for (int k : {1, 3}) {
            const int b = k * 1000;
            insert(QStringLiteral("nagldokrozch"),
                   {{QStringLiteral("id"), b}, {QStringLiteral("typdok"), 1}, {QStringLiteral("dotyczytypdok"), 3},
                    {QStringLiteral("nrdok"), QStringLiteral("'FV/%1'").arg(k)}, {QStringLiteral("standokumentu"), 0},
                    {QStringLiteral("kontrahid"), k}, {QStringLiteral("data"), QStringLiteral("'2024-02-01 10:00'")}});
            // These goods have turnover rules: item 10 by its own rule, 12 and 13 through group 8.
            // The invoice is dated 1 February and the sales below 11 to 17 February, so the sales
            // fall after the starting point.
            for (int t : {10, 12, 13})
                insert(QStringLiteral("pozdokrozch"),
                       {{QStringLiteral("id"), b + t}, {QStringLiteral("nagldokrozchid"), b},
                        {QStringLiteral("poztowid"), t}, {QStringLiteral("ilosc"), 1}, {QStringLiteral("kwota"), 100}});
            // The amounts of one item give a different total for each choice of transaction types.
            // For item 12, G and W make 450 + 4550 = 5000, and with X it would be 14000, so a
            // change in which types count changes the turnover.
            const struct
            {
                int n;
                const char *typ;
                int item;
                const char *ilosc;
                int kwota;
            } sales[] = {{1, "G", 10, "4", 2400}, {2, "GK", 10, "1", 600}, {3, "W", 12, "2.5", 4550},
                         {4, "X", 12, "9", 9000}, {5, "Y", 13, "3", 6000}, {6, "G", 12, "1", 450},
                         {7, "TK", 13, "1", 1299}};
            for (const auto &s : sales) {
                insert(QStringLiteral("nagldokrozch"),
                       {{QStringLiteral("id"), b + 100 + s.n}, {QStringLiteral("typdok"), 2},
                        {QStringLiteral("kontrahid"), k}, {QStringLiteral("typtransakcji"), QStringLiteral("'%1'").arg(QLatin1String(s.typ))},
                        {QStringLiteral("data"), QStringLiteral("'2024-02-%1 10:00'").arg(10 + s.n)}});
                insert(QStringLiteral("pozdokrozch"),
                       {{QStringLiteral("id"), b + 100 + s.n}, {QStringLiteral("nagldokrozchid"), b + 100 + s.n},
                        {QStringLiteral("poztowid"), s.item}, {QStringLiteral("ilosc"), QString::fromLatin1(s.ilosc)},
                        {QStringLiteral("kwota"), s.kwota}});
            }
        }
        // This document is given neither a number nor lines, so it does not serve as the starting
        // point of a turnover. It is here for the 50000 that contractor 3 still owes.
        insert(QStringLiteral("nagldokrozch"),
               {{QStringLiteral("id"), 3900}, {QStringLiteral("typdok"), 1}, {QStringLiteral("kontrahid"), 3},
                {QStringLiteral("resztadozaplaty"), 50000}, {QStringLiteral("standokumentu"), 0},
                {QStringLiteral("data"), QStringLiteral("'2023-12-01 10:00'")}});
        // Joins the payment to document 3900 through dokid, and to payment form 9102 from the
        // beginning of SetUp.
        insert(QStringLiteral("fpldok"), {{QStringLiteral("id"), 3900}, {QStringLiteral("dokid"), 3900}, {QStringLiteral("tabledok"), 18},
                                          {QStringLiteral("formaplid"), 9102}, {QStringLiteral("terminpl"), 14},
                                          {QStringLiteral("kwota"), 50000}});
        // The replica role keeps PostgreSQL from firing ordinary triggers, foreign-key checks
        // among them, while these bare rows go in. It lasts for the whole session, so without this
        // line the calculators' own writes would also run without triggers.
        exec(QStringLiteral("set session_replication_role = origin"));

        reg->WriteBool(kKartyParagonu, QStringLiteral("KartyRabatoweOn"), true);
        // The card numbers in the contexts, 7770001, begin with this prefix. Change one and the
        // other has to follow.
        reg->WriteString(kKartyParagonu, QStringLiteral("LoyalityCardPrefix"), QStringLiteral("777"));
        reg->WriteString(kKartyParagonu, QStringLiteral("ArtykulyRabatWart"), QStringLiteral("2"));
        reg->WriteBool(kKartyParagonu, QStringLiteral("ArtykulyRabatProc"), true);
        reg->WriteString(kKartyParagonu, QStringLiteral("PaliwaRabatWart"), QStringLiteral("0,05"));
        reg->WriteBool(kKartyParagonu, QStringLiteral("PaliwaRabatProc"), false);
        reg->WriteString(kKartyParagonu, QStringLiteral("UslugiRabatWart"), QStringLiteral("5"));
        reg->WriteString(kKartyParagonu, QStringLiteral("PPNRabatWart"), QStringLiteral("1"));
        // Has to come after the writes, so that parameters kept from an earlier test give way to
        // the values just stored.
        TDiscountParameters::Reset();
    }

    // The receipt, or its positions 'copies' times over (each copy its own IDs).
    static void fillMemory(TMemPozycje &p, int copies = 1)
    {
        // One whole copy follows the other: with two copies, position 101 is appended after
        // position 29. The second test relies on this order when it compares the beginning of the
        // output.
        for (int c = 0; c < copies; ++c)
        for (const Position &r : kReceipt)
            p.AppendPosition({{QStringLiteral("ID"), r.id + 100 * c}, {QStringLiteral("PozTowID"), r.item},
                              {QStringLiteral("TypPozTow"), r.typ}, {QStringLiteral("TankID"), r.tank},
                              {QStringLiteral("Ilosc"), QVariant::fromValue(C(r.ilosc))},
                              {QStringLiteral("CenaKartoteka"), QVariant::fromValue(C(r.price))},
                              {QStringLiteral("CenaBezRabatu"), QVariant::fromValue(C(r.price))},
                              {QStringLiteral("Cena"), QVariant::fromValue(C(r.price))},
                              {QStringLiteral("RabatTyp"), r.rabatTyp},
                              {QStringLiteral("RabatWartosc"), QVariant::fromValue(C(r.rabatWartosc))},
                              {QStringLiteral("RabatReczny"), r.reczny ? QVariant(r.reczny) : QVariant()},
                              {QStringLiteral("CenaBazowa"), QVariant::fromValue(Currency())},
                              {QStringLiteral("Odchylenie"), QVariant::fromValue(Currency())},
                              {QStringLiteral("OdchylenieProc"), 0},
                              {QStringLiteral("CenaDystr"), QVariant::fromValue(Currency())},
                              {QStringLiteral("MagazynID"), 1}});
    }
    // Stores the receipt under station 1 and receipt 5, the pair run() opens TSprzPozycje with.
    // Position 25 gets id 1025, and 1125 in a second copy. Columns left out of the insert, such as
    // cenabazowa, take the table's defaults.
    void fillTable(int copies = 1)
    {
        // The ids repeat from run to run, so the rows of the previous run have to go first.
        exec(QStringLiteral("delete from sprz_pozycje"));
        for (int c = 0; c < copies; ++c)
        for (const Position &r : kReceipt)
            exec(QStringLiteral("insert into sprz_pozycje (id, stationid, paragid, poztowid, typpoztow, tankid, ilosc, "
                                "cena, cenabezrabatu, cenakartoteka, rabattyp, rabatwartosc, rabatreczny) "
                                "values (%1, 1, 5, %2, %3, %4, %5, %6, %6, %6, %7, %8, %9)")
                     .arg(1000 + r.id + 100 * c)
                     .arg(r.item)
                     .arg(r.typ)
                     .arg(r.tank)
                     .arg(QLatin1String(r.ilosc), QLatin1String(r.price))
                     .arg(r.rabatTyp)
                     .arg(QLatin1String(r.rabatWartosc), r.reczny ? QString::number(r.reczny) : QStringLiteral("null")));
    }

    // Walks from the first position to Eof, so the cursor is left at the end. The golden file
    // holds this very format, and a change to a field or separator changes its lines too.
    static QString dump(TPozycje &p)
    {
        QString out;
        p.First();
        while (!p.Eof()) {
            // Currency keeps four decimals, so a difference in the last one shows here and is not
            // rounded away.
            const auto m = [&](const char *f) { return p.AsCurrency(QLatin1String(f)).toDecimalString(4); };
            out += QStringLiteral("%1 %2: %3 %4 %5 %6 | %7 %8 %9 %10\n")
                       .arg(p.AsInteger(QStringLiteral("ID")))
                       .arg(p.AsInteger(QStringLiteral("PozTowID")))
                       .arg(m("CenaBezRabatu"), m("Cena"))
                       .arg(p.AsInteger(QStringLiteral("RabatTyp")))
                       .arg(m("RabatWartosc"), m("CenaBazowa"), m("Odchylenie"))
                       .arg(p.AsInteger(QStringLiteral("OdchylenieProc")))
                       .arg(m("CenaDystr"));
            p.Next();
        }
        return out;
    }

    // ktory is written to the KtoryRabat setting. Going by the contexts below, 0 takes the
    // contractor's discount, 1 the card's, 2 the larger, 3 the smaller and 4 their sum. A kontrah
    // of 0 means no contractor, an empty karta no discount card.
    struct Context
    {
        const char *name;
        int kontrah;
        const char *karta;
        bool zKarty;
        int ktory;
        // May be empty. run() calls it after the common setters, just before the positions are
        // handed over, so what it sets holds for the calculation.
        std::function<void(TdmRabatKartaKontrah &)> setup;
    };

    // What one run sent the server.
    struct Counts
    {
        int roundTrips = 0;
        int statements = 0;
    };

    // One run of 'calc' over the receipt (in memory, or in SPRZ_POZYCJE);
    // with 'counts' what the calculation alone sent is counted.
    QString run(TdmRabatKartaKontrah &calc, const Context &c, bool table, bool logged, int copies = 1,
                Counts *counts = nullptr)
    {
        // The setting stays in place after the run, which does no harm as the next run writes its
        // own.
        reg->WriteInteger(kKartyParagonu, QStringLiteral("KtoryRabat"), c.ktory);
        // With the real time the promotions bound to hours and days would give other prices
        // depending on when the test runs.
        calc.dmRabatKontrahStZm->SetClock(&clock);
        // The base-price calculators take a clock of their own as well. Where the cast gives null
        // there is none to set.
        if (auto *b = dynamic_cast<TdmRabatKartaKontrahCBazowa *>(&calc))
            b->SetClock(&clock);
        calc.SetKartaID(QString::fromLatin1(c.karta));
        calc.SetKontrahID(c.kontrah);
        calc.SetCzyKontrahentaWybranoZKarty(c.zKarty);
        if (c.setup)
            c.setup(calc);
        std::unique_ptr<TPozycje> p;
        if (table) {
            fillTable(copies);
            p = std::make_unique<TSprzPozycje>(db(), 1, 5);
        } else {
            auto m = std::make_unique<TMemPozycje>();
            fillMemory(*m, copies);
            p = std::move(m);
        }
        // The calculator gets a plain pointer, and the positions are destroyed when run() returns.
        // A calculator used again therefore needs new positions before it calculates, which it
        // gets here.
        calc.SetPozycje(p.get());
        log.clear();
        // The log was emptied just before and the switches go off again after the calculation, so
        // the lines collected belong to this run.
        SetDiscountLogSwitches(logged, logged);
        {
            // This block bounds the life of the counter. The table is filled before it and dump()
            // reads the positions after it, so neither adds to the counts.
            std::optional<db::RoundTripCounter> rt;
            if (counts)
                rt.emplace(db());
            calc.ObliczRabat();
            if (counts)
                *counts = {rt->roundTrips(), rt->statements()};
        }
        SetDiscountLogSwitches(false, false);
        QString out = dump(*p);
        if (logged)
            for (const QString &line : std::as_const(log))
                out += QStringLiteral("log: ") + line + QLatin1Char('\n');
        return out;
    }
};

// Joins the output of 56 runs into one text: for each of 4 calculators 11 contexts and 2 table
// runs, then 4 runs with a changed setting. The order of the loops is the order of the golden
// file.
TEST_F(ReceiptRunsTest, EveryCalculatorOverAVariedReceiptGivesTheKnownPricesAndLog)
{
    // The first entry has to stay first: its runs in memory record the log, and the table runs and
    // the closing runs with the changed setting use it too.
    const Context contexts[] = {
        {"contractor read from his card, discount card, sum", 1, "7770001", true, 4, {}},
        {"the larger discount", 1, "7770001", true, 2, {}},
        {"no discount card, the contractor's", 1, "", true, 0, {}},
        {"excluded from promotions, base prices rounded twice, the smaller", 2, "7770001", true, 3, {}},
        {"stop limits and overdue debt, the contractor's", 3, "7770001", true, 0, {}},
        {"the card's", 1, "7770001", true, 1, {}},
        {"no contractor", 0, "7770001", true, 4, {}},
        {"a promotion chosen by its barcode", 1, "7770001", true, 4, [](TdmRabatKartaKontrah &c) { c.SetRabatId(7028); }},
        {"contractor typed in while only card-read ones get their rules", 1, "7770001", false, 4,
         [](TdmRabatKartaKontrah &c) { c.RabatyKontrahenciTylkoWybraniZKarty = true; }},
        {"a fleet-card company typed in", 8, "7770001", false, 4,
         [](TdmRabatKartaKontrah &c) { c.RabatyKontrahenciTylkoWybraniZKarty = true; }},
        {"base price as a discount", 1, "7770001", true, 4, [](TdmRabatKartaKontrah &c) { c.CenaBazowaJakoRabat = true; }},
    };
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<TdmRabatKartaKontrah>()> make;
    } calculators[] = {
        {"TdmRabatKartaKontrah", [&] { return std::make_unique<TdmRabatKartaKontrah>(db()); }},
        {"TdmRabatKartaKontrahCBazowa", [&] { return std::make_unique<TdmRabatKartaKontrahCBazowa>(db()); }},
        {"TdmRabatKartaKontrahCBazowaPromo", [&] { return std::make_unique<TdmRabatKartaKontrahCBazowaPromo>(db()); }},
        {"TdmRabatCBazowaPlus", [&] { return std::make_unique<TdmRabatCBazowaPlus>(db()); }},
    };
    QString all;
    for (const auto &k : calculators) {
        for (const Context &c : contexts) {
            // A new calculator for each context keeps a chosen promotion or a flag set by 'setup'
            // out of the next one.
            auto calc = k.make();
            all += QStringLiteral("== %1, %2\n").arg(QLatin1String(k.name), QLatin1String(c.name));
            // c is a reference into the array, so comparing addresses picks out the first context,
            // the one that is logged.
            all += run(*calc, c, false, &c == &contexts[0]);
        }
        // The same receipt in SPRZ_POZYCJE, twice with one calculator.
        auto calc = k.make();
        // run() refills the table each time but the calculator stays, so the second pass shows
        // whether anything it kept from the first changes the prices.
        for (int i = 1; i <= 2; ++i) {
            all += QStringLiteral("== %1, %2, SPRZ_POZYCJE, run %3\n").arg(QLatin1String(k.name), QLatin1String(contexts[0].name)).arg(i);
            all += run(*calc, contexts[0], true, false);
            // Reads the rows back with SQL, so what was saved is compared as well as what the
            // positions object shows. rows() puts " | " between rows; with line breaks instead, a
            // difference points to one row.
            all += QString::fromStdString(rows("select id, cena, cenabezrabatu, rabattyp, rabatwartosc, cenabazowa, "
                                               "cenadystr, odchylenie, odchylenieproc from sprz_pozycje order by id"))
                       .replace(QStringLiteral(" | "), QStringLiteral("\n"))
                   + QLatin1Char('\n');
        }
    }
    // A promotions member asked for promotions alone by a setting.
    reg->WriteBool(QStringLiteral("Rabaty"), QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu"), true);
    TDiscountParameters::Reset();
    // The setting just written is not taken back, so these runs have to stay behind those that
    // expect it to be off.
    for (const auto &k : calculators) {
        auto calc = k.make();
        all += QStringLiteral("== %1, promotions only for contractors without their own discount\n").arg(QLatin1String(k.name));
        all += run(*calc, contexts[0], false, false);
    }

    const QString path = QStringLiteral(VASK_DISCOUNTS_GOLDEN "/receipt_runs.txt");
    QFile f(path);
    // In this mode nothing is compared and the test passes, so the differences in the written file
    // have to be read before it is kept.
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(all.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList expected = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = all.split(QLatin1Char('\n'));
    // The first line that differs, with the run it belongs to.
    QString section;
    // Runs to the end of the longer list. value() gives an empty string past the end of the
    // shorter one, so missing or surplus lines fail like changed ones.
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = expected.value(i), a = actual.value(i);
        if (e.startsWith(QStringLiteral("== ")))
            section = e;
        ASSERT_EQ(a.toStdString(), e.toStdString()) << "line " << i + 1 << " of " << path.toStdString() << " in "
                                                    << section.toStdString();
    }
}

// A run reads what its positions need in a bounded number of statements, not
// a look-up per position and rule: the receipt twice over costs what it costs
// once, in memory; in SPRZ_POZYCJE each position's saves add one round trip
// each (the restored price, the discounted one).
TEST_F(ReceiptRunsTest, ACalculationReadsInStatementsThatDoNotGrowWithThePositions)
{
    const Context contexts[] = {
        {"contractor read from his card, discount card, sum", 1, "7770001", true, 4, {}},
        {"stop limits and overdue debt, the contractor's", 3, "7770001", true, 0, {}},
        {"a promotion chosen by its barcode", 1, "7770001", true, 4, [](TdmRabatKartaKontrah &c) { c.SetRabatId(7028); }},
    };
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<TdmRabatKartaKontrah>()> make;
    } calculators[] = {
        {"TdmRabatKartaKontrah", [&] { return std::make_unique<TdmRabatKartaKontrah>(db()); }},
        {"TdmRabatKartaKontrahCBazowa", [&] { return std::make_unique<TdmRabatKartaKontrahCBazowa>(db()); }},
        {"TdmRabatKartaKontrahCBazowaPromo", [&] { return std::make_unique<TdmRabatKartaKontrahCBazowaPromo>(db()); }},
        {"TdmRabatCBazowaPlus", [&] { return std::make_unique<TdmRabatCBazowaPlus>(db()); }},
    };
    // 29 positions, the unit in which the growth of the table runs is measured below.
    const int positions = int(std::size(kReceipt));
    for (const auto &k : calculators) {
        for (const Context &c : contexts) {
            SCOPED_TRACE(std::string(k.name) + ", " + c.name);
            auto calc = k.make();
            const QString once = run(*calc, c, false, false); // prepares what the runs keep
            Counts one, two;
            // The second run with a prepared calculator must give the same prices as the first,
            // and its counts are the base for the comparison.
            EXPECT_EQ(run(*calc, c, false, false, 1, &one).toStdString(), once.toStdString());
            const QString twice = run(*calc, c, false, false, 2, &two);
            // Here 58 positions are set against 29. One look-up per position would add 29
            // statements and fail.
            EXPECT_EQ(two.statements, one.statements);
            EXPECT_EQ(two.roundTrips, one.roundTrips);
            // Two steps of reads, each one round trip, and the card's
            // settings, each read once (three round trips a setting).
            EXPECT_LE(one.roundTrips, 2 + 3 * 9) << one.roundTrips;
            // That is at most 41 statements in at most 29 round trips: the 14 reads share two
            // trips, while the settings take 27 of each.
            EXPECT_LE(one.statements, 14 + 3 * 9) << one.statements;
            // (The copy is priced after the first: the base-price members' run flags carry on.)
            EXPECT_EQ(twice.left(once.size()).toStdString(), once.toStdString());

            Counts table1, table2;
            run(*calc, c, true, false, 1, &table1);
            run(*calc, c, true, false, 2, &table2);
            // The second copy adds 29 positions with two saves each, so the difference may reach
            // 58. Comparing two table runs cancels the reads they have in common.
            EXPECT_LE(table2.roundTrips - table1.roundTrips, 2 * positions)
                << table1.roundTrips << " " << table2.roundTrips;
        }
    }
}

} // namespace
} // namespace vask::discounts::test
