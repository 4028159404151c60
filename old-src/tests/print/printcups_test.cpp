#include "core/util/codepages.h"
#include "print/printers.h"
#include "print/printfactory.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace vask;

namespace {

const QString kCupsDir = QStringLiteral(VASK_TEST_CUPS_DIR);

class CupsPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read by libcups in every thread that has not chosen a server.
        qputenv("CUPS_SERVER", QFile::encodeName(kCupsDir + QStringLiteral("/cups.sock")));
        printers.Slot(2).Name = QStringLiteral("vask_text");
        printers.Slot(2).CodePage = KodLatin;
        printers.Slot(2).Init = "\x1B\x40";
        printers.Slot(2).Reset = "\x1B\x45";
        printers.Slot(3).Name = QStringLiteral("vask_brak");
        factory.SetLog([this](const QString &t) {
            QMutexLocker l(&mutex);
            log << t;
        });
    }

    QString writePrt(const QString &name, const QString &text)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeCodePage(text, CodePage::Windows1250));
        return dir.filePath(name);
    }

    // What the queue's device received, once it holds 'size' bytes (the
    // scheduler writes it after the job was accepted).
    QByteArray received(qsizetype size)
    {
        const QString path = kCupsDir + QStringLiteral("/out/vask_text.bin");
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && QFileInfo(path).size() < size)
            QThread::msleep(20);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    TVaskPrinters printers;
    TVaskPrintFactory factory{&printers};
    QMutex mutex;
    QStringList log;
};

} // namespace

TEST_F(CupsPrintTest, ATextPrinterGetsItsCodePageBetweenItsInitAndResetBytes)
{
    const QString text = QStringLiteral("Zażółć gęślą jaźń\r\n\fStrona 2\r\n");
    const QString file = writePrt(QStringLiteral("a.PRT"), text);
    ASSERT_TRUE(factory.Print(QStringLiteral("vask_text"), file, true, 1, QStringLiteral("Raport")));
    factory.WaitForPrints();
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    const QByteArray expected = QByteArray("\x1B\x40") + encodeCodePage(text, CodePage::Latin852) + "\x1B\x45";
    EXPECT_EQ(received(expected.size()), expected);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(CupsPrintTest, AFailedPrintKeepsTheFileAndLogs)
{
    const QString file = writePrt(QStringLiteral("b.PRT"), QStringLiteral("x\r\n"));
    ASSERT_TRUE(factory.Print(QStringLiteral("vask_brak"), file, true, 1, QString()));
    factory.WaitForPrints();
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("vask_brak"))) << log[0].toStdString();
}

TEST_F(CupsPrintTest, DestinationsComeFromTheServer)
{
    EXPECT_TRUE(CupsDestinations().contains(QStringLiteral("vask_text")));
}
