#include "core/ui/messageboxprompt.h"
#include "core/ui/qtpolish.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// Clicks the button of 'which' on the box as soon as it shows, and notes what the box was.
struct BoxSeen
{
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget *parent = nullptr;
};

void clickWhenShown(QMessageBox::StandardButton which, BoxSeen &seen)
{
    QTimer::singleShot(0, [which, &seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->parentWidget()};
        box->button(which)->click();
    });
}

} // namespace

TEST(MessageBoxPrompt, ShowsTheBoxOverTheFormAndAnswersTheButtonClicked)
{
    const struct
    {
        const char *name;
        Prompt::Icon icon;
        Prompt::StandardButtons buttons;
        QMessageBox::StandardButton click;
        Prompt::StandardButton answer;
    } rows[] = {
        {"yes of yes or no", Prompt::Question, Prompt::Yes | Prompt::No, QMessageBox::Yes, Prompt::Yes},
        {"no of yes or no", Prompt::Question, Prompt::Yes | Prompt::No, QMessageBox::No, Prompt::No},
        {"cancel", Prompt::Warning, Prompt::Yes | Prompt::No | Prompt::Cancel, QMessageBox::Cancel, Prompt::Cancel},
        {"ok", Prompt::Critical, Prompt::Ok, QMessageBox::Ok, Prompt::Ok},
    };
    QWidget form;
    MessageBoxPrompt box;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        BoxSeen seen;
        clickWhenShown(r.click, seen);
        EXPECT_EQ(box.message(&form, r.icon, QStringLiteral("Pytanie"), QStringLiteral("Zapisać zmiany?"), r.buttons),
                  r.answer);
        EXPECT_EQ(seen.caption, QStringLiteral("Pytanie"));
        EXPECT_EQ(seen.text, QStringLiteral("Zapisać zmiany?"));
        EXPECT_EQ(int(seen.icon), int(r.icon));
        EXPECT_EQ(int(seen.buttons.toInt()), int(r.buttons.toInt()));
        EXPECT_EQ(seen.parent, &form);
    }
}

TEST(MessageBoxPrompt, EnterPressesTheDefaultButtonTheQuestionNames)
{
    const struct
    {
        const char *name;
        Prompt::StandardButton defaultButton;
        Prompt::StandardButton answer;
    } rows[] = {
        {"no preselected", Prompt::No, Prompt::No},
        {"yes preselected", Prompt::Yes, Prompt::Yes},
    };
    QWidget form;
    MessageBoxPrompt box;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        QTimer::singleShot(0, [] {
            auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            ASSERT_NE(shown->defaultButton(), nullptr);
            shown->defaultButton()->click();
        });
        EXPECT_EQ(box.messageWithDefault(&form, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Usunąć?"),
                                         Prompt::Yes | Prompt::No, r.defaultButton),
                  r.answer);
    }
}

TEST(MessageBoxPrompt, ABoxOfLogicWithoutAWindowHasNoParent)
{
    QObject notAWidget;
    EXPECT_EQ(promptWindow(&notAWidget), nullptr);
    EXPECT_EQ(promptWindow(nullptr), nullptr);

    MessageBoxPrompt box;
    BoxSeen seen;
    clickWhenShown(QMessageBox::Ok, seen);
    EXPECT_EQ(box.message(&notAWidget, Prompt::Information, QStringLiteral("Informacja"), QStringLiteral("Gotowe"),
                          Prompt::Ok),
              Prompt::Ok);
    EXPECT_EQ(seen.parent, nullptr);
}

TEST(MessageBoxPrompt, InstalledItIsTheProgramsPrompt)
{
    Prompt *before = &prompt();
    installMessageBoxPrompt();
    EXPECT_NE(dynamic_cast<MessageBoxPrompt *>(&prompt()), nullptr);
    setPrompt(before);
}

namespace {

// The texts of the box's buttons, mnemonics taken out, in the order of 'which'.
QStringList buttonTexts(Prompt::StandardButtons buttons, const QList<QMessageBox::StandardButton> &which)
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QMessageBox::StandardButton b : which)
            texts << box->button(b)->text().remove(QLatin1Char('&'));
        box->button(which.last())->click();
    });
    MessageBoxPrompt prompt;
    prompt.message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Zapisać?"), buttons);
    return texts;
}

} // namespace

TEST(MessageBoxPrompt, WithQtsPolishCatalogueTheStandardButtonsReadPolish)
{
    const QList<QMessageBox::StandardButton> all{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    QTemporaryDir empty;
    EXPECT_FALSE(installQtPolish(*qApp, empty.path())) << "no catalogue in an empty folder";
    EXPECT_EQ(buttonTexts(Prompt::Yes | Prompt::No | Prompt::Cancel, all),
              QStringList({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}));

    ASSERT_TRUE(installQtPolish(*qApp)) << "Debian's qt6-translations-l10n is installed";
    EXPECT_EQ(buttonTexts(Prompt::Yes | Prompt::No | Prompt::Cancel, all),
              QStringList({QStringLiteral("Tak"), QStringLiteral("Nie"), QStringLiteral("Anuluj")}));
    EXPECT_EQ(buttonTexts(Prompt::Ok, {QMessageBox::Ok}), QStringList({QStringLiteral("OK")}));
    // Dates as Poles write them, in date edits too.
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 19), QLocale::ShortFormat), QStringLiteral("19.12.2026"));
    QDateEdit edit(QDate(2026, 12, 19));
    EXPECT_EQ(edit.text(), QStringLiteral("19.12.2026"));
    // Later tests of this program see Qt's own English again.
    qDeleteAll(qApp->findChildren<QTranslator *>());
    QLocale::setDefault(QLocale::c());
}
