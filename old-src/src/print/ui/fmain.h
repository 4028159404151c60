#pragma once

// The base of the text-report dialogs: the period, the report printer, one
// copy and the caption as the job's name, and the print, screen and CSV
// actions. A report dialog overrides GetPrnSource (its parameter record and
// template number) and, when its record owns data, ReleaseReportData.

#include "core/ui/vxlform.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <functional>

class QAction;
class QDateEdit;
class QPushButton;
class QTimeEdit;

namespace vask {

// The report-period chooser of the reports; until it is installed, the
// period is today, from 00:00:00 to 23:59:59, with or without its window.
using TWybierzOkresRaportu = std::function<bool(QDateTime &start, QDateTime &end, bool showDialog)>;
void SetWybierzOkresRaportu(TWybierzOkresRaportu chooser);
bool WybierzOkresRaportu(QDateTime &start, QDateTime &end, bool showDialog);

class TfMain : public TfVxlForm
{
    Q_OBJECT

public:
    explicit TfMain(QWidget *parent = nullptr);

    QDateEdit *deDataOd = nullptr;
    QTimeEdit *teCzasOd = nullptr;
    QDateEdit *deDataDo = nullptr;
    QTimeEdit *teCzasDo = nullptr;
    QAction *acDruk = nullptr;
    QAction *acDrukNaEkran = nullptr;
    QAction *acDrukCSV = nullptr;
    QAction *acDrukXLSX = nullptr;
    QAction *acAutodata = nullptr;
    QAction *acZamknij = nullptr;
    QPushButton *btnDruk = nullptr;
    QPushButton *btnNaEkran = nullptr;
    QPushButton *btnCSV = nullptr;     // hidden unless a report offers CSV
    QPushButton *btnXLSX = nullptr;    // hidden unless the report's source hands its query to the listing
    QPushButton *btnAutodata = nullptr;
    QPushButton *btnZamknij = nullptr;

    QString PrinterName;   // the report printer at creation
    int Copies = 1;
    QString JobName;       // the caption, when the dialog is shown
    QString FileOut;       // the target of the CSV action; GetPrnSource sets it
    QString PrnFile;       // the print file of the screen and CSV actions

    QDateTime DataOd() const;
    QDateTime DataDo() const;

    void acDrukExecute();
    void acDrukNaEkranExecute();
    void acDrukCSVExecute();
    // The report's main block query into the spreadsheet listing: the fill
    // runs with the listing collecting, then the listing asks for the file.
    void acDrukXLSXExecute();
    void acAutodataExecute();

    // The error box's text of a result code.
    static QString PrintErrorText(int code);

protected:
    // The period from WybierzOkresRaportu into the pickers.
    virtual void UstawOkres(bool ShowDialog);
    virtual bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) = 0;
    virtual void ReleaseReportData(void *aPrnSource) {}
    virtual void ShowPrintError(int code);

    void showEvent(QShowEvent *event) override;

private:
    template <class Body>
    void runAction(Body &&body);
};

} // namespace vask
