// The raw-material receipt written inside the caller's transaction: the
// optional remarks and reason rows, the batch's price, the refused kind.

#include "warehouse/rawmaterials/dokprzychs.h"

#include "db/sql/transaction.h"
#include "dostsurfixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vask::warehouse::test {
namespace {

// Saves a one-line receipt of raw materials through zapisz(), so the tests differ only in the
// remarks, the reason and what they check afterwards.
class DokPrzychSTest : public DostSurTest
{
protected:
    // A KS+ of 'ilosc' sacks of flour at 'cena' a sack, with the given remarks and reason.
    void zapisz(TDokPrzychS &d, const QString &uwagi, qint32 korekta)
    {
        // Comes first, because it clears the header and the lines; a position added before it
        // would be lost.
        d.Nowy();
        d.TypDok = kTypDokKorektaStanowSurowcow;
        d.DodInfo_Uwagi = uwagi;
        // The id alone decides about the reason row: with 0 none is written, although the name and
        // code are filled in below.
        d.KorektaID = korekta;
        d.KorektaNazwa = QStringLiteral("Inwentaryzacja");
        d.KorektaKod = QStringLiteral("INW");
        // 2 sacks = 20 kg at 12.5 a sack, 5 % VAT.
        d.DodajPozDokPrzych(10, 1, 2, 2, 2, 0, 0, Cs("5"), Cs("2"), Cs("12.5"), Cs("25"), Cs("20"));
        // Zapisz() writes within a transaction opened by its caller, so the test must begin and
        // commit it. commitOrThrow() stops the test here if the commit fails, instead of letting
        // later checks read missing rows.
        db::Transaction tx = db::Transaction::begin(db());
        d.Zapisz();
        tx.commitOrThrow();
    }
};

// Remarks of nothing but blanks count as none, yet remarks with some text keep their outer blanks.
// The reason depends on its id alone and can come without remarks.
TEST_F(DokPrzychSTest, RemarksAndReasonRowsOnlyWhenGiven)
{
    const struct
    {
        const char *uwagi;
        qint32 korekta;
        const char *dodatki; // remarks rows, reason rows
    } przypadki[] = {
        {"", 0, "0 0"},
        {"   ", 0, "0 0"},
        {" brak w magazynie ", 3, "1 1"},
        {"", 3, "0 1"},
    };
    for (const auto &p : przypadki) {
        // Clears the rows of the case before, so the counts belong to one document.
        exec(QStringLiteral("delete from dodnagldokprzychs; delete from doc_surowce_in_corr_dict"));
        TDokPrzychS d(db(), &zegar);
        zapisz(d, QString::fromUtf8(p.uwagi), p.korekta);
        ASSERT_GT(d.ID, 0);
        EXPECT_EQ(rows("select (select count(*) from dodnagldokprzychs), (select count(*) from doc_surowce_in_corr_dict)"),
                  p.dodatki)
            << '"' << p.uwagi << "\" reason " << p.korekta;
        if (p.korekta > 0) {
            // Compares the document id within the query, as its value is known only after saving.
            // 46 is the kind set in zapisz().
            EXPECT_EQ(rows(QStringLiteral("select doc_id = %1, doc_type, doc_dict_id, dict_name, dict_code"
                                          " from doc_surowce_in_corr_dict").arg(d.ID)),
                      "true 46 3 Inwentaryzacja INW");
        }
        // Remarks are kept unchanged, blanks and all.
        if (p.dodatki[0] == '1') {
            // The brackets make the blanks at both ends visible in the result.
            EXPECT_EQ(rows("select '[' || uwagi || ']' from dodnagldokprzychs"), "[ brak w magazynie ]");
        }
    }
}

// Checks one saved receipt in its three tables: header, line and batch. The line is priced in
// sacks: 2 x 12.5 = 25, with 5 % VAT of 1.25. The batch holds the same goods as 20 kg but keeps
// 12.5 as its price.
TEST_F(DokPrzychSTest, WritesHeaderLineAndBatchPricedPerPurchaseUnit)
{
    TDokPrzychS d(db(), &zegar);
    zapisz(d, QString(), 0);

    // The number and the date were not set by the test; saving fills them in, the date from the
    // clock passed to the document.
    EXPECT_FALSE(d.NrDok.isEmpty());
    EXPECT_EQ(d.Data, kTerazSur);
    EXPECT_EQ(rows(QStringLiteral("select nagldokprzychsid = %1, nrdok = '%2', typdok, stan, kontrahentid, datawyst"
                                  " from nagldokprzychs").arg(d.ID).arg(d.NrDok)),
              "true true 46 0 0 2026-12-10T10:00:00.000");
    EXPECT_EQ(rows("select poztowid, ilosc, cenazak, wartzak, jmzak, vatzak, vatid, vatsymbol, vatprocent, iloscsprz,"
                   " jmsid, pdpsid, pdrid from pozdokprzychs"),
              "10 2.0000 12.5000 25.0000 2 1.2500 2 2 5.0000 20.0000 1 0 0");
    // Sacks against kilograms, still the sack's price.
    EXPECT_EQ(rows("select s.poztowid, s.ilosc, s.cenazak, s.data from pozmags s join pozdokprzychs p"
                   " on p.pozdokprzychsid = s.pozdokprzychsid"),
              "10 20.0000 12.5000 2026-12-10T10:00:00.000");
    ASSERT_EQ(d.vtPozDokPrzych().size(), 1);
    // Saving also writes the new header id back into the lines held in memory.
    EXPECT_EQ(d.vtPozDokPrzych()[0].NaglDokPrzychSID, d.ID);
}

// The VAT is worked out when the line is added, so nothing has to be saved. Both products go up in
// the fourth decimal; plain cutting would give 0.2299 and 0.5010.
TEST_F(DokPrzychSTest, VatOfALineRoundsToFourDecimals)
{
    TDokPrzychS d(db(), &zegar);
    // 0.9999 x 23 % = 0.229977; 10.0217 x 5 % = 0.501085.
    d.DodajPozDokPrzych(11, 1, 1, 1, 1, 0, 0, Cs("23"), Cs("3"), Cs("0.3333"), Cs("0.9999"), Cs("3"));
    d.DodajPozDokPrzych(11, 1, 1, 2, 2, 0, 0, Cs("5"), Cs("1"), Cs("10.0217"), Cs("10.0217"), Cs("1"));
    ASSERT_EQ(d.vtPozDokPrzych().size(), 2);
    EXPECT_EQ(d.vtPozDokPrzych()[0].VATZak, Cs("0.2300"));
    EXPECT_EQ(d.vtPozDokPrzych()[1].VATZak, Cs("0.5011"));
}

// The document is complete except for its kind, so nothing else can be the reason for the refusal.
// The id and the number must still be unset afterwards.
TEST_F(DokPrzychSTest, KindZeroOrBelowIsRefusedBeforeAnyWrite)
{
    // Taken beforehand, as the fixture may already hold counters; the comparison at the end shows
    // that no new one was added for a refused kind.
    const std::string liczniki = rows("select count(*) from doknrgnr");
    for (const qint32 typ : {0, -46}) {
        TDokPrzychS d(db(), &zegar);
        d.TypDok = typ;
        d.DodInfo_Uwagi = QStringLiteral("opis");
        d.DodajPozDokPrzych(10, 1, 2, 2, 2, 0, 0, Cs("5"), Cs("2"), Cs("12.5"), Cs("25"), Cs("20"));
        db::Transaction tx = db::Transaction::begin(db());
        EXPECT_THROW(d.Zapisz(), std::invalid_argument) << typ;
        // Ends the transaction before the next pass begins its own on the same connection.
        tx.rollback();
        EXPECT_EQ(d.ID, 0);
        EXPECT_TRUE(d.NrDok.isEmpty());
    }
    EXPECT_EQ(rows("select (select count(*) from nagldokprzychs), (select count(*) from pozmags),"
                   " (select count(*) from dodnagldokprzychs)"),
              "0 0 0");
    EXPECT_EQ(rows("select count(*) from doknrgnr"), liczniki);
}

// The document is saved first, so that the id, number, date and lines have something to clear.
TEST_F(DokPrzychSTest, NewClearsTheHeaderAndTheLines)
{
    TDokPrzychS d(db(), &zegar);
    zapisz(d, QString(), 0);
    // Saving leaves these two at 0, so they are set by hand; otherwise the checks for 0 would
    // prove nothing.
    d.KontrahentID = 5;
    d.StanDok = 1;
    d.Nowy();
    EXPECT_EQ(d.ID, 0);
    EXPECT_EQ(d.KontrahentID, 0);
    EXPECT_EQ(d.StanDok, 0);
    EXPECT_TRUE(d.Data.isNull());
    EXPECT_TRUE(d.NrDok.isEmpty());
    EXPECT_TRUE(d.vtPozDokPrzych().isEmpty());
    EXPECT_EQ(d.TypDok, kTypDokKorektaStanowSurowcow);
}

} // namespace
} // namespace vask::warehouse::test
