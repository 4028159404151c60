/*
 * Stores the correction category of a document as one inserted row and hands back the new row's
 * ID. Both public save methods pass their arguments unchanged to one private method and differ
 * only in the flag that picks the receipt or the issue table. The insert runs on the session held
 * in m_db, so a later SetSession redirects the saves that follow.
 */
#include "sales/doccorrdict.h"

#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::sales {

TDocCorrDict::TDocCorrDict(const QSqlDatabase &session)
{
    SetSession(session);
}

void TDocCorrDict::SetSession(const QSqlDatabase &session)
{
    // An invalid session falls back to the main module's one; with no main module either, m_db
    // becomes an invalid QSqlDatabase.
    m_db = session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
}

qint32 TDocCorrDict::SaveNewDocInCorrDict(qint32 DocId, qint32 DocType, const QString &CorrDictCode,
                                          const QString &CorrDictName, qint32 CorrDictId)
{
    return zapisz(true, DocId, DocType, CorrDictCode, CorrDictName, CorrDictId);
}

qint32 TDocCorrDict::SaveNewDocOutCorrDict(qint32 DocId, qint32 DocType, const QString &CorrDictCode,
                                           const QString &CorrDictName, qint32 CorrDictId)
{
    return zapisz(false, DocId, DocType, CorrDictCode, CorrDictName, CorrDictId);
}

qint32 TDocCorrDict::zapisz(bool przychod, qint32 DocId, qint32 DocType, const QString &CorrDictCode,
                            const QString &CorrDictName, qint32 CorrDictId)
{
    // The table name is one of two fixed texts.
    const QString tabela = przychod ? QStringLiteral("doc_in_corr_dict") : QStringLiteral("doc_out_corr_dict");
    // The id goes in as 0 and is read back through "returning id", so the caller gets the stored
    // value without a second query.
    db::SqlQuery q(m_db, QStringLiteral("insert into %1 (id, doc_id, doc_type, doc_dict_id, dict_name, dict_code) "
                                        "values (0, :doc, :typ, :dict, :nazwa, :kod) returning id")
                             .arg(tabela));
    q.bind(QStringLiteral(":doc"), DocId).bind(QStringLiteral(":typ"), DocType);
    q.bind(QStringLiteral(":dict"), CorrDictId).bind(QStringLiteral(":nazwa"), CorrDictName);
    q.bind(QStringLiteral(":kod"), CorrDictCode);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

} // namespace vask::sales
