#pragma once

// The two fuelling reports of the report engine: the fuellings deleted at the
// tills, as the operations log tells them, and the buffered fuellings with
// the document or receipt that took them.

#include "print/report/vxlreport.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace vask {
class TVxlQuery;
}

namespace vask::reports {

// The texts the programs log a fuelling's deletion with.
inline constexpr const char *kOpisUsunieciaTankowania = "Usunięcie tankowania";
inline constexpr const char *kOpisUsunieciaTankowania2 = "Wykonano usuniecie tankowania.";

class TRapUsunieTankDM
{
public:
    explicit TRapUsunieTankDM(const QSqlDatabase &session);
    ~TRapUsunieTankDM();

    TVxlQuery *qRap;
    TVxlReport frRap;

    // The deletions from 'DataOd' to 'DataDo', both included, in the preview
    // as "Raport usuniętych tankowań"; false with LastError().
    bool PrintRap(const QDateTime &DataDo, const QDateTime &DataOd);
    // Every deletion the log holds; none when the query fails.
    std::optional<qint64> Liczba();
    QString LastError() const { return m_lastError; }

private:
    std::unique_ptr<TVxlQuery> m_rap;
    QSqlDatabase m_db;
    QString m_lastError;
};

class TdmBufferReport
{
public:
    explicit TdmBufferReport(const QSqlDatabase &session);
    ~TdmBufferReport();

    TVxlQuery *qRap;
    TVxlQuery *qKasjerzy; // ID and IDENTYFIKATOR, "Wszyscy" (0) first
    TVxlReport frRap;

    bool OpenLists();
    // The buffered fuellings whose sale lies from 'DataOd' to 'DataDo', of
    // the cashier 'ID' unless 0, in the preview as "Raport buforowanych
    // tankowań"; false with LastError().
    bool PrintRep(int ID, const QDateTime &DataDo, const QDateTime &DataOd);
    QString LastError() const { return m_lastError; }

private:
    std::unique_ptr<TVxlQuery> m_rap, m_kasjerzy;
    QString m_lastError;
};

} // namespace vask::reports
