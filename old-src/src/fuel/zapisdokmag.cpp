/*
 * Saves warehouse receipts (PN) and issues (RN): headers, lines, batches and the stock totals of
 * the goods. One TZapisDokMag object is one save, and its Dane carries the header ids, line
 * counters and transaction numbers from call to call. Rozpocznij has to come before the first
 * Rozchod, which stamps the numbers on its rows; Przychod and Rozchod then run once a line, and
 * Zamknij comes last to give the documents their numbers. Errors leave as exceptions, and these
 * steps open no transaction of their own, so undoing rows already written is up to the caller.
 */
#include "fuel/zapisdokmag.h"

#include "core/util/rounding.h"
#include "db/records/odadokprzych.h"
#include "db/records/odadokrozch.h"
#include "db/records/odauwagi.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "fuel/dmkorekty.h"
#include "sales/doccorrdict.h"
#include "sales/efakturasprzedazy.h"
#include "sales/salestables.h"

#include <QHash>

#include <stdexcept>

namespace vask::fuel {

namespace {

const QString kZakleszczeniePartii = QStringLiteral("Pozycje magazynowe - zablokowanew zasoby. Spróbój ponownie.");
const QString kCzasOczekiwaniaPartii =
    QStringLiteral("Pozycje magazynowe - przekroczono czas oczekiwania na zapis. Spróbój ponownie.");
// Counts the first attempt too: 50 attempts have 49 pauses of 100 ms between them, about 4.9 s
// besides the time the attempts take.
constexpr int kProbyPartii = 50;
constexpr quint32 kPrzerwaProbyPartiiMs = 100;

[[noreturn]] void bladZapisuDokMag(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// Draws a number with the bare pattern "%n", so that the text can be read back as an integer. The
// draw counts only when ReleaseOKEx confirms it with 1; a text that is not a number gives 0.
qint32 nowyNumerTransakcji(db::TDokNrGen &gen, quint16 podtyp)
{
    QString tekst;
    qint32 id = 0;
    gen.GetDokNrEx(kNumeracjaTransakcji, podtyp, QStringLiteral("%n"), tekst, id);
    if (gen.ReleaseOKEx(QStringLiteral("%n"), tekst, id) != 1)
        bladZapisuDokMag(QStringLiteral("Nie można pobrać numeru transakcji."));
    bool ok = false;
    const qint32 nr = tekst.trimmed().toInt(&ok);
    return ok ? nr : 0;
}

QString nowyNumerDokumentu(db::TDokNrGen &gen, quint16 typ, quint16 podtyp)
{
    QString nr;
    if (!gen.GetNewDokNr(typ, podtyp, nr))
        bladZapisuDokMag(QStringLiteral("Nie można pobrać numeru dokumentu."));
    // The number is limited to 20 characters before it goes into a header.
    return nr.left(20);
}

} // namespace

// The constructor fills this as an aggregate, so db, dm and opis must remain the first three
// members in this order. dm is held by reference and must outlive the save.
struct TZapisDokMag::Dane
{
    QSqlDatabase db;
    TdmKorekty &dm;
    TDokMagOpis opis;

    qint32 nrTransakcji = 0, nrTransakcjiWlasc = 0;
    qint32 lpRozch = 0, lpRozchWlasc = 0, lpPrzych = 0;
    qint32 rnID = 0, rnWlascID = 0, pnID = 0;

    db::StatementCache &zap() { return dm.Zapytania(); }

    // The statements' texts, made once a save: thousands of batch rows reuse them.
    QHash<QString, QString> teksty = {};

    template <class F>
    const QString &tekst(const QString &klucz, F utworz)
    {
        // The keys start with a letter for the kind of statement (s, i, n, u), because one table
        // can have several texts here; updates add their column list. The returned reference
        // points into the hash, so it is to be used before another text is inserted.
        auto it = teksty.find(klucz);
        if (it == teksty.end())
            it = teksty.insert(klucz, utworz());
        return *it;
    }

    // Reads one row by id. When there is none it returns false and leaves the record as it was, so
    // callers must check the result.
    template <class R>
    bool wiersz(const db::TableDesc<R> &opisT, const QString &tabela, qint32 id, R &rekord)
    {
        db::SqlQuery &q = zap().query(db, tekst(QStringLiteral("s ") + tabela, [&] {
            return QStringLiteral("select %1 from %2 where id = :id").arg(opisT.selectList(), tabela);
        }));
        q.bind(QStringLiteral(":id"), id).run();
        if (!q.next())
            return false;
        opisT.readRow(q, rekord);
        return true;
    }

    // A new row; the ID inserted as 0 takes the table's next one, read back.
    template <class R>
    void wstaw(const db::TableDesc<R> &opisT, const QString &tabela, R &rekord)
    {
        db::SqlQuery &q =
            zap().query(db, tekst(QStringLiteral("i ") + tabela, [&] { return opisT.insertStatement(tabela); }));
        opisT.bindRow(q, rekord);
        q.run();
        // The insert is expected to return the stored row; no row counts as a failed save. Reading
        // it back gives the record its ID, which the dependent rows need.
        if (!q.next())
            bladZapisuDokMag(QStringLiteral("Nie zapisano wiersza tabeli %1.").arg(tabela));
        opisT.readRow(q, rekord);
    }

    // A new row nobody reads back (the batch links, thousands a save).
    template <class R>
    void dopisz(const db::TableDesc<R> &opisT, const QString &tabela, const R &rekord)
    {
        db::SqlQuery &q =
            zap().query(db, tekst(QStringLiteral("n ") + tabela, [&] { return opisT.insertOnlyStatement(tabela); }));
        opisT.bindRow(q, rekord);
        q.run();
    }

    // Writes only the named columns, so a record with just those fields and its ID filled in is
    // enough.
    template <class R>
    void zmien(const db::TableDesc<R> &opisT, const QString &tabela, const R &rekord, const QStringList &kolumny)
    {
        db::SqlQuery &q = zap().query(db, tekst(QStringLiteral("u %1 %2").arg(tabela, kolumny.join(QLatin1Char(' '))),
                                                [&] { return opisT.updateStatement(tabela, kolumny); }));
        opisT.bindColumns(q, rekord, kolumny);
        q.run();
    }

    // Adds signed changes inside the database instead of storing totals computed here, so no
    // earlier read can go stale. Receipts pass positive amounts and issues negative ones.
    void stanTowaru(qint32 id, Currency glob, Currency magSp)
    {
        db::SqlQuery &q = zap().query(
            db, QStringLiteral("update poztow set stanaktglob = stanaktglob + :g, stanaktmagsp = stanaktmagsp + :m "
                               "where id = :id"));
        q.bind(QStringLiteral(":g"), glob).bind(QStringLiteral(":m"), magSp).bind(QStringLiteral(":id"), id).run();
    }

    // A batch decreased only while it still holds the quantity.
    void zdejmijZPartii(qint32 partia, Currency ilosc, const QString &nazwa)
    {
        db::SqlQuery &q = zap().query(
            db, QStringLiteral("update pozmag set ilosc = ilosc - :q where id = :id and ilosc >= :q"));
        q.bind(QStringLiteral(":q"), ilosc).bind(QStringLiteral(":id"), partia).run();
        // The test and the subtraction are one statement. If a batch was read with 8 but now holds
        // 5, taking 6 matches no row, and the save stops instead of leaving -1.
        if (q.numRowsAffected() != 1)
            bladZapisuDokMag(QStringLiteral("Partia towaru %1 nie ma już ilości do rozchodu. Dokument nie został zapisany.")
                     .arg(nazwa));
    }

    qint32 naglowekRN(const sales::TSalesTables &tab, qint32 nr)
    {
        db::TRecNaglDokRozch n;
        n.TypDok = kTypDokRN;
        // A single space holds the place of the number until Zamknij writes the real one.
        n.NrDok = QStringLiteral(" ");
        n.Data = n.DataSprzedazy = db::DateTimeToData(opis.Teraz);
        n.Czas = n.CzasSprzedazy = db::DateTimeToCzas(opis.Teraz);
        n.UzytkownikId = opis.UzytkownikID;
        n.StanDokumentu = 16;
        n.TypTransakcji = opis.TypTransakcjiRozch;
        n.NrTransakcji = nr;
        n.MPK = opis.NrDecyzji;
        n.NrKartaKierowca = opis.ZnakRozch;
        n.KodKoszt = opis.ZnakRozch;
        n.KasaID = opis.KasaID;
        n.OddzialMagazynID = opis.OddzialMagazynID;
        wstaw(db::TNaglDokRozchDAccess::Desc(), tab.NaglDokRozch, n);
        return n.ID;
    }
};

TZapisDokMag::TZapisDokMag(const QSqlDatabase &db, TdmKorekty &dm, TDokMagOpis opis)
    : d(new Dane{db, dm, std::move(opis)})
{
}

TZapisDokMag::~TZapisDokMag() = default;

qint32 TZapisDokMag::PNID() const
{
    return d->pnID;
}

// Waits until no listed item is locked by another owner, then tries to lock them all in one
// transaction. There is no limit on the number of rounds: it ends with success or an exception,
// and czekaj sets the pace of the waiting.
void TZapisDokMag::ZablokujTowary(const QSqlDatabase &db, db::TOraDBManager &m, const QList<qint32> &towary,
                                  qint32 wlasciciel, const std::function<void()> &czekaj)
{
    const auto zajete = [&] {
        for (qint32 t : towary)
            if (m.IsLockedByOther(kTabelaPozTow, t, wlasciciel))
                return true;
        return false;
    };
    for (;;) {
        while (zajete())
            czekaj();
        // All of them or none: a pass that finds one taken meanwhile leaves
        // nothing behind while it waits again.
        db::Transaction tx(db);
        bool wszystkie = tx.isActive();
        for (qint32 t : towary) {
            if (!wszystkie)
                break;
            wszystkie = m.LockRecord(kTabelaPozTow, t, wlasciciel);
        }
        // The items are checked again after the commit, because another owner may have locked one
        // at the same time. In that case this side gives its locks up and starts over.
        if (wszystkie && tx.commit() && !zajete())
            return;
        // The locks may already be committed here, where a rollback no longer removes them, so
        // they are released one by one.
        if (wszystkie)
            ZwolnijTowary(m, towary, wlasciciel);
        tx.rollback();
    }
}

void TZapisDokMag::ZwolnijTowary(db::TOraDBManager &m, const QList<qint32> &towary, qint32 wlasciciel)
{
    for (qint32 t : towary)
        m.UnlockRecord(kTabelaPozTow, t, wlasciciel);
}

// Returns normally once PozTowForUpdate has succeeded for the items. A DbException that remains
// after the retries becomes one of two messages for the user: a deadlock has its own, the others
// are reported as a timeout.
void TZapisDokMag::ZablokujPartie(const QSqlDatabase &db, TdmKorekty &dm, const QList<qint32> &towary,
                                  const Clock &zegar, int *proby)
{
    db::BusyRetry ponow;
    // The first attempt is not a retry, hence one less.
    ponow.retries = kProbyPartii - 1;
    ponow.beforeRetry = [&](const db::DbException &, int n) {
        if (proby)
            *proby = n + 1;
        zegar.waitMs(kPrzerwaProbyPartiiMs);
    };
    if (proby)
        *proby = 1;
    try {
        db::retryOnBusy(db, ponow, [&] {
            const db::DbError e = dm.PozTowForUpdate(towary);
            // PozTowForUpdate returns its error as a value, while the retry works with exceptions;
            // without this throw a failed lock would count as success.
            if (e.isError())
                throw db::DbException(e);
        });
        return;
    } catch (const db::DbException &e) {
        if (e.error().is(db::OraError::Deadlock))
            bladZapisuDokMag(kZakleszczeniePartii);
    }
    bladZapisuDokMag(kCzasOczekiwaniaPartii);
}

void TZapisDokMag::Rozpocznij(db::TDokNrGen &gen)
{
    // Both numbers are drawn at once, before it is known which kinds of issue lines will come:
    // subtype 0 for ordinary lines and 1 for the owner's.
    d->nrTransakcji = nowyNumerTransakcji(gen, 0);
    d->nrTransakcjiWlasc = nowyNumerTransakcji(gen, 1);
}

db::TRecPozTow TZapisDokMag::Towar(qint32 id)
{
    db::TRecPozTow t;
    if (!d->wiersz(db::TPozTowDAccess::Desc(), QStringLiteral("poztow"), id, t))
        bladZapisuDokMag(QStringLiteral("Brak artykułu o identyfikatorze %1.").arg(id));
    return t;
}

db::TRecVAT TZapisDokMag::Stawka(qint32 vatID)
{
    db::TRecVAT v;
    if (!d->wiersz(db::TVATDAccess::Desc(), QStringLiteral("vat"), vatID, v))
        bladZapisuDokMag(QStringLiteral("Brak stawki VAT o identyfikatorze %1.").arg(vatID));
    return v;
}

// 0 means that the item has no unit relation. Where one is set, a size that is not positive stops
// the save, so callers can tell the two cases apart.
qint32 TZapisDokMag::WielkoscRelacji(const db::TRecPozTow &t)
{
    if (t.RelJedZJedSpID == 0)
        return 0;
    const qint32 w = d->dm.GetWielkoscMiaryzal(t.ID);
    if (w <= 0)
        bladZapisuDokMag(QStringLiteral("Brak relacji jednostek artykułu %1.").arg(QString(t.Nazwa)));
    return w;
}

// Records one receipt line and the batch it creates. The first call also inserts the header, and
// later calls reuse its ID from Dane. The order follows the keys: the line needs the header's ID,
// and the batch needs the line's. The returned batch carries its new ID.
db::TRecPozMag TZapisDokMag::Przychod(const TLiniaPrzychodu &l, const db::TRecPozTow &t)
{
    const TDokMagOpis &o = d->opis;
    if (d->pnID == 0) {
        db::TRecNaglDokPrzych h;
        h.NrDok = QStringLiteral(" ");
        h.TypDok = kTypDokPN;
        h.UzytkownikID = o.UzytkownikID;
        h.StanDokumentu = 4;
        h.Data = db::DateTimeToData(o.Teraz);
        h.Czas = db::DateTimeToCzas(o.Teraz);
        h.TypTransakcji = o.TypTransakcjiPrzych;
        h.TransDesc = o.ZnakPrzych;
        h.OdbiorcaDok = o.NrDecyzji;
        h.OddzialMagazynID = o.OddzialMagazynID;
        d->wstaw(db::TNaglDokPrzychDAccess::Desc(), QStringLiteral("nagldokprzych"), h);
        d->pnID = h.ID;
    }
    const db::TRecVAT vat = Stawka(t.VATID);
    db::TRecPozDokPrzych poz;
    poz.Lp = qint16(++d->lpPrzych);
    poz.NaglDokPrzychID = d->pnID;
    poz.PozTowID = l.PozTowID;
    poz.EAN = QString(t.KodKresk);
    poz.Ilosc = l.Ilosc;
    poz.IloscSprz = l.IloscSprz;
    poz.IloscPoK = l.IloscPoK;
    poz.IloscPoKSprz = l.IloscPoKSprz;
    poz.JedZakupuID = t.JednZakupuID;
    poz.JedSprzID = t.JednSprzedID;
    poz.VatID = t.VATID;
    poz.VatProcent = vat.Wartosc;
    poz.VatSymbol = vat.Symbol;
    poz.CenaJed = l.CenaJed;
    poz.CenaSprzed = l.CenaSprzed;
    poz.ZakupNetto = l.ZakupNetto;
    d->wstaw(db::TPozDokPrzychDAccess::Desc(), QStringLiteral("pozdokprzych"), poz);

    db::TRecPozMag b;
    b.PozTowId = l.PozTowID;
    b.PozDokPrzychId = poz.ID;
    b.JedSprzedId = t.JednSprzedID;
    // A new batch is untouched, so its current and initial quantities are equal. Both are in sale
    // units, as is the stock change below.
    b.Ilosc = b.IloscPoczatkowa = l.IloscSprz;
    b.MagazynId = l.MagazynID;
    b.CenaSprzedazy = l.CenaSprzed;
    b.DataPowstania = db::DateTimeToData(o.Teraz);
    b.CzasPowstania = db::DateTimeToCzas(o.Teraz);
    d->wstaw(db::TPozMagDAccess::Desc(), QStringLiteral("pozmag"), b);

    // A negative sales warehouse means that every warehouse counts as one. With sales warehouse 2,
    // a receipt of 10 into warehouse 3 raises the global stock by 10 and the sales stock by 0.
    const bool magSp = l.MagazynSprzedazy < 0 || l.MagazynSprzedazy == l.MagazynID;
    d->stanTowaru(l.PozTowID, l.IloscSprz, magSp ? l.IloscSprz : Currency());
    if (l.UstawCeny) {
        // Two texts are needed because :pm exists only in the first; it is bound below under the
        // same condition.
        db::SqlQuery &q = d->zap().query(
            d->db, l.UstawPozMag
                       ? QStringLiteral("update poztow set cenasprzedazy = :cs, cenazakupu = :cz, pozmagid = :pm "
                                        "where id = :id")
                       : QStringLiteral("update poztow set cenasprzedazy = :cs, cenazakupu = :cz where id = :id"));
        q.bind(QStringLiteral(":cs"), l.CenaSprzed).bind(QStringLiteral(":cz"), l.CenaZakupuTowaru);
        if (l.UstawPozMag)
            q.bind(QStringLiteral(":pm"), b.ID);
        q.bind(QStringLiteral(":id"), l.PozTowID).run();
    }
    return b;
}

// Records one issue line and takes its quantity from the given batches in list order. The
// transaction row comes first, since both the document line and the batch links refer to its ID.
// Returns what was taken from each batch.
QList<TPobranie> TZapisDokMag::Rozchod(const TLiniaRozchodu &l, const db::TRecPozTow &t)
{
    const TDokMagOpis &o = d->opis;
    const sales::TSalesTables &tab = sales::SalesTables(l.Wlasciciela ? 1 : 0);
    // A reference into Dane, so the header created for the first line is kept for the next ones.
    // Ordinary and owner's lines have separate headers, counters and tables.
    qint32 &nagl = l.Wlasciciela ? d->rnWlascID : d->rnID;
    const qint32 nr = l.Wlasciciela ? d->nrTransakcjiWlasc : d->nrTransakcji;
    const qint32 lp = l.Wlasciciela ? ++d->lpRozchWlasc : ++d->lpRozch;
    if (nagl == 0)
        nagl = d->naglowekRN(tab, nr);
    const db::TRecVAT vat = Stawka(t.VATID);
    // A negative price means none was given: the first batch's price is used, or the item's own
    // when there are no batches. Zero is a real price: -1 with a first batch at 599 gives 599,
    // while 0 stays 0.
    const qint32 cena = l.Cena >= 0            ? l.Cena
                        : !l.Partie.isEmpty() ? l.Partie.first().CenaSprzedazy
                                              : t.CenaSprzedazy;
    const qint32 jednostka = l.Partie.isEmpty() ? t.JednSprzedID : l.Partie.first().JedSprzedId;

    db::TRecPozTrSprz tr;
    tr.Numer = nr;
    tr.TypDok = kTypDokRN;
    tr.PozTowID = l.PozTowID;
    tr.Ilosc = l.Ilosc;
    tr.CenaJedn = cena;
    tr.JedSprzedID = jednostka;
    tr.VatWartProc = vat.Wartosc;
    tr.VatSymbol = vat.Symbol;
    tr.UzytkownikID = o.UzytkownikID;
    tr.Data = db::DateTimeToData(o.Teraz);
    tr.Czas = db::DateTimeToCzas(o.Teraz);
    tr.TypTransakcji = o.TypTransakcjiRozch;
    tr.EAN = QString(t.KodKresk);
    d->wstaw(db::TPozTrSprzDAccess::Desc(), tab.PozTrSprz, tr);

    db::TRecPozDokRozch poz;
    poz.Lp = qint16(lp);
    poz.PozTransakcID = tr.ID;
    poz.NaglDokRozchID = nagl;
    poz.PozTowID = l.PozTowID;
    poz.PozTowNazwa = QString(t.Nazwa);
    poz.SWW = QString(t.SWW);
    poz.Ilosc = l.Ilosc;
    poz.VatWartProc = vat.Wartosc;
    poz.VatSymbol = vat.Symbol;
    poz.CenaJed = poz.CenaJednPrzedRabatem = cena;
    poz.JedSprzedId = jednostka;
    // The quantity times the price, rounded half up to whole hundredths.
    const __int128 dzielnik = __int128(o.IloscWSetnych ? 100 : 1) * Currency::kScale;
    // The raw quantity carries Currency's scale, which the divisor removes, with a further 100
    // when quantities are in hundredths. For 1250 hundredths at 599 this is 1250 x 599 / 100 =
    // 7487.5, stored as 7488. The 128-bit product keeps the multiplication from overflowing before
    // the division.
    poz.Kwota = qint32(ZaokrIntRatio(__int128(l.Ilosc.raw()) * cena, dzielnik));
    poz.EAN = QString(t.KodKresk);
    d->wstaw(db::TPozDokRozchDAccess::Desc(), tab.PozDokRozch, poz);

    QList<TPobranie> wziete;
    // q is what remains to be taken, while glob and magSp collect the stock changes as negative
    // sums. Issuing 10 from batches of 4 and 8 takes 4 and then 6, and glob ends at -10.
    Currency q = l.Ilosc, glob, magSp;
    for (const db::TRecPozMag &partia : l.Partie) {
        if (q <= Currency())
            break;
        const Currency czesc = std::min(q, partia.Ilosc);
        // An empty or negative batch is passed over; taking its quantity would leave q unchanged
        // or even raise it.
        if (czesc <= Currency())
            continue;
        db::TRecPozTrPozMag link;
        link.PozMagID = partia.ID;
        link.PozTrID = tr.ID;
        link.Ilosc = czesc;
        d->dopisz(db::TPozTrPozMagDAccess::Desc(), tab.PozTrPozMag, link);
        d->zdejmijZPartii(partia.ID, czesc, QString(t.Nazwa));
        glob = glob - czesc;
        // The sales stock falls only by what came from the sales warehouse, or by everything when
        // that warehouse is negative, the same rule as in Przychod.
        if (l.MagazynSprzedazy < 0 || partia.MagazynId == l.MagazynSprzedazy)
            magSp = magSp - czesc;
        wziete << TPobranie{partia, czesc};
        q = q - czesc;
    }
    // What no batch covered stays on the lines without batches.
    d->stanTowaru(l.PozTowID, glob, magSp);
    // With batches of 4 and 3 for a quantity of 10 the parts add up to 7, so a caller can find the
    // uncovered 3 by comparing the sum.
    return wziete;
}

// Finishes the documents that received lines; a header ID of 0 means there was no such line, and
// that document is skipped.
TWynikZapisu TZapisDokMag::Zamknij(db::TDokNrGen &gen, const std::function<void(qint32)> &poPN)
{
    const TDokMagOpis &o = d->opis;
    if (d->pnID) {
        db::TRecDodNaglDokRozch dod;
        dod.Uwagi = o.Uwagi;
        // The notes row goes in first, because the header update below stores its new ID in DodID.
        d->wstaw(db::TUwagiDAccess::Desc(), QStringLiteral("dodnagldokprzych"), dod);
        db::TRecNaglDokPrzych n;
        n.ID = d->pnID;
        n.NrDok = nowyNumerDokumentu(gen, kTypDokPN, o.TypTransakcjiPrzych == QLatin1String("IP") ? 1 : 0);
        n.DodID = dod.ID;
        d->zmien(db::TNaglDokPrzychDAccess::Desc(), QStringLiteral("nagldokprzych"), n,
                 {QStringLiteral("NrDok"), QStringLiteral("DodID")});
        if (o.KategoriaID > 0)
            sales::TDocCorrDict(d->db).SaveNewDocInCorrDict(d->pnID, kTypDokPN, o.KategoriaKod, o.KategoriaNazwa,
                                                            o.KategoriaID);
        // The callback is optional. It runs when the receipt has its number and category, but
        // before the issues are closed.
        if (poPN)
            poPN(d->pnID);
    }
    // Closes one issue document. wlasc selects the owner's tables, and podtyp the numbering
    // series.
    const auto zamknijRN = [&](qint32 id, qint16 wlasc, quint16 podtyp, bool kategoria) {
        if (wlasc == 0) {
            // Under the header's own ID, as the header's DodID says.
            db::TRecDodNaglDokRozch dod{id, o.Uwagi};
            d->wstaw(db::TUwagiDAccess::Desc(), QStringLiteral("dodnagrozch"), dod);
        }
        sales::TeFakturaSprzedazy f;
        QString b;
        // Loads the document by its header ID, so the lines must already have been inserted.
        if (!f.InitID(d->db, wlasc, id, &b))
            bladZapisuDokMag(b);
        f.Naglowek().setValue(QStringLiteral("nrdok"), nowyNumerDokumentu(gen, kTypDokRN, podtyp));
        // The owner's headers have no row of their own in DODNAGROZCH.
        f.Naglowek().setValue(QStringLiteral("dodid"), wlasc == 0 ? id : 0);
        // The sums are recomputed before Update, which then saves them together with the number.
        sales::PrzeliczSumyFaktury(f);
        if (!f.Update(&b))
            bladZapisuDokMag(b);
        if (kategoria && o.KategoriaID > 0)
            sales::TDocCorrDict(d->db).SaveNewDocOutCorrDict(id, kTypDokRN, o.KategoriaKod, o.KategoriaNazwa,
                                                             o.KategoriaID);
    };
    if (d->rnID)
        zamknijRN(d->rnID, 0, o.TypTransakcjiRozch == QLatin1String("IW") ? 1 : 0, true);
    // The owner's document uses numbering subtype 1 whatever the transaction type, and gets no
    // category entry.
    if (d->rnWlascID)
        zamknijRN(d->rnWlascID, 1, 1, false);
    // An ID of 0 tells the caller that no such document was made.
    return {d->pnID, d->rnID, d->rnWlascID};
}

} // namespace vask::fuel
