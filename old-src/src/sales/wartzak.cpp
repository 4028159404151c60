/*
 * Works out what sold goods cost to buy, by following a sale line through its batches to the
 * receipt lines they came from and multiplying quantity by unit cost. Callers either step through
 * the batches of one line with the First and Next calls, or get a sum from a single query. A walk
 * reads from the m_zapas lists that CzytajPartie filled in advance or, failing that, from an open
 * query in m_walk. Its position is kept in the object, so starting a walk ends the one before. The
 * SQL texts carry % marks that have to be replaced before they are run.
 */
#include "sales/wartzak.h"

#include "db/sql/dberror.h"

namespace vask::sales {

using db::SqlQuery;

namespace {

// The per-batch figures over ptm (POZTRPOZMAG), pdp (POZDOKPRZYCH) and t
// (the sold item, POZTOW), in numeric throughout.
const char *const kIloscJSprz =
    "(case when t.typpoztow = 1 then ptm.ilosc / 100.0 else ptm.ilosc end)";
// The batch's unit cost is the schema's one function.
const char *const kCenaZakJSprz =
    "vask_cena_zak_jsprz(pdp.zakupnetto, pdp.iloscpoksprz, pdp.cenajed, pdp.ilosc, pdp.iloscsprz)";
// Price per purchase unit. Without a pack count it is cenajed taken as hundredths, so 1250 gives
// 12.5; otherwise the net value is divided by the packs, so 100 over 3 gives 33.3333. A missing
// value ends as 0.
const char *const kCenaZakJZak =
    "coalesce(case when coalesce(pdp.iloscpok, 0) = 0 then pdp.cenajed / 100.0"
    " else round(pdp.zakupnetto / pdp.iloscpok, 4) end, 0)";

// Puts the shared formulas into a query by plain text replacement. They name the aliases ptm, t
// and pdp, so a query that uses a mark must join those tables under these names. In %QJS an item
// with typpoztow 1 has its quantity divided by 100, so 2550 counts as 25.5. The marks %HDR_COLS,
// %HDR_JOIN and %WHERE are left for the callers.
QString expand(QString sql)
{
    sql.replace(QLatin1String("%QJS"), QLatin1String(kIloscJSprz));
    sql.replace(QLatin1String("%CZJS"), QLatin1String(kCenaZakJSprz));
    sql.replace(QLatin1String("%CZJZ"), QLatin1String(kCenaZakJZak));
    return sql;
}

// The batches of one sale line and what they came in with. The receipt
// counted as a batch's source for NrWZ is the first of its DodID chain.
const char *const kWalk =
    "select pdp.id as pdpid, %HDR_COLS pm.magazynid,"
    " %CZJZ as cenazakjzak, %QJS as iloscjsprz,"
    " coalesce(%QJS * pdp.ilosc / nullif(pdp.iloscsprz, 0), 0) as iloscjzak,"
    " %QJS * %CZJS as zakupnetto"
    " from poztrpozmag ptm"
    " join pozmag pm on pm.id = ptm.pozmagid"
    " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
    " %HDR_JOIN"
    " join poztrsprz pt on pt.id = ptm.poztrid"
    " left join poztow t on t.id = pt.poztowid"
    " where ptm.poztrid = :trid"
    " order by pm.datapowstania desc, pm.id desc";

// The batches of the sale lines :ids, a line without batches as one
// row of nulls; the delivery note of each batch's chain found for all
// batches at once, as the single walk finds it for one.
const char *const kWalkLinii =
    "with recursive zrodla as ("
    "  select distinct pm.pozdokprzychid as id from poztrsprz pt"
    "  join poztrpozmag ptm on ptm.poztrid = pt.id join pozmag pm on pm.id = ptm.pozmagid"
    "  where pt.id = any(:ids)),"
    " lancuch(start, id, dodid, odbiorcadok, krok) as ("
    "  select p.id, p.id, p.dodid, n.odbiorcadok, 0 from pozdokprzych p"
    "  join nagldokprzych n on n.id = p.nagldokprzychid where p.id in (select id from zrodla)"
    "  union all"
    "  select l.start, p.id, p.dodid, n.odbiorcadok, l.krok + 1"
    "  from lancuch l join pozdokprzych p on p.id = l.dodid"
    "  join nagldokprzych n on n.id = p.nagldokprzychid"
    "  where l.dodid > 0 and l.krok < 100),"
    " wz as (select distinct on (start) start, coalesce(odbiorcadok, '') as nrwz from lancuch order by start, krok desc)"
    " select pt.id as trid, pdp.id as pdpid, nd.typdok, nd.nrdok, coalesce(wz.nrwz, '') as nrwz, pm.magazynid,"
    " %CZJZ as cenazakjzak, %QJS as iloscjsprz,"
    " coalesce(%QJS * pdp.ilosc / nullif(pdp.iloscsprz, 0), 0) as iloscjzak,"
    " %QJS * %CZJS as zakupnetto"
    " from poztrsprz pt"
    " left join poztow t on t.id = pt.poztowid"
    " left join (poztrpozmag ptm"
    "  join pozmag pm on pm.id = ptm.pozmagid"
    "  join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
    "  join nagldokprzych nd on nd.id = pdp.nagldokprzychid) on ptm.poztrid = pt.id"
    " left join wz on wz.start = pdp.id"
    " where pt.id = any(:ids)"
    " order by pt.id, pm.datapowstania desc, pm.id desc";

const char *const kHdrCols =
    "nd.typdok, nd.nrdok,"
    " coalesce((select c.odbiorcadok from ("
    "   with recursive lancuch(id, dodid, odbiorcadok, krok) as ("
    "     select pdp.id, pdp.dodid, nd.odbiorcadok, 0"
    "     union all"
    "     select p.id, p.dodid, n.odbiorcadok, l.krok + 1"
    "     from lancuch l join pozdokprzych p on p.id = l.dodid"
    "     join nagldokprzych n on n.id = p.nagldokprzychid"
    "     where l.dodid > 0 and l.krok < 100)"
    "   select odbiorcadok, krok from lancuch) c order by c.krok desc limit 1), '') as nrwz,";

// The batch values of the chosen lines, rounded per batch to 4 decimals, and
// their VAT likewise.
const char *const kSumRounded =
    "select coalesce(sum(round(%QJS * %CZJS, 4)), 0),"
    " coalesce(sum(round(round(%QJS * %CZJS, 4) * coalesce(pdp.vatprocent, 0) / 10000.0, 4)), 0)"
    " from poztrsprz pt"
    " join poztrpozmag ptm on ptm.poztrid = pt.id"
    " join pozmag pm on pm.id = ptm.pozmagid"
    " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
    " left join poztow t on t.id = pt.poztowid"
    " where %WHERE";

// A null symbol is turned into 0 and the line stays in. Compared directly, null would give neither
// true nor false and the line would drop out of the sum.
const char *const kNotDeposit = "coalesce(pt.vatsymbol, 0) <> 128";

// Receipts that count for the last purchase price: PZ, and kind 19 taken in
// as IP or MP.
const char *const kLastReceipt =
    "select %CZJZ as cz, coalesce(pm.cenasprzedazy / 100.0, 0) as cs,"
    " round(round(%CZJS, 4) + round(round(%CZJS, 4) * coalesce(pdp.vatprocent, 0) / 10000.0, 4), 4) as czjs,"
    " pdp.iloscsprz / nullif(pdp.ilosc, 0) as jsjz"
    " from pozdokprzych pdp"
    " join nagldokprzych nd on nd.id = pdp.nagldokprzychid"
    " join pozmag pm on pm.pozdokprzychid = pdp.id"
    " where %WHERE"
    " order by nd.data desc limit 1";

// The outer brackets matter: the text is appended after "and", and without them the "or" would let
// in receipts of other items.
const char *const kReceiptKinds = "(nd.typdok = 5 or (nd.typdok = 19 and nd.typtransakcji in ('IP', 'MP')))";

} // namespace

TdmWartZak::TdmWartZak(const QSqlDatabase &session) : m_db(session) {}

TdmWartZak::~TdmWartZak() = default;

// The open walk and the lists read ahead belong to the old session, so both are dropped before the
// session is replaced.
void TdmWartZak::SetOraSession(const QSqlDatabase &session)
{
    m_walk.reset();
    ZapomnijOdczyt();
    m_db = session;
}

// Reads the batches of many sale lines with one query, so that later walks over them need none.
// Lines already held are not read again, even if their batches have changed since; ZapomnijOdczyt
// clears them for that. A cached walk in progress ends here.
void TdmWartZak::CzytajPartie(const QList<qint32> &TrIDs)
{
    // The pointer aims into m_zapas, and adding entries may move the lists it holds.
    m_zapasWalk = nullptr;
    QList<qint32> nowe;
    // An id repeated in TrIDs may be sent twice, but any(:ids) still matches its line once.
    for (const qint32 id : TrIDs)
        if (!m_zapas.contains(id))
            nowe << id;
    if (nowe.isEmpty())
        return;
    SqlQuery q(m_db, expand(QString::fromLatin1(kWalkLinii)));
    q.bindArray(QStringLiteral(":ids"), nowe);
    q.run();
    while (q.next()) {
        // The entry is created before the null test, so a line without batches is held as an empty
        // list and FirstPartia can answer false for it without a query. An id that matches no sale
        // line gets no entry and is queried when it is walked.
        QList<TPartiaZak> &partie = m_zapas[qint32(q.integer(QStringLiteral("trid")))];
        if (q.isNull(QStringLiteral("pdpid")))
            continue;
        TPartiaZak p;
        // This query selects the document columns in all cases, so the header is read as well.
        readBatch(q, true, p);
        partie << p;
    }
}

// To be called when the batches may have changed. The pointer goes together with the lists, as it
// would otherwise aim at freed data.
void TdmWartZak::ZapomnijOdczyt()
{
    m_zapasWalk = nullptr;
    m_zapas.clear();
}

// Starts a walk and delivers its first batch; false means that there is none. With LiczDlaSurowcow
// the lists read ahead are passed over and the query runs without the document columns, so type,
// number and NrWZ keep their defaults.
bool TdmWartZak::FirstPartia(qint32 TrID, bool LiczDlaSurowcow, TPartiaZak &partia)
{
    m_walk.reset();
    m_zapasWalk = nullptr;
    if (!LiczDlaSurowcow) {
        if (const auto it = m_zapas.constFind(TrID); it != m_zapas.cend()) {
            m_zapasWalk = &*it;
            // The position starts at 0 and NextPartia hands out the first batch, so an empty list
            // gives false at once.
            m_zapasPos = 0;
            return NextPartia(partia);
        }
    }
    QString sql = expand(QString::fromLatin1(kWalk));
    // Kept for the whole walk, because readBatch must not ask later rows for columns that were not
    // selected.
    m_walkHasHeader = !LiczDlaSurowcow;
    if (m_walkHasHeader) {
        sql.replace(QLatin1String("%HDR_COLS"), QLatin1String(kHdrCols));
        sql.replace(QLatin1String("%HDR_JOIN"), QLatin1String("join nagldokprzych nd on nd.id = pdp.nagldokprzychid"));
    } else {
        // The marks have to be removed here too, or they would reach the database as part of the
        // SQL text.
        sql.replace(QLatin1String("%HDR_COLS"), QString());
        sql.replace(QLatin1String("%HDR_JOIN"), QString());
    }
    auto q = std::make_unique<SqlQuery>(m_db, sql);
    q->bind(QStringLiteral(":trid"), TrID);
    q->run();
    // The query becomes the current walk only after it has run. If run() leaves by an exception,
    // m_walk stays empty and NextPartia answers false.
    m_walk = std::move(q);
    return readWalkRow(partia);
}

// Continues whichever source FirstPartia chose. At the end it answers false and leaves partia
// untouched, and further calls go on answering false until a new walk begins.
bool TdmWartZak::NextPartia(TPartiaZak &partia)
{
    if (m_zapasWalk) {
        if (m_zapasPos < m_zapasWalk->size()) {
            partia = (*m_zapasWalk)[m_zapasPos++];
            return true;
        }
        // m_walk was emptied when this walk began, so clearing the pointer cannot bring an older
        // query back to life.
        m_zapasWalk = nullptr;
        return false;
    }
    if (!m_walk)
        return false;
    return readWalkRow(partia);
}

// Needs an open m_walk. The query is released as soon as its rows run out, which also marks the
// walk as finished.
bool TdmWartZak::readWalkRow(TPartiaZak &partia)
{
    if (!m_walk->next()) {
        m_walk.reset();
        return false;
    }
    readBatch(*m_walk, m_walkHasHeader, partia);
    return true;
}

void TdmWartZak::readBatch(const SqlQuery &q, bool header, TPartiaZak &partia)
{
    // Starts from an empty record, so document fields of an earlier batch do not linger when the
    // header is not read. Columns are fetched by name, which lets two queries with different
    // column orders share this method.
    partia = TPartiaZak{};
    partia.PDPID = qint32(q.integer(QStringLiteral("pdpid")));
    if (header) {
        partia.TypDokPrzych = qint32(q.integer(QStringLiteral("typdok")));
        partia.NrDokPrzych = q.text(QStringLiteral("nrdok"));
        partia.NrWZ = q.text(QStringLiteral("nrwz"));
    }
    partia.MagazynID = qint32(q.integer(QStringLiteral("magazynid")));
    partia.CenaZakJZak = q.currency(QStringLiteral("cenazakjzak"));
    partia.IloscJSprz = q.currency(QStringLiteral("iloscjsprz"));
    partia.IloscJZak = q.currency(QStringLiteral("iloscjzak"));
    partia.ZakupNetto = q.currency(QStringLiteral("zakupnetto"));
}

// The First overloads start the same walk and differ in the fields they hand out, so one of them
// can be followed by a Next overload with another set of fields. When there is no batch the output
// arguments keep their old values.
bool TdmWartZak::GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, Currency &CenaZakJZak, Currency &IloscJSprz,
                                                Currency &IloscJZak, qint32 &MagazynID)
{
    TPartiaZak p;
    if (!FirstPartia(TrID, false, p))
        return false;
    CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak, MagazynID = p.MagazynID;
    return true;
}

// The one First overload that passes LiczDlaSurowcow on; the others walk with the document
// columns.
bool TdmWartZak::GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, bool LiczDlaSurowcow, Currency &CenaZakJZak,
                                                Currency &IloscJSprz, Currency &IloscJZak)
{
    TPartiaZak p;
    if (!FirstPartia(TrID, LiczDlaSurowcow, p))
        return false;
    CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak;
    return true;
}

// ZakupNetto is the value of the whole batch share, quantity times unit cost, and not a unit
// price.
bool TdmWartZak::GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, Currency &CenaZakJZak, Currency &IloscJSprz,
                                                Currency &IloscJZak, Currency &ZakupNetto)
{
    TPartiaZak p;
    if (!FirstPartia(TrID, false, p))
        return false;
    CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak, ZakupNetto = p.ZakupNetto;
    return true;
}

bool TdmWartZak::GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, qint32 &PDPID, Currency &CenaZakJZak,
                                                Currency &IloscJSprz, Currency &IloscJZak, qint32 &MagazynID,
                                                Currency &ZakupNetto)
{
    TPartiaZak p;
    if (!FirstPartia(TrID, false, p))
        return false;
    PDPID = p.PDPID, CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak;
    MagazynID = p.MagazynID, ZakupNetto = p.ZakupNetto;
    return true;
}

bool TdmWartZak::GetFirstCenaZakIlosc4PozTrSprz(qint32 TrID, qint32 &TypDokPrzych, QString &NrDokPrzych,
                                                QString &NrWZ, Currency &CenaZakJZak, Currency &IloscJSprz,
                                                Currency &IloscJZak, Currency &ZakupNetto)
{
    TPartiaZak p;
    if (!FirstPartia(TrID, false, p))
        return false;
    TypDokPrzych = p.TypDokPrzych, NrDokPrzych = p.NrDokPrzych, NrWZ = p.NrWZ;
    CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak, ZakupNetto = p.ZakupNetto;
    return true;
}

// Needs a walk begun by a First call; without one it answers false. As there, false leaves the
// output arguments unchanged.
bool TdmWartZak::GetNextCenaZakIlosc4PozTrSprz(Currency &CenaZakJZak, Currency &IloscJSprz, Currency &IloscJZak,
                                               qint32 &MagazynID)
{
    TPartiaZak p;
    if (!NextPartia(p))
        return false;
    CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak, MagazynID = p.MagazynID;
    return true;
}

bool TdmWartZak::GetNextCenaZakIlosc4PozTrSprz(Currency &CenaZakJZak, Currency &IloscJSprz, Currency &IloscJZak)
{
    TPartiaZak p;
    if (!NextPartia(p))
        return false;
    CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak;
    return true;
}

bool TdmWartZak::GetNextCenaZakIlosc4PozTrSprz(Currency &CenaZakJZak, Currency &IloscJSprz, Currency &IloscJZak,
                                               Currency &ZakupNetto)
{
    TPartiaZak p;
    if (!NextPartia(p))
        return false;
    CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak, ZakupNetto = p.ZakupNetto;
    return true;
}

bool TdmWartZak::GetNextCenaZakIlosc4PozTrSprz(qint32 &PDPID, Currency &CenaZakJZak, Currency &IloscJSprz,
                                               Currency &IloscJZak, qint32 &MagazynID, Currency &ZakupNetto)
{
    TPartiaZak p;
    if (!NextPartia(p))
        return false;
    PDPID = p.PDPID, CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak;
    MagazynID = p.MagazynID, ZakupNetto = p.ZakupNetto;
    return true;
}

// The document fields carry data only in a walk begun without LiczDlaSurowcow; otherwise they come
// out as defaults.
bool TdmWartZak::GetNextCenaZakIlosc4PozTrSprz(qint32 &TypDokPrzych, QString &NrDokPrzych, QString &NrWZ,
                                               Currency &CenaZakJZak, Currency &IloscJSprz, Currency &IloscJZak,
                                               Currency &ZakupNetto)
{
    TPartiaZak p;
    if (!NextPartia(p))
        return false;
    TypDokPrzych = p.TypDokPrzych, NrDokPrzych = p.NrDokPrzych, NrWZ = p.NrWZ;
    CenaZakJZak = p.CenaZakJZak, IloscJSprz = p.IloscJSprz, IloscJZak = p.IloscJZak, ZakupNetto = p.ZakupNetto;
    return true;
}

// Runs kSumRounded for a chosen set of sale lines. The condition is inserted as text, may use the
// aliases of that query and must contain the placeholder, to which the value is bound. Rounding is
// done per batch: quantity 3 at 1.23456 counts as 3.7037, and its VAT at 2300 as 0.8519.
Currency TdmWartZak::sumOf(const QString &where, const QString &placeholder, qint32 value, Currency *second)
{
    QString sql = expand(QString::fromLatin1(kSumRounded));
    sql.replace(QLatin1String("%WHERE"), where);
    SqlQuery q(m_db, sql);
    q.bind(placeholder, value);
    q.run();
    // A sum without grouping gives one row even when no line matches, so an empty selection
    // arrives as 0 through coalesce.
    if (!q.next())
        return {};
    if (second)
        *second = q.currency(1);
    return q.currency(0);
}

// Unlike sumOf this adds up unrounded batch values: two batches of 0.00004 make 0.00008 here, but
// 0 when each is rounded to 4 decimals first. Lines with VAT symbol 128 are not left out either.
Currency TdmWartZak::GetWartZak4PozTrSprz(qint32 TrID)
{
    SqlQuery q(m_db, expand(QStringLiteral("select coalesce(sum(%QJS * %CZJS), 0)"
                                           " from poztrpozmag ptm"
                                           " join pozmag pm on pm.id = ptm.pozmagid"
                                           " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
                                           " join poztrsprz pt on pt.id = ptm.poztrid"
                                           " left join poztow t on t.id = pt.poztowid"
                                           " where ptm.poztrid = :trid")));
    q.bind(QStringLiteral(":trid"), TrID);
    q.run();
    return q.next() ? q.currency(0) : Currency();
}

Currency TdmWartZak::GetWartZak4NrTr(qint32 Numer)
{
    return sumOf(QStringLiteral("pt.numer = :numer and ") + QLatin1String(kNotDeposit), QStringLiteral(":numer"),
                 Numer);
}

Currency TdmWartZak::GetWartZak4NrTr(qint32 Numer, Currency &VATWartZak)
{
    // Set beforehand, since sumOf writes the second figure only when it has a row.
    VATWartZak = {};
    return sumOf(QStringLiteral("pt.numer = :numer and ") + QLatin1String(kNotDeposit), QStringLiteral(":numer"),
                 Numer, &VATWartZak);
}

// Gives the figures of the single-number version for many numbers with one query.
QHash<qint32, Currency> TdmWartZak::GetWartZak4NrTr(const QList<qint32> &Numery)
{
    QHash<qint32, Currency> wynik;
    // Grouping returns no row for a number without matching lines, so each one asked for starts at
    // 0 and can be found in the result. Repeated numbers share one entry.
    for (qint32 n : Numery)
        wynik.insert(n, Currency());
    if (Numery.isEmpty())
        return wynik;
    // The sum of kSumRounded, by number.
    SqlQuery q(m_db, expand(QStringLiteral(
                         "select pt.numer, coalesce(sum(round(%QJS * %CZJS, 4)), 0) as wartosc"
                         " from poztrsprz pt"
                         " join poztrpozmag ptm on ptm.poztrid = pt.id"
                         " join pozmag pm on pm.id = ptm.pozmagid"
                         " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
                         " left join poztow t on t.id = pt.poztowid"
                         " where pt.numer = any(:numery::int[]) and ")
                     + QLatin1String(kNotDeposit) + QStringLiteral(" group by pt.numer")));
    q.bindArray(QStringLiteral(":numery"), Numery);
    q.run();
    while (q.next())
        wynik.insert(qint32(q.integer(QStringLiteral("numer"))), q.currency(QStringLiteral("wartosc")));
    return wynik;
}

// Takes the sale lines that the positions of the issue document point to. A line counts once even
// if several positions refer to it, and there is no filter on the VAT symbol.
Currency TdmWartZak::GetWartZak4NaglDokRozchID(qint32 ID)
{
    return sumOf(QStringLiteral("pt.id in (select pdr.poztransakcid from pozdokrozch pdr where pdr.nagldokrozchid = :id)"),
                 QStringLiteral(":id"), ID);
}

// The links name sale numbers and not single lines, so the sum covers the lines of a linked number
// except those with symbol 128.
Currency TdmWartZak::GetWartZak4FVPar(qint32 FVID)
{
    // Each number counts once, as the sum over the distinct linked numbers.
    return sumOf(QStringLiteral("pt.numer in (select distinct r.id_recdotyczy from refdok r"
                                " where r.id_rec = :fvid and r.id_typ = 18 and r.id_typdotyczy = 103) and ")
                     + QLatin1String(kNotDeposit),
                 QStringLiteral(":fvid"), FVID);
}

// With the invoice dated the 10th, a first correction from the 5th leaves the note out; one from
// the 10th or later, or none at all, keeps it. The test is made per note, so a number reached
// through two notes stays in if either passes.
Currency TdmWartZak::GetWartZak4FVWZ(qint32 FVID)
{
    // The numbers of the delivery-note lines behind the invoice's positions;
    // a number is left out when the first quantity correction of its note
    // (kind 29, state bit 2048) is dated before the invoice.
    const QString numbers = QStringLiteral(
        "select distinct lin.numer from ("
        "  select s.numer, wz.nagldokrozchid as wzid"
        "  from refdok r"
        "  join pozdokrozch fp on fp.id = r.id_rec and fp.nagldokrozchid = :fvid"
        "  join pozdokrozch wz on wz.id = r.id_recdotyczy"
        "  join poztrsprz s on s.id = wz.poztransakcid"
        "  where r.id_typ = 9 and r.id_typdotyczy = 9 and coalesce(s.vatsymbol, 0) <> 128) lin"
        " where coalesce((select fv.data > k.data from nagldokrozch k, nagldokrozch fv"
        "   where fv.id = :fvid and k.typdok = 29 and k.dotyczydokid = lin.wzid"
        "   and (coalesce(k.standokumentu, 0) & 2048) <> 0 order by k.id limit 1), false) = false");
    // The subquery selects numbers, so the lines are picked anew by number and the symbol filter
    // has to be applied again.
    return sumOf(QStringLiteral("pt.numer in (") + numbers + QStringLiteral(") and ") + QLatin1String(kNotDeposit),
                 QStringLiteral(":fvid"), FVID);
}

// Price per purchase unit from the receipt with the latest date, or 0 when the item has no receipt
// of the accepted kinds.
Currency TdmWartZak::GetLastCenaZakPZ(qint32 aPozTowID)
{
    SqlQuery q(m_db, expand(QStringLiteral("select %CZJZ from pozdokprzych pdp"
                                           " join nagldokprzych nd on nd.id = pdp.nagldokprzychid"
                                           " where pdp.poztowid = :poztowid and ")
                            + QLatin1String(kReceiptKinds) + QStringLiteral(" order by nd.data desc limit 1")));
    q.bind(QStringLiteral(":poztowid"), aPozTowID);
    q.run();
    return q.next() ? q.currency(0) : Currency();
}

// Shared by both GetLastCZCSMarza versions. The condition must contain :poztowid, and :pdpid
// exactly when pdpId is not 0, because the bindings follow that rule.
void TdmWartZak::lastCZCS(const QString &where, qint32 pdpId, qint32 pozTowId, Currency &CZ, Currency &CS,
                          Currency &CZJS, Currency &JSJZ, Currency &Marza)
{
    CZ = CS = CZJS = Marza = Currency();
    // Without a receipt the amounts stay 0 and the unit ratio 1, so a caller can still multiply or
    // divide by it.
    JSJZ = Currency::fromInt(1);
    QString sql = expand(QString::fromLatin1(kLastReceipt));
    sql.replace(QLatin1String("%WHERE"), where);
    SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":poztowid"), pozTowId);
    if (pdpId)
        q.bind(QStringLiteral(":pdpid"), pdpId);
    q.run();
    if (!q.next())
        return;
    CZ = q.currency(QStringLiteral("cz"));
    CS = q.currency(QStringLiteral("cs"));
    CZJS = q.currency(QStringLiteral("czjs"));
    // The ratio is null when the received quantity is 0, and then stays 1. Otherwise 24 sales
    // units in 2 purchase units give 12.
    if (!q.isNull(QStringLiteral("jsjz")))
        JSJZ = q.currency(QStringLiteral("jsjz"));
    // The cost side includes VAT: a unit cost of 5 at 2300 becomes 5 + 1.15 = 6.15, so a sale
    // price of 8 leaves a margin of 1.85.
    Marza = CS - CZJS;
}

void TdmWartZak::GetLastCZCSMarza(qint32 aPozTowID, Currency &CZ, Currency &CS, Currency &CZJS, Currency &JSJZ,
                                  Currency &Marza)
{
    lastCZCS(QStringLiteral("pdp.poztowid = :poztowid and ") + QLatin1String(kReceiptKinds), 0, aPozTowID, CZ, CS,
             CZJS, JSJZ, Marza);
}

// Looks at one given receipt line and does not ask for its kind. It must belong to aPozTowID,
// otherwise the defaults come back, and aPDPID must not be 0, as the condition needs it bound.
void TdmWartZak::GetLastCZCSMarza(qint32 aPDPID, qint32 aPozTowID, Currency &CZ, Currency &CS, Currency &CZJS,
                                  Currency &JSJZ, Currency &Marza)
{
    lastCZCS(QStringLiteral("pdp.id = :pdpid and pdp.poztowid = :poztowid"), aPDPID, aPozTowID, CZ, CS, CZJS, JSJZ,
             Marza);
}

} // namespace vask::sales
