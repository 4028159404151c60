/*
 * Spreads the amounts of discount coupons over the positions of a receipt and books their use in
 * the database. Coupons are collected in m_kupony; NadajRabatyZKuponow lowers prices from the
 * dearest suitable position down, splits positions where one unit gets its own price, and records
 * in m_powiazania how much of which coupon went to which position. GrupowaniePozycjiIn then merges
 * equal rows and moves the links to the rows that remain. Zapisz comes last, once the positions
 * carry the IDs of the saved document, and takes the amounts off the coupons. Nothing is written
 * to KuponyRabatowe before that.
 */
#include "discounts/dmkuponyrabatowe.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "db/session/mainodac.h"
#include "db/sql/transaction.h"
#include "discounts/discountlog.h"
#include "discounts/discountparameters.h"
#include "discounts/discountround.h"
#include "core/log/stacktrace.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>

namespace vask::discounts {

namespace {

const QString kKuponSql = QStringLiteral(
    "select KuponyRabatoweId, Kod, DataDodania, Kwota, DoWykorzystania from KuponyRabatowe "
    "where upper(Kod) = :Kod and DoWykorzystania = Kwota ");
// Where several coupons share a code the oldest comes first, and ZnajdzKupon takes just the first
// row.
const QString kKuponOrder = QStringLiteral("order by DataDodania, KuponyRabatoweId");

// The lowest unit price a coupon may leave: positions go down to 0.01, not to zero.
const Currency kGrosz = Currency::fromHundredths(1);
const Currency kSztuka = Currency::fromInt(1);

QString S(const char *s) { return QString::fromLatin1(s); }

// Restores the views and the cursor of the positions on every way out.
class WidokiWstrzymane
{
public:
    // Remembers the current row by its ID, not its place, because rows may be merged or deleted
    // before the destructor runs; 0 means there was no row to return to.
    explicit WidokiWstrzymane(TPozycje &p) : m_p(p)
    {
        m_id = p.Active() && p.RecNo() >= 0 ? p.AsInteger(S("ID")) : 0;
        p.DisableControls();
    }
    ~WidokiWstrzymane()
    {
        if (m_id != 0)
            m_p.Locate(m_id);
        m_p.EnableControls();
    }
    WidokiWstrzymane(const WidokiWstrzymane &) = delete;
    WidokiWstrzymane &operator=(const WidokiWstrzymane &) = delete;

private:
    TPozycje &m_p;
    qint64 m_id = 0;
};

} // namespace

TdmKuponyRabatowe::TdmKuponyRabatowe() : TdmKuponyRabatowe(std::optional<QSqlDatabase>()) {}

TdmKuponyRabatowe::TdmKuponyRabatowe(const QSqlDatabase &session) : TdmKuponyRabatowe(std::optional<QSqlDatabase>(session)) {}

// Both public constructors end here. The coupon query exists with and without the age limit, and
// ZnajdzKupon picks one by the setting that create reads.
TdmKuponyRabatowe::TdmKuponyRabatowe(const std::optional<QSqlDatabase> &session)
    : oqKuponyRabatoweByKod(kKuponSql + kKuponOrder),
      // The database's own time against the coupon's age, in hours.
      oqKuponyRabatoweByKodOkres(kKuponSql
                                 + S("and extract(epoch from (localtimestamp - DataDodania)) <= cast(:Ile as numeric) * 3600 ") + kKuponOrder),
      quCzyUzycKuponyRabatowe(S(
          "select 1 from SlownikiPowiazania sp join Slownik s on s.SlownikID = sp.SlownikiID "
          "join Cecha c on c.CechaID = s.CechaID "
          "where c.Typ = 5 and c.Aktywny = 1 and s.Aktywny = 1 and sp.Aktywny = 1 "
          "and ((sp.TableID = 2 and sp.RecID = :PozTowID) "
          "  or (sp.TableID = 3 and sp.RecID = (select GrupaID from PozTow where ID = :PozTowID2))) limit 1")),
      quZdefiniowaneTagi(S("select 1 from Cecha c join Slownik s on s.CechaID = c.CechaID "
                           "where c.Typ = 5 and c.Aktywny = 1 and s.Aktywny = 1 limit 1")),
      oqCzyDoladowanie(S("SELECT ID FROM PozTow WHERE ID = :ID and mod(Opcje,128) >= 64"))
{
    // Comes before create, which chooses the settings tree by m_session.
    if (session)
        SetSession(*session);
    create();
}

TdmKuponyRabatowe::~TdmKuponyRabatowe() = default;

// Sets the defaults first, so that they hold when there is neither an own session nor a main one.
// The age limit is read as text and a decimal comma is accepted: "1,5" becomes 1.5 hours, which
// the query turns into 5400 seconds. Text that does not parse leaves the default of 2147483647
// hours.
void TdmKuponyRabatowe::create()
{
    FOkresWaznosciGodzinyWlacz = false;
    FOkresWaznosciGodzinyIle = Currency::fromInt(2147483647);
    if (m_session)
        GReg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(*m_session));
    else if (db::dmMainODAC)
        GReg = std::make_unique<TRegAccess>();
    else
        GReg.reset();
    if (!GReg)
        return;
    GReg->SetDefaultPath(S("\\GLOBAL"), false);
    FOkresWaznosciGodzinyWlacz = GReg->ReadBoolEx(kRabaty, S("KuponyRabatoweOkresWaznosciGodzinyWlacz"), false);
    QString ile = GReg->ReadStringEx(kRabaty, S("KuponyRabatoweOkresWaznosciGodzinyIle"), S("2147483647"));
    ile.replace(QLatin1Char(','), QLatin1Char('.'));
    if (const auto c = Currency::fromDecimalString(ile.trimmed()))
        FOkresWaznosciGodzinyIle = *c;
}

// An invalid session is ignored and the previous one stays. The settings read by create are not
// read again for the new session.
void TdmKuponyRabatowe::SetSession(const QSqlDatabase &session)
{
    if (!session.isValid())
        return;
    m_session = session;
}

QSqlDatabase TdmKuponyRabatowe::GetSession() const
{
    if (m_session)
        return *m_session;
    if (db::dmMainODAC)
        return db::dmMainODAC->GetSession();
    return {};
}

// Statements on Sprz_Pozycje go through the session of the positions where they have one, so that
// they run on the same connection, and within the same transaction, as the edits made through the
// dataset. Coupon look-ups and Zapisz use GetSession instead.
QSqlDatabase TdmKuponyRabatowe::sesja(const TPozycje &aPozycje) const
{
    if (const auto s = aPozycje.Session())
        return *s;
    return GetSession();
}

// Returns zero and leaves kupon empty when no row matches; a coupon passed in is dropped in either
// case. With the age limit on, a coupon that is too old counts as not found.
Currency TdmKuponyRabatowe::ZnajdzKupon(const QString &Kod, std::unique_ptr<TKuponyRabatowe> &kupon)
{
    kupon.reset();
    const QSqlDatabase db = GetSession();
    db::SqlQuery &q = (FOkresWaznosciGodzinyWlacz ? oqKuponyRabatoweByKodOkres : oqKuponyRabatoweByKod).on(db);
    q.bind(S(":Kod"), Kod);
    if (FOkresWaznosciGodzinyWlacz)
        q.bind(S(":Ile"), FOkresWaznosciGodzinyIle);
    openQuery(db, q);
    if (!q.next())
        return {};
    kupon = std::make_unique<TKuponyRabatowe>();
    kupon->KuponyRabatoweId = qint32(q.integer(S("kuponyrabatoweid")));
    kupon->Kod = q.text(S("kod"));
    kupon->DataDodania = q.dateTime(S("datadodania"));
    kupon->Kwota = q.currency(S("kwota"));
    kupon->DoWykorzystania = q.currency(S("dowykorzystania"));
    return kupon->Kwota;
}

// Refuses a coupon that is not found, has no positive amount or is already listed; codes are
// compared without regard to case. Adding a coupon changes no price until NadajRabatyZKuponow
// runs.
bool TdmKuponyRabatowe::DodajKupon(const QString &aKod)
{
    std::unique_ptr<TKuponyRabatowe> kupon;
    if (ZnajdzKupon(aKod, kupon) <= Currency() || !kupon)
        return false;
    const QString kod = kupon->Kod.toUpper();
    for (const auto &k : m_kupony)
        if (k->Kod.toUpper() == kod)
            return false;
    m_kupony.push_back(std::move(kupon));
    return true;
}

// The code must match exactly, case included. Links and used amounts already worked out stay as
// they are until the next NadajRabatyZKuponow.
void TdmKuponyRabatowe::UsunKupon(const QString &aKod)
{
    const auto it = std::find_if(m_kupony.begin(), m_kupony.end(), [&](const auto &k) { return k->Kod == aKod; });
    if (it != m_kupony.end())
        m_kupony.erase(it);
}

// aKody must be sorted ascending by QString's own order, because it is searched by halving; in an
// unsorted list codes can be missed. The comparison is case-sensitive.
void TdmKuponyRabatowe::KasujKuponyRabatoweZListy(TPozycje &, const QStringList &aKody)
{
    std::erase_if(m_kupony, [&](const auto &k) { return std::binary_search(aKody.cbegin(), aKody.cend(), k->Kod); });
}

// Needs the same sorted list; an empty one removes every coupon.
void TdmKuponyRabatowe::KasujKuponyRabatoweZaWyjatkiem(TPozycje &, const QStringList &aKody)
{
    std::erase_if(m_kupony, [&](const auto &k) { return !std::binary_search(aKody.cbegin(), aKody.cend(), k->Kod); });
}

void TdmKuponyRabatowe::Zeruj()
{
    m_kupony.clear();
    m_powiazania.clear();
    m_sort.clear();
}

// Clears the coupons before regrouping, so there are no links left to move. Prices already lowered
// by coupons are not raised here.
void TdmKuponyRabatowe::KasujKuponyRabatowe(TPozycje &aPozycje)
{
    Zeruj();
    GrupowaniePozycjiIn(aPozycje);
}

// Adds up the full amounts without subtracting Wykorzystano, so the sum is what the coupons are
// worth before distribution.
Currency TdmKuponyRabatowe::ObliczDoWykorzystaniaZKuponow() const
{
    Currency sum;
    for (const auto &k : m_kupony)
        sum += k->DoWykorzystania;
    return sum;
}

Currency TdmKuponyRabatowe::ObliczWykorzystanoZKuponow() const
{
    Currency sum;
    for (const auto &k : m_kupony)
        sum += k->Wykorzystano;
    return sum;
}

// Tests the object and not the amount, so a coupon of zero value counts as present here although
// DodajKupon would refuse it.
bool TdmKuponyRabatowe::CzyKuponRabatowyWBazie(const QString &aKod)
{
    std::unique_ptr<TKuponyRabatowe> kupon;
    ZnajdzKupon(aKod, kupon);
    return kupon != nullptr;
}

bool TdmKuponyRabatowe::CzyUzytyKuponRabatowyDlaAktPozycji(const TPozycje &aPozycje) const
{
    const qint64 id = aPozycje.AsInteger(S("ID"));
    return std::any_of(m_powiazania.begin(), m_powiazania.end(), [&](const auto &l) { return l->PozDokRozchId == id; });
}

// Judges the current row, cheapest tests first: the columns of the row rule out some types,
// members of a set, rows with DecNum above 0 and rows with a Prize before any query runs. The
// query on Opcje tests the bit of 64: 200 mod 128 is 72 and excludes the item, 130 mod 128 is 2
// and does not.
bool TdmKuponyRabatowe::CzyPozycjaDlaKuponu(const TPozycje &aPozycje)
{
    const qint64 typ = aPozycje.AsInteger(S("TypPozTow"));
    if (typ == 1 || typ == 16 || typ == 32)
        return false;
    if (aPozycje.AsInteger(S("KompletID")) != 0 || aPozycje.AsInteger(S("DecNum")) > 0)
        return false;
    if (!aPozycje.Value(S("Prize")).toString().trimmed().isEmpty())
        return false;
    const qint64 pozTow = aPozycje.AsInteger(S("PozTowID"));
    const QSqlDatabase db = GetSession();
    db::SqlQuery &d = oqCzyDoladowanie.on(db);
    d.bind(S(":ID"), pozTow);
    openQuery(db, d);
    if (d.next())
        return false;
    db::SqlQuery &t = quZdefiniowaneTagi.on(db);
    openQuery(db, t);
    // With no active tag defined at all, tags do not limit the coupons and the position qualifies;
    // otherwise the item or its goods group must be linked to an active one.
    if (!t.next())
        return true;
    db::SqlQuery &u = quCzyUzycKuponyRabatowe.on(db);
    u.bind(S(":PozTowID"), pozTow).bind(S(":PozTowID2"), pozTow);
    openQuery(db, u);
    return u.next();
}

// Leaves the cursor at the end of the positions. IDs are kept instead of row numbers, since the
// distribution adds rows and refreshes the dataset while it walks this list.
void TdmKuponyRabatowe::SortujPozycje(TPozycje &aPozycje)
{
    m_sort.clear();
    aPozycje.First();
    while (!aPozycje.Eof()) {
        if (CzyPozycjaDlaKuponu(aPozycje))
            m_sort.push_back({aPozycje.AsInteger(S("ID")), aPozycje.AsCurrency(S("Cena"))});
        aPozycje.Next();
    }
    // Dearest first; the stable sort keeps positions of equal price in receipt order, so the
    // result is repeatable.
    std::stable_sort(m_sort.begin(), m_sort.end(), [](const TPozycjeSort &a, const TPozycjeSort &b) { return a.Value > b.Value; });
}

// Keeps one link per pair of coupon and position: a second amount for the same pair is added to
// the first.
void TdmKuponyRabatowe::DodajPowiazanie(const TKuponyRabatowe &kupon, qint64 aPozycjaId, Currency kwota)
{
    for (const auto &l : m_powiazania) {
        if (l->KuponyRabatoweId == kupon.KuponyRabatoweId && l->PozDokRozchId == aPozycjaId) {
            l->Kwota += kwota;
            return;
        }
    }
    auto l = std::make_unique<TKuponyRabatowePozDokRozch>();
    l->KuponyRabatoweId = kupon.KuponyRabatoweId;
    l->PozDokRozchId = aPozycjaId;
    l->Kwota = kwota;
    m_powiazania.push_back(std::move(l));
}

// Takes X from the coupons in the order they were added, each up to what it has left. With coupons
// of 10.00 and 5.00 and X of 12.00, the first gives 10.00 and the second 2.00, which makes two
// links for the position.
void TdmKuponyRabatowe::RozliczKupony(qint64 aPozycjaId, Currency X)
{
    for (const auto &k : m_kupony) {
        if (X <= Currency())
            break;
        const Currency a = k->DoWykorzystania - k->Wykorzystano;
        if (a <= Currency())
            continue;
        if (X > a) {
            k->Wykorzystano = k->DoWykorzystania;
            DodajPowiazanie(*k, aPozycjaId, a);
            X -= a;
        } else {
            DodajPowiazanie(*k, aPozycjaId, X);
            k->Wykorzystano += X;
            X = Currency();
        }
    }
}

// Puts Ilosc units at the lowered price on the receipt and returns the ID of the row that holds
// them. The current row is the pattern, so the caller must stand on the position being split. The
// cursor may be elsewhere afterwards.
qint64 TdmKuponyRabatowe::DodajPozycjeZRabatem(TPozycje &aPozycje, Currency Cena, Currency RabatWartosc, Currency Ilosc)
{
    const QSqlDatabase db = sesja(aPozycje);
    const qint32 station = WorkstationNumber();
    const auto v = [&](const char *f) { return aPozycje.Value(S(f)); };
    const auto m = [&](const char *f) { return aPozycje.AsCurrency(S(f)); };
    db::SqlQuery z(db, S("select ID from Sprz_Pozycje where StationID = :StationID and ParagID = :ParagID and PozTowID = :PozTowID "
                         "and RabatTyp = 0 and RabatWartosc = :RabatWartosc and Cena = :Cena and CenaBezRabatu = :CenaBezRabatu "
                         "order by ID"));
    z.bind(S(":StationID"), station).bind(S(":ParagID"), v("ParagID")).bind(S(":PozTowID"), v("PozTowID"));
    z.bind(S(":RabatWartosc"), RabatWartosc).bind(S(":Cena"), Cena).bind(S(":CenaBezRabatu"), m("CenaBezRabatu"));
    z.run();
    // A row with the same item, price and discount takes the quantity, so several units lowered
    // alike do not each get a row of their own.
    if (z.next()) {
        const qint64 id = z.integer(0);
        if (!aPozycje.Locate(id))
            throw db::DbException(db::DbError::fromQSqlError(QSqlError(S("Sprz_Pozycje"), S("no position %1").arg(id))));
        try {
            aPozycje.Edit();
            aPozycje.SetCurrency(S("Ilosc"), aPozycje.AsCurrency(S("Ilosc")) + Ilosc);
            aPozycje.Post();
        } catch (...) {
            aPozycje.Cancel();
            throw;
        }
        return id;
    }
    db::SqlQuery ins(db, S("insert into Sprz_Pozycje (ID, StationID, ParagID, PozTowID, Nazwa, EAN, TypPozTow, CenaBezRabatu, "
                           "OtwartaCena, DecNum, Premiowany, TypDok, MagazynID, CentralaID, Opcje, CenaBazowa, Odchylenie, "
                           "OdchylenieProc, CenaKartoteka, CenaDystrybutor, CenaKartotekaEuro, Cena, RabatTyp, RabatWartosc, "
                           "Ilosc, WKomplecieNaPozSprz, Prize) values (0, :StationID, :ParagID, :PozTowID, :Nazwa, :EAN, "
                           ":TypPozTow, :CenaBezRabatu, :OtwartaCena, :DecNum, :Premiowany, :TypDok, :MagazynID, :CentralaID, "
                           ":Opcje, :CenaBazowa, :Odchylenie, :OdchylenieProc, :CenaKartoteka, :CenaDystrybutor, "
                           ":CenaKartotekaEuro, :Cena, 0, :RabatWartosc, :Ilosc, 0, :Prize) returning ID"));
    ins.bind(S(":StationID"), station).bind(S(":ParagID"), v("ParagID")).bind(S(":PozTowID"), v("PozTowID"));
    ins.bind(S(":Nazwa"), v("Nazwa").toString()).bind(S(":EAN"), v("EAN").toString()).bind(S(":TypPozTow"), v("TypPozTow"));
    ins.bind(S(":CenaBezRabatu"), m("CenaBezRabatu")).bind(S(":OtwartaCena"), v("OtwartaCena")).bind(S(":DecNum"), v("DecNum"));
    ins.bind(S(":Premiowany"), v("Premiowany")).bind(S(":TypDok"), v("TypDok")).bind(S(":MagazynID"), v("MagazynID"));
    ins.bind(S(":CentralaID"), v("CentralaID")).bind(S(":Opcje"), v("Opcje")).bind(S(":CenaBazowa"), m("CenaBazowa"));
    ins.bind(S(":Odchylenie"), m("Odchylenie")).bind(S(":OdchylenieProc"), v("OdchylenieProc"));
    ins.bind(S(":CenaKartoteka"), m("CenaKartoteka")).bind(S(":CenaDystrybutor"), m("CenaDystrybutor"));
    ins.bind(S(":CenaKartotekaEuro"), m("CenaKartotekaEuro")).bind(S(":Cena"), Cena).bind(S(":RabatWartosc"), RabatWartosc);
    ins.bind(S(":Ilosc"), Ilosc).bind(S(":Prize"), QString());
    ins.run();
    // The new ID comes from the returning clause, not from the 0 in the values. The insert goes
    // past the dataset, so Refresh is needed before the row can be located.
    if (!ins.next())
        throw db::DbException(ins.error());
    const qint64 id = ins.integer(0);
    aPozycje.Refresh();
    return id;
}

// Distributes the coupons over the receipt, with R as the amount still to be given. It works from
// Cena as it stands and does not undo an earlier distribution. Old links are cleared before the
// early returns, so that without coupons or positions none are left over.
void TdmKuponyRabatowe::NadajRabatyZKuponow(TPozycje &aPozycje)
{
    m_powiazania.clear();
    if (m_kupony.empty())
        return;
    if (!aPozycje.Active())
        aPozycje.Open();
    if (aPozycje.RecordCount() == 0)
        return;
    std::optional<QSqlDatabase> db = aPozycje.Session();
    std::optional<db::JoinedTransaction> tx;
    // A transaction is opened here only when the positions have a session of their own.
    if (db)
        tx.emplace(db::JoinedTransaction::begin(*db));
    const qint64 remembered = aPozycje.RecNo() >= 0 ? aPozycje.AsInteger(S("ID")) : 0;
    aPozycje.DisableControls();
    const auto restore = [&] {
        aPozycje.Refresh();
        if (remembered != 0)
            aPozycje.Locate(remembered);
        aPozycje.EnableControls();
    };
    try {
        // Usage is counted afresh, otherwise RozliczKupony would treat amounts from an earlier run
        // as spent.
        for (const auto &k : m_kupony)
            k->Wykorzystano = Currency();
        Currency R = ObliczDoWykorzystaniaZKuponow();
        SortujPozycje(aPozycje);
        for (const TPozycjeSort &s : m_sort) {
            if (R <= Currency())
                break;
            if (!aPozycje.Locate(s.Id) || !aPozycje.Value(S("Prize")).toString().isEmpty())
                continue;
            const Currency ilosc = aPozycje.AsCurrency(S("Ilosc"));
            const __int128 skala = __int128(Currency::kScale) * Currency::kScale;
            // Both raw values carry kScale, so their product is divided by its square; __int128
            // keeps that product from overflowing before it is rounded to two decimals.
            const Currency V = RoundDecRatio(2, __int128(ilosc.raw()) * aPozycje.AsCurrency(S("Cena")).raw(), skala);
            const Currency F = RoundDecRatio(2, __int128(ilosc.raw()) * kGrosz.raw(), skala);
            // The most this position can take with 0.01 left on each unit: 3 units at 2.00 are
            // worth 6.00, less 0.03 gives 5.97.
            const Currency T = V - F;
            // The coupons cover more than the position can take, so the whole row goes to 0.01
            // without being split. With R of 10.00 and T of 5.97, 4.03 is left for the next
            // position.
            if (R > T) {
                try {
                    aPozycje.Edit();
                    aPozycje.SetInteger(S("RabatTyp"), 0);
                    aPozycje.SetCurrency(S("RabatWartosc"), aPozycje.AsCurrency(S("CenaBezRabatu")) - kGrosz);
                    aPozycje.SetCurrency(S("Cena"), kGrosz);
                    aPozycje.Post();
                } catch (...) {
                    aPozycje.Cancel();
                    throw;
                }
                R -= T;
                RozliczKupony(s.Id, T);
                continue;
            }
            // Here the rest of R ends within this position, so units are lowered one by one. With
            // 3 units at 2.00 and R of 5.00, two units give 1.99 each and move to a row at 0.01;
            // the last gives 1.02 and stays at 0.98. The row total is then 1.00, which is 6.00
            // less 5.00.
            while (R > Currency() && aPozycje.AsCurrency(S("Cena")) > kGrosz) {
                const Currency U = aPozycje.AsCurrency(S("Cena"));
                const Currency A = U - kGrosz;
                Currency taken, U2;
                if (R > A) {
                    taken = A;
                    R -= A;
                    U2 = kGrosz;
                } else {
                    taken = R;
                    U2 = U - R;
                    R = Currency();
                }
                const qint64 id = aPozycje.AsInteger(S("ID"));
                try {
                    aPozycje.Edit();
                    // Nothing is left to split off, so this row itself gets the lowered price. The
                    // loop then ends, as either R is zero or the price is 0.01.
                    if (aPozycje.AsCurrency(S("Ilosc")) <= kSztuka) {
                        aPozycje.SetCurrency(S("Cena"), U2);
                        aPozycje.SetInteger(S("RabatTyp"), 0);
                        aPozycje.SetCurrency(S("RabatWartosc"), aPozycje.AsCurrency(S("CenaBezRabatu")) - U2);
                        aPozycje.Post();
                        RozliczKupony(id, taken);
                        continue;
                    }
                    aPozycje.SetCurrency(S("Ilosc"), aPozycje.AsCurrency(S("Ilosc")) - kSztuka);
                    aPozycje.Post();
                } catch (...) {
                    aPozycje.Cancel();
                    throw;
                }
                // The split-off unit may have joined an existing row, so the coupon is settled
                // against the ID returned and not against the row it came from.
                const qint64 otrzymala = DodajPozycjeZRabatem(aPozycje, U2, taken, kSztuka);
                RozliczKupony(otrzymala, taken);
                // DodajPozycjeZRabatem may have moved the cursor; the loop condition and the next
                // unit read the price from this row.
                aPozycje.Locate(id);
            }
        }
        // Inside the transaction, so that price changes and merged rows are committed together.
        GrupowaniePozycjiIn(aPozycje);
        if (tx)
            tx->commitOrThrow();
        restore();
    } catch (...) {
        // The transaction is ended before restore, so that the refresh reads the rows as they are
        // after it and not the abandoned changes.
        tx.reset();
        // The first error is the one the caller hears of; a failed refresh only leaves the views on.
        try {
            restore();
        } catch (const std::exception &e) {
            TStackTrace::LogException(nullptr, QStringLiteral("TdmKuponyRabatowe"), QStringLiteral("Odświeżenie pozycji po błędzie"), &e);
            aPozycje.EnableControls();
        }
        throw;
    }
}

// Moves each link to the leader of its row's group and joins links of one coupon that meet there:
// links of 2.00 on row 101 and 1.50 on row 102, both led by 101, become one link of 3.50. Links to
// rows that are not in grupy are dropped at the end.
void TdmKuponyRabatowe::GrupowaniePozycji(const std::vector<std::pair<qint64, qint64>> &grupy)
{
    // grupy: (row ID, its group's leader)
    std::map<qint64, qint64> lider;
    std::set<qint64> liderzy;
    for (const auto &[id, group] : grupy) {
        lider[id] = group;
        liderzy.insert(group);
    }
    std::vector<std::unique_ptr<TKuponyRabatowePozDokRozch>> stare;
    stare.swap(m_powiazania);
    for (auto &l : stare) {
        const auto it = lider.find(l->PozDokRozchId);
        if (it != lider.end())
            l->PozDokRozchId = it->second;
        bool polaczone = false;
        for (const auto &n : m_powiazania) {
            if (n->KuponyRabatoweId == l->KuponyRabatoweId && n->PozDokRozchId == l->PozDokRozchId) {
                n->Kwota += l->Kwota;
                polaczone = true;
                break;
            }
        }
        if (!polaczone)
            m_powiazania.push_back(std::move(l));
    }
    std::erase_if(m_powiazania, [&](const auto &l) { return !liderzy.contains(l->PozDokRozchId); });
}

// Merges equal rows in two passes: first the quantities are added to the leaders through the
// dataset, then the other rows are deleted by SQL. Equal rows 5, 8 and 9 with quantities 1, 2 and
// 1 leave row 5 with 4.
void TdmKuponyRabatowe::GrupowaniePozycjiIn(TPozycje &aPozycje)
{
    if (!aPozycje.Active())
        aPozycje.Open();
    if (aPozycje.RecordCount() == 0)
        return;
    WidokiWstrzymane widoki(aPozycje);
    aPozycje.First();
    const QSqlDatabase db = sesja(aPozycje);
    const QVariant station = aPozycje.Value(S("StationID"));
    const QVariant parag = aPozycje.Value(S("ParagID"));

    // Rows equal in every listed column (nulls as 0 or empty) form a group led by its smallest ID.
    static const QStringList liczby = {S("StationID"), S("ParagID"), S("PozTowID"), S("TypPozTow"), S("TypDok"),
                                       S("RabatWartosc"), S("TankID"), S("Cena"), S("CenaBezRabatu"), S("MagazynID"),
                                       S("WKomplecieNaPozSprz"), S("Premiowany"), S("Polecajacy"), S("CenaBazowa"),
                                       S("RabatReczny"), S("KompletID"), S("CenaDystr")};
    // Columns in neither list do not keep rows apart: rows that differ only in those are merged,
    // and the leader's values remain.
    static const QStringList teksty = {S("Nazwa"), S("EAN"), S("Prize"), S("Award")};
    QStringList partycja;
    for (const QString &c : liczby)
        partycja << S("coalesce(%1,0)").arg(c);
    for (const QString &c : teksty)
        partycja << S("coalesce(%1,'')").arg(c);
    // The window function gives each row its leader without collapsing the rows, so the single
    // quantities stay readable. Rows that belong to a set are left out and are never merged by
    // themselves.
    db::SqlQuery q(db, S("select ID, min(ID) over (partition by ") + partycja.join(S(", "))
                           + S(") as GroupID, Ilosc, TypPozTow from Sprz_Pozycje where StationID = :StationID and ParagID = :ParagID "
                               "and coalesce(WKomplecieNaPozSprz,0) = 0 order by ID"));
    q.bind(S(":StationID"), station).bind(S(":ParagID"), parag);
    q.run();
    struct Wiersz
    {
        qint64 id, group;
        Currency ilosc;
        qint64 typ;
    };
    std::vector<Wiersz> wiersze;
    std::vector<std::pair<qint64, qint64>> grupy;
    while (q.next()) {
        wiersze.push_back({q.integer(S("id")), q.integer(S("groupid")), q.currency(S("ilosc")), q.integer(S("typpoztow"))});
        grupy.emplace_back(wiersze.back().id, wiersze.back().group);
    }
    // Runs while the rows to be merged still exist in the list, so their links can follow them to
    // the leader.
    GrupowaniePozycji(grupy);
    bool usuniete = false;
    // A row whose quantity its leader did not take stays on the receipt: deleting it would lose the quantity.
    std::set<qint64> zostaja;
    for (const Wiersz &w : wiersze) {
        if (w.id == w.group)
            continue;
        if (!aPozycje.Locate(w.group)) {
            zostaja.insert(w.id);
            continue;
        }
        try {
            aPozycje.Edit();
            aPozycje.SetCurrency(S("Ilosc"), aPozycje.AsCurrency(S("Ilosc")) + w.ilosc);
            aPozycje.Post();
        } catch (const std::exception &e) {
            aPozycje.Cancel();
            zostaja.insert(w.id);
            WriteDiscountLog(S("dmKuponyRabatowe.GrupowaniePozycjiIn: pozycja %1 zostaje osobno: %2")
                                 .arg(w.id)
                                 .arg(QString::fromUtf8(e.what())));
        }
    }
    for (const Wiersz &w : wiersze) {
        if (w.id == w.group || zostaja.count(w.id))
            continue;
        // Other rows refer to a row of this type through WKomplecieNaPozSprz; they are pointed to
        // the leader before the row goes, or they would refer to a deleted ID.
        if (w.typ == 16) {
            db::SqlQuery u(db, S("update sprz_pozycje set WKomplecieNaPozSprz = :WKomplecieNaPozSprzNew "
                                 "where WKomplecieNaPozSprz = :WKomplecieNaPozSprzOld"));
            u.bind(S(":WKomplecieNaPozSprzNew"), w.group).bind(S(":WKomplecieNaPozSprzOld"), w.id);
            u.run();
        }
        db::SqlQuery d(db, S("delete from Sprz_Pozycje where ID = :ID"));
        d.bind(S(":ID"), w.id);
        d.run();
        usuniete = true;
    }
    // The deletes went past the dataset, which would otherwise still show the merged rows.
    if (usuniete)
        aPozycje.Refresh();
}

// Books the coupons for the saved document. aPozycje must give both PozSprzID, the receipt row
// that the links were made for, and PozDokRozchID, the document row to store. The lists stay
// filled after the commit; Zeruj empties them.
void TdmKuponyRabatowe::Zapisz(TPozycje &aPozycje)
{
    if (m_kupony.empty() && m_powiazania.empty())
        return;
    const QSqlDatabase db = GetSession();
    // Inside the caller's transaction this is a savepoint of it; alone, the
    // coupons and their links are written together or not at all.
    db::Transaction t = db::Transaction::begin(db);
    for (const auto &k : m_kupony) {
        // Only while the coupon still has the amount: another workstation may have used it meanwhile.
        db::SqlQuery u(db, S("update KuponyRabatowe set DoWykorzystania = DoWykorzystania -:Wykorzystano "
                             "where KuponyRabatoweID = :KuponyRabatoweID and DoWykorzystania >= :Wykorzystano2"));
        u.bind(S(":Wykorzystano"), k->Wykorzystano).bind(S(":KuponyRabatoweID"), k->KuponyRabatoweId);
        u.bind(S(":Wykorzystano2"), k->Wykorzystano);
        u.run();
        // No row changed means that the amount is no longer there. The exception leaves before the
        // commit, so coupons already reduced in this loop are not booked either.
        if (u.numRowsAffected() == 0)
            throw EKuponyRabatowe(S("Kupon rabatowy %1 został już wykorzystany!").arg(k->Kod).toStdString());
    }
    if (!aPozycje.Active())
        aPozycje.Open();
    for (const auto &l : m_powiazania) {
        bool found = false;
        for (aPozycje.First(); !aPozycje.Eof(); aPozycje.Next()) {
            // In memory PozDokRozchId holds the ID of the receipt row, so it is compared with
            // PozSprzID, and only the insert below takes the document's own ID.
            if (aPozycje.AsInteger(S("PozSprzID")) == l->PozDokRozchId) {
                found = true;
                break;
            }
        }
        // A link whose receipt row has no counterpart in aPozycje is not stored, while the
        // coupon's amount stays reduced.
        if (!found)
            continue;
        db::SqlQuery i(db, S("insert into KuponyRabatowePozDokRozch (KuponyRabatoweID, PozDokRozchID, Kwota) "
                             "values (:KuponyRabatoweID, :PozDokRozchID, :Kwota)"));
        i.bind(S(":KuponyRabatoweID"), l->KuponyRabatoweId).bind(S(":PozDokRozchID"), aPozycje.Value(S("PozDokRozchID")));
        i.bind(S(":Kwota"), l->Kwota);
        i.run();
    }
    t.commitOrThrow();
}

} // namespace vask::discounts
