// The return-to-supplier engine: what one save writes, what refuses it and
// leaves nothing behind, and how fuel quantities pass in hundredths.

#include "purchases/receiptcorrections/korektapzfixture.h"

#include "db/sql/sqlquery.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace vask::purchases::test {
namespace {

// Follows a single return of 3 pieces through every table it touches, from the return document
// down to the receipt's state.
TEST_F(KorektaPZTest, OneSaveWritesTheReturnTheCorrectionAndTheReducedStock)
{
    auto k = silnik();
    k->SetDokPrzychID(100);
    k->SetPrzyczyna(QStringLiteral("Przeterminowane"));
    // The two times of day differ on purpose. From 9 December 08:00 to 23 December 07:00 is an
    // hour short of 14 full days, yet the term is counted by date and comes out as 14.
    k->DataWystDokZak = QDateTime(QDate(2026, 12, 9), QTime(8, 0));
    k->DataPlatnosci = QDateTime(QDate(2026, 12, 23), QTime(7, 0));
    k->FormaPlID = 2;
    k->PozKor() << zwrot(200, 300, 3, "3");
    ASSERT_TRUE(k->ZapiszKorekte()) << boxes.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.texts.isEmpty());

    // The return is a document of kind 18 that carries the number of its receipt in mpk. Amounts
    // are in hundredths: 3 pieces at 4.00 are 1200.
    EXPECT_EQ(rows("select typdok, typtransakcji, standokumentu, mpk, dodid, uzytkownikid, nrdok <> '',"
                   " nrtransakcji > 0, razemwartosc, data from nagldokrozch"),
              "18 CK 16 PZ/1/2026 0 7 true true 1200 2026-12-10T10:00:00.000");
    EXPECT_EQ(rows("select lp, poztowid, ilosc, cenajed, kwota, poztownazwa from pozdokrozch"),
              "1 3 3.0000 400 1200 Mleko");
    // The sale row is tied to the document by the transaction number and to the batch by
    // poztrpozmag. Both ties have to hold for the return to be traced back to its batch.
    EXPECT_EQ(rows("select s.numer = n.nrtransakcji, s.typdok, s.ilosc, s.cenajedn, s.vatwartproc, s.typtransakcji,"
                   " l.pozmagid, l.ilosc from poztrsprz s join nagldokrozch n on true"
                   " join poztrpozmag l on l.poztrid = s.id"),
              "true 18 3.0000 400 2300 CK 300 3.0000");
    // The correction header points at both the receipt and the return, which a price correction
    // does not have.
    EXPECT_EQ(rows("select k.nagldokprzychid, k.nagldokrozchid = n.id, k.numer <> '', k.uwagi, k.uzytkownikid,"
                   " k.terminpl, k.formaplid from naglkorprzych k join nagldokrozch n on true"),
              "100 true true Przeterminowane 7 14 2");
    // Two counters move: 18 numbers the return and 22 the correction.
    EXPECT_EQ(rows("select doktyp, doksubtyp from doknrgnr where doktyp in (18, 22) order by doktyp"), "18 0 | 22 0");
    // The line's values from before the correction.
    EXPECT_EQ(rows("select pozdokprzychid, iloscprzedk, cenazakupu, zakupnetto, pozdokrozchid = (select id from"
                   " pozdokrozch) from pozkorprzych"),
              "200 10.0000 2.5000 25.0000 true");
    // Only batch 300 drops, from 6 to 3; the other batch of the same goods stays at 4.
    EXPECT_EQ(rows("select id, ilosc from pozmag order by id"), "300 3.0000 | 301 4.0000 | 302 100000.0000");
    EXPECT_EQ(rows("select stanaktglob, stanaktmagsp from poztow where id = 3"), "7.0000 7.0000");
    // The line's value is worked out anew from what is left: 7 x 2.50 = 17.50.
    EXPECT_EQ(rows("select iloscpok, iloscpoksprz, zakupnetto from pozdokprzych where id = 200"),
              "7.0000 7.0000 17.5000");
    // 516 is the earlier state 4 with 512 added.
    EXPECT_EQ(rows("select standokumentu from nagldokprzych where id = 100"), "516");
    EXPECT_EQ(rows("select d.uwagi from dodnagrozch d join nagldokrozch n on n.id = d.id"), "Przeterminowane");
    // Zero stands for the last saved correction. The list then has one entry, so the save itself
    // printed nothing.
    k->DrukujKorekte(0);
    EXPECT_EQ(wydruki, QList<qint32>{k->OstatniaKorektaID()});
}

TEST_F(KorektaPZTest, TheReturnTakesItsKindFromTheReceiptsTransactionKind)
{
    const struct
    {
        const char *przyjecie;
        const char *zwrot;
    } przypadki[] = {{"C", "CK"}, {"", "CK"}, {"D", "DK"}, {"H", "HK"}, {"X", "CK"}};
    qint32 id = 110;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przyjecie);
        przyjecie(id, QStringLiteral("PZ/%1").arg(id), QDateTime(QDate(2026, 12, 2), QTime(9, 0)),
                  QString::fromUtf8(p.przyjecie));
        auto k = silnik();
        k->SetDokPrzychID(id);
        k->PozKor() << zwrot(200, 300, 3, "1");
        ASSERT_TRUE(k->ZapiszKorekte());
        EXPECT_EQ(rows(QStringLiteral("select typtransakcji from nagldokrozch where id = %1").arg(k->ZwrotID())),
                  p.zwrot);
        // The sale rows must carry the same kind as the document; distinct would show a second
        // value if they differed.
        EXPECT_EQ(rows(QStringLiteral("select distinct typtransakcji from poztrsprz where numer = "
                                      "(select nrtransakcji from nagldokrozch where id = %1)")
                           .arg(k->ZwrotID())),
                  p.zwrot);
        ++id;
    }
}

TEST_F(KorektaPZTest, TooLittleInABatchRefusesTheWholeSaveAndLeavesNothing)
{
    auto k = silnik();
    k->SetDokPrzychID(100);
    k->SetPrzyczyna(QStringLiteral("x"));
    // The first line would fit; the second batch holds 4 only.
    k->PozKor() << zwrot(200, 300, 3, "2") << zwrot(200, 301, 3, "5");
    EXPECT_FALSE(k->ZapiszKorekte());
    // The box names the goods, not the batch, and appears once for the whole save.
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Zwrot anulowano. Zbyt mało towaru Mleko!!!")});
    EXPECT_EQ(boxes.captions, QStringList{QStringLiteral("Ostrzeżenie")});
    // All the counts are zero, so neither the first line nor any document header was kept.
    EXPECT_EQ(slady(), "0 0 0 0 0 0 0");
    EXPECT_EQ(rows("select id, ilosc from pozmag where id in (300, 301) order by id"), "300 6.0000 | 301 4.0000");
    EXPECT_EQ(rows("select stanaktglob from poztow where id = 3"), "10.0000");
    EXPECT_EQ(rows("select iloscpok, zakupnetto from pozdokprzych where id = 200"), "10.0000 25.0000");
    // No number is used up: the counters went back with the rest.
    EXPECT_EQ(rows("select standokumentu, (select count(*) from doknrgnr where dokbasenr > 0) from nagldokprzych"
                   " where id = 100"),
              "4 0");
    // A refused save leaves no last correction, so printing with 0 has nothing to pick up.
    EXPECT_EQ(k->OstatniaKorektaID(), 0);
}

TEST_F(KorektaPZTest, TwoBatchesAtOnePriceMakeOneSaleLineOnePositionAndOneLineRow)
{
    auto k = silnik();
    k->SetDokPrzychID(100);
    k->PozKor() << zwrot(200, 300, 3, "5") << zwrot(200, 301, 3, "3");
    ASSERT_TRUE(k->ZapiszKorekte());
    EXPECT_EQ(rows("select ilosc, cenajedn from poztrsprz"), "8.0000 400");
    // The split by batch survives here, although the sale has a single row.
    EXPECT_EQ(rows("select pozmagid, ilosc from poztrpozmag order by pozmagid"), "300 5.0000 | 301 3.0000");
    // 8 pieces at 4.00 are 3200 hundredths.
    EXPECT_EQ(rows("select lp, ilosc, kwota from pozdokrozch"), "1 8.0000 3200");
    // The values from before the first batch was applied.
    EXPECT_EQ(rows("select iloscprzedk, zakupnetto, iloscpok from pozkorprzych"), "10.0000 25.0000 2.0000");
    // 2 pieces left at 2.50 are worth 5.00.
    EXPECT_EQ(rows("select iloscpok, zakupnetto from pozdokprzych where id = 200"), "2.0000 5.0000");
    EXPECT_EQ(rows("select razemwartosc from nagldokrozch"), "3200");
    // The database holds a line once in a correction, whoever writes it.
    db::SqlQuery d(db(), QStringLiteral("insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid) select 0,"
                                        " naglkorprzychid, pozdokprzychid from pozkorprzych"));
    EXPECT_FALSE(d.exec());
    // The SQLSTATE for a unique violation, so the insert failed on the repeated line and not for
    // some other reason.
    EXPECT_EQ(d.error().sqlState.toStdString(), "23505");
}

TEST_F(KorektaPZTest, ALineWithoutQuantityOrPriceEndsWithNoPurchaseValue)
{
    const struct
    {
        const char *ustaw;
        const char *zostaje;
    } przypadki[] = {
        {"iloscpok = 0", "0.0000"},
        {"cenajed = 0", "0.0000"},
        {"iloscpok = iloscpok", "20.0000"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.ustaw);
        // Each round restores the line and the batch, since the previous save reduced both. The
        // case's own change runs after the restore, or it would be overwritten.
        exec(QStringLiteral("update pozdokprzych set iloscpok = 10, cenajed = 250, zakupnetto = 25 where id = 200;"
                            "update pozdokprzych set %1 where id = 200; update pozmag set ilosc = 6 where id = 300")
                 .arg(QString::fromUtf8(p.ustaw)));
        auto k = silnik();
        k->SetDokPrzychID(100);
        k->PozKor() << zwrot(200, 300, 3, "2");
        ASSERT_TRUE(k->ZapiszKorekte());
        EXPECT_EQ(rows("select zakupnetto from pozdokprzych where id = 200"), p.zostaje);
    }
}

// Two saves on one engine: the first with neither a reason nor a dictionary choice, the second
// with the choice only.
TEST_F(KorektaPZTest, AnEmptyReasonWritesNoRemarkAndNoDictionaryEntryWithoutOne)
{
    auto k = silnik();
    k->SetDokPrzychID(100);
    k->PozKor() << zwrot(200, 300, 3, "1");
    ASSERT_TRUE(k->ZapiszKorekte());
    EXPECT_EQ(rows("select count(*) from dodnagrozch"), "0");
    EXPECT_EQ(rows("select coalesce(uwagi, '') = '' from naglkorprzych"), "true");
    EXPECT_EQ(rows("select count(*) from doc_out_corr_dict"), "0");

    // Choosing the receipt again empties the lines of the first save, so the second returns 1
    // piece and not 2.
    k->SetDokPrzychID(100);
    k->KorektaId = 3;
    k->KorektaNazwa = QStringLiteral("Zwrot towaru");
    k->KorektaKod = QStringLiteral("ZT");
    k->PozKor() << zwrot(200, 300, 3, "1");
    ASSERT_TRUE(k->ZapiszKorekte());
    // The entry belongs to the return document, kind 18, and not to the correction header.
    EXPECT_EQ(rows(QStringLiteral("select doc_id = %1, doc_type, doc_dict_id, dict_name, dict_code"
                                  " from doc_out_corr_dict")
                       .arg(k->ZwrotID())),
              "true 18 3 Zwrot towaru ZT");
}

TEST_F(KorektaPZTest, AnInternalDeliveryTakesItsOwnCorrectionNumberingOnlyWithTheSetting)
{
    const struct
    {
        bool ustawienie;
        const char *transDesc;
        // The separate numbering needs both the setting and the pw mark, which is matched without
        // regard to case. If either is missing, subtype 0 is used.
        const char *podtyp;
    } przypadki[] = {{true, "pw", "1"}, {true, "PW", "1"}, {false, "pw", "0"}, {true, "pz", "0"}};
    qint32 id = 120;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(std::string(p.transDesc) + (p.ustawienie ? " on" : " off"));
        // Clears the counters, so that the single row of type 22 read below comes from this case.
        exec(QStringLiteral("delete from doknrgnr"));
        reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("PZDostWewnOddzielnaNumeracja"), p.ustawienie);
        przyjecie(id, QStringLiteral("PZ/%1").arg(id), QDateTime(QDate(2026, 12, 2), QTime(9, 0)),
                  QStringLiteral("C"), 4, QString::fromUtf8(p.transDesc));
        auto k = silnik();
        // The receipt was created with this id just above; it moves on only after the engine has
        // it.
        k->SetDokPrzychID(id++);
        k->PozKor() << zwrot(200, 300, 3, "1");
        ASSERT_TRUE(k->ZapiszKorekte());
        // Subtype 1 is the internal delivery's own series, 0 the common one.
        EXPECT_EQ(rows("select doksubtyp from doknrgnr where doktyp = 22"), p.podtyp);
    }
}

TEST_F(KorektaPZTest, FuelReturnsInHundredthsAndTheLineInLitres)
{
    auto k = silnik();
    k->SetDokPrzychID(100);
    // 1234 is 12.34 litres, as the batch counts fuel in hundredths.
    k->PozKor() << zwrot(201, 302, 4, "1234", 1);
    ASSERT_TRUE(k->ZapiszKorekte());
    EXPECT_EQ(rows("select ilosc from pozmag where id = 302"), "98766.0000");
    // The goods' stock is in hundredths like the batch: 100000 - 1234 = 98766.
    EXPECT_EQ(rows("select stanaktglob, stanaktmagsp from poztow where id = 4"), "98766.0000 98766.0000");
    EXPECT_EQ(rows("select s.ilosc, l.ilosc from poztrsprz s join poztrpozmag l on l.poztrid = s.id"),
              "1234.0000 1234.0000");
    // 12.34 l at 6.49.
    EXPECT_EQ(rows("select ilosc, kwota from pozdokrozch"), "1234.0000 8009");
    // The receipt line is in litres, so the quantity is divided by 100 before it is taken off:
    // 1000 - 12.34 = 987.66. At 5.00 a litre that is worth 4938.30. Mixing up the units would take
    // off a hundred times too much.
    EXPECT_EQ(rows("select iloscpok, iloscpoksprz, zakupnetto from pozdokprzych where id = 201"),
              "987.6600 987.6600 4938.3000");
    EXPECT_EQ(rows("select razemwartosc from nagldokrozch"), "8009");
    // Off by default: the head office hears nothing.
    EXPECT_TRUE(centrala.zapisy.isEmpty());
}

TEST_F(KorektaPZTest, TheHeadOfficeRecordsTheFuelLeftOrTheSaveIsRefused)
{
    // With this setting the save also reports the fuel left to the head office, and its answer
    // decides whether the save stands.
    reg->WriteBool(QStringLiteral("Redu3"), QStringLiteral("CenaZakupuZdalnie"), true);
    const struct
    {
        fuel::ICentralaDokumentow::Wynik wynik;
        bool zapisano;
        QStringList boxy;
    } przypadki[] = {
        {fuel::ICentralaDokumentow::Wolny, true, {}},
        {fuel::ICentralaDokumentow::BrakPolaczenia, false,
         {QStringLiteral("Brak połączenia z bazą danych w centrali"), QStringLiteral("Błąd zapisu ilości do centrali")}},
        {fuel::ICentralaDokumentow::Blad, false,
         {QStringLiteral("Błąd zapisu ilości do centrali"), QStringLiteral("Błąd zapisu ilości do centrali")}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(int(p.wynik));
        // The successful case comes first and lowers the stock, so each round starts again from
        // 100000 hundredths and 1000 litres.
        exec(QStringLiteral("update pozmag set ilosc = 100000 where id = 302;"
                            "update pozdokprzych set iloscpok = 1000, iloscpoksprz = 1000 where id = 201"));
        // Taken in each round, because the documents of the successful case stay in the database;
        // a refusal must add nothing to them.
        const std::string przed = slady();
        centrala.wynik = p.wynik;
        centrala.zapisy.clear();
        boxes.texts.clear();
        boxes.captions.clear();
        auto k = silnik();
        k->SetDokPrzychID(100);
        k->PozKor() << zwrot(201, 302, 4, "1234", 1);
        EXPECT_EQ(k->ZapiszKorekte(), p.zapisano);
        // The head office gets the quantity left on the line, in litres, and is called once in
        // each case, also when the save is then refused.
        EXPECT_EQ(centrala.zapisy, QStringList{QStringLiteral("WZ/77 987.66")});
        EXPECT_EQ(boxes.texts, p.boxy);
        if (!p.zapisano) {
            EXPECT_EQ(boxes.captions, (QStringList{QStringLiteral("Błąd"), QStringLiteral("Ostrzeżenie")}));
            // The answer arrives while the local changes can still be undone, so a refusal takes
            // back documents and stock together.
            EXPECT_EQ(slady(), przed);
            EXPECT_EQ(rows("select ilosc from pozmag where id = 302"), "100000.0000");
        }
    }
}

TEST_F(KorektaPZTest, OneCorrectionAtATimeAndTheReasonFromItsDialog)
{
    int otwarte = 0;
    // The windows are reached through static hooks that all engines share, so tests replace them
    // here instead of opening a dialog.
    TKorPZ::OknoKorekty() = [&otwarte](TKorPZ &) { ++otwarte; };
    // An empty optional stands for a reason dialog that was cancelled, as opposed to one confirmed
    // with some text.
    std::optional<QString> odpowiedz = QStringLiteral("Zła partia");
    QString pokazana;
    TKorPZ::OknoPrzyczyny() = [&](const QString &p) {
        pokazana = p;
        return odpowiedz;
    };
    auto k = silnik();
    k->SetDokPrzychID(100);
    k->WprowadzKorekte();
    EXPECT_TRUE(k->KorektaWprowadzana());
    // The first correction is still being entered, so the second call shows the warning and opens
    // no window.
    k->WprowadzKorekte();
    EXPECT_EQ(otwarte, 1);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Nie możesz jednocześnie korygować dwóch dokumentów !!!")});

    k->SetPrzyczyna(QStringLiteral("stara"));
    k->WprowadzPrzyczyne();
    // The dialog starts from the reason already set.
    EXPECT_EQ(pokazana, QStringLiteral("stara"));
    EXPECT_EQ(k->Przyczyna(), QStringLiteral("Zła partia"));
    // Cancelling keeps the earlier reason instead of clearing it.
    odpowiedz.reset();
    k->WprowadzPrzyczyne();
    EXPECT_EQ(k->Przyczyna(), QStringLiteral("Zła partia"));

    // Another receipt starts with no lines and no reason.
    k->PozKor() << zwrot(200, 300, 3, "1");
    // The id is the same as before, so it is the call itself that clears the lines and the reason,
    // not a change of receipt.
    k->SetDokPrzychID(100);
    EXPECT_TRUE(k->PozKor().isEmpty());
    EXPECT_TRUE(k->Przyczyna().isEmpty());
    // The hooks outlive this test and the lambdas hold references to its local variables, so they
    // have to be emptied before it ends.
    TKorPZ::OknoKorekty() = {};
    TKorPZ::OknoPrzyczyny() = {};
}

TEST_F(KorektaPZTest, NothingIsPrintedBeforeASave)
{
    auto k = silnik();
    // Zero asks for the last saved correction, and with none there is nothing to print.
    k->DrukujKorekte(0);
    EXPECT_TRUE(wydruki.isEmpty());
    // A given id is printed as it is, without a save by this engine.
    k->DrukujKorekte(41);
    EXPECT_EQ(wydruki, QList<qint32>{41});
}

TEST_F(KorektaPZTest, ASaleThatTookTheBatchMeanwhileIsSeenByTheCheckNotOverwritten)
{
    // Another session holds the batch while it sells 5 of its 6; the return
    // of 3 waits for it, then finds 1 left and refuses.
    db::SqlQuery pid(db(), QStringLiteral("select pg_backend_pid()"));
    pid.run();
    ASSERT_TRUE(pid.next());
    const qint64 zwrotPid = pid.integer(0);
    // Only the name goes to the thread: a Qt database connection may be used only in the thread
    // that created it, so the thread clones its own by name.
    const QString polaczenie = db().connectionName();
    std::promise<void> zajeta;
    std::thread sprzedaz([&] {
        {
            QSqlDatabase drugie = QSqlDatabase::cloneDatabase(polaczenie, QStringLiteral("kor_sprzedaz"));
            drugie.open();
            db::SqlQuery(drugie, QStringLiteral("begin")).run();
            // The uncommitted update holds the row lock on batch 300, and other sessions still
            // read 6.
            db::SqlQuery(drugie, QStringLiteral("update pozmag set ilosc = ilosc - 5 where id = 300")).run();
            // Lets the test go on only now that the lock is held; started sooner, the return could
            // get to the batch first.
            zajeta.set_value();
            // Commits only once the return waits for the batch's lock.
            for (;;) {
                db::SqlQuery w(drugie, QStringLiteral("select count(*) from pg_stat_activity where pid = :p"
                                                      " and wait_event_type = 'Lock'"));
                w.bind(QStringLiteral(":p"), zwrotPid).run();
                if (w.next() && w.integer(0) > 0)
                    break;
            }
            // Committing releases the lock and lets the waiting return see the 1 piece left.
            db::SqlQuery(drugie, QStringLiteral("commit")).run();
            drugie.close();
        }
        // The connection object went out of scope with the inner block, as Qt requires before its
        // name is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("kor_sprzedaz"));
    });
    zajeta.get_future().wait();
    auto k = silnik();
    k->SetDokPrzychID(100);
    k->PozKor() << zwrot(200, 300, 3, "3");
    // This call blocks until the thread commits, which is why the sale needs a thread of its own.
    EXPECT_FALSE(k->ZapiszKorekte());
    // The thread must be joined before its object is destroyed, or the program would be
    // terminated.
    sprzedaz.join();
    // 6 - 5 = 1. A return that counted on the 6 it could read earlier would have written 3 and
    // lost the sale.
    EXPECT_EQ(rows("select ilosc from pozmag where id = 300"), "1.0000");
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Zwrot anulowano. Zbyt mało towaru Mleko!!!")});
}

} // namespace
} // namespace vask::purchases::test
