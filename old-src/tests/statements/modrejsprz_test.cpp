// The sales VAT register's module object on the statement frame: the
// template of each document kind, the options record of the six values,
// the job and preview titles, the fixed questions, the error box of a
// failed output and the preview file's life.

#include "statements/modrejsprz.h"

#include "core/settings/multilangman.h"
#include "core/ui/scriptedprompt.h"
#include "print/printpaths.h"
#include "statements/zapissilnika.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

using test::ZapisSilnika;

// Podglad appends the preview title from Opis() and the file path as one string, so a single
// comparison checks both what the window would be called and which file it would show. The list
// belongs to the fixture and is only borrowed here, so it has to outlive the module that owns this
// object.
class UIRejestru : public TUIZestawienia
{
public:
    UIRejestru(TModZestawienia &m, QStringList *podglady) : TUIZestawienia(m), m_podglady(podglady) {}
    void OtworzDialog() override {}
    void Podglad(const QString &plik) override { *m_podglady << Modul().Opis().TytulPodgladu + " " + plik; }

private:
    QStringList *m_podglady;
};

// Dates are written day, month, year. The times run the other way, with the hour last: {0, 0, 30,
// 6} is half past six. The four values all differ, so a start taken for an end shows up when the
// record is compared.
const db::TData kOd{1, 12, 2010};
const db::TData kDo{31, 1, 2011};
const db::TCzas kCzasOd{0, 0, 30, 6};
const db::TCzas kCzasDo{50, 59, 59, 23};

// A texts file with other texts for every key of "cRapSprz": the register
// keeps its own.
class ModRejSprzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        QFile plik(katalog.filePath("vask.PL"));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        // These texts differ from the ones the tests expect. If the register read its questions
        // from this file, the boxes would say "Nowy?" or "Stary?" and the comparisons of
        // pytania.texts would fail.
        plik.write(QStringLiteral("[cRapSprz]\r\nsmsgBladWydrNaEkran=Ekran: \r\nsmsgBladWydrNaDrukarke=Drukarka: \r\n"
                                  "smsgCzyGenPlikPreviev=Nowy?\r\nsmsgCzyDrukPreview=Stary?\r\n")
                       .toUtf8());
        plik.close();
        SetMultiLangGlobal(std::make_unique<TMultiLangManager>(katalog.filePath("vask"), QStringLiteral("PL")));
        // The print folder is a global setting. The former one is kept for TearDown, and the new
        // one has to be set before Init, because Init already makes the preview file there.
        m_temp = PrintTempDir();
        SetPrintTempDir(katalog.path() + QLatin1Char('/'));
        // The factory captures the fixture and passes on the address of podglady, so the module
        // must be gone before the fixture is.
        modul.reset(new TModRejSprz([this](TModZestawienia &m) { return std::make_unique<UIRejestru>(m, &podglady); }));
        modul->Init(true, true);
    }
    // The module goes first, while its folder and the texts manager still exist, because closing
    // it may delete the preview file. Only then are the two globals put back.
    void TearDown() override
    {
        modul.reset();
        SetPrintTempDir(m_temp);
        SetMultiLangGlobal(nullptr);
    }
    // The module takes the ends before the starts: time to, time from, date to, date from. These
    // two helpers keep that order in one place for the fixture's module.
    void naEkran(qint16 typ) { modul->NaEkran(true, typ, kCzasDo, kCzasOd, kDo, kOd); }
    void naDrukarke(qint16 typ) { modul->NaDrukarke(true, typ, kCzasDo, kCzasOd, kDo, kOd); }

    QTemporaryDir katalog;
    vask::test::ScriptedPrompt pytania;
    ZapisSilnika silnik;
    QStringList podglady;
    OldObjectPtr<TModRejSprz> modul;

private:
    QString m_temp;
};

TEST(RejSprzSzablon, EachDocumentKindHasItsRegister)
{
    // Besides the four known kinds, the table tries the neighbours 0, 3 and 12. A kind without a
    // register gives template 0.
    const struct
    {
        qint16 typ;
        quint16 szablon;
    } cases[] = {{1, 7}, {2, 7}, {10, 63}, {11, 63}, {0, 0}, {3, 0}, {12, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typ);
        EXPECT_EQ(SzablonRejSprz(c.typ), c.szablon);
    }
}

TEST(RejSprzSzablon, TheRecordTakesTheSixValuesInTheirOrder)
{
    // The first argument is false here, while the fixture's helpers pass true, so both values of
    // WystawcaAjent are covered between the tests.
    const printouts::TPSRejSprz o = OpcjeRejSprz(false, 10, kCzasDo, kCzasOd, kDo, kOd);
    EXPECT_EQ(o.DataOd, kOd);
    EXPECT_EQ(o.DataDo, kDo);
    EXPECT_EQ(o.CzasOd, kCzasOd);
    EXPECT_EQ(o.CzasDo, kCzasDo);
    EXPECT_FALSE(o.WystawcaAjent);
    EXPECT_EQ(o.TypDok, 10);
}

TEST_F(ModRejSprzTest, EachOutputFillsTheTemplateOfTheKindWithItsRecord)
{
    // The hook runs while the engine is called and looks at the record at that moment. It derives
    // the expected template from the record's own TypDok, so the same check suits either document
    // kind.
    silnik.przyWypelnieniu = [](quint16 id, void *opcje) {
        const auto *o = static_cast<const printouts::TPSRejSprz *>(opcje);
        EXPECT_EQ(id, SzablonRejSprz(o->TypDok));
        EXPECT_TRUE(o->WystawcaAjent);
        EXPECT_EQ(o->DataOd, kOd);
        EXPECT_EQ(o->CzasDo, kCzasDo);
    };
    naEkran(kRejSprzKorekty);
    ASSERT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(silnik.wypelnienia[0].id, 63);
    EXPECT_EQ(silnik.wypelnienia[0].plik, modul->PlikPodgladu);
    EXPECT_TRUE(modul->PodgladGotowy);
    EXPECT_EQ(podglady, QStringList({"Podgląd wydruku rejestru VAT sprzedaży " + modul->PlikPodgladu}));
    EXPECT_TRUE(pytania.texts.isEmpty());

    pytania.answer = Prompt::No; // print anew, not the preview
    naDrukarke(kRejSprzFaktury);
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    EXPECT_EQ(silnik.winPrint[0].id, 7);
    EXPECT_EQ(silnik.winPrint[0].tytul, "RejSprz");
    EXPECT_EQ(silnik.winPrint[0].drukarka, "RAPORTY");
    EXPECT_EQ(silnik.winPrint[0].kopie, 1);
    EXPECT_EQ(silnik.winPrint[0].rodzajZrodla, 5);
    // Printing clears PodgladGotowy even though the answer was No and the preview file itself was
    // not printed.
    EXPECT_TRUE(modul->Wydrukowano);
    EXPECT_FALSE(modul->PodgladGotowy);
}

TEST_F(ModRejSprzTest, TheQuestionsAreTheFixedTextsAndNoAnswersTheFormerPreview)
{
    // No preview is ready yet, so this first output asks nothing. That is why two questions, not
    // three, are expected at the end.
    naEkran(kRejSprzFaktury);
    const QString plik = modul->PlikPodgladu;
    pytania.answer = Prompt::No;
    naEkran(kRejSprzKorekty); // the former preview shown, no fill
    EXPECT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(podglady.size(), 2);
    EXPECT_TRUE(podglady.last().endsWith(plik));
    pytania.answer = Prompt::Yes; // the preview file to the printer
    naDrukarke(kRejSprzKorekty);
    EXPECT_TRUE(silnik.winPrint.empty());
    ASSERT_EQ(silnik.wydrukiPlikow.size(), 1);
    // The recorded entry holds the printer, the file and the job title among its values. The file
    // is the one filled for the invoices, although the call asked for the corrections: Yes prints
    // what was previewed.
    EXPECT_EQ(silnik.wydrukiPlikow[0], QStringList({"RAPORTY", plik, "usun", "1", "RejSprz"}));
    EXPECT_EQ(pytania.texts,
              QStringList({"Czy wygenerować nowy plik do wydruku na ekranie ?",
                           "Czy wydrukować na drukarce plik, który wcześniej został wydrukowany na ekranie ?"}));
    EXPECT_EQ(pytania.captions, QStringList({"Pytanie", "Pytanie"}));
    EXPECT_EQ(pytania.icons, QList<Prompt::Icon>({Prompt::Question, Prompt::Question}));
    EXPECT_TRUE(modul->Wydrukowano);
    EXPECT_FALSE(modul->PodgladGotowy);
}

TEST_F(ModRejSprzTest, AFailedOutputIsAnErrorBoxTitledBladWithItsCode)
{
    const struct
    {
        const char *name;
        bool drukarka;
        int wynik;
        const char *tekst;
    } cases[] = {
        {"no document in the period", false, 2, "Błąd wydruku na ekran nr 2"},
        {"an exception in the engine", false, -5, "Błąd wydruku na ekran nr -5"},
        {"the printer", true, 3, "Błąd wydruku na drukarkę nr 3"},
        {"no template printer", true, -2, "Błąd wydruku na drukarkę nr -2"},
    };
    // One module serves all the rows. A failed output leaves PodgladGotowy false, so the next row
    // starts without a question and its error box is the only text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pytania.texts.clear();
        pytania.captions.clear();
        pytania.icons.clear();
        // Both results get the code because a row uses just one of the two engine calls, chosen by
        // drukarka.
        silnik.wynikWypelnienia = silnik.wynikWinPrint = c.wynik;
        if (c.drukarka)
            naDrukarke(kRejSprzFaktury);
        else
            naEkran(kRejSprzFaktury);
        EXPECT_EQ(pytania.texts, QStringList({QString::fromUtf8(c.tekst)}));
        EXPECT_EQ(pytania.captions, QStringList({"Błąd"}));
        EXPECT_EQ(pytania.icons, QList<Prompt::Icon>({Prompt::Critical}));
        EXPECT_FALSE(modul->PodgladGotowy);
        EXPECT_FALSE(modul->Wydrukowano);
        EXPECT_TRUE(podglady.isEmpty());
    }
}

TEST_F(ModRejSprzTest, AFailedScreenFillKeepsTheFormerPreviewToBeAskedAbout)
{
    naEkran(kRejSprzFaktury);
    // Yes asks for a new fill, which then fails with 2. The flag from the first output survives,
    // so the third call asks again.
    pytania.answer = Prompt::Yes;
    silnik.wynikWypelnienia = 2;
    naEkran(kRejSprzKorekty);
    EXPECT_TRUE(modul->PodgladGotowy);
    silnik.wynikWypelnienia = 0;
    naEkran(kRejSprzKorekty);
    // The error box of the second call is in the same list, so the question is counted instead of
    // comparing the whole list.
    EXPECT_EQ(pytania.texts.count("Czy wygenerować nowy plik do wydruku na ekranie ?"), 2);
    // The failed attempt is recorded too: one good fill, one failed, one good.
    EXPECT_EQ(silnik.wypelnienia.size(), 3u);
}

TEST_F(ModRejSprzTest, ClosingDeletesAPreviewNeverPrinted)
{
    const struct
    {
        const char *name;
        bool drukuj;
        bool zostaje;
    } cases[] = {{"previewed only", false, false}, {"printed anew after the preview", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has a module of its own beside the fixture's, because the close rule can be
        // seen only by destroying the module.
        OldObjectPtr<TModRejSprz> m(
            new TModRejSprz([this](TModZestawienia &z) { return std::make_unique<UIRejestru>(z, &podglady); }));
        m->Init(true, true);
        m->NaEkran(true, kRejSprzFaktury, kCzasDo, kCzasOd, kDo, kOd);
        const QString plik = m->PlikPodgladu;
        // The file must exist before the close, or its absence afterwards would prove nothing.
        ASSERT_TRUE(QFile::exists(plik));
        if (c.drukuj) {
            // No prints a new fill, not the preview file. The preview stays on disk all the same,
            // since the close goes by whether the module has printed.
            pytania.answer = Prompt::No;
            m->NaDrukarke(true, kRejSprzFaktury, kCzasDo, kCzasOd, kDo, kOd);
        }
        m.reset();
        EXPECT_EQ(QFile::exists(plik), c.zostaje);
    }
}

} // namespace
} // namespace vask::statements
