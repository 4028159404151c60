/*
 * Checks that, after InstallDiscountPrompt, a discount message opens an information box with its
 * title and text.
 */
#include "discounts/discountlog.h"
#include "discounts/ui/discountprompt.h"

#include "core/ui/scriptedprompt.h"

#include <gtest/gtest.h>

namespace vask::discounts {
namespace {

TEST(DiscountPromptTest, TheCalculatorsMessageOpensAnInformationBoxTitledRabaty)
{
    test::ScriptedPrompt prompt;
    InstallDiscountPrompt();
    ShowDiscountMessage(QStringLiteral("Rabaty"), QStringLiteral("tekst"));
    // The message writer is shared by the process, so it is removed before other tests run.
    SetDiscountMessageWriter({});
    ASSERT_EQ(prompt.texts, QStringList{QStringLiteral("tekst")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Rabaty")});
    EXPECT_EQ(prompt.icons.value(0), Prompt::Information);
}

} // namespace
} // namespace vask::discounts
