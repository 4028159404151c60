#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"

#include "schemasteptest.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::test;

namespace {

// The objects of a database as "kind name" with what they are made of: a
// column's type, nullability and default, an index's or a constraint's
// definition, a trigger's table, timing and function; tables, views,
// sequences and functions (by schema, name and number of arguments) by name.
using Catalogue = QMap<QString, QString>;

Catalogue catalogueOf(const QSqlDatabase &db)
{
    const char *const user = "not in ('pg_catalog', 'information_schema', 'pg_toast')";
    const QString queries[] = {
        QStringLiteral("select case c.relkind when 'v' then 'view ' when 'S' then 'sequence ' else 'table ' end || "
                       "c.relname, '' from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                       "where c.relkind in ('r', 'p', 'v', 'S') and n.nspname %1"),
        QStringLiteral("select 'column ' || c.relname || '.' || a.attname, format_type(a.atttypid, a.atttypmod) || "
                       "case when a.attnotnull then ' not null' else '' end || "
                       "coalesce(' default ' || pg_get_expr(d.adbin, d.adrelid), '') "
                       "from pg_attribute a join pg_class c on c.oid = a.attrelid "
                       "join pg_namespace n on n.oid = c.relnamespace "
                       "left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum "
                       "where c.relkind in ('r', 'p', 'v') and a.attnum > 0 and not a.attisdropped and n.nspname %1"),
        QStringLiteral("select 'index ' || i.relname, regexp_replace(pg_get_indexdef(x.indexrelid), "
                       "'^CREATE (UNIQUE )?INDEX \\S+ ON (\\S+\\.)?', '\\1on ') "
                       "from pg_index x join pg_class i on i.oid = x.indexrelid "
                       "join pg_namespace n on n.oid = i.relnamespace where n.nspname %1"),
        QStringLiteral("select 'constraint ' || t.relname || '.' || c.conname, pg_get_constraintdef(c.oid) "
                       "from pg_constraint c join pg_class t on t.oid = c.conrelid "
                       "join pg_namespace n on n.oid = t.relnamespace where n.nspname %1"),
        QStringLiteral("select 'trigger ' || t.tgname, replace(regexp_replace(pg_get_triggerdef(t.oid), "
                       "'^CREATE TRIGGER \\S+ ', ''), 'public.', '') "
                       "from pg_trigger t join pg_class c on c.oid = t.tgrelid "
                       "join pg_namespace n on n.oid = c.relnamespace where not t.tgisinternal and n.nspname %1"),
        QStringLiteral("select 'function ' || n.nspname || '.' || p.proname || '/' || p.pronargs, '' "
                       "from pg_proc p join pg_namespace n on n.oid = p.pronamespace where n.nspname %1"),
    };
    Catalogue out;
    for (const QString &sql : queries) {
        db::SqlQuery q(db, sql.arg(QString::fromLatin1(user)));
        EXPECT_TRUE(q.exec()) << q.error().message.toStdString();
        while (q.next())
            out.insert(q.text(0), q.text(1));
    }
    return out;
}

// A column type as a kind and sizes: "character varying" 40, "numeric" 14 4.
struct ColumnType
{
    QString name;
    int size = -1;
    int scale = 0;
};

ColumnType parseType(const QString &detail)
{
    static const QRegularExpression re(
        QStringLiteral("^([a-z ]+?)(?:\\((\\d+)(?:,(\\d+))?\\))?(?: not null)?(?: default .*)?$"));
    const auto m = re.match(detail);
    ColumnType t;
    t.name = m.captured(1);
    if (!m.captured(2).isEmpty())
        t.size = m.captured(2).toInt();
    if (!m.captured(3).isEmpty())
        t.scale = m.captured(3).toInt();
    if (t.name == QLatin1String("smallint") || t.name == QLatin1String("integer") || t.name == QLatin1String("bigint")) {
        // Whole numbers as digits before the point, as a numeric of that width would hold.
        t.size = t.name == QLatin1String("smallint") ? 4 : t.name == QLatin1String("integer") ? 9 : 18;
        t.name = QStringLiteral("numeric");
    }
    return t;
}

// Whether every value of a column of the steps' type fits the new database's type.
bool holds(const ColumnType &fresh, const ColumnType &step)
{
    if (fresh.name != step.name)
        return fresh.name == QLatin1String("text") && (step.name == QLatin1String("character varying")
                                                       || step.name == QLatin1String("character"));
    if (fresh.size < 0)
        return true;
    if (step.size < 0)
        return false;
    if (fresh.name == QLatin1String("numeric"))
        return fresh.scale >= step.scale && fresh.size - fresh.scale >= step.size - step.scale;
    return fresh.size >= step.size;
}

QString columnRest(const QString &detail)
{
    static const QRegularExpression typePart(QStringLiteral("^[a-z ]+?(?:\\(\\d+(?:,\\d+)?\\))?(?= not null| default|$)"));
    QString rest = detail;
    rest.remove(typePart);
    return rest.trimmed();
}

// What differs between an object of the steps and the same object of a new
// database; empty when the new one matches. A column may be wider in the new
// database, as later versions widen columns.
QString difference(const QString &key, const QString &step, const QString &fresh)
{
    if (step == fresh)
        return {};
    if (key.startsWith(QLatin1String("column "))) {
        if (holds(parseType(fresh), parseType(step)) && columnRest(fresh) == columnRest(step))
            return {};
    }
    return QStringLiteral("the steps give \"%1\", a new database has \"%2\"").arg(step, fresh);
}

// Objects of the steps that a new database has not, or not as the steps
// leave them, because a later version removes or replaces them on purpose.
struct Exception
{
    const char *object;
    const char *reason;
};

const Exception kExceptions[] = {
    {"constraint poztow.chk_poztownawage",
     "step 2.113->2.114 (and the base pass) drop it: goods may be sold by weight in more ways than 0 or 1"},
    // Step 2.126->2.127 (and the base pass) give the busiest tables plain key
    // triggers, and so does a new database.
    {"trigger trig_transnakarte_bins", "made plain by step 2.126->2.127"},
    {"trigger trig_kontroloperacje_bins", "made plain by step 2.126->2.127"},
    {"trigger trig_pozdokprzychsid_bins", "made plain by step 2.126->2.127"},
    {"trigger trig_pozmagsref_bins", "made plain by step 2.126->2.127"},
    {"trigger trig_pozmagsid_bins", "made plain by step 2.126->2.127"},
};

} // namespace

class SchemaCatalogueTest : public SchemaStepTest
{
};

// Every object the steps 2.63 to 2.105 make or change on their fixtures is in
// a new station database in the same form, or one that holds what the steps'
// form holds, unless a later version removes or replaces it on purpose.
TEST_F(SchemaCatalogueTest, NewDatabaseHoldsEveryObjectOfTheSteps63To105)
{
    // The steps' work: what is there at the end less what the fixtures brought.
    const Catalogue fixture63 = catalogueOf(db());
    runSteps(64, 76);
    const Catalogue at76 = catalogueOf(db());
    addTablesOf80();
    const Catalogue with80 = catalogueOf(db());
    runSteps(81, 105);
    ASSERT_FALSE(HasFailure());
    const Catalogue at105 = catalogueOf(db());
    Catalogue made;
    for (auto it = at105.cbegin(); it != at105.cend(); ++it) {
        const bool fromFixture63 = fixture63.contains(it.key()) && fixture63.value(it.key()) == it.value();
        const bool fromFixture80 = !at76.contains(it.key()) && with80.contains(it.key())
                                   && with80.value(it.key()) == it.value();
        if (!fromFixture63 && !fromFixture80)
            made.insert(it.key(), it.value());
    }
    ASSERT_GT(made.size(), 500);

    TestDatabase station(QStringLiteral("vask_station_2128"),
                         [](QSqlDatabase &d, QString *error) { return db::createStationSchema(d, error); });
    ASSERT_TRUE(station.isValid()) << station.error().toStdString();
    const Catalogue fresh = catalogueOf(station.db());

    QMap<QString, QString> excepted;
    for (const Exception &e : kExceptions)
        excepted.insert(QString::fromUtf8(e.object), QString::fromUtf8(e.reason));

    QStringList missing, differing;
    QStringList exceptionsUsed;
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        const bool isMissing = !fresh.contains(it.key());
        const QString fault = isMissing ? QString() : difference(it.key(), it.value(), fresh.value(it.key()));
        if (!isMissing && fault.isEmpty())
            continue;
        if (excepted.contains(it.key()))
            exceptionsUsed << it.key();
        else if (isMissing)
            missing << (it.value().isEmpty() ? it.key() : QStringLiteral("%1 (%2)").arg(it.key(), it.value()));
        else
            differing << it.key() + QStringLiteral(": ") + fault;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " objects of the steps missing from a new database:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(differing.isEmpty()) << differing.size() << " objects of the steps different in a new database:\n"
                                     << differing.join(QLatin1Char('\n')).toStdString();
    // An exception must still be needed: one the new database has come to match is taken off the list.
    for (auto it = excepted.cbegin(); it != excepted.cend(); ++it)
        EXPECT_TRUE(exceptionsUsed.contains(it.key()))
            << it.key().toStdString() << " is listed as an exception but a new database has it as the steps make it";
}
