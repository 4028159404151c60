/*
 * Answers the separate questions a sales document's printout puts to the database: goods codes,
 * card endings, the receipt behind a document, a range of sale dates, the delivery notes and a
 * line's discounted value. The functions mostly stand alone; where they take an owner number, it
 * picks the table set through sales::SalesTables. Some statements stay prepared on the connection
 * through zapytanie, the others are made for the one call. Out-parameters are cleared before the
 * query runs, so a document without data can't show values left from the previous one.
 */
#include "printouts/ptdrozchlookups.h"

#include "db/records/odadokrozch.h"
#include "db/records/odapoztow.h"
#include "db/sql/sqlquery.h"
#include "db/sql/statementcache.h"
#include "printouts/dmwzfak.h"
#include "sales/obliczenia.h"
#include "sales/salestables.h"

#include <QStringList>

namespace vask::printouts {

using db::SqlQuery;

namespace {

// The table code of the receipts in the document links (the headers' code
// is their table set's: 18 the station's, 44 the dispenser owner's).
constexpr qint32 kNaglPar = 103;

// The order matters: kodyGTU takes column i of the query for flag i, with the goods ID in column 0
// before them.
const char *const kFlagiGTU =
    "gtu1, gtu2, gtu3, gtu4, gtu5, gtu6, gtu7, gtu8, gtu9, gtu10, gtu11, gtu12, gtu13, gtu14, gtu15, gtu16, "
    "gtu17, gtu18, gtu19, gtu20";

// Columns 1 to 20 of the query are the flags.
QString kodyGTU(const SqlQuery &q)
{
    QStringList kody;
    // The column number itself is the printed code, padded to two digits: flags 7 and 12 set give
    // "07 12".
    for (int i = 1; i <= 20; ++i)
        if (q.integer(i) == 1)
            kody << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return kody.join(QLatin1Char(' '));
}

// A statement every print of a document runs, kept prepared on the
// connection: one round trip instead of three (prepare, execute, deallocate).
SqlQuery &zapytanie(const QSqlDatabase &db, const QString &sql)
{
    // The query lives in the connection's cache, not with the caller. The table names are part of
    // the text, so the two table sets run as different statements.
    return db::connectionStatements(db, QStringLiteral("printouts.ptdrozch")).query(db, sql);
}

QString tabelaPoz(qint16 wlasciciel)
{
    return sales::SalesTables(wlasciciel).PozDokRozch;
}

QString tabelaNaglTr(qint16 wlasciciel)
{
    return sales::SalesTables(wlasciciel).NaglTr;
}

QString tabelaLinii(qint16 wlasciciel)
{
    return sales::SalesTables(wlasciciel).PozTrSprz;
}

} // namespace

QString KoncowkaKarty(const QString &nrKarty)
{
    // A number shorter than four characters comes back whole.
    return nrKarty.right(4);
}

QString PTDRozch_KodyGTU(const QSqlDatabase &db, qint32 pozTowID)
{
    // Goods the list version leaves out give an empty text here through value().
    return PTDRozch_KodyGTU(db, QList<qint32>{pozTowID}).value(pozTowID);
}

QHash<qint32, QString> PTDRozch_KodyGTU(const QSqlDatabase &db, const QList<qint32> &pozTowIDs)
{
    QHash<qint32, QString> kody;
    if (pozTowIDs.isEmpty())
        return kody;
    SqlQuery &q = zapytanie(db, QStringLiteral("select poztowid, %1 from gtu where poztowid = any(:ids::integer[])")
                                    .arg(QLatin1String(kFlagiGTU)));
    q.bindArray(QStringLiteral(":ids"), pozTowIDs);
    q.run();
    while (q.next()) {
        const QString k = kodyGTU(q);
        // Goods with a row but no flag set are left out, so a key in the result means there is
        // something to print.
        if (!k.isEmpty())
            kody.insert(qint32(q.integer(0)), k);
    }
    return kody;
}

QString PTDRozch_NrKartyFloty(const QSqlDatabase &db, qint32 nrTr)
{
    // concat skips null columns, so a partly filled card still gives a text, and only the last
    // four characters of the joined text are printed. Of several finished rows for the receipt the
    // one with the lowest id counts.
    SqlQuery q(db, QStringLiteral("select concat(uta_issuer_nr, uta_customer_nr, uta_card_nr, uta_luhn_check_digit) "
                                  "from tank_nov9000itr where nr_paragonu = :nr and zakonczone = 1 order by id limit 1"));
    q.bind(QStringLiteral(":nr"), nrTr);
    q.run();
    return q.next() ? QStringLiteral("nr ") + KoncowkaKarty(q.text(0)) : QString();
}

bool PTDRozch_TransakcjaReczna(const QSqlDatabase &db, qint32 nrTr)
{
    SqlQuery q(db, QStringLiteral("select komunikat_inf from tank_nov9000itr where nr_paragonu = :nr order by id limit 1"));
    q.bind(QStringLiteral(":nr"), nrTr);
    q.run();
    // The case doesn't matter and text may follow the word. Unlike the card look-up, unfinished
    // rows count here too.
    return q.next() && q.text(0).left(7).toUpper() == QLatin1String("RECZNIE");
}

QString PTDRozch_NazwaWaluty(const QSqlDatabase &db, qint32 walutaID)
{
    SqlQuery &q = zapytanie(db, QStringLiteral("select skrot from waluta where walutaid = :id"));
    q.bind(QStringLiteral(":id"), walutaID);
    q.run();
    return q.next() ? q.text(0) : QString();
}

bool PTDRozch_ParagonPozycji(const QSqlDatabase &db, qint32 dokID, QString &nrParagonu, qint32 &terminalNr,
                             qint16 wlasciciel)
{
    nrParagonu.clear();
    terminalNr = 0;
    // The inner join passes over positions without a receipt, so the answer comes from the first
    // position by id that has one.
    SqlQuery &q = zapytanie(db, QStringLiteral("select nt.nrparagonu, coalesce(nt.terminalnr, 0) from %1 pdr join %2 nt "
                                               "on nt.nagltrid = pdr.nagltrid where pdr.nagldokrozchid = :id "
                                               "order by pdr.id limit 1")
                                    .arg(tabelaPoz(wlasciciel), tabelaNaglTr(wlasciciel)));
    q.bind(QStringLiteral(":id"), dokID);
    q.run();
    if (!q.next())
        return false;
    nrParagonu = q.text(0).trimmed();
    terminalNr = qint32(q.integer(1));
    return true;
}

bool PTDRozch_KartyParagonu(const QSqlDatabase &db, qint32 dokID, QString &kartaPlatnicza, QString &kartaLojalnosciowa,
                            qint16 wlasciciel)
{
    kartaPlatnicza.clear();
    kartaLojalnosciowa.clear();
    // Takes the same path from document to receipt as PTDRozch_ParagonPozycji, so both describe
    // the same receipt.
    SqlQuery &q = zapytanie(db, QStringLiteral("select nt.cardcreditnr, nt.loyaltycardnr from %1 pdr join %2 nt "
                                               "on nt.nagltrid = pdr.nagltrid where pdr.nagldokrozchid = :id "
                                               "order by pdr.id limit 1")
                                    .arg(tabelaPoz(wlasciciel), tabelaNaglTr(wlasciciel)));
    q.bind(QStringLiteral(":id"), dokID);
    q.run();
    if (!q.next())
        return false;
    kartaPlatnicza = q.text(0).trimmed();
    kartaLojalnosciowa = q.text(1).trimmed();
    return true;
}

bool PTDRozch_OpisParagonu(const QSqlDatabase &db, qint32 numer, QString &opis, qint32 &terminalNr,
                           qint16 wlasciciel)
{
    opis.clear();
    terminalNr = 0;
    // Starts from the transaction number, not from a document: the line with that number leads to
    // the position made from it, and the position to its receipt header.
    SqlQuery q(db, QStringLiteral("select nt.nrparagonu, coalesce(nt.terminalnr, 0), pts.data from %1 pdr "
                                  "join %2 pts on pts.id = pdr.poztransakcid join %3 nt on nt.nagltrid = pdr.nagltrid "
                                  "where pts.numer = :nr order by pdr.id limit 1")
                       .arg(tabelaPoz(wlasciciel), tabelaLinii(wlasciciel), tabelaNaglTr(wlasciciel)));
    q.bind(QStringLiteral(":nr"), numer);
    q.run();
    if (!q.next())
        return false;
    opis = q.text(0).trimmed();
    terminalNr = qint32(q.integer(1));
    // The date is added only when the printed number differs from the transaction number: for
    // transaction 1234 a receipt "1234" stays as it is, while "77" becomes "77(yyyy.MM.dd)" with
    // the line's day.
    if (opis != QString::number(numer))
        opis += QStringLiteral("(") + q.dateTime(2).toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(")");
    return true;
}

// The result is the reverse of the neighbouring functions: true means no range was found and both
// dates stay null, false means od and do_ are set.
bool PTDRozch_ZakresDat(const QSqlDatabase &db, qint32 dokID, qint32 dotyczyTypDok, QDate &od, QDate &do_,
                        qint16 wlasciciel)
{
    od = QDate();
    do_ = QDate();
    SqlQuery q(db);
    // Here the links lead from the document to other headers of the same table set, so one code is
    // bound for both ends.
    if (dotyczyTypDok == 3) {
        q.prepare(QStringLiteral("select min(ndr.data), max(ndr.data) from %1 ndr join refdok rd "
                                 "on rd.id_recdotyczy = ndr.id where rd.id_rec = :id and rd.id_typ = :t "
                                 "and rd.id_typdotyczy = :t")
                      .arg(sales::SalesTables(wlasciciel).NaglDokRozch));
        q.bind(QStringLiteral(":t"), sales::SalesTables(wlasciciel).NaglDokTableCode);
    } else if (dotyczyTypDok == 12) {
        // The receipts the invoice's links name, by their transaction numbers.
        q.prepare(QStringLiteral("select min(pts.data), max(pts.data) from %1 pts join refdok rd "
                                 "on rd.id_recdotyczy = pts.numer where rd.id_rec = :id and rd.id_typ = :t "
                                 "and rd.id_typdotyczy = :p")
                      .arg(tabelaLinii(wlasciciel)));
        q.bind(QStringLiteral(":t"), sales::SalesTables(wlasciciel).NaglDokTableCode)
            .bind(QStringLiteral(":p"), kNaglPar);
    } else {
        q.prepare(QStringLiteral("select min(data), max(data) from %1 where dokwtornyid = :id").arg(tabelaLinii(wlasciciel)));
    }
    q.bind(QStringLiteral(":id"), dokID);
    q.run();
    // min and max over no rows still return one row, of nulls, so an empty range shows in the null
    // test and not in a missing row.
    if (!q.next() || q.isNull(0) || q.isNull(1))
        return true;
    od = q.dateTime(0).date();
    do_ = q.dateTime(1).date();
    return false;
}

void PTDRozch_PobierzListeWZ(const QSqlDatabase &db, std::unique_ptr<TdmWZFak> &modul, qint32 fakturaID,
                             qint16 wlasciciel)
{
    // A module made by an earlier call is used again with the session and owner it was made with;
    // the arguments of this call then don't reach it.
    if (!modul)
        modul = std::make_unique<TdmWZFak>(db, wlasciciel);
    modul->mdNaglWZ.clear();
    QDateTime dataFaktury;
    bool mamDate = false;
    for (const TNaglWZ &wz : modul->squGetWZ(fakturaID)) {
        modul->mdNaglWZ << wz;
        // Only a note with this state bit has its corrections looked up. They go in straight after
        // it, so the list reads note, its corrections, next note.
        if ((wz.Stan & 4) == 0)
            continue;
        // The invoice date is read at the first such note and kept, so an invoice without any
        // makes no header query.
        if (!mamDate) {
            dataFaktury = modul->squGetNaglFV(fakturaID).value(QStringLiteral("data")).toDateTime();
            mamDate = true;
        }
        modul->mdNaglWZ << modul->squGetWZKor(wz.NaglID, dataFaktury);
    }
    modul->Biezacy = 0;
}

qint64 PTDRozch_WartoscLiniiPoRabacie(const db::TRecPozTrSprz &linia, db::TRecPozTow &towar,
                                      db::TPozTowDAccess &dostep)
{
    // The caller's towar serves as a cache of one record: consecutive lines of the same goods read
    // it once. A goods ID of 0 is never taken for a hit.
    if (towar.ID != linia.PozTowID || linia.PozTowID == 0) {
        towar = db::TRecPozTow();
        towar.ID = linia.PozTowID;
        if (dostep.GetEqual(&towar, 0) != db::DBStatus::Ok) {
            // The record is reset so that a failed read isn't taken for loaded goods by the next
            // line; the line counts as 0.
            towar = db::TRecPozTow();
            return 0;
        }
    }
    const quint16 typ = quint16(towar.TypPozTow);
    // The unit the discount is worked out for. Fuel quantities are in hundredths of a litre, so a
    // litre of fuel is a hundred times the unit of other goods.
    const Currency jednostka = Currency::fromRaw(typ == sales::TypTowPaliwo ? 1000000 : 10000);
    // The discount comes off the unit price before multiplying: a price of 500 with 20 off gives
    // the quantity valued at 480, not a discount on the line's total.
    const qint64 rabatJednostki = sales::WartoscRabatu(linia.CenaJedn, linia.Rabat, typ, jednostka);
    return sales::WartoscPozycji(typ, linia.Ilosc, Currency::fromInt(linia.CenaJedn - rabatJednostki));
}

} // namespace vask::printouts
