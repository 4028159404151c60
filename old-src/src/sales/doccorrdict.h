#pragma once

// The correction category attached to a document: a copy of the chosen
// CORR_DICT row (its ID, name and code) in DOC_IN_CORR_DICT for receipt
// documents and DOC_OUT_CORR_DICT for issue documents. Shared by the sales
// engine, the stock corrections and the fuel stock documents.

#include <QSqlDatabase>
#include <QString>

namespace vask::sales {

class TDocCorrDict
{
public:
    // On 'session', the main session when it is not valid.
    explicit TDocCorrDict(const QSqlDatabase &session = QSqlDatabase());

    // Writing inside a caller's transaction: the rows go with it.
    QSqlDatabase Session() const { return m_db; }
    void SetSession(const QSqlDatabase &session);

    // One row each (its ID from the table's sequence), returned as the new
    // row's ID. Raises db::DbException when the insert fails.
    qint32 SaveNewDocInCorrDict(qint32 DocId, qint32 DocType, const QString &CorrDictCode,
                                const QString &CorrDictName, qint32 CorrDictId);
    qint32 SaveNewDocOutCorrDict(qint32 DocId, qint32 DocType, const QString &CorrDictCode,
                                 const QString &CorrDictName, qint32 CorrDictId);

private:
    qint32 zapisz(bool przychod, qint32 DocId, qint32 DocType, const QString &CorrDictCode,
                  const QString &CorrDictName, qint32 CorrDictId);

    QSqlDatabase m_db;
};

} // namespace vask::sales
