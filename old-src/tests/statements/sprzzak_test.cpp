// Sales and purchase by article over a small December: an invoice sold
// from two lots at two prices, a fuel receipt of 12.34 l invoiced later, a
// plain receipt, a WZ under a collective invoice, an RW, a cancelled and a
// corrected invoice; each branch at sale and at purchase prices, a receipt
// counted once either way, the customer dropping receipts, the criteria
// with the agent's and the owner's groups, and the printouts against their
// golden text.

#include "statements/sprzzak.h"

#include "db/records/odadokprzych.h"
#include "db/records/odadokrozch.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "wydrukzestawien.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

using vask::test::DT;

Currency Cz(const char *s)
{
    return *Currency::fromDecimalString(QString::fromLatin1(s));
}

// What a document header carries beyond its kind, number and date.
struct TNaglowekSprzZak
{
    qint32 kontrah = 0;
    qint16 dotyczy = 0;
    qint32 dokID = 0;
    const char *nrRej = "";
    const char *transakcja = "";
    qint32 stan = 0;
};

class SprzZakTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into dzialypoztow (id, aktywny, nazwa) values (1, 1, 'Sklep'), (2, 1, 'Paliwa')"));
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa, dzialid) values"
                            " (10, 1, 'Napoje', 1), (11, 1, 'Paliwa', 2), (12, 1, 'Art. spożywcze', 1)"));
        exec(QStringLiteral("insert into grupypoztowww (id, aktywny, nazwa) values (20, 1, 'Sklep WW'), (21, 1, 'Stacja WW')"));
        vask::test::addContractor(db(), {.ID = 100, .Nazwa = "Hurtownia Zdrój", .NIP = "5260250274", .Miejscowosc = "Tarnów",
                                         .KodPoczt = "33-100", .UlicaNumer = "Krótka 4"});
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .IndTow = "KAW", .TypPozTow = 2, .GrupaId = 10});
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .IndTow = "ON", .TypPozTow = 1, .GrupaId = 11});
        vask::test::addGoods(db(), {.ID = 3, .Nazwa = "Woda", .IndTow = "WOD", .TypPozTow = 2, .GrupaId = 12});
        exec(QStringLiteral("update poztow set grwgwlasciciela = case id when 1 then 20 else 21 end"));

        // The lots: coffee at 5.00 and 6.00, fuel at 4.50 a litre, water at 1.00.
        lot(1, 1, "10", "500", 2300);
        lot(2, 1, "10", "600", 2300);
        lot(3, 2, "100000", "450", 2300);
        lot(4, 3, "10", "100", 800);

        dokument(1, 1, "FV/1/2026", "2026-12-02 10:00", {.kontrah = 100, .nrRej = "KR 1234"});
        linia(11, 1, 1, "2", 1000, 2000, 2300, 1, {{1, "1"}, {2, "1"}});
        // fuel on a receipt, invoiced later on FV/2
        dokument(3, 1, "FV/2/2026", "2026-12-05 10:00", {.dotyczy = 12});
        linia(21, 0, 2, "1234", 650, 8021, 2300, 12, {{3, "1234"}}, 3);
        linia(32, 3, 2, "1234", 650, 8021, 2300, 0, {}, 0, 21);
        // a plain receipt of water
        linia(31, 0, 3, "1", 200, 200, 800, 12, {{4, "1"}});
        // a WZ under the collective invoice FVZ/1
        dokument(5, 1, "FVZ/1/2026", "2026-12-07 10:00", {.kontrah = 100, .dotyczy = 3, .transakcja = "L"});
        linia(51, 5, 1, "1", 1000, 1000, 2300, 0, {});
        dokument(4, 3, "WZ/1/2026", "2026-12-06 10:00", {.kontrah = 100, .dotyczy = 1, .dokID = 5, .nrRej = "KR 1234"});
        linia(41, 4, 1, "1", 1000, 1000, 2300, 3, {{1, "1"}});
        dokument(6, 4, "RW/1/2026", "2026-12-08 10:00", {});
        linia(61, 6, 3, "2", 200, 400, 800, 4, {{4, "2"}});
        // cancelled and corrected invoices
        dokument(7, 1, "FV/3/2026", "2026-12-09 10:00", {.stan = 1});
        linia(71, 7, 1, "1", 1000, 1000, 2300, 1, {{1, "1"}});
        dokument(8, 1, "FV/4/2026", "2026-12-09 11:00", {.stan = 4});
        linia(81, 8, 1, "1", 1000, 1000, 2300, 1, {{1, "1"}});
    }

    void lot(qint32 id, qint32 towar, const char *ilosc, const char *cena, qint16 vat)
    {
        db::TRecPozDokPrzych p;
        p.ID = id;
        p.PozTowID = towar;
        p.Ilosc = p.IloscSprz = Cz(ilosc);
        p.CenaJed = Cz(cena);
        p.VatProcent = vat;
        vask::test::insertRow(db(), db::TPozDokPrzychDAccess::Desc(), QStringLiteral("pozdokprzych"), p);
        vask::test::addBatch(db(), {.ID = id, .PozTowId = towar, .PozDokPrzychId = id, .Ilosc = Cz(ilosc), .MagazynId = 1});
    }

    void dokument(qint32 id, qint16 typ, const char *nr, const char *data, TNaglowekSprzZak n)
    {
        vask::test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QString::fromLatin1(nr),
                                          .Data = DT(QString::fromLatin1(data)), .KontrahID = n.kontrah,
                                          .DotyczyTypDok = n.dotyczy, .DotyczyDokID = n.dokID,
                                          .StanDokumentu = n.stan, .TypTransakcji = QString::fromLatin1(n.transakcja),
                                          .NumerRej = QString::fromLatin1(n.nrRej)});
        m_daty[id] = DT(QString::fromLatin1(data));
    }

    // An issue line; with a transaction kind also its transaction line (the
    // document's date, or December 3rd for a receipt) and what it took from
    // the lots.
    void linia(qint32 id, qint32 dokument, qint32 towar, const char *ilosc, qint32 cena, qint32 kwota, qint16 vat,
               qint16 typTr, std::initializer_list<std::pair<qint32, const char *>> loty, qint32 dokWtorny = 0,
               qint32 pozTr = 0)
    {
        const Currency q = Cz(ilosc);
        if (typTr != 0) {
            vask::test::addTransactionLine(db(), {.ID = id, .PozTowID = towar,
                                                  .Data = m_daty.value(dokument, DT(QStringLiteral("2026-12-03 12:00"))),
                                                  .TypDok = typTr, .VatWartProc = vat, .Ilosc = q, .CenaJedn = cena,
                                                  .DokWtornyID = dokWtorny});
            pozTr = id;
        }
        vask::test::addSalesPosition(db(), {.ID = id, .PozTransakcID = pozTr, .NaglDokRozchID = dokument, .PozTowID = towar,
                                            .Ilosc = q, .VatWartProc = vat, .CenaJed = cena, .Kwota = kwota});
        qint32 n = 0;
        for (const auto &[lot, ile] : loty) {
            db::TRecPozTrPozMag m;
            m.ID = id * 10 + ++n;
            m.PozMagID = lot;
            m.PozTrID = id;
            m.Ilosc = Cz(ile);
            vask::test::insertRow(db(), db::TPozTrPozMagDAccess::Desc(), QStringLiteral("poztrpozmag"), m);
        }
    }

    static TPSSprzZak opcje(const std::vector<int> &dok, bool zakup)
    {
        TPSSprzZak o;
        o.ODData = DT(QStringLiteral("2026-12-01 00:00"));
        o.DoData = DT(QStringLiteral("2026-12-31 23:59"));
        for (int d : dok)
            o.DokSet.set(std::size_t(d));
        o.RodzFakt = 3;
        o.Zakup = zakup;
        return o;
    }

    // "name@price quantity value/VAT;" (with the criterion's group first).
    std::string wiersze(const TPSSprzZak &o)
    {
        const auto q = TdmRapSprzZak(db()).OtworzMat(o, false);
        std::string s;
        while (q->next()) {
            const auto c = [&](const char *k) {
                QString t = q->currency(QString::fromLatin1(k)).toDecimalString(2);
                return t.toStdString();
            };
            if (o.Kryterium >= 3 && o.Kryterium <= 7)
                s += "[" + q->text(QStringLiteral("GrupaNazwa")).toStdString() + "] ";
            if (o.Kryterium == 2)
                s += "[" + q->text(QStringLiteral("NrRej")).toStdString() + "] ";
            s += q->text(QStringLiteral("PozTowNazwa")).toStdString() + "@" + c("Cena") + " " + c("Ilosc") + " "
                + c("Wartosc") + "/" + c("VATWart") + ";";
        }
        return s;
    }

    QHash<qint32, QDateTime> m_daty;
};

TEST_F(SprzZakTest, EachBranchCountsItsLinesAtSalePrices)
{
    struct
    {
        const char *nazwa;
        std::vector<int> dok;
        qint32 rodzFakt;
        bool pierwotne;
        qint32 kontrah;
        const char *wynik;
    } const tabela[] = {
        // A: single invoices, the invoiced receipt by its invoice
        {"FV pojedyncze", {1}, 1, false, 0, "Kawa@10.00 2.00 20.00/3.74;ON@6.50 12.34 80.21/15.00;"},
        {"FV pojedyncze, paragony pierwotne", {1}, 1, true, 0, "Kawa@10.00 2.00 20.00/3.74;"},
        {"FV zbiorcze", {1}, 2, false, 0, "Kawa@10.00 1.00 10.00/1.87;"},
        {"WZ i RW", {3, 4}, 3, false, 0, "Kawa@10.00 1.00 10.00/1.87;Woda@2.00 2.00 4.00/0.30;"},
        // B: the receipts not invoiced, or all of them by the receipt
        {"paragony", {12}, 3, false, 0, "Woda@2.00 1.00 2.00/0.15;"},
        {"paragony pierwotne", {12}, 3, true, 0, "ON@6.50 12.34 80.21/15.00;Woda@2.00 1.00 2.00/0.15;"},
        // counted once either way
        {"FV i paragony", {1, 12}, 1, false, 0, "Kawa@10.00 2.00 20.00/3.74;ON@6.50 12.34 80.21/15.00;Woda@2.00 1.00 2.00/0.15;"},
        {"FV i paragony pierwotne", {1, 12}, 1, true, 0,
         "Kawa@10.00 2.00 20.00/3.74;ON@6.50 12.34 80.21/15.00;Woda@2.00 1.00 2.00/0.15;"},
        // a customer drops the receipts; receipts alone with one print nothing
        {"klient", {1, 12}, 1, false, 100, "Kawa@10.00 2.00 20.00/3.74;"},
        {"paragony klienta", {12}, 3, false, 100, ""},
    };
    for (const auto &w : tabela) {
        TPSSprzZak o = opcje(w.dok, false);
        o.RodzFakt = w.rodzFakt;
        o.Pierwotne = w.pierwotne;
        o.KontrahentID = w.kontrah;
        EXPECT_EQ(wiersze(o), w.wynik) << w.nazwa;
    }
}

TEST_F(SprzZakTest, EachBranchCountsTheLotsItTookAtPurchasePrices)
{
    struct
    {
        const char *nazwa;
        std::vector<int> dok;
        qint32 rodzFakt;
        bool pierwotne;
        const char *wynik;
    } const tabela[] = {
        // C: two lots at two prices, two lines
        {"FV bezpośrednie", {1}, 1, true, "Kawa@5.00 1.00 5.00/1.15;Kawa@6.00 1.00 6.00/1.38;"},
        // D: the invoiced receipt's 12.34 l as taken
        {"FV z paragonów", {1}, 1, false, "Kawa@5.00 1.00 5.00/1.15;Kawa@6.00 1.00 6.00/1.38;ON@4.50 12.34 55.53/12.77;"},
        // E: the WZ under the collective invoice
        {"FV zbiorcze", {1}, 2, false, "Kawa@5.00 1.00 5.00/1.15;"},
        // G: WZ and RW
        {"WZ i RW", {3, 4}, 3, false, "Kawa@5.00 1.00 5.00/1.15;Woda@1.00 2.00 2.00/0.16;"},
        // F: the receipts not invoiced, or all by the receipt
        {"paragony", {12}, 3, false, "Woda@1.00 1.00 1.00/0.08;"},
        {"paragony pierwotne", {12}, 3, true, "ON@4.50 12.34 55.53/12.77;Woda@1.00 1.00 1.00/0.08;"},
        {"FV i paragony", {1, 12}, 1, false,
         "Kawa@5.00 1.00 5.00/1.15;Kawa@6.00 1.00 6.00/1.38;ON@4.50 12.34 55.53/12.77;Woda@1.00 1.00 1.00/0.08;"},
        {"FV i paragony pierwotne", {1, 12}, 1, true,
         "Kawa@5.00 1.00 5.00/1.15;Kawa@6.00 1.00 6.00/1.38;ON@4.50 12.34 55.53/12.77;Woda@1.00 1.00 1.00/0.08;"},
    };
    for (const auto &w : tabela) {
        TPSSprzZak o = opcje(w.dok, true);
        o.RodzFakt = w.rodzFakt;
        o.Pierwotne = w.pierwotne;
        EXPECT_EQ(wiersze(o), w.wynik) << w.nazwa;
    }
    EXPECT_THROW(UtworzZapytanieSprzZak(opcje({}, true), false), std::invalid_argument);
}

TEST_F(SprzZakTest, CriteriaSelectAndGroupByTheAgentsOrTheOwnersGroups)
{
    struct
    {
        const char *nazwa;
        quint16 kryterium;
        qint32 dane;
        quint16 typy;
        const char *wynik;
    } const tabela[] = {
        {"grupy ajenta", 3, 0, 0,
         "[Art. spożywcze] Woda@2.00 3.00 6.00/0.45;[Napoje] Kawa@10.00 2.00 20.00/3.74;[Paliwa] ON@6.50 12.34 80.21/15.00;"},
        {"grupy właściciela", 4, 0, 0,
         "[Sklep WW] Kawa@10.00 2.00 20.00/3.74;[Stacja WW] ON@6.50 12.34 80.21/15.00;[Stacja WW] Woda@2.00 3.00 6.00/0.45;"},
        // two groups of the department, a section each by name
        {"dział", 5, 1, 0, "[Art. spożywcze] Woda@2.00 3.00 6.00/0.45;[Napoje] Kawa@10.00 2.00 20.00/3.74;"},
        {"grupa ajenta", 6, 11, 0, "[Paliwa] ON@6.50 12.34 80.21/15.00;"},
        {"grupa właściciela", 7, 21, 0, "[Stacja WW] ON@6.50 12.34 80.21/15.00;[Stacja WW] Woda@2.00 3.00 6.00/0.45;"},
        {"typy", 8, 0, 1, "ON@6.50 12.34 80.21/15.00;"},
        // no kind ticked lets no goods through
        {"żaden typ", 8, 0, 0, ""},
        {"towar", 9, 3, 0, "Woda@2.00 3.00 6.00/0.45;"},
    };
    for (const auto &w : tabela) {
        TPSSprzZak o = opcje({1, 4, 12}, false);
        o.RodzFakt = 1;
        o.Kryterium = w.kryterium;
        o.KryteriumData = w.dane;
        o.PozTowTypSet = w.typy;
        EXPECT_EQ(wiersze(o), w.wynik) << w.nazwa;
    }
    TPSSprzZak o = opcje({1, 3}, false);
    o.Kryterium = 2;
    // the invoice and the WZ of one vehicle in one line
    EXPECT_EQ(wiersze(o), "[] Kawa@10.00 1.00 10.00/1.87;[] ON@6.50 12.34 80.21/15.00;[KR 1234] Kawa@10.00 3.00 30.00/5.61;")
        << "by registration";
}

class SprzZakWydrukTest : public SprzZakTest
{
protected:
    void SetUp() override
    {
        SprzZakTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(druk.start(db()));
        RegisterSprzZakPrint();
        UstawSesjeSprzZak(db());
    }

    void TearDown() override
    {
        UstawSesjeSprzZak(QSqlDatabase());
        druk.stop();
        SprzZakTest::TearDown();
    }

    static void jakWzorzec(TPSSprzZak o, const char *nazwa)
    {
        WydrukZestawienTestowy::jakWzorzec(WydrukZestawienTestowy::wydruk(WydrukSprzZak, &o),
                                           QStringLiteral(VASK_STATEMENTS_GOLDEN "/sprzzak/") + QString::fromLatin1(nazwa));
    }

    WydrukZestawienTestowy druk;
};

TEST_F(SprzZakWydrukTest, TheStatementPrintsAtSaleAndPurchasePricesAsItsGoldenText)
{
    TPSSprzZak o = opcje({1, 3, 4, 12}, false);
    o.Kryterium = 3;
    jakWzorzec(o, "91_sprzedaz_grupy.txt");
    o = opcje({1, 3, 4, 12}, true);
    o.KontrahentID = 100;
    jakWzorzec(o, "91_zakup_klient.txt");
}

} // namespace
} // namespace vask::statements
