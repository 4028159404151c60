/*
 * Runs TKontrahent against a test database: the checks before a save, opening, creating, saving
 * with bar codes, row locks, restoring and prices. The fixture adds one credit customer and sets
 * the station kind to 0; the kind is static, shared by all TKontrahent objects, and some tests
 * switch it midway. Data take one path: Nowy, or Otworz and Edycja, then values through
 * FieldByName, then Zatwierdz. Zatwierdz(true) writes to the database at once, while
 * Zatwierdz(false) leaves the writing to a later Zapisz. Questions to the user are answered by a
 * ScriptedPrompt.
 */
#include "contractors/kontrahent.h"

#include "core/ui/scriptedprompt.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

// Station kind 0 returns this text in msg, while kind 1 shows it in a prompt with a question added
// to its end.
const QString kNipKod = QStringLiteral("Podany NIP i kod pocztowy powinny być unikalne dla kontrahenta kredytowanego!");

// Contractor 1 is a credit customer (recipient type 2) with NIP
// 5270103391 and postal code 00-950.
class KontrahentTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // The kind outlives the test because it is static, so the old value is kept here and put
        // back in TearDown. Otherwise the result of a later test would depend on the order of the
        // run.
        m_oldKind = TKontrahent::RodzajStacji();
        TKontrahent::SetRodzajStacji(0);
        test::addContractor(db(), {.ID = 1, .Nazwa = "Kredytowy", .Logo = "L1", .NIP = "5270103391", .KodPoczt = "00-950",
                                   .Rodzaj = 2, .TypOdbiorcy = 2});
        // After setval to 100 the sequence next gives 101, clear of the fixed ids 1 to 5 that the
        // tests insert themselves.
        exec(QStringLiteral("select setval('seq_kontrahent', 100)"));
    }
    void TearDown() override
    {
        TKontrahent::SetRodzajStacji(m_oldKind);
        StationDatabaseTest::TearDown();
    }
    // A new contractor typed in a document.
    void fill(TKontrahent &k, int rodzaj, int typ, const QString &nip = QStringLiteral("5270103391"),
              const QString &kod = QStringLiteral("00-950"))
    {
        // Nowy comes first because it starts the row that the values are written to. The default
        // NIP and postal code are those of contractor 1, so a plain fill makes a clash on purpose.
        k.Nowy();
        k.FieldByName(QStringLiteral("Nazwa")).SetValue(QStringLiteral("Nowy"));
        k.FieldByName(QStringLiteral("Rodzaj")).SetValue(rodzaj);
        k.FieldByName(QStringLiteral("TypOdbiorcy")).SetValue(typ);
        k.FieldByName(QStringLiteral("NIP")).SetValue(nip);
        k.FieldByName(QStringLiteral("KodPoczt")).SetValue(kod);
    }
    QString scalar(const QString &sql)
    {
        // A query without rows and an SQL null both come back as an empty string.
        const auto v = db::SqlQuery::scalar(db(), sql);
        return v && !v->isNull() ? v->toString() : QString();
    }

private:
    quint8 m_oldKind = 2;
};

TEST_F(KontrahentTest, TheNipAndPostalCodeOfACreditCustomerAreCheckedByStationKind)
{
    vask::test::ScriptedPrompt prompt;
    TKontrahent k(db());
    QString msg;

    // Kind 0 refuses outright: the reason is in msg and nobody is asked.
    fill(k, 2, 2);
    EXPECT_FALSE(k.CzyDanePoprawne(msg, false));
    EXPECT_EQ(msg, kNipKod);
    EXPECT_TRUE(prompt.texts.isEmpty());

    // Kind 1 leaves the decision to the user. After No the data are refused with an empty msg,
    // since the prompt has already told the reason; msg still held the text of the call before, so
    // this also shows that it is cleared.
    TKontrahent::SetRodzajStacji(1);
    prompt.answer = Prompt::No;
    EXPECT_FALSE(k.CzyDanePoprawne(msg, false));
    EXPECT_TRUE(msg.isEmpty());
    ASSERT_EQ(prompt.captions, QStringList{QStringLiteral("Dane kontrahenta")});
    EXPECT_EQ(prompt.texts.front(), kNipKod + QStringLiteral(" Czy mimo to chcesz zapisać dane odbiorcy?"));
    EXPECT_EQ(prompt.icons.front(), Prompt::Question);
    prompt.answer = Prompt::Yes;
    EXPECT_TRUE(k.CzyDanePoprawne(msg, false));

    // Kind 2 lets the same clash pass without a question. The log is emptied first because it
    // still holds the prompts of kind 1.
    TKontrahent::SetRodzajStacji(2);
    prompt.texts.clear();
    EXPECT_TRUE(k.CzyDanePoprawne(msg, false));
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(KontrahentTest, OnlyOtherCreditCustomersMakeThePairNonUnique)
{
    vask::test::ScriptedPrompt prompt;
    struct Case
    {
        const char *name;
        int rodzaj, typ;
        QString nip, kod;
        bool valid;
    };
    // Contractor 2 is a term customer (type 4) with a pair of its own, and contractor 3 is a
    // credit customer with neither NIP nor postal code.
    test::addContractor(db(), {.ID = 2, .Nazwa = "Terminowy", .NIP = "1111111111", .KodPoczt = "11-111", .Rodzaj = 2,
                               .TypOdbiorcy = 4});
    test::addContractor(db(), {.ID = 3, .Nazwa = "Bez", .Rodzaj = 2, .TypOdbiorcy = 2});
    // The station kind is 0, so a clash is a plain refusal. A typed customer of type 2 or 4 is
    // compared with stored customers of type 2: 1111111111 with 11-111 passes because a type 4
    // customer holds it. Type 1 and rodzaj 6 pass even with the pair of contractor 1. The empty
    // pair is refused because contractor 3 has an empty one too.
    const Case cases[] = {
        {"the same pair", 2, 2, QStringLiteral("5270103391"), QStringLiteral("00-950"), false},
        {"a term customer of the pair", 2, 4, QStringLiteral("5270103391"), QStringLiteral("00-950"), false},
        {"another postal code", 2, 2, QStringLiteral("5270103391"), QStringLiteral("00-951"), true},
        {"only a term customer has the pair", 2, 2, QStringLiteral("1111111111"), QStringLiteral("11-111"), true},
        {"recipient and payer", 6, 2, QStringLiteral("5270103391"), QStringLiteral("00-950"), true},
        {"an individual customer", 2, 1, QStringLiteral("5270103391"), QStringLiteral("00-950"), true},
        {"empty equals empty", 2, 2, QString(), QString(), false},
    };
    for (const Case &c : cases) {
        // Nothing is saved in the loop, so no case adds a row that the next one could clash with.
        TKontrahent k(db());
        fill(k, c.rodzaj, c.typ, c.nip, c.kod);
        QString msg;
        EXPECT_EQ(k.CzyDanePoprawne(msg, false), c.valid) << c.name;
    }
    // The open contractor itself does not count.
    TKontrahent own(db());
    own.Otworz(1, true);
    QString msg;
    // With true the logo is checked as well, and L1 is held by this contractor alone.
    EXPECT_TRUE(own.CzyDanePoprawne(msg, true));
}

TEST_F(KontrahentTest, AnEmptyNameAndATakenLogoAreRefused)
{
    vask::test::ScriptedPrompt prompt;
    TKontrahent k(db());
    // Type 1 keeps the NIP check out of the way, although fill types in the pair of contractor 1.
    fill(k, 2, 1);
    k.FieldByName(QStringLiteral("Nazwa")).SetValue(QString());
    QString msg;
    EXPECT_FALSE(k.CzyDanePoprawne(msg, true));
    EXPECT_EQ(msg, QStringLiteral("Nie podano nazwy kontrahenta!"));
    k.FieldByName(QStringLiteral("Nazwa")).SetValue(QStringLiteral("X"));
    k.FieldByName(QStringLiteral("Logo")).SetValue(QStringLiteral("L1"));
    prompt.answer = Prompt::No;
    EXPECT_FALSE(k.CzyDanePoprawne(msg, true));
    // The whole log is compared, which also shows that the empty name above was reported through
    // msg without a prompt.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Podane LOGO w danych odbiorcy nie jest unikalne! Czy mimo to chcesz "
                                                      "zapisać dane odbiorcy?")});
    // With false the logo is not looked at, so the same data pass although the answer is still No.
    EXPECT_TRUE(k.CzyDanePoprawne(msg, false));
}

TEST_F(KontrahentTest, TerminowyDependsOnTheStationKind)
{
    test::addContractor(db(), {.ID = 4, .Nazwa = "T", .TypOdbiorcy = 4});
    TKontrahent k(db());
    // Contractor 1 has type 2: credit on station kind 0, and also term on kinds 1 and 2.
    k.Otworz(1, false);
    EXPECT_TRUE(k.Kredytowy());
    EXPECT_FALSE(k.Terminowy());
    // The contractor is not opened again: the kind is read when Terminowy is called, not when the
    // row is loaded.
    TKontrahent::SetRodzajStacji(1);
    EXPECT_TRUE(k.Terminowy());
    TKontrahent::SetRodzajStacji(2);
    EXPECT_TRUE(k.Terminowy());
    EXPECT_FALSE(k.TylkoTerminowy());
    // Type 4 is a term customer on kind 0 as well, and TylkoTerminowy tells it from a credit
    // customer that merely counts as one.
    k.Otworz(4, false);
    EXPECT_TRUE(k.Terminowy());
    EXPECT_TRUE(k.TylkoTerminowy());
    TKontrahent::SetRodzajStacji(0);
    EXPECT_TRUE(k.Terminowy());
}

TEST_F(KontrahentTest, OpeningNoneOrADeletedContractorLeavesNoneOpen)
{
    exec(QStringLiteral("insert into kontrahent (id, aktywny, nazwa, platnikid, typkontrah, firma, kodkraju, opcje, email) values "
                        "(5, 0, 'Usuniety', 1, 8, 2, 'DE', %1, ' x@y.pl ')")
             .arg(0x10000 | 0x20));
    TKontrahent k(db());
    // Id 0 opens nothing and leaves the defaults that callers then see: country PL, Firma 1 and
    // active VAT.
    k.Otworz(0, false);
    EXPECT_EQ(k.ID(), 0);
    EXPECT_EQ(k.KodKraju(), QStringLiteral("PL"));
    EXPECT_EQ(k.Firma(), 1);
    EXPECT_FALSE(k.UTA());
    EXPECT_TRUE(k.VATAktywny());
    // With true an inactive contractor is not opened and the id stays 0; with false, further down,
    // the same row opens.
    k.Otworz(5, true);
    EXPECT_EQ(k.ID(), 0);
    // A chosen driver belongs to the contractor that was open, so opening another must reset it
    // from 7 to 0.
    k.UstawKierowcaID(7);
    k.Otworz(5, false);
    EXPECT_EQ(k.ID(), 5);
    EXPECT_EQ(k.WybranyKierowcaID(), 0);
    EXPECT_TRUE(k.UTA());
    EXPECT_FALSE(k.DKV());
    EXPECT_EQ(k.Firma(), 2);
    EXPECT_EQ(k.KodKraju(), QStringLiteral("DE"));
    EXPECT_TRUE(k.Opcje_KontrahWyslijDokNaEmail());
    EXPECT_TRUE(k.Opcje_KontrahFlotaVelox());
    EXPECT_FALSE(k.Opcje_KontrahFlotaGotowka());
    EXPECT_TRUE(k.Opcje_KontrahWeryfikacjaGUS());
    // The payer is contractor 1, taken from platnikid. The assert guards the pointer used on the
    // next line.
    ASSERT_NE(k.Platnik(), nullptr);
    EXPECT_EQ(k.Platnik()->Nazwa(), QStringLiteral("Kredytowy"));
}

TEST_F(KontrahentTest, ANewContractorTakesTheDefaultsAndIsSavedWithItsCards)
{
    TKontrahent k(db());
    fill(k, 2, 1, QStringLiteral("1234563218"), QStringLiteral("30-001"));
    // The id is known before the save, while NowoUtworzony stays true until the row is written.
    const qint32 id = k.ID();
    EXPECT_GT(id, 1);
    EXPECT_TRUE(k.NowoUtworzony());
    EXPECT_EQ(k.Firma(), 1);
    EXPECT_FALSE(k.FieldByName(QStringLiteral("Logo")).AsString().isEmpty());
    EXPECT_EQ(k.FieldByName(QStringLiteral("Data")).AsDateTime().date(), QDate(2080, 1, 1));
    // Codes are turned to upper case when added, so card1 and CARD1 are one code. A repeat in the
    // unsaved list is ignored, unlike the repeat of a saved code below, which throws.
    k.DodajKodKresk(QStringLiteral("card1"));
    k.DodajKodKresk(QStringLiteral("CARD1")); // already in the unsaved list
    EXPECT_EQ(k.KodyKresk(), QStringList{QStringLiteral("CARD1")});
    k.Zatwierdz(true);
    EXPECT_FALSE(k.NowoUtworzony());
    EXPECT_EQ(scalar(QStringLiteral("select nazwa || ':' || rodzaj || ':' || typodbiorcy || ':' || aktywny || ':' || nip "
                                    "from kontrahent where id = %1").arg(id)),
              QStringLiteral("Nowy:2:1:1:1234563218"));
    // Bar codes sit in a table of their own, where tableid 1 with the contractor's id in recid
    // ties them to this row.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(kodkresk, ',') from kodkreskowy where tableid = 1 and recid = %1").arg(id)),
              QStringLiteral("CARD1"));
    // The inner catch checks the message and throws again, because EXPECT_THROW can test the type
    // alone and must still see the exception.
    EXPECT_THROW(
        {
            try {
                k.DodajKodKresk(QStringLiteral("CARD1"));
            } catch (const EKontrahent &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Podany kod kreskowy jest już zapisany w bazie danych!"));
                throw;
            }
        },
        EKontrahent);
    // A removed card goes with the next save.
    k.UstawKodKresk(QStringLiteral("card1"));
    k.UsunAktKodKresk();
    k.Zapisz();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kodkreskowy where recid = %1").arg(id)), QStringLiteral("0"));
}

TEST_F(KontrahentTest, AContractorIsNeverSavedWithoutItsCards)
{
    // The constraint makes the write of one bar code fail on demand: zly is stored in upper case
    // and hits it, while the contractor's own data are in order.
    exec(QStringLiteral("alter table kodkreskowy add constraint chk_test_kod check (kodkresk <> 'ZLY')"));
    TKontrahent k(db());
    fill(k, 2, 1, QStringLiteral("1234563218"), QStringLiteral("30-001"));
    const qint32 id = k.ID();
    k.DodajKodKresk(QStringLiteral("zly"));
    EXPECT_THROW(k.Zatwierdz(true), db::DbException);
    // The contractor row must be gone together with the failed code, and the object must still
    // count itself as new.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kontrahent where id = %1").arg(id)), QStringLiteral("0"));
    EXPECT_TRUE(k.NowoUtworzony());

    // Inside the caller's transaction both go or stay with it.
    TKontrahent e(db());
    e.Otworz(1, true);
    e.Edycja();
    e.FieldByName(QStringLiteral("Nazwa")).SetValue(QStringLiteral("Zmieniony"));
    e.DodajKodKresk(QStringLiteral("DOBRY"));
    // This ends the edit without writing, so that Zapisz can run inside the transaction opened
    // below.
    e.Zatwierdz(false);
    {
        // The transaction is never committed, so leaving the block rolls it back. The select
        // inside sees the new name, which shows that Zapisz wrote but did not commit for itself.
        db::Transaction t(db());
        e.Zapisz();
        EXPECT_EQ(scalar(QStringLiteral("select nazwa from kontrahent where id = 1")), QStringLiteral("Zmieniony"));
    }
    EXPECT_EQ(scalar(QStringLiteral("select nazwa from kontrahent where id = 1")), QStringLiteral("Kredytowy"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from kodkreskowy")), QStringLiteral("0"));
}

TEST_F(KontrahentTest, ARowLockedByAnotherSessionFailsTheSave)
{
    // A second connection is needed because a session is not blocked by its own row locks.
    QSqlDatabase other = database().openConnection(QStringLiteral("kontrahent_other"));
    TKontrahent k(db());
    k.Otworz(1, true);
    k.Edycja();
    k.FieldByName(QStringLiteral("UlicaNumer")).SetValue(QStringLiteral("Polna 1"));
    k.Zatwierdz(false);
    ASSERT_TRUE(other.transaction());
    db::SqlQuery lock(other, QStringLiteral("select id from kontrahent where id = 1 for update"));
    ASSERT_TRUE(lock.exec());
    // PostgreSQL reports 55P03 when a lock cannot be had. The save has to fail and not wait: the
    // lock is released further down in this same thread, so endless waiting would hang the test.
    try {
        k.Zapisz();
        ADD_FAILURE() << "saved a locked row";
    } catch (const db::DbException &e) {
        EXPECT_EQ(e.error().sqlState, QStringLiteral("55P03"));
    }
    ASSERT_TRUE(other.commit());
    // The failed save kept the pending change, so the same object can simply save again once the
    // lock is gone.
    k.Zapisz();
    EXPECT_EQ(scalar(QStringLiteral("select ulicanumer from kontrahent where id = 1")), QStringLiteral("Polna 1"));
}

TEST_F(KontrahentTest, PorzucDropsTheTypedRowAndADeletedContractorIsRestored)
{
    TKontrahent k(db());
    fill(k, 2, 1);
    // Dropping a new row leaves no contractor open, while dropping an edit, below, keeps
    // contractor 1 open with its stored name.
    k.Porzuc();
    EXPECT_EQ(k.ID(), 0);
    k.Otworz(1, true);
    k.Edycja();
    k.FieldByName(QStringLiteral("Nazwa")).SetValue(QStringLiteral("X"));
    k.Porzuc();
    EXPECT_EQ(k.Nazwa(), QStringLiteral("Kredytowy"));

    exec(QStringLiteral("update kontrahent set aktywny = 0 where id = 1"));
    EXPECT_TRUE(k.PrzywrocNieAktywnego(1));
    // Restoring does more than set aktywny: the recipient type goes from 2 to 1 and the date of
    // the last change becomes today. A second call finds an active contractor and returns false.
    EXPECT_EQ(scalar(QStringLiteral("select aktywny || ':' || typodbiorcy || ':' || (ostatniamodyfik = current_date) "
                                    "from kontrahent where id = 1")),
              QStringLiteral("1:1:true"));
    EXPECT_FALSE(k.PrzywrocNieAktywnego(1));
}

TEST_F(KontrahentTest, PricesAndDiscountsNeedAnOpenContractor)
{
    test::addGoods(db(), {.ID = 10, .Nazwa = "olej", .TypPozTow = 2, .GrupaId = 7});
    // Values are stored in hundredths: 525 reads as 5.25 and 300 as 3. The row with typ 1 is the
    // fixed price, the one with typ 2 the discount, and rabatprocentowy 1 marks that discount as a
    // percentage.
    exec(QStringLiteral("insert into rabaty (kontrahid, kontrahtyp, typ, poztowid, rabatprocentowy, rabatwartosc) values "
                        "(1, 1, 1, 10, 0, 525), (1, 1, 2, 10, 1, 300)"));
    TKontrahent k(db());
    Currency cena, baza, odch;
    bool proc = false;
    // The price exists in the table, but without an open contractor there is nobody to look it up
    // for.
    EXPECT_FALSE(k.DajStalaCenaDlaPozTow(10, cena, baza, odch, proc));
    k.Otworz(1, true);
    EXPECT_TRUE(k.DajStalaCenaDlaPozTow(10, cena, baza, odch, proc));
    EXPECT_EQ(cena, *Currency::fromDecimalString(QStringLiteral("5.25")));
    Currency rabat;
    k.DajRabatDlaPozTow(10, proc, rabat);
    EXPECT_TRUE(proc);
    EXPECT_EQ(rabat, *Currency::fromDecimalString(QStringLiteral("3")));
}

} // namespace
} // namespace vask::contractors
