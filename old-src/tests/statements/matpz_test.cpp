// The purchase-versus-sale statement over a small December: the values of
// each branch before and after the price corrections, the quantity
// corrections, the document and category filters, fuel in hundredths, the
// kinds of several bits, the composite goods sold from two lots, the
// accountant's merged rows, the quantity variant's equal quantities, and
// the three printouts against their golden text.

#include "statements/matpz.h"

#include "matpzfixture.h"
#include "wydrukzestawien.h"

#include <QDate>
#include <QMap>

#include <stdexcept>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

std::string liczba(Currency c)
{
    QString t = c.toDecimalString(4);
    while (t.contains(QLatin1Char('.')) && t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.toStdString();
}

class MatPZTest : public test::MatPZFixture
{
protected:
    // The manager's rows as "name/unit/unit cost: quantity purchase sale margin;".
    std::string kierownik(const TPSWMatPZ &o, bool ilosciowy = false)
    {
        const auto q = ilosciowy ? TdmWMatPZilosciowy(db()).OtworzMatPZ(o) : TdmWMatPZ(db()).OtworzMatPZ(o);
        std::string s;
        while (q->next()) {
            const auto c = [&](const char *k) { return liczba(q->currency(QString::fromLatin1(k))); };
            s += q->text(QStringLiteral("PTNazwa")).toStdString() + "/" + q->text(QStringLiteral("JMSNazwa")).toStdString()
                + "/" + c("CZJS") + ": " + c("IloscJS") + " " + c("ZakNetto") + " " + c("SprzBrutto") + " "
                + c("MarzaBrutto") + ";";
        }
        return s;
    }
};

TEST_F(MatPZTest, EachBranchValuesItsLinesTheWayTheOptionsSay)
{
    struct
    {
        const char *nazwa;
        bool pz, cena, ilosc, pnKor, pnInw, mm, zlozone;
        qint32 dostawca;
        const char *wynik;
    } const tabela[] = {
        // A1: the current unit cost over the received quantity; fuel in
        // litres; a line without a sale quantity takes its own price
        {"PZ po korektach ceny", true, true, false, false, false, false, false, 0,
         "ON/l/5: 10 50 65 3.5;Kawa/szt/2: 10 20 36.9 12.3;Kawa/szt/3: 0 0 0 0;Woda/szt/1.8: 10 18 36.9 14.76;"
         "Olej 5W40/szt/10: 3 30 47.97 11.07;"},
        // A2: the values before all corrections; no sale quantity, no unit cost
        {"PZ przed korektami", true, false, false, false, false, false, false, 0,
         "ON/l/5: 10 50 65 3.5;Kawa/szt/0: 0 3 0 -3.69;Kawa/szt/2: 10 20 36.9 12.3;Woda/szt/2: 10 20 36.9 12.3;"
         "Olej 5W40/szt/10: 3 30 47.97 11.07;"},
        // B1 and B2: the 2 returned units; the price correction drops out
        {"korekty ilości po cenie", false, true, true, false, false, false, false, 0,
         "Woda/szt/1.8: -2 -3.6 -7.38 -2.95;"},
        {"korekty ilości przed cenami", false, false, true, false, false, false, false, 0,
         "Woda/szt/1.8: -2 -3.6 -7.38 -2.95;"},
        {"PN korekt rozchodu", false, false, false, true, false, false, false, 0, "Kawa/szt/2: 1 2 3.69 1.23;"},
        {"PN inwentaryzacji", false, false, false, false, true, false, false, 0, "Kawa/szt/2: 2 4 7.38 2.46;"},
        {"MM+", false, false, false, false, false, true, false, 0, "Kawa/szt/2: 3 6 11.07 3.69;"},
        {"PN i MM+ razem", false, false, false, true, true, true, false, 0, "Kawa/szt/2: 6 12 22.14 7.38;"},
        // C: one row a lot; the supplier chosen filters nothing here
        {"produkcja towarów złożonych", false, false, false, false, false, false, true, 100,
         "Zestaw/szt/7.5: 1 7.5 20 11.9;Zestaw/szt/8: 1 8 20 11.36;"},
        {"jeden dostawca", true, true, false, false, false, false, false, 101,
         "ON/l/5: 10 50 65 3.5;Kawa/szt/3: 0 0 0 0;Olej 5W40/szt/10: 3 30 47.97 11.07;"},
    };
    for (const auto &w : tabela) {
        TPSWMatPZ o = opcje();
        o.PZ = w.pz;
        o.KorektaCeny = w.cena;
        o.KorektaIlosci = w.ilosc;
        o.PNKor = w.pnKor;
        o.PNInw = w.pnInw;
        o.MM = w.mm;
        o.TowaryZlozone = w.zlozone;
        o.KontrahID = w.dostawca;
        EXPECT_EQ(kierownik(o), w.wynik) << w.nazwa;
    }
}

TEST_F(MatPZTest, GoodsKindsAreTestedByBitAndGroupedByTheirWholeValue)
{
    TPSWMatPZ o = opcje();
    o.PZ = o.KorektaCeny = true;
    o.TypPozTow = 32; // the oil is an article and a packaging
    EXPECT_EQ(kierownik(o), "Olej 5W40/szt/10: 3 30 47.97 11.07;");
    o.TypPozTow = 1;
    EXPECT_EQ(kierownik(o), "ON/l/5: 10 50 65 3.5;");
    // composite goods sold need their own bit as well
    o = opcje();
    o.TowaryZlozone = true;
    o.TypPozTow = 2;
    EXPECT_EQ(kierownik(o), "");
    TdmWMatPZ dm(db());
    o = opcje();
    o.PZ = true;
    const auto q = dm.OtworzMatPZ(o);
    QList<qint64> rodzaje;
    while (q->next())
        rodzaje.append(q->integer(QStringLiteral("TypPozTow")));
    EXPECT_EQ(rodzaje, (QList<qint64>{1, 2, 2, 2, 34}));
}

TEST_F(MatPZTest, CategoriesNarrowThePnOfCorrectionsOnlyAndAreNumbers)
{
    struct
    {
        const char *kategorie;
        const char *wynik;
    } const tabela[] = {
        {"", "Kawa/szt/2: 6 12 22.14 7.38;"},
        // PN/2 of category 2 goes; MM+ of category 2 stays
        {"1", "Kawa/szt/2: 4 8 14.76 4.92;"},
        {"2", "Kawa/szt/2: 5 10 18.45 6.15;"},
        {" 1 , 2 ", "Kawa/szt/2: 6 12 22.14 7.38;"},
    };
    for (const auto &w : tabela) {
        TPSWMatPZ o = opcje();
        o.PNKor = o.PNInw = o.MM = true;
        o.KorektyID = QString::fromLatin1(w.kategorie);
        EXPECT_EQ(kierownik(o), w.wynik) << w.kategorie;
    }
    // PZ are no PN of a correction
    TPSWMatPZ o = opcje();
    o.PZ = o.KorektaCeny = true;
    o.TypPozTow = 1;
    o.KorektyID = QStringLiteral("1");
    EXPECT_EQ(kierownik(o), "ON/l/5: 10 50 65 3.5;");
    for (const char *zla : {"3,x", "1) or (1=1", "1;2"}) {
        o.KorektyID = QString::fromLatin1(zla);
        EXPECT_THROW(UtworzZapytanieMatPZ(o), std::invalid_argument) << zla;
    }
    EXPECT_EQ(IdKategoriiMatPZ(QStringLiteral("3, 12")), (QList<qint32>{3, 12}));
    // no branch at all is no statement
    EXPECT_THROW(UtworzZapytanieMatPZ(opcje()), std::invalid_argument);
}

TEST_F(MatPZTest, TheAccountantsRowsMergeBranchesWithoutUnitOrQuantity)
{
    TPSWMatPZ o = opcje();
    o.TypWydruku = 2;
    o.PZ = o.KorektaCeny = o.KorektaIlosci = true;
    o.TypPozTow = 2;
    TdmWMatPZ dm(db());
    const auto q = dm.OtworzMatPZ(o);
    std::string s;
    while (q->next()) {
        const auto c = [&](const char *k) { return liczba(q->currency(QString::fromLatin1(k))); };
        s += q->text(QStringLiteral("PTNazwa")).toStdString() + "@" + c("VATProcent") + " "
            + q->text(QStringLiteral("JMSNazwa")).toStdString() + " " + c("IloscJS") + " " + c("CZJS") + ": "
            + c("ZakNetto") + "/" + c("ZakVAT") + " " + c("SprzBrutto") + "/" + c("SprzVAT") + " " + c("MarzaBrutto")
            + "/" + c("MarzaNetto") + ";";
    }
    // the water's receipt and its return in one row; the coffee's two
    // unit costs in one
    EXPECT_EQ(s, "Kawa@23 BRAK 0 0: 20/4.6 36.9/6.9 12.3/10;Woda@23 BRAK 0 0: 14.4/3.31 29.52/5.52 11.81/9.6;"
                 "Olej 5W40@23 BRAK 0 0: 30/6.9 47.97/8.97 11.07/9;");
}

// The quantities per goods, rate and unit of a statement's rows.
QMap<QString, Currency> ilosci(db::SqlQuery &q)
{
    QMap<QString, Currency> m;
    while (q.next())
        m[q.text(QStringLiteral("PTNazwa")) + QLatin1Char('@')
          + QString::fromStdString(liczba(q.currency(QStringLiteral("VATProcent")))) + QLatin1Char('/')
          + q.text(QStringLiteral("JMSNazwa"))] += q.currency(QStringLiteral("IloscJS"));
    return m;
}

TEST_F(MatPZTest, TheQuantityVariantListsTheManagersQuantitiesAlsoWithPriceCorrections)
{
    for (bool cena : {false, true}) {
        TPSWMatPZ o = opcje();
        o.PZ = o.KorektaIlosci = o.PNKor = o.PNInw = o.MM = o.TowaryZlozone = true;
        o.KorektaCeny = cena;
        auto menedzer = TdmWMatPZ(db()).OtworzMatPZ(o);
        auto wariant = TdmWMatPZilosciowy(db()).OtworzMatPZ(o);
        const QMap<QString, Currency> a = ilosci(*menedzer);
        EXPECT_EQ(a, ilosci(*wariant)) << cena;
        EXPECT_EQ(a.value(QStringLiteral("Woda@23/szt")), Currency::fromInt(8)) << cena;
    }
    TPSWMatPZ o = opcje();
    o.PZ = o.KorektaCeny = true;
    EXPECT_EQ(kierownik(o, true), "ON/l/0: 10 50 65 3.5;Kawa/szt/0: 10 23 36.9 8.61;Woda/szt/0: 10 20 36.9 12.3;"
                                  "Olej 5W40/szt/0: 3 30 47.97 11.07;");
}

class MatPZWydrukTest : public MatPZTest
{
protected:
    void SetUp() override
    {
        MatPZTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(druk.start(db()));
        RegisterMatPZPrint();
        UstawSesjeMatPZ(db());
    }

    void TearDown() override
    {
        UstawSesjeMatPZ(QSqlDatabase());
        druk.stop();
        MatPZTest::TearDown();
    }

    static std::string wydruk(quint16 id, TPSWMatPZ o)
    {
        return QString::fromStdString(WydrukZestawienTestowy::wydruk(id, &o))
            .replace(QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")), QStringLiteral("RRRR.MM.DD"))
            .toStdString();
    }

    static void jakWzorzec(const std::string &tekst, const char *nazwa)
    {
        WydrukZestawienTestowy::jakWzorzec(tekst,
                                           QStringLiteral(VASK_STATEMENTS_GOLDEN "/matpz/") + QString::fromLatin1(nazwa));
    }

    static TPSWMatPZ wszystko()
    {
        TPSWMatPZ o = opcje();
        o.PZ = o.KorektaCeny = o.KorektaIlosci = o.PNKor = o.PNInw = o.MM = o.TowaryZlozone = true;
        o.KontrahID = 0;
        return o;
    }

    WydrukZestawienTestowy druk;
};

TEST_F(MatPZWydrukTest, TheThreeLayoutsPrintAsTheirGoldenText)
{
    TPSWMatPZ o = wszystko();
    o.KorektyID = QStringLiteral("2,1");
    jakWzorzec(wydruk(WydrukMatPZKierownik, o), "49_wszystko.txt");
    o.TypWydruku = 2;
    jakWzorzec(wydruk(WydrukMatPZKsiegowa, o), "50_wszystko.txt");
    // no price corrections and no packaging named, no categories
    o.TypWydruku = 1;
    o.KontrahID = 100;
    jakWzorzec(wydruk(WydrukMatPZIlosc, o), "190_dostawca.txt");
}

TEST_F(MatPZWydrukTest, AnEmptyPeriodPrintsOneGroupOfZeros)
{
    TPSWMatPZ o = wszystko();
    o.DataOD = vask::test::DT(QStringLiteral("2025-01-01 00:00"));
    o.DataDO = vask::test::DT(QStringLiteral("2025-01-31 23:59"));
    jakWzorzec(wydruk(WydrukMatPZKierownik, o), "49_pusty.txt");
}

TEST_F(MatPZWydrukTest, ABadCategoryListFailsThePrintout)
{
    TPSWMatPZ o = wszystko();
    o.KorektyID = QStringLiteral("3,x");
    const std::string s = wydruk(WydrukMatPZKierownik, o);
    EXPECT_EQ(s.rfind("result ", 0), 0u) << s;
    EXPECT_NE(s.find("kategorii korekty"), std::string::npos) << s;
}

} // namespace
} // namespace vask::statements
