#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask {

// Changes one right for every user (UZYTKOWNIK) and every user group (AKTOR).
// A row's rights are the column "uprawnienia": 404 bytes, 101 little-endian
// 32-bit words, word i holding the permission bits of right group i (0..100).
// Each row is written by itself; a row that cannot be written is skipped, the
// answer becomes false and the walk goes on. A right group outside 0..100
// writes nothing and answers false.
class TRightsSupport
{
public:
    static constexpr int kGroups = 101;
    static constexpr int kBytes = kGroups * 4;

    explicit TRightsSupport(QSqlDatabase db) : m_db(std::move(db)) {}

    bool AddRightToAllUsers(int RightGroupId, int RightId);
    bool AddRightToAllActors(int RightGroupId, int RightId);
    bool RemoveRightFromAllUsers(int RightGroupId, int RightId);
    bool RemoveRightFromAllActors(int RightGroupId, int RightId);

    // What went wrong in the last walk, one line per failed row.
    QStringList Errors() const { return m_errors; }

    // A rights block brought to 404 bytes (cut, or padded with zero words).
    static QByteArray normalized(const QByteArray &blob);
    static quint32 word(const QByteArray &block, int group);
    static void setWord(QByteArray &block, int group, quint32 value);

private:
    bool walk(const QString &table, int group, quint32 right, bool add);

    QSqlDatabase m_db;
    QStringList m_errors;
};

} // namespace vask
