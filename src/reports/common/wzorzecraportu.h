#pragma once

// What the report templates share: their image and tokens (the station's
// files in the template folder, else the ones built into the program) and
// the text cells of their CSV files.

#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"

#include <QString>

namespace vask::reports {

inline void PlikiWzorcaRaportu(TPrintSource *source, const QString &obraz, const QString &tokeny,
                               TTextFileLines *&image, TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    image = new TTextFileLines(PTFileOrBuiltIn(obraz, wbudowane));
    tokens = new TTemplateTokens(source, PTFileOrBuiltIn(tokeny, wbudowane));
}

// A text cell of a CSV file: quoted as RFC 4180 when it holds the separator,
// a quote or a line break, so the file's columns stay whole.
inline QString KomorkaCSV(QString t)
{
    if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n')))
        return t;
    return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace vask::reports
