/*
 * Works out how a price correction changes the cost of goods already sold and stores the result.
 * ZapiszKWSPZKor has Wiersze read the source rows and compute prices from raw integers, then
 * inserts the rows in one transaction, joining the caller's if one is open. Errors go to a log
 * that is opened at the first write and shared behind one mutex.
 */
#include "purchases/receiptcorrections/kwskor.h"

#include "core/log/displog.h"
#include "core/settings/sharedvalues.h"
#include "core/util/appglobals.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QMutex>

#include <memory>

namespace vask::purchases {

namespace {

QMutex &logLock()
{
    static QMutex m;
    return m;
}

std::unique_ptr<TVASKlog> &kwsLog()
{
    // Use it only while holding logLock, since both writing and freeing go through this one
    // pointer.
    static std::unique_ptr<TVASKlog> log;
    return log;
}

// (a / b) x (c / d) from raw values, 0 for a zero divisor.
Currency iloraz(qint64 a, qint64 b, qint64 c, qint64 d)
{
    // The raw scales cancel out in the quotient, so the factor 10000 restores Currency's four
    // decimals. 128 bits are needed: two amounts of 10000 have raw values of 10^8 each, and their
    // product times 10000 is 10^20, beyond a 64-bit integer.
    const __int128 den = __int128(b) * d;
    return den == 0 ? Currency() : Currency::fromRatio(__int128(a) * c * 10000, den);
}

// Gives one row per link between a sale line and a batch, so a sale that drew on two batches of a
// line appears twice. The coalesce keeps sales with a null type, which "not in" alone would drop.
// A sale at the very moment of the correction is left out.
const QString kZrodla = QStringLiteral(
    "select k.naglkorprzychid, l.id as pozdokprzychid, s.id as poztrsprzid, t.ilosc as ilosclinku,"
    "  coalesce(tw.typpoztow, 0) as typpoztow, l.cenajed, l.ilosc, l.iloscsprz, l.iloscpoksprz,"
    "  l.zakupnetto, p.zakupnetto as zakupnettoprzed, p.iloscprzedk"
    " from naglkorprzych k"
    " join pozkorprzych p on p.naglkorprzychid = k.naglkorprzychid"
    " join pozdokprzych l on l.id = p.pozdokprzychid"
    " join pozmag m on m.pozdokprzychid = l.id"
    " join poztrpozmag t on t.pozmagid = m.id"
    " join poztrsprz s on s.id = t.poztrid"
    " left join poztow tw on tw.id = l.poztowid"
    " where k.naglkorprzychid = :id"
    "  and exists (select 1 from pozdokrozch d where d.poztransakcid = s.id)"
    "  and coalesce(s.typtransakcji, '') not in ('CK', 'DK')"
    "  and s.data < k.data"
    " order by k.naglkorprzychid, l.id, s.data, s.id, t.id");

} // namespace

void KWSKorLog(const QString &text)
{
    QMutexLocker lock(&logLock());
    std::unique_ptr<TVASKlog> &log = kwsLog();
    // Also true after FreeKWSKorLog, so a later message opens the log again with a new start line.
    if (!log) {
        log = TVASKlog::New(QStringLiteral("KWSKor.log"));
        log->SetMaxFileCount(14);
        log->Put(QStringLiteral("Started @ ") + ProductName(true) + QLatin1Char(' ') + ExeVersionText(), true);
    }
    log->Put(text, true);
}

void FreeKWSKorLog()
{
    QMutexLocker lock(&logLock());
    kwsLog().reset();
}

TKWSKor::TKWSKor(const QSqlDatabase &session)
    : m_db(session.isValid() ? session
                             : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase::database()))
{
}

QList<TKWSKorWiersz> TKWSKor::Wiersze(qint32 korektaID) const
{
    QList<TKWSKorWiersz> out;
    db::SqlQuery q(m_db, kZrodla);
    q.bind(QStringLiteral(":id"), korektaID).run();
    while (q.next()) {
        TKWSKorWiersz w;
        w.PozTrSprzID = qint32(q.integer(QStringLiteral("poztrsprzid")));
        w.NaglDokPrzychKorID = qint32(q.integer(QStringLiteral("naglkorprzychid")));
        w.PozDokPrzychID = qint32(q.integer(QStringLiteral("pozdokprzychid")));
        const Currency link = q.currency(QStringLiteral("ilosclinku"));
        // A fuel link of 1250 becomes 12.5 litres.
        w.Ilosc = q.integer(QStringLiteral("typpoztow")) == 1 ? Currency::fromRatio(link.raw(), 100) : link;
        const Currency cenaJed = q.currency(QStringLiteral("cenajed"));
        const qint64 ilosc = q.currency(QStringLiteral("ilosc")).raw();
        const qint64 iloscSprz = q.currency(QStringLiteral("iloscsprz")).raw();
        const qint64 iloscPoKSprz = q.currency(QStringLiteral("iloscpoksprz")).raw();
        if (iloscPoKSprz == 0) {
            // Nothing left after corrections: both prices from the booked unit price.
            w.CenaZakNettoPrzed = iloraz(cenaJed.raw(), 1000000, ilosc, iloscSprz);
            // Equal prices make the value difference below zero złoty, so the row is still written
            // but carries no change.
            w.CenaZakNettoPo = w.CenaZakNettoPrzed;
        } else {
            const qint64 przedK = q.currency(QStringLiteral("iloscprzedk")).raw();
            // The old value is divided by the old quantity in purchase units, then converted to
            // sales units: 120 złoty for 10 units, with 10 bought equal to 120 sold, gives 12 * 10
            // / 120 = 1.00. A zero old quantity gives price 0.
            w.CenaZakNettoPrzed = iloraz(q.currency(QStringLiteral("zakupnettoprzed")).raw(), przedK,
                                         ilosc, iloscSprz);
            // This quantity is already in sales units, so the second ratio is 1: 108 złoty over
            // 120 units gives 0.90.
            w.CenaZakNettoPo = iloraz(q.currency(QStringLiteral("zakupnetto")).raw(), iloscPoKSprz, 1, 1);
        }
        // With 24 units sold the raw sum is (9000 - 10000) * 240000 / 10000 = -24000, which is
        // -2.40 złoty. A cheaper purchase gives a negative value.
        w.WartZakKor = Currency::fromRatio(__int128(w.CenaZakNettoPo.raw() - w.CenaZakNettoPrzed.raw()) * w.Ilosc.raw(),
                                           10000);
        out << w;
    }
    return out;
}

void TKWSKor::ZapiszKWSPZKor(qint32 korektaID)
{
    // Must be asked before begin, because afterwards a transaction is open in either case.
    const bool wCudzej = db::inTransaction(m_db);
    // Declared outside the try so that the handler can reach it; it is still empty if begin itself
    // throws.
    std::optional<db::JoinedTransaction> tx;
    try {
        tx.emplace(db::JoinedTransaction::begin(m_db));
        const QList<TKWSKorWiersz> wiersze = Wiersze(korektaID);
        db::SqlQuery ins(m_db, QStringLiteral(
                                   "insert into kwskor (id, poztrsprzid, nagldokprzychkorid, pozdokprzychid,"
                                   " cenazaknettoprzed, cenazaknettopo, wartzakkor, ilosc)"
                                   " values (0, :s, :k, :l, :przed, :po, :wart, :ilosc) returning id"));
        for (const TKWSKorWiersz &w : wiersze) {
            ins.bind(QStringLiteral(":s"), w.PozTrSprzID)
                .bind(QStringLiteral(":k"), w.NaglDokPrzychKorID)
                .bind(QStringLiteral(":l"), w.PozDokPrzychID)
                .bind(QStringLiteral(":przed"), w.CenaZakNettoPrzed)
                .bind(QStringLiteral(":po"), w.CenaZakNettoPo)
                .bind(QStringLiteral(":wart"), w.WartZakKor)
                .bind(QStringLiteral(":ilosc"), w.Ilosc)
                .run();
        }
        tx->commitOrThrow();
    } catch (const std::exception &e) {
        // Logged before the rethrow, so the failure is recorded whoever owns the transaction.
        KWSKorLog(QStringLiteral("ZapiszKWSPZKor NKPID:") + QString::number(korektaID) + QLatin1Char(' ')
                  + QString::fromStdString(e.what()));
        // Inside the caller's transaction its own rollback undoes the whole save.
        if (wCudzej)
            throw;
        if (tx && tx->owned())
            tx->rollback();
    }
}

} // namespace vask::purchases
