/*
 * Checks how sales documents in the station's database become JSON payloads for a fiscal printer
 * service, against a simulated service that records what it receives. The fixture stores one
 * receipt, and tests add invoices or change single columns on top of it. Some tests call a
 * PrintOut method and read the recorded body and the log; others call a Fill or Add method and
 * inspect the data before it becomes JSON. Cases that change rows run in a transaction that is
 * rolled back, so they do not see one another's edits. Registry values steer the copy counts and
 * the printout link.
 */
#include "workstationsettings.h"

#include "core/util/documentkey.h"
#include "devices/fiscal/fiskrestreceipt.h"
#include "support/deviceapisimulator.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;
using Reply = test::HttpTestServer::Reply;

namespace {

const QByteArray kReceiptKey = QByteArray("klucz-testowy");

// Builds expected dates through the json helper, so they follow its text format. The time is
// local, and the default of 10:00 matches the fixture's receipt.
QString iso(int y, int m, int d, int h = 10, int min = 0)
{
    return json::isoDateTimeText(QDateTime(QDate(y, m, d), QTime(h, min)));
}

// A station with one fuelling receipt: document 200 (receipt 12, till
// transaction 5001, header 20) with a fuel line fuelled at dispenser 2, hose
// 1, a returnable bottle and a discounted hot-dog, paid by card twice in the
// same amount (one payment row too many) and in cash.
class FiskRestReceiptTest : public test::WorkstationSettingsTest
{
protected:
    // The base fixture comes first because it provides the database and the station registry used
    // below. The client gets plain pointers to both registries and to the clock, so these must
    // stay alive while it is in use.
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the code below would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        sim.requireKey(kReceiptKey);
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), true));
        fisk = std::make_unique<TFiskRestReceipt>(db(), nullptr, &logs.clock);
        fisk->URL = sim.url();
        fisk->WorkerId = QStringLiteral("1");
        fisk->ApiKey = QString::fromLatin1(kReceiptKey);
        fisk->StationReg = local.get();
        fisk->GlobalReg = global.get();
        // The rows hold near misses as well as matches. Fuelling row 2 points at till row 999, so
        // it must not reach the fuel line's name. A payment names its owner by dokid plus
        // tabledok, where 18 means a document and 104 a till header. Line prices and discounts are
        // whole hundredths, while payments and change are decimal amounts.
        exec(QStringLiteral(
            "insert into miary (id, nazwa, nazwaskr) values (1, 'litr', 'l'), (2, 'sztuka', 'szt');"
            "insert into poztow (id, nazwa, indtow, typpoztow, nazwaskr) values "
            "(10, 'ON Efecta', 'ON', 1, 'ON'), (11, 'Butelka zwrotna 0,5', 'BUT-05', 32, 'Butelka'), "
            "(12, 'Hot-dog', 'HD', 2, 'Hot-dog');"
            "insert into kontrahent (id, nazwa, nip, miejscowosc, ulicanumer, kodpoczt, poczta) values "
            "(5, 'Transport Sp. z o.o.', '5260250274', 'Warszawa', 'ul. Długa 5', '00-950', 'Warszawa'), "
            "(6, 'Płatnik S.A.', '7777777777', 'Kraków', 'ul. Rynek 1', '30-001', 'Kraków'), "
            "(7, 'Jan Nowak', null, 'Pruszków', 'ul. Krótka 1', '05-800', 'Pruszków');"
            "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Przelew', 2), "
            "(904, 'Karta', 4), (908, 'Czek', 8), (916, 'Flota', 16), (932, 'Bon', 32);"
            "insert into nagltr (nagltrid, nip, kontrahid, platnikid, loyaltycardnr, kontrahcard, reszta) values "
            "(20, '   ', 5, 0, 'L-777', 'K-555', 0.50);"
            "insert into poztrsprz (id, numer, typdok, data) values "
            "(100, 5001, 12, '2024-03-05 10:00'), (101, 5001, 12, '2024-03-05 10:00'), "
            "(102, 5001, 12, '2024-03-05 10:00');"
            "insert into tankarch (id, paliwoid, poztrsprzid, nrdystr, wazid) values (1, 10, 100, 2, 1), "
            "(2, 10, 999, 7, 7);"
            "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kontrahid, platnikid) values "
            "(200, 12, 'PAR/1/2024', '2024-03-05 10:00', '2024-03-05 10:00', 5, null);"
            // Fuel in hundredths of a litre, prices in hundredths of a złoty.
            "insert into pozdokrozch (id, nagldokrozchid, nagltrid, poztransakcid, poztowid, poztownazwa, ilosc, "
            "vatsymbol, cenajed, rabatproc, rabatwartosc, jedsprzedid, sww, cenajednprzedrabatem) values "
            "(300, 200, 20, 100, 10, 'ON Efecta', 2550, 1, 589, 0, 10, 1, '19.20.26', 599), "
            "(301, 200, 20, 101, 11, 'Butelka zwrotna 0,5', 2, 64, 50, 0, 0, 2, '', 50), "
            "(302, 200, 20, 102, 12, 'Hot-dog', 1, 3, 900, 1, 100, 2, '10.13', 1000);"
            "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values "
            "(400, 200, 18, 904, 100.00, 0), (401, 200, 18, 904, 100.00, 0), (402, 200, 18, 901, 62.75, null)"));
    }

    // Takes the task at index 0, so a test has to submit just one payload before reading the body.
    // With no task, value(0) yields a default one and the comparison fails in an orderly way.
    QByteArray sentBody() const { return sim.tasks().value(0).body; }
    QString log() const { return logs.text("FiskRest"); }

    // Members are destroyed in reverse order, so the client declared last goes before the clock
    // and the global registry it points at. Keep that order.
    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
    std::unique_ptr<TRegAccess> global;
    std::unique_ptr<TFiskRestReceipt> fisk;
};

TEST_F(FiskRestReceiptTest, AReceiptOfADocumentCarriesItsLinesPaymentsCustomerAndCards)
{
    ASSERT_TRUE(fisk->PrintOutReceiptByNDRID(200, true)) << fisk->ErrorMessage.toStdString();

    const QString day = iso(2024, 3, 5);
    // Worked values: 2550 hundredths of a litre become 25.5, and a discount of 10 becomes 0.1 a
    // litre, so the total is 25.5 * 0.1 = 2.55. Pieces are not scaled: 2 bottles stay 2. The price
    // is the one before the discount, 5.99 and not 5.89. VAT symbols 1 and 64 give A and E, while
    // 3 matches no letter and gives a question mark. The bottle, of type 32, is flagged returnable
    // and goes out under its index.
    const QString body = QStringLiteral(
        R"({"command":21,"data":{"products":[)"
        R"({"name":"ON Efecta D2W1","shortName":"ON","vatSymbol":"A","measureUnit":"l",)"
        R"("discount":{"totalAmount":2.55,"amountPerUnit":0.1,"discountType":0},"quantity":25.5,"price":5.99,)"
        R"("returnablePackage":false,"pkwiu":"19.20.26","barCode":"","description":""},)"
        R"({"name":"BUT-05","shortName":"Butelka","vatSymbol":"E","measureUnit":"szt",)"
        R"("discount":{"totalAmount":0,"amountPerUnit":0,"discountType":0},"quantity":2,"price":0.5,)"
        R"("returnablePackage":true,"pkwiu":"","barCode":"","description":""},)"
        R"({"name":"Hot-dog","shortName":"Hot-dog","vatSymbol":"?","measureUnit":"szt",)"
        R"("discount":{"totalAmount":1,"amountPerUnit":1,"discountType":1},"quantity":1,"price":10,)"
        R"("returnablePackage":false,"pkwiu":"10.13","barCode":"","description":""}],)"
        R"("nip":"5260250274","paymentMethods":[)"
        R"({"methodType":0,"amount":62.75,"paymentDate":"%1","change":0.5},)"
        R"({"methodType":1,"amount":100,"paymentDate":"%1","change":0.5}],)"
        R"("transactionNumber":"5001","onlineTransactionNumber":"",)"
        R"("addons":{"extraLines":[{"id":9,"text":"L-777"},{"id":8,"text":"K-555"}],"scanCodes":[]}},"url":""})")
                             .arg(day);
    // Compares the whole text, so field order and number format count too. The two equal card
    // payments come out as one, cash precedes card although its row has the highest id, and the
    // header's change of 0.50 is repeated on each payment.
    EXPECT_EQ(QString::fromUtf8(sentBody()), body);
    EXPECT_EQ(sim.tasks().value(0).worker, QStringLiteral("1"));
    EXPECT_EQ(fisk->TaskGuid, sim.tasks().value(0).guid);
    // The service has accepted the payload, but the result of printing is still open.
    EXPECT_FALSE(fisk->TaskFinished);
    EXPECT_TRUE(log().contains(QStringLiteral("CALL PrintOutReceiptByNDRID 200 Body: ") + body));
    EXPECT_TRUE(log().contains(QStringLiteral("STATUS 200 PrintOutReceiptByNDRID GUID: ") + fisk->TaskGuid));

    // The task is followed as any other.
    ASSERT_TRUE(fisk->CheckStatus(fisk->TaskGuid, true));
    EXPECT_EQ(fisk->TaskStatus, TFiskRestTaskStatus::FinishSuccessful);
}

// Shows where the tax id is looked for: the text on the till header, then the document's payer,
// then its customer. In the cases without a header or a customer row, tax id and card lines stay
// empty, yet the fill succeeds.
TEST_F(FiskRestReceiptTest, TheReceiptsTaxIdAndCardLinesFollowTheTillHeaderAndTheCustomer)
{
    struct Case
    {
        const char *name;
        const char *sql; // applied on top of the fixture
        bool printCardCodes;
        QString nip;
        QList<std::pair<int, QString>> lines;
    } cases[] = {
        {"blank till tax id: the customer's", "", true, "5260250274", {{9, "L-777"}, {8, "K-555"}}},
        {"no card lines unless asked", "", false, "5260250274", {}},
        {"the till's tax id as entered", "update nagltr set nip = ' 123 '", true, " 123 ", {{9, "L-777"}, {8, "K-555"}}},
        {"the payer before the customer", "update nagldokrozch set platnikid = 6", false, "7777777777", {}},
        {"a payer of 0 is none", "update nagldokrozch set platnikid = 0", false, "5260250274", {}},
        {"a customer without a tax id", "update nagldokrozch set kontrahid = 7", false, "", {}},
        {"the customer card alone", "update nagltr set loyaltycardnr = null", true, "5260250274", {{8, "K-555"}}},
        {"no customer row: nothing, also no cards", "update nagldokrozch set kontrahid = 99", true, "", {}},
        {"no till header: nothing", "update pozdokrozch set nagltrid = null", true, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a case's change away from the next one. The fill has to read through this same
        // connection to see the uncommitted change.
        exec(QStringLiteral("begin"));
        if (*c.sql)
            exec(QString::fromUtf8(c.sql));
        TFiskReceiptData data;
        EXPECT_TRUE(fisk->FillReceiptDataByNDRID(200, c.printCardCodes, data));
        // A blank header value falls through to the customer, but ' 123 ' is kept with its spaces.
        EXPECT_EQ(data.Nip, c.nip);
        QList<std::pair<int, QString>> lines;
        for (const auto &l : data.Addons.ExtraLines)
            lines.append({l.Id, l.Text});
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(data.Addons.ScanCodes.isEmpty());
        exec(QStringLiteral("rollback"));
    }
}

// The form's type decides the method: type 2 gives 2 and sets the credit flag, type 4 gives 1, and
// types 8, 16 and 32 give 0, the method that cash has in the other tests.
TEST_F(FiskRestReceiptTest, PaymentFormsGiveTheirMethodsAndTermsMoveTheDate)
{
    // The last two rows must be left out: 415 belongs to document 201, and 416 has the right id
    // but the till header's table, 104.
    exec(QStringLiteral(
        "delete from fpldok;"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values "
        "(410, 200, 18, 902, 10, 14), (411, 200, 18, 904, 20, 0), (412, 200, 18, 908, 30, 0), "
        "(413, 200, 18, 916, 40, 0), (414, 200, 18, 932, 50, 0), (415, 201, 18, 901, 60, 0), "
        "(416, 200, 104, 901, 70, 0)"));
    QList<TFiskReceiptPayment> payments;
    bool credit = false;
    ASSERT_TRUE(fisk->FillPaymentsByNDRID(200, payments, credit));
    EXPECT_TRUE(credit);
    struct Expected
    {
        int method;
        qint64 amount;
        QString date;
    } expected[] = {
        {2, 10, iso(2024, 3, 19)}, // credit, 14 days
        {1, 20, iso(2024, 3, 5)},  // card
        {0, 30, iso(2024, 3, 5)},  // cheque
        {0, 40, iso(2024, 3, 5)},  // fleet
        {0, 50, iso(2024, 3, 5)},  // voucher
    };
    ASSERT_EQ(payments.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(payments[i].MethodType, expected[i].method);
        EXPECT_EQ(payments[i].Amount, Currency::fromInt(expected[i].amount));
        // The term is added to the document's date in days: 14 days from the 5th give the 19th,
        // and 0 leaves the date alone.
        EXPECT_EQ(payments[i].PaymentDate, expected[i].date);
        // Raw units are ten-thousandths, so 5000 is the 0.50 change of header 20.
        EXPECT_EQ(payments[i].Change, Currency::fromRaw(5000));
    }

    // Without a till header the payments stay, with no change.
    exec(QStringLiteral("update pozdokrozch set nagltrid = null"));
    // Emptied so that the count of 5 describes this call alone. The header is reached through the
    // document's lines, so clearing nagltrid there removes the change but not the payments.
    payments.clear();
    ASSERT_TRUE(fisk->FillPaymentsByNDRID(200, payments, credit));
    ASSERT_EQ(payments.size(), 5);
    EXPECT_EQ(payments[0].Change, Currency());
}

// Payment row 422 is a near miss: it carries the header's id 21 but under document table 18, so it
// must not be counted. Rows 420 and 421 are the two payments expected.
TEST_F(FiskRestReceiptTest, AReceiptOfATillTransactionTakesReceiptPaymentsFromItsHeader)
{
    // Transaction 5002: a receipt line paid on its header (table 104) and an
    // invoice line (typdok 1) paid on its document (table 18); the fuel has no
    // fuelling archive row.
    exec(QStringLiteral(
        "insert into nagltr (nagltrid, nip, kontrahid, platnikid, reszta) values (21, '', 7, 6, null);"
        "insert into poztrsprz (id, numer, typdok, data) values (110, 5002, 12, '2024-03-06 08:30'), "
        "(111, 5002, 1, '2024-03-06 08:30');"
        "insert into nagldokrozch (id, typdok, data, kontrahid) values (210, 1, '2024-03-06 08:30', 7);"
        "insert into pozdokrozch (id, nagldokrozchid, nagltrid, poztransakcid, poztowid, poztownazwa, ilosc, "
        "vatsymbol, cenajed, rabatproc, rabatwartosc, jedsprzedid, sww, cenajednprzedrabatem) values "
        "(310, null, 21, 110, 10, 'ON Efecta', 1000, 1, 599, 0, 0, 1, '', 599), "
        "(311, 210, 21, 111, 12, 'Hot-dog', 3, 2, 1000, 0, 0, 2, '', 1000);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values "
        "(420, 21, 104, 901, 59.90, 0), (421, 210, 18, 902, 30, 7), (422, 21, 18, 904, 1, 0)"));

    ASSERT_TRUE(fisk->PrintOutReceiptByNrTr(5002, false)) << fisk->ErrorMessage.toStdString();
    TFiskReceiptData data;
    ASSERT_TRUE(fisk->FillReceiptDataByNrTr(5002, false, data));
    ASSERT_EQ(data.Products.size(), 2);
    // The name has no dispenser and hose suffix, because till row 110 has no match in tankarch.
    // Fuel is again scaled, from 1000 to 10 litres, while the 3 pieces beside it stay 3.
    EXPECT_EQ(data.Products[0].Name, QStringLiteral("ON Efecta"));
    EXPECT_EQ(data.Products[0].Quantity, Currency::fromInt(10));
    EXPECT_EQ(data.Products[1].Quantity, Currency::fromInt(3));
    EXPECT_EQ(data.Products[1].VatSymbol, QStringLiteral("B"));
    EXPECT_EQ(data.Nip, QStringLiteral("7777777777")); // the header's payer
    ASSERT_EQ(data.PaymentMethods.size(), 2);
    EXPECT_EQ(data.PaymentMethods[0].MethodType, 0);
    EXPECT_EQ(data.PaymentMethods[0].Amount, Currency::fromRaw(599000));
    EXPECT_EQ(data.PaymentMethods[1].MethodType, 2);
    // Seven days after the 6th, with the time of 8:30 kept.
    EXPECT_EQ(data.PaymentMethods[1].PaymentDate, iso(2024, 3, 13, 8, 30));
    EXPECT_EQ(data.TransactionNumber, QStringLiteral("5002"));
    EXPECT_TRUE(log().contains(QStringLiteral("CALL PrintOutReceiptByNrTr 5002 Body: {\"command\":21,")));
}

// A payer with a name becomes the buyer, and the customer then moves to recipient. Without such a
// payer the customer is the buyer and the recipient stays blank.
TEST_F(FiskRestReceiptTest, AnInvoiceNamesThePayerAsBuyerAndTheCustomerAsRecipient)
{
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kontrahid, platnikid, kontrahnazwa, nip, "
        "miejscowosc, ulicanumer, kodpoczt, poczta, odbiorcadok, numerrej) values "
        "(220, 1, 'FV/7/2024', '2024-03-07 12:00', '2024-03-06 09:00', 5, 6, 'Transport Sp. z o.o.', '5260250274', "
        "'Warszawa', 'ul. Długa 5', '00-950', 'Warszawa', 'Jan Kierowca', 'WA 12345');"
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc, vatsymbol, cenajed, rabatproc, "
        "rabatwartosc, jedsprzedid, cenajednprzedrabatem) values (320, 220, 12, 'Hot-dog', 1, 1, 1000, 0, 0, 2, 1000);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (430, 220, 18, 901, 10, 0)"));
    local->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("IloscKopiiNaFiskalnejFV"), 3);

    ASSERT_TRUE(fisk->PrintOutInvoiceByNDRID(220)) << fisk->ErrorMessage.toStdString();
    // The licence plate follows the buyer, here the payer, although it is stored on the document
    // beside the customer's data.
    const QString head = QStringLiteral(
        R"({"command":26,"data":{"fiscal":true,"number":"FV/7/2024","issueDate":"%1","saleDate":"%2",)"
        R"("copyAmount":3,"original":false,"receiver":"Jan Kierowca",)"
        R"("buyer":{"nip":"7777777777","name":"Płatnik S.A.","city":"Kraków","street":"ul. Rynek 1",)"
        R"("postalCode":"30-001","postalName":"Kraków","licensePlate":"WA 12345"},)"
        R"("recipient":{"nip":"5260250274","name":"Transport Sp. z o.o.","city":"Warszawa","street":"ul. Długa 5",)"
        R"("postalCode":"00-950","postalName":"Warszawa","licensePlate":""},"products":[{"name":"Hot-dog",)")
                             .arg(iso(2024, 3, 7, 12), iso(2024, 3, 6, 9));
    EXPECT_TRUE(QString::fromUtf8(sentBody()).startsWith(head)) << sentBody().toStdString();
    EXPECT_TRUE(sentBody().endsWith(R"("change":0}],"scanCodes":[]},"url":""})")) << sentBody().toStdString();

    // When the customer buys, the tax id comes from the document's own column: clearing it there
    // gives BRAK even though customer row 5 still has one. A payer's data come from its kontrahent
    // row.
    struct Case
    {
        const char *name;
        const char *sql;
        QString buyerName, buyerNip, recipientName;
    } cases[] = {
        {"no payer: the customer buys, nobody receives", "update nagldokrozch set platnikid = null", "Transport Sp. z o.o.",
         "5260250274", ""},
        {"a payer without a name is none", "update kontrahent set nazwa = '  ' where id = 6", "Transport Sp. z o.o.",
         "5260250274", ""},
        {"a buyer without a tax id", "update nagldokrozch set platnikid = null, nip = null", "Transport Sp. z o.o.",
         "BRAK", ""},
        {"a payer without a tax id", "update kontrahent set nip = '' where id = 6", "Płatnik S.A.", "BRAK",
         "Transport Sp. z o.o."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("begin"));
        exec(QString::fromUtf8(c.sql));
        TFiskInvoiceData data;
        EXPECT_TRUE(fisk->FillInvoiceData(220, data));
        EXPECT_EQ(data.Buyer.Name, c.buyerName);
        EXPECT_EQ(data.Buyer.Nip, c.buyerNip);
        EXPECT_EQ(data.Buyer.LicensePlate, QStringLiteral("WA 12345"));
        EXPECT_EQ(data.Recipient.Name, c.recipientName);
        if (c.recipientName.isEmpty()) {
            // Compares the whole recipient with an empty one, so an address left over from the
            // customer would fail as well.
            EXPECT_EQ(json::toJson(data.Recipient), json::toJson(TFiskReceiptCustomer{}));
        }
        exec(QStringLiteral("rollback"));
    }
}

TEST_F(FiskRestReceiptTest, TheInvoiceCopiesComeFromTheWorkstation)
{
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid) values (220, 1, 'FV/7/2024', '2024-03-07', 5);"
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc, vatsymbol, cenajed, jedsprzedid, "
        "cenajednprzedrabatem) values (320, 220, 12, 'Hot-dog', 1, 1, 1000, 2, 1000);"
        "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (430, 220, 18, 901, 10, 0)"));
    // Builds the invoice anew on each call, so that registry and payment changes take effect.
    // EXPECT is used because ASSERT needs a function that returns void.
    auto copies = [&] {
        TFiskInvoiceData data;
        EXPECT_TRUE(fisk->FillInvoiceData(220, data));
        return data.CopyAmount;
    };
    EXPECT_EQ(copies(), 1);
    local->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("IloscKopiiNaFiskalnejFV"), 4);
    EXPECT_EQ(copies(), 4);
    // Turns every payment row, the fixture's too, into a transfer, so the cash setting of 4 no
    // longer applies.
    exec(QStringLiteral("update fpldok set formaplid = 902"));
    EXPECT_EQ(copies(), 2); // a credit payment: the other value, 2 by default
    local->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("IloscKopiiNafiskalnejFVPrzelew"), 5);
    EXPECT_EQ(copies(), 5);

    // A half-built invoice keeps the printout's own count.
    local->WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiWydruku"), 6);
    // Without lines the fill fails, yet it leaves the 6 from the Sprzedaz section in place. The
    // cash and transfer settings do not show up in a failed result, so a caller must heed the
    // return value before using the count.
    exec(QStringLiteral("delete from pozdokrozch"));
    TFiskInvoiceData data;
    EXPECT_FALSE(fisk->FillInvoiceData(220, data));
    EXPECT_EQ(data.CopyAmount, 6);

    // No workstation accessor: one copy.
    fisk->StationReg = nullptr;
    EXPECT_EQ(fisk->GetPrintoutCopies(), 1);
}

// The certificate code depends on calendar days, not hours. A document of 23:00 sent at 00:10 is
// only 70 minutes older but belongs to another day, so both codes appear; one sent on its own day
// carries the invoice code alone.
TEST_F(FiskRestReceiptTest, TheNonFiscalPrintoutsCarryTheKsefCodes)
{
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, ksef) values (220, 1, 'FV/7', '2024-03-07 23:00', 5, 1);"
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc, vatsymbol, cenajed, jedsprzedid, "
        "cenajednprzedrabatem) values (320, 220, 12, 'Hot-dog', 1, 1, 1000, 2, 1000);"
        "insert into ksefnagldokrozch (id, nagldokrozchid, issueruuid, nrksef, datanadaniaksef, qrcertificate, qrinvoice) "
        "values (1, 220, '0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0', 'KSEF-1', '2024-03-08 00:10', 'https://qr/cert', "
        "'https://qr/inv')"));
    using Codes = QList<std::pair<QString, QString>>;
    // Reduces each code to title and text and checks the type here, so the cases need not repeat
    // it. The list keeps the order: invoice code first, then certificate.
    auto qrCodes = [&] {
        TFiskInvoiceData data;
        fisk->AddKsefQrScanCodes(220, data);
        Codes out;
        for (const auto &c : data.ScanCodes) {
            EXPECT_EQ(c.Type, 2);
            out.append({c.Title, c.Code});
        }
        return out;
    };
    // The invoice code is titled with the KSeF number, or OFFLINE without one. A code made of
    // blanks counts as absent and drops its own entry, not the other.
    struct Case
    {
        const char *name;
        const char *sql;
        Codes codes;
    } cases[] = {
        {"sent the next day: both codes", "", {{"KSEF-1", "https://qr/inv"}, {"CERTYFIKAT", "https://qr/cert"}}},
        {"no KSeF number", "update ksefnagldokrozch set nrksef = null",
         {{"OFFLINE", "https://qr/inv"}, {"CERTYFIKAT", "https://qr/cert"}}},
        {"sent the same day: no certificate", "update ksefnagldokrozch set datanadaniaksef = '2024-03-07 06:00'",
         {{"KSEF-1", "https://qr/inv"}}},
        {"never sent counts as 1 January 2020", "update ksefnagldokrozch set datanadaniaksef = null; "
         "update nagldokrozch set data = '2020-01-01 18:00'", {{"KSEF-1", "https://qr/inv"}}},
        {"a blank invoice code", "update ksefnagldokrozch set qrinvoice = '  '", {{"CERTYFIKAT", "https://qr/cert"}}},
        {"no KSeF row", "delete from ksefnagldokrozch", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("begin"));
        if (*c.sql)
            exec(QString::fromUtf8(c.sql));
        EXPECT_EQ(qrCodes(), c.codes);
        exec(QStringLiteral("rollback"));
    }

    // Shares command 26 with the fiscal invoice; the fiscal field set to false tells the two
    // apart.
    ASSERT_TRUE(fisk->PrintOutNoFiscalInvoiceByNDRID(220));
    EXPECT_TRUE(sentBody().startsWith(R"({"command":26,"data":{"fiscal":false,)"));
    EXPECT_TRUE(sentBody().endsWith(R"("scanCodes":[{"title":"KSEF-1","type":2,"code":"https://qr/inv"},)"
                                    R"({"title":"CERTYFIKAT","type":2,"code":"https://qr/cert"}]},"url":""})"))
        << sentBody().toStdString();
}

// The link joins the base address from the global registry, a fixed path and a compressed
// issueruuid. The confirmation does not use qrinvoice: it is filled in here, yet no code carries
// it.
TEST_F(FiskRestReceiptTest, TheSaleConfirmationLinksToTheHubsPrintout)
{
    const QString uuid = QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, ksef) values (220, 3, 'WZ/7', '2024-03-07', 5, 1);"
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc, vatsymbol, cenajed, jedsprzedid, "
        "cenajednprzedrabatem) values (320, 220, 12, 'Hot-dog', 1, 1, 1000, 2, 1000);"
        "insert into ksefnagldokrozch (id, nagldokrozchid, issueruuid, qrinvoice) values (1, 220, '%1', 'https://qr/inv')")
             .arg(uuid));
    global->WriteString(QStringLiteral("KSEF"), QStringLiteral("KSEFUrl"), QStringLiteral("https://hub.test/api"));

    ASSERT_TRUE(fisk->PrintOutNoFiscalSaleTransConfirmationByNDRID(220));
    // Calls Compress as well, so the test fixes how the link is put together and not how the key
    // is encoded.
    const QString link = QStringLiteral("https://hub.test/api/document-printer-service/documents/print/")
                         + TDocumentKeyDecoder::Compress(QUuid(QLatin1Char('{') + uuid + QLatin1Char('}')));
    EXPECT_TRUE(QString::fromUtf8(sentBody()).startsWith(QStringLiteral(R"({"command":34,"data":{"fiscal":false,)")));
    EXPECT_TRUE(QString::fromUtf8(sentBody())
                    .endsWith(QStringLiteral(R"("scanCodes":[{"title":"Pobierz wydruk faktury","type":2,"code":"%1"}]},"url":""})")
                                  .arg(link)))
        << sentBody().toStdString();

    // Each statement takes away one condition for the link: the ksef flag, a non-blank issueruuid,
    // or the row itself. The code is then left out without an error.
    for (const char *sql : {"update nagldokrozch set ksef = 0", "update ksefnagldokrozch set issueruuid = ' '",
                            "delete from ksefnagldokrozch"}) {
        SCOPED_TRACE(sql);
        exec(QStringLiteral("begin"));
        exec(QString::fromUtf8(sql));
        TFiskInvoiceData data;
        fisk->AddKsefPrintoutScanCode(220, data);
        EXPECT_TRUE(data.ScanCodes.isEmpty());
        exec(QStringLiteral("rollback"));
    }

    // A value that is neither blank nor a GUID is treated differently: the call throws instead of
    // leaving the code out.
    exec(QStringLiteral("update ksefnagldokrozch set issueruuid = 'nie-guid'"));
    // The first printout is already recorded, so counts are compared. The exception has to come
    // before anything is submitted.
    const int sent = int(sim.tasks().size());
    EXPECT_THROW(fisk->PrintOutNoFiscalSaleTransConfirmationByNDRID(220), EDocumentKey);
    EXPECT_EQ(sim.tasks().size(), sent);
}

TEST_F(FiskRestReceiptTest, APayloadThatCannotBeBuiltIsNotSent)
{
    // Document 230 has a header but no lines, while 999 and 7777 do not exist. The invoice methods
    // tell a missing document from one without lines; the receipt methods report missing lines in
    // both situations.
    exec(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data) values (230, 31, 'PAR/A', '2024-03-07')"));
    struct Case
    {
        const char *operation;
        std::function<bool()> call;
        QString error;
    } cases[] = {
        {"PrintOutReceiptByNDRID", [&] { return fisk->PrintOutReceiptByNDRID(230, true); },
         "Dokument sprzedaży (ID 230) nie ma pozycji do wydruku na drukarce fiskalnej"},
        {"PrintOutReceiptByNDRID", [&] { return fisk->PrintOutReceiptByNDRID(0, false); },
         "Dokument sprzedaży (ID 0) nie ma pozycji do wydruku na drukarce fiskalnej"},
        {"PrintOutReceiptByNrTr", [&] { return fisk->PrintOutReceiptByNrTr(7777, false); },
         "Transakcja nr 7777 nie ma pozycji do wydruku na drukarce fiskalnej"},
        {"PrintOutInvoiceByNDRID", [&] { return fisk->PrintOutInvoiceByNDRID(999); },
         "Nie znaleziono dokumentu sprzedaży (ID 999) do wydruku na drukarce fiskalnej"},
        {"PrintOutInvoiceByNDRID", [&] { return fisk->PrintOutInvoiceByNDRID(230); },
         "Dokument sprzedaży (ID 230) nie ma pozycji do wydruku na drukarce fiskalnej"},
        {"PrintOutNoFiscalInvoiceByNDRID", [&] { return fisk->PrintOutNoFiscalInvoiceByNDRID(999); },
         "Nie znaleziono dokumentu sprzedaży (ID 999) do wydruku na drukarce fiskalnej"},
        {"PrintOutNoFiscalSaleTransConfirmationByNDRID",
         [&] { return fisk->PrintOutNoFiscalSaleTransConfirmationByNDRID(230); },
         "Dokument sprzedaży (ID 230) nie ma pozycji do wydruku na drukarce fiskalnej"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        // Plants leftovers of an earlier task, so the empty TaskGuid and the true TaskFinished
        // below must have been set by the failed call.
        fisk->TaskGuid = QStringLiteral("poprzedni");
        fisk->TaskFinished = false;
        EXPECT_FALSE(c.call());
        EXPECT_EQ(fisk->TaskStatus, TFiskRestTaskStatus::Error);
        // A caller that polls this flag would wait for ever if an unsent payload left it false.
        EXPECT_TRUE(fisk->TaskFinished);
        EXPECT_TRUE(fisk->TaskGuid.isEmpty());
        EXPECT_EQ(fisk->ErrorMessage, c.error);
        EXPECT_TRUE(log().contains(QStringLiteral("ERROR ") + QLatin1String(c.operation) + QLatin1Char(' ')));
        EXPECT_TRUE(log().contains(c.error));
    }
    EXPECT_TRUE(sim.requests().isEmpty());
    EXPECT_FALSE(log().contains(QStringLiteral("CALL ")));
}

// A JSON reply that carries a message has that message shown; a plain text reply gives the general
// communication error. The log gets the status code in both cases.
TEST_F(FiskRestReceiptTest, TheServicesRefusalEndsTheSubmission)
{
    struct Case
    {
        Reply reply;
        QString error;
    } cases[] = {
        {Reply::json(404, test::DeviceApiSimulator::message(QStringLiteral("Brak drukarki"))), "Brak drukarki"},
        {Reply::text(400, "Bad Request"), "Brak komunikacji z serverem drukarek fiskalnych"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        sim.failSubmissions(QStringLiteral("1"), c.reply);
        EXPECT_FALSE(fisk->PrintOutReceiptByNDRID(200, false));
        EXPECT_TRUE(fisk->TaskFinished);
        EXPECT_EQ(fisk->ErrorMessage, c.error);
        EXPECT_TRUE(log().contains(QStringLiteral("ERROR Status %1 PrintOutReceiptByNDRID 200 %2")
                                       .arg(c.reply.status)
                                       .arg(c.error)));
    }
}

} // namespace
