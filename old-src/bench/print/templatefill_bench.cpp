// Fills a template whose block of one line with six fields (two of them
// wrapped to a width) passes 100,000 times, into a print file with a page
// format of 60 lines, head and foot: the time of the whole fill, file
// written, against the limit of 2 s. The best of three runs is printed.
//
// Usage: bench_template_fill [passes]   (100,000 by default)

#include "core/util/codepages.h"
#include "platform/localzone.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vask;

namespace {

constexpr double kLimitMs = 2000.0;

class RowsSource : public TPrintSource
{
public:
    RowsSource(quint16 id, TTemplatePrinter *printer, int passes) : TPrintSource(id, printer), m_passes(passes) {}
    void GetField(TFieldToken &token) override
    {
        switch (token.Number()) {
        case 1: token.SetString(QString::number(m_row + 1)); break;
        case 2: token.SetString(QStringLiteral("Olej napędowy Ekodiesel")); break;
        case 3: token.SetString(QStringLiteral("%1,%2").arg(m_row % 1000).arg(m_row % 100, 2, 10, QLatin1Char('0'))); break;
        case 4: token.SetString(QStringLiteral("szt")); break;
        case 5: token.SetString(QStringLiteral("Zażółć gęślą jaźń i inne długie opisy pozycji")); break;
        default: token.SetString(QStringLiteral("Raport"));
        }
    }
    bool NextBlockRecord(const TBlockToken &) override { return ++m_row >= m_passes; }

private:
    int m_passes;
    int m_row = 0;
};

class Setup : public IPrinterSetup
{
public:
    QString ReportPrinterName() const override { return QStringLiteral("RAPORT"); }
    std::optional<TPageFormat> PageFormatOf(const QString &) const override { return TPageFormat{60, true}; }
};

void write(const QString &path, const QString &text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(encodeCodePage(text, CodePage::Windows1250));
}

} // namespace

int main(int argc, char *argv[])
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    int passes = 100000;
    if (argc > 1)
        passes = std::max(1, QString::fromLocal8Bit(argv[1]).toInt());
    QTemporaryDir dir;
    SetPTPath(dir.path());
    write(dir.filePath(QStringLiteral("BENCH.TOK")),
          QStringLiteral("F 1 6 R\r\nF 2 20\r\nF 3 10 R\r\nF 4 4\r\nF 5 16\r\nF 9\r\nB 1\r\n"));
    write(dir.filePath(QStringLiteral("BENCH.IMA")),
          QStringLiteral("[[H\r\n{9} - strona {STRONA} z {STRON}\r\n]]H\r\n[[1\r\n"
                         "{1}   |{2}                 |{3}       |{4} |{5}             |\r\n]]1\r\n"
                         "[[S\r\nkoniec strony\r\n]]S\r\n"));
    Setup setup;
    SetPrinterSetup(&setup);
    TTemplateFactory factory;
    factory.AddBuiltIn(1, [passes](quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                                   TTemplateTokens *&tokens) {
        s = new RowsSource(id, c.Printer, passes);
        LoadTemplateFiles(QStringLiteral("BENCH.IMA"), QStringLiteral("BENCH.TOK"), s, image, tokens);
        return quint16(0);
    });
    TTemplatePrinter printer(&factory);
    double best = 1e18;
    qint64 size = 0;
    for (int run = 0; run < 3; ++run) {
        QString file = dir.filePath(QStringLiteral("bench.PRT"));
        QElapsedTimer timer;
        timer.start();
        const int result = printer.PrintToFile(1, nullptr, file, QString());
        const double ms = timer.nsecsElapsed() / 1e6;
        if (result != 0) {
            std::printf("fill failed: %d\n", result);
            return 1;
        }
        best = std::min(best, ms);
        size = QFileInfo(file).size();
    }
    std::printf("template fill, %d block passes into a file (%lld bytes): %.0f ms (limit %.0f ms) %s\n", passes,
                static_cast<long long>(size), best, kLimitMs, best < kLimitMs ? "OK" : "TOO SLOW");
    return best < kLimitMs ? 0 : 2;
}
