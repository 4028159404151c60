#pragma once

// The data source of one print: the engine asks it, in this order, SetParams,
// Open, then GetField / SkipBlock / NextBlockRecord while it walks the
// template's image, then Close and Done (see TVorbenkEngine::FillTemplate).

#include "core/util/oldobject.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

namespace vask {

class TTemplatePrinter;
class TToken;
class TFieldToken;
class TBlockToken;

class TPrintSource : public TOldObject
{
public:
    // A source starts zeroed: a derived source gives every counter and total
    // of its own the initial value 0.
    TPrintSource(quint16 templateID, TTemplatePrinter *printer) : m_templateID(templateID), m_printer(printer) {}

    // Once, after SetParams: opens the data. A source that finds nothing to
    // print may call Printer()->SetResultCode(code) here.
    virtual void Open() {}
    // Once, after the fill; also after a false SetParams and after an
    // exception in Open or the fill, so it must cope with a source whose
    // Open did not run or did not finish.
    virtual void Close() {}
    // At every placement of a field: token.SetString(value). An unknown
    // number leaves the value empty, which is what the base does.
    virtual void GetField(TFieldToken &token) {}
    // Once when the fill enters a block: true leaves the whole block out.
    virtual bool SkipBlock(const TBlockToken &token) { return false; }
    // At each end of a pass through a block: true ends the block, false
    // prints it again (for the next record).
    virtual bool NextBlockRecord(const TBlockToken &token) { return true; }
    // First of all: the caller's parameter record (its address). False ends
    // the print with -3.
    virtual bool SetParams(void *record) { return true; }

    // True when the token's number is n; a text that is no number counts as 0.
    static bool IsBlock(const TToken &token, int n);
    static bool IsBlock(const QString &tokenText, int n);

    quint16 TemplateID() const { return m_templateID; }
    TTemplatePrinter *Printer() const { return m_printer; }

private:
    quint16 m_templateID;
    TTemplatePrinter *m_printer;
};

// The generic data object of document printouts (kind 5 for most), which a
// caller hands to TTemplatePrinter::WinPrint; WinPrint frees it. The
// template function reads it from its context.
class TPrintDataSource : public TOldObject
{
public:
    explicit TPrintDataSource(quint8 kind) : m_kind(kind) {}

    quint8 Kind() const { return m_kind; }
    // Position fields by number; empty at the start.
    QHash<int, QString> Fields;

private:
    quint8 m_kind;
};

} // namespace vask
