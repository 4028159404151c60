/*
 * Asks for a single moment, either typed in or taken from a stock snapshot in nagstanmag, and
 * passes it to the VAT stock report. The constructor reshapes the base's period into one date: the
 * start fields are used, the end fields are disabled. The two radio buttons decide which input
 * PokazWybor shows, and GetPrnSource reads the same buttons to decide where the date comes from.
 */
#include "reports/stock/ui/fmagvat.h"

#include "core/ui/dblookupcombovelox.h"
#include "core/ui/vxlquery.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vask::reports {

TfMagVAT::TfMagVAT(QWidget *parent, QSqlDatabase db) : TfMain(parent), m_db(db::TAppDBTools::session(db))
{
    setObjectName(QStringLiteral("dMagVAT"));
    setWindowTitle(QStringLiteral("Stan magazynowy wg stawek VAT"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterMagVAT();
    // The base's caption is found by its text, so this has to run before the text is replaced
    // below. If no direct child reads "Od:", lblOd stays null, and each later use tests for that.
    for (QLabel *l : findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->text() == QLatin1String("Od:"))
            lblOd = l;
    if (lblOd)
        lblOd->setText(QStringLiteral("Data wprowadzona:"));
    // The report takes one moment, so the end of the period and the automatic dates are switched
    // off; the action is disabled too, not just its button.
    for (QWidget *w : {static_cast<QWidget *>(deDataDo), static_cast<QWidget *>(teCzasDo), static_cast<QWidget *>(btnAutodata)})
        w->setEnabled(false);
    acAutodata->setEnabled(false);

    auto *box = new QGroupBox(QStringLiteral("&Data"), this);
    rbWprowadzona = new QRadioButton(QStringLiteral("wprowadzona"), box);
    rbWgRaportu = new QRadioButton(QStringLiteral("wg raportu D5"), box);
    rbWprowadzona->setChecked(true);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(rbWprowadzona);
    boxLayout->addWidget(rbWgRaportu);

    quStany = new TVxlQuery(this);
    quStany->setSession(m_db);
    // The text shown is formatted by the database; the id is the key by which GetPrnSource finds
    // the date again.
    quStany->setSQL(QStringLiteral("select id, data, rapid, to_char(data, 'YYYY-MM-DD HH24:MI:SS') as opis from nagstanmag"));
    quStany->setOrderBy(QStringLiteral("data"), QStringLiteral("id"), Qt::DescendingOrder);
    quStany->Open();
    lcStan = new TDBLookupComboVelox(this);
    lcStan->setObjectName(QStringLiteral("lcStan"));
    lcStan->setLookup(quStany, QStringLiteral("id"), QStringLiteral("opis"));
    lcStan->setMinimumContentsLength(19);
    // The list runs from the newest date down, so index 0 preselects the latest snapshot. An empty
    // list is left without a choice.
    if (lcStan->count() > 0)
        lcStan->setCurrentIndex(0);
    lblRaport = new QLabel(QStringLiteral("Data wg raportu D5"), this);
    auto *raport = new QHBoxLayout;
    raport->addWidget(lblRaport);
    raport->addWidget(lcStan, 1);
    // The order of the two inserts matters: the box at 0 pushes the base's first item to 1, and
    // the snapshot row at 2 then lands right below it.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout())) {
        l->insertWidget(0, box);
        l->insertLayout(2, raport);
    }
    // The two buttons exclude each other, so this one toggles on a change in either direction and
    // one connection is enough. The direct call below sets the first state, as the button was
    // checked before the connection existed.
    connect(rbWprowadzona, &QRadioButton::toggled, this, [this] { PokazWybor(); });
    PokazWybor();
}

// Shows either the entered date and time or the snapshot row, never both.
void TfMagVAT::PokazWybor()
{
    const bool wprowadzona = rbWprowadzona->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(deDataOd), static_cast<QWidget *>(teCzasOd)})
        w->setVisible(wprowadzona);
    if (lblOd)
        lblOd->setVisible(wprowadzona);
    lblRaport->setVisible(!wprowadzona);
    lcStan->setVisible(!wprowadzona);
}

bool TfMagVAT::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    if (rbWgRaportu->isChecked()) {
        // Without a snapshot the date 0 of the calendar, which finds nothing.
        m_p.Data = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        const QVariant id = lcStan->KeyValue();
        if (id.isValid() && !id.isNull()) {
            // The date is read from the table by id instead of being parsed from the combo's text.
            // If the row is gone by now, the date set above stays.
            db::SqlQuery q(m_db, QStringLiteral("select data from nagstanmag where id = :ID"));
            q.bind(QStringLiteral(":ID"), id);
            q.run();
            if (q.next())
                m_p.Data = q.dateTime(QStringLiteral("data"));
        }
    } else {
        // The entered moment comes from the base's start fields, which carry the caption "Data
        // wprowadzona:".
        m_p.Data = QDateTime(deDataOd->date(), teCzasOd->time());
    }
    aPrnSource = &m_p;
    aPrnTemplateID = kMagVAT;
    return true;
}

} // namespace vask::reports
