/*
 * Builds the list window's widgets around one query object, which serves both as the grid's model
 * and as the keeper of the current row. The arrow buttons move the row in the query, a click moves
 * it in the grid, and two signal handlers carry each change across to the other side. Nothing is
 * read from the database during construction: FormCreate hands over the session and then opens the
 * list, so the statement, key field and sort choices must be set before it.
 */
#include "core/ui/vxlgridform.h"

#include "core/ui/searchedit.h"
#include "core/ui/vxlquery.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vask {

TFVxlGridForm::TFVxlGridForm(QWidget *parent) : QWidget(parent)
{
    // Closing deletes the form together with its child query and widgets, so it must be created on
    // the heap and pointers to it are dead after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    qLista = new TVxlQuery(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Szukaj"), this));
    eSzukaj = new TSearchEdit(this);
    eSzukaj->setObjectName(QStringLiteral("eSzukaj"));
    eSzukaj->setDataSource(qLista);
    eSzukaj->setFilter(true);
    top->addWidget(eSzukaj, 1);
    top->addWidget(new QLabel(QStringLiteral("Sortuj wg"), this));
    cbSortowanie = new QComboBox(this);
    cbSortowanie->setObjectName(QStringLiteral("cbSortowanie"));
    top->addWidget(cbSortowanie);

    dbgLista = new QTableView(this);
    dbgLista->setObjectName(QStringLiteral("dbgLista"));
    dbgLista->setModel(qLista);
    dbgLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgLista->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgLista->verticalHeader()->hide();
    dbgLista->horizontalHeader()->setStretchLastSection(true);

    auto *bottom = new QHBoxLayout;
    auto button = [this, bottom](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        bottom->addWidget(b);
        return b;
    };
    bPierwszy = button(QStringLiteral("|<"), "bPierwszy");
    bPoprzedni = button(QStringLiteral("<"), "bPoprzedni");
    bNastepny = button(QStringLiteral(">"), "bNastepny");
    for (QPushButton *arrow : {bPierwszy, bPoprzedni, bNastepny})
        arrow->setMaximumWidth(40);
    bOdswiez = button(QStringLiteral("Odśwież"), "bOdswiez");
    paPrzyciski = new QWidget(this);
    loPrzyciski = new QHBoxLayout(paPrzyciski);
    loPrzyciski->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(paPrzyciski, 1);
    bZamknij = button(QStringLiteral("Zamknij"), "bZamknij");

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dbgLista, 1);
    layout->addLayout(bottom);

    // If scrolling has dropped the first rows from the query's window, First runs the query again
    // with its filter kept; otherwise it only selects row 0.
    connect(bPierwszy, &QPushButton::clicked, this, [this] { qLista->First(); });
    connect(bPoprzedni, &QPushButton::clicked, this, [this] { qLista->MoveBy(-1); });
    connect(bNastepny, &QPushButton::clicked, this, [this] { qLista->MoveBy(1); });
    connect(bOdswiez, &QPushButton::clicked, this, [this] { OdswiezListe(); });
    connect(bZamknij, &QPushButton::clicked, this, &TFVxlGridForm::bZamknijClick);
    // Until a session is given, a change of sort only alters the combo box; OdswiezListe reads the
    // choice when the list is opened.
    connect(cbSortowanie, &QComboBox::currentIndexChanged, this, [this] {
        if (qLista->Session().isValid())
            OdswiezListe();
    });
    connect(qLista, &TVxlQuery::currentRowChanged, this, &TFVxlGridForm::followCurrentRow);
    // The selection model exists only after setModel, and a later setModel would replace it and
    // lose this connection.
    connect(dbgLista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The row comparison stops the echo: with the query on row 2, a click on row 5
                // calls setCurrentRow(5), and followCurrentRow(5) then finds the grid already
                // there.
                if (current.isValid() && current.row() != qLista->currentRow())
                    qLista->setCurrentRow(current.row());
            });
    connect(dbgLista, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit RowChosen(index.row());
    });
    connect(dbgLista, &QTableView::activated, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit RowChosen(index.row());
    });
}

TFVxlGridForm::~TFVxlGridForm() = default;

void TFVxlGridForm::DodajSortowanie(const QString &caption, const QString &field)
{
    m_sorts.append({caption, field});
    // The first item added becomes current by itself, and that signal would reopen the list if a
    // session were already set.
    const QSignalBlocker quiet(cbSortowanie);
    cbSortowanie->addItem(caption, field);
}

void TFVxlGridForm::setSearchField(const QString &field)
{
    eSzukaj->setSearchFieldName(field);
}

void TFVxlGridForm::FormCreate(const QSqlDatabase &session)
{
    qLista->setSession(session);
    // The call is virtual and comes after construction, so a descendant's extended version runs.
    OdswiezListe();
}

bool TFVxlGridForm::OdswiezListe()
{
    const QString sortField = cbSortowanie->currentData().toString();
    // Without a key field the sort choice is not passed on and the query keeps the order it had.
    if (!m_keyField.isEmpty())
        qLista->setOrderBy(sortField, m_keyField);
    // Close also clears the filter and the known columns, so a refresh shows the unfiltered list,
    // and a failed Open leaves the grid empty.
    qLista->Close();
    const bool ok = qLista->Open();
    if (ok && qLista->rowCount() > 0)
        qLista->setCurrentRow(0);
    dbgLista->resizeColumnsToContents();
    return ok;
}

void TFVxlGridForm::bZamknijClick()
{
    // Inside an MDI area the frame is the visible window, so the close request goes to it.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void TFVxlGridForm::followCurrentRow(int row)
{
    // The query reports -1 when it is closed or has no rows; the grid's selection is then left
    // alone.
    if (row < 0 || row >= qLista->rowCount())
        return;
    const QModelIndex index = qLista->index(row, 0);
    if (dbgLista->currentIndex().row() != row)
        dbgLista->setCurrentIndex(index);
}

} // namespace vask
