// The payment-form and payment-term dictionaries: the cash form the module
// keeps, the list texts, the writes of the terms and the terms column of
// stations made before it was named TERMIN.

#include "tills/payments/formyplat.h"

#include "db/schema/stationschema.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::cash;
using namespace vask::test;

namespace {

// Gives the tests a manager attached to the test database, from which TFormyPlat takes its table
// accessor. TTerminyPlat works on the database connection directly.
class FormyPlatTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
    }
    void TearDown() override
    {
        // Done before the base class tears down the database the manager is attached to.
        manager.Done();
        StationDatabaseTest::TearDown();
    }

    db::TOraDBManager manager;
};

// Nulls are shown as '-', so an empty column stays visible in the compared text, and ordering by
// id keeps that text stable.
const char kForms[] = "select id, aktywny, nazwa, typ, typpar, coalesce(operator, '-'), coalesce(kodplat, '-'), "
                      "fiskalizowac from formplat order by id";

} // namespace

TEST_F(FormyPlatTest, FormOneBecomesTheActiveCashFormKeepingItsOtherColumns)
{
    struct Case
    {
        const char *name;
        const char *before;
        const char *after;
    };
    // In the first case form 1 has kind 4, so the active flag, name, kind and documents are
    // rewritten (0 to 1, Visa to Gotowka, 4 to 1, 1 to 3) while OP, K1 and the last flag stay. In
    // the second the kind is already 1, so even the inactive flag is left alone.
    const Case cases[] = {
        {"a card form 1 becomes cash with receipts and invoices",
         "insert into formplat (id, aktywny, nazwa, typ, typpar, operator, kodplat, fiskalizowac) "
         "values (1, 0, 'Visa', 4, 1, 'OP', 'K1', 1)",
         "1 1 Gotowka 1 3 OP K1 1"},
        {"a cash form 1 stays as the user left it",
         "insert into formplat (id, aktywny, nazwa, typ, typpar, fiskalizowac) values (1, 0, 'Kasa', 1, 1, 0)",
         "1 0 Kasa 1 1 - - 0"},
        // The database gives the new row its key: here the next after 5.
        {"without form 1 a cash form is inserted under the next key",
         "insert into formplat (id, aktywny, nazwa, typ, typpar, fiskalizowac) values (5, 1, 'Czek', 8, 3, 0); "
         "select setval('seq_formplat', 5)",
         "5 1 Czek 8 3 - - 0 | 6 1 Gotowka 1 3 - - 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting rows does not reset the sequence, which is why the case that checks a new key
        // sets it itself: setval to 5 makes the next key 6.
        exec(QStringLiteral("delete from formplat"));
        exec(QString::fromUtf8(c.before));
        TFormyPlat formy(manager, db());
        ASSERT_TRUE(formy.ZapewnijFormeGotowkowa()) << formy.Blad().toStdString();
        EXPECT_EQ(rows(kForms), c.after);
    }
}

// The module makes sure of the cash form each time it starts: without a form
// 1 the form it adds takes the next key, and the next start must find it.
TEST_F(FormyPlatTest, WithoutFormOneTheCashFormIsAddedOnceOverStarts)
{
    exec(QStringLiteral("delete from formplat; "
                        "insert into formplat (id, aktywny, nazwa, typ, typpar, fiskalizowac) values (5, 1, 'Czek', 8, 3, 0); "
                        "select setval('seq_formplat', 5)"));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // A new object stands for a new start. The second pass has to recognise row 6 as the cash
        // form; looking for id 1 alone would add a row 7.
        TFormyPlat formy(manager, db());
        ASSERT_TRUE(formy.ZapewnijFormeGotowkowa()) << formy.Blad().toStdString();
        EXPECT_EQ(rows(kForms), "5 1 Czek 8 3 - - 0 | 6 1 Gotowka 1 3 - - 0");
    }
}

TEST_F(FormyPlatTest, TheAccessorOfTable64IsHeldUntilReleased)
{
    TFormyPlat formy(manager, db());
    ASSERT_TRUE(formy.Otworz());
    EXPECT_EQ(manager.UseCount(64), 1);
    // As the second opening does not raise the count, a single Zwolnij is enough to bring it back
    // to 0.
    formy.Otworz();
    EXPECT_EQ(manager.UseCount(64), 1) << "taken once however often it is opened";
    formy.Zwolnij();
    EXPECT_EQ(manager.UseCount(64), 0);
}

TEST_F(FormyPlatTest, TheListIsOrderedByNameAndShowsKindsAndDocuments)
{
    // The ids run against the order of names, so the sorting shows. The document flags cover 1
    // (receipts), 2 (invoices) and 3 (both), while 0 and 128 give just a dot; kind 3 has no text
    // and leaves its cell empty.
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ, typpar, operator) values "
                        "(1, 1, 'Gotowka', 1, 3, 'G'), (2, 0, 'Kradzież', 16, 0, null), (3, 1, 'Bon', 64, 1, null), "
                        "(4, 1, 'Inna', 3, 2, null), (5, 1, 'Waluta', 1, 128, null)"));
    TFormyPlat formy(manager, db());
    QList<TFormaPlatWiersz> list;
    ASSERT_TRUE(formy.CzytajListe(&list)) << formy.Blad().toStdString();
    TFormyPlatModel model(TFormyPlatTeksty{});
    model.setRows(list);
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.data(model.index(r, c)).toString();
        shown << cells.join(QLatin1Char('/'));
    }
    EXPECT_EQ(shown.join(QStringLiteral(" | ")).toStdString(),
              "*/Bon/Bon/Tylko paragony/ | */Gotowka/Gotówka/Wszystkie dok./G | */Inna//Faktury  FV/ | "
              " /Kradzież/Kradzież/./ | */Waluta/Gotówka/./");
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles.join(QLatin1Char('/')).toStdString(), "Akt/Nazwa/Typ płatności/Dla dok/Operator");
    // The result is a position in the sorted list, not a key: id 4 is Inna, third by name, so 2.
    // An unknown id gives -1.
    EXPECT_EQ(model.rowOf(4), 2);
    EXPECT_EQ(model.rowOf(99), -1);
}

TEST_F(FormyPlatTest, AFormNeedsANameAndAFlag)
{
    struct Case
    {
        const char *name;
        int typPar;
        bool ok;
    };
    // Both parts are needed: flags without a name fail, and so does a name with flags 0. A single
    // flag is enough, including 128 and 256.
    const Case cases[] = {
        {"", 3, false}, {"Gotowka", 0, false}, {"Gotowka", 1, true}, {"Waluta", 128, true}, {"Terminal", 256, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.typPar));
        db::TRecFormPlat f;
        f.Nazwa = QString::fromUtf8(c.name);
        f.TypPar = qint16(c.typPar);
        EXPECT_EQ(TFormyPlat::FormaKompletna(f), c.ok);
    }
}

TEST_F(FormyPlatTest, AFormIsInsertedUnderANewKeyReadAndUpdated)
{
    TFormyPlat formy(manager, db());
    db::TRecFormPlat f;
    f.Aktywny = true;
    f.Nazwa = QStringLiteral("Przelew 14 dni i więcej znaków");
    f.Typ = 2;
    // Gives 258, which does not fit in one byte, so the read below also shows that the higher flag
    // survives storage.
    f.TypPar = 2 | 256;
    f.IndPlat = QStringLiteral("IX");
    ASSERT_TRUE(formy.Dodaj(&f)) << formy.Blad().toStdString();
    ASSERT_GT(f.ID, 0);
    db::TRecFormPlat read;
    ASSERT_TRUE(formy.Czytaj(f.ID, &read));
    EXPECT_EQ(read.Nazwa.text().toStdString(), "Przelew 14 dni i wię") << "20 characters";
    EXPECT_EQ(read.TypPar, 258);
    read.Aktywny = false;
    ASSERT_TRUE(formy.Zapisz(read)) << formy.Blad().toStdString();
    EXPECT_EQ(rows(QStringLiteral("select aktywny, typ, typpar, indplat from formplat where id = %1").arg(f.ID)),
              "0 2 258 IX");
    EXPECT_FALSE(formy.Czytaj(f.ID + 100, &read));
    EXPECT_TRUE(formy.Blad().isEmpty()) << "a missing form is no error";
}

TEST_F(FormyPlatTest, TermsAreAddedOnceChangedAndDeleted)
{
    exec(QStringLiteral("insert into termplat (termin) values (7), (30)"));
    TTerminyPlat terminy(db());
    // Starts as the opposite of the expected answer, so the call has to write it. Dodaj returns
    // true for a term already there; dodany tells whether a row was added.
    bool dodany = true;
    ASSERT_TRUE(terminy.Dodaj(30, &dodany));
    EXPECT_FALSE(dodany) << "an existing term adds nothing";
    ASSERT_TRUE(terminy.Dodaj(14, &dodany));
    EXPECT_TRUE(dodany);
    QList<int> list;
    ASSERT_TRUE(terminy.CzytajListe(&list));
    // 14 was inserted last but comes second, so the list is sorted by term.
    EXPECT_EQ(list, (QList<int>{7, 14, 30}));

    ASSERT_TRUE(terminy.Zmien(14, 21)) << terminy.Blad().toStdString();
    EXPECT_EQ(rows("select termin from termplat order by 1"), "7 | 21 | 30");
    EXPECT_FALSE(terminy.Zmien(21, 30)) << "the key refuses a term that exists";
    EXPECT_FALSE(terminy.Blad().isEmpty());
    // A change that finds no row counts as a failure, as does the second Usun(7) below.
    EXPECT_FALSE(terminy.Zmien(99, 100)) << "a row that is gone";
    ASSERT_TRUE(terminy.Usun(7)) << terminy.Blad().toStdString();
    EXPECT_FALSE(terminy.Usun(7));
    EXPECT_EQ(rows("select termin from termplat order by 1"), "21 | 30");
}

TEST_F(FormyPlatTest, ATermLockedByAnotherWorkstationIsNeitherChangedNorDeleted)
{
    exec(QStringLiteral("insert into termplat (termin) values (7), (14)"));
    // The lock has to come from a second session, since a session is not blocked by its own row
    // locks.
    QSqlDatabase other = database().openConnection(QStringLiteral("formyplat_other"));
    ASSERT_TRUE(other.isOpen());
    {
        db::SqlQuery begin(other);
        ASSERT_TRUE(begin.exec(QStringLiteral("begin")));
        db::SqlQuery lock(other, QStringLiteral("select termin from termplat where termin = 7 for update"));
        ASSERT_EXEC(lock);
        TTerminyPlat terminy(db());
        // Both calls must give up rather than wait: the lock is released further down in this same
        // thread, so waiting would hang the test.
        EXPECT_FALSE(terminy.Zmien(7, 10));
        EXPECT_FALSE(terminy.Usun(7));
        EXPECT_TRUE(terminy.Usun(14)) << "other rows are free";
        db::SqlQuery end(other);
        ASSERT_TRUE(end.exec(QStringLiteral("rollback")));
    }
    other.close();
    // Row 7 kept its value and did not become 10; 14 was deleted while the other session still
    // held its lock.
    EXPECT_EQ(rows("select termin from termplat order by 1"), "7");
    EXPECT_FALSE(db::inTransaction(db())) << "nothing left open on the main session";
}

// A station made before the column took its name keeps its terms.
TEST_F(FormyPlatTest, TheTermsColumnOfAnOlderStationIsRenamedWithItsRows)
{
    // Puts the table back into its older shape, where the column has the same name as the table.
    exec(QStringLiteral("alter table termplat rename column termin to termplat; "
                        "insert into termplat (termplat) values (3), (60)"));
    const QString file = db::stationSchemaText(QStringLiteral("750_payment_terms.sql"));
    ASSERT_FALSE(file.isEmpty());
    // The first run renames the column; the second finds it already renamed and must leave the
    // rows as they are.
    for (int i = 0; i < 2; ++i)
        exec(file);
    EXPECT_EQ(rows("select termin from termplat order by 1"), "3 | 60");
    // With the table gone, the same script has to create it with the column termin, or the count
    // below would fail.
    exec(QStringLiteral("drop table termplat"));
    exec(file);
    EXPECT_EQ(rows("select count(*) from termplat where termin > 0"), "0") << "made anew when missing";
}
