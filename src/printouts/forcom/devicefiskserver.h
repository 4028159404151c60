#pragma once

// The fiscal-printer server of this program: the card-payment confirmation
// job (kind 10) printed through the fiscal facade on the local device
// service, each copy a task followed to its end. Other kinds of job and the
// daily-report task are refused (0).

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

    qint32 StartReportTask() override { return 0; }
    qint32 ReportTaskState(qint32) override { return FiskStanBlad; }
    qint32 ReportTaskErrorCode(qint32) override { return 1; }
    QString ReportTaskErrorText(qint32) override { return QString(); }
    void ReleaseReportTask(qint32) override {}

private:
    struct Job
    {
        qint32 state = 0;
        qint32 result = 0;
        QString error;
    };
    devices::TFiskRestManager *m_facade;
    QHash<qint32, Job> m_jobs;
    qint32 m_next = 0;
};

} // namespace vask::printouts
