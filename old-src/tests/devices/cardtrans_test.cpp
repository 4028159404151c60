#include "devices/fiscal/payterm/cardtrans.h"

#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;
using namespace vask::test;

class CardTransTest : public StationDatabaseTest
{
};

TEST_F(CardTransTest, UnknownPaymentFormStoresEmptyOperatorAndCardName)
{
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ, operator) values (4, 1, 'Visa', 4, 'eService')"));
    auto trans = CreateCardTrans(db());
    trans->ZapiszTrans(15, Currency::fromHundredths(12345), QStringLiteral("****1234"), QDate(2027, 5, 31),
                       99, QStringLiteral("K1"), QStringLiteral("T1"), QStringLiteral("TID9"), QStringLiteral("Sprzedaż"));
    EXPECT_EQ(rows("select cardtransid > 0, nrtransakcji, wartosc, nrkarty, coalesce(operator, '<null>'),"
                   " coalesce(nazwakarty, '<null>'), datawaz, formplatid, nrtranskarta, nrtransterminal, idterminal,"
                   " transdesc from cardtrans"),
              "true 15 123.4500 ****1234 <null> <null> 2027-05-31 99 K1 T1 TID9 Sprzedaż");
}

TEST_F(CardTransTest, TwoCallsOnOneModuleStoreTwoRows)
{
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ, operator) values (4, 1, 'Visa', 4, 'eService')"));
    auto trans = CreateCardTrans(db());
    trans->ZapiszTrans(1, Currency::fromInt(10), QStringLiteral("A"), QDate(2027, 1, 31), 4, QStringLiteral("1"),
                       QStringLiteral("1"), QStringLiteral("T"), QStringLiteral("x"));
    trans->ZapiszTrans(2, Currency::fromInt(20), QStringLiteral("B"), QDate(2027, 2, 28), 4, QStringLiteral("2"),
                       QStringLiteral("2"), QStringLiteral("T"), QStringLiteral("y"));
    EXPECT_EQ(rows("select nrtransakcji, wartosc, nrkarty, operator, nazwakarty from cardtrans order by nrtransakcji"),
              "1 10.0000 A eService Visa | 2 20.0000 B eService Visa");
    EXPECT_EQ(rows("select count(distinct cardtransid) from cardtrans"), "2");
}
