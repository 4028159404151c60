/*
 * Reads and changes collective invoices directly in the database: the list of those in
 * preparation, their approval or deletion, and the delivery notes they cover. The id of a list row
 * is what the other methods take, together with the same issuer, because each issuer has its own
 * pair of tables. Just the table names are put into the statement text; values are bound. The
 * delivery notes are read in one pass, after which a recursive helper adds their corrections.
 * Nothing is kept between calls but the session and the clock.
 */
#include "invoicing/fakturyzdef.h"

#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/efakturasprzedazy.h"

namespace vask::invoicing {

namespace {

QDateTime dataZ(const QVariant &v)
{
    return v.isNull() ? QDateTime() : v.toDateTime();
}

// A note or correction header; the statement names its columns id, nrdok,
// standokumentu, data, odbiorcadok and wartbrutto.
TFakWzNagl naglowekWZ(const db::SqlQuery &q, qint32 typDok)
{
    // The kind comes from the caller because the statements filter on it without selecting it. The
    // reference to another document is left for the caller to fill in.
    TFakWzNagl n;
    n.NaglID = qint32(q.integer(QStringLiteral("id")));
    n.TypDok = typDok;
    n.NrDok = q.text(QStringLiteral("nrdok"));
    n.Stan = q.integer(QStringLiteral("standokumentu"));
    n.Data = dataZ(q.value(QStringLiteral("data")));
    n.OdbiorcaDok = q.text(QStringLiteral("odbiorcadok"));
    n.WartBrutto = q.currency(QStringLiteral("wartbrutto"));
    return n;
}

// A position of one; columns lp, poztownazwa, ilosc, cenajed and 'wartosc'.
TFakWzPoz pozycjaWZ(const db::SqlQuery &q, qint32 naglID, const QString &wartosc)
{
    // The value column has a parameter because the query for the notes already uses wartbrutto for
    // the header, and names the position's value pozwartbrutto.
    TFakWzPoz p;
    p.NaglID = naglID;
    p.Lp = qint32(q.integer(QStringLiteral("lp")));
    p.PozTowNazwa = q.text(QStringLiteral("poztownazwa")).left(30);
    p.Ilosc = q.currency(QStringLiteral("ilosc"));
    p.CenaJed = q.currency(QStringLiteral("cenajed"));
    p.WartBrutto = q.currency(wartosc);
    return p;
}

} // namespace

TFakturaZdefWiersz CzytajWierszFakturyZdef(const db::SqlQuery &q)
{
    TFakturaZdefWiersz w;
    w.ID = qint32(q.integer(QStringLiteral("id")));
    w.TypDok = qint32(q.integer(QStringLiteral("typdok")));
    w.Data = dataZ(q.value(QStringLiteral("data")));
    w.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
    w.War = q.currency(QStringLiteral("war"));
    return w;
}

// Without a valid session the main one is taken, if there is one. The clock is held by reference
// and must outlive the object.
TFakturyZdef::TFakturyZdef(const QSqlDatabase &session, const Clock &clock)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())), m_clock(clock)
{
}

// Anything but 1 means the station's table. Since the result is one of two constants, it can be
// joined into a statement.
QString TFakturyZdef::TabelaNagl(int wystawca)
{
    return wystawca == 1 ? QStringLiteral("nagldokrozchcpn") : QStringLiteral("nagldokrozch");
}

QString TFakturyZdef::TabelaPoz(int wystawca)
{
    return wystawca == 1 ? QStringLiteral("pozdokrozchcpn") : QStringLiteral("pozdokrozch");
}

QList<TFakturaZdefWiersz> TFakturyZdef::Lista(int wystawca) const
{
    // A cancelled (1), already approved (256) or cash-paid (16777216)
    // document stays off the list whatever else its state holds.
    db::SqlQuery q(m_db);
    // Amounts are stored in hundredths; the cast to numeric keeps the division from dropping them.
    // The left join keeps an invoice whose contractor is not found, with an empty name. A null
    // state fails both bit tests and keeps the document off the list.
    q.prepare(QStringLiteral("select dr.id, dr.typdok, dr.data, k.nazwaskr, "
                             "cast(coalesce(dr.razemwartosc, 0) as numeric) / 100 as war from ")
              + TabelaNagl(wystawca)
              + QStringLiteral(" dr left join kontrahent k on k.id = dr.kontrahid "
                               "where dr.typdok in (1, 2) and dr.dotyczytypdok = 3 "
                               "and (cast(dr.standokumentu as bigint) & :wprz) <> 0 "
                               "and (cast(dr.standokumentu as bigint) & :wykl) = 0 order by dr.data, dr.id"));
    q.bind(QStringLiteral(":wprz"), stFakturaWPrzygotowaniu);
    // One shared bit is enough to exclude a document: state 384 (128 + 256) has the preparation
    // bit but also meets this mask.
    q.bind(QStringLiteral(":wykl"), qint64(1 | stFakturaZatwierdzona | 16777216));
    q.run();
    QList<TFakturaZdefWiersz> lista;
    while (q.next())
        lista << CzytajWierszFakturyZdef(q);
    return lista;
}

bool TFakturyZdef::Zatwierdz(qint32 id, int wystawca) const
{
    db::SqlQuery q(m_db);
    // State 144 (128 + 16) becomes 16 and then 272 (16 + 256); a null state counts as 0. The row
    // is chosen by id alone, so a second call leaves 272 as it is and still reports true.
    q.prepare(QStringLiteral("update ") + TabelaNagl(wystawca)
              + QStringLiteral(" set standokumentu = (cast(coalesce(standokumentu, 0) as bigint) & ~cast(:wprz as bigint)) "
                               "| :zatw where id = :id"));
    q.bind(QStringLiteral(":wprz"), stFakturaWPrzygotowaniu);
    q.bind(QStringLiteral(":zatw"), stFakturaZatwierdzona);
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.numRowsAffected() > 0;
}

void TFakturyZdef::Anuluj(qint32 id, int wystawca) const
{
    db::Transaction t = db::Transaction::begin(m_db);
    sales::TeFakturaSprzedazy faktura;
    QString blad;
    // The invoice has to be loaded while its rows still exist, since the release of its notes
    // works from the loaded document. A failed load raises std::runtime_error with the reason
    // given.
    if (!faktura.InitID(m_db, wystawca == 1 ? 1 : 0, id, &blad))
        throw std::runtime_error(blad.toStdString());
    sales::ZwolnijWZFaktury(faktura, m_clock);
    db::SqlQuery poz(m_db);
    poz.prepare(QStringLiteral("delete from ") + TabelaPoz(wystawca) + QStringLiteral(" where nagldokrozchid = :id"));
    poz.bind(QStringLiteral(":id"), id);
    poz.run();
    db::SqlQuery nagl(m_db);
    nagl.prepare(QStringLiteral("delete from ") + TabelaNagl(wystawca) + QStringLiteral(" where id = :id"));
    nagl.bind(QStringLiteral(":id"), id);
    nagl.run();
    t.commitOrThrow();
}

TFakWzDane TFakturyZdef::WZFaktury(qint32 id, int wystawca) const
{
    db::SqlQuery q(m_db);
    // One row per position, with the header repeated in each; a note without positions gives a
    // single row with a null pozid. Quantities of goods with typpoztow 1 are divided by 100,
    // others are taken as stored.
    q.prepare(QStringLiteral("select n.id, n.nrdok, n.dotyczydokid, n.standokumentu, n.data, n.odbiorcadok, "
                             "cast(coalesce(n.razemwartosc, 0) as numeric) / 100 as wartbrutto, p.lp, p.poztownazwa, "
                             "case when t.typpoztow = 1 then coalesce(p.ilosc, 0) / 100 else coalesce(p.ilosc, 0) end "
                             "as ilosc, cast(coalesce(p.cenajed, 0) as numeric) / 100 as cenajed, "
                             "cast(coalesce(p.kwota, 0) as numeric) / 100 as pozwartbrutto, p.id as pozid from ")
              + TabelaNagl(wystawca) + QStringLiteral(" n left join ") + TabelaPoz(wystawca)
              + QStringLiteral(" p on p.nagldokrozchid = n.id left join poztow t on t.id = p.poztowid "
                               "where n.typdok = 3 and n.dotyczydokid = :id order by n.nrdok, n.id, p.lp, p.id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    TFakWzDane dane;
    qint32 biezacy = 0;
    struct Korekta
    {
        qint32 id;
        QString nr;
    };
    QList<Korekta> korekty;
    while (q.next()) {
        const qint32 naglID = qint32(q.integer(QStringLiteral("id")));
        // A new header is recognised by a change of id. This relies on the sorting by number and
        // id, which keeps the rows of one note together.
        if (naglID != biezacy) {
            biezacy = naglID;
            TFakWzNagl n = naglowekWZ(q, 3);
            n.DotyczyDokID = qint32(q.integer(QStringLiteral("dotyczydokid")));
            dane.Nagl << n;
            // Bit 4 sends the note to the second pass. Its corrections are read once this result
            // has been walked through.
            if (n.Stan & 4)
                korekty << Korekta{naglID, n.NrDok};
        }
        // A note without positions.
        if (q.isNull(QStringLiteral("pozid")))
            continue;
        dane.Poz << pozycjaWZ(q, naglID, QStringLiteral("pozwartbrutto"));
    }
    // The corrections follow their note.
    for (const Korekta &k : korekty) {
        TFakWzDane kor;
        dodajKorekty(kor, k.id, k.nr, wystawca);
        int i = 0;
        // The place is searched for anew each time, because corrections inserted for earlier notes
        // have moved the later ones. Notes A and B with corrections K1 and K2 of A end up as A,
        // K1, K2, B.
        while (i < dane.Nagl.size() && dane.Nagl[i].NaglID != k.id)
            ++i;
        for (int j = 0; j < kor.Nagl.size(); ++j)
            dane.Nagl.insert(i + 1 + j, kor.Nagl[j]);
        // Positions are appended at the end and not beside their note, so they must be matched to
        // a header by NaglID.
        dane.Poz << kor.Poz;
    }
    return dane;
}

void TFakturyZdef::dodajKorekty(TFakWzDane &dane, qint32 notaID, const QString &notaNr, int wystawca) const
{
    // A correction is shown by what it changes: every figure as the
    // difference against the corrected document or position.
    db::SqlQuery q(m_db);
    // The table is joined to itself, the second copy being the document corrected. A note of 100
    // corrected to 90 shows -10, and a further correction of that one to 85 shows -5.
    q.prepare(QStringLiteral("select k.id, k.nrdok, k.standokumentu, k.data, k.odbiorcadok, "
                             "cast(coalesce(k.razemwartosc, 0) - coalesce(o.razemwartosc, 0) as numeric) / 100 "
                             "as wartbrutto from ")
              + TabelaNagl(wystawca) + QStringLiteral(" k join ") + TabelaNagl(wystawca)
              + QStringLiteral(" o on o.id = k.dotyczydokid where k.typdok = 29 and k.dotyczydokid = :id order by k.data, k.id"));
    q.bind(QStringLiteral(":id"), notaID);
    q.run();
    // The headers are gathered first, before the position queries and the recursion run on the
    // same session.
    QList<TFakWzNagl> znalezione;
    while (q.next()) {
        TFakWzNagl n = naglowekWZ(q, 29);
        n.DotyczyDokID = notaID;
        n.DotyczyDokNr = notaNr;
        znalezione << n;
    }
    for (const TFakWzNagl &n : znalezione) {
        dane.Nagl << n;
        db::SqlQuery p(m_db);
        // dodid points to the position corrected. A position without one is compared with zeros
        // and so shows its full figures.
        p.prepare(QStringLiteral("select p.lp, p.poztownazwa, "
                                 "case when t.typpoztow = 1 then (coalesce(p.ilosc, 0) - coalesce(o.ilosc, 0)) / 100 "
                                 "else coalesce(p.ilosc, 0) - coalesce(o.ilosc, 0) end as ilosc, "
                                 "cast(coalesce(p.cenajed, 0) - coalesce(o.cenajed, 0) as numeric) / 100 as cenajed, "
                                 "cast(coalesce(p.kwota, 0) - coalesce(o.kwota, 0) as numeric) / 100 as wartbrutto from ")
                  + TabelaPoz(wystawca) + QStringLiteral(" p left join ") + TabelaPoz(wystawca)
                  + QStringLiteral(" o on o.id = p.dodid left join poztow t on t.id = p.poztowid "
                                   "where p.nagldokrozchid = :id order by p.lp, p.id"));
        p.bind(QStringLiteral(":id"), n.NaglID);
        p.run();
        while (p.next())
            dane.Poz << pozycjaWZ(p, n.NaglID, QStringLiteral("wartbrutto"));
        // A correction may itself have been corrected. Going down at once puts each chain straight
        // after its own document, and the recursion ends where bit 4 is not set or no correction
        // is found.
        if (n.Stan & 4)
            dodajKorekty(dane, n.NaglID, n.NrDok, wystawca);
    }
}

} // namespace vask::invoicing
