// The barcode reader: the keyboard wedge through QTest's keys, the serial
// scanner on a socat line, the card hand-over, suspension; time-outs on the
// manual clock, the timer routine run by the test.

#include "devices/cards/barcodereader.h"
#include "devices/cards/bcodereasubject.h"
#include "devices/cards/cardsfixture.h"
#include "devices/cards/trd55.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QThread>
#include <QTest>
#include <QTimer>

using namespace vask;
using namespace vask::devices;
using vask::test::CardsTest;

namespace {

class BarCodeReaderTest : public CardsTest
{
protected:
    void SetUp() override
    {
        CardsTest::SetUp();
        reader = std::make_unique<TBarCodeReader>();
        reader->Timer()->stop(); // the test runs the routine itself
        reader->DoActivate();
        reader->Timer()->stop();
        notifier = std::make_unique<TBarCodeNotifier>();
        notifier->OnReadBarCode = [this](QObject *, const QString &kod, bool &) { codes << kod; };
        edit.show();
        edit.activateWindow();
        edit.setFocus();
    }
    void TearDown() override
    {
        notifier.reset();
        reader.reset();
        CardsTest::TearDown();
    }
    void type(const QString &keys)
    {
        for (QChar c : keys) {
            if (c == QLatin1Char('\r'))
                QTest::keyClick(&edit, Qt::Key_Return);
            else
                QTest::keyClicks(&edit, QString(c));
        }
    }

    std::unique_ptr<TBarCodeReader> reader;
    std::unique_ptr<TBarCodeNotifier> notifier;
    QStringList codes;
    QLineEdit edit;
};

TEST_F(BarCodeReaderTest, TheWedgeTakesAFramedCodeAndTheWindowGetsNoneOfItsKeys)
{
    reader->SetKBDActive(true);
    struct Row
    {
        const char *typed;
        const char *window;
        QStringList codes;
    };
    const Row rows[] = {
        {"|12345\r", "", {QStringLiteral("12345")}},
        {"||", "|", {}},
        {"a|abc\rb", "ab", {QStringLiteral("ABC")}}, // upper-cased
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.typed);
        edit.clear();
        codes.clear();
        type(QString::fromLatin1(r.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(r.window));
        EXPECT_EQ(codes, r.codes);
        EXPECT_EQ(reader->KBDState(), TBarCodeReaderState::bcsWaitForPrefix);
    }
}

TEST_F(BarCodeReaderTest, APrefixWithoutSuffixForOver2sSwallowsTheNextKeyAndWaitsForAPrefixAgain)
{
    reader->SetKBDActive(true);
    type(QStringLiteral("|12"));
    clock.advanceMs(1900);
    type(QStringLiteral("3"));
    EXPECT_EQ(reader->KBDState(), TBarCodeReaderState::bcsWaitForSuffix);
    clock.advanceMs(2100);
    type(QStringLiteral("4"));
    EXPECT_EQ(reader->KBDState(), TBarCodeReaderState::bcsWaitForPrefix);
    type(QStringLiteral("5\r"));
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    EXPECT_TRUE(codes.isEmpty());
}

TEST_F(BarCodeReaderTest, OverTwoHundredFiftyCharactersStartOverAndANumericSuffixNamesACharacter)
{
    reader->SetKBDActive(true);
    type(QStringLiteral("|") + QString(251, QLatin1Char('7')));
    EXPECT_EQ(reader->KBDState(), TBarCodeReaderState::bcsWaitForPrefix);
    EXPECT_TRUE(codes.isEmpty());
    // "13" is carriage return: a code holding "13" is not cut there.
    reader->SetKBDSuffix(QStringLiteral("13"));
    codes.clear();
    type(QStringLiteral("|11357\r"));
    EXPECT_EQ(codes, QStringList{QStringLiteral("11357")});
    reader->SetKBDSuffix(QString());
    EXPECT_EQ(reader->KBDSuffix(), QStringLiteral("\r"));
    reader->SetKBDPrefix('a');
    EXPECT_EQ(reader->KBDPrefix(), int('A'));
}

class SerialScannerTest : public BarCodeReaderTest
{
protected:
    void SetUp() override
    {
        BarCodeReaderTest::SetUp();
        pty = line(5);
        reader->SetCOMPortNumber(5);
        reader->SetCOMSuffix(QString());
    }
    std::unique_ptr<vask::test::SerialPty> pty;
};

TEST_F(SerialScannerTest, FramedBytesDispatchTheCodeAndAnEmptyPrefixDeliversToo)
{
    struct Row
    {
        const char *prefix;
        QByteArray bytes;
        QStringList expected;
    };
    const Row rows[] = {
        {"STX", QByteArray("#!STX12345\r"), {QStringLiteral("12345")}},
        {"stx", QByteArray("xxSTXab1\rSTX2"), {QStringLiteral("AB1")}},
        {"", QByteArray("5901234123457\r"), {QStringLiteral("5901234123457")}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.prefix);
        codes.clear();
        reader->SetCOMPrefix(QString::fromLatin1(r.prefix));
        reader->SetCOMActive(true);
        ASSERT_TRUE(reader->COMPortOpen()) << reader->LastCOMError().toStdString();
        ASSERT_TRUE(pty->send(r.bytes));
        reader->DoTimerReadFromComPort();
        EXPECT_EQ(codes, r.expected);
        reader->SetCOMActive(false);
    }
}

TEST_F(SerialScannerTest, ALineSettingClosesThePortAndSuspendNestsTwice)
{
    reader->SetKBDActive(true);
    reader->SetCOMActive(true);
    ASSERT_TRUE(reader->COMPortOpen());
    const QString stty = pty->stty();
    EXPECT_TRUE(stty.contains(QStringLiteral("speed 9600 baud"))) << stty.toStdString();
    reader->SetCOMBaudRate(19200);
    EXPECT_FALSE(reader->COMPortOpen());
    EXPECT_FALSE(reader->COMActive());

    reader->SetCOMActive(true);
    EXPECT_TRUE(reader->COMPortOpen());
    reader->Suspend();
    reader->Suspend();
    reader->Restore();
    EXPECT_FALSE(reader->KBDActive());
    EXPECT_FALSE(reader->COMActive());
    EXPECT_FALSE(reader->COMPortOpen());
    reader->Restore();
    EXPECT_TRUE(reader->KBDActive());
    EXPECT_TRUE(reader->COMActive());
    EXPECT_TRUE(reader->COMPortOpen());
    reader->Restore(); // at level 0: nothing
    EXPECT_EQ(reader->SuspendLevel(), 0);
}

TEST_F(SerialScannerTest, APortGivenUpInTheBackgroundAndACardHandedOverAsACode)
{
    reader->SetCOMActive(true);
    ASSERT_TRUE(reader->COMPortOpen());
    reader->DoDeactivate();
    EXPECT_FALSE(reader->COMPortOpen());
    reader->DoActivate();
    reader->Timer()->stop();
    auto card = line(6);
    TTRD55Classic trd(6, false);
    trd.Close_Com();
    TTRD55Classic::SetUniqueReader(&trd);
    // The timer opens the reader's port, then reopens the scanner's.
    reader->DoTimerReadFromComPort();
    EXPECT_TRUE(trd.IsConnected());
    EXPECT_TRUE(reader->COMPortOpen());
    // Half a code from the scanner survives the card's hand-over.
    ASSERT_TRUE(pty->send(QByteArray("1234")));
    reader->DoTimerReadFromComPort();
    trd.SetOdczytZKarty(QStringLiteral("04A1FE3C"));
    ASSERT_TRUE(pty->send(QByteArray("5\r")));
    reader->DoTimerReadFromComPort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("04A1FE3C"), QStringLiteral("12345")}));
    EXPECT_EQ(trd.OdczytZKarty(), QString());
    TTRD55Classic::SetUniqueReader(nullptr);
}

TEST_F(SerialScannerTest, InTheBackgroundTheScannerIsPolledOffTheMainThreadAndCodesArriveOnIt)
{
    reader->SetCOMActive(true);
    ASSERT_TRUE(reader->COMPortOpen());
    QThread *on = nullptr;
    notifier->OnReadBarCode = [&](QObject *, const QString &kod, bool &) {
        codes << kod;
        on = QThread::currentThread();
    };
    reader->RunInTask();
    EXPECT_FALSE(reader->Timer()->isActive());
    ASSERT_TRUE(pty->sendOnly(QByteArray("777\r")));
    QDeadlineTimer deadline(10000);
    while (codes.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(codes, QStringList{QStringLiteral("777")});
    EXPECT_EQ(on, QThread::currentThread());
    reader.reset(); // ends the task
}

} // namespace
