/*
 * Builds the goods list window, a modal chooser wrapped around the same window, and the module
 * object that joins both to the goods logic. A filter change goes one way: czytajFiltr copies the
 * widgets into m_logika, the logic refreshes its list, and pokazWiersze brings columns, selection
 * and action states back in line. Grid and list keep their current rows in step through a pair of
 * signals, while m_doEvents and m_zaznaczanie mute reactions to changes made by code.
 * TKartotekaPozTow owns the module, creates item cards for it and hands it the scanned bar codes.
 */
#include "goods/card/ui/fpoztowadmin.h"

#include "admin/uprawnienia.h"
#include "core/ui/actionopeners.h"
#include "core/settings/stationvars.h"
#include "core/settings/regaccess.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/searchdbgrid.h"
#include "db/session/mainodac.h"
#include "devices/cards/bcodereasubject.h"
#include "goods/card/ui/fedpoztow.h"
#include "goods/card/ui/fpoztowgtu.h"
#include "goods/dictionaries/ui/ftyppoztow.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "goods/prices/ui/fnarzut.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vask::goods {

namespace {

// A valid handle wins, otherwise the main data module's session is used, and without that module
// the result is an invalid handle. isValid() only tells that a driver is set, so a closed
// connection is returned as it is.
QSqlDatabase sesja(QSqlDatabase db)
{
    if (db.isValid())
        return db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// Answers false both for a missing value and when there is no global settings object, so an
// optional feature stays hidden by default.
bool ustawienie(const QString &sekcja, const QString &nazwa)
{
    TRegAccess *g = GlobalRegAccess();
    return g && g->ReadBool(sekcja, nazwa, false);
}

// The grid over the list's pages: Up and Page Up at the top of the rows held
// fetch the rows before them, Ctrl+Home goes to the first row of the list.
// (Scrolling the bar to either end fetches too: followBrowseWindow.)
class TSiatkaPozTow : public QTableView
{
public:
    TSiatkaPozTow(TVxlQuery *lista, QWidget *parent) : QTableView(parent), m_lista(lista)
    {
        // setModel installs a new selection model. The window's connections to selectionModel()
        // must therefore be made after this, and another setModel later would leave them on the
        // old one.
        setModel(lista);
        followBrowseWindow(this, lista);
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // With nothing left to fetch before the rows held, the cursor moves as in a plain table.
        if (m_lista->canFetchBefore()) {
            const int kolumna = std::max(0, currentIndex().column());
            if (action == MoveHome && (modifiers & Qt::ControlModifier)) {
                // The base class would only reach the first row held, so the list is moved to its
                // real start and row 0 is returned directly.
                m_lista->First();
                return model()->index(0, kolumna);
            }
            // The lower bound of 1 keeps the division on the next line from dividing by zero.
            const int wiersz = std::max(1, verticalHeader()->defaultSectionSize());
            // The step is 1 for Up and a viewport's worth of rows for Page Up: 400 pixels with
            // rows of 25 give 16. Other actions give 0 and fetch nothing.
            const int krok = action == MoveUp ? 1 : action == MovePageUp ? std::max(1, viewport()->height() / wiersz) : 0;
            // With a step of 16, row 10 would land at -6, so rows are fetched first; row 20 lands
            // at 4 and needs none. The new rows come in above the current one, which gives the
            // base class room to move.
            if (krok > 0 && currentIndex().row() - krok < 0)
                m_lista->fetchBefore();
        }
        return QTableView::moveCursor(action, modifiers);
    }

private:
    TVxlQuery *m_lista;
};

} // namespace

// m_logika is built from m_db, and members are initialised in the order of their declaration, so
// m_db must stay declared before it.
TfPozTowAdmin::TfPozTowAdmin(QSqlDatabase session, QWidget *parent, bool tekstyWgKlucza)
    : QWidget(parent), m_db(sesja(session)), m_logika(m_db)
{
    // A reference to the logic's own texts: what is changed here must be set before the captions
    // below are read from it.
    TTekstyPozTowAdmin &tx = m_logika.Teksty;
    if (tekstyWgKlucza) {
        tx.Wczytaj();
    } else {
        // The chooser's own titles.
        tx.ColNazwa = QStringLiteral("Nazwa artykułu");
        tx.ColCena = QStringLiteral("Cena sprz.");
        tx.ColSWW = QStringLiteral("PKWiU");
        tx.ColNazwaKody = QStringLiteral("Nazwa art.");
    }
    setWindowTitle(tx.Caption);
    // close() destroys the window, so an owner that keeps a pointer to it has to switch this off,
    // as TfPozTowWyb does.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *main = new QHBoxLayout(this);
    frmTree = new TfrmPozTowTree(this);
    frmTree->SetSession(m_db);
    main->addWidget(frmTree, 1);
    auto *right = new QVBoxLayout;
    main->addLayout(right, 3);

    auto *boxes = new QGridLayout;
    // The state is set while nothing is connected yet, so building the boxes does not refresh the
    // list.
    auto box = [&](const QString &text, bool on, int r, int c) {
        auto *b = new QCheckBox(text, this);
        b->setChecked(on);
        boxes->addWidget(b, r, c);
        return b;
    };
    const bool warsztat = StationVars().Rodzaj == 3;
    cbArtykuly = box(tx.CbArtykuly, true, 0, 0);
    cbPrasa = box(tx.CbPrasa, true, 0, 1);
    cbPaliwa = box(warsztat ? tx.CbPlynyEksp : tx.CbPaliwa, true, 0, 2);
    cbPPN = box(tx.CbPPN, true, 0, 3);
    cbUslugi = box(tx.CbUslugi, true, 0, 4);
    cbKomplety = box(tx.CbKomplety, true, 1, 0);
    cbSurowce = box(tx.CbSurowce, true, 1, 1);
    cbZlozone = box(tx.CbZlozone, true, 1, 2);
    cbOpakowania = box(tx.CbOpakowania, true, 1, 3);
    bWszystkie = new QPushButton(QStringLiteral("-"), this);
    boxes->addWidget(bWszystkie, 1, 4);
    cbTowaryNP = box(tx.CbTowaryNP, false, 2, 0);
    cbStanyZerowe = box(tx.CbStanyZerowe, true, 2, 1);
    cbPremiowane = box(tx.CbPremiowane, false, 2, 2);
    cbPozaCentrala = box(tx.CbPozaCentrala, false, 2, 3);
    cbPokazUsuniete = box(tx.CbPokazUsuniete, false, 2, 4);
    right->addLayout(boxes);
    // Hidden boxes still count with their state.
    const bool surowce = ustawienie(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Surowce"));
    cbSurowce->setVisible(surowce);
    cbZlozone->setVisible(surowce);
    cbOpakowania->setVisible(ustawienie(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Opakowania")));
    cbPremiowane->setVisible(ustawienie(QStringLiteral("Sprzedaz"), QStringLiteral("Premiowane")));
    TRegAccess *g = GlobalRegAccess();
    // The mere presence of the value shows the box, whatever it holds. czytajFiltr later derives
    // KolumnaCID from this visibility.
    cbPozaCentrala->setVisible(g && g->ValueExists(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID")));

    auto *order = new QHBoxLayout;
    cbKolejnosc = new QComboBox(this);
    // The position is the sort code: currentIndex() goes straight into m_logika.Kolejnosc and is
    // compared with KolejnoscKolumny. Reordering these entries would change what each of them
    // sorts by.
    cbKolejnosc->addItems({tx.SortNazwa, tx.SortIndeks, tx.SortKodKresk, tx.SortCena, tx.SortVAT});
    eSzukaj = new QLineEdit(this);
    order->addWidget(cbKolejnosc);
    order->addWidget(eSzukaj, 1);
    right->addLayout(order);

    grid = new TSiatkaPozTow(m_logika.Lista(), this);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        buttons->addWidget(b);
        return b;
    };
    bNowa = button(tx.AcNowa);
    bEdytuj = button(tx.AcEdytuj);
    bPokaz = button(tx.AcPokaz);
    bUsun = button(tx.AcUsun);
    bEdytujGTU = button(tx.AcEdytujGTU);
    bNarzutGrupy = button(tx.AcNarzutGrupy);
    bNarzutPozycji = button(tx.AcNarzutPozycji);
    bCenaBazowa = button(tx.AcCenaBazowa);
    bZamknij = button(tx.AcZamknij);
    right->addLayout(buttons);

    // Ties a menu entry, a shortcut and an optional button to one action. The button triggers the
    // action instead of calling the function, so a disabled action blocks all three ways in.
    auto akcja = [this](const QString &text, const QKeySequence &key, QPushButton *b, std::function<void()> run) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // The key works only while the focus is in this window or its children, so the same F
            // keys stay free for other windows.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        connect(a, &QAction::triggered, this, std::move(run));
        if (b)
            connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return a;
    };
    acNew = akcja(tx.AcNowa, QKeySequence(Qt::Key_F5), bNowa, [this] { m_logika.Nowa(); });
    acEdit = akcja(tx.AcEdytuj, QKeySequence(Qt::Key_F4), bEdytuj, [this] { m_logika.Edytuj(); });
    acShow = akcja(tx.AcPokaz, QKeySequence(Qt::Key_F3), bPokaz, [this] { m_logika.Pokaz(); });
    acDelete = akcja(tx.AcUsun, QKeySequence(Qt::Key_F8), bUsun, [this] {
        // Deleting changes the rows, so the selection, the action states and the delete caption
        // are read again afterwards.
        m_logika.Usun();
        pokazWiersze();
    });
    acEditGTU = akcja(tx.AcEdytujGTU, {}, bEdytujGTU, [this] { edytujGTU(); });
    acGrupaNarzut = akcja(tx.AcNarzutGrupy, {}, bNarzutGrupy, [this] {
        // Without a group chosen in the tree the dialog has nothing to change.
        if (!m_logika.NarzutGrupyDostepny())
            return;
        // The id comes from the filter as last read and the name from the tree's current node;
        // SelectionChanged refreshes the filter, which keeps the two together.
        const QTreeWidgetItem *node = frmTree->tvPozTow->currentItem();
        OtworzNarzutGrupy(m_logika.Filtr.GrupaID, node ? node->text(0) : QString());
    });
    acNarzutPozTow = akcja(tx.AcNarzutPozycji, {}, bNarzutPozycji, [this] {
        const auto w = m_logika.BiezacyWiersz();
        OtworzNarzutPozycji(w ? w->ID : 0, w ? w->Nazwa : QString());
    });
    acCenaBazowa = akcja(tx.AcCenaBazowa, {}, bCenaBazowa, [this] {
        const auto w = m_logika.BiezacyWiersz();
        OtworzCeneBazowa(w ? w->ID : 0, w ? w->Nazwa : QString());
    });
    acSelectAll = akcja(tx.AcZaznaczWszystko, QKeySequence(Qt::CTRL | Qt::Key_W), nullptr, [this] { zaznaczWszystko(); });
    acClose = akcja(tx.AcZamknij, QKeySequence(Qt::Key_Escape), bZamknij, [this] { close(); });
    pmPozTow = new QMenu(this);
    pmPozTow->addAction(acSelectAll);
    pmPozTow->addSeparator();
    pmPozTow->addActions({acNew, acShow, acEdit, acDelete});
    // For a scroll area this signal gives viewport coordinates, so mapping from the grid itself
    // would shift the menu by the header's height.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmPozTow->popup(grid->viewport()->mapToGlobal(p)); });

    // The openers are replaceable function members; these defaults run a modal dialog on the stack
    // that is gone when the call returns.
    OtworzNarzutGrupy = [this](qint32 grupaId, const QString &grupa) {
        TFNarzutGrupy d(m_db, this);
        d.GrupaID = grupaId;
        d.Grupa = grupa;
        d.exec();
    };
    OtworzNarzutPozycji = [this](qint32 id, const QString &nazwa) {
        TFPozTowNarzut d(m_db, this);
        d.PozTowID = id;
        d.PozTowNazwa = nazwa;
        d.exec();
    };
    OtworzCeneBazowa = [this](qint32 id, const QString &nazwa) {
        TFCenaBazowa d(m_db, this);
        d.SetPozTowNazwa(nazwa);
        d.SetPozTowID(id);
        d.exec();
    };
    // The ticks are copied out before the dialog is destroyed, after a cancel as well, so the
    // logic must judge by the returned code whether to use them.
    m_logika.OknoGTU = [this](std::array<bool, LiczbaGrupGTU> *grupy) {
        TfPozTowGTU d(this);
        const int wynik = d.exec();
        *grupy = d.Lista()->Zaznaczone();
        return wynik;
    };

    for (QCheckBox *b : {cbArtykuly, cbPaliwa, cbPPN, cbUslugi, cbKomplety, cbSurowce, cbZlozone, cbOpakowania,
                         cbTowaryNP, cbStanyZerowe, cbPremiowane})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (m_doEvents)
                Odswiez();
        });
    // These three refresh without asking m_doEvents, so code that changes them quietly has to
    // block their signals, as wszystkie does for cbPrasa.
    for (QCheckBox *b : {cbPrasa, cbPokazUsuniete, cbPozaCentrala})
        connect(b, &QCheckBox::toggled, this, [this] { Odswiez(); });
    connect(cbKolejnosc, &QComboBox::currentIndexChanged, this, [this] { Odswiez(); });
    connect(frmTree, &TfrmPozTowTree::SelectionChanged, this, [this] { Odswiez(); });
    connect(bWszystkie, &QPushButton::clicked, this, [this] { wszystkie(); });
    // Each keystroke restarts the 700 ms, so only a pause searches: letters typed at 0 and 300 ms
    // give one search at 1000 ms.
    SzukajTO.setSingleShot(true);
    SzukajTO.setInterval(700);
    connect(&SzukajTO, &QTimer::timeout, this, [this] { szukaj(eSzukaj->text()); });
    connect(eSzukaj, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (eSzukaj->hasFocus()) {
            SzukajTO.start();
            return;
        }
        // Text set by code, without the focus in the field, is searched at once. The stop drops a
        // search still pending from typing, which would otherwise run a second time.
        SzukajTO.stop();
        szukaj(t);
    });
    // The grid and the list follow each other's current row; a move made by
    // the list (a locate, a refresh) selects the row it lands on.
    TListaPozTow *lista = m_logika.Lista();
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        // An invalid index arrives when the grid loses its current row, for instance on a model
        // reset, and must not reach the list as row -1.
        if (i.isValid())
            m_logika.UstawBiezacy(i.row());
    });
    connect(lista, &TVxlQuery::currentRowChanged, this, [this, lista](int r) {
        // The equality test ends the loop between the two handlers: after a move in the grid the
        // list's echo finds the grid already on row r. The range test drops rows the model does
        // not hold.
        if (r < 0 || r >= lista->rowCount() || grid->currentIndex().row() == r)
            return;
        const QModelIndex i = lista->index(r, std::max(0, grid->currentIndex().column()));
        // ClearAndSelect replaces the whole selection, so a move made by the list also ends the
        // state in which everything is selected.
        grid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid->scrollTo(i);
    });
    // A selection change outside m_zaznaczanie means the rows were picked by hand or by a move, so
    // "all selected" no longer holds.
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_zaznaczanie)
            m_logika.ZaznaczoneWszystkie = false;
        czytajZaznaczone();
    });
    // Rows fetched or dropped before the selection renumber it; while every
    // row is selected, the rows fetched are selected too.
    connect(lista, &QAbstractItemModel::rowsInserted, this, [this, lista](const QModelIndex &, int first, int last) {
        if (m_logika.ZaznaczoneWszystkie && !m_logika.Zaznaczone.isEmpty()) {
            // Without the flag the select() below would reach the selectionChanged handler and
            // clear ZaznaczoneWszystkie, and the next rows fetched would stay unselected.
            m_zaznaczanie = true;
            grid->selectionModel()->select(QItemSelection(lista->index(first, 0), lista->index(last, 0)),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            m_zaznaczanie = false;
        }
        // Inserting rows shifts the selected ones without a selectionChanged: after 50 rows come
        // in on top, row 3 is row 53. The stored numbers would then point at other items.
        czytajZaznaczone();
    });
    connect(lista, &QAbstractItemModel::rowsRemoved, this, [this] { czytajZaznaczone(); });
    // The header forgets its hidden columns when the list is opened anew.
    connect(lista, &QAbstractItemModel::modelReset, this, [this] { ukryjKolumny(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { kliknietaKolumna(c); });
    connect(grid, &QTableView::doubleClicked, this, [this] {
        // Double click obeys the same rights as the button and does nothing in the chooser, where
        // editing is hidden.
        if (acEdit->isEnabled() && acEdit->isVisible())
            acEdit->trigger();
    });

    // The tree is opened before the first refresh because czytajFiltr takes the department and
    // group ids from it.
    frmTree->Open();
    Odswiez();
    m_doEvents = true;
}

TfPozTowAdmin::~TfPozTowAdmin() = default;

void TfPozTowAdmin::UkryjOperacje()
{
    // dostepnosc sets visibility again after every refresh, so the flag is what keeps the buttons
    // hidden; setVisible alone would last until the next one.
    m_operacje = false;
    for (QWidget *w : {static_cast<QWidget *>(bNowa), static_cast<QWidget *>(bEdytuj), static_cast<QWidget *>(bUsun),
                       static_cast<QWidget *>(bPokaz), static_cast<QWidget *>(bNarzutGrupy),
                       static_cast<QWidget *>(cbPokazUsuniete)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    // Unticking refreshes the list only if the box was ticked, which is why dostepnosc is called
    // explicitly afterwards.
    cbPokazUsuniete->setChecked(false);
    dostepnosc();
}

// Sets action and button together from two questions: m_operacje decides whether the editing ones
// are shown at all, the user's rights whether a shown one is enabled. It runs after each refresh,
// since the delete caption and the group markup depend on the logic's current state.
void TfPozTowAdmin::dostepnosc()
{
    // Without the right bit of section 12 the action is off.
    auto ustaw = [](QAction *a, QPushButton *b, bool widoczna, bool dostepna) {
        a->setVisible(widoczna);
        a->setEnabled(widoczna && dostepna);
        b->setVisible(widoczna);
        b->setEnabled(widoczna && dostepna);
    };
    auto prawo = [](quint32 maska) { return SprawdzUprawnienia(Right::all(12, maska)); };
    ustaw(acNew, bNowa, m_operacje, prawo(0x0004));
    ustaw(acEdit, bEdytuj, m_operacje, prawo(0x0002));
    ustaw(acShow, bPokaz, m_operacje, true);
    ustaw(acDelete, bUsun, m_operacje, prawo(0x0002));
    // Needs both the right and a group the logic accepts; the action's own handler asks about the
    // group once more before opening the dialog.
    ustaw(acGrupaNarzut, bNarzutGrupy, m_operacje, m_logika.NarzutGrupyDostepny() && prawo(0x0020));
    ustaw(acEditGTU, bEdytujGTU, true, prawo(0x0002));
    ustaw(acNarzutPozTow, bNarzutPozycji, true, prawo(0x0080));
    ustaw(acCenaBazowa, bCenaBazowa, true, prawo(0x0100));
    // The context menu's delete entry follows the button.
    acDelete->setText(m_logika.NapisUsun());
    bUsun->setText(m_logika.NapisUsun());
}

// Copies the whole state of the widgets into the logic, which never reads them itself. Odswiez,
// Ustaw and SetOnBarCode call it first so that the logic does not work with an older filter.
void TfPozTowAdmin::czytajFiltr()
{
    TFiltrPozTow &f = m_logika.Filtr;
    f.Artykuly = cbArtykuly->isChecked();
    f.Prasa = cbPrasa->isChecked();
    f.Paliwa = cbPaliwa->isChecked();
    f.PPN = cbPPN->isChecked();
    f.Uslugi = cbUslugi->isChecked();
    f.Komplety = cbKomplety->isChecked();
    f.Surowce = cbSurowce->isChecked();
    f.TowZlozone = cbZlozone->isChecked();
    f.OpakZwrotne = cbOpakowania->isChecked();
    f.TowaryNP = cbTowaryNP->isChecked();
    f.StanyZerowe = cbStanyZerowe->isChecked();
    f.Premiowane = cbPremiowane->isChecked();
    f.PozaCentrala = cbPozaCentrala->isChecked();
    f.PokazUsuniete = cbPokazUsuniete->isChecked();
    f.DzialID = frmTree->GetDzialID();
    f.GrupaID = frmTree->GetGrupaID();
    m_logika.Kolejnosc = cbKolejnosc->currentIndex();
    m_logika.TekstSzukania = eSzukaj->text();
    // isVisibleTo ignores whether the window is on screen. The constructor refreshes before the
    // window is shown, when isVisible() would be false even for a box that is not hidden.
    m_logika.KolumnaCID = cbPozaCentrala->isVisibleTo(this);
}

void TfPozTowAdmin::Odswiez()
{
    czytajFiltr();
    m_logika.Odswiez();
    pokazWiersze();
}

void TfPozTowAdmin::pokazWiersze()
{
    ukryjKolumny();
    czytajZaznaczone();
    dostepnosc();
}

void TfPozTowAdmin::ukryjKolumny()
{
    const bool marza = SprawdzUprawnienia(Right::all(12, 0x0400));
    const QList<TKolumnaPozTow> &k = Kolumny();
    // Columns are matched by position, so Kolumny() must have the same order as the model's
    // columns; kliknietaKolumna relies on this too.
    for (int c = 0; c < k.size(); ++c)
        grid->setColumnHidden(c, !marza && (k[c] == KlMarza || k[c] == KlZakupNetto));
}

void TfPozTowAdmin::czytajZaznaczone()
{
    QList<int> rows;
    for (const QModelIndex &i : grid->selectionModel()->selectedRows())
        rows << i.row();
    // selectedRows() promises no order, so the numbers are sorted to give the logic an ascending
    // list.
    std::sort(rows.begin(), rows.end());
    m_logika.Zaznaczone = rows;
}

// The button's caption is its state. It starts as "-", so the first click unticks the nine type
// boxes and turns it to "+", and the next click ticks them again. The remaining boxes keep their
// state.
void TfPozTowAdmin::wszystkie()
{
    const bool on = bWszystkie->text() == QLatin1String("+");
    m_doEvents = false;
    for (QCheckBox *b : {cbArtykuly, cbPrasa, cbPaliwa, cbPPN, cbUslugi, cbKomplety, cbSurowce, cbZlozone, cbOpakowania}) {
        // Blocking the signals leaves one refresh at the end instead of one per box. It is needed
        // for cbPrasa above all, whose handler does not look at m_doEvents.
        QSignalBlocker blok(b);
        b->setChecked(on);
    }
    bWszystkie->setText(on ? QStringLiteral("-") : QStringLiteral("+"));
    m_doEvents = true;
    Odswiez();
}

void TfPozTowAdmin::zaznaczWszystko()
{
    // Held until the end, because selectAll() reaches the selectionChanged handler, which would
    // otherwise clear the flag for "all selected".
    m_zaznaczanie = true;
    m_logika.ZaznaczWszystko();
    if (m_logika.Biezacy() >= 0) {
        grid->selectAll();
        // NoUpdate moves the current row to the top without collapsing the selection just made.
        grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        grid->scrollToTop();
    }
    m_zaznaczanie = false;
}

void TfPozTowAdmin::edytujGTU()
{
    // The row number is kept, not the item's id. If the list is shorter afterwards and the row is
    // gone, the position is left alone.
    const int biezacy = m_logika.Biezacy();
    grid->setUpdatesEnabled(false);
    m_logika.EdytujGTU();
    grid->setUpdatesEnabled(true);
    if (biezacy >= 0 && biezacy < grid->model()->rowCount())
        grid->selectionModel()->setCurrentIndex(grid->model()->index(biezacy, 0), QItemSelectionModel::NoUpdate);
}

void TfPozTowAdmin::kliknietaKolumna(int kolumna)
{
    if (kolumna < 0 || kolumna >= Kolumny().size())
        return;
    const int k = KolejnoscKolumny(Kolumny()[kolumna]);
    // A negative code marks a column the list cannot be sorted by. Clicking the column already
    // sorted by changes nothing, so there is no reversed order.
    if (k < 0 || k == cbKolejnosc->currentIndex())
        return;
    cbKolejnosc->setCurrentIndex(k); // refreshes
}

void TfPozTowAdmin::szukaj(const QString &tekst)
{
    // By name the typed text restricts the list; the other orders move to
    // the first match.
    m_logika.Szukaj(tekst);
    // Only the order by name changes which rows are held, so only then are selection and action
    // states read again; in the other orders the current row alone moves.
    if (m_logika.Kolejnosc == KolNazwa)
        pokazWiersze();
}

void TfPozTowAdmin::Ustaw(qint32 id)
{
    czytajFiltr();
    m_logika.Ustaw(id);
    pokazWiersze();
}

void TfPozTowAdmin::SetOnBarCode(const QString &kod)
{
    czytajFiltr();
    m_logika.SetOnBarCode(kod);
    pokazWiersze();
}

// Reports the current row and not the marked ones; 0 means there is none.
qint32 TfPozTowAdmin::GetSelectedPozTowID() const
{
    const auto w = m_logika.BiezacyWiersz();
    return w ? w->ID : 0;
}

QString TfPozTowAdmin::GetSelectedPozTowName() const
{
    const auto w = m_logika.BiezacyWiersz();
    return w ? w->Nazwa : QString();
}

qint16 TfPozTowAdmin::GetSelectedTypPoztow() const
{
    const auto w = m_logika.BiezacyWiersz();
    return w ? w->TypPozTow : 0;
}

// The chooser.

TfPozTowWyb::TfPozTowWyb(QSqlDatabase session, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybierz asortyment"));
    auto *l = new QVBoxLayout(this);
    m_lista = new TfPozTowAdmin(session, this, false);
    // The dialog keeps m_lista between showings, so closing the list must not delete it.
    m_lista->setAttribute(Qt::WA_DeleteOnClose, false);
    m_lista->setWindowFlags(Qt::Widget);
    l->addWidget(m_lista);
    m_lista->UkryjOperacje();
    bWybierz = new QPushButton(QStringLiteral("Wy&bierz"), this);
    QFont f = bWybierz->font();
    f.setBold(true);
    bWybierz->setFont(f);
    l->addWidget(bWybierz);
    // Removes the list's own close() from the action. Escape and the close button both go through
    // acClose, so from here on they reject the dialog instead of closing the list inside it.
    disconnect(m_lista->acClose, &QAction::triggered, m_lista, nullptr);
    connect(m_lista->acClose, &QAction::triggered, this, &QDialog::reject);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
}

namespace {
// One chooser serves all calls, so its filters, tree position and current row carry over from one
// showing to the next.
TfPozTowWyb *g_wybor = nullptr;
bool g_pokazany = false;
} // namespace

// The session counts only when the chooser is created; later calls reuse the first one until
// ZwolnijWyborAsortymentu. The pointer given out through wybor stays valid until then as well, so
// the selected item can be read after the call.
bool PokazWyborAsortymentu(QSqlDatabase session, TfPozTowWyb **wybor)
{
    if (!g_wybor) {
        g_wybor = new TfPozTowWyb(session);
        g_pokazany = false;
    } else if (g_pokazany) {
        // Every showing after the first moves one row on.
        TListaPozTow *l = g_wybor->Lista()->Logika().Lista();
        if (l->Active())
            l->MoveBy(1);
    }
    g_pokazany = true;
    if (wybor)
        *wybor = g_wybor;
    return g_wybor->exec() == QDialog::Accepted;
}

void ZwolnijWyborAsortymentu()
{
    // Deleting null is harmless, so this may be called without a chooser. g_pokazany needs no
    // reset here, since creating the next chooser clears it.
    delete g_wybor;
    g_wybor = nullptr;
}

// The module.

namespace {

// Lets the module drive a card window through an interface. The window lives inside the adapter,
// so its fields can still be read and stored after exec() has returned.
class TKartaModulu : public IKartaModulu
{
public:
    TKartaModulu(QSqlDatabase db, TModulPozTow &modul, QWidget *parent, QWidget **aktywna)
        : m_modul(modul), m_okno(db, modul, parent), m_aktywna(aktywna)
    {
    }
    // The body runs before m_okno is destroyed, so the shared pointer is null before the window
    // starts to go.
    ~TKartaModulu() override { *m_aktywna = nullptr; }

    bool Wykonaj(const db::TRecPozTow &rec, bool nowy, bool zmiana) override
    {
        m_okno.SetData(rec, nowy, zmiana);
        *m_aktywna = &m_okno;
        return m_okno.exec() == QDialog::Accepted;
    }
    void GetData(db::TRecPozTow &rec) override { m_okno.GetData(rec); }
    // Either page may be absent and is then skipped; the set page is stored before the recipe
    // page.
    void ZapiszStrony(QSqlDatabase db, qint32 id) override
    {
        for (IStronaKarty *s : {m_okno.Karta().StronaKompletu(), m_okno.Karta().StronaZlozonego()})
            if (s)
                s->Zapisz(db, id);
    }
    void ZakonczStrony() override
    {
        for (IStronaKarty *s : {m_okno.Karta().StronaKompletu(), m_okno.Karta().StronaZlozonego()})
            if (s)
                s->Zakoncz();
    }
    // The remarks lose their outer spaces here, so text of blanks alone is stored as an empty
    // string.
    bool ZapiszUwagi(qint32 id) override { return m_okno.ZapiszUwagi(id, m_okno.Uwagi().trimmed()); }
    void ZapiszGTU(qint32 id) override { m_okno.ZapiszGTU(id); }
    void ZapiszOpakowanieId(qint32 id) override { m_okno.ZapiszOpakowanieId(id, m_okno.OpakowanieZwrotneID()); }
    void ZapiszJednorazoweId(qint32 id) override { m_okno.ZapiszJednorazoweId(id, m_okno.JednorazoweId()); }
    void RefreshBarCode() override { m_okno.RefreshBarCode(); }
    bool PrzekazKod(const QString &kod) override
    {
        // invokeMethod answers false when the object has no such invokable method, and the next
        // receiver is tried. A true answer means the call was made, not that the code matched an
        // item. The first receiver to take the code ends the search.
        for (QObject *o : {m_modul.WybPozTow, m_modul.TowZlozonyEdit})
            if (o && QMetaObject::invokeMethod(o, "SetBarCode", Q_ARG(QString, kod)))
                return true;
        // The set page's component chooser, then the recipe page's raw-material dialog.
        for (IStronaKarty *s : {m_okno.Karta().StronaKompletu(), m_okno.Karta().StronaZlozonego()})
            if (s && s->PrzekazKod(kod))
                return true;
        return false;
    }

private:
    TModulPozTow &m_modul;
    TfEdPozTow m_okno;
    QWidget **m_aktywna;
};

} // namespace

TKartotekaPozTow::TKartotekaPozTow(int parametr, QSqlDatabase session, QWidget *windowParent)
    : m_parametr(parametr), m_db(sesja(session)), m_windowParent(windowParent)
{
    PokazCzekanie = [](const QString &tekst) { ShowWaitingWin(tekst); };
    UkryjCzekanie = [] { HideWaitingWin(); };
}

TKartotekaPozTow::~TKartotekaPozTow() = default;

void TKartotekaPozTow::Uruchom()
{
    m_modul = std::make_unique<TModulPozTow>(m_db, CzytajUstawieniaPozTow(StationVars()));
    // The windows are attached before the module starts, so it can already ask for them while
    // starting.
    m_modul->SetOkna(this);
    m_modul->Uruchom();
    // Created after the module, because its callback passes each scan to m_modul.
    m_obserwator = std::make_unique<devices::TBarCodeNotifier>();
    m_obserwator->OnReadBarCode = [this](QObject *, const QString &kod, bool &) {
        if (m_modul)
            m_modul->OdczytKodu(kod);
    };
    // Only parameter 12 opens the list; with any other the module runs without a window, which is
    // why the methods below test m_okno.
    if (m_parametr != 12)
        return;
    m_okno = new TfPozTowAdmin(m_db, m_windowParent);
    m_okno->SetControl(m_modul.get());
    BindWindow(m_okno, true);
}

TControlObj *TKartotekaPozTow::Zamknij()
{
    // The notifier goes first, so no scan can reach the module while it is closing.
    m_obserwator.reset();
    if (m_modul)
        m_modul->Zamknij();
    return this;
}

void TKartotekaPozTow::Czekaj(const QString &tekst)
{
    if (PokazCzekanie)
        PokazCzekanie(tekst);
}

void TKartotekaPozTow::KoniecCzekania()
{
    if (UkryjCzekanie)
        UkryjCzekanie();
}

bool TKartotekaPozTow::WybierzTyp(qint16 *typ)
{
    QList<int> typy{1, 2, 4, 8, 16};
    if (m_modul->Ustawienia().Opakowania)
        typy << 32;
    // Type 32 sits between 16 and 64 only when returnable packaging is on, so positions shift: 64
    // has index 6 with it and 5 without.
    typy << 64 << 128;
    TfTypPozTow d(typy, m_okno);
    const int poz = int(typy.indexOf(*typ));
    // A type not in the list, such as 32 with the packaging setting off, falls back to index 1,
    // the entry for type 2. On cancel *typ keeps its old value.
    d.SetPozycja(poz >= 0 ? poz : 1);
    if (d.exec() != QDialog::Accepted)
        return false;
    *typ = qint16(d.Typ());
    return true;
}

std::unique_ptr<IKartaModulu> TKartotekaPozTow::UtworzKarte(TModulPozTow &modul)
{
    // The card receives the address of m_karta and writes to it from its destructor, so it must be
    // destroyed before this object.
    return std::make_unique<TKartaModulu>(m_db, modul, m_okno, &m_karta);
}

void TKartotekaPozTow::Ustaw(qint32 id)
{
    if (m_okno)
        m_okno->Ustaw(id);
}

void TKartotekaPozTow::SetOnBarCode(const QString &kod)
{
    if (m_okno)
        m_okno->SetOnBarCode(kod);
}

bool TKartotekaPozTow::PodajKodKreskowy(QString *kod, qint32 *ilosc)
{
    bool valid = true;
    // The open card is the parent if there is one, otherwise the list, so the prompt appears above
    // the window in use. Both pointers are dereferenced and must not be null.
    return goods::PodajKodKreskowy(*kod, *ilosc, valid, m_karta ? m_karta : m_okno);
}

bool TKartotekaPozTow::OknoAktywne()
{
    QWidget *a = QApplication::activeWindow();
    if (!a)
        return false;
    // The list counts as active also when it is embedded, because its top-level window is
    // compared. Another dialog opened above the card is itself the active window, and the answer
    // is then false.
    return (m_karta && a == m_karta) || (m_okno && (a == m_okno->window() || m_okno->isActiveWindow()));
}

void RegisterKartotekaOpeners(ActionOpeners &openers)
{
    // The object is created with new and returned as a raw pointer, so the caller takes it over.
    // The argument becomes m_parametr, so opening with 12 shows the list.
    openers.RegisterModule(QStringLiteral("acPozTow"), [](int arg) -> TControlObj * { return new TKartotekaPozTow(arg); });
}

} // namespace vask::goods
