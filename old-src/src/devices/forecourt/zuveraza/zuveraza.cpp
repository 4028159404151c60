/*
 * Connects the program with the device called Zuveraza: it reads the device's switches from the
 * settings, extracts product numbers from goods names and keeps the kasazuveraza cash table.
 * Constructing TdmZuverazaStuff looks up the user and customer ids and stores them in two atomics,
 * from which the free functions and new cash rows take them. Until an object has been constructed
 * both ids are 0. Failures to read settings are logged and count as "no".
 */
#include "devices/forecourt/zuveraza/zuveraza.h"

#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"
#include "db/records/odapoztow.h"
#include "db/sql/sqlquery.h"

#include <atomic>

namespace vask::forecourt {

namespace {

std::atomic<qint32> g_userID{0};
std::atomic<qint32> g_kontrahID{0};

const QString kMirowan = QStringLiteral("Mirowan");

// A missing settings object, a missing value and an exception all give false, so callers need no
// error handling of their own.
bool dservBool(const QString &ident)
{
    try {
        if (auto reg = CreateLocalReg(QStringLiteral("DSERV")))
            return reg->ReadBool(kMirowan, ident, false);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("dservBool"), QString(), &e);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("dservBool"), QString(), nullptr);
    }
    return false;
}

// GetBenzKasa reads these columns by index, 0 to 7, so a change of order here must be made there
// too. The nulls are replaced in SQL, except in the id and the date.
const QString kKasaKolumny = QStringLiteral(
    "kasazuverazaid, coalesce(kwotabilon, 0), coalesce(kwotabanknot, 0), coalesce(uzytkownikid, 0), "
    "coalesce(nagldokkw, 0), coalesce(transgot, 0), coalesce(memo, ''), data");

} // namespace

bool CzyZuveraza()
{
    return false;
}

// Looks only at the text before the first comma, in upper case and cut to 10 characters. "m 3,x"
// with Olej false gives 3, and "M12" gives 1, because one digit is read. "O0" is refused, as the
// digit must be 1 to 9. Number is left unchanged when the result is false.
bool NrProduktuZuverazau(const QString &NazwaSkr, bool Olej, int &Number)
{
    const QString s = NazwaSkr.section(QLatin1Char(','), 0, 0).toUpper().left(10);
    const QChar litera = Olej ? QLatin1Char('O') : QLatin1Char('M');
    if (!s.startsWith(litera))
        return false;
    const QString reszta = s.mid(1).trimmed();
    if (reszta.isEmpty() || reszta[0] < QLatin1Char('1') || reszta[0] > QLatin1Char('9'))
        return false;
    Number = reszta[0].unicode() - '0';
    return true;
}

bool NrProduktuZuverazau(const db::TRecPozTow &PozTow, bool Olej, int &Number)
{
    return NrProduktuZuverazau(PozTow.NazwaSkr.text(), Olej, Number);
}

bool ZuverazaPodlaczona()
{
    return dservBool(QStringLiteral("Plugged"));
}

// Sets a flag in the global settings, and only when the device is marked as plugged. An error is
// logged and not passed on, so the caller cannot tell that the flag was not written.
void ZglosNoweCenyZuveraza()
{
    if (!ZuverazaPodlaczona())
        return;
    try {
        if (auto reg = CreateGlobalReg())
            reg->WriteBool(QStringLiteral("Skarvo\\Zuveraza"), QStringLiteral("AvailableNewPrices"), true);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("ZglosNoweCenyZuveraza"), QString(), &e);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("ZglosNoweCenyZuveraza"), QString(), nullptr);
    }
}

bool CzyAltZmianaCenPaliw()
{
    return dservBool(QStringLiteral("AltZmianaCenPaliw"));
}

qint32 ZuverazaUserID()
{
    return g_userID;
}

qint32 ZuverazaKontrahID()
{
    return g_kontrahID;
}

TdmZuverazaStuff::TdmZuverazaStuff(QSqlDatabase db, const Clock *clock) : m_db(std::move(db)), m_clock(clock)
{
    // Cleared first, so that a failed lookup leaves 0 and not the ids found by an earlier object.
    g_userID = 0;
    g_kontrahID = 0;
    try {
        g_userID = GetZuverazaUserID(QStringLiteral("zuveraza"));
        qint32 k = GetBenzKontrahID(QStringLiteral("zuveraza"));
        // The second logo is tried only when the first one finds no customer.
        if (k == 0)
            k = GetBenzKontrahID(QStringLiteral("viduvori"));
        g_kontrahID = k;
        // An empty table gets a first row with zero amounts. This has to follow the user lookup,
        // because DodajKasaZuveraza writes ZuverazaUserID() into the row.
        if (IleRecWKasaBenz() == 0)
            DodajKasaZuveraza(Currency(), Currency(), 0, 0);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmZuverazaStuff"), QString(), &e);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmZuverazaStuff"), QString(), nullptr);
    }
}

// Case and outer spaces are ignored on both sides of the comparison. If several users match, the
// lowest id wins.
qint32 TdmZuverazaStuff::GetZuverazaUserID(const QString &ident) const
{
    const auto v = db::SqlQuery::scalar(
        m_db, QStringLiteral("select min(id) from uzytkownik where upper(trim(identyfikator)) = :ident"),
        {{QStringLiteral(":ident"), ident.trimmed().toUpper()}});
    return v ? qint32(db::integerValue(*v)) : 0;
}

qint32 TdmZuverazaStuff::GetBenzKontrahID(const QString &logo) const
{
    const auto v = db::SqlQuery::scalar(
        m_db, QStringLiteral("select min(id) from kontrahent where upper(trim(logo)) = :logo"),
        {{QStringLiteral(":logo"), logo.trimmed().toUpper()}});
    return v ? qint32(db::integerValue(*v)) : 0;
}

qint64 TdmZuverazaStuff::IleRecWKasaBenz() const
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) as recno from kasazuveraza"));
    q.run();
    return q.next() ? q.integer(0) : 0;
}

// Both ends of the period are included. Rows with the same time are ordered by id, which keeps the
// result stable between calls.
std::vector<TKasaZuverazaWiersz> TdmZuverazaStuff::GetBenzKasa(const QDateTime &Od, const QDateTime &Do) const
{
    db::SqlQuery q(m_db, QStringLiteral("select ") + kKasaKolumny
                             + QStringLiteral(" from kasazuveraza where data between :od and :do "
                                              "order by data, kasazuverazaid"));
    q.bind(QStringLiteral(":od"), Od).bind(QStringLiteral(":do"), Do);
    q.run();
    std::vector<TKasaZuverazaWiersz> rows;
    while (q.next()) {
        TKasaZuverazaWiersz w;
        w.ID = qint32(q.integer(0));
        // Amounts are stored as whole hundredths: 1250 in the table is 12.50 here.
        // DodajKasaZuveraza makes the opposite conversion.
        w.KwotaBilon = Currency::fromHundredths(q.integer(1));
        w.KwotaBanknot = Currency::fromHundredths(q.integer(2));
        w.UzytkownikID = qint32(q.integer(3));
        w.NaglDokKW = qint32(q.integer(4));
        w.TransGot = qint32(q.integer(5));
        w.Memo = q.text(6);
        w.Data = q.dateTime(7);
        rows.push_back(w);
    }
    return rows;
}

TKasaZuverazaSuma TdmZuverazaStuff::GetBenzKasaSuma(const QDateTime &Od, const QDateTime &Do) const
{
    // A sum over no rows is null in SQL, so coalesce turns an empty period into zero amounts.
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(kwotabilon), 0), coalesce(sum(kwotabanknot), 0) "
                                        "from kasazuveraza where data between :od and :do"));
    q.bind(QStringLiteral(":od"), Od).bind(QStringLiteral(":do"), Do);
    q.run();
    TKasaZuverazaSuma s;
    if (q.next()) {
        s.KwotaBilon = Currency::fromHundredths(q.integer(0));
        s.KwotaBanknot = Currency::fromHundredths(q.integer(1));
    }
    return s;
}

qint32 TdmZuverazaStuff::GetFormPL(const QString &nazwa) const
{
    const auto v = db::SqlQuery::scalar(m_db, QStringLiteral("select min(id) from formplat where nazwa = :nazwa and typ = 4"),
                                        {{QStringLiteral(":nazwa"), nazwa}});
    return v ? qint32(db::integerValue(*v)) : 0;
}

// KwotaBanknot comes first here although the SQL names kwotabilon first; both have the same type,
// so swapped arguments would compile unnoticed. The row is stamped by the given clock, or by the
// system clock if there is none. Any exception becomes false without a log entry, so the caller
// has to check the result.
bool TdmZuverazaStuff::DodajKasaZuveraza(Currency KwotaBanknot, Currency KwotaBilon, qint32 TransGot, qint32 NaglDokKW)
{
    try {
        db::SqlQuery q(m_db, QStringLiteral("insert into kasazuveraza (kwotabilon, kwotabanknot, uzytkownikid, nagldokkw, "
                                            "transgot, memo, data) values (:bilon, :banknot, :uz, :kw, :tg, '', :data)"));
        q.bind(QStringLiteral(":bilon"), KwotaBilon.toHundredths())
            .bind(QStringLiteral(":banknot"), KwotaBanknot.toHundredths())
            .bind(QStringLiteral(":uz"), ZuverazaUserID())
            .bind(QStringLiteral(":kw"), NaglDokKW)
            .bind(QStringLiteral(":tg"), TransGot)
            .bind(QStringLiteral(":data"), (m_clock ? *m_clock : systemClock()).now());
        return q.exec();
    } catch (...) {
        return false;
    }
}

} // namespace vask::forecourt
