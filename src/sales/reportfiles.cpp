/*
 * Reads and tidies the whole source in memory before the target is opened, so a source that cannot
 * be opened leaves the target untouched.
 */
#include "sales/reportfiles.h"

#include "core/util/textfilelines.h"

#include <QFile>
#include <QSaveFile>

namespace vask::sales {

void OczyscPlikCSV(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError((in.errorString() + QStringLiteral(" - ") + source).toStdString());
    QByteArray out;
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        // readLine keeps the line end; LF goes first, then a CR before it.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        qsizetype start = 0;
        while (start < line.size() && line[start] == ' ')
            ++start;
        line.remove(0, start);
        QByteArray before;
        // One pass may leave blanks: "a  ;b" becomes "a ;b", then "a;b".
        do {
            before = line;
            line.replace(" ;", ";");
            line.replace("; ", ";");
        } while (line != before);
        out += line + "\r\n";
    }
    // An existing target is replaced only by commit.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw EInOutError((file.errorString() + QStringLiteral(" - ") + target).toStdString());
}

} // namespace vask::sales
