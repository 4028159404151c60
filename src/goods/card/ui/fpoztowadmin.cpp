/*
 * Shows the goods list with its filter boxes and tree, reuses that window inside a modal chooser,
 * and ties the list and the item card to the goods module. Control state flows one way:
 * czytajFiltr copies the boxes, tree and order into m_logika, m_logika reads the rows, and
 * pokazWiersze draws them. The way back is Biezacy, which follows the grid's current row and is
 * what the buttons and the GetSelected methods use. TKartotekaPozTow owns the module and answers
 * its requests for windows; m_karta is shared with the open card so that scans and dialogs find
 * the window in front.
 */
#include "goods/card/ui/fpoztowadmin.h"

#include "admin/uprawnienia.h"
#include "app/actions.h"
#include "app/stationvars.h"
#include "core/settings/regaccess.h"
#include "db/session/mainodac.h"
#include "goods/bcodereasubject.h"
#include "goods/card/ui/fedpoztow.h"
#include "goods/dictionaries/ui/ftyppoztow.h"
#include "goods/pickers/ui/frmpoztowtree.h"
#include "goods/prices/ui/fnarzut.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

// Falls back to the main data module's session when the caller gives no valid one. Without that
// module the result is an invalid handle, not an error, so the caller gets no warning here.
QSqlDatabase sesja(QSqlDatabase db)
{
    if (db.isValid())
        return db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// A missing settings store reads as false, the same as a missing entry, so an optional box stays
// hidden unless its setting is switched on.
bool ustawienie(const QString &sekcja, const QString &nazwa)
{
    TRegAccess *g = GlobalRegAccess();
    return g && g->ReadBool(sekcja, nazwa, false);
}

// For display only: the amount passes through double and takes the locale's separators, so the
// text must not be read back as a value.
QString kwota(const Currency &c, int miejsca)
{
    return QLocale().toString(double(c.toExtended()), 'f', miejsca);
}

} // namespace

// m_logika is built from m_db, not from the argument, so m_db has to stay declared before m_logika
// in the class.
TfPozTowAdmin::TfPozTowAdmin(QSqlDatabase session, QWidget *parent) : QWidget(parent), m_db(sesja(session)), m_logika(m_db)
{
    setWindowTitle(QStringLiteral("Kartoteka pozycji towarowych"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *main = new QHBoxLayout(this);
    frmTree = new TfrmPozTowTree(this);
    frmTree->SetSession(m_db);
    main->addWidget(frmTree, 1);
    auto *right = new QVBoxLayout;
    main->addLayout(right, 3);

    auto *boxes = new QGridLayout;
    auto box = [&](const QString &text, bool on, int r, int c) {
        auto *b = new QCheckBox(text, this);
        b->setChecked(on);
        boxes->addWidget(b, r, c);
        return b;
    };
    // This changes only a caption: under either text the box feeds the Paliwa filter.
    const bool warsztat = app::StationVars().Rodzaj == 3;
    cbArtykuly = box(QStringLiteral("Artykuły"), true, 0, 0);
    cbPrasa = box(QStringLiteral("Prasa"), true, 0, 1);
    cbPaliwa = box(warsztat ? QStringLiteral("Płyny eksp.") : QStringLiteral("Paliwa"), true, 0, 2);
    cbPPN = box(QStringLiteral("PPN"), true, 0, 3);
    cbUslugi = box(QStringLiteral("Usługi"), true, 0, 4);
    cbKomplety = box(QStringLiteral("Komplety"), true, 1, 0);
    cbSurowce = box(QStringLiteral("Surowce"), true, 1, 1);
    cbZlozone = box(QStringLiteral("Tow. złożone"), true, 1, 2);
    cbOpakowania = box(QStringLiteral("Opak. zwrotne"), true, 1, 3);
    bWszystkie = new QPushButton(QStringLiteral("-"), this);
    boxes->addWidget(bWszystkie, 1, 4);
    cbTowaryNP = box(QStringLiteral("Towary NP"), false, 2, 0);
    cbStanyZerowe = box(QStringLiteral("Stany zerowe"), true, 2, 1);
    cbPremiowane = box(QStringLiteral("Premiowane"), false, 2, 2);
    cbPozaCentrala = box(QStringLiteral("Poza centralą"), false, 2, 3);
    cbPokazUsuniete = box(QStringLiteral("Pokaż usunięte"), false, 2, 4);
    right->addLayout(boxes);
    // Hidden boxes still count with their state.
    const bool surowce = ustawienie(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Surowce"));
    // Both boxes hang on the one "Surowce" setting, so raw materials and composite goods appear or
    // disappear together.
    cbSurowce->setVisible(surowce);
    cbZlozone->setVisible(surowce);
    cbOpakowania->setVisible(ustawienie(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Opakowania")));
    cbPremiowane->setVisible(ustawienie(QStringLiteral("Sprzedaz"), QStringLiteral("Premiowane")));
    TRegAccess *g = GlobalRegAccess();
    // Here the mere presence of the value decides, whatever it holds.
    cbPozaCentrala->setVisible(g && g->ValueExists(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID")));

    auto *order = new QHBoxLayout;
    cbKolejnosc = new QComboBox(this);
    // The position in this list is the order itself: czytajFiltr stores currentIndex as Kolejnosc,
    // so the items must keep the sequence of TKolejnoscPozTow. "Kod kreskowy" at index 2, for
    // example, is KolKodKresk and switches to the barcode list.
    cbKolejnosc->addItems({QStringLiteral("Nazwa"), QStringLiteral("Indeks towarowy"), QStringLiteral("Kod kreskowy"),
                           QStringLiteral("Cena"), QStringLiteral("Stawka VAT")});
    eSzukaj = new QLineEdit(this);
    order->addWidget(cbKolejnosc);
    order->addWidget(eSzukaj, 1);
    right->addLayout(order);

    grid = new QTableWidget(this);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    right->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        buttons->addWidget(b);
        return b;
    };
    bNowa = button(QStringLiteral("&Nowa"));
    bEdytuj = button(QStringLiteral("&Edytuj"));
    bPokaz = button(QStringLiteral("&Pokaż"));
    bUsun = button(QStringLiteral("&Usuń"));
    bNarzutGrupy = button(QStringLiteral("Narzut grupy"));
    bNarzutPozycji = button(QStringLiteral("Narzut pozycji"));
    bZamknij = button(QStringLiteral("&Zamknij"));
    right->addLayout(buttons);
    bNowa->setShortcut(Qt::Key_F5);
    bEdytuj->setShortcut(Qt::Key_F4);
    bPokaz->setShortcut(Qt::Key_F3);
    bUsun->setShortcut(Qt::Key_F8);
    bZamknij->setShortcut(Qt::Key_Escape);
    // These rights are read once, when the window is built. Editing and deleting share one mask,
    // and showing an item needs none. The group markup button is missing here because it also
    // depends on the tree and is set again in pokazWiersze.
    bNowa->setEnabled(SprawdzUprawnienia(Right::all(12, 0x0004)));
    bEdytuj->setEnabled(SprawdzUprawnienia(Right::all(12, 0x0002)));
    bUsun->setEnabled(SprawdzUprawnienia(Right::all(12, 0x0002)));
    bNarzutPozycji->setEnabled(SprawdzUprawnienia(Right::all(12, 0x0080)));

    // The click handlers call the two openers through these members at the moment of the click, so
    // a function assigned later replaces the dialog without touching the connections.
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

    // The boxes got their first state before this point, so building the window fires no handler.
    // These refresh only while m_doEvents is set, which lets wszystkie and the constructor change
    // things without a query per box.
    for (QCheckBox *b : {cbArtykuly, cbPaliwa, cbPPN, cbUslugi, cbKomplety, cbSurowce, cbZlozone, cbOpakowania,
                         cbTowaryNP, cbStanyZerowe, cbPremiowane})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (m_doEvents)
                Odswiez();
        });
    // No m_doEvents test here, so code that changes one of these boxes in bulk has to block its
    // signals, as wszystkie does for cbPrasa.
    for (QCheckBox *b : {cbPrasa, cbPokazUsuniete, cbPozaCentrala})
        connect(b, &QCheckBox::toggled, this, [this] { Odswiez(); });
    connect(cbKolejnosc, &QComboBox::currentIndexChanged, this, [this] { Odswiez(); });
    connect(frmTree, &TfrmPozTowTree::SelectionChanged, this, [this] { Odswiez(); });
    connect(bWszystkie, &QPushButton::clicked, this, [this] { wszystkie(); });
    connect(eSzukaj, &QLineEdit::textChanged, this, [this](const QString &t) { szukaj(t); });
    // The grid drives the logic's current row. Qt reports row -1 when there is no current cell,
    // which matches the -1 that Biezacy uses for an empty list.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int r) { m_logika.Biezacy = r; });
    // Going through the button keeps its right in force. In the chooser the button is hidden and
    // disabled, so a double click there does not open the card.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (bEdytuj->isEnabled() && bEdytuj->isVisible())
            bEdytuj->click();
    });
    connect(bNowa, &QPushButton::clicked, this, [this] { m_logika.Nowa(); });
    connect(bEdytuj, &QPushButton::clicked, this, [this] { m_logika.Edytuj(); });
    connect(bPokaz, &QPushButton::clicked, this, [this] { m_logika.Pokaz(); });
    // The logic re-reads its own rows but knows nothing of the grid, so the window has to redraw
    // afterwards.
    connect(bUsun, &QPushButton::clicked, this, [this] {
        m_logika.Usun();
        pokazWiersze();
    });
    connect(bNarzutGrupy, &QPushButton::clicked, this, [this] {
        // Without a group chosen in the tree the dialog has nothing to change.
        if (!m_logika.NarzutGrupyDostepny())
            return;
        const QTreeWidgetItem *node = frmTree->tvPozTow->currentItem();
        OtworzNarzutGrupy(m_logika.Filtr.GrupaID, node ? node->text(0) : QString());
    });
    connect(bNarzutPozycji, &QPushButton::clicked, this, [this] {
        const TWierszPozTow *w = m_logika.BiezacyWiersz();
        OtworzNarzutPozycji(w ? w->ID : 0, w ? w->Nazwa : QString());
    });
    connect(bZamknij, &QPushButton::clicked, this, &QWidget::close);

    // The tree is opened before the first read because czytajFiltr asks it for the department and
    // group. The flag goes up last, once the list is filled.
    frmTree->Open();
    Odswiez();
    m_doEvents = true;
}

TfPozTowAdmin::~TfPozTowAdmin() = default;

// Must run before any read of the list, since m_logika sees nothing of the controls. Hidden boxes
// are copied too, and the tree's ids are stored as they come, with 0 for no selection.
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
}

// The result of the read is not needed here: the logic shows the error itself, and the grid is
// redrawn from whatever rows it holds.
void TfPozTowAdmin::Odswiez()
{
    czytajFiltr();
    m_logika.Odswiez();
    pokazWiersze();
}

// Redraws the whole grid from m_logika without querying. The barcode order puts one more column in
// front, so titles, cells and column numbers all have to follow the same 'kody' flag.
void TfPozTowAdmin::pokazWiersze()
{
    const bool kody = m_logika.SortByKodKresk();
    const bool marza = SprawdzUprawnienia(Right::all(12, 0x0400));
    QStringList tytuly{QStringLiteral("Nazwa"), QStringLiteral("Indeks tow."), QStringLiteral("Stawka VAT"),
                       QStringLiteral("CenaSprz"), QStringLiteral("Zakup netto"), QStringLiteral("Marża"),
                       QStringLiteral("PKWiU / Kod CN"), QStringLiteral("Ilość"), QStringLiteral("ID")};
    if (kody)
        tytuly.prepend(QStringLiteral("Kod kreskowy"));
    // Clearing and resizing the grid can change its current cell. Unblocked, that signal would
    // overwrite Biezacy before it is used below to restore the row.
    QSignalBlocker blok(grid);
    grid->clear();
    grid->setColumnCount(int(tytuly.size()));
    grid->setHorizontalHeaderLabels(tytuly);
    const auto &w = m_logika.Wiersze();
    grid->setRowCount(int(w.size()));
    for (int r = 0; r < w.size(); ++r) {
        const TWierszPozTow &x = w[r];
        // The barcode list shows the bare symbol. In the item list symbol 64 gives "ZW ", and
        // other symbols give the rate with up to four significant digits, so 23 becomes "23 % ".
        const QString vat = kody ? QString::number(x.VatSymbol)
                                 : x.VatSymbol == 64 ? QStringLiteral("ZW ")
                                                     : QLocale().toString(double(x.VatProcent.toExtended()), 'g', 4)
                                                           + QStringLiteral(" % ");
        // The order must match 'tytuly' cell for cell, as the two are joined by position alone.
        // The ID goes last, and the barcode is put in front of both lists when shown.
        QStringList kom{x.Nazwa, x.IndTow, vat, kwota(x.CS, 2), kwota(x.ZakupNetto, 2),
                        kwota(x.Marza, 2) + QStringLiteral(" %"), x.SWW, kwota(x.Ilosc, 4), QString::number(x.ID)};
        if (kody)
            kom.prepend(x.KodKresk);
        for (int c = 0; c < kom.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(kom[c]));
    }
    // Purchase price and margin stand at 4 and 5 in the item list, and at 5 and 6 once the barcode
    // column is in front. Inserting a column before them means changing these numbers as well.
    const int off = kody ? 1 : 0;
    grid->setColumnHidden(off + 4, !marza);
    grid->setColumnHidden(off + 5, !marza);
    if (m_logika.Biezacy >= 0)
        grid->setCurrentCell(m_logika.Biezacy, 0);
    // The caption comes from the logic because the same button deletes or, while deleted items are
    // shown, restores.
    bUsun->setText(m_logika.NapisUsun());
    // Checked at each redraw, since a new choice in the tree can add or remove the group.
    bNarzutGrupy->setEnabled(m_logika.NarzutGrupyDostepny() && SprawdzUprawnienia(Right::all(12, 0x0020)));
}

// The button's caption is the state: "-" means the next click unticks the nine kind boxes, "+"
// that it ticks them. Ticking boxes by hand does not change it. The remaining filters, such as
// zero stock, are left alone.
void TfPozTowAdmin::wszystkie()
{
    const bool on = bWszystkie->text() == QLatin1String("+");
    m_doEvents = false;
    for (QCheckBox *b : {cbArtykuly, cbPrasa, cbPaliwa, cbPPN, cbUslugi, cbKomplety, cbSurowce, cbZlozone, cbOpakowania}) {
        // Blocking is what holds back cbPrasa, whose handler ignores m_doEvents; the list is then
        // read once at the end instead of up to nine times.
        QSignalBlocker blok(b);
        b->setChecked(on);
    }
    bWszystkie->setText(on ? QStringLiteral("-") : QStringLiteral("+"));
    m_doEvents = true;
    Odswiez();
}

// Moves to the first row whose field starts with the text, ignoring case; with no match the
// current row stays. The field follows the order shown: index, barcode, or the name for the rest,
// so in the price and VAT orders it still looks for names. Moving the cell updates Biezacy through
// the grid's signal.
void TfPozTowAdmin::szukaj(const QString &tekst)
{
    const auto &w = m_logika.Wiersze();
    for (int r = 0; r < w.size(); ++r) {
        const QString pole = m_logika.Kolejnosc == KolIndeks ? w[r].IndTow
                             : m_logika.Kolejnosc == KolKodKresk ? w[r].KodKresk
                                                                 : w[r].Nazwa;
        if (pole.startsWith(tekst, Qt::CaseInsensitive)) {
            grid->setCurrentCell(r, 0);
            return;
        }
    }
}

// The controls are copied first so that the re-read matches the filter on screen.
void TfPozTowAdmin::Ustaw(qint32 id)
{
    czytajFiltr();
    m_logika.Ustaw(id);
    pokazWiersze();
}

// Redraws even when the code was not a goods barcode and the logic changed nothing.
void TfPozTowAdmin::SetOnBarCode(const QString &kod)
{
    czytajFiltr();
    m_logika.SetOnBarCode(kod);
    pokazWiersze();
}

// Answers for the current row, not for the set of selected rows; 0 means an empty list, so callers
// must treat 0 as no item.
qint32 TfPozTowAdmin::GetSelectedPozTowID() const
{
    const TWierszPozTow *w = m_logika.BiezacyWiersz();
    return w ? w->ID : 0;
}

QString TfPozTowAdmin::GetSelectedPozTowName() const
{
    const TWierszPozTow *w = m_logika.BiezacyWiersz();
    return w ? w->Nazwa : QString();
}

qint16 TfPozTowAdmin::GetSelectedTypPoztow() const
{
    const TWierszPozTow *w = m_logika.BiezacyWiersz();
    return w ? w->TypPozTow : 0;
}

// The chooser.

TfPozTowWyb::TfPozTowWyb(QSqlDatabase session, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybierz asortyment"));
    auto *l = new QVBoxLayout(this);
    m_lista = new TfPozTowAdmin(session, this);
    // The list window normally deletes itself on close; here it must live as long as the chooser
    // that keeps a pointer to it.
    m_lista->setAttribute(Qt::WA_DeleteOnClose, false);
    m_lista->setWindowFlags(Qt::Widget);
    l->addWidget(m_lista);
    // A redraw may enable bNarzutGrupy again when a group is chosen and the right is held, so
    // hiding it is what keeps it out of the chooser.
    for (QWidget *w : {static_cast<QWidget *>(m_lista->bNowa), static_cast<QWidget *>(m_lista->bEdytuj),
                       static_cast<QWidget *>(m_lista->bUsun), static_cast<QWidget *>(m_lista->bPokaz),
                       static_cast<QWidget *>(m_lista->bNarzutGrupy), static_cast<QWidget *>(m_lista->cbPokazUsuniete)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    m_lista->cbPokazUsuniete->setChecked(false);
    bWybierz = new QPushButton(QStringLiteral("Wy&bierz"), this);
    QFont f = bWybierz->font();
    f.setBold(true);
    bWybierz->setFont(f);
    l->addWidget(bWybierz);
    // Closing the embedded list would leave an empty dialog standing, so its own connection is
    // removed and the button, with its Escape shortcut, rejects the chooser instead.
    disconnect(m_lista->bZamknij, nullptr, m_lista, nullptr);
    connect(m_lista->bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
}

namespace {
TfPozTowWyb *g_wybor = nullptr;
bool g_pokazany = false;
} // namespace

// Keeps a single chooser between calls, so filters, order and row survive from one choice to the
// next. For the same reason 'session' counts only on the call that creates it. '*wybor' is filled
// even when the user cancels, and it stays owned here: the caller must not delete it.
bool PokazWyborAsortymentu(QSqlDatabase session, TfPozTowWyb **wybor)
{
    if (!g_wybor) {
        g_wybor = new TfPozTowWyb(session);
        g_pokazany = false;
    } else if (g_pokazany) {
        // Every showing after the first moves one row on.
        TPozTowAdmin &l = g_wybor->Lista()->Logika();
        // With 10 rows, row 4 moves to 5, while row 9 stays because 10 is not below 10. Moving the
        // grid's cell is enough, as its signal updates Biezacy.
        if (l.Biezacy >= 0 && l.Biezacy + 1 < l.Wiersze().size())
            g_wybor->Lista()->grid->setCurrentCell(l.Biezacy + 1, 0);
    }
    g_pokazany = true;
    if (wybor)
        *wybor = g_wybor;
    return g_wybor->exec() == QDialog::Accepted;
}

// The chooser has no parent, so this call is what frees it, and it has to come before the
// application object goes. Calling it twice does no harm, and the next showing creates a new
// chooser. Pointers handed out earlier are invalid afterwards.
void ZwolnijWyborAsortymentu()
{
    delete g_wybor;
    g_wybor = nullptr;
}

// The module.

namespace {

// Lets the module drive the card dialog through the IKartaModulu interface. m_aktywna points at
// the owner's m_karta: Wykonaj sets it and the destructor clears it, so it stays set after the
// dialog closes while the module is still saving through this object. The owner must therefore
// outlive the card.
class TKartaModulu : public IKartaModulu
{
public:
    TKartaModulu(QSqlDatabase db, TModulPozTow &modul, QWidget *parent, QWidget **aktywna)
        : m_modul(modul), m_okno(db, modul, parent), m_aktywna(aktywna)
    {
    }
    ~TKartaModulu() override { *m_aktywna = nullptr; }

    bool Wykonaj(const db::TRecPozTow &rec, bool nowy, bool zmiana) override
    {
        m_okno.SetData(rec, nowy, zmiana);
        *m_aktywna = &m_okno;
        return m_okno.exec() == QDialog::Accepted;
    }
    void GetData(db::TRecPozTow &rec) override { m_okno.GetData(rec); }
    void ZapiszStrony(QSqlDatabase db, qint32 id) override
    {
        // Either page may be absent, hence the null test; the set page is saved before the
        // composite one.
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
    bool ZapiszUwagi(qint32 id) override { return m_okno.ZapiszUwagi(id, m_okno.Uwagi().trimmed()); }
    void ZapiszGTU(qint32 id) override { m_okno.ZapiszGTU(id); }
    void ZapiszOpakowanieId(qint32 id) override { m_okno.ZapiszOpakowanieId(id, m_okno.OpakowanieZwrotneID()); }
    void ZapiszJednorazoweId(qint32 id) override { m_okno.ZapiszJednorazoweId(id, m_okno.JednorazoweId()); }
    void RefreshBarCode() override { m_okno.RefreshBarCode(); }
    // Passes a scan to the first open helper window, the picker before the composite editor, and
    // never to both. SetBarCode is found by name at run time, so it must stay invokable with a
    // QString. The scan counts as handled whenever such a window exists, even if the call itself
    // fails; false means neither is open.
    bool PrzekazKod(const QString &kod) override
    {
        for (QObject *o : {m_modul.WybPozTow, m_modul.TowZlozonyEdit})
            if (o)
                return QMetaObject::invokeMethod(o, "SetBarCode", Q_ARG(QString, kod)) || true;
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
}

TKartotekaPozTow::~TKartotekaPozTow() = default;

// The module gets its windows before it starts, so it can already call back into this object.
// Scans are connected after that, and the list window is created last, for parameter 12 alone;
// Ustaw, SetOnBarCode and OknoAktywne therefore test m_okno.
void TKartotekaPozTow::Uruchom()
{
    m_modul = std::make_unique<TModulPozTow>(m_db, CzytajUstawieniaPozTow(app::StationVars()));
    m_modul->SetOkna(this);
    m_modul->Uruchom();
    m_obserwator = std::make_unique<TBarCodeNotifier>();
    m_obserwator->OnReadBarCode = [this](QObject *, const QString &kod, bool &) {
        if (m_modul)
            m_modul->OdczytKodu(kod);
    };
    if (m_parametr != 12)
        return;
    m_okno = new TfPozTowAdmin(m_db, m_windowParent);
    m_okno->SetControl(m_modul.get());
    BindWindow(m_okno, true);
}

TControlObj *TKartotekaPozTow::Zamknij()
{
    // The scanner goes first so that no barcode reaches a module that is closing.
    m_obserwator.reset();
    if (m_modul)
        m_modul->Zamknij();
    return this;
}

// Offers the kinds as a list and works with positions in it, which shift with the packaging
// setting: 64 is at 5 without kind 32 and at 6 with it. A kind not in the list starts at position
// 1, which is kind 2. On cancel '*typ' keeps its value.
bool TKartotekaPozTow::WybierzTyp(qint16 *typ)
{
    QList<int> typy{1, 2, 4, 8, 16};
    if (m_modul->Ustawienia().Opakowania)
        typy << 32;
    typy << 64 << 128;
    TfTypPozTow d(typy, m_okno);
    const int poz = int(typy.indexOf(*typ));
    d.SetPozycja(poz >= 0 ? poz : 1);
    if (d.exec() != QDialog::Accepted)
        return false;
    *typ = qint16(d.Typ());
    return true;
}

std::unique_ptr<IKartaModulu> TKartotekaPozTow::UtworzKarte(TModulPozTow &modul)
{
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

// Both pointers must be set, as they are dereferenced at once. The namespace prefix is needed
// because this method hides the free function of the same name. An open card becomes the parent,
// so the prompt stands over it and not over the list behind.
bool TKartotekaPozTow::PodajKodKreskowy(QString *kod, qint32 *ilosc)
{
    bool valid = true;
    return goods::PodajKodKreskowy(*kod, *ilosc, valid, m_karta ? m_karta : m_okno);
}

// False when no window of this application is active. The list may sit inside another window, so
// the comparison is with its top-level window and not with the list itself.
bool TKartotekaPozTow::OknoAktywne()
{
    QWidget *a = QApplication::activeWindow();
    if (!a)
        return false;
    return (m_karta && a == m_karta) || (m_okno && (a == m_okno->window() || m_okno->isActiveWindow()));
}

// The opener just creates the object with its parameter; module, scanner and window come into
// being in Uruchom.
void RegisterKartotekaOpeners()
{
    app::RegisterModule(QStringLiteral("acPozTow"), [](int arg) -> TControlObj * { return new TKartotekaPozTow(arg); });
}

} // namespace vask::goods
