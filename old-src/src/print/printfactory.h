#pragma once

// The print factory: a prepared print file (.PRT, code page 1250) printed on
// a named printer in a print thread of the printer's kind.
//  - text printers: converted to the printer's code page, between its init
//    and reset bytes, sent raw to the CUPS destination of that name;
//  - graphic printers: drawn page by page (a form feed starts a page) by the
//    graphic print function that the print forms library installs;
//  - the fiscal printer ("FISK..."): the text to the fiscal text sink.
// Filling stays on the caller's thread; only the printing runs in the thread.

#include "print/printers.h"
#include "print/vorbenk.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace vask {

// Where printouts for the fiscal printer go; the fiscal subsystem backs it.
class IFiskTextSink
{
public:
    virtual ~IFiskTextSink() = default;
    virtual bool PrintFiskText(const QString &text, int copies, const QString &title, QString *error) = 0;
};
IFiskTextSink *FiskTextSink();
void SetFiskTextSink(IFiskTextSink *sink);

// Draws a print file's text on a graphic printer; false with the reason.
using TGraphicPrintFunc = std::function<bool(const TPrinterConfig &printer, const QString &text, int copies,
                                             const QString &title, QString *error)>;
void SetGraphicPrintFunc(TGraphicPrintFunc function);

// The bytes a text printer gets for one print: per copy its init bytes,
// the text in its code page, its reset bytes.
QByteArray TextPrinterBytes(const TPrinterConfig &printer, const QByteArray &prtText, int copies);

// Sends bytes as one raw job to the CUPS destination (the server of
// libcups: $CUPS_SERVER or the system's). False with the server's reason.
bool SendRawToCups(const QString &destination, const QByteArray &data, const QString &title, QString *error);
// The destinations the CUPS server offers.
QStringList CupsDestinations();

class TPrintThread : public QThread
{
    Q_OBJECT
public:
    TPrintThread(const TPrinterConfig &printer, const QString &fileName, bool erase, int copies, const QString &title,
                 std::function<void(const QString &)> log);

    bool Succeeded() const { return m_ok; }

protected:
    void run() override;
    // The print itself; false with the reason.
    virtual bool PrintFile(const QByteArray &prtText, QString *error) = 0;

    TPrinterConfig m_printer;
    QString m_fileName;
    bool m_erase;
    int m_copies;
    QString m_title;

private:
    std::function<void(const QString &)> m_log;
    bool m_ok = false;
};

class TTextPrintThread : public TPrintThread
{
    Q_OBJECT
public:
    using TPrintThread::TPrintThread;

protected:
    bool PrintFile(const QByteArray &prtText, QString *error) override;
};

class TGraphicPrintThread : public TPrintThread
{
    Q_OBJECT
public:
    using TPrintThread::TPrintThread;

protected:
    bool PrintFile(const QByteArray &prtText, QString *error) override;
};

class TFiskPrintThread : public TPrintThread
{
    Q_OBJECT
public:
    using TPrintThread::TPrintThread;

protected:
    bool PrintFile(const QByteArray &prtText, QString *error) override;
};

class TVaskPrintFactory : public IPrintFactory
{
public:
    // 'printers' is the workstation's printer list (VaskPrinters() when null).
    explicit TVaskPrintFactory(const TVaskPrinters *printers = nullptr);
    ~TVaskPrintFactory() override;

    // True when the print thread started; false (the file kept, the reason
    // logged) for a printer that is not set up or a missing file. A thread
    // that fails logs and keeps the file; erase deletes it after a print.
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
               const QString &title) override;

    // Waits for every print thread (tests, the end of the program).
    void WaitForPrints();

    // Failures go here ("vaskPrint.log" in the log folder by default).
    void SetLog(std::function<void(const QString &)> log) { m_log = std::move(log); }

private:
    const TVaskPrinters *m_printers;
    std::function<void(const QString &)> m_log;
    QMutex m_mutex;
    std::vector<std::unique_ptr<TPrintThread>> m_threads;
};

// Made at start after the printers; the engine's print factory.
TVaskPrintFactory *VaskPrintFactory();
void InitPrintFactory();
void DonePrintFactory();

} // namespace vask
