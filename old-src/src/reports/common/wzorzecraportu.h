#pragma once

// What the report templates share: their image and tokens (the station's
// files in the template folder, else the ones built into the program), a
// source holding a copy of its parameter record, the texts by key and the
// text cells of their CSV files.

#include "core/settings/multilangman.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printsource.h"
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

// A print source whose SetParams copies the caller's record of type R.
template <class R>
class TZrodloRaportu : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (record)
            m_p = *static_cast<const R *>(record);
        return true;
    }

protected:
    R m_p{};
};

// A text of 'sekcja' by key, the built-in default without the texts.
inline QString TekstRaportu(const char *sekcja, const char *klucz, const char *domyslny)
{
    const QString d = QString::fromUtf8(domyslny);
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QString::fromLatin1(sekcja), QString::fromLatin1(klucz), d);
    return d;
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
