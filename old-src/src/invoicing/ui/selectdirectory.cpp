/*
 * Runs a modal folder chooser and returns the first selected path, or an empty string.
 */
#include "invoicing/ui/selectdirectory.h"

#include "platform/installpaths.h"

#include <QFileDialog>

namespace vask::invoicing {

QString SelectDirectory(const QString &ADirSource)
{
    QFileDialog dialog(nullptr, QStringLiteral("Wybór katalogu"), platform::mapWindowsPath(ADirSource));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Wybierz"));
    // Acceptance without a selection counts as cancelled, so constFirst below does not meet an
    // empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace vask::invoicing
