/*
 * Stores a fiscal printer's daily report in the database and supplies the VAT rates, cashier name
 * and second-printer check used around it. ZapiszRaportDobowy drives one TdmZapRapDobowy through
 * header, positions and commit, all in a single transaction, and turns an exception into a text
 * for the caller. Positions need the header's id, so PutNag comes before PutPoz. The VAT of each
 * letter is computed here from its gross total and rate.
 */
#include "devices/fiscal/zaprapdobowy.h"

#include "core/util/clock.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/machinesettings.h"

#include <exception>

namespace vask::devices {

// Takes the VAT out of a gross amount as gross x rate / (100% + rate), in whole hundredths. For
// 50.00 at 8, brutto is 5000 and stawka 800, so 5000 x 800 / 10800 = 370.37, rounded to 370, which
// gives 3.70.
Currency VatFromTotalizer(Currency value, Currency rate)
{
    // Raw values carry four decimals: x 100 and cut to units is raw / 100.
    const qint64 brutto = CurrToIntHalfEven(Currency::fromRaw(value.raw() * 100));
    const qint64 stawka = ZaokrInt(Currency::fromRaw(rate.raw() * 100));
    // A rate of -100% would make the divisor zero; the VAT is then zero.
    if (stawka + 10000 == 0)
        return {};
    // The product is formed in 128 bits so that a large total times the rate cannot overflow
    // before the division.
    const qint64 vat = ZaokrIntRatio(static_cast<__int128>(brutto) * stawka, stawka + 10000);
    return Currency::fromHundredths(vat);
}

TdmZapRapDobowy::TdmZapRapDobowy(QSqlDatabase session, const Clock *clock)
    : m_session(std::move(session)), m_clock(clock ? clock : &systemClock())
{
}

TdmZapRapDobowy::~TdmZapRapDobowy() = default;

void TdmZapRapDobowy::PutNag(const QString &FiscDevNr)
{
    // A report still open from an earlier call is rolled back here, before a new transaction
    // begins on the same session.
    m_tx.reset();
    m_fiscRepId = 0;
    m_tx.emplace(db::Transaction::begin(m_session));
    db::SqlQuery q(m_session, QStringLiteral("insert into fiscrep (fiscrepid, data, fiscdevnr) "
                                             "values (0, :data, :nr) returning fiscrepid"));
    q.bind(QStringLiteral(":data"), m_clock->now());
    q.bind(QStringLiteral(":nr"), FiscDevNr);
    q.run();
    // The id comes from the insert's returning clause, not from the 0 passed in; PutPoz links its
    // rows through it.
    if (q.next())
        m_fiscRepId = static_cast<qint32>(q.integer(0));
}

bool TdmZapRapDobowy::PutPoz(qint32 VatSymbol, Currency VatPerc, Currency Value, Currency VatVal)
{
    // Only symbols marked active in vat get a row. ZapiszRaportDobowy ignores the false, so an
    // inactive letter is simply left out of the report.
    db::SqlQuery active(m_session, QStringLiteral("select 1 from vat where symbol = :symbol and aktywna = 1 limit 1"));
    active.bind(QStringLiteral(":symbol"), VatSymbol);
    active.run();
    if (!active.next())
        return false;
    db::SqlQuery q(m_session, QStringLiteral("insert into fiscreppos (fiscrepposid, fiscrepid, vatsymbol, vatperc, "
                                             "value, vatval) values (0, :rep, :symbol, :perc, :value, :vat)"));
    q.bind(QStringLiteral(":rep"), m_fiscRepId);
    q.bind(QStringLiteral(":symbol"), VatSymbol);
    q.bind(QStringLiteral(":perc"), VatPerc);
    q.bind(QStringLiteral(":value"), Value);
    q.bind(QStringLiteral(":vat"), VatVal);
    q.run();
    return true;
}

void TdmZapRapDobowy::CommitRap()
{
    // When the commit throws, m_tx is still set, so the RollbackRap in the caller's handler has a
    // transaction to end.
    if (m_tx)
        m_tx->commitOrThrow();
    m_tx.reset();
}

// Does nothing when no transaction is open, so it can also follow a failure inside PutNag.
void TdmZapRapDobowy::RollbackRap()
{
    if (m_tx)
        m_tx->rollback();
    m_tx.reset();
}

QString ZapiszRaportDobowy(TdmZapRapDobowy &zap, const QString &FiscDevNr,
                           const TFiskCommandResultGetVatTotalizers &totalizers,
                           const TFiskCommandResultGetSetVatRates &rates)
{
    struct Litera
    {
        qint32 symbol;
        Currency value;
        Currency rate;
    };
    // The symbols are single bits, one per letter, and match vat.symbol.
    const Litera litery[] = {
        {1, totalizers.VatA, rates.VatA},  {2, totalizers.VatB, rates.VatB},  {4, totalizers.VatC, rates.VatC},
        {8, totalizers.VatD, rates.VatD},  {16, totalizers.VatE, rates.VatE}, {32, totalizers.VatF, rates.VatF},
    };
    try {
        zap.PutNag(FiscDevNr);
        for (const Litera &l : litery)
            zap.PutPoz(l.symbol, l.rate, l.value, VatFromTotalizer(l.value, l.rate));
        // The exempt sales are counted on letter E as well.
        zap.PutPoz(64, Currency(), totalizers.VatE, Currency());
        zap.CommitRap();
        return {};
    } catch (const std::exception &e) {
        zap.RollbackRap();
        const QString text = QString::fromUtf8(e.what());
        // An empty result means success, so an exception without a text needs a substitute.
        return text.isEmpty() ? QStringLiteral("Nieznany błąd") : text;
    }
}

TFiskCommandResultGetSetVatRates StawkiVatDlaDrukarki(const QSqlDatabase &session)
{
    TFiskCommandResultGetSetVatRates rates;
    db::SqlQuery q(session, QStringLiteral("select symbol, coalesce(aktywna, 0), coalesce(wartosc, 0) from vat "
                                           "order by symbol"));
    q.run();
    while (q.next()) {
        Currency *litera = nullptr;
        switch (q.integer(0)) {
        case 1: litera = &rates.VatA; break;
        case 2: litera = &rates.VatB; break;
        case 4: litera = &rates.VatC; break;
        case 8: litera = &rates.VatD; break;
        case 32: litera = &rates.VatF; break;
        case 64: litera = &rates.VatE; break;
        case 256: litera = &rates.VatG; break;
        default: break;
        }
        if (!litera)
            continue;
        // The inactive test comes first, so an inactive symbol 64 is sent as 101 and not as 100.
        if (q.integer(1) != 1)
            *litera = Currency::fromInt(101);
        else if (q.integer(0) == 64)
            *litera = Currency::fromInt(100);
        else
            *litera = Currency::fromInt(q.integer(2) / 100);
    }
    return rates;
}

QString NazwaKasjeraRaportuZmianowego(const QSqlDatabase &session, qint32 userId)
{
    db::SqlQuery q(session, QStringLiteral("select nazwisko, imie from uzytkownik where id = :id"));
    q.bind(QStringLiteral(":id"), userId);
    q.run();
    if (!q.next())
        return {};
    // left(1) of an empty first name is empty, which leaves the surname, the blank and the comma.
    return q.text(0) + QLatin1Char(' ') + q.text(1).left(1) + QLatin1Char(',');
}

bool DrukarkaDodatkowaPodlaczona(const platform::MachineSettings &settings)
{
    try {
        return settings.readInteger(QStringLiteral("\\Software\\Velox\\FiskSrv\\FiskPrinter1"), QStringLiteral("Plugged"),
                                    0) == 1;
    } catch (const std::exception &) {
        return false;
    }
}

bool DrukarkaDodatkowaPodlaczona()
{
    return DrukarkaDodatkowaPodlaczona(platform::MachineSettings());
}

} // namespace vask::devices
