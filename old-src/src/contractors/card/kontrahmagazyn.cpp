/*
 * Keeps the fuel stock of one contractor: a recorded opening stock per product, and the current
 * stock worked out from it and the later documents. Otworz sets the contractor and the end date
 * that the queries bind, then loads the stock rows, and the document list follows the current row.
 * Nowy, Edytuj and Usun ask through a dialog, then change the stock row and save a correction
 * document in one transaction. The operation log is written only after the commit, so it holds no
 * change that was rolled back.
 */
#include "contractors/card/kontrahmagazyn.h"

#include "contractors/card/magpalkor.h"
#include "core/settings/logoper.h"
#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "print/vorbenk.h"

namespace vask::contractors {

namespace {

// The log gets the old and the new state in this one form, so the two can be compared.
QString tekstStanu(const QDateTime &t, qint32 pozTowId, Currency q)
{
    return QStringLiteral("Data: ") + t.toString(QStringLiteral("yyyy.MM.dd HH:mm")) + QStringLiteral(" PozTowID: ")
        + QString::number(pozTowId) + QStringLiteral(" Stan: ") + numtext::formatCurrency(q, QStringLiteral("0.00"));
}

} // namespace

TKontrahMagazyn::TKontrahMagazyn(const QSqlDatabase &session) : m_session(session)
{
    // The default printing does nothing while no template printer is set up.
    drukuj = [](qint32 dokId) {
        if (TTemplatePrinter *p = TemplatePrinter())
            p->WinPrint(kWydrukMagPalKor, &dokId, 1, QString(), QStringLiteral("MPS"));
    };
}

void TKontrahMagazyn::Otworz(qint32 kontrahId, const QDateTime &koniec)
{
    m_kontrah = kontrahId;
    // The upper limit for the documents counted in StanAktualny; it stays the same until the next
    // Otworz.
    m_koniec = koniec;
    m_active = true;
    odswiez();
}

// The stock is the opening plus receipts and their corrections, less issues. Document quantities
// are divided by 100, and an issue is first reduced by the line it points to through dodid. With
// an opening of 500, a receipt of 20000 and an issue of 15000 linked to a line of 1000, the result
// is 500 + 200 - (150 - 10) = 560. Both end dates are included.
Currency TKontrahMagazyn::StanAktualny(qint32 pozTowId) const
{
    // The latest opening stock (a store row, or a daily report's stock while
    // the contractor keeps a store), then the documents from its date on.
    db::SqlQuery q(m_session, QStringLiteral(
        "with pocz as ("
        "  select d, s0 from ("
        "    select data as d, stan as s0 from stanpalkontrah where kontrahentid = :k and poztowid = :p"
        "    union all"
        "    select n.datado, s.stan from stanpalkontrahd5 s join naglrapd5 n on n.id = s.naglid"
        "     where s.kontrahentid = :k and s.poztowid = :p"
        "       and exists (select 1 from kontrahent where id = :k and magazynpaliwa = 1)"
        "  ) x order by d desc limit 1) "
        "select coalesce(pocz.s0, 0)"
        " + coalesce((select sum(pp.iloscsprz / 100) from pozdokprzych pp join nagldokprzych np on np.id = pp.nagldokprzychid"
        "     where np.typdok = 5 and np.kontrahid = :k and pp.poztowid = :p and np.data between pocz.d and :e), 0)"
        " + coalesce((select sum(pr.ilosc / 100) from pozkorprzych pk join naglkorprzych nk on nk.naglkorprzychid = pk.naglkorprzychid"
        "     join nagldokprzych np on np.id = nk.nagldokprzychid join pozdokrozch pr on pr.id = pk.pozdokrozchid"
        "     where np.typdok = 5 and np.kontrahid = :k and pr.poztowid = :p and nk.data between pocz.d and :e), 0)"
        " - coalesce((select sum(p.ilosc / 100 - coalesce(d.ilosc / 100, 0)) from pozdokrozch p"
        "     join nagldokrozch n on n.id = p.nagldokrozchid left join pozdokrozch d on d.id = p.dodid"
        "     where n.typdok in (3, 4, 29, 30) and n.kontrahid = :k and p.poztowid = :p"
        "       and n.data between pocz.d and :e), 0) "
        "from pocz"));
    q.bind(QStringLiteral(":k"), m_kontrah).bind(QStringLiteral(":p"), pozTowId).bind(QStringLiteral(":e"), m_koniec);
    q.run();
    // Without any opening stock the pocz part is empty and the query returns no row, so the result
    // is zero even if documents exist.
    return q.next() ? q.currency(0) : Currency();
}

void TKontrahMagazyn::odswiez()
{
    // The selection is kept by product, because the index may change with the reload. If a product
    // has several rows, the last one read becomes current.
    const qint32 po = m_current >= 0 && m_current < m_stany.size() ? m_stany.at(m_current).PozTowID : 0;
    m_stany.clear();
    m_current = -1;
    db::SqlQuery q(m_session, QStringLiteral(
        "select s.kontrahentid, s.poztowid, s.data, p.nazwa, s.stan from stanpalkontrah s "
        "left join poztow p on p.id = s.poztowid where s.kontrahentid = :k order by p.nazwa, s.data"));
    q.bind(QStringLiteral(":k"), m_kontrah);
    q.run();
    while (q.next()) {
        TStanPaliwa s;
        s.KontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
        s.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        s.Data = q.dateTime(QStringLiteral("data"));
        s.Nazwa = q.text(QStringLiteral("nazwa"));
        s.Stan = q.currency(QStringLiteral("stan"));
        if (s.PozTowID == po)
            m_current = int(m_stany.size());
        m_stany.append(s);
    }
    // The figure depends on the product alone, so several rows of one product show the same
    // current stock.
    for (TStanPaliwa &s : m_stany)
        s.StanAktualny = StanAktualny(s.PozTowID);
    if (m_current < 0 && !m_stany.isEmpty())
        m_current = 0;
    // Must come last, since the documents shown depend on the row chosen above.
    odswiezDokumenty();
}

// The index is not checked here; one outside the list counts as no row when the documents are
// loaded.
void TKontrahMagazyn::SetBiezacy(int index)
{
    m_current = index;
    odswiezDokumenty();
}

void TKontrahMagazyn::SetWszystkie(bool on)
{
    m_wszystkie = on;
    odswiezDokumenty();
}

void TKontrahMagazyn::odswiezDokumenty()
{
    m_dok.clear();
    m_currentDok = -1;
    // The contractor is taken from the current stock row. Without such a row it is 0 and the list
    // stays empty, unless all documents are wanted.
    const qint32 k = m_current >= 0 && m_current < m_stany.size() ? m_stany.at(m_current).KontrahentID : 0;
    if (!m_wszystkie && k == 0)
        return;
    // The documents cover all products of the contractor, not just the current one. The correction
    // is the quantity after less the quantity before: from 80 to 95 gives 15, and a removed stock
    // of 95 gives -95.
    db::SqlQuery q(m_session, QStringLiteral(
        "select s.id, s.nrdok, s.data, p.nazwa, s.iloscprzed, s.iloscpo, s.iloscpo - s.iloscprzed as korekta,"
        " k.nazwa as kontrahent, s.opis "
        "from stanpalkontrahdok s left join poztow p on p.id = s.poztowid left join kontrahent k on k.id = s.kontrahentid "
        "where (:all = 1 or s.kontrahentid = :k) order by s.data desc, s.nrdok desc"));
    q.bind(QStringLiteral(":all"), m_wszystkie ? 1 : 0).bind(QStringLiteral(":k"), k);
    q.run();
    while (q.next()) {
        TDokMagazynu d;
        d.ID = qint32(q.integer(QStringLiteral("id")));
        d.NrDok = q.text(QStringLiteral("nrdok"));
        d.Data = q.dateTime(QStringLiteral("data"));
        d.Nazwa = q.text(QStringLiteral("nazwa"));
        d.IloscPrzed = q.currency(QStringLiteral("iloscprzed"));
        d.IloscPo = q.currency(QStringLiteral("iloscpo"));
        d.Korekta = q.currency(QStringLiteral("korekta"));
        d.Kontrahent = q.text(QStringLiteral("kontrahent"));
        d.Opis = q.text(QStringLiteral("opis"));
        m_dok.append(d);
    }
    // The newest document comes first in the query, so it becomes the current one.
    if (!m_dok.isEmpty())
        m_currentDok = 0;
}

void TKontrahMagazyn::log(const QString &opis, const QString &nowa, const QString &stara)
{
    if (EnsureOperLog())
        OperLog()->Write(QStringLiteral("MODYFIKACJA DANYCH"), QStringLiteral("MAGAZYN PALIWA"), stara, nowa, opis);
}

void TKontrahMagazyn::UstawStanMagazynu(qint32 pozTowId, const QString &opis, const QDateTime &t, Currency q)
{
    const QString nowa = tekstStanu(t, pozTowId, q);
    // Points into m_stany, so the list must not be reloaded before the method ends; the callers do
    // that afterwards. The search uses the loaded rows, not the table.
    const TStanPaliwa *row = nullptr;
    for (const TStanPaliwa &s : std::as_const(m_stany))
        if (s.PozTowID == pozTowId) {
            row = &s;
            break;
        }
    QString stara, opisLogu;
    Currency przed;
    db::Transaction tr = db::Transaction::begin(m_session);
    if (row) {
        stara = tekstStanu(row->Data, row->PozTowID, row->Stan);
        // The correction starts from the calculated stock, while the log text above shows the
        // recorded one. With 500 recorded, 60 issued since and 450 entered, the document says 440
        // to 450 and the log says 500 to 450.
        przed = row->StanAktualny;
        // The old date is part of the condition, so other rows of the same product stay as they
        // are. The new date restarts the count: earlier documents are already contained in the
        // entered stock and must not be counted again.
        db::SqlQuery u(m_session, QStringLiteral(
            "update stanpalkontrah set stan = :stan, data = :data "
            "where kontrahentid = :k and poztowid = :p and data = :old"));
        u.bind(QStringLiteral(":stan"), q).bind(QStringLiteral(":data"), t).bind(QStringLiteral(":k"), row->KontrahentID);
        u.bind(QStringLiteral(":p"), row->PozTowID).bind(QStringLiteral(":old"), row->Data);
        u.run();
        opisLogu = QStringLiteral("Edycja magazynu paliw");
    } else {
        // A first stock has nothing before it, so przed stays zero and the correction equals the
        // whole quantity.
        stara = QStringLiteral("BRAK");
        db::SqlQuery i(m_session, QStringLiteral(
            "insert into stanpalkontrah (kontrahentid, poztowid, stan, data) values (:k, :p, :stan, :data)"));
        i.bind(QStringLiteral(":k"), m_kontrah).bind(QStringLiteral(":p"), pozTowId);
        i.bind(QStringLiteral(":stan"), q).bind(QStringLiteral(":data"), t);
        i.run();
        opisLogu = QStringLiteral("Dodanie magazynu paliw");
    }
    // The document is saved on the same session before the commit, so stock and correction are
    // stored together.
    TMagPalKor kor(m_session);
    kor.Nowy();
    kor.KontrahentID = m_kontrah;
    kor.PozTowID = pozTowId;
    kor.IloscPrzed = przed;
    kor.IloscPo = q;
    kor.Data = t;
    kor.Opis = opis;
    kor.ZapiszDok();
    tr.commitOrThrow();
    log(opisLogu, nowa, stara);
}

void TKontrahMagazyn::Nowy()
{
    qint32 poz = 0;
    Currency stan;
    QString opis;
    // A product of 0 means none was chosen. Choosing one that already has a stock row is allowed:
    // UstawStanMagazynu then updates that row instead of adding another.
    if (!dialogStanu || !dialogStanu(poz, stan, opis) || poz == 0)
        return;
    UstawStanMagazynu(poz, opis, teraz(), stan);
    odswiez();
}

void TKontrahMagazyn::Edytuj()
{
    if (m_current < 0 || m_current >= m_stany.size())
        return;
    qint32 poz = m_stany.at(m_current).PozTowID;
    // The dialog starts from the calculated stock, so confirming it unchanged gives a correction
    // of zero but still moves the opening date to now.
    Currency stan = m_stany.at(m_current).StanAktualny;
    QString opis;
    if (!dialogStanu || !dialogStanu(poz, stan, opis) || poz == 0)
        return;
    UstawStanMagazynu(poz, opis, teraz(), stan);
    odswiez();
}

void TKontrahMagazyn::Usun()
{
    if (m_current < 0 || m_current >= m_stany.size())
        return;
    QString opis;
    if (!dialogOpisu || !dialogOpisu(opis))
        return;
    // A copy, because the old values are needed after the row has left the table.
    const TStanPaliwa row = m_stany.at(m_current);
    db::Transaction tr = db::Transaction::begin(m_session);
    TMagPalKor kor(m_session);
    kor.Nowy();
    kor.KontrahentID = m_kontrah;
    kor.PozTowID = row.PozTowID;
    // The document takes the calculated stock down to zero, which leaves a trace of the quantity
    // once the stock row is gone.
    kor.IloscPrzed = row.StanAktualny;
    kor.IloscPo = Currency();
    kor.Data = teraz();
    kor.Opis = opis;
    kor.ZapiszDok();
    const QString stara = tekstStanu(row.Data, row.PozTowID, row.Stan);
    // The date limits the delete to the chosen row when the product has others.
    db::SqlQuery d(m_session, QStringLiteral(
        "delete from stanpalkontrah where kontrahentid = :k and poztowid = :p and data = :d"));
    d.bind(QStringLiteral(":k"), row.KontrahentID).bind(QStringLiteral(":p"), row.PozTowID).bind(QStringLiteral(":d"), row.Data);
    d.run();
    tr.commitOrThrow();
    odswiez();
    log(QStringLiteral("Usunięcie magazynu paliw"), QStringLiteral("BRAK"), stara);
}

void TKontrahMagazyn::Drukuj()
{
    // With no documents the current index is -1, so nothing is printed.
    if (m_currentDok < 0 || m_currentDok >= m_dok.size() || !drukuj)
        return;
    drukuj(m_dok.at(m_currentDok).ID);
}

} // namespace vask::contractors
