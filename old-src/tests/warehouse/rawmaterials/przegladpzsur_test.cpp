// The raw-material receipt browser's list under its filters, its lines, and
// the two header edits with their log entries.

#include "warehouse/rawmaterials/przegladpzsur.h"

#include "dostsurfixture.h"

#include "core/settings/logoper.h"
#include "core/settings/stationvars.h"
#include "core/settings/sessionprovider.h"

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// Checks the receipt browser's queries and header edits against four receipts seeded on top of the
// delivery fixture. The seed spreads document types, dates, contractors and a correction category
// so that the filters pick different rows, and the list tests compare document numbers joined in
// query order. The edit test changes receipt 1 and reads both the header and the log back from the
// database. Lines are checked on a delivery made by the fixture instead.
class PrzegladPZSurTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addContractor(db(), {.ID = 6, .Nazwa = QStringLiteral("Cukrownia")});
        exec(QStringLiteral(
            "insert into nagldokprzychs (nagldokprzychsid, datawyst, nrdok, typdok, stan, kontrahentid, nrfv,"
            " datawystdokzak, terminpl) values"
            " (1, '2026-12-01 09:00', '1/26', 44, 0, 5, 'FV/1', '2026-11-30', 14),"
            " (2, '2026-12-05 09:00', '2/26', 45, 0, 0, null, null, 0),"
            " (3, '2026-10-01 09:00', '3/26', 63, 0, 6, null, null, 0),"
            " (4, '2026-12-10 09:30', '4/26', 70, 0, 6, null, null, 0)"));
        exec(QStringLiteral("insert into doc_surowce_in_corr_dict (id, doc_id, doc_type, doc_dict_id, dict_name)"
                            " values (1, 2, 45, 7, 'Zła ilość')"));
        exec(QStringLiteral("insert into dodnagldokprzychs (id, uwagi) values (1, 'Pilne')"));
    }
    // Missing dates become 10 November to 10 December 2026, which leaves receipt 3 of 1 October
    // outside. Receipt 4, issued at 09:30 on the last day, still lists, so the end date covers its
    // whole day.
    std::string lista(TFiltrPZSur f)
    {
        if (!f.Od.isValid())
            f.Od = QDate(2026, 11, 10);
        if (!f.Do.isValid())
            f.Do = QDate(2026, 12, 10);
        QStringList n;
        for (const TNaglPZSurWiersz &w : ListaPZSur(db(), f))
            n << w.NrDokumentu;
        return n.join(QLatin1Char(',')).toStdString();
    }
};

TEST_F(PrzegladPZSurTest, ListsNewestFirstWithPrefixesUnderEachFilter)
{
    EXPECT_EQ(lista({}), "4/26,KRS 2/26,PZS 1/26");
    EXPECT_EQ(lista({.TylkoZaOkres = false}), "4/26,KRS 2/26,PZS 1/26,MMS+ 3/26");
    EXPECT_EQ(lista({.Od = QDate(2026, 12, 5), .Do = QDate(2026, 12, 5)}), "KRS 2/26");
    // Contractor 6 also has receipt 3, but the period still applies and leaves only 4/26.
    EXPECT_EQ(lista({.KontrahentID = 6}), "4/26");
    EXPECT_EQ(lista({.TylkoZaOkres = false, .Rodzaj = TRodzajPZSur::MMSPlus}), "MMS+ 3/26");
    // Kind PZ takes type 44 alone; type 70, shown without a prefix, stays out.
    EXPECT_EQ(lista({.Rodzaj = TRodzajPZSur::PZ}), "PZS 1/26");
    // The filter matches the dictionary entry, doc_dict_id 7, not the row's own id 1.
    EXPECT_EQ(lista({.KorektaID = 7}), "KRS 2/26");
    EXPECT_EQ(lista({.TylkoZaOkres = false, .DostepOd = QDate(2026, 12, 5)}), "4/26,KRS 2/26");

    const QList<TNaglPZSurWiersz> w = ListaPZSur(db(), {.Od = QDate(2026, 12, 1), .Do = QDate(2026, 12, 1)});
    ASSERT_EQ(w.size(), 1);
    EXPECT_EQ(w[0].Kontrahent, QStringLiteral("Młyn Zbożowy"));
    // Payment falls due 14 days after the supplier's document date: 30 November gives 14 December,
    // where the issue date of 1 December would give the 15th.
    EXPECT_EQ(w[0].TerminPl, QDate(2026, 12, 14));
    EXPECT_EQ(w[0].Opis, QStringLiteral("Pilne"));
    // value(0) yields a default row on an empty list, so a missing receipt fails the comparison
    // instead of indexing out of range.
    EXPECT_EQ(ListaPZSur(db(), {.Od = QDate(2026, 12, 5), .Do = QDate(2026, 12, 5)}).value(0).KategoriaKorekty,
              QStringLiteral("Zła ilość"));
}

// The station's document-access restriction limits the browser only while
// it is in force, and the limit hides what is older.
TEST_F(PrzegladPZSurTest, TheStationsAccessRestrictionLimitsTheList)
{
    struct Case { bool active; QDateTime od; QDate expected; };
    const Case cases[] = {
        {false, QDateTime(QDate(2026, 12, 5), QTime(0, 0)), QDate()},
        {true, QDateTime(), QDate()},
        {true, QDateTime(QDate(2026, 12, 5), QTime(8, 0)), QDate(2026, 12, 5)},
    };
    for (const Case &c : cases) {
        TStationVars sv;
        sv.OgraniczenieDostepuDoDokumentow = c.active;
        sv.DostepDoDokumentowOdDaty = c.od;
        // The time of day is dropped: 08:00 on 5 December gives that date. A null date means no
        // limit.
        EXPECT_EQ(DostepDoPZSurOd(sv), c.expected) << c.active;
    }
    TStationVars sv;
    sv.OgraniczenieDostepuDoDokumentow = true;
    sv.DostepDoDokumentowOdDaty = QDateTime(QDate(2026, 12, 5), QTime(8, 0));
    EXPECT_EQ(lista({.TylkoZaOkres = false, .DostepOd = DostepDoPZSurOd(sv)}), "4/26,KRS 2/26");
}

TEST_F(PrzegladPZSurTest, HeaderEditsAreWrittenAndLogged)
{
    TdmOperLog log(std::make_shared<FixedSession>(db()));
    log.SetClock(zegar);
    ZmienNrFVPZSur(db(), 1, QStringLiteral("FV/1/K"), &log);
    // The log is read back ordered by time, so ten seconds between the edits keep their order
    // definite.
    zegar.advanceMs(10000);
    ZmienDostawcePZSur(db(), 1, 6, &log);
    EXPECT_EQ(rows("select nrfv, kontrahentid from nagldokprzychs where nagldokprzychsid = 1"), "FV/1/K 6");
    // The supplier change logs contractor names, while the header stores id 6.
    EXPECT_EQ(rows("select gdzie, stara_wartosc, nowa_wartosc, opis from operlog order by data"),
              "DOK. PRZYCHODU SUROWCÓW 1/26 FV/1 FV/1/K Zmiana pola \"nrfv\"."
              " | DOK. PRZYCHODU SUROWCÓW 1/26 Młyn Zbożowy Cukrownia Zmiana dostawcy.");
}

TEST_F(PrzegladPZSurTest, LinesCarryTheirUnitsAndValues)
{
    const qint32 id = dostawa({maka("5", "20")});
    const QList<TPozPZSurWiersz> p = PozycjePZSur(db(), id);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].Nazwa, QStringLiteral("Mąka"));
    EXPECT_EQ(p[0].JmZakupu, QStringLiteral("wor"));
    EXPECT_EQ(p[0].JmRozch, QStringLiteral("kg"));
    // The 5 bought in wor come back as 50 in kg, the issue unit.
    EXPECT_EQ(p[0].IloscSprz, Cs("50"));
    EXPECT_EQ(p[0].VATZak, Cs("5"));
}

} // namespace
} // namespace vask::warehouse::test
