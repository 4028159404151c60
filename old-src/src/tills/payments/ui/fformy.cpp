/*
 * Builds the payment-form list window and passes its buttons on to the module object. Rows travel
 * from TFormyPlat through QueryRefresh into the model; the window itself stores no form. New and
 * edited forms go through TModFormyPlat, and the list is read again afterwards whatever the
 * outcome. Without a control set the actions open no dialog, so SetControl has to follow
 * construction.
 */
#include "tills/payments/ui/fformy.h"

#include "tills/payments/ui/modformyplat.h"
#include "core/settings/multilangman.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::cash {

// Holds 'formy' by reference: the object behind it must outlive the window.
TFformy::TFformy(TFormyPlat &formy, QWidget *parent)
    : QWidget(parent), m_formy(formy), m_teksty(TFormyPlatTeksty::Wczytaj())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_teksty.Caption);
    lbGrid = new QLabel(m_teksty.GridCaption, this);
    DBGFormy = new QTableView(this);
    model = new TFormyPlatModel(m_teksty, this);
    DBGFormy->setModel(model);
    DBGFormy->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGFormy->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGFormy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGFormy->verticalHeader()->hide();
    DBGFormy->horizontalHeader()->setStretchLastSection(true);
    lbGrid->setBuddy(DBGFormy);

    const TMainTexts t = MainTexts();
    btnNowa = new QPushButton(t.sNowa, this);
    btnEdycja = new QPushButton(t.sEdytuj, this);
    btnTerminyPlatn = new QPushButton(m_teksty.TerminyPlatn, this);
    btnZamknij = new QPushButton(QLatin1Char('&') + t.sZamknij, this);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &TFformy::acZamknijExecute);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnNowa);
    buttons->addWidget(btnEdycja);
    buttons->addWidget(btnTerminyPlatn);
    buttons->addStretch();
    buttons->addWidget(btnZamknij);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lbGrid);
    main->addWidget(DBGFormy);
    main->addLayout(buttons);

    connect(btnNowa, &QPushButton::clicked, this, &TFformy::acNowaExecute);
    connect(btnEdycja, &QPushButton::clicked, this, &TFformy::acEdycjaExecute);
    connect(btnTerminyPlatn, &QPushButton::clicked, this, &TFformy::acTerminyPlatnExecute);
    connect(btnZamknij, &QPushButton::clicked, this, &TFformy::acZamknijExecute);
    connect(DBGFormy, &QTableView::doubleClicked, this, &TFformy::acEdycjaExecute);
    // Loaded before the columns are sized, because resizeColumnsToContents measures the rows
    // already in the model.
    QueryRefresh();
    DBGFormy->resizeColumnsToContents();
}

TFformy::~TFformy() = default;

// After a failed read the error is shown and the model still receives 'rows' as the read left it.
void TFformy::QueryRefresh(qint32 id)
{
    QList<TFormaPlatWiersz> rows;
    if (!m_formy.CzytajListe(&rows))
        PokazBladFormyPlat(this, m_formy.Blad());
    model->setRows(rows);
    // An id that is not in the list, such as the default 0, ends on row 0 through qMax.
    if (!rows.isEmpty())
        DBGFormy->selectRow(qMax(0, model->rowOf(id)));
}

qint32 TFformy::CurrentID() const
{
    const QModelIndex i = DBGFormy->currentIndex();
    if (!i.isValid() || i.row() >= model->rows().size())
        return 0;
    return model->rows().at(i.row()).ID;
}

// Adds to the layout's hint what the grid lacks to show its columns and rows in full. At least 8
// rows are reserved: 3 forms count as 8, 12 forms as 12. The qMax(0, ...) terms let the window
// grow but not shrink below the base hint.
QSize TFformy::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    const int frame = 2 * DBGFormy->frameWidth();
    const int width = DBGFormy->horizontalHeader()->length() + DBGFormy->verticalScrollBar()->sizeHint().width() + frame;
    const int rows = qMax(model->rowCount(), 8);
    const int height = DBGFormy->horizontalHeader()->sizeHint().height()
                       + rows * DBGFormy->verticalHeader()->defaultSectionSize() + frame;
    const QSize grid = DBGFormy->sizeHint();
    return base + QSize(qMax(0, width - grid.width()), qMax(0, height - grid.height()));
}

void TFformy::acNowaExecute()
{
    if (m_control)
        m_control->NowaForma(this);
    // CurrentID is evaluated before the reload, so the cursor returns to the form it stood on and
    // does not jump to the added one.
    QueryRefresh(CurrentID());
}

void TFformy::acEdycjaExecute()
{
    const qint32 id = CurrentID();
    if (id == 0)
        return;
    if (m_control)
        m_control->EdytujForme(id, this);
    QueryRefresh(id);
}

void TFformy::acTerminyPlatnExecute()
{
    if (m_control)
        m_control->PokazTerminyPlatnosci(this);
}

void TFformy::acZamknijExecute()
{
    close();
}

void TFformy::closeEvent(QCloseEvent *event)
{
    // The member is cleared before Close runs, so a repeated close event finds no module to end.
    // Close still calls SetControl on this window, which is alive until the event has been
    // handled.
    if (m_control) {
        TModFormyPlat *c = m_control;
        m_control = nullptr;
        c->Close();
    }
    QWidget::closeEvent(event);
}

} // namespace vask::cash
