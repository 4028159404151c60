#pragma once

namespace vask::discounts {

// Routes the calculators' messages (the zero-price refusal) to the program's
// prompt: a message box titled by the caption, with an OK button and the
// information icon. Called once by the program at start-up.
void InstallDiscountPrompt();

} // namespace vask::discounts
