/*
 * Offers a list of terminal names and returns the index of the chosen one. Wybierz runs the dialog
 * itself, and its result refers to the order of the names given to the constructor.
 */
#include "devices/fiscal/ui/fpaytermbrowser.h"

#include "devices/fiscal/ui/fpaytermedit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::devices {

TfrmPayTermBrowser::TfrmPayTermBrowser(const QStringList &names, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybór terminala płatniczego"));
    lista = new QListWidget(this);
    lista->addItems(names);
    // An empty list has no current row, and Wybierz then returns nothing even after OK.
    lista->setCurrentRow(names.isEmpty() ? -1 : 0);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lista);
    main->addLayout(buttons);
    UstawWygladTerminali(this);
    resize(420, 320);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Double-clicking a name counts as OK; the slot simply ignores the signal's item argument.
    connect(lista, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<int> TfrmPayTermBrowser::Wybierz()
{
    if (exec() != QDialog::Accepted || lista->currentRow() < 0)
        return std::nullopt;
    return lista->currentRow();
}

} // namespace vask::devices
