/*
 * Edits the caller's list of currency rows in place and shows it in a grid with the totals of
 * PoliczDokWal. Each action changes the list first and then calls odswiez, which rebuilds grid and
 * labels from it, so the grid holds no data of its own. Grid row and list index are the same
 * number, and the actions rely on that to find the selected row. Adding and editing share zapisz,
 * which runs the one-amount dialog and writes its result back by currency id.
 */
#include "tills/walutadok/ui/fdokwaledit.h"

#include "tills/walutadok/ui/fdokwaloneedit.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/ui/tablegrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vask::cash {

TFDokWalEdit::TFDokWalEdit(QWidget *parent, const QSqlDatabase &session) : TfVxlForm(parent), m_db(session)
{
    setObjectName(QStringLiteral("FDokWalEdit"));
    setWindowTitle(QStringLiteral("Waluty obce"));
    auto *v = new QVBoxLayout(this);
    lWaluta = new QLabel(this);
    lWaluta->setObjectName(QStringLiteral("lWaluta"));
    lPLN = new QLabel(this);
    lPLN->setObjectName(QStringLiteral("lPLN"));
    QFont f = lWaluta->font();
    f.setBold(true);
    lWaluta->setFont(f);
    lPLN->setFont(f);
    grid = SiatkaWierszy(this, {QStringLiteral("Waluta"), QStringLiteral("Ilość"), QStringLiteral("Kurs"),
                                QStringLiteral("Wartość zł")});
    grid->setObjectName(QStringLiteral("dbgWaluty"));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lRazem = new QLabel(this);
    lRazem->setObjectName(QStringLiteral("lRazem"));
    lRazem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *przyciski = new QHBoxLayout;
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdytuj = new QPushButton(QStringLiteral("&Edytuj"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    for (QPushButton *b : {bNowy, bEdytuj, bUsun})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(bZamknij);

    v->addWidget(lWaluta);
    v->addWidget(grid, 1);
    v->addWidget(lPLN);
    v->addWidget(lRazem);
    v->addLayout(przyciski);

    connect(bNowy, &QPushButton::clicked, this, &TFDokWalEdit::Nowy);
    connect(bEdytuj, &QPushButton::clicked, this, &TFDokWalEdit::Edytuj);
    connect(bUsun, &QPushButton::clicked, this, &TFDokWalEdit::Usun);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TFDokWalEdit::Edytuj);
    // Kept as a replaceable function so that zapisz can run without a modal window; it must return
    // true only when the values are to be written.
    DialogWaluty = [](TFDokWalOneEdit &d) { return d.exec() == QDialog::Accepted; };
    resize(480, 320);
    odswiez();
}

void TFDokWalEdit::SetWaluty(QList<TPozWaluty> *aWaluty)
{
    // Only the pointer is kept, so the list has to outlive this form or be unbound with a null
    // pointer.
    m_waluty = aWaluty;
    // The totals add up Wartosc alone, so values that came with the rows are replaced before they
    // are summed.
    if (m_waluty)
        for (TPozWaluty &w : *m_waluty)
            w.Wartosc = WartoscWaluty(w.Kurs, w.Ilosc);
    odswiez();
}

void TFDokWalEdit::SetKwota(Currency aKwota)
{
    m_kwota = aKwota;
    odswiez();
}

void TFDokWalEdit::Nowy()
{
    zapisz(true);
}

void TFDokWalEdit::Edytuj()
{
    zapisz(false);
}

void TFDokWalEdit::zapisz(bool nowy)
{
    if (!m_waluty)
        return;
    const int wiersz = grid->currentRow();
    // Points into the list and is read only before the write below, because appending a row may
    // move the elements.
    const TPozWaluty *biezacy = wiersz >= 0 && wiersz < m_waluty->size() ? &(*m_waluty)[wiersz] : nullptr;
    // Editing needs a selected row; a new amount does not, and then starts with a rate of 0.
    if (!nowy && !biezacy)
        return;
    TFDokWalOneEdit d(this, m_db);
    // The user's rate, started from the selected row's.
    d.SetKurs(biezacy ? biezacy->Kurs : Currency());
    d.SetKursRozch(TFDokWalOneEdit::KursUzytkownika);
    if (!nowy) {
        d.SetWalutaID(biezacy->WalutaID);
        d.SetIlosc(biezacy->Ilosc);
    }
    // An id of 0 means the dialog had no currency to choose, so OK writes nothing.
    if (DialogWaluty(d) && d.WalutaID() != 0) {
        // Taken before the write, so an exception from the write or the redraw puts back the rows
        // as they were.
        const QList<TPozWaluty> przed = *m_waluty;
        try {
            // The row is found by currency, not by the selection: "Nowy" with a currency already
            // in the list overwrites that row's amount and rate.
            const int i = ZapiszWaluteDok(*m_waluty, d.WalutaID(), d.Skrot(), d.Ilosc(), d.Kurs());
            odswiez();
            // Comes after odswiez, since an appended row exists in the grid only from then on.
            grid->setCurrentCell(i, 0);
            return;
        } catch (const std::exception &e) {
            // The row's edit is cancelled, and the operator told why.
            *m_waluty = przed;
            prompt().message(this, Prompt::Warning, QStringLiteral("Uwaga"), QString::fromUtf8(e.what()), Prompt::Ok);
        }
    }
    odswiez();
}

void TFDokWalEdit::Usun()
{
    const int wiersz = grid->currentRow();
    if (m_waluty && wiersz >= 0 && wiersz < m_waluty->size()
        && prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"),
                            QStringLiteral("Czy chcesz usunąć aktualną pozycję?"), Prompt::Yes | Prompt::No)
               == Prompt::Yes)
        m_waluty->removeAt(wiersz);
    odswiez();
}

void TFDokWalEdit::odswiez()
{
    // Read before the row count changes, because shrinking the grid can move or clear the current
    // cell.
    const int wiersz = grid->currentRow();
    const QList<TPozWaluty> puste;
    // With no list bound the form shows an empty grid and totals for the whole amount in PLN.
    const QList<TPozWaluty> &rows = m_waluty ? *m_waluty : puste;
    m_sumy = PoliczDokWal(m_kwota, rows);
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const TPozWaluty &w = rows[i];
        grid->setItem(i, 0, KomorkaSiatki(w.Nazwa));
        grid->setItem(i, 1, KomorkaSiatki(numtext::formatCurrency(w.Ilosc, QStringLiteral(",0.00")), true));
        grid->setItem(i, 2, KomorkaSiatki(numtext::formatCurrency(w.Kurs, QStringLiteral(",0.0000")), true));
        grid->setItem(i, 3, KomorkaSiatki(numtext::formatCurrency(w.Wartosc, QStringLiteral(",0.00")), true));
    }
    // Keeps the selection in range: removing the last of three rows leaves index 2, which becomes
    // 1, and no selection (-1) becomes row 0.
    if (!rows.isEmpty())
        grid->setCurrentCell(qBound(0, wiersz, int(rows.size()) - 1), 0);
    lWaluta->setText(m_sumy.Waluta);
    lPLN->setText(m_sumy.PLN);
    lRazem->setText(m_sumy.Razem);
}

} // namespace vask::cash
