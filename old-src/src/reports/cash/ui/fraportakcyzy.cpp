/*
 * Asks for a period and previews the excise exemption report for it. Generuj joins the date and
 * time fields through DataOD and DataDO, has PrzygotujRaportAkcyzy fill a report object and shows
 * it. Failures that arrive as exceptions and a refused preview end in the same error message.
 */
#include "reports/cash/ui/fraportakcyzy.h"

#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/strconv.h"
#include "db/session/apptools.h"
#include "print/report/vxlreport.h"
#include "reports/common/ui/polaokresu.h"
#include "reports/cash/raportakcyzy.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace vask::reports {

TfRaportAkcyzy::TfRaportAkcyzy(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent)
    : TfVxlForm(parent), m_db(std::move(db)), m_reg(globalne)
{
    setWindowTitle(S("Raport zwolnień z akcyzy"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *uklad = new QVBoxLayout(this);
    auto *grupa = new QGroupBox(S(" Parametry raportu "), this);
    auto *siatka = new QGridLayout(grupa);
    m_odD = PoleDatyOkresu(grupa);
    m_doD = PoleDatyOkresu(grupa);
    m_odT = PoleCzasuOkresu(grupa);
    m_doT = PoleCzasuOkresu(grupa);
    siatka->addWidget(new QLabel(S("Data od :"), grupa), 0, 0);
    siatka->addWidget(m_odD, 0, 1);
    siatka->addWidget(m_odT, 0, 2);
    siatka->addWidget(new QLabel(S("Data do :"), grupa), 1, 0);
    siatka->addWidget(m_doD, 1, 1);
    siatka->addWidget(m_doT, 1, 2);
    uklad->addWidget(grupa);
    // The clock is read once, so the dates agree even around midnight. Opened at 14:30, the form
    // offers yesterday 00:00 to today 14:30.
    const QDateTime teraz = zegar.now();
    m_odD->setDate(teraz.date().addDays(-1));
    m_odT->setTime(QTime(0, 0));
    m_doD->setDate(teraz.date());
    m_doT->setTime(teraz.time());
    auto *przyciski = new QHBoxLayout;
    auto *generuj = new QPushButton(S("Generuj"), this);
    auto *zamknij = new QPushButton(S("Zamknij"), this);
    przyciski->addStretch();
    przyciski->addWidget(generuj);
    przyciski->addWidget(zamknij);
    uklad->addLayout(przyciski);
    connect(generuj, &QPushButton::clicked, this, &TfRaportAkcyzy::Generuj);
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
}

QDateTime TfRaportAkcyzy::DataOD() const
{
    return QDateTime(m_odD->date(), m_odT->time());
}

QDateTime TfRaportAkcyzy::DataDO() const
{
    return QDateTime(m_doD->date(), m_doT->time());
}

void TfRaportAkcyzy::Generuj()
{
    try {
        // The report lives only inside this block, so a podglad function must not keep a reference
        // to it after returning.
        TVxlReport raport;
        PrzygotujRaportAkcyzy(m_db, raport, DataOD(), DataDO(), m_reg);
        // podglad replaces the built-in preview when set. A false result becomes an exception so
        // that the handler below shows its text.
        if (!(podglad ? podglad(raport) : raport.ShowPreview()))
            throw std::runtime_error(raport.LastError().toStdString());
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
}

void RegisterRaportAkcyzyOpeners(ActionOpeners &openers)
{
    openers.Register(S("acRapAkcyza"), [](ActionCall &call) {
        // A window already open for this action is brought forward, and no new form is created.
        if (call.host.bringToFront(call.action))
            return;
        auto *f = new TfRaportAkcyzy(db::TAppDBTools::session({}), GlobalRegAccess(), systemClock(), call.host.mainWindow());
        call.host.showWindow(f, call.action, false);
    });
}

} // namespace vask::reports
