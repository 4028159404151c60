// The barcodes of the goods import: codes the head office deactivated leave
// the station, the goods just stored gets the codes it lacks and takes over
// the ones another local goods still holds.
#include "core/log/debugut.h"
#include "core/util/rounding.h"
#include "db/sql/transaction.h"
#include "headoffice/imppoztowkroki.h"
#include "headoffice/imppoztowlookups.h"

namespace vask::headoffice {

namespace {

// Wraps a text in double quotes for the log lines. Quotes already inside the text stay as they
// are.
QString wCudzyslowie(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

const QString kUsuniete = QStringLiteral("ImpDoCent_KK_usniete.log");

} // namespace

// Hands out a statement on the station's session from m_cache. The code steps pass fixed texts and
// bind the values, so a loop asks for the same text on each turn and only binds it anew.
// Statements on the head-office session do not come through here.
db::SqlQuery &TKrokiTowarow::sql(TImpPozTowFromCentrala &m, const QString &text)
{
    return m_cache.query(m.OraSessionLocal, text);
}

// Has to run before Imp_KodyKreskowePozycji, because it empties the list that method fills. A code
// can sit in two places at the station, as a row of kodkreskowy and in the kodkresk column of
// poztow, and both are dealt with for each inactive code dated from the import date on. One local
// transaction spans the whole run, so a single failure takes back every removal and reaches the
// caller.
void TKrokiTowarow::UsunNieaktywneKodyKreskowe(TImpPozTowFromCentrala &m)
{
    m_noweTowary.clear();
    db::SqlQuery c(m.OraSessionCentrala, QStringLiteral("select kod, recid from kodkreskowyakt where tableid = 2 and aktywny = 0"
                                                        " and datah >= :od order by kodkreskowyid"));
    c.bind(QStringLiteral(":od"), m.ImportujOdDaty()).run();
    auto tx = db::Transaction::begin(m.OraSessionLocal);
    try {
        while (c.next()) {
            // A head-office row that belongs to no goods removes nothing here.
            if (c.integer(QStringLiteral("recid")) <= 0)
                continue;
            const QString kod = c.text(QStringLiteral("kod"));
            m.ImpCentralaLog(kod);
            // Matches by the code and not by the head office's recid, so the row goes whichever
            // local goods holds it. If the code is active under another goods by now,
            // Imp_KodyKreskowePozycji adds it again when that goods comes through. The join with
            // poztow supplies the name for the log and also narrows the delete: a row whose recid
            // has no goods is left in place.
            db::SqlQuery &kody = sql(m, QStringLiteral("delete from kodkreskowy k using poztow p where k.tableid = 2"
                                                       " and k.kodkresk = :k and p.id = k.recid returning k.recid, p.nazwa"));
            kody.bind(QStringLiteral(":k"), kod).run();
            while (kody.next()) {
                const QString nazwa = kody.text(QStringLiteral("nazwa"));
                m.ImpCentralaLog(QStringLiteral("2. Kasuje nieaktywny KodKresk %1 z L dla %2").arg(kod, nazwa));
                AppendLogLine(QStringLiteral("L Usuwam nieaktywny kodKreskowy %1 z pozTowID=%2 %3")
                                  .arg(kod, kody.text(QStringLiteral("recid")), wCudzyslowie(nazwa)),
                              kUsuniete);
            }
            try {
                // The code kept in poztow itself is looked up apart from the delete above, since a
                // goods may hold it there without a row in kodkreskowy. One goods is cleared per
                // inactive row read, the first by name and then by id.
                db::SqlQuery &pierwszy = sql(m, QStringLiteral("select id from poztow where kodkresk = :k order by nazwa, id limit 1"));
                pierwszy.bind(QStringLiteral(":k"), kod).run();
                if (pierwszy.next()) {
                    const qint64 id = pierwszy.integer(QStringLiteral("id"));
                    m.ImpCentralaLog(QStringLiteral("3. Kasuje nieaktywny ") + kod);
                    db::SqlQuery &u = sql(m, QStringLiteral("update poztow set kodkresk = '' where id = :id"));
                    u.bind(QStringLiteral(":id"), id).run();
                }
            } catch (const std::exception &e) {
                // Logged here to show which of the two removals failed, then thrown on; the outer
                // handler does the rollback and adds its own line.
                m.ImpCentralaLog(QStringLiteral("Kasowanie kodKresk in PozTow EXCEPTION ") + TekstWyjatku(e));
                throw;
            }
        }
        // Taken before the commit, because the closing message depends on whether a transaction
        // was open at this point.
        const bool otwarta = tx.isActive();
        tx.commitOrThrow();
        m.ImpCentralaLog(otwarta ? QStringLiteral("Koniec : Kasuje nieaktywne kody kreskowe : commit")
                                 : QStringLiteral("Koniec : Kasuje nieaktywne kody kreskowe"));
    } catch (const std::exception &e) {
        tx.rollback();
        m.ImpCentralaLog(QStringLiteral("Kasowanie kodKresk EXCEPTION (1) ") + TekstWyjatku(e));
        throw;
    }
}

// Brings one goods' codes in line with the head office, code by code in two stages. First an
// active code is taken from a foreign local holder, or the goods' own row gets its missing key.
// Then the goods' own row is looked up, its quantity corrected, or the row inserted. The order
// matters: after a takeover the second stage finds the row already in place and inserts nothing.
// No transaction is begun here, so how much a failure undoes is up to the caller.
void TKrokiTowarow::Imp_KodyKreskowePozycji(TImpPozTowFromCentrala &m, const TKodyTowaru &towar)
{
    if (towar.nowy)
        m_noweTowary << towar.centralaId;
    // Inactive codes are read too; further down they lead to no takeover, quantity change or
    // insert.
    db::SqlQuery &c = m_cacheC.query(m.OraSessionCentrala, QStringLiteral("select kodkreskowyid, kod, aktywny, coalesce(ilosc, 0) as ilosc"
                                                                          " from kodkreskowyakt where tableid = 2 and recid = :r"
                                                                          " order by kodkreskowyid"));
    c.bind(QStringLiteral(":r"), towar.centralaId).run();
    // Compares without regard to letter case, so a local "ab12" answers for "AB12" from the head
    // office and no second row is added. The lookup of a foreign holder compares exactly.
    const QString selWlasny = QStringLiteral("select id, coalesce(ilosc, 0) as ilosc from kodkreskowy where tableid = 2"
                                             " and recid = :g and upper(kodkresk) = upper(:k) order by id limit 1");
    while (c.next()) {
        const QString kod = c.text(QStringLiteral("kod"));
        const bool aktywny = c.integer(QStringLiteral("aktywny")) == 1;
        // Units sold under the code: a whole number at the station.
        const qint64 ilosc = CurrRawToInt(c.currency(QStringLiteral("ilosc")));
        // A goods marked for removal does not take codes away from other goods.
        if (aktywny && !towar.doUsuniecia) {
            // A holder linked to the same head-office goods keeps it.
            // With it, in the same trip: whether the goods has the code without a key.
            db::SqlQuery &obcy = sql(m, QStringLiteral("select (select coalesce(k.recid, 0) from kodkreskowy k"
                                                       " left join poztow p on p.id = k.recid"
                                                       " where k.tableid = 2 and k.kodkresk = :k and coalesce(k.recid, 0) <> :g"
                                                       " and (p.id is null or coalesce(p.centralaid, 0) = 0 or p.centralaid <> :c)"
                                                       " order by k.id limit 1) as recid,"
                                                       " exists (select 1 from kodkreskowy w where w.tableid = 2 and w.kodkresk = :k"
                                                       " and w.recid = :g and coalesce(w.centralaid, 0) = 0) as bezklucza"));
            // Say the goods is 9 locally and 500 at the head office, and goods 12 holds the code.
            // If 12 is linked to 500 it is not reported; if it is linked to 77, or to nothing,
            // recid comes back as 12.
            obcy.bind(QStringLiteral(":k"), kod).bind(QStringLiteral(":g"), towar.localId).bind(QStringLiteral(":c"), towar.centralaId).run();
            // The query selects two expressions with no table of its own, so it gives exactly one
            // row and the result of next() needs no check.
            obcy.next();
            // Null means no foreign holder. A row without an owner gives 0 through coalesce and is
            // still taken over, so a test for greater than zero would miss it.
            if (!obcy.isNull(QStringLiteral("recid"))) {
                const qint64 holder = obcy.integer(QStringLiteral("recid"));
                m.ImpCentralaLog(QStringLiteral("Dodaje KodKresk ") + wCudzyslowie(kod) + QStringLiteral(" ") + wCudzyslowie(towar.nazwa)
                                 + QStringLiteral(" CentralaID=") + QString::number(towar.centralaId));
                // Must come before the update below: it treats the previous holder, while the
                // update moves the row itself.
                ZabierzKodKreskowy(m, holder, towar.localId, kod, towar.nazwa);
                // The key goes with the code at once: a run repeated after a
                // break ends where a single run does.
                db::SqlQuery &u = sql(m, QStringLiteral("update kodkreskowy set recid = :g, dodid = 0, ilosc = :i, centralaid = :c,"
                                                        " data = localtimestamp where tableid = 2 and kodkresk = :k"));
                // The existing row is moved, not deleted and inserted, so it keeps its id.
                u.bind(QStringLiteral(":g"), towar.localId)
                    .bind(QStringLiteral(":i"), ilosc)
                    .bind(QStringLiteral(":c"), c.integer(QStringLiteral("kodkreskowyid")))
                    .bind(QStringLiteral(":k"), kod)
                    .run();
            } else if (obcy.value(QStringLiteral("bezklucza")).toBool()) {
                // Reached only without a foreign holder; a code taken over has received its key in
                // the update above.
                NadajCentralaIDKodu(m, kod, 2, c.integer(QStringLiteral("kodkreskowyid")), towar.localId);
            }
        }
        // Quantities and the codes the goods lacks; another letter case is the same code.
        for (int proba = 0; proba < 2; ++proba) {
            // On the second turn this runs again after the delete at the end of the loop, normally
            // finds nothing, and the insert gets its second chance.
            db::SqlQuery &wlasny = sql(m, selWlasny);
            wlasny.bind(QStringLiteral(":g"), towar.localId).bind(QStringLiteral(":k"), kod).run();
            if (wlasny.next()) {
                if (aktywny && wlasny.integer(QStringLiteral("ilosc")) != ilosc) {
                    db::SqlQuery &u = sql(m, QStringLiteral("update kodkreskowy set ilosc = :i where id = :id"));
                    u.bind(QStringLiteral(":i"), ilosc).bind(QStringLiteral(":id"), wlasny.integer(QStringLiteral("id"))).run();
                }
                break;
            }
            if (!aktywny)
                break;
            m.ImpCentralaLog(QStringLiteral("Dodaje KodKresk ") + wCudzyslowie(kod) + QStringLiteral(" do PozTowID=")
                             + QString::number(towar.localId) + QLatin1Char(' '));
            // The error comes back as a value, so a duplicate can be handled below while other
            // errors are thrown.
            const db::DbError err = db::execToleratedInOneTrip(
                m.OraSessionLocal,
                QStringLiteral("insert into kodkreskowy (id, tableid, kodkresk, ilosc, dodid, recid, centralaid, data, opcje)"
                               " values (0, 2, $1, $2, 0, $3, $4, localtimestamp, 0)"),
                {kod, ilosc, towar.localId, c.integer(QStringLiteral("kodkreskowyid"))});
            if (!err.isError())
                break;
            if (!err.is(db::OraError::UniqueViolation))
                throw db::DbException(err);
            // Held by a goods linked to the same head-office goods: it goes,
            // and the code is handled once more.
            db::SqlQuery &inny = sql(m, QStringLiteral("select id from kodkreskowy where tableid = 2 and kodkresk = :k"));
            // No row under this exact code means there is nothing to delete, so trying again would
            // not help. A second refusal ends the loop as well, which keeps it to one delete per
            // code.
            inny.bind(QStringLiteral(":k"), kod).run();
            if (!inny.next() || proba > 0)
                break;
            m.ImpCentralaLog(QStringLiteral("Kasuje kod należący do innego PT ") + kod);
            db::SqlQuery &del = sql(m, QStringLiteral("delete from kodkreskowy where id = :id"));
            del.bind(QStringLiteral(":id"), inny.integer(QStringLiteral("id"))).run();
        }
        m.NotifyEventWatchDog(true);
    }
}

// Deals with the goods that loses a code; the caller moves the code row. An unlinked holder
// without stock is renamed and deactivated. An unlinked one with stock is renamed, set active and
// entered in the history. A linked one keeps its name and state and is only entered in the
// history.
void TKrokiTowarow::ZabierzKodKreskowy(TImpPozTowFromCentrala &m, qint64 holderId, qint64 receiverId, const QString &code,
                                       const QString &receiverName)
{
    m.ImpCentralaLog(QStringLiteral(" Przepisuje  KK ..."));
    // Only positive stock rows are summed, so a shortage in one place does not hide goods in
    // another: 5 and -3 count as 5.
    db::SqlQuery &h = sql(m, QStringLiteral("select p.nazwa, coalesce(p.centralaid, 0) as centralaid,"
                                            " coalesce((select sum(s.ilosc) from pozmag s where s.poztowid = p.id and s.ilosc > 0), 0)"
                                            " as stan from poztow p where p.id = :id"));
    h.bind(QStringLiteral(":id"), holderId).run();
    // A code row may point to a goods that does not exist. There is nothing to rename then, and
    // the caller still moves the code.
    if (!h.next())
        return;
    QString nazwa = h.text(QStringLiteral("nazwa"));
    const bool powiazany = h.integer(QStringLiteral("centralaid")) != 0;
    const bool bezStanu = CurrRawToInt(h.currency(QStringLiteral("stan"))) == 0;
    const bool wycofaj = bezStanu && !powiazany;
    if (!powiazany) {
        // A name refused as taken is cut longer once more.
        const QString stara = nazwa;
        // Both tries start from the old name, so the underscore is put on once. A 50-character
        // name becomes at most 36 characters at first, then at most 46.
        for (const int dlugosc : {35, 45}) {
            nazwa = QStringLiteral("_") + stara.left(dlugosc).trimmed();
            const db::DbError err =
                db::execTolerated(m.OraSessionLocal, QStringLiteral("update poztow set aktywny = :a, nazwa = :n where id = :id"),
                                  {{QStringLiteral(":a"), wycofaj ? 0 : 1}, {QStringLiteral(":n"), nazwa}, {QStringLiteral(":id"), holderId}});
            if (!err.isError())
                break;
            // Only a taken name earns the second try; any other error, or a second refusal, is
            // thrown.
            if (!err.is(db::OraError::UniqueViolation) || dlugosc == 45)
                throw db::DbException(err);
        }
    }
    // Built after the renaming, so an unlinked holder appears under its new name.
    const QString linia = QStringLiteral("%1;%2;%3;%4").arg(QString::number(holderId), QString::number(receiverId), nazwa, receiverName);
    if (wycofaj) {
        m.ImpCentralaLog(QStringLiteral("Zabieram kodKresk z ") + linia + QStringLiteral(" I ustawiam Aktywny=0 "));
        return;
    }
    // The not exists check keeps one row per holder, receiver and code, so a repeated run adds no
    // duplicate.
    db::SqlQuery &hist = sql(m, QStringLiteral("insert into tmphistzmiankk (tableid, recid_od, recid_do, kod)"
                                               " select 2, :od, :do, :k where not exists (select 1 from tmphistzmiankk"
                                               " where tableid = 2 and recid_od = :od and recid_do = :do and kod = :k)"));
    hist.bind(QStringLiteral(":od"), holderId).bind(QStringLiteral(":do"), receiverId).bind(QStringLiteral(":k"), code).run();
    m.ListaPrzeniesionychKodow << linia;
    m.ImpCentralaLog(QStringLiteral("Zabieram kodKresk z ") + linia);
}

// Fills the key in one row at most, the one with the lowest id, and leaves a key already set
// alone. Finding no such row is not an error. A database error is added to the import's error list
// and not thrown, so the codes that follow are still handled.
void TKrokiTowarow::NadajCentralaIDKodu(TImpPozTowFromCentrala &m, const QString &code, qint32 table, qint64 headOfficeKey,
                                        qint64 goodsId)
{
    const db::DbError err = db::execToleratedInOneTrip(
        m.OraSessionLocal,
        QStringLiteral("update kodkreskowy set centralaid = $1, data = localtimestamp where id = (select id from kodkreskowy"
                       " where kodkresk = $2 and tableid = $3 and recid = $4 and coalesce(centralaid, 0) = 0 order by id limit 1)"),
        {headOfficeKey, code, table, goodsId});
    if (err.isError())
        m.DodajBlad(QStringLiteral("Błąd z nadaniem centralnegoID: %1. Oracle: %2").arg(QString::number(headOfficeKey), err.message));
}

TKrokiImportu PelneKrokiImportu()
{
    // All the callbacks share this one object, so its statement caches and the list of new goods
    // carry over from step to step. It lives as long as some callback does; another call of this
    // function starts with a fresh one.
    auto k = std::make_shared<TKrokiTowarow>();
    TKrokiImportu r;
    r.UsunNieaktywneKodyKreskowe = [k](TImpPozTowFromCentrala &m) { k->UsunNieaktywneKodyKreskowe(m); };
    r.KodyKreskowe = [k](TImpPozTowFromCentrala &m, const TKodyTowaru &t) { k->Imp_KodyKreskowePozycji(m, t); };
    r.KompletyZlozoneZwrotne = [k](TImpPozTowFromCentrala &m) { k->Imp_KompletyZlozoneZwrotne(m); };
    r.GTU = [k](TImpPozTowFromCentrala &m, qint32 grupa) { k->Imp_GTU(m, grupa); };
    r.KodyWagowe = [k](TImpPozTowFromCentrala &m) { k->Imp_KodyWagowe(m); };
    r.OpakowaniaJednorazowe = [k](TImpPozTowFromCentrala &m) { k->Imp_OpakowaniaJednorazowe(m); };
    r.Seasonality = [k](TImpPozTowFromCentrala &m) { k->ImpSEASONALITY(m); };
    return r;
}

} // namespace vask::headoffice
