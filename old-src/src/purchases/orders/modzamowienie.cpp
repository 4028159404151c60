/*
 * Runs the entry of orders and of the day's demand, and answers the goods queries behind it. The
 * module holds at most one open order in m_zamowienie, and m_tryb decides whether it starts in the
 * browser or directly in the editor of the demand. A line comes from DodajTowar or from a scan in
 * DodajKodKresk, passes through DodajPozycje and is filled in by EdytujPozycje, which works with a
 * TEdPozZamLogika for each showing of the line window. An order is written when it is saved, the
 * demand also while its lines change.
 */
#include "purchases/orders/modzamowienie.h"

#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/cards/bcodereasubject.h"
#include "purchases/orders/pozycjazamowienia.h"
#include "sales/zamowienie.h"

namespace vask::purchases {

namespace {

// A static inside the function exists from its first use, so SetFabryka does not depend on the
// order in which other static objects are built.
TModZamowienie::TFabryka &fabryka()
{
    static TModZamowienie::TFabryka f;
    return f;
}

const Currency kSto = Currency::fromInt(100);

// Orders neither closed (8) nor cancelled (16).
const QString kNaZamowieniu = QStringLiteral("(select coalesce(sum(z.ilosc), 0) from pozzam z join naglzam n on n.id = "
                                             "z.zamowienieid where z.poztowid = p.id and vxl_bit_and(n.stan, 24) = 0)");

} // namespace

// ------------------------------------------------------------ line editor

void TEdPozZamLogika::SetData(qint32 pozTowId, Currency ilosc, Currency cena, const QDate &minData, const QString &ean,
                              int okres, Currency dniZapasu)
{
    m_pozTowId = pozTowId;
    m_ean = ean;
    // The price arrives in hundredths and is edited as a value: 1250 becomes 12.50, and GetData
    // turns it back into 1250.
    m_cenaZl = cena.hundredthsToValue();
    // An invalid QDate sorts before every valid one, so a line without a date starts at the
    // earliest possible delivery.
    m_minData = std::max(minData, NajwczesniejszaDostawa(m_dzis));
    m_data = m_minData;
    m_okres = std::clamp(okres, 1, 999);
    db::SqlQuery q(m_db, QStringLiteral("select p.nazwa, coalesce(p.decnum, 2) as decnum, m.nazwaskr from poztow p "
                                        "left join miary m on m.id = p.jednzakupuid where p.id = :id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    q.run();
    // Goods that are not found leave the name, the unit and the decimal places as they were.
    if (q.next()) {
        m_nazwa = q.text(QStringLiteral("nazwa"));
        m_jedZak = q.text(QStringLiteral("nazwaskr"));
        m_decNum = int(std::clamp<qint64>(q.integer(QStringLiteral("decnum")), 0, 4));
    }
    m_zamowiono = IloscZamowiona(m_db, pozTowId);
    m_sprzedaz = SprzedazOkresu(m_db, pozTowId, m_okres, m_dzis);
    m_ilosc = ilosc;
    // A line of nothing starts with no cover, so its proposal is nothing.
    m_dni = ilosc == Currency() ? Currency() : dniZapasu;
    // The quantity shown comes from the sales and the days of cover; of the quantity passed in,
    // just its being zero or not has mattered, in the choice of m_dni above.
    proponuj();
}

void TEdPozZamLogika::proponuj()
{
    // Multiplying by 1 serves to round to the goods' decimal places: with m_decNum 0 a proposal of
    // 12.4 becomes 12.
    m_ilosc = ProponowanaIlosc(m_sprzedaz, m_okres, m_dni).multipliedBy(Currency::fromInt(1), m_decNum);
}

// A new period needs its sales read again, and the fresh proposal replaces a quantity typed by
// hand.
void TEdPozZamLogika::ZmienOkres(int dni)
{
    m_okres = std::clamp(dni, 1, 999);
    m_sprzedaz = SprzedazOkresu(m_db, m_pozTowId, m_okres, m_dzis);
    proponuj();
}

void TEdPozZamLogika::ZmienDniZapasu(Currency dni)
{
    m_dni = dni < Currency() ? Currency() : dni;
    proponuj();
}

// The reverse of ZmienDniZapasu: the typed quantity stays and the days of cover follow from it.
// Without sales no cover can be worked out, so the previous days remain.
void TEdPozZamLogika::ZmienIlosc(Currency ilosc)
{
    m_ilosc = ilosc;
    if (m_sprzedaz > Currency())
        m_dni = purchases::DniZapasu(ilosc, m_sprzedaz, m_okres);
}

void TEdPozZamLogika::ZmienDate(const QDate &d)
{
    m_data = std::max(d, m_minData);
}

// The price is rounded to whole hundredths, and DataDostawy has the last word on the date, counted
// from the day the editor was given.
void TEdPozZamLogika::GetData(Currency &ilosc, Currency &cena, QDate &dataReal) const
{
    ilosc = m_ilosc;
    cena = m_cenaZl.multipliedBy(kSto, 0);
    dataReal = DataDostawy(m_data, m_dzis);
}

QString TEdPozZamLogika::OpisOkresu() const
{
    if (m_okres == 1)
        return QStringLiteral("Sprzedaż z ist. 1 dnia");
    return QStringLiteral("Sprzedaż z ost. %1 dni").arg(m_okres);
}

// ------------------------------------------------------------ the module

class TModZamowienie::TSluchaczKodow : public devices::TBCodeReaObserver
{
public:
    TSluchaczKodow(devices::TBCodeReaSubject *czytnik, TModZamowienie &modul)
        : devices::TBCodeReaObserver(czytnik), m_modul(modul)
    {
    }
    void BarCodeRead(const QString &kod) override { m_modul.DodajKodKresk(kod); }

private:
    // A plain reference, so the listener must go before the module does; Done and the destructor
    // both see to that.
    TModZamowienie &m_modul;
};

void TModZamowienie::SetFabryka(TFabryka f) { fabryka() = std::move(f); }

TModZamowienie::TModZamowienie(int tryb) : m_tryb(tryb)
{
    // Without a factory the view stays null, and Uruchom then opens nothing.
    if (fabryka()) {
        auto [env, widok] = fabryka()();
        m_env = std::move(env);
        m_widok = std::move(widok);
    }
}

TModZamowienie::TModZamowienie(TModZamowienieSrodowisko env, std::unique_ptr<IWidokZamowienia> widok, int tryb)
    : m_env(std::move(env)), m_widok(std::move(widok)), m_tryb(tryb)
{
}

TModZamowienie::~TModZamowienie()
{
    // The listener goes first, so no scan can reach a module whose order is already freed.
    m_sluchacz.reset();
    m_zamowienie.reset();
}

void TModZamowienie::Uruchom()
{
    // Without the program's view there is nothing to open.
    if (!m_widok || !m_env.Zamowienia.Pool)
        return;
    if (m_env.Czytnik)
        m_sluchacz = std::make_unique<TSluchaczKodow>(m_env.Czytnik, *this);
    m_stan = Bezczynny;
    if (m_tryb == Zapotrzebowanie) {
        // The demand has to be in m_zamowienie before the editor is shown, as the editor is given
        // this module to work on.
        m_zamowienie = ZapotrzebowanieDnia(m_env.Zamowienia);
        if (QObject *okno = m_widok->PokazEdytor(*this))
            BindWindow(okno, true);
        return;
    }
    if (QObject *okno = m_widok->PokazPrzeglad(*this))
        BindWindow(okno, true);
}

void TModZamowienie::Done()
{
    // The order of the steps matters: first the scans stop, then the editor closes while its order
    // still exists, and after that the order and the view are released.
    if (m_sluchacz) {
        m_sluchacz->Done();
        m_sluchacz.reset();
    }
    // An editor of the browser's order goes with the browser.
    if (m_widok && m_zamowienie && m_tryb != Zapotrzebowanie)
        m_widok->ZamknijEdytor();
    m_zamowienie.reset();
    m_widok.reset();
    TControlObj::Done();
}

bool TModZamowienie::NoweZamowienie()
{
    // One order at a time; a second call while one is open changes nothing.
    if (m_zamowienie)
        return false;
    const qint32 dostawca = m_widok->WybierzDostawce();
    if (dostawca <= 0)
        return false;
    OldObjectPtr<sales::TeZamowienie> z(new sales::TeZamowienie(*m_env.Zamowienia.Pool));
    z->Zegar = m_env.Zamowienia.Zegar;
    z->NrGen = m_env.Zamowienia.NrGen;
    z->RodzajStacji = m_env.RodzajStacji;
    z->InitNew();
    z->Rec->KontrahentID = dostawca;
    // A new order carries the confirmed state from the start, and this is what sends Zapisz to
    // ZatwierdzZamowienie.
    z->Rec->Stan = sales::StanZamowienia::Zatwierdzone;
    m_zamowienie = std::move(z);
    // The browser stays disabled while the editor is open; zwolnijZamowienie enables it again.
    m_widok->WlaczPrzeglad(false);
    m_widok->PokazEdytor(*this);
    return true;
}

// The common end of Zapisz and Porzuc. In demand mode no browser was opened, so there is none to
// enable or refresh.
void TModZamowienie::zwolnijZamowienie()
{
    m_zamowienie.reset();
    if (m_tryb != Zapotrzebowanie) {
        m_widok->WlaczPrzeglad(true);
        m_widok->OdswiezPrzeglad();
    }
}

void TModZamowienie::Zapisz()
{
    if (!m_zamowienie)
        return;
    db::Transaction tx = db::Transaction::begin(m_env.Zamowienia.Sesja);
    if (m_zamowienie->Rec->Stan == sales::StanZamowienia::Zatwierdzone)
        m_zamowienie->ZatwierdzZamowienie();
    else
        m_zamowienie->ZapiszZamowienie();
    tx.commitOrThrow();
    // The order is let go after the commit. If the save or the commit throws, it is still in
    // m_zamowienie with its lines.
    zwolnijZamowienie();
}

void TModZamowienie::Porzuc()
{
    zwolnijZamowienie();
}

void TModZamowienie::WystawZapotrzebowanie()
{
    if (!m_zamowienie)
        return;
    // The qualifier is needed: inside the class the plain name would find this method, not the
    // function of the namespace.
    purchases::WystawZapotrzebowanie(m_env.Zamowienia, *m_zamowienie);
    m_zamowienie.reset();
}

// True tells the caller that the editor may close, false that it stays open because a question was
// declined or the order has no lines. In demand mode zatwierdz plays no part.
bool TModZamowienie::ZamknijEdytor(bool zatwierdz)
{
    if (!m_zamowienie)
        return true;
    if (m_tryb == Zapotrzebowanie) {
        // Stored when it was opened: with nothing collected there is
        // nothing to end.
        if (m_zamowienie->Pozycje().empty()) {
            m_zamowienie.reset();
            return true;
        }
        if (!m_widok->Pytanie(QStringLiteral("Czy chcesz zakończyć edycje zapotrzebowania ?")))
            return false;
        WystawZapotrzebowanie();
        return true;
    }
    if (zatwierdz) {
        if (m_zamowienie->Pozycje().empty()) {
            m_widok->Komunikat(QStringLiteral(" Brak pozycji na dokumencie  !!!"));
            return false;
        }
        if (!m_widok->Pytanie(QStringLiteral(" Zatwierdzenie zamówienia jest operacja nieodwracalną. Czy zapisać dokument ?")))
            return false;
        Zapisz();
        return true;
    }
    if (!m_widok->Pytanie(QStringLiteral(" Czy chcesz zrezygnować z wprowadzonego zamówienia ?")))
        return false;
    Porzuc();
    return true;
}

QString TModZamowienie::NaglowekEdytora() const
{
    // An order without a contractor is the demand, so it gets a fixed heading in place of a
    // supplier's name.
    if (!m_zamowienie || m_zamowienie->Rec->KontrahentID == 0)
        return QStringLiteral("Zapotrzebowanie");
    db::SqlQuery q(m_env.Zamowienia.Sesja, QStringLiteral("select nazwa from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), m_zamowienie->Rec->KontrahentID);
    q.run();
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

// Station kinds 0 and 1 need a code whatever the settings say. Other kinds read the setting, and a
// missing setting or missing registry counts as required.
bool TModZamowienie::KodKreskowyWymagany() const
{
    if (m_env.RodzajStacji == 0 || m_env.RodzajStacji == 1)
        return true;
    return m_env.Globalne ? m_env.Globalne->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("KodKreskWymagany"), true)
                          : true;
}

bool TModZamowienie::DodajTowar(qint32 pozTowId)
{
    if (!m_zamowienie || pozTowId <= 0)
        return false;
    const QSqlDatabase &db = m_env.Zamowienia.Sesja;
    // Sorting by id makes the fallback to the first listed code below give the same code each
    // time.
    db::SqlQuery k(db, QStringLiteral("select kodkresk from kodkreskowy where tableid = 2 and recid = :id order by id"));
    k.bind(QStringLiteral(":id"), pozTowId);
    k.run();
    QStringList kody;
    while (k.next())
        kody << k.text(QStringLiteral("kodkresk"));
    db::SqlQuery t(db, QStringLiteral("select kodkresk, cenazakupu from poztow where id = :id"));
    t.bind(QStringLiteral(":id"), pozTowId);
    t.run();
    if (!t.next())
        return false;
    QString glowny = t.text(QStringLiteral("kodkresk")).trimmed();
    // Goods whose card lost its main code still have the listed one.
    if (glowny.isEmpty() && !kody.isEmpty())
        glowny = kody.front();
    QString kod;
    // The listed codes decide, not the card. One code takes the main code; several ask the user on
    // station kind 0 and take the main code elsewhere; none leaves the code empty even when the
    // card has one.
    if (kody.size() == 1) {
        kod = glowny;
    } else if (kody.size() > 1) {
        if (m_env.RodzajStacji == 0) {
            if (const std::optional<QString> w = m_widok->WybierzEAN(pozTowId, kody))
                kod = *w;
        } else {
            kod = glowny;
        }
    }
    // An empty code also results from a cancelled choice. Where codes are required the goods are
    // refused, otherwise the line is added without one.
    if (kod.isEmpty() && KodKreskowyWymagany())
        return false;
    const Currency cena = t.currency(QStringLiteral("cenazakupu")).multipliedBy(Currency::fromInt(1), 0);
    return DodajPozycje(pozTowId, cena, kod);
}

bool TModZamowienie::czyDemandWrite() const
{
    return m_env.RodzajStacji == 0 && m_tryb != Zamowienia && m_zamowienie;
}

void TModZamowienie::zapiszZapotrzebowanie()
{
    purchases::WystawZapotrzebowanie(m_env.Zamowienia, *m_zamowienie);
}

bool TModZamowienie::DodajPozycje(qint32 pozTowId, Currency cena, const QString &ean)
{
    if (!m_zamowienie)
        return false;
    // This check applies to station kind 0, and just when the environment supplies the list;
    // without it each code passes.
    if (m_env.RodzajStacji == 0 && m_env.KodNaLiscieAso && !m_env.KodNaLiscieAso(ean))
        return false;
    sales::TePozZamowienia *p = m_zamowienie->DodajPozycjeZamowienia(pozTowId, cena);
    if (!p)
        return false;
    p->Rec->EAN = ean.left(20);
    // A new line whose editing is cancelled is taken out again, so the order keeps no unfinished
    // line.
    if (!EdytujPozycje(p, true)) {
        m_zamowienie->DeletePoz(p);
        return false;
    }
    return true;
}

bool TModZamowienie::EdytujPozycje(sales::TePozZamowienia *poz, bool nowa)
{
    if (!poz || !m_zamowienie)
        return false;
    // Puts the module back to idle on every way out, exceptions included. Until then DodajKodKresk
    // ignores scans, so no second line can start under the open window.
    struct Bezczynnosc
    {
        int &stan;
        ~Bezczynnosc() { stan = Bezczynny; }
    } powrot{m_stan};
    m_stan = EdycjaPozycji;
    db::TRecPozZam &r = *poz->Rec;
    // The old quantity and date are kept to tell at the end whether the demand has to be written.
    const Currency bylaIlosc = r.Ilosc;
    const db::TData bylaData = r.DataReal;
    const QDate dzis = m_env.Zamowienia.Zegar->now().date();
    const QDate minData = r.DataReal.isEmpty() ? QDate() : db::DataToDateTime(r.DataReal).date();
    Currency ilosc = r.Ilosc;
    // The window is shown until it is cancelled or gives a quantity. The record is written after
    // acceptance, so a cancel leaves the line untouched. After a zero quantity the next pass
    // starts with no cover.
    for (;;) {
        TEdPozZamLogika ed(m_env.Zamowienia.Sesja, dzis);
        ed.SetData(r.PozTowID, ilosc, r.Cena, minData, QString(r.EAN), m_okres, m_dni);
        if (m_zamowienie->Rec->KontrahentID != 0)
            ed.DisableDataZam();
        if (!m_widok->EdycjaPozycji(ed))
            return false;
        // The period and the cover are remembered in the module, so the next line starts with the
        // last ones chosen.
        m_okres = ed.Okres();
        m_dni = ed.DniZapasu();
        Currency cena;
        QDate data;
        ed.GetData(ilosc, cena, data);
        if (ilosc == Currency()) {
            m_widok->Komunikat(QStringLiteral("Nie wprowadzono ilości !"));
            continue;
        }
        r.Ilosc = ilosc;
        r.Cena = cena;
        r.DataReal = db::DateTimeToData(QDateTime(data, QTime(0, 0)));
        const bool paliwo = sales::CzyPozTowPaliwo(*m_env.Zamowienia.Pool, r.PozTowID);
        // The price is in hundredths, hence the division by 100: 3 pieces at 1250 give 37.50. A
        // fuel quantity is in hundredths as well and is brought down first, so 300 at 1250 also
        // gives 37.50.
        r.ZakupNetto = paliwo ? ilosc.hundredthsToValue().mulDiv(cena, kSto) : ilosc.mulDiv(cena, kSto);
        break;
    }
    poz->Modified();
    // The demand is written for a new line or for a changed quantity or date; a price change alone
    // does not trigger it.
    if (czyDemandWrite() && (nowa || bylaIlosc != r.Ilosc || !(bylaData == r.DataReal)))
        zapiszZapotrzebowanie();
    m_widok->OdswiezPozycje();
    return true;
}

void TModZamowienie::UsunPozycje(sales::TePozZamowienia *poz)
{
    if (!poz || !m_zamowienie)
        return;
    if (czyDemandWrite())
        zapiszZapotrzebowanie();
    m_zamowienie->DeletePoz(poz);
    m_widok->OdswiezPozycje();
}

void TModZamowienie::DodajKodKresk(const QString &kod)
{
    // A scan counts just while the editor is active and no line is being edited; otherwise it is
    // dropped, not queued.
    if (!m_widok || !m_zamowienie || m_stan != Bezczynny || kod.isEmpty() || !m_widok->EdytorAktywny())
        return;
    // When several goods share a code, the entry with the lowest id wins.
    db::SqlQuery q(m_env.Zamowienia.Sesja,
                   QStringLiteral("select k.recid, p.cenazakupu from kodkreskowy k join poztow p on p.id = k.recid "
                                  "where k.tableid = 2 and k.kodkresk = :k order by k.id limit 1"));
    q.bind(QStringLiteral(":k"), kod);
    q.run();
    if (!q.next())
        return;
    // The scanned code itself goes onto the line, so neither the choice among several codes nor
    // the required-code check of DodajTowar is needed.
    DodajPozycje(qint32(q.integer(QStringLiteral("recid"))),
                 q.currency(QStringLiteral("cenazakupu")).multipliedBy(Currency::fromInt(1), 0), kod);
    m_widok->OdswiezPozycje();
}

int TModZamowienie::Drukuj(qint32 zamowienieId)
{
    if (zamowienieId <= 0 || !m_env.Drukuj)
        return 0;
    return m_env.Drukuj(zamowienieId);
}

// ------------------------------------------------------------ goods list

std::vector<TTowarZamowienia> TowaryZamowienia(const QSqlDatabase &db, const TFiltrTowarow &f)
{
    // The sale price is stored in hundredths, so 1250 is listed as 12.50. The stock adds up
    // batches with a positive quantity: 5, -2 and 3 give 8. The supplier's row is a left join, so
    // goods without one stay in the list with an empty code.
    QString sql = QStringLiteral(
        "select p.id, p.nazwa, p.indtow, coalesce(p.cenasprzedazy, 0) / 100.0 as cenasprz, mz.nazwaskr as jedzak, "
        "ms.nazwaskr as jedsprz, coalesce(p.stanmax, 0) as stanmax, coalesce(p.stanmin, 0) as stanmin, "
        "(select coalesce(sum(m.ilosc), 0) from pozmag m where m.poztowid = p.id and m.ilosc > 0) as stan, ")
                  + kNaZamowieniu
                  + QStringLiteral(
                      " as zamowiono, d.koddost from poztow p left join miary mz on mz.id = p.jednzakupuid "
                      "left join miary ms on ms.id = p.jednsprzedid "
                      "left join pt2dostawcy d on d.poztowid = p.id and d.kontrahid = :dost "
                      "where p.aktywny <> 0 and p.typpoztow in (2, 4)");
    // The supplier filters need a supplier, and TylkoDostawcy takes precedence over PonizejMinimum
    // when both are set.
    const bool dostawca = f.DostawcaID > 0;
    if (dostawca && f.TylkoDostawcy)
        sql += QStringLiteral(" and d.poztowid is not null");
    else if (dostawca && f.PonizejMinimum)
        sql += QStringLiteral(" and (select coalesce(sum(m.ilosc), 0) from pozmag m where m.poztowid = p.id and m.ilosc > 0)"
                              " < coalesce(p.stanmin, 0)");
    // A group is the narrower choice and replaces the department filter. The binding below must
    // branch the same way, or a value would have no placeholder.
    if (f.GrupaID > 0)
        sql += QStringLiteral(" and p.grupaid = :grupa");
    else if (f.DzialID > 0)
        sql += QStringLiteral(" and p.dzialid = :dzial");
    sql += QStringLiteral(" order by p.nazwa, p.id");
    db::SqlQuery q(db, sql);
    // This placeholder sits in the join, so it is bound in every variant, with or without a
    // supplier.
    q.bind(QStringLiteral(":dost"), f.DostawcaID);
    if (f.GrupaID > 0)
        q.bind(QStringLiteral(":grupa"), f.GrupaID);
    else if (f.DzialID > 0)
        q.bind(QStringLiteral(":dzial"), f.DzialID);
    q.run();
    std::vector<TTowarZamowienia> lista;
    while (q.next()) {
        TTowarZamowienia t;
        t.ID = qint32(q.integer(QStringLiteral("id")));
        t.Nazwa = q.text(QStringLiteral("nazwa"));
        t.Indeks = q.text(QStringLiteral("indtow"));
        t.CenaSprz = q.currency(QStringLiteral("cenasprz"));
        t.JedZak = q.text(QStringLiteral("jedzak"));
        t.JedSprz = q.text(QStringLiteral("jedsprz"));
        t.Stan = q.currency(QStringLiteral("stan"));
        t.StanMax = q.currency(QStringLiteral("stanmax"));
        t.StanMin = q.currency(QStringLiteral("stanmin"));
        t.Zamowiono = q.currency(QStringLiteral("zamowiono"));
        t.KodDost = q.text(QStringLiteral("koddost"));
        // Stock equal to the minimum does not count as below it.
        t.PonizejMin = t.Stan < t.StanMin;
        lista.push_back(std::move(t));
    }
    return lista;
}

Currency IloscZamowiona(const QSqlDatabase &db, qint32 pozTowId)
{
    // The shared fragment refers to the goods as p, so a query that uses it must give poztow that
    // alias. An unknown ID and goods without open orders both give 0.
    db::SqlQuery q(db, QStringLiteral("select ") + kNaZamowieniu + QStringLiteral(" as zamowiono from poztow p where p.id = :id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    q.run();
    return q.next() ? q.currency(QStringLiteral("zamowiono")) : Currency();
}

} // namespace vask::purchases
