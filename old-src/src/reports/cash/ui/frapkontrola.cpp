/*
 * Asks for the days and the person, and for the logins also the workstation, then passes them to
 * the data module that prints the report. TDniRaportuKontroli supplies the combos, filled by
 * Wypelnij and read by Wybrany. Each dialog owns its module and has to open the module's lists
 * before filling from them.
 */
#include "reports/cash/ui/frapkontrola.h"

#include "reports/cash/rapkontrola.h"

#include "core/ui/vxlquery.h"
#include "core/util/clock.h"
#include "db/session/apptools.h"

#include <QComboBox>
#include <QDateEdit>

namespace vask::reports {

namespace {

// A null clock means the system clock.
QDate dzis(const Clock *zegar) { return (zegar ? *zegar : systemClock()).now().date(); }

} // namespace

TDniRaportuKontroli::TDniRaportuKontroli(QWidget *parent, const Clock *zegar, const QString &tytul)
    : TDniRaportuTank(parent, zegar, tytul)
{
    lcUzytkownik = DodajListe(QStringLiteral("Użytkownik:"));
    setMinimumWidth(380);
}

QComboBox *TDniRaportuKontroli::DodajListe(const QString &etykieta)
{
    auto *box = new QComboBox(this);
    DodajPole(etykieta, box);
    return box;
}

bool TDniRaportuKontroli::Wypelnij(QComboBox *box, TVxlQuery *q, bool otwarte, const QString &blad)
{
    box->clear();
    if (!otwarte)
        return Wynik(false, blad);
    // rowCount counts only the rows fetched so far, so the rest are fetched first or a long list
    // would be cut short.
    while (q->canFetchMore())
        q->fetchMore();
    const int id = q->fieldIndex(QStringLiteral("id"));
    const int nazwa = q->fieldIndex(QStringLiteral("nazwa"));
    for (int r = 0; r < q->rowCount(); ++r)
        box->addItem(q->index(r, nazwa).data().toString(), q->index(r, id).data(Qt::EditRole).toInt());
    // With no rows the index stays -1, and Wybrany then returns 0.
    box->setCurrentIndex(0);
    return true;
}

int TDniRaportuKontroli::Wybrany(const QComboBox *box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

TfrmRapLogowan::TfrmRapLogowan(QWidget *parent, QSqlDatabase db, const Clock *zegar)
    : TDniRaportuKontroli(parent, zegar, QStringLiteral("Raport logowań użytkowników")),
      m_dm(std::make_unique<TRapLogowanDM>(db::TAppDBTools::session(db)))
{
    setObjectName(QStringLiteral("dlgRapLogowan"));
    deDataOd->setDate(dzis(zegar));
    lcStanowisko = DodajListe(QStringLiteral("Stanowisko:"));
    const bool otwarte = m_dm->OpenLists();
    // The second list is filled only after the first succeeded, so a failed opening is reported
    // once.
    if (Wypelnij(lcUzytkownik, m_dm->qUzytkownicy, otwarte, m_dm->LastError()))
        Wypelnij(lcStanowisko, m_dm->qStanowiska, true, {});
}

// Defined here, where TRapLogowanDM is a complete type, as unique_ptr needs for deleting it.
TfrmRapLogowan::~TfrmRapLogowan() = default;

bool TfrmRapLogowan::Drukuj()
{
    return Wynik(m_dm->DrukujRap(Wybrany(lcUzytkownik), Wybrany(lcStanowisko), Do(), Od()), m_dm->LastError());
}

TfrmRapDodaniaKart::TfrmRapDodaniaKart(QWidget *parent, QSqlDatabase db, const Clock *zegar)
    : TDniRaportuKontroli(parent, zegar, QStringLiteral("Raport dodania karta dla kontrahentów")),
      m_dm(std::make_unique<TRapDodaniaKartDM>(db::TAppDBTools::session(db)))
{
    setObjectName(QStringLiteral("dlgRapDodaniaKart"));
    Wypelnij(lcUzytkownik, m_dm->qUzytkownicy, m_dm->OpenLists(), m_dm->LastError());
}

TfrmRapDodaniaKart::~TfrmRapDodaniaKart() = default;

bool TfrmRapDodaniaKart::Drukuj() { return Wynik(m_dm->PrintRap(Wybrany(lcUzytkownik), Do(), Od()), m_dm->LastError()); }

} // namespace vask::reports
