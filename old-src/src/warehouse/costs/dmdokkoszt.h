#pragma once

// Cost documents: purchases that are not stock (services, utilities,
// supplies) with free-text lines and payments, numbered in their own
// register (kind 57). One document is edited in a transaction of a session
// of its own, so that nothing of it is seen elsewhere before the save and
// leaving the dialog without saving rolls everything back, a new header
// included.

#include "core/log/stacktrace.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/sql/connection.h"
#include "db/sql/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask::warehouse {

class EDokKoszt : public Exception
{
public:
    explicit EDokKoszt(const QString &text) : Exception(text), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

inline constexpr quint16 kTypDokKoszt = 57;
inline const QString kLogDokKosztow = QStringLiteral("DokKosztow.log");

// Kinds of the supplier's document.
enum TTypDokKosztu : qint32 { DokKosztFV = 1, DokKosztWZ = 3, DokKosztPZ = 5 };
QString NazwaTypuDokKosztu(qint32 typ);  // 3 "WZ", 5 "PZ", anything else "FV"
qint32 TypDokKosztuZNazwy(const QString &nazwa);

struct TNaglDokKoszt
{
    qint32 NaglDokKosztID = 0;
    QDateTime DATAWYST;
    QDate DATAWYSTDokKoszt;
    QDate DATATERMINZaplaty;
    QString NRDOK;
    QString NRDokKoszt;
    qint32 TYPDOK = DokKosztFV;
    qint32 STAN = 0;
    qint32 KONTRAHENTID = 0;
    qint32 FORMAPLID = 0;
    Currency WartBrutto{}, WartVAT{}, WartNetto{};
    qint32 UzytkownikID = 0;
};

struct TPozDokKoszt
{
    qint32 PozDokKosztID = 0;
    QString NazwaPozycji{};
    Currency ILOSC{}, CENABRUTTO{}, WARTBRUTTO{}, WARTNETTO{}, WARTVAT{};
    qint32 JMID = 0;
    qint32 VATID = 0;
    qint32 VATSYMBOL = 0;
    Currency VATPROCENT{};
};

struct TDokKosztZaplata
{
    qint32 DokKosztZaplataID = 0;
    QDate DATAWYST{};
    QString OPIS{};
    Currency KWOTA{};
};

// The totals of the lines and what is left to pay.
struct TDokKosztSuma
{
    Currency Brutto, Vat, Netto, Zaplacono;
    Currency DoZaplaty() const { return Brutto - Zaplacono; }
};

// The values of a line as its dialog recomputes them; 'stawka' in percent.
struct TWartosciPozycji
{
    Currency Ilosc{}, Cena{}, Brutto{}, Netto{};
};
// Quantity or price typed: gross = price x quantity, net from the gross.
TWartosciPozycji PoZmianieCenyLubIlosci(TWartosciPozycji w, Currency stawka);
// Gross typed (quantity not 0): the price from it, net from the gross.
TWartosciPozycji PoZmianieBrutto(TWartosciPozycji w, Currency stawka);
// Rate changed (quantity above 0): gross from price and quantity, net from it.
TWartosciPozycji PoZmianieStawki(TWartosciPozycji w, Currency stawka);
// Net typed (quantity not 0): gross = net + VAT rounded to grosze, the price from it.
TWartosciPozycji PoZmianieNetto(TWartosciPozycji w, Currency stawka);
// The refusal of the line dialog's OK, in the order the fields are checked;
// empty when the line may be taken. 'pole' gets the field concerned (0
// quantity, 1 price, 2 net, 3 gross, 4 unit).
QString SprawdzPozycje(const TWartosciPozycji &w, bool jestJednostka, int *pole = nullptr);

// What the save of the document dialog checks.
struct TDokKosztDoSprawdzenia
{
    QDateTime DataKosztu{};
    QDate TerminZaplaty{};
    int IloscPozycji = 0;
    QString NrKosztu{};
    Currency Brutto{};
    bool NrKosztuZajety = false;
};
// Every failed check adds "\r\n" and its message; empty when it may be saved.
QString SprawdzDokKoszt(const TDokKosztDoSprawdzenia &d, const QDateTime &teraz);

// The lines and the payments of a document as the session sees them.
QList<TPozDokKoszt> CzytajPozycjeDokKoszt(const QSqlDatabase &db, qint32 naglDokKosztID);
QList<TDokKosztZaplata> CzytajZaplatyDokKoszt(const QSqlDatabase &db, qint32 naglDokKosztID);

class TdmDokKoszt
{
public:
    // 'params': the connect values of the document's own session (those of
    // the main session when empty); 'glowna': the session of the checks and
    // of the register (the main one when not valid).
    explicit TdmDokKoszt(std::optional<db::ConnectionParams> params = std::nullopt, QSqlDatabase glowna = {},
                         const Clock *zegar = nullptr);
    // An open transaction is rolled back and the session closed.
    ~TdmDokKoszt();
    TdmDokKoszt(const TdmDokKoszt &) = delete;
    TdmDokKoszt &operator=(const TdmDokKoszt &) = delete;

    qint32 KontrahentID = 0;
    qint32 NaglDokKosztID() const { return m_id; }
    QSqlDatabase Sesja() const { return m_db; }

    // A new uncommitted header of KontrahentID by this user, dated today.
    void Nowy(qint32 uzytkownikID);
    // "Nie znaleziono dokumentu do edycji" when the header is missing.
    void Edycja(qint32 aNaglDokKosztID);
    // Numbers the document when it has no number yet, then commits.
    void Zapisz();
    // Marks deleted (bit 1 of STAN) or restores, and commits.
    void Anuluj(qint32 aNaglDokKosztID);
    void Przywroc(qint32 aNaglDokKosztID);
    // Another document of the supplier with the number, compared in capitals.
    bool CzyNrKosztuIstniejeDlaInnegoDok(const QString &aNrKosztu, qint32 aKontrahentID, qint32 aNaglDokKosztID);

    TNaglDokKoszt Naglowek() const;
    // Writes the dialog's fields of the header (dates, numbers, kind,
    // supplier, payment form, totals).
    void ZapiszNaglowek(const TNaglDokKoszt &n);
    QList<TPozDokKoszt> Pozycje() const;
    QList<TDokKosztZaplata> Zaplaty() const;
    // An id of 0 appends, any other writes that row back; the row's id.
    qint32 ZapiszPozycje(const TPozDokKoszt &p);
    void UsunPozycje(qint32 pozDokKosztID);
    qint32 ZapiszZaplate(const TDokKosztZaplata &z);
    void UsunZaplate(qint32 dokKosztZaplataID);
    TDokKosztSuma Suma() const;

private:
    void polacz();
    void zmienStan(qint32 id, bool usun);
    void wymagajDokumentu() const;

    std::optional<db::ConnectionParams> m_params;
    QSqlDatabase m_glowna;
    const Clock &m_zegar;
    QString m_nazwaSesji;
    QSqlDatabase m_db;
    std::optional<db::Transaction> m_tx;
    qint32 m_id = 0;
};

} // namespace vask::warehouse
