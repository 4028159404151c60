/*
 * Shows contractors who owe money above the documents of the selected one, and starts settlements,
 * printouts and reports for them. The contractor table, m_kontrahenci and m_kolumny are rebuilt
 * together by pokazKontrahentow, which then has pokazDokumenty do the same for m_dokumenty; a row
 * number in a table is an index into its list. Moving the cursor in the upper table reads the
 * documents again, and settlements end in Odswiez. Dialogs and the balance printout are called
 * through replaceable functions, set to defaults in the constructor. Reading and settling are left
 * to m_dane.
 */
#include "cash/receivables/ui/fnalez.h"

#include "cash/receivables/ptnalez.h"
#include "cash/receivables/ui/dlgrapnalez.h"
#include "cash/receivables/ui/dlgrapplat.h"
#include "cash/receivables/ui/fdata.h"
#include "cash/receivables/ui/fnalezedit.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "print/ui/fmain.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "core/log/stacktrace.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

// These numbers name fields, not table columns. They index kTytulyKontr and the header's sort
// table in the constructor, so a new field goes before kkLiczba and needs an entry in both.
enum KolKontr { kkNazwa, kkNazwaSkr, kkNIP, kkLogo, kkMiejscowosc, kkDoZaplaty, kkTermin, kkLiczba };

const char *const kTytulyKontr[kkLiczba] = {"Nazwa", "Nazwa skrócona", "NIP", "Logo", "Miejscowość",
                                              "Do zapłaty", "Termin płatności"};

// The columns start with "Do zapłaty" and put the sort field next.
QList<int> kolumnyKontr(TNalezSortKontr s)
{
    // Position in the returned list is the column in the table, the value is the field shown
    // there. The amount already stands first, so its own sort falls through to the last list,
    // where the short name comes next.
    switch (s) {
    case TNalezSortKontr::Logo: return {kkDoZaplaty, kkLogo, kkNazwaSkr, kkNazwa, kkMiejscowosc, kkNIP, kkTermin};
    case TNalezSortKontr::Nazwa: return {kkDoZaplaty, kkNazwa, kkMiejscowosc, kkNIP, kkLogo, kkNazwaSkr, kkTermin};
    case TNalezSortKontr::NazwaSkr: return {kkDoZaplaty, kkNazwaSkr, kkNazwa, kkMiejscowosc, kkNIP, kkLogo, kkTermin};
    case TNalezSortKontr::NIP: return {kkDoZaplaty, kkNIP, kkNazwaSkr, kkNazwa, kkMiejscowosc, kkLogo, kkTermin};
    case TNalezSortKontr::DoZaplaty: break;
    }
    return {kkDoZaplaty, kkNazwaSkr, kkMiejscowosc, kkNIP, kkLogo, kkNazwa, kkTermin};
}

// Gives the text of one field for the table cells and for the search in szukaj alike, so what the
// user types is compared with exactly what is displayed.
QString pole(const TNalezKontrahent &k, int kol)
{
    switch (kol) {
    case kkNazwa: return k.Nazwa;
    case kkNazwaSkr: return k.NazwaSkr;
    case kkNIP: return k.NIP;
    case kkLogo: return k.Logo;
    case kkMiejscowosc: return k.Miejscowosc;
    case kkDoZaplaty: return numtext::formatCurrency(k.DoZaplaty, numtext::displayMask(2));
    default: return k.Termin.toString(QStringLiteral("yyyy-MM-dd"));
    }
}

// Names the field that szukaj compares with the typed text.
int kolumnaSortu(TNalezSortKontr s)
{
    switch (s) {
    case TNalezSortKontr::NIP: return kkNIP;
    case TNalezSortKontr::Logo: return kkLogo;
    case TNalezSortKontr::DoZaplaty: return kkDoZaplaty;
    case TNalezSortKontr::Nazwa: return kkNazwa;
    case TNalezSortKontr::NazwaSkr: break;
    }
    return kkNazwaSkr;
}

// Filtering narrows the list by the text typed; the others move the cursor.
bool filtruje(TNalezSortKontr s)
{
    return s == TNalezSortKontr::Logo || s == TNalezSortKontr::Nazwa || s == TNalezSortKontr::NazwaSkr;
}

void ustawTabeleNalez(QTableView *t, QStandardItemModel *m)
{
    // Setting a model gives the view a new selection model, so this has to run before the
    // constructor connects to the one of gridKontrah.
    t->setModel(m);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->horizontalHeader()->setStretchLastSection(true);
}

// The caller passes the new item on to a model, which then owns it.
QStandardItem *komorkaNalez(const QString &text, bool czerwony, bool prawo = false)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment((prawo ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (czerwony)
        item->setForeground(QColor(Qt::red));
    return item;
}

} // namespace

namespace {
TNalez::Srodowisko zPula(const TfNalez::Opcje &o)
{
    // Runs in the initializer list, before m_dane is built. A pool already named in Dane wins;
    // otherwise the one from the options is lent as a bare pointer, without passing ownership.
    TNalez::Srodowisko env = o.Dane;
    if (!env.Pula)
        env.Pula = o.Pula.get();
    return env;
}
} // namespace

TfNalez::TfNalez(const Opcje &opcje, QWidget *parent) : QWidget(parent), m_opcje(opcje), m_dane(zPula(opcje))
{
    setObjectName(QStringLiteral("fNalez"));
    setWindowTitle(QStringLiteral("Regulowanie należności"));
    // The window destroys itself when closed, so it must be created with new and not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    // The methods below build and fill a dialog and hand it to one of these functions, so a
    // replacement can read or set its fields and decide the answer without showing it.
    PokazNalezEdit = [](TfNalezEdit &d) { return d.exec() == QDialog::Accepted; };
    PokazKNalezEdit = [](TfKNalezEdit &d) { return d.exec() == QDialog::Accepted; };
    PokazDate = [](TfData &d) { return d.exec() == QDialog::Accepted; };
    DrukujSaldo = [this](qint32 k, const QDateTime &dzien, Currency stopa, bool wezwanie) {
        DrukujSaldoWydruk(k, dzien, stopa, wezwanie);
    };
    PokazRapNalez = [](TFRapNalez &d) { d.exec(); };
    PokazRapPlat = [](TfRapPlat &d) { d.exec(); };
    RegisterWydrukiNalez();

    lbKontrahenci = new QLabel(QStringLiteral("&Kontrahenci"), this);
    lbDokumenty = new QLabel(QStringLiteral("&Dokumenty do zapłaty"), this);
    edSzukaj = new QLineEdit(this);
    edSzukajNr = new QLineEdit(this);
    // No columns are given here, since their order depends on the sort; the document table below
    // has five fixed ones.
    modelKontrah = new QStandardItemModel(this);
    modelDok = new QStandardItemModel(0, 5, this);
    modelDok->setHorizontalHeaderLabels({QStringLiteral("Nr dok."), QStringLiteral("Data"),
                                         QStringLiteral("Termin płatności"), QStringLiteral("Wartość"),
                                         QStringLiteral("Do zapłaty")});
    gridKontrah = new QTableView(this);
    gridKontrah->setObjectName(QStringLiteral("gridKontrah"));
    gridDok = new QTableView(this);
    gridDok->setObjectName(QStringLiteral("gridDok"));
    ustawTabeleNalez(gridKontrah, modelKontrah);
    ustawTabeleNalez(gridDok, modelDok);
    lbKontrahenci->setBuddy(gridKontrah);
    lbDokumenty->setBuddy(gridDok);

    btnUporzadkujKontr = new QPushButton(QStringLiteral("&Uporządkuj"), this);
    btnUporzadkujDok = new QPushButton(QStringLiteral("Up&orzadkuj"), this);
    menuSortKontr = new QMenu(this);
    // The order of entries matters beyond the menu: SortWydruku passes the index of the ticked one
    // to the printout as its sort number.
    const QList<QPair<const char *, TNalezSortKontr>> sortyKontr = {
        {"według pola 'Nazwa skr'", TNalezSortKontr::NazwaSkr}, {"według pola 'NIP'", TNalezSortKontr::NIP},
        {"według pola 'Logo'", TNalezSortKontr::Logo}, {"według pola 'Do zapłaty'", TNalezSortKontr::DoZaplaty},
        {"według pola 'Nazwa'", TNalezSortKontr::Nazwa}};
    for (const auto &[tekst, sort] : sortyKontr) {
        QAction *a = menuSortKontr->addAction(QString::fromUtf8(tekst));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, sort = sort] {
            // Sorting clears every tick in the menu, including the one Qt has just set on this
            // entry, so it is set again afterwards.
            SortujKontrahentow(sort);
            a->setChecked(true);
        });
    }
    menuSortDok = new QMenu(this);
    // Must follow the numbering of TNalezSortDok, because SortujDokumenty ticks the entry whose
    // index equals the sort value.
    const QList<QPair<const char *, TNalezSortDok>> sortyDok = {
        {"według pola 'Data wyst.'", TNalezSortDok::Data}, {"według pola 'Termin zapłaty'", TNalezSortDok::Termin},
        {"według pola 'Razem wartość'", TNalezSortDok::Wartosc}, {"według pola 'Do zapłaty'", TNalezSortDok::DoZaplaty}};
    for (const auto &[tekst, sort] : sortyDok) {
        QAction *a = menuSortDok->addAction(QString::fromUtf8(tekst));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, sort = sort] { SortujDokumenty(sort); });
    }
    connect(btnUporzadkujKontr, &QPushButton::clicked, this,
            [this] { menuSortKontr->popup(btnUporzadkujKontr->mapToGlobal(QPoint(0, btnUporzadkujKontr->height()))); });
    connect(btnUporzadkujDok, &QPushButton::clicked, this,
            [this] { menuSortDok->popup(btnUporzadkujDok->mapToGlobal(QPoint(0, btnUporzadkujDok->height()))); });

    btnPokaz = new QPushButton(QStringLiteral("Pokaż dane"), this);
    btnPokaz->setShortcut(Qt::Key_F3);
    btnRozliczDok = new QPushButton(QStringLiteral("&Rozlicz dok"), this);
    btnRozliczKontr = new QPushButton(QStringLiteral("Rozlicz &kontr."), this);
    btnPrzelewy = new QPushButton(QStringLiteral("Przelewy"), this);
    btnSaldo = new QPushButton(QStringLiteral("&Saldo"), this);
    btnWezwanie = new QPushButton(QStringLiteral("&Wezw. do zap."), this);
    btnZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    btnDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    btnRapNalez = new QPushButton(QStringLiteral("Rap. &należności"), this);
    btnRapNalez->setToolTip(QStringLiteral("Raport Należności"));
    btnRapPlat = new QPushButton(QStringLiteral("Rap. płatności"), this);
    menuDruk = new QMenu(this);
    // Menu order: detailed all, collective all, detailed chosen, collective chosen.
    const QList<std::tuple<const char *, bool, bool>> druki = {
        {"szczegółowo dla wszystkich kontrahentów", false, false},
        {"zbiorczo dla wszystkich kontrahentów", false, true},
        {"szczegółowo dla wybranego kontrahenta", true, false},
        {"zbiorczo dla wybranego kontrahenta", true, true}};
    // The captures are written as copies because a lambda cannot plainly capture structured
    // bindings before C++20, and the loop variables are gone when the entry is clicked.
    for (const auto &[tekst, wybrany, zbiorczo] : druki)
        connect(menuDruk->addAction(QString::fromUtf8(tekst)), &QAction::triggered, this,
                [this, wybrany = wybrany, zbiorczo = zbiorczo] { Drukuj(wybrany, zbiorczo); });
    connect(btnDrukuj, &QPushButton::clicked, this,
            [this] { menuDruk->popup(btnDrukuj->mapToGlobal(QPoint(btnDrukuj->width(), btnDrukuj->height()))); });
    // Without global settings the test stops at the null pointer, and without the entry the
    // default is false; either way the transfers button is hidden and disabled.
    const bool wyciagi = m_opcje.Globalne
                         && m_opcje.Globalne->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Wyciagi"), false);
    btnPrzelewy->setVisible(wyciagi);
    btnPrzelewy->setEnabled(wyciagi);

    auto *gora = new QWidget(this);
    auto *gl = new QVBoxLayout(gora);
    gl->setContentsMargins(0, 0, 0, 0);
    auto *gr = new QHBoxLayout;
    gr->addWidget(lbKontrahenci);
    gr->addStretch();
    auto *lbSzukaj = new QLabel(QStringLiteral("&Szukaj"), this);
    lbSzukaj->setBuddy(edSzukaj);
    gr->addWidget(lbSzukaj);
    gr->addWidget(edSzukaj);
    gr->addWidget(btnUporzadkujKontr);
    gl->addLayout(gr);
    gl->addWidget(gridKontrah);
    auto *dol = new QWidget(this);
    auto *dl = new QVBoxLayout(dol);
    dl->setContentsMargins(0, 0, 0, 0);
    auto *dr = new QHBoxLayout;
    dr->addWidget(lbDokumenty);
    dr->addStretch();
    auto *lbNr = new QLabel(QStringLiteral("Szukaj &numeru"), this);
    lbNr->setBuddy(edSzukajNr);
    dr->addWidget(lbNr);
    dr->addWidget(edSzukajNr);
    dr->addWidget(btnUporzadkujDok);
    dl->addLayout(dr);
    dl->addWidget(gridDok);
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(gora);
    splitter->addWidget(dol);
    splitter->setStretchFactor(0, 6); // DivideFactor 0.6
    splitter->setStretchFactor(1, 4);

    auto *przyciski = new QHBoxLayout;
    for (QPushButton *b : {btnPokaz, btnRozliczDok, btnRozliczKontr, btnDrukuj, btnSaldo, btnWezwanie, btnRapNalez,
                           btnRapPlat, btnPrzelewy})
        przyciski->addWidget(b);
    przyciski->addStretch();
    przyciski->addWidget(btnZamknij);
    auto *v = new QVBoxLayout(this);
    v->addWidget(splitter, 1);
    v->addLayout(przyciski);

    connect(btnPokaz, &QPushButton::clicked, this, &TfNalez::acPokazExecute);
    connect(btnRozliczDok, &QPushButton::clicked, this, &TfNalez::acRozliczExecute);
    connect(btnRozliczKontr, &QPushButton::clicked, this, &TfNalez::acRozliczKExecute);
    connect(btnPrzelewy, &QPushButton::clicked, this, &TfNalez::acPrzelewyExecute);
    connect(btnSaldo, &QPushButton::clicked, this, &TfNalez::acSaldoExecute);
    connect(btnWezwanie, &QPushButton::clicked, this, &TfNalez::acWezwanieDoZapExecute);
    connect(btnRapNalez, &QPushButton::clicked, this, &TfNalez::acRapNalezUserExecute);
    connect(btnRapPlat, &QPushButton::clicked, this, &TfNalez::acPlatnosciExecute);
    connect(btnZamknij, &QPushButton::clicked, this, &QWidget::close);
    connect(gridDok, &QTableView::doubleClicked, this, &TfNalez::acRozliczExecute);
    connect(gridKontrah, &QTableView::doubleClicked, this, &TfNalez::acRozliczKExecute);
    connect(gridKontrah->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Indexed by field, not by column. Sorted by Logo, column 1 holds kkLogo, so clicking it
        // sorts by Logo again; the town and the due date have no sort of their own and lead to the
        // amount.
        static const TNalezSortKontr odKolumny[kkLiczba] = {TNalezSortKontr::Nazwa, TNalezSortKontr::NazwaSkr,
                                                            TNalezSortKontr::NIP, TNalezSortKontr::Logo,
                                                            TNalezSortKontr::DoZaplaty, TNalezSortKontr::DoZaplaty,
                                                            TNalezSortKontr::DoZaplaty};
        if (section >= 0 && section < m_kolumny.size())
            SortujKontrahentow(odKolumny[m_kolumny[section]]);
    });
    // The model is cleared, never replaced: its selection model stays.
    connect(gridKontrah->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Rows come and go under the cursor while the list is being refilled. pokazKontrahentow
        // reads the documents itself at the end, so readings in between are held back.
        if (!m_wypelnia)
            pokazDokumenty();
    });
    connect(edSzukaj, &QLineEdit::textChanged, this, [this] { szukaj(); });
    connect(edSzukajNr, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Goes to the first document whose number begins with the text, ignoring case. No match
        // leaves the cursor alone, and an empty text matches the first document.
        for (int i = 0; i < m_dokumenty.size(); ++i)
            if (m_dokumenty[i].NrDok.startsWith(t, Qt::CaseInsensitive)) {
                gridDok->setCurrentIndex(modelDok->index(i, 0));
                return;
            }
    });

    // The first filling, placed last because it needs the menus, the models and the connections.
    // The tick is set by hand, since SortujKontrahentow just clears them.
    SortujKontrahentow(TNalezSortKontr::NazwaSkr);
    menuSortKontr->actions().first()->setChecked(true);
    SortujDokumenty(TNalezSortDok::Data);
    resize(820, 560);
}

TfNalez::~TfNalez() = default;

// Index of the selected contractor, or -1 for no selection and for a row hidden by the search, so
// that nothing is settled or printed for someone not on the screen.
int TfNalez::biezacyKontrahent() const
{
    const int row = gridKontrah->currentIndex().row();
    return row >= 0 && !gridKontrah->isRowHidden(row) && row < m_kontrahenci.size() ? row : -1;
}

int TfNalez::biezacyDokument() const
{
    const int row = gridDok->currentIndex().row();
    return row >= 0 && row < m_dokumenty.size() ? row : -1;
}

void TfNalez::blad(const QString &tekst)
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
}

void TfNalez::SortujKontrahentow(TNalezSortKontr sort)
{
    m_sortKontr = sort;
    for (QAction *a : menuSortKontr->actions())
        a->setChecked(false);
    // Read before the list is replaced. The contractor is carried over by ID, because the same row
    // will hold another one in the new order.
    const int r = biezacyKontrahent();
    pokazKontrahentow(r >= 0 ? m_kontrahenci[r].ID : 0);
}

void TfNalez::SortujDokumenty(TNalezSortDok sort)
{
    m_sortDok = sort;
    const QList<QAction *> akcje = menuSortDok->actions();
    // One entry gets the tick and the rest lose it, so this method needs no help from the menu,
    // unlike the contractors' sort.
    for (int i = 0; i < akcje.size(); ++i)
        akcje[i]->setChecked(i == int(sort));
    pokazDokumenty();
}

// Reads both lists again under the present sorts and stays on the same contractor if still listed;
// one who has dropped out leaves the cursor to the default row.
void TfNalez::Odswiez()
{
    const int r = biezacyKontrahent();
    pokazKontrahentow(r >= 0 ? m_kontrahenci[r].ID : 0);
}

// Rebuilds the contractor list and puts the cursor on the given ID; 0 or an ID no longer present
// selects the first row, unless the search hides it.
void TfNalez::pokazKontrahentow(qint32 biezacy)
{
    try {
        m_kontrahenci = m_dane.Kontrahenci(m_sortKontr);
    } catch (const std::exception &e) {
        // After a failed reading the window goes on with an empty list, so rows and data still
        // agree.
        m_kontrahenci.clear();
        blad(QString::fromUtf8(e.what()));
    }
    m_kolumny = kolumnyKontr(m_sortKontr);
    m_wypelnia = true;
    // Clearing removes the headers as well, which suits the changed column order; the titles are
    // set anew below.
    modelKontrah->clear();
    QStringList tytuly;
    for (int k : m_kolumny)
        tytuly << QString::fromUtf8(kTytulyKontr[k]);
    modelKontrah->setHorizontalHeaderLabels(tytuly);
    const QDateTime teraz = (m_opcje.Dane.Zegar ? *m_opcje.Dane.Zegar : systemClock()).now();
    int current = 0;
    for (const TNalezKontrahent &k : m_kontrahenci) {
        // The row is not added yet, so the present row count is the number it is about to get.
        if (k.ID == biezacy)
            current = modelKontrah->rowCount();
        // The start of the due day is compared with the present moment: with a term on the 10th,
        // the row is red already at 08:00 on the 10th.
        const bool poTerminie = QDateTime(k.Termin, QTime(0, 0)) < teraz;
        QList<QStandardItem *> row;
        for (int kol : m_kolumny)
            row << komorkaNalez(pole(k, kol), poTerminie, kol == kkDoZaplaty);
        modelKontrah->appendRow(row);
    }
    m_wypelnia = false;
    // Rows are new and all visible, so the search text still in the edit has to be applied again.
    szukaj();
    // Comes after the search so that the kept contractor wins over the first match. If the search
    // has hidden that row, the cursor stays where the search put it.
    if (!m_kontrahenci.isEmpty() && !gridKontrah->isRowHidden(current))
        gridKontrah->setCurrentIndex(modelKontrah->index(current, 0));
    // Called outright, because a cursor that ends on the same row sends no signal, though the
    // documents may have changed.
    pokazDokumenty();
}

// Matches the beginning of the sorted field, ignoring case. Sorted by name, "al" keeps "Alfa" and
// hides "Beta"; sorted by NIP, "52" hides nothing and moves the cursor to the first number
// beginning with 52.
void TfNalez::szukaj()
{
    const QString t = edSzukaj->text().trimmed();
    const int kol = kolumnaSortu(m_sortKontr);
    const bool filtr = filtruje(m_sortKontr);
    int pierwszy = -1;
    for (int i = 0; i < m_kontrahenci.size(); ++i) {
        const bool pasuje = t.isEmpty() || pole(m_kontrahenci[i], kol).startsWith(t, Qt::CaseInsensitive);
        // Set for every row in both directions, so changing to a sort that does not filter, or
        // emptying the text, brings hidden rows back.
        gridKontrah->setRowHidden(i, filtr && !pasuje);
        if (pasuje && pierwszy < 0)
            pierwszy = i;
    }
    // An empty text matches everything, but the cursor is left in place.
    if (!t.isEmpty() && pierwszy >= 0)
        gridKontrah->setCurrentIndex(modelKontrah->index(pierwszy, 0));
}

// Reads the documents of the selected contractor, or shows none when there is no selection, and
// keeps the cursor on the same document where it can.
void TfNalez::pokazDokumenty()
{
    const int r = biezacyKontrahent();
    // Both lines need the old m_dokumenty, so they stand before the reading. After a change of
    // contractor the old ID is not found and the first row is taken.
    const int before = biezacyDokument();
    const qint32 beforeId = before >= 0 ? m_dokumenty[before].ID : 0;
    try {
        m_dokumenty = r >= 0 ? m_dane.Dokumenty(m_kontrahenci[r].ID, m_sortDok) : QList<TNalezDok>();
    } catch (const std::exception &e) {
        m_dokumenty.clear();
        blad(QString::fromUtf8(e.what()));
    }
    // Removes rows alone: the headers are set once in the constructor and clear() would lose them.
    modelDok->removeRows(0, modelDok->rowCount());
    const QDateTime teraz = (m_opcje.Dane.Zegar ? *m_opcje.Dane.Zegar : systemClock()).now();
    int current = 0;
    for (const TNalezDok &d : m_dokumenty) {
        if (d.ID == beforeId)
            current = modelDok->rowCount();
        const bool poTerminie = QDateTime(d.Termin, QTime(0, 0)) < teraz;
        modelDok->appendRow({komorkaNalez(d.NrDok, poTerminie), komorkaNalez(d.Data.toString(QStringLiteral("yyyy-MM-dd")), poTerminie),
                             komorkaNalez(d.Termin.toString(QStringLiteral("yyyy-MM-dd")), poTerminie),
                             komorkaNalez(numtext::formatCurrency(d.Wartosc, numtext::displayMask(2)), poTerminie, true),
                             komorkaNalez(numtext::formatCurrency(d.DoZaplaty, numtext::displayMask(2)), poTerminie, true)});
    }
    if (!m_dokumenty.isEmpty())
        gridDok->setCurrentIndex(modelDok->index(current, 0));
    // The functions are public and may be assigned after construction, so the buttons follow them
    // at each reading. PokazDokument gets no default here, so its button is hidden until one is
    // given.
    btnPokaz->setVisible(bool(PokazDokument));
    btnSaldo->setVisible(bool(DrukujSaldo));
    btnWezwanie->setVisible(bool(DrukujSaldo));
}

// Warns that a payment on an already exported document will not be exported; it does not stop the
// settlement. Without settings or a stored export time it does nothing.
void TfNalez::ostrzezenieEksportu(const TNalezDok &d)
{
    if (!m_opcje.Globalne)
        return;
    const QString s = m_opcje.Globalne->ReadString(QStringLiteral("TUVO"), QStringLiteral("DataExportu"), QString());
    if (s.isEmpty())
        return;
    // Nineteen characters are exactly the length of the format, so a fraction is cut off:
    // "2024-05-10 14:30:00.250" is read as 14:30:00.
    const QDateTime moment = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // An unreadable time is raised as an error, and acRozliczExecute then gives up the settlement,
    // as it cannot tell whether the document was exported.
    if (!moment.isValid())
        throw EConvertError(QStringLiteral("'%1' nie jest poprawną datą").arg(s).toStdString());
    // The document counts from midnight of its day. With an export on 10 May at 14:30, one dated
    // the 10th brings the warning and one dated the 11th does not.
    if (QDateTime(d.Data, QTime(0, 0)) <= moment)
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Informacja o zapłacie nie zostanie wyeksportowana,\n\rponieważ ten dokument "
                                        "został już wyeksportowany !!!"),
                         Prompt::Ok);
}

void TfNalez::acRozliczExecute()
{
    const int r = biezacyDokument();
    if (r < 0)
        return;
    // Read afresh, since the list may be older than the last payment. A document that is gone or
    // has nothing left to pay skips the dialog and the list is refreshed.
    const std::optional<TNalezDok> d = m_dane.Dokument(m_dokumenty[r].ID);
    if (d && d->DoZaplaty > Currency()) {
        try {
            ostrzezenieEksportu(*d);
        } catch (const EConvertError &e) {
            blad(QString::fromUtf8(e.what()));
            return;
        }
        TfNalezEdit dlg(this, m_opcje.Dane.Zegar);
        dlg.edNrDok->setText(d->NrDok);
        // Both values are the whole remaining amount here; the contractor's settlement passes a
        // second one slightly above the first.
        dlg.SetKwota(d->DoZaplaty, d->DoZaplaty);
        dlg.UstawPrawa(m_dane.MozeBezKP(), m_dane.MozeKarta());
        if (PokazNalezEdit(dlg)) {
            const TNalezWplata w = dlg.Wplata();
            // The error text is tested besides the result, so a message left with another outcome
            // is shown too.
            if (m_dane.RozliczDok(d->ID, w) == TNalez::Wynik::Blad || !m_dane.LastError().isEmpty())
                blad(m_dane.LastError());
        }
    }
    // Also reached after a cancelled dialog or a failed settlement, so the window shows the state
    // in the database.
    Odswiez();
}

void TfNalez::acRozliczKExecute()
{
    const int r = biezacyKontrahent();
    if (r < 0)
        return;
    // A copy, because the list may be replaced while the dialog is open.
    const TNalezKontrahent k = m_kontrahenci[r];
    // Here the amount comes from the list, without the fresh reading done for a single document.
    if (k.DoZaplaty > Currency()) {
        TfKNalezEdit dlg(this, m_opcje.Dane.Zegar);
        dlg.edKontrahent->setText(k.NazwaSkr);
        dlg.SetKwota(k.DoZaplaty, k.DoZaplaty + Currency::fromRaw(100));
        dlg.UstawPrawa(m_dane.MozeBezKP(), m_dane.MozeKarta());
        if (PokazKNalezEdit(dlg)) {
            const TNalezWplata w = dlg.Wplata();
            // The sort of the document table goes along, so the settlement knows the order the
            // user sees.
            const TNalez::Wynik wynik = m_dane.RozliczKontr(k.ID, m_sortDok, w);
            // These two results bring a message; any other passes silently to the refresh.
            if (wynik == TNalez::Wynik::Blad || wynik == TNalez::Wynik::ZaDuzo)
                blad(m_dane.LastError());
        }
    }
    Odswiez();
}

void TfNalez::acPokazExecute()
{
    const int r = biezacyDokument();
    if (r >= 0 && PokazDokument)
        PokazDokument(m_dokumenty[r].ID);
}

void TfNalez::acSaldoExecute()
{
    saldo(false);
}

void TfNalez::acWezwanieDoZapExecute()
{
    saldo(true);
}

// Common path of the balance and the payment demand: it asks for the day, and for the demand also
// the rate, then calls DrukujSaldo.
void TfNalez::saldo(bool wezwanie)
{
    const int r = biezacyKontrahent();
    if (r < 0 || !DrukujSaldo)
        return;
    TfData dlg(this);
    dlg.setWindowTitle(wezwanie ? QStringLiteral("Wybierz datę obliczania zaległości")
                                : QStringLiteral("Wybierz datę obliczania salda"));
    dlg.SetData((m_opcje.Dane.Zegar ? *m_opcje.Dane.Zegar : systemClock()).now().date());
    dlg.PokazStope(wezwanie);
    // The stored rate is under the same section and name as in the payments report dialog. It is
    // just the starting value: a change made here is not written back.
    if (wezwanie && m_opcje.Globalne)
        dlg.SetStopa(Currency::fromExtended(
            m_opcje.Globalne->ReadFloat(QStringLiteral("Dokumenty"), QStringLiteral("StopaOdsetek"), 0)));
    if (!PokazDate(dlg))
        return;
    // The last second of the chosen day is passed, so that the whole day counts. A balance goes
    // with a default rate, whatever the hidden edit holds.
    DrukujSaldo(m_kontrahenci[r].ID, QDateTime(dlg.Data(), QTime(23, 59, 59)), wezwanie ? dlg.Stopa() : Currency(),
                wezwanie);
}

// The sort number for printouts is the index of the ticked entry in the contractors' menu; with no
// tick it is 0, the first entry.
qint32 TfNalez::SortWydruku() const
{
    const QList<QAction *> akcje = menuSortKontr->actions();
    for (int i = 0; i < akcje.size(); ++i)
        if (akcje[i]->isChecked())
            return i;
    return 0;
}

void TfNalez::bladWydruku(int wynik)
{
    // Zero means the printout succeeded and brings no message.
    if (wynik != 0)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"),
                         WithPrintReason(TfMain::PrintErrorText(wynik), TemplatePrinter()), Prompt::Ok);
}

namespace {
// An empty name is returned when no printer setup is registered.
QString drukarkaRaportowNalez()
{
    IPrinterSetup *setup = PrinterSetup();
    return setup ? setup->ReportPrinterName() : QString();
}
} // namespace

void TfNalez::Drukuj(bool wybrany, bool zbiorczo)
{
    const int r = biezacyKontrahent();
    // Leaves quietly when the list is empty, when one contractor is wanted and none is selected,
    // or when there is no printing service.
    if (m_kontrahenci.isEmpty() || (wybrany && r < 0) || !TemplatePrinter())
        return;
    TPTSNalez p;
    // Zero asks for all contractors. The search does not narrow this printout, since the record
    // carries no trace of the hidden rows.
    p.KontrahID = wybrany ? m_kontrahenci[r].ID : 0;
    p.Zbiorczo = zbiorczo;
    p.ZZaplatami = false;
    p.Data = KoniecDniaNalez((m_opcje.Dane.Zegar ? *m_opcje.Dane.Zegar : systemClock()).now());
    p.Sortowanie = SortWydruku();
    p.Sesja = m_opcje.Sesja;
    p.Zegar = m_opcje.Dane.Zegar;
    int wynik = 0;
    try {
        wynik = TemplatePrinter()->DoWinPrint(WydrukNalez, &p, 1, drukarkaRaportowNalez(), QStringLiteral("NALEZNOSCI"));
    } catch (const std::exception &e) {
        // The exception brings its own text, so the method ends here and bladWydruku does not add
        // a second message.
        blad(QString::fromUtf8(e.what()));
        return;
    }
    bladWydruku(wynik);
}

// Default action behind DrukujSaldo: prints the balance or the demand to a file, shows it in the
// text preview and then removes the file.
void TfNalez::DrukujSaldoWydruk(qint32 kontrahID, const QDateTime &dzien, Currency stopa, bool wezwanie)
{
    if (!TemplatePrinter())
        return;
    TPTSNalez p;
    p.KontrahID = kontrahID;
    p.Data = KoniecDniaNalez(dzien);
    // One contractor is printed, so the sort chosen on the screen is not consulted.
    p.Sortowanie = SortNazwaSkr;
    p.Stopa = wezwanie ? stopa : Currency();
    p.Zalegle = wezwanie;
    p.Sesja = m_opcje.Sesja;
    p.Zegar = m_opcje.Dane.Zegar;
    QString plik;
    int wynik = 0;
    try {
        wynik = TemplatePrinter()->PrintToFile(wezwanie ? WydrukWezwanieDoZap : WydrukSaldo, &p, plik,
                                               drukarkaRaportowNalez());
    } catch (const std::exception &e) {
        // Marks an error already shown to the user; the branch below skips this code so that no
        // second message appears.
        wynik = -5;
        blad(QString::fromUtf8(e.what()));
    }
    if (wynik == 0) {
        // What the preview does wrong is not the balance's concern.
        try {
            ShowTxtPrnPreview(wezwanie ? QStringLiteral("Wezwanie do zapłaty") : QStringLiteral("Saldo"), plik);
        } catch (...) {
            // The printout itself succeeded, so a failing preview is logged and the file is still
            // removed below.
            TStackTrace::LogException(nullptr, QStringLiteral("TfNalez"), QStringLiteral("Podgląd wydruku salda"), nullptr);
        }
    } else if (wynik != -5) {
        bladWydruku(wynik);
    }
    // Stands after the preview, which reads the file, and runs for failed printouts too; an empty
    // name means there is nothing to remove.
    if (!plik.isEmpty())
        QFile::remove(plik);
}

void TfNalez::acRapNalezUserExecute()
{
    // The dialog starts with the contractor under the cursor; with none selected its ID stays 0.
    TFRapNalez dlg(m_opcje.Sesja, this);
    const int r = biezacyKontrahent();
    if (r >= 0)
        dlg.SetKontrahentID(m_kontrahenci[r].ID);
    PokazRapNalez(dlg);
}

void TfNalez::acPlatnosciExecute()
{
    // Gets the raw session from the options; the dialog itself falls back to the main one when it
    // is null.
    TfRapPlat dlg(m_opcje.Sesja, this);
    const int r = biezacyKontrahent();
    if (r >= 0)
        dlg.SetKontrahentID(m_kontrahenci[r].ID);
    PokazRapPlat(dlg);
}

void TfNalez::acPrzelewyExecute()
{
    // The button's state is tested again because the method can be called without a click; the
    // function has no default and may be empty.
    if (!btnPrzelewy->isEnabled() || !PokazPrzelewy)
        return;
    PokazPrzelewy(this);
    // Work on transfers may change what is owed, so both lists are read again.
    Odswiez();
}

} // namespace vask::cash
