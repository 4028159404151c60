// The stock turnover at purchase prices (template 203): the stock values at
// a moment around a snapshot, the movement fields, the running balance, the
// empty transfer lists, as text and as a PDF; the dialog and its opener.

#include "reports/stock/bilmagdok.h"
#include "reports/stock/ui/fbilmagdok.h"

#include "core/ui/actionopeners.h"
#include "db/sql/connection.h"
#include "db/sql/snapshotshare.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

QDateTime bmdChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// Diesel at 5.00 a litre received in February (1000 l), coffee at 2.00
// received at the very start of March; in March an invoice without a
// customer, a till receipt, a WZ without and one with the cash bit and a
// quantity correction of the latter; raw materials: a PZS and a KRS.
class BilMagDokTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterBilMagDok();
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        BilMagDokEnv().SymbolStacji = [] { return QStringLiteral("kt01"); };
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy"), .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2});
        test::addGoods(db(), {.ID = 13, .Nazwa = QStringLiteral("Mleko"), .TypPozTow = 64});
        exec(QStringLiteral(
            "insert into nagldokprzych (id, typdok, data) values (1, 5, '2024-02-10 08:00'), (2, 5, '2024-03-01 00:00');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, zakupnetto, iloscpoksprz, cenajed, ilosc, iloscsprz) values "
            "(1, 1, 10, 5000, 1000, 0, 0, 0), (2, 2, 11, 20, 10, 0, 0, 0);"
            "insert into pozmag (id, poztowid, pozdokprzychid, iloscpoczatkowa, datapowstania) values "
            "(101, 10, 1, 100000, '2024-02-10 08:00'), (201, 11, 2, 10, '2024-03-01 00:00');"
            "insert into poztrsprz (id, numer, poztowid, data, typdok) values "
            "(1, 1, 11, '2024-03-05 10:00', 1), (2, 2, 10, '2024-03-06 07:00', 12),"
            "(3, 3, 11, '2024-03-07 09:00', 3), (4, 4, 11, '2024-03-08 09:00', 3);"
            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values "
            "(1, 1, 201, 2), (2, 2, 101, 1000), (3, 3, 201, 1), (4, 4, 201, 3);"
            "insert into nagldokrozch (id, typdok, dotyczytypdok, dotyczydokid, data, kontrahid, standokumentu) values "
            "(1, 1, 0, 0, '2024-03-05 10:00', 0, 0), (3, 3, 0, 0, '2024-03-07 09:00', 0, 0),"
            "(4, 3, 0, 0, '2024-03-08 09:00', 0, 16777216), (5, 29, 0, 4, '2024-03-10 12:00', 0, 2048);"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc) values "
            "(11, 1, 1, 11, 2), (31, 3, 3, 11, 1), (41, 4, 4, 11, 3);"
            "insert into nagldokprzychs (nagldokprzychsid, typdok, datawyst) values "
            "(1, 44, '2024-03-02 10:00'), (2, 45, '2024-03-03 10:00');"
            "insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak) values "
            "(1, 1, 13, 2, 3.5), (2, 2, 13, 1, 1.25)"));
    }
    void TearDown() override
    {
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    QString wydruk()
    {
        TPTSBilMagDok p{bmdChwila("2024-03-31T23:59:59"), bmdChwila("2024-03-01T00:00:00")};
        plik = katalog.filePath(QStringLiteral("bilmagdok.PRT"));
        return test::WypelnijRaport(kBilMagDok, &p, plik);
    }

    // The amount on the line that starts with the label.
    static QString kwotaPrzy(const QString &t, const QString &etykieta)
    {
        for (const QString &l : t.split(QLatin1Char('\n')))
            if (l.trimmed().startsWith(etykieta))
                return l.section(QLatin1Char(' '), -1).replace(QChar(0x00A0), QLatin1Char(' '));
        return QStringLiteral("(brak)");
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

// The opening at DataOd - 1 s (coffee received at DataOd in the period),
// each movement field, the closing and the balance; without a snapshot the
// stock is built from all movements.
TEST_F(BilMagDokTest, MovementsAndTheBalanceWithoutSnapshot)
{
    const QString t = wydruk();
    const struct
    {
        const char *etykieta;
        const char *kwota;
    } cases[] = {
        {"Stan początkowy", "5 000,0000"},
        {"PZ - przyjęcia od dostawców", "20,0000"},
        // The invoice without a customer is an outside sale, with the receipt.
        {"Sprzedaż", "54,0000"},
        {"Sprzedaż wewnętrzna", "0,0000"},
        {"WZ bez zapłaty gotówką", "2,0000"},
        {"WZ zapłacone gotówką", "6,0000"},
        // The correction goes by the bit of the WZ it corrects.
        {"Korekty WZ bez zapłaty gotówką", "0,0000"},
        {"Korekty WZ zapłaconych gotówką", "6,0000"},
        {"KRS - korekty rozchodu surowców", "1,2500"},
        {"Stan końcowy", "4 958,0000"},
        // 4958 - (5000 + 20 - 54 - 2 - 6 + 6 - 1.25)
        {"Różnica", "-4,7500"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kwotaPrzy(t, QString::fromUtf8(c.etykieta)).toStdString(), c.kwota) << c.etykieta << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Stacja: KT01"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("za okres od 2024.03.01 00:00:00  do 2024.03.31 23:59:59")));
    EXPECT_TRUE(t.contains(QStringLiteral("Kutno: 03.04.2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("Sporządził: Anna Żak")));
    test::PorownajZWzorcem(t, "203_bilmagdok");
}

// The raw materials: PZS and KRS received, nothing left unexplained; the
// four transfer lists without rows each print one line of 0.
TEST_F(BilMagDokTest, RawMaterialsAndEmptyTransferLists)
{
    const QString t = wydruk();
    const QString sur = t.mid(t.indexOf(QStringLiteral("SUROWCE")));
    EXPECT_EQ(kwotaPrzy(sur, QStringLiteral("Stan początkowy")).toStdString(), "0,0000");
    EXPECT_EQ(kwotaPrzy(sur, QStringLiteral("PZS - przyjęcia surowców")).toStdString(), "7,0000");
    EXPECT_EQ(kwotaPrzy(sur, QStringLiteral("KRS - korekty rozchodu surowców")).toStdString(), "1,2500");
    EXPECT_EQ(kwotaPrzy(sur, QStringLiteral("Stan końcowy")).toStdString(), "8,2500");
    EXPECT_EQ(kwotaPrzy(sur, QStringLiteral("Różnica")).toStdString(), "0,0000");
    for (const char *lista : {"MM+ wg magazynów:", "MM- wg magazynów:", "MMS+ wg dokumentów:", "MMS- wg uwag:"}) {
        const QStringList l = t.section(QString::fromUtf8(lista), 1).split(QLatin1Char('\n'));
        EXPECT_EQ(l.value(1).simplified().toStdString(), "0,0000") << lista;
        EXPECT_FALSE(l.value(2).contains(QStringLiteral("0,0000"))) << lista;
    }
}

// A snapshot at W with the diesel left after a sale stamped at W: that sale
// is in the snapshot and not taken off again; the batch received before W
// is in it too. A sale after W is a movement.
TEST_F(BilMagDokTest, SnapshotCountsWhatHappenedAtItsMoment)
{
    exec(QStringLiteral(
        "insert into nagstanmag (id, data) values (1, '2024-02-20 12:00');"
        "insert into stany (stanyid, naglid, pozdokprzychid, poztowid, ilosc) values (1, 1, 1, 10, 990);"
        "insert into poztrsprz (id, numer, poztowid, data, typdok) values "
        "(5, 5, 10, '2024-02-20 12:00', 12), (6, 6, 10, '2024-02-25 12:00', 12);"
        "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (5, 5, 101, 1000), (6, 6, 101, 2000)"));
    const struct
    {
        const char *chwila;
        const char *wartosc;
    } cases[] = {
        {"2024-02-20T11:59:59", "5000.0000"}, // before the snapshot: from 1995 on
        {"2024-02-20T12:00:00", "4950.0000"}, // the snapshot itself
        {"2024-02-29T23:59:59", "4850.0000"}, // and the sale after it
    };
    for (const auto &c : cases)
        EXPECT_EQ(StanMagWartosc(db(), bmdChwila(c.chwila)).toDecimalString().toStdString(), c.wartosc) << c.chwila;
    EXPECT_EQ(kwotaPrzy(wydruk(), QStringLiteral("Stan początkowy")).toStdString(), "4 850,0000");
}

// One document of every other kind, each a figure of its own (coffee costs
// 2.00, a litre of diesel 5.00): internal sales and their correction, RN
// and MM-, an RW and its correction, a receipt return of the till receipt,
// a PZ quantity correction, PN and MM+; the transfer lists name their
// warehouses.
TEST_F(BilMagDokTest, EveryMovementQueryCountsItsDocuments)
{
    test::addContractor(db(), {.ID = 7, .TypKontrah = 4});
    exec(QStringLiteral(
        "insert into nagldokprzych (id, typdok, typtransakcji, data, odbiorcadok) values "
        "(3, 19, 'MP', '2024-03-16 08:00', null), (4, 19, 'IP', '2024-03-17 08:00', '2');"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, zakupnetto, iloscpoksprz) values "
        "(3, 3, 11, 6, 3), (4, 4, 11, 2, 1);"
        "insert into pozmag (id, poztowid, pozdokprzychid, iloscpoczatkowa, datapowstania) values "
        "(202, 11, 3, 3, '2024-03-16 08:00'), (203, 11, 4, 1, '2024-03-17 08:00');"
        "insert into poztrsprz (id, numer, poztowid, data, typdok) values "
        "(7, 7, 11, '2024-03-11 10:00', 1), (8, 8, 11, '2024-03-11 11:00', 18), (9, 9, 11, '2024-03-11 12:00', 18),"
        "(10, 10, 10, '2024-03-11 13:00', 4);"
        "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values "
        "(7, 7, 201, 1), (8, 8, 201, 1), (9, 9, 201, 1), (10, 10, 101, 100);"
        "insert into nagldokrozch (id, typdok, typtransakcji, dotyczytypdok, dotyczydokid, data, datasprzedazy,"
        " nrtransakcji, kontrahid, standokumentu, mpk) values "
        "(6, 1, null, 0, 0, '2024-03-11 10:00', null, 0, 7, 0, null),"
        "(7, 18, null, 0, 0, '2024-03-11 11:00', null, 0, 0, 0, null),"
        "(8, 18, 'IW', 0, 0, '2024-03-11 12:00', null, 0, 0, 0, '3'),"
        "(9, 4, null, 0, 0, '2024-03-11 13:00', null, 0, 0, 0, null),"
        "(10, 30, null, 0, 9, '2024-03-12 13:00', null, 0, 0, 2048, null),"
        "(11, 17, null, 0, 0, '2024-04-01 09:00', '2024-03-12 09:00', 2, 0, 0, null),"
        "(12, 10, null, 0, 6, '2024-03-13 10:00', null, 0, 7, 2048, null),"
        // A correction of the price only adds nothing.
        "(13, 30, null, 0, 9, '2024-03-13 13:00', null, 0, 0, 0, null);"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc) values "
        "(61, 6, 7, 11, 1), (71, 7, 8, 11, 1), (81, 8, 9, 11, 1), (91, 9, 10, 10, 100), (99, 0, 0, 11, 4);"
        "insert into naglkorprzych (naglkorprzychid, data) values (1, '2024-03-15 10:00');"
        "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, pozdokrozchid) values (1, 1, 2, 99)"));
    const struct
    {
        RuchBilMag ruch;
        int typDok;
        const char *kwota;
    } cases[] = {
        {RuchBilMag::SprzWew, 0, "2.0000"},   {RuchBilMag::SprzWewKor, 0, "2.0000"}, {RuchBilMag::Sprz, 0, "54.0000"},
        {RuchBilMag::RN, 0, "2.0000"},        {RuchBilMag::MMMinus, 0, "2.0000"},    {RuchBilMag::RW, 0, "5.0000"},
        {RuchBilMag::RWKor, 0, "5.0000"},     {RuchBilMag::SprzKor, 0, "50.0000"},   {RuchBilMag::PZKIlosc, 0, "8.0000"},
        {RuchBilMag::PN, 0, "6.0000"},        {RuchBilMag::MMPlus, 0, "2.0000"},     {RuchBilMag::PZ, 0, "20.0000"},
        {RuchBilMag::RozchSur, 4, "5.0000"},  {RuchBilMag::PrzychSur, 44, "7.0000"},
    };
    TBilMagDok dm(db());
    const QDateTime od = bmdChwila("2024-03-01T00:00:00"), do_ = bmdChwila("2024-03-31T23:59:59");
    for (const auto &c : cases)
        EXPECT_EQ(dm.Ruch(c.ruch, od, do_, c.typDok).toDecimalString().toStdString(), c.kwota) << int(c.ruch);
    // The grouped passes of the fill give each figure its own query's total.
    const TRuchyZbiorcze z = dm.RuchyZbiorcze(od, do_);
    EXPECT_EQ(z.Sumy.size(), 15u);
    for (const auto &[klucz, wartosc] : z.Sumy)
        EXPECT_EQ(wartosc.toDecimalString().toStdString(), dm.Ruch(klucz.first, od, do_, klucz.second).toDecimalString().toStdString())
            << int(klucz.first) << " " << klucz.second;
    const struct
    {
        BlokBilMag blok;
        const char *nrMag;
    } bloki[] = {{BlokBilMag::MMPlusMag, "2"}, {BlokBilMag::MMMinusMag, "3"}};
    for (const auto &b : bloki) {
        ASSERT_TRUE(dm.OtworzBlok(b.blok, od, do_)) << int(b.blok);
        EXPECT_EQ(dm.NrMag().toStdString(), b.nrMag);
        EXPECT_EQ(dm.Wartosc().toDecimalString().toStdString(), "2.0000");
        dm.Dalej();
        EXPECT_FALSE(dm.JestWiersz());
    }
}

// The grouped passes read in the caller's moment wherever they run: a fill's
// own read-only transaction shares its snapshot with a second connection, so
// an invoice position committed meanwhile by another session stays out; a
// transaction that wrote the position itself, or one that reads each
// statement's moment, is never shared and counts it.
TEST_F(BilMagDokTest, GroupedPassesReadTheCallersMoment)
{
    const auto opis = [](const TRuchyZbiorcze &z) {
        std::string s;
        for (const auto &[klucz, wartosc] : z.Sumy)
            s += std::to_string(int(klucz.first)) + "/" + std::to_string(klucz.second) + "=" + wartosc.toDecimalString().toStdString() + " ";
        for (const auto &[blok, wiersze] : z.Bloki) {
            s += "blok" + std::to_string(int(blok)) + ":";
            for (const auto &w : wiersze)
                s += (w.NrMag + QLatin1Char('=') + w.Wartosc.toDecimalString()).toStdString() + ",";
        }
        return s;
    };
    const char *const pozycja =
        "insert into poztrsprz (id, numer, poztowid, data, typdok) values (30, 30, 11, '2024-03-09 10:00', 1);"
        "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (30, 30, 201, 1);"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc) values (301, 1, 30, 11, 1)";
    const QDateTime od = bmdChwila("2024-03-01T00:00:00"), do_ = bmdChwila("2024-03-31T23:59:59");
    TBilMagDok dm(db());
    QSqlDatabase inna = database().openConnection(QStringLiteral("bilmagdok_inna"));
    const auto wInnej = [&](const char *skrypt) {
        db::SqlQuery q(inna);
        for (const QString &sql : QString::fromLatin1(skrypt).split(QLatin1Char(';')))
            ASSERT_TRUE(q.exec(sql)) << q.error().message.toStdString();
    };
    const char *const cofnij = "delete from pozdokrozch where id = 301; delete from poztrpozmag where id = 30;"
                               " delete from poztrsprz where id = 30";
    const std::string przed = opis(dm.RuchyZbiorcze(od, do_));
    wInnej(pozycja);
    const std::string po = opis(dm.RuchyZbiorcze(od, do_));
    wInnej(cofnij);
    ASSERT_NE(przed, po);
    const struct
    {
        const char *nazwa;
        std::vector<const char *> przedZapisem;
        bool zapisSwoj; // the position written in the reading transaction itself
        std::vector<const char *> poZapisie;
        bool widzi;
    } cases[] = {
        {"own read-only moment", {"begin", "set transaction isolation level repeatable read, read only", "select 1"}, false, {}, false},
        {"repeatable read that wrote it", {"begin", "set transaction isolation level repeatable read"}, true, {}, true},
        {"read committed", {"begin"}, false, {"select 1"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        for (const char *sql : c.przedZapisem)
            exec(QString::fromLatin1(sql));
        if (c.zapisSwoj)
            exec(QString::fromLatin1(pozycja));
        else
            wInnej(pozycja);
        for (const char *sql : c.poZapisie)
            exec(QString::fromLatin1(sql));
        const std::string w = opis(dm.RuchyZbiorcze(od, do_, true));
        exec(QStringLiteral("rollback"));
        EXPECT_EQ(w, c.widzi ? po : przed);
        if (!c.zapisSwoj)
            wInnej(cofnij);
        EXPECT_EQ(opis(dm.RuchyZbiorcze(od, do_)), przed);
    }
}

// A login allowed one session gets no second connection: the passes all run
// on the first, with the same figures.
TEST_F(BilMagDokTest, GroupedPassesOnOneConnectionWhenNoSecondCanBeHad)
{
    const QDateTime od = bmdChwila("2024-03-01T00:00:00"), do_ = bmdChwila("2024-03-31T23:59:59");
    const TRuchyZbiorcze oczekiwane = TBilMagDok(db()).RuchyZbiorcze(od, do_);
    const QString rola = QStringLiteral("vask_bmd_") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    exec(QStringLiteral("create role %1 login connection limit 1; grant select on all tables in schema public to %1").arg(rola));
    db::ConnectionParams p = database().params();
    p.user = rola;
    const QString nazwa = QStringLiteral("bilmagdok_jedna");
    {
        QSqlDatabase jedna = db::openPostgres(nazwa, p);
        ASSERT_TRUE(jedna.isOpen());
        ASSERT_TRUE(db::SqlQuery(jedna).exec(QStringLiteral("begin")));
        ASSERT_TRUE(db::SqlQuery(jedna).exec(QStringLiteral("set transaction isolation level repeatable read, read only")));
        ASSERT_TRUE(db::exportSnapshot(jedna).has_value());
        const TRuchyZbiorcze z = TBilMagDok(jedna).RuchyZbiorcze(od, do_, true);
        EXPECT_EQ(z.Sumy, oczekiwane.Sumy);
        EXPECT_EQ(z.Bloki.size(), oczekiwane.Bloki.size());
        EXPECT_TRUE(db::SqlQuery(jedna).exec(QStringLiteral("rollback")));
    }
    db::closeConnection(nazwa);
    exec(QStringLiteral("drop owned by %1; drop role %1").arg(rola));
}

// MM- to two warehouses entered in reverse order and MMS- with and without
// remarks (a litre of diesel in hundredths): the lists the documents' pass
// gathers are their own queries' rows (MMS-'s query has no order of its
// own) and the print lists them; a period without such documents gathers
// empty lists, printed as one line of 0.
TEST_F(BilMagDokTest, GatheredTransferListsAreTheirQueriesRows)
{
    exec(QStringLiteral(
        "insert into poztrsprz (id, numer, poztowid, data, typdok) values "
        "(20, 20, 11, '2024-03-20 10:00', 18), (21, 21, 11, '2024-03-20 11:00', 18), (22, 22, 10, '2024-03-21 10:00', 64),"
        "(23, 23, 11, '2024-03-21 11:00', 64), (24, 24, 11, '2024-03-21 12:00', 64);"
        "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values "
        "(20, 20, 201, 1), (21, 21, 201, 2), (22, 22, 101, 300), (23, 23, 201, 1), (24, 24, 201, 1);"
        "insert into nagldokrozch (id, typdok, typtransakcji, dotyczytypdok, dotyczydokid, data, kontrahid, standokumentu, mpk)"
        " values (20, 18, 'IW', 0, 0, '2024-03-20 10:00', 0, 0, '5'), (21, 18, 'IW', 0, 0, '2024-03-20 11:00', 0, 0, '2'),"
        "(22, 64, null, 0, 0, '2024-03-21 10:00', 0, 0, null), (23, 64, null, 0, 0, '2024-03-21 11:00', 0, 0, null),"
        "(24, 64, null, 0, 0, '2024-03-21 12:00', 0, 0, null);"
        "insert into dodnagrozch (id, uwagi) values (22, 'Bar'), (23, 'Kuchnia');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc) values "
        "(201, 20, 20, 11, 1), (211, 21, 21, 11, 2), (221, 22, 22, 10, 300), (231, 23, 23, 11, 1), (241, 24, 24, 11, 1)"));
    using Wiersze = std::vector<std::string>;
    const struct
    {
        const char *od, *do_;
        BlokBilMag blok;
        Wiersze wiersze;
    } cases[] = {
        {"2024-03-01T00:00:00", "2024-03-31T23:59:59", BlokBilMag::MMMinusMag, {"2 4.0000", "5 2.0000"}},
        {"2024-03-01T00:00:00", "2024-03-31T23:59:59", BlokBilMag::RozchSurMag, {" 2.0000", "Bar 15.0000", "Kuchnia 2.0000"}},
        {"2024-04-01T00:00:00", "2024-04-30T23:59:59", BlokBilMag::MMMinusMag, {}},
        {"2024-04-01T00:00:00", "2024-04-30T23:59:59", BlokBilMag::RozchSurMag, {}},
    };
    TBilMagDok dm(db());
    const auto czytaj = [&dm](bool jest) {
        Wiersze w;
        for (; jest; dm.Dalej(), jest = dm.JestWiersz())
            w.push_back((dm.NrMag() + QLatin1Char(' ') + dm.Wartosc().toDecimalString()).toStdString());
        dm.ZamknijBlok();
        return w;
    };
    for (const auto &c : cases) {
        const QDateTime od = bmdChwila(c.od), do_ = bmdChwila(c.do_);
        const TRuchyZbiorcze z = dm.RuchyZbiorcze(od, do_);
        const auto *zebrane = z.Blok(c.blok);
        ASSERT_NE(zebrane, nullptr) << int(c.blok);
        Wiersze zZapytania = czytaj(dm.OtworzBlok(c.blok, od, do_));
        if (c.blok == BlokBilMag::RozchSurMag)
            std::sort(zZapytania.begin(), zZapytania.end());
        EXPECT_EQ(zZapytania, c.wiersze) << int(c.blok) << " " << c.od;
        EXPECT_EQ(czytaj(dm.OtworzBlok(*zebrane)), c.wiersze) << int(c.blok) << " " << c.od;
    }
    EXPECT_EQ(dm.RuchyZbiorcze(bmdChwila("2024-03-01T00:00:00"), bmdChwila("2024-03-31T23:59:59")).Blok(BlokBilMag::MMPlusMag),
              nullptr);
    const QString t = wydruk();
    const struct
    {
        const char *lista;
        Wiersze wiersze;
    } listy[] = {{"MM- wg magazynów:", {"2 4,0000", "5 2,0000"}},
                 {"MMS- wg uwag:", {"2,0000", "Bar 15,0000", "Kuchnia 2,0000"}}};
    for (const auto &l : listy) {
        const QStringList linie = t.section(QString::fromUtf8(l.lista), 1).split(QLatin1Char('\n'));
        for (std::size_t i = 0; i < l.wiersze.size(); ++i)
            EXPECT_EQ(linie.value(int(i) + 1).simplified().replace(QChar(0x00A0), QLatin1Char(' ')).toStdString(), l.wiersze[i])
                << l.lista << "\n" << t.toStdString();
    }
}

TEST_F(BilMagDokTest, AsPdfEveryColumnWhole)
{
    wydruk();
    const QString pdf = katalog.filePath(QStringLiteral("bilmagdok.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/203_bilmagdok.pdf"));
    const QString t = test::TekstPdf(pdf).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    for (const char *s : {"OBRÓT MAGAZYNOWY W CENACH ZAKUPU NETTO", "Stan początkowy 5 000,0000",
                          "Korekty WZ zapłaconych gotówką + 6,0000", "Stan końcowy 4 958,0000", "Stacja Pod Lipą",
                          "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

class BilMagDokHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    bool bringToFront(const QString &) override { return false; }
    void showWindow(QObject *w, const QString &, bool) override { okno = qobject_cast<TfBilMagDok *>(w); }
    QWidget main;
    TfBilMagDok *okno = nullptr;
};

TEST_F(BilMagDokTest, DialogHandsThePeriod)
{
    test::RecordedOpeners openers;
    RegisterStockReportOpeners(openers);
    BilMagDokHost host;
    ActionCall call{QStringLiteral("acBilMagDok"), 0, host};
    ASSERT_TRUE(openers.Has(call.action));
    openers.Of(call.action)(call);
    ASSERT_NE(host.okno, nullptr);
    TfBilMagDok &d = *host.okno;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Obrót magazynowy w cenach zakupu"));
    d.adjustSize();
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/bilmagdok_dialog.png"));
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(id, kBilMagDok);
    const auto *p = static_cast<const TPTSBilMagDok *>(rec);
    EXPECT_EQ(p->DataOd, d.DataOd());
    EXPECT_EQ(p->DataDo, d.DataDo());
    delete host.okno;
}

} // namespace
