/*
 * Shows units of measure in one grid and the dependencies of the selected unit in a second one
 * below it. Rows are read through TMiary, and adding or editing is handed to m_control; while that
 * pointer is null, the four editing actions do nothing. Each row carries its database id in the
 * first cell, and selections are read and restored by that id, with 0 meaning no row. After an
 * edit both grids are refilled, the units first, because the dependency query depends on which
 * unit is current.
 */
#include "purchases/edelivery/ui/dlgmiary.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "purchases/edelivery/miary.h"
#include "purchases/edelivery/ui/cmiary.h"
#include "purchases/edelivery/ui/miarytexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vask::purchases {

namespace {

const QString kSekcjaMiary = QStringLiteral("dlgMiary");

// Cells can't be edited in place, which leaves the double click free to start the edit action.
// Actions added to the grid become its context menu.
QTableView *siatka(QWidget *parent, QStandardItemModel *model)
{
    auto *g = new QTableView(parent);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    return g;
}

// The id goes into the user role, so it never shows. Only the first cell of a row gets a real one;
// the others keep 0.
QStandardItem *komorka(const QString &text, qint32 id = 0)
{
    auto *i = new QStandardItem(text);
    i->setData(id, Qt::UserRole);
    return i;
}

// Reads column 0 of the current row, whichever column was clicked, because the id is stored only
// there.
qint32 wybranyId(const QTableView *g)
{
    const QModelIndex i = g->currentIndex();
    return i.isValid() ? g->model()->index(i.row(), 0).data(Qt::UserRole).toInt() : 0;
}

// Falls back to the first row when the id isn't found, and does nothing on an empty grid. With ids
// 4, 7, 9, asking for 7 selects row 1 and asking for 5 selects row 0.
void wybierz(QTableView *g, qint32 id)
{
    const QAbstractItemModel *m = g->model();
    int row = 0;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data(Qt::UserRole).toInt() == id)
            row = r;
    if (m->rowCount() > 0)
        g->selectRow(row);
}

} // namespace

TFMiary::TFMiary(TMiary &miary, bool tylkoOdczyt, QWidget *parent)
    : QWidget(parent), m_miary(miary), m_tylkoOdczyt(tylkoOdczyt)
{
    // Closing deletes the window, so it has to be created on the heap and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(MiaryTxt(kSekcjaMiary, "sdlgMiaryCaption", QStringLiteral("Miary zależności")));
    // The timer has this window as its context, so a pending call is dropped if the window is
    // destroyed first.
    Opoznij = [this](int ms, std::function<void()> what) { QTimer::singleShot(ms, this, std::move(what)); };

    m_miaryModel = new QStandardItemModel(0, 3, this);
    m_miaryModel->setHorizontalHeaderLabels({MiaryTxt(kSekcjaMiary, "sgrMiaryColAktywny", QStringLiteral("Akt.")),
                                             MiaryTxt(kSekcjaMiary, "sgrMiaryColNazwa", QStringLiteral("Nazwa")),
                                             MiaryTxt(kSekcjaMiary, "sgrMiaryColSkrot", QStringLiteral("Skr."))});
    m_zalModel = new QStandardItemModel(0, 4, this);
    m_zalModel->setHorizontalHeaderLabels(
        {MiaryTxt(kSekcjaMiary, "sgrZaleznColNazwa", QStringLiteral("Nazwa zal.")),
         MiaryTxt(kSekcjaMiary, "sgrZaleznColJednZakupu", QStringLiteral("Jedn. zakupu")),
         MiaryTxt(kSekcjaMiary, "sgrZaleznColJednSprzed", QStringLiteral("Jedn. sprzed.")),
         MiaryTxt(kSekcjaMiary, "sgrZaleznColPrzelicznik", QStringLiteral("Przelicznik"))});
    lbMiary = new QLabel(MiaryTxt(kSekcjaMiary, "slbMiaryGrid", QStringLiteral("&Jednostki miary")), this);
    grMiary = siatka(this, m_miaryModel);
    lbMiary->setBuddy(grMiary);
    lbZalezn = new QLabel(MiaryTxt(kSekcjaMiary, "slbZaleznGrid", QStringLiteral("Zależności &wybranej jednostki miary")),
                          this);
    grZalezn = siatka(this, m_zalModel);
    lbZalezn->setBuddy(grZalezn);

    auto akcja = [this](const QString &text, const QString &hint, Qt::Key key) {
        auto *a = new QAction(text, this);
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        // A shortcut works only once its action belongs to a widget; here it fires while focus is
        // in the window or one of its children.
        addAction(a);
        return a;
    };
    acNew = akcja(MiaryTxt(kSekcjaMiary, "sbtNowaJedn", QStringLiteral("&Nowa jednostka")),
                  QStringLiteral("Tworzy nową jednostkę miary"), Qt::Key_F5);
    acEdit = akcja(MiaryTxt(kSekcjaMiary, "sbtEdycjaJedn", QStringLiteral("&Edycja jednostki")),
                   QStringLiteral("Umożliwia edycję jednostki miary"), Qt::Key_F4);
    acNewZal = akcja(MiaryTxt(kSekcjaMiary, "sbtNowaZalezn", QStringLiteral("N&owa zależność")),
                     QStringLiteral("Tworzy nową zależność"), Qt::Key_F7);
    acEditZal = akcja(MiaryTxt(kSekcjaMiary, "sbtEdycjaZalezn", QStringLiteral("E&dycja zależności")),
                      QStringLiteral("Umożliwia edycję zależności"), Qt::Key_F6);
    acClose = akcja(QStringLiteral("&Zamknij"), QString(), Qt::Key_Escape);
    grMiary->addActions({acNew, acEdit});
    grZalezn->addActions({acNewZal, acEditZal});
    // Closing stays enabled in read-only mode.
    for (QAction *a : {acNew, acEdit, acNewZal, acEditZal})
        a->setEnabled(!m_tylkoOdczyt);

    auto *buttons = new QHBoxLayout;
    for (QAction *a : {acNew, acEdit, acNewZal, acEditZal, acClose}) {
        auto *b = new QToolButton(this);
        // The button takes its text, tooltip and enabled state from the action, so disabling the
        // action greys the button too.
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(b);
    }
    auto *main = new QVBoxLayout(this);
    main->addWidget(lbMiary);
    main->addWidget(grMiary, 3);
    main->addWidget(lbZalezn);
    main->addWidget(grZalezn, 2);
    main->addLayout(buttons);

    connect(acNew, &QAction::triggered, this, &TFMiary::acNewExecute);
    connect(acEdit, &QAction::triggered, this, &TFMiary::acEditExecute);
    connect(acNewZal, &QAction::triggered, this, &TFMiary::acNewZalExecute);
    connect(acEditZal, &QAction::triggered, this, &TFMiary::acEditZalExecute);
    connect(acClose, &QAction::triggered, this, &QWidget::close);
    connect(grMiary, &QTableView::doubleClicked, acEdit, &QAction::trigger);
    connect(grZalezn, &QTableView::doubleClicked, acEditZal, &QAction::trigger);
    Odswiez(0, 0);
    // The selection model exists only after setModel, and a later setModel would replace it and
    // lose this connection.
    connect(grMiary->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { odswiezZaleznosci(0); });
    odswiezZaleznosci(0);
    resize(560, 520);
}

TFMiary::~TFMiary() = default;

void TFMiary::pokazBlad(const std::exception &e)
{
    prompt().message(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
}

// Refills both grids and reselects the given ids. If the query fails, the error is shown and the
// rows stay empty, so no unit is current and the dependency grid is cleared as well.
void TFMiary::Odswiez(qint32 miaraId, qint32 zalId)
{
    QList<TWierszMiary> rows;
    try {
        rows = m_miary.quMiary();
    } catch (const std::exception &e) {
        pokazBlad(e);
    }
    // Removing rows and reselecting would otherwise fire currentRowChanged and reload the
    // dependencies with id 0 before the wanted call below.
    const QSignalBlocker blocker(grMiary->selectionModel());
    m_miaryModel->removeRows(0, m_miaryModel->rowCount());
    for (const TWierszMiary &m : rows)
        m_miaryModel->appendRow({komorka(m.Aktywny ? QStringLiteral("*") : QString(), m.ID), komorka(m.Nazwa),
                                 komorka(m.NazwaSkr)});
    grMiary->resizeColumnToContents(0);
    // Keeps a column the user has widened, but never goes below 220 pixels.
    grMiary->setColumnWidth(1, qMax(grMiary->columnWidth(1), 220));
    wybierz(grMiary, miaraId);
    odswiezZaleznosci(zalId);
}

// Without a current unit nothing is queried and the grid ends up empty.
void TFMiary::odswiezZaleznosci(qint32 zalId)
{
    QList<TWierszMiaryZal> rows;
    if (const qint32 miara = WybranaMiara()) {
        try {
            rows = m_miary.quMiaryZal(miara);
        } catch (const std::exception &e) {
            pokazBlad(e);
        }
    }
    m_zalModel->removeRows(0, m_zalModel->rowCount());
    for (const TWierszMiaryZal &z : rows) {
        auto *przelicznik = komorka(QString::number(z.Wielkosc));
        przelicznik->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_zalModel->appendRow({komorka(z.Nazwa, z.ID), komorka(z.JednZakupu), komorka(z.JednSprzed), przelicznik});
    }
    for (int c = 0; c < 3; ++c)
        grZalezn->setColumnWidth(c, 130);
    wybierz(grZalezn, zalId);
}

qint32 TFMiary::WybranaMiara() const
{
    return wybranyId(grMiary);
}

qint32 TFMiary::WybranaZal() const
{
    return wybranyId(grZalezn);
}

// Reloads only when the control reports success, then selects the new unit. The old dependency id
// is passed along; if the new unit doesn't list it, the first row is selected.
void TFMiary::acNewExecute()
{
    if (m_control && m_control->NowaJednostka(this))
        Odswiez(m_control->OstatnioZapisany(), WybranaZal());
}

void TFMiary::acEditExecute()
{
    const qint32 id = WybranaMiara();
    if (id == 0 || !m_control)
        return;
    // The result isn't checked, so the grids are reloaded even if nothing was changed.
    m_control->EdycjaJednostki(id, this);
    Odswiez(id, WybranaZal());
}

void TFMiary::acNewZalExecute()
{
    // Remembered only to reselect the unit after the reload; the control is not given this id.
    const qint32 miara = WybranaMiara();
    if (m_control && m_control->NowaZaleznosc(this))
        Odswiez(miara, m_control->OstatnioZapisany());
}

void TFMiary::acEditZalExecute()
{
    const qint32 id = WybranaZal();
    if (id == 0 || !m_control)
        return;
    const qint32 miara = WybranaMiara();
    m_control->EdycjaZaleznosci(id, this);
    Odswiez(miara, id);
}

// In read-only mode, tells the user once per window that settings can be changed only from the
// head office.
void TFMiary::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_tylkoOdczyt || m_informacja)
        return;
    // Set before the delay, so showing the window again within that second doesn't queue a second
    // message.
    m_informacja = true;
    Opoznij(1000, [this] {
        prompt().message(this, Prompt::Warning, MainTexts().sInformacja,
                         QStringLiteral("Zmiana ustawień możliwa jest wyłącznie z poziomu Centrali"), Prompt::Ok);
    });
}

void TFMiary::closeEvent(QCloseEvent *event)
{
    if (m_control) {
        TModMiary *c = m_control;
        // Cleared before Close(), so if that call closes this window again, the nested event finds
        // null and doesn't call the control twice.
        m_control = nullptr;
        c->Close();
    }
    QWidget::closeEvent(event);
}

} // namespace vask::purchases
