// Links of invoices to the receipts, delivery notes and positions they cover.

#include "invoicing/dmrefdok.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::invoicing;
using namespace vask::test;

namespace {

class RefDokTest : public StationDatabaseTest
{
protected:
    std::string linki(int typ, int rec)
    {
        return rows(QStringLiteral("select id_typ, id_rec, id_typdotyczy, id_recdotyczy from refdok "
                                   "where id_typ = %1 and id_rec = %2 order by id_recdotyczy").arg(typ).arg(rec));
    }
    std::string linkiPozycji(const char *ids)
    {
        return rows(QStringLiteral("select id_rec, id_recdotyczy from refdok where id_typ = 9 and id_typdotyczy = 9 "
                                   "and id_rec in (%1) order by id_rec, id_recdotyczy").arg(QLatin1String(ids)));
    }
};

} // namespace

TEST_F(RefDokTest, AnInvoiceFromReceiptsGetsOneLinkPerTransactionNumberAndItsPositionsByPrice)
{
    // Receipts 500 (two fuel lines) and 501 (one at the same price, one at another).
    for (const auto &[id, numer, faktura] : {std::tuple{1, 500, 100}, {2, 500, 100}, {3, 501, 100}, {4, 501, 100},
                                             {5, 502, 0}})
        addTransactionLine(db(), {.ID = id, .Numer = numer, .PozTowID = 11, .TypDok = 12, .DokWtornyID = faktura});
    // id, header, transaction line, price, price before discount
    for (const auto &[id, nagl, linia, cena, przed] :
         {std::tuple{11, 0, 1, 600, 600}, {12, 0, 2, 600, 600}, {13, 0, 3, 600, 600}, {14, 0, 4, 650, 650},
          {15, 0, 5, 600, 600}, {21, 100, 0, 600, 600}, {22, 100, 0, 650, 650}, {23, 100, 0, 650, 700}})
        addSalesPosition(db(), {.ID = id, .PozTransakcID = linia, .NaglDokRozchID = nagl, .PozTowID = 11,
                                .CenaJed = cena, .JedSprzedId = 1, .CenaJednPrzedRabatem = przed});
    TdmRefDok dm(db());
    dm.TiePar2FV(100);
    EXPECT_EQ(linki(18, 100), "18 100 103 500 | 18 100 103 501");
    // Receipt 502 belongs to no invoice; position 23 differs in its price before discount.
    EXPECT_EQ(linkiPozycji("21, 22, 23"), "21 11 | 21 12 | 21 13 | 22 14");

    dm.TiePar2FV(100);
    EXPECT_EQ(rows("select count(*) from refdok"), "6");
}

TEST_F(RefDokTest, ACollectiveInvoiceComparesTheLatestCorrectionDatedOnOrBeforeTheInvoice)
{
    // id, kind, kind referred to, document referred to, date
    for (const auto &[id, typ, dotyczyTyp, dotyczy, data] :
         {std::tuple{200, 1, 3, 0, "2024-03-10"}, {201, 3, 0, 200, "2024-03-01"}, {202, 3, 0, 200, "2024-03-02"},
          {210, 29, 3, 201, "2024-03-15"}, {211, 29, 3, 201, "2024-03-05"}, {300, 1, 1, 0, "2024-03-10"},
          {301, 3, 0, 300, "2024-03-01"}})
        addSalesHeader(db(), {.ID = id, .TypDok = qint16(typ), .Data = DT(data), .DotyczyTypDok = qint16(dotyczyTyp),
                              .DotyczyDokID = dotyczy});
    // id, header, position referred to, goods item, price
    for (const auto &[id, nagl, dotyczyPoz, towar, cena] :
         {std::tuple{31, 201, 0, 10, 999}, {32, 201, 0, 15, 300}, {33, 202, 0, 12, 2000}, {35, 210, 31, 10, 888},
          {36, 211, 32, 15, 250}, {41, 200, 0, 10, 999}, {42, 200, 0, 15, 300}, {43, 200, 0, 15, 250},
          {51, 300, 0, 10, 999}, {52, 301, 0, 10, 999}})
        addSalesPosition(db(), {.ID = id, .NaglDokRozchID = nagl, .PozTowID = towar, .CenaJed = cena, .JedSprzedId = 1,
                                .DotyczyPozID = dotyczyPoz});
    TdmRefDok dm(db());
    dm.TieWZ2FVCena(200);
    EXPECT_EQ(linki(18, 200), "18 200 18 201 | 18 200 18 202");
    // The correction after the invoice date is not compared; the earlier one is.
    // Position 33 of the second note matches no invoice position.
    EXPECT_EQ(linkiPozycji("41, 42, 43"), "41 31 | 43 32");

    dm.TieWZ2FVCena(300);
    EXPECT_EQ(linki(18, 300), "");
    EXPECT_EQ(linkiPozycji("51"), "");

    dm.TieWZ2FVRabat(200);
    EXPECT_EQ(rows("select count(*) from refdok"), "4");
}

TEST_F(RefDokTest, TheTransactionHeaderIsStampedIntoEveryPositionOfTheDocument)
{
    addSalesPosition(db(), {.ID = 1, .NaglDokRozchID = 7});
    addSalesPosition(db(), {.ID = 2, .NaglDokRozchID = 7});
    addSalesPosition(db(), {.ID = 3, .NaglDokRozchID = 8});
    TdmRefDok(db()).osUpdateNaglTrID(7, 55);
    EXPECT_EQ(rows("select id, nagltrid from pozdokrozch order by id"), "1 55 | 2 55 | 3 0");
}
