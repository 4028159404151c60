/*
 * Lists the cost documents and changes them without touching a widget. The caller sets Filtr and
 * the supplier fields first; Lista turns them into one SQL condition and returns rows whose rest
 * to pay the database has worked out, and the colour functions judge those rows. Reading and the
 * quick payment use the session given to the constructor, while delete and restore go through a
 * TdmDokKoszt with a session of its own.
 */
#include "warehouse/costs/rejestrdokkoszt.h"

#include "core/log/debugut.h"
#include "db/sql/sqlquery.h"

namespace vask::warehouse {

QString NazwaFiltruDokKoszt(TFiltrDokKoszt f)
{
    switch (f) {
    case TFiltrDokKoszt::Wszystkie:
        return QStringLiteral("Wszystkie");
    case TFiltrDokKoszt::DoZaplaty:
        return QStringLiteral("Do zapłaty");
    case TFiltrDokKoszt::Zaplacone:
        return QStringLiteral("Zapłacone");
    case TFiltrDokKoszt::PoTerminie:
        return QStringLiteral("Po terminie pła.");
    case TFiltrDokKoszt::Usuniete:
        return QStringLiteral("Usunięte");
    }
    return {};
}

// The names stay in capitals because the check compares them with upper() results. The list is
// built on the first call and lives on, so the reference may be kept.
const QStringList &SkladnikiDokKoszt()
{
    static const QStringList s{
        QStringLiteral("NAGLDOKKOSZT"),          QStringLiteral("POZDOKKOSZT"),
        QStringLiteral("DOKKOSZTZAPLATA"),       QStringLiteral("SEQ_NAGLDOKKOSZTID"),
        QStringLiteral("SEQ_POZDOKKOSZTID"),     QStringLiteral("SEQ_DOKKOSZTZAPLATAID"),
        QStringLiteral("TRIG_POZDOKKOSZT_BINS"), QStringLiteral("TRIG_NAGLDOKKOSZT_BINS"),
        QStringLiteral("TRIG_DOKKOSZTZAPLATA_BINS")};
    return s;
}

QStringList BrakujaceSkladnikiDokKoszt(const QSqlDatabase &db)
{
    // PostgreSQL stores unquoted names in lower case, so the lookup uses lower case and the
    // answers come back in capitals.
    QStringList nazwy;
    for (const QString &n : SkladnikiDokKoszt())
        nazwy << n.toLower();
    // Tables ('r') and sequences ('S') come from pg_class, triggers through the table they hang
    // on. Visibility in the search path counts: an object of the right name in a schema outside it
    // is still reported as absent.
    db::SqlQuery q(db, QStringLiteral(
        "select upper(c.relname) nazwa from pg_class c where c.relname = any(:nazwy) "
        "and c.relkind in ('r', 'S') and pg_table_is_visible(c.oid) "
        "union select upper(t.tgname) from pg_trigger t join pg_class c on c.oid = t.tgrelid "
        "where t.tgname = any(:nazwy) and pg_table_is_visible(c.oid)"));
    q.bindArray(QStringLiteral(":nazwy"), nazwy);
    q.run();
    QStringList sa;
    while (q.next())
        sa << q.text(QStringLiteral("nazwa"));
    QStringList brak;
    for (const QString &n : SkladnikiDokKoszt())
        if (!sa.contains(n))
            brak << n;
    return brak;
}

void WymagajSkladnikowDokKoszt(const QSqlDatabase &db)
{
    const QStringList brak = BrakujaceSkladnikiDokKoszt(db);
    if (brak.isEmpty())
        return;
    // Logged before the throw, as the exception's text does not carry the names.
    AppendLogLine(QStringLiteral("Brak składników: ") + brak.join(QStringLiteral(", ")), kLogDokKosztow);
    throw EDokKoszt(QStringLiteral("Brak wymaganych składników do uruchomienia modułu."));
}

// An overpaid document has a negative rest and turns red as well.
QColor KolorDoZaplaty(const TWierszDokKoszt &w)
{
    return w.KWOTADOZAPLATY != Currency() ? QColor(Qt::red) : QColor();
}

// With 10 May as 'dzis', an unpaid term of 9 May is red, 10 May grey and 11 May uncoloured; a
// settled document or one without a term gets no colour.
QColor KolorTerminuZaplaty(const TWierszDokKoszt &w, const QDate &dzis)
{
    if (w.KWOTADOZAPLATY == Currency() || !w.DATATERMINZAPLATY.isValid())
        return {};
    if (w.DATATERMINZAPLATY < dzis)
        return QColor(Qt::red);
    if (w.DATATERMINZAPLATY == dzis)
        return QColor(0xC0, 0xC0, 0xC0);
    return {};
}

TRejestrDokKoszt::TRejestrDokKoszt(QSqlDatabase db, std::optional<db::ConnectionParams> params, const Clock *zegar)
    : m_db(std::move(db)), m_params(std::move(params)), m_zegar(zegar)
{
}

QList<TWierszDokKoszt> TRejestrDokKoszt::Lista() const
{
    QString warunek;
    switch (Filtr) {
    case TFiltrDokKoszt::Wszystkie:
        // In PostgreSQL & binds tighter than =, so this tests the lowest bit of STAN; a null STAN
        // counts as not deleted.
        warunek = QStringLiteral("coalesce(stan, 0) & 1 = 0");
        break;
    case TFiltrDokKoszt::DoZaplaty:
        warunek = QStringLiteral("coalesce(stan, 0) & 1 = 0 and kwotadozaplaty <> 0");
        break;
    case TFiltrDokKoszt::Zaplacone:
        warunek = QStringLiteral("coalesce(stan, 0) & 1 = 0 and kwotadozaplaty = 0");
        break;
    case TFiltrDokKoszt::PoTerminie:
        warunek = QStringLiteral("coalesce(stan, 0) & 1 = 0 and kwotadozaplaty <> 0 "
                                 "and dataterminzaplaty < cast(:teraz as timestamp)");
        break;
    case TFiltrDokKoszt::Usuniete:
        warunek = QStringLiteral("coalesce(stan, 0) & 1 = 1");
        break;
    }
    // With the box ticked but no supplier chosen the list stays unfiltered.
    const bool kontrahent = DlaKontrahenta && FiltrKontrahentID > 0;
    if (kontrahent)
        warunek += QStringLiteral(" and kontrahentid = :kontrahent");
    // The rest to pay is computed in the inner select so that the outer condition can use it by
    // name. A gross of 123,00 with payments of 100,00 and 23,00 gives 0; without payments coalesce
    // makes the sum 0 and the whole gross remains. The left joins keep documents whose payment
    // form, supplier or user row is absent.
    db::SqlQuery q(m_db, QStringLiteral(
        "select * from (select n.*, f.nazwa fpnazwa, k.nazwa, k.nip, "
        "u.imie || ' ' || u.nazwisko imienazwisko, "
        "n.wartbrutto - coalesce((select sum(z.kwota) from dokkosztzaplata z "
        "where z.nagldokkosztid = n.nagldokkosztid), 0) kwotadozaplaty "
        "from nagldokkoszt n left join formplat f on f.id = n.formaplid "
        "left join kontrahent k on k.id = n.kontrahentid left join uzytkownik u on u.id = n.uzytkownikid) d "
        "where ") + warunek + QStringLiteral(" order by datawyst desc, nagldokkosztid desc"));
    if (Filtr == TFiltrDokKoszt::PoTerminie)
        q.bind(QStringLiteral(":teraz"), (m_zegar ? *m_zegar : systemClock()).now());
    if (kontrahent)
        q.bind(QStringLiteral(":kontrahent"), FiltrKontrahentID);
    q.run();
    QList<TWierszDokKoszt> l;
    while (q.next()) {
        TWierszDokKoszt w;
        w.NaglDokKosztID = qint32(q.integer(QStringLiteral("nagldokkosztid")));
        w.NRDOK = q.text(QStringLiteral("nrdok"));
        w.NRDOKKOSZT = q.text(QStringLiteral("nrdokkoszt"));
        w.TYPDOK = qint32(q.integer(QStringLiteral("typdok")));
        w.FPNAZWA = q.text(QStringLiteral("fpnazwa"));
        w.DATAWYSTDOKKOSZT = q.value(QStringLiteral("datawystdokkoszt")).toDate();
        w.DATATERMINZAPLATY = q.value(QStringLiteral("dataterminzaplaty")).toDate();
        w.WARTNETTO = q.currency(QStringLiteral("wartnetto"));
        w.WARTVAT = q.currency(QStringLiteral("wartvat"));
        w.WARTBRUTTO = q.currency(QStringLiteral("wartbrutto"));
        w.KWOTADOZAPLATY = q.currency(QStringLiteral("kwotadozaplaty"));
        w.NAZWA = q.text(QStringLiteral("nazwa"));
        w.NIP = q.text(QStringLiteral("nip"));
        w.IMIENAZWISKO = q.text(QStringLiteral("imienazwisko"));
        w.DATAWYST = q.value(QStringLiteral("datawyst")).toDateTime();
        w.KONTRAHENTID = qint32(q.integer(QStringLiteral("kontrahentid")));
        w.STAN = qint32(q.integer(QStringLiteral("stan")));
        l << w;
    }
    return l;
}

QList<TPozDokKoszt> TRejestrDokKoszt::Pozycje(qint32 naglDokKosztID) const
{
    return CzytajPozycjeDokKoszt(m_db, naglDokKosztID);
}

QList<TDokKosztZaplata> TRejestrDokKoszt::Zaplaty(qint32 naglDokKosztID) const
{
    return CzytajZaplatyDokKoszt(m_db, naglDokKosztID);
}

// The filter picks the direction, so Filtr must still be the one the document was listed under.
void TRejestrDokKoszt::UsunLubPrzywroc(qint32 naglDokKosztID)
{
    TdmDokKoszt dm(m_params, m_db, m_zegar);
    if (PrzyciskPrzywraca())
        dm.Przywroc(naglDokKosztID);
    else
        dm.Anuluj(naglDokKosztID);
}

void TRejestrDokKoszt::SzybkaZaplata(qint32 naglDokKosztID, const TDokKosztZaplata &z)
{
    // Committed here at once, unlike a payment added in the document dialog, which waits for its
    // save. If run() throws, the commit is not reached.
    auto tx = db::Transaction::begin(m_db);
    db::SqlQuery q(m_db, QStringLiteral(
        "insert into dokkosztzaplata (dokkosztzaplataid, nagldokkosztid, opis, datawyst, kwota) "
        "values (0, :nagl, :opis, :data, :kwota)"));
    q.bind(QStringLiteral(":nagl"), naglDokKosztID)
        .bind(QStringLiteral(":opis"), z.OPIS)
        .bind(QStringLiteral(":data"), z.DATAWYST)
        .bind(QStringLiteral(":kwota"), z.KWOTA);
    q.run();
    tx.commitOrThrow();
}

std::unique_ptr<TdmDokKoszt> TRejestrDokKoszt::NowyModul() const
{
    return std::make_unique<TdmDokKoszt>(m_params, m_db, m_zegar);
}

} // namespace vask::warehouse
