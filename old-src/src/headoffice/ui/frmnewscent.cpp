/*
 * Lists the messages in a grid with the current one's text below, and marks a new one as read
 * after a question. The data module owns the messages; grid row i shows element i of its list,
 * which is how biezaca() gets from the current row back to the message. Moving through the grid
 * updates the text by signal, while pokaz() rebuilds the grid with signals blocked and then
 * updates the text itself.
 */
#include "headoffice/ui/frmnewscent.h"

#include "core/ui/prompt.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::headoffice {

TfrmNewsCent::TfrmNewsCent(std::unique_ptr<TNewsCent> dm, QWidget *parent) : QWidget(parent), m_dm(std::move(dm))
{
    setWindowTitle(QStringLiteral("Wiadomości z Centrali"));
    // Closing deletes the window and with it the data module, so it must be created with new and
    // not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 560);

    auto *podzial = new QSplitter(Qt::Vertical, this);
    dbgWiadomosci = new QTableWidget(0, 3, podzial);
    dbgWiadomosci->setHorizontalHeaderLabels(
        {QStringLiteral("Status"), QStringLiteral("Temat"), QStringLiteral("Data wysłania")});
    dbgWiadomosci->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgWiadomosci->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgWiadomosci->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgWiadomosci->verticalHeader()->hide();
    dbgWiadomosci->setColumnWidth(0, 80);
    dbgWiadomosci->setColumnWidth(1, 480);
    dbgWiadomosci->horizontalHeader()->setStretchLastSection(true);
    mmTresc = new QPlainTextEdit(podzial);
    mmTresc->setReadOnly(true);
    mmTresc->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    podzial->addWidget(dbgWiadomosci);
    podzial->addWidget(mmTresc);
    podzial->setStretchFactor(0, 3);
    podzial->setStretchFactor(1, 2);

    lbInfo = new QLabel(this);
    btOdznacz = new QPushButton(QStringLiteral("Odznacz jako przeczytana"), this);
    btZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    auto *dol = new QHBoxLayout;
    dol->addWidget(lbInfo, 1);
    dol->addWidget(btOdznacz);
    dol->addWidget(btZamknij);
    auto *v = new QVBoxLayout(this);
    v->addWidget(podzial, 1);
    v->addLayout(dol);

    // The text follows the current row, whether clicked or reached by keys.
    connect(dbgWiadomosci, &QTableWidget::currentCellChanged, this, [this] { pokazTresc(); });
    connect(dbgWiadomosci, &QTableWidget::cellDoubleClicked, this, [this] { Odznacz(); });
    connect(btOdznacz, &QPushButton::clicked, this, [this] { Odznacz(); });
    connect(btZamknij, &QPushButton::clicked, this, &QWidget::close);

    m_dm->Odswiez();
    // ID 0 asks for no particular message; unless one has that ID, the first row becomes current.
    pokaz(0);
}

TfrmNewsCent::~TfrmNewsCent() = default;

// The pointer leads into the data module's own list, so it must not be kept across a reload. It is
// null when the grid has no current row (-1) or the row lies past the end of the list.
const TWiadomosc *TfrmNewsCent::biezaca() const
{
    const int row = dbgWiadomosci->currentRow();
    const auto &rows = m_dm->Wiadomosci();
    return row >= 0 && size_t(row) < rows.size() ? &rows[size_t(row)] : nullptr;
}

void TfrmNewsCent::pokaz(qint32 biezacaID)
{
    const auto &rows = m_dm->Wiadomosci();
    // Resizing the grid and setting the current cell would emit currentCellChanged and run
    // pokazTresc() on a half-filled grid. The call at the end of this method replaces those
    // signals.
    const QSignalBlocker blokada(dbgWiadomosci);
    dbgWiadomosci->setRowCount(int(rows.size()));
    // The first row is the fallback when the wanted ID is not in the list; -1 stands for an empty
    // list and leaves the grid without a current cell.
    int current = rows.empty() ? -1 : 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TWiadomosc &w = rows[i];
        const QStringList cells{w.Status == 0 ? QStringLiteral("Nowa") : QString(), w.Temat,
                                w.DataModyf.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            QFont f = item->font();
            f.setBold(w.Status == 0);
            item->setFont(f);
            dbgWiadomosci->setItem(int(i), c, item);
        }
        if (w.WiadomoscID == biezacaID)
            current = int(i);
    }
    if (current >= 0)
        dbgWiadomosci->setCurrentCell(current, 0);
    lbInfo->setText(m_dm->LiniaInformacji());
    pokazTresc();
}

void TfrmNewsCent::pokazTresc()
{
    const TWiadomosc *w = biezaca();
    mmTresc->setPlainText(w ? w->Wiadomosc : QString());
}

void TfrmNewsCent::Odznacz()
{
    const TWiadomosc *w = biezaca();
    // A double click arrives here for read messages as well, so they are passed over before the
    // question is asked.
    if (!w || w->Status != 0)
        return;
    // The ID is copied first because the question box runs an event loop and the marking may
    // change the list, after which w could point to nothing valid.
    const qint32 id = w->WiadomoscID;
    // "No" is the default button, so a hasty Enter leaves the message unread.
    if (prompt().messageWithDefault(this, Prompt::Question, QStringLiteral("Pytanie"),
                                    QStringLiteral("Czy oznaczyć wiadomość jako przeczytaną?"),
                                    Prompt::Yes | Prompt::No, Prompt::No)
        != Prompt::Yes)
        return;
    m_dm->OznaczPrzeczytana(id);
    // Passing the same ID keeps the user on the message just marked, even if its row has moved.
    pokaz(id);
}

} // namespace vask::headoffice
