/*
 * Inserts a fixed list of messages dated back from the run's last day, one statement for each. The
 * check for an existing subject is part of the insert, so a repeated run adds nothing and leaves
 * the stored messages as they are.
 */
#include "demo/demomessages.h"

#include "db/sql/sqlquery.h"

#include <QDateTime>

namespace vask::demo {

int DemoMessages(const QSqlDatabase &db, const QDate &lastDay)
{
    const struct
    {
        // Counted back from lastDay: for 10 March the messages fall on 8, 9 and 10 March.
        int daysBefore;
        QTime time;
        int status;
        const char *subject;
        const char *text;
    } messages[] = {
        {2, QTime(7, 30), 1, "Godziny pracy w święto",
         "W dniu święta stacja czynna w godzinach 8-20. Prosimy o wywieszenie informacji przy kasie."},
        {1, QTime(12, 5), 1, "Inwentaryzacja sklepu",
         "Inwentaryzacja sklepu odbędzie się w pierwszą sobotę miesiąca po zamknięciu zmiany nocnej."},
        {0, QTime(9, 15), 0, "Nowe ceny paliw",
         "Od jutra, godz. 6:00, obowiązują nowe ceny paliw.\nZlecenie zmiany ceny czeka w programie."},
    };
    int written = 0;
    for (const auto &m : messages) {
        db::SqlQuery q(db, QStringLiteral("insert into wiadomosci (wiadomoscid, datamodyf, status, temat, wiadomosc, wcid) "
                                          "select 0, :data, :status, :temat, :tresc, 0 "
                                          "where not exists (select 1 from wiadomosci where temat = :ten)"));
        // The subject is bound twice, as the value to store and as the one to look for.
        q.bind(QStringLiteral(":data"), QDateTime(lastDay.addDays(-m.daysBefore), m.time))
            .bind(QStringLiteral(":status"), m.status)
            .bind(QStringLiteral(":temat"), QString::fromUtf8(m.subject))
            .bind(QStringLiteral(":tresc"), QString::fromUtf8(m.text))
            .bind(QStringLiteral(":ten"), QString::fromUtf8(m.subject));
        q.run();
        // Adds 1 for a message inserted and 0 for one whose subject was there.
        written += q.numRowsAffected();
    }
    return written;
}

} // namespace vask::demo
