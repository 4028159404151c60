#pragma once

// Where a filled template goes. The engine writes nothing before the fill
// has ended well: Start, the lines and page breaks, then Finish(true).

#include "core/util/oldobject.h"

#include <QFile>
#include <QString>

namespace vask {

class TTemplateOutput : public TOldObject
{
public:
    virtual void Start() {}
    // One printed line, without its line end.
    virtual void WriteLine(const QString &line) = 0;
    // Between two pages of a printer that ends a page with a form feed.
    virtual void NewPage() = 0;
    // ok false: the fill failed, nothing is kept.
    virtual void Finish(bool ok) {}
};

// A print file (.PRT): code page 1250, CR LF, a form feed between pages,
// trailing blanks dropped and every hard space "˙" (byte 0xFF) written as a
// blank. The text goes to "<file>.$$$", renamed to the file at the end; a
// rename that fails leaves the file as it was, removes the ".$$$" and raises.
class TFileTemplateOutput : public TTemplateOutput
{
public:
    explicit TFileTemplateOutput(const QString &fileName);
    void Done() override;

    void Start() override;
    void WriteLine(const QString &line) override;
    void NewPage() override;
    void Finish(bool ok) override;

    const QString &FileName() const { return m_fileName; }
    QString TempName() const { return m_fileName + QStringLiteral(".$$$"); }

private:
    void discard();

    QString m_fileName;
    QFile m_file;
    QByteArray m_line; // the line being written, kept between lines
};

} // namespace vask
