#pragma once

// The receipt editor's texts by key, from the program's texts when it has
// them, else the built-in Polish ones.

#include "core/settings/multilangman.h"

#include <QString>

namespace vask::purchases {

inline QString TekstDostawy(const char *sekcja, const char *klucz, const QString &domyslny)
{
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QLatin1String(sekcja), QLatin1String(klucz), domyslny) : domyslny;
}

} // namespace vask::purchases
