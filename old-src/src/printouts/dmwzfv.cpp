/*
 * Builds the list of an invoice's delivery notes with each note's corrections placed after it, and
 * reads the positions and the date range of those notes. OtworzNaglFV must run before
 * PobierzListeWZ, because the invoice date it leaves in NaglFV limits which corrections are
 * listed. The list goes to the NaglWZ member; positions and dates are returned to the caller. The
 * queries fetch many notes at once, and their column numbers are looked up once per result.
 */
#include "printouts/dmwzfv.h"

#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"

#include <QSqlRecord>

namespace vask::printouts {

namespace {

// A valid session from the caller wins over the main one. With neither, an invalid session is
// returned and the queries have nothing to run on.
QSqlDatabase sesjaLubGlowna(const QSqlDatabase &db)
{
    if (db.isValid())
        return db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// Column numbers resolved once per result: a lookup by name copies the
// result's record each time, which a list of thousands of rows feels.
struct Kolumny
{
    // Make this after the query has run, since it takes the columns from the result. A name that
    // is not in the result gives -1.
    explicit Kolumny(const db::SqlQuery &q) : rec(q.record()) {}
    int operator()(const char *name) const { return rec.indexOf(QString::fromLatin1(name)); }
    QSqlRecord rec;
};

// The columns of a note and of a correction that the list takes alike.
struct KolumnyWZ
{
    explicit KolumnyWZ(const db::SqlQuery &q)
    {
        const Kolumny k(q);
        id = k("id");
        nrDok = k("nrdok");
        dotyczyDokID = k("dotyczydokid");
        stan = k("standokumentu");
        data = k("data");
        odbiorca = k("odbiorcadok");
        numerRej = k("numerrej");
        licznik = k("licznikkm");
        marka = k("markanazwa");
        nrInw = k("nrinw");
        brutto = k("wartbrutto");
        vat = k("wartvat");
        // Only the corrections query selects this column. For notes the number is -1, and czytaj()
        // then leaves DotyczyDokNr empty.
        dotyczyNr = k("dotyczynrdok");
    }
    // The document kind is passed in because neither query selects it. The query must be the one
    // the column numbers were taken from, standing on a row.
    TWierszWZ czytaj(const db::SqlQuery &q, qint32 typDok) const
    {
        TWierszWZ n;
        n.NaglID = qint32(q.integer(id));
        n.TypDok = typDok;
        n.NrDok = q.text(nrDok);
        n.DotyczyDokID = qint32(q.integer(dotyczyDokID));
        if (dotyczyNr >= 0)
            n.DotyczyDokNr = q.text(dotyczyNr);
        n.Stan = q.integer(stan);
        n.Data = q.dateTime(data);
        n.OdbiorcaDok = q.text(odbiorca);
        n.NumerRej = q.text(numerRej);
        n.WartBrutto = q.currency(brutto);
        n.WartVAT = q.currency(vat);
        n.Licznik = qint32(q.integer(licznik));
        n.PojazdMarka = q.text(marka);
        n.PojazdNrInw = q.text(nrInw);
        return n;
    }
    int id, nrDok, dotyczyDokID, stan, data, odbiorca, numerRej, licznik, marka, nrInw, brutto, vat, dotyczyNr;
};

} // namespace

TdmListaWZ::TdmListaWZ(QSqlDatabase db, int wlasciciel)
    : m_db(sesjaLubGlowna(db)), m_tabele(sales::SalesTables(wlasciciel))
{
}

// The old header is dropped first, so after a false result NaglFV is empty rather than still
// holding another invoice.
bool TdmListaWZ::OtworzNaglFV(qint32 naglID)
{
    NaglFV.clear();
    db::SqlQuery q(m_db, QStringLiteral("select * from %1 where id = :pNaglID").arg(m_tabele.NaglDokRozch));
    q.bind(QStringLiteral(":pNaglID"), naglID);
    q.run();
    if (!q.next())
        return false;
    const QSqlRecord rec = q.record();
    // Lower-case keys matter inside this class too: PobierzListeWZ looks up "data".
    for (int i = 0; i < rec.count(); ++i)
        NaglFV.insert(rec.fieldName(i).toLower(), q.value(i));
    return true;
}

// Works in two steps: the notes first, then the corrections of those notes that are marked as
// corrected, merged into one list. NaglWZ is replaced on each call.
void TdmListaWZ::PobierzListeWZ(qint32 naglID)
{
    NaglWZ.clear();
    // A note linked twice is listed once: the links have no unique key.
    db::SqlQuery wz(m_db, QStringLiteral(
        "select ndr.id, ndr.nrdok, ndr.standokumentu, ndr.data, ndr.odbiorcadok, "
        "       coalesce(ndr.razemwartosc, 0) / 100.0 as wartbrutto, coalesce(ndr.razemvat, 0) / 100.0 as wartvat, "
        "       ndr.dotyczydokid, ndr.numerrej, ndr.licznikkm, bom.markanazwa, a.nrinw "
        "  from %1 ndr "
        "  left join auto a on a.id = ndr.idauto "
        "  left join bomarka bom on bom.id = a.markaid "
        " where ndr.typdok = 3 "
        "   and ndr.id in (select rd.id_recdotyczy from refdok rd "
        "                   where rd.id_rec = :pNaglID and rd.id_typ = :typ and rd.id_typdotyczy = :typ) "
        " order by ndr.data, ndr.id").arg(m_tabele.NaglDokRozch));
    wz.bind(QStringLiteral(":pNaglID"), naglID).bind(QStringLiteral(":typ"), m_tabele.NaglDokTableCode);
    wz.run();
    QList<qint32> korygowane;
    const KolumnyWZ kw(wz);
    while (wz.next()) {
        NaglWZ << kw.czytaj(wz, 3);
        // Bit 4 of the state selects the notes whose corrections are fetched: a state of 5 has it,
        // a state of 3 does not. Corrections of a note without the bit are not listed.
        if (NaglWZ.last().Stan & 4)
            korygowane << NaglWZ.last().NaglID;
    }
    // With no corrected note the list is already complete, and the second query is saved.
    if (korygowane.isEmpty())
        return;

    // The corrections of every corrected note in one statement, each shown by
    // what it changed against the version before it (PrevID).
    db::SqlQuery kor(m_db, QStringLiteral(
        "select ndrk.data, ndrk.nrdok, ndrwz.nrdok as dotyczynrdok, ndrk.id, ndrk.standokumentu, "
        "       ndrk.odbiorcadok, ndrk.numerrej, ndrk.dotyczydokid, "
        "       (coalesce(ndrk.razemwartosc, 0) - coalesce(ndrp.razemwartosc, 0)) / 100.0 as wartbrutto, "
        "       (coalesce(ndrk.razemvat, 0) - coalesce(ndrp.razemvat, 0)) / 100.0 as wartvat, "
        "       ndrk.licznikkm, bom.markanazwa, a.nrinw "
        "  from %1 ndrk "
        "  join %1 ndrwz on ndrwz.id = ndrk.dotyczydokid "
        "  join %1 ndrp on ndrp.id = ndrk.previd "
        "  left join auto a on a.id = ndrk.idauto "
        "  left join bomarka bom on bom.id = a.markaid "
        " where ndrwz.id = any(:pNaglWZID::integer[]) and ndrk.typdok = 29 and ndrk.data <= :Data "
        " order by ndrk.dotyczydokid, ndrk.data, ndrk.id").arg(m_tabele.NaglDokRozch));
    kor.bindArray(QStringLiteral(":pNaglWZID"), korygowane);
    // Corrections dated after the invoice are left out, so the list shows the notes as they stood
    // on the invoice's date.
    kor.bind(QStringLiteral(":Data"), NaglFV.value(QStringLiteral("data")).toDateTime());
    kor.run();
    // Grouping by the corrected note keeps the query's order within each group, by date and then
    // by id.
    QHash<qint32, QList<TWierszWZ>> korekty;
    const KolumnyWZ kk(kor);
    while (kor.next()) {
        const TWierszWZ k = kk.czytaj(kor, 29);
        korekty[k.DotyczyDokID] << k;
    }
    // Each note's corrections follow it.
    QList<TWierszWZ> lista;
    for (const TWierszWZ &n : std::as_const(NaglWZ)) {
        lista << n;
        // A note without corrections gets an empty list here and adds nothing. Notes A and B, with
        // A corrected twice, come out as A, its first correction, its second, then B.
        lista << korekty.value(n.NaglID);
    }
    NaglWZ = lista;
}

// Reads the positions of many notes in one statement and groups them by note id. A note without
// positions has no entry in the result, so look it up with value() rather than expect its key.
QHash<qint32, QList<TPozWZ>> TdmListaWZ::squGetPozWZ(const QList<qint32> &naglIDs) const
{
    QHash<qint32, QList<TPozWZ>> wynik;
    if (naglIDs.isEmpty())
        return wynik;
    // The VAT of a gross value in grosze: Kwota x rate / (10000 + rate),
    // rounded half away from zero; no VAT without a positive rate.
    const QString vat = QStringLiteral(
        "case when coalesce(%1.vatwartproc, 0) > 0 "
        "then round(cast(coalesce(%1.kwota, 0) as numeric) * %1.vatwartproc / (10000 + %1.vatwartproc)) else 0 end");
    // The join through dodid finds the position's previous version, and quantity, VAT and gross
    // are given as changes against it; a position without one shows its full amounts. The unit
    // price and the rate are the current ones, not differences. VAT is rounded for each version
    // before subtracting: at rate 2300, gross 12300 holds 2300 and gross 6150 holds 1150, so a
    // correction from the first to the second shows -11.50.
    db::SqlQuery q(m_db, QStringLiteral(
        "select pdr.nagldokrozchid, pdr.lp, pdr.poztownazwa, coalesce(m.nazwaskr, '') as jm, "
        "       case when pt.typpoztow = 1 then (coalesce(pdr.ilosc, 0) - coalesce(pdp.ilosc, 0)) / 100 "
        "            else coalesce(pdr.ilosc, 0) - coalesce(pdp.ilosc, 0) end as ilosc, "
        "       coalesce(pdr.cenajed, 0) / 100.0 as cenajed, "
        "       (%2 - case when pdp.id is null then 0 else %3 end) / 100.0 as wartvat, "
        "       (coalesce(pdr.kwota, 0) - coalesce(pdp.kwota, 0)) / 100.0 as wartbrutto, "
        "       coalesce(pdr.vatwartproc, 0) / 100.0 as vatwartproc "
        "  from %1 pdr "
        "  left join %1 pdp on pdp.id = pdr.dodid "
        "  left join miary m on m.id = pdr.jedsprzedid "
        "  left join poztow pt on pt.id = pdr.poztowid "
        " where pdr.nagldokrozchid = any(:pNaglDokRozchID::integer[]) "
        " order by pdr.nagldokrozchid, pdr.lp, pdr.id")
                             .arg(m_tabele.PozDokRozch, vat.arg(QStringLiteral("pdr")), vat.arg(QStringLiteral("pdp"))));
    q.bindArray(QStringLiteral(":pNaglDokRozchID"), naglIDs);
    q.run();
    // Resolved after run() and before the loop, so that each row is read by number alone.
    const Kolumny k(q);
    const int nagl = k("nagldokrozchid"), lp = k("lp"), nazwa = k("poztownazwa"), jm = k("jm"), ilosc = k("ilosc"),
              cena = k("cenajed"), wartVat = k("wartvat"), brutto = k("wartbrutto"), stawka = k("vatwartproc");
    while (q.next()) {
        TPozWZ p;
        p.NaglDokRozchID = qint32(q.integer(nagl));
        p.LP = qint32(q.integer(lp));
        p.PozTowNazwa = q.text(nazwa);
        p.JM = q.text(jm);
        p.Ilosc = q.currency(ilosc);
        p.CenaJed = q.currency(cena);
        p.WartVAT = q.currency(wartVat);
        p.WartBrutto = q.currency(brutto);
        p.VatWartProc = q.currency(stawka);
        // Rows arrive sorted by lp and then id within a note, and appending keeps that order.
        wynik[p.NaglDokRozchID] << p;
    }
    return wynik;
}

// Uses the reading for many notes with a list of one; a note without positions gives an empty
// list.
QList<TPozWZ> TdmListaWZ::squGetPozWZ(qint32 naglID) const
{
    return squGetPozWZ(QList<qint32>{naglID}).value(naglID);
}

// Gives the earliest and the latest date of the linked notes: notes of 3, 10 and 17 May give 3 and
// 17 May.
std::optional<std::pair<QDateTime, QDateTime>> TdmListaWZ::squGetDotyczyOdDo(qint32 naglID) const
{
    // Only the invoice's links to its notes: a position's link (code 9) may
    // carry the same record number.
    db::SqlQuery q(m_db, QStringLiteral(
        "select min(ndr.data) as od, max(ndr.data) as dodnia from %1 ndr, refdok rd "
        " where rd.id_rec = :pNaglID and rd.id_typ = :typ and rd.id_typdotyczy = :typ "
        "   and rd.id_recdotyczy = ndr.id").arg(m_tabele.NaglDokRozch));
    q.bind(QStringLiteral(":pNaglID"), naglID).bind(QStringLiteral(":typ"), m_tabele.NaglDokTableCode);
    q.run();
    // min and max return one row even when nothing matched, with nulls in it, so the null test is
    // what detects an invoice without notes.
    if (!q.next() || q.isNull(QStringLiteral("od")))
        return std::nullopt;
    return std::make_pair(q.dateTime(QStringLiteral("od")), q.dateTime(QStringLiteral("dodnia")));
}

} // namespace vask::printouts
