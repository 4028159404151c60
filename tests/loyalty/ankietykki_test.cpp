/*
 * Drives the survey-code window TfAnkietyKKI and its editor dialog TfAnkietyKKIEd against the
 * station test database, with no user present. Codes reach the window through the barcode reader
 * subject or its buttons; message boxes are caught by ScriptedPrompt, and the dialog by the
 * UruchomDialog hook, which notes the code it was opened with and then runs the test's own answer.
 * The tests compare the grid, the recorded texts and the kodkreskowy table. The reader has to
 * exist before the window is built and outlive it.
 */
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/scriptedprompt.h"
#include "core/ui/vxlcorrectedit.h"
#include "loyalty/ui/fankietykki.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::loyalty {
// Declared by hand, and outside the anonymous namespace: inside it this would name a different
// function with internal linkage, and the link would fail.
ModuleRegistration AnkietyModule();

namespace {

const QString K1 = QStringLiteral("5901234123457");
const QString K2 = QStringLiteral("96385074");

// Stands in for the main window and records what an opener shows under each key. The map does not
// own the windows, and an entry stays when its window is deleted, so read it before closing one.
class Host : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    bool bringToFront(const QString &key) override { return shown.contains(key); }
    void showWindow(QObject *window, const QString &key, bool) override { shown.insert(key, window); }
    QWidget main;
    QHash<QString, QObject *> shown;
};

class AnkietyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        test::addCode(db(), {.TableID = kTableIdAnkiety, .KodKresk = K1});
        // A customer card of the same digits is another table's code.
        test::addCode(db(), {.TableID = 1, .RecID = 5, .KodKresk = K2});
        // The reader comes first because the window takes it in its constructor.
        czytnik = devices::TBCodeReaSubject::Create();
        okno = std::make_unique<TfAnkietyKKI>(db(), czytnik);
        // Replaces running the dialog modally, which would wait for a user. Without an answer set
        // by the test the dialog counts as rejected, so nothing gets stored.
        okno->UruchomDialog = [this](TfAnkietyKKIEd &d) {
            dialogi << d.Kod();
            return odpowiedz ? odpowiedz(d) : int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        // The reverse of the set-up: the window listens to the reader and uses the database, so it
        // goes before both.
        okno.reset();
        devices::TBCodeReaSubject::Destroy();
        StationDatabaseTest::TearDown();
    }
    // The codes as the grid shows them, in row order, so the comparisons check the order too.
    QStringList lista() const
    {
        QStringList l;
        for (int i = 0; i < okno->grid->rowCount(); ++i)
            l << okno->grid->item(i, 0)->text();
        return l;
    }

    test::ScriptedPrompt prompt;
    devices::TBCodeReaSubject *czytnik = nullptr;
    std::unique_ptr<TfAnkietyKKI> okno;
    QStringList dialogi;
    std::function<int(TfAnkietyKKIEd &)> odpowiedz;
};

TEST_F(AnkietyTest, ListedCodeScannedIsToldAndOpensNoDialog)
{
    EXPECT_EQ(lista(), QStringList{K1});
    czytnik->SetCode(K1);
    EXPECT_TRUE(dialogi.isEmpty());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Odczytany kod ankiety już jest na liście kodów ankiet KKI")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Informacja")});
    QString kod;
    // GetCode returning false means the window has consumed the code, although it was already
    // listed.
    EXPECT_FALSE(czytnik->GetCode(kod)) << "the code is used";
}

// A new code scanned opens the dialog filled; codes scanned while it is
// open are not the window's.
TEST_F(AnkietyTest, NewCodeScannedIsOfferedAndStored)
{
    odpowiedz = [this](TfAnkietyKKIEd &d) {
        // K1 is already listed, so a window still listening behind its dialog would raise the
        // "already listed" message; the empty prompt.texts below shows that it does not.
        czytnik->SetCode(K1);
        d.Zatwierdz();
        return d.result();
    };
    czytnik->SetCode(K2);
    EXPECT_EQ(dialogi, QStringList{K2});
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lista(), (QStringList{K1, K2}));
    // The card row (table 1, record 5) is untouched and the same digits are stored a second time
    // under table 100: a code is unique within its table, not across them.
    EXPECT_EQ(rows("select tableid, recid, dodid from kodkreskowy where kodkresk = '96385074' order by tableid"),
              "1 5 0 | 100 0 0");
}

// One typed code, whether the dialog takes it without a message, and the grid's codes joined by
// spaces.
struct KodCase
{
    const char *kod;
    bool przyjety;
    const char *lista; // after the confirmation
};

class AnkietaKodTest : public AnkietyTest, public ::testing::WithParamInterface<KodCase>
{};

TEST_P(AnkietaKodTest, OnlyAValidEanIsConfirmed)
{
    odpowiedz = [](TfAnkietyKKIEd &d) {
        d.edKod->setText(QString::fromLatin1(GetParam().kod));
        d.Zatwierdz();
        return d.result();
    };
    okno->btnNowy->click();
    EXPECT_EQ(dialogi, QStringList{QString()});
    EXPECT_EQ(prompt.texts.isEmpty(), GetParam().przyjety) << prompt.texts.join(QLatin1Char('|')).toStdString();
    if (!GetParam().przyjety) {
        EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Podany kod jest nieprawidłowy!")});
        EXPECT_EQ(prompt.icons, QList<Prompt::Icon>{Prompt::Warning});
    }
    EXPECT_EQ(lista().join(QLatin1Char(' ')).toStdString(), GetParam().lista);
}

// Too short; wrong check digit; valid EAN-13; valid EAN-8; empty. For 590123412346 the digits
// weighted 1, 3, 1, 3... sum to 86, so the check digit is 4 and 5901234123464 passes. The empty
// code raises no message, yet the list stays as it was.
INSTANTIATE_TEST_SUITE_P(Kody, AnkietaKodTest,
                         ::testing::Values(KodCase{"590123412345", false, "5901234123457"},
                                           KodCase{"5901234123458", false, "5901234123457"},
                                           KodCase{"5901234123464", true, "5901234123457 5901234123464"},
                                           KodCase{"96385074", true, "5901234123457 96385074"},
                                           KodCase{"", true, "5901234123457"}));

TEST_F(AnkietyTest, CheckDigitSevenCompletesTheCode)
{
    // The dialog works alone here, without the window or its hook. The twelve digits weigh 83 in
    // total, and 90 - 83 gives the 7 typed after them.
    TfAnkietyKKIEd d(QStringLiteral("590123412345"));
    d.edKod->setText(d.edKod->text() + QStringLiteral("7"));
    d.Zatwierdz();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(AnkietyTest, CodeRegisteredMeanwhileElsewhereIsRefused)
{
    // A second connection stores K2 after the window has loaded its list. The window therefore
    // still offers the code, and the refusal has to come from the check against the database when
    // the code is confirmed.
    QSqlDatabase inne = database().openConnection(QStringLiteral("inne_stanowisko"));
    TAnkietyKKI(inne).Dodaj(K2);
    odpowiedz = [](TfAnkietyKKIEd &d) {
        d.edKod->setText(K2);
        d.Zatwierdz();
        return d.result();
    };
    czytnik->SetCode(K2);
    ASSERT_EQ(dialogi, QStringList{K2}) << "the window's list did not hold it yet";
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Podany kod ankiety jest już zarejestrowany w systemie. Jego "
                                                       "ponowna rejestracja nie jest możliwa!")});
    EXPECT_EQ(prompt.icons, QList<Prompt::Icon>{Prompt::Critical});
    EXPECT_EQ(lista(), (QStringList{K1, K2})) << "reloaded";
}

TEST_F(AnkietyTest, DeleteAsksFirst)
{
    prompt.answer = Prompt::No;
    okno->btnUsun->click();
    EXPECT_EQ(lista(), QStringList{K1});
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Czy na pewno chcesz usunąć wybrany kod ankiety?")});
    prompt.answer = Prompt::Yes;
    okno->btnUsun->click();
    EXPECT_TRUE(lista().isEmpty());
    // The remaining row is the table 1 code from the set-up; deleting a survey code must not reach
    // other tables.
    EXPECT_EQ(rows("select count(*) from kodkreskowy"), "1") << "the card's code stays";
}

TEST_F(AnkietyTest, ModuleOpensTheWindowAndGoesWithIt)
{
    // The fixture's own window would also hear the reader, which would double the message and
    // leave an observer at the end.
    okno.reset();
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    AnkietyModule().install(s);
    ASSERT_TRUE(openers.Has(QStringLiteral("acAnkietyKKI")));
    EXPECT_EQ(TdmAnkietyKKI::UseCaseID, 94);
    EXPECT_EQ(TdmAnkietyKKI::ExclusiveMode, emLocal);
    Host host;
    ActionCall call{QStringLiteral("acAnkietyKKI"), 0, host};
    openers.Of(QStringLiteral("acAnkietyKKI"))(call);
    ASSERT_TRUE(host.shown.contains(QStringLiteral("acAnkietyKKI")));
    auto *w = qobject_cast<TfAnkietyKKI *>(host.shown.value(QStringLiteral("acAnkietyKKI")));
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    // Pictures of both windows, in a folder of the test's own.
    QTemporaryDir zdjecia;
    ASSERT_TRUE(zdjecia.isValid());
    EXPECT_TRUE(w->grab().save(zdjecia.filePath(QStringLiteral("ankiety.png"))));
    {
        // The dialog is a child of w but lives on the stack, so the block ends it before w is
        // deleted and before the next scan.
        TfAnkietyKKIEd d(K1, w);
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(zdjecia.filePath(QStringLiteral("ankieta_kod.png"))));
    }
    czytnik->SetCode(K1);
    EXPECT_EQ(prompt.texts.size(), 1) << "the module's window hears the reader";
    QPointer<QObject> zostal(w);
    w->close();
    // processEvents does not carry out deferred deletes here, so they are sent explicitly; then
    // the QPointer turns null and the reader has lost its observer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(zostal.isNull());
    EXPECT_EQ(czytnik->ObserverCount(), 0) << "the window's ear went with it";
}

} // namespace
} // namespace vask::loyalty
