#include "db/upgrade/schemasql.h"

#include "db/schema/stationschema.h"
#include "db/upgrade/upgradestep.h"

#include <QFile>
#include <QRegularExpression>

namespace vask::db {

QString StationSchemaText(const QString &fileName)
{
    for (const QString &path : stationSchemaFiles()) {
        if (!path.endsWith(QLatin1Char('/') + fileName))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
    return {};
}

static QString simplified(const QString &s)
{
    static const QRegularExpression comment(QStringLiteral("^(\\s*--[^\\n]*\\n)+"));
    QString t = s;
    t.remove(comment);
    return t.simplified().toLower();
}

QString StationSchemaStatements(const QString &fileName, const QStringList &heads)
{
    QString out;
    for (const QString &statement : SplitSqlScript(StationSchemaText(fileName))) {
        const QString s = simplified(statement);
        for (const QString &h : heads) {
            if (s.startsWith(simplified(h))) {
                out += statement + QStringLiteral(";\n");
                break;
            }
        }
    }
    return out;
}

} // namespace vask::db
