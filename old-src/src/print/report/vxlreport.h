#pragma once

#include "print/report/reportdata.h"
#include "print/report/reportlayout.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QPainter;

namespace vask {

class TVxlQuery;

namespace report {

// A piece of a prepared text with its own weight.
struct PreparedRun
{
    QString text;
    bool bold = false;
};

// One thing drawn on a prepared page, placed in millimetres from the page's
// top left corner.
struct PreparedItem
{
    QRectF rect;
    QString text;           // with runs: their texts joined
    QList<PreparedRun> runs;
    CellFont font;
    Qt::Alignment align;
    bool wrap = false;
    bool justify = false;
    int borders = 0;
    QColor fill;
    QImage barcode;         // a barcode cell: the image, drawn without smoothing
};

struct PreparedPage
{
    QList<PreparedItem> items;
};

// A report laid out on pages, ready to draw.
struct PreparedReport
{
    QString title;
    double pageWidth = 210;   // millimetres
    double pageHeight = 297;
    QList<PreparedPage> pages;
    // Every text of every page, for checks and searches.
    QStringList texts() const;
};

// Draws page 'index' on 'painter', whose device has 'dpi' dots an inch;
// fonts keep their point sizes at any resolution.
void drawPage(QPainter &painter, const PreparedReport &report, int index, double dpi);
// The page as an image at 'dpi', white background.
QImage pageImage(const PreparedReport &report, int index, double dpi);
// Writes the pages into a PDF file; false with 'error' when it cannot.
bool writePdf(const PreparedReport &report, const QString &fileName, QString *error);

} // namespace report

// The banded report engine: a layout (bands of cells) filled from a data
// set of rows. Bands: report title and summary once, page header and footer
// on every page, column header before the data and again on each page that
// continues it, group headers and footers around each group with its totals,
// and the master-data band once a row, every even line shaded when the band
// names a stripe colour.
//
// Layout errors (an unknown field or function, an expression that does not
// evaluate) raise report::LayoutError from PrepareReport, naming the layout
// file and line; outputs catch them and answer false with the message in
// LastError().
class TVxlReport
{
public:
    TVxlReport();
    ~TVxlReport();

    // Loads the layout "<name>.vrl" from the layout folder (report::loadLayout).
    void LoadFromFile(const QString &name);
    void SetLayout(report::ReportLayout layout) { m_layout = std::move(layout); }
    report::ReportLayout &Layout() { return m_layout; }
    const report::ReportLayout &Layout() const { return m_layout; }

    // The master data: an open browse query (not owned) or rows in memory.
    void SetDataSet(TVxlQuery *query);
    void SetRows(const QStringList &fields, const QList<QVariantList> &rows);
    void SetData(std::shared_ptr<report::ReportData> data) { m_data = std::move(data); }
    report::ReportData *Data() const { return m_data.get(); }

    // Named values the layout's expressions read by name.
    void SetVariable(const QString &name, const QVariant &value) { m_variables.insert(name.toUpper(), value); }
    QVariant Variable(const QString &name) const { return m_variables.value(name.toUpper()); }

    // Declared variables in categories, as report definitions keep them:
    // each holds an expression (a text is written in quotes, "'abc'") that
    // is evaluated where the layout reads the name. A plain value set above
    // wins over a declared variable of the same name.
    struct DeclaredVariable
    {
        QString category;
        QString name;
        QString expression;
    };
    void AddCategory(const QString &category);
    QStringList Categories() const { return m_categories; }
    // Declares the variable in 'category' or changes the expression of the
    // one already there (names exact).
    void SetDeclaredVariable(const QString &category, const QString &name, const QString &expression);
    const DeclaredVariable *FindDeclaredVariable(const QString &name) const; // exact name; null when none
    QList<DeclaredVariable> DeclaredVariables() const { return m_declared; }
    // Categories or declared variables exist.
    bool HasDeclaredVariables() const { return !m_categories.isEmpty() || !m_declared.isEmpty(); }
    void ClearDeclaredVariables();

    // Lays the report out on pages; raises report::LayoutError.
    report::PreparedReport PrepareReport();

    // Outputs; false and LastError() when the report or the file fails.
    bool ExportToPDF(const QString &fileName);
    // One sheet, no page breaks, no page headers and footers: each band a row,
    // the cells in columns by their left edge; numbers stay numbers.
    bool ExportToXLSX(const QString &fileName);
    // The master-data lines only, streamed as the rows come: cells by their
    // left edge with their masks, ";" between, quoted where needed,
    // Windows-1250, CR LF. A failure leaves no file behind.
    bool ExportToCSV(const QString &fileName);

    // The preview of the report screen (report::reportUi); false when the
    // report does not prepare.
    bool ShowPreview();
    // Prints through the report screen, with the print dialog when asked;
    // true when printing was completed.
    bool Print(bool withDialog = true);

    QString LastError() const { return m_lastError; }

private:
    friend class ReportRunner;
    report::ReportLayout m_layout;
    std::shared_ptr<report::ReportData> m_data;
    QHash<QString, QVariant> m_variables;
    QStringList m_categories;
    QList<DeclaredVariable> m_declared;
    QString m_lastError;
};

} // namespace vask
