// The companion writers of a sales document.

#include "sales/dmdokrozch.h"

#include "core/log/debugut.h"
#include "db/sql/transaction.h"
#include "sales/zapnagltr.h"
#include "enginefixture.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

using PisarzeTest = EngineTest;

} // namespace

// The sub-kind under which a number is drawn depends on the kind of document, and the row left in
// doknrgnr shows which one was used.
TEST_F(PisarzeTest, NumbersAreDrawnInTheSubKindOfTheirKind)
{
    struct Przypadek
    {
        int typ;
        int subTyp;
        const char *typTransakcji;
        int oczekiwany;
    };
    // Kind 4 passes its own sub-kind 3 on. Kind 18 goes by the transaction type, where "IW" gives
    // 1 and an unknown "XY" gives 0. Kind 3 ignores both, so its 5 and "IW" still end in 0.
    const Przypadek przypadki[] = {{4, 3, "", 3}, {18, 0, "IW", 1}, {18, 0, "XY", 0}, {3, 5, "IW", 0}};
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.typ);
        // Numbers drawn for the previous case would show up as further rows in the query below.
        exec(QStringLiteral("delete from doknrgnr"));
        auto d = nowyDokument(p.typ);
        d->SetSubTypDok(p.subTyp);
        d->SetTypTransakcji(QString::fromLatin1(p.typTransakcji));
        d->NadajNumer();
        EXPECT_EQ(rows(QStringLiteral("select doktyp, doksubtyp from doknrgnr where stan = 0").toUtf8().constData()),
                  QStringLiteral("%1 %2").arg(p.typ).arg(p.oczekiwany).toStdString());
        EXPECT_FALSE(d->NrDok().isEmpty());
        // The number must reach the header row as well as the accessor, because the row is what
        // gets saved.
        EXPECT_EQ(d->Naglowek().text(QStringLiteral("nrdok")), d->NrDok());
    }
    auto bezTypu = nowyDokument(0);
    try {
        bezTypu->NadajNumer();
        FAIL();
    } catch (const EDokRozch &e) {
        EXPECT_EQ(e.Code(), drcZlyTypDok);
        EXPECT_EQ(e.message(), QStringLiteral("Podany typ dokumentu 0 jest nieprawidłowy!"));
    }
    // A module that has no header row yet must refuse too, instead of drawing a number that
    // belongs to no document.
    TdmDokRozch bezWiersza(db(), srodowisko());
    EXPECT_THROW(bezWiersza.NadajNumer(), EDokRozch);
}

TEST_F(PisarzeTest, TheForeignNumberTakesItsSubKindFromTheFiscalPrintersDigits)
{
    // The settings are shared by the whole process, so they are kept here and put back at the end
    // for the tests that follow.
    const TZapNaglTRUstawienia przed = ZapNaglTRUstawienia();
    // The digits of the printer's number are read as an integer: "AB-0123" gives 123 without the
    // leading zero, and "ABC" has no digits and gives 0. The number itself is drawn under kind 34,
    // not under the document's own kind 12.
    for (const auto &[drukarka, oczekiwany] : {std::pair{"AB-0123", 123}, std::pair{"ABC", 0}}) {
        SCOPED_TRACE(drukarka);
        TZapNaglTRUstawienia u = przed;
        u.NumerDrukFisk = QString::fromLatin1(drukarka);
        SetZapNaglTRUstawienia(u);
        exec(QStringLiteral("delete from doknrgnr"));
        auto d = nowyDokument(12);
        d->NadajFCNrObcy();
        EXPECT_EQ(rows("select doktyp, doksubtyp from doknrgnr"), QStringLiteral("34 %1").arg(oczekiwany).toStdString());
        EXPECT_FALSE(d->NrObcy().isEmpty());
    }
    SetZapNaglTRUstawienia(przed);
}

TEST_F(PisarzeTest, TheVatIsSplitOverThePaymentFormsByTheirShares)
{
    auto d = nowyDokument(1);
    d->DodajFormaPl(2, 14, C("50.00"));
    d->DodajFormaPl(3, 0, C("30.00"));
    d->DodajFormaPl(1, 0, C("20.00"));
    // The shares are 50, 30 and 20 percent of 18.70, which come out even: 9.35 + 5.61 + 3.74 =
    // 18.70.
    d->ObliczKwotyVatDlaFP(C("100.00"), C("18.70"));
    EXPECT_EQ(d->FormaPL().at(0).KwotaVat, C("9.35"));
    EXPECT_EQ(d->FormaPL().at(1).KwotaVat, C("5.61"));
    EXPECT_EQ(d->FormaPL().at(2).KwotaVat, C("3.74"));

    // Thirds that do not add up: the cash row takes the difference.
    d->ClearFormaPl();
    d->DodajFormaPl(2, 0, C("33.33"));
    d->DodajFormaPl(1, 0, C("33.33"));
    d->DodajFormaPl(3, 0, C("33.34"));
    // Each share rounds to 3.33, together 9.99. The missing 0.01 goes to the row with form 1, the
    // cash row, although it is neither first nor last.
    d->ObliczKwotyVatDlaFP(C("100.00"), C("10.00"));
    EXPECT_EQ(d->FormaPL().at(0).KwotaVat, C("3.33"));
    EXPECT_EQ(d->FormaPL().at(1).KwotaVat, C("3.34"));
    EXPECT_EQ(d->FormaPL().at(2).KwotaVat, C("3.33"));

    // A gross total of 0: VAT 0 on each row, the whole VAT on the first cash row.
    d->ObliczKwotyVatDlaFP(Currency(), C("1.00"));
    EXPECT_EQ(d->FormaPL().at(0).KwotaVat, Currency());
    EXPECT_EQ(d->FormaPL().at(1).KwotaVat, C("1.00"));
    EXPECT_EQ(d->FormaPL().at(2).KwotaVat, Currency());
}

TEST_F(PisarzeTest, OnePaymentFormTakesTheTotalsGivenAndSeveralTheirOwnAmounts)
{
    auto d = nowyDokument(12);
    d->DodajFormaPl(3, 0, C("99.00"));
    // With a single form its own 99.00 is passed over and the document's 100.00 is written, so
    // payment and document agree. The table number stored depends on the kind: 104 for kind 12,
    // and 18 for kind 3 below.
    d->ZapiszFormaPl(77, 12, C("100.00"), C("18.70"));
    EXPECT_EQ(rows("select dokid, tabledok, formaplid, kwota, kwotavat from fpldok"), "77 104 3 100.0000 18.7000");

    exec(QStringLiteral("delete from fpldok"));
    // The first form is still in the list, so there are now two, 99.00 and 1.00. The VAT is split
    // by share: 0.187 becomes 0.19 and 18.513 becomes 18.51, together 18.70 again.
    d->DodajFormaPl(1, 0, C("1.00"));
    d->ZapiszFormaPl(78, 3, C("100.00"), C("18.70"));
    EXPECT_EQ(rows("select tabledok, formaplid, kwota, kwotavat from fpldok order by formaplid"),
              "18 1 1.0000 0.1900 | 18 3 99.0000 18.5100");
}

TEST_F(PisarzeTest, ExtraInformationIsWrittenOnlyWithATextOrADensity)
{
    addSalesHeader(db(), {.ID = 40, .TypDok = 3});
    auto d = nowyDokument(3);
    d->Otworz(40);
    // A temperature alone does not cause a row. It is remembered, though, and goes along once the
    // density makes the row worth writing.
    d->SetTemperatura(C("15.5"));
    d->ZapiszDodInfoDlaDok();
    EXPECT_EQ(rows("select count(*) from dodnagrozch"), "0");

    d->SetGestosc(C("0.835"));
    d->SetDodInfo_NrWiniety(QStringLiteral("W-1"));
    d->ZapiszDodInfoDlaDok();
    EXPECT_EQ(rows("select id, uwagi, nrwiniety, bogestosc, botemperatura from dodnagrozch"),
              "40 . W-1 0.8350 15.5000");
}

TEST_F(PisarzeTest, TheDepartmentComesFromTheVehicleThenTheDriverAndASetOneStays)
{
    // A dzialid of 0 on the vehicle means no department, so the search goes on to the driver, who
    // has 7.
    exec(QStringLiteral("insert into auto (id, nrrej, dzialid) values (8, 'KR1', 0)"));
    exec(QStringLiteral("insert into bokierowca (id, dzialid) values (9, 7)"));
    addSalesHeader(db(), {.ID = 41, .TypDok = 3, .IdKierowca = 9, .IdAuto = 8});
    // Document 42 differs from 41 just in its KontoID of 4, which saving must not replace with the
    // driver's 7.
    addSalesHeader(db(), {.ID = 42, .TypDok = 3, .IdKierowca = 9, .IdAuto = 8, .KontoID = 4});
    for (const auto &[id, oczekiwane] : {std::pair{41, "7"}, std::pair{42, "4"}}) {
        auto d = nowyDokument(3);
        d->Otworz(id);
        d->SetUzytkownikID(1);
        // The save runs inside the caller's transaction, and the result is read after the commit.
        db::Transaction tx(db());
        d->Zapisz(true);
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(rows(QStringLiteral("select kontoid from nagldokrozch where id = %1").arg(id)), oczekiwane);
    }
}

TEST_F(PisarzeTest, AnErrorGoesToTheInfoLogsAndTheOperationsLog)
{
    // With an older log in place, the start of the file would be a line from another run.
    QFile::remove(GetLogFolder() + QStringLiteral("vask_Info.log"));
    auto d = nowyDokument(3);
    d->SaveErrorToFile(QStringLiteral("Coś poszło źle"), QString());
    QFile f(GetLogFolder() + QStringLiteral("vask_Info.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString linia = QString::fromUtf8(f.readAll());
    // The start and the end of the line are compared, and what stands between them is left open.
    // The file is UTF-8 and the line ends with CRLF.
    EXPECT_TRUE(linia.startsWith(QStringLiteral("3-"))) << linia.toStdString();
    EXPECT_TRUE(linia.endsWith(QStringLiteral("  Coś poszło źle\r\n"))) << linia.toStdString();
    EXPECT_EQ(rows("select kategoria, gdzie, opis, stara_wartosc from operlog"),
              "BŁĄD SYSTEMU DOK. ROZCHODU Coś poszło źle. Błąd przy zapisie dok. sprzedaży - St:3");
}
