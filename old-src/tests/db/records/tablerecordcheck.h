#pragma once

// One generic check of a table-record type against its table, driven by a
// short description of what each column is to the record:
//
//   "ID i|Nazwa t30|Aktywny b|Cena cw|Data dc"      columns and their kinds
//   "0:ID|2,15:DataZakupu|4:DzialId;Nazwa|2!:Data"   keys: numbers, columns as
//                                                    sent ('!': a search with a
//                                                    row's own values finds none)
//
// Kinds:  i integer  i01 integer the table allows only 0 or 1 in  s 16-bit integer  w 16-bit unsigned  y 8-bit unsigned
//   b Boolean read as "not 0"  b1 Boolean read as "exactly 1"  c currency
//   cw currency read whole  cf currency written as a floating-point value
//   f floating point  d date (time dropped)  dt date and time  dc date and
//   time fields of one column  tN text cut to N characters  S text of any length
//   r rights block (404 bytes)
//
// Rows with values chosen to show each kind (beyond 16 bits, a flag of 2,
// four decimals, hundredths of a second, a text as wide as its column) go in
// by SQL, are read into the record, written back by the accessor as new rows
// and compared column by column with what the record rules make of them.

#include "support/testdatabase.h"

#include "db/records/recordfamily.h"
#include "db/sql/sqlquery.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace vask::test::records {

struct ColumnSpec
{
    QString column;
    QString kind;
    int capacity = 0; // tN
};

struct KeySpec
{
    QList<int> numbers;
    QString columns;
    bool findsRow = true;
};

struct TableCase;
using TableRunner = std::function<void(const TableCase &, const QSqlDatabase &)>;

struct TableCase
{
    QString table;
    QString nameInMessages;
    QString columns;
    QString keys;
    // The message of an undefined key, %1 the number; empty: the family's.
    QString unknownKeyFormat;
    TableRunner roundTrip;
    TableRunner missingColumn;
    TableRunner rowMapperRoundTrip;

    QString unknownKeyMessage(int key) const
    {
        const QString format = unknownKeyFormat.isEmpty()
            ? QStringLiteral("Klucz %1 nie zdefiniowany dla tabeli ") + nameInMessages
            : unknownKeyFormat;
        return format.arg(key);
    }
};

inline QList<ColumnSpec> parseColumns(const QString &spec)
{
    QList<ColumnSpec> out;
    for (const QString &item : spec.split(QLatin1Char('|'))) {
        const QStringList parts = item.trimmed().split(QLatin1Char(' '));
        ColumnSpec c{parts.value(0), parts.value(1)};
        if (c.kind.startsWith(QLatin1Char('t'))) {
            c.capacity = c.kind.mid(1).toInt();
            c.kind = QStringLiteral("t");
        }
        out << c;
    }
    return out;
}

inline QList<KeySpec> parseKeys(const QString &spec)
{
    QList<KeySpec> out;
    for (const QString &item : spec.split(QLatin1Char('|'))) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        KeySpec k;
        QString numbers = item.left(colon);
        if (numbers.endsWith(QLatin1Char('!'))) {
            k.findsRow = false;
            numbers.chop(1);
        }
        for (const QString &n : numbers.split(QLatin1Char(',')))
            k.numbers << n.toInt();
        k.columns = item.mid(colon + 1);
        out << k;
    }
    return out;
}

// Widths of the table's text columns (one without a limit counts as 700).
inline QHash<QString, int> textWidths(const QSqlDatabase &db, const QString &table)
{
    QHash<QString, int> widths;
    db::SqlQuery q(db, "select column_name, data_type, character_maximum_length from information_schema.columns"
                       " where table_schema = current_schema() and table_name = :t");
    q.bind(":t", table.toLower());
    if (!q.exec())
        return widths;
    while (q.next()) {
        if (q.text(1) == QLatin1String("text"))
            widths.insert(q.text(0), 700);
        else if (!q.isNull(2))
            widths.insert(q.text(0), int(q.integer(2)));
    }
    return widths;
}

inline QString sampleText(int column, int variant, int length)
{
    static const QString letters = QStringLiteral("Zażółć gęślą jaźń ŻÓŁW ĄĘĆŃŚŹ ");
    QString s = QStringLiteral("%1%2:").arg(QChar(u'A' + variant)).arg(column);
    while (s.size() < length)
        s += letters;
    return s.left(length);
}

inline constexpr int kVariants = 3;

// The value put into column j of the row of a variant: distinct in every
// column and between the variants, and beyond what a narrower field holds.
inline QVariant sampleValue(const ColumnSpec &c, int j, int variant, int width)
{
    const QString &k = c.kind;
    const int sign = variant % 2 ? -1 : 1;
    if (k == QLatin1String("i"))
        return QVariant(sign * (100000 + 13 * j + 1000 * variant));
    if (k == QLatin1String("i01"))
        return QVariant(1 - variant % 2);
    if (k == QLatin1String("s"))
        return QVariant(variant == 0 ? 70000 + j : -(101 + 13 * j + 3 * variant));
    if (k == QLatin1String("w"))
        return QVariant(variant == 0 ? 40000 + j : variant == 1 ? 70000 + j : 50000 + j);
    if (k == QLatin1String("y"))
        return QVariant(variant == 0 ? 257 + j : (variant == 1 ? 200 : 100) + j % 50);
    if (k == QLatin1String("b") || k == QLatin1String("b1"))
        return QVariant(2 - variant); // 2, 1, 0
    if (k == QLatin1String("c") || k == QLatin1String("cf") || k == QLatin1String("cw")) {
        const qint64 raw = (1000 + j) * Currency::kScale + 1234 + 7 * variant;
        return QVariant::fromValue(Currency::fromRaw(sign * raw));
    }
    if (k == QLatin1String("f"))
        return QVariant(0.25 * (j + 1) + 1000.5 * variant);
    if (k == QLatin1String("d") || k == QLatin1String("dt") || k == QLatin1String("dc"))
        return QVariant(QDateTime(QDate(2024, 3, 1).addDays(j + 40 * variant),
                                  QTime(14, 20 + j % 30, 30 + variant, 450 + 10 * variant)));
    if (k == QLatin1String("r")) {
        // As long as the block, longer (cut) and shorter (the rest zero).
        QByteArray bytes(variant == 0 ? 404 : variant == 1 ? 500 : 40, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + j + 31 * variant) & 0xFF);
        return QVariant(bytes);
    }
    return QVariant(sampleText(j, variant, width));
}

// What the column holds after the value went through the record and back.
inline QVariant expectedValue(const ColumnSpec &c, const QVariant &stored)
{
    const QString &k = c.kind;
    if (k == QLatin1String("s"))
        return QVariant(int(qint16(stored.toInt())));
    if (k == QLatin1String("w"))
        return QVariant(int(quint16(stored.toInt())));
    if (k == QLatin1String("y"))
        return QVariant(int(quint8(stored.toInt())));
    if (k == QLatin1String("b"))
        return QVariant(stored.toInt() != 0 ? 1 : 0);
    if (k == QLatin1String("b1"))
        return QVariant(stored.toInt() == 1 ? 1 : 0);
    if (k == QLatin1String("cw")) {
        // The fractions of the samples stay below one half.
        return QVariant::fromValue(Currency::fromInt(stored.value<Currency>().raw() / Currency::kScale));
    }
    if (k == QLatin1String("d"))
        return QVariant(QDateTime(stored.toDateTime().date(), QTime(0, 0)));
    if (k == QLatin1String("t"))
        return QVariant(stored.toString().left(c.capacity));
    if (k == QLatin1String("r")) {
        QByteArray bytes = stored.toByteArray().left(404);
        bytes.append(QByteArray(404 - bytes.size(), '\0'));
        return QVariant(bytes);
    }
    return stored;
}

inline QString render(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().toHex());
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDecimalString();
    return v.toString();
}

inline bool isCurrencyKind(const ColumnSpec &c)
{
    return c.kind == QLatin1String("c") || c.kind == QLatin1String("cf") || c.kind == QLatin1String("cw");
}

inline QString columnAsText(const db::SqlQuery &q, int index, const ColumnSpec &c)
{
    if (isCurrencyKind(c))
        return q.currency(index).toDecimalString();
    if (c.kind == QLatin1String("f"))
        return QString::number(q.value(index).toDouble(), 'g', 17);
    if (!q.isNull(index) && (c.kind.startsWith(QLatin1Char('i')) || c.kind.startsWith(QLatin1Char('b'))
                             || c.kind == QLatin1String("s") || c.kind == QLatin1String("w")
                             || c.kind == QLatin1String("y"))) {
        // An integer field may sit on a numeric column: its whole value.
        const Currency v = q.currency(index);
        return v.raw() % Currency::kScale == 0 ? QString::number(v.raw() / Currency::kScale) : v.toDecimalString();
    }
    return render(q.value(index));
}

inline QString expectedAsText(const ColumnSpec &c, const QVariant &v)
{
    if (c.kind == QLatin1String("f"))
        return QString::number(v.toDouble(), 'g', 17);
    return render(v);
}

template <class R>
QSet<QString> describedColumns(const db::TableDesc<R> &desc)
{
    QSet<QString> cols;
    for (const auto &f : desc.fields) {
        if (!f.column.isEmpty())
            cols << f.column.toLower();
        if (!f.column2.isEmpty())
            cols << f.column2.toLower();
    }
    return cols;
}

// Every value the description writes from the record, field by field.
template <class R>
QStringList writtenValues(const db::TableDesc<R> &desc, const R &r, bool withId)
{
    QStringList out;
    for (const auto &f : desc.fields) {
        if (!f.write || (!withId && f.column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0))
            continue;
        QVariant a, b;
        f.write(r, a, b);
        out << f.column + QLatin1Char('=') + render(a) + QLatin1Char('/') + render(b);
    }
    return out;
}

inline QStringList renderAll(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &v : values)
        out << render(v);
    return out;
}

inline qint64 insertSampleRow(const QSqlDatabase &db, const QString &table, const QList<ColumnSpec> &cols,
                              const QList<QVariant> &values)
{
    QStringList names, params;
    for (int j = 0; j < cols.size(); ++j) {
        names << cols[j].column;
        params << QStringLiteral(":p%1").arg(j);
    }
    db::SqlQuery q(db, QStringLiteral("insert into %1 (%2) values (%3) returning id")
                           .arg(table, names.join(QLatin1String(", ")), params.join(QLatin1String(", "))));
    for (int j = 0; j < cols.size(); ++j) {
        if (values[j].metaType() == QMetaType::fromType<Currency>())
            q.bind(params[j], values[j].value<Currency>());
        else
            q.bind(params[j], values[j]);
    }
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << "sample row refused: " << q.error().message.toStdString();
        return 0;
    }
    return q.integer(0);
}

// The row 'id' of the table holds what the record rules make of the sample
// values, column by column.
inline void expectStoredRow(const QSqlDatabase &db, const QString &table, const QList<ColumnSpec> &cols, qint64 id,
                            const QList<QVariant> &values)
{
    QStringList names;
    for (const auto &c : cols)
        names << c.column;
    db::SqlQuery q(db, QStringLiteral("select %1 from %2 where id = :id").arg(names.join(QLatin1String(", ")), table));
    q.bind(":id", id);
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    for (int j = 0; j < cols.size(); ++j) {
        if (cols[j].column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        SCOPED_TRACE(cols[j].column.toStdString() + " " + cols[j].kind.toStdString());
        EXPECT_EQ(columnAsText(q, j, cols[j]).toStdString(),
                  expectedAsText(cols[j], expectedValue(cols[j], values[j])).toStdString())
            << "sample " << render(values[j]).toStdString();
    }
}

// The sample values of one variant, ID 0.
inline QList<QVariant> sampleValues(const QList<ColumnSpec> &cols, const QHash<QString, int> &widths, int variant)
{
    QList<QVariant> values;
    for (int j = 0; j < cols.size(); ++j) {
        const int width = widths.value(cols[j].column.toLower(), 0);
        values << (cols[j].column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
                       ? QVariant(0)
                       : sampleValue(cols[j], j, variant, width));
    }
    return values;
}

// Inserts a sample row by SQL and reads it through the accessor; its ID.
template <class A>
qint64 insertAndRead(A &access, const QSqlDatabase &db, const QString &table, const QList<ColumnSpec> &cols,
                     const QList<QVariant> &values, typename A::Record &read)
{
    // Fatal failures, which the callers look for (HasFatalFailure).
    const qint64 id = insertSampleRow(db, table, cols, values);
    [&] { ASSERT_GT(id, 0); }();
    if (id <= 0)
        return 0;
    read.ID = qint32(id);
    [&] { ASSERT_EQ(access.GetEqual(&read, 0), db::DBStatus::Ok); }();
    EXPECT_EQ(read.ID, id);
    return id;
}

template <class A>
void roundTrip(const TableCase &tc, const QSqlDatabase &db)
{
    using R = typename A::Record;
    const QList<ColumnSpec> cols = parseColumns(tc.columns);
    const QList<KeySpec> keys = parseKeys(tc.keys);
    const db::TableDesc<R> &desc = A::Desc();

    // The record maps exactly the columns the description names.
    QSet<QString> expectedCols;
    for (const auto &c : cols)
        expectedCols << c.column.toLower();
    EXPECT_EQ(describedColumns(desc), expectedCols);

    const QHash<QString, int> widths = textWidths(db, tc.table);
    db::TOraTable component(db, tc.table);
    A access;
    ASSERT_TRUE(access.Init(&component));

    for (int variant = 0; variant < kVariants; ++variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        const QList<QVariant> values = sampleValues(cols, widths, variant);
        R read{};
        const qint64 id = insertAndRead(access, db, tc.table, cols, values, read);
        if (::testing::Test::HasFatalFailure())
            return;

        // The copy replaces the sample row, so unique columns take it too.
        db::SqlQuery del(db, QStringLiteral("delete from %1 where id = :id").arg(tc.table));
        del.bind(":id", id);
        ASSERT_EXEC(del);
        R copy = read;
        copy.ID = 0;
        ASSERT_EQ(access.Insert(&copy), db::DBStatus::Ok) << access.LastWriteError().message.toStdString();
        ASSERT_GT(copy.ID, 0);
        ASSERT_NE(copy.ID, read.ID);

        expectStoredRow(db, tc.table, cols, copy.ID, values);

        // The new row reads back into the same record.
        R again{};
        again.ID = copy.ID;
        ASSERT_EQ(access.GetEqual(&again, 0), db::DBStatus::Ok);
        EXPECT_EQ(writtenValues(desc, again, true), writtenValues(desc, copy, true));
        EXPECT_EQ(writtenValues(desc, again, false), writtenValues(desc, read, false));

        // Every key takes its columns as sent, one value per column, and finds
        // a row with the record's own key values.
        for (const KeySpec &k : keys) {
            for (int n : k.numbers) {
                SCOPED_TRACE("key " + std::to_string(n));
                access.SetKey(n);
                EXPECT_EQ(access.KeyFields, k.columns);
                access.SetKeyValues(&again, n);
                const QStringList wanted = renderAll(access.KeyValues);
                EXPECT_EQ(wanted.size(), k.columns.split(QLatin1Char(';')).size());
                R probe = again;
                const qint16 status = access.GetEqual(&probe, n);
                if (k.findsRow) {
                    ASSERT_EQ(status, db::DBStatus::Ok);
                    access.SetKeyValues(&probe, n);
                    EXPECT_EQ(renderAll(access.KeyValues), wanted);
                } else {
                    EXPECT_EQ(status, db::DBStatus::KeyNotFound);
                }
            }
        }
    }

    // Every key number the table does not define, up to two past the last,
    // raises the table's own message and leaves the key state as it was.
    int last = 0;
    QSet<int> defined;
    for (const KeySpec &k : keys)
        for (int n : k.numbers) {
            defined << n;
            last = std::max(last, n);
        }
    const KeySpec &first = keys.front();
    access.SetKey(first.numbers.front());
    R rec{};
    rec.ID = 5;
    access.SetKeyValues(&rec, first.numbers.front());
    rec.ID = 6;
    for (int n = 0; n <= last + 2; ++n) {
        if (defined.contains(n))
            continue;
        SCOPED_TRACE("undefined key " + std::to_string(n));
        try {
            access.SetKey(n);
            ADD_FAILURE() << "key accepted";
        } catch (const db::AccessError &e) {
            EXPECT_EQ(e.message(), tc.unknownKeyMessage(n));
        }
        EXPECT_EQ(access.KeyFields, first.columns);
        access.SetKeyValues(&rec, n);
        ASSERT_EQ(access.KeyValues.size(), 1);
        EXPECT_EQ(access.KeyValues[0].toLongLong(), 5);
    }
}

// With one of its columns gone from the table, the record can no longer be
// written (status -2, nothing stored) nor read (an error is raised).
template <class A>
void missingColumn(const TableCase &tc, const QSqlDatabase &db)
{
    using R = typename A::Record;
    const QList<ColumnSpec> cols = parseColumns(tc.columns);
    db::SqlQuery ins(db, QStringLiteral("insert into %1 (id) values (0) returning id").arg(tc.table));
    ASSERT_EXEC(ins);
    ASSERT_TRUE(ins.next());
    const qint64 id = ins.integer(0);
    db::SqlQuery drop(db, QStringLiteral("alter table %1 drop column %2").arg(tc.table, cols.last().column));
    ASSERT_EXEC(drop);

    db::TOraTable component(db, tc.table);
    A access;
    ASSERT_TRUE(access.Init(&component));
    R rec{};
    // A new database may carry seed rows of the table: the refused write adds none.
    const auto rowsBefore = db::SqlQuery::scalar(db, QStringLiteral("select count(*) from %1").arg(tc.table));
    ASSERT_TRUE(rowsBefore.has_value());
    EXPECT_EQ(access.Insert(&rec), db::DBStatus::WriteRefused);
    db::SqlQuery count(db, QStringLiteral("select count(*) from %1").arg(tc.table));
    ASSERT_EXEC(count);
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.integer(0), rowsBefore->toLongLong());

    rec.ID = qint32(id);
    EXPECT_THROW(access.GetEqual(&rec, 0), db::AccessError);
}

// The row mapper of the description against the accessor: a row read by
// column name gives the record the accessor reads, a record inserted or
// updated through the description's statements stores what the accessor
// would.
template <class A>
void rowMapperRoundTrip(const TableCase &tc, const QSqlDatabase &db)
{
    using R = typename A::Record;
    const QList<ColumnSpec> cols = parseColumns(tc.columns);
    const db::TableDesc<R> &desc = A::Desc();
    const QHash<QString, int> widths = textWidths(db, tc.table);
    db::TOraTable component(db, tc.table);
    A access;
    ASSERT_TRUE(access.Init(&component));

    for (int variant = 0; variant < kVariants; ++variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        const QList<QVariant> values = sampleValues(cols, widths, variant);
        R byAccessor{};
        const qint64 id = insertAndRead(access, db, tc.table, cols, values, byAccessor);
        if (::testing::Test::HasFatalFailure())
            return;
        db::SqlQuery sel(db, QStringLiteral("select %1 from %2 where id = :id").arg(desc.selectList(), tc.table));
        sel.bind(":id", id);
        ASSERT_EXEC(sel);
        ASSERT_TRUE(sel.next());
        R mapped{};
        desc.readRow(sel, mapped);
        EXPECT_EQ(writtenValues(desc, mapped, true), writtenValues(desc, byAccessor, true));

        // Unique columns: the sample row makes room for the copies.
        db::SqlQuery del(db, QStringLiteral("delete from %1 where id = :id").arg(tc.table));
        del.bind(":id", id);
        ASSERT_EXEC(del);

        R inserted = mapped;
        inserted.ID = 0;
        db::SqlQuery ins(db, desc.insertStatement(tc.table));
        desc.bindRow(ins, inserted);
        ASSERT_EXEC(ins);
        ASSERT_TRUE(ins.next());
        desc.readRow(ins, inserted);
        ASSERT_GT(inserted.ID, 0);
        EXPECT_EQ(writtenValues(desc, inserted, false), writtenValues(desc, mapped, false));
        expectStoredRow(db, tc.table, cols, inserted.ID, values);
        del.bind(":id", inserted.ID);
        ASSERT_EXEC(del);

        db::SqlQuery empty(db, QStringLiteral("insert into %1 (id) values (0) returning id").arg(tc.table));
        ASSERT_EXEC(empty);
        ASSERT_TRUE(empty.next());
        R updated = mapped;
        updated.ID = qint32(empty.integer(0));
        db::SqlQuery upd(db, desc.updateStatement(tc.table));
        desc.bindRow(upd, updated);
        ASSERT_EXEC(upd);
        EXPECT_EQ(upd.numRowsAffected(), 1);
        expectStoredRow(db, tc.table, cols, updated.ID, values);
        del.bind(":id", updated.ID);
        ASSERT_EXEC(del);
    }
}

template <class A>
TableCase tableCase(const QString &table, const QString &name, const QString &columns, const QString &keys,
                    const QString &unknownKeyFormat = {})
{
    return TableCase{table,           name,         columns,          keys, unknownKeyFormat, &roundTrip<A>,
                     &missingColumn<A>, &rowMapperRoundTrip<A>};
}

} // namespace vask::test::records
