/*
 * Runs SAP exports on the user's request and watches ready.eve until it disappears. The two
 * request dialogs share a base that builds the date field and buttons; each connects its own
 * export to the button and runs it synchronously under an info window. The checking form has two
 * modes, a plain wait and a warning, which share one timer, and it polls for the file on every
 * tick. A mode has to be chosen before the form is run, since the constructor does not start the
 * timer. The form's result code then tells the exit guard whether the program may close.
 */
#include "exports/sap/ui/sapokna.h"

#include "core/ui/dlginfo.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "exports/sap/sapmag.h"
#include "exports/sap/saptr.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace vask::exports::sap {

namespace {

void pokazWyjatek(QWidget *okno, const std::exception &e)
{
    prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
}

} // namespace

// An empty text opens no window, yet the destructor of TInfoSAP still calls CloseInfo.
void TInfoSAP::OpenInfo(const QString &aTresc)
{
    if (aTresc.isEmpty())
        return;
    ShowInfoWindow(aTresc);
    // The export that follows blocks the event loop, so the window is painted now. User input is
    // held back, otherwise a second click could start another export inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TInfoSAP::CloseInfo()
{
    FreeInfoWindow();
}

TdlgSAPReq::TdlgSAPReq(const TSAPSrodowisko &env, QWidget *parent, const QString &caption)
    : QDialog(parent), m_env(env)
{
    setWindowTitle(caption);
    // The day before the environment's own clock: on 2024-03-01 the field starts at 2024-02-29.
    dtExportData = new QDateEdit(Teraz(m_env).date().addDays(-1), this);
    dtExportData->setCalendarPopup(true);
    dtExportData->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    bEksportuj = new QPushButton(QStringLiteral("&Eksportuj"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    auto *v = new QVBoxLayout(this);
    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(new QLabel(QStringLiteral("Dzień:"), this));
    wiersz->addWidget(dtExportData, 1);
    v->addLayout(wiersz);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(bEksportuj);
    przyciski->addWidget(bZamknij);
    v->addLayout(przyciski);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::close);
    setMinimumWidth(380); // the caption whole
    // The dialog frees itself on closing, so it must be created with new and no pointer to it may
    // be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
}

TdlgSAPTrReq::TdlgSAPTrReq(const TSAPSrodowisko &env, QWidget *parent)
    : TdlgSAPReq(env, parent, QStringLiteral("Eksport transakcji na żądanie"))
{
    connect(bEksportuj, &QPushButton::clicked, this, &TdlgSAPTrReq::caEksportExecute);
}

void TdlgSAPTrReq::caEksportExecute()
{
    const QDate dzien = dtExportData->date();
    // Declared outside the try, so the info window also stays up behind an error box and closes
    // when the method returns.
    TInfoSAP info(QStringLiteral("Generowanie pliku eksportu do SAPA w toku. Proszę czekać..."));
    try {
        // The two flags ask for the last day and for a forced run. The range covers the chosen day
        // from 00:00 to its last millisecond.
        EksportujTransakcjeSAP(m_env, true, true, QDateTime(dzien, QTime(0, 0)), QDateTime(dzien, QTime(23, 59, 59, 999)));
    } catch (const std::exception &e) {
        pokazWyjatek(this, e);
    }
}

TdlgSAPMagReq::TdlgSAPMagReq(const TSAPSrodowisko &env, QWidget *parent)
    : TdlgSAPReq(env, parent, QStringLiteral("Eksport stanów magazynowych na żądanie"))
{
    connect(bEksportuj, &QPushButton::clicked, this, &TdlgSAPMagReq::caExportExecute);
}

void TdlgSAPMagReq::caExportExecute()
{
    const QDate dzien = dtExportData->date();
    TInfoSAP info(QStringLiteral("Generowanie pliku eksportu w toku. Proszę czekać..."));
    try {
        // The report of the day that started last.
        qint32 id = 0;
        // The report is chosen by its end, then the latest start wins, and the higher id breaks a
        // tie. Of two reports ending that day, begun at 06:00 and at 14:00, the second is taken.
        db::SqlQuery q(m_env.db, QStringLiteral("select id, datado from naglrapd5 where datado between :od and :do"
                                                " order by dataod desc, id desc limit 1"));
        q.bind(QStringLiteral(":od"), QDateTime(dzien, QTime(0, 0)));
        q.bind(QStringLiteral(":do"), QDateTime(dzien, QTime(23, 59, 59, 999)));
        q.run();
        if (q.next())
            id = qint32(q.integer(QStringLiteral("id")));
        else
            prompt().message(this, Prompt::Information, QStringLiteral("KOMUNIKAT"),
                             QStringLiteral("Nie zapisano stanów magazynowych w wybranym dniu"), Prompt::Ok);
        TExSapMag mag(m_env);
        mag.CreateSAPExportFile(id);
        // ready.eve is written last, and only after the stock export gave sapOk, so a failed
        // export does not announce itself to the transfer.
        if (mag.Error != sapOk)
            prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), QString::number(mag.Error),
                             Prompt::Ok | Prompt::Cancel);
        else if (ZdarzenieAutomatyczne(Ustawienia(m_env)))
            ZapiszReadyEve(Ustawienia(m_env));
    } catch (const std::exception &e) {
        pokazWyjatek(this, e);
    }
}

TFcheckEksport::TFcheckEksport(TConfigFile *config, QWidget *parent, std::function<bool()> istnieje)
    : QDialog(parent), m_config(config), m_istnieje(std::move(istnieje))
{
    setWindowTitle(QStringLiteral("Sprawdzanie wykonania eksportu do SAP"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    LabelInfo1 = new QLabel(QStringLiteral("-"), this);
    LabelInfo2 = new QLabel(QStringLiteral("-"), this);
    for (QLabel *l : {LabelInfo1, LabelInfo2}) {
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l);
    }
    QFont f = LabelInfo1->font();
    f.setBold(true);
    LabelInfo1->setFont(f);
    // A bar with no range moves by itself while the transfer runs.
    AnimView = new QProgressBar(this);
    AnimView->setRange(0, 0);
    AnimView->setTextVisible(false);
    v->addWidget(AnimView);
    BBCzekaj = new QPushButton(QStringLiteral("&Czekaj na wykonanie eksportu"), this);
    BBZamknijOkno = new QPushButton(QStringLiteral("&Anuluj Sprawdzanie"), this);
    BBZamknijProg = new QPushButton(QStringLiteral("&Zamknij program"), this);
    auto *przyciski = new QHBoxLayout;
    for (QPushButton *b : {BBCzekaj, BBZamknijOkno, BBZamknijProg})
        przyciski->addWidget(b);
    v->addLayout(przyciski);
    TimerWait = new QTimer(this);
    // Only the interval is set; Trybcheck or TrybWarrning starts the timer and also hides the
    // buttons that do not belong to the mode.
    TimerWait->setInterval(2000);
    connect(TimerWait, &QTimer::timeout, this, &TFcheckEksport::TimerWaitTimer);
    connect(BBCzekaj, &QPushButton::clicked, this, &TFcheckEksport::Trybcheck);
    // These results differ from QDialog's own Rejected, which is 0, so CzyMoznaZamknacEksportSAP
    // can tell the two buttons apart.
    connect(BBZamknijOkno, &QPushButton::clicked, this, [this] { done(wynikTak); });
    connect(BBZamknijProg, &QPushButton::clicked, this, [this] { done(wynikAnuluj); });
    resize(460, 150);
}

bool TFcheckEksport::ReadyEVEExist() const
{
    return m_istnieje ? m_istnieje() : QFile::exists(SciezkaReadyEve(m_config));
}

// Entered from the menu, or from the warning through BBCzekaj. The first look at the file comes
// one interval later, not at once.
void TFcheckEksport::Trybcheck()
{
    SetInfo1(QStringLiteral("Prosze czekać ..."));
    SetInfo2(QString());
    TimerWait->start();
    BBZamknijOkno->show();
    BBCzekaj->hide();
    BBZamknijProg->hide();
    BBZamknijOkno->setFocus();
}

// Leaves a choice between waiting, which switches to Trybcheck, and ending the program. The button
// that gives wynikTak is hidden until the user chooses to wait.
void TFcheckEksport::TrybWarrning()
{
    SetInfo1(QStringLiteral("UWAGA !"));
    SetInfo2(QStringLiteral("Eksport danych w toku ..."));
    TimerWait->start();
    BBZamknijOkno->hide();
    BBZamknijProg->show();
    BBCzekaj->show();
    BBCzekaj->setFocus();
}

void TFcheckEksport::SetInfo1(const QString &s)
{
    LabelInfo1->setText(s);
}

void TFcheckEksport::SetInfo2(const QString &s)
{
    LabelInfo2->setText(s);
}

// While the file exists only the second label is refreshed and the timer goes on. Once it is gone
// the bar gets the range 0 to 1 with value 1, so it stands full, and polling stops.
void TFcheckEksport::TimerWaitTimer()
{
    if (ReadyEVEExist()) {
        SetInfo2(QStringLiteral("Eksport danych w toku ..."));
        return;
    }
    SetInfo1(QStringLiteral(" Eksport Wykonany "));
    SetInfo2(QString());
    AnimView->setRange(0, 1);
    AnimView->setValue(1);
    TimerWait->stop();
    BBZamknijOkno->setText(QStringLiteral("&Zatwierdz"));
}

// Esc and the close box both arrive here in a QDialog. Without the override they would return 0,
// which the exit guard takes as a refusal to close.
void TFcheckEksport::reject()
{
    done(wynikAnuluj);
}

void PokazSprawdzanieEksportuSAP(TConfigFile *config, QWidget *parent)
{
    // The form lives on the stack, as exec returns only after it is closed. Its result is dropped,
    // because this check decides nothing.
    TFcheckEksport f(config, parent);
    f.Trybcheck();
    f.exec();
}

bool CzyMoznaZamknacEksportSAP(TConfigFile *config, QWidget *parent, const std::function<int(TFcheckEksport &)> &pokaz,
                               std::function<bool()> istnieje)
{
    TFcheckEksport f(config, parent, std::move(istnieje));
    if (!f.ReadyEVEExist())
        return true;
    f.TrybWarrning();
    const int wynik = pokaz ? pokaz(f) : f.exec();
    // The file is asked about again after the form closes. Result 2 lets the program end even with
    // the file present; result 1 does so only if the file has gone, so stopping the wait early
    // keeps the program open.
    return wynik == TFcheckEksport::wynikAnuluj || (wynik == TFcheckEksport::wynikTak && !f.ReadyEVEExist());
}

} // namespace vask::exports::sap
