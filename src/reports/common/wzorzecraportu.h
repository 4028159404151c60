#pragma once

// The image and tokens of a report's template: the station's files in the
// template folder, else the ones built into the program.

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

} // namespace vask::reports
