/*
 * Checks the fuel stock kept for a contractor: how the current stock is worked out from an opening
 * and later movements, and what setting or removing a stock writes. SetUp seeds one opening with
 * receipts, issues and corrections that come to 990 litres, and the later tests rely on that
 * figure as the stock before a change. Changes go through replaced dialogs and are then read back
 * from the stock, document and operation-log tables. The removal test also feeds its document to
 * the print template and searches the resulting lines.
 */
#include "contractors/card/kontrahmagazyn.h"
#include "contractors/card/magpalkor.h"

#include "cardprompt.h"
#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "db/storage/doknrgen.h"
#include "print/templateoutput.h"
#include "print/vorbenk.h"
#include "../settingsfixture.h"
#include "support/builders.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

// Used both for opening the store and for the clock, so that the dates written to the tables can
// be compared as fixed text.
const QDateTime kOpen(QDate(2026, 3, 10), QTime(12, 0));

Currency c(const char *s)
{
    return Currency::fromDecimalString(QString::fromLatin1(s)).value();
}

// Gathers printed lines in memory so a test can search them; page breaks leave no trace in the
// list.
class LinesOutput : public TTemplateOutput
{
public:
    void WriteLine(const QString &line) override { lines << line; }
    void NewPage() override {}
    QStringList lines;
};

class KontrahMagazynTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>();
        // Numbering settings are reset before and after each test, so one test's settings do not
        // reach the next database.
        db::ResetDokNrSettings();
        // The operation log gets a session on the test database, since the tests read operlog from
        // there.
        SetOperLog(std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db())));
        // MagazynPaliwa = 1 lets a daily report supply the opening stock; the first test switches
        // it off to see the difference.
        test::addContractor(db(), {.ID = 7, .Nazwa = "Klient Paliwowy", .MagazynPaliwa = 1});
        test::addContractor(db(), {.ID = 8, .Nazwa = "Inny", .MagazynPaliwa = 1});
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 2, .Nazwa = "PB95", .TypPozTow = 1});
        // ON: 1000 l from March 1st.
        exec(QStringLiteral("insert into stanpalkontrah (kontrahentid, poztowid, stan, data) values (7, 1, 1000, '2026-03-01 08:00')"));
        // Receipt of 200 l (in hundredths) and an earlier one, before the opening.
        exec(QStringLiteral(
            "insert into nagldokprzych (id, typdok, kontrahid, data) values (1, 5, 7, '2026-03-02'), (2, 5, 7, '2026-02-01'), "
            "(3, 1, 7, '2026-03-02');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz) values (1, 1, 1, 20000), (2, 2, 1, 50000), "
            "(3, 3, 1, 70000);"));
        // Issues: 300 l, one corrected by -50 l through its DODID position.
        exec(QStringLiteral(
            "insert into nagldokrozch (id, typdok, kontrahid, data) values (10, 3, 7, '2026-03-03'), (11, 29, 7, '2026-03-04'), "
            "(12, 1, 7, '2026-03-04');"
            "insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, dodid) values (20, 10, 1, 10000, null), "
            "(21, 11, 1, 20000, 22), (22, 12, 1, 5000, null), (23, 12, 1, 99900, null);"));
        // A receipt correction pointing at a position of 40 l.
        exec(QStringLiteral(
            "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, data, kontrahid) values (30, 1, '2026-03-05', 7);"
            "insert into pozkorprzych (id, naglkorprzychid, pozdokrozchid, poztowid) values (31, 30, 24, 1);"
            "insert into nagldokrozch (id, typdok, kontrahid, data) values (13, 1, 9, '2026-03-05');"
            "insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc) values (24, 13, 1, 4000);"));
        // The first document a test creates therefore gets id 101.
        exec(QStringLiteral("select setval('seq_stanpalkontrahdok', 100)"));
    }
    void TearDown() override
    {
        // The store goes first, while the operation log, the database and the clock it points to
        // still exist.
        mag.reset();
        SetOperLog(nullptr);
        db::ResetDokNrSettings();
        m_log.reset();
        ContractorSettingsTest::TearDown();
    }
    TKontrahMagazyn &open()
    {
        mag = std::make_unique<TKontrahMagazyn>(db());
        // A plain pointer to a fixture member, so the clock must outlive the store; TearDown()
        // sees to that.
        mag->Zegar = &zegar;
        mag->Otworz(7, kOpen);
        return *mag;
    }
    std::unique_ptr<ScopedLogState> m_log;
    std::unique_ptr<TKontrahMagazyn> mag;
    test::ManualClock zegar{kOpen};
    test::QueuePrompt prompts;
};

// Not every seeded movement counts. The 500 l receipt predates the opening, and the 700 l receipt
// and 999 l issue sit on documents of typdok 1. Position 22 counts only because position 21 names
// it in dodid, reducing that issue from 200 to 150 l. The receipt correction adds the 40 l of the
// position it points at.
TEST_F(KontrahMagazynTest, CurrentStockAddsReceiptsAndCorrectionsLessIssuesNetOfTheirCorrections)
{
    TKontrahMagazyn &m = open();
    ASSERT_EQ(m.Stany().size(), 1);
    // 1000 + 200 + 40 - (100 + (200 - 50)).
    EXPECT_EQ(m.Stany().at(0).StanAktualny, c("990"));
    // A fuel without an opening or movements gives zero, not an error.
    EXPECT_EQ(m.StanAktualny(2), Currency());

    // A newer daily report takes over the opening.
    exec(QStringLiteral("insert into naglrapd5 (id, datado) values (40, '2026-03-03 22:00');"
                        "insert into stanpalkontrahd5 (naglid, kontrahentid, poztowid, stan) values (40, 7, 1, 500)"));
    // The report of March 3rd, 22:00 starts from 500. Earlier movements drop out, leaving the 40 l
    // correction and the 150 l issue: 500 + 40 - 150 = 390.
    EXPECT_EQ(m.StanAktualny(1), c("390"));
    // Without the flag the report is ignored and the count starts from the March 1st row again.
    exec(QStringLiteral("update kontrahent set magazynpaliwa = 0 where id = 7"));
    EXPECT_EQ(m.StanAktualny(1), c("990"));
}

TEST_F(KontrahMagazynTest, SettingAStockWritesAKind55DocumentWithTheComputedStockBefore)
{
    TKontrahMagazyn &m = open();
    // The dialog must be offered the computed 990, not the 1000 stored in the row.
    m.dialogStanu = [](qint32 &poz, Currency &stan, QString &opis) {
        EXPECT_EQ(poz, 1);
        EXPECT_EQ(stan, c("990"));
        stan = c("1200.5");
        opis = QStringLiteral("inwentaryzacja");
        return true;
    };
    m.Edytuj();
    // The existing row is rewritten, and its date moves to the clock's time along with the
    // quantity.
    EXPECT_EQ(rows("select stan, data from stanpalkontrah where kontrahentid = 7"), "1200.5000 2026-03-10T12:00:00.000");
    EXPECT_EQ(rows("select kontrahentid, poztowid, iloscprzed, iloscpo, data, opis from stanpalkontrahdok"),
              "7 1 990.0000 1200.5000 2026-03-10T12:00:00.000 inwentaryzacja");
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 55"), "1");
    // The log keeps the stored row as the old value, so it shows 1000,00 where the document shows
    // 990 as the quantity before.
    EXPECT_EQ(rows("select kategoria, gdzie, opis, nowa_wartosc, stara_wartosc from operlog"),
              "MODYFIKACJA DANYCH MAGAZYN PALIWA Edycja magazynu paliw. Data: 2026.03.10 12:00 PozTowID: 1 Stan: 1200,50 "
              "Data: 2026.03.01 08:00 PozTowID: 1 Stan: 1000,00");
    ASSERT_EQ(m.Dokumenty().size(), 1);

    // A first stock of another fuel: nothing before.
    m.dialogStanu = [](qint32 &poz, Currency &stan, QString &) {
        poz = 2;
        stan = c("50");
        return true;
    };
    m.Nowy();
    // The fuel had no stock row, so its document starts from zero.
    EXPECT_EQ(rows("select iloscprzed, iloscpo from stanpalkontrahdok where poztowid = 2"), "0.0000 50.0000");
    EXPECT_EQ(m.Stany().size(), 2);
}

TEST_F(KontrahMagazynTest, AFailedDocumentLeavesTheStockRowUnchanged)
{
    TKontrahMagazyn &m = open();
    // With its table renamed, the document cannot be written. Fuel 2 has no stock row yet, so a
    // second row afterwards would mean the stock had been saved without its document.
    exec(QStringLiteral("alter table stanpalkontrahdok rename to stanpalkontrahdok_away"));
    EXPECT_THROW(m.UstawStanMagazynu(2, QString(), kOpen, c("10")), std::exception);
    exec(QStringLiteral("alter table stanpalkontrahdok_away rename to stanpalkontrahdok"));
    EXPECT_EQ(rows("select count(*) from stanpalkontrah"), "1");
}

TEST_F(KontrahMagazynTest, RemovalWritesADocumentDownToZeroThenDeletesTheRowAndPrints)
{
    TKontrahMagazyn &m = open();
    m.dialogOpisu = [](QString &opis) {
        opis = QStringLiteral("koniec umowy");
        return true;
    };
    m.Usun();
    EXPECT_EQ(rows("select count(*) from stanpalkontrah"), "0");
    // The removal is recorded as a change from the computed 990 to 0, hence the difference of
    // -990.
    EXPECT_EQ(rows("select iloscprzed, iloscpo, iloscpo - iloscprzed, opis from stanpalkontrahdok"),
              "990.0000 0.0000 -990.0000 koniec umowy");
    // Nothing remains after a removal, so the new value reads BRAK and the old one is the deleted
    // row.
    EXPECT_EQ(rows("select opis, nowa_wartosc, stara_wartosc from operlog"),
              "Usunięcie magazynu paliw. BRAK Data: 2026.03.01 08:00 PozTowID: 1 Stan: 1000,00");
    // The list of all documents still shows it.
    EXPECT_TRUE(m.Dokumenty().isEmpty());
    m.SetWszystkie(true);
    ASSERT_EQ(m.Dokumenty().size(), 1);
    EXPECT_EQ(m.Dokumenty().at(0).Kontrahent, QStringLiteral("Klient Paliwowy"));

    qint32 printed = 0;
    // Catches the document id instead of printing. The same variable is handed to the template
    // below, so Drukuj() has to run first.
    m.drukuj = [&printed](qint32 id) { printed = id; };
    m.Drukuj();
    EXPECT_EQ(printed, m.Dokumenty().at(0).ID);

    // The shipped template prints the document.
    SetMagPalStanSession(db());
    TTemplateFactory factory;
    TTemplatePrinter printer(&factory);
    LinesOutput out;
    // The address of the document id is passed as the template's data, and 0 means the print
    // succeeded.
    EXPECT_EQ(printer.PrintToOutput(kWydrukMagPalKor, &out, &printed), 0);
    SetMagPalStanSession(QSqlDatabase());
    const QString text = out.lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("KOREKTA STANU MAGAZYNU OBCEGO NR ") + m.Dokumenty().at(0).NrDok)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ilość przed"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026.03.10"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("   1 ON"))) << text.toStdString();
    // The quantities are right-aligned in columns 13 characters wide, so the spaces are part of
    // the check.
    EXPECT_TRUE(text.contains(QStringLiteral("990,00         0,00      -990,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Opis: koniec umowy"))) << text.toStdString();
}

} // namespace
} // namespace vask::contractors
