// The goods records of the goods import: matching head-office goods to the
// station's, adding and updating them, setting aside conflicting ones and
// keeping names unique.
#include "core/log/debugut.h"
#include "db/sql/transaction.h"
#include "headoffice/imppoztowlookups.h"

namespace vask::headoffice {

namespace {

QString q(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Goes only into log texts: the legend and the note written for such a goods. In the database the
// state is bit 1 of flg, set at the end of importujTowar.
const QString kPtDoUsuniecia = QStringLiteral("PT_Do_Usuniecia");

// A local goods as the step reads it.
struct TowarLokalny
{
    qint64 id = 0;
    qint64 aktywny = 0;
    qint64 typ = 0;
    // 0 stands for a goods not linked to the head office; a NULL in the table reads as 0 too.
    qint64 centralaId = 0;
    qint64 jednZakupu = 0;
    qint64 jednSprzed = 0;
    QString nazwa;
    QString nazwaSkr;
};

// The aliases must match the names czytajTowar reads. The coalesce calls turn NULL into 0, so the
// comparisons in importujTowar need no separate case for NULL.
const QString kTowarKolumny = QStringLiteral("id, coalesce(aktywny, 0) as aktywny, coalesce(typpoztow, 0) as typpoztow,"
                                             " coalesce(centralaid, 0) as centralaid, coalesce(jednzakupuid, 0) as jednzakupuid,"
                                             " coalesce(jednsprzedid, 0) as jednsprzedid, nazwa, nazwaskr");

// Runs a query that selects kTowarKolumny and reads its first row only; no row gives nullopt.
// Queries that could match several goods therefore carry their own order and limit 1, so that the
// choice is the lowest id and not left to chance.
std::optional<TowarLokalny> czytajTowar(db::SqlQuery &qr, const QVariantMap &binds)
{
    WiazWszystkie(qr, binds);
    qr.run();
    if (!qr.next())
        return std::nullopt;
    TowarLokalny t;
    t.id = qr.integer(QStringLiteral("id"));
    t.aktywny = qr.integer(QStringLiteral("aktywny"));
    t.typ = qr.integer(QStringLiteral("typpoztow"));
    t.centralaId = qr.integer(QStringLiteral("centralaid"));
    t.jednZakupu = qr.integer(QStringLiteral("jednzakupuid"));
    t.jednSprzed = qr.integer(QStringLiteral("jednsprzedid"));
    t.nazwa = qr.text(QStringLiteral("nazwa"));
    t.nazwaSkr = qr.text(QStringLiteral("nazwaskr"));
    return t;
}

} // namespace

// The goods being matched: the local goods found, how, and the head-office goods.
struct TImpPozTowFromCentrala::Dopasowanie
{
    // Filled when the goods is found by a barcode or by name. A goods found by its head-office
    // link leaves it 0.
    qint64 localId = 0;
    QString localNazwa;
    QString kod; // the code it was found by; empty: not by a code
    qint64 centralaId = 0;
    QString centralaNazwa;
};

// Sets aside the local goods held in m_biezacy: marks its name with the marker and takes away the
// barcode it was found by. It opens no transaction of its own; in importujTowar it works inside
// the one for the current goods, so its changes last only if that one commits.
void TImpPozTowFromCentrala::OdlozPozycje(const QString &marker)
{
    if (!m_biezacy)
        return;
    Dopasowanie &d = *m_biezacy;
    // The name is read afresh from the table, because it may have changed since m_biezacy was
    // filled.
    db::SqlQuery r(OraSessionLocal, QStringLiteral("select id, nazwa from poztow where id = :id"));
    r.bind(QStringLiteral(":id"), d.localId).run();
    if (!r.next()) {
        ImpCentralaLog(QStringLiteral("EXCEPTION - Locate ID !!!!!!"));
        return;
    }
    QString nazwa = r.text(QStringLiteral("nazwa"));
    // At most two markers pile up in front of a name. With "*", "Cola" becomes "*Cola", the next
    // time "**Cola", and after that it stays as it is.
    if (!nazwa.startsWith(marker + marker)) {
        nazwa = marker + nazwa;
        db::SqlQuery u(OraSessionLocal, QStringLiteral("update poztow set nazwa = :n where id = :id"));
        u.bind(QStringLiteral(":n"), nazwa).bind(QStringLiteral(":id"), d.localId).run();
    }
    d.localNazwa = nazwa;
    ImpCentralaLog(QStringLiteral(" Zmiana nazwy na ") + nazwa);
    // A goods found by name has no code to give up, so the renaming is all there is to do.
    if (d.kod.isEmpty())
        return;
    // Only the one matching code goes; other codes of the goods stay. If it were left, the barcode
    // search in importujTowar could find this same goods by it again, as long as the goods is
    // unlinked.
    db::SqlQuery del(OraSessionLocal, QStringLiteral("delete from kodkreskowy where tableid = 2 and recid = :id and kodkresk = :k"));
    del.bind(QStringLiteral(":id"), d.localId).bind(QStringLiteral(":k"), d.kod).run();
    ImpCentralaLog(QStringLiteral("Kasuje z L kodKreskowy ") + d.kod);
    AppendLogLine(QStringLiteral("L Usuwam kodKreskowy z pozTowID=%1 %2 || KodKreskowy=%3 istnieje w C CentralaID=%4 %5 ")
                      .arg(QString::number(d.localId), q(nazwa), d.kod, QString::number(d.centralaId), q(d.centralaNazwa)),
                  QStringLiteral("ImpDoCent_KK_usniete.log"));
}

// Frees 'name' for goods 'localId' by renaming the other local goods that hold it: those with no
// head-office link and those linked to a key other than 'headOfficeKey'. The goods 'localId'
// itself is never renamed here; its new name is written by the caller afterwards.
void TImpPozTowFromCentrala::UstawUnikalneNazwy(const QString &name, qint64 headOfficeKey, qint64 localId)
{
    // The column and the argument go through the same normalisation, so names are compared in that
    // form and not letter for letter. The cast gives the bound value a text type inside the
    // expression.
    const QString norm = NormNazwyTowaru(QStringLiteral("nazwa"));
    const QString normArg = NormNazwyTowaru(QStringLiteral("cast(:n as varchar)"));
    db::SqlQuery niepowiazany(OraSessionLocal, QStringLiteral("select id, nazwa from poztow where coalesce(centralaid, 0) = 0"
                                                              " and id <> :lid and %1 = %2 order by id limit 1")
                                                   .arg(norm, normArg));
    // Excluding 0 leaves the unlinked goods to the query above, and excluding :k spares goods
    // linked to the very key being imported.
    db::SqlQuery innyKlucz(OraSessionLocal, QStringLiteral("select id, nazwa from poztow where coalesce(centralaid, 0) not in (0, :k)"
                                                           " and id <> :lid and %1 = %2 order by id limit 1")
                                                .arg(norm, normArg));
    // Leaves out the goods being renamed, so that its own present name doesn't count as taken.
    db::SqlQuery zajeta(OraSessionLocal, QStringLiteral("select id from poztow where id <> :id and %1 = %2 limit 1").arg(norm, normArg));

    // A new name for goods 'id': the first free of "=", "==", "=3 " ... "=50 ".
    auto przemianuj = [&](qint64 id, const QString &stara) {
        // For "Cola" the candidates are "=Cola", "==Cola", "=3 Cola" and so on to "=50 Cola",
        // fifty in all. The number starts at 3 because the first two forms stand for 1 and 2.
        QStringList kandydaci{QStringLiteral("=") + stara, QStringLiteral("==") + stara};
        for (int k = 3; k <= 50; ++k)
            kandydaci << QStringLiteral("=%1 ").arg(k) + stara;
        for (QString k : kandydaci) {
            // The candidate is shortened before it is looked up, so the check sees the text that
            // will be stored. The prefix stands in front, so the 100-character limit cuts the end:
            // a name of 100 characters given "=" loses its last one.
            k = k.replace(QStringLiteral("  "), QStringLiteral(" ")).trimmed().left(100);
            zajeta.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":n"), k).run();
            if (zajeta.next())
                continue;
            // A refused name still counts as a change: the pass goes on.
            const db::DbError err = db::execTolerated(OraSessionLocal, QStringLiteral("update poztow set nazwa = :n where id = :id"),
                                                      {{QStringLiteral(":n"), k.trimmed()}, {QStringLiteral(":id"), id}});
            if (err.isError())
                ImpCentralaLog(QStringLiteral("EXCEPTION ") + err.message);
            return;
        }
    };

    // A pass renames at most one goods of each kind, so several goods with the same name take
    // several passes. With three unlinked ones, three passes rename them and the fourth finds none
    // and ends the loop. The limit of 11 is needed because a pass counts as a change even when the
    // rename was refused or all fifty candidates were taken; without it the same goods could come
    // back forever.
    for (int pass = 0; pass < 11; ++pass) {
        bool zmiana = false;
        niepowiazany.bind(QStringLiteral(":lid"), localId).bind(QStringLiteral(":n"), name).run();
        if (niepowiazany.next()) {
            przemianuj(niepowiazany.integer(QStringLiteral("id")), niepowiazany.text(QStringLiteral("nazwa")));
            zmiana = true;
        }
        // With key 0 the query would match goods with any link at all, so it is run only for a
        // real key.
        if (headOfficeKey > 0) {
            innyKlucz.bind(QStringLiteral(":k"), headOfficeKey).bind(QStringLiteral(":lid"), localId).bind(QStringLiteral(":n"), name).run();
            if (innyKlucz.next()) {
                przemianuj(innyKlucz.integer(QStringLiteral("id")), innyKlucz.text(QStringLiteral("nazwa")));
                zmiana = true;
            }
        }
        if (!zmiana)
            break;
    }
}

// Runs the whole goods step: logs the legend, prepares the lookups, lets the optional barcode
// clean-up run, then hands each changed head-office goods to importujTowar. Each goods commits by
// itself, so an exception ends the run but keeps the goods already done; it is logged, added to
// the errors and thrown on to the caller.
void TImpPozTowFromCentrala::Imp_PozTowH(const TWarunekPozTow &warunek)
{
    // The emptied list is saved at once, so a run that fails early doesn't leave the previous
    // run's codes behind.
    ListaPrzeniesionychKodow.clear();
    zapiszListePrzeniesionych();
    ImpCentralaLog(QStringLiteral("START Imp_PoztowH"));
    for (const QString &l :
         {QStringLiteral("Legenda"), QStringLiteral("  EXCEPTION - wyjątek/błąd"), QStringLiteral("  Oznaczenia przed nazwą pozycji"),
          QStringLiteral("  '+'  - różne jednostki vat "),
          QStringLiteral("  '='  - kod kresk. przeniesiony do innej pozycji lub zdublowana nazwa artyk. "),
          QStringLiteral("  '==' - powielona nazwa artyk. "),
          QStringLiteral("  '=X' - X=3-50 znacza ile razy nazwa była powielona w bazie "),
          QStringLiteral("  '*'  - różny typ pozycji "), QStringLiteral("  'Zmiana nazwy' "),
          QStringLiteral("  'L' - informacja z/do bazy Lokalnej "),
          QStringLiteral("  ") + q(kPtDoUsuniecia) + QStringLiteral(" - PT ma stan mag. ale w centrali został usuniety"),
          QStringLiteral("  'Zmiana statusu aktywny' "), QStringLiteral(" ")})
        ImpCentralaLog(l);
    try {
        prepareLookups();
        ImpCentralaLogCzas(QStringLiteral("Kasuje nieaktywne kody kreskowe"), true);
        if (m_kroki.UsunNieaktywneKodyKreskowe)
            m_kroki.UsunNieaktywneKodyKreskowe(*this);
        ImpCentralaLogCzas(QStringLiteral("Kasuje nieaktywne kody kreskowe"), false);
        // A run with a condition reaches one day further back than the last import. The member
        // itself is moved, not a copy, so whatever reads FLastImp later sees the earlier time.
        if (!warunek.isEmpty())
            FLastImp = FLastImp.addSecs(-24 * 3600);
        ImpCentralaLog(QStringLiteral("Otwiera lokalny PozTowy"));
        const QString od = QStringLiteral("Otwieram listę PozTow centrali. OdDaty: ") + FLastImp.toString(QStringLiteral("yyyy-MM-dd"))
                           + QLatin1Char(' ') + FLastImp.toString(QStringLiteral("hh:mm:ss"));
        ImpCentralaLogCzas(od, true);
        // Only goods whose VAT rate and both units are there at the head office.
        db::SqlQuery c(OraSessionCentrala,
                       QStringLiteral("select pt.poztowid, pt.poztowhid, pt.nazwa, pt.nazwaskr, pt.typ, pt.aktywny, pt.kodkresk,"
                                      " pt.indtow, pt.sww, pt.otwartacena, pt.splitpayment, pt.opcje, pt.dokuchni, pt.nawage,"
                                      " pt.cecha1, pt.cecha2, pt.iloscwopakowaniu, pt.przelcenytypjedn, pt.przelcenyiloscwopak,"
                                      " pt.decnum, pt.premiowany, pt.komunikat, pt.bonwartosc, pt.uta_poztowid, pt.dkv_poztowid,"
                                      " pt.poztowdzialid, pt.poztowgrupaid, pt.jednsprzedid as jmsid, pt.jmzid, pt.vatid,"
                                      " pt.subtyppoztow, pt.iloscdniwaznosci, pt.datah"
                                      " from poztowakt pt join vat v on v.vatid = pt.vatid"
                                      " join miary ms on ms.id = pt.jednsprzedid join miary mz on mz.id = pt.jmzid"
                                      " where pt.datah >= :od%1 order by pt.datah, pt.poztowid")
                           .arg(warunek.isEmpty() ? QString() : QStringLiteral(" and (") + warunek.sql + QLatin1Char(')')));
        // The limit is inclusive: a goods stamped exactly at FLastImp is read again. That does no
        // harm to the matching, since by then it is found by its link and updated, not added
        // twice.
        c.bind(QStringLiteral(":od"), FLastImp);
        // The condition stands in brackets in the query, so an "or" inside it can't bypass the
        // date limit. Its binds share the statement with :od and must not use that name.
        WiazWszystkie(c, warunek.binds);
        ImpCentralaLog(warunek.sql);
        c.run();
        ImpCentralaLogCzas(od, false);
        int lp = 0;
        // Emptied before it is switched on, so nothing remembered in an earlier run is used in
        // this one. It is switched off again after the loop and in the catch block, so it covers
        // this loop only.
        m_lk->pamiec.clear();
        m_lk->pamietaj = true;
        while (c.next())
            importujTowar(c, ++lp);
        if (m_lk)
            m_lk->pamietaj = false;
    } catch (const std::exception &e) {
        // The exception may have come before m_lk was set, hence the test.
        if (m_lk)
            m_lk->pamietaj = false;
        // Saved on failure too, because the goods committed before the exception stay imported.
        zapiszListePrzeniesionych();
        DodajBlad(QStringLiteral("Imp_PozTowH ") + TekstWyjatku(e));
        ImpCentralaLog(QStringLiteral("EXCEPTION ") + TekstWyjatku(e));
        throw;
    }
    zapiszListePrzeniesionych();
    ImpCentralaLog(QStringLiteral(" "));
    ImpCentralaLog(QStringLiteral(" Koniec  PozTow \r\n"));
    ImpCentralaLog(QStringLiteral(" "));
}

// Brings one head-office goods into the station. It is looked for by its link, then by its
// barcodes, then by name, the last two only among unlinked goods; if none fits, a new row is
// added. New and existing goods then share the same update, and the barcode step runs last, before
// the commit.
void TImpPozTowFromCentrala::importujTowar(db::SqlQuery &c, int lp)
{
    const qint64 cid = c.integer(QStringLiteral("poztowid"));
    const QString cNazwa = c.text(QStringLiteral("nazwa"));
    const qint64 cTyp = c.integer(QStringLiteral("typ"));
    const qint64 cAktywny = c.integer(QStringLiteral("aktywny"));
    const qint64 jms = c.integer(QStringLiteral("jmsid"));
    const qint64 jmz = c.integer(QStringLiteral("jmzid"));
    const QString selTowar = QStringLiteral("select %1 from poztow ").arg(kTowarKolumny);

    ImpCentralaLog(QStringLiteral(" ! "));
    ImpCentralaLog(QStringLiteral("\r\n      [ LP %1 ]\r\n").arg(lp));
    // 0 means that no local goods is linked to this head-office id yet.
    const qint64 linked = GetPozTowLocalId(cid);
    SetKontekstTowaru(q(cNazwa) + QStringLiteral(" CentralaID=")
                      + QString::number(linked != 0 ? cid : c.integer(QStringLiteral("poztowhid"))));
    ImpCentralaLogFmt(QStringLiteral("Szukam w L CentralaID %1"), {QString::number(cid)});
    ImpCentralaLog(QStringLiteral("Szukamy PozTow po CentralaID"));

    // The whole goods record, its set-aside goods and its codes, or nothing of it.
    auto tx = db::Transaction::begin(OraSessionLocal);
    // Gives OdlozPozycje the goods it has to work on. It is dropped only after the commit, so it
    // is still set while the barcode step runs.
    m_biezacy = std::make_unique<Dopasowanie>();
    m_biezacy->centralaId = cid;
    m_biezacy->centralaNazwa = cNazwa;

    db::SqlQuery &poId = m_sqlL.query(OraSessionLocal, selTowar + QStringLiteral("where id = :id"));
    std::optional<TowarLokalny> t;
    bool przejety = false;
    if (linked != 0) {
        // If the linked id has no row, t stays empty and the goods goes the way of a new one
        // below.
        t = czytajTowar(poId, {{QStringLiteral(":id"), linked}});
        ImpCentralaLog(QStringLiteral("znalazł"));
        ImpCentralaLog(QStringLiteral("-Edycja"));
    } else {
        ImpCentralaLog(QStringLiteral("NIE znalazł"));
        // Checked only for a goods without a link. Nothing has been written yet at this point, so
        // leaving without a commit loses nothing.
        if (cNazwa.isEmpty()) {
            ImpCentralaLog(QStringLiteral("EXCEPTION NEXT/CONTINUE - Pusta nazwa - nie importuje"));
            return;
        }
        ImpCentralaLogCzas(QStringLiteral("Szukam kodu kreskowego"), true);
        db::SqlQuery &kodyC = m_sqlC.query(OraSessionCentrala, QStringLiteral("select kod from kodkreskowyakt where tableid = 2 and recid = :r"
                                                              " order by kodkreskowyid"));
        kodyC.bind(QStringLiteral(":r"), cid).run();
        // Only unlinked goods are candidates, so one that already belongs to another head-office
        // goods can't be taken over through a shared barcode.
        db::SqlQuery &poKodzie = m_sqlL.query(OraSessionLocal, QStringLiteral("select %1 from poztow p where coalesce(p.centralaid, 0) = 0"
                                                              " and exists (select 1 from kodkreskowy k where k.tableid = 2"
                                                              " and k.recid = p.id and k.kodkresk = :k) order by p.id limit 1")
                                                   .arg(kTowarKolumny));
        // The codes are tried in the order of kodkreskowyid and the first that fits decides. When
        // none fits, t is empty after the loop and the search by name follows.
        while (kodyC.next()) {
            NotifyEventWatchDog(true);
            const QString kod = kodyC.text(QStringLiteral("kod"));
            t = czytajTowar(poKodzie, {{QStringLiteral(":k"), kod}});
            if (t) {
                ImpCentralaLog(QStringLiteral("Szukam w L po KodKresk ") + kod + QStringLiteral("   : Znaleziono"));
                m_biezacy->kod = kod;
                break;
            }
            ImpCentralaLog(QStringLiteral("Szukam w L po KodKresk ") + kod);
        }
        ImpCentralaLogCzas(QStringLiteral("Szukam kodu kreskowego"), false);
        if (!t) {
            ImpCentralaLog(QStringLiteral("Szukam po nazwie"));
            db::SqlQuery &poNazwie = m_sqlL.query(OraSessionLocal, selTowar + QStringLiteral("where coalesce(centralaid, 0) = 0 and %1 = %2"
                                                                             " order by id limit 1")
                                                                  .arg(NormNazwyTowaru(QStringLiteral("nazwa")),
                                                                       NormNazwyTowaru(QStringLiteral("cast(:n as varchar)"))));
            t = czytajTowar(poNazwie, {{QStringLiteral(":n"), cNazwa}});
            if (t)
                ImpCentralaLog(QStringLiteral("Szukam w L po Nazwie : znaleziono"));
        }
        if (t) {
            // Must be set before OdlozPozycje, which takes the goods to rename from here.
            m_biezacy->localId = t->id;
            m_biezacy->localNazwa = t->nazwa;
            // An active local goods of another type is not taken over: it is marked with "*" and
            // the head-office goods is treated as new. An inactive one is taken over all the same,
            // and the update below gives it the head-office type.
            if (t->typ != cTyp && t->aktywny == 1) {
                ImpCentralaLog(QStringLiteral(" EXCEPTION  TYPPOZTOW %1 <> Typ %2\n\r").arg(t->typ).arg(cTyp));
                OdlozPozycje(QStringLiteral("*"));
                t.reset();
            }
        }
        if (t) {
            ImpCentralaLog(QStringLiteral("-Edycja"));
            przejety = true;
        }
    }

    TKodyTowaru wynik;
    wynik.centralaId = qint32(cid);
    wynik.kodZnaleziony = m_biezacy->kod;
    if (!t) {
        ImpCentralaLog(QStringLiteral("-Dodaj Pozycje"));
        // An inactive goods is not added, but one found locally is still updated, so that it can
        // be switched off.
        if (cAktywny == 0) {
            ImpCentralaLog(QStringLiteral("Pozycja w C nie aktywna : anulowano dodawanie"));
            ImpCentralaLog(QStringLiteral("NEXT/CONTINUE"));
            tx.commitOrThrow(); // a goods set aside stays set aside
            m_biezacy.reset();
            return;
        }
        wynik.nowy = true;
        // After a type conflict the code is still remembered from the goods set aside. The new
        // goods was not found by it, so the barcode step must not be told so.
        wynik.kodZnaleziony.clear();
        // Writes only what is needed to have a row; the update below fills in the rest. The id to
        // work with is the one that comes back through returning, not the 0 sent in.
        db::SqlQuery &ins = m_sqlL.query(OraSessionLocal,
                         QStringLiteral("insert into poztow (id, kod, centralaid, typpoztow, ostatniezamowienie, ostatniasprzedaz,"
                                        " subtyppoztow, iloscdniwaznosci, uzytkownikid, dostawcawylacznyid, wlascicielid, pozmagid,"
                                        " ilosczamowiona, sposobzamawiania, stanaktglob, stanmax, stanmin, cenasprzedazy, klasyfikacja,"
                                        " obrot, obrottygodniowy, roznicaprocentowa, grwgwlasciciela, grupaabc, stanaktmagsp,"
                                        " cenazakupu, marza, aktywny, nazwa, flg)"
                                        " values (0, '', :c, :typ, :zero, localtimestamp, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,"
                                        " 0, 0, 0, 0, 0, 0, 0, 0, :a, :n, 0) returning id"));
        ins.bind(QStringLiteral(":c"), cid)
            .bind(QStringLiteral(":typ"), cTyp)
            .bind(QStringLiteral(":zero"), ZeroDate())
            .bind(QStringLiteral(":a"), cAktywny)
            .bind(QStringLiteral(":n"), cNazwa)
            .run();
        ins.next();
        t = TowarLokalny{};
        t->id = ins.integer(QStringLiteral("id"));
        t->aktywny = cAktywny;
        t->typ = cTyp;
        t->centralaId = cid;
        t->nazwa = cNazwa;
    } else if (przejety) {
        // Changes only the copy in memory; the update writes the link. With the key set here, the
        // name check below runs for a goods just taken over as well.
        t->centralaId = cid;
        t->typ = cTyp;
    }
    wynik.localId = t->id;

    // Stock keeps a goods active whatever the head office says.
    bool stan = false;
    // A row just added has no stock to look for, so the query is skipped and the head office's
    // value stands.
    if (!wynik.nowy) {
        db::SqlQuery &s = m_sqlL.query(OraSessionLocal, QStringLiteral("select exists (select 1 from pozmag where poztowid = :id and ilosc > 0) as jest"));
        s.bind(QStringLiteral(":id"), t->id).run();
        stan = s.next() && s.value(QStringLiteral("jest")).toBool();
        if (t->aktywny != cAktywny)
            ImpCentralaLog(QStringLiteral("Zmiana statusu aktywny"));
    }
    // With stock the goods is written as 1 in every case, and if the head office has 0 it is also
    // flagged for removal. Without stock the head office's value is taken: 0 there gives 0 here.
    qint64 aktywny = cAktywny;
    if (stan) {
        aktywny = 1;
        ImpCentralaLog(QStringLiteral("Jest stan mag - Pt zostaje aktywny. "));
        if (cAktywny == 0) {
            ImpCentralaLog(QStringLiteral("W centrali PT jest usuniety. Ustawiam flage ") + q(kPtDoUsuniecia) + QStringLiteral("  "));
            wynik.doUsuniecia = true;
        }
    } else if (!wynik.nowy && t->aktywny != cAktywny) {
        ImpCentralaLog(QStringLiteral("Ustaw Aktywny = %1").arg(cAktywny));
    }

    // The sales unit of an existing goods stays; the purchase unit follows.
    qint64 jednSprzed = t->jednSprzed;
    qint64 jednZakupu = t->jednZakupu;
    if (wynik.nowy) {
        ImpCentralaLogCzas(QStringLiteral("UstawiamJednosti miar pierwszy raz"), true);
        jednSprzed = GetMiaraLocalId(jms, 0);
        jednZakupu = GetMiaraLocalId(jmz, 0);
        if (jednZakupu != t->jednZakupu)
            ImpCentralaLog(QStringLiteral("\r\n Rozna jednostka zakupu : Uaktualniam \r\n"));
        ImpCentralaLogCzas(QStringLiteral("UstawiamJednosti miar pierwszy raz"), false);
    } else {
        // The unit now held is passed along with the head office's one; a different result
        // replaces it.
        const qint64 zak = GetMiaraLocalId(jmz, t->jednZakupu);
        if (zak != t->jednZakupu) {
            ImpCentralaLog(QStringLiteral(" Zmiana jednostki zakupu "));
            jednZakupu = zak;
        }
        // The result is only compared and logged. jednSprzed keeps its old value, and the update
        // writes that same value back.
        if (GetMiaraLocalId(jms, t->jednSprzed) != t->jednSprzed)
            ImpCentralaLog(QStringLiteral(" Zmiana jednostki sprzedazy - Pozostawiam ") + q(QStringLiteral("starą"))
                           + QStringLiteral(" jednostkę sprzedaży !!! "));
    }

    // Has to run before the update, which writes cNazwa: goods already holding that name must have
    // given it up by then.
    if (!wynik.nowy && t->centralaId > 0)
        UstawUnikalneNazwy(cNazwa, t->centralaId, t->id);
    if (t->nazwa != cNazwa)
        ImpCentralaLog(QStringLiteral("Zmiana nazwy    : ") + q(t->nazwa) + QStringLiteral("  na  ") + q(cNazwa));
    const QString cNazwaSkr = c.text(QStringLiteral("nazwaskr"));
    if (t->nazwaSkr != cNazwaSkr)
        ImpCentralaLog(QStringLiteral("Zmiana nazwySkr : ") + q(t->nazwaSkr) + QStringLiteral("  na  ") + q(cNazwaSkr));

    // The head office's ids for units, VAT, department, group and the like mean nothing in the
    // local tables, so they are bound through the Get...LocalId lookups. The statement is kept and
    // reused between goods, so every parameter has to be bound anew each time.
    db::SqlQuery &u = m_sqlL.query(OraSessionLocal,
                   QStringLiteral("update poztow set ostatniamodyfik = localtimestamp, aktywny = :a, jednsprzedid = :js, jednzakupuid = :jz,"
                                  " kodkresk = :kodkresk, centralaid = :c, typpoztow = :typ, nazwa = :n, nazwaskr = :ns, indtow = :indtow,"
                                  " sww = :sww, otwartacena = :otwartacena, uta_poztowid = :uta, dkv_poztowid = :dkv,"
                                  " splitpayment = :split, opcje = :opcje, dokuchni = :dokuchni, nawage = :nawage, cecha1 = :cecha1,"
                                  " cecha2 = :cecha2, iloscwopakowaniu = :ilwop, dzialid = :dz, grupaid = :gr, reljedzjedspid = :rel,"
                                  " vatid = :vat, subtyppoztow = :sub, iloscdniwaznosci = :dni where id = :id"));
    u.bind(QStringLiteral(":a"), aktywny)
        .bind(QStringLiteral(":js"), jednSprzed)
        .bind(QStringLiteral(":jz"), jednZakupu)
        .bind(QStringLiteral(":kodkresk"), c.value(QStringLiteral("kodkresk")))
        .bind(QStringLiteral(":c"), cid)
        .bind(QStringLiteral(":typ"), cTyp)
        .bind(QStringLiteral(":n"), cNazwa)
        .bind(QStringLiteral(":ns"), c.value(QStringLiteral("nazwaskr")))
        .bind(QStringLiteral(":indtow"), c.value(QStringLiteral("indtow")))
        .bind(QStringLiteral(":sww"), c.value(QStringLiteral("sww")))
        .bind(QStringLiteral(":otwartacena"), c.integer(QStringLiteral("otwartacena")))
        .bind(QStringLiteral(":uta"), GetUTAPozTowLocalId(c.integer(QStringLiteral("uta_poztowid")), 1))
        .bind(QStringLiteral(":dkv"), GetUTAPozTowLocalId(c.integer(QStringLiteral("dkv_poztowid")), 2))
        .bind(QStringLiteral(":split"), c.integer(QStringLiteral("splitpayment")))
        .bind(QStringLiteral(":opcje"), c.integer(QStringLiteral("opcje")))
        .bind(QStringLiteral(":dokuchni"), c.integer(QStringLiteral("dokuchni")))
        .bind(QStringLiteral(":nawage"), c.integer(QStringLiteral("nawage")))
        .bind(QStringLiteral(":cecha1"), GetCechaLocalId(c.integer(QStringLiteral("cecha1"))))
        .bind(QStringLiteral(":cecha2"), GetCechaLocalId(c.integer(QStringLiteral("cecha2"))))
        .bind(QStringLiteral(":ilwop"), c.value(QStringLiteral("iloscwopakowaniu")))
        .bind(QStringLiteral(":dz"), GetDzialLocalId(c.integer(QStringLiteral("poztowdzialid"))))
        .bind(QStringLiteral(":gr"), GetGrupaLocalId(c.integer(QStringLiteral("poztowgrupaid"))))
        .bind(QStringLiteral(":rel"), GetMiaraZalLocalId(jms, jmz))
        .bind(QStringLiteral(":vat"), GetVatLocalId(c.integer(QStringLiteral("vatid"))))
        .bind(QStringLiteral(":sub"), c.integer(QStringLiteral("subtyppoztow")))
        .bind(QStringLiteral(":dni"), c.integer(QStringLiteral("iloscdniwaznosci")))
        .bind(QStringLiteral(":id"), t->id);
    u.run();
    // Written only for a pack quantity above zero. With zero or less at the head office, the
    // station keeps the two values it has.
    if (c.currency(QStringLiteral("przelcenyiloscwopak")) > Currency()) {
        db::SqlQuery &p = m_sqlL.query(OraSessionLocal, QStringLiteral("update poztow set przelcenytypjedn = :t, przelcenyiloscwopak = :i where id = :id"));
        p.bind(QStringLiteral(":t"), c.integer(QStringLiteral("przelcenytypjedn")))
            .bind(QStringLiteral(":i"), c.currency(QStringLiteral("przelcenyiloscwopak")))
            .bind(QStringLiteral(":id"), t->id)
            .run();
    }
    // These four may be refused by an older table: the goods is kept without them.
    const db::DbError ignorowany = db::execToleratedInOneTrip(
        OraSessionLocal, QStringLiteral("update poztow set decnum = $1, premiowany = $2, komunikat = $3, bonwartosc = $4 where id = $5"),
        {c.integer(QStringLiteral("decnum")), c.integer(QStringLiteral("premiowany")), c.value(QStringLiteral("komunikat")),
         c.value(QStringLiteral("bonwartosc")), t->id});
    // Only logged: these columns have a statement of their own, so a refusal leaves the main
    // update above in place.
    if (ignorowany.isError())
        ImpCentralaLog(QStringLiteral("EXCEPTION ") + ignorowany.message);
    if (wynik.doUsuniecia) {
        // A NULL flg counts as 0 here and so becomes 1; a flg of 4 becomes 5, with the other bits
        // kept.
        db::SqlQuery &f = m_sqlL.query(OraSessionLocal, QStringLiteral("update poztow set flg = vxl_bit_or(coalesce(flg, 0), 1) where id = :id"));
        f.bind(QStringLiteral(":id"), t->id).run();
    }
    ImpCentralaLog(QStringLiteral("Zapisuje w L ") + q(cNazwa));
    wynik.nazwa = cNazwa;
    ImpCentralaLogCzas(QStringLiteral("Kody kreskowe"), true);
    // Runs after the row has its final id, link and name, and before the commit, so an exception
    // thrown in it stops the goods record from being committed too.
    if (m_kroki.KodyKreskowe)
        m_kroki.KodyKreskowe(*this, wynik);
    ImpCentralaLogCzas(QStringLiteral("Kody kreskowe"), false);
    tx.commitOrThrow();
    m_biezacy.reset();
}

} // namespace vask::headoffice
