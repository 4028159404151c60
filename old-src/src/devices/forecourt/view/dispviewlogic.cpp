/*
 * Computes what the dispenser tiles and tank gauges display, without touching a widget. For tiles,
 * a TAppDisp record goes through RefreshView into setters that remember the last value, so texts
 * and sounds change only with the data. For gauges, rows read from the database are reduced to a
 * whole-litre level, which the gauge turns into a percentage, a row and a colour. Both sides rely
 * on the half-to-even rounding defined first.
 */
#include "devices/forecourt/view/dispviewlogic.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"


#include <algorithm>
#include <cfenv>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace vask::forecourt {

qint64 RoundHalfEven(double v)
{
    // floor keeps the fraction d within 0 to 1 for negative input too, so one set of tests serves
    // both signs. For -2.5, f is -3 and d is 0.5; -3 is odd, so the result is -2.
    const double f = std::floor(v);
    const double d = v - f;
    if (d > 0.5)
        return qint64(f) + 1;
    if (d < 0.5)
        return qint64(f);
    return (qint64(f) % 2 == 0) ? qint64(f) : qint64(f) + 1;
}

qint64 RoundHalfEvenDiv(qint64 num, qint64 den)
{
    // C++ division truncates toward zero, so a negative remainder is moved up by den and q down by
    // one. For -250 / 100, q is -2 and r is -50, which become -3 and 50; that is an exact half
    // with q odd, so the result is -2.
    qint64 q = num / den;
    qint64 r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    return q;
}

TDispViewType DispViewLayout(TDispViewType t)
{
    return t == dvtNormalOlejowe ? dvtNormal : t;
}

QSize DispViewClientSize(TDispViewType t)
{
    switch (DispViewLayout(t)) {
    case dvtBig: return {110, 120};
    case dvtSmall: return {75, 66};
    case dvtSmallOlejowe: return {75, 55};
    default: return {83, 88};
    }
}

TDispViewType DispViewTypeFromSize(int size)
{
    switch (size) {
    case 0: return dvtSmall;
    case 2: return dvtBig;
    case 3: return dvtSmallOlejowe;
    default: return dvtNormal;
    }
}

TDispGrid UkladKafelkow(int ownerWidth, QSize tile, int count)
{
    TDispGrid g;
    const int w = ownerWidth - 2;
    g.TopMargin = w > 1024 ? 4 : 2;
    if (count <= 0)
        return g;
    // The early return above guarantees count is at least 1, which std::clamp needs for its
    // bounds. Four pixels per tile are kept as a gap.
    int cols = std::clamp(w / (tile.width() + 4), 1, count);
    int rows = 1;
    if (count > cols) {
        // When one row is not enough, the columns are evened out over the rows. Five 83-pixel
        // tiles on a 402-pixel panel give w = 400 and 4 columns that fit, then 2 rows and (5 + 1)
        // / 2 = 3 columns.
        rows = (count + cols - 1) / cols;
        cols = (count + (count % 2)) / rows;
    }
    g.Columns = cols;
    // Rows are counted again from the final columns, since the division above may have lowered
    // them: 7 tiles with 3 fitting give 3 rows, then 2 columns, and so 4 rows.
    g.Rows = (count + cols - 1) / cols;
    const double col = double(w) / cols;
    // a is the free width inside one column, and half of it centres the tile. With w = 400, 3
    // columns and 83-pixel tiles, a is 50 and the left edges are 25, 158 and 292.
    const qint64 a = RoundHalfEven(col - tile.width());
    for (int i = 0; i < count; ++i) {
        const int c = i % cols + 1;
        const int r = i / cols + 1;
        TDispSlot s;
        s.Left = int(a / 2 + RoundHalfEven(col * (c - 1)));
        s.Top = g.TopMargin + (r - 1) * (tile.height() + 5);
        g.Slots.push_back(s);
        // Overwritten for each tile, so the last one, in the lowest row, decides the height.
        g.PanelHeight = tile.height() + s.Top + 5 + g.TopMargin;
    }
    return g;
}

std::vector<int> SlotyWgNumerow(const std::vector<qint32> &numery)
{
    std::vector<int> order(numery.size());
    std::iota(order.begin(), order.end(), 0);
    // order lists the dispensers by number, and the loop below inverts it into a slot per
    // dispenser. Numbers {30, 10, 20} give order {1, 2, 0} and slots {2, 0, 1}. The stable sort
    // keeps dispensers with equal numbers in their input order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return numery[size_t(a)] < numery[size_t(b)]; });
    std::vector<int> slot(numery.size());
    for (size_t k = 0; k < order.size(); ++k)
        slot[size_t(order[k])] = int(k);
    return slot;
}

TDispTileTexts TDispTileTexts::Load(TRegAccess *global)
{
    TDispTileTexts t;
    TMultiLangManager mgr;
    mgr.SetSection(QStringLiteral("WidokDystrybutorow"));
    mgr.GetTxt(QStringLiteral("Stan_Blok"), t.Stan_Blok);
    mgr.GetTxt(QStringLiteral("Stan_Prg"), t.Stan_Prg);
    mgr.GetTxt(QStringLiteral("Stan_Max"), t.Stan_Max);
    mgr.GetTxt(QStringLiteral("Stan_Zielony"), t.Stan_Zielony);
    mgr.GetTxt(QStringLiteral("Stan_Czerwony"), t.Stan_Czerwony);
    mgr.GetTxt(QStringLiteral("Stan_Lanie"), t.Stan_Lanie);
    mgr.GetTxt(QStringLiteral("Programowanie_LabKwota"), t.LabKwota);
    mgr.GetTxt(QStringLiteral("Programowanie_LabLitry"), t.LabLitry);
    t.Remote = RemoteDispOrderTexts();
    // The euro sign needs both settings to be on.
    if (global)
        t.Euro = global->ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("WielowalutowoscON"), false)
                 && global->ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("DystrCenaEuro"), false);
    return t;
}

namespace {

// ",0.00" with the Polish separators: groups of three by a no-break space.
QString kwota(qint32 hundredths)
{
    // Widened to 64 bits first, because negating the smallest qint32 would overflow.
    const qint64 v = hundredths;
    const qint64 a = v < 0 ? -v : v;
    QString whole = QString::number(a / 100);
    // Separators go in from the right, so the positions still to come do not shift. For 1234567
    // the whole part 12345 gets one at index 2, giving 12 345,67.
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QChar(0x00A0));
    return (v < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Changes 'old' and answers true when the value is new.
bool changed(qint32 &old, qint32 v)
{
    // The remembered values start at -1, so a first 0 counts as new and fills its box.
    if (old == v)
        return false;
    old = v;
    return true;
}

} // namespace

TDispTile::TDispTile(TDispTileTexts texts, Sygnal sygnal, const Clock &clock)
    : m_t(std::move(texts)), m_sygnal(std::move(sygnal)), m_clock(&clock)
{
    for (int i = 0; i < 16; ++i)
        NazwyPaliwa[size_t(i)] = QStringLiteral("[ %1 ]").arg(i + 1);
}

void TDispTile::play(int n)
{
    if (SoundIsON && m_sygnal)
        m_sygnal(n);
}

void TDispTile::SetNR(qint32 v)
{
    if (changed(m_nr, v))
        Nr = QString::number(v);
}

void TDispTile::SetLitry(qint32 v)
{
    if (changed(m_litry, v))
        Litry = kwota(v) + QLatin1Char(' ') + m_t.LabLitry;
}

void TDispTile::SetZloty(qint32 v)
{
    if (changed(m_zloty, v))
        Zloty = kwota(v) + (m_t.Euro ? QStringLiteral("€") : m_t.LabKwota);
}

void TDispTile::SetStan(qint32 v)
{
    if (!changed(m_stan, v))
        return;
    switch (v) {
    case 1:
        Stan = m_t.Stan_Zielony;
        StanKolor = {0, 128, 0};
        break;
    case 2:
        Stan = m_t.Stan_Lanie;
        StanKolor = {0, 0, 255};
        // Once fuel flows, a timed notice is cut to three more seconds. One with m_hideSecs of 0
        // has no time limit and is left alone.
        if (ServRemoteOrder && m_hideSecs != 0) {
            m_hideSecs = 3;
            TickTimerStartSecs(m_infoTimer, 3, *m_clock);
        }
        play(3);
        break;
    case 3:
        Stan = m_t.Stan_Czerwony;
        StanKolor = {255, 0, 0};
        play(5);
        break;
    case 4:
        Stan = m_t.Stan_Czerwony + QLatin1Char('.');
        StanKolor = {255, 0, 0};
        play(4);
        break;
    default:
        Stan = QStringLiteral("-");
        StanKolor = {255, 0, 0};
        break;
    }
}

void TDispTile::SetBlok(qint32 v)
{
    if (changed(m_blok, v))
        Blok = v == 0 ? m_t.Stan_Blok : v == 1 ? QStringLiteral("    ") : QStringLiteral("....");
}

void TDispTile::SetPrg(qint32 v)
{
    if (changed(m_prg, v))
        Prg = v == 0 ? m_t.Stan_Prg : v == 1 ? m_t.Stan_Max : QStringLiteral(".");
}

void TDispTile::SetPaliwo(qint32 waz)
{
    // Done before the comparison, so 0 and negative numbers count as hose 1 and cause no change
    // when hose 1 is already shown.
    if (waz <= 0)
        waz = 1;
    if (changed(m_waz, waz))
        Paliwo = waz <= 16 ? NazwyPaliwa[size_t(waz - 1)] : QStringLiteral("Error ");
}

void TDispTile::SetOnLine(bool v)
{
    if (m_online != int(v)) {
        m_online = int(v);
        OnLine = v;
    }
}

void TDispTile::SetPaliwoName(int waz, const QString &nazwa)
{
    if (waz < 1 || waz > 16)
        return;
    NazwyPaliwa[size_t(waz - 1)] = nazwa.left(7);
    // SetPaliwo ignores an unchanged hose, so a new name for the current one must be put in the
    // box here.
    if (m_waz == waz)
        Paliwo = NazwyPaliwa[size_t(waz - 1)];
}

void TDispTile::SetInfo(const QString &text, int hideSecs)
{
    QString t = text;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    InfoText = t;
    // A value of 0 means no time limit: RefreshView tests it before it looks at the timer, and
    // such a notice stays until HideInfo.
    m_hideSecs = hideSecs;
    TickTimerStartSecs(m_infoTimer, hideSecs, *m_clock);
    InfoVisible = true;
    play(0);
}

void TDispTile::HideInfo()
{
    if (!InfoVisible)
        return;
    InfoVisible = false;
    InfoText.clear();
    m_hideSecs = 0;
}

void TDispTile::RefreshView(const TAppDisp &d, bool pokazTankowaneLitry, std::optional<TRemoteDispOrderStatus> status)
{
    SetNR(d.UserDispID);
    qint32 litry = 0, zloty = 0;
    // State 3 shows zeros and state 4 shows KTankowanie and KKwota, whatever the flag says. Other
    // states show Ilosc and Kwota only when pokazTankowaneLitry is set, except state 1 with
    // Blokada 1, which shows zeros.
    if (pokazTankowaneLitry || d.State == 3 || d.State == 4) {
        if (!(d.State == 1 && d.Blokada == 1)) {
            litry = d.State == 3 ? 0 : d.State == 4 ? d.KTankowanie : d.Ilosc;
            zloty = d.State == 3 ? 0 : d.State == 4 ? d.KKwota : d.Kwota;
        }
    }
    SetLitry(litry);
    SetZloty(zloty);
    SetStan(d.State);
    SetBlok(d.Blokada);
    SetPrg(d.SposobWyd);
    SetPaliwo(d.WazID);
    SetOnLine(d.ONLine);
    UseCase = d.UseCaseType != 0;
    if (!ServRemoteOrder || !status)
        return;
    const TRemoteDispOrderStatus st = *status;
    // This comes before the test for an unchanged status, so a notice can expire while the status
    // stays the same. With rdosNone only an untimed notice goes at once; a timed one waits for its
    // timer.
    if ((m_hideSecs != 0 && TickTimerExpired(m_infoTimer, *m_clock)) || (st == rdosNone && m_hideSecs == 0))
        HideInfo();
    // Without this return each refresh would restart the notice and its sounds.
    if (st == DOStatus)
        return;
    DOStatus = st;
    switch (st) {
    case rdosOrderAccepted: SetInfo(m_t.Remote.testInfo_Akceptacja, 3); break;
    case rdosOrderRejected: SetInfo(m_t.Remote.testInfo_BRAKAkceptacji, 3); break;
    case rdosUnblok:
        SetInfo(m_t.Remote.textInfo_ZadanieOdblokowania, 0);
        play(1);
        break;
    case rdosInfoAutoUnblok:
        SetInfo(m_t.Remote.testInfo_InfoDystrybOdblokowany, 15);
        play(2);
        break;
    case rdosNone:
        if (m_hideSecs == 0)
            HideInfo();
        break;
    }
}

void TZbiornikGauge::SetMaxStan(qint32 v)
{
    // The minimum may never exceed the maximum, so the order of the two setters matters. A new
    // gauge has limits 0 and 100; to reach 200 and 500 the maximum must be set first, as
    // SetMinStan(200) would throw.
    if (v < m_min)
        throw std::invalid_argument("MaxStan nie może być mniejszy niz MinStan");
    m_max = v;
    m_stan = std::min(m_stan, m_max);
}

void TZbiornikGauge::SetMinStan(qint32 v)
{
    if (v > m_max)
        throw std::invalid_argument("MinStan nie może być wiekszy niz MaxStan");
    m_min = v;
}

void TZbiornikGauge::SetStan(qint32 v)
{
    m_stan = std::clamp(v, 0, m_max);
}

std::optional<int> TZbiornikGauge::Procent() const
{
    if (m_max == 0)
        return std::nullopt;
    // Computed from the empty part of the tank, in 64 bits so the product cannot overflow. With a
    // maximum of 200 and a level of 150, the empty part is 25 and the result 75.
    return 100 - int(RoundHalfEvenDiv(qint64(m_max - m_stan) * 100, m_max));
}

std::optional<int> TZbiornikGauge::PoziomY(int b) const
{
    if (m_max == 0)
        return std::nullopt;
    // Rows count downward, so a fuller tank gives a smaller y, held 3 rows away from both ends.
    // For b = 60, half full gives 30, full gives 0 raised to 3, and empty gives 60 lowered to 57.
    int y = b - int(RoundHalfEvenDiv(qint64(m_stan) * b, m_max));
    if (y < 3)
        y = 3;
    if (y + 3 >= b)
        y = b - 3;
    return y;
}

TRgb TZbiornikGauge::KolorPoziomu(int p)
{
    if (p >= 75)
        return {0, 255, 0};
    if (p >= 50)
        return {0, 128, 0};
    if (p >= 25)
        return {128, 0, 0};
    return {255, 0, 0};
}

QString TZbiornikGauge::Tekst() const
{
    const QString liczba = RysProcenty ? QString::number(Procent().value_or(0)) + QLatin1Char('%') : QString::number(m_stan);
    // At or below the minimum the alarm text replaces the number, but an empty alarm text leaves
    // the number visible.
    if (!Alarm() || m_alarm.isEmpty())
        return liczba;
    return m_alarm;
}

namespace {
const QString kWidoki = QStringLiteral("Sprzedaz\\WidokiZbiornikow");
}

TWidokiZbiornikow TWidokiZbiornikow::Read(TRegAccess &g)
{
    TWidokiZbiornikow p;
    p.IloscProcent = g.ReadBool(kWidoki, QStringLiteral("IloscProcentowo"), false);
    p.OpisStanMin = g.ReadString(kWidoki, QStringLiteral("OpisDlaStanuMinimalnego"), QStringLiteral("St. Min."));
    p.StanZbzSond = g.ReadBool(kWidoki, QStringLiteral("StanZbiornikaPobierajZSond"), false);
    p.SondyPodlaczone = g.ReadBool(QStringLiteral("DServ"), QStringLiteral("SondyPodlaczone"), false);
    p.WzgTemp = g.ReadString(QStringLiteral("DServ"), QStringLiteral("PrzeliczIlosciPalWzg"), QStringLiteral("WYS"), true)
                == QLatin1String("TEMP");
    return p;
}

void UstawDomyslneWidokiZbiornikow(TRegAccess &g)
{
    if (g.ValueExists(kWidoki, QStringLiteral("WidokiON")))
        return;
    // These values match the fallbacks in Read and WidokiZbiornikowON; keep them equal, or writing
    // the defaults would change what is displayed.
    g.WriteBool(kWidoki, QStringLiteral("WidokiON"), false);
    g.WriteBool(kWidoki, QStringLiteral("IloscProcentowo"), false);
    g.WriteString(kWidoki, QStringLiteral("OpisDlaStanuMinimalnego"), QStringLiteral("St. Min."));
    g.WriteBool(kWidoki, QStringLiteral("StanZbiornikaPobierajZSond"), false);
}

bool WidokiZbiornikowON(TRegAccess &g)
{
    return g.ReadBool(kWidoki, QStringLiteral("WidokiON"), false);
}

std::vector<TZbiornikWiersz> CzytajZbiorniki(const QSqlDatabase &db)
{
    // Stock and probe are summed apart, so that neither multiplies the other.
    db::SqlQuery q(db);
    // Columns are read by position below, so the select list and the indexes must change together.
    // The left join keeps tanks without a fuel, and a null aktywny counts as inactive.
    q.run(QStringLiteral(
        "select m.id as magazynid, m.nazwa as zbiornik, z.stanmax / 100 as stanmax, z.stanmin / 100 as stanmin, "
        "t.nazwa as paliwa, "
        "coalesce((select sum(p.ilosc) from pozmag p where p.magazynid = m.id), 0) / 100 as iloscpaliwa, "
        "(select sum(s.volume) from sondainventory s where s.zbid = z.id) as volume, "
        "(select sum(s.tcvolume) from sondainventory s where s.zbid = z.id) as tcvolume "
        "from zbiornik z join magazyny m on m.id = z.magazynid left join poztow t on t.id = z.poztowid "
        "where coalesce(z.aktywny, 0) <> 0 order by m.nazwa, m.id"));
    std::vector<TZbiornikWiersz> r;
    while (q.next()) {
        TZbiornikWiersz w;
        w.MagazynID = qint32(q.integer(0));
        w.Zbiornik = q.text(1);
        w.StanMax = q.currency(2);
        w.StanMin = q.currency(3);
        w.Paliwa = q.text(4);
        w.IloscPaliwa = q.currency(5);
        // The sum is null when the tank has no probe rows, and the field then stays empty instead
        // of becoming 0. Otherwise it is divided by 100 with half-to-even rounding: 12250 gives
        // 122.
        if (!q.isNull(6))
            w.Volume = RoundHalfEvenDiv(q.integer(6), 100);
        if (!q.isNull(7))
            w.TcVolume = RoundHalfEvenDiv(q.integer(7), 100);
        r.push_back(std::move(w));
    }
    return r;
}

qint32 StanDoPokazania(const TZbiornikWiersz &w, const TWidokiZbiornikow &p)
{
    // Probe readings are used only when both settings are on; otherwise the level comes from
    // stock. A missing probe reading is shown as 0.
    if (!p.StanZbzSond || !p.SondyPodlaczone)
        return qint32(RoundHalfEvenDiv(w.IloscPaliwa.raw(), Currency::kScale));
    return qint32((p.WzgTemp ? w.TcVolume : w.Volume).value_or(0));
}

QString TekstWartosci(Currency v)
{
    QString s = v.toDecimalString(4);
    // Zeros are trimmed only after a decimal point, so the whole part keeps its own: 100.0000
    // becomes 100, and 12345.5000 becomes 12345,5.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace vask::forecourt
