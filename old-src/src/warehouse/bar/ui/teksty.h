#pragma once

// A window's texts by key from its own section, the Polish ones by default.

#include "core/settings/multilangman.h"

#include <QString>

namespace vask::warehouse {

inline QString TekstOkna(const char *sekcja, const char *klucz, const char *domyslny)
{
    const QString d = QString::fromUtf8(domyslny);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QString::fromLatin1(sekcja), QString::fromLatin1(klucz), d) : d;
}

} // namespace vask::warehouse
