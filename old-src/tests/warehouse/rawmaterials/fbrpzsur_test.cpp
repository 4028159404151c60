// The raw-material receipt browser offscreen with its boxes answered: the
// lock of old documents on opening, the list, and the corrections and edits
// behind its buttons.

#include "warehouse/rawmaterials/ui/fbrpzsur.h"

#include "dostsurfixture.h"

#include "core/settings/logoper.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "purchases/receiptcorrections/zdjecie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// Three documents of different kinds and ages are seen at 2026-12-10 10:00: a real delivery of the
// 9th and two bare headers of the 7th and the 6th.
class FBrPZSurTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addContractor(db(), {.ID = 6, .Nazwa = QStringLiteral("Cukrownia")});
        dostawa({maka("5", "20")});
        // Without a condition, because the delivery just saved is the only header. It has to run
        // before the next insert, or it would overwrite those two as well.
        exec(QStringLiteral("update nagldokprzychs set nrdok = '1/26', datawyst = '2026-12-09 12:00'"));
        exec(QStringLiteral("insert into nagldokprzychs (nagldokprzychsid, datawyst, nrdok, typdok, stan) values"
                            " (50, '2026-12-07 08:00', '2/26', 45, 0), (51, '2026-12-06 08:00', '3/26', 46, 0)"));
        // Within this class the member log hides the fixture's log() function; reading the
        // engine's log file here takes DostSurTest::log().
        log = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        log->SetClock(zegar);
    }
    // By default every correction and edit is permitted and documents stay open for 3 days, so a
    // refusal in a test comes from the document or the filter and not from the settings.
    std::unique_ptr<TFBrPZSur> okno(TUstawieniaBrPZSur u = {.KorektaCeny = true, .KorektaIlosci = true,
                                                             .EdycjaKontrah = true, .EdycjaNrDost = true,
                                                             .ModyfikacjaIleDni = 3})
    {
        auto f = std::make_unique<TFBrPZSur>(db(), u, log.get(), &zegar);
        // Answers yes for any date, which keeps this check from deciding the outcome of a test.
        f->MoznaModyfikowac = [](const QDateTime &) { return true; };
        return f;
    }
    vask::test::ScriptedPrompt boxes;
    std::unique_ptr<TdmOperLog> log;
};

TEST_F(FBrPZSurTest, OpeningLocksOldDocumentsAndListsThemWithPrefixes)
{
    auto f = okno();
    // Building the window is enough to lock. The limit goes by calendar days: 10 - 3 = 7, so the
    // document of the 7th at 08:00 stays open although it is over 72 hours old, and the one of the
    // 6th gets state 16.
    EXPECT_EQ(rows("select nrdok, stan from nagldokprzychs order by nrdok"), "1/26 0 | 2/26 0 | 3/26 16");
    ASSERT_EQ(f->gridNagl->rowCount(), 3);
    // The prefix comes from the document type: 44 is PZS, 45 is KRS and 46 is KS+. The newest
    // document stands first.
    EXPECT_EQ(f->gridNagl->item(0, 0)->text(), QStringLiteral("PZS 1/26"));
    EXPECT_EQ(f->gridNagl->item(1, 0)->text(), QStringLiteral("KRS 2/26"));
    EXPECT_EQ(f->gridNagl->item(2, 0)->text(), QStringLiteral("KS+ 3/26"));
    // The lines are already there without a click, so opening also selects the first document.
    // Column 3 holds the sale quantity, 5 sacks * 10 = 50.
    EXPECT_EQ(f->gridPoz->item(0, 0)->text(), QStringLiteral("Mąka"));
    EXPECT_EQ(f->gridPoz->item(0, 3)->text(), QStringLiteral("50"));
    EXPECT_TRUE(f->gridNagl->isColumnHidden(7));
    purchases::test::zdjecie(*f, "przeglad_pz_surowcow.png");

    // A locked document refuses the price correction.
    f->gridNagl->selectRow(2);
    f->KorygujCene();
    EXPECT_EQ(boxes.texts.value(0),
              QStringLiteral("Nie można edytować ceny zakupu dokumentu przychodu zablokowanego do edycji !!!"));
}

TEST_F(FBrPZSurTest, CorrectionsGoThroughTheirDialogAndRefuseBelowTheSoldQuantity)
{
    auto f = okno();
    // Records 12 kg as gone from the delivery's batch. The quantity correction works in sacks, so
    // its lower limit becomes 12 / 10 = 1.2.
    exec(QStringLiteral("insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc)"
                        " select 0, pozmagsid, 400, 12 from pozmags"));
    QString tytul;
    Currency minimum, podana = Cs("25");
    // The replacement dialog hands back 'podana' without regard to the limits, so a value that is
    // too low reaches the window's own check.
    f->PodajWartosc = [&](const QString &t, const QString &, Currency min, Currency, Currency, Currency &v) {
        tytul = t;
        minimum = min;
        v = podana;
        return true;
    };
    f->gridNagl->selectRow(0);
    f->KorygujCene();
    EXPECT_EQ(tytul, QStringLiteral("Edycja ceny zakupu"));
    EXPECT_EQ(f->gridPoz->item(0, 5)->text(), QStringLiteral("25"));

    // 1.1 sacks would be 11 kg, less than the 12 already gone, so the line has to keep its 5.
    podana = Cs("1.1");
    f->KorygujIlosc();
    EXPECT_EQ(tytul, QStringLiteral("Edycja ilości zakupu"));
    EXPECT_EQ(minimum, Cs("1.2"));
    EXPECT_EQ(boxes.texts.last(),
              QStringLiteral("Ilość na dokumencie nie może być mniejsza od ilości sprzedanej z tej partii dostawy!"));
    EXPECT_EQ(f->gridPoz->item(0, 1)->text(), QStringLiteral("5"));
}

TEST_F(FBrPZSurTest, HeaderEditsAskFirstAndTheNumberOnlyUnderEveryKind)
{
    auto f = okno();
    f->PodajTekst = [](const QString &, const QString &, QString &v) {
        v = QStringLiteral("FV/9");
        return true;
    };
    // Index 0 shows every kind and index 1 a single one. The delivery number can be edited under
    // index 0 only, even if the selected row is a delivery.
    f->cbRodzaj->setCurrentIndex(1);
    f->gridNagl->selectRow(0);
    f->EdytujNrDost();
    EXPECT_EQ(boxes.texts.value(0), QStringLiteral("Edycja jest tylko możliwa dla dok. dostaw"));

    f->cbRodzaj->setCurrentIndex(0);
    f->gridNagl->selectRow(0);
    boxes.answer = Prompt::Yes;
    f->EdytujNrDost();
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Zapisać zmiany?"));
    // The question defaults to No, so pressing Enter by reflex does not save.
    EXPECT_EQ(boxes.defaults.last(), Prompt::No);
    EXPECT_EQ(f->gridNagl->item(0, 2)->text(), QStringLiteral("FV/9"));

    f->WybierzDostawce = [] { return 6; };
    // The query below sorts the operation log by time. Without the step both entries would carry
    // the same moment and their order would be undefined.
    zegar.advanceMs(10000);
    f->EdytujKontrahenta();
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Zmienić kontrahenta na dokumencie ?"));
    EXPECT_EQ(f->gridNagl->item(0, 6)->text(), QStringLiteral("Cukrownia"));
    EXPECT_EQ(rows("select opis from operlog order by data"), "Zmiana pola \"nrfv\". | Zmiana dostawcy.");
}

} // namespace
} // namespace vask::warehouse::test
