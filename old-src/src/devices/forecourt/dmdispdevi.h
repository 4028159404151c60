#pragma once

// The dispenser data modules: TdmDispT (a dispenser's use case, the office
// order of a fuelling, the recording of a fuelling with its tank stock and
// totalizer) and TdmDispDevi (checks over the fetched totalizers, hose
// counts, hose prices and the release rule for unsettled fuellings), and the
// one writer of a totalizer wrap-around document, which the sales save uses
// too. Quantities in hundredths of a litre, prices in hundredths.

#include "core/util/clock.h"
#include "core/util/wintimers.h"
#include "db/records/odadispdesc.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <map>
#include <optional>

namespace vask::db {
class TDokNrGen;
}

namespace vask::forecourt {

// A wrap-around of a hose's quantity totalizer past its maximum.
struct TPrzekrecenieLicznika
{
    qint32 DystrID = 0;
    qint32 NrUzytk = 0;        // DISPDESC.USERDISPID
    qint32 WazID = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa;
    qint32 UzytkownikID = 0;
    qint32 StanPoczatkowy = 0; // the maximum the totalizer passed
    QDateTime Data;
    QString Przyczyna;         // the sales save and the fuelling record give their own
};

// Appends the PRZESDYSTR document (type 21, state 0, numbered by kind 20 of
// 'numbers') on the caller's session and transaction; raises on an error.
void ZapiszDokPrzekreceniaLicznika(const QSqlDatabase &db, db::TDokNrGen &numbers, const TPrzekrecenieLicznika &p);

class TdmDispT
{
public:
    explicit TdmDispT(QSqlDatabase db, const Clock &clock = systemClock());

    // USECASETYPE; 1 for a dispenser not in DISPDESC, 0 on an error.
    qint32 GetDystrUsecaseTyp(qint32 DispID);
    // Writes USECASETYPE when it differs; errors are swallowed.
    void SetUseCaseTyp(qint32 DispID, qint32 UsecaseTyp);
    // The office order text of the fuelling behind a sales-document position.
    QString GetZlecenie(qint32 PozDokRozchID);
    // Records a fuelling: the tank's stock, the TANKOWANIA row and the hose's
    // totalizer (wrapping past a maximum above 0) in one transaction; the
    // hose row is locked without waiting. Errors reach the caller.
    void SaveTankowanie(qint32 TankowanieID, qint32 ZbiornikID, qint32 IdDystr, qint32 NrDystr, qint32 WazID,
                        qint32 PaliwoID, qint32 CenaJedn, qint32 Ilosc, bool Reczne);

private:
    QSqlDatabase m_db;
    const Clock &m_clock;
    std::optional<std::map<qint32, qint32>> m_useCase;
    EventTimer m_useCaseTimer;
};

class TdmDispDevi
{
public:
    explicit TdmDispDevi(QSqlDatabase db);

    bool CzyDystrMaTotals(qint32 DispID);
    // False only when fuellings wait for the dispenser and the settings say
    // not to release it then (NieUwalniajJesliSaTankowania, KiedyUwalniac 2).
    bool CzyDystrMozeJesliIstniejeNieRozliczoneTank(qint32 DispID);
    // Over TMPTOTAL, leaving out the dispensers without totalizers.
    bool CzyWsrodPobranychLicznikiSaIdent();
    bool CzyWsrodPobranychLicznikiSaZerowe();
    bool BrakLicznikowWiekszychOdZera();
    qint32 IloscPobranychLicznikow();
    // The hoses; with the flag only those of dispensers whose whole parameter
    // text, blanks removed, is "TOTAL=N".
    qint32 IloscWszystkichWezy(bool BezAutomTotalizerow);
    qint32 GetDispCount(qint32 Typ);
    // Sets IloscWezy and Ceny of the record's dispenser; false when it is not
    // in DISPDESC.
    bool GetDispDescCeny(db::TRecDispDesc &rec);

    void SetOraSession(QSqlDatabase db) { m_db = std::move(db); }

private:
    QSqlDatabase m_db;
};

// The process-wide instances on the main session (null without one).
TdmDispT *GetDmDispT();
TdmDispDevi *GetDmDispDevi();
bool CreateDmDispDevi();
void FreeDispModules();

} // namespace vask::forecourt
