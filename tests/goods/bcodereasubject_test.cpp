// The program's barcode readers as one subject: notifiers report to their
// active windows in order, and one may keep a code from the rest.

#include "goods/bcodereasubject.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;

namespace {

// An observer with no activity check and no way to cancel. It records each code that reaches it,
// which shows whether a notifier ahead of it stopped the round.
class Plain : public TAbstractObserver
{
public:
    using TAbstractObserver::TAbstractObserver;
    // Update() carries no data, so the code is fetched from the subject. The cast is unchecked:
    // attach this class to a TBCodeReaSubject only.
    void Update() override { heard << static_cast<TBCodeReaSubject *>(Subject)->Kod(); }
    QStringList heard;
};

class BCodeReaSubjectTest : public ::testing::Test
{
protected:
    // The subject outlives a test unless destroyed, and the first test expects to start with none.
    void TearDown() override { TBCodeReaSubject::Destroy(); }
};

TEST_F(BCodeReaSubjectTest, OneSubjectPerProgramAndNotifiersHearInTurnWhileActive)
{
    EXPECT_EQ(TBCodeReaSubject::Instance(), nullptr);
    TBCodeReaSubject *s = TBCodeReaSubject::Create();
    EXPECT_EQ(TBCodeReaSubject::Create(), s);

    QStringList log;
    bool drugiAktywny = false;
    QObject okno1, okno2, czytnik;
    // The notifiers attach themselves to the existing subject, so it is created first. With the
    // plain observer that makes three, called in the order they were built.
    TBarCodeNotifier n1(&okno1), n2(&okno2);
    Plain plain(s);
    EXPECT_EQ(s->ObserverCount(), 3);
    n1.OnReadBarCode = [&](QObject *sender, const QString &kod, bool &) {
        log << QStringLiteral("1:") + kod + (sender == &czytnik ? QStringLiteral("@r") : QString());
    };
    n2.CzyAktywny = [&] { return drugiAktywny; };
    n2.OnReadBarCode = [&](QObject *, const QString &kod, bool &anuluj) {
        log << QStringLiteral("2:") + kod;
        anuluj = kod.startsWith(QLatin1Char('9'));
    };

    // The second window is still inactive here, so just the first notifier and the plain observer
    // hear this code.
    s->KodOdczytany(&czytnik, QStringLiteral("5901234123457"));
    drugiAktywny = true;
    s->KodOdczytany(&czytnik, QStringLiteral("5900000000001"));
    // The second cancels: the plain observer after it does not hear this one.
    s->KodOdczytany(&czytnik, QStringLiteral("9000000000002"));
    EXPECT_EQ(log.join(QLatin1Char(' ')).toStdString(),
              "1:5901234123457@r 1:5900000000001@r 2:5900000000001 1:9000000000002@r 2:9000000000002");
    EXPECT_EQ(plain.heard.join(QLatin1Char(' ')).toStdString(), "5901234123457 5900000000001");
    // Cancelling stops the delivery but does not take the code back: the subject still holds the
    // last one read.
    EXPECT_EQ(s->Kod(), QStringLiteral("9000000000002"));
}

TEST_F(BCodeReaSubjectTest, AListenerMayCloseAnotherWindowMeanwhile)
{
    TBCodeReaSubject *s = TBCodeReaSubject::Create();
    TBarCodeNotifier first;
    TBarCodeNotifier closer;
    // Allocated on the heap because the closer's handler frees it in the middle of a round.
    auto *later = new TBarCodeNotifier;
    int laterHeard = 0;
    first.OnReadBarCode = [](QObject *, const QString &, bool &) {};
    later->OnReadBarCode = [&](QObject *, const QString &, bool &) { ++laterHeard; };
    closer.OnReadBarCode = [&](QObject *, const QString &, bool &) {
        if (later) {
            later->Free();
            later = nullptr;
        }
    };
    // The order is first, closer, later. The closer frees the third before its turn, so the
    // subject must not call it, and two observers remain.
    s->KodOdczytany(nullptr, QStringLiteral("1"));
    EXPECT_EQ(laterHeard, 0);
    EXPECT_EQ(s->ObserverCount(), 2);
    // Destroying the subject detaches the notifiers left.
    TBCodeReaSubject::Destroy();
    // The notifiers outlive the subject here. Their link is cleared, so when they are destroyed at
    // the end of the test they hold no pointer to a deleted object.
    EXPECT_EQ(first.Subject, nullptr);
    EXPECT_EQ(TBCodeReaSubject::Instance(), nullptr);
}

} // namespace
