// The sales report's module object: the template each kind's options print
// with, the job titles of a direct print and of the preview file, and the
// detailed statement's own result for a period without sales.

#include "statements/modrapsprz.h"

#include "core/ui/scriptedprompt.h"
#include "print/printpaths.h"
#include "statements/zapissilnika.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

using test::ZapisSilnika;

// A window that shows nothing. It opens no dialog, and each preview is noted as the module's
// preview title, a space and the file path, so a test can count previews and see which file was
// shown.
class UIRapSprzTestu : public TUIZestawienia
{
public:
    UIRapSprzTestu(TModZestawienia &m, QStringList *podglady) : TUIZestawienia(m), m_podglady(podglady) {}
    void OtworzDialog() override {}
    void Podglad(const QString &plik) override { *m_podglady << Modul().Opis().TytulPodgladu + " " + plik; }

private:
    // Not owned: it points to the fixture's list, which must outlive the module and its window.
    QStringList *m_podglady;
};

class ModRapSprzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        m_temp = PrintTempDir();
        // The directory's path has no closing slash, so one is added here.
        SetPrintTempDir(katalog.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        // The module goes first, while the test's print directory is still set; the former
        // directory is put back after that.
        modul.reset();
        SetPrintTempDir(m_temp);
    }
    // Replaces the module of the previous case, so each case starts without a preview. The
    // returned reference is valid until the next call or TearDown.
    TModRapSprz &otworz(quint16 rodzaj)
    {
        modul.reset(new TModRapSprz(rodzaj, [this](TModZestawienia &m) {
            return std::make_unique<UIRapSprzTestu>(m, &podglady);
        }));
        modul->Init(true, true);
        return *modul;
    }
    // Empties the three parallel lists of recorded prompts, so that indexes count from the next
    // output. The scripted answer is kept.
    void wyczyscPytania()
    {
        pytania.texts.clear();
        pytania.captions.clear();
        pytania.icons.clear();
    }

    QTemporaryDir katalog;
    vask::test::ScriptedPrompt pytania;
    ZapisSilnika silnik;
    QStringList podglady;
    OldObjectPtr<TModRapSprz> modul;

private:
    QString m_temp;
};

TEST_F(ModRapSprzTest, EachKindsOptionsPrintWithTheirTemplateOnBothOutputs)
{
    const struct
    {
        const char *name;
        quint16 rodzaj;
        qint32 formaPl;
        bool koszt;
        quint16 szablon;
    } cases[] = {
        {"43 plain", 43, 0, false, 66},
        {"43 with the purchase cost", 43, 0, true, 141},
        {"43 by payment form", 43, 5, false, 143},
        {"43 a payment form wins over the cost", 43, 5, true, 143},
        {"52 plain", 52, 0, false, 51},
        {"52 by payment form", 52, 70000, false, 144},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        silnik.wypelnienia.clear();
        silnik.winPrint.clear();
        // NaDrukarke asks a question once a preview exists; "No" makes it print from the options
        // instead of sending the preview file.
        pytania.answer = Prompt::No;
        TModRapSprz &m = otworz(c.rodzaj);
        TPSZZDS zzds;
        zzds.aFormaPlID = c.formaPl;
        zzds.aKoszt = c.koszt;
        printouts::TPSSZDS szds;
        szds.FormaPlID = c.formaPl;
        if (c.rodzaj == kRapSprzRozchody) {
            EXPECT_EQ(SzablonZZDS(zzds), c.szablon);
            m.NaEkran(&zzds);
            m.NaDrukarke(&zzds); // a question on the preview: answered "No", printed anew
        } else {
            EXPECT_EQ(SzablonSZDS(szds), c.szablon);
            m.NaEkran(&szds);
            m.NaDrukarke(&szds);
        }
        // One fill and one direct print: the screen output goes through wypelnienia and the
        // printer output through winPrint, each exactly once.
        ASSERT_EQ(silnik.wypelnienia.size(), 1u);
        EXPECT_EQ(silnik.wypelnienia[0].id, c.szablon);
        // Compares addresses: the engine must receive the caller's own options record, not a copy.
        // The casts give both branches a common type.
        EXPECT_EQ(silnik.wypelnienia[0].opcje, c.rodzaj == kRapSprzRozchody ? static_cast<void *>(&zzds)
                                                                            : static_cast<void *>(&szds));
        ASSERT_EQ(silnik.winPrint.size(), 1u);
        EXPECT_EQ(silnik.winPrint[0].id, c.szablon);
    }
}

TEST_F(ModRapSprzTest, ADirectPrintIsTitledByKindAndThePreviewFileAlwaysRapSprz)
{
    const struct
    {
        quint16 rodzaj;
        const char *tytul;
    } cases[] = {{43, "SpWal"}, {52, "RapSprz"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rodzaj);
        silnik.winPrint.clear();
        silnik.wydrukiPlikow.clear();
        TModRapSprz &m = otworz(c.rodzaj);
        EXPECT_EQ(m.Rodzaj, c.rodzaj);
        TPSZZDS zzds;
        printouts::TPSSZDS szds;
        // Kind 43 takes its options as TPSZZDS and kind 52 as TPSSZDS, so the call has to be
        // chosen by kind.
        const auto naEkran = [&] { c.rodzaj == 43 ? m.NaEkran(&zzds) : m.NaEkran(&szds); };
        const auto naDrukarke = [&] { c.rodzaj == 43 ? m.NaDrukarke(&zzds) : m.NaDrukarke(&szds); };
        // Printed before any preview exists, so no question comes up and the title is the one of
        // the kind.
        naDrukarke();
        ASSERT_EQ(silnik.winPrint.size(), 1u);
        EXPECT_EQ(silnik.winPrint[0].tytul, c.tytul);
        EXPECT_EQ(silnik.winPrint[0].drukarka, "RAPORTY");

        naEkran();
        ASSERT_TRUE(m.PodgladGotowy);
        EXPECT_EQ(podglady.last(), "Podgląd wydruku " + m.PlikPodgladu);
        // "Yes" sends the finished preview file itself. Its job title is RapSprz even for kind 43,
        // and winPrint staying at one entry shows that nothing was printed anew.
        pytania.answer = Prompt::Yes; // the preview file to the printer
        naDrukarke();
        pytania.answer = Prompt::No;
        ASSERT_EQ(silnik.wydrukiPlikow.size(), 1);
        EXPECT_EQ(silnik.wydrukiPlikow[0], QStringList({"RAPORTY", m.PlikPodgladu, "usun", "1", "RapSprz"}));
        EXPECT_EQ(silnik.winPrint.size(), 1u);
    }
}

// After a preview, an output with result 'wynik': what the user is told and
// whether the former preview is still there to be shown.
TEST_F(ModRapSprzTest, OnlyTheDetailedScreenOutputTellsOfNoSales)
{
    // Code 3 means "no sales" just for the screen output of kind 52. Its printer output, its other
    // codes and both outputs of kind 43 get the general message with the number in it.
    const struct
    {
        const char *name;
        quint16 rodzaj;
        bool drukarka;
        int wynik;
        const char *tekst;
        Prompt::Icon ikona;
    } cases[] = {
        {"52 screen, no sales", 52, false, 3, "Brak sprzedaży dla wybranych kryteriów wejściowych raportu !!!",
         Prompt::Information},
        {"52 printer, no sales", 52, true, 3, "Błąd wydruku na drukarkę nr 3", Prompt::Information},
        {"52 screen, another code", 52, false, 9, "Błąd wydruku na ekran nr 9", Prompt::Information},
        {"43 screen has no code of its own", 43, false, 3, "Błąd wydruku na ekran nr 3", Prompt::Information},
        {"43 printer", 43, true, 3, "Błąd wydruku na drukarkę nr 3", Prompt::Information},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a failing result in the engine; the first preview of this case
        // has to succeed.
        silnik.wynikWypelnienia = silnik.wynikWinPrint = 0;
        podglady.clear();
        TModRapSprz &m = otworz(c.rodzaj);
        TPSZZDS zzds;
        printouts::TPSSZDS szds;
        const auto naEkran = [&] { c.rodzaj == 43 ? m.NaEkran(&zzds) : m.NaEkran(&szds); };
        const auto naDrukarke = [&] { c.rodzaj == 43 ? m.NaDrukarke(&zzds) : m.NaDrukarke(&szds); };
        naEkran();
        ASSERT_TRUE(m.PodgladGotowy);
        // Kept to prove at the end that the failed output did not replace the preview file.
        const QString plik = m.PlikPodgladu;

        silnik.wynikWypelnienia = silnik.wynikWinPrint = c.wynik;
        // The question differs by output: on the screen "Yes" asks for a new output, while on the
        // printer "No" does, since "Yes" would print the existing file.
        pytania.answer = c.drukarka ? Prompt::No : Prompt::Yes; // a new output, not the former preview
        wyczyscPytania();
        c.drukarka ? naDrukarke() : naEkran();
        // Entry 0 is the question about the former preview and entry 1 the message about the
        // result.
        ASSERT_EQ(pytania.texts.size(), 2);
        EXPECT_EQ(pytania.texts[1], QString::fromUtf8(c.tekst));
        EXPECT_EQ(pytania.captions[1], QString());
        EXPECT_EQ(pytania.icons[1], c.ikona);
        EXPECT_EQ(podglady.size(), 1); // nothing new shown
        EXPECT_TRUE(m.PodgladGotowy);
        EXPECT_FALSE(m.Wydrukowano);

        // The former preview can still be shown.
        pytania.answer = Prompt::No;
        // "No" on the screen shows the former file again. The engine is still set to fail, so this
        // works only because nothing is filled anew.
        naEkran();
        EXPECT_EQ(podglady.size(), 2);
        EXPECT_EQ(podglady.last(), "Podgląd wydruku " + plik);
    }
}

} // namespace
} // namespace vask::statements
