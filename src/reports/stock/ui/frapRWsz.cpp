/*
 * Asks for the period, criterion and four sort levels of the detailed RW report and hands them to
 * the printing code as one parameter record. The constructor builds the controls, restores the
 * saved choices and then adjusts the picker row to them. The criterion's number indexes the
 * labels, name queries and stored picks, while each sort box's position in its list is itself the
 * value saved and printed. GetPrnSource checks the sort levels, saves the choices and fills m_p,
 * in that order, so a refused combination is neither saved nor printed. The opener at the end
 * keeps to one window per action.
 */
#include "reports/stock/ui/frapRWsz.h"

#include "contractors/ui/fwybkontrah.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "fleet/flota.h"
#include "fleet/ui/fwybbodzial.h"
#include "fleet/ui/fwybpojazdbo.h"
#include "reports/common/opcjehex.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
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

// Section of each text lookup in this dialog. The object name set in the constructor is a separate
// string, "dRapRWSZ", with a capital Z.
const QString kSekcja = QStringLiteral("dRapRWSz");

// Takes the full key, such as "sRapRWSzCap", with no prefix added. The default is used as it
// stands when there is no language manager.
QString tekst(const char *klucz, const char *domyslny)
{
    const QString d = QString::fromUtf8(domyslny);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(kSekcja, QString::fromLatin1(klucz), d) : d;
}

// The name shown for a pick of each kind, one row of the kind's table.
const char *const kNazwy[6] = {
    nullptr,
    "select nazwa as nazwa from kontrahent where id = :ID",
    "select nazwa as nazwa from bodzial where id = :ID",
    "select nrrej as nazwa from auto where id = :ID",
    "select coalesce(nazwisko, '') || ' ' || coalesce(imie, '') as nazwa from bokierowca where id = :ID",
    "select markanazwa as nazwa from bomarka where id = :ID",
};

// The pickers for vehicles and drivers need these settings. They are built afresh for each pick,
// so a change of station variables applies to the next picker opened.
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

} // namespace

TFRapRWSz::TFRapRWSz(QSqlDatabase db, TRegAccess *uzytkownik, QWidget *parent)
    : TfMain(parent), m_db(std::move(db)), m_uzytkownik(uzytkownik)
{
    setObjectName(QStringLiteral("dRapRWSZ"));
    setWindowTitle(tekst("sRapRWSzCap", "Szczegółowe zestawienie RW"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Runs for each dialog built, thus possibly several times in one session, and before
    // GetPrnSource can hand out kRapRWSZ.
    RegisterRapRWSZ();

    gbKryterium = new QGroupBox(tekst("sRapRWSzGrBoxKryterium", "&Kryterium"), this);
    rgKryterium = new QButtonGroup(gbKryterium);
    auto *grid = new QGridLayout(gbKryterium);
    const QString przyciski[6] = {tekst("sRapRWSzRadioBtnWszystkie", "Wszystkie"),
                                  tekst("sRapRWSzRadioBtnWybranyKontrahent", "Wybrany kontrahent"),
                                  tekst("sRapRWSzRadioBtnWybranyDzial", "Wybrany dział"),
                                  tekst("sRapRWSzRadioBtnWybranyPojazd", "Wybrany pojazd"),
                                  tekst("sRapRWSzRadioBtnWybranyKierowca", "Wybrany kierowca"),
                                  tekst("sRapRWSzRadioBtnWybranaMarka", "Wybrana marka")};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QRadioButton(przyciski[i], gbKryterium);
        // The ID is the criterion's number and must match the order of 'przyciski', the label
        // tables and the switch in Wybierz.
        rgKryterium->addButton(b, i);
        grid->addWidget(b, i % 3, i / 3);
        connect(b, &QRadioButton::clicked, this, [this] { SetKrytControls(); });
    }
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
    // Row 3 lies just under the three rows of radio buttons, and the picker row spans both of
    // their columns.
    grid->addLayout(wybor, 3, 0, 1, 2);

    gbUporzadkowanie = new QGroupBox(tekst("sRapRWSzGrBoxUporzadkowanie", "&Uporządkowanie"), this);
    auto *sorty = new QGridLayout(gbUporzadkowanie);
    // The order is part of the saved settings and of the report's parameters, as only the index is
    // passed on: "pojazd - nr rejestracyjny" is 5. Inserting or moving an entry would change the
    // meaning of choices already saved.
    const QStringList pozycje = {tekst("sRapRWSzUporzItemChronologicznie", "chronologicznie"),
                                 tekst("sRapRWSzUporzItemKontrahNazwa", "kontrahent - nazwa"),
                                 tekst("sRapRWSzUporzItemKontrahNIP", "kontrahent - NIP"),
                                 tekst("sRapRWSzUporzItemDzialNazwa", "dział - nazwa"),
                                 tekst("sRapRWSzUporzItemDzialNr", "dział - nr"),
                                 tekst("sRapRWSzUporzItemPojazdNrRej", "pojazd - nr rejestracyjny"),
                                 tekst("sRapRWSzUporzItemPojazdNrInw", "pojazd - nr inwentarzowy"),
                                 tekst("sRapRWSzUporzItemKierowcaNrEwid", "kierowca - nr ewidencyjny"),
                                 tekst("sRapRWSzUporzItemKierowcaNazwisko", "kierowca - nazwisko i imię"),
                                 tekst("sRapRWSzUporzItemPojazdMarka", "marka - nazwa")};
    // The boxes offer the same list and start at entry 0. Box 0 carries the label "1." and becomes
    // Sort1, down to box 3 as "4." and Sort4.
    for (size_t i = 0; i < cbSort.size(); ++i) {
        cbSort[i] = new QComboBox(gbUporzadkowanie);
        cbSort[i]->addItems(pozycje);
        cbSort[i]->setCurrentIndex(0);
        sorty->addWidget(new QLabel(QString::number(i + 1) + QLatin1Char('.'), gbUporzadkowanie), int(i), 0);
        sorty->addWidget(cbSort[i], int(i), 1);
    }
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->insertWidget(1, gbKryterium);
        l->insertWidget(2, gbUporzadkowanie);
    }

    // An alias of the base dialog's action, not a new one, so the new text applies to acDrukXLSX
    // itself. The button's text is copied by hand.
    acExcel = acDrukXLSX;
    acExcel->setText(QStringLiteral("Drukuj do Excel"));
    btnXLSX->setText(acExcel->text());
    btnXLSX->show();

    // Returns true only after OK; on Cancel 'id' keeps the caller's value. A picker is a local
    // object, so its ID has to be copied out before the branch ends and destroys it.
    Wybierz = [this](int kryterium, qint32 &id) {
        const QSqlDatabase db = db::TAppDBTools::session(m_db);
        // The pick last made for this kind, given to the picker as its starting selection.
        const qint32 biezace = m_id[size_t(kryterium)];
        switch (kryterium) {
        case 1: {
            contractors::TFWybKontrah w(this, db);
            w.Przebuduj();
            w.SetKontrahID(biezace);
            if (w.exec() != QDialog::Accepted)
                return false;
            id = w.KontrahID();
            return true;
        }
        case 2: {
            fleet::TFWybBODzial w(db, this);
            w.SetCanEdit(false);
            w.SetDzialID(biezace);
            if (w.exec() != QDialog::Accepted)
                return false;
            id = w.DzialID();
            return true;
        }
        case 3: {
            fleet::TFWybPojazdBO w(db, ustawieniaFloty(), this);
            w.SetPojazdID(biezace);
            if (w.exec() != QDialog::Accepted)
                return false;
            id = w.PojazdID();
            return true;
        }
        case 4: {
            fleet::TFWybKierowcaBO w(db, ustawieniaFloty(), this);
            w.SetKierowcaID(biezace);
            if (w.exec() != QDialog::Accepted)
                return false;
            id = w.KierowcaID();
            return true;
        }
        case 5: {
            fleet::TfWybBOMarka w(db, this);
            w.SetCanEdit(false);
            w.SetMarkaID(biezace);
            if (w.exec() != QDialog::Accepted)
                return false;
            id = w.MarkaID();
            return true;
        }
        default: return false;
        }
    };

    // Restoring must come first: it checks the radio button without a clicked signal, and
    // SetKrytControls then reads that button to show the picker row. In reverse order a restored
    // criterion would stay hidden.
    WczytajUstawienia();
    SetKrytControls();
}

// Looks up the name by ID in the table of the given kind. A deleted record gives an empty string,
// as does a kind outside 1 to 5, for which no query is run.
QString TFRapRWSz::nazwa(int kryterium, qint32 id) const
{
    if (kryterium < 1 || kryterium > 5)
        return QString();
    db::SqlQuery q(db::TAppDBTools::session(m_db), QString::fromLatin1(kNazwy[kryterium]));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

// Takes the criterion from the radio buttons, not from m_kryterium, and then shows the name stored
// for that kind. Going from contractor to vehicle and back thus brings the contractor's name back
// without a query.
void TFRapRWSz::SetKrytControls()
{
    m_kryterium = qMax(0, rgKryterium->checkedId());
    static const char *const klucze[6] = {nullptr,
                                          "sRapRWSzLabWybranyKontrahent",
                                          "sRapRWSzLabWybranyDzial",
                                          "sRapRWSzLabWybranyPojazd",
                                          "sRapRWSzLabWybranyKierowca",
                                          "sRapRWSzLabWybranaMarka"};
    static const char *const etykiety[6] = {nullptr, "Wybrany kontrahent", "Wybrany dział", "Wybrany pojazd",
                                            "Wybrany kierowca", "Wybrana marka"};
    const bool wybor = m_kryterium > 0;
    lWybrany->setVisible(wybor);
    eWybrany->setVisible(wybor);
    bWybierz->setVisible(wybor);
    acWybierz->setEnabled(wybor);
    if (wybor) {
        lWybrany->setText(tekst(klucze[m_kryterium], etykiety[m_kryterium]));
        eWybrany->setText(m_nazwa[size_t(m_kryterium)]);
    }
    gbKryterium->setFixedHeight(wybor ? 151 : 90);
}

// Keeps ID and name of the current kind in step, since the report gets both. Slot 0 is never
// written here.
void TFRapRWSz::SetWybranyControls(qint32 id)
{
    if (m_kryterium < 1 || m_kryterium > 5)
        return;
    m_id[size_t(m_kryterium)] = id;
    m_nazwa[size_t(m_kryterium)] = nazwa(m_kryterium, id);
    eWybrany->setText(m_nazwa[size_t(m_kryterium)]);
}

// A cancelled picker, or an unset Wybierz, leaves the earlier pick and its name in place.
void TFRapRWSz::acWybierzExecute()
{
    qint32 id = 0;
    if (m_kryterium > 0 && Wybierz && Wybierz(m_kryterium, id))
        SetWybranyControls(id);
}

// With nothing saved, the constructor's state stays: no criterion and the first entry in each sort
// box. The name is not among the values restored but looked up again by ID, so a renamed record
// shows its present name.
void TFRapRWSz::WczytajUstawienia()
{
    const QString zapis = CzytajOpcjeRaportu(m_uzytkownik, QStringLiteral("RapRWSZ"));
    if (zapis.isEmpty())
        return;
    const TOpcjeRWSZ o = CzytajOpcjeRWSZ(zapis);
    if (o.Kryterium > 0) {
        rgKryterium->button(o.Kryterium)->setChecked(true);
        // Must precede SetWybranyControls, which files the ID under m_kryterium and would return
        // at once while that is still 0.
        m_kryterium = o.Kryterium;
        SetWybranyControls(o.ID);
    }
    for (size_t i = 0; i < cbSort.size(); ++i)
        cbSort[i]->setCurrentIndex(o.Sorty[i]);
}

// Saves the ID of the current kind alone; picks made for other kinds last only as long as the
// dialog. With criterion 0 the saved ID has no effect, as WczytajUstawienia skips it.
void TFRapRWSz::ZapiszUstawienia()
{
    TOpcjeRWSZ o;
    o.Kryterium = m_kryterium;
    o.ID = m_id[size_t(m_kryterium)];
    for (size_t i = 0; i < cbSort.size(); ++i)
        o.Sorty[i] = cbSort[i]->currentIndex();
    ZapiszOpcjeRaportu(m_uzytkownik, QStringLiteral("RapRWSZ"), ZapiszOpcjeRWSZ(o));
}

// On success the caller gets a pointer to m_p, which belongs to the dialog: it is valid while the
// dialog lives, and the next successful call overwrites its contents. On false both output
// arguments are untouched.
bool TFRapRWSz::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    std::array<int, 4> sorty{};
    for (size_t i = 0; i < cbSort.size(); ++i)
        sorty[i] = cbSort[i]->currentIndex();
    // Checked before anything is stored, so after the warning the previously saved settings and
    // the last m_p remain.
    if (!RozneSortowaniaRWSZ(sorty)) {
        prompt().message(this, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         tekst("sRapRWSzTxtRozneUporzadkowanie",
                               "Nie możesz wybrać takich samych kryterów sortowania na różnych poziomach !!!"),
                         Prompt::Ok);
        gbUporzadkowanie->setFocus();
        return false;
    }
    ZapiszUstawienia();
    // Clears what an earlier print left behind: after a run for one vehicle, a run with criterion
    // 0 skips the block below and must not carry that vehicle's ID and name.
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    m_p.Kryterium = m_kryterium;
    if (m_kryterium > 0) {
        m_p.KryteriumData = m_id[size_t(m_kryterium)];
        m_p.KryteriumString = m_nazwa[size_t(m_kryterium)];
    }
    m_p.Sort1 = sorty[0];
    m_p.Sort2 = sorty[1];
    m_p.Sort3 = sorty[2];
    m_p.Sort4 = sorty[3];
    aPrnSource = &m_p;
    // Tells the receiver what the untyped pointer refers to, so it has to change together with the
    // type of m_p.
    aPrnTemplateID = kRapRWSZ;
    return true;
}

// A window already open for the action is brought forward, with its current choices, instead of
// building a second one. A new dialog frees itself on closing, through WA_DeleteOnClose set in its
// constructor.
void RegisterRapRWSZOpener(ActionOpeners &openers)
{
    openers.Register(QStringLiteral("acRWSZ"), [](ActionCall &call) {
        if (call.host.bringToFront(call.action))
            return;
        call.host.showWindow(new TFRapRWSz(db::TAppDBTools::session({}), UserRegAccess(), call.host.mainWindow()),
                             call.action, true);
    });
}

} // namespace vask::reports
