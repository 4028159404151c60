/*
 * Runs the vehicle and driver pickers on one common dialog. The base builds the controls and
 * reacts to them, and a descendant's czytaj copies their states to its data object and reads the
 * list. A change of order, state, customer or department goes through odswiez and a new reading,
 * while typing only redraws or moves the selection. pokazWiersze fills the grid and m_ids
 * together, and that pair turns a row back into an id.
 */
#include "fleet/ui/fwybpojazdbo.h"

#include "fleet/dzialymarki.h"
#include "fleet/ui/flotawidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vask::fleet {

// The list isn't read here: czytaj is pure virtual and the descendant doesn't exist yet while its
// base is being built. Each descendant therefore calls odswiez in its own constructor.
TWybBOForm::TWybBOForm(QSqlDatabase db, const QString &tytul, const QStringList &porzadki, const QString &lista,
                       const QString &kontrahenta, const QString &dzialu, QWidget *parent)
    : QDialog(parent), m_db(std::move(db))
{
    setWindowTitle(tytul);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    auto *lp = new QLabel(QStringLiteral("&Uporządkuj wg"), this);
    cbPorzadek = new QComboBox(this);
    // The position in this box goes to czytaj as the order, so the texts must stand in the
    // sequence of the descendant's Porzadek values.
    cbPorzadek->addItems(porzadki);
    lp->setBuddy(cbPorzadek);
    g->addWidget(lp, 0, 0);
    g->addWidget(cbPorzadek, 0, 1);
    auto *pokaz = new QGroupBox(QStringLiteral("P&okaż"), this);
    auto *pl = new QHBoxLayout(pokaz);
    rbAktywne = new QRadioButton(QStringLiteral("Aktywne"), pokaz);
    rbUsuniete = new QRadioButton(QStringLiteral("Usunięte"), pokaz);
    rbAktywne->setChecked(true);
    pl->addWidget(rbAktywne);
    pl->addWidget(rbUsuniete);
    g->addWidget(pokaz, 0, 2, 1, 2);
    cbKontrahent = new QCheckBox(kontrahenta, this);
    g->addWidget(cbKontrahent, 1, 0, 1, 2);
    g->addLayout(poleZPrzyciskiem(eKontrahent, bKontrahent, this), 1, 2, 1, 2);
    cbDzial = new QCheckBox(dzialu, this);
    g->addWidget(cbDzial, 2, 0, 1, 2);
    g->addLayout(poleZPrzyciskiem(eDzial, bDzial, this), 2, 2, 1, 2);
    lSzukaj = new QLabel(this);
    eSzukaj = new QLineEdit(this);
    lSzukaj->setBuddy(eSzukaj);
    g->addWidget(lSzukaj, 3, 0);
    g->addWidget(eSzukaj, 3, 1, 1, 3);
    v->addLayout(g);
    lLista = new QLabel(lista, this);
    v->addWidget(lLista);
    grid = UtworzSiatke(this);
    lLista->setBuddy(grid);
    v->addWidget(grid, 1);
    auto *l = new QHBoxLayout;
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    l->addStretch();
    l->addWidget(bWybierz);
    l->addWidget(bAnuluj);
    v->addLayout(l);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    // Connected only after the box was filled, because addItems moves the index from -1 to 0 and
    // that signal would call czytaj too early.
    connect(cbPorzadek, &QComboBox::currentIndexChanged, this, [this] { odswiez(); });
    connect(rbAktywne, &QRadioButton::toggled, this, [this] { odswiez(); });
    connect(cbKontrahent, &QCheckBox::toggled, this, [this] { odswiez(); });
    connect(cbDzial, &QCheckBox::toggled, this, [this] { odswiez(); });
    // The chosen customer is remembered even with the box unticked, so ticking it later filters by
    // that customer at once. The list is read again only if the box is ticked, since otherwise the
    // id has no effect on it.
    connect(bKontrahent, &QPushButton::clicked, this, [this] {
        if (const auto id = wybierzKontrahenta(this, m_db, false, m_kontrahId)) {
            m_kontrahId = *id;
            eKontrahent->setText(nazwaKontrahenta(m_db, m_kontrahId));
            if (cbKontrahent->isChecked())
                odswiez();
        }
    });
    connect(bDzial, &QPushButton::clicked, this, [this] {
        if (const auto id = wybierzDzial(this, m_db, m_dzialId)) {
            m_dzialId = *id;
            eDzial->setText(TdmBODzial::NazwaDzialu(m_db, m_dzialId));
            if (cbDzial->isChecked())
                odswiez();
        }
    });
    // Neither branch reads the database. With filtr() on, the text narrows the rows already read;
    // with it off, all rows stay and the selection moves to the match, or stays put when szukaj
    // gives a negative number.
    connect(eSzukaj, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (filtr()) {
            pokazWiersze();
            return;
        }
        const int w = szukaj(t);
        if (w >= 0)
            grid->selectRow(w);
    });
    resize(860, 520);
}

// czytaj has to come first, because the label and the grid titles depend on the order it sets.
void TWybBOForm::odswiez()
{
    czytaj(cbPorzadek->currentIndex(), rbAktywne->isChecked(), cbKontrahent->isChecked(), m_kontrahId, cbDzial->isChecked(),
           m_dzialId);
    lSzukaj->setText(etykieta());
    pokazWiersze();
}

// Grid row n must be m_ids[n], so ids and texts are gathered in one loop. If rows 5, 8 and 9 were
// read and only 8 passes the filter, m_ids is {8} and grid row 0 means 8. The selection returns to
// the first row each time.
void TWybBOForm::pokazWiersze()
{
    const QList<TWyborWiersz> w = widoczne(filtr() ? eSzukaj->text() : QString());
    m_ids.clear();
    QList<QStringList> teksty;
    for (const TWyborWiersz &r : w) {
        m_ids << r.ID;
        teksty << r.Kolumny;
    }
    WypelnijSiatke(grid, naglowki(), teksty, 0);
}

qint32 TWybBOForm::BiezaceID() const
{
    const int w = BiezacyWiersz(grid);
    return w >= 0 && w < m_ids.size() ? m_ids[w] : 0;
}

// Searches the rows shown, not all those read, so an id hidden by the filter leaves the selection
// as it is.
void TWybBOForm::UstawID(qint32 id)
{
    const int w = int(m_ids.indexOf(id));
    if (w >= 0)
        grid->selectRow(w);
}

// m_dm is created after the base, so this body is the first place where the list can be read.
TFWybPojazdBO::TFWybPojazdBO(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent)
    : TWybBOForm(db, QStringLiteral("Wybór pojazdu"),
                 {QStringLiteral("Nr rejestracyjnego"), QStringLiteral("Nr inwentarzowego"), QStringLiteral("Marki")},
                 QStringLiteral("&Pojazdy"), QStringLiteral("Pokaż pojazdy tylko jednego &konrahenta"),
                 QStringLiteral("Pokaż pojazdy tylko jednego &działu"), parent),
      m_u(u), m_dm(db, u)
{
    odswiez();
}

// All the fields are set before Odczytaj, which builds its query from them. 'porzadek' must be 0
// to 2, the positions of the three orders named in the constructor.
void TFWybPojazdBO::czytaj(int porzadek, bool aktywne, bool kontrahent, qint32 kontrahId, bool dzial, qint32 dzialId)
{
    m_dm.porzadek = TdmWybPojazdBO::Porzadek(porzadek);
    m_dm.Aktywne = aktywne;
    m_dm.JedenKontrahent = kontrahent;
    m_dm.KontrahID = kontrahId;
    m_dm.JedenDzial = dzial;
    m_dm.DzialID = dzialId;
    m_dm.Odczytaj();
}

TFWybKierowcaBO::TFWybKierowcaBO(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent)
    : TWybBOForm(db, QStringLiteral("Wybór kierowcy"), {QStringLiteral("nazwiska i imienia"), QStringLiteral("nr ewidencyjnego")},
                 QStringLiteral("&Kierowcy"), QStringLiteral("Pokaż kierowców tylko jednego kon&trahenta"),
                 QStringLiteral("Pokaż kierowców tylko jednego &działu"), parent),
      m_u(u), m_dm(db, u)
{
    odswiez();
}

// The same steps as for vehicles, with only two orders, 0 and 1.
void TFWybKierowcaBO::czytaj(int porzadek, bool aktywne, bool kontrahent, qint32 kontrahId, bool dzial, qint32 dzialId)
{
    m_dm.porzadek = TdmWybKierowcaBO::Porzadek(porzadek);
    m_dm.Aktywne = aktywne;
    m_dm.JedenKontrahent = kontrahent;
    m_dm.KontrahID = kontrahId;
    m_dm.JedenDzial = dzial;
    m_dm.DzialID = dzialId;
    m_dm.Odczytaj();
}

} // namespace vask::fleet
