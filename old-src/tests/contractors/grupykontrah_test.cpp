// Customer groups and banks: the export stamp, the delete guard and the
// checks of their dialogs.

#include "contractors/grupykontrah.h"
#include "contractors/ui/fgrupykontr.h"

#include "../core/ui/scriptedprompt.h"
#include "settingsfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;

namespace {

class CustomerGroupsTest : public ContractorSettingsTest
{
protected:
    // Prompts raised while a test runs take their reply from answer and are logged in texts and
    // captions, so no window waits for a user.
    ScriptedPrompt prompt;
};

} // namespace

TEST_F(CustomerGroupsTest, ANewGroupIsStampedForExportAndAnEditOnlyWhileTheExportIsOn)
{
    // A new row gets the stamp 2080-01-01. What an edit does to the stamp depends on the
    // DoCentrali settings, which are off here until the test switches them on.
    TGrupyKontrah grupy(db(), global());
    const qint32 id = grupy.Dodaj(QStringLiteral("Flota"), QStringLiteral("F1"));
    ASSERT_GT(id, 0) << grupy.Blad().toStdString();
    EXPECT_EQ(rows(QStringLiteral("select gk_aktywny, gk_nazwa, gk_nr, data from grupykontrah where gk_id = %1").arg(id)),
              "1 Flota F1 2080-01-01T00:00:00.000");

    // A recognisable date is put in by hand: if the stamp stayed at 2080, an edit that wrongly
    // wrote 2080 again would look the same as one that left it alone.
    exec(QStringLiteral("update grupykontrah set data = '2024-05-01 10:00:00'"));
    ASSERT_TRUE(grupy.Zmien(id, QStringLiteral("Flota 2"), QStringLiteral("F2")));
    EXPECT_EQ(rows("select gk_nazwa, gk_nr, data from grupykontrah"), "Flota 2 F2 2024-05-01T10:00:00.000");

    // With the export on, the edit stamps the row one second after the last export: 05:06:07
    // stored here gives 05:06:08 in the row.
    global().WriteBool(QStringLiteral("DoCentrali"), QStringLiteral("Kontrahenci"), true);
    global().WriteDateTime(QStringLiteral("DoCentrali"), QStringLiteral("ExpOstatniKontrah"),
                           QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
    ASSERT_TRUE(grupy.Zmien(id, QStringLiteral("Flota 3"), QStringLiteral("F3")));
    EXPECT_EQ(rows("select data from grupykontrah"), "2025-03-04T05:06:08.000");
}

TEST_F(CustomerGroupsTest, AGroupWithMembersOrGroupDiscountsIsKept)
{
    TfGrupyKontr w(db(), global());
    EXPECT_EQ(w.GrupaKontrahID(), 0);
    EXPECT_TRUE(w.CanEdit());
    // PytajODane takes the place of the edit dialog. It fills the name and number through the
    // pointers, and returning true means the user accepted.
    w.PytajODane = [](QString *nazwa, QString *nr) {
        *nazwa = QStringLiteral("Apteki");
        *nr = QStringLiteral("2");
        return true;
    };
    w.acNowyExecute();
    // The new group is the selected one after the add, which is how the test learns its id.
    const qint32 apteki = w.GrupaKontrahID();
    ASSERT_GT(apteki, 0);
    w.PytajODane = [](QString *nazwa, QString *nr) {
        *nazwa = QStringLiteral("Zakłady");
        *nr = QStringLiteral("1");
        return true;
    };
    w.acNowyExecute();
    const qint32 zaklady = w.GrupaKontrahID();
    EXPECT_EQ(w.model->index(1, 1).data().toString(), QStringLiteral("Zakłady"));
    // The numbers run against the names: Apteki has 2 and Zakłady has 1. Switching to order by
    // number moves Zakłady from row 1 to row 0, and the selection must follow the group, not the
    // row.
    w.rbNr->setChecked(true);
    EXPECT_EQ(w.model->index(0, 1).data().toString(), QStringLiteral("Zakłady"));
    EXPECT_EQ(w.GrupaKontrahID(), zaklady);

    // One group discount and no members is enough to keep a group.
    exec(QStringLiteral("insert into rabaty (id, kontrahid, kontrahtyp, typ) values (0, %1, 101, 3);"
                        "insert into rabaty (id, kontrahid, kontrahtyp, typ) values (0, %2, 1, 3)")
             .arg(apteki)
             .arg(zaklady));
    w.SetGrupaKontrahID(apteki);
    // The confirmation is answered with Yes, so what stops the deletion is the guard and not the
    // user. The first text logged is the question and the last is the refusal.
    prompt.answer = Prompt::Yes;
    w.acUsunExecute();
    EXPECT_EQ(prompt.texts.first(), QStringLiteral("Czy na pewno usunąć grupę ?"));
    EXPECT_EQ(prompt.texts.last(),
              QStringLiteral("Grupy nie można usunąć ponieważ są do niej przypisani kontrahenci lub rabaty"));
    EXPECT_EQ(rows("select count(*) from grupykontrah"), "2");
    // The discount holding this group's id has kontrahtyp 1, not 101, so it does not count as a
    // group discount and the deletion goes through.
    w.SetGrupaKontrahID(zaklady);
    w.acUsunExecute();
    EXPECT_EQ(rows(QStringLiteral("select gk_id from grupykontrah")), std::to_string(apteki));

    w.SetCanEdit(false);
    EXPECT_FALSE(w.CanEdit());
    EXPECT_FALSE(w.bUsun->isEnabled());
}

TEST_F(CustomerGroupsTest, GroupAndBankDialogsRefuseTheMissingFields)
{
    TfEditGrKontrah gr;
    gr.eNr->setText(QStringLiteral("1"));
    gr.bZatwierdz->click();
    // The dialog stays open on a refusal, so its result never becomes Accepted. The number is
    // filled in, which leaves the name as the sole reason.
    EXPECT_NE(gr.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nazwa grupy musi być wypełniona"));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Informacja"));
    gr.eNazwa->setText(QStringLiteral("Flota"));
    gr.eNr->clear();
    gr.bZatwierdz->click();
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nr grupy musi być wypełniony"));
    gr.eNr->setText(QStringLiteral("1"));
    gr.bZatwierdz->click();
    EXPECT_EQ(gr.result(), QDialog::Accepted);

    // The bank name is checked as typed, the branch trimmed.
    const struct {
        const char *nazwa;
        const char *oddzial;
        // An empty text means the data are accepted.
        const char *blad;
    } cases[] = {
        {"", "Centrum", "Nie wprowadziłeś nazwy banku !!!"},
        {"   ", "Centrum", ""},
        {"PKO", "  ", "Nie wprowadziłeś nazwy oddziału banku !!!"},
        {"PKO", "Centrum", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.nazwa) + "/" + c.oddzial);
        EXPECT_EQ(TBanki::SprawdzDane(QString::fromUtf8(c.nazwa), QString::fromUtf8(c.oddzial)),
                  QString::fromUtf8(c.blad));
    }
    // The bank dialog refuses an empty name too, but under the caption Błąd, where the group
    // dialog uses Informacja.
    TdEditBank bank;
    bank.eOddzial->setText(QStringLiteral("Centrum"));
    bank.bZatwierdz->click();
    EXPECT_NE(bank.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
}

TEST_F(CustomerGroupsTest, BankChooserAddsAndRenamesBanks)
{
    // This bank is there first so that the order shows: Alior, added later, must still come before
    // PKO in row 0.
    exec(QStringLiteral("insert into bank (id, nazwa, oddzial) values (0, 'PKO', 'Zachód')"));
    TdWybBank w(db());
    ASSERT_EQ(w.model->rowCount(), 1);
    w.PytajODane = [](QString &nazwa, QString &oddzial) {
        nazwa = QStringLiteral("Alior");
        oddzial = QStringLiteral("Wschód");
        return int(QDialog::Accepted);
    };
    w.acNowyExecute();
    EXPECT_EQ(w.model->index(0, 0).data().toString(), QStringLiteral("Alior"));
    const qint32 alior = w.ID();
    EXPECT_EQ(rows(QStringLiteral("select nazwa, oddzial from bank where id = %1").arg(alior)), "Alior Wschód");
    // The callback gets the current values of the selected bank. It changes the branch and leaves
    // the name, so Alior must survive the edit.
    w.PytajODane = [](QString &nazwa, QString &oddzial) {
        EXPECT_EQ(nazwa, QStringLiteral("Alior"));
        oddzial = QStringLiteral("Północ");
        return int(QDialog::Accepted);
    };
    w.acEdycjaExecute();
    EXPECT_EQ(w.ID(), alior);
    // The rows helper parts columns with a space and rows with a bar.
    EXPECT_EQ(rows("select nazwa, oddzial from bank order by nazwa"), "Alior Północ | PKO Zachód");
}
