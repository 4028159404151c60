/*
 * Bank transfers enter the wyciag table here, and their money is then booked against open
 * invoices. ReadPrzelewy() hands the file's text to a parser, which calls back into Imported() and
 * AddPrzelew(); the new lines show only after the next Refresh(). Refresh() fills m_linie and
 * m_current from the stored filter, and paying or changing a contractor works on that current
 * line, so the list must be read first. Successful changes end in Refresh(), which replaces the
 * list. Invoice amounts are stored as whole hundredths, statement amounts as Currency.
 */
#include "cash/receivables/mt940.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QTime>

namespace vask::cash {

namespace {

// Open VAT invoices: numbered, something left to pay, not cancelled (bit 1),
// with a payment form of a sales document. Several payment rows count once.
const char *const kOtwarteFaktury =
    "select d.id, d.data, d.nrdok, d.razemwartosc, d.resztadozaplaty, coalesce(d.standokumentu, 0) as stan, "
    "  (d.data::date + coalesce((select max(f.terminpl) from fpldok f "
    "                            where f.dokid = d.id and f.tabledok = 18), 0)) as dataplatn "
    "from nagldokrozch d "
    "where d.kontrahid = :k and d.typdok = 1 and coalesce(d.nrdok, '') <> '' and d.resztadozaplaty > 0 "
    "  and vxl_bit_and(coalesce(d.standokumentu, 0), 1) = 0 "
    "  and exists (select 1 from fpldok f where f.dokid = d.id and f.tabledok = 18) "
    "order by d.data, d.id";

// Serves both the invoice list and the locked read in ZaplacDok(), so the two must select the same
// column names. Amounts arrive as hundredths: 12345 becomes 123.45.
TDokDoZaplaty dokument(const db::SqlQuery &q)
{
    TDokDoZaplaty d;
    d.ID = static_cast<qint32>(q.integer(QStringLiteral("id")));
    d.Data = q.dateTime(QStringLiteral("data")).date();
    // Worked out by the query: an invoice of 1 March with terms of 14 and 30 days falls due on 31
    // March.
    d.DataPlatnosci = q.value(QStringLiteral("dataplatn")).toDate();
    d.NrDok = q.text(QStringLiteral("nrdok"));
    d.KwotaBrutto = Currency::fromHundredths(q.integer(QStringLiteral("razemwartosc")));
    d.DoZaplaty = Currency::fromHundredths(q.integer(QStringLiteral("resztadozaplaty")));
    d.StanDokumentu = static_cast<qint32>(q.integer(QStringLiteral("stan")));
    return d;
}

// Columns are taken by position, so 'sql' must select the id first and the short name second.
QList<TKontrahentSkr> kontrahenci(const QSqlDatabase &db, const char *sql)
{
    db::SqlQuery q(db, QString::fromUtf8(sql));
    q.run();
    QList<TKontrahentSkr> out;
    while (q.next())
        out.append({static_cast<qint32>(q.integer(0)), q.text(1)});
    return out;
}

} // namespace

TMT940::TMT940(QSqlDatabase db, qint32 uzytkownikID) : m_db(std::move(db)), m_uzytkownikID(uzytkownikID)
{
    const QDate today = QDate::currentDate();
    // The first list reaches from midnight seven days ago to the end of today: on the 15th it
    // starts with the 8th. Nothing is read until Refresh() or FilterWyciag() is called.
    m_od = QDateTime(today.addDays(-7), QTime(0, 0));
    m_do = QDateTime(today, QTime(23, 59, 59, 999));
}

QString TekstZablokowany()
{
    return QStringLiteral("Dokument jest właśnie zmieniany na innym stanowisku. Zapłata nie została zapisana.");
}

void TMT940::AddPrzelew(Currency aKwota, const QString &aRachunekKontrahenta, const QString &aID, const QString &aOpis,
                        const QString &aNazwaKontrah, const QString &aNazwaSkrKontrah, const QDate &aData)
{
    // The account's contractor is looked up in the insert itself: one round
    // trip a line.
    db::SqlQuery &q = m_statements.query(m_db, QStringLiteral(
        "insert into wyciag (id, kod, kontrahentid, rachunek, kontrahnazwa, kontrahnazwaskr, kwota, opis, data) "
        "values (0, :kod, coalesce((select r.kontrahentid from rachkontr r "
        "                           join kontrahent k on k.id = r.kontrahentid "
        "                           where r.rachunek = :rach order by r.id limit 1), 0), "
        "        :rach, :nazwa, :nazwaskr, :kwota, :opis, :data)"));
    // The parser passes one identifier for all transfers of a file, so many rows share a kod;
    // Imported() looks for it to refuse the same file a second time.
    q.bind(QStringLiteral(":kod"), aID);
    q.bind(QStringLiteral(":rach"), aRachunekKontrahenta);
    q.bind(QStringLiteral(":nazwa"), aNazwaKontrah);
    q.bind(QStringLiteral(":nazwaskr"), aNazwaSkrKontrah);
    q.bind(QStringLiteral(":kwota"), aKwota);
    q.bind(QStringLiteral(":opis"), aOpis);
    q.bind(QStringLiteral(":data"), QDateTime(aData, QTime(0, 0)));
    q.run();
}

bool TMT940::Imported(const QString &aID)
{
    db::SqlQuery q(m_db, QStringLiteral("select 1 from wyciag where kod = :kod limit 1"));
    q.bind(QStringLiteral(":kod"), aID);
    q.run();
    return q.next();
}

void TMT940::ReadPrzelewy()
{
    // Read before the transaction begins, so an unreadable file throws with no transaction open.
    const QByteArray sl = ReadMT940File(FileName, FileType);
    db::Transaction t = db::Transaction::begin(m_db);
    // A refusal or a failed insert leaves by exception and never reaches the commit below.
    ParseFile(sl);
    t.commitOrThrow();
}

void TMT940::ParseFile(const QByteArray &text)
{
    // FileType 2 and 4 have parsers of their own; any other number gets the cooperative bank's.
    // The parser checks the whole file, balances included, before its first call to AddPrzelew().
    const std::unique_ptr<TMT940ParseAbstract> parser = CreateMT940Parser(FileType);
    parser->ParseFile(text, this);
}

void TMT940::FilterWyciag(const QDate &aDataOd, const QDate &aDataDo, qint32 aKontrahentID, bool aNiewykorzystane)
{
    // The filter is kept in members so that the Refresh() after a payment or a change of
    // contractor lists by the same conditions.
    m_od = QDateTime(aDataOd, QTime(0, 0));
    m_do = QDateTime(aDataDo, QTime(23, 59, 59, 999));
    m_kontrahentFiltr = aKontrahentID;
    m_niewykorzystane = aNiewykorzystane;
    Refresh();
}

void TMT940::Refresh()
{
    const qint32 before = CurrentLinia() ? CurrentLinia()->ID : 0;
    // Payments are summed per line before the join, so a line with several of them is still listed
    // once: 500 with payments of 200 and 100 has 200 left. A line without payments has no sum and
    // counts as wholly unused.
    db::SqlQuery q(m_db, QStringLiteral(
        "select w.id, w.kwota, w.kwota - coalesce(s.suma, 0) as dowykorzystania, w.data, w.rachunek, "
        "  w.kontrahnazwa, w.opis, coalesce(w.kontrahentid, 0) as kontrahentid, k.nazwaskr, w.zaplata "
        "from wyciag w "
        "left join (select wyciagid, sum(kwota) as suma from wyciagplatnosci group by wyciagid) s "
        "  on s.wyciagid = w.id "
        "left join kontrahent k on k.id = w.kontrahentid "
        "where w.data between :od and :do "
        "  and (:k = 0 or w.kontrahentid = :k) "
        "  and (not :niew or w.kwota - coalesce(s.suma, 0) > 0) "
        "order by w.data desc, w.id desc"));
    q.bind(QStringLiteral(":od"), m_od);
    q.bind(QStringLiteral(":do"), m_do);
    q.bind(QStringLiteral(":k"), m_kontrahentFiltr);
    q.bind(QStringLiteral(":niew"), m_niewykorzystane);
    q.run();
    m_linie.clear();
    m_current = -1;
    while (q.next()) {
        TWyciagLinia l;
        l.ID = static_cast<qint32>(q.integer(0));
        l.Kwota = q.currency(1);
        l.DoWykorzystania = q.currency(2);
        l.Data = q.dateTime(3);
        l.Rachunek = q.text(4);
        l.KontrahNazwaWyciag = q.text(5);
        l.Opis = q.text(6);
        l.KontrahentID = static_cast<qint32>(q.integer(7));
        l.KontrahentNazwaSkr = q.text(8);
        l.Zaplata = q.currency(9);
        // The size before the append is the index this line is about to get.
        if (l.ID == before)
            m_current = static_cast<int>(m_linie.size());
        m_linie.append(l);
    }
    // The former line is gone from the list, or there was none: the first one becomes current.
    if (m_current < 0 && !m_linie.isEmpty())
        m_current = 0;
}

void TMT940::SetCurrent(int row)
{
    // A row outside the list selects the first line: 5 in a list of three gives 0.
    m_current = row >= 0 && row < m_linie.size() ? row : (m_linie.isEmpty() ? -1 : 0);
}

const TWyciagLinia *TMT940::CurrentLinia() const
{
    // The pointer leads into m_linie and holds only until the next Refresh(); callers that change
    // a line work on a copy.
    return m_current >= 0 && m_current < m_linie.size() ? &m_linie[m_current] : nullptr;
}

QList<TDokDoZaplaty> TMT940::Dokumenty(qint32 kontrahentID) const
{
    QList<TDokDoZaplaty> out;
    if (kontrahentID == 0)
        return out;
    db::SqlQuery q(m_db, QString::fromUtf8(kOtwarteFaktury));
    q.bind(QStringLiteral(":k"), kontrahentID);
    q.run();
    while (q.next())
        out.append(dokument(q));
    return out;
}

QList<TDokDoZaplaty> TMT940::DokumentyLinii() const
{
    const TWyciagLinia *l = CurrentLinia();
    return l ? Dokumenty(l->KontrahentID) : QList<TDokDoZaplaty>();
}

bool TMT940::ZaplacDok(qint32 NDRID, qint32 KontrahentID, Currency Kwota)
{
    m_lastError.clear();
    const TWyciagLinia *l = CurrentLinia();
    if (Kwota <= Currency() || !l)
        return true;
    const TWyciagLinia linia = *l;
    try {
        db::Transaction t = db::Transaction::begin(m_db);
        // The invoice is locked and read again: another workstation may have
        // paid it since the list was read.
        db::SqlQuery dok(m_db, QString::fromUtf8(kOtwarteFaktury)
                                   .replace(QLatin1String("order by d.data, d.id"),
                                            QLatin1String("and d.id = :id for update of d nowait")));
        // The replaced text must match the closing "order by" of kOtwarteFaktury letter for
        // letter, otherwise neither the lock nor the :id condition gets into the query.
        dok.bind(QStringLiteral(":k"), KontrahentID);
        dok.bind(QStringLiteral(":id"), NDRID);
        dok.run();
        // No row means the invoice has meanwhile been paid or cancelled, or belongs to another
        // contractor.
        if (!dok.next())
            return true;
        const TDokDoZaplaty d = dokument(dok);
        // What the line has left, read again under a lock of its own.
        db::SqlQuery wolne(m_db, QStringLiteral(
            "select w.kwota - coalesce((select sum(p.kwota) from wyciagplatnosci p where p.wyciagid = w.id), 0) "
            "from wyciag w where w.id = :id for update nowait"));
        wolne.bind(QStringLiteral(":id"), linia.ID);
        wolne.run();
        if (!wolne.next())
            return true;
        // Asked for 80.00 on an invoice owing 100.00 from a line with 60.00 left, this pays 60.00.
        Kwota = std::min({Kwota, d.DoZaplaty, wolne.currency(0)});
        if (Kwota <= Currency())
            return true;
        const qint64 grosze = Kwota.toHundredths();

        db::SqlQuery pl(m_db, QStringLiteral(
            "insert into platnosci (id, nagldokrozchid, wartosc, opis, data, uzytkownikid) "
            "values (0, :dok, :wartosc, :opis, :data, :user) returning id"));
        pl.bind(QStringLiteral(":dok"), NDRID);
        pl.bind(QStringLiteral(":wartosc"), grosze);
        pl.bind(QStringLiteral(":opis"), QStringLiteral("Zapłata ") + d.NrDok);
        // The payment carries the date of the statement line, not the day it is entered.
        pl.bind(QStringLiteral(":data"), QDateTime(linia.Data.date(), QTime(0, 0)));
        pl.bind(QStringLiteral(":user"), m_uzytkownikID);
        pl.run();
        // The row goes in with id 0; the id it really got comes back through "returning" and is
        // needed for the link to the line.
        pl.next();
        const qint64 platnoscID = pl.integer(0);

        db::SqlQuery link(m_db, QStringLiteral(
            "insert into wyciagplatnosci (wyciagid, platnoscid, kwota) values (:w, :p, :kwota)"));
        link.bind(QStringLiteral(":w"), linia.ID);
        link.bind(QStringLiteral(":p"), platnoscID);
        link.bind(QStringLiteral(":kwota"), Kwota);
        link.run();

        // Only a payment of the whole rest changes the state: bits 32, 512 and 1024 (together
        // 1568) are cleared and 16 is set, so 33 becomes 17. After 60.00 paid of 100.00 the rest
        // is 10000 - 6000 = 4000 and the state stays.
        db::SqlQuery upd(m_db, QStringLiteral(
            "update nagldokrozch set resztadozaplaty = :reszta, "
            "  standokumentu = case when :zaplacony then (coalesce(standokumentu, 0) & ~1568) | 16 "
            "                       else standokumentu end "
            "where id = :id"));
        upd.bind(QStringLiteral(":reszta"), d.DoZaplaty.toHundredths() - grosze);
        upd.bind(QStringLiteral(":zaplacony"), Kwota == d.DoZaplaty);
        upd.bind(QStringLiteral(":id"), NDRID);
        upd.run();

        // The line's last payment; its failure costs only that edit.
        TWyciagLinia zapis = linia;
        zapis.Zaplata = Kwota;
        // A failure here still fills m_lastError, so LastError() may hold a text although the
        // payment succeeds.
        zapiszLinie(zapis, true);
        t.commitOrThrow();
    } catch (const db::DbException &e) {
        // ResourceBusy is what NOWAIT raises when another session holds the row. The transaction
        // object belongs to the try block and is already destroyed when Refresh() reads.
        m_lastError = e.error().is(db::OraError::ResourceBusy) ? TekstZablokowany() : QString::fromUtf8(e.what());
        Refresh();
        return false;
    }
    Refresh();
    return true;
}

// Contractor and payment are both written every time, so the caller passes a full copy of the line
// with just its own field changed.
bool TMT940::zapiszLinie(const TWyciagLinia &linia, bool tolerated)
{
    db::SqlQuery q(m_db, QStringLiteral("update wyciag set kontrahentid = :k, zaplata = :z where id = :id"));
    q.bind(QStringLiteral(":k"), linia.KontrahentID);
    q.bind(QStringLiteral(":z"), linia.Zaplata);
    q.bind(QStringLiteral(":id"), linia.ID);
    if (tolerated ? !db::execTolerated(m_db, q) : !q.exec()) {
        m_lastError = q.error().message;
        return false;
    }
    return true;
}

bool TMT940::WybierzKontrahenta(qint32 kontrahentID)
{
    const TWyciagLinia *l = CurrentLinia();
    // Compares the amounts as last listed: a line of 500 with 400 left has paid something and
    // keeps its contractor.
    if (!l || l->Kwota != l->DoWykorzystania)
        return false;
    TWyciagLinia linia = *l;
    linia.KontrahentID = kontrahentID;
    db::Transaction t = db::Transaction::begin(m_db);
    if (!zapiszLinie(linia))
        return false;
    const QString rachunek = linia.Rachunek.trimmed();
    // Later imports find the contractor by the account; failing here loses
    // only that. A line without details has no account to record.
    if (!rachunek.isEmpty()) {
        // One statement covers three cases: an account recorded for another contractor is moved to
        // this one, an unknown account is inserted, and one already recorded for this contractor
        // is left alone.
        db::SqlQuery q(m_db, QStringLiteral(
            "with zmiana as (update rachkontr set kontrahentid = :k "
            "                where rachunek = :r and coalesce(kontrahentid, 0) <> :k returning id) "
            "insert into rachkontr (id, kontrahentid, rachunek) "
            "select 0, :k, :r where not exists (select 1 from rachkontr where rachunek = :r) "
            "  and not exists (select 1 from zmiana)"));
        q.bind(QStringLiteral(":k"), kontrahentID);
        q.bind(QStringLiteral(":r"), rachunek);
        db::execTolerated(m_db, q);
    }
    if (!t.commit()) {
        m_lastError = t.error().message;
        return false;
    }
    Refresh();
    return true;
}

// Unlike WybierzKontrahenta(), this also changes a line whose money is partly or wholly used.
bool TMT940::UstawKontrahenta(qint32 kontrahentID)
{
    const TWyciagLinia *l = CurrentLinia();
    if (!l)
        return false;
    TWyciagLinia linia = *l;
    linia.KontrahentID = kontrahentID;
    if (!zapiszLinie(linia))
        return false;
    Refresh();
    return true;
}

QList<TKontrahentSkr> TMT940::KontrahenciOdbiorcy() const
{
    return kontrahenci(m_db, "select id, nazwaskr from kontrahent where aktywny = 1 and typodbiorcy in (2, 4) "
                             "order by nazwaskr, id");
}

QList<TKontrahentSkr> TMT940::KontrahenciFiltr() const
{
    // Bit 2 is tested whatever else is set: rodzaj 3 or 6 is listed, 1, 4 or null is not.
    return kontrahenci(m_db, "select id, nazwaskr from kontrahent where aktywny = 1 "
                             "and vxl_bit_and(coalesce(rodzaj, 0), 2) <> 0 order by nazwaskr, id");
}

} // namespace vask::cash
