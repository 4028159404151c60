// The price correction's line dialog over line 200 of korektapzfixture.h.

#include "purchases/receiptcorrections/korektapzfixture.h"
#include "purchases/receiptcorrections/zdjecie.h"

#include "core/ui/numericedit.h"
#include "purchases/receiptcorrections/ui/fkorektacenypz.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace vask::purchases::test {
namespace {

TEST(FKorektaPZPozTest, PriceAndValueFollowEachOtherAndAnUnchangedLineStaysOpen)
{
    db::TRecPozDokPrzych l;
    l.ID = 200;
    l.PozTowID = 3;
    // The record keeps the price in grosze and the dialog shows zlotys: 250 is 2,50, and 2,50 x 3
    // = 7,50.
    l.CenaJed = C("250");
    l.IloscPoK = C("3");
    l.ZakupNetto = C("7.5");
    TfKorektaPZPoz d;
    d.SetData(l, QStringLiteral("Mleko"), false);
    EXPECT_TRUE(d.edIlosc->isReadOnly());
    zdjecie(d, "korekta_ceny_pozycja.png");

    d.bOKClick();
    EXPECT_NE(d.result(), QDialog::Accepted);

    d.edWartosc->setAsCurrency(C("100"));
    // QLineEdit emits textEdited for typing but not for text set by code, so the test emits it to
    // set off the recalculation. 100 / 3 gives 33,33.
    emit d.edWartosc->textEdited(d.edWartosc->text());
    EXPECT_EQ(d.edCena->AsCurrency(), C("33.33"));

    d.edCena->setAsCurrency(C("2.5"));
    emit d.edCena->textEdited(d.edCena->text());
    EXPECT_EQ(d.edWartosc->AsCurrency(), C("7.5"));
    // Both fields were edited but hold the opening values again, and that counts as unchanged: the
    // values decide, not the editing.
    d.bOKClick();
    EXPECT_NE(d.result(), QDialog::Accepted);

    d.edCena->setAsCurrency(C("2.6"));
    emit d.edCena->textEdited(d.edCena->text());
    d.bOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.GetData(l);
    // 2,60 goes back into the record as 260 grosze.
    EXPECT_EQ(l.CenaJed, C("260"));
    EXPECT_EQ(l.ZakupNetto, C("7.8"));
}

} // namespace
} // namespace vask::purchases::test
