// What the price-correction forms decide, over the receipt of
// korektapzfixture.h (today 2026-12-10).

#include "korektapzfixture.h"

#include "purchases/receiptcorrections/korektacenydialogi.h"
#include "purchases/receiptcorrections/korektacenypz.h"

#include <gtest/gtest.h>

namespace vask::purchases::test {
namespace {

// Tests the decisions behind the price correction forms without any window. The first cases feed
// records straight into the column text and the line logic; the later ones run a real
// TKorektaCenyPZ on the fixture's database with PustyWidok as its view. That view counts its calls
// and can run a test's lambda in place of the editor, while the correction is loaded. Warnings and
// questions still go through the fixture's boxes, so a refusal is seen both as a text there and as
// a call the view did not get.
TEST(StanKolumnyPZTest, LettersForTheBitsAndCancelledAboveAll)
{
    const struct
    {
        qint32 stan;
        const char *tekst;
    } przypadki[] = {
        {256 | 512, "F K"}, {4, " M "}, {0, "   "}, {256 | 4 | 512, "FMK"}, {8 | 256 | 512, " A "},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(StanKolumnyPZ(p.stan).toStdString(), p.tekst) << p.stan;
}

// A line of "Mleko": price in grosze, quantity, value.
db::TRecPozDokPrzych linia(const char *cenaJed, const char *ilosc, const char *wartosc)
{
    db::TRecPozDokPrzych l;
    l.PozTowID = 3;
    l.CenaJed = C(cenaJed);
    l.IloscPoK = C(ilosc);
    l.ZakupNetto = C(wartosc);
    return l;
}

TEST(KorektaPZPozLogikaTest, ValueAndPriceFollowEachOther)
{
    db::TRecPozDokPrzych l = linia("250", "3", "7.5");
    TKorektaPZPozLogika d;
    d.SetData(l, false);
    EXPECT_FALSE(d.MoznaZatwierdzic());

    // 100 over 3 is 33.33, and the new value makes the line differ from what was loaded.
    d.SetWartosc(C("100"));
    EXPECT_EQ(d.Cena(), C("33.33"));
    EXPECT_TRUE(d.MoznaZatwierdzic());

    l.IloscPoK = C("4");
    d.SetData(l, false);
    // The same price as loaded still recomputes the value, 2.5 times 4, so the 7.5 that did not
    // fit the new quantity becomes 10.
    d.SetCena(C("2.5"));
    EXPECT_EQ(d.Wartosc(), C("10"));
    // Typed back to what it was loaded with: nothing to confirm.
    l.ZakupNetto = C("10");
    d.SetData(l, false);
    d.SetCena(C("2.5"));
    EXPECT_FALSE(d.MoznaZatwierdzic());

    d.SetCena(C("3.1"));
    // GetData() writes into a copy, so the figures can be checked without altering the loaded
    // line: 3.10 is 310 grosze, and times 4 it gives 12.40.
    db::TRecPozDokPrzych w = l;
    d.GetData(w);
    EXPECT_EQ(w.CenaJed, C("310"));
    EXPECT_EQ(w.ZakupNetto, C("12.4"));
}

TEST(KorektaPZPozLogikaTest, NoQuantityKeepsTheValueAsItIs)
{
    const db::TRecPozDokPrzych l = linia("250", "0", "5");
    TKorektaPZPozLogika d;
    d.SetData(l, false);
    EXPECT_FALSE(d.WartoscEdytowalna());
    // With quantity 0 there is no price to derive from a value, so the call is ignored and both
    // figures stay as loaded.
    d.SetWartosc(C("9"));
    EXPECT_EQ(d.Wartosc(), C("5"));
    EXPECT_EQ(d.Cena(), C("2.5"));
}

class PustyWidok : public IKorektaCenyPZWidok
{
public:
    // Reports a changed line with the value 30, which is enough for the editor logic to see a
    // difference.
    bool EdytujPozycje(db::TRecPozDokPrzych &p) override
    {
        ++linie;
        p.ZakupNetto = C("30");
        return true;
    }
    void Informacja(const QString &) override {}
    bool Pytanie(const QString &) override { return true; }
    // Hands the loaded correction to the test's lambda, if there is one, and then returns false as
    // an editor left without saving.
    bool EdytujKorekte(TKorektaCenyPZ &k) override
    {
        ++edytory;
        if (wEdytorze)
            wEdytorze(k);
        return false;
    }
    void PokazDokument(const db::TRecNaglDokPrzych &, const QList<db::TRecPozDokPrzych> &) override {}
    int linie = 0, edytory = 0;
    // Runs inside Korekta(), so the reference it receives is to be used during that call.
    std::function<void(TKorektaCenyPZ &)> wEdytorze;
};

class KorektaCenyDialogiTest : public KorektaPZTest
{
protected:
    PustyWidok widok;
};

TEST_F(KorektaCenyDialogiTest, ListRefusesLockedAndOldReceipts)
{
    // With the limit at 5 and the clock on 10 December, a receipt of 20 November is too old to
    // edit while one of 1 December is not.
    reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaDokDoDniaMiesiaca"), 5);
    const struct
    {
        qint32 stan;
        QDateTime data;
        const char *tekst;
    } przypadki[] = {
        {4 | 16, QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
         "Nie można korygować dokumentu przychodu zablokowanego do korekty !!!"},
        {4, QDateTime(QDate(2026, 11, 20), QTime(9, 0)), "Nie można edytować dokumentu !!!"},
        {4, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), nullptr},
    };
    for (const auto &p : przypadki) {
        // The boxes and the view are shared by all three cases, so their records are reset for
        // each one.
        boxes.texts.clear();
        widok.edytory = 0;
        TKorektaCenyPZ k(db(), widok, {.Globalne = reg.get(), .Zegar = &clock, .UzytkownikID = 7, .Stanowisko = -1, .Drukuj = {}, .ProszeCzekac = {}});
        KorektaZListy(k, 100, p.stan, p.data, reg.get(), clock);
        if (p.tekst) {
            EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(p.tekst)});
            EXPECT_EQ(boxes.captions, QStringList{QStringLiteral("Ostrzeżenie")});
            EXPECT_EQ(widok.edytory, 0);
        } else {
            EXPECT_TRUE(boxes.texts.isEmpty());
            EXPECT_EQ(widok.edytory, 1);
        }
        boxes.captions.clear();
    }
}

TEST_F(KorektaCenyDialogiTest, EditorRefusesALineCorrectedToZeroAndAsksOnlyAfterChanges)
{
    exec(QStringLiteral("update pozdokprzych set iloscpok = 0 where id = 201"));
    widok.wEdytorze = [this](TKorektaCenyPZ &k) {
        TKorektaPZEdytorLogika e(k);
        const QDateTime dzis(QDate(2026, 12, 10), QTime(10, 0));
        EXPECT_TRUE(e.MoznaZamknac());
        // Without changes the confirmation fails quietly, before its question is asked.
        EXPECT_FALSE(e.Zatwierdz(dzis, dzis, dzis, {}, 0));
        EXPECT_TRUE(boxes.texts.isEmpty());

        EXPECT_FALSE(e.EdytujPozycje(1));
        EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Nie można korygować pozycji skorygowanej do 0")});
        // The refusal comes before the view is asked to open the line.
        EXPECT_EQ(widok.linie, 0);

        EXPECT_TRUE(e.EdytujPozycje(0));
        // The single No is used up by MoznaZamknac(); the confirmation below gets the default
        // reply and goes through.
        boxes.answers = {Prompt::No};
        EXPECT_FALSE(e.MoznaZamknac());
        EXPECT_EQ(boxes.texts.last(), QStringLiteral("Czy chcesz zrezygnować z wprowadzonych zmian?"));
        EXPECT_TRUE(e.Zatwierdz(dzis, dzis.addDays(1), dzis.addDays(14), QStringLiteral("FK/9"), 2));
        EXPECT_EQ(boxes.texts.last(), QStringLiteral("Czy chcesz zatwierdzić wprowadzoną korektę?"));
        // The 14 days run from dzis; counted from the second date, a day later, they would be 13.
        EXPECT_EQ(k.TerminPl, 14);
        EXPECT_EQ(k.NrDokZak, QStringLiteral("FK/9"));
    };
    TKorektaCenyPZ k(db(), widok, {.Globalne = reg.get(), .Zegar = &clock, .UzytkownikID = 7, .Stanowisko = -1, .Drukuj = {}, .ProszeCzekac = {}});
    k.Korekta(100);
    // The checks above sit in a lambda, so this count is what proves that they ran.
    EXPECT_EQ(widok.edytory, 1);
}

} // namespace
} // namespace vask::purchases::test
