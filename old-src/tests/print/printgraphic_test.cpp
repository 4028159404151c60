/*
 * Sends a text file with one form feed through the print factory to a CUPS queue whose printer is
 * of the graphic kind, and expects a two-page PDF there. The factory reports trouble through a log
 * that must stay empty.
 */
#include "core/util/codepages.h"
#include "print/printers.h"
#include "print/printfactory.h"
#include "print/ui/txtprnpreview.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace vask;

TEST(GraphicPrintTest, AGraphicPrinterGetsAPagePerFormFeedThroughCups)
{
    const QString cups = QStringLiteral(VASK_TEST_CUPS_DIR);
    // CUPS clients read their server from this variable, so it is set before any printing call.
    qputenv("CUPS_SERVER", QFile::encodeName(cups + QStringLiteral("/cups.sock")));
    InstallGraphicPrinting();
    TVaskPrinters printers;
    printers.Slot(TVaskPrinters::kReport).Name = QStringLiteral("vask_graf");
    printers.Slot(TVaskPrinters::kReport).Kind = TPrinterKind::Graphic;
    QStringList log;
    QMutex mutex;
    TVaskPrintFactory factory(&printers);
    factory.SetLog([&](const QString &t) {
        // The lock covers log calls from another thread; the list is read without it once
        // WaitForPrints has returned.
        QMutexLocker l(&mutex);
        log << t;
    });
    QTemporaryDir dir;
    const QString prt = dir.filePath(QStringLiteral("g.PRT"));
    {
        QFile f(prt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeCodePage(QStringLiteral("Zażółć gęślą jaźń\r\n\fStrona 2\r\n"), CodePage::Windows1250));
    }
    ASSERT_TRUE(factory.Print(QStringLiteral("vask_graf"), prt, true, 1, QStringLiteral("Graficzny")));
    factory.WaitForPrints();
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    // The third argument of Print is the erase flag, so the source file must be gone.
    EXPECT_FALSE(QFileInfo::exists(prt));

    // The scheduler writes the job once it was accepted.
    const QString out = cups + QStringLiteral("/out/vask_graf.bin");
    QDeadlineTimer deadline(20000);
    QByteArray data;
    while (!deadline.hasExpired()) {
        QFile f(out);
        if (f.open(QIODevice::ReadOnly))
            data = f.readAll();
        // A file caught half written can begin with %PDF but lack the end marker, so it is read
        // again until the marker appears or 20 seconds pass.
        if (data.contains("%%EOF"))
            break;
        QThread::msleep(20);
    }
    ASSERT_TRUE(data.startsWith("%PDF")) << data.left(40).toStdString();
    const QString pdf = dir.filePath(QStringLiteral("g.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << pages.toStdString();
    SetGraphicPrintFunc({});
}
