/*
 * Answers an item picker's questions from the database: the department and group tree, the
 * filtered item list and the lookups between items and barcodes. Each query method resets its
 * output before running, so a failed statement leaves an empty list or zeros, and goes through
 * fail(), which keeps the message and answers false. The methods share just the session and that
 * message and may be called in any order. A tree node's DzialID and GrupaID fit the filter fields
 * of Lista, where 0 sets no limit.
 */
#include "goods/pickers/wybpoztow.h"

#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"
#include "goods/poztowslownik.h"

#include <QSqlRecord>

namespace vask::goods {

using db::SqlQuery;

// A stored fuel quantity of 1250 is divided to 12.5 and shown with two decimals; 1250 of any other
// kind stays 1250 and is shown with none.
QString IloscWybPozTow(Currency stored, int typPozTow)
{
    const bool paliwo = typPozTow == TypPozTow::Paliwo;
    return numtext::formatCurrency(IloscDoPokazania(stored, typPozTow),
                                   paliwo ? QStringLiteral(",0.00") : QStringLiteral(",0"));
}

bool TWybPozTowDane::fail(const QString &message)
{
    m_blad = message;
    return false;
}

bool TWybPozTowDane::Drzewo(QList<TWezelPozTow> *nodes)
{
    nodes->clear();
    nodes->append({QStringLiteral("Wszystkie"), 0, 0, -1});
    // The rows are groups, so a department without an active group gets no node. The left join
    // keeps groups whose dzialid matches no department. The loop below opens a department node
    // whenever dzialid changes, so it depends on this order.
    SqlQuery q(m_db, QStringLiteral("select g.id, g.dzialid, g.nazwa gnazwa, d.nazwa dnazwa, g.nr "
                                    "from grupypoztow g left join dzialypoztow d on d.id = g.dzialid "
                                    "where g.aktywny <> 0 order by dnazwa, gnazwa, g.id"));
    if (!q.exec())
        return fail(q.error().message);
    qint32 lastDzial = 0;
    int dzialNode = 0;
    while (q.next()) {
        const qint32 dzial = qint32(q.integer(QStringLiteral("dzialid")));
        if (dzial != lastDzial) {
            lastDzial = dzial;
            if (dzial != 0) {
                nodes->append({q.text(QStringLiteral("dnazwa")), dzial, 0, 0});
                dzialNode = int(nodes->size()) - 1;
            }
        }
        // Parents are appended before their children. With the root at index 0, a first department
        // takes index 1, its two groups 2 and 3 with Parent 1, and the next department index 4.
        nodes->append({q.text(QStringLiteral("gnazwa")), dzial, qint32(q.integer(QStringLiteral("id"))),
                       dzial == 0 ? 0 : dzialNode});
    }
    return true;
}

bool TWybPozTowDane::DzialGrupaPozTow(qint32 pozTowId, qint32 *dzialId, qint32 *grupaId)
{
    *dzialId = 0;
    *grupaId = 0;
    SqlQuery q(m_db, QStringLiteral("select dzialid, grupaid from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    if (!q.exec())
        return fail(q.error().message);
    // A missing item is no error: the zeros set above stay and the answer is still true.
    if (q.next()) {
        *dzialId = qint32(q.integer(QStringLiteral("dzialid")));
        *grupaId = qint32(q.integer(QStringLiteral("grupaid")));
    }
    return true;
}

// Stock is summed over the joined batches, and an item without batches stays in with 0. Barcodes
// are counted in a subquery because joining them would multiply the sum: batches of 5 and 3 with
// four codes must give 8, not 32.
bool TWybPozTowDane::Lista(const TParametryWybPozTow &p, QList<TWybPozTowWiersz> *rows)
{
    rows->clear();
    // The switches choose among fixed fragments; every value is bound.
    QString sql = QStringLiteral(
        "select pt.id, pt.nazwa, pt.indtow, coalesce(sum(pm.ilosc), 0) ilosc, pt.kodkresk, "
        "(select count(*) from kodkreskowy kk where kk.tableid = 2 and kk.recid = pt.id) countkk, pt.typpoztow "
        "from poztow pt left join pozmag pm on pm.poztowid = pt.id "
        "where coalesce(pt.aktywny, 0) <> 0 and (pt.typpoztow in (:tp, :ta, :tppn, :tu, :tpr, :tz, :ts, :to)");
    // This alternative stands beside the kind list, so one-off articles and services appear even
    // with Artykuly and Uslugi off. Opcje 6144 passes, its remainder being 2048; 4096 leaves 0 and
    // does not.
    if (p.Jednorazowe)
        sql += QStringLiteral(" or (pt.typpoztow in (2, 8) and mod(coalesce(pt.opcje, 0), 4096) >= 2048)");
    // Closes the bracket opened before the kind list. Without it the conditions added below would
    // bind to the one-off alternative alone.
    sql += QLatin1Char(')');
    if (!p.AllowPozTowStanGlobZero)
        sql += QStringLiteral(" and pt.stanaktglob > 0");
    // The placeholder is in the text only when the filter is set, so the bind further down must
    // test the same condition; the group filter works alike.
    if (p.DzialID != 0)
        sql += QStringLiteral(" and pt.dzialid = :dzialid");
    if (p.GrupaID != 0)
        sql += QStringLiteral(" and pt.grupaid = :grupaid");
    sql += QStringLiteral(" group by pt.id, pt.nazwa, pt.indtow, pt.kodkresk, pt.typpoztow");
    sql += p.PoIndeksie ? QStringLiteral(" order by pt.indtow, pt.id") : QStringLiteral(" order by pt.nazwa, pt.id");

    SqlQuery q(m_db, sql);
    // A kind switched off is bound as 0, which is no kind's code, so the statement keeps its eight
    // parameters whatever is chosen.
    q.bind(QStringLiteral(":tp"), p.Paliwa ? TypPozTow::Paliwo : 0)
        .bind(QStringLiteral(":ta"), p.Artykuly ? TypPozTow::Artykul : 0)
        .bind(QStringLiteral(":tppn"), p.PPN ? TypPozTow::PPN : 0)
        .bind(QStringLiteral(":tu"), p.Uslugi ? TypPozTow::Usluga : 0)
        .bind(QStringLiteral(":tpr"), p.Procedury ? TypPozTow::Komplet : 0)
        .bind(QStringLiteral(":tz"), p.Zlozone ? TypPozTow::TowarZlozony : 0)
        .bind(QStringLiteral(":ts"), p.Surowce ? TypPozTow::Surowiec : 0)
        .bind(QStringLiteral(":to"), p.Opakowania ? TypPozTow::Opakowanie : 0);
    if (p.DzialID != 0)
        q.bind(QStringLiteral(":dzialid"), p.DzialID);
    if (p.GrupaID != 0)
        q.bind(QStringLiteral(":grupaid"), p.GrupaID);
    if (!q.exec())
        return fail(q.error().message);
    // The picker may list every item: the columns are found once.
    const QSqlRecord kolumny = q.record();
    const auto kolumna = [&kolumny](const char *nazwa) { return kolumny.indexOf(QLatin1String(nazwa)); };
    const int cId = kolumna("id"), cNazwa = kolumna("nazwa"), cIndTow = kolumna("indtow"), cIlosc = kolumna("ilosc"),
              cKodKresk = kolumna("kodkresk"), cCountKK = kolumna("countkk"), cTypPozTow = kolumna("typpoztow");
    while (q.next()) {
        TWybPozTowWiersz r;
        r.ID = qint32(q.integer(cId));
        r.Nazwa = q.text(cNazwa);
        r.IndTow = q.text(cIndTow);
        // Kept as stored; the fuel division belongs to IloscWybPozTow, and doing it here too would
        // divide twice.
        r.Ilosc = q.currency(cIlosc);
        r.KodKresk = q.text(cKodKresk);
        r.CountKK = int(q.integer(cCountKK));
        r.TypPozTow = int(q.integer(cTypPozTow));
        rows->append(r);
    }
    return true;
}

// When several rows carry the code, the one with the lowest id decides. An unknown code answers
// true with 0, so callers must look at the id as well as the result.
bool TWybPozTowDane::PozTowKodu(const QString &kod, qint32 *pozTowId)
{
    *pozTowId = 0;
    SqlQuery q(m_db, QStringLiteral("select recid from kodkreskowy kk where tableid = 2 and kodkresk = :k order by id"));
    q.bind(QStringLiteral(":k"), kod);
    if (!q.exec())
        return fail(q.error().message);
    if (q.next())
        *pozTowId = qint32(q.integer(0));
    return true;
}

bool TWybPozTowDane::KodyKreskowe(qint32 pozTowId, QStringList *kody)
{
    kody->clear();
    // The same table and item condition as countkk in Lista, so the two agree while the barcodes
    // do not change.
    SqlQuery q(m_db, QStringLiteral("select kodkresk from kodkreskowy where tableid = 2 and recid = :r order by kodkresk"));
    q.bind(QStringLiteral(":r"), pozTowId);
    if (!q.exec())
        return fail(q.error().message);
    while (q.next())
        *kody << q.text(0);
    return true;
}

} // namespace vask::goods
