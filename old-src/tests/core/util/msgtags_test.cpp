/*
 * Checks how FormatMsgTags fills a template, how TAbstractSubject notifies and releases its
 * observers, and the starting state of TGrupowyWydrukDokumentow. In the observer tests every
 * TestObserver appends its own number to a Log that belongs to the test, so one vector shows who
 * was called, how often and in what order. The Log is declared first in each test because the
 * observers keep a reference to it and must be gone before it is.
 */
#include "core/util/msgtags.h"
#include "core/util/observer.h"
#include "core/util/types_.h"

#include <gtest/gtest.h>

#include <vector>

namespace vask {
namespace {

QString sep()
{
    return QString(MsgTagSeparator);
}

TEST(FormatMsgTags, FillsTagsAndLeavesTheRest)
{
    struct Row
    {
        const char *name;
        QString templ;
        QStringList params;
        QString expected;
    };
    // The parameters are applied in list order to the text built so far, so a value may bring in a
    // tag that a later parameter fills: tag A becomes tag B plus "!", and the next parameter turns
    // that into "b!". A parameter is cut at its first separator only, which is why the last row
    // keeps "x", separator, "y" as one value.
    const Row rows[] = {
        {"no tags", "Brak danych", {MsgTagParam("<ID />", 5)}, "Brak danych"},
        {"one tag", "Tankowanie o ID <ID /> nie istnieje", {MsgTagParam("<ID />", 17)}, "Tankowanie o ID 17 nie istnieje"},
        {"other case", "Stan dla <poztownazwa />", {MsgTagParam("<PozTowNazwa />", "ON")}, "Stan dla ON"},
        {"twice", "<A /> i <A />", {MsgTagParam("<A />", "x")}, "x i x"},
        {"unknown tag stays", "<A /> <B />", {MsgTagParam("<A />", "1")}, "1 <B />"},
        {"no separator skipped", "<A />", {QStringLiteral("<A />1")}, "<A />"},
        {"separator first skipped", "<A />", {sep() + QStringLiteral("<A />")}, "<A />"},
        {"value with later tag", "<A />", {MsgTagParam("<A />", "<B />!"), MsgTagParam("<B />", "b")}, "b!"},
        {"empty value", "[<A />]", {MsgTagParam("<A />", QString())}, "[]"},
        {"value holds the separator", "<A />", {QStringLiteral("<A />") + sep() + QStringLiteral("x") + sep() + QStringLiteral("y")}, QStringLiteral("x") + sep() + QStringLiteral("y")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Not empty at the start, so a result that was appended to the old content would fail the
        // comparison.
        QString text = QStringLiteral("old");
        FormatMsgTags(row.templ, row.params, text);
        EXPECT_EQ(text, row.expected);
    }
    EXPECT_EQ(MsgTagParam("<ID />", 17), QStringLiteral("<ID />") + sep() + QStringLiteral("17"));
}

struct Log
{
    std::vector<int> updates;
};

class TestObserver : public TAbstractObserver
{
public:
    // A subject passed here attaches the observer through the base constructor; with the default
    // nullptr the test has to call Attach itself.
    TestObserver(Log &log, int n, TAbstractSubject *s = nullptr) : TAbstractObserver(s), m_log(log), m_n(n) {}
    void Update() override
    {
        m_log.updates.push_back(m_n);
        // Detach sets the other observer's Subject to null, so a repeated Update finds nothing
        // left to detach.
        if (detachOther && detachOther->Subject)
            detachOther->Subject->Detach(detachOther);
    }
    TestObserver *detachOther = nullptr;

private:
    Log &m_log;
    int m_n;
};

TEST(Observer, NotifyUpdatesAttachedObserversInOrder)
{
    Log log;
    OldObjectPtr<TAbstractSubject> subject(new TAbstractSubject);
    subject->Notify(); // nothing attached
    EXPECT_TRUE(log.updates.empty());

    OldObjectPtr<TestObserver> a(new TestObserver(log, 1, subject.get()));
    OldObjectPtr<TestObserver> b(new TestObserver(log, 2));
    subject->Attach(b.get());
    // A null observer is ignored; the Notify below still reaches just 1 and 2.
    subject->Attach(nullptr);
    EXPECT_EQ(b->Subject, subject.get());
    subject->Notify();
    EXPECT_EQ(log.updates, (std::vector<int>{1, 2}));

    subject->Detach(a.get());
    EXPECT_EQ(a->Subject, nullptr);
    subject->Detach(a.get()); // not attached: nothing
    subject->Notify();
    // The log is not cleared between the calls: 1 and 2 come from the first Notify, the last 2
    // from the second, when only b was left.
    EXPECT_EQ(log.updates, (std::vector<int>{1, 2, 2}));
}

TEST(Observer, SubjectDoneLeavesObserversWithoutSubject)
{
    Log log;
    // A bare pointer, because the test frees the subject itself while the observers live on; an
    // OldObjectPtr would free it again.
    auto *subject = new TAbstractSubject;
    OldObjectPtr<TestObserver> a(new TestObserver(log, 1, subject));
    OldObjectPtr<TestObserver> b(new TestObserver(log, 2, subject));
    subject->Free();
    EXPECT_EQ(a->Subject, nullptr);
    EXPECT_EQ(b->Subject, nullptr);
    a.reset(); // must not touch the freed subject
}

TEST(Observer, ObserverDetachedDuringNotifyIsSkippedNotOverrun)
{
    Log log;
    OldObjectPtr<TAbstractSubject> subject(new TAbstractSubject);
    OldObjectPtr<TestObserver> a(new TestObserver(log, 1, subject.get()));
    OldObjectPtr<TestObserver> b(new TestObserver(log, 2, subject.get()));
    OldObjectPtr<TestObserver> c(new TestObserver(log, 3, subject.get()));
    // The first observer removes the second while Notify is still going through the list, which
    // shrinks from three to two. The second must not be called any more and the third must still
    // be reached.
    a->detachOther = b.get();
    subject->Notify();
    EXPECT_EQ(log.updates, (std::vector<int>{1, 3}));
}

TEST(Observer, ObserverAttachedTwiceLeavesNoEntryWhenDisposed)
{
    Log log;
    OldObjectPtr<TAbstractSubject> subject(new TAbstractSubject);
    auto *a = new TestObserver(log, 1);
    subject->Attach(a);
    subject->Attach(a);
    EXPECT_EQ(subject->ObserverCount(), 2);
    subject->Notify();
    EXPECT_EQ(log.updates, (std::vector<int>{1, 1}));
    a->Free();
    // Disposing of the observer removes both of its entries. One left behind would make the next
    // Notify call a freed object.
    EXPECT_EQ(subject->ObserverCount(), 0);
    subject->Notify();
    EXPECT_EQ(log.updates.size(), 2u);
}

TEST(SharedTypes, BatchPrintingStartsOffWithBothDatesNow)
{
    const QDateTime now(QDate(2024, 3, 5), QTime(10, 20, 30));
    TGrupowyWydrukDokumentow g(now);
    EXPECT_FALSE(g.Enabled || g.Aborted || g.DrukujZestawienieWZ || g.DrukujZestawieniePAR || g.DrukujKorekteDoFV
                 || g.MozliwoscWyboruWydruku || g.DrukujDuplikat);
    EXPECT_EQ(g.IloscElementow, 0);
    EXPECT_EQ(g.DataDuplikatu, now);
    EXPECT_EQ(g.DataDuplikatuMin, now);
}

} // namespace
} // namespace vask
