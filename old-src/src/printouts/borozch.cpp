/*
 * Lists the fuelling lines of a period, grouped by customer, department, vehicle or driver,
 * optionally subgrouped, with totals per product at three levels. SetParams keeps the criteria;
 * Open builds one query from them, reads the sorted rows into memory and works out consumption
 * from earlier odometer readings. Pomin and Nastepny then walk the rows as nested template blocks,
 * and TekstPola answers the numbered fields from the walk's current position. The walk only goes
 * forward and adds a row to the totals on reaching it, so Open must come first and the blocks must
 * be taken in nesting order. The database session and clock are shared file-wide.
 */
#include "printouts/borozch.h"

#include "admin/uprawnienia.h"
#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/listingsupport.h"
#include "sales/doctexts.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <mutex>

namespace vask::printouts {

// One document line as read by Open, with three values that the main query does not deliver:
// Spalanie, Grupa and Podgrupa.
struct TPrintSourceBORozch::TWiersz
{
    qint32 TypDok = 0;
    QString NrDok;
    Currency Ilosc, WartBrutto;
    QString PozTowNazwa;
    qint32 PozTowID = 0;
    qint64 LicznikKM = 0;
    QString KartaDrogowa, NazwiskoImie, NrEwid, NrRej, NrInw;
    QDateTime Data;
    QString DzialNazwa, DzialNr, KontrahNazwa, NIP, Regon, BOZlecenie;
    // 0 means no vehicle: such a row gets no history lookup and therefore no consumption.
    qint32 IDAuto = 0;
    // Quantity per 100 km since the previous fuelling; it keeps its initial value when there is no
    // usable earlier reading.
    Currency Spalanie;
    // Besides being printed, these texts are what Nastepny compares to find where a group or
    // subgroup ends.
    QString Grupa, Podgrupa;
};

namespace {

// Set through UstawSrodowiskoBORozch; Open takes its session from here and field 13 the current
// date.
TSrodowiskoListy g_srodowisko;

// The line's quantity less the quantity of the line it corrects, per unit
// (fuel is stored in hundredths of a litre), or whole litres of fuel with
// the short-name setting; the value at the line's price of that quantity.
const char *const kKolumny =
    "select ndr.id, ndr.nrdok, ndr.typdok, ndr.idauto,"
    " (case when pt.typpoztow = 1 then"
    "   case when :skrot then round(coalesce(pdr.ilosc, 0) / 100) - round(coalesce(kor.ilosc, 0) / 100)"
    "   else (coalesce(pdr.ilosc, 0) - coalesce(kor.ilosc, 0)) / 100 end"
    "  else coalesce(pdr.ilosc, 0) - coalesce(kor.ilosc, 0) end) as ilosc,"
    " (round(coalesce(pdr.cenajed, 0) / 100.0 * (case when pt.typpoztow = 1 then"
    "   case when :skrot then round(coalesce(pdr.ilosc, 0) / 100) else coalesce(pdr.ilosc, 0) / 100 end"
    "  else coalesce(pdr.ilosc, 0) end), 2)"
    "  - coalesce(round(kor.cenajed / 100.0 * (case when pt.typpoztow = 1 then"
    "   case when :skrot then round(kor.ilosc / 100) else kor.ilosc / 100 end"
    "  else kor.ilosc end), 2), 0)) as wartbrutto,"
    " (case when :skrot then pt.nazwaskr else pt.nazwa end) as poztownazwa, pdr.poztowid,"
    " coalesce(ndr.licznikkm, 0) as licznikkm, ndr.kartadrogowa,"
    " trim(coalesce(k.nazwisko, '') || ' ' || coalesce(k.imie, '')) as nazwiskoimie, k.nrewid,"
    " a.nrrej, a.nrinw, ndr.data, d.nazwa as dzialnazwa, d.nr as dzialnr, kon.nazwa as kontrahnazwa,"
    " kon.nip, kon.regon, ta.bozlecenie"
    " from nagldokrozch ndr"
    " join pozdokrozch pdr on pdr.nagldokrozchid = ndr.id"
    " join poztow pt on pt.id = pdr.poztowid"
    " left join bokierowca k on k.id = ndr.idkierowca"
    " left join auto a on a.id = ndr.idauto"
    " left join bodzial d on d.id = ndr.kontoid"
    " left join kontrahent kon on kon.id = ndr.kontrahid"
    " left join pozdokrozch kor on kor.id = pdr.dodid"
    " left join poztrsprz pts on pts.id = pdr.poztransakcid"
    " left join tankarch ta on ta.poztrsprzid = pts.id and pts.id <> 0"
    " where ndr.data between :od and :do";

// A card number that is there and is not "0".
const char *const kNaKarty =
    " and ((coalesce(ndr.nrkartakierowca, '') not in ('', '0')) or (coalesce(ndr.nrkartaauto, '') not in ('', '0')))"
    " and ndr.typdok <> 18";

// The ordering of the groups by kind and group order, of the subgroups by
// their order; fixed texts only.
QStringList porzadek(const TPSBORozch &p)
{
    // Group breaks are found by comparing neighbouring rows, so the order has to bring the rows of
    // a group together. Kryt 2, SortOut 4, SortIn 3 and SortInIn 2 give "dzialnr, nrinw, data,
    // pt.indtow". Kryt 5 to 8 add no group key, since they filter on a chosen customer,
    // department, vehicle or driver.
    QStringList k;
    switch (p.Kryt) {
    case 1:
        if (p.SortOut == 1)
            k << QStringLiteral("kontrahnazwa");
        else if (p.SortOut == 2)
            k << QStringLiteral("nip") << QStringLiteral("regon");
        break;
    case 2:
        if (p.SortOut == 3)
            k << QStringLiteral("dzialnazwa");
        else if (p.SortOut == 4)
            k << QStringLiteral("dzialnr");
        break;
    case 3:
        if (p.SortOut == 5)
            k << QStringLiteral("nrrej");
        else if (p.SortOut == 6)
            k << QStringLiteral("nrinw");
        break;
    case 4:
        if (p.SortOut == 7)
            k << QStringLiteral("nrewid");
        else if (p.SortOut == 8)
            k << QStringLiteral("nazwiskoimie");
        break;
    default: break;
    }
    if (p.SortIn == 3)
        k << (p.SortInIn == 2 ? QStringLiteral("nrinw") : QStringLiteral("nrrej"));
    else if (p.SortIn == 2)
        k << (p.SortInIn == 4 ? QStringLiteral("nazwiskoimie") : QStringLiteral("nrewid"));
    // Added in every case, so the "order by" that Open writes in front is never left without a
    // column.
    k << QStringLiteral("data") << QStringLiteral("pt.indtow");
    return k;
}

// Each part that is there, the second and third after a blank.
QString zloz(const QString &a, const QString &b, const QString &c = QString())
{
    // The first part is taken as it is, so an empty one leaves a leading blank: "" and "X" give "
    // X".
    QString t = a;
    for (const QString *s : {&b, &c})
        if (!s->isEmpty())
            t += QLatin1Char(' ') + *s;
    return t;
}

QString maska(Currency c, const char *m)
{
    return numtext::formatCurrency(c, QString::fromLatin1(m));
}

// Both registered ids use the same source class; the id decides just which template name is
// loaded.
quint16 BORozchTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    s = new TPrintSourceBORozch(id, c.Printer);
    WzorzecListy(id == WydrukBORozchZlecenie ? QStringLiteral("BORozch_zlecenie") : QStringLiteral("BORozch"), s, image,
                 tokens);
    return 0;
}

} // namespace

// The fixed text already ends inside its where clause, so each condition added here or in Open
// must begin with " and". For fuel, a line of 4500 at price 650 that corrects one of 4000 at 650
// gives 45 - 40 = 5 litres and 292.50 - 260.00 = 32.50. Without allDoc, the rows are chosen by a
// driver or vehicle card number instead of by document type.
QString ZapytanieBORozch(bool allDoc)
{
    return QString::fromLatin1(kKolumny)
           + (allDoc ? QStringLiteral(" and ndr.typdok in (3, 4, 29, 30)") : QString::fromLatin1(kNaKarty));
}

// Accepts whole numbers separated by any mix of blanks and commas: "12, 7 ,,7" gives 12, 7, 7,
// with order and duplicates kept. Empty text, separators alone, a sign or any other character give
// nullopt.
std::optional<QList<qint32>> ListaKontrahentow(const QString &text)
{
    static const QRegularExpression wzor(QStringLiteral("^[\\s,]*\\d+([\\s,]+\\d+)*[\\s,]*$"));
    if (!wzor.match(text).hasMatch())
        return std::nullopt;
    QList<qint32> ids;
    static const QRegularExpression sep(QStringLiteral("[\\s,]+"));
    for (const QString &s : text.split(sep, Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 id = s.toInt(&ok);
        // The pattern does not limit the number of digits, so a value beyond 32 bits, such as
        // 3000000000, gets this far and rejects the whole list.
        if (!ok)
            return std::nullopt;
        ids << id;
    }
    return ids;
}

QString BladListyKontrahentow()
{
    return QStringLiteral("Nieprawidłowa lista kontrahentów.");
}

QString TytulBORozch(int kryt)
{
    switch (kryt) {
    case 1: return QStringLiteral("Wszystkie tankowania wg kontrahentów");
    case 2: return QStringLiteral("Wszystkie tankowania wg działów");
    case 3: return QStringLiteral("Wszystkie tankowania wg samochodów");
    case 4: return QStringLiteral("Wszystkie tankowania wg kierowców");
    case 5: return QStringLiteral("Wszystkie tankowania dla jednego kontrahenta");
    case 6: return QStringLiteral("Wszystkie tankowania dla jednego działu");
    case 7: return QStringLiteral("Wszystkie tankowania dla jednego samochodu");
    case 8: return QStringLiteral("Wszystkie tankowania dla jednego kierowcy");
    default: return QString();
    }
}

TPrintSourceBORozch::TPrintSourceBORozch(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

// Defined here because TWiersz is complete only in this file, and destroying the stored rows needs
// the full type.
TPrintSourceBORozch::~TPrintSourceBORozch() = default;

// Copies the caller's record, so Open and the fields work on the copy. A null record is refused.
bool TPrintSourceBORozch::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TPSBORozch *>(record);
    // Cleared first, so that a list from an earlier call cannot affect this one. It stays empty
    // for a blank KrytString, and Open then filters on the single customer in KrytData.
    m_kontrahenci.clear();
    if (m_p.Kryt == 5 && !m_p.KrytString.trimmed().isEmpty()) {
        const auto ids = ListaKontrahentow(m_p.KrytString);
        // The engine answers -3; the caller shows BladListyKontrahentow.
        if (!ids)
            return false;
        m_kontrahenci = *ids;
    }
    TRegAccess *g = GlobalRegAccess();
    m_skrot = g && g->ReadBool(QStringLiteral("Raporty"), QStringLiteral("BORozchLitryNazwaSkr"), false);
    return true;
}

// Runs the query, fills in the consumption and places the walk on the first row.
void TPrintSourceBORozch::Open()
{
    // A customer list prints full names and exact quantities.
    const bool skrot = m_skrot && m_kontrahenci.isEmpty();
    QString sql = ZapytanieBORozch(m_p.AllDoc);
    // Kryt 1 to 4 cover all customers, departments, vehicles or drivers and add no condition here.
    switch (m_p.Kryt) {
    case 5:
        sql += m_kontrahenci.isEmpty() ? QStringLiteral(" and kon.id = :kryt") : QStringLiteral(" and kon.id = any(:ids)");
        break;
    case 6: sql += QStringLiteral(" and ndr.kontoid = :kryt"); break;
    case 7: sql += QStringLiteral(" and ndr.idauto = :kryt"); break;
    case 8: sql += QStringLiteral(" and ndr.idkierowca = :kryt"); break;
    default: break;
    }
    // The product filter is dropped when a customer list is given, even if PaliwoID is set.
    if (m_p.PaliwoID > 0 && m_kontrahenci.isEmpty())
        sql += QStringLiteral(" and pdr.poztowid = :tow");
    TRegAccess *g = GlobalRegAccess();
    const bool vip = g && g->ReadBool(QStringLiteral("BO"), QStringLiteral("VIP"), false);
    // A line without a driver is no VIP driver's.
    if (vip && !SprawdzUprawnienia(Right::all(64, 0x2)))
        sql += QStringLiteral(" and coalesce(k.vip, 0) = 0");
    sql += QStringLiteral(" order by ") + porzadek(m_p).join(QStringLiteral(", "));

    const QSqlDatabase db = g_srodowisko.Sesja();
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":skrot"), skrot).bind(QStringLiteral(":od"), m_p.OdData).bind(QStringLiteral(":do"), m_p.DoData);
    // The optional placeholders depend on the branches above, so the finished text decides which
    // values are bound. With a customer list, for instance, it contains :ids but neither :kryt nor
    // :tow.
    if (sql.contains(QLatin1String(":kryt")))
        q.bind(QStringLiteral(":kryt"), m_p.KrytData);
    if (sql.contains(QLatin1String(":ids")))
        q.bindArray(QStringLiteral(":ids"), m_kontrahenci);
    if (sql.contains(QLatin1String(":tow")))
        q.bind(QStringLiteral(":tow"), m_p.PaliwoID);
    q.run();
    m_wiersze.clear();
    QSet<qint32> auta;
    while (q.next()) {
        TWiersz w;
        w.TypDok = qint32(q.integer(QStringLiteral("typdok")));
        w.NrDok = q.text(QStringLiteral("nrdok"));
        w.Ilosc = q.currency(QStringLiteral("ilosc"));
        w.WartBrutto = q.currency(QStringLiteral("wartbrutto"));
        w.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
        w.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        w.LicznikKM = q.integer(QStringLiteral("licznikkm"));
        w.KartaDrogowa = q.text(QStringLiteral("kartadrogowa"));
        w.NazwiskoImie = q.text(QStringLiteral("nazwiskoimie"));
        w.NrEwid = q.text(QStringLiteral("nrewid"));
        w.NrRej = q.text(QStringLiteral("nrrej"));
        w.NrInw = q.text(QStringLiteral("nrinw"));
        w.Data = q.dateTime(QStringLiteral("data"));
        w.DzialNazwa = q.text(QStringLiteral("dzialnazwa"));
        w.DzialNr = q.text(QStringLiteral("dzialnr"));
        w.KontrahNazwa = q.text(QStringLiteral("kontrahnazwa"));
        w.NIP = q.text(QStringLiteral("nip"));
        w.Regon = q.text(QStringLiteral("regon"));
        w.BOZlecenie = q.text(QStringLiteral("bozlecenie"));
        w.IDAuto = qint32(q.integer(QStringLiteral("idauto")));
        // Both texts are built from the fields read above, so they have to come after them.
        w.Grupa = tekstGrupy(w);
        w.Podgrupa = tekstPodgrupy(w);
        if (w.IDAuto != 0)
            auta.insert(w.IDAuto);
        m_wiersze.push_back(std::move(w));
    }

    // The vehicles' fuellings on the vehicle card before the period's end, once
    // for the whole listing: each line's previous reading is looked up here.
    if (!auta.isEmpty()) {
        // There is no lower date limit, because the fuelling before a vehicle's first row may lie
        // before the period. The strict upper limit loses nothing: a predecessor must be earlier
        // than its row, and no row is later than DoData.
        db::SqlQuery h(db, QStringLiteral(
                               "select n.idauto, p.poztowid, n.data, coalesce(n.licznikkm, 0) as licznikkm"
                               " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
                               " where n.idauto = any(:auta) and n.data < :do and coalesce(n.nrkartaauto, '') <> ''"));
        h.bindArray(QStringLiteral(":auta"), QList<qint32>(auta.begin(), auta.end()));
        h.bind(QStringLiteral(":do"), m_p.DoData);
        h.run();
        std::map<std::pair<qint32, qint32>, std::vector<std::pair<QDateTime, qint64>>> historia;
        while (h.next())
            historia[{qint32(h.integer(QStringLiteral("idauto"))), qint32(h.integer(QStringLiteral("poztowid")))}]
                .emplace_back(h.dateTime(QStringLiteral("data")), h.integer(QStringLiteral("licznikkm")));
        // In time order; a fuelling listed twice (two lines of the product) is harmless.
        for (auto &[klucz, lista] : historia)
            std::sort(lista.begin(), lista.end());
        // The history is kept per vehicle and product, so a fuelling with another product does not
        // count as the previous one.
        for (TWiersz &w : m_wiersze) {
            if (w.IDAuto == 0)
                continue;
            const auto it = historia.find({w.IDAuto, w.PozTowID});
            if (it == historia.end())
                continue;
            const auto &lista = it->second;
            // Finds the first entry not earlier than the row; the one before it is strictly
            // earlier, so a row never takes its own reading as the previous one. The pairs are
            // sorted by time and then by reading, so among entries of the same moment the highest
            // reading is used.
            const auto po = std::lower_bound(lista.begin(), lista.end(), w.Data,
                                             [](const auto &e, const QDateTime &d) { return e.first < d; });
            if (po == lista.begin())
                continue;
            // Of several fuellings at one moment the latest in the list stands.
            const qint64 poprzedni = std::prev(po)->second;
            // A reading of zero or less counts as unknown, and a counter that did not rise would
            // make the divisor zero or negative.
            if (poprzedni <= 0 || w.LicznikKM <= poprzedni)
                continue;
            // With 40 litres, a reading of 10500 and a previous one of 10000 this is 40 * 100 /
            // 500 = 8 per 100 km.
            w.Spalanie = w.Ilosc.mulDiv(Currency::fromInt(100), Currency::fromInt(w.LicznikKM - poprzedni));
        }
    }

    m_biezacy = 0;
    m_sumyPodgrupy.clear();
    m_sumyGrupy.clear();
    m_sumyRazem.clear();
    m_grupa = m_poprzedniaGrupa = m_podgrupa = m_poprzedniaPodgrupa = QString();
    // The first row is made current and counted here, because Nastepny(3) moves on before it adds.
    // Without this step the first row would be missing from all three totals.
    if (!m_wiersze.empty()) {
        m_grupa = m_poprzedniaGrupa = m_wiersze.front().Grupa;
        m_podgrupa = m_poprzedniaPodgrupa = m_wiersze.front().Podgrupa;
        dodaj(m_wiersze.front());
    }
    m_otwarty = true;
}

void TPrintSourceBORozch::Close()
{
    m_wiersze.clear();
    m_otwarty = false;
}

// The part chosen by SortOut comes first, in line with the sort key from porzadek. Kryt 5 to 8 use
// the same texts as 1 to 4.
QString TPrintSourceBORozch::tekstGrupy(const TWiersz &w) const
{
    switch (m_p.Kryt) {
    case 1:
    case 5:
        return m_p.SortOut == 1 ? zloz(w.KontrahNazwa, w.NIP, w.Regon) : zloz(w.NIP, w.Regon, w.KontrahNazwa);
    case 2:
    case 6: return m_p.SortOut == 4 ? zloz(w.DzialNr, w.DzialNazwa) : zloz(w.DzialNazwa, w.DzialNr);
    case 3:
    case 7: return m_p.SortOut == 6 ? zloz(w.NrInw, w.NrRej) : zloz(w.NrRej, w.NrInw);
    case 4:
    case 8: return m_p.SortOut == 7 ? zloz(w.NrEwid, w.NazwiskoImie) : zloz(w.NazwiskoImie, w.NrEwid);
    default: return QString();
    }
}

QString TPrintSourceBORozch::tekstPodgrupy(const TWiersz &w) const
{
    if (m_p.SortIn == 2)
        return m_p.SortInIn == 3 ? zloz(w.NrEwid, w.NazwiskoImie) : zloz(w.NazwiskoImie, w.NrEwid);
    if (m_p.SortIn == 3)
        return m_p.SortInIn == 2 ? zloz(w.NrInw, w.NrRej) : zloz(w.NrRej, w.NrInw);
    // The same text for every row, so without a second criterion each group consists of one
    // subgroup.
    return QStringLiteral(" ");
}

// Adds the row to the subgroup, group and overall totals at once, so it must be called exactly
// once per row. Products are told apart by the printed name and keep the order in which they first
// appear; two products with the same name share one total.
void TPrintSourceBORozch::dodaj(const TWiersz &w)
{
    for (TSumy *lista : {&m_sumyPodgrupy, &m_sumyGrupy, &m_sumyRazem}) {
        auto it = std::find_if(lista->begin(), lista->end(), [&](const TSuma &s) { return s.Nazwa == w.PozTowNazwa; });
        if (it == lista->end())
            it = lista->insert(lista->end(), TSuma{w.PozTowNazwa, {}, {}});
        it->Ilosc += w.Ilosc;
        it->Wartosc += w.WartBrutto;
    }
}

// Null once the walk has passed the last row, and for an empty listing; callers test for it.
const TPrintSourceBORozch::TWiersz *TPrintSourceBORozch::wiersz() const
{
    return m_biezacy < m_wiersze.size() ? &m_wiersze[m_biezacy] : nullptr;
}

const TPrintSourceBORozch::TSumy *TPrintSourceBORozch::sumyBloku(int blok) const
{
    switch (blok) {
    case 4: return &m_sumyPodgrupy;
    case 5: return &m_sumyGrupy;
    case 6: return &m_sumyRazem;
    default: return nullptr;
    }
}

bool TPrintSourceBORozch::SkipBlock(const TBlockToken &token)
{
    return Pomin(token.Number());
}

bool TPrintSourceBORozch::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(token.Number());
}

// Answers true when the block is to be left out, which applies to every block until Open has run
// and again after Close.
bool TPrintSourceBORozch::Pomin(int blok)
{
    if (!m_otwarty)
        return true;
    switch (blok) {
    case 1:
    case 2:
    case 3: return m_wiersze.empty();
    case 4:
    case 5:
    case 6: {
        // Starts the totals list of this block from its first product. Nastepny and the totals
        // fields rely on this position, so this call has to precede them.
        m_lista = sumyBloku(blok);
        m_pozycja = 0;
        m_pierwsza = true;
        return m_lista->empty();
    }
    case 104:
    // With SortIn 1 the blocks that belong to a subgroup are dropped.
    case 204: return m_p.SortIn == 1;
    default: return false;
    }
}

// Moves a block to its next record and answers true when there is none. For rows A/x, A/x, A/y,
// B/x, Open counts the first and block 3 the second, then stops at y. Block 2 starts y and counts
// the third; block 3 stops at B, and so does block 2. Block 1 then starts B and counts the fourth.
// A row that ends an inner block is thus left for the outer one to count.
bool TPrintSourceBORozch::Nastepny(int blok)
{
    switch (blok) {
    case 1: {
        // Cleared even when no group follows, so the group's totals must be printed before this
        // call; the same holds for the subgroup totals in block 2. The overall totals are cleared
        // only in Open.
        m_sumyGrupy.clear();
        const TWiersz *w = wiersz();
        if (!w)
            return true;
        m_poprzedniaGrupa = m_grupa;
        m_grupa = w->Grupa;
        m_poprzedniaPodgrupa = m_podgrupa;
        m_podgrupa = w->Podgrupa;
        dodaj(*w);
        return false;
    }
    case 2: {
        m_sumyPodgrupy.clear();
        const TWiersz *w = wiersz();
        if (!w || w->Grupa != m_grupa)
            return true;
        m_poprzedniaPodgrupa = m_podgrupa;
        m_podgrupa = w->Podgrupa;
        dodaj(*w);
        return false;
    }
    case 3: {
        ++m_biezacy;
        const TWiersz *w = wiersz();
        // The group is compared too, because the same subgroup text can continue into the next
        // group, for example one vehicle used by two customers.
        if (!w || w->Podgrupa != m_podgrupa || w->Grupa != m_grupa)
            return true;
        dodaj(*w);
        return false;
    }
    case 4:
    case 5:
    case 6:
        // The position stays on the last product at the end, so it remains a valid index.
        if (!m_lista || m_pozycja + 1 >= m_lista->size())
            return true;
        ++m_pozycja;
        m_pierwsza = false;
        return false;
    default: return true;
    }
}

void TPrintSourceBORozch::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// Answers a field by its number. Totals and headings come first because they need no current row;
// after the last row they still have to print, while the row fields give an empty text.
QString TPrintSourceBORozch::TekstPola(int nr) const
{
    const char *data = "dd.MM.yyyy";
    const char *czas = "hh:mm";
    // The same condition as in Open, so that quantities rounded to whole litres by the query are
    // also printed without decimals.
    const char *ilosc = m_skrot && m_kontrahenci.isEmpty() ? ",0" : ",0.000";
    const auto suma = [&](int blok) -> const TSuma * {
        // Null unless this block's list is the one last started by Pomin, so a field of another
        // totals block shows no foreign figures.
        return m_lista == sumyBloku(blok) && m_pozycja < m_lista->size() ? &(*m_lista)[m_pozycja] : nullptr;
    };
    switch (nr) {
    case 1: return m_p.OdData.toString(QLatin1String(data));
    case 2: return m_p.OdData.toString(QLatin1String(czas));
    case 3: return m_p.DoData.toString(QLatin1String(data));
    case 4: return m_p.DoData.toString(QLatin1String(czas));
    case 11: return contractors::DaneAjenta(0);
    case 13: return contractors::MiastoWystawienia() + QStringLiteral(": ") + g_srodowisko.Teraz().toString(QLatin1String(data));
    case 50: return TytulBORozch(m_p.Kryt);
    case 99: {
        const TRecUzytkownikDesc u = UzytkownikDesc();
        return zloz(u.Imie, u.Nazwisko);
    }
    case 100: return m_grupa;
    // Taken from the stored text and not from wiersz(), which already points at the next
    // subgroup's row, or past the end, when the totals are printed.
    case 200: return m_podgrupa;
    case 400:
        // The label stands beside the first product only; further products of the same total get a
        // blank.
        return m_pierwsza && m_lista == &m_sumyPodgrupy ? QStringLiteral("RAZEM ") + m_podgrupa : QStringLiteral(" ");
    case 500: return m_pierwsza && m_lista == &m_sumyGrupy ? QStringLiteral("RAZEM ") + m_grupa : QStringLiteral(" ");
    case 600: return m_pierwsza && m_lista == &m_sumyRazem ? QStringLiteral("RAZEM") : QStringLiteral(" ");
    case 460:
    case 560:
    case 660: {
        // The hundreds digit is the block number: 460 gives 4, the subgroup totals, and 660 gives
        // 6, the overall ones.
        const TSuma *s = suma(nr / 100);
        return s ? s->Nazwa : QString();
    }
    case 470:
    case 570:
    case 670: {
        const TSuma *s = suma(nr / 100);
        return s ? maska(s->Ilosc, ilosc) : QStringLiteral(" ");
    }
    case 480:
    case 580:
    case 680: {
        const TSuma *s = suma(nr / 100);
        return s ? maska(s->Wartosc, ",0.00") : QStringLiteral(" ");
    }
    default: break;
    }
    const TWiersz *w = wiersz();
    if (!w)
        return QString();
    switch (nr) {
    case 5: return sales::SkrotTypuDokumentu(quint16(w->TypDok));
    case 300: return w->NrRej;
    case 310: return w->NrInw;
    case 320: return w->NrEwid;
    case 322: return w->NrDok;
    case 325: return QString::number(w->LicznikKM);
    case 326: return w->KartaDrogowa;
    case 327: return w->BOZlecenie;
    case 328: return maska(w->Spalanie, "0.00");
    case 330: return w->NazwiskoImie;
    case 340: return w->Data.toString(QLatin1String(data));
    case 350: return w->Data.toString(QLatin1String(czas));
    case 360: return w->PozTowNazwa;
    case 370: return maska(w->Ilosc, ilosc);
    case 380: return maska(w->WartBrutto, ",0.00");
    default: return QString();
    }
}

// Can be called repeatedly, also from several threads; the two templates are registered once.
void RejestrujBORozch()
{
    static std::once_flag raz;
    std::call_once(raz, [] {
        RegisterPrintTemp(WydrukBORozch, BORozchTemp);
        RegisterPrintTemp(WydrukBORozchZlecenie, BORozchTemp);
    });
}

void UstawSrodowiskoBORozch(const QSqlDatabase &session, const Clock *clock)
{
    g_srodowisko.Ustaw(session, clock);
}

} // namespace vask::printouts

