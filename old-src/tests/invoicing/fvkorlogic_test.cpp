#include "invoicing/fvkorlogic.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

db::TRecPozDokRozch poz(qint32 id, qint32 dodID, const char *ilosc, qint32 cena, qint32 kwota)
{
    db::TRecPozDokRozch p;
    p.ID = id;
    p.PozTowID = 7;
    p.PozTowNazwa = QStringLiteral("ON Ekodiesel");
    p.DodID = dodID;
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
    poprzedni.Paliwa = {7};
    db::TRecPozDokRozch stara = poz(10, 0, "1234", 599, 7392);
    stara.Rabat = TRabat{true, 250};
    poprzedni.Pozycje << stara;
    TDokumentRozch korekta;
    korekta.Paliwa = {7};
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
    EXPECT_EQ(TFVKorWidok::Liczba(*Currency::fromDecimalString(QStringLiteral("1234567.125")), 2, 4),
              QStringLiteral("1 234 567,125"));
    EXPECT_EQ(TFVKorWidok::Liczba(*Currency::fromDecimalString(QStringLiteral("-0.5")), 2, 4), QStringLiteral("-0,50"));
    // Goods other than fuel keep their quantity as stored.
    EXPECT_EQ(TFVKorWidok::Ilosc(poz(1, 0, "2.5", 0, 0), false), QStringLiteral("2,50"));
    // Hundredths of a litre are rounded half up to the litre's hundredths.
    EXPECT_EQ(TFVKorWidok::Ilosc(poz(1, 0, "1234.5", 0, 0), true), QStringLiteral("12,345"));
    EXPECT_EQ(TFVKorWidok::ZDwomaMiejscami(-1999), QStringLiteral("-19,99"));
}

TEST(FVKorPozycje, ListOperations)
{
    TDokumentRozch dok;
    dok.Nagl.ID = 5;
    dok.Pozycje << poz(20, 10, "2", 1000, 2000) << poz(21, 11, "1", 1230, 1230);
    bool zatwierdz = true;
    QList<bool> nowe;
    TFVKorPozycje ops(dok, [&](db::TRecPozDokRozch &p, bool CanEdit, bool Nowy) {
        EXPECT_TRUE(CanEdit);
        nowe << Nowy;
        p.PozTowNazwa = QStringLiteral("Zmieniona");
        p.Ilosc = Currency::fromInt(3);
        p.Kwota = 3690;
        return zatwierdz;
    });

    EXPECT_TRUE(ops.Usun(0));
    ASSERT_EQ(dok.Pozycje.size(), 2);
    EXPECT_EQ(dok.Pozycje[0].ID, 20);
    EXPECT_EQ(dok.Pozycje[0].Ilosc, Currency());
    EXPECT_EQ(dok.Nagl.RazemWartosc, 1230);
    EXPECT_EQ(dok.Nagl.RazemVAT, 230);

    EXPECT_TRUE(ops.Edytuj(1));
    EXPECT_EQ(dok.Pozycje[1].PozTowNazwa.text(), QStringLiteral("Zmieniona"));
    EXPECT_EQ(dok.Nagl.RazemWartosc, 3690);

    EXPECT_TRUE(ops.Nowa());
    ASSERT_EQ(dok.Pozycje.size(), 3);
    EXPECT_EQ(dok.Pozycje[2].NaglDokRozchID, 5);
    EXPECT_EQ(dok.Nagl.RazemWartosc, 7380);

    zatwierdz = false;
    EXPECT_FALSE(ops.Nowa());
    EXPECT_FALSE(ops.Edytuj(0));
    EXPECT_EQ(dok.Pozycje.size(), 3);
    EXPECT_EQ(dok.Pozycje[0].PozTowNazwa.text(), QStringLiteral("ON Ekodiesel"));
    EXPECT_FALSE(ops.Usun(7));
    EXPECT_EQ(nowe, (QList<bool>{false, true, true, false}));
}

TEST(FVKorPozycje, TotalsTakeTheVatOncePerSymbol)
{
    TDokumentRozch dok;
    dok.Pozycje << poz(1, 0, "1", 100, 100) << poz(2, 0, "1", 100, 100) << poz(3, 0, "1", 1000, 1000);
    // Same symbol, another rate: the symbol keeps the rate of its first position.
    dok.Pozycje[1].VatWartProc = 800;
    dok.Pozycje[2].VatSymbol = 2;
    dok.Pozycje[2].VatWartProc = 800;
    dok.Pozycje[2].CenaJednPrzedRabatem = 1100;
    TFVKorPozycje::PrzeliczSumy(dok);
    EXPECT_EQ(dok.Nagl.RazemWartosc, 1200);
    // 200 x 23/123 = 37.40 (two positions rounded alone would give 19 + 19)
    // and 1000 x 8/108 = 74.07.
    EXPECT_EQ(dok.Nagl.RazemVAT, 37 + 74);
    EXPECT_EQ(dok.Nagl.RazemRabat, 100);
}

struct PozycjaKorektyPrzypadek
{
    const char *opis;
    qint64 cena;
    bool procentowy;
    qint64 rabat;
    qint64 vat;
    const char *ilosc; // litres for fuel
    bool paliwo;
    qint64 cenaPo, wartoscRabatu, wartosc, wartoscVat;
};

TEST(PozycjaKorekty, FiguresInHundredthsByTheSalesRule)
{
    const PozycjaKorektyPrzypadek przypadki[] = {
        {"10 % of 5.99 per litre", 599, true, 1000, 2300, "12.34", true, 539, 740, 6651, 1244},
        {"0.30 off per litre", 599, false, 30, 800, "12.34", true, 569, 370, 7021, 520},
        {"5 % of 0.10 is 0.01 per unit", 10, true, 500, 2300, "3", false, 9, 3, 27, 5},
        {"article without discount", 1000, false, 0, 2300, "2.5", false, 1000, 0, 2500, 467},
        {"rate 0", 1000, false, 0, 0, "1", false, 1000, 0, 1000, 0},
        {"negative VAT is cut towards zero", -1000, false, 0, 2300, "1", false, -1000, 0, -1000, -186},
    };
    for (const PozycjaKorektyPrzypadek &p : przypadki) {
        TPozKorFVDane d;
        d.CenaPrzed = p.cena;
        d.RabatProcentowy = p.procentowy;
        d.Rabat = p.rabat;
        d.VatProc = p.vat;
        d.Ilosc = *Currency::fromDecimalString(QString::fromLatin1(p.ilosc));
        d.Paliwo = p.paliwo;
        const std::optional<TPozKorFVWynik> w = PoliczPozycjeKorekty(d);
        ASSERT_TRUE(w) << p.opis;
        EXPECT_EQ(w->CenaPoRabacie, p.cenaPo) << p.opis;
        EXPECT_EQ(w->WartoscRabatu, p.wartoscRabatu) << p.opis;
        EXPECT_EQ(w->Wartosc, p.wartosc) << p.opis;
        EXPECT_EQ(w->WartoscVat, p.wartoscVat) << p.opis;
    }
}

TEST(PozycjaKorekty, FiguresThePositionCannotHoldGiveNothing)
{
    struct Przypadek
    {
        const char *opis;
        qint64 cena, rabat, vat;
        const char *ilosc;
        bool paliwo;
    };
    const Przypadek przypadki[] = {
        {"price beyond 32 bits", 2147483648LL, 0, 2300, "1", false},
        {"discount beyond 32 bits", 1000, -2147483649LL, 2300, "1", false},
        {"negative rate", 1000, 0, -1, "1", false},
        {"rate beyond the field", 1000, 0, 32768, "1", false},
        {"value beyond 32 bits", 2000000000, 0, 2300, "2", false},
        {"product beyond 64 bits", 2000000000, 0, 2300, "900000000000000", false},
        {"fuel quantity beyond the range", 100, 0, 2300, "900000000000000", true},
    };
    for (const Przypadek &p : przypadki) {
        TPozKorFVDane d;
        d.CenaPrzed = p.cena;
        d.Rabat = p.rabat;
        d.VatProc = p.vat;
        d.Ilosc = *Currency::fromDecimalString(QString::fromLatin1(p.ilosc));
        d.Paliwo = p.paliwo;
        EXPECT_FALSE(PoliczPozycjeKorekty(d)) << p.opis;
    }
}

TEST(PozycjaKorekty, TypedFigures)
{
    const struct
    {
        const char *tekst;
        qint64 setne;
    } kwoty[] = {{"1 234,56", 123456}, {"12.5", 1250},  {"", 0},         {"abc", 0},
                 {"12,345", 1235},     {"-12,345", -1235}, {"-0,005", -1}, {"0,004", 0}};
    for (const auto &k : kwoty)
        EXPECT_EQ(WpisanaWartosc(QString::fromUtf8(k.tekst)), k.setne) << k.tekst;
    EXPECT_EQ(WpisanaWartosc(QStringLiteral("1\u00a0234,56")), 123456);

    EXPECT_EQ(WpisanaIlosc(QStringLiteral(" 12,34 ")), *Currency::fromDecimalString(QStringLiteral("12.34")));
    EXPECT_EQ(WpisanaIlosc(QStringLiteral("x")), Currency());
    // Fuel is stored in whole hundredths of a litre.
    EXPECT_EQ(IloscDoZapisu(*Currency::fromDecimalString(QStringLiteral("12.345")), true), Currency::fromInt(1235));
    EXPECT_EQ(IloscDoZapisu(*Currency::fromDecimalString(QStringLiteral("-12.345")), true), Currency::fromInt(-1235));
    EXPECT_EQ(IloscDoZapisu(*Currency::fromDecimalString(QStringLiteral("2.5")), false),
              *Currency::fromDecimalString(QStringLiteral("2.5")));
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
    const auto d = CzytajDokumentRozch(db(), 3);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Nagl.TypDok, 10);
    EXPECT_EQ(d->Nagl.NrDok, QStringLiteral("FK/1/2026"));
    EXPECT_EQ(d->Nagl.Data, (db::TData{1, 12, 2026}));
    EXPECT_EQ(d->Nagl.PrevID, 2);
    EXPECT_EQ(d->Nagl.DodID, 4);
    ASSERT_EQ(d->Pozycje.size(), 2);
    EXPECT_TRUE(d->Paliwo(d->Pozycje[0]));
    EXPECT_FALSE(d->Paliwo(d->Pozycje[1]));
    EXPECT_EQ(d->Pozycje[0].Rabat, (TRabat{true, 250}));
    EXPECT_EQ(TFVKorWidok::Ilosc(d->Pozycje[0], true), QStringLiteral("12,34"));
    EXPECT_FALSE(CzytajDokumentRozch(db(), 99));
}

} // namespace
} // namespace vask::invoicing
