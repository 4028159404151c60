#include "devices/fiscal/payterm/paytermrestcommanddef.h"

#include <gtest/gtest.h>

namespace vask::devices {
namespace {

TEST(PayTermCommandDef, TaskStatusTextsAndFinalStatuses)
{
    const struct { qint32 status; const char *text; bool final; } rows[] = {
        {0, "Nieznany", true},
        {1, "Brak Workera", true},
        {2, "Do zwolnienia", true},
        {3, "Anulowano", true},
        {4, "Nieprawidłowe polecenie dla Workera", true},
        {5, "Brak możliwości deserializacji danych", false},
        {6, "Oczekiwanie na przydział Workera", false},
        {7, "Osiągnięto maksymalną ilość uruchomionych Workerów", true},
        {8, "Przypisanie do Workera", false},
        {9, "Worker w trakcie wykonywania zadania", false},
        {10, "Zakończono pomyślnie", true},
        {11, "Błąd", true},
        {12, "Problem z Workerem", true},
        {13, "Oczekiwanie na dodatkowe dane", false},
        {14, "Nieznany", false},
        {-1, "Nieznany", false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.status);
        const auto s = static_cast<TPayTermRestTaskStatus>(r.status);
        EXPECT_EQ(PayTermTaskStatusToStr(s), QString::fromUtf8(r.text));
        EXPECT_EQ(isFinalTaskStatus(s), r.final);
    }
}

TEST(PayTermCommandDef, ProgressTexts)
{
    const struct { qint32 progress; const char *text; } rows[] = {
        {0, "Progres nieznany"}, {1, "Czekam"}, {3, "Czekam na kartę"}, {7, "Zakończony"},
        {12, "Czekam na usunięcie karty"}, {20, "Dzienny raport zakończony"}, {22, "Czekam na kwotę cashbacku"},
        {26, "Minął czas oczekiwania"}, {27, "Wybierz operatora i kwotę"}, {28, "Nieznany 28"}, {-3, "Nieznany -3"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.progress);
        EXPECT_EQ(PayTermTransactionProgressToStr(static_cast<TPayTermTransactionProgress>(r.progress)),
                  QString::fromUtf8(r.text));
    }
}

TEST(PayTermCommandDef, CommandBodies)
{
    TPayTermReqCommand<TPayTermReqStartPaymentTransaction> start;
    start.Command = 7;
    start.Data.Amount = Currency::fromRaw(125000);
    start.Data.TransactionNumber = QStringLiteral("0");
    EXPECT_EQ(json::toJson(start),
              QByteArray(R"({"command":7,"data":{"amount":12.5,"cashback":0,"transactionNumber":"0"},"url":""})"));

    TPayTermReqCommand<> last;
    last.Command = 8;
    EXPECT_EQ(json::toJson(last), QByteArray(R"({"command":8,"data":{},"url":""})"));

    TPayTermReqCommand<TPayTermReqCancellation> cancel;
    cancel.Command = 9;
    cancel.Data = {Currency::fromInt(20), QStringLiteral("000017"), QStringLiteral("AB12")};
    EXPECT_EQ(json::toJson(cancel),
              QByteArray(R"({"command":9,"data":{"amount":20,"transactionNumber":"000017","authorizationCode":"AB12"},"url":""})"));

    TPayTermReqCommand<TPayTermReqRefund> refund;
    refund.Command = 21;
    refund.Data.Amount = Currency::fromRaw(99);
    EXPECT_EQ(json::toJson(refund), QByteArray(R"({"command":21,"data":{"amount":0.0099},"url":""})"));

    TPayTermReqCommand<TPayTermReqPhoneTopUp> topUp;
    topUp.Command = 20;
    topUp.Data.PaymentMethod = 1;
    EXPECT_EQ(json::toJson(topUp), QByteArray(R"({"command":20,"data":{"paymentMethod":1},"url":""})"));

    TPayTermReqCommand<TPayTermReqFleetTransaction> fleet;
    fleet.Command = 14;
    fleet.Data.Amount = Currency::fromRaw(2668950);
    fleet.Data.RegistrationNumber = QStringLiteral("WA 12345");
    fleet.Data.Odometer = 120500;
    EXPECT_EQ(json::toJson(fleet),
              QByteArray(R"({"command":14,"data":{"amount":266.895,"registrationNumber":"WA 12345","odometer":120500,)"
                         R"("products":[]},"url":""})"));
    fleet.Data.Products = {{QStringLiteral("ON"), Currency::fromRaw(405000), 1, Currency::fromRaw(65900),
                            QStringLiteral("A"), QString()}};
    EXPECT_TRUE(json::toJson(fleet).contains(
        R"("products":[{"productCode":"ON","quantity":40.5,"unit":1,"pricePerUnit":6.59,"taxCode":"A",)"
        R"("additionalProductCode":""}])"));
}

TEST(PayTermCommandDef, ReadsATransactionTask)
{
    const QByteArray body = R"({
        "taskId": "3f2a", "taskStatus": 10, "extra": [1, 2],
        "resultDataObject": {
            "transactionProgressStatus": 7, "transactionResultStatus": 29, "majorError": 0, "message": "",
            "commandResult": {"date": "2024-03-05T14:07:09.120+01:00", "transactionType": 1, "amount": 12.50,
                              "cashbackAmount": 0, "number": "000123", "applicationIdentifier": "A000",
                              "authorizationCode": "AB12", "terminalIdentifier": "T1", "maskedCardNumber": "****1234",
                              "cardName": "VISA", "pointOfSaleIdentifier": "M1", "licensePlate": "WA 1",
                              "odometer": 1500, "fleetOperator": 3},
            "paymentConfirmationPrintout": {"id": 0, "transactionSucceed": true, "amount": 12.5,
                                            "authorizationCode": "AB12", "blikCode": "555123", "leetOperator": 2,
                                            "dccInfo": {"amountInForeignCurrency": 2.91, "transactionCurrencySymbol": "EUR"},
                                            "products": [{"name": "ON", "quantity": 2, "pricePerUnit": 6.25,
                                                          "totalAmount": 12.5}]}
        }})";
    TPayTermResp<TPayTermResultDataObject> r;
    json::fromJson(body, r);
    EXPECT_EQ(r.TaskId, QStringLiteral("3f2a"));
    EXPECT_EQ(r.TaskStatus, TPayTermRestTaskStatus::FinishSuccessful);
    ASSERT_TRUE(r.ResultDataObject.has_value());
    const TPayTermResultDataObject &d = *r.ResultDataObject;
    EXPECT_EQ(d.TransactionProgressStatus, TPayTermTransactionProgress::Finished);
    EXPECT_EQ(d.TransactionResultStatus, TPayTermTransactionResult::AcceptedWithoutCashback);
    ASSERT_TRUE(d.CommandResult.has_value());
    EXPECT_EQ(d.CommandResult->Amount, Currency::fromRaw(125000));
    EXPECT_EQ(d.CommandResult->TerminalIdentifier, QStringLiteral("T1"));
    EXPECT_EQ(d.CommandResult->PointOfSaleIdentifier, QStringLiteral("M1"));
    EXPECT_EQ(d.CommandResult->Odometer, 1500);
    EXPECT_EQ(d.CommandResult->FleetOperator, 3);
    ASSERT_TRUE(d.PaymentConfirmationPrintout.has_value());
    const TPaymentConfirmationPrintout &c = *d.PaymentConfirmationPrintout;
    EXPECT_TRUE(c.TransactionSucceed);
    EXPECT_EQ(c.FleetOperator, 2);
    ASSERT_TRUE(c.DccInfo.has_value());
    EXPECT_EQ(c.DccInfo->AmountInForeignCurrency, Currency::fromRaw(29100));
    ASSERT_EQ(c.Products.size(), 1);
    EXPECT_EQ(c.Products.at(0).PricePerUnit, Currency::fromRaw(62500));
    EXPECT_EQ(c.BlikCode, QStringLiteral("555123"));
    // The log line of the result hides the nested confirmation's BLIK code.
    const QString line = PayTermObjectToText(d);
    EXPECT_TRUE(line.startsWith(QStringLiteral("TPayTermResultDataObject, TransactionProgressStatus: 7, "
                                               "TransactionResultStatus: 29, CommandResult: {\"date\":")))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("\"blikCode\":\"***\""))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("555123")));

    // A missing command result stays present and empty; null leaves none;
    // a result object sent as null leaves no result.
    TPayTermResp<TPayTermResultDataObject> bez;
    json::fromJson(R"({"taskId":"a","taskStatus":9,"resultDataObject":{"paymentConfirmationPrintout":null}})", bez);
    ASSERT_TRUE(bez.ResultDataObject.has_value());
    ASSERT_TRUE(bez.ResultDataObject->CommandResult.has_value());
    EXPECT_EQ(bez.ResultDataObject->CommandResult->LicensePlate, QString());
    EXPECT_FALSE(bez.ResultDataObject->PaymentConfirmationPrintout.has_value());
    json::fromJson(R"({"taskId":"a","taskStatus":11,"resultDataObject":null})", bez);
    EXPECT_EQ(bez.TaskStatus, TPayTermRestTaskStatus::Error);
    EXPECT_FALSE(bez.ResultDataObject.has_value());
}

TEST(PayTermCommandDef, ReadsADailyReportByItsExplicitMembers)
{
    const QByteArray body = R"({"taskId":"d1","taskStatus":10,"resultDataObject":{
        "transactionProgressStatus":20,"transactionResultStatus":1,
        "commandResult":{"records":[
            {"date":"2024-03-05T20:00:00.000+01:00","type":1,"amount":10.01,"cashbackAmount":0,"number":"1",
             "aid":"A1","authorizationCode":"X1","tid":"T9","maskedCardNumber":"**11","cardName":"MC","mid":"M9",
             "licensePlate":"","odometer":0,"fleetOperator":0,"amountInForeignCurrency":2.5,"rateExchangeCurrency":4.0012,
             "cardHolderVerificationMethod":"PIN","authorizationMethod":2,"dcc":true,"fleet":false},
            {"transactionType":3,"applicationIdentifier":"A2","terminalIdentifier":"T8","pointOfSaleIdentifier":"M8",
             "leet":true}
        ]}}})";
    TPayTermResp<TPayTermDailyReportResultDataObject> r;
    json::fromJson(body, r);
    ASSERT_TRUE(r.ResultDataObject.has_value());
    EXPECT_EQ(r.ResultDataObject->TransactionProgressStatus, TPayTermTransactionProgress::DailyReportCompleted);
    ASSERT_TRUE(r.ResultDataObject->CommandResult.has_value());
    const QList<TPayTermTransactionResp> &records = r.ResultDataObject->CommandResult->PaymentTerminalReportResp;
    ASSERT_EQ(records.size(), 2);
    const TPayTermTransactionResp &a = records.at(0);
    EXPECT_EQ(a.TransactionType, 1);
    EXPECT_EQ(a.ApplicationIdentifier, QStringLiteral("A1"));
    EXPECT_EQ(a.TerminalIdentifier, QStringLiteral("T9"));
    EXPECT_EQ(a.PointOfSaleIdentifier, QStringLiteral("M9"));
    EXPECT_EQ(a.Amount, Currency::fromRaw(100100));
    EXPECT_EQ(a.RateExchangeCurrency, Currency::fromRaw(40012));
    EXPECT_EQ(a.AuthorizationMethod, 2);
    EXPECT_TRUE(a.DCC);
    EXPECT_FALSE(a.Fleet);
    // The field names do not fill the explicit members; "leet" fills Fleet.
    const TPayTermTransactionResp &b = records.at(1);
    EXPECT_EQ(b.TransactionType, 0);
    EXPECT_EQ(b.ApplicationIdentifier, QString());
    EXPECT_EQ(b.TerminalIdentifier, QString());
    EXPECT_EQ(b.PointOfSaleIdentifier, QString());
    EXPECT_TRUE(b.Fleet);

    // Written back, as the log shows a record.
    EXPECT_EQ(json::toJson(b),
              QByteArray(R"({"date":"","type":0,"amount":0,"cashbackAmount":0,"number":"","aid":"",)"
                         R"("authorizationCode":"","tid":"","maskedCardNumber":"","cardName":"","mid":"",)"
                         R"("licensePlate":"","odometer":0,"leetOperator":0,"amountInForeignCurrency":0,)"
                         R"("rateExchangeCurrency":0,"cardHolderVerificationMethod":"","authorizationMethod":0,)"
                         R"("dCC":false,"leet":true})"));
}

TEST(PayTermCommandDef, AnswersOfTheSubmission)
{
    TPayTermRespGuid guid;
    json::fromJson(R"({"guid":"0b6f-11","message":null})", guid);
    EXPECT_EQ(guid.Guid, QStringLiteral("0b6f-11"));
    TPayTermRespMessage refused;
    json::fromJson(R"({"Message":"Worker 3 nie istnieje","status":404})", refused);
    EXPECT_EQ(refused.Message, QStringLiteral("Worker 3 nie istnieje"));
    EXPECT_EQ(PayTermObjectToText(refused), QStringLiteral("TPayTermRespMessage, Message: Worker 3 nie istnieje"));
    TPayTermReqStartPaymentTransaction start{Currency::fromRaw(125000), Currency(), QStringLiteral("0")};
    EXPECT_EQ(PayTermObjectToText(start),
              QStringLiteral("TPayTermReqStartPaymentTransaction, Amount: 12.5, Cashback: 0, TransactionNumber: 0"));
}

} // namespace
} // namespace vask::devices
