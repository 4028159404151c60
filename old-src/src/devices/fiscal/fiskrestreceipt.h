#pragma once

// The fiscal receipt and invoice of a stored sales document (NaglDokRozch,
// by its ID) or of a till transaction (by its number NrTr), built from the
// database and handed to the printer worker as one command. The facade
// creates one object per call, sets URL, WorkerId and ApiKey, calls one
// PrintOut operation and follows the task with CheckStatus. Nothing is
// written to the database.
//
// A PrintOut operation gives true when the service took the command (200 and
// a task GUID in TaskGuid). A payload that cannot be built (no document, no
// lines) is not sent: false, TaskStatus 11, TaskFinished and the reason in
// ErrorMessage, and an "ERROR" line in the log. The service's refusals, an
// answer of 500 or more and database errors behave as in TFiskRest.
//
// Settings: the copies of an invoice come from the workstation (first
// IloscKopiiWydruku of Sprzedaz read afresh on OraSession, then of Dokumenty
// IloscKopiiNaFiskalnejFV or, with a credit payment,
// IloscKopiiNafiskalnejFVPrzelew); the hub's address from KSEFUrl of KSEF in
// the global scope. StationReg and GlobalReg default to the program's
// accessors.

#include "devices/fiscal/fiskreceiptdef.h"
#include "devices/fiscal/fiskrest.h"

#include <QDateTime>
#include <QString>

namespace vask {
class TRegAccess;
} // namespace vask

namespace vask::devices {

class TFiskRestReceipt : public TFiskRest
{
public:
    using TFiskRest::TFiskRest;

    TRegAccess *StationReg = nullptr; // null: LocalRegAccess()
    TRegAccess *GlobalReg = nullptr;  // null: GlobalRegAccess()

    // ---- Submissions (command in the comment)
    bool PrintOutReceiptByNDRID(int aNDRID, bool PrintCardCodes);            // 21
    bool PrintOutReceiptByNrTr(int aNrTr, bool PrintCardCodes);              // 21
    bool PrintOutInvoiceByNDRID(int aNDRID);                                 // 26, fiscal
    bool PrintOutNoFiscalInvoiceByNDRID(int aNDRID);                         // 26, KSeF QR codes
    bool PrintOutNoFiscalSaleTransConfirmationByNDRID(int aNDRID);           // 34, hub link

    // ---- Builders: true when complete; a chain stops at the first false.
    // Lines, customer and cards, payments, transaction number.
    bool FillReceiptDataByNDRID(int aNDRID, bool PrintCardCodes, TFiskReceiptData &Data);
    bool FillReceiptDataByNrTr(int aNrTr, bool PrintCardCodes, TFiskReceiptData &Data);
    // Header, lines, payments, then the number of copies.
    bool FillInvoiceData(int aNDRID, TFiskInvoiceData &Data);

    bool FillPositionsByNDRID(int aNDRID, QList<TFiskReceiptPosition> &Products); // false: no line
    bool FillPositionsByNrTr(int aNrTr, QList<TFiskReceiptPosition> &Products);   // false: no line
    bool FillReceiptCustomerByNDRID(int aNDRID, bool PrintCardCodes, TFiskReceiptData &Data);
    bool FillReceiptCustomerByNrTr(int aNrTr, bool PrintCardCodes, TFiskReceiptData &Data);
    // HasCredit: a payment of form type 2 was among them.
    bool FillPaymentsByNDRID(int aNDRID, QList<TFiskReceiptPayment> &Payments, bool &HasCredit);
    bool FillPaymentsByNrTr(int aNrTr, QList<TFiskReceiptPayment> &Payments);
    bool FillTransactionNumberByNDRID(int aNDRID, TFiskReceiptData &Data);
    bool FillInvoiceHeader(int aNDRID, TFiskInvoiceData &Data); // false: no document

    // The KSeF number's QR code ("OFFLINE" without a number) and the
    // certificate's when sent on another day.
    void AddKsefQrScanCodes(int aNDRID, TFiskInvoiceData &Data);
    // "Pobierz wydruk faktury": the hub's printout link of a document sent
    // through it; raises EDocumentKey for an IssuerUUID that is no GUID.
    void AddKsefPrintoutScanCode(int aNDRID, TFiskInvoiceData &Data);

    // FormPlat.Typ to methodType: 1 cash 0, 2 credit 2, 4 card 1, others 0.
    static qint32 PaymentMethodType(int aFormType);
    // " D<dispenser>W<hose>" of the fuelling, empty without one.
    QString GetDispenserHoseSuffix(int aFuelId, int aPozTrSprzId);
    // Sprzedaz\IloscKopiiWydruku of a workstation accessor opened afresh.
    int GetPrintoutCopies();

private:
    template <class T>
    bool submitPayload(qint32 command, const T &data, bool built, const QString &operation, int id);
    TRegAccess *stationReg() const;
    TRegAccess *globalReg() const;

    QString m_buildError; // why the last builder gave false
};

} // namespace vask::devices
