#include "devices/forecourt/dservqueue.h"

#include "core/log/debugut.h"
#include "core/settings/stationvars.h"
#include "devices/forecourt/dservcom.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <stdexcept>

namespace vask::forecourt {

namespace {

const QString kQueueErrLog = QStringLiteral("vask_err.log");
std::recursive_mutex g_commandsLock;
std::recursive_mutex g_statesLock;
quint16 g_counter = 0;
TCQFromSprztoDServ *g_forwarder = nullptr;

void queueErr(const QString &text)
{
    AppendLogLine(text, kQueueErrLog);
}
QString queueWhat(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// The states lock when the list uses it.
class StatesGuard
{
public:
    explicit StatesGuard(bool on) : m_on(on)
    {
        if (m_on)
            g_statesLock.lock();
    }
    ~StatesGuard()
    {
        if (m_on)
            g_statesLock.unlock();
    }

private:
    bool m_on;
};

} // namespace

TDispState::TDispState(const TRecDispState &rec, const Clock &clock) : recState(rec)
{
    TickTimerStart(evDBRead, 1, clock);
}

TStatesList::TStatesList(bool remote, bool runOnServer, const Clock &clock)
    : Remote(remote), RunOnServer(runOnServer), m_clock(clock)
{
}

int TStatesList::GetCount() const
{
    StatesGuard g(CS_Enabled);
    return int(List.size());
}

bool TStatesList::SetState(const TDispState *state, bool)
{
    StatesGuard g(CS_Enabled);
    if (!state)
        return false;
    bool inside = false;
    try {
        for (auto &e : List) {
            if (e && e->recState.ID == state->recState.ID) {
                inside = true;
                e->SetState(state->recState);
                return true;
            }
        }
        List.push_back(std::make_unique<TDispState>(state->recState, m_clock));
        std::stable_sort(List.begin(), List.end(), [](const auto &a, const auto &b) {
            return (a ? a->recState.ID : 0) < (b ? b->recState.ID : 0);
        });
        return true;
    } catch (const std::exception &e) {
        queueErr((inside ? QStringLiteral("TStatesList.SetState Update State") : QStringLiteral("TStatesList.SetState"))
               + QStringLiteral(" - ") + queueWhat(e));
        return false;
    }
}

std::unique_ptr<TDispState> TStatesList::GetState(qint32 DispID)
{
    try {
        std::unique_ptr<TDispState> result;
        bool refresh = true;
        for (size_t i = 0; i < List.size(); ++i) {
            if (!List[i]) {
                StatesGuard g(CS_Enabled);
                List.erase(List.begin() + qsizetype(i));
                queueErr(QStringLiteral("TStatesList.GetState Remove State  - "));
                break;
            }
            if (List[i]->recState.ID == DispID) {
                StatesGuard g(CS_Enabled);
                result = std::make_unique<TDispState>(*List[i]);
                if (TickTimerExpired(List[i]->evDBRead, m_clock))
                    TickTimerStart(List[i]->evDBRead, 6, m_clock);
                else
                    refresh = false;
                break;
            }
        }
        if (!refresh || RunOnServer)
            return result;
        if (CzyPolaczenieDB()) {
            TdmDispStru *dm = GetDmDispStru();
            if (!(dm && dm->DSERV_ISRunning()))
                return readTables(std::move(result), DispID);
            return result;
        }
        return readCom(std::move(result), DispID);
    } catch (const std::exception &e) {
        queueErr(QStringLiteral("TStatesList.GetState - ") + queueWhat(e));
        return nullptr;
    }
}

std::unique_ptr<TDispState> TStatesList::readTables(std::unique_ptr<TDispState> st, qint32 DispID)
{
    try {
        if (!st) {
            TRecDispState empty;
            empty.ID = DispID;
            st = std::make_unique<TDispState>(empty, m_clock);
        }
        ++m_reads;
        TdmDispStru *dm = GetDmDispStru();
        TDispStateRec row;
        if (!dm || !dm->GetState(DispID, row))
            throw std::runtime_error(("BRAK rekordu stanu DispID:" + QString::number(DispID)).toStdString());
        TRecDispState &r = st->recState;
        r.State = qint16(row.STATE);
        r.Blokada = row.BLOKADA;
        r.SposobWyd = row.SPOSOBWYD;
        r.DefTrybPracy = row.DEFTRYBPRACY;
        r.Wylaczony = row.WYLACZONY;
        r.Ilosc = row.ILOSC;
        r.Kwota = row.KWOTA;
        r.GestoscNalewu = row.GESTOSCNALEWU;
        r.TempNalewu = row.TEMPNALEWU;
        r.KGestoscNalewu = row.GESTOSCNALEWU;
        r.KTempNalewu = row.TEMPNALEWU;
        r.LiczSumIlosc = row.LICZSUMILOSC;
        r.LiczSumZl = row.LICZSUMZL;
        r.PozTowID = row.POZTOWID;
        r.WazID = row.WAZID;
        r.Programowanie = row.PROGRAMOWANIE;
        r.KIdTankowanie = row.KIDTANKOWANIE;
        r.KTankowanie = row.KTANKOWANIE;
        r.KPozTowID = row.KPOZTOWID;
        r.KKwota = row.KKWOTA;
        r.KCenaJedn = row.KCENAJEDN;
        r.KWazID = row.KWAZID;
        r.Paliwa = row.PALIWA;
        r.FuelType = row.FUELTYPE;
        r.Ceny = row.CENY;
        r.Error = row.ERROR;
        r.Commands = row.COMMANDS;
        r.ONLine = row.ON_LINE;
        r.OwnerID = row.OwnerID;
        r.SubState = row.SubState;
        r.KIdLastTankowanie = row.KIDLASTTANKOWANIE;
        if (!SetState(st.get()))
            return nullptr;
        return st;
    } catch (const std::exception &e) {
        queueErr(QStringLiteral("TStatesList.GetState:  - ") + queueWhat(e) + QStringLiteral("  DispID:")
               + QString::number(DispID));
        return nullptr;
    }
}

std::unique_ptr<TDispState> TStatesList::readCom(std::unique_ptr<TDispState> st, qint32 DispID)
{
    try {
        if (!st) {
            TRecDispState empty;
            empty.ID = DispID;
            st = std::make_unique<TDispState>(empty, m_clock);
        }
        ++m_reads;
        if (!DServGetState(*st))
            return nullptr;
        bool online = false;
        qint32 err = 0;
        DServGetStateOnLine(DispID, online, err);
        st->recState.ONLine = online;
        st->recState.Error = err;
        if (!SetState(st.get()))
            return nullptr;
        return st;
    } catch (const std::exception &e) {
        queueErr(QStringLiteral("TStatesList.GetState TCPClientWorking - ") + queueWhat(e));
        return nullptr;
    }
}

TCommandsQueue::TCommandsQueue(const Clock &clock) : TimerReadFromDB(clock)
{
    TimerReadFromDB.Start(5000);
}

void TCommandsQueue::SetCommand(const TRecDispCommand &rec)
{
    std::lock_guard lock(g_commandsLock);
    try {
        ++g_counter;
        if (g_counter == 65535)
            g_counter = 1;
        auto c = std::make_unique<PDispCommand>(rec);
        TRecDispCommand &r = c->RecCommand;
        if ((r.CommandCode == 21 || r.CommandCode == 22) && r.UserID == 0)
            r.UserID = qint16(r.Parameters.Param1);
        if (r.UserID == 0)
            r.UserID = qint16(StationVars().TerminalID);
        r.ID = g_counter;
        if (r.CommandCode == 13)
            List.insert(List.begin(), std::move(c));
        else
            List.push_back(std::move(c));
    } catch (const std::exception &e) {
        queueErr(QStringLiteral("TDispDescList.SetCommandToDo - ") + queueWhat(e));
    }
}

PDispCommand *TCommandsQueue::GetCommandToDo()
{
    std::lock_guard lock(g_commandsLock);
    return List.empty() ? nullptr : List.front().get();
}

PDispCommand *TCommandsQueue::GetCommandForDisp(qint32 DispID)
{
    std::lock_guard lock(g_commandsLock);
    for (auto &c : List)
        if (c->RecCommand.DispID == DispID)
            return c.get();
    return nullptr;
}

void TCommandsQueue::DeleteCommand(qint32 CommandID)
{
    if (CommandID <= 0)
        return;
    std::lock_guard lock(g_commandsLock);
    auto it = std::find_if(List.begin(), List.end(), [&](const auto &c) { return c->RecCommand.ID == CommandID; });
    if (it != List.end())
        List.erase(it);
}

int TCommandsQueue::Count() const
{
    std::lock_guard lock(g_commandsLock);
    return int(List.size());
}

TCQFromSprztoDServ::TCQFromSprztoDServ(const Clock &clock) : m_clock(clock)
{
    // Precise: a window timer firing a little early would skip a whole tick.
    m_window.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_window, &QTimer::timeout, this, [this] { Poll(); });
}

TCQFromSprztoDServ::~TCQFromSprztoDServ()
{
    m_window.stop();
    if (g_forwarder == this)
        g_forwarder = nullptr;
}

void TCQFromSprztoDServ::SetTimerEnabled(bool on)
{
    m_enabled = on;
    if (on) {
        m_dueMs = m_clock.monotonicMs() + m_interval;
        m_window.start(int(m_interval));
    } else {
        m_window.stop();
    }
}

void TCQFromSprztoDServ::SetQueueCommand(TCommandsQueue *Queue)
{
    CQ = Queue;
    m_interval = 1000;
    SetTimerEnabled(true);
}

bool TCQFromSprztoDServ::Poll()
{
    if (!m_enabled || m_clock.monotonicMs() < m_dueMs)
        return false;
    Refresh();
    return true;
}

void TCQFromSprztoDServ::Refresh()
{
    if (!m_enabled || !CQ)
        return;
    SetTimerEnabled(false);
    for (int i = 0; i < 5 && CheckSendCommand(); ++i) {
    }
    m_interval = 100;
    SetTimerEnabled(true);
}

bool TCQFromSprztoDServ::CheckSendCommand()
{
    if (!CQ)
        return false;
    try {
        PDispCommand *c = CQ->GetCommandToDo();
        if (!c)
            return false;
        const TRecDispCommand r = c->RecCommand;
        bool sent = false;
        const bool tables = CzyPolaczenieDB();
        if (tables) {
            TdmDispStru *dm = GetDmDispStru();
            if (!dm)
                throw std::runtime_error("brak modułu tabel dystrybutorów");
            sent = dm->PutCommand(r.ID, r.DispID, r.UserID, r.CommandCode, r.Parameters.Param1, r.Parameters.Param2,
                                  r.Parameters.Param3, 0, 0);
        } else {
            sent = DServPutCommand(r);
        }
        // A refused command is not kept: a pump command must not run later.
        if (!sent)
            queueErr(QStringLiteral(" Wysyłanie rozkazów do DS: rozkaz odrzucony i usunięty, kod %1 dystrybutor %2 kanał %3")
                       .arg(r.CommandCode)
                       .arg(r.DispID)
                       .arg(tables ? QStringLiteral("tabele") : QStringLiteral("COM")));
        CQ->DeleteCommand(r.ID);
        return CQ->GetCommandToDo() != nullptr;
    } catch (const std::exception &e) {
        queueErr(QStringLiteral(" Wysyłanie rozkazów do DS ") + queueWhat(e));
        return false;
    }
}

void WyslijRozkazyDoDS()
{
    TCQFromSprztoDServ *f = g_forwarder;
    if (!f || !f->TimerEnabled())
        return;
    for (int i = 0; i < 4 && f->CheckSendCommand(); ++i) {
    }
}

TCQFromSprztoDServ *CurrentForwarder()
{
    return g_forwarder;
}

void SetCurrentForwarder(TCQFromSprztoDServ *f)
{
    g_forwarder = f;
}

void SetCommandCounter(quint16 value)
{
    std::lock_guard lock(g_commandsLock);
    g_counter = value;
}

} // namespace vask::forecourt
