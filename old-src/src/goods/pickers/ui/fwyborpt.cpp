/*
 * Dialog for moving goods between an offered list and a chosen table. The logic and its data sit
 * in m_wybor: each handler changes that object first and then calls pokaz, which redraws the
 * widgets from it. While they are redrawn, m_pokazuje keeps the signals of the widgets from being
 * taken for user actions. The owner's table is read in refresh and written in accept, so between
 * the two the dialog works on its own copy.
 */
#include "goods/pickers/ui/fwyborpt.h"

#include "core/ui/prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::goods {

namespace {

QTableWidget *siatka(const QString &naglowek, QWidget *parent)
{
    auto *t = new QTableWidget(0, 1, parent);
    t->setHorizontalHeaderLabels({naglowek});
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

} // namespace

TfWyborPT::TfWyborPT(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_wybor(std::move(session))
{
    setWindowTitle(QStringLiteral("Wybor artykulow"));
    dbgWidoki = siatka(QStringLiteral("Grupa"), this);
    cbAktywne = new QComboBox(this);
    // The position of an entry is cast straight to TFiltrAktywnosciPT in the handler below, so the
    // entries must stay in the order of that enum's values.
    cbAktywne->addItems({QStringLiteral("WSZYSTKIE"), QStringLiteral("AKTYWNE"), QStringLiteral("USUNIĘTE")});
    // Set before the signal is connected, so this neither calls UstawFiltr nor reads any goods.
    cbAktywne->setCurrentIndex(1);
    auto *lTowary = new QLabel(QStringLiteral("&Towary"), this);
    lbPola = new QListWidget(this);
    lTowary->setBuddy(lbPola);
    bDodaj = new QPushButton(QStringLiteral(">"), this);
    bDodajWszystkie = new QPushButton(QStringLiteral(">>"), this);
    bUsunWszystkie = new QPushButton(QStringLiteral("<<"), this);
    bUsun = new QPushButton(QStringLiteral("<"), this);
    auto *lSort = new QLabel(QStringLiteral("Sortowane według:"), this);
    dbgWybTowary = siatka(QStringLiteral("Nazwa"), this);
    bZatwierdz = new QPushButton(QStringLiteral("Zatwierdź"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);

    auto *srodek = new QVBoxLayout;
    auto *gora = new QHBoxLayout;
    gora->addWidget(lTowary);
    gora->addStretch();
    gora->addWidget(cbAktywne);
    srodek->addLayout(gora);
    srodek->addWidget(lbPola, 1);
    auto *przyciski = new QVBoxLayout;
    przyciski->addStretch();
    for (QPushButton *b : {bDodaj, bDodajWszystkie, bUsunWszystkie, bUsun}) {
        b->setFixedWidth(44);
        przyciski->addWidget(b);
    }
    przyciski->addStretch();
    auto *prawa = new QVBoxLayout;
    prawa->addWidget(lSort);
    prawa->addWidget(dbgWybTowary, 1);
    auto *panele = new QHBoxLayout;
    panele->addWidget(dbgWidoki, 2);
    panele->addLayout(srodek, 3);
    panele->addLayout(przyciski);
    panele->addLayout(prawa, 3);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(bZatwierdz);
    dol->addWidget(bAnuluj);
    auto *glowny = new QVBoxLayout(this);
    glowny->addLayout(panele, 1);
    glowny->addLayout(dol);
    resize(820, 460);

    // This reads the groups alone. The goods list stays empty until refresh runs or the user
    // changes the group or the filter.
    if (!m_wybor.OtworzGrupy())
        blad();
    pokazGrupy();

    // Reacts to moves by keyboard as well as by mouse. The comparison with BiezacaGrupa skips a
    // second read when the row is already the group in use.
    connect(dbgWidoki, &QTableWidget::currentCellChanged, this, [this](int wiersz) {
        if (!m_pokazuje && wiersz >= 0 && wiersz != m_wybor.BiezacaGrupa()) {
            if (!m_wybor.UstawGrupe(wiersz))
                blad();
            pokaz();
        }
    });
    // A click on the row that is already current emits no currentCellChanged, so this handler is
    // what reads its goods again.
    connect(dbgWidoki, &QTableWidget::cellClicked, this, [this](int wiersz) {
        if (!m_wybor.UstawGrupe(wiersz))
            blad();
        pokaz();
    });
    connect(cbAktywne, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_wybor.UstawFiltr(TFiltrAktywnosciPT(i)))
            blad();
        pokaz();
    });
    connect(lbPola, &QListWidget::currentRowChanged, this, [this](int wiersz) {
        if (!m_pokazuje)
            m_wybor.Zaznacz(wiersz);
    });
    connect(dbgWybTowary, &QTableWidget::currentCellChanged, this, [this](int wiersz) {
        if (!m_pokazuje)
            m_wybor.UstawBiezacyWybrany(wiersz);
    });
    connect(bDodaj, &QPushButton::clicked, this, [this] {
        m_wybor.Dodaj();
        pokaz();
    });
    connect(bDodajWszystkie, &QPushButton::clicked, this, [this] {
        m_wybor.DodajWszystkie();
        pokaz();
    });
    connect(bUsunWszystkie, &QPushButton::clicked, this, [this] {
        m_wybor.UsunWszystkie();
        pokaz();
    });
    connect(bUsun, &QPushButton::clicked, this, [this] {
        m_wybor.Usun();
        pokaz();
    });
    connect(lbPola, &QListWidget::itemDoubleClicked, this, [this] {
        m_wybor.Dodaj();
        pokaz();
    });
    connect(bZatwierdz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the pointer changes here; the contents of the table are taken over by the next refresh.
void TfWyborPT::SetVTTowary(TWybraneTowary *tabela)
{
    m_tabela = tabela ? tabela : &m_wlasna;
}

// The chosen goods go in first because the offered list leaves out the names already chosen. After
// a failed read the error is shown and the widgets are still redrawn, with an empty goods list.
void TfWyborPT::refresh()
{
    m_wybor.UstawWybrane(*m_tabela);
    if (!m_wybor.refresh())
        blad();
    pokaz();
}

void TfWyborPT::RefreshvtTowary()
{
    m_wybor.RefreshvtTowary();
    pokaz();
}

// The table is written before the base call, so it already holds the new choice when exec returns
// or a handler of the accepted signal runs. Cancelling goes through reject and leaves the table as
// it was.
void TfWyborPT::accept()
{
    *m_tabela = m_wybor.Wybrane();
    QDialog::accept();
}

void TfWyborPT::blad()
{
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), m_wybor.Blad(), Prompt::Ok);
}

// Run by the constructor after OtworzGrupy, also when that failed; there are then no groups, and
// no row is made current.
void TfWyborPT::pokazGrupy()
{
    m_pokazuje = true;
    const QList<TGrupaWyboruPT> &g = m_wybor.Grupy();
    dbgWidoki->setRowCount(int(g.size()));
    for (int i = 0; i < g.size(); ++i)
        dbgWidoki->setItem(i, 0, new QTableWidgetItem(g[i].Nazwa));
    if (m_wybor.BiezacaGrupa() >= 0)
        dbgWidoki->setCurrentCell(m_wybor.BiezacaGrupa(), 0);
    m_pokazuje = false;
}

void TfWyborPT::pokaz()
{
    // clear() makes the list report row -1. Without this flag that would reach Zaznacz and
    // overwrite the selected row before it is read back below.
    m_pokazuje = true;
    lbPola->clear();
    lbPola->addItems(m_wybor.Lista());
    lbPola->setCurrentRow(m_wybor.Zaznaczony());
    const TWybraneTowary &w = m_wybor.Wybrane();
    dbgWybTowary->setRowCount(int(w.size()));
    for (int i = 0; i < w.size(); ++i)
        dbgWybTowary->setItem(i, 0, new QTableWidgetItem(w[i].Nazwa));
    if (m_wybor.BiezacyWybrany() >= 0)
        dbgWybTowary->setCurrentCell(m_wybor.BiezacyWybrany(), 0);
    // The group can also be changed through Logika(), without a click in the grid, so its current
    // row is brought into line here.
    if (m_wybor.BiezacaGrupa() >= 0 && dbgWidoki->currentRow() != m_wybor.BiezacaGrupa())
        dbgWidoki->setCurrentCell(m_wybor.BiezacaGrupa(), 0);
    m_pokazuje = false;
}

} // namespace vask::goods
