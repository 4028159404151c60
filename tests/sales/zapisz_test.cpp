// Saving a sales document: receipts without a header, first-in first-out
// draws, shortages, numbering, and retries after lock conflicts.

#include "sales/dmdokrozch.h"

#include "core/log/debugut.h"
#include "platform/machinesettings.h"
#include "db/session/datasetdumps.h"
#include "db/sql/dberror.h"
#include "db/sql/roundtrips.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "enginefixture.h"
#include "support/manualclock.h"
#include "support/serverlog.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

QString plikLogu(const QString &poczatek)
{
    QString out;
    const QDir dir(GetLogFolder());
    for (const QString &f : dir.entryList({poczatek + QLatin1Char('*')}, QDir::Files)) {
        QFile file(dir.filePath(f));
        if (file.open(QIODevice::ReadOnly))
            out += QString::fromUtf8(file.readAll());
    }
    return out;
}

void usunLogi(const QString &poczatek)
{
    // Freeing the sales transaction log writes what an earlier test left in
    // its buffer; freed after the files went, those lines would come back.
    db::FreeSprzTransactionLog();
    const QDir dir(GetLogFolder());
    for (const QString &f : dir.entryList({poczatek + QLatin1Char('*')}, QDir::Files))
        QFile::remove(dir.filePath(f));
}

// A transaction ended twice (a second ROLLBACK, or a COMMIT after the engine
// rolled back) shows only in the server's log, as this warning.
std::string koniecBezTransakcji(const ServerLogWatch &log)
{
    return log.linesContaining(QStringLiteral("there is no transaction in progress")).join(QLatin1Char('\n')).toStdString();
}

// The log's debug level on while it lives, as the setting switches it at a
// start; the sales transaction log starts anew on both ends.
class PoziomDebug
{
public:
    PoziomDebug()
    {
        platform::MachineSettings().writeInteger(kKluczLogu, QStringLiteral("Debug"), 1);
        db::FreeSprzTransactionLog();
    }
    ~PoziomDebug()
    {
        db::FreeSprzTransactionLog();
        platform::MachineSettings().deleteValue(kKluczLogu, QStringLiteral("Debug"));
    }
    PoziomDebug(const PoziomDebug &) = delete;
    PoziomDebug &operator=(const PoziomDebug &) = delete;

private:
    static inline const QString kKluczLogu = QStringLiteral("\\Software\\Velox\\Log");
    ScopedLogState m_stan;
};

class ZapiszTest : public EngineTest
{
protected:
    sales::TDokRozchSrodowisko srodowiskoZZegarem()
    {
        sales::TDokRozchSrodowisko s = srodowisko();
        s.Zegar = &zegar;
        return s;
    }
    std::unique_ptr<TdmDokRozch> dokument(int typ, QSqlDatabase sesja = QSqlDatabase())
    {
        auto d = std::make_unique<TdmDokRozch>(sesja.isValid() ? sesja : db(), srodowiskoZZegarem());
        d->Nowy();
        d->SetTypDok(typ);
        d->SetDataSprz(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        d->SetUzytkownikID(1);
        return d;
    }
    void zapisz(TdmDokRozch &d, bool nieNumeruj = false)
    {
        db::Transaction tx(d.GetSession());
        ASSERT_TRUE(tx.isActive());
        d.Zapisz(nieNumeruj);
        ASSERT_TRUE(tx.commit());
    }
    // Waits take no time; onSleep plays what another workstation does meanwhile.
    ManualClock zegar{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
};

} // namespace

TEST_F(ZapiszTest, AReceiptHasNoHeaderAndItsPaymentsGoToItsTransactionHeader)
{
    partia(1, 10, "5", 999, "2026-01-01");
    auto d = dokument(12);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(2), C("9.99"));
    d->DodajFormaPl(1, 0, C("19.98"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));

    ASSERT_GT(d->NaglTrID(), 0);
    ASSERT_GT(d->NrTrans(), 0);
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    EXPECT_EQ(rows("select nagldokrozchid, nagltrid, lp, ilosc, cenajed, kwota, poztownazwa from pozdokrozch"),
              QStringLiteral("0 %1 1 2.0000 999 1998 Kawa").arg(d->NaglTrID()).toStdString());
    EXPECT_EQ(rows("select tabledok, dokid, formaplid, kwota, kwotavat from fpldok"),
              QStringLiteral("104 %1 1 19.9800 3.7400").arg(d->NaglTrID()).toStdString());
    EXPECT_EQ(rows("select numer, typdok, ilosc, cenajedn from poztrsprz"),
              QStringLiteral("%1 12 2.0000 999").arg(d->NrTrans()).toStdString());
    EXPECT_EQ(QString::number(d->vtPozSprz().at(0).PozDokRozchID).toStdString(), rows("select id from pozdokrozch"));
    EXPECT_EQ(QString::number(d->vtPozSprz().at(0).PozTrSprzID).toStdString(), rows("select id from poztrsprz"));
}

TEST_F(ZapiszTest, AReceiptWithoutPaymentFormsIsRefusedBeforeAnythingIsWritten)
{
    usunLogi(QStringLiteral("BrakFormyPl"));
    partia(1, 10, "5", 999, "2026-01-01");
    const std::string liczniki = rows("select doktyp, doksubtyp, dokbasenr from doknrgnr order by id");
    auto d = dokument(12);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(1), C("9.99"));
    try {
        d->Zapisz(false);
        FAIL() << "saved without payment forms";
    } catch (const EDokRozch &e) {
        EXPECT_EQ(e.Code(), drcInny);
        EXPECT_EQ(e.message(), QStringLiteral("Brak formy płatności"));
    }
    EXPECT_TRUE(plikLogu(QStringLiteral("BrakFormyPl")).contains(QStringLiteral("TdmDokRozch.Zapisz. Brak formy pl.")));
    EXPECT_EQ(rows("select kategoria, gdzie, opis, stara_wartosc from operlog"),
              "BŁĄD SYSTEMU DOK. ROZCHODU TdmDokRozch.Zapisz. Brak formy pl. TypDok: 12");
    EXPECT_EQ(rows("select (select count(*) from nagltr) + (select count(*) from poztrsprz) "
                   "+ (select count(*) from pozdokrozch)"), "0");
    EXPECT_EQ(rows("select doktyp, doksubtyp, dokbasenr from doknrgnr order by id"), liczniki);
}

TEST_F(ZapiszTest, ForbiddenKindsAreRefusedWithTheirNumber)
{
    for (int typ : {-19, -2}) {
        SCOPED_TRACE(typ);
        auto d = dokument(typ);
        d->DodajFormaPl(1, 0, C("1.00"));
        try {
            d->Zapisz(false);
            FAIL();
        } catch (const EDokRozch &e) {
            EXPECT_EQ(e.Code(), drcZlyTypDok);
            EXPECT_EQ(e.message(), QStringLiteral("Podany typ dokumentu %1 jest nieprawidłowy!").arg(typ));
        }
    }
    EXPECT_EQ(rows("select count(*) from nagltr"), "0");
}

TEST_F(ZapiszTest, TheOldestBatchIsDrawnFirstAndTheGoodsTakeTheNextBatchAndItsPrice)
{
    partia(1, 10, "2", 999, "2026-01-01");
    partia(2, 10, "5", 1050, "2026-02-01");
    exec(QStringLiteral("update poztow set stanaktglob = 7, pozmagid = 1 where id = 10"));
    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(3), C("9.99"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));

    EXPECT_EQ(rows("select m.pozmagid, m.ilosc from poztrpozmag m join poztrsprz s on s.id = m.poztrid order by m.pozmagid"),
              "1 2.0000 | 2 1.0000");
    EXPECT_EQ(rows("select id, ilosc from pozmag order by id"), "1 0.0000 | 2 4.0000");
    EXPECT_EQ(rows("select stanaktglob, pozmagid, cenasprzedazy, ostatniasprzedaz from poztow where id = 10"),
              "4.0000 2 1050 2026-03-05T10:00:00.000");
    EXPECT_EQ(rows("select typdok, razemwartosc, razemvat, razemrabat, nrdok is not null, kontrahid from nagldokrozch"),
              "3 2997 560 0 true 5");
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 3"), "1");
    // The newer batch was sold below its price: a sales markdown records it.
    EXPECT_EQ(rows("select n.typdok, p.poztowid, p.cenaold, p.cenanew, p.ilosc, p.pozmagid "
                   "from naglprzec n join pozprzec p on p.naglid = n.id"),
              "1 10 1050 999 1.0000 2");
}

// The goods and lots a save draws from are locked and written by one and the
// same subtransaction: a lock left by another one would make the server keep
// both in a multixact for every row written. The version each row has now
// names the same transaction as its writer and as its last locker.
TEST_F(ZapiszTest, TheRowsASaveLocksAreWrittenByTheSubtransactionThatLockedThem)
{
    struct Przypadek
    {
        int typ;
        bool kontrahent;
    };
    const Przypadek przypadki[] = {{3, true}, {12, false}};
    int partie = 0;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.typ);
        // Each case draws from its own new lots.
        exec(QStringLiteral("update pozmag set ilosc = 0"));
        partia(++partie, 10, "2", 999, "2026-01-01");
        partia(++partie, 10, "5", 999, "2026-02-01");
        partia(++partie, 15, "5", 300, "2026-01-01");
        auto d = dokument(c.typ);
        if (c.kontrahent)
            d->UstawKontrah(5, false);
        d->DodajPozSprz(10, 0, 1, Currency::fromInt(3), C("9.99"));
        d->DodajPozSprz(15, 0, 1, Currency::fromInt(1), C("3.00"));
        d->DodajFormaPl(1, 0, C("32.97"));
        ASSERT_NO_FATAL_FAILURE(zapisz(*d));
        // The lots its sale lines drew from, and its goods.
        EXPECT_EQ(rows(QStringLiteral("select count(*) > 1, count(*) filter (where xmax::text <> xmin::text) from pozmag "
                                      "where id in (select m.pozmagid from poztrpozmag m join poztrsprz s on s.id = m.poztrid "
                                      "where s.numer = %1)").arg(d->NrTrans())),
                  "true 0");
        EXPECT_EQ(rows("select count(*), count(*) filter (where xmax::text <> xmin::text) from poztow where id in (10, 15)"),
                  "2 0");
    }
}

// Each position's markdowns come from its own draws only: the same goods in
// two positions, another goods item between them, a draw at the position's
// price that records nothing.
TEST_F(ZapiszTest, EachPositionMarksDownOnlyTheBatchesItDrewFrom)
{
    partia(1, 10, "2", 999, "2026-01-01");
    partia(2, 10, "5", 1050, "2026-02-01");
    partia(3, 15, "1", 300, "2026-01-01");
    partia(4, 15, "5", 350, "2026-02-01");
    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(3), C("9.99"));
    d->DodajPozSprz(15, 0, 1, Currency::fromInt(2), C("3.00"));
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(2), C("9.99"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));

    EXPECT_EQ(rows("select s.poztowid, m.pozmagid, m.ilosc from poztrpozmag m join poztrsprz s on s.id = m.poztrid "
                   "order by s.id, m.id"),
              "10 1 2.0000 | 10 2 1.0000 | 15 3 1.0000 | 15 4 1.0000 | 10 2 2.0000");
    EXPECT_EQ(rows("select p.poztowid, p.cenaold, p.cenanew, p.ilosc, p.pozmagid "
                   "from naglprzec n join pozprzec p on p.naglid = n.id order by n.id, p.id"),
              "10 1050 999 1.0000 2 | 15 350 300 1.0000 4 | 10 1050 999 2.0000 2");
}

// The header is written once, with its totals, and a goods item with option
// 0x1000 marks it with bit 0x100 of STANDOKUMENTU2, next to the bits it had:
// the first item or a second one, an article (its row locked by the save) or
// a service (not locked).
TEST_F(ZapiszTest, TheHeaderIsWrittenOnceWithItsTotalsAndTheMarkOfItsGoods)
{
    struct Przypadek
    {
        int opcje;
        qint32 stan2;
        const char *zapisany;
        int drugi = 0; // a second position's goods: 15 an article, 12 a service
        int opcjeDrugiego = 0;
    };
    const Przypadek przypadki[] = {{0, 0, "0"},
                                   {0x1000, 0, "256"},
                                   {0x1000, 8, "264"},
                                   {0x2000, 8, "8"},
                                   {0, 0, "256", 15, 0x1000},
                                   {0, 8, "8", 15, 0x2000},
                                   {0, 8, "264", 12, 0x1000},
                                   {0, 0, "0", 12, 0x2000}};
    int partie = 0;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(testing::Message() << "opcje " << c.opcje << ", stan " << c.stan2 << ", drugi " << c.drugi);
        exec(QStringLiteral("delete from nagldokrozch"));
        exec(QStringLiteral("update poztow set opcje = %1 where id = 10").arg(c.opcje));
        partia(++partie, 10, "5", 999, "2026-01-01");
        if (c.drugi != 0)
            exec(QStringLiteral("update poztow set opcje = %1 where id = %2").arg(c.opcjeDrugiego).arg(c.drugi));
        if (c.drugi == 15)
            partia(++partie, 15, "5", 300, "2026-01-01");
        auto d = dokument(3);
        d->UstawKontrah(5, false);
        d->SetStanDokumentu2(c.stan2);
        d->DodajPozSprz(10, 0, 1, Currency::fromInt(2), C("9.99"));
        if (c.drugi != 0)
            d->DodajPozSprz(c.drugi, 0, 1, Currency::fromInt(1), C("3.00"));
        // The session's counts of header writes not yet reported, before and after.
        const auto zapisy = [this] {
            const QStringList n = QString::fromStdString(rows(
                "select n_tup_ins, n_tup_upd from pg_stat_xact_user_tables where relname = 'nagldokrozch'"))
                                      .split(QLatin1Char(' '));
            return std::pair{n.value(0).toInt(), n.value(1).toInt()};
        };
        db::Transaction tx(db());
        ASSERT_TRUE(tx.isActive());
        const auto przed = zapisy();
        d->Zapisz(false);
        const auto po = zapisy();
        EXPECT_EQ(po.first - przed.first, 1);
        EXPECT_EQ(po.second - przed.second, 0);
        ASSERT_TRUE(tx.commit());
        if (c.drugi == 0)
            EXPECT_EQ(rows("select razemwartosc, razemvat, razemrabat, standokumentu2 from nagldokrozch"),
                      QStringLiteral("1998 374 0 %1").arg(QLatin1String(c.zapisany)).toStdString());
        else
            EXPECT_EQ(rows("select standokumentu2 from nagldokrozch"), c.zapisany);
    }
}

// Two lines of one goods item take consecutive stretches of its batches: the
// second starts where the first stopped, inside a batch.
TEST_F(ZapiszTest, TwoLinesOfOneItemDrawConsecutiveStretchesOfItsBatches)
{
    partia(1, 10, "2", 999, "2026-01-01");
    partia(2, 10, "3", 1010, "2026-02-01");
    partia(3, 10, "5", 1050, "2026-03-01");
    exec(QStringLiteral("update poztow set stanaktglob = 10, pozmagid = 1 where id = 10"));
    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(3), C("9.99"));
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(4), C("9.99"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));

    EXPECT_EQ(rows("select s.ilosc, m.pozmagid, m.ilosc from poztrpozmag m join poztrsprz s on s.id = m.poztrid "
                   "order by s.id, m.pozmagid"),
              "3.0000 1 2.0000 | 3.0000 2 1.0000 | 4.0000 2 2.0000 | 4.0000 3 2.0000");
    EXPECT_EQ(rows("select id, ilosc from pozmag order by id"), "1 0.0000 | 2 0.0000 | 3 3.0000");
    EXPECT_EQ(rows("select stanaktglob, pozmagid, cenasprzedazy from poztow where id = 10"), "3.0000 3 1050");
}

// Lines of one item in two warehouses draw from their own warehouse's batches;
// the item takes the batch after the one its last line stopped in (its price
// even when the batch has none), or the batch itself when it was the last
// one; a service draws nothing and keeps its stock.
TEST_F(ZapiszTest, EachLineDrawsInItsWarehouseAndTheItemsLastLineSetsItsBatch)
{
    partia(1, 10, "2", 999, "2026-01-01");
    addBatch(db(), {.ID = 2, .PozTowId = 10, .Ilosc = C("4"), .DataPowstania = DT("2025-12-01"), .MagazynId = 2,
                    .CenaSprzedazy = 1020});
    partia(3, 10, "3", 1010, "2026-03-01");
    partia(4, 15, "1", 300, "2026-01-01");
    partia(5, 15, "1", 310, "2026-02-01");
    partia(6, 10, "5", 1100, "2026-04-01");
    exec(QStringLiteral("update pozmag set cenasprzedazy = null where id = 3"));
    exec(QStringLiteral("update poztow set stanaktglob = 20, stanaktmagsp = 6, pozmagid = 0 where id in (10, 12, 15)"));
    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 2, Currency::fromInt(1), C("9.99"));
    d->DodajPozSprz(15, 0, 1, Currency::fromInt(2), C("3.00"));
    d->DodajPozSprz(12, 0, 1, Currency::fromInt(1), C("20.00"));
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(2), C("9.99"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));

    EXPECT_EQ(rows("select p.lp, p.poztowid, m.pozmagid, m.ilosc from poztrpozmag m join pozdokrozch p "
                   "on p.poztransakcid = m.poztrid order by m.id"),
              "1 10 2 1.0000 | 2 15 4 1.0000 | 2 15 5 1.0000 | 4 10 1 2.0000");
    EXPECT_EQ(rows("select id, ilosc from pozmag order by id"),
              "1 0.0000 | 2 3.0000 | 3 3.0000 | 4 0.0000 | 5 0.0000 | 6 5.0000");
    EXPECT_EQ(rows("select id, stanaktglob, stanaktmagsp, pozmagid, coalesce(cenasprzedazy, -1) from poztow "
                   "where id in (10, 12, 15) order by id"),
              "10 17.0000 5.0000 3 -1 | 12 20.0000 6.0000 0 2000 | 15 18.0000 6.0000 5 310");
    EXPECT_EQ(rows("select p.lp, p.poztowid, s.poztowid from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid "
                   "order by p.id, s.id"),
              "1 10 10 | 2 15 15 | 3 12 12 | 4 10 10");
}

TEST_F(ZapiszTest, FuelIsStoredInHundredthsOfALitreWhileItsAmountUsesTheLitres)
{
    partia(1, 11, "10000", 600, "2026-01-01");
    exec(QStringLiteral("update poztow set stanaktglob = 10000 where id = 11"));
    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(11, 0, 1, C("45.678"), C("6.00"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));
    EXPECT_EQ(rows("select ilosc from poztrsprz"), "4568.0000");
    EXPECT_EQ(rows("select ilosc, kwota from pozdokrozch"), "4568.0000 27407");
    EXPECT_EQ(rows("select ilosc from poztrpozmag"), "4568.0000");
    EXPECT_EQ(rows("select ilosc from pozmag"), "5432.0000");
    EXPECT_EQ(rows("select stanaktglob, cenasprzedazy from poztow where id = 11"), "5432.0000 600");
}

TEST_F(ZapiszTest, AShortageWhileSavingLeavesNothingOfTheDocument)
{
    ServerLogWatch serwer;
    QString czemu;
    ASSERT_TRUE(serwer.readable(&czemu)) << czemu.toStdString();
    ASSERT_TRUE(serwer.watch(db()));
    partia(1, 10, "5", 999, "2026-01-01");
    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(3), C("9.99"));
    exec(QStringLiteral("update pozmag set ilosc = 2 where id = 1"));
    db::Transaction tx(db());
    try {
        d->Zapisz(false);
        FAIL() << "saved beyond the stock";
    } catch (const EDokRozch &e) {
        EXPECT_EQ(e.Code(), drcMagPusty);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Stan magazynu dla Kawa \r\njest zbyt niski")));
    }
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch) + (select count(*) from nagltr) "
                   "+ (select count(*) from poztrsprz) + (select count(*) from pozdokrozch) "
                   "+ (select count(*) from poztrpozmag)"), "0");
    EXPECT_EQ(rows("select ilosc from pozmag"), "2.0000");
    EXPECT_EQ(koniecBezTransakcji(serwer), "");
}

TEST_F(ZapiszTest, KeepingTheHeadersNumberDrawsNoDocumentNumber)
{
    partia(1, 10, "5", 999, "2026-01-01");
    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->Naglowek().setValue(QStringLiteral("nrdok"), QStringLiteral("KOR/7"));
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(1), C("9.99"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d, true));
    EXPECT_EQ(rows("select nrdok from nagldokrozch"), "KOR/7");
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 3"), "0");
}

// The module of a till saves document after document: each one has its own
// number, lines and totals (no value of the previous save stays bound), and
// the statements kept by the module do not grow from save to save.
TEST_F(ZapiszTest, OneModuleSavesDocumentAfterDocumentOnItsKeptStatements)
{
    partia(1, 10, "100", 999, "2026-01-01");
    exec(QStringLiteral("update poztow set stanaktglob = 100 where id = 10"));
    auto d = dokument(3);
    const auto przygotowane = [this] { return rows("select count(*) from pg_prepared_statements"); };
    std::string poPierwszym;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        if (i > 1) {
            d->Nowy();
            d->SetTypDok(3);
            d->SetUzytkownikID(1);
        }
        d->SetDataSprz(QDateTime(QDate(2026, 3, 5), QTime(10, i)));
        d->UstawKontrah(5, false);
        d->DodajPozSprz(10, 0, 1, Currency::fromInt(i), C("9.99"));
        ASSERT_NO_FATAL_FAILURE(zapisz(*d));
        if (i == 1) {
            poPierwszym = przygotowane();
            EXPECT_GE(std::stoi(poPierwszym), 5);
        } else {
            EXPECT_EQ(przygotowane(), poPierwszym);
        }
    }
    EXPECT_EQ(rows("select razemwartosc, kontrahid, datasprzedazy from nagldokrozch order by id"),
              "999 5 2026-03-05T10:01:00.000 | 1998 5 2026-03-05T10:02:00.000 | 2997 5 2026-03-05T10:03:00.000");
    EXPECT_EQ(rows("select count(distinct nrdok), count(distinct nrtransakcji) from nagldokrozch"), "3 3");
    EXPECT_EQ(rows("select n.nrtransakcji = s.numer, d.ilosc from pozdokrozch d "
                   "join nagldokrozch n on n.id = d.nagldokrozchid join poztrsprz s on s.id = d.poztransakcid "
                   "order by n.id"),
              "true 1.0000 | true 2.0000 | true 3.0000");
    EXPECT_EQ(rows("select ilosc from pozmag"), "94.0000");
    EXPECT_EQ(rows("select stanaktglob from poztow where id = 10"), "94.0000");
}

// Documents saved one after another by one module whose headers fill other
// columns (a customer or none, a payer or none) each write their own.
TEST_F(ZapiszTest, OneModuleSavesHeadersThatFillOtherColumnsEachWithItsOwn)
{
    partia(1, 10, "100", 999, "2026-01-01");
    exec(QStringLiteral("update poztow set stanaktglob = 100 where id = 10"));
    // A payer of -1 is none.
    const struct { int kontrah, platnik; } rows_[] = {{5, -1}, {0, -1}, {5, 5}, {5, -1}, {0, 5}, {0, -1}};
    auto d = dokument(3);
    int i = 0;
    for (const auto &r : rows_) {
        SCOPED_TRACE(i);
        if (i++ > 0) {
            d->Nowy();
            d->SetTypDok(3);
            d->SetUzytkownikID(1);
        }
        d->SetDataSprz(QDateTime(QDate(2026, 3, 5), QTime(10, i)));
        if (r.kontrah > 0)
            d->UstawKontrah(r.kontrah, false);
        d->SetPlatnikID(r.platnik);
        d->DodajPozSprz(10, 0, 1, Currency::fromInt(i), C("9.99"));
        ASSERT_NO_FATAL_FAILURE(zapisz(*d));
    }
    EXPECT_EQ(rows("select coalesce(kontrahid, -1), coalesce(platnikid, -1), razemwartosc, datasprzedazy "
                   "from nagldokrozch order by id"),
              "5 -1 999 2026-03-05T10:01:00.000 | 0 -1 1998 2026-03-05T10:02:00.000 | 5 5 2997 2026-03-05T10:03:00.000 | "
              "5 -1 3996 2026-03-05T10:04:00.000 | 0 5 4995 2026-03-05T10:05:00.000 | 0 -1 5994 2026-03-05T10:06:00.000");
}

// Both numbers of a delivery note and its transaction header's key are drawn
// in the round trip of its locks with the keys of both headers, and the
// headers go with the positions: after the first save (which makes the
// counter rows) a save takes two round trips inside its transaction. A counter that refuses its write
// is drawn again after the locks on its own and fails as it did: raised,
// nothing of the document written. A transaction header that cannot be
// written is refused as before, the positions undone with it.
TEST_F(ZapiszTest, TheNumbersComeWithTheLocksAndARefusingCounterFailsAsAlone)
{
    partia(1, 10, "100", 999, "2026-01-01");
    exec(QStringLiteral("update poztow set stanaktglob = 100 where id = 10"));
    auto d = dokument(3);
    const auto zbuduj = [&](int minuta) {
        d->Nowy();
        d->SetTypDok(3);
        d->SetUzytkownikID(1);
        d->SetDataSprz(QDateTime(QDate(2026, 3, 5), QTime(10, minuta)));
        d->UstawKontrah(5, false);
        d->DodajPozSprz(10, 0, 1, Currency::fromInt(1), C("9.99"));
    };
    zbuduj(1);
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));
    zbuduj(2);
    {
        db::Transaction tx(db());
        ASSERT_TRUE(tx.isActive());
        db::RoundTripCounter rt(db());
        ASSERT_TRUE(rt.isActive());
        d->Zapisz(false);
        EXPECT_EQ(rt.roundTrips(), 2);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(rows("select nrdok, nrtransakcji from nagldokrozch order by id"), "1/0000/26 1 | 2/0000/26 2");
    EXPECT_EQ(rows("select count(*), count(distinct t.nagltrid), min(t.kontrahid) from pozdokrozch d "
                   "join nagltr t on t.nagltrid = d.nagltrid"), "2 2 5");
    EXPECT_EQ(rows("select count(*) from nagltr"), "2");
    EXPECT_EQ(rows("select doktyp, dokbasenr from doknrgnr where doktyp in (3, 14) order by doktyp"), "3 2 | 14 2");

    exec(QStringLiteral("create function refuse_counter() returns trigger language plpgsql as $$ "
                        "begin if new.doktyp = 3 then raise exception 'licznik zablokowany'; end if; return new; end $$"));
    exec(QStringLiteral("create trigger refuse_counter before update on doknrgnr for each row "
                        "execute function refuse_counter()"));
    zbuduj(3);
    {
        db::Transaction tx(db());
        ASSERT_TRUE(tx.isActive());
        EXPECT_THROW(d->Zapisz(false), db::DbException);
    }
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "2");
    EXPECT_EQ(rows("select doktyp, dokbasenr from doknrgnr where doktyp in (3, 14) order by doktyp"), "3 2 | 14 2");
    EXPECT_EQ(rows("select ilosc from pozmag"), "98.0000");
    exec(QStringLiteral("drop trigger refuse_counter on doknrgnr"));

    exec(QStringLiteral("create function refuse_header() returns trigger language plpgsql as $$ "
                        "begin raise exception 'naglowek odrzucony'; end $$"));
    exec(QStringLiteral("create trigger refuse_header before insert on nagltr for each row "
                        "execute function refuse_header()"));
    usunLogi(QStringLiteral("SprzTransaction"));
    db::FreeSprzTransactionLog();
    zbuduj(4);
    {
        db::Transaction tx(db());
        ASSERT_TRUE(tx.isActive());
        try {
            d->Zapisz(false);
            FAIL() << "saved without its transaction header";
        } catch (const EDokRozch &e) {
            EXPECT_EQ(e.Code(), drcInny);
            EXPECT_EQ(e.message(), QStringLiteral("TdmDokRozch.Zapisz - Bład zapisu do NaglTR"));
        }
        EXPECT_TRUE(db::inTransaction(db()));
        EXPECT_EQ(rows("select count(*) from pozdokrozch"), "2");
        EXPECT_EQ(rows("select ilosc from pozmag"), "98.0000");
    }
    db::FreeSprzTransactionLog();
    const QString log = plikLogu(QStringLiteral("SprzTransaction"));
    EXPECT_TRUE(log.contains(QStringLiteral("ZapNaglTR.ZapiszNaglTr - "))) << log.right(2000).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("naglowek odrzucony"))) << log.right(2000).toStdString();
    EXPECT_EQ(rows("select count(*) from nagltr"), "2");
    exec(QStringLiteral("drop trigger refuse_header on nagltr"));

    // A document header that cannot be written, sent with the positions, is
    // raised and rolls everything back, the positions and lots too.
    exec(QStringLiteral("create trigger refuse_header before insert on nagldokrozch for each row "
                        "execute function refuse_header()"));
    zbuduj(5);
    {
        db::Transaction tx(db());
        ASSERT_TRUE(tx.isActive());
        try {
            d->Zapisz(false);
            FAIL() << "saved without its header";
        } catch (const db::DbException &e) {
            EXPECT_TRUE(e.error().message.contains(QStringLiteral("naglowek odrzucony"))) << e.what();
        }
        EXPECT_FALSE(db::inTransaction(db()));
    }
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select count(*) from nagltr), "
                   "(select count(*) from pozdokrozch), (select ilosc from pozmag)"), "2 2 2 98.0000");
}

// A transaction header the database refuses refuses the whole document: the
// rows written ahead of it (a header written on its own, the notes, the
// foreign number) go with it, while the caller's own work in its transaction
// stays and the transaction goes on.
TEST_F(ZapiszTest, ARefusedTransactionHeaderLeavesNothingOfTheDocumentInTheCallersTransaction)
{
    partia(1, 10, "100", 999, "2026-01-01");
    exec(QStringLiteral("update poztow set stanaktglob = 100 where id = 10"));
    exec(QStringLiteral("create function refuse_header() returns trigger language plpgsql as $$ "
                        "begin raise exception 'naglowek odrzucony'; end $$"));
    exec(QStringLiteral("create trigger refuse_header before insert on nagltr for each row "
                        "execute function refuse_header()"));
    // A delivery note's header goes with its positions, an invoice's is written ahead.
    for (int typ : {3, 1}) {
        SCOPED_TRACE(typ);
        auto d = dokument(typ);
        d->UstawKontrah(5, false);
        d->DodajPozSprz(10, 0, 1, Currency::fromInt(1), C("9.99"));
        d->DodajFormaPl(1, 0, C("9.99"));
        d->SetDodInfo_Uwagi(QStringLiteral("Uwagi do dokumentu"));
        d->SetZapiszNrObcy(true);
        d->SetNrObcy(QStringLiteral("FC/7"));
        db::Transaction tx(db());
        ASSERT_TRUE(tx.isActive());
        exec(QStringLiteral("insert into nrobcy (nrobcyid, tableid, recid, nrobcy) values (0, 99, 1, 'wywołujący')"));
        EXPECT_THROW(d->Zapisz(false), EDokRozch);
        EXPECT_TRUE(db::inTransaction(db()));
        EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select count(*) from dodnagrozch), "
                       "(select count(*) from pozdokrozch), (select count(*) from fpldok), "
                       "(select string_agg(nrobcy, ',') from nrobcy), (select ilosc from pozmag)"),
                  "0 0 0 0 wywołujący 100.0000");
        ASSERT_TRUE(tx.commit());
        exec(QStringLiteral("delete from nrobcy"));
    }
}

// An engine that lets another session change the lots after the save's
// locks, before its positions are written.
class SilnikPoBlokadzie : public TdmDokRozch
{
public:
    SilnikPoBlokadzie(const QSqlDatabase &db, TDokRozchSrodowisko s, std::function<void()> poBlokadzie)
        : TdmDokRozch(db, std::move(s)), m_poBlokadzie(std::move(poBlokadzie))
    {
    }
    void PrzedZapisemPozycji() override
    {
        if (m_poBlokadzie)
            std::exchange(m_poBlokadzie, nullptr)();
    }

private:
    std::function<void()> m_poBlokadzie;
};

// The save locks its goods and lots once, ahead of its numbers, and the
// position function draws only from the lots so locked: a lot that another
// session fills after the locks (an older one, first by date) is left as if
// it came after the save, and no lot is drawn unlocked.
TEST_F(ZapiszTest, TheLotsFilledAfterTheSavesLocksAreNotDrawn)
{
    struct Przypadek
    {
        const char *nazwa;
        bool nowaPartia; // a new lot, else an empty one filled
    };
    const Przypadek przypadki[] = {{"a new lot", true}, {"an empty lot filled", false}};
    QSqlDatabase inna = database().openConnection(QStringLiteral("dostawa"));
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        exec(QStringLiteral("delete from pozmag"));
        partia(1, 10, "2", 999, "2026-02-01");
        if (!c.nowaPartia)
            partia(2, 10, "0", 999, "2026-01-01");
        exec(QStringLiteral("update poztow set stanaktglob = 2 where id = 10"));
        SilnikPoBlokadzie d(db(), srodowiskoZZegarem(), [&] {
            if (c.nowaPartia)
                addBatch(inna, {.ID = 2, .PozTowId = 10, .Ilosc = C("5"), .DataPowstania = DT("2026-01-01"),
                                .MagazynId = 1, .CenaSprzedazy = 999});
            else
                ASSERT_TRUE(db::SqlQuery(inna).exec(QStringLiteral("update pozmag set ilosc = 5 where id = 2")));
        });
        d.Nowy();
        d.SetTypDok(3);
        d.SetDataSprz(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        d.SetUzytkownikID(1);
        d.UstawKontrah(5, false);
        d.DodajPozSprz(10, 0, 1, Currency::fromInt(2), C("9.99"));
        ASSERT_NO_FATAL_FAILURE(zapisz(d));
        EXPECT_EQ(rows("select id, ilosc from pozmag order by id"), "1 0.0000 | 2 5.0000");
        EXPECT_EQ(rows(QStringLiteral("select m.pozmagid, m.ilosc from poztrpozmag m join poztrsprz s "
                                      "on s.id = m.poztrid where s.numer = %1").arg(d.NrTrans())),
                  "1 2.0000");
        EXPECT_EQ(rows("select count(*) from pozmag where ilosc < 0"), "0");
    }
}

// The row locks a save sends are one statement in the server's log: the goods
// rows and their lots together (the turn of the saves is an advisory lock).
TEST_F(ZapiszTest, ASaveTakesItsRowLocksInOneStatement)
{
    ServerLogWatch serwer;
    QString czemu;
    ASSERT_TRUE(serwer.readable(&czemu)) << czemu.toStdString();
    partia(1, 10, "2", 999, "2026-01-01");
    partia(2, 10, "5", 999, "2026-02-01");
    partia(3, 15, "5", 300, "2026-01-01");
    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(3), C("9.99"));
    d->DodajPozSprz(15, 0, 1, Currency::fromInt(1), C("3.00"));
    exec(QStringLiteral("set log_statement = 'all'"));
    ASSERT_TRUE(serwer.watch(db()));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));
    exec(QStringLiteral("reset log_statement"));
    const QStringList blokady = serwer.linesContaining(QStringLiteral("for update"));
    EXPECT_EQ(blokady.size(), 1) << blokady.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows("select id, ilosc from pozmag order by id"), "1 0.0000 | 2 4.0000 | 3 4.0000");
}

TEST_F(ZapiszTest, ABatchHeldByAnotherSessionIsRetriedUntilItIsReleased)
{
    usunLogi(QStringLiteral("SprzTransaction"));
    // The savepoint's name is a line of the debug level.
    PoziomDebug debug;
    partia(1, 10, "2", 999, "2026-01-01");
    partia(2, 10, "5", 999, "2026-02-01");
    QSqlDatabase inna = database().openConnection(QStringLiteral("blokada"));
    ASSERT_TRUE(inna.transaction());
    db::SqlQuery lock(inna, QStringLiteral("select id from pozmag where id = 2 for update"));
    ASSERT_EXEC(lock);
    zegar.onSleep = [&](int n) {
        if (n == 3)
            inna.commit();
    };

    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(1), C("9.99"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));
    EXPECT_EQ(zegar.sleeps(), 3);
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
    EXPECT_EQ(rows("select count(*) from nagltr"), "1");
    EXPECT_EQ(rows("select count(*) from poztrsprz"), "1");
    EXPECT_EQ(rows("select h.razemwartosc = (select sum(kwota) from pozdokrozch where nagldokrozchid = h.id) "
                   "from nagldokrozch h"), "true");
    db::FreeSprzTransactionLog();
    const QString log = plikLogu(QStringLiteral("SprzTransaction"));
    EXPECT_TRUE(log.contains(QStringLiteral("Zasób zajęty. WorkstationID[3]. Próba zapisu: 2"))) << log.right(2000).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("DokRozch.Zapisz.SavePointStr: DokRozchZapisz%1%2")
                                 .arg(d->NrTrans(), 7, 10, QLatin1Char('0'))
                                 .arg(d->DokID(), 7, 10, QLatin1Char('0'))));
}

TEST_F(ZapiszTest, TheHundredAndFirstConflictReachesTheCallerRolledBack)
{
    ServerLogWatch serwer;
    QString czemu;
    ASSERT_TRUE(serwer.readable(&czemu)) << czemu.toStdString();
    ASSERT_TRUE(serwer.watch(db()));
    partia(1, 10, "5", 999, "2026-01-01");
    QSqlDatabase inna = database().openConnection(QStringLiteral("blokada"));
    ASSERT_TRUE(inna.transaction());
    db::SqlQuery lock(inna, QStringLiteral("select id from poztow where id = 10 for update"));
    ASSERT_EXEC(lock);

    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(1), C("9.99"));
    db::Transaction tx(db());
    try {
        d->Zapisz(false);
        FAIL() << "saved over a held row";
    } catch (const db::DbException &e) {
        EXPECT_TRUE(e.error().is(db::OraError::ResourceBusy));
    }
    EXPECT_EQ(zegar.sleeps(), 100);
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_FALSE(tx.commit()) << "the engine rolled the transaction back";
    inna.rollback();
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch) + (select count(*) from nagltr)"), "0");
    EXPECT_EQ(koniecBezTransakcji(serwer), "");
}

// A save that waits for a lot holds no counter meanwhile: another workstation
// draws its sale and document numbers between the retries, and the save
// then takes the next ones.
TEST_F(ZapiszTest, WhileASaveWaitsForALotAnotherWorkstationDrawsItsNumbers)
{
    partia(1, 10, "5", 999, "2026-01-01");
    exec(QStringLiteral("insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, stan, rodzaj, rok) "
                        "values (0, 14, 0, 40, 0, 1, 2026), (0, 3, 0, 7, 0, 0, 2026)"));
    QSqlDatabase inna = database().openConnection(QStringLiteral("blokada"));
    ASSERT_TRUE(inna.transaction());
    db::SqlQuery lock(inna, QStringLiteral("select id from pozmag where id = 1 for update"));
    ASSERT_EXEC(lock);
    // The other workstation gives up after a second instead of waiting for ever.
    QSqlDatabase druga = database().openConnection(QStringLiteral("druga"));
    db::SqlQuery limit(druga, QStringLiteral("set lock_timeout = '1s'"));
    ASSERT_EXEC(limit);
    auto gen = db::TDokNrGen::CreateSession(druga, &zegar);
    qint32 nrTrans = 0;
    QString nrDok, blad;
    zegar.onSleep = [&](int n) {
        if (n == 1) {
            try {
                db::Transaction tx = db::Transaction::begin(druga);
                gen->GetNewDokNr(14, 0, nrTrans);
                qint32 id = 0;
                gen->GetDokNr(3, 0, nrDok, id);
                gen->ReleaseOK(nrDok, id);
                tx.commitOrThrow();
            } catch (const std::exception &e) {
                blad = QString::fromUtf8(e.what());
            }
        }
        if (n == 2)
            inna.commit();
    };

    auto d = dokument(3);
    d->UstawKontrah(5, false);
    d->DodajPozSprz(10, 0, 1, Currency::fromInt(1), C("9.99"));
    ASSERT_NO_FATAL_FAILURE(zapisz(*d));
    EXPECT_EQ(blad.toStdString(), "");
    EXPECT_EQ(nrTrans, 41);
    EXPECT_EQ(nrDok.section(QLatin1Char('/'), 0, 0).toStdString(), "8");
    EXPECT_EQ(zegar.sleeps(), 2);
    EXPECT_EQ(rows("select nrtransakcji, split_part(nrdok, '/', 1) from nagldokrozch"), "42 9");
    EXPECT_EQ(rows("select doktyp, dokbasenr from doknrgnr where stan = 0 and doktyp in (3, 14) order by doktyp"),
              "3 9 | 14 42");
}

TEST_F(ZapiszTest, ASavesLogIsWhatWasSavedAndItsTimeItsStepsAtTheDebugLevel)
{
    // Two lots a save, then one that finds no stock: its error is written at
    // either level.
    for (int i = 1; i <= 4; ++i)
        partia(i, 10, "1", 999, QStringLiteral("2026-01-0%1").arg(i).toLatin1().constData());
    for (const bool naDebug : {false, true}) {
        SCOPED_TRACE(naDebug ? "debug" : "normal");
        usunLogi(QStringLiteral("SprzTransaction"));
        db::FreeSprzTransactionLog();
        std::optional<PoziomDebug> debug;
        if (naDebug)
            debug.emplace();
        auto d = dokument(3);
        d->UstawKontrah(5, false);
        d->DodajPozSprz(10, 0, 1, Currency::fromInt(2), C("9.99"));
        auto brak = dokument(3);
        brak->UstawKontrah(5, false);
        brak->DodajPozSprz(10, 0, 1, Currency::fromInt(1), C("9.99"));
        ASSERT_NO_FATAL_FAILURE(zapisz(*d));
        // The second finds every lot empty.
        exec(QStringLiteral("create table zapas as select id, ilosc from pozmag"));
        exec(QStringLiteral("update pozmag set ilosc = 0"));
        {
            db::Transaction tx(db());
            EXPECT_THROW(brak->Zapisz(false), EDokRozch);
        }
        exec(QStringLiteral("update pozmag p set ilosc = z.ilosc from zapas z where z.id = p.id"));
        exec(QStringLiteral("drop table zapas"));
        db::FreeSprzTransactionLog();
        const QString log = plikLogu(QStringLiteral("SprzTransaction"));
        const QString zapisano = QStringLiteral("DokRozch.Zapisz: TypDok 3, NrDok %1, ID %2, NrTrans %3, pozycji 1, ")
                                     .arg(d->NrDok())
                                     .arg(d->DokID())
                                     .arg(d->NrTrans());
        EXPECT_FALSE(d->NrDok().isEmpty());
        EXPECT_EQ(log.count(zapisano), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("TdmDokRozch.Zapisz[3] - Stan magazynu dla Kawa")))
            << log.toStdString();
        const int lot = naDebug ? 3 : 1;
        for (const QString &krok :
             {QStringLiteral("DokRozch.Zapisz.Start"), QStringLiteral("DokRozch.Zapisz.osqlWritePozTr"),
              QStringLiteral("PozMagID: %1,").arg(lot), QStringLiteral("PozMagID: %1,").arg(lot + 1),
              QStringLiteral("DokRozch.Zapisz.Koniec")})
            EXPECT_EQ(log.contains(krok), naDebug) << krok.toStdString() << "\n" << log.toStdString();
        // At the normal level no step of either save is left.
        if (!naDebug) {
            EXPECT_EQ(log.count(QStringLiteral("DokRozch.Zapisz.")), 0) << log.toStdString();
        }
    }
}

// The position statement in its earlier form (the locks taken once), made
// under another name from its schema file, against the station's: every row
// either writes and what either returns, for documents of each kind of line.
class PozycjeWczesniejTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        QFile plik(QStringLiteral(":/schema/sql/964_sales_save_locked_once.sql"));
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
        QString tekst = QString::fromUtf8(plik.readAll());
        tekst = tekst.mid(tekst.indexOf(QStringLiteral("do $do$")));
        tekst.replace(QStringLiteral("'vask_dokrozch_pozycje"), QStringLiteral("'vask_pozycje_wczesniej"));
        db::SqlQuery q(db());
        ASSERT_TRUE(q.exec(tekst)) << q.error().message.toStdString();
    }

    // The call of 'funkcja' in a transaction rolled back after it, the keys
    // drawn from the same values: what it returned, in its order, and the rows
    // it left.
    std::string zapis(const QString &funkcja, const QString &linie, bool nowait, bool stany, bool zablokowane,
                      bool cpn)
    {
        const QString sufiks = cpn ? QStringLiteral("cpn") : QString();
        for (const char *s : {"seq_poztrsprz", "seq_pozdokrozch", "seq_poztrpozmag"})
            exec(QStringLiteral("select setval('%1%2', 500)").arg(QLatin1String(s), sufiks));
        db::Transaction tx(db());
        // Each array its own values, each line its own value in it: a value
        // written into another column or taken from another line shows.
        const QString liczby = QStringLiteral("array(select %1 + i from generate_series(1, cardinality(l.t)) as i)");
        const QString teksty =
            QStringLiteral("array(select ('%1' || i)::varchar from generate_series(1, cardinality(l.t)) as i)");
        const QStringList tablice = {liczby.arg(2300), liczby.arg(1), liczby.arg(1250), liczby.arg(999),
                                     liczby.arg(2497), liczby.arg(10), liczby.arg(30), teksty.arg(QLatin1Char('e')),
                                     teksty.arg(QLatin1Char('h')), liczby.arg(20), liczby.arg(QStringLiteral("1.5")),
                                     liczby.arg(QStringLiteral("1.25")), liczby.arg(40), liczby.arg(50),
                                     liczby.arg(60), liczby.arg(QStringLiteral("0.75")), liczby.arg(70),
                                     liczby.arg(QStringLiteral("12.49"))};
        const QString wywolanie =
            QStringLiteral(
                "with l as (select t, m, q from (values %1) as v(t, m, q)), "
                "a as (select array_agg(t order by o) as t, array_agg(m order by o) as m, "
                "array_agg(q order by o) as q from (select *, row_number() over () as o from l) l) "
                "select f.* from a l, %2%3(77, timestamp '2026-03-05 10:00', 3, 1, 'S', 0, 500, 600, "
                "timestamp '2026-03-05 11:00', 2, %4, %5, l.t, l.m, l.q, %6, "
                "case when %7 then array(select b.id from pozmag b where b.ilosc > 0 and b.poztowid = any(l.t)) end) f")
                .arg(linie, funkcja, cpn ? QStringLiteral("_cpn") : QString(), nowait ? "true" : "false",
                     stany ? "true" : "false", tablice.join(QStringLiteral(", ")), zablokowane ? "true" : "false");
        std::string out = rows(wywolanie);
        for (const QString &tabela : {QStringLiteral("poztrsprz") + sufiks, QStringLiteral("pozdokrozch") + sufiks,
                                      QStringLiteral("poztrpozmag") + sufiks, QStringLiteral("pozmag"),
                                      QStringLiteral("poztow")})
            out += "\n" + tabela.toStdString() + ": "
                   + rows(QStringLiteral("select r::text from %1 r order by r.id").arg(tabela));
        tx.rollback();
        return out;
    }
};

TEST_F(PozycjeWczesniejTest, TheStatementWritesAndReturnsWhatItsEarlierFormDid)
{
    // Goods 10 in both warehouses (a lot without a price among them), 15 on
    // two small lots, 11 fuel, 12 a service.
    partia(1, 10, "2", 999, "2026-01-01");
    addBatch(db(), {.ID = 2, .PozTowId = 10, .Ilosc = C("4"), .DataPowstania = DT("2025-12-01"), .MagazynId = 2,
                    .CenaSprzedazy = 1020});
    partia(3, 10, "3", 1010, "2026-03-01");
    partia(4, 15, "1", 300, "2026-01-01");
    partia(5, 15, "1", 310, "2026-02-01");
    partia(6, 10, "5", 1100, "2026-04-01");
    partia(7, 11, "10000", 600, "2026-01-01");
    partia(8, 15, "0", 320, "2026-03-01");
    exec(QStringLiteral("update pozmag set cenasprzedazy = null where id = 3"));
    exec(QStringLiteral("update poztow set stanaktglob = 20, stanaktmagsp = 6, pozmagid = 0 where id in (10, 12, 15)"));
    exec(QStringLiteral("update poztow set stanaktglob = 10000, pozmagid = 7 where id = 11"));
    struct Przypadek
    {
        const char *nazwa;
        const char *linie; // goods, warehouse, quantity
        bool nowait;
        bool stany;
        bool zablokowane; // the caller's locked lots passed
        bool cpn;
    };
    const char *mieszany = "(10, 2, 1.0), (15, 1, 2.0), (12, 1, 1.0), (10, 1, 2.0), (11, 1, 4568.0), (10, 1, 3.5)";
    const Przypadek przypadki[] = {
        {"two warehouses, a service, fuel, lines of one item, the caller's locks", mieszany, true, true, true, false},
        {"the same locked by the statement", mieszany, true, true, false, false},
        {"the same waiting for the locks", mieszany, false, true, false, false},
        {"the same into the second tables", mieszany, true, true, true, true},
        {"a shortage refused", "(10, 1, 1.0), (15, 1, 2.5)", true, true, true, false},
        {"an item's last line drawing nothing, a return", "(10, 1, 2.0), (15, 1, 1.0), (10, 1, 0.0), (15, 1, -1.0)",
         true, true, true, false},
        {"a document that moves no stock", "(10, 1, 2.0), (12, 1, 1.0)", true, false, false, false},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        const QString linie = QString::fromUtf8(c.linie);
        const std::string teraz =
            zapis(QStringLiteral("vask_dokrozch_pozycje"), linie, c.nowait, c.stany, c.zablokowane, c.cpn);
        EXPECT_EQ(teraz, zapis(QStringLiteral("vask_pozycje_wczesniej"), linie, c.nowait, c.stany, c.zablokowane,
                               c.cpn));
        EXPECT_EQ(teraz.find("error"), std::string::npos) << teraz;
    }
}
