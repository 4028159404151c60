#pragma once

// Fleet customers' credit accounts in the head-office database: credit
// changes with their history, the available funds of a card's owner, the
// switching of an account and the lists the account screens show.
// TdmVxlFlota works on whatever session it is given (the main session by
// default); TdmFlotaCentrala books from a station on its own head-office
// session. Amounts are złoty with decimals (Currency). Database errors come
// as db::DbException.

#include "core/util/currency.h"
#include "headoffice/hpdatamodule.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace vask::headoffice {

// The texts the account lists show.
QString OpisOperacjiKonta(int operacja); // "+", "-", "?"
QString OpisKPStacja(int kp);            // 1: "KP"
QString OpisLimitDown(int limitDown);    // 1: "X"
QString OpisKontaON(int flotaOn);        // on: "TAK", else "nie"
// The station an authorisation or a command came from: -1 the head office.
QString NazwaStacjiFloty(qint32 stacjaId, const QString &nazwa);

// A caller's extra condition of a list ("and ..."), its values bound.
struct TWarunekListy
{
    QString sql;
    QVariantMap wartosci;
};

struct THistoriaKonta
{
    qint32 ID = 0;
    QDateTime DataOp;
    qint32 KontrahentID = 0;
    Currency Kwota;
    int Operacja = 0;
    QString Opis;
    int KPStacja = 0;
    qint32 CentralaPozDokID = 0;
    int CentralaPozDokTyp = 0;
    int LimitDown = 0;
    QString Wykonal; // surname and first name
    QString NIP;
    QString NazwaSkr;
    QString NrDok;
};

struct TAutoryzacjaFloty
{
    qint32 ID = 0;
    QDateTime DataOp;
    qint32 KontrahentID = 0;
    QString NrKarty;
    qint32 StacjaID = 0;
    Currency KwotaAutoryz;
    Currency KwotaTrans;
    int Operacja = 0;
    int Zamknieta = 0;
    int TypDok = 0;
    QString NrDok;
    QString NrAutoryz;
    QString NrRej;
    QString Stacja;
    QString NIP;
    QString NazwaSkr;
    QString OperacjaTekst; // the state as the fleet client names it
};

struct TRozkazFloty
{
    QDateTime DataOp;
    QString NrKarty;
    Currency Kwota;
    int Operacja = 0;
    int Rezultat = 0;
    qint32 StacjaID = 0;
    qint32 FlotaOperacjeID = 0;
    qint32 StanowiskoID = 0;
    int Zakonczony = 0;
    QString NrAutoryz;
    QString NrDok;
    QString NIP;
    QString NazwaSkr;
    QString Stacja;
    QString OperacjaTekst;
    QString RezultatTekst;
};

struct TKontoFloty
{
    qint32 KontrahentID = 0;
    Currency Kredyt;
    Currency Wykorzystany;
    int FlotaOn = 0;
    QString NIP;
    QString NazwaSkr;
    Currency DostepneSrodki; // credit less used
};

class TdmVxlFlota
{
public:
    // An invalid session: the main session.
    explicit TdmVxlFlota(QSqlDatabase session = {});

    void SetSession(const QSqlDatabase &session);
    QSqlDatabase GetSession() const { return m_db; }

    // Operacja 0 raises the credit by Kwota, 1 lowers it; a history row
    // records it. Its own transaction unless the caller has one open.
    bool FlotaKonto(qint32 KontrahID, Currency Kwota, const QString &Opis, int Operacja);
    // Books the difference that makes the available funds 'cel'; false
    // without an account.
    bool UstawKredyt(qint32 KontrahID, Currency cel, const QString &powod);
    // A missing account is created off and with zeros.
    bool GetKontrahKonto(qint32 KontrahID, Currency &Kredyt, Currency &Wykorzystany, bool &Wlaczona);
    bool GetFlotaKontoON(qint32 KontrahID);
    bool FlotaKontoONOFF(qint32 KontrahID, bool wlacz);
    // The owner of a card; a short number that is found padded is handed
    // back padded.
    bool OdczytajKontrahenta(QString &NrKarty, QString &InfoOWlascicieluKarty);
    // The funds of the owner read last; -1.00 when its account is missing or off.
    Currency SrodkiNaKacie();
    bool AnulujAwaryjnieWstepnaAutoryz(qint32 FlotaOperacjeID);
    bool UstawKPStacja(qint32 ID, int KPStacja);
    bool UstawPozDok(qint32 ID, qint32 PozDokID, int PozDokTyp);
    bool UstawZmnLimit(qint32 ID, int LimitDown);

    // The blocked amount of a customer: its preliminary and manual authorisations.
    Currency Zablokowane(qint32 KontrahID);

    // The account lists, newest first (accounts: switched on first, then by name).
    std::vector<THistoriaKonta> Historia(const QDateTime &DataOD, std::optional<qint32> KontrahID = {},
                                         bool TylkoKP = false, const TWarunekListy &WhereLike = {});
    std::vector<TAutoryzacjaFloty> Autoryzacje(const QDateTime &DataOD, std::optional<qint32> KontrahID = {},
                                               const TWarunekListy &WhereLike = {});
    std::vector<TRozkazFloty> Rozkazy(const QDateTime &DataOD, const TWarunekListy &WhereLike = {});
    std::vector<TKontoFloty> Konta(const TWarunekListy &WhereLike = {});

private:
    QSqlDatabase m_db;
    qint32 m_kontrahentID = 0; // the owner the last OdczytajKontrahenta found
};

// Books on a customer's head-office account from a station, the customer
// found by tax number (country letters, blanks and punctuation ignored).
class TdmFlotaCentrala : public ThpDataModule
{
public:
    using ThpDataModule::ThpDataModule;
    // Raises std::runtime_error "Brak połączenia z centralą" when no head
    // office answers; an unknown NIP books nothing.
    void Add2KontoFlotaCentrala(qint32 KontrahentID, const QString &NIP, const QString &Opis, Currency Kwota);
    // The head-office customer of a NIP; 0 when none.
    qint32 KontrahentWgNIP(const QString &NIP);
};

} // namespace vask::headoffice
