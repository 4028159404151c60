// The sales-margin statement's dialog, opened through the launcher as the
// menu action does: its controls and defaults, the criterion's controls,
// the checks and warnings before each output, the stored choices, the rights
// of purchase values, the customer, the goods choice, the period chooser,
// the spreadsheet listing and the preview file deleted on close.

#include "statements/ui/fmatsprz.h"
#include "statements/ui/matsprzmodule.h"

#include "goods/pickers/ui/fwyborpt.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/actionopeners.h"
#include "core/ui/scriptedprompt.h"
#include "core/ui/vxlquery.h"
#include "print/printpaths.h"
#include "print/report/dmfastreportset.h"
#include "print/report/reporttestsupport.h"
#include "print/ui/txtprnpreview.h"
#include "seams/reports/okresraportu.h"
#include "statements/oknazestawien.h"
#include "statements/zapissilnika.h"
#include "support/builders.h"
#include "support/shots.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vask::statements {
namespace {

// The period chooser: December 2026 by default, the first week when asked.
class OkresGrudnia : public test::OkresTestowy
{
public:
    // The period handed back ends on 7 December while the default period ends on the 31st, so a
    // test can tell from the end date alone whether AcAutodata took the chooser's answer. Both
    // ends share the time 23:59:59.
    OkresGrudnia() : OkresTestowy(QDate(2026, 12, 1), QTime(0, 0), QDate(2026, 12, 31), QDate(2026, 12, 7), QTime(23, 59, 59)) {}
};

using test::GospodarzTestowy;
using test::OtwieraczeTestowe;

// The SQL in StoredChoicesComeBackInTheNextDialog names the car wash by the literal id 3, so a
// change of kMyjnia has to be repeated there.
constexpr qint32 kKawa = 2, kMyjnia = 3;

// Department "Sklep" (5), groups "Paliwa" (10) and "Napoje" (11), goods
// coffee and car wash, two users, customer 100 "Hurt-Pol"; December 2026:
// FV/1 coffee 100.00 @23, WZ/1 car wash 30.00 @8.
class FMatSprzTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so the fatal state is asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        // The program's print folder is kept so that TearDown can put it back. From here on
        // previews land in katalog, which removes itself with the fixture.
        m_temp = PrintTempDir();
        SetPrintTempDir(katalog.path() + QLatin1Char('/'));
        // The setter returns the shower it replaces, and TearDown restores that one. The
        // replacement opens no window and records the title, a space and the file path as one
        // entry of podglady.
        m_podglad = SetTxtPrnPreviewShower(
            [this](const QString &tytul, const QString &plik, const TTxtPrnOptions &, const QString &) {
                podglady << tytul + QLatin1Char(' ') + plik;
            });
        // In departments and groups the ids run against the names: "Myjnia" is 6 and "Sklep" 5,
        // "Napoje" is 11 and "Paliwa" 10. A list sorted by id instead of name therefore fails the
        // criterion test.
        exec(QStringLiteral("insert into dzialypoztow (id, aktywny, nazwa) values (5, 1, 'Sklep'), (6, 1, 'Myjnia');"
                            "insert into grupypoztow (id, aktywny, nazwa, dzialid) values "
                            "(10, 1, 'Paliwa', 4), (11, 1, 'Napoje', 5);"
                            "insert into grupypoztowww (id, aktywny, nazwa) values (21, 1, 'Własne A'), (22, 1, 'Własne B')"));
        vask::test::addGoods(db(), {.ID = kKawa, .Nazwa = QStringLiteral("Kawa"), .IndTow = QStringLiteral("A02"),
                                    .TypPozTow = 2, .GrupaId = 11});
        vask::test::addGoods(db(), {.ID = kMyjnia, .Nazwa = QStringLiteral("Myjnia"), .IndTow = QStringLiteral("U05"),
                                    .TypPozTow = 8, .GrupaId = 11});
        vask::test::addUser(db(), {.ID = 7, .LogName = QStringLiteral("anna"), .Imie = QStringLiteral("Anna"),
                                   .Nazwisko = QStringLiteral("Nowak")});
        // A second user without names of his own, which makes the cashier list one row longer than
        // the all-users row and Anna.
        vask::test::addUser(db(), {.ID = 8});
        vask::test::addContractor(db(), {.ID = 100, .Nazwa = QStringLiteral("Hurt-Pol Sp. z o.o."),
                                         .NazwaSkr = QStringLiteral("Hurt-Pol")});
        // Both headers are dated inside December 2026, the chooser's default period, so a dialog
        // left at its default dates covers them.
        vask::test::addSalesHeader(db(), {.ID = 1, .TypDok = 1, .NrDok = QStringLiteral("FV/1"),
                                          .Data = vask::test::DT("2026-12-05 10:00"), .KontrahID = 100});
        // Rates and amounts are whole numbers in hundredths: 2300 is 23 percent and 10000 is
        // 100.00, just as 800 and 3000 below are 8 percent and 30.00.
        vask::test::addSalesPosition(db(), {.ID = 1, .NaglDokRozchID = 1, .PozTowID = kKawa,
                                            .Ilosc = vask::test::C("1"), .VatWartProc = 2300, .Kwota = 10000});
        vask::test::addSalesHeader(db(), {.ID = 2, .TypDok = 3, .NrDok = QStringLiteral("WZ/1"),
                                          .Data = vask::test::DT("2026-12-12 10:00"), .KontrahID = 100});
        vask::test::addSalesPosition(db(), {.ID = 2, .NaglDokRozchID = 2, .PozTowID = kMyjnia,
                                            .Ilosc = vask::test::C("1"), .VatWartProc = 800, .Kwota = 3000});
    }
    void TearDown() override
    {
        // Dialogs still listed here were left open by a test that stopped at a failed ASSERT. They
        // go first, while the database, the print folder and the recording shower they were opened
        // with are still in place.
        for (QObject *o : gospodarz.okna)
            delete o;
        SetTxtPrnPreviewShower(m_podglad);
        SetPrintTempDir(m_temp);
        StationDatabaseTest::TearDown();
    }

    // The rights, station kind, box settings and listing are copied when this runs, so a test sets
    // them before otworz(). The callbacks read the fixture when they are called, so the customer
    // and goods answers can change while a dialog is open.
    TSrodowiskoMatSprz srodowisko()
    {
        TSrodowiskoMatSprz s;
        s.db = db();
        s.Prawo42 = prawo42;
        s.RodzajStacji = rodzajStacji;
        s.Surowce = surowce;
        s.Opakowania = opakowania;
        // An empty zapisane stands for a user who has stored nothing yet, and the dialog then
        // starts from its defaults.
        s.CzytajUstawienia = [this]() -> std::optional<QString> {
            if (zapisane.isEmpty())
                return std::nullopt;
            return zapisane;
        };
        // The counter shows a save even when the new text equals the old one, which a comparison
        // of zapisane would miss.
        s.ZapiszUstawienia = [this](const QString &v) {
            zapisane = v;
            ++zapisow;
        };
        // A kontrahent of 0 plays the cancelled picker: the call returns false and leaves *id as
        // it was.
        s.WybierzKontrahenta = [this](QWidget *, qint32 *id) {
            if (kontrahent == 0)
                return false;
            *id = kontrahent;
            return true;
        };
        // On a cancel both output lists stay untouched. On OK the names are the ids written as
        // text, which is enough for tests that compare ids.
        s.WybierzTowary = [this](QWidget *, QList<qint32> *ids, QList<QString> *nazwy) {
            if (!towaryOk)
                return false;
            *ids = noweTowary;
            nazwy->clear();
            for (qint32 id : noweTowary)
                nazwy->append(QString::number(id));
            return true;
        };
        s.Listing = listing;
        return s;
    }
    // The dialog as the menu action opens it.
    TFMatSprz *otworz()
    {
        ActionCall call{QStringLiteral("acMatSprz"), 0, gospodarz};
        const int przed = int(gospodarz.okna.size());
        // The launcher gets a factory for the module object, and the module gets a second one for
        // its dialog's interface. The environment comes from srodowisko() through the inner
        // lambda, so a dialog opened later sees the fixture's newer values.
        LaunchModule(call, [this](int) -> TControlObj * {
            return new TModMatSprz([this](TModZestawienia &m) {
                return std::make_unique<TUIMatSprz>(m, [this] { return srodowisko(); });
            });
        });
        // Exactly one window must have been added. Otherwise, or when the new window is of another
        // class, the result is null, and callers assert on it before they use the dialog.
        if (gospodarz.okna.size() != przed + 1)
            return nullptr;
        return qobject_cast<TFMatSprz *>(gospodarz.okna.last());
    }
    // The pointer leaves the host's list before the delete, because TearDown deletes whatever is
    // still listed and would free the dialog a second time.
    void zamknij(TFMatSprz *d)
    {
        gospodarz.okna.removeAll(d);
        delete d; // closing frees the dialog, which frees the module object
    }
    // Leaves a picture for people to look at; no test compares it. The window is shown and fitted
    // to its contents before it is grabbed.
    void zrzut(QWidget *w, const char *nazwa)
    {
        w->show();
        w->adjustSize();
        w->grab().save(::vask::test::shotFolder(QStringLiteral("i130")) + QStringLiteral("/%1.png").arg(QString::fromLatin1(nazwa)));
    }

    QTemporaryDir katalog;
    vask::test::ScriptedPrompt pytania;
    test::ZapisSilnika silnik;
    OkresGrudnia okres;
    GospodarzTestowy gospodarz;
    QStringList podglady;
    // Rights as bits: in the rights test 2 opens the purchase values and 4 the margin, so the
    // default 7 (1 + 2 + 4) grants both.
    quint32 prawo42 = 7;
    quint8 rodzajStacji = 2;
    bool surowce = true;
    bool opakowania = true;
    QString zapisane;
    int zapisow = 0;
    // Zero means that the customer picker is cancelled; another value is the id it returns.
    qint32 kontrahent = 0;
    bool towaryOk = true;
    QList<qint32> noweTowary;
    // Empty unless a test sets it. Tests that count outputs put in a stub returning true, so that
    // the spreadsheet output runs without writing a file.
    TModMatSprz::TListing listing;

private:
    QString m_temp;
    TTxtPrnPreviewShower m_podglad;
};

TEST_F(FMatSprzTest, TheMenuActionsOpenerLaunchesTheModuleWithItsDialog)
{
    // The registration is checked just for the action name it adds. The dialog below comes from
    // otworz(), which launches the module with the test's environment instead of calling this
    // opener.
    OtwieraczeTestowe o;
    ZarejestrujMatSprz(o);
    EXPECT_EQ(o.otwieracze.keys(), QStringList({QStringLiteral("acMatSprz")}));

    TFMatSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->Ctrl, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Materiałowe zestawienie rozchodów"));
    EXPECT_TRUE(d->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(d->Ctrl->Window(), d);
    EXPECT_TRUE(d->cbParagony->isChecked());
    EXPECT_TRUE(d->cbKorekty->isChecked());
    EXPECT_TRUE(d->rbPozTow[0]->isChecked());
    EXPECT_TRUE(d->rbUporzadkowanie[0]->isChecked());
    EXPECT_TRUE(d->rbFVPar[0]->isChecked());
    EXPECT_TRUE(d->rbKontrahent[0]->isChecked());
    EXPECT_EQ(d->cbPaliwo->text(), QStringLiteral("Paliwo"));
    EXPECT_EQ(d->deDataOd->date(), QDate(2026, 12, 1));
    EXPECT_EQ(d->deDataDo->date(), QDate(2026, 12, 31));
    EXPECT_EQ(d->teCzasDo->time(), QTime(23, 59, 59));
    // Three rows: the all-users row, whose data is "0", and users 8 and 7. Anna has the lower id
    // but stands last, so the rows do not follow the ids.
    ASSERT_EQ(d->dbcKasjer->count(), 3);
    EXPECT_EQ(d->dbcKasjer->itemText(0), QStringLiteral("Wszyscy użytkownikcy"));
    EXPECT_EQ(d->dbcKasjer->itemData(0).toString(), QStringLiteral("0"));
    EXPECT_EQ(d->dbcKasjer->itemText(2), QStringLiteral("Nowak Anna"));
    // Criterion 7 brings up the goods kinds box, so the picture shows it too.
    d->rbPozTow[7]->click();
    zrzut(d, "fmatsprz");
    zamknij(d);
}

TEST_F(FMatSprzTest, TheCriterionShowsItsOwnControls)
{
    TFMatSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    // The checks below use isVisible(), which is false for a control whose window is not shown, so
    // the dialog has to be shown first.
    d->show();
    struct Przypadek
    {
        int kryterium;
        bool porzadek, lista, typy, paliwa, wybor;
        const char *etykieta;
        QStringList pozycje;
    };
    const QStringList dzialy{"Myjnia", "Sklep"}, grupy{"Napoje", "Paliwa"}, towary{"Kawa", "Myjnia"};
    // Criteria 5, 6 and 8 share one label and one list, which are refilled at the switch.
    // Criterion 4 alone shows the fuel box, 7 the goods kinds and 10 the goods button. Ordering is
    // offered for 4 to 7.
    for (const Przypadek &p :
         {Przypadek{0, false, false, false, false, false, "", {}}, Przypadek{1, false, false, false, false, false, "", {}},
          Przypadek{2, false, false, false, false, false, "", {}}, Przypadek{3, false, false, false, false, false, "", {}},
          Przypadek{4, true, false, false, true, false, "", {}},
          Przypadek{5, true, true, false, false, false, "Wybrany dział", dzialy},
          Przypadek{6, true, true, false, false, false, "Wybrana grupa", grupy},
          Przypadek{7, true, false, true, false, false, "", {}},
          Przypadek{8, false, true, false, false, false, "Wybrana pozycja towarowa", towary},
          Przypadek{9, false, false, false, false, false, "", {}},
          Przypadek{10, false, false, false, false, true, "", {}}}) {
        SCOPED_TRACE(p.kryterium);
        // click() goes through the same signals as a user's click, and the radio group releases
        // the previous criterion by itself.
        d->rbPozTow[p.kryterium]->click();
        EXPECT_EQ(d->rgUporzadkowanie->isVisible(), p.porzadek);
        EXPECT_EQ(d->lcbWybrany->isVisible(), p.lista);
        EXPECT_EQ(d->lWybrany->isVisible(), p.lista);
        EXPECT_EQ(d->gbTypPozTow->isVisible(), p.typy);
        EXPECT_EQ(d->rgPaliwa->isVisible(), p.paliwa);
        EXPECT_EQ(d->bWybPozTow->isVisible(), p.wybor);
        // The label and the rows are compared just when the list is shown; a hidden list may keep
        // what an earlier criterion left in it.
        if (p.lista) {
            EXPECT_EQ(d->lWybrany->text(), QString::fromUtf8(p.etykieta));
            QStringList l;
            for (int i = 0; i < d->lcbWybrany->count(); ++i)
                l << d->lcbWybrany->itemText(i);
            EXPECT_EQ(l, p.pozycje);
        }
    }
    // The chosen row of each list is its criterion's data.
    d->rbPozTow[6]->click();
    d->lcbWybrany->setCurrentIndex(d->lcbWybrany->findText(QStringLiteral("Paliwa")));
    d->rbPozTow[5]->click();
    d->lcbWybrany->setCurrentIndex(d->lcbWybrany->findText(QStringLiteral("Sklep")));
    d->rbPozTow[6]->click();
    // The list was refilled with departments in between, so finding "Paliwa" again proves that the
    // group's choice is held outside the list control.
    EXPECT_EQ(d->lcbWybrany->currentText(), QStringLiteral("Paliwa"));
    // The screen output stores the choices, which gives the test a text to decode.
    d->AcNaEkran();
    ASSERT_EQ(silnik.wypelnienia.size(), 1u);
    TWyboryMatSprz w;
    OdczytajUstawieniaMatSprz(zapisane, w);
    EXPECT_EQ(w.PozTow, 6);
    EXPECT_EQ(w.GrupaID, 10);
    // The department picked under criterion 5 is stored although criterion 6 is in force: the
    // inactive list's choice is kept as well.
    EXPECT_EQ(w.DzialID, 5);
    zamknij(d);
}

TEST_F(FMatSprzTest, StationSettingsShowHideAndUntickBoxes)
{
    struct Przypadek
    {
        const char *nazwa;
        quint8 rodzaj;
        bool surowce, opakowania;
        const char *paliwo;
    };
    // Every box ticked in the stored choices.
    TWyboryMatSprz wszystko;
    // All five boxes start ticked, so a box found unticked later was cleared by the station
    // settings and not by a default.
    wszystko.KSMinus = wszystko.MMSMinus = wszystko.Surowce = wszystko.Zlozone = wszystko.Opakowania = true;
    for (const Przypadek &p : {Przypadek{"kind 3 with raw materials", 3, true, false, "Płyn eksp."},
                               Przypadek{"kind 2 without", 2, false, true, "Paliwo"}}) {
        SCOPED_TRACE(p.nazwa);
        // Encoded anew for each case, because AcDrukuj at the end of a pass stores the dialog's
        // state. Without this the second case would load the packaging box as the first one left
        // it, unticked, and expect it ticked.
        zapisane = ZakodujUstawieniaMatSprz(wszystko);
        rodzajStacji = p.rodzaj;
        surowce = p.surowce;
        opakowania = p.opakowania;
        TFMatSprz *d = otworz();
        ASSERT_NE(d, nullptr);
        d->show();
        EXPECT_EQ(d->cbPaliwo->text(), QString::fromUtf8(p.paliwo));
        // These four follow the raw materials setting together, while the packaging box has its
        // own. A box the station hides must also be unticked, or a stored tick the user cannot see
        // would still shape the statement.
        for (QCheckBox *c : {d->cbKSMinus, d->cbSurowce, d->cbZlozone, d->cbMMSMinus}) {
            EXPECT_EQ(!c->isHidden(), p.surowce) << c->text().toStdString();
            EXPECT_EQ(c->isChecked(), p.surowce) << c->text().toStdString();
        }
        EXPECT_EQ(!d->cbOpakowania->isHidden(), p.opakowania);
        EXPECT_EQ(d->cbOpakowania->isChecked(), p.opakowania);
        // The washer fluid still sets goods kind 1.
        d->rbPozTow[7]->click();
        d->cbPaliwo->setChecked(true);
        d->AcDrukuj();
        ASSERT_FALSE(silnik.winPrint.empty());
        const TPSMatSprz o = ZbierzOpcjeMatSprz(d->Wybory(), PrawaMatSprz(7));
        // TypPozTow is a mask, so only bit 1 is tested and other kinds may be set beside it.
        EXPECT_TRUE(o.TypPozTow & 1);
        zamknij(d);
    }
}

// Each case goes through all three outputs with a fresh dialog. A refusal must give exactly one
// warning, reach no engine call and leave the stored choices alone.
TEST_F(FMatSprzTest, AFailedCheckWarnsAndNeitherPrintsNorStores)
{
    struct Przypadek
    {
        const char *nazwa;
        std::function<void(TFMatSprz &)> ustaw;
        QString tekst; // empty: the output runs
    };
    QList<qint32> l999, l1000;
    for (int i = 1; i <= 1000; ++i)
        (i < 1000 ? l999 : l1000) << i;
    // l999 holds 1 to 999 and l1000 so far just the number 1000; joined they give 1 to 1000. The
    // two lists sit on either side of the limit: 999 goods run and 1000 are refused.
    l1000 = l999 + l1000;
    // The case that runs stands last on purpose of order: its outputs store criterion 10, which
    // later dialogs load. The refusals store nothing, so the cases before it start from the
    // defaults. In the first case corrections stay ticked, which shows that they do not count as a
    // document type.
    const std::vector<Przypadek> przypadki = {
        {"no document", [](TFMatSprz &d) { d.cbParagony->setChecked(false); },
         QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentów !")},
        {"receipts by registration numbers", [](TFMatSprz &d) { d.rbPozTow[2]->click(); },
         QStringLiteral("Nie możesz jednocześnie mieć zaznaczonych paragonów i kryterium wszystkie wg nr rejestracyjnych")},
        {"receipts by vehicle departments", [](TFMatSprz &d) { d.rbPozTow[9]->click(); },
         QStringLiteral("Nie możesz jednocześnie mieć zaznaczonych paragonów i kryterium wszystkie wg działów pojazdów")},
        {"no goods chosen", [](TFMatSprz &d) { d.rbPozTow[10]->click(); },
         QStringLiteral("Nie wybrano pozycji towarowych !")},
        {"1000 goods",
         [&](TFMatSprz &d) {
             d.rbPozTow[10]->click();
             d.UstawWybraneTowary(l1000, {});
         },
         QStringLiteral("Wybrano zbyt dużo pozycji towarowych, można mniej niż 1000 !")},
        {"999 goods run",
         [&](TFMatSprz &d) {
             d.rbPozTow[10]->click();
             d.UstawWybraneTowary(l999, {});
         },
         QString()},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // 0 is the screen, 1 the printer and 2 the spreadsheet.
        for (int wyjscie = 0; wyjscie < 3; ++wyjscie) {
            SCOPED_TRACE(wyjscie);
            TFMatSprz *d = otworz();
            ASSERT_NE(d, nullptr);
            p.ustaw(*d);
            // The recorders belong to the fixture and keep growing, so they are emptied before the
            // output under test.
            silnik.wypelnienia.clear();
            silnik.winPrint.clear();
            pytania.texts.clear();
            listing = [](TdmFastReportSet_Dokument &) { return true; };
            zapisow = 0;
            if (wyjscie == 0)
                d->AcNaEkran();
            else if (wyjscie == 1)
                d->AcDrukuj();
            else
                d->AcZapiszExcel();
            // The screen and the spreadsheet are recorded as fills and the printer as a WinPrint,
            // so the sum is 1 for whichever output ran.
            const int wywolan = int(silnik.wypelnienia.size() + silnik.winPrint.size());
            if (p.tekst.isEmpty()) {
                EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(wywolan, 1);
                // The spreadsheet output runs without storing the choices; the other two store
                // them once.
                EXPECT_EQ(zapisow, wyjscie == 2 ? 0 : 1);
            } else {
                EXPECT_EQ(pytania.texts, QStringList({p.tekst}));
                EXPECT_EQ(pytania.icons, QList<Prompt::Icon>({Prompt::Warning}));
                EXPECT_EQ(wywolan, 0);
                EXPECT_EQ(zapisow, 0);
            }
            // The texts are emptied before an output and the icons here after it. Icons left over
            // would make the next comparison with a single warning fail.
            pytania.icons.clear();
            zamknij(d);
        }
    }
}

TEST_F(FMatSprzTest, CollectiveInvoicesWithWZWarnBeforeEveryOutput)
{
    const QString tekst = QStringLiteral("Sprzedaż z dokumentów zbiorczych FV\ri z WZ\rmoże być zdublowana");
    listing = [](TdmFastReportSet_Dokument &) { return true; };
    struct Przypadek
    {
        const char *nazwa;
        bool wz, wzGotowka;
        bool ostrzega;
    };
    // Plain WZ documents beside collective invoices bring the warning; the cash WZ box alone does
    // not.
    for (const Przypadek &p : {Przypadek{"WZ", true, false, true}, Przypadek{"WZ in cash", false, true, false}}) {
        SCOPED_TRACE(p.nazwa);
        TFMatSprz *d = otworz();
        ASSERT_NE(d, nullptr);
        d->cbFVZb->setChecked(true);
        d->cbWZ->setChecked(p.wz);
        d->cbWZGotowka->setChecked(p.wzGotowka);
        pytania.texts.clear();
        pytania.captions.clear();
        pytania.answer = Prompt::No; // the printer's question after the preview: print anew
        d->AcNaEkran();
        d->AcDrukuj();
        d->AcZapiszExcel();
        // The printer's own question may be among the texts too, so the warning is picked out by a
        // word it contains.
        const QStringList bez = QStringList(pytania.texts).filter(QStringLiteral("zdublowana"));
        EXPECT_EQ(bez.size(), p.ostrzega ? 3 : 0);
        if (p.ostrzega) {
            // Being the first text of the series, the warning came before the screen output and
            // before the printer's question.
            EXPECT_EQ(pytania.texts.first(), tekst);
            EXPECT_EQ(pytania.captions.first(), QStringLiteral("KOMUNIKAT"));
        }
        // Two fills, for the screen and the spreadsheet, and one WinPrint.
        EXPECT_EQ(silnik.wypelnienia.size() + silnik.winPrint.size(), 3u); // the warning stops nothing
        silnik.wypelnienia.clear();
        silnik.winPrint.clear();
        zamknij(d);
    }
}

TEST_F(FMatSprzTest, StoredChoicesComeBackInTheNextDialog)
{
    TFMatSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    // The boxes and radio buttons are moved away from their opening state, so a choice that was
    // lost on the way would come back as the default and show in the comparison.
    d->cbFVPoj->setChecked(true);
    d->cbRNPZ->setChecked(true);
    d->cbFVZbWZGotowka->setChecked(true);
    d->cbParagony->setChecked(false);
    d->cbKorekty->setChecked(false);
    d->cbZakup->setChecked(true);
    d->cbZbiorczo->setChecked(true);
    d->rbFVPar[1]->click();
    d->rbUporzadkowanie[2]->click();
    d->rbPozTow[8]->click();
    // Under criterion 8 the list holds goods, so this "Myjnia" is the car wash with id 3 and not
    // the department of the same name.
    d->lcbWybrany->setCurrentIndex(d->lcbWybrany->findText(QStringLiteral("Myjnia")));
    d->rbKontrahent[1]->click();
    kontrahent = 100;
    d->AcKontrahent();
    EXPECT_EQ(d->edKontrah->text(), QStringLiteral("Hurt-Pol"));
    // Taken before the printout, so the later comparison covers both the storing and the reading
    // back.
    const TWyboryMatSprz przed = d->Wybory();
    d->AcDrukuj();
    ASSERT_EQ(zapisow, 1);
    // The length of the encoded text is fixed here, so a change of the stored layout that alters
    // it is noticed.
    EXPECT_EQ(zapisane.size(), 92);
    EXPECT_EQ(silnik.winPrint.size(), 1u);
    EXPECT_EQ(silnik.winPrint[0].id, 169); // purchase only, summary
    zamknij(d);

    d = otworz();
    ASSERT_NE(d, nullptr);
    d->show();
    TWyboryMatSprz po = d->Wybory();
    EXPECT_EQ(po, przed);
    EXPECT_EQ(d->lcbWybrany->currentText(), QStringLiteral("Myjnia"));
    EXPECT_EQ(d->edKontrah->text(), QStringLiteral("Hurt-Pol"));
    EXPECT_TRUE(d->edKontrah->isVisible());
    zamknij(d);

    // An id no longer listed leaves the list where it was.
    exec(QStringLiteral("update poztow set aktywny = 0 where id = 3"));
    d = otworz();
    ASSERT_NE(d, nullptr);
    // The stored id 3 finds no row once the car wash is inactive, and the list stays at its first
    // row, the coffee.
    EXPECT_EQ(d->lcbWybrany->currentText(), QStringLiteral("Kawa"));
    zamknij(d);
}

TEST_F(FMatSprzTest, RightsWordOneKeepsStoredPurchaseValuesOut)
{
    TWyboryMatSprz w;
    // Sales, purchase and margin are all stored as wanted; what is missing in the dialog was taken
    // away by the rights.
    w.Sprz = w.Zakup = w.Marza = true;
    zapisane = ZakodujUstawieniaMatSprz(w);
    struct Przypadek
    {
        quint32 prawo;
        bool zakup, marza;
        quint16 szablon;
    };
    // The template shows which values got through: right 1 leaves sales alone (16), 3 adds
    // purchase (13), 5 adds margin (20) and 7 adds both (17).
    for (const Przypadek &p : {Przypadek{1, false, false, 16}, Przypadek{3, true, false, 13}, Przypadek{5, false, true, 20},
                               Przypadek{7, true, true, 17}}) {
        SCOPED_TRACE(p.prawo);
        prawo42 = p.prawo;
        TFMatSprz *d = otworz();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->cbZakup->isEnabled(), p.zakup);
        EXPECT_EQ(d->cbZakup->isChecked(), p.zakup);
        EXPECT_EQ(d->cbMarza->isEnabled(), p.marza);
        EXPECT_EQ(d->cbMarza->isChecked(), p.marza);
        silnik.winPrint.clear();
        d->AcDrukuj();
        ASSERT_EQ(silnik.winPrint.size(), 1u);
        EXPECT_EQ(silnik.winPrint[0].id, p.szablon);
        zamknij(d);
        // The printout stored the choices without the values the right withheld. Left like that,
        // right 3 would find purchase unticked after the pass with right 1, so the full set is put
        // back.
        zapisane = ZakodujUstawieniaMatSprz(w);
    }
}

TEST_F(FMatSprzTest, TheCustomerAndTheGoodsChoiceKeepTheirValueWhenCancelled)
{
    TFMatSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    d->show();
    EXPECT_FALSE(d->edKontrah->isVisible());
    d->rbKontrahent[1]->click();
    EXPECT_TRUE(d->edKontrah->isVisible());
    EXPECT_TRUE(d->bKontrahent->isVisible());
    // No customer chosen yet: all customers.
    EXPECT_EQ(ZbierzOpcjeMatSprz(d->Wybory(), {}).KontrahentID, 0);
    kontrahent = 100;
    d->AcKontrahent();
    kontrahent = 0; // the picker cancelled
    d->AcKontrahent();
    EXPECT_EQ(d->KontrahentID, 100);
    // Checked in the options as well as in the field, because the options are what the statement
    // is built from.
    EXPECT_EQ(ZbierzOpcjeMatSprz(d->Wybory(), {}).KontrahentID, 100);

    noweTowary = {kKawa, kMyjnia};
    d->AcWybPozTow();
    EXPECT_EQ(d->WybraneTowary(), QList<qint32>({kKawa, kMyjnia}));
    towaryOk = false;
    // The picker would now offer a different list, so a dialog that ignored the cancel would end
    // with the coffee alone.
    noweTowary = {kKawa};
    d->AcWybPozTow();
    EXPECT_EQ(d->WybraneTowary(), QList<qint32>({kKawa, kMyjnia}));

    okres.wybrano = false;
    d->AcAutodata();
    EXPECT_EQ(d->deDataDo->date(), QDate(2026, 12, 31));
    okres.wybrano = true;
    d->AcAutodata();
    EXPECT_EQ(d->deDataDo->date(), QDate(2026, 12, 7));
    EXPECT_EQ(d->teCzasDo->time(), QTime(23, 59, 59));
    zamknij(d);
}

// The goods choice in the multi-select itself: what it chose on OK, nothing
// on cancel, and the chosen goods offered as chosen the next time.
TEST_F(FMatSprzTest, TheGoodsMultiSelectFillsTheDialogsListOnOkOnly)
{
    TSrodowiskoMatSprz s = srodowisko();
    // Replaces the fixture's scripted answer with the program's own multi-select, working on the
    // test database.
    s.WybierzTowary = WyborTowarowMatSprz(db());
    // Built directly, without launcher or module, since only the goods button is used. It lives on
    // the stack and is not in the host's list, so TearDown does not touch it.
    TFMatSprz d(std::move(s));
    struct Krok
    {
        const char *nazwa;
        bool zatwierdz;
        QList<qint32> wynik;
        int naLiscie; // goods listed when it opened
    };
    // The steps build on one another: the first opens with both goods still to choose (2), and
    // after its OK both are chosen and none is left to offer (0). The cancelled emptying changes
    // nothing, so the third opens with 0 again.
    for (const Krok &k : {Krok{"all chosen, OK", true, {kMyjnia, kKawa}, 2}, Krok{"emptied, cancelled", false, {kMyjnia, kKawa}, 0},
                          Krok{"emptied, OK", true, {}, 0}}) {
        SCOPED_TRACE(k.nazwa);
        // A value of -1 after the call would mean that the multi-select's step did not get as far
        // as counting.
        int naLiscie = -1;
        // Runs inside the multi-select's own loop, once it is shown.
        QTimer::singleShot(0, &d, [&] {
            auto *w = qobject_cast<goods::TfWyborPT *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // Counted before the buttons move goods between the two lists.
            naLiscie = w->lbPola->count();
            if (k.wynik.isEmpty())
                w->bUsunWszystkie->click();
            else
                w->bDodajWszystkie->click();
            (k.zatwierdz ? w->bZatwierdz : w->bAnuluj)->click();
        });
        // This call blocks in the modal window until the step above clicks OK or cancel, which is
        // why that step has to be scheduled beforehand.
        d.AcWybPozTow();
        EXPECT_EQ(naLiscie, k.naLiscie);
        EXPECT_EQ(d.WybraneTowary(), k.wynik);
    }
}

TEST_F(FMatSprzTest, TheSpreadsheetListsTheStatementsRowsAndStoresNothing)
{
    // The settings tree the listing keeps its folder in.
    auto sesja = std::make_shared<FixedSession>(db());
    SetMainSettingsSession(sesja);
    auto global = std::make_unique<TRegAccess>(sesja);
    ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), true));
    // Ownership passes to the global setting here; the last lines of the test release it again.
    SetGlobalRegAccess(std::move(global));
    vask::test::ScriptedReportUi ui;
    ui.fileToChoose = katalog.filePath(QStringLiteral("matsprz.xlsx"));
    // The statement's data source hands its query to the listing at its
    // block tests: here the fill does it with the statement's text.
    silnik.przyWypelnieniu = [this](quint16, void *opcje) {
        QString blad;
        // The engine passes the options as an untyped pointer. The cast holds because this
        // dialog's module hands over a TPSMatSprz.
        const auto t = TekstZapytaniaMatSprz(*static_cast<TPSMatSprz *>(opcje), false, &blad);
        ASSERT_TRUE(t) << blad.toStdString();
        QVariantMap wartosci;
        for (const auto &[nazwa, wartosc] : t->parametry)
            wartosci.insert(nazwa, wartosc);
        report::collectReportQuery(db(), t->sql, wartosci);
    };
    zapisane = QString();
    TFMatSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    // Receipts go out and single invoices and WZ come in, so the rows expected are those of FV/1
    // and WZ/1.
    d->cbParagony->setChecked(false);
    d->cbFVPoj->setChecked(true);
    d->cbWZ->setChecked(true);
    d->cbSprz->setChecked(true);
    d->AcZapiszExcel();
    // The listing must clean up after itself: no report data set is left behind and the collecting
    // flag is down, or a later report would be affected by them.
    EXPECT_EQ(dmFastReportSet_Dokument(), nullptr);
    EXPECT_FALSE(report::reportCollectionFlag());
    EXPECT_EQ(zapisow, 0);
    // A listing is not a preview, so nothing may be marked as ready for a later printout.
    EXPECT_FALSE(d->Ctrl->PodgladGotowy);
    EXPECT_TRUE(podglady.isEmpty());
    EXPECT_EQ(ui.messages, QStringList({QStringLiteral("Informacja: Gotowe")})) << pytania.texts.join('|').toStdString();
    QString blad;
    // The workbook is read back by the external tool xlsx2csv, so the check works on the file as
    // written.
    const auto csv = vask::test::runTool(QStringLiteral("xlsx2csv"), {ui.fileToChoose}, &blad);
    ASSERT_TRUE(csv) << blad.toStdString();
    const QStringList wiersze = csv->trimmed().split(QRegularExpression(QStringLiteral("\r?\n")));
    // One heading line and two goods. The order of the goods is left open, so the coffee may stand
    // in either row.
    ASSERT_EQ(wiersze.size(), 3) << csv->toStdString();
    EXPECT_TRUE(wiersze[1].contains(QStringLiteral("Kawa")) || wiersze[2].contains(QStringLiteral("Kawa")));
    EXPECT_TRUE(csv->contains(QStringLiteral("Myjnia")));
    EXPECT_TRUE(csv->contains(QStringLiteral("100")));
    zamknij(d);
    // TearDown of this fixture does not reset these two globals, and both lead to the test's
    // database, so they are cleared while it still exists.
    SetGlobalRegAccess(nullptr);
    SetMainSettingsSession(nullptr);
}

TEST_F(FMatSprzTest, ClosingTheDialogDeletesAPreviewNeverPrinted)
{
    TFMatSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    d->AcNaEkran();
    ASSERT_EQ(podglady.size(), 1);
    // The path is copied now because the module object that holds it goes away with the dialog.
    const QString plik = d->Ctrl->PlikPodgladu;
    EXPECT_EQ(podglady[0], QStringLiteral("Podgląd wydruku ") + plik);
    EXPECT_TRUE(QFile::exists(plik));
    EXPECT_TRUE(d->isEnabled());
    d->close(); // deletes itself; the launcher frees the module object
    // Taken off the list while the pointer is still valid; otherwise TearDown would delete the
    // dialog again.
    gospodarz.okna.removeAll(d);
    // WA_DeleteOnClose posts a deferred delete, and the test runs no event loop that would deliver
    // it. Sending it by hand destroys the dialog now, before the file is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(plik));
}

} // namespace
} // namespace vask::statements
