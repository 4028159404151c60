/*
 * Reads and writes the fuelling terminal's settings, kept in a workstation branch and a global
 * branch of the settings tree. A TU id selects a table row with section, value name, type, default
 * and flags; Czytaj goes from the shared cache to the tree, and Zapisz writes to the tree and then
 * drops what the cache holds. The named getters and setters sit on these two and add limits,
 * fallbacks and derived answers, while a few query the database for fuels, rates, users and
 * payment forms. Some results are also held in the object: button numbers, fuel lists, the on/off
 * state and the EUR rates. UtworzTankKonf builds the one shared object, TankKonf hands it out and
 * ZwolnijTankKonf destroys it, so the workstation name has to be set before the first of these.
 */
#include "devices/forecourt/tankkonf.h"

#include "core/log/stacktrace.h"
#include "core/settings/sharedvalues.h"
#include "core/settings/stationvars.h"
#include "core/util/rounding.h"
#include "db/session/mainodac.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/tankkonfseams.h"
#include "devices/forecourt/terminal/tankkonfcache.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace vask::forecourt {

namespace {

// Used by the constructor when it gets no name, and as the index under which SetViduvoriStation
// writes.
QString g_stanowisko = QStringLiteral("SERV");
std::unique_ptr<TTankKonf> g_konf;
// Holds 900 until UtworzTankKonf replaces it with the configured maximum; MAXKwotaTankowania
// passes it as the default.
Currency g_maxKwotaGlob = Currency::fromInt(900);

// Marks a last fuelling as erased. GetLastTank judges by age, so a date this old falls outside the
// reprint window and the other stored values need no clearing.
const QDateTime kPustyLastTank(QDate(2000, 1, 1), QTime(0, 0));

// Puts the index in place of each %1 in a section or value name. With an empty index the pattern
// is returned as it is, %1 included.
QString wypelnij(const char16_t *wzor, const QString &idx)
{
    QString s = QString::fromUtf16(wzor);
    return idx.isEmpty() ? s : s.replace(QStringLiteral("%1"), idx);
}

// The float of whole units as the tree holds it, to ten-thousandths, a half
// going to the even neighbour. Worked out on the float's exact binary value,
// so 0.00005 stored as a float never rounds by a double's error.
Currency kwotaZFloat(double f)
{
    // Infinity, NaN and zero have no usable mantissa for the steps below, so they become a zero
    // amount.
    if (!std::isfinite(f) || f == 0)
        return Currency();
    // frexp and ldexp split the float into a 53-bit integer and a power of two without loss. For
    // 0.5 the mantissa is 2^52 and e ends at -53.
    int e = 0;
    const double m = std::frexp(f, &e);
    const qint64 mant = qint64(std::ldexp(m, 53));
    e -= 53;
    // A 53-bit mantissa times the scale no longer fits in 64 bits, hence the 128-bit integer.
    __int128 num = __int128(mant) * Currency::kScale;
    if (e >= 0) {
        if (e > 40)
            return Currency::fromExtended(static_cast<long double>(f) * Currency::kScale);
        return Currency::fromRaw(qint64(num << e));
    }
    // Past this exponent the value is far below half of a ten-thousandth, so it is zero anyway,
    // and the shift that builds den stays within 128 bits.
    if (-e > 120)
        return Currency();
    const __int128 den = __int128(1) << -e;
    __int128 q = num / den;
    const __int128 r = num % den;
    // The remainder is doubled and compared with the divisor, which tests for a half without any
    // division. Its sign is dropped here and comes back through znak, so negative amounts round
    // the same way as positive ones.
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    const int znak = num < 0 ? -1 : 1;
    // An exact half moves only an odd quotient. 0.03125 is 312.5 ten-thousandths and stays at 312;
    // 0.09375 is 937.5 and goes to 938.
    if (r2 > den || (r2 == den && (q % 2 != 0)))
        q += znak;
    return Currency::fromRaw(qint64(q));
}

// The reverse of kwotaZFloat: raw 200 becomes 0.02, and reading that float back rounds to 200
// again.
double floatZKwoty(Currency c)
{
    return double(c.raw()) / double(Currency::kScale);
}

// A time of day is held on the zero date of the settings tree, so two equal times compare equal
// whatever day they were written on.
QDateTime sameGodziny(const QTime &t)
{
    return QDateTime(RegZeroDateTime().date(), t);
}

TRecRegCacheLst &cache()
{
    return TankKonfCache();
}

// The cache key is the property name from the table followed by the index. Reading, storing and
// clearing must all build it here, or a write would leave the old entry in place.
QString kluczCache(const TTankUstawienie &u, const QString &idx)
{
    return QString::fromUtf16(u.wlasciwosc) + idx;
}

// The workstation the program runs on, from the root of its settings accessor.
QString biezaceStanowisko()
{
    // With a root of \WORKSTATIONS\KASA2 the result is KASA2. A root without a name after the
    // prefix, or no local accessor at all, gives SERV.
    const QString prefix = QStringLiteral("\\WORKSTATIONS\\");
    if (TRegAccess *local = LocalRegAccess()) {
        const QString root = local->pDefaultPath();
        if (root.startsWith(prefix, Qt::CaseInsensitive) && root.size() > prefix.size())
            return root.mid(prefix.size());
    }
    return QStringLiteral("SERV");
}

} // namespace

Currency MaxKwotaTankowaniaGlob()
{
    return g_maxKwotaGlob;
}

TTankKonf::TTankKonf(QString stanowisko, std::shared_ptr<SessionProvider> session, const Clock &clock)
    : m_stanowisko(std::move(stanowisko)), m_session(std::move(session)), m_clock(&clock)
{
    // The name is settled before the accessors are made, because it becomes part of the
    // workstation path below.
    if (m_stanowisko.isEmpty()) {
        if (g_stanowisko.isEmpty())
            g_stanowisko = biezaceStanowisko();
        m_stanowisko = g_stanowisko;
    }
    m_reg = std::make_unique<TRegAccess>(m_session);
    // Workstation settings live under the station's own branch, those common to the whole site
    // under \GLOBAL; the scope in a table row decides which accessor reg returns.
    m_reg->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + m_stanowisko, false);
    m_greg = std::make_unique<TRegAccess>(m_session);
    m_greg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    // -1 marks a button whose dispenser number has not been read yet; 0 cannot serve, since it is
    // a valid stored answer.
    m_przyciski.fill(-1);
    TickTimerStart(m_evGetKurs, 1, *m_clock);
    TickTimerStartSecs(m_evJestWlaczony, 2, *m_clock);
    // Needs both accessors in place, as Czytaj goes through them. JestWlaczony then answers from
    // this value until its timer runs out.
    m_jestWlaczony = Czytaj(TU::JestWlaczony).toBool();
    // The voucher values are created only where they are missing, so the ones already set on the
    // site are kept.
    const QString bony = QStringLiteral("ROZORERARORU\\Bony");
    if (!m_greg->ValueExists(bony, QStringLiteral("NrWlasciciela")))
        m_greg->WriteString(bony, QStringLiteral("NrWlasciciela"), QString());
    if (!m_greg->ValueExists(bony, QStringLiteral("MinimalnaKwota")))
        m_greg->WriteFloat(bony, QStringLiteral("MinimalnaKwota"), 0.02);
    if (!m_greg->ValueExists(bony, QStringLiteral("OkresWaznosciDni")))
        m_greg->WriteInteger(bony, QStringLiteral("OkresWaznosciDni"), 7);
}

TTankKonf::~TTankKonf() = default;

// Both accessors have to change together with m_session; otherwise settings would still be read
// over the former session.
void TTankKonf::SetDBSession(std::shared_ptr<SessionProvider> oraSession)
{
    m_session = std::move(oraSession);
    m_reg->SetDBSession(m_session);
    m_greg->SetDBSession(m_session);
}

// --- The table ----------------------------------------------------------------

QVariant TTankKonf::Domyslna(TU id) const
{
    // Turns the default text of the table row into the type of the setting. A money text that does
    // not parse gives zero.
    const TTankUstawienie &u = OpisUstawienia(id);
    const QString d = QString::fromUtf16(u.domyslna);
    switch (u.typ) {
    case TypUst::Bool:
        return d == QLatin1String("true");
    case TypUst::Integer:
    case TypUst::Ordinal:
        return d.toInt();
    case TypUst::String:
        return d;
    case TypUst::StringUpper:
        return d.toUpper();
    case TypUst::Money:
        return QVariant::fromValue(Currency::fromDecimalString(d).value_or(Currency()));
    case TypUst::TimeOfDay:
        return sameGodziny(QTime::fromString(d, QStringLiteral("HH:mm:ss")));
    case TypUst::DateTime:
        // Three kinds of date default: the word zero gives the tree's zero date, yesterday gives
        // the last millisecond of the previous day, and other text gives the current time.
        if (d == QLatin1String("zero"))
            return RegZeroDateTime();
        if (d == QLatin1String("yesterday"))
            return QDateTime(m_clock->now().date().addDays(-1), QTime(23, 59, 59, 999));
        return m_clock->now();
    }
    return {};
}

// Reads one value by its table type, past the cache. The caller's default reaches the accessor's
// read call and is converted to the type first.
QVariant TTankKonf::czytajZDrzewa(const TTankUstawienie &u, const QString &idx, const QVariant &dflt)
{
    TRegAccess &r = reg(u.zakres);
    const QString sekcja = wypelnij(u.sekcja, idx);
    const QString nazwa = wypelnij(u.wartosc, idx);
    // Rows with this flag get their default written at the first read, so that the setting can be
    // found and edited in the tree.
    if ((u.znaczniki & kZapiszDomyslna) && !r.ValueExists(sekcja, nazwa))
        zapiszDoDrzewa(u, idx, dflt);
    switch (u.typ) {
    case TypUst::Bool:
        return r.ReadBool(sekcja, nazwa, dflt.toBool());
    case TypUst::Integer:
    case TypUst::Ordinal:
        return r.ReadInteger(sekcja, nazwa, dflt.toInt());
    case TypUst::String:
        return r.ReadString(sekcja, nazwa, dflt.toString(), false);
    case TypUst::StringUpper:
        return r.ReadString(sekcja, nazwa, dflt.toString(), true);
    case TypUst::Money:
        // The tree keeps money as a float. The default goes out as a float and the result comes
        // back through the exact rounding, so 0.02 does not turn into 0.0199.
        return QVariant::fromValue(kwotaZFloat(r.ReadFloat(sekcja, nazwa, floatZKwoty(dflt.value<Currency>()))));
    case TypUst::TimeOfDay:
    case TypUst::DateTime:
        return r.ReadDateTime(sekcja, nazwa, dflt.toDateTime());
    }
    return {};
}

bool TTankKonf::zapiszDoDrzewa(const TTankUstawienie &u, const QString &idx, const QVariant &v)
{
    TRegAccess &r = reg(u.zakres);
    const QString sekcja = wypelnij(u.sekcja, idx);
    const QString nazwa = wypelnij(u.wartosc, idx);
    switch (u.typ) {
    case TypUst::Bool:
        return r.WriteBool(sekcja, nazwa, v.toBool());
    case TypUst::Integer:
    case TypUst::Ordinal:
        return r.WriteInteger(sekcja, nazwa, v.toInt());
    case TypUst::String:
    case TypUst::StringUpper:
        return r.WriteString(sekcja, nazwa, v.toString());
    case TypUst::Money:
        return r.WriteFloat(sekcja, nazwa, floatZKwoty(v.value<Currency>()));
    case TypUst::TimeOfDay:
        // Only the time is kept; the date part of the given value is replaced by the zero date.
        return r.WriteDateTime(sekcja, nazwa, sameGodziny(v.toDateTime().time()));
    case TypUst::DateTime:
        return r.WriteDateTime(sekcja, nazwa, v.toDateTime());
    }
    return false;
}

// The single way in for table settings: cache first for rows flagged kCache, then the tree. A
// valid dflt takes precedence over the table's default, which lets a getter pass one worked out
// from other settings.
QVariant TTankKonf::Czytaj(TU id, const QString &idx, const QVariant &dflt)
{
    const TTankUstawienie &u = OpisUstawienia(id);
    const bool wCache = (u.znaczniki & kCache) != 0;
    if (wCache) {
        // The key is a field of the shared cache, not an argument, so it has to be set right
        // before oGet.
        cache().VariableName = kluczCache(u, idx);
        if (std::optional<QVariant> v = cache().oGet())
            return *v;
    }
    const QVariant v = czytajZDrzewa(u, idx, dflt.isValid() ? dflt : Domyslna(id));
    if (wCache) {
        // Set again, because the key field is shared and reading the tree lies between the lookup
        // and this point. The value stored may be the default, which then answers later reads
        // while the entry lives.
        cache().VariableName = kluczCache(u, idx);
        cache().oAdd(v, u.ttl);
    }
    return v;
}

// The tree is written first and the cache dropped after it, so the next read fetches the new
// value. The entry is dropped even if the write reports failure, which at worst costs one more
// read of the tree.
bool TTankKonf::Zapisz(TU id, const QVariant &v, const QString &idx)
{
    const TTankUstawienie &u = OpisUstawienia(id);
    const bool ok = zapiszDoDrzewa(u, idx, v);
    if (u.znaczniki & kUsunWpis)
        cache().ClearItem(kluczCache(u, idx));
    // For settings on which other cached values depend, clearing one entry is not enough, so the
    // whole cache goes.
    if (u.znaczniki & kCzyscCache)
        cache().Clear();
    return ok;
}

// Puts a stored time of day on the current date: 02:30 on the zero date becomes 02:30 today. The
// result moves on by a day when the clock passes midnight.
QDateTime TTankKonf::dzisiajO(const QDateTime &czas) const
{
    return QDateTime(m_clock->now().date(), czas.time());
}

// An empty path stays empty, so a missing setting does not turn into the root folder.
QString TTankKonf::zUkosnikiem(QString sciezka) const
{
    if (!sciezka.isEmpty() && !sciezka.endsWith(QLatin1Char('\\')))
        sciezka += QLatin1Char('\\');
    return sciezka;
}

// --- Change flag, on/off, station ---------------------------------------------

bool TTankKonf::KonfIsChanged()
{
    // Tells whether the settings were changed and, if so, forgets what was remembered from them.
    // The flag is not lowered here; until SetKonfIsChanged(false) is called, a repeated call can
    // clear everything again.
    const bool v = Czytaj(TU::KonfIsChanged).toBool();
    if (v) {
        cache().Clear();
        for (QString &l : m_listaPaliw)
            l.clear();
        // Read after the cache is cleared, or the old state could come back from it. The timer
        // restarts too, since the value is fresh.
        m_jestWlaczony = Czytaj(TU::JestWlaczony).toBool();
        TickTimerStartSecs(m_evJestWlaczony, 10, *m_clock);
    }
    return v;
}

bool TTankKonf::SetKonfIsChanged(bool value)
{
    return Zapisz(TU::KonfIsChanged, value);
}

// Cheap enough to call often: the setting is looked up again only after the timer expires, so a
// change may take about eight seconds to show, or up to ten after KonfIsChanged.
bool TTankKonf::JestWlaczony()
{
    if (TickTimerExpired(m_evJestWlaczony, *m_clock)) {
        m_jestWlaczony = Czytaj(TU::JestWlaczony).toBool();
        TickTimerStartSecs(m_evJestWlaczony, 8, *m_clock);
    }
    return m_jestWlaczony;
}

// Records the state and the time of change under the global station name, which serves as the
// index, not under the name this object was built with.
bool TTankKonf::SetViduvoriStation(bool isON)
{
    if (g_stanowisko.isEmpty())
        g_stanowisko = QStringLiteral("NONE");
    // Both writes are done before the results are joined; with the calls inside the && a failed
    // first one would skip the second.
    const bool a = Zapisz(TU::Stanowisko_Aktywny, isON, g_stanowisko);
    const bool d = Zapisz(TU::Stanowisko_DataZmianyKonf, m_clock->now(), g_stanowisko);
    return a && d;
}

void TTankKonf::Ver_Read(qint32 &MajVersion, qint32 &MinVersion, qint32 &RelVersion)
{
    MajVersion = Czytaj(TU::Ver_Maj).toInt();
    MinVersion = Czytaj(TU::Ver_Min).toInt();
    RelVersion = Czytaj(TU::Ver_Rel).toInt();
}

bool TTankKonf::Ver_Save(qint32 MajVersion, qint32 MinVersion, qint32 RelVersion)
{
    // The three parts are written separately and all attempted; true means that each write
    // succeeded.
    const bool a = Zapisz(TU::Ver_Maj, MajVersion);
    const bool b = Zapisz(TU::Ver_Min, MinVersion);
    const bool c = Zapisz(TU::Ver_Rel, RelVersion);
    return a && b && c;
}

qint32 TTankKonf::GetTrManagerMonitorowanieProcesow()
{
    // Keeps the answer between 50 and 99: a stored 30 gives 50 and a stored 120 gives 99.
    return std::clamp(Czytaj(TU::GetTrManagerMonitorowanieProcesow).toInt(), 50, 99);
}

bool TTankKonf::SetNotatka(const QString &v)
{
    return Zapisz(TU::Notatka, v.trimmed());
}

// --- Dispenser positions ------------------------------------------------------

qint32 TTankKonf::Dystr_GetNr(int Elem)
{
    // Buttons are numbered from 1. One outside the configured count has no dispenser, which is
    // reported as 0.
    if (Elem < 1 || Elem > Dystr_Count())
        return 0;
    // Read at the first request and then served from the array. Dystr_ZnajdzPrzycisk relies on
    // these entries.
    if (m_przyciski[Elem] < 0)
        m_przyciski[Elem] = Czytaj(TU::Dystr_Nr, QString::number(Elem)).toInt();
    return m_przyciski[Elem];
}

bool TTankKonf::Dystr_Zapisz(int Elem, qint32 UserDispID)
{
    return Zapisz(TU::Dystr_Nr, UserDispID, QString::number(Elem));
}

bool TTankKonf::Dystr_ZapiszCount(qint32 IloscElem)
{
    return Zapisz(TU::Dystr_ZapiszCount, IloscElem);
}

// Searches only numbers already loaded by Dystr_GetNr, because a const method cannot read the
// missing ones; unread buttons hold -1 and are passed over. 0 means not found.
int TTankKonf::Dystr_ZnajdzPrzycisk(qint32 ANumerDystrybutora) const
{
    for (int i = 1; i <= Dystr_Count(); ++i)
        if (m_przyciski[i] >= 0 && m_przyciski[i] == ANumerDystrybutora)
            return i;
    return 0;
}

QString TTankKonf::Dystr_GetOpis(int Elem)
{
    if (Elem < 1 || Elem > Dystr_Count())
        return {};
    return Czytaj(TU::Dystr_GetOpis, QString::number(Elem)).toString();
}

qint32 TTankKonf::Dystr_GetKierunek(int Elem)
{
    if (Elem < 1 || Elem > Dystr_Count())
        return 0;
    return Czytaj(TU::Dystr_Kierunek, QString::number(Elem)).toInt();
}

bool TTankKonf::Dystr_ZapiszKierunek(int Elem, qint32 Kierunek)
{
    return Zapisz(TU::Dystr_Kierunek, Kierunek, QString::number(Elem));
}

QString TTankKonf::Dystr_GetParam(int Elem)
{
    return Czytaj(TU::Dystr_Param, QString::number(Elem)).toString();
}

// Reads four numbers, parted by semicolons or spaces, as the top left and bottom right corners.
// QRect counts both corners in, so 10;20;300;200 gives a rectangle 291 wide and 181 high.
bool TTankKonf::Dystr_GetParam(int Elem, QRect &R)
{
    static const QRegularExpression sep(QStringLiteral("[; ]"));
    const QStringList items = Dystr_GetParam(Elem).split(sep, Qt::SkipEmptyParts);
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // A missing or unreadable number becomes -1, so R is filled in either case and the return
        // value tells whether it can be used. Numbers after the fourth are ignored.
        v[i] = i < items.size() ? items[i].toInt(&ok) : -1;
        if (!ok)
            v[i] = -1;
    }
    R = QRect(QPoint(v[0], v[1]), QPoint(v[2], v[3]));
    return v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0;
}

bool TTankKonf::Dystr_ZapiszParam(int Elem, const QString &param)
{
    return Zapisz(TU::Dystr_Param, param, QString::number(Elem));
}

// The text is meant for display; a failed query and an unknown dispenser give the same answer.
QString TTankKonf::Dystr_GetDesc(qint32 UserDispID)
{
    db::SqlQuery q(baza(), QStringLiteral("select userdispid, typ from dispdesc where userdispid = :id"));
    q.bind(QStringLiteral(":id"), UserDispID);
    if (!q.exec() || !q.next())
        return QStringLiteral("nie znalazł");
    return QStringLiteral("Dystrybutor Nr: %1   ( typ: %2 )")
        .arg(q.integer(0))
        .arg(DispenserTypeName(quint32(q.integer(1))));
}

// The key is lower-cased here and when saving, so its letter case does not matter to the caller.
QString TTankKonf::SzablonPrzycisku(const QString &Klucz, bool MakeUpperCase)
{
    QString s = Czytaj(TU::SzablonPrzycisku, Klucz.toLower()).toString();
    // Upper-casing comes before the break marks are replaced, so <br> may arrive as <BR>; that is
    // why both spellings are handled below. Pb95<br>x becomes PB95, a line break and X.
    if (MakeUpperCase)
        s = s.toUpper();
    const QString crlf = QStringLiteral("\r\n");
    s.replace(QStringLiteral("/r"), crlf);
    s.replace(QStringLiteral("/R"), crlf);
    s.replace(QStringLiteral("<br>"), crlf);
    s.replace(QStringLiteral("<BR>"), crlf);
    return s;
}

bool TTankKonf::SzablonPrzyciskuZapisz(const QString &Klucz, const QString &szablon)
{
    // A blank key would give a template that belongs to no button, so it is refused. The key is
    // stored without outer spaces, and readers have to pass it that way.
    if (Klucz.trimmed().isEmpty())
        return false;
    return Zapisz(TU::SzablonPrzycisku, szablon.trimmed(), Klucz.trimmed().toLower());
}

QString TTankKonf::Dystryb_SzablonPrzycisku(int NrPrzycisku)
{
    if (NrPrzycisku < 1 || NrPrzycisku > Dystr_Count())
        return {};
    return SzablonPrzycisku(QStringLiteral("DystrybutorPrzycisk_%1").arg(NrPrzycisku), true);
}

bool TTankKonf::Dystryb_SzablonPrzyciskuZapisz(int NrPrzycisku, const QString &szablon)
{
    // The limit is a fixed 16 and not the current count, so a template can be prepared for a
    // button not in use yet; Dystryb_SzablonPrzycisku returns nothing for it until the count
    // reaches it.
    if (NrPrzycisku < 1 || NrPrzycisku > 16)
        return false;
    return SzablonPrzyciskuZapisz(QStringLiteral("DystrybutorPrzycisk_%1").arg(NrPrzycisku), szablon);
}

// --- Failures and flags -------------------------------------------------------

bool TTankKonf::Dystr_SetAwaria(qint32 nrdystr, const QString &opis)
{
    const QString d = QString::number(nrdystr);
    // Fetched before the new text overwrites it, because the log entry for an empty description
    // quotes the old one.
    const QString stary = Czytaj(TU::Dystr_AwariaOpis, d).toString();
    Zapisz(TU::Dystr_AwariaOpis, opis, d);
    Zapisz(TU::Dystr_AwariaData, m_clock->now(), d);
    const bool ok = Zapisz(TU::Dystr_CzyJestAwaria, true, d);
    if (!opis.isEmpty())
        TStackTrace::LogWarrning(QStringLiteral("AWARIA - Dystrybutor "), QStringLiteral("Nr: ") + d + QLatin1Char(' ') + opis);
    else
        TStackTrace::LogWarrning(QStringLiteral("AWARIA - Dystrybutor"), stary + QStringLiteral(" Skasowano"));
    return ok;
}

bool TTankKonf::Dystr_CzyJestAwaria(qint32 nrdystr)
{
    return Czytaj(TU::Dystr_CzyJestAwaria, QString::number(nrdystr)).toBool();
}

bool TTankKonf::Dystr_OpisAwarii(qint32 nrdystr, QString &opis, QDateTime &DataAwarii)
{
    // Without a failure the description is emptied and the date is set to now, so the caller gets
    // defined values along with false.
    if (!Dystr_CzyJestAwaria(nrdystr)) {
        opis.clear();
        DataAwarii = m_clock->now();
        return false;
    }
    const QString d = QString::number(nrdystr);
    opis = Czytaj(TU::Dystr_AwariaOpis, d).toString();
    DataAwarii = Czytaj(TU::Dystr_AwariaData, d).toDateTime();
    return true;
}

// Only the flag is lowered. The description and date stay stored, and Dystr_OpisAwarii does not
// show them because it checks the flag first.
bool TTankKonf::kasujAwarie(qint32 nrdystr)
{
    return Zapisz(TU::Dystr_CzyJestAwaria, false, QString::number(nrdystr));
}

// A positive number clears one dispenser; zero or less clears those assigned to the terminal's
// buttons.
bool TTankKonf::Dystr_KasujAwarie(qint32 nrdystr)
{
    if (nrdystr > 0)
        return kasujAwarie(nrdystr);
    // The shared object is preferred because its button numbers are probably loaded already;
    // without one, this object reads its own.
    TTankKonf *konf = TankKonf() ? TankKonf() : this;
    bool ok = true;
    for (int i = 1; i <= IloscStanowiskTerminala; ++i) {
        const qint32 n = konf->Dystr_GetNr(i);
        // The call stands before ok, so one failed write does not keep the remaining dispensers
        // from being cleared.
        if (n > 0)
            ok = kasujAwarie(n) && ok;
    }
    return ok;
}

// The raised-nozzle flags exist only in memory and are lost with the object. Numbers outside the
// array are ignored here and read back as false.
void TTankKonf::Set_Flg_PistoletPodniesiony(qint32 nrdystr, bool Set)
{
    if (nrdystr >= 0 && nrdystr < int(m_pistolet.size()))
        m_pistolet[nrdystr] = Set;
}

bool TTankKonf::Uwaga_Flg_PistoletPodniesiony(qint32 nrdystr) const
{
    return nrdystr >= 0 && nrdystr < int(m_pistolet.size()) && m_pistolet[nrdystr];
}

QString TTankKonf::GetListePaliw(qint32 nrdystr)
{
    // Only dispensers 1 to 99 have a slot for their list; for others the query runs at each call.
    // KonfIsChanged empties the slots.
    const bool pamietaj = nrdystr >= 1 && nrdystr <= 99;
    if (pamietaj && !m_listaPaliw[nrdystr].isEmpty())
        return m_listaPaliw[nrdystr];
    // The dispenser row has six fuel columns, paliwo1 to paliwo6, so six selects are joined with
    // union all and share a single parameter.
    QStringList czesci;
    for (int i = 1; i <= 6; ++i)
        czesci << QStringLiteral("select p.nazwaskr from poztow p, dispdesc d "
                                 "where p.id = d.paliwo%1 and d.userdispid = :userdispID")
                      .arg(i);
    db::SqlQuery q(baza(), czesci.join(QStringLiteral(" union all ")));
    q.bind(QStringLiteral(":userdispID"), nrdystr);
    QString lista;
    if (q.exec()) {
        while (q.next()) {
            // Names are gathered with a space after each one; the last space is trimmed off before
            // the list is remembered.
            const QString n = q.text(0);
            if (!lista.contains(n + QLatin1Char(' ')))
                lista += n + QLatin1Char(' ');
        }
    }
    lista = lista.trimmed();
    // An empty list is stored too but looks like an unread one, so the next call asks the database
    // again.
    if (pamietaj)
        m_listaPaliw[nrdystr] = lista;
    return lista;
}

// A button outside the configured range answers true, the blocking side, instead of reading a
// setting that does not belong to it.
bool TTankKonf::Get_Przycisk_BlokPoPrzekroczeniuKwoty(int n)
{
    if (n < 1 || n > Dystr_Count())
        return true;
    return Czytaj(TU::Przycisk_BlokPoPrzekroczeniuKwoty, QString::number(n)).toBool();
}

qint32 TTankKonf::Max_Stanowisk()
{
    // Zero stands for not chosen yet. The first call then settles it at 10 or 4, depending on
    // Max10Dystrybutorow, and writes it so that later calls find it.
    const qint32 v = Czytaj(TU::MaxStanowiskPrzyciskow).toInt();
    if (v != 0)
        return v;
    Zapisz(TU::MaxStanowiskPrzyciskow, Max10Dystrybutorow() ? 10 : 4);
    return Czytaj(TU::MaxStanowiskPrzyciskow, {}, 2).toInt();
}

qint32 TTankKonf::Max_IloscPustychTankowan()
{
    return std::max(0, Czytaj(TU::Max_IloscPustychTankowan).toInt());
}

bool TTankKonf::SetMax_IloscPustychTankowan(qint32 v)
{
    // Writing limits the count to 0 to 3. The getter only lifts negatives to 0, so a larger number
    // put in the tree by other means is returned as it is.
    return Zapisz(TU::Max_IloscPustychTankowan, std::clamp(v, 0, 3));
}

qint32 TTankKonf::Dystr_MaxIloscBledowPrzyAutor()
{
    // Zero is a valid choice and is kept; only a negative value is replaced by 3.
    const qint32 v = Czytaj(TU::Dystr_MaxIloscBledowPrzyAutor).toInt();
    return v < 0 ? 3 : v;
}

namespace {

// A value beyond the limit is discarded, not cut to it: with a limit of 10, 12 gives 0 while -10
// stays -10. A mistyped correction therefore has no effect.
Currency wZakresie(Currency c, qint64 granica)
{
    return c < Currency::fromInt(-granica) || c > Currency::fromInt(granica) ? Currency() : c;
}

} // namespace

Currency TTankKonf::Dystr_KorektaProgGotowka_L()
{
    return wZakresie(Czytaj(TU::Dystr_KorektaProgGotowka_L).value<Currency>(), 10);
}

Currency TTankKonf::Dystr_KorektaProgKarta_L()
{
    return wZakresie(Czytaj(TU::Dystr_KorektaProgKarta_L).value<Currency>(), 10);
}

Currency TTankKonf::Dystr_KorektaUtaDkv()
{
    return wZakresie(Czytaj(TU::Dystr_KorektaUtaDkv).value<Currency>(), 20);
}

// The default follows the other modes: true when the terminal is on and the dispensers are not in
// sale mode. A stored value takes precedence over it.
bool TTankKonf::trybDystrybTylkoTT()
{
    return Czytaj(TU::trybDystrybTylkoTT, {}, JestWlaczony() && !trybDystrybNaSprzedaz()).toBool();
}

// --- Last fuellings -----------------------------------------------------------

bool TTankKonf::GetLastTank(qint32 nrdystr, Currency &Kwota, QString &Paliwo, qint32 &TrID,
                            bool CzyMoznaDrukZTegoTankPotwierdzenieZaplKarta)
{
    if (nrdystr < 1)
        return false;
    // Cash and card fuellings are remembered as two separate sets of values; this flag picks the
    // set for all the reads below.
    const bool karta = CzyMoznaDrukZTegoTankPotwierdzenieZaplKarta;
    const QString d = QString::number(nrdystr);
    const QDateTime teraz = m_clock->now();
    // With no date stored, the fuelling counts as one day old, which puts it outside a reprint
    // window shorter than that.
    const QDateTime data = Czytaj(karta ? TU::LastTankKar_Data : TU::LastTankGot_Data, d, teraz.addDays(-1)).toDateTime();
    // The window is set in minutes and compared in seconds. With 10 minutes, a fuelling 600
    // seconds old can still be reprinted and one of 601 cannot; the results are then emptied.
    if (data.secsTo(teraz) > qint64(Orhmet_CzasNaWydrukOryg()) * 60) {
        Kwota = Currency();
        Paliwo.clear();
        TrID = 0;
        return false;
    }
    Paliwo = Czytaj(karta ? TU::LastTankKar_Paliwo : TU::LastTankGot_Paliwo, d).toString();
    Kwota = Czytaj(karta ? TU::LastTankKar_Kwota : TU::LastTankGot_Kwota, d).value<Currency>();
    TrID = Czytaj(karta ? TU::LastTankKar_TrID : TU::LastTankGot_TrID, d).toInt();
    // A fresh date alone is not enough; without a transaction number there is nothing to reprint.
    return TrID > 0;
}

bool TTankKonf::zapiszDateLastTank(qint32 nrdystr, bool karta, const QDateTime &data)
{
    return Zapisz(karta ? TU::LastTankKar_Data : TU::LastTankGot_Data, data, QString::number(nrdystr));
}

bool TTankKonf::SetLastTank(qint32 nrdystr, qint32 TrID, Currency Kwota, const QString &Paliwo,
                            bool CzyMoznaDrukZTegoTankPotwierdzenieZaplKarta)
{
    if (nrdystr <= 0)
        return false;
    const QString d = QString::number(nrdystr);
    try {
        // The cash set is written in either case, the card set only when the fuelling may also
        // serve for a card confirmation.
        for (bool karta : {false, true}) {
            if (karta && !CzyMoznaDrukZTegoTankPotwierdzenieZaplKarta)
                break;
            // A fuelling without a positive amount is no basis for a reprint. It gets the erased
            // date, which also hides the previous fuelling of that dispenser.
            if (Kwota > Currency()) {
                zapiszDateLastTank(nrdystr, karta, m_clock->now());
                Zapisz(karta ? TU::LastTankKar_Paliwo : TU::LastTankGot_Paliwo, Paliwo, d);
                Zapisz(karta ? TU::LastTankKar_Kwota : TU::LastTankGot_Kwota, QVariant::fromValue(Kwota), d);
                Zapisz(karta ? TU::LastTankKar_TrID : TU::LastTankGot_TrID, TrID, d);
            } else {
                zapiszDateLastTank(nrdystr, karta, kPustyLastTank);
            }
        }
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TTankKonf"), QStringLiteral("SetLastTank"), &e);
        // The terminal goes on selling; only a reprint is lost.
    }
    return false;
}

// Erases both sets by their dates, while ClearLastTank erases just the one its flag names.
bool TTankKonf::SetLastTankZeruj(qint32 nrdystr)
{
    if (nrdystr > 0) {
        zapiszDateLastTank(nrdystr, false, kPustyLastTank);
        zapiszDateLastTank(nrdystr, true, kPustyLastTank);
    }
    return false;
}

bool TTankKonf::ClearLastTank(qint32 nrdystr, bool KasujDoPotwierdzeniaKarta)
{
    if (nrdystr > 0)
        zapiszDateLastTank(nrdystr, KasujDoPotwierdzeniaKarta, kPustyLastTank);
    return false;
}

// --- Sale, payment forms, transactions ----------------------------------------

Currency TTankKonf::MinKwotaTankowania()
{
    // 20 is the lowest minimum: a stored 5 gives 20, a stored 50 stays.
    return std::max(Czytaj(TU::MinKwotaTankowania).value<Currency>(), Currency::fromInt(20));
}

Currency TTankKonf::MAXKwotaTankowania()
{
    // The default is the global maximum, 900 at the start, so an unset limit does not read as
    // zero.
    return Czytaj(TU::MAXKwotaTankowania, {}, QVariant::fromValue(g_maxKwotaGlob)).value<Currency>();
}

Currency TTankKonf::ProgramowanieLoLevel_MinimalnaKwota()
{
    return std::max(Currency::fromInt(Czytaj(TU::ProgramowanieLoLevel_MinimalnaKwota).toInt()), Currency::fromInt(10));
}

bool TTankKonf::SetProgramowanieLoLevel_MinimalnaKwota(Currency v)
{
    // The setting holds whole units, so the amount is rounded with halves to even and then lifted
    // to the floor: 12.50 is stored as 12, 13.50 as 14 and 3.00 as 10.
    return Zapisz(TU::ProgramowanieLoLevel_MinimalnaKwota, qint32(std::max<qint64>(CurrToIntHalfEven(v), 10)));
}

Currency TTankKonf::ProgramowanieLoLevel_MinimalneLitry()
{
    return std::max(Currency::fromInt(Czytaj(TU::ProgramowanieLoLevel_MinimalneLitry).toInt()), Currency::fromInt(2));
}

bool TTankKonf::SetProgramowanieLoLevel_MinimalneLitry(Currency v)
{
    // The same rounding with a floor of 2, the one the getter applies as well.
    return Zapisz(TU::ProgramowanieLoLevel_MinimalneLitry, qint32(std::max<qint64>(CurrToIntHalfEven(v), 2)));
}

// An id configured for the payment form wins. Zero means none is set, and then the lowest id of a
// matching type in formplat is taken.
qint32 TTankKonf::GetVaskFormPlat(TTankFormPlat FormPlat)
{
    qint32 id = 0;
    switch (FormPlat) {
    case fpNone:
    case fpGotowka:
        id = Czytaj(TU::FormPlat_Gotowka).toInt();
        break;
    case fpKarta:
        id = Czytaj(TU::FormPlat_Karta).toInt();
        break;
    case fpBonPaliwowy:
        id = Czytaj(TU::FormPlat_Bon).toInt();
        break;
    default:
        break;
    }
    if (id != 0)
        return id;
    // Anything but a card falls back to type 1, so an unset voucher form shares its query and its
    // cache entry with cash.
    const int typ = FormPlat == fpKarta ? 4 : 1;
    cache().VariableName = QStringLiteral("GetVaskFormPlat_TYP_%1").arg(typ);
    if (std::optional<QVariant> v = cache().oGet())
        return v->toInt();
    db::SqlQuery q(baza(), QStringLiteral("select id from formplat where typ = :TYP order by id"));
    q.bind(QStringLiteral(":TYP"), typ);
    q.run();
    id = q.next() ? qint32(q.integer(0)) : 0;
    cache().VariableName = QStringLiteral("GetVaskFormPlat_TYP_%1").arg(typ);
    // The outcome is stored even when no row was found, so 0 is also served from the cache instead
    // of repeating the query.
    cache().oAdd(id, 0);
    return id;
}

TTankFormPlats TTankKonf::DostepneFormyPlat()
{
    // The flags are read from the shared object when there is one, so that different callers get
    // the same set of forms.
    TTankKonf *k = TankKonf() ? TankKonf() : this;
    TTankFormPlats f;
    if (k->MoznaSprzedNaGotowke())
        f.insert(fpGotowka);
    if (k->MoznaSprzedNaKarte())
        f.insert(fpKarta);
    if (k->MoznaSprzedNaBon())
        f.insert(fpBonPaliwowy);
    if (!k->GetTrBO1().isEmpty())
        f.insert(fpBOFlota);
    if (!k->GetTrBO2().isEmpty())
        f.insert(fpBOFlotaDKV);
    if (k->MoznaSprzedTankZaplataWKasie() != ozwkIsOFF)
        f.insert(fpZaplataWKasie);
    return f;
}

bool TTankKonf::SetMoznaSprzedTankZaplataWKasie(TTankZaplataWKasieOption v)
{
    // The option is written before the remote orders are touched, so trouble with them cannot undo
    // it, and the result returned speaks of this write only.
    const bool ok = Zapisz(TU::MoznaSprzedTankZaplataWKasie, int(v));
    try {
        if (std::unique_ptr<ITdmDispOrder> zlecenia = UtworzDispOrder()) {
            // The old keys are cleared first in either case. Switching off needs no more than
            // that; switching on then marks each button that has a dispenser assigned.
            if (zlecenia->ClearKeys() && v != ozwkIsOFF) {
                for (int i = 1; i <= Dystr_Count(); ++i)
                    if (const qint32 n = Dystr_GetNr(i); n != 0)
                        zlecenia->SetDispInRemoteServ(n, true);
            }
        }
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TTankKonf"), QStringLiteral("SetMoznaSprzedTankZaplataWKasie"), &e);
        // The option is written; the remote orders catch up at their next change.
    }
    return ok;
}

QString TTankKonf::GetTrBO1()
{
    const QString s = Czytaj(TU::GetTrBO1).toString().trimmed();
    // BRAK, in capitals, is how the setting says that no transaction is assigned. Callers such as
    // DostepneFormyPlat then only need to test for an empty text.
    return s == QLatin1String("BRAK") ? QString() : s;
}

QString TTankKonf::GetTrBO2()
{
    const QString s = Czytaj(TU::GetTrBO2).toString().trimmed();
    return s == QLatin1String("BRAK") ? QString() : s;
}

bool TTankKonf::CzyTrTankowanieZMozliwosciaWysFaktury()
{
    TTankKonf *k = TankKonf() ? TankKonf() : this;
    const QString t = k->GetTrTankowanie();
    return t == QLatin1String("TANKFVPAR") || t == QLatin1String("TANKFVPARBON") || t == QLatin1String("KUPON");
}

bool TTankKonf::Tr_FakturaEmaile()
{
    return Czytaj(TU::Tr_FakturaEmaile).toBool() && ProjektGraficznyV2();
}

void TTankKonf::odczytajKursy()
{
    // Both rate getters come through here and share one timer, so the buying and selling rates
    // stem from the same row and the table is asked at most about once in five seconds.
    if (!TickTimerExpired(m_evGetKurs, *m_clock))
        return;
    const qint32 waluta = GetWalutaEURID();
    // Returns without restarting the timer, so a currency configured later is picked up at the
    // next call.
    if (waluta <= 0)
        return;
    db::SqlQuery q(baza(),
                   QStringLiteral("select walutaid, kursprzych, kursrozch from waluta where walutaid = :WALUTAID"));
    q.bind(QStringLiteral(":WALUTAID"), waluta);
    // If the query fails or finds no row, the last known rates stay in force.
    if (q.exec() && q.next()) {
        m_kursEURZak = q.currency(1);
        m_kursEURSprz = q.currency(2);
    }
    // The timer restarts after a failed read too, so a database in trouble is not asked again at
    // each call.
    TickTimerStartSecs(m_evGetKurs, 5, *m_clock);
}

Currency TTankKonf::GetKursEURSprzed()
{
    odczytajKursy();
    return m_kursEURSprz;
}

Currency TTankKonf::GetKursEURZakup()
{
    odczytajKursy();
    return m_kursEURZak;
}

qint32 TTankKonf::GetNextTrID()
{
    qint32 n = Czytaj(TU::CurrTrID).toInt() + 1;
    // Numbers run from 1 to 999999 and start over: 999999 is followed by 1. A negative stored
    // value also leads back to 1.
    if (n > 999999 || n < 1)
        n = 1;
    Zapisz(TU::CurrTrID, n);
    return n;
}

bool TTankKonf::GetUserName(QString &Nazwisko, QString &Imie, QString &NrKasjera, QString &Identyfikator)
{
    // The results get defined values before the query, so on failure the caller holds empty names
    // and cashier 00 along with false.
    Nazwisko.clear();
    Imie.clear();
    Identyfikator.clear();
    NrKasjera = QStringLiteral("00");
    try {
        db::SqlQuery q(baza(),
                       QStringLiteral("select identyfikator, imie, nazwisko, nrkasjera from uzytkownik where id = :ID"));
        q.bind(QStringLiteral(":ID"), GetTankUserID());
        if (!q.exec() || !q.next())
            return false;
        Identyfikator = q.text(0);
        Imie = q.text(1);
        Nazwisko = q.text(2);
        NrKasjera = q.text(3).isEmpty() ? QStringLiteral("00") : q.text(3);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TTankKonf::SetDokKasowe_MinKwotaKP(Currency v)
{
    // Accepts amounts above 0 and up to 0.05, as 500 raw units are 0.05. Anything else is replaced
    // by 0.01: 0.02 is kept, 0.06 becomes 0.01.
    const bool dobra = v > Currency() && v <= Currency::fromRaw(500);
    return Zapisz(TU::DokKasowe_MinKwotaKP, QVariant::fromValue(dobra ? v : Currency::fromRaw(100)));
}

bool TTankKonf::SetNotatkaDokElek(const QString &v)
{
    return Zapisz(TU::NotatkaDokElek, v.trimmed());
}

qint32 TTankKonf::NrZleceniaDl_BO()
{
    const qint32 v = Czytaj(TU::NrZleceniaDl_BO).toInt();
    // Zero counts as not set and is replaced by 10; other values pass unchanged.
    return v == 0 ? 10 : v;
}

qint32 TTankKonf::PINdlugosc_BO()
{
    return std::max(3, Czytaj(TU::PINdlugosc_BO).toInt());
}

bool TTankKonf::BO_LicznikKMDlaRW()
{
    // When this document type has no setting of its own, the general KM_BO decides;
    // BO_LicznikKMDlaWZ works the same way.
    return Czytaj(TU::BO_LicznikKMDlaRW, {}, KM_BO()).toBool();
}

bool TTankKonf::BO_LicznikKMDlaWZ()
{
    return Czytaj(TU::BO_LicznikKMDlaWZ, {}, KM_BO()).toBool();
}

// --- Payment devices and service cards ----------------------------------------

bool TTankKonf::Akceptator_AkceptujeEUR()
{
    return Czytaj(TU::Akceptator_AkceptujeEUR).toBool() && GetWalutaEURID() > 0;
}

bool TTankKonf::Eftpos_WersjaEService()
{
    return Czytaj(TU::Eftpos_WersjaEService).toString().toLower() == QLatin1String("eservice");
}

QDateTime TTankKonf::Eftpos_DataOstRaportu()
{
    // The time is cut off, since only the day of the report counts for this setting.
    const QDateTime data(Czytaj(TU::Eftpos_DataOstRaportu).toDateTime().date(), QTime(0, 0));
    // For the etQZX type the newest batch in the database is the authority, and the setting is
    // brought in line with it.
    if (EftSrv_Typ() != etQZX)
        return data;
    db::SqlQuery q(baza(), QStringLiteral("select max(datawykonania) as data from tank_qzxbatch"));
    q.run();
    // max over an empty table still returns a row, but with a null date, so validity is checked
    // separately below.
    QDateTime ost = q.next() ? q.dateTime(0) : QDateTime();
    if (!ost.isValid())
        ost = RegZeroDateTime();
    if (ost != data)
        Zapisz(TU::Eftpos_DataOstRaportu, ost);
    return ost;
}

qint32 TTankKonf::Eftpos_KolejnyNrWydruku()
{
    const qint32 stary = Czytaj(TU::Eftpos_KolejnyNrWydruku).toInt();
    // Adding one to the largest 32-bit number would overflow, so the count starts again at 1.
    const qint32 n = stary == std::numeric_limits<qint32>::max() ? 1 : stary + 1;
    Zapisz(TU::Eftpos_KolejnyNrWydruku, n);
    return n;
}

QString TTankKonf::Eftpos_PathToWydruki()
{
    return zUkosnikiem(Czytaj(TU::Eftpos_PathToWydruki).toString());
}

bool TTankKonf::SetEftpos_AwariaKomunikat(const QString &t)
{
    QString tekst = t;
    if (!t.isEmpty()) {
        // The stored message carries the time at which it was set; an empty message clears the
        // failure and gets no time.
        tekst = m_clock->now().toString(QStringLiteral("yyyy-MM-dd HH:mm ")) + t;
        TStackTrace::LogWarrning(QStringLiteral("AWARIA - Eftpos"), tekst);
    } else {
        // The old message is logged here, before the write below replaces it.
        TStackTrace::LogWarrning(QStringLiteral("AWARIA - Eftpos"),
                                 Czytaj(TU::eftpos_AwariaKomunikat).toString() + QStringLiteral(" Skasowano"));
    }
    return Zapisz(TU::eftpos_AwariaKomunikat, tekst);
}

bool TTankKonf::CzyKartaJestKartaSerwisowa(const QString &KodKresk)
{
    // If the whole section is missing, four empty card slots are created, so that there is
    // something to fill in.
    if (!m_reg->KeyExists(QStringLiteral("ViduvoriKonfig\\Karty")))
        for (int i = 1; i <= 4; ++i)
            Zapisz(TU::KSerwis_Nr, QString(), QString::number(i));
    for (int i = 1; i <= 4; ++i) {
        const QString kod = Czytaj(TU::KSerwis_Nr, QString::number(i)).toString();
        // An empty slot matches nothing. Without this test an empty scanned code would pass as a
        // service card.
        if (!kod.isEmpty() && kod == KodKresk)
            return true;
    }
    return false;
}

bool TTankKonf::CzyKartaJestKartaSerwisowaDoRaportowania(const QString &KodKresk)
{
    if (!m_reg->ValueExists(QStringLiteral("ViduvoriKonfig\\Karty"), QStringLiteral("KSerwis_Raporty")))
        Zapisz(TU::KSerwis_Raporty, QString());
    const QString kod = Czytaj(TU::KSerwis_Raporty).toString();
    return !kod.isEmpty() && kod == KodKresk;
}

// --- Schedule, fiscal printing, printers --------------------------------------

QDateTime TTankKonf::RestartGodzina()
{
    return dzisiajO(Czytaj(TU::RestartGodzina).toDateTime());
}

QDateTime TTankKonf::PrzerwaTechOD()
{
    return dzisiajO(Czytaj(TU::PrzerwaTechOD).toDateTime());
}

QDateTime TTankKonf::PrzerwaTechDO()
{
    return dzisiajO(Czytaj(TU::PrzerwaTechDO).toDateTime());
}

QDateTime TTankKonf::PrzerwaTechOD_ODM()
{
    return dzisiajO(Czytaj(TU::PrzerwaTechOD_ODM).toDateTime());
}

QDateTime TTankKonf::PrzerwaTechDO_ODM()
{
    return dzisiajO(Czytaj(TU::PrzerwaTechDO_ODM).toDateTime());
}

bool TTankKonf::PrzerwaTechWtoku()
{
    // The break counts as running when the setting says so or when the generator is at work;
    // having no generator is the same as one at rest.
    if (Czytaj(TU::PrzerwaTechWtoku).toBool())
        return true;
    const IAutoGenD5 *gen = AutoGenD5();
    return gen && gen->IsRunning();
}

bool TTankKonf::JestOstatniDzinMiesiaca() const
{
    const QDate d = m_clock->now().date();
    // Compares with the length of the current month, so 28 February counts only in a year that is
    // not a leap year.
    return d.day() == d.daysInMonth();
}

bool TTankKonf::SetDrukFisk_Direct(bool v)
{
    // The value goes to the tree as the integer 1 or 0, whatever type the table gives. As this
    // bypasses Zapisz, the cache entry has to be cleared by hand.
    const TTankUstawienie &u = OpisUstawienia(TU::DrukFisk_Direct);
    const bool ok = m_reg->WriteInteger(QString::fromUtf16(u.sekcja), QString::fromUtf16(u.wartosc), v ? 1 : 0);
    cache().ClearItem(kluczCache(u, {}));
    return ok;
}

QDateTime TTankKonf::DrukFisk_PlanowanyCzasRapDob_ODM()
{
    // Without a time of its own, the ODM variant follows the ordinary planned time.
    return Czytaj(TU::DrukFisk_PlanowanyCzasRapDob_ODM, {}, DrukFisk_PlanowanyCzasRapDob()).toDateTime();
}

QDateTime TTankKonf::DrukFisk_DataRapDob()
{
    return Czytaj(TU::DrukFisk_DataRapDob).toDateTime();
}

QDateTime TTankKonf::DrukFisk_OstPoprawnyRapDob()
{
    return Czytaj(TU::DrukFisk_OstPoprawnyRapDob, {}, DrukFisk_DataRapDob()).toDateTime();
}

bool TTankKonf::SetDrukFisk_Awaria(bool v)
{
    // A repeated report of the same state writes nothing, so the failure date keeps the moment it
    // began and the log gets one entry per failure.
    if (Czytaj(TU::DrukFisk_Awaria).toBool() == v)
        return true;
    const bool ok = Zapisz(TU::DrukFisk_Awaria, v);
    if (v) {
        Zapisz(TU::DrukFisk_DataAwarii, m_clock->now());
        TStackTrace::LogWarrning(QStringLiteral("DrukarkaFiskalna"), QStringLiteral("AwariaDrukarki"));
    }
    return ok;
}

// An empty text means the error is over; the log then quotes the former text, which has to be read
// before the write at the end.
bool TTankKonf::SetDrukFisk_OpisBledu(const QString &t)
{
    const QString kto = QStringLiteral("AWARIA - DrukarkaFiskalna");
    if (!t.isEmpty())
        TStackTrace::LogWarrning(kto, QStringLiteral("Opis_Bledu ") + t);
    else
        TStackTrace::LogWarrning(kto, Czytaj(TU::DrukFisk_OpisBledu).toString() + QStringLiteral(" Skasowano"));
    return Zapisz(TU::DrukFisk_OpisBledu, t);
}

bool TTankKonf::SetDrukFisk_NIPnaParagon(bool v)
{
    const bool ok = Zapisz(TU::DrukFisk_NIPnaParagon, v);
    // Turning the option on also turns it on in the local sales settings. Turning it off leaves
    // them alone, because the sales module may want it by itself.
    if (TRegAccess *local = LocalRegAccess(); v && local)
        local->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("NipNaParagon"), true);
    return ok;
}

bool TTankKonf::SetDrukFvOryginal_Awaria(bool v)
{
    const bool ok = Zapisz(TU::DrukFvOryginal_Awaria, v);
    // The date is renewed at each report of a failure, and stays as the last one after the failure
    // is cleared.
    if (v)
        Zapisz(TU::DrukFvOryginal_DataAwarii, m_clock->now());
    return ok;
}

// Only document types 1 and 3 are handled, read from the FV and the WZ settings with the payment
// form as index: type 1 with form 4 reads Fiskalizacja_FV for Karta.
bool TTankKonf::PlanFisk_ParagonDo(int aTypDok, int aFomraPl)
{
    if (aTypDok != 1 && aTypDok != 3)
        return false;
    QString forma;
    switch (aFomraPl) {
    case 1: forma = QStringLiteral("Gotowka"); break;
    case 2: forma = QStringLiteral("Kredyt"); break;
    case 4: forma = QStringLiteral("Karta"); break;
    case 8: forma = QStringLiteral("Czek"); break;
    case 64: forma = QStringLiteral("BonRolniczy"); break;
    default:
        // An unknown payment form means no for type 1, while type 3 treats it as cash: form 16
        // gives false for the former and reads Gotowka for the latter.
        if (aTypDok == 1)
            return false;
        forma = QStringLiteral("Gotowka");
    }
    return Czytaj(aTypDok == 1 ? TU::Fiskalizacja_FV : TU::Fiskalizacja_WZ, forma).toBool();
}

namespace {

// Printers are numbered from 1, so number 8 is the eighth entry of the station's list. A number
// past its end gives an empty name, which callers take as not assigned.
QString nazwaDrukarki(int nr)
{
    const QStringList nazwy = StationVars().PrinterNames;
    return nr >= 1 && nr <= nazwy.size() ? nazwy[nr - 1].trimmed() : QString();
}

} // namespace

QString TTankKonf::Drukarka_FVoryg()
{
    // The station's printer 8 comes first, then the setting. The plugged switch overrides both,
    // and with no printer left the name DoPliku2 is returned.
    QString s = nazwaDrukarki(8);
    if (s.isEmpty())
        s = Czytaj(TU::Drukarka_FakturaZParOryginal).toString();
    if (!Czytaj(TU::Drukarka8_Plugged).toBool())
        s.clear();
    return s.isEmpty() ? QStringLiteral("DoPliku2") : s;
}

QString TTankKonf::Eftpos_DrukarkaPotwierdzeniowa()
{
    QString s = nazwaDrukarki(10);
    if (s.isEmpty())
        s = Drukarka_FVoryg();
    return s.isEmpty() ? QStringLiteral("DoPliku") : s;
}

QString TTankKonf::Eftpos_DrukarkaRaportowa()
{
    QString s = nazwaDrukarki(9);
    if (s.isEmpty())
        s = Drukarka_FVoryg();
    return s.isEmpty() ? QStringLiteral("DoPliku") : s;
}

QString TTankKonf::Drukarka_Raporty()
{
    // Printer 9 is used for reports if the station has one; otherwise reports go where card
    // confirmations go, to printer 10 or to the invoice printer.
    return nazwaDrukarki(9).isEmpty() ? Eftpos_DrukarkaPotwierdzeniowa() : Eftpos_DrukarkaRaportowa();
}

// --- Screens, texts, paths ----------------------------------------------------

QString TTankKonf::GetPathToImages()
{
    return zUkosnikiem(Czytaj(TU::GetPathToImages).toString());
}

QString TTankKonf::GetPathToSounds()
{
    return zUkosnikiem(Czytaj(TU::GetPathToSounds).toString());
}

QString TTankKonf::GetPathToWWW()
{
    return zUkosnikiem(Czytaj(TU::GetPathToWWW).toString());
}

QString TTankKonf::GetPathToDRV()
{
    // A standalone terminal and one on the network keep their driver paths in different settings;
    // GetPathToPT chooses in the same way.
    return zUkosnikiem(Czytaj(Path_StanAlone() ? TU::Path_DrvPath : TU::Siec_PrnDrvPath).toString());
}

QString TTankKonf::GetPathToPT()
{
    return zUkosnikiem(Czytaj(Path_StanAlone() ? TU::Path_PtPath : TU::Siec_PTPath).toString());
}

QString TTankKonf::GetPathToHTML(int aFormType)
{
    switch (aFormType) {
    case 2: return Czytaj(TU::HTML_OknoWybTransakcji).toString().trimmed();
    case 3: return Czytaj(TU::HTML_OknoWybFormPlatnosci).toString().trimmed();
    case 19: return Czytaj(TU::HTML_OknoWydrukiDlaKlienta).toString().trimmed();
    default: return {};
    }
}

QString TTankKonf::ProjektGraficzny()
{
    // A dash stands for a setting that was read and found empty. Without it an empty value would
    // look unread and be fetched at each call; the caller sees it as empty text.
    if (m_projektGraficzny.isEmpty()) {
        const QString s = Czytaj(TU::Projekt).toString();
        m_projektGraficzny = s.isEmpty() ? QStringLiteral("-") : s;
    }
    return m_projektGraficzny == QLatin1String("-") ? QString() : m_projektGraficzny;
}

bool TTankKonf::ProjektGraficznyV2()
{
    return ProjektGraficzny().toUpper() == QLatin1String("V2");
}

// Takes hexadecimal with the prefix 0x, X or $, and decimal otherwise: $FF0000 gives 16711680,
// while FF0000 without a prefix is not a decimal number and gives 0xFFFFFF.
qint32 TTankKonf::HexToColor(const QString &kolor)
{
    const QString t = kolor.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1Char('X'), Qt::CaseInsensitive) || t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // The number is read in 64 bits, so both signed and unsigned 32-bit values are accepted;
    // 0xFFFFFFFF is within range and returns as -1.
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<quint32>::max())
        return 0xFFFFFF;
    return qint32(quint32(v));
}

QString TTankKonf::Get_TXT(const QString &key)
{
    return Czytaj(TU::TXT, key).toString();
}

bool TTankKonf::Set_TXT(const QString &key, const QString &value)
{
    return Zapisz(TU::TXT, value, key);
}

namespace {

// The position in this array is the language number sLang, so changing the order would point
// stored texts at the wrong language.
const char *const kSufiksyJezykow[] = {"PL", "ANG", "DE", "XX"};

} // namespace

QString TTankKonf::MultiLangRead(const QString &MLETxt, int sLang, const QString &Deftext)
{
    if (sLang < 0 || sLang > 3)
        return Deftext;
    // The language suffix joins the text's name without a separator: Tytul in language 2 is read
    // as TytulDE. The caller's text serves as the default.
    return Czytaj(TU::MultiLang, MLETxt + QLatin1String(kSufiksyJezykow[sLang]), Deftext).toString();
}

bool TTankKonf::MultiLangWrite(const QString &MLETxt, int sLang, const QString &aText)
{
    if (sLang < 0 || sLang > 3)
        return false;
    return Zapisz(TU::MultiLang, aText, MLETxt + QLatin1String(kSufiksyJezykow[sLang]));
}

// --- Discounts and vouchers ---------------------------------------------------

QString TTankKonf::vxlBony_NrKontrah()
{
    // Cut to three characters and trimmed again, since the cut may leave a space at the end: ab cd
    // becomes AB. vxlbony_ON then asks for at least two characters.
    return Czytaj(TU::vxlBony_NrKontrah).toString().toUpper().trimmed().left(3).trimmed();
}

qint32 TTankKonf::vxlBony_OkresWaznoscidni()
{
    // Zero or a negative number of days would make a voucher expire at once, so at least one day
    // is returned.
    const qint32 v = Czytaj(TU::vxlBony_OkresWaznoscidni).toInt();
    return v <= 0 ? 1 : v;
}

bool TTankKonf::SetVxlBony_DodatkowyCzasNaWydrukTylkoBonu(qint32 v)
{
    return Zapisz(TU::vxlBony_DodatkowyCzasNaWydrukTylkoBonu, std::clamp(v, 0, 10));
}

bool TTankKonf::vxlbony_ON()
{
    return vxlBony_NrKontrah().size() >= 2 && MoznaSprzedNaBon();
}

bool TTankKonf::BonyNaMyjnie()
{
    return GetTrTankowanie() == QLatin1String("KUPON");
}

bool TTankKonf::VxlPkt2()
{
    return Czytaj(TU::VxlPkt2).toBool() || BonyNaMyjnie();
}

bool TTankKonf::Rabaty_TrzebaOdczytacKarteKlienta()
{
    return Dystr_RabatNaKarte() || BonyNaMyjnie() || VxlPkt2();
}

// --- The shared object --------------------------------------------------------

QString StanowiskoRozoReraroru()
{
    return g_stanowisko;
}

// Has to come before UtworzTankKonf: an existing object keeps the name it was built with, although
// SetViduvoriStation uses the new one.
void SetStanowiskoRozoReraroru(const QString &name)
{
    g_stanowisko = name;
}

namespace {

// Its own connection, so that the terminal's settings never wait behind a
// transaction of the main session.
class WlasnaSesja : public SessionProvider
{
public:
    explicit WlasnaSesja(QString nazwa) : m_nazwa(std::move(nazwa)) {}
    ~WlasnaSesja() override { db::closeConnection(m_nazwa); }
    // Only the name is kept and the connection is looked up in Qt's list at each call; false keeps
    // the lookup from opening a closed connection.
    QSqlDatabase database() override { return QSqlDatabase::database(m_nazwa, false); }
    QString sessionName() const override { return m_nazwa; }

private:
    QString m_nazwa;
};

} // namespace

std::shared_ptr<SessionProvider> OtworzSesjeTankKonf(const db::ConnectionParams &params)
{
    // The counter gives each connection its own name, because Qt replaces an existing connection
    // when another is added under the same name.
    static int licznik = 0;
    const QString nazwa = QStringLiteral("TankKonf.MyOraSession.%1").arg(++licznik);
    db::DbError blad;
    const QSqlDatabase polaczenie = db::openPostgres(nazwa, params, &blad);
    if (!polaczenie.isOpen()) {
        // A failed attempt is closed under its name as well, and the null result tells the caller
        // to stay with the session it has.
        db::closeConnection(nazwa);
        return nullptr;
    }
    return std::make_shared<WlasnaSesja>(nazwa);
}

// Creates the shared object once; later calls find it and change nothing.
bool UtworzTankKonf()
{
    if (!g_konf) {
        g_konf = std::make_unique<TTankKonf>(g_stanowisko);
        // The object begins without a session of its own and gets one only when the main session
        // is connected, since the connection parameters come from there. If it cannot be opened,
        // the former session stays.
        if (db::dmMainODAC && db::IsMainSessionConnected()) {
            if (auto wlasna = OtworzSesjeTankKonf(db::dmMainODAC->GetConnectParams())) {
                g_konf->SetDBSession(std::move(wlasna));
                // Its connection must close while Qt's connection list still exists.
                static const bool zapisane = [] {
                    // The static initialiser registers the clean-up a single time, even if the
                    // object is released and created again.
                    qAddPostRoutine(ZwolnijTankKonf);
                    return true;
                }();
                (void)zapisane;
            }
        }
        // Replaces the built-in 900 with the configured maximum, which MaxKwotaTankowaniaGlob then
        // returns without touching the settings.
        g_maxKwotaGlob = g_konf->MAXKwotaTankowania();
        // Only warms the cache; a failure shows at the first real use.
        try {
            g_konf->GetVaskFormPlat(fpGotowka);
            g_konf->GetVaskFormPlat(fpKarta);
            g_konf->GetVaskFormPlat(fpBonPaliwowy);
        } catch (const std::exception &e) {
            TStackTrace::LogException(nullptr, QStringLiteral("UtworzTankKonf"), QString(), &e);
        }
    }
    return g_konf != nullptr;
}

// Null before UtworzTankKonf and after ZwolnijTankKonf, so callers have to check it and should not
// keep the pointer past the release.
TTankKonf *TankKonf()
{
    return g_konf.get();
}

void ZwolnijTankKonf()
{
    g_konf.reset();
}

} // namespace vask::forecourt
