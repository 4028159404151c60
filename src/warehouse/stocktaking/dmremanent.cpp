/*
 * Runs a stocktaking from opening to close: it snapshots book quantities and prices into pozrem
 * lines, lets them be counted and agreed, and on closing turns the differences into stock
 * documents. A header in naglrem with status 0 is open, and NowyRemanent allows one such header at
 * a time. In a line, a null iloscakt means not counted, which is different from a count of 0, and
 * poztowid 0 marks a scanned code without a known product. Prices in the lines are held in
 * hundredths. Questions, messages and progress go through the view, while clock, user, log and
 * document modules can be supplied through the environment.
 */
#include "warehouse/stocktaking/dmremanent.h"

#include "core/settings/logoper.h"
#include "core/settings/sessionprovider.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/dmdokrozch.h"
#include "seams/purchases/dmdokprzych.h"
#include "tills/ekasa.h"

#include <QHash>
#include <QStringList>
#include <QSet>

namespace vask::warehouse {

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

const char *const Zamkniety = "Ten remanent jest już zamknięty!";
const char *const WybierzNajpierw = "Najpierw wybierz remanent!";

// Goods that can be counted: not fuel, service, procedure, returnable
// packaging, raw material or composite.
const char *const Liczone = "t.aktywny = 1 and t.typpoztow not in (1, 8, 16, 32, 64, 128)";

// Applied to CenaJed in daneTowarow and to the values typed in EdycjaPozycji, so that both ways
// into pozrem store numbers in the same form.
Currency dwaMiejsca(Currency c)
{
    return Currency::fromRatio(c.raw(), 1, 2);
}

// Keeps null apart from zero. The sheet and Synchronizuj depend on this to tell a line nobody has
// counted from one counted as 0.
std::optional<Currency> moze(const db::SqlQuery &q, const QString &kolumna)
{
    if (q.isNull(kolumna))
        return std::nullopt;
    return q.currency(kolumna);
}

// The statement must use :ID as its parameter and name its result column wynik. A query without a
// row gives 0.
qint32 jedna(const QSqlDatabase &db, const QString &sql, qint32 id)
{
    db::SqlQuery q(db, sql);
    q.bind(S(":ID"), id);
    q.run();
    return q.next() ? qint32(q.integer(S("wynik"))) : 0;
}

} // namespace

// Equality is what the flag decides: with 5 counted and 5 booked the prices are locked on opening
// but editable afterwards. More counted than booked allows editing in both cases, less in neither.
bool CenyEdytowalne(Currency policzono, Currency ewidencyjny, bool przyOtwarciu)
{
    return przyOtwarciu ? policzono > ewidencyjny : policzono >= ewidencyjny;
}

TdmRemanent::TdmRemanent(const QSqlDatabase &session, TWidokRemanentu &widok, TRemanentSrodowisko srodowisko)
    : m_db(session), m_widok(widok), m_env(std::move(srodowisko))
{
}

TdmRemanent::~TdmRemanent() = default;

QDateTime TdmRemanent::Teraz() const
{
    // A clock in the environment replaces the system clock for everything in this class that
    // stamps a date, so a fixed clock gives repeatable documents and lines.
    return (m_env.Zegar ? *m_env.Zegar : systemClock()).now();
}

qint32 TdmRemanent::uzytkownik() const
{
    return m_env.UzytkownikID ? m_env.UzytkownikID() : UzytkownikDesc().ID;
}

// Writes one log entry, with the time of the operation as the new value. A log function in the
// environment takes over completely and the database log is then not written. The two targets take
// the texts in different orders, so a change to one call can't be copied to the other.
void TdmRemanent::Dziennik(qint32 NaglRemID, const QString &opis, const QString &stara)
{
    const QString gdzie = S("Remanent ID: ") + QString::number(NaglRemID);
    const QString nowa = S("Data: ") + Teraz().toString(S("yyyy.MM.dd hh:mm:ss"));
    if (m_env.Dziennik) {
        m_env.Dziennik(gdzie, opis, nowa, stara);
        return;
    }
    // The fixed session makes the log write over this object's own connection.
    TdmOperLog log(std::make_shared<FixedSession>(m_db));
    log.Write(S("REMANENT"), gdzie, stara, nowa, opis);
}

// ---- headers and the goods-and-barcode list

QList<TNaglRem> TdmRemanent::Naglowki()
{
    // Newest first, with the id deciding between equal dates. Group 0 stands for a stocktaking of
    // everything and gets its label here, since there is no group row to take a name from.
    db::SqlQuery q(m_db, S("select r.naglremid, r.data, r.status, coalesce(r.grupaid, 0) as grupa,"
                           " case when coalesce(r.grupaid, 0) = 0 then 'Wszystko' else g.nazwa end as grupanazwa,"
                           " coalesce(r.nagldokrozchid, 0) as nagldokrozchid"
                           " from naglrem r left join grupypoztow g on g.id = r.grupaid"
                           " order by r.data desc, r.naglremid desc"));
    q.run();
    QList<TNaglRem> out;
    while (q.next()) {
        TNaglRem n;
        n.NaglRemID = qint32(q.integer(S("naglremid")));
        n.Data = q.dateTime(S("data"));
        n.Status = qint32(q.integer(S("status")));
        n.Grupa = qint32(q.integer(S("grupa")));
        n.GrupaNazwa = q.text(S("grupanazwa"));
        n.NaglDokRozchID = qint32(q.integer(S("nagldokrozchid")));
        out << n;
    }
    return out;
}

// Searches the full header list, so each call costs a query over all stocktakings. It also means
// the result carries the same group name and defaults as Naglowki.
std::optional<TNaglRem> TdmRemanent::Naglowek(qint32 NaglRemID)
{
    for (const TNaglRem &n : Naglowki())
        if (n.NaglRemID == NaglRemID)
            return n;
    return std::nullopt;
}

namespace {

// The goods-and-barcode list of the goods that 'warunek' (a fixed fragment
// over POZTOW t, its values bound by 'wiaz') keeps.
QList<TTowarKod> listaTowarow(const QSqlDatabase &db, const QString &warunek,
                              const std::function<void(db::SqlQuery &)> &wiaz)
{
    // One row comes back per product and barcode; the left join keeps a product without barcodes
    // as a single row with a null code. The price is that of the oldest batch still in stock, then
    // the product's own price if that batch has none or 0, then 0. The name loses everything but
    // unaccented letters, digits and spaces, so "Żurek 1" becomes "urek 1". The condition is
    // appended after "and", so a fragment with an "or" at its top level must bring its own
    // brackets.
    db::SqlQuery q(db, S("select distinct k.kodkresk as ean,"
                         " regexp_replace(coalesce(t.nazwa, ''), '[^A-Za-z0-9 ]', '', 'g') as nazwa, t.id,"
                         " coalesce(k.ilosc, 0) as opakowanieilosc, coalesce(t.kodkresk, '') as kodkresk,"
                         " coalesce(t.grupaid, 0) as grupaid,"
                         " coalesce(nullif((select m.cenasprzedazy from pozmag m where m.poztowid = t.id and m.ilosc > 0"
                         "                  order by m.datapowstania, m.id limit 1), 0), t.cenasprzedazy, 0)"
                         "   as cenasprzedazy"
                         " from poztow t left join kodkreskowy k on k.tableid = 2 and k.recid = t.id"
                         " where t.aktywny = 1 and ")
                           + warunek + S(" order by t.id, k.kodkresk"));
    // Values are bound before the run, by the caller, because only the caller knows which
    // placeholders its fragment holds.
    wiaz(q);
    q.run();
    QList<TTowarKod> out;
    while (q.next()) {
        TTowarKod t;
        t.EAN = q.text(S("ean"));
        t.Nazwa = q.text(S("nazwa"));
        t.ID = qint32(q.integer(S("id")));
        t.OpakowanieIlosc = qint32(q.integer(S("opakowanieilosc")));
        t.KodKresk = q.text(S("kodkresk"));
        t.GrupaID = qint32(q.integer(S("grupaid")));
        t.CenaSprzedazy = q.currency(S("cenasprzedazy"));
        out << t;
    }
    return out;
}

} // namespace

// Group 0 switches the group test off and lists countable goods of all groups. A product with
// three barcodes appears three times, so callers that work per product must skip repeated ids.
QList<TTowarKod> TdmRemanent::TowaryIKody(qint32 GrupaID)
{
    return listaTowarow(m_db, S(Liczone) + S(" and (:GRUPA = 0 or t.grupaid = :GRUPA)"),
                        [GrupaID](db::SqlQuery &q) { q.bind(S(":GRUPA"), GrupaID); });
}

QList<TTowarKod> FiltrujRodzajeAsortymentu(const QSqlDatabase &db, QList<qint32> rodzaje)
{
    // An empty choice falls back to kinds 2 and 4 rather than giving an empty "in ()", which is
    // not valid SQL. The list is taken by value so that it can be filled here.
    if (rodzaje.isEmpty())
        rodzaje = {2, 4};
    QStringList miejsca;
    // Only generated names go into the SQL text; the kinds themselves are bound. For {2, 4} the
    // fragment reads "t.typpoztow in (:ID0, :ID1)".
    for (int i = 0; i < rodzaje.size(); ++i)
        miejsca << S(":ID") + QString::number(i);
    return listaTowarow(db, S("t.typpoztow in (") + miejsca.join(S(", ")) + S(")"), [&](db::SqlQuery &q) {
        for (int i = 0; i < rodzaje.size(); ++i)
            q.bind(miejsca[i], rodzaje[i]);
    });
}

// Adds up the batches of one product as they are now, not as a stocktaking line recorded them.
// Without batches the sum is 0, not null.
Currency TdmRemanent::StanEwidencyjny(qint32 PozTowID)
{
    db::SqlQuery q(m_db, S("select coalesce(sum(ilosc), 0) as stan from pozmag where poztowid = :ID"));
    q.bind(S(":ID"), PozTowID);
    q.run();
    return q.next() ? q.currency(S("stan")) : Currency();
}

// ---- opening and refreshing

qint32 TdmRemanent::otwartych()
{
    // Status 0 is the open state; ZamknijRemanent sets 1.
    db::SqlQuery q(m_db, S("select count(*) as wynik from naglrem where status = 0"));
    q.run();
    return q.next() ? qint32(q.integer(S("wynik"))) : 0;
}

qint32 TdmRemanent::dodajNaglowek(qint32 grupa)
{
    // The id is sent as 0 and the real one is taken from the returning clause. Callers must use
    // that returned value for the lines.
    db::SqlQuery q(m_db, S("insert into naglrem (naglremid, data, status, grupaid) values (0, :DATA, 0, :GRUPA)"
                           " returning naglremid"));
    q.bind(S(":DATA"), Teraz());
    q.bind(S(":GRUPA"), grupa);
    q.run();
    q.next();
    return qint32(q.integer(S("naglremid")));
}

// Collects what a line needs to know about each product in a single query instead of several per
// product. An id that poztow doesn't hold gets no entry, and the callers' value() then yields a
// default TDaneTowaru.
QHash<qint32, TdmRemanent::TDaneTowaru> TdmRemanent::daneTowarow(const QList<TTowarKod> &lista)
{
    QList<qint32> ids;
    QHash<qint32, Currency> cenyListy;
    // The list repeats a product for each barcode; its first row supplies the price and later ones
    // are skipped.
    for (const TTowarKod &t : lista)
        if (!cenyListy.contains(t.ID)) {
            ids << t.ID;
            cenyListy.insert(t.ID, t.CenaSprzedazy);
        }
    // The book quantity and both prices of every goods item in one reading.
    db::SqlQuery q(m_db, S("select t.id, (select coalesce(sum(m.ilosc), 0) from pozmag m where m.poztowid = t.id) as stan,"
                           " coalesce((select case when coalesce(p.iloscsprz, 0) = 0 then p.cenajed"
                           "   else round(p.cenajed * p.ilosc / p.iloscsprz, 2) end"
                           "   from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid"
                           "   where p.poztowid = t.id order by n.data desc, p.id desc limit 1), 0) as cenazak,"
                           " (select m.cenasprzedazy from pozmag m where m.poztowid = t.id and m.ilosc <> 0"
                           "   order by m.id limit 1) as cenapartii"
                           " from poztow t where t.id = any(:IDS::integer[])"));
    q.bindArray(S(":IDS"), ids);
    q.run();
    QHash<qint32, TDaneTowaru> out;
    while (q.next()) {
        const qint32 id = qint32(q.integer(S("id")));
        TDaneTowaru d;
        d.Stan = q.currency(S("stan"));
        d.CenaZak = q.currency(S("cenazak"));
        // The price of the first batch with a quantity other than 0 wins. Only a null, meaning no
        // such batch, falls back to the list price; a batch price of 0 is kept as 0.
        d.CenaJed = dwaMiejsca(q.isNull(S("cenapartii")) ? cenyListy.value(id) : q.currency(S("cenapartii")));
        out.insert(id, d);
    }
    return out;
}

// Writes the opening lines of a stocktaking. It runs inside the transaction of NowyRemanent, which
// also ends the progress started here, on success and on failure alike.
void TdmRemanent::wstawLinie(qint32 NaglRemID, const QList<TTowarKod> &lista)
{
    const QDate dzis = Teraz().date();
    m_widok.PostepStart(int(lista.size()), S("Przetworzono "), S(" towarów"));
    const QHash<qint32, TDaneTowaru> dane = daneTowarow(lista);
    // Holds the products already given a line, because the list has one row per barcode and a
    // stocktaking has one line per product.
    QSet<qint32> dodane;
    QList<qint32> towary;
    QList<Currency> stany, zakupu, sprzedazy;
    QStringList kody;
    int n = 0;
    for (const TTowarKod &t : lista) {
        // The counter runs over list rows, repeated products included, so it matches the total
        // passed to PostepStart. With 23 rows the view hears 10, 20 and, from the last call, 23.
        if (++n % 10 == 0)
            m_widok.PostepKrok(n);
        if (dodane.contains(t.ID))
            continue;
        dodane.insert(t.ID);
        const TDaneTowaru d = dane.value(t.ID);
        // The five lists are parallel and must grow together: unnest pairs them by position and
        // would fill a shorter one with nulls.
        towary << t.ID;
        stany << d.Stan;
        zakupu << d.CenaZak;
        sprzedazy << d.CenaJed;
        // The product's own code is preferred; otherwise the code of its first list row is used,
        // which is the lowest in the query's order.
        kody << (t.KodKresk.isEmpty() ? t.EAN : t.KodKresk);
    }
    // All lines in one statement; a goods item that has a line already keeps it.
    db::SqlQuery q(m_db, S("insert into pozrem (pozremid, naglremid, poztowid, iloscewid, uzgodnione, ean,"
                           " dataodczytu, cenazak, cenajed, iloscakt)"
                           " select 0, :NAGL, u.tow, u.ewid, 0, u.ean, :DATA, u.zak, u.sprz, null"
                           " from unnest(:TOW::integer[], :EWID::numeric[], :EAN::text[], :ZAK::numeric[],"
                           "             :SPRZ::numeric[]) with ordinality as u(tow, ewid, ean, zak, sprz, nr)"
                           " order by u.nr"
                           " on conflict (naglremid, poztowid) where poztowid > 0 do nothing"));
    q.bind(S(":NAGL"), NaglRemID);
    q.bind(S(":DATA"), dzis);
    q.bindArray(S(":TOW"), towary);
    q.bindArray(S(":EWID"), stany);
    q.bindArray(S(":EAN"), kody);
    q.bindArray(S(":ZAK"), zakupu);
    q.bindArray(S(":SPRZ"), sprzedazy);
    q.run();
    m_widok.PostepKrok(n);
}

// Returns the new header's id, or 0 when nothing was created, be it another open stocktaking, a
// cancelled group choice, an empty group or a database error. The group dialog and the goods list
// come before the transaction, so the lock below is not held while the user is choosing.
qint32 TdmRemanent::NowyRemanent(bool wybranaGrupa)
{
    // An early check that spares the user the group dialog. It decides nothing for good, since
    // another workstation may still open a stocktaking before the lock is taken.
    if (otwartych() > 0) {
        m_widok.Uwaga(S("Zakończ inny otwarty remanent przed rozpoczęciem kolejnego"));
        return 0;
    }
    // 0 means all groups and stays so when wybranaGrupa is false.
    qint32 grupa = 0;
    if (wybranaGrupa && !m_widok.WybierzGrupe(grupa))
        return 0;
    const QList<TTowarKod> lista = TowaryIKody(grupa);
    if (lista.isEmpty()) {
        m_widok.Informacja(S("Ta grupa nie zawiera produktów, dla których można przeprowadzić remanent!"));
        return 0;
    }
    // The header and its lines are one: a failure leaves no half-built count.
    qint32 id = 0;
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // Two workstations opening at once: the second sees the first's header.
        db::SqlQuery lock(m_db, S("select pg_advisory_xact_lock(hashtext('naglrem'))"));
        lock.run();
        if (otwartych() > 0) {
            tx.rollback();
            m_widok.Uwaga(S("Zakończ inny otwarty remanent przed rozpoczęciem kolejnego"));
            return 0;
        }
        // The header must exist first, because its returned id goes into the lines.
        id = dodajNaglowek(grupa);
        wstawLinie(id, lista);
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        // The failure may come before wstawLinie has started the progress, so the view has to
        // accept this call without a PostepStart.
        m_widok.PostepKoniec();
        m_widok.Blad(S("Nie udało się dodać remanentu!") + S("\n") + QString::fromUtf8(e.what()));
        return 0;
    }
    m_widok.PostepKoniec();
    return id;
}

// The common gate for changes to lines: true only for a header that exists and has status 0. With
// zKomunikatem false the refusal is silent, as EdycjaPozycji wants it.
bool TdmRemanent::otwarty(qint32 NaglRemID, bool zKomunikatem)
{
    const std::optional<TNaglRem> n = Naglowek(NaglRemID);
    if (!n) {
        if (zKomunikatem)
            m_widok.Informacja(S(WybierzNajpierw));
        return false;
    }
    if (n->Status != 0) {
        if (zKomunikatem)
            m_widok.Informacja(S(Zamkniety));
        return false;
    }
    return true;
}

// Brings the book side of an open stocktaking up to date: quantity, barcode, reading date and sale
// price. Counts, agreement and purchase price stay as they are. A sale price typed into the sheet
// is replaced by the one from the batch or the list.
void TdmRemanent::OdswiezStany(qint32 NaglRemID)
{
    if (!m_widok.Pytanie(S("Czy chcesz odświeżyć stany magazynowe?")))
        return;
    const std::optional<TNaglRem> n = Naglowek(NaglRemID);
    // A missing or closed stocktaking ends the method without a message, though the user has
    // already said yes.
    if (!n || n->Status != 0)
        return;
    // The group stored in the header is used, so the refresh covers the same selection as the
    // opening did.
    const QList<TTowarKod> lista = TowaryIKody(n->Grupa);
    const QDate dzis = Teraz().date();
    m_widok.PostepStart(int(lista.size()), S("Przetworzono "), S(" towarów"));
    QSet<qint32> odswiezone;
    int i = 0;
    try {
        // Read within the try because the progress is already showing; an error here must still
        // reach PostepKoniec.
        const QHash<qint32, TDaneTowaru> dane = daneTowarow(lista);
        for (const TTowarKod &t : lista) {
            if (++i % 10 == 0)
                m_widok.PostepKrok(i);
            // Further barcodes of a product would repeat the same update with the same quantities
            // and, without a code on the product, swap the stored EAN for a later one.
            if (odswiezone.contains(t.ID))
                continue;
            odswiezone.insert(t.ID);
            const TDaneTowaru d = dane.value(t.ID);
            // Products added since the opening have no line to match, so this changes nothing for
            // them; a refresh never adds lines.
            db::SqlQuery q(m_db, S("update pozrem set iloscewid = :EWID, ean = :EAN, dataodczytu = :DATA, cenajed = :SPRZ"
                                   " where naglremid = :NAGL and poztowid = :TOW"));
            q.bind(S(":EWID"), d.Stan);
            q.bind(S(":EAN"), t.KodKresk.isEmpty() ? t.EAN : t.KodKresk);
            q.bind(S(":DATA"), dzis);
            q.bind(S(":SPRZ"), d.CenaJed);
            q.bind(S(":NAGL"), NaglRemID);
            q.bind(S(":TOW"), t.ID);
            q.run();
        }
    } catch (const std::exception &e) {
        m_widok.PostepKoniec();
        m_widok.Blad(QString::fromUtf8(e.what()));
        return;
    }
    m_widok.PostepKrok(i);
    m_widok.PostepKoniec();
}

// ---- closing

std::optional<QList<TdmRemanent::TRoznica>> TdmRemanent::roznice(qint32 NaglRemID, bool zamykany)
{
    // The header row comes first: locked by a close, it makes a second close
    // of the same stocktaking wait and then find it closed. Its left join
    // keeps the header's row when no line differs.
    db::SqlQuery q(m_db, QStringLiteral("with h as (select naglremid from naglrem where naglremid = :ID")
                             + (zamykany ? QStringLiteral(" and status = 0 for update") : QString())
                             + QStringLiteral(")"
                                              " select r.pozremid, r.poztowid, r.iloscakt - r.iloscewid as roznica,"
                                              " coalesce(r.ean, '') as ean, coalesce(r.cenazak, 0) as cenazak,"
                                              " coalesce(r.cenajed, 0) as cenajed, coalesce(t.indtow, '') as indtow,"
                                              " coalesce(t.jednsprzedid, 0) as jednsprzedid,"
                                              " coalesce(t.vatid, 0) as vatid, coalesce(t.kodkresk, '') as kodkresk"
                                              " from h left join (pozrem r join poztow t on t.id = r.poztowid)"
                                              "   on r.naglremid = h.naglremid and r.poztowid > 0"
                                              "  and r.iloscewid <> r.iloscakt"
                                              " order by r.pozremid"));
    q.bind(QStringLiteral(":ID"), NaglRemID);
    q.run();
    QList<TRoznica> out;
    bool naglowek = false;
    // The columns found by name once, not on each of thousands of rows.
    auto k = [&q](const char *nazwa) { return q.columnIndex(QLatin1String(nazwa)); };
    const int pozremid = k("pozremid"), poztowid = k("poztowid"), roznica = k("roznica"), ean = k("ean"),
              cenazak = k("cenazak"), cenajed = k("cenajed"), indtow = k("indtow"), jednsprzedid = k("jednsprzedid"),
              vatid = k("vatid"), kodkresk = k("kodkresk");
    while (q.next()) {
        // Any row proves the header was found, even one without a line.
        naglowek = true;
        // The left join's lone header row: the stocktaking exists but nothing differs.
        if (q.isNull(pozremid))
            continue;
        TRoznica r;
        r.PozTowID = qint32(q.integer(poztowid));
        r.Roznica = q.currency(roznica);
        // Each document's own columns only: a value read costs more than its
        // transfer.
        if (r.Roznica < Currency()) {
            r.EAN = q.text(ean);
            r.Indeks = q.text(indtow);
        } else {
            r.JedSprzID = qint32(q.integer(jednsprzedid));
            r.VATID = qint32(q.integer(vatid));
            r.CenaZak = q.currency(cenazak);
            r.CenaJed = q.currency(cenajed);
            r.KodKresk = q.text(kodkresk);
        }
        out << r;
    }
    // An empty optional means that the header is gone or no longer open, an empty list that there
    // is nothing to book. Without zamykany the optional is never empty, and a missing header looks
    // like no differences.
    if (zamykany && !naglowek)
        return std::nullopt;
    return out;
}

// Makes the shortage issue on its own, outside a close: the lines are read without a lock and the
// header's status is neither checked nor changed. ZamknijRemanent uses dokumentNiedoborow directly
// and writes the link itself.
bool TdmRemanent::UtworzDokumentNiedoborow(qint32 NaglRemID)
{
    qint32 dokID = 0;
    if (!dokumentNiedoborow(roznice(NaglRemID, false).value_or(QList<TRoznica>{}), dokID))
        return false;
    // No id means there were no shortages, and the link in the header is then left alone.
    if (dokID != 0) {
        db::SqlQuery u(m_db, S("update naglrem set nagldokrozchid = :DOK where naglremid = :ID"));
        u.bind(S(":DOK"), dokID);
        u.bind(S(":ID"), NaglRemID);
        u.run();
    }
    return true;
}

// Books the surpluses alone, without touching the header. An exception from the receipt, such as
// the one for an absent module, goes on to the caller.
bool TdmRemanent::UtworzDokumentNadwyzek(qint32 NaglRemID)
{
    return dokumentNadwyzek(roznice(NaglRemID, false).value_or(QList<TRoznica>{}));
}

// Builds one stock issue from the lines with a negative difference. True with dokID 0 means there
// was nothing to issue; false means at least one line was refused and nothing was saved. Errors
// outside the line loop are thrown to the caller.
bool TdmRemanent::dokumentNiedoborow(const QList<TRoznica> &roznice, qint32 &dokID)
{
    dokID = 0;
    // Pointers into roznice, to avoid copying the lines; they hold only while the caller's list
    // lives unchanged.
    QList<const TRoznica *> pozycje;
    for (const TRoznica &r : roznice)
        if (r.Roznica < Currency())
            pozycje << &r;
    if (pozycje.isEmpty())
        return true;
    // The environment may supply its own document object; otherwise one is made on this object's
    // connection, so that within a close it works in the same transaction.
    std::unique_ptr<sales::TdmDokRozch> dok =
        m_env.NowyDokRozch ? m_env.NowyDokRozch() : std::make_unique<sales::TdmDokRozch>(m_db);
    // Taken once, so that the sale date and the issue date are identical.
    const QDateTime t = Teraz();
    dok->Nowy();
    dok->SetTypDok(18);
    dok->SetTypTransakcji(S("MN"));
    dok->SetDataSprz(t);
    dok->SetDataWystawienia(t);
    dok->SetUzytkownikID(uzytkownik());
    dok->SetStanDokumentu(16);
    dok->Naglowek().setValue(S("mpk"), QString());
    dok->Naglowek().setValue(S("nrkartakierowca"), S("I"));
    dok->Naglowek().setValue(S("kodkoszt"), S("I"));
    dok->SetKasaID(m_env.KasaID ? m_env.KasaID() : cash::eKasaGetID());
    // In the collective mode all product ids are handed over in one call before the first line is
    // added.
    if (m_env.LinieZbiorczo) {
        QList<qint32> towary;
        towary.reserve(pozycje.size());
        for (const TRoznica *p : std::as_const(pozycje))
            towary << p->PozTowID;
        dok->WczytajTowary(towary, 1);
    }
    bool blad = false;
    for (const TRoznica *p : std::as_const(pozycje)) {
        try {
            // The difference is negative here and the document wants a positive quantity, hence
            // the minus: -3 is issued as 3.
            dok->DodajPozSprz(p->PozTowID, 0, 1, -p->Roznica, p->EAN);
        } catch (const std::exception &) {
            // Every line reports its own failure; nothing is saved then.
            blad = true;
            if (!p->Indeks.isEmpty())
                m_widok.Blad(S("Wystąpił błąd podczas dodawania rozchodu dla produktu o Indeksie \"") + p->Indeks
                             + S("\"."));
        }
    }
    // Checked after the loop so that the user sees all refused products at once instead of one per
    // attempt. A product without an index gives no message but still prevents the save.
    if (blad)
        return false;
    dok->Zapisz(false);
    // Read after Zapisz, since the caller links the saved document by this id.
    dokID = dok->DokID();
    return true;
}

// Builds one receipt from the lines with a positive difference. It returns true or throws; unlike
// the shortage side it has no line-by-line reporting, so the first failing line ends it.
bool TdmRemanent::dokumentNadwyzek(const QList<TRoznica> &roznice)
{
    QList<const TRoznica *> pozycje;
    for (const TRoznica &r : roznice)
        if (r.Roznica > Currency())
            pozycje << &r;
    if (pozycje.isEmpty())
        return true;
    // Tested only once a surplus is known, so a stocktaking without one can be closed even if no
    // receipt module was supplied.
    if (!m_env.NowyDokPrzych)
        throw std::runtime_error("Brak modułu dokumentów przychodu");
    std::unique_ptr<purchases::TdmDokPrzych> dok = m_env.NowyDokPrzych();
    const QDateTime t = Teraz();
    const QString blank = S(" ");
    dok->Nowy();
    dok->UstawNaglowek(19, 0, 4, 0, 0, S("MP"), blank, S("I"), blank, uzytkownik(), t, Currency(), 0, t, t,
                       QDateTime(), blank);
    const Currency sto = Currency::fromInt(100);
    // Prices go over in whole currency units, while CenaZak is stored in hundredths. The line
    // value is therefore price times quantity divided by 100: 3 pieces at 250 give 250 * 3 / 100 =
    // 7.50. The sales unit is passed for both units, and the difference for both quantities,
    // because the count was made in sales units.
    for (const TRoznica *p : std::as_const(pozycje))
        dok->DodajPozDost(p->PozTowID, p->JedSprzID, p->JedSprzID, p->VATID, 1, p->Roznica, p->Roznica,
                          p->CenaZak.hundredthsToValue(), p->CenaJed.hundredthsToValue(), p->KodKresk, 0,
                          p->CenaZak.mulDiv(p->Roznica, sto), QDateTime());
    if (m_env.LinieZbiorczo)
        dok->PrzyjmijDostaweZbiorczo();
    else
        dok->PrzyjmijDostawe();
    return true;
}

// Closes in three stages: a check with messages for the user, a confirmation, then a transaction
// that books the differences and sets the status. The confirmation stands outside the transaction
// so that no row stays locked while a dialog is open. True is returned only after the commit.
bool TdmRemanent::ZamknijRemanent(qint32 NaglRemID)
{
    // In one reading: the header's state, the first line in the sheet's order
    // that stops the close (counted and not agreed, or more counted than
    // booked without a price) and whether any line is uncounted. Only the
    // lines that can answer meet the goods.
    bool niepoliczone = false;
    {
        // In the checks a missing count is taken as 0, so an uncounted line with -2 booked and no
        // price also counts as lacking a price. The lateral join yields at most one blocking line,
        // and "on true" keeps the header's row when there is none; its columns are then null. No
        // row at all means there is no such header.
        db::SqlQuery q(m_db, S("with c as (select r.pozremid, r.poztowid, r.iloscakt,"
                               "   (r.iloscakt is not null and coalesce(r.uzgodnione, 0) = 0) as nieuzgodniona,"
                               "   (coalesce(r.iloscakt, 0) > coalesce(r.iloscewid, 0) and coalesce(r.cenajed, 0) <= 0)"
                               "     as bezceny"
                               "   from pozrem r where r.naglremid = :ID and r.poztowid > 0"
                               "    and (r.iloscakt is null or coalesce(r.uzgodnione, 0) = 0"
                               "         or (coalesce(r.iloscakt, 0) > coalesce(r.iloscewid, 0)"
                               "             and coalesce(r.cenajed, 0) <= 0))),"
                               " r as (select c.*, t.nazwa from c join poztow t on t.id = c.poztowid)"
                               " select h.status, exists (select 1 from r where r.iloscakt is null)::integer as niepoliczone,"
                               " b.nieuzgodniona, b.nazwa"
                               " from naglrem h left join lateral ("
                               "   select r.nieuzgodniona::integer as nieuzgodniona, r.nazwa from r"
                               "    where r.nieuzgodniona or r.bezceny order by r.pozremid limit 1) b on true"
                               " where h.naglremid = :ID"));
        q.bind(S(":ID"), NaglRemID);
        q.run();
        if (!q.next()) {
            m_widok.Informacja(S(WybierzNajpierw));
            return false;
        }
        if (q.integer(S("status")) != 0) {
            m_widok.Informacja(S(Zamkniety));
            return false;
        }
        // Null means that no line stands in the way. Otherwise 1 marks a counted line not yet
        // agreed, and 0 leaves the missing price as the only reason. A line with both faults is
        // reported as not agreed first.
        if (!q.isNull(S("nieuzgodniona"))) {
            if (q.integer(S("nieuzgodniona")) != 0) {
                m_widok.Informacja(S("Aby zamknąć remanent należy najpierw uzgodnić wszystkie policzone produkty!"));
                return false;
            }
            const QString nazwa = q.text(S("nazwa"));
            m_widok.Informacja(S("Nie można zamknąć remanentu bez podania ceny sprzedazy dla produktu ") + nazwa
                               + S(" !"));
            // Moves the view to the product just named so that its price can be entered.
            m_widok.PokazWiersz(nazwa);
            return false;
        }
        // Uncounted lines don't prevent a close. They only change the question, the error text and
        // the log entry, and no document is made for them.
        niepoliczone = q.integer(S("niepoliczone")) != 0;
    }
    if (!m_widok.Potwierdz(niepoliczone ? S("Nie policzono wszystkich pozycji! Czy mimo to zamknąć remanent?")
                                        : S("Czy na pewno chcesz zamknąć remanent? Operacji nie można cofnąć!")))
        return false;
    bool zamkniety = false;
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // The lines are read again under the lock, as counts may have changed while the question
        // was open. The documents are built from this reading, not from the check above.
        const std::optional<QList<TRoznica>> linie = roznice(NaglRemID, true);
        if (!linie) {
            tx.rollback();
            // Another close got there first, or the header was deleted in the meantime.
            m_widok.Informacja(S(Zamkniety));
            return false;
        }
        qint32 dokID = 0;
        // Shortages go first, and && skips the surpluses if that document fails, so the two are
        // booked together or not at all.
        if (dokumentNiedoborow(*linie, dokID) && dokumentNadwyzek(*linie)) {
            // The state and the shortage issue's link in one round trip.
            db::Pipeline p(m_db);
            // coalesce keeps a link already stored in the header when $1 is null, so a close
            // without shortages does not clear one made by UtworzDokumentNiedoborow.
            p.add(S("update naglrem set status = 1, nagldokrozchid = coalesce($1::integer, nagldokrozchid)"
                    " where naglremid = $2"),
                  {dokID != 0 ? QVariant(dokID) : QVariant(QString()), NaglRemID});
            if (!p.run())
                throw db::DbException(p.error());
            // A pipeline that ran can still carry a failed statement, so the single result is
            // checked as well. Throwing leads to the catch below with the transaction uncommitted.
            if (!p.results().front().ok)
                throw db::DbException(p.results().front().error);
            tx.commitOrThrow();
            zamkniety = true;
        } else {
            // Reached when a shortage line was refused. The user has had the messages for it
            // already, so none is added here.
            tx.rollback();
        }
    } catch (const std::exception &e) {
        m_widok.Blad((niepoliczone ? S("Nie udało się zamknąć remanentu! ") : S("Nieznany blad! "))
                     + QString::fromUtf8(e.what()));
        return false;
    }
    // Logged only after the commit; a refused or failed close leaves no entry. The text records
    // whether lines were left uncounted.
    if (zamkniety)
        Dziennik(NaglRemID, niepoliczone ? S("Operacja: Zatwierdź (bez zliczania wszystkich)") : S("Operacja: Zatwierdź"));
    return zamkniety;
}

// Asks only whether the header exists, so a closed stocktaking can be deleted as well as an open
// one. The log entry is written first, and the statement names the header table alone.
bool TdmRemanent::UsunRemanent(qint32 NaglRemID)
{
    if (!Naglowek(NaglRemID)) {
        m_widok.Informacja(S(WybierzNajpierw));
        return false;
    }
    if (!m_widok.Potwierdz(S("Czy na pewno chcesz usunąć remanent? Operacji nie można cofnąć!")))
        return false;
    Dziennik(NaglRemID, S("Operacja: Usuń"));
    db::SqlQuery q(m_db, S("delete from naglrem where naglremid = :ID"));
    q.bind(S(":ID"), NaglRemID);
    q.run();
    return true;
}

// ---- the sheet

QList<TWierszRem> TdmRemanent::Arkusz(qint32 NaglRemID, const TWidokArkusza &widok)
{
    // The left join in the query leaves t empty for unknown codes, so t.id is tested before the
    // countable kinds. The brackets let this piece be combined with "and" and "or" below.
    const QString towar = S("(t.id is not null and ") + S(Liczone) + S(")");
    const QString nieznany = S("r.poztowid = 0");
    QString filtr;
    // Each view needs its own condition: a value without a case would leave filtr empty and the
    // query would end up with "()", which is not valid SQL.
    switch (widok.Filtr) {
    case TFiltrRem::Brak: filtr = towar + S(" or ") + nieznany; break;
    case TFiltrRem::RoznicaRozna0: filtr = towar + S(" and r.iloscakt is not null and r.iloscakt - r.iloscewid <> 0"); break;
    case TFiltrRem::Nieskanowane:
        // Wider than the other views, excluding only kinds 8 and 64. An uncounted product of kind
        // 16 is therefore listed here, though not under Brak.
        filtr = S("t.id is not null and t.aktywny = 1 and t.typpoztow not in (8, 64) and r.iloscakt is null");
        break;
    case TFiltrRem::Nieznane: filtr = nieznany; break;
    case TFiltrRem::NieskanIloscDodatnia: filtr = towar + S(" and r.iloscakt is null and r.iloscewid > 0"); break;
    case TFiltrRem::BezEANIloscDodatnia: filtr = towar + S(" and coalesce(r.ean, '') = '' and r.iloscewid > 0"); break;
    // Unknown codes are listed with the counted goods whether or not they have a quantity, so they
    // aren't overlooked before the close.
    case TFiltrRem::Policzone: filtr = S("(") + towar + S(" and r.iloscakt is not null) or ") + nieznany; break;
    case TFiltrRem::PoliczoneBezCeny:
        filtr = S("(") + towar + S(" and r.iloscakt is not null and coalesce(r.cenajed, 0) = 0) or ") + nieznany;
        break;
    }
    // Lines with unknown codes have no index or name of their own, so a search by either is
    // dropped in this view instead of emptying it.
    const bool tylkoNieznane = widok.Filtr == TFiltrRem::Nieznane;
    QString szukaj;
    if (!widok.Szukaj.isEmpty()) {
        switch (widok.Pole) {
        case TPoleSzukania::Indeks:
            if (!tylkoNieznane)
                szukaj = S("coalesce(t.indtow, '0') like :SZUKAJ");
            break;
        case TPoleSzukania::Nazwa:
            if (!tylkoNieznane)
                szukaj = S("strpos(upper(coalesce(t.nazwa, '')), upper(:SZUKAJ)) > 0");
            break;
        case TPoleSzukania::EAN:
            // Looks through the product's barcodes as well as the code stored in the line, so a
            // product is found by a code other than the one it was listed with. For unknown codes
            // only the second part can match.
            szukaj = S("(exists (select 1 from kodkreskowy k where r.poztowid > 0 and k.recid = r.poztowid"
                       "         and strpos(upper(k.kodkresk), upper(:SZUKAJ)) > 0)"
                       " or strpos(upper(coalesce(r.ean, '')), upper(:SZUKAJ)) > 0)");
            break;
        case TPoleSzukania::Grupa:
            szukaj = S("coalesce(t.grupaid, 0) in (select id from grupypoztow"
                       " where strpos(upper(nazwa), upper(:SZUKAJ)) > 0)");
            break;
        }
    }
    // Sorting by difference puts the largest shortage first and uncounted lines last, because
    // PostgreSQL places nulls at the end of an ascending order. The index is text, so "10" comes
    // before "9".
    const QString sort = widok.Sort == TSortRem::Roznicy ? S("roznica, indeks") : S("grupaid, indeks");
    db::SqlQuery q(m_db, S("select r.pozremid, r.poztowid, coalesce(r.ean, '') as ean, coalesce(r.iloscewid, 0) as iloscewid,"
                           " r.iloscakt, r.dataodczytu, coalesce(r.uzgodnione, 0) as uzgodnione,"
                           " coalesce(r.cenajed, 0) as cenajed, coalesce(r.cenazak, 0) as cenazak,"
                           " case when r.poztowid = 0 then '0' else coalesce(t.indtow, '') end as indeks,"
                           " coalesce(t.grupaid, 0) as grupaid, coalesce(g.nazwa, 'Nieznana') as grupa,"
                           " case when r.poztowid = 0 then :NIEZNANY else t.nazwa end as nazwa,"
                           " coalesce(m.nazwa, '') as miara, coalesce(t.decnum, 0) as decnum,"
                           " r.iloscakt - r.iloscewid as roznica"
                           " from pozrem r"
                           " left join poztow t on r.poztowid > 0 and t.id = r.poztowid"
                           " left join grupypoztow g on g.id = t.grupaid"
                           " left join miary m on m.id = t.jednsprzedid"
                           " where r.naglremid = :ID and (")
                         + filtr + S(")") + (szukaj.isEmpty() ? QString() : S(" and ") + szukaj) + S(" order by ")
                         + sort);
    q.bind(S(":ID"), NaglRemID);
    q.bind(S(":NIEZNANY"), tylkoNieznane ? S("Nie występuje w bazie danych!") : S("Nie wystepuje w bazie danych!"));
    // Tests the fragment, not the typed text: with unknown codes and a name search there is text
    // but no :SZUKAJ to bind.
    if (!szukaj.isEmpty())
        q.bind(S(":SZUKAJ"), widok.Szukaj);
    q.run();
    QList<TWierszRem> out;
    while (q.next()) {
        TWierszRem w;
        w.PozRemID = qint32(q.integer(S("pozremid")));
        w.PozTowID = qint32(q.integer(S("poztowid")));
        w.Indeks = q.text(S("indeks"));
        w.GrupaID = qint32(q.integer(S("grupaid")));
        w.Grupa = q.text(S("grupa"));
        w.Nazwa = q.text(S("nazwa"));
        w.EAN = q.text(S("ean"));
        w.StanEwid = q.currency(S("iloscewid"));
        // Left without a value for an uncounted line, and so is the difference, which SQL computes
        // as null. The sheet can thus show an empty cell instead of 0.
        w.StanPoliczony = moze(q, S("iloscakt"));
        w.DataOdczytu = q.value(S("dataodczytu")).toDate();
        w.Roznica = moze(q, S("roznica"));
        w.Uzgodniony = q.integer(S("uzgodnione")) == 1;
        // Hundredths become whole units for display, 1250 turning into 12.50. EdycjaPozycji
        // multiplies by 100 on the way back, so the two must change together.
        w.CenaJed = q.currency(S("cenajed")).hundredthsToValue();
        w.CenaZak = q.currency(S("cenazak")).hundredthsToValue();
        w.Miara = q.text(S("miara"));
        w.DecNum = qint32(q.integer(S("decnum")));
        out << w;
    }
    return out;
}

// Stores one counted line of an open stocktaking, with prices given in whole units. A product's
// line is found by its id; a line with an unknown code has only its barcode, so the edit reaches
// every unknown line with that EAN. A closed or missing stocktaking is refused without a message.
bool TdmRemanent::EdycjaPozycji(qint32 NaglRemID, const TWierszRem &wiersz, Currency policzono, Currency cenaJed,
                                Currency cenaZak, bool uzgodniony)
{
    if (!otwarty(NaglRemID, false))
        return false;
    const bool towar = wiersz.PozTowID > 0
                       && jedna(m_db, S("select count(*) as wynik from poztow t where t.id = :ID and ") + S(Liczone),
                                wiersz.PozTowID)
                              > 0;
    const Currency sto = Currency::fromInt(100);
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        const QString gdzie = towar ? S(" where naglremid = :NAGL and poztowid = :TOW")
                                    : S(" where naglremid = :NAGL and poztowid = 0 and ean = :EAN");
        // With nowait a line locked by another session fails at once and is reported, instead of
        // freezing the window until the other edit ends.
        db::SqlQuery lock(m_db, S("select pozremid from pozrem") + gdzie + S(" for update nowait"));
        lock.bind(S(":NAGL"), NaglRemID);
        if (towar)
            lock.bind(S(":TOW"), wiersz.PozTowID);
        else
            lock.bind(S(":EAN"), wiersz.EAN);
        lock.run();
        // For a product the book quantity is read anew in the same statement, so the difference
        // refers to the stock at the moment of counting. An unknown code has no stock to read and
        // its purchase price isn't changed.
        db::SqlQuery q(m_db, towar ? S("update pozrem set iloscakt = :AKT, cenajed = :CJ, cenazak = :CZ, uzgodnione = :U,"
                                       " dataodczytu = :DATA,"
                                       " iloscewid = (select coalesce(sum(ilosc), 0) from pozmag where poztowid = :TOW)")
                                         + gdzie
                                   : S("update pozrem set iloscakt = :AKT, cenajed = :CJ, uzgodnione = :U,"
                                       " dataodczytu = :DATA")
                                         + gdzie);
        q.bind(S(":AKT"), dwaMiejsca(policzono));
        // Back to hundredths, as the lines store them: 12.50 becomes 1250.
        q.bind(S(":CJ"), dwaMiejsca(cenaJed.multipliedBy(sto)));
        // Only the product statement contains :CZ, so it is bound only there.
        if (towar)
            q.bind(S(":CZ"), dwaMiejsca(cenaZak.multipliedBy(sto)));
        q.bind(S(":U"), uzgodniony ? 1 : 0);
        q.bind(S(":DATA"), Teraz().date());
        q.bind(S(":NAGL"), NaglRemID);
        if (towar)
            q.bind(S(":TOW"), wiersz.PozTowID);
        else
            q.bind(S(":EAN"), wiersz.EAN);
        q.run();
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        m_widok.Blad(S("Nie udało się edytować pozycji!") + S("\n") + QString::fromUtf8(e.what()));
        return false;
    }
    // The view is told the name for a product and the barcode for an unknown code.
    m_widok.PokazWiersz(towar ? wiersz.Nazwa : wiersz.EAN);
    return true;
}

// Shared body of the three bulk changes. warunek and zmiana go straight into the SQL, so they must
// be fixed texts, never user input. The condition may use the aliases r and t, while the change
// must name bare columns, because the update has no alias.
bool TdmRemanent::masowa(qint32 NaglRemID, const QString &pytanie, const char *warunek, const char *zmiana,
                         bool zPostepem)
{
    // A closed stocktaking is final: its lines are what its documents booked.
    if (!otwarty(NaglRemID, true))
        return false;
    if (!m_widok.Potwierdz(pytanie))
        return false;
    // The ids are collected before the first update, which gives the progress its total and fixes
    // the set of lines: the changes to uncounted lines would alter the very condition that selects
    // them.
    QList<qint32> linie;
    {
        db::SqlQuery q(m_db, S("select r.pozremid from pozrem r join poztow t on t.id = r.poztowid"
                               " where r.naglremid = :ID and r.poztowid > 0 and ")
                                 + S(warunek) + S(" order by r.pozremid"));
        q.bind(S(":ID"), NaglRemID);
        q.run();
        while (q.next())
            linie << qint32(q.integer(S("pozremid")));
    }
    if (zPostepem)
        m_widok.PostepStart(int(linie.size()), S("Przetworzono "), S(" towarów"));
    int n = 0;
    bool ok = true;
    try {
        for (qint32 id : std::as_const(linie)) {
            db::SqlQuery u(m_db, S("update pozrem set ") + S(zmiana) + S(" where pozremid = :ID"));
            u.bind(S(":ID"), id);
            u.run();
            // n grows only when progress is shown and after the update succeeded, so on an error
            // the last step reports the lines really done.
            if (zPostepem && ++n % 10 == 0)
                m_widok.PostepKrok(n);
        }
    } catch (const std::exception &e) {
        m_widok.Blad(QString::fromUtf8(e.what()));
        ok = false;
    }
    // Outside the try so that the progress is closed after a failure too.
    if (zPostepem) {
        m_widok.PostepKrok(n);
        m_widok.PostepKoniec();
    }
    return ok;
}

// Uncounted lines are left out, as agreeing them would have no count to confirm. This clears the
// unagreed lines that make ZamknijRemanent refuse.
bool TdmRemanent::UzgodnijWszystkie(qint32 NaglRemID)
{
    return masowa(NaglRemID,
                  S("Czy na pewno chcesz oznaczyć WSZYSTKIE policzone pozycje remanentu jako uzgodnione?"),
                  "r.iloscakt is not null", "uzgodnione = 1", false);
}

// Turns "not counted" into a count of 0, so a line with 5 booked now shows -5 and would be issued
// as a shortage. The agreement mark isn't set, so such lines must still be agreed before the
// close.
bool TdmRemanent::WyzerujNiepoliczone(qint32 NaglRemID)
{
    return masowa(NaglRemID, S("Czy chcesz ustawić zerowe stany magazynowe wszystkim niepoliczonym pozycjom?"),
                  "r.iloscakt is null", "iloscakt = 0", true);
}

// Copies the line's own iloscewid, as last set by opening, refresh or edit, and does not sum the
// batches again. The difference becomes 0, so these lines lead to no document, but they still need
// agreeing.
bool TdmRemanent::UstawStanyNiepoliczonym(qint32 NaglRemID)
{
    return masowa(NaglRemID, S("Czy chcesz ustawić aktualne stany magazynowe jako policzone?"),
                  "r.iloscakt is null", "iloscakt = iloscewid", true);
}

// Tries to match lines with unknown codes to products that have received the barcode since. A
// match is removed if its group is wrong, merged if the product already has a line, or else turned
// into that product's line. Codes still unknown stay untouched.
bool TdmRemanent::Synchronizuj(qint32 NaglRemID)
{
    if (!otwarty(NaglRemID, true))
        return false;
    const qint32 grupa = Naglowek(NaglRemID)->Grupa;
    QHash<QString, TTowarKod> kody;
    // Goods of all groups are loaded so that a product from a foreign group can be recognised and
    // reported, not just left as unknown. Codes are compared in upper case, and if two products
    // share one, the product with the lower id wins because the list is ordered by id.
    for (const TTowarKod &t : TowaryIKody(0))
        if (!t.EAN.isEmpty() && !kody.contains(t.EAN.toUpper()))
            kody.insert(t.EAN.toUpper(), t);
    struct Nieznana
    {
        qint32 PozRemID;
        QString EAN;
        // Empty when the unknown code was recorded without a quantity.
        std::optional<Currency> Ilosc;
    };
    QList<Nieznana> nieznane;
    {
        db::SqlQuery q(m_db, S("select pozremid, coalesce(ean, '') as ean, iloscakt from pozrem"
                               " where naglremid = :ID and poztowid = 0 order by pozremid"));
        q.bind(S(":ID"), NaglRemID);
        q.run();
        while (q.next())
            nieznane << Nieznana{qint32(q.integer(S("pozremid"))), q.text(S("ean")), moze(q, S("iloscakt"))};
    }
    try {
        for (const Nieznana &n : std::as_const(nieznane)) {
            const auto it = kody.constFind(n.EAN.toUpper());
            if (it == kody.constEnd())
                continue;
            const TTowarKod &t = it.value();
            // Deletes the unknown line being handled. The merge below calls it inside its
            // transaction, the group check on its own.
            auto usun = [&] {
                db::SqlQuery d(m_db, S("delete from pozrem where pozremid = :ID"));
                d.bind(S(":ID"), n.PozRemID);
                d.run();
            };
            // Group 0 covers everything, so no product is foreign to it.
            if (grupa != 0 && t.GrupaID != grupa) {
                usun();
                m_widok.Informacja(S("Produkt o kodzie ") + n.EAN
                                   + S(" nie nalezal do wybranej grupy, zostal on usuniety!"));
                continue;
            }
            // Asked anew for each line, because an earlier turn may have created the product's
            // line: of two unknown lines with the same code, the first becomes the product's line
            // and the second is offered for merging. It also keeps the update below from giving a
            // product a second line.
            db::SqlQuery jest(m_db, S("select pozremid, t.nazwa from pozrem r join poztow t on t.id = r.poztowid"
                                      " where r.naglremid = :NAGL and r.poztowid = :TOW"));
            jest.bind(S(":NAGL"), NaglRemID);
            jest.bind(S(":TOW"), t.ID);
            jest.run();
            if (jest.next()) {
                const qint32 linia = qint32(jest.integer(S("pozremid")));
                const int wybor = m_widok.ZastapDodajPomin(
                    jest.text(S("nazwa")) + S(" już występuje w remanencie!") + S("\n") + S("Czy chcesz ")
                    + S("starą wartość zastąpić, dodać do nowej, czy też ją zostawić?"));
                // 1 adds and 2 replaces, though the question names them the other way round. Any
                // other answer leaves both lines as they are.
                if (wybor != 1 && wybor != 2)
                    continue;
                // The new quantity and the removal of the unknown line belong together; if only
                // the first were stored, the next run would offer the same quantity again.
                db::Transaction tx = db::Transaction::begin(m_db);
                // With 5 on the product's line and 3 on the unknown one, adding gives 8 and
                // replacing gives 3.
                db::SqlQuery u(m_db, wybor == 1
                                         ? S("update pozrem set iloscakt = coalesce(iloscakt, 0) + :ILOSC"
                                             " where pozremid = :ID")
                                         : S("update pozrem set iloscakt = :ILOSC where pozremid = :ID"));
                // Without a quantity, adding uses 0, since adding null would wipe out the existing
                // count. Replacing binds a null and so makes the product's line uncounted.
                if (n.Ilosc)
                    u.bind(S(":ILOSC"), *n.Ilosc);
                else if (wybor == 1)
                    u.bind(S(":ILOSC"), Currency());
                else
                    u.bindNull(S(":ILOSC"), QMetaType(QMetaType::Double));
                u.bind(S(":ID"), linia);
                u.run();
                usun();
                tx.commitOrThrow();
            } else {
                // The line keeps its id, quantity and barcode and only gains the product. From
                // then on poztowid is above 0, so the close takes it into account.
                db::SqlQuery u(m_db, S("update pozrem set poztowid = :TOW where pozremid = :ID"));
                u.bind(S(":TOW"), t.ID);
                u.bind(S(":ID"), n.PozRemID);
                u.run();
                m_widok.Informacja(S("Produkt o kodzie ") + n.EAN + S(" zostal zidentyfikowany jako ") + t.Nazwa);
            }
        }
    } catch (const std::exception &e) {
        m_widok.Blad(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace vask::warehouse
