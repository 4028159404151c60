/*
 * Gives the stocktaking tests a seeded database, a view with scripted answers and a factory for
 * the module they exercise. SetUp() seeds the rows; modul() then builds a TdmRemanent over the
 * database, the fixture's view and an environment whose callbacks lead back to the fixture. Counts
 * and unknown barcodes are written straight into pozrem, past the module, and results come back as
 * one string to compare. A test sets zbiorczo and the view's answers before it calls modul() or
 * otworz().
 */
#pragma once

// A small station for the stocktaking: two goods groups, five goods of which
// three can be counted, their barcodes, a VAT rate and a warehouse; the
// stocktaking module with the sales engine and the purchase writer on the
// test's database and a view that records what it is shown.

#include "warehouse/stocktaking/dmremanent.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "corrections/dokprzych.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "sales/dmdokrozch.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

namespace vask::warehouse::remtest {

using vask::test::C;

// The sheet's filter, search and sort.
inline TWidokArkusza W(TFiltrRem filtr, const QString &szukaj = {}, TPoleSzukania pole = TPoleSzukania::Nazwa,
                       TSortRem sort = TSortRem::GrupyIndeksu)
{
    TWidokArkusza w;
    w.Filtr = filtr;
    w.Szukaj = szukaj;
    w.Pole = pole;
    w.Sort = sort;
    return w;
}

// Records what the operations show; answers the questions from its queue
// (true when empty).
class Widok : public TWidokRemanentu
{
public:
    void Informacja(const QString &t) override { pokazane << t; }
    void Uwaga(const QString &t) override { pokazane << t; }
    // Only the text up to the first line break is kept: "A\nB" is recorded as "A", so details
    // below the first line never reach pokazane.
    void Blad(const QString &t) override { pokazane << t.section(QLatin1Char('\n'), 0, 0); }
    bool Pytanie(const QString &t) override { return odpowiedz(t); }
    // The hook is taken out of wTrakcie before it runs, so a confirmation asked from inside it
    // does not start it again. It runs before the answer is given, which lets a test change the
    // data between the question and the step that follows.
    bool Potwierdz(const QString &t) override
    {
        // What happens elsewhere while the question waits, once.
        if (const std::function<void()> hak = std::exchange(wTrakcie, {}))
            hak();
        return odpowiedz(t);
    }
    // The reference is written even when grupa is 0; the false result is what tells the caller
    // that no group was chosen.
    bool WybierzGrupe(qint32 &g) override
    {
        g = grupa;
        return grupa != 0;
    }
    int ZastapDodajPomin(const QString &t) override
    {
        pytania << t;
        // With wybory = {1, 2}, three calls give 1, 2 and then 3, the answer of an empty queue.
        const int w = wybory.empty() ? 3 : wybory.front();
        if (!wybory.empty())
            wybory.pop_front();
        return w;
    }
    void PostepStart(int, const QString &, const QString &) override {}
    void PostepKrok(int) override {}
    void PostepKoniec() override {}
    void PokazWiersz(const QString &n) override { pozycja = n; }

    // Both yes/no questions are answered here from nie alone, without the queue: yes until a test
    // sets nie, then no until it is cleared.
    bool odpowiedz(const QString &t)
    {
        pytania << t;
        return !nie;
    }

    QStringList pokazane, pytania;
    std::deque<int> wybory;
    qint32 grupa = 0;
    bool nie = false;
    QString pozycja;
    // Only Potwierdz() runs this; a question asked through Pytanie() leaves it waiting.
    std::function<void()> wTrakcie;
};

// Group 1 "Napoje" and 2 "Slodycze"; goods 10 cola (group 1, own barcode,
// two more codes), 11 water (group 1, no own barcode), 12 a chocolate
// (group 2), 13 a service and 14 inactive (never counted); VAT 91 23 %.
class RemanentTest : public test::StationDatabaseTest
{
public:
    using DatabaseTest::exec;

    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp() leaves only that function, so it has to be checked
        // here before the database is used.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        // These settings live outside the fixture. They are reset here and again in TearDown(), or
        // a value left by one test would carry over into the next.
        db::ResetDokNrSettings();
        sales::ResetDokRozchPrzelaczniki();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        // partia() and dostawa() date their rows in February 2024, so all of them lie before this
        // moment.
        clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Groups and the unit go in before the goods, because towar() refers to a group and to
        // unit 2.
        exec(QStringLiteral("insert into grupypoztow (id, nazwa, aktywny) values (1, 'Napoje', 1), (2, 'Slodycze', 1);"
                            "insert into miary (id, nazwaskr, nazwa) values (2, 'szt', 'sztuka');"));
        // The rate is kept in hundredths of a percent: 2300 is 23 %.
        test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        test::addWarehouse(db(), {.ID = 1, .Nazwa = "Sklep", .Typ = 1});
        towar(10, "Coca-Cola 0,5l", "5900001", 1, 450, "C10");
        towar(11, "Woda", "", 1, 200, "W11");
        towar(12, "Czekolada", "5900012", 2, 600, "S12");
        towar(13, "Mycie", "", 1, 2000, "U13", 8);
        towar(14, "Stary", "", 1, 100, "X14", 2, false);
        // 5900001 and 5900012 stand both on the goods and among the codes, while the water can be
        // found only through its two codes here.
        test::addCode(db(), {.TableID = 2, .RecID = 10, .KodKresk = "5900001"});
        test::addCode(db(), {.TableID = 2, .RecID = 10, .KodKresk = "5900002"});
        test::addCode(db(), {.TableID = 2, .RecID = 10, .KodKresk = "5900003"});
        test::addCode(db(), {.TableID = 2, .RecID = 11, .KodKresk = "5901111"});
        test::addCode(db(), {.TableID = 2, .RecID = 11, .KodKresk = "5901112"});
        test::addCode(db(), {.TableID = 2, .RecID = 12, .KodKresk = "5900012"});
    }
    void TearDown() override
    {
        // The module goes first, since its environment holds plain pointers to reg, pool and
        // clock. pool points to manager, so it must be gone before manager.Done().
        rem.reset();
        reg.reset();
        pool.reset();
        manager.Done();
        db::ResetDokNrSettings();
        sales::ResetDokRozchPrzelaczniki();
        logState.reset();
        StationDatabaseTest::TearDown();
    }

    void towar(qint32 id, const char *nazwa, const char *kod, qint32 grupa, qint32 cena, const char *indeks,
               qint16 typ = 2, bool aktywny = true)
    {
        test::addGoods(db(), {.ID = id, .Aktywny = aktywny, .Nazwa = QString::fromUtf8(nazwa),
                              .IndTow = QString::fromUtf8(indeks), .KodKresk = QString::fromUtf8(kod),
                              .CenaSprzedazy = cena, .JednZakupuID = 2, .JednSprzedID = 2, .VATID = 91,
                              .TypPozTow = typ, .GrupaId = grupa});
    }
    // dzien must be 1 to 29, the days of February 2024; beyond that QDate is invalid.
    void partia(qint32 id, qint32 towarID, const char *ilosc, qint32 cena, int dzien)
    {
        test::addBatch(db(), {.ID = id, .PozTowId = towarID, .Ilosc = C(ilosc),
                              .DataPowstania = QDateTime(QDate(2024, 2, dzien), QTime(8, 0)), .MagazynId = 1,
                              .CenaSprzedazy = cena});
    }
    // A receipt line of 'towarID' dated on 'dzien' of February.
    void dostawa(qint32 id, qint32 towarID, int dzien, const char *cenaJed, const char *ilosc, const char *iloscSprz)
    {
        exec(QStringLiteral("insert into nagldokprzych (id, data, typdok) values (%1, '2024-02-%2', 5);"
                            "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, ilosc, iloscsprz)"
                            " values (%1, %1, %3, %4, %5, %6)")
                 .arg(900 + id)
                 .arg(dzien, 2, 10, QLatin1Char('0'))
                 .arg(towarID)
                 .arg(QString::fromLatin1(cenaJed), QString::fromLatin1(ilosc), QString::fromLatin1(iloscSprz)));
    }

    // Each call replaces the module, and otworz() and arkusz() call it too, so a reference kept
    // from an earlier call is no longer valid after them.
    TdmRemanent &modul()
    {
        rem = std::make_unique<TdmRemanent>(db(), widok, srodowisko());
        return *rem;
    }
    TRemanentSrodowisko srodowisko()
    {
        TRemanentSrodowisko env;
        env.UzytkownikID = [] { return 7; };
        env.KasaID = [] { return 2; };
        env.Zegar = &clock;
        env.NowyDokRozch = [this] {
            sales::TDokRozchSrodowisko s;
            s.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\S1");
            s.TerminalID = 3;
            s.Zegar = &clock;
            return std::make_unique<sales::TdmDokRozch>(db(), s);
        };
        env.NowyDokPrzych = [this]() -> std::unique_ptr<purchases::TdmDokPrzych> {
            corrections::TDokPrzychSrodowisko e;
            e.Pool = pool.get();
            e.Globalne = reg.get();
            e.Zegar = &clock;
            e.UzytkownikID = 7;
            // hak is read when a receipt is made, so it may still be set after modul(). zbiorczo
            // is copied while the environment is built, so a later change has no effect on that
            // module.
            e.ModIloscOczekiwanaRem = hak;
            return std::make_unique<corrections::TdmDokPrzychEngine>(db(), e);
        };
        env.LinieZbiorczo = zbiorczo;
        // An entry reads "gdzie | opis | nowa | stara", with the new value before the old one; an
        // empty part keeps its separators.
        env.Dziennik = [this](const QString &gdzie, const QString &opis, const QString &nowa, const QString &stara) {
            dziennik << gdzie + QStringLiteral(" | ") + opis + QStringLiteral(" | ") + nowa + QStringLiteral(" | ")
                            + stara;
        };
        return env;
    }

    // The module is told only whether a group is wanted; the number itself reaches it through
    // WybierzGrupe() of the view.
    qint32 otworz(qint32 grupa = 0)
    {
        widok.grupa = grupa;
        return modul().NowyRemanent(grupa != 0);
    }
    // If the item is not on the sheet, the update changes no row and raises no error.
    void policz(qint32 nagl, qint32 towarID, const char *ilosc, int uzgodnione = 1)
    {
        exec(QStringLiteral("update pozrem set iloscakt = %1, uzgodnione = %2 where naglremid = %3 and poztowid = %4")
                 .arg(QString::fromLatin1(ilosc))
                 .arg(uzgodnione)
                 .arg(nagl)
                 .arg(towarID));
    }
    // With poztowid 0 the barcode is the only thing that tells such a line apart.
    void nieznana(qint32 nagl, const char *ean, const char *ilosc)
    {
        exec(QStringLiteral("insert into pozrem (pozremid, naglremid, poztowid, ean, iloscakt, iloscewid, uzgodnione)"
                            " values (0, %1, 0, '%2', %3, 0, 1)")
                 .arg(nagl)
                 .arg(QString::fromLatin1(ean), QString::fromLatin1(ilosc)));
    }
    // Sorted by goods first, so lines of unknown barcodes, with poztowid 0, come before the others
    // and among themselves by code.
    std::string linie(qint32 nagl)
    {
        return rows(QStringLiteral("select poztowid, ean, iloscewid, iloscakt, uzgodnione, cenajed, cenazak"
                                   " from pozrem where naglremid = %1 order by poztowid, ean")
                        .arg(nagl));
    }
    // Gives for example "C10 Coca-Cola 0,5l | W11 Woda", in the order the sheet has them, and an
    // empty string for an empty sheet.
    std::string arkusz(qint32 nagl, TWidokArkusza w)
    {
        std::string out;
        for (const TWierszRem &r : modul().Arkusz(nagl, w)) {
            if (!out.empty())
                out += " | ";
            out += (r.Indeks + QLatin1Char(' ') + r.Nazwa).toStdString();
        }
        return out;
    }

    // Declared first and so destroyed last: the objects below are given its address.
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<TRegAccess> reg;
    Widok widok;
    std::unique_ptr<TdmRemanent> rem;
    QStringList dziennik;
    // How modul() books the documents' lines, and the receipt writer's
    // stocktaking hook (none when empty).
    bool zbiorczo = true;
    TModIloscOczekiwanaRem hak;
};

} // namespace vask::warehouse::remtest
