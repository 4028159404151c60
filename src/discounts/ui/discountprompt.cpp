/*
 * Shows the discount code's messages as information boxes with an OK button, once
 * InstallDiscountPrompt has registered the writer.
 */
#include "discounts/ui/discountprompt.h"

#include "core/ui/prompt.h"
#include "discounts/discountlog.h"

namespace vask::discounts {

void InstallDiscountPrompt()
{
    SetDiscountMessageWriter([](const QString &caption, const QString &text) {
        prompt().message(nullptr, QMessageBox::Information, caption, text, QMessageBox::Ok);
    });
}

} // namespace vask::discounts
