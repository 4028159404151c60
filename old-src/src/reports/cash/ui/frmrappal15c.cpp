/*
 * Fills two combo boxes from one list of daily reports and prints the fuel report for the range
 * picked in them. The report ids sit in the combos as item data, and these ids, not the visible
 * texts, are what a print run uses. Drukuj builds a fresh TRapPal15CDM for each run, gives it both
 * ids, lets the optional hook adjust it and then starts it, so no report state is carried from one
 * print to the next. Exceptions from loading or printing end in a message box and the window stays
 * usable.
 */
#include "reports/cash/ui/frmrappal15c.h"

#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/strconv.h"
#include "db/session/apptools.h"
#include "reports/cash/rappal15c.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace vask::reports {

// The clock is needed only during construction, but globalne is kept as a plain pointer and passed
// to each print, so it has to outlive the window.
TfrmRapPal15C::TfrmRapPal15C(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent)
    : TfVxlForm(parent), m_db(std::move(db)), m_reg(globalne)
{
    setWindowTitle(S("Raport paliw w 15st C"));
    auto *uklad = new QVBoxLayout(this);
    auto *siatka = new QGridLayout;
    uklad->addLayout(siatka);
    m_od = new QComboBox(this);
    m_do = new QComboBox(this);
    for (QComboBox *c : {m_od, m_do})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    siatka->addWidget(new QLabel(S("Od raportu:"), this), 0, 0);
    siatka->addWidget(m_od, 0, 1);
    siatka->addWidget(new QLabel(S("Do raportu:"), this), 1, 0);
    siatka->addWidget(m_do, 1, 1);
    auto *przyciski = new QHBoxLayout;
    auto *drukuj = new QPushButton(S("&Drukuj"), this);
    auto *ekran = new QPushButton(S("Drukuj na &Ekran"), this);
    auto *zamknij = new QPushButton(S("&Zamknij"), this);
    przyciski->addWidget(drukuj);
    przyciski->addWidget(ekran);
    przyciski->addStretch();
    przyciski->addWidget(zamknij);
    uklad->addLayout(przyciski);
    connect(drukuj, &QPushButton::clicked, this, [this] { Drukuj(true); });
    connect(ekran, &QPushButton::clicked, this, [this] { Drukuj(false); });
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
    try {
        for (const auto &[id, opis] : RaportyD5DoWyboru(m_db)) {
            m_od->addItem(opis, id);
            m_do->addItem(opis, id);
        }
        // The defaults are ids, so they are looked up by item data. An id that is not listed makes
        // findData return -1, which leaves that combo with nothing selected; Drukuj would then
        // read 0 from it.
        const auto [od, do_] = DomyslneRaportyPal15C(m_db, zegar.now());
        m_od->setCurrentIndex(m_od->findData(od));
        m_do->setCurrentIndex(m_do->findData(do_));
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void TfrmRapPal15C::Drukuj(bool toPrinter)
{
    try {
        TRapPal15CDM dm(m_db);
        dm.RapOD = m_od->currentData().toInt();
        dm.RapDO = m_do->currentData().toInt();
        // The hook runs after the ids are set and before printing, so it can override the range as
        // well.
        if (przedWydrukiem)
            przedWydrukiem(dm);
        dm.Drukuj(toPrinter, m_reg);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void RegisterRapPal15COpeners(ActionOpeners &openers)
{
    openers.Register(S("acRapPal15C"), [](ActionCall &call) {
        OpenWindowOnce(call, [](QWidget *parent) {
            return new TfrmRapPal15C(db::TAppDBTools::session({}), GlobalRegAccess(), systemClock(), parent);
        });
    });
}

} // namespace vask::reports
