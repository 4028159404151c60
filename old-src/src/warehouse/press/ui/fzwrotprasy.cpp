/*
 * Shows the batches held by m_logika in a five-column table and passes the user's choice back to
 * it as row numbers. Both return actions run in m_logika and then redraw through pokaz, so that
 * table rows and list indexes agree again before the next click. The print tick box is read at the
 * moment of the click and handed on as a flag.
 */
#include "warehouse/press/ui/fzwrotprasy.h"

#include "core/settings/multilangman.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/tablegrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::warehouse {

namespace {

void czekaj(bool on)
{
    if (on)
        ShowWaitingWin(MainTexts().sProszeCzekac);
    else
        HideWaitingWin();
}

} // namespace

TFZwrotPrasy::TFZwrotPrasy(const QSqlDatabase &db, TRegAccess *globalne, purchases::TKorPZSrodowisko srodowisko,
                           std::optional<QDateTime> dostepOd, QWidget *parent)
    : QWidget(parent), m_logika(db, globalne, std::move(srodowisko), std::move(dostepOd))
{
    // The object frees itself on close, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    const TZwrotPrasyTeksty &t = m_logika.Teksty();
    setWindowTitle(t.Cap);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(t.LabPozycje, this));
    grid = SiatkaWierszy(this, {t.ColData, t.ColTermin, t.ColNrDok, t.ColStanMag, t.ColNazwa});
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->addWidget(grid, 1);
    auto *opcje = new QGroupBox(t.GrBoxOpcje, this);
    auto *ol = new QHBoxLayout(opcje);
    cbDrukujKorekty = new QCheckBox(t.CheckBoxDrukujKorekty, opcje);
    ol->addWidget(cbDrukujKorekty);
    ol->addStretch();
    l->addWidget(opcje);
    auto *dol = new QHBoxLayout;
    btnZwrotWybranych = new QPushButton(t.BtnZwrotWybranych, this);
    btnZwrotWszystkich = new QPushButton(t.BtnZwrotWszystkich, this);
    btnZamknij = new QPushButton(MainTexts().sZamknij, this);
    dol->addWidget(btnZwrotWybranych);
    dol->addWidget(btnZwrotWszystkich);
    dol->addStretch();
    dol->addWidget(btnZamknij);
    l->addLayout(dol);
    connect(btnZwrotWybranych, &QPushButton::clicked, this, &TFZwrotPrasy::AcZwWybranych);
    connect(btnZwrotWszystkich, &QPushButton::clicked, this, &TFZwrotPrasy::AcZwrotWszystkiego);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    resize(820, 520);
    pokaz();
}

// Row i shows Lista().at(i), and AcZwWybranych relies on that when it sends row numbers back.
// Sorting the grid itself would break the match.
void TFZwrotPrasy::pokaz()
{
    const QList<TPozZwrotuPrasy> &lista = m_logika.Dane().Lista();
    // A selection kept by row number would mark other batches once the list has changed.
    grid->clearSelection();
    grid->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        const TPozZwrotuPrasy &p = lista.at(i);
        grid->setItem(i, 0, KomorkaSiatki(p.DATAPOWSTANIA.date().toString(QStringLiteral("yyyy-MM-dd"))));
        grid->setItem(i, 1, KomorkaSiatki(p.DATAWAZNOSCI.date().toString(QStringLiteral("yyyy-MM-dd"))));
        grid->setItem(i, 2, KomorkaSiatki(p.NRDOK, true));
        grid->setItem(i, 3, KomorkaSiatki(numtext::formatCurrency(p.AKTSTANMAG, numtext::displayMask(2)), true));
        grid->setItem(i, 4, KomorkaSiatki(p.NAZWA));
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
}

void TFZwrotPrasy::AcZwWybranych()
{
    QSet<int> s;
    // A selection is reported per cell, so a fully selected row comes up five times; the set
    // leaves it once. Rows 2 and 4 give ten items and the set {2, 4}.
    for (const QTableWidgetItem *i : grid->selectedItems())
        s.insert(i->row());
    QList<int> wiersze(s.begin(), s.end());
    // A QSet has no order; sorting hands the rows over in the order of the list.
    std::sort(wiersze.begin(), wiersze.end());
    const int biezacy = grid->currentRow();
    m_logika.ZwrotWybranych(wiersze, cbDrukujKorekty->isChecked(), czekaj);
    pokaz();
    // The cursor returns to the same row number, which may now hold another batch. With the cursor
    // on row 7 and 6 rows left it is not moved. NoUpdate keeps the row from being selected for the
    // next return.
    if (biezacy >= 0 && biezacy < grid->rowCount())
        grid->setCurrentCell(biezacy, 0, QItemSelectionModel::NoUpdate);
}

void TFZwrotPrasy::AcZwrotWszystkiego()
{
    m_logika.ZwrotWszystkich(cbDrukujKorekty->isChecked(), czekaj);
    pokaz();
}

} // namespace vask::warehouse
