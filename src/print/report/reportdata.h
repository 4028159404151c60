#pragma once

#include "print/report/reportvalue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vask {
class TVxlQuery;
}

namespace vask::report {

// The rows a report's master-data band walks, one at a time.
class ReportData
{
public:
    virtual ~ReportData() = default;
    virtual QStringList fieldNames() const = 0;
    // The column holds numbers (read exactly, never through a double).
    virtual bool isNumeric(int column) const = 0;
    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false past the last.
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
    // The column's value into 'out' as Value::fromVariant(value(column),
    // numeric) gives it; a data set that reads its rows as text fills 'out'
    // in place, its buffers reused from row to row.
    virtual void readValue(int column, Value &out, bool numeric) const { out = Value::fromVariant(value(column), numeric); }
};

// Rows held in memory.
class ListReportData : public ReportData
{
public:
    ListReportData(QStringList fields, QList<QVariantList> rows) : m_fields(std::move(fields)), m_rows(std::move(rows)) {}
    QStringList fieldNames() const override { return m_fields; }
    bool isNumeric(int column) const override;
    bool first() override { m_row = 0; return !m_rows.isEmpty(); }
    bool next() override { return ++m_row < m_rows.size(); }
    QVariant value(int column) const override { return m_rows.value(m_row).value(column); }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_row = 0;
};

// The rows of an open browse query, walked from its first row page by page
// (the query never holds the whole result). The query is not owned.
class QueryReportData : public ReportData
{
public:
    explicit QueryReportData(TVxlQuery *query) : m_query(query) {}
    QStringList fieldNames() const override;
    bool isNumeric(int column) const override;
    bool first() override;
    bool next() override;
    QVariant value(int column) const override;

private:
    TVxlQuery *m_query;
};

} // namespace vask::report
