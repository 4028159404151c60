/*
 * Gives the points tests a known engine state, a manual clock and helpers for engines and ledger
 * rows. Setup installs the plain station mode, and teardown clears the program-wide state before
 * the databases go, so no test inherits another's mode. Engines keep the address of the fixture's
 * clock and must not outlive it.
 */
#pragma once

#include "db/records/odavxlpkt.h"
#include "db/session/multisessionfixture.h"
#include "loyalty/vxlpkt2.h"
#include "support/builders.h"
#include "support/manualclock.h"

#include <memory>

namespace vask::test {

// A station and a head office with the points engine's program-wide state
// of the test's choosing, on a manual clock.
class PointsTest : public MultiSessionTest
{
protected:
    void SetUp() override
    {
        MultiSessionTest::SetUp();
        stan(loyalty::spStacja);
    }
    void TearDown() override
    {
        loyalty::UstawStanVxlPkt2({});
        MultiSessionTest::TearDown();
    }

    void stan(loyalty::TAP2SposobPracy sposob, bool tervik = false, bool kolvan = false)
    {
        loyalty::TVxlPkt2Stan s;
        s.VeloxPunkty2 = true;
        // Derived from the mode, so the two cannot contradict each other.
        s.CentAdmin = sposob == loyalty::spStacjaPolaczonaZCentrala;
        s.SposobPracy = sposob;
        s.Tervik = tervik;
        s.Kolvan = kolvan;
        loyalty::UstawStanVxlPkt2(s);
    }

    template <class M = loyalty::TVxlPkt2dm>
    std::unique_ptr<M> silnik(loyalty::TAP2SposobPracy sposob)
    {
        MultiSessionEnvironment env;
        env.clock = &clock;
        auto dm = std::make_unique<M>(env);
        // Mode and local connection flag are set before PolaczDoDB, which connects according to
        // them.
        dm->SetSposobPracy(sposob);
        dm->PolaczDoLocalDB = true;
        dm->PolaczDoDB();
        return dm;
    }

    // A ledger row of the card, as the engine would write it.
    db::TRecVxlPkt2Karty wiersz(const QSqlDatabase &s, db::TRecVxlPkt2Karty r)
    {
        if (!r.DATAOP.isValid())
            r.DATAOP = clock.now();
        // Comes second because it copies DATAOP, which may just have been filled in.
        if (!r.DATAOPSTACJA.isValid())
            r.DATAOPSTACJA = r.DATAOP;
        return insertRow(s, db::VxlPkt2KartyDesc(), QStringLiteral("vxlpkt2karty"), r);
    }

    std::string rowsOf(const QSqlDatabase &s, const QString &sql)
    {
        db::SqlQuery q(s, sql);
        // A failed query becomes text, so the comparison in the test shows the database's message.
        if (!q.exec())
            return "error: " + q.error().message.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.isNull(i) ? QStringLiteral("null") : q.text(i));
            out << cols.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(13, 0, 0))};
};

} // namespace vask::test
