/*
 * Gives typed reads and writes over a settings store, with each accessor rooted at one branch of
 * the tree. A typed read goes through ReadData, which asks the store for the value and its stored
 * type, then lets RegConvert turn it into the requested type or refuse it, so that the caller's
 * default applies. A typed write goes through WriteData, which modifies the value first and
 * creates it when that does not succeed. Calls that touch the store hold the accessor's lock. The
 * end of the code keeps three process-wide accessors behind a separate mutex, and the Init
 * functions give them their roots.
 */
#include "core/settings/regaccess.h"

#include "core/settings/settingslog.h"
#include "core/util/currency.h"
#include "core/log/stacktrace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace vask {

namespace {

std::mutex g_debuggerMutex;
// Empty means that the built-in tracer check is used.
std::function<bool()> g_debuggerCheck;

// The answer is computed on the first call and kept for the life of the process, so a debugger
// attached later does not change it. When the status file cannot be opened the answer is false.
bool tracerAttached()
{
    static const bool attached = [] {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("TracerPid:"))
                return line.mid(10).trimmed() != "0";
        return false;
    }();
    return attached;
}

bool debuggerPresent()
{
    std::function<bool()> check;
    {
        // The callback is copied under the lock and called after it is released, so a check that
        // itself calls SetDebuggerCheck does not block on this non-recursive mutex.
        std::lock_guard lock(g_debuggerMutex);
        check = g_debuggerCheck;
    }
    return check ? check() : tracerAttached();
}

// The five-decimal text with grouping of a stored float (mask ".0,0000").
QString floatText(double v)
{
    // The sign is taken off here and put back at the end, so that the grouping loop sees digits
    // only. 1234.5 becomes "1234.50000", which splits into "1234" and "50000".
    QString s = QString::number(std::fabs(v), 'f', 5);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QString whole = s.left(dot);
    const QString frac = s.mid(dot + 1);
    if (whole == QLatin1String("0"))
        whole.clear();
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A no-break space goes in wherever a multiple of three digits is left: for "1234" that is
        // at i = 1, with 3 digits left, which gives "1", the space, "234".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QChar(0x00A0);
        grouped += whole[i];
    }
    // A negative number that rounds to zero gets no minus: -0.000001 gives ",00000", while -0.5
    // gives "-,50000".
    const bool negative = v < 0 && s != QLatin1String("0.00000");
    return (negative ? QStringLiteral("-") : QString()) + grouped + QLatin1Char(',') + frac;
}

// Blank text counts as 0, but text that is not a number is refused, so the caller's default
// applies only to the second. " 12 " gives 12; "12,0" and "12A" are refused.
std::optional<QVariant> intFromText(const QString &text)
{
    const QString t = text.toUpper();
    static const QRegularExpression refused(QStringLiteral("[A-Z.,]"));
    if (t.contains(refused))
        return std::nullopt;
    const QString trimmed = t.trimmed();
    if (trimmed.isEmpty())
        return QVariant(qint64(0));
    bool ok = false;
    // Also fails for numbers beyond 32 bits and for signs or spaces in the wrong place, which the
    // pattern above lets through, such as "1 2".
    const int v = trimmed.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return QVariant(qint64(v));
}

std::optional<QVariant> boolFromText(const QString &text)
{
    const QString t = text.toUpper().trimmed();
    if (t.isEmpty())
        return QVariant(0);
    // Only the first character counts for digits, so "10" is true and "0,5" is false; the words
    // below must match in full.
    if (t.startsWith(QLatin1Char('1')))
        return QVariant(1);
    if (t.startsWith(QLatin1Char('0')))
        return QVariant(0);
    if (t == QLatin1String("TAK") || t == QLatin1String("YES"))
        return QVariant(1);
    if (t == QLatin1String("NIE") || t == QLatin1String("NO"))
        return QVariant(0);
    return std::nullopt;
}

std::optional<QVariant> floatFromText(const QString &text)
{
    // An amount as the station's users write it: decimal comma, no grouping.
    const QString t = text.trimmed();
    // A point is refused before parsing, so "12.5" never reaches the currency parser; "12,5" does.
    if (t.contains(QLatin1Char('.')))
        return std::nullopt;
    const auto c = Currency::fromDecimalString(t);
    if (!c)
        return std::nullopt;
    return QVariant(double(c->toExtended()));
}

} // namespace

// The type of the result matters to the callers: integers travel as qint64, logical values as int
// 0 or 1. A pair without a branch, including any conversion to "D", ends at the final nullopt.
std::optional<QVariant> RegConvert(QChar stored, const QVariant &value, QChar requested)
{
    const char from = char(stored.toLatin1());
    const char to = char(requested.toLatin1());
    if (from == to)
        return value;
    switch (from) {
    case 'D':
        if (to == 'S')
            return QVariant(value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
        break;
    case 'F': {
        const double f = value.toDouble();
        if (to == 'I') {
            // Only a whole number reads as an integer: -3.5 is refused as 3.5 is.
            if (!std::isfinite(f) || f != std::trunc(f) || f < double(std::numeric_limits<qint32>::min())
                || f > double(std::numeric_limits<qint32>::max()))
                return std::nullopt;
            return QVariant(qint64(f));
        }
        if (to == 'S')
            return QVariant(floatText(f));
        break;
    }
    case 'I':
        if (to == 'F')
            return QVariant(double(value.toLongLong()));
        if (to == 'L') {
            const qint64 i = value.toLongLong();
            if (i == 0 || i == 1)
                return QVariant(int(i));
            return std::nullopt;
        }
        if (to == 'S')
            return QVariant(QString::number(value.toLongLong()));
        break;
    case 'L':
        if (to == 'F')
            return QVariant(double(value.toInt()));
        if (to == 'I')
            return QVariant(qint64(value.toInt()));
        if (to == 'S')
            return QVariant(QString::number(value.toInt()));
        break;
    case 'S':
        if (to == 'F')
            return floatFromText(value.toString());
        if (to == 'I')
            return intFromText(value.toString());
        if (to == 'L')
            return boolFromText(value.toString());
        break;
    default:
        break;
    }
    return std::nullopt;
}

TRegAccess::TRegAccess(std::shared_ptr<SessionProvider> session)
    : m_reg(std::make_unique<TdmAccRejestr>(std::move(session)))
{
}

TRegAccess::~TRegAccess() = default;

void TRegAccess::SetDebuggerCheck(std::function<bool()> check)
{
    std::lock_guard lock(g_debuggerMutex);
    g_debuggerCheck = std::move(check);
}

void TRegAccess::SetGlobal(bool global)
{
    std::lock_guard lock(m_lock);
    m_global = global;
    m_reg->Global = global;
}

void TRegAccess::SetDBSession(std::shared_ptr<SessionProvider> oraSession)
{
    std::lock_guard lock(m_lock);
    m_reg->SetDBSession(std::move(oraSession));
}

// Without ShowErrorMessage the root is taken unchecked and DefaultPathOK keeps its earlier value.
// The root is held both here and in the store object, so the two copies are set and cleared
// together.
bool TRegAccess::SetDefaultPath(const QString &Path, bool ShowErrorMessage)
{
    std::lock_guard lock(m_lock);
    m_defaultPath = Path;
    m_reg->DefaultPath = Path;
    // Cleared on every call, so that a message from an earlier root does not outlive it.
    m_pathMessage.clear();
    if (!ShowErrorMessage)
        return true;
    if (m_reg->PathExist(Path)) {
        DefaultPathOK = true;
        return true;
    }
    m_pathMessage = QStringLiteral(" Nie znaleziono ścieżki [") + Path + QStringLiteral("]\r\n")
                    + QStringLiteral(" Skontaktuj się z administratorem systemu, \r\n")
                    + QStringLiteral(" lub sprawdz konfiguracje stanowiska w programie VaskProfile !");
    m_defaultPath.clear();
    m_reg->DefaultPath.clear();
    DefaultPathOK = false;
    return false;
}

// Asks the store again on each call and leaves DefaultPathOK alone. An empty root counts as good.
bool TRegAccess::CheckDefaultPathOK()
{
    std::lock_guard lock(m_lock);
    return m_defaultPath.isEmpty() || m_reg->PathExist(m_defaultPath);
}

// Joins root and path with one separator: under "\GLOBAL" both "Siec" and "\Siec" give
// "\GLOBAL\Siec". An empty path leaves a trailing backslash, which ValueExists has to strip.
QString TRegAccess::fullKeyPath(const QString &Path) const
{
    if (Path.startsWith(QLatin1Char('\\')) || Path.startsWith(QLatin1Char('/')))
        return m_defaultPath + Path;
    return m_defaultPath + QLatin1Char('\\') + Path;
}

// Used by the deletions; only a leading backslash counts as a separator here, whereas fullKeyPath
// also takes "/".
QString TRegAccess::fullDelPath(const QString &Path) const
{
    if (Path.startsWith(QLatin1Char('\\')))
        return m_defaultPath + Path;
    return m_defaultPath + QLatin1Char('\\') + Path;
}

// An empty result covers a store code other than 0, a refused conversion and a raised error.
// RegError alone does not tell them apart: after a refused conversion it is 0. V changes only when
// a value is delivered.
std::optional<QVariant> TRegAccess::ReadData(const QString &Path, const QString &Ident, QChar type)
{
    std::lock_guard lock(m_lock);
    const bool timed = debuggerPresent();
    QElapsedTimer timer;
    if (timed)
        timer.start();
    std::optional<QVariant> result;
    try {
        QChar stored;
        QVariant value;
        RegError = m_reg->ReadValue(fullKeyPath(Path), Ident, stored, value);
        if (RegError == 0) {
            result = RegConvert(stored, value, type);
            if (result)
                V = *result;
        }
    } catch (const std::exception &e) {
        const QString msg = QString::fromStdString(e.what());
        settingslog::exception(QStringLiteral("TRegAccess"), QStringLiteral("ReadData"), msg);
        m_reg->showError(QStringLiteral("TRegAccess.ReadData ") + Path + QLatin1Char(' ') + Ident, msg);
        // Drops a value that was already converted if the error came after that, so that the
        // caller gets its default.
        result.reset();
    }
    if (timed)
        settingslog::timerLine(QStringLiteral(" | ") + QString::number(timer.elapsed()) + QStringLiteral("ms - ") + Path
                               + QLatin1Char(' ') + Ident);
    return result;
}

// The order is modify first, create second, so an existing value keeps its place and level is used
// only for what is new. Any code other than 0 from ModValue leads to the creation attempt.
bool TRegAccess::WriteData(const QString &Path, const QString &Ident, const QVariant &value, QChar type)
{
    std::lock_guard lock(m_lock);
    const QString key = fullKeyPath(Path);
    try {
        RegError = m_reg->ModValue(key, Ident, value, type);
        if (RegError != 0) {
            // When the path cannot be created, RegError keeps the code from ModValue and the write
            // reports failure.
            if (m_reg->CheckAndCreatePath(key, SLevel) == 0)
                RegError = m_reg->NewValue(key, SLevel, QString(), value, type, Ident);
        }
    } catch (const std::exception &e) {
        const QString msg = QString::fromStdString(e.what());
        settingslog::exception(QStringLiteral("TRegAccess"), QStringLiteral("WriteData"), msg);
        m_reg->showError(QStringLiteral("TRegAccess.WriteData ") + Path + QStringLiteral(" / ") + Ident, msg);
        // The error may have come before RegError was assigned; without this line a 0 left by an
        // earlier call would be reported as success.
        RegError = 1;
    }
    return RegError == 0;
}

bool TRegAccess::ReadBoolEx(const QString &Path, const QString &Ident, bool Default)
{
    const auto v = ReadData(Path, Ident, QLatin1Char('L'));
    // The default stands in only for a missing or refused value; a stored number other than 1
    // reads as false.
    return v ? v->toLongLong() == 1 : Default;
}

qint32 TRegAccess::ReadIntegerEx(const QString &Path, const QString &Ident, qint32 Default)
{
    const auto v = ReadData(Path, Ident, QLatin1Char('I'));
    if (!v)
        return Default;
    const qint64 i = v->toLongLong();
    // Conversions from text and floats are already limited to 32 bits, but a value stored as "I"
    // passes RegConvert unchanged, so a larger one has to be caught here before the cast.
    if (i < std::numeric_limits<qint32>::min() || i > std::numeric_limits<qint32>::max())
        return Default;
    return qint32(i);
}

double TRegAccess::ReadFloatEx(const QString &Path, const QString &Ident, double Default)
{
    const auto v = ReadData(Path, Ident, QLatin1Char('F'));
    return v ? v->toDouble() : Default;
}

// RegConvert has no conversion to "D", so a date kept as text gives the default.
QDateTime TRegAccess::ReadDateTimeEx(const QString &Path, const QString &Ident, const QDateTime &Default)
{
    const auto v = ReadData(Path, Ident, QLatin1Char('D'));
    return v ? v->toDateTime() : Default;
}

// UpCase applies to the default as well. Numbers and dates arrive as RegConvert writes them, so a
// stored date loses its time of day.
QString TRegAccess::ReadStringEx(const QString &Path, const QString &Ident, const QString &Default, bool UpCase)
{
    const auto v = ReadData(Path, Ident, QLatin1Char('S'));
    const QString s = v ? v->toString() : Default;
    return UpCase ? s.toUpper() : s;
}

bool TRegAccess::WriteBool(const QString &Path, const QString &Ident, bool B)
{
    return WriteData(Path, Ident, QVariant(B ? 1 : 0), QLatin1Char('L'));
}

bool TRegAccess::WriteInteger(const QString &Path, const QString &Ident, qint32 I)
{
    return WriteData(Path, Ident, QVariant(qint64(I)), QLatin1Char('I'));
}

bool TRegAccess::WriteFloat(const QString &Path, const QString &Ident, double F)
{
    return WriteData(Path, Ident, QVariant(F), QLatin1Char('F'));
}

bool TRegAccess::WriteDateTime(const QString &Path, const QString &Ident, const QDateTime &DT)
{
    return WriteData(Path, Ident, QVariant(DT), QLatin1Char('D'));
}

bool TRegAccess::WriteString(const QString &Path, const QString &Ident, const QString &S)
{
    return WriteData(Path, Ident, QVariant(S), QLatin1Char('S'));
}

// A raised error also answers false, so false does not prove that the key is absent.
bool TRegAccess::KeyExists(const QString &Path)
{
    std::lock_guard lock(m_lock);
    try {
        return m_reg->PathExist(fullKeyPath(Path));
    } catch (...) {
        return false;
    }
}

bool TRegAccess::ValueExists(const QString &Path, const QString &Ident)
{
    std::lock_guard lock(m_lock);
    try {
        // An empty section is the default path itself; an empty name names nothing.
        const QString name = TdmAccRejestr::CheckCorrectChars(Ident);
        if (name.trimmed().isEmpty())
            return false;
        QString key = fullKeyPath(Path);
        // Trailing separators go, so that exactly one stands before the name: an empty path under
        // "\GLOBAL" gives "\GLOBAL\" and then "\GLOBAL\" plus the name.
        while (key.endsWith(QLatin1Char('\\')) || key.endsWith(QLatin1Char('/')))
            key.chop(1);
        return m_reg->PathExist(key + QLatin1Char('\\') + name);
    } catch (...) {
        return false;
    }
}

std::optional<QStringList> TRegAccess::ReadKeys(const QString &Path)
{
    std::lock_guard lock(m_lock);
    try {
        QStringList sl;
        if (!m_reg->ReadKeys(fullKeyPath(Path), sl))
            return std::nullopt;
        return sl;
    } catch (...) {
        return std::nullopt;
    }
}

QStringList TRegAccess::GetWorkstationNames()
{
    std::lock_guard lock(m_lock);
    try {
        return m_reg->GetWorkstationNames();
    } catch (...) {
        return {};
    }
}

// Answers true even when the store raises; the error goes only to the log.
bool TRegAccess::DelKey(const QString &Path)
{
    std::lock_guard lock(m_lock);
    try {
        m_reg->DelKey(fullDelPath(Path), true);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TRegAccess"), QStringLiteral("DelKey ") + Path, nullptr);
    }
    return true;
}

bool TRegAccess::DelValue(const QString &Path, const QString &Ident)
{
    std::lock_guard lock(m_lock);
    try {
        return m_reg->DelValue(fullDelPath(Path), Ident) == 0;
    } catch (...) {
        return false;
    }
}

// Unlike a write, this does not build missing parents: Path must exist already. The new key gets
// level 1000 whatever SLevel is.
bool TRegAccess::CreateKey(const QString &Path, const QString &NewKey)
{
    std::lock_guard lock(m_lock);
    try {
        if (!m_reg->PathExist(Path))
            return false;
        return m_reg->NewKey(Path, 1000, NewKey) == 0;
    } catch (...) {
        return false;
    }
}

bool TRegAccess::ModKey(const QString &Path, const QString &NewKey)
{
    std::lock_guard lock(m_lock);
    try {
        return m_reg->ModKey(Path, NewKey) == 0;
    } catch (...) {
        return false;
    }
}

// The new accessor shares this one's session, whereas the free function CreateGlobalReg uses the
// main settings session. The root is not checked; null means that an error was raised.
std::unique_ptr<TRegAccess> TRegAccess::CreateOwnGlobalReg()
{
    try {
        auto r = std::make_unique<TRegAccess>(DBSession());
        r->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        return r;
    } catch (...) {
        return nullptr;
    }
}

std::unique_ptr<TRegAccess> TRegAccess::CreateOwnLocalReg(const QString &aStationName)
{
    try {
        auto r = std::make_unique<TRegAccess>(DBSession());
        r->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + aStationName, false);
        return r;
    } catch (...) {
        return nullptr;
    }
}

// Has no catch, so errors reach the caller, unlike in the two functions below. Writes create at
// level 1000 here, while InitUserReg sets 500.
std::unique_ptr<TRegAccess> CreateUserRegAccess(const QString &userName)
{
    auto r = std::make_unique<TRegAccess>();
    r->SetDefaultPath(QStringLiteral("\\USERS\\") + userName, false);
    r->SetAdminLevel();
    return r;
}

std::unique_ptr<TRegAccess> CreateGlobalReg()
{
    try {
        auto r = std::make_unique<TRegAccess>();
        r->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        return r;
    } catch (...) {
        return nullptr;
    }
}

std::unique_ptr<TRegAccess> CreateLocalReg(const QString &stationName)
{
    try {
        auto r = std::make_unique<TRegAccess>();
        r->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + stationName, false);
        return r;
    } catch (...) {
        return nullptr;
    }
}

// ---- The process-wide accessors

namespace {
// Guards the three pointers, not the accessors behind them, which have their own locks.
std::mutex g_regsMutex;
std::unique_ptr<TRegAccess> g_global, g_local, g_user;
} // namespace

// The pointer is borrowed: it stays valid only until the accessor is replaced or freed, so callers
// should fetch it anew rather than keep it.
TRegAccess *GlobalRegAccess()
{
    std::lock_guard lock(g_regsMutex);
    return g_global.get();
}

TRegAccess *LocalRegAccess()
{
    std::lock_guard lock(g_regsMutex);
    return g_local.get();
}

TRegAccess *UserRegAccess()
{
    std::lock_guard lock(g_regsMutex);
    return g_user.get();
}

// The old accessor is destroyed while the mutex is held, so its destruction must not call back
// into these functions.
void SetGlobalRegAccess(std::unique_ptr<TRegAccess> reg)
{
    std::lock_guard lock(g_regsMutex);
    g_global = std::move(reg);
}

void SetLocalRegAccess(std::unique_ptr<TRegAccess> reg)
{
    std::lock_guard lock(g_regsMutex);
    g_local = std::move(reg);
}

void SetUserRegAccess(std::unique_ptr<TRegAccess> reg)
{
    std::lock_guard lock(g_regsMutex);
    g_user = std::move(reg);
}

// The old accessor goes first, so GlobalRegAccess() is null for a while, and pointers taken
// earlier become invalid. The new one is published only after its root is set, and also when the
// root check fails.
bool InitGlobalReg(bool ShowErrorMessage)
{
    SetGlobalRegAccess(nullptr);
    auto r = std::make_unique<TRegAccess>();
    const bool ok = r->SetDefaultPath(QStringLiteral("\\GLOBAL"), ShowErrorMessage);
    r->SetGlobal(true);
    SetGlobalRegAccess(std::move(r));
    return ok;
}

bool InitLocalReg(const QString &stationName, bool ShowErrorMessage)
{
    // An existing accessor is kept and only given a new root, so pointers to it survive a change
    // of station.
    TRegAccess *r = LocalRegAccess();
    if (!r) {
        auto created = std::make_unique<TRegAccess>();
        created->SetGlobal(true);
        created->Reg().Name = QStringLiteral("Global_LocalReg");
        // Taken before the move; handing over ownership does not move the object, so the pointer
        // stays valid for the call below.
        r = created.get();
        SetLocalRegAccess(std::move(created));
    }
    return r->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + stationName, ShowErrorMessage);
}

bool InitUserReg(const QString &userName, bool ShowErrorMessage)
{
    TRegAccess *r = UserRegAccess();
    if (!r) {
        auto created = std::make_unique<TRegAccess>();
        created->SetGlobal(true);
        r = created.get();
        SetUserRegAccess(std::move(created));
    }
    const bool ok = r->SetDefaultPath(QStringLiteral("\\USERS\\") + userName, ShowErrorMessage);
    // Set on every call, so a level changed in the meantime goes back to 500.
    r->SetSerwisLevel();
    return ok;
}

void FreeGlobalRegs()
{
    try {
        SetUserRegAccess(nullptr);
        SetLocalRegAccess(nullptr);
        SetGlobalRegAccess(nullptr);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("FreeGlobalRegs"), QStringLiteral("FreeGlobalRegs"), nullptr);
    }
}

} // namespace vask
