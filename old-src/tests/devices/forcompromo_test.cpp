/*
 * Checks the promotion XML reader by itself, then the import that turns such XML into rows of
 * promo, promopos, promorange and promoprofits. The import tests nest small string helpers, items
 * inside a promotion inside a document, send the result through the fixture's import() and compare
 * the error list and the stored rows with exact texts. A query result is one string, with a space
 * between columns and " | " between rows, so a query that can give several rows needs an order by.
 * The choice between plain and capitalised tag names is a switch outside the fixture, which the
 * fixture sets back around each test.
 */
#include "devices/fiscal/forcom/dmimpfcpromo.h"
#include "devices/fiscal/forcom/promoxml.h"

#include "db/sql/transaction.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::devices {
namespace {

// --- the reader, without a database ----------------------------------------

TEST(ForComPromoXml, ADoctypeOrAnOversizedDocumentIsRefused)
{
    // Apart from the DOCTYPE this document is well formed, so the refusal must come from the
    // declaration; checking the message as well keeps a refusal for another reason from passing.
    const QByteArray entity = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                              "<r><loyaltypromo><promoid>&x;</promoid></loyaltypromo></r>";
    TPromoDocument d = ParsePromoXml(entity);
    EXPECT_FALSE(d.root);
    EXPECT_NE(d.error.indexOf(QStringLiteral("DOCTYPE")), -1) << d.error.toStdString();

    const QByteArray plain = "<r><a>1</a></r>";
    EXPECT_TRUE(ParsePromoXml(plain).root);
    // The text that has just parsed is 15 bytes long. With a limit of 14 only its size can be the
    // reason for the refusal.
    d = ParsePromoXml(plain, plain.size() - 1);
    EXPECT_FALSE(d.root);
    EXPECT_NE(d.error.indexOf(QStringLiteral("za duży")), -1);

    // One level more than the limit, with each tag closed, so that depth is the only thing left to
    // refuse.
    QByteArray deep;
    for (int i = 0; i < kMaxPromoXmlDepth + 1; ++i)
        deep += "<a>";
    for (int i = 0; i < kMaxPromoXmlDepth + 1; ++i)
        deep += "</a>";
    EXPECT_FALSE(ParsePromoXml(deep).root);
    EXPECT_FALSE(ParsePromoXml("<r><a></r>").root);
}

TEST(ForComPromoXml, ChildrenPathsAndSiblings)
{
    // Covers trimming (" 1 " is read as "1"), a name that occurs twice among siblings, and an
    // element without content.
    const TPromoDocument d = ParsePromoXml("<r><items><x> 1 </x><y>2</y><x>3</x></items><z/></r>");
    ASSERT_TRUE(d.root);
    // With two x children the path gives the first one.
    const TPromoNode *x = d.root->path(u"items/x");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->text, QStringLiteral("1"));
    // Siblings are walked in document order whatever their name: x, y, x, then null. A caller that
    // wants only one kind of item has to check the name itself.
    EXPECT_EQ(x->nextSibling()->name, QStringLiteral("y"));
    EXPECT_EQ(x->nextSibling()->nextSibling()->text, QStringLiteral("3"));
    EXPECT_EQ(x->nextSibling()->nextSibling()->nextSibling(), nullptr);
    EXPECT_EQ(d.root->path(u"items/w"), nullptr);
    // The element z exists but is empty. QString compares null and empty as equal, so this does
    // not tell which of the two comes back.
    EXPECT_EQ(d.root->value(u"z"), QString());
    EXPECT_EQ(d.root->nextSibling(), nullptr);
}

TEST(ForComPromoXml, TimesKeepTheLastPartAsSeconds)
{
    // The last part is seconds and the first of several is hours, so with two parts it is the
    // minutes that are missing: "8:30" is 08:00:30, not half past eight. An empty text is midnight
    // and not an error, while a fourth part, a letter, hour 24 or second 60 is refused.
    const struct
    {
        const char *text;
        const char *time; // empty: fails
    } cases[] = {
        {"8:30:00", "08:30:00"}, {"8:30", "08:00:30"}, {"45", "00:00:45"}, {"", "00:00:00"},
        {"23:59:59", "23:59:59"}, {"24:00:00", ""}, {"8:x", ""}, {"1:2:3:4", ""}, {"8:60", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        if (*c.time) {
            EXPECT_EQ(PromoTime(QString::fromLatin1(c.text)).toString(QStringLiteral("HH:mm:ss")), QLatin1String(c.time));
        } else {
            EXPECT_THROW(PromoTime(QString::fromLatin1(c.text)), std::runtime_error);
        }
    }
    // 30600 is 8 * 3600 + 30 * 60. Unlike PromoTime, this reader takes a text that is no number as
    // 0.
    EXPECT_EQ(PromoSecondsTime(QStringLiteral("30600")), QTime(8, 30));
    EXPECT_EQ(PromoSecondsTime(QStringLiteral("abc")), QTime(0, 0));
    // The range ends at the last second of the day: 86399 is 23:59:59, and 86400 throws instead of
    // wrapping round to midnight.
    EXPECT_EQ(PromoSecondsTime(QStringLiteral("86399")), QTime(23, 59, 59));
    EXPECT_THROW(PromoSecondsTime(QStringLiteral("86400")), std::runtime_error);
    EXPECT_THROW(PromoSecondsTime(QStringLiteral("-5")), std::runtime_error);
}

TEST(ForComPromoXml, DatesFallBackToCapitalisedPartsAndRefuseMonth13)
{
    // The lower-case month is present but empty, so the fallback to Month depends on the value and
    // not on whether the element exists.
    TPromoDocument d = ParsePromoXml("<d><year>2026</year><month></month><Month>3</Month><day>5</day></d>");
    EXPECT_EQ(PromoDate(d.root.get()), QDate(2026, 3, 5));
    d = ParsePromoXml("<d><year>2026</year><month>13</month><day>5</day></d>");
    EXPECT_THROW(PromoDate(d.root.get()), std::runtime_error);
    // A missing date element is an error here. A caller for whom the date is optional has to look
    // for the element before it calls this.
    EXPECT_THROW(PromoDate(nullptr), std::runtime_error);
}

TEST(ForComPromoXml, CodeTablesAreCaseSensitive)
{
    EXPECT_EQ(PromoConditionTypeCode(QStringLiteral("ReceiptValue")), 6);
    // A name that differs only in case counts as unknown, and unknown is 0 rather than an
    // exception. The extended import test below relies on this with "receiptvalue".
    EXPECT_EQ(PromoConditionTypeCode(QStringLiteral("receiptvalue")), 0);
    EXPECT_EQ(PromoConditionTypeCode(QStringLiteral("VisitFrequency")), 7);
    // The extended import stores these numbers in conditiontype, profittype, discounttype and
    // accomplishmenttype, so a changed code would no longer agree with rows already written.
    EXPECT_EQ(PromoProfitTypeCode(QStringLiteral("Gift")), 13);
    EXPECT_EQ(PromoProfitTypeCode(QStringLiteral("WelcomeBonus")), 15);
    EXPECT_EQ(PromoDiscountTypeCode(QStringLiteral("Value")), 20);
    EXPECT_EQ(PromoDiscountTypeCode(QStringLiteral("Percentage")), 21);
    EXPECT_EQ(PromoAccomplishmentTypeCode(QStringLiteral("Ticket")), 32);
    EXPECT_EQ(PromoAccomplishmentTypeCode(QString()), 0);
}

// --- the import --------------------------------------------------------------

QByteArray date(const char *tag, int y, int m, int d)
{
    // Numbers get no leading zero, so January is <month>1</month>. The test of the month 13
    // replaces exactly that text.
    return QStringLiteral("<%1><year>%2</year><month>%3</month><day>%4</day></%1>")
        .arg(QLatin1String(tag)).arg(y).arg(m).arg(d).toUtf8();
}

// A basic promotion: number, type, state and the items' XML.
QByteArray basic(const char *nr, int type, const char *status, const QByteArray &items, const char *extra = "")
{
    // The begin time 8:30 has two parts and is therefore expected in the database as 08:00:30.
    // Tests also replace literal pieces of this XML, and a changed spelling would turn those
    // replacements into no-ops without any error.
    return QByteArray("<loyaltypromo><promoid>") + nr + "</promoid><type>" + QByteArray::number(type)
           + "</type><status>" + status + "</status>" + date("datebegin", 2026, 1, 1)
           + "<timeofdaybegin>8:30</timeofdaybegin>" + date("dateend", 2026, 12, 31)
           + "<timeofdayend>23:59:59</timeofdayend><desc>Promocja " + nr + "</desc><minvalue>10.5</minvalue>" + extra
           + items + "</loyaltypromo>";
}

QByteArray products(std::initializer_list<const char *> codes)
{
    // The plu is 590 followed by the code, so the stored ean shows which item a row came from,
    // even for the code NULL (590NULL).
    QByteArray x = "<items>";
    for (const char *c : codes)
        x += QByteArray("<productitem><productid>") + c + "</productid><plu>590" + c
             + "</plu><quantity>2</quantity><promovalue>3.25</promovalue></productitem>";
    return x + "</items>";
}

QByteArray groups(std::initializer_list<const char *> indexes, const char *promovalue = "1.5")
{
    // For a group, minvalue ends up in the column ilosc and promovalue in promoval; that is where
    // the 4.0000 in the expected rows comes from.
    QByteArray x = "<items>";
    for (const char *g : indexes)
        x += QByteArray("<groupitem><groupindex>") + g + "</groupindex><minvalue>4</minvalue><promovalue>" + promovalue
             + "</promovalue></groupitem>";
    return x + "</items>";
}

QByteArray document(const QByteArray &promos)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><transfer><body>" + promos + "</body></transfer>";
}

// Supplies the products and groups the XML refers to. The XML uses codes and group numbers ('A1',
// '10'), while stored rows hold ids (501, 610), so an expected row also proves the lookup. 'ZZ',
// '99' and '77' are left out on purpose and stand for unknown items.
class ForComPromoTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        test::StationDatabaseTest::SetUp();
        // Reset before as well as after each test: a switch left on would change which tag names
        // the next import reads.
        SetExtendedPromoVocabulary(false);
        exec(QStringLiteral("insert into poztow (id, nazwa, kod) values (501, 'Kawa', 'A1'), (502, 'Hot-dog', 'B2'), "
                            "(503, 'Woda', 'C3')"));
        exec(QStringLiteral("insert into grupypoztow (id, nazwa, nr) values (610, 'Napoje', '10'), "
                            "(611, 'Przekąski', '11'), (612, 'Prasa', '12')"));
    }
    void TearDown() override { SetExtendedPromoVocabulary(false); }

    // Drops the return value of ImportPromoXml, so these tests judge by the error list and the
    // rows. A test that needs the result calls ImportPromoXml directly.
    QStringList import(const QByteArray &xml, bool extended = false)
    {
        QStringList errors;
        ImportPromoXml(xml, db(), extended, &errors);
        return errors;
    }
};

TEST_F(ForComPromoTest, ABasicPromotionIsStoredWithItsRowsAndOnlyState0IsActive)
{
    // Type 4 takes product items and type 3 takes value ranges, so one document covers both kinds
    // of row. P2 has status 1 and must be stored with aktywny 0.
    const QStringList errors = import(document(basic("P1", 4, "0", products({"A1", "NULL", "ZZ"}))
                                               + basic("P2", 3, "1",
                                                       "<items><rangeitem><minvalue>100</minvalue><percent>5</percent>"
                                                       "<round-off>0.01</round-off><correction>0.5</correction>"
                                                       "</rangeitem></items>")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows("select nr, aktywny, type, startdate::text, enddate::text, name, minval from promo order by nr"),
              "P1 1 4 2026-01-01 08:00:30 2026-12-31 23:59:59 Promocja P1 10.5000 | "
              "P2 0 3 2026-01-01 08:00:30 2026-12-31 23:59:59 Promocja P2 10.5000");
    // The unknown product drops only its row; NULL is product 0.
    EXPECT_EQ(rows("select productid, ean, ilosc, promoval from promopos join promo using (promoid) order by productid"),
              "0 590NULL 2.0000 3.2500 | 501 590A1 2.0000 3.2500");
    EXPECT_EQ(rows("select minval, perc, round, correction from promorange"), "100.0000 5.0000 0.0100 0.5000");
    // Both product rows must have received a real key; 0 stands for a key still to be given.
    EXPECT_EQ(rows("select count(*) from promopos where promoposid > 0"), "2");
}

TEST_F(ForComPromoTest, APromotionWithoutAKnownItemIsNotAddedAndAnUnknownGroupRollsOnlyItsPromotionBack)
{
    // P4 has no known product, and the NULL item does not count as one, so it is left out without
    // an error. P5 fails on group 99 and loses its row for group 10 too. P7 has a type that stores
    // nothing and reports nothing. P9 fails because a basic number takes no decimal comma. In P10
    // only the begin date matches the replaced text, since the end date is in month 12.
    const QStringList errors = import(document(
        basic("P4", 4, "0", products({"ZZ", "NULL"})) + basic("P5", 5, "0", groups({"10", "99"}))
        + basic("P6", 5, "0", groups({"11"})) + basic("P7", 9, "0", products({"A1"}))
        + basic("P8", 3, "0", "") + basic("P9", 4, "0", products({"A1"})).replace("<quantity>2</quantity>", "<quantity>1,5</quantity>")
        + basic("P10", 4, "0", products({"A1"})).replace("<year>2026</year><month>1</month>", "<year>2026</year><month>13</month>")));
    // Errors come in document order, one for each failed promotion. P4 and P7 are missing from the
    // list although they are not stored either.
    EXPECT_EQ(errors.join(QLatin1Char('\n')).toStdString(), "Promocja ID P5 Błąd Brak grupy towarowej 99\n"
                                                            "Promocja ID P8 Błąd Brak elementu items\n"
                                                            "Promocja ID P9 Błąd '1,5' nie jest poprawną liczbą\n"
                                                            "Promocja ID P10 Błąd Niepoprawna data");
    EXPECT_EQ(rows("select nr from promo order by nr"), "P6");
    EXPECT_EQ(rows("select productid, ilosc, promoval from promopos"), "611 4.0000 1.5000");
}

TEST_F(ForComPromoTest, InsideTheCallersTransactionAFailedPromotionGoesBackAlone)
{
    {
        // With a transaction already open, the import may neither commit nor roll back the whole
        // of it. P5 has to be undone alone, while P6 and the caller's own work stay.
        db::Transaction outer = db::Transaction::begin(db());
        const QStringList errors = import(document(basic("P5", 5, "0", groups({"10", "99"})) + basic("P6", 5, "0", groups({"11"}))));
        EXPECT_EQ(errors.join(QLatin1Char('\n')).toStdString(), "Promocja ID P5 Błąd Brak grupy towarowej 99");
        EXPECT_EQ(rows("select nr from promo"), "P6");
        EXPECT_TRUE(db::inTransaction(db())) << "the caller's transaction stays open";
    } // not committed: the caller's rollback takes the import back
    EXPECT_EQ(rows("select count(*) from promo"), "0");
}

TEST_F(ForComPromoTest, AnUpdateBringsTheGroupsInLineAndKeepsTheStoredType)
{
    exec(QStringLiteral("insert into promo (promoid, aktywny, startdate, enddate, type, nr, name, minval) values "
                        "(70, 1, timestamp '2025-01-01 06:00', timestamp '2025-06-30 22:00', 5, 'G1', 'Stara', 1)"));
    // Group 610 is in the XML and gets new values; 612 is not and must go. Group 611 is in the XML
    // only and must be added.
    exec(QStringLiteral("insert into promopos (promoposid, promoid, productid, ilosc, promoval) values "
                        "(0, 70, 610, 1, 1), (0, 70, 612, 1, 1)"));
    // The XML says type 4: the stored type 5 holds. No end date: only its time changes.
    const QByteArray promo = "<loyaltypromo><promoid>G1</promoid><type>4</type><status>7</status>"
                             + date("datebegin", 2026, 2, 1) + "<timeofdayend>21:15:00</timeofdayend>"
                             + "<desc>Nowa</desc>" + groups({"10", "11", "99"}, "2.75") + "</loyaltypromo>";
    const QStringList errors = import(document(promo));
    // Group 99 is passed over here without an error. In a new promotion the same unknown group
    // fails the whole promotion, as with P5 above.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // What the XML leaves out keeps its stored value. The new begin date keeps 06:00, the new end
    // time keeps the date 2025-06-30, and minval stays 1. Status 7 is not 0, so the promotion
    // becomes inactive.
    EXPECT_EQ(rows("select promoid, aktywny, type, startdate::text, enddate::text, name, minval from promo"),
              "70 0 5 2026-02-01 06:00:00 2025-06-30 21:15:00 Nowa 1.0000");
    EXPECT_EQ(rows("select productid, ilosc, promoval from promopos order by productid"),
              "610 4.0000 2.7500 | 611 4.0000 2.7500");
}

TEST_F(ForComPromoTest, AnUpdateWithOnlyUnknownItemsDeletesThePromotionWithItsRows)
{
    // Two stored promotions for the two outcomes: U1 loses all its items and must disappear, and
    // U2 has its ranges brought in line. U2 also has a product row, which an update of ranges must
    // leave alone.
    exec(QStringLiteral("insert into promo (promoid, aktywny, type, nr) values (71, 1, 4, 'U1'), (72, 1, 3, 'U2')"));
    exec(QStringLiteral("insert into promopos (promoposid, promoid, productid) values (0, 71, 501), (0, 72, 502)"));
    exec(QStringLiteral("insert into promorange (promorangeid, promoid, minval) values (0, 71, 5), (0, 72, 5), (0, 72, 9)"));
    exec(QStringLiteral("insert into promoprofits (id, promoid) values (1, 71)"));
    const QByteArray ranges = "<items><rangeitem><minvalue>9.00</minvalue><percent>3</percent></rangeitem>"
                              "<rangeitem><minvalue>20</minvalue><percent>4</percent></rangeitem></items>";
    const QStringList errors = import(document(
        "<loyaltypromo><promoid>U1</promoid>" + products({"ZZ"}) + "</loyaltypromo>"
        "<loyaltypromo><promoid>U2</promoid>" + ranges + "</loyaltypromo>"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Only U1 is deleted, together with its rows in promopos, promorange and promoprofits; the
    // checks below go through these tables one by one.
    EXPECT_EQ(rows("select promoid from promo"), "72");
    EXPECT_EQ(rows("select promoid, productid from promopos"), "72 502");
    // Ranges are matched by value: 9.00 is the stored 9, 5 goes, 20 comes.
    EXPECT_EQ(rows("select promoid, minval, perc from promorange order by minval"), "72 9.0000 3.0000 | 72 20.0000 4.0000");
    EXPECT_EQ(rows("select count(*) from promoprofits"), "0");
}

TEST_F(ForComPromoTest, TheExtendedVocabularyReadsTheCapitalisedNames)
{
    // Sets the vocabulary alone: extended stays false in the import() call below, so capitalised
    // names go through the basic import. That is why the promotion comes out active with status 0,
    // whereas the extended import stores its promotions inactive.
    SetExtendedPromoVocabulary(true);
    const QByteArray promo = "<LoyaltyPromo><Id>E1</Id><Type>4</Type><Status>0</Status>"
                             "<BeginDate><Year>2026</Year><Month>5</Month><Day>1</Day></BeginDate>"
                             "<EndDate><Year>2026</Year><Month>5</Month><Day>31</Day></EndDate>"
                             "<Name>Majowa</Name><Items><ProductItem><ProductId>B2</ProductId><Quantity>1</Quantity>"
                             "<PromoValue>0.99</PromoValue></ProductItem></Items></LoyaltyPromo>";
    // The promotions stand directly under Body here, with neither an XML declaration nor an outer
    // element.
    const QStringList errors = import("<Body>" + promo + "</Body>");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows("select nr, aktywny, name, productid, promoval from promo join promopos using (promoid)"),
              "E1 1 Majowa 502 0.9900");
}

TEST_F(ForComPromoTest, ADoctypeDocumentStoresNothing)
{
    QStringList errors;
    // Called without the import() helper because the return value matters: a refused document
    // gives false, not just an entry in the list.
    EXPECT_FALSE(ImportPromoXml("<!DOCTYPE transfer><transfer>" + basic("P1", 3, "0", "<items/>") + "</transfer>",
                                db(), false, &errors));
    // Must be an ASSERT, since errors[0] is read next and an empty list would be indexed out of
    // range.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_NE(errors[0].indexOf(QStringLiteral("DOCTYPE")), -1);
    EXPECT_EQ(rows("select count(*) from promo"), "0");
}

// --- the extended import -------------------------------------------------------

QByteArray condition(const char *id, const char *type, const QByteArray &target)
{
    // Fills the same fields whatever the condition type, so a row shows that each value is carried
    // over unfiltered. The odd values are deliberate: "2,5" is read as 2.5, the empty threshold as
    // 0, and the "x" in VisitFrequencyThreshold as 0 without an error.
    return QByteArray("<Item><Id>") + id + "</Id><ConditionType>" + type
           + "</ConditionType><ProductQuantityThreshold>2,5</ProductQuantityThreshold>"
             "<ProductValueThreshold></ProductValueThreshold><PaymentGuid>G-1</PaymentGuid>"
             "<CardOrTicketNumberAcceptanceRegExp>^7</CardOrTicketNumberAcceptanceRegExp>"
             "<ReceiptValueThreshold>50.5</ReceiptValueThreshold><VisitFrequencyPeriod>7</VisitFrequencyPeriod>"
             "<VisitFrequencyThreshold>x</VisitFrequencyThreshold><PaymentValue>12</PaymentValue>"
           + target + "</Item>";
}

QByteArray profit(const char *id, const char *profitType, const char *discountType, const char *article = "")
{
    // GiftId 7.6 is expected back as 8, so the integer columns are rounded and not cut off. An
    // empty ArticleId is stored as product 0.
    return QByteArray("<Item><Id>") + id + "</Id><ProfitType>" + profitType + "</ProfitType><DiscountType>"
           + discountType + "</DiscountType><DiscountValue>5.5</DiscountValue><ArticleId>" + article
           + "</ArticleId><GiftId>7.6</GiftId><GiftQuantity>2</GiftQuantity>"
             "<AccomplishmentType>Ticket</AccomplishmentType><TicketExpiresAfterDays>30</TicketExpiresAfterDays></Item>";
}

QByteArray mega(const char *id, const char *repeat, const QByteArray &conditions, const QByteArray &profits,
                const char *beginSeconds = "30600")
{
    // The begin date uses lower-case parts and the end date capitalised ones, so both spellings
    // are read in one promotion. Its times are seconds from midnight: 30600 is stored as 08:30:00
    // and 0 as 00:00:00. Passing 86400 for beginSeconds makes the promotion fail.
    return QByteArray("<LoyaltyPromo><Id>") + id + "</Id><Name>Mega " + id + "</Name>"
           + "<BeginDate><year>2026</year><month>3</month><day>1</day></BeginDate>"
           + "<BeginTimeFromMidnightInSeconds>" + beginSeconds + "</BeginTimeFromMidnightInSeconds>"
           + "<EndDate><Year>2026</Year><Month>3</Month><Day>31</Day></EndDate>"
           + "<EndTimeFromMidnightInSeconds>0</EndTimeFromMidnightInSeconds><Repeatability>" + repeat
           + "</Repeatability><Conditions>" + conditions + "</Conditions><Profits>" + profits
           + "</Profits></LoyaltyPromo>";
}

TEST_F(ForComPromoTest, AnExtendedPromotionStoresItsConditionsAndProfitsInactive)
{
    // The NULL article between two real ones must give no row, so condition 1 ends up with the
    // products 501 and 503 only.
    const QByteArray articles = "<Articles><Item><ArticleId>A1</ArticleId></Item><Item><ArticleId>NULL</ArticleId></Item>"
                                "<Item><ArticleId>C3</ArticleId></Item></Articles>";
    // A lower-case null is skipped as well, which leaves group 12 as the only target of condition
    // 3.
    const QByteArray groupsXml = "<Articles><Item><ArticleId>null</ArticleId></Item></Articles>"
                                 "<Groups><Item><GroupIndex>12</GroupIndex></Item></Groups>";
    // Promotion 900 mixes items to be stored with items to be left out: a condition and a profit
    // without an Id are both ignored. The other two differ only in the repeat flag, where "true"
    // and "1" mean 1 but "True" means 0.
    const QStringList errors = import(
        "<Entities>"
        + mega("900", "true", condition("1", "ProductPurchase", articles) + condition("2", "ReceiptValue", "")
                                  + condition("3", "receiptvalue", groupsXml) + condition("", "ReceiptValue", ""),
               profit("40", "Gift", "Value", "B2") + profit("41", "Gift", "value") + profit("", "Gift", "Value")
                   + profit("42", "DiscountForReceipt", "Percentage"))
        + mega("901", "True", "", "") + mega("902", "1", "", "") + "</Entities>",
        true);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The Id from the XML is used both as the key promoid and as nr, unlike in the basic import,
    // where it is only nr.
    EXPECT_EQ(rows("select promoid, nr, aktywny, type, minval, powtazalna, startdate::text, enddate::text, name from promo order by 1"),
              "900 900 0 0 0.0000 1 2026-03-01 08:30:00 2026-03-31 00:00:00 Mega 900 | "
              "901 901 0 0 0.0000 0 2026-03-01 08:30:00 2026-03-31 00:00:00 Mega 901 | "
              "902 902 0 0 0.0000 1 2026-03-01 08:30:00 2026-03-31 00:00:00 Mega 902");
    // One row for each article or group, and one with product 0 for a condition without targets.
    // Condition 3 has an unknown type and is still stored, with conditiontype 0.
    EXPECT_EQ(rows("select posid, promoid, productid, ean, ilosc, promoval, conditiontype, kwota, paymentguid, "
                   "numberacceptanceregexp, receiptvaluethreshold, visitfreqperiod, visitfreqthreshold, paymentvalue, "
                   "promotype from promopos order by posid, productid"),
              "1 900 501 null 2.5000 0.0000 2 0.0000 G-1 ^7 50.5000 7 0 12.0000 4 | "
              "1 900 503 null 2.5000 0.0000 2 0.0000 G-1 ^7 50.5000 7 0 12.0000 4 | "
              "2 900 0 null 2.5000 0.0000 6 0.0000 G-1 ^7 50.5000 7 0 12.0000 4 | "
              "3 900 612 null 2.5000 0.0000 0 0.0000 G-1 ^7 50.5000 7 0 12.0000 4");
    // Profit 41 is missing because its discount type "value" is unknown. Unknown names are thus
    // treated differently: a condition is kept with code 0, a profit is dropped.
    EXPECT_EQ(rows("select id, promoid, profittype, discounttype, discountvalue, productid, giftid, giftquantity, "
                   "accomplishmenttype, ticketexpiresafterdays from promoprofits order by id"),
              "40 900 13 20 5.5000 502 8 2 32 30 | 42 900 14 21 5.5000 0 8 2 32 30");

    // The same promotion again edits its rows instead of adding new ones.
    const QStringList again = import(
        "<Entities>" + mega("900", "0", condition("2", "VisitFrequency", ""), profit("40", "Gift", "Percentage"))
            + "</Entities>",
        true);
    EXPECT_TRUE(again.isEmpty());
    EXPECT_EQ(rows("select powtazalna from promo where promoid = 900"), "0");
    // Still four rows: conditions 1 and 3 are absent from the second document but are not deleted,
    // unlike the items of a basic update. Condition 2 is changed in place from type 6 to 7.
    EXPECT_EQ(rows("select count(*), max(conditiontype) filter (where posid = 2) from promopos"), "4 7");
    // The second document gives no article for profit 40, so the stored product 502 is overwritten
    // with 0 and not kept.
    EXPECT_EQ(rows("select discounttype, productid from promoprofits where id = 40"), "21 0");
}

TEST_F(ForComPromoTest, AnExtendedNumberThatIsNoNumberFailsItsPromotion)
{
    struct Case
    {
        const char *threshold;
        const char *error; // empty: the promotion is stored
        const char *kwota;
    };
    // Blank text counts as 0 and a decimal comma is accepted. Other text fails the whole
    // promotion, in contrast to VisitFrequencyThreshold, where "x" became 0.
    const Case cases[] = {
        {"", "", "0.0000"},
        {"  ", "", "0.0000"},
        {"7,25", "", "7.2500"},
        {"abc", "Promocja ID 905 Błąd Nieprawidłowa liczba \"abc\"", ""},
        {"1.2.3", "Promocja ID 905 Błąd Nieprawidłowa liczba \"1.2.3\"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.threshold);
        // The cases share the Id 905, so the rows of the case before must go first; otherwise a
        // refused promotion would seem to have been stored.
        exec(QStringLiteral("delete from promopos"));
        exec(QStringLiteral("delete from promoprofits"));
        exec(QStringLiteral("delete from promo"));
        const QByteArray item = QByteArray("<Item><Id>1</Id><ConditionType>ReceiptValue</ConditionType>"
                                           "<ProductValueThreshold>") + c.threshold + "</ProductValueThreshold></Item>";
        const QStringList errors = import("<Entities>" + mega("905", "true", item, "") + "</Entities>", true);
        EXPECT_EQ(errors.join(QLatin1Char('\n')).toStdString(), c.error);
        // A refused promotion leaves no row of it.
        EXPECT_EQ(rows("select kwota from promopos where promoid = 905"), c.kwota);
        // No kwota could also mean a promotion stored without its condition, so the promo row is
        // checked separately.
        if (*c.error) {
            EXPECT_EQ(rows("select count(*) from promo where promoid = 905"), "0");
        }
    }
}

TEST_F(ForComPromoTest, ANewExtendedPromotionTakesNoStaleRowAndWritesARepeatedConditionOnce)
{
    // A leftover row with the same promoid and posid as the coming condition, but without a
    // promotion of its own.
    exec(QStringLiteral("insert into promopos (promoposid, promoid, productid, posid) values (0, 950, 0, 5)"));
    const QStringList errors = import(
        "<Entities>" + mega("950", "1", condition("5", "ReceiptValue", "") + condition("5", "VisitFrequency", ""), "")
            + "</Entities>",
        true);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // One row in all: the leftover does not remain beside the new one, and the second condition
    // with Id 5 overwrites the first, so the type is 7 and not 6.
    EXPECT_EQ(rows("select posid, productid, conditiontype from promopos"), "5 0 7");
}

TEST_F(ForComPromoTest, AnExtendedErrorRollsItsPromotionBackAndAbandonsTheRestOfItsEntities)
{
    // Four Entities blocks show how far an error reaches. In the first, 910 is stored, 911 fails
    // on an unknown product and 912 is not tried any more. In the second, 920 fails on its begin
    // time and 921 is lost with it. The third fails on an unknown group, and the fourth is still
    // imported.
    const QStringList errors = import(
        "<Transfer><Entities>" + mega("910", "1", "", profit("50", "Gift", "Value"))
            + mega("911", "1", condition("1", "ProductPurchase", "<Articles><Item><ArticleId>ZZ</ArticleId></Item></Articles>"),
                   profit("51", "Gift", "Value"))
            + mega("912", "1", "", "") + "</Entities><Other/><Entities>"
            + mega("920", "1", "", "", "86400") + mega("921", "1", "", "")
            + "</Entities><Entities>"
            + mega("930", "1", condition("1", "ProductFromGroupPurchase", "<Groups><Item><GroupIndex>77</GroupIndex></Item></Groups>"), "")
            + "</Entities><Entities>" + mega("940", "1", "", "") + "</Entities></Transfer>",
        true);
    // Only the failing promotion is reported. Those abandoned after it, 912 and 921, get no
    // message, so the list does not tell all that was left out.
    EXPECT_EQ(errors.join(QLatin1Char('\n')).toStdString(), "Promocja ID 911 Błąd Brak produktu ZZ\n"
                                                            "Promocja ID 920 Błąd Niepoprawny czas: 86400 s\n"
                                                            "Promocja ID 930 Błąd Brak grupy towarowej 77");
    EXPECT_EQ(rows("select promoid from promo order by 1"), "910 | 940");
    // The failed promotion's profit went back with it.
    EXPECT_EQ(rows("select id, promoid from promoprofits"), "50 910");
    EXPECT_EQ(rows("select count(*) from promopos"), "0");
}

TEST_F(ForComPromoTest, KeysInsertedAs0AreGivenAndPassTheKeysExtendedPromotionsBrought)
{
    // The next number from the sequence would be 11, but 11 and 12 are then taken by explicit
    // keys, as an extended import writes them. A key given for 0 or null has to pass them and come
    // out as 13.
    exec(QStringLiteral("select setval('seq_promo', 10)"));
    exec(QStringLiteral("insert into promo (promoid, nr) values (11, 'E11'), (12, 'E12')"));
    // Plain SQL without the import code, so it is the database that replaces 0 and null by a key.
    exec(QStringLiteral("insert into promo (promoid, nr) values (0, 'N1'), (null, 'N2')"));
    exec(QStringLiteral("insert into promopos (promoposid, promoid) values (0, 13), (0, 13)"));
    exec(QStringLiteral("insert into promorange (promorangeid, promoid) values (0, 13)"));
    EXPECT_EQ(rows("select promoid, nr from promo order by promoid"), "11 E11 | 12 E12 | 13 N1 | 14 N2");
    EXPECT_EQ(rows("select count(distinct promoposid), min(promoposid) > 0 from promopos"), "2 true");
    EXPECT_EQ(rows("select count(*) from promorange where promorangeid > 0"), "1");
}

TEST_F(ForComPromoTest, TheExtendedTablesAreCheckedNotCreated)
{
    QStringList missing;
    EXPECT_TRUE(TdmFCIMegaPromo::MakeNewTables(db(), &missing)) << missing.join(QLatin1Char(' ')).toStdString();
    exec(QStringLiteral("alter table promopos drop column posid"));
    exec(QStringLiteral("drop table promoprofits"));
    // Nothing is created despite the method's name: what was dropped is reported as missing. A
    // column is listed with its table, a lost table by its name alone.
    EXPECT_FALSE(TdmFCIMegaPromo::MakeNewTables(db(), &missing));
    EXPECT_EQ(missing.join(QLatin1Char(' ')).toStdString(), "promopos.posid promoprofits");
}

} // namespace
} // namespace vask::devices
