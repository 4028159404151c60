/*
 * Asks the user to confirm an operation on the fiscal printer, with a question the caller can
 * replace and an owner group it can hide. The group comes from a free function, which the periodic
 * report's form calls as well. Nothing is printed from here: the caller acts on whether the form
 * was accepted.
 */
#include "devices/fiscal/ui/ffiskrapdob.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::devices {

// Both out parameters must point to real pointers, as they are written without a test. The buttons
// have the group as parent, which makes them exclude each other and be deleted with it.
QGroupBox *UtworzGrupeWlasciciela(QWidget *parent, QRadioButton **domyslna, QRadioButton **dodatkowa)
{
    auto *group = new QGroupBox(QStringLiteral("Właściciel drukarki"), parent);
    *domyslna = new QRadioButton(QStringLiteral("Nr 0 - Domyślna"), group);
    *dodatkowa = new QRadioButton(QStringLiteral("Nr 1 - Dodatkowa"), group);
    (*domyslna)->setChecked(true);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(*domyslna);
    layout->addWidget(*dodatkowa);
    return group;
}

TfFiskRapDob::TfFiskRapDob(QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("Raport dobowy"));
    lTekst = new QLabel(QStringLiteral("Czy chcesz wykonać raport dobowy na drukarce fiskalnej?"), this);
    // A replaced question can be longer than the default one, so it wraps.
    lTekst->setWordWrap(true);
    gbWlasciciel = UtworzGrupeWlasciciela(this, &rbDomyslna, &rbDodatkowa);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZatwierdz->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bZatwierdz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lTekst);
    main->addWidget(gbWlasciciel);
    main->addStretch();
    main->addLayout(buttons);
    setMinimumWidth(380);

    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TfFiskRapDob::SetTekst(const QString &text)
{
    lTekst->setText(text);
}

void TfFiskRapDob::SetWlascicielWidoczny(bool visible)
{
    gbWlasciciel->setVisible(visible);
}

} // namespace vask::devices
