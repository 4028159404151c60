/*
 * Runs the dialog for the inter-warehouse movement report, from its default period to the call
 * that prints it. The constructor builds the controls, fills the location list through the data
 * module and then loads the four check boxes from the user's settings. Wyswietl takes a snapshot
 * of the controls with Ustawienia, saves the boxes and passes the snapshot to PrintReport. Errors
 * derived from std::exception in the location query or the printing are shown as messages, and the
 * dialog stays open.
 */
#include "reports/stock/ui/frapmm.h"

#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/strconv.h"
#include "db/session/apptools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace vask::reports {

namespace {

const char *const kSekcja = "UserInterface\\RapMM";

} // namespace

TfRapMM::TfRapMM(QSqlDatabase db, TRegAccess *uzytkownik, const Clock &zegar, QWidget *parent)
    : TfVxlForm(parent), m_dm(std::make_unique<TTdmRapMM>(db)), m_reg(uzytkownik)
{
    ModernStyle = true;
    setWindowTitle(S("Ruch międzymagazynowy"));
    auto *uklad = new QVBoxLayout(this);
    auto *siatka = new QGridLayout;
    uklad->addLayout(siatka);
    m_od = new QDateTimeEdit(this);
    m_do = new QDateTimeEdit(this);
    for (QDateTimeEdit *e : {m_od, m_do}) {
        e->setDisplayFormat(S("yyyy.MM.dd HH:mm"));
        e->setCalendarPopup(true);
    }
    // The clock is read once, so both ends of the period come from the same moment, and it is not
    // kept afterwards. Opened on the 17th, the dialog covers the 1st at 00:00 to the 17th at
    // 23:59:59.999.
    const QDateTime teraz = zegar.now();
    m_od->setDateTime(QDateTime(QDate(teraz.date().year(), teraz.date().month(), 1), QTime(0, 0)));
    m_do->setDateTime(QDateTime(teraz.date(), QTime(23, 59, 59, 999)));
    m_lokalizacja = new QComboBox(this);
    m_lokalizacja->setMinimumWidth(260);
    siatka->addWidget(new QLabel(S("Data od:"), this), 0, 0);
    siatka->addWidget(m_od, 0, 1);
    siatka->addWidget(new QLabel(S("Data do:"), this), 1, 0);
    siatka->addWidget(m_do, 1, 1);
    siatka->addWidget(new QLabel(S("Lokalizacja:"), this), 2, 0);
    siatka->addWidget(m_lokalizacja, 2, 1);

    auto *dokumenty = new QGroupBox(S("Dokumenty:"), this);
    auto *ud = new QVBoxLayout(dokumenty);
    m_mmPlus = new QCheckBox(S("Przesunięcie MM+"), dokumenty);
    m_mmMinus = new QCheckBox(S("Przesunięcie MM-"), dokumenty);
    ud->addWidget(m_mmPlus);
    ud->addWidget(m_mmMinus);
    uklad->addWidget(dokumenty);
    m_grupowanie = new QCheckBox(S("Grupowanie z uwzględnieniem lokalizacji"), this);
    m_zbiorczo = new QCheckBox(S("Zbiorczo"), this);
    uklad->addWidget(m_grupowanie);
    uklad->addWidget(m_zbiorczo);
    // These states last when there are no user settings. With settings but no stored
    // AggregateData, the load below clears m_zbiorczo, because its default in the table is false.
    for (QCheckBox *c : {m_mmPlus, m_mmMinus, m_grupowanie, m_zbiorczo})
        c->setChecked(true);

    auto *przyciski = new QHBoxLayout;
    m_wyswietl = new QPushButton(S("Wyświetl"), this);
    m_anuluj = new QPushButton(S("Anuluj"), this);
    przyciski->addStretch();
    przyciski->addWidget(m_wyswietl);
    przyciski->addWidget(m_anuluj);
    uklad->addLayout(przyciski);
    connect(m_wyswietl, &QPushButton::clicked, this, &TfRapMM::Wyswietl);
    connect(m_anuluj, &QPushButton::clicked, this, &QDialog::reject);

    // A failing location query must not stop the dialog from being built, so the error is shown
    // and construction goes on with the entries added so far.
    try {
        for (const auto &[id, nazwa] : m_dm->oqOddzialMagazyn())
            m_lokalizacja->addItem(nazwa, id);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    // The location with ID 0 is preselected. If it is absent, findData gives -1 and max turns that
    // into the first entry.
    m_lokalizacja->setCurrentIndex(std::max(0, m_lokalizacja->findData(0)));
    UserInterfaceLoadOrSaveSettings(true);
}

TfRapMM::~TfRapMM() = default;

void TfRapMM::UserInterfaceLoadOrSaveSettings(bool wczytaj)
{
    if (!m_reg)
        return;
    // One table serves both directions, so a new box needs just one row here to be loaded and
    // saved.
    const struct
    {
        const char *nazwa;
        QCheckBox *pole;
        bool domyslnie;
    } wartosci[] = {{"MMMinus", m_mmMinus, true},
                    {"MMPlus", m_mmPlus, true},
                    {"GroupWithLocation", m_grupowanie, true},
                    {"AggregateData", m_zbiorczo, false}};
    const QString sekcja = S(kSekcja);
    for (const auto &w : wartosci) {
        if (!wczytaj) {
            m_reg->WriteBool(sekcja, S(w.nazwa), w.pole->isChecked());
            continue;
        }
        // A missing value is written before it is read, so after the first load the store holds
        // all four entries.
        if (!m_reg->ValueExists(sekcja, S(w.nazwa)))
            m_reg->WriteBool(sekcja, S(w.nazwa), w.domyslnie);
        w.pole->setChecked(m_reg->ReadBool(sekcja, S(w.nazwa), w.domyslnie));
    }
}

TReportSettingsMM TfRapMM::Ustawienia() const
{
    TReportSettingsMM u;
    // With an empty list the current data is invalid and converts to 0, while LocationCount is 0
    // as well.
    u.LocationID = m_lokalizacja->currentData().toInt();
    u.LocationCount = m_lokalizacja->count();
    u.DateStart = m_od->dateTime();
    u.DateEnd = m_do->dateTime();
    u.MMPlus = m_mmPlus->isChecked();
    u.MMMinus = m_mmMinus->isChecked();
    u.GroupWithLocation = m_grupowanie->isChecked();
    u.AggregateData = m_zbiorczo->isChecked();
    return u;
}

void TfRapMM::Wyswietl()
{
    // Disabled while the report runs, so a second click cannot start another one. It is enabled
    // again after the catch block, which covers success and a reported error alike.
    m_wyswietl->setEnabled(false);
    const TReportSettingsMM u = Ustawienia();
    try {
        // Saving happens inside the try block, so if it throws, the message appears and the report
        // is not printed.
        UserInterfaceLoadOrSaveSettings(false);
        // PrintReport gets the address of a local snapshot, valid until this method returns, and
        // the global settings rather than the user's m_reg.
        m_dm->PrintReport(&u, GlobalRegAccess());
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    m_wyswietl->setEnabled(true);
}

void RegisterRapMMOpeners(ActionOpeners &openers)
{
    openers.Register(S("acRapMM"), [](ActionCall &call) {
        if (call.host.bringToFront(call.action))
            return;
        auto *d = new TfRapMM(db::TAppDBTools::session({}), UserRegAccess(), systemClock(), call.host.mainWindow());
        call.host.showWindow(d, call.action, false);
    });
}

} // namespace vask::reports
