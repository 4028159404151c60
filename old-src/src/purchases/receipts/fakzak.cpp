/*
 * Creates purchase invoices from goods receipts and their corrections, and stores a gross sale
 * amount on the invoice of a receipt. The two Create methods differ in their TZrodlo, which
 * carries the query, warnings, VAT statement and link type; utworzZ reads the document through it
 * and utworz writes the header, VAT rows and link in one transaction. Missing fields add warnings
 * to msg but do not stop the invoice, whereas a duplicate does. InsertWartSprzBrutto takes a
 * separate path and tolerates refused statements.
 */
#include "purchases/receipts/fakzak.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QDateTime>

namespace vask::purchases {

namespace {

// The PostgreSQL state for a broken unique constraint; utworz turns it into the duplicate result.
const QString kUniqueViolation = QStringLiteral("23505");

// The summary per VAT symbol and rate: each net rounded to 2 decimals first,
// the VAT of each rounded net, and the VAT row written at once.
const QString kVatPZ = QStringLiteral(
    "insert into fakzakvat (fakzakvatid, fakzaknaglid, vatprocent, vatsymbol, netto, vat, brutto) "
    "select 0, :nagl, vatprocent / 100.0, vatsymbol, sum(netto), sum(vat), sum(netto) + sum(vat) from ("
    "  select vatprocent, vatsymbol, netto, round(netto * vatprocent / 10000, 2) as vat from ("
    "    select p.vatprocent, p.vatsymbol, round(coalesce(("
    "      select k.zakupnetto from pozkorprzych k join naglkorprzych n on n.naglkorprzychid = k.naglkorprzychid"
    "      where k.pozdokprzychid = p.id order by n.data, k.id limit 1), p.zakupnetto), 2) as netto"
    "    from pozdokprzych p where p.nagldokprzychid = :dok) as poz) as poz "
    "group by vatsymbol, vatprocent order by vatsymbol, vatprocent");

// A correction: per position the value kept on it ("before") and on the next
// correction of the position by date, or the current value ("after").
const QString kVatPZK = QStringLiteral(
    "insert into fakzakvat (fakzakvatid, fakzaknaglid, vatprocent, vatsymbol, netto, vat, brutto) "
    "select 0, :nagl, vatprocent / 100.0, vatsymbol, sum(po) - sum(przed), sum(vatpo) - sum(vatprzed),"
    "  (sum(po) + sum(vatpo)) - (sum(przed) + sum(vatprzed)) from ("
    "  select vatprocent, vatsymbol, przed, po, round(przed * vatprocent / 10000, 2) as vatprzed,"
    "    round(po * vatprocent / 10000, 2) as vatpo from ("
    "    select p.vatprocent, p.vatsymbol, round(k.zakupnetto, 2) as przed, round(coalesce(("
    "      select k2.zakupnetto from pozkorprzych k2 join naglkorprzych n2 on n2.naglkorprzychid = k2.naglkorprzychid"
    "      where k2.pozdokprzychid = k.pozdokprzychid and (n2.data, k2.id) > (n.data, k.id)"
    "      order by n2.data, k2.id limit 1), p.zakupnetto), 2) as po"
    "    from pozkorprzych k join naglkorprzych n on n.naglkorprzychid = k.naglkorprzychid"
    "    join pozdokprzych p on p.id = k.pozdokprzychid where k.naglkorprzychid = :dok) as poz) as poz "
    "group by vatsymbol, vatprocent order by vatsymbol, vatprocent");

// A null and a value that is no valid date both count as missing.
bool pusta(const QVariant &v) { return v.isNull() || !v.toDateTime().isValid(); }

// A missing date stays null instead of becoming a day counted from nowhere.
QVariant plusDni(const QVariant &data, int dni)
{
    return pusta(data) ? QVariant() : QVariant(data.toDateTime().addDays(dni));
}

// NRDOK is NOT NULL: a blank number is kept as one blank.
QString nrDoZapisu(const QString &nr) { return nr.isEmpty() ? QStringLiteral(" ") : nr; }

} // namespace

TdmFakZak::TdmFakZak(const QSqlDatabase &session) : m_db(session) {}

// Accepts the comma and the grouping blanks of displayed amounts, the non-breaking one included:
// "1 234,50" gives 1234.50. Unreadable text gives zero.
Currency TdmFakZak::KwotaZTekstu(const QString &tekst)
{
    QString t = tekst;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    return Currency::fromDecimalString(t).value_or(Currency());
}

// A duplicate has the same supplier, number and calendar year of issue, so a supplier may reuse a
// number in another year. A blank number is not tested, since it identifies no invoice.
bool TdmFakZak::jestDuplikat(const TDaneFaktury &f)
{
    if (f.NrDok.isEmpty())
        return false;
    db::SqlQuery q(m_db, QStringLiteral("select count(*) as ile from fakzaknagl where kontrahentid = :k and nrdok = :nr "
                                        "and extract(year from datawyst) = extract(year from :data::timestamp)"));
    q.bind(QStringLiteral(":k"), f.KontrahentID).bind(QStringLiteral(":nr"), f.NrDok);
    q.bind(QStringLiteral(":data"), f.DataWyst);
    q.run();
    return q.next() && q.value(QStringLiteral("ile")).toInt() > 0;
}

// Returns the new header's ID, or kDuplikat with the text appended to msg, which may already hold
// warnings. f is taken by value because the missing dates are filled in on it.
qint32 TdmFakZak::utworz(TDaneFaktury f, const QString &vatSql, qint32 dokID, qint32 typPZ,
                         const QString &duplikat, QString &msg)
{
    if (jestDuplikat(f)) {
        msg += duplikat;
        return kDuplikat;
    }
    // Both dates are NOT NULL: a receipt without them gets its own date.
    if (pusta(f.DataWyst))
        f.DataWyst = f.DataZapasowa;
    // Has to follow the issue date, whose fallback it may take over.
    if (pusta(f.DataWplywu))
        f.DataWplywu = f.DataWyst;
    try {
        // Header, VAT rows and link are committed together, so no invoice is kept without its
        // summary or its document.
        db::Transaction tx = db::Transaction::begin(m_db);
        db::SqlQuery h(m_db, QStringLiteral("insert into fakzaknagl (fakzaknaglid, nrdok, kontrahentid, datawyst, "
                                            "datawplywu, dataplatnosci, formaplid) values (0, :nr, :k, :wyst, "
                                            ":wplyw, :plat, :forma) returning fakzaknaglid"));
        h.bind(QStringLiteral(":nr"), nrDoZapisu(f.NrDok)).bind(QStringLiteral(":k"), f.KontrahentID);
        h.bind(QStringLiteral(":wyst"), f.DataWyst).bind(QStringLiteral(":wplyw"), f.DataWplywu);
        h.bind(QStringLiteral(":plat"), f.DataPlatnosci).bind(QStringLiteral(":forma"), f.FormaPlID);
        h.run();
        if (!h.next())
            throw std::runtime_error("fakzaknagl: brak identyfikatora");
        // The child rows need the ID the database returns, not the 0 passed in.
        const qint32 id = h.value(QStringLiteral("fakzaknaglid")).toInt();
        // Both statements take the same two parameters, so this step serves receipts and
        // corrections. Rates are in hundredths of a per cent: a net of 10.00 at 2300 gives 2.30
        // VAT, and the row shows the rate as 23.
        db::SqlQuery v(m_db, vatSql);
        v.bind(QStringLiteral(":nagl"), id).bind(QStringLiteral(":dok"), dokID);
        v.run();
        // typpzid tells what pzid refers to: 1 a receipt, 3 a correction.
        db::SqlQuery l(m_db, QStringLiteral("insert into fakzakpz (pzid, fakzaknaglid, typpzid) values (:pz, :nagl, :typ)"));
        l.bind(QStringLiteral(":pz"), dokID).bind(QStringLiteral(":nagl"), id).bind(QStringLiteral(":typ"), typPZ);
        l.run();
        tx.commitOrThrow();
        return id;
    } catch (const db::DbException &e) {
        // Another user created it between the test and the insert.
        if (e.error().sqlState == kUniqueViolation) {
            msg += duplikat;
            return kDuplikat;
        }
        // Other database errors go on to the caller, and msg gets no text for them.
        throw;
    }
}

// Invoices the receipt as it stood before its corrections: kVatPZ prefers the value kept by a
// position's earliest correction. For a position corrected from 100.00 to 80.00 it takes 100.00;
// an uncorrected position gives its current value.
qint32 TdmFakZak::CreateFakturaZakupuKorektyOddzielnie(qint32 PZID, QString &msg)
{
    static const TZrodlo pz{
        QStringLiteral("select odbiorcadok as nr, kontrahid, datawystdokzak as wyst, datawplywfak as wplyw, formaplid, "
                       "terminpl, data from nagldokprzych where id = :id"),
        {QStringLiteral("Brak dostawcy na dokumencie PZ. "), QStringLiteral("Brak numeru faktury zakupu na dokumencie PZ. "),
         QStringLiteral("Brak daty wystawienia faktury zakupu na dokumencie PZ. "),
         QStringLiteral("Brak formy płatności faktury zakupu na dokumencie PZ. "),
         QStringLiteral("Brak formy daty wpływu faktury zakupu na dokumencie PZ. ")},
        QStringLiteral("Faktura zakupu już została wystawiona do wybranego PZ "), kVatPZ, 1, QStringLiteral("PZ")};
    return utworzZ(pz, PZID, msg);
}

// Invoices just the change one correction made. Going from 100.00 to 80.00 at 23 % gives net
// -20.00, VAT 18.40 - 23.00 = -4.60 and gross -24.60.
qint32 TdmFakZak::CreateFakturaZakupuKorektaKorektyOddzielnie(qint32 KorID, QString &msg)
{
    // The correction's supplier is that of the corrected receipt.
    static const TZrodlo pzk{
        QStringLiteral("select k.nrdokzak as nr, d.kontrahid, k.datawystdokzak as wyst, k.datawplywudokzak as wplyw, "
                       "k.formaplid, k.terminpl, k.data from naglkorprzych k left join nagldokprzych d "
                       "on d.id = k.nagldokprzychid where k.naglkorprzychid = :id"),
        {QStringLiteral("Brak dostawcy na dokumencie PZK. "),
         QStringLiteral("Brak numeru faktury korekty zakupu na dokumencie PZK. "),
         QStringLiteral("Brak daty wystawienia faktury korekty zakupu na dokumencie PZK. "),
         QStringLiteral("Brak formy płatności faktury korekty zakupu na dokumencie PZK. "),
         QStringLiteral("Brak daty wpływu faktury korekty zakupu na dokumencie PZK. ")},
        QStringLiteral("Faktura korekta zakupu już została wystawiona do wybranego PZK "), kVatPZK, 3,
        QStringLiteral("PZK")};
    return utworzZ(pzk, KorID, msg);
}

// The query of z has to supply the columns nr, kontrahid, wyst, wplyw, formaplid, terminpl and
// data under these names, whatever table they come from.
qint32 TdmFakZak::utworzZ(const TZrodlo &z, qint32 dokID, QString &msg)
{
    db::SqlQuery q(m_db, z.Sql);
    q.bind(QStringLiteral(":id"), dokID);
    q.run();
    // A document that does not exist is an error and throws, unlike one with missing fields.
    if (!q.next())
        throw std::runtime_error(QStringLiteral("Brak dokumentu %1 %2").arg(z.Rodzaj).arg(dokID).toStdString());
    TDaneFaktury f;
    // Trimmed, so a number of blanks counts as missing; nrDoZapisu later stores it as one blank.
    f.NrDok = q.text(QStringLiteral("nr")).trimmed();
    f.KontrahentID = q.value(QStringLiteral("kontrahid")).toInt();
    f.DataWyst = q.value(QStringLiteral("wyst"));
    const QVariant wplyw = q.value(QStringLiteral("wplyw"));
    const qint32 forma = q.value(QStringLiteral("formaplid")).toInt();
    // The order must match the texts in TZrodlo::Braki: supplier, number, issue date, payment
    // form, date of receipt. A document lacking number and payment form gets the second and fourth
    // text and goes on to utworz.
    const bool braki[] = {f.KontrahentID == 0, f.NrDok.isEmpty(), pusta(f.DataWyst), forma == 0, pusta(wplyw)};
    for (int i = 0; i < 5; ++i)
        if (braki[i])
            msg += z.Braki[i];
    f.DataWplywu = pusta(wplyw) ? f.DataWyst : wplyw;
    // Issued on 1 March with a term of 14 days, it is due on 15 March; an empty term means the
    // issue date itself. Without an issue date the due date stays null, because the fallback date
    // is applied later, in utworz.
    f.DataPlatnosci = plusDni(f.DataWyst, q.value(QStringLiteral("terminpl")).toInt());
    f.FormaPlID = forma;
    f.DataZapasowa = q.value(QStringLiteral("data"));
    return utworz(f, z.VatSql, dokID, z.TypPZ, z.Duplikat, msg);
}

// Writes the amount as the gross of one VAT row. An invoice already linked to the receipt is
// reused, the one with the lowest ID if there are several; otherwise a minimal one is built from
// the receipt.
void TdmFakZak::InsertWartSprzBrutto(qint32 aDokID, const QString &aWartSprzBrutto)
{
    const Currency kwota = KwotaZTekstu(aWartSprzBrutto);
    db::Transaction tx = db::Transaction::begin(m_db);
    db::SqlQuery link(m_db, QStringLiteral("select fakzaknaglid from fakzakpz where pzid = :pz order by fakzaknaglid limit 1"));
    link.bind(QStringLiteral(":pz"), aDokID);
    link.run();
    // Each tolerated statement under its own savepoint: a refused one is
    // cancelled and the next goes on.
    if (link.next()) {
        // Touches the first VAT row and its gross alone; net and VAT keep their values. An invoice
        // without VAT rows is left unchanged.
        db::SqlQuery u(m_db, QStringLiteral("update fakzakvat set brutto = :b where fakzakvatid = (select "
                                            "min(fakzakvatid) from fakzakvat where fakzaknaglid = :nagl)"));
        u.bind(QStringLiteral(":b"), kwota).bind(QStringLiteral(":nagl"), link.value(QStringLiteral("fakzaknaglid")));
        db::execTolerated(m_db, u);
    } else {
        // The fallbacks for number and dates follow those of utworz, but in SQL, and the due date
        // is the receipt's own date without the payment term.
        db::SqlQuery h(m_db, QStringLiteral("insert into fakzaknagl (fakzaknaglid, nrdok, kontrahentid, datawyst, "
                                            "datawplywu, dataplatnosci, formaplid) select 0, coalesce(nullif("
                                            "btrim(odbiorcadok), ''), ' '), kontrahid, coalesce(datawystdokzak, data), "
                                            "coalesce(datawplywfak, datawystdokzak, data), data, formaplid "
                                            "from nagldokprzych where id = :id returning fakzaknaglid"));
        h.bind(QStringLiteral(":id"), aDokID);
        // Needs both a successful insert and a returned row: for an unknown receipt the select
        // finds nothing, and there is no header to attach the link and VAT row to.
        if (db::execTolerated(m_db, h) && h.next()) {
            const QVariant nagl = h.value(QStringLiteral("fakzaknaglid"));
            db::SqlQuery l(m_db, QStringLiteral("insert into fakzakpz (pzid, fakzaknaglid, typpzid) values (:pz, :nagl, 1)"));
            l.bind(QStringLiteral(":pz"), aDokID).bind(QStringLiteral(":nagl"), nagl);
            db::execTolerated(m_db, l);
            // A row with zero rate, net and VAT that merely carries the gross amount.
            db::SqlQuery v(m_db, QStringLiteral("insert into fakzakvat (fakzakvatid, fakzaknaglid, vatprocent, "
                                                "vatsymbol, netto, vat, brutto) values (0, :nagl, 0, 0, 0, 0, :b)"));
            v.bind(QStringLiteral(":nagl"), nagl).bind(QStringLiteral(":b"), kwota);
            db::execTolerated(m_db, v);
        }
    }
    // Reached after tolerated refusals too, so the statements that succeeded are kept.
    tx.commitOrThrow();
}

} // namespace vask::purchases
