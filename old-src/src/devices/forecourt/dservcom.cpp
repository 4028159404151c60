#include "devices/forecourt/dservcom.h"

#include "core/log/debugut.h"
#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/prompt.h"
#include "devices/forecourt/dservqueue.h"

#include <atomic>
#include <mutex>

namespace vask::forecourt {

namespace {

const QString kComErrLog = QStringLiteral("vask_err.log");
// The COM error of a class that is not registered.
constexpr qint32 kNotRegistered = qint32(0x80040154u);

std::mutex g_factoryLock;
DServComFactory g_factory;
std::recursive_mutex g_comLock;
std::unique_ptr<TDServComConnect> g_connect;
const Clock *g_clock = nullptr;
std::atomic<bool> g_loggedNoCom{false};

DServComFactory factory()
{
    std::lock_guard lock(g_factoryLock);
    return g_factory;
}

std::shared_ptr<IDServCom> create(const QString &machine)
{
    DServComFactory f = factory();
    if (!f)
        throw DServComError(BrakInterfejsuCom(), kNotRegistered);
    auto com = f(machine);
    if (!com)
        throw DServComError(BrakInterfejsuCom(), kNotRegistered);
    return com;
}

QString serverName()
{
    const QString section = QStringLiteral("Server_Dystrybutorow");
    const QString ident = QStringLiteral("Nazwa");
    if (TRegAccess *l = LocalRegAccess())
        return l->ReadString(section, ident, QString()).trimmed();
    auto own = CreateLocalReg(StationVars().WorkstationName);
    return own ? own->ReadString(section, ident, QString()).trimmed() : QString();
}

} // namespace

DServComFactory SetDServComFactory(DServComFactory f)
{
    std::lock_guard lock(g_factoryLock);
    DServComFactory old = std::move(g_factory);
    g_factory = std::move(f);
    return old;
}

bool DServComRegistered()
{
    return bool(factory());
}

QString BrakInterfejsuCom()
{
    return QStringLiteral("brak interfejsu COM w tym systemie");
}

std::shared_ptr<IDServCom> CoDServCom::Create()
{
    return create(QString());
}

std::shared_ptr<IDServCom> CoDServCom::CreateRemote(const QString &MachineName)
{
    return create(MachineName);
}

TDServComConnect::TDServComConnect(const Clock &clock) : m_clock(clock)
{
    TickTimerStart(ConnectTryTimer, 18, m_clock);
}

TDServComConnect::~TDServComConnect()
{
    FINTDserv.reset();
}

void TDServComConnect::showError(const QString &text)
{
    prompt().message(PromptParent(), Prompt::Critical, QStringLiteral("Połączenie z DispSerwer"), text, Prompt::Ok);
}

bool TDServComConnect::DservConnect()
{
    if (FINTDserv) {
        TickTimerStartSecs(ConnectTryTimer, 7, m_clock);
        return true;
    }
    if (!TickTimerExpired(ConnectTryTimer, m_clock))
        m_clock.waitMs(1000);
    const QString name = serverName();
    EventTimer window;
    TickTimerStartSecs(window, 10, m_clock);
    for (;;) {
        try {
            FINTDserv = name.isEmpty() ? CoDServCom::Create() : CoDServCom::CreateRemote(name);
        } catch (const DServComError &e) {
            ++ErrorCount;
            if (ErrorCount <= 2)
                showError(QStringLiteral("Serwer Dystrybutorów: Połącz: ") + name + QStringLiteral(". ") + e.message()
                          + QStringLiteral(" - ") + QString::number(e.number()));
            FINTDserv.reset();
            return false;
        }
        if (FINTDserv) {
            TickTimerStartSecs(window, 20, m_clock);
            try {
                while (FINTDserv->Busy() != 0 && !TickTimerExpired(window, m_clock))
                    m_clock.waitMs(2000);
            } catch (const DServComError &e) {
                showError(QStringLiteral("Serwer Dystrybutorów: test: ") + e.message() + QStringLiteral(" - ")
                          + QString::number(e.number()));
                FINTDserv.reset();
                // A server that fails its test is not asked again at once:
                // every round would show the box once more.
                break;
            }
        }
        if (FINTDserv || TickTimerExpired(window, m_clock))
            break;
    }
    if (!FINTDserv)
        TickTimerStartSecs(ConnectTryTimer, 5, m_clock);
    return FINTDserv != nullptr;
}

void TDServComConnect::DservDisConnect()
{
    FINTDserv.reset();
    TickTimerStartSecs(ConnectTryTimer, 6, m_clock);
}

bool TDServComConnect::PutCommand(const TRecDispCommand &rec)
{
    std::lock_guard lock(g_comLock);
    if (!FINTDserv)
        return false;
    try {
        FINTDserv->PutCommand(rec.ID, rec.DispID, rec.UserID, rec.CommandCode, rec.Parameters.Param1,
                              rec.Parameters.Param2, rec.Parameters.Param3, 0);
        return true;
    } catch (const DServComError &) {
        DservDisConnect();
        return false;
    }
}

bool TDServComConnect::GetState(TDispState &state)
{
    TRecDispState &r = state.recState;
    if (!DservConnect() || !FINTDserv) {
        r.ID = 0;
        return false;
    }
    try {
        TDServComStan s;
        s.DispID = r.ID;
        FINTDserv->GetState(s);
        r.ID = s.DispID;
        r.State = qint16(s.State);
        r.Blokada = qint16(s.Blokada);
        r.SposobWyd = qint16(s.SposobWyd);
        r.DefTrybPracy = qint16(s.DefTrybPracy);
        r.Wylaczony = qint16(s.Wylaczony);
        r.Ilosc = s.Ilosc;
        r.Kwota = s.Kwota;
        r.LiczSumIlosc = s.LiczSumIlosc;
        r.LiczSumZl = s.LiczSumZl;
        r.PozTowID = s.PozTowID;
        r.WazID = s.WazID;
        r.Programowanie = s.Programowanie;
        r.KIdTankowanie = s.KIdTankowanie;
        r.KTankowanie = s.KTankowanie;
        r.KPozTowID = s.KPozTowID;
        r.KKwota = s.KKwota;
        r.KCenaJedn = s.KCenaJedn;
        r.KWazID = s.KWazID;
        r.Paliwa = s.Paliwa;
        r.FuelType = s.FuelType;
        r.Ceny = s.Ceny;
        r.Error = s.Error;
        r.Commands = s.Commands;
    } catch (const DServComError &) {
        DservDisConnect();
        r.ID = 0;
    }
    return r.ID != 0;
}

bool TDServComConnect::GethistTank(qint32 &DispID, qint32 HistID, TRecHTank &rec)
{
    if (!FINTDserv) {
        DispID = 0;
        return false;
    }
    try {
        qint32 h = 0, m = 0, s = 0;
        FINTDserv->GetHistTank(DispID, HistID, h, m, s, rec.PaliwoID, rec.Kwota, rec.Ilosc);
        rec.Czas.Hour = quint8(h);
        rec.Czas.Minute = quint8(m);
        rec.Czas.Second = quint8(s);
        rec.Czas.Hundrets = 0;
        return true;
    } catch (...) {
        DispID = 0;
        throw;
    }
}

bool TDServComConnect::SetPrice(qint32 IDPaliwa, qint32 Price, bool DisconnectAfterDoCommand)
{
    std::lock_guard lock(g_comLock);
    bool ok = false;
    if (DservConnect()) {
        try {
            FINTDserv->SetPrice(IDPaliwa, Price);
            ok = true;
        } catch (const DServComError &) {
            ok = false;
        }
    }
    if (DisconnectAfterDoCommand)
        DservDisConnect();
    return ok;
}

bool TDServComConnect::GetTotals()
{
    std::lock_guard lock(g_comLock);
    const bool held = FINTDserv != nullptr;
    bool ok = false;
    if (DservConnect()) {
        try {
            FINTDserv->GetTotals();
            ok = true;
        } catch (const DServComError &) {
            ok = false;
        }
    }
    if (!held)
        DservDisConnect();
    return ok;
}

void TDServComConnect::CreateTankowanie(qint32 DispID, qint32 WazID, qint32 Ilosc)
{
    std::lock_guard lock(g_comLock);
    if (!DservConnect())
        throw DServComError(QStringLiteral("Brak połączenia z serwerem dystrybutorów"), 0);
    FINTDserv->CreateTankowanie(DispID, WazID, Ilosc);
}

bool TDServComConnect::GetStateOnLine(qint32 DispID, bool &IsOnLine, qint32 &ErrorNO)
{
    ErrorNO = -1;
    try {
        std::lock_guard lock(g_comLock);
        if (!DservConnect())
            return false;
        qint32 id = DispID;
        qint32 online = 0;
        qint32 err = -1;
        FINTDserv->GetStateOnLine(id, online, err);
        IsOnLine = online > 0;
        ErrorNO = err;
        return true;
    } catch (...) {
        return false;
    }
}

bool DServUtworz(std::unique_ptr<TDServComConnect> &Object, bool Connect)
{
    if (!Object) {
        try {
            Object = std::make_unique<TDServComConnect>(g_clock ? *g_clock : systemClock());
        } catch (const std::exception &e) {
            TStackTrace::LogException(nullptr, QStringLiteral("DServUtworz"), QString(), &e);
        } catch (...) {
            TStackTrace::LogException(nullptr, QStringLiteral("DServUtworz"), QString(), nullptr);
        }
    }
    if (Connect && Object)
        Object->DservConnect();
    return Object != nullptr;
}

bool DServPolacz()
{
    return DServUtworz(g_connect, true) && g_connect->Connected();
}

void DServRozlacz()
{
    g_connect.reset();
}

bool DServPutCommand(const TRecDispCommand &rec)
{
    if (!DServUtworz(g_connect, true))
        return false;
    const TRecDispCommand copy = rec;
    return g_connect->PutCommand(copy);
}

bool DServGetState(TDispState &state)
{
    if (!DServUtworz(g_connect, true))
        return false;
    return g_connect->GetState(state);
}

bool DServGethistTank(qint32 &DispID, qint32 HistID, TRecHTank &rec)
{
    if (!DServUtworz(g_connect, true))
        return false;
    return g_connect->GethistTank(DispID, HistID, rec);
}

void DServCreateTankowanie(qint32 DispID, qint32 WazID, qint32 Ilosc)
{
    if (DServUtworz(g_connect, true))
        g_connect->CreateTankowanie(DispID, WazID, Ilosc);
}

bool DServGetStateOnLine(qint32 DispID, bool &IsOnLine, qint32 &ErrorNO)
{
    IsOnLine = true;
    ErrorNO = 0;
    if (!DServUtworz(g_connect, true))
        return false;
    try {
        return g_connect->GetStateOnLine(DispID, IsOnLine, ErrorNO);
    } catch (...) {
        return false;
    }
}

TDServComConnect *DServComConnect()
{
    return g_connect.get();
}

void SetDServComClock(const Clock *clock)
{
    g_clock = clock;
}

bool CzyPolaczenieDB()
{
    if (!DServComRegistered()) {
        if (!StationVars().PolaczenieDB && !g_loggedNoCom.exchange(true))
            AppendLogLine(QStringLiteral("CzyPolaczenieDB: PolaczenieDB = false, lecz ") + BrakInterfejsuCom()
                              + QStringLiteral("; rozkazy i stany idą przez tabele"),
                          kComErrLog);
        return true;
    }
    return StationVars().PolaczenieDB;
}

} // namespace vask::forecourt
