/*
 * Fills a print template with data and sends the result to a file or a printer. WinPrint leads
 * through DoWinPrint and PrintToFile to FillTemplate; fill gets source, image and tokens from the
 * template factory, compiles the image into a tree, lets Filler walk it against the source, and
 * has writePages cut the lines into pages. The printout is held in memory until the source is
 * closed, so a failed fill writes nothing. An exception in a stage is logged once, becomes
 * StageFailed and ends as -5 with a reason for the user; codes set by the source are passed on.
 */
#include "print/vorbenk.h"

#include "core/log/stacktrace.h"
#include "core/util/codepages.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/templateoutput.h"
#include "print/templatetokens.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vask {

namespace {

// Neither pointer is owned here: whoever sets one must keep the object alive while prints may use
// it. The two below are owned, made by InitPrintManager and freed by DonePrintManager.
std::atomic<IPrinterSetup *> g_setup{nullptr};
std::atomic<IPrintFactory *> g_factory{nullptr};
std::unique_ptr<TTemplateFactory> g_templateFactory;
std::unique_ptr<TTemplatePrinter> g_templatePrinter;

// An exception of a stage, already logged; ends the fill with -5.
struct StageFailed
{
};

// One piece of an image line: fixed text or the placement of a field.
struct Segment
{
    QString text;
    TFieldToken *field = nullptr;
};

struct Node
{
    enum Kind { Line, Block, Head, Foot } kind = Line;
    std::vector<Segment> segments;   // Line
    TBlockToken *block = nullptr;    // Block
    std::vector<Node> children;      // Block, Head, Foot
};

// A marker fills a line by itself. '[[12' and '[[ 12' open block 12, ']]12' ends it; '[[12 Razem'
// is an ordinary line to print.
const QRegularExpression &markerPattern()
{
    static const QRegularExpression re(QStringLiteral("^(\\[\\[|\\]\\])\\s*(\\d+|[HhSs])$"));
    return re;
}

// Cuts an image line into fixed text and fields. With field 3 ten columns wide, '{3}' takes up 3
// columns of the image, so up to 7 blanks after it are dropped; when all 7 are there, what follows
// prints in the column where it was drawn. A field without width drops none.
std::vector<Segment> compileLine(const QString &line, const TTemplateTokens &tokens)
{
    std::vector<Segment> segments;
    QString text;
    qsizetype skip = 0;   // columns of a width field's span still to drop
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('{')) {
            const qsizetype close = line.indexOf(QLatin1Char('}'), i + 1);
            bool ok = false;
            const int number = close > i + 1 ? QStringView(line).mid(i + 1, close - i - 1).toInt(&ok) : 0;
            // toInt would take a sign too, so '{-3}' is turned away by its first character. Braces
            // with no known field number stay as text; that is how '{STRONA}' lives on until
            // pageLine replaces it.
            TFieldToken *field = ok && line[i + 1].isDigit() ? tokens.Field(number) : nullptr;
            if (field) {
                segments.push_back({text, nullptr});
                text.clear();
                segments.push_back({QString(), field});
                const qsizetype placeholder = close - i + 1;
                skip = field->Width() > placeholder ? field->Width() - placeholder : 0;
                i = close;
                continue;
            }
        }
        if (skip > 0 && line[i] == QLatin1Char(' ')) {
            --skip;
            continue;
        }
        skip = 0;
        text += line[i];
    }
    if (!text.isEmpty() || segments.empty())
        segments.push_back({text, nullptr});
    return segments;
}

// The image as a tree of lines, blocks, head and foot.
std::vector<Node> compileImage(TTextFileLines &image, TTemplateTokens &tokens)
{
    std::vector<Node> root;
    // Markers must nest: '[[1', '[[2', ']]1' is refused because 2 is the innermost open one. Names
    // are compared as text after upper-casing, so 'h' ends 'H', but '01' doesn't end '1'.
    std::vector<std::pair<std::vector<Node> *, QString>> open;   // where lines go, the open marker
    std::vector<Node> *target = &root;
    std::vector<std::vector<Node> *> targets;
    std::vector<char> buffer(TTextFileLines::MaxLineLength + 1);
    for (quint16 r = image.GetFirst(buffer.data()); r == 0; r = image.GetNext(buffer.data())) {
        const QString line = decodeCodePage(QByteArray(buffer.data()), CodePage::Windows1250);
        const auto m = markerPattern().match(line.trimmed());
        if (!m.hasMatch()) {
            Node node;
            node.segments = compileLine(line, tokens);
            target->push_back(std::move(node));
            continue;
        }
        const QString name = m.captured(2).toUpper();
        if (m.captured(1) == QLatin1String("[[")) {
            Node node;
            if (name == QLatin1String("H") || name == QLatin1String("S")) {
                node.kind = name == QLatin1String("H") ? Node::Head : Node::Foot;
            } else {
                node.kind = Node::Block;
                node.block = tokens.BlockFor(name.toInt());
            }
            target->push_back(std::move(node));
            targets.push_back(target);
            open.emplace_back(target, name);
            // The pointer stays good because lines are added only to the innermost open list: no
            // list above it grows, and so none moves its nodes, until the block is closed.
            target = &target->back().children;
        } else {
            if (open.empty() || open.back().second != name)
                throw std::runtime_error(
                    QStringLiteral("Niesparowany znacznik %1 we wzorcu - %2").arg(line.trimmed(), tokens.FileName())
                        .toStdString());
            target = targets.back();
            targets.pop_back();
            open.pop_back();
        }
    }
    if (!open.empty())
        throw std::runtime_error(QStringLiteral("Niezamknięty blok [[%1 we wzorcu - %2")
                                     .arg(open.back().second, tokens.FileName())
                                     .toStdString());
    return root;
}

// Brings text to exactly width columns, cutting what is too long; width 0 or less leaves it alone.
// Centred text gets the odd blank on the right: 'abc' in 8 columns has 2 blanks before and 3
// after.
QString aligned(const QString &text, int width, TFieldAlign align)
{
    if (width <= 0)
        return text;
    const qsizetype pad = width - text.size();
    if (pad <= 0)
        return text.left(width);
    switch (align) {
    case TFieldAlign::Right: return QString(pad, QLatin1Char(' ')) + text;
    case TFieldAlign::Center: return QString(pad / 2, QLatin1Char(' ')) + text + QString(pad - pad / 2, QLatin1Char(' '));
    case TFieldAlign::Left: break;
    }
    return text + QString(pad, QLatin1Char(' '));
}

// Walks the image, asking the source; lines go to the body, head or foot.
class Filler
{
public:
    Filler(TPrintSource &source, const TPrintErrorLog &log, const QString &info)
        : m_source(source), m_log(log), m_info(info)
    {
    }

    // Adds the nodes' lines to out, going down into blocks. Head and foot are collected apart from
    // the body, for writePages to repeat on each page, so they hold the values the source gave at
    // the time of their only fill.
    void fill(const std::vector<Node> &nodes, std::vector<QString> &out)
    {
        for (const Node &node : nodes) {
            switch (node.kind) {
            case Node::Line: fillLine(node, out); break;
            case Node::Head:
            case Node::Foot: {
                bool &done = node.kind == Node::Head ? m_headDone : m_footDone;
                if (!done) {
                    // Set before the children are filled. Inside a repeated block, the head or
                    // foot is filled on the first pass only.
                    done = true;
                    fill(node.children, node.kind == Node::Head ? head : foot);
                }
                break;
            }
            case Node::Block:
                // True leaves the whole block out. Otherwise its lines are filled once before
                // NextBlockRecord is asked, which answers true when there are no more records: for
                // three records it is asked three times, and the third answer is true.
                if (guarded(node.block->Number(), [&] { return m_source.SkipBlock(*node.block); }))
                    break;
                do
                    fill(node.children, out);
                while (!guarded(node.block->Number(), [&] { return m_source.NextBlockRecord(*node.block); }));
                break;
            }
        }
    }

    std::vector<QString> head, foot;

private:
    // The calls to the source during the fill go through here. Whatever they throw is logged with
    // the token's number and replaced by StageFailed, which TVorbenkEngine::fill turns into -5
    // without logging it again.
    template <class F>
    auto guarded(int number, F &&f) -> decltype(f())
    {
        try {
            return f();
        } catch (const std::exception &e) {
            m_log(QStringLiteral("PrintTemplate.GetStringForToken %1").arg(number), m_info, &e);
        } catch (...) {
            m_log(QStringLiteral("PrintTemplate.GetStringForToken %1").arg(number), m_info, nullptr);
        }
        throw StageFailed();
    }

    // Fills one image line, which may print as several. A field 10 wide at column 0 holding 'Jan'
    // and 'Kowalski' puts 'Jan' on the first line and 'Kowalski' under it in the same column;
    // fixed text isn't repeated on the added lines.
    void fillLine(const Node &node, std::vector<QString> &out)
    {
        struct Continuation
        {
            qsizetype column;
            QStringList lines;
            int width;
            TFieldAlign align;
        };
        // The line is laid out in a buffer kept from line to line and made a
        // text once: appending piece by piece to a text cost more than the
        // values themselves on a printout of thousands of lines.
        m_line.clear();
        std::vector<Continuation> more;
        qsizetype extra = 0;
        for (const Segment &s : node.segments) {
            if (!s.field) {
                put(s.text);
                continue;
            }
            TFieldToken &field = *s.field;
            guarded(field.Number(), [&] {
                // The token is the same object on each pass and still holds the last value;
                // without this a source that sets nothing would print it again.
                field.Clear();
                m_source.GetField(field);
                return true;
            });
            const QStringList &lines = field.Lines();
            const qsizetype column = qsizetype(m_line.size());
            putAligned(lines.isEmpty() ? QStringView() : QStringView(lines.front()), field.Width(), field.Align());
            if (field.Width() > 0 && lines.size() > 1) {
                // The lines are copied, since the same field may come again further along this
                // line and be given a new value.
                more.push_back({column, lines, field.Width(), field.Align()});
                extra = std::max(extra, lines.size() - 1);
            }
        }
        out.emplace_back(reinterpret_cast<const QChar *>(m_line.data()), qsizetype(m_line.size()));
        for (qsizetype k = 1; k <= extra; ++k) {
            QString line;
            for (const Continuation &c : more) {
                if (k >= c.lines.size())
                    continue;
                if (line.size() < c.column)
                    line += QString(c.column - line.size(), QLatin1Char(' '));
                line = line.left(c.column) + aligned(c.lines[k], c.width, c.align);
            }
            out.push_back(line);
        }
    }

    void put(QStringView text) { m_line.append(reinterpret_cast<const char16_t *>(text.data()), size_t(text.size())); }

    // aligned(), written onto the end of the line's buffer without the
    // pieces in between: a register places hundreds of thousands of fields.
    void putAligned(QStringView text, int width, TFieldAlign align)
    {
        if (width <= 0) {
            put(text);
            return;
        }
        const qsizetype pad = width - text.size();
        if (pad <= 0) {
            put(text.first(width));
            return;
        }
        const qsizetype before = align == TFieldAlign::Right ? pad : align == TFieldAlign::Center ? pad / 2 : 0;
        m_line.append(size_t(before), u' ');
        put(text);
        m_line.append(size_t(pad - before), u' ');
    }

    TPrintSource &m_source;
    const TPrintErrorLog &m_log;
    QString m_info;
    bool m_headDone = false;
    bool m_footDone = false;
    std::u16string m_line; // the line being laid out
};

// Puts the page number for '{STRONA}' and the page count for '{STRON}'. A number shorter than its
// mark pulls the rest of the line to the left: '{STRONA}|' on page 7 becomes '7|'.
QString pageLine(QString line, int page, int pages)
{
    line.replace(QLatin1String("{STRONA}"), QString::number(page));
    line.replace(QLatin1String("{STRON}"), QString::number(pages));
    return line;
}

void writePages(TTemplateOutput &output, const TPageFormat &format, const std::vector<QString> &head,
                const std::vector<QString> &body, const std::vector<QString> &foot)
{
    const qsizetype bodyCount = qsizetype(body.size());
    qsizetype capacity = bodyCount;
    int pages = 1;
    if (format.PageLength > 0) {
        // With 60 lines a page, 4 of head and 2 of foot, 54 are left for the body; 120 body lines
        // then need (120 + 53) / 54 = 3 pages. At least one body line is taken a page, or a head
        // and foot as tall as the page would stop the text from moving on. An empty body still
        // makes one page.
        capacity = std::max<qsizetype>(1, format.PageLength - qsizetype(head.size()) - qsizetype(foot.size()));
        pages = int(std::max<qsizetype>(1, (bodyCount + capacity - 1) / capacity));
    }
    // Without a form feed every page is filled up to its length; with one,
    // a page is filled up only to keep its foot at the bottom.
    const bool pad = format.PageLength > 0 && (!format.FormFeed || !foot.empty());
    output.Start();
    qsizetype next = 0;
    for (int page = 1; page <= pages; ++page) {
        qsizetype written = 0;
        for (const QString &line : head) {
            output.WriteLine(pageLine(line, page, pages));
            ++written;
        }
        for (qsizetype n = 0; n < capacity && next < bodyCount; ++n, ++next, ++written)
            output.WriteLine(body[size_t(next)]);
        // Brings the page up to where the foot begins. In the case above page 3 has 4 + 12 lines,
        // so 42 empty ones bring it to 58 and the 2 lines of foot end it at 60.
        if (pad)
            for (; written < format.PageLength - qsizetype(foot.size()); ++written)
                output.WriteLine(QString());
        for (const QString &line : foot) {
            output.WriteLine(pageLine(line, page, pages));
            ++written;
        }
        if (pad)
            for (; written < format.PageLength; ++written)
                output.WriteLine(QString());
        if (page < pages && format.FormFeed)
            output.NewPage();
    }
    output.Finish(true);
}

// The file an error's text ends with (" - " and the name) when there is no
// such file; empty otherwise.
QString missingFile(const QString &what)
{
    // Relies on the way file errors are worded here: reason, ' - ', name. The last dash counts,
    // since the reason may have one of its own. A file that does exist isn't reported as missing,
    // whatever else went wrong with it.
    const qsizetype at = what.lastIndexOf(QLatin1String(" - "));
    if (at < 0)
        return QString();
    const QString path = what.mid(at + 3).trimmed();
    return !path.isEmpty() && !QFileInfo::exists(path) ? path : QString();
}

// The data source's step a logged stage name stands for.
QString sourceStep(const QString &stageName)
{
    // Must match the text Filler::guarded puts before the number, or the user would see the raw
    // stage name.
    static const QString token = QStringLiteral("PrintTemplate.GetStringForToken ");
    if (stageName.startsWith(token))
        return QStringLiteral("źródło danych, znacznik %1").arg(stageName.mid(token.size()));
    if (stageName == QLatin1String("PrintTemplate.SetPrintSource"))
        return QStringLiteral("źródło danych, parametry");
    if (stageName == QLatin1String("PrintTemplate.Start"))
        return QStringLiteral("źródło danych, otwarcie");
    if (stageName == QLatin1String("PrintTemplate.Stop"))
        return QStringLiteral("źródło danych, zamknięcie");
    return stageName;
}

QString stageFailure(quint16 id, const QString &step, const std::exception *e)
{
    const QString what = e ? QString::fromUtf8(e->what()).trimmed() : QString();
    const QString file = missingFile(what);
    if (!file.isEmpty())
        return QStringLiteral("Wzorzec %1: brak pliku %2.").arg(id).arg(file);
    return QStringLiteral("Wzorzec %1 (%2): %3")
        .arg(id)
        .arg(step, what.isEmpty() ? QStringLiteral("nieznany błąd") : what);
}

} // namespace

namespace {

TUnprintedHandler &unprintedHandler()
{
    static TUnprintedHandler handler;
    return handler;
}

} // namespace

TUnprintedHandler SetUnprintedHandler(TUnprintedHandler handler)
{
    TUnprintedHandler old = std::move(unprintedHandler());
    unprintedHandler() = std::move(handler);
    return old;
}

IPrinterSetup *PrinterSetup()
{
    return g_setup.load();
}

void SetPrinterSetup(IPrinterSetup *setup)
{
    g_setup.store(setup);
}

IPrintFactory *PrintFactory()
{
    return g_factory.load();
}

void SetPrintFactory(IPrintFactory *factory)
{
    g_factory.store(factory);
}

quint16 TTemplateFactory::GetObjectsForTemplate(quint16 id, const TPrintTempContext &context,
                                                TTemplateTokens *&tokens, TTextFileLines *&image,
                                                TPrintSource *&source)
{
    m_lastPrinter = context.Printer;
    tokens = nullptr;
    image = nullptr;
    source = nullptr;
    // A built-in template wins over a registered one with the same number; an entry without a
    // function counts as none, here and in Knows.
    const auto it = m_builtIn.find(id);
    if (it != m_builtIn.end() && it->second)
        return it->second(id, context, source, image, tokens);
    return CallPrintTempFunc(id, context, source, image, tokens);
}

bool TTemplateFactory::Knows(quint16 id) const
{
    const auto it = m_builtIn.find(id);
    return (it != m_builtIn.end() && it->second) || IsPrintTempRegistered(id);
}

TPageFormat TVorbenkEngine::PageFormat() const
{
    // A format set for this one print comes first, then that of the report printer. Without
    // either, length 0 puts everything on one page.
    if (m_pageFormat)
        return *m_pageFormat;
    if (IPrinterSetup *setup = PrinterSetup())
        return setup->PageFormatOf(setup->ReportPrinterName()).value_or(TPageFormat{0, true});
    return TPageFormat{0, true};
}

void TVorbenkEngine::logError(const QString &stage, const QString &info, const std::exception *e) const
{
    if (m_errorLog)
        m_errorLog(stage, info, e);
    else
        TStackTrace::LogException(this, stage, info, e);
}

int TVorbenkEngine::FillTemplate(quint16 id, TTemplateOutput *output, void *record)
{
    m_lastError.clear();
    // Stays false until the whole printout is written. DoWinPrint goes by this and not by the
    // result, since a non-zero code can come with a full printout.
    m_written = false;
    // A code or refusal is the print's own: none is left over from an earlier
    // print, none stays for the next one, whichever way this one ends.
    m_resultCode = 0;
    m_refusal.clear();
    const int result = fill(id, output, record);
    m_resultCode = 0;
    m_refusal.clear();
    if (result == 0)
        m_lastError.clear();
    return result;
}

// Runs the stages in order: get the objects, compile the image, set parameters, open, fill, close,
// write. The answer is 0 for success, -1 without an output, -2 without a factory, -3 for
// parameters the source turned down, -5 for a failed stage and kPrintRefused for a refusal; other
// codes come from the factory or the source.
int TVorbenkEngine::fill(quint16 id, TTemplateOutput *output, void *record)
{
    const TPageFormat format = PageFormat();
    // Used up before the first return, so a format set for this print can't reach the next one.
    m_pageFormat.reset();
    if (!output) {
        setLastError(QStringLiteral("Wzorzec %1: brak miejsca zapisu wydruku.").arg(id));
        return -1;
    }
    const QString info = QStringLiteral("Wzorzec %1").arg(id);
    if (!m_factory) {
        logError(QStringLiteral("TVorbenkEngine.FillTemplate"), QStringLiteral("Błąd inicjalizacji wzorców wydruków!"),
                 nullptr);
        setLastError(QStringLiteral("Wzorzec %1: błąd inicjalizacji wzorców wydruków.").arg(id));
        return -2;
    }
    // Logged under the stage's name; the reason says the step in words.
    auto logFailure = [&](const QString &stageName, const QString &step, const std::exception *e) {
        logError(stageName, info, e);
        setLastError(stageFailure(id, step, e));
    };
    const TPrintErrorLog log = [&](const QString &stageName, const QString &, const std::exception *e) {
        logFailure(stageName, sourceStep(stageName), e);
    };
    // Runs one stage and answers its result. An exception is logged here once; StageFailed was
    // logged where it arose and only passes through.
    auto stage = [&](const QString &name, const QString &step, auto &&f) {
        try {
            return f();
        } catch (const StageFailed &) {
            throw;
        } catch (const std::exception &e) {
            logFailure(name, step, &e);
        } catch (...) {
            logFailure(name, step, nullptr);
        }
        throw StageFailed();
    };

    TPrintSource *sourcePtr = nullptr;
    TTextFileLines *imagePtr = nullptr;
    TTemplateTokens *tokensPtr = nullptr;
    const TPrintTempContext context{static_cast<TTemplatePrinter *>(this), record, m_data};
    OldObjectPtr<TPrintSource> source;
    OldObjectPtr<TTextFileLines> image;
    OldObjectPtr<TTemplateTokens> tokens;
    // The nodes point at tokens owned above; being declared later, the tree is destroyed before
    // them.
    std::vector<Node> tree;
    const QString objects = QStringLiteral("TemplateFactory.GetObjectsForTemplate");
    const QString loading = QStringLiteral("wczytanie wzorca");
    try {
        const quint16 answer = stage(objects, loading, [&] {
            // Its destructor hands the bare pointers to their owners on return and on an exception
            // alike, so objects made before a factory function threw are still taken over.
            struct Own
            {
                TPrintSource *&s; TTextFileLines *&i; TTemplateTokens *&t;
                OldObjectPtr<TPrintSource> &os; OldObjectPtr<TTextFileLines> &oi; OldObjectPtr<TTemplateTokens> &ot;
                ~Own() { os.reset(s); oi.reset(i); ot.reset(t); }
            } own{sourcePtr, imagePtr, tokensPtr, source, image, tokens};
            return m_factory->GetObjectsForTemplate(id, context, tokensPtr, imagePtr, sourcePtr);
        });
        if (answer != 0) {
            if (answer == 1 && !m_factory->Knows(id))
                setLastError(QStringLiteral("Wzorzec %1: program nie ma takiego wzorca wydruku.").arg(id));
            else
                setLastError(QStringLiteral("Wzorzec %1: przygotowanie wzorca zwróciło kod %2.").arg(id).arg(answer));
            return answer;
        }
        if (!source || !image || !tokens) {
            const std::runtime_error missing("Brak obiektów wzorca");
            logFailure(objects, loading, &missing);
            return -5;
        }
        tree = stage(objects, loading, [&] { return compileImage(*image, *tokens); });
    } catch (const StageFailed &) {
        return -5;
    }

    const QString stop = QStringLiteral("PrintTemplate.Stop");
    // Used on every way out once SetParams has been called, after a failed SetParams or Open too,
    // so a source must bear Close without having been opened.
    auto close = [&] {
        try {
            stage(stop, sourceStep(stop), [&] {
                source->Close();
                return true;
            });
        } catch (const StageFailed &) {
            return false;
        }
        return true;
    };

    bool ok = false;
    const QString params = QStringLiteral("PrintTemplate.SetPrintSource");
    try {
        ok = stage(params, sourceStep(params), [&] { return source->SetParams(record); });
    } catch (const StageFailed &) {
        close();
        return -5;
    }
    if (!ok) {
        setLastError(QStringLiteral("Wzorzec %1: źródło danych nie przyjęło parametrów wydruku.").arg(id));
        close();
        return -3;
    }
    const QString start = QStringLiteral("PrintTemplate.Start");
    try {
        stage(start, sourceStep(start), [&] {
            source->Open();
            return true;
        });
    } catch (const StageFailed &) {
        m_resultCode = 0;
        m_refusal.clear();
        close();
        return -5;
    }
    // A refusal carries its own text for the user and is looked at before the code. Either one set
    // by now ends the print with nothing filled or written.
    if (!m_refusal.isEmpty()) {
        m_resultCode = 0;
        setLastError(m_refusal);
        m_refusal.clear();
        close();
        return kPrintRefused;
    }
    if (m_resultCode != 0) {
        const int code = m_resultCode;
        m_resultCode = 0;
        setLastError(QStringLiteral("Wzorzec %1: źródło danych zwróciło kod %2.").arg(id).arg(code));
        close();
        return code;
    }

    std::vector<QString> body;
    Filler filler(*source, log, info);
    try {
        filler.fill(tree, body);
    } catch (const StageFailed &) {
        close();
        return -5;
    }
    // The source must also close well before a byte is written; a failure here costs the whole
    // printout.
    if (!close())
        return -5;
    source.reset();
    // A code set during the fill (a value it could not find) still prints
    // what was filled; the print answers the code.
    const int lateCode = m_resultCode;
    try {
        stage(stop, QStringLiteral("zapis wydruku"), [&] {
            try {
                writePages(*output, format, filler.head, body, filler.foot);
            } catch (...) {
                // Lets the output drop its partial file before the error goes on to the stage.
                // When the error came from Finish(true) itself this is a second call, and
                // TFileTemplateOutput, its file closed by then, has nothing left to do.
                output->Finish(false);
                throw;
            }
            return true;
        });
    } catch (const StageFailed &) {
        return -5;
    }
    m_written = true;
    if (lateCode != 0) {
        setLastError(QStringLiteral("Wzorzec %1: źródło danych zwróciło kod %2.").arg(id).arg(lateCode));
        return lateCode;
    }
    return 0;
}

// fileName works both ways: an empty one is given a unique name, which the caller gets back. The
// page format comes from the named printer, or the report printer if none is named, and is good
// for this fill only.
int TTemplatePrinter::PrintToFile(quint16 id, void *record, QString &fileName, const QString &printerName)
{
    if (fileName.isEmpty())
        fileName = UniqueFileName(QStringLiteral(".PRT"));
    TPageFormat format{0, true};
    if (IPrinterSetup *setup = PrinterSetup()) {
        const QString name = printerName.isEmpty() ? setup->ReportPrinterName() : printerName;
        format = setup->PageFormatOf(name).value_or(TPageFormat{0, true});
    }
    SetPageFormat(format);
    OldObjectPtr<TFileTemplateOutput> output(new TFileTemplateOutput(fileName));
    return FillTemplate(id, output.get(), record);
}

int TTemplatePrinter::DoWinPrint(quint16 id, void *record, int copies, const QString &printerName,
                                 const QString &title)
{
    QString file = UniqueFileName(QStringLiteral(".PRT"));
    const int result = PrintToFile(id, record, file, printerName);
    IPrintFactory *factory = PrintFactory();
    // A code the source set during the fill leaves a whole printout: it goes
    // to the printer and the caller still gets the code.
    if (!LastFillWritten() || !factory) {
        QFile::remove(file);
        return result;
    }
    QString name = printerName;
    if (name.isEmpty())
        if (IPrinterSetup *setup = PrinterSetup())
            name = setup->ReportPrinterName();
    // The answer stays the fill's code even when the factory can't print; that case goes to the
    // handler alone, with the file, its title and the printer.
    if (!factory->Print(name, file, true, copies, title) && unprintedHandler())
        unprintedHandler()(file, title, name);
    return result;
}

// Outer entry for a print: an exception from the work below doesn't get past it but ends as -5
// with a logged reason. data belongs to this call and reaches the template's functions through the
// context; m_data is emptied before returning so that a later print can't find it.
int TTemplatePrinter::WinPrint(quint16 id, void *record, int copies, const QString &printerName,
                               const QString &title, TPrintDataSource *data)
{
    OldObjectPtr<TPrintDataSource> own(data);
    m_data = data;
    clearLastError();
    int result;
    const QString step = QStringLiteral("drukowanie");
    try {
        result = DoWinPrint(id, record, copies, printerName, title);
    } catch (const std::exception &e) {
        logError(QStringLiteral("TTemplatePrinter.WinPrint"), QStringLiteral("Wzorzec %1").arg(id), &e);
        setLastError(stageFailure(id, step, &e));
        result = -5;
    } catch (...) {
        logError(QStringLiteral("TTemplatePrinter.WinPrint"), QStringLiteral("Wzorzec %1").arg(id), nullptr);
        setLastError(stageFailure(id, step, nullptr));
        result = -5;
    }
    m_data = nullptr;
    return result;
}

// Adds the reason of the last failed print on a line of its own; without a printer or a reason the
// message is unchanged.
QString WithPrintReason(const QString &message, const TVorbenkEngine *printer)
{
    if (!printer || printer->LastError().isEmpty())
        return message;
    return message + QLatin1Char('\n') + printer->LastError();
}

TTemplateFactory *TemplateFactory()
{
    return g_templateFactory.get();
}

TTemplatePrinter *TemplatePrinter()
{
    return g_templatePrinter.get();
}

bool InitPrintManager(const QString &templateFolder, const QString &tempFolder)
{
    SetPTPath(templateFolder);
    SetPrintTempDir(tempFolder);
    // A second call changes the folders but keeps both objects, so pointers already handed out
    // stay good.
    if (!g_templateFactory)
        g_templateFactory = std::make_unique<TTemplateFactory>();
    if (!g_templatePrinter)
        g_templatePrinter = std::make_unique<TTemplatePrinter>(g_templateFactory.get());
    return true;
}

void DonePrintManager()
{
    // The printer was given a bare pointer to the factory and so has to go first.
    g_templatePrinter.reset();
    g_templateFactory.reset();
}

} // namespace vask
