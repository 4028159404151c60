// The receipt-return controller: the return period, the two questions and
// the rights check of a return, and the cancellation of collective invoices.

#include "corrections/zwrotparctrl.h"

#include "core/log/debugut.h"
#include "core/ui/scriptedprompt.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "tills/payments/fakeedformyplat.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// The limit is counted in whole calendar days, whatever the hour. With today 5 March 2024 and a
// period of 3, a receipt of 2 March 00:01 still passes, while one of 1 March 23:59, two minutes
// older, does not.
TEST(ZwrotParCtrlOkres, AReceiptOfTheLimitDayIsReturnable)
{
    const QDate dzis(2024, 3, 5);
    const struct
    {
        const char *name;
        QDateTime data;
        qint32 termin;
        bool wolno;
    } cases[] = {
        {"period 0: today", QDateTime(dzis, QTime(0, 0)), 0, true},
        {"period 0: yesterday's last minute", QDateTime(dzis.addDays(-1), QTime(23, 59)), 0, false},
        {"period 3: the first allowed day", QDateTime(dzis.addDays(-3), QTime(0, 1)), 3, true},
        {"period 3: a day before", QDateTime(dzis.addDays(-4), QTime(23, 59)), 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoznaZwrocicParagon(c.data, dzis, c.termin), c.wolno);
    }
}

// Stands in for the user: every call lands in one log in the order it came, so a test can compare
// messages, questions and the waiting notice as a single sequence. The prefix "i: " marks a
// message and "p: " a question.
class WidokSkrypt : public IWidokZwrotuPar
{
public:
    void Informacja(const QString &t) override { log << QStringLiteral("i: ") + t; }
    bool Pytanie(const QString &t) override
    {
        log << QStringLiteral("p: ") + t;
        // Answers are used up from the front. An empty queue means No, so a question the test did
        // not plan for stops the operation instead of letting it through.
        return odpowiedzi.isEmpty() ? false : odpowiedzi.takeFirst();
    }
    void PokazCzekaj() override { log << QStringLiteral("czekaj"); }
    void UkryjCzekaj() override { log << QStringLiteral("koniec"); }
    QStringList log;
    QList<bool> odpowiedzi;
};

// Confirms the dialog at once with only the reason filled in, so the return engine can run to its
// end without a user.
class DaneZawsze : public IDaneZwracajacego
{
public:
    bool Pokaz(TDaneZwracajacego &d, bool, bool) override
    {
        d.Przyczyna = QStringLiteral("Błąd kasjera");
        return true;
    }
};

// Invoice 10 of customer 5 dated 5 March 2024 (today 10 March); delivery
// notes 21 and 22 grouped into it, 23 into another invoice; receipt lines
// 501 and 502 linked to it, 503 to another.
class ZwrotParCtrlTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the check is needed
        // here before the database is used.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        test::addContractor(db(), {.ID = 5, .Nazwa = "Firma"});
    }
    void TearDown() override
    {
        db::ResetDokNrSettings();
        // The log state holds a pointer to the clock member and is released before the fixture
        // goes; the member order, clock first, gives the same guarantee on destruction.
        logState.reset();
    }

    // The defaults describe an invoice that may be cancelled: state 0x10 | 0x2000 = 8208, and 5
    // March, which is the limit day for a period of 5 on 10 March. The source type only goes into
    // the invoice's DotyczyTypDok. Notes and receipt lines are linked to it in either case, so a
    // test can tell which kind was released.
    void faktura(qint16 zrodlo, qint32 stan = 0x10 | 0x2000, QDate data = QDate(2024, 3, 5), qint32 ksef = 0)
    {
        test::addSalesHeader(db(), {.ID = 10, .TypDok = 1, .NrDok = "FV/1", .Data = QDateTime(data, QTime(8, 0)),
                                    .KontrahID = 5, .KSEF = ksef, .DotyczyTypDok = zrodlo, .StanDokumentu = stan});
        // Note 23 points at invoice 99 and must survive every cancellation unchanged. All three
        // start in state 8 | 0x10 = 24.
        for (qint32 wz : {21, 22, 23})
            test::addSalesHeader(db(), {.ID = wz, .TypDok = 3, .NrDok = QStringLiteral("WZ/%1").arg(wz),
                                        .Data = QDateTime(QDate(2024, 3, 1), QTime(8, 0)), .KontrahID = 5,
                                        .DotyczyDokID = wz == 23 ? 99 : 10, .StanDokumentu = 8 | 0x10});
        for (qint32 l : {501, 502, 503})
            test::addTransactionLine(db(), {.ID = l, .Numer = l, .PozTowID = 1, .Data = QDateTime(QDate(2024, 3, 2), QTime()),
                                            .TypDok = 12, .Ilosc = C("1"), .DokWtornyID = l == 503 ? 99 : 10});
    }
    // Builds a fresh controller over the fixture's shared view, clock and counters. The reference
    // is good only until the next call, which replaces m_ctrl and destroys the earlier controller.
    TZwrotParCtrl &ctrl(std::optional<qint32> okres = 5)
    {
        TZwrotParCtrlSrodowisko env;
        env.Zegar = &clock;
        env.Widok = widok;
        env.OkresZwrotu = okres;
        // The lambda captures the fixture, not the value, so the rights are read when the
        // controller asks for them.
        env.Prawa27 = [this] { return prawa; };
        // Counting the engines shows whether the controller got past its questions: a refused
        // return must not even create one.
        env.Silnik = [this](const QSqlDatabase &s) {
            ++silniki;
            TZwrotParSrodowisko e;
            e.Zegar = &clock;
            e.Dialog = std::make_shared<DaneZawsze>();
            e.Ustawienia = TZwrotParUstawienia{};
            e.UzytkownikID = 1;
            e.KasaID = 1;
            e.Waluta = [] { return std::make_unique<cash::TdmWalutaObcaNull>(); };
            return std::make_unique<TZwrotParagonu>(s, e);
        };
        // Records the printed document and hands back a result the test chooses; 0 stands for
        // success, another value ends up in an error message.
        env.DrukujZwrot = [this](qint32 id) {
            wydruki << id;
            return wynikWydruku;
        };
        m_ctrl = std::make_unique<TZwrotParCtrl>(db(), env);
        m_ctrl->Uruchom();
        return *m_ctrl;
    }
    // Folds both tables into one comparable string: "id:invoice:state" for each header, a space,
    // then "id:invoice" for each receipt line. A null link reads as 0, so unlinking by null or by
    // zero looks the same. The ordering by id keeps the text stable after updates.
    QString stan()
    {
        db::SqlQuery q(db(), QStringLiteral(
            "select (select string_agg(id || ':' || coalesce(dotyczydokid, 0) || ':' || standokumentu, ',' order by id) "
            "from nagldokrozch) || ' ' || (select string_agg(id || ':' || coalesce(dokwtornyid, 0), ',' order by id) "
            "from poztrsprz)"));
        q.run();
        return q.next() ? q.text(0) : QString();
    }
    // The snapshot right after faktura with its default state: 8208 for the invoice, 24 for each
    // note.
    static QString przed() { return QStringLiteral("10:0:8208,21:10:24,22:10:24,23:99:24 501:10,502:10,503:99"); }

    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    std::shared_ptr<WidokSkrypt> widok = std::make_shared<WidokSkrypt>();
    std::unique_ptr<TZwrotParCtrl> m_ctrl;
    quint32 prawa = 0x1000;
    int silniki = 0;
    QList<qint32> wydruki;
    int wynikWydruku = 0;
};

TEST_F(ZwrotParCtrlTest, TheLimitDateFollowsTheReturnPeriod)
{
    EXPECT_EQ(ctrl(0).DataGraniczna(), QDate(2024, 3, 10));
    EXPECT_EQ(ctrl(5).DataGraniczna(), QDate(2024, 3, 5));
}

// Each refusal must leave the rows as they were and say exactly one thing. The limit case uses 4
// March, one day before the limit of 5 March.
TEST_F(ZwrotParCtrlTest, RefusalsAndNoChangeNothing)
{
    struct Case
    {
        const char *name;
        qint16 zrodlo;
        qint32 stan;
        QDate data;
        qint32 ksef;
        // The case of the plain invoice has a Yes waiting, yet its log must hold the message
        // alone, so the refusal has to come before any question.
        QList<bool> odpowiedzi;
        // Empty means the log is not compared; only the result and the rows are checked.
        QString komunikat;
    } cases[] = {
        {"a corrected invoice", 3, 0x10 | 0x2000 | 4, QDate(2024, 3, 5), 0, {},
         QStringLiteral("i: Nie można anulować dokumentu korygowanego!")},
        {"a day before the limit", 3, 0x10 | 0x2000, QDate(2024, 3, 4), 0, {},
         QStringLiteral("i: Nie można anulować dokumentu! Przekroczony dopuszczalny okres zwrotu!")},
        {"sent to KSeF", 12, 0x10 | 0x2000, QDate(2024, 3, 5), 2, {},
         QStringLiteral("i: Nie można przeprowadzić anulowania, ponieważ dokument został wysłany do systemu KSEF.")},
        {"not a collective invoice", 0, 0x10 | 0x2000, QDate(2024, 3, 5), 0, {true},
         QStringLiteral("i: Możliwe jest anulowanie tylko dokumentów zbiorczych!")},
        {"No to the question", 12, 0x10 | 0x2000, QDate(2024, 3, 5), 0, {false}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case inserts the same ids again, which works only because the rollback below
        // removes them first.
        exec(QStringLiteral("begin"));
        faktura(c.zrodlo, c.stan, c.data, c.ksef);
        // The starting state differs between cases, so it is read back here instead of being
        // compared with przed().
        const QString poczatek = stan();
        widok->log.clear();
        widok->odpowiedzi = c.odpowiedzi;
        EXPECT_FALSE(ctrl().AnulujDokument(10, 0));
        if (!c.komunikat.isEmpty()) {
            EXPECT_EQ(widok->log, QStringList{c.komunikat});
        }
        EXPECT_EQ(stan(), poczatek);
        exec(QStringLiteral("rollback"));
    }
}

TEST_F(ZwrotParCtrlTest, CancellingFreesTheSourcesAndLeavesStateOne)
{
    struct Case
    {
        const char *name;
        qint16 zrodlo;
        QString po;
    } cases[] = {
        {"from delivery notes", 3, QStringLiteral("10:0:1,21:0:16,22:0:16,23:99:24 501:10,502:10,503:99")},
        {"from receipts", 12, QStringLiteral("10:0:1,21:10:24,22:10:24,23:99:24 501:0,502:0,503:99")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("begin"));
        // Dated on the limit day itself.
        faktura(c.zrodlo);
        EXPECT_EQ(stan(), przed());
        widok->log.clear();
        widok->odpowiedzi = {true};
        EXPECT_TRUE(ctrl().AnulujDokument(10, 0));
        EXPECT_EQ(stan(), c.po);
        // Skips the question, whose text is not checked here, and requires the waiting notice to
        // be shown and then taken down.
        EXPECT_EQ(widok->log.mid(1), (QStringList{QStringLiteral("czekaj"), QStringLiteral("koniec")}));
        exec(QStringLiteral("rollback"));
    }
}

// The trigger rejects updates of row 10 only, so changes to the notes could go through on their
// own; the unchanged snapshot shows that they do not outlive the failed invoice. The insert comes
// first and is not affected, as the trigger fires on update.
TEST_F(ZwrotParCtrlTest, AFailingWriteBackLeavesEverything)
{
    faktura(3);
    exec(QStringLiteral(
        "create function odrzuc() returns trigger language plpgsql as $$ begin "
        "if new.id = 10 then raise exception 'zapis odrzucony'; end if; return new; end $$;"
        "create trigger odrzuc before update on nagldokrozch for each row execute function odrzuc();"));
    widok->odpowiedzi = {true};
    EXPECT_ANY_THROW(ctrl().AnulujDokument(10, 0));
    EXPECT_EQ(stan(), przed());
    // The waiting notice must also be taken down when the cancellation leaves by an exception.
    EXPECT_TRUE(widok->log.endsWith(QStringLiteral("koniec")));
}

TEST_F(ZwrotParCtrlTest, AReturnNeedsTheRightAndTwoYeses)
{
    test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
    test::addGoods(db(), {.ID = 4, .Nazwa = "Mycie", .TypPozTow = 8});
    test::addSaleTransactionHeader(db(), {.NaglTrID = 900, .Data = clock.now()});
    test::addTransactionLine(db(), {.ID = 600, .Numer = 700, .PozTowID = 4, .Data = clock.now(), .TypDok = 12,
                                    .Ilosc = C("1"), .CenaJedn = 1000});
    test::addSalesPosition(db(), {.ID = 601, .PozTransakcID = 600, .PozTowID = 4, .Ilosc = C("1"), .CenaJed = 1000,
                                  .Lp = 1, .Kwota = 1000, .NaglTrID = 900});
    test::addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = 1, .Kwota = C("10")});
    test::ScriptedPrompt prompt;
    cash::test::FakeEdFormyPlatInstalacja platnosci;
    const QString p1 = QStringLiteral("p: Chcesz wykonać operację zwrotu paragonu ?");
    const QString p2 = QStringLiteral("p: Czy na pewno chcesz wykonać operację zwrotu paragonu ?");
    struct Case
    {
        const char *name;
        quint32 prawa;
        QList<bool> odpowiedzi;
        QStringList log;
        int silniki;
    } cases[] = {
        {"without bit 0x1000 nothing happens", 0x20, {true, true}, {}, 0},
        {"No to the first question", 0x1000, {false}, {p1}, 0},
        {"No to the second", 0x1000, {true, false}, {p1, p2}, 0},
    };
    // The refused cases need no rollback between them, since they must not write. With rights 0x20
    // the log stays empty although two Yes answers wait: the right is checked before the first
    // question.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prawa = c.prawa;
        widok->log.clear();
        widok->odpowiedzi = c.odpowiedzi;
        silniki = 0;
        EXPECT_FALSE(ctrl().ZwrocParagon(700, 1));
        EXPECT_EQ(widok->log, c.log);
        EXPECT_EQ(silniki, c.silniki);
    }
    EXPECT_TRUE(wydruki.isEmpty());

    prawa = 0x1000;
    widok->log.clear();
    widok->odpowiedzi = {true, true};
    wynikWydruku = 3;
    // A failed printout does not undo the return: the call still reports success, and result 3
    // only adds a message after the two questions.
    EXPECT_TRUE(ctrl().ZwrocParagon(700, 1));
    EXPECT_EQ(silniki, 1);
    ASSERT_EQ(wydruki.size(), 1);
    EXPECT_GT(wydruki.at(0), 0);
    EXPECT_EQ(widok->log, (QStringList{p1, p2, QStringLiteral("i: Błąd wydruku dokumentu numer 3")}));
}

} // namespace
} // namespace vask::corrections
