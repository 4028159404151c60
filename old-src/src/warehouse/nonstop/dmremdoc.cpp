/*
 * Turns the differences of one stocktaking into a shortage issue and a surplus receipt and stores
 * their IDs on the stocktaking's header. The approval closes the stocktaking first and then runs
 * the document pass inside its own transaction. The pass reads the differences, sends negative
 * ones to the issue engine and positive ones to the receipt writer, and saves a document once it
 * has a line. Engines and document IDs are members replaced by each pass, so the ID getters speak
 * of the last one alone.
 */
#include "warehouse/nonstop/dmremdoc.h"
#include "warehouse/nonstop/remtekst.h"

#include "core/util/clock.h"
#include "corrections/dokprzych.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/managerstorageaccess.h"
#include "sales/dmdokrozch.h"
#include "seams/purchases/dmdokprzych.h"
#include "tills/ekasa.h"
#include "warehouse/nonstop/dmrem.h"

namespace vask::warehouse {

namespace {

// One row per item with a count entry in the stocktaking: its difference,
// prices for the documents and its present stock. The average purchase
// price weighs this stocktaking's positive counts only, so that older
// stocktakings and counts of 0 do not move it.
const char *const Roznice =
    "select p.id as poztowid, coalesce(p.vatid, 0) as vatid,"
    " round(coalesce((select m.cenasprzedazy from pozmag m where m.poztowid = p.id and m.ilosc > 0"
    "                  order by m.datapowstania desc nulls last, m.id desc limit 1), p.cenasprzedazy, 0) / 100.0, 4)"
    "   as cenasprzedazy,"
    " coalesce(p.jednsprzedid, 0) as jednsprzedid, p.typpoztow,"
    " (s.suma - coalesce(e.stanewid, 0))::numeric(14, 4) as roznica, k.kodkresk as kodkreskowy,"
    " coalesce(round(s.wartosc / nullif(s.dodatnie, 0), 4), 0)::numeric(14, 4) as sredniacenazak,"
    " coalesce((select sum(m.ilosc) from pozmag m where m.poztowid = p.id and m.ilosc > 0), 0)::numeric(14, 4)"
    "   as iloscnamagazynie"
    " from (select poztowid, sum(ilosc) as suma, sum(ilosc * cenazak) filter (where ilosc > 0) as wartosc,"
    "              sum(ilosc) filter (where ilosc > 0) as dodatnie"
    "         from remstanpoliczony where naglid = :NAGLID group by poztowid) s"
    " join poztow p on p.id = s.poztowid"
    " left join";
const char *const RozniceDalej = " on e.poztowid = p.id order by p.id";

db::TStorageAccess &pula()
{
    // Built at first use and kept until the program ends, because receipt writers are handed a
    // bare pointer to it.
    static db::TManagerStorageAccess pool;
    return pool;
}

} // namespace

TRemDoc::TRemDoc(const QSqlDatabase &session, TRemDocSrodowisko env) : m_db(session), m_env(std::move(env))
{
    // Only an empty factory gets a default, so a caller can replace one engine and keep the other.
    // Afterwards both factories can be called without a test, while the remaining callbacks and
    // the clock may stay empty and are tested at each use.
    if (!m_env.NowyDokRozch)
        m_env.NowyDokRozch = [](const QSqlDatabase &s) { return std::make_unique<sales::TdmDokRozch>(s); };
    if (!m_env.NowyDokPrzych)
        m_env.NowyDokPrzych = [](const QSqlDatabase &s) -> std::unique_ptr<purchases::TdmDokPrzych> {
            corrections::TDokPrzychSrodowisko e;
            e.Pool = &pula();
            return std::make_unique<corrections::TdmDokPrzychEngine>(s, e);
        };
}

TRemDoc::~TRemDoc() = default;

QDateTime TRemDoc::teraz() const
{
    return (m_env.Zegar ? *m_env.Zegar : systemClock()).now();
}

void TRemDoc::tytul(int ile)
{
    if (m_env.UstawTytul)
        m_env.UstawTytul(S("Przetworzone towary: ") + QString::number(ile));
}

QList<TRoznicaRem> TRemDoc::oqRoznice(qint32 NaglID)
{
    db::SqlQuery q(m_db, S(Roznice) + S(StanEwidTowarow) + S(NajnowszyKodTowaru) + S(RozniceDalej));
    q.bind(S(":NAGLID"), NaglID);
    q.run();
    QList<TRoznicaRem> wynik;
    while (q.next()) {
        TRoznicaRem r;
        r.PozTowID = qint32(q.integer(S("poztowid")));
        r.VATID = qint32(q.integer(S("vatid")));
        r.CenaSprzedazy = q.currency(S("cenasprzedazy"));
        r.JednSprzedID = qint32(q.integer(S("jednsprzedid")));
        r.TypPozTow = qint32(q.integer(S("typpoztow")));
        // Counts of 3 and 4 against an expected 10 give -3. An item counted as 0 still has a row,
        // so its whole expected stock becomes a shortage; an item without a count entry has none
        // and is left alone.
        r.Roznica = q.currency(S("roznica"));
        r.KodKreskowy = q.text(S("kodkreskowy"));
        // Counts of 3 at 2.00 and 1 at 4.00 give 10.00 / 4 = 2.50. Without a positive count there
        // is nothing to divide by and the price is 0.
        r.SredniaCenaZak = q.currency(S("sredniacenazak"));
        r.IloscNaMagazynie = q.currency(S("iloscnamagazynie"));
        wynik << r;
    }
    return wynik;
}

void TRemDoc::GenerujDokumentyRoznic(qint32 NaglID)
{
    m_rozchDokID = 0;
    m_przychDokID = 0;
    db::SqlQuery polka(m_db, S("select id from magazyny where typ = 4 order by id limit 1"));
    polka.run();
    // Lines of both documents go to this one store, the lowest ID of its type; 0 is passed on when
    // there is none.
    const qint32 magazynID = polka.next() ? qint32(polka.integer(S("id"))) : 0;
    const qint32 uzytkownik = m_env.UzytkownikID ? m_env.UzytkownikID() : 0;
    int ile = 0;
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        const QList<TRoznicaRem> roznice = oqRoznice(NaglID);
        // Read once, so that both documents carry the same moment in all their dates.
        const QDateTime teraz = this->teraz();

        // The engine of an earlier pass is destroyed before the next is built on the same session;
        // a plain assignment would build the new one first.
        m_rozch.reset();
        m_rozch = m_env.NowyDokRozch(m_db);
        m_rozch->Nowy();
        m_rozch->SetTypDok(18);
        m_rozch->SetTypTransakcji(S("MN"));
        m_rozch->SetDataSprz(teraz);
        m_rozch->SetDataWystawienia(teraz);
        m_rozch->SetUzytkownikID(uzytkownik);
        m_rozch->SetStanDokumentu(16);
        m_rozch->Naglowek().setValue(S("mpk"), QString());
        m_rozch->Naglowek().setValue(S("nrkartakierowca"), S("I"));
        m_rozch->Naglowek().setValue(S("kodkoszt"), S("I"));
        m_rozch->SetKasaID(m_env.KasaID ? m_env.KasaID() : cash::eKasaGetID());

        m_przych.reset();
        m_przych = m_env.NowyDokPrzych(m_db);
        m_przych->Nowy();
        m_przych->UstawNaglowek(19, 0, 4, 0, 0, S("MP"), S(" "), S("I"), S(" "), uzytkownik, teraz, Currency(), 0,
                                teraz, teraz, QDateTime(), S(" "));

        bool saRozchody = false, saPrzychody = false;
        try {
            for (const TRoznicaRem &r : roznice) {
                if (r.Roznica < Currency()) {
                    // The issue cannot take more than the positive batches hold. With 2 counted,
                    // 10 expected and 5 in batches it takes 5, not 8, and with no stock the item
                    // gets no line.
                    const Currency ilosc = std::min(-r.Roznica, r.IloscNaMagazynie);
                    if (ilosc > Currency()) {
                        m_rozch->DodajPozSprz(r.PozTowID, 0, magazynID, ilosc, r.KodKreskowy);
                        saRozchody = true;
                    }
                } else if (r.Roznica > Currency()) {
                    // The line's value is the difference times the average price: 3 at 2.50 passes
                    // 7.50. If the expected stock is below zero, a count of 0 is a surplus too,
                    // and it enters at price 0.
                    m_przych->DodajPozDost(r.PozTowID, r.JednSprzedID, r.JednSprzedID, r.VATID, magazynID, r.Roznica,
                                           r.Roznica, r.SredniaCenaZak, r.CenaSprzedazy, r.KodKreskowy, 0,
                                           r.Roznica.multipliedBy(r.SredniaCenaZak, 4), QDateTime());
                    saPrzychody = true;
                }
                // Items without a difference are counted as well. For 250 items the title is set
                // at 100, 200 and, after the loop, 250.
                if (++ile % 100 == 0)
                    tytul(ile);
            }
        } catch (...) {
            // Leaves the title at the number of items finished before the failure.
            tytul(ile);
            throw;
        }
        tytul(ile);

        // Both engines already hold a filled header here, so these flags alone decide what is
        // saved. A document that is not saved keeps the ID 0 set at the start.
        if (saRozchody) {
            m_rozch->Zapisz(false);
            m_rozchDokID = m_rozch->DokID();
        }
        if (saPrzychody) {
            m_przych->PrzyjmijDostawe();
            m_przychDokID = m_przych->GetNaglowek().ID;
        }
        // Has to follow both saves, since the IDs are read from the saved documents. It also runs
        // when neither was made, and then overwrites both links with 0.
        db::SqlQuery u(m_db, S("update remnagl set rozchdokid = :ROZCH, przychdokid = :PRZYCH where id = :ID"));
        u.bind(S(":ROZCH"), m_rozchDokID);
        u.bind(S(":PRZYCH"), m_przychDokID);
        u.bind(S(":ID"), NaglID);
        u.run();
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        // The failure may have come after a save, when the IDs already named documents that are
        // now rolled back.
        m_rozchDokID = 0;
        m_przychDokID = 0;
        throw ERemDoc(S("Błąd zapisu dokumentów inwentaryzacyjnych.") + QString::fromUtf8(e.what()));
    }
}

void TRemDoc::ZatwierdzRemanent(TRem &rem, qint32 NaglID)
{
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        rem.StopRemanent(NaglID);
        // The pass opens its own transaction within this one, so its commit is not final: the
        // closing and the documents become permanent together at the commit below.
        GenerujDokumentyRoznic(NaglID);
        tx.commitOrThrow();
    } catch (const ERemDoc &) {
        // Already has the message prefix; the handler below would add it a second time.
        throw;
    } catch (const std::exception &e) {
        throw ERemDoc(S("Błąd zapisu dokumentów inwentaryzacyjnych.") + QString::fromUtf8(e.what()));
    }
}

} // namespace vask::warehouse
