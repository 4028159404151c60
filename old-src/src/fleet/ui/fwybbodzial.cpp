/*
 * Builds the department and brand pickers, the department edit box, the identifiers frame and the
 * code prompt as Qt widgets over data objects that hold the rows and carry out the changes. In
 * both pickers a control sets a field of m_dm and then calls Odswiez, which reads the rows again
 * and refills the grid, so a grid row number is also an index into m_dm.Wiersze(). The data
 * objects reach back to the window through okno and the edytuj or zapytaj hook, which the
 * constructors set before a button can be pressed. The identifiers frame differs: its rows belong
 * to the caller's object and Pokaz only draws them.
 */
#include "fleet/ui/fwybbodzial.h"

#include "fleet/flota.h"
#include "fleet/ui/flotawidgets.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::fleet {

namespace {

// Both buttons get the group box as parent, which makes them exclusive between themselves and
// independent of another pair in the same dialog. The first is checked here, before the caller
// connects toggled, so building the box starts no reading. That state isn't copied to m_dm either,
// so the defaults of m_dm must agree with the first option.
QGroupBox *dwieOpcje(const QString &tytul, QRadioButton *&a, const QString &ta, QRadioButton *&b, const QString &tb, QWidget *parent)
{
    auto *g = new QGroupBox(tytul, parent);
    auto *l = new QHBoxLayout(g);
    a = new QRadioButton(ta, g);
    b = new QRadioButton(tb, g);
    a->setChecked(true);
    l->addWidget(a);
    l->addWidget(b);
    return g;
}

// The buttons come back through the reference parameters, so the caller's members can be used only
// after this call. "Wybierz" and "Anuluj" are wired to accept and reject here; the other three are
// left for the caller to connect.
QHBoxLayout *przyciskiWyboru(QDialog *d, QPushButton *&dodaj, QPushButton *&edycja, QPushButton *&usun, QPushButton *&wybierz,
                             QPushButton *&anuluj)
{
    auto *l = new QHBoxLayout;
    dodaj = new QPushButton(QStringLiteral("&Dodaj"), d);
    edycja = new QPushButton(QStringLiteral("&Edycja"), d);
    usun = new QPushButton(QStringLiteral("&Usuń"), d);
    wybierz = new QPushButton(QStringLiteral("&Wybierz"), d);
    anuluj = new QPushButton(QStringLiteral("&Anuluj"), d);
    for (QPushButton *b : {dodaj, edycja, usun})
        l->addWidget(b);
    l->addStretch();
    l->addWidget(wybierz);
    l->addWidget(anuluj);
    QObject::connect(wybierz, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(anuluj, &QPushButton::clicked, d, &QDialog::reject);
    return l;
}

} // namespace

TfEdBODzial::TfEdBODzial(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TekstFloty(QStringLiteral("dlgEdBODzial"), QStringLiteral("sdlgEdBODzialaCaption"), QStringLiteral("Edycja działu")));
    auto *f = new QFormLayout(this);
    eNazwa = new QLineEdit(this);
    // The limit holds for setText as well as for typing: a name of 25 characters put in by the
    // caller is cut to its first 20.
    eNazwa->setMaxLength(20);
    eNumer = new QLineEdit(this);
    eNumer->setMaxLength(10);
    f->addRow(TekstFloty(QStringLiteral("dlgEdBODzial"), QStringLiteral("slblNazwa"), QStringLiteral("Nazwa:")), eNazwa);
    f->addRow(TekstFloty(QStringLiteral("dlgEdBODzial"), QStringLiteral("slblNumer"), QStringLiteral("Numer:")), eNumer);
    f->addRow(PrzyciskiOkAnuluj(this, QStringLiteral("OK")));
}

// Closes the dialog only when ZatwierdzBODzial returns true; otherwise the window stays open with
// both fields as typed. The texts go there untrimmed, since the trimming is done by the edytuj
// hook after the dialog has closed.
void TfEdBODzial::accept()
{
    if (ZatwierdzBODzial(eNazwa->text(), eNumer->text(), this))
        QDialog::accept();
}

// The order of the steps matters: the widgets are created first, then the hooks are set and the
// signals connected, and Odswiez comes last because it writes to the grid, the search label and
// two of the buttons.
TFWybBODzial::TFWybBODzial(QSqlDatabase db, QWidget *parent) : QDialog(parent), m_dm(std::move(db))
{
    setWindowTitle(TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("sdlgWybBODzialCaption"), QStringLiteral("Wybór działu")));
    auto *v = new QVBoxLayout(this);
    auto *gora = new QHBoxLayout;
    gora->addWidget(dwieOpcje(TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("srgSort"), QStringLiteral("&Uporządkuj wg")), rbNazwy, TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("srgSortNazwa"), QStringLiteral("nazwy")), rbNumeru,
                                TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("srgSortNumer"), QStringLiteral("numeru")), this));
    gora->addWidget(dwieOpcje(QString(), rbAktywne, TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("srgAktywnyAktywne"), QStringLiteral("Aktywne")), rbUsuniete,
                               TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("srgAktywnyUsuniete"), QStringLiteral("Usunięte")), this));
    v->addLayout(gora);
    auto *s = new QHBoxLayout;
    lSearch = new QLabel(TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("slSearch"), QStringLiteral("Nazwa")), this);
    eSearch = new QLineEdit(this);
    s->addWidget(lSearch);
    s->addWidget(eSearch);
    v->addLayout(s);
    auto *lBrowser = new QLabel(TekstFloty(QStringLiteral("dlgWybBODzial"), QStringLiteral("slBrowser"), QStringLiteral("D&ziały")), this);
    v->addWidget(lBrowser);
    dbgDzialy = UtworzSiatke(this);
    lBrowser->setBuddy(dbgDzialy);
    v->addWidget(dbgDzialy);
    v->addLayout(przyciskiWyboru(this, bDodaj, bEdycja, bUsun, bWybierz, bAnuluj));
    m_dm.okno = this;
    // The hook through which m_dm asks for a name and a number. Both references work in two
    // directions: they fill the fields first and are written only after OK, so a cancelled edit
    // leaves the caller's values as they were.
    m_dm.edytuj = [this](QString &nazwa, QString &nr) {
        TfEdBODzial d(this);
        d.eNazwa->setText(nazwa);
        d.eNumer->setText(nr);
        if (d.exec() != QDialog::Accepted)
            return false;
        nazwa = d.eNazwa->text().trimmed();
        nr = d.eNumer->text().trimmed();
        return true;
    };
    // One connection for a pair is enough, because choosing the other button unchecks this one and
    // toggled comes with false. Connecting both buttons would read the list twice for one click.
    connect(rbNumeru, &QRadioButton::toggled, this, [this](bool on) { m_dm.PoNumerze = on; Odswiez(); });
    connect(rbAktywne, &QRadioButton::toggled, this, [this](bool on) { m_dm.Aktywne = on; Odswiez(); });
    // Typing only moves the selection here and hides no rows, so the grid keeps matching
    // m_dm.Wiersze() while the user searches.
    SzukajWSiatce(eSearch, dbgDzialy, [this](const QString &t) { return m_dm.Szukaj(t); });
    connect(dbgDzialy, &QTableWidget::cellDoubleClicked, this, [this] { if (dbgDzialy->rowCount()) accept(); });
    // A result of 0 means nothing was added and the grid is left alone. Wiersz(id) is worked out
    // before Odswiez reads the list, so the row number comes from the rows m_dm holds when Dodaj
    // returns.
    connect(bDodaj, &QPushButton::clicked, this, [this] { if (const qint32 id = m_dm.Dodaj()) Odswiez(m_dm.Wiersz(id)); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { const int w = BiezacyWiersz(dbgDzialy); if (m_dm.Edycja(w)) Odswiez(w); });
    // The old row number is used again after the change. If the row has dropped out of the list,
    // its successor gets selected, and past the end the number is clamped: with rows 0 to 4,
    // removing row 4 selects row 3.
    connect(bUsun, &QPushButton::clicked, this, [this] { const int w = BiezacyWiersz(dbgDzialy); if (m_dm.UsunPrzywroc(w)) Odswiez(w); });
    resize(520, 420);
    Odswiez();
}

// Brings the grid, the label and the buttons in line with m_dm; call it after any change of
// PoNumerze or Aktywne. The cells follow PoNumerze, as {Nr, Nazwa} or {Nazwa, Nr}, and Kolumny()
// has to give the titles in that same order.
void TFWybBODzial::Odswiez(int biezacy)
{
    m_dm.Odczytaj();
    QList<QStringList> w;
    for (const TBODzialWiersz &r : m_dm.Wiersze())
        w << (m_dm.PoNumerze ? QStringList{r.Nr, r.Nazwa} : QStringList{r.Nazwa, r.Nr});
    WypelnijSiatke(dbgDzialy, m_dm.Kolumny(), w, biezacy);
    lSearch->setText(m_dm.EtykietaSzukania());
    // One button serves both lists, and its click calls UsunPrzywroc either way; only the text
    // tells the user which of the two it will be.
    bUsun->setText(m_dm.Aktywne ? QStringLiteral("&Usuń") : QStringLiteral("&Przywróć"));
    // With no rows there is nothing to edit or delete. "Dodaj" and "Wybierz" stay enabled, so the
    // dialog can be accepted with an empty grid, and DzialID then gives 0.
    bEdycja->setEnabled(!w.isEmpty());
    bUsun->setEnabled(!w.isEmpty());
}

// The grid row serves directly as the index, which holds because Odswiez fills the grid in the
// order of Wiersze(). A negative row or one past the end gives 0, so callers must take 0 as "none
// chosen".
qint32 TFWybBODzial::DzialID() const
{
    const int w = BiezacyWiersz(dbgDzialy);
    return w >= 0 && w < m_dm.Wiersze().size() ? m_dm.Wiersze()[w].ID : 0;
}

// Looks only among the rows read last. When Wiersz gives a negative number, the selection stays
// where it was and the caller isn't told.
void TFWybBODzial::SetDzialID(qint32 id)
{
    const int w = m_dm.Wiersz(id);
    if (w >= 0)
        dbgDzialy->selectRow(w);
}

// Sets the flag in m_dm as well as hiding the buttons. Odswiez touches only their text and enabled
// state, so the hiding outlasts a refresh.
void TFWybBODzial::SetCanEdit(bool on)
{
    m_dm.CanEdit = on;
    for (QPushButton *b : {bDodaj, bEdycja, bUsun})
        b->setVisible(on);
}

// Follows the department picker, but with a single column and no choice of order. A brand is one
// text, so m_dm asks for it through zapytaj, where the department needs a dialog with two fields.
TfWybBOMarka::TfWybBOMarka(QSqlDatabase db, QWidget *parent) : QDialog(parent), m_dm(std::move(db))
{
    setWindowTitle(TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("sdlgWybBOMarkaCaption"), QStringLiteral("Wybór marki")));
    auto *v = new QVBoxLayout(this);
    v->addWidget(dwieOpcje(QString(), rbAktywne, TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("srgAktywnyAktywne"), QStringLiteral("Aktywne")), rbUsuniete,
                            TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("srgAktywnyUsuniete"), QStringLiteral("Usunięte")), this));
    auto *s = new QHBoxLayout;
    s->addWidget(new QLabel(TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("slSearch"), QStringLiteral("Nazwa")), this));
    eSearch = new QLineEdit(this);
    s->addWidget(eSearch);
    v->addLayout(s);
    auto *lBrowser = new QLabel(TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("slBrowser"), QStringLiteral("&Marki")), this);
    v->addWidget(lBrowser);
    dbgMarki = UtworzSiatke(this);
    lBrowser->setBuddy(dbgMarki);
    v->addWidget(dbgMarki);
    v->addLayout(przyciskiWyboru(this, bDodaj, bEdycja, bUsun, bWybierz, bAnuluj));
    m_dm.okno = this;
    m_dm.zapytaj = PoleTekstowe(this);
    connect(rbAktywne, &QRadioButton::toggled, this, [this](bool on) { m_dm.Aktywne = on; Odswiez(); });
    SzukajWSiatce(eSearch, dbgMarki, [this](const QString &t) { return m_dm.Szukaj(t); });
    connect(dbgMarki, &QTableWidget::cellDoubleClicked, this, [this] { if (dbgMarki->rowCount()) accept(); });
    connect(bDodaj, &QPushButton::clicked, this, [this] { if (const qint32 id = m_dm.Dodaj()) Odswiez(m_dm.Wiersz(id)); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { const int w = BiezacyWiersz(dbgMarki); if (m_dm.Edycja(w)) Odswiez(w); });
    connect(bUsun, &QPushButton::clicked, this, [this] { const int w = BiezacyWiersz(dbgMarki); if (m_dm.UsunPrzywroc(w)) Odswiez(w); });
    resize(420, 400);
    Odswiez();
}

// The column is the same in both lists, so Aktywne changes only the rows and the text of the
// delete button.
void TfWybBOMarka::Odswiez(int biezacy)
{
    m_dm.Odczytaj();
    QList<QStringList> w;
    for (const TBOMarkaWiersz &r : m_dm.Wiersze())
        w << QStringList{r.Nazwa};
    WypelnijSiatke(dbgMarki, {TekstFloty(QStringLiteral("dlgWybBOMarka"), QStringLiteral("sdbgDzialyColNazwa"), QStringLiteral("Nazwa"))}, w, biezacy);
    bUsun->setText(m_dm.Aktywne ? QStringLiteral("&Usuń") : QStringLiteral("&Przywróć"));
    bEdycja->setEnabled(!w.isEmpty());
    bUsun->setEnabled(!w.isEmpty());
}

// Gives 0 when no row is current, by the same row-to-index rule as DzialID.
qint32 TfWybBOMarka::MarkaID() const
{
    const int w = BiezacyWiersz(dbgMarki);
    return w >= 0 && w < m_dm.Wiersze().size() ? m_dm.Wiersze()[w].ID : 0;
}

void TfWybBOMarka::SetMarkaID(qint32 id)
{
    const int w = m_dm.Wiersz(id);
    if (w >= 0)
        dbgMarki->selectRow(w);
}

void TfWybBOMarka::SetCanEdit(bool on)
{
    m_dm.CanEdit = on;
    for (QPushButton *b : {bDodaj, bEdycja, bUsun})
        b->setVisible(on);
}

// The grid is left empty here; the caller runs Pokaz once dm holds its rows. Later each button
// redraws only when its operation returned true, so a cancelled one leaves the grid untouched.
TfrmIdentyfikatory::TfrmIdentyfikatory(TdmIdentyfikatory &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    auto *v = new QVBoxLayout(this);
    grid = UtworzSiatke(this);
    v->addWidget(grid);
    auto *l = new QHBoxLayout;
    bDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    bDodaj->setToolTip(QStringLiteral("Dodanie nowego identyfikatora"));
    bEdycja = new QPushButton(QStringLiteral("Edycja"), this);
    bEdycja->setToolTip(QStringLiteral("Edycja wybranego identyfikatora"));
    bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    bUsun->setToolTip(QStringLiteral("Usunięcie wybranego identyfikatora"));
    bOdswiez = new QPushButton(QStringLiteral("Odśwież"), this);
    for (QPushButton *b : {bDodaj, bEdycja, bUsun, bOdswiez})
        l->addWidget(b);
    l->addStretch();
    v->addLayout(l);
    m_dm.okno = this;
    m_dm.zapytaj = PoleTekstowe(this);
    connect(bDodaj, &QPushButton::clicked, this, [this] { if (m_dm.Dodaj()) Pokaz(); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { if (m_dm.Edycja(BiezacyWiersz(grid))) Pokaz(); });
    connect(bUsun, &QPushButton::clicked, this, [this] { if (m_dm.Usun(BiezacyWiersz(grid))) Pokaz(); });
    connect(bOdswiez, &QPushButton::clicked, this, [this] { if (m_dm.Odswiez()) Pokaz(); });
}

// Draws the rows m_dm holds at the moment and reads nothing. The current row is taken from the
// grid before it is refilled, so the selection stays in place: after row 2 of three is removed,
// the number 2 is clamped to 1.
void TfrmIdentyfikatory::Pokaz()
{
    QList<QStringList> w;
    for (const TIdentyfikator &r : m_dm.Wiersze())
        w << QStringList{r.Kod};
    WypelnijSiatke(grid, {QStringLiteral("Identyfikator")}, w, BiezacyWiersz(grid));
}

// The buttons are greyed out, not hidden as in the pickers. "Odśwież" is left enabled, so a
// read-only list can still be brought up to date.
void TfrmIdentyfikatory::SetReadOnly(bool on)
{
    m_dm.ReadOnly = on;
    for (QPushButton *b : {bDodaj, bEdycja, bUsun})
        b->setEnabled(!on);
}

// The code is neither checked nor trimmed, so the caller gets it exactly as typed, an empty one
// included.
TfKod::TfKod(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Szukanie wg kodu"));
    auto *v = new QVBoxLayout(this);
    auto *lab = new QLabel(QStringLiteral("&Kod"), this);
    eKod = new QLineEdit(this);
    lab->setBuddy(eKod);
    v->addWidget(lab);
    v->addWidget(eKod);
    v->addLayout(PrzyciskiOkAnuluj(this, QStringLiteral("&Zatwierdź")));
}

} // namespace vask::fleet
