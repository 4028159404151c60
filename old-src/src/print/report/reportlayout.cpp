/*
 * Finds report layouts by name and reads them from JSON into a ReportLayout. loadLayout goes
 * through findLayoutFile and loadLayoutFile to parseLayout, which first parses the whole text into
 * a node tree and then has Reader walk it from the root through bands and cells to runs. Reader
 * checks names, types and ranges on the way and throws LayoutError at the first problem, so a
 * caller gets a complete layout or none. The layout folder is the one piece of shared state here
 * and is read and written under a mutex.
 */
#include "print/report/reportlayout.h"

#include "platform/installpaths.h"
#include "print/report/layoutjson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace vask::report {

// Returns the first band of the kind in file order, or nullptr. The pointer leads into the bands
// list, so adding or removing bands can invalidate it.
LayoutBand *ReportLayout::band(LayoutBand::Kind kind)
{
    for (LayoutBand &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

const LayoutBand *ReportLayout::band(LayoutBand::Kind kind) const
{
    return const_cast<ReportLayout *>(this)->band(kind);
}

// For kinds that may occur more than once, such as group headers: the result keeps file order, and
// its pointers lead into the bands list just as those from band() do.
QList<LayoutBand *> ReportLayout::bandsOf(LayoutBand::Kind kind)
{
    QList<LayoutBand *> out;
    for (LayoutBand &b : bands)
        if (b.kind == kind)
            out << &b;
    return out;
}

bool ReportLayout::hasDataCells() const
{
    const LayoutBand *b = band(LayoutBand::MasterData);
    return b && !b->cells.isEmpty();
}

namespace {

// Carries the file name for messages and otherwise holds no state, so its methods can be called in
// any order. The getters treat an absent member as "use the default" but refuse one of the wrong
// type, including an explicit null.
struct Reader
{
    QString file;

    [[noreturn]] void fail(const JsonNode &n, const QString &what) const { throw LayoutError(file, n.line, what); }

    // Must run before the getters on a node: it makes sure the node is an object and turns a
    // misspelt name into an error, where the getters would silently fall back to the default. The
    // error names the line of the unknown member's value, not that of the object.
    void onlyMembers(const JsonNode &n, std::initializer_list<const char *> allowed, const QString &what) const
    {
        if (n.kind != JsonNode::Object)
            fail(n, QStringLiteral("%1 musi być obiektem").arg(what));
        for (const auto &m : n.members) {
            bool known = false;
            for (const char *a : allowed)
                known = known || m.first == QLatin1String(a);
            if (!known)
                throw LayoutError(file, m.second.line, QStringLiteral("nieznane pole \"%1\" (%2)").arg(m.first, what));
        }
    }

    QString string(const JsonNode &n, const char *name, const QString &def = {}) const
    {
        const JsonNode *m = n.member(QLatin1String(name));
        if (!m)
            return def;
        if (m->kind != JsonNode::String)
            fail(*m, QStringLiteral("pole \"%1\" musi być tekstem").arg(QLatin1String(name)));
        return m->text;
    }

    double number(const JsonNode &n, const char *name, double def) const
    {
        const JsonNode *m = n.member(QLatin1String(name));
        if (!m)
            return def;
        if (m->kind != JsonNode::Number)
            fail(*m, QStringLiteral("pole \"%1\" musi być liczbą").arg(QLatin1String(name)));
        return m->text.toDouble();
    }

    // Keeps "not given" apart from false, so that a font can tell an inherited weight from one
    // switched off. Callers with a fixed default add value_or().
    std::optional<bool> boolean(const JsonNode &n, const char *name) const
    {
        const JsonNode *m = n.member(QLatin1String(name));
        if (!m)
            return std::nullopt;
        if (m->kind != JsonNode::Bool)
            fail(*m, QStringLiteral("pole \"%1\" musi mieć wartość true lub false").arg(QLatin1String(name)));
        return m->boolean;
    }

    QColor color(const JsonNode &n, const char *name) const
    {
        const QString s = string(n, name);
        if (s.isEmpty())
            return {};
        QColor c = QColor::fromString(s);
        // QColor also accepts colour names such as "red", so the leading # is checked separately.
        // Dereferencing member() is sound here because a non-empty string can only have come from
        // an existing member.
        if (!c.isValid() || !s.startsWith(QLatin1Char('#')))
            fail(*n.member(QLatin1String(name)), QStringLiteral("niepoprawny kolor \"%1\" (oczekiwano #RRGGBB)").arg(s));
        return c;
    }

    CellFont font(const JsonNode &parent) const
    {
        CellFont f;
        const JsonNode *n = parent.member(QStringLiteral("font"));
        if (!n)
            return f;
        onlyMembers(*n, {"family", "size", "bold", "italic"}, QStringLiteral("font"));
        f.family = string(*n, "family");
        // Size 0 stands for "not set", which is why it passes the range check; parseLayout then
        // leaves the layout's default size in place.
        f.size = number(*n, "size", 0);
        if (f.size < 0 || f.size > 200)
            fail(*n, QStringLiteral("niepoprawny rozmiar czcionki"));
        f.bold = boolean(*n, "bold");
        f.italic = boolean(*n, "italic");
        return f;
    }

    LayoutCell cell(const JsonNode &n) const
    {
        onlyMembers(n, {"kind", "x", "y", "width", "height", "text", "field", "expression", "format", "align",
                        "valign", "wrap", "font", "border", "fill", "barcode", "runs"},
                    QStringLiteral("komórka"));
        LayoutCell c;
        c.line = n.line;
        const QString kind = string(n, "kind");
        if (kind == QLatin1String("text"))
            c.kind = LayoutCell::Text;
        else if (kind == QLatin1String("field"))
            c.kind = LayoutCell::Field;
        else if (kind == QLatin1String("expression"))
            c.kind = LayoutCell::Expression;
        else if (kind == QLatin1String("barcode"))
            c.kind = LayoutCell::Barcode;
        else
            fail(n, QStringLiteral("nieznany rodzaj komórki \"%1\"").arg(kind));
        // A cell without a size becomes 20 by 5 mm. The check below refuses an explicit zero or
        // negative size.
        c.rect = QRectF(number(n, "x", 0), number(n, "y", 0), number(n, "width", 20), number(n, "height", 5));
        if (c.rect.width() <= 0 || c.rect.height() <= 0)
            fail(n, QStringLiteral("komórka musi mieć dodatnią szerokość i wysokość"));
        c.format = string(n, "format");
        // Runs replace the cell's text and expression, so this branch refuses either beside them
        // and returns early. Going on would reject an Expression cell for its missing
        // "expression". The barcode check is repeated here because the one further down is not
        // reached.
        if (const JsonNode *runs = n.member(QStringLiteral("runs"))) {
            if (c.kind != LayoutCell::Text && c.kind != LayoutCell::Expression)
                fail(*runs, QStringLiteral("pole \"runs\" tylko w komórce tekstu lub wyrażenia"));
            if (n.member(QStringLiteral("text")) || n.member(QStringLiteral("expression")))
                fail(*runs, QStringLiteral("pole \"runs\" zamiast pól \"text\" i \"expression\""));
            if (runs->kind != JsonNode::Array || runs->items.isEmpty())
                fail(*runs, QStringLiteral("pole \"runs\" musi być niepustą tablicą"));
            if (n.member(QStringLiteral("barcode")))
                fail(n, QStringLiteral("pole \"barcode\" tylko w komórce kodu kreskowego"));
            for (const JsonNode &r : runs->items)
                c.runs << run(r);
            // the pieces carry the text; both kinds print them alike
            c.kind = LayoutCell::Text;
            return finishCell(n, c);
        }
        c.text = string(n, "text");
        switch (c.kind) {
        case LayoutCell::Text:
            break;
        case LayoutCell::Field:
            c.source = string(n, "field");
            if (c.source.isEmpty())
                fail(n, QStringLiteral("komórka pola bez nazwy pola"));
            // A field needs no parsing: its expression is a single name node built by hand. The
            // loop below therefore has to refuse anything but letters, digits and underscores, so
            // "a+b" is an error here and not a sum.
            c.expr.op = ExprNode::Name;
            c.expr.name = c.source;
            for (QChar ch : c.source)
                if (!ch.isLetterOrNumber() && ch != QLatin1Char('_'))
                    fail(n, QStringLiteral("niepoprawna nazwa pola \"%1\"").arg(c.source));
            break;
        case LayoutCell::Expression:
        case LayoutCell::Barcode:
            c.source = string(n, "expression");
            if (c.source.isEmpty())
                fail(n, QStringLiteral("komórka bez wyrażenia"));
            c.expr = parseExpression(c.source, file, n.line);
            break;
        }
        if (c.kind == LayoutCell::Barcode) {
            const QString b = string(n, "barcode").toLower();
            if (b == QLatin1String("ean8"))
                c.barcode = BarcodeKind::Ean8;
            else if (b == QLatin1String("ean13"))
                c.barcode = BarcodeKind::Ean13;
            else if (b == QLatin1String("code39"))
                c.barcode = BarcodeKind::Code39;
            else if (b == QLatin1String("code128"))
                c.barcode = BarcodeKind::Code128;
            else if (b == QLatin1String("qr"))
                c.barcode = BarcodeKind::Qr;
            else if (b == QLatin1String("itf"))
                c.barcode = BarcodeKind::Itf;
            else
                fail(n, QStringLiteral("nieznany rodzaj kodu kreskowego \"%1\"").arg(b));
        } else if (n.member(QStringLiteral("barcode"))) {
            fail(n, QStringLiteral("pole \"barcode\" tylko w komórce kodu kreskowego"));
        }
        return finishCell(n, c);
    }

    LayoutRun run(const JsonNode &n) const
    {
        onlyMembers(n, {"text", "expression", "bold"}, QStringLiteral("fragment tekstu"));
        LayoutRun r;
        r.line = n.line;
        const bool literal = n.member(QStringLiteral("text")) != nullptr;
        r.isExpression = n.member(QStringLiteral("expression")) != nullptr;
        // Equal flags mean that both members are present or neither is, and exactly one is
        // required. Presence counts, not content, so an empty "text" is accepted while an empty
        // "expression" is refused below.
        if (literal == r.isExpression)
            fail(n, QStringLiteral("fragment tekstu musi mieć jedno z pól \"text\" i \"expression\""));
        if (literal) {
            r.text = string(n, "text");
        } else {
            r.source = string(n, "expression");
            if (r.source.isEmpty())
                fail(n, QStringLiteral("fragment tekstu bez wyrażenia"));
            r.expr = parseExpression(r.source, file, n.line);
        }
        r.bold = boolean(n, "bold").value_or(false);
        return r;
    }

    // The last step for cells with and without runs: reads the members they share. It takes the
    // half-built cell by value and returns the completed copy, so callers must use the result.
    LayoutCell finishCell(const JsonNode &n, LayoutCell c) const
    {
        const QString align = string(n, "align", QStringLiteral("left"));
        Qt::Alignment h;
        if (align == QLatin1String("left"))
            h = Qt::AlignLeft;
        else if (align == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (align == QLatin1String("justify"))
            h = Qt::AlignLeft;
        else
            fail(n, QStringLiteral("niepoprawne wyrównanie \"%1\"").arg(align));
        const QString valign = string(n, "valign", QStringLiteral("center"));
        Qt::Alignment v;
        if (valign == QLatin1String("top"))
            v = Qt::AlignTop;
        else if (valign == QLatin1String("center"))
            v = Qt::AlignVCenter;
        else if (valign == QLatin1String("bottom"))
            v = Qt::AlignBottom;
        else
            fail(n, QStringLiteral("niepoprawne wyrównanie pionowe \"%1\"").arg(valign));
        c.align = h | v;
        c.wrap = boolean(n, "wrap").value_or(false);
        c.justify = align == QLatin1String("justify");
        if (c.justify && !c.wrap)
            fail(n, QStringLiteral("wyrównanie \"justify\" tylko z \"wrap\": true"));
        c.font = font(n);
        const QString border = string(n, "border");
        // Each letter sets one bit, so order and repeats do not matter: "lt" gives 1 | 2 = 3 and
        // "ltrb" gives 15. Capital letters are refused.
        for (QChar ch : border) {
            switch (ch.unicode()) {
            case 'l': c.borders |= LayoutCell::Left; break;
            case 't': c.borders |= LayoutCell::Top; break;
            case 'r': c.borders |= LayoutCell::Right; break;
            case 'b': c.borders |= LayoutCell::Bottom; break;
            default: fail(n, QStringLiteral("niepoprawna ramka \"%1\" (litery l, t, r, b)").arg(border));
            }
        }
        c.fill = color(n, "fill");
        return c;
    }

    LayoutBand band(const JsonNode &n) const
    {
        onlyMembers(n, {"kind", "height", "group", "stripe", "newPage", "cells"}, QStringLiteral("pasmo"));
        LayoutBand b;
        b.line = n.line;
        static const struct { const char *name; LayoutBand::Kind kind; } kinds[] = {
            {"reportTitle", LayoutBand::ReportTitle},   {"pageHeader", LayoutBand::PageHeader},
            {"columnHeader", LayoutBand::ColumnHeader}, {"groupHeader", LayoutBand::GroupHeader},
            {"masterData", LayoutBand::MasterData},     {"groupFooter", LayoutBand::GroupFooter},
            {"reportSummary", LayoutBand::ReportSummary}, {"pageFooter", LayoutBand::PageFooter},
        };
        const QString kind = string(n, "kind");
        bool found = false;
        for (const auto &k : kinds)
            if (kind == QLatin1String(k.name)) {
                b.kind = k.kind;
                found = true;
            }
        if (!found)
            fail(n, QStringLiteral("nieznany rodzaj pasma \"%1\"").arg(kind));
        b.height = number(n, "height", 5);
        if (b.height < 0 || b.height > 1000)
            fail(n, QStringLiteral("niepoprawna wysokość pasma"));
        b.group = string(n, "group");
        const bool grouped = b.kind == LayoutBand::GroupHeader || b.kind == LayoutBand::GroupFooter;
        // Compares "is a group band" with "has a group expression"; they must agree. A groupHeader
        // without "group" gives true != false and a masterData band with one gives false != true,
        // and both fail. The message is chosen by which side is wrong.
        if (grouped != !b.group.isEmpty())
            fail(n, grouped ? QStringLiteral("pasmo grupy bez pola \"group\"")
                            : QStringLiteral("pole \"group\" tylko w pasmach grup"));
        if (grouped)
            b.groupExpr = parseExpression(b.group, file, n.line);
        b.stripe = color(n, "stripe");
        b.newPage = boolean(n, "newPage").value_or(false);
        // A band may leave out "cells" and then stays empty, keeping its height; a value that is
        // present must be an array.
        if (const JsonNode *cells = n.member(QStringLiteral("cells"))) {
            if (cells->kind != JsonNode::Array)
                fail(*cells, QStringLiteral("pole \"cells\" musi być tablicą"));
            for (const JsonNode &c : cells->items)
                b.cells << cell(c);
        }
        return b;
    }
};

// Guards the string returned by folderSetting(); hold it for as long as the returned reference is
// in use.
QMutex g_folderLock;
QString &folderSetting()
{
    static QString folder;
    return folder;
}

} // namespace

ReportLayout parseLayout(const QString &text, const QString &file)
{
    const JsonNode root = parseJson(text, file);
    Reader r{file};
    r.onlyMembers(root, {"vrl", "name", "title", "page", "font", "bands"}, QStringLiteral("układ"));
    // A missing "vrl" reads as 0 and fails like a wrong version, so the member is mandatory.
    if (r.number(root, "vrl", 0) != 1)
        r.fail(root, QStringLiteral("nieznana wersja układu (oczekiwano \"vrl\": 1)"));
    ReportLayout l;
    l.file = file;
    // The defaults chain: without "name" the file name minus its last suffix is used, so "a.b.vrl"
    // gives "a.b", and without "title" the name is used. A member given as an empty string stays
    // empty.
    l.name = r.string(root, "name", QFileInfo(file).completeBaseName());
    l.title = r.string(root, "title", l.name);
    if (const JsonNode *page = root.member(QStringLiteral("page"))) {
        r.onlyMembers(*page, {"width", "height", "margins"}, QStringLiteral("strona"));
        l.pageWidth = r.number(*page, "width", l.pageWidth);
        l.pageHeight = r.number(*page, "height", l.pageHeight);
        if (const JsonNode *m = page->member(QStringLiteral("margins"))) {
            // The count and types are checked before the four values are assigned, in the order
            // left, top, right, bottom.
            if (m->kind != JsonNode::Array || m->items.size() != 4)
                r.fail(*m, QStringLiteral("pole \"margins\": cztery liczby (lewy, górny, prawy, dolny)"));
            double v[4];
            for (int i = 0; i < 4; ++i) {
                if (m->items[i].kind != JsonNode::Number)
                    r.fail(m->items[i], QStringLiteral("margines musi być liczbą"));
                v[i] = m->items[i].text.toDouble();
            }
            l.marginLeft = v[0];
            l.marginTop = v[1];
            l.marginRight = v[2];
            l.marginBottom = v[3];
        }
        // What remains between the margins must be positive. With the default 210 by 297 page and
        // margins of 10, 190 by 277 is left, so a layout without "page" needs no check. Giving
        // only "width": 20 leaves 20 - 10 - 10 = 0 and fails.
        if (l.pageWidth - l.marginLeft - l.marginRight <= 0 || l.pageHeight - l.marginTop - l.marginBottom <= 0)
            r.fail(*page, QStringLiteral("strona bez miejsca na treść"));
    }
    // Only the parts that the file sets replace the defaults, so the layout's font always ends up
    // with a family, a size, a weight and a slant.
    const CellFont f = r.font(root);
    if (!f.family.isEmpty())
        l.font.family = f.family;
    if (f.size > 0)
        l.font.size = f.size;
    // This tests whether the value was given, not whether it is true, so an explicit false is
    // copied as well.
    if (f.bold)
        l.font.bold = f.bold;
    if (f.italic)
        l.font.italic = f.italic;
    const JsonNode *bands = root.member(QStringLiteral("bands"));
    // A missing array is reported at the line of the root, one of the wrong type at its own line.
    // An empty array is accepted.
    if (!bands || bands->kind != JsonNode::Array)
        r.fail(bands ? *bands : root, QStringLiteral("układ bez tablicy \"bands\""));
    for (const JsonNode &b : bands->items)
        l.bands << r.band(b);
    return l;
}

ReportLayout loadLayoutFile(const QString &path)
{
    QFile f(path);
    const QString name = QFileInfo(path).fileName();
    if (!f.open(QIODevice::ReadOnly))
        throw LayoutError(name, 0, QStringLiteral("nie można otworzyć pliku: %1").arg(f.errorString()));
    return parseLayout(QString::fromUtf8(f.readAll()), name);
}

// Returns a copy made under the lock, so the caller can go on using it while another thread sets a
// new folder.
QString reportLayoutFolder()
{
    QMutexLocker lock(&g_folderLock);
    return folderSetting();
}

void setReportLayoutFolder(const QString &folder)
{
    QMutexLocker lock(&g_folderLock);
    folderSetting() = platform::mapWindowsPath(folder);
}

QString findLayoutFile(const QString &name)
{
    const QString fileName = name + QStringLiteral(".vrl");
    // The name must stay a single file name inside the folder, so separators of both styles are
    // refused as well as whatever isSafeRelativeName() rejects. A refused name gives the same
    // empty result as one that is not found.
    if (name.isEmpty() || !platform::isSafeRelativeName(fileName) || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QLatin1Char('\\')))
        return {};
    // The set folder comes first, so a file there takes the place of a built-in layout of the same
    // name. A folder that does not exist lists no entries, and the search moves on.
    for (const QString &folder : {reportLayoutFolder(), QStringLiteral(":/vask/report/layouts")}) {
        if (folder.isEmpty())
            continue;
        QDir dir(folder);
        // Listing the entries makes the match independent of case even where the file system is
        // not: "Invoice" finds "invoice.VRL", and the path returned uses the spelling on disk.
        for (const QString &entry : dir.entryList(QDir::Files))
            if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
    }
    return {};
}

ReportLayout loadLayout(const QString &name)
{
    const QString path = findLayoutFile(name);
    // The empty path has to be caught here, since loadLayoutFile would report a failed open
    // without the layout's name.
    if (path.isEmpty())
        throw LayoutError(name + QStringLiteral(".vrl"), 0, QStringLiteral("brak układu wydruku"));
    return loadLayoutFile(path);
}

} // namespace vask::report
