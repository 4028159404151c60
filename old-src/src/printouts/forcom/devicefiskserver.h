#pragma once

// The fiscal-printer server of this program: the card-payment confirmation
// job (kind 10) printed through the fiscal facade on the local device
// service, each copy a task followed to its end, and the daily-report task:
// the printer's daily report submitted and its task polled. Other kinds of
// job are refused (0).

#include "print/fiskserver.h"

#include <QHash>
#include <QString>

namespace vask::devices {
class TFiskRestManager;
}

namespace vask::printouts {

class TDeviceFiskServer : public IFiskServer
{
public:
    // 'facade' none: the program's facade at each call.
    explicit TDeviceFiskServer(devices::TFiskRestManager *facade = nullptr) : m_facade(facade) {}

    qint32 OpenJob(qint32 kind, const TFiskCustomer *customer) override;
    void SetJobText(qint32, const QString &) override {}
    void AddReceiptLine(qint32, const TFiskReceiptLine &) override {}
    void CloseReceipt(qint32, const Currency &) override {}
    qint32 JobState(qint32 job) override;
    qint32 JobResult(qint32 job) override;
    QString JobError(qint32 job) override;
    void ReleaseJob(qint32 job) override;
    // Prints at once; 0 when the job was known and a facade was there, the
    // print's own outcome in JobState and JobResult.
    qint32 CardConfirmation(qint32 job, const TFiskCardConfirmation &confirmation) override;
    // The error text of a job handle.
    QString ErrorText(qint32 value) override;

    // The daily report submitted without waiting: 0 when the service took
    // no task. Its state polled once a call: 3 finished, 4 failed, else 1.
    qint32 StartReportTask() override;
    qint32 ReportTaskState(qint32 task) override;
    // 0 once finished well, else the task's status.
    qint32 ReportTaskErrorCode(qint32 task) override;
    QString ReportTaskErrorText(qint32 task) override;
    void ReleaseReportTask(qint32 task) override;

private:
    struct Job
    {
        qint32 state = 0;
        qint32 result = 0;
        QString error;
    };
    struct ReportTask
    {
        QString guid;
        qint32 status = 0;   // the service's task status
        QString error;
    };
    devices::TFiskRestManager *facade() const;
    qint32 nextId();

    devices::TFiskRestManager *m_facade;
    QHash<qint32, Job> m_jobs;
    QHash<qint32, ReportTask> m_reports;
    qint32 m_next = 0;
};

} // namespace vask::printouts
