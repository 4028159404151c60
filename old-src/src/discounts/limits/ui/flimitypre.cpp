/*
 * Implements two dialogs: a list of predefined limit sets, and an editor of one set with a tab for
 * one-off limits and a tab for renewable ones. Both are views over logic objects that hold the
 * rows and the current position. Handlers acting on a row first pass the grid's current row to the
 * logic, then run the operation, then call Pokaz() to refill the grid. Callbacks installed in the
 * constructors let the logic open the next window: the list opens the set editor, and the editor
 * opens the dialog of a single limit.
 */
#include "discounts/limits/ui/flimitypre.h"

#include "core/ui/listawyboru.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/tablegrid.h"
#include "discounts/limits/ui/flimityeddlg.h"
#include "discounts/limits/ui/limitywidgets.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::discounts::limits {

// --- the set editor ---

TfLimityPreEditDlg::TfLimityPreEditDlg(TfLimityPreEdit &edit, QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_edit(edit)
{
    setWindowTitle(QStringLiteral("Edycja limitu predefiniowanego"));
    auto *lblNazwa = new QLabel(QStringLiteral("Nazwa zestawu limitów"), this);
    eNazwa = new QLineEdit(this);
    eNazwa->setMaxLength(30);
    // The name is filled in before textChanged is connected, so opening the window does not call
    // SetNazwa().
    eNazwa->setText(m_edit.Nazwa());
    lblNazwa->setBuddy(eNazwa);

    mdJednorazowe = new QStandardItemModel(0, 3, this);
    mdJednorazowe->setHorizontalHeaderLabels({QStringLiteral("Rodz"), QStringLiteral("Wielkość limitu"), QStringLiteral("Zakres")});
    mdOdnawialne = new QStandardItemModel(0, 6, this);
    mdOdnawialne->setHorizontalHeaderLabels({QStringLiteral("Rodz"), QStringLiteral("Zakres"), QStringLiteral("Miesięczny"),
                                             QStringLiteral("Tygodniowy"), QStringLiteral("Dzienny"), QStringLiteral("Wizyty")});
    pcLimity = new QTabWidget(this);
    // Builds one tab and hands its grid and navigator back through the reference parameters. Both
    // tabs share the same slots, which find the right grid through grid().
    auto page = [this](QStandardItemModel *model, QTableView *&grid, TNawigatorLimitow *&nav, const QString &title) {
        auto *w = new QWidget(pcLimity);
        grid = new QTableView(w);
        UstawSiatkeWyboru(grid, model);
        nav = new TNawigatorLimitow(grid, w);
        auto *l = new QVBoxLayout(w);
        l->addWidget(grid, 1);
        l->addWidget(nav);
        pcLimity->addTab(w, title);
        // The grid must have its model by now: selectionModel() is null without one, and a later
        // setModel() would replace it and drop this connection.
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfLimityPreEditDlg::naBiezacy);
        connect(grid, &QTableView::doubleClicked, this, &TfLimityPreEditDlg::bEdycjaClick);
        connect(nav, &TNawigatorLimitow::odswiez, this, [this] {
            BezpiecznieWykonaj(this, [this] {
                // The set is reread by its ID, and the grid is redrawn only when Odswiez() returns
                // true.
                if (m_edit.Odswiez(m_edit.ZestawID()))
                    Pokaz();
            });
        });
    };
    // The order of these two calls fixes the tab indexes, 0 for one-off and 1 for renewable, which
    // the currentChanged handler relies on.
    page(mdJednorazowe, grJednorazowe, nvJednorazowe, QStringLiteral("Limity jednorazowe"));
    page(mdOdnawialne, grOdnawialne, nvOdnawialne, QStringLiteral("Limity odnawialne"));

    bDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    bEdycja = new QPushButton(QStringLiteral("Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    // Its caption depends on the mode and is set in SetReadOnly().
    bAnuluj = new QPushButton(this);

    auto *top = new QHBoxLayout;
    top->addWidget(lblNazwa);
    top->addWidget(eNazwa, 1);
    auto *actions = new QHBoxLayout;
    for (QPushButton *b : {bDodaj, bEdycja, bUsun})
        actions->addWidget(b);
    actions->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(pcLimity, 1);
    main->addLayout(actions);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));

    // These callbacks use this window as parent, so they may be called only while it exists.
    m_edit.editJedn = [this, db](TfLimityEdJedn &d) { return TfLimityEdJednDlg::Edytuj(d, db, this); };
    m_edit.editOdn = [this, db](TfLimityEdOdn &d) { return TfLimityEdOdnDlg::Edytuj(d, db, this); };
    connect(eNazwa, &QLineEdit::textChanged, this, [this](const QString &text) { m_edit.SetNazwa(text); });
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged. The page is set in the logic before Pokaz(), which reads it from there.
    connect(pcLimity, &QTabWidget::currentChanged, this, [this](int index) {
        m_edit.SetStrona(index == 1 ? TfLimityPreEdit::Odnawialne : TfLimityPreEdit::Jednorazowe);
        Pokaz();
    });
    connect(bDodaj, &QPushButton::clicked, this, &TfLimityPreEditDlg::bDodajClick);
    connect(bEdycja, &QPushButton::clicked, this, &TfLimityPreEditDlg::bEdycjaClick);
    connect(bUsun, &QPushButton::clicked, this, &TfLimityPreEditDlg::bUsunClick);
    connect(bZatwierdz, &QPushButton::clicked, this, &TfLimityPreEditDlg::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    pcLimity->setCurrentIndex(0);
    // Tab 0 is already current, so setCurrentIndex(0) emits nothing and the page has to be set
    // explicitly.
    m_edit.SetStrona(TfLimityPreEdit::Jednorazowe);
    SetReadOnly(m_edit.ReadOnly());
    Pokaz();
}

void TfLimityPreEditDlg::SetReadOnly(bool readOnly)
{
    // The logic is told first because CancelCaption() is read back from it below. Disabling the
    // buttons does not stop a double click on a grid, which calls bEdycjaClick() directly, so the
    // logic needs to know the mode too.
    m_edit.SetReadOnly(readOnly);
    for (QPushButton *b : {bDodaj, bEdycja, bUsun})
        b->setEnabled(!readOnly);
    eNazwa->setReadOnly(readOnly);
    bZatwierdz->setVisible(!readOnly);
    bAnuluj->setText(m_edit.CancelCaption());
}

QTableView *TfLimityPreEditDlg::grid() const
{
    // The page comes from the logic, not from the tab widget, so the grid matches the rows that
    // visible() returns.
    return m_edit.strona() == TfLimityPreEdit::Jednorazowe ? grJednorazowe : grOdnawialne;
}

void TfLimityPreEditDlg::Pokaz()
{
    // Refilling a model moves the grid's current row. Without the flag, naBiezacy() would
    // overwrite the position in m_edit before it is restored below.
    m_pokazywanie = true;
    const QList<LimityDefP> rows = m_edit.visible();
    const bool jedn = m_edit.strona() == TfLimityPreEdit::Jednorazowe;
    // The other page's model is given no rows; it is filled when its tab is selected.
    WypelnijModel(jedn ? mdOdnawialne : mdJednorazowe, 0, [](qsizetype) { return QList<QStandardItem *>(); });
    if (jedn)
        WypelnijModel(mdJednorazowe, rows, [](const LimityDefP &r) {
            // The cells must follow the header order given in the constructor: kind, amount,
            // scope.
            return QList{KomorkaModelu(r.ilWar), KomorkaModelu(KwotaLimitu(r.pocz), true), KomorkaModelu(r.zakres)};
        });
    else
        WypelnijModel(mdOdnawialne, rows, [](const LimityDefP &r) {
            // Here the scope comes second, and the last column, "Wizyty", shows jednorazowy.
            return QList{KomorkaModelu(r.ilWar), KomorkaModelu(r.zakres), KomorkaModelu(KwotaLimitu(r.mies), true), KomorkaModelu(KwotaLimitu(r.tyg), true),
                         KomorkaModelu(KwotaLimitu(r.dzienny), true), KomorkaModelu(KwotaLimitu(r.jednorazowy), true)};
        });
    // Current() is an index into the visible rows. With three rows, 0 to 2 are selected again,
    // while -1 or 3 selects nothing.
    if (m_edit.Current() >= 0 && m_edit.Current() < rows.size())
        ZaznaczWiersz(grid(), m_edit.Current());
    m_pokazywanie = false;
}

void TfLimityPreEditDlg::naBiezacy()
{
    if (!m_pokazywanie)
        m_edit.SetCurrent(WierszBiezacy(grid(), m_edit.visible().size()));
}

void TfLimityPreEditDlg::bDodajClick()
{
    BezpiecznieWykonaj(this, [this] { m_edit.Dodaj(); });
    Pokaz();
}

void TfLimityPreEditDlg::bEdycjaClick()
{
    // Row changes made during Pokaz() were ignored, so the position is read from the grid again
    // before it is used.
    naBiezacy();
    BezpiecznieWykonaj(this, [this] { m_edit.Edycja(); });
    Pokaz();
}

void TfLimityPreEditDlg::bUsunClick()
{
    naBiezacy();
    m_edit.Usun();
    Pokaz();
}

void TfLimityPreEditDlg::bZatwierdzClick()
{
    // On false the window stays open and the entered set can still be corrected.
    if (m_edit.Zatwierdz())
        accept();
}

// --- the list of sets ---

TfLimityPreWyborDlg::TfLimityPreWyborDlg(TdmLimity &dm, QWidget *parent) : QDialog(parent), m_wybor(dm)
{
    setWindowTitle(QStringLiteral("Limity predefiniowane"));
    eSzukaj = new QLineEdit(this);
    model = new QStandardItemModel(0, 1, this);
    model->setHorizontalHeaderLabels({QStringLiteral("Nazwa zestawu limitów")});
    grZestawy = new QTableView(this);
    UstawSiatkeWyboru(grZestawy, model, true);
    nvZestawy = new TNawigatorLimitow(grZestawy, this);
    bNowy = new QPushButton(QStringLiteral("Nowy"), this);
    bEdycja = new QPushButton(QStringLiteral("Edycja"), this);
    bPokaz = new QPushButton(QStringLiteral("Pokaż"), this);
    bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    bWybierz = new QPushButton(QStringLiteral("Wybierz"), this);
    bWybierz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);

    auto *list = new QVBoxLayout;
    list->addWidget(eSzukaj);
    list->addWidget(grZestawy, 1);
    list->addWidget(nvZestawy);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {bNowy, bEdycja, bPokaz, bUsun})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(bWybierz);
    side->addWidget(bAnuluj);
    auto *main = new QHBoxLayout(this);
    main->addLayout(list, 1);
    main->addLayout(side);

    // A new editor is made for each call and uses the session of the same TdmLimity. Only an
    // accepted editor gives true.
    m_wybor.pokazEdytor = [this](TfLimityPreEdit &e) {
        TfLimityPreEditDlg dlg(e, m_wybor.Dm().GetSession(), this);
        return UruchomModalnie(dlg) == QDialog::Accepted;
    };
    SzukajWSiatce(eSzukaj, grZestawy);
    connect(grZestawy->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfLimityPreWyborDlg::naBiezacy);
    // In this list a double click chooses the set, whereas in the set editor it edits the row.
    connect(grZestawy, &QTableView::doubleClicked, this, &TfLimityPreWyborDlg::bWybierzClick);
    connect(nvZestawy, &TNawigatorLimitow::odswiez, this, [this] {
        BezpiecznieWykonaj(this, [this] {
            // The cursor is an index into a list ordered by name, so a newly added set can shift
            // it, say from 2 to 3. The ID is therefore kept across the reload and used to find the
            // set again.
            const qint64 id = m_wybor.Limity_DefN_ID();
            m_wybor.Dm().OpenLimityDefN();
            m_wybor.SetLimity_DefN_ID(id);
        });
        Pokaz();
    });
    connect(bNowy, &QPushButton::clicked, this, &TfLimityPreWyborDlg::bNowyClick);
    connect(bEdycja, &QPushButton::clicked, this, &TfLimityPreWyborDlg::bEdycjaClick);
    connect(bPokaz, &QPushButton::clicked, this, &TfLimityPreWyborDlg::bPokazClick);
    connect(bUsun, &QPushButton::clicked, this, &TfLimityPreWyborDlg::bUsunClick);
    connect(bWybierz, &QPushButton::clicked, this, &TfLimityPreWyborDlg::bWybierzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Pokaz();
}

void TfLimityPreWyborDlg::Pokaz()
{
    m_pokazywanie = true;
    // The list and its cursor live in the TdmLimity, not in the window, so they remain there after
    // the window closes.
    const QList<LimityDefN> &list = m_wybor.Dm().LimityDefNList();
    WypelnijModel(model, list, [](const LimityDefN &n) { return QList{new QStandardItem(n.nazwa)}; });
    const int c = m_wybor.Dm().DefNCursor();
    if (c >= 0 && c < list.size())
        ZaznaczWiersz(grZestawy, c);
    m_pokazywanie = false;
}

void TfLimityPreWyborDlg::naBiezacy()
{
    // Row changes caused by the refill are skipped, so the cursor in the TdmLimity follows only
    // moves made outside Pokaz().
    if (!m_pokazywanie)
        m_wybor.Dm().SetDefNCursor(WierszBiezacy(grZestawy, m_wybor.Dm().LimityDefNList().size()));
}

void TfLimityPreWyborDlg::bNowyClick()
{
    // A new set needs no current row, so the grid position is not passed on first.
    BezpiecznieWykonaj(this, [this] { m_wybor.Nowy(); });
    Pokaz();
}

void TfLimityPreWyborDlg::bEdycjaClick()
{
    naBiezacy();
    BezpiecznieWykonaj(this, [this] { m_wybor.Edycja(); });
    Pokaz();
}

void TfLimityPreWyborDlg::bPokazClick()
{
    naBiezacy();
    // m_wybor.Pokaz() acts on the set under the cursor; the Pokaz() after it redraws this window's
    // list.
    BezpiecznieWykonaj(this, [this] { m_wybor.Pokaz(); });
    Pokaz();
}

void TfLimityPreWyborDlg::bUsunClick()
{
    // The cursor must match the highlighted row before this call, since it decides which set is
    // deleted.
    naBiezacy();
    BezpiecznieWykonaj(this, [this] { m_wybor.Usun(); });
    Pokaz();
}

void TfLimityPreWyborDlg::bWybierzClick()
{
    // Reached from both the default button and a double click. If Wybierz() returns false, the
    // list stays open.
    naBiezacy();
    if (m_wybor.Wybierz())
        accept();
}

} // namespace vask::discounts::limits
