#include "fakefiskserver.h"

#include "core/util/codepages.h"
#include "print/printers.h"
#include "print/printfactory.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vask;
using namespace vask::test;

namespace {

// Settings in memory: "path|ident" -> value.
struct MemorySettings
{
    QMap<QString, QString> values;
    TPrinterSettingsIO io()
    {
        return {[this](const QString &p, const QString &i, const QString &d) { return values.value(p + '|' + i, d); },
                [this](const QString &p, const QString &i, const QString &v) { values[p + '|' + i] = v; }};
    }
};

} // namespace

TEST(PrintersTest, LoadsTheSlotsFromTheWorkstationSettings)
{
    MemorySettings s;
    s.values = {{"Drukarki\\RaportPrinter|WinName", "biuro"},
                {"Drukarki\\RaportPrinter|Rodzaj", "1"},
                {"Drukarki\\RaportPrinter|DlugoscStrony", "66"},
                {"Drukarki\\SalePrinter|WinName", "FISK0"},
                {"Drukarki\\3\\SalePrinter|WinName", "igla"},
                {"Drukarki\\3\\SalePrinter|StronaKodowa", "2"},
                {"Drukarki\\3\\SalePrinter|WysuwStrony", "0"},
                {"Drukarki\\3\\SalePrinter|Init", "1B 40"},
                {"Drukarki\\3\\SalePrinter|Reset", "0c"}};
    TVaskPrinters printers;
    printers.Load(s.io());
    EXPECT_EQ(printers.ReportPrinterName(), QStringLiteral("biuro"));
    EXPECT_EQ(printers.Slot(TVaskPrinters::kReport).Kind, TPrinterKind::Graphic);
    EXPECT_EQ(printers.Slot(TVaskPrinters::kSale).Kind, TPrinterKind::Fiscal);
    const auto igla = printers.ConfigOf(QStringLiteral("igla"));
    ASSERT_TRUE(igla);
    EXPECT_EQ(igla->Kind, TPrinterKind::Text);
    EXPECT_EQ(igla->CodePage, KodLatin);
    EXPECT_FALSE(igla->FormFeed);
    EXPECT_EQ(igla->Init, QByteArray("\x1B\x40"));
    EXPECT_EQ(igla->Reset, QByteArray("\x0C"));
    EXPECT_EQ(printers.NumberedNames(), QStringList({"", "", "igla", "", "", "", "", "", "", ""}));

    // Page formats: the report printer, a numbered one; other names none.
    EXPECT_EQ(printers.PageFormatOf(QStringLiteral("biuro"))->PageLength, 66);
    EXPECT_FALSE(printers.PageFormatOf(QStringLiteral("igla"))->FormFeed);
    EXPECT_FALSE(printers.PageFormatOf(QStringLiteral("inna")));
    EXPECT_FALSE(printers.PageFormatOf(QString()));
    EXPECT_EQ(printers.ConfigOf(QStringLiteral("fisk1"))->Kind, TPrinterKind::Fiscal);

    MemorySettings saved;
    printers.Save(saved.io());
    TVaskPrinters again;
    again.Load(saved.io());
    for (int slot = 0; slot < TVaskPrinters::kSlots; ++slot)
        EXPECT_EQ(again.Slot(slot), printers.Slot(slot)) << slot;
}

TEST(PrintersTest, TextPrinterBytesInThePrintersCodePage)
{
    const QByteArray prt = encodeCodePage(QStringLiteral("Zażółć\r\n\f"), CodePage::Windows1250);
    TPrinterConfig c;
    c.Init = "\x1B@";
    c.Reset = "\x0C";
    const struct
    {
        quint8 page;
        QByteArray text;
    } rows[] = {{KodWindows, prt},
                {KodLatin, encodeCodePage(QStringLiteral("Zażółć\r\n\f"), CodePage::Latin852)},
                {KodMazovia, QByteArray("Za\xA7\xA2\x92\x8D\r\n\f")},
                {KodEmulacja, QByteArray("Zazolc\r\n\f")},
                {KodIso, encodeCodePage(QStringLiteral("Zażółć\r\n\f"), CodePage::Iso8859_2)}};
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.page));
        c.CodePage = r.page;
        EXPECT_EQ(TextPrinterBytes(c, prt, 2), c.Init + r.text + c.Reset + c.Init + r.text + c.Reset);
    }
}

TEST(FiskServerTest, CreateFiskServerReadsTheSettingOfTheKindAndGivesNoneOnError)
{
    RegisterFiskServer({});
    EXPECT_EQ(CreateFiskServer(0, [](const QString &, const QString &) { return QString(); }), nullptr);

    QStringList made;
    RegisterFiskServer([&](const QString &server, bool owner) -> std::unique_ptr<IFiskServer> {
        made << QStringLiteral("%1|%2").arg(server).arg(owner);
        if (server == QLatin1String("zly"))
            throw EFiskServerError("brak serwera");
        return std::make_unique<FakeFiskServer>();
    });
    auto read = [](const QString &path, const QString &ident) {
        EXPECT_EQ(ident, QStringLiteral("Server"));
        return path == QLatin1String("FiskPrinter") ? QStringLiteral(" kasa1 ") : QStringLiteral("zly");
    };
    EXPECT_NE(CreateFiskServer(0, read), nullptr);
    EXPECT_EQ(CreateFiskServer(1, read), nullptr);
    EXPECT_EQ(made, QStringList({"kasa1|0", "zly|1"}));
    RegisterFiskServer({});
}

TEST(FiskServerTest, FakeScriptsJobStatesAndFailedCallsRaise)
{
    FakeFiskServer server;
    server.nextStates = {0, 1, 2, FiskStanBlad};
    server.nextResult = 4;
    server.nextError = QStringLiteral("Brak papieru");
    const TFiskCustomer customer{QStringLiteral("Firma"), QStringLiteral("5250001009"), QString()};
    IFiskServer &s = server;
    const qint32 job = s.OpenJob(FiskJobParagon, &customer);
    ASSERT_NE(job, 0);
    TFiskReceiptLine line;
    line.Nazwa = QStringLiteral("ON");
    line.Stawka = VatLetterToFiskIndex(QLatin1Char('B'));
    s.AddReceiptLine(job, line);
    s.CloseReceipt(job, Currency::fromRaw(125000));
    qint32 state = 0;
    int polls = 0;
    while ((state = s.JobState(job)) < FiskStanZakonczony)
        ++polls;
    EXPECT_EQ(state, FiskStanBlad);
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(s.JobResult(job), 4);
    EXPECT_EQ(s.JobError(job), QStringLiteral("Brak papieru"));
    s.ReleaseJob(job);
    EXPECT_TRUE(server.jobs[job].released);
    EXPECT_EQ(server.jobs[job].lines[0].Stawka, 1);
    EXPECT_EQ(server.calls.first(), QStringLiteral("OpenJob 22 5250001009"));

    server.refuse = true;
    EXPECT_EQ(s.OpenJob(FiskJobPotwierdzenieKarty, nullptr), 0);
    server.failCalls = true;
    EXPECT_THROW(s.JobState(job), EFiskServerError);
}

TEST(FiskServerTest, VatLetterToFiskIndex)
{
    const std::pair<char, int> rows[] = {{'B', 1}, {'C', 2}, {'D', 3}, {'E', 4}, {'F', 5}, {'Z', 6},
                                         {'A', 0}, {'G', 0}, {'z', 6}, {' ', 0}};
    for (auto [letter, index] : rows)
        EXPECT_EQ(VatLetterToFiskIndex(QLatin1Char(letter)), index) << letter;
}

TEST(PrintFactoryTest, FiskPrintsReachTheSinkAndNamesNotSetUpAreRefused)
{
    QTemporaryDir dir;
    auto write = [&](const QString &name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeCodePage(QStringLiteral("Paragon ż\r\n"), CodePage::Windows1250));
        return dir.filePath(name);
    };
    FakeFiskTextSink sink;
    SetFiskTextSink(&sink);
    TVaskPrinters printers;
    printers.Slot(TVaskPrinters::kReport).Name = QStringLiteral("biuro");
    printers.Slot(TVaskPrinters::kReport).Kind = TPrinterKind::Graphic;
    QStringList log;
    QMutex logMutex;
    TVaskPrintFactory factory(&printers);
    factory.SetLog([&](const QString &t) {
        QMutexLocker l(&logMutex);
        log << t;
    });
    SetGraphicPrintFunc({});

    const QString fisk = write(QStringLiteral("f.PRT"));
    EXPECT_TRUE(factory.Print(kDefaultFiskPrinterName, fisk, true, 1, QStringLiteral("Paragon")));
    factory.WaitForPrints();
    EXPECT_EQ(sink.texts, QStringList({"Paragon ż\r\n"}));
    EXPECT_EQ(sink.titles, QStringList({"Paragon|1"}));
    EXPECT_FALSE(QFileInfo::exists(fisk));

    {
        SCOPED_TRACE("a failed print keeps the file and logs");
        sink.answer = false;
        const QString kept = write(QStringLiteral("k.PRT"));
        EXPECT_TRUE(factory.Print(QStringLiteral("FISK0"), kept, true, 1, QString()));
        factory.WaitForPrints();
        EXPECT_TRUE(QFileInfo::exists(kept));
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].contains(QStringLiteral("drukarka fiskalna zajęta"))) << log[0].toStdString();
        // A graphic printer without its drawing function fails the same way.
        EXPECT_TRUE(factory.Print(QStringLiteral("biuro"), kept, true, 1, QString()));
        factory.WaitForPrints();
        EXPECT_TRUE(QFileInfo::exists(kept));
        EXPECT_EQ(log.size(), 2);
    }
    {
        SCOPED_TRACE("a printer that is not set up");
        const QString kept = write(QStringLiteral("n.PRT"));
        EXPECT_FALSE(factory.Print(QStringLiteral("nieznana"), kept, true, 1, QString()));
        EXPECT_FALSE(factory.Print(QString(), kept, true, 1, QString()));
        EXPECT_TRUE(QFileInfo::exists(kept));
    }
    SetFiskTextSink(nullptr);
}
