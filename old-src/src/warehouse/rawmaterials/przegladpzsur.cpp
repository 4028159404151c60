/*
 * Reads the raw-material receipt documents for the browser and changes two fields of their
 * headers. ListaPZSur turns the filter into bound values of one fixed query, and PozycjePZSur
 * reads the lines of a chosen header by its ID. ZmienNrFVPZSur and ZmienDostawcePZSur share one
 * pattern: read the old value, update and commit in a transaction, then write the operator log if
 * one was given.
 */
#include "warehouse/rawmaterials/przegladpzsur.h"

#include "core/settings/stationvars.h"

#include "core/settings/logoper.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "warehouse/rawmaterials/dostsur.h"
#include "warehouse/rawmaterials/korektapzsur.h"

namespace vask::warehouse {

// The flag and a valid date are both needed; otherwise the null date returned here makes
// ListaPZSur apply no limit.
QDate DostepDoPZSurOd(const TStationVars &sv)
{
    if (sv.OgraniczenieDostepuDoDokumentow && sv.DostepDoDokumentowOdDaty.isValid())
        return sv.DostepDoDokumentowOdDaty.date();
    return {};
}

namespace {

// The kinds of each item; -1 for "every other kind" under "wszystkie".
qint32 typRodzaju(TRodzajPZSur r)
{
    switch (r) {
    case TRodzajPZSur::PZ: return kTypDokDostawaSurowcow;
    case TRodzajPZSur::KSPlus: return kTypDokKorektaStanowSurowcow;
    case TRodzajPZSur::KRS: return kTypDokKorektaRozchSurowcow;
    case TRodzajPZSur::MMSPlus: return kTypDokMMPlusSurowcow;
    case TRodzajPZSur::Wszystkie: break;
    }
    // Zero switches the kind condition off in ListaPZSur, so documents of every kind pass,
    // including kinds that have no item in the filter.
    return 0;
}

// 'kolumna' must be one of the three columns selected here: nrdok, nrfv or nazwa. A missing header
// gives an empty text, and so does a header without a supplier when nazwa is asked for.
QString naglowekNrDok(const QSqlDatabase &db, qint32 id, const char *kolumna)
{
    db::SqlQuery q(db, QStringLiteral("select n.nrdok, n.nrfv, coalesce(k.nazwa, '') as nazwa from nagldokprzychs n"
                                      " left join kontrahent k on k.id = n.kontrahentid where n.nagldokprzychsid = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? q.text(QString::fromLatin1(kolumna)) : QString();
}

} // namespace

// A document with several correction reasons stays one row, showing the reason with the lowest id.
// The reason filter matches any of them, so the category shown may differ from the one filtered
// by. The left joins keep documents that have no supplier, payment form or remarks.
QList<TNaglPZSurWiersz> ListaPZSur(const QSqlDatabase &db, const TFiltrPZSur &f)
{
    // Every condition a fixed fragment, switched off by its bound value.
    db::SqlQuery q(db, QStringLiteral(
        "select n.nagldokprzychsid, n.nrdok, n.datawyst, n.nrfv, n.datawystdokzak, n.terminpl, n.stan, n.typdok,"
        " n.kontrahentid, coalesce(k.nazwa, '') as kontrahent, coalesce(fp.nazwa, '') as platnosc,"
        " coalesce(d.uwagi, '') as opis, coalesce((select c.dict_name from doc_surowce_in_corr_dict c"
        " where c.doc_id = n.nagldokprzychsid order by c.id limit 1), '') as kategoria"
        " from nagldokprzychs n left join kontrahent k on k.id = n.kontrahentid"
        " left join formplat fp on fp.id = n.formaplid left join dodnagldokprzychs d on d.id = n.nagldokprzychsid"
        " where (not :okres or (n.datawyst >= :od and n.datawyst < :do))"
        " and (:dostep::timestamp is null or n.datawyst >= :dostep)"
        " and (:kontrahent = 0 or n.kontrahentid = :kontrahent)"
        " and (:typ = 0 or n.typdok = :typ)"
        " and (:korekta = 0 or exists (select 1 from doc_surowce_in_corr_dict c where c.doc_id = n.nagldokprzychsid"
        " and c.doc_dict_id = :korekta))"
        " order by n.datawyst desc, n.nagldokprzychsid desc"));
    // The upper bound is the start of the day after Do and is compared with "<", so the whole last
    // day counts: 1 to 3 March runs from 1 March 00:00 up to, but not including, 4 March 00:00.
    // With TylkoZaOkres off, neither date restricts the list.
    q.bind(QStringLiteral(":okres"), f.TylkoZaOkres)
        .bind(QStringLiteral(":od"), f.Od.startOfDay())
        .bind(QStringLiteral(":do"), f.Do.addDays(1).startOfDay())
        .bind(QStringLiteral(":kontrahent"), f.KontrahentID)
        .bind(QStringLiteral(":typ"), typRodzaju(f.Rodzaj))
        .bind(QStringLiteral(":korekta"), f.KorektaID);
    // The access limit is a condition of its own, so switching the period off does not lift it. No
    // limit is bound as a typed null, which the "is null" test in the query lets through.
    if (f.DostepOd.isValid())
        q.bind(QStringLiteral(":dostep"), f.DostepOd.startOfDay());
    else
        q.bindNull(QStringLiteral(":dostep"), QMetaType(QMetaType::QDateTime));
    q.run();
    QList<TNaglPZSurWiersz> lista;
    while (q.next()) {
        TNaglPZSurWiersz w;
        w.ID = qint32(q.integer(QStringLiteral("nagldokprzychsid")));
        w.TypDok = qint32(q.integer(QStringLiteral("typdok")));
        w.NrDokumentu = PrefiksPZSur(w.TypDok) + q.text(QStringLiteral("nrdok"));
        w.DataWyst = q.dateTime(QStringLiteral("datawyst"));
        w.NrFV = q.text(QStringLiteral("nrfv"));
        w.DataFV = q.dateTime(QStringLiteral("datawystdokzak")).date();
        w.Platnosc = q.text(QStringLiteral("platnosc"));
        // terminpl is a number of days counted from the supplier's document date: 14 days from 3
        // March give 17 March. DataFV must therefore be set first, and without a valid one the due
        // date stays null.
        if (w.DataFV.isValid())
            w.TerminPl = w.DataFV.addDays(q.integer(QStringLiteral("terminpl")));
        w.Kontrahent = q.text(QStringLiteral("kontrahent"));
        w.KategoriaKorekty = q.text(QStringLiteral("kategoria"));
        w.Opis = q.text(QStringLiteral("opis"));
        w.Stan = qint32(q.integer(QStringLiteral("stan")));
        w.KontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
        lista.append(w);
    }
    return lista;
}

QList<TPozPZSurWiersz> PozycjePZSur(const QSqlDatabase &db, qint32 naglDokPrzychSID)
{
    db::SqlQuery q(db, QStringLiteral(
        "select p.pozdokprzychsid, coalesce(t.nazwa, '') as nazwa, coalesce(z.nazwaskr, '') as jmzak,"
        " coalesce(s.nazwaskr, '') as jmrozch, p.ilosc, p.iloscsprz, p.cenazak, p.wartzak, p.vatprocent, p.vatzak"
        " from pozdokprzychs p left join poztow t on t.id = p.poztowid left join miary z on z.id = p.jmzak"
        " left join miary s on s.id = p.jmsid where p.nagldokprzychsid = :id order by p.pozdokprzychsid"));
    q.bind(QStringLiteral(":id"), naglDokPrzychSID);
    q.run();
    QList<TPozPZSurWiersz> lista;
    // The values fill TPozPZSurWiersz by position, so their order must follow the order of its
    // fields; swapping two amounts would still compile.
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("pozdokprzychsid"))), q.text(QStringLiteral("nazwa")),
                      q.text(QStringLiteral("jmzak")), q.text(QStringLiteral("jmrozch")),
                      q.currency(QStringLiteral("ilosc")), q.currency(QStringLiteral("iloscsprz")),
                      q.currency(QStringLiteral("cenazak")), q.currency(QStringLiteral("wartzak")),
                      q.currency(QStringLiteral("vatprocent")), q.currency(QStringLiteral("vatzak"))});
    return lista;
}

void ZmienNrFVPZSur(const QSqlDatabase &db, qint32 id, const QString &nowy, TdmOperLog *log)
{
    // Read before the update, because afterwards the old number is no longer in the header and the
    // log could not show it.
    const QString stary = naglowekNrDok(db, id, "nrfv");
    const QString nrDok = naglowekNrDok(db, id, "nrdok");
    db::Transaction tx = db::Transaction::begin(db);
    db::SqlQuery q(db, QStringLiteral("update nagldokprzychs set nrfv = :nrfv where nagldokprzychsid = :id"));
    q.bind(QStringLiteral(":nrfv"), nowy).bind(QStringLiteral(":id"), id);
    q.run();
    tx.commitOrThrow();
    // Logged after the commit, so a change that failed to commit leaves no entry. A null log skips
    // only the entry, not the change.
    if (log)
        log->Write(QStringLiteral("MODYFIKACJA DANYCH"), QStringLiteral("DOK. PRZYCHODU SUROWCÓW ") + nrDok, stary, nowy,
                   QStringLiteral("Zmiana pola \"nrfv\" "));
}

void ZmienDostawcePZSur(const QSqlDatabase &db, qint32 id, qint32 kontrahentID, TdmOperLog *log)
{
    // The log shows supplier names rather than IDs, so the old name is fetched while the header
    // still points to the old supplier.
    const QString stary = naglowekNrDok(db, id, "nazwa");
    const QString nrDok = naglowekNrDok(db, id, "nrdok");
    db::Transaction tx = db::Transaction::begin(db);
    db::SqlQuery q(db, QStringLiteral("update nagldokprzychs set kontrahentid = :k where nagldokprzychsid = :id"));
    q.bind(QStringLiteral(":k"), kontrahentID).bind(QStringLiteral(":id"), id);
    q.run();
    tx.commitOrThrow();
    // The caller gives only the new supplier's ID; its name is read back through the header once
    // the change is committed.
    if (log)
        log->Write(QStringLiteral("MODYFIKACJA DANYCH"), QStringLiteral("DOK. PRZYCHODU SUROWCÓW ") + nrDok, stary,
                   naglowekNrDok(db, id, "nazwa"), QStringLiteral("Zmiana dostawcy "));
}

} // namespace vask::warehouse
