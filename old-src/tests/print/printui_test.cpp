/*
 * Follows a text printout through the print dialogs: to PDF, into the preview, and from a report
 * dialog to printer, screen or CSV, then covers the printer settings dialog. In the fixture's
 * tests a recording factory stands for the printer, a hook for the preview window and scripted
 * prompts for the messages, and the tests compare what reached each of them. The print manager,
 * factory, setup and preview hook are process-wide, so SetUp installs them before templates are
 * added and TearDown takes them back. PDF results are checked from outside, with the pdftotext and
 * pdfinfo tools.
 */
#include "printtestsupport.h"

#include "core/ui/scriptedprompt.h"
#include "print/printers.h"
#include "print/printfactory.h"
#include "print/ui/fmain.h"
#include "support/recordedopeners.h"
#include "print/ui/konfdruk.h"
#include "print/ui/txtprnpreview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMap>
#include <QProcess>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimeEdit>

using namespace vask;
using namespace vask::test;

namespace {

// A tool that cannot start or runs longer than 30 seconds gives a text such as "<pdfinfo did not
// finish>" instead of its output, so the caller's search fails and a message that prints the
// result names the tool.
QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Makes "biuro" the report printer, which is the name that turns up when a test prints without
// naming one. Other names, such as "igla", have no page format here and get nullopt.
class ReportSetup : public IPrinterSetup
{
public:
    QString ReportPrinterName() const override { return QStringLiteral("biuro"); }
    std::optional<TPageFormat> PageFormatOf(const QString &name) const override
    {
        if (name == QLatin1String("biuro"))
            return TPageFormat{0, true};
        return std::nullopt;
    }
};

// Stands for a printer that accepts everything. It keeps the decoded text as well as the call,
// because with erase set the file is gone before the test can look at it. A call is logged as
// "biuro|1|1|Raport": printer, erase flag, copies, title.
class RecordingFactory : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
               const QString &title) override
    {
        calls << QStringLiteral("%1|%2|%3|%4").arg(printerName).arg(erase).arg(copies).arg(title);
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly))
            texts << decodeCodePage(f.readAll(), CodePage::Windows1250);
        // Closed before the removal, since some platforms refuse to delete an open file.
        f.close();
        if (erase)
            QFile::remove(fileName);
        return true;
    }
    QStringList calls;
    QStringList texts;
};

// A report dialog over template 'id' with a record of its own.
class TestReport : public TfMain
{
public:
    using TfMain::ShowPrintError;
    using TfMain::TfMain;

    bool answer = true;
    quint16 templateID = 400;
    int record = 42;
    QString csvTarget;
    QStringList released;

protected:
    // The record is a member, so the pointer handed out stays valid as long as the dialog does.
    // When 'answer' is false the dialog is expected to print nothing and to release nothing, even
    // though the pointer has been filled in.
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override
    {
        aPrnSource = &record;
        aPrnTemplateID = templateID;
        FileOut = csvTarget;
        return answer;
    }
    void ReleaseReportData(void *aPrnSource) override
    {
        // Reads the number back through the pointer, so a "42" in the list shows that the dialog
        // released the very record it was given.
        released << QString::number(*static_cast<int *>(aPrnSource));
    }
};

class PrintFormsTest : public PrintEngineTest
{
protected:
    // The base class goes first, because it checks the temporary folder on which the print manager
    // is then started. The templates are added to the manager's factory, reached by
    // TemplateFactory(), and not to the fixture's own 'factory' member, since the dialogs under
    // test print through the manager.
    void SetUp() override
    {
        PrintEngineTest::SetUp();
        InitPrintManager(dir.path(), dir.filePath(QStringLiteral("tmp")));
        SetPrinterSetup(&setup);
        SetPrintFactory(&printing);
        // With template 400 the image line below becomes "  Raport ; żółć ;12,50" on paper and on
        // screen. The CSV output drops the spaces around the semicolons and gives
        // "Raport;żółć;12,50".
        writeFile(QStringLiteral("RAP.TOK"), {QStringLiteral("F 1"), QStringLiteral("F 2")});
        writeFile(QStringLiteral("RAP.IMA"), {QStringLiteral("  Raport ; {1} ;{2}")});
        // The parameter 'setup' is the script of one template and hides the fixture's member of
        // the same name inside this lambda.
        auto add = [this](quint16 id, std::function<void(ScriptSource &)> setup) {
            TemplateFactory()->AddBuiltIn(id, [this, setup](quint16 tid, const TPrintTempContext &c, TPrintSource *&s,
                                                            TTextFileLines *&image, TTemplateTokens *&tokens) {
                auto *source = new ScriptSource(tid, c.Printer, calls);
                // This default reads the record as an int, so a template that keeps it must be
                // printed with a pointer to an int. It is assigned before the script runs, which
                // lets a script replace it, as the one of 401 does.
                source->params = [this, record = c.Record] {
                    seenRecord = *static_cast<int *>(record);
                    return true;
                };
                setup(*source);
                s = source;
                LoadTemplateFiles(QStringLiteral("RAP.IMA"), QStringLiteral("RAP.TOK"), s, image, tokens);
                return quint16(0);
            });
        };
        // Each id stands for one course of a fill: 400 succeeds, 401 refuses its parameters, 402
        // throws while opening, 403 sets code 7 while opening, and 404 sets code 5 while its
        // fields are being read. Id 999, used further down, is deliberately not among them.
        add(400, [](ScriptSource &s) { s.field = [](int n) { return n == 1 ? QStringLiteral("żółć") : QStringLiteral("12,50"); }; });
        add(401, [](ScriptSource &s) { s.params = [] { return false; }; });
        add(402, [](ScriptSource &s) { s.open = [] { throw std::runtime_error("awaria"); }; });
        add(403, [](ScriptSource &s) { s.open = [] { TemplatePrinter()->SetResultCode(7); }; });
        add(404, [](ScriptSource &s) {
            s.field = [](int n) {
                TemplatePrinter()->SetResultCode(5);
                return n == 1 ? QStringLiteral("VAT") : QStringLiteral("0");
            };
        });
        // The exception of template 402 is expected, so the log entry for it is dropped.
        TemplatePrinter()->SetErrorLog([](const QString &, const QString &, const std::exception *) {});
        // The text is read inside the hook because the dialog deletes its print file once the
        // preview returns. The hook that was in force is kept for TearDown.
        old = SetTxtPrnPreviewShower([this](const QString &title, const QString &file, const TTxtPrnOptions &,
                                            const QString &printer) {
            previews << title + QLatin1Char('|') + printer;
            previewTexts << decodeCodePage(read(file), CodePage::Windows1250);
        });
    }
    // The hook captures the fixture, so it is taken out first. The base class then clears the
    // global pointers to 'setup' and 'printing', which are members and die with the fixture right
    // after this.
    void TearDown() override
    {
        SetTxtPrnPreviewShower(old);
        DonePrintManager();
        PrintEngineTest::TearDown();
    }

    ReportSetup setup;
    RecordingFactory printing;
    TTxtPrnPreviewShower old;
    QStringList previews;
    QStringList previewTexts;
    int seenRecord = 0;
    ScriptedPrompt prompts;
};

} // namespace

TEST(TxtPrnPdfTest, PdfHasAPagePerFormFeedAndTheTextReadsBack)
{
    QTemporaryDir dir;
    const QString prt = dir.filePath(QStringLiteral("w.PRT"));
    {
        QFile f(prt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Three form feeds end three pages. Nothing follows the last one, so it must not start a
        // fourth page, and pdfinfo is expected to count 3.
        f.write(encodeCodePage(QStringLiteral("Zażółć gęślą jaźń\r\n\fStrona druga\r\n\fStrona trzecia\r\n\f"),
                               CodePage::Windows1250));
    }
    const QString pdf = dir.filePath(QStringLiteral("w.pdf"));
    ASSERT_TRUE(PDFNoWindow(prt, pdf));
    // The "-" sends the text to standard output, which is what runTool returns.
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Zażółć gęślą jaźń"))) << text.toStdString();
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));

    QTextEdit edit;
    LoadTxtPrnToRichEdit(prt, &edit, 10, 5);
    // In the editor the form feed leaves no character behind: page two follows straight after the
    // line break of page one.
    EXPECT_TRUE(edit.toPlainText().startsWith(QStringLiteral("Zażółć gęślą jaźń\nStrona druga")));
}

// A template wider than the page at the usual font: every line's last
// column is still on the page, the font made smaller, or the page turned to
// landscape where a page of the printout still fits it.
TEST(TxtPrnPdfTest, TheWidestLineFitsThePageAsInCondensedMode)
{
    struct Case
    {
        const char *name;
        int width;       // characters of each line
        int lines;       // of the one page
        bool landscape;
    } cases[] = {
        {"an 80-column listing stays upright", 80, 70, false},
        {"a 138-column invoice of 40 lines turns", 138, 40, true},
        {"a 138-column invoice of 90 lines stays upright, smaller", 138, 90, false},
        {"a 200-column report of 30 lines turns", 200, 30, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QString text;
        for (int i = 0; i < c.lines; ++i) {
            // The row's number at both ends, the right one in the last column.
            const QString left = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
            const QString right = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
            // Both marks are four characters long, so an 80-column row gets 72 dots and its right
            // mark fills columns 77 to 80. Losing even the last column would damage the mark.
            text += left + QString(c.width - left.size() - right.size(), QLatin1Char('.')) + right
                    + QStringLiteral("\r\n");
        }
        const QString prt = dir.filePath(QStringLiteral("w.PRT"));
        {
            QFile f(prt);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(encodeCodePage(text, CodePage::Windows1250));
        }
        const QString pdf = dir.filePath(QStringLiteral("w.pdf"));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        const QString read = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        for (int i = 0; i < c.lines; ++i)
            ASSERT_TRUE(read.contains(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))))
                << "row " << i << " cut in:\n" << read.toStdString();
        const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo gives width x height in points, so a larger first number means landscape, as in
        // 842 x 595 for a turned A4 page.
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        EXPECT_EQ(size.captured(1).toDouble() > size.captured(2).toDouble(), c.landscape) << info.toStdString();
        // A font or orientation that fits the width but not the number of rows would push some
        // onto a second page; this check excludes that.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    }
}

// A printout no printer takes is not left in a print file without a word:
// the program's preview shows it, saying that the printer is not configured,
// with its PDF export; one that a printer took is not shown.
TEST_F(PrintFormsTest, APrintoutNoPrinterTakesIsShownInThePreviewSayingSo)
{
    // Setting an empty handler returns the one in force, which is put back at the end of the test.
    const TUnprintedHandler before = SetUnprintedHandler({});
    InstallUnprintedPreview();
    QStringList notices, files;
    // Replaces the fixture's hook, which does not record the notice in the options. The file name
    // is kept because a printout that no printer took still exists after WinPrint, and the preview
    // further down opens it again.
    SetTxtPrnPreviewShower([&](const QString &title, const QString &file, const TTxtPrnOptions &o, const QString &printer) {
        notices << title + QLatin1Char('|') + printer + QLatin1Char('|') + o.Komunikat;
        files << file;
    });
    int record = 42;
    // The empty printer name resolves to "biuro" from the fixture's setup. The recording factory
    // takes the job, so no preview may appear.
    EXPECT_EQ(TemplatePrinter()->WinPrint(400, &record, 1, QString(), QStringLiteral("Raport")), 0);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(printing.calls.size(), 1);

    // With no printer configured, "biuro" is unknown to this factory. WinPrint still answers 0, so
    // its result does not tell a caller whether a printer took the job; the notice and the log
    // line do.
    TVaskPrinters none;
    TVaskPrintFactory factory(&none);
    QStringList logged;
    factory.SetLog([&logged](const QString &l) { logged << l; });
    SetPrintFactory(&factory);
    EXPECT_EQ(TemplatePrinter()->WinPrint(400, &record, 1, QString(), QStringLiteral("Raport")), 0);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Raport|biuro|Drukarka „biuro” nie jest skonfigurowana. "
                                                     "Wydruku nie wysłano na drukarkę")))
        << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QStringLiteral("„Zapisz jako PDF”"))) << notices[0].toStdString();
    EXPECT_EQ(logged.size(), 1);
    // Without a name there is no printer to quote, so the message opens with a general sentence;
    // 38 is the length of that sentence with its closing space.
    EXPECT_EQ(KomunikatBrakDrukarki(QString()).left(38), QStringLiteral("Nie skonfigurowano drukarki wydruków. "));

    // The preview itself: the notice above the printout, the PDF written.
    TfTxtPrnPreview preview(nullptr, QStringLiteral("Raport"), files[0], QStringLiteral("biuro"));
    preview.PokazKomunikat(KomunikatBrakDrukarki(QStringLiteral("biuro")));
    // The preview window is never shown here, so isVisible() would be false. isVisibleTo() asks
    // whether the label would appear together with its window.
    EXPECT_TRUE(preview.lKomunikat->isVisibleTo(&preview));
    EXPECT_TRUE(preview.reWydruk->toPlainText().contains(QStringLiteral("Raport ; żółć ;12,50")));
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    EXPECT_TRUE(preview.ZapiszJakoPDF(pdf));
    EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("żółć")));

    // The factory used above is a local, so the global pointer must go back to the fixture's
    // before the test returns.
    SetPrintFactory(&printing);
    SetUnprintedHandler(before);
}

// The preview shows a wide printout as its page does: the widest line in
// the view, the font smaller; a narrow one at the usual size.
TEST_F(PrintFormsTest, ThePreviewFitsTheWidestLineToItsView)
{
    for (const int width : {80, 138}) {
        SCOPED_TRACE(width);
        const QString name = QStringLiteral("w%1.PRT").arg(width);
        // For width 80 this is 76 times x and then KONI, so the word ends exactly in the last
        // column.
        writeFile(name, {QString(width - 4, QLatin1Char('x')) + QStringLiteral("KONI")});
        TfTxtPrnPreview preview(nullptr, QStringLiteral("Wydruk"), dir.filePath(name), QString());
        preview.show();
        // The font is fitted to the width of the viewport, which has its real size only after the
        // shown window has handled its layout events.
        QApplication::processEvents();
        QFont f = TxtPrnFont();
        f.setPointSizeF(preview.PodgladPunkty());
        // Measured with M, a wide letter, at the size the preview chose, so the bound does not
        // depend on the narrower x in the file.
        const qreal line = QFontMetricsF(f, preview.reWydruk->viewport()).horizontalAdvance(QString(width, QLatin1Char('M')));
        if (width == 80) {
            EXPECT_EQ(preview.PodgladPunkty(), 9.0);
        } else {
            EXPECT_LT(preview.PodgladPunkty(), 9.0);
            EXPECT_LE(line, preview.reWydruk->viewport()->width());
        }
        EXPECT_TRUE(preview.reWydruk->toPlainText().endsWith(QStringLiteral("KONI")));
    }
}

TEST_F(PrintFormsTest, PreviewShowsThePrintoutPrintsACopyAndSavesIt)
{
    const QString prt = dir.filePath(QStringLiteral("p.PRT"));
    writeFile(QStringLiteral("p.PRT"), {QStringLiteral("Zażółć")});
    TfTxtPrnPreview preview(nullptr, QStringLiteral("Raport"), prt, QString());
    // writeFile ends the line with CR LF; the preview must not show that as an empty second line.
    EXPECT_EQ(preview.reWydruk->toPlainText(), QStringLiteral("Zażółć"));
    ASSERT_TRUE(preview.DrukujPlik());
    EXPECT_EQ(printing.calls, QStringList({"biuro|1|1|Raport"}));
    // The factory was told to erase and did so, therefore the original can survive only if
    // DrukujPlik handed over a copy.
    EXPECT_TRUE(QFileInfo::exists(prt));
    // A printer name given to the preview wins over the report printer of the setup.
    TfTxtPrnPreview other(nullptr, QString(), prt, QStringLiteral("igla"));
    ASSERT_TRUE(other.DrukujPlik());
    EXPECT_TRUE(printing.calls.last().startsWith(QStringLiteral("igla|")));
    const QString txt = dir.filePath(QStringLiteral("kopia.txt"));
    ASSERT_TRUE(preview.ZapiszJakoTekst(txt));
    // Compared byte by byte: the saved text keeps code page 1250 and the CR LF line ends.
    EXPECT_EQ(read(txt), read(prt));
    ASSERT_TRUE(preview.ZapiszJakoPDF(dir.filePath(QStringLiteral("kopia.pdf"))));
}

TEST_F(PrintFormsTest, TfMainPrintsScreensAndWritesCsvWithItsRecord)
{
    TestReport report;
    report.setWindowTitle(QStringLiteral("Raport testowy"));
    report.show();
    // The printer comes from the installed setup and the job name from the window title, which is
    // why the title is set before the dialog is shown.
    EXPECT_EQ(report.PrinterName, QStringLiteral("biuro"));
    EXPECT_EQ(report.Copies, 1);
    EXPECT_EQ(report.JobName, QStringLiteral("Raport testowy"));

    report.acDrukExecute();
    EXPECT_EQ(printing.calls, QStringList({"biuro|1|1|Raport testowy"}));
    EXPECT_EQ(printing.texts, QStringList({"  Raport ; żółć ;12,50\r\n"}));
    EXPECT_EQ(seenRecord, 42);

    report.acDrukNaEkranExecute();
    // The part after the bar is empty: printing to the screen passes no printer name to the
    // preview.
    EXPECT_EQ(previews, QStringList({"Raport testowy|"}));
    EXPECT_EQ(previewTexts, QStringList({"  Raport ; żółć ;12,50\r\n"}));
    EXPECT_FALSE(QFileInfo::exists(report.PrnFile));

    // The path reaches the dialog as FileOut, by way of GetPrnSource.
    report.csvTarget = dir.filePath(QStringLiteral("raport.csv"));
    report.acDrukCSV->trigger();
    EXPECT_EQ(decodeCodePage(read(report.csvTarget), CodePage::Windows1250), QStringLiteral("Raport;żółć;12,50\r\n"));

    // One release for each of the three runs, whatever the output was.
    EXPECT_EQ(report.released, QStringList({"42", "42", "42"}));
    EXPECT_TRUE(prompts.texts.isEmpty());

    // When GetPrnSource answers false, both actions stop without a message, and ReleaseReportData
    // is not called. A dialog that refuses must therefore not count on that call to free something
    // it has already set up.
    report.answer = false;
    report.acDrukExecute();
    report.acDrukNaEkranExecute();
    EXPECT_EQ(report.released.size(), 3);
    EXPECT_EQ(printing.calls.size(), 1);
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(PrintFormsTest, TfMainShowsTheTextOfEachResultCode)
{
    TestReport report;
    report.setWindowTitle(QStringLiteral("Zestawienie"));
    report.show();
    // A code without a text of its own is shown as its number: 403 sets 7, and the unregistered id
    // 999 ends with 1.
    const std::pair<quint16, const char *> printed[] = {
        {401, "Źródło danych nie jest gotowe!"},
        {402, "Podczas przetwarzania danych wystąpił niespodziewany wyjątek!"},
        {403, "7"},
        {999, "1"}};
    for (auto [id, text] : printed) {
        SCOPED_TRACE(id);
        prompts.texts.clear();
        prompts.captions.clear();
        report.templateID = id;
        report.acDrukNaEkranExecute();
        EXPECT_EQ(prompts.texts, QStringList({QString::fromUtf8(text)}));
        EXPECT_EQ(prompts.captions, QStringList({"Zestawienie"}));
    }
    // None of the four failures opens a preview, yet the record is released after each of them.
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_EQ(report.released.size(), 4);

    // The codes behind the messages, passed in directly: -3 gives the text seen for 401, and -5
    // the one seen for 402.
    const std::pair<int, const char *> texts[] = {{-1, "Lack output!"},
                                                  {-2, "Lack Factory!"},
                                                  {-3, "Źródło danych nie jest gotowe!"},
                                                  {-4, "Błąd wewnętrzy tworzenia komponentów wydruku!"},
                                                  {-5, "Podczas przetwarzania danych wystąpił niespodziewany wyjątek!"},
                                                  {7, "7"}};
    for (auto [code, text] : texts) {
        SCOPED_TRACE(code);
        prompts.texts.clear();
        report.ShowPrintError(code);
        EXPECT_EQ(prompts.texts, QStringList({QString::fromUtf8(text)}));
    }

    SCOPED_TRACE("no template printer");
    // Without the manager even the valid template 400 ends in the factory message. TearDown calls
    // DonePrintManager again, so a second call has to be harmless.
    DonePrintManager();
    prompts.texts.clear();
    report.templateID = 400;
    report.acDrukExecute();
    EXPECT_EQ(prompts.texts, QStringList({"Lack Factory!"}));
}

TEST_F(PrintFormsTest, TfMainDeliversAPrintoutWithACodeFromTheFillThenShowsTheCode)
{
    TestReport report;
    report.setWindowTitle(QStringLiteral("Rejestr"));
    report.show();
    report.templateID = 404;
    report.csvTarget = dir.filePath(QStringLiteral("rejestr.csv"));
    const QString text = QStringLiteral("  Raport ; VAT ;0\r\n");
    const QString csv = QStringLiteral("Raport;VAT;0\r\n");
    const QDir tmp(dir.filePath(QStringLiteral("tmp")));
    // 'delivered' is called after 'run' and looks up the result at that moment. value(0) gives an
    // empty string when nothing arrived, so a missing printout fails the comparison instead of
    // reading past the end of the list.
    struct Case
    {
        const char *action;
        std::function<void()> run;
        std::function<QString()> delivered;
        QString expected;
    };
    const Case cases[] = {
        {"printer", [&] { report.acDrukExecute(); }, [&] { return printing.texts.value(0); }, text},
        {"screen", [&] { report.acDrukNaEkranExecute(); }, [&] { return previewTexts.value(0); }, text},
        {"csv", [&] { report.acDrukCSV->trigger(); },
         [&] { return decodeCodePage(read(report.csvTarget), CodePage::Windows1250); }, csv},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        // Emptied for each action, so that value(0) and the prompt list belong to the current one.
        printing.texts.clear();
        previewTexts.clear();
        prompts.texts.clear();
        QFile::remove(report.csvTarget);
        c.run();
        EXPECT_EQ(c.delivered(), c.expected);
        EXPECT_EQ(prompts.texts, QStringList({"5"}));
        // The temporary print file must be gone after each route, even though the fill ended with
        // a code other than 0.
        EXPECT_TRUE(tmp.entryList(QDir::Files).isEmpty()) << tmp.entryList(QDir::Files).join(' ').toStdString();
    }
    // These two lists are not cleared in the loop, so a count of one shows that no route also
    // delivered to another's target.
    EXPECT_EQ(printing.calls.size(), 1);
    EXPECT_EQ(previews.size(), 1);
}

TEST_F(PrintFormsTest, TfMainTakesItsPeriodFromTheChooser)
{
    QStringList asked;
    SetWybierzOkresRaportu([&](QDateTime &start, QDateTime &end, bool showDialog) {
        asked << (showDialog ? QStringLiteral("okno") : QStringLiteral("bez okna"));
        // The current call is already in the list. The first comes from the constructor without a
        // dialog, the second from the triggered action, and the third is the one that plays a
        // cancelled dialog, returning before it touches the dates.
        if (showDialog && asked.size() > 2)
            return false;
        start = QDateTime(QDate(2024, 3, 1), QTime(6, 0));
        end = QDateTime(QDate(2024, 3, showDialog ? 31 : 5), QTime(22, 0, 30));
        return true;
    });
    TestReport report;
    // The constructor itself asks for the period, without showing a dialog.
    EXPECT_EQ(asked, QStringList({"bez okna"}));
    EXPECT_EQ(report.DataOd(), QDateTime(QDate(2024, 3, 1), QTime(6, 0)));
    EXPECT_EQ(report.DataDo(), QDateTime(QDate(2024, 3, 5), QTime(22, 0, 30)));
    report.acAutodata->trigger();
    EXPECT_EQ(report.deDataDo->date(), QDate(2024, 3, 31));
    EXPECT_EQ(report.teCzasDo->time(), QTime(22, 0, 30));
    // A cancelled chooser leaves the pickers.
    report.acAutodataExecute();
    EXPECT_EQ(report.deDataDo->date(), QDate(2024, 3, 31));
    // The chooser refers to locals of this test, so it is removed. The next dialog then falls back
    // to the whole current day, from 00:00:00 to 23:59:59.
    SetWybierzOkresRaportu({});

    TestReport today;
    EXPECT_EQ(today.DataOd(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(today.DataDo(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
}

TEST(KonfDrukTest, LoadsAndSavesThePrintersAndThePaperWidth)
{
    QMap<QString, QString> local{{"Drukarki\\RaportPrinter|WinName", "vask_b"},
                                 {"Drukarki\\5\\SalePrinter|WinName", "FISK0"},
                                 {"Drukarki\\5\\SalePrinter|StronaKodowa", "2"}};
    QMap<QString, QString> global;
    // Settings live in a map under "path|item", for example
    // "Dokumenty|SzerokoscPapieruNaFiskalnej", and a missing key gives the caller's default. The
    // map is held by reference, so it must outlive the dialog that uses it.
    auto io = [](QMap<QString, QString> &m) {
        return TPrinterSettingsIO{
            [&m](const QString &p, const QString &i, const QString &d) { return m.value(p + '|' + i, d); },
            [&m](const QString &p, const QString &i, const QString &v) { m[p + '|' + i] = v; }};
    };
    // The width is process-wide; zeroing it shows that the 57 seen below was set by opening the
    // dialog with no width stored.
    SetSzerokoscPapieruNaFiskalnej(0);
    {
        // The block ends this dialog before 'again' is built, so the names and kinds shown there
        // have to come from the maps.
        TfKonfDrukAbstract dialog(nullptr, io(local), io(global), [] { return QStringList({"vask_a", "vask_b"}); });
        EXPECT_EQ(SzerokoscPapieruNaFiskalnej(), 57);
        EXPECT_EQ(dialog.cbSzerokoscPapieru->count(), 2);
        EXPECT_EQ(dialog.NameBox(TVaskPrinters::kReport)->currentText(), QStringLiteral("vask_b"));
        EXPECT_GE(dialog.NameBox(TVaskPrinters::kSale)->findText(QStringLiteral("vask_a")), 0);
        EXPECT_EQ(dialog.CodePageBox(6)->currentIndex(), 1);
        dialog.NameBox(TVaskPrinters::kSale)->setCurrentText(QStringLiteral("vask_a"));
        dialog.KindBox(TVaskPrinters::kSale)->setCurrentIndex(1);
        // Saving normalises the hex text: the space goes and the letter becomes a capital, giving
        // "1B40".
        dialog.InitEdit(TVaskPrinters::kSale)->setText(QStringLiteral("1b 40"));
        dialog.cbSzerokoscPapieru->setCurrentText(QStringLiteral("80"));
        dialog.Save();
    }
    EXPECT_EQ(local.value("Drukarki\\SalePrinter|WinName"), QStringLiteral("vask_a"));
    EXPECT_EQ(local.value("Drukarki\\SalePrinter|Rodzaj"), QStringLiteral("1"));
    EXPECT_EQ(local.value("Drukarki\\SalePrinter|Init"), QStringLiteral("1B40"));
    EXPECT_EQ(local.value("Dokumenty|SzerokoscPapieruNaFiskalnej"), QStringLiteral("80"));
    EXPECT_EQ(SzerokoscPapieruNaFiskalnej(), 80);

    global["Dokumenty|RodzajePapieruNaFiskalnej"] = "80;110";
    local.remove("Dokumenty|SzerokoscPapieruNaFiskalnej");
    TfKonfDrukAbstract again(nullptr, io(local), io(global), [] { return QStringList(); });
    EXPECT_EQ(SzerokoscPapieruNaFiskalnej(), 80);
    // The list of installed printers is empty this time, and the stored name must still be shown.
    EXPECT_EQ(again.NameBox(TVaskPrinters::kSale)->currentText(), QStringLiteral("vask_a"));
    EXPECT_EQ(again.KindBox(TVaskPrinters::kSale)->currentIndex(), 1);
}

// Every column's title whole ("Strona kodowa", not "trona kodowa"), the
// boxes of its rows too.
TEST(KonfDrukTest, EveryColumnIsAsWideAsItsTitle)
{
    QMap<QString, QString> none;
    auto io = [](QMap<QString, QString> &m) {
        return TPrinterSettingsIO{
            [&m](const QString &p, const QString &i, const QString &d) { return m.value(p + '|' + i, d); },
            [&m](const QString &p, const QString &i, const QString &v) { m[p + '|' + i] = v; }};
    };
    TfKonfDrukAbstract dialog(nullptr, io(none), io(none), [] { return QStringList({"vask_a"}); });
    dialog.show();
    QHeaderView *h = dialog.tblDrukarki->horizontalHeader();
    for (int c = 0; c < dialog.tblDrukarki->columnCount(); ++c) {
        SCOPED_TRACE(dialog.tblDrukarki->horizontalHeaderItem(c)->text().toStdString());
        // The size hint is the width the header needs for the whole title.
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c));
        // cellWidget() is null for a column without a box, and there the title alone counts. Row 0
        // stands for the other rows.
        if (QWidget *box = dialog.tblDrukarki->cellWidget(0, c)) {
            EXPECT_GE(h->sectionSize(c), box->sizeHint().width());
        }
    }
}

TEST(KonfDrukTest, IsTheOpenerOfThePrinterConfigurationAction)
{
    // Collects the registrations, so the test can ask for the action's name without opening the
    // dialog.
    vask::test::RecordedOpeners openers;
    RegisterPrintOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("acKonfDruk")));
}
