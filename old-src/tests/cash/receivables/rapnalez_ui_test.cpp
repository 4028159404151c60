/*
 * Exercises the payables payment window, the two report dialogs and the module's action as real Qt
 * widgets over a seeded test database. The fixture installs the shared services first, a global
 * registry access and the print manager, and removes them again before the database goes. User
 * input is simulated from both ends: ScriptedPrompt answers the message boxes and wpisz replaces
 * the window's input boxes, and both record what was asked. For payments the amount is also read
 * back from the database, so a correct screen alone does not pass.
 */
#include "cash/receivables/ui/dlgrapnalez.h"
#include "cash/receivables/ui/dlgrapplat.h"
#include "cash/receivables/ui/dlgzobowiazania.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/numericedit.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "../../core/ui/scriptedprompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::cash {
// Declared here by hand, so it has to be kept in step with its definition.
ModuleRegistration ReceivablesModule();
}

namespace vask::test {
namespace {

// Republishes GetPrnSource and ReleaseReportData so that a test can look at the template number
// and the parameters directly, without printing anything.
class Plat : public cash::TfRapPlat
{
public:
    using cash::TfRapPlat::TfRapPlat;
    using cash::TfRapPlat::GetPrnSource;
    using cash::TfRapPlat::ReleaseReportData;
};

class NalezOknaTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here before db() is used.
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Borrowed pointer: the next line hands the ownership over, so it may be used only until
        // TearDown replaces the global access.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        // Amounts of the receipts are net and vatprocent is in hundredths of a percent: receipt 1
        // is 1000 + 23% = 1230.00 with nothing paid (null), receipt 2 is 100 + 23% = 123.00 with
        // 10 paid. Both are therefore still unpaid in part or whole.
        exec(QStringLiteral(
            "insert into kontrahent (id, aktywny, nazwa, nazwaskr, nip) values (1, 1, 'Hurt Paliw', 'HURT', '111'), "
            "  (2, 1, 'Olej SA', 'OLEJ', '222'); "
            "insert into formplat (id, aktywny, nazwa, typ) values (903, 1, 'Przelew 14 dni', 2); "
            "insert into poztow (id, aktywny, nazwa) values (901, 1, 'Olej'); "
            "insert into nagldokprzych (id, nrdok, data, kontrahid, odbiorcadok, typdok, standokumentu, formaplid, "
            "  terminpl, datawystdokzak, zaplacono) values "
            "  (1, 'PZ/2024/03/0001', '2024-03-05 10:00', 1, 'FZ/2024/0001/HURT', 5, 0, 903, 14, '2024-03-04', null), "
            "  (2, 'PZ/2024/03/0002', '2024-03-06 10:00', 2, 'FZ/77', 5, 0, 903, 0, '2024-03-06', 10); "
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, zakupnetto, vatprocent) values "
            "  (1, 1, 901, 1000, 2300), (2, 2, 901, 100, 2300); "
            "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) values (1, 1, 18, 903, 1000, 15)"));
        // RazemWartosc is in hundredths, so this invoice is worth 1000.00. It is the document the
        // receivables report has to show.
        addSalesHeader(db(), {.ID = 1, .TypDok = 1, .NrDok = "FV/1", .Data = DT("2024-02-15 10:00"), .KontrahID = 1,
                              .RazemWartosc = 100000});
    }

    // The registry access holds a session on db(), so it goes before the base class takes the
    // database down. GoogleTest runs this even after a fatal failure in SetUp, when the services
    // may not have been installed.
    void TearDown() override
    {
        DonePrintManager();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }

    // Shows the widget, lets the pending layout and paint events run and saves its picture as a
    // PNG. VASK_SCREENSHOT_DIR chooses the folder, otherwise one under the temporary directory is
    // used. A picture that can't be saved fails the test but does not stop it.
    static void zdjecie(QWidget &w, const char *name)
    {
        w.show();
        QApplication::processEvents();
        QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = QDir::tempPath() + QStringLiteral("/vask-cash-screens");
        QDir().mkpath(folder);
        EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
    }

    // The answers of the input boxes in order; the captions asked.
    static void wpisz(cash::TFZaplataZaPZ &w, QStringList odpowiedzi, QStringList *pytania)
    {
        // The lambda owns its copy of the answers and uses it up, hence mutable; the questions go
        // through a pointer, so that list must outlive the calls. The text is noted before it is
        // overwritten, which lets a test check the default offered.
        w.InputQuery = [odpowiedzi, pytania](const QString &caption, const QString &label, QString &text) mutable {
            *pytania << caption + QLatin1Char('|') + label + QLatin1Char('|') + text;
            // With no answers left the box behaves as if cancelled and leaves the text alone.
            if (odpowiedzi.isEmpty())
                return false;
            text = odpowiedzi.takeFirst();
            return true;
        };
    }

    // Reads the paid amount past the window, straight from the table. A null amount and a missing
    // receipt both come back as zero.
    Currency zaplacono(int id)
    {
        db::SqlQuery q(db(), QStringLiteral("select coalesce(zaplacono, 0) from nagldokprzych where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        q.run();
        return q.next() ? q.currency(0) : Currency();
    }

    TRegAccess *global = nullptr;
    QTemporaryDir dir;
    // The day written to the payment log, 2024-03-05, comes from here.
    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
};

// Follows one payment from the two questions through the confirmation to the stored amount and the
// refreshed window. Receipt 2 is listed first, so the receipt being paid is row 1.
TEST_F(NalezOknaTest, APaymentIsAskedForConfirmedRecordedAndLogged)
{
    cash::TFZaplataZaPZ w(db(), nullptr, &clock);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zobowiązania za dok. przychodu"));
    EXPECT_EQ(w.cbFiltr->currentText(), QStringLiteral("Niezapłacone"));
    ASSERT_EQ(w.grid->rowCount(), 2);
    // The thousands separator is a no-break space, so an ordinary blank would not match.
    EXPECT_EQ(w.grid->item(1, 4)->text(), QStringLiteral("1\u00a0230,00"));
    // The supplier's document is dated 4 March and has 14 days: 4 + 14 = 18. Receipt 2 has a 0-day
    // term and shows no due date.
    EXPECT_EQ(w.grid->item(1, 8)->text(), QStringLiteral("2024-03-18"));
    EXPECT_EQ(w.grid->item(0, 8)->text(), QString());
    w.grid->setCurrentCell(1, 0);

    ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    QStringList pytania;
    wpisz(w, {QStringLiteral("12.5"), QStringLiteral(" PRZ1 ")}, &pytania);
    w.ZaplataExecute();
    // The first question carries the amount still due in its caption and offers 0.0; the second
    // one asks for the transfer number with an empty default.
    EXPECT_EQ(pytania, (QStringList{QStringLiteral("Do zapłaty : 1\u00a0230,00 zł |Wpisz kwote :|0.0"),
                                    QStringLiteral("Informacja dodatkowa|Numer przelewu :|")}));
    ASSERT_EQ(prompt.texts.size(), 2);
    // The amount is repeated as typed, 12.5 and not 12,50, while the blanks around the transfer
    // number are gone.
    EXPECT_EQ(prompt.texts[0], QStringLiteral("Zapisać kwotę : 12.5 ?\nPRZ1"));
    // The confirmation offers No, so pressing Enter by reflex does not record a payment.
    EXPECT_EQ(prompt.defaults[0], Prompt::No);
    EXPECT_EQ(prompt.texts[1], QStringLiteral("Kwota została zapisana."));
    EXPECT_EQ(zaplacono(1).toDecimalString(2), QStringLiteral("12.50"));
    // The same row again, its log below the list.
    EXPECT_EQ(w.grid->currentRow(), 1);
    EXPECT_EQ(w.grid->item(1, 5)->text(), QStringLiteral("12,50"));
    // QPlainTextEdit gives line ends back as a single \n, whatever the stored log uses.
    EXPECT_EQ(w.mmLog->toPlainText(), QStringLiteral("2024-03-05      12,50 zł | PRZ1\n"));
    w.resize(1400, 500);
    zdjecie(w, "fzaplatazapz.png");
    // The columns beyond the screen's width, scrolled to.
    w.grid->horizontalScrollBar()->setValue(w.grid->horizontalScrollBar()->maximum());
    zdjecie(w, "fzaplatazapz_prawa.png");
}

// Covers the ways to end without a payment; the amount is read from the database once, after all
// of them.
TEST_F(NalezOknaTest, AWrongAmountOrANoWritesNothing)
{
    cash::TFZaplataZaPZ w(db(), nullptr, &clock);
    w.grid->setCurrentCell(1, 0);
    ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    QStringList pytania;
    // One text that is no number, one amount 0.01 above the 1230.00 due, and zero. Each has to
    // stop at a single critical message with no confirmation after it, although the scripted
    // answer would be Yes.
    for (const char *zla : {"1.234.5", "1230.01", "0"}) {
        prompt.texts.clear();
        // Set anew in each round, because the previous answer has been used up.
        wpisz(w, {QLatin1String(zla)}, &pytania);
        w.ZaplataExecute();
        EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Błędna kwota")}) << zla;
        EXPECT_EQ(prompt.icons.last(), Prompt::Critical);
    }
    prompt.texts.clear();
    prompt.answer = Prompt::No;
    // The full amount is allowed, so this time it is the No at the confirmation that prevents the
    // write, and no second message follows.
    wpisz(w, {QStringLiteral("1230"), QString()}, &pytania);
    w.ZaplataExecute();
    EXPECT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(zaplacono(1), Currency());
}

// Both windows read the list before either pays, so the second one works from an outdated row. Its
// payment must be refused instead of replacing or adding to the first: 100.00 stays, not 200.00 or
// 300.00.
TEST_F(NalezOknaTest, TheSecondWorkstationOnTheSameReadingIsToldNothingWasRecorded)
{
    cash::TFZaplataZaPZ a(db(), nullptr, &clock);
    cash::TFZaplataZaPZ b(db(), nullptr, &clock);
    a.grid->setCurrentCell(1, 0);
    b.grid->setCurrentCell(1, 0);
    ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    QStringList pytania;
    wpisz(a, {QStringLiteral("100"), QStringLiteral("A")}, &pytania);
    wpisz(b, {QStringLiteral("200"), QStringLiteral("B")}, &pytania);
    a.ZaplataExecute();
    prompt.texts.clear();
    b.ZaplataExecute();
    // The first text is the confirmation, which still appears; the refusal comes only after the
    // Yes.
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_TRUE(prompt.texts[1].startsWith(QStringLiteral("Kwota nie została zapisana"))) << prompt.texts[1].toStdString();
    EXPECT_EQ(zaplacono(1).toDecimalString(2), QStringLiteral("100.00"));
    // Refreshed: the second window now shows the first one's payment.
    EXPECT_EQ(b.grid->item(1, 5)->text(), QStringLiteral("100,00"));
}

TEST_F(NalezOknaTest, TheSupplierFilterWithoutASupplierListsSupplierZero)
{
    cash::TFZaplataZaPZ w(db(), nullptr, &clock);
    // Ticking the box reads the list again by itself. No receipt here has supplier 0, so it
    // becomes empty instead of staying unfiltered.
    w.chkKontrahent->setChecked(true);
    EXPECT_TRUE(w.btnKontrahent->isEnabled());
    EXPECT_EQ(w.grid->rowCount(), 0);
    w.SetKontrahID(2);
    EXPECT_EQ(w.edKontrahent->text(), QStringLiteral("Olej SA   222"));
    ASSERT_EQ(w.grid->rowCount(), 1);
    EXPECT_EQ(w.grid->item(0, 1)->text(), QStringLiteral("PZ/2024/03/0002"));
    // Another status filter leaves the supplier limit in force.
    w.cbFiltr->setCurrentIndex(3);
    EXPECT_EQ(w.grid->rowCount(), 1);
}

// Checks how the dialog's controls turn into report parameters, then prints to a substituted
// preview and follows the life of the temporary file.
TEST_F(NalezOknaTest, TheReceivablesDialogPrintsToTheScreenAndDeletesItsFileWithItself)
{
    QString plik, tekst;
    // The earlier shower is kept to be put back at the end, since this one refers to local
    // variables of the test.
    const TTxtPrnPreviewShower stary = SetTxtPrnPreviewShower(
        [&](const QString &title, const QString &file, const TTxtPrnOptions &, const QString &) {
            plik = file;
            QFile f(file);
            // Read during the call, while the file still exists. Latin-1 is enough because only
            // the plain ASCII FV/1 is looked for later.
            if (f.open(QIODevice::ReadOnly))
                tekst = QString::fromLatin1(f.readAll());
            EXPECT_EQ(title, QStringLiteral("Raport należności na dzień"));
        });
    {
        // The inner block ends the dialog's life before the test does, so the removal of the file
        // can be checked after it.
        cash::TFRapNalez d(db());
        EXPECT_TRUE(d.rbZbiorczo->isChecked());
        EXPECT_TRUE(d.rbWszyscy->isChecked());
        // The end of the day makes the chosen date count whole. setDate changes only the date, so
        // the time is still there in Parametry below.
        EXPECT_EQ(d.deData->time(), QTime(23, 59, 59));
        d.deData->setDate(QDate(2024, 3, 31));
        d.rbWybrany->setChecked(true);
        // No contractor picked: all of them.
        cash::TPTSNalez p = d.Parametry();
        EXPECT_EQ(p.KontrahID, 0);
        EXPECT_EQ(p.Sortowanie, 0);
        EXPECT_TRUE(p.Zbiorczo);
        d.SetKontrahentID(1);
        EXPECT_EQ(d.edKontrahent->text(), QStringLiteral("HURT"));
        // Choosing this variant also clears Zbiorczo, as the two checks below show.
        d.rbZZaplatami->setChecked(true);
        p = d.Parametry();
        EXPECT_EQ(p.KontrahID, 1);
        EXPECT_FALSE(p.Zbiorczo);
        EXPECT_TRUE(p.ZZaplatami);
        EXPECT_EQ(p.Data, QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
        d.DrukujNaEkranExecute();
        ASSERT_FALSE(plik.isEmpty());
        EXPECT_EQ(plik, d.TmpPrnFile);
        EXPECT_TRUE(tekst.contains(QStringLiteral("FV/1"))) << tekst.toStdString();
        EXPECT_TRUE(QFile::exists(plik));
        zdjecie(d, "frapnalez.png");
    }
    EXPECT_FALSE(QFile::exists(plik));
    SetTxtPrnPreviewShower(stary);
}

// The interest rate matters only for the overdue variant: elsewhere its field is hidden and the
// parameters carry zero, even though 11.5 is stored. The choice also switches the template from
// 142 to 191.
TEST_F(NalezOknaTest, ThePaymentsDialogKeepsTheRateAndChoosesTheOverdueTemplate)
{
    // Stored before the dialog is built, which already shows it.
    ASSERT_TRUE(global->WriteFloat(QStringLiteral("Dokumenty"), QStringLiteral("StopaOdsetek"), 11.5));
    Plat d(db());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Raport płatności"));
    EXPECT_EQ(d.edStopa->AsCurrency().toDecimalString(4), QStringLiteral("11.5000"));
    EXPECT_TRUE(d.rbSzczegolowo->isChecked());
    // isHidden tells the field's own state; isVisible would be false in any case, as the dialog
    // has not been shown.
    EXPECT_TRUE(d.edStopa->isHidden());
    void *source = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(source, id));
    EXPECT_EQ(id, 142);
    EXPECT_EQ(static_cast<cash::TPTSPlat *>(source)->Stopa, Currency());
    // Each source obtained is given back through the same dialog, and its fields are read before
    // that.
    d.ReleaseReportData(source);

    d.rbPrzeterminowane->setChecked(true);
    EXPECT_FALSE(d.edStopa->isHidden());
    d.edStopa->setValue(12);
    ASSERT_TRUE(d.GetPrnSource(source, id));
    EXPECT_EQ(id, 191);
    EXPECT_EQ(static_cast<cash::TPTSPlat *>(source)->Stopa, Currency::fromInt(12));
    d.ReleaseReportData(source);
    // Offered next time.
    Plat nast(db());
    // The first dialog is still open, so the new rate was stored without waiting for it to close.
    EXPECT_EQ(nast.edStopa->AsCurrency(), Currency::fromInt(12));
    nast.rbPrzeterminowane->setChecked(true);
    nast.rbWybrany->setChecked(true);
    nast.SetKontrahentID(2);
    zdjecie(nast, "frapplat.png");
}

// Checks only that installing the module registers an opener under the action's name; the window
// itself is not opened.
TEST_F(NalezOknaTest, TheModuleOpensThePayablesWindowBehindItsAction)
{
    RecordedOpeners openers;
    ModuleSession session{db(), nullptr, {}, openers};
    cash::ReceivablesModule().install(session);
    EXPECT_TRUE(openers.Has(QStringLiteral("AcZobowiazania")));
}

} // namespace
} // namespace vask::test
