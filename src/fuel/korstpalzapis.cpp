// The save of the fuel stock documents: RN for decreases (own goods and the
// owner's goods apart), PN for increases, the batches oldest first, the
// stocks, and the recount after the commit.

#include "fuel/dmkorekty.h"
#include "fuel/korstpal.h"

#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odadokprzych.h"
#include "db/records/odadokrozch.h"
#include "db/records/odamagzbior.h"
#include "db/records/odapozmag.h"
#include "db/records/odapoztow.h"
#include "db/records/odauwagi.h"
#include "db/records/odavat.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/doccorrdict.h"
#include "sales/efakturasprzedazy.h"
#include "sales/salestables.h"

#include <QHash>

namespace vask::fuel {

namespace {

const QString kZajeteBlokady = QStringLiteral("Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego "
                                              "użytkownika. Proszę chwilę poczekać i potwierdzić.");
const QString kZakleszczenie = QStringLiteral("Pozycje magazynowe - zablokowanew zasoby. Spróbój ponownie.");
const QString kCzasOczekiwania =
    QStringLiteral("Pozycje magazynowe - przekroczono czas oczekiwania na zapis. Spróbój ponownie.");
// Used by zablokujWiersze: 50 tries with 49 pauses of 100 ms between them, so 4.9 s of pauses at
// most. zablokujTowary uses the same pause but has no limit on its rounds.
constexpr int kProbyBlokady = 50;
constexpr quint32 kPrzerwaBlokadyMs = 100;

// Ends the save from any depth. Within the try block of Zapisz it leads to the rollback and an
// EZapisKorekty; from zablokujTowary, which runs before that block, it goes straight to the
// caller.
[[noreturn]] void blad(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

// One run of the save: its statements, numbers and counters.
struct TModKorStPal::Zapis
{
    // Zapisz fills the members from here to mod by position, so their order must not change.
    QSqlDatabase db;
    TdmKorekty &dm;
    qint32 uzytkownik = 0;
    qint32 kasa = 0;
    // Taken once, so that headers, lines and batches of one save carry the same date and time.
    QDateTime teraz;
    const TModKorStPal &mod;

    // Own goods and the owner's goods go to separate tables, so each has its own transaction
    // number and line counter.
    qint32 nrTransakcji = 0, nrTransakcjiWlasc = 0;
    qint32 lpRozch = 0, lpRozchWlasc = 0, lpPrzych = 0;
    // 0 until the first line of that kind creates its header. Still 0 at the end, it means that
    // there is no such document to close or print.
    qint32 rnID = 0, rnWlascID = 0, pnID = 0;

    db::StatementCache &zap() { return dm.Zapytania(); }

    // The statements' texts, made once a save: thousands of batch rows reuse them.
    QHash<QString, QString> teksty = {};

    // Builds a text on its first request and keeps it under its key. The key's prefix separates
    // the statements of one table: s for select, i for insert with the row read back, n for insert
    // alone, u for update. The reference points into the hash, so use it before the next call,
    // which may insert and move the entries.
    template <class F>
    const QString &tekst(const QString &klucz, F utworz)
    {
        auto it = teksty.find(klucz);
        if (it == teksty.end())
            it = teksty.insert(klucz, utworz());
        return *it;
    }

    // The one row of a table by its ID, through the table's description.
    template <class R>
    bool wiersz(const db::TableDesc<R> &opis, const QString &tabela, qint32 id, R &rekord)
    {
        db::SqlQuery &q = zap().query(db, tekst(QStringLiteral("s ") + tabela, [&] {
            return QStringLiteral("select %1 from %2 where id = :id").arg(opis.selectList(), tabela);
        }));
        q.bind(QStringLiteral(":id"), id).run();
        // Without a row the record stays untouched; towar, zbiornik and stawka turn the false into
        // an error that names the ID.
        if (!q.next())
            return false;
        opis.readRow(q, rekord);
        return true;
    }

    // A new row; the ID inserted as 0 takes the table's next one, read back.
    template <class R>
    void wstaw(const db::TableDesc<R> &opis, const QString &tabela, R &rekord)
    {
        db::SqlQuery &q =
            zap().query(db, tekst(QStringLiteral("i ") + tabela, [&] { return opis.insertStatement(tabela); }));
        opis.bindRow(q, rekord);
        q.run();
        // The insert gives the stored row back, so no row means that nothing was saved. Reading it
        // puts the new ID into the record, and later rows refer to that ID.
        if (!q.next())
            blad(QStringLiteral("Nie zapisano wiersza tabeli %1.").arg(tabela));
        opis.readRow(q, rekord);
    }

    // A new row nobody reads back (the batch links, thousands a save).
    template <class R>
    void dopisz(const db::TableDesc<R> &opis, const QString &tabela, const R &rekord)
    {
        db::SqlQuery &q =
            zap().query(db, tekst(QStringLiteral("n ") + tabela, [&] { return opis.insertOnlyStatement(tabela); }));
        opis.bindRow(q, rekord);
        q.run();
    }

    // Only the named columns of the row, the others stay as stored.
    template <class R>
    void zmien(const db::TableDesc<R> &opis, const QString &tabela, const R &rekord, const QStringList &kolumny)
    {
        // The column names are part of the key, because one table can be updated with different
        // sets: poztow is, with and without the prices.
        db::SqlQuery &q = zap().query(db, tekst(QStringLiteral("u %1 %2").arg(tabela, kolumny.join(QLatin1Char(' '))),
                                                [&] { return opis.updateStatement(tabela, kolumny); }));
        opis.bindColumns(q, rekord, kolumny);
        q.run();
    }

    db::TRecPozTow towar(qint32 id)
    {
        db::TRecPozTow t;
        if (!wiersz(db::TPozTowDAccess::Desc(), QStringLiteral("poztow"), id, t))
            blad(QStringLiteral("Brak artykułu o identyfikatorze %1.").arg(id));
        return t;
    }

    // The prices go out only for a first delivery, where przychod has just set them. Other saves
    // write the two stock columns and leave the stored prices alone.
    void zapiszTowar(const db::TRecPozTow &t, bool zCenami)
    {
        static const QStringList stany{QStringLiteral("StanAktMagSp"), QStringLiteral("StanAktGlob")};
        static const QStringList zCenamiKolumny = stany + QStringList{QStringLiteral("CenaZakupu"),
                                                                      QStringLiteral("CenaSprzedazy")};
        zmien(db::TPozTowDAccess::Desc(), QStringLiteral("poztow"), t, zCenami ? zCenamiKolumny : stany);
    }

    db::TRecZbiorniki zbiornik(qint32 id)
    {
        db::TRecZbiorniki z;
        if (!wiersz(db::TZbiornikiDAccess::Desc(), QStringLiteral("zbiornik"), id, z))
            blad(QStringLiteral("Brak zbiornika o identyfikatorze %1.").arg(id));
        return z;
    }

    // PozMagID is the batch the tank points at. It is stored together with the stock because
    // rozchod moves it to the last batch it drew on.
    void zapiszZbiornik(const db::TRecZbiorniki &z)
    {
        static const QStringList kolumny{QStringLiteral("StanAkt"), QStringLiteral("PozMagID")};
        zmien(db::TZbiornikiDAccess::Desc(), QStringLiteral("zbiornik"), z, kolumny);
    }

    db::TRecVAT stawka(qint32 vatID)
    {
        db::TRecVAT v;
        if (!wiersz(db::TVATDAccess::Desc(), QStringLiteral("vat"), vatID, v))
            blad(QStringLiteral("Brak stawki VAT o identyfikatorze %1.").arg(vatID));
        return v;
    }

    // The number of sales units in one purchase unit. 0 means that there is no relation and
    // nothing to convert, which przychod tests before it divides; a relation without a positive
    // size is an error.
    qint32 wielkoscRelacji(const db::TRecPozTow &t)
    {
        if (t.RelJedZJedSpID == 0)
            return 0;
        const qint32 w = dm.GetWielkoscMiaryzal(t.ID);
        if (w <= 0)
            blad(QStringLiteral("Brak relacji jednostek artykułu %1.").arg(QString(t.Nazwa)));
        return w;
    }

    qint32 naglowekRN(const sales::TSalesTables &tab, qint32 nr)
    {
        db::TRecNaglDokRozch n;
        n.TypDok = kTypDokRN;
        // A blank holds the place until zamknijRN gives the document its number, once all lines
        // are written.
        n.NrDok = QStringLiteral(" ");
        n.Data = n.DataSprzedazy = db::DateTimeToData(teraz);
        n.Czas = n.CzasSprzedazy = db::DateTimeToCzas(teraz);
        n.UzytkownikId = uzytkownik;
        n.StanDokumentu = 16;
        n.TypTransakcji = mod.TypTransakcjiRozchodu;
        n.NrTransakcji = nr;
        n.MPK = mod.NrDecyzji;
        n.NrKartaKierowca = mod.ZnakRozchodu;
        n.KodKoszt = mod.ZnakRozchodu;
        n.KasaID = kasa;
        n.OddzialMagazynID = mod.OddzialMagazynID;
        wstaw(db::TNaglDokRozchDAccess::Desc(), tab.NaglDokRozch, n);
        return n.ID;
    }

    // Writes one decrease: the transaction row, the document line that refers to it, then the
    // batches that cover the quantity. The goods and tank records change in memory during the loop
    // and are stored once after it. The caller reads t just before, so that it holds the current
    // stocks.
    void rozchod(const TPozKorStPal &p, db::TRecPozTow &t, bool wlasciciela)
    {
        // The flag picks the tables, the header, the number and the counter together; they must
        // stay matched, or lines would refer to a header in the other set of tables.
        const sales::TSalesTables &tab = sales::SalesTables(wlasciciela ? 1 : 0);
        qint32 &nagl = wlasciciela ? rnWlascID : rnID;
        const qint32 nr = wlasciciela ? nrTransakcjiWlasc : nrTransakcji;
        const qint32 lp = wlasciciela ? ++lpRozchWlasc : ++lpRozch;
        if (nagl == 0)
            nagl = naglowekRN(tab, nr);
        const db::TRecVAT vat = stawka(t.VATID);
        db::TRecZbiorniki z = zbiornik(p.ZbiornikID);
        // Batches are looked up by goods and warehouse, not by tank, so tanks with the same fuel
        // in one warehouse draw on the same batches.
        const QList<db::TRecPozMag> partie = dm.GetPozMag(p.PozTowID, z.MagazynID);
        if (partie.isEmpty())
            blad(QStringLiteral("Brak partii magazynowej paliwa %1 w zbiorniku %2.").arg(QString(t.Nazwa), p.Nazwa));
        // What has to leave: 1000 in the tank and 940 wanted give 60.
        Currency q = p.Jest - p.MaByc;
        auto partia = partie.cbegin();

        db::TRecPozTrSprz tr;
        tr.Numer = nr;
        tr.TypDok = kTypDokRN;
        tr.PozTowID = p.PozTowID;
        tr.Ilosc = q;
        // The first batch's price and unit apply to the whole line, even when the quantity is
        // drawn from several batches.
        tr.CenaJedn = partia->CenaSprzedazy;
        tr.JedSprzedID = partia->JedSprzedId;
        tr.VatWartProc = vat.Wartosc;
        tr.VatSymbol = vat.Symbol;
        tr.UzytkownikID = uzytkownik;
        tr.Data = db::DateTimeToData(teraz);
        tr.Czas = db::DateTimeToCzas(teraz);
        tr.TypTransakcji = mod.TypTransakcjiRozchodu;
        tr.EAN = QString(t.KodKresk);
        wstaw(db::TPozTrSprzDAccess::Desc(), tab.PozTrSprz, tr);

        db::TRecPozDokRozch poz;
        poz.Lp = qint16(lp);
        poz.PozTransakcID = tr.ID;
        poz.NaglDokRozchID = nagl;
        poz.PozTowID = p.PozTowID;
        poz.PozTowNazwa = QString(t.Nazwa);
        poz.SWW = QString(t.SWW);
        poz.Ilosc = q;
        poz.VatWartProc = vat.Wartosc;
        poz.VatSymbol = vat.Symbol;
        poz.CenaJed = poz.CenaJednPrzedRabatem = partia->CenaSprzedazy;
        poz.JedSprzedId = partia->JedSprzedId;
        // The litres times the price, rounded half up to whole hundredths.
        poz.Kwota = qint32(ZaokrIntRatio(__int128(q.raw()) * partia->CenaSprzedazy, __int128(100) * Currency::kScale));
        poz.EAN = QString(t.KodKresk);
        wstaw(db::TPozDokRozchDAccess::Desc(), tab.PozDokRozch, poz);

        static const QStringList iloscPartii{QStringLiteral("Ilosc")};
        // For 60 against batches of 40 and 50 the first pass takes 40 and the second 20, which
        // leaves the batches at 0 and 30 and ends the loop.
        while (q > Currency()) {
            const Currency wziete = std::min(q, partia->Ilosc);
            // A batch at zero gets no link row, and the loop moves on to the next one.
            if (wziete > Currency()) {
                db::TRecPozTrPozMag l;
                l.PozMagID = partia->ID;
                l.PozTrID = tr.ID;
                l.Ilosc = wziete;
                dopisz(db::TPozTrPozMagDAccess::Desc(), tab.PozTrPozMag, l);
            }
            t.StanAktGlob = t.StanAktGlob - wziete;
            // The global stock falls with each batch, the sales stock only when the batch lies in
            // the sales warehouse.
            if (partia->MagazynId == kMagazynSprzedazy)
                t.StanAktMagSp = t.StanAktMagSp - wziete;
            z.StanAkt = z.StanAkt - wziete;
            z.PozMagID = partia->ID;
            // The list is read-only, so a copy carries the reduced quantity, and only its Ilosc
            // column is written.
            db::TRecPozMag b = *partia;
            b.Ilosc = partia->Ilosc - wziete;
            zmien(db::TPozMagDAccess::Desc(), QStringLiteral("pozmag"), b, iloscPartii);
            q = q - wziete;
            if (q > Currency() && ++partia == partie.cend())
                break; // the rest stays on the lines without batches
        }
        zapiszTowar(t, false);
        zapiszZbiornik(z);
    }

    // Writes one increase: the header if it is the first, the document line, a new batch with the
    // whole quantity, then the stocks. The batch needs the line's ID and the tank may need the
    // batch's ID, which fixes the order.
    void przychod(const TPozKorStPalItem &item, db::TRecPozTow &t)
    {
        const TPozKorStPal &p = item.Poz;
        if (pnID == 0) {
            db::TRecNaglDokPrzych h;
            h.NrDok = QStringLiteral(" ");
            h.TypDok = kTypDokPN;
            h.UzytkownikID = uzytkownik;
            h.StanDokumentu = 4;
            h.Data = db::DateTimeToData(teraz);
            h.Czas = db::DateTimeToCzas(teraz);
            h.TypTransakcji = mod.TypTransakcjiPrzychodu;
            h.TransDesc = mod.ZnakPrzychodu;
            h.OdbiorcaDok = mod.NrDecyzji;
            h.OddzialMagazynID = mod.OddzialMagazynID;
            wstaw(db::TNaglDokPrzychDAccess::Desc(), QStringLiteral("nagldokprzych"), h);
            pnID = h.ID;
        }
        const qint32 relacja = wielkoscRelacji(t);
        const qint32 lp = ++lpPrzych;
        // iloscSprz is in sales units. ilosc is in purchase units, rounded half up to a whole
        // number when there is a relation: with 1000 to one, 2400 gives 2 and 2500 gives 3.
        const Currency iloscSprz = p.MaByc - p.Jest;
        const Currency ilosc = relacja > 0
                                   ? Currency::fromInt(RoundHalfUpRatio(iloscSprz.raw(), __int128(relacja) * Currency::kScale))
                                   : iloscSprz;
        const db::TRecVAT vat = stawka(t.VATID);
        db::TRecZbiorniki z = zbiornik(p.ZbiornikID);
        // A first delivery takes the position's purchase price even when it is 0. Later ones take
        // it only when it is above 0, and otherwise fall back on the price stored with the goods.
        const Currency cenaJed = (p.PierwszaDostawa || (p.CenaZakupu > 0 && iloscSprz > Currency()))
                                     ? Currency::fromInt(p.CenaZakupu)
                                 : relacja > 0 ? t.CenaZakupu.dividedBy(Currency::fromInt(relacja))
                                               : t.CenaZakupu;
        // A fuel never received has no last sale price: a first delivery then
        // keeps the goods' own rather than setting the fuel's price to 0.
        const qint32 cenaSprzed = p.PierwszaDostawa && p.CenaSprzedazy > 0 ? p.CenaSprzedazy : t.CenaSprzedazy;

        db::TRecPozDokPrzych poz;
        poz.Lp = qint16(lp);
        poz.NaglDokPrzychID = pnID;
        poz.PozTowID = p.PozTowID;
        poz.EAN = QString(t.KodKresk);
        poz.IloscSprz = iloscSprz;
        poz.Ilosc = ilosc;
        poz.IloscPoK = Currency::fromRatio(ilosc.raw(), 100);
        poz.IloscPoKSprz = Currency::fromRatio(iloscSprz.raw(), 100);
        poz.JedZakupuID = t.JednZakupuID;
        poz.JedSprzID = t.JednSprzedID;
        poz.VatID = t.VATID;
        poz.VatProcent = vat.Wartosc;
        poz.VatSymbol = vat.Symbol;
        poz.CenaJed = cenaJed;
        poz.CenaSprzed = cenaSprzed;
        poz.ZakupNetto = item.ZakupNetto;
        wstaw(db::TPozDokPrzychDAccess::Desc(), QStringLiteral("pozdokprzych"), poz);

        db::TRecPozMag b;
        b.PozTowId = p.PozTowID;
        b.PozDokPrzychId = poz.ID;
        b.JedSprzedId = t.JednSprzedID;
        // Both start equal; rozchod lowers only Ilosc, so IloscPoczatkowa keeps the size the batch
        // began with.
        b.Ilosc = b.IloscPoczatkowa = iloscSprz;
        b.MagazynId = z.MagazynID;
        b.CenaSprzedazy = cenaSprzed;
        b.DataPowstania = db::DateTimeToData(teraz);
        b.CzasPowstania = db::DateTimeToCzas(teraz);
        wstaw(db::TPozMagDAccess::Desc(), QStringLiteral("pozmag"), b);

        // Only a first delivery sets the prices of the goods and points the tank at the new batch.
        // Later deliveries leave the tank on the batch it already uses.
        if (p.PierwszaDostawa) {
            t.CenaSprzedazy = cenaSprzed;
            t.CenaZakupu = relacja > 0 ? cenaJed.dividedBy(Currency::fromInt(relacja)) : cenaJed;
            z.PozMagID = b.ID;
        }
        t.StanAktMagSp = t.StanAktMagSp + iloscSprz;
        t.StanAktGlob = t.StanAktGlob + iloscSprz;
        zapiszTowar(t, p.PierwszaDostawa);
        z.StanAkt = z.StanAkt + iloscSprz;
        zapiszZbiornik(z);
    }
};

namespace {

// Takes a number and confirms it in a second step; a result other than 1 stops the save. The
// pattern is the bare number, so the text can be read as an integer, and text that cannot be read
// gives 0.
qint32 nowyNumerTransakcji(db::TDokNrGen &gen, quint16 podtyp)
{
    QString tekst;
    qint32 id = 0;
    gen.GetDokNrEx(kNumeracjaTransakcji, podtyp, QStringLiteral("%n"), tekst, id);
    if (gen.ReleaseOKEx(QStringLiteral("%n"), tekst, id) != 1)
        blad(QStringLiteral("Nie można pobrać numeru transakcji."));
    bool ok = false;
    const qint32 nr = tekst.trimmed().toInt(&ok);
    return ok ? nr : 0;
}

// Stops the save when no number can be had; a longer number is cut to 20 characters.
QString nowyNumerDokumentu(db::TDokNrGen &gen, quint16 typ, quint16 podtyp)
{
    QString nr;
    if (!gen.GetNewDokNr(typ, podtyp, nr))
        blad(QStringLiteral("Nie można pobrać numeru dokumentu."));
    return nr.left(20);
}

} // namespace

// Takes the record locks on all the goods in a short transaction of its own, and returns only when
// the whole set is held and committed. It waits for as long as another workstation holds one of
// them.
void TModKorStPal::zablokujTowary(const QList<qint32> &towary, qint32 wlasciciel)
{
    db::TOraDBManager *m = m_srodowisko.Blokady ? m_srodowisko.Blokady : db::DBManager;
    if (!m)
        blad(QStringLiteral("Brak dostępu do blokad rekordów."));
    const auto zajete = [&] {
        for (qint32 t : towary)
            if (m->IsLockedByOther(kTabelaPozTow, t, wlasciciel))
                return true;
        return false;
    };
    const Clock &zegar = zegarModulu();
    for (;;) {
        while (zajete()) {
            informacja(kZajeteBlokady);
            // Without a window nobody confirms: a pause between the checks.
            if (!widok())
                zegar.waitMs(kPrzerwaBlokadyMs);
        }
        // All of them or none: a pass that finds one taken meanwhile leaves
        // nothing behind while it waits again.
        db::Transaction tx(m_db);
        // A transaction that did not start counts as a failed round: nothing is locked, and the
        // loop begins again.
        bool wszystkie = tx.isActive();
        for (qint32 t : towary) {
            if (!wszystkie)
                break;
            wszystkie = m->LockRecord(kTabelaPozTow, t, wlasciciel);
        }
        // The commit comes before the second look, since another workstation may have locked the
        // same goods between the first look and the commit. Finding one, this side gives its locks
        // back and waits again.
        if (wszystkie && tx.commit() && !zajete())
            return;
        // A complete set may already be committed, and a rollback would not remove it, so it is
        // unlocked one by one. After a partial pass the rollback below is enough.
        if (wszystkie)
            for (qint32 t : towary)
                m->UnlockRecord(kTabelaPozTow, t, wlasciciel);
        tx.rollback();
    }
}

// Locks the goods' rows inside the save's transaction, which the record locks of zablokujTowary do
// not do. m_proby shows how many tries it took.
void TModKorStPal::zablokujWiersze(TdmKorekty &dm, const QList<qint32> &towary)
{
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    db::BusyRetry ponow;
    // Retries are counted after the first try, hence 50 - 1.
    ponow.retries = kProbyBlokady - 1;
    ponow.beforeRetry = [&](const db::DbException &, int n) {
        m_proby = n + 1;
        zegar.waitMs(kPrzerwaBlokadyMs);
    };
    m_proby = 1;
    try {
        db::retryOnBusy(m_db, ponow, [&] {
            const db::DbError e = dm.PozTowForUpdate(towary);
            // PozTowForUpdate returns its error; it is thrown here so that retryOnBusy can see it
            // and decide about another try.
            if (e.isError())
                throw db::DbException(e);
        });
        return;
    } catch (const db::DbException &e) {
        // A deadlock has a text of its own; other database errors that end the tries give the
        // waiting-time message below.
        if (e.error().is(db::OraError::Deadlock))
            blad(kZakleszczenie);
    }
    blad(kCzasOczekiwania);
}

// Saves the positions as one transaction: rows locked, lines written, then the remarks, numbers
// and totals of the documents. After the commit it recounts the stocks, empties the list and
// prints. A failure up to the commit undoes the documents and keeps the positions, so the save can
// be repeated.
TWynikZapisu TModKorStPal::Zapisz()
{
    // The locks belong to this number, so locking and unlocking must use the same value.
    const qint32 wlasciciel = (m_srodowisko.TerminalID ? m_srodowisko.TerminalID : WorkstationNumberOr0())
                              + kBlokadaStanowiska;
    // The same choice as in zablokujTowary, which throws when there is neither, so the pointer is
    // set in the code after that call.
    db::TOraDBManager *blokady = m_srodowisko.Blokady ? m_srodowisko.Blokady : db::DBManager;
    // Each goods once, in list order, and the last position that needs it.
    QList<qint32> towary;
    // For positions with goods 7, 9, 7 the list is 7, 9 and the last indexes are 2 for goods 7 and
    // 1 for goods 9.
    QHash<qint32, int> ostatnia;
    for (int i = 0; i < m_pozycje.size(); ++i) {
        const qint32 t = m_pozycje.at(i).Poz.PozTowID;
        if (!towary.contains(t))
            towary << t;
        ostatnia[t] = i;
    }
    // Done before the save's transaction begins, because the locks are committed on their own and
    // the wait may depend on the user.
    zablokujTowary(towary, wlasciciel);

    if (m_widok)
        m_widok->PokazCzekaj(true);
    TdmKorekty dm(m_db);
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    Zapis z{m_db, dm, m_srodowisko.UzytkownikID ? m_srodowisko.UzytkownikID : UzytkownikDesc().ID,
            m_srodowisko.KasaID ? m_srodowisko.KasaID() : KasaBiezaca(), zegar.now(), *this};
    TWynikZapisu wynik;
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        zablokujWiersze(dm, towary);
        const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
        // Both numbers are taken at the start, before it is known which documents will arise:
        // subtype 0 for own goods, 1 for the owner's.
        z.nrTransakcji = nowyNumerTransakcji(*gen, 0);
        z.nrTransakcjiWlasc = nowyNumerTransakcji(*gen, 1);
        for (int i = 0; i < m_pozycje.size(); ++i) {
            const TPozKorStPalItem &item = m_pozycje.at(i);
            // Read anew for each position: an earlier one with the same goods has already stored
            // new stocks, and an older copy would overwrite them.
            db::TRecPozTow t = z.towar(item.Poz.PozTowID);
            if (!item.Poz.Rozchod())
                z.przychod(item, t);
            else
                z.rozchod(item.Poz, t, t.WlascicielID != 0);
            // Unlocked at the last position that uses the goods. The unlock is part of the
            // transaction, so a rollback takes it back.
            if (ostatnia.value(item.Poz.PozTowID) == i)
                blokady->UnlockRecord(kTabelaPozTow, item.Poz.PozTowID, wlasciciel);
        }
        const QString uwagi = UwagiDokumentu();
        if (z.pnID) {
            db::TRecDodNaglDokRozch dod;
            dod.Uwagi = uwagi;
            // The remarks go in first, because the header stores the ID of their row.
            z.wstaw(db::TUwagiDAccess::Desc(), QStringLiteral("dodnagldokprzych"), dod);
            // An otherwise empty record is enough here, since zmien writes only the two named
            // columns.
            db::TRecNaglDokPrzych n;
            n.ID = z.pnID;
            n.NrDok = nowyNumerDokumentu(*gen, kTypDokPN, TypTransakcjiPrzychodu == QLatin1String("IP") ? 1 : 0);
            n.DodID = dod.ID;
            z.zmien(db::TNaglDokPrzychDAccess::Desc(), QStringLiteral("nagldokprzych"), n,
                    {QStringLiteral("NrDok"), QStringLiteral("DodID")});
            if (KategoriaID > 0)
                sales::TDocCorrDict(m_db).SaveNewDocInCorrDict(z.pnID, kTypDokPN, KategoriaKod, KategoriaNazwa, KategoriaID);
            PoZapisiePN(z.pnID);
        }
        // Closes one RN once its lines are stored: loads the document by its ID, sets the number
        // and the link to the remarks, sums it up and writes it back. The sums must come before
        // Update, or the header would be stored without them.
        const auto zamknijRN = [&](qint32 id, qint16 wlasc, quint16 podtyp, bool kategoria) {
            if (wlasc == 0) {
                // Under the header's own ID, as the header's DodID says.
                db::TRecDodNaglDokRozch dod{id, uwagi};
                z.wstaw(db::TUwagiDAccess::Desc(), QStringLiteral("dodnagrozch"), dod);
            }
            sales::TeFakturaSprzedazy f;
            QString b;
            if (!f.InitID(m_db, wlasc, id, &b))
                blad(b);
            f.Naglowek().setValue(QStringLiteral("nrdok"), nowyNumerDokumentu(*gen, kTypDokRN, podtyp));
            // The owner's headers have no row of their own in DODNAGROZCH.
            f.Naglowek().setValue(QStringLiteral("dodid"), wlasc == 0 ? id : 0);
            sales::PrzeliczSumyFaktury(f);
            if (!f.Update(&b))
                blad(b);
            if (kategoria && KategoriaID > 0)
                sales::TDocCorrDict(m_db).SaveNewDocOutCorrDict(id, kTypDokRN, KategoriaKod, KategoriaNazwa, KategoriaID);
        };
        // Own goods use subtype 1 for the transaction type "IW" and 0 otherwise. The owner's
        // document uses subtype 1 and gets no category entry.
        if (z.rnID)
            zamknijRN(z.rnID, 0, TypTransakcjiRozchodu == QLatin1String("IW") ? 1 : 0, true);
        if (z.rnWlascID)
            zamknijRN(z.rnWlascID, 1, 1, false);
        tx.commitOrThrow();
        wynik = {z.pnID, z.rnID, z.rnWlascID};
    } catch (const std::exception &e) {
        // The unlocks inside the transaction went with it.
        if (db::inTransaction(m_db))
            db::rollbackWholeTransaction(m_db);
        // All goods again, since it is not known here how far the loop had got.
        for (qint32 t : towary)
            blokady->UnlockRecord(kTabelaPozTow, t, wlasciciel);
        if (m_widok)
            m_widok->PokazCzekaj(false);
        throw EZapisKorekty(QStringLiteral("Zapis:  ") + QString::fromUtf8(e.what()));
    }
    try {
        // The documents are committed by now, and a failure in the recount does not undo them. The
        // list is therefore emptied before the error goes on; otherwise another save would write
        // the same positions twice.
        PrzeliczStanyPaliw(true);
    } catch (...) {
        if (m_widok)
            m_widok->PokazCzekaj(false);
        m_pozycje.clear();
        throw;
    }
    if (m_widok)
        m_widok->PokazCzekaj(false);
    m_pozycje.clear();
    drukuj(wynik);
    return wynik;
}

// Sets stocks from the batches instead of adding to the old values, so running it again gives the
// same result. A tank gets the sum of its fuel's positive batches in its warehouse, less the rows
// of tankowania when asked: batches of 500 and 300 with 120 in tankowania give 680. Empty sums
// count as 0.
void TModKorStPal::PrzeliczStanyPaliw(bool odejmijTankowania)
{
    auto tx = db::JoinedTransaction::begin(m_db);
    db::SqlQuery z(m_db, QStringLiteral(
        "update zbiornik z set stanakt = coalesce((select sum(b.ilosc) from pozmag b where b.poztowid = z.poztowid "
        "and b.magazynid = z.magazynid and b.ilosc > 0), 0) - case when :tank then coalesce((select sum(t.ilosc) "
        "from tankowania t join zbiornik y on y.id = t.zbiornikid where t.paliwoid = z.poztowid "
        "and y.magazynid = z.magazynid), 0) else 0 end"));
    z.bind(QStringLiteral(":tank"), odejmijTankowania).run();
    // Goods with typpoztow 1 get the sum of their positive batches from all warehouses in both
    // stock columns; tankowania is not deducted here, whatever the parameter says.
    db::SqlQuery t(m_db, QStringLiteral(
        "update poztow t set stanaktmagsp = s.ilosc, stanaktglob = s.ilosc from (select p.id, coalesce((select "
        "sum(b.ilosc) from pozmag b where b.poztowid = p.id and b.ilosc > 0), 0) as ilosc from poztow p "
        "where p.typpoztow = 1) s where t.id = s.id"));
    t.run();
    tx.commitOrThrow();
}

// Prints the documents that came into being, an ID of 0 meaning none. The last value tells the two
// RN apart: 0 for own goods, 1 for the owner's.
void TModKorStPal::drukuj(const TWynikZapisu &w)
{
    QList<TWydrukDokumentu> wydruki;
    if (w.PNID)
        wydruki << TWydrukDokumentu{kSzablonPN, QStringLiteral("PN"), w.PNID, 0};
    if (w.RNID)
        wydruki << TWydrukDokumentu{kSzablonRN, QStringLiteral("RN"), w.RNID, 0};
    if (w.RNWlascicielaID)
        wydruki << TWydrukDokumentu{kSzablonRN, QStringLiteral("RN"), w.RNWlascicielaID, 1};
    for (const TWydrukDokumentu &d : wydruki) {
        QString blad;
        // A print function from the environment takes the place of the built-in one. A failed
        // print only shows a message and the next document follows, since the save is already
        // complete.
        const bool ok = m_srodowisko.Drukuj ? m_srodowisko.Drukuj(d, blad) : DrukujDokumentMagazynowy(d, m_db, blad);
        if (!ok)
            informacja(QStringLiteral("Błąd wydruku dokumentu numer ") + blad);
    }
}

} // namespace vask::fuel
