/*
 * Feeds the goods card with an item's data read straight from the database and shows the documents
 * behind its stock history. The query methods share one session handle and keep no results, so a
 * call sees the data as it stands at that moment. Small lookups go through shared helpers that run
 * a statement and copy the rows, while batches, receipts and issues are computed in larger
 * statements whose column aliases must match the names read afterwards. The rows of Przychody and
 * Rozchody are later handed to PokazPrzych and PokazRozchod, which choose the printout by the
 * row's document kind or transaction type. The one write is the single-column update, limited to
 * names that kolumnaMakra knows.
 */
#include "goods/card/dmedpoztow.h"

#include "core/util/rounding.h"
#include "db/records/odakodkreskowy.h"
#include "db/records/odavat.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "goods/card/modulprzegladdr.h"
#include "goods/dictionaries/stawkivat.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

namespace vask::goods {

namespace {

// The column a macro name stands for; nothing else is ever written.
QString kolumnaMakra(const QString &makro)
{
    // The result is a literal of this function and not the caller's text, because zmien pastes it
    // into the statement as a column name.
    if (makro.compare(QLatin1String("CenaSprzedazy"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("cenasprzedazy");
    // A null string marks an unknown name; zmien then returns false before any SQL is built.
    return {};
}

} // namespace

// The exempt rate ignores 'war' and gives "E -  ZW" with two blanks, one from the separator and
// one from the text after it. For the others the rate goes to the formatter in hundredths, so
// 23.00 per cent is passed as 2300.
QString TdmEdPozTow::OpisVAT(int symbol, Currency war)
{
    // With a rate of 0 the exempt rate's letter is a plain E.
    const QString litera = symbol == SymbolVAT::ZW ? QStringLiteral("E") : LiteraVAT(symbol);
    if (symbol == SymbolVAT::ZW)
        return litera + QStringLiteral(" - ") + QStringLiteral(" ZW");
    return litera + QStringLiteral(" - ") + TekstWartosciStawki(war.toHundredths()) + QStringLiteral("%");
}

// The rows are read without an order by, since the wanted order depends on the symbol's key, which
// is computed here and not in SQL.
QList<TVatPozycja> TdmEdPozTow::quVAT()
{
    const auto &opis = db::TVATDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList() + QStringLiteral(" from vat where aktywna <> 0"));
    q.run();
    const db::RowReader kolumny(opis, q);
    QList<TVatPozycja> out;
    while (q.next()) {
        db::TRecVAT r;
        opis.read(kolumny, q, r);
        TVatPozycja v;
        v.ID = r.ID;
        v.Symbol = r.Symbol;
        // The rate is stored in hundredths of a per cent: 2300 becomes 23.00.
        v.WAR = Currency::fromHundredths(r.Wartosc);
        v.Opis = OpisVAT(v.Symbol, v.WAR);
        out << v;
    }
    // Rates with equal keys stay in the order the database returned them, which the query does not
    // fix.
    std::stable_sort(out.begin(), out.end(), [](const TVatPozycja &a, const TVatPozycja &b) {
        return KluczSortowaniaVAT(a.Symbol) < KluczSortowaniaVAT(b.Symbol);
    });
    return out;
}

// The table holds codes of several kinds and recid repeats between them, so tableid = 2 must stay
// in the condition; without it the weight codes of tables 110 to 112 with the same recid would be
// listed too.
QList<TKodKreskPozycja> TdmEdPozTow::quKodKresk(qint32 recId)
{
    const auto &opis = db::TKodKreskDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList()
                             + QStringLiteral(" from kodkreskowy where tableid = 2 and recid = :id order by kodkresk"));
    q.bind(QStringLiteral(":id"), recId);
    q.run();
    const db::RowReader kolumny(opis, q);
    QList<TKodKreskPozycja> out;
    while (q.next()) {
        db::TRecKodKresk r;
        opis.read(kolumny, q, r);
        out << TKodKreskPozycja{r.ID, r.KodKresk, r.Ilosc};
    }
    return out;
}

// The sum is the quantity as stored, with negative batches included. For items of typpoztow 1 that
// means hundredths, whereas quPozMag divides by 100: a batch stored as 2500 counts as 2500 here
// and shows as 25 there. An item without batches gives 0.
Currency TdmEdPozTow::GetAktStan(qint32 pozTowId)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(ilosc), 0) from pozmag where poztowid = :id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    q.run();
    return q.next() ? q.currency(0) : Currency();
}

// Asks for one batch above zero, which is not the same as a positive GetAktStan: batches of 5 and
// -5 sum to 0, yet this returns true.
bool TdmEdPozTow::CzyNaMag(qint32 PozTowId)
{
    db::SqlQuery q(m_db, QStringLiteral("select 1 from pozmag where poztowid = :id and ilosc > 0 limit 1"));
    q.bind(QStringLiteral(":id"), PozTowId);
    q.run();
    return q.next();
}

// Both conditions must meet in one batch. If batch 10 is newer than batch 11, the lowest number
// and the oldest date belong to different batches, the inner select finds nothing and coalesce
// takes the item's price. The same happens when the batch has no price. Prices are stored in
// hundredths, so 599 comes back as 5.99.
Currency TdmEdPozTow::GetCenaSprzedazy(qint32 PozTowId)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select round(coalesce((select m.cenasprzedazy / 100.0 from pozmag m where m.poztowid = p.id and m.ilosc > 0 "
        "  and m.id = (select min(b.id) from pozmag b where b.poztowid = p.id and b.ilosc > 0) "
        "  and m.datapowstania = (select min(b.datapowstania) from pozmag b where b.poztowid = p.id and b.ilosc > 0)), "
        "  p.cenasprzedazy / 100.0), 4) from poztow p where p.id = :id"));
    q.bind(QStringLiteral(":id"), PozTowId);
    q.run();
    return q.next() ? q.currency(0) : Currency();
}

// Items of typpoztow 1 keep quantities in hundredths, so they get two decimals whatever their
// decnum says. A missing item gives 0.
qint32 TdmEdPozTow::GetDecNum(qint32 PozTowId)
{
    db::SqlQuery q(m_db, QStringLiteral("select case when typpoztow = 1 then 2 else decnum end from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), PozTowId);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

QString TdmEdPozTow::GetNazwaTowaru(qint32 PozTowId)
{
    db::SqlQuery q(m_db, QStringLiteral("select nazwa from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), PozTowId);
    q.run();
    return q.next() ? q.text(0) : QString();
}

// Shared body of the ZmienWPozTow overloads, which differ in the type of the bound value. A column
// name cannot be a bind parameter, so it is joined into the text, while the value and the id are
// bound.
template<typename T>
bool TdmEdPozTow::zmien(qint32 id, const QString &makro, const T &wartosc)
{
    const QString kolumna = kolumnaMakra(makro);
    if (kolumna.isEmpty())
        return false;
    db::SqlQuery q(m_db, QStringLiteral("update poztow set ") + kolumna + QStringLiteral(" = :w where id = :id"));
    q.bind(QStringLiteral(":w"), wartosc).bind(QStringLiteral(":id"), id);
    q.run();
    // Rows are counted by the id they match, so writing the value already stored still returns
    // true; false here means that no item has this id.
    return q.numRowsAffected() > 0;
}

bool TdmEdPozTow::ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, qint32 Wartosc)
{
    return zmien(PozTowId, MakroKolumna, Wartosc);
}

bool TdmEdPozTow::ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, const QString &Wartosc)
{
    return zmien(PozTowId, MakroKolumna, Wartosc);
}

bool TdmEdPozTow::ZmienWPozTow(qint32 PozTowId, const QString &MakroKolumna, Currency Wartosc)
{
    // The listed columns are integers: the amount rounded half away from zero.
    return zmien(PozTowId, MakroKolumna, CurrRawToInt(Wartosc));
}

// PostgreSQL keeps unquoted names in lower case, so both arguments are lowered and may be given in
// any case. Only the session's current schema is searched, which keeps a table of the same name
// elsewhere from answering.
qint32 TdmEdPozTow::GetDataLength(const QString &table, const QString &column)
{
    db::SqlQuery q(m_db, QStringLiteral("select character_maximum_length from information_schema.columns "
                                        "where table_schema = current_schema() and table_name = lower(:t) "
                                        "and column_name = lower(:c)"));
    q.bind(QStringLiteral(":t"), table).bind(QStringLiteral(":c"), column);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

} // namespace vask::goods

// ---- lookup lists, stock batches, history, weight codes -----------------

namespace vask::goods {

namespace {

// The statement has to return columns named id and nazwa; nazwaskr and jedzakid are optional. The
// parameter is bound only when the text contains :id, so lists with and without a condition can
// share this function.
QList<TSlownikPozycja> lista(QSqlDatabase db, const QString &sql, qint32 id = 0)
{
    db::SqlQuery q(db, sql);
    if (sql.contains(QLatin1String(":id")))
        q.bind(QStringLiteral(":id"), id);
    q.run();
    QList<TSlownikPozycja> out;
    const QSqlRecord kolumny = q.record();
    const int cId = kolumny.indexOf(QStringLiteral("id"));
    const int cNazwa = kolumny.indexOf(QStringLiteral("nazwa"));
    const int cNazwaSkr = kolumny.indexOf(QStringLiteral("nazwaskr"));
    const int cJedZakId = kolumny.indexOf(QStringLiteral("jedzakid"));
    while (q.next()) {
        TSlownikPozycja p;
        p.ID = qint32(q.integer(cId));
        p.Nazwa = q.text(cNazwa);
        // indexOf gives -1 for a column that was not selected, and the field then keeps its
        // default.
        if (cNazwaSkr >= 0)
            p.NazwaSkr = q.text(cNazwaSkr);
        if (cJedZakId >= 0)
            p.JedZakID = qint32(q.integer(cJedZakId));
        out << p;
    }
    return out;
}

// Returns the first column of the first row, or an empty string without a row. The id is bound
// unconditionally, so each statement passed in must contain :id.
QString jedenTekst(QSqlDatabase db, const QString &sql, qint32 id)
{
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? q.text(0) : QString();
}

// 'where' goes into the statement as it is, so callers must pass fixed text and hand the item's id
// over as :r. The id as second sort key gives rows with equal codes a fixed order, on which
// sqPTUwagi relies when it takes the first one.
QList<TKodWagowyPozycja> kodyWagowe(QSqlDatabase db, const QString &where, qint32 recId)
{
    // OPCJE is a column the code record does not carry.
    const auto &opis = db::TKodKreskDAccess::Desc();
    db::SqlQuery q(db, QStringLiteral("select ") + opis.selectList()
                           + QStringLiteral(", coalesce(opcje, 0) as opcje from kodkreskowy where ") + where
                           + QStringLiteral(" order by kodkresk, id"));
    // Conditions without :r ignore recId; their callers pass 0.
    if (where.contains(QLatin1String(":r")))
        q.bind(QStringLiteral(":r"), recId);
    q.run();
    const db::RowReader kolumny(opis, q);
    const int cOpcje = q.record().indexOf(QStringLiteral("opcje"));
    QList<TKodWagowyPozycja> out;
    while (q.next()) {
        db::TRecKodKresk r;
        opis.read(kolumny, q, r);
        out << TKodWagowyPozycja{r.ID, r.TableID, r.RecID, r.KodKresk, qint32(q.integer(cOpcje))};
    }
    return out;
}

} // namespace

// QSqlDatabase is a handle to a shared connection, so these queries run inside whatever
// transaction is open on it.
TdmEdPozTow::TdmEdPozTow(QSqlDatabase session) : m_db(std::move(session)) {}

// A unit whose aktywny is null counts as inactive and is left out.
QList<TSlownikPozycja> TdmEdPozTow::quJedSprz()
{
    return lista(m_db, QStringLiteral("select id, nazwa, nazwaskr from miary where coalesce(aktywny, 0) <> 0 "
                                      "order by nazwa, id"));
}

QList<TSlownikPozycja> TdmEdPozTow::quJedZak()
{
    return lista(m_db, QStringLiteral("select id, nazwa, nazwaskr from miary order by id"));
}

// A dependency without a purchase unit comes back with JedZakID 0 instead of null.
QList<TSlownikPozycja> TdmEdPozTow::quZaleznosc(qint32 jedSprzedId)
{
    return lista(m_db, QStringLiteral("select id, nazwa, coalesce(jedzakid, 0) as jedzakid from miaryzal where jedsprzedid = :id "
                                      "order by nazwa, id"),
                 jedSprzedId);
}

QString TdmEdPozTow::quDzial(qint32 id)
{
    return jedenTekst(m_db, QStringLiteral("select nazwa from dzialypoztow where id = :id"), id);
}

QString TdmEdPozTow::quGrupy(qint32 id)
{
    return jedenTekst(m_db, QStringLiteral("select nazwa from grupypoztow where id = :id"), id);
}

QString TdmEdPozTow::quGrupyWW(qint32 id)
{
    return jedenTekst(m_db, QStringLiteral("select nazwa from grupypoztowww where id = :id"), id);
}

QString TdmEdPozTow::squUTAPozTow(qint32 id)
{
    return jedenTekst(m_db, QStringLiteral("select description from uta_poztow where uta_poztowid = :id"), id);
}

QString TdmEdPozTow::NazwaCechy(qint32 cechaId)
{
    return jedenTekst(m_db, QStringLiteral("select nazwa from cecha where cechaid = :id"), cechaId);
}

QString TdmEdPozTow::Uwagi(qint32 pozTowId)
{
    return jedenTekst(m_db, QStringLiteral("select memo from dodpoztow where id = :id"), pozTowId);
}

// For a line never corrected, 10 purchase units at 500 hundredths that make 120 sale units give
// 5.00 * 10 / 120 = 0.4167. After a correction to 100 sale units worth 60.00 the price is 60 / 100
// = 0.60. The net sale price takes the tax out in one division: 1230 hundredths at a rate stored
// as 2300 is 1230 / (100 + 23) = 10.00. The left joins keep batches that lack a receipt line,
// store or rate; without a receipt line the purchase price is 0.
QList<TPozMagWiersz> TdmEdPozTow::quPozMag(qint32 pozTowId)
{
    // Quantities of fuel are stored in hundredths. The purchase price per sale
    // unit comes from the receipt line: its value over the corrected quantity
    // in sale units, or its unit price scaled by the quantities when the line
    // was never corrected.
    db::SqlQuery q(m_db, QStringLiteral(
        "select m.id, m.datapowstania, mg.nazwa as magazyn, "
        "  case when p.typpoztow = 1 then m.ilosc / 100 else m.ilosc end as ilosc, "
        "  case when p.typpoztow = 1 then m.iloscpoczatkowa / 100 else m.iloscpoczatkowa end as iloscpoczatkowa, "
        "  round(m.cenasprzedazy / 100.0, 4) as cs, "
        "  round(case when coalesce(d.iloscpoksprz, 0) = 0 then "
        "    case when coalesce(d.iloscsprz, 0) = 0 then 0 "
        "      else coalesce(d.cenajed, 0) / 100.0 * coalesce(d.ilosc, 0) / d.iloscsprz end "
        "    else coalesce(d.zakupnetto, 0) / d.iloscpoksprz end, 4) as cz, "
        "  coalesce(z.wielkosc, 0) as wielkosc, "
        "  round(m.cenasprzedazy / (100.0 + coalesce(v.wartosc, 0) / 100.0), 4) as csnetto "
        "from pozmag m join poztow p on p.id = m.poztowid "
        "left join pozdokprzych d on d.id = m.pozdokprzychid "
        "left join magazyny mg on mg.id = m.magazynid "
        "left join vat v on v.id = p.vatid "
        "left join miaryzal z on z.id = p.reljedzjedspid "
        "where m.poztowid = :id and m.ilosc > 0 order by m.datapowstania, m.id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    q.run();
    QList<TPozMagWiersz> out;
    while (q.next()) {
        TPozMagWiersz w;
        w.ID = qint32(q.integer(QStringLiteral("id")));
        w.DataPowstania = q.dateTime(QStringLiteral("datapowstania"));
        w.Magazyn = q.text(QStringLiteral("magazyn"));
        w.Ilosc = q.currency(QStringLiteral("ilosc"));
        w.IloscPoczatkowa = q.currency(QStringLiteral("iloscpoczatkowa"));
        w.CS = q.currency(QStringLiteral("cs"));
        w.CZ = q.currency(QStringLiteral("cz"));
        w.Wielkosc = qint32(q.integer(QStringLiteral("wielkosc")));
        w.CSNetto = q.currency(QStringLiteral("csnetto"));
        // The first test also guards the division, since a batch without a known purchase price
        // has CZ 0. With CSNetto 10.00 and CZ 8.00 the markup is 2.00 * 100 / 8.00 = 25; a sale at
        // or below cost keeps the default 0.
        if (w.CZ > Currency() && w.CSNetto > w.CZ)
            w.Marza = (w.CSNetto - w.CZ).mulDiv(Currency::fromInt(100), w.CZ);
        out << w;
    }
    return out;
}

// Example: 100 units for 400.00, corrected to 80 for 320.00 and then to 90 for 360.00. The
// corrections store 100/400 and 80/320 as their states before, and the line now holds 90/360. The
// receipt row shows 100 at 4.00, the first correction -20 and -80.00, the second +10 and +40.00.
// The price did not change, so both corrections show the price itself, 4.00, instead of a zero
// difference; an unchanged quantity is treated the same way. Corrections are numbered by date and
// then id, and that order decides which state follows which.
QList<TPrzychodWiersz> TdmEdPozTow::Przychody(qint32 pozTowId, const QDateTime &od, const QDateTime &doDaty)
{
    // Each correction's state before it is stored with it; the state after
    // it is the next correction's state before, or the line's current state
    // for the last one. A corrected line is shown by its value before the
    // first correction.
    QString sql = QStringLiteral(
        "with poz as ("
        "  select d.id, d.nagldokprzychid, coalesce(d.iloscsprz, 0) as ilosc, coalesce(d.zakupnetto, 0) as netto, "
        "    case when coalesce(d.iloscpoksprz, 0) = 0 then coalesce(d.iloscsprz, 0) else d.iloscpoksprz end as iloscakt, "
        "    (select t.typpoztow from poztow t where t.id = d.poztowid) as typ "
        "  from pozdokprzych d where d.poztowid = :id), "
        "kor as ("
        "  select k.id, k.pozdokprzychid, h.naglkorprzychid as naglid, h.numer as nrdok, h.data, "
        "    coalesce(k.iloscprzedk, 0) as iloscprzed, "
        "    round(coalesce(k.cenazakupu, 0), 4) as cenaprzed, coalesce(k.zakupnetto, 0) as nettoprzed, "
        "    row_number() over (partition by k.pozdokprzychid order by h.data, k.id) as nr "
        "  from pozkorprzych k join naglkorprzych h on h.naglkorprzychid = k.naglkorprzychid "
        "  where k.pozdokprzychid in (select id from poz)), "
        "korpo as ("
        "  select k.*, coalesce(n.iloscprzed, p.iloscakt) as iloscpo, "
        "    coalesce(n.cenaprzed, case when p.iloscakt = 0 then 0 else round(p.netto / p.iloscakt, 4) end) as cenapo, "
        "    coalesce(n.nettoprzed, p.netto) as nettopo, p.typ "
        "  from kor k join poz p on p.id = k.pozdokprzychid "
        "  left join kor n on n.pozdokprzychid = k.pozdokprzychid and n.nr = k.nr + 1), "
        "wiersze as ("
        "  select h.id, h.nrdok as numer, h.typdok, h.data, p.ilosc, "
        "    case when p.ilosc = 0 then 0 else round(coalesce((select k.nettoprzed from kor k "
        "      where k.pozdokprzychid = p.id and k.nr = 1), p.netto) / p.ilosc, 4) end as cena, "
        "    coalesce((select k.nettoprzed from kor k where k.pozdokprzychid = p.id and k.nr = 1), p.netto) as netto, "
        "    p.typ "
        "  from poz p join nagldokprzych h on h.id = p.nagldokprzychid "
        "  where h.typdok <> 19 or h.typtransakcji in ('MP', 'IP') "
        "  union all "
        "  select k.naglid, k.nrdok, 22, k.data, "
        "    case when k.iloscpo - k.iloscprzed = 0 then k.iloscpo else k.iloscpo - k.iloscprzed end, "
        "    case when k.cenapo - k.cenaprzed = 0 then k.cenapo else k.cenapo - k.cenaprzed end, "
        "    k.nettopo - k.nettoprzed, k.typ "
        "  from korpo k "
        "  union all "
        "  select h.nagldokprzychsid, h.nrdok, 44, h.datawyst, coalesce(s.ilosc, 0), "
        "    round(coalesce(s.cenazak, 0), 4), "
        "    round(coalesce(s.cenazak, 0) * coalesce(s.ilosc, 0), 4), 64 "
        "  from pozdokprzychs s join nagldokprzychs h on h.nagldokprzychsid = s.nagldokprzychsid "
        "  where s.poztowid = :id) "
        "select id, numer, typdok, data, case when typ = 1 then ilosc / 100 else ilosc end as ilosc, cena, netto "
        "from wiersze where data >= :od and data < :do ");
    // The limit is added to the caller's range, so the later of the two start dates applies. It
    // filters the finished rows, after the states of the corrections were chained; filtering
    // earlier could cut a correction off from its neighbour and change the differences shown.
    if (DostepDoDokumentowOdDaty)
        sql += QStringLiteral("and data >= :DostepDoDokumentowOdDaty ");
    // Rows of the same moment are ordered by kind and id, so a receipt of kind 5 or 19 comes
    // before a correction of kind 22.
    sql += QStringLiteral("order by data desc, typdok, id");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":id"), pozTowId).bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), doDaty);
    if (DostepDoDokumentowOdDaty)
        q.bind(QStringLiteral(":DostepDoDokumentowOdDaty"), *DostepDoDokumentowOdDaty);
    q.run();
    QList<TPrzychodWiersz> out;
    while (q.next())
        out << TPrzychodWiersz{qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("numer")),
                               qint32(q.integer(QStringLiteral("typdok"))), q.dateTime(QStringLiteral("data")),
                               q.currency(QStringLiteral("ilosc")), q.currency(QStringLiteral("cena")),
                               q.currency(QStringLiteral("netto"))};
    return out;
}

// Example: a line of 10 at 500 hundredths, amount 5000, is corrected by a line of 8 at the same
// price, amount 4000. The row shows quantity -2, price 5.00 (its own, as the difference is zero)
// and amount -10.00. Lines from poztrsprz have no header here, so they get ID 0, kind 12 and type
// "PA", and PokazRozchod depends on that type. Kind 17 is left out of the first part and added by
// the last one with its quantity and amount negated and dated by the sale date.
QList<TRozchodWiersz> TdmEdPozTow::Rozchody(qint32 APozTowID, const QDate &aOd, const QDate &aDo, qint32 aTypDok,
                                            TRozchodySortowanie ASortowanie)
{
    // A correcting line is shown by its difference from the line it corrects.
    QString sql = QStringLiteral(
        "with w as ("
        "  select h.id, h.nrdok as numer, h.typdok, h.data, "
        "    case when z.id is null or p.ilosc - z.ilosc = 0 then p.ilosc else p.ilosc - z.ilosc end as ilosc, "
        "    case when z.id is null or p.cenajed - z.cenajed = 0 then p.cenajed else p.cenajed - z.cenajed end / 100.0 as cena, "
        "    (coalesce(p.kwota, 0) - coalesce(z.kwota, 0)) / 100.0 as brutto, "
        "    h.nip, coalesce(h.standokumentu, 0) as standokumentu, h.typtransakcji, "
        "    coalesce(h.dotyczytypdok, 0) as dotyczytypdok, p.poztowid "
        "  from pozdokrozch p join nagldokrozch h on h.id = p.nagldokrozchid "
        "  left join pozdokrozch z on z.id = p.dotyczypozid and coalesce(p.dotyczypozid, 0) <> 0 "
        "  where p.poztowid = :id and h.typdok <> 17 and coalesce(h.typtransakcji, '') not in ('CK', 'HK', 'DK') "
        "  union all "
        "  select 0, t.numer::text, 12, t.data, t.ilosc, t.cenajedn / 100.0, "
        "    round(t.ilosc * t.cenajedn / 100.0, 2), null, 0, 'PA', 0, t.poztowid "
        "  from poztrsprz t where t.poztowid = :id and t.typdok in (12, 30) "
        "  union all "
        "  select h.id, h.nrdok, h.typdok, h.datasprzedazy, -p.ilosc, p.cenajed / 100.0, -coalesce(p.kwota, 0) / 100.0, "
        "    h.nip, coalesce(h.standokumentu, 0), h.typtransakcji, coalesce(h.dotyczytypdok, 0), p.poztowid "
        "  from pozdokrozch p join nagldokrozch h on h.id = p.nagldokrozchid "
        "  where p.poztowid = :id and h.typdok = 17) "
        "select w.id, w.numer, w.typdok, w.data, "
        "  case when t.typpoztow = 1 then w.ilosc / 100 else w.ilosc end as ilosc, round(w.cena, 4) as cena, "
        "  round(w.brutto, 4) as brutto, "
        "  w.nip, w.standokumentu, w.typtransakcji, w.dotyczytypdok "
        "from w left join poztow t on t.id = w.poztowid where w.data >= :od and w.data <= :do ");
    // The filter works on the kind shown, so 12 also finds the till lines stored with kind 30.
    // Zero or a negative value keeps every kind.
    if (aTypDok > 0)
        sql += QStringLiteral("and w.typdok = :TypDok ");
    if (DostepDoDokumentowOdDaty)
        sql += QStringLiteral("and w.data >= :DostepDoDokumentowOdDaty ");
    switch (ASortowanie) {
    case TRozchodySortowanie::rsDataDesc: sql += QStringLiteral(" order by data desc "); break;
    // The 6 is the position of cena in the final select; adding or moving a column before it would
    // silently sort by something else.
    case TRozchodySortowanie::rsCenaSprzedazyDesc: sql += QStringLiteral(" order by 6 desc "); break;
    case TRozchodySortowanie::rsTypDok: sql += QStringLiteral(" order by typdok, data desc"); break;
    }
    db::SqlQuery q(m_db, sql);
    // The upper bound is compared with <=, so the last day needs its end time; midnight would drop
    // that day's documents.
    q.bind(QStringLiteral(":id"), APozTowID)
        .bind(QStringLiteral(":od"), QDateTime(aOd, QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(aDo, QTime(23, 59, 59, 999)));
    if (aTypDok > 0)
        q.bind(QStringLiteral(":TypDok"), aTypDok);
    if (DostepDoDokumentowOdDaty)
        q.bind(QStringLiteral(":DostepDoDokumentowOdDaty"), *DostepDoDokumentowOdDaty);
    q.run();
    QList<TRozchodWiersz> out;
    while (q.next()) {
        TRozchodWiersz r;
        r.ID = qint32(q.integer(QStringLiteral("id")));
        r.Numer = q.text(QStringLiteral("numer"));
        r.TypDok = qint32(q.integer(QStringLiteral("typdok")));
        r.Data = q.dateTime(QStringLiteral("data"));
        r.Ilosc = q.currency(QStringLiteral("ilosc"));
        r.Cena = q.currency(QStringLiteral("cena"));
        r.Brutto = q.currency(QStringLiteral("brutto"));
        r.NIP = q.text(QStringLiteral("nip"));
        r.StanDokumentu = qint32(q.integer(QStringLiteral("standokumentu")));
        r.TypTransakcji = q.text(QStringLiteral("typtransakcji"));
        r.DotyczyTypDok = qint32(q.integer(QStringLiteral("dotyczytypdok")));
        out << r;
    }
    return out;
}

// The document kind selects both the printout number and the shape of its parameter: the bare id
// for 148, the whole record for 34 and 84. The two must be changed together, because the printout
// receives only an address.
int TdmEdPozTow::PokazPrzych(const TPrzychodWiersz &row)
{
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return -1;
    QString plik = UniqueFileName(QStringLiteral(".PRT"));
    int wynik = -1;
    // The row is const, so the printout gets the address of a local copy of its id.
    qint32 id = row.ID;
    TParamWydrukuDok param;
    switch (row.TypDok) {
    case 44:
    case 46:
        wynik = printer->PrintToFile(148, &id, plik, QString());
        break;
    case 5:
    case 19:
        param = {row.ID, 1, 34};
        wynik = printer->PrintToFile(34, &param, plik, QString());
        break;
    case 22:
        param = {row.ID, 1, 0};
        wynik = printer->PrintToFile(84, &param, plik, QString());
        break;
    default:
        return -1;
    }
    // Only code 0 reaches the preview; any other code is just returned to the caller.
    if (wynik == 0 && Podglad)
        Podglad(QString(), plik);
    // The file is deleted as soon as the preview callback returns, so a callback has to finish
    // reading it, or copy it, before that.
    QFile::remove(plik);
    return wynik;
}

// The transaction type decides the route, not the document kind. The browser gets the row's own
// header id and its result is not reported: 0 only says that it was called, and -1 that none is
// installed.
int TdmEdPozTow::PokazRozchod(const TRozchodWiersz &row)
{
    if (row.TypTransakcji != QLatin1String("PA")) {
        if (goods::IModulPrzegladDR *m = goods::ModulPrzegladDR()) {
            m->DrukujDokumentNaEkran(row.ID, row.TypDok, row.TypTransakcji, row.DotyczyTypDok, row.StanDokumentu);
            return 0;
        }
        return -1;
    }
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return -1;
    QString plik = UniqueFileName(QStringLiteral(".PRT"));
    // Till rows built by Rozchody have ID 0, so the receipt is identified by its number, which the
    // query cast to text and which is turned back here. Text that is not a number would become 0.
    TParamWydrukuDok param{row.Numer.toInt(), 0, 0};
    // The file takes the current printer's page format.
    const int wynik = printer->PrintToFile(90, &param, plik, QString());
    // A failed print may leave no file, so the preview and the removal depend on its existence. As
    // in PokazPrzych, the file is gone once the callback returns.
    if (QFileInfo::exists(plik)) {
        if (wynik == 0 && Podglad)
            Podglad(QStringLiteral("Przegląd dokumentów rozchodu"), plik);
        QFile::remove(plik);
    }
    return wynik;
}

QList<TKodWagowyPozycja> TdmEdPozTow::sqIndeksWagowy(qint32 pozTowId)
{
    return kodyWagowe(m_db, QStringLiteral("tableid = 111 and recid = :r"), pozTowId);
}

// Prefixes are not tied to an item: the condition has no :r and the 0 is never bound.
QList<TKodWagowyPozycja> TdmEdPozTow::sqPrefixWagowy()
{
    return kodyWagowe(m_db, QStringLiteral("tableid = 110"), 0);
}

// When the item has several rows in table 112, the one with the lowest code wins, and the lowest
// id among equal codes.
std::optional<TKodWagowyPozycja> TdmEdPozTow::sqPTUwagi(qint32 pozTowId)
{
    const auto rows = kodyWagowe(m_db, QStringLiteral("tableid = 112 and recid = :r"), pozTowId);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// Rows of the three tables come mixed, sorted by code across all items, so the caller has to tell
// them apart by TableID and RecID.
QList<TKodWagowyPozycja> TdmEdPozTow::sqKodKreskEx()
{
    return kodyWagowe(m_db, QStringLiteral("tableid between 110 and 112"), 0);
}

} // namespace vask::goods
