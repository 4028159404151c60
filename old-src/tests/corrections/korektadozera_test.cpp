// The correction to zero and the cancellation up to the writer: the
// questions and refusals, the zeroed quantities, the refund split and its
// dialog, and the engine's flags as the writer sees them.

#include "corrections/korektarozch.h"

#include "core/ui/scriptedprompt.h"
#include "corrections/korektatestowa.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "tills/payments/fakeedformyplat.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// What the writer was handed.
struct Zapis
{
    // ZapiszKorekte fills this struct by position. Two neighbouring flags swapped here would still
    // compile there, so keep the order the same in both places.
    bool druk = true;
    bool doZera = false, anulowanie = false;
    qint32 prevID = 0;
    QStringList ilosci, formy;
};

// Only the writer is replaced. Loading, questions, the split and the refund dialog run as in the
// real engine, and what would have been stored is kept in zapisy instead.
class ZapisywanaKorekta : public TdmKorektaRozchEngine
{
public:
    using TdmKorektaRozchEngine::TdmKorektaRozchEngine;
    void ZapiszKorekte(bool druk) override
    {
        // The flags must be copied during the call: boolKorektaDoZera is true while the writer
        // runs and false again once KorygujDokDoZera has returned.
        Zapis z{druk, boolKorektaDoZera, AnulowanieDok, PrevID, {}, {}};
        for (const TPozKorekty &p : vtPozKorekty)
            z.ilosci << p.IloscPo.toDecimalString(2);
        // Written as form and amount, so "4:-23.45" is 23.45 given back on form 4.
        for (const TFormaPlKorekty &f : vtFormaPl)
            z.formy << QStringLiteral("%1:%2").arg(f.FormaPlID).arg(f.Kwota.toDecimalString(2));
        zapisy << z;
    }
    QList<Zapis> zapisy;
};

// A document of 123.45 (2 x 50.00 and 1 x 23.45) paid 100.00 cash and 23.45
// card.
class KorektaDoZeraTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        clock.setNow(QDate(2024, 5, 6), QTime(9, 30));
        // Yes is the default here because both a correction to zero and a cancellation ask first;
        // tests of a refusal set No themselves.
        prompt.answer = Prompt::Yes;
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt')"));
        test::addGoods(db(), {.ID = 1, .Nazwa = "Olej", .CenaSprzedazy = 5000, .JednSprzedID = 1, .TypPozTow = 2});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Karta", .Typ = 4});
    }

    // Position IDs derive from the document ID, so document 1 has rows 11 and 12. In stan the
    // cases below use 1 for cancelled, 4 for corrected and 0x1000000 for a delivery note paid in
    // cash.
    void dokument(qint32 id, qint16 typ, qint32 stan = 0, qint16 dotyczyTyp = 0)
    {
        test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = "FV/1", .Data = QDateTime(QDate(2024, 5, 1), QTime(8, 0)),
                                    .KontrahID = 3, .DotyczyTypDok = dotyczyTyp, .StanDokumentu = stan,
                                    .RazemWartosc = 12345, .TypTransakcji = "K", .KasaID = 2});
        // Prices are in grosze: 2 x 5000 and 1 x 2345 make the 12345 of the header, and the
        // payments of 100 and 23.45 add up to the same. Change one and the expected split changes
        // too.
        test::addSalesPosition(db(), {.ID = id * 10 + 1, .NaglDokRozchID = id, .PozTowID = 1, .PozTowNazwa = "Olej",
                                      .Ilosc = C("2"), .CenaJed = 5000, .JedSprzedId = 1, .Lp = 1});
        test::addSalesPosition(db(), {.ID = id * 10 + 2, .NaglDokRozchID = id, .PozTowID = 1, .PozTowNazwa = "Olej",
                                      .Ilosc = C("1"), .CenaJed = 2345, .JedSprzedId = 1, .Lp = 2});
        test::addDocumentPayment(db(), {.DokID = id, .FormaPlID = 1, .Kwota = C("100")});
        test::addDocumentPayment(db(), {.DokID = id, .FormaPlID = 4, .Kwota = C("23.45")});
    }

    std::unique_ptr<ZapisywanaKorekta> silnik()
    {
        return std::make_unique<ZapisywanaKorekta>(0, db(), SrodowiskoTestowe(&clock));
    }

    // Engines keep a pointer to this clock. As a member of the fixture it outlives the engines
    // made inside a test.
    test::ManualClock clock;
    test::ScriptedPrompt prompt;
    // Stands in for the payment dialog: skrypt sets how it answers, puts records what it was
    // given, and utworzone counts how many were created.
    cash::test::FakeEdFormyPlatInstalacja platnosci;
};

const QString kPytanieDoZera = QStringLiteral("Czy na pewno chcesz skorygować wybrany dokument w całości do zera ?");

TEST_F(KorektaDoZeraTest, NoToTheQuestionWritesNothing)
{
    dokument(1, 1);
    prompt.answer = Prompt::No;
    auto k = silnik();
    EXPECT_FALSE(k->KorygujDokDoZera(1));
    EXPECT_EQ(prompt.texts, QStringList{kPytanieDoZera});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Pytanie")});
    EXPECT_TRUE(k->zapisy.isEmpty());
    // The dialog isn't even created, since the question comes before any payment work.
    EXPECT_EQ(platnosci.utworzone, 0);
    EXPECT_FALSE(k->boolKorektaDoZera);
}

TEST_F(KorektaDoZeraTest, TheRefundIsSplitOverTheFormsBeforeTheDialog)
{
    dokument(1, 1);
    // Cancelling the dialog leaves the split as it went in.
    platnosci.skrypt.wynik = 0;
    auto k = silnik();
    EXPECT_FALSE(k->KorygujDokDoZera(1));
    EXPECT_TRUE(k->zapisy.isEmpty());
    ASSERT_EQ(k->vtFormaPl.size(), 2);
    // The difference of -123.45 is shared in proportion to the original payments: -123.45 x 100 /
    // 123.45 is -100.00, and the last form takes the remaining -23.45.
    EXPECT_EQ(k->vtFormaPl.at(0).Kwota.toDecimalString(2), QStringLiteral("-100.00"));
    EXPECT_EQ(k->vtFormaPl.at(1).Kwota.toDecimalString(2), QStringLiteral("-23.45"));
    ASSERT_EQ(platnosci.puts.size(), 1);
    const cash::test::TFakePutData &put = platnosci.puts.at(0);
    // The dialog gets document number 0 and type 10, the type corrections are stored under, not
    // the number and type of the invoice being corrected.
    EXPECT_EQ(put.DokID, 0);
    EXPECT_EQ(put.TypDok, 10);
    // Mode 2 and sign -1 go together for money returned. The amount is already negative when it is
    // passed.
    EXPECT_EQ(put.TrybPracy, 2);
    EXPECT_EQ(put.Minus, -1);
    EXPECT_EQ(put.Kwota.toDecimalString(2), QStringLiteral("-123.45"));
    EXPECT_TRUE(platnosci.log.contains(QStringLiteral("wiersze 2")));
    EXPECT_FALSE(k->boolKorektaDoZera);
}

TEST_F(KorektaDoZeraTest, WhichDocumentsGetTheRefundDialog)
{
    struct Case
    {
        const char *name;
        qint16 typ;
        qint32 stan;
        qint16 dotyczyTyp;
        // An invoice and a cash delivery note open the dialog once. A delivery note on credit has
        // no money to return, and an invoice made from receipts (dotyczyTyp 12) keeps the computed
        // split without asking.
        int dialogi;
        // "3:-123.45" is the dialog's own answer, one form for the whole amount, which replaces
        // the split; two entries mean that the split went to the writer unchanged.
        QStringList formy;
    } cases[] = {
        {"an invoice: the dialog's choice", 1, 0, 0, 1, {"3:-123.45"}},
        {"a cash delivery note: the dialog's choice", 3, 0x1000000, 0, 1, {"3:-123.45"}},
        {"a delivery note on credit: no forms", 3, 0, 0, 0, {}},
        {"an invoice from receipts: the split, no dialog", 1, 0, 12, 0, {"1:-100.00", "4:-23.45"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case stores document 1 again, so its rows from the case before have to go first.
        exec(QStringLiteral("delete from pozdokrozch; delete from nagldokrozch; delete from fpldok"));
        platnosci.puts.clear();
        dokument(1, c.typ, c.stan, c.dotyczyTyp);
        auto k = silnik();
        EXPECT_TRUE(k->KorygujDokDoZera(1));
        EXPECT_EQ(platnosci.puts.size(), c.dialogi);
        ASSERT_EQ(k->zapisy.size(), 1);
        const Zapis &z = k->zapisy.at(0);
        EXPECT_FALSE(z.druk);
        EXPECT_TRUE(z.doZera);
        EXPECT_FALSE(z.anulowanie);
        // Both positions are taken down to 0, which is what makes this a correction of the whole
        // document.
        EXPECT_EQ(z.ilosci, (QStringList{"0.00", "0.00"}));
        EXPECT_EQ(z.formy, c.formy);
        EXPECT_FALSE(k->boolKorektaDoZera);
    }
}

TEST_F(KorektaDoZeraTest, ATerminalFailureWritesNothing)
{
    dokument(1, 1);
    platnosci.skrypt.wyslijNaTerminal = true;
    // A negative amount on the terminal is a return to the card, here the card's share of the
    // payment.
    platnosci.skrypt.kwotaNaKarte = C("-23.45");
    platnosci.skrypt.naKarteID = 4;
    platnosci.skrypt.terminalOK = false;
    auto k = silnik();
    EXPECT_FALSE(k->KorygujDokDoZera(1));
    EXPECT_TRUE(platnosci.log.contains(QStringLiteral("terminal -23.45 4")));
    // The terminal runs after the user has agreed, so the question comes first and the error
    // second. The failure has to stop the flow before the writer.
    EXPECT_EQ(prompt.texts, (QStringList{kPytanieDoZera, QStringLiteral("Błąd terminala")}));
    EXPECT_TRUE(k->zapisy.isEmpty());
}

TEST_F(KorektaDoZeraTest, ALatestStateAtZeroIsRefused)
{
    dokument(1, 1, 4);
    test::addSalesHeader(db(), {.ID = 2, .TypDok = 10, .Data = QDateTime(QDate(2024, 5, 2), QTime(8, 0)), .DotyczyDokID = 1});
    // The correction holds just one row, at 0, and that settles it: the latest state is read from
    // the newest correction, so row 12 of the invoice, still at 1, doesn't count.
    test::addSalesPosition(db(), {.ID = 21, .NaglDokRozchID = 2, .PozTowID = 1, .Ilosc = C("0"), .JedSprzedId = 1,
                                  .Lp = 1, .DotyczyPozID = 11});
    auto k = silnik();
    EXPECT_FALSE(k->KorygujDokDoZera(1));
    // The refusal is the sole text. The question about correcting to zero isn't asked when there
    // is nothing left to correct.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral(
                                "Dokument został już skorygowany do zera. Kolejna korekta jest niemożliwa")});
    EXPECT_TRUE(k->zapisy.isEmpty());
}

// Going down the table, each case has one obstacle fewer, so the text shows which check comes
// first: cancelled, then corrected, then paid, and the question only when none of them applies.
TEST_F(KorektaDoZeraTest, CancellationRefusesInOrderThenAsks)
{
    struct Case
    {
        const char *name;
        qint32 stan;
        bool platnosc;
        QString tekst;
    } cases[] = {
        {"cancelled and corrected and paid", 1 | 4, true, QStringLiteral("Nie można anulować dokumentu już anulowanego !")},
        {"corrected and paid", 4, true, QStringLiteral("Nie można anulować dokumentu skorygowanego !")},
        {"paid", 0, true, QStringLiteral("Nie można anulować dokumentu do którego wystawiono płatności !")},
        {"declined", 0, false, QStringLiteral("Czy anulować dokument ?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from pozdokrozch; delete from nagldokrozch; delete from fpldok; delete from platnosci"));
        dokument(1, 1, c.stan);
        if (c.platnosc)
            exec(QStringLiteral("insert into platnosci (id, nagldokrozchid, wartosc) values (1, 1, 100)"));
        prompt.texts.clear();
        // No matters for the last case alone, where it ends the flow at the question; the others
        // stop before asking.
        prompt.answer = Prompt::No;
        auto k = silnik();
        EXPECT_FALSE(k->AnulujDok(1));
        // A single text proves that the first obstacle found ends the checks and the later ones
        // aren't reported.
        EXPECT_EQ(prompt.texts, QStringList{c.tekst});
        EXPECT_TRUE(k->zapisy.isEmpty());
    }
}

TEST_F(KorektaDoZeraTest, ACancellationReturnsInProportionWithoutADialog)
{
    dokument(1, 1);
    prompt.answer = Prompt::Yes;
    auto k = silnik();
    EXPECT_TRUE(k->AnulujDok(1));
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Pytanie")});
    // Unlike a correction to zero, a cancellation of an invoice returns the money to the original
    // forms in proportion, with no dialog to change it.
    EXPECT_EQ(platnosci.utworzone, 0);
    ASSERT_EQ(k->zapisy.size(), 1);
    const Zapis &z = k->zapisy.at(0);
    EXPECT_FALSE(z.druk);
    // Quantities are 0 in both operations, so this pair of flags is how the writer can tell a
    // cancellation from a correction to zero.
    EXPECT_TRUE(z.anulowanie);
    EXPECT_FALSE(z.doZera);
    EXPECT_EQ(z.prevID, 1);
    EXPECT_EQ(z.ilosci, (QStringList{"0.00", "0.00"}));
    EXPECT_EQ(z.formy, (QStringList{"1:-100.00", "4:-23.45"}));
    // The date is taken from the engine's clock, not from the document, which is dated 1 May.
    EXPECT_EQ(k->DataKor, QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
    // No recipient is asked for on this path, so the field stays empty.
    EXPECT_TRUE(k->OdbiorcaDok.isEmpty());
}

} // namespace
} // namespace vask::corrections
