// The sales register to the ERP: invoices and their corrections, receipts,
// invoices made from receipts and receipt returns.
#include "headoffice/erp/dmveritumwssupp.h"

#include "core/settings/regaccess.h"
#include "headoffice/erp/erplogtexts.h"
#include "db/sql/sqlquery.h"

namespace vask::headoffice::erp {

namespace {

// Both constants are values of the vatsymbol column. ExpPozDokSprz also ORs these symbols into a
// mask of buckets sent, so each symbol has to stay a bit of its own.
constexpr qint32 kPodlegaBrak = 128; // the VAT bucket of what is not subject to VAT
constexpr qint32 kZwolniony = 64;

// kRemotable goes before the text of an EVeLoxVeritumFault and kEksport before that of any other
// failure, so the log tells the two apart.
const QString kRemotable = QStringLiteral("RemotableEksportRejSprz :");
const QString kEksport = QStringLiteral("EksportRejSprz :");

// Branches 1 to 3: invoices and corrections, with the customer, the payer
// and the count of receipts an invoice was made from.
const char kDokumenty[] =
    " from nagldokrozch ndr"
    " left join nagldokrozch ndrp on ndrp.id = ndr.dotyczydokid"
    " join kontrahent k on k.id = ndr.kontrahid"
    " left join kontrahent pl on pl.id = ndr.platnikid"
    " left join (select rd.id_rec dokid, count(rd.id_recdotyczy) ilepar from refdok rd"
    "            where rd.id_typ = 18 and rd.id_typdotyczy = 103 group by rd.id_rec) p on p.dokid = ndr.id";

// %1 is the ERP number and %2 the receipt count. The order and types of the columns must match
// kParagonKolumny and kZwrotKolumny, because union all pairs columns by position. The powiazana
// column tests the 2048 bit of opcje, the payer's when one is set and the customer's otherwise:
// 6145 mod 4096 is 2049, which gives 1, while 4097 leaves 1 and gives 0.
const char kDokumentKolumny[] =
    "select %1 idobcy, ndr.id, coalesce(ndr.dotyczydokid, 0) dotyczydokid, coalesce(ndr.previd, 0) previd,"
    " ndr.nrdok::text nrdok, ndr.typdok, coalesce(ndr.dotyczytypdok, 0) dotyczytypdok, k.logo::text logo,"
    " pl.logo::text platniklogo, ndr.datasprzedazy, ndr.data datawyst, ndrp.nrdok::text nrdokkor,"
    " ndrp.data datakor, %2 ilepar,"
    " case when mod(coalesce(case when coalesce(ndr.platnikid, 0) <> 0 then pl.opcje else k.opcje end, 0), 4096)"
    " >= 2048 then 1 else 0 end powiazana, coalesce(ndr.splitpayment, 0) splitpayment";

// An invoice that refers to a receipt (dotyczytypdok 12) passes here only when it was made from
// more than one. A type 1 invoice made from exactly one goes through the third branch of
// listaSprzedazy instead, so it is not listed twice.
const char kFakturyWarunek[] =
    " coalesce(ndr.nrdok, '') <> '' and ndr.typdok in (1, 10, 38, 39)"
    " and (coalesce(ndr.dotyczytypdok, 0) <> 12 or (ndr.typdok <> 10 and coalesce(p.ilepar, 0) > 1))"
    " and ndr.data > :DataOd";

// The id is pdr.nagltrid, not ptr.id, and later queries on a receipt rely on that. The type is set
// to 12 even for rows whose ptr.typdok is 31. The constants, nulls and current_date only fill the
// columns that the union needs.
const char kParagonKolumny[] =
    "select %1 idobcy, pdr.nagltrid id, 0 dotyczydokid, 0 previd, ptr.numer::text nrdok, 12 typdok,"
    " 0 dotyczytypdok, null::text logo, null::text platniklogo, ptr.data datasprzedazy, ptr.data datawyst,"
    " null::text nrdokkor, current_date::timestamp datakor, 0 ilepar, 0 powiazana, 0 splitpayment"
    " from poztrsprz ptr join pozdokrozch pdr on pdr.poztransakcid = ptr.id";

// Here dotyczydokid is the nagltrid of the returned receipt, reached through its number, because
// ExpAnulPar looks the receipt up by it. The datawyst column, by which the list is sorted, takes
// ndr.datasprzedazy, the same date that the return's condition compares with :DataOd.
const char kZwrotKolumny[] =
    "select %1 idobcy, ndr.id, pdr.nagltrid dotyczydokid, 0 previd, ndr.nrdok::text nrdok, ndr.typdok,"
    " coalesce(ndr.dotyczytypdok, 0) dotyczytypdok, null::text logo, null::text platniklogo,"
    " ndr.data datasprzedazy, ndr.datasprzedazy datawyst, ndr.nrtransakcji::text nrdokkor, ndr.data datakor,"
    " 0 ilepar, 0 powiazana, 0 splitpayment"
    " from nagldokrozch ndr join poztrsprz pts on pts.numer = ndr.dotyczydokid"
    " join pozdokrozch pdr on pdr.poztransakcid = pts.id";

// True for a record with no import row at all, whatever the status. The arguments are pasted into
// the SQL as they stand, so they must be literals or column names from the code and never data.
QString brakImportu(const char *typObcy, const char *typWlasny, const char *id)
{
    return QStringLiteral(" not exists (select 1 from import i where i.idsourceobcy = 3 and i.idtypobcy = %1"
                          " and i.idtypwlasny = %2 and i.idrecwlasny = %3)")
        .arg(QString::fromLatin1(typObcy), QString::fromLatin1(typWlasny), QString::fromLatin1(id));
}

// The counterpart of brakImportu: it keeps records that have an ERP number but still status 0,
// meaning their export was begun and not finished. A record with another status matches neither
// helper and so drops out of the list.
QString zImportem(const char *typObcy, const char *typWlasny, const char *id)
{
    return QStringLiteral(" join import i on i.idsourceobcy = 3 and i.idtypobcy = %1 and i.idtypwlasny = %2"
                          " and i.idrecwlasny = %3 and i.status = 0")
        .arg(QString::fromLatin1(typObcy), QString::fromLatin1(typWlasny), QString::fromLatin1(id));
}

// Documents, receipts and returns each come as a pair of branches, one for records not yet in
// import (idobcy 0) and one for those begun (idobcy from import). The third branch, for invoices
// made from one receipt, has no such partner, since these are recorded only after the ERP has made
// the invoice.
QString listaSprzedazy(bool jedenDok)
{
    const QString dok = QString::fromLatin1(kDokumentKolumny);
    const QString par = QString::fromLatin1(kParagonKolumny);
    const QString zwr = QString::fromLatin1(kZwrotKolumny);
    const QString z = QString::fromLatin1(kDokumenty);
    const QString f = QString::fromLatin1(kFakturyWarunek);
    const QString parWarunek = QStringLiteral(" ptr.typdok in (12, 31) and pdr.nagltrid is not null and ptr.data > :DataOd");
    const QString zwrWarunek = QStringLiteral(" ndr.typdok = 17 and ndr.datasprzedazy > :DataOd");
    // The receipt and return branches need select distinct because the join to pozdokrozch repeats
    // a document for each of its lines. Without it a receipt with five lines would be listed, and
    // sent, five times.
    const QStringList galezie{
        dok.arg(QStringLiteral("0"), QStringLiteral("coalesce(p.ilepar, 0)")) + z + QStringLiteral(" where")
            + brakImportu("1", "18", "ndr.id") + QStringLiteral(" and") + f,
        dok.arg(QStringLiteral("i.idrecobcy"), QStringLiteral("coalesce(p.ilepar, 0)")) + z + zImportem("1", "18", "ndr.id")
            + QStringLiteral(" where") + f,
        dok.arg(QStringLiteral("0"), QStringLiteral("1")) + z + QStringLiteral(" where ndr.typdok = 1 and ndr.dotyczytypdok = 12"
                                                                               " and p.ilepar = 1 and")
            + brakImportu("4", "18", "ndr.id") + QStringLiteral(" and ndr.data > :DataOd"),
        QStringLiteral("select distinct * from (") + par.arg(QStringLiteral("0")) + QStringLiteral(" where")
            + brakImportu("1", "104", "pdr.nagltrid") + QStringLiteral(" and") + parWarunek + QStringLiteral(") b4"),
        QStringLiteral("select distinct * from (") + par.arg(QStringLiteral("i.idrecobcy")) + zImportem("1", "104", "pdr.nagltrid")
            + QStringLiteral(" where") + parWarunek + QStringLiteral(") b5"),
        QStringLiteral("select distinct * from (") + zwr.arg(QStringLiteral("0")) + QStringLiteral(" where")
            + brakImportu("2", "18", "ndr.id") + QStringLiteral(" and") + zwrWarunek + QStringLiteral(") b6"),
        QStringLiteral("select distinct * from (") + zwr.arg(QStringLiteral("i.idrecobcy")) + zImportem("2", "18", "ndr.id")
            + QStringLiteral(" where") + zwrWarunek + QStringLiteral(") b7"),
    };
    // The single document filter lies outside the union, so a document already finished, or dated
    // on or before :DataOd, gives no row even when asked for by id. The type is compared too,
    // because ids come from both nagldokrozch and nagltrid and the same number can occur in each.
    return QStringLiteral("select * from (") + galezie.join(QStringLiteral(" union all ")) + QStringLiteral(") lista")
           + (jedenDok ? QStringLiteral(" where id = :ID and typdok = :TypDok") : QString())
           + QStringLiteral(" order by datawyst, id");
}

// Per VAT bucket of a document's lines (by 'kolumna'): gross and the VAT
// inside it rounded to the grosz.
QString stawkiDokumentu(const char *kolumna)
{
    // Amounts and rates are stored in hundredths and cast to numeric so that the division keeps
    // its fraction. Lines of 12300 in all at 2300 give gross 123.00 and rate 23, and the VAT is
    // 123 / 1.23 * 0.23 = 23.00. The rounding is done once per bucket, after the sum.
    return QStringLiteral("select vatsymbol, vatprocent, brutto, round(brutto / (1 + vatprocent / 100) * vatprocent / 100, 2) vat"
                          " from (select pdr.vatsymbol, max(pdr.vatwartproc)::numeric / 100 vatprocent,"
                          " sum(pdr.kwota)::numeric / 100 brutto from pozdokrozch pdr where pdr.%1 = :ID"
                          " group by pdr.vatsymbol) s order by vatsymbol")
        .arg(QString::fromLatin1(kolumna));
}

// A correction's buckets as its difference to the document before it; a
// bucket whose gross did not change sends nothing.
QString stawkiKorekty()
{
    // This text serves twice, with :IDK for the correction and :IDP for the document before it.
    // The inner join to poztow leaves out lines without a matching goods record, on both sides
    // alike.
    const QString suma = QStringLiteral("select pdr.vatsymbol, max(pdr.vatwartproc)::numeric / 100 vatprocent,"
                                        " sum(round(pdr.kwota::numeric / 100, 2)) brutto from pozdokrozch pdr"
                                        " join poztow pt on pt.id = pdr.poztowid where pdr.nagldokrozchid = %1"
                                        " group by pdr.vatsymbol");
    // A bucket found in only one of the two documents has nulls on the other side of the full
    // join. The coalesce turns them into 0, as otherwise the whole difference would become null.
    const QString vat = QStringLiteral("coalesce(round(%1.brutto / (1 + %1.vatprocent / 100) * %1.vatprocent / 100, 2), 0)");
    // VAT is rounded in each document first and subtracted afterwards. A bucket that falls from
    // 123.00 to 61.50 at 23% gives gross -61.50 and VAT 11.50 - 23.00 = -11.50. The full join also
    // keeps a bucket that the correction added or dropped altogether.
    return QStringLiteral("with dk as (") + suma.arg(QStringLiteral(":IDK")) + QStringLiteral("), dp as (")
           + suma.arg(QStringLiteral(":IDP"))
           + QStringLiteral(") select coalesce(dk.vatsymbol, dp.vatsymbol) vatsymbol,"
                            " coalesce(dk.vatprocent, dp.vatprocent) vatprocent,"
                            " coalesce(dk.brutto, 0) - coalesce(dp.brutto, 0) brutto, ")
           + vat.arg(QStringLiteral("dk")) + QStringLiteral(" - ") + vat.arg(QStringLiteral("dp"))
           + QStringLiteral(" vat from dk full join dp on dp.vatsymbol = dk.vatsymbol"
                            " where coalesce(dk.brutto, 0) - coalesce(dp.brutto, 0) <> 0 order by 1");
}

// Each of the columns gtu1 to gtu13 is 1 when at least one line's goods carry that mark. With no
// group by, the query gives exactly one row, even for a document without lines.
QString gtuZapytanie(const char *kolumna)
{
    QStringList kolumny;
    // The names built here are read back by number in ZnacznikiDokSprz, so both loops must cover
    // the same range.
    for (int n = 1; n <= 13; ++n)
        kolumny << QStringLiteral("max(case when g.gtu%1 = 1 then 1 else 0 end) gtu%1").arg(n);
    return QStringLiteral("select ") + kolumny.join(QStringLiteral(", "))
           + QStringLiteral(" from pozdokrozch pdr left join gtu g on g.poztowid = pdr.poztowid where pdr.%1 = :ID")
                 .arg(QString::fromLatin1(kolumna));
}

// A transport failure of a line, logged where it happened; the document
// passes it on to the run without a line of its own.
class TransportLinii : public EVeLoxVeritumTransport
{
public:
    using EVeLoxVeritumTransport::EVeLoxVeritumTransport;
};

// The sales export's busy flag for the length of a run, however it ends.
class FlagaEksportu
{
public:
    // Holds a reference, so the flag must outlive the guard. The destructor sets false rather than
    // the earlier value; a guard taken while another holds the flag would therefore release it too
    // early.
    explicit FlagaEksportu(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagaEksportu() { m_flag = false; }
    // A copy would clear the flag at its own end while the first guard is still in use.
    FlagaEksportu(const FlagaEksportu &) = delete;
    FlagaEksportu &operator=(const FlagaEksportu &) = delete;

private:
    bool &m_flag;
};

// Up to two payment forms and the payment term of a document. With no rows in FPL the header goes
// out with empty forms and term 0.
struct FormyPl
{
    QString fp1, fp2;
    qint32 termin = 0;
};

} // namespace

// Reads the whole result into a list before anything is sent, so the import rows written during
// the sending do not change what this run works through. With both arguments 0 it gives the full
// list, oldest first.
QList<TNaglSprz> TdmVeritumWSSupp::squNaglSprz(qint32 id, qint32 typDok)
{
    // One nonzero argument is enough to switch to the single document, and then both are compared:
    // an id given with type 0 finds nothing, as no branch yields type 0.
    const bool jeden = id != 0 || typDok != 0;
    db::SqlQuery q(m_db, listaSprzedazy(jeden));
    q.bind(QStringLiteral(":DataOd"), m_dataOd);
    if (jeden) {
        q.bind(QStringLiteral(":ID"), id);
        q.bind(QStringLiteral(":TypDok"), typDok);
    }
    q.run();
    QList<TNaglSprz> out;
    while (q.next()) {
        TNaglSprz d;
        d.IDObcy = qint32(q.integer(QStringLiteral("idobcy")));
        d.ID = qint32(q.integer(QStringLiteral("id")));
        d.DotyczyDokID = qint32(q.integer(QStringLiteral("dotyczydokid")));
        d.PrevID = qint32(q.integer(QStringLiteral("previd")));
        d.NrDok = q.text(QStringLiteral("nrdok"));
        d.TypDok = qint32(q.integer(QStringLiteral("typdok")));
        d.DotyczyTypDok = qint32(q.integer(QStringLiteral("dotyczytypdok")));
        d.Logo = q.text(QStringLiteral("logo"));
        d.PlatnikLogo = q.text(QStringLiteral("platniklogo"));
        d.DataSprzedazy = q.dateTime(QStringLiteral("datasprzedazy"));
        d.DataWyst = q.dateTime(QStringLiteral("datawyst"));
        d.NrDokKor = q.text(QStringLiteral("nrdokkor"));
        d.DataKor = q.dateTime(QStringLiteral("datakor"));
        d.IlePar = qint32(q.integer(QStringLiteral("ilepar")));
        d.Powiazana = qint32(q.integer(QStringLiteral("powiazana")));
        d.SplitPayment = qint32(q.integer(QStringLiteral("splitpayment")));
        out << d;
    }
    return out;
}

// Builds the suffix of the document symbol: three T/N letters, then the two-digit numbers of the
// marks found. An invoice made from a receipt, not linked, with split payment and marks 1 and 12
// gives "TNT0112". Receipts start with "NNN", and other types get an empty string.
QString TdmVeritumWSSupp::ZnacznikiDokSprz(const TNaglSprz &d)
{
    const bool faktura = d.TypDok == 1 || d.TypDok == 10 || d.TypDok == 38 || d.TypDok == 39;
    const bool paragon = d.TypDok == 12 || d.TypDok == 31;
    if (!faktura && !paragon)
        return QString();
    auto tn = [](bool b) { return b ? QStringLiteral("T") : QStringLiteral("N"); };
    QString z = faktura ? tn(d.DotyczyTypDok == 12) + tn(d.Powiazana == 1) + tn(d.SplitPayment == 1) : QStringLiteral("NNN");
    // A receipt's ID holds a nagltrid and an invoice's a nagldokrozch id, so the column to filter
    // by depends on the type.
    db::SqlQuery q(m_db, gtuZapytanie(faktura ? "nagldokrozchid" : "nagltrid"));
    q.bind(QStringLiteral(":ID"), d.ID);
    q.run();
    if (q.next())
        for (int n = 1; n <= 13; ++n)
            if (q.integer(QStringLiteral("gtu%1").arg(n)) == 1)
                z += QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return z;
}

void TdmVeritumWSSupp::ExpRejSprz()
{
    rejSprz(false);
}

void TdmVeritumWSSupp::ExpRejSprzFiskPrinter()
{
    rejSprz(true);
}

void TdmVeritumWSSupp::ExpDokSprz(qint32 aID, qint32 aTypDok, bool aBlokuj)
{
    dokSprz(aID, aTypDok, aBlokuj, false);
}

void TdmVeritumWSSupp::ExpDokSprzFiskPrinter(qint32 aID, qint32 aTypDok, bool aBlokuj)
{
    dokSprz(aID, aTypDok, aBlokuj, true);
}

// Sends the whole list, with or without the fiscal printer handling. wyslijDokSprz keeps faults
// and ordinary errors to the one document, so the loop goes on; a transport failure comes out of
// it and ends the loop, and what was not finished is listed again by a later run.
void TdmVeritumWSSupp::rejSprz(bool fisk)
{
    if (m_busyDok)
        throw EVeritumWebServiceBusy("Eksport dokumentów zablokowany");
    // Taken only after the check above, since a guard made by a refused call would clear the flag
    // of the run that is still working.
    const FlagaEksportu zajety(m_busyDok);
    try {
        for (const TNaglSprz &d : squNaglSprz())
            wyslijDokSprz(d, fisk);
    } catch (const EVeritumWebServiceBusy &) {
        // A busy signal goes on to the caller instead of being turned into a log line by the
        // handler below.
        throw;
    } catch (const std::exception &e) {
        log(kLogRejSprz, kEksport + QString::fromUtf8(e.what()));
    }
}

// With aBlokuj false the busy flag is neither checked nor set, so the call works even while an
// export holds it. Unlike rejSprz it has no handler of its own, and a transport failure reaches
// the caller.
void TdmVeritumWSSupp::dokSprz(qint32 aID, qint32 aTypDok, bool aBlokuj, bool fisk)
{
    if (aBlokuj && m_busyDok)
        throw EVeritumWebServiceBusy("Eksport dokumentów zablokowany");
    // The optional lets the flag be taken conditionally and still be held until the method returns
    // or throws.
    std::optional<FlagaEksportu> zajety;
    if (aBlokuj)
        zajety.emplace(m_busyDok);
    const QList<TNaglSprz> rows = squNaglSprz(aID, aTypDok);
    // wyslijDokSprz writes this separator for a document it handles; with nothing found it is
    // written here, so the attempt still leaves a trace in the log.
    if (rows.isEmpty())
        log(kLogRejSprz, QStringLiteral("----"));
    for (const TNaglSprz &d : rows.mid(0, 1))
        wyslijDokSprz(d, fisk);
}

// Takes one document by one of four ways. An ordinary one gets a header, its lines and then its
// finished status. An invoice from several receipts gets a header and is then tied to each
// receipt. One from a single receipt gets no header here, as the ERP makes it out of the receipt.
// A return cancels its receipt. Faults and ordinary errors end here; transport failures go on to
// the caller.
void TdmVeritumWSSupp::wyslijDokSprz(const TNaglSprz &d, bool fisk)
{
    log(kLogRejSprz, QStringLiteral("----"));
    // Declared outside the try so that the handlers can log the ERP number reached before the
    // failure. Inside this method the name hides the idObcy lookup that ExpAnulPar calls.
    qint32 idObcy = 0;
    try {
        const bool sprzedaz = d.TypDok == 1 || d.TypDok == 10 || d.TypDok == 12 || d.TypDok == 38 || d.TypDok == 39;
        if (sprzedaz) {
            const bool zParagonow = d.DotyczyTypDok == 12;
            const QString kontrahent = SymbolKontrahenta(d.Logo);
            const QString platnik = SymbolPlatnika(d.PlatnikLogo);
            bool zafiskalizowany = false;
            qint32 nrParagonu = 0;
            if (zParagonow && d.IlePar == 1) {
                idObcy = d.IDObcy;
            } else {
                if (fisk) {
                    // A receipt counts as fiscalized by its type alone. For the other types the
                    // receipt number decides, looked up through the document's lines.
                    zafiskalizowany = d.TypDok == 12;
                    if (!zafiskalizowany) {
                        db::SqlQuery z(m_db, QStringLiteral("select coalesce(NT.NrParagonu, '0') NrParagonu from PozDokRozch PDR,"
                                                            " NaglTr NT where PDR.NaglDokRozchID = :ID and PDR.NaglTrID = NT.NaglTrID"));
                        z.bind(QStringLiteral(":ID"), d.ID);
                        z.run();
                        if (z.next()) {
                            // Text that is not a whole number becomes 0 and so counts as not
                            // fiscalized: " 123 " gives 123, "12/A" gives 0.
                            nrParagonu = z.text(QStringLiteral("nrparagonu")).trimmed().toInt();
                            zafiskalizowany = nrParagonu != 0;
                        }
                    }
                }
                FormyPl fp;
                {
                    db::SqlQuery f(m_db, QStringLiteral("select Typ, TerminPl from FPL where TypDok = :TypDok and ID = :ID order by Typ"));
                    f.bind(QStringLiteral(":TypDok"), d.TypDok);
                    f.bind(QStringLiteral(":ID"), d.ID);
                    f.run();
                    // Only the first two forms in the order of Typ are kept, and the term is read
                    // only from a row of type 2 among them. Rows 1, 2 with term 14, and 5 give the
                    // forms for 1 and 2 and term 14.
                    for (int n = 0; n < 2 && f.next(); ++n) {
                        const qint32 typ = qint32(f.integer(QStringLiteral("typ")));
                        (n == 0 ? fp.fp1 : fp.fp2) = Kon1TypPl(typ);
                        if (typ == 2)
                            fp.termin = qint32(f.integer(QStringLiteral("terminpl")));
                    }
                }
                // With the fiscal printer a fiscalized type 1 invoice goes out in two steps: first
                // as a receipt, under the receipt's symbol and number, then as an invoice made
                // from that receipt further down.
                const bool jakoParagon = fisk && zafiskalizowany && d.TypDok == 1;
                TNaglowekDokumentuSprzedazy h;
                // The marks are taken from the unchanged document, so an invoice sent as a receipt
                // still carries the invoice's three letters.
                h.SymbolDokumentuSprzedazy = Kon1TypDok(jakoParagon ? 12 : d.TypDok) + ZnacznikiDokSprz(d);
                h.NumerDokumentu = jakoParagon ? nrParagonu : Kon1NrDok(d.NrDok);
                h.SymbolKontrahenta = kontrahent;
                h.SymbolPlatnika = platnik;
                h.DataSprzedazy = Kon1Data(d.DataSprzedazy);
                h.DataWystwienia = Kon1Data(d.DataWyst);
                h.SposobPlatnosci = fp.fp1;
                h.SposobPlatnosci2 = fp.fp2;
                h.TerminPlatnosci = fp.termin;
                h.RokVat = d.DataWyst.date().year();
                h.MiesiacVat = d.DataWyst.date().month();
                // Only corrections fill these fields. For a receipt DataKor is just the current
                // date that pads the union, and it must not reach the header.
                if (d.TypDok == 10 || d.TypDok == 39) {
                    h.RokFakturyKorekty = d.DataKor.date().year();
                    h.MiesiacFakturyKorekty = d.DataKor.date().month();
                    h.NumerFakturyKorekty = Kon1NrDok(d.NrDokKor);
                    h.RejestrFakturyKorekty = Kon1TypDok(10);
                }
                QString linia = QStringLiteral("-NDR-TypDok:%1;NrDok:%2;Logo:%3;LogoPlatnik:%4;Data sprz:%5;Data wyst:%6;"
                                               "FormaPl1:%7;FormaPl2%8;TerminPl:%9")
                                    .arg(h.SymbolDokumentuSprzedazy, fisk ? QString::number(h.NumerDokumentu) : d.NrDok,
                                         kontrahent, platnik, logtext::data(d.DataSprzedazy), logtext::data(d.DataWyst), fp.fp1,
                                         fp.fp2)
                                    .arg(fp.termin)
                                + QStringLiteral(";DotTypDok:%1").arg(d.DotyczyTypDok);
                if (fisk)
                    linia = QStringLiteral("UtworzDokumentSprzedazy ") + linia;
                const QString fiskDopisek = QStringLiteral(";NrDok:%1;NrPar:%2").arg(d.NrDok).arg(nrParagonu);
                // A nonzero IDObcy means an earlier run already created the header. Creating it
                // again would give the ERP a second document, so only the remaining steps are
                // done.
                if (d.IDObcy == 0) {
                    log(kLogRejSprz,
                        linia + (fisk ? fiskDopisek + (zafiskalizowany ? QStringLiteral(";Zafiskalizowany:TAK")
                                                                        : QStringLiteral(";Zafiskalizowany:NIE"))
                                      : QString()),
                        d.ID, d.TypDok);
                    idObcy = Klient()->UtworzDokumentSprzedazy(m_stacjaNr, d.ID, h);
                    // The ERP number is stored before the lines are sent. If they break off, a
                    // later run finds the document through its import row and carries on under the
                    // same number.
                    ZapiszNrObcySprz(idObcy, d.ID, d.TypDok, d.DotyczyTypDok, 0, d.IlePar);
                } else {
                    idObcy = d.IDObcy;
                }
                log(kLogRejSprz, linia + QStringLiteral(";IDObcy%1").arg(idObcy) + (fisk ? fiskDopisek : QString()), d.ID,
                    d.TypDok, idObcy);
                // An invoice made from receipts sends no lines of its own; ExpFVZPar ties it to
                // its receipts instead.
                if (!zParagonow) {
                    ExpPozDokSprz(idObcy, d.ID, d.PrevID, d.TypDok);
                    // Must follow the lines: a transport failure in them leaves by exception
                    // before this point, so the document keeps its old status and is listed again.
                    UstawStatusObcy(idObcy, 1, 1);
                }
                if (jakoParagon) {
                    const QString data = Kon1Data(d.DataWyst);
                    log(kLogRejSprz,
                        QStringLiteral("---FVPAR--Zafiskalizowany--IDObcy:%1;IDParagonu:%2;NrFaktury:%3;SymbolPlatnika:%4;"
                                       "SymbolKontrahenta:%5;DataWystawienia:%6")
                            .arg(idObcy)
                            .arg(nrParagonu)
                            .arg(Kon1NrDok(d.NrDok))
                            .arg(platnik, kontrahent, data),
                        d.ID, idObcy);
                    // The second step of an invoice sent as a receipt: idObcy is the receipt just
                    // sent, and the invoice goes by its own number, not by nrParagonu.
                    Klient()->UtworzFaktureZParagonu(false, m_stacjaNr, Kon1NrDok(d.NrDok), idObcy, kontrahent, platnik, data);
                }
            }
            if (zParagonow) {
                const int wyslane = ExpFVZPar(idObcy, d, Kon1Data(d.DataWyst), platnik, kontrahent);
                if (d.IlePar == 1) {
                    // Recorded only once the ERP made the invoice: with its
                    // receipt not there yet it waits for a later run.
                    if (wyslane == 0) {
                        log(kLogRejSprz, QStringLiteral("Faktura %1 czeka na przesłanie paragonu").arg(d.NrDok), d.ID, d.TypDok);
                        // Leaves without an import row and without moving the last emission date,
                        // so the third branch lists the invoice again next time.
                        return;
                    }
                    ZapiszNrObcySprz(idObcy, d.ID, d.TypDok, 12, 1, 1);
                } else {
                    // The invoice header was recorded when it was created, so only its status is
                    // left to change, once the receipts have been gone through.
                    UstawStatusObcy(idObcy, 1, 1);
                }
            }
        } else if (d.TypDok == 17) {
            if (!ExpAnulPar(d))
                return;
            // Cancelling a receipt creates no document in the ERP, so the return is recorded with
            // number 0. When ExpAnulPar gives false nothing is recorded and the return waits.
            ZapiszNrObcySprz(0, d.ID, 17, 0, 1, 0);
        }
        // Reached only by a document that went through to the end; a waiting or failed one leaves
        // the date as it was.
        m_reg->WriteDateTime(QStringLiteral("Kontur1"), QStringLiteral("WebServRejDataOstatniejEmisji"), m_clock->now());
    } catch (const EVeLoxVeritumFault &e) {
        log(kLogRejSprz, kRemotable + QString::fromUtf8(e.what()), d.ID, d.TypDok, idObcy);
    } catch (const TransportLinii &) {
        // ExpPozDokSprz has already logged this one. The handler must stand before that of its
        // base class, which would otherwise catch it and log it a second time.
        throw;
    } catch (const EVeLoxVeritumTransport &e) {
        log(kLogRejSprz, kEksport + QString::fromUtf8(e.what()), d.ID, d.TypDok, idObcy);
        // Passed on so that a run stops here instead of trying each remaining document over a
        // connection that has just failed.
        throw;
    } catch (const std::exception &e) {
        log(kLogRejSprz, kEksport + QString::fromUtf8(e.what()), d.ID, d.TypDok, idObcy);
    }
}

// In import rows with idtypobcy 6 the status is not a state but a bit mask of the VAT symbols
// already sent for the document. No row means nothing was sent, hence 0.
qint32 TdmVeritumWSSupp::wyslaneStawki(qint32 typWlasny, qint32 idWlasny)
{
    db::SqlQuery q(m_db, QStringLiteral("select status from import where idsourceobcy = 3 and idtypobcy = 6"
                                        " and idtypwlasny = :tw and idrecwlasny = :id"));
    q.bind(QStringLiteral(":tw"), typWlasny);
    q.bind(QStringLiteral(":id"), idWlasny);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("status"))) : 0;
}

// Stores the whole mask and not just the new bit, because the update replaces the old value. The
// caller has to pass the earlier bits along.
void TdmVeritumWSSupp::zapiszWyslaneStawki(qint32 idObcy, qint32 typWlasny, qint32 idWlasny, qint32 maska)
{
    db::SqlQuery u(m_db, QStringLiteral("update import set status = :maska, idrecobcy = :io where idsourceobcy = 3"
                                        " and idtypobcy = 6 and idtypwlasny = :tw and idrecwlasny = :id"));
    u.bind(QStringLiteral(":maska"), maska);
    u.bind(QStringLiteral(":io"), idObcy);
    u.bind(QStringLiteral(":tw"), typWlasny);
    u.bind(QStringLiteral(":id"), idWlasny);
    u.run();
    // No row was updated, so this is the first bucket sent for the document and its row has to be
    // inserted.
    if (u.numRowsAffected() == 0)
        wstawImport(6, idObcy, typWlasny, idWlasny, maska);
}

// Sends one position per VAT bucket rather than per line of goods, and remembers each bucket sent.
// Types without a query of their own return at once and send nothing.
void TdmVeritumWSSupp::ExpPozDokSprz(qint32 idObcy, qint32 idWlasny, qint32 prevId, qint32 typDok)
{
    QString sql;
    if (typDok == 1 || typDok == 38)
        sql = stawkiDokumentu("nagldokrozchid");
    else if (typDok == 10 || typDok == 39)
        sql = stawkiKorekty();
    else if (typDok == 12)
        sql = stawkiDokumentu("nagltrid");
    else
        return;
    db::SqlQuery q(m_db, sql);
    // The placeholders must fit the query chosen above: a correction compares two documents, the
    // others read one.
    if (typDok == 10 || typDok == 39) {
        q.bind(QStringLiteral(":IDK"), idWlasny);
        q.bind(QStringLiteral(":IDP"), prevId);
    } else {
        q.bind(QStringLiteral(":ID"), idWlasny);
    }
    q.run();
    // The buckets a run that broke off had sent already: sent twice, the
    // ERP would count them twice.
    const qint32 typWlasny = WlasnyTypSprz(typDok);
    qint32 maska = wyslaneStawki(typWlasny, idWlasny);
    while (q.next()) {
        const qint32 symbol = qint32(q.integer(QStringLiteral("vatsymbol")));
        // With mask 5 (1 and 4 sent), symbol 4 is skipped and symbol 2 is sent. Symbol 0 has no
        // bit and would match every mask, so it is excluded from the test and always sent.
        if (symbol != 0 && (maska & symbol) == symbol)
            continue;
        TPozycjaDokumentuSprzedazy p;
        p.IdDokumentu = idObcy;
        // The raw value counts ten-thousandths, so 23% is 230000 and gives 23; a fraction of a
        // percent is dropped.
        p.ProcentVat = qint32(q.currency(QStringLiteral("vatprocent")).raw() / 10000);
        p.CzyVatZwolniony = symbol == kZwolniony;
        p.CzyDotyczyVat = symbol != kPodlegaBrak;
        const Currency brutto = q.currency(QStringLiteral("brutto"));
        // An amount not subject to VAT goes only into its own field. For the rest the net is gross
        // less VAT and not rounded separately, so the parts always add up: 123.00 - 23.00 =
        // 100.00.
        if (symbol != kPodlegaBrak) {
            p.WartoscBrutto = brutto;
            p.WartoscVat = q.currency(QStringLiteral("vat"));
            p.WartoscNetto = p.WartoscBrutto - p.WartoscVat;
        } else {
            p.WartoscNiepodlegajacaVat = brutto;
        }
        const QString linia = QStringLiteral("--PDR--IdObcy:%1;ProcVAT%2;BruttoNiePodlega:%3;Brutto:%4;VAT:%5;Netto%6")
                                  .arg(idObcy)
                                  .arg(p.ProcentVat)
                                  .arg(logtext::kwota(p.WartoscNiepodlegajacaVat), logtext::kwota(p.WartoscBrutto),
                                       logtext::kwota(p.WartoscVat), logtext::kwota(p.WartoscNetto));
        try {
            // Types 1 and 38 log the position before the call as well as after it, so a single
            // line without its repeat points to a call that did not succeed.
            if (typDok == 1 || typDok == 38)
                log(kLogRejSprz, linia, idWlasny, typDok, idObcy);
            Klient()->DodajPozycjeDokumentuSprzedazy(m_stacjaNr, p);
            log(kLogRejSprz, linia, idWlasny, typDok, idObcy);
            // Marked only after the ERP took the position, and stored bucket by bucket. If the
            // third of four fails in transport, the next run skips the first two and goes on from
            // there.
            maska |= symbol;
            zapiszWyslaneStawki(idObcy, typWlasny, idWlasny, maska);
        } catch (const EVeLoxVeritumFault &e) {
            // A fault leaves the bucket's bit unset, and the loop goes on with the next bucket.
            log(kLogRejSprz, kRemotable + QString::fromUtf8(e.what()), idWlasny, typDok, idObcy);
        } catch (const EVeLoxVeritumTransport &e) {
            log(kLogRejSprz, kEksport + QString::fromUtf8(e.what()), idWlasny, typDok, idObcy);
            // Rethrown as the derived type so that wyslijDokSprz can tell that the failure has
            // been logged already.
            throw TransportLinii(e.what());
        } catch (const std::exception &e) {
            log(kLogRejSprz, kEksport + QString::fromUtf8(e.what()), idWlasny, typDok, idObcy);
        }
    }
}

// Ties the invoice to its receipts that have an import row and returns how many there were. A
// receipt not yet sent is simply missing from the result, so 0 tells the caller that there was
// nothing to make the invoice from.
int TdmVeritumWSSupp::ExpFVZPar(qint32 idObcy, const TNaglSprz &d, const QString &data, const QString &platnik,
                                const QString &kontrahent)
{
    // The way leads from the invoice's references to the receipt numbers, through the receipt
    // lines to nagltrid, and from there to the import row. DISTINCT is needed because a receipt
    // has one row per line here.
    db::SqlQuery q(m_db, QStringLiteral("SELECT DISTINCT PTS.Numer, I.IDRecObcy FROM Import I, PozDokRozch PDR, PozTrSprz PTS,"
                                        " RefDok RD WHERE RD.ID_Rec = :DokID AND RD.ID_Typ = 18 AND RD.ID_TypDotyczy = 103"
                                        " AND PTS.Numer = RD.ID_RecDotyczy AND PDR.PozTransakcID = PTS.ID"
                                        " AND I.IDRecWlasny = PDR.NaglTrID AND I.IDTypWlasny = :Paragon"
                                        " AND I.IDSourceObcy = :Veritum AND I.IDTypObcy = :DokSprz ORDER BY PTS.Numer"));
    q.bind(QStringLiteral(":DokID"), d.ID);
    q.bind(QStringLiteral(":Paragon"), 104);
    q.bind(QStringLiteral(":Veritum"), 3);
    q.bind(QStringLiteral(":DokSprz"), 1);
    q.run();
    QList<qint32> paragony;
    while (q.next())
        paragony << qint32(q.integer(QStringLiteral("idrecobcy")));
    const bool wiele = paragony.size() > 1;
    const QString reszta = QStringLiteral("%1;IDObcy:%2;IDLocal:%3;Logo:%4;LogoPlatnika:%5;DataWystawienia:%6;IlePar:%7")
                               .arg(d.NrDok)
                               .arg(idObcy)
                               .arg(d.ID)
                               .arg(kontrahent, platnik, data)
                               .arg(paragony.size());
    for (const qint32 idParagonu : paragony) {
        log(kLogRejSprz,
            QStringLiteral("Logo: %1;LogoPlatnika:%2;DataWystawienia:%3").arg(kontrahent, platnik, data), d.ID, idObcy);
        log(kLogRejSprz, QStringLiteral("---FVPAR--przed--NrFV:") + reszta, d.ID, idObcy);
        // With several receipts the invoice is named by the ERP number of its header, which
        // wyslijDokSprz obtained beforehand. With one there is no such header, and the invoice's
        // own number is passed.
        Klient()->UtworzFaktureZParagonu(wiele, m_stacjaNr, wiele ? idObcy : Kon1NrDok(d.NrDok), idParagonu, kontrahent,
                                         platnik, data);
        log(kLogRejSprz, QStringLiteral("---FVPAR--NrFV:") + reszta, d.ID, idObcy);
    }
    return int(paragony.size());
}

// True lets the caller record the return as dealt with, false makes it wait. DotyczyDokID is the
// receipt's nagltrid, the same key under which receipts are stored in import as type 104.
bool TdmVeritumWSSupp::ExpAnulPar(const TNaglSprz &d)
{
    if (const std::optional<qint32> id = idObcy(1, 104, d.DotyczyDokID)) {
        Klient()->AnulujParagon(*id);
        return true;
    }
    // The receipt is not in the ERP yet: a return recorded now would never
    // reach it. Only a receipt the export never sends (dated on or before
    // its start) lets the return go as sent.
    db::SqlQuery q(m_db, QStringLiteral("select max(ptr.data) data from pozdokrozch pdr join poztrsprz ptr"
                                        " on ptr.id = pdr.poztransakcid where pdr.nagltrid = :id"));
    q.bind(QStringLiteral(":id"), d.DotyczyDokID);
    q.run();
    // max() over no lines still gives a row, but with a null date. That date is not valid, so a
    // return whose receipt cannot be found does not wait.
    const QDateTime data = q.next() ? q.dateTime(QStringLiteral("data")) : QDateTime();
    // The comparison has to stay the same as the receipts' condition in listaSprzedazy, ptr.data >
    // :DataOd. A receipt dated exactly m_dataOd is never listed there, so waiting for it would
    // never end.
    if (data.isValid() && data > m_dataOd) {
        log(kLogRejSprz, QStringLiteral("Zwrot %1 czeka na przesłanie paragonu").arg(d.NrDok), d.ID, d.TypDok);
        return false;
    }
    return true;
}

} // namespace vask::headoffice::erp
