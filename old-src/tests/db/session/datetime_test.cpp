#include "db/records/odaauto.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <ctime>

namespace vask::db {
namespace {

// The process's zone for the length of a test.
class ClientZone
{
public:
    explicit ClientZone(const char *zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ClientZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

QString wall(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Local wall times that a zone change or the zero date could shift: both
// sides of the spring and autumn changes of 2024 in Warsaw (02:30 on 27
// October is there twice), a summer noon, and the zero date-time.
QList<QDateTime> samples()
{
    auto at = [](int y, int mo, int d, int h, int mi, int s, int ms = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
    };
    return {at(1899, 12, 30, 0, 0, 0),   at(2024, 3, 31, 1, 59, 59, 500), at(2024, 3, 31, 3, 0, 0),
            at(2024, 10, 27, 1, 30, 0),  at(2024, 10, 27, 2, 30, 0),      at(2024, 10, 27, 3, 30, 0),
            at(2024, 7, 1, 12, 0, 0, 250)};
}

class DateTimeRuleTest : public test::StationDatabaseTest
{
};

// The server keeps its own zone, the client another; whichever way round,
// what the program writes into a timestamp column is the local wall time,
// by SqlQuery and by the record layer alike, and it reads back unchanged.
TEST_F(DateTimeRuleTest, WallTimesRoundTripWhateverTheServersAndClientsZones)
{
    const struct
    {
        const char *server;
        const char *client;
    } rows[] = {{"UTC", "Europe/Warsaw"}, {"Europe/Warsaw", "UTC"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string("server ") + r.server + ", client " + r.client);
        exec(QStringLiteral("alter database %1 set timezone = '%2'").arg(database().name(), QString::fromLatin1(r.server)));
        exec(QStringLiteral("delete from auto"));
        ClientZone zone(r.client);
        const QString name = QStringLiteral("zone_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        {
            QSqlDatabase s = openPostgres(name, database().params());
            ASSERT_TRUE(s.isOpen());
            EXPECT_EQ(SqlQuery::scalar(s, QStringLiteral("show timezone"))->toString(), QString::fromLatin1(r.client));
            // The server's clock reads as the client's.
            const QDateTime serverNow = SqlQuery::scalar(s, QStringLiteral("select localtimestamp"))->toDateTime();
            EXPECT_LT(qAbs(serverNow.secsTo(QDateTime::currentDateTime())), 60) << wall(serverNow).toStdString();

            TOraDBManager manager;
            ASSERT_TRUE(manager.Attach(s));
            TVxlDBAccess *autos = manager.GetAccess(81);
            ASSERT_NE(autos, nullptr);
            int id = 0;
            for (const QDateTime &t : samples()) {
                SCOPED_TRACE(wall(t).toStdString());
                // By SqlQuery.
                SqlQuery ins(s, QStringLiteral("insert into auto (id, data) values (:id, :d)"));
                ins.bind(QStringLiteral(":id"), ++id).bind(QStringLiteral(":d"), t);
                ASSERT_EXEC(ins);
                // By the record layer.
                TRecAuto rec;
                rec.ID = ++id;
                rec.Data = t;
                ASSERT_EQ(autos->Insert(&rec), DBStatus::Ok);
                for (int which : {id - 1, id}) {
                    SqlQuery q(s, QStringLiteral("select to_char(data, 'YYYY-MM-DD HH24:MI:SS.MS'), data from auto "
                                                 "where id = :id"));
                    q.bind(QStringLiteral(":id"), which);
                    ASSERT_EXEC(q);
                    ASSERT_TRUE(q.next());
                    EXPECT_EQ(q.text(0), wall(t)) << "stored as another wall time";
                    EXPECT_EQ(wall(q.dateTime(1)), wall(t)) << "read back as another time";
                }
                TRecAuto back;
                back.ID = id;
                ASSERT_EQ(autos->GetEqual(&back, 0), DBStatus::Ok);
                EXPECT_EQ(wall(back.Data), wall(t));
            }
            // A date-time given in UTC is written as the local wall time it is.
            const QDateTime utc(QDate(2024, 1, 15), QTime(11, 0), Qt::UTC);
            SqlQuery ins(s, QStringLiteral("insert into auto (id, data) values (:id, :d)"));
            ins.bind(QStringLiteral(":id"), 1000).bind(QStringLiteral(":d"), utc);
            ASSERT_EXEC(ins);
            EXPECT_EQ(SqlQuery::scalar(s, QStringLiteral("select to_char(data, 'YYYY-MM-DD HH24:MI') from auto "
                                                         "where id = 1000"))
                          ->toString(),
                      utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            manager.Done();
        }
        closeConnection(name);
    }
}

} // namespace
} // namespace vask::db
