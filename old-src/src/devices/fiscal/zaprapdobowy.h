#pragma once

// The fiscal daily report as the office keeps it: the printer's VAT
// totalizers and rates, stored in FiscRep (one row per report) and FiscRepPos
// (one row per active VAT symbol) before the printer clears them. Amounts
// are złoty with two decimals; rates are per cent.
//
// The helpers of the fiscal menu sit here too: the rates sent to the printer,
// the cashier's name of the shift report and whether the second printer of
// the fiscal service is plugged.

#include "core/util/currency.h"
#include "db/sql/transaction.h"
#include "devices/fiscal/fiskrestcommanddef.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask {
class Clock;
}
namespace vask::platform {
class MachineSettings;
}

namespace vask::devices {

// The VAT in a gross totalizer value at a rate in per cent, both rounded to
// the units the sales documents count in (grosze, hundredths of a per cent)
// before the division: 100.00 at 8 gives 7.41, 123.00 at 23 gives 23.00.
Currency VatFromTotalizer(Currency value, Currency rate);

// One report's rows, written in one transaction on the session. PutNag opens
// it; CommitRap or RollbackRap ends it, and a report never committed is
// rolled back when the object goes. Each call raises db::DbException.
class TdmZapRapDobowy
{
public:
    explicit TdmZapRapDobowy(QSqlDatabase session, const Clock *clock = nullptr);
    ~TdmZapRapDobowy();
    TdmZapRapDobowy(const TdmZapRapDobowy &) = delete;
    TdmZapRapDobowy &operator=(const TdmZapRapDobowy &) = delete;

    // Starts the transaction and appends the header, dated now.
    void PutNag(const QString &FiscDevNr);
    // Appends a row when VatSymbol is an active rate of VAT; false (nothing
    // written) otherwise.
    bool PutPoz(qint32 VatSymbol, Currency VatPerc, Currency Value, Currency VatVal);
    void CommitRap();
    void RollbackRap();

    // The header's id, 0 before PutNag.
    qint32 FiscRepID() const { return m_fiscRepId; }

private:
    QSqlDatabase m_session;
    const Clock *m_clock;
    std::optional<db::Transaction> m_tx;
    qint32 m_fiscRepId = 0;
};

// Stores the totalizers and rates read from the printer: letters A to F under
// the symbols 1, 2, 4, 8, 16 and 32 with their VAT, and totalizer E once more
// under symbol 64 with no VAT (letter G is not kept). An error rolls the
// report back and comes back as its text; empty on success.
QString ZapiszRaportDobowy(TdmZapRapDobowy &zap, const QString &FiscDevNr,
                           const TFiskCommandResultGetVatTotalizers &totalizers,
                           const TFiskCommandResultGetSetVatRates &rates);

// The station's VAT rates as the printer takes them, from VAT by symbol: an
// active rate its whole per cent (symbol 64: 100, exempt), an inactive one
// 101 (not in use); a letter without a symbol keeps 0. Raises
// db::DbException.
TFiskCommandResultGetSetVatRates StawkiVatDlaDrukarki(const QSqlDatabase &session);

// The cashier of the shift report: the surname, a blank, the first letter of
// the first name and a comma ("Nowak J,"); empty for an unknown user.
// Raises db::DbException.
QString NazwaKasjeraRaportuZmianowego(const QSqlDatabase &session, qint32 userId);

// Whether the fiscal service has printer 1 plugged: Plugged = 1 under
// "\Software\Velox\FiskSrv\FiskPrinter1" of the machine settings. Anything
// else, a missing file included, is not plugged.
bool DrukarkaDodatkowaPodlaczona(const platform::MachineSettings &settings);
bool DrukarkaDodatkowaPodlaczona();

} // namespace vask::devices
