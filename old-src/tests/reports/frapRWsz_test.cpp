// The detailed RW statement's dialog: the criterion controls and the picked
// names, the equal-levels warning, the saved choice read back, the record
// it hands the printout, and its opener; the summary dialog's two variants.

#include "reports/stock/rwsz.h"
#include "reports/stock/ui/frapRWsz.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Answers the dialogs' messages with Ok, without a window that would block the test, and keeps
// what was said. It is installed as the global prompt for its lifetime and puts the former one
// back, so it has to be created before the message is expected and destroyed in reverse order if
// nested.
class RapRWSzPrompt : public Prompt
{
public:
    RapRWSzPrompt() { m_old = setPrompt(this); }
    ~RapRWSzPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon icon, const QString &caption, const QString &text, StandardButtons) override
    {
        teksty << caption + QLatin1Char('|') + text;
        ikony << icon;
        return Ok;
    }
    QStringList teksty;
    QList<Icon> ikony;

private:
    Prompt *m_old = nullptr;
};

class RapRWSzOknoTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // One row for each kind of criterion, each with a different id, so a lookup in the wrong
        // table finds no name.
        exec(QStringLiteral("insert into kontrahent (id, nazwa) values (7, 'Trans');"
                            "insert into bodzial (id, nr, nazwa) values (3, 'D3', 'Transport');"
                            "insert into auto (id, nrrej) values (4, 'WX4');"
                            "insert into bokierowca (id, nazwisko, imie) values (5, 'Kowalski', 'Jan');"
                            "insert into bomarka (id, markanazwa) values (6, 'Volvo')"));
        // The settings live in the test database and are shared by the dialogs of one test. That
        // is how a choice saved by one dialog reaches the next.
        user = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        user->SetDefaultPath(QStringLiteral("\\USERS\\RWSZ"), false);
    }

    std::unique_ptr<TFRapRWSz> okno()
    {
        auto f = std::make_unique<TFRapRWSz>(db(), user.get());
        // The unique_ptr owns the dialog. If closing deleted it as well, it would be freed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        return f;
    }

    // Checks the kind and picks 'id' through the "..." button.
    static void wybierz(TFKryteriumRW &f, int kind, qint32 id)
    {
        // A click, unlike setting the check, also sends the clicked signal. The kind has to be
        // chosen first, because the pick is stored under the current kind.
        f.rgKryterium->button(kind)->click();
        // Replaces the picker window by one that returns 'id' at once. The id is captured by
        // value, since the function stays in the dialog after this call returns.
        f.Wybierz = [id](int, qint32 &wynik) {
            wynik = id;
            return true;
        };
        f.bWybierz->click();
    }

    std::unique_ptr<TRegAccess> user;
};

TEST_F(RapRWSzOknoTest, EachKindShowsItsPick)
{
    // The driver's name is joined from surname and first name. The last case picks a vehicle that
    // does not exist: the name is empty, but its field is still shown.
    const struct
    {
        int kind;
        qint32 id;
        const char *label, *name;
    } cases[] = {
        {1, 7, "Wybrany kontrahent", "Trans"}, {2, 3, "Wybrany dział", "Transport"},
        {3, 4, "Wybrany pojazd", "WX4"},       {4, 5, "Wybrany kierowca", "Kowalski Jan"},
        {5, 6, "Wybrana marka", "Volvo"},      {3, 99, "Wybrany pojazd", ""},
    };
    for (const auto &c : cases) {
        auto f = okno();
        wybierz(*f, c.kind, c.id);
        EXPECT_EQ(f->KryteriumID(), c.kind);
        EXPECT_FALSE(f->eWybrany->isHidden()) << c.kind;
        EXPECT_EQ(f->eWybrany->text().toStdString(), c.name) << c.kind;
        // Back to all and to the kind again: the pick stays with its kind.
        f->rgKryterium->button(0)->click();
        EXPECT_TRUE(f->eWybrany->isHidden());
        // The group box is 90 high for the kind all and grows to 151 when the picked name has to
        // fit in.
        EXPECT_EQ(f->gbKryterium->height(), 90);
        f->rgKryterium->button(c.kind)->click();
        EXPECT_EQ(f->eWybrany->text().toStdString(), c.name) << c.kind;
        EXPECT_EQ(f->gbKryterium->height(), 151);
    }
}

TEST_F(RapRWSzOknoTest, CancelledPickChangesNothing)
{
    auto f = okno();
    wybierz(*f, 1, 7);
    // The picker writes 99 and then reports a cancel. The dialog has to go by the result and not
    // by the id, so kind 1 keeps 7 and its name.
    f->Wybierz = [](int, qint32 &id) {
        id = 99;
        return false;
    };
    f->bWybierz->click();
    EXPECT_EQ(f->WybraneID(1), 7);
    EXPECT_EQ(f->eWybrany->text(), QStringLiteral("Trans"));
}

TEST_F(RapRWSzOknoTest, EqualLevelsWarnAndSaveNothing)
{
    // Has to exist before GetPrnSource, which shows the warning.
    RapRWSzPrompt boxes;
    auto f = okno();
    void *rec = nullptr;
    quint16 id = 0;
    // Without a saved choice all four levels start chronologically.
    EXPECT_FALSE(f->GetPrnSource(rec, id));
    ASSERT_EQ(boxes.teksty.size(), 1);
    EXPECT_EQ(boxes.teksty[0],
              QStringLiteral("Ostrzeżenie|Nie możesz wybrać takich samych kryterów sortowania na różnych poziomach !!!"));
    EXPECT_EQ(boxes.ikony[0], Prompt::Warning);
    // The refusal comes before the saving, so a bad set of levels can't come back in the next
    // dialog.
    EXPECT_TRUE(user->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("RapRWSZ"), QString()).isEmpty());
}

TEST_F(RapRWSzOknoTest, ChoiceIsSavedAndReadBack)
{
    RapRWSzPrompt boxes;
    {
        auto f = okno();
        wybierz(*f, 4, 5);
        // Gives 8, 6, 4 and 2: four different levels, which pass the check, and in an order that
        // would show if two were swapped.
        for (int i = 0; i < 4; ++i)
            f->cbSort[size_t(i)]->setCurrentIndex(8 - 2 * i);
        void *rec = nullptr;
        quint16 id = 0;
        // A successful call does two things: it fills the record for the printout and saves the
        // choice.
        ASSERT_TRUE(f->GetPrnSource(rec, id));
        EXPECT_EQ(id, kRapRWSZ);
        const auto *p = static_cast<const TPSRWSZ *>(rec);
        EXPECT_EQ(p->Kryterium, 4);
        EXPECT_EQ(p->KryteriumData, 5);
        EXPECT_EQ(p->KryteriumString, QStringLiteral("Kowalski Jan"));
        EXPECT_EQ((std::array<int, 4>{p->Sort1, p->Sort2, p->Sort3, p->Sort4}), (std::array<int, 4>{8, 6, 4, 2}));
        EXPECT_EQ(p->DataOd, f->DataOd());
    }
    // Fixed widths without separators: 0004 is the kind, 00000005 the picked id, then two digits
    // for each sorting level, 08 06 04 02.
    EXPECT_EQ(user->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("RapRWSZ"), QString()),
              QStringLiteral("00040000000508060402"));
    auto g = okno();
    EXPECT_EQ(g->KryteriumID(), 4);
    // The saved text holds the id alone, so the new dialog has to look the name up in the database
    // again.
    EXPECT_EQ(g->eWybrany->text(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(g->cbSort[3]->currentIndex(), 2);
    EXPECT_TRUE(boxes.teksty.isEmpty());

    // The kind all: its record carries no ID or name.
    g->rgKryterium->button(0)->click();
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(g->GetPrnSource(rec, id));
    EXPECT_EQ(static_cast<const TPSRWSZ *>(rec)->KryteriumData, 0);
    EXPECT_TRUE(static_cast<const TPSRWSZ *>(rec)->KryteriumString.isEmpty());
}

TEST_F(RapRWSzOknoTest, OpenerAndScreenshot)
{
    test::RecordedOpeners openers;
    // One call registers the openers of both dialogs, the detailed statement and the two variants
    // of the summary.
    RegisterRapRWSZOpener(openers);
    for (const char *a : {"acRWSZ", "acRWZb", "acRapWZZbZuzycie"})
        EXPECT_TRUE(openers.Has(QString::fromLatin1(a))) << a;
    auto f = okno();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Szczegółowe zestawienie RW"));
    EXPECT_FALSE(f->btnXLSX->isHidden());
    EXPECT_EQ(f->btnXLSX->text(), QStringLiteral("Drukuj do Excel"));
    // The Excel button has to lead to this dialog's own XLSX action.
    EXPECT_EQ(f->acExcel, f->acDrukXLSX);
    wybierz(*f, 3, 4);
    f->show();
    const QString dir = qEnvironmentVariable("VASK_SHOTS_DIR");
    if (!dir.isEmpty())
        f->grab().save(dir + QStringLiteral("/94_dRapRWSZ.png"));
}

TEST_F(RapRWSzOknoTest, SummaryVariantsShareTheSavedChoice)
{
    {
        TFRapRWZb f(db(), user.get());
        // The dialog lives on the stack, so it must not be deleted by closing.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Zbiorcze zestawienie RW"));
        wybierz(f, 5, 6);
        // Moves the first level to 1 while the second stays at 0; two equal levels would be
        // refused.
        f.cbSortPojazd->setCurrentIndex(1);
        void *rec = nullptr;
        quint16 id = 0;
        ASSERT_TRUE(f.GetPrnSource(rec, id));
        EXPECT_EQ(id, kRapRWZb);
        const auto *p = static_cast<const TPSRWZb *>(rec);
        EXPECT_TRUE(p->RW);
        EXPECT_FALSE(p->WZ);
        EXPECT_EQ(p->KryteriumString, QStringLiteral("Volvo"));
        EXPECT_EQ(p->Sort1, 1);
        EXPECT_EQ(p->Sort2, 0);
    }
    // The layout of the detailed dialog with two levels instead of four: 0005, 00000006, 01, 00.
    // It has a key of its own, so the two dialogs don't overwrite each other's choice.
    EXPECT_EQ(user->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("RapRWZb"), QString()),
              QStringLiteral("0005000000060100"));
    TFRapRWZb g(db(), user.get());
    g.setAttribute(Qt::WA_DeleteOnClose, false);
    // The variant is set after the constructor has read the saved choice. It changes the title,
    // the job name, the printout's id and the RW and WZ flags, and must leave the criterion and
    // the levels saved by the RW variant as they are.
    g.SetDlaWZ(true);
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Zbiorcze zestawienie WZ"));
    EXPECT_EQ(g.JobName, g.windowTitle());
    EXPECT_EQ(g.KryteriumID(), 5);
    EXPECT_EQ(g.eWybrany->text(), QStringLiteral("Volvo"));
    EXPECT_EQ(g.cbSortPojazd->currentIndex(), 1);
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(g.GetPrnSource(rec, id));
    EXPECT_EQ(id, kRapWZZbZuzycie);
    // The two flags exclude each other, the reverse of the RW variant above.
    EXPECT_TRUE(static_cast<const TPSRWZb *>(rec)->WZ);
    EXPECT_FALSE(static_cast<const TPSRWZb *>(rec)->RW);
    g.show();
    const QString dir = qEnvironmentVariable("VASK_SHOTS_DIR");
    if (!dir.isEmpty())
        g.grab().save(dir + QStringLiteral("/150_dRapRWZb.png"));
}

} // namespace
