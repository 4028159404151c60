#pragma once

#include "print/report/vxlreport.h"

#include <QDialog>

class QLabel;
class QScrollArea;

namespace vask {

// The report preview: one page at a time drawn at the chosen zoom, with page
// buttons, zoom, print (through the print dialog) and save as PDF.
class TfVxlReportPreview : public QDialog
{
    Q_OBJECT

public:
    explicit TfVxlReportPreview(const report::PreparedReport &report, QWidget *parent = nullptr);

    int CurrentPage() const { return m_page; }
    double Zoom() const { return m_zoom; }
    void SetPage(int index);
    void SetZoom(double zoom);
    // The drawn page, as shown.
    QImage ShownImage() const { return m_image; }

signals:
    void printRequested();
    void savePdfRequested();

private:
    void redraw();

    report::PreparedReport m_report;
    int m_page = 0;
    double m_zoom = 1.0;
    QImage m_image;
    QLabel *m_pageLabel;
    QLabel *m_canvas;
    QScrollArea *m_scroll;
};

} // namespace vask
