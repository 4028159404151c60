#pragma once

#include <QString>

class QDialog;
class QFormLayout;
class QPushButton;

namespace vask::purchases {

// A text of the units' windows by section and key, the Polish default when
// the texts are not loaded or lack it.
QString MiaryTxt(const QString &section, const char *key, const QString &def);

// A dialog of the units: its fields above the buttons "Zatwierdź" (the
// default) and "Anuluj" (which rejects).
void UlozDialog(QDialog *dialog, QFormLayout *form, QPushButton **zatwierdz, QPushButton **anuluj);

} // namespace vask::purchases
