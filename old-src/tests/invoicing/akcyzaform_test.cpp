/*
 * Drives the excise action of the sales-document browser from the selected row to the database,
 * the print factory and the operations log. otworz() opens the browser with the dialog replaced by
 * a callback, which notes the label and enabled buttons it was given and returns the test's
 * 'choice'. acAkcyzaExecute then issues, reprints or cancels according to that number. The real
 * dialog is tried separately, for its buttons and the number it leaves in the browser's
 * AkcyzaStat.
 */
#include "invoicing/ui/akcyzaform.h"

#include "browserfixture.h"
#include "core/settings/logoper.h"
#include "db/storage/doknrgen.h"
#include "invoicing/ui/fviewdokrozch.h"
#include "invoicing/zwolakcyza.h"
#include "support/manualclock.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vask::invoicing {
namespace {

// Adds the excise settings, a log and a browser window to the station of BrowserTest. Log, excise
// session and numbering settings are process-wide, so TearDown has to take them back.
class AkcyzaTest : public test::BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        if (HasFatalFailure())
            return;
        db::ResetDokNrSettings();
        SetOperLog(std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db())));
        RegisterZwolAkcyza();
        SetZwolAkcyzaSession(db());
        global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("Akcyza"), true);
        global->WriteString(QStringLiteral("Dokumenty\\"), QStringLiteral("AkcyzaNagl"), QStringLiteral("DDWOZOA"));
        // %n becomes the number and %r the year: number 7 in 2024 prints as "AK 7/2024".
        global->WriteString(QStringLiteral("Dokumenty\\"), QStringLiteral("AkcyzaNaglFormat"), QStringLiteral("AK %n/%r"));
    }
    void TearDown() override
    {
        // The window goes before the module it was given in SetControl, and both before the
        // session and the base's settings they work with.
        okno.reset();
        modul.reset();
        SetZwolAkcyzaSession(QSqlDatabase());
        SetOperLog(nullptr);
        db::ResetDokNrSettings();
        BrowserTest::TearDown();
    }
    // Call it after the documents and settings are in the database; the test of the hidden action
    // switches the setting off first. The reference stays good until TearDown.
    TFViewDokRozch &otworz()
    {
        modul.reset(new TModulPrzegladDR(db()));
        modul->InitBezOkna();
        okno = std::make_unique<TFViewDokRozch>(nullptr, db());
        okno->SetControl(modul.get());
        // The unique_ptr owns the window; deleting itself on close would lead to a second delete.
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        okno->Zegar = &clock;
        // Runs in place of the modal dialog, which would wait for a click. The three flags are
        // cancel, print and issue, noted as digits: "001" means that issuing alone is enabled.
        okno->PokazAkcyzaForm = [this](const QString &label, bool a, bool d, bool w) {
            labels << label;
            flags << QStringLiteral("%1%2%3").arg(int(a)).arg(int(d)).arg(int(w));
            return choice;
        };
        okno->show();
        okno->cbData->setChecked(false);
        okno->rgTypDok->setCurrentRow(0);
        // Loads the headers under the two choices just set, so that wybierz can find the rows.
        okno->OdswiezNaglowki();
        return *okno;
    }
    // Selects by document ID, since the row's position depends on the list's order. The tests call
    // it again before each action instead of relying on the selection to last.
    void wybierz(int id)
    {
        for (int r = 0; r < okno->LiczbaWierszy(); ++r)
            if (okno->Wartosc(QStringLiteral("ID"), r).toInt() == id)
                return okno->UstawBiezacyWiersz(r);
        ADD_FAILURE() << "no row " << id;
    }
    // Sorted by time and then by text, so entries with the same time still come in a fixed order.
    std::string opisy() { return rows("select opis from operlog order by data, opis"); }

    OldObjectPtr<TModulPrzegladDR> modul;
    vask::test::ManualClock clock{QDateTime(QDate(2024, 3, 20), QTime(9, 0))};
    std::unique_ptr<TFViewDokRozch> okno;
    test::QueuePrompt prompt;
    QStringList labels, flags;
    int choice = 0;
};

TEST_F(AkcyzaTest, IssuedNumberIsStoredPrintedReprintedAndCancelled)
{
    dok(1, 3, "WZ/1/2024", 0, 0, 0, 1, QString(), 0, "2024-03-01 10:00");
    // The 4 is the document's standokumentu; it makes this WZ the cancelled one.
    dok(2, 3, "WZ/2/2024", 4, 0, 0, 1, QString(), 0, "2024-03-02 10:00");
    TFViewDokRozch &w = otworz();
    ASSERT_NE(w.acAkcyza, nullptr);
    EXPECT_TRUE(w.acAkcyza->isVisible());

    SCOPED_TRACE("a cancelled WZ is refused and logged");
    wybierz(2);
    w.acAkcyzaExecute();
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], TZwolAkcyza::TekstNieWZ());
    EXPECT_EQ(prompt.captions[0], QString());
    // No label was noted, so the refusal came before the dialog was opened.
    EXPECT_TRUE(labels.isEmpty());

    SCOPED_TRACE("closing the dialog without a button does nothing");
    wybierz(1);
    choice = 0;
    w.acAkcyzaExecute();
    // Nothing is issued yet, so there is nothing to cancel or reprint. After the issue the flags
    // turn to "110".
    EXPECT_EQ(flags.last(), QStringLiteral("001"));
    EXPECT_EQ(labels.last(), QStringLiteral("Wystawianie dokumentu DDWOZOA do Wydania Zewnętrznego (WZ/1/2024)"));
    EXPECT_TRUE(factory.printed.empty());

    SCOPED_TRACE("issue: the stored number is the printed one");
    // Sets the generator's last number to 6, so the issue below must take 7.
    exec(QStringLiteral("insert into doknrgnr (id, dokbasenr, doktyp, doksubtyp, stan, rok, rodzaj) values "
                        "(0, 6, 42, 0, 0, extract(year from localtimestamp), 1)"));
    choice = 3;
    wybierz(1);
    w.acAkcyzaExecute();
    // The header stores the bare number; the prefix and year come from the format at printing.
    EXPECT_EQ(rows("select akcyza::int from nagldokrozch where id = 1"), "7");
    ASSERT_EQ(factory.printed.size(), 1u);
    EXPECT_EQ(factory.printed[0].title, QStringLiteral("ZwolAkcyzy"));
    // The fixture's name for the sales printer, so the printout went there and not to the report
    // printer.
    EXPECT_EQ(factory.printed[0].printer, QStringLiteral("SALE"));
    EXPECT_TRUE(factory.printed[0].text.contains(QLatin1String("DDWOZOA AK 7/2024"))) << factory.printed[0].text.toStdString();

    SCOPED_TRACE("reprint with the stored number");
    choice = 2;
    wybierz(1);
    w.acAkcyzaExecute();
    EXPECT_EQ(flags.last(), QStringLiteral("110"));
    ASSERT_EQ(factory.printed.size(), 2u);
    EXPECT_TRUE(factory.printed[1].text.contains(QLatin1String("DDWOZOA AK 7/2024")));

    SCOPED_TRACE("cancel: No keeps it, Yes gives the number back");
    choice = 1;
    prompt.answers = {Prompt::No};
    wybierz(1);
    w.acAkcyzaExecute();
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy napewno anulować dokument ?"));
    EXPECT_EQ(rows("select akcyza::int from nagldokrozch where id = 1"), "7");
    prompt.answers = {Prompt::Yes};
    wybierz(1);
    w.acAkcyzaExecute();
    // 0 marks a header without a number, the state in which issuing is possible again.
    EXPECT_EQ(rows("select akcyza::int from nagldokrozch where id = 1"), "0");
    // 7 was the last number given, so cancelling it takes the generator from 6 + 1 back to 6.
    EXPECT_EQ(rows("select dokbasenr from doknrgnr where doktyp = 42"), "6");
    // The cancelling stands before the issue although it came later: the order here is by text
    // among entries of equal time. The refused "No" left no entry.
    EXPECT_EQ(opisy(), "Akcyza nie do WZ. | Anulowanie dokumentu do WZ WZ/1/2024. | Nowy dokument do WZ WZ/1/2024.");
    // With 'distinct' a single row comes back, so the three entries agree in all these columns.
    EXPECT_EQ(rows("select distinct nazwa_aplikacji, kategoria, gdzie, stara_wartosc, nowa_wartosc from operlog"),
              "WinVask - Biuro DOK. ROZCHODU PRZEGLĄD DOK. ROZCH - -");
}

TEST_F(AkcyzaTest, AFailedIssueIsShownAndNothingIsPrinted)
{
    dok(1, 3, "WZ/1/2024", 0, 0, 0, 1, QString(), 0, "2024-03-01 10:00");
    // Fails the storing of the number in the header, a step that has to come before printing.
    exec(QStringLiteral("create function akc_fail() returns trigger language plpgsql as $$ begin "
                        "raise exception 'odmowa zapisu'; end $$;"
                        "create trigger akc_fail before update of akcyza on nagldokrozch for each row "
                        "execute function akc_fail()"));
    TFViewDokRozch &w = otworz();
    choice = 3;
    wybierz(1);
    w.acAkcyzaExecute();
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains(QLatin1String("odmowa zapisu"))) << prompt.texts[0].toStdString();
    EXPECT_TRUE(factory.printed.empty());
    // The coalesce gives 0 when the generator has no row or a zero one: the failed issue used up
    // no number.
    EXPECT_EQ(rows("select coalesce(max(dokbasenr), 0) from doknrgnr where doktyp = 42"), "0");
    EXPECT_EQ(opisy(), "");
}

TEST_F(AkcyzaTest, ActionHiddenWithoutTheSettingAndTheDialogStoresTheChoice)
{
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("Akcyza"), false);
    TFViewDokRozch &w = otworz();
    EXPECT_FALSE(w.acAkcyza->isVisible());

    // Created with plain new, as the form deletes itself on close; the flags are again cancel,
    // print, issue.
    auto *f = new TAkcyzaForm(&w, QStringLiteral("etykieta"), false, true, false);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Zwolnienie z akcyzy"));
    EXPECT_EQ(f->lInfo->text(), QStringLiteral("etykieta"));
    EXPECT_FALSE(f->btnAnuluj->isEnabled());
    EXPECT_TRUE(f->btnDrukuj->isEnabled());
    EXPECT_FALSE(f->btnWystaw->isEnabled());
    EXPECT_TRUE(f->testAttribute(Qt::WA_DeleteOnClose));
    // The button writes its number into the parent window. Cleared first, so that the 2 can come
    // from the click alone.
    w.AkcyzaStat = 0;
    f->btnDrukuj->click();
    EXPECT_EQ(w.AkcyzaStat, 2);
    auto *g = new TAkcyzaForm(&w, QString(), true, true, true);
    g->btnWyjdz->click();
    // Leaving by the exit button gives 4, different from the 0 of a choice never made.
    EXPECT_EQ(w.AkcyzaStat, 4);
}

} // namespace
} // namespace vask::invoicing
