#pragma once

// A small December of incoming goods for the purchase-versus-sale
// statement: a plain PZ line of coffee (10 at 2.00, sold at 3.69 @23), a
// line of water price-corrected 20.00 -> 18.00 and then 2 units returned by
// a quantity correction, fuel in hundredths, oil of two kind bits, a line
// without a sale quantity, PN of an issue correction and of stocktaking, an
// MM+ with correction categories, and a composite set sold from two lots of
// November receipts.

#include "db/records/odadokprzych.h"
#include "db/records/odadokrozch.h"
#include "purchases/receiptcorrections/korektapztabele.h"
#include "statements/matpz.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

namespace vask::statements::test {

class MatPZFixture : public vask::test::StationDatabaseTest
{
protected:
    static Currency C(const char *s) { return *Currency::fromDecimalString(QString::fromLatin1(s)); }

    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into miary (id, nazwaskr, nazwa) values (1, 'szt', 'sztuka'), (2, 'l', 'litr')"));
        vask::test::addContractor(db(), {.ID = 100, .Nazwa = "Hurtownia Zdrój sp. z o.o.", .NazwaSkr = "Zdrój",
                                         .Rodzaj = 1});
        vask::test::addContractor(db(), {.ID = 101, .Nazwa = "Piekarnia Wiejska", .NazwaSkr = "Piekarnia",
                                         .Rodzaj = 1});
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .IndTow = "KAW", .TypPozTow = 2});
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "Woda", .IndTow = "WOD", .TypPozTow = 2});
        vask::test::addGoods(db(), {.ID = 3, .Nazwa = "ON", .IndTow = "ON", .TypPozTow = 1});
        vask::test::addGoods(db(), {.ID = 4, .Nazwa = "Olej 5W40", .IndTow = "OL5", .TypPozTow = 34});
        vask::test::addGoods(db(), {.ID = 5, .Nazwa = "Zestaw", .IndTow = "ZES", .TypPozTow = 128});

        naglowek(1, "PZ/1", "2026-12-02 08:00", 100, 5, "");
        pozycja(11, 1, 1, "10", "10", "200", 369, 2300, "20", "10", 1);
        // Water: 18.00 after the price correction, 8 units after the return.
        pozycja(12, 1, 2, "10", "10", "180", 369, 2300, "14.4", "8", 1);
        vask::test::addBatch(db(), {.ID = 21, .PozTowId = 2, .PozDokPrzychId = 12, .Ilosc = C("8"), .MagazynId = 1,
                                    .CenaSprzedazy = 369, .IloscPoczatkowa = C("10")});
        korekta(31, 1, "K/1", "2026-12-03 09:00", 0);
        korektaPozycja(41, 31, 12, 0, "10", "2", "20");
        korekta(32, 1, "K/2", "2026-12-04 09:00", 500);
        korektaPozycja(42, 32, 12, zwrot(51, 21, "2"), "10", "1.8", "18");

        // Fuel in hundredths of a litre, oil of kinds 2 and 32, and a line
        // without a sale quantity.
        naglowek(2, "PZ/2", "2026-12-05 08:00", 101, 5, "");
        pozycja(13, 2, 3, "1000", "1000", "500", 650, 2300, "50", "1000", 2);
        pozycja(14, 2, 4, "3", "3", "1000", 1599, 2300, "30", "3", 1);
        pozycja(15, 2, 1, "1", "0", "300", 369, 2300, "3", "0", 1);

        exec(QStringLiteral("insert into corr_dict (id, active, name, code) values "
                            "(1, 1, 'Zwrot klienta', 'ZK'), (2, 1, 'Uszkodzenie', 'US')"));
        naglowek(3, "PN/1", "2026-12-06 08:00", 0, 19, "CK");
        pozycja(16, 3, 1, "1", "1", "200", 369, 2300, "2", "1", 1);
        naglowek(4, "PN/2", "2026-12-07 08:00", 0, 19, "MP");
        pozycja(17, 4, 1, "2", "2", "200", 369, 2300, "4", "2", 1);
        naglowek(5, "MM+/1", "2026-12-08 08:00", 0, 19, "IP");
        pozycja(18, 5, 1, "3", "3", "200", 369, 2300, "6", "3", 1);
        exec(QStringLiteral("insert into doc_in_corr_dict (id, doc_id, doc_type, doc_dict_id, dict_name) values "
                            "(1, 3, 19, 1, 'Zwrot klienta'), (2, 4, 19, 2, 'Uszkodzenie'), (3, 5, 19, 2, 'Uszkodzenie')"));

        // The set: two November lots at 7.50 and 8.00 a unit, one of each
        // sold on a December receipt; January is outside the period.
        naglowek(6, "PZ/3", "2026-11-20 08:00", 101, 5, "");
        pozycja(19, 6, 5, "2", "2", "750", 2000, 800, "15", "2", 1);
        naglowek(7, "PZ/4", "2026-11-25 08:00", 101, 5, "");
        pozycja(20, 7, 5, "1", "1", "800", 2000, 800, "8", "1", 1);
        vask::test::addBatch(db(), {.ID = 23, .PozTowId = 5, .PozDokPrzychId = 19, .Ilosc = C("1"), .MagazynId = 1,
                                    .CenaSprzedazy = 2000, .IloscPoczatkowa = C("2")});
        vask::test::addBatch(db(), {.ID = 24, .PozTowId = 5, .PozDokPrzychId = 20, .Ilosc = C("0"), .MagazynId = 1,
                                    .CenaSprzedazy = 2000, .IloscPoczatkowa = C("1")});
        sprzedaz(71, 12, "2026-12-20 12:00", {{61, 23}, {62, 24}});
        sprzedaz(72, 12, "2027-01-02 12:00", {{63, 23}});
    }

    void naglowek(qint32 id, const char *nr, const char *data, qint32 kontrah, qint16 typ, const char *transakcja)
    {
        db::TRecNaglDokPrzych n;
        n.ID = id;
        n.NrDok = QString::fromUtf8(nr);
        const QDateTime d = vask::test::DT(QString::fromLatin1(data));
        n.Data = db::DateTimeToData(d);
        n.Czas = db::DateTimeToCzas(d);
        n.KontrahID = kontrah;
        n.TypDok = typ;
        n.TypTransakcji = QString::fromLatin1(transakcja);
        vask::test::insertRow(db(), db::TNaglDokPrzychDAccess::Desc(), QStringLiteral("nagldokprzych"), n);
    }

    // A receipt line: quantities in purchase and sale units, the price in
    // hundredths, the value and sale quantity after the corrections last.
    void pozycja(qint32 id, qint32 naglowek, qint32 towar, const char *ilosc, const char *iloscSprz,
                 const char *cenaJed, qint32 cenaSprzed, qint16 vat, const char *zakupNetto, const char *iloscPoKSprz,
                 qint32 jednostka)
    {
        db::TRecPozDokPrzych p;
        p.ID = id;
        p.NaglDokPrzychID = naglowek;
        p.PozTowID = towar;
        p.Ilosc = C(ilosc);
        p.IloscSprz = C(iloscSprz);
        p.CenaJed = C(cenaJed);
        p.CenaSprzed = cenaSprzed;
        p.VatProcent = vat;
        p.ZakupNetto = C(zakupNetto);
        p.IloscPoK = p.IloscPoKSprz = C(iloscPoKSprz);
        p.JedSprzID = p.JedZakupuID = jednostka;
        vask::test::insertRow(db(), db::TPozDokPrzychDAccess::Desc(), QStringLiteral("pozdokprzych"), p);
    }

    void korekta(qint32 id, qint32 pzID, const char *nr, const char *data, qint32 zwrotID)
    {
        purchases::TRecNaglKorPrzych k;
        k.NaglKorPrzychID = id;
        k.NaglDokPrzychID = pzID;
        k.NaglDokRozchID = zwrotID;
        k.Numer = QString::fromLatin1(nr);
        k.Data = vask::test::DT(QString::fromLatin1(data));
        vask::test::insertRow(db(), purchases::NaglKorPrzychDesc(), QStringLiteral("naglkorprzych"), k);
    }

    // A correction line with the receipt line's values from before it.
    void korektaPozycja(qint32 id, qint32 korekta, qint32 pdp, qint32 pdr, const char *iloscPrzed, const char *cena,
                        const char *zakupNetto)
    {
        purchases::TRecPozKorPrzych k;
        k.ID = id;
        k.NaglKorPrzychID = korekta;
        k.PozDokPrzychID = pdp;
        k.PozDokRozchID = pdr;
        k.PozTowID = 2;
        k.IloscPrzedK = C(iloscPrzed);
        k.CenaZakupu = C(cena);
        k.ZakupNetto = C(zakupNetto);
        vask::test::insertRow(db(), purchases::PozKorPrzychDesc(), QStringLiteral("pozkorprzych"), k);
    }

    void pobranie(qint32 id, qint32 pozTr, qint32 lot, const char *ilosc)
    {
        db::TRecPozTrPozMag m;
        m.ID = id;
        m.PozMagID = lot;
        m.PozTrID = pozTr;
        m.Ilosc = C(ilosc);
        vask::test::insertRow(db(), db::TPozTrPozMagDAccess::Desc(), QStringLiteral("poztrpozmag"), m);
    }

    // The return of a quantity correction: its issue line, transaction line
    // and what it took from the lot. Answers the issue line.
    qint32 zwrot(qint32 id, qint32 lot, const char *ilosc)
    {
        vask::test::addTransactionLine(db(), {.ID = id, .PozTowID = 2, .TypDok = 18, .Ilosc = C(ilosc)});
        vask::test::addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .PozTowID = 2, .Ilosc = C(ilosc)});
        pobranie(id, id, lot, ilosc);
        return id;
    }

    // One set from each listed lot on a receipt line.
    void sprzedaz(qint32 id, qint16 typ, const char *data, std::initializer_list<std::pair<qint32, qint32>> loty)
    {
        vask::test::addTransactionLine(db(), {.ID = id, .PozTowID = 5, .Data = vask::test::DT(QString::fromLatin1(data)),
                                              .TypDok = typ, .VatWartProc = 800,
                                              .Ilosc = Currency::fromInt(qint64(loty.size())), .CenaJedn = 2000});
        for (const auto &[pobranieID, lot] : loty)
            pobranie(pobranieID, id, lot, "1");
    }

    static TPSWMatPZ opcje()
    {
        TPSWMatPZ o;
        o.DataOD = vask::test::DT(QStringLiteral("2026-12-01 00:00"));
        o.DataDO = vask::test::DT(QStringLiteral("2026-12-31 23:59"));
        o.TypPozTow = 1 | 2 | 4 | 32 | 128;
        return o;
    }
};

} // namespace vask::statements::test
