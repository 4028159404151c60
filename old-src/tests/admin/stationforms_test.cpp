/*
 * Drives the administration dialogs through their own widgets against a test database: a test
 * fills the fields, clicks the button, then checks the dialog's result, the messages recorded by
 * the prompt and the settings or rows left behind. Two settings objects are in play, the global
 * one of the base fixture and one rooted at the workstation SERV, so a test can tell which scope a
 * dialog wrote to. Recorded messages pile up in the prompt, so a test that tries several cases
 * clears them between cases. The backup test runs real dumps and waits for them in an event loop,
 * and the last test opens the windows through their entry functions as different users.
 */
#include "admin/databasebackup.h"
#include "admin/stationsettings.h"
#include "admin/ui/backupform.h"
#include "admin/ui/konfinwentaryzatoraform.h"
#include "admin/ui/konfmailform.h"
#include "admin/ui/zamrokuform.h"
#include "adminfixture.h"
#include "core/profiles/secretcipher.h"
#include "core/ui/scriptedprompt.h"
#include "platform/installpaths.h"

#include <QApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace vask;
using namespace vask::test;

namespace {

// The global settings of AdminTest and the settings of the workstation SERV.
class StationFormsTest : public AdminTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the statements below already use its database
        // through exec and db().
        AdminTest::SetUp();
        // The parent key is looked up by name. Without a WORKSTATIONS row the select gives nothing
        // and the insert adds no row, without an error of its own.
        exec("insert into rejestr (id, parentkeyid, keytype, name, datatype) "
             "select 0, id, 'K', 'SERV', 'N' from rejestr where name = 'WORKSTATIONS'");
        local = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // settings that are not rooted at the workstation.
        ASSERT_TRUE(local->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\SERV"), true));
    }

    // The fallback "?" tells a missing value from one stored empty; an empty fallback would make
    // the two look alike.
    QString mail(const char *ident) { return global->ReadString(QStringLiteral("Komunikaty"), QString::fromLatin1(ident), QStringLiteral("?")); }
    QString reader(const char *ident) { return local->ReadString(QStringLiteral("Czytnik"), QString::fromLatin1(ident), QStringLiteral("?")); }

    // Collects the texts and captions the dialogs show and replies to questions with its answer
    // member. As a member it is in place before a test builds its first dialog.
    ScriptedPrompt prompt;
    std::unique_ptr<TRegAccess> local;
};

} // namespace

// Saves twice over the same settings: the first round stores a password, the second leaves the
// password field empty and has to keep the stored text character for character.
TEST_F(StationFormsTest, MailDialogStoresTheSendersPasswordEncipheredAndNeverShowsItBack)
{
    {
        TdlgKonfMail dialog(*global);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Konfiguracja komunikatów mailowych"));
        // The blanks around the address are there on purpose: the stored value checked below has
        // none.
        dialog.eMailNadawcy->setText(QStringLiteral(" stacja@vask.pl "));
        dialog.eHasloNadawcy->setText(QStringLiteral("Poczta#2026"));
        // Two entries parted by a semicolon and a blank, with a comma at the end. The stored list
        // has to hold two addresses joined by a bare semicolon, with no empty third entry for the
        // trailing comma.
        dialog.eMailOdbiorcy->setText(QStringLiteral("kierownik@vask.pl; biuro@firma.com.pl,"));
        dialog.bOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QStringLiteral("; ")).toStdString();
    }
    // Read raw, as it lies in the settings. The checks then go both ways: the clear text must not
    // be found in it, and both DeSzyfr and ReadMailPassword must give the clear text back.
    const QString stored = mail("haslo_Nadawcy");
    EXPECT_NE(stored, QStringLiteral("Poczta#2026"));
    EXPECT_FALSE(stored.contains(QStringLiteral("Poczta")));
    EXPECT_EQ(DeSzyfr(stored), QStringLiteral("Poczta#2026"));
    EXPECT_EQ(ReadMailPassword(*global), QStringLiteral("Poczta#2026"));
    EXPECT_EQ(mail("mail_Nadawcy"), QStringLiteral("stacja@vask.pl"));
    EXPECT_EQ(mail("mail_Odbiorcy"), QStringLiteral("kierownik@vask.pl;biuro@firma.com.pl"));

    // Opened again: addresses shown, password field empty; leaving it empty keeps the password.
    {
        // A new dialog, so what its fields show was read from the settings and is not left over
        // from the first one.
        TdlgKonfMail dialog(*global);
        EXPECT_EQ(dialog.eMailNadawcy->text(), QStringLiteral("stacja@vask.pl"));
        EXPECT_TRUE(dialog.eHasloNadawcy->text().isEmpty());
        EXPECT_EQ(dialog.eHasloNadawcy->echoMode(), QLineEdit::Password);
        dialog.eMailOdbiorcy->setText(QStringLiteral("kierownik@vask.pl"));
        dialog.bOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Compared with the stored text of the first save, so an empty field must neither clear the
    // password nor replace its stored form.
    EXPECT_EQ(mail("haslo_Nadawcy"), stored);
    EXPECT_EQ(mail("mail_Odbiorcy"), QStringLiteral("kierownik@vask.pl"));
}

TEST_F(StationFormsTest, MailDialogRefusesAddressesOfTheWrongForm)
{
    // Each refused row holds one bad entry, which the message has to quote. Both fields empty is
    // accepted. A blank or a line break inside an entry does not part it in two: in the last row
    // the whole text, break included, is quoted as one wrong address.
    const struct
    {
        const char *sender;
        const char *recipients;
        const char *error; // nullptr: accepted
    } rowsToTry[] = {
        {"stacja@vask.pl", "a@b.pl", nullptr},
        {"", "", nullptr},
        {"stacja.vask.pl", "a@b.pl", "Niepoprawny adres nadawcy: stacja.vask.pl"},
        {"stacja@vask", "a@b.pl", "Niepoprawny adres nadawcy: stacja@vask"},
        {"stacja@vask.pl", "a@b.pl; c d@e.pl", "Niepoprawny adres odbiorcy: c d@e.pl"},
        {"stacja@vask.pl", "a@@b.pl", "Niepoprawny adres odbiorcy: a@@b.pl"},
        {"stacja@vask.pl", "a..b@c.pl", "Niepoprawny adres odbiorcy: a..b@c.pl"},
        {"stacja@vask.pl", "a@b.pl\r\nBcc: x@y.pl", "Niepoprawny adres odbiorcy: a@b.pl\r\nBcc: x@y.pl"},
    };
    for (const auto &r : rowsToTry) {
        SCOPED_TRACE(r.recipients);
        prompt.texts.clear();
        // Gives each row the same known recipients to start from, so that a refused save can be
        // shown to have left them alone. It must precede the dialog, which is built on these
        // settings.
        global->WriteString(QStringLiteral("Komunikaty"), QStringLiteral("mail_Odbiorcy"), QStringLiteral("stare@vask.pl"));
        TdlgKonfMail dialog(*global);
        dialog.eMailNadawcy->setText(QString::fromUtf8(r.sender));
        dialog.eMailOdbiorcy->setText(QString::fromUtf8(r.recipients));
        dialog.bOK->click();
        if (r.error) {
            // A refusal keeps the dialog from being accepted, shows exactly one message and stores
            // nothing.
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(prompt.texts, QStringList{QString::fromUtf8(r.error)});
            EXPECT_EQ(mail("mail_Odbiorcy"), QStringLiteral("stare@vask.pl"));
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(prompt.texts.isEmpty());
        }
    }
}

TEST_F(StationFormsTest, ReaderDialogShowsTheDefaultsAndSavesTheWorkstationsReader)
{
    // Nothing in this test has set a Czytnik value for the workstation yet, so the fields show the
    // defaults.
    TFKonfInwentaryzatora dialog(*local);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Inwentaryzator"));
    EXPECT_EQ(dialog.eExeWysylania->text(), QStringLiteral("DLOOKUP.EXE"));
    EXPECT_EQ(dialog.eExePobierania->text(), QStringLiteral("DATA_READ.EXE"));
    EXPECT_EQ(dialog.ePort->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.seDlugoscNazwy->value(), 16);
    EXPECT_EQ(dialog.seDlugoscEAN->value(), 13);
    EXPECT_EQ(dialog.seDlugoscIlosci->value(), 5);
    EXPECT_EQ(dialog.seDlugoscCeny->value(), 5);
    EXPECT_EQ(dialog.eSciezka->text(), QStringLiteral("C:\\vask\\ap"));

    // Only some of the fields are changed. The others must be written too: the EAN length is read
    // back below with a fallback of 0 and still gives 13, its default.
    dialog.eExeWysylania->setText(QStringLiteral("upload.exe"));
    dialog.ePort->setText(QStringLiteral("3"));
    dialog.seDlugoscNazwy->setValue(20);
    dialog.seDlugoscCeny->setValue(8);
    dialog.eSciezka->setText(QStringLiteral("C:\\vask\\czytnik"));
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(reader("exe_do_wysylania_danych"), QStringLiteral("upload.exe"));
    EXPECT_EQ(reader("exe_do_pobierania_danych"), QStringLiteral("DATA_READ.EXE"));
    EXPECT_EQ(reader("Port"), QStringLiteral("3"));
    EXPECT_EQ(local->ReadInteger(QStringLiteral("Czytnik"), QStringLiteral("DlugoscNazwy"), 0), 20);
    EXPECT_EQ(local->ReadInteger(QStringLiteral("Czytnik"), QStringLiteral("DlugoscEAN"), 0), 13);
    EXPECT_EQ(local->ReadInteger(QStringLiteral("Czytnik"), QStringLiteral("DlugoscCeny"), 0), 8);
    EXPECT_EQ(reader("Sciezka"), QStringLiteral("C:\\vask\\czytnik"));
    // The global scope is left alone.
    EXPECT_FALSE(global->ValueExists(QStringLiteral("Czytnik"), QStringLiteral("Port")));
}

TEST_F(StationFormsTest, ReaderDialogRefusesLoaderNamesWithAFolderAndPortsThatAreNoNumber)
{
    // Each row spoils one field and leaves the other two valid. Both kinds of slash count as a
    // folder, in either program name. An empty name gets the same message with nothing after the
    // colon, and "1,9" is refused as a port just like an empty text.
    const struct
    {
        const char *send;
        const char *receive;
        const char *port;
        const char *error;
    } rowsToTry[] = {
        {"..\\x.exe", "DATA_READ.EXE", "1", "Podaj samą nazwę pliku programu, bez folderu: ..\\x.exe"},
        {"C:\\bin\\x.exe", "DATA_READ.EXE", "1", "Podaj samą nazwę pliku programu, bez folderu: C:\\bin\\x.exe"},
        {"DLOOKUP.EXE", "/usr/bin/x", "1", "Podaj samą nazwę pliku programu, bez folderu: /usr/bin/x"},
        {"DLOOKUP.EXE", "bin/x.exe", "1", "Podaj samą nazwę pliku programu, bez folderu: bin/x.exe"},
        {"", "DATA_READ.EXE", "1", "Podaj samą nazwę pliku programu, bez folderu: "},
        {"DLOOKUP.EXE", "DATA_READ.EXE", "1,9", "Numer portu musi być liczbą"},
        {"DLOOKUP.EXE", "DATA_READ.EXE", "", "Numer portu musi być liczbą"},
    };
    for (const auto &r : rowsToTry) {
        SCOPED_TRACE(r.error);
        prompt.texts.clear();
        TFKonfInwentaryzatora dialog(*local);
        dialog.eExeWysylania->setText(QString::fromUtf8(r.send));
        dialog.eExePobierania->setText(QString::fromUtf8(r.receive));
        dialog.ePort->setText(QString::fromUtf8(r.port));
        dialog.bOK->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // The whole list is compared, so a second message for the same click would fail the test
        // as well.
        EXPECT_EQ(prompt.texts, QStringList{QString::fromUtf8(r.error)});
        // No row of this test may save, so the value must still be absent after every round; one
        // refused dialog that wrote it would show here.
        EXPECT_FALSE(local->ValueExists(QStringLiteral("Czytnik"), QStringLiteral("exe_do_wysylania_danych")));
    }
}

TEST_F(StationFormsTest, BackupFolderIsTheWorkstationsSettingMappedUnderTheRoot)
{
    EXPECT_EQ(DatabaseBackup::backupFolder(*local), platform::installRoot() + QStringLiteral("/kopia/"));
    // Read with an empty fallback, so the default folder seen here must come from the settings
    // themselves, where it stands in its Windows form.
    EXPECT_EQ(local->ReadString(QStringLiteral("KopiaBazy"), QStringLiteral("Folder"), QString()),
              QStringLiteral("C:\\vask\\kopia\\"));
    local->WriteString(QStringLiteral("KopiaBazy"), QStringLiteral("Folder"), QStringLiteral("C:\\vask\\kopie\\dzienne"));
    EXPECT_EQ(DatabaseBackup::backupFolder(*local), platform::installRoot() + QStringLiteral("/kopie/dzienne"));
}

TEST_F(StationFormsTest, BackupWindowShowsTheToolsLinesAndTellsAFailure)
{
    // Shared by both runs, so the files can be counted at the end; the folder and its contents are
    // removed when this object goes.
    QTemporaryDir folder;
    {
        // The test cluster lets every login in, so this one succeeds.
        DatabaseBackup backup(database().params(), DatabaseBackup::serverBinDir(), folder.path());
        TfBackup window(backup);
        QEventLoop loop;
        // Connected before the start, so the end of the run is not missed; loop.exec() below
        // returns when finished is emitted.
        QObject::connect(&backup, &DatabaseBackup::finished, &loop, &QEventLoop::quit);
        ASSERT_TRUE(window.Start());
        // One button serves two purposes: it interrupts while the dump runs and closes the window
        // afterwards. Its caption is how the test tells the two states apart.
        EXPECT_EQ(window.bPrzerwij->text(), QStringLiteral("&Przerwij"));
        loop.exec();
        EXPECT_TRUE(backup.succeeded()) << backup.errorText().toStdString();
        EXPECT_TRUE(window.mLog->toPlainText().contains(QStringLiteral("pg_dump: dumping contents of table")))
            << window.mLog->toPlainText().toStdString();
        EXPECT_EQ(window.lPlik->text(), QStringLiteral("Kopia bazy danych zapisana w pliku: ") + backup.targetFile());
        EXPECT_EQ(window.bPrzerwij->text(), QStringLiteral("&Zamknij"));
        EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QStringLiteral("; ")).toStdString();
        window.bPrzerwij->click();
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
    {
        db::ConnectionParams p = database().params();
        // Only the database name is changed, so the server is reached and the error comes from the
        // missing database. The tool's own words must then reach the message.
        p.database = QStringLiteral("brak_takiej_bazy");
        DatabaseBackup backup(p, DatabaseBackup::serverBinDir(), folder.path());
        TfBackup window(backup);
        QEventLoop loop;
        QObject::connect(&backup, &DatabaseBackup::finished, &loop, &QEventLoop::quit);
        ASSERT_TRUE(window.Start());
        loop.exec();
        EXPECT_FALSE(backup.succeeded());
        // The first run left no message, so the one counted here belongs to the failure. The
        // assertion is fatal because first() below needs a list that is not empty.
        ASSERT_EQ(prompt.texts.size(), 1);
        EXPECT_EQ(prompt.captions.first(), QStringLiteral("Błąd"));
        EXPECT_TRUE(prompt.texts.first().startsWith(QStringLiteral("Kopia bazy danych nie została wykonana.\n")));
        EXPECT_TRUE(prompt.texts.first().contains(QStringLiteral("database \"brak_takiej_bazy\" does not exist")))
            << prompt.texts.first().toStdString();
        EXPECT_EQ(window.lPlik->text(), QStringLiteral("Kopia bazy danych nie została wykonana."));
    }
    // One file for two runs: the finished dump stays and the failed run leaves no file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(StationFormsTest, YearEndDialogAsksRunsBothPartsAndShowsTheCounts)
{
    // With a cut-off of 2026-01-01, inventory 1 goes with its positions 11 and 12, and inventory 2
    // stays with position 13. The file header 31 and its position 41 go too, which makes the
    // counts 2, 1, 1 and 1.
    exec("insert into remnagl (id, datado) values (1, '2025-06-01'), (2, '2026-02-01')");
    exec("insert into remstanewid (id, naglid, pozmagid) values (11, 1, 1), (12, 1, 2), (13, 2, 3)");
    exec("insert into rempliknagl (id, data) values (31, '2025-05-01')");
    exec("insert into remplikpoz (id, naglid) values (41, 31)");
    // The clock stands still in December 2026; the date the dialog proposes is the first of
    // January of that same year.
    const test::ManualClock clock(QDateTime(QDate(2026, 12, 17), QTime(4, 0)));
    TfZamRoku dialog(db(), clock);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zamknięcie roku"));
    EXPECT_EQ(dialog.deData->date(), QDate(2026, 1, 1));
    // A portion of 1 while two positions are due for deletion, so the count shown must be the
    // total and not that of one portion.
    dialog.sePorcja->setValue(1);

    // Set before the click, because the question is asked and answered inside it. After a No all
    // three positions must still be there.
    prompt.answer = Prompt::No;
    dialog.bWykonaj->click();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Usunąć dane inwentaryzacji zakończonych przed 2026-01-01?")});
    EXPECT_EQ(rows("select count(*) from remstanewid"), "3");

    prompt.texts.clear();
    prompt.answer = Prompt::Yes;
    // Called directly to see the return value. It asks again, so the first text is the question
    // and the second the result.
    EXPECT_TRUE(dialog.Wykonaj());
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.texts.at(1), QStringLiteral("Usunięto: pozycje inwentaryzacji 2, nagłówki 1, pozycje plików 1, pliki 1."));
    EXPECT_EQ(dialog.lKrok[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.lKrok[3]->text(), QStringLiteral("1"));
    EXPECT_EQ(rows("select id from remnagl"), "2");
    EXPECT_EQ(rows("select id from remstanewid"), "13");
    EXPECT_EQ(rows("select count(*) from rempliknagl"), "0");
}

// Tries each of the three windows as three different users. A refused user gets the refusal text
// and no window.
TEST_F(StationFormsTest, OnlyALoggedInMemberOfGroupOneOpensTheAdministrationWindows)
{
    struct Row
    {
        const char *name;
        qint32 id, group;
        bool opens;
    };
    // In the first row the group is 1 but the id is 0: belonging to the group is not enough when
    // nobody is logged in.
    const Row rowsToTry[] = {
        {"nobody logged in", 0, 1, false},
        {"a cashier", 7, 2, false},
        {"an administrator", 8, 1, true},
    };
    for (const Row &r : rowsToTry) {
        SCOPED_TRACE(r.name);
        TRecUzytkownikDesc user;
        user.ID = r.id;
        user.ActorID = r.group;
        SetUzytkownikDesc(user);
        QStringList opened;
        for (int i = 0; i < 3; ++i) {
            // Cleared for each window, since the last two count as shown only when no refusal text
            // was recorded.
            prompt.texts.clear();
            // A window that opens is closed again as soon as it shows.
            QTimer::singleShot(0, [&opened] {
                // The timer has to be set before the window opens, because the opening call blocks
                // until the window is closed; the timer then fires inside the window's own event
                // loop. For a refused user there is no modal window and the pointer is null.
                if (QWidget *w = QApplication::activeModalWidget()) {
                    opened << w->windowTitle();
                    static_cast<QDialog *>(w)->reject();
                }
            });
            // Only the first function reports whether its window was shown. The other two are
            // called on the left of a comma operator, and the missing refusal text stands in for a
            // return value.
            const bool shown = i == 0 ? PokazZamkniecieRoku(nullptr, db())
                : i == 1             ? (PokazKonfMail(nullptr, *global), !prompt.texts.contains(RightsRefusalText()))
                                     : (PokazKonfInwentaryzatora(nullptr, *local),
                                        !prompt.texts.contains(RightsRefusalText()));
            EXPECT_EQ(shown, r.opens) << i;
            if (!r.opens) {
                EXPECT_EQ(prompt.texts, QStringList{RightsRefusalText()});
            }
            // After a refusal the timer is still pending. It is run off here, or it would fire
            // while a later window is open.
            QCoreApplication::processEvents();
        }
        if (r.opens) {
            // The titles must come in the order of the calls, one per window.
            EXPECT_EQ(opened, (QStringList{QStringLiteral("Zamknięcie roku"),
                                           QStringLiteral("Konfiguracja komunikatów mailowych"),
                                           QStringLiteral("Inwentaryzator")}));
        } else {
            EXPECT_TRUE(opened.isEmpty());
        }
    }
}
