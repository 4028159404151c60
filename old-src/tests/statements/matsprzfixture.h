#pragma once

// The seeded December of the sales-margin statement's tests: goods, issue
// documents, corrections and till receipts, and the statement's rows as text.

#include "statements/matsprz.h"

#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <functional>

namespace vask::statements {

using test::DT;

inline constexpr qint32 kBenzyna = 1, kKawa = 2, kMyjnia = 3, kHotdog = 4;
inline constexpr qint32 kGotowka = 16777216;

struct Przypadek
{
    const char *nazwa;
    std::function<void(TPSMatSprz &)> opcje;
    const char *wynik;
};

// Goods: fuel in group "Paliwa", coffee and a car wash (fuel bit among
// others) in "Napoje" of department 5, a hot dog without a group.
// Documents of December 2026 (VAT per line in the comments):
//  1 FV single, customer 100, user 7: coffee 100.00 @23 (18.70)
//  2 FV from receipt 1, customer 100: coffee 20.00 (3.74); receipt 1 invoiced
//  3 FV of WZ on credit: fuel 45.50 l, 273.00 (51.05)
//  4 FV of WZ in cash: coffee 5.00 (0.93)
//  5 WZ on credit, reg. "KR 123": car wash 30.00 @8 (2.22)
//  6 WZ in cash: car wash 40.00 @8 (2.96)
//  7 RW: 2 hot dogs 100.00 @8 (7.41)
//  8, 9, 10 RN of kinds CK, IW, MN: coffee 7.00 (1.31), 8.00 (1.50), 9.00 (1.68)
//  11 correction of 1 to zero, customer changed to 102, user 7
//  12 correction of WZ 5 to zero
//  receipt 2, user 7, customer 100: hot dog 10.00 @8 (0.74); 13 its return
//  14 FV in the last second of the month: fuel 1 l, 6.00 (1.12)
//  15 FV of January, 16 an unnumbered FV: never counted
class MatSprzTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa, dzialid) values "
                            "(10, 1, 'Paliwa', 4), (11, 1, 'Napoje', 5)"));
        goods(kBenzyna, "Benzyna", "P01", 1, 10);
        goods(kKawa, "Kawa", "A02", 2, 11);
        goods(kMyjnia, "Myjnia", "U05", 3, 11);
        goods(kHotdog, "Hotdog", "A09", 2, 0);

        doc({.ID = 1, .TypDok = 1, .NrDok = "FV/1", .Data = DT("2026-12-05 10:00"), .KontrahID = 100, .UzytkownikId = 7});
        line(1, 1, kKawa, "1", 10000, 2300, 0, "5901234");
        doc({.ID = 2, .TypDok = 1, .NrDok = "FV/2", .Data = DT("2026-12-06 10:00"), .KontrahID = 100, .UzytkownikId = 8,
             .DotyczyTypDok = 12});
        line(2, 2, kKawa, "1", 2000, 2300);
        receipt(1, 3, kKawa, 2000, 2300, 8, 2, 0);
        doc({.ID = 3, .TypDok = 1, .NrDok = "FV/3", .Data = DT("2026-12-10 10:00"), .KontrahID = 101, .DotyczyTypDok = 3});
        line(4, 3, kBenzyna, "4550", 27300, 2300);
        doc({.ID = 4, .TypDok = 1, .NrDok = "FV/4", .Data = DT("2026-12-11 10:00"), .KontrahID = 101, .DotyczyTypDok = 3,
             .StanDokumentu = kGotowka});
        line(5, 4, kKawa, "1", 500, 2300);
        doc({.ID = 5, .TypDok = 3, .NrDok = "WZ/1", .Data = DT("2026-12-12 10:00"), .KontrahID = 101, .NumerRej = "KR 123"});
        line(6, 5, kMyjnia, "1", 3000, 800);
        doc({.ID = 6, .TypDok = 3, .NrDok = "WZ/2", .Data = DT("2026-12-12 11:00"), .KontrahID = 101,
             .StanDokumentu = kGotowka});
        line(7, 6, kMyjnia, "1", 4000, 800);
        doc({.ID = 7, .TypDok = 4, .NrDok = "RW/1", .Data = DT("2026-12-13 10:00")});
        line(8, 7, kHotdog, "2", 10000, 800);
        doc({.ID = 8, .TypDok = 18, .NrDok = "RN/1", .Data = DT("2026-12-14 10:00"), .TypTransakcji = "CK"});
        line(9, 8, kKawa, "1", 700, 2300);
        doc({.ID = 9, .TypDok = 18, .NrDok = "RN/2", .Data = DT("2026-12-14 11:00"), .TypTransakcji = "IW"});
        line(10, 9, kKawa, "1", 800, 2300);
        doc({.ID = 10, .TypDok = 18, .NrDok = "RN/3", .Data = DT("2026-12-14 12:00"), .TypTransakcji = "MN"});
        line(11, 10, kKawa, "1", 900, 2300);
        doc({.ID = 11, .TypDok = 10, .NrDok = "FVK/1", .Data = DT("2026-12-20 10:00"), .KontrahID = 102, .UzytkownikId = 7,
             .DotyczyDokID = 1});
        line(12, 11, kKawa, "0", 0, 2300, 1);
        doc({.ID = 12, .TypDok = 29, .NrDok = "WZK/1", .Data = DT("2026-12-21 10:00"), .KontrahID = 101,
             .DotyczyTypDok = 3, .DotyczyDokID = 5});
        line(13, 12, kMyjnia, "0", 0, 800, 6);
        receipt(2, 14, kHotdog, 1000, 800, 7, 0, 100);
        doc({.ID = 13, .TypDok = 17, .NrDok = "ZW/1", .Data = DT("2026-12-16 10:00"),
             .DataSprzedazy = DT("2026-12-15 10:00")});
        line(15, 13, kHotdog, "1", 1000, 800, 14);
        doc({.ID = 14, .TypDok = 1, .NrDok = "FV/9", .Data = DT("2026-12-31 23:59:59.6")});
        line(16, 14, kBenzyna, "100", 600, 2300);
        doc({.ID = 15, .TypDok = 1, .NrDok = "FV/10", .Data = DT("2027-01-01 00:00")});
        line(17, 15, kBenzyna, "10000", 60000, 2300);
        doc({.ID = 16, .TypDok = 1, .Data = DT("2026-12-07 10:00")});
        line(18, 16, kKawa, "1", 99900, 2300);
    }

    void goods(qint32 id, const char *nazwa, const char *ind, qint16 typ, qint32 grupa)
    {
        test::addGoods(db(), {.ID = id, .Nazwa = QString::fromUtf8(nazwa), .IndTow = QString::fromUtf8(ind),
                              .TypPozTow = typ, .GrupaId = grupa});
    }
    void doc(const test::SalesHeader &h) { test::addSalesHeader(db(), h); }
    void line(qint32 id, qint32 doc, qint32 towar, const char *ilosc, qint32 kwota, qint16 vat, qint32 dodId = 0,
              const char *ean = "")
    {
        test::addSalesPosition(db(), {.ID = id, .NaglDokRozchID = doc, .PozTowID = towar, .Ilosc = test::C(ilosc),
                                      .VatWartProc = vat, .DodID = dodId, .Kwota = kwota, .EAN = QString::fromUtf8(ean)});
    }
    // A till receipt of one line of the document line 'pozId'; 'wtorny' the
    // invoice made from it.
    void receipt(qint32 id, qint32 pozId, qint32 towar, qint32 kwota, qint16 vat, qint32 user, qint32 wtorny,
                 qint32 klient)
    {
        test::addTransactionLine(db(), {.ID = id, .Numer = id, .PozTowID = towar, .Data = DT("2026-12-15 10:00"),
                                        .TypDok = 12, .UzytkownikID = user, .DokWtornyID = wtorny});
        test::addSalesPosition(db(), {.ID = pozId, .PozTransakcID = id, .PozTowID = towar, .Ilosc = test::C("1"),
                                      .VatWartProc = vat, .Kwota = kwota, .NaglTrID = id});
        test::addSaleTransactionHeader(db(), {.NaglTrID = id, .KontrahID = klient});
    }

    // The statement's rows: "group/name quantity gross VAT", the group part
    // being whatever grouping column the options give.
    std::string statement(const TPSMatSprz &o, bool ean = false)
    {
        QString blad;
        const auto q = UtworzZapytanieMatSprz(o, db(), ean, &blad);
        if (!q)
            return "refused: " + blad.toStdString();
        QStringList out;
        while (q->next()) {
            const WierszMatSprz w = CzytajWierszMatSprz(*q);
            QString grupa = w.GrupaNazwa + w.NrRej;
            if (o.Kryterium == 7)
                grupa = QString::number(w.TypPozTow);
            out << QStringLiteral("%1/%2%3 %4 %5 %6")
                       .arg(grupa, w.PozTowNazwa, w.EAN.isEmpty() ? QString() : QStringLiteral("#") + w.EAN,
                            w.Ilosc.toDecimalString(3), w.SprzedazBrutto.toDecimalString(2),
                            w.VATWartSprz.toDecimalString(2));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    // Lots of December: coffee at 2.00 (FV/1's line and receipt 1, which FV/2
    // was made from), hot dogs at 3.00 (the RW and receipt 2), fuel at 4.00 and
    // 5.00: WZ/9 took 20 l and 30 l of them (4.60 a litre), was corrected to
    // 45.50 l before FV/3 was made of it, and FV/3 was corrected to 40 l. FV/2
    // has a price-only correction to 15.00.
    void partieGrudnia()
    {
        exec(QStringLiteral(
            "insert into pozdokprzych (id, poztowid, ilosc, iloscsprz, cenajed, iloscpoksprz, zakupnetto, vatprocent) values "
            "(501, 2, 10, 10, 200, 0, 0, 2300), (502, 4, 8, 8, 250, 5, 15, 800), (503, 1, 1000, 1000, 400, 0, 0, 2300),"
            " (505, 1, 100, 100, 450, 80, 400, 2300);"
            "update pozdokrozch set poztransakcid = 900 + id where id in (1, 8);"
            "insert into poztrpozmag (pozmagid, poztrid, ilosc) values (601, 901, 1), (601, 1, 1), (602, 908, 2),"
            " (602, 2, 1), (603, 930, 2000), (605, 930, 3000);"
            "insert into refdok (id_typ, id_rec, id_typdotyczy, id_recdotyczy) values (9, 2, 9, 3), (9, 4, 9, 30),"
            " (18, 2, 103, 1), (18, 3, 18, 20)"));
        for (const auto &[lot, goods] : {std::pair{601, kKawa}, {602, kHotdog}, {603, kBenzyna}, {605, kBenzyna}})
            test::addBatch(db(), {.ID = lot, .PozTowId = goods, .PozDokPrzychId = lot - 100});
        doc({.ID = 20, .TypDok = 3, .NrDok = "WZ/9", .Data = DT("2026-12-09 10:00"), .KontrahID = 101, .DotyczyDokID = 3});
        test::addSalesPosition(db(), {.ID = 30, .PozTransakcID = 930, .NaglDokRozchID = 20, .PozTowID = kBenzyna,
                                      .Ilosc = test::C("5000"), .VatWartProc = 2300, .Kwota = 30000});
        doc({.ID = 23, .TypDok = 29, .NrDok = "WZK/9", .Data = DT("2026-12-09 12:00"), .KontrahID = 101,
             .DotyczyTypDok = 3, .DotyczyDokID = 20, .StanDokumentu = 2048});
        line(31, 23, kBenzyna, "4550", 27300, 2300, 30);
        doc({.ID = 21, .TypDok = 10, .NrDok = "FVK/3", .Data = DT("2026-12-22 10:00"), .KontrahID = 101,
             .DotyczyTypDok = 3, .DotyczyDokID = 3, .StanDokumentu = 2048});
        line(32, 21, kBenzyna, "4000", 24000, 2300, 4);
        doc({.ID = 22, .TypDok = 10, .NrDok = "FVK/2", .Data = DT("2026-12-23 10:00"), .KontrahID = 100,
             .DotyczyTypDok = 12, .DotyczyDokID = 2});
        line(33, 22, kKawa, "1", 1500, 2300, 2);
    }

    // The purchase-mode rows: "index quantity gross VAT purchase its-VAT
    // margin", after the refusal text (empty when built).
    std::string wierszeZakupu(const TPSMatSprz &o)
    {
        QString blad;
        const auto q = UtworzZapytanieMatSprz(o, db(), false, &blad);
        QStringList out{blad};
        while (q && q->next()) {
            const WierszMatSprz w = CzytajWierszMatSprz(*q);
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(w.IndTow, w.Ilosc.toDecimalString(3), w.SprzedazBrutto.toDecimalString(2),
                            w.VATWartSprz.toDecimalString(2), w.ZakupNetto.toDecimalString(2),
                            w.VATWartZak.toDecimalString(2), w.Marza.toDecimalString(2));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    template <std::size_t N>
    void sprawdz(const Przypadek (&przypadki)[N])
    {
        for (const auto &p : przypadki) {
            TPSMatSprz o;
            p.opcje(o);
            EXPECT_EQ(statement(o), p.wynik) << p.nazwa;
        }
    }
};

inline TPSMatSprz grudzien(std::initializer_list<int> typy)
{
    TPSMatSprz o;
    o.DataOd = DT("2026-12-01");
    o.DataDo = DT("2026-12-31 23:59:59");
    for (int t : typy)
        o.TypyDok.set(t);
    return o;
}

// Everything the statement can take, corrections too.
inline TPSMatSprz wszystko()
{
    TPSMatSprz o = grudzien({1, 3, 4, 12, 18, 38, 47, 64});
    o.RodzajeFV = 3;
    o.FVZbWZGotowka = o.WZGotowka = o.RNKorektyPZ = o.MMMinus = o.Korekty = true;
    return o;
}

inline const char *const kWszystko = "/Benzyna 46.500 279.00 52.17 | /Hotdog 2.000 100.00 7.41 | /Kawa 5.000 49.00 9.16"
                              " | /Myjnia 1.000 40.00 2.96";

} // namespace vask::statements
