/*
 * Turns a chosen order into a goods receipt and ties the order's close to the receipt's save.
 * Uruchom asks for the order, loads it, has DostawaZZamowienia build the receipt and installs the
 * close as a callback before the editor opens. ZapiszDostaweZamowienia takes the same callback to
 * the booking save without a window. The callback knows the order by its ID alone and loads its
 * own copy, so the object held by the module or the caller stays as it was read.
 */
#include "purchases/orders/dostawazamowiona.h"

#include "db/sql/sqlquery.h"

namespace vask::purchases {

std::vector<TWierszZamowienia> ZamowieniaDoPrzyjecia(const QSqlDatabase &db)
{
    std::vector<TWierszZamowienia> lista;
    for (TWierszZamowienia &w : WierszeZamowien(db, false))
        if (w.Stan == sales::StanZamowienia::Zatwierdzone)
            lista.push_back(std::move(w));
    return lista;
}

std::optional<qint32> GetCurrCenaSprz(const QSqlDatabase &db, qint32 pozTowId)
{
    db::SqlQuery q(db, QStringLiteral("select m.cenasprzedazy from poztow p join pozmag m on m.id = p.pozmagid "
                                      "where p.id = :id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    q.run();
    // A missing batch and a null price both give nothing, while a stored price of 0 comes back as
    // 0.
    if (!q.next() || q.isNull(QStringLiteral("cenasprzedazy")))
        return std::nullopt;
    return qint32(q.integer(QStringLiteral("cenasprzedazy")));
}

OldObjectPtr<sales::TeDostawa> DostawaZZamowienia(const QSqlDatabase &db, sales::TeZamowienie &zamowienie)
{
    OldObjectPtr<sales::TeDostawa> d(zamowienie.UtworzDostaweZZamowienia(5));
    // The receipt editor works on its own kind of position: each line moves
    // into one, in the order's order.
    for (sales::TePozDostawy *p : d->Pozycje(sales::TeDostawa::PoID)) {
        auto *pz = new TePozDostawyPZ(d->Pool());
        pz->InitNew();
        *pz->Rec = *p->Rec;
        // The record copy above brings the old position's ID along, so it has to be cleared after
        // the copy, not before.
        pz->Rec->ID = 0;
        d->DeletePoz(p);
        if (!d->DodajPoz(pz)) {
            // A refused position was not taken over by the receipt, so it is freed here.
            pz->Free();
            continue;
        }
        // Without a batch price the CenaSprzed copied from the order's line stays.
        if (const std::optional<qint32> cena = GetCurrCenaSprz(db, pz->Rec->PozTowID))
            pz->Rec->CenaSprzed = *cena;
    }
    return d;
}

std::function<void(qint32)> ZamknijZamowienieWZapisie(db::TStorageAccess *pool, const Clock *zegar, qint32 zamowienieId)
{
    return [pool, zegar, zamowienieId](qint32) {
        OldObjectPtr<sales::TeZamowienie> z(new sales::TeZamowienie(*pool));
        if (zegar)
            z->Zegar = zegar;
        z->InitID(zamowienieId);
        z->ZamknijZamowienie();
    };
}

bool ZapiszDostaweZamowienia(TZapisDostawySrodowisko env, sales::TeZamowienie &zamowienie,
                             sales::TeDostawa &dostawa, const TNaglowekDostawy &naglowek, qint32 &id)
{
    // This replaces any callback the caller put in env, and must happen before env is moved into
    // the save.
    env.PrzedZatwierdzeniem = ZamknijZamowienieWZapisie(env.Pool, env.Zegar, zamowienie.ID);
    TZapisDostawy zapis(std::move(env));
    if (!zapis.ZapiszDostawe(dostawa, naglowek, id))
        return false;
    // The callback closed a copy, so the caller's order gets its new state here, after success.
    zamowienie.Rec->Stan = sales::StanZamowienia::Zamkniete;
    return true;
}

namespace {

std::function<TWyborZamowienia()> &wyborProgramu()
{
    static std::function<TWyborZamowienia()> f;
    return f;
}

} // namespace

void TModDostawaZamowiona::SetWybor(std::function<TWyborZamowienia()> f) { wyborProgramu() = std::move(f); }

TModDostawaZamowiona::TModDostawaZamowiona(int rodzaj) : TModDostawa(rodzaj)
{
    if (wyborProgramu())
        m_wybor = wyborProgramu()();
}

TModDostawaZamowiona::TModDostawaZamowiona(TDostawaSrodowisko env, std::unique_ptr<IWidokDostawy> widok,
                                           TWyborZamowienia wybor)
    : TModDostawa(std::move(env), std::move(widok), 0), m_wybor(std::move(wybor))
{
}

TModDostawaZamowiona::~TModDostawaZamowiona() { m_zamowienie.reset(); }

void TModDostawaZamowiona::Uruchom()
{
    if (!m_wybor.Wybierz || !PrzygotujUruchomienie())
        return;
    const std::optional<qint32> id = m_wybor.Wybierz();
    if (!id || *id <= 0)
        return;
    // Closes the notice on each way out from here, an exception included.
    struct Informacja
    {
        const TWyborZamowienia &w;
        ~Informacja()
        {
            if (w.Zamknij)
                w.Zamknij();
        }
    } info{m_wybor};
    if (m_wybor.Pokaz)
        m_wybor.Pokaz(QStringLiteral("Prosze czekać. Odczyt danych zamówienia w toku ..."));
    const TDostawaSrodowisko &e = Srodowisko();
    m_zamowienie.reset(new sales::TeZamowienie(*e.Pool));
    if (e.Zegar)
        m_zamowienie->Zegar = e.Zegar;
    m_zamowienie->RodzajStacji = e.RodzajStacji;
    m_zamowienie->InitID(*id);
    OldObjectPtr<sales::TeDostawa> d = DostawaZZamowienia(e.Sesja, *m_zamowienie);
    UstawPrzedZatwierdzeniem(ZamknijZamowienieWZapisie(e.Pool, e.Zegar, *id));
    OtworzEdytor(std::move(d), true, 0);
}

void TModDostawaZamowiona::Done()
{
    // The order goes before the base class winds up the receipt.
    m_zamowienie.reset();
    TModDostawa::Done();
}

} // namespace vask::purchases
