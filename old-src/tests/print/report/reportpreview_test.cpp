/*
 * Checks the report preview, the conversion of file filters and the printing of prepared pages.
 * The page tests share one small report with numbered rows and a page footer, so what belongs on
 * each page is known in advance.
 */
#include "print/report/ui/reportpreview.h"
#include "print/report/ui/widgetreportui.h"

#include "reporttestsupport.h"

#include <QPdfWriter>
#include <QPageSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::report;

namespace {

// Two lines a page: seven lines on four pages.
PreparedReport fourPages()
{
    TVxlReport r;
    // Of the height of 40, the margins take 10 and the footer 6. The remaining 24 hold two rows of
    // 10, so the seventh row is alone on page four.
    r.SetLayout(parseLayout(R"J({"vrl": 1, "title": "Próba", "page": {"width": 80, "height": 40, "margins": [5, 5, 5, 5]},
 "bands": [{"kind": "masterData", "height": 10, "cells": [{"kind": "field", "field": "X", "width": 60}]},
  {"kind": "pageFooter", "height": 6, "cells": [{"kind": "expression", "expression": "'Strona ' + Page + ' z ' + Pages", "width": 60}]}]})J",
                            "Proba.vrl"));
    QList<QVariantList> rows;
    for (int i = 0; i < 7; ++i)
        rows << QVariantList{QStringLiteral("Wiersz %1").arg(i + 1)};
    r.SetRows({"X"}, rows);
    return r.PrepareReport();
}

} // namespace

TEST(ReportPreview, PagesAndZoomStayInRange)
{
    const PreparedReport report = fourPages();
    ASSERT_EQ(report.pages.size(), 4);
    TfVxlReportPreview preview(report);
    EXPECT_EQ(preview.windowTitle(), "Próba");
    const QSize base = preview.ShownImage().size();
    // Pages count from 0, so 7 is held at the last index, 3.
    preview.SetPage(7);
    EXPECT_EQ(preview.CurrentPage(), 3);
    preview.SetPage(-1);
    EXPECT_EQ(preview.CurrentPage(), 0);
    preview.SetZoom(2);
    // Image sizes are whole pixels, hence the tolerance of 2.
    EXPECT_NEAR(preview.ShownImage().width(), 2 * base.width(), 2);
    preview.SetZoom(100);
    EXPECT_EQ(preview.Zoom(), 8.0);
}

TEST(ReportPreview, FileFiltersInQtForm)
{
    EXPECT_EQ(qtFileFilter("Excel XLSX|*.xlsx").toStdString(), "Excel XLSX (*.xlsx)");
    EXPECT_EQ(qtFileFilter("PDF|*.pdf|Wszystkie|*.*").toStdString(), "PDF (*.pdf);;Wszystkie (*.*)");
}

TEST(ReportPreview, PrintedPagesAreThePreparedOnes)
{
    // A PDF writer stands in for the printer: the same paged device.
    const PreparedReport report = fourPages();
    QTemporaryDir dir;
    const QString file = dir.filePath("druk.pdf");
    {
        // The block destroys the writer, which completes the PDF before pdftotext reads it.
        QPdfWriter writer(file);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QSizeF(report.pageWidth, report.pageHeight), QPageSize::Millimeter));
        // The layout has margins of its own; the device must not add more.
        writer.setPageMargins({});
        ASSERT_TRUE(printPages(report, writer, writer.resolution()));
    }
    QString error;
    const auto text = test::runTool("pdftotext", {file, "-"}, &error);
    ASSERT_TRUE(text) << error.toStdString();
    QStringList pages = text->split(QChar('\f'));
    // pdftotext ends a page with a form feed, so the split leaves an empty last piece.
    pages.removeIf([](const QString &p) { return p.trimmed().isEmpty(); });
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains("Wiersz 1") && pages[0].contains("Wiersz 2") && pages[0].contains("Strona 1 z 4"));
    EXPECT_TRUE(pages[3].contains("Wiersz 7") && pages[3].contains("Strona 4 z 4"));
    EXPECT_FALSE(pages[3].contains("Wiersz 6"));
}
