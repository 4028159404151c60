/*
 * Sets or clears permission bits in the rights block of every row of one table, users or user
 * groups. The public add and remove methods only choose the table and the direction; walk() reads
 * the rows, works out the new blocks in memory and then writes them back one by one. Failures
 * collect in m_errors, which walk() empties at its start.
 */
#include "admin/uprawnieniasupport.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QtEndian>

namespace vask {

QByteArray TRightsSupport::normalized(const QByteArray &blob)
{
    QByteArray b = blob.left(kBytes);
    // A null or short value is filled with zero words, so even group 100 (bytes 400..403) can be
    // read and written.
    if (b.size() < kBytes)
        b.append(QByteArray(kBytes - b.size(), '\0'));
    return b;
}

// Does no bounds check: the block must be normalized and the group in 0..100, as walk() ensures.
// Group 3 is bytes 12..15.
quint32 TRightsSupport::word(const QByteArray &block, int group)
{
    return qFromLittleEndian<quint32>(block.constData() + group * 4);
}

void TRightsSupport::setWord(QByteArray &block, int group, quint32 value)
{
    qToLittleEndian<quint32>(value, block.data() + group * 4);
}

bool TRightsSupport::walk(const QString &table, int group, quint32 right, bool add)
{
    m_errors.clear();
    if (group < 0 || group >= kGroups) {
        m_errors << QStringLiteral("grupa uprawnień %1 poza zakresem 0..100").arg(group);
        return false;
    }
    // The table name is one of two fixed names, never input.
    db::SqlQuery rows(m_db, QStringLiteral("select id, uprawnienia from ") + table + QStringLiteral(" order by id"));
    if (!rows.exec()) {
        m_errors << rows.error().message;
        return false;
    }
    // All rows are read before the first update, so no write runs while the select is still being
    // fetched.
    QList<QPair<qint64, QByteArray>> changes;
    while (rows.next()) {
        QByteArray block = normalized(rows.value(1).toByteArray());
        quint32 w = word(block, group);
        // Removal subtracts only when every bit of 'right' is set, so no borrow reaches other
        // bits: with right 5, word 7 becomes 2 and word 3 stays 3.
        if (add)
            w |= right;
        else if ((w & right) == right)
            w -= right;
        setWord(block, group, w);
        changes.append({rows.integer(0), block});
    }
    bool all = true;
    for (const auto &c : std::as_const(changes)) {
        db::SqlQuery up(m_db, QStringLiteral("update ") + table + QStringLiteral(" set uprawnienia = :u where id = :id"));
        up.bind(QStringLiteral(":u"), QVariant(c.second));
        up.bind(QStringLiteral(":id"), QVariant(c.first));
        // Each row tolerated on its own, so one refused row does not undo the others.
        const bool ok = db::execTolerated(m_db, up) && up.numRowsAffected() == 1;
        if (!ok) {
            all = false;
            m_errors << QStringLiteral("%1 id %2: %3")
                            .arg(table)
                            .arg(c.first)
                            .arg(up.error().message.isEmpty() ? QStringLiteral("wiersz nie zapisany") : up.error().message);
        }
    }
    return all;
}

bool TRightsSupport::AddRightToAllUsers(int RightGroupId, int RightId)
{
    return walk(QStringLiteral("uzytkownik"), RightGroupId, quint32(RightId), true);
}

bool TRightsSupport::AddRightToAllActors(int RightGroupId, int RightId)
{
    return walk(QStringLiteral("aktor"), RightGroupId, quint32(RightId), true);
}

bool TRightsSupport::RemoveRightFromAllUsers(int RightGroupId, int RightId)
{
    return walk(QStringLiteral("uzytkownik"), RightGroupId, quint32(RightId), false);
}

bool TRightsSupport::RemoveRightFromAllActors(int RightGroupId, int RightId)
{
    return walk(QStringLiteral("aktor"), RightGroupId, quint32(RightId), false);
}

} // namespace vask
