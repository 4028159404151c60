/*
 * Tests how discount coupons are spent on the lines of a receipt and saved with a document.
 * DodajKupon puts a coupon into the object's list, NadajRabatyZKuponow lowers prices in
 * sprz_pozycje, splits and groups lines and keeps links between coupons and lines in memory.
 * Zapisz then turns the links into database rows and lowers what is left of each coupon. The calls
 * have to come in that order, since each step works on the result of the one before. The tests
 * compare the receipt as stored, the links and the remaining amounts.
 */
#include "discountfixture.h"

#include "core/settings/stationvalues.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "discounts/dmkuponyrabatowe.h"
#include "discounts/pozycje.h"

#include <gtest/gtest.h>

namespace vask::discounts::test {
namespace {

// Receipt 5 of workstation 1; items 10 and 11 are articles of group 7.
class KuponyRabatoweTest : public DiscountTest
{
protected:
    void SetUp() override
    {
        DiscountTest::SetUp();
        // The workstation number is shared by the whole process, so the old one is kept for
        // TearDown.
        m_oldStation = WorkstationNumber();
        SetWorkstationNumber(1);
        item(10, 2, 7);
        // Item 11 goes into group 8 while item 10 is in group 7, so a tag on group 8 reaches just
        // one of them.
        item(11, 2, 8);
        // Split-off lines come after the fixture's own.
        exec(QStringLiteral("select setval('seq_sprz_pozycje', 1000)"));
    }
    void TearDown() override
    {
        SetWorkstationNumber(m_oldStation);
        DiscountTest::TearDown();
    }
    // dodany is an SQL expression, not a value, so a test can give an age such as "localtimestamp
    // - interval '25 hours'". Without doWykorzystania the coupon is unspent: its remaining amount
    // equals its full amount.
    void coupon(const char *kod, const char *kwota, const QString &dodany = QStringLiteral("localtimestamp"),
                const char *doWykorzystania = nullptr)
    {
        exec(QStringLiteral("insert into kuponyrabatowe (kod, datadodania, kwota, dowykorzystania) values ('%1', %2, %3, %4)")
                 .arg(QString::fromLatin1(kod), dodany, QString::fromLatin1(kwota),
                      QString::fromLatin1(doWykorzystania ? doWykorzystania : kwota)));
    }
    // The values in more are SQL literals, so text needs its own quotes. Keys the helper sets
    // itself are overwritten, except typpoztow, which a case may choose.
    void pos(int id, int pozTow, const char *ilosc, const char *cena, QVariantMap more = {}, int parag = 5)
    {
        more[QStringLiteral("id")] = id;
        more[QStringLiteral("stationid")] = 1;
        more[QStringLiteral("paragid")] = parag;
        more[QStringLiteral("poztowid")] = pozTow;
        if (!more.contains(QStringLiteral("typpoztow")))
            more[QStringLiteral("typpoztow")] = 2;
        more[QStringLiteral("nazwa")] = QStringLiteral("'towar %1'").arg(pozTow);
        more[QStringLiteral("ilosc")] = QString::fromLatin1(ilosc);
        more[QStringLiteral("cena")] = QString::fromLatin1(cena);
        // The current price, the price before discount and the price-list price start equal, so a
        // later difference comes from the coupon.
        more[QStringLiteral("cenabezrabatu")] = QString::fromLatin1(cena);
        more[QStringLiteral("cenakartoteka")] = QString::fromLatin1(cena);
        more[QStringLiteral("rabattyp")] = 0;
        more[QStringLiteral("rabatwartosc")] = 0;
        insert(QStringLiteral("sprz_pozycje"), more);
    }
    // "ilosc cena rabatwartosc rabattyp" of every row of the receipt, by ID.
    std::string rows(int parag = 5)
    {
        // Split-off lines have higher IDs than the test's own lines, so sorting by ID puts them
        // last.
        db::SqlQuery q(db(), QStringLiteral("select ilosc, cena, rabatwartosc, rabattyp from sprz_pozycje "
                                            "where paragid = :p order by id"));
        q.bind(QStringLiteral(":p"), parag);
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1x%2 %3 %4")
                       .arg(q.currency(0).toDecimalString(0), q.currency(1).toDecimalString(2), q.currency(2).toDecimalString(2))
                       .arg(q.integer(3));
        return out.join(QStringLiteral(" | ")).toStdString();
    }
    std::string grant(TdmKuponyRabatowe &k, const QStringList &codes, int parag = 5)
    {
        for (const QString &c : codes)
            EXPECT_TRUE(k.DodajKupon(c)) << c.toStdString();
        // The dataset is opened on the receipt after the coupons have been added, and the grant
        // works through it.
        TSprzPozycje p(db(), 1, parag);
        p.Open();
        k.NadajRabatyZKuponow(p);
        // The result is read from the table and not from the dataset, so it proves what was really
        // stored.
        return rows(parag);
    }
    Currency scalarMoney(const QString &sql) { return *Currency::fromDecimalString(SqlQuery_scalar(sql)); }
    QString SqlQuery_scalar(const QString &sql)
    {
        const auto v = db::SqlQuery::scalar(db(), sql);
        // A query without a row gives an empty string.
        return v ? v->toString() : QString();
    }
    std::string links(const TdmKuponyRabatowe &k)
    {
        QStringList out;
        // Until the save, PozDokRozchId holds the ID of the receipt line, as in "5.97@101". Zapisz
        // stores the document position's ID instead.
        for (const auto &l : k.KuponyRabatowePozDokRozchList())
            out << QStringLiteral("%1@%2").arg(l->Kwota.toDecimalString(2)).arg(l->PozDokRozchId);
        return out.join(' ').toStdString();
    }

private:
    qint32 m_oldStation = 0;
};

// A unit keeps at least 0.01, so three units at 2.00 can take 3 * 1.99 = 5.97 of the 10.00, and
// 4.03 stays on the coupon.
TEST_F(KuponyRabatoweTest, ACouponLargerThanALineLowersItToOneGroszAUnit)
{
    coupon("ABC", "10.00");
    pos(101, 10, "3", "2.00");
    TdmKuponyRabatowe k(db());
    EXPECT_EQ(grant(k, {QStringLiteral("ABC")}), "3x0.01 1.99 0");
    EXPECT_EQ(k.ObliczDoWykorzystaniaZKuponow() - k.ObliczWykorzystanoZKuponow(), C("4.03"));
    EXPECT_EQ(links(k), "5.97@101");
}

// The coupon is not spread over the line. One unit takes the whole 1.50 and needs a line of its
// own at 0.50, while the other two keep their price.
TEST_F(KuponyRabatoweTest, ACouponSmallerThanALineSplitsOneUnitOff)
{
    coupon("ABC", "1.50");
    pos(101, 10, "3", "2.00");
    TdmKuponyRabatowe k(db());
    EXPECT_EQ(grant(k, {QStringLiteral("ABC")}), "2x2.00 0.00 0 | 1x0.50 1.50 0");
    // The sequence was moved past 1000 in SetUp, so the highest ID belongs to the split-off line.
    const qint64 split = db::SqlQuery::scalar(db(), QStringLiteral("select max(id) from sprz_pozycje"))->toLongLong();
    EXPECT_EQ(links(k), QStringLiteral("1.50@%1").arg(split).toStdString());
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from sprz_pozycje where stationid = 1 and prize is null "
                                                          "and wkomplecienapozsprz = 0 and nazwa = 'towar 10'"))
                  ->toInt(),
              1);
}

// The coupon is used unit by unit. The original line keeps the last unit, and the two that took
// 1.99 each are joined in one line of quantity 2; 1.02 + 2 * 1.99 makes the full 5.00.
TEST_F(KuponyRabatoweTest, UnitsTakingTheSameDiscountShareOneSplitLine)
{
    coupon("ABC", "5.00");
    pos(101, 10, "3", "2.00");
    TdmKuponyRabatowe k(db());
    // 1.99 + 1.99 split off at 0.01, the last unit takes 1.02.
    EXPECT_EQ(grant(k, {QStringLiteral("ABC")}), "1x0.98 1.02 0 | 2x0.01 1.99 0");
    EXPECT_EQ(k.ObliczWykorzystanoZKuponow(), C("5"));
}

// The dearer line has the higher ID, so going by ID would have lowered the other one first. Its
// 9.00 takes the whole 5.00.
TEST_F(KuponyRabatoweTest, TheHighestUnitPriceIsLoweredFirst)
{
    coupon("ABC", "5.00");
    pos(101, 10, "1", "2.00");
    pos(102, 11, "1", "9.00");
    TdmKuponyRabatowe k(db());
    EXPECT_EQ(grant(k, {QStringLiteral("ABC")}), "1x2.00 0.00 0 | 1x4.00 5.00 0");
}

TEST_F(KuponyRabatoweTest, TwoCouponsAreUsedInTheirOrder)
{
    coupon("A1", "1.00");
    coupon("A2", "3.00");
    pos(101, 11, "1", "9.00");
    TdmKuponyRabatowe k(db());
    EXPECT_EQ(grant(k, {QStringLiteral("A1"), QStringLiteral("A2")}), "1x5.00 4.00 0");
    ASSERT_EQ(k.KuponyRabatowePozDokRozchList().size(), 2u);
    EXPECT_EQ(links(k), "1.00@101 3.00@101");
}

TEST_F(KuponyRabatoweTest, FuelSetsPackagingAwardsAndTopUpsAreNeverLowered)
{
    // Item 20 has goods type 1, which the fuel case uses. The top-up is known by the option 64 of
    // the item itself, so its receipt line looks like any other.
    item(20, 1, 7);
    item(21, 2, 7, 64); // a top-up
    struct Case
    {
        const char *name;
        int pozTow;
        QVariantMap more;
    };
    const Case cases[] = {
        {"fuel", 20, {{QStringLiteral("typpoztow"), 1}}},
        {"a product set", 10, {{QStringLiteral("typpoztow"), 16}}},
        {"packaging", 10, {{QStringLiteral("typpoztow"), 32}}},
        {"an award", 10, {{QStringLiteral("prize"), QStringLiteral("'NAGRODA'")}}},
        {"a set's component", 10, {{QStringLiteral("kompletid"), 3}}},
        {"a weighed item", 10, {{QStringLiteral("decnum"), 2}}},
        {"a top-up", 21, {}},
    };
    // Each case has its own receipt number and coupon code, so no case sees the lines or the
    // coupon of another.
    int parag = 10;
    for (const Case &c : cases) {
        // The temporary byte array lives until the end of this statement, long enough for the
        // pointer passed to coupon.
        coupon(QStringLiteral("K%1").arg(parag).toLatin1().constData(), "5.00");
        pos(parag * 10, c.pozTow, "1", "6.00", c.more, parag);
        TdmKuponyRabatowe k(db());
        EXPECT_EQ(grant(k, {QStringLiteral("K%1").arg(parag)}, parag), "1x6.00 0.00 0") << c.name;
        // The coupon must also stay unused, because an unchanged price alone would not show an
        // amount taken from it.
        EXPECT_EQ(k.ObliczWykorzystanoZKuponow(), Currency()) << c.name;
        ++parag;
    }
}

TEST_F(KuponyRabatoweTest, WithCouponTagsOnlyTaggedItemsOrGroupsAreLowered)
{
    // Feature 1 with typ 5 is the coupon tag; feature 2 with typ 1 is there to show that other
    // features do not count.
    exec(QStringLiteral("insert into cecha (cechaid, aktywny, nazwa, typ) values (1, 1, 'Kupony', 5), (2, 1, 'Inna', 1)"));
    exec(QStringLiteral("insert into slownik (slownikid, nazwa, cechaid, aktywny) values (11, 'tak', 1, 1), (21, 'x', 2, 1)"));
    coupon("ABC", "1.00");
    pos(101, 10, "1", "2.00");
    pos(102, 11, "1", "2.00");
    {
        TdmKuponyRabatowe k(db());
        // The coupon tag exists but is linked to nothing, so no line may be lowered. Without such
        // a tag in the database, as in the other tests, untagged items are lowered.
        EXPECT_EQ(grant(k, {QStringLiteral("ABC")}), "1x2.00 0.00 0 | 1x2.00 0.00 0");
    }
    // A link of another feature does not count; the group's tag does.
    exec(QStringLiteral("insert into slownikipowiazania (slownikipowiazaniaid, slownikiid, tableid, recid, aktywny) values "
                        "(1, 21, 2, 10, 1), (2, 11, 3, 8, 1)"));
    {
        // The same code can be added again because the grant before was never saved, so the stored
        // coupon still has its full amount.
        TdmKuponyRabatowe k(db());
        // In the links, tableid 2 means an item and 3 a group. Item 10 has just the foreign
        // feature, while item 11 is tagged through its group 8.
        EXPECT_EQ(grant(k, {QStringLiteral("ABC")}), "1x2.00 0.00 0 | 1x1.00 1.00 0");
    }
    // Prices go back to 2.00, so the next grant starts from the same lines.
    exec(QStringLiteral("update sprz_pozycje set cena = 2, rabatwartosc = 0"));
    exec(QStringLiteral("update slownikipowiazania set aktywny = 0 where slownikipowiazaniaid = 2"));
    exec(QStringLiteral("insert into slownikipowiazania (slownikipowiazaniaid, slownikiid, tableid, recid, aktywny) values "
                        "(3, 11, 2, 10, 1)"));
    TdmKuponyRabatowe k(db());
    EXPECT_EQ(grant(k, {QStringLiteral("ABC")}), "1x1.00 1.00 0 | 1x2.00 0.00 0");
}

TEST_F(KuponyRabatoweTest, OnlyUnusedCouponsWithinTheHoursWindowAreFound)
{
    coupon("OLD", "5.00", QStringLiteral("localtimestamp - interval '25 hours'"));
    coupon("NEW", "5.00", QStringLiteral("localtimestamp - interval '23 hours'"));
    coupon("USED", "5.00", QStringLiteral("localtimestamp"), "4.00");
    {
        TdmKuponyRabatowe k(db());
        std::unique_ptr<TKuponyRabatowe> found;
        // The age limit is off unless the settings turn it on, so a coupon 25 hours old is found.
        EXPECT_EQ(k.ZnajdzKupon(QStringLiteral("OLD"), found), C("5"));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Kod, QStringLiteral("OLD"));
        // A coupon with 4.00 of its 5.00 left counts as used, so the rest cannot be spent later.
        // The output pointer is cleared and does not keep the coupon found before.
        EXPECT_EQ(k.ZnajdzKupon(QStringLiteral("USED"), found), Currency());
        EXPECT_FALSE(found);
        EXPECT_FALSE(k.CzyKuponRabatowyWBazie(QStringLiteral("NONE")));
    }
    reg->WriteBool(QStringLiteral("Rabaty"), QStringLiteral("KuponyRabatoweOkresWaznosciGodzinyWlacz"), true);
    // The number of hours is stored as text. With 24, the coupon of 25 hours is out and the one of
    // 23 hours still in.
    reg->WriteString(QStringLiteral("Rabaty"), QStringLiteral("KuponyRabatoweOkresWaznosciGodzinyIle"), QStringLiteral("24"));
    // A new object is built after the settings have been written, so that it works with them.
    TdmKuponyRabatowe k(db());
    EXPECT_TRUE(k.OkresWaznosciGodzinyWlacz());
    EXPECT_FALSE(k.CzyKuponRabatowyWBazie(QStringLiteral("OLD")));
    EXPECT_TRUE(k.CzyKuponRabatowyWBazie(QStringLiteral("NEW")));
}

TEST_F(KuponyRabatoweTest, TheSameCodeTwiceKeepsOneCouponAndRemovalsFollowTheirLists)
{
    coupon("abc", "5.00");
    coupon("B1", "1.00");
    coupon("C1", "2.00");
    coupon("ZERO", "0.00");
    TdmKuponyRabatowe k(db());
    EXPECT_TRUE(k.DodajKupon(QStringLiteral("ABC")));
    EXPECT_FALSE(k.DodajKupon(QStringLiteral("ABC")));
    EXPECT_FALSE(k.DodajKupon(QStringLiteral("abc"))); // the stored code is compared upper-cased, the typed one as it stands
    // A coupon with nothing on it is refused like an unknown one.
    EXPECT_FALSE(k.DodajKupon(QStringLiteral("ZERO")));
    EXPECT_TRUE(k.DodajKupon(QStringLiteral("B1")));
    EXPECT_TRUE(k.DodajKupon(QStringLiteral("C1")));
    EXPECT_EQ(k.KuponyRabatoweList().size(), 3u);
    EXPECT_EQ(k.ObliczDoWykorzystaniaZKuponow(), C("8"));
    TSprzPozycje p(db(), 1, 5);
    // B1 is removed; Q is in no list and is passed over without an error.
    k.KasujKuponyRabatoweZListy(p, {QStringLiteral("B1"), QStringLiteral("Q")});
    EXPECT_EQ(k.KuponyRabatoweList().size(), 2u);
    // Here the list names what stays, so ABC is dropped and C1 kept.
    k.KasujKuponyRabatoweZaWyjatkiem(p, {QStringLiteral("C1")});
    ASSERT_EQ(k.KuponyRabatoweList().size(), 1u);
    EXPECT_EQ(k.KuponyRabatoweList().front()->Kod, QStringLiteral("C1"));
    // Removal compares the code exactly, so "c1" leaves C1 in the list.
    k.UsunKupon(QStringLiteral("c1"));
    EXPECT_EQ(k.KuponyRabatoweList().size(), 1u);
    k.UsunKupon(QStringLiteral("C1"));
    EXPECT_TRUE(k.KuponyRabatoweList().empty());
}

TEST_F(KuponyRabatoweTest, EqualLinesAreGroupedWithTheirCouponLinks)
{
    coupon("ABC", "10.00");
    pos(101, 10, "1", "2.00");
    pos(102, 10, "1", "2.00");
    TdmKuponyRabatowe k(db());
    EXPECT_EQ(grant(k, {QStringLiteral("ABC")}), "2x0.01 1.99 0");
    EXPECT_EQ(links(k), "3.98@101");
    // The receipt is opened again after the grouping, and the check asks about the dataset's
    // current line.
    TSprzPozycje p(db(), 1, 5);
    p.Open();
    EXPECT_TRUE(k.CzyUzytyKuponRabatowyDlaAktPozycji(p));
}

TEST_F(KuponyRabatoweTest, GroupingKeepsALineWhoseQuantityItsLeaderCouldNotTake)
{
    pos(101, 10, "1", "2.00");
    pos(102, 10, "2", "2.00");
    pos(103, 10, "4", "2.00");
    // The leader takes the first line's quantity, then refuses a second change.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                        "$$ begin if new.ilosc > 3 then raise exception 'odmowa'; end if; return new; end $$;"
                        "create trigger odmowa before update on sprz_pozycje for each row execute function odmowa()"));
    TdmKuponyRabatowe k(db());
    TSprzPozycje p(db(), 1, 5);
    p.Open();
    k.GrupowaniePozycjiIn(p);
    EXPECT_EQ(rows(), "3x2.00 0.00 0 | 4x2.00 0.00 0");
    // 1 + 2 + 4 units before and after: grouping may move quantities but never change their sum.
    EXPECT_EQ(SqlQuery_scalar(QStringLiteral("select sum(ilosc) from sprz_pozycje")).toStdString(), "7.0000");
}

TEST_F(KuponyRabatoweTest, SavingLowersTheCouponAndLinksTheDocumentsPositions)
{
    coupon("ABC", "10.00");
    pos(101, 10, "3", "2.00");
    TdmKuponyRabatowe k(db());
    grant(k, {QStringLiteral("ABC")});
    // PozSprzID ties a document position to its receipt line, and PozDokRozchID is the ID the
    // stored link gets. The document must carry both.
    TMemPozycje doc(QStringLiteral("quPozDok"), {QStringLiteral("ID"), QStringLiteral("PozSprzID"), QStringLiteral("PozDokRozchID")});
    doc.AppendRow({1, 100, 900});
    doc.AppendRow({2, 101, 901});
    {
        // The caller owns the transaction, so the coupon and the links are saved or undone
        // together with the caller's other work.
        db::Transaction t(db());
        k.Zapisz(doc);
        ASSERT_TRUE(t.commit());
    }
    // 10.00 less the 5.97 spent on the three units.
    EXPECT_EQ(SqlQuery_scalar(QStringLiteral("select dowykorzystania from kuponyrabatowe")), QStringLiteral("4.03"));
    EXPECT_EQ(SqlQuery_scalar(QStringLiteral("select kuponyrabatoweid || ':' || pozdokrozchid || ':' || kwota "
                                             "from kuponyrabatowepozdokrozch")),
              QStringLiteral("1:901:5.97"));
}

TEST_F(KuponyRabatoweTest, ASecondSaveOfTheSameCouponFailsAndLeavesTheFirstIntact)
{
    coupon("ABC", "5.00");
    pos(101, 11, "1", "9.00");
    pos(201, 11, "1", "9.00", {}, 6);
    // The second connection plays another session that takes the same coupon before the first one
    // has saved it.
    const QSqlDatabase other = database().openConnection(QStringLiteral("kupony_other"));
    TdmKuponyRabatowe first(db());
    TdmKuponyRabatowe second(other);
    grant(first, {QStringLiteral("ABC")});
    ASSERT_TRUE(second.DodajKupon(QStringLiteral("ABC")));
    // This grant is written out by hand because the helper works on the fixture's own connection.
    TSprzPozycje p2(other, 1, 6);
    p2.Open();
    second.NadajRabatyZKuponow(p2);

    TMemPozycje doc1(QStringLiteral("d1"), {QStringLiteral("ID"), QStringLiteral("PozSprzID"), QStringLiteral("PozDokRozchID")});
    doc1.AppendRow({1, 101, 900});
    TMemPozycje doc2(QStringLiteral("d2"), {QStringLiteral("ID"), QStringLiteral("PozSprzID"), QStringLiteral("PozDokRozchID")});
    doc2.AppendRow({1, 201, 950});
    // The first save uses up the coupon, so the amount the second object still counts on is gone.
    first.Zapisz(doc1);
    {
        db::Transaction t(other);
        other.exec(QStringLiteral("insert into kuponyrabatowepozdokrozch values (99, 950, 1)")); // the document's own work
        // The save reports the spent coupon by an exception. The transaction is then left without
        // a commit, so its destructor also takes back the row inserted just before.
        EXPECT_THROW(second.Zapisz(doc2), EKuponyRabatowe);
    }
    EXPECT_EQ(SqlQuery_scalar(QStringLiteral("select dowykorzystania from kuponyrabatowe")), QStringLiteral("0.00"));
    // One link is left, the first document's; neither 950 from the failed save nor the row
    // inserted by hand remains.
    EXPECT_EQ(SqlQuery_scalar(QStringLiteral("select string_agg(pozdokrozchid || ':' || kwota, ',') from kuponyrabatowepozdokrozch")),
              QStringLiteral("900:5.00"));
}

} // namespace
} // namespace vask::discounts::test
