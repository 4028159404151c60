#pragma once

// The text-template engine: the template factory, the fill of a template's
// image from its data source into an output, and the program-wide template
// printer with its print calls.
//
// Result codes of a fill and of the print calls:
//   0 printed; 1 unknown template (or a source's "no data");
//  -1 no output; -2 no template factory; -3 the source refused its
//   parameters; -5 an exception (logged with the stage's name); -7 the
//   source refused to print the document (RefusePrint, its reason in
//   LastError);
//   any other: the code the source set with SetResultCode, in Open (no
//   fill) or during the fill (the printout is written all the same, and
//   DoWinPrint prints it).
// After a fill that did not print, LastError says in a line what failed:
// the template's number and the missing file, the data source's step and
// its error, or the code; empty after a print.

#include "print/printtemp.h"

#include <QString>
#include <QtGlobal>

#include <exception>
#include <functional>
#include <map>
#include <optional>

namespace vask {

class TTemplateOutput;

// A printer's page: PageLength lines (0: no division into pages), the page
// ended by a form feed or else filled up with empty lines.
struct TPageFormat
{
    int PageLength = 0;
    bool FormFeed = true;
};

// The workstation's printers as the engine needs them.
class IPrinterSetup
{
public:
    virtual ~IPrinterSetup() = default;
    virtual QString ReportPrinterName() const = 0;
    // The format of the report printer, the sale printer or one of the
    // numbered printers by name; none for any other name.
    virtual std::optional<TPageFormat> PageFormatOf(const QString &printerName) const = 0;
};

// Prints a prepared print file on a named printer.
class IPrintFactory
{
public:
    virtual ~IPrintFactory() = default;
    // erase: the file is deleted once printed. False when not printed (the
    // file is then kept).
    virtual bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
                       const QString &title) = 0;
};

// What becomes of a printout the print factory did not take (no such
// printer configured, or it would not start): called with the print file,
// which stays, its title and the printer's name. The program's window shows
// it in the print preview, with its PDF export; without a handler the file
// stays where it is and the factory's log names it.
using TUnprintedHandler = std::function<void(const QString &fileName, const QString &title, const QString &printerName)>;
// Gives the previous handler back.
TUnprintedHandler SetUnprintedHandler(TUnprintedHandler handler);

// Program-wide; null until the printers are set up (then no page division
// and nothing printed).
IPrinterSetup *PrinterSetup();
void SetPrinterSetup(IPrinterSetup *setup);
IPrintFactory *PrintFactory();
void SetPrintFactory(IPrintFactory *factory);

// Where the engine writes what it caught: the stage's name, what was being
// printed, the exception (null when it was none of std::exception's).
using TPrintErrorLog = std::function<void(const QString &stage, const QString &info, const std::exception *e)>;

// Asked first for a template's objects: its built-in table, then the registry.
class TTemplateFactory
{
public:
    virtual ~TTemplateFactory() = default;
    // 0 and the three objects; otherwise what the registry answers.
    virtual quint16 GetObjectsForTemplate(quint16 id, const TPrintTempContext &context, TTemplateTokens *&tokens,
                                          TTextFileLines *&image, TPrintSource *&source);
    // A row of the built-in table; a built-in id is never passed on.
    void AddBuiltIn(quint16 id, TPrintTempFunc function) { m_builtIn[id] = std::move(function); }
    // A built-in row or a registered template.
    bool Knows(quint16 id) const;
    TTemplatePrinter *LastPrinter() const { return m_lastPrinter; }

private:
    std::map<quint16, TPrintTempFunc> m_builtIn;
    TTemplatePrinter *m_lastPrinter = nullptr;
};

class TVorbenkEngine
{
public:
    virtual ~TVorbenkEngine() = default;

    // Fills template 'id' for the caller's record into 'output' in the page
    // format of the moment (see TTemplatePrinter::PrintToFile), which is the
    // report printer's again afterwards.
    int FillTemplate(quint16 id, TTemplateOutput *output, void *record);
    const QString &LastError() const { return m_lastError; }
    // The last fill wrote its printout whole: it answered 0 or a code its
    // source set during the fill.
    bool LastFillWritten() const { return m_written; }

    // From a source's Open: a code other than 0 skips the fill; set during
    // the fill, the printout is written. The print answers it; each print
    // starts and ends with 0.
    void SetResultCode(quint16 code) { m_resultCode = code; }
    quint16 ResultCode() const { return m_resultCode; }
    // From a source's Open: the document must not be printed so (a VAT
    // invoice without its seller); the print answers kPrintRefused and
    // LastError says why.
    void RefusePrint(const QString &reason) { m_refusal = reason; }
    static constexpr int kPrintRefused = -7;

    TTemplateFactory *Factory() const { return m_factory; }
    void SetErrorLog(TPrintErrorLog log) { m_errorLog = std::move(log); }

    // The page format of the next fill only.
    void SetPageFormat(const TPageFormat &format) { m_pageFormat = format; }
    TPageFormat PageFormat() const;

protected:
    explicit TVorbenkEngine(TTemplateFactory *factory) : m_factory(factory) {}
    void logError(const QString &stage, const QString &info, const std::exception *e) const;
    // The first reason of the fill under way wins.
    void setLastError(const QString &reason)
    {
        if (m_lastError.isEmpty())
            m_lastError = reason;
    }
    void clearLastError() { m_lastError.clear(); }
    TPrintDataSource *m_data = nullptr;

private:
    int fill(quint16 id, TTemplateOutput *output, void *record);
    QString m_lastError;
    bool m_written = false;
    TTemplateFactory *m_factory;
    quint16 m_resultCode = 0;
    QString m_refusal;
    std::optional<TPageFormat> m_pageFormat;
    TPrintErrorLog m_errorLog;
};

class TTemplatePrinter : public TVorbenkEngine
{
public:
    explicit TTemplatePrinter(TTemplateFactory *factory) : TVorbenkEngine(factory) {}

    int PrintToOutput(quint16 id, TTemplateOutput *output, void *record) { return FillTemplate(id, output, record); }
    // Into 'fileName' (a new name in the temporary folder when empty, given
    // back) in the page format of the named printer: the report printer,
    // the sale printer or printers 1 to 10; an empty name is the report
    // printer; any other name gives no page division.
    int PrintToFile(quint16 id, void *record, QString &fileName, const QString &printerName);
    // Into a temporary file, then the print factory prints it and erases it
    // (nothing is printed without a factory); one the factory does not take
    // goes to the unprinted handler. A printout written whole is printed
    // also when its source set a code during the fill, and the code is
    // answered; a code from Open or SetParams, or a failed fill, prints
    // nothing. Exceptions pass.
    int DoWinPrint(quint16 id, void *record, int copies, const QString &printerName, const QString &title);
    // DoWinPrint with exceptions caught (-5, logged "TTemplatePrinter.WinPrint");
    // 'data' is freed in any case.
    int WinPrint(quint16 id, void *record, int copies, const QString &printerName, const QString &title,
                 TPrintDataSource *data = nullptr);
};

// 'message' and, on the next line, what the printer's last fill says
// failed; 'message' alone when it says nothing (or there is no printer).
QString WithPrintReason(const QString &message, const TVorbenkEngine *printer);

// The program's template factory and template printer, null until
// InitPrintManager made them; callers test them first.
TTemplateFactory *TemplateFactory();
TTemplatePrinter *TemplatePrinter();

// The start's step: the folders, the factory and the template printer.
bool InitPrintManager(const QString &templateFolder, const QString &tempFolder);
void DonePrintManager();

} // namespace vask
