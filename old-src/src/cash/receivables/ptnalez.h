#pragma once

// What customers still owe on invoices sold on credit at a chosen day: the
// receivables report (printout 99, "NALEZ"), the payment demand (139,
// "WEZWANIEDOZAP") and the balance (140, "SALDO").

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace vask {
class Clock;
}

namespace vask::cash {

inline constexpr quint16 WydrukNalez = 99;
inline constexpr quint16 WydrukWezwanieDoZap = 139;
inline constexpr quint16 WydrukSaldo = 140;

// The contractor sort keys; any other value sorts by full name.
enum TSortNalez : qint32 { SortNazwaSkr = 0, SortNIP = 1, SortLogo = 2 };

// What the three printouts are given. Stopa is the annual rate in percent.
// A null session is the main one, a null clock the system's.
struct TPTSNalez
{
    qint32 KontrahID = 0;
    bool Zbiorczo = false;
    bool ZZaplatami = false;
    QDateTime Data;
    qint32 Sortowanie = SortNazwaSkr;
    Currency Stopa;
    bool Zalegle = false;
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
};

// One unpaid invoice; amounts in złoty.
struct TNalezRow
{
    qint32 ID = 0;
    Currency Wartosc;
    Currency Zaplacono;
    Currency DoZaplaty;
    QString NrDok;
    QDate DataWyst;      // the days only: the printouts show no time
    QDate TerminPl;
    qint32 KontrahID = 0;
    qint32 Zwloka = 0;
    Currency OdsetkiProc;
    Currency Odsetki;
};

// A payment of one invoice; NrKP is set for a cash-document payment.
struct TPlatnoscNalezRow
{
    QDateTime Data;
    QString Opis;
    Currency Zaplacono;
    QString NrKP;
    QString NazwiskoImie;
};

struct TKontrahNalez
{
    QString Nazwa, NazwaSkr, Logo, NIP, KodPoczt, Miejscowosc, UlicaNumer, Poczta;
};

// The last second of the day of 'data': the moment bound as the as-of moment.
QDateTime KoniecDniaNalez(const QDateTime &data);
// The rate in percent as the fraction bound to the query: /100 to four decimals.
Currency StopaUlamek(Currency procent);

class TdmNalez
{
public:
    explicit TdmNalez(const QSqlDatabase &db);

    QSqlDatabase Sesja() const { return m_db; }

    // The macros and the order of quNalez.
    bool Zalegle = false;
    bool Kontrah = false;
    qint32 Sortowanie = SortNazwaSkr;

    // quNalez as of the moment 'data' (bound as given), the rate a fraction.
    QList<TNalezRow> quNalez(const QDateTime &data, Currency stopa, qint32 kontrahID) const;
    // oqPlatnosci: the invoice's payments up to 'data', by date.
    QList<TPlatnoscNalezRow> oqPlatnosci(qint32 ndrID, const QDateTime &data) const;
    std::optional<TKontrahNalez> quKontrah(qint32 kontrahID) const;

private:
    QSqlDatabase m_db;
};

// Registers printouts 99, 139 and 140 (once).
void RegisterWydrukiNalez();

} // namespace vask::cash
