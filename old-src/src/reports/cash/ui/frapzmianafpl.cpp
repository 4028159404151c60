/*
 * Asks for a period and prints the report on changed payment forms for it. The period comes from
 * the chooser, once without being asked when the dialog is built and again on the autodata button,
 * and the user may edit it before printing. Drukuj reads the fields at the moment of the click.
 */
#include "reports/cash/ui/frapzmianafpl.h"

#include "core/ui/prompt.h"
#include "db/session/apptools.h"
#include "reports/cash/zmianafpl.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

// Creates a date and time pair in a titled box and returns the editors through the reference
// parameters. The box is their parent and deletes them.
QGroupBox *grupaOkresu(QWidget *parent, const QString &tytul, QDateEdit *&data, QTimeEdit *&czas)
{
    auto *g = new QGroupBox(tytul, parent);
    data = new QDateEdit(g);
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    czas = new QTimeEdit(g);
    czas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *l = new QHBoxLayout(g);
    l->addWidget(data);
    l->addWidget(czas);
    return g;
}

} // namespace

TFRapZmianaFPL::TFRapZmianaFPL(QWidget *parent, QSqlDatabase db, TWybierzOkresRaportu wybierz)
    : QDialog(parent), m_db(db::TAppDBTools::session(db)), m_wybierz(std::move(wybierz))
{
    setObjectName(QStringLiteral("dlgRapZmianaFPL"));
    setWindowTitle(QStringLiteral("Raport zmiany form płatności"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *od = grupaOkresu(this, QStringLiteral("&Od "), deOd, teOd);
    auto *do_ = grupaOkresu(this, QStringLiteral("Do"), deDo, teDo);
    bAutodata = new QPushButton(QStringLiteral("A&utodata"), this);
    bDrukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
    bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    connect(bAutodata, &QPushButton::clicked, this, &TFRapZmianaFPL::Autodata);
    connect(bDrukuj, &QPushButton::clicked, this, &TFRapZmianaFPL::Drukuj);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
    auto *l = new QVBoxLayout(this);
    l->addWidget(od);
    l->addWidget(do_);
    auto *dol = new QHBoxLayout;
    dol->addWidget(bAutodata);
    dol->addStretch();
    dol->addWidget(bDrukuj);
    dol->addWidget(bZamknij);
    l->addLayout(dol);
    // Must come last, as it writes to the four editors created above.
    okres(false);
}

// Uses the chooser given to the constructor, or the program's own when that is empty. If no period
// is chosen, the fields stay unchanged.
void TFRapZmianaFPL::okres(bool pokaz)
{
    QDateTime od, do_;
    const bool wybrany = m_wybierz ? m_wybierz(od, do_, pokaz) : WybierzOkresRaportu(od, do_, pokaz);
    if (!wybrany)
        return;
    deOd->setDate(od.date());
    teOd->setTime(od.time());
    deDo->setDate(do_.date());
    teDo->setTime(do_.time());
}

void TFRapZmianaFPL::Autodata() { okres(true); }

QDateTime TFRapZmianaFPL::OkresOd() const { return QDateTime(deOd->date(), teOd->time()); }

QDateTime TFRapZmianaFPL::OkresDo() const { return QDateTime(deDo->date(), teDo->time()); }

bool TFRapZmianaFPL::Drukuj()
{
    // Each print uses a fresh report object on the dialog's session, so no error text is carried
    // over from an earlier attempt. The dialog stays open after success and failure alike.
    TRapZmianaFPL dm(m_db);
    if (dm.Drukuj(OkresDo(), OkresOd()))
        return true;
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), dm.LastError(), Prompt::Ok);
    return false;
}

} // namespace vask::reports
