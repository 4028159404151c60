/*
 * Lets the user pick a period and run a stock report over it, printed or saved as CSV. The base
 * dialog builds the fields and buttons, and both buttons lead to one run routine, which differs
 * only in the output it asks for. Each derived dialog supplies just a title and a factory for its
 * report, so a new report of this shape needs no window code of its own. The report object lives
 * for one run, while the database handle and the settings pointer are kept as long as the dialog.
 * The openers at the end tie the two dialogs to their action names.
 */
#include "reports/stock/ui/fruchmag.h"

#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/strconv.h"
#include "db/session/apptools.h"
#include "platform/installpaths.h"
#include "print/report/reportui.h"
#include "reports/common/ui/polaokresu.h"
#include "reports/stock/rapruchmag.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

namespace vask::reports {

namespace {

// The two editors go back through the reference parameters, while the group box is their parent
// and deletes them with itself.
QGroupBox *grupa(QWidget *rodzic, const QString &tytul, QDateEdit *&data, QTimeEdit *&czas)
{
    auto *g = new QGroupBox(tytul, rodzic);
    auto *u = new QGridLayout(g);
    data = PoleDatyOkresu(g);
    czas = PoleCzasuOkresu(g);
    u->addWidget(new QLabel(S("Data"), g), 0, 0);
    u->addWidget(data, 0, 1);
    u->addWidget(new QLabel(S("Czas"), g), 1, 0);
    u->addWidget(czas, 1, 1);
    return g;
}

} // namespace

QString PlikCSVRaportuMag(TRegAccess *globalne, const QString &proponowana)
{
    // The folder is only where the save dialog starts. Without settings it is an empty string and
    // the dialog is still shown.
    const QString folder = globalne ? platform::mapWindowsPath(globalne->ReadString(S("Dokumenty"), S("CSVSciezka"), QString()))
                                    : QString();
    return report::reportUi().saveFileName(S("Zapisz do..."), S("CSV|*.csv"), S("csv"), folder, proponowana);
}

TfOkresRaportuMag::TfOkresRaportuMag(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, const QString &tytul,
                                     Raport raport, QWidget *parent)
    : TfVxlForm(parent), m_db(std::move(db)), m_reg(globalne), m_raport(std::move(raport))
{
    setWindowTitle(tytul);
    auto *uklad = new QVBoxLayout(this);
    auto *okres = new QHBoxLayout;
    okres->addWidget(grupa(this, S("&Od "), m_odData, m_odCzas));
    okres->addWidget(grupa(this, S("Do"), m_doData, m_doCzas));
    uklad->addLayout(okres);
    // The clock is read once, so the end date and end time belong to the same moment even if
    // midnight passes while the window is built.
    const QDateTime teraz = zegar.now();
    // The default period runs from the first of the current month at 00:00 to now: opened on 17
    // May at 14:30, it offers 1 May 00:00 to 17 May 14:30.
    m_odData->setDate(QDate(teraz.date().year(), teraz.date().month(), 1));
    m_odCzas->setTime(QTime(0, 0));
    m_doData->setDate(teraz.date());
    m_doCzas->setTime(teraz.time());
    auto *przyciski = new QHBoxLayout;
    m_wyswietl = new QPushButton(S("&Wyświetl"), this);
    m_csv = new QPushButton(S("Do &CSV"), this);
    m_zamknij = new QPushButton(S("&Zamknij"), this);
    przyciski->addStretch();
    for (QPushButton *b : {m_wyswietl, m_csv, m_zamknij})
        przyciski->addWidget(b);
    uklad->addLayout(przyciski);
    connect(m_wyswietl, &QPushButton::clicked, this, &TfOkresRaportuMag::Wyswietl);
    connect(m_csv, &QPushButton::clicked, this, &TfOkresRaportuMag::DoCSV);
    connect(m_zamknij, &QPushButton::clicked, this, &QWidget::close);
}

QDateTime TfOkresRaportuMag::DataOd() const
{
    return QDateTime(m_odData->date(), m_odCzas->time());
}

QDateTime TfOkresRaportuMag::DataDo() const
{
    return QDateTime(m_doData->date(), m_doCzas->time());
}

void TfOkresRaportuMag::Przyciski(bool wlaczone)
{
    for (QPushButton *b : {m_wyswietl, m_csv, m_zamknij})
        b->setEnabled(wlaczone);
}

// Both outputs pass through here, so the locking of the buttons and the error message are the same
// for each. A std::exception from making or running the report is caught here, so the buttons are
// enabled again after the message.
void TfOkresRaportuMag::Uruchom(bool csv)
{
    Przyciski(false);
    try {
        const std::unique_ptr<TRaportMagazynuOkresu> rap = m_raport(m_db);
        // The end of the period goes first and the start second, in both calls. Both are
        // QDateTime, so the compiler would not notice a swap.
        if (csv)
            rap->ExportReportCSV(DataDo(), DataOd(), [this](const QString &nazwa) { return PlikCSVRaportuMag(m_reg, nazwa); });
        else
            rap->PrintReport(DataDo(), DataOd(), m_reg);
    } catch (const std::exception &e) {
        prompt().message(this, Prompt::Critical, S("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
    }
    Przyciski(true);
}

void TfOkresRaportuMag::Wyswietl()
{
    Uruchom(false);
}

void TfOkresRaportuMag::DoCSV()
{
    Uruchom(true);
}

TfRuchMag::TfRuchMag(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent)
    : TfOkresRaportuMag(std::move(db), globalne, zegar, S("Raport ruchu magazynowego"),
                        [](const QSqlDatabase &d) { return std::make_unique<TRapRuchMag>(d); }, parent)
{
}

TfRapStanyObrotyMag::TfRapStanyObrotyMag(QSqlDatabase db, TRegAccess *globalne, const Clock &zegar, QWidget *parent)
    : TfOkresRaportuMag(std::move(db), globalne, zegar, S("Raport stanów i obrotów magazynowych"),
                        [](const QSqlDatabase &d) { return std::make_unique<TRapStanyObrotyMag>(d); }, parent)
{
}

void RegisterRuchMagOpeners(ActionOpeners &openers)
{
    // The session, settings and clock are fetched when the window is made, not when the opener is
    // registered.
    openers.Register(S("acRapStanyObrotyMag"), [](ActionCall &call) {
        OpenWindowOnce(call, [](QWidget *parent) {
            return new TfRapStanyObrotyMag(db::TAppDBTools::session({}), GlobalRegAccess(), systemClock(), parent);
        });
    });
    openers.Register(S("acRapRuchMag"), [](ActionCall &call) {
        OpenWindowOnce(call, [](QWidget *parent) {
            return new TfRuchMag(db::TAppDBTools::session({}), GlobalRegAccess(), systemClock(), parent);
        });
    });
}

} // namespace vask::reports
