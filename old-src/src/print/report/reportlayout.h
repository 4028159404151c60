#pragma once

#include "print/report/reportexpr.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace vask::report {

// The font of a cell; unset parts come from the layout's font.
struct CellFont
{
    QString family;
    double size = 0;      // points
    std::optional<bool> bold;
    std::optional<bool> italic;
};

// Itf: interleaved 2 of 5, an even number of digits, drawn without text.
enum class BarcodeKind { None, Ean8, Ean13, Code39, Code128, Qr, Itf };

// A piece of a cell's text with its own weight: a literal of the layout or
// the value of an expression. Only the layout sets the weight; a value is
// always printed as plain text, whatever characters it holds.
struct LayoutRun
{
    int line = 0;
    bool isExpression = false;
    QString text;                  // literal
    QString source;                // the expression
    ExprNode expr;                 // bound at prepare
    bool bold = false;
};

struct LayoutCell
{
    enum Kind { Text, Field, Expression, Barcode };
    Kind kind = Text;
    int line = 0;                  // where the cell starts in its file
    QRectF rect;                   // millimetres, from the band's top left
    QString text;                  // Text: shown as it is
    QList<LayoutRun> runs;         // Text/Expression: the text in pieces, instead of text/expression
    QString source;                // Field: the field name; Expression/Barcode: the expression
    ExprNode expr;                 // Field, Expression and Barcode, bound at prepare
    QString format;                // number or date mask
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool justify = false;          // wrapped lines fill the width, the last of a paragraph stays left
    CellFont font;
    int borders = 0;               // Border bits
    QColor fill;                   // invalid: none
    BarcodeKind barcode = BarcodeKind::None;

    enum Border { Left = 1, Top = 2, Right = 4, Bottom = 8 };
};

struct LayoutBand
{
    enum Kind { ReportTitle, PageHeader, ColumnHeader, GroupHeader, MasterData, GroupFooter, ReportSummary, PageFooter };
    Kind kind = MasterData;
    int line = 0;
    double height = 5;             // millimetres
    QString group;                 // GroupHeader/GroupFooter: the expression that forms the group
    ExprNode groupExpr;
    QColor stripe;                 // MasterData: the fill of every even line; invalid: none
    bool newPage = false;          // GroupHeader: each group after the first starts a page
    QList<LayoutCell> cells;
};

// A report layout as read from a ".vrl" file (JSON; see docs/report-layouts.md).
struct ReportLayout
{
    QString file;                  // for messages
    QString name;
    QString title;                 // the preview's and the print job's title
    double pageWidth = 210;        // millimetres, A4 portrait by default
    double pageHeight = 297;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    CellFont font{QStringLiteral("DejaVu Sans"), 9, false, false};
    QList<LayoutBand> bands;

    LayoutBand *band(LayoutBand::Kind kind);
    const LayoutBand *band(LayoutBand::Kind kind) const;
    QList<LayoutBand *> bandsOf(LayoutBand::Kind kind);
    // The master-data band holds cells.
    bool hasDataCells() const;
};

// Reads a layout from its text; 'file' names it in messages. An unknown
// band or cell kind, an unknown member, a value of the wrong type or an
// expression that does not parse raises LayoutError with the file and line.
// Nothing in a layout is ever run as code.
ReportLayout parseLayout(const QString &text, const QString &file);
ReportLayout loadLayoutFile(const QString &path);

// The layout folder: the print-template folder, set at program start
// (empty: none; the layouts built into the program are used).
QString reportLayoutFolder();
void setReportLayoutFolder(const QString &folder);

// Finds "<name>.vrl" in the layout folder without regard to case, then among
// the layouts built into the program (":/vask/report/layouts/"). A name that
// is not a plain file name is refused. Empty when there is none.
QString findLayoutFile(const QString &name);
// findLayoutFile and loadLayoutFile; a missing layout raises LayoutError.
ReportLayout loadLayout(const QString &name);

} // namespace vask::report
