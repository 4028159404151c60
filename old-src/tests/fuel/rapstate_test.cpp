// The daily report's reminder before midnight and the report-state check.

#include "fuel/rapstate.h"

#include "core/settings/stationvars.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "core/ui/scriptedprompt.h"
#include "support/manualclock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace vask::fuel {
ModuleRegistration RapStateModule();
}

namespace vask::fuel {
namespace {

const QDate kDzien(2026, 12, 17);

QString box30() { return QStringLiteral("Informacja: ") + TekstPrzypomnienia2330(); }
QString box45() { return QStringLiteral("Ostrzeżenie: ") + TekstPrzypomnienia2345(); }
QString box55() { return QStringLiteral("Ostrzeżenie: ") + TekstPrzypomnienia2355(); }

QStringList shown(const test::ScriptedPrompt &p)
{
    QStringList out;
    for (int i = 0; i < p.texts.size(); ++i)
        out << p.captions[i] + QStringLiteral(": ") + p.texts[i];
    return out;
}

// Every minute from..to, inclusive, on kDzien.
QList<QTime> minutes(QTime from, QTime to)
{
    QList<QTime> out;
    for (QTime t = from; t <= to && t.isValid(); t = t.addSecs(60)) {
        out << t;
        if (t == QTime(23, 59))
            break;
    }
    return out;
}

TEST(RapState, BoxesByTheTicks)
{
    struct Tick
    {
        QTime time;
        int dayOffset = 0;
    };
    struct Row
    {
        const char *name;
        QTime start;
        QList<Tick> ticks;
        QStringList boxes;
    };
    auto each = [](QTime from, QTime to) {
        QList<Tick> out;
        for (const QTime &t : minutes(from, to))
            out << Tick{t};
        return out;
    };
    const Row rows[] = {
        {"started 23:40", QTime(23, 40), each(QTime(23, 41), QTime(23, 59)), {box45(), box55()}},
        {"a whole evening", QTime(22, 0), each(QTime(22, 1), QTime(23, 59)), {box30(), box45(), box55()}},
        {"23:29 then after a pause 23:50", QTime(23, 20), {{QTime(23, 29)}, {QTime(23, 50)}}, {box30()}},
        {"after the pause the 23:45 box is gone, 23:55 follows", QTime(23, 20),
         {{QTime(23, 29)}, {QTime(23, 50)}, {QTime(23, 51)}, {QTime(23, 54, 59)}, {QTime(23, 55)}}, {box30(), box55()}},
        {"a tick at exactly 23:30:00.000", QTime(23, 29, 30), {{QTime(23, 30)}}, {box30()}},
        {"one millisecond before", QTime(23, 29, 30), {{QTime(23, 29, 59, 999)}}, {}},
        {"started after 23:55", QTime(23, 56), each(QTime(23, 57), QTime(23, 59)), {}},
        {"the next day again", QTime(23, 50),
         {{QTime(23, 55)}, {QTime(0, 1), 1}, {QTime(23, 29), 1}, {QTime(23, 31), 1}}, {box55(), box30()}},
        {"a second tick past 23:30 shows nothing", QTime(23, 20),
         {{QTime(23, 31)}, {QTime(23, 31, 30)}}, {box30()}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        test::ScriptedPrompt p;
        test::ManualClock clock(QDateTime(kDzien, r.start));
        TRapStateEnv env;
        env.clock = &clock;
        env.rodzajStacji = [] { return quint8(0); };
        TdmRapState rap(nullptr, env);
        EXPECT_TRUE(rap.Timer().isActive());
        EXPECT_EQ(rap.Timer().interval(), 60000);
        for (const Tick &t : r.ticks) {
            clock.setNow(kDzien.addDays(t.dayOffset), t.time);
            rap.TimerTimer();
            EXPECT_EQ(rap.LastTime(), t.time);
        }
        EXPECT_EQ(shown(p), r.boxes);
    }
}

TEST(RapState, IconsOfTheReminders)
{
    test::ScriptedPrompt p;
    test::ManualClock clock(QDateTime(kDzien, QTime(23, 0)));
    TRapStateEnv env;
    env.clock = &clock;
    env.rodzajStacji = [] { return quint8(0); };
    TdmRapState rap(nullptr, env);
    for (const QTime &t : {QTime(23, 30), QTime(23, 45), QTime(23, 55)}) {
        clock.setNow(kDzien, t);
        rap.TimerTimer();
    }
    EXPECT_EQ(p.icons, (QList<Prompt::Icon>{Prompt::Information, Prompt::Warning, Prompt::Warning}));
}

TEST(RapState, OtherStationKindsNeverRemind)
{
    for (quint8 kind : {quint8(1), quint8(2), quint8(3), quint8(5), quint8(6)}) {
        SCOPED_TRACE(int(kind));
        test::ScriptedPrompt p;
        test::ManualClock clock(QDateTime(kDzien, QTime(23, 0)));
        TRapStateEnv env;
        env.clock = &clock;
        env.rodzajStacji = [kind] { return kind; };
        TdmRapState rap(nullptr, env);
        EXPECT_FALSE(rap.Timer().isActive());
        for (const QTime &t : minutes(QTime(23, 1), QTime(23, 59))) {
            clock.setNow(kDzien, t);
            rap.TimerTimer();
        }
        EXPECT_TRUE(p.texts.isEmpty());
    }
    // Without a kind given the station's own is read: a missing Rodzaj is 2.
    TStationVars sv;
    sv.Rodzaj = 0;
    SetStationVars(sv);
    EXPECT_TRUE(TdmRapState().Timer().isActive());
    SetStationVars({});
    EXPECT_FALSE(TdmRapState().Timer().isActive());
}

// A box is modal and may stay open past the next tick: the timer stands still
// meanwhile and a tick arriving then puts no second box over the first.
class LateTickPrompt : public test::ScriptedPrompt
{
public:
    Prompt::StandardButton message(PromptParent parent, Prompt::Icon icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons buttons) override
    {
        const Prompt::StandardButton a = ScriptedPrompt::message(parent, icon, caption, text, buttons);
        timerActiveWhileShown << rap->Timer().isActive();
        if (timerActiveWhileShown.size() == 1) {
            clock->setNow(kDzien, QTime(23, 46)); // the box stood open 16 minutes
            rap->TimerTimer();
        }
        return a;
    }
    TdmRapState *rap = nullptr;
    test::ManualClock *clock = nullptr;
    QList<bool> timerActiveWhileShown;
};

TEST(RapState, TheTimerStandsStillWhileABoxIsOpen)
{
    LateTickPrompt p;
    test::ManualClock clock(QDateTime(kDzien, QTime(23, 29)));
    TRapStateEnv env;
    env.clock = &clock;
    env.rodzajStacji = [] { return quint8(0); };
    TdmRapState rap(nullptr, env);
    p.rap = &rap;
    p.clock = &clock;
    clock.setNow(kDzien, QTime(23, 30));
    rap.TimerTimer();
    EXPECT_EQ(shown(p), QStringList{box30()}) << "the late tick showed no second box";
    EXPECT_EQ(p.timerActiveWhileShown, QList<bool>{false});
    EXPECT_TRUE(rap.Timer().isActive()) << "running again once the box closed";
    EXPECT_EQ(rap.LastTime(), QTime(23, 30)) << "the tick's own time, taken before the box";
}

TEST(RapState, AfterALongBoxTheNextTickShowsTheMissedReminder)
{
    test::ScriptedPrompt p;
    test::ManualClock clock(QDateTime(kDzien, QTime(23, 29)));
    TRapStateEnv env;
    env.clock = &clock;
    env.rodzajStacji = [] { return quint8(0); };
    TdmRapState rap(nullptr, env);
    clock.setNow(kDzien, QTime(23, 30));
    rap.TimerTimer();
    clock.setNow(kDzien, QTime(23, 47)); // the first box stood open long
    rap.TimerTimer();
    EXPECT_EQ(shown(p), (QStringList{box30(), box45()}));
}

TEST(RapState, TheCheckNeverRefusesAndTheRefusalsTexts)
{
    test::ScriptedPrompt p;
    test::ManualClock clock(QDateTime(kDzien, QTime(23, 58)));
    TRapStateEnv env;
    env.clock = &clock;
    env.rodzajStacji = [] { return quint8(0); };
    TdmRapState rap(nullptr, env);
    for (const QTime &t : {QTime(0, 0), QTime(12, 0), QTime(23, 59, 59)}) {
        clock.setNow(kDzien, t);
        EXPECT_EQ(rap.RapState(), rsOK);
    }
    rap.ShowMessage();
    EXPECT_TRUE(p.texts.isEmpty()) << "nothing for rsOK";

    TdmRapState::ShowMessage(rsNoRapForPrevDay);
    TdmRapState::ShowMessage(rsRapForCurrDayExist);
    TdmRapState::ShowMessage(rsOK);
    EXPECT_EQ(p.texts, (QStringList{
                           QStringLiteral("Operacja została zablokowana ponieważ nie wykonano raportu dobowego D5 za "
                                          "poprzedni dzień!"),
                           QStringLiteral("Operacja została zablokowana ponieważ wykonano już w dniu dzisiejszym raport "
                                          "dobowy D5!"),
                       }));
    EXPECT_EQ(p.captions, (QStringList{QStringLiteral("BŁĄD"), QStringLiteral("BŁĄD")}));
    EXPECT_EQ(p.icons, (QList<Prompt::Icon>{Prompt::Critical, Prompt::Critical}));
}

TEST(RapState, TheStartMakesOneInstanceOwnedByTheApplication)
{
    StartupHooks hooks;
    ModuleRegistration m = RapStateModule();
    m.startup(hooks);
    ASSERT_TRUE(hooks.InitRapStateCheck);
    EXPECT_EQ(ProgramRapState(), nullptr);
    EXPECT_TRUE(hooks.InitRapStateCheck());
    TdmRapState *first = ProgramRapState();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), QCoreApplication::instance());
    EXPECT_TRUE(hooks.InitRapStateCheck());
    EXPECT_EQ(ProgramRapState(), first);
    m.done();
    EXPECT_EQ(ProgramRapState(), nullptr);
}

} // namespace
} // namespace vask::fuel
