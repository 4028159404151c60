// The purchase register over a small December: one PZ with a price and two
// quantity corrections over two lots in two warehouses, a PZ marked "K", a
// cancelled PZ, PN of three kinds with correction categories, and composite
// goods sold on a receipt and an invoice; the values of each kind, the
// corrections' changes, and the three printouts against their golden text.

#include "statements/rejpz.h"

#include "db/records/odadokprzych.h"
#include "db/records/odadokrozch.h"
#include "purchases/receiptcorrections/korektapztabele.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "wydrukzestawien.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

using test::C;
using test::DT;

class RejPZTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns from that call alone, so without this check
        // the inserts would go on against a database that may not be there.
        if (HasFatalFailure())
            return;
        test::addContractor(db(), {.ID = 100, .Nazwa = "Hurtownia Zdrój", .NIP = "5260250274"});
        test::addContractor(db(), {.ID = 101, .Nazwa = "Piekarnia Wiejska", .NIP = "7010002137"});
        test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .TypPozTow = 2});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Zestaw śniadaniowy", .TypPozTow = 128});

        // PZ/1: 10 pieces at 5.00, sold at 12.30 @23; now 8 pieces at 4.50.
        pz(1, "PZ/1", "2026-12-02 08:00", 100, 0);
        // Quantity and price stay as received, 10 at 500 grosze, while the last three values are
        // those after K/1 to K/3: 10 - 1 - 1 = 8 pieces, worth 8 x 4.50 = 36.00 net. The two lots
        // have to agree with that: 6 - 2 returned leaves 4 in warehouse 1, and the untouched 4 of
        // warehouse 2 make 8 again.
        line(11, 1, 1, "10", "500", 1230, 2300, "36", "8", "8");
        test::addBatch(db(), {.ID = 21, .PozTowId = 1, .PozDokPrzychId = 11, .Ilosc = C("4"), .MagazynId = 1,
                              .CenaSprzedazy = 1230, .IloscPoczatkowa = C("6")});
        test::addBatch(db(), {.ID = 22, .PozTowId = 1, .PozDokPrzychId = 11, .Ilosc = C("4"), .MagazynId = 2,
                              .CenaSprzedazy = 1230, .IloscPoczatkowa = C("4")});
        // K/1 the price 5.00 -> 4.50; K/2 and K/3 return one piece each from
        // the lot of warehouse 1.
        korekta(31, 1, "K/1", "2026-12-03 09:00", 0);
        // The three correction lines form a chain of values: 10 x 5.00 = 50 before K/1, 10 x 4.50
        // = 45 before K/2, 9 x 4.50 = 40.50 before K/3. The value after K/3, 36, stands only in
        // the receipt line, so a change to one price or quantity has to be carried through all of
        // them.
        korektaLinia(41, 31, 11, 0, "500", "50");
        korekta(32, 1, "K/2", "2026-12-04 09:00", 500);
        korektaLinia(42, 32, 11, zwrot(51, 21, "1"), "450", "45");
        korekta(33, 1, "K/3", "2026-12-05 09:00", 501);
        korektaLinia(43, 33, 11, zwrot(52, 21, "1"), "450", "40.5");

        // PZ/2 marked by state 512, PZ/3 cancelled (state 8), PZ/4 of January.
        pz(2, "PZ/2", "2026-12-10 08:00", 101, 512, "FV 77/2026");
        line(12, 2, 1, "2", "1000", 1500, 800, "20", "2", "2");
        pz(3, "PZ/3", "2026-12-11 08:00", 100, 8);
        line(13, 3, 1, "1", "1000", 1500, 800, "10", "1", "1");
        // Dated past the end of the period opcje() sets, 31 December 23:59, so its absence from
        // the results shows the upper bound at work.
        pz(4, "PZ/4", "2027-01-02 08:00", 100, 0);
        line(14, 4, 1, "1", "1000", 1500, 800, "10", "1", "1");
        // PZ/5: a gift with a sale price and no purchase value; PZ/6 nothing.
        pz(5, "PZ/5", "2026-12-12 08:00", 101, 0);
        // Without a purchase value the margin percent has nothing to divide by. PZ/5 still sells
        // for 10.00 and PZ/6 for 0, the two cases the print test expects as 100 and 0 percent.
        line(15, 5, 1, "1", "0", 1000, 2300, "0", "1", "1");
        pz(6, "PZ/6", "2026-12-13 08:00", 101, 0);
        line(16, 6, 1, "1", "0", 0, 2300, "0", "1", "1");

        // PN by kind of transaction: of an issue correction (two categories,
        // one of them twice chosen), another without a category, a
        // stocktaking one and MM+.
        exec(QStringLiteral("insert into corr_dict (id, active, name, code) values "
                            "(1, 1, 'Zwrot klienta', 'ZK'), (2, 1, 'Uszkodzenie', 'US'), (3, 1, 'Inne', 'IN')"));
        // The last argument tells the kinds apart: CK is listed by option 3, MP by option 4, IP by
        // option 5. Each PN sells at 12.30 @23 what cost 10.00 net, so its margin is 0, and
        // quantities of 1 to 4 give each document values of its own.
        pz(7, "PN/1", "2026-12-14 08:00", 100, 0, {}, 19, "CK");
        line(17, 7, 1, "1", "1000", 1230, 2300, "10", "1", "1");
        // Two rows for one document: a plain join on the categories would list PN/1 twice when
        // both are chosen. PN/2 gets no row, so any chosen category leaves it out.
        exec(QStringLiteral("insert into doc_in_corr_dict (id, doc_id, doc_type, doc_dict_id, dict_name) values "
                            "(1, 7, 19, 1, 'Zwrot klienta'), (2, 7, 19, 2, 'Uszkodzenie')"));
        pz(8, "PN/2", "2026-12-15 08:00", 100, 0, {}, 19, "CK");
        line(18, 8, 1, "2", "1000", 1230, 2300, "20", "2", "2");
        pz(9, "PN/3", "2026-12-16 08:00", 100, 0, {}, 19, "MP");
        line(19, 9, 1, "3", "1000", 1230, 2300, "30", "3", "3");
        pz(10, "PN/4", "2026-12-17 08:00", 0, 0, {}, 19, "IP");
        line(20, 10, 1, "4", "1000", 1230, 2300, "40", "4", "4");

        // Composite goods: made on PZ/7 (2 sets for 15.00), one sold on
        // receipt 17 and one on invoice 5/2024 of an earlier hour.
        pz(11, "PZ/7", "2026-12-01 08:00", 101, 0);
        line(21, 11, 2, "2", "750", 2000, 800, "15", "2", "2");
        test::addBatch(db(), {.ID = 23, .PozTowId = 2, .PozDokPrzychId = 21, .Ilosc = C("0"), .MagazynId = 1,
                              .CenaSprzedazy = 2000, .IloscPoczatkowa = C("2")});
        exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, data) values (61, '17', '2026-12-20 12:00')"));
        test::addSalesHeader(db(), {.ID = 62, .TypDok = 1, .NrDok = "5/2024", .Data = DT("2026-12-20 10:00")});
        // The receipt has the lower ids but the later hour, so a listing ordered by id would put
        // 17 before 5/2024 and fail the date order test.
        sprzedaz(71, 12, "2026-12-20 12:00", 61, 0);
        sprzedaz(72, 1, "2026-12-20 10:00", 0, 62);
    }

    // The defaults describe a PZ: type 5 and no kind of transaction. The PN pass 19 and their
    // kind. The one timestamp fills separate date and time columns, so a document's hour takes
    // part in ordering only through Czas.
    void pz(qint32 id, const char *nr, const char *data, qint32 kontrah, qint32 stan, const QString &fv = {},
            qint16 typ = 5, const char *transakcja = "")
    {
        db::TRecNaglDokPrzych n;
        n.ID = id;
        n.NrDok = QString::fromUtf8(nr);
        const QDateTime d = DT(QString::fromLatin1(data));
        n.Data = db::DateTimeToData(d);
        n.Czas = db::DateTimeToCzas(d);
        n.KontrahID = kontrah;
        n.OdbiorcaDok = fv;
        n.TypDok = typ;
        n.StanDokumentu = stan;
        n.TypTransakcji = QString::fromLatin1(transakcja);
        test::insertRow(db(), db::TNaglDokPrzychDAccess::Desc(), QStringLiteral("nagldokprzych"), n);
    }

    // A receipt line; the price in grosze, the values after corrections last.
    void line(qint32 id, qint32 naglowek, qint32 towar, const char *ilosc, const char *cenaJed, qint32 cenaSprzed,
              qint16 vat, const char *zakupNetto, const char *iloscPoK, const char *iloscPoKSprz)
    {
        db::TRecPozDokPrzych p;
        p.ID = id;
        p.NaglDokPrzychID = naglowek;
        p.PozTowID = towar;
        p.Ilosc = p.IloscSprz = C(ilosc);
        p.CenaJed = C(cenaJed);
        p.CenaSprzed = cenaSprzed;
        p.VatProcent = vat;
        p.ZakupNetto = C(zakupNetto);
        p.IloscPoK = C(iloscPoK);
        p.IloscPoKSprz = C(iloscPoKSprz);
        test::insertRow(db(), db::TPozDokPrzychDAccess::Desc(), QStringLiteral("pozdokprzych"), p);
    }

    // zwrotID is 0 for a price correction and non-zero for a quantity correction. The 500 and 501
    // used above are bare numbers: the fixture inserts no issue header under them.
    void korekta(qint32 id, qint32 pzID, const char *nr, const char *data, qint32 zwrotID)
    {
        purchases::TRecNaglKorPrzych k;
        k.NaglKorPrzychID = id;
        k.NaglDokPrzychID = pzID;
        k.NaglDokRozchID = zwrotID;
        k.Numer = QString::fromLatin1(nr);
        k.Data = DT(QString::fromLatin1(data));
        test::insertRow(db(), purchases::NaglKorPrzychDesc(), QStringLiteral("naglkorprzych"), k);
    }

    // A correction line with the receipt line's values from before it.
    void korektaLinia(qint32 id, qint32 korekta, qint32 pdp, qint32 pdr, const char *cena, const char *zakupNetto)
    {
        purchases::TRecPozKorPrzych k;
        k.ID = id;
        k.NaglKorPrzychID = korekta;
        k.PozDokPrzychID = pdp;
        // 0 in a price correction, otherwise the issue line that zwrot() returned. As an argument
        // of this call, zwrot() has already written its rows by the time the correction line is
        // inserted.
        k.PozDokRozchID = pdr;
        // Fixed at goods 1, so the helper suits only receipt lines of those goods.
        k.PozTowID = 1;
        k.CenaZakupu = C(cena);
        k.ZakupNetto = C(zakupNetto);
        test::insertRow(db(), purchases::PozKorPrzychDesc(), QStringLiteral("pozkorprzych"), k);
    }

    // The return of a quantity correction: its issue line, transaction line
    // and the quantity it took from the lot. Answers the issue line.
    qint32 zwrot(qint32 id, qint32 lot, const char *ilosc)
    {
        // One id serves the transaction line, the issue line and the lot link, so it has to be
        // free in all three tables: 51 and 52 for returns, 71, 72 and 81 for sales. The lot itself
        // is not touched; its quantity after the returns is what the caller gave to addBatch().
        test::addTransactionLine(db(), {.ID = id, .PozTowID = 1, .TypDok = 18, .Ilosc = C(ilosc)});
        test::addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .PozTowID = 1, .Ilosc = C(ilosc)});
        db::TRecPozTrPozMag m;
        m.ID = id;
        m.PozMagID = lot;
        m.PozTrID = id;
        m.Ilosc = C(ilosc);
        test::insertRow(db(), db::TPozTrPozMagDAccess::Desc(), QStringLiteral("poztrpozmag"), m);
        return id;
    }

    // One composite set sold at 20.00 @8 from lot 23.
    void sprzedaz(qint32 id, qint16 typ, const char *data, qint32 nagltr, qint32 dokument)
    {
        // A receipt is type 12 with nagltr set, an invoice type 1 with dokument set, and the other
        // header id is 0. The number shown in the listing is that of the header set here.
        test::addTransactionLine(db(), {.ID = id, .PozTowID = 2, .Data = DT(QString::fromLatin1(data)), .TypDok = typ,
                                        .VatWartProc = 800, .Ilosc = C("1"), .CenaJedn = 2000});
        test::addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .NaglDokRozchID = dokument, .PozTowID = 2,
                                      .Ilosc = C("1"), .NaglTrID = nagltr});
        db::TRecPozTrPozMag m;
        m.ID = id;
        m.PozMagID = 23;
        m.PozTrID = id;
        m.Ilosc = C("1");
        test::insertRow(db(), db::TPozTrPozMagDAccess::Desc(), QStringLiteral("poztrpozmag"), m);
    }

    // dok chooses the register: 1 PZ, 2 corrections, 3 to 5 the PN of kinds CK, MP and IP, 6
    // composite goods. The other options keep their defaults, which give all suppliers and values
    // before corrections.
    static TPWSZZPZ opcje(quint8 dok)
    {
        TPWSZZPZ o;
        o.DataOd = DT(QStringLiteral("2026-12-01 00:00"));
        o.DataDo = DT(QStringLiteral("2026-12-31 23:59"));
        o.Dok = dok;
        return o;
    }

    // The documents of the options as "number purchase/VAT sale/VAT" lines.
    std::string dokumenty(const TPWSZZPZ &o)
    {
        TdmRejPZ dm(db());
        const auto q = dm.OtworzDokumenty(o);
        std::string s;
        // The query for composite goods names its value columns differently, so the names have to
        // follow the option.
        const bool zlozone = o.Dok == 6;
        while (q->next()) {
            const auto c = [&](const char *k) {
                // Four decimals are asked for so that there is a point for the trimming to stop
                // at: 11.5000 becomes 11.5, and 10.0000 loses its four zeros, then the point, and
                // stays 10. Without the point the loop would turn 10 into 1.
                QString t = q->currency(QString::fromLatin1(k)).toDecimalString(4);
                while (t.endsWith(QLatin1Char('0')))
                    t.chop(1);
                if (t.endsWith(QLatin1Char('.')))
                    t.chop(1);
                return t.toStdString();
            };
            s += q->text(QStringLiteral("NrDok")).toStdString() + " "
                + (zlozone ? c("ZakNetto") + "/" + c("ZakVAT") + " " + c("SprzBrutto") + "/" + c("SprzVAT")
                           : c("WartZak") + "/" + c("VATWartZak") + " " + c("WartSprz") + "/" + c("VATWartSprz"))
                + ";";
        }
        return s;
    }
};

// The strings fix the order as well: PZ/7 comes first by its date of 1 December although its id is
// the highest of the PZ. Purchase VAT is added to a net value, 50 x 23% = 11.50, while sale VAT is
// contained in a gross one, 40 x 8 / 108 = 2.96 for PZ/7.
TEST_F(RejPZTest, ReceiptsAreValuedTheWayChosenAndCancelledOnesLeftOut)
{
    struct
    {
        const char *nazwa;
        // cena alone changes the price and keeps the received quantity, 10 x 4.50 = 45 against a
        // sale of 123. ilosc changes both price and quantity: 8 x 4.50 = 36 and 8 x 12.30 = 98.40.
        bool cena, ilosc;
        qint32 dostawca;
        const char *wynik;
    } tabela[] = {
        // before corrections: the earliest correction's record of the line
        {"bez korekt", false, false, 0,
         "PZ/7 15/1.2 40/2.96;PZ/1 50/11.5 123/23;PZ/2 20/1.6 30/2.22;PZ/5 0/0 10/1.87;PZ/6 0/0 0/0;"},
        // the received 10 pieces at the corrected 4.50
        {"korekty ceny", true, false, 100, "PZ/1 45/8.28 123/23;"},
        {"korekty ceny i ilości", false, true, 100, "PZ/1 36/8.28 98.4/18.4;"},
        {"jeden dostawca", false, false, 101,
         "PZ/7 15/1.2 40/2.96;PZ/2 20/1.6 30/2.22;PZ/5 0/0 10/1.87;PZ/6 0/0 0/0;"},
    };
    for (const auto &w : tabela) {
        TPWSZZPZ o = opcje(1);
        o.CenaPZPoKor = w.cena;
        o.CenaIloscPZPoKor = w.ilosc;
        o.KontrahID = w.dostawca;
        EXPECT_EQ(dokumenty(o), w.wynik) << w.nazwa;
    }
}

// A change is the value after less the value before. K/1 gives 45 - 50 = -5 and K/2 40.50 - 45 =
// -4.50, each taking its value after from the next correction; K/3 has no successor and takes 36
// from the receipt line, 36 - 40.50 = -4.50. VAT on 4.50 at 23% is 1.035, rounded to 1.04.
TEST_F(RejPZTest, EachCorrectionIsValuedByWhatItChanged)
{
    TdmRejPZ dm(db());
    const struct
    {
        qint32 id;
        const char *data;
        const char *zakup, *zakupVAT, *brutto, *vat;
    } tabela[] = {
        // a price correction over two lots counts its line once, sells nothing
        {31, "2026-12-03 09:00", "-5", "-1.15", "0", "0"},
        // one piece back from the 6 of warehouse 1; the next one's record
        // of the line is the value after
        {32, "2026-12-04 09:00", "-4.5", "-1.04", "-12.3", "-2.3"},
        // its quantity before is 5, the first one's after; the last takes
        // the line's current value
        {33, "2026-12-05 09:00", "-4.5", "-1.04", "-12.3", "-2.3"},
    };
    for (const auto &w : tabela) {
        const TZmianyKorektyPZ z = ObliczWartosciKorektyPZ(dm, w.id, 1, DT(QString::fromLatin1(w.data)));
        EXPECT_EQ(z.ZakupNetto, C(w.zakup)) << w.id;
        EXPECT_EQ(z.ZakupVAT, C(w.zakupVAT)) << w.id;
        EXPECT_EQ(z.SprzedazBrutto, C(w.brutto)) << w.id;
        EXPECT_EQ(z.SprzedazVAT, C(w.vat)) << w.id;
    }
    const QDateTime k3 = DT(QStringLiteral("2026-12-05 09:00"));
    // The last argument decides whether the correction asked about counts itself: without it only
    // the piece of K/2 precedes K/3, with it there are two. Where nothing is found the answer is
    // nullopt and not 0; for the price after K/3 this is the sign to use the line's current value.
    EXPECT_EQ(dm.IloscKorSum(1, 11, 1, k3, 33, false), C("1"));
    EXPECT_EQ(dm.IloscKorSum(1, 11, 1, k3, 33, true), C("2"));
    EXPECT_EQ(dm.IloscKorSum(1, 11, 2, k3, 33, true), std::nullopt);
    EXPECT_EQ(dm.CenaPoKor(1, 11, k3, 33), std::nullopt);
}

// PZ/9 has neither quantity nor value left, so a corrected price taken as value over quantity
// would be 0 / 0; the expected 3 x 4.00 = 12 uses the line's own price. In the composite case the
// value 15 would be divided by a sale quantity of 0, and the purchase is expected as 0.
TEST_F(RejPZTest, ALineReturnedWhollyOrWithoutSaleQuantityDividesByNothing)
{
    // November: 3 pieces at 4.00 all returned; composite goods from a line
    // with no sale quantity.
    pz(20, "PZ/9", "2026-11-20 08:00", 100, 0);
    line(30, 20, 1, "3", "400", 1000, 2300, "0", "0", "0");
    pz(21, "PZ/10", "2026-11-01 08:00", 101, 0);
    line(31, 21, 2, "1", "750", 2000, 800, "15", "1", "0");
    // line() writes the received quantity into IloscSprz too, so the 0 can only be set afterwards.
    exec(QStringLiteral("update pozdokprzych set iloscsprz = 0 where id = 31"));
    test::addBatch(db(), {.ID = 33, .PozTowId = 2, .PozDokPrzychId = 31, .Ilosc = C("0"), .MagazynId = 1,
                          .CenaSprzedazy = 2000, .IloscPoczatkowa = C("1")});
    test::addTransactionLine(db(), {.ID = 81, .PozTowID = 2, .Data = DT("2026-11-21 10:00"), .TypDok = 12,
                                    .VatWartProc = 800, .Ilosc = C("1"), .CenaJedn = 2000});
    exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, data) values (63, '18', '2026-11-21 10:00')"));
    test::addSalesPosition(db(), {.ID = 81, .PozTransakcID = 81, .PozTowID = 2, .Ilosc = C("1"), .NaglTrID = 63});
    db::TRecPozTrPozMag m;
    m.ID = 81;
    m.PozMagID = 33;
    m.PozTrID = 81;
    m.Ilosc = C("1");
    test::insertRow(db(), db::TPozTrPozMagDAccess::Desc(), QStringLiteral("poztrpozmag"), m);

    TPWSZZPZ o = opcje(1);
    o.DataOd = DT(QStringLiteral("2026-11-01 00:00"));
    o.DataDo = DT(QStringLiteral("2026-11-30 23:59"));
    o.CenaPZPoKor = true;
    // Supplier 100 keeps PZ/10 of supplier 101 out of the first result. The same options then go
    // to the composite listing, where the set made on PZ/10 appears all the same.
    o.KontrahID = 100;
    // the received quantity at its own price
    EXPECT_EQ(dokumenty(o), "PZ/9 12/2.76 30/5.61;");
    o.Dok = 6;
    EXPECT_EQ(dokumenty(o), "18 0/0 20/1.48;");
}

TEST_F(RejPZTest, CorrectionsAreChosenByKindPeriodAndSupplier)
{
    struct
    {
        const char *nazwa;
        // With both kinds switched off nothing is filtered by kind, so the list equals that with
        // both on. okresPZK chooses the date the period is tested against: from 4 December the
        // corrections' own dates drop only K/1 of the 3rd, while the date of PZ/1, 2 December,
        // drops all three.
        bool okresPZK, ceny, ilosci;
        const char *od;
        // Compared with the supplier of the corrected PZ; PZ/1 is from 100, so 101 leaves nothing.
        qint32 dostawca;
        const char *wynik;
    } tabela[] = {
        {"obie", true, true, true, "2026-12-01 00:00", 0, "K/1;K/2;K/3;"},
        {"żadna", true, false, false, "2026-12-01 00:00", 0, "K/1;K/2;K/3;"},
        {"ceny", true, true, false, "2026-12-01 00:00", 0, "K/1;"},
        {"ilości", true, false, true, "2026-12-01 00:00", 0, "K/2;K/3;"},
        // by their own date from the 4th, by the PZ's date none of PZ/1
        {"data korekty", true, true, true, "2026-12-04 00:00", 0, "K/2;K/3;"},
        {"data PZ", false, true, true, "2026-12-04 00:00", 0, ""},
        {"inny dostawca", true, true, true, "2026-12-01 00:00", 101, ""},
    };
    for (const auto &w : tabela) {
        TPWSZZPZ o = opcje(2);
        o.OkresPZK = w.okresPZK;
        o.KorektyCeny = w.ceny;
        o.KorektyIlosci = w.ilosci;
        o.DataOd = DT(QString::fromLatin1(w.od));
        o.KontrahID = w.dostawca;
        TdmRejPZ dm(db());
        const auto q = dm.OtworzDokumenty(o);
        std::string s;
        while (q->next())
            s += q->text(QStringLiteral("NrDok")).toStdString() + ";";
        EXPECT_EQ(s, w.wynik) << w.nazwa;
    }
}

TEST_F(RejPZTest, PnByKindOfTransactionAndCategoriesBoundAsNumbers)
{
    struct
    {
        const char *nazwa;
        quint8 dok;
        // Parts are split at commas, and a part that is not wholly a number is dropped, so "2, 0)
        // or (1=1" leaves 2. When no part remains there is no filter: "1) or (1=1" lists PN/1 and
        // PN/2, where category 1 alone would list PN/1.
        const char *kategorie;
        const char *wynik;
    } tabela[] = {
        {"korekty rozchodu", 3, "", "PN/1 10/2.3 12.3/2.3;PN/2 20/4.6 24.6/4.6;"},
        // a document of two chosen categories counts once
        {"dwie kategorie", 3, "1,2", "PN/1 10/2.3 12.3/2.3;"},
        {"inna kategoria", 3, "3", ""},
        {"inwentaryzacja", 4, "1", ""},
        {"inwentaryzacja bez kategorii", 4, "", "PN/3 30/6.9 36.9/6.9;"},
        // categories do not apply to MM+
        {"MM+", 5, "3", "PN/4 40/9.2 49.2/9.2;"},
        // text that is not a number is no part of the query
        {"wstawka", 3, "1) or (1=1", "PN/1 10/2.3 12.3/2.3;PN/2 20/4.6 24.6/4.6;"},
        {"wstawka z liczbą", 3, "2, 0) or (1=1", "PN/1 10/2.3 12.3/2.3;"},
    };
    for (const auto &w : tabela) {
        TPWSZZPZ o = opcje(w.dok);
        o.KorektyId = QString::fromUtf8(w.kategorie);
        EXPECT_EQ(dokumenty(o), w.wynik) << w.nazwa;
    }
    EXPECT_EQ(IdKategoriiRejPZ(QStringLiteral("2, 0) or (1=1")), (QList<qint32>{2}));
}

// Each sale is one of the two sets from PZ/7: purchase 15 / 2 = 7.50 with VAT 0.60 at 8%, sale
// 20.00 with 20 x 8 / 108 = 1.48 of VAT in it. PZ/7 is from supplier 101, so a filter on 100 would
// leave the list empty.
TEST_F(RejPZTest, CompositeGoodsByKindAndNumberInDateOrder)
{
    TPWSZZPZ o = opcje(6);
    o.KontrahID = 100; // no supplier filter applies
    EXPECT_EQ(dokumenty(o), "5/2024 7.5/0.6 20/1.48;17 7.5/0.6 20/1.48;");
}

// Adds the printing setup to the same data. The register's print takes its database from a session
// set outside the test object, so SetUp hands it over and TearDown has to take it back, or it
// would outlast the test.
class RejPZWydrukTest : public RejPZTest
{
protected:
    void SetUp() override
    {
        RejPZTest::SetUp();
        if (HasFatalFailure())
            return;
        // start() reports its failures inside its own call; the wrapper ends SetUp here, before
        // the print is registered and given a session.
        ASSERT_NO_FATAL_FAILURE(druk.start(db()));
        RegisterRejPZPrint();
        UstawSesjeRejPZ(db());
    }

    void TearDown() override
    {
        // An empty connection replaces the test's own while the base fixture still holds the
        // database, hence before RejPZTest::TearDown(). GoogleTest calls TearDown even after a
        // fatal failure in SetUp, so this also runs when the steps above stopped halfway.
        UstawSesjeRejPZ(QSqlDatabase());
        druk.stop();
        RejPZTest::TearDown();
    }

    // The options come by value and their address is passed on, so the print works on a copy that
    // lives until the call returns, and the caller's options can be used again.
    static std::string wydruk(quint16 id, TPWSZZPZ o) { return WydrukZestawienTestowy::wydruk(id, &o); }

    static void jakWzorzec(const std::string &tekst, const char *nazwa)
    {
        WydrukZestawienTestowy::jakWzorzec(tekst,
                                           QStringLiteral(VASK_STATEMENTS_REJPZ_GOLDEN "/") + QString::fromLatin1(nazwa));
    }

    WydrukZestawienTestowy druk;
};

TEST_F(RejPZWydrukTest, TheThreeLayoutsPrintTheirDocumentsAndTotals)
{
    // The print id and Dok are given separately and have to match: WydrukRejPZ with 1,
    // WydrukRejPZK with 2, WydrukRejPZTowZlozone with 6.
    TPWSZZPZ pz = opcje(1);
    pz.CenaIloscPZPoKor = true;
    jakWzorzec(wydruk(WydrukRejPZ, pz), "104_pz.txt");
    TPWSZZPZ pzk = opcje(2);
    pzk.OkresPZK = pzk.KorektyCeny = pzk.KorektyIlosci = true;
    jakWzorzec(wydruk(WydrukRejPZK, pzk), "105_korekty_pz.txt");
    jakWzorzec(wydruk(WydrukRejPZTowZlozone, opcje(6)), "199_towary_zlozone.txt");
    // An empty period still prints one record of zeros.
    TPWSZZPZ pusty = opcje(1);
    // No document in the fixture is dated January 2025.
    pusty.DataOd = DT(QStringLiteral("2025-01-01 00:00"));
    pusty.DataDo = DT(QStringLiteral("2025-01-31 23:59"));
    jakWzorzec(wydruk(WydrukRejPZ, pusty), "104_pusty.txt");
}

// Reads the fields from the print source itself, without printing. After Open() it stands on the
// first record, so each row's options are chosen to bring a certain document to the front.
TEST_F(RejPZWydrukTest, HeadingsCategoriesMarkAndMarginPercentOfTheFirstRecord)
{
    struct
    {
        const char *nazwa;
        // Changes the December PZ options, so a row names only what differs. Moving DataOd picks
        // the first document: PZ/2 from the 10th, PZ/5 from the 12th, PZ/6 from the 13th.
        std::function<void(TPWSZZPZ &)> opcje;
        // procent is the margin on the net purchase in whole percent. PZ/7 sells for 40 - 2.96 =
        // 37.04 net against 15, and 22.04 / 15 gives 147; PZ/2 sells for 27.78 against 20, which
        // gives 39.
        const char *naglowek, *kategorie, *znacznik, *procent;
    } tabela[] = {
        {"po korektach ceny", [](TPWSZZPZ &o) { o.CenaPZPoKor = true; o.KontrahID = 101; },
         "Wartości PZ z uwzględnieniem korekt cen zakupu", " ", "", "147"},
        {"oznaczona", [](TPWSZZPZ &o) { o.DataOd = DT(QStringLiteral("2026-12-10 00:00")); },
         "Wartości PZ bez uwzględnienia korekt cen zakupu", " ", "K", "39"},
        // sale without purchase, and neither
        {"bez zakupu", [](TPWSZZPZ &o) { o.DataOd = DT(QStringLiteral("2026-12-12 00:00")); },
         "Wartości PZ bez uwzględnienia korekt cen zakupu", " ", "", "100"},
        {"bez niczego", [](TPWSZZPZ &o) { o.DataOd = DT(QStringLiteral("2026-12-13 00:00")); },
         "Wartości PZ bez uwzględnienia korekt cen zakupu", " ", "", "0"},
        {"korekty", [](TPWSZZPZ &o) { o.Dok = 2; o.OkresPZK = o.KorektyCeny = o.KorektyIlosci = true; },
         "PZ korygujące dla podanego okresu. Korekty ceny. Korekty ilości. ", " ", "", "0"},
        {"korekty dla PZ", [](TPWSZZPZ &o) { o.Dok = 2; o.KorektyIlosci = true; },
         "PZ korygujące dla PZ z podanego okresu czasu. Korekty ilości. ", " ", "", "0"},
        {"kategorie", [](TPWSZZPZ &o) { o.Dok = 3; o.KorektyId = QStringLiteral("2,1"); },
         "Wartości PN korekt dokumentów rozchodu", "KATEGORIA KOREKTY: Uszkodzenie, Zwrot klienta", "", "0"},
        {"MM+", [](TPWSZZPZ &o) { o.Dok = 5; }, "Wartości MM+ przesunięć międzymagazynowych", " ", "", "0"},
    };
    for (const auto &w : tabela) {
        TPWSZZPZ o = opcje(1);
        w.opcje(o);
        TPrnSourceRejPZ zrodlo(WydrukRejPZ, nullptr);
        // The source is given a pointer to o, so o is declared before it and outlives it. The
        // parameters have to be set before Open(), which reads the documents they choose.
        ASSERT_TRUE(zrodlo.SetParams(&o));
        zrodlo.Open();
        // Fields are addressed by number: 2 the heading, 8 the categories, 9 the mark and 180 the
        // percent. With no categories the expected text is a single space, not an empty string.
        EXPECT_EQ(zrodlo.TekstPola(2).toStdString(), w.naglowek) << w.nazwa;
        EXPECT_EQ(zrodlo.TekstPola(8).toStdString(), w.kategorie) << w.nazwa;
        EXPECT_EQ(zrodlo.TekstPola(9).toStdString(), w.znacznik) << w.nazwa;
        EXPECT_EQ(zrodlo.TekstPola(180).toStdString(), w.procent) << w.nazwa;
        zrodlo.Close();
    }
}

} // namespace
} // namespace vask::statements
