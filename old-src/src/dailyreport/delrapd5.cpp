/*
 * Asks twice, picks the report with the latest end and removes it together with its number and, if
 * wanted, its cash report. Every refusal comes before the transaction opens, so it leaves the
 * database as it was. An exception after that point is logged and shown, and Run answers false as
 * it does for a refusal. The success message follows the commit, so the user never reads it for
 * work that was undone.
 */
#include "dailyreport/delrapd5.h"

#include "core/log/stacktrace.h"
#include "core/util/clock.h"
#include "dailyreport/generujd5.h"
#include "dailyreport/raportd5.h"
#include "dailyreport/rk.h"
#include "dailyreport/zeltoexd5.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"

#include <exception>

namespace vask::dailyreport {

namespace {
constexpr qint64 kGodzinaMs = 3600000;
}

TdmDelRapd5::TdmDelRapd5(QSqlDatabase db, TOknaRapD5 &okna, const Clock *clock, bool usunRK)
    : m_db(std::move(db)), m_okna(okna), m_clock(clock), m_usunRK(usunRK)
{
}

bool TdmDelRapd5::Run()
{
    if (!m_okna.Pytanie(QStringLiteral(" Czy chcesz usunąć ostatni raport dobowy ?")))
        return false;
    // A report without an end date sorts last, so it is found only when no other has one, and the
    // validity check below then refuses it.
    db::SqlQuery q(m_db, QStringLiteral("select id, dataod, datado, typrap, numer, stan from naglrapd5 "
                                        "order by datado desc nulls last, id desc limit 1"));
    q.run();
    if (!q.next())
        return false;
    const qint32 id = qint32(q.integer(QStringLiteral("id")));
    const QDateTime dataOd = q.dateTime(QStringLiteral("dataod"));
    const QDateTime dataDo = q.dateTime(QStringLiteral("datado"));
    const QString numer = q.text(QStringLiteral("numer")).trimmed();
    // Only a report that took a number gives one back: not the first one
    // ("0000"), not a summary, not one never approved.
    const bool zNumerem = q.integer(QStringLiteral("typrap")) != 2 && !numer.isEmpty()
        && numer != QStringLiteral("0000") && (q.integer(QStringLiteral("stan")) & kStanNiezatwierdzony) == 0;
    const Clock &clock = m_clock ? *m_clock : systemClock();
    // Exactly one hour still passes: a report ended at 23:55:00.000 can be deleted at 00:55:00.000
    // but not a millisecond later. An end in the future gives a negative difference and passes
    // too.
    if (!dataDo.isValid() || dataDo.msecsTo(clock.now()) > kGodzinaMs) {
        m_okna.Uwaga(QStringLiteral("Upłynął zbyt długi okres czasu od ostatniego raportu! "));
        return false;
    }
    if (!m_okna.Pytanie(QStringLiteral("Usunięcie raportu jest operacją nieodwracalną !!!\r\n"
                                       " Czy na pewno chcesz usunąć ostatni raport dobowy ?")))
        return false;
    try {
        db::Transaction tr = db::Transaction::begin(m_db);
        // The counter is chosen by the year of the report's end, not by today: a report ended on
        // 31 December at 23:55 and deleted at 00:10 lowers the old year's counter.
        if (zNumerem) {
            auto nr = db::TDokNrGen::CreateSession(m_db, m_clock);
            nr->DecDokNrByTypAndData(kRodzajNumeruD5, 0, dataDo.date().year());
        }
        TdmZELTOExD5 d5(m_db);
        d5.spDelD5(id); // with every stock snapshot of the report
        d5.CloseAllQuery();
        if (m_usunRK)
            UsunRKOkresu(m_db, dataOd, dataDo);
        tr.commitOrThrow();
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmDelRapd5"), QStringLiteral("Run"), &e);
        m_okna.Uwaga(QStringLiteral("Przy usuwaniu raportu wystąpiły błędy ! "));
        return false;
    }
    m_okna.Powiadomienie(QStringLiteral("Raport został usunięty."));
    return true;
}

} // namespace vask::dailyreport
