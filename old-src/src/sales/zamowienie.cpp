/*
 * Keeps purchase orders and the quantities they hold as "ordered" on the items. An order moves
 * from draft through issue and confirmation to closing or cancelling; confirmation books line
 * quantities through ksieguj, closing and cancelling take them back through zwolnij. Apart from
 * the plain draft save, each step runs its bookings, numbering and save in one transaction and
 * reports failure by exception, so the commit is reached only when all succeeded. An order can
 * also be turned into an unsaved delivery. TdmZamowienie holds the SQL for order headers and lines
 * and links items to suppliers.
 */
#include "sales/zamowienie.h"

#include "core/log/debugut.h"
#include "core/ui/prompt.h"
#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odavat.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/dmlistaaso.h"
#include "sales/wartzak.h"

#include <map>
#include <memory>

namespace vask::sales {

namespace DBStatus = db::DBStatus;

namespace {

// Wraps a plain text in the database exception type, so callers catch storage errors and refusals
// such as a missing number generator the same way.
[[noreturn]] void fail(const QString &text)
{
    db::DbError e;
    e.message = text;
    throw db::DbException(e);
}

// Turns a status code into an exception; within a transaction scope this leaves the method before
// commitOrThrow. The object's own error text is preferred, the bare status number being the
// fallback.
void check(qint16 status, const db::TStorageObj &obj)
{
    if (status != DBStatus::Ok)
        fail(obj.LastError().isEmpty() ? QStringLiteral("Błąd zapisu (%1)").arg(status) : obj.LastError());
}

} // namespace

void TeZamowienie::LoadPoz()
{
    LoadPozByRef(db::TableIds::PozZam.id, 1, &db::TRecPozZam::ZamowienieID, [this](qint32 id) {
        auto *p = new TePozZamowienia(Pool());
        p->InitID(id);
        return p;
    });
}

// The day comes from Zegar, the clock that numbering and deliveries also use, not straight from
// the system.
db::TData TeZamowienie::dzis() const
{
    return db::DateTimeToData(Zegar->now());
}

// Builds a new vector on each call, with pointers still owned by the order; it is empty without a
// line list. The cast relies on the list holding only TePozZamowienia, which is what LoadPoz and
// DodajPozycjeZamowienia create.
std::vector<TePozZamowienia *> TeZamowienie::Pozycje() const
{
    std::vector<TePozZamowienia *> list;
    if (PozList)
        for (int i = 0; i < PozList->Count(); ++i)
            list.push_back(static_cast<TePozZamowienia *>(PozList->PozAt(i)));
    return list;
}

TePozZamowienia *TeZamowienie::PozycjaTowaru(qint32 PozTowID) const
{
    for (TePozZamowienia *p : Pozycje())
        if (p->Rec->PozTowID == PozTowID)
            return p;
    return nullptr;
}

// Adds a line with a proposed quantity and price, at most one line per item: a second request
// gives nullptr, as does a refusal by AddPoz. ZatwierdzZamowienie keys its comparison by item and
// depends on this. An item that cannot be read still gets a line, with only its PozTowID filled. A
// Cena of zero means "find the price".
TePozZamowienia *TeZamowienie::DodajPozycjeZamowienia(qint32 PozTowID, Currency Cena)
{
    if (PozycjaTowaru(PozTowID))
        return nullptr;
    OldObjectPtr<TePozTow> tow(new TePozTow(Pool()));
    tow->InitID(PozTowID);
    const bool jest = tow->Reload() == DBStatus::Ok;
    const db::TRecPozTow t = *tow->Rec;

    auto *p = new TePozZamowienia(Pool());
    p->InitNew();
    db::TRecPozZam &r = *p->Rec;
    r.PozTowID = PozTowID;
    if (jest) {
        r.JedZakID = t.JednZakupuID;
        // The proposal fills the stock up to its maximum, counting what is already on order:
        // maximum 100, stock 30, ordered 20 gives 50. With stock 90 and 20 ordered the difference
        // is -10, so the quantity stays 0.
        const Currency brak = t.StanMax - t.StanAktGlob - t.IloscZamowiona;
        r.Ilosc = t.StanMax > t.StanAktGlob + t.IloscZamowiona ? brak : Currency();
        if (Cena != Currency()) {
            r.Cena = Cena;
        } else {
            try {
                TdmWartZak wz(SaveSession());
                Currency cz, cs, czjs, jsjz, marza;
                wz.GetLastCZCSMarza(PozTowID, cz, cs, czjs, jsjz, marza);
                // Converts currency units to whole hundredths, halves upwards: 4.565 becomes 457.
                // The wide integer keeps the multiplication by 100 from overflowing.
                r.Cena = Currency::fromInt(RoundHalfUpRatio(__int128(cz.raw()) * 100, Currency::kScale));
            } catch (const std::exception &e) {
                // Without the last purchase the item's own purchase price stands.
                AppendLogLine(QStringLiteral("Zamowienie: ostatnia cena zakupu towaru %1 - ").arg(PozTowID)
                                  + QString::fromUtf8(e.what()),
                              QStringLiteral("vask_err.log"));
                r.Cena = t.CenaZakupu;
            }
        }
        // Prices are in hundredths, hence 100. For type 1 the quantity is in hundredths as well,
        // hence 10000: 100000 (1000 litres) at 650 gives 6500.
        const Currency dzielnik = Currency::fromInt(t.TypPozTow == 1 ? 10000 : 100);
        r.ZakupNetto = r.Cena.mulDiv(r.Ilosc, dzielnik, 4);
        // The value is worked out before this conversion and stays right after it, since quantity
        // and price change in opposite directions. With w = 12, 120 at 250 becomes 10 at 3000, and
        // both are worth 300. A relation of 0 or less leaves the line as it is.
        const qint32 w = WielkoscRelacjiJednostek(Pool(), t.JednZakupuID, t.JednSprzedID);
        if (w > 0) {
            r.Ilosc = r.Ilosc.dividedBy(Currency::fromInt(w), 4);
            r.Cena = r.Cena.multipliedBy(Currency::fromInt(w), 4);
        }
    }
    // The order takes the line over only when AddPoz succeeds; otherwise it must be freed here.
    if (AddPoz(p) != DBStatus::Ok) {
        p->Free();
        return nullptr;
    }
    return p;
}

// Returns the exact sum but stores it in the header as hundredths, halves upwards: 12.345 is
// returned as such and stored as 1235. It must run before zapisz for the header to match the
// lines.
Currency TeZamowienie::SumaZamowienia()
{
    Currency sum;
    for (TePozZamowienia *p : Pozycje())
        sum += p->Rec->ZakupNetto;
    Rec->WartoscZam = qint32(RoundHalfUpRatio(__int128(sum.raw()) * 100, Currency::kScale));
    return sum;
}

void TeZamowienie::zapisz()
{
    if (State == db::StorageState::New) {
        // Clears the ID in both the object and its record, so that the insert does not carry an
        // old one. If the insert fails, check throws before State changes and the order still
        // counts as new.
        ID = 0;
        Rec->ID = 0;
        check(Insert(), *this);
        // Saved once: the next save updates it.
        State = db::StorageState::Modified;
    } else {
        check(Update(), *this);
    }
}

void TeZamowienie::numeruj()
{
    // A number once given is kept, so confirming an order that was already issued does not use up
    // another one.
    if (!Rec->NrDok.isEmpty())
        return;
    db::TDokNrGen *gen = NrGen ? NrGen : db::DokNrGen();
    if (!gen)
        fail(QStringLiteral("Brak generatora numerów dokumentów"));
    QString nr;
    if (!gen->GetNewDokNr(23, 0, Zegar->now(), nr))
        fail(QStringLiteral("Nie można nadać numeru zamówienia"));
    Rec->NrDok = nr.left(20);
}

// Saves a draft: both dates are blanked, no number is drawn and nothing is booked on the items.
// Any state other than confirmed goes back to open.
void TeZamowienie::ZapiszZamowienie()
{
    Rec->DataWystawienia = db::TData();
    Rec->DataRealizacji = db::TData();
    if (Rec->Stan != StanZamowienia::Zatwierdzone)
        Rec->Stan = StanZamowienia::Otwarte;
    SumaZamowienia();
    Rec->OstatniaModyfik = dzis();
    zapisz();
}

// Issuing dates and numbers the order but leaves Stan alone and books no quantities; that is left
// to ZatwierdzZamowienie. The number is set before zapisz so that the same write stores it.
void TeZamowienie::WystawZamowienie()
{
    Rec->DataWystawienia = dzis();
    Rec->DataRealizacji = db::TData();
    SumaZamowienia();
    Rec->OstatniaModyfik = dzis();
    db::Transaction scope = db::Transaction::begin(SaveSession());
    numeruj();
    zapisz();
    scope.commitOrThrow();
}

// Adds a signed quantity, given in unit jedn, to the item's ordered amount; a negative one takes
// it back. Callers open the transaction first, because one order usually makes several of these
// updates. The flag also stamps the item's last order date.
void TeZamowienie::ksieguj(qint32 pozTowId, qint32 jedn, Currency ilosc, bool dataZamowienia)
{
    OldObjectPtr<TePozTow> tow(new TePozTow(Pool()));
    tow->InitID(pozTowId);
    tow->DodajIloscZamowiona(jedn, ilosc);
    if (dataZamowienia)
        tow->Rec->OstatnieZamowienie = dzis();
    check(tow->Update(), *tow);
}

void TeZamowienie::ZatwierdzZamowienie()
{
    Rec->DataWystawienia = dzis();
    Rec->DataRealizacji = db::TData();
    SumaZamowienia();
    Rec->OstatniaModyfik = dzis();
    db::Transaction scope = db::Transaction::begin(SaveSession());
    // The old Stan decides what is booked, so it may be overwritten only after this branch. A new
    // or open order has nothing booked yet and books its full quantities.
    if (State == db::StorageState::New || Rec->Stan == StanZamowienia::Otwarte) {
        for (TePozZamowienia *p : Pozycje())
            ksieguj(p->Rec->PozTowID, p->Rec->JedZakID, p->Rec->Ilosc, false);
    } else if (State == db::StorageState::Modified) {
        // A confirmed order edited: only what changed against the stored one.
        OldObjectPtr<TeZamowienie> stored(new TeZamowienie(Pool()));
        // The stored order must be read before zapisz overwrites it. It also has to outlive the
        // map, which only borrows its lines.
        stored->InitID(ID);
        std::map<qint32, TePozZamowienia *> zostale;
        for (TePozZamowienia *s : stored->Pozycje())
            zostale[s->Rec->PozTowID] = s;
        for (TePozZamowienia *p : Pozycje()) {
            auto it = zostale.find(p->Rec->PozTowID);
            if (it == zostale.end()) {
                ksieguj(p->Rec->PozTowID, p->Rec->JedZakID, p->Rec->Ilosc, true);
                continue;
            }
            const TePozZamowienia *s = it->second;
            // Books the difference alone: 10 stored and 15 now adds 5, while 10 stored and 7 now
            // takes back 3.
            if (s->Rec->Ilosc != p->Rec->Ilosc)
                ksieguj(p->Rec->PozTowID, p->Rec->JedZakID, p->Rec->Ilosc - s->Rec->Ilosc, true);
            zostale.erase(it);
        }
        // Lines matched above were erased from the map, so what remains was removed from the order
        // and its whole stored quantity is taken back.
        for (const auto &[towId, s] : zostale)
            ksieguj(towId, s->Rec->JedZakID, -s->Rec->Ilosc, true);
    }
    Rec->Stan = StanZamowienia::Zatwierdzone;
    Rec->UzytkownikID = UzytkownikDesc().ID;
    numeruj();
    zapisz();
    scope.commitOrThrow();
}

// The state change and the release of the ordered quantities are committed together. Unlike the
// other saving steps, this one leaves OstatniaModyfik untouched.
void TeZamowienie::ZamknijZamowienie()
{
    Rec->DataRealizacji = dzis();
    Rec->Stan = StanZamowienia::Zamkniete;
    SumaZamowienia();
    db::Transaction scope = db::Transaction::begin(SaveSession());
    zwolnij();
    zapisz();
    scope.commitOrThrow();
}

// Books each line again with its sign reversed, leaving the item's last order date alone. It works
// from the lines in memory and writes at once, so it belongs inside the caller's transaction.
void TeZamowienie::zwolnij()
{
    // A demand closed by the daily report's rollover booked nothing.
    if (Rec->KontrahentID == 0)
        return;
    for (TePozZamowienia *p : Pozycje())
        ksieguj(p->Rec->PozTowID, p->Rec->JedZakID, -p->Rec->Ilosc, false);
}

void TeZamowienie::AnulujZamowienie()
{
    db::Transaction scope = db::Transaction::begin(SaveSession());
    // Only a confirmed order has its quantities booked.
    if (Rec->Stan == StanZamowienia::Zatwierdzone)
        zwolnij();
    // Set only after the test above, which needs the previous state; set earlier, the booked
    // quantities would stay on the items.
    Rec->Stan = StanZamowienia::Anulowane;
    Rec->OstatniaModyfik = dzis();
    zapisz();
    scope.commitOrThrow();
}

// Builds the delivery in memory and hands it to the caller, who owns it; neither the delivery nor
// the order is saved here. Lines may be left out by the assortment check or refused by DodajPoz,
// so the delivery can have fewer lines than the order.
TeDostawa *TeZamowienie::UtworzDostaweZZamowienia(qint16 TypDok)
{
    auto *d = new TeDostawa(Pool());
    d->InitNew();
    db::TRecNaglDokPrzych &h = *d->Rec;
    // Read once, so that date and time belong to the same moment even around midnight.
    const QDateTime now = Zegar->now();
    h.ID = 0;
    h.Data = db::DateTimeToData(now);
    h.Czas = db::DateTimeToCzas(now);
    h.KontrahID = Rec->KontrahentID;
    h.UzytkownikID = 0;
    h.TypDok = TypDok;
    h.StanDokumentu = 1;
    h.RazemRabat = 0;
    for (TePozZamowienia *zp : Pozycje()) {
        const db::TRecPozZam &z = *zp->Rec;
        OldObjectPtr<TePozTow> tow(new TePozTow(Pool()));
        tow->InitID(z.PozTowID);
        const db::TRecPozTow &t = *tow->Rec;
        db::TRecVAT vat;
        vat.ID = t.VATID;
        // A rate that is not found resets the whole record, so the line does not keep the ID of a
        // missing rate. The access object is borrowed from the pool and must be given back.
        if (db::TVxlDBAccess *va = Pool().GetAccess(db::TableIds::VAT.id)) {
            void *rec = &vat;
            if (va->GetEqual(rec, 0) != DBStatus::Ok)
                vat = db::TRecVAT{};
            Pool().ReleaseAccessObj(va);
        }
        auto *p = new TePozDostawy(Pool());
        p->InitNew();
        db::TRecPozDokPrzych &r = *p->Rec;
        r.PozTowID = z.PozTowID;
        r.Ilosc = z.Ilosc;
        r.CenaJed = z.Cena;
        r.JedZakupuID = z.JedZakID;
        r.EAN = z.EAN.text();
        r.VatID = vat.ID;
        r.VatProcent = vat.Wartosc;
        r.VatSymbol = vat.Symbol;
        r.JedSprzID = t.JednSprzedID;
        r.CenaSprzed = t.CenaSprzedazy;
        const Currency dzielnik = Currency::fromInt(t.TypPozTow == 1 ? 10000 : 100);
        // Worked out afresh to two decimals instead of copying the order's four-decimal value; the
        // divisor follows the same rule as in DodajPozycjeZamowienia.
        r.ZakupNetto = z.Ilosc.mulDiv(z.Cena, dzielnik, 2);
        p->TypPozTow = t.TypPozTow;
        p->NazwaPozTow = t.Nazwa.text();

        bool bierz = true;
        // Only station kind 0 is checked, and a nonzero result means the code is not on the list.
        // Setting "2" then warns and drops the line, "1" lets the user decide, and any other value
        // drops it silently.
        if (RodzajStacji == 0 && SprawdzEANListaAso(r.EAN.text(), t.JednSprzedID) != 0) {
            const QString tekst = QStringLiteral("Kodu Kreskowego przynależnego do ") + t.Nazwa.text()
                                  + QStringLiteral(" nie ma na Liście Asortymentowej !");
            const QString param2 = GetListaAsoParam2();
            if (param2 == QLatin1String("2")) {
                prompt().message(nullptr, Prompt::Warning, QStringLiteral("Uwaga"), tekst, Prompt::Ok);
                bierz = false;
            } else if (param2 == QLatin1String("1")) {
                bierz = prompt().message(nullptr, Prompt::Warning, QStringLiteral("Uwaga"),
                                         tekst + QStringLiteral("\nCzy chcesz przyjąć na magazyn ten asortymant ?"),
                                         Prompt::Yes | Prompt::No)
                        == Prompt::Yes;
            } else {
                bierz = false;
            }
        }
        // A line turned down by the check never reaches DodajPoz; in both cases of refusal it
        // still belongs to this method and is freed.
        if (!bierz || !d->DodajPoz(p))
            p->Free();
    }
    return d;
}

bool CzyPozTowPaliwo(db::TStorageAccess &pool, qint32 PozTowID)
{
    OldObjectPtr<TePozTow> tow(new TePozTow(pool));
    tow->InitID(PozTowID);
    // An item that cannot be read is answered as fuel, so false is certain to mean an existing
    // item of another type.
    if (tow->Reload() != DBStatus::Ok)
        return true;
    return tow->Rec->TypPozTow == 1;
}

// ---- TdmZamowienie

const QString TdmZamowienie::sqGetIDLastD5 = QStringLiteral(
    "select DataDO, ID from NaglRapD5 where dataDo = (select max(dataDo) from NaglRapD5 where TypRap = 1) and TypRap = 1");
// A KontrahentID of 0 marks a demand without a supplier, the same mark by which zwolnij skips the
// release.
const QString TdmZamowienie::sqZam =
    QStringLiteral("select ID, OstatniaModyfik from NaglZam where stan = 1 and KontrahentID = 0");
// RecID is just a row number, so TableID is needed to keep codes attached to other tables from
// matching an item with the same ID.
const QString TdmZamowienie::sqFindKKPozTowID = QStringLiteral(
    "select P.ID, P.CenaZakupu from PozTow P, KodKreskowy K where K.TableID = 2 and K.RecID = P.ID and K.KodKresk = :KodKresk");
// ID settles the order of lines that share the same Lp.
const QString TdmZamowienie::sqPozZam =
    QStringLiteral("select * from PozZam where ZamowienieID = :ZamowienieID order by Lp, ID");
const QString TdmZamowienie::sqInsPT2Dost = QStringLiteral(
    "insert into PT2Dostawcy (ID, PozTowID, KontrahID, MaxCenaZak, KodDost) values (0, :PozTowID, :KontrahID, 0, :KodDost)");

// Each condition brings its own placeholder, which the caller must bind. With nothing chosen the
// condition is always false, so the query gives an empty set with all columns instead of the whole
// table.
QString TdmZamowienie::WarunekSql(Warunek w)
{
    switch (w) {
    case PoID:
        return QStringLiteral("WHERE ID = :ID");
    case OtwarteDostawcy:
        return QStringLiteral("WHERE KontrahentID = :KontrahentID and Stan = 1");
    case WszystkieDostawcy:
        return QStringLiteral("WHERE KontrahentID = :KontrahentID");
    case WgStanu:
        return QStringLiteral("WHERE Stan = :Stan");
    case NicNieWybrane:
        break;
    }
    return QStringLiteral("WHERE 1<>1");
}

QString TdmZamowienie::sqNaglZam(Warunek w)
{
    return QStringLiteral("select * from NaglZam ") + WarunekSql(w) + QStringLiteral(" order by ID");
}

const TdmZamowienie::TZestaw &TdmZamowienie::sqNaglZamZapis()
{
    // The texts fill TZestaw by position: insert, update, delete, reread, lock. Old_ID is the key
    // of the row being changed, "returning *" brings back the row as stored, and "nowait" makes a
    // row locked elsewhere fail at once instead of hanging.
    static const TZestaw z{
        QStringLiteral("insert into NaglZam (ID, KontrahentID, Stan, DataWystawienia, DataRealizacji, WartoscZam,"
                       " OstatniaModyfik, NrDok, UzytkownikID) values (:ID, :KontrahentID, :Stan, :DataWystawienia,"
                       " :DataRealizacji, :WartoscZam, :OstatniaModyfik, :NrDok, :UzytkownikID) returning *"),
        QStringLiteral("update NaglZam set KontrahentID = :KontrahentID, Stan = :Stan, DataWystawienia = :DataWystawienia,"
                       " DataRealizacji = :DataRealizacji, WartoscZam = :WartoscZam, OstatniaModyfik = :OstatniaModyfik,"
                       " NrDok = :NrDok, UzytkownikID = :UzytkownikID where ID = :Old_ID"),
        QStringLiteral("delete from NaglZam where ID = :Old_ID"),
        QStringLiteral("select * from NaglZam where ID = :ID"),
        QStringLiteral("select * from NaglZam where ID = :Old_ID for update nowait"),
    };
    return z;
}

const TdmZamowienie::TZestaw &TdmZamowienie::sqPozZamZapis()
{
    // Same order of statements as for the header. A new column has to be added to the insert's
    // names and values and to the update; the selects pick it up themselves.
    static const TZestaw z{
        QStringLiteral("insert into PozZam (ID, ZamowienieID, PozTowID, Lp, Ilosc, Cena, JedZakID, DataReal, EAN, ZakupNetto)"
                       " values (:ID, :ZamowienieID, :PozTowID, :Lp, :Ilosc, :Cena, :JedZakID, :DataReal, :EAN, :ZakupNetto)"
                       " returning *"),
        QStringLiteral("update PozZam set ZamowienieID = :ZamowienieID, PozTowID = :PozTowID, Lp = :Lp, Ilosc = :Ilosc,"
                       " Cena = :Cena, JedZakID = :JedZakID, DataReal = :DataReal, EAN = :EAN, ZakupNetto = :ZakupNetto"
                       " where ID = :Old_ID"),
        QStringLiteral("delete from PozZam where ID = :Old_ID"),
        QStringLiteral("select * from PozZam where ID = :ID"),
        QStringLiteral("select * from PozZam where ID = :Old_ID for update nowait"),
    };
    return z;
}

TdmZamowienie::TdmZamowienie(const QSqlDatabase &db) : m_db(db) {}

// Looks for the pair first, so an existing entry keeps its supplier code even if another is
// passed. A new entry starts with a maximum price of 0, and an empty code is stored as NULL. True
// also covers a refused insert, so it does not prove that a row was added.
bool TdmZamowienie::DodajPTDoListyDostawcy(qint32 KontrahID, qint32 PoztowID, const QString &KodDostawcy)
{
    db::SqlQuery q(m_db, QStringLiteral("select * from PT2dostawcy where KontrahID=:KontrahID and PozTowID = :PoztowID"));
    q.bind(QStringLiteral(":KontrahID"), KontrahID).bind(QStringLiteral(":PoztowID"), PoztowID);
    q.run();
    if (q.next())
        return true;
    // A refused insert (the pair stored meanwhile) changes nothing for the caller.
    db::execTolerated(m_db, sqInsPT2Dost,
                      {{QStringLiteral(":PozTowID"), PoztowID},
                       {QStringLiteral(":KontrahID"), KontrahID},
                       {QStringLiteral(":KodDost"), KodDostawcy.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                         : QVariant(KodDostawcy)}});
    return true;
}

} // namespace vask::sales
