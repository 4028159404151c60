#pragma once

#include "core/settings/sessionprovider.h"
#include "core/util/clock.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace vask {

// One entry of the operations log as it was asked for.
struct TRecOperlog
{
    QDateTime aData;
    QString Uzytkownik;
    qint32 Stanowisko = 0;
    QString NazwaAplikacji;
    QString Kategoria;
    QString Gdzie;
    QString StaraWartosc;
    QString NowaWartosc;
    QString Opis;
};

// The audit trail of user operations in OPERLOG: who, at which workstation,
// in which program, what kind of operation and where, the value before and
// after, and a description. Never raises and never fails its caller: a row
// that cannot be written leaves a line in "vask_err.log".
//
// An entry equal to one written less than 5 whole seconds before or after it
// (all fields but the time) is dropped; across processes the database keeps
// out a row equal in time, user, workstation and description.
class TdmOperLog
{
public:
    explicit TdmOperLog(std::shared_ptr<SessionProvider> session = MainSettingsSession());

    // Records an operation of the logged-in user at this workstation now.
    void Write(const QString &Kategoria, const QString &Gdzie, const QString &StaraWartosc,
               const QString &NowaWartosc, const QString &Opis);
    // Records an operation with every field given.
    void WriteEx(const QDateTime &aData, const QString &Uzytkownik, qint32 Stanowisko, const QString &NazwaAplikacji,
                 const QString &Kategoria, const QString &Gdzie, const QString &StaraWartosc,
                 const QString &NowaWartosc, const QString &Opis);

    std::shared_ptr<SessionProvider> OraSession() const { return m_session; }
    void SetOraSession(std::shared_ptr<SessionProvider> session);

    // Collaborators: the clock (kept by reference), the logged-in user's ID,
    // the workstation number and the program's title (the process-wide values
    // by default).
    void SetClock(const Clock &clock) { m_clock = &clock; }
    void SetUserIdSource(std::function<qint32()> source) { m_userId = std::move(source); }
    void SetWorkstationSource(std::function<qint32()> source) { m_workstation = std::move(source); }
    void SetApplicationTitle(const QString &title) { m_appTitle = title; }

    int RecentCount() const;

private:
    QString userText();
    bool isRecentDuplicate(const TRecOperlog &e) const;
    void prune(const QDateTime &now);
    void forget(const TRecOperlog &e);

    std::shared_ptr<SessionProvider> m_session;
    const Clock *m_clock = &systemClock();
    std::function<qint32()> m_userId;
    std::function<qint32()> m_workstation;
    QString m_appTitle;
    mutable std::mutex m_mutex;
    QList<TRecOperlog> m_recent;
};

// The process-wide operations log, made on first use. EnsureOperLog answers
// whether it exists; SetOperLog puts another in its place (tests).
bool EnsureOperLog();
TdmOperLog *OperLog();
void SetOperLog(std::unique_ptr<TdmOperLog> log);

} // namespace vask
