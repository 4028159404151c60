/*
 * Provides the common base of the text-report dialogs: it fills the period pickers and turns the
 * buttons into print jobs. Each button triggers its action, whose handler passes a body to
 * runAction. runAction obtains the source and template number from the descendant's GetPrnSource,
 * runs the body under the waiting window, shows a non-zero result as an error and then lets the
 * descendant release the source. The bodies differ in where the template printer's output goes: to
 * a printer, the preview, a CSV file or the XLSX listing. The period comes from one process-wide
 * chooser, used at creation and again by the Autodata button.
 */
#include "print/ui/fmain.h"

#include "core/ui/fwaitingwindow.h"
#include "core/log/stacktrace.h"
#include "core/ui/prompt.h"
#include "print/printpaths.h"
#include "core/ui/vxlquery.h"
#include "print/report/dmfastreportset.h"
#include "print/reportfiles.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask {

namespace {

TWybierzOkresRaportu g_chooser;

} // namespace

void SetWybierzOkresRaportu(TWybierzOkresRaportu chooser)
{
    g_chooser = std::move(chooser);
}

// An installed chooser decides everything, including the result; false means that no period was
// chosen, and callers then leave their pickers alone. The fallback ends at 23:59:59, a whole
// second, so the pickers' HH:mm:ss format holds it without loss.
bool WybierzOkresRaportu(QDateTime &start, QDateTime &end, bool showDialog)
{
    if (g_chooser)
        return g_chooser(start, end, showDialog);
    const QDate today = QDate::currentDate();
    start = QDateTime(today, QTime(0, 0));
    end = QDateTime(today, QTime(23, 59, 59));
    return true;
}

TfMain::TfMain(QWidget *parent) : TfVxlForm(parent)
{
    deDataOd = new QDateEdit(this);
    deDataOd->setObjectName(QStringLiteral("deDataOd"));
    teCzasOd = new QTimeEdit(this);
    teCzasOd->setObjectName(QStringLiteral("teCzasOd"));
    deDataDo = new QDateEdit(this);
    deDataDo->setObjectName(QStringLiteral("deDataDo"));
    teCzasDo = new QTimeEdit(this);
    teCzasDo->setObjectName(QStringLiteral("teCzasDo"));
    for (QDateEdit *d : {deDataOd, deDataDo}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    for (QTimeEdit *t : {teCzasOd, teCzasDo})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    acDruk = new QAction(QStringLiteral("Drukuj"), this);
    acDrukNaEkran = new QAction(QStringLiteral("Wyświetl"), this);
    acDrukCSV = new QAction(QStringLiteral("Zapisz do CSV"), this);
    acDrukXLSX = new QAction(QStringLiteral("Do XLSX"), this);
    acAutodata = new QAction(QStringLiteral("Autodata"), this);
    acZamknij = new QAction(QStringLiteral("Zamknij"), this);
    connect(acDruk, &QAction::triggered, this, [this] { acDrukExecute(); });
    connect(acDrukNaEkran, &QAction::triggered, this, [this] { acDrukNaEkranExecute(); });
    connect(acDrukCSV, &QAction::triggered, this, [this] { acDrukCSVExecute(); });
    connect(acDrukXLSX, &QAction::triggered, this, [this] { acDrukXLSXExecute(); });
    connect(acAutodata, &QAction::triggered, this, [this] { acAutodataExecute(); });
    connect(acZamknij, &QAction::triggered, this, &QWidget::close);

    // The caption is copied once, so a later setText on the action does not reach its button.
    // Clicks go through the action, which keeps one connection to the handler for both ways of
    // triggering it.
    auto button = [this](QAction *action) {
        auto *b = new QPushButton(action->text(), this);
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        return b;
    };
    btnDruk = button(acDruk);
    btnNaEkran = button(acDrukNaEkran);
    btnCSV = button(acDrukCSV);
    btnCSV->hide();
    btnXLSX = button(acDrukXLSX);
    btnXLSX->hide();
    btnAutodata = button(acAutodata);
    btnZamknij = button(acZamknij);

    auto *period = new QGridLayout;
    period->addWidget(new QLabel(QStringLiteral("Od:"), this), 0, 0);
    period->addWidget(deDataOd, 0, 1);
    period->addWidget(teCzasOd, 0, 2);
    period->addWidget(new QLabel(QStringLiteral("Do:"), this), 1, 0);
    period->addWidget(deDataDo, 1, 1);
    period->addWidget(teCzasDo, 1, 2);
    period->addWidget(btnAutodata, 0, 3, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnDruk);
    buttons->addWidget(btnNaEkran);
    buttons->addWidget(btnCSV);
    buttons->addWidget(btnXLSX);
    buttons->addStretch();
    buttons->addWidget(btnZamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addStretch();
    layout->addLayout(buttons);

    // Without a printer setup the name stays empty, and the print and screen actions then pass
    // that empty name on.
    if (IPrinterSetup *setup = PrinterSetup())
        PrinterName = setup->ReportPrinterName();
    // The creation's period, without the chooser's window; a descendant's
    // own period takes effect once it is made, so UstawOkres is virtual
    // only from the first show on.
    QDateTime start, end;
    if (WybierzOkresRaportu(start, end, false)) {
        deDataOd->setDate(start.date());
        teCzasOd->setTime(start.time());
        deDataDo->setDate(end.date());
        teCzasDo->setTime(end.time());
    }
}

void TfMain::showEvent(QShowEvent *event)
{
    // Taken at show time because a descendant sets its caption after this base constructor has
    // run. A caption changed while the dialog is open does not change the job name.
    JobName = windowTitle();
    // Closing a report shown as an MDI child frees it.
    if (auto *child = qobject_cast<QMdiSubWindow *>(parentWidget()))
        child->setAttribute(Qt::WA_DeleteOnClose);
    TfVxlForm::showEvent(event);
}

QDateTime TfMain::DataOd() const
{
    return QDateTime(deDataOd->date(), teCzasOd->time());
}

QDateTime TfMain::DataDo() const
{
    return QDateTime(deDataDo->date(), teCzasDo->time());
}

void TfMain::UstawOkres(bool ShowDialog)
{
    QDateTime start, end;
    // A cancelled chooser leaves all four pickers as they were.
    if (!WybierzOkresRaportu(start, end, ShowDialog))
        return;
    deDataOd->setDate(start.date());
    teCzasOd->setTime(start.time());
    deDataDo->setDate(end.date());
    teCzasDo->setTime(end.time());
}

void TfMain::acAutodataExecute()
{
    UstawOkres(true);
}

QString TfMain::PrintErrorText(int code)
{
    // Codes without a text of their own are shown as the bare number, so 7 gives "7". In this
    // class, runAction itself produces -2 (no template printer) and -5 (an exception).
    switch (code) {
    case -1: return QStringLiteral("Lack output!");
    case -2: return QStringLiteral("Lack Factory!");
    case -3: return QStringLiteral("Źródło danych nie jest gotowe!");
    case -4: return QStringLiteral("Błąd wewnętrzy tworzenia komponentów wydruku!");
    case -5: return QStringLiteral("Podczas przetwarzania danych wystąpił niespodziewany wyjątek!");
    default: return QString::number(code);
    }
}

void TfMain::ShowPrintError(int code)
{
    prompt().message(this, Prompt::Critical, JobName.isEmpty() ? windowTitle() : JobName,
                     PrintErrorText(code), Prompt::Ok);
}

// The body returns 0 for success or a code for PrintErrorText. The source belongs to this call
// from GetPrnSource to ReleaseReportData, so a body must not keep it for later.
template <class Body>
void TfMain::runAction(Body &&body)
{
    if (JobName.isEmpty())
        JobName = windowTitle();
    void *source = nullptr;
    quint16 id = 0;
    // ReleaseReportData is not reached from here, so an override that returns false has to free
    // whatever it has already allocated.
    if (!GetPrnSource(source, id))
        return;
    int result = 0;
    ShowWaitingWin(QString());
    try {
        TTemplatePrinter *printer = TemplatePrinter();
        result = printer ? body(*printer, source, id) : -2;
    } catch (const std::exception &e) {
        // A slot may not let an exception through to the event loop.
        TStackTrace::LogException(this, QStringLiteral("TfMain"), JobName, &e);
        result = -5;
    }
    // The waiting window goes before the error box opens. Both come after the try block, so a
    // caught exception takes the same way out as a returned code, and the source is still
    // released.
    HideWaitingWin();
    if (result != 0)
        ShowPrintError(result);
    ReleaseReportData(source);
}

void TfMain::acDrukExecute()
{
    runAction([this](TTemplatePrinter &printer, void *source, quint16 id) {
        return printer.WinPrint(id, source, Copies, PrinterName, JobName);
    });
}

void TfMain::acDrukNaEkranExecute()
{
    runAction([this](TTemplatePrinter &printer, void *source, quint16 id) {
        QString file;
        const int result = printer.PrintToFile(id, source, file, PrinterName);
        // A code the source set during the fill still leaves a whole
        // printout: it is shown, then the code.
        if (printer.LastFillWritten()) {
            PrnFile = file;
            // The preview normally blocks until it is closed, so the waiting window has to go
            // first; runAction hides it again afterwards.
            HideWaitingWin();
            ShowTxtPrnPreview(JobName, file, TTxtPrnOptions(), QString());
        }
        // The print file is temporary and lives until the preview has returned. PrnFile keeps its
        // name, but the file is gone after this line.
        QFile::remove(file);
        return result;
    });
}

void TfMain::acDrukXLSXExecute()
{
    runAction([this](TTemplatePrinter &printer, void *source, quint16 id) {
        TdmFastReportSet_Dokument set;
        // Emptied before the fill, so that a query found afterwards must have been put there
        // during it. An empty one means that the report has nothing for the listing.
        set.qRaport->setSQL(QString());
        QString file;
        int result = 0;
        {
            // The object is used for its lifetime alone: it has to cover PrintToFile, and the
            // inner block ends it before any message or listing is shown.
            report::ReportCollectionScope zbieranie;
            result = printer.PrintToFile(id, source, file, QString());
        }
        QFile::remove(file);
        // Unlike the screen and CSV actions, a non-zero code stops here, even if the fill wrote a
        // whole printout.
        if (result != 0)
            return result;
        HideWaitingWin();
        if (set.qRaport->SQL().isEmpty()) {
            prompt().message(this, Prompt::Information, JobName,
                             QStringLiteral("Ten raport nie przekazuje danych do zestawienia XLSX."), Prompt::Ok);
            return 0;
        }
        // The listing's failure is reported here and 0 is returned, so that runAction adds no
        // second box. A false result without an error text passes silently.
        if (!set.DrukujZestawienie(set.qRaport, &set.dbRaport, &set.frRaport) && !set.LastError().isEmpty())
            prompt().message(this, Prompt::Critical, JobName, set.LastError(), Prompt::Ok);
        return 0;
    });
}

void TfMain::acDrukCSVExecute()
{
    runAction([this](TTemplatePrinter &printer, void *source, quint16 id) {
        QString file;
        // The report printer's format: an empty printer name.
        const int result = printer.PrintToFile(id, source, file, QString());
        if (printer.LastFillWritten()) {
            PrnFile = file;
            // FileOut has been set by then, because runAction calls GetPrnSource before the body.
            // The raw print file is only the input of this step and is removed below.
            OczyscPlikCSV(file, FileOut);
        }
        QFile::remove(file);
        return result;
    });
}

} // namespace vask
