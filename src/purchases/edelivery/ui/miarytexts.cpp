#include "purchases/edelivery/ui/miarytexts.h"

#include "core/settings/multilangman.h"

namespace vask::purchases {

QString MiaryTxt(const QString &section, const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(section, QString::fromLatin1(key), def);
    return def;
}

} // namespace vask::purchases
