#pragma once

// One till (a row of KASA): found by id or name, stored, its cash counted
// from the documents, and a period of it closed by a cash report
// (NAGLRAPKAS with a POZRAPKASWAL row per currency and rate). The program's
// current till is eKasaInstance(); the documents stamp their rows with its ID.
//
// Units: KASA, NAGLRAPKAS, PRZESMK and the payment rows (FPL) hold złoty with
// two decimals, the cash documents' positions (POZDOKKASA.Kwota) hundredths.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::cash {

inline constexpr qint32 tdParagon = 12;
inline constexpr qint32 tdKP = 9;
inline constexpr qint32 tfpGotowka = 1;
inline constexpr qint32 sdWZGotowka = 0x1000000; // a WZ paid in cash or by card
inline constexpr quint16 DokTypRaportKasowy = 37; // numbering kind of cash reports
inline constexpr quint16 WydrukRaportKasowy = 129; // the text printout of a stored report

// The session given, or the program's main session for a null one.
QSqlDatabase SesjaLubGlowna(const QSqlDatabase &db);

// The parameters of the cash-report printouts (129 a stored report; 197 and
// 198 the till since its last report, by KasaID).
struct TRapKasowyParams
{
    qint32 ID = 0; // NAGLRAPKAS.NaglRapKasID (129)
    qint32 KasaID = 0;
    QString KasaNazwa;
    qint32 UzytkownikID = 0;
    bool KPDet = false;
    bool KWDet = false;
    bool DokDet = false;
    bool ParDet = false;
    bool MKMinusDet = false;
    bool MKPlusDet = false;
    bool TylkoGotowka = false;
    // The session and clock of the fill; null ones are the program's.
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
};

// The page report of a stored cash report (under Sprzedaz\RaportyKasoweFastReport):
// set by the module that prints it; errors raise to DrukujRaport's caller.
using TRaportKasowyStrona = std::function<void(const QSqlDatabase &db, qint32 naglRapKasID)>;
TRaportKasowyStrona &RaportKasowyStronaHook();

// Printout 129 on the report printer through the program's template printer,
// one copy, title "RapKasowy"; the engine's code (-2 without a printer).
int DrukujTekstRaportu(const TRapKasowyParams &params);

// What the till needs of the program beyond its session; defaults are the
// program's own (system clock, global settings, prompt(), template printer).
struct TeKasaSrodowisko
{
    const Clock *clock = nullptr;
    TRegAccess *global = nullptr;
    // The busy cursor on (true) and off around the report.
    std::function<void(bool)> kursorCzekania;
    // Prints the text printout 129; answers the engine's code (0 printed).
    std::function<int(const TRapKasowyParams &params)> drukujTekst;
    // The logged-in user's id (0 nobody).
    std::function<qint32()> zalogowanyUzytkownik;
};

class TeKasa
{
public:
    // A null session is the program's main session.
    explicit TeKasa(const QSqlDatabase &session = QSqlDatabase(), TeKasaSrodowisko env = {});
    ~TeKasa();
    TeKasa(const TeKasa &) = delete;
    TeKasa &operator=(const TeKasa &) = delete;

    // 0 when none is held.
    qint32 GetID() const { return m_id; }
    void SetID(qint32 id) { m_id = id; }
    QString Nazwa() const { return m_nazwa; }
    void SetNazwa(const QString &nazwa) { m_nazwa = nazwa.trimmed(); }
    bool KeepOpen() const { return m_keepOpen; }
    // On: the till rows are read once and kept until it is turned off.
    void SetKeepOpen(bool on);
    QSqlDatabase OraSession() const { return m_db; }
    void SetOraSession(const QSqlDatabase &session) { m_db = session; m_rows.reset(); }

    bool PobierzWgID(qint32 aID);
    // Names compared with every blank removed, letter case kept.
    bool PobierzWgNazwy(const QString &aNazwa);
    // By ID, or (ID 0) the till of that name in any letter case, or a new one.
    // False when nothing was stored: an ID no till has, a refused write.
    bool Zapisz();

    bool RunRaport(bool Pytanie, bool Drukuj, qint32 aUzytkownikID);
    bool DrukujRaport(qint32 ID);
    // The cash the till should hold now, from its last report.
    Currency getGotowkaOdOstRaportu();
    // The cash flows of the last 1000 days, no report's balance.
    Currency GetGotowka();

    // Cash into the till minus cash out of it, both ends of the period in.
    static Currency PrzeplywyGotowki(const QSqlDatabase &db, qint32 kasaID, const QDateTime &od, const QDateTime &doo);

private:
    struct Wiersz
    {
        qint32 id = 0;
        QString nazwa;
    };
    struct OstatniRaport
    {
        QDateTime DataDo;
        Currency Gotowka;
    };

    QList<Wiersz> wiersze();
    void zamknij();
    std::optional<OstatniRaport> ostatniRaport() const;
    QDateTime teraz() const;
    QString tekst(const QString &key, const QString &def) const;

    QSqlDatabase m_db;
    TeKasaSrodowisko m_env;
    qint32 m_id = 0;
    QString m_nazwa;
    bool m_keepOpen = false;
    std::optional<QList<Wiersz>> m_rows;
};

// The program's current till; null when none (not owned).
inline TeKasa *&eKasaInstance()
{
    static TeKasa *instance = nullptr;
    return instance;
}

// The current till's ID, 0 without one.
inline qint32 eKasaGetID()
{
    return eKasaInstance() ? eKasaInstance()->GetID() : 0;
}

// The safe's till; null when Siec\StacjaKonf\Sejf names none (not owned).
inline TeKasa *&eKasaSejfInstance()
{
    static TeKasa *instance = nullptr;
    return instance;
}

} // namespace vask::cash
