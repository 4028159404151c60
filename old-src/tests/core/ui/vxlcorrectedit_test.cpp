/*
 * Drives the correcting edit field through its exit check, with a scripted prompt standing in for
 * the message box, so that each case can count what the user was told and choose the reply.
 */
#include "core/ui/vxlcorrectedit.h"

#include "core/ui/scriptedprompt.h"

#include <gtest/gtest.h>

using namespace vask;

TEST(VxlCorrectEdit, RefusedTextIsToldAndKeepsTheFocus)
{
    test::ScriptedPrompt prompt;
    TVxlCorrectEdit edit;
    edit.SetEditType(etKodPocztowy);
    edit.setText(QStringLiteral("00950"));
    EXPECT_FALSE(edit.IsValid());
    EXPECT_FALSE(edit.CheckOnExit());
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.captions.at(0), QStringLiteral("Błąd"));

    // The same field recovers once its text is right: CheckOnExit passes and the count stays at
    // the one message from before.
    edit.setText(QStringLiteral("00-950"));
    EXPECT_TRUE(edit.GetIsValid());
    EXPECT_TRUE(edit.CheckOnExit());
    EXPECT_EQ(prompt.texts.size(), 1);
}

TEST(VxlCorrectEdit, WrongCheckDigitKeptOnlyWhenTheUserSaysYes)
{
    test::ScriptedPrompt prompt;
    TVxlCorrectEdit edit;
    edit.SetEditType(etEAN);
    edit.SetAskIfControlCodeNotValid(true);
    edit.setText(QStringLiteral("5901234123458"));
    prompt.answer = Prompt::Yes;
    EXPECT_TRUE(edit.CheckOnExit());
    // Same text, other answer: the second check asks again, which makes two prompts.
    prompt.answer = Prompt::No;
    EXPECT_FALSE(edit.CheckOnExit());
    EXPECT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.icons.at(0), Prompt::Question);
}

TEST(VxlCorrectEdit, DoNotAskRefusesSilently)
{
    test::ScriptedPrompt prompt;
    TVxlCorrectEdit edit;
    edit.SetEditType(etNIP);
    edit.SetDontAsk(true);
    edit.setText(QStringLiteral("1234567890"));
    EXPECT_FALSE(edit.CheckOnExit());
    EXPECT_TRUE(prompt.texts.isEmpty());
}
