/*
 * Turns the text of a layout expression into a tree of ExprNode and computes that tree for a data
 * line. ExprParser descends from sums through products and signs to single terms, so the nesting
 * of the tree carries the precedence. Between parsing and evaluate, names need their source and
 * aggregates their slot set in the nodes; evaluate then takes their values from the EvalContext.
 * Syntax errors raise LayoutError, while errors of evaluation raise std::runtime_error.
 * appendEvaluated repeats the '+' rules of evaluate for output, so the two must change together.
 */
#include "print/report/reportexpr.h"

#include "print/report/layoutjson.h"

#include <QVarLengthArray>

#include <deque>
#include <stdexcept>

namespace vask::report {

namespace {

// Recursive descent over one text with m_pos as the only moving state. The text is held by
// reference and must outlive the parser, as it does in parseExpression, where the parser is a
// temporary.
class ExprParser
{
public:
    ExprParser(const QString &s, const QString &file, int line) : m_s(s), m_file(file), m_line(line) {}

    ExprNode parse()
    {
        ExprNode n = sum();
        skip();
        // A complete expression must use up the whole text. In "2 3" the sum ends after 2, and the
        // 3 left over is an error rather than being dropped.
        if (m_pos < m_s.size())
            fail(QStringLiteral("nieoczekiwany znak \"%1\" w wyrażeniu \"%2\"").arg(m_s[m_pos]).arg(m_s));
        return n;
    }

private:
    [[noreturn]] void fail(const QString &what) const { throw LayoutError(m_file, m_line, what); }

    void skip()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
    }

    // Moves past spaces even when the sign does not match, so the grammar methods may try one sign
    // after another without skipping spaces themselves.
    bool take(QChar c)
    {
        skip();
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    static ExprNode binary(ExprNode::Op op, ExprNode a, ExprNode b)
    {
        ExprNode n;
        n.op = op;
        n.args = {std::move(a), std::move(b)};
        return n;
    }

    // The loop hangs each new operand to the right of what was read so far, which makes the signs
    // left-associative: 10 - 4 - 3 is (10 - 4) - 3 = 3. appendEvaluated relies on this shape of a
    // '+' chain.
    ExprNode sum()
    {
        ExprNode n = product();
        for (;;) {
            if (take(QLatin1Char('+')))
                n = binary(ExprNode::Add, std::move(n), product());
            else if (take(QLatin1Char('-')))
                n = binary(ExprNode::Subtract, std::move(n), product());
            else
                return n;
        }
    }

    ExprNode product()
    {
        ExprNode n = unary();
        for (;;) {
            if (take(QLatin1Char('*')))
                n = binary(ExprNode::Multiply, std::move(n), unary());
            else if (take(QLatin1Char('/')))
                n = binary(ExprNode::Divide, std::move(n), unary());
            else
                return n;
        }
    }

    // Calls itself, so signs may be repeated: --5 is a Negate within a Negate. A sign binds
    // tighter than '*', and -2 * 3 multiplies the negated 2.
    ExprNode unary()
    {
        if (take(QLatin1Char('-'))) {
            ExprNode n;
            n.op = ExprNode::Negate;
            n.args = {unary()};
            return n;
        }
        return primary();
    }

    ExprNode primary()
    {
        skip();
        if (m_pos >= m_s.size())
            fail(QStringLiteral("niepełne wyrażenie \"%1\"").arg(m_s));
        const QChar c = m_s[m_pos];
        if (take(QLatin1Char('('))) {
            ExprNode n = sum();
            if (!take(QLatin1Char(')')))
                fail(QStringLiteral("brak \")\" w wyrażeniu \"%1\"").arg(m_s));
            return n;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++m_pos;
            // The text runs to the next quote of the same kind. There is no escape, but the other
            // kind may stand inside, as in "it's".
            const qsizetype end = m_s.indexOf(c, m_pos);
            if (end < 0)
                fail(QStringLiteral("tekst bez końca w wyrażeniu \"%1\"").arg(m_s));
            ExprNode n;
            n.literal = Value::ofText(m_s.mid(m_pos, end - m_pos));
            m_pos = end + 1;
            return n;
        }
        // A number must begin with a digit, so .5 is refused as an unexpected sign. The loop takes
        // digits and dots freely and leaves it to fromDecimalString to judge the result.
        if (c.isDigit()) {
            const qsizetype start = m_pos;
            while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || m_s[m_pos] == QLatin1Char('.')))
                ++m_pos;
            const auto number = Currency::fromDecimalString(m_s.mid(start, m_pos - start));
            if (!number)
                fail(QStringLiteral("niepoprawna liczba w wyrażeniu \"%1\"").arg(m_s));
            ExprNode n;
            n.literal = Value::ofNumber(*number);
            return n;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = m_pos;
            while (m_pos < m_s.size() && (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == QLatin1Char('_')))
                ++m_pos;
            ExprNode n;
            n.name = m_s.mid(start, m_pos - start);
            n.op = ExprNode::Name;
            // Only a parenthesis after it makes a name a call; Sum without one stays an ordinary
            // name.
            if (take(QLatin1Char('('))) {
                n.op = ExprNode::Call;
                // The empty list is tried first, since sum() needs a term: F() passes, while F(a,)
                // fails on the closing parenthesis.
                if (!take(QLatin1Char(')'))) {
                    do {
                        n.args.append(sum());
                    } while (take(QLatin1Char(',')));
                    if (!take(QLatin1Char(')')))
                        fail(QStringLiteral("brak \")\" w wyrażeniu \"%1\"").arg(m_s));
                }
                // The two aggregates are told apart here, in any letter case, with their argument
                // counts checked. They never reach the registered functions, so a function
                // registered under either name could not be called.
                if (n.name.compare(QLatin1String("Sum"), Qt::CaseInsensitive) == 0) {
                    if (n.args.size() != 1)
                        fail(QStringLiteral("Sum przyjmuje jeden argument"));
                    n.op = ExprNode::Sum;
                } else if (n.name.compare(QLatin1String("Count"), Qt::CaseInsensitive) == 0) {
                    if (!n.args.isEmpty())
                        fail(QStringLiteral("Count nie przyjmuje argumentów"));
                    n.op = ExprNode::Count;
                }
            }
            return n;
        }
        fail(QStringLiteral("nieoczekiwany znak \"%1\" w wyrażeniu \"%2\"").arg(c).arg(m_s));
    }

    const QString &m_s;
    QString m_file;
    int m_line;
    qsizetype m_pos = 0;
};

// Null counts as zero, so a missing field does not stop a calculation. Text is accepted when it
// reads as a decimal number; other text and dates raise.
Currency numberOf(const Value &v)
{
    if (v.kind == Value::Number)
        return v.number;
    if (v.kind == Value::Null)
        return {};
    if (v.kind == Value::Text)
        if (const auto c = Currency::fromDecimalString(v.text.trimmed()))
            return *c;
    throw std::runtime_error("wartość nie jest liczbą");
}

} // namespace

ExprNode parseExpression(const QString &text, const QString &file, int line)
{
    return ExprParser(text, file, line).parse();
}

Value evaluate(const ExprNode &n, const EvalContext &ctx)
{
    switch (n.op) {
    case ExprNode::Literal:
        return n.literal;
    case ExprNode::Name:
        switch (n.source) {
        case ExprNode::Field: return ctx.field(n.fieldIndex);
        case ExprNode::Variable: return ctx.variable(n.name);
        case ExprNode::PageNo: return Value::ofNumber(Currency::fromInt(ctx.page()));
        case ExprNode::PageCount: return Value::ofNumber(Currency::fromInt(ctx.pages()));
        case ExprNode::LineNo: return Value::ofNumber(Currency::fromInt(ctx.line()));
        case ExprNode::Unbound: break;
        }
        throw std::runtime_error("nieznana nazwa " + n.name.toStdString());
    case ExprNode::Sum:
    case ExprNode::Count:
        // The argument of Sum is not evaluated here. The context adds up the lines, and this only
        // reads the total kept under the node's slot.
        return ctx.aggregate(n.aggregateSlot);
    case ExprNode::Call: {
        ReportFunction found;
        // The function stored in the node is used only while the registry's generation is the one
        // it was bound at. After a later registration the name is looked up anew on each call, and
        // 'found' keeps that copy alive until the call ends.
        const bool bound = n.function && n.functionGeneration == reportFunctionsGeneration();
        if (!bound)
            found = findReportFunction(n.name);
        const ReportFunction &f = bound ? n.function : found;
        if (!f)
            throw std::runtime_error("nieznana funkcja " + n.name.toStdString());
        // The argument lists of the calls under way (a call inside an
        // argument is one level deeper), kept from row to row: a list made
        // for each call was a tenth of a long report's expression cells.
        thread_local std::deque<QVariantList> lists;
        thread_local size_t depth = 0;
        struct Level
        {
            size_t &d;
            explicit Level(size_t &depth) : d(depth) { ++d; }
            // The destructor lowers the depth also when an argument or the function raises;
            // otherwise every later call on this thread would start one level too deep.
            ~Level() { --d; }
        } level(depth);
        if (lists.size() < depth)
            lists.emplace_back();
        // For F(G(x)), F fills lists[0] while G uses lists[1]. This reference must survive the
        // list added for G, which std::deque grants when growing at its end and a vector would
        // not.
        QVariantList &args = lists[depth - 1];
        // A call that raised may have left its arguments here.
        args.clear();
        for (const ExprNode &a : n.args)
            args << evaluate(a, ctx).toVariant();
        const QVariant result = f(args);
        args.clear();
        return Value::fromVariant(result);
    }
    case ExprNode::Negate:
        return Value::ofNumber(-numberOf(evaluate(n.args[0], ctx)));
    case ExprNode::Add: {
        const Value a = evaluate(n.args[0], ctx);
        const Value b = evaluate(n.args[1], ctx);
        // One text or date is enough to make '+' a join: 1 + 2 + 'a' gives 3a, but 'a' + 1 + 2
        // gives a12. Null joins as an empty text.
        if (a.kind == Value::Text || b.kind == Value::Text || a.kind == Value::DateTime || b.kind == Value::DateTime)
            return Value::ofText(formatValue(a, {}) + formatValue(b, {}));
        return Value::ofNumber(numberOf(a) + numberOf(b));
    }
    case ExprNode::Subtract:
        return Value::ofNumber(numberOf(evaluate(n.args[0], ctx)) - numberOf(evaluate(n.args[1], ctx)));
    case ExprNode::Multiply:
        return Value::ofNumber(numberOf(evaluate(n.args[0], ctx)).multipliedBy(numberOf(evaluate(n.args[1], ctx))));
    case ExprNode::Divide: {
        // The divisor is evaluated and checked first, so a zero raises before the dividend is
        // computed.
        const Currency d = numberOf(evaluate(n.args[1], ctx));
        if (d.raw() == 0)
            throw std::runtime_error("dzielenie przez zero");
        return Value::ofNumber(numberOf(evaluate(n.args[0], ctx)).dividedBy(d));
    }
    }
    return {};
}

void appendEvaluated(QString &out, const ExprNode &n, const EvalContext &ctx, const ValueFormat &format)
{
    if (n.op != ExprNode::Add) {
        format.appendTo(out, evaluate(n, ctx));
        return;
    }
    // The chain's right operands, last first; the leftmost is evaluated first, as evaluate does.
    QVarLengthArray<const ExprNode *, 8> right;
    // For a + b + c the loop leaves 'left' at a and 'right' holding c, b. Only the left side is
    // unrolled: the bracketed part of 'x' + (1 + 2) stays one operand and gives x3.
    const ExprNode *left = &n;
    for (; left->op == ExprNode::Add; left = &left->args[0])
        right.push_back(&left->args[1]);
    const auto textual = [](const Value &v) { return v.kind == Value::Text || v.kind == Value::DateTime; };
    const auto plain = [&out](const Value &v) {
        if (v.kind == Value::Text)
            out += v.text;
        else
            out += formatValue(v, {});
    };
    Value sum = evaluate(*left, ctx);
    bool text = false;
    for (qsizetype k = right.size() - 1; k >= 0; --k) {
        const Value v = evaluate(*right[k], ctx);
        // Operands are added as numbers until the first text or date; then the sum so far is
        // written and the rest follows piece by piece. 1 + 2 + ' szt.' writes 3 and then the text.
        // If a later operand raises, the pieces already written stay in 'out'.
        if (!text) {
            if (!textual(sum) && !textual(v)) {
                sum = Value::ofNumber(numberOf(sum) + numberOf(v));
                continue;
            }
            plain(sum);
            text = true;
        }
        plain(v);
    }
    // A text takes no mask: only a sum that stayed a number is formatted.
    if (!text)
        format.appendTo(out, sum);
}

// The pointers lead into the tree itself, so they hold only while the tree is neither moved nor
// its argument lists changed. A parent comes before its arguments, and those from left to right.
void collectAggregates(ExprNode &node, QList<ExprNode *> *out)
{
    if (node.op == ExprNode::Sum || node.op == ExprNode::Count)
        out->append(&node);
    for (ExprNode &a : node.args)
        collectAggregates(a, out);
}

} // namespace vask::report
