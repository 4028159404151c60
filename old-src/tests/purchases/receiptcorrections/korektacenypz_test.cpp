// The price correction over the receipt of korektapzfixture.h: line 200 of
// 10 "Mleko" at 2.50 (value 25), line 201 of 1000 l "ON" at 5.00 (5000).

#include "korektapzfixture.h"

#include "purchases/receiptcorrections/korektacenypz.h"

#include "db/sql/transaction.h"

#include <gtest/gtest.h>

#include <functional>

namespace vask::purchases::test {
namespace {

// Plays the user for the correction under test. It logs what the correction tells or asks and
// answers from the fields a test sets beforehand, so every dialog returns at once.
class FakeWidok : public IKorektaCenyPZWidok
{
public:
    bool EdytujPozycje(db::TRecPozDokPrzych &poz) override
    {
        // Without a callback the line edit counts as abandoned: the line stays as it came and the
        // caller gets false.
        if (!zmienPozycje)
            return false;
        zmienPozycje(poz);
        return true;
    }
    void Informacja(const QString &tekst) override
    {
        info << tekst;
        // Runs after the text is logged and before the caller resumes, so a test can change the
        // database while the message is still up. The lock test frees the goods this way.
        if (poInfo)
            poInfo();
    }
    bool Pytanie(const QString &tekst) override
    {
        pytania << tekst;
        // The answer is yes unless a test clears tak; the question is logged either way.
        return tak;
    }
    bool EdytujKorekte(TKorektaCenyPZ &k) override
    {
        ++edytory;
        // Taken before the callback and before the answer goes back, so the number is known even
        // when the editor is then closed without OK.
        numer = k.Naglowek().NrDok;
        if (edytuj)
            edytuj(k);
        // The answer does not depend on edytuj: a test can accept an editor in which nothing was
        // changed.
        return ok;
    }
    void PokazDokument(const db::TRecNaglDokPrzych &n, const QList<db::TRecPozDokPrzych> &p) override
    {
        pokazane << QStringLiteral("%1 %2").arg(n.NrDok).arg(p.size());
    }

    std::function<void(db::TRecPozDokPrzych &)> zmienPozycje;
    std::function<void(TKorektaCenyPZ &)> edytuj;
    std::function<void()> poInfo;
    bool ok = true;
    bool tak = true;
    int edytory = 0;
    QString numer;
    QStringList info, pytania, pokazane;
};

// Base of the price correction tests. Unless a test overrides the callbacks, opening the editor
// changes the first line to 3.00 and accepts.
class KorektaCenyPZTest : public KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        // A fatal assertion in the base SetUp leaves that function only, so this one has to stop
        // by itself before it builds on a receipt that may not exist.
        if (HasFatalFailure())
            return;
        // Line 200 to 3.00 a unit, value 30; line 201 kept.
        widok.zmienPozycje = [](db::TRecPozDokPrzych &p) {
            // The unit price is in hundredths and the line value in whole currency: 300 is 3.00,
            // and 10 pieces at 3.00 make 30. Both are set here by hand and have to agree.
            p.CenaJed = C("300");
            p.ZakupNetto = C("30");
        };
        widok.edytuj = [](TKorektaCenyPZ &k) { k.EdytujPozycje(0); };
    }
    TKorektaCenyPZSrodowisko srod()
    {
        // The print code goes in by address and the lambda keeps this, so the environment must not
        // outlive the fixture.
        TKorektaCenyPZSrodowisko s = srodowiskoCeny(&kodWydruku);
        s.ProszeCzekac = [this](bool on) { czekanie << on; };
        return s;
    }
    std::string korekty()
    {
        // A price correction has no return document, which coalesce turns into 0. "100 0 7"
        // therefore reads as receipt 100, no return, user 7.
        return rows("select nagldokprzychid, coalesce(nagldokrozchid, 0), uzytkownikid from naglkorprzych"
                    " order by naglkorprzychid");
    }
    std::string pozycjeKorekt()
    {
        // Ordering by id keeps the rows of an earlier correction before those of a later one, and
        // no rows give an empty string.
        return rows("select pozdokprzychid, cenazakupu, zakupnetto, iloscprzedk from pozkorprzych order by id");
    }
    std::string linie()
    {
        return rows("select id, cenajed, zakupnetto from pozdokprzych order by id");
    }
    std::string stan() { return rows("select standokumentu from nagldokprzych where id = 100"); }

    FakeWidok widok;
    int kodWydruku = 0;
    QList<bool> czekanie; // the please-wait window shown (true) and hidden
};

// The plain path: editor accepted, header and changed line saved, receipt marked, correction
// printed and closed.
TEST_F(KorektaCenyPZTest, SavesOnlyTheChangedLinesWithTheirValuesFromBefore)
{
    TKorektaCenyPZ k(db(), widok, srod());
    k.Korekta(100);

    EXPECT_EQ(korekty(), "100 0 7");
    EXPECT_EQ(pozycjeKorekt(), "200 2.5000 25.0000 10.0000");
    EXPECT_EQ(linie(), "200 300.0000 30.0000 | 201 500.0000 5000.0000");
    // The state is a set of bits: the correction adds 512 to the 4 the receipt had, giving 516.
    EXPECT_EQ(stan(), "516");
    EXPECT_FALSE(k.Otwarta());
    EXPECT_EQ(wydruki, QList<qint32>{k.OstatniaKorekta()});
    EXPECT_TRUE(widok.info.isEmpty()) << widok.info.join(u'|').toStdString();
    // One pair, shown then hidden, covers the whole save.
    EXPECT_EQ(czekanie, (QList<bool>{true, false}));
}

TEST_F(KorektaCenyPZTest, NoChangeStillWritesTheHeaderAndTheBit)
{
    // The editor is still accepted, as ok stays true; it just touches no line. Accepting is what
    // makes the correction, not the presence of a difference.
    widok.edytuj = nullptr;
    TKorektaCenyPZ k(db(), widok, srod());
    k.Korekta(100);

    EXPECT_EQ(korekty(), "100 0 7");
    EXPECT_EQ(pozycjeKorekt(), "");
    EXPECT_EQ(stan(), "516");
}

TEST_F(KorektaCenyPZTest, SecondCorrectionKeepsTheFirstsPriceAsBefore)
{
    TKorektaCenyPZ k(db(), widok, srod());
    k.Korekta(100);
    // The same object is used again, so a finished correction must leave it ready for another.
    // This one takes the line from 3.00 to 3.20.
    widok.zmienPozycje = [](db::TRecPozDokPrzych &p) {
        p.CenaJed = C("320");
        p.ZakupNetto = C("32");
    };
    k.Korekta(100);

    // The second row starts from 3.00 and 30, the result of the first correction, and not from the
    // 2.50 of the original receipt.
    EXPECT_EQ(pozycjeKorekt(), "200 2.5000 25.0000 10.0000 | 200 3.0000 30.0000 10.0000");
    EXPECT_EQ(linie(), "200 320.0000 32.0000 | 201 500.0000 5000.0000");
}

TEST_F(KorektaCenyPZTest, DerivedInternalReceiptLinesTakeTheNewPricePerSalesUnit)
{
    przyjecie(110, QStringLiteral("PN/1"), QDateTime(QDate(2026, 12, 2), QTime(8, 0)));
    // Kind 19 is what makes the price change carry over to receipt 110; receipt 111 below has the
    // same link but keeps the kind it was created with.
    exec(QStringLiteral("update nagldokprzych set typdok = 19 where id = 110"));
    linia(210, 3, 1, "4", "250", "10", "4", 400, 110);
    exec(QStringLiteral("update pozdokprzych set dodid = 200 where id = 210"));
    // The same link from a receipt of another kind is not touched.
    przyjecie(111, QStringLiteral("PZ/9"), QDateTime(QDate(2026, 12, 2), QTime(8, 0)));
    linia(211, 3, 1, "4", "250", "10", "4", 400, 111);
    exec(QStringLiteral("update pozdokprzych set dodid = 200 where id = 211"));

    TKorektaCenyPZ k(db(), widok, srod());
    k.Korekta(100);

    EXPECT_EQ(rows("select id, cenajed, zakupnetto from pozdokprzych where id in (210, 211) order by id"),
              "210 300.0000 12.0000 | 211 250.0000 10.0000");
}

// One reason to refuse a correction. stan replaces the receipt's whole state, and wyeksportowany
// adds an export date later than the receipt.
struct Odmowa
{
    const char *nazwa;
    qint32 stan;
    bool wyeksportowany;
    const char *tekst;
};

// Joins the fixture with the parameter, so TEST_P gets the same SetUp and helpers as the plain
// tests.
class KorektaCenyPZOdmowaTest : public KorektaCenyPZTest, public ::testing::WithParamInterface<Odmowa>
{
};

TEST_P(KorektaCenyPZOdmowaTest, RefusesWithItsOwnMessageAndWritesNothing)
{
    const Odmowa &o = GetParam();
    exec(QStringLiteral("update nagldokprzych set standokumentu = %1 where id = 100").arg(o.stan));
    if (o.wyeksportowany) {
        reg->WriteBool(QStringLiteral("Kontur1"), QStringLiteral("WebServOn"), true);
        // The receipt is from 09:00:00, so one second later is the smallest step that counts as
        // exported after it.
        reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"),
                           QDateTime(QDate(2026, 12, 1), QTime(9, 0, 1)));
    }
    TKorektaCenyPZ k(db(), widok, srod());
    k.Korekta(100);

    // Comparing the whole list also proves that one refusal gives one message, not several in a
    // row.
    EXPECT_EQ(widok.info, QStringList{QString::fromUtf8(o.tekst)});
    // The refusal comes before the editor opens, so the user does not type in prices that cannot
    // be saved.
    EXPECT_EQ(widok.edytory, 0);
    EXPECT_FALSE(k.Otwarta());
    EXPECT_EQ(korekty(), "");
}

// The exported case keeps the ordinary state 4, so the export date alone refuses it. The other two
// refuse by state: 256 added to 4, and 8. The names become part of the test names and must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Refusals, KorektaCenyPZOdmowaTest,
    ::testing::Values(
        Odmowa{"Exported", 4, true, "Dokument, który chcesz skorygować został już wyeksportowany. Korekta niemożliwa"},
        Odmowa{"Invoiced", 4 | 256, false, "Ten dokument został już zafakturowany. Wykonanie korekty jest niemożliwe."},
        Odmowa{"Cancelled", 8, false, "Wybrany dokument jest anulowany. Korekta jest niemożliwa."}),
    [](const ::testing::TestParamInfo<Odmowa> &i) { return std::string(i.param.nazwa); });

TEST_F(KorektaCenyPZTest, ExportedBeforeTheReceiptIsNoRefusal)
{
    reg->WriteBool(QStringLiteral("Kontur1"), QStringLiteral("WebServOn"), true);
    // The export time equals the receipt's time to the second. The comparison is strict: equal
    // passes, 09:00:01 refuses.
    reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServMagData"), QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    TKorektaCenyPZ k(db(), widok, srod());
    k.Korekta(100);
    EXPECT_TRUE(widok.info.isEmpty());
    EXPECT_EQ(korekty(), "100 0 7");
}

TEST_F(KorektaCenyPZTest, EditorClosedWithoutOkReleasesTheNumber)
{
    widok.ok = false;
    TKorektaCenyPZ k(db(), widok, srod());
    k.Korekta(100);
    // Copied now, because the next Korekta overwrites widok.numer.
    const QString pierwszy = widok.numer;
    EXPECT_EQ(korekty(), "");
    EXPECT_EQ(rows("select count(*) from pozkorprzych"), "0");

    widok.ok = true;
    k.Korekta(100);
    // The number is taken before the editor opens, so closing it has to give the number back.
    // Otherwise the next correction would leave a gap.
    EXPECT_EQ(widok.numer, pierwszy);
    EXPECT_EQ(rows("select numer from naglkorprzych"), pierwszy.toStdString());
}

TEST_F(KorektaCenyPZTest, FailingSoldGoodsCorrectionUndoesTheWholeSave)
{
    // With this setting the save also writes a row to kwskor for goods already sold from the
    // corrected line.
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KWSKor"), true);
    sprzedaz(1, 300, 3, "2", QDateTime(QDate(2026, 12, 5), QTime(12, 0)));
    // Two pieces were sold, so the row for quantity 2 breaks the check and the save fails in its
    // last part to be tested here, after a sale has been found.
    exec(QStringLiteral("alter table kwskor add constraint kwskor_test_ilosc check (ilosc < 1)"));
    TKorektaCenyPZ k(db(), widok, srod());

    EXPECT_THROW(k.Korekta(100), std::exception);

    EXPECT_EQ(korekty(), "");
    EXPECT_EQ(pozycjeKorekt(), "");
    EXPECT_EQ(linie(), "200 250.0000 25.0000 | 201 500.0000 5000.0000");
    EXPECT_EQ(stan(), "4");
    EXPECT_TRUE(wydruki.isEmpty());
    // Unlike after a successful save, the correction stays open when the save throws.
    EXPECT_TRUE(k.Otwarta());
    // The please-wait window is hidden on the way out of the exception too.
    EXPECT_EQ(czekanie, (QList<bool>{true, false}));
}

TEST_F(KorektaCenyPZTest, RecordsTheSoldGoodsCorrectionWhenSet)
{
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KWSKor"), true);
    clock.setNow(QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
    sprzedaz(1, 300, 3, "2", QDateTime(QDate(2026, 12, 5), QTime(12, 0)));
    TKorektaCenyPZ k(db(), widok, srod());
    k.Korekta(100);
    // The 2 pieces sold from the batch rose from 2.50 to 3.00 each, so the purchase value differs
    // by 2 x 0.50 = 1.00.
    EXPECT_EQ(rows("select poztrsprzid, cenazaknettoprzed, cenazaknettopo, wartzakkor from kwskor"),
              "1 2.5000 3.0000 1.0000");
}

TEST_F(KorektaCenyPZTest, FailedPrintIsShownAndKeepsTheCorrection)
{
    // A code other than 0 stands for a failed print and appears in the message. Printing follows
    // the save, so the correction remains.
    kodWydruku = 3;
    TKorektaCenyPZ k(db(), widok, srod());
    k.Korekta(100);
    EXPECT_EQ(widok.info, QStringList{QStringLiteral("Błąd wydruku dokumentu numer 3")});
    EXPECT_EQ(korekty(), "100 0 7");
}

// The shop floor is warehouse 1, which is also the fuel batch's tank.
class AnulujPZTest : public KorektaCenyPZTest
{
protected:
    void SetUp() override
    {
        KorektaCenyPZTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into magazyny (id, nazwa, typ) values (1, 'Sklep', 4);"
                            "insert into zbiornik (id, magazynid, poztowid, stanakt) values (1, 1, 4, 150000)"));
    }
    std::string zapasy()
    {
        // Packs all that a cancellation may touch into one string, so a single comparison shows
        // any change. In order: batches with quantity, goods with total and shop stock, tank 1,
        // the receipt's state, and the number of locks held.
        return rows("select (select string_agg(id || ':' || ilosc, ' ' order by id) from pozmag) || ' / '"
                    " || (select string_agg(id || ':' || stanaktglob || ':' || stanaktmagsp, ' ' order by id) from poztow)"
                    " || ' / ' || (select stanakt from zbiornik where id = 1)"
                    " || ' / ' || (select standokumentu from nagldokprzych where id = 100)"
                    " || ' / ' || (select count(*) from semafory)");
    }
    const std::string nietkniete =
        "300:6.0000 301:4.0000 302:100000.0000 / 3:10.0000:10.0000 4:100000.0000:100000.0000 / 150000.0000 / 4 / 0";
    // One text serves both reasons, goods already sold and a daily report made since the receipt.
    const QString kNie = QStringLiteral("Wybranego dokumentu PZ nie można anulować, ponieważ rozpoczęto już sprzedaż "
                                        "artykułów przyjętych na ten dokument lub został wykonany raport dobowy!");
};

TEST_F(AnulujPZTest, ReversesEveryBatchWithGoodsShopAndTankStockAndLeavesOnlyTheCancelledState)
{
    // State 16 is added to show that cancelling replaces the state rather than adding a bit. The
    // stock report is one minute older than the receipt and so does not block.
    exec(QStringLiteral("update nagldokprzych set standokumentu = 4 | 16 where id = 100;"
                        "insert into nagstanmag (id, data) values (1, '2026-12-01 08:59')"));
    TKorektaCenyPZ k(db(), widok, srod());
    EXPECT_TRUE(k.Anuluj(100));
    // The tank loses the batch's 100000 and keeps 50000 of 150000. The state is exactly 8, and no
    // lock is left.
    EXPECT_EQ(zapasy(), "300:0.0000 301:0.0000 302:0.0000 / 3:0.0000:0.0000 4:0.0000:0.0000 / 50000.0000 / 8 / 0");
    EXPECT_EQ(widok.pytania, QStringList{QStringLiteral("Czy na pewno chcesz anulować wybrany dokument PZ? ")});
    EXPECT_TRUE(widok.info.isEmpty());
}

// The fuel batch in the store of tank 7; tank 2 is another store's, whose ID
// only happens to be the batch's store number.
TEST_F(AnulujPZTest, AFuelBatchLowersTheTankOfItsStoreByWhatItHeld)
{
    // Three tanks hold the same goods, so the goods alone cannot pick the right one; the batch's
    // store has to. Tank 7 goes from 180000 to 80000.
    exec(QStringLiteral("insert into magazyny (id, nazwa, typ) values (2, 'Zbiornik 1', 2), (9, 'Zbiornik 2', 2);"
                        "insert into zbiornik (id, magazynid, poztowid, stanakt) values (7, 2, 4, 180000),"
                        " (2, 9, 4, 40000);"
                        "update pozmag set magazynid = 2 where id = 302"));
    TKorektaCenyPZ k(db(), widok, srod());
    EXPECT_TRUE(k.Anuluj(100));
    EXPECT_EQ(rows("select string_agg(id || ':' || stanakt, ' ' order by id) from zbiornik"),
              "1:150000.0000 2:40000.0000 7:80000.0000");
}

// One reason for not cancelling. przygotuj is SQL run beforehand; wlasnyTekst picks the expected
// message and matters only when the question is answered yes.
struct OdmowaAnulowania
{
    const char *nazwa;
    const char *przygotuj;
    bool nie; // the question answered No
    bool wlasnyTekst;
};

class AnulujPZOdmowaTest : public AnulujPZTest, public ::testing::WithParamInterface<OdmowaAnulowania>
{
};

TEST_P(AnulujPZOdmowaTest, RefusesAndChangesNothing)
{
    const OdmowaAnulowania &o = GetParam();
    if (*o.przygotuj)
        exec(QString::fromUtf8(o.przygotuj));
    // Taken after the preparation, which itself changes a state or a batch in some cases.
    const std::string przed = zapasy();
    widok.tak = !o.nie;
    TKorektaCenyPZ k(db(), widok, srod());
    EXPECT_FALSE(k.Anuluj(100));
    EXPECT_EQ(zapasy(), przed);
    // Answering No is the user's own choice and needs no message; the other cases have to explain
    // themselves.
    if (o.nie)
        EXPECT_TRUE(widok.info.isEmpty());
    else if (o.wlasnyTekst)
        EXPECT_EQ(widok.info, QStringList{kNie});
    else
        EXPECT_EQ(widok.info,
                  QStringList{QStringLiteral("Nie można anulować korygowanego lub anulowanego dokumentu przychodu!")});
}

// The partly sold batch has 5 of its 6 pieces left. The daily report is from 09:00, the receipt's
// own minute: equal time blocks here, while 08:59 in the test above does not.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AnulujPZOdmowaTest,
    ::testing::Values(OdmowaAnulowania{"AnsweredNo", "", true, false},
                      OdmowaAnulowania{"Corrected", "update nagldokprzych set standokumentu = 516 where id = 100", false,
                                       false},
                      OdmowaAnulowania{"Cancelled", "update nagldokprzych set standokumentu = 8 where id = 100", false,
                                       false},
                      OdmowaAnulowania{"PartlySold", "update pozmag set ilosc = 5 where id = 300", false, true},
                      OdmowaAnulowania{"DailyReportAtTheReceiptsTime",
                                       "insert into nagstanmag (id, data) values (1, '2026-12-01 09:00')", false, true}),
    [](const ::testing::TestParamInfo<OdmowaAnulowania> &i) { return std::string(i.param.nazwa); });

TEST_F(AnulujPZTest, GoodsLockedByAnotherWorkstationIsWaitedForAfterConfirming)
{
    // Goods 4 are locked under user 99, who is not the workstation 3 set below.
    exec(QStringLiteral("insert into semafory (id, semafornr, tableid, rekordid, userid) values (90, 0, 2, 4, 99)"));
    // The lock goes away while the message is up, so the next try gets through. Exactly one
    // message proves that it was tried again after confirming.
    widok.poInfo = [this] { exec(QStringLiteral("delete from semafory where id = 90")); };
    TKorektaCenyPZSrodowisko s = srod();
    s.Stanowisko = 3;
    TKorektaCenyPZ k(db(), widok, s);
    EXPECT_TRUE(k.Anuluj(100));
    EXPECT_EQ(widok.info, QStringList{QStringLiteral("Jedna lub kilka artykułów jest aktualnie zablokowanych przez "
                                                     "innego użytkownika. Proszę chwilę poczekać i potwierdzić.")});
    // The locks the cancellation took for itself are gone as well.
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
    EXPECT_EQ(rows("select standokumentu from nagldokprzych where id = 100"), "8");
}

TEST_F(AnulujPZTest, FailureMidwayLeavesEverythingAsBeforeAndNoLock)
{
    // The tank cannot go below zero: the fuel batch, reversed last, fails.
    exec(QStringLiteral("update zbiornik set stanakt = 50000 where id = 1;"
                        "alter table zbiornik add constraint zbiornik_test_stan check (stanakt >= 0)"));
    const std::string przed = zapasy();
    TKorektaCenyPZ k(db(), widok, srod());
    EXPECT_THROW(k.Anuluj(100), std::exception);
    EXPECT_EQ(zapasy(), przed);
    // The connection is shared with the test, so a transaction left open would swallow whatever
    // runs on it next.
    EXPECT_FALSE(db::inTransaction(db()));
}

} // namespace
} // namespace vask::purchases::test
