// The save of the fuel stock documents: RN for decreases (own goods and the
// owner's goods apart), PN for increases, the batches oldest first, the
// stocks, and the recount after the commit.

#include "fuel/dmkorekty.h"
#include "fuel/korstpal.h"
#include "fuel/zapisdokmag.h"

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

// Shown by zablokujTowary while another workstation holds some of the goods, and shown again for
// as long as they stay occupied.
const QString kZajeteBlokady = QStringLiteral("Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego "
                                              "użytkownika. Proszę chwilę poczekać i potwierdzić.");
constexpr quint32 kPrzerwaBlokadyMs = 100;

[[noreturn]] void blad(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// The tanks' side of the save: their stock and last batch follow the documents.
struct Zbiorniki
{
    QSqlDatabase db;
    TdmKorekty &dm;

    // Raises when no row has this ID. Inside Zapisz that ends the whole save with a rollback, so a
    // position never goes through without its tank.
    db::TRecZbiorniki czytaj(qint32 id)
    {
        const auto &opis = db::TZbiornikiDAccess::Desc();
        db::SqlQuery &q =
            dm.Zapytania().query(db, QStringLiteral("select %1 from zbiornik where id = :id").arg(opis.selectList()));
        q.bind(QStringLiteral(":id"), id).run();
        if (!q.next())
            blad(QStringLiteral("Brak zbiornika o identyfikatorze %1.").arg(id));
        db::TRecZbiorniki z;
        opis.readRow(q, z);
        return z;
    }

    // Adds a signed difference instead of writing a total, but overwrites the batch ID in any
    // case. A caller that wants the tank to keep its batch has to pass the old ID back.
    void zmien(qint32 id, Currency roznica, qint32 pozMagID)
    {
        db::SqlQuery &q = dm.Zapytania().query(
            db, QStringLiteral("update zbiornik set stanakt = stanakt + :d, pozmagid = :p where id = :id"));
        q.bind(QStringLiteral(":d"), roznica).bind(QStringLiteral(":p"), pozMagID).bind(QStringLiteral(":id"), id);
        q.run();
    }
};

} // namespace

// Runs before Zapisz opens its transaction, so waiting for another workstation does not happen
// inside one. The occupied case only calls the callback; the checking itself is repeated in
// ZablokujTowary.
void TModKorStPal::zablokujTowary(const QList<qint32> &towary, qint32 wlasciciel)
{
    db::TOraDBManager *m = m_srodowisko.Blokady ? m_srodowisko.Blokady : db::DBManager;
    if (!m)
        blad(QStringLiteral("Brak dostępu do blokad rekordów."));
    const Clock &zegar = zegarModulu();
    TZapisDokMag::ZablokujTowary(m_db, *m, towary, wlasciciel, [&] {
        informacja(kZajeteBlokady);
        // Without a window nobody confirms: a pause between the checks.
        if (!widok())
            zegar.waitMs(kPrzerwaBlokadyMs);
    });
}

TWynikZapisu TModKorStPal::Zapisz()
{
    // The lock owner is the workstation number plus 1000, so terminal 3 locks as 1003. The unlocks
    // in the loop and in the error path must use this same value.
    const qint32 wlasciciel = (m_srodowisko.TerminalID ? m_srodowisko.TerminalID : WorkstationNumberOr0())
                              + kBlokadaStanowiska;
    db::TOraDBManager *blokady = m_srodowisko.Blokady ? m_srodowisko.Blokady : db::DBManager;
    // Each goods once, in list order, and the last position that needs it.
    QList<qint32> towary;
    QHash<qint32, int> ostatnia;
    // Positions with goods 7, 9, 7 give the list 7, 9 and the last indexes 7 -> 2 and 9 -> 1, so
    // goods 7 stays locked until its second tank is booked.
    for (int i = 0; i < m_pozycje.size(); ++i) {
        const qint32 t = m_pozycje.at(i).Poz.PozTowID;
        if (!towary.contains(t))
            towary << t;
        ostatnia[t] = i;
    }
    zablokujTowary(towary, wlasciciel);

    if (m_widok)
        m_widok->PokazCzekaj(true);
    TdmKorekty dm(m_db);
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    TDokMagOpis opis;
    opis.TypTransakcjiRozch = TypTransakcjiRozchodu;
    opis.TypTransakcjiPrzych = TypTransakcjiPrzychodu;
    opis.ZnakRozch = ZnakRozchodu;
    opis.ZnakPrzych = ZnakPrzychodu;
    opis.NrDecyzji = NrDecyzji;
    opis.OddzialMagazynID = OddzialMagazynID;
    opis.KategoriaID = KategoriaID;
    opis.KategoriaNazwa = KategoriaNazwa;
    opis.KategoriaKod = KategoriaKod;
    opis.Uwagi = UwagiDokumentu();
    opis.UzytkownikID = m_srodowisko.UzytkownikID ? m_srodowisko.UzytkownikID : UzytkownikDesc().ID;
    opis.KasaID = m_srodowisko.KasaID ? m_srodowisko.KasaID() : KasaBiezaca();
    // The time is taken once, so what this save writes from the description carries the same
    // moment however long the loop takes.
    opis.Teraz = zegar.now();
    opis.IloscWSetnych = true;
    TWynikZapisu wynik;
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // The row locks on the batches come before the first read of goods and stocks in the loop;
        // the number of attempts ends up in ProbyBlokady().
        TZapisDokMag::ZablokujPartie(m_db, dm, towary, zegar, &m_proby);
        const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
        TZapisDokMag z(m_db, dm, opis);
        Zbiorniki zb{m_db, dm};
        z.Rozpocznij(*gen);
        for (int i = 0; i < m_pozycje.size(); ++i) {
            const TPozKorStPalItem &item = m_pozycje.at(i);
            const TPozKorStPal &p = item.Poz;
            const db::TRecPozTow t = z.Towar(p.PozTowID);
            // The tank is read inside the transaction for each position, since its warehouse and
            // current batch decide the booking below.
            const db::TRecZbiorniki zbiornik = zb.czytaj(p.ZbiornikID);
            // Rozchod() is true only for a target below the current stock. An unchanged stock
            // therefore takes this branch, with a quantity of zero.
            if (!p.Rozchod()) {
                const qint32 relacja = z.WielkoscRelacji(t);
                const Currency iloscSprz = p.MaByc - p.Jest;
                TLiniaPrzychodu l;
                l.PozTowID = p.PozTowID;
                // With a relation above 0 the quantity is divided by it and rounded half up to a
                // whole hundredth: 10000 with relation 3 gives 3333. A relation of 0 or less means
                // no conversion.
                l.IloscSprz = iloscSprz;
                l.Ilosc = relacja > 0 ? Currency::fromInt(
                                            RoundHalfUpRatio(iloscSprz.raw(), __int128(relacja) * Currency::kScale))
                                      : iloscSprz;
                l.IloscPoK = Currency::fromRatio(l.Ilosc.raw(), 100);
                l.IloscPoKSprz = Currency::fromRatio(iloscSprz.raw(), 100);
                // A first delivery takes the entered price even when it is 0. Otherwise the
                // entered price counts only when it is above 0 and the stock really grows; failing
                // that, the price of the goods is used, divided by the relation if there is one.
                l.CenaJed = (p.PierwszaDostawa || (p.CenaZakupu > 0 && iloscSprz > Currency()))
                                ? Currency::fromInt(p.CenaZakupu)
                            : relacja > 0 ? t.CenaZakupu.dividedBy(Currency::fromInt(relacja))
                                          : t.CenaZakupu;
                // A fuel never received has no last sale price: a first delivery then
                // keeps the goods' own rather than setting the fuel's price to 0.
                l.CenaSprzed = p.PierwszaDostawa && p.CenaSprzedazy > 0 ? p.CenaSprzedazy : t.CenaSprzedazy;
                l.ZakupNetto = item.ZakupNetto;
                l.MagazynID = zbiornik.MagazynID;
                l.UstawCeny = p.PierwszaDostawa;
                l.CenaZakupuTowaru = relacja > 0 ? l.CenaJed.dividedBy(Currency::fromInt(relacja)) : l.CenaJed;
                l.MagazynSprzedazy = -1;
                const db::TRecPozMag b = z.Przychod(l, t);
                // Only a first delivery makes the new batch the tank's current one. A later
                // increase adds to the stock and leaves the tank on the batch it had.
                zb.zmien(p.ZbiornikID, iloscSprz, p.PierwszaDostawa ? b.ID : zbiornik.PozMagID);
            } else {
                TLiniaRozchodu l;
                l.PozTowID = p.PozTowID;
                l.Ilosc = p.Jest - p.MaByc;
                // The batches are looked up by goods and by the tank's warehouse, not by the tank
                // itself. An empty list aborts the whole save, because a decrease needs a batch to
                // take from.
                l.Partie = dm.GetPozMag(p.PozTowID, zbiornik.MagazynID);
                if (l.Partie.isEmpty())
                    blad(QStringLiteral("Brak partii magazynowej paliwa %1 w zbiorniku %2.")
                             .arg(QString(t.Nazwa), p.Nazwa));
                l.Wlasciciela = t.WlascicielID != 0;
                l.MagazynSprzedazy = kMagazynSprzedazy;
                const QList<TPobranie> wziete = z.Rozchod(l, t);
                Currency suma;
                // The tank drops by what was really taken from the batches, not by the requested
                // amount: 300 and 200 from two batches change it by -500. The last batch touched
                // becomes the tank's current one.
                for (const TPobranie &w : wziete)
                    suma = suma + w.Ilosc;
                zb.zmien(p.ZbiornikID, Currency() - suma,
                         wziete.isEmpty() ? zbiornik.PozMagID : wziete.last().Partia.ID);
            }
            if (ostatnia.value(p.PozTowID) == i)
                blokady->UnlockRecord(kTabelaPozTow, p.PozTowID, wlasciciel);
        }
        // The callback runs before the commit, so whatever a descendant writes for the receipt is
        // kept or rolled back together with the documents.
        wynik = z.Zamknij(*gen, [this](qint32 pnID) { PoZapisiePN(pnID); });
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        // The unlocks inside the transaction went with it.
        if (db::inTransaction(m_db))
            db::rollbackWholeTransaction(m_db);
        TZapisDokMag::ZwolnijTowary(*blokady, towary, wlasciciel);
        if (m_widok)
            m_widok->PokazCzekaj(false);
        // The positions are kept on this path, so the user can confirm the same list again.
        throw EZapisKorekty(QStringLiteral("Zapis:  ") + QString::fromUtf8(e.what()));
    }
    // The documents are committed by now. If the recount fails, the positions are still cleared,
    // as a second confirmation would book the same corrections again; the exception goes on
    // without the "Zapis:  " prefix.
    try {
        PrzeliczStanyPaliw(true);
    } catch (...) {
        if (m_widok)
            m_widok->PokazCzekaj(false);
        m_pozycje.clear();
        throw;
    }
    if (m_widok)
        m_widok->PokazCzekaj(false);
    // Printing comes last and needs only the document IDs: a printer failure ends as a message and
    // the result is still returned.
    m_pozycje.clear();
    drukuj(wynik);
    return wynik;
}

void TModKorStPal::PrzeliczStanyPaliw(bool odejmijTankowania)
{
    auto tx = db::JoinedTransaction::begin(m_db);
    // Replaces the running stock with a computed one: batches above zero for the same goods and
    // warehouse, less the fuellings when asked. Batches of 50000 and 20000 with 1500 fuelled give
    // 68500; a tank without batches starts from 0.
    db::SqlQuery z(m_db, QStringLiteral(
        "update zbiornik z set stanakt = coalesce((select sum(b.ilosc) from pozmag b where b.poztowid = z.poztowid "
        "and b.magazynid = z.magazynid and b.ilosc > 0), 0) - case when :tank then coalesce((select sum(t.ilosc) "
        "from tankowania t join zbiornik y on y.id = t.zbiornikid where t.paliwoid = z.poztowid "
        "and y.magazynid = z.magazynid), 0) else 0 end"));
    z.bind(QStringLiteral(":tank"), odejmijTankowania).run();
    // Only goods of type 1 are recounted, over the batches of all warehouses. The fuellings are
    // not subtracted here, whatever the flag says.
    db::SqlQuery t(m_db, QStringLiteral(
        "update poztow t set stanaktmagsp = s.ilosc, stanaktglob = s.ilosc from (select p.id, coalesce((select "
        "sum(b.ilosc) from pozmag b where b.poztowid = p.id and b.ilosc > 0), 0) as ilosc from poztow p "
        "where p.typpoztow = 1) s where t.id = s.id"));
    t.run();
    tx.commitOrThrow();
}

// An ID of 0 means the save wrote no such document. A failed printout is reported and the loop
// goes on to the next one.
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
        // This local hides the file's blad() function, so nothing in the loop can raise through it
        // by mistake.
        QString blad;
        const bool ok = m_srodowisko.Drukuj ? m_srodowisko.Drukuj(d, blad) : DrukujDokumentMagazynowy(d, m_db, blad);
        if (!ok)
            informacja(QStringLiteral("Błąd wydruku dokumentu numer ") + blad);
    }
}

} // namespace vask::fuel
