/*
 * Checks how a payment confirmation record is copied, written to JSON, read back, masked for the
 * log, and how transaction type numbers become names. The copy, JSON and log cases start from one
 * fully filled record, so a field lost on the way shows up as a difference. Whole records are
 * compared through their JSON text, with a few fields also read directly. Amounts are given either
 * as whole numbers or as raw values counted in ten-thousandths.
 */
#include "devices/fiscal/payterm/paymentconfirmation.h"

#include <gtest/gtest.h>

namespace vask::devices {
namespace {

// Every field set to a value other than its default.
TPaymentConfirmationPrintout filled()
{
    TPaymentConfirmationPrintout p;
    p.ID = 11;
    p.TransactionSucceed = true;
    p.Authorization = true;
    p.PinCorrect = true;
    p.TransactionType = 1;
    p.TransactionNumber = QStringLiteral("000123");
    // A raw value counts ten-thousandths, so 1234500 is 123.45, while fromInt(50) below is a plain
    // 50.
    p.Amount = Currency::fromRaw(1234500);
    p.CashbackAmount = Currency::fromInt(50);
    p.CardType = 3;
    p.CardName = QStringLiteral("VISA");
    p.MaskedCardNumber = QStringLiteral("************1234");
    p.AuthorizationCode = QStringLiteral("A1B2C3");
    p.ApplicationCryptogram = QStringLiteral("9F26AABBCCDD");
    p.TerminalType = 2;
    p.Tid = QStringLiteral("T0001");
    p.Mid = QStringLiteral("M0001");
    p.Aid = QStringLiteral("A0000000031010");
    p.Cashier = QStringLiteral("Kasjer Łukasz");
    p.Date = QStringLiteral("2024-03-05T14:07:09.120+01:00");
    p.DocInfo = QStringLiteral("PAR 12/2024");
    p.OperatorCode = QStringLiteral("OP");
    p.Batch = QStringLiteral("B7");
    p.Rrn = QStringLiteral("RRN1");
    p.AuthorizationProvider = QStringLiteral("HOST");
    p.CardReader = QStringLiteral("CTLS");
    p.BlikCode = QStringLiteral("777123");
    p.BlikReference = QStringLiteral("BR9");
    p.CryptogramType = QStringLiteral("ARQC");
    // The DCC part can be written to at once because a new record already holds one; after a
    // reset() it would have to be made first.
    p.DccInfo->ID = 5;
    p.DccInfo->AmountInForeignCurrency = Currency::fromRaw(28750);
    p.DccInfo->CurrencyExchangeRate = Currency::fromRaw(42941);
    p.DccInfo->TerminalCurrencySymbol = QStringLiteral("PLN");
    p.DccInfo->TransactionCurrencySymbol = QStringLiteral("EUR");
    p.DccInfo->Text1 = QStringLiteral("t1");
    p.DccInfo->Text2 = QStringLiteral("t2");
    p.DccInfo->MarkUpValue = Currency::fromRaw(350);
    p.DccInfo->MarkUpText = QStringLiteral("marża");
    p.DccInfo->MarkUpInfo = QStringLiteral("info");
    p.DccInfo->SaleRateText = QStringLiteral("kurs");
    p.DriverCode = QStringLiteral("KIER1");
    p.ExternalTransactionId = QStringLiteral("EXT-9");
    p.DriverNumber = QStringLiteral("42");
    p.Odometer = 123456;
    p.LicensePlate = QStringLiteral("WA 12345");
    p.FleetOperator = 6;
    p.AcceptedWithoutCashback = true;
    // A line is name, quantity, unit price and total. The first has fractions on purpose for the
    // number format: 40.5 times 6.59 is 266.895, raw 2668950. The second has whole numbers only.
    p.Products = {{QStringLiteral("ON"), Currency::fromRaw(405000), Currency::fromRaw(65900), Currency::fromRaw(2668950)},
                  {QStringLiteral("Myjnia"), Currency::fromInt(1), Currency::fromInt(30), Currency::fromInt(30)}};
    return p;
}

TEST(PaymentConfirmation, CopyCarriesEveryFieldButTheIds)
{
    const TPaymentConfirmationPrintout source = filled();
    TPaymentConfirmationPrintout target;
    // These differ from the source's 11 and 5, so a copy that overwrote either ID would be seen.
    target.ID = 99;
    target.DccInfo->ID = 98;
    source.Copy(&target);
    EXPECT_EQ(target.ID, 99);
    ASSERT_TRUE(target.DccInfo.has_value());
    EXPECT_EQ(target.DccInfo->ID, 98);

    // With the IDs made equal the two records are written the same: every
    // other field, the fleet ones and the DCC part included, was carried.
    TPaymentConfirmationPrintout expected = source;
    expected.ID = 99;
    expected.DccInfo->ID = 98;
    EXPECT_EQ(QString::fromUtf8(json::toJson(target)), QString::fromUtf8(json::toJson(expected)));
    // The text comparison would miss a field that the JSON writer itself leaves out, so these
    // three are read straight from the record.
    EXPECT_EQ(target.Odometer, 123456);
    EXPECT_EQ(target.FleetOperator, 6);
    EXPECT_TRUE(target.AcceptedWithoutCashback);

    // Into nothing: nothing happens (and the source stays as it was).
    source.Copy(nullptr);
    // filled() builds the same record on each call, so a fresh one serves as the picture of the
    // source before the copy.
    EXPECT_EQ(json::toJson(source), json::toJson(filled()));
}

TEST(PaymentConfirmation, CopyOfTheDccPart)
{
    TPaymentConfirmationPrintout source = filled();
    source.DccInfo.reset();

    // A source without one leaves the target's part as it was.
    TPaymentConfirmationPrintout target = filled();
    // The text differs from the "t1" that filled() sets, which proves the part was left alone and
    // not filled again with the same values.
    target.DccInfo->Text1 = QStringLiteral("celu");
    source.Copy(&target);
    ASSERT_TRUE(target.DccInfo.has_value());
    EXPECT_EQ(target.DccInfo->Text1, QStringLiteral("celu"));
    EXPECT_EQ(target.DccInfo->AmountInForeignCurrency, Currency::fromRaw(28750));

    // A target without one gets one made, then filled.
    TPaymentConfirmationPrintout bez;
    bez.DccInfo.reset();
    filled().Copy(&bez);
    ASSERT_TRUE(bez.DccInfo.has_value());
    // The source's ID 5 is not carried even into a part made during the copy; the new part keeps
    // its starting 0.
    EXPECT_EQ(bez.DccInfo->ID, 0);
    EXPECT_EQ(bez.DccInfo->TransactionCurrencySymbol, QStringLiteral("EUR"));
    EXPECT_EQ(bez.DccInfo->MarkUpValue, Currency::fromRaw(350));
}

TEST(PaymentConfirmation, CopyReplacesProductLinesByCopies)
{
    const TPaymentConfirmationPrintout source = filled();
    TPaymentConfirmationPrintout target;
    // Three old lines against two new ones: appending would give five, and overwriting by position
    // would leave a third behind.
    target.Products = {{QStringLiteral("stara 1"), {}, {}, {}}, {QStringLiteral("stara 2"), {}, {}, {}},
                       {QStringLiteral("stara 3"), {}, {}, {}}};
    source.Copy(&target);
    ASSERT_EQ(target.Products.size(), 2);
    EXPECT_EQ(target.Products.at(0).Name, QStringLiteral("ON"));
    EXPECT_EQ(target.Products.at(0).TotalAmount, Currency::fromRaw(2668950));
    // Changing the copied line must not reach the source, so the two records may not share their
    // product lines.
    target.Products[0].Name = QStringLiteral("zmieniona");
    EXPECT_EQ(source.Products.at(0).Name, QStringLiteral("ON"));

    // An empty product list is carried too and clears the target's lines, unlike a missing DCC
    // part, which leaves the target's part in place.
    TPaymentConfirmationPrintout empty;
    empty.Copy(&target);
    EXPECT_TRUE(target.Products.isEmpty());
}

TEST(PaymentConfirmation, WireNamesAndOrder)
{
    // The text is parsed back so that the member names can be collected in the order they were
    // written.
    const json::Value v = json::parse(json::toJson(filled()));
    ASSERT_TRUE(v.isObject());
    QStringList names;
    for (const auto &m : v.members)
        names << m.name;
    // One ordered comparison catches a member that is renamed, added, dropped or moved.
    // FleetOperator goes out as "leetOperator", and the ID as "iD".
    EXPECT_EQ(names,
              QStringLiteral("iD transactionSucceed authorization pinCorrect transactionType transactionNumber amount "
                      "cashbackAmount cardType cardName maskedCardNumber authorizationCode applicationCryptogram "
                      "terminalType tid mid aid cashier date docInfo operatorCode batch rrn authorizationProvider "
                      "cardReader blikCode blikReference cryptogramType dccInfo driverCode externalTransactionId "
                      "driverNumber odometer licensePlate leetOperator acceptedWithoutCashback products")
                  .split(QLatin1Char(' ')));
    // Raw amounts are written as plain decimals without trailing zeros: 28750 becomes 2.875, 42941
    // becomes 4.2941 and 350 becomes 0.035.
    EXPECT_TRUE(json::toJson(filled()).contains(
        R"("dccInfo":{"iD":5,"amountInForeignCurrency":2.875,"currencyExchangeRate":4.2941,"terminalCurrencySymbol":"PLN",)"
        R"("transactionCurrencySymbol":"EUR","text1":"t1","text2":"t2","markUpValue":0.035,"markUpText":"marża",)"
        R"("markUpInfo":"info","saleRateText":"kurs"})"));
    // Matching the end of the text also fixes products as the last member. Whole amounts have no
    // decimal part, so 30 is written as 30 and not 30.0.
    EXPECT_TRUE(json::toJson(filled()).endsWith(
        R"("products":[{"name":"ON","quantity":40.5,"pricePerUnit":6.59,"totalAmount":266.895},)"
        R"({"name":"Myjnia","quantity":1,"pricePerUnit":30,"totalAmount":30}]})"));

    // Read back, the record is the same; "fleetOperator" fills FleetOperator as well.
    TPaymentConfirmationPrintout back;
    json::fromJson(json::toJson(filled()), back);
    // Equal text after reading shows that the reader accepts the names the writer uses,
    // "leetOperator" among them.
    EXPECT_EQ(json::toJson(back), json::toJson(filled()));
    TPaymentConfirmationPrintout fleet;
    // "ID" is accepted here although it is written as "iD". The null empties the DCC part that a
    // new record starts with, and the part is then written as null, not left out.
    json::fromJson(R"({"fleetOperator":4,"ID":3,"dccInfo":null})", fleet);
    EXPECT_EQ(fleet.FleetOperator, 4);
    EXPECT_EQ(fleet.ID, 3);
    EXPECT_FALSE(fleet.DccInfo.has_value());
    EXPECT_TRUE(json::toJson(fleet).contains(R"("dccInfo":null,)"));
}

TEST(PaymentConfirmation, LogTextHidesTheBlikCodeAndTheCryptogram)
{
    const TPaymentConfirmationPrintout p = filled();
    // The log can get the record in two forms, masked JSON and object text, and both must hide the
    // same two values. The authorization code is not a secret here and stays readable.
    for (const QString &text : {QString::fromUtf8(json::toJson(p, json::Secrets::Masked)), json::objectText(p)}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(QStringLiteral("777123")));
        EXPECT_FALSE(text.contains(QStringLiteral("9F26AABBCCDD")));
        EXPECT_TRUE(text.contains(QStringLiteral("A1B2C3")));
    }
    // The neighbouring fields are matched as well, so the value alone is replaced by the stars
    // while the field keeps its name and place.
    EXPECT_TRUE(json::objectText(p).contains(QStringLiteral(", ApplicationCryptogram: ***, TerminalType: 2,")));
    EXPECT_TRUE(json::objectText(p).contains(QStringLiteral(", BlikCode: ***, BlikReference: BR9,")));
    // The body sent to the printer keeps them.
    EXPECT_TRUE(json::toJson(p).contains(R"("blikCode":"777123")"));
}

TEST(PaymentConfirmation, TransactionTypeNames)
{
    // The index is the type number. Types 1 to 12 have names of their own; 0 and 13 lie just
    // outside that range and give the name for an unknown type.
    const char *names[] = {"Nieznany", "Sprzedaż", "Unieważnienie", "Zwrot", "Preautoryzacja", "Dopełnienie",
                           "Wypłata gotówki", "Odczyt danych", "Zamknięcie dnia", "Raport dnia", "Raport transakcji",
                           "Ostatnia transakcja", "Doładowanie telefonu", "Nieznany"};
    for (int t = 0; t <= 13; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(PayTermTransactionTypeToStr(t), QString::fromUtf8(names[t]));
    }
    // A negative number must be caught as well, not used as an index.
    EXPECT_EQ(PayTermTransactionTypeToStr(-1), QStringLiteral("Nieznany"));
}

} // namespace
} // namespace vask::devices
