// The sale positions the tills hold: their list with the workstations, the
// window's deletion (asked, that line only, logged) and its redraw step, and
// the dialog of the report of deleted positions over whole days.

#include "reports/cash/pozycjesprzedazy.h"
#include "reports/cash/ui/fpozycjesprzedazy.h"
#include "reports/cash/ui/frapdelpozsprz.h"
#include "reports/operkontroldm.h"

#include "admin/uprawnienia.h"
#include "core/settings/logoper.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/util/uzytkownikdesc.h"
#include "support/recordedopeners.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "podgladraportu.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace vask::reports {
ModuleRegistration PozycjeSprzedazyModule();
}

namespace {

// Stands in for the main window and notes what an opener asks it to show. It doesn't take
// ownership, so the test deletes the window itself.
class PozycjeHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    bool bringToFront(const QString &) override { return false; }
    void showWindow(QObject *w, const QString &, bool mdi) override
    {
        // The cast gives null for a window of another type, so the check on okno covers both a
        // missing call and a wrong window.
        okno = qobject_cast<TfrmRapDelPozSprz *>(w);
        mdiChild = mdi;
    }
    QWidget main;
    TfrmRapDelPozSprz *okno = nullptr;
    // Starts as true, so reading false later proves that showWindow was called with it.
    bool mdiChild = true;
};

// Answers every question as told and notes the texts.
class PozycjeOdpowiedzi : public Prompt
{
public:
    PozycjeOdpowiedzi() { m_old = setPrompt(this); }
    ~PozycjeOdpowiedzi() override { setPrompt(m_old); }
    // A message offering Yes counts as a question and gets the prepared answer; one without it is
    // a plain notice and gets Ok. Both kinds of text are noted.
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons b) override
    {
        teksty << text;
        return (b & Yes) ? odpowiedz : Ok;
    }
    QStringList teksty;
    StandardButton odpowiedz = Yes;

private:
    Prompt *m_old = nullptr;
};

// KASA2 is terminal 2; terminal 7 is no workstation's. Two lines at KASA2
// and one at 7.
class PozycjeSprzedazyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        session = std::make_shared<FixedSession>(db());
        TRegAccess ws(session);
        ws.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\KASA2"), false);
        ASSERT_TRUE(ws.WriteInteger("Siec", "TerminalID", 2));
        exec("insert into uzytkownik (id, imie, nazwisko) values (11, 'Anna', 'Żak')");
        exec("insert into sprz_pozycje (id, stationid, nazwa, ilosc, cena) values"
             " (1, 2, 'Kawa', 2, 7.5), (2, 2, 'Hot-dog', 1, 6.99), (3, 7, 'Woda', 3, 1.333)");
        log = std::make_unique<TdmOperLog>(session);
        log->SetClock(zegar);
    }

    // Expects an item in each cell of the column, since item() returns null for a cell that was
    // never filled.
    static QStringList kolumna(const QTableWidget &t, int k)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.item(r, k)->text();
        return out;
    }

    std::shared_ptr<SessionProvider> session;
    std::unique_ptr<TdmOperLog> log;
    test::ManualClock zegar{QDateTime(QDate(2026, 3, 1), QTime(14, 30))};
};

} // namespace

TEST_F(PozycjeSprzedazyTest, ListByTerminalNewestFirstUnknownWorkstationEmpty)
{
    const QList<TPozycjaSprzedazy> p = CzytajPozycjeSprzedazy(db());
    ASSERT_EQ(p.size(), 3);
    // Terminal 2 comes before 7, and within a terminal the higher id comes first. The sum is
    // rounded to hundredths: 3 × 1.333 = 3.999 gives 4.00, or 400.
    const struct
    {
        qint32 id;
        const char *stanowisko;
        Currency suma;
    } cases[] = {{2, "KASA2", Currency::fromHundredths(699)}, {1, "KASA2", Currency::fromHundredths(1500)},
                 {3, "", Currency::fromHundredths(400)}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[i].ID, cases[i].id);
        EXPECT_EQ(p[i].Stanowisko, QString::fromUtf8(cases[i].stanowisko));
        EXPECT_EQ(p[i].Suma, cases[i].suma);
    }
}

TEST_F(PozycjeSprzedazyTest, DeleteAsksThenRemovesThatLineOnlyAndLogsIt)
{
    PozycjeOdpowiedzi odp;
    QTimer timer;
    // The window gets the timer and the log as plain pointers; both belong to the test and outlive
    // it.
    TfrmPozycjeSprzedazy okno(nullptr, db(), &timer, log.get());
    ASSERT_TRUE(okno.Odswiez());
    EXPECT_EQ(kolumna(*okno.grid, 0), (QStringList{"KASA2", "KASA2", ""}));
    EXPECT_EQ(kolumna(*okno.grid, 1), (QStringList{"Hot-dog", "Kawa", "Woda"}));
    EXPECT_EQ(okno.acUsun->shortcut(), QKeySequence(Qt::Key_Delete));
    // Row 1 is Kawa, the line with id 1, because the newer Hot-dog stands above it.
    okno.grid->selectRow(1);
    odp.odpowiedz = Prompt::No;
    okno.acUsun->trigger();
    EXPECT_EQ(odp.teksty, QStringList{QStringLiteral("Czy usunąć pozycję sprzedaży?")});
    EXPECT_EQ(rows("select count(*) from sprz_pozycje"), "3");
    EXPECT_EQ(rows("select count(*) from operlog"), "0");
    odp.odpowiedz = Prompt::Yes;
    // The row isn't selected again, so this also shows that a refused question leaves the
    // selection alone.
    okno.acUsun->trigger();
    EXPECT_EQ(rows("select id from sprz_pozycje order by id"), "2 | 3");
    EXPECT_EQ(kolumna(*okno.grid, 1), (QStringList{"Hot-dog", "Woda"}));
    const std::string wpis = rows("select opis from operlog");
    for (const char *s : {"KASA2", "Kawa", "2"})
        EXPECT_NE(wpis.find(s), std::string::npos) << s << " in " << wpis;
    // A line gone meanwhile: told, nothing else deleted.
    exec("delete from sprz_pozycje where id = 3");
    // The grid hasn't been read again, so row 1 still shows Woda, whose record the statement above
    // removed.
    okno.grid->selectRow(1);
    okno.acUsun->trigger();
    EXPECT_EQ(odp.teksty.last(), QStringLiteral("Pozycja sprzedaży została już usunięta"));
    EXPECT_EQ(rows("select id from sprz_pozycje"), "2");
    // The count stays at the one entry from the real deletion; the failed attempt adds none.
    EXPECT_EQ(rows("select count(*) from operlog"), "1");
}

// The timer only redraws: a line added meanwhile waits for the next read.
TEST_F(PozycjeSprzedazyTest, TimerStepRedrawsWithoutReading)
{
    QTimer timer;
    TfrmPozycjeSprzedazy okno(nullptr, db(), &timer, log.get());
    // Showing the window is enough to fill the grid and start the timer; the test never calls
    // Odswiez.
    okno.show();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 5000);
    EXPECT_EQ(okno.grid->rowCount(), 3);
    okno.grid->selectRow(2);
    exec("insert into sprz_pozycje (id, stationid, nazwa, ilosc, cena) values (4, 2, 'Baton', 1, 3)");
    // Called directly instead of waiting five seconds for the timer. The fourth line is already in
    // the table, so a count of 3 proves that nothing was read, and the current row has to survive
    // the redraw.
    okno.Odrysuj();
    EXPECT_EQ(okno.grid->rowCount(), 3);
    EXPECT_EQ(okno.grid->currentRow(), 2);
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        okno.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/pozycjesprzedazy.png"));
    // Closing has to stop the timer, which belongs to the test and lives on after the window is
    // closed.
    okno.bZamknij->click();
    EXPECT_FALSE(timer.isActive());
}

// One day from 00:00:00 to 23:59:59: a deletion at each end, none of the next day.
TEST_F(PozycjeSprzedazyTest, DeletionReportCoversWholeDays)
{
    exec("insert into kontroloperacje (kontroloperacjeid, dataoperacji, uzytkownikid, posid, kontroltyp,"
         " intparam1, numparam1, numparam2, charparam1) values"
         " (1, '2026-03-01 00:00:00', 11, 2, 1, 0, 1, 7.5, 'Kawa'),"
         " (2, '2026-03-01 23:59:59', 11, 2, 1, 0, 1, 7.5, 'Kawa'),"
         " (3, '2026-03-02 00:00:00', 11, 2, 1, 0, 1, 7.5, 'Kawa')");
    // Has to be in place before Drukuj, which sends its preview to the handler installed at that
    // moment.
    test::PodgladRaportow podglad;
    auto *d = new TfrmRapDelPozSprz(nullptr, db(), &zegar);
    // Both dates start as the clock's day, 1 March 2026, not as the real date.
    EXPECT_EQ(d->deDataOd->date(), QDate(2026, 3, 1));
    EXPECT_EQ(d->deDataDo->date(), QDate(2026, 3, 1));
    EXPECT_EQ(d->lcStanowisko->currentText(), QStringLiteral("Wszystkie"));
    EXPECT_EQ(d->lcUzytkownik->currentText(), QStringLiteral("Wszyscy"));
    // The entry for all and KASA2. Terminal 7 occurs only in the sale positions and has no
    // workstation, so it isn't offered.
    EXPECT_EQ(d->lcStanowisko->count(), 2);
    EXPECT_EQ(d->Stanowisko(), 0);
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapdelpozsprz.png"));
    ASSERT_TRUE(d->Drukuj());
    EXPECT_EQ(podglad.podglady.size(), 1);
    EXPECT_EQ(d->Modul()->qRap->RecordCount(), 2);
    d->lcStanowisko->setCurrentIndex(1);
    // Stanowisko gives the terminal number, not the index in the list: index 1 is KASA2, terminal
    // 2.
    EXPECT_EQ(d->Stanowisko(), 2);
    ASSERT_TRUE(d->Drukuj());
    // Still 2, because both deletions of that day were made at terminal 2.
    EXPECT_EQ(d->Modul()->qRap->RecordCount(), 2);
    delete d;
}

// Bit 16384 of section 0 refuses the positions window before it opens; the
// deletion report opens as a window of its own.
TEST_F(PozycjeSprzedazyTest, OpenersRefuseTheBarredUser)
{
    PozycjeOdpowiedzi odp;
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    PozycjeSprzedazyModule().install(s);
    ASSERT_TRUE(openers.Has(QStringLiteral("acRaportAktPozSprz")));
    TRecUzytkownikDesc u;
    u.ID = 5;
    // 0x4000 is 16384, the bit named above.
    u.Uprawnienia[0] = 0x4000;
    SetUzytkownikDesc(u);
    PozycjeHost host;
    ActionCall call{QStringLiteral("acRaportAktPozSprz"), 0, host};
    // A window opened by mistake closes at once instead of holding the test.
    QTimer::singleShot(0, &host.main, [] {
        // The zero timer fires only while events are processed, as they are inside a modal
        // window's own loop. With the refusal working there is no modal window and nothing to
        // close.
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    openers.Of(call.action)(call);
    EXPECT_EQ(odp.teksty, QStringList{RightsRefusalText()});
    // The user description is global state. Clearing it lifts the bar before the second opener
    // runs and keeps it from reaching later tests.
    SetUzytkownikDesc({});
    ActionCall f8{QStringLiteral("acRaportSprzF8"), 0, host};
    openers.Of(f8.action)(f8);
    ASSERT_NE(host.okno, nullptr);
    EXPECT_FALSE(host.mdiChild);
    delete host.okno;
}
