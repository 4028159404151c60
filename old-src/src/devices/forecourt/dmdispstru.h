#pragma once

// The dispenser command and state tables: the office appends commands to
// DISPCOMMAND and reads DISPSTATE; the dispenser server takes the commands
// (GetCommand) and keeps the states (PutState). Around them: the descriptor
// cache over DISPDESC, the fetched totalizers, the fuelling history, the
// ownership of a dispenser and the active fuels' prices.
//
// Errors of the reading operations are logged ("vask_err.log",
// "DservKomendy.log") and answer false or empty.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "core/util/wintimers.h"
#include "db/records/odadispdesc.h"
#include "db/sql/connection.h"
#include "devices/forecourt/forecourt.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vask::forecourt {

using TIntArray16 = std::array<qint32, 16>;

struct TParameters
{
    qint32 Param1 = 0;
    qint32 Param2 = 0;
    qint32 Param3 = 0;
};

struct TRecDispCommand
{
    qint32 ID = 0;
    qint32 DispID = 0;
    qint16 UserID = 0;
    qint16 CommandCode = 0;
    TParameters Parameters;
    QString Callback; // up to 255 characters, not used here

    void Clear() { *this = TRecDispCommand(); }
};

enum TOwnerType { otNone, otBO, otMobile, otRozoReraroru };

// A dispenser's state as DISPSTATE holds it (the server's side writes it).
struct TRecDispState
{
    qint32 ID = 0;
    qint16 State = 3;
    qint32 SubState = 0;
    qint16 Blokada = 0;
    qint16 SposobWyd = 0;
    qint16 DefTrybPracy = 0;
    qint16 Wylaczony = 0;
    qint32 Ilosc = 0;
    Currency GestoscNalewu;
    Currency TempNalewu;
    qint32 Kwota = 0;
    qint32 LiczSumIlosc = 0;
    qint32 LiczSumZl = 0;
    qint32 PozTowID = 0;
    qint32 WazID = 0;
    qint32 Programowanie = 0;
    qint32 KIdTankowanie = 0;
    qint32 KTankowanie = 0;
    qint32 KPozTowID = 0;
    qint32 KKwota = 0;
    qint32 KCenaJedn = 0;
    qint32 KWazID = 0;
    Currency KGestoscNalewu;
    Currency KTempNalewu;
    db::TConnect2ZbiOrTow Paliwa{};
    db::TFuelType FuelType{};
    db::TCeny4Disp Ceny{};
    qint32 Error = 0;
    qint32 Commands = 0;
    bool ONLine = false;
    EventTimer OnLineTO;
    qint32 OwnerID = 0;
    QDateTime OwnerData;
    qint32 KIdLastTankowanie = 0;
};

// The state as the office reads it.
struct TDispStateRec
{
    qint32 DispID = 0;
    qint32 STATE = 3;
    qint16 BLOKADA = 0;
    qint16 SPOSOBWYD = 0;
    qint16 DEFTRYBPRACY = 0;
    qint16 WYLACZONY = 0;
    qint32 ILOSC = 0;
    qint32 KWOTA = 0;
    qint32 LICZSUMILOSC = 0;
    qint32 LICZSUMZL = 0;
    qint32 POZTOWID = 0;
    qint32 WAZID = 0;
    qint32 PROGRAMOWANIE = 0;
    qint32 KIDTANKOWANIE = 0;
    qint32 KTANKOWANIE = 0;
    qint32 KPOZTOWID = 0;
    qint32 KKWOTA = 0;
    qint32 KCENAJEDN = 0;
    qint32 KWAZID = 0;
    qint32 KIDLASTTANKOWANIE = 0;
    TIntArray16 PALIWA{};
    TIntArray16 FUELTYPE{};
    TIntArray16 CENY{};
    qint32 ERROR = 0;
    qint32 COMMANDS = 0;
    bool ON_LINE = false;
    Currency GESTOSCNALEWU;
    Currency TEMPNALEWU;
    qint32 OwnerID = 0;
    qint32 SubState = 0;
    TOwnerType OwnerType = otNone;
    bool OwnerTypeUsed = false;
    // Carried for the caller; not filled here.
    EventTimer StanOstatniegoTankowaniaTO;
    qint32 StanOstatniegoTankowania = 0;
    qint32 StanDokOstatniegoTankowania = 0;

    void Clear(const Clock &clock = systemClock());
};

// The cached descriptor of GetDescRec.
struct TDispDescRec
{
    qint32 DispID = 0;
    qint32 UserDispID = 0;
    qint32 IloscWezy = 0;
    bool SaTankowania = false;
    qint32 UseCaseType = 0;
    std::array<QString, 16> PaliwaOpisy;
    db::TFuelType PaliwaID{};
    db::TCeny4Disp AktualneCeny{};
    qint32 PortID = 0;
    qint32 KanalID = 0;
    qint32 Typ = 0;
    qint32 Imp2Litr = 0;
    QString Parametry;
    bool Readed = false;

    void Clear() { *this = TDispDescRec(); }
};

// A whole DISPDESC record held by an object.
class TDispDesc
{
public:
    static std::unique_ptr<TDispDesc> CreateEmpty() { return std::make_unique<TDispDesc>(); }
    static std::unique_ptr<TDispDesc> Create(const db::TRecDispDesc &rec)
    {
        auto d = std::make_unique<TDispDesc>();
        d->recDesc = rec;
        return d;
    }
    void GetDesc(db::TRecDispDesc &rec) const { rec = recDesc; }
    void SetDesc(const db::TRecDispDesc &rec) { recDesc = rec; }
    qint32 GetDispID() const { return recDesc.ID; }
    qint32 GetDispType() const { return recDesc.Typ; }

    db::TRecDispDesc recDesc;
};

enum TStatusWlasciciela { swNikt, swJestem, swBO, swPrzejety };

struct TDispProductPrice
{
    qint32 POZTOWID = 0;
    Currency CenaSprzedazy;
};

class TdmDispStru
{
public:
    // On the given main session; 'params' opens the own session when asked for.
    explicit TdmDispStru(QSqlDatabase mainSession, db::ConnectionParams params = {},
                         const Clock &clock = systemClock());
    ~TdmDispStru();
    TdmDispStru(const TdmDispStru &) = delete;
    TdmDispStru &operator=(const TdmDispStru &) = delete;

    // --- Commands ---
    // Appends one row; the id comes from the database. True only when one row
    // was written; at most three attempts.
    bool PutCommand(qint32 CommandID, qint32 DispID, qint32 UserID, qint32 CommandCode, qint32 Param1 = 0,
                    qint32 Param2 = 0, qint32 Param3 = 0, qint32 Param4 = 0, qint32 Param5 = 0);
    bool Zablokuj(qint32 DispID);
    bool Odblokuj(qint32 DispID);
    bool Wlacz(qint32 DispID);
    bool Wylacz(qint32 DispID);
    bool Nocny(qint32 DispID);
    bool Dzienny(qint32 DispID);
    bool ProgramujLitry(qint32 DispID, qint32 Litry, qint32 Value3, qint32 Value2, bool Odblokuj, bool TrybAlt);
    bool ProgramujKwota(qint32 DispID, qint32 Kwota, qint32 Value3, qint32 Value2, bool Odblokuj, bool TrybAlt);
    bool PomiarSond(qint32 CommandCode);

    // The server's side: takes the oldest command that passes the filter and
    // deletes it in the same statement, so no command runs twice.
    bool GetCommand(TRecDispCommand &command, qint32 *Param4 = nullptr, qint32 *Param5 = nullptr);
    // Every command that passes the filter, oldest first.
    QList<TRecDispCommand> OpenCommands();
    qint32 CommandCount();
    void DeleteCommandsList(const QList<qint32> &ids);
    bool ClearCommands();

    // The WHERE condition of the command readers: one of the fixed ones.
    enum class CommandFilter { None, DispenserCommands, ProbeCommands };
    void SetCommandFilter(CommandFilter filter) { m_filter = filter; }
    CommandFilter commandFilter() const { return m_filter; }

    // --- States ---
    bool GetState(qint32 DispID, TDispStateRec &rec);
    TDispStateRec GetStateRec(const TDispStateRec &rec);
    // The server's side: writes the dispenser's row.
    bool PutState(const TRecDispState &state);
    bool AllPupmsAreIdle();
    bool ClearState();
    bool ClearOwnerID(qint32 DispID);
    TStatusWlasciciela JestemWlascicielem(qint32 DispID);
    bool PrepareDispForStOtw(qint32 DispID);
    qint32 PobierzStanOstatniegoTankowania(qint32 DispID);
    // Column: TankowanieID, TypDok, NrDok, StanDokumentu or StanDokumentu2;
    // 0 for no document, a null value or another name.
    QVariant PobierzStanDokOstatniegoTankowania(qint32 DispID, const QString &ColumnName);

    // --- Descriptors and look-ups ---
    TDispDescRec GetDescRec(const TDispDescRec &desc);
    bool GetDispDescAsRecDispDesc(qint32 DispID, db::TRecDispDesc &rec);
    qint32 IloscWezy(qint32 DispID);
    qint32 UseCaseType(qint32 DispID);
    qint32 UserDispID(qint32 DispID);
    bool CzySaTankowania(qint32 DispID, int CoIleWykonywacQuery);
    bool ZapiszTotalizer(const db::TRecPolZbDisp &rec);
    void AddTankHist(qint32 NrDystrybutora, const TRecDispState &state);
    std::vector<TDispProductPrice> GetBaseProductPrieces();
    static TDispProductPrice GetBaseProductPriece(const std::vector<TDispProductPrice> &prices, qint32 PozTowID);
    // Whether the logged-in user may release fuellings paid through the
    // mobile application: bit 28 of the rights of section 0.
    static bool CzyMogeOdblokowacMobilne();

    // --- Session ---
    bool Connected();
    // True: a connection of its own with the main session's parameters.
    bool DispStruOnLocalSession() const { return m_onLocal; }
    bool SetDispStruOnLocalSession(bool on);
    QSqlDatabase OraSession() const { return m_db; }
    void SetOraSession(QSqlDatabase db) { m_db = std::move(db); }
    bool DSERV_ISRunning() const { return m_dservRunning; }
    void SetDSERV_ISRunning(bool on) { m_dservRunning = on; }

    // The change notification of new commands: LISTEN on the session, off
    // until enabled; DispCommandChanged() answers and clears what arrived.
    bool EnableCommandNotification(bool on);
    bool DispCommandChanged();

    // For the tests of the caches: how often the state table was read.
    int StateTableReads() const { return m_stateReads; }
    int DescTableReads() const { return m_descReads; }

    static int Instances();

private:
    struct DescRow
    {
        db::TRecDispDesc rec;
        QString parametry; // whole
    };
    bool attempt(qint32 DispID, qint32 UserID, qint32 CommandCode, const qint32 (&p)[5], int &errors);
    bool readStates();
    bool readDescAll();
    bool readDescShort();
    bool readSaTankowania();
    const DescRow *shortRow(qint32 DispID);
    QString filterSql() const;
    qint16 terminal() const;

    QSqlDatabase m_main;
    QSqlDatabase m_db;
    db::ConnectionParams m_params;
    QString m_localName;
    const Clock &m_clock;
    bool m_onLocal = false;
    bool m_dservRunning = false;
    bool m_trybWlasciciela = true;
    CommandFilter m_filter = CommandFilter::DispenserCommands;

    std::optional<std::map<qint32, TDispStateRec>> m_states;
    EventTimer m_statesTimer;
    std::optional<std::map<qint32, DescRow>> m_descAll;
    EventTimer m_descAllTimer;
    std::optional<std::map<qint32, DescRow>> m_descShort;
    EventTimer m_useCaseTimer;
    std::optional<std::vector<qint32>> m_saTankowania;
    EventTimer m_saTankowaniaTimer;
    EventTimer m_saTankowaniaDescTimer;
    std::optional<std::vector<TDispProductPrice>> m_prices;
    qint64 m_pricesAtMs = 0;
    std::optional<bool> m_tankHistExists;
    bool m_notify = false;
    bool m_commandChanged = false;
    int m_stateReads = 0;
    int m_descReads = 0;
};

// The process-wide instance, made on first use on the main session; null
// when there is no main session.
TdmDispStru *GetDmDispStru();
// Frees it (the program's end, a test).
void FreeDmDispStru();
// The clock the instance is made with (null: the system's; a test's).
void SetDmDispStruClock(const Clock *clock);

} // namespace vask::forecourt
