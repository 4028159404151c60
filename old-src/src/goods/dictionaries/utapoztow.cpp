/*
 * Reads and writes the products and groups of the UTA and DKV classifications, which share two
 * tables and are told apart by flotatyp. Reads and deletes return false on failure, through fail,
 * while inserts and updates return a TWynikZapisu through WynikBledu. Both ways leave the
 * database's message in m_blad, which the reads and deletes do not clear, so it has a meaning only
 * right after a failure. The checks for use are separate calls that the delete methods do not make
 * themselves.
 */
#include "goods/dictionaries/utapoztow.h"

#include "db/sql/sqlquery.h"

namespace vask::goods {

using db::SqlQuery;

QString NazwaFloty(int flotaTyp)
{
    switch (flotaTyp) {
    case FlotaTyp::UTA:
        return QStringLiteral("UTA");
    case FlotaTyp::DKV:
        return QStringLiteral("DKV");
    default:
        return {};
    }
}

// Every kind other than DKV gets 5, unknown kinds included.
int DlugoscNowegoKodu(int flotaTyp)
{
    return flotaTyp == FlotaTyp::DKV ? 6 : 5;
}

// Returns false in every case, so a caller can store the message and leave in one statement. The
// SQL state stands in when the driver gives no message.
bool TUTAPozTow::fail(const db::DbError &e)
{
    m_blad = e.message.isEmpty() ? e.sqlState : e.message;
    return false;
}

// The output list is emptied before the query, so after a failed query it holds no rows of an
// earlier call.
bool TUTAPozTow::Lista(int flotaTyp, TUTASort sort, QList<TUTAPozTowWiersz> *rows)
{
    rows->clear();
    // Fixed order texts only; nothing of the caller's goes into the statement.
    QString order;
    switch (sort) {
    case TUTASort::Nazwa:
        order = QStringLiteral("p.description");
        break;
    case TUTASort::StaryKod:
        order = QStringLiteral("p.codeold");
        break;
    case TUTASort::NowyKod:
        order = QStringLiteral("p.codenew");
        break;
    case TUTASort::NazwaGrupy:
        order = QStringLiteral("g.description");
        break;
    case TUTASort::KodGrupy:
        order = QStringLiteral("g.code");
        break;
    }
    // The left join keeps products without a group; their group columns are null and so sort last.
    // The ID at the end gives rows with equal sort values a fixed order.
    SqlQuery q(m_db, QStringLiteral("select p.uta_poztowid, p.description, p.codeold, p.codenew, p.minprice, p.maxprice, "
                                    "p.minquan, p.maxquan, coalesce(p.uta_grpoztowid, 0) as grupaid, g.description as grdescription, "
                                    "g.code as grcode "
                                    "from uta_poztow p left join uta_grpoztow g on g.uta_grpoztowid = p.uta_grpoztowid "
                                    "where p.flotatyp = :f order by %1 nulls last, p.uta_poztowid")
                         .arg(order));
    q.bind(QStringLiteral(":f"), flotaTyp);
    if (!q.exec())
        return fail(q.error());
    while (q.next()) {
        TUTAPozTowWiersz r;
        r.ID = qint32(q.integer(QStringLiteral("uta_poztowid")));
        r.Description = q.text(QStringLiteral("description"));
        r.CodeOld = q.text(QStringLiteral("codeold"));
        r.CodeNew = q.text(QStringLiteral("codenew"));
        r.MinPrice = q.currency(QStringLiteral("minprice"));
        r.MaxPrice = q.currency(QStringLiteral("maxprice"));
        r.MinQuan = qint32(q.integer(QStringLiteral("minquan")));
        r.MaxQuan = qint32(q.integer(QStringLiteral("maxquan")));
        r.GrupaID = qint32(q.integer(QStringLiteral("grupaid")));
        r.GrDescription = q.text(QStringLiteral("grdescription"));
        r.GrCode = q.text(QStringLiteral("grcode"));
        rows->append(r);
    }
    return true;
}

namespace {

// Binds what the insert and the update have in common; :f or :id is left to the caller. The new
// code is cut to the length of the kind: "1234567" is stored as "123456" for DKV and as "12345"
// for UTA.
void bindPozycja(SqlQuery &q, const TUTAPozTowWiersz &row, int flotaTyp)
{
    q.bind(QStringLiteral(":d"), row.Description)
        .bind(QStringLiteral(":co"), row.CodeOld)
        .bind(QStringLiteral(":cn"), row.CodeNew.left(DlugoscNowegoKodu(flotaTyp)))
        .bind(QStringLiteral(":minp"), row.MinPrice)
        .bind(QStringLiteral(":maxp"), row.MaxPrice)
        .bind(QStringLiteral(":minq"), row.MinQuan)
        .bind(QStringLiteral(":maxq"), row.MaxQuan)
        .bind(QStringLiteral(":g"), row.GrupaID);
}

} // namespace

// The message is cleared first, so a duplicate, which sets none, leaves Blad() empty.
TWynikZapisu TUTAPozTow::Dodaj(int flotaTyp, const TUTAPozTowWiersz &row, qint32 *id)
{
    m_blad.clear();
    SqlQuery q(m_db, QStringLiteral("insert into uta_poztow (uta_poztowid, aktywny, description, codeold, codenew, "
                                    "minprice, maxprice, minquan, maxquan, uta_grpoztowid, flotatyp) "
                                    "values (0, 1, :d, :co, :cn, :minp, :maxp, :minq, :maxq, :g, :f) "
                                    "returning uta_poztowid"));
    bindPozycja(q, row, flotaTyp);
    q.bind(QStringLiteral(":f"), flotaTyp);
    if (!q.exec() || !q.next())
        return WynikBledu(q.error(), &m_blad);
    // The new ID comes from the returning clause, as the insert itself passes 0. The caller's
    // variable is left alone on failure.
    if (id)
        *id = qint32(q.integer(0));
    return TWynikZapisu::Zapisano;
}

TWynikZapisu TUTAPozTow::Zmien(const TUTAPozTowWiersz &row)
{
    m_blad.clear();
    // The row does not carry its kind, yet the length of the new code depends on it, so the kind
    // is read from the stored product. The update leaves flotatyp as it is.
    SqlQuery kind(m_db, QStringLiteral("select flotatyp from uta_poztow where uta_poztowid = :id"));
    kind.bind(QStringLiteral(":id"), row.ID);
    if (!kind.exec())
        return WynikBledu(kind.error(), &m_blad);
    const int flotaTyp = kind.next() ? int(kind.integer(0)) : FlotaTyp::UTA;
    SqlQuery q(m_db, QStringLiteral("update uta_poztow set description = :d, codeold = :co, codenew = :cn, "
                                    "minprice = :minp, maxprice = :maxp, minquan = :minq, maxquan = :maxq, "
                                    "uta_grpoztowid = :g where uta_poztowid = :id"));
    bindPozycja(q, row, flotaTyp);
    q.bind(QStringLiteral(":id"), row.ID);
    if (!q.exec())
        return WynikBledu(q.error(), &m_blad);
    return TWynikZapisu::Zapisano;
}

// The output is set only on success, so the return value has to be tested before *uzywany is read.
bool TUTAPozTow::CzyUzywany(qint32 id, bool *uzywany)
{
    SqlQuery q(m_db, QStringLiteral("select exists (select 1 from poztow where uta_poztowid = :id or dkv_poztowid = :id)"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return fail(q.error());
    *uzywany = q.value(0).toBool();
    return true;
}

bool TUTAPozTow::Usun(qint32 id)
{
    SqlQuery q(m_db, QStringLiteral("delete from uta_poztow where uta_poztowid = :id"));
    q.bind(QStringLiteral(":id"), id);
    // fail is reached only when exec has failed, and its false then becomes the result.
    return q.exec() || fail(q.error());
}

bool TUTAPozTow::Grupy(int flotaTyp, bool poNazwie, QList<TUTAGrPozTowWiersz> *rows)
{
    rows->clear();
    // Two complete statements instead of a pasted column name; the ID settles the order of groups
    // with the same name or code.
    SqlQuery q(m_db, poNazwie ? QStringLiteral("select uta_grpoztowid, description, code from uta_grpoztow "
                                               "where flotatyp = :f order by description, uta_grpoztowid")
                              : QStringLiteral("select uta_grpoztowid, description, code from uta_grpoztow "
                                               "where flotatyp = :f order by code, uta_grpoztowid"));
    q.bind(QStringLiteral(":f"), flotaTyp);
    if (!q.exec())
        return fail(q.error());
    while (q.next())
        rows->append({qint32(q.integer(QStringLiteral("uta_grpoztowid"))), q.text(QStringLiteral("description")),
                      q.text(QStringLiteral("code"))});
    return true;
}

// Works as Dodaj does for products: the ID is handed out only after a successful insert, and a
// unique violation gives Duplikat. The code is bound as given, without cutting.
TWynikZapisu TUTAPozTow::DodajGrupe(int flotaTyp, const QString &nazwa, const QString &kod, qint32 *id)
{
    m_blad.clear();
    SqlQuery q(m_db, QStringLiteral("insert into uta_grpoztow (uta_grpoztowid, aktywny, description, code, flotatyp) "
                                    "values (0, 1, :d, :c, :f) returning uta_grpoztowid"));
    q.bind(QStringLiteral(":d"), nazwa).bind(QStringLiteral(":c"), kod).bind(QStringLiteral(":f"), flotaTyp);
    if (!q.exec() || !q.next())
        return WynikBledu(q.error(), &m_blad);
    if (id)
        *id = qint32(q.integer(0));
    return TWynikZapisu::Zapisano;
}

// Unlike Zmien this writes flotatyp too, so the caller has to pass the group's own kind to keep it
// in its classification.
TWynikZapisu TUTAPozTow::ZmienGrupe(int flotaTyp, qint32 id, const QString &nazwa, const QString &kod)
{
    m_blad.clear();
    SqlQuery q(m_db, QStringLiteral("update uta_grpoztow set description = :d, code = :c, flotatyp = :f "
                                    "where uta_grpoztowid = :id"));
    q.bind(QStringLiteral(":d"), nazwa).bind(QStringLiteral(":c"), kod).bind(QStringLiteral(":f"), flotaTyp);
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec())
        return WynikBledu(q.error(), &m_blad);
    return TWynikZapisu::Zapisano;
}

// Only products of the given kind count, so the kind must be that of the group. As in CzyUzywany,
// *ma is set only on success.
bool TUTAPozTow::CzyGrupaMaPozycje(int flotaTyp, qint32 id, bool *ma)
{
    SqlQuery q(m_db, QStringLiteral("select exists (select 1 from uta_poztow where flotatyp = :f and uta_grpoztowid = :id)"));
    q.bind(QStringLiteral(":f"), flotaTyp).bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return fail(q.error());
    *ma = q.value(0).toBool();
    return true;
}

bool TUTAPozTow::UsunGrupe(qint32 id)
{
    SqlQuery q(m_db, QStringLiteral("delete from uta_grpoztow where uta_grpoztowid = :id"));
    q.bind(QStringLiteral(":id"), id);
    return q.exec() || fail(q.error());
}

} // namespace vask::goods
