// Fuellings written as sales documents: delivery notes and internal issues
// with their retries, the batch of a customer, the terminal's fleet
// fuelling, receipts and the terminal's invoice.

#include "sales/dmzaptrbo.h"

#include "db/sql/sqlquery.h"
#include "devices/fiscal/payterm/cardtrans.h"
#include "discounts/calculators/dmrabatabstract.h"
#include "seams/headoffice/dmskid.h"
#include "zaptrbofixture.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

// Grants a fixed amount off every position when asked to, and writes what it
// was given into the journal.
class KalkulatorFake : public discounts::TdmRabatAbstract
{
public:
    KalkulatorFake(const QSqlDatabase &db, std::shared_ptr<QStringList> log, Currency rabat)
        : discounts::TdmRabatAbstract(db), m_log(std::move(log)), m_rabat(rabat)
    {
    }
    // Each call leaves one Oblicz line and one Pozycja line per position, so the tests read from
    // the journal how often prices were worked out and from which starting price. The price is
    // logged before the discount is set, in zlotys and litres.
    void ObliczRabat() override
    {
        discounts::TPozycje &p = *Pozycje();
        *m_log << QStringLiteral("Oblicz karta=%1 kontrah=%2 zKarty=%3 komunikaty=%4")
                      .arg(KartaID()).arg(KontrahID()).arg(CzyKontrahentaWybranoZKarty()).arg(ShowErrorMessage);
        for (p.First(); !p.Eof(); p.Next()) {
            *m_log << QStringLiteral("Pozycja %1 cena=%2 ilosc=%3 magazyn=%4")
                          .arg(p.AsInteger(QStringLiteral("ID")))
                          .arg(p.AsCurrency(QStringLiteral("CenaBezRabatu")).toDecimalString(2),
                               p.AsCurrency(QStringLiteral("Ilosc")).toDecimalString(2))
                          .arg(p.AsInteger(QStringLiteral("MagazynID")));
            // The position has to be in edit mode before its fields are set, and Post stores them
            // before Next moves on.
            p.Edit();
            p.SetCurrency(QStringLiteral("RabatWartosc"), m_rabat);
            p.SetInteger(QStringLiteral("RabatTyp"), 0);
            p.Post();
        }
    }
    // The two single lookups hand out the same fixed amount with a zero percentage and log
    // nothing, so they never show up in what the tests count.
    void GetRabat4KontrahPozTow(qint32, qint32, Currency &w, int &proc) override { w = m_rabat; proc = 0; }
    void GetRabat4PozTow(qint32, Currency &w, int &proc) override { w = m_rabat; proc = 0; }

private:
    // Shared with the fixture, because the module owns the calculator and may destroy it before
    // the test reads the journal.
    std::shared_ptr<QStringList> m_log;
    Currency m_rabat;
};

// Stands in for the card register by writing to the journal only, so no row reaches the cardtrans
// table. A test that wants the row must clear the CardTrans factory first.
class CardTransFake : public devices::TdmCardTrans
{
public:
    explicit CardTransFake(std::shared_ptr<QStringList> log) : m_log(std::move(log)) {}
    void ZapiszTrans(qint32 NrTrans, Currency Wartosc, const QString &NumerKarty, const QDate &DataWaz, qint32 FormPlatID,
                     const QString &, const QString &NrTransTerminal, const QString &, const QString &TransDesc) override
    {
        *m_log << QStringLiteral("ZapiszTrans %1 %2 %3 %4 %5 %6 %7")
                      .arg(NrTrans)
                      .arg(Wartosc.toDecimalString(2), NumerKarty, DataWaz.toString(Qt::ISODate))
                      .arg(FormPlatID)
                      .arg(NrTransTerminal, TransDesc);
    }

private:
    std::shared_ptr<QStringList> m_log;
};

// Stands in for the head office queue. Quantity and price are logged with two decimals and the
// odometer with none, which is the form the expected strings rely on.
class SKIDFake : public headoffice::TdmSKID
{
public:
    explicit SKIDFake(std::shared_ptr<QStringList> log) : m_log(std::move(log)) {}
    void AddToQueue(qint32 PozTowID, Currency Ilosc, Currency CenaJedn, const QDateTime &Data, qint32 AutoID,
                    Currency Licznik) override
    {
        *m_log << QStringLiteral("AddToQueue %1 %2 %3 %4 %5 %6")
                      .arg(PozTowID)
                      .arg(Ilosc.toDecimalString(2), CenaJedn.toDecimalString(2), Data.toString(Qt::ISODate))
                      .arg(AutoID)
                      .arg(Licznik.toDecimalString(0));
    }

private:
    std::shared_ptr<QStringList> m_log;
};

// An engine whose saves fail as a test says: after writing the document, so
// that what it wrote must be undone; or by taking the fuelling away first, as
// another workstation booking it would.
class SilnikZBledem : public TdmDokRozch
{
public:
    SilnikZBledem(const QSqlDatabase &db, TDokRozchSrodowisko s, std::shared_ptr<int> zapisy, int nieudane,
                  int usunTankowanie)
        : TdmDokRozch(db, std::move(s)), m_zapisy(std::move(zapisy)), m_nieudane(nieudane),
          m_usunTankowanie(usunTankowanie), m_db(db)
    {
    }
    // Saves are counted from 1 and the first m_nieudane of them throw. With m_nieudane = 1 the
    // first save fails and the second passes; with 0 this class never throws by itself.
    void Zapisz(bool NieNadawajNumeruDok) override
    {
        const int n = ++*m_zapisy;
        // The delete runs on the engine's own connection, so it belongs to the transaction of the
        // save and is undone along with it. Zero means that no fuelling is taken away.
        if (m_usunTankowanie > 0) {
            db::SqlQuery q(m_db, QStringLiteral("delete from tankowania where id = :id"));
            q.bind(QStringLiteral(":id"), m_usunTankowanie);
            q.exec();
        }
        // The real save comes before the throw, so the rows are already in the database and a test
        // can see whether they were rolled back.
        TdmDokRozch::Zapisz(NieNadawajNumeruDok);
        if (n <= m_nieudane)
            throw EDokRozch(QStringLiteral("Zapis przerwany %1").arg(n), drcInny);
    }

private:
    // The count lives outside the engine, so it goes on when a retry builds a new one, and the
    // test can still read it once the engine is gone.
    std::shared_ptr<int> m_zapisy;
    int m_nieudane;
    int m_usunTankowanie;
    QSqlDatabase m_db;
};

// Runs the module against the test database with the calculator, card register and head office
// queue replaced by fakes that share one journal. The expected values below depend on the rows set
// up here.
class DokumentyTest : public ZapTrBOTest
{
protected:
    void SetUp() override
    {
        ZapTrBOTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        // Customer 40 has document kind 4 and customer 41 kind 3; 41 also has Opcje 32. Tests
        // choose between them to get an internal issue or a delivery note, and a fleet or an
        // ordinary customer.
        addContractor(db(), {.ID = 40, .Nazwa = "Transport RW", .NIP = "1234563218", .Miejscowosc = "Kraków",
                             .TypDokWy = 4, .KodKraju = "PL"});
        addContractor(db(), {.ID = 41, .Nazwa = "Flota Sp.", .NIP = "5260250274", .Miejscowosc = "Gdańsk",
                             .TypDokWy = 3, .Opcje = 32, .KodKraju = "PL"});
        // The car and the driver belong to customer 41. The number counter stands at 11, so the
        // first delivery note gets 12 and the pattern turns it into WZ 12/2024; a second one in
        // the same test gets 13.
        exec(QStringLiteral(
            "insert into auto (id, nrrej, kontrahid) values (30, 'KR 12345', 41);"
            "insert into bokierowca (id, nazwisko, imie, kontrahid) values (31, 'Kowalski', 'Jan', 41);"
            "insert into doknrgnr (id, doktyp, doksubtyp, dokbasenr, rok, stan, rodzaj, pattern) values "
            "(0, 3, 0, 11, 2024, 0, 0, 'WZ %n/20%r')"));
    }

    // Every module built from this environment writes to the fixture's journal through the
    // captured this, so it must not outlive the test. The discount defaults to zero, which leaves
    // prices as they came.
    TZapTrBOSrodowisko srodowiskoDok(Currency rabat = {})
    {
        TZapTrBOSrodowisko s = srodowiskoBO();
        s.Kalkulator = [this, rabat](const QSqlDatabase &db) {
            return std::make_unique<KalkulatorFake>(db, journal, rabat);
        };
        s.CardTrans = [this](const QSqlDatabase &) { return std::make_unique<CardTransFake>(journal); };
        s.SKID = [this](const QSqlDatabase &) { return std::make_unique<SKIDFake>(journal); };
        return s;
    }
    // Call this on the environment before a module is built from it. All engines made by the
    // factory share the counter zapisy, so the limit nieudane covers the whole test and not a
    // single engine.
    void nieudaneZapisy(TZapTrBOSrodowisko &s, int nieudane, int usunTankowanie = 0)
    {
        s.UtworzSilnik = [this, nieudane, usunTankowanie](const QSqlDatabase &db, TDokRozchSrodowisko sr) {
            return std::make_unique<SilnikZBledem>(db, std::move(sr), zapisy, nieudane, usunTankowanie);
        };
    }
    // 30 litres at 5.89 from nozzle 2 (no wrap) of dispenser 7.
    bool wz(TdmZapTrBO &bo, qint32 kontrah, qint32 wystaw = 0, bool flota = false)
    {
        // Both results start from values that no successful save would give, so a test that finds
        // a real id and amount knows that the call wrote them.
        dokID = -5;
        kwota = Currency();
        // Quantity and price go in as hundredths: 3000.00 stands for 30.00 litres and 589 for
        // 5.89, which makes 30 x 5.89 = 176.70. The remaining values are all different, so a
        // mixed-up field shows in the rows read back.
        return bo.ZapiszDokRozch(flota, 7, 70, zl("3000.00"), 11, 589, 2, kontrah, 31, 30, QStringLiteral("KA1"),
                                 QStringLiteral("KK1"), 9, 100500, dokID, kwota, QStringLiteral("ZL1"),
                                 QStringLiteral("KD7"), QStringLiteral("MPK1"), QStringLiteral("KOD1"),
                                 QStringLiteral("RK1"), zl("835"), zl("15.5"), wystaw);
    }
    // Joins the matching journal lines in the order they were written. The result is empty when
    // nothing matches, which is how tests assert that a fake was not called. Matching is
    // case-sensitive.
    std::string jesliZawiera(const char *tekst) { return journal->filter(QLatin1String(tekst)).join(QStringLiteral(" | ")).toStdString(); }

    std::shared_ptr<QStringList> journal = std::make_shared<QStringList>();
    std::shared_ptr<int> zapisy = std::make_shared<int>(0);
    qint32 dokID = 0;
    Currency kwota;
};

// A zero in wystaw leaves the choice to the customer's own kind, and any other value here
// overrides it. Customer 40 thus gives 4 by default and 3 on request, and customer 41 the other
// way round. The letter follows the kind: Z for 4, W for 3.
TEST_F(DokumentyTest, TheCustomersOwnKindOrTheAskedOneDecidesBetweenIssueAndDeliveryNote)
{
    struct Row
    {
        qint32 kontrah;
        qint32 wystaw;
        const char *wynik;
    };
    for (const Row &r : {Row{40, 0, "4 Z"}, Row{40, 3, "3 W"}, Row{41, 0, "3 W"}, Row{41, 4, "4 Z"}}) {
        SCOPED_TRACE(testing::Message() << r.kontrah << " " << r.wystaw);
        // Each round books the same fuelling 70, so its archive row from the round before has to
        // go first. The documents stay, which is why the queries select by dokID.
        exec(QStringLiteral("delete from tankarch"));
        TdmZapTrBO bo(db(), srodowiskoDok());
        ASSERT_TRUE(wz(bo, r.kontrah, r.wystaw));
        EXPECT_EQ(rows(QStringLiteral("select typdok, typtransakcji from nagldokrozch where id = %1").arg(dokID)),
                  r.wynik);
        EXPECT_EQ(bo.DokID, dokID);
        EXPECT_EQ(kwota, zl("176.70"));
        EXPECT_EQ(bo.Tank_KwotaDokumentu, zl("176.70"));
        EXPECT_EQ(bo.Tank_CenaJedn, zl("5.89"));
        // The engine is released by the time the call returns, so callers must take the id and the
        // amounts from the module's own fields.
        EXPECT_EQ(bo.pDokRozch(), nullptr);
    }
}

// Follows one fuelling into every table it touches. The units differ on the way: document
// positions and the totalizer keep hundredths, while the archive keeps litres and zlotys.
TEST_F(DokumentyTest, ADeliveryNoteCarriesTheFleetDataAndBooksTheFuelling)
{
    TdmZapTrBO bo(db(), srodowiskoDok());
    ASSERT_TRUE(wz(bo, 41, 0, true));
    // The bit 131072 marks the document as fleet. The total is kept in hundredths, so 176.70 is
    // read back as 17670, and the number is 12 because the counter stood at 11.
    EXPECT_EQ(rows(QStringLiteral("select nrdok, kontrahid, standokumentu & 131072, idauto, numerrej, nrkartaauto, "
                                  "idkierowca, odbiorcadok, nrkartakierowca, kontoid, licznikkm, mpk, kodkoszt, rodzkoszt, "
                                  "kartadrogowa, coalesce(platnikid, 0), razemwartosc, data from nagldokrozch "
                                  "where id = %1").arg(dokID)),
              "WZ 12/2024 41 131072 30 KR 12345 KA1 31 Kowalski Jan KK1 9 100500 MPK1 KOD1 RK1 KD7 0 17670 "
              "2024-03-05T14:07:09.000");
    EXPECT_EQ(rows(QStringLiteral("select bogestosc, botemperatura from dodnagrozch where id = %1").arg(dokID)),
              "835.0000 15.5000");
    EXPECT_EQ(rows("select ilosc, cenajed, cenajednprzedrabatem from pozdokrozch"), "3000.0000 589 589");
    // The archive row must point at the sale position just written; it is the only one here, so
    // max(id) finds it.
    EXPECT_EQ(rows("select t.id, t.ilosc, t.cenajedn, t.bozlecenie, t.poztrsprzid = (select max(id) from poztrsprz) "
                   "from tankarch t"),
              "70 30.0000 5.8900 ZL1 true");
    // The totalizer counts in the same hundredths as the quantity passed in: 500 at the start plus
    // 3000 gives 3500.
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where id = 2"), "3500");
    EXPECT_EQ(rows("select stanakt from zbiornik where id = 2"), "0.0000");
    // The card is empty although KA1 and KK1 were passed, because cards reach the calculator only
    // when the setting KartaKontrahentaJakoRabatowa is on.
    EXPECT_EQ(jesliZawiera("Oblicz"), "Oblicz karta= kontrah=41 zKarty=1 komunikaty=0");
    EXPECT_EQ(jesliZawiera("Pozycja"), "Pozycja 1 cena=5.89 ilosc=30.00 magazyn=4");
}

TEST_F(DokumentyTest, OnlyAFleetDocumentOfAFleetCustomerIsMarkedAsFleet)
{
    // Gives both customers the same document kind, so that the kind cannot explain the difference
    // in the fleet bit. The bit then needs both the flota argument and the right customer: either
    // one alone leaves 0.
    exec(QStringLiteral("update kontrahent set typdokwy = 3 where id = 40"));
    struct Row
    {
        qint32 kontrah;
        bool flota;
        const char *stan;
    };
    for (const Row &r : {Row{41, false, "0"}, Row{40, true, "0"}, Row{41, true, "131072"}}) {
        SCOPED_TRACE(r.kontrah);
        exec(QStringLiteral("delete from tankarch"));
        TdmZapTrBO bo(db(), srodowiskoDok());
        ASSERT_TRUE(wz(bo, r.kontrah, 0, r.flota));
        EXPECT_EQ(rows(QStringLiteral("select coalesce(standokumentu, 0) & 131072 from nagldokrozch where id = %1")
                           .arg(dokID)),
                  r.stan);
    }
}

// The first save writes its rows and throws, the second succeeds. One document, one position and
// one archive row prove that the first attempt was rolled back in full before the retry.
TEST_F(DokumentyTest, AFailedFirstSaveIsRetriedAndTheTotalizerMovesOnce)
{
    TZapTrBOSrodowisko s = srodowiskoDok();
    nieudaneZapisy(s, 1);
    TdmZapTrBO bo(db(), s);
    ASSERT_TRUE(wz(bo, 41));
    EXPECT_EQ(*zapisy, 2);
    // The number is still 12: the one drawn by the failed attempt went back with the rollback, so
    // the retry leaves no gap.
    EXPECT_EQ(rows("select count(*), max(nrdok) from nagldokrozch"), "1 WZ 12/2024");
    EXPECT_EQ(rows("select count(*) from pozdokrozch"), "1");
    EXPECT_EQ(rows("select count(*) from tankarch"), "1");
    // 3500 and not 6500, so the failed attempt did not move the totalizer as well.
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where id = 2"), "3500");
    // The wait is measured on the fixture's clock: 2000 ms for one failed save, and 4000 ms in the
    // next test, where both saves fail.
    EXPECT_EQ(clock.waitedMs(), 2000);
    const QString log = logBO();
    EXPECT_TRUE(log.contains(QStringLiteral("EDokRozch - Zapis przerwany 1"))) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("Kolejna próba ...")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Tworzy dokument ...")), 2);
}

TEST_F(DokumentyTest, TwoFailedSavesLeaveNothingOfTheDocumentNorOnTheTotalizer)
{
    // Gives the tank a stock, so that a withdrawal left behind by a failed save would show: 10000
    // less 3000 would read 7000.
    exec(QStringLiteral("update zbiornik set stanakt = 10000 where id = 2"));
    TZapTrBOSrodowisko s = srodowiskoDok();
    nieudaneZapisy(s, 2);
    TdmZapTrBO bo(db(), s);
    try {
        wz(bo, 41);
        // Reached only when the call returns normally. The try block is used so that the message
        // can be checked too: it is the one from the second and last attempt.
        ADD_FAILURE() << "no error";
    } catch (const EBODokRozch &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Zapis przerwany 2"));
    }
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select count(*) from pozdokrozch), "
                   "(select count(*) from poztrsprz), (select count(*) from tankarch)"),
              "0 0 0 0");
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where id = 2"), "500");
    EXPECT_EQ(rows("select stanakt from zbiornik where id = 2"), "10000.0000");
    EXPECT_EQ(clock.waitedMs(), 4000);
    EXPECT_TRUE(logBO().contains(QStringLiteral("Przekroczono maksymalną ilość prób zapisu !")));
    // The engine is released after a failure as well as after a success.
    EXPECT_EQ(bo.pDokRozch(), nullptr);
}

TEST_F(DokumentyTest, ATotalizerThatFailsToMoveIsMovedAgainASecondLater)
{
    // The trigger rejects the first update of a totalizer and lets later ones pass. It counts with
    // a sequence because nextval is not undone by a rollback; a counter kept in a table would be
    // reset with the failed update and the trigger would reject every attempt.
    exec(QStringLiteral(
        "create sequence blad_licznika;"
        "create function blad_licznika() returns trigger language plpgsql as $$ begin "
        "if nextval('blad_licznika') = 1 then raise exception 'licznik zajety'; end if; return new; end $$;"
        "create trigger blad_licznika before update on polzbdisp for each row execute function blad_licznika()"));
    TdmZapTrBO bo(db(), srodowiskoDok());
    ASSERT_TRUE(wz(bo, 41));
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where id = 2"), "3500");
    // Only the totalizer step is repeated, after one second; a repeated save of the document would
    // have waited 2000 ms.
    EXPECT_EQ(clock.waitedMs(), 1000);
    const QString log = logBO();
    EXPECT_TRUE(log.contains(QStringLiteral("EDatabaseError - UstawLicznik - "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Wykonuje \"UstawLicznik\" ponownie")));
}

TEST_F(DokumentyTest, EveryStepOfTheSaveIsLoggedInItsOrder)
{
    bool przedZatwierdzeniem = false;
    TdmZapTrBO bo(db(), srodowiskoDok());
    // The handler runs inside the save, when the document already has its id but is not yet
    // committed.
    bo.onBeforeCommit = [&](TdmDokRozch &d) { przedZatwierdzeniem = d.DokID() > 0; };
    ASSERT_TRUE(wz(bo, 41));
    EXPECT_TRUE(przedZatwierdzeniem);
    const QString log = logBO();
    // The steps are listed in the order they must appear in the log. The first one shows the raw
    // arguments, with 3000 and 589 still in hundredths, while the price on the position is already
    // 5.89.
    const QStringList kroki = {
        QStringLiteral("Zapis Tankowanie IDDisp:7, TankowanieID:70, Ilosc:3000, CenaJedn:589, IdWaz:2, KontrahentID:41, "
                       "KierowcaID:31, AutoID:30, NrKartaAuto:KA1, NrKartaKierowca:KK1 "),
        QStringLiteral("Tworzy dokument ..."),
        QStringLiteral("Dodaje pozycje CenaBezRabatu 5.89"),
        QStringLiteral("Dodaje rabat: 0.00"),
        QStringLiteral("Start zapis dok..."),
        QStringLiteral("Zapis dokumentu"),
        QStringLiteral("Zdjęcie ze zbiornika"),
        QStringLiteral("Zapis do TankArch"),
        QStringLiteral("Wykonuje \"onBeforeCommit\" "),
        QStringLiteral("Zapisał dokument nr: WZ 12/2024\r\n"),
    };
    // Each search starts after the place where the previous step was found, so a step that is
    // present but too early counts as absent. When a step is not found the position stays where it
    // was, and the following steps are still checked.
    qsizetype od = 0;
    for (const QString &k : kroki) {
        const qsizetype i = log.indexOf(k, od);
        EXPECT_GE(i, 0) << k.toStdString() << "\n" << log.toStdString();
        if (i >= 0)
            od = i + 1;
    }
    EXPECT_FALSE(log.contains(QStringLiteral("Kolejna próba")));
    // The file name carries the date of the fixture's clock, not that of the machine.
    const QString plik = GetLogFolder() + QStringLiteral("BOZapDok2024-03-05.log");
    EXPECT_TRUE(QFile::exists(plik)) << plik.toStdString();
}

TEST_F(DokumentyTest, TheCardSuffixIsAppendedToTheNumberOnlyWhenItIsSet)
{
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DokNrKartaSuffixOn"), true);
    // The switch is on in both rounds and only the text changes. The empty suffix leaves WZ
    // 12/2024; the second round draws the next number and gives WZ 13/2024/F.
    for (const char *suffix : {"", "/F"}) {
        SCOPED_TRACE(suffix);
        exec(QStringLiteral("delete from tankarch"));
        reg->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("DokNrKartaSuffix"), QLatin1String(suffix));
        TdmZapTrBO bo(db(), srodowiskoDok());
        ASSERT_TRUE(wz(bo, 41));
        const QString nr = QStringLiteral("WZ %1/2024%2").arg(*suffix ? 13 : 12).arg(QLatin1String(suffix));
        EXPECT_EQ(rows(QStringLiteral("select nrdok from nagldokrozch where id = %1").arg(dokID)), nr.toStdString());
        EXPECT_EQ(bo.NrDok, nr);
        EXPECT_EQ(logBO().contains(QStringLiteral("osUpdNrDok Suffix:/F")), *suffix != 0);
    }
}

// The setting is off by default, so the first document leaves no queue entry. After switching it
// on, the entry carries the goods, litres, price, time of the fuelling, car 30 and odometer
// 100500.
TEST_F(DokumentyTest, TheSaleIsQueuedForTheHeadOfficeOnlyWhenSwitchedOn)
{
    {
        TdmZapTrBO bo(db(), srodowiskoDok());
        ASSERT_TRUE(wz(bo, 41));
        EXPECT_EQ(jesliZawiera("AddToQueue"), "");
    }
    exec(QStringLiteral("delete from tankarch"));
    reg->WriteBool(QStringLiteral("SKID"), QStringLiteral("SKIDOn"), true);
    TdmZapTrBO bo(db(), srodowiskoDok());
    ASSERT_TRUE(wz(bo, 41));
    EXPECT_EQ(jesliZawiera("AddToQueue"), "AddToQueue 11 30.00 5.89 2024-03-05T14:07:09 30 100500");
}

// Customer 99 does not exist. Such an error is not a failed save, so it must arrive as a
// std::runtime_error with the operation's name in front and not as EBODokRozch, which callers
// receive when saving itself failed.
TEST_F(DokumentyTest, AnotherFailureIsRaisedWithTheOperationsName)
{
    TdmZapTrBO bo(db(), srodowiskoDok());
    try {
        wz(bo, 99);
        ADD_FAILURE() << "no error";
    } catch (const EBODokRozch &) {
        ADD_FAILURE() << "not a save failure";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "TdmZapTrBO.ZapiszDokRozch BO Kontrahent o podanym identyfikatorze nie istnieje!");
    }
    EXPECT_TRUE(logBO().contains(
        QStringLiteral("EDokRozch - TdmZapTrBO.ZapiszDokRozch - Kontrahent o podanym identyfikatorze nie istnieje!")));
    // The totalizer must not move for a document that was never written.
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where id = 2"), "500");
}

TEST_F(DokumentyTest, AnEmptyListOfFuellingsWritesNothing)
{
    TdmZapTrBO bo(db(), srodowiskoDok());
    // An id that no document can have shows that the call leaves the caller's variable alone when
    // it answers false.
    qint32 id = -3;
    Currency k = zl("1");
    EXPECT_FALSE(bo.ZapiszDokRozchTankowania(41, 31, 30, QStringLiteral("KA1"), QString(), 0, id, k));
    // A list that holds rows but is not active counts as empty too, so the second call must end
    // like the first.
    bo.vtTankowania.Wiersze << TTankowanieVT{70, 7, 2, 2, 11, zl("100"), zl("589"), zl("5.89"), 0};
    bo.vtTankowania.Active = false;
    EXPECT_FALSE(bo.ZapiszDokRozchTankowania(41, 31, 30, QStringLiteral("KA1"), QString(), 0, id, k));
    EXPECT_EQ(id, -3);
    EXPECT_EQ(journal->size(), 0);
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select totalizerilosc from polzbdisp where id = 2)"),
              "0 500");
    // One line for each of the two calls.
    EXPECT_EQ(logBO().count(QStringLiteral("Brak pozycji dokumentu KontrahentID:41, KierowcaID:31, AutoID:30, "
                                           "NrKartaAuto:KA1, NrKartaKierowca:.")),
              2);
}

// The discount of 0.10 comes off each price separately: 5.89 becomes 5.79 and 6.00 becomes 5.90.
// The total is 30 x 5.79 + 10 x 5.90 = 173.70 + 59.00 = 232.70.
TEST_F(DokumentyTest, SeveralFuellingsBecomeOneDocumentWithAPositionEach)
{
    TdmZapTrBO bo(db(), srodowiskoDok(zl("0.10")));
    // Quantity and price are in hundredths and the value in zlotys: 3000 at 589 is 176.70. The
    // fourth field is the nozzle, so the two fuellings move different totalizers.
    bo.vtTankowania.Wiersze << TTankowanieVT{70, 7, 2, 1, 11, zl("3000"), zl("589"), zl("176.70"), 0}
                            << TTankowanieVT{71, 7, 2, 2, 11, zl("1000"), zl("600"), zl("60.00"), 0};
    qint32 id = 0;
    Currency k;
    ASSERT_TRUE(bo.ZapiszDokRozchTankowania(40, 31, 30, QStringLiteral("KA1"), QString(), 9, id, k));
    EXPECT_EQ(rows(QStringLiteral("select typdok, typtransakcji, licznikkm, coalesce(kartadrogowa, '-') "
                                  "from nagldokrozch where id = %1").arg(id)),
              "4 Z 0 -");
    EXPECT_EQ(rows("select ilosc, cenajed from pozdokrozch order by id"), "3000.0000 579 | 1000.0000 590");
    EXPECT_EQ(k, zl("232.70"));
    EXPECT_EQ(rows("select t.id, t.wazid, t.ilosc, t.cenajedn, coalesce(t.bozlecenie, '-'), s.id is not null "
                   "from tankarch t left join poztrsprz s on s.id = t.poztrsprzid order by t.id"),
              "70 1 30.0000 5.7900 - true | 71 2 10.0000 5.9000 - true");
    // Nozzle 1 stands at 999000 and wraps at a million: 999000 + 3000 = 1002000 leaves 2000, and
    // the overflow is recorded in przesdystr. Nozzle 2 goes from 500 to 1500 without wrapping.
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp order by id"), "2000 | 1500");
    EXPECT_EQ(rows("select przyczyna from przesdystr"), "Przekroczenie wielkości licznika");
    // Each row of the list gets the id of its own position, which links every archived fuelling to
    // the right sale position.
    EXPECT_NE(bo.vtTankowania.Wiersze[0].PozID, bo.vtTankowania.Wiersze[1].PozID);
    // In a batch the calculator sees the fuelling's id as the position id, whereas a single
    // fuelling is passed as position 1. The warehouse follows the nozzle: 3 for nozzle 1 and 4 for
    // nozzle 2.
    EXPECT_EQ(jesliZawiera("Pozycja"), "Pozycja 70 cena=5.89 ilosc=30.00 magazyn=3 | Pozycja 71 cena=6.00 "
                                       "ilosc=10.00 magazyn=4");
    EXPECT_EQ(logBO().count(QStringLiteral("Zapis Tankowan IDDisp:7, TankowanieID:7")), 2);
}

// Both attempts fail, as in the test of a single fuelling, but here the error ends in the log and
// the caller gets false instead of an exception. Callers of the batch must therefore check the
// result.
TEST_F(DokumentyTest, ABatchThatCannotBeSavedIsLoggedAndAnsweredFalse)
{
    TZapTrBOSrodowisko s = srodowiskoDok();
    nieudaneZapisy(s, 2);
    TdmZapTrBO bo(db(), s);
    bo.vtTankowania.Wiersze << TTankowanieVT{70, 7, 2, 2, 11, zl("1000"), zl("589"), zl("58.90"), 0};
    qint32 id = 0;
    Currency k;
    EXPECT_FALSE(bo.ZapiszDokRozchTankowania(41, 31, 30, QString(), QString(), 0, id, k));
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select totalizerilosc from polzbdisp where id = 2)"),
              "0 500");
    EXPECT_TRUE(logBO().contains(QStringLiteral("EBODokRozch - TdmZapTrBO.ZapiszDokRozchTankowania - Zapis przerwany 2")));
}

TEST_F(DokumentyTest, TheTotalizersOfABatchThatFailToMoveAreMovedAgainFiveSecondsLater)
{
    // The second update is the one rejected, so one nozzle has already been updated when the other
    // fails.
    exec(QStringLiteral(
        "create sequence blad_licznika;"
        "create function blad_licznika() returns trigger language plpgsql as $$ begin "
        "if nextval('blad_licznika') = 2 then raise exception 'licznik zajety'; end if; return new; end $$;"
        "create trigger blad_licznika before update on polzbdisp for each row execute function blad_licznika()"));
    TdmZapTrBO bo(db(), srodowiskoDok());
    bo.vtTankowania.Wiersze << TTankowanieVT{70, 7, 2, 1, 11, zl("100"), zl("589"), zl("5.89"), 0}
                            << TTankowanieVT{71, 7, 2, 2, 11, zl("200"), zl("589"), zl("11.78"), 0};
    qint32 id = 0;
    Currency k;
    ASSERT_TRUE(bo.ZapiszDokRozchTankowania(41, 31, 30, QString(), QString(), 0, id, k));
    // Each nozzle moved exactly once: 999000 + 100 and 500 + 200. Had the repeat added to the
    // nozzle that had already moved, one of these values would be too high.
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp order by id"), "999100 | 700");
    EXPECT_EQ(clock.waitedMs(), 5000);
    EXPECT_TRUE(logBO().contains(QStringLiteral("Wykonuje \"UstawLicznik\" ponownie")));
}

TEST_F(DokumentyTest, TheCustomersCardGoesToTheCalculatorOnlyWhenItCountsAsADiscountCard)
{
    {
        TdmZapTrBO bo(db(), srodowiskoDok());
        ASSERT_TRUE(wz(bo, 41));
    }
    reg->WriteBool(QStringLiteral("Rabaty"), QStringLiteral("KartaKontrahentaJakoRabatowa"), true);
    exec(QStringLiteral("delete from tankarch"));
    TdmZapTrBO bo(db(), srodowiskoDok());
    EXPECT_TRUE(bo.KartaKontrahentaJakoRabatowa());
    ASSERT_TRUE(wz(bo, 41));
    bo.vtTankowania.Wiersze << TTankowanieVT{71, 7, 2, 2, 11, zl("100"), zl("589"), zl("5.89"), 0};
    qint32 id = 0;
    Currency k;
    ASSERT_TRUE(bo.ZapiszDokRozchTankowania(41, 31, 30, QString(), QStringLiteral("KK9"), 0, id, k));
    // With the setting off no card is passed. With it on, the single fuelling has both cards and
    // the car's KA1 is taken; the batch has no car card, so the driver's KK9 is used.
    EXPECT_EQ(jesliZawiera("Oblicz"), "Oblicz karta= kontrah=41 zKarty=1 komunikaty=0 | Oblicz karta=KA1 kontrah=41 "
                                      "zKarty=1 komunikaty=0 | Oblicz karta=KK9 kontrah=41 zKarty=1 komunikaty=0");
}

TEST_F(DokumentyTest, TheCalculatorOfTheDiscountSettingPricesTheFuelling)
{
    for (const char *typ : {"", "KAMBRO", "CENABAZOWAPLUS"}) {
        SCOPED_TRACE(typ);
        exec(QStringLiteral("delete from tankarch"));
        reg->WriteString(QStringLiteral("Rabaty"), QStringLiteral("RabatyTyp"), QLatin1String(typ));
        TZapTrBOSrodowisko s = srodowiskoDok();
        // Clearing the factory takes the fake away, and the module then picks a calculator by the
        // setting RabatyTyp. The price must come out as 589 with each of the three values.
        s.Kalkulator = {};
        TdmZapTrBO bo(db(), s);
        ASSERT_TRUE(wz(bo, 41));
        EXPECT_EQ(rows(QStringLiteral("select cenajed from pozdokrozch p join nagldokrozch n on n.id = "
                                      "p.nagldokrozchid where n.id = %1").arg(dokID)),
                  "589");
    }
}

TEST_F(DokumentyTest, AnEmptyListNeverReachesTheDatabase)
{
    TZapTrBOSrodowisko s = srodowiskoDok();
    // Any attempt to connect fails, so touching the database would leave an error in the log under
    // the operation's name. The log lines checked below show that the list is examined first.
    s.Polacz = [](QSqlDatabase &, QString &blad) {
        blad = QStringLiteral("brak serwera");
        return false;
    };
    QSqlDatabase zamknieta = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("zaptrbo_pusta"));
    {
        TdmZapTrBO bo(db(), s);
        bo.SetOraSession(zamknieta);
        // Clears what building the module and changing the session may have logged, so that the
        // checks see only the lines of the call.
        usunLog();
        qint32 id = 0;
        Currency k;
        EXPECT_FALSE(bo.ZapiszDokRozchTankowania(41, 0, 0, QString(), QString(), 0, id, k));
        const QString log = logBO();
        EXPECT_TRUE(log.contains(QStringLiteral("Brak pozycji dokumentu KontrahentID:41")));
        EXPECT_FALSE(log.contains(QStringLiteral("TdmZapTrBO.ZapiszDokRozchTankowania"))) << log.toStdString();
    }
    // Qt requires that no QSqlDatabase object still uses a connection when it is removed. That is
    // why the module lives in its own block above and the local handle is emptied first.
    zamknieta = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("zaptrbo_pusta"));
}

TEST_F(DokumentyTest, TheStepLogKeepsTwentyOneDailyFiles)
{
    const QDir dir(GetLogFolder());
    // With the clock at 2024-03-05, 20 days back is 2024-02-14 and 22 days back is 2024-02-12, one
    // on each side of the limit. Both files are created just now, so only the date in the name can
    // tell them apart.
    for (int dni : {20, 22}) {
        QFile f(dir.filePath(QStringLiteral("BOZapDok%1.log").arg(clock.now().date().addDays(-dni).toString(Qt::ISODate))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TdmZapTrBO bo(db(), srodowiskoDok());
    ASSERT_TRUE(wz(bo, 41));
    EXPECT_TRUE(dir.exists(QStringLiteral("BOZapDok2024-02-14.log")));
    EXPECT_FALSE(dir.exists(QStringLiteral("BOZapDok2024-02-12.log")));
    EXPECT_TRUE(dir.exists(QStringLiteral("BOZapDok2024-03-05.log")));
}

class TerminalTest : public DokumentyTest
{
protected:
    // Unlike wz, the terminal's call takes the price in zlotys, 5.89, while the quantity stays in
    // hundredths of a litre. It also takes the document kind directly and the data of the payment
    // card.
    bool flota(TdmZapTrBO &bo, qint32 typ = 3, bool naFlote = false)
    {
        dokID = 0;
        return bo.RozoReraroru_ZapiszDokRozch(typ, 7, 70, zl("3000.00"), 11, zl("5.89"), 2, 41, 31, 0, 30,
                                              QStringLiteral("KA1"), QStringLiteral("KK1"), 0, 120000, dokID, kwota,
                                              QStringLiteral("ZL2"), QString(), QString(), QString(), QString(),
                                              naFlote, Currency(), Currency(), QStringLiteral("7788"),
                                              QDateTime(QDate(2026, 12, 31), QTime()), QStringLiteral("T-55"));
    }
};

TEST_F(TerminalTest, WithoutADiscountTheDispenserPriceStands)
{
    TdmZapTrBO bo(db(), srodowiskoDok());
    ASSERT_TRUE(flota(bo, 3, true));
    // The terminal's card number goes into its own column and is also put in front of the driver's
    // name in odbiorcadok.
    EXPECT_EQ(rows(QStringLiteral("select typdok, typtransakcji, nrkartatransakcja, odbiorcadok, "
                                  "standokumentu & 131072 from nagldokrozch where id = %1").arg(dokID)),
              "3 W 7788 7788 Kowalski Jan 131072");
    EXPECT_EQ(rows("select cenajed, cenajednprzedrabatem from pozdokrozch"), "589 589");
    EXPECT_EQ(rows("select id, cenajedn, bozlecenie from tankarch"), "70 5.8900 ZL2");
    EXPECT_EQ(rows("select totalizerilosc from polzbdisp where id = 2"), "3500");
    // With no discount the calculator is asked once and its result stands; the next test shows the
    // second pass that a discount brings.
    EXPECT_EQ(journal->filter(QStringLiteral("Pozycja")).size(), 1);
    EXPECT_EQ(jesliZawiera("ZapiszTrans"), "");
}

// The first pass, at the dispenser price of 5.89, finds a discount, so the position is priced
// again from the catalogue price of 6.00. The result is 6.00 - 0.20 = 5.80, and 30 x 5.80 =
// 174.00; taken off the dispenser price it would have been 5.69.
TEST_F(TerminalTest, ADiscountIsTakenOffTheCataloguePrice)
{
    TdmZapTrBO bo(db(), srodowiskoDok(zl("0.20")));
    ASSERT_TRUE(flota(bo));
    EXPECT_EQ(jesliZawiera("Pozycja"), "Pozycja 1 cena=5.89 ilosc=30.00 magazyn=4 | Pozycja 1 cena=6.00 ilosc=30.00 "
                                       "magazyn=4");
    EXPECT_EQ(rows("select cenajed, cenajednprzedrabatem from pozdokrozch"), "580 600");
    EXPECT_EQ(kwota, zl("174.00"));
}

TEST_F(TerminalTest, AFailedTerminalDocumentIsLoggedAndAnsweredFalse)
{
    TZapTrBOSrodowisko s = srodowiskoDok();
    nieudaneZapisy(s, 1);
    TdmZapTrBO bo(db(), s);
    EXPECT_FALSE(flota(bo));
    // The terminal's document is saved once and not retried, in contrast to wz, and the failure
    // comes back as false.
    EXPECT_EQ(*zapisy, 1);
    EXPECT_EQ(rows("select (select count(*) from nagldokrozch), (select count(*) from tankarch), "
                   "(select totalizerilosc from polzbdisp where id = 2)"),
              "0 0 500");
    const QString log = logBO();
    // The quantity 3000.00 is logged with a thousands separator between 3 and 000,00. The two
    // halves are checked apart, so the test does not depend on which character that is.
    EXPECT_TRUE(log.contains(QStringLiteral("EDokRozch - Zapis przerwany 1  ilość:3"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("000,00")));
    EXPECT_TRUE(log.contains(QStringLiteral("EBODokRozch - TdmZapTrBO.RozoReraroru_ZapiszDokRozch - Zapis przerwany 1")));
}

TEST_F(TerminalTest, ASaleNumberWhoseDrawingIsRolledBackIsDrawnAgainBySaving)
{
    // The first commit touching the sale counter fails; the later ones pass.
    exec(QStringLiteral(
        "create sequence proba_licznika;"
        "create function odrzuc_pierwszy() returns trigger language plpgsql as $$ begin "
        "if new.doktyp = 14 and nextval('proba_licznika') = 1 then raise exception 'licznik zajety'; end if; "
        "return null; end $$;"
        "create constraint trigger odrzuc_pierwszy after insert or update on doknrgnr "
        "deferrable initially deferred for each row execute function odrzuc_pierwszy()"));
    TdmZapTrBO bo(db(), srodowiskoDok());
    ASSERT_TRUE(flota(bo));
    // The second call overwrites dokID, so the first document's id is kept for the comparison at
    // the end.
    const qint32 pierwszy = dokID;
    EXPECT_GT(pierwszy, 0);
    EXPECT_TRUE(logBO().contains(QStringLiteral("Numer transakcji nie nadany przed zapisem (nada go zapis): ")))
        << logBO().toStdString();
    exec(QStringLiteral("delete from tankarch"));
    TdmZapTrBO drugi(db(), srodowiskoDok());
    ASSERT_TRUE(flota(drugi));
    // The first document still got a number although its early drawing was rolled back, and the
    // second one did not receive the same number again.
    EXPECT_EQ(rows(QStringLiteral("select count(distinct nrtransakcji), min(nrtransakcji) > 0 from nagldokrozch "
                                  "where id in (%1, %2)")
                       .arg(pierwszy)
                       .arg(dokID)),
              "2 true");
}

// Receipts are given only the id of a fuelling, so its row must be waiting in tankowania. The
// document tests pass all the data as arguments instead.
class ParagonTest : public DokumentyTest
{
protected:
    void SetUp() override
    {
        DokumentyTest::SetUp();
        if (HasFatalFailure())
            return;
        tankowanie(77, 3000, 589, 2);
    }
};

TEST_F(ParagonTest, AReceiptForAFuellingArchivesAndRemovesIt)
{
    struct Row
    {
        qint32 forma;
        const char *typ;
    };
    for (const Row &r : {Row{3, "K"}, Row{1, "G"}, Row{2, ""}}) {
        SCOPED_TRACE(r.forma);
        exec(QStringLiteral("delete from tankarch; delete from poztrsprz;"));
        // Every form of payment gets a fuelling of its own, 80, 78 and 79, none of which collides
        // with 77 from SetUp.
        tankowanie(77 + r.forma, 3000, 589, 2);
        TdmZapTrBO bo(db(), srodowiskoDok());
        const qint32 nr = bo.ZapiszParagonNaTank(77 + r.forma, r.forma, 5, 2);
        EXPECT_GT(nr, 0);
        EXPECT_EQ(bo.NrTrans, nr);
        EXPECT_EQ(bo.Tank_KwotaDokumentu, zl("176.70"));
        EXPECT_EQ(rows("select coalesce(typtransakcji, ''), kasaid from poztrsprz"), std::string(r.typ) + " 2");
        // The fuelling moves from tankowania to the archive: 3000 and 589 become 30.0000 and
        // 5.8900, the row is linked to the receipt's position, and the waiting row is gone.
        EXPECT_EQ(rows(QStringLiteral("select id, ilosc, cenajedn, poztrsprzid = (select id from poztrsprz) "
                                      "from tankarch")),
                  QStringLiteral("%1 30.0000 5.8900 true").arg(77 + r.forma).toStdString());
        EXPECT_EQ(rows(QStringLiteral("select count(*) from tankowania where id = %1").arg(77 + r.forma)), "0");
        EXPECT_EQ(rows(QStringLiteral("select tabledok, formaplid from fpldok where dokid = %1").arg(bo.NaglTrID)),
                  QStringLiteral("104 %1").arg(r.forma).toStdString());
    }
    // Receipts are kept in the sales tables and must not create a document header, in any of the
    // three rounds.
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
}

TEST_F(ParagonTest, AFuellingBookedMeanwhileRollsTheReceiptBack)
{
    TZapTrBOSrodowisko s = srodowiskoDok();
    // With zero failures the engine itself never throws. It only deletes fuelling 77 ahead of the
    // save, so the error has to come from the module when it finds the row gone.
    nieudaneZapisy(s, 0, 77);
    TdmZapTrBO bo(db(), s);
    try {
        bo.ZapiszParagonNaTank(77, 1, 5, 2);
        ADD_FAILURE() << "no error";
    } catch (const EBODokRozch &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tankowanie 77, nie istnieje "));
    }
    // The last value is 1 because the deletion ran in the same transaction and came back with the
    // rollback; the receipt, its position and the archive row are all undone.
    EXPECT_EQ(rows("select (select count(*) from poztrsprz), (select count(*) from nagltr), (select count(*) from "
                   "tankarch), (select count(*) from tankowania where id = 77)"),
              "0 0 0 1");
}

TEST_F(ParagonTest, ATerminalReceiptPaidByCardRecordsTheCardTransaction)
{
    struct Row
    {
        qint32 forma;
        const char *typ;
        int karty;
    };
    for (const Row &r : {Row{3, "K", 1}, Row{1, "G", 0}}) {
        SCOPED_TRACE(r.forma);
        exec(QStringLiteral("delete from tankarch; delete from poztrsprz; delete from cardtrans;"));
        tankowanie(80 + r.forma, 3000, 589, 2);
        TZapTrBOSrodowisko s = srodowiskoDok();
        // Takes the fake away, so that a real row is written to cardtrans and can be read back.
        s.CardTrans = {};
        TdmZapTrBO bo(db(), s);
        // The transaction number comes from the terminal: 903 or 901 is returned unchanged and
        // stored with the position, not drawn from a counter.
        const qint32 nr = bo.RozoReraroru_ZapiszParagonZTankowania(
            900 + r.forma, 55, 6, 0, Currency(), Currency(), 80 + r.forma, r.forma, QStringLiteral("4111"),
            QDateTime(QDate(2027, 1, 31), QTime()), QStringLiteral("T-9"), QString(), QStringLiteral("VISA"), 0, 0);
        EXPECT_EQ(nr, 900 + r.forma);
        EXPECT_EQ(rows("select typtransakcji, numer from poztrsprz"),
                  QStringLiteral("%1 %2").arg(QLatin1String(r.typ)).arg(900 + r.forma).toStdString());
        // Only payment form 3 leaves a card transaction here, even though the card data is passed
        // in both rounds.
        EXPECT_EQ(rows("select count(*) from cardtrans"), std::to_string(r.karty));
        if (r.karty) {
            EXPECT_EQ(rows("select nrtransakcji, wartosc, nrkarty, datawaz, nazwakarty, formplatid, nrtransterminal, "
                           "transdesc from cardtrans"),
                      "903 176.7000 4111 2027-01-31 Karta płatnicza VISA 3 T-9 VISA");
        }
        EXPECT_EQ(rows("select count(*) from tankarch"), "1");
    }
}

TEST_F(ParagonTest, TheTerminalInvoiceIsMarkedAndTheOtherKindsTakeTheirTransactionType)
{
    struct Row
    {
        qint32 typ;
        const char *wynik;
    };
    for (const Row &r : {Row{1, "1 K 16"}, Row{3, "3 W 0"}, Row{4, "4 Z 0"}}) {
        SCOPED_TRACE(r.typ);
        // The queries below have no condition on the id, so the header of the previous round must
        // be deleted as well.
        exec(QStringLiteral("delete from tankarch; delete from nagldokrozch;"));
        tankowanie(90 + r.typ, 3000, 589, 2);
        TdmZapTrBO bo(db(), srodowiskoDok());
        bo.RozoReraroru_ZapiszZakture(r.typ, 700 + r.typ, 6, 0, Currency(), Currency(), 90 + r.typ, 3,
                                      QStringLiteral("4111"), QDateTime(QDate(2027, 1, 31), QTime()),
                                      QStringLiteral("T-9"), QString(), QStringLiteral("VISA"), 4, 0, 41, 30);
        // Kind 1 gets transaction type K and the bit 16; kinds 3 and 4 get W and Z, as in the
        // document tests, and no bit.
        EXPECT_EQ(rows("select typdok, typtransakcji, coalesce(standokumentu, 0) & 16 from nagldokrozch"), r.wynik);
        EXPECT_EQ(rows("select idauto, kontrahid from nagldokrozch"), "30 41");
        EXPECT_EQ(rows("select count(*) from tankarch"), "1");
    }
    // Checked after the loop to cover all rounds. Each was paid with form 3 and the same card, yet
    // only the invoice, number 701, records a card transaction.
    EXPECT_EQ(jesliZawiera("ZapiszTrans"), "ZapiszTrans 701 176.70 4111 2027-01-31 3 T-9 VISA");
}

} // namespace
