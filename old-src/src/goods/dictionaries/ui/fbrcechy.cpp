/*
 * Dialogs for features, for their dictionaries of values and for a decision number. The two list
 * windows work alike: an action takes the key of the current row, calls TCechy, shows the result
 * and reloads through OtworzListe, which refills m_rows and the grid model together. Actions ask
 * for names, and open the dictionary, through function members that the constructors set. Both
 * windows start with editing and choosing off, so the caller sets the feature or type and the
 * switches before running them.
 */
#include "goods/dictionaries/ui/fbrcechy.h"

#include "core/ui/listawyboru.h"
#include "core/ui/prompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vask::goods {

TFEdCechy::TFEdCechy(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cecha"));
    eNazwa = new QLineEdit(this);
    // TFEdSlownik lowers this limit for dictionary entries.
    eNazwa->setMaxLength(80);
    auto *lbl = new QLabel(QStringLiteral("&Nazwa"), this);
    // The buddy lets the label's mnemonic move the focus to the field.
    lbl->setBuddy(eNazwa);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    // As the default button it also answers Enter, so the keyboard goes through the same test in
    // bZatwierdzClick.
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *row = new QHBoxLayout;
    row->addWidget(lbl);
    row->addWidget(eNazwa, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    connect(bZatwierdz, &QPushButton::clicked, this, &TFEdCechy::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFEdCechy::Nazwa() const
{
    return eNazwa->text().trimmed();
}

// To be called before the dialog runs: the trimmed text kept here is what bZatwierdzClick compares
// with.
void TFEdCechy::SetNazwa(const QString &nazwa)
{
    m_poczatkowa = nazwa.trimmed();
    eNazwa->setText(nazwa);
}

void TFEdCechy::bZatwierdzClick()
{
    // An unchanged name keeps the dialog open. For a new entry the starting text is empty, so this
    // also stops a blank name. Outer spaces do not count as a change ("Kolor " equals "Kolor"),
    // but a change of case does.
    if (Nazwa() == m_poczatkowa)
        return;
    accept();
}

TFEdSlownik::TFEdSlownik(QWidget *parent) : TFEdCechy(parent)
{
    setWindowTitle(QStringLiteral("Słownik"));
    // The base constructor has already made the field with its own limit, and this replaces it.
    eNazwa->setMaxLength(MaksNazwaSlownika);
}

// ---- the dictionary window

TFBrSlownik::TFBrSlownik(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_cechy(std::move(session))
{
    setWindowTitle(QStringLiteral("Słownik"));
    cbCecha = new QComboBox(this);
    auto *lbl = new QLabel(QStringLiteral("Słowniki"), this);
    grSlownik = new QTableView(this);
    lbl->setBuddy(grSlownik);
    model = new QStandardItemModel(0, 2, this);
    model->setHorizontalHeaderLabels({QStringLiteral("Stan"), QStringLiteral("Nazwa")});
    UstawSiatkeWyboru(grSlownik, model, true);
    bNowy = new QPushButton(QStringLiteral("&Nowy"), this);
    bEdytuj = new QPushButton(QStringLiteral("&Edytuj"), this);
    bUsun = new QPushButton(QStringLiteral("&Usuń"), this);
    bPrzywroc = new QPushButton(QStringLiteral("&Przywróć"), this);
    bPrzywroc->hide();
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *main = new QVBoxLayout(this);
    main->addWidget(cbCecha);
    main->addWidget(lbl);
    main->addWidget(grSlownik);
    main->addLayout(RzadPrzyciskow({bNowy, bEdytuj, bUsun, bPrzywroc, bWybierz, bZamknij}));

    // The pointer carries the starting name in and the trimmed new name out. On cancel the answer
    // is false and the name is left untouched.
    PytajONazwe = [this](QString *nazwa) {
        TFEdSlownik dlg(this);
        dlg.SetNazwa(*nazwa);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        *nazwa = dlg.Nazwa();
        return true;
    };
    connect(bNowy, &QPushButton::clicked, this, &TFBrSlownik::acNowyExecute);
    connect(bEdytuj, &QPushButton::clicked, this, &TFBrSlownik::acEdytujExecute);
    connect(bUsun, &QPushButton::clicked, this, &TFBrSlownik::acUsunExecute);
    connect(bPrzywroc, &QPushButton::clicked, this, &TFBrSlownik::acPrzywrocExecute);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(grSlownik, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(cbCecha, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The flag is up while the code itself moves the combo. Without the test, filling the
        // combo or calling SetCechaID would load a list from here as well. A negative index
        // carries no feature.
        if (m_ustawianie || index < 0)
            return;
        m_cechaId = cbCecha->itemData(index).toInt();
        OtworzListe(0);
    });

    QList<TCechaWiersz> cechy;
    if (!m_cechy.WszystkieCechy(&cechy))
        KomunikatBledu(this, m_cechy.Blad());
    // The first item added to an empty combo becomes current and signals it, and the signal is
    // already connected. The flag keeps that quiet, and the index then goes back to -1, so the
    // window starts with no feature chosen.
    m_ustawianie = true;
    for (const auto &c : cechy)
        cbCecha->addItem(c.Nazwa, c.CechaID);
    cbCecha->setCurrentIndex(-1);
    m_ustawianie = false;
    // Ends in UstawPrzyciski, so it needs the buttons and the grid to exist.
    SetEdytuj(false);
    SetWybierz(false);
}

void TFBrSlownik::SetCechaID(qint32 id)
{
    m_ustawianie = true;
    // findData gives -1 for a feature that is not in the combo. The combo then shows nothing, but
    // the id is still taken and its entries are loaded.
    cbCecha->setCurrentIndex(cbCecha->findData(id));
    m_ustawianie = false;
    m_cechaId = id;
    OtworzListe(0);
}

// The result indexes m_rows; a negative one means that no row is current.
int TFBrSlownik::biezacy() const
{
    return WierszBiezacy(grSlownik, m_rows.size());
}

// The actions read 0 as "no current entry".
qint32 TFBrSlownik::SlownikID() const
{
    return KluczBiezacego(grSlownik, m_rows, &TSlownikWiersz::SlownikID);
}

void TFBrSlownik::SetSlownikID(qint32 id)
{
    ZaznaczRekord(grSlownik, m_rows, &TSlownikWiersz::SlownikID, id);
    // The newly selected entry may be active or deleted, which decides whether bUsun or bPrzywroc
    // shows.
    UstawPrzyciski();
}

QString TFBrSlownik::Nazwa() const
{
    const int r = biezacy();
    return r < 0 ? QString() : m_rows.at(r).Nazwa;
}

void TFBrSlownik::SetEdytuj(bool on)
{
    m_edytuj = on;
    bNowy->setVisible(on);
    bEdytuj->setVisible(on);
    UstawPrzyciski();
}

void TFBrSlownik::SetWybierz(bool on)
{
    bWybierz->setVisible(on);
    // While choosing, leaving by this button means no choice was made, hence the other caption.
    bZamknij->setText(on ? QStringLiteral("&Anuluj") : QStringLiteral("&Zamknij"));
}

void TFBrSlownik::SetWybierzCecha(bool on)
{
    cbCecha->setEnabled(on);
}

// The id names the entry to stand on after loading; 0 asks for none in particular.
void TFBrSlownik::OtworzListe(qint32 id)
{
    // After a failed read the message is shown and the grid is still rebuilt from m_rows, so that
    // the two agree.
    if (!m_cechy.Slownik(m_cechaId, &m_rows))
        KomunikatBledu(this, m_cechy.Blad());
    WypelnijModel(model, m_rows, [](const TSlownikWiersz &s) {
        return QList{new QStandardItem(s.Aktywny ? QStringLiteral("Aktywny") : QStringLiteral("Usunięty")),
                     new QStandardItem(s.Nazwa)};
    });
    ZaznaczRekordLubPierwszy(grSlownik, m_rows, &TSlownikWiersz::SlownikID, id);
    UstawPrzyciski();
}

void TFBrSlownik::UstawPrzyciski()
{
    const int r = biezacy();
    // With no current row the state counts as active, so an empty list in edit mode shows bUsun
    // and hides bPrzywroc.
    const bool aktywny = r < 0 || m_rows.at(r).Aktywny;
    bUsun->setVisible(m_edytuj && aktywny);
    bPrzywroc->setVisible(m_edytuj && !aktywny);
}

// A saved result shows nothing. Callers use this before they reload, because the reload goes
// through the same m_cechy and shares its error text.
void TFBrSlownik::PokazWynik(TWynikZapisu wynik)
{
    if (wynik == TWynikZapisu::Duplikat)
        prompt().message(this, Prompt::Warning, QString(), QStringLiteral("Słownik o takiej nazwie istnieje"),
                         Prompt::Ok);
    else if (wynik == TWynikZapisu::Blad)
        KomunikatBledu(this, m_cechy.Blad());
}

void TFBrSlownik::acNowyExecute()
{
    // An entry has to belong to a feature, and 0 means none is set.
    if (m_cechaId == 0)
        return;
    QString nazwa;
    if (!PytajONazwe(&nazwa))
        return;
    qint32 id = 0;
    const TWynikZapisu w = m_cechy.DodajDoSlownika(m_cechaId, nazwa, &id);
    PokazWynik(w);
    // After a save the cursor goes to the new entry, otherwise it stays where it was. SlownikID()
    // is evaluated before the call, so it still reads the old rows.
    OtworzListe(w == TWynikZapisu::Zapisano ? id : SlownikID());
}

void TFBrSlownik::acEdytujExecute()
{
    // Taken before the dialog opens, so the rename and the reload both refer to the entry the user
    // started from.
    const qint32 id = SlownikID();
    if (id == 0)
        return;
    QString nazwa = Nazwa();
    if (!PytajONazwe(&nazwa))
        return;
    PokazWynik(m_cechy.ZmienWSlowniku(m_cechaId, id, nazwa));
    OtworzListe(id);
}

void TFBrSlownik::acUsunExecute()
{
    const qint32 id = SlownikID();
    if (id == 0)
        return;
    if (!m_cechy.UstawAktywnyWpisu(id, false))
        KomunikatBledu(this, m_cechy.Blad());
    // The list holds deleted entries too, so the entry is still there with its new state and the
    // cursor can return to it.
    OtworzListe(id);
}

void TFBrSlownik::acPrzywrocExecute()
{
    const qint32 id = SlownikID();
    if (id == 0)
        return;
    if (!m_cechy.UstawAktywnyWpisu(id, true))
        KomunikatBledu(this, m_cechy.Blad());
    OtworzListe(id);
}

// ---- the feature window

TFBrCechy::TFBrCechy(QSqlDatabase session, QWidget *parent) : QDialog(parent), m_cechy(session), m_session(session)
{
    setWindowTitle(QStringLiteral("Cechy"));
    auto *lbl = new QLabel(QStringLiteral("&Cechy"), this);
    eSzukaj = new QLineEdit(this);
    grCechy = new QTableView(this);
    lbl->setBuddy(grCechy);
    model = new QStandardItemModel(0, 1, this);
    model->setHorizontalHeaderLabels({QStringLiteral("Nazwa")});
    UstawSiatkeWyboru(grCechy, model, true);
    // Searched by name.
    SzukajWSiatce(eSzukaj, grCechy);
    auto *stan = new QGroupBox(this);
    rbAktywne = new QRadioButton(QStringLiteral("aktywne"), stan);
    rbUsuniete = new QRadioButton(QStringLiteral("usunięte"), stan);
    rbAktywne->setChecked(true);
    auto *stanLayout = new QHBoxLayout(stan);
    stanLayout->addWidget(rbAktywne);
    stanLayout->addWidget(rbUsuniete);
    bSlownik = new QPushButton(QStringLiteral("&Słownik"), this);
    bDodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
    bEdytuj = new QPushButton(QStringLiteral("&Edytuj"), this);
    bUsun = new QPushButton(QStringLiteral("&Usun"), this);
    bPrzywroc = new QPushButton(QStringLiteral("&Przywróć"), this);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lbl);
    main->addWidget(eSzukaj);
    main->addWidget(grCechy);
    main->addWidget(stan);
    main->addLayout(RzadPrzyciskow({bSlownik, bDodaj, bEdytuj, bUsun, bPrzywroc, bWybierz, bZamknij}));

    // Works as in the dictionary window, but with the longer name field of TFEdCechy.
    PytajONazwe = [this](QString *nazwa) {
        TFEdCechy dlg(this);
        dlg.SetNazwa(*nazwa);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        *nazwa = dlg.Nazwa();
        return true;
    };
    // Opens the dictionary for editing, tied to one feature by the disabled combo. The dialog's
    // result is ignored, as nothing is being chosen.
    OtworzSlownik = [this](qint32 cechaId) {
        TFBrSlownik dlg(m_session, this);
        dlg.SetCechaID(cechaId);
        dlg.SetEdytuj(true);
        dlg.SetWybierz(false);
        dlg.SetWybierzCecha(false);
        dlg.exec();
    };
    connect(bSlownik, &QPushButton::clicked, this, &TFBrCechy::acSlownikExecute);
    connect(bDodaj, &QPushButton::clicked, this, &TFBrCechy::acDodajExecute);
    connect(bEdytuj, &QPushButton::clicked, this, &TFBrCechy::acEdytujExecute);
    connect(bUsun, &QPushButton::clicked, this, &TFBrCechy::acUsunExecute);
    connect(bPrzywroc, &QPushButton::clicked, this, &TFBrCechy::acPrzywrocExecute);
    connect(bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(grCechy, &QTableView::doubleClicked, this, &QDialog::accept);
    // One of the two radio buttons is enough: they exclude each other, so a change toggles both,
    // and connecting both would load the list twice.
    connect(rbUsuniete, &QRadioButton::toggled, this, [this](bool) {
        UstawPrzyciski();
        OtworzListe(0);
    });
    SetEdytuj(false);
    SetWybierz(false);
}

void TFBrCechy::SetTypCechy(int typ)
{
    m_typ = typ;
    OtworzListe(0);
}

bool TFBrCechy::Usuniete() const
{
    return rbUsuniete->isChecked();
}

qint32 TFBrCechy::CechaID() const
{
    return KluczBiezacego(grCechy, m_rows, &TCechaWiersz::CechaID);
}

void TFBrCechy::SetCechaID(qint32 id)
{
    ZaznaczRekord(grCechy, m_rows, &TCechaWiersz::CechaID, id);
}

QString TFBrCechy::CechaNazwa() const
{
    const int r = WierszBiezacy(grCechy, m_rows.size());
    return r < 0 ? QString() : m_rows.at(r).Nazwa;
}

void TFBrCechy::SetEdytuj(bool on)
{
    m_edytuj = on;
    UstawPrzyciski();
}

void TFBrCechy::SetWybierz(bool on)
{
    bWybierz->setVisible(on);
    bZamknij->setText(on ? QStringLiteral("Anuluj") : QStringLiteral("Zamknij"));
}

// A list here holds features of one state, so the radio buttons and not the current row decide
// whether bUsun or bPrzywroc shows. The edit switch only enables or greys them.
void TFBrCechy::UstawPrzyciski()
{
    bDodaj->setEnabled(m_edytuj);
    bEdytuj->setEnabled(m_edytuj);
    bUsun->setVisible(!Usuniete());
    bPrzywroc->setVisible(Usuniete());
    bUsun->setEnabled(m_edytuj);
    bPrzywroc->setEnabled(m_edytuj);
}

void TFBrCechy::OtworzListe(qint32 id)
{
    // Type 0 means that no type has been set yet: the list is emptied without asking the database.
    if (m_typ == 0) {
        m_rows.clear();
    } else if (!m_cechy.Lista(m_typ, Usuniete(), &m_rows)) {
        KomunikatBledu(this, m_cechy.Blad());
    }
    WypelnijModel(model, m_rows, [](const TCechaWiersz &c) { return QList{new QStandardItem(c.Nazwa)}; });
    ZaznaczRekordLubPierwszy(grCechy, m_rows, &TCechaWiersz::CechaID, id);
}

void TFBrCechy::PokazWynik(TWynikZapisu wynik)
{
    if (wynik == TWynikZapisu::Duplikat)
        prompt().message(this, Prompt::Warning, QString(), QStringLiteral("Cecha o takiej nazwie istnieje !"),
                         Prompt::Ok);
    else if (wynik == TWynikZapisu::Blad)
        KomunikatBledu(this, m_cechy.Blad());
}

void TFBrCechy::acDodajExecute()
{
    // The action checks the edit switch itself and does not rely on its button being disabled.
    if (!m_edytuj || m_typ == 0)
        return;
    QString nazwa;
    if (!PytajONazwe(&nazwa))
        return;
    qint32 id = 0;
    // The state on show goes along, so the new feature lands in the list about to be reloaded and
    // can be selected there.
    const TWynikZapisu w = m_cechy.Dodaj(m_typ, Usuniete(), nazwa, &id);
    PokazWynik(w);
    OtworzListe(w == TWynikZapisu::Zapisano ? id : CechaID());
}

void TFBrCechy::acEdytujExecute()
{
    // Read before the dialog opens, so the rename applies to the feature that was current then.
    const qint32 id = CechaID();
    if (!m_edytuj || id == 0)
        return;
    QString nazwa = CechaNazwa();
    if (!PytajONazwe(&nazwa))
        return;
    PokazWynik(m_cechy.ZmienNazwe(m_typ, Usuniete(), id, nazwa));
    OtworzListe(id);
}

// Serves both deleting and restoring: the caller gives the new state and the question to ask.
// Nothing is written unless the answer is Yes.
void TFBrCechy::UstawAktywny(bool aktywny, const QString &pytanie)
{
    const qint32 id = CechaID();
    if (!m_edytuj || id == 0)
        return;
    if (prompt().message(this, Prompt::Question, QStringLiteral("Pytanie"), pytanie,
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    if (!m_cechy.UstawAktywny(id, aktywny))
        KomunikatBledu(this, m_cechy.Blad());
    // Once switched, the feature belongs to the other list, so there is no row to return to. In
    // the dictionary window, which shows both states, the id is passed on instead.
    OtworzListe(0);
}

void TFBrCechy::acUsunExecute()
{
    UstawAktywny(false, QStringLiteral("Czy na pewno chcesz usunąć cechę ?"));
}

void TFBrCechy::acPrzywrocExecute()
{
    UstawAktywny(true, QStringLiteral("Czy na pewno chcesz uaktywnić cechę ?"));
}

void TFBrCechy::acSlownikExecute()
{
    const qint32 id = CechaID();
    if (id != 0)
        OtworzSlownik(id);
}

// ---- the decision number

TFNrDecyzjiProt::TFNrDecyzjiProt(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Nr. Decyzji Protokoły"));
    eNrDecyzji = new QLineEdit(this);
    eNrDecyzji->setMaxLength(20);
    auto *lbl = new QLabel(QStringLiteral("&Nr. Decyzji Protokołu"), this);
    lbl->setBuddy(eNrDecyzji);
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdz"), this);
    bZatwierdz->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lbl);
    main->addWidget(eNrDecyzji);
    main->addLayout(RzadPrzyciskow({bZatwierdz, bAnuluj}));
    connect(bZatwierdz, &QPushButton::clicked, this, &TFNrDecyzjiProt::bZatwierdzClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Trimmed, so the test for an empty number in bZatwierdzClick treats spaces alone as nothing
// typed.
QString TFNrDecyzjiProt::GetData() const
{
    return eNrDecyzji->text().trimmed();
}

void TFNrDecyzjiProt::bZatwierdzClick()
{
    // An empty number keeps the dialog open and puts the cursor back in the field, so confirming
    // by this button yields some text.
    if (GetData().isEmpty()) {
        eNrDecyzji->setFocus();
        return;
    }
    accept();
}

} // namespace vask::goods
