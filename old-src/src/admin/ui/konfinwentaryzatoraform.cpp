/*
 * Builds the reader settings dialog, loads the stored values into it and writes them back on
 * confirmation. The constructor creates the widgets on paEdit before it reads the settings;
 * accept() collects the widgets into a new ReaderSettings and closes the dialog only when the
 * write succeeds. Reading and writing go through the same TRegAccess, held by reference, so it
 * must outlive the dialog.
 */
#include "admin/ui/konfinwentaryzatoraform.h"

#include "admin/stationsettings.h"
#include "admin/ui/sprawdzuprawnienia.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace vask {

TFKonfInwentaryzatora::TFKonfInwentaryzatora(TRegAccess &workstation, QWidget *parent)
    : TFVxlEditForm(parent), m_workstation(workstation)
{
    setWindowTitle(QStringLiteral("Inwentaryzator"));
    resize(480, 300);
    auto *form = new QFormLayout(paEdit);
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(paEdit);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // The spin box clamps what setValue() gives it: a stored width of 0 is shown as 1 and 300 as
    // 255, and the clamped number is what accept() writes back.
    auto width = [this](const char *name) {
        auto *s = new QSpinBox(paEdit);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(1, 255);
        return s;
    };
    eExeWysylania = edit("eExeWysylania");
    eExePobierania = edit("eExePobierania");
    ePort = edit("ePort");
    ePort->setMaxLength(3);
    seDlugoscNazwy = width("seDlugoscNazwy");
    seDlugoscEAN = width("seDlugoscEAN");
    seDlugoscIlosci = width("seDlugoscIlosci");
    seDlugoscCeny = width("seDlugoscCeny");
    eSciezka = edit("eSciezka");
    form->addRow(QStringLiteral("Program wysyłania danych"), eExeWysylania);
    form->addRow(QStringLiteral("Program pobierania danych"), eExePobierania);
    form->addRow(QStringLiteral("Port"), ePort);
    form->addRow(QStringLiteral("Długość nazwy"), seDlugoscNazwy);
    form->addRow(QStringLiteral("Długość kodu EAN"), seDlugoscEAN);
    form->addRow(QStringLiteral("Długość ilości"), seDlugoscIlosci);
    form->addRow(QStringLiteral("Długość ceny"), seDlugoscCeny);
    form->addRow(QStringLiteral("Ścieżka do programów komunikacyjnych"), eSciezka);

    // Loaded only after the ranges are set: a new QSpinBox allows 0 to 99, so a stored width of
    // 120 set earlier would be cut to 99.
    const ReaderSettings s = ReadReaderSettings(m_workstation);
    eExeWysylania->setText(s.sendProgram);
    eExePobierania->setText(s.receiveProgram);
    ePort->setText(s.port);
    seDlugoscNazwy->setValue(s.nameWidth);
    seDlugoscEAN->setValue(s.eanWidth);
    seDlugoscIlosci->setValue(s.quantityWidth);
    seDlugoscCeny->setValue(s.priceWidth);
    eSciezka->setText(s.folder);
}

void TFKonfInwentaryzatora::accept()
{
    // Starts from the struct's defaults, not from the values read at opening. A setting added to
    // ReaderSettings needs a line here as well as in the constructor, or saving writes its
    // default.
    ReaderSettings s;
    s.sendProgram = eExeWysylania->text();
    s.receiveProgram = eExePobierania->text();
    s.port = ePort->text();
    s.nameWidth = seDlugoscNazwy->value();
    s.eanWidth = seDlugoscEAN->value();
    s.quantityWidth = seDlugoscIlosci->value();
    s.priceWidth = seDlugoscCeny->value();
    s.folder = eSciezka->text();
    QString error;
    // On a failed write the dialog stays open with the entries intact, so the user can correct
    // them and confirm again.
    if (!WriteReaderSettings(m_workstation, s, &error)) {
        showAdminError(this, error);
        return;
    }
    TFVxlEditForm::accept();
}

bool PokazKonfInwentaryzatora(QWidget *parent, TRegAccess &workstation)
{
    if (!SprawdzAdministratora(parent))
        return false;
    // Built only after the group check, because the constructor already reads the settings.
    TFKonfInwentaryzatora dialog(workstation, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vask
