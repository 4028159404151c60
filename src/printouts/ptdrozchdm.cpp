#include "printouts/ptdrozchdm.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "sales/salestables.h"

#include <algorithm>

namespace vask::printouts {

using db::SqlQuery;

namespace {

// The columns every view answers, in TPozycjaPTDR's order; %1 the price
// column, %2 the discount kind, %3 the discount, %4 the value.
const char *const kKolumnyPoz =
    "select p.id, coalesce(p.lp, 0), coalesce(p.poztransakcid, 0), coalesce(p.poztowid, 0), p.poztownazwa, "
    "coalesce(p.ilosc, 0), coalesce(p.vatwartproc, 0), coalesce(p.vatsymbol, 0), %1, "
    "coalesce(p.cenajednprzedrabatem, p.cenajed, 0), %2, %3, coalesce(p.jedsprzedid, 0), %4, p.sww, "
    "coalesce(pt.typpoztow, 0), pt.indtow, m.nazwa, pts.halanr, coalesce(p.nagltrid, 0) "
    "from %5 p left join poztow pt on pt.id = p.poztowid left join miary m on m.id = p.jedsprzedid "
    "left join %6 pts on pts.id = p.poztransakcid "
    "where p.nagldokrozchid = :id order by p.id";

TPozycjaPTDR wiersz(const SqlQuery &q)
{
    TPozycjaPTDR p;
    p.ID = qint32(q.integer(0));
    p.Lp = qint32(q.integer(1));
    p.PozTransakcID = qint32(q.integer(2));
    p.PozTowID = qint32(q.integer(3));
    p.PozTowNazwa = q.text(4);
    p.Ilosc = q.currency(5);
    p.VatWartProc = qint32(q.integer(6));
    p.VatSymbol = qint32(q.integer(7));
    p.CenaJed = q.integer(8);
    p.CenaJednPrzedRabatem = q.integer(9);
    p.RabatProc = qint32(q.integer(10));
    p.RabatWartosc = q.integer(11);
    p.JedSprzedID = qint32(q.integer(12));
    p.Kwota = q.integer(13);
    p.SWW = q.text(14);
    p.TypPozTow = qint32(q.integer(15));
    p.IndTow = q.text(16);
    p.JednSprzedNazwa = q.text(17);
    p.HalaNR = q.text(18);
    p.NaglTrID = qint32(q.integer(19));
    return p;
}

bool trzebaCytowac(const QString &s)
{
    for (QChar c : s)
        if (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"') || c.unicode() < 32)
            return true;
    return false;
}

} // namespace

QString CommaText(const QStringList &items)
{
    QStringList out;
    out.reserve(items.size());
    for (const QString &item : items) {
        if (!trzebaCytowac(item)) {
            out << item;
            continue;
        }
        QString q = item;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out << QLatin1Char('"') + q + QLatin1Char('"');
    }
    return out.join(QLatin1Char(','));
}

TdmPTDR::TdmPTDR(const QSqlDatabase &session, qint16 wlasciciel) : m_db(session), m_wlasciciel(wlasciciel) {}

QString TdmPTDR::tabelaPoz() const
{
    return sales::SalesTables(m_wlasciciel).PozDokRozch;
}

QString TdmPTDR::tabelaLinii() const
{
    return sales::SalesTables(m_wlasciciel).PozTrSprz;
}

void TdmPTDR::OpenSql()
{
    CloseSql();
    const QString sql = [&] {
        switch (FWidokPozycji) {
        case ptdrWidWszystkiePozBezRab:
            // Priced before discount, the value worked out again from that price.
            return QString::fromLatin1(kKolumnyPoz)
                .arg(QStringLiteral("coalesce(p.cenajednprzedrabatem, p.cenajed, 0)"), QStringLiteral("0"),
                     QStringLiteral("0"),
                     QStringLiteral("round(coalesce(p.ilosc, 0) * coalesce(p.cenajednprzedrabatem, p.cenajed, 0) "
                                    "/ case when pt.typpoztow = 1 then 100 else 1 end)"),
                     tabelaPoz(), tabelaLinii());
        case ptdrWidKonsumpcja:
            return QStringLiteral(
                       "select 0, row_number() over (order by x.vatsymbol), 0, 0, 'Konsumpcja', 1, x.vatwartproc, "
                       "x.vatsymbol, x.kwota, x.kwota, 0, x.rabat, 0, x.kwota, null, 2, null, 'szt', null, 0 "
                       "from (select coalesce(p.vatsymbol, 0) vatsymbol, coalesce(p.vatwartproc, 0) vatwartproc, "
                       "sum(coalesce(p.kwota, 0)) kwota, "
                       "sum(round(coalesce(p.ilosc, 0) * (coalesce(p.cenajednprzedrabatem, p.cenajed, 0) "
                       "- coalesce(p.cenajed, 0)) / case when pt.typpoztow = 1 then 100 else 1 end)) rabat "
                       "from %1 p left join poztow pt on pt.id = p.poztowid where p.nagldokrozchid = :id "
                       "group by 1, 2) x order by x.vatsymbol")
                .arg(tabelaPoz());
        case ptdrWidWszystkiePoz: break;
        }
        return QString::fromLatin1(kKolumnyPoz)
            .arg(QStringLiteral("coalesce(p.cenajed, 0)"), QStringLiteral("coalesce(p.rabatproc, 0)"),
                 QStringLiteral("coalesce(p.rabatwartosc, 0)"), QStringLiteral("coalesce(p.kwota, 0)"), tabelaPoz(),
                 tabelaLinii());
    }();
    SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":id"), FDokID);
    q.run();
    while (q.next())
        m_pozycje.append(wiersz(q));
    m_biezaca = 0;
}

void TdmPTDR::CloseSql()
{
    m_pozycje.clear();
    m_biezaca = 0;
    m_haleFV.reset();
    m_dystrWaz.reset();
    m_fvz.reset();
    m_pz.clear();
    m_pzDokumentu = false;
}

void TdmPTDR::PozNext()
{
    if (m_biezaca < m_pozycje.size())
        ++m_biezaca;
}

const TPozycjaPTDR &TdmPTDR::Poz() const
{
    static const TPozycjaPTDR pusta;
    // Past the end the last position stays current, as a cursor does.
    if (m_pozycje.isEmpty())
        return pusta;
    return m_pozycje.at(std::min(m_biezaca, m_pozycje.size() - 1));
}

bool TdmPTDR::CzyDrukKonsumpcja()
{
    SqlQuery q(m_db, QStringLiteral("select coalesce(ntr.barkonsumpcja, 0) from %1 p join %2 ntr on ntr.nagltrid = "
                                    "p.nagltrid where p.nagldokrozchid = :id order by p.id limit 1")
                         .arg(tabelaPoz(), sales::SalesTables(m_wlasciciel).NaglTr));
    q.bind(QStringLiteral(":id"), FDokID);
    q.run();
    return q.next() && q.integer(0) == 1;
}

QString TdmPTDR::GetHalaNR()
{
    const TPozycjaPTDR &p = Poz();
    if (!p.HalaNR.isEmpty() || PozEOF())
        return p.HalaNR;
    try {
        if (!m_haleFV) {
            // The hall of the receipt position each invoice position was made
            // from (9: the positions' code in the links).
            m_haleFV.emplace();
            SqlQuery q(m_db, QStringLiteral("select pdr.id, parpts.halanr from %1 pdr "
                                            "join refdok r on r.id_rec = pdr.id and r.id_typdotyczy = 9 and r.id_typ = 9 "
                                            "join %1 parpdr on parpdr.id = r.id_recdotyczy "
                                            "join %2 parpts on parpts.id = parpdr.poztransakcid "
                                            "where pdr.nagldokrozchid = :id order by r.id_refdok")
                                 .arg(tabelaPoz(), tabelaLinii()));
            q.bind(QStringLiteral(":id"), FDokID);
            q.run();
            while (q.next())
                if (!m_haleFV->contains(qint32(q.integer(0))))
                    m_haleFV->insert(qint32(q.integer(0)), q.text(1));
        }
        return m_haleFV->value(p.ID);
    } catch (const db::DbException &) {
        return QString();
    }
}

void TdmPTDR::wczytajPz(const QList<qint32> &ids)
{
    if (ids.isEmpty())
        return;
    for (qint32 id : ids)
        m_pz.insert(id, {});
    SqlQuery q(m_db, QStringLiteral("select pdr.id, ndp.nrdok from %1 pdr "
                                    "join %2 ptr on ptr.id = pdr.poztransakcid "
                                    "join %3 ptrmag on ptrmag.poztrid = ptr.id "
                                    "join pozmag pmag on pmag.id = ptrmag.pozmagid "
                                    "join pozdokprzych pdp on pdp.id = pmag.pozdokprzychid "
                                    "join nagldokprzych ndp on ndp.id = pdp.nagldokprzychid "
                                    "where pdr.id = any(:ids::integer[]) order by pdr.id, ptrmag.id")
                         .arg(tabelaPoz(), tabelaLinii(),
                              sales::SalesTables(m_wlasciciel).PozTrPozMag));
    q.bindArray(QStringLiteral(":ids"), ids);
    q.run();
    while (q.next()) {
        QStringList &numery = m_pz[qint32(q.integer(0))];
        const QString nr = q.text(1);
        // One receipt drawn on through several lots is named once.
        if (!numery.contains(nr))
            numery << nr;
    }
}

QString TdmPTDR::GetNrPz(qint32 pozID)
{
    if (!m_pzDokumentu && !m_pozycje.isEmpty()) {
        m_pzDokumentu = true;
        QList<qint32> ids;
        for (const TPozycjaPTDR &p : m_pozycje) {
            if (p.PozTransakcID != 0)
                ids << p.ID;
            else
                ids << PozycjeFVZ(p.ID);
        }
        wczytajPz(ids);
    }
    if (!m_pz.contains(pozID))
        wczytajPz({pozID});
    return CommaText(m_pz.value(pozID));
}

QString TdmPTDR::GetDystrWazNr(qint32 pozTrSprzID)
{
    if (!m_dystrWaz) {
        m_dystrWaz.emplace();
        SqlQuery q(m_db, QStringLiteral("select t.poztrsprzid, t.nrdystr, t.wazid from tankarch t "
                                        "where t.poztrsprzid in (select p.poztransakcid from %1 p "
                                        "where p.nagldokrozchid = :id and coalesce(p.poztransakcid, 0) <> 0) "
                                        "order by t.id")
                             .arg(tabelaPoz()));
        q.bind(QStringLiteral(":id"), FDokID);
        q.run();
        while (q.next())
            if (!m_dystrWaz->contains(qint32(q.integer(0))))
                m_dystrWaz->insert(qint32(q.integer(0)), QStringLiteral(" (D%1W%2)").arg(q.integer(1)).arg(q.integer(2)));
    }
    const auto it = m_dystrWaz->constFind(pozTrSprzID);
    if (it != m_dystrWaz->constEnd())
        return *it;
    if (pozTrSprzID == 0)
        return QString();
    // A line of another document: asked on its own.
    SqlQuery q(m_db, QStringLiteral("select nrdystr, wazid from tankarch where poztrsprzid = :id order by id limit 1"));
    q.bind(QStringLiteral(":id"), pozTrSprzID);
    q.run();
    return q.next() ? QStringLiteral(" (D%1W%2)").arg(q.integer(0)).arg(q.integer(1)) : QString();
}

void TdmPTDR::wczytajFVZ()
{
    m_fvz.emplace();
    // Only links between sales-document headers (the set's code, 18 or 44):
    // a receipt link names a transaction number, which is no header's ID.
    SqlQuery q(m_db, QStringLiteral("select pdr_fv.id, pdr2.id from %1 pdr_fv "
                                    "join refdok ref on ref.id_rec = pdr_fv.nagldokrozchid and ref.id_typ = :t "
                                    "and ref.id_typdotyczy = :t "
                                    "join %2 ndr2 on ndr2.id = ref.id_recdotyczy "
                                    "join %1 pdr2 on pdr2.nagldokrozchid = ndr2.id "
                                    "and pdr2.poztowid = pdr_fv.poztowid and pdr2.cenajed = pdr_fv.cenajed "
                                    "where pdr_fv.nagldokrozchid = :id "
                                    "order by pdr_fv.id, ndr2.nrdok collate \"C\", pdr2.id")
                         .arg(tabelaPoz(), sales::SalesTables(m_wlasciciel).NaglDokRozch));
    q.bind(QStringLiteral(":id"), FDokID).bind(QStringLiteral(":t"), sales::SalesTables(m_wlasciciel).NaglDokTableCode);
    q.run();
    while (q.next())
        (*m_fvz)[qint32(q.integer(0))] << qint32(q.integer(1));
}

QList<qint32> TdmPTDR::PozycjeFVZ(qint32 pozID)
{
    if (!m_fvz)
        wczytajFVZ();
    return m_fvz->value(pozID);
}

} // namespace vask::printouts
