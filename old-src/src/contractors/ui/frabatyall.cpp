/*
 * Lets the user pick a customer group, then a customer in it, and shows the discounts of each on
 * its own tab, with a small dialog for the overdue-invoice limits. TRabatyAllLista holds the
 * group, search text, sort order and current customer; the grid is only a picture of it, redrawn
 * by pokazListe. Changes of the controls go to the list first, then to the grid, and last to the
 * discount frames through squKontrahAfterScroll. The flag m_wypelnianie separates the user's row
 * changes from those caused by redrawing.
 */
#include "contractors/ui/frabatyall.h"

#include "core/ui/actionopeners.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "db/session/mainodac.h"
#include "discounts/groups/ui/frmgrupykontrahtree.h"
#include "discounts/rabaty/ui/frmrabatyframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::contractors {

namespace {

// Looks up a translated text; without a language manager the built-in Polish default is used. The
// default is decoded as UTF-8 because it holds letters such as "ł", while sections and keys are
// plain ASCII.
QString tekst(const char *section, const char *key, const char *def)
{
    const QString d = QString::fromUtf8(def);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(QString::fromLatin1(section), QString::fromLatin1(key), d) : d;
}

QString stop(const char *key, const char *def) { return tekst("dlgEditStopRabaty", key, def); }
QString all(const char *key, const char *def) { return tekst("dlgRabatyAll", key, def); }

} // namespace

// ---- the limit dialog ----

TFEditStopRabaty::TFEditStopRabaty(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(stop("sStopRabatyCap", "Edycja"));
    auto *main = new QVBoxLayout(this);
    const QString opis = QStringLiteral("Nie nadawaj rabatu jeśli wartość faktur przeterminowanych kontrahenta przekroczy");
    // Builds one switch with its amount box and stores both widgets in the members passed by
    // reference, so the fixed and the variable discount get the same layout and wiring. Both
    // labels share the default text opis and differ only in the translation key.
    auto grupa = [&](QCheckBox *&cb, TNumericEdit *&e, const char *cbKey, const char *cbDef, const char *labKey) {
        cb = new QCheckBox(stop(cbKey, cbDef), this);
        main->addWidget(cb);
        auto *gb = new QGroupBox(this);
        auto *l = new QVBoxLayout(gb);
        auto *lab = new QLabel(stop(labKey, opis.toUtf8().constData()), gb);
        lab->setWordWrap(true);
        // The byte array from toUtf8 lives until the end of the statement that makes the label,
        // and stop has copied it into a QString by then.
        l->addWidget(lab);
        e = new TNumericEdit(gb);
        e->setDecimals(2);
        l->addWidget(e);
        main->addWidget(gb);
        TNumericEdit *edit = e;
        connect(cb, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        // A new check box is unticked and toggled fires only on a change, so the starting state
        // has to be set by hand.
        edit->setEnabled(false);
    };
    grupa(cbStaly, eStaly, "sStopRabatyCheckBoxStalyLimit", "Włącz dla rabatu stałego",
          "sStopRabatyLabNieNadawajStalegoRabatu");
    grupa(cbZmienny, eZmienny, "sStopRabatyCheckBoxZmiennyLimit", "Włącz dla rabatu zmiennego",
          "sStopRabatyLabNieNadawajZmiennegoRabatu");
    auto *przyciski = new QHBoxLayout;
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);
    przyciski->addStretch();
    przyciski->addWidget(bOK);
    przyciski->addWidget(bAnuluj);
    main->addLayout(przyciski);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFEditStopRabaty::RabatStalyLimitOn() const { return cbStaly->isChecked(); }
// The box is enabled directly as well, because setChecked with the value already set emits no
// toggled; the amount itself is left alone.
void TFEditStopRabaty::SetRabatStalyLimitOn(bool on)
{
    cbStaly->setChecked(on);
    eStaly->setEnabled(on);
}
bool TFEditStopRabaty::RabatZmiennyLimitOn() const { return cbZmienny->isChecked(); }
void TFEditStopRabaty::SetRabatZmiennyLimitOn(bool on)
{
    cbZmienny->setChecked(on);
    eZmienny->setEnabled(on);
}
Currency TFEditStopRabaty::RabatStalyLimitWartosc() const { return eStaly->AsCurrency(); }
void TFEditStopRabaty::SetRabatStalyLimitWartosc(Currency v) { eStaly->setAsCurrency(v); }
Currency TFEditStopRabaty::RabatZmiennyLimitWartosc() const { return eZmienny->AsCurrency(); }
void TFEditStopRabaty::SetRabatZmiennyLimitWartosc(Currency v) { eZmienny->setAsCurrency(v); }

// The four references serve as input and output. They are written only after OK, so Cancel or Esc
// leaves the caller's values as they were.
bool EdytujLimityRabatow(bool &StalyOn, Currency &Staly, bool &ZmiennyOn, Currency &Zmienny, QWidget *parent)
{
    TFEditStopRabaty d(parent);
    d.SetRabatStalyLimitOn(StalyOn);
    d.SetRabatStalyLimitWartosc(Staly);
    d.SetRabatZmiennyLimitOn(ZmiennyOn);
    d.SetRabatZmiennyLimitWartosc(Zmienny);
    if (d.exec() != QDialog::Accepted)
        return false;
    // The amounts are returned whatever the switches say: a limit switched off with 500.00 in its
    // box comes back as false and 500.00, ready to be switched on again.
    StalyOn = d.RabatStalyLimitOn();
    Staly = d.RabatStalyLimitWartosc();
    ZmiennyOn = d.RabatZmiennyLimitOn();
    Zmienny = d.RabatZmiennyLimitWartosc();
    return true;
}

// ---- the window ----

TFRabatyAll::TFRabatyAll(QWidget *parent, const QSqlDatabase &session)
    : QWidget(parent), m_session(session), m_lista(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Konfiguracja rabatów"));
    auto *main = new QHBoxLayout(this);
    auto *split = new QSplitter(this);
    main->addWidget(split);

    auto *lewa = new QWidget(split);
    auto *ll = new QVBoxLayout(lewa);
    auto *lGrupy = new QLabel(all("sRabatyGrupyKontrahentow", "G&rupy kontrahentów"), lewa);
    ll->addWidget(lGrupy);
    frmGrupyKontrahTree1 = new discounts::TfrmGrupyKontrahTree(lewa);
    // The label's shortcut letter moves the focus to the tree inside the frame, since the frame
    // itself is only a container.
    lGrupy->setBuddy(frmGrupyKontrahTree1->tvGrupy);
    frmGrupyKontrahTree1->SetSession(session);
    ll->addWidget(frmGrupyKontrahTree1, 1);

    auto *prawa = new QWidget(split);
    auto *pl = new QVBoxLayout(prawa);
    auto *gora = new QHBoxLayout;
    lKontrahenci = new QLabel(all("sRabatyKontrahenci", "&Kontrahenci"), prawa);
    gora->addWidget(lKontrahenci);
    auto *lSzukaj = new QLabel(QStringLiteral("&Szukaj"), prawa);
    gora->addWidget(lSzukaj);
    seKontrah = new QLineEdit(prawa);
    lSzukaj->setBuddy(seKontrah);
    gora->addWidget(seKontrah, 1);
    gora->addWidget(new QLabel(QStringLiteral("w"), prawa));
    cbKontrahOrder = new QComboBox(prawa);
    // The position of an item is its meaning: cbKontrahOrderChange casts the index to
    // TRabatyAllLista::Sortowanie. A new or moved item therefore needs the same change in that
    // enum.
    cbKontrahOrder->addItems({all("sRabatySortItemNazwa", "Nazwa"), all("sRabatySortItemNazwaSkr", "Nazwa skr."),
                              all("sRabatySortItemNIP", "NIP"), all("sRabatySortItemLogo", "Logo"),
                              all("sRabatySortItemMiasto", "Miejscowość")});
    gora->addWidget(cbKontrahOrder);
    pl->addLayout(gora);
    sdbgKontrah = new QTableWidget(prawa);
    sdbgKontrah->setSelectionBehavior(QAbstractItemView::SelectRows);
    sdbgKontrah->setSelectionMode(QAbstractItemView::SingleSelection);
    sdbgKontrah->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sdbgKontrah->verticalHeader()->hide();
    lKontrahenci->setBuddy(sdbgKontrah);
    pl->addWidget(sdbgKontrah, 1);

    pcRabaty = new QTabWidget(prawa);
    auto *strona1 = new QWidget(pcRabaty);
    auto *s1 = new QVBoxLayout(strona1);
    frmRabaty1 = new discounts::TfrmRabatyFrame(session, strona1);
    s1->addWidget(frmRabaty1, 1);
    auto *przyciski = new QHBoxLayout;
    bEditKontrahent = new QPushButton(all("sRabatyBtnEdycjaKontrahenta", "&Edycja kontrahenta"), strona1);
    bLimityDlug = new QPushButton(all("sRabatyBtnLimityZadluzenia", "&Limity zadłużenia"), strona1);
    przyciski->addWidget(bEditKontrahent);
    przyciski->addWidget(bLimityDlug);
    przyciski->addStretch();
    s1->addLayout(przyciski);
    // Tab 0 belongs to the customer and tab 1 to the group; other methods enable them by these
    // numbers, so the order of the addTab calls matters.
    pcRabaty->addTab(strona1, all("sRabatyTabRabatyKontrahenta", "&1. Rabaty kontrahenta"));
    frmRabaty2 = new discounts::TfrmRabatyFrame(session, pcRabaty);
    pcRabaty->addTab(frmRabaty2, all("sRabatyTabRabatyGrupy", "&2. Rabaty grupy"));
    pl->addWidget(pcRabaty, 2);
    bClose = new QPushButton(QStringLiteral("Zamknij"), prawa);
    pl->addWidget(bClose, 0, Qt::AlignRight);

    // Gives the list a way to show the limits with this window as parent. The record comes by
    // reference, so OK changes its four fields in place and Cancel leaves them.
    m_lista.edytujLimity = [this](TLimityRabatow &l) {
        return EdytujLimityRabatow(l.StalyOn, l.Staly, l.ZmiennyOn, l.Zmienny, this);
    };
    connect(frmGrupyKontrahTree1, &discounts::TfrmGrupyKontrahTree::GrupaChanged, this,
            &TFRabatyAll::frmGrupyKontrahTree1TreeViewChange);
    connect(cbKontrahOrder, &QComboBox::currentIndexChanged, this, &TFRabatyAll::cbKontrahOrderChange);
    // New search text is followed only by a redraw; a change of group or sort order also calls
    // Odswiez.
    connect(seKontrah, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_lista.SetSzukaj(t);
        pokazListe();
    });
    // Only the new row is used. Filling the grid moves the current cell too, and without this
    // check such a move would overwrite the list's current customer halfway through a redraw.
    connect(sdbgKontrah, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_wypelnianie)
            return;
        m_lista.SetBiezacy(row);
        squKontrahAfterScroll();
    });
    connect(sdbgKontrah, &QTableWidget::cellDoubleClicked, this, &TFRabatyAll::bLimityDlugClick);
    connect(bLimityDlug, &QPushButton::clicked, this, &TFRabatyAll::bLimityDlugClick);
    connect(bEditKontrahent, &QPushButton::clicked, this, &TFRabatyAll::bEditKontrahentClick);
    connect(bClose, &QPushButton::clicked, this, &TFRabatyAll::bCloseClick);

    // FormCreate: both frames open, customer and group types, first sort, the tree.
    frmRabaty1->SetKontrahTyp(1);
    frmRabaty2->SetKontrahTyp(101);
    frmRabaty1->OpenDataSources();
    frmRabaty2->OpenDataSources();
    cbKontrahOrder->setCurrentIndex(0);
    frmGrupyKontrahTree1->Open();
    // Called directly so that the grid, the frames and the tabs get their first state whether or
    // not opening the tree has emitted GrupaChanged.
    frmGrupyKontrahTree1TreeViewChange();
}

// The data sources are closed while the frames still exist; as child widgets they are deleted
// later, by the QWidget destructor.
TFRabatyAll::~TFRabatyAll()
{
    frmRabaty1->CloseDataSources();
    frmRabaty2->CloseDataSources();
}

void TFRabatyAll::frmGrupyKontrahTree1TreeViewChange()
{
    const qint32 grupa = frmGrupyKontrahTree1->GrupaID();
    // The group has to be set before Odswiez, and the grid is drawn from the refreshed list.
    m_lista.SetGrupaID(grupa);
    m_lista.Odswiez();
    pokazListe();
    // An ID of 0 or below is no real group: the frame then gets 0 and its tab is disabled. Group 7
    // gives the frame 7 and an enabled tab.
    frmRabaty2->SetKontrahID(grupa > 0 ? grupa : 0);
    pcRabaty->setTabEnabled(1, grupa > 0);
}

void TFRabatyAll::cbKontrahOrderChange()
{
    m_lista.SetSortowanie(TRabatyAllLista::Sortowanie(cbKontrahOrder->currentIndex()));
    m_lista.Odswiez();
    pokazListe();
}

// Passes the current customer to the first discount frame; with no customer the ID is not positive
// and the tab is disabled. It runs after a row change by the user and once at the end of each
// redraw.
void TFRabatyAll::squKontrahAfterScroll()
{
    const qint32 id = m_lista.KontrahID();
    frmRabaty1->SetKontrahID(id);
    pcRabaty->setTabEnabled(0, id > 0);
}

void TFRabatyAll::bLimityDlugClick()
{
    // The result is not examined: the grid is redrawn after Cancel too, which also puts the
    // selection back on the current customer.
    m_lista.EdytujLimity();
    pokazListe();
}

void TFRabatyAll::bEditKontrahentClick()
{
    m_lista.EdycjaKontrahenta();
    pokazListe();
}

void TFRabatyAll::pokazListe()
{
    // From here to the reset below, signals of the grid are ignored, because clear, setRowCount
    // and selectRow can each change the current cell.
    m_wypelnianie = true;
    const QStringList kolumny = m_lista.Kolumny();
    // This clear removes the header texts along with the cells, which is why the labels are set
    // again on each redraw.
    sdbgKontrah->clear();
    sdbgKontrah->setColumnCount(int(kolumny.size()));
    sdbgKontrah->setHorizontalHeaderLabels(kolumny);
    const auto &wiersze = m_lista.Wiersze();
    sdbgKontrah->setRowCount(int(wiersze.size()));
    for (int i = 0; i < wiersze.size(); ++i) {
        const QStringList t = m_lista.Teksty(wiersze[i]);
        // The table takes ownership of the item. Teksty has to give its texts in the order of
        // Kolumny, as the cell is placed by position alone.
        for (int c = 0; c < t.size(); ++c)
            sdbgKontrah->setItem(i, c, new QTableWidgetItem(t[c]));
    }
    // A negative position means no current customer, and then no row is selected.
    if (m_lista.Biezacy() >= 0)
        sdbgKontrah->selectRow(m_lista.Biezacy());
    m_wypelnianie = false;
    // The handler skipped the signals during filling, so the frame is told of the customer once
    // here, when the grid is complete.
    squKontrahAfterScroll();
}

void RegisterRabatyAllOpeners(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRabaty"), [](ActionCall &call) {
        // Without the session holder there is nothing to open; an existing window is brought
        // forward below instead of making another.
        if (!db::dmMainODAC)
            return;
        if (call.host.bringToFront(call.action))
            return;
        auto *form = new TFRabatyAll(call.host.mainWindow(), db::dmMainODAC->GetSession());
        call.host.showWindow(form, call.action, true);
        form->showMaximized();
    });
}

} // namespace vask::contractors
