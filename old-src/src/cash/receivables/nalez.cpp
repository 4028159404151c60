/*
 * Reads the unpaid invoices and settles them, building each list query on one shared SQL prefix,
 * kOtwarte, so that the lists, the single reads and the reread under lock agree on what is open
 * and who owes it. A settlement checks the amount and the rights, opens a transaction, locks and
 * rereads the invoices, writes a payment row and the lowered rest for each, may issue one KP over
 * those payments, and commits last. Refusals and failures return before the commit, leaving their
 * text in m_lastError, which each settlement clears at its start.
 */
#include "cash/receivables/nalez.h"

#include "admin/uprawnienia.h"
#include "tills/ekasa.h"
#include "cash/ekpkw.h"
#include "cash/receivables/mt940.h"
#include "db/records/odakontrah.h"
#include "db/storage/doknrgen.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::cash {

namespace {

// The open invoices with their owner (the buyer of the newest correction)
// and their earliest payment date: one row an invoice.
const char *const kOtwarte =
    "with otwarte as ("
    " select d.id, d.nrdok, d.data, d.razemwartosc, d.resztadozaplaty, coalesce(d.standokumentu, 0) as stan,"
    "   coalesce((select k.kontrahid from nagldokrozch k where k.typdok = 10 and k.dotyczydokid = d.id"
    "             order by k.data desc, k.id desc limit 1), d.kontrahid) as wlasciciel,"
    "   d.data::date + (select min(coalesce(f.terminpl, 0)) from fpldok f"
    "                   where f.dokid = d.id and f.tabledok = 18) as termin"
    " from nagldokrozch d"
    " where d.typdok = 1 and coalesce(d.nrdok, '') <> '' and d.resztadozaplaty > 0"
    "   and vxl_bit_and(coalesce(d.standokumentu, 0), 1) = 0"
    "   and exists (select 1 from fpldok f where f.dokid = d.id and f.tabledok = 18)) ";

// The result is pasted into the SQL with arg(), as a sort expression cannot be a bound value, so
// it must come from this fixed set and not from user text. NazwaSkr, like a value outside the
// enum, falls through to the last return.
QString sortKontr(TNalezSortKontr s)
{
    switch (s) {
    case TNalezSortKontr::NIP: return QStringLiteral("upper(k.nip)");
    case TNalezSortKontr::Logo: return QStringLiteral("upper(k.logo)");
    case TNalezSortKontr::DoZaplaty: return QStringLiteral("dozaplaty desc");
    case TNalezSortKontr::Nazwa: return QStringLiteral("upper(k.nazwa)");
    case TNalezSortKontr::NazwaSkr: break;
    }
    return QStringLiteral("upper(k.nazwaskr)");
}

// Used the same way as sortKontr. The bare name wartosc is the column computed in kKolumnyDok, so
// this sort works only together with that select list.
QString sortDok(TNalezSortDok s)
{
    switch (s) {
    case TNalezSortDok::Termin: return QStringLiteral("o.termin");
    case TNalezSortDok::Wartosc: return QStringLiteral("wartosc");
    case TNalezSortDok::DoZaplaty: return QStringLiteral("o.resztadozaplaty");
    case TNalezSortDok::Data: break;
    }
    return QStringLiteral("o.data");
}

// The callers append the group by. Grouping by k.id alone while selecting the other k columns
// relies on id being the primary key of kontrahent. The inner join leaves out invoices whose owner
// has no row there.
const char *const kKolumnyKontr =
    "select k.id, k.nazwa, k.nazwaskr, k.nip, k.logo, k.miejscowosc, sum(o.resztadozaplaty) as dozaplaty,"
    " min(o.termin) as termin from otwarte o join kontrahent k on k.id = o.wlasciciel ";

// Each correction adds its difference from the document before it (previd), so a chain ends at the
// value of its newest link: an invoice of 1000 corrected to 900 and then to 950 gives 1000 + (900
// - 1000) + (950 - 900) = 950.
const char *const kKolumnyDok =
    "select o.id, o.nrdok, o.data, o.termin, o.resztadozaplaty, o.stan,"
    " o.razemwartosc + coalesce((select sum(c.razemwartosc - p.razemwartosc) from nagldokrozch c"
    "   join nagldokrozch p on p.id = c.previd"
    "   where c.dotyczydokid = o.id and c.typdok in (1, 10) and p.typdok in (1, 10)), 0) as wartosc"
    " from otwarte o ";

// Reads the current row by column name, so it needs a query built on kKolumnyKontr and a
// successful next(). Amounts are whole hundredths in the database.
TNalezKontrahent kontrahent(const db::SqlQuery &q)
{
    TNalezKontrahent k;
    k.ID = qint32(q.integer(QStringLiteral("id")));
    k.Nazwa = q.text(QStringLiteral("nazwa"));
    k.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
    k.NIP = q.text(QStringLiteral("nip"));
    k.Logo = q.text(QStringLiteral("logo"));
    k.Miejscowosc = q.text(QStringLiteral("miejscowosc"));
    k.DoZaplaty = Currency::fromHundredths(q.integer(QStringLiteral("dozaplaty")));
    k.Termin = q.value(QStringLiteral("termin")).toDate();
    return k;
}

TNalezDok dokument(const db::SqlQuery &q)
{
    TNalezDok d;
    d.ID = qint32(q.integer(QStringLiteral("id")));
    d.NrDok = q.text(QStringLiteral("nrdok"));
    d.Data = q.dateTime(QStringLiteral("data")).date();
    d.Termin = q.value(QStringLiteral("termin")).toDate();
    d.DoZaplaty = Currency::fromHundredths(q.integer(QStringLiteral("resztadozaplaty")));
    d.StanDokumentu = qint32(q.integer(QStringLiteral("stan")));
    d.Wartosc = Currency::fromHundredths(q.integer(QStringLiteral("wartosc")));
    return d;
}

db::TData tData(const QDate &d)
{
    return db::TData{quint8(d.day()), quint8(d.month()), quint16(d.year())};
}

// The parts run from the smallest up, starting with hundredths of a second: 14:05:09.870 becomes
// 87, 9, 5, 14.
db::TCzas tCzas(const QTime &t)
{
    return db::TCzas{quint8(t.msec() / 10), quint8(t.second()), quint8(t.minute()), quint8(t.hour())};
}

} // namespace

TNalez::TNalez(Srodowisko srodowisko) : m_env(std::move(srodowisko)) {}

QString TNalez::TekstZaDuzo()
{
    return QStringLiteral("Kwota zapłaty przewyższa kwotę należności. Podaj niższą kwotę.");
}

// Asked anew at each call and not kept, so a change of user shows in the next rights check and in
// the next payment.
TRecUzytkownikDesc TNalez::uzytkownik() const
{
    return m_env.Uzytkownik ? m_env.Uzytkownik() : UzytkownikDesc();
}

QDateTime TNalez::teraz() const
{
    return (m_env.Zegar ? *m_env.Zegar : systemClock()).now();
}

bool TNalez::MozeBezKP() const
{
    return SprawdzUprawnienia(uzytkownik(), Right::all(30, PrawoBezKP));
}

bool TNalez::MozeKarta() const
{
    return SprawdzUprawnienia(uzytkownik(), Right::all(30, PrawoKarta));
}

// The k.id at the end of the sort keeps contractors with equal keys in a fixed order.
QList<TNalezKontrahent> TNalez::Kontrahenci(TNalezSortKontr sort) const
{
    db::SqlQuery q(m_env.Sesja, QLatin1String(kOtwarte) + QLatin1String(kKolumnyKontr)
                                    + QStringLiteral("group by k.id order by %1, k.id").arg(sortKontr(sort)));
    q.run();
    QList<TNalezKontrahent> out;
    while (q.next())
        out.append(kontrahent(q));
    return out;
}

// Gives nullopt also for an existing contractor who has no open invoice, because the row comes
// from the join with otwarte.
std::optional<TNalezKontrahent> TNalez::Kontrahent(qint32 kontrahID) const
{
    db::SqlQuery q(m_env.Sesja, QLatin1String(kOtwarte) + QLatin1String(kKolumnyKontr)
                                    + QStringLiteral("where k.id = :k group by k.id"));
    q.bind(QStringLiteral(":k"), kontrahID);
    q.run();
    if (!q.next())
        return std::nullopt;
    return kontrahent(q);
}

QList<TNalezDok> TNalez::Dokumenty(qint32 kontrahID, TNalezSortDok sort) const
{
    db::SqlQuery q(m_env.Sesja, QLatin1String(kOtwarte) + QLatin1String(kKolumnyDok)
                                    + QStringLiteral("where o.wlasciciel = :k order by %1, o.id").arg(sortDok(sort)));
    q.bind(QStringLiteral(":k"), kontrahID);
    q.run();
    QList<TNalezDok> out;
    while (q.next())
        out.append(dokument(q));
    return out;
}

// A fully paid invoice is not found here, since kOtwarte keeps only those with a rest above zero;
// zablokuj relies on this to notice one settled in the meantime.
std::optional<TNalezDok> TNalez::Dokument(qint32 dokID) const
{
    db::SqlQuery q(m_env.Sesja, QLatin1String(kOtwarte) + QLatin1String(kKolumnyDok) + QStringLiteral("where o.id = :id"));
    q.bind(QStringLiteral(":id"), dokID);
    q.run();
    if (!q.next())
        return std::nullopt;
    return dokument(q);
}

// Must run inside the caller's transaction, because the row lock lasts only until that ends. With
// nowait a row held by another session raises DbException at once, so two settlements taking the
// same invoices in different orders fail instead of waiting for each other.
std::optional<TNalezDok> TNalez::zablokuj(qint32 dokID) const
{
    // The row is locked first, then read with everything the list shows.
    db::SqlQuery lock(m_env.Sesja, QStringLiteral("select id from nagldokrozch where id = :id for update nowait"));
    lock.bind(QStringLiteral(":id"), dokID);
    lock.run();
    if (!lock.next())
        return std::nullopt;
    return Dokument(dokID);
}

// Paying without a KP needs PrawoBezKP. A card payment needs both a KP and PrawoKarta, so Karta
// without KP is refused whatever rights the user has.
bool TNalez::sprawdzPrawa(const TNalezWplata &w)
{
    // Checked again at saving: the dialog may have been opened under other rights.
    if ((!w.KP && !MozeBezKP()) || (w.Karta && (!w.KP || !MozeKarta()))) {
        m_lastError = RightsRefusalText();
        return false;
    }
    return true;
}

// Takes 'd' as zablokuj read it in the same transaction: the update writes an absolute rest and
// state, so figures read before the lock would overwrite another session's payment. The caller
// ensures that kwota does not exceed d.DoZaplaty.
TNalez::Platnosc TNalez::zaplac(const TNalezDok &d, Currency kwota, const TNalezWplata &w, bool czesciowaUstawia400)
{
    db::SqlQuery pl(m_env.Sesja, QStringLiteral(
        "insert into platnosci (id, nagldokrozchid, wartosc, opis, data, uzytkownikid) "
        "values (0, :dok, :wartosc, :opis, :data, :user) returning id"));
    pl.bind(QStringLiteral(":dok"), d.ID);
    pl.bind(QStringLiteral(":wartosc"), kwota.toHundredths());
    pl.bind(QStringLiteral(":opis"), w.Opis.trimmed());
    pl.bind(QStringLiteral(":data"), QDateTime(w.Data, QTime(0, 0)));
    pl.bind(QStringLiteral(":user"), uzytkownik().ID);
    pl.run();
    pl.next();
    const qint64 reszta = d.DoZaplaty.toHundredths() - kwota.toHundredths();
    qint32 stan = d.StanDokumentu;
    // Full payment drops 0x20, 0x200 and 0x400 and sets 0x10, so a state of 0x420 becomes 0x10.
    // Other bits stay as they were.
    if (reszta <= 0)
        stan = (stan & ~(0x20 | 0x200 | 0x400)) | 0x10;
    else if (czesciowaUstawia400)
        stan |= 0x400;
    db::SqlQuery upd(m_env.Sesja, QStringLiteral(
        "update nagldokrozch set resztadozaplaty = :reszta, standokumentu = :stan where id = :id"));
    upd.bind(QStringLiteral(":reszta"), reszta);
    upd.bind(QStringLiteral(":stan"), stan);
    upd.bind(QStringLiteral(":id"), d.ID);
    upd.run();
    // The id from the returning clause lets a KP position point at this payment.
    return {qint32(pl.integer(QStringLiteral("id"))), d.ID, d.NrDok, kwota};
}

// Runs after zaplac, whose payment ids the positions carry. It throws on failure, so the caller
// never reaches its commit with payments but no KP.
void TNalez::wystawKP(qint32 kontrahID, const QList<Platnosc> &platnosci, const TNalezWplata &w,
                      const QString &odbiorca)
{
    const auto &opisKontrah = db::TKontrahentDAccess::Desc();
    db::SqlQuery k(m_env.Sesja, QStringLiteral("select ") + opisKontrah.selectList()
                                    + QStringLiteral(" from kontrahent where id = :id"));
    k.bind(QStringLiteral(":id"), kontrahID);
    k.run();
    // A contractor gone since the list was read leaves the document's fields empty.
    db::TRecKontrahent kontrah;
    if (k.next())
        opisKontrah.readRow(k, kontrah);
    // Read once, so that the number, date and time of the document come from the same moment even
    // around midnight.
    const QDateTime now = teraz();
    QString nr;
    std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_env.Sesja, m_env.Zegar);
    gen->GetDokNrOK(9, 0, nr, now);

    OldObjectPtr<TeKPKW> kp(new TeKPKW(*m_env.Pula, WlascicielStacja));
    kp->InitNew();
    db::TRecNaglDokKasa &n = *kp->Rec;
    n.NrDok = nr.left(20);
    n.TypDok = 9;
    n.Data = tData(now.date());
    n.Czas = tCzas(now.time());
    n.KontrahID = kontrahID;
    n.KontrahNazwa = kontrah.Nazwa.text();
    n.NIP = kontrah.NIP.text();
    n.REGON = kontrah.REGON.text();
    n.KodPoczt = kontrah.KodPoczt.text();
    n.Miejscowosc = kontrah.Miejscowosc.text();
    n.UlicaNr = kontrah.UlicaNumer.text();
    n.UzytkownikId = uzytkownik().ID;
    n.Odbiorca = odbiorca.left(30);
    n.RodzajTransakcji = w.Karta ? QStringLiteral("Z") : QStringLiteral("X");
    n.KasaID = m_env.BiezacaKasa ? m_env.BiezacaKasa() : eKasaGetID();
    for (const Platnosc &p : platnosci) {
        TePozKPKW *poz = kp->NowaPoz();
        // A description of spaces alone counts as empty, and each position then names its own
        // invoice.
        poz->Rec->Nazwa = w.Opis.trimmed().isEmpty() ? QStringLiteral("Zapłata za FV Nr ") + p.NrDok : w.Opis;
        poz->Rec->Kwota = qint32(p.Kwota.toHundredths());
        poz->Rec->DotyczyDokID = p.DokID;
        poz->Rec->DotyczyTypDokID = 1;
        poz->Rec->PlatnoscID = p.PlatnoscID;
        kp->DodajPoz(poz);
    }
    kp->PrzeliczKwoteRazem();
    if (kp->Insert() != db::DBStatus::Ok)
        throw db::DbException(db::DbError{QString(), kp->LastError()});
}

TNalez::Wynik TNalez::RozliczDok(qint32 dokID, const TNalezWplata &w)
{
    m_lastError.clear();
    // A zero or negative amount ends here, before the rights check and the database.
    if (w.Kwota <= Currency())
        return Wynik::Nic;
    if (!sprawdzPrawa(w))
        return Wynik::Blad;
    try {
        db::Transaction t = db::Transaction::begin(m_env.Sesja);
        const std::optional<TNalezDok> d = zablokuj(dokID);
        if (!d)
            return Wynik::Nic;
        // Compared with the rest just read under the lock, not with what the dialog showed: if 200
        // was shown and 150 has since been paid, 100 is now refused. Paying exactly the rest is
        // allowed.
        if (w.Kwota > d->DoZaplaty) {
            m_lastError = TekstZaDuzo();
            return Wynik::ZaDuzo;
        }
        // The owner has to be read before zaplac: a full payment brings the rest to zero, and the
        // invoice then drops out of otwarte.
        db::SqlQuery wl(m_env.Sesja, QLatin1String(kOtwarte) + QStringLiteral("select wlasciciel from otwarte where id = :id"));
        wl.bind(QStringLiteral(":id"), dokID);
        wl.run();
        wl.next();
        const Platnosc p = zaplac(*d, w.Kwota, w, true);
        if (w.KP)
            wystawKP(qint32(wl.integer(QStringLiteral("wlasciciel"))), {p}, w, w.Odbiorca);
        t.commitOrThrow();
    } catch (const db::DbException &e) {
        // A row locked by someone else gets its own message; other database errors are shown as
        // they come.
        m_lastError = e.error().is(db::OraError::ResourceBusy) ? TekstZablokowany() : QString::fromUtf8(e.what());
        return Wynik::Blad;
    } catch (const std::exception &e) {
        m_lastError = QString::fromUtf8(e.what());
        return Wynik::Blad;
    }
    return Wynik::Zapisano;
}

TNalez::Wynik TNalez::RozliczKontr(qint32 kontrahID, TNalezSortDok sort, const TNalezWplata &w)
{
    m_lastError.clear();
    if (w.Kwota <= Currency())
        return Wynik::Nic;
    if (!sprawdzPrawa(w))
        return Wynik::Blad;
    try {
        db::Transaction t = db::Transaction::begin(m_env.Sesja);
        // This list supplies only the ids and their order; the amounts used below come from the
        // reread under lock.
        const QList<TNalezDok> lista = Dokumenty(kontrahID, sort);
        QList<TNalezDok> zablokowane;
        Currency suma;
        // Every invoice is locked and read again before anything is paid, so
        // the total compared is the one written.
        for (const TNalezDok &d : lista) {
            // An invoice no longer open is skipped, while one locked elsewhere throws and ends the
            // whole settlement.
            if (const std::optional<TNalezDok> z = zablokuj(d.ID)) {
                zablokowane.append(*z);
                suma += z->DoZaplaty;
            }
        }
        // With no open invoice left the sum is zero, so a positive amount ends here as ZaDuzo.
        if (w.Kwota > suma) {
            m_lastError = TekstZaDuzo();
            return Wynik::ZaDuzo;
        }
        Currency reszta = w.Kwota;
        QList<Platnosc> platnosci;
        // Invoices are paid in list order until the money runs out: 120 against rests of 100, 50
        // and 80 pays 100 and 20 and leaves the third untouched.
        for (const TNalezDok &d : zablokowane) {
            if (reszta <= Currency())
                break;
            const Currency p = std::min(d.DoZaplaty, reszta);
            // With false, an invoice paid in part keeps its state bits, unlike in RozliczDok,
            // which adds 0x400.
            platnosci.append(zaplac(d, p, w, false));
            reszta -= p;
        }
        // One KP covers the whole amount, with a position for each invoice that received money.
        if (w.KP)
            wystawKP(kontrahID, platnosci, w, w.Odbiorca.trimmed());
        t.commitOrThrow();
    } catch (const db::DbException &e) {
        m_lastError = e.error().is(db::OraError::ResourceBusy) ? TekstZablokowany() : QString::fromUtf8(e.what());
        return Wynik::Blad;
    } catch (const std::exception &e) {
        m_lastError = QString::fromUtf8(e.what());
        return Wynik::Blad;
    }
    return Wynik::Zapisano;
}

} // namespace vask::cash
