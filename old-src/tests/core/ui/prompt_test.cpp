#include "core/ui/prompt.h"

#include "scriptedprompt.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using namespace vask;

TEST(PromptClosedAnswer, IsTheCautiousButtonOffered)
{
    const struct
    {
        const char *name;
        Prompt::StandardButtons buttons;
        Prompt::StandardButton answer;
    } rows[] = {
        {"ok alone", Prompt::Ok, Prompt::Ok},
        {"yes alone", Prompt::Yes, Prompt::Yes},
        {"yes or no", Prompt::Yes | Prompt::No, Prompt::No},
        {"yes, no or cancel", Prompt::Yes | Prompt::No | Prompt::Cancel, Prompt::Cancel},
        {"ok or cancel", Prompt::Ok | Prompt::Cancel, Prompt::Cancel},
        {"abort, retry or ignore", Prompt::Abort | Prompt::Retry | Prompt::Ignore, Prompt::Abort},
        {"retry or ignore", Prompt::Retry | Prompt::Ignore, Prompt::NoButton},
        {"none", Prompt::NoButton, Prompt::NoButton},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(closedAnswer(r.buttons), r.answer);
    }
}

TEST(Prompt, WithoutOneInstalledAQuestionIsAnsweredNo)
{
    Prompt *installed = setPrompt(nullptr);
    EXPECT_EQ(prompt().message(nullptr, Prompt::Question, QStringLiteral("Pytanie"), QStringLiteral("Usunąć?"),
                               Prompt::Yes | Prompt::No),
              Prompt::No);
    setPrompt(installed);
}

TEST(Prompt, ATestPromptHearsTheMessageAndIsReplacedBack)
{
    Prompt &before = prompt();
    {
        test::ScriptedPrompt scripted;
        scripted.answer = Prompt::Yes;
        EXPECT_EQ(prompt().message(nullptr, Prompt::Warning, QStringLiteral("Uwaga"), QStringLiteral("Tekst"),
                                   Prompt::Yes | Prompt::No),
                  Prompt::Yes);
        EXPECT_EQ(scripted.captions, QStringList{QStringLiteral("Uwaga")});
        EXPECT_EQ(scripted.icons, QList<Prompt::Icon>{Prompt::Warning});
    }
    EXPECT_EQ(&prompt(), &before);
}

TEST(PromptParent, ForgetsAWindowClosedMeanwhile)
{
    auto window = std::make_unique<QObject>();
    const PromptParent parent(window.get());
    const QPointer<QObject> guarded(window.get());
    const PromptParent fromGuarded(guarded);
    EXPECT_EQ(parent.window(), window.get());
    EXPECT_EQ(fromGuarded.window(), window.get());
    window.reset();
    EXPECT_EQ(parent.window(), nullptr);
    EXPECT_EQ(fromGuarded.window(), nullptr);
    EXPECT_EQ(PromptParent().window(), nullptr);
}
