/*
 * Lets the user pick a first and a last D5 report and prints the payment-form report for that
 * range, or shows it as a text preview. Both paths take their parameters from Parametry and report
 * a non-zero result through pokazBlad. The preview writes to a temporary file that belongs to the
 * window and goes away with it.
 */
#include "reports/cash/ui/fd5fpl.h"

#include "core/log/stacktrace.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/prompt.h"
#include "db/session/apptools.h"
#include "print/printpaths.h"
#include "print/ui/fmain.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::reports {

TFD5FPL::TFD5FPL(QWidget *parent, QSqlDatabase db) : QWidget(parent)
{
    setObjectName(QStringLiteral("dlgD5FPL"));
    setWindowTitle(QStringLiteral("Raport form płatności wg raportów D5"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Registered here as well, so the window does not rely on the module's startup hook having
    // run.
    RegisterD5FPL();
    const QSqlDatabase baza = db::TAppDBTools::session(db);
    lcOd = new QComboBox(this);
    lcDo = new QComboBox(this);
    for (const auto &[id, opis] : TD5FPL::Raporty(baza, false))
        lcOd->addItem(opis, id);
    for (const auto &[id, opis] : TD5FPL::Raporty(baza, true))
        lcDo->addItem(opis, id);
    // An empty list leaves no selection, which Parametry turns into 0.
    lcOd->setCurrentIndex(lcOd->count() ? 0 : -1);
    lcDo->setCurrentIndex(lcDo->count() ? 0 : -1);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bEkran = new QPushButton(QStringLiteral("Drukuj na &ekran"), this);
    connect(bDrukuj, &QPushButton::clicked, this, &TFD5FPL::Drukuj);
    connect(bEkran, &QPushButton::clicked, this, &TFD5FPL::DrukujNaEkran);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Od"), lcOd);
    form->addRow(QStringLiteral("Do"), lcDo);
    auto *dol = new QHBoxLayout;
    dol->addWidget(bDrukuj);
    dol->addWidget(bEkran);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(dol);
    lcOd->setMinimumWidth(260);
}

TFD5FPL::~TFD5FPL()
{
    // The name is empty when no preview was made, so there is nothing to remove.
    if (!m_plik.isEmpty())
        QFile::remove(m_plik);
}

TPTSD5FPL TFD5FPL::Parametry() const
{
    return {lcOd->currentIndex() < 0 ? 0 : lcOd->currentData().toInt(),
            lcDo->currentIndex() < 0 ? 0 : lcDo->currentData().toInt()};
}

void TFD5FPL::pokazBlad(int wynik)
{
    // 0 means success, so callers can pass on any result without testing it.
    if (wynik == 0)
        return;
    prompt().message(this, Prompt::Critical, JobName,
                     QStringLiteral("Podczas wydruku wystąpił następujący błąd:\n") + TfMain::PrintErrorText(wynik),
                     Prompt::Ok);
}

void TFD5FPL::Drukuj()
{
    TPTSD5FPL p = Parametry();
    TTemplatePrinter *drukarka = TemplatePrinter();
    const QString nazwa = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    ShowWaitingWin(QStringLiteral("Trwa drukowanie..."));
    // A missing template printer is given the code -2, so it takes the same error path as a failed
    // print.
    const int wynik = drukarka ? drukarka->WinPrint(kD5FPL, &p, 1, nazwa, JobName) : -2;
    HideWaitingWin();
    pokazBlad(wynik);
}

void TFD5FPL::DrukujNaEkran()
{
    TPTSD5FPL p = Parametry();
    TTemplatePrinter *drukarka = TemplatePrinter();
    // The name is made once and reused, so repeated previews overwrite one file and the destructor
    // has just one to delete.
    if (m_plik.isEmpty())
        m_plik = UniqueFileName(QStringLiteral(".PRT"));
    ShowWaitingWin(QStringLiteral("Trwa przygotowanie wydruku..."));
    int wynik = -2;
    // An exception is logged and turned into -5, so the waiting window is still closed and the
    // user gets a message.
    try {
        wynik = drukarka ? drukarka->PrintToFile(kD5FPL, &p, m_plik, QString()) : -2;
    } catch (const std::exception &e) {
        TStackTrace::LogException(this, QStringLiteral("TFD5FPL"), QStringLiteral("DrukujNaEkran"), &e);
        wynik = -5;
    }
    HideWaitingWin();
    // The preview opens only after a complete file; otherwise just the error is shown.
    if (wynik == 0)
        ShowTxtPrnPreview(JobName, m_plik);
    pokazBlad(wynik);
}

} // namespace vask::reports
