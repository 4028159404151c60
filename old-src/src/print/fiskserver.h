#pragma once

// The family's fiscal-printer server as this program uses it: print jobs
// (receipts, card-payment confirmations, texts) answered by a polled state,
// and the daily-report task. The fiscal subsystem registers the real client;
// a failed call of the server raises EFiskServerError.

#include "core/util/currency.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask {

class EFiskServerError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

inline constexpr qint32 FiskJobParagon = 22;            // a receipt, with the customer's data
inline constexpr qint32 FiskJobPotwierdzenieKarty = 10; // a card-payment confirmation

// Job and task states: 0 to 2 running, 3 done, 4 failed.
inline constexpr qint32 FiskStanZakonczony = 3;
inline constexpr qint32 FiskStanBlad = 4;

struct TFiskCustomer
{
    QString Nazwa;
    QString NIP;
    QString Adres;
};

struct TFiskReceiptLine
{
    qint32 TowarID = 0;
    QString Nazwa;
    Currency Ilosc;
    Currency Cena;
    Currency Wartosc;
    Currency Rabat;
    bool RabatProcentowy = false;
    qint32 Stawka = 0;   // VatLetterToFiskIndex
};

struct TFiskCardConfirmation
{
    qint32 NrDrukarki = 0;
    qint32 NrKasjera = 0;
    qint32 NrTransakcji = 0;
    QString TerminalID;
    QString MerchantID;
    QString TekstKarty;
    QString NrKarty;
    qint32 RokWaznosci = 0;
    qint32 MiesiacWaznosci = 0;
    QString KodAutoryzacji;
    Currency Kwota;
    bool Storno = false;
    qint32 Kopie = 1;
};

class IFiskServer
{
public:
    virtual ~IFiskServer() = default;

    // A new job of that kind (FiskJobParagon takes the customer); 0 refused.
    virtual qint32 OpenJob(qint32 kind, const TFiskCustomer *customer) = 0;
    virtual void SetJobText(qint32 job, const QString &text) = 0;
    virtual void AddReceiptLine(qint32 job, const TFiskReceiptLine &line) = 0;
    virtual void CloseReceipt(qint32 job, const Currency &total) = 0;
    virtual qint32 JobState(qint32 job) = 0;
    // 0 when the job succeeded.
    virtual qint32 JobResult(qint32 job) = 0;
    virtual QString JobError(qint32 job) = 0;
    virtual void ReleaseJob(qint32 job) = 0;
    // The card-payment confirmation into a job opened with kind 10: 0 accepted.
    virtual qint32 CardConfirmation(qint32 job, const TFiskCardConfirmation &confirmation) = 0;
    // The server's text of an error value.
    virtual QString ErrorText(qint32 value) = 0;

    // The daily-report task.
    virtual qint32 StartReportTask() = 0;
    virtual qint32 ReportTaskState(qint32 task) = 0;
    virtual qint32 ReportTaskErrorCode(qint32 task) = 0;
    virtual QString ReportTaskErrorText(qint32 task) = 0;
    virtual void ReleaseReportTask(qint32 task) = 0;
};

// Makes the client for a server setting (a machine name, empty: this one);
// may raise. The fiscal subsystem registers it.
using TFiskServerMaker = std::function<std::unique_ptr<IFiskServer>(const QString &server, bool owner)>;
void RegisterFiskServer(TFiskServerMaker maker);

// The server of the setting FiskPrinter\Server (FiskPrinterCPN\Server for
// the owner, kind != 0) read by 'readSetting'; none when nothing is
// registered or making it fails.
std::unique_ptr<IFiskServer> CreateFiskServer(qint32 kind,
                                              const std::function<QString(const QString &path, const QString &ident)> &readSetting);
// The same with the workstation's settings.
std::unique_ptr<IFiskServer> CreateFiskServer(qint32 kind);

// The printer's rate index of a VAT letter: B 1, C 2, D 3, E 4, F 5, Z 6, other 0.
qint32 VatLetterToFiskIndex(QChar letter);

} // namespace vask
