#include "db/upgrade/schemasql.h"

#include "db/schema/stationschema.h"
#include "db/upgrade/upgradestep.h"

#include <QFile>
#include <QRegularExpression>

#include <QList>

namespace vask::db {

QString StationSchemaText(const QString &fileName)
{
    return stationSchemaText(fileName);
}

static QString simplified(const QString &s)
{
    static const QRegularExpression comment(QStringLiteral("^(\\s*--[^\\n]*\\n)+"));
    static const QRegularExpression orReplace(QStringLiteral("^create or replace "));
    static const QRegularExpression ifNotExists(QStringLiteral("^(create (unique )?\\w+) if not exists "));
    QString t = s;
    t.remove(comment);
    t = t.simplified().toLower();
    // The files say "if not exists" and "or replace" so that they can run
    // again; a step names the statement by what it makes.
    t.replace(orReplace, QStringLiteral("create "));
    t.replace(ifNotExists, QStringLiteral("\\1 "));
    return t;
}

static QString statementsWhere(const QString &fileName, const QStringList &heads, bool wanted)
{
    QString out;
    QList<bool> found(heads.size(), false);
    for (const QString &statement : SplitSqlScript(StationSchemaText(fileName))) {
        const QString s = simplified(statement);
        bool matches = false;
        for (int i = 0; i < heads.size(); ++i) {
            if (s.startsWith(simplified(heads[i]))) {
                matches = true;
                found[i] = true;
            }
        }
        if (matches == wanted)
            out += statement + QStringLiteral(";\n");
    }
    // A head that names no statement is a misspelt or removed one: without
    // this the step would quietly run less than it should.
    for (int i = 0; i < heads.size(); ++i)
        if (!found[i])
            throw SchemaLookupError(QStringLiteral("w pliku schematu %1 nie ma polecenia \"%2\"").arg(fileName, heads[i]));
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
