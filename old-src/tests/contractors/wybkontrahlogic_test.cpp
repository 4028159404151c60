// The list statement of the contractor picker: kinds and types, the search
// condition, identifier lists, the fuel-company type, the invoicing selection
// and the header of each state.

#include "contractors/wybkontrahlogic.h"

#include "db/sql/sqlquery.h"
#include "support/qtwarnings.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;

namespace {

// The roles in rodzaj are bits: 1 supplier, 2 recipient, 4 payer, so 7 is all three. Contractor 8
// is inactive. Contractors 9 and 10 differ just where the first has a quote, "%" or "_", so a
// pattern with an unescaped wildcard would find both.
class WybKontrahQueryTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Short name, roles, recipient type, supplier type, active, NIP, REGON, LOGO, TYPKONTRAH.
        exec(QStringLiteral(
            "insert into kontrahent (id, nazwa, nazwaskr, rodzaj, typodbiorcy, typdostawcy, aktywny, nip, regon, logo, "
            "typkontrah) values "
            "(1, 'Odbiorca indywidualny', 'odb1', 2, 1, 4, 1, 'PL 123-456-78-90', '123', 'L1', 0), "
            "(2, 'Odbiorca kredytowany', 'odb2', 2, 2, 4, 1, null, null, null, 8), "
            "(3, 'Dostawca od ręki', 'dost4', 1, 1, 4, 1, '555-55-55-555', null, null, 0), "
            "(4, 'Dostawca periodyczny', 'dost1', 1, 1, 1, 1, null, '999', 'L4', 16), "
            "(5, 'Płatnik', 'plat', 4, 1, 4, 1, null, null, null, 0), "
            "(6, 'Odbiorca i płatnik', 'odbplat', 6, 2, 4, 1, null, null, null, 0), "
            "(7, 'Wszystko', 'all', 7, 1, 2, 1, null, null, null, 0), "
            "(8, 'Usunięty odbiorca', 'usun', 2, 1, 4, 0, null, null, null, 0), "
            "(9, 'Cudzysłów O''Brien 100% a_b', 'O''Brien 100% a_b', 2, 1, 4, 1, null, null, null, 0), "
            "(10, 'Podobny OxBrien 1000 axb', 'OxBrien 1000 axb', 2, 1, 4, 1, null, null, null, 0)"));
    }

    // The short names of the rows in the list's order, or sorted plainly
    // where only which rows are listed matters.
    std::string names(const TWybKontrahStan &stan, const TWybKontrahUstawienia &ust = {}, bool sorted = false)
    {
        // Runs the statement as its parts are returned: text, order and named values. ID is added
        // as the last sort key, so rows with equal names come in a fixed order.
        const TZapytanieWybKontrah z = ZbudujZapytanieWybKontrah(stan, ust);
        db::SqlQuery q(db(), z.sql + QStringLiteral(" order by ") + z.orderBy + QStringLiteral(", ID"));
        for (auto it = z.binds.cbegin(); it != z.binds.cend(); ++it)
            q.bind(it.key(), it.value());
        // The error text is returned in place of the names, because several tests expect an empty
        // list and a failed statement would otherwise pass as one.
        if (!q.exec())
            return "error: " + q.error().message.toStdString();
        QStringList out;
        while (q.next())
            out << q.text(QStringLiteral("NAZWASKR"));
        // This sort compares character codes, so capitals come before small letters whatever
        // collation the database uses.
        if (sorted)
            out.sort();
        return out.join(QLatin1Char(',')).toStdString();
    }
};

} // namespace

TEST_F(WybKontrahQueryTest, KindsAndTypesChooseTheRows)
{
    struct Row
    {
        const char *name;
        int kinds, type;
        bool dostawaNaKarte;
        const char *expected;
    };
    // The type is compared with the recipient or the supplier type according to the kind: kind 2
    // with type 2 gives contractors 2 and 6, kind 1 with type 1 gives contractor 4. Contractors 6
    // and 7 hold several roles and must still appear once. With a delivery to a card, suppliers 3,
    // 4 and 7 join the recipients whatever their type.
    const Row rows[] = {
        {"default: active recipients of any type by short name", 2, 0, false,
         "O'Brien 100% a_b,OxBrien 1000 axb,all,odb1,odb2,odbplat"},
        {"credit recipients", 2, 2, false, "odb2,odbplat"},
        {"periodic suppliers", 1, 1, false, "dost1"},
        {"all suppliers", 1, 0, false, "all,dost1,dost4"},
        {"payers", 4, 0, false, "all,odbplat,plat"},
        {"recipients and payers once each", 6, 0, false,
         "O'Brien 100% a_b,OxBrien 1000 axb,all,odb1,odb2,odbplat,plat"},
        {"every role", 7, 0, false,
         "O'Brien 100% a_b,OxBrien 1000 axb,all,dost1,dost4,odb1,odb2,odbplat,plat"},
        {"no kind restriction", 0, 0, false,
         "O'Brien 100% a_b,OxBrien 1000 axb,all,dost1,dost4,odb1,odb2,odbplat,plat"},
        {"a delivery to a card admits every supplier", 2, 2, true, "all,dost1,dost4,odb2,odbplat"},
        {"a delivery to a card changes no supplier picker", 1, 1, true, "dost1"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TWybKontrahStan stan;
        stan.RodzKontr = r.kinds;
        stan.TypKontr = r.type;
        TWybKontrahUstawienia ust;
        ust.DostawaNaKarte = r.dostawaNaKarte;
        EXPECT_EQ(names(stan, ust, true), r.expected);
    }
}

TEST_F(WybKontrahQueryTest, TheSortOrdersOfNIPRegonAndLogoListOnlyFilledRows)
{
    // The names are sorted by the rules of the language: "Płatnik" comes before "Podobny", though
    // the code of "ł" is higher than that of "o". NIP is sorted as stored, so '555-55-55-555'
    // precedes 'PL 123-456-78-90'; sorted by digits alone, odb1 would come first.
    const std::pair<int, const char *> rows[] = {
        {KolumnaNazwa, "O'Brien 100% a_b,dost4,dost1,odbplat,odb1,odb2,plat,OxBrien 1000 axb,all"},
        {KolumnaNIP, "dost4,odb1"},
        {KolumnaRegon, "odb1,dost1"},
        {KolumnaLogo, "odb1,dost1"},
    };
    for (const auto &[sort, expected] : rows) {
        SCOPED_TRACE(sort);
        TWybKontrahStan stan;
        stan.RodzKontr = 7;
        stan.Sortowanie = sort;
        // The search column moves together with the sort column, though no text is typed; rows
        // with null in NIP, REGON or LOGO drop out.
        stan.Warunek.Kolumna = sort;
        EXPECT_EQ(names(stan), expected);
    }
}

// The typed text is a bound pattern: quotes, "%" and "_" match only themselves.
TEST_F(WybKontrahQueryTest, ASearchTextMatchesOnlyItself)
{
    struct Row
    {
        const char *text;
        int column;
        bool caseSensitive, anywhere;
        const char *expected;
    };
    // "O_Brien" as a raw pattern would match both O'Brien and OxBrien, but has to find neither.
    // "Brien 100" finds both when it may stand anywhere, since "Brien 1000" contains it. "123"
    // misses 'PL 123-456-78-90' because the match starts at the beginning of the stored text,
    // prefix included. Spaces around the typed text are ignored, as "  odb " shows.
    const Row rows[] = {
        {"o'brien 100% a_b", KolumnaNazwaSkr, false, false, "O'Brien 100% a_b"},
        {"O'Brien 100", KolumnaNazwaSkr, false, false, "O'Brien 100% a_b"},
        {"Brien 100", KolumnaNazwaSkr, false, true, "O'Brien 100% a_b,OxBrien 1000 axb"},
        {"O_Brien", KolumnaNazwaSkr, false, false, ""},
        {"%", KolumnaNazwaSkr, false, true, "O'Brien 100% a_b"},
        {"_", KolumnaNazwaSkr, false, true, "O'Brien 100% a_b"},
        {"\\", KolumnaNazwaSkr, false, true, ""},
        {"' or 1=1 --", KolumnaNazwaSkr, false, true, ""},
        {"  odb ", KolumnaNazwaSkr, false, false, "odb1,odb2,odbplat"},
        {"ODB", KolumnaNazwaSkr, true, false, ""},
        {"płatnik", KolumnaNazwa, false, true, "odbplat,plat"},
        {"123", KolumnaNIP, false, false, ""},
        {"PL 123", KolumnaNIP, false, false, "odb1"},
        {"l4", KolumnaLogo, false, false, "dost1"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        TWybKontrahStan stan;
        stan.RodzKontr = 7;
        stan.Warunek.Kolumna = r.column;
        stan.Warunek.Tekst = QString::fromUtf8(r.text);
        stan.Warunek.RozrozniajWielkosc = r.caseSensitive;
        stan.Warunek.DowolnaPozycja = r.anywhere;
        EXPECT_EQ(names(stan), r.expected);
    }
    TWarunekWyszukiwania w;
    w.Kolumna = KolumnaNazwa;
    w.Tekst = QStringLiteral(" a%b ");
    EXPECT_EQ(w.Sql().toStdString(), "(UPPER(NAZWA) LIKE :warunek)");
    // The pattern is built by trimming " a%b " to "a%b", escaping the percent sign, raising the
    // letters to capitals and adding an open "%" at the end. The doubled backslash is one
    // character in the result.
    EXPECT_EQ(w.Wzorzec().toStdString(), "A\\%B%");
    w.Kolumna = KolumnaRegon;
    EXPECT_EQ(w.Sql().toStdString(), "(REGON LIKE :warunek)") << "REGON is compared as typed";
    // The column name becomes part of the statement's text, so an unknown number falls back to
    // NAZWA instead of producing a name of its own.
    w.Kolumna = 42;
    EXPECT_EQ(w.Sql().toStdString(), "(UPPER(NAZWA) LIKE :warunek)") << "no column outside the five";
}

TEST_F(WybKontrahQueryTest, IdentifierListsAndTheFuelCompanyType)
{
    // Adds 3000 active recipients with the identifiers 1001 to 4000, enough to test a list far
    // longer than a person would pick.
    exec(QStringLiteral("insert into kontrahent (id, nazwa, nazwaskr, rodzaj, typodbiorcy, aktywny) "
                        "select 1000 + g, 'K' || g, 'k' || lpad(g::text, 4, '0'), 2, 1, 1 from generate_series(1, 3000) g"));
    TWybKontrahStan stan;
    stan.KontrahIDsFilter = true;
    QStringList ids;
    // The list covers 1001 to 3500, so the last 500 contractors must stay out; count, minimum and
    // maximum together show that.
    for (int i = 1; i <= 2500; ++i)
        ids << QString::number(1000 + i * 1);
    stan.KontrahIDs = ids.join(QLatin1Char(','));
    const TZapytanieWybKontrah z = ZbudujZapytanieWybKontrah(stan, {});
    db::SqlQuery q(db(), QStringLiteral("select count(*), min(ID), max(ID) from (") + z.sql + QStringLiteral(") c"));
    for (auto it = z.binds.cbegin(); it != z.binds.cend(); ++it)
        q.bind(it.key(), it.value());
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0).toStdString() + " " + q.text(1).toStdString() + " " + q.text(2).toStdString(),
              "2500 1001 3500");

    // No contractor has the identifier -1, so a filter that is on and matches nobody gives an
    // empty list, not the full one.
    stan.KontrahIDs = QStringLiteral("-1");
    EXPECT_EQ(names(stan), "");
    // The text is cut at commas and a piece that is not a number is dropped whole. " 2 " and "6"
    // remain, "x" goes, and so does the piece starting with "1)", which is why contractor 1 is not
    // listed.
    stan.KontrahIDs = QStringLiteral(" 2 , x, 1); drop table kontrahent; --,6");
    EXPECT_EQ(names(stan), "odb2,odbplat");
    stan.KontrahIDsFilter = false;
    stan.TypKontrahZELTO = 8;
    EXPECT_EQ(names(stan), "odb2");
    // Zero is a value to match here, not the absence of a condition. Contractor 2 has typkontrah 8
    // and disappears, though the same state listed it before this field was set. Contractor 3 is
    // missing because it is a supplier and the state asks for recipients.
    stan.TypKontrahZELTO = 0;
    stan.KontrahIDsFilter = true;
    stan.KontrahIDs = QStringLiteral("1,2,3,6");
    EXPECT_EQ(names(stan), "odb1,odbplat");
    // Empty pieces and "x" are skipped, while a negative number is kept; the filter with "-1"
    // above relies on that.
    EXPECT_EQ(IdentyfikatoryKontrahentow(QStringLiteral("1, 2,,x,-1")), (QList<qint32>{1, 2, -1}));
}

TEST_F(WybKontrahQueryTest, NIPWithoutSeparatorsIsListedForTheSearch)
{
    // A condition is appended directly to the text, so the statement has to end where a WHERE
    // clause can still follow. The sort order is returned separately and is not part of it.
    db::SqlQuery q(db(), ZbudujZapytanieWybKontrah(TWybKontrahStan{}, {}).sql
                             + QStringLiteral(" where ID = 1"));
    // The placeholder is in the statement even when nothing was typed, so it must be bound; "%"
    // lets every filled value through.
    q.bind(QStringLiteral(":warunek"), QStringLiteral("%"));
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    // Stored as 'PL 123-456-78-90': the country letters and the space go as well as the hyphens.
    EXPECT_EQ(q.text(QStringLiteral("NIPBEZKRESEK")).toStdString(), "1234567890");
    QStringList columns;
    // The names are raised to capitals because PostgreSQL returns unquoted column names in small
    // letters. The order of the columns is checked too.
    for (int i = 0; i < q.record().count(); ++i)
        columns << q.record().fieldName(i).toUpper();
    EXPECT_EQ(columns.join(QLatin1Char(',')).toStdString(), "ID,AKTYWNY,NAZWA,NAZWASKR,LOGO,NIP,REGON,RODZAJ,NIPBEZKRESEK");
}

// Contractors with delivery notes waiting for an invoice, the value taken
// from the latest correction; condition, kinds, list and type are not applied.
TEST_F(WybKontrahQueryTest, TheInvoicingSelection)
{
    // Type 29 is a correction, tied to its note by dotyczydokid. Contractor 6 goes from 500 to 200
    // to 0 and drops out, since the latest date decides; contractor 7 goes from 0 to 300 and comes
    // in. Contractor 8 has two notes and must be listed once.
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, kontrahid, standokumentu, razemwartosc, data, dotyczydokid) values "
        "(100, 3, 3, 0, 1000, '2026-01-01', 0), "          // supplier: roles do not count
        "(101, 3, 4, 8, 1000, '2026-01-01', 0), "          // already on an invoice
        "(102, 3, 5, 0, 0, '2026-01-01', 0), "             // no value
        "(103, 3, 6, 0, 500, '2026-01-01', 0), "           // corrected to zero by the latest correction
        "(104, 29, 6, 0, 200, '2026-01-02', 103), "
        "(105, 29, 6, 0, 0, '2026-01-03', 103), "
        "(106, 3, 7, 0, 0, '2026-01-01', 0), "             // corrected upwards
        "(107, 29, 7, 0, 300, '2026-01-02', 106), "
        "(108, 3, 1, 16777216, 100, '2026-01-01', 0), "    // paid in cash
        "(109, 3, 2, 131072, 100, '2026-01-01', 0), "      // fleet note of a UTA customer
        "(110, 3, 8, 0, 100, '2026-01-01', 0), "           // an inactive contractor still counts
        "(111, 3, 8, 0, 100, '2026-01-02', 0), "
        "(112, 1, 9, 0, 100, '2026-01-01', 0)"));          // an invoice
    TWybKontrahStan stan;
    stan.DoFakturowania = true;
    // Each of these restrictions would change or empty the result if it were applied; the
    // identifier list "-1" alone would leave nothing. The sort order set last is still respected.
    stan.RodzKontr = 1;
    stan.TypKontr = 4;
    stan.TypKontrahZELTO = 5;
    stan.KontrahIDsFilter = true;
    stan.KontrahIDs = QStringLiteral("-1");
    stan.Warunek.Tekst = QStringLiteral("nothing like this");
    stan.Sortowanie = KolumnaNazwaSkr;
    EXPECT_EQ(names(stan), "all,dost4,odb1,odb2,usun");

    // The switches add up from here on, so each result depends on the ones set before it.
    TWybKontrahUstawienia ust;
    ust.Centrala = true;
    EXPECT_EQ(names(stan, ust), "odb1") << "with a head office: cash notes only";
    ust.WZTylkoKontrahFlota = true;
    // Contractors whose notes are neither cash nor fleet come back; contractor 2 stays out because
    // its note is a fleet note.
    EXPECT_EQ(names(stan, ust), "all,dost4,odb1,usun");
    ust.WZGotowka = true;
    // Now the cash note is left out as well, and contractor 1 goes with it.
    EXPECT_EQ(names(stan, ust), "all,dost4,usun");
    ust.FakturujNaStacji = true;
    // This switch outweighs the three set above: the list is again the full one seen without a
    // head office.
    EXPECT_EQ(names(stan, ust), "all,dost4,odb1,odb2,usun") << "the station invoices fleet notes itself";
}

// Every kind with and without a type: a text left without its argument
// would show on the terminal as Qt's warning.
TEST(WybKontrahStatement, NoKindOrTypeMakesQtWarn)
{
    // Created before the loops, so that it is already collecting while the statements are built.
    // No database is needed, because the statements are not run.
    QtWarnings warnings;
    // 0 to 7 covers every combination of the three role bits.
    for (int kinds = 0; kinds < 8; ++kinds)
        for (int type : {0, 1, 2, 4})
            for (bool naKarte : {false, true}) {
                TWybKontrahStan stan;
                stan.RodzKontr = kinds;
                stan.TypKontr = type;
                TWybKontrahUstawienia ust;
                ust.DostawaNaKarte = naKarte;
                const TZapytanieWybKontrah z = ZbudujZapytanieWybKontrah(stan, ust);
                // A type belongs to suppliers and recipients, the bits in 3. Payers alone, kind 4,
                // have none, so with type 2 the placeholder must be absent; with kind 6 it is
                // there because of the recipient bit. The delivery to a card makes no difference
                // to this.
                EXPECT_EQ(z.sql.contains(QStringLiteral(":typkontr")), type != 0 && (kinds & 3) != 0)
                    << kinds << " " << type;
            }
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join(QLatin1Char('\n')).toStdString();
}

TEST(WybKontrahHeader, HeaderAndCaptionOfEachState)
{
    struct Row
    {
        int kinds, type;
        bool invoicing;
        const char *header;
        const char *caption;
    };
    // The same type number reads differently by kind: 8 has its own wording for suppliers and adds
    // nothing for recipients. Mixed kinds get the general header and no caption. Invoicing goes
    // before the kind, and its header ends with a space that belongs to the text.
    const Row rows[] = {
        {1, 0, false, "&Dostawcy", "Wybór dostawcy"},
        {1, 1, false, "&Dostawcy periodyczni", "Wybór dostawcy"},
        {1, 2, false, "&Dostawcy periodyczni od ręki", "Wybór dostawcy"},
        {1, 4, false, "&Dostawcy od ręki", "Wybór dostawcy"},
        {1, 8, false, "&Dostawcy na telefon", "Wybór dostawcy"},
        {2, 0, false, "&Odbiorcy", "Wybór odbiorcy"},
        {2, 1, false, "&Odbiorcy indywidualni", "Wybór odbiorcy"},
        {2, 2, false, "&Odbiorcy kredytowani", "Wybór odbiorcy"},
        {2, 4, false, "&Odbiorcy terminowi", "Wybór odbiorcy"},
        {2, 8, false, "&Odbiorcy", "Wybór odbiorcy"},
        {4, 0, false, "&Płatnicy", ""},
        {0, 0, false, "&Kontrahenci", ""},
        {6, 0, false, "&Kontrahenci", ""},
        {7, 0, false, "&Kontrahenci", ""},
        {2, 0, true, "Kontrahenci do fakturowania ", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.kinds) + "/" + std::to_string(r.type));
        TWybKontrahStan stan;
        stan.RodzKontr = r.kinds;
        stan.TypKontr = r.type;
        stan.DoFakturowania = r.invoicing;
        const TNaglowekWybKontrah n = NaglowekWybKontrah(stan);
        EXPECT_EQ(n.naglowek.toStdString(), r.header);
        EXPECT_EQ(n.tytul.toStdString(), r.caption);
    }
    // The texts by key replace the defaults.
    TWybKontrahStan credit;
    // The kind is left at its default, and the recipient keys expected below show that this
    // default is the recipient.
    credit.TypKontr = 2;
    // Returns the key itself in brackets and ignores the second argument, so the result shows
    // which keys were asked for and how the texts are joined.
    const auto keys = [](const char *key, const QString &) { return QStringLiteral("[%1]").arg(QLatin1String(key)); };
    const TNaglowekWybKontrah t = NaglowekWybKontrah(credit, keys);
    EXPECT_EQ(t.naglowek.toStdString(), "[sWybKontrahLabOdbiorcy] [sWybKontrahTxtKredytowani]");
    EXPECT_EQ(t.tytul.toStdString(), "[sWybKontrahTxtWyborOdbiorcy]");
    // The column name is accepted in small letters. A column without a text of its own, such as
    // RODZAJ, is titled with its name.
    EXPECT_EQ(TytulKolumny(QStringLiteral("nazwaskr"), keys).toStdString(), "[sWybKontrahBrColNazwaSkr]");
    EXPECT_EQ(TytulKolumny(QStringLiteral("RODZAJ"), keys).toStdString(), "RODZAJ");

    const TUkladSiatki nip = UkladSiatki(KolumnaNIP);
    // The column sorted by moves to the front and the others keep their order.
    EXPECT_EQ(nip.kolumny.join(QLatin1Char(',')).toStdString(), "NIP,NAZWA,NAZWASKR,LOGO,REGON");
    // The grid shows NIP as stored but searches in the column without separators, which is why it
    // takes digits only.
    EXPECT_EQ(nip.kolumnaSzukania.toStdString(), "NIPBEZKRESEK");
    EXPECT_TRUE(nip.tylkoCyfry);
    // One width for each of the five columns.
    EXPECT_EQ(UkladSiatki(KolumnaRegon).szerokosci, (QList<int>{70, 244, 82, 700, 64}));
    EXPECT_FALSE(UkladSiatki(KolumnaLogo).tylkoCyfry);
}
