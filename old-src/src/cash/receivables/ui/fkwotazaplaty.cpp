/*
 * Asks for one amount: the caller sets it with SetKwota, runs the dialog and reads Kwota after it
 * is accepted. Cancelling does not restore the edit, so the result of the dialog must be checked
 * before the amount is used.
 */
#include "cash/receivables/ui/fkwotazaplaty.h"

#include "core/ui/numericedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::cash {

TfKwotaZaplaty::TfKwotaZaplaty(QWidget *parent) : TfVxlForm(parent)
{
    setObjectName(QStringLiteral("fKwotaZaplaty"));
    setWindowTitle(QStringLiteral("Kwota zapłaty"));
    auto *label = new QLabel(QStringLiteral("Kwota zapłaty"), this);
    edKwota = new TNumericEdit(this);
    edKwota->setObjectName(QStringLiteral("edKwota"));
    label->setBuddy(edKwota);
    btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    // Qt makes push buttons in a dialog auto-default, and such a button takes over Enter once it
    // has the focus. With this off, Enter stays with the cancel button even while the focus is
    // here.
    btnZatwierdz->setAutoDefault(false);
    btnAnuluj->setDefault(true);
    connect(btnZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto *v = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edKwota, 1);
    v->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    v->addLayout(buttons);
}

Currency TfKwotaZaplaty::Kwota() const
{
    return edKwota->AsCurrency();
}

void TfKwotaZaplaty::SetKwota(Currency kwota)
{
    edKwota->setAsCurrency(kwota);
}

} // namespace vask::cash
