/*
 * Provides two small dialogs that print fuelling reports for a range of days. TDniRaportuTank
 * supplies the date fields, the buttons and the error message, while each derived dialog owns a
 * report module and implements Drukuj by passing it the range. Wynik turns a module's success flag
 * and error text into a message and a return value, and leaves the dialog open either way.
 */
#include "reports/cash/ui/ftankowaniafr.h"

#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "core/util/clock.h"
#include "db/session/apptools.h"
#include "reports/cash/raptankowaniafr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::reports {

TDniRaportuTank::TDniRaportuTank(QWidget *parent, const Clock *zegar, const QString &tytul) : QDialog(parent)
{
    setWindowTitle(tytul);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *gb = new QGroupBox(QStringLiteral("Parametry"), this);
    m_form = new QFormLayout(gb);
    // A single reading of the clock serves both ends of the range. addMonths keeps to the length
    // of the month, so from 31 March it goes back to the last day of February.
    const QDate dzis = (zegar ? *zegar : systemClock()).now().date();
    deDataOd = new QDateEdit(dzis.addMonths(-1), gb);
    deDataDo = new QDateEdit(dzis, gb);
    for (QDateEdit *d : {deDataOd, deDataDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    m_form->addRow(QStringLiteral("Data od:"), deDataOd);
    m_form->addRow(QStringLiteral("Data do:"), deDataDo);
    bDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    // The lambda calls the virtual Drukuj at the click, by which time the derived dialog is
    // complete.
    connect(bDrukuj, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *l = new QVBoxLayout(this);
    l->addWidget(gb);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(bDrukuj);
    dol->addWidget(bAnuluj);
    l->addLayout(dol);
}

// New rows land below the dates, because the form already holds those two when a derived
// constructor runs.
void TDniRaportuTank::DodajPole(const QString &etykieta, QWidget *pole)
{
    pole->setParent(m_form->parentWidget());
    m_form->addRow(etykieta, pole);
}

QDateTime TDniRaportuTank::Od() const { return QDateTime(deDataOd->date(), QTime(0, 0)); }

// Ends at the last second of the day, so with Od at 00:00:00 a range with equal dates spans that
// one day.
QDateTime TDniRaportuTank::Do() const { return QDateTime(deDataDo->date(), QTime(23, 59, 59)); }

bool TDniRaportuTank::Wynik(bool ok, const QString &blad)
{
    if (!ok)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
    return ok;
}

TfrmRapUsunieTank::TfrmRapUsunieTank(QWidget *parent, QSqlDatabase db, const Clock *zegar)
    : TDniRaportuTank(parent, zegar, QStringLiteral("Raport usuniętych tankowań")),
      m_dm(std::make_unique<TRapUsunieTankDM>(db::TAppDBTools::session(db)))
{
    setObjectName(QStringLiteral("dlgRapUsunieTank"));
}

// Defined here because the header only declares the module's type, and unique_ptr needs the full
// type to delete it.
TfrmRapUsunieTank::~TfrmRapUsunieTank() = default;

// The end of the range is passed before its start, here and in TMFBuferRep, and two QDateTime
// arguments can be swapped without a compiler error.
bool TfrmRapUsunieTank::Drukuj() { return Wynik(m_dm->PrintRap(Do(), Od()), m_dm->LastError()); }

TMFBuferRep::TMFBuferRep(QWidget *parent, QSqlDatabase db, const Clock *zegar)
    : TDniRaportuTank(parent, zegar, QStringLiteral("Rap buforowanych tankowan")),
      m_dm(std::make_unique<TdmBufferReport>(db::TAppDBTools::session(db)))
{
    setObjectName(QStringLiteral("MainFormBufferRep"));
    lcKasjer = new QComboBox(this);
    DodajPole(QStringLiteral("Kasjer"), lcKasjer);
    if (m_dm->OpenLists()) {
        TVxlQuery *q = m_dm->qKasjerzy;
        // Rows may arrive in batches and rowCount counts only those fetched so far, so everything
        // is fetched before the loop; otherwise a long list of cashiers would be cut short.
        while (q->canFetchMore())
            q->fetchMore();
        const int id = q->fieldIndex(QStringLiteral("id"));
        const int nazwa = q->fieldIndex(QStringLiteral("identyfikator"));
        for (int r = 0; r < q->rowCount(); ++r)
            lcKasjer->addItem(q->index(r, nazwa).data().toString(), q->index(r, id).data().toInt());
    } else {
        Wynik(false, m_dm->LastError());
    }
    // Preselects the entry with id 0. If there is none, findData gives -1, the combo shows no
    // choice, and Kasjer still returns 0.
    lcKasjer->setCurrentIndex(lcKasjer->findData(0));
    lcKasjer->setMinimumWidth(200);
}

TMFBuferRep::~TMFBuferRep() = default;

int TMFBuferRep::Kasjer() const { return lcKasjer->currentIndex() < 0 ? 0 : lcKasjer->currentData().toInt(); }

bool TMFBuferRep::Drukuj() { return Wynik(m_dm->PrintRep(Kasjer(), Do(), Od()), m_dm->LastError()); }

} // namespace vask::reports
