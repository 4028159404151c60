#pragma once

// The self-service terminal's reports as the office reads them from the
// terminal's tables: the card terminal's batch reports (template 128, whose
// source the loyalty module registers), the cash collections from the
// cassettes and the texts they print. Amounts of these tables are in
// currency units.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vask::forecourt {

inline constexpr quint16 kWydrukUzgSald = 128;     // card batch and cash collection
inline constexpr quint16 kWydrukRapAnulPar = 135;  // cancelled receipts

// TANK_MONEYARCH.OPERACJA
inline constexpr int kOperacjaWrzutka = 5;
inline constexpr int kOperacjaRaport = 7;

// The texts of the printouts that the sales documents own; set by the module
// that has them, empty until then.
struct TTekstyWydrukowTerminala
{
    std::function<QString()> DaneAjenta;        // lines joined with "@"
    std::function<QString()> MiastoWystawienia;
};
TTekstyWydrukowTerminala &TekstyWydrukowTerminala();
QString DaneAjentaTerminala();
QString MiastoWystawieniaTerminala();
// The clock of the printouts' dates (the system's when null).
const Clock &ZegarWydrukowTerminala();
void SetZegarWydrukowTerminala(const Clock *clock);

// The terminal's payment-form name of FORMPLAT (bits 128 and above masked
// off); nullopt for a value without a name.
std::optional<QString> NazwaFormyPlatTank(qint64 formPlat);

// "%<width>.2f" with the decimal comma of the program's number texts.
QString Kwota2(Currency value, int width);

// One row of TANK_QZXBATCH.
struct TTankQzxBatch
{
    qint32 TANKQZXBATCHID = 0;
    qint32 StanowiskoID = 0;
    QDateTime DATAWYKONANIA;
    Currency AMOUNT;
    QString TID, MID, ACQUIERID, BatchNumber;
    QDateTime BatchTime;
    qint64 BatchTransCount = 0;
};

// One row of TANK_QZXBATCHPOZ; the char columns without their padding.
struct TTankQzxBatchPoz
{
    qint64 TRINDEX = 0;
    QString RESULTCODE, TRNUMBER_TICKETNUMBER, TRTYPE;
    QDateTime TRDATETIME;
    QString CARDNUMBERMASKED, CARDHOLDERAUTHMETHOD;
    Currency AMOUNT;
    QString TRANSSTATUS, CARDNAME, AuthCodeSource;
};

// The batch reports executed on the days 'od' to 'do_' (whole days), newest
// first; nullopt when the query failed.
std::optional<QList<TTankQzxBatch>> WczytajRaportyTerminala(const QSqlDatabase &session, const QDate &od,
                                                           const QDate &do_);

// The positions of one batch; stays filled after Otworz like an open query.
class TTankPozSalda
{
public:
    explicit TTankPozSalda(const QSqlDatabase &session) : m_session(session) {}
    // Raises on a database error.
    void Otworz(qint32 tankQzxBatchId);
    void Zamknij() { m_rows.clear(); }
    const QList<TTankQzxBatchPoz> &Wiersze() const { return m_rows; }

private:
    QSqlDatabase m_session;
    QList<TTankQzxBatchPoz> m_rows;
};

// The parameter of template 128. oqSalda and oqPozSalda are set for a card
// batch, both null for ready lines in Wydruk. The caller owns everything.
struct TPSTankUzgSalda
{
    const TTankQzxBatch *oqSalda = nullptr;
    TTankPozSalda *oqPozSalda = nullptr;
    QString TankStationName;
    QString OpisRaportu1, OpisRaportu2;
    qint32 Tank_Eftpos_JobID = 0;
    QDateTime DataOD, DataDO;
    QStringList Wydruk;
    bool BezFormatu = false;
};

// One cash collection of the list: its row and the period it covers.
struct TPobranieGotowki
{
    qint32 MONEYARCHID = 0;
    QDateTime DATAOD;   // invalid: the terminal never had a payment
    QDateTime DATADO;
    QString Zawartosc;  // GetSumaWalut of the period
};

// The cash collections of a terminal and the text of their printout; the
// queries on the given session.
class TTankRapMonetnik
{
public:
    explicit TTankRapMonetnik(const QSqlDatabase &session) : m_session(session) {}

    // The collection text into Memo; true when the queries ran. A database
    // error raises after the result is false.
    bool OpenRapMonetnika(qint32 StanowiskoID, const QDateTime &DataOD, const QDateTime &DataDO);
    QString GetRaport() const { return Memo.join(QStringLiteral("\r\n")); }
    // Coins and notes paid in, per currency "%8.2f %s" joined by " , ".
    QString GetSumaWalut(qint32 StanowiskoID, const QDateTime &DataOD, const QDateTime &DataDO);
    // WALUTA.SKROT; "PLN" for 0 or less.
    QString GetWalutaSkrot(qint32 WalutaID);

    // The collections (OPERACJA 7) of the terminal made in the period,
    // newest first, each from the previous one (the first from the
    // terminal's first payment).
    QList<TPobranieGotowki> ListaPobran(qint32 StanowiskoID, const QDateTime &DataOD, const QDateTime &DataDO);
    // " Aktualny stan kasetek : " and what was paid in since the latest
    // collection up to 'teraz'.
    QString AktualnyStanKasetek(qint32 StanowiskoID, const QDateTime &teraz);

    QStringList Memo;

private:
    QSqlDatabase m_session;
};

// The latest date of every TANK_MONEYARCH operation of the terminal (the
// transaction's workstation, else the row's own MONEY_WALUTAID), newest
// first; 'operacja' keeps one operation only.
struct TOstatniaOperacja
{
    int Operacja = 0;
    QDateTime LastData;
};
QList<TOstatniaOperacja> OstatnieOperacje(const QSqlDatabase &session, qint32 stanowiskoID,
                                          std::optional<int> operacja = std::nullopt);

// Inserts the cash-collection row of the terminal, dated now; its
// MONEYARCHID, 0 when no terminal is given (below 1). Raises on a database
// error.
qint32 ZapiszRaportPobraniaGotowki(const QSqlDatabase &session, qint32 stanowiskoID, const Clock &clock);
// True when the newest payment-or-collection of the terminal is a collection:
// nothing was paid in since the last report.
bool BrakWplatyOdOstatniegoRaportu(const QSqlDatabase &session, qint32 stanowiskoID);

} // namespace vask::forecourt
