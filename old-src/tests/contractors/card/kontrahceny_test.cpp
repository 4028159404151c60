/*
 * Tests TKontrahCeny, the list of a contractor's prices and deviations, with no window. The
 * edytujCene callback takes the place of the edit dialog: it records what it was given and returns
 * a prepared answer, and the list then writes to the table rabaty and reloads. Values are stored
 * in hundredths, and a deviation that raises the price is negative; the dialog sees a positive
 * amount and a separate sign. Own rows have kontrahtyp 1 and group rows 101.
 */
#include "contractors/card/kontrahceny.h"

#include "cardprompt.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

class KontrahCenyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .IndTow = "B-1", .CenaSprzedazy = 599, .TypPozTow = 1, .Obrot = 4123});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Benzyna", .IndTow = "A-2", .CenaSprzedazy = 650, .TypPozTow = 1,
                              .Obrot = 5000});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Myjnia", .IndTow = "C-3", .CenaSprzedazy = 2500, .TypPozTow = 8,
                              .Obrot = 20000});
        // The contractor's own deviation of -0.05 zł/jm, a group row for item 2.
        exec(QStringLiteral("insert into rabaty (id, kontrahid, poztowid, rabatprocentowy, rabatwartosc, typ, kontrahtyp) values "
                            "(10, 7, 1, 0, -5, 106, 1), (11, 3, 2, 1, 150, 108, 101), (12, 8, 2, 0, 100, 106, 1)"));
    }
    TKontrahCeny &open()
    {
        ceny = std::make_unique<TKontrahCeny>(db());
        // Keeps the values offered for editing in seen. An empty answer acts as Cancel, so nothing
        // is written.
        ceny->edytujCene = [this](TCenaDane &d) {
            seen = d;
            if (!answer)
                return false;
            d = *answer;
            return true;
        };
        // Opens contractor 7 in group 3. Row 10 is its own and row 11 the group's; row 12 belongs
        // to contractor 8 and stays out, so two rows are listed.
        ceny->Otworz(7, 3);
        return *ceny;
    }
    // Finds a row by ID, because positions change with the order and after a reload. Needs open()
    // first; returns -1 if the row is not listed.
    int indexOf(int id)
    {
        for (int i = 0; i < ceny->Wiersze().size(); ++i)
            if (ceny->Wiersze().at(i).ID == id)
                return i;
        return -1;
    }
    std::unique_ptr<TKontrahCeny> ceny;
    std::optional<TCenaDane> answer;
    TCenaDane seen;
    test::QueuePrompt prompts;
};

TEST_F(KontrahCenyTest, CellTextsAndColours)
{
    // A raw value of 10000 is one hundredth of a złoty or of a percent, so -5 * 10000 shows as
    // 0,050. The fixed case is 527.9 hundredths, rounded to 5,28, and its percent flag has no
    // effect.
    struct Case
    {
        const char *name;
        int typ, proc;
        qint64 raw;
        const char *text;
        KolorCeny kolor;
    } cases[] = {
        {"base up", 106, 0, -5 * 10000, "4,123 + 0,050 zł/jm", KolorCeny::Niebieski},
        {"base down percent", 106, 1, 250 * 10000, "4,123 - 2,500 %", KolorCeny::Czerwony},
        {"dispenser up", 108, 0, -12 * 10000, "dystr + 0,12 zł/jm", KolorCeny::Niebieski},
        {"dispenser down", 108, 1, 150 * 10000, "dystr - 1,50 %", KolorCeny::Czerwony},
        {"fixed", 1, 1, 5279 * 1000, "5,28 zł/jm", KolorCeny::Normalny},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TStalaCena r;
        r.Typ = c.typ;
        r.RabatProcentowy = c.proc;
        r.RabatWartosc = Currency::fromRaw(c.raw);
        r.Obrot = 4123;
        EXPECT_EQ(TKontrahCeny::CenaTekst(r), QString::fromUtf8(c.text));
        EXPECT_EQ(TKontrahCeny::Kolor(r), c.kolor);
        r.KontrahTyp = 101;
        // A group row gets its background only if it is a deviation; a fixed price stays plain.
        EXPECT_EQ(TKontrahCeny::TloGrupy(r), c.kolor != KolorCeny::Normalny);
    }
}

TEST_F(KontrahCenyTest, ListsOwnAndGroupRowsInTheChosenOrder)
{
    TKontrahCeny &c = open();
    ASSERT_EQ(c.Wiersze().size(), 2);
    EXPECT_EQ(c.Wiersze().at(0).Nazwa, QStringLiteral("Benzyna"));
    // Chosen before the order changes, to check that the current row remains row 10 and not merely
    // the same position.
    c.SetBiezacy(indexOf(10));
    c.SetPorzadek(TKontrahCeny::PoIndeksie);
    EXPECT_EQ(c.Wiersze().at(0).IndTow, QStringLiteral("A-2"));
    EXPECT_EQ(c.Wiersze().at(c.Biezacy()).ID, 10);
}

TEST_F(KontrahCenyTest, EditingADeviationShowsItsSignAndStoresItAgainUnchanged)
{
    TKontrahCeny &c = open();
    c.SetBiezacy(indexOf(10));
    // Without an answer the edit is cancelled, and the test sees just what the dialog would have
    // shown.
    answer.reset();
    c.Edytuj();
    EXPECT_EQ(seen.Cena, Currency::fromDecimalString(QStringLiteral("0.05")).value());
    EXPECT_EQ(seen.Znak, 1);
    EXPECT_EQ(seen.TypRabatu, 106);
    EXPECT_FALSE(seen.PozTowZmienny);
    // Handing back the same values must store -5 again: 0.05 becomes 5 hundredths, and sign 1
    // makes it negative.
    answer = seen;
    c.Edytuj();
    EXPECT_EQ(rows("select rabatwartosc, typ, rabatprocentowy from rabaty where id = 10"), "-5.0000 106 0");
    // A fixed price is never negative, whatever the sign.
    TCenaDane d = seen;
    // Sign 1 is still set from the deviation and Procent is 1, yet a fixed price stores 599 and 0:
    // both are dropped for this type.
    d.TypRabatu = 1;
    d.Procent = 1;
    d.Cena = Currency::fromDecimalString(QStringLiteral("5.99")).value();
    answer = d;
    c.Edytuj();
    EXPECT_EQ(rows("select rabatwartosc, typ, rabatprocentowy from rabaty where id = 10"), "599.0000 1 0");
}

TEST_F(KontrahCenyTest, GroupRowsAreNotEditedButDeletedForTheWholeGroup)
{
    TKontrahCeny &c = open();
    c.SetBiezacy(indexOf(11));
    // An answer is ready, so if the edit went past the refusal, row 11 would change.
    answer = TCenaDane{};
    c.Edytuj();
    EXPECT_EQ(prompts.texts, QStringList{"Nie można edytować cen/odchyleń ustawianych na grupę kontrahentów !!!"});
    EXPECT_EQ(rows("select rabatwartosc from rabaty where id = 11"), "150.0000");

    // "Nowy" for the group's item adds an own row beside the group's.
    TCenaDane d;
    d.PozTowID = 2;
    d.TypRabatu = 108;
    d.Znak = 1;
    d.Procent = 0;
    d.Cena = Currency::fromDecimalString(QStringLiteral("0.1")).value();
    answer = d;
    c.Nowy();
    // The amount 0.1 with sign 1 is stored as -10 in a new row for contractor 7, while the rows of
    // the group and of contractor 8 keep their values.
    EXPECT_EQ(rows("select kontrahid, rabatwartosc, typ, kontrahtyp from rabaty where poztowid = 2 order by kontrahid"),
              "3 150.0000 108 101 | 7 -10.0000 108 1 | 8 100.0000 106 1");
    EXPECT_EQ(c.Wiersze().size(), 3);
    EXPECT_EQ(c.Wiersze().at(c.Biezacy()).KontrahTyp, 1);
    // Again for the same item: the own row keeps its kind and takes the value.
    d.TypRabatu = 106;
    // With sign 0 the same 0.1 is stored as 10. The requested type 106 is ignored, since the
    // existing row keeps 108.
    d.Znak = 0;
    answer = d;
    c.Nowy();
    EXPECT_EQ(rows("select rabatwartosc, typ from rabaty where poztowid = 2 and kontrahid = 7"), "10.0000 108");

    prompts.clear();
    c.SetBiezacy(indexOf(11));
    // Confirming the question deletes the group's own row, not just its place in this contractor's
    // list.
    prompts.answers = {Prompt::Yes};
    c.Usun();
    EXPECT_EQ(prompts.texts, QStringList{"Czy chcesz usunąć stałą cenę dla wybranego towaru?"});
    EXPECT_EQ(rows("select count(*) from rabaty where id = 11"), "0");
}

TEST_F(KontrahCenyTest, AWriteErrorIsShownAndTheListRefreshed)
{
    TKontrahCeny &c = open();
    // Makes the database refuse the write: 20000 złoty is 2000000 hundredths, above the limit,
    // while the rows already present pass.
    exec(QStringLiteral("alter table rabaty add constraint rabaty_limit check (rabatwartosc < 1000000)"));
    TCenaDane d;
    d.PozTowID = 3;
    d.TypRabatu = 1;
    d.Cena = Currency::fromInt(20000);
    answer = d;
    c.Nowy();
    ASSERT_EQ(prompts.captions, QStringList{"Błąd"});
    EXPECT_EQ(rows("select count(*) from rabaty where poztowid = 3"), "0");
    EXPECT_EQ(c.Wiersze().size(), 2);
}

} // namespace
} // namespace vask::contractors
