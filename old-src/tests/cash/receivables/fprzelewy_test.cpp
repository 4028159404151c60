/*
 * Exercises the bank transfer window: importing a statement, paying an invoice from one of its
 * lines, assigning contractors and refusing bad files. The fixture writes a small statement dated
 * today and stores one open invoice of 150.00 for ALFA, whose account 1111 sends 100.00, while
 * 7.50 comes from the unknown account 9999. Callbacks replace the file and amount dialogs, and a
 * global prompt collects the messages. Each test opens the window, runs actions and then checks
 * models, messages and tables.
 */
#include "cash/receivables/ui/fkwotazaplaty.h"
#include "cash/receivables/ui/fprzelewy.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using cash::TfKwotaZaplaty;
using cash::TFPrzelewy;

class ZapisPrompt : public Prompt
{
public:
    // Answers Ok at once and keeps "caption: text", so an error box can't halt the test and its
    // heading is compared along with its words.
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        shown << caption + QStringLiteral(": ") + text;
        return Ok;
    }
    QStringList shown;
};

// For a look at them: VASK_SCREENSHOT_DIR, else the temporary folder.
void zdjecie(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-cash-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

Currency C(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

class PrzelewyOknoTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // The base SetUp can fail without leaving this function, so that is checked before the
        // database is touched.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The prompt is global, and the previous one is kept for TearDown.
        poprzedni = setPrompt(&pytania);
        // The window is given no clock, so the data follow the real date. This is the form the
        // statement uses, with 10 March 2024 as 240310.
        const QString dzis = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        // The account row is what lets the import recognise 1111 as ALFA. Nothing is stored for
        // 9999.
        exec(QStringLiteral(
            "insert into kontrahent (id, aktywny, nazwaskr, typodbiorcy, rodzaj) values (5, 1, 'ALFA', 2, 2); "
            "insert into rachkontr (id, kontrahentid, rachunek) values (0, 5, '1111'); "
            "insert into fpldok (id, dokid, tabledok, terminpl) values (1, 10, 18, 14)"));
        // An amount of 15000 hundredths, more than the 100.00 that arrives, so the transfer can
        // pay it only in part.
        addSalesHeader(db(), {.ID = 10, .TypDok = 1, .NrDok = "FV/10", .Data = QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0)),
                              .KontrahID = 5, .ResztaDoZaplaty = 15000, .RazemWartosc = 15000});
        plik = dir.filePath(QStringLiteral("wyciag.sta"));
        // The file object closes at the end of SetUp, which flushes the text before an import
        // reads it. The two credits, 100,00 and 7,50, add up to the closing 107,50.
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A BZ WBK statement of today.
        f.write((QStringLiteral(":20:R1\r\n:25:PL61\r\n:28C:1\r\n:60F:C%1PLN0,00\r\n"
                                ":61:%1C100,00NTRF\r\n:86:020>20Zapłata FV/10>27Firma Alfa>301111>31\r\n"
                                ":61:%1C7,50NTRF\r\n:86:020>20Nieznany>27Ktoś>309999>31\r\n"
                                ":62F:C%1PLN107,50\r\n")
                     .arg(dzis)
                     .toUtf8()
                     .prepend("\xEF\xBB\xBF")));
    }

    void TearDown() override
    {
        // The window holds a raw pointer to the registry, so it goes before the prompt and the
        // settings session are withdrawn.
        okno.reset();
        setPrompt(poprzedni);
        SetMainSettingsSession(nullptr);
        StationDatabaseTest::TearDown();
    }

    TFPrzelewy &otworz()
    {
        // Replaces a window opened earlier, and references to that one are then dead.
        okno = std::make_unique<TFPrzelewy>(nullptr, db(), 3, reg.get());
        // The path is read at the time of the import, so a test may rewrite the file after opening
        // the window.
        okno->WybierzPlik = [this](QWidget *) { return plik; };
        // Notes the proposal before changing it. With wpisz empty the proposal stands, and
        // zatwierdz decides between confirming and cancelling.
        okno->PokazKwote = [this](TfKwotaZaplaty &d) {
            zaproponowano = d.Kwota();
            if (wpisz)
                d.SetKwota(*wpisz);
            return zatwierdz;
        };
        return *okno;
    }

    QString komorka(QStandardItemModel *m, int row, int col) { return m->index(row, col).data().toString(); }

    QTemporaryDir dir;
    QString plik;
    std::unique_ptr<TRegAccess> reg;
    std::unique_ptr<TFPrzelewy> okno;
    ZapisPrompt pytania;
    Prompt *poprzedni = nullptr;
    Currency zaproponowano;
    std::optional<Currency> wpisz;
    bool zatwierdz = true;
};

TEST_F(PrzelewyOknoTest, ImportListsTheLinesAndPaysAnInvoiceFromOne)
{
    TFPrzelewy &w = otworz();
    EXPECT_EQ(w.cbBank->currentIndex(), 0);
    EXPECT_EQ(w.cbKontrahent->itemText(0), QStringLiteral("--WSZYSCY--"));
    EXPECT_TRUE(w.chNiewykorzystane->isChecked());
    EXPECT_EQ(w.modelWyciag->rowCount(), 0);
    // The second bank on the list is the one whose format the fixture's file follows.
    w.cbBank->setCurrentIndex(1);
    w.acImportExecute();
    ASSERT_TRUE(pytania.shown.isEmpty()) << pytania.shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w.modelWyciag->rowCount(), 2);

    // Newest first; the same date, so by key: the unknown account on top.
    int alfa = komorka(w.modelWyciag, 0, 2) == QLatin1String("ALFA") ? 0 : 1;
    EXPECT_EQ(komorka(w.modelWyciag, alfa, 0), QStringLiteral("100,00"));
    EXPECT_EQ(komorka(w.modelWyciag, alfa, 5), QStringLiteral("Firma Alfa"));
    EXPECT_EQ(komorka(w.modelWyciag, alfa, 6), QStringLiteral("Zapłata FV/10"));
    // A line without a known contractor has no invoices to offer. Moving to ALFA's line brings up
    // FV/10.
    w.gridWyciag->setCurrentIndex(w.modelWyciag->index(1 - alfa, 0));
    EXPECT_EQ(w.modelDok->rowCount(), 0);
    w.gridWyciag->setCurrentIndex(w.modelWyciag->index(alfa, 0));
    ASSERT_EQ(w.modelDok->rowCount(), 1);
    EXPECT_EQ(komorka(w.modelDok, 0, 2), QStringLiteral("FV/10"));
    EXPECT_EQ(komorka(w.modelDok, 0, 4), QStringLiteral("150,00"));

    zdjecie(w, "fprzelewy.png");

    // The proposal is the smaller amount; a larger amount typed is cut to the line.
    wpisz = C("120");
    w.acZaplacDokExecute();
    EXPECT_EQ(zaproponowano, C("100"));
    EXPECT_EQ(rows("select wartosc, opis from platnosci"), "10000 Zapłata FV/10");
    EXPECT_EQ(rows("select resztadozaplaty from nagldokrozch where id = 10"), "5000");
    // The used line is gone under "Nie wykorzystane", shown again without it.
    EXPECT_EQ(w.modelWyciag->rowCount(), 1);
    w.chNiewykorzystane->setChecked(false);
    EXPECT_EQ(w.modelWyciag->rowCount(), 2);

    // The same file again is refused in the error box; nothing more stored.
    w.acImportExecute();
    EXPECT_EQ(pytania.shown, QStringList{QStringLiteral("Błąd: Plik został już zaimportowany.")});
    EXPECT_EQ(rows("select count(*) from wyciag"), "2");
}

TEST_F(PrzelewyOknoTest, BankChosenLastIsPreselectedAndAFileTypeRefusedShowsItsMessage)
{
    {
        TFPrzelewy &w = otworz();
        // Leaving by reject is enough for the choice of bank to be remembered by the next window.
        w.cbBank->setCurrentIndex(2);
        w.reject();
    }
    TFPrzelewy &w = otworz();
    EXPECT_EQ(w.cbBank->currentIndex(), 2);
    // A statement without its number is refused in the error box.
    QFile f(plik);
    // Opening for writing alone truncates the file, so nothing of the fixture's statement remains.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(":20:R\r\n:25:A\r\n:60F:C240101\r\n");
    f.close();
    w.acImportExecute();
    EXPECT_EQ(pytania.shown, QStringList{QStringLiteral("Błąd: Błędny plik. Brak znacznika numeru wyciągu")});
    EXPECT_EQ(rows("select count(*) from wyciag"), "0");
}

TEST_F(PrzelewyOknoTest, StatementOfAnotherBankIsRefusedNotTakenForOneWithoutCredits)
{
    TFPrzelewy &w = otworz();
    // The first bank expects another format, so no operation matches. The import has to say so
    // rather than end quietly with an empty list.
    w.cbBank->setCurrentIndex(0);
    w.acImportExecute();
    EXPECT_EQ(pytania.shown, QStringList{QStringLiteral(
                                 "Błąd: Błędny plik. Żadna operacja nie pasuje do wybranego banku (Bank Spółdzielczy)")});
    EXPECT_EQ(rows("select count(*) from wyciag"), "0");
    // Not remembered as imported: with the right bank it comes in whole.
    pytania.shown.clear();
    w.cbBank->setCurrentIndex(1);
    w.acImportExecute();
    EXPECT_TRUE(pytania.shown.isEmpty()) << pytania.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.modelWyciag->rowCount(), 2);
}

TEST_F(PrzelewyOknoTest, ContractorColumnRecordsTheAccountThePickerOnlyTheLine)
{
    // Added before the window opens, as a second contractor to choose from.
    exec(QStringLiteral("insert into kontrahent (id, aktywny, nazwaskr, typodbiorcy, rodzaj) values (6, 1, 'BETA', 4, 2)"));
    TFPrzelewy &w = otworz();
    w.cbBank->setCurrentIndex(1);
    w.acImportExecute();
    ASSERT_EQ(w.modelWyciag->rowCount(), 2);
    // Finds a line by its account in column 4, or -1. It is called afresh after each change, so
    // the test doesn't depend on rows keeping their places.
    const auto wiersz = [&](const char *rachunek) {
        for (int i = 0; i < w.modelWyciag->rowCount(); ++i)
            if (komorka(w.modelWyciag, i, 4) == QLatin1String(rachunek))
                return i;
        return -1;
    };
    // The unknown account gets BETA in the column: the account is recorded.
    const int r = wiersz("9999");
    w.gridWyciag->setCurrentIndex(w.modelWyciag->index(r, 0));
    const QModelIndex cell = w.modelWyciag->index(r, 2);
    ASSERT_TRUE(w.modelWyciag->itemFromIndex(cell)->isEditable());
    QStyleOptionViewItem opt;
    QAbstractItemDelegate *d = w.gridWyciag->itemDelegateForColumn(2);
    // Drives the column's delegate by hand, as the view would on an edit. The pointer destroys the
    // editor when the test ends, ahead of the grid that is its parent.
    std::unique_ptr<QWidget> editor(d->createEditor(w.gridWyciag->viewport(), opt, cell));
    auto *cb = qobject_cast<QComboBox *>(editor.get());
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->count(), 2); // ALFA and BETA, the credit customers
    cb->setCurrentIndex(cb->findText(QStringLiteral("BETA")));
    // Writing the choice back stores 9999 as BETA's account as well as naming BETA on the line.
    d->setModelData(editor.get(), w.modelWyciag, cell);
    EXPECT_EQ(rows("select kontrahentid, rachunek from rachkontr order by id"), "5 1111 | 6 9999");
    EXPECT_EQ(komorka(w.modelWyciag, wiersz("9999"), 2), QStringLiteral("BETA"));

    // The picker changes the line only.
    w.gridWyciag->setCurrentIndex(w.modelWyciag->index(wiersz("1111"), 0));
    // The picker returns BETA for the line from 1111. The line changes, but the account table
    // still has 1111 under ALFA.
    w.WybierzKontrahenta = [](QWidget *) -> std::optional<qint32> { return 6; };
    w.acKontrRachunekExecute();
    EXPECT_EQ(komorka(w.modelWyciag, wiersz("1111"), 2), QStringLiteral("BETA"));
    EXPECT_EQ(rows("select kontrahentid, rachunek from rachkontr order by id"), "5 1111 | 6 9999");
}

TEST_F(PrzelewyOknoTest, AmountDialogConfirmsOnlyByItsButton)
{
    TfKwotaZaplaty d;
    d.SetKwota(C("40"));
    EXPECT_EQ(d.Kwota(), C("40"));
    EXPECT_EQ(d.edKwota->text(), QStringLiteral("40,00"));
    // Cancel is the default button, so Enter alone pays nothing.
    EXPECT_TRUE(d.btnAnuluj->isDefault());
    EXPECT_FALSE(d.btnZatwierdz->isDefault());
    zdjecie(d, "fkwotazaplaty.png");

    // Cancelled or zero: nothing paid.
    TFPrzelewy &w = otworz();
    w.cbBank->setCurrentIndex(1);
    w.acImportExecute();
    for (int i = 0; i < w.modelWyciag->rowCount(); ++i)
        if (komorka(w.modelWyciag, i, 2) == QLatin1String("ALFA"))
            w.gridWyciag->setCurrentIndex(w.modelWyciag->index(i, 0));
    ASSERT_EQ(w.modelDok->rowCount(), 1);
    // Two attempts that must store nothing: a cancelled dialog, then a confirmed amount of zero.
    // Both leave the line usable, so the 30.00 that follows is the single payment.
    zatwierdz = false;
    w.acZaplacDokExecute();
    EXPECT_EQ(zaproponowano, C("100"));
    zatwierdz = true;
    wpisz = Currency();
    w.acZaplacDokExecute();
    EXPECT_EQ(rows("select count(*) from platnosci"), "0");
    wpisz = C("30");
    w.acZaplacDokExecute();
    EXPECT_EQ(rows("select count(*) from platnosci"), "1");
}

} // namespace
} // namespace vask::test
