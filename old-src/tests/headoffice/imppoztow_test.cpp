/*
 * Runs the import of goods and reference data from a head office into a station, with a separate
 * database for each side. A test fills the simulated head office through sim, prepares station
 * rows where it needs a match or a conflict, runs a module built by modul() and compares what both
 * databases hold afterwards. Rows are compared as text, with " | " between rows and a space
 * between columns. Outcome is checked through several channels that can differ: the return value,
 * the module's error text, the synch row at the head office, the execution report and the stored
 * import date. The last test needs the station database alone and covers the writing of execution
 * reports.
 */
#include "core/log/debugut.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "db/session/multisessionfixture.h"
#include "db/sql/transaction.h"
#include "headoffice/centralasim.h"
#include "headoffice/imppoztowzcentrali.h"
#include "headoffice/raportwykonania.h"
#include "support/builders.h"
#include "support/recordedopeners.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <stdexcept>

using namespace vask;
using namespace vask::headoffice;

namespace vask::headoffice {
// Declared here, in the named namespace, because a declaration inside the anonymous namespace
// below would name a different function with internal linkage. The menu action test installs the
// module through it.
ModuleRegistration HeadOfficeModule();
}

namespace {

// Settings section and, below it, the key of the date from which the next import reads. Tests use
// the key's presence to tell whether a run stored its date.
const QString kDoCentrali = QStringLiteral("DoCentrali");
const QString kOstatni = QStringLiteral("OstatniPozTow");

// Fixture with a station database, reached through db(), rows() and exec(), and a head-office
// database, reached through sim and centrala(). Execution reports are caught in memory in raporty
// instead of being looked up in a table.
class GoodsImportTest : public test::MultiSessionTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the simulator is built on the headOffice
        // connection that it provides.
        MultiSessionTest::SetUp();
        sim = std::make_unique<test::CentralaSim>(headOffice->db());
        // The callback receives the error text as its second argument but the entry puts it last,
        // and leaves it out when empty. A success therefore reads "ImpPozTowZCentrali OK", a
        // failure "ImpPozTowZCentrali Niewykonany" followed by a space and the error text.
        UstawRaportWykonania([this](const QString &m, const QString &b, const QString &z) {
            raporty << m + QLatin1Char(' ') + z + (b.isEmpty() ? QString() : QLatin1Char(' ') + b);
        });
    }
    void TearDown() override
    {
        // The installed callback captures this, so it has to be replaced before the fixture is
        // destroyed; a later report would otherwise write into a dead raporty.
        UstawRaportWykonania({});
        MultiSessionTest::TearDown();
    }

    // Builds a new module on each call, so a test that calls it twice checks that the second run
    // works from what the databases hold and not from the first object's state. The kroki argument
    // lets a test replace single steps, mostly to make them throw.
    std::unique_ptr<TImpPozTowFromCentrala> modul(TKrokiImportu kroki = {})
    {
        return std::make_unique<TImpPozTowFromCentrala>(MultiSessionEnvironment{}, std::move(kroki));
    }
    // Opens the station's settings, or those of d when a valid connection is given. Each call
    // returns a new accessor, so an assertion doesn't read through the object that wrote the
    // value.
    std::unique_ptr<TRegAccess> lok(const QSqlDatabase &d = {})
    {
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(d.isValid() ? d : db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        return reg;
    }
    // Head-office counterpart of rows(), with the same text format.
    std::string centrala(const char *sql) { return test::rowsOf(headOffice->db(), QString::fromUtf8(sql)); }

    // Everything "ImpCentralaDoStacja.log" holds in this process so far.
    static QString logImportu()
    {
        // Joins the matching files in name order and passes over a file that can't be opened. The
        // text also holds lines from earlier tests, so a test that must see its own lines notes
        // the length before the run and cuts there.
        QString all;
        const QDir dir(GetLogFolder());
        for (const QString &f : dir.entryList({QStringLiteral("ImpCentralaDoStacja*")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(f));
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    // What the station's catalogue holds, keys replaced by the head office's.
    static std::string katalog(const QSqlDatabase &d)
    {
        // Station ids are left out and references are resolved to head-office keys, so two
        // catalogues compare equal even when the rows were deleted and added again under new ids.
        // A reference that resolves to nothing comes out as null. The tables are separated by " /
        // "; the uta_ tables are not part of the result and need their own check.
        return test::rowsOf(d, QStringLiteral(
            "select 'poztow', p.centralaid, p.nazwa, p.aktywny, p.typpoztow, coalesce(p.flg, 0),"
            " (select m.centralaid from miary m where m.id = p.jednsprzedid),"
            " (select m.centralaid from miary m where m.id = p.jednzakupuid),"
            " (select v.centralaid from vat v where v.id = p.vatid),"
            " (select g.centralaid from grupypoztow g where g.id = p.grupaid),"
            " (select d.centralaid from dzialypoztow d where d.id = p.dzialid), p.kodkresk, p.decnum"
            " from poztow p order by p.centralaid, p.nazwa")) + " / "
            + test::rowsOf(d, QStringLiteral("select symbol, wartosc, aktywna, centralaid from vat order by symbol")) + " / "
            + test::rowsOf(d, QStringLiteral("select nazwa, aktywny, centralaid from dzialypoztow order by centralaid")) + " / "
            + test::rowsOf(d, QStringLiteral("select g.nazwa, g.nr, g.aktywny, g.centralaid,"
                                             " (select d.centralaid from dzialypoztow d where d.id = g.dzialid)"
                                             " from grupypoztow g order by g.centralaid")) + " / "
            + test::rowsOf(d, QStringLiteral("select nazwa, nazwaskr, aktywny, centralaid from miary order by centralaid")) + " / "
            + test::rowsOf(d, QStringLiteral("select z.nazwa, z.wielkosc, z.centralaid,"
                                             " (select m.centralaid from miary m where m.id = z.jedzakid),"
                                             " (select m.centralaid from miary m where m.id = z.jedsprzedid)"
                                             " from miaryzal z order by z.centralaid"));
    }

    std::unique_ptr<test::CentralaSim> sim;
    QStringList raporty;
};

// Marker for "date not touched": it is both written before a run and passed as the default when
// reading, so a different value can come only from the run.
const QDateTime kStaraData(QDate(2020, 1, 1), QTime(0, 0));

// With the switch off the entry points disagree on purpose in this table: a true result doesn't
// imply a stored date, and Imp_ALLBezDzialowiGrup stores the date although it returns false.
// Callers that rely on either value depend on these exact pairs.
TEST_F(GoodsImportTest, TheMasterSwitchOffDecidesResultAndDateOfEveryEntryPoint)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa")});
    auto cen = sim->ustawienia();
    {
        // Asked while the setting doesn't exist yet: the answer is on, and asking also creates the
        // setting. This must run before the switch is written as false below.
        auto dm = modul();
        EXPECT_TRUE(dm->SynchroWlaczona());
        EXPECT_TRUE(cen->ValueExists(kDoCentrali, QStringLiteral("Synchro_CentralaStacjaWlaczona")))
            << "the switch is written at the head office when missing";
    }
    cen->WriteBool(kDoCentrali, QStringLiteral("Synchro_CentralaStacjaWlaczona"), false);

    struct Case
    {
        const char *name;
        std::function<bool(TImpPozTowFromCentrala &)> run;
        // Return value expected while the switch is off.
        bool result;
        // Whether the run is expected to replace the old date in the station's settings.
        bool dateStored;
    };
    const std::vector<Case> cases{
        {"Imp_All", [](TImpPozTowFromCentrala &m) { return m.Imp_All(); }, true, false},
        {"Imp_ALLandSaveImpDate", [](TImpPozTowFromCentrala &m) { return m.Imp_ALLandSaveImpDate(); }, true, true},
        {"Imp_ALLBezDzialowiGrup", [](TImpPozTowFromCentrala &m) { return m.Imp_ALLBezDzialowiGrup(); }, false, true},
        {"Imp_All_Myjnia", [](TImpPozTowFromCentrala &m) { return m.Imp_All_Myjnia(); }, false, false},
        {"Imp_All_TylkoNagrody", [](TImpPozTowFromCentrala &m) { return m.Imp_All_TylkoNagrody(); }, false, false},
        {"Imp_ALLandSaveImpDate_Nagrody", [](TImpPozTowFromCentrala &m) { return m.Imp_ALLandSaveImpDate_Nagrody(); }, false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, since Imp_ALLandSaveImpDate leaves a newer date behind that would
        // make the cases after it look as if they had stored one.
        lok()->WriteDateTime(kDoCentrali, kOstatni, kStaraData);
        auto dm = modul();
        EXPECT_EQ(c.run(*dm), c.result);
        EXPECT_EQ(lok()->ReadDateTime(kDoCentrali, kOstatni, kStaraData) != kStaraData, c.dateStored);
    }
    // Checked once after the loop: nothing is cleared between the cases, so a row written by any
    // of the six entry points would still show here.
    EXPECT_EQ(rows("select count(*) from poztow"), "0");
    EXPECT_EQ(centrala("select count(*) from synch"), "0") << "no run records while the switch is off";
    EXPECT_TRUE(raporty.isEmpty()) << raporty.join(QStringLiteral("; ")).toStdString();
}

// Covers the three sources of the lower date limit: no stored date, a stored date, and the
// module's own date when the stored one is to be ignored.
TEST_F(GoodsImportTest, TheImportFromDateChoosesTheHeadOfficeRows)
{
    sim->katalog();
    // The 1995 row tells "no limit" from "the module's own limit". With the setting missing it is
    // imported; with the setting ignored it is left out while "Nowa" is still read, so the
    // module's own date lies after 1 March 1995.
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Dawna"), .DataH = QDateTime(QDate(1995, 3, 1), QTime(8, 0))});
    sim->towar({.PozTowID = 101, .Nazwa = QStringLiteral("Nowa")});
    struct Case
    {
        const char *name;
        std::optional<QDateTime> ostatni; // none: the setting is missing
        bool ignoruj;
        std::string imported;
    };
    const std::vector<Case> cases{
        {"missing date reads every row", std::nullopt, false, "Dawna | Nowa"},
        {"a later date reads nothing", QDateTime(QDate(2026, 6, 1), QTime(0, 0)), false, ""},
        {"an ignored date keeps the module's own", QDateTime(QDate(2026, 6, 1), QTime(0, 0)), true, "Nowa"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are removed together with the goods, because the previous run stored a new
        // date and a leftover row would be matched rather than added.
        exec(QStringLiteral("delete from poztow; delete from rejestr r where r.name in ('OstatniPozTow', 'Ignoruj_OstatniPozTow')"));
        if (c.ostatni)
            lok()->WriteDateTime(kDoCentrali, kOstatni, *c.ostatni);
        lok()->WriteBool(kDoCentrali, QStringLiteral("Ignoruj_OstatniPozTow"), c.ignoruj);
        // Taken from the head office's clock, not the test machine's, because the stored date is
        // compared with change times recorded there. The date has to be at least this value even
        // after a run that read no rows.
        const QDateTime przed = db::SqlQuery::scalar(headOffice->db(), QStringLiteral("select localtimestamp"))->toDateTime();
        auto dm = modul();
        EXPECT_TRUE(dm->Imp_ALLandSaveImpDate()) << dm->ImpErrorMsg().toStdString();
        EXPECT_EQ(rows("select nazwa from poztow order by nazwa"), c.imported);
        EXPECT_GE(lok()->ReadDateTime(kDoCentrali, kOstatni, QDateTime()), przed) << "the head-office time taken before the run";
    }
}

// The reference tables are written as one unit: a failure in the unit relations, which come after
// VAT rates, departments, groups and units have been prepared, must undo them all and stop before
// the goods.
TEST_F(GoodsImportTest, AFailedUnitRelationLeavesNoReferenceChangeAndNoDate)
{
    // This row matches the head office's rate by symbol 1, so a completed run would turn 2200 into
    // 2300 and set the key to 7. Finding 2200 and 0 afterwards shows that the update was undone,
    // which counting added rows could not show.
    exec(QStringLiteral("insert into vat (id, aktywna, wartosc, symbol, centralaid) values (50, 1, 2200, 1, 0)"));
    sim->vat(7, 1, QStringLiteral("23"));
    sim->dzial(3, QStringLiteral("Sklep"));
    sim->grupa(4, QStringLiteral("Napoje"), 12, 3);
    sim->miara(1, QStringLiteral("SZT"), QStringLiteral("SZT"));
    // More sales units in one purchase unit than the station's column holds.
    sim->miaraZal(9, 1, 1, QStringLiteral("9999999999"));
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa"), .VatID = 7});

    auto dm = modul();
    EXPECT_FALSE(dm->Imp_ALLandSaveImpDate());

    EXPECT_EQ(rows("select id, wartosc, centralaid from vat where symbol = 1"), "50 2200 0");
    EXPECT_EQ(rows("select (select count(*) from dzialypoztow) + (select count(*) from grupypoztow)"
                   " + (select count(*) from miary) + (select count(*) from miaryzal) + (select count(*) from poztow)"),
              "0");
    // Each error is appended with a leading line break, so two errors split into three parts and
    // the first is empty.
    const QStringList linie = dm->ImpErrorMsg().split(QStringLiteral("\r\n"));
    ASSERT_EQ(linie.size(), 3) << dm->ImpErrorMsg().toStdString();
    EXPECT_EQ(linie[0], QString());
    ASSERT_TRUE(linie[1].startsWith(QStringLiteral("Imp_MiaryZal "))) << linie[1].toStdString();
    // "Imp_MiaryZal " is 13 characters long, which leaves the bare reason. Its wording comes from
    // the database, so the test looks for a fragment and then requires the outer step to repeat
    // the same reason under its own name.
    const QString powod = linie[1].mid(13);
    EXPECT_TRUE(powod.contains(QStringLiteral("out of range"))) << powod.toStdString();
    EXPECT_EQ(linie[2], QStringLiteral("Imp_All ") + powod);
    // Without a stored date the next run starts from the same point and reads the failed rows
    // again.
    EXPECT_FALSE(lok()->ValueExists(kDoCentrali, kOstatni));
    EXPECT_EQ(raporty, QStringList{QStringLiteral("ImpPozTowZCentrali Niewykonany") + QLatin1Char(' ') + dm->ImpErrorMsg()});
    EXPECT_EQ(centrala("select dllid, status, info from synch"), "2 1 null") << "an empty info, as the head office stores it";
}

// Follows each reference table through its three outcomes: an unlinked station row is taken over
// and keeps its id, a row without a match is added, and a reference to a missing parent becomes 0.
// Head-office keys are translated to station ids on the way, so parents have to be in place before
// their children.
TEST_F(GoodsImportTest, ReferenceDataIsLinkedToTheStationsOwnOrAdded)
{
    // These rows have head-office key 0, meaning not linked yet. They differ from the head
    // office's in case, spacing, punctuation or state, so that the looser matching is exercised
    // and not just equal names.
    exec(QStringLiteral(
        "insert into vat (id, aktywna, wartosc, symbol, centralaid) values (50, 0, 2200, 1, 0);"
        "insert into miary (id, aktywny, nazwa, nazwaskr, centralaid) values (60, 1, 'sztuka', 'szt.', 0);"
        "insert into dzialypoztow (id, aktywny, nazwa, centralaid) values (70, 1, 'Sklep', 0);"
        "insert into grupypoztow (id, aktywny, nazwa, nr, dzialid, centralaid) values (80, 1, 'Napoje  zimne', '1', 0, 0);"
        "insert into uta_grpoztow (uta_grpoztowid, aktywny, description, code, flotatyp, centralaid)"
        "  values (90, 1, 'stara', 'ab', 1, 0);"
        "insert into uta_poztow (uta_poztowid, aktywny, description, codenew, uta_grpoztowid, flotatyp, centralaid)"
        "  values (91, 1, 'dkv', '011', 0, 2, 0), (92, 1, 'uta', '011', 0, 1, 0);"));
    sim->vat(7, 1, QStringLiteral("23"));
    sim->vat(8, 2, QStringLiteral("8.5"));
    // Rates are kept in hundredths of a percent and rounded: 8.5 becomes 850, and 22.995 gives
    // 2299.5, which is stored as 2300.
    sim->vat(9, 4, QStringLiteral("22.995"));
    sim->dzial(3, QStringLiteral("Sklep"));
    // Differs from the department above just in case. Row 70 goes to key 3, and this one is
    // expected as a second row and not as another link to 70.
    sim->dzial(5, QStringLiteral("sklep"));
    sim->grupa(4, QStringLiteral("NAPOJE-ZIMNE"), 12, 3);
    // Department 77 doesn't exist at the head office; the group is still imported, with department
    // 0.
    sim->grupa(6, QStringLiteral("Bez działu"), 1, 77);
    sim->miara(1, QStringLiteral("SZT"), QStringLiteral("SZT"));
    sim->miara(2, QStringLiteral("kilogram"), QStringLiteral("KG"));
    // Negative and positive halves are both tried because sizes are stored as whole numbers
    // rounded away from zero: -2.5 becomes -3 and 2.5 becomes 3.
    sim->miaraZal(11, 2, 1, QStringLiteral("-2.5"));
    sim->miaraZal(12, 1, 2, QStringLiteral("2.5"));
    // Neither unit exists, yet the relation is kept with both unit ids 0. Its name is built from
    // the two short names, so just the joining space is left of it.
    sim->miaraZal(13, 98, 99, QStringLiteral("1"));
    sim->utaGrupa(21, QStringLiteral("AB"), 1);
    // Two station rows carry code 011, and the fleet type decides between them: type 1 picks row
    // 92, while row 91 of type 2 stays unlinked.
    sim->utaKod(31, QStringLiteral("011"), 1, 21);
    sim->utaKod(32, QStringLiteral("022"), 2, 0);

    auto dm = modul();
    ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();

    // Row 50 keeps its id but is made active again and takes the new rate. Ids of added rows
    // aren't known beforehand, so they are read back into the expected text.
    EXPECT_EQ(rows("select id, symbol, wartosc, aktywna, centralaid from vat where centralaid > 0 order by symbol"),
              "50 1 2300 1 7 | " + rows("select id from vat where symbol = 2") + " 2 850 1 8 | "
                  + rows("select id from vat where symbol = 4") + " 4 2300 1 9");
    EXPECT_EQ(rows("select id, nazwa, centralaid from dzialypoztow order by centralaid"),
              "70 Sklep 3 | " + rows("select id from dzialypoztow where centralaid = 5") + " sklep 5");
    // "NAPOJE-ZIMNE" finds "Napoje  zimne" despite the case, the hyphen and the double space. The
    // group then takes the head office's name and number, and its department is 70, the station's
    // id for key 3.
    EXPECT_EQ(rows("select id, nazwa, nr, dzialid, centralaid from grupypoztow order by centralaid"),
              "80 NAPOJE-ZIMNE 12 70 4 | " + rows("select id from grupypoztow where centralaid = 6") + " Bez działu 1 0 6");
    // "SZT" finds row 60 through the short name "szt.", so a full stop doesn't count in units. In
    // goods names it does.
    EXPECT_EQ(rows("select id, nazwa, nazwaskr, centralaid from miary order by centralaid"),
              "60 SZT SZT 1 | " + rows("select id from miary where centralaid = 2") + " kilogram KG 2");
    const std::string kg = rows("select id from miary where centralaid = 2");
    EXPECT_EQ(rows("select nazwa, jedzakid, jedsprzedid, wielkosc, centralaid from miaryzal order by centralaid"),
              "KG SZT " + kg + " 60 -3 11 | SZT KG 60 " + kg + " 3 12 |   0 0 1 13");
    // The code matches regardless of case, and the station's own spelling "ab" stays.
    EXPECT_EQ(rows("select uta_grpoztowid, code, centralaid from uta_grpoztow order by 1"), "90 ab 21");
    EXPECT_EQ(rows("select uta_poztowid, codenew, flotatyp, uta_grpoztowid, centralaid from uta_poztow order by centralaid"),
              "91 011 2 0 0 | 92 011 1 90 31 | " + rows("select uta_poztowid from uta_poztow where centralaid = 32")
                  + " 022 2 0 32");

    // Read a second time, every row lands on the copy it made.
    const std::string przed = katalog(db());
    ASSERT_TRUE(modul()->Imp_All());
    EXPECT_EQ(katalog(db()), przed);
    // Counted separately because katalog() doesn't read this table.
    EXPECT_EQ(rows("select count(*) from uta_poztow"), "3");
}

// The limits are tested on both sides: a unit changed 89 days before the date is read, one changed
// 91 days before is not. The wider window belongs to units and not to departments.
TEST_F(GoodsImportTest, UnitsChangedUpToNinetyDaysBeforeTheDateAreReadAgain)
{
    const QDateTime od(QDate(2026, 5, 1), QTime(12, 0));
    sim->miara(1, QStringLiteral("litr"), QStringLiteral("L"), od.addDays(-89));
    sim->miara(2, QStringLiteral("metr"), QStringLiteral("M"), od.addDays(-91));
    // One day before the date would be well inside the units' ninety days, so the missing
    // department shows that its table is read strictly from the date.
    sim->teraz = od.addDays(-1);
    sim->dzial(3, QStringLiteral("Stary dział"));
    auto dm = modul();
    dm->SetImportujOdDaty(od);
    ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();
    EXPECT_EQ(rows("select nazwa, centralaid from miary"), "litr 1");
    EXPECT_EQ(rows("select count(*) from dzialypoztow"), "0");
}

// Each goods of the head office can be matched in one way alone, so the result shows that every
// stage works: 100 by its key, 101 by a barcode, 102 by name, and 103 by nothing.
TEST_F(GoodsImportTest, GoodsAreFoundByKeyThenBarcodeThenName)
{
    sim->katalog();
    const auto stara = test::addGoods(db(), {.Nazwa = QStringLiteral("Stara kawa"), .CentralaID = 100});
    const auto herbata = test::addGoods(db(), {.Nazwa = QStringLiteral("Herbata czarna")});
    test::addBarcode(db(), {.RecID = herbata.ID, .KodKresk = QStringLiteral("5900000000011")});
    const auto woda = test::addGoods(db(), {.Nazwa = QStringLiteral("Woda \"Zrodlo\" 0,5-l")});
    const auto sok = test::addGoods(db(), {.Nazwa = QStringLiteral("Sok 0.5")});
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa")});
    sim->towar({.PozTowID = 101, .Nazwa = QStringLiteral("Herbata Lipton")});
    // The first barcode is unknown at the station and the second belongs to the local tea, so the
    // search has to go on past a code that finds nothing.
    sim->kod(1, 101, QStringLiteral("5800000000012"));
    sim->kod(2, 101, QStringLiteral("5900000000011"));
    // Matches "Woda \"Zrodlo\" 0,5-l" once quotes, hyphen and case are disregarded.
    sim->towar({.PozTowID = 102, .Nazwa = QStringLiteral("WODA ZRODLO 0,5L")});
    sim->towar({.PozTowID = 103, .Nazwa = QStringLiteral("SOK 05")});

    auto dm = modul();
    ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();
    EXPECT_EQ(rows(QStringLiteral("select id, nazwa, centralaid from poztow where id in (%1, %2, %3, %4) order by id")
                       .arg(stara.ID).arg(herbata.ID).arg(woda.ID).arg(sok.ID)),
              QStringLiteral("%1 Kawa 100 | %2 Herbata Lipton 101 | %3 WODA ZRODLO 0,5L 102 | %4 Sok 0.5 0")
                  .arg(stara.ID).arg(herbata.ID).arg(woda.ID).arg(sok.ID).toStdString())
        << "full stops count in goods names";
    // "SOK 05" must not be taken for "Sok 0.5", so it is added as a new row, with its VAT rate and
    // sales unit already resolved to station ids.
    EXPECT_EQ(rows("select nazwa, aktywny, typpoztow, vatid > 0, jednsprzedid > 0 from poztow where centralaid = 103"),
              "SOK 05 1 2 true true");
    EXPECT_EQ(rows(QStringLiteral("select kodkresk from kodkreskowy where recid = %1").arg(herbata.ID)), "5900000000011");
}

// A local goods that shares a barcode but has another type can't simply be taken over while it is
// active. It gets a star before its name, loses the barcode and stays unlinked, and the head
// office's goods is added beside it. An inactive one, or one of the same type, is linked and
// overwritten instead.
TEST_F(GoodsImportTest, AConflictingTypeSetsTheLocalGoodsAsideUnlessItIsInactive)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa ziarno"), .Typ = 2});
    sim->kod(1, 100, QStringLiteral("5900000000028"));
    struct Case
    {
        const char *name;
        QString nazwa;
        bool aktywny;
        qint16 typ;
        std::string local; // name, type, head-office key, code kept
        std::string goods; // every goods after the run
        int centralaAktywny = 1;
    };
    const std::vector<Case> cases{
        {"active, another type", QStringLiteral("Kawa"), true, 1, "*Kawa 1 0 false", "*Kawa 0 | Kawa ziarno 100"},
        {"inactive, another type", QStringLiteral("Kawa"), false, 1, "Kawa ziarno 2 100 true", "Kawa ziarno 100"},
        {"set aside before", QStringLiteral("**Kawa"), true, 1, "**Kawa 1 0 false", "**Kawa 0 | Kawa ziarno 100"},
        {"the same type", QStringLiteral("Kawa"), true, 2, "Kawa ziarno 2 100 true", "Kawa ziarno 100"},
        {"another type, withdrawn at the head office", QStringLiteral("Kawa"), true, 1, "*Kawa 1 0 false", "*Kawa 0", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from poztow; delete from kodkreskowy"));
        // Written for each case and not just the last, so the outcome doesn't depend on the order
        // of the table.
        sim->run(QStringLiteral("update poztowakt set aktywny = :a where poztowid = 100"),
                 {{QStringLiteral(":a"), c.centralaAktywny}});
        const auto l = test::addGoods(db(), {.Aktywny = c.aktywny, .Nazwa = c.nazwa, .TypPozTow = c.typ});
        test::addBarcode(db(), {.RecID = l.ID, .KodKresk = QStringLiteral("5900000000028")});
        auto dm = modul();
        ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();
        EXPECT_EQ(rows(QStringLiteral("select nazwa, typpoztow, coalesce(centralaid, 0),"
                                      " exists (select 1 from kodkreskowy k where k.recid = p.id) from poztow p where id = %1")
                           .arg(l.ID)),
                  c.local);
        EXPECT_EQ(rows("select nazwa, coalesce(centralaid, 0) from poztow order by nazwa"), c.goods);
    }
    // Removed barcodes go to a log of their own. The line names the local goods with its star
    // already added, then the code and the head-office goods that holds it.
    QFile usuniete(GetLogFolder() + QStringLiteral("ImpDoCent_KK_usniete.log"));
    ASSERT_TRUE(usuniete.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(usuniete.readAll())
                    .contains(QStringLiteral("\"*Kawa\" || KodKreskowy=5900000000028 istnieje w C CentralaID=100 \"Kawa ziarno\" ")));
}

// Withdrawal at the head office must not hide goods that the station still has to sell. With stock
// left the goods stays active and bit 1 of flg is set; with no stock it becomes inactive and the
// bit stays clear.
TEST_F(GoodsImportTest, GoodsRemovedAtTheHeadOfficeStayActiveWhileInStock)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa"), .Aktywny = 0});
    struct Case
    {
        const char *name;
        int stan;
        int flgPrzed;
        std::string expected; // aktywny, flg
    };
    const std::vector<Case> cases{
        {"in stock", 5, 0, "1 1"},
        {"in stock, other flags kept", 5, 4, "1 5"},
        {"stock used up", 0, 0, "0 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Batches go too, since stock left from the previous case could change the decision in the
        // next.
        exec(QStringLiteral("delete from pozmag; delete from poztow"));
        const auto l = test::addGoods(db(), {.Nazwa = QStringLiteral("Kawa"), .CentralaID = 100});
        exec(QStringLiteral("update poztow set flg = %1 where id = %2").arg(c.flgPrzed).arg(l.ID));
        test::addBatch(db(), {.PozTowId = l.ID, .Ilosc = Currency::fromInt(c.stan)});
        auto dm = modul();
        ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();
        EXPECT_EQ(rows(QStringLiteral("select aktywny, flg from poztow where id = %1").arg(l.ID)), c.expected);
    }
}

// The station's quantities and prices are tied to the sales unit it already uses, so a later
// change of that unit is refused and logged, while the purchase unit, name and decimals follow the
// head office.
TEST_F(GoodsImportTest, AChangedGoodsKeepsItsSalesUnitAndFollowsThePurchaseUnit)
{
    sim->katalog();
    sim->miara(2, QStringLiteral("kilogram"), QStringLiteral("KG"));
    sim->miara(3, QStringLiteral("litr"), QStringLiteral("L"));
    sim->miaraZal(5, 3, 2, QStringLiteral("4"));
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Olej"), .JMSID = 1, .JMZID = 1, .DecNum = 2});
    auto dm = modul();
    ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();
    // Translates a head-office unit key to the station's id, which is assigned during the import.
    const auto jm = [this](int c) { return rows(QStringLiteral("select id from miary where centralaid = %1").arg(c)); };
    // The relation is 0 here because goods 100 is bought and sold in the same unit.
    EXPECT_EQ(rows("select jednsprzedid, jednzakupuid, reljedzjedspid, decnum from poztow"), jm(1) + " " + jm(1) + " 0 2");

    // The clock is moved on first so that the change is later than the original row.
    sim->teraz = sim->teraz.addDays(1);
    sim->zmienTowar(100, QStringLiteral("jednsprzedid = 2, jmzid = 3, nazwa = :n, decnum = 3"),
                    {{QStringLiteral(":n"), QStringLiteral("Olej 5W30")}});
    ASSERT_TRUE(modul()->Imp_All());
    // The head office now says sales unit 2 and purchase unit 3; the station shows 1 and 3.
    EXPECT_EQ(rows("select nazwa, jednsprzedid, jednzakupuid, decnum from poztow"), "Olej 5W30 " + jm(1) + " " + jm(3) + " 3");
    EXPECT_EQ(rows("select count(*) from poztow"), "1");
    EXPECT_TRUE(logImportu().contains(
        QStringLiteral(" Zmiana jednostki sprzedazy - Pozostawiam \"starą\" jednostkę sprzedaży !!! ")));
}

// One bad row must not stop the run: an empty name, an inactive goods unknown to the station, a
// missing VAT rate and a missing unit are each passed over, and the goods after them is still
// imported. The run counts as a success and is reported as OK.
TEST_F(GoodsImportTest, RowsThatCannotBeImportedAreSkippedWithTheirLogLines)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QString()});
    sim->towar({.PozTowID = 101, .Nazwa = QStringLiteral("Wycofany"), .Aktywny = 0});
    sim->towar({.PozTowID = 102, .Nazwa = QStringLiteral("Bez stawki"), .VatID = 99});
    sim->towar({.PozTowID = 103, .Nazwa = QStringLiteral("Bez jednostki"), .JMZID = 98});
    sim->towar({.PozTowID = 104, .Nazwa = QStringLiteral("Dobry")});
    // Length of the log before the run; cutting there keeps lines of earlier tests from satisfying
    // the checks below.
    const QString przed = logImportu();
    auto dm = modul();
    ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();
    EXPECT_EQ(rows("select nazwa, centralaid from poztow"), "Dobry 104");
    const QString log = logImportu().mid(przed.size());
    EXPECT_TRUE(log.contains(QStringLiteral("EXCEPTION NEXT/CONTINUE - Pusta nazwa - nie importuje")));
    EXPECT_TRUE(log.contains(QStringLiteral("Pozycja w C nie aktywna : anulowano dodawanie")));
    EXPECT_TRUE(log.contains(QStringLiteral("Szukam w L CentralaID 104 \"Dobry\" CentralaID=10104")));
    EXPECT_TRUE(log.contains(QStringLiteral("Stop - Zakończono OK ")));
    EXPECT_EQ(raporty, QStringList{QStringLiteral("ImpPozTowZCentrali OK")});
}

// The main record and the optional columns succeed or fail separately. A refused DECNUM of 7 costs
// goods 100 its message text as well, since both are null afterwards, but not the goods itself,
// and 101 gets both values.
TEST_F(GoodsImportTest, ARefusedOptionalColumnLeavesTheGoodsSavedAndTheRunGoingOn)
{
    // A station whose table refuses the head office's value of DECNUM.
    exec(QStringLiteral("alter table poztow add constraint chk_test_decnum check (decnum is null or decnum < 5)"));
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Paliwo"), .DecNum = 7, .Komunikat = QStringLiteral("Pokaż")});
    sim->towar({.PozTowID = 101, .Nazwa = QStringLiteral("Kawa"), .DecNum = 2, .Komunikat = QStringLiteral("Gorąca")});
    auto dm = modul();
    ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();
    EXPECT_EQ(rows("select nazwa, decnum, komunikat from poztow order by centralaid"), "Paliwo null null | Kawa 2 Gorąca");
}

// When the linked goods takes the name "A", other goods with that name have to give way. Three of
// them become "=A", "==A" and "=3 A": the mark is repeated for the first two and written as a
// number from the third on.
TEST_F(GoodsImportTest, LookAlikesOfALinkedGoodsGetNumberedNames)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("A")});
    struct Case
    {
        const char *name;
        std::vector<qint32> innyKlucz; // head-office keys of the look-alikes (0: the station's own)
        std::string expected;
    };
    const std::vector<Case> cases{
        {"three of the station's own", {0, 0, 0}, "=A | ==A | =3 A"},
        {"one linked to another key", {200}, "=A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from poztow"));
        const auto linked = test::addGoods(db(), {.Nazwa = QStringLiteral("Stara nazwa"), .CentralaID = 100});
        for (const qint32 k : c.innyKlucz)
            test::addGoods(db(), {.Nazwa = QStringLiteral("A"), .CentralaID = k});
        auto dm = modul();
        ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();
        EXPECT_EQ(rows(QStringLiteral("select nazwa from poztow where id = %1").arg(linked.ID)), "A");
        // Ordered by id, which is the order of adding, so the expected text also fixes which
        // look-alike gets which mark.
        EXPECT_EQ(rows(QStringLiteral("select nazwa from poztow where id <> %1 order by id").arg(linked.ID)), c.expected);
    }
}

// The head-office time is needed before anything else. If it can't be read, the import throws
// instead of returning false, and neither data, date nor report is written.
TEST_F(GoodsImportTest, NoHeadOfficeTimeChangesNothing)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa")});
    auto dm = modul();
    dm->DisconnectFromCentrala();
    try {
        dm->Imp_ALLandSaveImpDate();
        // Reached when the call returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const EDBMultiSession &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Nie udało się pobranie daty z Centrali"));
    }
    EXPECT_EQ(rows("select (select count(*) from poztow) + (select count(*) from miary)"), "0");
    EXPECT_FALSE(lok()->ValueExists(kDoCentrali, kOstatni));
    EXPECT_TRUE(raporty.isEmpty());
}

// Runs limited to the car wash or to awards need their group at the head office. The first half
// runs them without it, the second adds the groups and checks that goods outside them stay out.
TEST_F(GoodsImportTest, LimitedRunsTakeOnlyTheGoodsOfTheirGroup)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Mycie")});
    auto brak = modul();
    EXPECT_FALSE(brak->Imp_All_Myjnia());
    EXPECT_EQ(centrala("select status, info from synch"), "1 Brak grupy \"Myjnia\" ");
    EXPECT_EQ(raporty, QStringList{QStringLiteral("ImpPozTowZCentrali Niewykonany Brak grupy: \"Myjnia\" ")});
    // The units are counted too, because the check for the group has to come before the reference
    // data is imported.
    EXPECT_EQ(rows("select (select count(*) from poztow) + (select count(*) from miary)"), "0") << "nothing imported";
    raporty.clear();
    EXPECT_FALSE(brak->Imp_All_TylkoNagrody());
    EXPECT_EQ(brak->ImpErrorMsg(), QStringLiteral("\r\nImp_PozTowH_Nagrody - brak grupy Nagrody"));
    EXPECT_TRUE(raporty.isEmpty()) << "a missing award group writes no execution record";
    // The name of the award group is a head-office setting, and the run writes the default when it
    // is missing.
    EXPECT_EQ(sim->ustawienia()->ReadString(QStringLiteral("Nagrody"), QStringLiteral("GrupaPTNagrody"), QString()),
              QStringLiteral("Nagrody"));

    sim->dzial(2, QStringLiteral("Usługi"));
    sim->dzial(3, QStringLiteral("Sklep"));
    // Spaces around the name and a small first letter must not prevent the match with "Myjnia".
    sim->grupa(5, QStringLiteral(" myjnia "), 1, 2);
    sim->grupa(6, QStringLiteral("Nagrody"), 2, 3);
    sim->towar({.PozTowID = 101, .Nazwa = QStringLiteral("Mycie premium"), .PozTowGrupaID = 5});
    sim->towar({.PozTowID = 102, .Nazwa = QStringLiteral("Kubek"), .PozTowGrupaID = 6});
    // Belongs to the award group but has no award entry, so membership in the group alone isn't
    // enough.
    sim->towar({.PozTowID = 103, .Nazwa = QStringLiteral("Kubek bez nagrody"), .PozTowGrupaID = 6});
    sim->nagroda(102);
    auto dm = modul();
    EXPECT_TRUE(dm->Imp_All_Myjnia()) << dm->ImpErrorMsg().toStdString();
    EXPECT_EQ(rows("select nazwa from poztow"), "Mycie premium");
    // Of the two departments, just the one that holds the car wash group is brought in.
    EXPECT_EQ(rows("select nazwa from dzialypoztow"), "Usługi");
    EXPECT_TRUE(dm->Imp_All_TylkoNagrody()) << dm->ImpErrorMsg().toStdString();
    // "Mycie premium" remains from the run before; the award run adds to the station and doesn't
    // remove other goods.
    EXPECT_EQ(rows("select nazwa from poztow order by nazwa"), "Kubek | Mycie premium");
}

// A run that stops midway keeps the goods already finished, and repeating it must give the same
// catalogue as one run without a failure. The clean result is recorded first and the station
// emptied afterwards, which works because katalog() doesn't contain station ids.
TEST_F(GoodsImportTest, ARunBrokenOffMidwayIsRepeatedToTheCleanResult)
{
    sim->katalog();
    sim->dzial(3, QStringLiteral("Sklep"));
    sim->grupa(4, QStringLiteral("Drobne"), 1, 3);
    for (int i = 0; i < 100; ++i)
        sim->towar({.PozTowID = 1000 + i, .Nazwa = QStringLiteral("Towar %1").arg(i), .PozTowGrupaID = 4,
                    .PozTowDzialID = 3, .KodKresk = QStringLiteral("59%1").arg(1000 + i)});

    // The clean run's catalogue first; then the station as it was before it.
    ASSERT_TRUE(modul()->Imp_All());
    const std::string wzor = katalog(db());
    // VAT rates without a head-office key were there before the import and are kept.
    exec(QStringLiteral("delete from poztow; delete from vat where centralaid > 0; delete from dzialypoztow;"
                        " delete from grupypoztow; delete from miary; delete from miaryzal"));

    TKrokiImportu awaria;
    // Called for each goods while its record is still being written. It fails at key 1039, the
    // fortieth goods, so keys 1000 to 1038 are complete and make 39 rows; the goods in progress is
    // undone with its step.
    awaria.KodyKreskowe = [](TImpPozTowFromCentrala &m, const TKodyTowaru &t) {
        if (t.centralaId == 1039) {
            m.DodajBlad(QStringLiteral("Imp_KodyKreskowe awaria"));
            throw std::runtime_error("awaria");
        }
    };
    auto pierwszy = modul(awaria);
    EXPECT_FALSE(pierwszy->Imp_ALLandSaveImpDate());
    // The exception passes through the enclosing steps and each adds its own line, innermost
    // first.
    EXPECT_EQ(pierwszy->ImpErrorMsg(),
              QStringLiteral("\r\nImp_KodyKreskowe awaria\r\nImp_PozTowH awaria\r\nImp_PozTowH_Komplety awaria"));
    EXPECT_EQ(rows("select count(*), max(centralaid) from poztow"), "39 1038") << "whole goods records before the failure stay";
    EXPECT_FALSE(lok()->ValueExists(kDoCentrali, kOstatni));
    EXPECT_EQ(centrala("select status from synch"), "1");

    auto drugi = modul();
    EXPECT_TRUE(drugi->Imp_ALLandSaveImpDate()) << drugi->ImpErrorMsg().toStdString();
    EXPECT_TRUE(lok()->ValueExists(kDoCentrali, kOstatni));
    // The same synch row is rewritten: status 1 of the failed run becomes 0, and no second row
    // appears.
    EXPECT_EQ(centrala("select status, info from synch"), "0 null");

    EXPECT_EQ(katalog(db()), wzor);
    EXPECT_EQ(rows("select count(*) from poztow"), "100");
}

// The local "cukier" is linked by name in the first run and found by its key in the second. The
// inactive goods must be left out both times.
TEST_F(GoodsImportTest, ARerunOfTheSameRowsChangesNothing)
{
    sim->katalog();
    sim->dzial(3, QStringLiteral("Sklep"));
    sim->grupa(4, QStringLiteral("Drobne"), 1, 3);
    sim->miara(2, QStringLiteral("kilogram"), QStringLiteral("KG"));
    sim->miaraZal(5, 2, 1, QStringLiteral("10"));
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Cukier"), .JMSID = 1, .JMZID = 2, .PozTowGrupaID = 4});
    sim->towar({.PozTowID = 101, .Nazwa = QStringLiteral("Sól"), .Aktywny = 0});
    test::addGoods(db(), {.Nazwa = QStringLiteral("cukier")});
    ASSERT_TRUE(modul()->Imp_All());
    const std::string po = katalog(db());
    // Compared besides katalog(), which hides station ids; deleting and adding the goods again
    // would pass there but fail here.
    const std::string klucze = rows("select id, centralaid from poztow order by id");
    ASSERT_TRUE(modul()->Imp_All());
    EXPECT_EQ(katalog(db()), po);
    EXPECT_EQ(rows("select id, centralaid from poztow order by id"), klucze);
    // Bought in unit 2 and sold in unit 1, so the goods points to the relation between them and
    // the value is above 0.
    EXPECT_EQ(rows("select nazwa, reljedzjedspid > 0 from poztow"), "Cukier true");
}

// A failing season step shows up in the execution report and in the missing season date, but not
// in the return value or the synch row, which both still tell of success.
TEST_F(GoodsImportTest, RunRecordsOnSuccessAndAFailedSeasonStep)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa")});
    lok()->WriteInteger(kDoCentrali, QStringLiteral("StacjaID"), 17);
    lok()->WriteBool(QStringLiteral("SmartOrders"), QStringLiteral("Enabled"), true);
    struct Case
    {
        const char *name;
        bool seasonFails;
        QString report;
        bool seasonDateStored;
    };
    const std::vector<Case> cases{
        {"success", false, QStringLiteral("ImpPozTowZCentrali OK"), true},
        {"season step failed", true, QStringLiteral("ImpPozTowZCentrali Niewykonany \r\nImpSEASONALITY sezon"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        raporty.clear();
        // Removes the date stored by the successful case; the failing one would otherwise find it
        // and seem to have stored its own.
        exec(QStringLiteral("delete from rejestr r where r.name = 'OstatniSezon'"));
        TKrokiImportu kroki;
        // Captures the case by reference, which holds because the module is built, run and
        // destroyed within the same pass of the loop.
        kroki.Seasonality = [&c](TImpPozTowFromCentrala &) {
            if (c.seasonFails)
                throw std::runtime_error("sezon");
        };
        auto dm = modul(kroki);
        EXPECT_TRUE(dm->Imp_All()) << "the season step never fails the run";
        EXPECT_EQ(raporty, QStringList{c.report});
        EXPECT_EQ(centrala("select stacjaid, dllid, status, info from synch"), "17 2 0 null");
        EXPECT_EQ(lok()->ValueExists(kDoCentrali, QStringLiteral("OstatniSezon")), c.seasonDateStored);
    }
}

// The first run fails at its first goods and the second has no failing step. Goods that arrive in
// the second show that the failure did not move the date past them.
TEST_F(GoodsImportTest, TheMenuRunStoresTheDateOnlyAfterASuccess)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa")});
    TKrokiImportu awaria;
    awaria.KodyKreskowe = [](TImpPozTowFromCentrala &, const TKodyTowaru &) { throw std::runtime_error("awaria"); };
    EXPECT_FALSE(ImportPozTowZCentrali({}, awaria));
    EXPECT_FALSE(lok()->ValueExists(kDoCentrali, kOstatni)) << "the goods of a failed run are read again";
    EXPECT_TRUE(lok()->ValueExists(kDoCentrali, QStringLiteral("Ignoruj_OstatniPozTow")));
    // The default passed is true, so a false answer has to come from the stored setting.
    EXPECT_FALSE(lok()->ReadBool(kDoCentrali, QStringLiteral("Ignoruj_OstatniPozTow"), true));
    EXPECT_TRUE(ImportPozTowZCentrali());
    EXPECT_TRUE(lok()->ValueExists(kDoCentrali, kOstatni));
    EXPECT_EQ(rows("select nazwa from poztow"), "Kawa");
}

// Answers every question with 'odpowiedz' and keeps its text.
class ImportPrompt : public Prompt
{
public:
    // Installs itself for its own lifetime and remembers the prompt it replaces. Objects of this
    // class have to be destroyed in reverse order of creation, or an outdated prompt would be put
    // back.
    explicit ImportPrompt(StandardButton a) : odpowiedz(a) { m_old = setPrompt(this); }
    ~ImportPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        pytania << text;
        return odpowiedz;
    }
    // Goes through message() so that the text is recorded on this path too; the default button has
    // no influence on the answer.
    StandardButton messageWithDefault(PromptParent p, Icon i, const QString &c, const QString &t, StandardButtons b,
                                      StandardButton) override
    {
        return message(p, i, c, t, b);
    }
    StandardButton odpowiedz;
    QStringList pytania;

private:
    // The initializer runs before the constructor's body, so it doesn't overwrite the prompt saved
    // there.
    Prompt *m_old = nullptr;
};

// Smallest host an ActionCall can be given: it has no main window, finds no open window to bring
// forward and shows nothing.
class ImportHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return nullptr; }
    bool bringToFront(const QString &) override { return false; }
    void showWindow(QObject *, const QString &, bool) override {}
};

// Runs the action the way the menu does, through the opener that the module registers under its
// name.
TEST_F(GoodsImportTest, TheMenuActionAsksFirstAndImportsOnYes)
{
    sim->katalog();
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa")});
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    HeadOfficeModule().install(s);
    ASSERT_TRUE(openers.Has(QStringLiteral("acImportPozTowZCentrali")));
    ImportHost host;
    ActionCall call{QStringLiteral("acImportPozTowZCentrali"), 0, host};
    // "No" comes first, while the station is still empty; after a "Yes" the goods and the date
    // would already be there and a refusal could not be checked. The prompt is made anew each
    // time, so its list must hold exactly one question.
    for (const auto odpowiedz : {Prompt::No, Prompt::Yes}) {
        ImportPrompt prompt(odpowiedz);
        openers.Of(QStringLiteral("acImportPozTowZCentrali"))(call);
        EXPECT_EQ(prompt.pytania, QStringList{QStringLiteral("Czy chcesz zaimportować listę asortymentową z centrali ?")});
        EXPECT_EQ(rows("select count(*) from poztow"), odpowiedz == Prompt::Yes ? "1" : "0");
        EXPECT_EQ(lok()->ValueExists(kDoCentrali, kOstatni), odpowiedz == Prompt::Yes);
    }
}

// Needs no head office, as the function under test is called directly.
class ExecutionRecordTest : public test::StationDatabaseTest
{
};

// Writing the report is a side task, so a failure in it must reach neither the caller nor the
// caller's open transaction. The callback throws on each call to force that failure.
TEST_F(ExecutionRecordTest, NeverRaisesNorTouchesTheCallersTransaction)
{
    UstawRaportWykonania([](const QString &, const QString &, const QString &) { throw std::runtime_error("pełny"); });
    // Both connections are invalid here, and the call still has to return normally.
    ZapiszRaportWykonania(QSqlDatabase(), QSqlDatabase(), QStringLiteral("ImpPozTowZCentrali"), QString(),
                          QStringLiteral("OK"));
    {
        auto tx = db::Transaction::begin(db());
        exec(QStringLiteral("insert into dzialypoztow (id, aktywny, nazwa) values (5, 1, 'W toku')"));
        ZapiszRaportWykonania(db(), QSqlDatabase(), QStringLiteral("ImpPozTowZCentrali"), QStringLiteral("\r\nImp_Vat x"),
                              QStringLiteral("Niewykonany"));
        // The transaction must still be open and its row visible; the rollback then has to remove
        // the row, which it couldn't do if the report had committed it.
        EXPECT_TRUE(db::inTransaction(db()));
        EXPECT_EQ(rows("select nazwa from dzialypoztow"), "W toku");
        tx.rollback();
    }
    EXPECT_EQ(rows("select count(*) from dzialypoztow"), "0");
    // The callback outlives this test, so it is cleared to keep it from throwing in tests that run
    // later.
    UstawRaportWykonania({});
}

} // namespace
