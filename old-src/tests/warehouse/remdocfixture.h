/*
 * Gives each test a database holding a VAT rate, two warehouses and a unit, plus helpers that add
 * goods and batches, count stock and build a TRemDoc. SetUp attaches the manager to the test's
 * database, puts a pool over it and swaps the global hook for one that forwards to m_rem; TearDown
 * takes these down in reverse order. The helpers rely on rows from SetUp: artykul names VAT rate
 * 21 and unit 1, naPolce and policz use warehouse 2.
 */
#pragma once

// The stocktaking store over a shelf (warehouse 2, type 4) with a VAT rate
// and a unit, the documents' writers on the test's database, and the
// program's stock-movement hook on this store while a test runs.

#include "corrections/dokprzych.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "remfixture.h"
#include "seams/warehouse/modiloscoczekiwana.h"
#include "support/manualclock.h"
#include "support/testvalues.h"
#include "warehouse/nonstop/dmremdoc.h"

namespace vask::warehouse {



// Goods of group 1 with batches on the shelf (warehouse 2, type 4); the
// program's stock-movement hook is this store's while a test runs.
class RemDocTest : public RemTest
{
protected:
    void SetUp() override
    {
        RemTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before more rows are added.
        if (HasFatalFailure())
            return;
        db::ResetDokNrSettings();
        test::addVatRate(db(), {.ID = 21, .Wartosc = 2300, .Symbol = 1});
        test::addWarehouse(db(), {.ID = 1, .Nazwa = "Sklep", .Typ = 1});
        test::addWarehouse(db(), {.ID = 2, .Nazwa = "Półka", .Typ = 4});
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt')"));
        ASSERT_TRUE(m_manager.Attach(db()));
        m_pula = std::make_unique<db::TManagerStorageAccess>(&m_manager);
        // The hook passes batch, header, quantity, while ModIloscOczekiwana takes batch, quantity,
        // header, so the last two swap places. The hook set before is kept for TearDown.
        m_staryHook = SetModIloscOczekiwanaRem(
            [this](qint32 pozMag, qint32 nagl, Currency ilosc) { m_rem->ModIloscOczekiwana(pozMag, ilosc, nagl); });
    }
    void TearDown() override
    {
        // The test's lambda captures this fixture, so the former hook has to be back before the
        // fixture is gone.
        SetModIloscOczekiwanaRem(m_staryHook);
        // The pool holds a pointer to m_manager and therefore goes before Done().
        m_pula.reset();
        m_manager.Done();
        db::ResetDokNrSettings();
        RemTest::TearDown();
    }

    qint32 artykul(const char *nazwa, const char *ean)
    {
        test::Goods g;
        g.Nazwa = QString::fromUtf8(nazwa);
        g.KodKresk = QString::fromLatin1(ean);
        g.CenaSprzedazy = 500;
        g.VATID = 21;
        g.JednZakupuID = 1;
        g.JednSprzedID = 1;
        g.GrupaId = 1;
        const qint32 id = test::addGoods(db(), g).ID;
        // The code row points at the id that addGoods has just returned, so the article must be
        // added first.
        test::addCode(db(), {.TableID = 2, .RecID = id, .KodKresk = g.KodKresk});
        return id;
    }
    qint32 naPolce(qint32 towar, const char *ilosc)
    {
        test::Batch b;
        b.PozTowId = towar;
        b.Ilosc = test::C(ilosc);
        b.DataPowstania = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
        b.MagazynId = 2;
        // Differs from the 500 that artykul gives the article, so a result shows whether the
        // batch's or the article's price was taken.
        b.CenaSprzedazy = 450;
        return test::addBatch(db(), b).ID;
    }
    void policz(qint32 nagl, qint32 towar, const char *ilosc, const char *cenaZak)
    {
        m_rem->AddIloscPoliczonaByPozTowID(towar, 2, QStringLiteral("x"), Q(ilosc), Q(cenaZak), Q("5"),
                                           QStringLiteral("S"), nagl);
    }
    // An empty przych selects the default receipt writer over m_pula. The environment points at
    // the fixture's clock and captures this, so it must not outlive the test.
    TRemDocSrodowisko srodowiskoDokumentow(
        std::function<std::unique_ptr<purchases::TdmDokPrzych>(const QSqlDatabase &)> przych = {})
    {
        TRemDocSrodowisko env;
        env.UzytkownikID = [] { return 5; };
        env.KasaID = [] { return 1; };
        env.Zegar = &m_zegar;
        env.UstawTytul = [this](const QString &t) { m_tytuly << t; };
        env.NowyDokPrzych = przych ? std::move(przych) : [this](const QSqlDatabase &s) {
            corrections::TDokPrzychSrodowisko e;
            e.Pool = m_pula.get();
            e.Zegar = &m_zegar;
            e.UzytkownikID = 5;
            return std::unique_ptr<purchases::TdmDokPrzych>(std::make_unique<corrections::TdmDokPrzychEngine>(s, e));
        };
        return env;
    }
    TRemDoc dokumenty(std::function<std::unique_ptr<purchases::TdmDokPrzych>(const QSqlDatabase &)> przych = {})
    {
        return TRemDoc(db(), srodowiskoDokumentow(std::move(przych)));
    }
    std::string naglowek(qint32 nagl)
    {
        return rows(QStringLiteral("select stan, rozchdokid, przychdokid from remnagl where id = %1").arg(nagl));
    }

    test::ManualClock m_zegar{QDateTime(QDate(2024, 3, 5), QTime(12, 0))};
    QStringList m_tytuly;
    TModIloscOczekiwanaRem m_staryHook;
    db::TOraDBManager m_manager;
    // Declared after m_manager, so it is also destroyed first if TearDown has not released it.
    std::unique_ptr<db::TManagerStorageAccess> m_pula;
};

} // namespace vask::warehouse
