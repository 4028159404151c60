/*
 * Runs the clean-up of old stocktakings from a dialog and shows its progress. Wykonaj() does the
 * work in the calling thread through TdmZamRokuWork, which calls progress() back; there the
 * pending events are processed, so the window stays responsive. The second button always leads to
 * reject(), which closes an idle dialog but during a run just sets m_stop. progress() passes that
 * flag on as its return value.
 */
#include "admin/ui/zamrokuform.h"

#include "admin/ui/sprawdzuprawnienia.h"
#include "admin/zamrokuwork.h"
#include "core/ui/prompt.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vask {

namespace {

// In the order of the step numbers: step 1 is entry 0 here and in lKrok, step 4 is entry 3.
const char *const kStepNames[4] = {"Pozycje inwentaryzacji", "Nagłówki inwentaryzacji", "Pozycje plików",
                                   "Pliki inwentaryzacji"};

} // namespace

TfZamRoku::TfZamRoku(QSqlDatabase db, const Clock &clock, QWidget *parent) : TfVxlForm(parent), m_db(std::move(db))
{
    setWindowTitle(QStringLiteral("Zamknięcie roku"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    deData = new QDateEdit(this);
    deData->setObjectName(QStringLiteral("deData"));
    deData->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    deData->setCalendarPopup(true);
    // Offers 1 January of the clock's year: on 2024-05-10 the date is 2024-01-01, so what was
    // finished in 2023 or earlier falls before it.
    deData->setDate(QDate(clock.now().date().year(), 1, 1));
    sePorcja = new QSpinBox(this);
    sePorcja->setObjectName(QStringLiteral("sePorcja"));
    sePorcja->setRange(1, 1000000);
    sePorcja->setValue(10000);
    form->addRow(QStringLiteral("Usuń inwentaryzacje zakończone przed"), deData);
    form->addRow(QStringLiteral("Wierszy w jednej transakcji"), sePorcja);
    for (int i = 0; i < 4; ++i) {
        lKrok[i] = new QLabel(QStringLiteral("0"), this);
        lKrok[i]->setObjectName(QStringLiteral("lKrok%1").arg(i + 1));
        form->addRow(QString::fromUtf8(kStepNames[i]), lKrok[i]);
    }
    layout->addLayout(form);
    bWykonaj = new QPushButton(QStringLiteral("&Wykonaj"), this);
    bWykonaj->setObjectName(QStringLiteral("bWykonaj"));
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    bZamknij->setObjectName(QStringLiteral("bZamknij"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bWykonaj);
    buttons->addWidget(bZamknij);
    layout->addLayout(buttons);
    connect(bWykonaj, &QPushButton::clicked, this, &TfZamRoku::Wykonaj);
    connect(bZamknij, &QPushButton::clicked, this, &TfZamRoku::reject);
}

TfZamRoku::~TfZamRoku() = default;

// Takes steps numbered from 1 to 4; any other number would index outside lKrok. Returning false
// asks the work to stop.
bool TfZamRoku::progress(int step, qint64 removed)
{
    lKrok[step - 1]->setText(QString::number(removed));
    // Lets the labels repaint and a click on "Przerwij" reach reject() while Wykonaj() is still
    // running; without it m_stop could not change during the run.
    QCoreApplication::processEvents();
    return !m_stop;
}

bool TfZamRoku::Wykonaj()
{
    // Events are processed during the run, so a second call can arrive before the first has
    // returned; it is refused here.
    if (m_running)
        return false;
    // Read once, so the date in the question is the date used for the deletion.
    const QDate cutoff = deData->date();
    const QString question = QStringLiteral("Usunąć dane inwentaryzacji zakończonych przed %1?")
                                 .arg(cutoff.toString(QStringLiteral("yyyy-MM-dd")));
    if (prompt().message(this, Prompt::Question, QStringLiteral("Zamknięcie roku"), question,
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return false;
    TdmZamRokuWork work(m_db);
    work.SetOnProgress([this](int step, qint64 removed) { return progress(step, removed); });
    m_running = true;
    // Clears the request of an earlier stopped run, which would otherwise end this one at its
    // first progress call.
    m_stop = false;
    bWykonaj->setEnabled(false);
    bZamknij->setText(QStringLiteral("&Przerwij"));
    // Midnight at the start of the chosen day, so the day itself lies after the limit.
    const QDateTime at(cutoff, QTime(0, 0));
    // The second part starts only if the first returned true; a stop or an error in the first
    // skips it.
    const bool ok = work.UsunRemanenty(at, sePorcja->value()) && work.UsunPlikiRemanentow(at, sePorcja->value());
    m_running = false;
    bWykonaj->setEnabled(true);
    bZamknij->setText(QStringLiteral("&Zamknij"));
    // Writes the work object's final totals into all four labels, also for steps that sent no
    // progress call in this run.
    for (int i = 0; i < 4; ++i)
        lKrok[i]->setText(QString::number(work.Removed(i + 1)));
    if (!ok) {
        // A stop by the user also arrives as false; Stopped() tells it apart from a real error,
        // whose text comes from the work object.
        showAdminError(this, work.Stopped() ? QStringLiteral("Przerwano. Ponowne uruchomienie dokończy usuwanie.")
                                            : work.ErrorText());
        return false;
    }
    prompt().message(this, Prompt::Information, QStringLiteral("Zamknięcie roku"),
                     QStringLiteral("Usunięto: pozycje inwentaryzacji %1, nagłówki %2, pozycje plików %3, pliki %4.")
                         .arg(work.Removed(1))
                         .arg(work.Removed(2))
                         .arg(work.Removed(3))
                         .arg(work.Removed(4)),
                     Prompt::Ok);
    return true;
}

void TfZamRoku::reject()
{
    if (m_running) {
        // Closing now would end the dialog while Wykonaj() is still using it. The window therefore
        // stays open, and the user can close it once the run has ended.
        m_stop = true;
        return;
    }
    TfVxlForm::reject();
}

bool PokazZamkniecieRoku(QWidget *parent, QSqlDatabase db, const Clock &clock)
{
    if (!SprawdzAdministratora(parent))
        return false;
    TfZamRoku dialog(std::move(db), clock, parent);
    dialog.exec();
    // True says that the dialog was opened, not that anything was removed.
    return true;
}

} // namespace vask
