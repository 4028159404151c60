// Stock documents of a period to the ERP, the periods in sequence: the end
// of what went is Kontur1\WebServMagData.
#include "headoffice/erp/dmveritumwssupp.h"

#include "core/settings/regaccess.h"
#include "headoffice/erp/erplogtexts.h"
#include "headoffice/erp/erpstockrows.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "sales/doctexts.h"

namespace vask::headoffice::erp {

namespace {

// The one name for reading and writing the mark. koniec() and ExpMag must use the same value, or
// the period check would compare with an end that nobody moves.
const QString kMagData = QStringLiteral("WebServMagData");

// Four branches with the same seven columns, matched by position. 'id' is a key of nagldokprzych
// in the first two, of nagldokrozch in the third and a nagltrid in the last, so it identifies a
// document only together with its kind. Both ends of the period are inclusive, hence the one
// second added to the stored mark. A till transaction can have several lines, so it is grouped
// into one row dated by the earliest.
const char kListaMag[] =
    "select * from ("
    // receipts, and stock-taking and inter-warehouse receipts
    " select ndp.id, ndp.typdok, ndp.nrdok::text nrdok, k.logo::text logo, ndp.odbiorcadok::text nrfv, ndp.data,"
    " dn.uwagi::text operacja from nagldokprzych ndp left join kontrahent k on k.id = ndp.kontrahid"
    " left join dodnagldokprzych dn on dn.id = ndp.dodid"
    " where (ndp.typdok = 5 or (ndp.typdok = 19 and ndp.typtransakcji in ('IP', 'MP')))"
    " and ndp.data between :DataOd and :DataDo"
    " union all"
    // stock returns of corrected issue documents, under the issue document's kind
    " select ndp.id, ndr.typdok, ndr.nrdok::text, k.logo::text, null::text, ndp.data, dn.uwagi::text"
    " from nagldokprzych ndp join nagldokrozch ndr on ndr.id = ndp.dotyczydokid"
    " left join kontrahent k on k.id = ndr.kontrahid left join dodnagldokprzych dn on dn.id = ndp.dodid"
    " where ndp.typdok = 19 and coalesce(ndp.typtransakcji, '') not in ('IP', 'MP')"
    " and ndp.data between :DataOd and :DataDo"
    " union all"
    // issue documents that moved stock
    " select ndr.id, ndr.typdok, ndr.nrdok::text, k.logo::text, null::text, ndr.data, dr.uwagi::text"
    " from nagldokrozch ndr left join kontrahent k on k.id = ndr.kontrahid left join dodnagrozch dr on dr.id = ndr.dodid"
    " where (ndr.typdok in (1, 3, 4, 38) or (ndr.typdok = 18 and ndr.typtransakcji in ('MN', 'IW')))"
    " and ndr.data between :DataOd and :DataDo"
    " and exists (select 1 from pozdokrozch pdr join poztrsprz ptr on ptr.id = pdr.poztransakcid"
    " join poztrpozmag ptpm on ptpm.poztrid = ptr.id where pdr.nagldokrozchid = ndr.id)"
    " union all"
    // till transactions that moved stock
    " select pdr.nagltrid, 12, min(ptr.numer)::text, null::text, null::text, min(ptr.data), null::text"
    " from poztrsprz ptr join pozdokrozch pdr on pdr.poztransakcid = ptr.id"
    " where ptr.typdok in (12, 31) and pdr.nagltrid is not null"
    " and exists (select 1 from poztrpozmag ptpm where ptpm.poztrid = ptr.id)"
    " group by pdr.nagltrid having min(ptr.data) between :DataOd and :DataDo"
    ") lista order by data, id";

// The goods, unit and group columns, the cost of a lot's receipt line.
const char kTowar[] =
    " pt.indtow::text indeks, pt.nazwa::text nazwa, m.nazwaskr::text jmnazwa, g.nr::text nrgrupy,"
    " case when coalesce(pdp.iloscpoksprz, 0) = 0 then coalesce(pdp.cenajed, 0)"
    " else round(pdp.zakupnetto / pdp.iloscpoksprz, 4) end czjsnetto";

// Needs the aliases ndr, a, kr and d in the query; kPojazdZlacz supplies the last three.
const char kPojazd[] =
    " a.nrinw::text autonrinw, ndr.numerrej::text autonrrej, coalesce(ndr.licznikkm, 0) licznikkm,"
    " ndr.nrkartaauto::text autonrkarty, kr.nrewid::text kiernr, ndr.nrkartakierowca::text kiernrkarty,"
    " ndr.kartadrogowa::text kartadrogowa, d.nr::text nrdzialu";

// To be appended after ndr is joined. Left joins, so a document without a vehicle, driver or
// department keeps its lines and gives nulls for them.
const char kPojazdZlacz[] =
    " left join auto a on a.id = ndr.idauto left join bokierowca kr on kr.id = ndr.idkierowca"
    " left join bodzial d on d.id = ndr.kontoid";

const char kTowarZlacz[] =
    " left join miary m on m.id = pt.jednsprzedid left join grupypoztow g on g.id = pt.grupaid";

// Issue lines: goods once per stock lot, services once per line at cost 0;
// 'klucz' picks the issue document's lines or a till transaction's.
QString pozycjeWydania(const char *klucz, bool zPojazdem)
{
    // The placeholders repeat the eight names of kPojazd in the same order, so stockrow::wczytaj
    // finds the same columns in a till transaction's lines as in an issue document's.
    const QString pojazd = zPojazdem ? QString::fromLatin1(kPojazd)
                                     : QStringLiteral("null::text autonrinw, null::text autonrrej, 0 licznikkm,"
                                                      " null::text autonrkarty, null::text kiernr, null::text kiernrkarty,"
                                                      " null::text kartadrogowa, null::text nrdzialu");
    // ndr is joined only together with the vehicle columns; a till transaction's lines are picked
    // by nagltrid and their placeholders need no document.
    const QString zlacz = zPojazdem ? QStringLiteral(" left join nagldokrozch ndr on ndr.id = pdr.nagldokrozchid")
                                          + QString::fromLatin1(kPojazdZlacz)
                                    : QString();
    // The rate and the price are stored in hundredths: 2300 gives 23, 1999 gives 19.99. The cast
    // to numeric comes before the division, as an integer division would cut the fraction.
    const QString wspolne = QStringLiteral(" pdr.vatsymbol, pdr.vatwartproc::numeric / 100 vatprocent,"
                                           " pdr.cenajed::numeric / 100 csjsbrutto, ");
    // The cost in kTowar: 100 net for 3 units gives 33.3333 a unit. A quantity of 0 or null takes
    // cenajed instead, which avoids dividing by zero; with no receipt line behind the lot both are
    // null and the cost is 0.
    const QString towar = QString::fromLatin1(kTowar);
    // A column name cannot be a bound value, so klucz goes into the text and must stay a literal
    // from this code. The document id itself is bound as :ID, which occurs in both branches.
    const QString warunek = QStringLiteral(" where pdr.%1 = :ID").arg(QString::fromLatin1(klucz));
    // A line drawn from two lots gives two rows with the same lp. 'union all' matters: a plain
    // union would merge two lots of equal quantity and cost into one row and lose stock. The
    // condition on typpoztow 8 keeps a service from coming out of both branches.
    return QStringLiteral("select * from (select pdr.lp, case when pt.typpoztow = 1 then ptpm.ilosc / 100"
                          " else ptpm.ilosc end ilosc,")
           + wspolne + pojazd + QStringLiteral(",") + towar
           + QStringLiteral(" from pozdokrozch pdr join poztow pt on pt.id = pdr.poztowid"
                            " join poztrsprz ptr on ptr.id = pdr.poztransakcid join poztrpozmag ptpm on ptpm.poztrid = ptr.id"
                            " left join pozmag pm on pm.id = ptpm.pozmagid left join pozdokprzych pdp on pdp.id = pm.pozdokprzychid")
           + QString::fromLatin1(kTowarZlacz) + zlacz + warunek + QStringLiteral(" and pt.typpoztow <> 8")
           + QStringLiteral(" union all select pdr.lp, pdr.ilosc,") + wspolne + pojazd
           + QStringLiteral(", pt.indtow::text, pt.nazwa::text, m.nazwaskr::text, g.nr::text, 0"
                            " from pozdokrozch pdr join poztow pt on pt.id = pdr.poztowid")
           + QString::fromLatin1(kTowarZlacz) + zlacz + warunek + QStringLiteral(" and pt.typpoztow = 8")
           + QStringLiteral(") p order by lp");
}

// Receipt lines with their lots; the vehicle of the issue document the
// receipt document refers to.
QString pozycjePrzyjecia()
{
    // The inner join to pozmag leaves out receipt lines that have no lot. The issue document is a
    // left join, so a receipt that refers to none stays in, with nulls for the vehicle and 0 for
    // licznikkm.
    return QStringLiteral("select pdp.lp, pdp.iloscpoksprz ilosc, pdp.vatsymbol, pdp.vatprocent::numeric / 100 vatprocent,"
                          " pdp.cenasprzed::numeric / 100 csjsbrutto, ")
           + QString::fromLatin1(kPojazd) + QStringLiteral(",") + QString::fromLatin1(kTowar)
           + QStringLiteral(" from pozdokprzych pdp join nagldokprzych ndp on ndp.id = pdp.nagldokprzychid"
                            " join pozmag pm on pm.pozdokprzychid = pdp.id join poztow pt on pt.id = pdp.poztowid"
                            " left join nagldokrozch ndr on ndr.id = ndp.dotyczydokid")
           + QString::fromLatin1(kPojazdZlacz) + QString::fromLatin1(kTowarZlacz)
           + QStringLiteral(" where pdp.nagldokprzychid = :ID order by pdp.lp, pm.id");
}

// The stored end: 0 (never written, or the zero date) is none.
QDateTime koniec(TRegAccess &reg)
{
    const QDateTime d = reg.ReadDateTime(QStringLiteral("Kontur1"), kMagData, QDateTime());
    // 30 December 1899 is day zero of a TDateTime, which is what a stored 0 reads back as. Turning
    // it into an invalid QDateTime lets the callers ask isValid() and nothing else.
    return d.isValid() && d.date() > QDate(1899, 12, 30) ? d : QDateTime();
}

} // namespace

// Sends the lines of a document whose header the ERP has already numbered: idWlasny picks the own
// rows, idObcy goes into the lines as their document. Nothing is caught here, so a failing line
// stops the rest of the document and the handlers in ExpMag decide what follows.
void TdmVeritumWSSupp::ExpPozMag(qint32 idObcy, qint32 idWlasny, qint32 typDok)
{
    QString sql;
    // The mapped kind tells which table idWlasny is a key of. The same number can occur in several
    // of them, so a wrong kind would send another document's lines.
    switch (WlasnyTypMag(typDok)) {
    case 18: sql = pozycjeWydania("nagldokrozchid", true); break;
    case 15: sql = pozycjePrzyjecia(); break;
    case 104: sql = pozycjeWydania("nagltrid", false); break;
    default: return;
    }
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":ID"), idWlasny);
    q.run();
    // Decided by typDok itself: once mapped to 18, 15 or 104, these kinds can no longer be told
    // from the others.
    const bool minus = typDok == 10 || typDok == 17 || typDok == 29 || typDok == 30 || typDok == 39;
    while (q.next()) {
        TPozycjaDokumentuMagazynowego p;
        p.IdDokumentu = idObcy;
        p.PozycjaDokumentu = qint32(q.integer(QStringLiteral("lp")));
        stockrow::wczytaj(p, q, minus);
        const qint32 symbol = qint32(q.integer(QStringLiteral("vatsymbol")));
        // raw() counts ten-thousandths, so a rate of 23 is 230000 there and the division gives 23.
        p.ProcentVat = qint32(q.currency(QStringLiteral("vatprocent")).raw() / 10000);
        p.CzyVatZwolniony = symbol == 64;
        // The opposite sense to the sales lines': the ERP reads it so.
        p.CzyDotyczyVat = symbol == 128;
        p.CenaSprzedazyBrutto = q.currency(QStringLiteral("csjsbrutto"));
        Klient()->DodajPozycjeDokumentuMagazynowego(p);
        log(kLogMag,
            QStringLiteral("--POZDOKMAG--IDObcy:%1Lp:%2;Indeks%3;Asortyment:%4;JMNazwa:%5;Ilosc:%6;ProcVAT:%7;CenaSprzBrutto:%8;"
                           "CenaZakNetto:%9")
                    .arg(idObcy)
                    .arg(p.PozycjaDokumentu)
                    .arg(p.IndeksTowaru, p.Asortyment, p.JednostkaMiary, logtext::kwota(p.Ilosc), QString::number(p.ProcentVat),
                         logtext::kwota(p.CenaSprzedazyBrutto), logtext::kwota(p.CenaZakupuNetto))
                + stockrow::pojazdLogu(p),
            idWlasny, typDok, idObcy);
    }
}

// Lists the documents of the period by date and sends them one at a time: header, ERP number into
// 'import', lines, status. A document that fails is logged and the next one is tried, except when
// the transport fails, which ends the run with an exception.
void TdmVeritumWSSupp::ExpMag(const QDateTime &DataOd, const QDateTime &DataDo)
{
    // Comes before the documents, whose headers name the contractor by symbol.
    ExpRejKontrah();
    const QDateTime zapisany = koniec(*m_reg);
    // A start equal to the mark is allowed: after a period ending 23:59:59 the mark is 00:00:00 of
    // the next day, and the next period may begin exactly there.
    if (zapisany.isValid() && zapisany > DataOd) {
        prompt().message(PromptParent(), Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Początek okresu musi być późniejszy niż ") + logtext::data(zapisany), Prompt::Ok);
        return;
    }
    ExpMagErrorMessage.clear();
    // The mark follows the documents that went through completely, up to
    // the first that did not: those after it may not be left behind it.
    QDateTime ostatniDobry = zapisany;
    // Stays true to the end of the run once set. Later documents are still sent, but they no
    // longer move ostatniDobry.
    bool blad = false;
    // Moves the mark forwards, never back. When nothing went through, ostatniDobry still equals
    // the stored mark and nothing is written; without that test each failed run would push the
    // mark on by a second.
    auto przesunZnacznik = [&] {
        const QDateTime teraz = koniec(*m_reg);
        if (ostatniDobry.isValid() && (!teraz.isValid() || ostatniDobry > teraz))
            m_reg->WriteDateTime(QStringLiteral("Kontur1"), kMagData, ostatniDobry.addSecs(1));
    };
    db::SqlQuery q(m_db, QString::fromLatin1(kListaMag));
    q.bind(QStringLiteral(":DataOd"), DataOd);
    q.bind(QStringLiteral(":DataDo"), DataDo);
    q.run();
    while (q.next()) {
        const qint32 id = qint32(q.integer(QStringLiteral("id")));
        const qint32 typ = qint32(q.integer(QStringLiteral("typdok")));
        const QString nrDok = q.text(QStringLiteral("nrdok"));
        const QDateTime data = q.dateTime(QStringLiteral("data"));
        TNaglowekDokumentuMagazynowego h;
        h.TypDokumentuMagazynowego = Kon1TypDok(typ);
        h.NumerDokumentu = Kon1NrDok(nrDok);
        h.SymbolKontrahenta = SymbolKontrahenta(q.text(QStringLiteral("logo")));
        h.NumerFakturyDostawcy = q.text(QStringLiteral("nrfv"));
        h.OperacjaMagazynowa = q.text(QStringLiteral("operacja"));
        h.DataWystwienia = Kon1Data(data);
        h.DataObrotuMagazynowego = h.DataWystwienia;
        // The mapped kind belongs to the key, since the ids come from different tables and may
        // coincide.
        const std::optional<qint32> wczesniej = idObcy(3, WlasnyTypMag(typ), id);
        // No is the default. A refused document changes neither ostatniDobry nor blad, so it does
        // not hold the mark back.
        if (wczesniej
            && prompt().messageWithDefault(PromptParent(), Prompt::Question, QStringLiteral("Pytanie"),
                                           QStringLiteral("Wykryto, że dokument %1 %2 został już wyeksportowany. Czy "
                                                          "wyeksportować go ponownie?")
                                               .arg(sales::SkrotTypuDokumentu(quint16(typ)), nrDok),
                                           Prompt::Yes | Prompt::No, Prompt::No)
                   != Prompt::Yes)
            continue;
        // Declared outside the try so that the handlers can log it: 0 there means the header
        // itself did not get a number.
        qint32 erp = 0;
        try {
            // A repeated document goes with its earlier ERP number, a new one with 0.
            erp = Klient()->UtworzDokumentMagazynowy(m_stacjaNr, wczesniej.value_or(0), h);
            log(kLogMag,
                QStringLiteral("-NAGLDOKMAG-IDObcy:%1;NrDok:%2;TypDok:%3;Logo:%4;NrFVDost:%5;OperacjaMag:%6;Data:%7")
                    .arg(erp)
                    .arg(nrDok, h.TypDokumentuMagazynowego, h.SymbolKontrahenta, h.NumerFakturyDostawcy,
                         h.OperacjaMagazynowa, logtext::data(data)),
                id, typ, erp);
            if (wczesniej) {
                // One row per document: a second one would make its ERP id
                // ambiguous.
                db::SqlQuery u(m_db, QStringLiteral("update import set idrecobcy = :erp, status = 0 where idsourceobcy = 3"
                                                    " and idtypobcy = 3 and idtypwlasny = :tw and idrecwlasny = :id"));
                u.bind(QStringLiteral(":erp"), erp);
                u.bind(QStringLiteral(":tw"), WlasnyTypMag(typ));
                u.bind(QStringLiteral(":id"), id);
                u.run();
            } else {
                // The number is recorded before the lines are sent, so a document that breaks off
                // halfway is already known by its ERP number.
                ZapiszNrObcyMag(erp, id, typ, 0);
            }
            ExpPozMag(erp, id, typ);
            // Reached only when all lines went through; until then the row keeps the status 0
            // given above.
            UstawStatusObcy(erp, 3, 1);
            // With documents at 10:00, 11:00 and 12:00 of which the second fails, this stays at
            // 10:00 and the mark becomes 10:00:01.
            if (!blad)
                ostatniDobry = data;
        } catch (const EVeLoxVeritumFault &e) {
            log(kLogMag, QStringLiteral("RemotableEksportMag :") + QString::fromUtf8(e.what()), id, typ, erp);
            // The service did answer, so the next document is worth trying.
            blad = true;
        } catch (const EVeLoxVeritumTransport &e) {
            log(kLogMag, QStringLiteral("EksportMag :") + QString::fromUtf8(e.what()), id, typ, erp);
            // The code after the loop is not reached from here, so the mark for what already went
            // has to be written before the exception leaves.
            przesunZnacznik();
            throw;
        } catch (const std::exception &e) {
            log(kLogMag, QStringLiteral("EksportMag :") + QString::fromUtf8(e.what()), id, typ, erp);
            // Holds the last such message of the run; it was cleared before the loop.
            ExpMagErrorMessage = QString::fromUtf8(e.what());
            blad = true;
        }
    }
    if (blad) {
        // After a failure the mark may not jump to the end of the period as it does below.
        przesunZnacznik();
        return;
    }
    const QDateTime teraz = koniec(*m_reg);
    if (!teraz.isValid() || DataDo > teraz) {
        const QDateTime now = m_clock->now();
        // A run without failures closes the whole period, even one with no documents in it. If
        // DataDo lies in the future, the present moment is stored instead, so documents still to
        // be written before DataDo can go in a later run.
        m_reg->WriteDateTime(QStringLiteral("Kontur1"), kMagData, DataDo > now ? now : DataDo.addSecs(1));
    }
}

} // namespace vask::headoffice::erp
