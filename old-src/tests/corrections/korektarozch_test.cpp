// The correction engine: the latest state of a document, the value
// difference and its split over payment forms, and the interactive flow with
// scripted windows, prompts and payment-form dialog.

#include "corrections/korektarozch.h"

#include "core/ui/scriptedprompt.h"
#include "corrections/korektatestowa.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "tills/dmwalutaobca.h"
#include "tills/payments/fakeedformyplat.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// Sets only the fields the calculations need. The discount kind is shared by both sides, so a
// change from złoty to per cent can't be expressed with this helper.
TPozKorekty wiersz(const char *ilPrzed, const char *ilPo, const char *cenaPrzed, const char *cenaPo, int rodzaj,
                   const char *rabatPrzed, const char *rabatPo)
{
    TPozKorekty p;
    p.IloscPrzed = C(ilPrzed);
    p.IloscPo = C(ilPo);
    p.CenaPrzed = C(cenaPrzed);
    p.CenaPo = C(cenaPo);
    p.RabatProcPrzed = p.RabatProcPo = Currency::fromInt(rodzaj);
    p.RabatWarPrzed = C(rabatPrzed);
    p.RabatWarPo = C(rabatPo);
    return p;
}

TEST(KorektaRozchRachunki, ValueDifference)
{
    struct Case
    {
        const char *name;
        QList<TPozKorekty> pozycje;
        // In the rounding case 0.335 becomes 0.34 on either side: the first row cancels out and
        // the second goes from 0.34 to 0, hence -0.34. With no rows the result is 0, not an error.
        const char *D;
    } cases[] = {
        {"2 x 10.00 at 10 % cut to 1", {wiersz("2", "1", "10", "10", 1, "10", "10")}, "-9.00"},
        {"no change", {wiersz("3", "3", "4.99", "4.99", 0, "0.5", "0.5")}, "0.00"},
        {"price per unit after a złoty discount", {wiersz("3", "3", "10", "12", 0, "1", "1")}, "6.00"},
        {"each value rounded", {wiersz("1", "1", "0.335", "0.335", 0, "0", "0"), wiersz("1", "0", "0.335", "0", 0, "0", "0")}, "-0.34"},
        {"no rows", {}, "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoznicaWartosci(c.pozycje).toDecimalString(2), QString::fromLatin1(c.D));
    }
}

// Each form but the last gets its share rounded to the grosz, and the last gets what remains, so
// the parts add up to the difference exactly. For -10 the shares are -3.33 and -3.33, leaving
// -3.34.
TEST(KorektaRozchRachunki, SplitOverPaymentForms)
{
    // Gives the forms IDs from 1 upwards and a payment term of 7, which the loop below expects to
    // find untouched after the split.
    auto formy = [](std::initializer_list<const char *> kwoty) {
        QList<TFormaPlKorekty> l;
        qint32 id = 1;
        for (const char *k : kwoty)
            l << TFormaPlKorekty{id++, C(k), 7, 1, {}};
        return l;
    };
    struct Case
    {
        const char *name;
        const char *D;
        QList<TFormaPlKorekty> formy;
        // The total is passed in, not summed from the forms. A single form takes the whole -12.50
        // although its own amount is 7 of 100, and a total of 0 must not be divided by: the first
        // form gets 0.00 and the last everything.
        const char *razem;
        QStringList wynik;
    } cases[] = {
        {"60/40", "-100", formy({"60", "40"}), "100", {"-60.00", "-40.00"}},
        {"thirds", "-100", formy({"33.33", "33.33", "33.34"}), "100", {"-33.33", "-33.33", "-33.34"}},
        {"the last takes the rest", "-10", formy({"33.33", "33.33", "33.34"}), "100", {"-3.33", "-3.33", "-3.34"}},
        {"one form", "-12.5", formy({"7"}), "100", {"-12.50"}},
        {"a total of 0 over two forms", "-50", formy({"0", "0"}), "0", {"0.00", "-50.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TFormaPlKorekty> w = RozdzielKwote(C(c.D), c.formy, C(c.razem));
        QStringList kwoty;
        for (const TFormaPlKorekty &f : w) {
            kwoty << f.Kwota.toDecimalString(2);
            EXPECT_EQ(f.TerminPl, 7);
        }
        EXPECT_EQ(kwoty, c.wynik);
    }
}

TEST(KorektaRozchRachunki, CorrectedToZero)
{
    // An empty list counts as corrected to zero, which the engine relies on to refuse a document
    // without positions.
    EXPECT_TRUE(SkorygowanyDoZera({}));
    EXPECT_TRUE(SkorygowanyDoZera({wiersz("1", "0", "1", "1", 0, "0", "0"), wiersz("2", "0", "1", "1", 0, "0", "0")}));
    // One row with a quantity left is enough to allow another correction.
    EXPECT_FALSE(SkorygowanyDoZera({wiersz("1", "0", "1", "1", 0, "0", "0"), wiersz("2", "1", "1", "1", 0, "0", "0")}));
}

TEST(KorektaRozchRachunki, DisplayTexts)
{
    // The kind selects the unit, 1 for per cent and 0 for złoty per unit of measure; the number is
    // shown with a comma and two decimals in both.
    EXPECT_EQ(TekstRabatuKorekty(C("12.5"), Currency::fromInt(1)), QStringLiteral("12,50 %"));
    EXPECT_EQ(TekstRabatuKorekty(C("0.3"), Currency()), QStringLiteral("0,30 zł/jm"));
    EXPECT_EQ(TekstKwotyKorekty(C("-9")), QStringLiteral("-9,00 zł"));
    EXPECT_EQ(TekstTerminuKorekty(14), QStringLiteral("14 dni"));
}

// The windows as a test answers them, and the writer's calls recorded.
class SkryptWidoku : public IWidokKorektyRozch
{
public:
    // Rows come in by reference, so zmiana edits the engine's working rows as a user would. The
    // return value is the OK or Cancel of the window, and edits are made even when it is Cancel.
    bool KorektaPozycji(QList<TPozKorekty> &pozycje, const db::TRecNaglDokRozch &n, TKorRozchTypes typy) override
    {
        log << QStringLiteral("okno %1").arg(n.ID);
        EXPECT_EQ(typy, KorektaWartosci());
        // Calling an empty std::function throws, so a test that changes nothing may leave it
        // unset.
        if (zmiana)
            zmiana(pozycje);
        return okno;
    }
    bool OdbiorcaKorekty(QString &o) override
    {
        log << QStringLiteral("odbiorca");
        o = odbiorca;
        return odbiorcaOK;
    }
    // Both ends of the waiting notice go into the same log as the windows, so a test can see that
    // it opens after the last question and is closed again.
    void PokazCzekaj() override { log << QStringLiteral("czekaj"); }
    void UkryjCzekaj() override { log << QStringLiteral("koniec"); }

    std::function<void(QList<TPozKorekty> &)> zmiana;
    bool okno = true, odbiorcaOK = true;
    // The spaces around the name show whether the engine trims it: OdbiorcaDok is expected to be
    // "Jan Nowak".
    QString odbiorca = QStringLiteral("  Jan Nowak ");
    QStringList log;
};

// Replaces the two places where the interactive flow ends, the writer and the correction to zero.
// zapisy then tells which way the flow went, and nothing is stored.
class NagrywanaKorekta : public TdmKorektaRozchEngine
{
public:
    using TdmKorektaRozchEngine::TdmKorektaRozchEngine;
    void ZapiszKorekte(bool druk) override { zapisy << QStringLiteral("zapisz %1").arg(druk ? 1 : 0); }
    bool WykonajKorekteDoZera() override
    {
        zapisy << QStringLiteral("do zera");
        // KorygujDok passes this result on, so the invoice from receipts is expected to return
        // true.
        return true;
    }
    QStringList zapisy;
};

// Invoice 1 of two positions (2 x 10.00 at 10 %, 3 x 5.00) with its payment
// forms 60.00 cash and 40.00 card, corrected twice.
class KorektaRozchTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        clock.setNow(QDate(2024, 5, 6), QTime(9, 30));
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt'), (2, 'L');"
                            "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"));
        // The catalogue price of 11.00 differs from the 10.00 on the document, so a test can tell
        // CenaSprz, read from the goods, from CenaPrzed, read from the position.
        test::addGoods(db(), {.ID = 1, .Nazwa = "Olej", .CenaSprzedazy = 1100, .JednSprzedID = 1, .VATID = 91,
                              .TypPozTow = 2, .DecNum = 0});
        test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .CenaSprzedazy = 650, .JednSprzedID = 2, .VATID = 91, .TypPozTow = 1});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Karta", .Typ = 4});
    }

    void dokument(qint32 id, qint16 typ, qint32 stan = 0, qint16 dotyczyTyp = 0)
    {
        test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = "FV/1", .Data = QDateTime(QDate(2024, 5, 1), QTime(8, 0)),
                                    .KontrahID = 3, .KontrahNazwa = "Firma", .DotyczyTypDok = dotyczyTyp,
                                    .StanDokumentu = stan, .RazemWartosc = 10000, .TypTransakcji = "K"});
        // The discount is a percentage in hundredths: 1000 is 10 %, which takes the price of 1000
        // grosze down to 900. It is loaded as kind 1 and number 10.
        test::addSalesPosition(db(), {.ID = id * 10 + 1, .PozTransakcID = 501, .NaglDokRozchID = id, .PozTowID = 1,
                                      .PozTowNazwa = "Olej", .Ilosc = C("2"), .VatWartProc = 2300, .VatSymbol = 1,
                                      .CenaJed = 900, .Rabat = {true, 1000}, .JedSprzedId = 1, .Lp = 1,
                                      .CenaJednPrzedRabatem = 1000, .EAN = "590"});
        // Goods 2 is fuel, so its quantity is in hundredths: 1234 is loaded as 12.34 litres. The
        // quantity of the first position is stored as it is.
        test::addSalesPosition(db(), {.ID = id * 10 + 2, .PozTransakcID = 502, .NaglDokRozchID = id, .PozTowID = 2,
                                      .PozTowNazwa = "ON", .Ilosc = C("1234"), .VatWartProc = 2300, .CenaJed = 500,
                                      .JedSprzedId = 2, .Lp = 2});
        test::addDocumentPayment(db(), {.DokID = id, .FormaPlID = 1, .Kwota = C("60")});
        test::addDocumentPayment(db(), {.DokID = id, .FormaPlID = 4, .Kwota = C("40")});
    }
    // A correction of document 1 with the given quantity of its first position.
    void korekta(qint32 id, qint16 typ, QDateTime data, const char *ilosc, const char *ilosc2 = "1234")
    {
        test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .Data = data, .DotyczyDokID = 1});
        // DotyczyPozID ties the row to position 11 of the invoice. The transaction number is 0
        // here, so the 501 a test expects can come only from that original position.
        test::addSalesPosition(db(), {.ID = id * 10 + 1, .PozTransakcID = 0, .NaglDokRozchID = id, .PozTowID = 1,
                                      .PozTowNazwa = "Olej", .Ilosc = C(ilosc), .VatWartProc = 2300,
                                      .Rabat = {true, 1000}, .JedSprzedId = 1, .Lp = 1,
                                      .CenaJednPrzedRabatem = 950, .DotyczyPozID = 11});
        test::addSalesPosition(db(), {.ID = id * 10 + 2, .NaglDokRozchID = id, .PozTowID = 2, .PozTowNazwa = "ON",
                                      .Ilosc = C(ilosc2), .VatWartProc = 2300, .JedSprzedId = 2, .Lp = 2,
                                      .CenaJednPrzedRabatem = 500, .DotyczyPozID = 12});
    }

    std::unique_ptr<NagrywanaKorekta> silnik()
    {
        TKorektaRozchSrodowisko env = SrodowiskoTestowe(&clock);
        // The view is shared with the fixture, so a test can script it before the call and read
        // its log after the engine has finished.
        env.Widok = widok;
        return std::make_unique<NagrywanaKorekta>(0, db(), env);
    }

    test::ManualClock clock;
    std::shared_ptr<SkryptWidoku> widok = std::make_shared<SkryptWidoku>();
    test::ScriptedPrompt prompt;
    cash::test::FakeEdFormyPlatInstalacja platnosci;
};

TEST_F(KorektaRozchTest, LoadsTheLatestStateFromTheNewestCorrection)
{
    // State 4 marks the invoice as corrected. Of the documents stored below, 2 is older, 3 and 4
    // share the newest date among the corrections, and 5 is later still but of type 29.
    dokument(1, 1, 4);
    korekta(2, 10, QDateTime(QDate(2024, 5, 2), QTime(8, 0)), "1");
    // The same date as 3: the higher ID is the newer.
    korekta(3, 10, QDateTime(QDate(2024, 5, 3), QTime(8, 0)), "1.5");
    korekta(4, 10, QDateTime(QDate(2024, 5, 3), QTime(8, 0)), "1.25");
    // Another kind pointing at the invoice is no correction of it.
    korekta(5, 29, QDateTime(QDate(2024, 5, 4), QTime(8, 0)), "9");

    auto k = silnik();
    // With false as the second argument the document is loaded without opening a window or
    // writing, and the result is false even though the loading worked.
    EXPECT_FALSE(k->KorygujDok(1, false));
    EXPECT_EQ(k->PrevID, 4);
    EXPECT_EQ(k->DataKor, clock.now());
    ASSERT_EQ(k->vtPozKorekty.size(), 2);
    const TPozKorekty &p = k->vtPozKorekty.at(0);
    // ID belongs to the row of correction 4, while DotyczyPozID still points at the invoice's row
    // 11. Successive corrections all refer to the original position, not to each other.
    EXPECT_EQ(p.ID, 41);
    EXPECT_EQ(p.DotyczyPozID, 11);
    EXPECT_EQ(p.PozTransID, 501);
    EXPECT_EQ(p.IloscPrzed, C("1.25"));
    EXPECT_EQ(p.IloscPo, C("1.25"));
    // The limit follows the latest state, 1.25, not the 2 first sold; what was already given back
    // can't be corrected a second time.
    EXPECT_EQ(p.MaxIlosc, C("1.25"));
    // 950 grosze from the correction, although the invoice says 1000: the price too comes from the
    // newest state.
    EXPECT_EQ(p.CenaPrzed, C("9.5"));
    EXPECT_EQ(p.VATPrzed, C("23"));
    EXPECT_EQ(p.RabatProcPrzed, Currency::fromInt(1));
    EXPECT_EQ(p.RabatWarPrzed, C("10"));
    EXPECT_EQ(p.MiaraNazwa, QStringLiteral("szt"));
    EXPECT_EQ(p.CenaSprz, C("11"));
    EXPECT_EQ(p.VATID, 91);
    EXPECT_EQ(k->vtPozKorekty.at(1).DotyczyPozID, 12);
    EXPECT_EQ(k->vtPozKorekty.at(1).PozTransID, 502);
    EXPECT_TRUE(k->zapisy.isEmpty());
}

TEST_F(KorektaRozchTest, AnUncorrectedDocumentLoadsItselfFuelInLitres)
{
    dokument(1, 1);
    auto k = silnik();
    k->KorygujDok(1, false);
    EXPECT_EQ(k->PrevID, 1);
    ASSERT_EQ(k->vtPozKorekty.size(), 2);
    // With no correction in between, a position refers to itself as the original.
    EXPECT_EQ(k->vtPozKorekty.at(0).DotyczyPozID, 11);
    EXPECT_EQ(k->vtPozKorekty.at(0).PozTransID, 501);
    EXPECT_EQ(k->vtPozKorekty.at(1).TypPozTow, 1);
    EXPECT_EQ(k->vtPozKorekty.at(1).IloscPrzed, C("12.34"));
    EXPECT_EQ(k->FormyDokumentu().size(), 2);
    EXPECT_EQ(k->NazwaFormyPl(4), QStringLiteral("Karta"));
}

TEST_F(KorektaRozchTest, TheOwnersDocumentsComeFromTheirOwnTables)
{
    dokument(1, 1);
    // Both tables get a document with ID 1, so the type tells which one was read: 1 in the
    // station's table, 3 in the owner's.
    test::addSalesHeader(db(), {.ID = 1, .TypDok = 3, .Data = QDateTime(QDate(2024, 5, 1), QTime(8, 0))},
                         QStringLiteral("nagldokrozchcpn"));
    test::addSalesPosition(db(), {.ID = 71, .NaglDokRozchID = 1, .PozTowID = 1, .PozTowNazwa = "Olej",
                                  .Ilosc = C("7"), .JedSprzedId = 1, .CenaJednPrzedRabatem = 100},
                           QStringLiteral("pozdokrozchcpn"));
    TKorektaRozchSrodowisko env;
    // The environment is built by hand with just a currency source. Loading opens no window, so
    // the view can stay empty.
    env.Waluta = [] { return std::make_unique<cash::TdmWalutaObcaNull>(); };
    // The first argument, 1, selects the tables ending in cpn; the other engines here are made
    // with 0.
    NagrywanaKorekta k(1, db(), env);
    k.KorygujDok(1, false);
    EXPECT_EQ(k.Naglowek().TypDok, 3);
    ASSERT_EQ(k.vtPozKorekty.size(), 1);
    EXPECT_EQ(k.vtPozKorekty.at(0).IloscPrzed, C("7"));
    // The station's payment rows (table 18) are not the owner's (44).
    EXPECT_TRUE(k.FormyDokumentu().isEmpty());
}

TEST_F(KorektaRozchTest, ADocumentCorrectedToZeroIsRefused)
{
    struct Case
    {
        const char *name;
        const char *ilosc1, *ilosc2;
        bool odmowa;
    } cases[] = {
        {"all at 0", "0", "0", true},
        {"one at 0", "0", "1234", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from pozdokrozch; delete from nagldokrozch; delete from fpldok"));
        prompt.texts.clear();
        widok->log.clear();
        // Cancel in the window lets the case with one position left reach it and stop there, so
        // both cases end with false and nothing written.
        widok->okno = false;
        dokument(1, 1, 4);
        korekta(2, 10, QDateTime(QDate(2024, 5, 2), QTime(8, 0)), c.ilosc1, c.ilosc2);
        auto k = silnik();
        EXPECT_FALSE(k->KorygujDok(1, true));
        EXPECT_EQ(prompt.texts.contains(QStringLiteral(
                      "Dokument został już skorygowany do zera. Kolejna korekta jest niemożliwa")),
                  c.odmowa);
        // Either the refusal or the window appears, not both: the zero check runs before the
        // window opens.
        EXPECT_EQ(widok->log.contains(QStringLiteral("okno 1")), !c.odmowa);
        EXPECT_TRUE(k->zapisy.isEmpty());
    }
}

TEST_F(KorektaRozchTest, ADocumentWithoutPositionsCountsAsCorrectedToZero)
{
    test::addSalesHeader(db(), {.ID = 1, .TypDok = 1, .Data = QDateTime(QDate(2024, 5, 1), QTime(8, 0))});
    auto k = silnik();
    EXPECT_FALSE(k->KorygujDok(1, true));
    // The refusal is a plain notice, and the window stays closed because there are no rows to
    // show.
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Komunikat")});
    EXPECT_TRUE(widok->log.isEmpty());
}

TEST_F(KorektaRozchTest, AnInvoiceFromReceiptsGoesStraightToTheCorrectionToZero)
{
    // The 12 says that the invoice was made from receipts. Such a document can't be corrected in
    // part, so the flow skips the correction window and the recipient.
    dokument(1, 1, 0, 12);
    auto k = silnik();
    EXPECT_TRUE(k->KorygujDok(1, true));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral(
                                "Wybrany dokument jest fakturą z paragonów. Jej korekta jest możliwa jedynie w całości")});
    EXPECT_EQ(k->zapisy, QStringList{QStringLiteral("do zera")});
    // The waiting notice encloses the correction to zero and is closed again when it returns.
    EXPECT_EQ(widok->log, (QStringList{QStringLiteral("czekaj"), QStringLiteral("koniec")}));
    EXPECT_EQ(platnosci.utworzone, 0);
}

TEST_F(KorektaRozchTest, ACreditDeliveryNoteAsksForNoPayment)
{
    dokument(1, 3);
    // A price of 8 instead of 10 gives a real difference, 14.40 against 18.00, so the missing
    // payment dialog is due to the credit and not to a zero amount.
    widok->zmiana = [](QList<TPozKorekty> &p) { p[0].CenaPo = C("8"); };
    auto k = silnik();
    EXPECT_TRUE(k->KorygujDok(1, true));
    EXPECT_EQ(platnosci.utworzone, 0);
    EXPECT_EQ(k->OdbiorcaDok, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(k->vtPozKorekty.at(0).CenaPo, C("8"));
    EXPECT_EQ(k->zapisy, QStringList{QStringLiteral("zapisz 0")});
    // The order matters to the user: rows first, then the recipient, and the waiting notice only
    // around the work that follows.
    EXPECT_EQ(widok->log,
              (QStringList{QStringLiteral("okno 1"), QStringLiteral("odbiorca"), QStringLiteral("czekaj"),
                           QStringLiteral("koniec")}));
}

TEST_F(KorektaRozchTest, ACashDeliveryNoteTakesOrReturnsTheDifference)
{
    struct Case
    {
        const char *name;
        const char *cenaPo;
        // The sign of the difference picks the mode: 1 and +1 receive money, 2 and -1 return it. A
        // difference of 0 counts as receiving and still opens the dialog.
        int tryb, znak;
        // Two units at 10 % off: a price of 11 gives 19.80 against 18.00, so 1.80; a price of 5
        // gives 9.00, so -9.00.
        const char *D;
    } cases[] = {
        {"a raise is received", "11", 1, 1, "1.80"},
        {"no difference is received", "10", 1, 1, "0.00"},
        {"a cut is returned", "5", 2, -1, "-9.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from pozdokrozch; delete from nagldokrozch; delete from fpldok"));
        // The dialog's records live as long as the fixture, so they are emptied to leave one entry
        // per case.
        platnosci.puts.clear();
        platnosci.log.clear();
        dokument(1, 3, 0x1000000);
        // Copied by value into the lambda, which stays in the view after this turn of the loop has
        // ended.
        const Currency cena = C(c.cenaPo);
        widok->zmiana = [cena](QList<TPozKorekty> &p) { p[0].CenaPo = cena; };
        auto k = silnik();
        EXPECT_TRUE(k->KorygujDok(1, true));
        ASSERT_EQ(platnosci.puts.size(), 1);
        const cash::test::TFakePutData &put = platnosci.puts.at(0);
        EXPECT_EQ(put.DokID, 0);
        EXPECT_EQ(put.TypDok, 10);
        EXPECT_EQ(put.TrybPracy, c.tryb);
        EXPECT_EQ(put.Minus, c.znak);
        EXPECT_EQ(put.Kwota.toDecimalString(2), QString::fromLatin1(c.D));
        EXPECT_EQ(put.KontrahID, 3);
        // The dialog was given the split and replaced it with its choice.
        EXPECT_TRUE(platnosci.log.contains(QStringLiteral("wiersze 2")));
        // Two rows went into the dialog and one came back, form 3 with the full amount, so the
        // proportional split serves as a proposal.
        ASSERT_EQ(k->vtFormaPl.size(), 1);
        EXPECT_EQ(k->vtFormaPl.at(0).FormaPlID, 3);
        EXPECT_EQ(k->vtFormaPl.at(0).Kwota.toDecimalString(2), QString::fromLatin1(c.D));
        EXPECT_EQ(k->zapisy, QStringList{QStringLiteral("zapisz 0")});
    }
}

TEST_F(KorektaRozchTest, ATerminalFailureWritesNothing)
{
    dokument(1, 1);
    // One unit fewer at 9.00 after the discount makes the -9 that the terminal is asked to return.
    widok->zmiana = [](QList<TPozKorekty> &p) { p[0].IloscPo = C("1"); };
    platnosci.skrypt.wyslijNaTerminal = true;
    platnosci.skrypt.kwotaNaKarte = C("-9");
    platnosci.skrypt.naKarteID = 4;
    platnosci.skrypt.terminalOK = false;
    auto k = silnik();
    EXPECT_FALSE(k->KorygujDok(1, true));
    EXPECT_TRUE(platnosci.log.contains(QStringLiteral("terminal -9.00 4")));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Błąd terminala")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Błąd")});
    EXPECT_TRUE(k->zapisy.isEmpty());

    // The failed attempt left the document as it was, so a new engine can repeat the same
    // correction, this time with a working terminal.
    platnosci.skrypt.terminalOK = true;
    auto k2 = silnik();
    EXPECT_TRUE(k2->KorygujDok(1, true));
    EXPECT_EQ(k2->WorkerID, 7);
    EXPECT_EQ(k2->zapisy, QStringList{QStringLiteral("zapisz 0")});
}

TEST_F(KorektaRozchTest, CancelAnywhereWritesNothing)
{
    // One document serves all the cases, which works because a cancelled flow stores nothing.
    dokument(1, 1);
    // Each case says no at a different step and yes at the others, so every step is shown to stop
    // the flow before the writer.
    struct Case
    {
        const char *name;
        bool okno, odbiorca;
        int platnosc;
    } cases[] = {
        {"the correction window", false, true, cash::EdFormyPlatOK},
        {"the recipient", true, false, cash::EdFormyPlatOK},
        {"the payment form", true, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        widok->okno = c.okno;
        widok->odbiorcaOK = c.odbiorca;
        platnosci.skrypt.wynik = c.platnosc;
        auto k = silnik();
        EXPECT_FALSE(k->KorygujDok(1, true));
        EXPECT_TRUE(k->zapisy.isEmpty());
    }
}

TEST_F(KorektaRozchTest, SessionAndInstallation)
{
    auto k = silnik();
    EXPECT_EQ(k->GetSession().connectionName(), db().connectionName());
    try {
        // A default-constructed QSqlDatabase is not valid, and the engine must refuse it with an
        // exception rather than keep it.
        k->SetSession(QSqlDatabase());
        // Reached only when nothing was thrown; without it a missing refusal would pass unnoticed.
        ADD_FAILURE() << "no refusal";
    } catch (const EKorektaRozch &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!"));
    }

    dokument(1, 1);
    // From here Create() returns the real engine instead of the recording one, so the write below
    // reaches the database.
    ZainstalujKorekteRozch({});
    auto z = invoicing::TdmKorektaRozch::Create(0, db());
    z->KorygujDok(1, false);
    EXPECT_EQ(z->vtPozKorekty.size(), 2);
    // The installed engine writes the correction itself.
    exec(QStringLiteral("select setval('seq_nagldokrozch', 100); select setval('seq_pozdokrozch', 1000)"));
    z->ZapiszKorekte(false);
    // The correction is stored as type 10 pointing at document 1, and the invoice's transaction
    // type "K" becomes "KK".
    EXPECT_EQ(rows("select typdok, typtransakcji from nagldokrozch where dotyczydokid = 1"), "10 KK");
    // The factory isn't tied to the fixture, so it is cleared here to keep the installed engine
    // out of later tests.
    invoicing::SetKorektaRozchFabryka({});
}

} // namespace
} // namespace vask::corrections
