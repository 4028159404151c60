/*
 * Checks the logic behind correction invoices without a window: the table row that sets a position
 * before the correction beside its state after it, the changes to the position list, and the
 * reading of a document from the database. A corrected position points through DodID at the ID of
 * its predecessor, and the view pairs the two by it. Amounts are whole hundredths, and fuel
 * quantities are shown divided by 100.
 */
#include "invoicing/fvkorlogic.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

// Builds a position at 23 % VAT with equal prices before and after discount. Prices and amounts
// are in hundredths, so 599 is 5,99.
db::TRecPozDokRozch poz(qint32 id, qint32 dodID, const char *ilosc, qint32 cena, qint32 kwota)
{
    db::TRecPozDokRozch p;
    p.ID = id;
    p.PozTowID = 7;
    p.PozTowNazwa = QStringLiteral("ON Ekodiesel");
    p.DodID = dodID;
    // The parse result is dereferenced unchecked, so ilosc must be a valid decimal text.
    p.Ilosc = *Currency::fromDecimalString(QString::fromLatin1(ilosc));
    p.VatWartProc = 2300;
    p.VatSymbol = 1;
    p.CenaJed = cena;
    p.CenaJednPrzedRabatem = cena;
    p.Kwota = kwota;
    return p;
}

QStringList teksty(const QList<TFVKorKomorka> &w)
{
    QStringList t;
    for (const TFVKorKomorka &k : w)
        t << k.Tekst;
    return t;
}

TEST(FVKorWidok, BeforeColumnsReadTheMatchingPositionOrZero)
{
    TDokumentRozch poprzedni;
    // Marks goods 7 as fuel, which makes the stored quantity 1234 appear as 12,34.
    poprzedni.Paliwa = {7};
    db::TRecPozDokRozch stara = poz(10, 0, "1234", 599, 7392);
    // With true the value is a percentage, so 250 reads 2,50 %; with false it is an amount per
    // unit, so 30 reads 0,30 zł/jm.
    stara.Rabat = TRabat{true, 250};
    poprzedni.Pozycje << stara;
    TDokumentRozch korekta;
    korekta.Paliwa = {7};
    // The first position points at ID 10 and finds its predecessor; the second points at 99 and
    // finds none.
    korekta.Pozycje << poz(20, 10, "1000", 589, 5890) << poz(21, 99, "1234567", 100, 12345);
    korekta.Pozycje[1].VatSymbol = 64;
    korekta.Pozycje[1].Rabat = TRabat{false, 30};

    ASSERT_EQ(TFVKorWidok::Naglowki().size(), kkLiczbaKolumn);
    const QList<TFVKorKomorka> w = TFVKorWidok::Wiersz(korekta, korekta.Pozycje[0], poprzedni);
    ASSERT_EQ(w.size(), kkLiczbaKolumn);
    EXPECT_EQ(teksty(w), (QStringList{QStringLiteral("ON Ekodiesel"), QStringLiteral("12,34"), QStringLiteral("10,00"),
                                      QStringLiteral("5,99"), QStringLiteral("5,89"), QStringLiteral("23,00"),
                                      QStringLiteral("23,00"), QStringLiteral("A"), QStringLiteral("A"),
                                      QStringLiteral("2,50 %"), QStringLiteral("0,00 zł/jm"), QStringLiteral("73,92"),
                                      QStringLiteral("58,90")}));
    EXPECT_FALSE(w[kkSymbolPrzed].DoPrawej);
    EXPECT_TRUE(w[kkIloscPrzed].DoPrawej);

    // No position of the previous document has ID 99.
    const QList<TFVKorKomorka> b = TFVKorWidok::Wiersz(korekta, korekta.Pozycje[1], poprzedni);
    // A missing predecessor shows as zero in the numeric columns, while the VAT symbol stays
    // empty.
    for (int k : {kkIloscPrzed, kkCenaPrzed, kkVatPrzed, kkRabatPrzed, kkWartoscPrzed})
        EXPECT_EQ(b[k].Tekst, QStringLiteral("0,00")) << k;
    EXPECT_EQ(b[kkSymbolPrzed].Tekst, QString());
    EXPECT_EQ(b[kkSymbolPo].Tekst, QStringLiteral("Z"));
    EXPECT_EQ(b[kkIloscPo].Tekst, QStringLiteral("12 345,67"));
    EXPECT_EQ(b[kkRabatPo].Tekst, QStringLiteral("0,30 zł/jm"));
    EXPECT_EQ(b[kkWartoscPo].Tekst, QStringLiteral("123,45"));
}

TEST(FVKorWidok, NumberFormats)
{
    // At least two and at most four decimals: .125 keeps its third digit, and -0.5 is padded to
    // -0,50.
    EXPECT_EQ(TFVKorWidok::Liczba(*Currency::fromDecimalString(QStringLiteral("1234567.125")), 2, 4),
              QStringLiteral("1 234 567,125"));
    EXPECT_EQ(TFVKorWidok::Liczba(*Currency::fromDecimalString(QStringLiteral("-0.5")), 2, 4), QStringLiteral("-0,50"));
    // Goods other than fuel keep their quantity as stored.
    EXPECT_EQ(TFVKorWidok::Ilosc(poz(1, 0, "2.5", 0, 0), false), QStringLiteral("2,50"));
    // Hundredths of a litre are rounded half up to the litre's hundredths.
    EXPECT_EQ(TFVKorWidok::Ilosc(poz(1, 0, "1234.5", 0, 0), true), QStringLiteral("12,345"));
    EXPECT_EQ(TFVKorWidok::Grosze(-1999), QStringLiteral("-19,99"));
}

TEST(FVKorPozycje, ListOperations)
{
    TDokumentRozch dok;
    dok.Nagl.ID = 5;
    dok.Pozycje << poz(20, 10, "2", 1000, 2000) << poz(21, 11, "1", 1230, 1230);
    bool zatwierdz = true;
    QList<bool> nowe;
    // Plays the editing dialog: it changes the position it is given and its result says whether to
    // keep the change. It changes the position even when it then refuses, so the list must not be
    // altered before the answer is known.
    TFVKorPozycje ops(dok, [&](db::TRecPozDokRozch &p, bool CanEdit, bool Nowy) {
        EXPECT_TRUE(CanEdit);
        nowe << Nowy;
        p.PozTowNazwa = QStringLiteral("Zmieniona");
        p.Ilosc = Currency::fromInt(3);
        p.Kwota = 3690;
        return zatwierdz;
    });

    // Deleting keeps the position and sets its quantity to zero, so the correction still has a
    // line for the corrected one.
    EXPECT_TRUE(ops.Usun(0));
    ASSERT_EQ(dok.Pozycje.size(), 2);
    EXPECT_EQ(dok.Pozycje[0].ID, 20);
    EXPECT_EQ(dok.Pozycje[0].Ilosc, Currency());
    EXPECT_EQ(dok.Nagl.RazemWartosc, 1230);
    // The VAT is taken out of the gross total: 1230 * 23 / 123 = 230.
    EXPECT_EQ(dok.Nagl.RazemVAT, 230);

    EXPECT_TRUE(ops.Edytuj(1));
    EXPECT_EQ(dok.Pozycje[1].PozTowNazwa.text(), QStringLiteral("Zmieniona"));
    EXPECT_EQ(dok.Nagl.RazemWartosc, 3690);

    EXPECT_TRUE(ops.Nowa());
    ASSERT_EQ(dok.Pozycje.size(), 3);
    // A new position receives the ID of its document, and the total grows to 3690 + 3690 = 7380.
    EXPECT_EQ(dok.Pozycje[2].NaglDokRozchID, 5);
    EXPECT_EQ(dok.Nagl.RazemWartosc, 7380);

    zatwierdz = false;
    EXPECT_FALSE(ops.Nowa());
    EXPECT_FALSE(ops.Edytuj(0));
    EXPECT_EQ(dok.Pozycje.size(), 3);
    // The refused edit left the old name in place, although the callback had already written a new
    // one.
    EXPECT_EQ(dok.Pozycje[0].PozTowNazwa.text(), QStringLiteral("ON Ekodiesel"));
    EXPECT_FALSE(ops.Usun(7));
    // One entry for each call of the callback: edit, new, refused new, refused edit. Deleting does
    // not ask it.
    EXPECT_EQ(nowe, (QList<bool>{false, true, true, false}));
}

class FVKorCzytanieTest : public test::StationDatabaseTest
{
};

TEST_F(FVKorCzytanieTest, ReadsTheDocumentWithItsFuel)
{
    vask::test::addGoods(db(), {.ID = 7, .Nazwa = "ON", .TypPozTow = 1});
    vask::test::addGoods(db(), {.ID = 8, .Nazwa = "Olej", .TypPozTow = 0});
    vask::test::addSalesHeader(db(), {.ID = 3, .TypDok = 10, .NrDok = "FK/1/2026", .Data = vask::test::DT("2026-12-01 10:00"),
                                      .RazemWartosc = -500, .DodID = 4, .PrevID = 2});
    vask::test::addSalesPosition(db(), {.ID = 31, .NaglDokRozchID = 3, .PozTowID = 7, .PozTowNazwa = "ON",
                                        .Ilosc = Currency::fromInt(1234), .CenaJed = 599, .Rabat = TRabat{true, 250},
                                        .DodID = 21, .Lp = 1, .Kwota = 7392});
    vask::test::addSalesPosition(db(), {.ID = 32, .NaglDokRozchID = 3, .PozTowID = 8, .PozTowNazwa = "Olej",
                                        .Ilosc = Currency::fromInt(2), .CenaJed = 100, .DodID = 22, .Lp = 2, .Kwota = 200});
    // The positions carry no fuel flag of their own; it follows from the goods, where only goods 7
    // have type 1.
    const auto d = CzytajDokumentRozch(db(), 3);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Nagl.TypDok, 10);
    EXPECT_EQ(d->Nagl.NrDok, QStringLiteral("FK/1/2026"));
    // The date is held as day, month, year.
    EXPECT_EQ(d->Nagl.Data, (db::TData{1, 12, 2026}));
    EXPECT_EQ(d->Nagl.PrevID, 2);
    EXPECT_EQ(d->Nagl.DodID, 4);
    ASSERT_EQ(d->Pozycje.size(), 2);
    EXPECT_TRUE(d->Paliwo(d->Pozycje[0]));
    EXPECT_FALSE(d->Paliwo(d->Pozycje[1]));
    EXPECT_EQ(d->Pozycje[0].Rabat, (TRabat{true, 250}));
    EXPECT_EQ(TFVKorWidok::Ilosc(d->Pozycje[0], true), QStringLiteral("12,34"));
    // An unknown ID gives an empty result and not a blank document.
    EXPECT_FALSE(CzytajDokumentRozch(db(), 99));
}

} // namespace
} // namespace vask::invoicing
