/*
 * Turns the handle-based calls of the fiscal server into calls of the fiscal facade, keeping card
 * jobs and daily reports in two tables. A card confirmation is printed to its end inside
 * CardConfirmation, so JobState and JobResult just read the stored outcome. A daily report is
 * submitted by StartReportTask, and ReportTaskState asks the service about it until the status is
 * final. Entries stay in the tables until they are released, and errors must be read before that.
 */
#include "printouts/forcom/devicefiskserver.h"

#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"

namespace vask::printouts {

namespace {

constexpr qint32 kTransakcjaSprzedaz = 1;
constexpr qint32 kTransakcjaUniewaznienie = 2;

} // namespace

devices::TFiskRestManager *TDeviceFiskServer::facade() const
{
    return m_facade ? m_facade : devices::FiskRestManager();
}

qint32 TDeviceFiskServer::nextId()
{
    // Jobs and reports share this counter. After 0x7FFFFFFF it starts again at 1, which avoids
    // overflow and keeps 0 free to mean that nothing was opened.
    m_next = m_next == 0x7FFFFFFF ? 1 : m_next + 1;
    return m_next;
}

qint32 TDeviceFiskServer::OpenJob(qint32 kind, const TFiskCustomer *)
{
    if (kind != FiskJobPotwierdzenieKarty)
        return 0;
    const qint32 id = nextId();
    // The new job has state 0 and result 0; its outcome is written by CardConfirmation.
    m_jobs.insert(id, Job());
    return id;
}

qint32 TDeviceFiskServer::StartReportTask()
{
    devices::TFiskRestManager *f = facade();
    if (!f)
        return 0;
    devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Unknown;
    QString error;
    f->PrintOutDailyReport(status, error, false);
    // A task exists once the service gave it its GUID, whatever its first poll said.
    if (f->TaskGuid.isEmpty())
        return 0;
    const qint32 id = nextId();
    // The first status is stored with the GUID, so a report that is already final is not asked
    // about again.
    m_reports.insert(id, ReportTask{f->TaskGuid, qint32(status), error});
    return id;
}

qint32 TDeviceFiskServer::ReportTaskState(qint32 task)
{
    const auto it = m_reports.find(task);
    devices::TFiskRestManager *f = facade();
    if (it == m_reports.end() || !f)
        return FiskStanBlad;
    const auto status = devices::TFiskRestTaskStatus(it->status);
    // A final status is kept as it is; only a task still under way costs a call to the service.
    if (!devices::isFinalTaskStatus(status)) {
        devices::TFiskRestTaskStatus now = devices::TFiskRestTaskStatus::Unknown;
        QString error;
        f->CheckStatus(it->guid, now, error, false);
        it->status = qint32(now);
        it->error = error;
    }
    const auto last = devices::TFiskRestTaskStatus(it->status);
    if (last == devices::TFiskRestTaskStatus::FinishSuccessful)
        return FiskStanZakonczony;
    // A final status other than success reads as failed, and 1 means the caller should poll again.
    return devices::isFinalTaskStatus(last) ? FiskStanBlad : 1;
}

qint32 TDeviceFiskServer::ReportTaskErrorCode(qint32 task)
{
    const auto it = m_reports.constFind(task);
    if (it == m_reports.constEnd())
        return -1;
    // Reads the stored status without asking the service, so it is as fresh as the last
    // ReportTaskState. An unknown handle gives -1.
    return it->status == qint32(devices::TFiskRestTaskStatus::FinishSuccessful) ? 0 : it->status;
}

QString TDeviceFiskServer::ReportTaskErrorText(qint32 task)
{
    // An unknown or released handle gives a default entry, hence an empty text.
    return m_reports.value(task).error;
}

void TDeviceFiskServer::ReleaseReportTask(qint32 task)
{
    m_reports.remove(task);
}

qint32 TDeviceFiskServer::JobState(qint32 job)
{
    const auto it = m_jobs.constFind(job);
    return it == m_jobs.constEnd() ? FiskStanBlad : it->state;
}

qint32 TDeviceFiskServer::JobResult(qint32 job)
{
    const auto it = m_jobs.constFind(job);
    return it == m_jobs.constEnd() ? -1 : it->result;
}

QString TDeviceFiskServer::JobError(qint32 job)
{
    return m_jobs.value(job).error;
}

QString TDeviceFiskServer::ErrorText(qint32 value)
{
    return m_jobs.value(value).error;
}

void TDeviceFiskServer::ReleaseJob(qint32 job)
{
    m_jobs.remove(job);
}

qint32 TDeviceFiskServer::CardConfirmation(qint32 job, const TFiskCardConfirmation &c)
{
    const auto it = m_jobs.find(job);
    if (it == m_jobs.end())
        return -1;
    devices::TFiskRestManager *facade = this->facade();
    if (!facade) {
        // The outcome is stored besides being returned, so that JobState and ErrorText agree with
        // the -1.
        it->state = FiskStanBlad;
        it->result = -1;
        it->error = QStringLiteral("Brak obsługi drukarki fiskalnej");
        return -1;
    }
    devices::TPaymentConfirmationPrintout data;
    data.TransactionSucceed = true;
    data.Authorization = true;
    data.TransactionType = c.Storno ? kTransakcjaUniewaznienie : kTransakcjaSprzedaz;
    data.TransactionNumber = QString::number(c.NrTransakcji);
    data.Amount = c.Kwota;
    data.CardName = c.TekstKarty;
    data.MaskedCardNumber = c.NrKarty;
    data.AuthorizationCode = c.KodAutoryzacji;
    data.Tid = c.TerminalID;
    data.Mid = c.MerchantID;
    data.Cashier = QString::number(c.NrKasjera);
    data.DccInfo.reset();
    // Success is assumed first and overwritten by the first copy that fails.
    it->state = FiskStanZakonczony;
    it->result = 0;
    // A count of 0 or less still prints one copy. With 3 copies and a failure at the second, the
    // third is not tried and the whole job counts as failed.
    for (qint32 copy = 0; copy < qMax(1, c.Kopie); ++copy) {
        devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Unknown;
        QString error;
        const bool ok = c.Storno ? facade->PrintOutPaymentCancellationConfirmation(data, status, error, true)
                                 : facade->PrintOutCreditCardPaymentConfirmation(data, status, error, true);
        if (!ok || status != devices::TFiskRestTaskStatus::FinishSuccessful) {
            // A status of 4 is stored as -4. A status of 0 has no negative and would read as
            // printed, so it becomes -1.
            it->state = FiskStanBlad;
            // Negative: the caller reads 0 and 4 as printed.
            it->result = qint32(status) == 0 ? -1 : -qint32(status);
            it->error = error;
            break;
        }
    }
    return 0;
}

} // namespace vask::printouts
