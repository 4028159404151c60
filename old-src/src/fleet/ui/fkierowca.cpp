#include "fleet/ui/fkierowca.h"

#include "db/sql/dberror.h"
#include "discounts/limits/ui/frmlimityed.h"
#include "fleet/dzialymarki.h"
#include "fleet/ui/flotawidgets.h"
#include "fleet/ui/flotalista.h"
#include "fleet/ui/fwybbodzial.h"
#include "devices/cards/bcodereasubject.h"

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
    lPIN->setVisible(u.PIN);
    ePIN->setVisible(u.PIN);
    cbJednaKarta = new QCheckBox(QStringLiteral("Transakcja na jedną kartę"), gb);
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
            zbierz();
            m_dm.UstawKontrahenta(*id, true);
            frLimity->Pokaz();
            pokaz();
        }
    });
    connect(bDzial, &QPushButton::clicked, this, [this] {
        if (const auto id = wybierzDzial(this, m_db, m_dm.Kierowca.DzialID)) {
            zbierz();
            m_dm.Kierowca.DzialID = *id;
            pokaz();
        }
    });
    m_skaner = std::make_unique<devices::TBarCodeNotifier>(this);
    m_skaner->CzyAktywny = [this] { return isActiveWindow() && isVisible(); };
    m_skaner->OnReadBarCode = [this](QObject *, const QString &kod, bool &) {
        m_dm.Zeskanowany(kod);
        frIdentyfikatory->Pokaz();
    };
    resize(840, 600);
}

TfKierowcaEdycja::~TfKierowcaEdycja() = default;

void TfKierowcaEdycja::Otworz(TdmKierowcaEdycja::Tryb tryb, qint32 id, qint32 kontrahId, qint32 dzialId)
{
    m_dm.Otworz(tryb, id, kontrahId, dzialId);
    const bool podglad = tryb == TdmKierowcaEdycja::Pokaz;
    bZatwierdz->setVisible(!podglad);
    bAnuluj->setText(podglad ? QStringLiteral("&Zamknij") : QStringLiteral("&Anuluj"));
    frIdentyfikatory->SetReadOnly(podglad);
    frLimity->SetReadOnly(podglad);
    gbDane->setEnabled(!podglad);
    cbVIP->setVisible(m_dm.VIPWidoczny());
    cbVIP->setEnabled(!m_dm.VIPTylkoDoOdczytu());
    if (m_dm.PinZablokowany()) {
        ePIN->setEnabled(false);
        ePIN->setMaxLength(32767);
        lPIN->setText(QStringLiteral("PIN: (Edycja zablokowana. PIN został nadany w centrali)"));
    }
    pokaz();
    frIdentyfikatory->Pokaz();
    frLimity->Pokaz();
}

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
    cbJednaKarta->setCheckState(!m_dm.JednaKarta ? Qt::PartiallyChecked : *m_dm.JednaKarta ? Qt::Checked : Qt::Unchecked);
}

void TfKierowcaEdycja::zbierz()
{
    db::TRecBOKierowcy &k = m_dm.Kierowca;
    k.NrEwid = eNrEwid->text();
    k.Nazwisko = eNazwisko->text();
    k.Imie = eImie->text();
    if (!m_dm.PinZablokowany())
        k.PIN = ePIN->text();
    m_dm.VIP = cbVIP->isChecked();
    const Qt::CheckState s = cbJednaKarta->checkState();
    m_dm.JednaKarta = s == Qt::PartiallyChecked ? std::nullopt : std::optional<bool>(s == Qt::Checked);
}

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

void TfKierowcaEdycja::reject()
{
    // "&Zamknij" of the view closes without the question.
    if (!m_koniec && m_dm.tryb() != TdmKierowcaEdycja::Pokaz && !m_dm.MoznaZamknac())
        return;
    m_dm.Zamknij();
    QDialog::reject();
}

TfKierowca::TfKierowca(QSqlDatabase db, const TUstawieniaFloty &u, QWidget *parent)
    : TFlotaLista(db,
                  {QStringLiteral("Nazwiska"), QStringLiteral("Numeru ewidencyjnego"), QStringLiteral("Osoby"),
                   QStringLiteral("Wybrane &osoby:")},
                  false, parent),
      m_u(u), m_dm(db, u)
{
    setWindowTitle(m_dm.Tytul());
    m_dm.okno = this;
    Filtruj();
}

void TfKierowca::ustawFiltr(bool wg2, std::optional<qint32> kontrah, std::optional<qint32> dzial, bool aktywne)
{
    m_dm.PoNrEwid = wg2;
    m_dm.Kontrahent = kontrah;
    m_dm.Dzial = dzial;
    m_dm.Aktywne = aktywne;
}

TfKierowca::~TfKierowca() = default;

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
    bUsun->setText(m_dm.PrzyciskUsun());
}

void TfKierowca::edytuj(Tryb tryb)
{
    uruchom<TfKierowcaEdycja>(tryb, m_dm, m_u,
                              {QStringLiteral("Nowy kierowca"), QStringLiteral("Edycja danych kierowcy"),
                               QStringLiteral("Podgląd danych kierowcy")},
                              true);
}

} // namespace vask::fleet
