#pragma once

#include "print/report/reportui.h"

class QPagedPaintDevice;

namespace vask::report {

// The report screen of the program: file dialogs, the preview window, the
// system's printer through QPrintDialog and messages through the prompt.
class WidgetReportUi : public ReportUi
{
public:
    QString saveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix,
                         const QString &folder, const QString &proposedName) override;
    void preview(const PreparedReport &report) override;
    bool print(const PreparedReport &report, bool withDialog) override;
    void information(const QString &caption, const QString &text) override;
};

// Installs the widget screen for the program's life (called at start).
void installWidgetReportUi();

// "Excel XLSX|*.xlsx" (name|pattern pairs) as a Qt file-dialog filter.
QString qtFileFilter(const QString &filter);

// Draws the pages on 'device' (a printer set up by the caller); true when done.
bool printPages(const PreparedReport &report, QPagedPaintDevice &device, double dpi);

} // namespace vask::report
