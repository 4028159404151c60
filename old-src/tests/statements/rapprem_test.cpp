// The premium-goods report over a small December: lines credited to their
// own recommender or to the document's or transaction's user, corrections
// of kinds 10 and 29 as differences, a receipt return by its sale date,
// invoices of receipts or WZ left out, an invoice without a source kind
// counted, a recommender who is no user left out; the filters, both orders,
// and the printouts against their golden text.

#include "statements/rapprem.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "wydrukzestawien.h"

#include <QDate>

#include <stdexcept>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

using vask::test::DT;

// Seeds sales small enough to add up by hand. Amounts are given in hundredths, and so are
// quantities of the fuel ON: "800" reads back as 8.00, while "1" of coffee is one piece. The
// expected strings below and the golden printouts of the derived fixture both rest on these rows,
// so a row added here can change them all.
class RapPremTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone, not this one; without
        // the return the inserts would go on against a database that may not be open.
        if (HasFatalFailure())
            return;
        vask::test::addUser(db(), {.ID = 8, .LogName = "anna", .Imie = "Anna", .Nazwisko = "Nowak"});
        vask::test::addUser(db(), {.ID = 9, .LogName = "piotr", .Imie = "Piotr", .Nazwisko = "Zięba"});
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .TypPozTow = 2});
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .TypPozTow = 1});
        vask::test::addGoods(db(), {.ID = 3, .Nazwa = "Woda", .TypPozTow = 2});

        // FV/1 by Anna, its coffee corrected from 2 to 1 on FVK/1
        dokument(10, 1, "FV/1/2026", "2026-12-02 10:00", 8);
        linia(11, 10, 1, "2", 2000, 0);
        dokument(20, 10, "FVK/1/2026", "2026-12-04 10:00", 8);
        linia(21, 20, 1, "1", 1000, 0, 11);
        // FV/2 by Anna, its water recommended by Piotr
        dokument(30, 1, "FV/2/2026", "2026-12-03 10:00", 8);
        linia(31, 30, 3, "1", 500, 9);
        // WZ/1 of 10 l by Piotr, corrected to 8 l on its WZ correction
        dokument(40, 3, "WZ/1/2026", "2026-12-05 10:00", 9);
        linia(41, 40, 2, "1000", 6000, 0);
        dokument(50, 29, "WZK/1/2026", "2026-12-06 10:00", 9, 3);
        // 800 - 1000 hundredths is -2 l and 48.00 - 60.00 is -12.00, so the WZ ends at 8.00 l and
        // 48.00.
        linia(51, 50, 2, "800", 4800, 0, 41);
        // invoices of receipts and of WZ count through those
        dokument(60, 1, "FV/3/2026", "2026-12-07 10:00", 8, 12);
        linia(61, 60, 1, "5", 5000, 0);
        dokument(70, 1, "FV/4/2026", "2026-12-07 11:00", 8, 3);
        linia(71, 70, 1, "5", 5000, 0);
        // an invoice whose source kind is unknown counts
        dokument(80, 1, "FV/5/2026", "2026-12-08 10:00", 8);
        // dokument() writes 0 when no source kind is given, so the null has to be set afterwards.
        // In SQL a comparison with null is not true, and a plain exclusion of kinds 12 and 3 would
        // lose this invoice.
        exec(QStringLiteral("update nagldokrozch set dotyczytypdok = null where id = 80"));
        linia(81, 80, 3, "1", 500, 0);
        // no user behind the recommender; not premium; not numbered
        dokument(90, 1, "FV/6/2026", "2026-12-08 11:00", 8);
        linia(91, 90, 1, "1", 1000, 99);
        linia(92, 90, 1, "1", 1000, 0, 0, false);
        dokument(100, 1, "", "2026-12-08 12:00", 8);
        linia(101, 100, 1, "1", 1000, 0);

        // receipt line by Piotr's transaction: 3 coffees; one back by the
        // receipt's sale date
        vask::test::addTransactionLine(db(), {.ID = 200, .PozTowID = 1, .Data = DT("2026-12-06 12:00"), .TypDok = 12,
                                              .UzytkownikID = 9, .Ilosc = Currency::fromInt(3)});
        linia(201, 0, 1, "3", 3000, 0, 0, true, 200);
        // The return is dated January, outside the reported month, and its DataSprzedazy brings it
        // into December: 3 - 1 = 2 coffees for 20.00.
        vask::test::addSalesHeader(db(), {.ID = 210, .TypDok = 17, .NrDok = "ZP/1/2026", .Data = DT("2027-01-03 10:00"),
                                          .UzytkownikId = 9, .DataSprzedazy = DT("2026-12-06 12:00")});
        linia(211, 210, 1, "1", 1000, 0);
    }

    void dokument(qint32 id, qint16 typ, const char *nr, const char *data, qint32 uzytkownik, qint16 dotyczy = 0)
    {
        vask::test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QString::fromLatin1(nr),
                                          .Data = DT(QString::fromLatin1(data)), .UzytkownikId = uzytkownik,
                                          .DotyczyTypDok = dotyczy});
    }

    // A polecajacy of 0 means no recommender, so the credit falls to the user of the document or
    // transaction. dodID names the position being corrected and pozTr the transaction line; 0
    // leaves either unlinked.
    void linia(qint32 id, qint32 dokument, qint32 towar, const char *ilosc, qint32 kwota, qint32 polecajacy,
               qint32 dodID = 0, bool premiowany = true, qint32 pozTr = 0)
    {
        vask::test::addSalesPosition(db(), {.ID = id, .PozTransakcID = pozTr, .NaglDokRozchID = dokument,
                                            .PozTowID = towar,
                                            .Ilosc = *Currency::fromDecimalString(QString::fromLatin1(ilosc)),
                                            .DodID = dodID, .Kwota = kwota});
        // The premium flag and the recommender are not passed to the builder above, so they are
        // written once the row exists.
        exec(QStringLiteral("update pozdokrozch set premiowany = %1, uzytkownikid = %2 where id = %3")
                 .arg(premiowany ? 1 : 0)
                 .arg(polecajacy)
                 .arg(id));
    }

    static TPSRapPrem opcje()
    {
        TPSRapPrem o;
        o.DataOd = DT(QStringLiteral("2026-12-01 00:00"));
        o.DataDo = DT(QStringLiteral("2026-12-31 23:59"));
        return o;
    }

    // Joins the rows in the order the query gives them, so a comparison checks the sorting as well
    // as the sums. The TRapPrem object is a temporary that is gone after the first statement,
    // while q is read on; the query it returns must not depend on it.
    std::string wiersze(const TPSRapPrem &o)
    {
        const auto q = TRapPrem(db()).OtworzRap(o);
        std::string s;
        while (q->next())
            s += (q->text(QStringLiteral("Nazwisko")) + QLatin1Char(' ') + q->text(QStringLiteral("Nazwa")) + QLatin1Char(' ')
                  + q->currency(QStringLiteral("Ilosc")).toDecimalString(2) + QLatin1Char(' ')
                  + q->currency(QStringLiteral("Kwota")).toDecimalString(2) + QLatin1Char(';'))
                     .toStdString();
        return s;
    }
};

TEST_F(RapPremTest, PremiumLinesAreCreditedAndCountedOnceEach)
{
    // A 0 in polecajacy or towar switches that filter off. sortowanie 0 orders by person and then
    // goods, 1 by goods and then person. faktury covers the WZ too, so without receipts the one
    // row to go is user 9's coffee, which comes from the receipt and its return.
    struct
    {
        const char *nazwa;
        bool faktury, paragony;
        qint32 polecajacy, towar, sortowanie;
        const char *wynik;
    } const tabela[] = {
        {"wszystko", true, true, 0, 0, 0,
         "Nowak Kawa 1.00 10.00;Nowak Woda 1.00 5.00;Zięba Kawa 2.00 20.00;Zięba ON 8.00 48.00;Zięba Woda 1.00 5.00;"},
        {"faktury i WZ", true, false, 0, 0, 0,
         "Nowak Kawa 1.00 10.00;Nowak Woda 1.00 5.00;Zięba ON 8.00 48.00;Zięba Woda 1.00 5.00;"},
        {"paragony ze zwrotem", false, true, 0, 0, 0, "Zięba Kawa 2.00 20.00;"},
        {"jeden polecający", true, true, 8, 0, 0, "Nowak Kawa 1.00 10.00;Nowak Woda 1.00 5.00;"},
        {"jeden towar", true, true, 0, 3, 0, "Nowak Woda 1.00 5.00;Zięba Woda 1.00 5.00;"},
        {"według towarów", true, true, 0, 0, 1,
         "Nowak Kawa 1.00 10.00;Zięba Kawa 2.00 20.00;Zięba ON 8.00 48.00;Nowak Woda 1.00 5.00;Zięba Woda 1.00 5.00;"},
    };
    for (const auto &w : tabela) {
        TPSRapPrem o = opcje();
        o.Faktury = w.faktury;
        o.Paragony = w.paragony;
        o.PolecajacyID = w.polecajacy;
        o.PozTowID = w.towar;
        o.Sortowanie = w.sortowanie;
        EXPECT_EQ(wiersze(o), w.wynik) << w.nazwa;
    }
    // With neither kind chosen there is nothing to select: the check returns the text for the
    // user, and building the query throws instead of giving SQL. Valid options give an empty text.
    TPSRapPrem o = opcje();
    o.Faktury = o.Paragony = false;
    EXPECT_EQ(SprawdzOpcjeRapPrem(o), "Wybierz przynajmniej jeden typ dokumentu !");
    EXPECT_THROW(TRapPrem::Tekst(o), std::invalid_argument);
    EXPECT_EQ(SprawdzOpcjeRapPrem(opcje()), "");
}

class RapPremWydrukTest : public RapPremTest
{
protected:
    void SetUp() override
    {
        RapPremTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(druk.start(db()));
        RegisterRapPremPrint();
        UstawSesjeRapPrem(db());
    }

    // Undoes SetUp in reverse, taking the connection away from the report before the base class
    // ends the database. GoogleTest calls TearDown even after a fatal failure in SetUp, so this
    // can run when druk was not started.
    void TearDown() override
    {
        UstawSesjeRapPrem(QSqlDatabase());
        druk.stop();
        RapPremTest::TearDown();
    }

    // The options come by value because the printout is handed a pointer to them; the caller's
    // copy stays as it was for the next case.
    static void jakWzorzec(TPSRapPrem o, const char *nazwa)
    {
        WydrukZestawienTestowy::jakWzorzec(WydrukZestawienTestowy::wydruk(WydrukRapPrem, &o),
                                           QStringLiteral(VASK_STATEMENTS_GOLDEN "/rapprem/") + QString::fromLatin1(nazwa));
    }

    WydrukZestawienTestowy druk;
};

TEST_F(RapPremWydrukTest, TheReportPrintsByPersonByGoodsSummedAndEmptyAsItsGoldenText)
{
    jakWzorzec(opcje(), "193_polecajacy.txt");
    TPSRapPrem o = opcje();
    o.Sortowanie = 1;
    o.Zbiorczo = true;
    o.PozTowID = 1;
    jakWzorzec(o, "193_towary_zbiorczo.txt");
    // Starting from fresh options drops the sorting, summary and goods filter set above, so the
    // empty printout differs from the first one by its dates alone.
    o = opcje();
    o.DataOd = DT(QStringLiteral("2025-01-01 00:00"));
    o.DataDo = DT(QStringLiteral("2025-01-31 23:59"));
    jakWzorzec(o, "193_pusty.txt");
}

} // namespace
} // namespace vask::statements
