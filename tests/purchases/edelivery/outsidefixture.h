#pragma once

// A station with two articles and the settings of the station and of the
// head office apart, for the delivery notes read from outside databases: the
// outside database is a stand-in in the test's own cluster, reached through
// the PostgreSQL ODBC driver by the module's own ODBC connection.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/outsidesql.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace vask::purchases::test {

inline Currency kwota(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

// The module's ODBC connection, opened on the stand-in instead of the
// server the settings name; the strings the module built are kept.
class StandInSql : public db::OdbcOutsideSql
{
public:
    StandInSql(QString standIn, QStringList &given) : m_standIn(std::move(standIn)), m_given(given) {}
    bool Connect(const QString &connectionString, QString &error) override
    {
        m_given << connectionString;
        return db::OdbcOutsideSql::Connect(m_standIn, error);
    }

private:
    QString m_standIn;
    QStringList &m_given;
};

// Articles 1 "Woda 0,5" (5901234123457) and 2 "Baton" (5900000000039) at
// 23 %; station 12.
class OutsideNotesTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        stacja = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(stacja->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        centrala = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(centrala->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\CENTRALA"), false));
        stacja->WriteString(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), QStringLiteral("12"));
        vask::test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        for (const auto &[id, nazwa, kod] : {std::tuple{1, "Woda 0,5", "5901234123457"},
                                             std::tuple{2, "Baton", "5900000000039"}}) {
            vask::test::addGoods(db(), {.ID = id, .Nazwa = QString::fromUtf8(nazwa),
                                        .KodKresk = QString::fromLatin1(kod), .VATID = 91, .TypPozTow = 2});
            vask::test::addCode(db(), {.TableID = 2, .RecID = id, .KodKresk = QString::fromLatin1(kod)});
        }
        const db::ConnectionParams p = database().params();
        standIn = QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Port=%2;Database=%3;Uid=%4;Pwd=%5;")
                      .arg(p.host)
                      .arg(p.port)
                      .arg(p.database, p.user, p.password.isEmpty() ? QStringLiteral("x") : p.password);
    }
    void TearDown() override
    {
        centrala.reset();
        stacja.reset();
    }
    std::unique_ptr<db::OutsideSql> polaczenie() { return std::make_unique<StandInSql>(standIn, given); }
    static QList<QVariant> kolumna(const db::TMemDataSet &t, const char *pole)
    {
        QList<QVariant> out;
        auto &tt = const_cast<db::TMemDataSet &>(t);
        for (int r = 0; r < tt.RecordCount(); ++r) {
            tt.SetRecNo(r);
            out << tt.FieldValue(tt.FieldIndex(QLatin1String(pole)));
        }
        return out;
    }

    std::unique_ptr<TRegAccess> stacja, centrala;
    QString standIn;
    QStringList given;
};

} // namespace vask::purchases::test
