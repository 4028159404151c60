/*
 * Builds the shared list window and turns its signals into calls of virtual hooks, which the
 * descendant answers from its own data. The radio groups and the two choosers lead to Filtruj,
 * which passes the whole filter state on and then repaints. Search, code lookup and scanning
 * return a row number and only move the selection. The constructor leaves the first Filtruj to the
 * descendant.
 */
#include "fleet/ui/flotalista.h"

#include "fleet/dzialymarki.h"
#include "fleet/ui/flotawidgets.h"
#include "fleet/ui/fwybbodzial.h"
#include "devices/cards/bcodereasubject.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::fleet {

// No hook may be called from this constructor: they are pure virtual and the descendant's part
// does not exist yet. The lambdas below are fine because they run later, on signals.
TFlotaLista::TFlotaLista(QSqlDatabase db, const Teksty &t, bool kredytowani, QWidget *parent)
    : QWidget(parent), m_db(std::move(db))
{
    auto *v = new QVBoxLayout(this);
    auto *filtry = new QHBoxLayout;
    // Takes the button pointers by reference and so fills the members directly. The layout is
    // returned so that the customer and department groups can add their field below the two
    // buttons.
    auto grupa = [&](const QString &tytul, QRadioButton *&a, const QString &ta, QRadioButton *&b, const QString &tb) {
        auto *g = new QGroupBox(tytul, this);
        auto *l = new QVBoxLayout(g);
        a = new QRadioButton(ta, g);
        b = new QRadioButton(tb, g);
        a->setChecked(true);
        l->addWidget(a);
        l->addWidget(b);
        filtry->addWidget(g);
        return l;
    };
    grupa(QStringLiteral("Szukaj według:"), rbWg1, t.wg1, rbWg2, t.wg2);
    grupa(QStringLiteral("Kontrahenci"), rbKontrWszyscy, QStringLiteral("Wszyscy"), rbKontrWybrany, QStringLiteral("Wybrany:"))
        ->addLayout(poleZPrzyciskiem(eKontrahent, bKontrahent, this));
    grupa(QStringLiteral("Działy"), rbDzialyWszystkie, QStringLiteral("Wszystkie"), rbDzialyWybrany, QStringLiteral("Wybrany:"))
        ->addLayout(poleZPrzyciskiem(eDzial, bDzial, this));
    grupa(t.grupa, rbAktywne, QStringLiteral("Aktywne"), rbUsuniete, QStringLiteral("Usunięte"));
    v->addLayout(filtry);
    auto *s = new QHBoxLayout;
    eSzukaj = new QLineEdit(this);
    s->addWidget(new QLabel(QStringLiteral("Szukaj:"), this));
    s->addWidget(eSzukaj);
    v->addLayout(s);
    auto *lab = new QLabel(t.lista, this);
    v->addWidget(lab);
    grid = UtworzSiatke(this);
    lab->setBuddy(grid);
    v->addWidget(grid, 1);
    auto *l = new QHBoxLayout;
    bDodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
    bEdycja = new QPushButton(QStringLiteral("&Edycja"), this);
    bPokaz = new QPushButton(QStringLiteral("P&okaż"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bSzukajKodu = new QPushButton(QStringLiteral("Szukaj kodu"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {bDodaj, bEdycja, bPokaz, bUsun, bSzukajKodu})
        l->addWidget(b);
    l->addStretch();
    l->addWidget(bZamknij);
    v->addLayout(l);

    // One button from each pair is connected. As the two exclude each other, each change gives one
    // toggled signal and the list is read once.
    for (QRadioButton *r : {rbWg2, rbKontrWybrany, rbDzialyWybrany, rbAktywne})
        connect(r, &QRadioButton::toggled, this, &TFlotaLista::Filtruj);
    connect(bKontrahent, &QPushButton::clicked, this, [this, kredytowani] {
        // Cancelling the chooser leaves the earlier id and name in place. Filtruj runs in both
        // cases, but the id counts only while "Wybrany:" is checked.
        if (const auto id = wybierzKontrahenta(this, m_db, kredytowani, m_kontrahId)) {
            m_kontrahId = *id;
            eKontrahent->setText(nazwaKontrahenta(m_db, m_kontrahId));
        }
        Filtruj();
    });
    connect(bDzial, &QPushButton::clicked, this, [this] {
        if (const auto id = wybierzDzial(this, m_db, m_dzialId)) {
            m_dzialId = *id;
            eDzial->setText(TdmBODzial::NazwaDzialu(m_db, m_dzialId));
        }
        Filtruj();
    });
    SzukajWSiatce(eSzukaj, grid, [this](const QString &t) { return szukaj(t); });
    // The cell's row and column are dropped; like the buttons, this works on the grid's current
    // row.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { edytuj(Edycja); });
    connect(bDodaj, &QPushButton::clicked, this, [this] { edytuj(Nowy); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { edytuj(Edycja); });
    connect(bPokaz, &QPushButton::clicked, this, [this] { edytuj(Pokaz); });
    connect(bUsun, &QPushButton::clicked, this, [this] {
        const int w = BiezacyWiersz(grid);
        if (usunPrzywroc(w))
            Odswiez(w);
    });
    connect(bSzukajKodu, &QPushButton::clicked, this, [this] {
        TfKod d(this);
        if (d.exec() != QDialog::Accepted)
            return;
        const int w = szukajKodu(d.eKod->text());
        // A code that is not found gives a negative row and the selection stays where it was.
        if (w >= 0)
            grid->selectRow(w);
    });
    // An embedded list closes its host. parentWidget() cannot be null in that branch, since a
    // widget without a parent is its own window.
    connect(bZamknij, &QPushButton::clicked, this, [this] { window() == this ? close() : parentWidget()->close(); });
    m_skaner = std::make_unique<devices::TBarCodeNotifier>(this);
    m_skaner->CzyAktywny = [this] { return isActiveWindow(); };
    m_skaner->OnReadBarCode = [this](QObject *, const QString &kod, bool &anuluj) {
        anuluj = true;
        // The descendant decides what a scan means; this code only selects the row it returns.
        const int w = zeskanowany(kod);
        if (w >= 0)
            grid->selectRow(w);
    };
    resize(900, 560);
}

// Defined where TBarCodeNotifier is complete, as the unique_ptr member requires.
TFlotaLista::~TFlotaLista() = default;

// nullopt and 0 differ here: with "Wszyscy" checked the customer is nullopt, meaning no
// restriction, while "Wybrany:" before a choice gives an optional holding 0. The filter goes to
// the hook first, because Odswiez shows what it leads to.
void TFlotaLista::Filtruj()
{
    ustawFiltr(rbWg2->isChecked(), rbKontrWybrany->isChecked() ? std::optional<qint32>(m_kontrahId) : std::nullopt,
               rbDzialyWybrany->isChecked() ? std::optional<qint32>(m_dzialId) : std::nullopt, rbAktywne->isChecked());
    Odswiez();
}

} // namespace vask::fleet
