#include "print/printfactory.h"

#include "core/log/debugut.h"
#include "core/util/codepages.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cups/cups.h>

#include <atomic>

namespace vask {

namespace {

std::atomic<IFiskTextSink *> g_fiskSink{nullptr};
QMutex g_graphicMutex;
TGraphicPrintFunc g_graphic;
std::unique_ptr<TVaskPrintFactory> g_printFactory;

void defaultLog(const QString &text)
{
    AppendLogLine(text, QStringLiteral("vaskPrint.log"));
}

} // namespace

IFiskTextSink *FiskTextSink()
{
    return g_fiskSink.load();
}

void SetFiskTextSink(IFiskTextSink *sink)
{
    g_fiskSink.store(sink);
}

void SetGraphicPrintFunc(TGraphicPrintFunc function)
{
    QMutexLocker lock(&g_graphicMutex);
    g_graphic = std::move(function);
}

QByteArray TextPrinterBytes(const TPrinterConfig &printer, const QByteArray &prtText, int copies)
{
    QByteArray text;
    switch (printer.CodePage) {
    case KodWindows: text = prtText; break;
    case KodEmulacja: text = KonwertujStrPL(prtText, KodWindows, KodEmulacja); break;
    case KodMazovia:
    case KodLatin:
    case KodIso: {
        const CodePage page = printer.CodePage == KodMazovia ? CodePage::Mazovia
                              : printer.CodePage == KodLatin ? CodePage::Latin852
                                                             : CodePage::Iso8859_2;
        // Control bytes (form feed, escape sequences) pass as they are.
        text = encodeCodePage(decodeCodePage(prtText, CodePage::Windows1250), page);
        break;
    }
    default: text = prtText;
    }
    QByteArray bytes;
    for (int n = 0; n < std::max(1, copies); ++n)
        bytes += printer.Init + text + printer.Reset;
    return bytes;
}

bool SendRawToCups(const QString &destination, const QByteArray &data, const QString &title, QString *error)
{
    // The name reaches CUPS only as a destination name of the API.
    const QByteArray dest = destination.toUtf8();
    const QByteArray jobTitle = (title.isEmpty() ? QStringLiteral("Vask Office") : title).toUtf8();
    auto fail = [&] {
        if (error)
            *error = QString::fromUtf8(cupsLastErrorString());
        return false;
    };
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest.constData(), jobTitle.constData(), 0, nullptr);
    if (job == 0)
        return fail();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest.constData(), job, jobTitle.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        fail();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest.constData(), job, 0);
        return false;
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE) {
        fail();
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest.constData(), job, 0);
        return false;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return fail();
    return true;
}

QStringList CupsDestinations()
{
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::fromUtf8(dests[i].name);
    cupsFreeDests(count, dests);
    names.sort();
    return names;
}

TPrintThread::TPrintThread(const TPrinterConfig &printer, const QString &fileName, bool erase, int copies,
                           const QString &title, std::function<void(const QString &)> log)
    : m_printer(printer), m_fileName(fileName), m_erase(erase), m_copies(copies), m_title(title),
      m_log(std::move(log))
{
}

void TPrintThread::run()
{
    QString error;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_log(QStringLiteral("Wydruk na %1: %2 - %3").arg(m_printer.Name, file.errorString(), m_fileName));
        return;
    }
    const QByteArray text = file.readAll();
    file.close();
    try {
        m_ok = PrintFile(text, &error);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        m_ok = false;
    }
    if (!m_ok) {
        m_log(QStringLiteral("Wydruk na %1 nie powiódł się: %2 - %3").arg(m_printer.Name, error, m_fileName));
        return;
    }
    if (m_erase)
        QFile::remove(m_fileName);
}

bool TTextPrintThread::PrintFile(const QByteArray &prtText, QString *error)
{
    return SendRawToCups(m_printer.Name, TextPrinterBytes(m_printer, prtText, m_copies), m_title, error);
}

bool TGraphicPrintThread::PrintFile(const QByteArray &prtText, QString *error)
{
    TGraphicPrintFunc function;
    {
        QMutexLocker lock(&g_graphicMutex);
        function = g_graphic;
    }
    if (!function) {
        *error = QStringLiteral("Brak obsługi drukarek graficznych");
        return false;
    }
    return function(m_printer, decodeCodePage(prtText, CodePage::Windows1250), m_copies, m_title, error);
}

bool TFiskPrintThread::PrintFile(const QByteArray &prtText, QString *error)
{
    IFiskTextSink *sink = FiskTextSink();
    if (!sink) {
        *error = QStringLiteral("Brak drukarki fiskalnej");
        return false;
    }
    return sink->PrintFiskText(decodeCodePage(prtText, CodePage::Windows1250), m_copies, m_title, error);
}

TVaskPrintFactory::TVaskPrintFactory(const TVaskPrinters *printers) : m_printers(printers), m_log(defaultLog) {}

TVaskPrintFactory::~TVaskPrintFactory()
{
    WaitForPrints();
}

bool TVaskPrintFactory::Print(const QString &printerName, const QString &fileName, bool erase, int copies,
                              const QString &title)
{
    const TVaskPrinters *printers = m_printers ? m_printers : VaskPrinters();
    std::optional<TPrinterConfig> config;
    if (printers)
        config = printers->ConfigOf(printerName);
    else if (IsFiskPrinterName(printerName)) {
        config = TPrinterConfig();
        config->Name = printerName;
        config->Kind = TPrinterKind::Fiscal;
    }
    if (!config) {
        m_log(QStringLiteral("Drukarka \"%1\" nie jest skonfigurowana - %2").arg(printerName, fileName));
        return false;
    }
    if (!QFileInfo::exists(fileName)) {
        m_log(QStringLiteral("Brak pliku wydruku - %1").arg(fileName));
        return false;
    }
    std::unique_ptr<TPrintThread> thread;
    switch (config->Kind) {
    case TPrinterKind::Text: thread = std::make_unique<TTextPrintThread>(*config, fileName, erase, copies, title, m_log); break;
    case TPrinterKind::Graphic:
        thread = std::make_unique<TGraphicPrintThread>(*config, fileName, erase, copies, title, m_log);
        break;
    case TPrinterKind::Fiscal: thread = std::make_unique<TFiskPrintThread>(*config, fileName, erase, copies, title, m_log); break;
    }
    QMutexLocker lock(&m_mutex);
    // Threads that ended are let go here.
    std::erase_if(m_threads, [](const std::unique_ptr<TPrintThread> &t) { return t->isFinished(); });
    thread->start();
    m_threads.push_back(std::move(thread));
    return true;
}

void TVaskPrintFactory::WaitForPrints()
{
    QMutexLocker lock(&m_mutex);
    for (auto &t : m_threads)
        t->wait();
    m_threads.clear();
}

TVaskPrintFactory *VaskPrintFactory()
{
    return g_printFactory.get();
}

void InitPrintFactory()
{
    if (!g_printFactory)
        g_printFactory = std::make_unique<TVaskPrintFactory>();
    SetPrintFactory(g_printFactory.get());
}

void DonePrintFactory()
{
    SetPrintFactory(nullptr);
    g_printFactory.reset();
}

} // namespace vask
