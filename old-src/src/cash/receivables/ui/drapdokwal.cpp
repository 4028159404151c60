/*
 * Adds a user list and a choice of normal or short report to the period dialog of TfMain. The
 * constructor fills the list from the database, with an entry for all users placed first. When the
 * base asks, GetPrnSource copies the period and the choices into the member PrnSource and picks
 * the printout.
 */
#include "cash/receivables/ui/drapdokwal.h"

#include "tills/ekasa.h"
#include "core/settings/multilangman.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/vxlquery.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::cash {

namespace {

// Looks a text up under the dialog's own name; the Polish default serves when there is no language
// manager.
QString tekst(const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dRapDokWal"), QString::fromLatin1(key), def);
    return def;
}

} // namespace

TdRapDokWaluta::TdRapDokWaluta(const QSqlDatabase &db, QWidget *parent) : TfMain(parent), m_db(db)
{
    setObjectName(QStringLiteral("dRapDokWal"));
    setWindowTitle(tekst("sdRapDokWalCaption", QStringLiteral("Zestawienie dokumentów zapłaconych walutą obcą")));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    RegisterWydrukiDokWal();

    gbUzytkownik = new QGroupBox(tekst("slbNazwiskoUzytkownika", QStringLiteral("Użytkownik")), this);
    cbUzytkownik = new TDBLookupComboVelox(gbUzytkownik);
    cbUzytkownik->setObjectName(QStringLiteral("cbUzytkownik"));
    cbUzytkownik->setMinimumContentsLength(30);
    (new QHBoxLayout(gbUzytkownik))->addWidget(cbUzytkownik);

    rgRaport = new QGroupBox(QStringLiteral("Raport"), this);
    rbNormalny = new QRadioButton(QStringLiteral("normalny"), rgRaport);
    rbSkrocony = new QRadioButton(QStringLiteral("skrócony"), rgRaport);
    rbNormalny->setChecked(true);
    auto *rl = new QHBoxLayout(rgRaport);
    rl->addWidget(rbNormalny);
    rl->addWidget(rbSkrocony);
    rl->addStretch();

    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->insertWidget(1, gbUzytkownik);
        l->insertWidget(2, rgRaport);
    }

    // The active users, surname and first name; the empty value 0 stands first for all.
    quUzytkownicy = new TVxlQuery(this);
    quUzytkownicy->setSession(SesjaLubGlowna(m_db));
    // Column k keeps the entry for all users, k = 0, above the users, k = 1, whatever their names;
    // the ID settles the order of equal names. Without coalesce a missing surname or first name
    // would make the whole joined text null.
    quUzytkownicy->setSQL(QStringLiteral(
        "select id, nazwa from (select 0 as id, :wszyscy as nazwa, 0 as k union all "
        "select id, coalesce(nazwisko, '') || '  ' || coalesce(imie, ''), 1 from uzytkownik where aktywny = 1) u "
        "order by k, nazwa, id"));
    quUzytkownicy->bindValue(QStringLiteral(":wszyscy"), QStringLiteral("Wszyscy użytkownicy"));
    quUzytkownicy->Open();
    cbUzytkownik->setLookup(quUzytkownicy, QStringLiteral("id"), QStringLiteral("nazwa"));
    // Opens on the entry for all users, whose ID is 0.
    cbUzytkownik->setKeyValue(0);
}

bool TdRapDokWaluta::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    // The record is a member and serves every printout, so it is reset before it is filled; the
    // base receives a pointer it does not own.
    PrnSource = {};
    PrnSource.DataOd = QDateTime(deDataOd->date(), teCzasOd->time());
    PrnSource.DataDo = QDateTime(deDataDo->date(), teCzasDo->time());
    const QVariant key = cbUzytkownik->KeyValue();
    // An empty choice and the key 0 both give 0, meaning all users; other keys are user IDs.
    PrnSource.KasjerID = key.isValid() && key.toString() != QLatin1String("0") ? key.toInt() : 0;
    PrnSource.Sesja = m_db;
    aPrnSource = &PrnSource;
    aPrnTemplateID = rbSkrocony->isChecked() ? WydrukWalDokSkr : WydrukWalDok;
    return true;
}

} // namespace vask::cash
