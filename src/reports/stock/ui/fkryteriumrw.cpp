/*
 * Lets the user narrow a report to everything or to one contractor, department, vehicle, driver or
 * make, and keeps the pick for the caller. The radio button's number, 0 to 5, ties the parts
 * together: it indexes the label tables, the name queries and the stored IDs and names, and
 * selects the picker in Wybierz. A radio click leads to SetKrytControls; the "..." button leads
 * through acWybierzExecute and Wybierz to SetWybranyControls; WypelnijKryterium hands out the
 * result. Picks are stored per kind, so returning to a kind shows its earlier choice.
 */
#include "reports/stock/ui/fkryteriumrw.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "fleet/flota.h"
#include "fleet/ui/fwybbodzial.h"
#include "fleet/ui/fwybpojazdbo.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

// The name shown for a pick of each kind, one row of the kind's table.
const char *const kNazwy[6] = {
    nullptr,
    "select nazwa as nazwa from kontrahent where id = :ID",
    "select nazwa as nazwa from bodzial where id = :ID",
    "select nrrej as nazwa from auto where id = :ID",
    "select coalesce(nazwisko, '') || ' ' || coalesce(imie, '') as nazwa from bokierowca where id = :ID",
    "select markanazwa as nazwa from bomarka where id = :ID",
};

// With global settings present, the station variables and the user's rights both feed the fleet
// settings. Without them just BO, Filtr and Rodzaj are filled, and the other fields keep what the
// struct starts with.
fleet::TUstawieniaFloty ustawieniaFloty()
{
    const TStationVars vars = StationVars();
    if (TRegAccess *g = GlobalRegAccess())
        return fleet::CzytajUstawieniaFloty(*g, vars.BO, vars.Filtr, vars.Rodzaj, UzytkownikDesc().Uprawnienia);
    fleet::TUstawieniaFloty u;
    u.BO = vars.BO;
    u.Filtr = vars.Filtr;
    u.Rodzaj = vars.Rodzaj;
    return u;
}

// A picker run modally; on OK its ID.
template <class Okno, class Id>
bool wybierz(Okno &w, Id id, qint32 &wynik)
{
    // Cancelling leaves 'wynik' as it was. 'id' is a pointer to the picker's getter, called while
    // the closed dialog object still exists.
    if (w.exec() != QDialog::Accepted)
        return false;
    wynik = (w.*id)();
    return true;
}

} // namespace

TFKryteriumRW::TFKryteriumRW(QSqlDatabase db, TRegAccess *uzytkownik, const QString &sekcja,
                             const QString &przedrostek, const char *tytul, QWidget *parent)
    : TfMain(parent), m_db(std::move(db)), m_uzytkownik(uzytkownik), m_sekcja(sekcja), m_przedrostek(przedrostek)
{
    setWindowTitle(Tekst(QStringLiteral("Cap"), tytul));
    setAttribute(Qt::WA_DeleteOnClose);
    gbKryterium = new QGroupBox(Tekst(QStringLiteral("GrBoxKryterium"), "&Kryterium"), this);
    rgKryterium = new QButtonGroup(gbKryterium);
    auto *grid = new QGridLayout(gbKryterium);
    const QString przyciski[6] = {Tekst(QStringLiteral("RadioBtnWszystkie"), "Wszystkie"),
                                  Tekst(QStringLiteral("RadioBtnWybranyKontrahent"), "Wybrany kontrahent"),
                                  Tekst(QStringLiteral("RadioBtnWybranyDzial"), "Wybrany dział"),
                                  Tekst(QStringLiteral("RadioBtnWybranyPojazd"), "Wybrany pojazd"),
                                  Tekst(QStringLiteral("RadioBtnWybranyKierowca"), "Wybrany kierowca"),
                                  Tekst(QStringLiteral("RadioBtnWybranaMarka"), "Wybrana marka")};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QRadioButton(przyciski[i], gbKryterium);
        // The group ID must equal the kind's number, because checkedId() is later used unchanged
        // as the table index.
        rgKryterium->addButton(b, i);
        // Fills column by column: 0 to 2 go down the left, 3 to 5 down the right, so button 4
        // lands in row 1, column 1.
        grid->addWidget(b, i % 3, i / 3);
        connect(b, &QRadioButton::clicked, this, [this] { SetKrytControls(); });
    }
    // setChecked() does not emit clicked, so this does not run SetKrytControls; the picker row and
    // the box height follow the criterion from the first call to it.
    rgKryterium->button(0)->setChecked(true);
    lWybrany = new QLabel(gbKryterium);
    eWybrany = new QLineEdit(gbKryterium);
    eWybrany->setReadOnly(true);
    acWybierz = new QAction(QStringLiteral("..."), this);
    connect(acWybierz, &QAction::triggered, this, [this] { acWybierzExecute(); });
    bWybierz = new QPushButton(acWybierz->text(), gbKryterium);
    bWybierz->setFixedWidth(30);
    connect(bWybierz, &QPushButton::clicked, acWybierz, &QAction::trigger);
    auto *wybor = new QHBoxLayout;
    wybor->addWidget(lWybrany);
    wybor->addWidget(eWybrany, 1);
    wybor->addWidget(bWybierz);
    grid->addLayout(wybor, 3, 0, 1, 2);
    gbUporzadkowanie = new QGroupBox(Tekst(QStringLiteral("GrBoxUporzadkowanie"), "&Uporządkowanie"), this);
    // The layout attaches itself to the box through its parent argument; no sort fields are put in
    // it here.
    new QGridLayout(gbUporzadkowanie);
    // The groups go below the base dialog's first item, criterion above order. Under another
    // layout type they would remain children without a place in it.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->insertWidget(1, gbKryterium);
        l->insertWidget(2, gbUporzadkowanie);
    }

    // The stored ID is read before the switch, so 'kryterium' must be a valid index even for the
    // default branch. Each picker lives on the stack for one modal run, starts from the kind's
    // stored ID and changes 'id' only on OK.
    Wybierz = [this](int kryterium, qint32 &id) {
        const QSqlDatabase s = db::TAppDBTools::session(m_db);
        const qint32 biezace = m_id[size_t(kryterium)];
        switch (kryterium) {
        case 1: {
            contractors::TFWybKontrah w(this, s);
            w.Przebuduj();
            w.SetKontrahID(biezace);
            return wybierz(w, &contractors::TFWybKontrah::KontrahID, id);
        }
        case 2: {
            fleet::TFWybBODzial w(s, this);
            w.SetCanEdit(false);
            w.SetDzialID(biezace);
            return wybierz(w, &fleet::TFWybBODzial::DzialID, id);
        }
        case 3: {
            fleet::TFWybPojazdBO w(s, ustawieniaFloty(), this);
            w.SetPojazdID(biezace);
            return wybierz(w, &fleet::TFWybPojazdBO::PojazdID, id);
        }
        case 4: {
            fleet::TFWybKierowcaBO w(s, ustawieniaFloty(), this);
            w.SetKierowcaID(biezace);
            return wybierz(w, &fleet::TFWybKierowcaBO::KierowcaID, id);
        }
        case 5: {
            fleet::TfWybBOMarka w(s, this);
            w.SetCanEdit(false);
            w.SetMarkaID(biezace);
            return wybierz(w, &fleet::TfWybBOMarka::MarkaID, id);
        }
        default: return false;
        }
    };
}

// The prefix is joined to the key before the lookup: prefix "sX" with key "Cap" asks for "sXCap".
// Without a language manager the built-in Polish text is returned.
QString TFKryteriumRW::Tekst(const QString &klucz, const char *domyslny) const
{
    const QString d = QString::fromUtf8(domyslny);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(m_sekcja, m_przedrostek + klucz, d) : d;
}

// Every query names its column "nazwa", so one read serves all five kinds. An ID without a row
// gives an empty string; for a driver, a null imie leaves nazwisko and a trailing space instead of
// null.
QString TFKryteriumRW::nazwa(int kryterium, qint32 id) const
{
    if (kryterium < 1 || kryterium > 5)
        return QString();
    db::SqlQuery q(db::TAppDBTools::session(m_db), QString::fromLatin1(kNazwy[kryterium]));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

void TFKryteriumRW::SetKrytControls()
{
    // checkedId() is -1 when no button is checked; that counts as 0, everything, and keeps the
    // index within the tables.
    m_kryterium = qMax(0, rgKryterium->checkedId());
    static const char *const klucze[6] = {nullptr,           "LabWybranyKontrahent", "LabWybranyDzial",
                                          "LabWybranyPojazd", "LabWybranyKierowca",   "LabWybranaMarka"};
    static const char *const etykiety[6] = {nullptr, "Wybrany kontrahent", "Wybrany dział", "Wybrany pojazd",
                                            "Wybrany kierowca", "Wybrana marka"};
    const bool wybor = m_kryterium > 0;
    lWybrany->setVisible(wybor);
    eWybrany->setVisible(wybor);
    bWybierz->setVisible(wybor);
    acWybierz->setEnabled(wybor);
    if (wybor) {
        lWybrany->setText(Tekst(QString::fromLatin1(klucze[m_kryterium]), etykiety[m_kryterium]));
        eWybrany->setText(m_nazwa[size_t(m_kryterium)]);
    }
    // The fixed height gives the picker row 61 pixels more, and takes them back when the row is
    // hidden.
    gbKryterium->setFixedHeight(wybor ? 151 : 90);
}

// Stores under the current kind, so m_kryterium must be set first; for 0 there is nothing to pick
// and the call does nothing.
void TFKryteriumRW::SetWybranyControls(qint32 id)
{
    if (m_kryterium < 1 || m_kryterium > 5)
        return;
    m_id[size_t(m_kryterium)] = id;
    m_nazwa[size_t(m_kryterium)] = nazwa(m_kryterium, id);
    eWybrany->setText(m_nazwa[size_t(m_kryterium)]);
}

void TFKryteriumRW::acWybierzExecute()
{
    qint32 id = 0;
    if (m_kryterium > 0 && Wybierz && Wybierz(m_kryterium, id))
        SetWybranyControls(id);
}

// Checking the button in code emits no clicked, hence m_kryterium is set by hand. The visibility
// of the picker row is left to SetKrytControls.
void TFKryteriumRW::UstawKryterium(int kryterium, qint32 id)
{
    if (kryterium < 1 || kryterium > 5)
        return;
    rgKryterium->button(kryterium)->setChecked(true);
    m_kryterium = kryterium;
    SetWybranyControls(id);
}

// For kind 0 the answer is ID 0 and an empty name, even while picks of other kinds are still
// stored.
void TFKryteriumRW::WypelnijKryterium(int &kryterium, qint32 &id, QString &nazwa) const
{
    kryterium = m_kryterium;
    id = m_kryterium > 0 ? m_id[size_t(m_kryterium)] : 0;
    nazwa = m_kryterium > 0 ? m_nazwa[size_t(m_kryterium)] : QString();
}

} // namespace vask::reports
