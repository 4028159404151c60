/*
 * Runs the full head-office import against a simulated head office and compares the station's
 * rows, the error text, the log files and a report file with exact expected values. The
 * simulator's tables are filled first, and station goods are seeded directly where a test needs
 * them to exist beforehand. One call of Imp_All() then does the work, and the outcome is read back
 * through plain SQL. Where a second run follows, the simulator's clock is moved forward first and
 * a new import module is built, so that run has to recognise what the first one stored.
 */
#include "db/session/multisessionfixture.h"
#include "headoffice/centralasim.h"
#include "headoffice/imppoztowkroki.h"
#include "headoffice/raportwykonania.h"
#include "support/builders.h"

#include <QDir>
#include <QFile>

using namespace vask;
using namespace vask::headoffice;

// The steps that hang on the goods, run by the whole import against a
// head-office database of the test's own.
class GoodsImportStepsTest : public test::MultiSessionTest
{
protected:
    // The base SetUp comes first because the simulator is built on headOffice, which the base
    // fixture provides. The report handler is replaced by one that ignores its three strings, so
    // an import run here reports nothing through it.
    void SetUp() override
    {
        MultiSessionTest::SetUp();
        sim = std::make_unique<test::CentralaSim>(headOffice->db());
        UstawRaportWykonania([](const QString &, const QString &, const QString &) {});
        sim->katalog();
    }
    // The handler is set through a free function and would outlive this fixture, so an empty one
    // is put in its place before the base is torn down.
    void TearDown() override
    {
        UstawRaportWykonania({});
        MultiSessionTest::TearDown();
    }

    // Gives a new module at each call, so the error text of one import cannot show up in the
    // checks on the next.
    std::unique_ptr<TImpPozTowFromCentrala> modulPelny()
    {
        return std::make_unique<TImpPozTowFromCentrala>(MultiSessionEnvironment{}, PelneKrokiImportu());
    }
    // Opens the station's settings anew at each call, under the same \GLOBAL path, so a check
    // after an import does not read through an object made before it.
    std::unique_ptr<TRegAccess> ustawieniaStacji()
    {
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        return reg;
    }
    // Runs the whole import, which must succeed.
    void importuj()
    {
        auto dm = modulPelny();
        // A fatal assertion leaves only importuj(), not the calling test, so the checks after a
        // failed run still execute and may report further failures.
        ASSERT_TRUE(dm->Imp_All()) << dm->ImpErrorMsg().toStdString();
        // The result alone is not enough: a run can return true and still carry an error text, as
        // the tests that use modulPelny() directly show.
        EXPECT_EQ(dm->ImpErrorMsg(), QString());
    }
    // A file that cannot be opened gives a null string, which compares equal to an empty one. A
    // check against QString() therefore accepts both a missing and an empty file.
    static QString plik(const QString &sciezka)
    {
        QFile f(sciezka);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Joins every log file with the import's prefix in name order, so a check with contains() need
    // not know which file holds the message or which run wrote it.
    static QString dziennikImportu()
    {
        QString all;
        const QDir dir(GetLogFolder());
        for (const QString &f : dir.entryList({QStringLiteral("ImpCentralaDoStacja*")}, QDir::Files, QDir::Name))
            all += plik(dir.filePath(f));
        return all;
    }
    // Goods created by the import get a station id the test cannot know in advance, so it is
    // looked up by the head-office id. Text that is not a single number turns into 0.
    qint64 idTowaru(qint32 centralaId)
    {
        return QString::fromStdString(rows(QStringLiteral("select id from poztow where centralaid = %1").arg(centralaId))).toLongLong();
    }

    // Held by pointer because it can be built only after the base SetUp has provided headOffice.
    std::unique_ptr<test::CentralaSim> sim;
};

// The codes sent for Kawa are held at the station by three kinds of goods: unlinked without stock,
// unlinked with stock, and linked to another head-office id. The kind of holder decides what
// happens to its name and status, while the code moves to Kawa in every case.
TEST_F(GoodsImportStepsTest, BarcodesFollowTheHeadOfficeAndTheirHoldersAreSetAside)
{
    const QString dlugaNazwa = QStringLiteral("Stara kawa ziarnista w puszce 500 g ekstra mocna");
    const auto kawa = test::addGoods(db(), {.Nazwa = QStringLiteral("Kawa"), .CentralaID = 100});
    const auto herbata = test::addGoods(db(), {.Nazwa = QStringLiteral("Herbata"), .CentralaID = 101});
    const auto bezStanu = test::addGoods(db(), {.Nazwa = dlugaNazwa});
    const auto zeStanem = test::addGoods(db(), {.Nazwa = QStringLiteral("Kawa w magazynie")});
    const auto innejCentrali = test::addGoods(db(), {.Nazwa = QStringLiteral("Kawa innej centrali"), .CentralaID = 200});
    // Both goods carry 5909 in their own column, but Omega alone also has a row in the barcode
    // table. This lets the test tell the clearing of the column from the deletion of rows.
    const auto alfa = test::addGoods(db(), {.Nazwa = QStringLiteral("Alfa"), .KodKresk = QStringLiteral("5909")});
    const auto omega = test::addGoods(db(), {.Nazwa = QStringLiteral("Omega"), .KodKresk = QStringLiteral("5909")});
    // This batch of 4 is the only difference in kind between zeStanem and bezStanu, and it is what
    // keeps zeStanem active.
    test::addBatch(db(), {.PozTowId = zeStanem.ID, .Ilosc = Currency::fromInt(4)});
    test::addBarcode(db(), {.RecID = bezStanu.ID, .KodKresk = QStringLiteral("5901")});
    test::addBarcode(db(), {.RecID = zeStanem.ID, .KodKresk = QStringLiteral("5902")});
    test::addBarcode(db(), {.RecID = innejCentrali.ID, .KodKresk = QStringLiteral("5903")});
    test::addBarcode(db(), {.RecID = herbata.ID, .KodKresk = QStringLiteral("ABC123")});
    test::addBarcode(db(), {.RecID = omega.ID, .KodKresk = QStringLiteral("5909")});
    test::addBarcode(db(), {.RecID = kawa.ID, .KodKresk = QStringLiteral("5904")}); // the station's, without a key

    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Kawa")});
    sim->towar({.PozTowID = 101, .Nazwa = QStringLiteral("Herbata")});
    // As the checks below read them back, the arguments are key, table number, head-office goods
    // id, code, active flag and quantity. Code 5901 thus arrives with key 1 and quantity 3, and
    // the rows that leave the quantity out arrive with 1.
    sim->kodTabeli(1, 2, 100, QStringLiteral("5901"), 1, 3);
    sim->kodTabeli(2, 2, 100, QStringLiteral("5902"));
    sim->kodTabeli(3, 2, 100, QStringLiteral("5903"));
    sim->kodTabeli(4, 2, 100, QStringLiteral("5800"));
    sim->kodTabeli(5, 2, 101, QStringLiteral("abc123"));
    // This test sets up no goods 102, so the code has to be removed by its text, from whichever
    // goods hold it.
    sim->kodTabeli(6, 2, 102, QStringLiteral("5909"), 0); // deactivated at the head office
    sim->kodTabeli(7, 2, 100, QStringLiteral("5904"));

    importuj();

    // The name has 48 characters. Its first 35 end at "500 g", and the underscore in front makes
    // 36. "Kawa w magazynie" is shorter than the cut and keeps its whole text behind the
    // underscore.
    const QString nowaNazwa = QStringLiteral("_") + dlugaNazwa.left(35).trimmed();
    // rows() separates columns with a space and records with " | ", so the expected text depends
    // on the order by clause.
    EXPECT_EQ(rows(QStringLiteral("select id, aktywny, nazwa from poztow where id in (%1, %2, %3) order by id")
                       .arg(bezStanu.ID).arg(zeStanem.ID).arg(innejCentrali.ID)),
              QStringLiteral("%1 0 %2 | %3 1 _Kawa w magazynie | %4 1 Kawa innej centrali")
                  .arg(bezStanu.ID).arg(nowaNazwa).arg(zeStanem.ID).arg(innejCentrali.ID).toStdString())
        << "a holder without stock and link goes inactive, with stock stays; a linked one keeps name and status";
    EXPECT_EQ(rows(QStringLiteral("select kodkresk, ilosc, dodid, coalesce(centralaid, 0) from kodkreskowy where recid = %1"
                                  " order by kodkresk").arg(kawa.ID)),
              "5800 1 0 4 | 5901 3 0 1 | 5902 1 0 2 | 5903 1 0 3 | 5904 1 0 7")
        << "taken over with the head office's quantity and key; a new code with its key; the station's own gets it";
    EXPECT_EQ(rows(QStringLiteral("select kodkresk from kodkreskowy where recid = %1").arg(herbata.ID)), "ABC123")
        << "another letter case is the same code";
    EXPECT_EQ(rows("select count(*) from kodkreskowy where kodkresk = '5909'"), "0") << "a deactivated code leaves every goods";
    EXPECT_EQ(rows(QStringLiteral("select id, coalesce(kodkresk, '') from poztow where id in (%1, %2) order by id").arg(alfa.ID).arg(omega.ID)),
              QStringLiteral("%1  | %2 5909").arg(alfa.ID).arg(omega.ID).toStdString())
        << "only the first goods by name loses it from its own column";
    // Code 5901 changed hands too, yet it is missing here and in the report file: just the moves
    // from goods that stay active are recorded.
    EXPECT_EQ(rows("select tableid, recid_od, recid_do, kod from tmphistzmiankk order by kod"),
              QStringLiteral("2 %1 %2 5902 | 2 %3 %2 5903").arg(zeStanem.ID).arg(kawa.ID).arg(innejCentrali.ID).toStdString());
    // The fields are old holder's id, new holder's id, old name and new name. The old name already
    // has its underscore, so the line shows the holder as it stands after the renaming. One arg()
    // fills both places marked %2.
    EXPECT_EQ(plik(TImpPozTowFromCentrala::PlikPrzeniesionychKodow()),
              QStringLiteral("%1;%2;_Kawa w magazynie;Kawa\r\n%3;%2;Kawa innej centrali;Kawa\r\n")
                  .arg(zeStanem.ID).arg(kawa.ID).arg(innejCentrali.ID));

    // The next import of the goods changes nothing: nothing moves twice, no key is late.
    const std::string kody = rows("select tableid, recid, kodkresk, ilosc, centralaid from kodkreskowy order by kodkresk");
    // The clock moves before the goods is altered, so the alteration is dated after the first
    // import.
    sim->teraz = sim->teraz.addSecs(3600);
    sim->zmienTowar(100, QStringLiteral("nazwaskr = :ns"), {{QStringLiteral(":ns"), QStringLiteral("KW")}});
    importuj();
    EXPECT_EQ(rows("select tableid, recid, kodkresk, ilosc, centralaid from kodkreskowy order by kodkresk"), kody);
    EXPECT_EQ(rows("select count(*) from tmphistzmiankk"), "2");
    // The file belongs to one run: the two lines of the first import must be gone although the
    // history table still keeps its two rows.
    EXPECT_EQ(plik(TImpPozTowFromCentrala::PlikPrzeniesionychKodow()), QString());
}

// Two imports are needed here: the first leaves one component unresolved, and the second must
// bring it in and clear out rows that were added locally in between.
TEST_F(GoodsImportStepsTest, SetsTakeTheirActiveComponentsAndPackagingComesAtOneWithoutPrice)
{
    // The price is set at the station beforehand because the only component of set 310 is
    // inactive. If the import summed an empty list, 1234 would turn into 0.
    test::addGoods(db(), {.Nazwa = QStringLiteral("Zestaw pusty"), .CenaSprzedazy = 1234, .CentralaID = 310});
    sim->towar({.PozTowID = 300, .Nazwa = QStringLiteral("Zestaw"), .Typ = 128});
    sim->towar({.PozTowID = 301, .Nazwa = QStringLiteral("Cola")});
    sim->towar({.PozTowID = 302, .Nazwa = QStringLiteral("Baton")});
    sim->towar({.PozTowID = 303, .Nazwa = QStringLiteral("Baton stary")});
    sim->towar({.PozTowID = 310, .Nazwa = QStringLiteral("Zestaw pusty"), .Typ = 128});
    sim->towar({.PozTowID = 330, .Nazwa = QStringLiteral("Napoj w butelce"), .Typ = 16});
    sim->towar({.PozTowID = 320, .Nazwa = QStringLiteral("Butelka zwrotna"), .Opcje = 2048});
    sim->towar({.PozTowID = 340, .Nazwa = QStringLiteral("Zestaw bez skladu"), .Typ = 128}); // no rows at the head office
    sim->historiaTowaru(320, 2048);
    sim->skladnik(1, 300, 301, QStringLiteral("2"), QStringLiteral("1.50"));
    sim->skladnik(2, 300, 302, QStringLiteral("1"), QStringLiteral("0.99"));
    sim->skladnik(3, 300, 303, QStringLiteral("1"), QStringLiteral("5.00"), 0); // replaced by row 2
    // The first import still has to succeed with an empty error text, since importuj() demands it.
    // The missing component is mentioned in the log alone.
    sim->skladnik(4, 300, 399, QStringLiteral("1"), QStringLiteral("0.00"));    // not at the station yet
    sim->skladnik(5, 310, 301, QStringLiteral("1"), QStringLiteral("7.00"), 0);
    sim->skladnik(6, 330, 301, QStringLiteral("1"), QStringLiteral("3.00"));
    sim->skladnik(7, 330, 320, QStringLiteral("3"), QStringLiteral("0.50"));
    // A local component of the set without a head-office key.
    importuj();
    // Inserted after the first import because the station ids of 300, 340 and 303 do not exist
    // before it. Set 340 has no component rows at the head office, so its local row has to go
    // without any incoming row to prompt it.
    for (const qint32 zestaw : {300, 340})
        exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, centralaid) values (0, %1, %2, 1, 0)")
                 .arg(idTowaru(zestaw)).arg(idTowaru(303)));
    sim->teraz = sim->teraz.addSecs(60);
    // Only the goods is new; component row 4 itself is not touched again. The second run must
    // therefore return to a row that the first one had to leave out.
    sim->towar({.PozTowID = 399, .Nazwa = QStringLiteral("Gadzet")});
    importuj();

    // Both station ids are translated back to head-office ids, so the expected text does not
    // depend on the ids the station handed out. A leftover local row would come first, with key 0.
    const std::string sklad = "select (select p.centralaid from poztow p where p.id = d.poztowid),"
                              " (select p.centralaid from poztow p where p.id = d.komponentid), d.ilosc, d.cenasprz, d.centralaid"
                              " from defpoztow d order by d.centralaid";
    EXPECT_EQ(rows(sklad.c_str()),
              "300 301 2.0000 1.5000 1 | 300 302 1.0000 0.9900 2 | 300 399 1.0000 0.0000 4 | 330 301 1.0000 3.0000 6"
              " | 330 320 1.0000 0.0000 7")
        << "inactive rows and rows without a key go; the arrived component comes; packaging at 1 and 0";
    // Prices are in hundredths. Set 300 gives 2 x 1.50 + 1 x 0.99 + 1 x 0.00 = 3.99, without the
    // inactive row at 5.00; that this equals the id 399 is a coincidence. For 330, 450 matches 1 x
    // 3.00 + 3 x 0.50, the packaging as the head office sent it and not the 1 and 0 stored at the
    // station.
    EXPECT_EQ(rows("select centralaid, cenasprzedazy from poztow where centralaid in (300, 310, 330) order by centralaid"),
              "300 399 | 310 1234 | 330 450")
        << "active components only; a set without them keeps its price";
    EXPECT_TRUE(dziennikImportu().contains(
        QStringLiteral("Brak komponentu na stacji - prawdopodobnie w Cent. został usunięty przed synchronizacją")));
}

// importuj() cannot be used here because it demands an empty error text. The message gives the
// local id (LID) and the head-office id (CID) of both goods, and a local id of 0 marks the one
// that was not found. Each message starts with its own line break.
TEST_F(GoodsImportStepsTest, AnUnknownPackagingGoodsIsReportedAndTheOthersGoOn)
{
    sim->towar({.PozTowID = 330, .Nazwa = QStringLiteral("Napoj"), .Typ = 16});
    sim->historiaTowaru(320, 2048); // the packaging never reached the station
    sim->skladnik(7, 330, 320, QStringLiteral("1"), QStringLiteral("0.50"));
    auto dm = modulPelny();
    EXPECT_TRUE(dm->Imp_All()) << "reported in the error text only";
    EXPECT_EQ(dm->ImpErrorMsg(),
              QStringLiteral("\r\nImp_OpakowaniaJednorazowe Insert DefPozTow.CentralaID=7 Brak lokalnego ID PozTowLID=%1"
                             " PozTowCID=330 OpakowanieLID=0 OpakowanieCID=320")
                  .arg(idTowaru(330)));
}

TEST_F(GoodsImportStepsTest, WeightCodesGtuMarkersAndSeasons)
{
    ustawieniaStacji()->WriteBool(QStringLiteral("SmartOrders"), QStringLiteral("Enabled"), true);
    // Three moments matter: the markers are dated three days back, the import asks for changes
    // from one day back, and the goods are dated now. By date alone the markers would be left out.
    const QDateTime wczesniej = sim->teraz.addDays(-3);
    const QDateTime odDaty = sim->teraz.addDays(-1);
    // Ser exists before the run while Szynka is created by it, and it is Szynka that must receive
    // the old markers.
    test::addGoods(db(), {.Nazwa = QStringLiteral("Ser"), .CentralaID = 100});
    sim->towar({.PozTowID = 100, .Nazwa = QStringLiteral("Ser")});
    sim->towar({.PozTowID = 105, .Nazwa = QStringLiteral("Szynka")});
    sim->kodTabeli(10, 110, 0, QStringLiteral("W20"));
    sim->kodTabeli(11, 111, 100, QStringLiteral("2100"));
    sim->kodTabeli(12, 112, 999, QStringLiteral("77")); // a scale number of goods the station lacks
    sim->kodTabeli(13, 111, 100, QStringLiteral("2200"));
    // After the key, the goods id and the active flag come month and day of the start, then of the
    // end: this season runs from 1 May to 30 September.
    sim->sezon(1, 100, 1, 5, 1, 9, 30);
    sim->sezon(2, 997, 1, 6, 1, 8, 31); // no local product
    sim->sezon(3, 100, 0, 1, 1, 2, 1);  // never copied, deactivated
    {
        const QDateTime przed = sim->teraz;
        // The simulator dates its rows by this clock, so it is turned back for the markers only
        // and restored before anything else is added.
        sim->teraz = wczesniej;
        sim->gtu(105, {{3, 1}, {12, 1}}); // older than the goods it belongs to
        sim->gtu(998, {{1, 1}});          // no local goods: skipped
        sim->teraz = przed;
    }

    auto dm = modulPelny();
    dm->SetImportujOdDaty(odDaty);
    EXPECT_TRUE(dm->Imp_All()) << "a season step's failure does not fail the run";
    EXPECT_EQ(dm->ImpErrorMsg(), QStringLiteral("\r\nImpSEASONALITY Produkt o globalnym ID = 997 nie istnieje."));
    // Because the date is not stored, the next run reads the seasons again and can pick up season
    // 2, which does not change at the head office in the meantime.
    EXPECT_FALSE(ustawieniaStacji()->ValueExists(QStringLiteral("DoCentrali"), QStringLiteral("OstatniSezon")))
        << "the season date waits for the missing product";
    EXPECT_TRUE(dziennikImportu().contains(QStringLiteral("Produkt o globalnym ID = 997 nie istnieje.")));

    const qint64 ser = idTowaru(100);
    const qint64 szynka = idTowaru(105);
    // A goods id of 0 is stored as 0, while the unknown goods 999 leaves the column null, shown
    // here as -1. The two cases must stay distinguishable.
    const std::string kody = "select tableid, kodkresk, coalesce(recid, -1), centralaid from kodkreskowy where tableid > 100"
                             " order by tableid, kodkresk";
    EXPECT_EQ(rows(kody.c_str()),
              QStringLiteral("110 W20 0 10 | 111 2100 %1 11 | 111 2200 %1 13 | 112 77 -1 12").arg(ser).toStdString());
    // The query has no condition, so it also proves that the markers of goods 998 created no row.
    // The column gtu1 shows that a marker which was not sent stays 0.
    EXPECT_EQ(rows("select poztowid, gtu3, gtu12, gtu1 from gtu"), QStringLiteral("%1 1 1 0").arg(szynka).toStdString())
        << "a goods created by the run takes its markers whatever their date";
    EXPECT_EQ(rows("select global_id, product_id, month_from, day_from, month_to, day_to from seasonality_product"),
              QStringLiteral("1 %1 5 1 9 30").arg(ser).toStdString());

    // The head office deactivates a weight code; the missing product arrives.
    sim->teraz = sim->teraz.addSecs(60);
    // The same key comes again with the active flag at 0. Code 2100 of the same goods must
    // survive, so the removal may not go by goods.
    sim->kodTabeli(13, 111, 100, QStringLiteral("2200"), 0);
    sim->towar({.PozTowID = 997, .Nazwa = QStringLiteral("Lody")});
    auto drugi = modulPelny();
    drugi->SetImportujOdDaty(odDaty);
    EXPECT_TRUE(drugi->Imp_All());
    EXPECT_EQ(drugi->ImpErrorMsg(), QString()) << "the scale number without goods is found again by its key";
    EXPECT_EQ(rows(kody.c_str()), QStringLiteral("110 W20 0 10 | 111 2100 %1 11 | 112 77 -1 12").arg(ser).toStdString());
    EXPECT_EQ(rows("select global_id, product_id from seasonality_product order by global_id"),
              QStringLiteral("1 %1 | 2 %2").arg(ser).arg(idTowaru(997)).toStdString());
    EXPECT_TRUE(ustawieniaStacji()->ValueExists(QStringLiteral("DoCentrali"), QStringLiteral("OstatniSezon")));
}
