// The run of a non-stop stocktaking as its screens drive it: the chooser's
// refusals, the start with its snapshot, the count sheet's counts, bulk
// fills, timers and approval.

#include "warehouse/nonstop/remanentnonstop.h"

#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "remdocfixture.h"

#include <gtest/gtest.h>

#include <deque>

namespace vask::warehouse {
namespace {

// Drives a stocktaking through the same calls as its windows, with scripted answers in place of
// the user and a prompt that records each message and answers Ok. The fixture installs that
// prompt, fills the environment and opens sheets over the shared m_rem, so filters, the current
// row and the open state set through one are seen by the other. Results are read back from the
// database, from the sheet's loaded rows and from the recorded texts. The last two tests are plain
// functions and need no database.
class ZapisPrompt : public Prompt
{
public:
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        teksty << text;
        return Ok;
    }
    QStringList teksty;
};

// The windows as a script: the list's and the chooser's answers in turn,
// the sheets shown counted.
class Skrypt : public TWidokiRemanentu
{
public:
    int WybierzRemanent(TRem &, qint32 &wybrany) override
    {
        // An exhausted script answers as if the window were closed, so a test queues only the
        // choices made before that. The id is written only when an answer was queued.
        if (lista.empty())
            return mrZamknij;
        const auto [wynik, id] = lista.front();
        lista.pop_front();
        wybrany = id;
        return wynik;
    }
    int WybierzGrupe(TRem &, qint32 &grupa) override
    {
        ++pokazaniaWyboru;
        // With no answers left the chooser cancels and leaves the caller's group untouched.
        if (grupy.empty())
            return mrAnuluj;
        grupa = grupy.front();
        grupy.pop_front();
        return mrOK;
    }
    // Notes the stocktaking's id and whether it was opened as new, then closes at once, so the
    // flow returns without a count.
    int PokazArkusz(TRem &rem, bool nowy) override
    {
        arkusze << QStringLiteral("%1 %2").arg(rem.ArkuszSpisowy_RemanentID()).arg(nowy ? "nowy" : "istniejacy");
        return mrZamknij;
    }
    std::deque<std::pair<int, qint32>> lista;
    std::deque<qint32> grupy;
    int pokazaniaWyboru = 0;
    QStringList arkusze;
};

class RemanentNonStopTest : public RemDocTest
{
protected:
    void SetUp() override
    {
        RemDocTest::SetUp();
        if (HasFatalFailure())
            return;
        // The previous prompt is kept because m_prompt dies with the fixture; TearDown has to put
        // the old one back before that.
        m_staryPrompt = setPrompt(&m_prompt);
        env.Sesja = db();
        // User 5, workstation 3 and the name KASA1 come back as the last columns of the rows that
        // liczenia() reads.
        env.UzytkownikID = [] { return 5; };
        env.WorkstationID = 3;
        env.WorkstationName = QStringLiteral("KASA1");
        env.Dokumenty = srodowiskoDokumentow();
        env.Zegar = &m_zegar;
    }
    void TearDown() override
    {
        setPrompt(m_staryPrompt);
        RemDocTest::TearDown();
    }
    // The sheet of the stocktaking, opened as the window opens it.
    std::unique_ptr<TArkuszRemanentu> arkusz(qint32 nagl)
    {
        // The id and the group must be set on m_rem before the sheet opens, since the sheet works
        // on this same object. The group comes from the stocktaking's header, so callers pass only
        // the id.
        m_rem->SetArkuszSpisowy_RemanentID(nagl);
        m_rem->SetArkuszSpisowy_GrupaID(m_rem->GetGrupaTowaruFromRemanent(nagl));
        auto a = std::make_unique<TArkuszRemanentu>(*m_rem, env);
        // A fatal assertion cannot be used in a function that returns a value, so a failed opening
        // is reported and the test goes on.
        EXPECT_TRUE(a->Otworz());
        return a;
    }
    // The row of the item on the sheet, made current.
    TWierszArkusza wiersz(qint32 towar)
    {
        // This is the query the sheet reads its rows from, so locating an item here also moves the
        // sheet's current row. The item must be on the sheet under the present filter, because the
        // result is dereferenced without a check.
        TVxlQuery *q = m_rem->oqRemStanPoliczonyEwid();
        EXPECT_TRUE(q->Locate(QStringLiteral("poztowid"), towar, {}));
        return *m_arkusz->BiezacyWiersz();
    }
    std::string liczenia()
    {
        return rows("select poztowid, ilosc, cenazak, cenasprz, strefa, workstationid, uzytkownikid"
                    " from remstanpoliczony order by poztowid, id");
    }
    qint32 biezacyTowar()
    {
        // 0 stands for no current row.
        const std::optional<TWierszArkusza> w = m_arkusz->BiezacyWiersz();
        return w ? w->PozTowID : 0;
    }

    ZapisPrompt m_prompt;
    Prompt *m_staryPrompt = nullptr;
    TRemanentNonStopSrodowisko env;
    std::unique_ptr<TArkuszRemanentu> m_arkusz;
};

TEST_F(RemanentNonStopTest, ChooserRefusesCoveredGroupsAndAskesAgain)
{
    struct Przypadek
    {
        const char *nazwa;
        qint32 otwarty;            // group of the open stocktaking (-1: none)
        std::deque<qint32> wybory; // the chooser's answers, then cancel
        int wynik;
        qint32 grupa;
        int odmowy;
    };
    // Group 0 means all groups and overlaps every other one. With group 1 open, 0 is refused and 2
    // accepted, one refusal; with 0 open, both 1 and 2 are refused and the empty queue then
    // cancels, two refusals.
    const Przypadek przypadki[] = {
        {"no stocktaking: all groups", -1, {0}, mrOK, 0, 0},
        {"all groups while one group is open, then a free group", 1, {0, 2}, mrOK, 2, 1},
        {"the open group, then cancel", 1, {1}, mrAnuluj, -1, 1},
        {"a group while all groups are open, twice, then cancel", 0, {1, 2}, mrAnuluj, -1, 2},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Removes the previous case's stocktaking, which would otherwise cause refusals here.
        exec(QStringLiteral("delete from remnagl"));
        if (p.otwarty >= 0)
            m_rem->StartRemanent(p.otwarty);
        m_prompt.teksty.clear();
        Skrypt s;
        s.grupy = p.wybory;
        // A value that no case expects, so the -1 after a cancel must have been written by the
        // function itself.
        qint32 grupa = 99;
        EXPECT_EQ(WybierzGrupeRemanentu(*m_rem, s, grupa), p.wynik);
        EXPECT_EQ(grupa, p.grupa);
        EXPECT_EQ(m_rem->ArkuszSpisowy_GrupaID(), p.grupa);
        // Builds a list of p.odmowy copies of the refusal text, empty for 0, so the number of
        // messages and their wording are compared together.
        EXPECT_EQ(m_prompt.teksty, QStringList(p.odmowy, QStringLiteral("Remanent dla wskazanej grupy jest już otwarty")));
    }
}

TEST_F(RemanentNonStopTest, NewStocktakingTakesItsSnapshotAndOpeningItAgainRepeatsNone)
{
    const qint32 towar = artykul("Woda", "5901");
    naPolce(towar, "5");
    Skrypt s;
    s.lista = {{mrNowyRemanent, -1}};
    s.grupy = {1};
    RemanentNonStop(env, s);
    const qint32 nagl = m_rem->GetNaglIDOtwartyRemanentByGrupaID(1);
    ASSERT_NE(nagl, 0);
    EXPECT_EQ(s.arkusze, QStringList({QStringLiteral("%1 nowy").arg(nagl)}));
    // The snapshot holds the 5 pieces on the shelf at the start. The later receipt of 4 must leave
    // this sum alone; a second snapshot on reopening would change it.
    EXPECT_EQ(rows(QStringLiteral("select sum(ilosc) from remstanewid where naglid = %1").arg(nagl)), "5.0000");

    naPolce(towar, "4"); // a receipt the hook did not see
    Skrypt drugi;
    drugi.lista = {{mrOtworzRemanent, nagl}};
    RemanentNonStop(env, drugi);
    EXPECT_EQ(drugi.arkusze, QStringList({QStringLiteral("%1 istniejacy").arg(nagl)}));
    EXPECT_EQ(rows(QStringLiteral("select sum(ilosc) from remstanewid where naglid = %1").arg(nagl)), "5.0000");
}

TEST_F(RemanentNonStopTest, FailedSnapshotLeavesNoStocktakingStarted)
{
    naPolce(artykul("Woda", "5901"), "5");
    // The trigger makes the database reject the first snapshot row, so the failure comes after the
    // start has begun and the header must not survive it.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as"
                        " $$ begin raise exception 'snapshot refused'; end $$;"
                        "create trigger odmowa before insert on remstanewid for each row execute function odmowa()"));
    Skrypt s;
    // Group 1 with -1 for no existing stocktaking asks for a new one; 0 reports that none was
    // opened.
    EXPECT_EQ(OtworzArkuszRemanentu(*m_rem, s, 1, -1), 0);
    EXPECT_EQ(rows("select count(*) from remnagl"), "0");
    EXPECT_TRUE(s.arkusze.isEmpty());
    ASSERT_EQ(m_prompt.teksty.size(), 1);
    EXPECT_TRUE(m_prompt.teksty[0].contains(QStringLiteral("snapshot refused")));
}

TEST_F(RemanentNonStopTest, CountsOfTheSheetKeepTheRowAndPriceZeroTakesTheNewestBatch)
{
    const qint32 woda = artykul("Woda", "5901");
    const qint32 sok = artykul("Sok", "5902");
    naPolce(woda, "5");
    naPolce(sok, "2");
    // Sale prices are stored in hundredths: 450 here is the 4.5000 expected in the count.
    exec(QStringLiteral("update pozmag set cenasprzedazy = 450"));
    const qint32 nagl = otworz(1);
    m_arkusz = arkusz(nagl);

    // Both prices are zero, so the sale price is filled in from the batch while the purchase price
    // stays 0 in the stored row.
    m_arkusz->ZapiszLiczenie(wiersz(sok), Q("3"), Currency(), Currency());
    EXPECT_EQ(liczenia(), QString::number(sok).toStdString() + " 3.0000 0.0000 4.5000 KASA1 3 5");
    EXPECT_EQ(biezacyTowar(), sok);

    // Counting the item again replaces its row: the quantity goes from 3 to 4, not to 7, and
    // prices that are given are kept as given.
    m_arkusz->ZapiszLiczenie(wiersz(sok), Q("4"), Q("2"), Q("6"));
    EXPECT_EQ(liczenia(), QString::number(sok).toStdString() + " 4.0000 2.0000 6.0000 KASA1 3 5");

    m_rem->SetArkuszSpisowy_FilterMode(5); // "Policzone"
    // Zeroing works on the rows the filter shows. Only counted items are visible, so nothing
    // changes and Woda stays uncounted.
    EXPECT_EQ(m_arkusz->WyzerujNieliczone(), 0);
    EXPECT_EQ(rows("select count(*) from remstanpoliczony"), "1");

    m_rem->SetArkuszSpisowy_FilterMode(0);
    // Setting the filter does not reload the rows; this call does, and Woda has to be on the sheet
    // before the fill below.
    m_rem->ArkuszSpisowySortujSzukaj();
    wiersz(sok);
    // Only Woda is still uncounted, so one row is filled, with its recorded stock of 5. The count
    // of Sok stays, and so does the current row.
    EXPECT_EQ(m_arkusz->UstawStanyNieliczonym(), 1);
    EXPECT_EQ(rows(QStringLiteral("select ilosc, strefa from remstanpoliczony where poztowid = %1").arg(woda)),
              "5.0000 KASA1");
    EXPECT_EQ(biezacyTowar(), sok);
}

TEST_F(RemanentNonStopTest, SheetRequeriesOnItsTimersOnly)
{
    const qint32 woda = artykul("Woda", "5901");
    naPolce(woda, "5");
    artykul("Sok", "5902");
    const qint32 nagl = otworz(1);
    m_arkusz = arkusz(nagl);
    const int poczatek = m_arkusz->Odswiezenia();

    // A second workstation counts meanwhile.
    QSqlDatabase drugie = QSqlDatabase::cloneDatabase(db(), QStringLiteral("drugie_stanowisko"));
    ASSERT_TRUE(drugie.open());
    {
        // The inner scope destroys this TRem before its connection is closed.
        TRem inny(drugie, [] { return 6; }, [] { return 4; });
        inny.AddIloscPoliczonaByPozTowID(woda, 2, QStringLiteral("Woda"), Q("2"), Q("1"), Q("1"), QStringLiteral("KASA2"), nagl);
    }
    drugie.close();
    // What the sheet holds, not what the server would find.
    auto policzone = [&] {
        TVxlQuery *q = m_rem->oqRemStanPoliczonyEwid();
        for (int r = 0; r < q->rowCount(); ++r)
            if (q->data(q->index(r, q->fieldIndex(QStringLiteral("strefa")))).toString() == QLatin1String("KASA2"))
                return true;
        return false;
    };
    // The periodic requery is due at 15000 ms: a tick at 14999 does nothing, one more millisecond
    // triggers it and brings in the other workstation's count.
    m_zegar.advanceMs(14999);
    m_arkusz->Tyknij();
    EXPECT_EQ(m_arkusz->Odswiezenia(), poczatek);
    EXPECT_FALSE(policzone());
    m_zegar.advanceMs(1);
    m_arkusz->Tyknij();
    EXPECT_EQ(m_arkusz->Odswiezenia(), poczatek + 1);
    EXPECT_TRUE(policzone());

    m_arkusz->WpisanoSzukaj(QStringLiteral("So"));
    m_zegar.advanceMs(300);
    // Typing again restarts the 500 ms wait. The tick 499 ms later is already 799 ms after the
    // first text and still must not search.
    m_arkusz->WpisanoSzukaj(QStringLiteral("Sok "));
    m_zegar.advanceMs(499);
    m_arkusz->Tyknij();
    EXPECT_EQ(m_arkusz->Odswiezenia(), poczatek + 1);
    m_zegar.advanceMs(1);
    m_arkusz->Tyknij();
    // A second tick at the same moment must not search again, as the wait is used up by the first.
    m_arkusz->Tyknij();
    EXPECT_EQ(m_arkusz->Odswiezenia(), poczatek + 2);
    // The trailing space is trimmed before the search text is applied.
    EXPECT_EQ(m_rem->ArkuszSpisowy_SzukajTxt(), QStringLiteral("Sok"));
    EXPECT_EQ(m_rem->oqRemStanPoliczonyEwid()->rowCount(), 1);
}

TEST_F(RemanentNonStopTest, ApprovalThatFailsKeepsTheStocktakingOpenAndSaysWhy)
{
    const qint32 woda = artykul("Woda", "5901");
    naPolce(woda, "5");
    const qint32 nagl = otworz(1);
    // Makes the approval fail at the point where it asks for the receipt document, with a text
    // that must reach the user.
    env.Dokumenty = srodowiskoDokumentow([](const QSqlDatabase &) -> std::unique_ptr<purchases::TdmDokPrzych> {
        throw std::runtime_error("zapis odrzucony");
    });
    m_arkusz = arkusz(nagl);
    // Counting 7 against a stock of 5 leaves a surplus, so the approval has a receipt to write.
    policz(nagl, woda, "7", "2");
    const QString tekst = m_arkusz->Zatwierdz();
    EXPECT_EQ(tekst, QStringLiteral("Błąd zapisu dokumentów inwentaryzacyjnych.zapis odrzucony"));
    EXPECT_TRUE(m_arkusz->Otwarty());
    EXPECT_EQ(naglowek(nagl), "1 0 0");

    env.Dokumenty = srodowiskoDokumentow();
    // A new sheet is opened after the environment changes; the stored count is still there, so the
    // approval can simply be repeated.
    m_arkusz = arkusz(nagl);
    EXPECT_EQ(m_arkusz->Zatwierdz(), QStringLiteral("Remanent zakończony"));
    EXPECT_FALSE(m_arkusz->Otwarty());
    EXPECT_FALSE(m_rem->ArkuszSpisowy_Otwarty());
    // One document after two attempts shows that the failed one left none behind.
    EXPECT_EQ(rows("select count(*) from nagldokprzych"), "1");
}

TEST(GeometriaArkusza, FollowsTheWorkArea)
{
    const QRect pulpit(0, 0, 1000, 700);
    const struct
    {
        QRect obszar, wynik;
    } przypadki[] = {
        {QRect(0, 0, 1920, 1040), QRect(24, 38, 1872, 964)},
        {QRect(100, 30, 872, 564), QRect(124, 68, 824, 488)},
        {QRect(0, 0, 800, 600), QRect(1, 18, 872, 564)},
        {QRect(50, 0, 900, 500), QRect(64, 1, 872, 564)},
        {QRect(0, 0, 0, 0), QRect(64, 68, 872, 564)},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(p.obszar.width()).arg(p.obszar.height()).toStdString());
        EXPECT_EQ(GeometriaArkusza(p.obszar, pulpit), p.wynik);
    }
}

TEST(TrybSortuKolumny, ByTheSheetsFields)
{
    // Field names match in either letter case, and a column without a sort mode of its own gives
    // 0.
    EXPECT_EQ(TrybSortuKolumny(QStringLiteral("POZTOWNAZWA")), 1);
    EXPECT_EQ(TrybSortuKolumny(QStringLiteral("roznicabzw")), 10);
    EXPECT_EQ(TrybSortuKolumny(QStringLiteral("WARTOSCZAKUP")), 13);
    EXPECT_EQ(TrybSortuKolumny(QStringLiteral("POZTOWID")), 0);
}

} // namespace
} // namespace vask::warehouse
