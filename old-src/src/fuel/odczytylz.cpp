/*
 * Collects the dispensers' totalizers and the tanks' states from the forecourt and stores them as
 * rows under a header in naglodczyty. A meter reading clears the fetched counters, orders new
 * ones, polls until they arrive or time out, stores them and then judges them. A tank reading
 * orders the probes' states and writes one row per tank with its booked and actual volume. The
 * header IDs kept in the object link the steps: the Open methods read back the rows of the latest
 * reading, so a reading has to come first. The report of issued fuel instead compares two headers
 * given by the caller.
 */
#include "fuel/odczytylz.h"

#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/oracledaccess.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/dmdispdevi.h"
#include "devices/forecourt/forecourt.h"
#include "devices/forecourt/readings/suppodczyty.h"
#include "devices/forecourt/tanks/sondyorder.h"
#include "fuel/dostpalautoreg.h"
#include "devices/forecourt/tanks/tablitrfiles.h"

#include <map>
#include <stdexcept>

namespace vask::fuel {

using namespace vask::forecourt;

QString OpisWynikuOdczytu(TRezultatOdczytu r)
{
    switch (r) {
    case TRezultatOdczytu::osNone: return QStringLiteral("none");
    case TRezultatOdczytu::osPobieranie: return QStringLiteral("pobieranie");
    case TRezultatOdczytu::osOK: return QStringLiteral("ok");
    case TRezultatOdczytu::osBlad: return QStringLiteral("blad(exception)");
    case TRezultatOdczytu::osOdczytanoZeroweLiczniki: return QStringLiteral("zerowe liczniki");
    case TRezultatOdczytu::osTakieSameliczniki: return QStringLiteral("Niektore liczniki sa taki same");
    }
    // Reached only by a value that none of the cases names.
    return QString();
}

namespace {

// Turns both a refused table and a failed insert into exceptions, so callers need no status
// checks. OdczytLicznikow reports them as osBlad, while OdczytZbiornikow lets them through to its
// caller.
template <typename Access, typename Rec>
void wstaw(const QSqlDatabase &db, const QString &table, Rec &rec)
{
    db::TOraTable t(db, table);
    Access a;
    if (!a.Init(&t))
        throw db::DbException(db::DbError{QString(), QStringLiteral("Brak dostępu do tabeli ") + table});
    if (a.Insert(&rec) != db::DBStatus::Ok)
        throw db::DbException(a.LastWriteError());
}

class CzekaczOdczytow : public ISondyCzekacz
{
public:
    explicit CzekaczOdczytow(const TdmOdczytyLicznikowZbiornikow &m) : m_m(m) {}
    // Waits through the module's own handler, so a handler set by the window also runs while the
    // probes are being read.
    void CzekajSekunde() override { m_m.ProcessMessages(900); }

private:
    const TdmOdczytyLicznikowZbiornikow &m_m;
};

// Licznik and LicznikEwid start from the same totalizer value. The ID stays 0 because the row is
// new.
db::TRecOdczytyLiczniki wierszLicznika(const TPobranyLicznik &t, qint32 naglowek)
{
    db::TRecOdczytyLiczniki r;
    r.ID = 0;
    r.PaliwoID = t.PaliwoID;
    r.DystrybutorID = t.IdDisp;
    r.Ok = 1;
    r.OdczytID = naglowek;
    r.IndTow = t.IndTow;
    r.Licznik = qint32(t.AktTotalizerIlosc);
    r.LicznikEwid = qint32(t.AktTotalizerIlosc);
    r.WazID = t.IdWaz;
    r.CenaJedn = t.CenaSprzedazy;
    r.VatWartProc = 0;
    r.DystrNrUzytk = t.UserDispID;
    r.KodKresk = QString();
    r.PozTowNazwa = t.PozTowNazwa;
    return r;
}

// The rows of one reading header in a reading table, by their description.
template <class R>
std::vector<R> wierszeOdczytu(const QSqlDatabase &db, const db::TableDesc<R> &opis, const QString &tabela,
                              const QString &porzadek, qint32 naglowek)
{
    // The table and the order become part of the SQL text, so they must be fixed names from the
    // code; only the header ID is bound.
    db::SqlQuery q(db, QStringLiteral("select ") + opis.selectList() + QStringLiteral(" from ") + tabela
                           + QStringLiteral(" where odczytid = :OdczytID order by ") + porzadek);
    q.bind(QStringLiteral(":OdczytID"), naglowek);
    q.run();
    const db::RowReader kolumny(opis, q);
    std::vector<R> out;
    while (q.next()) {
        R r;
        opis.read(kolumny, q, r);
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

TdmOdczytyLicznikowZbiornikow::TdmOdczytyLicznikowZbiornikow(QSqlDatabase db, TOdczytyDostawEnv env)
    : m_db(std::move(db)), m_env(std::move(env))
{
    // An empty function installs the plain wait, so m_onProcess can be called from the start.
    SetOnProcessMessages({});
}

void TdmOdczytyLicznikowZbiornikow::SetOnProcessMessages(TOnProcessMessagesOdczytyLicznikowZbiornikow f)
{
    if (f)
        m_onProcess = std::move(f);
    else
        m_onProcess = [this](int ms) { clock().waitMs(quint32(std::max(ms, 0))); };
}

const Clock &TdmOdczytyLicznikowZbiornikow::clock() const
{
    return m_env.clock ? *m_env.clock : systemClock();
}

TForecourt &TdmOdczytyLicznikowZbiornikow::forecourt() const
{
    return m_env.forecourt ? *m_env.forecourt : Forecourt();
}

// A function supplied in the environment replaces the order to the probes completely, and then the
// waiter is not used either.
bool TdmOdczytyLicznikowZbiornikow::zlec(int kod)
{
    if (m_env.zlecOdczytSond)
        return m_env.zlecOdczytSond(kod);
    CzekaczOdczytow czekacz(*this);
    return ZlecOdczytSond(kod, false, &czekacz);
}

// The ID is assigned only after the row is confirmed. If the insert fails, the caller's header
// stays 0 and no reading rows can be attached to it.
void TdmOdczytyLicznikowZbiornikow::nowyNaglowek(qint32 &id)
{
    const qint32 user = m_env.uzytkownikID ? m_env.uzytkownikID() : UzytkownikDesc().ID;
    db::SqlQuery q(m_db, QStringLiteral("insert into naglodczyty (id, data, uzytkownikid, wykonalid) "
                                        "values (null, :data, :u, :w) returning id"));
    q.bind(QStringLiteral(":data"), clock().now()).bind(QStringLiteral(":u"), user).bind(QStringLiteral(":w"), user);
    q.run();
    if (q.numRowsAffected() != 1 || !q.next())
        throw std::runtime_error("Cannot insert oSqlNewNaglOdczyty");
    id = qint32(q.integer(QStringLiteral("id")));
}

// Opens the header only when there are counters to store. zbierzLiczniki resets it to 0, so a
// repeated attempt stores its rows under a new header.
void TdmOdczytyLicznikowZbiornikow::wstawLicznikiZTotals()
{
    if (m_naglLicz == 0)
        nowyNaglowek(m_naglLicz);
    TdmSuppOdczyty supp(m_db);
    for (const TPobranyLicznik &t : supp.oqTotals()) {
        db::TRecOdczytyLiczniki r = wierszLicznika(t, m_naglLicz);
        wstaw<db::TOdczytyLicznikiDAccess>(m_db, QStringLiteral("odczytyliczniki"), r);
    }
}

// Covers the nozzles without a totalizer. It updates first and inserts only when no row matched,
// so a nozzle already stored under this header does not get a second row.
void TdmOdczytyLicznikowZbiornikow::dodajWezeBezTot()
{
    if (m_naglLicz == 0)
        nowyNaglowek(m_naglLicz);
    TdmSuppOdczyty supp(m_db);
    for (const TPobranyLicznik &t : supp.oqWezeBezTot()) {
        const db::TRecOdczytyLiczniki r = wierszLicznika(t, m_naglLicz);
        db::SqlQuery u(m_db, QStringLiteral(
            "update odczytyliczniki set paliwoid = :paliwo, ok = 1, indtow = :indtow, licznik = :licznik, "
            "licznikewid = :licznik, cenajedn = :cena, vatwartproc = 0, dystrnruzytk = :nr, kodkresk = '', "
            "poztownazwa = :nazwa where odczytid = :odczyt and dystrybutorid = :disp and wazid = :waz"));
        u.bind(QStringLiteral(":paliwo"), r.PaliwoID).bind(QStringLiteral(":indtow"), t.IndTow);
        u.bind(QStringLiteral(":licznik"), r.Licznik).bind(QStringLiteral(":cena"), r.CenaJedn);
        u.bind(QStringLiteral(":nr"), r.DystrNrUzytk).bind(QStringLiteral(":nazwa"), t.PozTowNazwa);
        u.bind(QStringLiteral(":odczyt"), m_naglLicz).bind(QStringLiteral(":disp"), r.DystrybutorID);
        u.bind(QStringLiteral(":waz"), r.WazID);
        u.run();
        if (u.numRowsAffected() > 0)
            continue;
        db::TRecOdczytyLiczniki nowy = r;
        wstaw<db::TOdczytyLicznikiDAccess>(m_db, QStringLiteral("odczytyliczniki"), nowy);
    }
}

// Polls the number of fetched counters until all are there, the time runs out, or just the nozzles
// that cannot report are left. The rows are stored before the result is judged, so a zero or
// repeated reading still has its rows in the table.
TRezultatOdczytu TdmOdczytyLicznikowZbiornikow::zbierzLiczniki()
{
    ProcessMessages(900);
    TdmDispDevi devi(m_db);
    const qint32 wszystkie = devi.IloscWszystkichWezy(false);
    const qint32 bezAutomatu = devi.IloscWszystkichWezy(true);
    const qint64 start = clock().monotonicMs();
    m_naglLicz = 0;
    qint32 poprzednio = -1;
    qint64 koniec = 0;
    TRezultatOdczytu kod = TRezultatOdczytu::osNone;
    do {
        const qint32 n = devi.IloscPobranychLicznikow();
        // The deadline moves on with every change of the count, so a slow but working forecourt
        // does not time out. Starting from -1 makes the first pass differ, which sets the deadline
        // before it is compared.
        if (n != poprzednio) {
            poprzednio = n;
            koniec = clock().monotonicMs() + qint64(GetNextCounterkTimeOutSecs) * 1000;
        }
        if (n < wszystkie) {
            kod = TRezultatOdczytu::osPobieranie;
            ProcessMessages(50);
        } else {
            wstawLicznikiZTotals();
            kod = TRezultatOdczytu::osOK;
        }
        // This result is not final: the condition below can still turn it into osOK in the same
        // pass.
        if (kod != TRezultatOdczytu::osOK && clock().monotonicMs() >= koniec)
            kod = TRezultatOdczytu::osBlad;
        // The dispensers that report their totalizers are complete: their
        // fetched rows are stored on this path too.
        if (kod != TRezultatOdczytu::osOK && clock().monotonicMs() - start >= 2000 && bezAutomatu > 0
            && n >= wszystkie - bezAutomatu) {
            wstawLicznikiZTotals();
            kod = TRezultatOdczytu::osOK;
        }
    } while (kod != TRezultatOdczytu::osOK && kod != TRezultatOdczytu::osBlad);

    // Runs whatever the result of the loop was, and opens the header itself if nothing has been
    // stored yet.
    if (bezAutomatu > 0)
        dodajWezeBezTot();
    // The contents are judged only when every nozzle reports. No counter above zero always counts
    // as a zero reading; single zeros or repeated values matter only when m_stan is set and does
    // not allow zero counters.
    if (bezAutomatu == 0 && kod == TRezultatOdczytu::osOK) {
        if (devi.BrakLicznikowWiekszychOdZera())
            kod = TRezultatOdczytu::osOdczytanoZeroweLiczniki;
        else if (m_stan && !m_stan->ZerowerLicznikiDozwolone()) {
            if (devi.CzyWsrodPobranychLicznikiSaZerowe())
                kod = TRezultatOdczytu::osOdczytanoZeroweLiczniki;
            else if (devi.CzyWsrodPobranychLicznikiSaIdent())
                kod = TRezultatOdczytu::osTakieSameliczniki;
        }
    }
    return kod;
}

// The old counters must go first, because zbierzLiczniki only counts the fetched rows and would
// take leftovers for fresh answers. The orders are placed for each dispenser and sent before the
// polling starts.
TRezultatOdczytu TdmOdczytyLicznikowZbiornikow::jednaProba()
{
    TdmSuppOdczyty(m_db).UsunPobraneLiczniki();
    TForecourt &fc = forecourt();
    if (fc.IstniejeListaDystrybutorow()) {
        TAppDisp *d = nullptr;
        for (bool ok = fc.PierwszyDystrybutor(d); ok; ok = fc.NastepnyDystrybutor(d))
            fc.PobierzLicznikiDystrybutora(*d);
    }
    fc.WyslijRozkazyDoDS();
    return zbierzLiczniki();
}

TRezultatOdczytu TdmOdczytyLicznikowZbiornikow::OdczytLicznikow()
{
    try {
        // Only repeated values earn a second attempt, and its result is returned as it is, even if
        // the values repeat again. Any exception becomes osBlad, without its text.
        const TRezultatOdczytu r = jednaProba();
        if (r == TRezultatOdczytu::osTakieSameliczniki)
            return jednaProba();
        return r;
    } catch (...) {
        return TRezultatOdczytu::osBlad;
    }
}

// With a header of 0 a new one is opened. A failed order to the probes does not stop the method:
// the tank rows are still written, and the return value tells whether the order succeeded.
bool TdmOdczytyLicznikowZbiornikow::OdczytZbiornikow(qint32 naglowek)
{
    TdmSuppOdczyty supp(m_db);
    m_naglZb = naglowek;
    // to_regclass gives null for a table that does not exist, so without the probe table the
    // method leaves before ordering or writing anything.
    const std::optional<QVariant> jest = db::SqlQuery::scalar(
        m_db, QStringLiteral("select to_regclass('odczytyzbiornikisondy') is not null"));
    if (!jest || !jest->toBool())
        return false;
    const bool wynik = zlec(201);
    if (wynik && m_stan && m_stan->DrukowacRaportSond() && m_env.drukujRaportSond) {
        BezBleduDostawy(QStringLiteral("Wydruk raportu sond"), [this] { m_env.drukujRaportSond(); });
    }
    if (m_naglZb == 0)
        nowyNaglowek(m_naglZb);

    const std::vector<TZbiornikOdczytu> zbiorniki = supp.squZbiorniki();
    // Differences from the last report, kept for tanks without a probe value. Without such a
    // report the map stays empty.
    std::map<qint32, qint64> delta;
    if (const std::optional<TOstatniRaportD5> d5 = supp.squGetLastD5())
        delta = supp.squStanyDelta(d5->NagOdczytyDoID);

    std::map<qint32, qint32> zSond; // tank -> probe volume
    for (TOdczytZbiornikaSondy s : supp.oqSondaInventory()) {
        s.OdczytID = m_naglZb;
        supp.osqlInsZbiornikiSonda(s);
        // This also moves the base that CzyBylWzrostPozPaliwaWZB compares with, so a later check
        // sees only the growth since this reading.
        if (m_stan)
            m_stan->SetOstStanZB(s.SondaNr, s.Volume);
        // emplace keeps the first value if two probes report the same tank.
        zSond.emplace(s.ZbID, s.Volume);
    }
    for (const TZbiornikOdczytu &z : zbiorniki) {
        db::TRecOdczytyZbiorniki r;
        r.OdczytID = m_naglZb;
        r.ZbiornikID = z.ZbiornikID;
        r.OK = 1;
        r.ZbiornikNr = z.M_Nr;
        r.ZbiornikSymbol = z.M_Symbol;
        r.IndTow = z.IndTow;
        r.ZbiornikNazwa = z.M_Nazwa;
        r.PozTowID = z.PozTowID;
        r.PozTowNazwa = z.PT_Nazwa;
        r.KodKresk = z.KodKresk;
        r.StanEwidencyjny = qint32(z.Ilosc);
        // The probe's volume wins; without one the booked stock less the last difference is used,
        // so 10000 with a difference of 150 gives 9850. With neither, the actual stock equals the
        // booked one.
        qint64 faktyczny = z.Ilosc;
        if (const auto s = zSond.find(z.ZbiornikID); s != zSond.end())
            faktyczny = s->second;
        else if (const auto d = delta.find(z.ZbiornikID); d != delta.end())
            faktyczny = z.Ilosc - d->second;
        r.StanFaktyczny = qint32(faktyczny);
        // The height is computed from the volume chosen above, so both columns agree for tanks
        // without a probe too.
        r.StanSlupaCieczy = qint32(WysokoscZObjetosci(m_db, z.ZbiornikID, faktyczny));
        wstaw<db::TOdczytyZbiornikiDAccess>(m_db, QStringLiteral("odczytyzbiorniki"), r);
    }
    return wynik;
}

// Tells whether any probe shows more than at the previous check. A failed order gives false and
// leaves the remembered volumes as they were.
bool TdmOdczytyLicznikowZbiornikow::CzyBylWzrostPozPaliwaWZB()
{
    if (!zlec(201))
        return false;
    static std::map<qint32, qint32> bezMagazynu; // no delivery store: this process remembers
    bool wzrost = false;
    for (const TOdczytZbiornikaSondy &s : TdmSuppOdczyty(m_db).oqSondaInventory()) {
        qint32 poprzednio = 0;
        if (m_stan) {
            poprzednio = m_stan->GetOstStabZB(s.SondaNr);
            m_stan->SetOstStanZB(s.SondaNr, s.Volume);
        } else {
            // A probe not seen before starts from 0, so its first reading counts as growth as soon
            // as it exceeds 2.
            poprzednio = bezMagazynu[s.SondaNr];
            bezMagazynu[s.SondaNr] = s.Volume;
        }
        // A rise of up to 2 is ignored: from 1000, 1002 is no growth and 1003 is. The loop does
        // not stop at the first rise, as every probe's remembered volume has to be renewed.
        if (s.Volume > poprzednio + 2)
            wzrost = true;
    }
    return wzrost;
}

bool TdmOdczytyLicznikowZbiornikow::OdczytajDostawy()
{
    return zlec(202);
}

// Loads the rows of the header from the last meter reading; false means it has none. The ID at the
// end of the order keeps rows of the same nozzle in a fixed sequence.
bool TdmOdczytyLicznikowZbiornikow::OpenLiczniki()
{
    m_liczniki = wierszeOdczytu(m_db, db::TOdczytyLicznikiDAccess::Desc(), QStringLiteral("odczytyliczniki"),
                                QStringLiteral("dystrybutorid, wazid, id"), m_naglLicz);
    return !m_liczniki.empty();
}

bool TdmOdczytyLicznikowZbiornikow::OpenZbiorniki()
{
    m_zbiorniki = wierszeOdczytu(m_db, db::TOdczytyZbiornikiDAccess::Desc(), QStringLiteral("odczytyzbiorniki"),
                                 QStringLiteral("zbiornikid, id"), m_naglZb);
    return !m_zbiorniki.empty();
}

// Drops only the loaded rows. The header IDs stay, so the Open methods can load the same readings
// again.
void TdmOdczytyLicznikowZbiornikow::CloseQueries()
{
    m_liczniki.clear();
    m_zbiorniki.clear();
    m_wydano.clear();
}

// Pairs the two readings by dispenser, nozzle and fuel and adds up the differences per tank: 1200
// to 1500 and 800 to 900 give 400. A nozzle missing from either reading, or whose fuel changed
// between them, drops out. The earlier reading must come first, or the amounts turn negative.
bool TdmOdczytyLicznikowZbiornikow::RaportWydanWgLicz(qint32 OdczytOD, qint32 OdczytDO)
{
    m_wydano.clear();
    db::SqlQuery q(m_db, QStringLiteral(
        "select z.id as zbiornikid, m.nazwa as zbiorniknazwa, m.symbol as zbiorniksymbol, m.nr as zbiorniknr, "
        "k.paliwoid, pt.nazwa as paliwonazwa, sum(k.licznik - o.licznik) as wydano "
        "from odczytyliczniki o join odczytyliczniki k on k.dystrybutorid = o.dystrybutorid "
        "and k.wazid = o.wazid and k.paliwoid = o.paliwoid "
        "join polzbdisp p on p.iddisp = o.dystrybutorid and p.idwaz = o.wazid "
        "join zbiornik z on z.id = p.idzb join magazyny m on m.id = z.magazynid "
        "left join poztow pt on pt.id = k.paliwoid "
        "where o.odczytid = :OdczytOD and k.odczytid = :OdczytDO "
        "group by z.id, m.nazwa, m.symbol, m.nr, k.paliwoid, pt.nazwa order by m.nr, z.id"));
    q.bind(QStringLiteral(":OdczytOD"), OdczytOD).bind(QStringLiteral(":OdczytDO"), OdczytDO);
    q.run();
    while (q.next()) {
        TWydanoWgLicz w;
        w.ZbiornikID = qint32(q.integer(QStringLiteral("zbiornikid")));
        w.ZbiornikNazwa = q.text(QStringLiteral("zbiorniknazwa"));
        w.ZbiornikSymbol = q.text(QStringLiteral("zbiorniksymbol"));
        w.ZbiornikNr = q.text(QStringLiteral("zbiorniknr"));
        w.PaliwoID = qint32(q.integer(QStringLiteral("paliwoid")));
        w.PaliwoNazwa = q.text(QStringLiteral("paliwonazwa"));
        w.Wydano = q.integer(QStringLiteral("wydano"));
        m_wydano.push_back(std::move(w));
    }
    return !m_wydano.empty();
}

} // namespace vask::fuel
