/*
 * Drives TEdFormyPlatLogika, which changes how a document is paid, against a test database and
 * without a window. A choice goes in through Zatwierdz, which returns a refusal text or accepts
 * it; ZapiszZmianeFormyPlatnosci then settles card amounts on the terminal, rewrites the fpldok
 * rows and adds history and a log entry. The fixture replaces the terminal, fiscal checks, message
 * boxes and log with lambdas that answer from its fields or record into lists. Tests set those
 * fields, load a document, save a choice and compare the lists and stored rows. The document must
 * be loaded before a choice is confirmed, because loading reads the current forms.
 */
#include "tills/payments/edformyplatlogic.h"

#include "devices/fiscal/fiskrestmanager.h"
#include "db/sql/sqlquery.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::test::edformyplat {
namespace {

using cash::TEdFormyPlatHost;
using cash::TEdFormyPlatLogika;
using cash::TTrybPracy;
using cash::TWyborFormy;

// Answers for FiskFake, kept apart from it because the host builds a new fake on each request; a
// test edits this one object and later requests see the change.
struct FiskRules
{
    QString nrParagonu;
    // Form types that need fiscalisation.
    QList<qint32> wymagaja;
};

// Holds the rules by reference, so a change reaches even a fake that already exists. The rules
// object must therefore outlive the fake; here it is a fixture member.
class FiskFake : public devices::TFiskRestManager
{
public:
    explicit FiskFake(const FiskRules &r) : m_r(r) {}
    QString GetReceiptNumberNaglTr(int) override { return m_r.nrParagonu; }
    QString GetReceiptNumberNDRID(int) override { return m_r.nrParagonu; }
    // Decides by the form's type alone and ignores the first two arguments, so one list of types
    // holds for whichever document is loaded.
    bool NeedToBeFiscalizedPaymentForm(qint32, qint32, qint32 typ) override { return m_r.wymagaja.contains(typ); }
    bool NeedToBeFiscalizedDoc(qint32, qint32, qint32) override { return false; }
    bool IsFiscalized(int, int, int &) override { return false; }

private:
    const FiskRules &m_r;
};

// Ids of the formplat rows inserted in SetUp, not their types: the card has id 3 but type 4, while
// id 4 is the cheque. FiskRules::wymagaja takes types, so these constants don't belong there.
constexpr qint32 kGotowka = 1, kPrzelew = 2, kKarta = 3, kCzek = 4, kBon = 5, kGotowkaPar = 6, kKartaNieaktywna = 7;

// An invoice 100 of 100.00 (VAT 18.70) paid in cash, to customer 9, and
// a receipt (till transaction 301) of 40.00 paid in cash.
class EdFormyPlatTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts would run on a database that was not prepared.
        if (HasFatalFailure())
            return;
        // The last column, typpar, separates the documents: the tests expect 2 on invoices, 1 on
        // receipts, 3 on both and 0 on neither. Form 7 is inactive and must not turn up in an
        // offered list.
        exec(QStringLiteral(
            "insert into formplat (id, aktywny, nazwa, typ, typpar) values (1, 1, 'Gotówka', 1, 2), "
            "(2, 1, 'Przelew', 2, 2), (3, 1, 'Karta', 4, 3), (4, 1, 'Czek', 8, 2), (5, 1, 'Bon', 64, 0), "
            "(6, 1, 'Gotówka par.', 1, 1), (7, 0, 'Karta stara', 4, 3)"));
        exec(QStringLiteral("insert into kontrahent (id, nazwa, typodbiorcy) values (9, 'Odbiorca', 2), "
                            "(10, 'Detal', 1)"));
        addSalesHeader(db(), {.ID = 100, .TypDok = 1, .NrDok = "FV/1", .Data = DT("2026-02-10 10:00"), .KontrahID = 9,
                              .StanDokumentu = 16, .TypTransakcji = "G", .NrTransakcji = 500, .KasaID = 3});
        exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu) values (300, null), (301, null)"));
        exec(QStringLiteral(
            "insert into poztrsprz (id, numer, typdok, data, kasaid, typtransakcji) values "
            "(2000, 500, 1, '2026-02-10 10:00', 3, 'G'), (2001, 501, 12, '2026-02-10 11:00', 3, 'G')"));
        exec(QStringLiteral(
            "insert into pozdokrozch (id, poztransakcid, nagldokrozchid, nagltrid) values (1000, 2000, 100, 300), "
            "(1001, 2001, null, 301)"));
        // The meaning of dokid depends on tabledok: with 18 it is the sales header's id (100),
        // with 104 the nagltrid (301). The amounts equal those that faktura() and paragon() pass
        // in.
        exec(QStringLiteral(
            "insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota, kwotavat) values "
            "(101, 100, 18, 1, 0, 100, 18.70), (102, 301, 104, 6, 0, 40, 7.48)"));
    }

    // The two settings are copied when this runs, so kartaPrzezTerminal and blokujKredyt must be
    // set before the logic is created. The lambdas capture the fixture, so prawo, terminalDziala,
    // zmianaPada and rules take effect even after that.
    TEdFormyPlatHost host()
    {
        TEdFormyPlatHost h;
        h.KartaPrzezTerminal = kartaPrzezTerminal;
        h.BlokujKredytZReki = blokujKredyt;
        h.PrawoTerminala = [this] { return prawo; };
        h.fisk = [this] { return std::make_unique<FiskFake>(rules); };
        h.zmiana = [this] {
            cash::TPaymentChangeHost p;
            p.WebServOn = false;
            p.RaportyKasowe = false;
            p.fisk = [this] { return std::make_unique<FiskFake>(rules); };
            // A failing change needs both parts: an erp callback that throws, and WebServOn
            // switched on. The exception text is what the user's message must later contain.
            if (zmianaPada)
                p.erp = [](qint32, qint32, qint32, qint32, qint32) { throw std::runtime_error("ERP odmówił"); };
            if (zmianaPada)
                p.WebServOn = true;
            return std::make_unique<cash::TdmPaymentChange>(db(), p);
        };
        // Records the call before giving its outcome, so refused calls are listed too. Numbers
        // come from the list's size after the append: the first call returns TR1 and AUT1, the
        // third TR3 and AUT3. An entry reads document, document type, form, amount, and a negative
        // amount is a refund.
        h.terminal = [this](qint32 DokID, qint32 TypDok, qint32 FormaPlID, Currency Kwota, cash::TTerminalWynik &w) {
            terminal << QStringLiteral("%1 %2 %3 %4").arg(DokID).arg(TypDok).arg(FormaPlID).arg(Kwota.toDecimalString(2));
            w.MaDane = true;
            w.WorkerID = 2;
            w.Dane.TransactionNumber = QStringLiteral("TR%1").arg(terminal.size());
            w.Dane.AuthorizationCode = QStringLiteral("AUT%1").arg(terminal.size());
            return terminalDziala;
        };
        h.TytulDokumentu = [](quint16 kind, const QDateTime &) { return QStringLiteral("TYTUŁ %1").arg(kind); };
        h.historia.userId = [] { return 5; };
        h.historia.workstation = 7;
        h.logOperacji = [this](const QString &k, const QString &g, const QString &s, const QString &n, const QString &o) {
            log << QStringList{k, g, s, n, o}.join(QStringLiteral(" | "));
        };
        // The prefix keeps the kind of box testable: "B: " when the error flag is set, "O: "
        // otherwise.
        h.komunikat = [this](bool blad, const QString &text) { boxes << (blad ? "B: " : "O: ") + text; };
        return h;
    }

    // Creates fresh logic on each call, so it picks up what an earlier save or a direct update
    // left in fpldok. The customer and the amount can vary, the document stays 100.
    std::unique_ptr<TEdFormyPlatLogika> faktura(qint32 kontrah = 9, const char *kwota = "100")
    {
        auto l = std::make_unique<TEdFormyPlatLogika>(db(), host());
        l->PutData(100, 1, 0, 16, kontrah, 0, C(kwota), C("18.70"), 1, TTrybPracy::Edycja);
        return l;
    }

    // The receipt is loaded by its nagltrid and with customer 0, so rules that depend on the
    // customer have nothing to go by.
    std::unique_ptr<TEdFormyPlatLogika> paragon()
    {
        auto l = std::make_unique<TEdFormyPlatLogika>(db(), host());
        l->PutData(301, 12, 0, 0, 0, 0, C("40"), C("7.48"), 1, TTrybPracy::Edycja);
        return l;
    }

    // Keeps the order of the list, so comparing the result checks the alphabetical sorting as well
    // as the contents.
    static std::string nazwy(const QList<cash::TFormaPlatnosci> &formy)
    {
        QStringList n;
        for (const cash::TFormaPlatnosci &f : formy)
            n << f.Nazwa;
        return n.join(QStringLiteral(", ")).toStdString();
    }

    // A term of 0 also leaves TerminWybrany false, which is how a test says that no term was
    // picked. The card part is off by default: form 0, amount 0.
    static TWyborFormy wybor(qint32 forma, qint32 termin = 0, qint32 karta = 0, const char *naKarte = "0")
    {
        TWyborFormy w;
        w.FormaPlID = forma;
        w.TerminPl = termin;
        w.TerminWybrany = termin > 0;
        w.NaKarteID = karta;
        w.NaKarte = C(naKarte);
        return w;
    }

    // Chooses, confirms and saves as the window does.
    void zapisz(TEdFormyPlatLogika &l, const TWyborFormy &w)
    {
        // A refusal ends only this helper: nothing is saved, but the calling test goes on and its
        // later checks fail too.
        ASSERT_FALSE(l.Zatwierdz(w).has_value());
        l.ZapiszZmianeFormyPlatnosci(false);
    }

    // Shared by the fakes of the logic and of the payment change, which must not disagree on the
    // fiscal state.
    FiskRules rules;
    bool kartaPrzezTerminal = true;
    bool blokujKredyt = false;
    bool prawo = true;
    bool terminalDziala = true;
    bool zmianaPada = false;
    QStringList terminal;
    QStringList log;
    QStringList boxes;
};

TEST_F(EdFormyPlatTest, TheFormsOfferedFollowTheDocumentTheCustomerAndTheFiscalState)
{
    EXPECT_EQ(nazwy(paragon()->Oferowane()), "Gotówka par., Karta");
    EXPECT_EQ(nazwy(faktura()->Oferowane()), "Czek, Gotówka, Karta, Przelew");
    // Customer 10 has typodbiorcy 1 and loses the transfer. With 4, set next, it comes back, just
    // as customer 9 has it with 2.
    EXPECT_EQ(nazwy(faktura(10)->Oferowane()), "Czek, Gotówka, Karta");
    exec(QStringLiteral("update kontrahent set typodbiorcy = 4 where id = 10"));
    EXPECT_EQ(nazwy(faktura(10)->Oferowane()), "Czek, Gotówka, Karta, Przelew");
    // Blocks credit even for customer 9, who was offered the transfer before. It works because
    // faktura() builds a new host that copies the flag.
    blokujKredyt = true;
    EXPECT_EQ(nazwy(faktura()->Oferowane()), "Czek, Gotówka, Karta");
    blokujKredyt = false;

    auto zwrot = std::make_unique<TEdFormyPlatLogika>(db(), host());
    // A document of type 17 takes no notice of typpar: the voucher and the receipt-only cash
    // appear beside the invoice forms, and just the inactive card is left out.
    zwrot->PutData(100, 17, 0, 0, 10, 0, C("-10"), C("-1"), -1, TTrybPracy::Edycja);
    EXPECT_EQ(nazwy(zwrot->Oferowane()), "Bon, Czek, Gotówka, Gotówka par., Karta, Przelew");
    auto wz = std::make_unique<TEdFormyPlatLogika>(db(), host());
    // With this type and state the cheque and the transfer drop out, although customer 9 gets both
    // on the invoice.
    wz->PutData(100, 3, 0, 16777216, 9, 0, C("10"), C("1"), 1, TTrybPracy::Edycja);
    EXPECT_EQ(nazwy(wz->Oferowane()), "Gotówka, Karta");

    SCOPED_TRACE("fiscalised: only forms that the printer must see");
    rules.nrParagonu = QStringLiteral("123");
    // These are types: 1 keeps cash and 4 keeps the card. The cheque (type 8) and the transfer
    // (type 2) disappear because the document already has a receipt number.
    rules.wymagaja = {1, 4};
    EXPECT_EQ(nazwy(faktura()->Oferowane()), "Gotówka, Karta");
    EXPECT_EQ(nazwy(faktura()->FormyKartowe()), "Karta");
}

TEST_F(EdFormyPlatTest, TheCurrentFormsAndThePresetsComeFromTheStoredRows)
{
    // Splits the invoice into 70 cash and 30 card, still 100 in total. It has to come before
    // faktura(), which reads the rows while loading.
    exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota, kwotavat) values "
                        "(103, 100, 18, 3, 0, 30, 5.61); update fpldok set kwota = 70 where id = 101"));
    auto l = faktura();
    EXPECT_EQ(l->FormaPlIDOld, kGotowka);
    EXPECT_EQ(l->NaKarteIDOld, kKarta);
    EXPECT_EQ(l->NaKarteOld, C("30"));
    EXPECT_EQ(l->Biezace().size(), 2);
    EXPECT_EQ(l->Caption(), QStringLiteral("Edycja formy płatności"));
    // The opening choice repeats the stored split, so confirming the window untouched would ask
    // for no change.
    const TWyborFormy p = l->Poczatkowy();
    EXPECT_EQ(p.FormaPlID, kGotowka);
    EXPECT_EQ(p.NaKarteID, kKarta);
    EXPECT_EQ(p.NaKarte, C("30"));

    SCOPED_TRACE("a lone card row is the main form");
    auto r = std::make_unique<TEdFormyPlatLogika>(db(), host());
    // The logic object already exists here, yet it sees the update, because the rows are read in
    // PutData and not in the constructor.
    exec(QStringLiteral("update fpldok set formaplid = 3 where id = 102"));
    r->PutData(301, 12, 0, 0, 0, 0, C("40"), C("7.48"), 1, TTrybPracy::Edycja);
    EXPECT_EQ(r->FormaPlIDOld, kKarta);
    // A form is either the main one or the card part. With a single card row the card becomes the
    // main form and the card part stays 0.
    EXPECT_EQ(r->NaKarteIDOld, 0);

    SCOPED_TRACE("the modes' captions");
    r->SetTrybPracy(TTrybPracy::Zwrot);
    // The same -12.5 is shown without its sign in return mode, where the words already say refund,
    // and with its sign in acceptance mode.
    r->SetKwota(C("-12.5"));
    EXPECT_EQ(r->Caption(), QStringLiteral("Do zwrotu 12,50 zł"));
    r->SetTrybPracy(TTrybPracy::Przyjecie);
    EXPECT_EQ(r->Caption(), QStringLiteral("Do przyjęcia -12,50 zł"));
    EXPECT_FALSE(r->PokazBiezace());
}

TEST_F(EdFormyPlatTest, SaveChecksKeepTheDialogOpenWithTheirMessage)
{
    auto l = faktura();
    struct Case
    {
        const char *name;
        TWyborFormy w;
        const char *blad;
    };
    const QString karta = QStringLiteral("Kwota zapłaty kartą w przypadku łączonych form płatności musi być mniejsza "
                                         "od kwoty całkowitej dokumentu !");
    // The limit is strict: of 100.00 a card part of 99.99 passes, while 100 and 120 are refused
    // because no cash would remain. One logic object serves every row, so a refusal must leave
    // nothing behind that affects the next attempt.
    for (const Case &c : {Case{"card part equal to the amount", wybor(kGotowka, 0, kKarta, "100"), "karta"},
                          Case{"card part above it", wybor(kGotowka, 0, kKarta, "120"), "karta"},
                          Case{"card part just below", wybor(kGotowka, 0, kKarta, "99.99"), ""},
                          Case{"credit without a term", wybor(kPrzelew, 0), "termin"},
                          Case{"credit with a term", wybor(kPrzelew, 14), ""},
                          Case{"card", wybor(kKarta), ""}}) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> e = l->Zatwierdz(c.w);
        // The blad field holds a short key, not the message itself; an empty key means that the
        // choice is accepted.
        if (std::string(c.blad) == "karta")
            EXPECT_EQ(e.value_or(QString()), karta);
        else if (std::string(c.blad) == "termin")
            EXPECT_EQ(e.value_or(QString()), QStringLiteral("Musisz ustawić termin płatności!"));
        else
            EXPECT_FALSE(e.has_value()) << e->toStdString();
    }
    // With split payment set, cash is refused while a transfer with a term passes.
    l->SplitPayment = 1;
    EXPECT_TRUE(l->Zatwierdz(wybor(kGotowka)).value_or(QString()).startsWith(QStringLiteral("Dokument posiada mechanizm")));
    EXPECT_FALSE(l->Zatwierdz(wybor(kPrzelew, 7)).has_value());
    // Refusals travel back as the return value so that the dialog can stay open; the message
    // callback is not used for them.
    EXPECT_TRUE(boxes.isEmpty());

    SCOPED_TRACE("a form that needs fiscalisation warns and closes");
    rules.wymagaja = {4};
    l->SplitPayment = 0;
    // The warning does not block: Zatwierdz returns no refusal, and the text arrives through the
    // callback as an "O:" box. The new rule reaches logic that was loaded earlier because the fake
    // reads it by reference.
    EXPECT_FALSE(l->Zatwierdz(wybor(kKarta)).has_value());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("O: Zmiana formy płatności wymaga fiskalizacji dokumentu! Użyj "
                                                "odpowiedniej opcji i zafiskalizuj dokument !")});
}

TEST_F(EdFormyPlatTest, TheSummaryShowsCurrencyAndPlnToPayOrReturn)
{
    auto l = faktura();
    // 25 at 4.3 is worth 107.50 against 100.00 in cash, so the remainder is -7.50 and the last
    // label turns from payment to return.
    l->Waluty() = {cash::TPozWaluty{1, C("25"), C("4.3"), 0, QStringLiteral("EUR"), C("107.50")}};
    EXPECT_EQ(l->Podsumowanie(wybor(kGotowka)),
              (QStringList{QStringLiteral("Wart. gotówka: 100,00 zł"), QStringLiteral("Do zapłaty waluta: 107,50 zł"),
                           QStringLiteral("Do zwrotu PLN: 7,50 zł")}));
    // The summary covers the cash part alone: 100 less 30 on the card leaves 70. With the card as
    // main form there is no cash and the list is empty.
    EXPECT_EQ(l->Podsumowanie(wybor(kGotowka, 0, kKarta, "30")).value(0), QStringLiteral("Wart. gotówka: 70,00 zł"));
    EXPECT_TRUE(l->Podsumowanie(wybor(kKarta)).isEmpty());

    auto zwrot = std::make_unique<TEdFormyPlatLogika>(db(), host());
    zwrot->PutData(100, 17, 0, 0, 10, 0, C("-50"), C("-9.35"), -1, TTrybPracy::Edycja);
    // On a refund the signs turn round: 50 in currency covers the whole -50, and a remainder of
    // zero is labelled as payment.
    zwrot->Waluty() = {cash::TPozWaluty{1, C("50"), C("1"), 0, QStringLiteral("EUR"), C("50")}};
    EXPECT_EQ(zwrot->Podsumowanie(wybor(kGotowka)),
              (QStringList{QStringLiteral("Wart. gotówka: 50,00 zł"), QStringLiteral("Do zwrotu waluta: 50,00 zł"),
                           QStringLiteral("Do zapłaty PLN: 0,00 zł")}));

    SCOPED_TRACE("positions handed in get their values recomputed");
    auto w = std::make_shared<cash::TdmWalutaObca>(db());
    w->Nowy();
    // 33.33 at 4.1235 is 137.436255, which SetWalutaObca must bring into the logic's own list as
    // 137.44.
    w->DodajPozycje(1, C("33.33"), C("4.1235"), 0, false);
    l->SetWalutaObca(w);
    ASSERT_EQ(l->Waluty().size(), 1);
    EXPECT_EQ(l->Waluty().first().Wartosc, C("137.44"));

    SCOPED_TRACE("what the currency window changed goes back to the caller's record");
    l->Waluty().first().Ilosc = C("10");
    l->Waluty().append(cash::TPozWaluty{2, C("5"), C("4"), 0, QStringLiteral("USD"), Currency()});
    // Needed after editing Waluty() directly: it recomputes the values (5 at 4 gives 20) and
    // copies the rows to the caller's record. The record's total stays exact, 41.235 + 20 =
    // 61.235, while the label shows 61,24.
    l->WalutyZmienione();
    EXPECT_EQ(l->Waluty()[1].Wartosc, C("20"));
    ASSERT_EQ(w->vtPozWaluty().size(), 2);
    EXPECT_EQ(w->vtPozWaluty()[0].Ilosc, C("10"));
    EXPECT_EQ(w->GetWartoscWaluty(), C("61.235"));
    EXPECT_EQ(l->Podsumowanie(wybor(kGotowka)).value(1), QStringLiteral("Do zapłaty waluta: 61,24 zł"));
}

TEST_F(EdFormyPlatTest, ACardPartAddedIsPaidOnTheTerminalAndTakenAwayIsRefunded)
{
    auto l = faktura();
    // Only the newly added card part of 40 goes to the terminal; the cash row shrinks to 60 so
    // that the rows still add up to 100.
    zapisz(*l, wybor(kGotowka, 0, kKarta, "40"));
    EXPECT_EQ(terminal, QStringList{QStringLiteral("100 1 3 40.00")});
    EXPECT_FALSE(l->TerminalInCorrect);
    EXPECT_EQ(rows("select formaplid, kwota from fpldok where dokid = 100 order by kwota desc"),
              "1 60.0000 | 3 40.0000");

    auto back = faktura();
    EXPECT_EQ(back->NaKarteOld, C("40"));
    zapisz(*back, wybor(kGotowka));
    // A refund carries the id of the new form, cash (1), together with the negative amount, not
    // the id of the card that was charged.
    EXPECT_EQ(terminal.last(), QStringLiteral("100 1 1 -40.00"));
    EXPECT_EQ(rows("select formaplid, kwota from fpldok where dokid = 100"), "1 100.0000");

    SCOPED_TRACE("a term changed needs no terminal; nor does a card change with the setting off");
    exec(QStringLiteral("update fpldok set formaplid = 2, terminpl = 7 where dokid = 100"));
    auto kredyt = faktura();
    zapisz(*kredyt, wybor(kPrzelew, 14));
    EXPECT_EQ(terminal.size(), 2);
    EXPECT_EQ(rows("select formaplid, terminpl from fpldok where dokid = 100"), "2 14");
    // Must precede faktura(), since the host copies this setting. The change to card is then saved
    // without adding a third terminal call.
    kartaPrzezTerminal = false;
    auto bez = faktura();
    zapisz(*bez, wybor(kKarta));
    EXPECT_EQ(terminal.size(), 2);
    EXPECT_EQ(rows("select formaplid from fpldok where dokid = 100"), "3");
}

TEST_F(EdFormyPlatTest, ATerminalFailureSavesNothingAndSaysSo)
{
    terminalDziala = false;
    auto l = faktura();
    zapisz(*l, wybor(kKarta));
    EXPECT_TRUE(l->TerminalInCorrect);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("B: Nie udało się zmienić formy płatności ze względu na błąd terminala")});
    // The terminal is asked before the database is touched, so a failed payment leaves the old
    // row, no history and no log entry.
    EXPECT_EQ(rows("select formaplid from fpldok where dokid = 100"), "1");
    EXPECT_EQ(rows("select count(*) from fploperacje"), "0");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(EdFormyPlatTest, CurrencyWorthMoreThanTheCashPartIsRefusedBeforeTheTerminal)
{
    auto l = faktura();
    auto w = std::make_shared<cash::TdmWalutaObca>(db());
    w->Nowy();
    // Worth 107.50, while the choice below leaves 100 - 30 = 70 in cash. Checking this before the
    // terminal matters, as otherwise the card would be charged for a change that is then refused.
    w->DodajPozycje(1, C("25"), C("4.3"), 0, false);
    l->SetWalutaObca(w);
    zapisz(*l, wybor(kGotowka, 0, kKarta, "30"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("B: Wartość w walucie większa od wartości w gotówce")});
    EXPECT_TRUE(terminal.isEmpty());
    EXPECT_EQ(rows("select count(*) from fpldok where dokid = 100"), "1");

    SCOPED_TRACE("within the cash part it is saved");
    boxes.clear();
    auto mniej = std::make_shared<cash::TdmWalutaObca>(db());
    mniej->Nowy();
    mniej->DodajPozycje(1, C("20"), C("4.3"), 0, false);
    l->SetWalutaObca(mniej);
    // 20 at 4.3 is 86, within the 95 left in cash. The card part is given as -5 and stored as 5,
    // so its sign does not count on a sale.
    zapisz(*l, wybor(kGotowka, 0, kKarta, "-5"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows("select formaplid, kwota from fpldok where dokid = 100 order by kwota desc"),
              "1 95.0000 | 3 5.0000");
}

TEST_F(EdFormyPlatTest, WithoutTheRightTheTerminalIsUsedEvenWhenTheBoxWasCleared)
{
    auto l = faktura();
    l->UstawWyslijNaTerminal(false);
    // Taken away after the box was cleared and still respected, so the right is consulted when
    // saving and outweighs the cleared box.
    prawo = false;
    zapisz(*l, wybor(kKarta));
    EXPECT_EQ(terminal, QStringList{QStringLiteral("100 1 3 100.00")});

    SCOPED_TRACE("with the right a cleared box skips the terminal");
    prawo = true;
    auto m = faktura();
    m->UstawWyslijNaTerminal(false);
    // Going from card back to cash would normally refund 100; the count staying at 1 shows that
    // the cleared box stops refunds too.
    zapisz(*m, wybor(kGotowka));
    EXPECT_EQ(terminal.size(), 1);
    EXPECT_EQ(rows("select formaplid from fpldok where dokid = 100"), "1");
}

TEST_F(EdFormyPlatTest, ASaveKeepsTheHistoryOfBothVersionsAndLogsTheChange)
{
    auto same = faktura();
    // Saving the form that is already stored counts as no change and leaves neither history nor a
    // log entry.
    zapisz(*same, wybor(kGotowka));
    EXPECT_EQ(rows("select count(*) from fploperacje"), "0");
    EXPECT_TRUE(log.isEmpty());

    auto l = faktura();
    zapisz(*l, wybor(kPrzelew, 14));
    // Each change writes a pair: version 0 holds the form before it and version 1 the form after
    // it. The last two columns, 5 and 7, are the user and the workstation given by the host.
    EXPECT_EQ(rows("select tabledok, dokid, doktype, doknumer, formaplid, formaplnazwa, formapltermin, formaplkwota, "
                   "formaplversion, uzytkownikid, stanowiskoid from fploperacje order by formaplversion"),
              "115 100 1 FV/1 1 Gotówka 0 100.0000 0 5 7 | 115 100 1 FV/1 2 Przelew 14 100.0000 1 5 7");
    EXPECT_EQ(log, QStringList{QStringLiteral("MODYFIKACJA DANYCH | PŁATNOŚCI | Gotówka (ID: 1) | Przelew (ID: 2) | "
                                              "Zmiana formy płatności na Dok: TYTUŁ 1 FV/1 (DokID: 100; TypDok: 1; "
                                              "Kwota: 100.00; NaKarte: 0.00)")});
}

TEST_F(EdFormyPlatTest, AFailedChangeAfterATerminalPaymentIsRefundedShownAndLogged)
{
    zmianaPada = true;
    auto l = faktura();
    zapisz(*l, wybor(kGotowka, 0, kKarta, "40"));
    // The payment of 40 went through before the change threw, so it is reversed by a second call
    // with the same form and the opposite amount.
    EXPECT_EQ(terminal, (QStringList{QStringLiteral("100 1 3 40.00"), QStringLiteral("100 1 3 -40.00")}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("B: Nie udało się zapisać zmiany formy płatności: ERP odmówił")))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("została zwrócona na terminalu"))) << boxes[0].toStdString();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("BŁĄD | PŁATNOŚCI"))) << log[0].toStdString();
    EXPECT_EQ(rows("select formaplid from fpldok where dokid = 100"), "1");
    EXPECT_EQ(rows("select count(*) from fploperacje"), "0");

    SCOPED_TRACE("a refund made cannot be undone: its number and code are shown");
    zmianaPada = false;
    exec(QStringLiteral("update fpldok set formaplid = 3 where dokid = 100"));
    zmianaPada = true;
    boxes.clear();
    auto r = faktura();
    zapisz(*r, wybor(kGotowka));
    // The refund is the last call, so no new charge was made to reverse it. It is the third call
    // in this test, hence TR3 and AUT3 in the message.
    EXPECT_EQ(terminal.last(), QStringLiteral("100 1 1 -100.00"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("zwrot na kwotę 100,00 zł (transakcja TR3, kod autoryzacji AUT3)")))
        << boxes[0].toStdString();
}

TEST_F(EdFormyPlatTest, TheInMemoryModeRewritesTheCallersRows)
{
    // Declared before the logic, which keeps the pointer and writes through it when the choice is
    // confirmed, so the list must still exist then.
    QList<cash::TFPlWiersz> rowsIn{{kGotowka, C("-100"), 0, 1}};
    auto l = std::make_unique<TEdFormyPlatLogika>(db(), host());
    l->PutData(0, 10, 0, 0);
    l->SetTrybPracy(TTrybPracy::Zwrot);
    l->SetMinus(-1);
    l->SetKwota(C("-100"));
    l->SetKontrahentID(9);
    l->SetFPlDataSet(&rowsIn);
    EXPECT_EQ(l->FormaPlIDOld, kGotowka);
    EXPECT_EQ(l->Caption(), QStringLiteral("Do zwrotu 100,00 zł"));
    // In this mode Zatwierdz itself rewrites the list. The 30 is entered without a sign and takes
    // the document's: the card gets -30, put first, and cash the remaining -70, together the
    // original -100.
    ASSERT_FALSE(l->Zatwierdz(wybor(kGotowka, 0, kKarta, "30")).has_value());
    EXPECT_EQ(l->WybranaFormaPlIDNew, kGotowka);
    ASSERT_EQ(rowsIn.size(), 2);
    EXPECT_EQ(rowsIn[0].FormaPlID, kKarta);
    EXPECT_EQ(rowsIn[0].Kwota, C("-30"));
    EXPECT_EQ(rowsIn[0].TypFP, 4);
    EXPECT_EQ(rowsIn[1].FormaPlID, kGotowka);
    EXPECT_EQ(rowsIn[1].Kwota, C("-70"));

    SCOPED_TRACE("the amount variant pays or refunds and hands back the confirmation");
    devices::TPaymentConfirmationPrintout dane;
    qint32 worker = 0;
    // A zero amount succeeds without any call, so the caller need not test for it.
    EXPECT_TRUE(l->NaTerminal(C("0"), dane, worker, kKarta));
    EXPECT_TRUE(terminal.isEmpty());
    EXPECT_TRUE(l->NaTerminal(C("-25"), dane, worker, kKarta));
    EXPECT_EQ(terminal, QStringList{QStringLiteral("0 10 3 -25.00")});
    EXPECT_EQ(dane.TransactionNumber, QStringLiteral("TR1"));
    EXPECT_EQ(worker, 2);
    terminalDziala = false;
    EXPECT_FALSE(l->NaTerminal(C("25"), dane, worker, kKarta));
}

TEST_F(EdFormyPlatTest, TheCallersCurrentFormsReplaceTheStoredOnes)
{
    auto l = std::make_unique<TEdFormyPlatLogika>(db(), host());
    // The database still holds one cash row of 100, but the caller states 60 in cash and 40 by
    // card. The refund of 40 at the end is possible only if the caller's figures are used.
    l->PutDataRecznie(100, 1, 0, 16, 9, 0, C("100"), C("18.70"), 1, TTrybPracy::Edycja, kGotowka, 0, C("60"), kKarta,
                      C("40"), {{QStringLiteral("Gotówka"), C("60"), 0}, {QStringLiteral("Karta"), C("40"), 0}});
    EXPECT_EQ(l->Biezace().size(), 2);
    EXPECT_EQ(l->ObliczOldKwotaNaKarte(), C("40"));
    // Back to cash alone: the card part is refunded.
    zapisz(*l, wybor(kGotowka));
    EXPECT_EQ(terminal, QStringList{QStringLiteral("100 1 1 -40.00")});
}

} // namespace
} // namespace vask::test::edformyplat
