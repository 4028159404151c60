/*
 * Lays out the base edit dialog and switches it between editing and preview. The constructor puts
 * paEdit above a button row of fixed height and ties the buttons to accept and reject. The preview
 * mode has no field of its own: SetPreviewOnly hides or shows bOK, and GetPreviewOnly reads the
 * mode back from it.
 */
#include "core/ui/vxleditform.h"

#include "core/settings/multilangman.h"
#include "core/ui/formutils.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask {

TFVxlEditForm::TFVxlEditForm(QWidget *parent) : TfVxlForm(parent)
{
    resize(462, 329);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    paEdit = new QWidget(this);
    paEdit->setObjectName(QStringLiteral("paEdit"));
    paButtons = new QWidget(this);
    paButtons->setObjectName(QStringLiteral("paButtons"));
    paButtons->setFixedHeight(50);
    // The stretch gives paEdit the height left over when the dialog grows.
    layout->addWidget(paEdit, 1);
    layout->addWidget(paButtons);

    auto *buttons = new QHBoxLayout(paButtons);
    buttons->setContentsMargins(0, 5, 10, 10);
    buttons->setSpacing(10);
    bOK = new QPushButton(QStringLiteral("&Zatwierdź"), paButtons);
    bOK->setObjectName(QStringLiteral("bOK"));
    bCancel = new QPushButton(QStringLiteral("&Anuluj"), paButtons);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    for (QPushButton *b : {bOK, bCancel})
        b->setFixedSize(100, 35);
    // The leading stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);

    FFormType = ftNone;
    bOK->setText(MainTexts().sZatwierdz);
    bCancel->setText(MainTexts().sAnuluj);
}

// isVisible() would not do here: before the dialog is shown bOK is not visible in either mode,
// while isHidden() tells whether it was hidden itself.
bool TFVxlEditForm::GetPreviewOnly() const { return bOK->isHidden(); }

void TFVxlEditForm::SetPreviewOnly(bool value)
{
    // FFormType stays as it is, so the form type and the preview mode have to be set separately.
    bOK->setVisible(!value);
    if (value) {
        bOK->setText(QString());
        bCancel->setText(MainTexts().sZamknij);
    } else {
        bOK->setText(MainTexts().sZatwierdz);
        bCancel->setText(MainTexts().sAnuluj);
    }
}

void TFVxlEditForm::showEvent(QShowEvent *event)
{
    // Centred on the main window, or on the screen without one.
    if (QWidget *main = parentWidget() ? parentWidget()->window() : MainForm())
        move(main->frameGeometry().center() - rect().center());
    // Has to follow the move: the base class fits the window to the screen, starting from the
    // position just set.
    TfVxlForm::showEvent(event);
}

} // namespace vask
