/*
 * Reads articles and stock batches for re-pricing and writes a new gross price or expiry date
 * back. Both price changes take one path: refuse a price-locked item, take the record lock, open a
 * transaction, fill a TdmPrzeceny document, update the tables, save the document, commit. They
 * share m_przecenaID, so PrzecenaID describes the latest attempt. ZmienTermin and the barcode
 * lookup stand apart from that path.
 */
#include "goods/prices/zmcenart.h"

#include "core/ui/numericeditlogic.h"
#include "db/records/recordfamily.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/prices/dmprzeceny.h"

#include <QSqlRecord>

namespace vask::goods {

namespace {

const QString kCaptionBlokady = QStringLiteral("Komunikat");

} // namespace

// ZmienTermin stores the zero date, not null, for a batch without expiry, so testing isValid alone
// would show that date as a real term.
bool TPartiaWiersz::Bezterminowo() const
{
    return !DataWaznosci.isValid() || DataWaznosci.date().year() < 1900;
}

// Puts the purchase price on the sales unit before comparing. Bought at 50.00 with Wielkosc 10, a
// unit costs 5.00; against a CenaNetto of 6.00 the markup is (6.00 - 5.00) * 100 / 5.00 = 20
// percent.
Currency TPartiaWiersz::NarzutNetto() const
{
    Currency p = CenaZakupu;
    // Without a conversion row Wielkosc is 0; the price then stands undivided.
    if (Wielkosc > 0)
        p = p.dividedBy(Currency::fromInt(Wielkosc));
    // Partie delivers a missing purchase price as 0, so the second test keeps the divisor below
    // above zero. Selling at or under cost gives 0, not a negative markup.
    if (!(CenaNetto > p) || !(p > Currency()))
        return Currency();
    return (CenaNetto - p).mulDiv(Currency::fromInt(100), p);
}

QString TPartiaWiersz::NarzutNettoTekst() const
{
    return numtext::formatCurrency(NarzutNetto(), QStringLiteral(",0.00")) + QStringLiteral(" %");
}

QString TPartiaWiersz::TerminTekst() const
{
    return Bezterminowo() ? QStringLiteral("-") : DataWaznosci.toString(QStringLiteral("yy-MM-dd"));
}

QString TPartiaWiersz::DataPowstaniaTekst() const
{
    return DataPowstania.toString(QStringLiteral("yy-MM-dd HH:mm"));
}

// With no manager passed, the global one is read once, here. It may be null too, so the price
// changes test m_manager before locking.
TModulZmianyCenArt::TModulZmianyCenArt(QSqlDatabase session, qint32 TerminalID, TKomunikatyCen k,
                                       db::TOraDBManager *manager, const Clock *clock)
    : m_db(std::move(session)), m_terminalID(TerminalID), m_k(std::move(k)),
      m_manager(manager ? manager : db::DBManager), m_clock(clock)
{
}

std::vector<TArtykulWiersz> TModulZmianyCenArt::Artykuly(Porzadek porzadek) const
{
    // Three fixed forms: only the price, the filter and the order differ.
    QString sql = QStringLiteral("select pt.id, pt.nazwa, pt.indtow, coalesce(pt.opcje, 0) as opcje, "
                                 "m.nazwaskr as jednsprzed, ");
    // The subquery takes the oldest batch with stock, id settling equal dates. No such batch, or a
    // null price in it, falls back to the goods record's price, and a null there to 0.
    if (porzadek == Domyslny)
        sql += QStringLiteral("coalesce((select pm.cenasprzedazy from pozmag pm where pm.poztowid = pt.id and pm.ilosc > 0 "
                              "order by pm.datapowstania, pm.id limit 1), pt.cenasprzedazy, 0) as cena ");
    else
        sql += QStringLiteral("coalesce(pt.cenasprzedazy, 0) as cena ");
    // The left join keeps an article without a sales unit in the list. SetOnKodKresk filters by
    // the same three kinds, so the two lists must change together.
    sql += QStringLiteral("from poztow pt left join miary m on m.id = pt.jednsprzedid where pt.typpoztow in (2, 4, 32) ");
    if (porzadek == Domyslny)
        sql += QStringLiteral("and coalesce(pt.aktywny, 0) <> 0 ");
    sql += porzadek == WgIndeksu ? QStringLiteral("order by pt.indtow, pt.id") : QStringLiteral("order by pt.nazwa, pt.id");
    db::SqlQuery q(m_db, sql);
    q.run();
    // Every article is a row: the columns are found once.
    const QSqlRecord kolumny = q.record();
    const auto kolumna = [&kolumny](const char *nazwa) { return kolumny.indexOf(QLatin1String(nazwa)); };
    const int cId = kolumna("id"), cNazwa = kolumna("nazwa"), cIndTow = kolumna("indtow"), cOpcje = kolumna("opcje"),
              cJednSprzed = kolumna("jednsprzed"), cCena = kolumna("cena");
    std::vector<TArtykulWiersz> out;
    while (q.next()) {
        TArtykulWiersz w;
        w.ID = qint32(q.integer(cId));
        w.Nazwa = q.text(cNazwa);
        w.IndTow = q.text(cIndTow);
        w.Opcje = q.integer(cOpcje);
        w.JednSprzed = q.text(cJednSprzed);
        w.CenaSprz = qint32(q.integer(cCena));
        out.push_back(w);
    }
    return out;
}

// Rows come oldest first, in the order Artykuly uses to choose the batch for its default price.
// The left joins keep a batch that lacks a warehouse, VAT rate, unit or receipt line; the missing
// numbers become 0.
std::vector<TPartiaWiersz> TModulZmianyCenArt::Partie(qint32 PozTowID) const
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select pm.id, pm.datapowstania, mg.nazwa as magazyn, pm.ilosc, coalesce(pm.cenasprzedazy, 0) as cenasprzedazy, "
        "coalesce(v.wartosc, 0) as vat, mi.nazwaskr as jednsprzed, coalesce(pd.cenajed, 0) as cenajed, "
        "coalesce((select mz.wielkosc from miaryzal mz where mz.jedzakid = pd.jedzakupuid "
        "and mz.jedsprzedid = pm.jedsprzedid order by mz.id limit 1), 0) as wielkosc, pm.datawaznosci "
        "from pozmag pm join poztow pt on pt.id = pm.poztowid left join magazyny mg on mg.id = pm.magazynid "
        "left join vat v on v.id = pt.vatid left join miary mi on mi.id = pm.jedsprzedid "
        "left join pozdokprzych pd on pd.id = pm.pozdokprzychid "
        "where pm.poztowid = :id and pm.ilosc > 0 order by pm.datapowstania, pm.id"));
    q.bind(QStringLiteral(":id"), PozTowID);
    q.run();
    std::vector<TPartiaWiersz> out;
    while (q.next()) {
        TPartiaWiersz w;
        w.ID = qint32(q.integer(QStringLiteral("id")));
        w.DataPowstania = q.dateTime(QStringLiteral("datapowstania"));
        w.Magazyn = q.text(QStringLiteral("magazyn"));
        w.Ilosc = q.currency(QStringLiteral("ilosc"));
        w.CenaSprzedazy = qint32(q.integer(QStringLiteral("cenasprzedazy")));
        // The rate is held in hundredths of a per cent.
        const Currency vat = Currency::fromHundredths(q.integer(QStringLiteral("vat")));
        // Net is gross with the VAT divided out, kept to 2 decimals. A stored price of 1230 and a
        // rate of 2300 give 12.30 * 100 / (100 + 23.00) = 10.00.
        w.CenaNetto = Currency::fromHundredths(w.CenaSprzedazy)
                          .mulDiv(Currency::fromInt(100), Currency::fromInt(100) + vat, 2);
        w.JednSprzed = q.text(QStringLiteral("jednsprzed"));
        // The receipt line's unit price is held in hundredths, with decimals.
        w.CenaZakupu = q.currency(QStringLiteral("cenajed")).hundredthsToValue();
        w.Wielkosc = qint32(q.integer(QStringLiteral("wielkosc")));
        if (!q.isNull(QStringLiteral("datawaznosci")))
            w.DataWaznosci = q.dateTime(QStringLiteral("datawaznosci"));
        out.push_back(w);
    }
    return out;
}

// An item that does not exist counts as not locked, and so does a null opcje, read as 0, unless
// CenaZablokowana says otherwise for 0.
bool TModulZmianyCenArt::cenaZablokowana(qint32 PozTowID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(opcje, 0) from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), PozTowID);
    q.run();
    return q.next() && CenaZablokowana(q.integer(0));
}

bool TModulZmianyCenArt::ZmienCeneWszystkichPozMag(qint32 PozTowID, qint32 Cena)
{
    // Cleared before the first exit, so a refused or failed change does not leave the previous
    // document's number behind.
    m_przecenaID = 0;
    if (cenaZablokowana(PozTowID))
        return false;
    if (!m_manager)
        throw db::DbException(db::DbError{QString(), QStringLiteral("brak menedżera bazy danych")});
    // Declared before the transaction and therefore destroyed after it: the lock object lives
    // until the transaction object is gone, also when an exception unwinds the method.
    TBlokadaPozTow blokada(*m_manager, PozTowID, m_terminalID, m_k, kCaptionBlokady);
    db::Transaction tx = db::Transaction::begin(m_db);
    TdmPrzeceny przecena(m_clock);
    przecena.SetOraSession(m_db);
    przecena.RozpocznijPrzecene(false);
    // Runs ahead of both updates because the document takes the old prices from the batches;
    // afterwards old and new would be equal.
    przecena.PrzecenPozTow(PozTowID, Cena);
    db::SqlQuery pt(m_db, QStringLiteral("update poztow set cenasprzedazy = :cena where id = :id"));
    pt.bind(QStringLiteral(":cena"), Cena).bind(QStringLiteral(":id"), PozTowID);
    pt.run();
    db::SqlQuery pm(m_db, QStringLiteral("update pozmag set cenasprzedazy = :cena where poztowid = :id and ilosc > 0"));
    pm.bind(QStringLiteral(":cena"), Cena).bind(QStringLiteral(":id"), PozTowID);
    pm.run();
    przecena.TypPrzeceny = TypPrzecenyZmianaCeny;
    // Another result leaves m_przecenaID at 0, and the price updates are still committed.
    if (przecena.ZapiszPrzecene() == 0)
        m_przecenaID = przecena.ZapisanyID();
    tx.commitOrThrow();
    return true;
}

bool TModulZmianyCenArt::ZmienCenePozMag(qint32 PozTowID, qint32 PozMagID, qint32 Cena)
{
    m_przecenaID = 0;
    if (cenaZablokowana(PozTowID))
        return false;
    if (!m_manager)
        throw db::DbException(db::DbError{QString(), QStringLiteral("brak menedżera bazy danych")});
    TBlokadaPozTow blokada(*m_manager, PozTowID, m_terminalID, m_k, kCaptionBlokady);
    db::Transaction tx = db::Transaction::begin(m_db);
    // Matching on both ids makes a batch of another item look like a missing one, which ends in
    // false with nothing written. The old price must be read here, before the update below
    // overwrites it.
    db::SqlQuery pm(m_db, QStringLiteral("select pm.ilosc, coalesce(pm.cenasprzedazy, 0) as cenasprzedazy, "
                                         "coalesce(pm.jedsprzedid, 0) as jedsprzedid, pt.nazwa, pt.pozmagid "
                                         "from pozmag pm left join poztow pt on pt.id = pm.poztowid "
                                         "where pm.id = :id and pm.poztowid = :poztow"));
    pm.bind(QStringLiteral(":id"), PozMagID).bind(QStringLiteral(":poztow"), PozTowID);
    pm.run();
    if (!pm.next())
        return false;
    const Currency ilosc = pm.currency(QStringLiteral("ilosc"));
    const qint32 stara = qint32(pm.integer(QStringLiteral("cenasprzedazy")));
    // The goods record names its current batch in pozmagid. If that is 7, re-pricing batch 7 also
    // moves the goods record's price, while re-pricing batch 8 leaves it alone.
    const bool biezaca = !pm.isNull(QStringLiteral("pozmagid")) && pm.integer(QStringLiteral("pozmagid")) == PozMagID;
    TdmPrzeceny przecena(m_clock);
    przecena.SetOraSession(m_db);
    przecena.RozpocznijPrzecene(false);
    // A batch without stock, or one already at Cena, adds no document line; the update below runs
    // regardless.
    if (ilosc > Currency() && stara != Cena)
        przecena.PrzecenPozTowIlosc(PozTowID, stara, Cena, ilosc, PozMagID,
                                    qint32(pm.integer(QStringLiteral("jedsprzedid"))), pm.text(QStringLiteral("nazwa")));
    db::SqlQuery upd(m_db, QStringLiteral("update pozmag set cenasprzedazy = :cena where id = :id"));
    upd.bind(QStringLiteral(":cena"), Cena).bind(QStringLiteral(":id"), PozMagID);
    upd.run();
    if (biezaca) {
        db::SqlQuery pt(m_db, QStringLiteral("update poztow set cenasprzedazy = :cena where id = :id"));
        pt.bind(QStringLiteral(":cena"), Cena).bind(QStringLiteral(":id"), PozTowID);
        pt.run();
    }
    przecena.TypPrzeceny = TypPrzecenyZmianaCeny;
    if (przecena.ZapiszPrzecene() == 0)
        m_przecenaID = przecena.ZapisanyID();
    tx.commitOrThrow();
    return true;
}

void TModulZmianyCenArt::ZmienTermin(qint32 PozMagID, bool Bezterminowo, const QDate &termin)
{
    db::SqlQuery q(m_db, QStringLiteral("update pozmag set datawaznosci = :data where id = :id"));
    // The day is stored as its midnight; termin is ignored when Bezterminowo is set.
    q.bind(QStringLiteral(":data"), Bezterminowo ? db::ZeroDateTime() : QDateTime(termin, QTime(0, 0)));
    q.bind(QStringLiteral(":id"), PozMagID);
    q.run();
}

// Two lookups tell an unknown code from one that belongs to something outside this list. A fuel's
// code finds nothing in the first and a row in the second, so the result is 0 without a message.
// If a code is entered twice, the lowest k.id wins.
qint32 TModulZmianyCenArt::SetOnKodKresk(const QString &aKodKresk)
{
    db::SqlQuery q(m_db, QStringLiteral("select k.recid from kodkreskowy k join poztow pt on pt.id = k.recid "
                                        "where k.tableid = 2 and k.kodkresk = :kod and pt.typpoztow in (2, 4, 32) "
                                        "order by k.id limit 1"));
    q.bind(QStringLiteral(":kod"), aKodKresk);
    q.run();
    if (q.next())
        return qint32(q.integer(0));
    // A code of a fuel or a service is not in this list either: the list stays.
    db::SqlQuery any(m_db, QStringLiteral("select 1 from kodkreskowy where tableid = 2 and kodkresk = :kod"));
    any.bind(QStringLiteral(":kod"), aKodKresk);
    any.run();
    if (!any.next())
        m_k.Pokaz(QStringLiteral("Informacja"),
                  QStringLiteral("Odczytany kod kreskowy nie jest przypisany do żadnego artykułu!"));
    return 0;
}

} // namespace vask::goods
