/*
 * Checks that a printing failure is shown through the replaceable prompt, where a scripted one
 * records the caption, icon and text.
 */
#include "invoicing/ui/ksefprinterror.h"

#include "core/ui/scriptedprompt.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

TEST(KsefPrintError, ErrorBoxGoesThroughThePrompt)
{
    test::ScriptedPrompt prompt;
    ShowKsefPrintError(QStringLiteral("Wydruk faktury"), QStringLiteral("brak pliku"));
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.captions.front(), QStringLiteral("Błąd wydruków"));
    EXPECT_EQ(prompt.icons.front(), Prompt::Critical);
    // The first argument becomes the place of the error and the second its description, each on
    // its own part of the text.
    EXPECT_EQ(prompt.texts.front(), QStringLiteral("Podczas generowania wydruku wystąpił niespodziewany błąd!\n\n"
                                                   "Miejsce wystąpienia: Wydruk faktury\nOpis błędu:\nbrak pliku"));
}

} // namespace
} // namespace vask::invoicing
