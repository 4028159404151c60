#include "reports/cash/ui/frapkontrola.h"

#include "reports/cash/rapkontrola.h"

#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "core/util/clock.h"
#include "db/session/apptools.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

QDate dzis(const Clock *zegar) { return (zegar ? *zegar : systemClock()).now().date(); }

} // namespace

TDniRaportuKontroli::TDniRaportuKontroli(QWidget *parent, const QString &tytul, const QDate &od, const QDate &do_)
    : QDialog(parent)
{
    setWindowTitle(tytul);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *gb = new QGroupBox(QStringLiteral("Parametry"), this);
    m_form = new QFormLayout(gb);
    deDataOd = new QDateEdit(od, gb);
    deDataDo = new QDateEdit(do_, gb);
    for (QDateEdit *d : {deDataOd, deDataDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    m_form->addRow(QStringLiteral("Data od:"), deDataOd);
    m_form->addRow(QStringLiteral("Data do:"), deDataDo);
    lcUzytkownik = DodajListe(QStringLiteral("Użytkownik:"));
    bDrukuj = new QPushButton(QStringLiteral("Drukuj"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    connect(bDrukuj, &QPushButton::clicked, this, [this] { Drukuj(); });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *l = new QVBoxLayout(this);
    l->addWidget(gb);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(bDrukuj);
    dol->addWidget(bAnuluj);
    l->addLayout(dol);
    setMinimumWidth(380);
}

QComboBox *TDniRaportuKontroli::DodajListe(const QString &etykieta)
{
    auto *box = new QComboBox(m_form->parentWidget());
    m_form->addRow(etykieta, box);
    return box;
}

bool TDniRaportuKontroli::Wypelnij(QComboBox *box, TVxlQuery *q, bool otwarte, const QString &blad)
{
    box->clear();
    if (!otwarte)
        return Wynik(false, blad);
    while (q->canFetchMore())
        q->fetchMore();
    const int id = q->fieldIndex(QStringLiteral("id"));
    const int nazwa = q->fieldIndex(QStringLiteral("nazwa"));
    for (int r = 0; r < q->rowCount(); ++r)
        box->addItem(q->index(r, nazwa).data().toString(), q->index(r, id).data(Qt::EditRole).toInt());
    box->setCurrentIndex(0);
    return true;
}

int TDniRaportuKontroli::Wybrany(const QComboBox *box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

QDateTime TDniRaportuKontroli::Od() const { return QDateTime(deDataOd->date(), QTime(0, 0)); }

QDateTime TDniRaportuKontroli::Do() const { return QDateTime(deDataDo->date(), QTime(23, 59, 59)); }

bool TDniRaportuKontroli::Wynik(bool ok, const QString &blad)
{
    if (!ok)
        prompt().message(this, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
    return ok;
}

TfrmRapLogowan::TfrmRapLogowan(QWidget *parent, QSqlDatabase db, const Clock *zegar)
    : TDniRaportuKontroli(parent, QStringLiteral("Raport logowań użytkowników"), dzis(zegar), dzis(zegar)),
      m_dm(std::make_unique<TRapLogowanDM>(db::TAppDBTools::session(db)))
{
    setObjectName(QStringLiteral("dlgRapLogowan"));
    lcStanowisko = DodajListe(QStringLiteral("Stanowisko:"));
    const bool otwarte = m_dm->OpenLists();
    if (Wypelnij(lcUzytkownik, m_dm->qUzytkownicy, otwarte, m_dm->LastError()))
        Wypelnij(lcStanowisko, m_dm->qStanowiska, true, {});
}

TfrmRapLogowan::~TfrmRapLogowan() = default;

bool TfrmRapLogowan::Drukuj()
{
    return Wynik(m_dm->DrukujRap(Wybrany(lcUzytkownik), Wybrany(lcStanowisko), Do(), Od()), m_dm->LastError());
}

TfrmRapDodaniaKart::TfrmRapDodaniaKart(QWidget *parent, QSqlDatabase db, const Clock *zegar)
    : TDniRaportuKontroli(parent, QStringLiteral("Raport dodania karta dla kontrahentów"),
                          dzis(zegar).addMonths(-1), dzis(zegar)),
      m_dm(std::make_unique<TRapDodaniaKartDM>(db::TAppDBTools::session(db)))
{
    setObjectName(QStringLiteral("dlgRapDodaniaKart"));
    Wypelnij(lcUzytkownik, m_dm->qUzytkownicy, m_dm->OpenLists(), m_dm->LastError());
}

TfrmRapDodaniaKart::~TfrmRapDodaniaKart() = default;

bool TfrmRapDodaniaKart::Drukuj() { return Wynik(m_dm->PrintRap(Wybrany(lcUzytkownik), Do(), Od()), m_dm->LastError()); }

} // namespace vask::reports
