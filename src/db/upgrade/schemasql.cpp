#include "db/upgrade/schemasql.h"

#include "db/schema/stationschema.h"
#include "db/upgrade/upgradestep.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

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

static QString statementsWhere(const QString &fileName, const QStringList &heads, bool wanted)
{
    QString out;
    for (const QString &statement : SplitSqlScript(StationSchemaText(fileName))) {
        const QString s = simplified(statement);
        const bool matches = std::any_of(heads.begin(), heads.end(),
                                         [&](const QString &h) { return s.startsWith(simplified(h)); });
        if (matches == wanted)
            out += statement + QStringLiteral(";\n");
    }
    return out;
}

QString StationSchemaStatements(const QString &fileName, const QStringList &heads)
{
    return statementsWhere(fileName, heads, true);
}

QString StationSchemaStatementsExcept(const QString &fileName, const QStringList &heads)
{
    return statementsWhere(fileName, heads, false);
}

} // namespace vask::db
