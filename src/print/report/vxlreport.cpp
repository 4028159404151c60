/*
 * Turns a report layout and a set of rows into printed pages, a PDF, a CSV file or an XLSX sheet.
 * A ReportRunner takes its own copy of the layout, binds the expressions in it, then walks the
 * rows and passes bands to a BandSink. The sink asks the runner back for cell values, so it must
 * read them inside band(), while the right row is loaded. Paginator builds a PreparedReport that
 * drawPage can paint at different resolutions, SheetSink gathers rows for the workbook, and
 * CsvSink writes each line at once. The preview, print and export methods turn exceptions into
 * m_lastError, while PrepareReport lets them through.
 */
#include "print/report/vxlreport.h"

#include "print/report/barcode.h"
#include "print/report/layoutjson.h"
#include "print/report/reportui.h"

#include "core/util/codepages.h"

#include <QFile>
#include <QSaveFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

#include <xlsxwriter.h>

#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vask {

using namespace report;

namespace {

// Receives the bands in the order the report prints them.
class BandSink
{
public:
    virtual ~BandSink() = default;
    virtual void band(const LayoutBand &band) = 0;
    // Called after the first column header and before the first row, and only when there is a row.
    // Sinks that don't care about the data section can leave both hooks empty.
    virtual void dataStart() {}
    virtual void dataEnd() {}
};

} // namespace

// Walks the data and hands the bands, with the current row, to a sink.
class ReportRunner : public EvalContext
{
public:
    ReportRunner(TVxlReport &report, ReportLayout layout) : m_report(report), m_layout(std::move(layout))
    {
        // Without a data source there are no fields, so a layout that names a column is refused in
        // bindAll unless a variable has that name.
        if (m_report.m_data)
            m_fields = m_report.m_data->fieldNames();
        // Must be sized before bindAll, because bind() sets the flag of each column it meets. The
        // declared variables come last, as they can only widen the set.
        m_used.assign(size_t(m_fields.size()), false);
        bindAll();
        markDeclaredVariablesFields();
    }

    const ReportLayout &layout() const { return m_layout; }

    // Written by the sink that makes pages. The CSV and XLSX exports leave it at 1.
    int currentPage = 1;
    // Must be set before run() for PAGES to print a real number. PrepareReport fills it from its
    // first pass.
    int pageCount = 0;

    // Sends the title, the column header, the groups with their rows and the summary, in that
    // order. With no data or no rows only the title and the summary go out. It may be called again
    // on the same runner, which PrepareReport does.
    void run(BandSink &sink)
    {
        // Totals left from an earlier run would otherwise be added to this one.
        for (Aggregate &a : m_aggregates) {
            a.sum = {};
            a.count = 0;
        }
        m_line = 0;
        m_row.clear();
        emitAll(sink, LayoutBand::ReportTitle);
        ReportData *data = m_report.m_data.get();
        if (data && data->first()) {
            // Numeric flags are asked for once per run, after first() has succeeded, and only for
            // columns in use. readRow passes them on with each value.
            m_numeric.resize(m_fields.size());
            for (int i = 0; i < m_fields.size(); ++i)
                m_numeric[i] = m_used[size_t(i)] && data->isNumeric(i);
            // Sent before dataStart() on purpose. If this band itself causes a page break, the new
            // page must not add its own column header, or the header would print twice.
            const LayoutBand *columnHeader = m_layout.band(LayoutBand::ColumnHeader);
            if (columnHeader)
                sink.band(*columnHeader);
            sink.dataStart();
            QStringList previousKeys;
            QList<Value> previousRow;
            bool firstRow = true;
            do {
                // The row just done becomes the previous one, and its old
                // buffer takes the new row (every column read is overwritten).
                if (!firstRow)
                    std::swap(previousRow, m_row);
                // From here m_row is the new row and previousRow the one already printed. The
                // group keys below must come from the new row.
                readRow(*data);
                // One key per group header, outermost first, compared as text.
                QStringList keys;
                for (const LayoutBand *g : m_groupHeaders)
                    keys << formatValue(evaluate(g->groupExpr, *this), {});
                // The outermost group level that changed, or -1 for none. Keys (A, 1) followed by
                // (B, 1) give 0, so the inner group also closes and reopens although its own key
                // is the same. Keys (A, 1) followed by (A, 2) give 1 and leave the outer group
                // open.
                int from = -1;
                if (firstRow)
                    from = 0;
                else
                    for (int i = 0; i < keys.size() && from < 0; ++i)
                        if (keys[i] != previousKeys[i])
                            from = i;
                if (from >= 0) {
                    if (!firstRow) {
                        // Footers belong to the group that just ended, so their fields must show
                        // its last row. The rows are swapped for the time of the footers and
                        // swapped back before the new headers. m_line needs no such care, as it
                        // has not moved on yet.
                        std::swap(m_row, previousRow);
                        closeGroups(sink, from);
                        std::swap(m_row, previousRow);
                    }
                    for (int level = from; level < m_groupHeaders.size(); ++level) {
                        // Cleared only after the footers have printed the totals, and before the
                        // new group's first row is added.
                        resetAggregates(level);
                        sink.band(*m_groupHeaders[level]);
                    }
                }
                ++m_line;
                // Comes before the data band, so a running total in a row already includes that
                // row.
                accumulate();
                emitAll(sink, LayoutBand::MasterData);
                previousKeys = std::move(keys);
                firstRow = false;
            } while (data->next());
            // The last row is still in m_row, so the remaining footers need no swap here.
            closeGroups(sink, 0);
            sink.dataEnd();
        }
        // Fields in the summary still show the last row read, and totals that are never reset
        // cover the whole report.
        emitAll(sink, LayoutBand::ReportSummary);
    }

    // The text of a cell for the current row; a barcode's image too.
    QString cellText(const LayoutCell &c, QImage *barcode = nullptr) const
    {
        // Runs take precedence over the cell's kind: a cell that has any is read as their joined
        // text, and its own expression is not evaluated.
        if (!c.runs.isEmpty()) {
            QString text;
            for (const PreparedRun &r : cellRuns(c))
                text += r.text;
            return text;
        }
        if (c.kind == LayoutCell::Text)
            return c.text;
        QString text;
        formatOf(c).appendTo(text, cellValue(c));
        // An empty value draws no barcode (an unfilled label of a row).
        if (c.kind == LayoutCell::Barcode && barcode && !text.isEmpty()) {
            QString error;
            *barcode = renderBarcode(c.barcode, text, &error);
            // A null image means the text cannot be drawn as this barcode. The whole report stops
            // with the layout line of the cell instead of printing a blank.
            if (barcode->isNull())
                throw LayoutError(m_layout.file, c.line, error);
        }
        return text;
    }

    // A value is put in as text, never read for markup.
    QList<PreparedRun> cellRuns(const LayoutCell &c) const
    {
        QList<PreparedRun> out;
        for (const LayoutRun &r : c.runs) {
            if (!r.isExpression) {
                out << PreparedRun{r.text, r.bold};
                continue;
            }
            try {
                QString text;
                formatOf(c).appendTo(text, evaluate(r.expr, *this));
                out << PreparedRun{text, r.bold};
            } catch (const LayoutError &) {
                // A LayoutError already carries its place in the layout and passes unchanged.
                // Other exceptions are wrapped below, so that the user learns which line of the
                // layout failed.
                throw;
            } catch (const std::exception &e) {
                throw LayoutError(m_layout.file, r.line, QString::fromStdString(e.what()));
            }
        }
        return out;
    }

    // Adds the cell's text for the current row to 'out' (no barcode).
    void appendCellText(QString &out, const LayoutCell &c) const
    {
        // The branches follow the same order as cellText, and the two must keep giving the same
        // text for a cell.
        if (!c.runs.isEmpty()) {
            for (const PreparedRun &r : cellRuns(c))
                out += r.text;
        } else if (c.kind == LayoutCell::Text) {
            out += c.text;
        } else if (c.expr.op == ExprNode::Name && c.expr.source == ExprNode::Field && c.expr.fieldIndex >= 0
                   && c.expr.fieldIndex < m_row.size()) {
            // A plain column, the most common cell: written from the row, not a copy.
            formatOf(c).appendTo(out, m_row[c.expr.fieldIndex]);
        } else if (c.expr.op == ExprNode::Add) {
            // A sum or joined text is evaluated straight into the buffer, so this branch bypasses
            // cellValue and has to repeat its error wrapping.
            try {
                appendEvaluated(out, c.expr, *this, formatOf(c));
            } catch (const LayoutError &) {
                throw;
            } catch (const std::exception &e) {
                throw LayoutError(m_layout.file, c.line, QString::fromStdString(e.what()));
            }
        } else {
            formatOf(c).appendTo(out, cellValue(c));
        }
    }

    // The value before formatting, which lets the sheet export keep numbers as numbers. A cell
    // with runs or fixed text gives a text value.
    Value cellValue(const LayoutCell &c) const
    {
        if (!c.runs.isEmpty())
            return Value::ofText(cellText(c));
        if (c.kind == LayoutCell::Text)
            return Value::ofText(c.text);
        try {
            return evaluate(c.expr, *this);
        } catch (const LayoutError &) {
            throw;
        } catch (const std::exception &e) {
            throw LayoutError(m_layout.file, c.line, QString::fromStdString(e.what()));
        }
    }

    // EvalContext
    Value field(int index) const override { return m_row.value(index); }
    // Values set on the report win over declared variables of the same name. A declared variable
    // is parsed, bound and evaluated again at each read, so it follows the current row. A name
    // found in neither gives an empty value.
    Value variable(const QString &name) const override
    {
        const QString upper = name.toUpper();
        if (m_report.m_variables.contains(upper))
            return Value::fromVariant(m_report.m_variables.value(upper));
        for (const TVxlReport::DeclaredVariable &v : m_report.m_declared)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
                ExprNode node = parseExpression(v.expression, m_layout.file, 0);
                // The cast is needed because bind() marks columns as read. It changes nothing in
                // practice: with a declared variable present the constructor has already marked
                // them all.
                const_cast<ReportRunner *>(this)->bind(node, 0);
                return evaluate(node, *this);
            }
        return {};
    }
    int page() const override { return currentPage; }
    int pages() const override { return pageCount; }
    int line() const override { return m_line; }
    // The slot is the index that bindAll stored in the expression node, so m_aggregates must not
    // be reordered after binding.
    Value aggregate(int slot) const override
    {
        const Aggregate &a = m_aggregates[slot];
        return Value::ofNumber(a.countOnly ? Currency::fromInt(a.count) : a.sum);
    }

private:
    // Returns a reference, so the fallback has to be a static object. bindAll gives each cell its
    // prepared format, which saves reading the mask again for each row.
    static const ValueFormat &formatOf(const LayoutCell &c)
    {
        static const ValueFormat kNone;
        return c.valueFormat ? *c.valueFormat : kNone;
    }

    // The running state of one total. Each aggregate in the layout has its own, even if two cells
    // hold the same expression, because their reset levels can differ.
    struct Aggregate
    {
        // Points into the bound layout copy; null when countOnly is set.
        const ExprNode *arg = nullptr;
        bool countOnly = false;
        int resetLevel = -1;   // the group whose start clears it; -1: never
        Currency sum;
        qint64 count = 0;
    };

    // A layout may hold several bands of one kind; they go out in layout order.
    void emitAll(BandSink &sink, LayoutBand::Kind kind)
    {
        for (const LayoutBand &b : m_layout.bands)
            if (b.kind == kind)
                sink.band(b);
    }

    // Goes from the innermost group outwards, as nested footers must print. With three groups and
    // downTo 1 it prints the footers of levels 2 and 1. A group without a footer is skipped.
    void closeGroups(BandSink &sink, int downTo)
    {
        for (int level = int(m_groupHeaders.size()) - 1; level >= downTo; --level)
            if (const LayoutBand *footer = m_groupFooters.value(level))
                sink.band(*footer);
    }

    // Only the columns the layout reads: the others stay empty.
    void readRow(ReportData &data)
    {
        m_row.resize(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_used[size_t(i)])
                data.readValue(i, m_row[i], m_numeric[i]);
    }

    // Declared variables are bound where they are read, so with any of them
    // every column is read.
    void markDeclaredVariablesFields()
    {
        if (!m_report.m_declared.isEmpty())
            m_used.assign(m_used.size(), true);
    }

    // Clears the totals of this group and of those nested in it. With level 1, totals of levels 1
    // and 2 are cleared and those of level 0 go on. Level -1 is below any group, so report-wide
    // totals are untouched.
    void resetAggregates(int level)
    {
        for (Aggregate &a : m_aggregates)
            if (a.resetLevel >= level) {
                a.sum = {};
                a.count = 0;
            }
    }

    // Must run exactly once per row, after the resets for new groups.
    void accumulate()
    {
        for (Aggregate &a : m_aggregates) {
            // Each row counts, whatever the value of the argument, which is not evaluated at all
            // for a count.
            ++a.count;
            if (a.countOnly)
                continue;
            // Numbers are added as they are. Text is added if it reads as a decimal once trimmed;
            // other text and empty values add nothing and raise no error.
            const Value v = evaluate(*a.arg, *this);
            if (v.kind == Value::Number)
                a.sum += v.number;
            else if (v.kind == Value::Text)
                if (const auto c = Currency::fromDecimalString(v.text.trimmed()))
                    a.sum += *c;
        }
    }

    // Resolves names to their sources and calls to their functions, down through the arguments.
    // For the layout's own expressions this happens in the constructor, so an unknown name stops
    // the report before any output. The line serves only the error message.
    void bind(ExprNode &n, int line)
    {
        switch (n.op) {
        case ExprNode::Name: {
            const QString upper = n.name.toUpper();
            // The three built-in names are tested first, so a data column called PAGE, PAGES or
            // LINE cannot be reached by that name.
            if (upper == QLatin1String("PAGE")) {
                n.source = ExprNode::PageNo;
            } else if (upper == QLatin1String("PAGES")) {
                n.source = ExprNode::PageCount;
            } else if (upper == QLatin1String("LINE")) {
                n.source = ExprNode::LineNo;
            } else {
                // A column wins over a variable of the same name. If several columns match apart
                // from case, the first is taken.
                n.fieldIndex = -1;
                for (int i = 0; i < m_fields.size() && n.fieldIndex < 0; ++i)
                    if (m_fields[i].compare(n.name, Qt::CaseInsensitive) == 0)
                        n.fieldIndex = i;
                if (n.fieldIndex >= 0) {
                    n.source = ExprNode::Field;
                    m_used[size_t(n.fieldIndex)] = true;
                }
                else if (m_report.m_variables.contains(upper) || hasDeclared(n.name))
                    n.source = ExprNode::Variable;
                else
                    throw LayoutError(m_layout.file, line, QStringLiteral("nieznane pole \"%1\"").arg(n.name));
            }
            return;
        }
        case ExprNode::Call:
            n.functionGeneration = reportFunctionsGeneration();
            n.function = findReportFunction(n.name);
            if (!n.function)
                throw LayoutError(m_layout.file, line, QStringLiteral("nieznana funkcja \"%1\"").arg(n.name));
            break;
        default:
            break;
        }
        for (ExprNode &a : n.args)
            bind(a, line);
    }

    bool hasDeclared(const QString &name) const
    {
        for (const TVxlReport::DeclaredVariable &v : m_report.m_declared)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // Pairs group headers with footers, binds the expressions and gives each aggregate a slot. It
    // stores pointers to bands and nodes inside m_layout, so bands, cells and runs must not be
    // added or removed afterwards.
    void bindAll()
    {
        // Headers are gathered first, so a footer may stand before its header in the layout. The
        // order of the headers sets the nesting: index 0 is the outermost group.
        for (LayoutBand &b : m_layout.bands)
            if (b.kind == LayoutBand::GroupHeader)
                m_groupHeaders << &b;
        for (LayoutBand &b : m_layout.bands) {
            int level = -1;
            if (b.kind == LayoutBand::GroupHeader || b.kind == LayoutBand::GroupFooter) {
                for (int i = 0; i < m_groupHeaders.size() && level < 0; ++i)
                    if (m_groupHeaders[i]->group.trimmed().compare(b.group.trimmed(), Qt::CaseInsensitive) == 0)
                        level = i;
                // Only a footer can get here, since a header always finds at least itself in the
                // list.
                if (level < 0)
                    throw LayoutError(m_layout.file, b.line,
                                      QStringLiteral("stopka grupy \"%1\" bez nagłówka tej grupy").arg(b.group));
                if (b.kind == LayoutBand::GroupFooter) {
                    if (m_groupFooters.contains(level))
                        throw LayoutError(m_layout.file, b.line,
                                          QStringLiteral("druga stopka grupy \"%1\"").arg(b.group));
                    m_groupFooters.insert(level, &b);
                }
                bind(b.groupExpr, b.line);
            }
            // Aggregates in a group's header or footer start again with that group. Those in other
            // bands get -1 and run over the whole report, so a sum in a data row does not restart
            // with a group.
            const int reset = b.kind == LayoutBand::GroupFooter || b.kind == LayoutBand::GroupHeader ? level : -1;
            for (LayoutCell &c : b.cells) {
                c.valueFormat = std::make_shared<const ValueFormat>(c.format);
                QList<ExprNode *> aggs;
                for (LayoutRun &r : c.runs)
                    if (r.isExpression) {
                        bind(r.expr, r.line);
                        collectAggregates(r.expr, &aggs);
                    }
                if (c.kind != LayoutCell::Text) {
                    bind(c.expr, c.line);
                    collectAggregates(c.expr, &aggs);
                }
                // The slot is the position the aggregate is about to take in the list, so it has
                // to be read before the append.
                for (ExprNode *node : aggs) {
                    node->aggregateSlot = int(m_aggregates.size());
                    Aggregate a;
                    a.countOnly = node->op == ExprNode::Count;
                    a.arg = a.countOnly ? nullptr : &node->args[0];
                    a.resetLevel = reset;
                    m_aggregates << a;
                }
            }
        }
    }

    TVxlReport &m_report;
    ReportLayout m_layout;      // a bound copy; the nodes above point into it
    QStringList m_fields;
    std::vector<bool> m_used;     // columns some expression reads
    QList<bool> m_numeric;
    // The current row, except while footers print after a group change, when it briefly holds the
    // previous row.
    QList<Value> m_row;
    int m_line = 0;
    QList<LayoutBand *> m_groupHeaders;
    // Keyed by group level; levels without a footer have no entry.
    QHash<int, LayoutBand *> m_groupFooters;
    QList<Aggregate> m_aggregates;
};

namespace {

// Each property the cell leaves unset comes from the base font. Bold and italic are optional
// values, so a cell that says false explicitly turns off a bold base font, while an unset one
// keeps it.
CellFont resolvedFont(const CellFont &cell, const CellFont &base)
{
    CellFont f = base;
    if (!cell.family.isEmpty())
        f.family = cell.family;
    if (cell.size > 0)
        f.size = cell.size;
    if (cell.bold)
        f.bold = cell.bold;
    if (cell.italic)
        f.italic = cell.italic;
    return f;
}

// Lays the bands out on pages.
class Paginator : public BandSink
{
public:
    // Holds references to the runner and to its layout copy, so both the runner and the output
    // must outlive it. The footer height is kept aside from the start, so bands never run into the
    // footer.
    Paginator(ReportRunner &runner, PreparedReport &out) : m_runner(runner), m_layout(runner.layout()), m_out(out)
    {
        const LayoutBand *footer = m_layout.band(LayoutBand::PageFooter);
        m_footerHeight = footer ? footer->height : 0;
    }

    void band(const LayoutBand &b) override
    {
        if (m_out.pages.isEmpty())
            newPage();
        // The first print of a group header does not force a page, so the first group can follow
        // the title. Later prints of the same band start a new one.
        if (b.kind == LayoutBand::GroupHeader && b.newPage) {
            if (m_groupsSeen.contains(&b))
                breakPage();
            m_groupsSeen.insert(&b);
        }
        // With a page of 297, a bottom margin of 10 and a footer of 15, bottom() is 272: a band of
        // height 10 at 265 would end at 275 and moves on. The second test demands that something
        // already stands below the page's headers. Without it a band taller than the page would
        // leave an empty page behind; instead it is placed and runs over.
        if (m_y + b.height > bottom() && m_y > m_bodyTop + 0.001)
            breakPage();
        // Lines count from 1, so the stripe falls on rows 2, 4, 6 and so on, and neither a new
        // group nor a new page restarts the pattern.
        place(b, b.kind == LayoutBand::MasterData && b.stripe.isValid() && m_runner.line() % 2 == 0 ? b.stripe : QColor());
    }

    void dataStart() override { m_inData = true; }
    void dataEnd() override { m_inData = false; }

    // Must follow run(): breakPage places the footer only on pages that are followed by another,
    // so the last one gets its footer here. A report that sent no bands still yields one page.
    void finish()
    {
        if (m_out.pages.isEmpty())
            newPage();
        placeFooter();
    }

private:
    double bottom() const { return m_layout.pageHeight - m_layout.marginBottom - m_footerHeight; }

    void breakPage()
    {
        placeFooter();
        newPage();
    }

    void newPage()
    {
        m_out.pages.append(PreparedPage());
        // Set before the page header is placed, as the header may print the page number.
        m_runner.currentPage = int(m_out.pages.size());
        m_y = m_layout.marginTop;
        if (const LayoutBand *h = m_layout.band(LayoutBand::PageHeader))
            place(*h, {});
        if (m_inData)
            if (const LayoutBand *c = m_layout.band(LayoutBand::ColumnHeader))
                place(*c, {});
        // Taken after the headers, so that band() can tell a page with only headers from one with
        // content.
        m_bodyTop = m_y;
    }

    void placeFooter()
    {
        if (const LayoutBand *f = m_layout.band(LayoutBand::PageFooter)) {
            // The footer sits at a fixed place above the bottom margin, however full the page is.
            m_y = m_layout.pageHeight - m_layout.marginBottom - f->height;
            place(*f, {});
        }
    }

    void place(const LayoutBand &b, const QColor &stripe)
    {
        PreparedPage &page = m_out.pages.last();
        // The stripe is added before the cells, so it is painted under them, across the full width
        // between the margins.
        if (stripe.isValid()) {
            PreparedItem fill;
            fill.rect = QRectF(m_layout.marginLeft, m_y, m_layout.pageWidth - m_layout.marginLeft - m_layout.marginRight,
                               b.height);
            fill.fill = stripe;
            page.items << fill;
        }
        for (const LayoutCell &c : b.cells) {
            PreparedItem item;
            item.rect = c.rect.translated(m_layout.marginLeft, m_y);
            item.runs = m_runner.cellRuns(c);
            // Even when runs are drawn, their joined text is kept in item.text, because texts()
            // and the tests in drawPage rely on it.
            if (item.runs.isEmpty())
                item.text = m_runner.cellText(c, c.kind == LayoutCell::Barcode ? &item.barcode : nullptr);
            else
                for (const PreparedRun &r : item.runs)
                    item.text += r.text;
            item.font = resolvedFont(c.font, m_layout.font);
            item.align = c.align;
            item.wrap = c.wrap;
            item.justify = c.justify;
            item.borders = c.borders;
            item.fill = c.fill;
            page.items << item;
        }
        m_y += b.height;
    }

    ReportRunner &m_runner;
    const ReportLayout &m_layout;
    PreparedReport &m_out;
    double m_footerHeight = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    bool m_inData = false;
    QSet<const LayoutBand *> m_groupsSeen;
};

// The bands as rows of one sheet.
class SheetSink : public BandSink
{
public:
    struct Cell
    {
        int column = 0;
        Value value;
        QString text;
        QString format;
        bool number = false;
        bool bold = false;
    };

    // Each distinct left edge becomes a sheet column. Edges are rounded to a tenth, so 9.98 and
    // 10.04 both become 10.0 and share one column. Page headers and footers are left out, as in
    // band(), so they create no empty columns.
    explicit SheetSink(ReportRunner &runner) : m_runner(runner)
    {
        QList<double> lefts;
        for (const LayoutBand &b : runner.layout().bands)
            if (b.kind != LayoutBand::PageHeader && b.kind != LayoutBand::PageFooter)
                for (const LayoutCell &c : b.cells)
                    lefts << std::round(c.rect.left() * 10) / 10;
        std::sort(lefts.begin(), lefts.end());
        lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
        m_lefts = lefts;
    }

    void band(const LayoutBand &b) override
    {
        if (b.kind == LayoutBand::PageHeader || b.kind == LayoutBand::PageFooter || b.cells.isEmpty())
            return;
        QList<Cell> row;
        for (const LayoutCell &c : b.cells) {
            Cell cell;
            // The rounding must stay the same as in the constructor, or the lookup would give -1
            // and the cell would be dropped on export.
            cell.column = int(m_lefts.indexOf(std::round(c.rect.left() * 10) / 10));
            cell.value = m_runner.cellValue(c);
            // Barcode contents stay text even if numeric, so that the sheet shows them as written.
            cell.number = c.kind != LayoutCell::Text && c.kind != LayoutCell::Barcode && cell.value.kind == Value::Number;
            cell.text = formatValue(cell.value, c.format);
            cell.format = c.format;
            cell.bold = resolvedFont(c.font, m_runner.layout().font).bold.value_or(false);
            row << cell;
        }
        rows << row;
    }

    QList<QList<Cell>> rows;

private:
    ReportRunner &m_runner;
    QList<double> m_lefts;
};

// The master-data lines written as they come, one line a row: the cells by
// their left edge, ";" between them, a cell holding ";", a quote or a line
// break in quotes (quotes doubled), Windows-1250, CR LF.
class CsvSink : public BandSink
{
public:
    CsvSink(ReportRunner &runner, QIODevice &out) : m_runner(runner), m_out(out) {}

    void band(const LayoutBand &b) override
    {
        if (b.kind != LayoutBand::MasterData)
            return;
        const QList<const LayoutCell *> &cells = cellsOf(b);
        // Unlike clear(), resize(0) keeps the allocated buffer, so the following lines need few
        // new allocations.
        m_line.resize(0);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i)
                m_line += QLatin1Char(';');
            m_cell.resize(0);
            m_runner.appendCellText(m_cell, *cells[i]);
            appendCsvCell(m_line, m_cell);
        }
        m_line += QLatin1String("\r\n");
        // Windows-1250 uses one byte per character, so the buffer takes the length of the line.
        m_bytes.resize(m_line.size());
        encodeCodePageInto(m_line, CodePage::Windows1250, m_bytes.data());
        // A short write counts as a failure. ExportToCSV catches the exception and does not commit
        // the file.
        if (m_out.write(m_bytes) != m_bytes.size())
            throw std::runtime_error(m_out.errorString().toStdString());
    }

    // Plain text is copied unchanged. The text a"b;c comes out as "a""b;c", with the inner quote
    // doubled and the whole cell quoted.
    static void appendCsvCell(QString &out, const QString &text)
    {
        const bool special = std::any_of(text.cbegin(), text.cend(), [](QChar ch) {
            return ch == QLatin1Char(';') || ch == QLatin1Char('"') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
        });
        if (!special) {
            out += text;
            return;
        }
        out += QLatin1Char('"');
        for (QChar ch : text) {
            if (ch == QLatin1Char('"'))
                out += QLatin1Char('"');
            out += ch;
        }
        out += QLatin1Char('"');
    }

private:
    // The band's cells by their left edge, sorted once.
    const QList<const LayoutCell *> &cellsOf(const LayoutBand &b)
    {
        for (const auto &[band, cells] : m_sorted)
            if (band == &b)
                return cells;
        QList<const LayoutCell *> cells;
        for (const LayoutCell &c : b.cells)
            cells << &c;
        // Stable, so cells with the same left edge keep their order in the layout.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const LayoutCell *a, const LayoutCell *z) { return a->rect.left() < z->rect.left(); });
        m_sorted.emplace_back(&b, std::move(cells));
        // The reference is valid only until another band is added, since the vector may then move
        // its elements. band() is done with it before that can happen.
        return m_sorted.back().second;
    }

    ReportRunner &m_runner;
    QIODevice &m_out;
    std::vector<std::pair<const LayoutBand *, QList<const LayoutCell *>>> m_sorted;
    QString m_line, m_cell;   // reused from line to line
    QByteArray m_bytes;
};

// A leading comma in a mask asks for thousands separators, which Excel writes differently: ",0.00"
// becomes "#,##0.00". Other masks pass unchanged.
QString excelFormat(const QString &mask)
{
    if (mask.startsWith(QLatin1Char(',')))
        return QStringLiteral("#,##") + mask.mid(1);
    return mask;
}

// Text with bold pieces or justified lines, laid out by a text document.
// The pieces go in through a cursor as plain text, so nothing in them is
// read as markup.
void drawRichText(QPainter &painter, const PreparedItem &item, const QRectF &r, double pad)
{
    QFont font(item.font.family);
    font.setPointSizeF(item.font.size);
    font.setBold(item.font.bold.value_or(false));
    font.setItalic(item.font.italic.value_or(false));
    // A spacing of a hair keeps the shaper from joining "fi" and the like into
    // ligatures, which a PDF reader would not find as the letters.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    QTextDocument doc;
    // Ties the layout to the resolution of the target, so that point sizes come out right on a 600
    // dpi PDF as well as on a screen image.
    doc.documentLayout()->setPaintDevice(painter.device());
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(item.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
    const double width = std::max(1.0, r.width() - 2 * pad);
    doc.setTextWidth(item.wrap ? width : -1);
    QTextCursor cursor(&doc);
    QTextBlockFormat block;
    const Qt::Alignment h = item.align & Qt::AlignHorizontal_Mask;
    block.setAlignment(item.justify ? Qt::AlignJustify : h == Qt::AlignHCenter ? Qt::AlignHCenter
                                                     : h == Qt::AlignRight     ? Qt::AlignRight
                                                                               : Qt::AlignLeft);
    // Set before the text goes in, so that paragraphs made by line breaks inherit the alignment.
    cursor.setBlockFormat(block);
    QList<PreparedRun> runs = item.runs;
    // A justified cell without runs comes here as well and is treated as a single piece.
    if (runs.isEmpty())
        runs << PreparedRun{item.text, false};
    for (const PreparedRun &run : runs) {
        QTextCharFormat format;
        // The font goes first, because setting it afterwards would replace the bold weight. A run
        // can add bold but not remove it from a cell that is bold as a whole.
        format.setFont(font);
        if (run.bold)
            format.setFontWeight(QFont::Bold);
        cursor.insertText(run.text, format);
    }
    // Alignment needs a finite width to work in. The document gets the width of the cell, or its
    // own ideal width if that is larger.
    if (!item.wrap)
        doc.setTextWidth(std::max(width, doc.idealWidth()));
    const double height = doc.size().height();
    double top = r.top();
    if (item.align & Qt::AlignVCenter)
        top += (r.height() - height) / 2;
    else if (item.align & Qt::AlignBottom)
        top += r.height() - height;
    double left = r.left() + pad;
    // An unwrapped text that is too wide is shifted to overflow on the proper side. With a width
    // of 100 and a text of 140, centring moves it left by 20 and loses 20 at both ends; right
    // alignment moves it by 40 and loses the beginning. The clip below does the cutting.
    if (!item.wrap && doc.idealWidth() > width) {
        if (h == Qt::AlignHCenter)
            left -= (doc.idealWidth() - width) / 2;
        else if (h == Qt::AlignRight)
            left -= doc.idealWidth() - width;
    }
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.translate(left, top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

namespace report {

QStringList PreparedReport::texts() const
{
    QStringList out;
    for (const PreparedPage &p : pages)
        for (const PreparedItem &i : p.items)
            if (!i.text.isEmpty())
                out << i.text;
    return out;
}

void drawPage(QPainter &painter, const PreparedReport &report, int index, double dpi)
{
    // Item positions are in millimetres, so this is pixels per millimetre: at 600 dpi about 23.6.
    // An index out of range gives an empty page and draws nothing.
    const double k = dpi / 25.4;
    auto px = [k](const QRectF &mm) { return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k); };
    painter.save();
    for (const PreparedItem &item : report.pages.value(index).items) {
        const QRectF r = px(item.rect);
        if (item.fill.isValid())
            painter.fillRect(r, item.fill);
        if (!item.barcode.isNull()) {
            QSizeF size = item.barcode.size();
            // A square image is scaled with its proportions kept, so its modules stay square.
            // Others are stretched to fill the cell, where only the ratio between bar widths
            // matters.
            size.scale(r.size(), item.barcode.width() == item.barcode.height() ? Qt::KeepAspectRatio
                                                                                 : Qt::IgnoreAspectRatio);
            const QRectF target(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2,
                                size.width(), size.height());
            // Smoothing would blur the edges of the bars when the small image is enlarged.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(target, item.barcode);
        } else if (!item.text.isEmpty() && (item.justify || !item.runs.isEmpty())) {
            drawRichText(painter, item, r, 0.5 * k);
        } else if (!item.text.isEmpty()) {
            QFont font(item.font.family);
            font.setPointSizeF(item.font.size);
            font.setBold(item.font.bold.value_or(false));
            font.setItalic(item.font.italic.value_or(false));
            painter.setFont(font);
            painter.setPen(Qt::black);
            const double pad = 0.5 * k;
            painter.drawText(r.adjusted(pad, 0, -pad, 0),
                             int(item.align) | (item.wrap ? Qt::TextWordWrap : 0), item.text);
        }
        // Borders come last, so neither the fill nor the contents of the same cell cover them.
        if (item.borders) {
            QPen pen(Qt::black);
            pen.setWidthF(0.2 * k);
            painter.setPen(pen);
            if (item.borders & LayoutCell::Left)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            if (item.borders & LayoutCell::Top)
                painter.drawLine(r.topLeft(), r.topRight());
            if (item.borders & LayoutCell::Right)
                painter.drawLine(r.topRight(), r.bottomRight());
            if (item.borders & LayoutCell::Bottom)
                painter.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
    painter.restore();
}

QImage pageImage(const PreparedReport &report, int index, double dpi)
{
    const double k = dpi / 25.4;
    // At 96 dpi a page 210 mm wide gives 210 * 96 / 25.4, rounded to 794 pixels.
    QImage image(qRound(report.pageWidth * k), qRound(report.pageHeight * k), QImage::Format_RGB32);
    // QPainter turns point sizes into pixels by the resolution of the image. Without these two
    // lines text would not scale along with the millimetre positions.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage has undefined contents, so the paper must be filled first.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, report, index, dpi);
    return image;
}

// The error pointer must not be null, as it is written without a test when the file cannot be
// opened or finished.
bool writePdf(const PreparedReport &prepared, const QString &fileName, QString *error)
{
    QPdfWriter writer(fileName);
    writer.setTitle(prepared.title);
    writer.setCreator(QStringLiteral("Vask Office"));
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QSizeF(prepared.pageWidth, prepared.pageHeight), QPageSize::Millimeter));
    // The layout's own margins are already part of the item positions, so the writer must not add
    // any.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("Nie można zapisać pliku %1").arg(fileName);
        return false;
    }
    // The writer starts with its first page open, so a new one is asked for only between pages.
    for (int i = 0; i < prepared.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        drawPage(painter, prepared, i, writer.resolution());
    }
    if (!painter.end()) {
        *error = QStringLiteral("Nie można zapisać pliku %1").arg(fileName);
        return false;
    }
    return true;
}

} // namespace report

TVxlReport::TVxlReport() = default;
TVxlReport::~TVxlReport() = default;

void TVxlReport::AddCategory(const QString &category)
{
    if (!m_categories.contains(category))
        m_categories << category;
}

// Setting a name again replaces only its expression; the variable keeps its place and the category
// it was first given.
void TVxlReport::SetDeclaredVariable(const QString &category, const QString &name, const QString &expression)
{
    for (DeclaredVariable &v : m_declared)
        if (v.name == name) {
            v.expression = expression;
            return;
        }
    AddCategory(category);
    m_declared.append({category, name, expression});
}

// Gives null for an unknown name. The pointer leads into m_declared, so don't keep it across a
// call that adds or clears variables.
const TVxlReport::DeclaredVariable *TVxlReport::FindDeclaredVariable(const QString &name) const
{
    for (const DeclaredVariable &v : m_declared)
        if (v.name == name)
            return &v;
    return nullptr;
}

void TVxlReport::ClearDeclaredVariables()
{
    m_categories.clear();
    m_declared.clear();
}

// Exceptions are not caught here, unlike in the exports. If loading throws, the previous layout
// stays in place.
void TVxlReport::LoadFromFile(const QString &name)
{
    m_layout = loadLayout(name);
}

// A null query removes the data source, which leaves only the title and summary to print.
void TVxlReport::SetDataSet(TVxlQuery *query)
{
    m_data = query ? std::make_shared<QueryReportData>(query) : nullptr;
}

// Replaces whatever source was set before, a query included.
void TVxlReport::SetRows(const QStringList &fields, const QList<QVariantList> &rows)
{
    m_data = std::make_shared<ListReportData>(fields, rows);
}

// Both passes break pages at the same places, as bands have fixed heights and do not grow with
// their text. During the first pass PAGES prints 0. The rows are walked twice, so the data source
// must be able to start again from first().
PreparedReport TVxlReport::PrepareReport()
{
    ReportRunner runner(*this, m_layout);
    PreparedReport out;
    // The first pass counts the pages, the second prints "Pages" with it.
    for (int pass = 0; pass < 2; ++pass) {
        out = PreparedReport();
        out.title = m_layout.title;
        out.pageWidth = m_layout.pageWidth;
        out.pageHeight = m_layout.pageHeight;
        // A new paginator for each pass, so that its position and the groups it has seen start
        // afresh.
        Paginator paginator(runner, out);
        runner.run(paginator);
        paginator.finish();
        runner.pageCount = int(out.pages.size());
    }
    return out;
}

bool TVxlReport::ShowPreview()
{
    m_lastError.clear();
    try {
        const PreparedReport prepared = PrepareReport();
        reportUi().preview(prepared);
        return true;
    } catch (const std::exception &e) {
        m_lastError = QString::fromStdString(e.what());
        return false;
    }
}

bool TVxlReport::Print(bool withDialog)
{
    m_lastError.clear();
    try {
        const PreparedReport prepared = PrepareReport();
        // The result is that of print() itself, so false can come back with an empty m_lastError.
        return reportUi().print(prepared, withDialog);
    } catch (const std::exception &e) {
        m_lastError = QString::fromStdString(e.what());
        return false;
    }
}

bool TVxlReport::ExportToPDF(const QString &fileName)
{
    m_lastError.clear();
    try {
        // The pages are prepared before writePdf opens the file, so an error in the layout or data
        // leaves an existing file untouched.
        return writePdf(PrepareReport(), fileName, &m_lastError);
    } catch (const std::exception &e) {
        m_lastError = QString::fromStdString(e.what());
        return false;
    }
}

bool TVxlReport::ExportToCSV(const QString &fileName)
{
    m_lastError.clear();
    // QSaveFile writes to a temporary file and replaces the target only in commit(). A return
    // before that, after an exception for instance, keeps the old file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = QStringLiteral("Nie można zapisać pliku %1").arg(fileName);
        return false;
    }
    try {
        ReportRunner runner(*this, m_layout);
        // There are no pages in this export, so PAGE and PAGES both print 1.
        runner.pageCount = 1;
        CsvSink sink(runner, file);
        runner.run(sink);
    } catch (const std::exception &e) {
        m_lastError = QString::fromStdString(e.what());
        return false;
    }
    if (!file.commit()) {
        m_lastError = QStringLiteral("Nie można zapisać pliku %1").arg(fileName);
        return false;
    }
    return true;
}

bool TVxlReport::ExportToXLSX(const QString &fileName)
{
    m_lastError.clear();
    // All rows are collected before the workbook is created, so a failing expression leaves
    // neither a half-made file nor a workbook to release.
    QList<QList<SheetSink::Cell>> rows;
    try {
        ReportRunner runner(*this, m_layout);
        runner.pageCount = 1;
        SheetSink sink(runner);
        runner.run(sink);
        rows = sink.rows;
    } catch (const std::exception &e) {
        m_lastError = QString::fromStdString(e.what());
        return false;
    }
    lxw_workbook *book = workbook_new(QFile::encodeName(fileName).constData());
    if (!book) {
        m_lastError = QStringLiteral("Nie można zapisać pliku %1").arg(fileName);
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // A layout wider than tall prints its sheet across the page as well.
    if (m_layout.pageWidth > m_layout.pageHeight)
        worksheet_set_landscape(sheet);
    // One format per pair of mask and bold, shared by the cells that use it, so that the workbook
    // doesn't gain a new format with each cell. The workbook owns the formats.
    std::map<std::pair<QString, bool>, lxw_format *> formats;
    auto formatOf = [&](const QString &mask, bool bold) -> lxw_format * {
        if (mask.isEmpty() && !bold)
            return nullptr;
        // The lookup inserts a null entry for a new pair, and the reference lets the block below
        // fill it in place.
        lxw_format *&f = formats[{mask, bold}];
        if (!f) {
            f = workbook_add_format(book);
            if (!mask.isEmpty())
                format_set_num_format(f, excelFormat(mask).toUtf8().constData());
            if (bold)
                format_set_bold(f);
        }
        return f;
    };
    for (int r = 0; r < rows.size(); ++r)
        for (const SheetSink::Cell &c : rows[r]) {
            if (c.column < 0)
                continue;
            // Numbers are written unformatted with a matching mask, so that Excel can calculate
            // with them. Other values go in as their formatted text, and empty ones leave the cell
            // blank.
            if (c.number)
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c.column), double(c.value.number.toExtended()),
                                       formatOf(c.format, c.bold));
            else if (!c.text.isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c.column), c.text.toUtf8().constData(),
                                       formatOf({}, c.bold));
        }
    // The file is written here, so an unwritable path shows up only now. The call also frees the
    // workbook with its sheet and formats, which must not be used afterwards.
    const lxw_error rc = workbook_close(book);
    if (rc != LXW_NO_ERROR) {
        m_lastError = QStringLiteral("Nie można zapisać pliku %1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    return true;
}

} // namespace vask
