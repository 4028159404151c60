/*
 * Builds the options dialog of the detailed sales-document statement and starts its printouts
 * through the module object Ctrl. The environment passed in supplies the session, station options,
 * settings store and contractor chooser, so the dialog class itself reaches for no global session
 * or settings. The constructor creates the controls, fills the payment forms and then lays the
 * stored choices over them. Wybory and UstawWybory turn the controls into a TWyborySZDS and back,
 * and printing, loading and saving all go through them. aKontrahID holds the chosen contractor,
 * while edKontrah merely shows the name. Ctrl must be set before a printout can start.
 */
#include "statements/ui/fszds.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/prompt.h"
#include "db/session/mainodac.h"
#include "seams/reports/okresraportu.h"
#include "statements/ui/kontrolkirapsprz.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace vask::statements {

namespace {

// Loading and saving share this section name, so changing it leaves the choices already stored
// unread.
const QString kSekcjaSZDS = QStringLiteral("SZDokSprz");

QString nSZDS(const char *klucz, const char *domyslny)
{
    // The defaults contain Polish letters, so the literals are decoded as UTF-8.
    return NapisSZDS(klucz, QString::fromUtf8(domyslny));
}

} // namespace

TSrodowiskoSZDS SrodowiskoProgramuSZDS()
{
    TSrodowiskoSZDS s;
    // Without the data module the session is a default-constructed QSqlDatabase, that is an
    // invalid connection, and the dialog can still be built on it.
    s.db = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
    s.OpcjeStacji = StationVars().OpcjeStacji;
    s.Ustawienia = UserRegAccess();
    // The handle is captured by value because the function object outlives the local s.
    s.WybierzKontrahenta = [db = s.db](QWidget *parent, qint32 *id) {
        contractors::TFWybKontrah w(parent, db);
        // On cancel the caller's id is left untouched; it is written on acceptance alone.
        if (w.exec() != QDialog::Accepted)
            return false;
        *id = w.KontrahID();
        return true;
    };
    return s;
}

// The parameter is moved from in the initialiser list, so the body must read m_srodowisko and not
// srodowisko.
TFSZDS::TFSZDS(TSrodowiskoSZDS srodowisko, QWidget *parent) : QWidget(parent), m_srodowisko(std::move(srodowisko))
{
    // Closing deletes the object, so it has to be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(nSZDS("sdlgszdsCaption", "Szczegółowe zestawienie dokumentów rozchodu"));

    gbOd = new QGroupBox(nSZDS("sgbOd", "&Od"), this);
    rapsprz::Okres(gbOd, deDataOd, teCzasOd, nSZDS("slData", "Data"), nSZDS("slCzas", "Czas"));
    gbDo = new QGroupBox(nSZDS("sgbDo", "&Do"), this);
    rapsprz::Okres(gbDo, deDataDo, teCzasDo, nSZDS("slData", "Data"), nSZDS("slCzas", "Czas"));

    gbDok = new QGroupBox(nSZDS("sgbDok", "Do&kumenty"), this);
    cbFV = new QCheckBox(nSZDS("scbFV", "Faktury VAT"), gbDok);
    cbWZ = new QCheckBox(nSZDS("scbWZ", "WZ"), gbDok);
    cbRW = new QCheckBox(nSZDS("scbRW", "RW"), gbDok);
    cbWN = new QCheckBox(nSZDS("scbWN", "Noty obciążeniowe"), gbDok);
    {
        auto *l = new QVBoxLayout(gbDok);
        for (QCheckBox *c : {cbFV, cbWZ, cbRW, cbWN}) {
            c->setChecked(true);
            l->addWidget(c);
        }
    }
    cbPozDok = new QCheckBox(nSZDS("scbPozDok", "Drukuj &pozycje dokumentów"), this);
    cbNrRej = new QCheckBox(nSZDS("scbNrRej", "Sortuj wg &nr rejestracyjnych"), this);

    rgFormPl = new QGroupBox(nSZDS("srgFormPl", "&Formy płatności"), this);
    // Button id 1 stands for "wybrana"; widocznosc compares the checked id with 1 to decide
    // whether the list of forms shows.
    m_formPl = rapsprz::Radio(rgFormPl, rbFormPl,
                     {nSZDS("srgFormPlWszystkie", "wszystkie"), nSZDS("srgFormPlWybrana", "wybrana")}, 2);
    lFormPl = new QLabel(nSZDS("slFormPl", "&Wybrana forma płatności"), rgFormPl);
    lcbFormPl = new QComboBox(rgFormPl);
    lFormPl->setBuddy(lcbFormPl);
    {
        // The unchecked cast relies on rapsprz::Radio having given the box a QGridLayout. The
        // extra controls go into rows 1 and 2, below the radio buttons.
        auto *l = static_cast<QGridLayout *>(rgFormPl->layout());
        l->addWidget(lFormPl, 1, 0, 1, 2);
        l->addWidget(lcbFormPl, 2, 0, 1, 2);
    }

    rgKontrahent = new QGroupBox(nSZDS("srgKontrahent", "Ze&stawienie dla"), this);
    m_kontrahent = rapsprz::Radio(rgKontrahent, rbKontrahent,
                         {nSZDS("srgKontrahentWszystkich", "wszystkich kontrahentów"),
                          nSZDS("srgKontrahentWybranego", "wybranego kontrahenta")},
                         2);
    acKontrah = rapsprz::Akcja(this, nSZDS("sbKontrah", "&Kontrahent"), QString());
    bKontrah = rapsprz::Przycisk(rgKontrahent, acKontrah);
    edKontrah = new QLineEdit(rgKontrahent);
    edKontrah->setReadOnly(true);
    {
        auto *l = static_cast<QGridLayout *>(rgKontrahent->layout());
        l->addWidget(bKontrah, 1, 0);
        l->addWidget(edKontrah, 1, 1);
    }

    rgWystawca = new QGroupBox(nSZDS("srgWystawca", "W&ystawca"), this);
    const bool wlasciciel = (m_srodowisko.OpcjeStacji & OpcjaDokumentyWlasciciela) != 0;
    m_wystawca = rapsprz::Radio(rgWystawca, rbWystawca,
                       {nSZDS("srgWystawcaAjent", "Ajent"),
                        wlasciciel ? QStringLiteral("ZELTO") : nSZDS("srgWystawcaCPN_ZELTO", "CPN")},
                       2);
    // The group is hidden but still created when the station lacks the option, because Wybory and
    // UstawWybory use m_wystawca in either case.
    rgWystawca->setVisible(wlasciciel);

    const TMainTexts &t = MainTexts();
    acAutodata = rapsprz::Akcja(this, nSZDS("sbAutodata", "&Autodata"),
                       QStringLiteral("Ustawienie okresu raportu \nna podstawie raportów dobowych"));
    acNaEkran = rapsprz::Akcja(this, t.sDrukujNaEkran, QStringLiteral("Generuje wydruk\ni wyświetla go na ekranie"));
    acDrukuj = rapsprz::Akcja(this, t.sDrukuj, QStringLiteral("Genruje wydruk na drukarkę"));
    acDrukuj->setShortcut(QKeySequence(Qt::Key_F9));
    acZamknij = rapsprz::Akcja(this, t.sZamknij, QString());
    bAutodata = rapsprz::Przycisk(this, acAutodata);
    bNaEkran = rapsprz::Przycisk(this, acNaEkran);
    bDrukuj = rapsprz::Przycisk(this, acDrukuj);
    bZamknij = rapsprz::Przycisk(this, acZamknij);

    auto *lewa = new QVBoxLayout;
    auto *okresy = new QHBoxLayout;
    okresy->addWidget(gbOd);
    okresy->addWidget(gbDo);
    lewa->addLayout(okresy);
    auto *dok = new QHBoxLayout;
    dok->addWidget(gbDok);
    auto *opcje = new QVBoxLayout;
    opcje->addWidget(cbPozDok);
    opcje->addWidget(cbNrRej);
    opcje->addWidget(rgWystawca);
    opcje->addStretch();
    dok->addLayout(opcje);
    lewa->addLayout(dok);
    lewa->addWidget(rgFormPl);
    lewa->addWidget(rgKontrahent);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(bAutodata);
    przyciski->addStretch();
    for (QPushButton *b : {bNaEkran, bDrukuj, bZamknij})
        przyciski->addWidget(b);
    lewa->addLayout(przyciski);
    setLayout(lewa);

    connect(acNaEkran, &QAction::triggered, this, [this] { drukuj(false); });
    connect(acDrukuj, &QAction::triggered, this, [this] { drukuj(true); });
    connect(acAutodata, &QAction::triggered, this, &TFSZDS::autodata);
    connect(acZamknij, &QAction::triggered, this, &QWidget::close);
    connect(acKontrah, &QAction::triggered, this, &TFSZDS::kontrahent);
    // idClicked comes from the user's clicks and not from setChecked, so code that changes the
    // choice must call widocznosc itself, as UstawWybory does.
    connect(m_formPl, &QButtonGroup::idClicked, this, &TFSZDS::widocznosc);
    connect(m_kontrahent, &QButtonGroup::idClicked, this, &TFSZDS::widocznosc);

    // A failed read is reported and the dialog still opens, with the forms read so far or none.
    // Letting the exception out of the constructor would leave no dialog at all.
    try {
        for (const TPozycjaListyMatSprz &f : CzytajFormyPlatnosciRapSprz(m_srodowisko.db))
            lcbFormPl->addItem(f.Nazwa, f.ID);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, t.sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
    }
    // The order matters from here. The payment forms are already listed, so the stored form can be
    // found by its ID; loading the settings sets aKontrahID, which pokazKontrahenta then reads.
    // The last widocznosc is needed for the case where there is no settings store and UstawWybory
    // was never called.
    rapsprz::UstawOkres(deDataOd, teCzasOd, deDataDo, teCzasDo, false);
    wczytajUstawienia();
    pokazKontrahenta();
    widocznosc();
}

TFSZDS::~TFSZDS() = default;

TWyborySZDS TFSZDS::Wybory() const
{
    TWyborySZDS w;
    w.Od = QDateTime(deDataOd->date(), teCzasOd->time());
    w.Do = QDateTime(deDataDo->date(), teCzasDo->time());
    w.FV = cbFV->isChecked();
    w.WZ = cbWZ->isChecked();
    w.RW = cbRW->isChecked();
    w.WN = cbWN->isChecked();
    w.PozDok = cbPozDok->isChecked();
    w.NrRej = cbNrRej->isChecked();
    w.FormPl = m_formPl->checkedId();
    // An empty list has current index -1 and gives the form ID 0.
    w.FormPlID = lcbFormPl->currentIndex() >= 0 ? lcbFormPl->currentData().toInt() : 0;
    w.Kontrahent = m_kontrahent->checkedId();
    w.KontrahID = aKontrahID;
    w.Wystawca = m_wystawca->checkedId();
    return w;
}

// Sets everything Wybory reads except the two dates and times, so restoring the settings keeps the
// period already set.
void TFSZDS::UstawWybory(const TWyborySZDS &w)
{
    cbFV->setChecked(w.FV);
    cbWZ->setChecked(w.WZ);
    cbRW->setChecked(w.RW);
    cbWN->setChecked(w.WN);
    cbPozDok->setChecked(w.PozDok);
    cbNrRej->setChecked(w.NrRej);
    rapsprz::Wybierz(m_formPl, w.FormPl);
    // The stored form becomes the lookup's key; an unknown one leaves the row.
    const int i = lcbFormPl->findData(w.FormPlID);
    if (i >= 0)
        lcbFormPl->setCurrentIndex(i);
    rapsprz::Wybierz(m_kontrahent, w.Kontrahent);
    aKontrahID = w.KontrahID;
    rapsprz::Wybierz(m_wystawca, w.Wystawca);
    widocznosc();
}

void TFSZDS::wczytajUstawienia()
{
    TRegAccess *u = m_srodowisko.Ustawienia;
    if (!u)
        return;
    QHash<QString, QString> wartosci;
    // Encoding a default TWyborySZDS serves only to get the list of value names, so the encoder
    // stays the one place that defines them. Names not stored yet are left out of the hash.
    for (const QString &nazwa : ZakodujUstawieniaSZDS({}).keys())
        if (u->ValueExists(kSekcjaSZDS, nazwa))
            wartosci.insert(nazwa, u->ReadString(kSekcjaSZDS, nazwa, QString()));
    // The decoder starts from the present state of the controls and not from an empty structure,
    // so a field it does not overwrite keeps the dialog's default.
    TWyborySZDS w = Wybory();
    OdczytajUstawieniaSZDS(wartosci, w);
    UstawWybory(w);
}

void TFSZDS::zapiszUstawienia()
{
    TRegAccess *u = m_srodowisko.Ustawienia;
    if (!u)
        return;
    const QHash<QString, QString> wartosci = ZakodujUstawieniaSZDS(Wybory());
    // Each value is written on its own. One that fails twice is passed over and the loop goes on
    // with the rest.
    for (auto it = wartosci.cbegin(); it != wartosci.cend(); ++it)
        if (!u->WriteString(kSekcjaSZDS, it.key(), it.value()))
            u->WriteString(kSekcjaSZDS, it.key(), it.value()); // once more, as the settings store asks
}

void TFSZDS::widocznosc()
{
    const bool kontrah = m_kontrahent->checkedId() == 1;
    edKontrah->setVisible(kontrah);
    bKontrah->setVisible(kontrah);
    const bool forma = m_formPl->checkedId() == 1;
    lcbFormPl->setVisible(forma);
    lFormPl->setVisible(forma);
}

void TFSZDS::pokazKontrahenta()
{
    try {
        edKontrah->setText(NazwaSkrKontrahentaMatSprz(m_srodowisko.db, aKontrahID));
    } catch (const std::exception &e) {
        // Clearing the field keeps the previous contractor's name from standing beside an id it
        // does not belong to.
        edKontrah->clear();
        prompt().message(this, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void TFSZDS::kontrahent()
{
    // The chooser works on a copy, so a cancelled choice leaves aKontrahID and the displayed name
    // as they were.
    qint32 id = aKontrahID;
    if (!m_srodowisko.WybierzKontrahenta || !m_srodowisko.WybierzKontrahenta(this, &id))
        return;
    aKontrahID = id;
    pokazKontrahenta();
}

void TFSZDS::autodata()
{
    // The same call as in the constructor, but with true as the last argument; here the user has
    // asked for the period explicitly.
    rapsprz::UstawOkres(deDataOd, teCzasOd, deDataDo, teCzasDo, true);
}

void TFSZDS::drukuj(bool naDrukarke)
{
    if (!Ctrl)
        return;
    const auto w = Wybory();
    // The options live in this stack frame and the lambda below hands out their address, so
    // nothing may keep that pointer after drukuj returns.
    printouts::TPSSZDS o = OpcjeSZDS(w);
    // The result of the check is computed before Wydruk runs and is passed to it together with the
    // printing step. The choices are stored when Wydruk returns true; otherwise the earlier
    // settings stay.
    if (rapsprz::Wydruk(this, SprawdzWyborySZDS(w), [&] { naDrukarke ? Ctrl->NaDrukarke(&o) : Ctrl->NaEkran(&o); }))
        zapiszUstawienia();
}

} // namespace vask::statements
