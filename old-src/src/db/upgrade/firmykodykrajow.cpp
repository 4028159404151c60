#include "db/upgrade/firmykodykrajow.h"

#include "db/schema/stationschema.h"
#include "db/upgrade/schemasql.h"

namespace vask {

const QString &DomyslneKodyKrajow()
{
    // A new database gets the list from its schema file, the start's pass
    // from the same text.
    static const QString list = [] {
        const QString text = db::StationSchemaText(QStringLiteral("792_alteration_pass.sql"));
        const QString tag = QStringLiteral("$kody$");
        const qsizetype from = text.indexOf(tag);
        const qsizetype to = from < 0 ? -1 : text.indexOf(tag, from + tag.size());
        if (to < 0)
            throw db::SchemaLookupError(QStringLiteral("w pliku schematu 792_alteration_pass.sql nie ma listy krajów"));
        return text.mid(from + tag.size(), to - from - tag.size());
    }();
    return list;
}

} // namespace vask
