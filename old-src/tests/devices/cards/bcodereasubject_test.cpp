// How a code reaches the windows and the older modules: the dispatcher's
// order, reader numbers and cancel flag; the bridge and its observers.

#include "devices/cards/bcodereasubject.h"

#include "core/log/debugut.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vask;
using namespace vask::devices;

namespace {

class Module : public TBCodeReaObserver
{
public:
    using TBCodeReaObserver::TBCodeReaObserver;
    void BarCodeRead(const QString &Code) override
    {
        heard << Code;
        if (clear)
            static_cast<TBCodeReaSubject *>(Subject)->ClearCode();
    }
    QStringList heard;
    bool clear = true;
};

class BarCodeDispatchTest : public ::testing::Test
{
protected:
    void TearDown() override { TBCodeReaSubject::Destroy(); }
};

TEST_F(BarCodeDispatchTest, NewestFirstByReaderNumberUntilOneCancels)
{
    QStringList log;
    auto listen = [&](TBarCodeNotifier &n, const char *name, bool cancel) {
        n.OnReadBarCode = [&log, name, cancel](QObject *, const QString &kod, bool &anuluj) {
            log << QString::fromLatin1(name) + QLatin1Char(':') + kod;
            anuluj = cancel && kod.startsWith(QLatin1Char('9'));
        };
    };
    TBarCodeNotifier all(nullptr, 0), one(nullptr, 1), two(nullptr, 2);
    listen(all, "all", false);
    listen(one, "one", false);
    listen(two, "two", true);
    auto *d = TBarCodeDispatcher::Instance();
    ASSERT_NE(d, nullptr);
    struct Row
    {
        const char *code;
        int reader;
        const char *expected;
    };
    const Row rows[] = {
        {"111", 1, "one:111 all:111"},
        {"222", 2, "two:222 all:222"},
        {"000", 0, "two:000 one:000 all:000"},
        {"900", 0, "two:900"}, // the newest cancels: the older ones never see it
        {"333", 3, "all:333"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        log.clear();
        TBarCodeDispatcher::DispatchBarCodeText(QString::fromLatin1(r.code), r.reader);
        EXPECT_EQ(log.join(QLatin1Char(' ')).toStdString(), r.expected);
    }
}

TEST_F(BarCodeDispatchTest, AnInactiveWindowIsSkippedAndAListenerMayCloseAnotherWindow)
{
    QObject okno;
    auto *older = new TBarCodeNotifier;
    int olderHeard = 0;
    older->OnReadBarCode = [&](QObject *, const QString &, bool &) { ++olderHeard; };
    bool aktywny = false;
    TBarCodeNotifier window(&okno);
    QObject *sender = nullptr;
    window.CzyAktywny = [&] { return aktywny; };
    window.OnReadBarCode = [&](QObject *s, const QString &, bool &) { sender = s; };
    TBarCodeNotifier closer;
    closer.OnReadBarCode = [&](QObject *, const QString &, bool &) {
        delete older;
        older = nullptr;
    };
    TBarCodeDispatcher::DispatchBarCodeText(QStringLiteral("1"), 0);
    EXPECT_EQ(olderHeard, 0);
    EXPECT_EQ(sender, nullptr);
    EXPECT_EQ(TBarCodeDispatcher::Instance()->Count(), 2);
    aktywny = true;
    TBarCodeDispatcher::DispatchBarCodeText(QStringLiteral("2"), 0);
    EXPECT_EQ(sender, &okno);
}

TEST_F(BarCodeDispatchTest, AThrowingHandlerIsLoggedAndDispatchGoesOn)
{
    QObject okno;
    okno.setObjectName(QStringLiteral("fOkno"));
    int older = 0;
    TBarCodeNotifier first;
    first.OnReadBarCode = [&](QObject *, const QString &, bool &) { ++older; };
    TBarCodeNotifier thrower(&okno);
    thrower.OnReadBarCode = [](QObject *, const QString &, bool &) { throw std::runtime_error("zepsute"); };
    TBarCodeDispatcher::DispatchBarCodeText(QStringLiteral("5"), 0);
    EXPECT_EQ(older, 1);
    bool found = false;
    for (const QFileInfo &f : QDir(GetLogFolder()).entryInfoList({QStringLiteral("BarCode_*.log")})) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(QStringLiteral("fOkno = zepsute")))
            found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(BarCodeDispatchTest, TheBridgeHandsEachCodeToTheOlderModulesUnlessAWindowCancelled)
{
    TBCodeReaSubject *s = TBCodeReaSubject::Create();
    EXPECT_EQ(TBCodeReaSubject::Create(), s);
    Module module(s);
    TBarCodeNotifier window;
    window.OnReadBarCode = [](QObject *, const QString &kod, bool &anuluj) { anuluj = kod == QStringLiteral("STOP"); };
    TBarCodeDispatcher::DispatchBarCodeText(QStringLiteral("5901234123457"), 1);
    TBarCodeDispatcher::DispatchBarCodeText(QStringLiteral("STOP"), 0);
    EXPECT_EQ(module.heard, QStringList{QStringLiteral("5901234123457")});
    QString kod;
    EXPECT_FALSE(s->GetCode(kod));
    // Without ClearCode the code stays held for whoever asks.
    module.clear = false;
    TBarCodeDispatcher::DispatchBarCodeText(QStringLiteral("42"), 0);
    EXPECT_TRUE(s->GetCode(kod));
    EXPECT_EQ(kod, QStringLiteral("42"));
    s->ClearCode();
    EXPECT_FALSE(s->GetCode(kod));
    // Destroying the subject detaches the module and takes the bridge away.
    const int withBridge = TBarCodeDispatcher::Instance()->Count();
    TBCodeReaSubject::Destroy();
    EXPECT_EQ(module.Subject, nullptr);
    EXPECT_EQ(TBCodeReaSubject::Instance(), nullptr);
    EXPECT_EQ(TBarCodeDispatcher::Instance()->Count(), withBridge - 1);
}

} // namespace
