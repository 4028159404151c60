/*
 * Lets the user choose the first and last day of a periodic report and its kind. The caller sets
 * the range with SetZakres, runs the form, and after acceptance reads the two days and TypRaportu.
 * The owner group is the same one the daily report's form builds, and its visibility is the
 * caller's decision.
 */
#include "devices/fiscal/ui/ffiskrapokres.h"

#include "devices/fiscal/ui/ffiskrapdob.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::devices {

TfFiskRapOkres::TfFiskRapOkres(QWidget *parent) : TfVxlForm(parent)
{
    setWindowTitle(QStringLiteral("Raport okresowy"));
    lTekst = new QLabel(QStringLiteral("Raport okresowy na drukarce fiskalnej."), this);
    lOd = new QLabel(QStringLiteral("&Od dnia"), this);
    lDo = new QLabel(QStringLiteral("&Do dnia"), this);
    dtOd = new QDateEdit(this);
    dtDo = new QDateEdit(this);
    for (QDateEdit *d : {dtOd, dtDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    lOd->setBuddy(dtOd);
    lDo->setBuddy(dtDo);

    gbTyp = new QGroupBox(QStringLiteral("&Typ raportu"), this);
    // Radio buttons exclude each other within one parent. With gbTyp as the parent, the choice of
    // the kind stays independent of the owner's buttons, which have a group of their own.
    rbZbiorczy = new QRadioButton(QStringLiteral("zbiorczy"), gbTyp);
    rbSzczegolowy = new QRadioButton(QStringLiteral("szczegółowy"), gbTyp);
    rbZbiorczy->setChecked(true);
    auto *typ = new QVBoxLayout(gbTyp);
    typ->addWidget(rbZbiorczy);
    typ->addWidget(rbSzczegolowy);
    // Fills rbDomyslna and rbDodatkowa too; they are null until this call.
    gbWlasciciel = UtworzGrupeWlasciciela(this, &rbDomyslna, &rbDodatkowa);

    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    bZatwierdz->setDefault(true);

    auto *dates = new QGridLayout;
    dates->addWidget(lOd, 0, 0);
    dates->addWidget(dtOd, 0, 1);
    dates->addWidget(lDo, 1, 0);
    dates->addWidget(dtDo, 1, 1);
    auto *groups = new QHBoxLayout;
    groups->addWidget(gbTyp);
    groups->addWidget(gbWlasciciel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bZatwierdz);
    buttons->addWidget(bAnuluj);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lTekst);
    main->addLayout(dates);
    main->addLayout(groups);
    main->addStretch();
    main->addLayout(buttons);

    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TfFiskRapOkres::SetWlascicielWidoczny(bool visible)
{
    gbWlasciciel->setVisible(visible);
}

void TfFiskRapOkres::SetDuzaCzcionka(bool on)
{
    for (QDateEdit *d : {dtOd, dtDo}) {
        QFont f = d->font();
        // The unqualified font() is the form's. With a form at 9 points, a picker gets 13 when on
        // and 9 again when off.
        f.setPointSize(on ? 13 : font().pointSize());
        d->setFont(f);
    }
}

QDate TfFiskRapOkres::OdDnia() const
{
    return dtOd->date();
}

QDate TfFiskRapOkres::DoDnia() const
{
    return dtDo->date();
}

void TfFiskRapOkres::SetZakres(const QDate &od, const QDate &do_)
{
    dtOd->setDate(od);
    dtDo->setDate(do_);
}

int TfFiskRapOkres::TypRaportu() const
{
    // One test is enough, as the group starts with rbZbiorczy checked and one of its two buttons
    // stays checked.
    return rbZbiorczy->isChecked() ? 1 : 0;
}

} // namespace vask::devices
