#pragma once

#include <QString>

namespace vask::report {

struct PreparedReport;

// What the report module asks of the screen: the save dialog, the preview,
// the printer with its dialog and the information box. The widgets install
// theirs at program start (installWidgetReportUi); tests install a script.
// Until one is installed every question is answered as cancelled.
class ReportUi
{
public:
    virtual ~ReportUi() = default;
    // The chosen file, or empty when the dialog was cancelled.
    virtual QString saveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix,
                                 const QString &folder, const QString &proposedName) = 0;
    // The modal preview (zoom, print, save as PDF).
    virtual void preview(const PreparedReport &report) = 0;
    // Prints on the system's printer, through the print dialog when asked;
    // true when printing was completed (false also when the dialog was cancelled).
    virtual bool print(const PreparedReport &report, bool withDialog) = 0;
    virtual void information(const QString &caption, const QString &text) = 0;
};

ReportUi &reportUi();
// Installs 'ui' (null: the cancelling one) and answers the previous one.
ReportUi *setReportUi(ReportUi *ui);

} // namespace vask::report
