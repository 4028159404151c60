#pragma once

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/currency.h"
#include "discounts/discountlog.h"
#include "discounts/discountparameters.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace vask::discounts::test {

using vask::test::C;

// A station database with the discount log caught, the settings on it and
// builders of the rows the calculators read.
class DiscountTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        TDiscountParameters::Reset();
        SetDiscountLogSwitches(false, false);
        m_oldWriter = SetDiscountLogWriter([this](const QString &line) { log << line; });
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }
    void TearDown() override
    {
        SetDiscountLogWriter(m_oldWriter);
        SetDiscountLogSwitches(false, false);
        TDiscountParameters::Reset();
        reg.reset();
        StationDatabaseTest::TearDown();
    }

    // Values are SQL literals, columns the table's own.
    void insert(const QString &table, const QVariantMap &values)
    {
        QStringList cols, vals;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            cols << it.key();
            vals << it.value().toString();
        }
        exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(','), vals.join(',')));
    }
    // A goods item "towar <id>"; 'more' gives its other columns.
    void item(int id, int typ = 2, int grupa = 7, int opcje = 0, vask::test::Goods more = {})
    {
        more.ID = id;
        more.Nazwa = QStringLiteral("towar %1").arg(id);
        more.TypPozTow = qint16(typ);
        more.GrupaId = grupa;
        more.Opcje = opcje;
        vask::test::addGoods(db(), more);
    }
    // A contractor "kontrahent <id>" of customer group 'gk'.
    void contractor(int id, int gk = 50, vask::test::Contractor more = {})
    {
        more.ID = id;
        more.Nazwa = QStringLiteral("kontrahent %1").arg(id);
        more.GK_ID = gk;
        vask::test::addContractor(db(), more);
    }
    // A rule: kontrahid, kontrahtyp, typ, poztowid and the given columns.
    void rule(int kontrahId, int kontrahTyp, int typ, int pozTowId, QVariantMap more = {})
    {
        more[QStringLiteral("kontrahid")] = kontrahId;
        more[QStringLiteral("kontrahtyp")] = kontrahTyp;
        more[QStringLiteral("typ")] = typ;
        more[QStringLiteral("poztowid")] = pozTowId;
        insert(QStringLiteral("rabaty"), more);
    }

    std::unique_ptr<TRegAccess> reg;
    QStringList log;
    vask::test::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(12, 0))};

private:
    DiscountLogWriter m_oldWriter;
};

} // namespace vask::discounts::test
