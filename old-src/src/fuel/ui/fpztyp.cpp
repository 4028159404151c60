/*
 * Offers three printout types as radio buttons whose group ids are the type numbers, so the
 * checked id passes unchanged from the button group to the caller of Wybierz.
 */
#include "fuel/ui/fpztyp.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::purchases {

TfPzTyp::TfPzTyp(QWidget *parent) : QDialog(parent), m_grupa(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Wybierz typ wydruku"));
    auto *box = new QGroupBox(QStringLiteral("Dostępne typy wydruków PZ"), this);
    auto *boxLayout = new QVBoxLayout(box);
    const QString nazwy[] = {QStringLiteral("kasjer"), QStringLiteral("kierownik"), QStringLiteral("księgowość")};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(nazwy[i], box);
        m_grupa->addButton(r, i);
        boxLayout->addWidget(r);
    }
    m_grupa->button(0)->setChecked(true);
    auto *przyciski = new QDialogButtonBox(this);
    przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(przyciski);
}

int TfPzTyp::DajTyp() const
{
    // checkedId is -1 when no button is checked; it becomes 0 here, so that -1 from Wybierz can
    // mean a cancelled dialog and nothing else.
    return m_grupa->checkedId() < 0 ? 0 : m_grupa->checkedId();
}

void TfPzTyp::UstawTyp(int typ)
{
    // For an id without a button, such as 3, button() returns null and the earlier choice stays
    // checked.
    if (auto *b = m_grupa->button(typ))
        b->setChecked(true);
}

int TfPzTyp::Wybierz(QWidget *parent)
{
    TfPzTyp dlg(parent);
    return dlg.exec() == QDialog::Accepted ? dlg.DajTyp() : -1;
}

} // namespace vask::purchases
