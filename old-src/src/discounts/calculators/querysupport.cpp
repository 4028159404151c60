/*
 * Sends the statements queued on a step through one pipeline, then hands their rows to the readers
 * queued with them. add() fills two parallel lists, so run() can match result i to reader i, and
 * pobierzZbiorczo() turns an exception from such reads into false.
 */
#include "discounts/calculators/querysupport.h"

#include "db/sql/pipeline.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace vask::discounts {

QVariant TWierszZbiorczy::value(const QString &column) const
{
    // A name that matches but has no value at its position in the row also ends in the exception
    // below.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0 && size_t(i) < m_values.size())
            return m_values[size_t(i)];
    throw std::out_of_range(("brak kolumny " + column).toStdString());
}

void TOdczytZbiorczy::add(const QString &sql, const QStringList &columns, const QVariantList &params, Czytnik read,
                          std::function<void()> after)
{
    m_statements.emplace_back(sql, params);
    m_reads.push_back({columns, std::move(read), std::move(after)});
}

void TOdczytZbiorczy::run()
{
    if (m_statements.empty())
        return;
    db::Pipeline p(m_db);
    for (const auto &[sql, params] : m_statements)
        p.add(sql, params);
    if (!p.run())
        throw db::DbException(p.error());
    for (const db::Pipeline::Result &r : p.results())
        if (!r.ok)
            throw db::DbException(r.error);
    for (size_t i = 0; i < m_reads.size(); ++i) {
        // The row object holds only references to the values and column names, so a reader must
        // copy what it keeps.
        for (const std::vector<QVariant> &row : p.results()[i].rows)
            m_reads[i].read(TWierszZbiorczy(row, m_reads[i].columns));
        if (m_reads[i].after)
            m_reads[i].after();
    }
    // Reached only when nothing raised; after an exception the statements stay queued.
    m_statements.clear();
    m_reads.clear();
}

bool pobierzZbiorczo(const QSqlDatabase &db, const std::function<void()> &reads)
{
    try {
        db::withSavepointInTransaction(db, reads);
        return true;
    } catch (const std::exception &) {
        return false; // rolled back to the savepoint; the caller reads one by one
    }
}

} // namespace vask::discounts
