/*
 * Keeps card-confirmation jobs in a table by handle and prints them through the fiscal facade.
 * OpenJob gives the handle, CardConfirmation prints and stores the outcome in that job, and the
 * state, result and error calls read it back. A job stays in the table until ReleaseJob removes
 * it.
 */
#include "printouts/forcom/devicefiskserver.h"

#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"

namespace vask::printouts {

namespace {

constexpr qint32 kTransakcjaSprzedaz = 1;
constexpr qint32 kTransakcjaUniewaznienie = 2;

} // namespace

qint32 TDeviceFiskServer::OpenJob(qint32 kind, const TFiskCustomer *)
{
    if (kind != FiskJobPotwierdzenieKarty)
        return 0;
    // Handles stay above 0, because 0 means a refused job; after 0x7FFFFFFF the numbering starts
    // again at 1.
    m_next = m_next == 0x7FFFFFFF ? 1 : m_next + 1;
    m_jobs.insert(m_next, Job());
    return m_next;
}

qint32 TDeviceFiskServer::JobState(qint32 job)
{
    const auto it = m_jobs.constFind(job);
    // An unknown or already released handle reads as an error, not as a job still waiting.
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
    devices::TFiskRestManager *facade = m_facade ? m_facade : devices::FiskRestManager();
    if (!facade) {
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
    // Success is set first; the loop overwrites it only when a copy fails.
    it->state = FiskStanZakonczony;
    it->result = 0;
    // A Kopie of 0 or less still prints one copy. The first failed copy ends the loop, so the
    // later ones are not sent.
    for (qint32 copy = 0; copy < qMax(1, c.Kopie); ++copy) {
        devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Unknown;
        QString error;
        const bool ok = c.Storno ? facade->PrintOutPaymentCancellationConfirmation(data, status, error, true)
                                 : facade->PrintOutCreditCardPaymentConfirmation(data, status, error, true);
        if (!ok || status != devices::TFiskRestTaskStatus::FinishSuccessful) {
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
