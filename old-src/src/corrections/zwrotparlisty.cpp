/*
 * Reads the receipt and invoice lists straight from the sales tables. Each query function builds
 * one statement, binds its values and copies the rows into plain structs, so nothing is cached and
 * a second call reads the database again. The transaction number ties the parts together: the
 * receipt list and the search by printed number give it out, and PozycjeParagonu takes it to fetch
 * the lines. Positions and cancellable invoices come from the tables of the given owner, while the
 * two receipt lookups name their tables directly.
 */
#include "corrections/zwrotparlisty.h"

#include "db/sql/sqlquery.h"
#include "sales/salestables.h"

namespace vask::corrections {

// First p sums the positions into one row per receipt, then j adds the payment forms and looks one
// row back and one ahead in Numer, FP.ID order. For receipt 501 with forms A, B and C the first
// row is kept and shows "B, A"; the other two see 501 before them and are dropped. The choice goes
// by Numer alone, so all lines of a receipt must share its date, header and till, or only one
// group's sum would be shown. The very first row has no predecessor, and coalesce to -1 keeps it
// from being lost in a comparison with null.
QList<TParagonListy> ParagonyDoZwrotu(const QSqlDatabase &db, const QDateTime &od, const QDateTime &doDaty,
                                      bool FromNaglTr, const std::optional<QDateTime> &dostep)
{
    // A receipt paid with several forms joins once per form: the first row of
    // each number is kept with the next row's form in front of its own.
    const QString sql = QStringLiteral(
        "with p as (select TS.Numer, TS.Data, NT.NrParagonu, DR.NaglTrID, TS.KasaID, NT.NrParZewn, "
        "sum(DR.Kwota) / 100.0 Wart from PozTrSprz TS join PozDokRozch DR on DR.PozTransakcID = TS.ID "
        "left join NaglTr NT on NT.NaglTrID = DR.NaglTrID where TS.TypDok = 12 and coalesce(TS.DokWtornyID, 0) = 0 "
        "and TS.Data >= :od and TS.Data <= :DO %1 "
        "group by TS.Numer, TS.Data, NT.NrParagonu, DR.NaglTrID, TS.KasaID, NT.NrParZewn), "
        "j as (select P.NaglTrID DokID, case when :FromNaglTr = 1 then P.NrParagonu else P.Numer::text end NUMER, "
        "P.Numer NumerSys, P.Data, P.Wart, FP.Nazwa, P.KasaID, P.NrParZewn, "
        "lag(P.Numer) over w Numer_Prev, lead(P.Numer) over w Numer_Next, lead(FP.Nazwa) over w Nazwa_Next "
        "from p P join (select FD.ID, FD.DokID, F.Nazwa from FPLDOK FD join FORMPLAT F on F.ID = FD.FormaPlID "
        "where FD.TableDok = 104) FP on FP.DokID = P.NaglTrID window w as (order by P.Numer, FP.ID)) "
        "select DokID, NUMER, NumerSys, Data, Wart, case when Numer_Next = NumerSys then Nazwa_Next || ', ' || Nazwa "
        "else Nazwa end Nazwa, KasaID, NrParZewn from j where NumerSys <> coalesce(Numer_Prev, -1) "
        "order by Data desc, NumerSys desc")
                            .arg(dostep ? QStringLiteral("and TS.Data >= :DostepDoDokumentowOdDaty") : QString());
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":DO"), doDaty).bind(QStringLiteral(":FromNaglTr"), FromNaglTr ? 1 : 0);
    // The condition in the text and this binding both depend on dostep and have to change
    // together.
    if (dostep)
        q.bind(QStringLiteral(":DostepDoDokumentowOdDaty"), *dostep);
    q.run();
    QList<TParagonListy> wynik;
    // The values follow the field order of TParagonListy. Several neighbours have the same type,
    // so a swapped pair would still compile.
    while (q.next())
        wynik << TParagonListy{qint32(q.integer(QStringLiteral("DokID"))), q.text(QStringLiteral("NUMER")),
                               qint32(q.integer(QStringLiteral("NumerSys"))), q.dateTime(QStringLiteral("Data")),
                               q.currency(QStringLiteral("Wart")), q.text(QStringLiteral("Nazwa")),
                               qint32(q.integer(QStringLiteral("KasaID"))), q.text(QStringLiteral("NrParZewn"))};
    return wynik;
}

int SzukajWLiscieParagonow(const QList<TParagonListy> &lista, TPoleSzukaniaParagonu pole, const QString &tekst)
{
    // Every string starts with an empty text, so without this check an empty search would select
    // the first receipt.
    if (tekst.isEmpty())
        return -1;
    for (int i = 0; i < lista.size(); ++i) {
        const TParagonListy &p = lista.at(i);
        // Only the beginning counts: "12" finds "1205" but not "512".
        if ((pole == TPoleSzukaniaParagonu::Numer ? p.Numer : p.NrParZewn).startsWith(tekst, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QList<TPozycjaParagonu> PozycjeParagonu(const QSqlDatabase &db, qint32 NumerSys, qint32 Wlasciciel)
{
    // Table names cannot be bound as parameters, so they are put into the text from the owner's
    // table set, while the number is bound.
    const sales::TSalesTables &t = sales::SalesTables(Wlasciciel);
    db::SqlQuery q(db, QStringLiteral("select DR.Lp, DR.PozTowNazwa, TS.Ilosc, DR.CenaJed / 100.0 Cena, "
                                      "DR.Kwota / 100.0 Wart, PT.TypPozTow from %1 TS join %2 DR on "
                                      "DR.PozTransakcID = TS.ID join PozTow PT on PT.ID = DR.PozTowID "
                                      "where TS.Numer = :NUMERsys order by DR.Lp")
                           .arg(t.PozTrSprz, t.PozDokRozch));
    q.bind(QStringLiteral(":NUMERsys"), NumerSys).run();
    QList<TPozycjaParagonu> wynik;
    while (q.next()) {
        TPozycjaParagonu p;
        p.Lp = qint32(q.integer(QStringLiteral("Lp")));
        p.Nazwa = q.text(QStringLiteral("PozTowNazwa"));
        p.TypPozTow = qint32(q.integer(QStringLiteral("TypPozTow")));
        const Currency ilosc = q.currency(QStringLiteral("Ilosc"));
        // Goods of type 1 keep their quantity in hundredths, so 4520 becomes 45.20; other goods
        // are taken as stored. Price and value are hundredths for all goods and are already
        // divided in the query.
        p.Ilosc = p.TypPozTow == 1 ? ilosc.hundredthsToValue() : ilosc;
        p.Cena = q.currency(QStringLiteral("Cena"));
        p.Wart = q.currency(QStringLiteral("Wart"));
        wynik << p;
    }
    return wynik;
}

// The two mod tests read single bits of the state. An odd state fails the first; 8 and 24 fail the
// second, since 24 mod 16 is 8; 16 passes both. State 4 is listed too, and AnulujDokument refuses
// it later with a message. The source kinds 3 and 12 are the same two that AnulujDokument accepts,
// so both places must change together. A null NrDok has no length to compare and is left out like
// an empty one.
QList<TDokumentDoAnulowania> DokumentyDoAnulowania(const QSqlDatabase &db, qint32 Wlasciciel, qint32 typ,
                                                   const QDateTime &od, const QDateTime &doDaty)
{
    db::SqlQuery q(db, QStringLiteral("select ID, NrDok, Data, KontrahNazwa from %1 where (TypDok = :TYP) "
                                      "and (mod(StanDokumentu, 2) = 0) and (mod(StanDokumentu, 16) < 8) "
                                      "and (Data between :OD and :DO) and octet_length(NrDok) > 0 "
                                      "and DotyczyTypDok in (3, 12) order by Data desc, ID desc")
                           .arg(sales::SalesTables(Wlasciciel).NaglDokRozch));
    q.bind(QStringLiteral(":TYP"), typ).bind(QStringLiteral(":OD"), od).bind(QStringLiteral(":DO"), doDaty).run();
    QList<TDokumentDoAnulowania> wynik;
    while (q.next())
        wynik << TDokumentDoAnulowania{qint32(q.integer(QStringLiteral("ID"))), q.text(QStringLiteral("NrDok")),
                                       q.dateTime(QStringLiteral("Data")), q.text(QStringLiteral("KontrahNazwa"))};
    return wynik;
}

} // namespace vask::corrections

namespace vask::corrections {

// The join gives one row per position, and the grouping folds them back into one per receipt. If
// the number occurs more than once that day, the earliest receipt wins, then the lowest
// transaction number.
std::optional<TZnalezionyParagon> SzukajParagonuWgNumeru(const QSqlDatabase &db, qint32 NrParagonu, const QDate &dzien)
{
    db::SqlQuery q(db, QStringLiteral("select TS.Numer, NT.NrParagonu, TS.Data from NaglTr NT "
                                      "join PozDokRozch DR on DR.NaglTrID = NT.NaglTrID "
                                      "join PozTrSprz TS on TS.ID = DR.PozTransakcID "
                                      "where TS.TypDok = 12 and coalesce(TS.DokWtornyID, 0) = 0 "
                                      "and TS.Data between :dataOD and :DataDO and NT.NrParagonu = :NRPARAGONU "
                                      "group by TS.Numer, NT.NrParagonu, TS.Data order by TS.Data, TS.Numer"));
    q.bind(QStringLiteral(":dataOD"), QDateTime(dzien, QTime(0, 0)))
        .bind(QStringLiteral(":DataDO"), QDateTime(dzien, QTime(23, 59, 59, 999)))
        .bind(QStringLiteral(":NRPARAGONU"), QString::number(NrParagonu))
        .run();
    if (!q.next())
        return std::nullopt;
    return TZnalezionyParagon{qint32(q.integer(QStringLiteral("Numer"))), q.dateTime(QStringLiteral("Data"))};
}

} // namespace vask::corrections
