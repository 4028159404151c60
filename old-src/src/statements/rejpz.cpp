/*
 * Builds the PZ register printouts: it selects documents of a period by the kind in Dok, reduces
 * each row to purchase and sale amounts, and hands them to the print engine as numbered fields.
 * SetParams copies the options, Open builds and runs the query and fills the first record, and
 * NextBlockRecord then moves through the rows while GetField reads the current one. Most kinds get
 * their amounts summed by the SQL, but a purchase correction (Dok 2) has them computed row by row
 * with further queries. The totals grow as records are filled, so the total fields are complete
 * only after the last row. The query text and its bound values are chosen by the same options in
 * separate methods and must be changed together.
 */
#include "statements/rejpz.h"

#include "contractors/sellerblocks.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/rounding.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/doctexts.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace vask::statements {

namespace {

const QString kSekcja = QStringLiteral("PTWRejPZ");

// Looks the text up under its key in the language manager, with the Polish wording as the default;
// without a manager the default itself is printed. The default is decoded as UTF-8 because it
// holds Polish letters, while keys are plain Latin-1.
QString T(const char *klucz, const char *domyslny)
{
    const QString d = QString::fromUtf8(domyslny);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(kSekcja, QString::fromLatin1(klucz), d) : d;
}

// Sale-unit quantities of fuel are kept in hundredths of a litre.
#define VASK_Q(kol) "(case when PT.TypPozTow = 1 then " kol " / 100.0 else " kol " end)"
// The VAT rate as a fraction: 2300 becomes 0.23. A missing rate counts as 0, so the line yields no
// VAT instead of a null.
#define VASK_V "(coalesce(PDP.VATProcent, 0) / 10000.0)"
// The sale price is stored in hundredths: 1230 becomes 12.30.
#define VASK_S "(coalesce(PDP.CenaSprzed, 0) / 100.0)"

// The sale columns of a receipt line's quantity q.
QString kolumnySprzedazy(const char *q)
{
    // Gross value is rounded for each line first and VAT is taken out of that rounded value, so
    // the two columns agree. With quantity 2, price 1230 and rate 2300 the gross is 24.60 and the
    // VAT 24.60 / 1.23 * 0.23 = 4.60.
    const QString qs = QStringLiteral("round(%1 * " VASK_S ", 2)").arg(QLatin1String(q));
    return QStringLiteral("sum(%1) as WartSprz, sum(round(%1 / (1 + " VASK_V ") * " VASK_V ", 2)) as VATWartSprz")
        .arg(qs);
}

// Ends with a comma because the caller appends its sum columns directly. Its plain columns must
// also stand in kGrupaDokumentu, or the grouped query is rejected.
const char *const kNaglowekDokumentu =
    "select NDP.ID, NDP.NrDok, NDP.Data, coalesce(NDP.StanDokumentu, 0) as StanDokumentu, NDP.KontrahID, "
    "K.Nazwa, K.NIP, K.UlicaNumer, K.Miejscowosc, K.KodPoczt, NDP.OdbiorcaDok as NrFVZak, ";
// Groups lines into one row a document. The ID in the order keeps documents of the same moment in
// a fixed sequence.
const char *const kGrupaDokumentu =
    " group by NDP.ID, NDP.NrDok, NDP.Data, NDP.StanDokumentu, NDP.KontrahID, K.Nazwa, K.NIP, K.UlicaNumer, "
    "K.Miejscowosc, K.KodPoczt, NDP.OdbiorcaDok order by NDP.Data, NDP.ID";
// Extends a where clause, so it has to come before the grouping, and the query it joins must use
// the alias NDP. Its parameter is bound in OtworzDokumenty under the same KontrahID test.
const char *const kDostawca = " and NDP.KontrahID = :pKontrahID";

// The receipt lines of the period's PZ; PZKC is a line's value before all
// its corrections (the earliest correction's record of it).
const char *const kPozycjePZ =
    " from NaglDokPrzych NDP left join Kontrahent K on K.ID = NDP.KontrahID"
    " join PozDokPrzych PDP on PDP.NaglDokPrzychID = NDP.ID join PozTow PT on PT.ID = PDP.PozTowID"
    " left join (select distinct on (PKP.PozDokPrzychID) PKP.PozDokPrzychID, coalesce(PKP.ZakupNetto, 0) as ZakupNetto"
    "  from PozKorPrzych PKP join NaglKorPrzych NKP on NKP.NaglKorPrzychID = PKP.NaglKorPrzychID"
    "  order by PKP.PozDokPrzychID, NKP.Data, NKP.NaglKorPrzychID) PZKC on PZKC.PozDokPrzychID = PDP.ID"
    " where NDP.TypDok = :ptdPZ and NDP.Data between :pDataOd and :pDataDo"
    " and VXL_BIT_AND(coalesce(NDP.StanDokumentu, 0), 8) = 0";

// The options choose which purchase value and which quantity are summed: the line as it stands
// after corrections, the received quantity at the corrected price, or the line as it was before
// its first correction. The column names are the same in the three variants, so the record is
// filled without knowing which one ran.
QString tekstPZ(const TPWSZZPZ &o)
{
    QString kolumny;
    if (o.CenaIloscPZPoKor) {
        kolumny = QStringLiteral("sum(coalesce(PDP.ZakupNetto, 0)) as WartZak, "
                                 "sum(round(coalesce(PDP.ZakupNetto, 0) * " VASK_V ", 2)) as VATWartZak, ")
            + kolumnySprzedazy(VASK_Q("coalesce(PDP.IloscPoKSprz, 0)"));
    } else if (o.CenaPZPoKor) {
        // The received quantity at the corrected price; a line corrected to
        // nothing has no price to take and keeps its own.
#define VASK_P VASK_Q("coalesce(PDP.Ilosc, 0)")
        // For a line of 100 units corrected to 80 with a net value of 400.00, the corrected unit
        // price is 5.00 and the net column shows 500.00. The test for a zero corrected quantity
        // also keeps the division from failing.
        kolumny = QStringLiteral(
                      "sum(round(case when coalesce(PDP.IloscPoK, 0) = 0 then " VASK_P " * coalesce(PDP.CenaJed, 0) / 100"
                      " else coalesce(PDP.ZakupNetto, 0) / PDP.IloscPoK * " VASK_P " end, 4)) as WartZak, "
                      "sum(round(case when coalesce(PDP.IloscPoK, 0) = 0 then " VASK_P " * coalesce(PDP.CenaJed, 0) / 100"
                      " else coalesce(PDP.ZakupNetto, 0) end * " VASK_V ", 2)) as VATWartZak, ")
            + kolumnySprzedazy(VASK_Q("coalesce(PDP.IloscSprz, 0)"));
#undef VASK_P
    } else {
        // A line that was not corrected has no PZKC row, so the coalesce falls through to its
        // present value.
        kolumny = QStringLiteral("sum(coalesce(PZKC.ZakupNetto, PDP.ZakupNetto, 0)) as WartZak, "
                                 "sum(round(coalesce(PZKC.ZakupNetto, PDP.ZakupNetto, 0) * " VASK_V ", 2)) as VATWartZak, ")
            + kolumnySprzedazy(VASK_Q("coalesce(PDP.IloscSprz, 0)"));
    }
    // The supplier condition belongs to the where clause that ends kPozycjePZ, hence its place
    // before the group by.
    return QLatin1String(kNaglowekDokumentu) + kolumny + QLatin1String(kPozycjePZ)
        + (o.KontrahID != 0 ? QLatin1String(kDostawca) : QLatin1String()) + QLatin1String(kGrupaDokumentu);
}

// Returns one row a correction without amounts; those come from ObliczWartosciKorektyPZ when the
// record is filled. Price and quantity corrections are told apart by whether a return document is
// linked, and with both options set or both clear no such condition is added.
QString tekstPZK(const TPWSZZPZ &o)
{
    // The condition 1 = 1 lets the later parts start with "and" whichever of them is present.
    QString s = QStringLiteral(
        "select NKP.NaglKorPrzychID, NKP.NaglDokPrzychID, NKP.Numer as NrDok, NDP.NrDok as DoNrDok, NDP.Data as DoData,"
        " NDP.OdbiorcaDok as NrFVZak, NKP.Data, NDP.KontrahID, K.Nazwa as KontrahNazwa, K.NIP, K.UlicaNumer,"
        " K.Miejscowosc, K.KodPoczt"
        " from NaglKorPrzych NKP join NaglDokPrzych NDP on NDP.ID = NKP.NaglDokPrzychID"
        " left join Kontrahent K on K.ID = NDP.KontrahID where 1 = 1");
    // The period applies either to the correction's own date or to the date of the PZ it corrects;
    // both use the same two parameters.
    s += o.OkresPZK ? QStringLiteral(" and NKP.Data between :pDataOd and :pDataDo")
                    : QStringLiteral(" and NDP.Data between :pDataOd and :pDataDo");
    // A price correction wrote no return document.
    if (o.KorektyCeny && !o.KorektyIlosci)
        s += QStringLiteral(" and coalesce(NKP.NaglDokRozchID, 0) = 0");
    else if (o.KorektyIlosci && !o.KorektyCeny)
        s += QStringLiteral(" and coalesce(NKP.NaglDokRozchID, 0) <> 0");
    if (o.KontrahID != 0)
        s += QLatin1String(kDostawca);
    // Date and then ID is also how CenaPoKor and IloscKorSum decide which correction came earlier,
    // so the printed order follows the order of the changes.
    return s + QStringLiteral(" order by NKP.Data, NKP.NaglKorPrzychID");
}

// Decides both whether tekstPN writes the :pKategorie placeholder and whether OtworzDokumenty
// binds it. A list without one readable number switches the filter off instead of matching
// nothing.
bool kategorieRejPZ(const TPWSZZPZ &o)
{
    return (o.Dok == 3 || o.Dok == 4) && !IdKategoriiRejPZ(o.KorektyId).isEmpty();
}

// Serves Dok 3, 4 and 5, which share the document type and differ in TypTransakcji. Purchase VAT
// is summed unrounded here, unlike in tekstPZ.
QString tekstPN(const TPWSZZPZ &o)
{
    QString s = QLatin1String(kNaglowekDokumentu)
        + QStringLiteral("sum(coalesce(PDP.ZakupNetto, 0)) as WartZak, "
                         "sum(coalesce(PDP.ZakupNetto, 0) * " VASK_V ") as VATWartZak, ")
        + kolumnySprzedazy(VASK_Q("coalesce(PDP.IloscSprz, 0)"))
        + QStringLiteral(" from NaglDokPrzych NDP left join Kontrahent K on K.ID = NDP.KontrahID"
                         " join PozDokPrzych PDP on PDP.NaglDokPrzychID = NDP.ID join PozTow PT on PT.ID = PDP.PozTowID"
                         " where NDP.TypDok = :ptdPN and NDP.Data between :pDataOd and :pDataDo"
                         " and VXL_BIT_AND(coalesce(NDP.StanDokumentu, 0), 8) = 0");
    switch (o.Dok) {
    // The coalesce keeps documents with no transaction type: a null compared with the list would
    // give null and drop the row.
    case 3: s += QStringLiteral(" and not coalesce(NDP.TypTransakcji, '') in ('IP', 'MP')"); break;
    case 4: s += QStringLiteral(" and NDP.TypTransakcji = 'MP'"); break;
    default: s += QStringLiteral(" and NDP.TypTransakcji = 'IP'"); break;
    }
    // A document of two categories counts once.
    if (kategorieRejPZ(o))
        s += QStringLiteral(" and exists (select 1 from Doc_In_Corr_Dict CD where CD.Doc_Id = NDP.ID"
                            " and CD.Doc_Dict_Id = any(:pKategorie))");
    if (o.KontrahID != 0)
        s += QLatin1String(kDostawca);
    return s + QLatin1String(kGrupaDokumentu);
}

// Composite goods sold in the period, through the lots they took to the
// receipt lines of those lots; u is the lot's purchase value a sale unit.
QString tekstTowaryZlozone()
{
    // One template serves both halves of the union, and the join put in at %3 must supply the
    // alias that %2 reads. A receipt line worth 500.00 net for 100 sale units gives u = 5, so
    // taking 3 units costs 15.00 net and, at rate 2300, 3.45 VAT. A line with no sale quantity
    // gets u = 0 rather than a division by zero.
    const QString czesc = QStringLiteral(
        "select %1 as TypDok, %2 as NrDok, PTS.Data, PTS.PozTowID,"
        " sum(round(PTPM.Ilosc * U.u, 2)) as ZakNetto,"
        " sum(round(PTPM.Ilosc * U.u * coalesce(PTS.VatWartProc, 0) / 10000.0, 2)) as ZakVAT,"
        " sum(round(PTPM.Ilosc * coalesce(PTS.CenaJedn, 0) / 100.0, 2)) as SprzBrutto,"
        " sum(round(PTPM.Ilosc * coalesce(PTS.CenaJedn, 0) / 100.0 / (1 + coalesce(PTS.VatWartProc, 0) / 10000.0)"
        "  * coalesce(PTS.VatWartProc, 0) / 10000.0, 2)) as SprzVAT"
        " from PozTrSprz PTS join PozDokRozch PDR on PDR.PozTransakcID = PTS.ID %3"
        " join PozTow PT on PT.ID = PTS.PozTowID"
        " join PozTrPozMag PTPM on PTPM.PozTrID = PTS.ID join PozMag PM on PM.ID = PTPM.PozMagID"
        " join (select PDP.ID, case when coalesce(PDP.IloscSprz, 0) = 0 then 0"
        "  else coalesce(PDP.ZakupNetto, 0) / PDP.IloscSprz end as u from PozDokPrzych PDP) U on U.ID = PM.PozDokPrzychID"
        " where %4 and PTS.Data between :pDataOd and :pDataDo and PT.TypPozTow = 128"
        " group by %2, PTS.Data, PTS.PozTowID, PTS.VatWartProc, PTS.JedSprzedID, U.ID, U.u");
    // Transaction kinds 12 and 31 both come out with TypDok 12, and kind 1 with 1. Both numbers
    // are cast to text so the union's columns match, and "union all" keeps equal rows, which would
    // otherwise vanish from the totals. The final order by sorts the two halves together.
    return czesc.arg(QStringLiteral("12"), QStringLiteral("NT.NrParagonu::text"),
                     QStringLiteral("join NaglTr NT on NT.NaglTrID = PDR.NaglTrID"),
                     QStringLiteral("PTS.TypDok in (12, 31)"))
        + QStringLiteral(" union all ")
        + czesc.arg(QStringLiteral("1"), QStringLiteral("NDR.NrDok::text"),
                    QStringLiteral("join NaglDokRozch NDR on NDR.ID = PDR.NaglDokRozchID"), QStringLiteral("PTS.TypDok = 1"))
        + QStringLiteral(" order by Data, NrDok");
}

// Purchase amounts are printed with four decimals, sale amounts through kwota2 with two.
QString kwota4(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.0000"));
}

QString kwota2(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

// An unset date prints as nothing, which is what the record of an empty period shows.
QString dataRejPZ(const QDateTime &d)
{
    return d.isValid() && !d.isNull() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// Divides two whole numbers and rounds once, to two decimals. The products of raw amounts passed
// in can outgrow 64 bits, hence __int128; a zero denominator gives zero.
Currency R2(__int128 num, __int128 den)
{
    return den == 0 ? Currency() : RoundDecRatio(2, num, den);
}

// Returned by reference so that UstawSesjeRejPZ can replace it; being local to the function, it is
// created on first use.
QSqlDatabase &sesjaZastepczaRejPZ()
{
    static QSqlDatabase db;
    return db;
}

// The main module's session wins whenever that module exists; the substitute is used only without
// it.
QSqlDatabase sesjaRejPZ()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : sesjaZastepczaRejPZ();
}

quint16 szablonRejPZ(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    // 104 reads printout 53's file names from the template folder, but its
    // built-in layout is its own: 53's has no place for the supplier.
    const QString plik = id == WydrukRejPZ ? QStringLiteral("ZZPZ")
        : id == WydrukRejPZK               ? QStringLiteral("ZZPZK")
                                           : QStringLiteral("ZZPZTowZlozone");
    const QString prefiks = id == WydrukRejPZ ? QStringLiteral(":/vask/templates/rejpz/")
                                              : QStringLiteral(":/vask/templates/");
    // The source has to exist before the tokens, which are built around it. The three objects are
    // created here and handed out through the reference parameters.
    s = new TPrnSourceRejPZ(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(plik + QStringLiteral(".IMA"), prefiks));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(plik + QStringLiteral(".TOK"), prefiks));
    return 0;
}

} // namespace

// Pieces that are not whole numbers are skipped without an error: "3, x,,7" gives 3 and 7.
QList<qint32> IdKategoriiRejPZ(const QString &lista)
{
    QList<qint32> ids;
    for (const QString &s : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 id = s.trimmed().toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

// Values of Dok outside 1 to 5 fall to the composite goods query, which takes the two dates and no
// other parameter.
QString TdmRejPZ::TekstDokumentow(const TPWSZZPZ &o)
{
    switch (o.Dok) {
    case 1: return tekstPZ(o);
    case 2: return tekstPZK(o);
    case 3: case 4: case 5: return tekstPN(o);
    default: return tekstTowaryZlozone();
    }
}

// The query is returned already run but not yet moved to its first row. The conditions on the
// binds must stay in step with those that put the placeholders into the text.
std::unique_ptr<db::SqlQuery> TdmRejPZ::OtworzDokumenty(const TPWSZZPZ &o) const
{
    auto q = std::make_unique<db::SqlQuery>(m_db, TekstDokumentow(o));
    q->bind(QStringLiteral(":pDataOd"), o.DataOd).bind(QStringLiteral(":pDataDo"), o.DataDo);
    if (o.Dok == 1)
        q->bind(QStringLiteral(":ptdPZ"), 5);
    if (o.Dok >= 3 && o.Dok <= 5)
        q->bind(QStringLiteral(":ptdPN"), 19);
    // The composite goods query (Dok 6) has no supplier condition, so nothing is bound for it.
    if (o.Dok <= 5 && o.KontrahID != 0)
        q->bind(QStringLiteral(":pKontrahID"), o.KontrahID);
    if (kategorieRejPZ(o))
        q->bindArray(QStringLiteral(":pKategorie"), IdKategoriiRejPZ(o.KorektyId));
    q->run();
    return q;
}

// Gives one row for each lot of a corrected receipt line, so the line's purchase values repeat
// when it has several lots and the caller must count them once. A missing warehouse becomes 0, as
// in the comparison in IloscKorSum.
std::unique_ptr<db::SqlQuery> TdmRejPZ::OtworzPozycjeKorekty(qint32 naglKorPrzychID) const
{
    // A line without lots still carries its purchase change.
    auto q = std::make_unique<db::SqlQuery>(m_db, QStringLiteral(
        "select PKP.PozDokPrzychID, coalesce(" VASK_Q("PM.IloscPoczatkowa") ", 0) as PDPIloscSprz,"
        " coalesce(PKP.CenaZakupu, 0) as PKPCenaZak, coalesce(PKP.ZakupNetto, 0) as PKPZakupNetto,"
        " coalesce(PDP.CenaJed, 0) / 100.0 as CenaJed, coalesce(PDP.ZakupNetto, 0) as ZakupNetto,"
        " coalesce(PM.CenaSprzedazy, 0) / 100.0 as CenaSprz, coalesce(PDP.VATProcent, 0) / 100.0 as VATProcent,"
        " coalesce(PM.MagazynID, 0) as MagazynID"
        " from PozKorPrzych PKP join PozDokPrzych PDP on PDP.ID = PKP.PozDokPrzychID"
        " join PozTow PT on PT.ID = PDP.PozTowID left join PozMag PM on PM.PozDokPrzychID = PDP.ID"
        " where PKP.NaglKorPrzychID = :pID order by PKP.PozDokPrzychID, PM.ID"));
    q->bind(QStringLiteral(":pID"), naglKorPrzychID).run();
    return q;
}

// Finds the line's net value just after the given correction. Each correction records the value
// before it, so the next later one holds the value this one left behind. On equal dates the higher
// ID counts as later.
std::optional<Currency> TdmRejPZ::CenaPoKor(qint32 naglDokPrzychID, qint32 pozDokPrzychID, const QDateTime &data,
                                            qint32 naglKorPrzychID) const
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select coalesce(PKP.ZakupNetto, 0) as ZakupNetto from PozKorPrzych PKP"
        " join NaglKorPrzych NKP on NKP.NaglKorPrzychID = PKP.NaglKorPrzychID"
        " where PKP.PozDokPrzychID = :pPDP and NKP.NaglDokPrzychID = :pNDP"
        " and (NKP.Data > :pData or (NKP.Data = :pData and NKP.NaglKorPrzychID > :pNKP))"
        " order by NKP.Data, NKP.NaglKorPrzychID limit 1"));
    q.bind(QStringLiteral(":pPDP"), pozDokPrzychID).bind(QStringLiteral(":pNDP"), naglDokPrzychID);
    q.bind(QStringLiteral(":pData"), data).bind(QStringLiteral(":pNKP"), naglKorPrzychID).run();
    // An empty result means no later correction, so the caller takes the line's present value;
    // that differs from a recorded value of zero.
    if (!q.next())
        return std::nullopt;
    return q.currency(QStringLiteral("ZakupNetto"));
}

// Sums what quantity corrections returned from one receipt line in one warehouse, up to the given
// correction and, with wlacznie, including it. Corrections without a return document are left out,
// so a price correction does not change the sum.
std::optional<Currency> TdmRejPZ::IloscKorSum(qint32 naglDokPrzychID, qint32 pozDokPrzychID, qint32 magazynID,
                                              const QDateTime &data, qint32 naglKorPrzychID, bool wlacznie) const
{
    // The return took the lots through its issue line, that line's
    // transaction line and the transaction's lot quantities.
    db::SqlQuery q(m_db, QStringLiteral(
        "select count(distinct NKP.NaglKorPrzychID) as Korekt,"
        " coalesce(sum(" VASK_Q("PTPM.Ilosc") "), 0) as IloscSprz"
        " from NaglKorPrzych NKP join PozKorPrzych PKP on PKP.NaglKorPrzychID = NKP.NaglKorPrzychID"
        " join PozDokRozch PDR on PDR.ID = PKP.PozDokRozchID"
        " join PozTrPozMag PTPM on PTPM.PozTrID = PDR.PozTransakcID"
        " join PozMag PM on PM.ID = PTPM.PozMagID and PM.PozDokPrzychID = PKP.PozDokPrzychID"
        " join PozTow PT on PT.ID = PM.PozTowID"
        " where NKP.NaglDokPrzychID = :pNDP and PKP.PozDokPrzychID = :pPDP and coalesce(PM.MagazynID, 0) = :pMag"
        " and coalesce(NKP.NaglDokRozchID, 0) <> 0"
        " and (NKP.Data < :pData or (NKP.Data = :pData and NKP.NaglKorPrzychID < :pNKP)"
        "  or (:pWlacznie and NKP.NaglKorPrzychID = :pNKP))"));
    q.bind(QStringLiteral(":pNDP"), naglDokPrzychID).bind(QStringLiteral(":pPDP"), pozDokPrzychID);
    q.bind(QStringLiteral(":pMag"), magazynID).bind(QStringLiteral(":pData"), data);
    q.bind(QStringLiteral(":pNKP"), naglKorPrzychID).bind(QStringLiteral(":pWlacznie"), wlacznie).run();
    // An aggregate without grouping yields a row even when nothing matched, so the count of
    // corrections, not the row, tells whether there was one.
    if (!q.next() || q.integer(QStringLiteral("Korekt")) == 0)
        return std::nullopt;
    return q.currency(QStringLiteral("IloscSprz"));
}

// Parses the list with the same function as the filter, so the heading names the categories the
// query used. IDs missing from the dictionary are left out.
QStringList TdmRejPZ::NazwyKategorii(const QString &lista) const
{
    db::SqlQuery q(m_db, QStringLiteral("select Name from Corr_Dict where Id = any(:pIds) order by Name"));
    q.bindArray(QStringLiteral(":pIds"), IdKategoriiRejPZ(lista)).run();
    QStringList nazwy;
    while (q.next())
        nazwy.append(q.text(QStringLiteral("Name")));
    return nazwy;
}

// Totals how one correction changed the document's value, as the state after it minus the state
// before it. Sale values are taken for each lot row, purchase values once for each receipt line.
TZmianyKorektyPZ ObliczWartosciKorektyPZ(const TdmRejPZ &dm, qint32 naglKorPrzychID, qint32 naglDokPrzychID,
                                         const QDateTime &data)
{
    TZmianyKorektyPZ z;
    const auto q = dm.OtworzPozycjeKorekty(naglKorPrzychID);
    QSet<qint32> policzone;
    constexpr __int128 S = Currency::kScale;
    while (q->next()) {
        const qint32 pdp = qint32(q->integer(QStringLiteral("PozDokPrzychID")));
        const qint32 mag = qint32(q->integer(QStringLiteral("MagazynID")));
        const Currency poczatkowa = q->currency(QStringLiteral("PDPIloscSprz"));
        const Currency c = q->currency(QStringLiteral("CenaSprz"));
        const Currency r = q->currency(QStringLiteral("VATProcent"));
        // The quantity before leaves this correction out and the quantity after includes it. A lot
        // of 100 with 10 returned earlier and 5 now goes from 90 to 85; at a price of 12.30 the
        // gross changes by 1045.50 - 1107.00 = -61.50. A price correction gives equal quantities
        // and so no sale change.
        const Currency przed = poczatkowa - dm.IloscKorSum(naglDokPrzychID, pdp, mag, data, naglKorPrzychID, false)
                                                .value_or(Currency());
        const Currency po = poczatkowa - dm.IloscKorSum(naglDokPrzychID, pdp, mag, data, naglKorPrzychID, true)
                                            .value_or(Currency());
        z.SprzedazBrutto += R2(__int128(c.raw()) * po.raw(), S * S) - R2(__int128(c.raw()) * przed.raw(), S * S);
        // c x q / (1 + r/100) x r/100 = c x q x r / (100 + r)
        const __int128 mianVAT = S * S * (100 * S + r.raw());
        // Three raw factors carry the scale three times; one cancels against the scaled 100 + r,
        // leaving S * S in the denominator. For 90 and 85 units at 12.30 and 23 percent the VAT
        // goes from 207.00 to 195.50, a change of -11.50.
        z.SprzedazVAT += R2(__int128(c.raw()) * po.raw() * r.raw(), mianVAT)
            - R2(__int128(c.raw()) * przed.raw() * r.raw(), mianVAT);
        // Further lots of the same receipt line add only their sale change; without this the
        // purchase change would be counted once a lot.
        if (policzone.contains(pdp))
            continue;
        policzone.insert(pdp);
        // With recorded values of 500 and then 450, and a line now at 400, the first correction
        // finds 450 and the second finds none and takes 400. Each shows -50, and together they
        // make up the whole change.
        const Currency poKorekcie = dm.CenaPoKor(naglDokPrzychID, pdp, data, naglKorPrzychID)
                                        .value_or(q->currency(QStringLiteral("ZakupNetto")));
        const Currency zmiana = poKorekcie - q->currency(QStringLiteral("PKPZakupNetto"));
        z.ZakupNetto += zmiana;
        // The purchase VAT of the change, the line's rate in percent.
        z.ZakupVAT += R2(__int128(zmiana.raw()) * r.raw(), S * 100 * S);
    }
    return z;
}

// Takes effect at the next Open, where the print source asks for its session.
void UstawSesjeRejPZ(const QSqlDatabase &db)
{
    sesjaZastepczaRejPZ() = db;
}

void RegisterRejPZPrint()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (quint16 id : {WydrukRejPZ, WydrukRejPZK, WydrukRejPZTowZlozone})
            RegisterPrintTemp(id, szablonRejPZ);
    });
}

TPrnSourceRejPZ::~TPrnSourceRejPZ() = default;

// The record must be a TPWSZZPZ, as the pointer is cast unchecked. It is copied, so the caller
// need not keep it; a null pointer is refused and leaves the earlier options in place.
bool TPrnSourceRejPZ::SetParams(void *record)
{
    if (!record)
        return false;
    m_o = *static_cast<const TPWSZZPZ *>(record);
    return true;
}

// Resets the row number and totals so that a source opened again does not carry over the previous
// run.
void TPrnSourceRejPZ::Open()
{
    m_lp = 1;
    m_sumZakupNetto = m_sumZakupVAT = m_sumSprzedazVAT = m_sumSprzedazBrutto = Currency();
    m_dm = std::make_unique<TdmRejPZ>(sesjaRejPZ());
    m_q = m_dm->OtworzDokumenty(m_o);
    // The first record is filled whether there is a row or not: an empty
    // period prints one record of zeros.
    m_jest = m_q->next();
    WypelnijRekordRejPZ();
}

// Drops the query before the object that opened it. Afterwards field 8 prints a blank, since it
// needs m_dm to read the category names.
void TPrnSourceRejPZ::Close()
{
    m_q.reset();
    m_dm.reset();
}

// Adds the record to the totals as well as filling it, so it must run exactly once for each row.
// The record is cleared first, because the kinds fill different fields and an empty period must
// add zeros.
void TPrnSourceRejPZ::WypelnijRekordRejPZ()
{
    m_r = {};
    if (m_jest) {
        const db::SqlQuery &q = *m_q;
        const auto txt = [&](const char *k) { return q.text(QString::fromLatin1(k)); };
        const auto cur = [&](const char *k) { return q.currency(QString::fromLatin1(k)); };
        m_r.Data = q.dateTime(QStringLiteral("Data"));
        if (m_o.Dok == 6) {
            m_r.NrDok = sales::SkrotTypuDokumentu(quint16(q.integer(QStringLiteral("TypDok")))) + QLatin1Char(' ')
                + txt("NrDok");
            m_r.ZakupNetto = cur("ZakNetto");
            m_r.ZakupVAT = cur("ZakVAT");
            m_r.SprzedazVAT = cur("SprzVAT");
            m_r.SprzedazBrutto = cur("SprzBrutto");
        } else if (m_o.Dok == 2) {
            m_r.NrDok = txt("NrDok");
            m_r.Dostawca = txt("NIP") + QLatin1Char(' ') + txt("KontrahNazwa");
            m_r.DoNrDok = txt("DoNrDok");
            m_r.DoData = q.dateTime(QStringLiteral("DoData"));
            // Runs its own queries for this correction while m_q stays on the current row.
            const TZmianyKorektyPZ z = ObliczWartosciKorektyPZ(
                *m_dm, qint32(q.integer(QStringLiteral("NaglKorPrzychID"))),
                qint32(q.integer(QStringLiteral("NaglDokPrzychID"))), m_r.Data);
            m_r.ZakupNetto = z.ZakupNetto;
            m_r.ZakupVAT = z.ZakupVAT;
            m_r.SprzedazVAT = z.SprzedazVAT;
            m_r.SprzedazBrutto = z.SprzedazBrutto;
        } else {
            m_r.NrDok = txt("NrDok");
            m_r.Dostawca = txt("NIP") + QLatin1Char(' ') + txt("Nazwa");
            m_r.NrFVZak = txt("NrFVZak");
            // The mark is printed in the PZ list alone, although the PN query also returns
            // StanDokumentu.
            if (m_o.Dok == 1 && (q.integer(QStringLiteral("StanDokumentu")) & 512) != 0)
                m_r.Znacznik = QStringLiteral("K");
            m_r.ZakupNetto = cur("WartZak");
            m_r.ZakupVAT = cur("VATWartZak");
            m_r.SprzedazVAT = cur("VATWartSprz");
            m_r.SprzedazBrutto = cur("WartSprz");
        }
    }
    m_sumZakupVAT += m_r.ZakupVAT;
    m_sumZakupNetto += m_r.ZakupNetto;
    m_sumSprzedazVAT += m_r.SprzedazVAT;
    m_sumSprzedazBrutto += m_r.SprzedazBrutto;
}

// Returns true when the block has no further record. Open has already loaded the first one, so
// this is called to move to the second and later rows.
bool TPrnSourceRejPZ::NextBlockRecord(const TBlockToken &token)
{
    if (!IsBlock(token, 1))
        return true;
    ++m_lp;
    // At the end m_r keeps the last row and nothing is added to the totals, so the summary fields
    // printed afterwards are right.
    if (!m_q || !m_q->next())
        return true;
    m_jest = true;
    WypelnijRekordRejPZ();
    return false;
}

QString TPrnSourceRejPZ::naglowek() const
{
    switch (m_o.Dok) {
    case 1:
        if (m_o.CenaPZPoKor)
            return T("sPTRejPZUwzgledniaKorektyCenZak", "Wartości PZ z uwzględnieniem korekt cen zakupu");
        if (m_o.CenaIloscPZPoKor)
            return QStringLiteral("Wartości PZ z uwzględnieniem korekt cen zakupu i ilości");
        return T("sPTRejPZNieUwzgledniaKorektyCenZak", "Wartości PZ bez uwzględnienia korekt cen zakupu");
    // The heading is put together from sentences: the meaning of the period, then one for each
    // chosen kind of correction, so both or neither may follow.
    case 2: {
        QString s = (m_o.OkresPZK ? T("sPTRejPZPZKorDlaOkresuPZKor", "PZ korygujące dla podanego okresu.")
                                  : T("sPTRejPZPZKorDlaOkresuPZ", "PZ korygujące dla PZ z podanego okresu czasu."))
            + QLatin1Char(' ');
        if (m_o.KorektyCeny)
            s += T("sPTRejPZKorektyCeny", "Korekty ceny.") + QLatin1Char(' ');
        if (m_o.KorektyIlosci)
            s += T("sPTRejPZKorektyIlosci", "Korekty ilości.") + QLatin1Char(' ');
        return s;
    }
    case 3: return T("sPTRejPZPNKorektyRozchodu", "Wartości PN korekt dokumentów rozchodu");
    case 4: return T("sPTRejPZPNKorektyInwentaryzacyjne", "Wartości PN korekt dokumentów inwentaryzacyjnych");
    case 5: return T("sPTRejPZMM", "Wartości MM+ przesunięć międzymagazynowych");
    default: return T("sPTRejPZTowaryZlozone", "Produkcja towarów złożonych");
    }
}

// Row amounts have numbers from 140 to 180, and the totals repeat them 100 higher: 140 is the
// row's net purchase and 240 its sum. The percent in 180 has no total.
QString TPrnSourceRejPZ::TekstPola(int nr) const
{
    // Margin is net sale less net purchase: 123.00 gross with 23.00 VAT, bought for 80.00, leaves
    // 20.00.
    const Currency marza = m_r.SprzedazBrutto - m_r.SprzedazVAT - m_r.ZakupNetto;
    switch (nr) {
    case 1: return QString::number(m_lp);
    case 2: return naglowek();
    // Reads the names from the database at each call, so it needs the source to be open. Without a
    // category list a single space is printed.
    case 8: {
        if (m_o.KorektyId.isEmpty() || !m_dm)
            return QStringLiteral(" ");
        return QStringLiteral("KATEGORIA KOREKTY: ") + m_dm->NazwyKategorii(m_o.KorektyId).join(QStringLiteral(", "));
    }
    case 9: return m_r.Znacznik;
    case 11: return contractors::DaneAjenta(0);
    case 20: return m_o.DataOd.toString(QStringLiteral("dd.MM.yyyy"));
    case 30: return m_o.DataOd.toString(QStringLiteral("HH:mm"));
    case 40: return m_o.DataDo.toString(QStringLiteral("dd.MM.yyyy"));
    case 50: return m_o.DataDo.toString(QStringLiteral("HH:mm"));
    case 99: {
        const TRecUzytkownikDesc u = UzytkownikDesc();
        return u.Imie + QLatin1Char(' ') + u.Nazwisko;
    }
    case 110: return m_r.NrDok;
    case 111: return m_r.Dostawca;
    case 115: return m_r.DoNrDok;
    case 130: return m_r.NrFVZak;
    case 120: return dataRejPZ(m_r.Data);
    case 125: return dataRejPZ(m_r.DoData);
    case 140: return kwota4(m_r.ZakupNetto);
    case 145: return kwota4(m_r.ZakupVAT);
    case 148: return kwota4(m_r.ZakupNetto + m_r.ZakupVAT);
    case 150: return kwota2(m_r.SprzedazBrutto);
    case 155: return kwota2(m_r.SprzedazBrutto - m_r.SprzedazVAT);
    case 160: return kwota2(m_r.SprzedazVAT);
    case 170: return kwota2(marza);
    // The margin as a percent of the purchase, in whole numbers: 20.00 on 80.00 gives 25. With a
    // purchase of zero or below there is no usable ratio, so a positive sale shows 100 and
    // anything else 0.
    case 180: {
        if (m_r.ZakupNetto > Currency())
            return numtext::formatCurrency(
                Currency::fromRatio(__int128(marza.raw()) * 100 * Currency::kScale, m_r.ZakupNetto.raw(), 0),
                QStringLiteral(",0"));
        return m_r.SprzedazBrutto > Currency() ? QStringLiteral("100") : QStringLiteral("0");
    }
    case 240: return kwota4(m_sumZakupNetto);
    case 245: return kwota4(m_sumZakupVAT);
    case 248: return kwota4(m_sumZakupNetto + m_sumZakupVAT);
    case 250: return kwota2(m_sumSprzedazBrutto);
    case 255: return kwota2(m_sumSprzedazBrutto - m_sumSprzedazVAT);
    case 260: return kwota2(m_sumSprzedazVAT);
    case 270: return kwota2(m_sumSprzedazBrutto - m_sumSprzedazVAT - m_sumZakupNetto);
    // A number unknown here yields an empty text, so the field prints blank.
    default: return {};
    }
}

void TPrnSourceRejPZ::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

} // namespace vask::statements
