/*
 * A small dialog that asks for a date and, when the caller wants it, an interest rate. The caller
 * sets the starting values, calls PokazStope to show or hide the rate, runs the dialog and reads
 * Data and Stopa after it is accepted. Hiding the rate does not clear it, so Stopa still returns
 * what the edit holds.
 */
#include "cash/receivables/ui/fdata.h"

#include "core/ui/numericedit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::cash {

TfData::TfData(QWidget *parent) : TfVxlForm(parent)
{
    setObjectName(QStringLiteral("fData"));
    setWindowTitle(QStringLiteral("Wybierz datę"));
    // Today is just the starting value; a caller with its own clock replaces it through SetData.
    edData = new QDateEdit(QDate::currentDate(), this);
    edData->setCalendarPopup(true);
    edData->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edStopa = new TNumericEdit(this);
    edStopa->setDecimals(4);
    auto *lbData = new QLabel(QStringLiteral("Data"), this);
    lbStopa = new QLabel(QStringLiteral("Stopa %"), this);
    lbOdsetek = new QLabel(QStringLiteral("odsetek"), this);
    btnDalej = new QPushButton(QStringLiteral("&Dalej"), this);
    btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    // Enter accepts the dialog, so the date offered can be taken with one key.
    btnDalej->setDefault(true);
    connect(btnDalej, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *g = new QGridLayout;
    g->addWidget(lbData, 0, 0);
    g->addWidget(edData, 0, 1);
    g->addWidget(lbStopa, 1, 0);
    g->addWidget(edStopa, 1, 1);
    g->addWidget(lbOdsetek, 1, 2);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnDalej);
    b->addWidget(btnAnuluj);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(b);
}

void TfData::PokazStope(bool on)
{
    // The list type is spelled out because the labels and the edit are different classes, and a
    // plain braced list of them would have no common type.
    for (QWidget *w : std::initializer_list<QWidget *>{lbStopa, lbOdsetek, edStopa})
        w->setVisible(on);
}

QDate TfData::Data() const { return edData->date(); }
void TfData::SetData(const QDate &data) { edData->setDate(data); }
Currency TfData::Stopa() const { return edStopa->AsCurrency(); }
void TfData::SetStopa(Currency stopa) { edStopa->setAsCurrency(stopa); }

} // namespace vask::cash
