#pragma once

// The printer configuration dialog: the report printer, the sale printer and
// printers 1 to 10 of the workstation (destinations offered from CUPS), and
// the fiscal printer's paper width.

#include "core/ui/vxlform.h"
#include "print/printers.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace vask {
class ActionOpeners;

// Dokumenty\SzerokoscPapieruNaFiskalnej of the workstation; its default is
// the first of the global Dokumenty\RodzajePapieruNaFiskalnej ("57;80").
int ReadSzerokoscPapieruNaFiskalnej(const TPrinterSettingsIO &local, const TPrinterSettingsIO &global,
                                    QStringList *offered = nullptr);

class TfKonfDrukAbstract : public TfVxlForm
{
    Q_OBJECT

public:
    // 'destinations' lists the printers to offer (CUPS's by default).
    TfKonfDrukAbstract(QWidget *parent, TPrinterSettingsIO local, TPrinterSettingsIO global,
                       std::function<QStringList()> destinations = {});

    // Reads the settings into the dialog; also sets the program's fiscal
    // paper width.
    void Load();
    // Writes the dialog into the settings and reloads the printers.
    void Save();

    QTableWidget *tblDrukarki = nullptr;   // a row a slot: name, kind, code page, length, form feed, init, reset
    QComboBox *cbSzerokoscPapieru = nullptr;

    // The row's widgets.
    QComboBox *NameBox(int slot) const;
    QComboBox *KindBox(int slot) const;
    QComboBox *CodePageBox(int slot) const;
    QSpinBox *PageLengthBox(int slot) const;
    QCheckBox *FormFeedBox(int slot) const;
    QLineEdit *InitEdit(int slot) const;
    QLineEdit *ResetEdit(int slot) const;

protected:
    // The columns fitted to their titles and boxes once the style is known.
    void showEvent(QShowEvent *event) override;

private:
    void fitColumns();
    TPrinterSettingsIO m_local;
    TPrinterSettingsIO m_global;
    QStringList m_destinations;
};

// Opens the dialog on the workstation's settings (modal).
void OpenKonfDruk(QWidget *parent);

// Registers the dialog as the opener of "Konfiguracja drukarek" (acKonfDruk).
void RegisterPrintOpeners(ActionOpeners &openers);

} // namespace vask
