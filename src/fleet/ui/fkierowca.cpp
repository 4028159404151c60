/*
 * Two windows for drivers and mechanics: a list with filters, search and barcode lookup, and a
 * modal dialog for one person. Each window works on a data module of its own, and the dialog moves
 * values between the module and its fields with pokaz and zbierz. The list opens the dialog in
 * Edytuj, where Otworz has to run before exec, and reads its rows again afterwards. The dialog's
 * two pages show data that the module can change too, so they are redrawn with Pokaz after such a
 * change.
 */
#include "fleet/ui/fkierowca.h"

#include "db/sql/dberror.h"
#include "discounts/limits/ui/frmlimityed.h"
#include "fleet/dzialymarki.h"
#include "fleet/ui/flotawidgets.h"
#include "fleet/ui/fwybbodzial.h"
#include "goods/bcodereasubject.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vask::fleet {

// The data module and the limits page are both built on m_limity, so the page edits the limits
// that the module works with.
TfKierowcaEdycja::TfKierowcaEdycja(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent)
    : QDialog(parent), m_db(db), m_u(u), m_limity(db), m_dm(db, u, m_limity)
{
    setWindowTitle(QStringLiteral("Edycja danych kierowcy - mechanika"));
    auto *v = new QVBoxLayout(this);
    auto *gb = new QGroupBox(QStringLiteral("Dane kierowcy - mechanika"), this);
    gbDane = gb;
    auto *f = new QFormLayout(gb);
    f->addRow(QStringLiteral("Kontrahent:"), poleZPrzyciskiem(eKontrahent, bKontrahent, gb));
    f->addRow(QStringLiteral("Dział:"), poleZPrzyciskiem(eDzial, bDzial, gb));
    eNrEwid = new QLineEdit(gb);
    eNrEwid->setMaxLength(20);
    f->addRow(QStringLiteral("Nr ewidencyjny:"), eNrEwid);
    eNazwisko = new QLineEdit(gb);
    eNazwisko->setMaxLength(20);
    f->addRow(QStringLiteral("Nazwisko:"), eNazwisko);
    eImie = new QLineEdit(gb);
    eImie->setMaxLength(20);
    f->addRow(QStringLiteral("Imię:"), eImie);
    ePIN = new TPinEdit(gb);
    ePIN->setMaxLength(u.DlugoscPin);
    lPIN = new QLabel(QStringLiteral("PIN:"), gb);
    f->addRow(lPIN, ePIN);
    // With PINs switched off the row is hidden but still built, so pokaz and zbierz can use ePIN
    // without a check.
    lPIN->setVisible(u.PIN);
    ePIN->setVisible(u.PIN);
    cbJednaKarta = new QCheckBox(QStringLiteral("Transakcja na jedną kartę"), gb);
    // The third state stands for a value that is not set; JednaKarta is an optional bool.
    cbJednaKarta->setTristate(true);
    cbVIP = new QCheckBox(QStringLiteral("VIP"), gb);
    auto *pola = new QHBoxLayout;
    pola->addWidget(cbJednaKarta);
    pola->addWidget(cbVIP);
    pola->addStretch();
    f->addRow(pola);
    v->addWidget(gb);
    auto *strony = new QTabWidget(this);
    frIdentyfikatory = new TfrmIdentyfikatory(m_dm.Identyfikatory, strony);
    strony->addTab(frIdentyfikatory, QStringLiteral("&1. Identyfikatory"));
    frLimity = new discounts::limits::TfrmLimityEdFrame(db, strony, nullptr, &m_limity);
    strony->addTab(frLimity, QStringLiteral("&2. Limity"));
    // Tab indexes start at 0, so the dialog opens on the limits.
    strony->setCurrentIndex(1);
    v->addWidget(strony, 1);
    auto *l = new QHBoxLayout;
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    l->addStretch();
    l->addWidget(bZatwierdz);
    l->addWidget(bAnuluj);
    v->addLayout(l);
    m_dm.okno = this;
    connect(bZatwierdz, &QPushButton::clicked, this, &TfKierowcaEdycja::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &TfKierowcaEdycja::reject);
    connect(bKontrahent, &QPushButton::clicked, this, [this] {
        if (const auto id = wybierzKontrahenta(this, m_db, true, m_dm.Kierowca.KontrahID)) {
            // Gather before the change: pokaz refills the fields from m_dm, and text typed but not
            // yet gathered would be lost. Cancelling the choice skips all of this.
            zbierz();
            m_dm.UstawKontrahenta(*id, true);
            frLimity->Pokaz();
            pokaz();
        }
    });
    connect(bDzial, &QPushButton::clicked, this, [this] {
        if (const auto id = wybierzDzial(this, m_db, m_dm.Kierowca.DzialID)) {
            // The same order as for the customer: gather, change, show.
            zbierz();
            m_dm.Kierowca.DzialID = *id;
            pokaz();
        }
    });
    m_skaner = std::make_unique<goods::TBarCodeNotifier>(this);
    // While this dialog is the active window the list's own scanner check fails, so a code is
    // taken here and not by the list as well.
    m_skaner->CzyAktywny = [this] { return isActiveWindow() && isVisible(); };
    m_skaner->OnReadBarCode = [this](QObject *, const QString &kod, bool &) {
        m_dm.Zeskanowany(kod);
        frIdentyfikatory->Pokaz();
    };
    resize(840, 600);
}

// Defined where TBarCodeNotifier is a complete type, which deleting it through m_skaner needs.
TfKierowcaEdycja::~TfKierowcaEdycja() = default;

// Loads the person first, because the VIP and PIN questions below are asked of the loaded module,
// and fills the fields last, when their limits are settled. A database error from the load passes
// on to the caller.
void TfKierowcaEdycja::Otworz(TdmKierowcaEdycja::Tryb tryb, qint32 id, qint32 kontrahId, qint32 dzialId)
{
    m_dm.Otworz(tryb, id, kontrahId, dzialId);
    const bool podglad = tryb == TdmKierowcaEdycja::Pokaz;
    bZatwierdz->setVisible(!podglad);
    bAnuluj->setText(podglad ? QStringLiteral("&Zamknij") : QStringLiteral("&Anuluj"));
    frIdentyfikatory->SetReadOnly(podglad);
    frLimity->SetReadOnly(podglad);
    // Disabling the group covers the fields and buttons in it. The two pages are only made
    // read-only, so a view can still switch between them.
    gbDane->setEnabled(!podglad);
    cbVIP->setVisible(m_dm.VIPWidoczny());
    // A widget in a disabled group stays disabled, so this does not open the VIP box in a view.
    cbVIP->setEnabled(!m_dm.VIPTylkoDoOdczytu());
    if (m_dm.PinZablokowany()) {
        ePIN->setEnabled(false);
        // QLineEdit cuts text beyond its maximum length. 32767 is its default, and without it
        // pokaz would show a longer locked PIN cut to DlugoscPin.
        ePIN->setMaxLength(32767);
        lPIN->setText(QStringLiteral("PIN: (Edycja zablokowana. PIN został nadany w centrali)"));
    }
    pokaz();
    frIdentyfikatory->Pokaz();
    frLimity->Pokaz();
}

// Overwrites the fields with the module's values, so call zbierz first when the user may have
// typed something.
void TfKierowcaEdycja::pokaz()
{
    const db::TRecBOKierowcy &k = m_dm.Kierowca;
    eKontrahent->setText(nazwaKontrahenta(m_db, k.KontrahID));
    eDzial->setText(TdmBODzial::NazwaDzialu(m_db, k.DzialID));
    eNrEwid->setText(QString(k.NrEwid));
    eNazwisko->setText(QString(k.Nazwisko));
    eImie->setText(QString(k.Imie));
    ePIN->setText(QString(k.PIN));
    cbVIP->setChecked(m_dm.VIP);
    // Not set gives partially checked, true checked and false unchecked; zbierz turns them back
    // the same way.
    cbJednaKarta->setCheckState(!m_dm.JednaKarta ? Qt::PartiallyChecked : *m_dm.JednaKarta ? Qt::Checked : Qt::Unchecked);
}

// The reverse of pokaz, but without the customer and the department: their buttons put the IDs
// straight into m_dm, and the fields hold only names.
void TfKierowcaEdycja::zbierz()
{
    db::TRecBOKierowcy &k = m_dm.Kierowca;
    k.NrEwid = eNrEwid->text();
    k.Nazwisko = eNazwisko->text();
    k.Imie = eImie->text();
    // A locked PIN is not written back, so the record keeps the one it was loaded with.
    if (!m_dm.PinZablokowany())
        k.PIN = ePIN->text();
    m_dm.VIP = cbVIP->isChecked();
    const Qt::CheckState s = cbJednaKarta->checkState();
    m_dm.JednaKarta = s == Qt::PartiallyChecked ? std::nullopt : std::optional<bool>(s == Qt::Checked);
}

// When Zatwierdz refuses, the dialog stays open and both pages are redrawn from the module.
void TfKierowcaEdycja::accept()
{
    zbierz();
    if (!m_dm.Zatwierdz()) {
        frIdentyfikatory->Pokaz();
        frLimity->Pokaz();
        return;
    }
    m_koniec = true;
    QDialog::accept();
}

// Esc and the window's close button end here too, through QDialog, so the question also guards
// those ways out. A refusal returns before Zamknij, and the dialog goes on with its data intact.
void TfKierowcaEdycja::reject()
{
    // "&Zamknij" of the view closes without the question.
    if (!m_koniec && m_dm.tryb() != TdmKierowcaEdycja::Pokaz && !m_dm.MoznaZamknac())
        return;
    m_dm.Zamknij();
    QDialog::reject();
}

TfKierowca::TfKierowca(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent)
    : QWidget(parent), m_db(db), m_u(u), m_dm(db, u)
{
    setWindowTitle(m_dm.Tytul());
    auto *v = new QVBoxLayout(this);
    auto *filtry = new QHBoxLayout;
    // Builds a pair of exclusive buttons with the first one checked, and returns the layout so
    // that the caller can add a field below. The buttons are checked before their signals are
    // connected, so building them starts no reading.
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
    grupa(QStringLiteral("Szukaj według:"), rbNazwiska, QStringLiteral("Nazwiska"), rbNrEwid, QStringLiteral("Numeru ewidencyjnego"));
    grupa(QStringLiteral("Kontrahenci"), rbKontrWszyscy, QStringLiteral("Wszyscy"), rbKontrWybrany, QStringLiteral("Wybrany:"))
        ->addLayout(poleZPrzyciskiem(eKontrahent, bKontrahent, this));
    grupa(QStringLiteral("Działy"), rbDzialyWszystkie, QStringLiteral("Wszystkie"), rbDzialyWybrany, QStringLiteral("Wybrany:"))
        ->addLayout(poleZPrzyciskiem(eDzial, bDzial, this));
    grupa(QStringLiteral("Osoby"), rbAktywne, QStringLiteral("Aktywne"), rbUsuniete, QStringLiteral("Usunięte"));
    v->addLayout(filtry);
    auto *s = new QHBoxLayout;
    eSzukaj = new QLineEdit(this);
    s->addWidget(new QLabel(QStringLiteral("Szukaj:"), this));
    s->addWidget(eSzukaj);
    v->addLayout(s);
    auto *lab = new QLabel(QStringLiteral("Wybrane &osoby:"), this);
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

    m_dm.okno = this;
    // Hands the whole filter to the module and reads again; an empty optional means no restriction
    // by customer or department.
    auto filtr = [this] {
        m_dm.PoNrEwid = rbNrEwid->isChecked();
        m_dm.Kontrahent = rbKontrWybrany->isChecked() ? std::optional<qint32>(m_kontrahId) : std::nullopt;
        m_dm.Dzial = rbDzialyWybrany->isChecked() ? std::optional<qint32>(m_dzialId) : std::nullopt;
        m_dm.Aktywne = rbAktywne->isChecked();
        Odswiez();
    };
    // One button of each pair is enough: the other one's change toggles it as well, and connecting
    // both would read the list twice.
    for (QRadioButton *r : {rbNrEwid, rbKontrWybrany, rbDzialyWybrany, rbAktywne})
        connect(r, &QRadioButton::toggled, this, filtr);
    // Picking a customer leaves the radio buttons alone, so the choice narrows the list only while
    // "Wybrany" is checked.
    connect(bKontrahent, &QPushButton::clicked, this, [this, filtr] {
        if (const auto id = wybierzKontrahenta(this, m_db, false, m_kontrahId)) {
            m_kontrahId = *id;
            eKontrahent->setText(nazwaKontrahenta(m_db, m_kontrahId));
        }
        filtr();
    });
    connect(bDzial, &QPushButton::clicked, this, [this, filtr] {
        if (const auto id = wybierzDzial(this, m_db, m_dzialId)) {
            m_dzialId = *id;
            eDzial->setText(TdmBODzial::NazwaDzialu(m_db, m_dzialId));
        }
        filtr();
    });
    // A negative row means nothing was found, and the selection then stays where it was.
    connect(eSzukaj, &QLineEdit::textChanged, this, [this](const QString &t) {
        const int w = m_dm.Szukaj(t);
        if (w >= 0)
            grid->selectRow(w);
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { Edytuj(TdmKierowcaEdycja::Edycja); });
    connect(bDodaj, &QPushButton::clicked, this, [this] { Edytuj(TdmKierowcaEdycja::Nowy); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { Edytuj(TdmKierowcaEdycja::Edycja); });
    connect(bPokaz, &QPushButton::clicked, this, [this] { Edytuj(TdmKierowcaEdycja::Pokaz); });
    connect(bUsun, &QPushButton::clicked, this, [this] {
        const int w = BiezacyWiersz(grid);
        // The row number is handed on so that the list keeps its place, even if the person has
        // left it.
        if (m_dm.UsunPrzywroc(w))
            Odswiez(w);
    });
    connect(bSzukajKodu, &QPushButton::clicked, this, [this] {
        TfKod d(this);
        if (d.exec() != QDialog::Accepted)
            return;
        const int w = m_dm.SzukajKodu(d.eKod->text());
        if (w >= 0)
            grid->selectRow(w);
    });
    // As a window of its own it closes itself; embedded, it closes its host. window() differs from
    // this only when there is a parent, so the pointer is not null there.
    connect(bZamknij, &QPushButton::clicked, this, [this] { window() == this ? close() : parentWidget()->close(); });
    m_skaner = std::make_unique<goods::TBarCodeNotifier>(this);
    m_skaner->CzyAktywny = [this] { return isActiveWindow(); };
    m_skaner->OnReadBarCode = [this](QObject *, const QString &kod, bool &anuluj) {
        // Set for each code, found or not, unlike in the edit dialog's handler.
        anuluj = true;
        const int w = m_dm.Zeskanowany(kod);
        if (w >= 0)
            grid->selectRow(w);
    };
    resize(900, 560);
    Odswiez();
}

TfKierowca::~TfKierowca() = default;

// Reads the rows and rebuilds the grid. Header and rows test the same KolumnaVIP, so the optional
// fourth column must be added at the same place in both.
void TfKierowca::Odswiez(int biezacy)
{
    m_dm.Odczytaj();
    QStringList nag{QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("Nr ewidencyjny")};
    if (m_dm.KolumnaVIP())
        nag << QStringLiteral("VIP");
    nag << QStringLiteral("Nazwa kontrahenta");
    QList<QStringList> w;
    for (const TKierowcaWiersz &r : m_dm.Wiersze()) {
        QStringList k{r.Nazwisko, r.Imie, r.NrEwid};
        if (m_dm.KolumnaVIP())
            k << (r.VIP ? QStringLiteral("VIP") : QString());
        w << (k << r.Kontrahent);
    }
    WypelnijSiatke(grid, nag, w, biezacy);
    for (QPushButton *b : {bEdycja, bPokaz, bUsun})
        b->setEnabled(!w.isEmpty());
    // The same button deletes and restores, so its caption is asked of the module at each refresh.
    bUsun->setText(m_dm.PrzyciskUsun());
}

// Opens the dialog for the current row or for a new person. Without a current row only a new
// person is possible.
void TfKierowca::Edytuj(TdmKierowcaEdycja::Tryb tryb)
{
    const int w = BiezacyWiersz(grid);
    if (tryb != TdmKierowcaEdycja::Nowy && w < 0)
        return;
    TfKierowcaEdycja e(m_db, m_u, this);
    e.setWindowTitle(tryb == TdmKierowcaEdycja::Nowy     ? QStringLiteral("Nowy kierowca")
                     : tryb == TdmKierowcaEdycja::Edycja ? QStringLiteral("Edycja danych kierowcy")
                                                         : QStringLiteral("Podgląd danych kierowcy"));
    qint32 id = 0;
    try {
        // Inside the try together with Otworz, so a database error in either one ends in a message
        // and the dialog is not shown.
        id = tryb == TdmKierowcaEdycja::Nowy ? m_dm.NoweID() : m_dm.Wiersze()[w].ID;
        // A new person starts with the customer and department the list is filtered by, or 0 where
        // there is no filter.
        e.Otworz(tryb, id, tryb == TdmKierowcaEdycja::Nowy && m_dm.Kontrahent ? *m_dm.Kontrahent : 0,
                 tryb == TdmKierowcaEdycja::Nowy && m_dm.Dzial ? *m_dm.Dzial : 0);
    } catch (const db::DbException &ex) {
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::fromStdString(ex.what()), Prompt::Ok);
        return;
    }
    e.exec();
    // Read again before the search by ID, since the person may be new or have moved. If the ID is
    // not in the list, as after a cancelled new entry, the earlier row is used.
    m_dm.Odczytaj();
    const int nowy = m_dm.Wiersz(id);
    Odswiez(nowy >= 0 ? nowy : w);
}

} // namespace vask::fleet
