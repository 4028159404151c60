// The reference data of the goods import and the look-ups from head-office
// keys to local ones.
#include "core/util/rounding.h"
#include "headoffice/imppoztowlookups.h"

namespace vask::headoffice {

namespace {

// Runs 'sql' on 'db' with 'binds'; raises on failure.
void wykonaj(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    // The statement is prepared anew for each call, which suits the few texts written per row
    // here; the look-ups that repeat per row are prepared once by their callers and go through
    // firstId instead.
    db::SqlQuery q(db, sql);
    WiazWszystkie(q, binds);
    q.run();
}

} // namespace

// Builds the prepared look-ups on the first call and does nothing on later ones while m_lk is set.
// Methods that reach into m_lk must call this first, since it is a null pointer until then. The
// statements stay tied to the local session that was current when they were built.
void TImpPozTowFromCentrala::prepareLookups()
{
    if (!m_lk)
        m_lk = std::make_unique<Lookups>(OraSessionLocal);
}

// Rebinds and reruns a prepared query and reads one column of its first row. No row gives 0, and
// the whole import reads 0 as "not found", so a real local id must never be 0. A failed query
// raises and is not turned into 0.
qint64 TImpPozTowFromCentrala::firstId(db::SqlQuery &q, const QVariantMap &binds, const QString &column)
{
    WiazWszystkie(q, binds);
    q.run();
    return q.next() ? q.integer(column) : 0;
}

// Works only for a query whose one placeholder is :k and whose result column is called id. That is
// why look-ups on tables with another key column select it "as id". The key is passed on as it
// stands, without a check for 0.
qint64 TImpPozTowFromCentrala::GetLocalId(qint64 GlobalId, db::SqlQuery &query)
{
    return firstId(query, {{QStringLiteral(":k"), GlobalId}}, QStringLiteral("id"));
}

// Goes to the database on every call, past the memory the other look-ups use. The goods step adds
// goods while it runs, so a remembered 0 would hide one that was stored a moment later.
qint64 TImpPozTowFromCentrala::GetPozTowLocalId(qint64 CentralaPozTowID)
{
    prepareLookups();
    return GetLocalId(CentralaPozTowID, m_lk->poztow);
}

qint64 TImpPozTowFromCentrala::GetCechaLocalId(qint64 CentralaCechaId)
{
    // Key 0 means nothing is referenced. It is answered here, so it can't match a row whose
    // centralaid happens to be 0.
    if (CentralaCechaId == 0)
        return 0;
    prepareLookups();
    // All tables share one memory, so the letter in front keeps their keys apart: key 5 is "c5"
    // here and "d5" for a dzial. Misses are remembered as well: once 0 is kept for a key, a row
    // added later under that key isn't seen through this memory. Remembering must therefore stay
    // off while the reference tables are being filled.
    return m_lk->zapamietany(QStringLiteral("c%1").arg(CentralaCechaId), [&] { return GetLocalId(CentralaCechaId, m_lk->cecha); });
}

qint64 TImpPozTowFromCentrala::GetDzialLocalId(qint64 key)
{
    prepareLookups();
    return m_lk->zapamietany(QStringLiteral("d%1").arg(key), [&] { return GetLocalId(key, m_lk->dzial); });
}

qint64 TImpPozTowFromCentrala::GetGrupaLocalId(qint64 key)
{
    prepareLookups();
    return m_lk->zapamietany(QStringLiteral("g%1").arg(key), [&] { return GetLocalId(key, m_lk->grupa); });
}

// Gives the local unit for a head-office key, or def when there is none. The memory holds the
// plain result and def is applied after it, so two callers may ask for the same key with different
// defaults and each gets its own.
qint64 TImpPozTowFromCentrala::GetMiaraLocalId(qint64 key, qint64 def)
{
    prepareLookups();
    const qint64 id = m_lk->zapamietany(QStringLiteral("m%1").arg(key), [&] { return GetLocalId(key, m_lk->miara); });
    return id == 0 ? def : id;
}

// Finds the local conversion between two units given by their head-office keys. The caller passes
// the sales unit first, while the table look-up and the memory key put the purchase unit first, so
// take care not to swap them.
qint64 TImpPozTowFromCentrala::GetMiaraZalLocalId(qint64 salesUnitKey, qint64 purchaseUnitKey)
{
    const qint64 s = GetMiaraLocalId(salesUnitKey, 0);
    const qint64 z = GetMiaraLocalId(purchaseUnitKey, 0);
    // Equal local ids need no conversion, so the answer is 0. Two unknown units also end here, as
    // both come back as 0. If only one is unknown, the query still runs, with 0 in its place.
    if (s == z)
        return 0;
    // m_lk is already set, because GetMiaraLocalId prepared it above. The slash in the memory key
    // keeps pairs apart: without it, units 1 and 23 would give the same "z123" as units 12 and 3.
    return m_lk->zapamietany(QStringLiteral("z%1/%2").arg(z).arg(s), [&] {
        return firstId(m_lk->miaraZal, {{QStringLiteral(":z"), z}, {QStringLiteral(":s"), s}}, QStringLiteral("id"));
    });
}

qint64 TImpPozTowFromCentrala::GetVatLocalId(qint64 key)
{
    prepareLookups();
    return m_lk->zapamietany(QStringLiteral("v%1").arg(key), [&] { return GetLocalId(key, m_lk->vat); });
}

// Not remembered, unlike most look-ups here: each call asks the database, so Imp_UTADKV finds the
// groups that its own first pass has just written. A key of 0 or below gives 0 without a query.
qint64 TImpPozTowFromCentrala::GetUTAGrPozTowLocalId(qint64 key)
{
    if (key <= 0)
        return 0;
    prepareLookups();
    return GetLocalId(key, m_lk->utaGr);
}

// A head-office key counts only together with its card system: the row must match both, and both
// are part of the memory key. A key of 0 or below gives 0 without a query.
qint64 TImpPozTowFromCentrala::GetUTAPozTowLocalId(qint64 key, qint32 cardSystem)
{
    if (key <= 0)
        return 0;
    prepareLookups();
    return m_lk->zapamietany(QStringLiteral("u%1/%2").arg(key).arg(cardSystem), [&] {
        return firstId(m_lk->utaPozTow, {{QStringLiteral(":k"), key}, {QStringLiteral(":f"), cardSystem}}, QStringLiteral("id"));
    });
}

// Brings in the VAT rates changed after the last import. Rows are matched by symbol alone, not by
// head-office key, so an existing local rate takes over whatever key the head office now uses for
// that symbol. Rows come in order of change, so if two share a symbol the later one is what
// remains.
void TImpPozTowFromCentrala::Imp_Vat()
{
    try {
        db::SqlQuery c(OraSessionCentrala, QStringLiteral("select vatid, symbol, wartosc, aktywny from vat"
                                                          " where data > :d order by data, vatid"));
        c.bind(QStringLiteral(":d"), FLastImp).run();
        db::SqlQuery lok(OraSessionLocal, QStringLiteral("select id from vat where symbol = :s order by id limit 1"));
        while (c.next()) {
            // The raw currency value counts ten-thousandths, so dividing by 100 leaves hundredths:
            // 8.5 is 85000 raw and gives 850. Rounding matters only past the second decimal place,
            // as in 5.125, where 51250 / 100 = 512.5 becomes 513.
            const QVariantMap w{{QStringLiteral(":c"), c.integer(QStringLiteral("vatid"))},
                                // The rate in hundredths of a per cent: 23 gives 2300.
                                {QStringLiteral(":w"), RoundHalfUpRatio(c.currency(QStringLiteral("wartosc")).raw(), 100)},
                                {QStringLiteral(":a"), c.integer(QStringLiteral("aktywny"))}};
            const qint64 id = firstId(lok, {{QStringLiteral(":s"), c.integer(QStringLiteral("symbol"))}}, QStringLiteral("id"));
            if (id != 0) {
                QVariantMap b = w;
                b.insert(QStringLiteral(":id"), id);
                wykonaj(OraSessionLocal, QStringLiteral("update vat set centralaid = :c, wartosc = :w, aktywna = :a where id = :id"), b);
            } else {
                QVariantMap b = w;
                b.insert(QStringLiteral(":s"), c.integer(QStringLiteral("symbol")));
                wykonaj(OraSessionLocal, QStringLiteral("insert into vat (id, symbol, centralaid, wartosc, aktywna)"
                                                        " values (0, :s, :c, :w, :a)"), b);
            }
        }
    } catch (const std::exception &e) {
        // The failure is noted under the step's name and raised again, so the remaining rows are
        // not read. No transaction is opened or closed here; what happens to rows already written
        // is up to the caller. The other steps in this file end the same way.
        DodajBlad(QStringLiteral("Imp_Vat ") + TekstWyjatku(e));
        throw;
    }
}

// Imports the departments changed since the last run. tylkoDzial 0 takes them all; another value
// limits the run to that head-office key, but the date condition still applies, so an unchanged
// department is not fetched even when asked for by key. Must run before Imp_PozTowGrupa, which
// looks up the local departments.
void TImpPozTowFromCentrala::Imp_PozTowDzial(qint32 tylkoDzial)
{
    try {
        db::SqlQuery c(OraSessionCentrala, QStringLiteral("select poztowdzialid, nazwa, aktywny from poztowdzial"
                                                          " where data > :d and (:t = 0 or poztowdzialid = :t2)"
                                                          " order by data, poztowdzialid"));
        c.bind(QStringLiteral(":d"), FLastImp).bind(QStringLiteral(":t"), tylkoDzial).bind(QStringLiteral(":t2"), tylkoDzial).run();
        db::SqlQuery poKluczu(OraSessionLocal, QStringLiteral("select id from dzialypoztow where centralaid = :k order by id limit 1"));
        // Only rows without a head-office key can be taken by name, so a department already linked
        // to another key is never claimed. The name must match exactly here, unlike in groups and
        // units.
        db::SqlQuery poNazwie(OraSessionLocal, QStringLiteral("select id from dzialypoztow where coalesce(centralaid, 0) = 0"
                                                              " and nazwa = :n order by id limit 1"));
        while (c.next()) {
            const qint64 key = c.integer(QStringLiteral("poztowdzialid"));
            const QVariantMap w{{QStringLiteral(":c"), key}, {QStringLiteral(":n"), c.text(QStringLiteral("nazwa"))},
                                {QStringLiteral(":a"), c.integer(QStringLiteral("aktywny"))}};
            qint64 id = firstId(poKluczu, {{QStringLiteral(":k"), key}}, QStringLiteral("id"));
            // The name serves only for the first link. Say local row 4 has no key and bears the
            // name of head-office department 12: the update writes 12 into its centralaid, and
            // from then on it is found by key, even after the head office renames it.
            if (id == 0)
                id = firstId(poNazwie, {{QStringLiteral(":n"), c.text(QStringLiteral("nazwa"))}}, QStringLiteral("id"));
            QVariantMap b = w;
            if (id != 0) {
                b.insert(QStringLiteral(":id"), id);
                wykonaj(OraSessionLocal, QStringLiteral("update dzialypoztow set nazwa = :n, centralaid = :c, aktywny = :a"
                                                        " where id = :id"), b);
            } else {
                wykonaj(OraSessionLocal, QStringLiteral("insert into dzialypoztow (id, nazwa, centralaid, aktywny)"
                                                        " values (0, :n, :c, :a)"), b);
            }
        }
    } catch (const std::exception &e) {
        DodajBlad(QStringLiteral("Imp_PozTowDzial ") + TekstWyjatku(e));
        throw;
    }
}

void TImpPozTowFromCentrala::Imp_PozTowGrupa(qint32 tylkoGrupa)
{
    // Declared outside the try so that the handler can name the group being worked on. It is still
    // empty if the failure comes before the first row is read.
    QString nazwa;
    try {
        db::SqlQuery c(OraSessionCentrala, QStringLiteral("select id as poztowgrupaid, nazwa, numer, aktywny, poztowdzialid"
                                                          " from poztowgrupa where data > :d and (:t = 0 or id = :t2)"
                                                          " order by data, id"));
        c.bind(QStringLiteral(":d"), FLastImp).bind(QStringLiteral(":t"), tylkoGrupa).bind(QStringLiteral(":t2"), tylkoGrupa).run();
        db::SqlQuery poKluczu(OraSessionLocal, QStringLiteral("select id from grupypoztow where centralaid = :k order by id limit 1"));
        // Both sides pass through the same expression, so the stored and the incoming name are
        // always reduced alike: "Oleje - silnikowe" and "OLEJE SILNIKOWE" both become
        // "OLEJESILNIKOWE". The name itself is bound, never put into the text.
        db::SqlQuery poNazwie(OraSessionLocal, QStringLiteral("select id from grupypoztow where coalesce(centralaid, 0) = 0 and %1 = %2"
                                                              " order by id limit 1")
                                                   .arg(NormNazwyRef(QStringLiteral("nazwa")),
                                                        NormNazwyRef(QStringLiteral("cast(:n as varchar)"))));
        while (c.next()) {
            const qint64 key = c.integer(QStringLiteral("poztowgrupaid"));
            nazwa = c.text(QStringLiteral("nazwa"));
            ImpCentralaLog(QStringLiteral("CentralaID %1").arg(key));
            // The department key is turned into the local id here, so the departments must have
            // been imported already; one that isn't found is stored as 0. The group's number is
            // bound as text.
            QVariantMap b{{QStringLiteral(":c"), key},
                          {QStringLiteral(":n"), nazwa},
                          {QStringLiteral(":nr"), QString::number(c.integer(QStringLiteral("numer")))},
                          {QStringLiteral(":a"), c.integer(QStringLiteral("aktywny"))},
                          {QStringLiteral(":dz"), GetDzialLocalId(c.integer(QStringLiteral("poztowdzialid")))}};
            qint64 id = firstId(poKluczu, {{QStringLiteral(":k"), key}}, QStringLiteral("id"));
            if (id == 0)
                id = firstId(poNazwie, {{QStringLiteral(":n"), nazwa}}, QStringLiteral("id"));
            if (id != 0) {
                b.insert(QStringLiteral(":id"), id);
                wykonaj(OraSessionLocal, QStringLiteral("update grupypoztow set nr = :nr, nazwa = :n, aktywny = :a, dzialid = :dz,"
                                                        " centralaid = :c where id = :id"), b);
            } else {
                wykonaj(OraSessionLocal, QStringLiteral("insert into grupypoztow (id, nr, nazwa, aktywny, dzialid, centralaid)"
                                                        " values (0, :nr, :n, :a, :dz, :c)"), b);
            }
        }
    } catch (const std::exception &e) {
        DodajBlad(nazwa);
        DodajBlad(QStringLiteral("Imp_PozTowGrupa ") + TekstWyjatku(e));
        throw;
    }
}

// Brings in units of measure, trying three matches in turn: the head-office key, then the name,
// then the abbreviation. The last two look only at local units without a key, and a match gives
// the unit its key. Must run before Imp_MiaryZal, which needs the local ids of the units.
void TImpPozTowFromCentrala::Imp_JednMiary()
{
    try {
        db::SqlQuery c(OraSessionCentrala, QStringLiteral("select id as miaryid, nazwa, nazwaskr, aktywny from miary"
                                                          " where data > :d order by data, id"));
        // Units changed up to 90 days before the date are read again.
        c.bind(QStringLiteral(":d"), FLastImp.addDays(-90)).run();
        db::SqlQuery poKluczu(OraSessionLocal, QStringLiteral("select id from miary where centralaid = :k order by id limit 1"));
        db::SqlQuery poNazwie(OraSessionLocal, QStringLiteral("select id from miary where coalesce(centralaid, 0) = 0 and %1 = %2"
                                                              " order by id limit 1")
                                                   .arg(NormNazwyRef(QStringLiteral("nazwa")),
                                                        NormNazwyRef(QStringLiteral("cast(:n as varchar)"))));
        // The last resort for a unit whose full name differs. Full stops and case don't count, so
        // "szt." and "SZT" are the same abbreviation.
        db::SqlQuery poSkrocie(OraSessionLocal, QStringLiteral("select id from miary where coalesce(centralaid, 0) = 0 and %1 = %2"
                                                               " order by id limit 1")
                                                    .arg(NormNazwyRef(QStringLiteral("nazwaskr")),
                                                         NormNazwyRef(QStringLiteral("cast(:n as varchar)"))));
        while (c.next()) {
            const qint64 key = c.integer(QStringLiteral("miaryid"));
            QVariantMap b{{QStringLiteral(":c"), key},
                          {QStringLiteral(":n"), c.text(QStringLiteral("nazwa"))},
                          {QStringLiteral(":ns"), c.text(QStringLiteral("nazwaskr"))},
                          {QStringLiteral(":a"), c.integer(QStringLiteral("aktywny"))}};
            // Reading old changes again does no harm: a unit imported before is found by its key
            // and updated in place, not added twice.
            qint64 id = firstId(poKluczu, {{QStringLiteral(":k"), key}}, QStringLiteral("id"));
            if (id == 0)
                id = firstId(poNazwie, {{QStringLiteral(":n"), c.text(QStringLiteral("nazwa"))}}, QStringLiteral("id"));
            if (id == 0)
                id = firstId(poSkrocie, {{QStringLiteral(":n"), c.text(QStringLiteral("nazwaskr"))}}, QStringLiteral("id"));
            if (id != 0) {
                b.insert(QStringLiteral(":id"), id);
                wykonaj(OraSessionLocal, QStringLiteral("update miary set aktywny = :a, nazwa = :n, nazwaskr = :ns, centralaid = :c"
                                                        " where id = :id"), b);
            } else {
                wykonaj(OraSessionLocal, QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr, centralaid)"
                                                        " values (0, :a, :n, :ns, :c)"), b);
            }
            NotifyEventWatchDog(true);
        }
    } catch (const std::exception &e) {
        DodajBlad(QStringLiteral("Imp_JednMiary ") + TekstWyjatku(e));
        throw;
    }
}

// Imports the conversions between purchase and sales units. Each is found by its head-office key,
// or else by its pair of local units among the rows that have no key yet.
void TImpPozTowFromCentrala::Imp_MiaryZal()
{
    try {
        // The left joins keep a conversion even if one of its units is absent at the head office;
        // the abbreviation is then empty, and only the stored name suffers.
        db::SqlQuery c(OraSessionCentrala,
                       QStringLiteral("select z.miaryzalid, z.jmzid, z.jmsid, z.wielkosc, coalesce(mz.nazwaskr, '') as skrzak,"
                                      " coalesce(ms.nazwaskr, '') as skrsprz from miaryzal z"
                                      " left join miary mz on mz.id = z.jmzid left join miary ms on ms.id = z.jmsid"
                                      " where z.data > :d order by z.data, z.miaryzalid"));
        // The same 90-day reach back as for the units, so a conversion is read again along with
        // units changed in that time.
        c.bind(QStringLiteral(":d"), FLastImp.addDays(-90)).run();
        db::SqlQuery poKluczu(OraSessionLocal, QStringLiteral("select id from miaryzal where centralaid = :k order by id limit 1"));
        db::SqlQuery poJednostkach(OraSessionLocal, QStringLiteral("select id from miaryzal where coalesce(centralaid, 0) = 0"
                                                                   " and jedzakid = :z and jedsprzedid = :s order by id limit 1"));
        while (c.next()) {
            const qint64 key = c.integer(QStringLiteral("miaryzalid"));
            // The conversion is stored with local unit ids, not head-office keys. A unit without a
            // local copy becomes 0 and doesn't stop the import.
            const qint64 zak = GetMiaraLocalId(c.integer(QStringLiteral("jmzid")), 0);
            const qint64 sprz = GetMiaraLocalId(c.integer(QStringLiteral("jmsid")), 0);
            // The name is made up of the two abbreviations, purchase unit first, such as "krt
            // szt". The size is rounded to a whole number, halves upwards: 2.5 is stored as 3 and
            // 12.4 as 12.
            QVariantMap b{{QStringLiteral(":c"), key},
                          {QStringLiteral(":z"), zak},
                          {QStringLiteral(":s"), sprz},
                          {QStringLiteral(":n"), c.text(QStringLiteral("skrzak")) + QLatin1Char(' ') + c.text(QStringLiteral("skrsprz"))},
                          {QStringLiteral(":w"), RoundHalfUp(c.currency(QStringLiteral("wielkosc")).toExtended())}};
            qint64 id = firstId(poKluczu, {{QStringLiteral(":k"), key}}, QStringLiteral("id"));
            if (id == 0)
                id = firstId(poJednostkach, {{QStringLiteral(":z"), zak}, {QStringLiteral(":s"), sprz}}, QStringLiteral("id"));
            if (id != 0) {
                b.insert(QStringLiteral(":id"), id);
                wykonaj(OraSessionLocal, QStringLiteral("update miaryzal set jedzakid = :z, jedsprzedid = :s, nazwa = :n,"
                                                        " wielkosc = :w, centralaid = :c where id = :id"), b);
            } else {
                wykonaj(OraSessionLocal, QStringLiteral("insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc, centralaid)"
                                                        " values (0, :z, :s, :n, :w, :c)"), b);
            }
        }
    } catch (const std::exception &e) {
        DodajBlad(QStringLiteral("Imp_MiaryZal ") + TekstWyjatku(e));
        throw;
    }
}

// Synchronises two similar tables, groups and then their items, with one loop driven by a small
// table of differences. A row is matched by head-office key, then by code within its card system,
// and is added if neither is found. Any failing row ends both passes.
void TImpPozTowFromCentrala::Imp_UTADKV()
{
    try {
        // What differs between the passes: table and column names, log texts, and whether rows
        // refer to a group. The names go straight into the SQL text, so they must remain fixed
        // literals; everything read from the head office is bound.
        struct Przebieg
        {
            QString tabela, klucz, kod, naglowek, edycja, edycjaKod, dodanie, bladWiersza;
            bool kody;
        };
        // The order matters: groups come first, because each item in the second pass looks up the
        // local id of its group.
        const Przebieg przebiegi[] = {
            {QStringLiteral("uta_grpoztow"), QStringLiteral("uta_grpoztowid"), QStringLiteral("code"),
             QStringLiteral("--- Synchronizacja grup UTA DKV ---"), QStringLiteral("Edycja grupy UTA DKV z CentralaID = "),
             QStringLiteral("Edycja grupy UTA DKV bez CentralaID ale z Code = "), QStringLiteral("Dodanie nowej grupy UTA DKV"),
             QStringLiteral("Ex: "), false},
            {QStringLiteral("uta_poztow"), QStringLiteral("uta_poztowid"), QStringLiteral("codenew"),
             QStringLiteral("--- Synchronizacja PozTow UTA DKV ---"), QStringLiteral("Edycja PozTow UTA DKV z CentralaID = "),
             QStringLiteral("Edycja PozTow UTA DKV bez CentralaID ale z Code = "), QStringLiteral("Dodanie nowej PozTow UTA DKV"),
             QStringLiteral("oqL_UTAPozTow Ex: "), true},
        };
        for (const Przebieg &p : przebiegi) {
            ImpCentralaLog(QStringLiteral(" "));
            ImpCentralaLog(p.naglowek);
            const QString grupa = p.kody ? QStringLiteral(", uta_grpoztowid") : QString();
            // For the second pass this reads "select uta_poztowid, aktywny, description, codenew,
            // flotatyp, uta_grpoztowid from uta_poztow ...". The date condition includes the last
            // import's own moment, unlike the other steps, so a row changed exactly then is read
            // again and simply updated by its key.
            db::SqlQuery c(OraSessionCentrala, QStringLiteral("select %1, aktywny, description, %2, flotatyp%3 from %4"
                                                              " where datah >= :d order by datah, %1")
                                                   .arg(p.klucz, p.kod, grupa, p.tabela));
            c.bind(QStringLiteral(":d"), FLastImp).run();
            db::SqlQuery poKluczu(OraSessionLocal, QStringLiteral("select %1 as id from %2 where centralaid = :k order by 1 limit 1")
                                                       .arg(p.klucz, p.tabela));
            // The same code may exist in several card systems, so the code alone is not enough and
            // flotatyp must agree too. Case doesn't count. Rows that already have a head-office
            // key are left out, so a link is never moved to another key.
            db::SqlQuery poKodzie(OraSessionLocal, QStringLiteral("select %1 as id from %2 where coalesce(centralaid, 0) = 0"
                                                                  " and upper(%3) = upper(cast(:kod as varchar)) and flotatyp = :f"
                                                                  " order by 1 limit 1")
                                                       .arg(p.klucz, p.tabela, p.kod));
            while (c.next()) {
                const qint64 key = c.integer(p.klucz);
                const QString kod = c.text(p.kod);
                const qint64 flota = c.integer(QStringLiteral("flotatyp"));
                QVariantMap b{{QStringLiteral(":c"), key},
                              {QStringLiteral(":a"), c.integer(QStringLiteral("aktywny"))},
                              {QStringLiteral(":ds"), c.text(QStringLiteral("description"))},
                              {QStringLiteral(":kod"), kod},
                              {QStringLiteral(":f"), flota}};
                // These stay empty in the groups pass, so the same statement texts serve both
                // tables; in the items pass they add the group column. An item whose group isn't
                // found locally gets group 0.
                QString grupaSet, grupaKol, grupaVal;
                if (p.kody) {
                    b.insert(QStringLiteral(":g"), GetUTAGrPozTowLocalId(c.integer(QStringLiteral("uta_grpoztowid"))));
                    grupaSet = QStringLiteral(", uta_grpoztowid = :g");
                    grupaKol = QStringLiteral(", uta_grpoztowid");
                    grupaVal = QStringLiteral(", :g");
                }
                try {
                    qint64 id = firstId(poKluczu, {{QStringLiteral(":k"), key}}, QStringLiteral("id"));
                    if (id != 0) {
                        ImpCentralaLog(p.edycja + QString::number(key));
                        b.insert(QStringLiteral(":id"), id);
                        // A row known by its key follows the head office in everything, including
                        // its code and card system. The key itself needs no writing.
                        wykonaj(OraSessionLocal, QStringLiteral("update %1 set aktywny = :a, description = :ds, %2 = :kod,"
                                                                " flotatyp = :f%3 where %4 = :id")
                                                     .arg(p.tabela, p.kod, grupaSet, p.klucz), b);
                        continue;
                    }
                    id = firstId(poKodzie, {{QStringLiteral(":kod"), kod}, {QStringLiteral(":f"), flota}}, QStringLiteral("id"));
                    if (id != 0) {
                        ImpCentralaLog(p.edycjaKod + kod + QStringLiteral(" dla FlotaTyp = ") + QString::number(flota));
                        ImpCentralaLog(QStringLiteral("Podpięcie CentralaID = ") + QString::number(key));
                        b.insert(QStringLiteral(":id"), id);
                        // This update leaves the code and card system alone, as they are what the
                        // row was matched by; the local spelling of the code therefore stays, even
                        // if its case differs. What is new is the head-office key, which lets the
                        // next run find the row directly.
                        b.remove(QStringLiteral(":kod"));
                        b.remove(QStringLiteral(":f"));
                        wykonaj(OraSessionLocal, QStringLiteral("update %1 set aktywny = :a, description = :ds, centralaid = :c%2"
                                                                " where %3 = :id")
                                                     .arg(p.tabela, grupaSet, p.klucz), b);
                        continue;
                    }
                    ImpCentralaLog(p.dodanie);
                    ImpCentralaLog(QStringLiteral("Podpięcie CentralaID = ") + QString::number(key));
                    // Neither key nor code matched, so the row is new. Column list and value list
                    // each get their group part from the pieces set above, which must be filled or
                    // empty together.
                    wykonaj(OraSessionLocal, QStringLiteral("insert into %1 (%2, aktywny, description, %3, flotatyp, centralaid%4)"
                                                            " values (0, :a, :ds, :kod, :f, :c%5)")
                                                 .arg(p.tabela, p.klucz, p.kod, grupaKol, grupaVal), b);
                } catch (const std::exception &e) {
                    // Logged here under the pass's own prefix and raised again; the outer handler
                    // then logs it once more and adds it to the error text. Failures outside the
                    // row work, such as in the head-office query, reach only the outer one.
                    ImpCentralaLog(p.bladWiersza + TekstWyjatku(e));
                    throw;
                }
            }
        }
    } catch (const std::exception &e) {
        ImpCentralaLog(QStringLiteral("Ex: ") + TekstWyjatku(e));
        DodajBlad(QStringLiteral("Imp_UTADKV ") + TekstWyjatku(e));
        throw;
    }
}

} // namespace vask::headoffice
