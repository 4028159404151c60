/*
 * Offers dispenser, hose and fuel filters for the fuellings report and hands them, with the period
 * of TfMain, to the base's print code. The hose list depends on the dispenser and is reloaded at
 * each change of it. The combos keep ids as item data, and GetPrnSource turns them into a fresh
 * parameter structure when the base asks.
 */
#include "reports/cash/ui/ftankowania.h"

#include "db/session/apptools.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace vask::reports {

namespace {

void wypelnij(QComboBox *box, const QList<QPair<int, QString>> &rows)
{
    box->clear();
    for (const auto &[id, text] : rows)
        box->addItem(text, id);
    box->setCurrentIndex(0);
}

// An empty combo keeps index -1 even after setCurrentIndex(0), and is then read as 0.
int wybrany(const QComboBox *box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

} // namespace

TfTankowania::TfTankowania(QWidget *parent, QSqlDatabase db) : TfMain(parent), m_db(db::TAppDBTools::session(db))
{
    setObjectName(QStringLiteral("dRapTankowania"));
    setWindowTitle(QStringLiteral("Raport tankowań"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterRapTankowania();
    lcDystrybutor = new QComboBox(this);
    lcWaz = new QComboBox(this);
    lcPaliwo = new QComboBox(this);
    wypelnij(lcDystrybutor, TdmRapTankowania::Dystrybutory(m_db));
    wypelnij(lcPaliwo, TdmRapTankowania::Paliwa(m_db));
    // Has to follow the filling of the dispensers, whose current id it reads. The signal is
    // connected afterwards, so the hoses are loaded once at the start and not again during that
    // filling.
    ladujWeze();
    connect(lcDystrybutor, &QComboBox::currentIndexChanged, this, [this] { ladujWeze(); });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Nr  dystrybutora"), lcDystrybutor);
    form->addRow(QStringLiteral("Nr &węża"), lcWaz);
    form->addRow(QStringLiteral("Paliwo"), lcPaliwo);
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertLayout(1, form);
    adjustSize();
}

void TfTankowania::ladujWeze() { wypelnij(lcWaz, TdmRapTankowania::Weze(m_db, wybrany(lcDystrybutor))); }

bool TfTankowania::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p = {};
    m_p.DataOd = DataOd();
    m_p.DataDo = DataDo();
    m_p.DispenserID = wybrany(lcDystrybutor);
    m_p.WazID = wybrany(lcWaz);
    m_p.PaliwoID = wybrany(lcPaliwo);
    // m_p is a member so that the pointer stays valid after the return, until the next call
    // overwrites it.
    aPrnSource = &m_p;
    aPrnTemplateID = kRapTankowania;
    return true;
}

} // namespace vask::reports
