/*
 * Turns a list of till receipts into one VAT invoice by copying rows inside the database.
 * WystawFakture writes the invoice header first, then the transaction header, since the copied
 * lines need the IDs of both. Totals are summed from the copied lines, and the payment forms taken
 * over decide the transaction type. Marking the receipt lines as covered comes last and doubles as
 * the check against a concurrent invoice. The steps share m_db and one transaction, so an
 * exception at any point leaves no partial invoice.
 */
#include "sales/fvzpar.h"

#include "tills/ekasa.h"
#include "contractors/kontrahslownik.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/dmdokrozch.h"
#include "sales/dmksef.h"
#include "sales/ksefswitches.h"
#include "sales/zapnagltr.h"

#include <QSet>

#include <stdexcept>

namespace vask::sales {

// The fallback to the main session is resolved once, here; with no main session either, m_db stays
// invalid. The clock is kept as a bare pointer, so it must outlive this object.
TFVZPar::TFVZPar(const QSqlDatabase &session, const Clock *clock)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())),
      m_clock(clock ? clock : &systemClock())
{
}

void TFVZPar::SetSession(const QSqlDatabase &aOraSession)
{
    // Unlike the constructor, this does not fall back to the main session, and a refused session
    // leaves the old one in place.
    if (!aOraSession.isValid())
        throw EDokRozch(QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!"),
                        drcInny);
    m_db = aOraSession;
}

void TFVZPar::GenerateAndSaveKsefUUID(qint32 NDRID)
{
    // The settings are read through m_db, so the switch is seen in the same transaction as the
    // invoice being written. When KSeF is not active the call does nothing.
    TRegAccess reg(std::make_shared<FixedSession>(m_db));
    reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    if (!CzyKSEFAktywny(&reg, *m_clock))
        return;
    TDataModuleKsef ksef(m_db);
    ksef.GenerateAndSaveKsefUUID(NDRID);
}

qint32 TFVZPar::WystawFakture()
{
    if (m_lista.isEmpty())
        return 0;
    // Repeated numbers are dropped and the order is kept: 5, 7, 5 gives 5, 7. m_lista itself is
    // not changed.
    QList<qint32> numery;
    for (qint32 n : m_lista)
        if (!numery.contains(n))
            numery << n;

    db::Transaction tx = db::Transaction::begin(m_db);

    // Lines already on an invoice are never invoiced twice.
    {
        // Stops before anything is written and names the lowest receipt already covered. Because
        // the list is not emptied after success, this also refuses a second call for the same
        // receipt lines. An invoice issued in parallel may still slip past here and is caught by
        // the row count at the end.
        db::SqlQuery c(m_db, QStringLiteral("select numer from poztrsprz where numer = any(cast(:nr as integer[])) "
                                            "and typdok = 12 and coalesce(dokwtornyid, 0) <> 0 order by numer limit 1"));
        c.bindArray(QStringLiteral(":nr"), numery);
        c.run();
        if (c.next())
            throw EDokRozch(QStringLiteral("Paragon nr %1 jest już objęty fakturą.").arg(c.integer(0)), drcInny);
    }

    TRegAccess reg(std::make_shared<FixedSession>(m_db));
    reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    // Read once, so that the document number and the header date rest on the same moment.
    const QDateTime teraz = m_clock->now();
    const qint32 uzytkownik = UzytkownikID >= 0 ? UzytkownikID : UzytkownikDesc().ID;

    QString nrDok;
    {
        auto gen = db::TDokNrGen::CreateSession(m_db, m_clock);
        qint32 id = 0;
        gen->GetDokNr(1, 0, nrDok, id, teraz);
        gen->ReleaseOK(nrDok, id);
    }

    qint32 autoID = 0;
    if (!NrRej.isEmpty()) {
        // Plates are compared without case and separators, so "wx-123.ab" finds "WX 123AB". With
        // several matches the lowest ID wins; with none autoID stays 0 and the typed plate is
        // still stored.
        db::SqlQuery a(m_db, QStringLiteral(
            "select id from auto where upper(translate(nrrej, ' .-=,;:', '')) = upper(translate(:nr, ' .-=,;:', '')) "
            "order by id limit 1"));
        a.bind(QStringLiteral(":nr"), NrRej);
        a.run();
        if (a.next())
            autoID = qint32(a.integer(0));
    }

    // A contractor that is not found does not stop the invoice: the text fields are then empty,
    // and the options and the payer ID are 0.
    db::SqlQuery k(m_db, QStringLiteral("select KF.* from Kontrahent KF where KF.ID = :ID"));
    k.bind(QStringLiteral(":ID"), KontrahentID);
    k.run();
    const bool jestK = k.next();
    auto kt = [&](const char *c) { return jestK ? k.text(QLatin1String(c)) : QString(); };
    const qint64 opcje = jestK ? k.integer(QStringLiteral("opcje")) : 0;
    const qint32 platnik = jestK ? qint32(k.integer(QStringLiteral("platnikid"))) : 0;

    const int ksef = StanKSEFNowegoDokumentu(&reg, *m_clock);
    // The one-row subquery x keeps the select at exactly one row even when there is no payer; the
    // columns taken straight from p are then null. The sale date is the latest date among the
    // receipts' lines. The ID goes in as 0, so the stored one must be taken from the returning
    // clause.
    db::SqlQuery h(m_db, QStringLiteral(
        "insert into nagldokrozch (id, nrdok, typdok, dotyczytypdok, uzytkownikid, standokumentu, odbiorcadok, "
        "numerrej, idauto, kasaid, data, datasprzedazy, dotyczydokid, kontoid, resztadozaplaty, idkierowca, dodid, "
        "licznikkm, razemwartosc, razemrabat, odsetkiwartosc, odsetkiprocent, nrtransakcji, walutaon, walutaid, "
        "walutakurs, previd, splitpayment, akcyza, kontrahid, platnikid, nip, kontrahnazwa, regon, miejscowosc, "
        "kodpoczt, ulicanumer, poczta, kontrahkodkraju, kontrahtp, kontrahjst, platniknip, platniknazwa, "
        "platnikregon, platnikmiejscowosc, platnikkodpoczt, platnikulicanumer, platnikpoczta, platnikkodkraju, "
        "platniktp, platnikjst, ksef) "
        "select 0, :nrdok, 1, 12, :uzytkownik, :stan, :odbiorca, :nrrej, :idauto, :kasa, :data, "
        "(select max(data) from poztrsprz where numer = any(cast(:nr as integer[]))), "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :kontrah, :platnik, :nip, :nazwa, :regon, :miejsc, "
        ":kod, :ulica, :poczta, :kraj, :tp, :jst, p.nip, p.nazwa, p.regon, p.miejscowosc, p.kodpoczt, p.ulicanumer, "
        "p.poczta, p.kodkraju, case when coalesce(p.opcje, 0) & 2048 <> 0 then 1 else 0 end, "
        "case when coalesce(p.opcje, 0) & 2097152 <> 0 then 1 else 0 end, :ksef "
        "from (select 1) x left join kontrahent p on p.id = :platnik and :platnik > 0 "
        "returning id, ksef"));
    h.bind(QStringLiteral(":nrdok"), nrDok).bind(QStringLiteral(":uzytkownik"), uzytkownik);
    // Sets one bit and keeps the caller's others: 0 becomes 16, 3 becomes 19. The closing update
    // of the header repeats the same expression and must stay in step with it.
    h.bind(QStringLiteral(":stan"), StanDokumentu | 16).bind(QStringLiteral(":odbiorca"), OdbiorcaDok);
    h.bind(QStringLiteral(":nrrej"), NrRej).bind(QStringLiteral(":idauto"), autoID);
    h.bind(QStringLiteral(":kasa"), cash::eKasaGetID()).bind(QStringLiteral(":data"), teraz);
    h.bindArray(QStringLiteral(":nr"), numery);
    h.bind(QStringLiteral(":kontrah"), KontrahentID).bind(QStringLiteral(":platnik"), platnik);
    h.bind(QStringLiteral(":nip"), kt("nip")).bind(QStringLiteral(":nazwa"), kt("nazwa"));
    h.bind(QStringLiteral(":regon"), kt("regon")).bind(QStringLiteral(":miejsc"), kt("miejscowosc"));
    h.bind(QStringLiteral(":kod"), kt("kodpoczt")).bind(QStringLiteral(":ulica"), kt("ulicanumer"));
    h.bind(QStringLiteral(":poczta"), kt("poczta")).bind(QStringLiteral(":kraj"), kt("kodkraju"));
    h.bind(QStringLiteral(":tp"), (opcje & contractors::OpcjeKontrah::PowiazanyKapitalowo) ? 1 : 0)
        .bind(QStringLiteral(":jst"), (opcje & contractors::OpcjeKontrah::JST) ? 1 : 0);
    h.bind(QStringLiteral(":ksef"), ksef);
    h.run();
    if (!h.next())
        throw std::runtime_error("Nie zapisano nagłówka faktury.");
    const qint32 fvID = qint32(h.integer(QStringLiteral("id")));
    // The test uses the state the database returned, not the value that was bound.
    // GenerateAndSaveKsefUUID then checks the switch again for itself.
    if (h.integer(QStringLiteral("ksef")) == 1)
        GenerateAndSaveKsefUUID(fvID);

    // This has to precede the copying of lines, which store the returned ID in nagltrid. The payer
    // here is the PlatnikID field, while the invoice header takes the payer from the contractor's
    // record.
    db::SqlQuery t(m_db, QStringLiteral(
        "insert into nagltr (nagltrid, terminalnr, nrparagonu, fiscdevnr, loyaltycardnr, cardcreditnr, kontrahcard, "
        "kontrahid, platnikid, vxlpunkty, fisk, barkonsumpcja, autoid, nrrej) "
        "values (0, :term, null, null, null, null, null, :kontrah, :platnik, 0, 0, :kons, :auto, :nrrej) "
        "returning nagltrid"));
    t.bind(QStringLiteral(":term"), TerminalNr >= 0 ? TerminalNr : WorkstationNumber());
    t.bind(QStringLiteral(":kontrah"), KontrahentID).bind(QStringLiteral(":platnik"), PlatnikID);
    t.bind(QStringLiteral(":kons"), Konsumpcja ? 1 : 0).bind(QStringLiteral(":auto"), autoID);
    t.bind(QStringLiteral(":nrrej"), NrRej);
    t.run();
    const qint32 naglTrID = t.next() ? qint32(t.integer(QStringLiteral("nagltrid"))) : 0;

    {
        // Builds one group of values per list entry, each with its own placeholder: two receipts
        // give (0, 103, :n0, 18, :fv),(0, 103, :n1, 18, :fv). The empty list was turned away at
        // the top, so at least one group is present.
        QString sql = QStringLiteral("insert into refdok (id_refdok, id_typdotyczy, id_recdotyczy, id_typ, id_rec) values ");
        for (int i = 0; i < m_lista.size(); ++i)
            sql += (i ? QStringLiteral(",") : QString()) + QStringLiteral("(0, 103, :n%1, 18, :fv)").arg(i);
        db::SqlQuery r(m_db, sql);
        r.bind(QStringLiteral(":fv"), fvID);
        for (int i = 0; i < m_lista.size(); ++i)
            r.bind(QStringLiteral(":n%1").arg(i), m_lista.at(i));
        r.run();
    }

    // Both headers are already inserted at this point, so the exception relies on the transaction
    // to take them back.
    if (!PozycjeOddzielnie)
        throw std::runtime_error("Brak obsługi agregowania pozycji");

    {
        // New IDs and line numbers are drawn in src, so the copied line and its link in refdok
        // agree on nowyid. Numbering runs by receipt, then by original line: two lines of receipt
        // 5 and one of receipt 7 become 1, 2, 3. PostgreSQL runs ins to the end although nothing
        // reads it. The copies get poztransakcid 0 instead of the source's value, so they do not
        // pose as sale lines in the payment step below.
        db::SqlQuery p(m_db, QStringLiteral(
            "with src as (select d.*, row_number() over (order by t.numer, d.id) as nowylp, "
            "                    nextval('seq_pozdokrozch') as nowyid "
            "               from pozdokrozch d join poztrsprz t on d.poztransakcid = t.id "
            "              where t.numer = any(cast(:nr as integer[]))), "
            "ins as (insert into pozdokrozch (id, lp, nagldokrozchid, poztowid, poztownazwa, vatsymbol, ilosc, "
            "               vatwartproc, cenajed, jedsprzedid, rabatproc, rabatwartosc, kwota, sww, "
            "               cenajednprzedrabatem, ean, cenakart, cenadystr, cenabazowa, kompletid, premiowany, "
            "               rabatreczny, nagltrid, poztransakcid, dodid, dotyczypozid, uzytkownikid) "
            "        select nowyid, nowylp, :fv, poztowid, poztownazwa, vatsymbol, ilosc, vatwartproc, cenajed, "
            "               jedsprzedid, rabatproc, rabatwartosc, kwota, sww, cenajednprzedrabatem, ean, cenakart, "
            "               cenadystr, cenabazowa, kompletid, premiowany, rabatreczny, :nagltr, 0, 0, 0, :uzytk "
            "          from src returning id) "
            "insert into refdok (id_refdok, id_typdotyczy, id_recdotyczy, id_typ, id_rec) "
            "select 0, 9, src.id, 9, src.nowyid from src"));
        p.bindArray(QStringLiteral(":nr"), numery).bind(QStringLiteral(":fv"), fvID);
        p.bind(QStringLiteral(":nagltr"), naglTrID).bind(QStringLiteral(":uzytk"), uzytkownik);
        p.run();
    }

    {
        // Amounts are stored in hundredths and rates in ten-thousandths. VAT is taken out of the
        // gross sum and rounded once per rate group: 12300 at 2300 is 123.00 at 0.23, which gives
        // 23.00. The discount is rounded per line instead. For typpoztow 1 the quantity is in
        // hundredths too: 250 means 2.5, and prices 500 and 480 give 12.50 - 12.00 = 0.50.
        db::SqlQuery s(m_db, QStringLiteral(
            "select coalesce(sum(g.brutto), 0) as brutto, "
            "       coalesce(sum(round(g.brutto / (1 + g.stawka) * g.stawka, 2)), 0) as vat, "
            "       coalesce((select sum(round(d.cenajednprzedrabatem / 100.0 * q.ilosc, 2) "
            "                            - round(d.cenajed / 100.0 * q.ilosc, 2)) "
            "                   from pozdokrozch d left join poztow w on w.id = d.poztowid "
            "                   cross join lateral (select case when w.typpoztow = 1 then d.ilosc / 100.0 "
            "                                                   else d.ilosc end as ilosc) q "
            "                  where d.nagldokrozchid = :fv), 0) as rabat "
            "  from (select sum(kwota) / 100.0 as brutto, coalesce(vatwartproc, 0) / 10000.0 as stawka "
            "          from pozdokrozch where nagldokrozchid = :fv group by vatsymbol, vatwartproc) g"));
        s.bind(QStringLiteral(":fv"), fvID);
        s.run();
        // An aggregate without an outer group by returns one row even for no lines, and coalesce
        // turns its sums into 0, so the result needs no test.
        s.next();
        db::SqlQuery u(m_db, QStringLiteral("update nagldokrozch set razemwartosc = :w, razemvat = :v, razemrabat = :r "
                                            "where id = :fv"));
        u.bind(QStringLiteral(":w"), s.currency(QStringLiteral("brutto")).toHundredths());
        u.bind(QStringLiteral(":v"), s.currency(QStringLiteral("vat")).toHundredths());
        u.bind(QStringLiteral(":r"), s.currency(QStringLiteral("rabat")).toHundredths());
        u.bind(QStringLiteral(":fv"), fvID);
        u.run();
    }

    {
        // Payments with the same form and term are merged: 5000 and 3000 become one row of 8000.
        // The subquery serves only as a membership test, so a receipt with many lines does not
        // multiply its payments. This depends on the receipt lines still carrying their own
        // nagltrid.
        db::SqlQuery f(m_db, QStringLiteral(
            "with g as (select f.formaplid, coalesce(f.terminpl, 0) as terminpl, sum(f.kwota) as kwota, "
            "                  sum(f.kwotavat) as kwotavat "
            "             from fpldok f "
            "            where f.tabledok = 104 and f.dokid in ("
            "                  select distinct d.nagltrid from pozdokrozch d join poztrsprz t on d.poztransakcid = t.id "
            "                   where t.numer = any(cast(:nr as integer[]))) "
            "            group by f.formaplid, coalesce(f.terminpl, 0)), "
            "ins as (insert into fpldok (dokid, tabledok, formaplid, terminpl, kwota, kwotavat) "
            "        select :fv, 18, formaplid, terminpl, kwota, kwotavat from g returning formaplid) "
            "select p.typ from ins left join formplat p on p.id = ins.formaplid"));
        f.bindArray(QStringLiteral(":nr"), numery).bind(QStringLiteral(":fv"), fvID);
        f.run();
        // Clears bit 128 and keeps the rest, so 129 becomes 1 and 130 becomes 2. If no payment row
        // was copied, the value set by the caller stays.
        if (f.next())
            FormaPlatnosci = qint32(f.integer(QStringLiteral("typ"))) & ~128;
    }

    {
        // Must follow the payment step, which may have just replaced FormaPlatnosci. Types other
        // than 1, 2 and 4 bind a null string.
        QString typ;
        switch (FormaPlatnosci) {
        case 1: typ = QStringLiteral("G"); break;
        case 2: typ = QStringLiteral("T"); break;
        case 4: typ = QStringLiteral("K"); break;
        default: break;
        }
        db::SqlQuery u(m_db, QStringLiteral("update nagldokrozch set typtransakcji = :typ, standokumentu = :stan "
                                            "where id = :fv"));
        u.bind(QStringLiteral(":typ"), typ).bind(QStringLiteral(":stan"), StanDokumentu | 16);
        u.bind(QStringLiteral(":fv"), fvID);
        u.run();
    }

    {
        // Counts the lines that should be marked, then marks those still free. If three are
        // expected and another invoice has taken one, the update touches two and the exception
        // undoes this invoice. The dokwtornyid condition in the update is what makes the count
        // reliable; without it the other invoice's mark would be overwritten.
        db::SqlQuery c(m_db, QStringLiteral("select count(*) from poztrsprz where numer = any(cast(:nr as integer[])) "
                                            "and typdok = 12"));
        c.bindArray(QStringLiteral(":nr"), numery);
        c.run();
        const qint64 oczekiwane = c.next() ? c.integer(0) : 0;
        db::SqlQuery u(m_db, QStringLiteral("update poztrsprz set dokwtornyid = :fv where numer = any(cast(:nr as integer[])) "
                                            "and typdok = 12 and coalesce(dokwtornyid, 0) = 0"));
        u.bind(QStringLiteral(":fv"), fvID).bindArray(QStringLiteral(":nr"), numery);
        u.run();
        if (u.numRowsAffected() < oczekiwane) {
            // Another invoice took some of the lines meanwhile.
            throw EDokRozch(QStringLiteral("Paragon nr %1 jest już objęty fakturą.")
                                .arg(numery.size() == 1 ? QString::number(numery.first())
                                                         : numery.isEmpty() ? QString() : db::arrayValue(numery)),
                            drcInny);
        }
    }

    // The ID is handed out only after a successful commit, so a caller never gets the number of an
    // invoice that was not kept.
    tx.commitOrThrow();
    return fvID;
}

} // namespace vask::sales
