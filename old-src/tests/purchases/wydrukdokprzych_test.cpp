// The receipt printouts as the purchase browser and the save call them: the
// template each printout type and document kind takes with the record
// handed to it, what reaches the printer, the previews' files and titles,
// the texts of a failed print, the correction printout while the program
// has no template for it, and a program without a template printer.

#include "wydrukfixture.h"

#include "print/templatetokens.h"

#include <QDir>
#include <QFileInfo>

namespace vask::purchases::test {
namespace {

// A view that answers from its fields and records what it is asked and shown, so the tests run
// without a window.
class WidokTestowy : public IWidokWydrukuPrzych
{
public:
    // The text is kept beside the path because the file is deleted once the preview has been
    // shown.
    struct TPodglad
    {
        QString Tytul, Plik, Tekst;
    };
    int WybierzTypWydruku() override
    {
        ++Pytania;
        return Typ;
    }
    void PokazPodglad(const QString &tytul, const QString &plik) override
    {
        // The file has to be read here, during the call. One that can't be opened gives an empty
        // text, which the tests' checks for a document number then reject.
        QFile f(plik);
        const QString tekst = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        Podglady.push_back({tytul, plik, tekst});
    }
    void Informacja(const QString &tekst) override { Informacje << tekst; }

    // The answer to the type question: 0, 1 and 2 lead to templates 33, 34 and 35, and -1 means
    // that no type was chosen.
    int Typ = 0;
    int Pytania = 0;
    QStringList Informacje;
    std::vector<TPodglad> Podglady;
};

// A stand-in for the correction layout: its number and the document.
class ZrodloKorekty : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    // The record arrives untyped, so the cast holds only while this source is registered under the
    // correction's template, whose caller passes a TParamWydrukuKorPZ. The ID is copied because
    // the fields are filled in later.
    bool SetParams(void *record) override
    {
        m_id = static_cast<const TParamWydrukuKorPZ *>(record)->ID;
        return true;
    }
    // The token's number is ignored: whichever field is asked for, document 41 gives "KOREKTA 41".
    void GetField(TFieldToken &token) override { token.SetString(QStringLiteral("KOREKTA %1").arg(m_id)); }

private:
    qint32 m_id = 0;
};

// Adds the recording view and an optional correction layout to the shared print fixture. The
// layout is not set up by default, as one test depends on its absence.
class WydrukDokPrzychTest : public WydrukPrzychTest
{
protected:
    // The correction layout in the template folder, as a station's own.
    void dodajWzorzecKorekty()
    {
        // The names must match those that the registration below loads. A failed ASSERT in here
        // leaves this helper but not the test that called it.
        for (const auto &[nazwa, tresc] : {std::pair{"PZKor.IMA", "Dokument {10}\r\n"}, std::pair{"PZKor.TOK", "F 10 20\r\n"}}) {
            QFile f(QDir(dir.path()).filePath(QString::fromLatin1(nazwa)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(tresc);
        }
        // Registers a builder that hands its source, image and tokens back through the reference
        // parameters and returns 0 for success. The source is created first because loading the
        // template files takes it as an argument.
        fabryka.AddBuiltIn(WydrukKorektyPZ, [](quint16 id, const TPrintTempContext &c, TPrintSource *&s,
                                               TTextFileLines *&image, TTemplateTokens *&tokens) -> quint16 {
            s = new ZrodloKorekty(id, c.Printer);
            LoadTemplateFiles(QStringLiteral("PZKor.IMA"), QStringLiteral("PZKor.TOK"), s, image, tokens);
            return 0;
        });
    }

    WidokTestowy widok;
};

TEST_F(WydrukDokPrzychTest, TheChosenTypeOrThePnKindPicksTheTemplateAndTheRecordOfAReprint)
{
    struct Przypadek
    {
        const char *nazwa;
        qint32 dok;
        int typDok;
        int typ;
        int pytania;
        // Expected template calls: the template's number, the document's ID and two values of the
        // record. For a PZ these are the reprint mark and the template's number again, for a PN -1
        // and 0.
        std::vector<TWywolanieWzorca> wywolania;
    };
    const Przypadek przypadki[] = {
        {"kasjer", kPZ, 5, 0, 1, {{33, kPZ, 1, 33}}},
        {"kierownik", kPZ, 5, 1, 1, {{34, kPZ, 1, 34}}},
        {"księgowość", kPZ, 5, 2, 1, {{35, kPZ, 1, 35}}},
        {"typ nie wybrany", kPZ, 5, -1, 1, {}},
        {"PN bez pytania", kPN, 19, -1, 0, {{185, kPN, -1, 0}}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The fixture is built once for the whole test, so the recorders are emptied by hand.
        // Otherwise the second row would also see the call of the first.
        fabryka.Wywolania.clear();
        druk.Wydruki.clear();
        widok = WidokTestowy();
        widok.Typ = p.typ;
        TWydrukDokPrzych w(widok, srodowisko());
        // Choosing no type returns 0 as well, so what sets that row apart is the empty list of
        // calls and not the result.
        EXPECT_EQ(w.DrukujDokument(p.dok, p.typDok), 0) << drukarka.LastError().toStdString();
        EXPECT_EQ(widok.Pytania, p.pytania);
        EXPECT_EQ(fabryka.Wywolania, p.wywolania);
        EXPECT_TRUE(widok.Informacje.isEmpty()) << widok.Informacje.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(druk.Wydruki.size(), p.wywolania.size());
        // With no type chosen nothing was printed, and front() on an empty list would be
        // undefined.
        if (p.wywolania.empty())
            continue;
        const NotujacyDruk::TWydruk &d = druk.Wydruki.front();
        EXPECT_EQ(d.Drukarka, QStringLiteral("RAPORTY"));
        EXPECT_EQ(d.Tytul, QStringLiteral("PZ"));
        EXPECT_EQ(d.Kopie, 1);
        EXPECT_TRUE(d.Tekst.contains(p.dok == kPZ ? QStringLiteral("PZ/12/2026") : QStringLiteral("PN/3/2026")))
            << d.Tekst.toStdString();
    }
}

TEST_F(WydrukDokPrzychTest, APnOfShopGoodsPrintsTheirPiecesAndTheStation)
{
    TWydrukDokPrzych w(widok, srodowisko());
    ASSERT_EQ(w.DrukujDokument(kPN, 19), 0);
    ASSERT_EQ(druk.Wydruki.size(), 1u);
    QStringList linie;
    // simplified() squeezes the column padding to single spaces, so the comparison does not depend
    // on the layout's widths.
    for (const QString &l : druk.Wydruki[0].Tekst.split(QStringLiteral("\r\n")))
        if (!l.simplified().isEmpty())
            linie << l.simplified();
    // Five pieces, not the hundredths a fuel quantity is held in.
    EXPECT_TRUE(linie.contains(QStringLiteral("1 Płyn do spryskiwaczy 5,00 2,50 12,5000"))) << linie.join('\n').toStdString();
    EXPECT_TRUE(linie.contains(QStringLiteral("Stacja: Stacja Kos"))) << linie.join('\n').toStdString();
    EXPECT_TRUE(linie.contains(QStringLiteral("123-456-78-90")));
}

TEST_F(WydrukDokPrzychTest, PnFiguresRoundHalfAwayFromZeroAndGroupThousands)
{
    // 12.345 lies just below the half as a double.
    exec(QStringLiteral("update pozdokprzych set cenajed = 1234.5, iloscsprz = 1500, zakupnetto = 18517.5 where id = 3"));
    TWydrukDokPrzych w(widok, srodowisko());
    ASSERT_EQ(w.DrukujDokument(kPN, 19), 0);
    ASSERT_EQ(druk.Wydruki.size(), 1u);
    QStringList linie;
    for (const QString &l : druk.Wydruki[0].Tekst.split(QStringLiteral("\r\n")))
        if (!l.simplified().isEmpty())
            linie << l.simplified();
    // 1234.5 hundredths are 12.345, and 18517.5 / 1500 gives 12.345 too. Plain rounding of that
    // double would print 12,34, where 12,35 is expected. The gap in "1 500,00" may be another kind
    // of space in the print, as simplified() turns it into a plain one.
    EXPECT_TRUE(linie.contains(QStringLiteral("1 Płyn do spryskiwaczy 1 500,00 12,35 18 517,5000")))
        << linie.join('\n').toStdString();
}

TEST_F(WydrukDokPrzychTest, ThePrintAfterTheSaveIsNoReprint)
{
    widok.Typ = 2;
    TWydrukDokPrzych w(widok, srodowisko());
    // The last argument marks a reprint. Left out, it gives 1 in the record, as in the table
    // above; false gives 0, and the template choice stays the same.
    EXPECT_EQ(w.DrukujDokument(kPZ, 5, false), 0);
    EXPECT_EQ(fabryka.Wywolania, (std::vector<TWywolanieWzorca>{{35, kPZ, 0, 35}}));
}

TEST_F(WydrukDokPrzychTest, AFailedPrintShowsItsCodeAndNothingElseHappens)
{
    // Maps a template's number to the code it fails with: type 1 leads to 34 and so to 7, the PN
    // to 185 and so to 9. The codes must come back unchanged.
    fabryka.Bledy = {{34, 7}, {185, 9}};
    widok.Typ = 1;
    TWydrukDokPrzych w(widok, srodowisko());
    EXPECT_EQ(w.DrukujDokument(kPZ, 5), 7);
    EXPECT_EQ(w.DrukujDokument(kPN, 19), 9);
    ASSERT_EQ(widok.Informacje.size(), 2);
    // Just the first line is compared, which leaves the rest of the message free to change.
    EXPECT_EQ(widok.Informacje[0].section(QLatin1Char('\n'), 0, 0), QStringLiteral("Błąd wydruku dokumentu numer 7"));
    EXPECT_EQ(widok.Informacje[1].section(QLatin1Char('\n'), 0, 0), QStringLiteral("Błąd wydruku dokumentu numer 9"));
    EXPECT_TRUE(druk.Wydruki.empty());
    EXPECT_TRUE(widok.Podglady.empty());
}

TEST_F(WydrukDokPrzychTest, APreviewFillsTheManagersLayoutOrThePnIntoAPrtFileDeletedAfterIt)
{
    // Type 2 would lead to template 35, so the 34 expected below shows that the preview takes its
    // layout without looking at the choice.
    widok.Typ = 2; // never asked
    TWydrukDokPrzych w(widok, srodowisko());
    EXPECT_EQ(w.PodgladDokumentu(kPZ, 5), 0);
    EXPECT_EQ(w.PodgladDokumentu(kPN, 19), 0);
    EXPECT_EQ(widok.Pytania, 0);
    EXPECT_EQ(fabryka.Wywolania, (std::vector<TWywolanieWzorca>{{34, kPZ, 1, 34}, {185, kPN, -1, 0}}));
    ASSERT_EQ(widok.Podglady.size(), 2u);
    for (const WidokTestowy::TPodglad &p : widok.Podglady) {
        SCOPED_TRACE(p.Plik.toStdString());
        EXPECT_EQ(p.Tytul, QStringLiteral("Dokument przyjęcia"));
        EXPECT_EQ(QFileInfo(p.Plik).suffix(), QStringLiteral("PRT"));
        EXPECT_EQ(QFileInfo(p.Plik).absolutePath(), QFileInfo(dir.filePath(QStringLiteral("podglady"))).absoluteFilePath());
        // The file is already gone when the call returns, so the text checks below use the copy
        // that the view made while it was shown.
        EXPECT_FALSE(QFile::exists(p.Plik));
    }
    EXPECT_TRUE(widok.Podglady[0].Tekst.contains(QStringLiteral("PZ/12/2026")));
    EXPECT_TRUE(widok.Podglady[0].Tekst.contains(QStringLiteral("Hurtownia Mazur")));
    EXPECT_TRUE(widok.Podglady[1].Tekst.contains(QStringLiteral("PN/3/2026")));
    // Each preview gets its own file name, even though the first file was deleted before the
    // second was made.
    EXPECT_NE(widok.Podglady[0].Plik, widok.Podglady[1].Plik);
    EXPECT_TRUE(druk.Wydruki.empty());
    EXPECT_TRUE(widok.Informacje.isEmpty());
}

TEST_F(WydrukDokPrzychTest, AFailedPreviewShowsItsCodeAndShowsNoPreview)
{
    fabryka.Bledy = {{34, 7}};
    TWydrukDokPrzych w(widok, srodowisko());
    // The code comes back as it does from a print, but the message has a different wording from
    // that of a failed print.
    EXPECT_EQ(w.PodgladDokumentu(kPZ, 5), 7);
    ASSERT_EQ(widok.Informacje.size(), 1);
    EXPECT_EQ(widok.Informacje[0].section(QLatin1Char('\n'), 0, 0), QStringLiteral("Wystąpił błąd wydruku 7."));
    EXPECT_TRUE(widok.Podglady.empty());
}

TEST_F(WydrukDokPrzychTest, TheCorrectionPrintsAndPreviewsWithItsLayoutById)
{
    // Must come before the calls, since without a registered layout they would end in the message
    // that the next test expects.
    dodajWzorzecKorekty();
    TWydrukDokPrzych w(widok, srodowisko());
    EXPECT_EQ(w.DrukujKorekte(41), 0) << drukarka.LastError().toStdString();
    // A price correction and a quantity one are previewed alike.
    EXPECT_EQ(w.PodgladKorekty(42), 0);
    // On paper without the preview's mark, on the screen with it.
    EXPECT_EQ(fabryka.Wywolania, (std::vector<TWywolanieWzorca>{{84, 41, 0, 0}, {84, 42, 1, 0}}));
    // One print after two calls: the preview of 42 must not reach the printer, just as the print
    // of 41 must not open a preview.
    ASSERT_EQ(druk.Wydruki.size(), 1u);
    EXPECT_EQ(druk.Wydruki[0].Tytul, QStringLiteral("Korekta PZ"));
    EXPECT_EQ(druk.Wydruki[0].Drukarka, QStringLiteral("RAPORTY"));
    EXPECT_TRUE(druk.Wydruki[0].Tekst.contains(QStringLiteral("KOREKTA 41")));
    ASSERT_EQ(widok.Podglady.size(), 1u);
    EXPECT_EQ(widok.Podglady[0].Tytul, QStringLiteral("Korekta ilościowa PZ"));
    EXPECT_TRUE(widok.Podglady[0].Tekst.contains(QStringLiteral("KOREKTA 42")));
    EXPECT_EQ(widok.Pytania, 0);

    // Set after the two successful calls. The view is not reset, so the single message below also
    // proves that those calls showed none.
    fabryka.Bledy = {{84, 3}};
    EXPECT_EQ(w.DrukujKorekte(41), 3);
    ASSERT_EQ(widok.Informacje.size(), 1);
    EXPECT_EQ(widok.Informacje[0].section(QLatin1Char('\n'), 0, 0), QStringLiteral("Błąd wydruku dokumentu numer 3"));
}

TEST_F(WydrukDokPrzychTest, WithoutTheCorrectionLayoutTheUserIsToldSoAndNotOfAnUnknownTemplate)
{
    TWydrukDokPrzych w(widok, srodowisko());
    // The result is 0 although nothing was printed: a missing layout is reported by a message and
    // not by an error code.
    EXPECT_EQ(w.DrukujKorekte(41), 0);
    EXPECT_EQ(w.PodgladKorekty(41), 0);
    EXPECT_TRUE(fabryka.Wywolania.empty());
    ASSERT_EQ(widok.Informacje.size(), 2);
    for (const QString &t : widok.Informacje) {
        EXPECT_EQ(t, QStringLiteral("Wydruk korekty dokumentu przychodu nie jest dostępny w tej wersji programu."));
        // 84 is the template's number, which means nothing to the user and must stay out of the
        // text.
        EXPECT_FALSE(t.contains(QStringLiteral("84")));
    }
    EXPECT_TRUE(druk.Wydruki.empty());
    EXPECT_TRUE(widok.Podglady.empty());
}

TEST_F(WydrukDokPrzychTest, AnInformationIsABoxTitledKomunikat)
{
    // Takes the place of the program's message boxes: it writes down icon, caption and text in one
    // string and answers Ok at once, so nothing waits for a click.
    struct Zapis : Prompt
    {
        StandardButton message(PromptParent, Icon icon, const QString &caption, const QString &text,
                               StandardButtons) override
        {
            Pokazane << QStringLiteral("%1|%2|%3").arg(int(icon)).arg(caption, text);
            return Ok;
        }
        QStringList Pokazane;
    } zapis;
    // Informacja is left out on purpose of the overrides, so the interface's own version runs, and
    // that is what this test checks. WidokTestowy would hide it.
    struct Widok : IWidokWydrukuPrzych
    {
        // Type 0 leads to template 33, the one set to fail with 4 below.
        int WybierzTypWydruku() override { return 0; }
        void PokazPodglad(const QString &, const QString &) override {}
    } w;
    Prompt *poprzedni = setPrompt(&zapis);
    fabryka.Bledy = {{33, 4}};
    TWydrukDokPrzych(w, srodowisko()).DrukujDokument(kPZ, 5);
    // The prompt in place is a local object, so the former one has to return before it goes out of
    // scope. This also has to precede the ASSERT below, which would leave the test early.
    setPrompt(poprzedni);
    ASSERT_EQ(zapis.Pokazane.size(), 1);
    EXPECT_TRUE(zapis.Pokazane[0].startsWith(QStringLiteral("1|Komunikat|Błąd wydruku dokumentu numer 4")))
        << zapis.Pokazane[0].toStdString();
}

TEST_F(WydrukDokPrzychTest, WithoutATemplatePrinterNothingIsAskedPrintedOrShown)
{
    // The layout is registered so that the missing printer alone accounts for the silence. Without
    // it a correction could show the message about the unavailable printout instead.
    dodajWzorzecKorekty();
    TWydrukDokPrzych w(widok, srodowisko(false));
    // Every call returns 0, so a caller can't tell this case from a successful print by the
    // result. The empty recorders below are what show that nothing was done.
    EXPECT_EQ(w.DrukujDokument(kPZ, 5), 0);
    EXPECT_EQ(w.DrukujDokument(kPN, 19), 0);
    EXPECT_EQ(w.PodgladDokumentu(kPZ, 5), 0);
    EXPECT_EQ(w.DrukujKorekte(41), 0);
    EXPECT_EQ(w.PodgladKorekty(41), 0);
    EXPECT_EQ(widok.Pytania, 0);
    EXPECT_TRUE(fabryka.Wywolania.empty());
    EXPECT_TRUE(widok.Informacje.isEmpty());
    EXPECT_TRUE(widok.Podglady.empty());
    EXPECT_TRUE(druk.Wydruki.empty());
}

} // namespace
} // namespace vask::purchases::test
