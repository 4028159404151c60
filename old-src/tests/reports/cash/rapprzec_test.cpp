/*
 * Tests the markdown report from three sides: the text form of its saved settings, the positions
 * and sums it prints, and the dialog that starts it. The print tests store markdowns of 10 March
 * 2026, run the report through the template printer into a temporary folder and check the result;
 * two of them put in a tiny layout, the third keeps the built-in one and reads it back through
 * PDF. The dialog test works the controls against recording helpers and checks what is printed and
 * what is saved.
 */
#include "reports/cash/rapprzec.h"
#include "reports/cash/ui/frapprzecen.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/actionopeners.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "core/util/codepages.h"
#include "print/ui/txtprnpreview.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "tills/eprzesmk.h"
#include "statements/oknazestawien.h"
#include "statements/zapissilnika.h"

#include "reports/ukladtestowy.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using reports::TPSRapPrzec;
using reports::TStanRapPrzec;

// The state is 88 hexadecimal digits with fields at fixed positions: DzialID 0x12345 fills eight
// digits from position 8 as 00012345, PozTow 4 fills four from position 36 as 0004.
TEST(RapPrzecStan, TheSavedStateRoundTripsAndAShortOrBadOneReadsZeros)
{
    TStanRapPrzec s;
    s.DzialID = 0x12345;
    s.GrupaID = 7;
    s.PozTow = 4;
    s.Paliwo = s.Usluga = s.ZmianaCeny = s.Roznica = true;
    s.WyzszaNizsza = 1;
    s.Proc = 1;
    const QString t = reports::ZapiszStanRapPrzec(s);
    ASSERT_EQ(t.size(), 88);
    EXPECT_EQ(t.mid(8, 8), QStringLiteral("00012345"));
    EXPECT_EQ(t.mid(36, 4), QStringLiteral("0004"));
    const TStanRapPrzec r = reports::CzytajStanRapPrzec(t);
    EXPECT_EQ(reports::ZapiszStanRapPrzec(r), t);
    struct Przypadek
    {
        const char *nazwa;
        QString tekst;
        int pozTow;
        bool paliwo;
        int proc;
    };
    // Damage costs the field it hits, not the whole state. At 40 digits PozTow is still complete
    // and Paliwo behind it is lost; at 86 the last word, Proc, lacks two digits and reads 0 while
    // Paliwo survives; the G turns PozTow into 0, yet Proc behind it is still read as 1.
    const Przypadek przypadki[] = {
        {"empty", QString(), 0, false, 0},
        {"cut after the item", t.left(40), 4, false, 0},
        {"cut inside the last word", t.left(86), 4, true, 0},
        {"a word not hex", QString(t).replace(36, 4, QStringLiteral("00G4")), 0, true, 1},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        const TStanRapPrzec x = reports::CzytajStanRapPrzec(c.tekst);
        EXPECT_EQ(x.PozTow, c.pozTow);
        EXPECT_EQ(x.Paliwo, c.paliwo);
        EXPECT_EQ(x.Proc, c.proc);
    }
}

// Goods of three kinds and two groups, one group in stock; markdowns of
// 10 March 2026 of every kind.
class RapPrzecTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The manager works in the temporary folder, where the test layouts and the output also
        // go. TearDown closes it while dir still exists.
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        reports::DodajWzorzecRapPrzec(*TemplateFactory());
        uzytkownik = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        uzytkownik->SetDefaultPath(QStringLiteral("\\USERS\\anna"), false);
        addVatRate(db(), {.ID = 5, .Wartosc = 2300});
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa) values (1, 1, 'Oleje'), (2, 1, 'Napoje');"
                            "insert into dzialypoztow (id, aktywny, nazwa) values (1, 1, 'Sklep');"
                            "insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'litr', 'l'), (2, 1, 'sztuka', 'szt')"));
        // The kinds 1, 2 and 8 are separate bits, so a choice of kinds can be written as a sum,
        // such as 1 + 8 below.
        addGoods(db(), {.ID = 1, .Nazwa = QStringLiteral("ON"), .VATID = 5, .TypPozTow = 1, .DzialId = 1, .GrupaId = 1});
        addGoods(db(), {.ID = 2, .Nazwa = QStringLiteral("Woda"), .VATID = 5, .TypPozTow = 2, .DzialId = 1, .GrupaId = 2});
        addGoods(db(), {.ID = 3, .Nazwa = QStringLiteral("Myjnia"), .VATID = 5, .TypPozTow = 8, .DzialId = 1, .GrupaId = 2});
        // The one batch belongs to good 1, so group 1 counts as in stock and group 2 does not.
        addBatch(db(), {.ID = 1, .PozTowId = 1, .Ilosc = Currency::fromInt(500)});
    }
    void TearDown() override { DonePrintManager(); }

    // A layout placed here is used in place of the built-in one, so a test prints just the fields
    // it checks.
    void uklad(const QString &ima, const QString &tok) { PolozUklad(dir.path(), QStringLiteral("RapPrzec"), ima, tok); }
    // p is a copy: the session and clock set here do not reach the caller, who can change one
    // field and print again.
    QString drukuj(TPSRapPrzec p)
    {
        p.Sesja = db();
        p.Zegar = &zegar;
        QString plik = dir.filePath(QStringLiteral("rp.prt"));
        // Without this, a failed print could leave the previous result to be read as the new one.
        QFile::remove(plik);
        EXPECT_EQ(TemplatePrinter()->PrintToFile(reports::WydrukRapPrzec, &p, plik, QString()), 0)
            << TemplatePrinter()->LastError().toStdString();
        QFile f(plik);
        const QString t = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        // Trimming drops empty fields at either end, so they leave no trace in the expected
        // strings.
        return QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    }
    TPSRapPrzec okresMarca() const
    {
        TPSRapPrzec p;
        p.DataOd = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        p.DataDo = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59));
        p.ZmianaCeny = p.PrzecenaPZ = p.SprzedazWInnejCenie = true;
        return p;
    }
    QDateTime dnia(int h) const { return QDateTime(QDate(2026, 3, 10), QTime(h, 0)); }

    QTemporaryDir dir;
    std::unique_ptr<TRegAccess> uzytkownik;
    ManualClock zegar{QDateTime(QDate(2026, 3, 31), QTime(12, 0))};
};

// Block 1 repeats per pass and block 2 per position; the line with = holds the totals. In order,
// the fields are row number, document, name, quantity, old and new price, then gross, VAT and net.
const QString kWierszeIMA = QStringLiteral("[[1\n[[2\n{100} {110} {130} {150} {160}>{170} {180}/{190}/{200}\n]]2\n]]1\n={580}/{590}/{600}\n");
const QString kWierszeTOK = QStringLiteral("F 100\nF 110\nF 130\nF 150\nF 160\nF 170\nF 180\nF 190\nF 200\nF 580\nF 590\nF 600\n");

TEST_F(RapPrzecTest, ReasonsAndBoundsPickThePositionsWithNumericRounding)
{
    uklad(kWierszeIMA, kWierszeTOK);
    // The four changes are +0.25, +0.19, from 0 to 0.50, and -2.00. TypDok 3 is picked as a price
    // change, 1 and 2 by the other two reasons, and 0 appears when all three reasons are on.
    addMarkdown(db(), {.ID = 1, .NrDok = QStringLiteral("A"), .Data = dnia(8), .TypDok = 3, .PozTowID = 2,
                       .PozTowNazwa = QStringLiteral("Woda"), .CenaOld = 200, .CenaNew = 225, .Ilosc = Currency::fromInt(4)});
    addMarkdown(db(), {.ID = 2, .NrDok = QStringLiteral("B"), .Data = dnia(9), .TypDok = 1, .PozTowID = 2,
                       .PozTowNazwa = QStringLiteral("Woda"), .CenaOld = 200, .CenaNew = 219});
    addMarkdown(db(), {.ID = 3, .NrDok = QStringLiteral("C"), .Data = dnia(10), .TypDok = 2, .PozTowID = 2,
                       .PozTowNazwa = QStringLiteral("Woda"), .CenaOld = 0, .CenaNew = 50});
    addMarkdown(db(), {.ID = 4, .NrDok = QStringLiteral("D"), .Data = dnia(11), .TypDok = 0, .PozTowID = 2,
                       .PozTowNazwa = QStringLiteral("Woda"), .CenaOld = 300, .CenaNew = 100});
    struct Przypadek
    {
        const char *nazwa;
        bool sprzedaz, zmiana, pz;
        qint32 roznica;
        bool procent;
        const char *wartosc;
        const char *numery;
    };
    // Roznica is 0 for no limit, 1 for above, 2 for below; Procent picks percent or zł. The size
    // of a change counts, not its direction: D falls by 2.00 and is above 0.20. In percent D gives
    // 2.00 / 3.00 = 0.67, too much for below 60 %, while C, with no old price, gives 0.50 and
    // passes both percent cases.
    const Przypadek przypadki[] = {
        {"all three: any kind", true, true, true, 0, false, "0", "A B C D"},
        {"price changes only", false, true, false, 0, false, "0", "A"},
        {"sale and receipt markdown", true, false, true, 0, false, "0", "B C"},
        {"above 10 %: 0.125 rounds up, 0.095 to 0.10 is not above", true, true, true, 1, true, "10", "A C D"},
        {"old price 0 counts as the new price: 0.50 below 60 %", true, true, true, 2, true, "60", "A B C"},
        {"above 0.20 zł", true, true, true, 1, false, "0.20", "A C D"},
        {"below 0.20 zł", true, true, true, 2, false, "0.20", "B"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        TPSRapPrzec p = okresMarca();
        p.SprzedazWInnejCenie = c.sprzedaz;
        p.ZmianaCeny = c.zmiana;
        p.PrzecenaPZ = c.pz;
        p.Roznica = c.roznica;
        p.Procent = c.procent;
        p.Wartosc = *Currency::fromDecimalString(QString::fromLatin1(c.wartosc));
        QStringList numery;
        const QStringList linie = drukuj(p).split(QLatin1Char('\n'));
        for (const QString &l : linie)
            if (!l.startsWith(QLatin1Char('=')))
                numery << l.section(QLatin1Char(' '), 1, 1);
        EXPECT_EQ(numery.join(QLatin1Char(' ')).toStdString(), c.numery);
    }
    // 4 × 2.25 − 4 × 2.00 = 1.00 gross; VAT 23 %: 0.19, net 0.81.
    TPSRapPrzec p = okresMarca();
    p.ZmianaCeny = true;
    p.SprzedazWInnejCenie = p.PrzecenaPZ = false;
    // VAT is taken from the difference, 1.00 × 23 / 123 = 0.19. Taken from 9.00 and 8.00
    // separately it would be 1.68 − 1.50 = 0.18.
    EXPECT_EQ(drukuj(p).toStdString(), "1 A Woda 4,000 2,00>2,25 1,00/0,19/0,81\n=1,00/0,19/0,81");
}

TEST_F(RapPrzecTest, KindsMakeOnePassEachFuelFirstAndGroupsOnlyThoseInStock)
{
    // The < at the head of block 1 makes each pass visible in the text. Field 30 at the foot
    // describes the chosen range.
    uklad(QStringLiteral("[[1\n<\n[[2\n{100} {130} {150}\n]]2\n]]1\n{30}\n"), QStringLiteral("F 30\nF 100\nF 130\nF 150\n"));
    addMarkdown(db(), {.ID = 1, .NrDok = QStringLiteral("M"), .Data = dnia(8), .PozTowID = 3, .PozTowNazwa = QStringLiteral("Myjnia"),
                       .CenaOld = 2000, .CenaNew = 2500});
    addMarkdown(db(), {.ID = 2, .NrDok = QStringLiteral("O"), .Data = dnia(9), .PozTowID = 1, .PozTowNazwa = QStringLiteral("ON"),
                       .CenaOld = 600, .CenaNew = 590, .Ilosc = Currency::fromInt(12345)});
    addMarkdown(db(), {.ID = 3, .NrDok = QStringLiteral("W"), .Data = dnia(10), .PozTowID = 2, .PozTowNazwa = QStringLiteral("Woda"),
                       .CenaOld = 300, .CenaNew = 250});
    TPSRapPrzec p = okresMarca();
    // With Zakres 5 the ID is a sum of kinds: 1 + 8 takes ON and Myjnia and leaves out Woda, kind
    // 2. An ID of 0 chooses no kind and still gives one empty pass.
    p.Zakres = 5;
    p.ID = 1 + 8;
    // Fuel first, its hundredths printed as litres; the row number runs on.
    EXPECT_EQ(drukuj(p).toStdString(), "<\n1 ON 123,450\n<\n2 Myjnia 1,000");
    p.ID = 0;
    EXPECT_EQ(drukuj(p).toStdString(), "<");
    // Here ID 0 means all groups with stock. Myjnia and Woda are in group 2, which has none, so ON
    // alone is printed.
    p.Zakres = 1;
    EXPECT_EQ(drukuj(p).toStdString(), "<\n1 ON 123,450\nWszystkie pozycje towarowe wg grup ajenta");
    // A group chosen by its ID is printed even without stock, and its two kinds share one pass.
    p.Zakres = 4;
    p.ID = 2;
    EXPECT_EQ(drukuj(p).toStdString(), "<\n1 Myjnia 1,000\n2 Woda 1,000\nGrupa ajenta : Napoje");
    // No department has ID 0, so there are no positions and the foot says the department is
    // unknown.
    p.Zakres = 3;
    p.ID = 0;
    EXPECT_EQ(drukuj(p).toStdString(), "<\nNieznany dzial");
}

// No layout is put in the folder, so the built-in one prints. The quantity is large to make wide
// values, and the row is looked for as one string, so a clipped column breaks the match. The price
// falls by 0.23 / 6.12, about 4 %, which passes the limit of 1 %.
TEST_F(RapPrzecTest, TheBuiltInLayoutReadsBackFromPdfWithEveryColumnWhole)
{
    addMarkdown(db(), {.ID = 1, .NrDok = QStringLiteral("PR/7/2026"), .Data = dnia(8), .PozTowID = 1, .PozTowNazwa = QStringLiteral("ON"),
                       .CenaOld = 612, .CenaNew = 589, .Ilosc = Currency::fromInt(1234567), .JMSprzID = 1});
    // These texts are global, so they are reset right after the print. The @ separates lines of
    // the heading, whose two parts are looked for separately.
    cash::TekstyWydrukow().DaneAjenta = [] { return QStringLiteral("Stacja Paliw Zdrój s.c.@NIP 775-000-10-09"); };
    cash::TekstyWydrukow().MiastoWystawienia = [] { return QStringLiteral("Kutno"); };
    TPSRapPrzec p = okresMarca();
    p.Roznica = 1;
    p.Wartosc = Currency::fromInt(1);
    p.Procent = true;
    drukuj(p);
    cash::TekstyWydrukow() = {};
    const QString pdf = dir.filePath(QStringLiteral("rp.pdf"));
    ASSERT_TRUE(PDFNoWindow(dir.filePath(QStringLiteral("rp.prt")), pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR")) {
        const QString kopia = qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/85_rapprzec.pdf");
        QFile::remove(kopia);
        QFile::copy(pdf, kopia);
    }
    QProcess pdftotext;
    // Needs the pdftotext program on the machine; without it the text is empty and the checks
    // fail. The final "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    // simplified turns runs of spaces and line breaks into one space, so the expected strings do
    // not depend on column gaps.
    const QString t = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    // 12 345,670 l × 5,89 = 72 716,00 less × 6,12 = 75 555,50: -2 839,50 gross, VAT 23 %.
    for (const char *s : {"Stacja Paliw Zdrój s.c.", "NIP 775-000-10-09", "Kutno, 31.03.2026", "RAPORT PRZECEN",
                          "Okres od 01.03.2026 do 31.03.2026", "Wszystkie pozycje towarowe wg nazwy",
                          "Tylko przeceny wyższe niż 1,00 %", "Sprzedaż w innej cenie Zmiana ceny Przecena PZ",
                          "1 PR/7/2026", "ON l 12 345,670 6,12 5,89 -2 839,50 -530,96 -2 308,54",
                          "Razem -2 839,50 -530,96 -2 308,54"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST_F(RapPrzecTest, TheDialogRefusesWithoutAReasonAndSavesItsStateAfterAnOutput)
{
    ScriptedPrompt pytania;
    statements::test::OkresTestowy okres{QDate(2026, 3, 1), QTime(0, 0), QDate(2026, 3, 31), QDate(2026, 3, 7), QTime(23, 59, 59)};
    statements::test::ZapisSilnika silnik;
    statements::test::GospodarzTestowy gospodarz;
    QStringList podglady;
    // The recorder refers to a local list, so the earlier preview has to be put back before this
    // test ends.
    TTxtPrnPreviewShower dawnyPodglad = SetTxtPrnPreviewShower(
        [&](const QString &title, const QString &, const TTxtPrnOptions &, const QString &) { podglady << title; });
    statements::test::OtwieraczeTestowe o;
    reports::RegisterRapPrzecenOpeners(o, db());
    ASSERT_TRUE(o.otwieracze.contains(QStringLiteral("acRaportPrzecen")));
    // The launcher as the action runs it, with the user's settings of the test.
    ActionCall call{QStringLiteral("acRaportPrzecen"), 0, gospodarz};
    LaunchModule(call, [this](int) -> TControlObj * { return reports::UtworzModRapPrzecen(db(), uzytkownik.get()); });
    ASSERT_EQ(gospodarz.okna.size(), 1);
    auto *d = qobject_cast<reports::TfRapPrzecen *>(gospodarz.okna.first());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Raport przecen"));
    // isVisibleTo asks whether the group would show within the dialog, whether or not the dialog
    // is on screen.
    EXPECT_FALSE(d->gbTypPozTow->isVisibleTo(d));

    // With no reason ticked the output must stop at the message: nothing reaches the engine and no
    // state is saved.
    for (QCheckBox *c : {d->chkStalaCena, d->chkPrzecenaPZ, d->chkZmianaCeny})
        c->setChecked(false);
    d->acNaEkran->trigger();
    EXPECT_EQ(pytania.texts, QStringList(QStringLiteral("Musisz zaznaczyć przynajmniej jeden typ przeceny !!!")));
    EXPECT_EQ(pytania.captions, QStringList(QStringLiteral("Informacja")));
    EXPECT_TRUE(silnik.wypelnienia.empty());
    EXPECT_FALSE(uzytkownik->ValueExists(QStringLiteral("Ustawienia"), QStringLiteral("RapPrzec")));

    d->chkZmianaCeny->setChecked(true);
    d->grPozTow->button(4)->click();
    EXPECT_TRUE(d->gbTypPozTow->isVisibleTo(d));
    d->cbArtykul->setChecked(false);
    d->acNaEkran->trigger();
    SetTxtPrnPreviewShower(dawnyPodglad);
    // One fill in total, so the refused attempt added none. The ASSERT also guards the index used
    // next.
    ASSERT_EQ(silnik.wypelnienia.size(), 1u);
    EXPECT_EQ(silnik.wypelnienia[0].id, reports::WydrukRapPrzec);
    EXPECT_EQ(podglady, QStringList(QStringLiteral("Podgląd wydruku")));
    const QString stan = uzytkownik->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("RapPrzec"), QString());
    // A shorter text would read its missing tail as zeros, so the full length is checked before
    // the fields.
    ASSERT_EQ(stan.size(), 88);
    const TStanRapPrzec s = reports::CzytajStanRapPrzec(stan);
    EXPECT_EQ(s.PozTow, 4);
    EXPECT_TRUE(s.Paliwo);
    EXPECT_FALSE(s.Artykul);
    EXPECT_TRUE(s.ZmianaCeny);
    EXPECT_FALSE(s.StalaCena);

    // A new dialog reads the state back.
    reports::TfRapPrzecen drugi(db(), uzytkownik.get());
    EXPECT_TRUE(drugi.grPozTow->button(4)->isChecked());
    EXPECT_FALSE(drugi.cbArtykul->isChecked());
    EXPECT_FALSE(drugi.chkPrzecenaPZ->isChecked());
    const QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        drugi.show();
        QApplication::processEvents();
        EXPECT_TRUE(drugi.grab().save(folder + QStringLiteral("/frapprzecen.png")));
    }
    // The list is emptied first, so the host keeps no pointer to the deleted dialog.
    gospodarz.okna.clear();
    delete d;
}

} // namespace
} // namespace vask::test
