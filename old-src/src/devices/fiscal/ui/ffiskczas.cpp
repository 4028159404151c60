/*
 * Builds the form on which the user picks a new time of day for the fiscal printer. The caller
 * first presets it with SetCzasDrukarki, then runs it, and reads Czas once the user has accepted.
 * The form never talks to the printer itself, so an accepted time still has to be sent by the
 * caller.
 */
#include "devices/fiscal/ui/ffiskczas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::devices {

TfFiskCzas::TfFiskCzas(QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("Zmiana czasu"));
    lAktualny = new QLabel(QStringLiteral("Aktualny czas na drukarce fiskalnej:"), this);
    lCzas = new QLabel(QStringLiteral("&Czas do ustawienia na drukarce"), this);
    tmCzas = new QTimeEdit(this);
    tmCzas->setDisplayFormat(QStringLiteral("HH:mm"));
    // With the buddy set, the label's Alt+C moves the focus to the picker.
    lCzas->setBuddy(tmCzas);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZatwierdz->setDefault(true);

    auto *czas = new QHBoxLayout;
    czas->addWidget(lCzas);
    czas->addWidget(tmCzas);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bZatwierdz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lAktualny);
    main->addLayout(czas);
    main->addStretch();
    main->addLayout(buttons);

    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TfFiskCzas::SetCzasDrukarki(const QTime &time)
{
    lAktualny->setText(QStringLiteral("Aktualny czas na drukarce fiskalnej: ") + time.toString(QStringLiteral("HH:mm")));
    tmCzas->setTime(time);
}

void TfFiskCzas::SetDuzaCzcionka(bool on)
{
    QFont f = tmCzas->font();
    // Switching off takes the form's own point size, not the one the picker had before.
    f.setPointSize(on ? 14 : font().pointSize());
    tmCzas->setFont(f);
}

QTime TfFiskCzas::Czas() const
{
    return tmCzas->time();
}

} // namespace vask::devices
