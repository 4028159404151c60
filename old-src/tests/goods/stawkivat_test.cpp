// The VAT rates behind the module: the standard rates, NP, the list order
// and one rate read and written through the record-access layer.

#include "goods/dictionaries/stawkivat.h"

#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Checks TStawkiVAT, the list model and the free functions for reading and formatting a rate
// against the vat table. Rates are kept in hundredths, so 2300 is shown as 23,00, and each one is
// identified by a numeric symbol that maps to a letter and a sort key. The fixture attaches a
// record manager to the test database and builds TStawkiVAT on both. Methods report failure by
// returning false and leaving a message in Blad().
class StawkiVATTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
        stawki = std::make_unique<TStawkiVAT>(manager, db());
    }
    // Taken down in the reverse order of SetUp, because stawki was built on the manager and the
    // connection.
    void TearDown() override
    {
        stawki.reset();
        manager.Done();
        StationDatabaseTest::TearDown();
    }

    // Uses EXPECT because a fatal gtest assertion needs a void function; after a failed read it
    // returns whatever was listed.
    std::string letters()
    {
        QList<TStawkaVATWiersz> list;
        EXPECT_TRUE(stawki->CzytajListe(&list)) << stawki->Blad().toStdString();
        QStringList out;
        for (const auto &r : list)
            out << LiteraVAT(r.Symbol);
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // Ids are looked up by symbol, as the tests do not rely on the ids given to the standard
    // rates.
    qint32 idOf(int symbol)
    {
        db::SqlQuery q(db(), QStringLiteral("select id from vat where symbol = :s"));
        q.bind(QStringLiteral(":s"), symbol);
        EXPECT_TRUE(q.exec() && q.next());
        return qint32(q.integer(0));
    }

    db::TOraDBManager manager;
    std::unique_ptr<TStawkiVAT> stawki;
};

} // namespace

TEST_F(StawkiVATTest, AnEmptyTableGetsTheSevenStandardRatesOnceAndNPWhenTheWindowOpens)
{
    exec(QStringLiteral("delete from vat"));
    ASSERT_TRUE(stawki->UzupelnijStawkiVAT()) << stawki->Blad().toStdString();
    // Symbols are powers of two from 1 to 64, and only the first and the last start out active.
    EXPECT_EQ(rows("select symbol, aktywna, wartosc, coalesce(kod, '-'), centralaid, id > 0 from vat order by symbol"),
              "1 1 0 - 0 true | 2 0 0 - 0 true | 4 0 0 - 0 true | 8 0 0 - 0 true | "
              "16 0 0 - 0 true | 32 0 0 - 0 true | 64 1 0 - 0 true");

    // A second start adds nothing and keeps what was changed.
    exec(QStringLiteral("update vat set wartosc = 2300, aktywna = 0, kod = 'X' where symbol = 1"));
    ASSERT_TRUE(stawki->UzupelnijStawkiVAT());
    EXPECT_EQ(rows("select count(*) from vat"), "7");
    EXPECT_EQ(rows("select aktywna, wartosc, kod from vat where symbol = 1"), "0 2300 X");

    ASSERT_TRUE(stawki->DodajNP()) << stawki->Blad().toStdString();
    // The second call also succeeds but adds nothing: a duplicate would show up as another row in
    // the query below.
    ASSERT_TRUE(stawki->DodajNP());
    EXPECT_EQ(rows("select aktywna, wartosc, coalesce(kod, '-'), centralaid from vat where symbol = 128"), "1 0 - 0");
}

// EE is never listed although its row exists; E(ZW) follows D and G follows F.
TEST_F(StawkiVATTest, TheListReadsAToNPWithoutEE)
{
    // Unlike the first test, this one does not empty the table first, so rows already present may
    // be listed too.
    ASSERT_TRUE(stawki->UzupelnijStawkiVAT());
    ASSERT_TRUE(stawki->DodajNP());
    EXPECT_EQ(rows("select count(*) from vat where symbol = 16"), "1");
    EXPECT_EQ(letters(), "A B C D E(ZW) F G NP");

    // The keys move two symbols out of numeric order: 64 gets 15 and lands between 8 and 16, and
    // 256 gets 33, right after 32 and ahead of 128.
    const std::pair<int, int> keys[] = {{1, 1}, {8, 8}, {64, 15}, {16, 16}, {32, 32}, {256, 33}, {128, 128}};
    for (const auto &[symbol, key] : keys)
        EXPECT_EQ(KluczSortowaniaVAT(symbol), key) << symbol;
    // An unknown symbol gives an empty letter rather than a wrong one.
    EXPECT_EQ(LiteraVAT(512).toStdString(), "");
}

TEST_F(StawkiVATTest, TheGridShowsTheFlagTheLetterAndTwoDecimals)
{
    ASSERT_TRUE(stawki->UzupelnijStawkiVAT());
    exec(QStringLiteral("update vat set wartosc = 550, kod = 'B5' where symbol = 2"));
    QList<TStawkaVATWiersz> list;
    ASSERT_TRUE(stawki->CzytajListe(&list));
    TStawkiVATModel model;
    model.setRows(list);
    // Stops the test before rows 0 and 1 are indexed in a list that is too short.
    ASSERT_GE(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString().toStdString(), "*");
    // The update changed the value and the code but not the active flag, so symbol 2 stays without
    // a star.
    EXPECT_EQ(model.data(model.index(1, 0)).toString().toStdString(), "");
    EXPECT_EQ(model.data(model.index(1, 1)).toString().toStdString(), "B");
    EXPECT_EQ(model.data(model.index(1, 2)).toString().toStdString(), "5,50");
    EXPECT_EQ(model.data(model.index(1, 3)).toString().toStdString(), "B5");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString().toStdString(), "Wartość");
}

TEST_F(StawkiVATTest, ARateIsWrittenThroughTheRecordLayerAndKeepsItsHeadOfficeKey)
{
    ASSERT_TRUE(stawki->UzupelnijStawkiVAT());
    exec(QStringLiteral("update vat set centralaid = 44 where symbol = 4"));
    db::TRecVAT rate;
    ASSERT_TRUE(stawki->CzytajStawke(idOf(4), &rate)) << stawki->Blad().toStdString();
    EXPECT_EQ(rate.Symbol, 4);
    rate.Wartosc = 800;
    rate.Aktywna = true;
    rate.Kod = QStringLiteral("C8");
    ASSERT_TRUE(stawki->ZapiszStawke(rate)) << stawki->Blad().toStdString();
    // The head office key was set by SQL and never touched in the record, so 44 shows that a read
    // followed by a write carries it through.
    EXPECT_EQ(rows("select aktywna, wartosc, kod, centralaid from vat where symbol = 4"), "1 800 C8 44");

    // One hundredth above the limit of 10000, that is 100,01. The write must be refused as a
    // whole, leaving 800 in the table.
    rate.Wartosc = 10001;
    EXPECT_FALSE(stawki->ZapiszStawke(rate));
    EXPECT_FALSE(stawki->Blad().isEmpty());
    EXPECT_EQ(rows("select wartosc from vat where symbol = 4"), "800");

    db::TRecVAT missing;
    EXPECT_FALSE(stawki->CzytajStawke(99999, &missing));
    EXPECT_FALSE(stawki->Blad().isEmpty());
}

TEST_F(StawkiVATTest, AFailureWhileTheListOpensIsReported)
{
    // Renaming the table makes every query on it fail, which reaches the error path of all three
    // methods.
    exec(QStringLiteral("alter table vat rename to vat_x"));
    QList<TStawkaVATWiersz> list;
    EXPECT_FALSE(stawki->CzytajListe(&list));
    EXPECT_FALSE(stawki->Blad().isEmpty());
    EXPECT_FALSE(stawki->DodajNP());
    EXPECT_FALSE(stawki->Blad().isEmpty());
    EXPECT_FALSE(stawki->UzupelnijStawkiVAT());
    EXPECT_FALSE(stawki->Blad().isEmpty());
}

TEST(StawkaVAT, TheTypedRateIsReadInHundredthsFrom0To100)
{
    struct Row
    {
        const char *text;
        int expected; // -1 refused
    };
    // Comma and point both work and missing decimals are filled up, so 5,5 gives 550, while a
    // third decimal is refused. 327,68 would be 32768, one more than a signed 16-bit number holds,
    // so the range has to be checked before any narrowing.
    const Row rows[] = {
        {"8", 800},      {"5,5", 550},   {"5.5", 550},  {"23,00", 2300}, {"0", 0},
        {"100", 10000},  {"100,00", 10000}, {"0,01", 1},
        {"100,01", -1},  {"327,68", -1}, {"-1", -1},    {"5,555", -1},  {"", -1}, {"abc", -1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        const auto v = WartoscStawki(QString::fromUtf8(r.text));
        // Tests whether a value is present, not whether it is nonzero, because 0 is a valid rate.
        EXPECT_EQ(v ? int(*v) : -1, r.expected);
    }
}

TEST(StawkaVAT, TheRateTextHasTwoDecimalsAndItsSign)
{
    const struct
    {
        qint64 wartosc;
        const char *tekst;
    } rows[] = {{2300, "23,00"}, {550, "5,50"}, {5, "0,05"}, {0, "0,00"}, {10000, "100,00"}, {-5, "-0,05"}, {-2300, "-23,00"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.wartosc);
        EXPECT_EQ(TekstWartosciStawki(r.wartosc).toStdString(), r.tekst);
    }
}
