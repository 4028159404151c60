/*
 * Shows the payment terms as one column of day numbers and carries out adding, changing and
 * deleting them through TTerminyPlat. Each action follows the same path: take the current term,
 * ask the user, write, then reload with Odswiez, which also places the cursor. The model is
 * therefore a copy of the stored list and is not edited in place. The number behind a row is kept
 * under Qt::UserRole, and Biezacy and Terminy read it from there.
 */
#include "tills/payments/ui/ftermplat.h"

#include "tills/payments/formyplat.h"
#include "tills/payments/ui/edtermplat.h"
#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

// 'def' is the Polish text handed over for a key that has no translation.
QString termTxt(const char *key, const QString &def)
{
    return TekstFormyPlat("dlgTermPlat", key, def);
}

// "No" is the preset button, and any answer other than Yes counts as a refusal.
bool zapytaj(QWidget *parent, const QString &text)
{
    return prompt().messageWithDefault(parent, Prompt::Question, MainTexts().sPytanie, text,
                                       Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

} // namespace

TFTermPlat::TFTermPlat(TTerminyPlat &terminy, QWidget *parent) : TfVxlForm(parent), m_terminy(terminy)
{
    setWindowTitle(termTxt("sdlgTermPlatCaption", QStringLiteral("Terminy płatności")));
    lbTerminy = new QLabel(termTxt("sdlgTermPlatCaption", QStringLiteral("Terminy płatności")), this);
    dgTerminy = new QTableView(this);
    model = new QStandardItemModel(0, 1, this);
    model->setHorizontalHeaderLabels({termTxt("dgTerminyColTerminZapl", QStringLiteral("Termin zapłaty"))});
    dgTerminy->setModel(model);
    dgTerminy->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgTerminy->setSelectionMode(QAbstractItemView::SingleSelection);
    dgTerminy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgTerminy->verticalHeader()->hide();
    dgTerminy->horizontalHeader()->setStretchLastSection(true);
    lbTerminy->setBuddy(dgTerminy);

    const TMainTexts t = MainTexts();
    btnNowy = new QPushButton(t.sNowy, this);
    btnEdycja = new QPushButton(t.sEdytuj, this);
    btnUsun = new QPushButton(t.sUsun, this);
    btnZamknij = new QPushButton(QLatin1Char('&') + t.sZamknij, this);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnNowy);
    buttons->addWidget(btnEdycja);
    buttons->addWidget(btnUsun);
    buttons->addStretch();
    buttons->addWidget(btnZamknij);
    auto *grid = new QVBoxLayout;
    grid->addWidget(lbTerminy);
    grid->addWidget(dgTerminy);
    auto *main = new QHBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);

    // Set before the signals are connected; acNowyExecute and acEdycjaExecute call it unchecked,
    // so a replacement must not be empty.
    PokazDialog = [](TedTermPlat &d) { return d.exec(); };
    connect(btnNowy, &QPushButton::clicked, this, &TFTermPlat::acNowyExecute);
    connect(btnEdycja, &QPushButton::clicked, this, &TFTermPlat::acEdycjaExecute);
    connect(btnUsun, &QPushButton::clicked, this, &TFTermPlat::acUsunExecute);
    connect(btnZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(dgTerminy, &QTableView::doubleClicked, this, &TFTermPlat::acEdycjaExecute);
    // No term is negative here, so -1 matches no row and the cursor starts on the first one.
    Odswiez(-1);
}

void TFTermPlat::blad(const QString &text)
{
    prompt().message(this, Prompt::Critical, MainTexts().sBlad, text, Prompt::Ok);
}

// Rebuilds all rows. With the terms 7, 14 and 30, Odswiez(14) selects row 1, while a term that is
// not listed leaves 'row' at 0. An empty list selects nothing, and Biezacy then gives -1.
void TFTermPlat::Odswiez(int termin)
{
    QList<int> terminy;
    if (!m_terminy.CzytajListe(&terminy))
        blad(m_terminy.Blad());
    model->removeRows(0, model->rowCount());
    int row = 0;
    for (int i = 0; i < terminy.size(); ++i) {
        auto *item = new QStandardItem(QString::number(terminy.at(i)));
        // The number is stored beside its text so that it is read back as an int without parsing
        // the display string.
        item->setData(terminy.at(i), Qt::UserRole);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model->appendRow(item);
        if (terminy.at(i) == termin)
            row = i;
    }
    if (!terminy.isEmpty())
        dgTerminy->selectRow(row);
}

int TFTermPlat::Biezacy() const
{
    const QModelIndex i = dgTerminy->currentIndex();
    if (!i.isValid())
        return -1;
    return model->item(i.row())->data(Qt::UserRole).toInt();
}

QList<int> TFTermPlat::Terminy() const
{
    QList<int> l;
    for (int r = 0; r < model->rowCount(); ++r)
        l << model->item(r)->data(Qt::UserRole).toInt();
    return l;
}

void TFTermPlat::acNowyExecute()
{
    TedTermPlat d(this);
    d.SetNowy(true);
    d.SetData(0);
    if (PokazDialog(d) != QDialog::Accepted)
        return;
    const int termin = d.GetData();
    // A term already listed is not written a second time; the reload below just moves the cursor
    // to it.
    if (!Terminy().contains(termin) && !m_terminy.Dodaj(termin))
        blad(m_terminy.Blad());
    Odswiez(termin);
}

void TFTermPlat::acEdycjaExecute()
{
    const int stary = Biezacy();
    // Only negative values mean "no row": 0 is a valid term and can be edited. The check also
    // covers a click on "edit" with an empty list.
    if (stary < 0)
        return;
    TedTermPlat d(this);
    d.SetNowy(false);
    d.SetData(stary);
    if (PokazDialog(d) != QDialog::Accepted)
        return;
    const int nowy = d.GetData();
    if (m_terminy.Zmien(stary, nowy)) {
        Odswiez(nowy);
        return;
    }
    // A refused change leaves the cursor on the old term, since the new one was not stored.
    blad(m_terminy.Blad());
    Odswiez(stary);
}

// Deleting takes two separate confirmations, and a refusal of either one leaves the list
// untouched. The reload runs after a failed delete too, and the cursor goes to the first row
// because the deleted term can no longer be found.
void TFTermPlat::acUsunExecute()
{
    const int termin = Biezacy();
    if (termin < 0)
        return;
    if (!zapytaj(this, QStringLiteral("Czy chcesz usunąć \"termin płatności\"")))
        return;
    if (!zapytaj(this, QStringLiteral("Potwierdzasz usunięcie \"teminu płatności\" ?")))
        return;
    if (!m_terminy.Usun(termin))
        blad(m_terminy.Blad());
    Odswiez(-1);
}

} // namespace vask::cash
