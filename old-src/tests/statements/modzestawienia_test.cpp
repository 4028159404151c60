// The statement modules' frame on the sales-margin module object: the
// preview flags through screen and printer outputs with their questions,
// what reaches the print engine, the result messages and the close rule.

#include "statements/modmatsprz.h"

#include "core/ui/scriptedprompt.h"
#include "statements/zapissilnika.h"
#include "print/printpaths.h"
#include "print/report/dmfastreportset.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templateoutput.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vask::statements {
namespace {

using test::ZapisSilnika;

// Instead of windows, this UI counts the dialog openings and lists the files it was told to show.
// The list is the fixture's, so it still holds the entries after a module and its UI are gone.
class UIProbne : public TUIZestawienia
{
public:
    UIProbne(TModZestawienia &m, QStringList *podglady) : TUIZestawienia(m), m_podglady(podglady) {}
    void OtworzDialog() override { ++otwarcia; }
    void Podglad(const QString &plik) override { *m_podglady << plik; }
    int otwarcia = 0;

private:
    QStringList *m_podglady;
};

class ModZestawieniaTest : public ::testing::Test
{
protected:
    // The temporary folder is switched before the module is made, so that the preview file created
    // by Init lands in the test's own folder. The former folder is kept for TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        m_temp = PrintTempDir();
        SetPrintTempDir(katalog.path() + QLatin1Char('/'));
        modul.reset(new TModMatSprz([this](TModZestawienia &m) { return std::make_unique<UIProbne>(m, &podglady); }));
        modul->Init(true, true);
        // The sales part is on in every test of this fixture; the template test adds further
        // options to it.
        opcje.Sprzedaz = true;
    }
    // The module is freed while its folder is still the current one, and the global folder is
    // restored after that.
    void TearDown() override
    {
        modul.reset();
        SetPrintTempDir(m_temp);
    }

    QTemporaryDir katalog;
    vask::test::ScriptedPrompt pytania;
    ZapisSilnika silnik;
    QStringList podglady;
    OldObjectPtr<TModMatSprz> modul;
    TPSMatSprz opcje;

private:
    QString m_temp;
};

TEST_F(ModZestawieniaTest, RunMakesOnePreviewFileInTheTemporaryFolderAndOpensTheDialog)
{
    EXPECT_FALSE(modul->PodgladGotowy);
    EXPECT_FALSE(modul->Wydrukowano);
    // The cast holds because the factory in SetUp makes a UIProbne. Init alone has opened the
    // dialog, once, before any output.
    EXPECT_EQ(static_cast<UIProbne *>(modul->UI())->otwarcia, 1);
    EXPECT_TRUE(modul->PlikPodgladu.startsWith(katalog.path() + QLatin1Char('/')));
    EXPECT_TRUE(modul->PlikPodgladu.endsWith(QLatin1String(".PRT")));
    // The name is copied before the outputs, so the comparisons below would notice a module that
    // took a new name for the second fill.
    const QString plik = modul->PlikPodgladu;
    modul->NaEkran(&opcje);
    // The second screen output asks whether to generate a new file. Yes is needed to reach a
    // second fill; No would only show the old file again.
    pytania.answer = Prompt::Yes;
    modul->NaEkran(&opcje);
    ASSERT_EQ(silnik.wypelnienia.size(), 2u);
    EXPECT_EQ(silnik.wypelnienia[0].plik, plik);
    EXPECT_EQ(silnik.wypelnienia[1].plik, plik); // every screen output of a run writes the same file
}

// One run of outputs: the answers given, what the engine answers, and what
// the module does.
TEST_F(ModZestawieniaTest, FlagsQuestionsAndEngineCallsFollowEachRun)
{
    enum Krok { Ekran, Drukarka };
    // One step of a run. The answer is set before the call and counts only if a question comes up.
    // Rows use Ok where no box with a choice is expected, since it is none of the three answers
    // the questions act on.
    struct Akcja
    {
        Krok krok;
        Prompt::StandardButton odpowiedz;
        // Goes to the fill on an Ekran step and to WinPrint on a Drukarka step. Zero is success,
        // and other values appear in the error text.
        int wynik; // the fill's or WinPrint's result
    };
    struct Przypadek
    {
        const char *nazwa;
        std::vector<Akcja> akcje;
        // The counts are of calls, not successes: a failed fill still counts in wypelnien.
        // podgladow also counts showing an old file again, so "screen again, No" has one fill and
        // two previews.
        int wypelnien, winPrint, wydrukowPliku, podgladow;
        QStringList teksty; // every box in order
        bool podgladGotowy, wydrukowano;
    };
    const QString nowy = QStringLiteral("Czy wygenerować nowy plik do wydruku na ekranie ?");
    const QString druk = QStringLiteral("Czy wydrukować na drukarce plik, który wcześniej został wydrukowany na ekranie ?");
    // The longest row shows the rule. The screen output gives one fill, one preview and
    // PodgladGotowy. The printer step answers No and gets 3, so the question and the error box
    // appear and the flag stays. The last step therefore asks again, and Cancel ends it. Result:
    // one fill, one WinPrint, three texts, preview still ready.
    const std::vector<Przypadek> przypadki = {
        {"screen once", {{Ekran, Prompt::Ok, 0}}, 1, 0, 0, 1, {}, true, false},
        {"screen again, No shows the same file without a fill",
         {{Ekran, Prompt::Ok, 0}, {Ekran, Prompt::No, 0}}, 1, 0, 0, 2, {nowy}, true, false},
        {"screen again, Yes fills anew", {{Ekran, Prompt::Ok, 0}, {Ekran, Prompt::Yes, 0}}, 2, 0, 0, 2, {nowy}, true,
         false},
        {"screen again, Cancel does nothing", {{Ekran, Prompt::Ok, 0}, {Ekran, Prompt::Cancel, 0}}, 1, 0, 0, 1, {nowy},
         true, false},
        {"printer without a preview asks nothing", {{Drukarka, Prompt::Ok, 0}}, 0, 1, 0, 0, {}, false, true},
        {"printer after a preview, Yes prints the preview file",
         {{Ekran, Prompt::Ok, 0}, {Drukarka, Prompt::Yes, 0}}, 1, 0, 1, 1, {druk}, false, true},
        {"printer after a preview, No prints a new fill",
         {{Ekran, Prompt::Ok, 0}, {Drukarka, Prompt::No, 0}}, 1, 1, 0, 1, {druk}, false, true},
        {"printer after a preview, Cancel does nothing",
         {{Ekran, Prompt::Ok, 0}, {Drukarka, Prompt::Cancel, 0}}, 1, 0, 0, 1, {druk}, true, false},
        {"a failed fill keeps the flags and tells its code", {{Ekran, Prompt::Ok, -5}}, 1, 0, 0, 0,
         {QStringLiteral("Błąd wydruku na ekran nr -5")}, false, false},
        {"a failed print keeps the preview to be asked about again",
         {{Ekran, Prompt::Ok, 0}, {Drukarka, Prompt::No, 3}, {Drukarka, Prompt::Cancel, 0}}, 1, 1, 0, 1,
         {druk, QStringLiteral("Błąd wydruku na drukarkę nr 3"), druk}, true, false},
        {"a screen output after printing asks nothing", {{Drukarka, Prompt::Ok, 0}, {Ekran, Prompt::Ok, 0}}, 1, 1, 0,
         1, {}, true, true},
    };
    // The recorders are shared by the rows, so they are emptied first, and each row gets a new
    // module whose two flags start as false.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        silnik.wypelnienia.clear();
        silnik.winPrint.clear();
        silnik.wydrukiPlikow.clear();
        podglady.clear();
        pytania.texts.clear();
        modul.reset(new TModMatSprz([this](TModZestawienia &m) { return std::make_unique<UIProbne>(m, &podglady); }));
        modul->Init(true, true);
        for (const Akcja &a : p.akcje) {
            // The box is answered inside the output call, so the answer has to be in place before
            // it.
            pytania.answer = a.odpowiedz;
            if (a.krok == Ekran) {
                silnik.wynikWypelnienia = a.wynik;
                modul->NaEkran(&opcje);
            } else {
                silnik.wynikWinPrint = a.wynik;
                modul->NaDrukarke(&opcje);
            }
        }
        EXPECT_EQ(int(silnik.wypelnienia.size()), p.wypelnien);
        EXPECT_EQ(int(silnik.winPrint.size()), p.winPrint);
        EXPECT_EQ(silnik.wydrukiPlikow.size(), p.wydrukowPliku);
        EXPECT_EQ(podglady.size(), p.podgladow);
        // A new fill and a reshown file must both give the window the module's one preview path.
        for (const QString &plik : podglady)
            EXPECT_EQ(plik, modul->PlikPodgladu);
        EXPECT_EQ(pytania.texts, p.teksty);
        EXPECT_EQ(modul->PodgladGotowy, p.podgladGotowy);
        EXPECT_EQ(modul->Wydrukowano, p.wydrukowano);
    }
}

TEST_F(ModZestawieniaTest, ThePrintLayerGetsTheTemplateOfTheOptionsAndTheModulesTitles)
{
    // With sales from SetUp and the three options below, the template is 171. Turning off Zbiorczo
    // alone changes it to 17.
    opcje.Zakup = true;
    opcje.Marza = true;
    opcje.Zbiorczo = true;
    modul->NaDrukarke(&opcje);
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    const auto &w = silnik.winPrint[0];
    EXPECT_EQ(w.id, 171);
    // The engine gets the address of the caller's record, not of a copy. The record must therefore
    // stay alive until the output call returns.
    EXPECT_EQ(w.opcje, &opcje);
    EXPECT_EQ(w.kopie, 1);
    EXPECT_EQ(w.drukarka, QStringLiteral("RAPORTY"));
    EXPECT_EQ(w.tytul, QStringLiteral("MatSprz"));
    EXPECT_EQ(w.rodzajZrodla, 5);

    opcje.Zbiorczo = false;
    // The module has printed but has no preview ready, so this call asks nothing and fills at
    // once. Its preview is what makes the printer call below ask.
    modul->NaEkran(&opcje);
    ASSERT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(silnik.wypelnienia[0].id, 17);
    EXPECT_EQ(silnik.wypelnienia[0].opcje, &opcje);

    pytania.answer = Prompt::Yes;
    modul->NaDrukarke(&opcje);
    ASSERT_EQ(silnik.wydrukiPlikow.size(), 1);
    // Yes sends the existing file, so the entry names the module's preview path, and neither a
    // template number nor an options record takes part.
    EXPECT_EQ(silnik.wydrukiPlikow[0], QStringList({QStringLiteral("RAPORTY"), modul->PlikPodgladu,
                                                    QStringLiteral("usun"), QStringLiteral("1"),
                                                    QStringLiteral("MatSprz")}));
    EXPECT_EQ(pytania.captions.last(), QStringLiteral("Pytanie"));
    EXPECT_EQ(pytania.icons.last(), Prompt::Question);
}

TEST_F(ModZestawieniaTest, TheSpreadsheetFillCollectsIntoACurrentListingThatGoesOnEveryWayOut)
{
    struct Przypadek
    {
        const char *nazwa;
        bool rzuca; // the listing raises
    };
    // The two rows leave DoArkusza by its two ways out, a normal return and an exception. The
    // checks after the call are the same for both.
    for (const Przypadek &p : {Przypadek{"listed", false}, Przypadek{"the listing raises", true}}) {
        SCOPED_TRACE(p.nazwa);
        bool zbieralo = false;
        // The state is sampled during the fill, as the flag is off again by the time DoArkusza
        // returns. The hook refers to a variable that lives for one pass, so each pass sets a new
        // hook before its fill.
        silnik.przyWypelnieniu = [&](quint16, void *) {
            zbieralo = report::reportCollectionFlag() && dmFastReportSet_Dokument() != nullptr;
        };
        int listingow = 0;
        // The listing receives the same set that is reachable as the current one, so code using
        // either finds the same data. Collecting has ended by then, while the set is still
        // current.
        const auto listing = [&](TdmFastReportSet_Dokument &set) -> bool {
            ++listingow;
            EXPECT_EQ(dmFastReportSet_Dokument(), &set);
            EXPECT_FALSE(report::reportCollectionFlag()); // only the fill collects
            if (p.rzuca)
                throw std::runtime_error("arkusz");
            return true;
        };
        if (p.rzuca)
            EXPECT_THROW(modul->DoArkusza(&opcje, QSqlDatabase(), listing), std::runtime_error);
        else
            EXPECT_TRUE(modul->DoArkusza(&opcje, QSqlDatabase(), listing));
        EXPECT_TRUE(zbieralo);
        EXPECT_EQ(listingow, 1);
        // A set left current or a flag left on would reach the next output, which would then
        // collect when it should only print.
        EXPECT_EQ(dmFastReportSet_Dokument(), nullptr);
        EXPECT_FALSE(report::reportCollectionFlag());
        EXPECT_FALSE(modul->PodgladGotowy); // the spreadsheet's fill marks nothing
        EXPECT_TRUE(podglady.isEmpty());
        EXPECT_TRUE(pytania.texts.isEmpty());
    }
}

TEST_F(ModZestawieniaTest, PrintingThePreviewWithoutAPrintFactoryStillMarksItPrinted)
{
    // Without a factory there is no printer call to report a result. The flags still end as after
    // a print, so the close rule will treat the file as printed.
    silnik.jestFabryka = false;
    modul->NaEkran(&opcje);
    pytania.answer = Prompt::Yes;
    modul->NaDrukarke(&opcje);
    EXPECT_TRUE(modul->Wydrukowano);
    EXPECT_FALSE(modul->PodgladGotowy);
}

TEST_F(ModZestawieniaTest, ClosingDeletesOnlyAPreviewNeverPrinted)
{
    struct Przypadek
    {
        const char *nazwa;
        bool drukuj; // print the preview file before closing
        bool zostaje;
    };
    for (const Przypadek &p : {Przypadek{"unprinted preview", false, false}, Przypadek{"printed preview", true, true}}) {
        SCOPED_TRACE(p.nazwa);
        modul.reset(new TModMatSprz([this](TModZestawienia &m) { return std::make_unique<UIProbne>(m, &podglady); }));
        modul->Init(true, true);
        // Only the printer step of the second row asks. The screen step is the first output of a
        // new module and has no earlier preview to ask about.
        pytania.answer = Prompt::Yes;
        modul->NaEkran(&opcje);
        const QString plik = modul->PlikPodgladu;
        // This is checked before the close, so that the missing file of the first row can only
        // come from the close itself.
        ASSERT_TRUE(QFile::exists(plik));
        if (p.drukuj)
            modul->NaDrukarke(&opcje);
        modul.reset(); // the dialog frees the module: Done runs the close
        EXPECT_EQ(QFile::exists(plik), p.zostaje);
    }
}

TEST_F(ModZestawieniaTest, TheSalesMarginInformationBoxHasItsCaptionAndSkipsAnEmptyText)
{
    modul->UI()->Komunikat(QString());
    EXPECT_TRUE(pytania.texts.isEmpty());
    modul->UI()->Komunikat(QStringLiteral("Tekst"));
    // Each list has exactly one entry, which also shows that the empty text before it opened no
    // box.
    EXPECT_EQ(pytania.captions, QStringList({QStringLiteral("KOMUNIKAT")}));
    EXPECT_EQ(pytania.icons, QList<Prompt::Icon>({Prompt::Information}));
}

// A statement of the frame with keyed questions, no caption of its own and
// a result code it tells itself.
class ModProbny : public TModZestawienia
{
public:
    // opis() is static because it runs while the base is still being constructed, when no member
    // of this class exists yet.
    explicit ModProbny(TFabrykaUI f) : TModZestawienia(opis(), std::move(f)) {}
    static TOpisModuluZestawienia opis()
    {
        TOpisModuluZestawienia d;
        // The module carries this number on as Rodzaj. The description sets no caption for message
        // boxes, which the test relies on.
        d.Rodzaj = 52;
        d.TytulWydruku = QStringLiteral("RapSprz");
        d.TytulWydrukuPodgladu = QStringLiteral("RapSprz");
        return d;
    }
    // The codes this class handled itself, in the order they came.
    QList<int> wlasne;

protected:
    quint16 IdSzablonu(const void *) const override { return 66; }
    // True means the code has been dealt with and the frame shows nothing; false leaves it to the
    // frame. So 3 goes into wlasne without a box, and 1 ends in the usual error box.
    bool WlasnyKodWyniku(int wynik) override
    {
        if (wynik != 3)
            return false;
        wlasne << wynik;
        return true;
    }
};

TEST_F(ModZestawieniaTest, AStatementsOwnResultCodeReplacesTheFramesMessage)
{
    OldObjectPtr<ModProbny> m(new ModProbny([this](TModZestawienia &x) { return std::make_unique<UIProbne>(x, &podglady); }));
    m->Init(true, true);
    EXPECT_EQ(m->Rodzaj, 52);
    // Any address will do as the record: IdSzablonu ignores it and the recording engine has no
    // hook set that would read it.
    int opcjeRaportu = 0;
    silnik.wynikWypelnienia = 3;
    m->NaEkran(&opcjeRaportu);
    silnik.wynikWypelnienia = 1;
    m->NaEkran(&opcjeRaportu);
    EXPECT_EQ(m->wlasne, QList<int>({3}));
    EXPECT_EQ(pytania.texts, QStringList({QStringLiteral("Błąd wydruku na ekran nr 1")}));
    EXPECT_EQ(pytania.captions, QStringList({QString()})); // the frame's box has no title of its own
    m->UI()->Komunikat(QString());
    // The frame's own Komunikat shows even an empty text, so the one error box becomes two
    // entries. The sales-margin module skips such a text.
    EXPECT_EQ(pytania.texts.size(), 2);
}

} // namespace
} // namespace vask::statements

namespace vask::statements {
namespace {

// The options record of the program engine's test: the text its template prints.
struct OpcjeProbne
{
    // The test changes this between two outputs to tell a new fill from an old file.
    QString tekst;
};

// A print source with a single value: SetParams takes the text out of the record, and GetField
// gives it for whatever token is asked. The text must be read before the first field is requested.
class ZrodloProbne : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    // The record comes as an untyped pointer. The cast is right only while outputs using this
    // template are given an OpcjeProbne.
    bool SetParams(void *record) override
    {
        m_tekst = static_cast<OpcjeProbne *>(record)->tekst;
        return true;
    }
    void GetField(TFieldToken &token) override { token.SetString(m_tekst); }

private:
    QString m_tekst;
};

// This factory reads the file inside Print and keeps its content, because a job with the erase
// flag need not leave the file behind for a later look.
class DrukarkaProbna : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies,
               const QString &title) override
    {
        QFile f(fileName);
        // The entry order is printer, title, copies, erase mark, content. The content is trimmed
        // since the template ends its line with a line break. A file that cannot be opened gives
        // an empty string, which the comparison would show.
        wydruki << QStringList{printerName, title, QString::number(copies), erase ? QStringLiteral("usun") : QString(),
                               f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString()};
        return true;
    }
    QList<QStringList> wydruki;
};

// The template number comes through the constructor because it is issued at run time by
// NewPrintTempID.
class ModSzablonu : public TModZestawienia
{
public:
    ModSzablonu(quint16 id, TFabrykaUI f) : TModZestawienia(ModProbny::opis(), std::move(f)), m_id(id) {}

protected:
    quint16 IdSzablonu(const void *) const override { return m_id; }

private:
    quint16 m_id;
};

// Without a test's engine the outputs go through the program's template
// printer and print factory by the template's id.
TEST(ModZestawieniaSilnikProgramu, TheTemplateOfTheIdIsFilledWithTheOptionsRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A minimal template: the image is one line with the place {1}, and the token file has one
    // line for that field. Both must be in the folder handed to InitPrintManager before the
    // module's first output loads them.
    for (const auto &[nazwa, tresc] : {std::pair{"P.IMA", "{1}\r\n"}, std::pair{"P.TOK", "F 1\r\n"}}) {
        QFile f(dir.filePath(QString::fromLatin1(nazwa)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    }
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp")) + QLatin1Char('/')));
    const quint16 id = NewPrintTempID();
    ASSERT_NE(id, 0);
    RegisterPrintTemp(id, [](quint16 tid, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                             TTemplateTokens *&tokens) {
        // The source is made first because LoadTemplateFiles takes it along with the two file
        // names. The source, image and tokens go back through the reference parameters.
        s = new ZrodloProbne(tid, c.Printer);
        LoadTemplateFiles(QStringLiteral("P.IMA"), QStringLiteral("P.TOK"), s, image, tokens);
        return quint16(0);
    });
    DrukarkaProbna drukarka;
    // The factory is registered by address, so drukarka must stay alive until the registration is
    // withdrawn at the end.
    SetPrintFactory(&drukarka);
    vask::test::ScriptedPrompt pytania;
    QStringList podglady;
    {
        // The module lives in an inner block, so it closes while the print manager and the factory
        // are still in place.
        OldObjectPtr<ModSzablonu> m(
            new ModSzablonu(id, [&](TModZestawienia &x) { return std::make_unique<UIProbne>(x, &podglady); }));
        m->Init(true, true);
        OpcjeProbne o{QStringLiteral("Zestawienie grudnia")};
        m->NaEkran(&o);
        // If the fill fails, the texts of the boxes are added to the message, since the module
        // tells its error code only there.
        ASSERT_TRUE(m->PodgladGotowy) << pytania.texts.join(QLatin1Char('|')).toStdString();
        QFile f(m->PlikPodgladu);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(f.readAll()).trimmed(), o.tekst);
        pytania.answer = Prompt::No; // a new printout for the printer
        // The text changes after the preview. Printing the old file would give December's text, so
        // January's proves that No led to a new fill.
        o.tekst = QStringLiteral("Zestawienie stycznia");
        m->NaDrukarke(&o);
        ASSERT_EQ(drukarka.wydruki.size(), 1);
        // mid(1) leaves out the printer name and compares the other four values. The erase mark
        // shows that the file made for this job is handed over for deletion.
        EXPECT_EQ(drukarka.wydruki[0].mid(1), QStringList({QStringLiteral("RapSprz"), QStringLiteral("1"),
                                                           QStringLiteral("usun"), o.tekst}));
        EXPECT_TRUE(m->Wydrukowano);
    }
    // The factory is withdrawn before the local object goes out of scope; otherwise the global
    // would keep a dangling pointer.
    SetPrintFactory(nullptr);
    DonePrintManager();
}

} // namespace
} // namespace vask::statements
