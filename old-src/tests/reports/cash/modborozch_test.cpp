// The card-issue summary's module: which template each output fills, the
// questions over an existing preview file, what counts as printed, and the
// emission after each output.

#include "reports/cash/modborozch.h"

#include "print/printpaths.h"
#include "seams/reports/autoemisja.h"
#include "statements/zapissilnika.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::reports {
namespace {

// Stands in for the user: questions get the scripted answer, messages and preview paths are
// recorded, and no window opens.
class UIBoRozch : public statements::TUIZestawienia
{
public:
    using TUIZestawienia::TUIZestawienia;
    void OtworzDialog() override {}
    void Komunikat(const QString &tekst) override { komunikaty << tekst; }
    void Podglad(const QString &plik) override { podglady << plik; }
    // The comma operator counts the question before answering it; both questions share one counter
    // and one answer.
    int CzyNowyPodglad() override { return ++pytania, odpowiedz; }
    int CzyDrukowacPodglad() override { return ++pytania, odpowiedz; }

    int odpowiedz = statements::odpTak;
    int pytania = 0;
    QStringList komunikaty, podglady;
};

class ModBoRozchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        // The print temp directory and the emission hook are global. The old directory is kept
        // here and put back in TearDown; the hook captures this and must be cleared before the
        // fixture goes.
        m_temp = PrintTempDir();
        SetPrintTempDir(katalog.path() + QLatin1Char('/'));
        AutoEmisjaKon1() = [this] {
            ++emisje;
            return true;
        };
        modul.reset(new TModBoRozch([](statements::TModZestawienia &m) { return std::make_unique<UIBoRozch>(m); }));
        modul->Init(true, true);
    }
    void TearDown() override
    {
        // The module goes first, while the recording engine and the temporary directory it worked
        // with still exist.
        modul.reset();
        AutoEmisjaKon1() = nullptr;
        SetPrintTempDir(m_temp);
    }
    // The cast holds because the factory given in SetUp builds no other UI type.
    UIBoRozch &ui() { return *static_cast<UIBoRozch *>(modul->UI()); }

    QTemporaryDir katalog;
    statements::test::ZapisSilnika silnik;
    OldObjectPtr<TModBoRozch> modul;
    printouts::TPSBORozch p;
    int emisje = 0;

private:
    QString m_temp;
};

TEST_F(ModBoRozchTest, EachOutputTakesTheOrderVariantWhenAskedAndThenTheEmission)
{
    p.DrukZlecenie = true;
    modul->Wydruk(p, false);
    ASSERT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(silnik.wypelnienia[0].id, printouts::WydrukBORozchZlecenie);
    EXPECT_EQ(emisje, 1);
    EXPECT_EQ(ui().podglady, QStringList{modul->PlikPodgladu});

    p.DrukZlecenie = false;
    ui().odpowiedz = statements::odpNie; // print anew, not the preview file
    modul->Wydruk(p, true);
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    EXPECT_EQ(silnik.winPrint[0].id, printouts::WydrukBORozch);
    EXPECT_EQ(silnik.winPrint[0].tytul.toStdString(), "BOROZCH");
    EXPECT_EQ(silnik.winPrint[0].drukarka.toStdString(), "RAPORTY");
    EXPECT_TRUE(modul->Wydrukowano);
    EXPECT_FALSE(modul->PodgladGotowy);
    EXPECT_EQ(emisje, 2);
}

TEST_F(ModBoRozchTest, NoToTheScreenQuestionShowsTheEarlierFileUnchanged)
{
    modul->DrukujNaEkran(p);
    ui().odpowiedz = statements::odpNie;
    modul->DrukujNaEkran(p);
    // The first call finds no preview and asks nothing; the second asks once, and No shows the
    // existing file again without a second fill.
    EXPECT_EQ(ui().pytania, 1);
    EXPECT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(ui().podglady, (QStringList{modul->PlikPodgladu, modul->PlikPodgladu}));
    // The third answer neither fills nor shows, so both counts stay where they were.
    ui().odpowiedz = statements::odpInna;
    modul->DrukujNaEkran(p);
    EXPECT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(ui().podglady.size(), 2);
}

TEST_F(ModBoRozchTest, ThePreviewFileCountsAsPrintedOnlyWhenTheFactoryTookIt)
{
    // Both rounds share one module, so the recorded prints and both flags are reset by hand. The
    // preview is made first, then Yes sends that file instead of a new fill.
    for (const bool fabryka : {false, true}) {
        SCOPED_TRACE(fabryka);
        silnik.jestFabryka = fabryka;
        silnik.wydrukiPlikow.clear();
        modul->PodgladGotowy = false;
        modul->Wydrukowano = false;
        ui().odpowiedz = statements::odpTak;
        modul->DrukujNaEkran(p);
        ASSERT_TRUE(modul->PodgladGotowy);
        modul->Drukuj(p);
        ASSERT_EQ(silnik.wydrukiPlikow.size(), 1);
        EXPECT_EQ(silnik.wydrukiPlikow[0],
                  (QStringList{QStringLiteral("RAPORTY"), modul->PlikPodgladu, QStringLiteral("usun"), QStringLiteral("1"),
                               QStringLiteral("BORozch")}));
        EXPECT_TRUE(silnik.winPrint.empty());
        // A file the factory refuses stays ready for another try; an accepted one counts as
        // printed and is no longer ready.
        EXPECT_EQ(modul->Wydrukowano, fabryka);
        EXPECT_EQ(modul->PodgladGotowy, !fabryka);
    }
}

TEST_F(ModBoRozchTest, WithoutTheTemplatePrinterNothingIsFilledNorTold)
{
    // With no template printer both directions, screen and printer, return quietly.
    silnik.jestDrukarka = false;
    modul->Wydruk(p, false);
    modul->Wydruk(p, true);
    EXPECT_TRUE(silnik.wypelnienia.empty());
    EXPECT_TRUE(silnik.winPrint.empty());
    EXPECT_TRUE(ui().komunikaty.isEmpty());
    EXPECT_FALSE(modul->PodgladGotowy);
}

TEST_F(ModBoRozchTest, AFailedFillTellsItsCode)
{
    // The engine's code 7 must reach the message text, and the preview must not count as ready
    // after it.
    silnik.wynikWypelnienia = 7;
    modul->DrukujNaEkran(p);
    EXPECT_EQ(ui().komunikaty, QStringList{QStringLiteral("Błąd wydruku na ekran nr 7")});
    EXPECT_FALSE(modul->PodgladGotowy);
}

} // namespace
} // namespace vask::reports
