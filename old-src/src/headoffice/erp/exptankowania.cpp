// Own fuellings to the ERP: the fuel positions of issue documents that name
// a vehicle and a driver, lot by lot.
#include "headoffice/erp/dmveritumwssupp.h"

#include "headoffice/erp/erplogtexts.h"
#include "headoffice/erp/erpstockrows.h"
#include "db/sql/sqlquery.h"

namespace vask::headoffice::erp {

namespace {

// What both branches give of the document, its vehicle, driver and
// department, and of the goods.
const char kWspolne[] =
    "select ndr.id ndrid, ndr.typdok ndrtypdok, ndr.nrdok::text ndrnrdok, ndr.data ndrdata, %1 lp,"
    " pt.indtow::text indeks, pt.nazwa::text nazwa, m.nazwaskr::text jmnazwa, %2 ilosc,"
    " case when coalesce(pdp.iloscpoksprz, 0) = 0 then pdp.cenajed"
    " else round(pdp.zakupnetto / pdp.iloscpoksprz, 4) end czjsnetto,"
    " a.nrinw::text autonrinw, ndr.numerrej::text autonrrej, coalesce(ndr.licznikkm, 0) licznikkm,"
    " ndr.nrkartaauto::text autonrkarty, k.nrewid::text kiernr, ndr.nrkartakierowca::text kiernrkarty,"
    " ndr.kartadrogowa::text kartadrogowa, d.nr::text nrdzialu, g.nr::text nrgrupy"
    " from nagldokrozch ndr"
    " join auto a on a.id = ndr.idauto"
    " join bokierowca k on k.id = ndr.idkierowca"
    " left join bodzial d on d.id = ndr.kontoid";

// %1 is the alias of the line table, %2 the list of document kinds. The start is exclusive, unlike
// the period in kListaMag. The 'not exists' works on the document, not on its lines: one row in
// 'import' takes the whole document off the list. As typpoztow 1 is required here, the issue
// branch can divide lot quantities by 100 without the case that pozycjeWydania needs.
const char kDalej[] =
    " join poztow pt on pt.id = %1.poztowid"
    " left join miary m on m.id = pt.jednsprzedid"
    " left join grupypoztow g on g.id = pt.grupaid"
    " where ndr.typdok in (%2) and pt.typpoztow = 1 and ndr.data > :DataOd"
    " and not exists (select 1 from import i where i.idsourceobcy = 3 and i.idtypobcy = 5"
    " and i.idtypwlasny = 18 and i.idrecwlasny = ndr.id)";

// Builds one statement from two branches that share their head and tail and differ in where the
// lines come from. The inner joins to auto and bokierowca in the head drop documents without a
// vehicle or a driver, while a missing department is let through.
QString listaTankowan()
{
    // Both arguments are filled in by a single arg() call, for each branch from the same untouched
    // template.
    const QString wspolne = QString::fromLatin1(kWspolne);
    const QString dalej = QString::fromLatin1(kDalej);
    // Issues: each stock lot a line drew from.
    const QString wydania = wspolne.arg(QStringLiteral("pdr.lp"), QStringLiteral("ptpm.ilosc / 100"))
                            + QStringLiteral(" join pozdokrozch pdr on pdr.nagldokrozchid = ndr.id"
                                             " join poztrsprz ptr on ptr.id = pdr.poztransakcid"
                                             " join poztrpozmag ptpm on ptpm.poztrid = ptr.id"
                                             " join pozmag pm on pm.id = ptpm.pozmagid"
                                             " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid")
                            + dalej.arg(QStringLiteral("pdr"), QStringLiteral("3, 4"));
    // Corrections: the receipt-side lines written for them.
    const QString korekty = wspolne.arg(QStringLiteral("pdp.lp"), QStringLiteral("pdp.iloscpoksprz"))
                            + QStringLiteral(" join nagldokprzych ndp on ndp.dotyczydokid = ndr.id"
                                             " join pozdokprzych pdp on pdp.nagldokprzychid = ndp.id"
                                             " join pozmag pm on pm.pozdokprzychid = pdp.id")
                            + dalej.arg(QStringLiteral("pdp"), QStringLiteral("29, 30"));
    // Sorting by date, then document, then line keeps the lines of one document together.
    return QStringLiteral("select * from (") + wydania + QStringLiteral(" union all ") + korekty
           + QStringLiteral(") t order by ndrdata, ndrid, lp");
}

} // namespace

// Sends the fuellings row by row and does not report failure to the caller: whatever reaches the
// outer handler ends up in the log. This differs from ExpMag, which lets a transport error out.
void TdmVeritumWSSupp::ExpTankowania()
{
    try {
        db::SqlQuery q(m_db, listaTankowan());
        // The lower limit is the member m_dataOd, which must be set before the call; there is no
        // upper limit.
        q.bind(QStringLiteral(":DataOd"), m_dataOd);
        q.run();
        while (q.next()) {
            const qint32 id = qint32(q.integer(QStringLiteral("ndrid")));
            const qint32 typ = qint32(q.integer(QStringLiteral("ndrtypdok")));
            const qint32 lp = qint32(q.integer(QStringLiteral("lp")));
            TTankowanieWlasne t;
            t.TypDokumentuMagazynowego = Kon1TypDok(typ);
            t.NumerDokumentu = Kon1NrDok(q.text(QStringLiteral("ndrnrdok")));
            t.DataGodzinaTankowania = Kon1DataCzas(q.dateTime(QStringLiteral("ndrdata")));
            t.PozycjaDokumentu = lp;
            // Kinds 29 and 30 are the corrections branch of the list, the same ones ExpPozMag
            // counts among its minus kinds.
            stockrow::wczytaj(t, q, typ == 29 || typ == 30);
            try {
                // Logged before the call, so the contents of a refused row are in the log too,
                // ahead of the error line.
                log(kLogTankowania,
                    QStringLiteral("--TANKOWANIA--IDDokumentu:%1;DataGodzina:%2NrDokumentu:%3;Lp:%4;Indeks%5;Asortyment:%6;"
                                   "JMNazwa:%7;Ilosc:%8;CenaZakNetto:%9")
                            .arg(id)
                            .arg(t.DataGodzinaTankowania)
                            .arg(t.NumerDokumentu)
                            .arg(lp)
                            .arg(t.IndeksTowaru, t.Asortyment, t.JednostkaMiary, logtext::kwota(t.Ilosc), logtext::kwota(t.CenaZakupuNetto))
                        + stockrow::pojazdLogu(t),
                    id, typ, lp);
                // The document is identified by its own id here, not by a number the ERP gave, and
                // the returned number is not used.
                Klient()->ZapiszTankowanieWlasne(m_stacjaNr, id, t);
                // With no separate ERP number, the own id stands on both sides.
                ZapiszNrObcyTank(id, id, 1);
            } catch (const EVeLoxVeritumFault &e) {
                // A fault concerns this row, so the loop goes on; nothing is recorded for it.
                log(kLogTankowania, QStringLiteral("RemotableEksportTankowania :") + QString::fromUtf8(e.what()), id, typ, lp);
            } catch (const EVeLoxVeritumTransport &e) {
                log(kLogTankowania, QStringLiteral("EksportTankowania :") + QString::fromUtf8(e.what()), id, typ, lp);
                // Leaves the loop for the outer handler, since the remaining rows would meet the
                // same broken connection.
                throw;
            } catch (const std::exception &e) {
                log(kLogTankowania, QStringLiteral("EksportTankowania :") + QString::fromUtf8(e.what()), id, typ, lp);
            }
        }
    } catch (const std::exception &e) {
        // Also catches what fails outside the single rows, such as the query itself.
        log(kLogTankowania, QStringLiteral("GlownaPetlaEksportTankowania :") + QString::fromUtf8(e.what()));
    }
}

} // namespace vask::headoffice::erp
