// The stocktaking window and its dialogs offscreen: headers and sheet as the
// station has them, the scanner's search, the edit dialog's prices that follow
// the count, and the replace / add / skip choice.

#include "warehouse/stocktaking/ui/dialogiremanentu.h"
#include "warehouse/stocktaking/ui/fformrem.h"
#include "warehouse/stocktaking/ui/fmkomzczyt.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericedit.h"
#include "print/vorbenk.h"
#include "warehouse/stocktaking/remprint.h"
#include "core/ui/prompt.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::warehouse {
namespace {

// Keeps the window's picture in VASK_SHOTS (else the temporary folder).
bool zdjecie(QWidget &w, const char *nazwa)
{
    // The window is shown and its pending events are handled before grab(), so the picture has the
    // final layout. The result is false when the file cannot be saved, so tests that expect true
    // need a writable folder.
    w.show();
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("VASK_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    return w.grab().save(dir + QLatin1Char('/') + QLatin1String(nazwa));
}

// Answers OK / Yes and notes the texts.
class Odpowiedzi : public Prompt
{
public:
    // Takes the prompt's place for as long as the object lives and then puts the former one back,
    // so nested instances must end in the reverse order of their making.
    Odpowiedzi() { m_old = setPrompt(this); }
    ~Odpowiedzi() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons b) override
    {
        teksty << text;
        // OK is given whenever it is offered and Yes otherwise, so confirmations go ahead.
        return (b & Ok) ? Ok : Yes;
    }
    QStringList teksty;

private:
    // Not owned, only kept to be put back.
    Prompt *m_old = nullptr;
};

// A cell without an item reads as empty text, so a line not yet counted compares equal to
// QString().
QStringList kolumna(const QTableWidget &t, int k)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << (t.item(r, k) ? t.item(r, k)->text() : QString());
    return out;
}

// Two goods of one group: the cola with a batch of 24 and the water with none, so a sheet shows
// one line with stock and one without.
class FormRemTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The goods below refer to group 1 and unit 2 by these ids.
        exec(QStringLiteral("insert into grupypoztow (id, nazwa, aktywny) values (1, 'Napoje', 1);"
                            "insert into miary (id, nazwaskr, nazwa) values (2, 'szt', 'szt.');"));
        test::addGoods(db(), {.ID = 10, .Nazwa = "Coca-Cola 0,5l", .IndTow = "C10", .KodKresk = "5900001",
                              .CenaSprzedazy = 450, .JednSprzedID = 2, .GrupaId = 1});
        // No barcode on the goods row: the water's code exists only as the code row added below,
        // and the scan in the first test still has to find it.
        test::addGoods(db(), {.ID = 11, .Nazwa = "Woda mineralna 1,5l", .IndTow = "W11", .CenaSprzedazy = 250,
                              .JednSprzedID = 2, .GrupaId = 1});
        test::addCode(db(), {.TableID = 2, .RecID = 10, .KodKresk = "5900001"});
        test::addCode(db(), {.TableID = 2, .RecID = 11, .KodKresk = "5901111"});
        test::addBatch(db(), {.PozTowId = 10, .Ilosc = C("24"), .DataPowstania = QDateTime(QDate(2024, 2, 1), QTime(8, 0)),
                              .MagazynId = 1, .CenaSprzedazy = 450});
    }
};

TEST_F(FormRemTest, TheWindowOpensACountAndTheScannerSearchesItsSheet)
{
    // Declared before the form, so it still answers while the form is being destroyed.
    Odpowiedzi odp;
    TFormRem form(db(), {});
    EXPECT_EQ(form.Naglowki()->rowCount(), 0);
    QPushButton *nowy = nullptr;
    // The button is found by its caption, mnemonic sign included, so a changed caption ends the
    // test at the assertion below.
    for (QPushButton *b : form.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("&Nowy remanent"))
            nowy = b;
    ASSERT_NE(nowy, nullptr);
    // click() runs the handler before it returns, so the tables can be checked at once.
    nowy->click();
    ASSERT_EQ(form.Naglowki()->rowCount(), 1) << odp.teksty.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(kolumna(*form.Naglowki(), 1), QStringList{QStringLiteral("Wszystko")});
    EXPECT_EQ(kolumna(*form.Naglowki(), 2), QStringList{QStringLiteral("O")});
    EXPECT_EQ(kolumna(*form.Arkusz(), 2), (QStringList{QStringLiteral("Coca-Cola 0,5l"), QStringLiteral("Woda mineralna 1,5l")}));
    // The book quantity comes from the batches, so the water without one shows 0,00 and not an
    // empty cell. Prices are stored in hundredths: 450 shows as 4,50.
    EXPECT_EQ(kolumna(*form.Arkusz(), 4), (QStringList{QStringLiteral("24,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(kolumna(*form.Arkusz(), 9), (QStringList{QStringLiteral("4,50"), QStringLiteral("2,50")}));
    EXPECT_TRUE(zdjecie(form, "fformrem.png"));
    // A scan narrows the sheet to its code; a code on no line empties it.
    form.Skan(QStringLiteral("5901111"));
    EXPECT_EQ(kolumna(*form.Arkusz(), 0), QStringList{QStringLiteral("W11")});
    form.Skan(QStringLiteral("123"));
    EXPECT_EQ(form.Arkusz()->rowCount(), 0);
    // A second one is refused while the first is open.
    nowy->click();
    // The refusal is the first text in the list, which also shows that opening the first
    // stocktaking raised no message.
    EXPECT_EQ(odp.teksty.value(0), QStringLiteral("Zakończ inny otwarty remanent przed rozpoczęciem kolejnego"));
    EXPECT_EQ(form.Naglowki()->rowCount(), 1);
}

// "Drukuj do CSV" offers "RemNr<ID>.csv" in the stored folder (its default
// written at the window's start), writes the sheet there and keeps the
// folder of the file for the next time.
TEST_F(FormRemTest, TheCsvGoesWhereTheUserSavesItAndTheFolderIsKept)
{
    QTemporaryDir dir;
    // The print manager is set up before the stocktaking's sheet is registered, and
    // DonePrintManager() at the end is its counterpart.
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    RegisterRemanentPrint();
    TRegAccess global(std::make_shared<FixedSession>(db()));
    // The form gets this same object, so the test reads the settings under the path the window
    // writes to.
    ASSERT_TRUE(global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    Odpowiedzi odp;
    TFormRem form(db(), {}, nullptr, &global);
    EXPECT_EQ(global.ReadString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), QString()),
              QStringLiteral("C:\\Vask\\tmp"));
    for (QPushButton *b : form.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("&Nowy remanent"))
            b->click();
    ASSERT_EQ(form.Naglowki()->rowCount(), 1);
    const qint32 nagl = form.WybranyRemanent();
    QStringList zapytano;
    // This folder differs from the stored default, so the last check passes only if the folder of
    // the saved file was taken over.
    const QString plik = dir.filePath(QStringLiteral("eksport/RemNr%1.csv").arg(nagl));
    QDir().mkpath(dir.filePath(QStringLiteral("eksport")));
    // Takes the place of the save dialog: it notes the title, the offered name and the filter, and
    // returns the path as if the user had picked it.
    form.ZapiszJako = [&](const QString &tytul, const QString &, const QString &nazwa, const QString &filtr) {
        zapytano << tytul << nazwa << filtr;
        return plik;
    };
    form.DrukujDoCSV();
    EXPECT_EQ(zapytano, (QStringList{QStringLiteral("Zapisz do..."), QStringLiteral("RemNr%1.csv").arg(nagl),
                                     QStringLiteral("*.csv")}));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << odp.teksty.join(QLatin1Char('|')).toStdString();
    const QStringList linie = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The first goods row is the third line of the file. Its quantity has three decimals, where
    // the window's sheet shows two.
    ASSERT_EQ(linie.size(), 5);
    EXPECT_TRUE(linie[2].startsWith(QStringLiteral("1;C10;Coca-Cola 0,5l;5900001;szt.;24,000;"))) << linie[2].toStdString();
    // The folder is kept with its closing slash and without the file name.
    EXPECT_EQ(global.ReadString(QStringLiteral("Dokumenty"), QStringLiteral("CSVSciezka"), QString()),
              dir.filePath(QStringLiteral("eksport")) + QLatin1Char('/'));
    DonePrintManager();
}

// The reader's panel: its settings' defaults written at the start, the
// folder field stored as it is typed, and "Dane z pliku" read into the
// chosen stocktaking with its summary shown.
TEST_F(FormRemTest, ACountFileIsReadThroughTheReadersPanel)
{
    TRegAccess stanowisko(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(stanowisko.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\S1"), false));
    Odpowiedzi odp;
    QTemporaryDir dir;
    TFormRem form(db(), {}, nullptr, nullptr, &stanowisko);
    EXPECT_EQ(stanowisko.ReadString(QStringLiteral("Czytnik"), QStringLiteral("Sciezka"), QString()), QStringLiteral("C:\\"));
    EXPECT_EQ(stanowisko.ReadInteger(QStringLiteral("Czytnik"), QStringLiteral("DlugoscCeny"), 0), 5);
    EXPECT_EQ(stanowisko.ReadString(QStringLiteral("Czytnik"), QStringLiteral("exe_do_wysylania_danych"), QString()),
              QStringLiteral("DLookup.exe"));
    QLineEdit *sciezka = nullptr;
    // The field is recognised by the default it shows, so the search must come before its text is
    // changed.
    for (QLineEdit *e : form.findChildren<QLineEdit *>())
        if (e->text() == QStringLiteral("C:\\"))
            sciezka = e;
    ASSERT_NE(sciezka, nullptr);
    // setText() emits textChanged but not textEdited, so the expectation below holds only if the
    // window stores the folder on any change, not just on typing.
    sciezka->setText(QStringLiteral("C:\\vask\\czytnik"));
    EXPECT_EQ(stanowisko.ReadString(QStringLiteral("Czytnik"), QStringLiteral("Sciezka"), QString()),
              QStringLiteral("C:\\vask\\czytnik"));
    for (QPushButton *b : form.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("&Nowy remanent"))
            b->click();
    ASSERT_EQ(form.Naglowki()->rowCount(), 1);
    QFile f(dir.filePath(QStringLiteral("spis.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The columns are those of the count lines, with no price after the last comma. The name in
    // the file is not the one of the goods; the barcode alone finds the line.
    f.write("Cola            ,5900001      ,   20,\r\nNieznany        ,123456       ,    1,\r\n");
    // Closing writes the buffered lines out before the form opens the file by its name.
    f.close();
    form.WybierzPlik = [&] { return f.fileName(); };
    QString podsumowanie;
    // The summary is a modal dialog that holds up OdbierzDaneZPliku, so its answer is queued first
    // and runs in the dialog's own event loop. Queued after the call, it would never get its turn.
    // accept() closes the dialog and lets the import return.
    QTimer::singleShot(0, &form, [&] {
        if (auto *okno = qobject_cast<TDlgNieznanyEAN *>(QApplication::activeModalWidget())) {
            podsumowanie = okno->tekst();
            zdjecie(*okno, "fdlgnieznanyean.png");
            okno->accept();
        }
    });
    form.OdbierzDaneZPliku();
    EXPECT_TRUE(podsumowanie.startsWith(QStringLiteral("Podsumowanie importu remanentu"))) << podsumowanie.toStdString();
    EXPECT_TRUE(podsumowanie.contains(QStringLiteral("Lista nieznanych kodów kreskowych:\n123456")));
    // The unknown code has a row of its own above the goods. The water was not in the file, so its
    // count stays empty instead of 0,00.
    EXPECT_EQ(kolumna(*form.Arkusz(), 5), (QStringList{QStringLiteral("1,00"), QStringLiteral("20,00"), QString()}));
    EXPECT_TRUE(zdjecie(form, "fformrem_policzony.png"));
}

// "Komunikacja z czytnikiem": the kinds of the ticked boxes in their order,
// the loaders' folder written when the workstation has none.
TEST_F(FormRemTest, TheExportWindowSendsTheKindsOfItsTickedBoxes)
{
    TRegAccess stanowisko(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(stanowisko.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\S1"), false));
    TFmKomZCzyt form(db(), &stanowisko);
    EXPECT_FALSE(stanowisko.ReadString(QStringLiteral("Czytnik"), QStringLiteral("Sciezka"), QString()).isEmpty());
    QList<QList<qint32>> wyslane;
    // Replaces the sending itself, so no reader is needed; the return value reports success.
    form.Wyslij = [&](const QString &, const QList<qint32> &r) {
        wyslane << r;
        return true;
    };
    form.Eksportuj();
    // The first export used the ticks the window opens with. Now all boxes but "Artykuły" are
    // ticked and 2 and 4 are gone, so that one box stands for both kinds.
    for (QCheckBox *c : form.findChildren<QCheckBox *>())
        c->setChecked(c->text() != QStringLiteral("Artykuły"));
    form.Eksportuj();
    for (QCheckBox *c : form.findChildren<QCheckBox *>())
        c->setChecked(false);
    form.Eksportuj();
    // The kinds follow the order of the boxes, not their numbers. Without a tick the list is
    // passed on empty, which the goods export takes as 2 and 4.
    EXPECT_EQ(wyslane, (QList<QList<qint32>>{{2, 4}, {16, 128, 8, 32}, {}}));
    EXPECT_TRUE(zdjecie(form, "fmkomzczyt.png"));
}

// "Proszę czekać...": the step of the walk in its text, the bar in percent.
TEST_F(FormRemTest, TheProgressShowsTheStepAndItsShare)
{
    {
        // The inner scope ends the progress object, which hides the shared window. The window
        // itself goes on existing until FreeWaitingWin(), so it can still be asked whether it is
        // visible.
        TDlgCzekaj czekaj;
        czekaj.setTekst(QStringLiteral("Przetworzono "), QStringLiteral(" towarów"));
        czekaj.setMax(200);
        czekaj.UpdateRec(10);
        // The argument is the position reached, not a step to add: after 10 and 75 the text says
        // 75, not 85.
        czekaj.UpdateRec(75);
        ASSERT_NE(WaitingWin(), nullptr);
        EXPECT_EQ(WaitingWin()->Info->text(), QStringLiteral("Przetworzono 75/200 towarów"));
        // 75 of 200 is 37.5 percent, shown as 38 on a bar that runs to 100 whatever setMax was
        // given.
        EXPECT_EQ(WaitingWin()->pbProgress->value(), 38);
        EXPECT_EQ(WaitingWin()->pbProgress->maximum(), 100);
        EXPECT_TRUE(zdjecie(*WaitingWin(), "tdlgczekaj.png"));
    }
    EXPECT_FALSE(WaitingWin()->isVisible());
    FreeWaitingWin();
}

TEST_F(FormRemTest, TheEditDialogsPricesFollowTheCount)
{
    struct Przypadek
    {
        const char *nazwa;
        const char *policzono;       // when it opens
        const char *zmiana;          // typed afterwards, null for none
        bool edytowalne;
    };
    // The book quantity is 10 in each row. A count equal to it is treated in two ways: the price
    // is locked when the dialog opens with 10, but open to editing once 10 has been typed. Below
    // the book it is locked.
    const Przypadek przypadki[] = {
        {"surplus when opened", "12", nullptr, true},
        {"even when opened", "10", nullptr, false},
        {"typed up to the book", "4", "10", true},
        {"typed below the book", "12", "9", false},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        TEditTowaru dlg(2, C("3.10"), C("4.50"), false, C(c.policzono), C("10"), QStringLiteral("Coca-Cola 0,5l"));
        // The fields in their order: count, sales price, purchase price, book.
        const QList<TNumericEdit *> pola = dlg.findChildren<TNumericEdit *>();
        // Fatal, because the fields are then taken by their place in the list.
        ASSERT_EQ(pola.size(), 4);
        TNumericEdit *policzono = pola[0];
        TNumericEdit *cenaJed = pola[1];
        if (c.zmiana) {
            // A price typed while it could be is dropped when the count falls.
            if (!cenaJed->isReadOnly())
                cenaJed->setAsCurrency(C("5.00"));
            policzono->setAsCurrency(C(c.zmiana));
        }
        EXPECT_EQ(!cenaJed->isReadOnly(), c.edytowalne);
        EXPECT_EQ(dlg.CenaJed(), C("4.50"));
        EXPECT_EQ(dlg.Policzono(), C(c.zmiana ? c.zmiana : c.policzono));
    }
    // The fourth argument is the agreed flag, which Uzgodniony() hands back.
    TEditTowaru dlg(2, C("3.10"), C("4.50"), true, C("12"), C("10"), QStringLiteral("Coca-Cola 0,5l"));
    EXPECT_TRUE(dlg.Uzgodniony());
    EXPECT_TRUE(zdjecie(dlg, "fedittowaru.png"));
}

TEST_F(FormRemTest, TheChoiceWindowAnswersItsButtonsTags)
{
    // The tags are the numbers the reader's merge takes as replace, add and skip, so they cannot
    // be renumbered here alone.
    for (const auto &[napis, tag] : {std::pair{"Zastąp", 2}, std::pair{"Dodaj", 1}, std::pair{"Pomiń", 3}}) {
        SCOPED_TRACE(napis);
        TDlgZastapPomin dlg;
        dlg.setPytanie(QStringLiteral("Coca-Cola 0,5l już występuje w remanencie!\nCzy chcesz starą wartość "
                                      "zastąpić, dodać do nowej, czy też ją zostawić?"));
        if (tag == 2) {
            EXPECT_TRUE(zdjecie(dlg, "fdlgzastappomin.png"));
        }
        // exec() returns only when a button closes the window, so the click is queued beforehand
        // and runs inside its event loop. If no caption matches, nothing closes the window and the
        // test hangs; the captions above must follow those of the buttons.
        QTimer::singleShot(0, &dlg, [&dlg, n = QString::fromUtf8(napis)] {
            for (QPushButton *b : dlg.findChildren<QPushButton *>())
                if (b->text() == n)
                    b->click();
        });
        EXPECT_EQ(dlg.exec(), tag);
    }
}

} // namespace
} // namespace vask::warehouse
