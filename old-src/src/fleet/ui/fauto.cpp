/*
 * Draws the vehicle list, the vehicle editor and the invoicing-group chooser over the Tdm classes,
 * which hold the data. In the editor m_dm is the master copy: pokaz writes it into the fields,
 * zbierz reads the typed fields back, and a handler that changes m_dm calls zbierz first and pokaz
 * after the change. Otworz has to run before the editor is shown, accept passes the gathered data
 * to Zatwierdz and stays open when that fails, and reject ends the work through Zamknij. The lists
 * reread their rows in Odswiez and match grid rows to them by position.
 */
#include "fleet/ui/fauto.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/util/currency.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "discounts/limits/ui/frmlimityed.h"
#include "fleet/ui/flotawidgets.h"
#include "fleet/ui/flotalista.h"
#include "fleet/ui/fwybbodzial.h"
#include "devices/cards/bcodereasubject.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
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

// Keeps no record of its own: edytuj in TfAutoGrupyFakt fills the two fields before exec and reads
// them back after OK.
TfAutoGrFaktEdit::TfAutoGrFaktEdit(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edycja grupy fakturowania"));
    auto *f = new QFormLayout(this);
    eNazwa = new QLineEdit(this);
    eNazwa->setMaxLength(40);
    eOpis = new QLineEdit(this);
    eOpis->setMaxLength(200);
    f->addRow(QStringLiteral("Nazwa grupy"), eNazwa);
    f->addRow(QStringLiteral("Opis"), eOpis);
    f->addRow(PrzyciskiOkAnuluj(this, QStringLiteral("OK")));
    resize(420, height());
}

TfAutoGrupyFakt::TfAutoGrupyFakt(QSqlDatabase db, QWidget *parent) : QDialog(parent), m_dm(std::move(db))
{
    setWindowTitle(QStringLiteral("Grupy fakturowania pojazdów"));
    auto *v = new QVBoxLayout(this);
    grid = UtworzSiatke(this);
    v->addWidget(grid);
    auto *l = new QHBoxLayout;
    bDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    bEdycja = new QPushButton(QStringLiteral("Edycja"), this);
    bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    bWybierz = new QPushButton(QStringLiteral("&Wybierz"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    for (QPushButton *b : {bDodaj, bEdycja, bUsun})
        l->addWidget(b);
    l->addStretch();
    l->addWidget(bWybierz);
    l->addWidget(bAnuluj);
    v->addLayout(l);
    m_dm.okno = this;
    connect(bDodaj, &QPushButton::clicked, this, [this] { edytuj(true); });
    connect(bEdycja, &QPushButton::clicked, this, [this] { edytuj(false); });
    connect(bUsun, &QPushButton::clicked, this, [this] { const int w = BiezacyWiersz(grid); if (m_dm.Usun(w)) Odswiez(w); });
    connect(bWybierz, &QPushButton::clicked, this, &TfAutoGrupyFakt::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TfAutoGrupyFakt::accept);
    resize(520, 380);
    Odswiez();
}

// Grid row n must stay entry n of m_dm.Wiersze(), because edytuj, GrupaFaktAutoID and Nazwa use
// the current grid row as an index into that list.
void TfAutoGrupyFakt::Odswiez(int biezacy)
{
    m_dm.Odczytaj();
    QList<QStringList> w;
    for (const TGrupaFaktAuto &g : m_dm.Wiersze())
        w << QStringList{g.Nazwa, g.Opis};
    WypelnijSiatke(grid, {QStringLiteral("Nazwa grupy"), QStringLiteral("Opis")}, w, biezacy);
}

void TfAutoGrupyFakt::edytuj(bool nowa)
{
    const int w = BiezacyWiersz(grid);
    if (!nowa && w < 0)
        return;
    // A new group starts with ID 0, which makes Zapisz add it and return its key. An existing one
    // is edited as a copy, so a cancel leaves the list entry untouched.
    TGrupaFaktAuto g = nowa ? TGrupaFaktAuto{} : m_dm.Wiersze()[w];
    TfAutoGrFaktEdit d(this);
    d.eNazwa->setText(g.Nazwa);
    d.eOpis->setText(g.Opis);
    if (d.exec() != QDialog::Accepted)
        return;
    g.Nazwa = d.eNazwa->text();
    g.Opis = d.eOpis->text();
    const qint32 id = m_dm.Zapisz(g);
    Odswiez(m_dm.Wiersz(id));
}

qint32 TfAutoGrupyFakt::GrupaFaktAutoID() const
{
    const int w = BiezacyWiersz(grid);
    return w >= 0 ? m_dm.Wiersze()[w].ID : 0;
}

void TfAutoGrupyFakt::SetGrupaFaktAutoID(qint32 id)
{
    const int w = m_dm.Wiersz(id);
    if (w >= 0)
        grid->selectRow(w);
}

QString TfAutoGrupyFakt::Nazwa() const
{
    const int w = BiezacyWiersz(grid);
    return w >= 0 ? m_dm.Wiersze()[w].Nazwa : QString();
}

// The button and a double click both end here. With no groups the call does nothing and the dialog
// stays open.
void TfAutoGrupyFakt::accept()
{
    if (grid->rowCount() > 0)
        QDialog::accept();
}

TfAutoEdycja::TfAutoEdycja(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent)
    : QDialog(parent), m_db(db), m_u(u), m_limity(db), m_dm(db, u, m_limity)
{
    auto *v = new QVBoxLayout(this);
    auto *gb = new QGroupBox(QStringLiteral("Dane pojazdu"), this);
    gbDane = gb;
    auto *g = new QGridLayout(gb);
    int r = 0;
    // Each kol stands for a pair of grid columns, label then field: kol 0 uses columns 0 and 1,
    // kol 1 uses 2 and 3. r is captured by reference, so a ++r between calls starts the next line.
    auto wiersz = [&](const QString &etykieta, QLayout *pole, int kol) {
        g->addWidget(new QLabel(etykieta, gb), r, kol * 2);
        g->addLayout(pole, r, kol * 2 + 1);
    };
    auto jedno = [](QWidget *w) { auto *l = new QHBoxLayout; l->addWidget(w); return l; };
    wiersz(QStringLiteral("Kontrahent"), poleZPrzyciskiem(eKontrahent, bKontrahent, gb), 0);
    eNrRej = new TNrRejEdit(true, gb);
    eNrRej->setMaxLength(18);
    wiersz(QStringLiteral("Nr rejestracyjny"), jedno(eNrRej), 1);
    ++r;
    wiersz(QStringLiteral("Dział"), poleZPrzyciskiem(eDzial, bDzial, gb), 0);
    eNrInw = new QLineEdit(gb);
    eNrInw->setMaxLength(40);
    wiersz(QStringLiteral("Nr inwentarzowy"), jedno(eNrInw), 1);
    ++r;
    wiersz(QStringLiteral("Marka"), poleZPrzyciskiem(eMarka, bMarka, gb), 0);
    eMPK = new QLineEdit(gb);
    eMPK->setMaxLength(10);
    wiersz(QStringLiteral("MPK"), jedno(eMPK), 1);
    ++r;
    eKodKoszt = new QLineEdit(gb);
    eKodKoszt->setMaxLength(15);
    wiersz(QStringLiteral("Kod kosztu"), jedno(eKodKoszt), 0);
    eRodzKoszt = new QLineEdit(gb);
    eRodzKoszt->setMaxLength(15);
    wiersz(QStringLiteral("Rodzaj kosztu"), jedno(eRodzKoszt), 1);
    ++r;
    eKodKreskowy = new QLineEdit(gb);
    wiersz(QStringLiteral("Kod kreskowy"), jedno(eKodKreskowy), 0);
    ePIN = new TPinEdit(gb);
    ePIN->setMaxLength(u.DlugoscPin);
    lPIN = new QLabel(QStringLiteral("PIN"), gb);
    g->addWidget(lPIN, r, 2);
    g->addWidget(ePIN, r, 3);
    ++r;
    eNorma = new QLineEdit(gb);
    auto *lNorma = new QLabel(QStringLiteral("Norma"), gb);
    g->addWidget(lNorma, r, 0);
    g->addWidget(eNorma, r, 1);
    cbJednaKarta = new QCheckBox(QStringLiteral("Transakcja na jedną kartę"), gb);
    cbJednaKarta->setTristate(true);
    g->addWidget(cbJednaKarta, r, 2, 1, 2);
    ++r;
    auto *grupa = new QHBoxLayout;
    eGrupa = new QLineEdit(gb);
    eGrupa->setReadOnly(true);
    bGrupa = trzyKropki(gb);
    bGrupaUsun = new QPushButton(QStringLiteral("X"), gb);
    bGrupaUsun->setFixedWidth(32);
    bGrupaUsun->setToolTip(QStringLiteral("Usuń grupę fakturowania pojazdu"));
    grupa->addWidget(eGrupa);
    grupa->addWidget(bGrupa);
    grupa->addWidget(bGrupaUsun);
    auto *lGrupa = new QLabel(QStringLiteral("Gr. fakturowania"), gb);
    g->addWidget(lGrupa, r, 0);
    g->addLayout(grupa, r, 1);
    v->addWidget(gb);

    pcStrony = new QTabWidget(this);
    // Both frames work on objects that m_dm uses too: its own Identyfikatory, and m_limity, which
    // m_dm received by reference. Changes made in the tabs therefore need no copying in zbierz.
    frIdentyfikatory = new TfrmIdentyfikatory(m_dm.Identyfikatory, pcStrony);
    pcStrony->addTab(frIdentyfikatory, QStringLiteral("&1. Identyfikatory"));
    frLimity = new discounts::limits::TfrmLimityEdFrame(db, pcStrony, nullptr, &m_limity);
    // Without BO the limits frame is hidden rather than left out, because Otworz and accept call
    // it without testing for null.
    if (u.BO)
        pcStrony->addTab(frLimity, QStringLiteral("&2. Limity"));
    else
        frLimity->hide();
    v->addWidget(pcStrony, 1);
    auto *l = new QHBoxLayout;
    bZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
    bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    l->addStretch();
    l->addWidget(bZatwierdz);
    l->addWidget(bAnuluj);
    v->addLayout(l);

    // Without the fleet switch only what every station keeps is offered.
    for (QWidget *w : std::initializer_list<QWidget *>{eDzial, bDzial, eMarka, bMarka, eNrInw, cbJednaKarta})
        w->setEnabled(u.BO);
    lNorma->setVisible(u.BO);
    eNorma->setVisible(u.BO);
    lPIN->setVisible(u.PIN);
    ePIN->setVisible(u.PIN);
    for (QWidget *w : std::initializer_list<QWidget *>{lGrupa, eGrupa, bGrupa, bGrupaUsun})
        w->setVisible(u.FakturowanieGrup);
    // Opens on the last tab: index 1, the limits, with BO, and index 0, the identifiers, without
    // it.
    pcStrony->setCurrentIndex(pcStrony->count() - 1);

    m_dm.okno = this;
    connect(bZatwierdz, &QPushButton::clicked, this, &TfAutoEdycja::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &TfAutoEdycja::reject);
    connect(bKontrahent, &QPushButton::clicked, this, [this] {
        if (const auto id = wybierzKontrahenta(this, m_db, true, m_dm.Auto.KontrahID)) {
            // The typed text has to be gathered before pokaz, which rewrites the fields from m_dm;
            // otherwise whatever was typed since the last zbierz would be lost. The other choosers
            // keep the same order.
            zbierz();
            m_dm.UstawKontrahenta(*id, true);
            frLimity->Pokaz();
            pokaz();
        }
    });
    connect(bDzial, &QPushButton::clicked, this, [this] {
        if (const auto id = wybierzDzial(this, m_db, m_dm.Auto.DzialID)) {
            zbierz();
            m_dm.Auto.DzialID = *id;
            pokaz();
        }
    });
    connect(bMarka, &QPushButton::clicked, this, [this] {
        TfWybBOMarka w(m_db, this);
        w.SetMarkaID(m_dm.Auto.MarkaID);
        if (w.exec() == QDialog::Accepted) {
            zbierz();
            m_dm.Auto.MarkaID = w.MarkaID();
            pokaz();
        }
    });
    connect(bGrupa, &QPushButton::clicked, this, [this] {
        TfAutoGrupyFakt w(m_db, this);
        w.SetGrupaFaktAutoID(m_dm.GrupaFaktID);
        if (w.exec() == QDialog::Accepted) {
            zbierz();
            m_dm.GrupaFaktID = w.GrupaFaktAutoID();
            // The name is kept beside the ID because pokaz prints GrupaNazwa as it stands, whereas
            // the customer, department and make names are looked up by ID.
            m_dm.GrupaNazwa = w.Nazwa();
            pokaz();
        }
    });
    connect(bGrupaUsun, &QPushButton::clicked, this, [this] {
        zbierz();
        m_dm.GrupaFaktID = 0;
        m_dm.GrupaNazwa.clear();
        pokaz();
    });
    m_skaner = std::make_unique<devices::TBarCodeNotifier>(this);
    m_skaner->CzyAktywny = [this] { return isActiveWindow(); };
    m_skaner->OnReadBarCode = [this](QObject *, const QString &kod, bool &anuluj) {
        // The focus decides where the code goes: with eKodKreskowy focused it becomes the
        // vehicle's own code and anuluj is set to true; otherwise it is taken as a new identifier
        // and anuluj becomes false.
        const bool naKodzie = eKodKreskowy->hasFocus();
        zbierz();
        m_dm.Zeskanowany(kod, naKodzie);
        anuluj = naKodzie;
        pokaz();
        frIdentyfikatory->Pokaz();
    };
    resize(820, 600);
}

TfAutoEdycja::~TfAutoEdycja() = default;

void TfAutoEdycja::Otworz(TdmAutoEdycja::Tryb tryb, qint32 autoId, qint32 kontrahId, qint32 dzialId)
{
    // Comes first: a busy row throws here, before a widget has changed, and PinZablokowany and
    // pokaz below need the loaded vehicle.
    m_dm.Otworz(tryb, autoId, kontrahId, dzialId);
    const bool podglad = tryb == TdmAutoEdycja::Pokaz;
    bZatwierdz->setVisible(!podglad);
    bAnuluj->setText(podglad ? QStringLiteral("&Zamknij") : QStringLiteral("&Anuluj"));
    frIdentyfikatory->SetReadOnly(podglad);
    frLimity->SetReadOnly(podglad);
    gbDane->setEnabled(!podglad);
    if (m_dm.PinZablokowany()) {
        ePIN->setEnabled(false);
        // QLineEdit cuts text that exceeds its maximum length, and a stored PIN may be longer than
        // DlugoscPin. The limit is therefore raised before pokaz fills the field.
        ePIN->setMaxLength(32767);
        lPIN->setText(QStringLiteral("PIN (Edycja zablokowana. PIN został nadany w centrali)"));
    }
    pokaz();
    frIdentyfikatory->Pokaz();
    frLimity->Pokaz();
}

void TfAutoEdycja::pokaz()
{
    const db::TRecAuto &a = m_dm.Auto;
    eKontrahent->setText(nazwaKontrahenta(m_db, a.KontrahID));
    eDzial->setText(TdmBODzial::NazwaDzialu(m_db, a.DzialID));
    eMarka->setText(TdmBOMarka::NazwaMarki(m_db, a.MarkaID));
    eNrRej->setText(QString(a.NrRej));
    eNrInw->setText(QString(a.NrInw));
    eMPK->setText(QString(a.MPK));
    eKodKoszt->setText(QString(a.KodKoszt));
    eRodzKoszt->setText(QString(a.RodzKoszt));
    ePIN->setText(QString(a.PIN));
    eKodKreskowy->setText(m_dm.KodKreskowy);
    eGrupa->setText(m_dm.GrupaNazwa);
    // For example 7.5 is shown as 7,50 and a missing value as an empty field; zbierz turns the
    // comma back into a point before parsing.
    eNorma->setText(m_dm.Norma ? m_dm.Norma->toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')) : QString());
    cbJednaKarta->setCheckState(!m_dm.JednaKarta ? Qt::PartiallyChecked : *m_dm.JednaKarta ? Qt::Checked : Qt::Unchecked);
}

// Leaves KontrahID, DzialID, MarkaID and the group alone, since the choosers write those straight
// into m_dm and their fields only show names.
void TfAutoEdycja::zbierz()
{
    db::TRecAuto &a = m_dm.Auto;
    a.NrRej = eNrRej->text();
    a.NrInw = eNrInw->text();
    a.MPK = eMPK->text();
    a.KodKoszt = eKodKoszt->text();
    a.RodzKoszt = eRodzKoszt->text();
    // A PIN given by the head office stays exactly as it was loaded, whatever its disabled field
    // displays.
    if (!m_dm.PinZablokowany())
        a.PIN = ePIN->text();
    m_dm.KodKreskowy = eKodKreskowy->text();
    const QString norma = eNorma->text().trimmed();
    m_dm.Norma = norma.isEmpty() ? std::nullopt : Currency::fromDecimalString(QString(norma).replace(QLatin1Char(','), QLatin1Char('.')));
    const Qt::CheckState s = cbJednaKarta->checkState();
    // The middle state stands for no answer, which keeps it distinct from a deliberate no.
    m_dm.JednaKarta = s == Qt::PartiallyChecked ? std::nullopt : std::optional<bool>(s == Qt::Checked);
}

// Customer and department are picked rather than typed, so the focus goes to their buttons. Brak
// leaves it where it was.
void TfAutoEdycja::fokus(TdmAutoEdycja::Pole p)
{
    switch (p) {
    case TdmAutoEdycja::NrRej: eNrRej->setFocus(); break;
    case TdmAutoEdycja::Kontrahent: bKontrahent->setFocus(); break;
    case TdmAutoEdycja::Dzial: bDzial->setFocus(); break;
    case TdmAutoEdycja::NrInw: eNrInw->setFocus(); break;
    case TdmAutoEdycja::JednaKartaPole: cbJednaKarta->setFocus(); break;
    case TdmAutoEdycja::KodKreskowyPole: eKodKreskowy->setFocus(); break;
    case TdmAutoEdycja::Pin: ePIN->setFocus(); break;
    case TdmAutoEdycja::Brak: break;
    }
}

void TfAutoEdycja::accept()
{
    zbierz();
    // A refused save keeps the dialog open with the typed data; the focus moves to the failing
    // field and both frames are drawn again from their data.
    if (!m_dm.Zatwierdz()) {
        fokus(m_dm.PoleBledu);
        frIdentyfikatory->Pokaz();
        frLimity->Pokaz();
        return;
    }
    m_zapisany = true;
    QDialog::accept();
}

// QDialog also brings Escape and the close box here. The question is asked just for an unsaved new
// vehicle; Edycja and Pokaz close at once. An answer other than Yes returns before Zamknij, so an
// open transaction lives on with the dialog, while Zamknij rolls it back and so releases the row
// locked for Edycja.
void TfAutoEdycja::reject()
{
    if (m_dm.tryb() == TdmAutoEdycja::Nowy && !m_zapisany
        && prompt().message(this, Prompt::Question, QStringLiteral("Nie zapisane dane"),
                            QStringLiteral("Wprowadzone zmiany danych nie zostaną zapisane! Kontynuować?"), Prompt::Yes | Prompt::No)
               != Prompt::Yes)
        return;
    m_dm.Zamknij();
    QDialog::reject();
}

TfAuto::TfAuto(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent)
    : TFlotaLista(db,
                  {QStringLiteral("Numeru rejestracyjnego"), QStringLiteral("Numeru inwentarzowego"), QStringLiteral("Pojazdy"),
                   QStringLiteral("Wybrane &pojazdy:")},
                  true, parent),
      m_u(u), m_dm(db, u)
{
    setWindowTitle(QStringLiteral("Pojazdy"));
    m_dm.okno = this;
    // Has to run here: while the base constructor works, m_dm does not exist yet and the overrides
    // of this class cannot be reached.
    Filtruj();
}

// Only stores the choices; the rows follow at the next Odswiez. wg2 stands for the second caption
// given to the base class, the inventory number.
void TfAuto::ustawFiltr(bool wg2, std::optional<qint32> kontrah, std::optional<qint32> dzial, bool aktywne)
{
    m_dm.PoNrInw = wg2;
    m_dm.Kontrahent = kontrah;
    m_dm.Dzial = dzial;
    m_dm.Aktywne = aktywne;
}

TfAuto::~TfAuto() = default;

// The searches in m_dm answer with positions in Wiersze(), so the grid has to be filled in the
// same order, without sorting or skipping rows.
void TfAuto::Odswiez(int biezacy)
{
    m_dm.Odczytaj();
    QList<QStringList> w;
    for (const TAutoWiersz &r : m_dm.Wiersze())
        w << QStringList{r.NrRej, r.NrInw, r.Marka, r.Kontrahent};
    WypelnijSiatke(grid,
                   {QStringLiteral("Nr rejestracyjny"), QStringLiteral("Nr inwentarzowy"), QStringLiteral("Marka"),
                    QStringLiteral("Kontrahent")},
                   w, biezacy);
    for (QPushButton *b : {bEdycja, bPokaz, bUsun})
        b->setEnabled(!w.isEmpty());
    bUsun->setText(m_dm.PrzyciskUsun());
}

void TfAuto::edytuj(Tryb tryb)
{
    // The three captions belong to a new vehicle, an edit and a view, in that order.
    uruchom<TfAutoEdycja>(tryb, m_dm, m_u,
                          {QStringLiteral("Nowy pojazd"), QStringLiteral("Edycja danych pojazdu"),
                           QStringLiteral("Podgląd danych pojazdu")},
                          false);
}

} // namespace vask::fleet
