/*
 * Queries behind a review of tank transactions: the transactions of a period, then the payments,
 * vouchers and documents of a single one. sqTankTr builds its text from a fixed query and fixed
 * filter fragments, with the variable values bound. The other queries take the trid of a row it
 * returned, or the whole row in the case of sqDokumentyTankTr, which relies on missing ids having
 * been turned into 0. Codes become display texts here, so the callers get rows ready to show.
 */
#include "devices/forecourt/terminal/przegtanktr.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::forecourt {

namespace {

// The literals hold Polish letters in UTF-8, so they must be decoded as such.
QString P(const char *text)
{
    return QString::fromUtf8(text);
}

// The fixed fragments of the filters; their values are bound.
const char *const kFormaPlatnosci[] = {
    "",
    " and (t.kwota_wplaconaeur > 0 or t.kwota_wplaconapln > 0)",
    " and t.kwota_wplaconabon > 0",
    " and t.formplat = :formplatkarta",
};
// The index in each of these tables is the filter's item number, and item 0 adds no condition. The
// fragments here and in kFormaPlatnosci use the alias t and belong inside the inner select.
const char *const kDokumenty[] = {
    "",
    " and t.kwotawydanychbonow > 0",
    " and vxl_bit_and(t.flgwydruki, :flgfaktura) = :flgfaktura2",
};
// These conditions use amounts computed by the inner select, so they carry the alias x and can
// only be added outside it.
const char *const kTankowania[] = {
    "",
    " and x.kwota_tankowania <= 0",
    " and x.kwota_tankowania < x.wplacona_kwota_w_pln and (x.kwota_tankowania > 0)",
};

// The table's size is taken from its type, so an added fragment needs no change here. Zero, a
// negative item or one past the end gives an empty text, which means no filter and not an error.
template <size_t N>
const char *fragment(const char *const (&tabela)[N], int item)
{
    return item > 0 && size_t(item) < N ? tabela[item] : "";
}

} // namespace

// Covers the three types that sqTankTr selects. Any other type is shown as its number.
QString NazwaTypuTankTr(qint32 typ)
{
    switch (typ) {
    case 2: return P("Sprzedaż");
    case 3: return P("Flota");
    case 15: return P("Flota karta");
    default: return QString::number(typ);
    }
}

// An unknown status gives an empty text, unlike an unknown transaction type.
QString NazwaStatusuBonu(qint32 status)
{
    switch (status) {
    case -1: return P("Anulowany");
    case 0: return P("Blokada");
    case 1: return P("Aktywny");
    case 2: return P("Użyty");
    case 3: return P("Użyty-Blokada");
    default: return QString();
    }
}

// Runs from the first day of the month that held the day 31 days ago to the last millisecond of
// today. On 15 March of a common year, 31 days back is 12 February, so the period starts on 1
// February.
void DomyslnyOkresTankTr(const QDate &dzis, QDateTime &od, QDateTime &do_)
{
    const QDate wstecz = dzis.addDays(-31);
    od = QDateTime(QDate(wstecz.year(), wstecz.month(), 1), QTime(0, 0));
    do_ = QDateTime(dzis, QTime(23, 59, 59, 999));
}

QList<TTankTrWiersz> sqTankTr(const QSqlDatabase &session, const QDateTime &DOD, const QDateTime &DDO,
                              const TFiltryTankTr &filtry)
{
    // The inner select computes the amounts so that the outer one can filter by them. With
    // kwota_wplacona 100.00, 20 euro at 4.30 and 30 units at 6.00, the paid amount is 186.00, the
    // fuelling 180.00 and the difference 6.00, which passes Tankowania item 2. Without a
    // tank_tankid both the fuelling and the difference are 0, whatever was paid, and the row
    // passes item 1. Both ends of the period are included.
    QString sql = P(
        "select * from (select t.trid, t.stanowiskoid, t.data_start, t.typtransakcji, coalesce(t.formplat, 0) formplat, "
        "coalesce(t.kwota_wplacona, 0) kwota_wplacona, coalesce(t.kwota_wplaconapln, 0) kwota_wplaconapln, "
        "coalesce(t.kwota_wplaconaeur, 0) kwota_wplaconaeur, coalesce(t.walutacenazak, 0) walutacenazak, "
        "coalesce(t.kwota_wplaconabon, 0) kwota_wplaconabon, coalesce(t.kwotawydanychbonow, 0) kwotawydanychbonow, "
        "coalesce(t.kwota_programowaniadystr, 0) kwota_programowaniadystr, coalesce(t.flgwydruki, 0) flgwydruki, "
        "coalesce(t.tank_tankid, 0) tank_tankid, coalesce(t.tank_nrdystr, 0) tank_nrdystr, "
        "coalesce(t.tank_ilosc, 0) tank_ilosc, coalesce(t.tank_cena, 0) tank_cena, coalesce(t.dok_nrtrans, 0) dok_nrtrans, "
        "t.dok_nrparagon, coalesce(t.dok_kpid, 0) dok_kpid, coalesce(t.dok_nagldokrozchid, 0) dok_nagldokrozchid, "
        "coalesce(t.aktywna, 0) aktywna, "
        "round(coalesce(t.kwota_wplacona, 0) + coalesce(t.kwota_wplaconaeur, 0) * coalesce(t.walutacenazak, 0), 2) "
        "  wplacona_kwota_w_pln, "
        "case when coalesce(t.tank_tankid, 0) = 0 then 0 "
        "  else round(coalesce(t.tank_ilosc, 0) * coalesce(t.tank_cena, 0), 2) end kwota_tankowania, "
        "case when coalesce(t.tank_tankid, 0) = 0 then 0 "
        "  else round(coalesce(t.kwota_wplacona, 0) + coalesce(t.kwota_wplaconaeur, 0) * coalesce(t.walutacenazak, 0) "
        "  - coalesce(t.tank_ilosc, 0) * coalesce(t.tank_cena, 0), 2) end roznica, "
        "p.nazwa poztow_nazwa "
        "from tank_tr t left join poztow p on p.id = t.tank_poztowid "
        "where t.data_start between :dod and :ddo and t.typtransakcji in (2, 3, 15)");
    sql += P(fragment(kFormaPlatnosci, filtry.FormaPlatnosci));
    sql += P(fragment(kDokumenty, filtry.Dokumenty));
    // Closes the inner select. The "where true" lets the next fragment start with "and" or be
    // empty.
    sql += P(") x where true");
    sql += P(fragment(kTankowania, filtry.Tankowania));
    // Newest first, with trid settling the order of transactions that started at the same moment.
    sql += P(" order by x.data_start desc, x.trid desc");
    db::SqlQuery q(session, sql);
    q.bind(P(":dod"), DOD).bind(P(":ddo"), DDO);
    // These names exist in the text only when the matching fragment was added, so each bind
    // repeats the condition that selected its fragment. Moving an item in a table means changing
    // the number here as well.
    if (filtry.FormaPlatnosci == 3)
        q.bind(P(":formplatkarta"), 2);
    if (filtry.Dokumenty == 2)
        q.bind(P(":flgfaktura"), 2048).bind(P(":flgfaktura2"), 2048);
    q.run();
    QList<TTankTrWiersz> rows;
    while (q.next()) {
        TTankTrWiersz w;
        w.TRID = qint32(q.integer(P("trid")));
        w.STANOWISKOID = qint32(q.integer(P("stanowiskoid")));
        w.DATA_START = q.dateTime(P("data_start"));
        w.TYPTRANSAKCJI = qint32(q.integer(P("typtransakcji")));
        w.FORMPLAT = qint32(q.integer(P("formplat")));
        w.KWOTA_WPLACONA = q.currency(P("kwota_wplacona"));
        w.KWOTA_WPLACONAPLN = q.currency(P("kwota_wplaconapln"));
        w.KWOTA_WPLACONAEUR = q.currency(P("kwota_wplaconaeur"));
        w.WALUTACENAZAK = q.currency(P("walutacenazak"));
        w.KWOTA_WPLACONABON = q.currency(P("kwota_wplaconabon"));
        w.KWOTAWYDANYCHBONOW = q.currency(P("kwotawydanychbonow"));
        w.KWOTA_PROGRAMOWANIADYSTR = q.currency(P("kwota_programowaniadystr"));
        w.Flgwydruki = qint32(q.integer(P("flgwydruki")));
        w.TANK_TANKID = qint32(q.integer(P("tank_tankid")));
        w.TANK_NRDYSTR = qint32(q.integer(P("tank_nrdystr")));
        w.TANK_ILOSC = q.currency(P("tank_ilosc"));
        w.TANK_CENA = q.currency(P("tank_cena"));
        w.DOK_NRTRANS = qint32(q.integer(P("dok_nrtrans")));
        w.DOK_NRPARAGON = q.text(P("dok_nrparagon"));
        w.DOK_KPID = qint32(q.integer(P("dok_kpid")));
        w.Dok_nagldokrozchid = qint32(q.integer(P("dok_nagldokrozchid")));
        // Only the value 1 counts as active, and a null was already turned into 0 by the query.
        w.AKTYWNA = q.integer(P("aktywna")) == 1;
        w.WPLACONA_KWOTA_W_PLN = q.currency(P("wplacona_kwota_w_pln"));
        w.KWOTA_TANKOWANIA = q.currency(P("kwota_tankowania"));
        w.ROZNICA = q.currency(P("roznica"));
        w.POZTOW_NAZWA = q.text(P("poztow_nazwa"));
        rows << w;
    }
    return rows;
}

// Lists the money operations of one transaction in the order of time. The left join keeps a
// payment whose currency is not found in waluta, with no name from that table.
QList<TTankTrWplata> sqWplatyTankTr(const QSqlDatabase &session, qint32 trid)
{
    db::SqlQuery q(session, P(
        "select m.money_wartosc, m.money_typ, coalesce(m.money_walutaid, 0), m.data, w.nazwa "
        "from tank_moneyarch m left join waluta w on w.walutaid = m.money_walutaid "
        "where m.tanktrid = :trid and m.operacja in (5, 6) order by m.data, m.moneyarchid"));
    q.bind(P(":trid"), trid);
    q.run();
    QList<TTankTrWplata> rows;
    while (q.next()) {
        TTankTrWplata w;
        w.Wartosc = q.currency(0);
        // For type 2 a currency id of 0 or less, or a null one, means PLN, and otherwise the name
        // from waluta is used. Type 3 is a voucher, and other types leave the symbol unset.
        const qint64 typ = q.integer(1);
        if (typ == 2)
            w.Symbol = q.integer(2) <= 0 ? P("PLN") : q.text(4);
        else if (typ == 3)
            w.Symbol = P("BON");
        w.Czas = q.dateTime(3);
        rows << w;
    }
    return rows;
}

namespace {

// Shared by the issued and the used vouchers. The condition becomes part of the SQL text, so it
// must be fixed text and contain :trid, to which the id is bound.
QList<TTankTrBon> bony(const QSqlDatabase &session, const QString &warunek, qint32 trid)
{
    db::SqlQuery q(session, P("select numer, kwota, status, kwota_uzyta from vxlbony where ") + warunek +
                                P(" order by numer, bonyid"));
    q.bind(P(":trid"), trid);
    q.run();
    QList<TTankTrBon> rows;
    while (q.next())
        rows << TTankTrBon{qint32(q.integer(0)), q.currency(1), NazwaStatusuBonu(qint32(q.integer(2))), q.currency(3)};
    return rows;
}

} // namespace

QList<TTankTrBon> sqBonyWydane(const QSqlDatabase &session, qint32 trid)
{
    // Vouchers issued by application 1 or 2 are accepted here, while the used ones below are
    // matched for application 1 only.
    return bony(session, P("wydanyprzezapp in (1, 2) and wydanyprzeztagid = :trid"), trid);
}

QList<TTankTrBon> sqBonyWplacone(const QSqlDatabase &session, qint32 trid)
{
    return bony(session, P("uzytywapp = 1 and uzytywtagid = :trid"), trid);
}

// Collects documents by five routes: the cash document named in the row, cash documents with
// positions that refer to it, those with positions that refer to the transaction, sales documents
// found through the transaction number, and the one named directly. The unions drop equal rows, so
// a document reached twice with the same amount and description appears once, but a cash document
// with differing positions gives several rows.
QList<TTankTrDokument> sqDokumentyTankTr(const QSqlDatabase &session, const TTankTrWiersz &tr)
{
    // Amounts are stored in hundredths, and dividing by 100.0 keeps the fraction: 12345 becomes
    // 123.45. The "> 0" conditions switch a route off when its id is 0, which is how sqTankTr
    // returns a missing one. The columns are read by position below, so each branch must keep the
    // same order.
    db::SqlQuery q(session, P(
        "select distinct * from ("
        " select k.id, k.typdok, k.nrdok, p.kwota / 100.0 kwota, p.nazwa opis from nagldokkasa k "
        "  join pozdokkasa p on p.nagldokid = k.id where k.id = :kpid and :kpid1 > 0"
        " union select k.id, k.typdok, k.nrdok, p.kwota / 100.0, p.nazwa from nagldokkasa k "
        "  join pozdokkasa p on p.nagldokid = k.id where p.dotyczytypdokid = 51 and p.dotyczydokid = :kpid2 "
        "  and :kpid3 > 0"
        " union select k.id, k.typdok, k.nrdok, p.kwota / 100.0, p.nazwa from nagldokkasa k "
        "  join pozdokkasa p on p.nagldokid = k.id where p.dotyczytypdokid = 68 and p.dotyczydokid = :trid"
        " union select r.id, r.typdok, r.nrdok, r.razemwartosc / 100.0, "
        "  coalesce(r.nip, '') || '  ' || coalesce(r.kontrahnazwa, '') from nagldokrozch r "
        "  where r.id in (select s.dokwtornyid from poztrsprz s where s.numer = :nrtrans and :nrtrans1 > 0)"
        " union select r.id, r.typdok, r.nrdok, r.razemwartosc / 100.0, "
        "  coalesce(r.nip, '') || '  ' || coalesce(r.kontrahnazwa, '') from nagldokrozch r where r.id = :rozchid"
        "  and :rozchid1 > 0"
        ") d order by 1, 2, 3, 4, 5"));
    // Each place in the text has a parameter name of its own, so one id is bound under several
    // names. All of them must get the same value, or a route would be tested with one id and
    // searched with another.
    q.bind(P(":kpid"), tr.DOK_KPID).bind(P(":kpid1"), tr.DOK_KPID).bind(P(":kpid2"), tr.DOK_KPID);
    q.bind(P(":kpid3"), tr.DOK_KPID).bind(P(":trid"), tr.TRID).bind(P(":nrtrans"), tr.DOK_NRTRANS);
    q.bind(P(":nrtrans1"), tr.DOK_NRTRANS).bind(P(":rozchid"), tr.Dok_nagldokrozchid);
    q.bind(P(":rozchid1"), tr.Dok_nagldokrozchid);
    q.run();
    QList<TTankTrDokument> rows;
    while (q.next()) {
        TTankTrDokument d;
        d.ID = qint32(q.integer(0));
        const qint64 typ = q.integer(1);
        switch (typ) {
        case 1: d.Dok = P("FV"); break;
        case 3: d.Dok = P("WZ"); break;
        case 4: d.Dok = P("RW"); break;
        case 8: d.Dok = P("KW"); break;
        case 9: d.Dok = P("KP"); break;
        // A type without a symbol is shown as its number, so the document still appears in the
        // list.
        default: d.Dok = QString::number(typ); break;
        }
        d.Numer = q.text(2);
        d.Kwota = q.currency(3);
        d.Opis = q.text(4);
        rows << d;
    }
    return rows;
}

} // namespace vask::forecourt
