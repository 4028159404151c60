/*
 * Checks how a report period is chosen, both directly from stored settings and through the dialog,
 * by report headers or by calendar dates. A test puts headers into the database, stores settings
 * under a user path, sets a manual clock and asks a chooser built on these three for the period.
 * The chooser's optional callback plays the dialog's user: it gets the built dialog, works its
 * widgets and returns the result code. The last test but one reaches the same choice through the
 * module's installed seams. Headers and settings must be in place before the chooser is asked,
 * since the result is read from them.
 */
#include "reports/okres/ui/fautodata.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "print/ui/fmain.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::reports {
// Declared by hand, so the signature and namespace must match the definition, or the test does not
// link.
ModuleRegistration OkresRaportuModule();
}

using namespace vask;
using namespace vask::reports;

namespace {

QDateTime at(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs); }

// Writes three digits of milliseconds even when they are zero, so literals compared with it need
// the ".000".
std::string iso(const QDateTime &v) { return v.toString(Qt::ISODateWithMs).toStdString(); }

AutodataSettings ust(bool wgRaportow, int kind, qint32 od = 0, qint32 do_ = 0, const QDateTime &pocz = {},
                     const QDateTime &koniec = {})
{
    // Filled by position: a change in the order of the settings' members would silently swap the
    // two report ids or the two times.
    return {wgRaportow, kind, od, do_, pocz, koniec};
}

// The report dialog base with nothing to print.
class PustyRaport : public TfMain
{
protected:
    bool GetPrnSource(void *&, quint16 &) override { return false; }
};

// Answers every box with OK and keeps its text.
class AutodataPrompt : public Prompt
{
public:
    // Installs itself for its own lifetime and puts the earlier prompt back on destruction, so
    // nested prompts must end in reverse order.
    AutodataPrompt() { m_old = setPrompt(this); }
    ~AutodataPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        texts << text;
        return Ok;
    }
    QStringList texts;

private:
    Prompt *m_old = nullptr;
};

// Reports at the turn of the year and in March, a user scope of its own.
class AutodataTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the next line already needs db().
        StationDatabaseTest::SetUp();
        user = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        user->SetDefaultPath(QStringLiteral("\\USERS\\AUTODATA"), false);
    }

    // 1: two reports at the start of March 2024; 2: four at the turn of 2024.
    void addReports(int set = 1)
    {
        // Each report runs from 06:00 to 06:00 and carries the number of the day it ends on. The
        // ids are fixed because the stored manual ranges below name them, such as 2 to 3 or 5 to
        // 6. Set 2 has a gap between 1 and 30 December.
        const struct
        {
            int set;
            qint32 id;
            const char *numer, *od, *do_;
        } rows[] = {{2, 1, "R/11/30", "2024-11-29T06:00:00", "2024-11-30T06:00:00"},
                    {2, 2, "R/12/01", "2024-11-30T06:00:00", "2024-12-01T06:00:00"},
                    {2, 3, "R/12/31", "2024-12-30T06:00:00", "2024-12-31T06:00:00"},
                    {2, 4, "R/01/01", "2024-12-31T06:00:00", "2025-01-01T06:00:00"},
                    {1, 5, "R/03/01", "2024-02-29T06:00:00", "2024-03-01T06:00:00"},
                    {1, 6, "R/03/02", "2024-03-01T06:00:00", "2024-03-02T06:00:00"}};
        // Set 0 matches no row and leaves the table without reports.
        for (const auto &r : rows)
            if (r.set == set)
                test::addD5Header(db(), {r.id, QString::fromLatin1(r.numer), at(r.od), at(r.do_)});
    }

    // Each case its own user, so no value of an earlier one stays.
    void freshUser() { user->SetDefaultPath(QStringLiteral("\\USERS\\AUTODATA%1").arg(++m_users), false); }

    // The ASSERT leaves just this helper when it fails; the calling test goes on.
    void store(const AutodataSettings &s) { ASSERT_TRUE(SaveAutodataSettings(user.get(), s)); }

    // The chooser gets the clock's address, so the clock is declared before it and must outlive
    // it. The user scope is fetched through the lambda when the chooser asks, not when it is
    // built.
    TWyborOkresuAutodata chooser(test::ManualClock &clock, TWyborOkresuAutodata::Pokaz pokaz = {})
    {
        return TWyborOkresuAutodata(db(), &clock, [this] { return user.get(); }, std::move(pokaz));
    }

    // Owned here and handed out as a bare pointer. freshUser moves its path and keeps the object,
    // so such pointers stay valid.
    std::unique_ptr<TRegAccess> user;

private:
    int m_users = 0;
};

TEST_F(AutodataTest, DirectPeriodByReportsAndByDates)
{
    // By reports, a month is made of the reports that end in it. On 20 January 2025 kind 2 finds
    // just report 4, which began on 31 December, and kind 3 finds reports 2 and 3: from 30
    // November 06:00 to 31 December 06:00. Where no report fits, or the kind is unknown, both ends
    // are the present moment. By dates, kinds 0 and 1 end at 23:59:59 flat, the month kinds at
    // 23:59:59.999.
    const struct
    {
        bool wgRaportow;
        int reports; // the set of addReports, 0 none
        int kind;
        const char *now, *start, *end; // null: now
        qint32 od = 0, do_ = 0;
    } cases[] = {
        {true, 1, 0, "2024-03-05T10:00:00", "2024-03-01T06:00:00", "2024-03-02T06:00:00"},
        {true, 1, 1, "2024-03-05T10:00:00", "2024-03-02T06:00:00", nullptr},
        {true, 2, 2, "2025-01-20T10:00:00", "2024-12-31T06:00:00", "2025-01-01T06:00:00"},
        {true, 1, 2, "2024-03-20T10:00:00", "2024-02-29T06:00:00", "2024-03-02T06:00:00"},
        {true, 2, 3, "2025-01-20T10:00:00", "2024-11-30T06:00:00", "2024-12-31T06:00:00"},
        {true, 2, 4, "2025-01-20T10:00:00", "2024-11-30T06:00:00", "2024-12-31T06:00:00", 2, 3},
        {true, 2, 4, "2025-01-20T10:00:00", nullptr, nullptr, 77, 78},
        {true, 2, 5, "2025-01-20T10:00:00", nullptr, nullptr},
        {true, 2, -1, "2025-01-20T10:00:00", nullptr, nullptr},
        {true, 0, 0, "2024-03-05T10:00:00", nullptr, nullptr},
        {true, 0, 1, "2024-03-05T10:00:00", nullptr, nullptr},
        {true, 0, 2, "2024-03-05T10:00:00", nullptr, nullptr},
        {true, 0, 3, "2024-03-05T10:00:00", nullptr, nullptr},
        {true, 0, 4, "2024-03-05T10:00:00", nullptr, nullptr, 5, 6},
        {false, 1, 0, "2024-03-15T13:14:15.678", "2024-03-14T00:00:00", "2024-03-14T23:59:59"},
        {false, 1, 1, "2024-03-15T13:14:15.678", "2024-03-15T00:00:00", "2024-03-15T23:59:59"},
        {false, 1, 2, "2024-02-10T08:00:00", "2024-02-01T00:00:00", "2024-02-29T23:59:59.999"},
        {false, 1, 3, "2024-01-10T08:00:00", "2023-12-01T00:00:00", "2023-12-31T23:59:59.999"},
        {false, 1, 4, "2024-01-10T08:00:00", "2023-06-01T07:00:00", "2023-06-02T08:30:00"},
        {false, 1, 5, "2024-01-10T08:00:00", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "by reports " << c.wgRaportow << " reports " << c.reports
                                        << " kind " << c.kind << " at " << c.now);
        // Without this the reports of earlier cases would stay, and the repeated sets would insert
        // the same ids again.
        exec("delete from naglrapd5");
        freshUser();
        addReports(c.reports);
        // The manual dates are stored for every case but must show up just for kind 4 by dates.
        // The row with the unknown reports 77 and 78 thus proves that they do not replace a
        // missing report range.
        store(ust(c.wgRaportow, c.kind, c.od, c.do_, at("2023-06-01T07:00:00"), at("2023-06-02T08:30:00")));
        test::ManualClock clock(at(c.now));
        TWyborOkresuAutodata w = chooser(clock);
        QDateTime start, end;
        ASSERT_TRUE(w.WybierzOkresRaportu(start, end, false));
        EXPECT_EQ(iso(start), iso(c.start ? at(c.start) : clock.now()));
        EXPECT_EQ(iso(end), iso(c.end ? at(c.end) : clock.now()));
    }
}

TEST_F(AutodataTest, WithoutUserScopeTheLastReport)
{
    addReports();
    test::ManualClock clock(at("2024-03-05T10:00:00"));
    // No user scope means no stored settings, and the defaults pick the latest report, here number
    // 6.
    TWyborOkresuAutodata w(db(), &clock, [] { return nullptr; });
    QDate dOd, dDo;
    QTime cOd, cDo;
    ASSERT_TRUE(w.WybierzOkresDatyCzasy(dOd, cOd, dDo, cDo, false));
    EXPECT_EQ(iso(QDateTime(dOd, cOd)), "2024-03-01T06:00:00.000");
    EXPECT_EQ(iso(QDateTime(dDo, cDo)), "2024-03-02T06:00:00.000");
}

TEST_F(AutodataTest, DialogChoicesAndTheirSettings)
{
    addReports();
    AutodataPrompt boxes;
    using Act = std::function<void(TfAutoData &)>;
    // setChecked, unlike click, does nothing when the box is already off. The stored kinds differ
    // from the clicked ones, so the click has to change the selection.
    auto datesKind = [](int kind) {
        return [kind](TfAutoData &d) {
            d.cbTyp->setChecked(false);
            d.rgOkresDaty->button(kind)->click();
        };
    };
    // The dialog's day kinds end differently from the direct ones above: kind 0 at the midnight
    // that closes yesterday, kind 1 with the milliseconds.
    const struct
    {
        const char *name;
        AutodataSettings stored;
        Act act;
        bool accepted;
        const char *start, *end; // null: now
        int messages;
    } cases[] = {
        {"dates kind 0 ends at midnight", ust(false, 1), datesKind(0), true, "2024-03-14T00:00:00", "2024-03-15T00:00:00", 0},
        {"dates kind 2 the whole month", ust(false, 0), datesKind(2), true, "2024-03-01T00:00:00", "2024-03-31T23:59:59.999", 0},
        {"report item 1 ends now", ust(true, 0),
         [](TfAutoData &d) { d.rgOkres->button(1)->click(); }, true, "2024-03-02T06:00:00", nullptr, 0},
        {"stored manual range", ust(true, 4, 5, 6), [](TfAutoData &) {}, true, "2024-02-29T06:00:00", "2024-03-02T06:00:00", 0},
        {"reversed reports refused", ust(true, 4, 6, 5), [](TfAutoData &) {}, false, nullptr, nullptr, 1},
        {"reversed dates refused", ust(false, 4, 0, 0, at("2024-03-10T00:00:00"), at("2024-03-09T00:00:00")),
         [](TfAutoData &) {}, false, nullptr, nullptr, 1},
        // The report lists do not count in date mode.
        {"dates over reversed reports", ust(true, 4, 6, 5),
         [](TfAutoData &d) {
             // A click toggles, which leads to date mode because the stored settings start by
             // reports.
             d.cbTyp->click();
             d.rgOkresDaty->button(1)->click();
         },
         true, "2024-03-15T00:00:00", "2024-03-15T23:59:59.999", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.texts.clear();
        freshUser();
        store(c.stored);
        test::ManualClock clock(at("2024-03-15T13:14:15.000"));
        bool stayed = false;
        // A refused OK leaves the dialog's result unaccepted. The callback then returns Rejected,
        // as if the user had given up after the message.
        TWyborOkresuAutodata w = chooser(clock, [&](TfAutoData &d) {
            c.act(d);
            d.btnOK->click();
            stayed = d.result() != QDialog::Accepted;
            return stayed ? int(QDialog::Rejected) : d.result();
        });
        // A value no case can produce, so a refusal that wrote to start would be seen.
        QDateTime start = at("2000-01-01T00:00:00"), end = start;
        EXPECT_EQ(w.WybierzOkresRaportu(start, end, true), c.accepted);
        EXPECT_EQ(boxes.texts, c.messages ? QStringList{QStringLiteral("Wybrano ujemny okres czasu!")} : QStringList{});
        EXPECT_EQ(stayed, !c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(iso(start), "2000-01-01T00:00:00.000");
            const AutodataSettings kept = LoadAutodataSettings(user.get(), clock.now());
            EXPECT_EQ(kept.SugOkres, c.stored.SugOkres);
            EXPECT_EQ(kept.OdRaportu, c.stored.OdRaportu);
            // In a refused row the null times do not mean now, so the checks below must not run.
            continue;
        }
        EXPECT_EQ(iso(start), iso(c.start ? at(c.start) : clock.now()));
        EXPECT_EQ(iso(end), iso(c.end ? at(c.end) : clock.now()));
    }
}

TEST_F(AutodataTest, CancelKeepsSettingsAndOkStoresTheChoice)
{
    addReports();
    store(ust(true, 0));
    test::ManualClock clock(at("2024-03-15T13:14:15.000"));
    // The returned code decides the outcome: nobody clicks OK here or in the second chooser.
    TWyborOkresuAutodata cancel = chooser(clock, [](TfAutoData &d) {
        d.cbTyp->click();
        // The date mode's first item, applied, once the mode is changed.
        EXPECT_EQ(d.TypOkresu(), 0);
        EXPECT_EQ(iso(d.GetFromDate()), "2024-03-14T00:00:00.000");
        return int(QDialog::Rejected);
    });
    QDateTime start, end;
    EXPECT_FALSE(cancel.WybierzOkresRaportu(start, end, true));
    EXPECT_TRUE(LoadAutodataSettings(user.get(), clock.now()).WgRaportow);

    TWyborOkresuAutodata ok = chooser(clock, [](TfAutoData &d) {
        d.rgOkres->button(2)->click();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(ok.WybierzOkresRaportu(start, end, true));
    const AutodataSettings s = LoadAutodataSettings(user.get(), clock.now());
    EXPECT_TRUE(s.WgRaportow);
    EXPECT_EQ(s.SugOkres, 2);
    // The month kind stores the ids it resolved to as well: 5 and 6, the first and the last report
    // ending in March.
    EXPECT_EQ(s.OdRaportu, 5);
    EXPECT_EQ(s.DoRaportu, 6);
    EXPECT_EQ(iso(start), "2024-02-29T06:00:00.000");
    EXPECT_EQ(iso(end), "2024-03-02T06:00:00.000");
}

TEST_F(AutodataTest, ModuleFillsBothPeriodSeams)
{
    addReports();
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    const ModuleRegistration m = OkresRaportuModule();
    m.install(s);
    QDate dOd, dDo;
    QTime cOd, cDo;
    // The test's user scope is not the logged-in one: the defaults, the last report.
    ASSERT_TRUE(WybierzOkresDatyCzasy(dOd, cOd, dDo, cDo, false));
    EXPECT_EQ(iso(QDateTime(dDo, cDo)), "2024-03-02T06:00:00.000");
    {
        // The form takes its default period from the installed seam, and its block ends before
        // done() takes the seam away.
        PustyRaport form;
        EXPECT_EQ(iso(form.DataOd()), "2024-03-01T06:00:00.000");
        EXPECT_EQ(iso(form.DataDo()), "2024-03-02T06:00:00.000");
    }
    m.done();
    ASSERT_TRUE(WybierzOkresDatyCzasy(dOd, cOd, dDo, cDo, false));
    // After done() the plain default answers again, whose end is the last millisecond of a day
    // rather than a report's 06:00.
    EXPECT_EQ(cDo, QTime(23, 59, 59, 999));
}

TEST_F(AutodataTest, DialogShot)
{
    addReports();
    store(ust(true, 4, 5, 6));
    test::ManualClock clock(at("2024-03-15T13:14:15.000"));
    TWyborOkresuAutodata w = chooser(clock, [](TfAutoData &d) {
        d.adjustSize();
        d.show();
        // With the variable unset no picture is written and just the list text is checked.
        const QString dir = qEnvironmentVariable("VASK_SHOTS_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            d.grab().save(dir + QStringLiteral("/autodata_raporty.png"));
            d.cbTyp->click();
            d.adjustSize();
            d.grab().save(dir + QStringLiteral("/autodata_daty.png"));
        }
        // The row shows the number and the start of report 5. It holds in both runs, also after
        // the click that switched to date mode.
        EXPECT_EQ(d.lcOdRap->currentText(), QStringLiteral("R/03/01     2024-02-29   06:00"));
        return int(QDialog::Rejected);
    });
    QDateTime start, end;
    EXPECT_FALSE(w.WybierzOkresRaportu(start, end, true));
}

} // namespace
