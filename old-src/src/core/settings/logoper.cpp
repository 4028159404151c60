/*
 * Stores operations in OPERLOG behind two barriers: a list in memory drops quick repeats, then a
 * merge statement skips rows the table already has. Write gathers the time, user, workstation and
 * title and passes them to WriteEx, which normalises the entry, checks m_recent, runs the merge
 * and withdraws the entry through forget if that fails. m_mutex is held for the whole of WriteEx,
 * while g_logMutex guards just the pointer to the process-wide log. OperLog gives null until
 * EnsureOperLog or SetOperLog has supplied a log.
 */
#include "core/settings/logoper.h"

#include "core/util/uzytkownikdesc.h"
#include "core/settings/settingslog.h"
#include "core/settings/stationvalues.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "core/log/stacktrace.h"

#include <QCoreApplication>

namespace vask {

namespace {

// Whole seconds between two moments, either way round.
qint64 wholeSecondsBetween(const QDateTime &a, const QDateTime &b)
{
    // The division cuts off the fraction: 4999 ms counts as 4 seconds and is still a repeat under
    // the limit of 5, while 5000 ms is not.
    return qAbs(a.msecsTo(b)) / 1000;
}

bool sameEntry(const TRecOperlog &a, const TRecOperlog &b)
{
    // The time is left out on purpose; callers compare it by their own rule, a span in
    // isRecentDuplicate and exact equality in forget.
    return a.Uzytkownik == b.Uzytkownik && a.Stanowisko == b.Stanowisko && a.NazwaAplikacji == b.NazwaAplikacji
           && a.Kategoria == b.Kategoria && a.Gdzie == b.Gdzie && a.StaraWartosc == b.StaraWartosc
           && a.NowaWartosc == b.NowaWartosc && a.Opis == b.Opis;
}

// Equal time, user, workstation and description: the row is there already
// (written by another process or station), so it is not written twice.
const QString kMerge = QStringLiteral(
    "merge into operlog o using (select cast(:Data as timestamp(3)) as data, cast(:Uzytkownik as varchar) as "
    "uzytkownik, cast(:Stanowisko as numeric) as stanowisko, cast(:Opis as varchar) as opis) s "
    "on (o.data = s.data and o.uzytkownik is not distinct from s.uzytkownik and o.stanowisko is not distinct "
    "from s.stanowisko and o.opis is not distinct from s.opis) "
    "when not matched then insert (data, uzytkownik, stanowisko, nazwa_aplikacji, kategoria, gdzie, "
    "stara_wartosc, nowa_wartosc, opis) values (s.data, s.uzytkownik, s.stanowisko, :Nazwa_Aplikacji, "
    ":Kategoria, :Gdzie, :Stara_Wartosc, :Nowa_Wartosc, s.opis)");

std::mutex g_logMutex;
std::unique_ptr<TdmOperLog> g_log;

} // namespace

// User and workstation are kept as functions and asked at each Write, so a later login is picked
// up; the title is read once, here.
TdmOperLog::TdmOperLog(std::shared_ptr<SessionProvider> session)
    : m_session(std::move(session)),
      m_userId([] { return UzytkownikDesc().ID; }),
      m_workstation([] { return WorkstationNumber(); }),
      m_appTitle(QCoreApplication::applicationName())
{
}

void TdmOperLog::SetOraSession(std::shared_ptr<SessionProvider> session)
{
    // A null session is ignored and the bound one stays.
    if (session)
        m_session = std::move(session);
}

int TdmOperLog::RecentCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_recent.size());
}

// ID 0 gives SYSTEM without touching the database. NIEZNANY is the answer when there is no open
// session, the query fails or no row has that ID, so the entry is still written.
QString TdmOperLog::userText()
{
    const qint32 id = m_userId();
    if (id == 0)
        return QStringLiteral("SYSTEM");
    QString user = QStringLiteral("NIEZNANY");
    if (!m_session)
        return user;
    QSqlDatabase db = m_session->database();
    if (!db.isOpen())
        return user;
    db::SqlQuery q(db, QStringLiteral("select imie, nazwisko from uzytkownik where id = :id"));
    q.bind(QStringLiteral(":id"), QVariant(id));
    if (db::execTolerated(db, q) && q.next())
        user = q.text(0) + QLatin1Char(' ') + q.text(1);
    return user;
}

void TdmOperLog::Write(const QString &Kategoria, const QString &Gdzie, const QString &StaraWartosc,
                       const QString &NowaWartosc, const QString &Opis)
{
    try {
        // Runs before WriteEx takes m_mutex, so the user query does not hold up other writers.
        const QString user = userText();
        WriteEx(m_clock->now(), user, m_workstation(), m_appTitle, Kategoria, Gdzie, StaraWartosc, NowaWartosc, Opis);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmOperLog"), QStringLiteral("Write: ") + Kategoria, nullptr);
    }
}

bool TdmOperLog::isRecentDuplicate(const TRecOperlog &e) const
{
    for (const TRecOperlog &r : m_recent)
        if (sameEntry(r, e) && wholeSecondsBetween(r.aData, e.aData) < 5)
            return true;
    return false;
}

void TdmOperLog::prune(const QDateTime &now)
{
    try {
        // Going backwards keeps the remaining indexes valid after a removal. Whole seconds count
        // here too: an entry 10999 ms old gives 10 and stays, one of 11000 ms goes.
        for (qsizetype i = m_recent.size() - 1; i >= 0; --i)
            if (m_recent[i].aData.msecsTo(now) / 1000 > 10)
                m_recent.removeAt(i);
        // Caps the memory if very many entries arrive within the window; clearing it just means
        // that a repeat reaches the merge.
        if (m_recent.size() > 1024)
            m_recent.clear();
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmOperLog"), QStringLiteral("prune"), nullptr);
        m_recent.clear();
    }
}

void TdmOperLog::forget(const TRecOperlog &e)
{
    // Searches from the end, where WriteEx has just appended, and compares the time as well, so an
    // older entry with the same text is kept.
    for (qsizetype i = m_recent.size() - 1; i >= 0; --i)
        if (sameEntry(m_recent[i], e) && m_recent[i].aData == e.aData) {
            m_recent.removeAt(i);
            return;
        }
}

void TdmOperLog::WriteEx(const QDateTime &aData, const QString &Uzytkownik, qint32 Stanowisko,
                         const QString &NazwaAplikacji, const QString &Kategoria, const QString &Gdzie,
                         const QString &StaraWartosc, const QString &NowaWartosc, const QString &Opis)
{
    try {
        std::lock_guard lock(m_mutex);
        // Normalised before the comparison, so "Kasa" and "KASA" as category count as the same; a
        // workstation number above 999 is stored as 0.
        TRecOperlog e{aData, Uzytkownik, Stanowisko > 999 ? 0 : Stanowisko, NazwaAplikacji, Kategoria.toUpper(),
                      Gdzie.toUpper(), StaraWartosc, NowaWartosc, Opis};
        if (isRecentDuplicate(e))
            return;
        // Remembered before the statement runs; forget below undoes this if the write fails.
        m_recent.append(e);

        QString error;
        QSqlDatabase db = m_session ? m_session->database() : QSqlDatabase();
        if (!db.isValid() || !db.isOpen()) {
            error = QStringLiteral("brak połączenia z bazą danych");
        } else {
            // Trimming happens only for the database, so the list in memory compares untrimmed
            // texts. Opis gains a full stop, "Zmiana " becoming "Zmiana.", and the merge compares
            // it in that form.
            const QVariantMap binds{
                {QStringLiteral(":Data"), e.aData},
                {QStringLiteral(":Uzytkownik"), e.Uzytkownik.trimmed()},
                {QStringLiteral(":Stanowisko"), e.Stanowisko},
                {QStringLiteral(":Nazwa_Aplikacji"), e.NazwaAplikacji.trimmed()},
                {QStringLiteral(":Kategoria"), e.Kategoria.trimmed()},
                {QStringLiteral(":Gdzie"), e.Gdzie.trimmed()},
                {QStringLiteral(":Stara_Wartosc"), e.StaraWartosc.trimmed()},
                {QStringLiteral(":Nowa_Wartosc"), e.NowaWartosc.trimmed()},
                {QStringLiteral(":Opis"), e.Opis.trimmed() + QLatin1Char('.')},
            };
            db::SqlQuery q(db, kMerge);
            for (auto it = binds.begin(); it != binds.end(); ++it)
                q.bind(it.key(), it.value());
            const bool ok = db::execTolerated(db, q);
            // A statement refused before it reached the server may carry no message.
            if (!ok)
                error = q.error().message.trimmed().isEmpty() ? QStringLiteral("brak połączenia z bazą danych")
                                                              : q.error().message.trimmed();
        }
        if (!error.isEmpty()) {
            settingslog::errLine(QStringLiteral("Zapis OperLog: ") + error + QLatin1Char(' ') + e.NazwaAplikacji
                                 + QLatin1Char(' ') + e.Opis + e.Uzytkownik + QLatin1Char(' ') + e.NazwaAplikacji
                                 + QLatin1Char(' ') + e.Kategoria + QLatin1Char(' ') + e.Gdzie + QLatin1Char(' ')
                                 + e.StaraWartosc + QLatin1Char(' ') + e.NowaWartosc);
            // A failed write is not a reason to refuse the same entry for the
            // next five seconds: it may well go through then.
            forget(e);
        }
        // Age is measured against the clock, not against aData: an entry dated 11 seconds or more
        // in the past leaves the memory at once, and its repeats are then left to the merge.
        prune(m_clock->now());
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmOperLog"), QStringLiteral("WriteEx"), nullptr);
    }
}

bool EnsureOperLog()
{
    std::lock_guard lock(g_logMutex);
    try {
        if (!g_log)
            g_log = std::make_unique<TdmOperLog>();
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("EnsureOperLog"), QStringLiteral("Utworzenie dziennika operacji"), nullptr);
    }
    // False only if creating the log raised an error, which has been logged by then.
    return g_log != nullptr;
}

TdmOperLog *OperLog()
{
    std::lock_guard lock(g_logMutex);
    // g_log keeps ownership; the pointer is valid until SetOperLog replaces the log.
    return g_log.get();
}

void SetOperLog(std::unique_ptr<TdmOperLog> log)
{
    std::lock_guard lock(g_logMutex);
    g_log = std::move(log);
}

} // namespace vask
