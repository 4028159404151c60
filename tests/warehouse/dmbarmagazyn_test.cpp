/*
 * Runs the bar's stock issue against a PostgreSQL database and compares the rows it leaves, read
 * back as text. The fixture seeds goods, lots, recipes and sales documents; a test then issues
 * them by transaction number, by document, line by line or as the bulk issue. The fixture's module
 * object also holds the shortages and the error text that the checks read after a call, so the
 * order of calls counts. The bulk tests put a scripted view and prompt in place of windows, and
 * the last test, of the shortage file, needs no database.
 */
#include "core/settings/stationvalues.h"
#include "core/ui/scriptedprompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "warehouse/bar/dmbarmagazyn.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

using test::C;
using test::addBatch;
using test::addGoods;
using test::addSalesHeader;
using test::addSalesPosition;
using test::addTransactionLine;

// Days of March 2024 order the fixture: lots lie on the 1st to the 5th, sales on the 10th, returns
// on the 11th, corrections on the 12th, and the bulk runs reach to the 20th. Moving one of them
// past another changes what is pending and which lot comes first.
QDateTime dzien(int d, int h = 12)
{
    return QDateTime(QDate(2024, 3, d), QTime(h, 0));
}

// Helpers for seeding and reading back around one module. Goods of kind 2 have their lots in
// pozmag, raw materials (64) have theirs in pozmags, and composites (128) are defined by rows of
// defpoztow; most tests turn on this difference.
class BarMagazynTest : public test::StationDatabaseTest
{
protected:
    // The base goes first: db() is handed to the module right after it.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        m_dm.SetSession(db());
    }

    // 'typ' decides the path through the issue. An index left empty shows later as two spaces in a
    // row in the text of braki().
    qint32 towar(qint16 typ, const char *nazwa, const char *ind = "")
    {
        test::Goods g;
        g.Nazwa = QString::fromUtf8(nazwa);
        g.IndTow = QString::fromLatin1(ind);
        g.TypPozTow = typ;
        g.CenaSprzedazy = 1500;
        return addGoods(db(), g).ID;
    }

    // The lot has no cost line behind it. Tests that check costs add a row to pozdokprzych and
    // point the lot at it themselves.
    qint32 partia(qint32 towarID, const char *ilosc, int d)
    {
        test::Batch b;
        b.PozTowId = towarID;
        b.Ilosc = C(ilosc);
        b.DataPowstania = dzien(d);
        return addBatch(db(), b).ID;
    }

    // A raw-material lot of its own receipt line at 'cena' per unit.
    void partiaSurowca(qint32 surowiecID, const char *ilosc, const char *cena, int d)
    {
        // Quantity and iloscsprz are both 1, so 'cena' is at once the price of the receipt line
        // and of one unit. The VAT rate here is a plain 23, while the sales side writes 2300 for
        // the same rate.
        exec(QStringLiteral("insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak,"
                            " wartzak, iloscsprz, vatprocent) values (0, 0, %1, 1, %2, %2, 1, 23)")
                 .arg(surowiecID)
                 .arg(QString::fromLatin1(cena)));
        // currval gives the key drawn for the receipt line just inserted. It is known only to the
        // same connection and only after that insert, so the two statements must stay together and
        // in this order. The day is padded to two digits: 5 becomes '2024-03-05'.
        exec(QStringLiteral("insert into pozmags (pozmagsid, poztowid, pozdokprzychsid, data, ilosc, cenazak)"
                            " values (0, %1, currval('seq_pozdokprzychs'), '2024-03-%2', %3, %4)")
                 .arg(surowiecID)
                 .arg(d, 2, 10, QLatin1Char('0'))
                 .arg(QString::fromLatin1(ilosc), QString::fromLatin1(cena)));
    }

    void receptura(qint32 zlozonyID, qint32 skladnikID, const char *ilosc)
    {
        // The table's key is worked out by hand as the highest ID plus one, with 1 for an empty
        // table. 'ilosc' is the need for one composite: 0.2 of milk makes 0.6 for three lattes.
        exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc)"
                            " values ((select coalesce(max(id), 0) + 1 from defpoztow), %1, %2, %3)")
                 .arg(zlozonyID)
                 .arg(skladnikID)
                 .arg(QString::fromLatin1(ilosc)));
    }

    // The two lists run in parallel: ptr[i] and pdr[i] belong to the i-th line passed to
    // paragon(). Stock links refer to the sale line, while returns and corrections refer to the
    // document line.
    struct Sprzedaz
    {
        qint32 naglID = 0;
        QList<qint32> ptr; // sale lines
        QList<qint32> pdr; // document lines
    };

    // A receipt of transaction 'nr' with one line per (goods, quantity).
    Sprzedaz paragon(qint32 nr, const QList<QPair<qint32, const char *>> &linie)
    {
        // Each line is written twice, as a transaction line and as a position of the document,
        // joined by PozTransakcID. Both carry the same quantity. 'nr' goes into the header and the
        // lines, so the receipt can be issued by number or by header ID.
        Sprzedaz s;
        test::SalesHeader h;
        h.TypDok = 12;
        h.Data = dzien(10);
        h.NrTransakcji = nr;
        s.naglID = addSalesHeader(db(), h).ID;
        for (const auto &[towarID, ilosc] : linie) {
            test::TransactionLine t;
            t.Numer = nr;
            t.TypDok = 12;
            t.PozTowID = towarID;
            t.Data = dzien(10);
            t.Ilosc = C(ilosc);
            t.VatWartProc = 2300;
            const qint32 ptrID = addTransactionLine(db(), t).ID;
            test::SalesPosition p;
            p.NaglDokRozchID = s.naglID;
            p.PozTransakcID = ptrID;
            p.PozTowID = towarID;
            p.Ilosc = C(ilosc);
            p.CenaJed = 1500;
            p.VatWartProc = 2300;
            s.ptr << ptrID;
            s.pdr << addSalesPosition(db(), p).ID;
        }
        return s;
    }

    // A receipt return (kind 17) of 'ilosc' of the sold document line.
    qint32 zwrot(qint32 pdrSprzedane, qint32 towarID, const char *ilosc)
    {
        // A return has no transaction line of its own; DodID of its position is the way back to
        // the line that was sold and so to the lots it came from. The header's ID is returned
        // because the return is issued by it.
        test::SalesHeader h;
        h.TypDok = 17;
        h.Data = dzien(11);
        h.DataSprzedazy = dzien(11);
        const qint32 naglID = addSalesHeader(db(), h).ID;
        test::SalesPosition p;
        p.NaglDokRozchID = naglID;
        p.PozTowID = towarID;
        p.Ilosc = C(ilosc);
        p.DodID = pdrSprzedane;
        p.CenaJed = 1500;
        addSalesPosition(db(), p);
        return naglID;
    }

    // A correction (kind 29, of a delivery note) of line 'linia' of the sale
    // to 'ilosc', on the 12th.
    void korekta(const Sprzedaz &s, int linia, qint32 towarID, const char *ilosc)
    {
        // 'ilosc' is the quantity after the correction and not the difference: a line of 2
        // corrected to 5 means 3 more to take off. 'linia' indexes s.pdr and has to lie within it.
        test::SalesHeader h;
        h.TypDok = 29;
        h.DotyczyTypDok = 1;
        h.DotyczyDokID = s.naglID;
        h.Data = dzien(12);
        const qint32 korID = addSalesHeader(db(), h).ID;
        test::SalesPosition p;
        p.NaglDokRozchID = korID;
        p.PozTowID = towarID;
        p.Ilosc = C(ilosc);
        p.DodID = s.pdr[linia];
        p.DotyczyPozID = s.pdr[linia];
        addSalesPosition(db(), p);
    }

    // One entry per row as name, index, quantity and JMSID, in the module's own order. No
    // shortages give an empty text. JMSID reads 0 in the expected texts, as the goods made here
    // are given no unit.
    std::string braki() const
    {
        QStringList out;
        for (const TBrakPozTow &b : m_dm.Braki())
            out << QStringLiteral("%1 %2 %3 %4").arg(b.PozTowNazwa, b.Indeks, b.PozTowIlosc.toDecimalString(4)).arg(b.JMSID);
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    // The test of lines taken together assigns other modules to this one, because braki() reads
    // the shortages from here.
    TdmBarMagazynImpl m_dm;
};

// Oldest lot first, none below 0, and what they cannot cover is short.
TEST_F(BarMagazynTest, PlainGoodsComeOffTheirLotsOldestFirst)
{
    // The quantities are kept as text, so that the rows can be compared with their four decimal
    // places.
    struct Przypadek
    {
        const char *sprzedano;
        const char *linki;
        const char *stany;
        const char *brak;
    };
    // The lots hold 2 and 5. A sale of 3 takes all of the older and 1 of the younger, leaving 0
    // and 4; 7 empties both exactly with no shortage; 9 empties both and leaves 9 - 7 = 2 short.
    const Przypadek przypadki[] = {
        {"3", "2.0000 | 1.0000", "0.0000 | 4.0000", ""},
        {"7", "2.0000 | 5.0000", "0.0000 | 0.0000", ""},
        {"9", "2.0000 | 5.0000", "0.0000 | 0.0000", "Kawa K1 2.0000 0"},
    };
    qint32 nr = 100;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.sprzedano);
        // Lots and links of the case before are removed; new goods and a new number keep its sale
        // out of this one.
        exec(QStringLiteral("delete from pozmag; delete from poztrpozmag"));
        const qint32 kawa = towar(2, "Kawa", "K1");
        // The younger lot has the lower ID: the date decides.
        const qint32 mlodsza = partia(kawa, "5", 3);
        const qint32 starsza = partia(kawa, "2", 1);
        const Sprzedaz s = paragon(++nr, {{kawa, c.sprzedano}});
        // 0 means success. A shortage is not a failure: the third case returns 0 as well.
        EXPECT_EQ(m_dm.ZdejmijZMagazynuNrTr(nr), 0);
        // Sorted by the link's own ID, so the text shows the order in which the lots were taken
        // and not just the amounts.
        EXPECT_EQ(rows(QStringLiteral("select ilosc from poztrpozmag where poztrid = %1 order by id").arg(s.ptr[0])),
                  c.linki);
        EXPECT_EQ(rows(QStringLiteral("select pozmagid from poztrpozmag where poztrid = %1 order by id limit 1")
                           .arg(s.ptr[0])),
                  std::to_string(starsza));
        EXPECT_EQ(rows(QStringLiteral("select ilosc from pozmag where id in (%1, %2) order by datapowstania")
                           .arg(starsza)
                           .arg(mlodsza)),
                  c.stany);
        EXPECT_EQ(braki(), c.brak);
    }
}

// Plain goods that find no lot get no link, and the link is what ends a line's wait. So the second
// run meets the same lines again and must report 2 + 3 = 5 once more; 10 would mean that the list
// had been added to instead of started anew.
TEST_F(BarMagazynTest, GoodsWithoutLotsStayPendingAndAreShortEachTime)
{
    const qint32 kawa = towar(2, "Kawa", "K1");
    const qint32 herbata = towar(2, "Herbata", "H1");
    paragon(7, {{kawa, "2"}, {herbata, "1"}, {kawa, "3"}});
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(m_dm.ZdejmijZMagazynuNrTr(7), 0);
        // Two short lines of one goods item make one row.
        EXPECT_EQ(braki(), "Kawa K1 5.0000 0 | Herbata H1 1.0000 0");
        // The IDs stand in the same order as the rows of the list, by the first short line of
        // each.
        EXPECT_EQ(m_dm.vtBrakiPozTow(), QList<qint32>({kawa, herbata}));
    }
    EXPECT_EQ(rows("select count(*) from poztrpozmag"), "0");
    // Goods that were not issued leave no cost line either.
    EXPECT_EQ(rows("select count(*) from pozdokprzych"), "0");
}

// The younger milk lot is entered first, so taking the older one first cannot come from the order
// of IDs. For three lattes 0.6 of milk is needed: 0.5 from the lot at 10, then 0.1 from the lot at
// 12, of which 0.9 stays.
TEST_F(BarMagazynTest, CompositeTakesItsRawMaterialsAndRecordsTheirCost)
{
    const qint32 mleko = towar(64, "Mleko");
    const qint32 cukier = towar(64, "Cukier");
    const qint32 latte = towar(128, "Latte", "L1");
    receptura(latte, mleko, "0.2");
    receptura(latte, cukier, "0.1");
    partiaSurowca(mleko, "1", "12", 5);
    partiaSurowca(mleko, "0.5", "10", 2);
    const Sprzedaz s = paragon(8, {{latte, "3"}});

    EXPECT_EQ(m_dm.ZdejmijZMagazynuNDRID(s.naglID), 0);

    // The composite's own lot, used up at once, linked to the sale line.
    EXPECT_EQ(rows(QStringLiteral("select m.iloscpoczatkowa, m.ilosc, l.ilosc, m.cenasprzedazy from pozmag m"
                                  " join poztrpozmag l on l.pozmagid = m.id where l.poztrid = %1")
                       .arg(s.ptr[0])),
              "3.0000 0.0000 3.0000 1500");
    // 0.6 of milk, the older lot first.
    EXPECT_EQ(rows("select s.cenazak, r.ilosc, s.ilosc from pozmagsref r join pozmags s on s.pozmagsid = r.pozmagsid"
                   " order by r.pozmagsrefid"),
              "10.0000 0.5000 0.0000 | 12.0000 0.1000 0.9000");
    // Cost 0.5 x 10 + 0.1 x 12 = 6.2; a unit price in hundredths per unit.
    EXPECT_EQ(rows("select p.nagldokprzychid, p.ilosc, p.zakupnetto, p.cenajed, p.vatprocent, p.cenasprzed"
                   " from pozdokprzych p join pozmag m on m.pozdokprzychid = p.id"),
              "0 3.0000 6.2000 206.6667 2300 1500");
    // Sugar has no lot: all of it short, under the composite's index.
    EXPECT_EQ(braki(), "Cukier L1 0.3000 0");
    // The line is no longer pending.
    EXPECT_EQ(m_dm.ZdejmijZMagazynuNDRID(s.naglID), 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from pozmag where poztowid = %1").arg(latte)), "1");
    // The list is made anew by the call, so the sugar reported before is gone once nothing is left
    // to issue.
    EXPECT_EQ(braki(), "");
}

// Unlike plain goods without lots, a raw material sold directly still gets a lot, a cost line and
// a link, so it does not stay pending. All 2 are reported short and the cost is 0 instead of
// missing.
TEST_F(BarMagazynTest, RawMaterialSoldByItselfWithoutLotsCostsNothing)
{
    const qint32 mleko = towar(64, "Mleko");
    const Sprzedaz s = paragon(9, {{mleko, "2"}});
    EXPECT_EQ(m_dm.ZdejmijZMagazynuNrTr(9), 0);
    EXPECT_EQ(rows("select p.zakupnetto, p.cenajed from pozdokprzych p join pozmag m on m.pozdokprzychid = p.id"),
              "0.0000 0.0000");
    EXPECT_EQ(braki(), "Mleko  2.0000 0");
    EXPECT_EQ(rows(QStringLiteral("select count(*) from poztrpozmag where poztrid = %1").arg(s.ptr[0])), "1");
}

TEST_F(BarMagazynTest, ReturnedGoodsComeBackAsANewLotUnderTheirReceipt)
{
    const qint32 kawa = towar(2, "Kawa");
    const qint32 lot = partia(kawa, "5", 1);
    // The purchase line puts 5 units at 20 net, so one unit costs 4. It is inserted with header 0,
    // and the lot is pointed at it through the highest ID, which works while no other line comes
    // in between.
    exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscpoksprz, zakupnetto,"
                        " vatprocent, dodid) values (0, 0, %1, 5, 5, 20, 2300, 0)")
             .arg(kawa));
    exec(QStringLiteral("update pozmag set pozdokprzychid = (select max(id) from pozdokprzych) where id = %1").arg(lot));
    const Sprzedaz s = paragon(10, {{kawa, "3"}});
    // Asserted, because the return looks for the lots that this issue linked to the sale.
    ASSERT_EQ(m_dm.ZdejmijZMagazynuNrTr(10), 0);

    const qint32 zw = zwrot(s.pdr[0], kawa, "1");
    EXPECT_EQ(m_dm.ZdejmijZMagazynuZwrotParID(zw), 0) << m_dm.Blad().toStdString();

    EXPECT_EQ(rows(QStringLiteral("select typdok, dotyczydokid from nagldokprzych")), "19 " + std::to_string(zw));
    // Under its header, numbered, at the lot's unit cost of 4.
    EXPECT_EQ(rows("select p.nagldokprzychid = n.id, p.lp, p.ilosc, p.zakupnetto, p.cenajed, p.dodid > 0"
                   " from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid"),
              "true 1 1.0000 4.0000 400.0000 true");
    EXPECT_EQ(rows(QStringLiteral("select iloscpoczatkowa, ilosc from pozmag where id <> %1").arg(lot)),
              "1.0000 1.0000");
    // 5 - 3 = 2: the returned piece is not put back into the lot it was taken from.
    EXPECT_EQ(rows(QStringLiteral("select ilosc from pozmag where id = %1").arg(lot)), "2.0000");
    // Answered once: the receipt refers to the return.
    EXPECT_EQ(m_dm.ZdejmijZMagazynuZwrotParID(zw), 0) << m_dm.Blad().toStdString();
    EXPECT_EQ(rows("select count(*) from pozmag"), "2");
}

// Four lattes use 0.8 of milk: 0.4 from the lot at 10, which that empties, and 0.4 from the lot at
// 12. Returning 2 of the 4 gives back half of each part, so two lots of 0.2 appear instead of one
// of 0.4 at a mixed price.
TEST_F(BarMagazynTest, HalfAReturnedCompositeGivesBackHalfOfEachRawMaterial)
{
    const qint32 mleko = towar(64, "Mleko");
    const qint32 latte = towar(128, "Latte");
    receptura(latte, mleko, "0.2");
    partiaSurowca(mleko, "0.4", "10", 1);
    partiaSurowca(mleko, "1", "12", 2);
    const Sprzedaz s = paragon(11, {{latte, "4"}});
    ASSERT_EQ(m_dm.ZdejmijZMagazynuNrTr(11), 0);

    const qint32 zw = zwrot(s.pdr[0], latte, "2");
    EXPECT_EQ(m_dm.ZdejmijZMagazynuZwrotParID(zw), 0) << m_dm.Blad().toStdString();

    EXPECT_EQ(rows("select typdok, stan, kontrahentid, nrdok <> '' from nagldokprzychs"), "45 0 0 true");
    // 0.4 and 0.4 were used; half of each comes back at its own price.
    EXPECT_EQ(rows("select d.ilosc, d.cenazak, d.wartzak, d.vatzak, d.pdrid = k.id, s.ilosc from pozdokprzychs d"
                   " join nagldokprzychs n on n.nagldokprzychsid = d.nagldokprzychsid"
                   " join pozmags s on s.pozdokprzychsid = d.pozdokprzychsid"
                   " cross join (select max(id) as id from pozdokrozch) k order by d.pozdokprzychsid"),
              "0.2000 10.0000 2.0000 0.4600 true 0.2000 | 0.2000 12.0000 2.4000 0.5500 true 0.2000");
    EXPECT_EQ(m_dm.ZdejmijZMagazynuZwrotParID(zw), 0) << m_dm.Blad().toStdString();
    // A second call succeeds without writing another receipt, so repeating a return is harmless to
    // the stock.
    EXPECT_EQ(rows("select count(*) from nagldokprzychs"), "1");
}

// A correcting document gives back what it took off its line; kinds 10 and
// 65 that concern a receipt or a delivery note are left to their own path.
TEST_F(BarMagazynTest, CorrectionDifferencesComeBackByKind)
{
    struct Przypadek
    {
        qint16 typDok;
        qint16 dotyczyTypDok;
        const char *zwroconeLoty;
    };
    // Each case sells 3 and corrects the line to 1, so 2 is what could come back. Kind 10 gives it
    // back when the document concerns kind 1 and not when it concerns kind 12; the decision
    // therefore needs both columns.
    const Przypadek przypadki[] = {
        {29, 12, "2.0000"},
        {10, 1, "2.0000"},
        {10, 12, ""},
        {65, 3, ""},
    };
    qint32 nr = 300;
    for (const Przypadek &c : przypadki) {
        // Both kinds in one number: 29 and 12 show as 2912 in a failure message.
        SCOPED_TRACE(c.typDok * 100 + c.dotyczyTypDok);
        const qint32 kawa = towar(2, "Kawa");
        partia(kawa, "5", 1);
        const Sprzedaz s = paragon(++nr, {{kawa, "3"}});
        ASSERT_EQ(m_dm.ZdejmijZMagazynuNrTr(nr), 0);
        test::SalesHeader h;
        h.TypDok = c.typDok;
        h.DotyczyTypDok = c.dotyczyTypDok;
        h.DotyczyDokID = s.naglID;
        h.Data = dzien(12);
        const qint32 korID = addSalesHeader(db(), h).ID;
        test::SalesPosition p;
        p.NaglDokRozchID = korID;
        p.PozTowID = kawa;
        p.Ilosc = C("1");
        p.DodID = s.pdr[0];
        p.DotyczyPozID = s.pdr[0];
        addSalesPosition(db(), p);

        // The call also returns 0 for the kinds that it leaves alone; the missing lot, and no
        // error, is what tells them apart.
        EXPECT_EQ(m_dm.ZdejmijZMagazynuNDRID(korID), 0) << m_dm.Blad().toStdString();
        // Looked up by the correction's own ID, so lots that came back in earlier cases do not
        // count. No row gives the empty text.
        EXPECT_EQ(rows(QStringLiteral("select m.ilosc from pozmag m join pozdokprzych d on d.id = m.pozdokprzychid"
                                      " join nagldokprzych n on n.id = d.nagldokprzychid where n.dotyczydokid = %1")
                           .arg(korID)),
                  c.zwroconeLoty);
    }
}

TEST_F(BarMagazynTest, PendingSalesUpToADateStartWithTheBarsFirstDay)
{
    const qint32 kawa = towar(2, "Kawa");
    struct Przypadek
    {
        QTime godzina;
        bool wybrana;
    };
    // The lower limit is 1 March 2011 at 9:00, and it is inclusive: 8:59 is left out and 9:00 is
    // taken.
    const Przypadek przypadki[] = {{QTime(8, 59), false}, {QTime(9, 0), true}};
    qint32 nr = 400;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.godzina.toString().toStdString());
        // The sale of the case before would otherwise be selected too and spoil both the count and
        // the answer.
        exec(QStringLiteral("delete from poztrsprz; delete from pozdokrozch"));
        const Sprzedaz s = paragon(++nr, {{kawa, "1"}});
        // paragon() dates its lines in 2024, so the transaction line is moved afterwards; the
        // selection goes by this date and not by the header's.
        exec(QStringLiteral("update poztrsprz set data = '2011-03-01 %1' where id = %2")
                 .arg(c.godzina.toString(QStringLiteral("HH:mm")))
                 .arg(s.ptr[0]));
        const QDateTime doDaty(QDate(2011, 3, 2), QTime(0, 0));
        EXPECT_EQ(m_dm.RozchodNeeded(doDaty), c.wybrana);
        EXPECT_EQ(m_dm.WybierzDoDaty(doDaty).size(), c.wybrana ? 1 : 0);
        // An end before the first day selects nothing, whichever sale is there. RozchodNeeded and
        // WybierzDoDaty are asked about the same moment above, since the two have to agree.
        EXPECT_FALSE(m_dm.RozchodNeeded(QDateTime(QDate(2011, 3, 1), QTime(8, 0))));
    }
}

// A raised correction line has no trace but its marker: the second run of
// the bulk issue leaves it.
TEST_F(BarMagazynTest, RaisedCorrectionLineIsTakenOffOnceOverTwoRuns)
{
    // A lot of 10 less the 2 sold and the 3 added leaves 5. Were the correction taken again by the
    // second pass, 2 would remain.
    const qint32 kawa = towar(2, "Kawa");
    partia(kawa, "10", 1);
    const Sprzedaz s = paragon(500, {{kawa, "2"}});
    korekta(s, 0, kawa, "5");

    // The lines are selected anew for each pass; reusing the first list would hide whether the
    // marker is respected.
    for (int run = 0; run < 2; ++run) {
        for (const TPozycjaBar &l : m_dm.WybierzDoDaty(dzien(20)))
            m_dm.Rozchoduj(l);
    }
    // 2 sold and 3 more by the correction.
    EXPECT_EQ(rows("select sum(ilosc) from pozmag"), "5.0000");
    EXPECT_FALSE(m_dm.RozchodNeeded(dzien(20)));
}

TEST_F(BarMagazynTest, SnapshotHoldsRawMaterialAndGoodsLotsInStock)
{
    const qint32 mleko = towar(64, "Mleko");
    const qint32 kawa = towar(2, "Kawa");
    const qint32 paliwo = towar(1, "ON");
    const qint32 usluga = towar(8, "Mycie");
    // Milk bought by the crate of 10 at 25 a crate, in stock 4 pieces.
    exec(QStringLiteral("insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak,"
                        " iloscsprz) values (0, 0, %1, 1, 25, 10)").arg(mleko));
    exec(QStringLiteral("insert into pozmags (pozmagsid, poztowid, pozdokprzychsid, data, ilosc, cenazak)"
                        " values (0, %1, currval('seq_pozdokprzychs'), '2024-03-01', 4, 25)").arg(mleko));
    // Two units hold 12 pieces, so 6 pieces to the unit; 600 is 6.00 a unit and thus 1.00 a piece.
    // The lot of 6 pieces is one whole unit.
    exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed)"
                        " values (0, 0, %1, 2, 12, 600)").arg(kawa));
    const qint32 lot = partia(kawa, "6", 1);
    exec(QStringLiteral("update pozmag set pozdokprzychid = (select max(id) from pozdokprzych) where id = %1").arg(lot));
    // Three lots that must stay out: one with nothing left in it, and two of kinds 1 and 8, which
    // the snapshot does not take although they have stock.
    partia(kawa, "0", 2);
    partia(paliwo, "100", 1);
    partia(usluga, "1", 1);
    EXPECT_TRUE(m_dm.ZapiszBarStany());
    EXPECT_EQ(rows("select count(*) from barnaglstany"), "1");
    // One text for both rows: the stock and price per piece come first, then the same per purchase
    // unit.
    EXPECT_EQ(rows("select poztowid, iloscjs, cenazjs, iloscjz, cenazjz from barpozstany order by id"),
              QStringLiteral("%1 4.0000 2.5000 0.4000 25.0000 | %2 6.0000 1.0000 1.0000 6.0000")
                  .arg(mleko)
                  .arg(kawa)
                  .toStdString());
}

TEST_F(BarMagazynTest, CompositeStockAnswersWhatCanStillBeSold)
{
    const qint32 mleko = towar(64, "Mleko");
    const qint32 kawa = towar(2, "Kawa");
    const qint32 latte = towar(128, "Latte");
    const qint32 kakao = towar(128, "Kakao");
    receptura(latte, mleko, "0.3");
    // Coffee is a plain good in the recipe and has no lot at all, yet lattes can be sold: the
    // answer weighs raw materials and leaves other components aside.
    receptura(latte, kawa, "1");
    receptura(kakao, mleko, "0.2");
    partiaSurowca(mleko, "1", "10", 1);
    partiaSurowca(mleko, "0.5", "10", 2);
    // Two cocoas on the open sale hold 0.4 of the milk.
    exec(QStringLiteral("insert into sprz_pozycje (id, poztowid, typpoztow, ilosc) values (1, %1, 128, 2)").arg(kakao));
    struct Przypadek
    {
        const char *ilosc;
        bool naMagazynie;
        bool wystarczy;
        const char *mozna;
    };
    // 1.5 in stock: 5 lattes, 3 beside the cocoas (3.6666 cut to whole units).
    const Przypadek przypadki[] = {
        {"3", true, true, "3.0000"},
        {"4", true, false, "3.0000"},
        {"6", false, false, "3.0000"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.ilosc);
        EXPECT_EQ(m_dm.CzyNaMagazynie(latte, C(c.ilosc)), c.naMagazynie);
        // Declared inside the loop, so the value can come only from the call. It is filled in even
        // when the answer is no, and does not depend on the quantity asked for.
        Currency mozna;
        EXPECT_EQ(m_dm.CzyWystarczyZebySprzedac(latte, mozna, C(c.ilosc)), c.wystarczy);
        EXPECT_EQ(mozna.toDecimalString(4).toStdString(), c.mozna);
    }
    // No raw material in the recipe: always enough.
    EXPECT_TRUE(m_dm.CzyNaMagazynie(kawa, C("100")));
}

// A failed call leaves nothing of itself in the caller's transaction, which
// stays open and usable.
TEST_F(BarMagazynTest, FailedCallIsRolledBackToItsStartInsideTheCallersTransaction)
{
    const qint32 kawa = towar(2, "Kawa");
    const qint32 latte = towar(128, "Latte");
    partia(kawa, "5", 1);
    paragon(12, {{kawa, "2"}, {latte, "1"}});
    // The trigger refuses cost lines, which the composite needs and the coffee does not. The
    // coffee is thus issued without trouble and the latte fails, so there is earlier work to take
    // back. It is created before the transaction and does not depend on its outcome.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as $$"
                        " begin raise exception 'odmowa zapisu'; end $$;"
                        " create trigger odmowa before insert on pozdokprzych for each row execute function odmowa()"));

    db::Transaction tx = db::Transaction::begin(db());
    exec(QStringLiteral("insert into miary (id, nazwaskr) values (77, 'x')"));
    // 1 is the failure result; the database's own message is then read from Blad().
    EXPECT_EQ(m_dm.ZdejmijZMagazynuNrTr(12), 1);
    EXPECT_NE(m_dm.Blad().indexOf(QStringLiteral("odmowa zapisu")), -1);
    // PostgreSQL refuses further statements after an error until a rollback. That the queries
    // below work, and that row 77 is still there, shows a return to a savepoint and not the end of
    // the caller's transaction.
    EXPECT_TRUE(db::inTransaction(db()));
    EXPECT_EQ(rows("select count(*) from poztrpozmag"), "0");
    EXPECT_EQ(rows("select sum(ilosc) from pozmag"), "5.0000");
    EXPECT_EQ(rows("select count(*) from miary where id = 77"), "1");
    tx.commitOrThrow();
}

TEST_F(BarMagazynTest, EnginesTakeTheProgramWideModuleWhenTheirOwnIsEmpty)
{
    // The 7 marks this module: no other one in the test answers a call with it.
    struct Wlasny : TdmBarMagazynNull
    {
        qint32 ZdejmijZMagazynuNrTr(qint32) override { return 7; }
    };
    EXPECT_EQ(NowyBarMagazyn()->ZdejmijZMagazynuNrTr(1), 0);
    // The former factory is handed back and has to be kept: the setting is shared by the whole
    // process, and without putting it back at the end later tests would get this module.
    const TBarMagazynFactory stary = SetBarMagazynFabryka([] { return std::make_unique<Wlasny>(); });
    EXPECT_EQ(NowyBarMagazyn()->ZdejmijZMagazynuNrTr(1), 7);
    // A factory passed to the call wins over the program-wide one, which still answers 7 at this
    // point.
    EXPECT_EQ(NowyBarMagazyn([] { return std::make_unique<TdmBarMagazynNull>(); })->ZdejmijZMagazynuNrTr(1), 0);
    SetBarMagazynFabryka(stary);
    EXPECT_EQ(NowyBarMagazyn()->ZdejmijZMagazynuNrTr(1), 0);
}

// The bulk issue's screen as a script: what it was shown, and the answer of
// the shortage window.
class WidokSkrypt : public IWidokRozchoduBar
{
public:
    // Calls go into one log in the order they come, so a test can check that the box is opened
    // first and closed last.
    void PokazPostep(const QString &opis) override { log << QStringLiteral("pokaz ") + opis; }
    void UstawPostep(int procent) override { log << QString::number(procent); }
    void ZamknijPostep() override { log << QStringLiteral("zamknij"); }
    // The rows are kept apart from the log. A unit that is missing leaves a space at the end, as
    // in "Kawa 2.0000 ". The answer is what the real window would give: true keeps the shortages.
    bool PokazBraki(const QList<TBrakPozTow> &lista) override
    {
        log << QStringLiteral("braki");
        for (const TBrakPozTow &b : lista)
            braki << QStringLiteral("%1 %2 %3").arg(b.PozTowNazwa, b.PozTowIlosc.toDecimalString(4), b.JMNazwa);
        return ignoruj;
    }
    QStringList log;
    QStringList braki;
    bool ignoruj = false;
};

// Adds what the bulk issue needs besides the database: a view, a prompt that records messages, and
// the user and station number that end up in the log entry for ignored shortages.
class BulkIssueTest : public BarMagazynTest
{
protected:
    void SetUp() override
    {
        BarMagazynTest::SetUp();
        m_dm.SetWidok(m_widok);
        TRecUzytkownikDesc u;
        u.ID = 3;
        u.Imie = QStringLiteral("Jan");
        u.Nazwisko = QStringLiteral("Kowalski");
        // User and station are global to the process, which is why TearDown clears both; tests
        // that follow would otherwise see them.
        SetUzytkownikDesc(u);
        SetWorkstationNumber(7);
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        SetWorkstationNumber(0);
        BarMagazynTest::TearDown();
    }

    // Shared with the module through SetWidok; the test keeps its own pointer to read the log and
    // set the answer.
    std::shared_ptr<WidokSkrypt> m_widok = std::make_shared<WidokSkrypt>();
    test::ScriptedPrompt m_prompt;
};

// With zero lines the progress goes straight to 100 and no share of zero is worked out. The run
// still counts as successful and is recorded like any other.
TEST_F(BulkIssueTest, NothingPendingCommitsAndRecordsTheSnapshot)
{
    m_dm.ZdejmijZMagazynuApp(dzien(20));
    EXPECT_EQ(m_prompt.texts, QStringList{QStringLiteral("Operacja zakończona sukcesem.")});
    EXPECT_EQ(m_prompt.captions, QStringList{QStringLiteral("Informacja")});
    EXPECT_EQ(m_widok->log, QStringList({QStringLiteral("pokaz Rozchód towarów z magazynu w toku (0)..."),
                                         QStringLiteral("100"), QStringLiteral("zamknij")}));
    EXPECT_EQ(rows("select count(*) from barnaglstany"), "1");
}

// Coffee has one piece of three sold, milk for the latte none at all: the
// window decides whether anything of the run stays.
TEST_F(BulkIssueTest, ShortagesAreKeptOnlyWhenTheUserIgnoresThem)
{
    struct Przypadek
    {
        bool ignoruj;
        const char *komunikaty;
        const char *linki;
        const char *stanKawy;
        const char *operlog;
        const char *migawki;
    };
    // Coffee is sold as 2 and 1 with a single piece in stock, so 2 are short; four lattes at 0.5
    // lack 2 of milk. Refused, nothing stays: no link, the lot back at 1. Accepted, there are two
    // links, one for the coffee piece and one for the latte's lot, and the log entry and snapshot
    // are written.
    const Przypadek przypadki[] = {
        {false, "Operacja nie powiodła się. Uzupełnij magazyn.", "0", "1.0000", "", "0"},
        {true, "Operacja nie powiodła się. Uzupełnij magazyn.|Braki są dopuszczalne. Operacja zakończona sukcesem",
         "2", "0.0000", "MODYFIKACJA DANYCH IGNORUJ BRAKI SUROWCÓW 7 St: 7 Nazwisko i Imię Kasjera: Kowalski Jan.", "1"},
    };
    qint32 nr = 600;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.ignoruj);
        exec(QStringLiteral("delete from pozmag; delete from poztrpozmag; delete from poztrsprz; delete from pozdokrozch;"
                            " delete from pozdokprzych; delete from operlog; delete from barpozstany;"
                            " delete from barnaglstany"));
        // The prompt and the view collect over the whole test, so both are emptied before each
        // case.
        m_prompt.texts.clear();
        m_widok->braki.clear();
        m_widok->ignoruj = c.ignoruj;
        const qint32 kawa = towar(2, "Kawa", "K1");
        const qint32 mleko = towar(64, "Mleko", "M1");
        const qint32 latte = towar(128, "Latte", "L1");
        receptura(latte, mleko, "0.5");
        const qint32 lot = partia(kawa, "1", 1);
        // Two short lines of coffee make one row.
        paragon(++nr, {{latte, "4"}, {kawa, "2"}, {kawa, "1"}});

        TdmBarMagazynImpl dm;
        dm.SetSession(db());
        dm.SetWidok(m_widok);
        dm.ZdejmijZMagazynuApp(dzien(20));
        EXPECT_EQ(m_prompt.texts.join(QLatin1Char('|')).toStdString(), c.komunikaty);
        // Compared as an ordered list: coffee stands first although the receipt begins with the
        // latte.
        EXPECT_EQ(m_widok->braki, QStringList({QStringLiteral("Kawa 2.0000 "), QStringLiteral("Mleko 2.0000 ")}));
        EXPECT_EQ(rows("select count(*) from poztrpozmag"), c.linki);
        EXPECT_EQ(rows(QStringLiteral("select ilosc from pozmag where id = %1").arg(lot)), c.stanKawy);
        EXPECT_EQ(rows("select kategoria, gdzie, stanowisko, opis from operlog"), c.operlog);
        EXPECT_EQ(rows("select count(*) from barnaglstany"), c.migawki);
    }
}

TEST_F(BulkIssueTest, ProgressRunsOverThePendingLinesAndTheBoxCloses)
{
    // Ten in stock for three pieces, so no shortage window comes between the progress and the
    // close.
    const qint32 kawa = towar(2, "Kawa", "K1");
    partia(kawa, "10", 1);
    paragon(700, {{kawa, "1"}, {kawa, "1"}, {kawa, "1"}});
    QStringList log;
    TdmBarMagazynImpl dm([&log](const QString &t) { log << t; });
    dm.SetSession(db());
    dm.SetWidok(m_widok);
    dm.ZdejmijZMagazynuApp(QDateTime(QDate(2024, 3, 20), QTime(8, 30)));
    // The three lines go to the database together.
    EXPECT_EQ(m_widok->log, QStringList({QStringLiteral("pokaz Rozchód towarów z magazynu w toku (3)..."),
                                         QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("zamknij")}));
    // Start, three lines, commit, snapshot and end make 7. Asserted because the entries are read
    // by position below.
    ASSERT_EQ(log.size(), 7);
    EXPECT_EQ(log[0], QStringLiteral("dmBarMagazyn.ZdejmijZMagazynuApp START: Data=2024-03-20 08:30:00"));
    EXPECT_EQ(log[1], QStringLiteral("Przetwarzanie rekordu 1/3: Towar=K1, Ilosc=1.00, TypPozTow=2"));
    EXPECT_EQ(log[4], QStringLiteral("Operacja zakończona sukcesem — COMMIT transakcji."));
    EXPECT_EQ(log[5], QStringLiteral("Zapisano stany barowe po operacji."));
    EXPECT_EQ(log[6], QStringLiteral("dmBarMagazyn.ZdejmijZMagazynuApp KONIEC"));
    EXPECT_EQ(rows("select sum(ilosc) from pozmag"), "7.0000");
}

// A plain good that found no lot is short at every run and keeps the issue
// needed until its stock comes.
TEST_F(BulkIssueTest, GoodsWithoutStockStayPendingUntilSupplied)
{
    // Ignoring the shortage commits the run but gives the tea no link, so the line is still
    // selected next time.
    const qint32 herbata = towar(2, "Herbata", "H1");
    paragon(800, {{herbata, "2"}});
    m_widok->ignoruj = true;
    m_dm.ZdejmijZMagazynuApp(dzien(20));
    EXPECT_EQ(m_widok->braki, QStringList{QStringLiteral("Herbata 2.0000 ")});
    EXPECT_TRUE(m_dm.RozchodNeeded(dzien(20)));

    partia(herbata, "5", 1);
    m_prompt.texts.clear();
    // No view is set on this module: the issue runs without one as well. Its only message is
    // success, since the lot of 5 now covers the 2.
    TdmBarMagazynImpl dm;
    dm.SetSession(db());
    dm.ZdejmijZMagazynuApp(dzien(20));
    EXPECT_EQ(m_prompt.texts, QStringList{QStringLiteral("Operacja zakończona sukcesem.")});
    EXPECT_FALSE(dm.RozchodNeeded(dzien(20)));
    // One snapshot for each of the two runs, the one with ignored shortages included.
    EXPECT_EQ(rows("select count(*) from barnaglstany"), "2");
}

TEST_F(BulkIssueTest, FailureRollsTheRunBackAndIsLoggedAndShown)
{
    // The coffee can be issued and the latte's cost line is refused, so the run fails with work
    // already done. The link count of 0 and the full 5 in stock show that the coffee was taken
    // back too.
    const qint32 kawa = towar(2, "Kawa", "K1");
    const qint32 latte = towar(128, "Latte", "L1");
    partia(kawa, "5", 1);
    paragon(900, {{kawa, "2"}, {latte, "1"}});
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as $$"
                        " begin raise exception 'odmowa zapisu'; end $$;"
                        " create trigger odmowa before insert on pozdokprzych for each row execute function odmowa()"));
    m_dm.ZdejmijZMagazynuApp(dzien(20));
    ASSERT_EQ(m_prompt.texts.size(), 1);
    EXPECT_TRUE(m_prompt.texts[0].startsWith(QStringLiteral("Operacja nie powiodła się. Wystąpił błąd.")));
    EXPECT_NE(m_prompt.texts[0].indexOf(QStringLiteral("odmowa zapisu")), -1);
    EXPECT_EQ(m_prompt.icons, QList<Prompt::Icon>{Prompt::Critical});
    EXPECT_EQ(m_prompt.captions, QStringList{QStringLiteral("Błąd")});
    // The progress box has to close on failure as well, or it would stay over the error message.
    EXPECT_EQ(m_widok->log.last(), QStringLiteral("zamknij"));
    EXPECT_EQ(rows("select count(*) from poztrpozmag"), "0");
    EXPECT_EQ(rows("select sum(ilosc) from pozmag"), "5.0000");
    // The log entry is there although the run's own rows are gone, so it must not be written as
    // part of what is rolled back.
    EXPECT_EQ(rows("select kategoria, gdzie from operlog where opis like '%odmowa zapisu%'"), "BAR ZDJECIEZMAGAZYNU");
    EXPECT_EQ(rows("select count(*) from barnaglstany"), "0");
    EXPECT_FALSE(db::inTransaction(db()));
}

// The bulk issue sends runs of lines to the database together; what it
// writes and finds short must be what the lines one by one write: lots
// oldest first over several lines, goods without stock, composites sharing a
// raw material with one sold by itself, a recipe without raw materials, a
// raised correction, and a return whose new lot a later sale takes.
TEST_F(BarMagazynTest, LinesTakenTogetherWriteWhatTheyWriteOneByOne)
{
    // In date order there are eight sales on the 10th, the return on the 11th, the correction on
    // the 12th and two sales on the 13th: 12 lines in all. All of the later comparisons rest on
    // this one set.
    const qint32 kawa = towar(2, "Kawa", "K1");
    const qint32 herbata = towar(2, "Herbata", "H1");
    const qint32 mleko = towar(64, "Mleko", "M1");
    const qint32 cukier = towar(64, "Cukier", "C1");
    const qint32 latte = towar(128, "Latte", "L1");
    const qint32 zestaw = towar(128, "Zestaw", "Z1");
    // The younger lots have the lower IDs: the dates decide.
    partia(kawa, "5", 3);
    partia(kawa, "2", 1);
    partiaSurowca(mleko, "10", "3", 2);
    partiaSurowca(mleko, "1", "2", 1);
    partiaSurowca(cukier, "0.1", "5", 1);
    receptura(latte, mleko, "0.2");
    receptura(latte, cukier, "0.05");
    receptura(zestaw, kawa, "1");
    const Sprzedaz s = paragon(1000, {{kawa, "3"}, {latte, "2"}, {herbata, "1"}, {mleko, "0.5"}, {latte, "3"},
                                      {kawa, "5"}, {zestaw, "1"}, {herbata, "2"}});
    zwrot(s.pdr[0], kawa, "1");
    const Sprzedaz pozniej = paragon(1001, {{kawa, "1"}, {latte, "1"}});
    // Moved behind the return. Left on the 10th, the coffee would be issued before the returned
    // piece had its lot and would be short instead of using it.
    exec(QStringLiteral("update poztrsprz set data = '2024-03-13 12:00' where numer = 1001"));
    korekta(s, 1, latte, "4");

    // Everything that the issue writes, as one text: links with their lots, raw materials, cost
    // lines, correction markers and shortages. Keys of newly made rows are used for sorting or
    // joining and are not printed, since sequences go on after a rollback and would differ from
    // pass to pass.
    const auto stan = [&] {
        return rows("select l.poztrid, m.poztowid, l.ilosc, m.ilosc, m.iloscpoczatkowa, m.cenasprzedazy,"
                    "       coalesce(d.cenajed, -1), coalesce(d.zakupnetto, -1)"
                    "  from poztrpozmag l join pozmag m on m.id = l.pozmagid"
                    "  left join pozdokprzych d on d.id = m.pozdokprzychid and m.iloscpoczatkowa <> m.ilosc"
                    " order by l.poztrid, l.id")
               + " / " + rows("select poztowid, ilosc, iloscpoczatkowa from pozmag order by id")
               + " / " + rows("select r.pozmagsid, l.poztrid, r.ilosc from pozmagsref r"
                              " join poztrpozmag l on l.pozmagid = r.pozmagid order by r.pozmagsrefid")
               + " / " + rows("select pozmagsid, ilosc from pozmags order by pozmagsid")
               + " / " + rows("select poztowid, ilosc, cenajed, vatprocent, cenasprzed, zakupnetto, lp,"
                              " nagldokprzychid <> 0 from pozdokprzych order by id")
               + " / " + rows("select count(*) from barrozchkorekty")
               + " / " + braki();
    };
    // Selected once, before any pass, so that both ways get identical lines.
    const QList<TPozycjaBar> pozycje = m_dm.WybierzDoDaty(dzien(20));
    ASSERT_EQ(pozycje.size(), 12);
    std::string poJednej, razem;
    {
        // The reference pass. Its rollback restores the stock, and every later pass starts from
        // the same rows.
        db::Transaction tx = db::Transaction::begin(db());
        TdmBarMagazynImpl dm;
        dm.SetSession(db());
        for (const TPozycjaBar &p : pozycje)
            dm.Rozchoduj(p);
        // Called by hand, because single lines are issued here directly; the calls for a whole
        // transaction or document are used in this file without it.
        dm.FillBrakiPozTow();
        m_dm = dm;
        // Has to be read before the rollback, and after the module was assigned to m_dm, where the
        // shortages are taken from.
        poJednej = stan();
        tx.rollback();
    }
    // Runs cut after every line, across a goods' lines and whole.
    QStringList logCalych;
    QList<qsizetype> krokiCalych;
    // A return ends a run and stands alone. With 3 lines at most the steps are 3, 3, 2 sales, the
    // return, then the last 3 lines: five. With 2000 they are 8, 1 and 3.
    for (const qsizetype pakiet : {qsizetype(1), qsizetype(3), qsizetype(2000)}) {
        SCOPED_TRACE(pakiet);
        db::Transaction tx = db::Transaction::begin(db());
        logCalych.clear();
        TdmBarMagazynImpl dm([&](const QString &t) { logCalych << t; });
        dm.SetSession(db());
        QList<qsizetype> kroki;
        dm.RozchodujPozycje(pozycje, [&](qsizetype gotowe) { kroki << gotowe; }, pakiet);
        // The value of the last round stays, that of 2000 lines, and so does its log; the bulk
        // issue's own way is compared with both.
        krokiCalych = kroki;
        EXPECT_EQ(kroki.last(), 12);
        // Eight sales, the return alone, the correction and two later sales.
        EXPECT_EQ(kroki.size(), pakiet == 1 ? 12 : pakiet == 3 ? 5 : 3);
        dm.FillBrakiPozTow();
        m_dm = dm;
        razem = stan();
        tx.rollback();
        EXPECT_EQ(razem, poJednej);
    }
    // The bulk issue's own way: the lines kept where they were selected, the
    // same runs, rows, progress and log lines.
    {
        db::Transaction tx = db::Transaction::begin(db());
        QStringList log;
        TdmBarMagazynImpl dm([&](const QString &t) { log << t; });
        dm.SetSession(db());
        // The selection has to come first: RozchodujWybrane is given no lines and works on those
        // kept by this call.
        ASSERT_EQ(dm.WybierzDoRozchodu(dzien(20)), 12);
        QList<qsizetype> kroki;
        dm.RozchodujWybrane([&](qsizetype gotowe) { kroki << gotowe; });
        EXPECT_EQ(kroki, krokiCalych);
        // The cost lines' keys come from a sequence no rollback gives back.
        const auto bezKluczy = [](const QStringList &l) {
            // Two passes may log PDPID=41 and PDPID=58 for the same line; with the digits removed
            // the remaining text must match exactly.
            return l.join(QLatin1Char('\n'))
                .replace(QRegularExpression(QStringLiteral("PDPID=\\d+")), QStringLiteral("PDPID="))
                .toStdString();
        };
        EXPECT_EQ(bezKluczy(log), bezKluczy(logCalych));
        dm.FillBrakiPozTow();
        m_dm = dm;
        EXPECT_EQ(stan(), poJednej);
        tx.rollback();
    }
    // The figures are those of the fixture: tea short, sugar short for the
    // lattes, coffee short 1 and then its return's lot sold.
    EXPECT_NE(poJednej.find("Herbata H1 3.0000 0 | Cukier L1 0.3000 0 | Kawa K1 1.0000 0"), std::string::npos)
        << poJednej;
    // The later coffee sale: its link of 1, the lot left at 0 and the lot's first quantity of 1,
    // which is the size of the returned lot and of no other coffee lot.
    EXPECT_NE(poJednej.find(std::to_string(pozniej.ptr[0]) + " " + std::to_string(kawa) + " 1.0000 0.0000 1.0000"),
              std::string::npos)
        << poJednej;
}

TEST(ShortageFile, OneLinePerRowWithTheQuantityInPolishFormat)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("BrakiMagazynowe.txt"));
    {
        // The old file is longer than the new text, so leftovers would show if it were not cut.
        // The block closes it, which puts the old text on disk before the write.
        QFile stary(plik);
        ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
        stary.write("stara zawartość, dłuższa niż nowa\n\n\n\n\n");
    }
    TBrakPozTow mleko;
    mleko.PozTowNazwa = QStringLiteral("Mleko");
    mleko.PozTowIlosc = C("2");
    mleko.JMNazwa = QStringLiteral("szt");
    TBrakPozTow cukier;
    cukier.PozTowNazwa = QStringLiteral("Cukier");
    // Five decimal places are rounded to four, and the thousands are set apart by a no-break
    // space: 1234.56789 becomes "1 234,5679".
    cukier.PozTowIlosc = C("1234.56789");
    cukier.JMNazwa = QStringLiteral("kg");
    ASSERT_TRUE(ZapiszBrakiDoPliku({mleko, cukier}, plik));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("Mleko | 2,0000 | szt\nCukier | 1\u00a0234,5679 | kg\n"));
    // The folder does not exist, so the file cannot be opened; this is reported as false, and the
    // folder is not created.
    EXPECT_FALSE(ZapiszBrakiDoPliku({mleko}, dir.filePath(QStringLiteral("brak/folderu.txt"))));
}

} // namespace
} // namespace vask::warehouse
