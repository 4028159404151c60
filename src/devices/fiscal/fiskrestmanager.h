#pragma once

// The fiscal device service as the office printouts reach it: the
// non-fiscal printouts of a sales document and free text lines on the
// fiscal printer. Every call hands the service one task; with
// aWaitUntilTaskFinished the call returns once the task has ended. A task
// that finished well has TaskStatus 10; any other status is a failure whose
// reason is in ErrorMessage.
//
// The program-wide instance is null until the fiscal subsystem installs its
// client; callers treat a missing service as a failed task.

#include <QString>
#include <QStringList>

namespace vask::devices {

class TFiskRestManager
{
public:
    static constexpr int TaskFinished = 10;

    virtual ~TFiskRestManager() = default;

    // The non-fiscal sale confirmation of the sales document with that header ID.
    virtual void PrintOutSaleConfirmationByNDRID(int aNDRID, int &TaskStatus, QString &ErrorMessage,
                                                 bool aWaitUntilTaskFinished) = 0;
    // The non-fiscal invoice printout of the sales document.
    virtual void PrintOutNoFiscalInvoiceByNDRID(int aNDRID, int &TaskStatus, QString &ErrorMessage,
                                                bool aWaitUntilTaskFinished) = 0;
    // Free text lines as a non-fiscal printout.
    virtual void PrintOutNoFiscalLines(const QStringList &Lines, int &TaskStatus, QString &ErrorMessage,
                                       bool aWaitUntilTaskFinished) = 0;
};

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
