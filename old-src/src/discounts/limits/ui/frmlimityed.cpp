/*
 * Builds the limits frame and keeps its two grids in step with the logic object, which holds the
 * rows, the current row and the page. Each user action follows one path: the grid's row is handed
 * to the logic, the logic does the work, and Pokaz redraws the page from the result. The logic
 * reaches the user through callbacks installed by the constructor, which open the edit dialogs and
 * the set chooser. While Pokaz fills a grid, a flag stops selection signals from writing back into
 * the logic.
 */
#include "discounts/limits/ui/frmlimityed.h"

#include "core/settings/multilangman.h"
#include "core/ui/listawyboru.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/tablegrid.h"
#include "db/session/mainodac.h"
#include "discounts/limits/tdmlimity.h"
#include "discounts/limits/ui/flimityeddlg.h"
#include "discounts/limits/ui/flimitypre.h"
#include "discounts/limits/ui/limitywidgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::discounts::limits {

namespace {

// Makes the view as a child of the page and attaches the model at once, because the constructor
// connects to the view's selection model right afterwards.
QTableView *siatka(QWidget *parent, QStandardItemModel *model)
{
    auto *v = new QTableView(parent);
    UstawSiatkeWyboru(v, model);
    return v;
}

} // namespace

// m_logic refers either to the host's object or to m_own. m_own is declared first in the class, so
// it is already built when the reference is bound. A logic handed in by the host must outlive the
// frame.
TfrmLimityEdFrame::TfrmLimityEdFrame(QSqlDatabase db, QWidget *parent, TdmLimity *dm, TfrmLimityEd *logic)
    : QWidget(parent), m_own(db), m_logic(logic ? *logic : m_own), m_db(db), m_dm(dm)
{
    // The shared session is only a fallback for a caller that passed no valid connection. The edit
    // dialogs opened below receive m_db, so this has to be settled before they can run.
    if (!m_db.isValid() && db::dmMainODAC)
        m_db = db::dmMainODAC->GetSession();
    const TekstyLimityEd &t = LimityEdTeksty();
    const TMainTexts common = MainTexts();

    // The column order here must match the order of the cells built in Pokaz, for both models.
    mdOdnawialne = new QStandardItemModel(0, 6, this);
    mdOdnawialne->setHorizontalHeaderLabels({t.BrColRodz, t.BrColZakres, t.BrColMiesieczny, t.BrColTygodniowy,
                                             t.BrColDzienny, t.BrColJednorazowy});
    mdJednorazowe = new QStandardItemModel(0, 4, this);
    mdJednorazowe->setHorizontalHeaderLabels({t.BrColRodz, t.BrColStanPocz, t.BrColStanObecny, t.BrColZakres});
    pcLimity = new QTabWidget(this);
    // The grid and navigator come in as references to pointers, so the lambda fills the frame's
    // own members while it builds a page.
    auto page = [this](QStandardItemModel *model, QTableView *&grid, TNawigatorLimitow *&nav, const QString &title) {
        auto *w = new QWidget(pcLimity);
        grid = siatka(w, model);
        nav = new TNawigatorLimitow(grid, w);
        auto *l = new QVBoxLayout(w);
        l->addWidget(grid, 1);
        l->addWidget(nav);
        pcLimity->addTab(w, title);
        connect(grid, &QTableView::doubleClicked, this, &TfrmLimityEdFrame::acEditExecute);
        // A view has no selection model until a model is set, and setting another model replaces
        // it. This connection therefore has to follow siatka, and the grid's model must not be
        // swapped later without connecting again.
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmLimityEdFrame::naBiezacy);
        connect(nav, &TNawigatorLimitow::odswiez, this, &TfrmLimityEdFrame::odswiez);
    };
    // The order of these two calls fixes the tab indexes, 0 for renewable and 1 for one-time
    // limits, and the currentChanged handler below relies on them.
    page(mdOdnawialne, grOdnawialne, nvOdnawialne, t.TabLimityOdnawialne);
    page(mdJednorazowe, grJednorazowe, nvJednorazowe, t.TabLimityJednorazowe);
    pcLimity->setCurrentIndex(0);

    bNowy = new QPushButton(common.sNowy, this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bUsun = new QPushButton(common.sUsun, this);
    bDefinicje = new QPushButton(t.BtnDefinicje, this);
    pmDefinicje = new QMenu(this);
    acZastapLimity = pmDefinicje->addAction(t.TxtZastapLimity);
    acDodajDoLimitow = pmDefinicje->addAction(t.TxtDodajDoLimitow);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {bNowy, bEdycja, bUsun, bDefinicje})
        side->addWidget(b);
    side->addStretch();
    auto *main = new QHBoxLayout(this);
    main->addWidget(pcLimity, 1);
    main->addLayout(side);

    // The callbacks capture this frame. When the logic belongs to the host, it may call them only
    // while the frame is alive.
    m_logic.editJedn = [this](TfLimityEdJedn &d) { return TfLimityEdJednDlg::Edytuj(d, m_db, this); };
    m_logic.editOdn = [this](TfLimityEdOdn &d) { return TfLimityEdOdnDlg::Edytuj(d, m_db, this); };
    m_logic.wybierzZestaw = [this]() -> std::optional<qint64> {
        // The data module is picked when the chooser opens, not in the constructor, so GetDmLimity
        // is called only if no module was passed and a set is really being chosen.
        TfLimityPreWyborDlg dlg(m_dm ? *m_dm : GetDmLimity(), this);
        if (UruchomModalnie(dlg) != QDialog::Accepted)
            return std::nullopt;
        // The ID is returned by value before the dialog, which owns the logic it is read from,
        // leaves scope. A dismissed dialog gives no value instead of an ID such as 0.
        return dlg.Logic().Limity_DefN_ID();
    };

    // Connected after the pages are added and the first tab is selected, so building the frame
    // does not trigger a redraw. Any index other than 1, including -1 for no tab, selects the
    // renewable page.
    connect(pcLimity, &QTabWidget::currentChanged, this, [this](int index) {
        m_logic.SetStrona(index == 1 ? TfrmLimityEd::Jednorazowe : TfrmLimityEd::Odnawialne);
        Pokaz();
    });
    connect(bNowy, &QPushButton::clicked, this, &TfrmLimityEdFrame::acNewExecute);
    connect(bEdycja, &QPushButton::clicked, this, &TfrmLimityEdFrame::acEditExecute);
    connect(bUsun, &QPushButton::clicked, this, &TfrmLimityEdFrame::acUsunExecute);
    connect(bDefinicje, &QPushButton::clicked, this, &TfrmLimityEdFrame::acDefinicjeExecute);
    connect(acZastapLimity, &QAction::triggered, this, &TfrmLimityEdFrame::acZastapLimityExecute);
    connect(acDodajDoLimitow, &QAction::triggered, this, &TfrmLimityEdFrame::acDodajDoLimitowExecute);
    // A logic handed in may already be read-only, so the buttons take over its present state.
    SetReadOnly(m_logic.ReadOnly());
}

// Follows the page held by the logic rather than the tab index, so it names the grid that Pokaz
// has filled.
QTableView *TfrmLimityEdFrame::grid() const
{
    return m_logic.strona() == TfrmLimityEd::Jednorazowe ? grJednorazowe : grOdnawialne;
}

// Redraws the current page from the logic and then restores the selection. Refilling a model can
// move the grid's current row, and without the flag naBiezacy would store that passing row in the
// logic and lose the real one.
void TfrmLimityEdFrame::Pokaz()
{
    m_pokazywanie = true;
    const QList<LimitRow> rows = m_logic.visible();
    const bool jedn = m_logic.strona() == TfrmLimityEd::Jednorazowe;
    // The other page is emptied, so a grid never shows rows of a stale filter.
    WypelnijModel(jedn ? mdOdnawialne : mdJednorazowe, 0, [](qsizetype) { return QList<QStandardItem *>(); });
    if (jedn)
        WypelnijModel(mdJednorazowe, rows, [](const LimitRow &r) {
            return QList{KomorkaModelu(r.ilWar), KomorkaModelu(KwotaLimitu(r.pocz), true), KomorkaModelu(KwotaLimitu(r.pozostaly), true),
                         KomorkaModelu(r.zakres)};
        });
    else
        WypelnijModel(mdOdnawialne, rows, [](const LimitRow &r) {
            return QList{KomorkaModelu(r.ilWar), KomorkaModelu(r.zakres), KomorkaModelu(KwotaLimitu(r.mies), true),
                         KomorkaModelu(KwotaLimitu(r.tyg), true), KomorkaModelu(KwotaLimitu(r.dzienny), true),
                         KomorkaModelu(KwotaLimitu(r.jednorazowy), true)};
        });
    // A current row outside the list, such as -1 or 3 when there are three rows, selects nothing.
    if (m_logic.Current() >= 0 && m_logic.Current() < rows.size())
        ZaznaczWiersz(grid(), m_logic.Current());
    m_pokazywanie = false;
}

// Copies the grid's current row into the logic, except during a redraw, when the logic is the
// source and the grid the target.
void TfrmLimityEdFrame::naBiezacy()
{
    if (!m_pokazywanie)
        m_logic.SetCurrent(WierszBiezacy(grid(), m_logic.visible().size()));
}

void TfrmLimityEdFrame::Otworz(int aKontrahID, int aAutoID, int aKierowcaID)
{
    m_logic.Otworz(aKontrahID, aAutoID, aKierowcaID);
    m_logic.SetStrona(m_logic.strona());
    Pokaz();
}

// If the save raises, the redraw is skipped and the error goes on to the host. The host's later
// call to RestoreUpdates then brings the grid up to date.
void TfrmLimityEdFrame::Zapisz()
{
    m_logic.Zapisz();
    Pokaz();
}

void TfrmLimityEdFrame::RestoreUpdates()
{
    m_logic.RestoreUpdates();
    Pokaz();
}

// The two menu actions are switched separately from the button that opens the menu. The grids stay
// enabled, so rows can still be browsed.
void TfrmLimityEdFrame::SetReadOnly(bool readOnly)
{
    m_logic.SetReadOnly(readOnly);
    for (QPushButton *b : {bNowy, bEdycja, bUsun, bDefinicje})
        b->setEnabled(!readOnly);
    acZastapLimity->setEnabled(!readOnly);
    acDodajDoLimitow->setEnabled(!readOnly);
}

void TfrmLimityEdFrame::DodajLimityPreDef(int aKontrahID, const QString &AutoKier, bool Zapytaj)
{
    m_logic.DodajLimityPreDef(aKontrahID, AutoKier, Zapytaj);
    Pokaz();
}

void TfrmLimityEdFrame::acNewExecute()
{
    m_logic.acNewExecute();
    Pokaz();
}

// Also runs on a double click in either grid. The row is taken from the grid first, so the logic
// edits the row the user sees as current.
void TfrmLimityEdFrame::acEditExecute()
{
    naBiezacy();
    m_logic.acEditExecute();
    Pokaz();
}

void TfrmLimityEdFrame::acUsunExecute()
{
    naBiezacy();
    m_logic.acUsunExecute();
    Pokaz();
}

void TfrmLimityEdFrame::acDefinicjeExecute()
{
    if (ReadOnly())
        return;
    // The point is the button's lower left corner in screen coordinates. popup returns at once,
    // and the choice arrives later through the actions' triggered signals.
    pmDefinicje->popup(bDefinicje->mapToGlobal(QPoint(0, bDefinicje->height())));
}

void TfrmLimityEdFrame::acZastapLimityExecute()
{
    m_logic.ZastapIstniejace();
    Pokaz();
}

void TfrmLimityEdFrame::acDodajDoLimitowExecute()
{
    m_logic.DodajDoIstniejacych();
    Pokaz();
}

// Redraws only if limits are open and the logic reports that it refreshed; otherwise the grid and
// its selection stay untouched.
void TfrmLimityEdFrame::odswiez()
{
    if (m_logic.Active() && m_logic.Odswiez())
        Pokaz();
}

} // namespace vask::discounts::limits
