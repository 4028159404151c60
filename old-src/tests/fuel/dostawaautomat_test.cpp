// The confirmation of a finished automatic delivery: the PZ filled from the
// delivery report without position dialogs, its save printing the report
// once and resetting the run, a failed save keeping both, and the MM+
// positions taken from the same report.
#include "fuel/dostawaautomat.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "fakedostawa.h"
#include "fuel/rapdostawy.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::fuel {
namespace {

// The engine module with its printouts counted.
class Silnik : public TdmDostPalAutomat
{
public:
    using TdmDostPalAutomat::TdmDostPalAutomat;
    // Prints nothing and reports success. It notes the kind of output and sets the flag that tells
    // the save the report has been printed already.
    bool Drukuj(bool DoPliku, QString *) override
    {
        BylDrukowanyRaport = true;
        wydruki << (DoPliku ? QStringLiteral("podgląd") : QStringLiteral("drukarka"));
        return true;
    }
    QStringList wydruki;
};

// A view for the stock transfer that answers at once: tank, stock and quantity dialogs decline,
// while prices and questions are accepted. The counters show which of them the module went
// through.
struct WidokMM : IPrzesPalWidok
{
    qint32 WybierzZbiornik() override { return 0; }
    qint32 WybierzStanZbiornika(Currency &) override { return 0; }
    bool EdytujStan(const TPozKorStPal &, Currency &) override { return false; }
    // Declining here would refuse a quantity, so a transfer that takes its quantities from the
    // report has to get by without this call.
    bool EdytujIlosc(const TPozKorStPal &, Currency, Currency &) override
    {
        ++dialogiIlosci;
        return false;
    }
    bool EdytujCeny(TKorStMagCenyArgs &) override
    {
        ++ceny;
        return true;
    }
    void Informacja(const QString &t, const QString &) override { informacje << t; }
    bool Pytanie(const QString &) override { return true; }
    void PokazCzekaj(bool) override {}
    void Odswiez() override { ++odswiezenia; }
    int dialogiIlosci = 0, ceny = 0, odswiezenia = 0;
    QStringList informacje;
};

// Tanks 1 and 2 hold ON (goods 1), tank 3 PB (goods 2). The finished run's
// report: tank 1 rose by 20 000 l (19 800 l at 15 °C), tank 3 by 5 000 l;
// tank 2 has no row.
class DostawaAutomatTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function. Without this check the rest
        // would run with no database behind it.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        // Called at both ends of a test so that numbering settings do not carry over to the next
        // one.
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        // Set before the generator and the modules are built, and later than the last reading at
        // 09:00.
        clock.setNow(QDate(2024, 3, 5), QTime(10, 0));
        gen = db::TDokNrGen::CreateSession(db(), &clock);
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        exec(QStringLiteral(
            "insert into miary (id, nazwaskr) values (1, 'L');"
            "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"
            "insert into magazyny (id, nazwa, nr, typ) values (11, 'Zb1', '1', 1), (12, 'Zb2', '2', 1), (13, 'Zb3', '3', 1);"
            "insert into zbiornik (id, magazynid, poztowid, stanakt, stanmax, aktywny) values "
            "(1, 11, 1, 0, 5000000, 1), (2, 12, 1, 0, 5000000, 1), (3, 13, 2, 0, 5000000, 1);"
            "insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc) values (0, 1, 1, 1, 0), (0, 3, 1, 2, 0)"));
        // Two pairs of headers frame the delivery: 100 and 101 for the tanks, 200 and 201 for the
        // totalizers. The registry gets the same ids below.
        for (const auto &[id, data] : {std::pair{100, "2024-03-05 07:10"}, std::pair{101, "2024-03-05 09:00"},
                                       std::pair{200, "2024-03-05 07:10"}, std::pair{201, "2024-03-05 09:00"}})
            test::addReadingHeader(db(), {.ID = id, .Data = test::DT(data)});
        // Tank 2 gets no reading, which is why the report has no row for it.
        for (const auto &[odczyt, zb, nr, towar] : {std::tuple{100, 1, "1", 1}, std::tuple{101, 1, "1", 1},
                                                    std::tuple{100, 3, "3", 2}, std::tuple{101, 3, "3", 2}})
            test::addTankReading(db(), {.OdczytID = odczyt, .ZbiornikID = zb, .ZbiornikNr = nr, .PozTowID = towar});
        // Volumes are in hundredths of a litre. Tank 1 goes from 1 000 000 to 3 000 000, which is
        // 20 000 l, while its compensated volume grows by 1 980 000, which is 19 800 l. Tank 3
        // grows by 500 000 in both.
        for (const test::ProbeReading &r :
             {test::ProbeReading{.OdczytID = 100, .SondaNr = 1, .ZbID = 1, .Volume = 1000000, .TCVolume = 1000000, .Temperature = 1200},
              test::ProbeReading{.OdczytID = 101, .SondaNr = 1, .ZbID = 1, .Volume = 3000000, .TCVolume = 2980000, .Temperature = 1200},
              test::ProbeReading{.OdczytID = 100, .SondaNr = 3, .ZbID = 3, .Volume = 500000, .TCVolume = 500000, .Temperature = 1200},
              test::ProbeReading{.OdczytID = 101, .SondaNr = 3, .ZbID = 3, .Volume = 1000000, .TCVolume = 1000000, .Temperature = 1200}})
            test::addProbeReading(db(), r);
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .KodKresk = "590", .CenaSprzedazy = 650, .CenaZakupu = test::C("500"),
                              .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
        test::addGoods(db(), {.ID = 2, .Nazwa = "PB", .CenaSprzedazy = 700, .CenaZakupu = test::C("550"),
                              .JednZakupuID = 1, .JednSprzedID = 1, .VATID = 91, .TypPozTow = 1});
        TDostPalAutoRegEnv renv;
        renv.settings = std::make_shared<FixedSession>(db());
        renv.global = [this] { return global.get(); };
        renv.clock = &clock;
        // The same name as the owner of the delivery set below, so the run belongs to this
        // workstation.
        renv.komputer = [] { return QStringLiteral("BIURO"); };
        reg = std::make_unique<TdmDostPalAutomatReg>(db(), renv);
        // From here on the registry describes a run that has finished well and waits for its
        // receipt. The tests check whether this status and the reading ids survive.
        reg->SetStatus(TDostPalAuto_Status::dpasFinishOK);
        reg->SetWlascicielDostawy(QStringLiteral("BIURO"));
        reg->SetNaglOdczytyZbiornikowID_OD(100);
        reg->SetNaglOdczytyZbiornikowID_DO(101);
        reg->SetNaglOdczytyLicznikowID_OD(200);
        reg->SetNaglOdczytyLicznikowID_DO(201);
        TRapDostawyEnv env;
        env.clock = &clock;
        silnik = std::make_unique<Silnik>(db(), reg.get(), env);
    }
    // Users go before what they use: the module holds a bare pointer to the engine, the engine one
    // to reg, and reg reads its settings through global.
    void TearDown() override
    {
        modul.reset();
        silnik.reset();
        reg.reset();
        gen.reset();
        global.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }
    // Builds a new module over the same engine and run. Uruchom already does the filling, so
    // positions can be read as soon as this returns. The view belongs to the module, and widok is
    // good only until the next start().
    void start()
    {
        auto w = std::make_unique<FakeWidok>();
        widok = w.get();
        TDostawaPaliwaSrodowisko e;
        e.Manager = &manager;
        e.Pool = pool.get();
        e.Sesja = db();
        e.Globalne = global.get();
        e.Zegar = &clock;
        e.NrGen = gen.get();
        e.TerminalID = 4;
        e.UzytkownikID = 77;
        // Keeps the template number in place of printing, and 0 stands for success.
        e.Drukuj = [this](quint16 szablon, qint32) {
            wydrukiPZ << szablon;
            return 0;
        };
        modul = std::make_unique<TModDostawaPaliwaAutomat>(e, std::move(w), silnik.get());
        modul->Uruchom();
    }
    // Writes each fill as warehouse:quantity/litres at 15 °C with a space after it, for example
    // "11:2000000/19800.00 ". The quantity is in hundredths, the litres are whole units.
    std::string fills() const
    {
        std::string s;
        for (const TNapelnienie &n : modul->Napelnienia())
            s += QStringLiteral("%1:%2/%3 ").arg(n.Rec.MagazynId).arg(n.Rec.Ilosc.toDecimalString(0)).arg(n.Dane.IloscEwid.toDecimalString(2)).toStdString();
        return s;
    }
    // A header that passes the checks of a purchase, so a save that fails does so for the reason
    // its test sets up.
    TDaneNaglowka naglowek()
    {
        TDaneNaglowka n;
        n.Rodzaj = RodzajDost::Dostawa;
        n.NrWzDost = QStringLiteral("WZ/1");
        n.NrZap = QStringLiteral("SENT20240131123456");
        n.DataWyst = QDate(2024, 3, 5);
        n.TerminPl = QDate(2024, 3, 19);
        return n;
    }
    // Returns -1 when the query gives no row, which keeps that apart from a count of 0.
    qint64 liczba(const QString &sql)
    {
        db::SqlQuery q(db(), sql);
        q.run();
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Declared first and so destroyed last, because the members below keep its address.
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<db::TDokNrGen> gen;
    std::unique_ptr<TRegAccess> global;
    std::unique_ptr<TdmDostPalAutomatReg> reg;
    std::unique_ptr<Silnik> silnik;
    std::unique_ptr<TModDostawaPaliwaAutomat> modul;
    // Not owned: it points into the current module.
    FakeWidok *widok = nullptr;
    QList<quint16> wydrukiPZ;
};

TEST_F(DostawaAutomatTest, OneFillPerReportRowWithoutDialogs)
{
    struct Case
    {
        bool w15;
        const char *expected; // warehouse:quantity in sale units/litres at 15 °C
    };
    // The switch changes only the quantity on the receipt. Tank 1 gets 2 000 000 as measured or 1
    // 980 000 at 15 °C, while the recorded litres stay 19 800. Tank 3 gives the same figures
    // either way.
    for (const Case c : {Case{false, "11:2000000/19800.00 13:500000/5000.00 "}, Case{true, "11:1980000/19800.00 13:500000/5000.00 "}}) {
        SCOPED_TRACE(c.w15);
        global->WriteBool(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("IloscDostawaNaPZw15st"), c.w15);
        start();
        // The filling mode has to be over by now, or a fill added by hand would skip its dialog.
        EXPECT_FALSE(modul->Wypelnianie());
        EXPECT_EQ(fills(), c.expected);
        // No position dialog and the purchase price preset.
        EXPECT_EQ(widok->ostatniDialog.MagazynID, 0);
        EXPECT_TRUE(widok->komunikaty.isEmpty()) << widok->komunikaty.join('|').toStdString();
        ASSERT_EQ(modul->Pozycje().size(), 2u);
        EXPECT_EQ(modul->Pozycje().front()->Rec->CenaJed, test::C("500"));
        // The engine's queries are closed again.
        EXPECT_TRUE(silnik->oqRapDostawy().empty());
        EXPECT_TRUE(silnik->quZbior().empty());
    }
    // After the filling a tank added by hand gets the plain dialog.
    widok->wpisy.push_back({true, "100", "5", {}});
    TZbiornikDostawy zb;
    zb.ZbiornikID = 2;
    zb.MagazynID = 12;
    zb.PozTowID = 1;
    modul->DodajNapelnienie(zb, {}, {});
    EXPECT_EQ(widok->ostatniDialog.MagazynID, 12);
    // Two fills from the report and the one added by hand.
    EXPECT_EQ(modul->Napelnienia().size(), 3u);
}

TEST_F(DostawaAutomatTest, ACancelledSupplierLeavesTheReceiptEmpty)
{
    auto w = std::make_unique<FakeWidok>();
    // 0 is a cancelled choice of supplier. The view must know it before Uruchom asks, so this test
    // does not use start().
    w->dostawca = 0;
    TDostawaPaliwaSrodowisko e;
    e.Pool = pool.get();
    e.Sesja = db();
    modul = std::make_unique<TModDostawaPaliwaAutomat>(e, std::move(w), silnik.get());
    modul->Uruchom();
    EXPECT_TRUE(modul->Anulowany());
    EXPECT_TRUE(modul->Napelnienia().empty());
    // Cancelling the receipt does not use up the run, which can still be confirmed later.
    EXPECT_EQ(reg->Status(), TDostPalAuto_Status::dpasFinishOK);
}

TEST_F(DostawaAutomatTest, TheSavePrintsTheReportOnceAndResetsTheRun)
{
    start();
    ASSERT_TRUE(modul->Zatwierdz(naglowek())) << widok->komunikaty.join('|').toStdString();
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozmag")), 2);
    // 2 000 000 for tank 1 and 500 000 for tank 3. The switch for 15 °C is off here.
    EXPECT_EQ(liczba(QStringLiteral("select sum(ilosc)::bigint from pozmag")), 2500000);
    EXPECT_EQ(silnik->wydruki, QStringList{QStringLiteral("drukarka")});
    EXPECT_EQ(reg->Status(), TDostPalAuto_Status::dpasNone);
    // The reading ids are cleared with the status, so the same readings cannot be received twice.
    EXPECT_EQ(reg->NaglOdczytyZbiornikowID_DO(), 0);
    EXPECT_EQ(wydrukiPZ, QList<quint16>{33});

    // A report printed already from the assistant is not printed again.
    reg->SetStatus(TDostPalAuto_Status::dpasFinishOK);
    // The first save has cleared the run, so its status and tank readings are put back by hand.
    reg->SetNaglOdczytyZbiornikowID_OD(100);
    reg->SetNaglOdczytyZbiornikowID_DO(101);
    silnik->BylDrukowanyRaport = true;
    start();
    ASSERT_TRUE(modul->Zatwierdz(naglowek()));
    // Still the one printout of the first save. The run is reset all the same.
    EXPECT_EQ(silnik->wydruki.size(), 1);
    EXPECT_EQ(reg->Status(), TDostPalAuto_Status::dpasNone);
}

TEST_F(DostawaAutomatTest, AFailedSaveKeepsTheRunAndItsReport)
{
    // Only warehouse 13 is refused, so the lot of warehouse 11 may already be written when the
    // save fails. The count of 0 below then proves that it was rolled back.
    exec(QStringLiteral("create function fail_pb() returns trigger language plpgsql as $$ begin "
                        "if new.magazynid = 13 then raise exception 'zbiornik PB'; end if; return new; end $$;"
                        "create trigger pozmag_fail before insert on pozmag for each row execute function fail_pb()"));
    start();
    EXPECT_FALSE(modul->Zatwierdz(naglowek()));
    EXPECT_TRUE(widok->komunikaty.last().contains(QStringLiteral("zbiornik PB")));
    // The report is printed after a successful save only, so a failed one leaves no paper for a
    // receipt that does not exist.
    EXPECT_TRUE(silnik->wydruki.isEmpty());
    EXPECT_EQ(reg->Status(), TDostPalAuto_Status::dpasFinishOK);
    EXPECT_EQ(reg->NaglOdczytyZbiornikowID_DO(), 101);
    EXPECT_EQ(modul->Napelnienia().size(), 2u);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from pozmag")), 0);

    // The retry after the cause is gone saves, prints and resets.
    exec(QStringLiteral("drop trigger pozmag_fail on pozmag"));
    ASSERT_TRUE(modul->Zatwierdz(naglowek()));
    EXPECT_EQ(silnik->wydruki.size(), 1);
    EXPECT_EQ(reg->Status(), TDostPalAuto_Status::dpasNone);
}

TEST_F(DostawaAutomatTest, TheMMPlusTakesAPositionPerReportTank)
{
    for (const bool w15 : {false, true}) {
        SCOPED_TRACE(w15);
        global->WriteBool(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("IloscDostawaNaPZw15st"), w15);
        WidokMM widokMM;
        TKorStPalSrodowisko e;
        e.Sesja = db();
        e.Blokady = &manager;
        e.Zegar = &clock;
        e.TerminalID = 4;
        TModPrzesPalZDostawy mm(silnik.get(), e);
        // Has to precede StartAutomat, which already talks to the view.
        mm.SetWidokPrzesuniecia(&widokMM);
        ASSERT_TRUE(mm.StartAutomat()) << mm.OstatniKomunikat().toStdString();
        std::string s;
        // The quantity moved is the difference between the new stock and the present one, in
        // hundredths of a litre.
        for (const TPozKorStPalItem &p : mm.Pozycje())
            s += QStringLiteral("%1:%2 ").arg(p.Poz.ZbiornikID).arg((p.Poz.MaByc - p.Poz.Jest).toDecimalString(0)).toStdString();
        EXPECT_EQ(s, w15 ? "1:1980000 3:500000 " : "1:2000000 3:500000 ");
        EXPECT_EQ(widokMM.dialogiIlosci, 0);
        // One call for each of the two positions: prices still go through the view, quantities do
        // not.
        EXPECT_EQ(widokMM.ceny, 2);
        EXPECT_GE(widokMM.odswiezenia, 1);
    }
}

} // namespace
} // namespace vask::fuel
