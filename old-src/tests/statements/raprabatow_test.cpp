// The discounts report over a small December: percent and value discounts
// with their computed amount and percent, base-price discounts of both
// kinds, a set element, manual and automatic ones, a zero price, receipts
// under their transaction number; each filter of the options, the heading
// texts of the dialog's choices, and the printout against its golden text.

#include "statements/raprabatow.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "wydrukzestawien.h"

#include <QDate>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

// What some lines carry beyond the price and discount.
struct TDodatkiRabatu
{
    // Put into the SQL as it stands, so it must be a valid number with a decimal point. 0 means
    // the discount was not taken from a base price.
    const char *bazowa = "0";
    // Above 0 the line is an element of a set, which the report lists only on request.
    qint32 komplet = 0;
    qint32 reczny = 0;
};

// Seeds one line for each way a discount can be given, with two more that must stay out. The kR
// and kF constants below hold the text expected of these rows, so the two have to be changed
// together.
class RapRabatowTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addUser(db(), {.ID = 8, .LogName = "anna", .Imie = "Anna", .Nazwisko = "Nowak"});
        vask::test::addUser(db(), {.ID = 9, .LogName = "piotr", .Imie = "Piotr", .Nazwisko = "Zięba"});
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .TypPozTow = 2});
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .TypPozTow = 1});
        // Receipts get no header here. Their lines pass document 0 and are listed under the
        // transaction number, as 501, while these three are listed under NrDok.
        vask::test::addSalesHeader(db(), {.ID = 60, .TypDok = 1, .NrDok = "FV/1/2026", .Data = vask::test::DT("2026-12-03 10:00")});
        vask::test::addSalesHeader(db(), {.ID = 61, .TypDok = 3, .NrDok = "WZ/1/2026", .Data = vask::test::DT("2026-12-04 10:00")});
        vask::test::addSalesHeader(db(), {.ID = 62, .TypDok = 4, .NrDok = "RW/1/2026", .Data = vask::test::DT("2026-12-05 10:00")});
        // receipt 501: 2 at 10.00 less 10 %
        linia(1, 12, 501, "2026-12-02 10:00", 8, 0, 1, "2", true, 1000, 1000, 900, 1800);
        // the invoice: 1 at 10.00 less 0.50 a unit, given by hand
        linia(2, 1, 0, "2026-12-03 10:00", 9, 60, 1, "1", false, 50, 1000, 950, 950, {.reczny = 1});
        // the WZ: 10 l of fuel less 7 % from a base price
        linia(3, 3, 0, "2026-12-04 10:00", 8, 61, 2, "1000", true, 700, 600, 558, 5580, {.bazowa = "5"});
        // the RW: a set element less 20 %
        linia(4, 4, 0, "2026-12-05 10:00", 8, 62, 1, "1", true, 2000, 1000, 800, 800, {.komplet = 5});
        // receipt 502: 3 less 1.00 a unit from a base price of 1.00
        linia(5, 31, 502, "2026-12-06 10:00", 8, 0, 1, "3", false, 100, 1000, 900, 2700, {.bazowa = "1"});
        // receipt 503: a zero price before the discount
        linia(6, 12, 503, "2026-12-07 10:00", 8, 0, 1, "1", false, 10, 0, 0, 0);
        // no discount; January
        linia(7, 12, 504, "2026-12-08 10:00", 8, 0, 1, "1", false, 0, 1000, 1000, 1000);
        // This line does carry a 10 % discount, so its date is all that keeps it out; the line
        // before it lies in December and is left out for its zero discount.
        linia(8, 12, 505, "2027-01-02 10:00", 8, 0, 1, "1", true, 1000, 1000, 900, 900);
    }

    // rabat is in hundredths of a percent when procent is true and in hundredths of a zloty per
    // unit when it is false: 1000 is 10 %, 50 is 0.50. przed and cena are unit prices before and
    // after the discount, and kwota is the whole line after it.
    void linia(qint32 id, qint16 typ, qint32 numer, const char *data, qint32 uzytkownik, qint32 dokument, qint32 towar,
               const char *ilosc, bool procent, qint32 rabat, qint32 przed, qint32 cena, qint32 kwota,
               TDodatkiRabatu d = {})
    {
        const Currency q = *Currency::fromDecimalString(QString::fromLatin1(ilosc));
        // The transaction line and the sales position share one id, which is how PozTransakcID
        // below joins them. Both take the same quantity, so they cannot disagree.
        vask::test::addTransactionLine(db(), {.ID = id, .Numer = numer, .PozTowID = towar,
                                              .Data = vask::test::DT(QString::fromLatin1(data)), .TypDok = typ,
                                              .UzytkownikID = uzytkownik, .Ilosc = q, .CenaJedn = cena});
        vask::test::addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .NaglDokRozchID = dokument,
                                            .PozTowID = towar, .Ilosc = q, .CenaJed = cena,
                                            .Rabat = {.Procentowy = procent, .Wartosc = rabat}, .Kwota = kwota,
                                            .CenaJednPrzedRabatem = przed});
        // These three columns are not passed to the builder, so they are set once the position
        // exists.
        exec(QStringLiteral("update pozdokrozch set cenabazowa = %1, kompletid = %2, rabatreczny = %3 where id = %4")
                 .arg(QString::fromLatin1(d.bazowa))
                 .arg(d.komplet)
                 .arg(d.reczny)
                 .arg(id));
    }

    static TWyboryRapRabatow wybory()
    {
        TWyboryRapRabatow w;
        w.Od = vask::test::DT(QStringLiteral("2026-12-01 00:00"));
        w.Do = vask::test::DT(QStringLiteral("2026-12-31 23:59"));
        return w;
    }

    // "number goods quantity before after percent amount letter manual;"
    std::string wiersze(const TPSRapRabatow &o)
    {
        // The query is read after the temporary TdmRapRabatow is gone, so it has to stand on its
        // own.
        const auto q = TdmRapRabatow(db()).Otworz(o);
        std::string s;
        while (q->next()) {
            const auto c = [&](const char *k) {
                QString t = q->currency(QString::fromLatin1(k)).toDecimalString(2);
                return t.toStdString();
            };
            // The discount letter comes from LiteraRabatu, so the function is tested along with
            // the query. B goes before the percent or value letter when there is a base price, and
            // K is added for a set element. The closing R or A is made here from RabatReczny.
            s += q->text(QStringLiteral("NumerDok")).toStdString() + " " + q->text(QStringLiteral("Nazwa")).toStdString()
                + " " + c("IloscSprz") + " " + c("KwotaPrzedRabatem") + " " + c("Kwota") + " " + c("Procent_rabatu")
                + " " + c("Kwota_rabatu") + " "
                + LiteraRabatu(q->currency(QStringLiteral("CenaBazowa")), qint32(q->integer(QStringLiteral("RabatProc"))),
                               qint32(q->integer(QStringLiteral("KompletID"))))
                      .toStdString()
                + (q->integer(QStringLiteral("RabatReczny")) == 1 ? " R" : " A") + ";";
        }
        return s;
    }
};

// 2 at 10.00 is 20.00 before and 18.00 after; the difference of 2.00 is the amount and 10 % of the
// price.
constexpr const char *kR501 = "501 Kawa 2.00 20.00 18.00 10.00 2.00 P A;";
// The percent of a value discount is computed: 0.50 on 10.00 is 5.00.
constexpr const char *kFV = "FV/1/2026 Kawa 1.00 10.00 9.50 5.00 0.50 W R;";
// The quantity of 1000 is read as 10.00 l: 10 at 6.00 is 60.00, and 7 % of it is 4.20.
constexpr const char *kWZ = "WZ/1/2026 ON 10.00 60.00 55.80 7.00 4.20 B A;";
constexpr const char *kRW = "RW/1/2026 Kawa 1.00 10.00 8.00 20.00 2.00 P K A;";
// The discount is 1.00 a unit, so 3.00 on the line, which is 10 % of 30.00.
constexpr const char *kR502 = "502 Kawa 3.00 30.00 27.00 10.00 3.00 B A;";
// A price of zero leaves nothing to divide by, so the percent is 0.00, while the amount still
// shows the 0.10 given.
constexpr const char *kR503 = "503 Kawa 1.00 0.00 0.00 0.00 0.10 W A;";

TEST_F(RapRabatowTest, EachChoiceListsItsDiscountedLinesInDateOrder)
{
    // Joins the lines in the order listed, so each expected text also fixes the order of the
    // report.
    const auto razem = [](std::initializer_list<const char *> w) {
        std::string s;
        for (const char *x : w)
            s += x;
        return s;
    };
    struct
    {
        const char *nazwa;
        std::function<void(TWyboryRapRabatow &)> ustaw;
        std::string wynik;
    } const tabela[] = {
        {"wszystkie bez kompletów", [](TWyboryRapRabatow &) {}, razem({kR501, kFV, kWZ, kR502, kR503})},
        {"tylko elementy kompletów", [](TWyboryRapRabatow &w) { w.PozJestElemKompletu = true; }, razem({kRW})},
        {"procentowe bez ceny bazowej", [](TWyboryRapRabatow &w) { w.Typ = 1; }, razem({kR501})},
        {"wartościowe bez ceny bazowej", [](TWyboryRapRabatow &w) { w.Typ = 2; }, razem({kFV, kR503})},
        // base-price discounts of both kinds, a base price of 1.00 as well
        {"od ceny bazowej", [](TWyboryRapRabatow &w) { w.Typ = 3; }, razem({kWZ, kR502})},
        {"automatyczne", [](TWyboryRapRabatow &w) { w.Nadany = 1; }, razem({kR501, kWZ, kR502, kR503})},
        {"ręczne", [](TWyboryRapRabatow &w) { w.Nadany = 2; }, razem({kFV})},
        {"procent od 5 do 10",
         [](TWyboryRapRabatow &w) {
             // Both ends belong to the range: the invoice sits at 5.00 and receipts 501 and 502 at
             // 10.00. Receipt 503 drops out with its 0.00.
             w.Zakres = 1;
             w.ZakresOd = Currency::fromInt(5);
             w.ZakresDo = Currency::fromInt(10);
         },
         razem({kR501, kFV, kWZ, kR502})},
        {"kwota od 0,50 do 2",
         [](TWyboryRapRabatow &w) {
             // The range is held against the discount of the whole line, not of a unit. Receipt
             // 502 gives 1.00 a unit but 3.00 in all and is left out; the invoice at 0.50 and
             // receipt 501 at 2.00 sit on the two ends.
             w.Zakres = 2;
             w.ZakresOd = *Currency::fromDecimalString(QStringLiteral("0.5"));
             w.ZakresDo = Currency::fromInt(2);
         },
         razem({kR501, kFV})},
        {"paragony", [](TWyboryRapRabatow &w) { w.FVPoj = w.RW = w.WZ = false; }, razem({kR501, kR502, kR503})},
        {"żaden dokument",
         [](TWyboryRapRabatow &w) { w.FVPoj = w.RW = w.WZ = w.Paragony = false; }, ""},
        {"jeden użytkownik", [](TWyboryRapRabatow &w) { w.UserID = 9; }, razem({kFV})},
    };
    for (const auto &t : tabela) {
        // Fresh choices for each case, so a filter set by one does not leak into the next.
        TWyboryRapRabatow w = wybory();
        t.ustaw(w);
        EXPECT_EQ(wiersze(ZbierzOpcjeRapRabatow(w)), t.wynik) << t.nazwa;
    }
}

TEST_F(RapRabatowTest, TheChoicesGiveTheKindsAndTheHeadingTexts)
{
    TWyboryRapRabatow w = wybory();
    TPSRapRabatow o = ZbierzOpcjeRapRabatow(w);
    // Receipts stand for two kinds, 12 and 31, which leave the list together further down when
    // Paragony is switched off.
    EXPECT_EQ(o.TypDok, (QList<qint32>{0, 1, 4, 3, 12, 31}));
    EXPECT_EQ(o.dokumenty, "FV,RW,WZ,PA");
    EXPECT_EQ(o.opis, "Wszystkie");
    EXPECT_EQ(o.kasjer, "Wszyscy");
    EXPECT_EQ(o.zZakresuODDO, " - ");
    w.Paragony = false;
    w.Typ = 3;
    w.Nadany = 2;
    w.PozJestElemKompletu = true;
    w.Zakres = 1;
    w.ZakresOd = Currency::fromInt(5);
    w.ZakresDo = Currency::fromInt(10);
    w.UserID = 9;
    w.UserNazwa = QStringLiteral("Zięba Piotr");
    o = ZbierzOpcjeRapRabatow(w);
    EXPECT_EQ(o.TypDok, (QList<qint32>{0, 1, 4, 3}));
    // Without receipts the list of documents ends in a full stop instead of ",PA".
    EXPECT_EQ(o.dokumenty, "FV,RW,WZ.");
    EXPECT_EQ(o.opis, "Od ceny bazowej, Ręczny (Tylko pozycje wchodzące w skład kompletu)");
    // The space at the end belongs to the text.
    EXPECT_EQ(o.zZakresuODDO, "Procent od 5,00 % do 10,00 % ");
    EXPECT_EQ(o.kasjer, "Zięba Piotr");
    // The options count differently from the choices: Typ 3 becomes RabatProc 2, and Nadany 2
    // becomes RabatReczny 1.
    EXPECT_EQ(o.RabatProc, 2);
    EXPECT_EQ(o.RabatReczny, 1);
    // The bounds stay at 5 and 10, so the change of Zakres alone turns the heading from percent to
    // an amount in zloty.
    w.Zakres = 2;
    EXPECT_EQ(ZbierzOpcjeRapRabatow(w).zZakresuODDO, "Kwota rabatu od 5,00 zł do 10,00 zł ");
}

class RapRabatowWydrukTest : public RapRabatowTest
{
protected:
    void SetUp() override
    {
        RapRabatowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(druk.start(db()));
        RegisterRapRabatowPrint();
        UstawSesjeRapRabatow(db());
    }

    // The report lets go of the connection first, then the print set-up stops, and the base class
    // ends the database last.
    void TearDown() override
    {
        UstawSesjeRapRabatow(QSqlDatabase());
        druk.stop();
        RapRabatowTest::TearDown();
    }

    // The printout carries the day it was made, so today's date is replaced by a fixed
    // placeholder; otherwise the golden text would match on one day only.
    static std::string wydruk(TPSRapRabatow o)
    {
        return QString::fromStdString(WydrukZestawienTestowy::wydruk(WydrukRapRabatow, &o))
            .replace(QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")), QStringLiteral("RRRR.MM.DD"))
            .toStdString();
    }

    static void jakWzorzec(const std::string &tekst, const char *nazwa)
    {
        WydrukZestawienTestowy::jakWzorzec(tekst, QStringLiteral(VASK_STATEMENTS_GOLDEN "/raprabatow/")
                                                      + QString::fromLatin1(nazwa));
    }

    WydrukZestawienTestowy druk;
};

TEST_F(RapRabatowWydrukTest, TheReportAndAnEmptyOnePrintAsTheirGoldenText)
{
    jakWzorzec(wydruk(ZbierzOpcjeRapRabatow(wybory())), "195_wszystkie.txt");
    // no row: zeros and no line block
    TWyboryRapRabatow w = wybory();
    // The highest percent seeded in December is 20.00, so a range from 50 to 60 finds no row.
    w.Zakres = 1;
    w.ZakresOd = Currency::fromInt(50);
    w.ZakresDo = Currency::fromInt(60);
    jakWzorzec(wydruk(ZbierzOpcjeRapRabatow(w)), "195_pusty.txt");
}

} // namespace
} // namespace vask::statements
