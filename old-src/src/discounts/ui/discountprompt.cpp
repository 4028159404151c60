/*
 * Gives the discount code a message writer that looks up prompt() at each message, not at
 * installation.
 */
#include "discounts/ui/discountprompt.h"

#include "core/ui/prompt.h"
#include "discounts/discountlog.h"

namespace vask::discounts {

void InstallDiscountPrompt()
{
    SetDiscountMessageWriter([](const QString &caption, const QString &text) {
        prompt().message(nullptr, Prompt::Information, caption, text, Prompt::Ok);
    });
}

} // namespace vask::discounts
