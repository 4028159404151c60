// The edits of a saved receipt: the lock date, the price and the quantity of
// a line, the supplier document's date; a failed edit leaves nothing and
// says why.

#include "purchases/receiptcorrections/korektapzfixture.h"

#include "purchases/receiptcorrections/edycjapz.h"

#include <gtest/gtest.h>

namespace vask::purchases::test {
namespace {

// Beside the receipt of the engine's tests: line 250 of 10 x "Mleko" (2.50 zł)
// with its one batch 350, 3 of it sold; its stock state row, a markdown row
// and a surplus receipt (kind 19) made from it.
class EdycjaPZTest : public KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        if (HasFatalFailure())
            return;
        linia(250, 3, 3, "10", "250", "25", "10", 400);
        // 7 on hand against the initial 10 set below make the 3 sold, which the quantity edit
        // treats as its lower limit.
        partia(350, 3, 250, "7", 400);
        exec(QStringLiteral(
            "update pozmag set iloscpoczatkowa = 10 where id = 350;"
            "update pozmag set iloscpoczatkowa = ilosc where id <> 350;"
            "insert into stany (stanyid, pozmagid, pozdokprzychid, ilosc, zakup, brutto, netto)"
            " values (1, 350, 250, 10, 25, 123, 100);"
            "insert into pozprzec (id, naglid, poztowid, ilosc, pozmagid) values (1, 1, 3, 7, 350);"
            "insert into nagldokprzych (id, typdok, nrdok, data) values (190, 19, 'PN/1', '2026-12-05');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, dodid, iloscpoksprz, cenajed, zakupnetto)"
            " values (290, 190, 3, 250, 2, 250, 5)"));
    }
    // The callbacks capture the fixture, so the structure must not outlive the test. Log entries
    // are kept as one text each, their five parts joined by a bar.
    TEdycjaPZSrodowisko env()
    {
        TEdycjaPZSrodowisko s;
        s.Globalne = reg.get();
        s.Zegar = &clock;
        s.Centrala = [this] { return &centrala; };
        s.LogOperacji = [this](const QString &k, const QString &g, const QString &st, const QString &n,
                               const QString &o) { log << QStringList{k, g, st, n, o}.join(QLatin1Char('|')); };
        return s;
    }
    // A database refusal of any write to the table.
    void odmowa(const char *tabela)
    {
        // The trigger fires before an update, not an insert, and its text comes back in the error
        // message. The function has one fixed name, so a second call within a test would fail.
        exec(QStringLiteral("create function odmowa_testu() returns trigger language plpgsql as $$"
                            " begin raise exception 'zapis wstrzymany'; end $$;"
                            "create trigger odmowa before update on %1 for each row execute function odmowa_testu()")
                 .arg(QString::fromUtf8(tabela)));
    }
    QStringList log;
};

TEST_F(EdycjaPZTest, TheLockDateComesFromTheSettingsAndMovesOnlyWithinTheRules)
{
    // The expected dates fit a clock on 2026-12-10. With no date and no days the proposal lies a
    // month back; with days it is the later of the stored date and today less the days; with 0
    // days the stored date stands alone.
    const struct
    {
        const char *nazwa;
        std::optional<QDate> zapisana;
        qint32 dni;
        QDate proponowana;
    } otwarcie[] = {
        {"nothing stored", std::nullopt, 0, QDate(2026, 11, 10)},
        {"days only", std::nullopt, 7, QDate(2026, 12, 3)},
        {"stored, older than the days", QDate(2026, 11, 1), 7, QDate(2026, 12, 3)},
        {"stored, within the days", QDate(2026, 12, 7), 7, QDate(2026, 12, 7)},
        {"stored, no days", QDate(2026, 11, 1), 0, QDate(2026, 11, 1)},
    };
    for (const auto &p : otwarcie) {
        SCOPED_TRACE(p.nazwa);
        // 1899-12-30 takes the place of an absent date, and the expected proposals show that it is
        // read as nothing stored.
        reg->WriteDateTime(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaPZData"),
                           p.zapisana ? QDateTime(*p.zapisana, QTime(0, 0)) : QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaPZIleDni"), p.dni);
        // A new object for each case, so the proposal is worked out from the settings just
        // written.
        EXPECT_EQ(TModPZ(db(), env()).BlokData(), p.proponowana);
    }

    // 7 days, lock 2026-12-07: a day inside the week may go back, 10 days back may not.
    reg->WriteDateTime(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaPZData"),
                       QDateTime(QDate(2026, 12, 7), QTime(0, 0)));
    reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaPZIleDni"), 7);
    TModPZ m(db(), env());
    // The refused date lies ten days back, beyond the 7 allowed.
    EXPECT_FALSE(m.Zatwierdz(QDate(2026, 11, 30)));
    // takeLast removes the message as it reads it, so the next check cannot be met by an old one.
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Odmowa zmiany blokady !!!"));
    EXPECT_EQ(boxes.captions.takeLast(), QStringLiteral("Data blokady modyfikacji PZ"));
    // Bit 16 of standokumentu marks a locked receipt; after a refusal none may carry it.
    EXPECT_EQ(rows("select count(*) from nagldokprzych where standokumentu & 16 <> 0"), "0");

    // The lock day's receipts stay open, the day before's are locked.
    przyjecie(110, QStringLiteral("PZ/110"), QDateTime(QDate(2026, 12, 5), QTime(14, 0)));
    przyjecie(111, QStringLiteral("PZ/111"), QDateTime(QDate(2026, 12, 4), QTime(23, 0)));
    // This goes back from 2026-12-07 too, but stays within the seven days and is accepted.
    EXPECT_TRUE(m.Zatwierdz(QDate(2026, 12, 5)));
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Zmodyfikowano date blokady modyfikacji PZ"));
    // Receipt 111, at 23:00 on the day before, is locked, while 110, at 14:00 on the lock day
    // itself, stays open.
    EXPECT_EQ(rows("select id, standokumentu & 16 from nagldokprzych where typdok = 5 order by id"),
              "100 16 | 110 0 | 111 16");
    // The accepted date is stored as the new lock date, from which a later opening starts.
    EXPECT_EQ(reg->ReadDateTime(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaPZData"), QDateTime()).date(),
              QDate(2026, 12, 5));
}

TEST_F(EdycjaPZTest, ThePriceEditWritesTheLineItsStatesTheHeaderAndTheSurplusLines)
{
    TEdycjaCeny e(db(), env());
    ASSERT_TRUE(e.SetPDPID(250));
    // The line keeps 250 hundredths, while the edit works in whole currency units.
    EXPECT_EQ(e.oldCena, C("2.5"));
    // Price and value follow each other over the 10 units of the line: 2.75 x 10 = 27.5, and back
    // 26.66 / 10 = 2.666, rounded to 2.67. Neither call writes anything.
    EXPECT_EQ(e.ZmianaCeny(C("2.75")), C("27.5"));
    EXPECT_EQ(e.ZmianaWartosci(C("26.66")), C("2.67"));
    // Unchanged: nothing written, nothing logged.
    EXPECT_TRUE(e.Zatwierdz(C("2.5"), C("25")));
    EXPECT_TRUE(log.isEmpty());

    ASSERT_TRUE(e.Zatwierdz(C("2.75"), C("27.5"))) << boxes.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows("select cenajed, zakupnetto from pozdokprzych where id = 250"), "275.0000 27.5000");
    // The state row covers the whole line of 10, so its purchase value equals the new net.
    EXPECT_EQ(rows("select zakup from stany where stanyid = 1"), "27.50");
    EXPECT_EQ(rows("select datamod is not null from nagldokprzych where id = 100"), "true");
    // The surplus line takes the new price for its own 2 units: 2 x 2.75 = 5.50.
    EXPECT_EQ(rows("select zakupnetto, cenajed from pozdokprzych where id = 290"), "5.5000 275.0000");
    // One entry for the whole edit, with prices to three decimals and net values to four.
    EXPECT_EQ(log, QStringList{QStringLiteral("MODYFIKACJA DANYCH|DOK. PRZYCHODU PZ/1/2026|2,500 ZakupNetto:25,0000|"
                                              "2,750 ZakupNetto 27,5000|Mleko Zmiana ceny zakupu")});
}

TEST_F(EdycjaPZTest, AFailedEditRollsBackShowsTheDatabasesMessageAndLogsNothing)
{
    // Only the state rows refuse the update; the receipt line accepts it, so an unchanged line
    // afterwards shows that the edit is undone as a whole.
    odmowa("stany");
    TEdycjaCeny e(db(), env());
    ASSERT_TRUE(e.SetPDPID(250));
    EXPECT_FALSE(e.Zatwierdz(C("3"), C("30")));
    EXPECT_EQ(boxes.captions.takeLast(), QStringLiteral("Błąd"));
    EXPECT_TRUE(boxes.texts.takeLast().contains(QStringLiteral("zapis wstrzymany")));
    EXPECT_EQ(rows("select cenajed, zakupnetto from pozdokprzych where id = 250"), "250.0000 25.0000");

    TEdycjaIlosci q(db(), env());
    ASSERT_TRUE(q.SetData(250));
    // The quantity edit asks before saving; the queued answer lets it get as far as the failing
    // write.
    boxes.answers = {Prompt::Yes};
    // Here the result is true although nothing was saved; in these tests it is false only when the
    // question is answered with No. The outcome has to be read from the message and the rows.
    EXPECT_TRUE(q.Zatwierdz(C("12")));
    EXPECT_EQ(boxes.captions.takeLast(), QStringLiteral("Błąd"));
    EXPECT_EQ(rows("select iloscpoczatkowa, ilosc from pozmag where id = 350"), "10.0000 7.0000");
    EXPECT_EQ(rows("select ilosc, iloscpok from pozdokprzych where id = 250"), "10.0000 10.0000");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(EdycjaPZTest, TheQuantityMayNotGoBelowWhatTheBatchHasSold)
{
    // All three cases return true, so the message tells them apart: 2 is below the 3 sold, 10 is
    // no change, and 3, the limit itself, is still allowed.
    const struct
    {
        const char *nowa;
        bool zapisano;
        const char *komunikat;
    } przypadki[] = {
        {"2", false, "Wprowadzona ilość jest mniejsza od ilości minimalnej ze względu na sprzedaż tej partii !"},
        {"10", false, "Nie wprowadziłeś żadnych zmian !"},
        {"3", true, "Zapisać zmiany ?"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nowa);
        // Loaded anew each time, so a value refused in one round does not carry over.
        TEdycjaIlosci q(db(), env());
        ASSERT_TRUE(q.SetData(250));
        EXPECT_EQ(q.Ilosc, C("10"));
        // Initial 10 less the 7 still on hand.
        EXPECT_EQ(q.Min, C("3"));
        EXPECT_EQ(q.Info, QStringLiteral("Minimalna ilość do jakiej można wykonać edycję 3"));
        boxes.answers = {Prompt::Yes};
        EXPECT_TRUE(q.Zatwierdz(C(p.nowa)));
        EXPECT_EQ(boxes.texts.takeLast().toStdString(), p.komunikat);
        EXPECT_EQ(rows("select iloscpoczatkowa from pozmag where id = 350"), p.zapisano ? "3.0000" : "10.0000");
    }
    // The net follows the quantity at the unchanged price: 3 x 2.50 = 7.50.
    EXPECT_EQ(rows("select ilosc, iloscsprz, iloscpok, zakupnetto from pozdokprzych where id = 250"),
              "3.0000 3.0000 3.0000 7.5000");
    // Taking 7 off the initial quantity takes the same 7 off the stock: 7 - 7 = 0.
    EXPECT_EQ(rows("select ilosc from pozmag where id = 350"), "0.0000");

    // Sold out now: the edit is blocked.
    TEdycjaIlosci q(db(), env());
    // A batch that is sold out still loads; the block shows in Zablokowana() and in the texts, not
    // in the result.
    ASSERT_TRUE(q.SetData(250));
    EXPECT_TRUE(q.Zablokowana());
    EXPECT_EQ(q.Info, QStringLiteral("Edycja została zablokowana"));
    EXPECT_EQ(q.TekstTowaru, QStringLiteral("Ta pozycja magazynowa została sprzedana w całości."));
}

TEST_F(EdycjaPZTest, RaisingTheQuantityFollowsIntoTheBatchItsStatesMarkdownsAndTheGoodsStock)
{
    // Two daily reports with an opening stock of 50 for the same goods: one of early December,
    // which the change must reach, and one of November, which it must leave alone.
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado) values (1, '2026-12-02', '2026-12-03'),"
                        " (2, '2026-11-20', '2026-11-21');"
                        "insert into pozpald5 (id, naglid, poztowid, zapasewidpocz) values (1, 1, 3, 50), (2, 2, 3, 50)"));
    TEdycjaIlosci q(db(), env());
    ASSERT_TRUE(q.SetData(250));
    // Answering No gives false and writes nothing, and the same object can then be confirmed
    // again.
    boxes.answers = {Prompt::No};
    EXPECT_FALSE(q.Zatwierdz(C("12")));
    EXPECT_EQ(rows("select iloscpoczatkowa from pozmag where id = 350"), "10.0000");
    boxes.answers = {Prompt::Yes};
    EXPECT_TRUE(q.Zatwierdz(C("12")));
    // The difference of 2 is added to both figures, so the 3 sold stay 3: 12 - 9.
    EXPECT_EQ(rows("select iloscpoczatkowa, ilosc from pozmag where id = 350"), "12.0000 9.0000");
    // The markdown row of the batch moves by the same 2, from 7 to 9.
    EXPECT_EQ(rows("select ilosc from pozprzec where id = 1"), "9.0000");
    // 6 + 4 + 9 of Mleko's batches.
    EXPECT_EQ(rows("select stanaktglob from poztow where id = 3"), "19.0000");
    // The net is worked out anew at the old price, 12 x 2.50 = 30.
    EXPECT_EQ(rows("select ilosc, iloscsprz, iloscpok, iloscpoksprz, zakupnetto from pozdokprzych where id = 250"),
              "12.0000 12.0000 12.0000 12.0000 30.0000");
    // Removed -2: the states scale by 12/10, the net follows the gross at 23 %.
    EXPECT_EQ(rows("select ilosc, zakup, brutto, netto from stany"), "12.0000 30.00 147.60 120.00");
    EXPECT_EQ(rows("select id, zapasewidpocz from pozpald5 order by id"), "1 52.0000 | 2 50.0000");
    EXPECT_EQ(rows("select datamod is not null from nagldokprzych where id = 100"), "true");
    // A quantity edit logs old and new quantity to two decimals, without the net.
    EXPECT_EQ(log, QStringList{QStringLiteral("MODYFIKACJA DANYCH|DOK. PRZYCHODU PZ/1/2026|10,00|12,00|Mleko Zmiana "
                                              "ilości zakupu")});
}

TEST_F(EdycjaPZTest, AFuelLineInTwoTanksAsksForTheTankAndReachesTheHeadOffice)
{
    vask::test::addWarehouse(db(), {.ID = 1, .Nazwa = "Zbiornik 1"});
    vask::test::addWarehouse(db(), {.ID = 2, .Nazwa = "Zbiornik 2"});
    vask::test::addBatch(db(), {.ID = 303, .PozTowId = 4, .PozDokPrzychId = 201, .Ilosc = C("50000"),
                                .DataPowstania = QDateTime(QDate(2026, 12, 1), QTime(9, 0)), .MagazynId = 2,
                                .CenaSprzedazy = 649, .JedSprzedId = 3});
    // Both batches are full, 50000 each, so nothing counts as sold and the line holds their sum of
    // 100000.
    exec(QStringLiteral("update pozmag set iloscpoczatkowa = 50000 where id in (302, 303);"
                        "update pozmag set ilosc = 50000 where id = 302;"
                        "update pozdokprzych set ilosc = 100000, iloscsprz = 100000 where id = 201"));
    QStringList pokazane;
    const auto wybor = [&](std::optional<int> odp) {
        return [&pokazane, odp](const QList<TPartiaLinii> &l) {
            for (const TPartiaLinii &p : l)
                pokazane << p.Magazyn;
            return odp;
        };
    };
    TEdycjaIlosci q(db(), env());
    // A cancelled choice ends the loading with false.
    EXPECT_FALSE(q.SetData(201, wybor(std::nullopt)));
    EXPECT_EQ(pokazane, (QStringList{QStringLiteral("Zbiornik 1"), QStringLiteral("Zbiornik 2")}));
    // The index counts from 0, so 1 takes the second tank.
    ASSERT_TRUE(q.SetData(201, wybor(1)));
    EXPECT_EQ(q.TekstTowaru, QStringLiteral("Zbiornik 2 - ON"));
    // The quantity is that of the chosen batch, not of the line: 50000 hundredths are 500.
    EXPECT_EQ(q.Ilosc, C("500"));
    // Nothing is sold from this batch, yet the lower limit is 0.01, so the quantity cannot be
    // edited down to zero.
    EXPECT_EQ(q.Min, C("0.01"));

    // With this setting on, the edit has to reach the head office as well.
    reg->WriteBool(QStringLiteral("Redu3"), QStringLiteral("CenaZakupuZdalnie"), true);
    // Without a connection the local batch stays at 50000, so station and head office do not drift
    // apart.
    centrala.wynik = fuel::ICentralaDokumentow::BrakPolaczenia;
    boxes.answers = {Prompt::Yes};
    EXPECT_TRUE(q.Zatwierdz(C("400")));
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Brak połączenia z bazą danych w centrali"));
    EXPECT_EQ(rows("select iloscpoczatkowa from pozmag where id = 303"), "50000.0000");

    // Once the head office answers, the same object saves the same quantity without being loaded
    // again.
    centrala.wynik = fuel::ICentralaDokumentow::Wolny;
    boxes.answers = {Prompt::Yes};
    EXPECT_TRUE(q.Zatwierdz(C("400")));
    // The head office gets the quantity of the whole line: 500 from the untouched tank and the new
    // 400.
    EXPECT_EQ(centrala.zapisy.last(), QStringLiteral("WZ/77 900.00"));
    EXPECT_EQ(rows("select iloscpoczatkowa, ilosc from pozmag where id = 303"), "40000.0000 40000.0000");
    // The line loses the 10000 taken from one batch. The two iloscpok columns hold 900 where the
    // others hold 90000, a hundredth of the figure.
    EXPECT_EQ(rows("select ilosc, iloscsprz, iloscpok, iloscpoksprz from pozdokprzych where id = 201"),
              "90000.0000 90000.0000 900.0000 900.0000");
}

TEST_F(EdycjaPZTest, TheSupplierDocumentsDateOfAReceiptOrARawMaterialReceipt)
{
    exec(QStringLiteral("insert into nagldokprzychs (nagldokprzychsid, nrdok) values (7, 'PZS/7')"));
    const QDateTime nowa(QDate(2026, 12, 8), QTime(0, 0));
    QDateTime pokazana;
    // Stands in for the date window: it notes the date it was opened with and returns the prepared
    // answer, nothing meaning that the user cancelled.
    const auto okno = [&](std::optional<QDateTime> odp) {
        return [&pokazana, odp](const QDateTime &d) {
            pokazana = d;
            return odp;
        };
    };
    // Cancelling gives false; the window has still been opened with the caller's date, not with
    // one read from the receipt.
    EXPECT_FALSE(EdytujDateWystDokZak(db(), 100, false, QDateTime(QDate(2026, 12, 1), QTime(0, 0)), okno(std::nullopt)));
    EXPECT_EQ(pokazana.date(), QDate(2026, 12, 1));
    EXPECT_TRUE(EdytujDateWystDokZak(db(), 100, false, pokazana, okno(nowa)));
    // The flag turns the same ID argument to the raw material receipts in nagldokprzychs, whose
    // header 7 is dated here.
    EXPECT_TRUE(EdytujDateWystDokZak(db(), 7, true, pokazana, okno(nowa)));
    // ID 0 means no receipt and gives false even though the window would supply a date.
    EXPECT_FALSE(EdytujDateWystDokZak(db(), 0, false, pokazana, okno(nowa)));
    // Besides the date, the edit stamps the receipt header as modified.
    EXPECT_EQ(rows("select datawystdokzak, datamod is not null from nagldokprzych where id = 100"),
              "2026-12-08T00:00:00.000 true");
    EXPECT_EQ(rows("select datawystdokzak from nagldokprzychs"), "2026-12-08T00:00:00.000");
}

} // namespace
} // namespace vask::purchases::test
