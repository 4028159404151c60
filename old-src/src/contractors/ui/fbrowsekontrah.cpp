/*
 * Shows the contractor list as a filterable, sortable grid and passes the work on records to a
 * controller. A change of a filter control leads to Odswiez, which turns the controls into one
 * filter, reloads the list object and has pokaz rebuild the grid; the list object, not the grid,
 * holds the current record. Operations start from actions shared by buttons, menu and function
 * keys, and a successful edit, deletion or restoration reloads the list and finds its place again.
 * The module at the end creates the controller, hands it to the window as a borrowed pointer and
 * binds the window. Until SetControl has run, the record operations and the barcode handler do
 * nothing.
 */
#include "contractors/ui/fbrowsekontrah.h"

#include "admin/uprawnienia.h"
#include "core/ui/actionopeners.h"
#include "contractors/kontrahsupport.h"
#include "contractors/kontrahentvalidation.h"
#include "contractors/ui/konfigkontrahdlarw.h"
#include "contractors/veloxflota.h"
#include "core/settings/regaccess.h"
#include "db/session/mainodac.h"
#include "discounts/groups/ui/frmgrupykontrahtree.h"
#include "devices/cards/bcodereasubject.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::contractors {

namespace {

// Gives each radio button its position in the list as its ID, so checkedId() can be used as a
// plain index: Filtr casts it to the sort order, and 1 in the second group means the deleted view.
// Reordering the captions therefore changes what they select. The list must not be empty, because
// button 0 is checked without a test, which also keeps checkedId() from being -1.
QButtonGroup *grupa(QWidget *parent, QBoxLayout *into, const QString &tytul, const QStringList &pozycje, QGroupBox **box = nullptr)
{
    auto *gb = new QGroupBox(tytul, parent);
    auto *l = new QVBoxLayout(gb);
    auto *g = new QButtonGroup(gb);
    for (int i = 0; i < pozycje.size(); ++i) {
        auto *rb = new QRadioButton(pozycje[i], gb);
        g->addButton(rb, i);
        l->addWidget(rb);
    }
    g->button(0)->setChecked(true);
    into->addWidget(gb);
    if (box)
        *box = gb;
    return g;
}

// The keyed caption keeps an accelerator when a translation gives it none.
QString zAkceleratorem(const QString &t)
{
    return t.contains(QLatin1Char('&')) ? t : QLatin1Char('&') + t;
}

} // namespace

TFBrowseKontrah::TFBrowseKontrah(QWidget *parent, const QSqlDatabase &session, TRegAccess *global)
    : QWidget(parent), m_session(session), m_global(global), m_lista(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kartoteka kontrahentów"));
    WczytajTekstyBrowseKontrah();
    const TTekstyBrowseKontrah &tx = TekstyBrowseKontrah();
    auto *main = new QHBoxLayout(this);
    frmGKTree = new discounts::TfrmGrupyKontrahTree(this);
    frmGKTree->SetSession(session);
    frmGKTree->setMaximumWidth(250);
    main->addWidget(frmGKTree, 1);
    auto *srodek = new QVBoxLayout;
    auto *gora = new QHBoxLayout;
    lKontrahenci = new QLabel(tx.LabKontrahenci, this);
    seKontrah = new QLineEdit(this);
    lKontrahenci->setBuddy(seKontrah);
    gora->addWidget(lKontrahenci);
    gora->addWidget(seKontrah, 1);
    srodek->addLayout(gora);
    sdbgKontrah = new QTableWidget(this);
    sdbgKontrah->setSelectionBehavior(QAbstractItemView::SelectRows);
    sdbgKontrah->setSelectionMode(QAbstractItemView::SingleSelection);
    sdbgKontrah->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sdbgKontrah->verticalHeader()->hide();
    sdbgKontrah->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    sdbgKontrah->horizontalHeader()->setSectionsClickable(true);
    sdbgKontrah->setContextMenuPolicy(Qt::CustomContextMenu);
    srodek->addWidget(sdbgKontrah, 1);
    auto *przyc = new QHBoxLayout;
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bPokaz = new QPushButton(QStringLiteral("&Pokaż"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bPrzywroc = new QPushButton(QStringLiteral("P&rzywróć"), this);
    bImport = new QPushButton(zAkceleratorem(tx.ImportujNaleznosci), this);
    bImport->setToolTip(QStringLiteral("Import kontrahentów zalegających z płatnościami.\r\nMożliwa tylko sprzedaż gotówkowa"));
    bRWKonfig = new QPushButton(QStringLiteral("RW konfig"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    for (QPushButton *b : {bNowy, bPokaz, bEdycja, bUsun, bPrzywroc, bImport, bRWKonfig})
        przyc->addWidget(b);
    przyc->addStretch();
    przyc->addWidget(bZamknij);
    srodek->addLayout(przyc);
    main->addLayout(srodek, 4);

    auto *prawa = new QVBoxLayout;
    rgSort = grupa(this, prawa, tx.RadioGrSort,
                   {tx.RadioGrSortNazwa, tx.RadioGrSortNazwaSkr, tx.RadioGrSortKodKresk, tx.RadioGrSortNIP,
                    tx.RadioGrSortMiejscowosc, tx.RadioGrSortLogo},
                   &gbSort);
    rgAktywny = grupa(this, prawa, tx.RadioGrWyswietl, {tx.RadioGrWyswietlAktywnych, tx.RadioGrWyswietlUsunietych},
                      &gbAktywny);
    gbFiltr = new QGroupBox(tx.RadioGrFiltr, this);
    auto *lf = new QVBoxLayout(gbFiltr);
    cbOdbiorcy = new QCheckBox(tx.RadioGrFiltrOdbiorcow, gbFiltr);
    cbDostawcy = new QCheckBox(tx.RadioGrFiltrDostawcow, gbFiltr);
    cbPlatnicy = new QCheckBox(tx.RadioGrFiltrPlatnikow, gbFiltr);
    for (QCheckBox *c : {cbOdbiorcy, cbDostawcy, cbPlatnicy}) {
        c->setChecked(true);
        lf->addWidget(c);
    }
    prawa->addWidget(gbFiltr);
    QStringList typy{tx.RadioGrTypOdbWszyscy, tx.RadioGrTypOdbIndywidualni, tx.RadioGrTypOdbKredytowani,
                     tx.RadioGrTypOdbTerminowi};
    // The fleet entry goes last, as ID 4, so the IDs 0 to 3 mean the same whether or not it is
    // there.
    if (CzyVeloxFlotaWlaczona())
        typy << QStringLiteral("Flota");
    rgTypOdb = grupa(this, prawa, tx.RadioGrTypOdb, typy, &gbTypOdb);
    Firma = new QComboBox(this);
    // Index 0 stands for no restriction, so the company types are shifted by one:
    // TTypFirma::Get(0) sits at index 1 and Get(3) at index 4. Filtr passes this shifted index on
    // as it is.
    Firma->addItem(QStringLiteral("Wszyscy"));
    for (int i = 0; i < 4; ++i)
        Firma->addItem(TTypFirma::GetOpis(TTypFirma::Get(i)));
    prawa->addWidget(Firma);
    prawa->addStretch();
    main->addLayout(prawa);

    const bool myjnia = m_global && m_global->ReadBool(QStringLiteral("Myjnia"), QStringLiteral("Myjnia"), false);
    bRWKonfig->setVisible(myjnia);
    // Without global settings this button stays hidden, like the one above.
    bImport->setVisible(m_global
                        && m_global->ReadBool(QStringLiteral("Kontrahenci"), QStringLiteral("ImportDluznikow"), false));

    // The signals are connected after the controls have been filled and checked, so building the
    // window does not start reloads. idClicked comes from the user's clicks and not from
    // setChecked, so code that checks a radio button must call Odswiez itself.
    for (QButtonGroup *g : {rgSort, rgAktywny, rgTypOdb})
        connect(g, &QButtonGroup::idClicked, this, &TFBrowseKontrah::Odswiez);
    for (QCheckBox *c : {cbOdbiorcy, cbDostawcy, cbPlatnicy})
        connect(c, &QCheckBox::toggled, this, &TFBrowseKontrah::Odswiez);
    connect(Firma, &QComboBox::currentIndexChanged, this, &TFBrowseKontrah::Odswiez);
    connect(frmGKTree, &discounts::TfrmGrupyKontrahTree::GrupaChanged, this, &TFBrowseKontrah::Odswiez);
    // Typing moves the position within the rows already loaded; the list is not reloaded for it.
    connect(seKontrah, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_lista.Szukaj(t);
        pokaz();
    });
    connect(sdbgKontrah, &QTableWidget::currentCellChanged, this, [this](int row) {
        // pokaz moves the current cell while it clears and fills the grid. Without this guard
        // those moves would overwrite the list's current record, which pokaz still needs for
        // restoring the selection.
        if (!m_wypelnianie)
            m_lista.SetBiezacy(row);
    });
    connect(sdbgKontrah, &QTableWidget::cellDoubleClicked, this, &TFBrowseKontrah::acPokazExecute);
    connect(sdbgKontrah->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFBrowseKontrah::sortujKolumna);

    // Ties one action to its key and its button. The button triggers the action instead of calling
    // the slot, so a disabled action blocks both ways in. The shortcut context limits the key to
    // the time when the focus is in this window or one of its children.
    auto akcja = [this](const QString &tekst, Qt::Key klawisz, QPushButton *przycisk, void (TFBrowseKontrah::*slot)()) {
        auto *a = new QAction(tekst, this);
        a->setShortcut(QKeySequence(klawisz));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        connect(przycisk, &QPushButton::clicked, a, &QAction::trigger);
        return a;
    };
    acNowy = akcja(bNowy->text(), Qt::Key_F5, bNowy, &TFBrowseKontrah::acNowyExecute);
    acPokaz = akcja(bPokaz->text(), Qt::Key_F3, bPokaz, &TFBrowseKontrah::acPokazExecute);
    acEdycja = akcja(bEdycja->text(), Qt::Key_F4, bEdycja, &TFBrowseKontrah::acEdycjaExecute);
    acUsun = akcja(bUsun->text(), Qt::Key_F8, bUsun, &TFBrowseKontrah::acUsunExecute);
    // Two enabled actions with the same key in one context are ambiguous to Qt and neither would
    // be triggered, so przyciski must leave at most one of the F8 pair enabled.
    acPrzywroc = akcja(bPrzywroc->text(), Qt::Key_F8, bPrzywroc, &TFBrowseKontrah::acPrzywrocExecute);
    pmKontrah = new QMenu(this);
    pmKontrah->addActions({acNowy, acPokaz, acEdycja, acUsun, acPrzywroc});
    connect(sdbgKontrah, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        pmKontrah->popup(sdbgKontrah->viewport()->mapToGlobal(p));
    });
    connect(bImport, &QPushButton::clicked, this, &TFBrowseKontrah::acImportExecute);
    connect(bRWKonfig, &QPushButton::clicked, this, &TFBrowseKontrah::acRWKonfigExecute);
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);

    m_notifier = std::make_unique<devices::TBarCodeNotifier>(this);
    m_notifier->CzyAktywny = [this] { return isActiveWindow(); };
    // The handler's result goes back through anuluj, so a code that is not handled here is
    // reported as not cancelled.
    m_notifier->OnReadBarCode = [this](QObject *, const QString &kod, bool &anuluj) { anuluj = KodOdczytany(kod); };

    // The tree is opened before the first load because Filtr asks it for the group. The load
    // itself has to come last: it ends in przyciski, which touches all the actions and buttons
    // created above.
    frmGKTree->Open();
    Odswiez();
}

// Defaulted here and not in the header, where the barcode notifier is just a forward declaration
// and the unique_ptr could not delete it.
TFBrowseKontrah::~TFBrowseKontrah() = default;

// Takes a snapshot of the controls. Both Odswiez and pokaz call it, so the rows and the column
// layout follow the same state.
TFiltrKontrah TFBrowseKontrah::Filtr() const
{
    TFiltrKontrah f;
    f.Sortowanie = TFiltrKontrah::Sort(rgSort->checkedId());
    f.Usuniete = rgAktywny->checkedId() == 1;
    f.Odbiorcy = cbOdbiorcy->isChecked();
    f.Dostawcy = cbDostawcy->isChecked();
    f.Platnicy = cbPlatnicy->isChecked();
    f.TypOdb = rgTypOdb->checkedId();
    f.Firma = Firma->currentIndex();
    const qint32 gk = frmGKTree->GrupaID();
    // Any negative group is reduced to -1, while 0 is passed on as a group number: -3 gives -1, 0
    // gives 0.
    f.GrupaID = gk >= 0 ? gk : -1;
    return f;
}

// Reloads the rows for the present filter, then repeats the search if there is text in the field,
// since the reload has replaced the rows it had run on. Callers that want a certain record
// selected must position the list after this call and draw again with pokaz.
void TFBrowseKontrah::Odswiez()
{
    gbTypOdb->setVisible(cbOdbiorcy->isChecked());
    m_lista.Odswiez(Filtr());
    if (!seKontrah->text().isEmpty())
        m_lista.Szukaj(seKontrah->text());
    pokaz();
}

// Rebuilds the grid from the rows in memory without reading the database. The column of the chosen
// order comes first and the others follow in a fixed sequence, so the column set has to be built
// anew on each call.
void TFBrowseKontrah::pokaz()
{
    m_wypelnianie = true;
    const TFiltrKontrah f = Filtr();
    const TTekstyBrowseKontrah &tx = TekstyBrowseKontrah();
    const bool wgLogo = f.Sortowanie == TFiltrKontrah::Logo;
    QStringList tytuly;
    QList<int> szerokosci;
    QList<std::function<QString(const TKontrahWiersz &)>> kolumny;
    m_kolSort.clear();
    // Appends one column to four parallel lists: title, sort item, width and the function that
    // gets the cell's text. Their common index is the grid column. For the NIP order m_kolSort
    // becomes NIP, Nazwa, NazwaSkr, -1, Miejscowosc, Logo, -1, where the -1 entries are Regon and
    // Firma. A width of 0 leaves the column as wide as the grid has it.
    auto kol = [&](const QString &t, int sort, int szer, std::function<QString(const TKontrahWiersz &)> v) {
        tytuly << t;
        m_kolSort << sort;
        szerokosci << szer;
        kolumny << std::move(v);
    };
    auto nazwa = [&] { kol(tx.BrColNazwa, TFiltrKontrah::Nazwa, wgLogo ? 400 : 0, [](const TKontrahWiersz &w) { return w.Nazwa; }); };
    auto skr = [&] { kol(tx.BrColNazwaSkr, TFiltrKontrah::NazwaSkr, wgLogo ? 280 : 0, [](const TKontrahWiersz &w) { return w.NazwaSkr; }); };
    auto nip = [&] { kol(tx.BrColNIP, TFiltrKontrah::NIP, 0, [](const TKontrahWiersz &w) { return w.NIP; }); };
    auto regon = [&] { kol(tx.BrColRegon, -1, 0, [](const TKontrahWiersz &w) { return w.Regon; }); };
    auto miasto = [&] {
        kol(tx.BrColMiejscowosc, TFiltrKontrah::Miejscowosc, wgLogo ? 200 : 0, [](const TKontrahWiersz &w) { return w.Miejscowosc; });
    };
    auto logo = [&] { kol(tx.BrColLogo, TFiltrKontrah::Logo, wgLogo ? 200 : 100, [](const TKontrahWiersz &w) { return w.Logo; }); };
    auto firma = [&] {
        kol(QStringLiteral("Firma"), -1, 100, [](const TKontrahWiersz &w) { return TTypFirma::GetOpis(w.Firma); });
    };
    switch (f.Sortowanie) {
    case TFiltrKontrah::Nazwa:
        nazwa(), skr(), nip(), regon(), miasto(), logo(), firma();
        kol(QStringLiteral("ID"), -1, 50, [](const TKontrahWiersz &w) { return QString::number(w.ID); });
        kol(QStringLiteral("CID"), -1, 50, [](const TKontrahWiersz &w) { return QString::number(w.CentralaID); });
        break;
    case TFiltrKontrah::NazwaSkr: skr(), nazwa(), nip(), regon(), miasto(), logo(), firma(); break;
    case TFiltrKontrah::KodKresk:
        kol(tx.BrColKodKresk, TFiltrKontrah::KodKresk, 0, [](const TKontrahWiersz &w) { return w.KodKresk; });
        kol(QStringLiteral("Nr rejstracyjny"), -1, 0, [](const TKontrahWiersz &w) { return w.NrRej; });
        nazwa(), skr(), nip(), regon(), miasto(), logo(), firma();
        break;
    case TFiltrKontrah::NIP: nip(), nazwa(), skr(), regon(), miasto(), logo(), firma(); break;
    case TFiltrKontrah::Miejscowosc: miasto(), nazwa(), skr(), nip(), regon(), logo(), firma(); break;
    case TFiltrKontrah::Logo: logo(), nazwa(), skr(), nip(), regon(), miasto(), firma(); break;
    }
    // clear() removes the header labels together with the cells, so the labels are set after it.
    sdbgKontrah->clear();
    sdbgKontrah->setColumnCount(int(tytuly.size()));
    sdbgKontrah->setHorizontalHeaderLabels(tytuly);
    for (int c = 0; c < szerokosci.size(); ++c)
        if (szerokosci[c] > 0)
            sdbgKontrah->setColumnWidth(c, szerokosci[c]);
    const auto &w = m_lista.Wiersze();
    sdbgKontrah->setRowCount(int(w.size()));
    for (int i = 0; i < w.size(); ++i)
        for (int c = 0; c < kolumny.size(); ++c)
            sdbgKontrah->setItem(i, c, new QTableWidgetItem(kolumny[c](w[i])));
    // The selection is restored while the guard is still on, so it is not written back to the
    // list. A negative position means there is no current record, and no row is selected.
    if (m_lista.Biezacy() >= 0)
        sdbgKontrah->selectRow(m_lista.Biezacy());
    m_wypelnianie = false;
    przyciski();
}

// Sets what can be done from the view and the user's rights. Delete and restore ask for the bit
// 0x200000 on top of the 0x400 that new and edit ask for. In the deleted view, new and edit stay
// visible but disabled, while delete gives its place to restore.
void TFBrowseKontrah::przyciski()
{
    const bool usuniete = rgAktywny->checkedId() == 1;
    const bool edycja = SprawdzUprawnienia(Right::all(18, 0x400));
    const bool usun = SprawdzUprawnienia(Right::all(18, 0x400 | 0x200000));
    // The buttons follow their actions; F8 belongs to the one the view shows.
    auto ustaw = [](QAction *a, QPushButton *b, bool widoczna, bool dostepna) {
        a->setVisible(widoczna);
        // A hidden action is disabled too, which frees its shortcut for the other one.
        a->setEnabled(widoczna && dostepna);
        b->setVisible(widoczna);
        b->setEnabled(widoczna && dostepna);
    };
    ustaw(acNowy, bNowy, true, edycja && !usuniete);
    ustaw(acPokaz, bPokaz, true, true);
    ustaw(acEdycja, bEdycja, true, edycja && !usuniete);
    ustaw(acUsun, bUsun, !usuniete, usun);
    ustaw(acPrzywroc, bPrzywroc, usuniete, usun);
}

// Sorts by the clicked header. In the name order column 2 is NIP, so a click there checks the NIP
// radio button and the rebuilt grid then starts with NIP. Columns marked -1 and the order already
// in use are ignored.
void TFBrowseKontrah::sortujKolumna(int kolumna)
{
    const int sort = m_kolSort.value(kolumna, -1);
    if (sort < 0 || sort == rgSort->checkedId())
        return;
    // setChecked does not emit idClicked, hence the explicit reload after it.
    rgSort->button(sort)->setChecked(true);
    Odswiez();
}

// Redraws on a hit, to show the new position; on a miss the grid is left as it was.
bool TFBrowseKontrah::LocateKontrah(const QString &KontrahKodKresk)
{
    const bool ok = m_lista.LocateKontrah(KontrahKodKresk);
    if (ok)
        pokaz();
    return ok;
}

// While the controller is in browsing mode, a known code opens its contractor for editing and an
// unknown one returns false, so it can go further. In the controller's other modes the code is
// handed to it and counts as used, whatever it does with it.
bool TFBrowseKontrah::KodOdczytany(const QString &kod)
{
    if (!m_ctrl)
        return false;
    // With the setting on, "ab12" is looked up as "AB12"; without settings the code is taken as
    // read.
    const bool duze = m_global && m_global->ReadBool(QStringLiteral("Kontrahenci"), QStringLiteral("KodKreskZduzychLiter"), false);
    const QString k = duze ? kod.toUpper() : kod;
    if (m_ctrl->Mode() == TKontrahCtrl::Przegladanie) {
        if (!LocateKontrah(k))
            return false;
        acEdycjaExecute();
        return true;
    }
    m_ctrl->KodKreskowy(k, &m_lista);
    return true;
}

void TFBrowseKontrah::acNowyExecute()
{
    if (!m_ctrl)
        return;
    // The trimmed search text and the current order go to the controller for the new record. The
    // list is reloaded whatever the result, and it must be reloaded before Znajdz, as the rows in
    // memory do not have the new record yet. If the filter leaves it out, Znajdz fails and the
    // view stays as Odswiez drew it.
    const qint32 id = m_ctrl->NowyKontrah(seKontrah->text().trimmed(), Filtr().Sortowanie);
    Odswiez();
    if (id && m_lista.Znajdz(id))
        pokaz();
}

void TFBrowseKontrah::acPokazExecute()
{
    if (m_ctrl)
        m_ctrl->PokazKontrah(m_lista.KontrahID());
}

void TFBrowseKontrah::acEdycjaExecute()
{
    // The ID is kept from before the edit because the reload, with its repeated search, can move
    // the current position.
    const qint32 id = m_lista.KontrahID();
    if (m_ctrl && m_ctrl->EdycjaKontrah(id)) {
        Odswiez();
        if (m_lista.Znajdz(id))
            pokaz();
    }
}

void TFBrowseKontrah::acUsunExecute()
{
    // The row number is kept instead of the ID, as the deleted record leaves this view and its
    // neighbour moves up into the row. Deleting row 9 of rows 0 to 9 leaves 9 rows, so qMin gives
    // 8; deleting the sole row gives -1, no current record.
    const int row = m_lista.Biezacy();
    if (m_ctrl && m_ctrl->UsunKontrah(m_lista.KontrahID())) {
        Odswiez();
        m_lista.SetBiezacy(qMin(row, int(m_lista.Wiersze().size()) - 1));
        pokaz();
    }
}

void TFBrowseKontrah::acPrzywrocExecute()
{
    // A restored record leaves the deleted view in the same way, so the row is kept and limited as
    // in acUsunExecute.
    const int row = m_lista.Biezacy();
    if (m_ctrl && m_ctrl->PrzywrocKontrah(m_lista.KontrahID())) {
        Odswiez();
        m_lista.SetBiezacy(qMin(row, int(m_lista.Wiersze().size()) - 1));
        pokaz();
    }
}

void TFBrowseKontrah::acImportExecute()
{
    const QString plik = QFileDialog::getOpenFileName(this, QStringLiteral("Plik z zalegającymi kontrahentami"),
                                                      QStringLiteral("/"));
    // An empty path means the file dialog was cancelled.
    if (plik.isEmpty())
        return;
    TdmImpGot imp(m_session);
    imp.Importuj(plik);
    Odswiez();
}

void TFBrowseKontrah::acRWKonfigExecute()
{
    if (!m_global)
        return;
    // The dialog takes the settings by reference, which is why a null pointer has to be turned
    // away first.
    TKonfigKontrahDlaRW dlg(this, m_session, *m_global);
    dlg.exec();
}

// ---- the module ----

TModulKontrah::TModulKontrah(qint32 terminal, qint32 platnoscGotowka, QSqlDatabase session, QWidget *windowParent)
    : m_db(std::move(session)), m_windowParent(windowParent), m_terminal(terminal), m_platnosc(platnoscGotowka)
{
    // A module created without a valid session, as RegisterKontrahOpeners does, uses the main data
    // module's session if there is one.
    if (!m_db.isValid() && db::dmMainODAC)
        m_db = db::dmMainODAC->GetSession();
}

TModulKontrah::~TModulKontrah() = default;

// Builds the controller first and then the window that borrows it. The window deletes itself on
// closing, but the controller belongs to this module, so the module has to outlive the window.
void TModulKontrah::Uruchom()
{
    m_ctrl = std::make_unique<TKontrahCtrl>(m_db, m_terminal);
    m_ctrl->PlatnoscGotowka = m_platnosc;
    TRegAccess *global = GlobalRegAccess();
    if (global) {
        // Writes the default when the key is absent, so the setting that KodOdczytany reads exists
        // from the first run.
        if (!global->ValueExists(QStringLiteral("Kontrahenci"), QStringLiteral("KodKreskZduzychLiter")))
            global->WriteBool(QStringLiteral("Kontrahenci"), QStringLiteral("KodKreskZduzychLiter"), false);
        m_ctrl->UstawDoEksportu = global->ReadBool(QStringLiteral("Kontrahenci"), QStringLiteral("UstawDoEksportu"), false);
    }
    // The copy shares the same connection and lets the callback below work without capturing the
    // module.
    QSqlDatabase db = m_db;
    // Supplies a logo for the controller. The settings are asked at the time of the call; with no
    // settings or with the generation switched off the result is an empty string. An absent key
    // counts as switched on.
    m_ctrl->NadajLogo = [db] {
        QString logo;
        TRegAccess *reg = GlobalRegAccess();
        if (reg && reg->ReadBool(QStringLiteral("Kontrahenci"), QStringLiteral("GenerujLogo"), true))
            TKontrahSupport(db).GenerujLogo(logo);
        return logo;
    };
    auto *okno = new TFBrowseKontrah(m_windowParent, m_db, global);
    // The controller is set before the window is bound, so that the operations work from the
    // moment it can be used.
    okno->SetControl(m_ctrl.get());
    BindWindow(okno, true);
}

void RegisterKontrahOpeners(ActionOpeners &openers, qint32 terminal, qint32 platnoscGotowka)
{
    // The two numbers are copied into the opener, which creates a new module at each call and
    // ignores its int argument.
    openers.RegisterModule(QStringLiteral("acKontrah"), [terminal, platnoscGotowka](int) -> TControlObj * {
        return new TModulKontrah(terminal, platnoscGotowka);
    });
}

} // namespace vask::contractors
