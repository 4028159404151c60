#pragma once

// The cash report's text printouts: 129 a stored report, 197 and 198 the
// till since its last report (RapKasowy, RapKasowyTmp, RapKasowyStan, built
// in; a file of that name in the template folder replaces one), and the till
// balance per currency that the cash window asks for.
//
// Units: NAGLDOKKASA.KwotaRazem and POZDOKKASA.Kwota are hundredths, FPL,
// PRZESMK and NAGLRAPKAS złoty, the currency tables four decimals.

#include "tills/ekasa.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace vask {
class Clock;
namespace db {
class SqlQuery;
}
} // namespace vask

namespace vask::cash {

inline constexpr quint16 WydrukRapKasowyTmp = 197;
inline constexpr quint16 WydrukRapKasowyStan = 198;

// 197 and 198 take the till, its name and the user with the same flags.
using TPSRapKasTmp = TRapKasowyParams;

// One currency of the balance table; WalutaID 0 is the PLN cash.
struct TStanWaluty
{
    qint32 WalutaID = 0;
    QString WalutaNazwa;
    Currency IloscPocz;
    Currency Ilosc;
    Currency IloscKonc;
};

// The sum in złoty of the counted cash documents of 'typDok' (9 KP, 8 KW) of
// a period, both ends included, of one user (0 every user), in the station's
// or the owner's table (cashier reports).
Currency DokKasaSumaKasjera(const QSqlDatabase &db, bool wlasciciel, qint32 typDok, const QDateTime &od,
                            const QDateTime &doo, qint32 uzytkownikID);

// The queries of one till and one period, both ends included; every value
// bound. A query is open until the next call of the same kind.
class TdmRapKas
{
public:
    explicit TdmRapKas(const QSqlDatabase &db);
    ~TdmRapKas();
    TdmRapKas(const TdmRapKas &) = delete;
    TdmRapKas &operator=(const TdmRapKas &) = delete;

    void UstawOkres(qint32 kasaID, const QDateTime &od, const QDateTime &doo);
    // The cashiers' rows instead of one till's (cashier reports): the cash
    // documents, payments and fiscal takings by their user, the currency by
    // its user; an empty list is every user. The fiscal takings leave out
    // the returnable packaging (VAT symbol 128) then.
    void UstawKasjerow(const QList<qint32> &uzytkownicy, const QDateTime &od, const QDateTime &doo);
    QSqlDatabase Sesja() const { return m_db; }

    // Cash documents of 'typDok' (9 KP, 8 KW) with or without the
    // transaction kind 'rodzaj' ("Z" card, "C" cash-back): the sum in złoty
    // and the positions by date (NrDok, Data, KontrahNazwa, NIP, Logo,
    // Nazwa, Kwota).
    Currency DokKasaSuma(qint32 typDok, const QString &rodzaj, bool zRodzajem);
    std::unique_ptr<db::SqlQuery> DokKasaPozycje(qint32 typDok, const QString &rodzaj, bool zRodzajem);

    // Payment forms: per form (ID, Nazwa, Typ, TermPl, Kwota); the documents
    // one by one, or with receipts summed per form and day (ID, Nazwa, Typ,
    // TermPl, NrDok, Data, TypDok, Kwota, NIP, KontrahNazwa, Logo).
    std::unique_ptr<db::SqlQuery> FormyPlatSuma(bool tylkoGotowka);
    std::unique_ptr<db::SqlQuery> FormyPlatDokumenty(bool tylkoGotowka, bool paragonyDziennie);
    // Every kind summed per form, payment-term flag and day: NrDok
    // "Zbiorczo", Data the day, TypDok 0, empty contractor columns; by type,
    // name and day.
    std::unique_ptr<db::SqlQuery> FormyPlatDziennie();

    // Currency taken in or paid out (WalutaID, Skrot, Kurs, Ilosc, Wartosc).
    std::unique_ptr<db::SqlQuery> WalutaRuch(bool przychod);
    Currency SumaFiskalna();

    // Transfers with the till as source (or target): Data, NrDok, Kwota,
    // KasaZNazwa, KasaDoNazwa.
    std::unique_ptr<db::SqlQuery> PrzesunieciaPozycje(bool zKasy);
    Currency PrzesunieciaSuma(bool zKasy);

    struct Raport
    {
        qint32 ID = 0;
        qint32 KasaID = 0;
        QString KasaNazwa;
        qint32 UzytkownikID = 0;
        QString NrDok;
        QDateTime DataOd;
        QDateTime DataDo;
        Currency Gotowka;
    };
    struct WalutaRaportu
    {
        qint32 WalutaID = 0;
        QString Skrot;
        Currency Kurs;
        Currency Ilosc;
    };
    std::optional<Raport> RaportWgID(qint32 id);
    std::optional<Raport> RaportPoprzedni(qint32 kasaID, const QDateTime &dataOd);
    std::optional<Raport> RaportOstatni(qint32 kasaID);
    QList<WalutaRaportu> RaportWaluty(qint32 naglRapKasID);
    // SUM(Zostalo) of the till's batches per currency and rate.
    QList<WalutaRaportu> StanWalut();
    Currency Przeplywy();

private:
    std::unique_ptr<db::SqlQuery> zapytanie(const QString &sql);
    // The scope's condition on the rows of 'alias': its till, or its user
    // column among the cashiers. Both names are the callers' fixed texts.
    QString zakres(const char *alias, const char *kolumnaUzytkownika) const;
    QString warunkiFpl() const;
    QString warunkiDokKasa() const;

    QSqlDatabase m_db;
    bool m_kasjerzy = false;
    QList<qint32> m_uzytkownicy;
    qint32 m_kasa = 0;
    QDateTime m_od;
    QDateTime m_do;
};

// The balance of the till 'kasaID' in 'walutaID' (0 the PLN cash) as
// printout 197 closes it; false when the currency has no row or on any error.
bool StanKasyWaluty(qint32 KasaID, qint32 WalutaID, Currency &Ilosc, const QSqlDatabase &db = QSqlDatabase(),
                    const Clock *clock = nullptr);

// Registers printouts 129, 197 and 198 with the print engine (once).
void RegisterWydrukiRapKas();

} // namespace vask::cash
