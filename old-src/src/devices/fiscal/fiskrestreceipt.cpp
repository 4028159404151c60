/*
 * Builds the payloads for receipts, invoices and sale confirmations from the sales database and
 * submits them to the fiscal printer. A print method fills a data structure through a chain of
 * Fill methods, each running its own query, and hands the result to submitPayload, which either
 * submits it or records a failed task. The builders share m_buildError: it is cleared at the start
 * of a print, set by a builder that finds nothing, and read when the build has failed. Scan codes
 * are added to non-fiscal prints after a successful build. The jsonDescription overloads at the
 * end list the fields of each payload type.
 */
#include "devices/fiscal/fiskrestreceipt.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/sharedvalues.h"
#include "core/util/documentkey.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/fisklogger.h"

#include <QUuid>

namespace vask::devices {

namespace {

// The maker's hub, as a new station's settings carry it.
const QString kDefaultKsefUrl = QStringLiteral("https://ksefhub.vask.pl/api");
// Begins with its own slash, so a configured hub address written without a slash at its end joins
// it correctly.
const QString kHubPrintoutPath = QStringLiteral("/document-printer-service/documents/print/");

// Used by FillInvoiceHeader when no header row exists, and by submitPayload as the fallback when a
// failed build left no message.
QString noDocument(int id)
{
    return QStringLiteral("Nie znaleziono dokumentu sprzedaży (ID %1) do wydruku na drukarce fiskalnej").arg(id);
}
// A receipt build never looks up the document header by itself, so there an ID that does not exist
// ends with this message, while an invoice build reports it through noDocument.
QString noLinesOfDocument(int id)
{
    return QStringLiteral("Dokument sprzedaży (ID %1) nie ma pozycji do wydruku na drukarce fiskalnej").arg(id);
}
// Takes the transaction number typed at the till side of the data, not a document ID, so the
// wording differs from the other two messages.
QString noLinesOfTransaction(int nrTr)
{
    return QStringLiteral("Transakcja nr %1 nie ma pozycji do wydruku na drukarce fiskalnej").arg(nrTr);
}

// The lines' columns, the same for a document and for a transaction. The
// goods kind decides the unit of the stored quantity (hundredths of a litre
// for fuel); prices and the discount are stored in hundredths of a złoty.
const QString kPositionColumns = QStringLiteral(
    "select l.poztownazwa, l.indtow, l.typpoztow, l.nazwaskr, l.miara, l.vatsymbol, l.qty, l.price, "
    "l.rabatwartosc / 100.0 as rabatjedn, l.rabatproc, l.sww, l.poztowid, l.poztransakcid, "
    "round(l.qty * l.price, 2) - round(l.qty * l.cenajed / 100.0, 2) as rabatrazem "
    "from (select p.id, p.poztownazwa, t.indtow, t.typpoztow, t.nazwaskr, m.nazwaskr as miara, p.vatsymbol, "
    "      round(case when t.typpoztow = 1 then p.ilosc / 100 else p.ilosc end, 4) as qty, "
    "      p.cenajednprzedrabatem / 100.0 as price, p.cenajed, p.rabatwartosc, p.rabatproc, p.sww, p.poztowid, "
    "      p.poztransakcid "
    "      from pozdokrozch p join poztow t on t.id = p.poztowid join miary m on m.id = p.jedsprzedid ");

void appendPositions(TFiskRestReceipt &self, db::SqlQuery &q, QList<TFiskReceiptPosition> &Products)
{
    // Appends one position per row and leaves what is already in Products alone. It reports
    // nothing about an empty result; the callers find that out by comparing the list's size before
    // and after.
    q.run();
    while (q.next()) {
        TFiskReceiptPosition line;
        const qint64 kind = q.integer(QStringLiteral("typpoztow"));
        // Goods of kind 32 are printed under their index (indtow) and flagged as returnable
        // packages below; other kinds use the name stored on the document line.
        line.Name = kind == 32 ? q.text(QStringLiteral("indtow")) : q.text(QStringLiteral("poztownazwa"));
        // Only fuel (kind 1) gets the dispenser suffix. This runs a further query for each fuel
        // line while q still has rows to read, and it is the reason the receipt object is passed
        // in.
        if (kind == 1)
            line.Name += self.GetDispenserHoseSuffix(int(q.integer(QStringLiteral("poztowid"))), int(q.integer(QStringLiteral("poztransakcid"))));
        line.ShortName = q.text(QStringLiteral("nazwaskr"));
        line.MeasureUnit = q.text(QStringLiteral("miara"));
        // No date: rate 64 is always "E" on the printer.
        line.VatSymbol = VatRateLetter(quint16(q.integer(QStringLiteral("vatsymbol"))), QDateTime());
        line.Quantity = q.currency(QStringLiteral("qty"));
        line.Price = q.currency(QStringLiteral("price"));
        line.ReturnablePackage = kind == 32;
        line.Discount.AmountPerUnit = q.currency(QStringLiteral("rabatjedn"));
        // Anything other than 1 in rabatproc, not just 0, gives discount type 0.
        line.Discount.DiscountType = q.integer(QStringLiteral("rabatproc")) == 1 ? 1 : 0;
        // The total is the difference of two line values, each rounded to the grosz first. With a
        // quantity of 3, a price of 6.50 before the discount and 6.30 after it, this is 19.50 -
        // 18.90 = 0.60. It is taken from the query and not recomputed from AmountPerUnit, so the
        // rounding matches that of the line values.
        line.Discount.TotalAmount = q.currency(QStringLiteral("rabatrazem"));
        line.Pkwiu = q.text(QStringLiteral("sww"));
        Products.append(line);
    }
}

// The customer's tax id and the cards shown at the till, from the first row.
void fillCustomer(db::SqlQuery &q, bool PrintCardCodes, TFiskReceiptData &Data)
{
    // Without a row Data stays as it was, and both callers still return true: a receipt with no
    // customer is valid and gets printed.
    q.run();
    if (!q.next())
        return;
    const QString tillNip = q.text(QStringLiteral("nip_tr"));
    // The tax id given at the till wins over the one in the customer's record. A till value made
    // up of blanks counts as missing.
    Data.Nip = tillNip.trimmed().isEmpty() ? q.text(QStringLiteral("nip_kontrah")) : tillNip;
    // The tax id is set before this check, so switching the card codes off affects only the extra
    // lines.
    if (!PrintCardCodes)
        return;
    if (!q.text(QStringLiteral("loyaltycardnr")).isEmpty())
        Data.Addons.ExtraLines.append({9, q.text(QStringLiteral("loyaltycardnr"))});
    if (!q.text(QStringLiteral("kontrahcard")).isEmpty())
        Data.Addons.ExtraLines.append({8, q.text(QStringLiteral("kontrahcard"))});
}

// Rows of form type, term, amount, date and change.
void appendPayments(db::SqlQuery &q, QList<TFiskReceiptPayment> &Payments, bool *HasCredit)
{
    // Appends to Payments in the order of the query. HasCredit may be null when the caller has no
    // use for it.
    q.run();
    while (q.next()) {
        const int type = int(q.integer(QStringLiteral("typ")));
        // The flag is only ever raised here, never lowered, so the caller must set it to false
        // beforehand.
        if (HasCredit && type == 2)
            *HasCredit = true;
        TFiskReceiptPayment p;
        p.MethodType = TFiskRestReceipt::PaymentMethodType(type);
        p.Amount = q.currency(QStringLiteral("kwota"));
        const QDateTime date = q.dateTime(QStringLiteral("data"));
        // The payment date is the document's date moved by the term in days: 28 March with a term
        // of 14 gives 11 April, and a term of 0 keeps the date. An invalid date is passed on
        // without the shift.
        p.PaymentDate = json::isoDateTimeText(date.isValid() ? date.addDays(q.integer(QStringLiteral("termin"))) : date);
        p.Change = q.currency(QStringLiteral("reszta"));
        Payments.append(p);
    }
}

// The customer block of the invoice from the columns named with 'prefix'.
TFiskReceiptCustomer customerAt(const db::SqlQuery &q, const QString &prefix)
{
    // The prefix tells apart two sets of equally named columns in one row: "k_" with "nazwa" reads
    // k_nazwa, "d_" reads d_nazwa. The query must therefore alias all six columns under both
    // prefixes. LicensePlate is not filled here; FillInvoiceHeader adds it.
    TFiskReceiptCustomer c;
    c.Name = q.text(prefix + QStringLiteral("nazwa"));
    c.Nip = q.text(prefix + QStringLiteral("nip"));
    c.City = q.text(prefix + QStringLiteral("miejscowosc"));
    c.Street = q.text(prefix + QStringLiteral("ulicanumer"));
    c.PostalCode = q.text(prefix + QStringLiteral("kodpoczt"));
    c.PostalName = q.text(prefix + QStringLiteral("poczta"));
    return c;
}

} // namespace

// A registry set on this object takes precedence over the process-wide one. The result can still
// be null, and the callers check for that.
TRegAccess *TFiskRestReceipt::stationReg() const
{
    return StationReg ? StationReg : LocalRegAccess();
}

// Same rule as stationReg, for the settings shared by all stations; the caller has a default ready
// for null.
TRegAccess *TFiskRestReceipt::globalReg() const
{
    return GlobalReg ? GlobalReg : GlobalRegAccess();
}

// ---- Submissions

template <class T>
bool TFiskRestReceipt::submitPayload(qint32 command, const T &data, bool built, const QString &operation, int id)
{
    // Common end of the print methods. 'built' is the builder's result; when it is false, data may
    // be partly filled and is not looked at.
    if (!built) {
        // Half a receipt must not reach the printer: the facade reports it as a failed task.
        TaskStatus = TFiskRestTaskStatus::Error;
        TaskFinished = true;
        // Clears the identifier left by an earlier task, so that it cannot be taken for the one of
        // this failed print.
        TaskGuid.clear();
        // The builders that fail set their own message. This covers a builder that returns false
        // without one, so ErrorMessage is never empty after a failed build.
        if (m_buildError.isEmpty())
            m_buildError = noDocument(id);
        ErrorMessage = m_buildError;
        FiskRestLog(QStringLiteral("ERROR %1 %2 %3").arg(operation).arg(id).arg(ErrorMessage));
        return false;
    }
    // The operation and the ID are joined into one text, for example "PrintOutReceiptByNDRID 15",
    // which goes along with the command and the payload.
    return Submit(command, data, QStringLiteral("%1 %2").arg(operation).arg(id), operation,
                  QStringLiteral("%1 %2").arg(operation).arg(id));
}

// Clears the message of the previous print before building; otherwise submitPayload could report
// an old reason for a new failure. The other print methods start the same way.
bool TFiskRestReceipt::PrintOutReceiptByNDRID(int aNDRID, bool PrintCardCodes)
{
    m_buildError.clear();
    TFiskReceiptData data;
    const bool built = FillReceiptDataByNDRID(aNDRID, PrintCardCodes, data);
    return submitPayload(21, data, built, QStringLiteral("PrintOutReceiptByNDRID"), aNDRID);
}

// Sends the same command, 21, as the print by document. Only the source of the data differs, and
// the ID in the messages is the transaction number.
bool TFiskRestReceipt::PrintOutReceiptByNrTr(int aNrTr, bool PrintCardCodes)
{
    m_buildError.clear();
    TFiskReceiptData data;
    const bool built = FillReceiptDataByNrTr(aNrTr, PrintCardCodes, data);
    return submitPayload(21, data, built, QStringLiteral("PrintOutReceiptByNrTr"), aNrTr);
}

// Fiscal and non-fiscal invoices share command 26, so FFiscal in the payload is what tells them
// apart. It is set before the build, and the builder does not touch it.
bool TFiskRestReceipt::PrintOutInvoiceByNDRID(int aNDRID)
{
    m_buildError.clear();
    TFiskInvoiceData data;
    data.FFiscal = true;
    const bool built = FillInvoiceData(aNDRID, data);
    return submitPayload(26, data, built, QStringLiteral("PrintOutInvoiceByNDRID"), aNDRID);
}

// Leaves FFiscal at its default. The scan codes are looked up only for a complete invoice, since a
// failed build is not sent.
bool TFiskRestReceipt::PrintOutNoFiscalInvoiceByNDRID(int aNDRID)
{
    m_buildError.clear();
    TFiskInvoiceData data;
    const bool built = FillInvoiceData(aNDRID, data);
    if (built)
        AddKsefQrScanCodes(aNDRID, data);
    return submitPayload(26, data, built, QStringLiteral("PrintOutNoFiscalInvoiceByNDRID"), aNDRID);
}

// Uses the invoice data under a command of its own, 34, with a code that leads to the printout
// instead of the invoice's QR codes. AddKsefPrintoutScanCode can throw on a malformed identifier;
// the exception then leaves this method before anything is submitted.
bool TFiskRestReceipt::PrintOutNoFiscalSaleTransConfirmationByNDRID(int aNDRID)
{
    m_buildError.clear();
    TFiskInvoiceData data;
    const bool built = FillInvoiceData(aNDRID, data);
    if (built)
        AddKsefPrintoutScanCode(aNDRID, data);
    return submitPayload(34, data, built, QStringLiteral("PrintOutNoFiscalSaleTransConfirmationByNDRID"), aNDRID);
}

// ---- Builders

bool TFiskRestReceipt::FillReceiptDataByNDRID(int aNDRID, bool PrintCardCodes, TFiskReceiptData &Data)
{
    // The && chain stops at the first step that fails. Only the positions step can return false
    // here; customer, payments and transaction number may all be missing. A receipt has no use for
    // hasCredit, which is there to satisfy the signature.
    bool hasCredit = false;
    return FillPositionsByNDRID(aNDRID, Data.Products) && FillReceiptCustomerByNDRID(aNDRID, PrintCardCodes, Data)
           && FillPaymentsByNDRID(aNDRID, Data.PaymentMethods, hasCredit) && FillTransactionNumberByNDRID(aNDRID, Data);
}

bool TFiskRestReceipt::FillReceiptDataByNrTr(int aNrTr, bool PrintCardCodes, TFiskReceiptData &Data)
{
    if (!FillPositionsByNrTr(aNrTr, Data.Products) || !FillReceiptCustomerByNrTr(aNrTr, PrintCardCodes, Data)
        || !FillPaymentsByNrTr(aNrTr, Data.PaymentMethods))
        return false;
    // The number is already known from the argument, so unlike the build by document no query is
    // needed for it.
    Data.TransactionNumber = QString::number(aNrTr);
    return true;
}

bool TFiskRestReceipt::FillInvoiceData(int aNDRID, TFiskInvoiceData &Data)
{
    Data.CopyAmount = GetPrintoutCopies();
    bool hasCredit = false;
    // The header comes first on purpose: a missing document is then reported as not found, and not
    // as a document without lines.
    if (!FillInvoiceHeader(aNDRID, Data) || !FillPositionsByNDRID(aNDRID, Data.Products)
        || !FillPaymentsByNDRID(aNDRID, Data.PaymentMethods, hasCredit))
        return false;
    if (TRegAccess *reg = stationReg()) {
        const QString section = QStringLiteral("Dokumenty");
        Data.CopyAmount = reg->ReadInteger(section, QStringLiteral("IloscKopiiNaFiskalnejFV"), 1);
        // One payment of type 2 is enough to switch to the separate copy setting. Its default is
        // 2, against 1 for other invoices, so with neither value configured an invoice paid partly
        // on credit gets 2 copies.
        if (hasCredit)
            Data.CopyAmount = reg->ReadInteger(section, QStringLiteral("IloscKopiiNafiskalnejFVPrzelew"), 2);
    }
    return true;
}

// Goods and unit are inner joins, so a line that lacks either does not appear. If that leaves no
// line at all, the build fails.
bool TFiskRestReceipt::FillPositionsByNDRID(int aNDRID, QList<TFiskReceiptPosition> &Products)
{
    // oqReceiptPositionsByNDRID
    db::SqlQuery q(OraSession, kPositionColumns + QStringLiteral("where p.nagldokrozchid = :ndrid) l order by l.id"));
    q.bind(QStringLiteral(":ndrid"), aNDRID);
    // Success means that this call added something. Comparing with the earlier size, and not
    // testing for an empty list, keeps this right for a list that already has entries.
    const qsizetype before = Products.size();
    appendPositions(*this, q, Products);
    if (Products.size() > before)
        return true;
    m_buildError = noLinesOfDocument(aNDRID);
    return false;
}

// Finds the document lines through the transaction positions they point to, so a line without such
// a link is not part of the result.
bool TFiskRestReceipt::FillPositionsByNrTr(int aNrTr, QList<TFiskReceiptPosition> &Products)
{
    // oqReceiptPositionsByNrTr
    db::SqlQuery q(OraSession, kPositionColumns + QStringLiteral(
        "join poztrsprz s on s.id = p.poztransakcid where s.numer = :nrtr) l order by l.id"));
    q.bind(QStringLiteral(":nrtr"), aNrTr);
    const qsizetype before = Products.size();
    appendPositions(*this, q, Products);
    if (Products.size() > before)
        return true;
    m_buildError = noLinesOfTransaction(aNrTr);
    return false;
}

// The payer is taken when platnikid is neither null nor 0: platnikid 23 with kontrahid 17 reads
// customer 23, platnikid 0 reads customer 17. Only the document's first line by id counts. The
// inner joins give no row for a document without a till header, and that is not an error.
bool TFiskRestReceipt::FillReceiptCustomerByNDRID(int aNDRID, bool PrintCardCodes, TFiskReceiptData &Data)
{
    // oqReceiptCustomerByNDRID: the payer before the customer, both of the document.
    db::SqlQuery q(OraSession, QStringLiteral(
        "select t.nip as nip_tr, k.nip as nip_kontrah, t.loyaltycardnr, t.kontrahcard from nagldokrozch d "
        "join pozdokrozch p on p.nagldokrozchid = d.id join nagltr t on t.nagltrid = p.nagltrid "
        "join kontrahent k on k.id = case when coalesce(d.platnikid, 0) <> 0 then d.platnikid else d.kontrahid end "
        "where d.id = :ndrid order by p.id limit 1"));
    q.bind(QStringLiteral(":ndrid"), aNDRID);
    fillCustomer(q, PrintCardCodes, Data);
    return true;
}

// Differs from the version by document in reading payer and customer from nagltr; the choice
// between them and the handling of no row are the same.
bool TFiskRestReceipt::FillReceiptCustomerByNrTr(int aNrTr, bool PrintCardCodes, TFiskReceiptData &Data)
{
    // oqReceiptCustomerByNrTr: the payer before the customer, both of the till header.
    db::SqlQuery q(OraSession, QStringLiteral(
        "select t.nip as nip_tr, k.nip as nip_kontrah, t.loyaltycardnr, t.kontrahcard from poztrsprz s "
        "join pozdokrozch p on p.poztransakcid = s.id join nagltr t on t.nagltrid = p.nagltrid "
        "join kontrahent k on k.id = case when coalesce(t.platnikid, 0) <> 0 then t.platnikid else t.kontrahid end "
        "where s.numer = :nrtr order by p.id limit 1"));
    q.bind(QStringLiteral(":nrtr"), aNrTr);
    fillCustomer(q, PrintCardCodes, Data);
    return true;
}

bool TFiskRestReceipt::FillPaymentsByNDRID(int aNDRID, QList<TFiskReceiptPayment> &Payments, bool &HasCredit)
{
    // oqReceiptPaymentByNDRID. Each payment row once per distinct change of the
    // document's till headers; a document without a header keeps its payments
    // with no change.
    db::SqlQuery q(OraSession, QStringLiteral(
        "with r as (select distinct coalesce(t.reszta, 0) as reszta from pozdokrozch p "
        "           join nagltr t on t.nagltrid = p.nagltrid where p.nagldokrozchid = :ndrid1), "
        "rr as (select reszta from r union all select 0 where not exists (select 1 from r)) "
        "select distinct f.typ, coalesce(fp.terminpl, 0) as termin, fp.kwota, d.data, rr.reszta "
        "from fpldok fp join formplat f on f.id = fp.formaplid join nagldokrozch d on d.id = fp.dokid "
        "cross join rr where fp.tabledok = 18 and fp.dokid = :ndrid2 "
        "order by 1, 2, 3, 4, 5"));
    // The same ID is bound under two names because the statement uses it twice: for the till
    // headers' change and for the payments.
    q.bind(QStringLiteral(":ndrid1"), aNDRID).bind(QStringLiteral(":ndrid2"), aNDRID);
    // appendPayments can only set this to true, so it has to start from false whatever the caller
    // passed.
    HasCredit = false;
    appendPayments(q, Payments, &HasCredit);
    return true;
}

// The document type of the transaction position selects where payments are looked up: types 12 and
// 31 use tabledok 104 with the till header's ID, the rest use 18 with the sales document's ID. A
// null type becomes 0 and falls into the second part; without the coalesce, "not in" would yield
// null and the row would vanish from both.
bool TFiskRestReceipt::FillPaymentsByNrTr(int aNrTr, QList<TFiskReceiptPayment> &Payments)
{
    // oqReceiptPaymentByNrTr: receipts (12, 31) are paid on their till header,
    // other positions on their sales document; the two parts are not merged.
    db::SqlQuery q(OraSession, QStringLiteral(
        "select * from (select distinct f.typ, coalesce(fp.terminpl, 0) as termin, fp.kwota, s.data, "
        "  coalesce(t.reszta, 0) as reszta "
        "  from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id left join nagltr t on t.nagltrid = p.nagltrid "
        "  join fpldok fp on fp.tabledok = 104 and fp.dokid = p.nagltrid join formplat f on f.id = fp.formaplid "
        "  where s.numer = :nrtr1 and s.typdok in (12, 31) order by 1, 2, 3, 4, 5) a "
        "union all "
        "select * from (select distinct f.typ, coalesce(fp.terminpl, 0) as termin, fp.kwota, s.data, "
        "  coalesce(t.reszta, 0) as reszta "
        "  from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id left join nagltr t on t.nagltrid = p.nagltrid "
        "  join fpldok fp on fp.tabledok = 18 and fp.dokid = p.nagldokrozchid join formplat f on f.id = fp.formaplid "
        "  where s.numer = :nrtr2 and coalesce(s.typdok, 0) not in (12, 31) order by 1, 2, 3, 4, 5) b"));
    q.bind(QStringLiteral(":nrtr1"), aNrTr).bind(QStringLiteral(":nrtr2"), aNrTr);
    // No flag is asked for, as only the invoice's copy count depends on it and invoices are built
    // by document.
    appendPayments(q, Payments, nullptr);
    return true;
}

// The first line by id decides, so a document that covers several transactions carries the number
// of the first one. No row or a null number leaves the text empty, and the method still succeeds.
bool TFiskRestReceipt::FillTransactionNumberByNDRID(int aNDRID, TFiskReceiptData &Data)
{
    // oqReceiptNrTrByNDRID
    db::SqlQuery q(OraSession, QStringLiteral(
        "select s.numer from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid "
        "where p.nagldokrozchid = :ndrid order by p.id limit 1"));
    q.bind(QStringLiteral(":ndrid"), aNDRID);
    q.run();
    Data.TransactionNumber.clear();
    if (q.next() && !q.isNull(QStringLiteral("numer")))
        Data.TransactionNumber = QString::number(q.integer(QStringLiteral("numer")));
    return true;
}

// The payer is a left join, so a document without one still returns its row; no row at all means
// that the document does not exist.
bool TFiskRestReceipt::FillInvoiceHeader(int aNDRID, TFiskInvoiceData &Data)
{
    // oqInvoiceByNDRID: the payer's card beside the document's own customer data.
    db::SqlQuery q(OraSession, QStringLiteral(
        "select d.nrdok, d.data, d.datasprzedazy, d.odbiorcadok, "
        "k.nazwa as k_nazwa, k.nip as k_nip, k.miejscowosc as k_miejscowosc, k.ulicanumer as k_ulicanumer, "
        "k.kodpoczt as k_kodpoczt, k.poczta as k_poczta, d.kontrahnazwa as d_nazwa, d.nip as d_nip, "
        "d.miejscowosc as d_miejscowosc, d.ulicanumer as d_ulicanumer, d.kodpoczt as d_kodpoczt, "
        "d.poczta as d_poczta, d.numerrej "
        "from nagldokrozch d left join kontrahent k on k.id = d.platnikid where d.id = :ndrid"));
    q.bind(QStringLiteral(":ndrid"), aNDRID);
    q.run();
    if (!q.next()) {
        m_buildError = noDocument(aNDRID);
        return false;
    }
    Data.Number = q.text(QStringLiteral("nrdok"));
    Data.IssueDate = json::isoDateTimeText(q.dateTime(QStringLiteral("data")));
    Data.SaleDate = json::isoDateTimeText(q.dateTime(QStringLiteral("datasprzedazy")));
    Data.Receiver = q.text(QStringLiteral("odbiorcadok"));
    const QString platnik = QStringLiteral("k_"), dokument = QStringLiteral("d_");
    // With a named payer, the payer is the buyer and the document's customer becomes the
    // recipient. Otherwise the document's customer is the buyer and the recipient stays blank. The
    // name is the test because the left join leaves the k_ columns null when there is no payer.
    if (!q.text(QStringLiteral("k_nazwa")).trimmed().isEmpty()) {
        Data.Buyer = customerAt(q, platnik);
        Data.Recipient = customerAt(q, dokument);
    } else {
        Data.Buyer = customerAt(q, dokument);
        Data.Recipient = {};
    }
    // Must follow the choice above, which replaces Buyer as a whole and would wipe the plate. It
    // goes to the buyer even when that is the payer.
    Data.Buyer.LicensePlate = q.text(QStringLiteral("numerrej"));
    // "BRAK" is Polish for "none"; it takes the place of an empty tax id for the buyer only, not
    // for the recipient.
    if (Data.Buyer.Nip.isEmpty())
        Data.Buyer.Nip = QStringLiteral("BRAK");
    return true;
}

namespace {

// oqInvoiceKSEFByNDRID: a document never sent counts as sent on 1 January 2020.
const QString kKsefOfDocument = QStringLiteral(
    "select k.qrinvoice, k.nrksef, k.qrcertificate, "
    "d.data::date is distinct from coalesce(k.datanadaniaksef, timestamp '2020-01-01')::date as innydzien, "
    "coalesce(d.ksef, 0) as ksef, k.issueruuid "
    "from nagldokrozch d left join ksefnagldokrozch k on k.nagldokrozchid = d.id where d.id = :ndrid "
    "order by k.id limit 1");

} // namespace

// Adds up to two codes, the invoice first and the certificate second. A document with no KSeF data
// adds none and the invoice is printed without them.
void TFiskRestReceipt::AddKsefQrScanCodes(int aNDRID, TFiskInvoiceData &Data)
{
    db::SqlQuery q(OraSession, kKsefOfDocument);
    q.bind(QStringLiteral(":ndrid"), aNDRID);
    q.run();
    if (!q.next())
        return;
    const QString qrInvoice = q.text(QStringLiteral("qrinvoice"));
    if (!qrInvoice.trimmed().isEmpty()) {
        // An invoice that has a QR code but no KSeF number yet is titled "OFFLINE" instead.
        const QString number = q.text(QStringLiteral("nrksef"));
        Data.ScanCodes.append({number.isEmpty() ? QStringLiteral("OFFLINE") : number, 2, qrInvoice});
    }
    if (!q.text(QStringLiteral("qrcertificate")).isEmpty() && q.value(QStringLiteral("innydzien")).toBool())
        Data.ScanCodes.append({QStringLiteral("CERTYFIKAT"), 2, q.text(QStringLiteral("qrcertificate"))});
}

void TFiskRestReceipt::AddKsefPrintoutScanCode(int aNDRID, TFiskInvoiceData &Data)
{
    db::SqlQuery q(OraSession, kKsefOfDocument);
    q.bind(QStringLiteral(":ndrid"), aNDRID);
    q.run();
    if (!q.next())
        return;
    const QString issuer = q.text(QStringLiteral("issueruuid"));
    // The code needs both a positive ksef value and an issuer identifier. Without either, the
    // confirmation is printed with no code.
    if (q.integer(QStringLiteral("ksef")) <= 0 || issuer.trimmed().isEmpty())
        return;
    // QUuid turns text it cannot parse into a null value instead of raising an error, so the check
    // below is what detects a malformed identifier. The braces supply the standard text form
    // around the stored value.
    const QUuid uuid(QLatin1Char('{') + issuer + QLatin1Char('}'));
    if (uuid.isNull())
        throw EDocumentKey(QStringLiteral("Nieprawidłowy identyfikator dokumentu w KSeF: %1").arg(issuer).toStdString());
    TRegAccess *reg = globalReg();
    // The default address serves both when there is no global registry and when the registry has
    // no entry.
    const QString url =
        reg ? reg->ReadString(QStringLiteral("KSEF"), QStringLiteral("KSEFUrl"), kDefaultKsefUrl) : kDefaultKsefUrl;
    Data.ScanCodes.append({QStringLiteral("Pobierz wydruk faktury"), 2,
                           url + kHubPrintoutPath + TDocumentKeyDecoder::Compress(uuid)});
}

// Translates the form type of the database to the printer's payment code: 2 stays 2, 4 becomes 1,
// and any other type, known or not, becomes 0.
qint32 TFiskRestReceipt::PaymentMethodType(int aFormType)
{
    switch (aFormType) {
    case 2: return 2;
    case 4: return 1;
    default: return 0;
    }
}

// For dispenser 3 and hose 2 the result is " D3W2"; the leading space separates it from the goods
// name. With no matching tank record it is empty, so the name is printed unchanged.
QString TFiskRestReceipt::GetDispenserHoseSuffix(int aFuelId, int aPozTrSprzId)
{
    // oqTank
    db::SqlQuery q(OraSession, QStringLiteral(
        "select nrdystr, wazid from tankarch where paliwoid = :fuel and poztrsprzid = :pos order by id limit 1"));
    q.bind(QStringLiteral(":fuel"), aFuelId).bind(QStringLiteral(":pos"), aPozTrSprzId);
    q.run();
    if (!q.next())
        return {};
    return QStringLiteral(" D%1W%2").arg(q.integer(QStringLiteral("nrdystr"))).arg(q.integer(QStringLiteral("wazid")));
}

int TFiskRestReceipt::GetPrintoutCopies()
{
    TRegAccess *station = stationReg();
    if (!station)
        return 1;
    // Read afresh: another window may have just changed it.
    TRegAccess fresh(std::make_shared<FixedSession>(OraSession));
    // Points the new object at the same settings path as the station's registry. A copy count of 1
    // is the answer wherever a step fails or the entry is absent.
    if (!fresh.SetDefaultPath(station->pDefaultPath(), false))
        return 1;
    return fresh.ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiWydruku"), 1);
}

// ---- JSON descriptions

const json::Description<TFiskReceiptExtraLines> &jsonDescription(const TFiskReceiptExtraLines *)
{
    using R = TFiskReceiptExtraLines;
    // The pointer parameter in these overloads is never read; its type alone selects the right
    // one. The description is a function-local static, built on the first call and kept until the
    // program ends, which makes returning a reference valid.
    static const json::Description<R> d(QStringLiteral("TFiskReceiptExtraLines"), {
        VASK_JSON_FIELD(R, Id),
        VASK_JSON_FIELD(R, Text),
    });
    return d;
}

// Codes on a receipt have no title, unlike TNoFiscalScanCode, which is used on invoices and
// confirmations.
const json::Description<TFiskReceiptScanCodes> &jsonDescription(const TFiskReceiptScanCodes *)
{
    using R = TFiskReceiptScanCodes;
    static const json::Description<R> d(QStringLiteral("TFiskReceiptScanCodes"), {
        VASK_JSON_FIELD(R, ScanCodeType),
        VASK_JSON_FIELD(R, Code),
    });
    return d;
}

// Builds on the two descriptions above for its lists. The receipt builders here fill only
// ExtraLines, with the card numbers.
const json::Description<TFiskReceiptAddOns> &jsonDescription(const TFiskReceiptAddOns *)
{
    using R = TFiskReceiptAddOns;
    static const json::Description<R> d(QStringLiteral("TFiskReceiptAddOns"), {
        VASK_JSON_FIELD(R, ExtraLines),
        VASK_JSON_FIELD(R, ScanCodes),
    });
    return d;
}

const json::Description<TFiskReceiptPositionDiscount> &jsonDescription(const TFiskReceiptPositionDiscount *)
{
    using R = TFiskReceiptPositionDiscount;
    static const json::Description<R> d(QStringLiteral("TFiskReceiptPositionDiscount"), {
        VASK_JSON_FIELD(R, TotalAmount),
        VASK_JSON_FIELD(R, AmountPerUnit),
        VASK_JSON_FIELD(R, DiscountType),
    });
    return d;
}

// BarCode and Description are part of the format, but appendPositions does not set them, so they
// go out with their defaults.
const json::Description<TFiskReceiptPosition> &jsonDescription(const TFiskReceiptPosition *)
{
    using R = TFiskReceiptPosition;
    static const json::Description<R> d(QStringLiteral("TFiskReceiptPosition"), {
        VASK_JSON_FIELD(R, Name),
        VASK_JSON_FIELD(R, ShortName),
        VASK_JSON_FIELD(R, VatSymbol),
        VASK_JSON_FIELD(R, MeasureUnit),
        VASK_JSON_FIELD(R, Discount),
        VASK_JSON_FIELD(R, Quantity),
        VASK_JSON_FIELD(R, Price),
        VASK_JSON_FIELD(R, ReturnablePackage),
        VASK_JSON_FIELD(R, Pkwiu),
        VASK_JSON_FIELD(R, BarCode),
        VASK_JSON_FIELD(R, Description),
    });
    return d;
}

// Shared by receipts and invoices, as is the position type, so a change here affects both.
const json::Description<TFiskReceiptPayment> &jsonDescription(const TFiskReceiptPayment *)
{
    using R = TFiskReceiptPayment;
    static const json::Description<R> d(QStringLiteral("TFiskReceiptPayment"), {
        VASK_JSON_FIELD(R, MethodType),
        VASK_JSON_FIELD(R, Amount),
        VASK_JSON_FIELD(R, PaymentDate),
        VASK_JSON_FIELD(R, Change),
    });
    return d;
}

// OnlineTransactionNumber keeps its default in receipts built here; only TransactionNumber is
// filled.
const json::Description<TFiskReceiptData> &jsonDescription(const TFiskReceiptData *)
{
    using R = TFiskReceiptData;
    static const json::Description<R> d(QStringLiteral("TFiskReceiptData"), {
        VASK_JSON_FIELD(R, Products),
        VASK_JSON_FIELD(R, Nip),
        VASK_JSON_FIELD(R, PaymentMethods),
        VASK_JSON_FIELD(R, TransactionNumber),
        VASK_JSON_FIELD(R, OnlineTransactionNumber),
        VASK_JSON_FIELD(R, Addons),
    });
    return d;
}

// Describes both Buyer and Recipient of an invoice. LicensePlate is filled for the buyer alone.
const json::Description<TFiskReceiptCustomer> &jsonDescription(const TFiskReceiptCustomer *)
{
    using R = TFiskReceiptCustomer;
    static const json::Description<R> d(QStringLiteral("TFiskReceiptCustomer"), {
        VASK_JSON_FIELD(R, Nip),
        VASK_JSON_FIELD(R, Name),
        VASK_JSON_FIELD(R, City),
        VASK_JSON_FIELD(R, Street),
        VASK_JSON_FIELD(R, PostalCode),
        VASK_JSON_FIELD(R, PostalName),
        VASK_JSON_FIELD(R, LicensePlate),
    });
    return d;
}

const json::Description<TNoFiscalScanCode> &jsonDescription(const TNoFiscalScanCode *)
{
    using R = TNoFiscalScanCode;
    static const json::Description<R> d(QStringLiteral("TNoFiscalScanCode"), {
        VASK_JSON_FIELD(R, Title),
        VASK_JSON_FIELD(R, Type),
        VASK_JSON_FIELD(R, Code),
    });
    return d;
}

// Serves commands 26 and 34 alike. Original is not set by the builders here and keeps its default.
const json::Description<TFiskInvoiceData> &jsonDescription(const TFiskInvoiceData *)
{
    using R = TFiskInvoiceData;
    static const json::Description<R> d(QStringLiteral("TFiskInvoiceData"), {
        VASK_JSON_FIELD(R, FFiscal),
        VASK_JSON_FIELD(R, Number),
        VASK_JSON_FIELD(R, IssueDate),
        VASK_JSON_FIELD(R, SaleDate),
        VASK_JSON_FIELD(R, CopyAmount),
        VASK_JSON_FIELD(R, Original),
        VASK_JSON_FIELD(R, Receiver),
        VASK_JSON_FIELD(R, Buyer),
        VASK_JSON_FIELD(R, Recipient),
        VASK_JSON_FIELD(R, Products),
        VASK_JSON_FIELD(R, PaymentMethods),
        VASK_JSON_FIELD(R, ScanCodes),
    });
    return d;
}

} // namespace vask::devices
