// Sets, recipes and deposit packs of the goods import: the component lists of
// the head office's composite goods, the sale price of a set as the sum of
// its components, and the one-way packaging of a set at quantity 1 and no
// price.
#include "core/util/rounding.h"
#include "db/sql/transaction.h"
#include "headoffice/imppoztowkroki.h"
#include "headoffice/imppoztowlookups.h"

#include <QHash>
#include <QSet>

namespace vask::headoffice {

namespace {

// The local component row of a set by its head-office row key.
const QString kWierszZestawu = QStringLiteral("select d.id from defpoztow d join poztow p on p.id = d.poztowid"
                                              " where p.centralaid = :s and d.centralaid = :r order by d.id limit 1");

// A single bit, tested with & in the query, so the other options of the goods do not matter: 2049
// & 2048 gives 2048 and matches, 2047 & 2048 gives 0 and does not.
constexpr qint32 kOpakowanieJednorazowe = 2048;

} // namespace

// Goes through the composite goods changed since the import date and handles each set in its own
// local transaction: copy the active component rows, delete the inactive ones, sweep out local
// rows that no longer fit, then set the price. The sweep relies on the map filled while copying,
// so it has to come second. A failure ends the whole step, while sets committed before it stay
// done.
void TKrokiTowarow::Imp_KompletyZlozoneZwrotne(TImpPozTowFromCentrala &m)
{
    try {
        m.NotifyEventWatchDog(true);
        const QString otwieram = QStringLiteral("Otwieram PozTow  tptZlozony, tptProcedura, tptArtykul ");
        // The timed log is called in pairs with the same text, true before the work and false
        // after it.
        m.ImpCentralaLogCzas(otwieram, true);
        db::SqlQuery zestawy(m.OraSessionCentrala, QStringLiteral("select poztowid from poztowakt where datah >= :od"
                                                                  " and typ in (128, 16, 2) order by datah, poztowid"));
        zestawy.bind(QStringLiteral(":od"), m.ImportujOdDaty()).run();
        m.ImpCentralaLogCzas(otwieram, false);
        // Made once and bound again for each set. Inactive rows are read on purpose, since they
        // tell which local rows to delete.
        db::SqlQuery skladniki(m.OraSessionCentrala, QStringLiteral("select id, komponentid, coalesce(ilosc, 0) as ilosc,"
                                                                    " coalesce(cena, 0) as cena, coalesce(wymuscene, 0) as wymuscene,"
                                                                    " coalesce(aktywny, 0) as aktywny from defpoztowh"
                                                                    " where poztowid = :s order by id"));
        // A goods without component rows on either side has nothing to
        // copy, remove or price: only the others are gone through.
        QSet<qint64> zeSkladnikami;
        db::SqlQuery centralne(m.OraSessionCentrala, QStringLiteral("select distinct d.poztowid from defpoztowh d join poztowakt a"
                                                                    " on a.poztowid = d.poztowid where a.datah >= :od"
                                                                    " and a.typ in (128, 16, 2)"));
        centralne.bind(QStringLiteral(":od"), m.ImportujOdDaty()).run();
        while (centralne.next())
            zeSkladnikami.insert(centralne.integer(QStringLiteral("poztowid")));
        // Not limited by date, because a set may have lost all its component rows at the head
        // office. Such a set is missing from the first query, and its leftover local rows would
        // never be reached without this one.
        db::SqlQuery lokalneZestawy(m.OraSessionLocal, QStringLiteral("select distinct p.centralaid from defpoztow d"
                                                                      " join poztow p on p.id = d.poztowid"
                                                                      " where coalesce(p.centralaid, 0) <> 0"));
        lokalneZestawy.run();
        while (lokalneZestawy.next())
            zeSkladnikami.insert(lokalneZestawy.integer(QStringLiteral("centralaid")));
        while (zestawy.next()) {
            const qint64 s = zestawy.integer(QStringLiteral("poztowid"));
            // Tested before the transaction is begun, so a goods without components costs no
            // statement at the station.
            if (!zeSkladnikami.contains(s))
                continue;
            const QString komplet = QStringLiteral("Komplet: CID ") + QString::number(s);
            m.ImpCentralaLogCzas(komplet, true);
            // One set is all or nothing: a rerun ends where a clean run does.
            auto tx = db::Transaction::begin(m.OraSessionLocal);
            skladniki.bind(QStringLiteral(":s"), s).run();
            // The sum and the map below start empty for each set; carried over, they would mix one
            // set's components into the next one's price and sweep.
            Currency suma;
            QHash<qint64, qint64> aktywne; // head-office row key -> its component's head-office key
            // A result below 1 is treated as a goods the station does not have.
            const qint64 lokalnyZestaw = m.GetPozTowLocalId(s);
            while (skladniki.next()) {
                const qint64 rid = skladniki.integer(QStringLiteral("id"));
                const qint64 komponent = skladniki.integer(QStringLiteral("komponentid"));
                const bool aktywny = skladniki.integer(QStringLiteral("aktywny")) == 1;
                const Currency ilosc = skladniki.currency(QStringLiteral("ilosc"));
                const Currency cena = skladniki.currency(QStringLiteral("cena"));
                db::SqlQuery &lok = sql(m, kWierszZestawu);
                lok.bind(QStringLiteral(":s"), s).bind(QStringLiteral(":r"), rid).run();
                // 0 stands for no local row yet and later selects the insert instead of the
                // update.
                const qint64 lokalny = lok.next() ? lok.integer(QStringLiteral("id")) : 0;
                if (aktywny) {
                    // A replaced component's old row is inactive: it is not part of the price.
                    suma += ilosc.multipliedBy(cena, 4);
                    // Sum and map are filled before the check for local goods. With components of
                    // 2 x 3.00 and 1 x 4.50, the price is 10.50 even if the station lacks the
                    // second one.
                    aktywne.insert(rid, komponent);
                    const qint64 lokalnyKomponent = m.GetPozTowLocalId(komponent);
                    // The two messages do not exclude each other: when both the set and the
                    // component are absent, both are logged.
                    if (lokalnyZestaw < 1)
                        m.ImpCentralaLog(QStringLiteral("Brak PT na stacji - prawdopodobnie w Cent. został usunięty przed synchronizacją"));
                    if (lokalnyKomponent < 1)
                        m.ImpCentralaLog(
                            QStringLiteral("Brak komponentu na stacji - prawdopodobnie w Cent. został usunięty przed synchronizacją"));
                    // Skips only the writing of this row; the remaining components, the sweep and
                    // the price still follow.
                    if (lokalnyZestaw < 1 || lokalnyKomponent < 1)
                        continue;
                    // Both texts use the same seven parameter names, so one chain of binds serves
                    // either. A column added to one has to be added to the other, or the binds no
                    // longer fit. For an insert, :id is bound as 0.
                    db::SqlQuery &zapis = sql(m, lokalny != 0 ? QStringLiteral("update defpoztow set poztowid = :p, komponentid = :k,"
                                                                               " cenasprz = :c, wymuscene = :w, ilosc = :i,"
                                                                               " centralaid = :r where id = :id")
                                                              : QStringLiteral("insert into defpoztow (id, poztowid, komponentid,"
                                                                               " cenasprz, wymuscene, ilosc, centralaid)"
                                                                               " values (:id, :p, :k, :c, :w, :i, :r)"));
                    zapis.bind(QStringLiteral(":p"), lokalnyZestaw)
                        .bind(QStringLiteral(":k"), lokalnyKomponent)
                        .bind(QStringLiteral(":c"), cena)
                        .bind(QStringLiteral(":w"), QString::number(skladniki.integer(QStringLiteral("wymuscene"))))
                        .bind(QStringLiteral(":i"), ilosc)
                        .bind(QStringLiteral(":r"), rid)
                        .bind(QStringLiteral(":id"), lokalny)
                        .run();
                } else if (lokalny != 0) {
                    // An inactive head-office row without a local counterpart needs nothing, hence
                    // the check for lokalny above.
                    db::SqlQuery &del = sql(m, QStringLiteral("delete from defpoztow where id = :id"));
                    del.bind(QStringLiteral(":id"), lokalny).run();
                }
            }
            // Stale local components: without a key, or no longer an active row of the set.
            db::SqlQuery &lokalne = sql(m, QStringLiteral("select d.id, coalesce(d.centralaid, 0) as centralaid,"
                                                          " coalesce(d.komponentid, 0) as komponentid, coalesce(k.centralaid, 0) as kc"
                                                          " from defpoztow d join poztow p on p.id = d.poztowid"
                                                          " left join poztow k on k.id = d.komponentid"
                                                          " where p.centralaid = :s order by d.id"));
            // Runs after the copying, so rows just inserted or corrected are seen in their new
            // state.
            lokalne.bind(QStringLiteral(":s"), s).run();
            // Collected first and deleted after the list has been read to its end, so the rows are
            // not changed while the query over them is still being read.
            QList<std::pair<qint64, qint64>> doUsuniecia;
            while (lokalne.next()) {
                const qint64 cid = lokalne.integer(QStringLiteral("centralaid"));
                // A row stays if its key belongs to an active head-office row and its component is
                // the one named there. Say row 71 now names component 300 instead of 290. Normally
                // the update above has already switched the local row, kc is 300 and it stays. If
                // the station lacks 300, the row still points to 290 and is removed, so the old
                // component does not linger in the set.
                const bool zostaje = cid != 0 && lokalne.integer(QStringLiteral("komponentid")) != 0 && aktywne.contains(cid)
                                     && aktywne.value(cid) == lokalne.integer(QStringLiteral("kc"));
                if (zostaje)
                    m.ImpCentralaLog(QStringLiteral("Składnik istnieje. Komplet CID ") + QString::number(cid));
                else
                    doUsuniecia << std::make_pair(lokalne.integer(QStringLiteral("id")), cid);
            }
            for (const auto &[id, cid] : doUsuniecia) {
                m.ImpCentralaLog(QStringLiteral("Kasuje składni. Komplet CID ") + QString::number(cid));
                db::SqlQuery &del = sql(m, QStringLiteral("delete from defpoztow where id = :id"));
                del.bind(QStringLiteral(":id"), id).run();
            }
            // A set without active components keeps its price.
            if (suma != Currency()) {
                // Active components that add up to zero leave the price untouched as well.
                db::SqlQuery &cena = sql(m, QStringLiteral("update poztow set cenasprzedazy = :c where centralaid = :s"));
                // Turns the sum into whole hundredths, the unit written to cenasprzedazy: 10.50
                // becomes 1050. The multiplication by 100 comes before the division so that the
                // fraction is not lost, and it is done in 128 bits because a large raw value times
                // 100 might not fit in 64.
                cena.bind(QStringLiteral(":c"), RoundHalfUpRatio(__int128(suma.raw()) * 100, Currency::kScale))
                    .bind(QStringLiteral(":s"), s)
                    .run();
            }
            // The closing log line and the watchdog call come after the commit, so a set logged as
            // finished is really stored.
            tx.commitOrThrow();
            m.ImpCentralaLogCzas(komplet, false);
            m.NotifyEventWatchDog(true);
        }
    } catch (const std::exception &e) {
        m.ImpCentralaLog(QStringLiteral("Błąd w Imp_KompletyZlozoneZwrotne: ") + TekstWyjatku(e));
        throw;
    }
}

// Treats single component rows, not whole sets: those changed after the import date whose
// component carries the one-way packaging bit. Depending on the local row and the active flag, a
// row is edited, deleted, inserted or left alone. Imp_KompletyZlozoneZwrotne writes the head
// office's quantity and price to the same table, so for a row both steps touch, the one that runs
// later decides. The sale price of the set is not recalculated here, and no transaction is begun.
void TKrokiTowarow::Imp_OpakowaniaJednorazowe(TImpPozTowFromCentrala &m)
{
    try {
        m.NotifyEventWatchDog(true);
        // The component is tested with exists and not with a join, so several matching rows in
        // poztowh do not bring the same component row back more than once.
        db::SqlQuery c(m.OraSessionCentrala,
                       QStringLiteral("select d.id, d.poztowid, d.komponentid, coalesce(d.aktywny, 0) as aktywny from defpoztowh d"
                                      " where d.datah > :od and exists (select 1 from poztowh h where h.poztowid = d.komponentid"
                                      " and (coalesce(h.opcje, 0) & :bit) <> 0) order by d.datah, d.id"));
        c.bind(QStringLiteral(":od"), m.ImportujOdDaty()).bind(QStringLiteral(":bit"), kOpakowanieJednorazowe).run();
        while (c.next()) {
            const qint64 rid = c.integer(QStringLiteral("id"));
            const qint64 s = c.integer(QStringLiteral("poztowid"));
            const qint64 komponent = c.integer(QStringLiteral("komponentid"));
            const qint64 aktywny = c.integer(QStringLiteral("aktywny"));
            db::SqlQuery &lok = sql(m, kWierszZestawu);
            lok.bind(QStringLiteral(":s"), s).bind(QStringLiteral(":r"), rid).run();
            const qint64 lokalny = lok.next() ? lok.integer(QStringLiteral("id")) : 0;
            const qint64 lokalnyKomponent = m.GetPozTowLocalId(komponent);
            // The text is chosen before each tolerated write, so the common check at the end of
            // the loop can tell which one failed. An err left untouched counts as no error, which
            // is how the delete and the do-nothing case pass that check.
            QString blad;
            db::DbError err;
            // An existing row is edited for any non-zero flag, while a new one is inserted only
            // when the flag is exactly 1.
            if (lokalny != 0 && aktywny != 0) {
                blad = QStringLiteral("Imp_OpakowaniaJednorazowe Edit DefPozTow.CentralaID=");
                err = db::execTolerated(m.OraSessionLocal,
                                        QStringLiteral("update defpoztow set komponentid = :k, ilosc = 1, cenasprz = 0,"
                                                       " wymuscene = '0' where id = :id"),
                                        {{QStringLiteral(":k"), lokalnyKomponent}, {QStringLiteral(":id"), lokalny}});
            } else if (lokalny != 0) {
                // Unlike the edit and the insert, this does not go through err; a failure here is
                // left to the handler at the end of the method.
                db::SqlQuery &del = sql(m, QStringLiteral("delete from defpoztow where id = :id"));
                del.bind(QStringLiteral(":id"), lokalny).run();
            } else if (aktywny == 1) {
                // The set's local id is looked up only here, since an edit or a delete finds its
                // row by lokalny.
                const qint64 lokalnyZestaw = m.GetPozTowLocalId(s);
                if (lokalnyZestaw < 1 || lokalnyKomponent < 1) {
                    m.DodajBlad(QStringLiteral("Imp_OpakowaniaJednorazowe Insert DefPozTow.CentralaID=%1 Brak lokalnego ID PozTowLID=%2"
                                               " PozTowCID=%3 OpakowanieLID=%4 OpakowanieCID=%5")
                                    .arg(QString::number(rid), QString::number(lokalnyZestaw), QString::number(s),
                                         QString::number(lokalnyKomponent), QString::number(komponent)));
                    // Missing local goods are noted as an error with both pairs of ids, and the
                    // loop goes on with the next row. A refused write, in contrast, ends the step.
                    continue;
                }
                blad = QStringLiteral("Imp_OpakowaniaJednorazowe Insert DefPozTow.CentralaID=");
                err = db::execTolerated(m.OraSessionLocal,
                                        QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene,"
                                                       " centralaid) values (0, :p, :k, 1, 0, '0', :r)"),
                                        {{QStringLiteral(":p"), lokalnyZestaw}, {QStringLiteral(":k"), lokalnyKomponent},
                                         {QStringLiteral(":r"), rid}});
            }
            if (err.isError()) {
                // A refused write leaves two entries in the error list: this one with the
                // operation, and a general one from the handler below, which catches the exception
                // thrown next.
                m.DodajBlad(blad + QString::number(lokalny) + QLatin1Char(' ') + err.message);
                throw db::DbException(err);
            }
        }
        m.NotifyEventWatchDog(true);
    } catch (const std::exception &e) {
        // Thrown on after being noted, so the caller learns that the step did not finish.
        m.DodajBlad(QStringLiteral("Imp_OpakowaniaJednorazowe ") + TekstWyjatku(e));
        throw;
    }
}

} // namespace vask::headoffice
