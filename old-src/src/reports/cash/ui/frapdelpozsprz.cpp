#include "reports/cash/ui/frapdelpozsprz.h"

#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "core/util/clock.h"
#include "db/session/apptools.h"
#include "reports/operkontroldm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

// A lookup's rows (ID, NAZWA) into the box, the entry 0 chosen.
void wypelnijListe(QComboBox *box, TVxlQuery *q)
{
    while (q->canFetchMore())
        q->fetchMore();
    const int klucz = q->fieldIndex(TOperKontrolDM::LookupKeyField());
    const int nazwa = q->fieldIndex(TOperKontrolDM::LookupDisplayField());
    for (int r = 0; r < q->rowCount(); ++r)
        box->addItem(q->index(r, nazwa).data().toString(), q->index(r, klucz).data().toInt());
    box->setCurrentIndex(box->findData(0));
}

} // namespace

TfrmRapDelPozSprz::TfrmRapDelPozSprz(QWidget *parent, QSqlDatabase db, const Clock *zegar)
    : QDialog(parent), m_dm(std::make_unique<TOperKontrolDM>(db::TAppDBTools::session(db)))
{
    setObjectName(QStringLiteral("dlgRapDelPozSprz"));
    setWindowTitle(QStringLiteral("Raport usuwania pozycji sprzedaży w aplikacji sprzedażowej"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *gb = new QGroupBox(QStringLiteral("Parametry"), this);
    auto *form = new QFormLayout(gb);
    lcStanowisko = new QComboBox(gb);
    lcUzytkownik = new QComboBox(gb);
    const QDateTime teraz = (zegar ? *zegar : systemClock()).now();
    deDataOd = new QDateEdit(teraz.date(), gb);
    deDataDo = new QDateEdit(teraz.date(), gb);
    for (QDateEdit *d : {deDataOd, deDataDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    form->addRow(QStringLiteral("Stanowisko:"), lcStanowisko);
    form->addRow(QStringLiteral("Użytkownik:"), lcUzytkownik);
    form->addRow(QStringLiteral("Data od:"), deDataOd);
    form->addRow(QStringLiteral("Data do:"), deDataDo);
    bDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    connect(bDrukuj, &QPushButton::clicked, this, &TfrmRapDelPozSprz::Drukuj);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *l = new QVBoxLayout(this);
    l->addWidget(gb);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(bDrukuj);
    dol->addWidget(bAnuluj);
    l->addLayout(dol);
    if (m_dm->OpenLists()) {
        wypelnijListe(lcStanowisko, m_dm->qGetWorkstation);
        wypelnijListe(lcUzytkownik, m_dm->qGetUser);
    } else {
        prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), m_dm->LastError(), Prompt::Ok);
    }
    lcStanowisko->setMinimumWidth(260);
}

TfrmRapDelPozSprz::~TfrmRapDelPozSprz() { m_dm->CloseAll(); }

int TfrmRapDelPozSprz::Stanowisko() const { return lcStanowisko->currentData().toInt(); }

int TfrmRapDelPozSprz::Uzytkownik() const { return lcUzytkownik->currentData().toInt(); }

bool TfrmRapDelPozSprz::Drukuj()
{
    const QDateTime koniec(deDataDo->date(), QTime(23, 59, 59));
    const QDateTime poczatek(deDataOd->date(), QTime(0, 0));
    if (m_dm->DrukujRap(Uzytkownik(), Stanowisko(), koniec, poczatek))
        return true;
    prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), m_dm->LastError(), Prompt::Ok);
    return false;
}

} // namespace vask::reports
