/*
 * Offers two exclusive choices whose button group ids are the answer itself, so reading and
 * setting the choice both go through the group.
 */
#include "sales/ui/fselwz.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::sales {

TFSelWZ::TFSelWZ(QWidget *parent) : QDialog(parent), m_group(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Wybierz Typ WZ"));
    auto *box = new QGroupBox(QStringLiteral("Wybierz typ WZ"), this);
    auto *boxLayout = new QVBoxLayout(box);
    auto *kredyt = new QRadioButton(QStringLiteral("WZ kredytowe"), box);
    auto *gotowka = new QRadioButton(QStringLiteral("WZ gotówka/karta"), box);
    // The ids are given explicitly because callers see them through Wybor(); without them the
    // group would assign negative numbers of its own.
    m_group->addButton(kredyt, 0);
    m_group->addButton(gotowka, 1);
    // With one button checked from the start, checkedId() does not answer -1 when the user
    // confirms at once.
    kredyt->setChecked(true);
    boxLayout->addWidget(kredyt);
    boxLayout->addWidget(gotowka);

    m_ok = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    m_cancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
}

int TFSelWZ::Wybor() const
{
    return m_group->checkedId();
}

// An id without a button is ignored and the earlier choice stays. Checking one button unchecks the
// other, as the group is exclusive.
void TFSelWZ::SetWybor(int item)
{
    if (QAbstractButton *b = m_group->button(item))
        b->setChecked(true);
}

} // namespace vask::sales
