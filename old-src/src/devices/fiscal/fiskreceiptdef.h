#pragma once

// The payloads of a fiscal receipt (command 21) and of an invoice (26 fiscal
// or not, 34 the sale-transaction confirmation), as the device service's
// printer worker takes them. Every field is written, empty texts and lists
// too; amounts and quantities are złoty (Currency), dates ISO 8601 text in
// local time with milliseconds.

#include "core/util/currency.h"
#include "devices/fiscal/devicejson.h"

#include <QList>
#include <QString>

namespace vask::devices {

struct TFiskReceiptExtraLines
{
    qint32 Id = 0; // 9 loyalty card, 8 customer card
    QString Text;
};

struct TFiskReceiptScanCodes
{
    qint32 ScanCodeType = 0;
    QString Code;
};

struct TFiskReceiptAddOns
{
    QList<TFiskReceiptExtraLines> ExtraLines;
    QList<TFiskReceiptScanCodes> ScanCodes; // never filled here
};

struct TFiskReceiptPositionDiscount
{
    Currency TotalAmount;
    Currency AmountPerUnit;
    qint32 DiscountType = 0; // 1: a percentage discount
};

struct TFiskReceiptPosition
{
    QString Name;
    QString ShortName;
    QString VatSymbol;
    QString MeasureUnit;
    TFiskReceiptPositionDiscount Discount;
    Currency Quantity;
    Currency Price; // gross unit price before the discount
    bool ReturnablePackage = false;
    QString Pkwiu;
    QString BarCode;     // always empty
    QString Description; // always empty
};

struct TFiskReceiptPayment
{
    qint32 MethodType = 0; // 0 cash, 1 card, 2 credit
    Currency Amount;
    QString PaymentDate; // ISO 8601
    Currency Change;
};

struct TFiskReceiptData
{
    QList<TFiskReceiptPosition> Products;
    QString Nip;
    QList<TFiskReceiptPayment> PaymentMethods;
    QString TransactionNumber;
    QString OnlineTransactionNumber; // always empty
    TFiskReceiptAddOns Addons;
};

struct TFiskReceiptCustomer
{
    QString Nip;
    QString Name;
    QString City;
    QString Street;
    QString PostalCode;
    QString PostalName;
    QString LicensePlate;
};

struct TNoFiscalScanCode
{
    QString Title;
    qint32 Type = 2;
    QString Code;
};

struct TFiskInvoiceData
{
    bool FFiscal = false; // "fiscal": false for the non-fiscal printouts
    QString Number;
    QString IssueDate; // ISO 8601
    QString SaleDate;  // ISO 8601
    qint32 CopyAmount = 0;
    bool Original = false; // always false
    QString Receiver;
    TFiskReceiptCustomer Buyer;
    TFiskReceiptCustomer Recipient; // all empty without a payer
    QList<TFiskReceiptPosition> Products;
    QList<TFiskReceiptPayment> PaymentMethods;
    QList<TNoFiscalScanCode> ScanCodes;
};

const json::Description<TFiskReceiptExtraLines> &jsonDescription(const TFiskReceiptExtraLines *);
const json::Description<TFiskReceiptScanCodes> &jsonDescription(const TFiskReceiptScanCodes *);
const json::Description<TFiskReceiptAddOns> &jsonDescription(const TFiskReceiptAddOns *);
const json::Description<TFiskReceiptPositionDiscount> &jsonDescription(const TFiskReceiptPositionDiscount *);
const json::Description<TFiskReceiptPosition> &jsonDescription(const TFiskReceiptPosition *);
const json::Description<TFiskReceiptPayment> &jsonDescription(const TFiskReceiptPayment *);
const json::Description<TFiskReceiptData> &jsonDescription(const TFiskReceiptData *);
const json::Description<TFiskReceiptCustomer> &jsonDescription(const TFiskReceiptCustomer *);
const json::Description<TNoFiscalScanCode> &jsonDescription(const TNoFiscalScanCode *);
const json::Description<TFiskInvoiceData> &jsonDescription(const TFiskInvoiceData *);

} // namespace vask::devices
