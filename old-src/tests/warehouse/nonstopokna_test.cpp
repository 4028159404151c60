// The windows of the non-stop stocktaking offscreen: the list, the group
// chooser, the count sheet by the stocktaking's state and its count dialog.

#include "warehouse/nonstop/ui/dlgpoczekalnia.h"
#include "warehouse/nonstop/ui/farkuszremanentu.h"
#include "warehouse/nonstop/ui/fwyborremanent.h"

#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "remdocfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

// Shows the widget, lets the pending events run so that layout and painting are done, and saves a
// grab of it under the given name; the suffix of the name selects the image format. The result of
// the save is returned, so a test that expects true also fails when the picture can't be written.
// The widget stays shown afterwards.
bool zdjecie(QWidget &w, const char *nazwa)
{
    w.show();
    QApplication::processEvents();
    // The temporary directory is used only when VASK_SHOTS is not set.
    const QString dir = qEnvironmentVariable("VASK_SHOTS", QDir::tempPath() + QStringLiteral("/vask-nonstop"));
    QDir().mkpath(dir);
    return w.grab().save(dir + QLatin1Char('/') + QLatin1String(nazwa));
}

// Prepares what the windows share: an environment for user 5 on workstation KASA1 and two goods,
// water and juice. Their names decide the sort order tested below: "Sok" comes before "Woda".
class NonStopOknaTest : public RemDocTest
{
protected:
    void SetUp() override
    {
        RemDocTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        env.Sesja = db();
        // Here the user is a function to call, while TPoczekalniaSrodowisko further down takes a
        // plain number.
        env.UzytkownikID = [] { return 5; };
        env.WorkstationID = 3;
        env.WorkstationName = QStringLiteral("KASA1");
        env.Dokumenty = srodowiskoDokumentow();
        env.Zegar = &m_zegar;
        m_woda = artykul("Woda mineralna 1,5 l", "5901234123457");
        m_sok = artykul("Sok pomarańczowy 1 l", "5901234123464");
        naPolce(m_woda, "24");
        naPolce(m_sok, "12");
    }
    // Builds the count sheet of one stocktaking for group 1 and returns it already shown, which
    // the visibility checks rely on. The stocktaking and the group are set on m_rem before the
    // window is built from it. The caller owns the window and must drop it before the fixture
    // goes, as its callback holds 'this'.
    std::unique_ptr<TfrmRemanentNonStopArkusz> arkusz(qint32 nagl)
    {
        m_rem->SetArkuszSpisowy_RemanentID(nagl);
        m_rem->SetArkuszSpisowy_GrupaID(1);
        auto f = std::make_unique<TfrmRemanentNonStopArkusz>(*m_rem, env);
        // Takes the place of the modal count dialog: it notes the name of the row, sets the
        // quantity to 20, leaves the other two values as they came and reports acceptance with
        // true.
        f->EdycjaPozycji = [this](const TWierszArkusza &w, Currency &ilosc, Currency &, Currency &) {
            m_edycje << w.PozTowNazwa;
            ilosc = Q("20");
            return true;
        };
        f->show();
        QApplication::processEvents();
        return f;
    }

    TRemanentNonStopSrodowisko env;
    qint32 m_woda = 0, m_sok = 0;
    // Names of the rows the sheet asked to edit, in order; empty means the edit callback never
    // ran.
    QStringList m_edycje;
};

TEST_F(NonStopOknaTest, EmptyListOffersOnlyANewStocktakingAndClosing)
{
    TfrmWyborRemanent f(*m_rem);
    EXPECT_TRUE(f.btnNowy->isEnabled());
    EXPECT_FALSE(f.btnOtworz->isEnabled());
    EXPECT_TRUE(f.btnZamknij->isEnabled());
    EXPECT_TRUE(zdjecie(f, "wyborremanent_pusty.png"));
    // The window is not run modally; the click alone sets the result code that is read next.
    f.btnNowy->click();
    EXPECT_EQ(f.result(), mrNowyRemanent);
    // -1 stands for no stocktaking chosen.
    EXPECT_EQ(f.Wybrany(), -1);
}

// The older stocktaking is stopped and the newer left open, so the list holds one of each state.
// The newer one comes first: row 0 is 'nowy', row 1 is 'stary'.
TEST_F(NonStopOknaTest, ListOpensTheChosenStocktakingAndShowsStatesInWords)
{
    const qint32 stary = otworz(0);
    m_rem->StopRemanent(stary);
    const qint32 nowy = otworz(1);
    TfrmWyborRemanent f(*m_rem);
    EXPECT_TRUE(zdjecie(f, "wyborremanent.png"));
    const QAbstractItemModel *m = f.dbgRemanenty->model();
    QStringList naglowki, wiersz;
    for (int v = 0; v < m->columnCount(); ++v) {
        // Walks the columns as they stand on the screen: logicalIndex() turns a visual position
        // into a model column, so the joined titles check the visible order and not that of the
        // query.
        const int c = f.dbgRemanenty->horizontalHeader()->logicalIndex(v);
        if (!f.dbgRemanenty->isColumnHidden(c)) {
            naglowki << m->headerData(c, Qt::Horizontal).toString();
            wiersz << m->data(m->index(1, c)).toString();
        }
    }
    EXPECT_EQ(naglowki.join(QLatin1Char('|')).toStdString(), "Lp.|Grupa towarów|Rozpoczęcie|Zakończenie|Status");
    // Fatal, because the fixed indexes below would run past a shorter list.
    ASSERT_EQ(wiersz.size(), 5);
    EXPECT_EQ(wiersz[0], QStringLiteral("2"));
    EXPECT_EQ(wiersz[1], QStringLiteral("Wszystkie grupy"));
    EXPECT_EQ(wiersz[4], QStringLiteral("Zamknięty"));
    f.dbgRemanenty->selectRow(0);
    f.btnOtworz->click();
    EXPECT_EQ(f.result(), mrOtworzRemanent);
    EXPECT_EQ(f.Wybrany(), nowy);
}

// The chooser holds the entry for all groups and two real ones. Choosing index 2 and accepting
// gives group 2, while cancelling gives -1, which a caller can tell from a chosen group.
TEST_F(NonStopOknaTest, ChooserStartsOnAllGroups)
{
    TfrmWyborGrupy f(*m_rem);
    EXPECT_EQ(f.cbGrupa->currentText(), QStringLiteral("Wszystkie grupy"));
    EXPECT_EQ(f.cbGrupa->count(), 3);
    EXPECT_TRUE(zdjecie(f, "wyborgrupy.png"));
    f.cbGrupa->setCurrentIndex(2);
    f.btnOK->click();
    EXPECT_EQ(f.result(), mrOK);
    EXPECT_EQ(f.Grupa(), 2);
    // A second chooser, since the first has already been accepted.
    TfrmWyborGrupy g(*m_rem);
    g.btnAnuluj->click();
    EXPECT_EQ(g.Grupa(), -1);
}

// Follows an open sheet through its buttons, titles, sorting and one edit. The steps depend on
// each other: the sorting must end with the juice in row 0, because the click on row 0 is expected
// to edit the juice.
TEST_F(NonStopOknaTest, OpenSheetEditsCountsAndSortsByTitles)
{
    const qint32 nagl = otworz(1);
    // The juice starts with a count of 11, which the edit at the end has to turn into 20.
    policz(nagl, m_sok, "11", "2.10");
    auto f = arkusz(nagl);
    for (QPushButton *b : {f->btnZatwierdz, f->btnUstawStany, f->btnWyzeruj, f->btnPoczekalnia})
        EXPECT_TRUE(b->isVisible() && b->isEnabled()) << b->text().toStdString();
    EXPECT_GE(f->width(), 872);
    EXPECT_GE(f->height(), 564);
    QStringList tytuly;
    for (int v = 0; v < f->dbgArkusz->model()->columnCount(); ++v) {
        const int c = f->dbgArkusz->horizontalHeader()->logicalIndex(v);
        if (!f->dbgArkusz->isColumnHidden(c))
            tytuly << f->dbgArkusz->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(tytuly.join(QLatin1Char('|')).toStdString(),
              std::string("Nazwa|Indeks|Grupa|EAN|Ewidencja|Policzony|Policzona suma|Różnica bzw.|Wartość zakupu|"
                             "Zakup|Sprzedaż|Strefa|Login"));
    EXPECT_TRUE(zdjecie(*f, "arkusz_otwarty.png"));

    TVxlQuery *q = m_rem->oqRemStanPoliczonyEwid();
    // Reads the goods id of row 0 afresh at each call, so it follows every new sorting of the
    // query.
    auto pierwszy = [&] { return q->data(q->index(0, q->fieldIndex(QStringLiteral("poztowid")))).toInt(); };
    EXPECT_EQ(pierwszy(), m_sok);
    // The sheet opens sorted by name upwards, so the first click on that title turns the order
    // round and the second brings it back.
    f->KliknietoTytul(q->fieldIndex(QStringLiteral("poztownazwa")));
    EXPECT_EQ(pierwszy(), m_woda);
    f->KliknietoTytul(q->fieldIndex(QStringLiteral("poztownazwa")));
    EXPECT_EQ(pierwszy(), m_sok);

    f->KliknietoKomorke(0);
    EXPECT_EQ(m_edycje, QStringList({QStringLiteral("Sok pomarańczowy 1 l")}));
    // One row is expected: the new 20 stands in place of the 11 and not beside it.
    EXPECT_EQ(rows(QStringLiteral("select ilosc, strefa from remstanpoliczony where poztowid = %1").arg(m_sok)),
              "20.0000 KASA1");
}

// The stocktaking is stopped before the sheet is built, so the window meets it closed from the
// start. A count exists, so the click on row 0 lands on a real row and the empty m_edycje shows
// that the state prevents the edit.
TEST_F(NonStopOknaTest, ClosedSheetShowsOnlyReportAndCloseAndOpensNoDialog)
{
    const qint32 nagl = otworz(1);
    policz(nagl, m_woda, "24", "1.20");
    m_rem->StopRemanent(nagl);
    auto f = arkusz(nagl);
    for (QPushButton *b : {f->btnZatwierdz, f->btnUstawStany, f->btnWyzeruj, f->btnPoczekalnia})
        EXPECT_FALSE(b->isVisible()) << b->text().toStdString();
    EXPECT_TRUE(f->btnRaport->isVisible() && f->btnRaport->isEnabled());
    EXPECT_TRUE(f->btnZamknij->isVisible());
    EXPECT_TRUE(zdjecie(*f, "arkusz_zamkniety.png"));
    f->KliknietoKomorke(0);
    EXPECT_TRUE(m_edycje.isEmpty());
}

// Fills the dialog from a row made by hand, without any stocktaking. The three decimals of the
// goods must reach the quantity field, and 1.25 must come back unchanged through it.
TEST_F(NonStopOknaTest, CountDialogShowsTheRowWithItsDecimals)
{
    TWierszArkusza w;
    w.PozTowNazwa = QStringLiteral("Kawa ziarnista 1 kg");
    w.PozTowDecNum = 3;
    w.StanPoliczony = Q("1.25");
    w.CenaZak = Q("45.5");
    w.CenaSprz = Q("69.99");
    TfPozTowEdit d(w);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Edycja pozycji"));
    EXPECT_EQ(d.edIlosc->Decimals(), 3);
    EXPECT_EQ(d.Ilosc(), Q("1.25"));
    EXPECT_EQ(d.CenaSprz(), Q("69.99"));
    EXPECT_TRUE(zdjecie(d, "edycjapozycji.png"));
}

// Answers questions with 'odpowiedz' and keeps every text shown.
class OdpowiedzPrompt : public Prompt
{
public:
    // Returns at once without opening a window, so a question can't block the test.
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        teksty << text;
        return odpowiedz;
    }
    // Read at each message, so a test can change the answer between two steps.
    StandardButton odpowiedz = Ok;
    QStringList teksty;
};

// Takes one file through the waiting room twice. The first export moves both lines without a
// question; the second finds the file already moved, asks, and on No must leave the two entries as
// they are.
TEST_F(NonStopOknaTest, WaitingRoomImportsAFileAndAsksBeforeMovingAUsedOneAgain)
{
    const qint32 nagl = otworz(1);
    OdpowiedzPrompt pytania;
    // The previous prompt is kept and put back at the end, because 'pytania' is local to this
    // test.
    Prompt *stary = setPrompt(&pytania);
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("dane.txt"));
    {
        // The inner block closes the file at its end, so all bytes are written before the import
        // reads it.
        QFile plik(sciezka);
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        // The columns are 16 for the name, 13 for the EAN, 5 for the quantity and 5 for the price,
        // with one blank between them. The empty line in the middle must not count as a position.
        plik.write("Woda mineralna   5901234123457    20   1.2\r\n\r\nSok              5901234123464     6   2.5\r\n");
    }
    auto arkuszOkno = arkusz(nagl);
    TPoczekalniaSrodowisko p;
    p.UzytkownikID = 5;
    p.WorkstationName = QStringLiteral("KASA1");
    p.Zegar = &m_zegar;
    // The dialog is a local object with the sheet as its parent. It is declared after the sheet
    // and so destroyed first, which takes it off the parent's list of children before the parent
    // would delete it.
    TfrmPoczekalnia d(*m_rem, arkuszOkno->Arkusz().Proc(), p, arkuszOkno.get());
    // Takes the place of the file picker, so the import gets the prepared path.
    d.WybierzPlik = [&] { return sciezka; };
    d.ImportZPliku();
    EXPECT_EQ(pytania.teksty, QStringList({QStringLiteral("Gotowe")}));
    EXPECT_EQ(d.dbgPliki->model()->rowCount(), 1);
    EXPECT_TRUE(zdjecie(d, "poczekalnia.png"));

    d.EksportDoArkusza();
    EXPECT_EQ(pytania.teksty.last(),
              QStringLiteral("Zaimportowano wszystkie pliki z wszystkimi znanymi pozycjami towarowymi:\n"
                             "Pozycje dodane: 2"));
    // The zone joins the workstation and the file name with a bar; 20 + 6 gives the sum of 26.
    EXPECT_EQ(rows("select count(*), sum(ilosc) from remstanpoliczony where strefa = 'KASA1|dane.txt'"), "2 26.0000");

    pytania.odpowiedz = Prompt::No;
    pytania.teksty.clear();
    d.EksportDoArkusza();
    EXPECT_EQ(pytania.teksty, QStringList({QStringLiteral(
                                  "Ten plik został już przeniesiony do remanentu. Czy dodać jego pozycje ponownie?")}));
    EXPECT_EQ(rows("select count(*) from remstanpoliczony"), "2");
    setPrompt(stary);
}

} // namespace
} // namespace vask::warehouse
