#pragma once

// The fiscal device service as the back office reaches it: whether a sales
// document must be fiscalised, the non-fiscal printouts of a sales document
// and free text lines on the fiscal printer. The fiscal subsystem fills this
// interface with its client.
//
// Print calls hand the service one task; with aWaitUntilTaskFinished the
// call returns once the task has ended. A task that finished well has
// TaskStatus 10; any other status is a failure whose reason is in
// ErrorMessage. The program-wide instance is null until the fiscal subsystem
// installs its client; callers treat a missing service as a failed task.
// Until then TFiskRestManagerUstawienia answers the fiscalisation question
// from the settings alone.

#include "core/settings/regaccess.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vask::devices {

class TFiskRestManager
{
public:
    static constexpr int TaskFinished = 10;

    virtual ~TFiskRestManager() = default;

    // DocType the document kind, DocTypeRef the kind it refers to (12 a
    // receipt, 3 a delivery note), PaymentFormType the payment form's kind
    // bits without 128.
    virtual bool NeedToBeFiscalizedPaymentForm(qint32, qint32, qint32) { return false; }
    // Whether the document of kind DocType, referring to DocTypeRef, with the
    // sale-transaction header NaglTrID must be fiscalised.
    virtual bool NeedToBeFiscalizedDoc(qint32, qint32, qint32) { return false; }
    // The fiscal receipt of the sales document with that header ID; true
    // when the task finished with TaskStatus 10.
    virtual bool PrintOutReceiptByNDRID(int, bool, bool, QString &ErrorMessage, int &TaskStatus)
    {
        noService(TaskStatus, ErrorMessage);
        return false;
    }

    // The non-fiscal sale confirmation of the sales document with that header ID.
    virtual void PrintOutSaleConfirmationByNDRID(int, int &TaskStatus, QString &ErrorMessage, bool)
    {
        noService(TaskStatus, ErrorMessage);
    }
    // The non-fiscal invoice printout of the sales document.
    virtual void PrintOutNoFiscalInvoiceByNDRID(int, int &TaskStatus, QString &ErrorMessage, bool)
    {
        noService(TaskStatus, ErrorMessage);
    }
    // Free text lines as a non-fiscal printout.
    virtual void PrintOutNoFiscalLines(const QStringList &, int &TaskStatus, QString &ErrorMessage, bool)
    {
        noService(TaskStatus, ErrorMessage);
    }

protected:
    static void noService(int &TaskStatus, QString &ErrorMessage)
    {
        TaskStatus = 0;
        ErrorMessage = QStringLiteral("Brak usługi drukarek fiskalnych.");
    }
};

// The rule of the fiscalisation settings (global scope of 'reg').
class TFiskRestManagerUstawienia : public TFiskRestManager
{
public:
    explicit TFiskRestManagerUstawienia(TRegAccess &reg) : m_reg(reg) {}

    bool NeedToBeFiscalizedPaymentForm(qint32 DocType, qint32 DocTypeRef, qint32 PaymentFormType) override
    {
        const QString fisk = QStringLiteral("Sprzedaz\\Fiskalizacja");
        switch (DocType) {
        case 12:
            return true;
        case 3:
            return m_reg.ReadBool(fisk + QStringLiteral("\\Gotowka"), QStringLiteral("FiskalizowacWZ"), false);
        case 4:
            return m_reg.ReadBool(fisk, QStringLiteral("FiskalizowacRW"), false);
        case 7:
            return m_reg.ReadBool(fisk, QStringLiteral("FiskalizowacPrzelania"), false);
        case 1: {
            QString sekcja;
            switch (PaymentFormType) {
            case 1: sekcja = QStringLiteral("\\Gotowka"); break;
            case 2: sekcja = QStringLiteral("\\Kredyt"); break;
            case 4: sekcja = QStringLiteral("\\Karta"); break;
            case 8: sekcja = QStringLiteral("\\Czek"); break;
            case 64: sekcja = QStringLiteral("\\BonRolniczy"); break;
            default: break;
            }
            QString wartosc;
            if (DocTypeRef == 3)
                wartosc = QStringLiteral("FiskalizowacFVdoWZ");
            else if (DocTypeRef != 12)
                wartosc = QStringLiteral("FiskalizowacFV");
            if (!sekcja.isEmpty() && !wartosc.isEmpty() && m_reg.ValueExists(fisk + sekcja, wartosc))
                return m_reg.ReadBool(fisk + sekcja, wartosc, false);
            return DocTypeRef != 12 && DocTypeRef != 3
                   && m_reg.ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("ZawszeParagon"), 0) == 1;
        }
        default:
            return false;
        }
    }

private:
    TRegAccess &m_reg;
};

using TFiskRestManagerFactory = std::function<std::unique_ptr<TFiskRestManager>(TRegAccess &globalReg)>;

namespace detail {
inline TFiskRestManager *&fiskRestManagerSlot()
{
    static TFiskRestManager *instance = nullptr;
    return instance;
}
} // namespace detail

// The program-wide service; null while none is installed.
inline TFiskRestManager *FiskRestManager()
{
    return detail::fiskRestManagerSlot();
}
// Installs (or with null removes) the service; the caller keeps ownership.
// Gives the previous one back.
inline TFiskRestManager *SetFiskRestManager(TFiskRestManager *manager)
{
    TFiskRestManager *old = detail::fiskRestManagerSlot();
    detail::fiskRestManagerSlot() = manager;
    return old;
}

} // namespace vask::devices
