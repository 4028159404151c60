#pragma once

#include "print/report/reportvalue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vask::report {

// An expression of a layout cell. The language is small and evaluates
// nothing but itself: numbers, 'texts' or "texts", names, + - * / with
// parentheses, and calls Name(arg, ...). A name is a field of the report's
// data, a variable the caller set, or one of Page, Pages and Line (the page
// number, the page count, the number of the data line). Sum(expr) and
// Count() total the data lines of their band's scope: a group footer's
// group, otherwise the whole report so far. Other calls go to the functions
// registered by name (registerReportFunction). '+' on a text joins texts.
struct ExprNode
{
    enum Op { Literal, Name, Call, Sum, Count, Negate, Add, Subtract, Multiply, Divide };
    Op op = Literal;
    Value literal;
    QString name;
    QList<ExprNode> args;

    // Set by binding: where a name's value comes from.
    enum Source { Unbound, Field, Variable, PageNo, PageCount, LineNo };
    Source source = Unbound;
    int fieldIndex = -1;
    int aggregateSlot = -1;   // Sum/Count: the engine's accumulator
    // Call: the function found at binding, while no registration came since.
    ReportFunction function;
    quint64 functionGeneration = 0;
};

// Parses 'text'; a syntax error raises LayoutError with 'file' and 'line'.
ExprNode parseExpression(const QString &text, const QString &file, int line);

// What an expression is evaluated against.
class EvalContext
{
public:
    virtual ~EvalContext() = default;
    virtual Value field(int index) const = 0;
    virtual Value variable(const QString &name) const = 0;
    virtual int page() const = 0;
    virtual int pages() const = 0;
    virtual int line() const = 0;
    virtual Value aggregate(int slot) const = 0;
};

// Evaluates a bound expression. A failed function call or a division by
// zero raises std::runtime_error with the reason.
Value evaluate(const ExprNode &node, const EvalContext &context);
// Adds what format.appendTo(out, evaluate(node, context)) adds; a chain of
// sums that turns to text ("a + ' ' + b") is written piece by piece, without
// the texts in between.
void appendEvaluated(QString &out, const ExprNode &node, const EvalContext &context, const ValueFormat &format);

// Every Sum and Count node below 'node', in the order met.
void collectAggregates(ExprNode &node, QList<ExprNode *> *out);

} // namespace vask::report
