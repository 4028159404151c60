/*
 * Shows the VAT rates in a grid and passes the edit of the current one to the module object set by
 * SetControl. Each refresh rereads the whole list and puts the selection back by ID, so the
 * model's rows and the grid's current row together decide what CurrentID returns. Closing by
 * button, by Escape or by the window frame ends in closeEvent, which detaches the module before
 * the window goes away.
 */
#include "goods/dictionaries/ui/fvat.h"

#include "core/settings/multilangman.h"
#include "goods/dictionaries/stawkivat.h"
#include "goods/dictionaries/ui/modstawkivat.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

// Without a language manager the Polish default is returned, so the window still gets its
// captions.
QString vatTxt(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgVat"), QString::fromLatin1(key), def);
    return def;
}

} // namespace

TFVat::TFVat(TStawkiVAT &stawki, QWidget *parent) : QWidget(parent), m_stawki(stawki)
{
    // close() leads to the deletion of this object, so no pointer to the window may be used once
    // it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    lblGrid = new QLabel(this);
    grVat = new QTableView(this);
    model = new TStawkiVATModel(this);
    grVat->setModel(model);
    grVat->setSelectionBehavior(QAbstractItemView::SelectRows);
    grVat->setSelectionMode(QAbstractItemView::SingleSelection);
    grVat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grVat->verticalHeader()->hide();
    lblGrid->setBuddy(grVat);
    btnEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    btnEdycja->setToolTip(QStringLiteral("Umożliwia edycję stawki VAT"));
    btnZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    new QShortcut(QKeySequence(Qt::Key_F4), this, this, &TFVat::acEditExecute);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &TFVat::acCloseExecute);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEdycja);
    buttons->addWidget(btnZamknij);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lblGrid);
    main->addWidget(grVat);
    main->addLayout(buttons);

    connect(btnEdycja, &QPushButton::clicked, this, &TFVat::acEditExecute);
    connect(btnZamknij, &QPushButton::clicked, this, &TFVat::acCloseExecute);
    connect(grVat, &QTableView::doubleClicked, this, &TFVat::acEditExecute);
    // Comes last because it fills the label, the model and the grid made above.
    FormCreate();
}

TFVat::~TFVat() = default;

void TFVat::FormCreate()
{
    setWindowTitle(vatTxt("sdlgVatCaption", QStringLiteral("Edycja stawek VAT")));
    lblGrid->setText(vatTxt("slblGridCaption", QStringLiteral("Stawki Vat:")));
    model->setTitles({vatTxt("sgrVatColAktywna", QStringLiteral("Aktywna")), vatTxt("sgrVatColSymbol", QStringLiteral("Symbol")),
                      vatTxt("sgrVatColWartosc", QStringLiteral("Wartość")), vatTxt("sgrVatColKod", QStringLiteral("Kod"))});
    QueryRefresh();
    if (!m_stawki.DodajNP())
        PokazBlad(this, m_stawki.Blad());
    // The second read brings in whatever DodajNP has changed in the rates since the first one.
    QueryRefresh();
}

// The current ID is taken before setRows replaces the rows. When that ID is no longer listed, row
// stays 0 and the first rate is selected.
void TFVat::QueryRefresh()
{
    const qint32 current = CurrentID();
    QList<TStawkaVATWiersz> rows;
    if (!m_stawki.CzytajListe(&rows))
        PokazBlad(this, m_stawki.Blad());
    model->setRows(rows);
    int row = 0;
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).ID == current)
            row = i;
    if (!rows.isEmpty())
        grVat->selectRow(row);
}

qint32 TFVat::CurrentID() const
{
    const QModelIndex i = grVat->currentIndex();
    if (!i.isValid() || i.row() >= model->rows().size())
        return 0;
    return model->rows().at(i.row()).ID;
}

// Adds to the laid-out size only what the grid lacks. With 5 rates the height is still counted for
// 9 rows, with 12 rates for 12; a difference below zero counts as 0, so the window is never made
// smaller than its layout asks.
QSize TFVat::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    const int frame = 2 * grVat->frameWidth();
    const int width = grVat->horizontalHeader()->length() + grVat->verticalScrollBar()->sizeHint().width() + frame;
    const int rows = qMax(model->rowCount(), 9);
    const int height = grVat->horizontalHeader()->sizeHint().height() + rows * grVat->verticalHeader()->defaultSectionSize()
                       + frame;
    // The grid's own hint is a few rows and columns: the rest of the window stays as laid out.
    const QSize grid = grVat->sizeHint();
    return base + QSize(qMax(0, width - grid.width()), qMax(0, height - grid.height()));
}

// The list is reread after a cancelled edit too, so it also shows changes made elsewhere.
void TFVat::acEditExecute()
{
    const qint32 id = CurrentID();
    if (id == 0)
        return;
    if (m_control)
        m_control->EdytujStawkeVAT(id, this);
    QueryRefresh();
}

void TFVat::acCloseExecute()
{
    close();
}

void TFVat::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TFVat::FormClose()
{
    if (m_control) {
        // The pointer is copied and cleared before the call, because Close calls back into
        // SetControl and a second FormClose must find nothing left to end.
        TModStawkiVAT *c = m_control;
        m_control = nullptr;
        c->Close();
    }
}

} // namespace vask::goods
