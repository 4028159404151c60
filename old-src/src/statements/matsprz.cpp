/*
 * Builds and runs one SQL statement that sums sales per goods item over a period, and reads its
 * rows back. TekstZapytaniaMatSprz checks the options, lets Budowa write up to four SELECT
 * branches (issues and invoices, their corrections, receipts, receipt returns), and joins them
 * with UNION ALL under an outer SELECT that merges, filters and sorts. The branches must yield the
 * same columns in the same order, so all of them go through kolumny and grupowanie.
 * UtworzZapytanieMatSprz then binds the parameters and runs the statement, and CzytajWierszMatSprz
 * turns a result row into a struct, taking the optional columns only when they are present.
 */
#include "statements/matsprz.h"

#include "core/settings/stationvars.h"
#include "db/sql/sqlquery.h"

#include <QStringList>

namespace vask::statements {

namespace {

const QString kBrakTypow = QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentów !");
// Only numbered documents count, with purchase values or without: a
// statement's sales must not change with the columns asked for.
const QString kNumerowane = QStringLiteral("octet_length(NDR.NrDok) > 0");
const QString kParagonyBezGrup =
    QStringLiteral("Paragonów nie można grupować wg nr rejestracyjnych ani działu pojazdu !");

// A WZ, a collective invoice or a correction of one paid in cash or by card.
QString gotowka(const QString &h)
{
    // A null state counts as 0, so it falls to the kredyt side. The two conditions are exact
    // opposites and must stay so: together they split the documents with no gap and no overlap.
    return QStringLiteral("(coalesce(%1.StanDokumentu,0) & 16777216) <> 0").arg(h);
}
QString kredyt(const QString &h)
{
    return QStringLiteral("(coalesce(%1.StanDokumentu,0) & 16777216) = 0").arg(h);
}

// The text refers to the alias PT, so a branch that uses it has to join PozTow under that name.
// Goods of kind 1 hold their quantity in hundredths: 4500 becomes 45.
QString ilosc(const QString &x)
{
    return QStringLiteral("CASE WHEN PT.TypPozTow = 1 THEN %1.Ilosc/100 ELSE %1.Ilosc END").arg(x);
}
QString brutto(const QString &x)
{
    // The cast comes before the division so that the fraction survives even for an integer amount:
    // 1234 gives 12.34, not 12.
    return QStringLiteral("%1.Kwota::numeric/100").arg(x);
}
// VAT contained in a line's gross value, rounded per line.
QString vat(const QString &x)
{
    // The rate is in hundredths of a percent. An amount of 12300 at a rate of 2300 is 123.00 /
    // 1.23 * 0.23 = 23.00; a null rate gives no VAT. Rounding happens before the SUM, so the total
    // is a sum of rounded lines.
    return QStringLiteral("round(%1.Kwota::numeric/100/(1 + coalesce(%1.VATWartProc,0)::numeric/10000)"
                          "*(coalesce(%1.VATWartProc,0)::numeric/10000), 2)")
        .arg(x);
}
QString nz(const QString &expr)
{
    return QStringLiteral("coalesce(%1,0)").arg(expr);
}

// These criteria bring in the alias G through grupaJoin. The conditions on G in kryteria for 5 and
// 6 depend on it, so a criterion that filters by G must be listed here too.
bool grupy(quint16 k) { return k == 4 || k == 5 || k == 6; }
// Criteria whose rows have no group column ahead of the goods columns.
bool bezKolumnGrupy(quint16 k) { return k == 0 || k == 1 || k == 3 || k == 8 || k == 10; }

// The purchase net value and its VAT of a branch row, as expressions.
struct Zakup
{
    QString netto = QStringLiteral("0");
    QString vat = QStringLiteral("0");
};

// Writes the text of one statement. Whether purchase values are wanted is settled once in the
// constructor, because the columns, the joins behind them and the outer sums must all agree on it.
class Budowa
{
public:
    Budowa(const TPSMatSprz &o, bool ean) : o(o), ean(ean), zakup(TrybZakupu(o)) {}

    bool typ(int t) const { return o.TypyDok.test(t); }

    QString lista(const QList<int> &typy) const
    {
        // The leading 0 keeps the IN list valid SQL when no kind is given and saves handling the
        // first comma: kinds 1 and 3 give "( 0, 1, 3)".
        QString s = QStringLiteral("( 0");
        for (int t : typy)
            s += QStringLiteral(", %1").arg(t);
        return s + QLatin1Char(')');
    }

    // The branch's columns; 'h' the header of the row-group columns (empty
    // for the anonymous receipts).
    QString kolumny(const QString &h, const QString &q, const QString &g, const QString &t,
                    const Zakup &z = {}) const
    {
        // UNION ALL pairs columns by position, so an optional column added here must depend on the
        // options alone, never on the branch, and needs its counterparts in grupowanie and
        // zewnetrzne.
        QStringList c{QStringLiteral("PT.Nazwa PozTowNazwa"), QStringLiteral("PT.ID PozTowID"),
                      QStringLiteral("PT.IndTow"), QStringLiteral("PT.SWW")};
        if (ean)
            c << QStringLiteral("coalesce(PDR.EAN,'') EAN");
        if (o.Kryterium == 7)
            c << QStringLiteral("PT.TypPozTow");
        if (grupy(o.Kryterium))
            c << QStringLiteral("coalesce(G.Nazwa,'') GrupaNazwa, coalesce(G.ID,0) GrupaID");
        // The receipt branches pass an empty 'h', which would make broken SQL here and for
        // criterion 9. TekstZapytaniaMatSprz prevents that by refusing receipts with these two
        // criteria.
        if (o.Kryterium == 2)
            c << QStringLiteral("coalesce(%1.NumerRej,'BRAK') NrRej").arg(h);
        if (o.Kryterium == 9)
            c << QStringLiteral("coalesce(%1.KontoID,0) KontoID").arg(h);
        c << QStringLiteral("SUM(%1) Ilosc").arg(q) << QStringLiteral("SUM(%1) VATWartSprz").arg(t)
          << QStringLiteral("SUM(%1) SprzedazBrutto").arg(g);
        if (zakup)
            c << QStringLiteral("SUM(%1) VATWartZak, SUM(%2) ZakupNetto").arg(z.vat, z.netto);
        return QStringLiteral("SELECT ") + c.join(QStringLiteral(", "));
    }

    QString grupowanie(const QString &h) const
    {
        // Has to cover every column that kolumny selects without SUM, or the database rejects the
        // branch.
        QStringList c;
        if (o.Kryterium == 2)
            c << QStringLiteral("coalesce(%1.NumerRej,'BRAK')").arg(h);
        if (o.Kryterium == 9)
            c << QStringLiteral("coalesce(%1.KontoID,0)").arg(h);
        if (grupy(o.Kryterium))
            c << QStringLiteral("G.Nazwa, G.ID");
        if (o.Kryterium == 7)
            c << QStringLiteral("PT.TypPozTow");
        c << QStringLiteral("PT.Nazwa");
        // Grouped by the raw value while kolumny selects it with null turned into an empty text. A
        // branch may therefore give two rows for null and empty, which the outer GROUP BY merges.
        if (ean)
            c << QStringLiteral("PDR.EAN");
        c << QStringLiteral("PT.IndTow, PT.SWW, PT.ID");
        return QStringLiteral(" GROUP BY ") + c.join(QStringLiteral(", "));
    }

    QString grupaJoin() const
    {
        // A LEFT JOIN keeps goods without a group; kolumny shows them with an empty name and id 0.
        // Under criteria 5 and 6 the condition on G drops them again.
        return grupy(o.Kryterium) ? QStringLiteral(" LEFT JOIN GrupyPozTow G ON G.ID = PT.GrupaID") : QString();
    }

    // Each placeholder written here is bound in TekstZapytaniaMatSprz under the same criterion,
    // except :pTowary, which UtworzZapytanieMatSprz binds as an array. Criteria without a case
    // leave the goods unrestricted.
    void kryteria(QStringList &w) const
    {
        switch (o.Kryterium) {
        case 10: w << QStringLiteral("PT.ID = ANY(:pTowary::int[])"); break;
        case 8: w << QStringLiteral("PT.ID = :pKryteriumData"); break;
        case 6: w << QStringLiteral("G.ID = :pKryteriumData"); break;
        case 5: w << QStringLiteral("G.DzialID = :pKryteriumData"); break;
        // Keeps goods whose kind bits all lie in the chosen mask. With mask 3, kind 2 gives 3 & 2
        // = 2 and stays, while kind 4 gives 0 and is dropped.
        case 7: w << QStringLiteral("(:pTypPozTow::integer & PT.TypPozTow) = PT.TypPozTow"); break;
        case 4:
            if (!o.Paliwa)
                w << QStringLiteral("(PT.TypPozTow <> 1)");
            break;
        default: break;
        }
    }

    // The customer of a document is that of its latest invoice correction.
    QString nk(const QString &klucz) const
    {
        if (o.KontrahentID == 0)
            return {};
        // dense_rank gives rank 1 to all corrections sharing the latest date, and max then picks
        // one customer among them. The result has one row per document, so the join cannot
        // multiply the document's lines and inflate the sums.
        return QStringLiteral(
                   " LEFT JOIN (SELECT NDRID, max(KontrahID) KontrahID FROM (SELECT K.DotyczyDokID NDRID, K.KontrahID,"
                   " dense_rank() OVER (PARTITION BY K.DotyczyDokID ORDER BY K.Data DESC) r FROM NaglDokRozch K"
                   " WHERE K.TypDok = 10) NKR WHERE r = 1 GROUP BY NDRID) NK ON NK.NDRID = %1")
            .arg(klucz);
    }

    void filtry(QStringList &w, const QString &h, bool zNK) const
    {
        // 'zNK' may be true only where the branch has also joined nk, since the condition names
        // its alias. A document without a correction falls back to the customer in its own header.
        if (o.KontrahentID != 0 && zNK)
            w << QStringLiteral("coalesce(NK.KontrahID,%1.KontrahID) = :pKontrahentID").arg(h);
        if (o.UzytkownikID != 0)
            w << QStringLiteral("%1.UzytkownikID = :pUzytkownikID").arg(h);
    }

    // Narrows the invoices of kinds 'ik' by single, collective and cash.
    void rodzajeFV(QStringList &w, const QString &ik) const
    {
        if (!(typ(1) || o.FVZbWZGotowka))
            return;
        const bool s = o.RodzajeFV & 1, c = o.RodzajeFV & 2, wz = o.FVZbWZGotowka;
        // A null source kind counts as 0, which groups the invoice with the single ones; 3 marks a
        // collective invoice made from WZ.
        const QString d = QStringLiteral("coalesce(NDR.DotyczyTypDok,0)");
        QString ok;
        // Tested first, so it holds whether or not 's' is set: with neither collective option,
        // only source kind 3 is cut out. With RodzajeFV = 3 and no cash option the chain runs to
        // its last case: source kinds 0 and 12, plus collective invoices on credit.
        if (!c && !wz)
            ok = d + QStringLiteral(" <> 3");
        else if (s && c && wz)
            return;
        else if (!s && c && wz)
            ok = d + QStringLiteral(" = 3");
        else if (!s && !c && wz)
            ok = QStringLiteral("%1 = 3 AND %2").arg(d, gotowka(QStringLiteral("NDR")));
        else if (!s && c && !wz)
            ok = QStringLiteral("%1 = 3 AND %2").arg(d, kredyt(QStringLiteral("NDR")));
        else if (s && !c && wz)
            ok = QStringLiteral("%1 IN (0, 12) OR (%1 = 3 AND %2)").arg(d, gotowka(QStringLiteral("NDR")));
        else
            ok = QStringLiteral("%1 IN (0, 12) OR (%1 = 3 AND %2)").arg(d, kredyt(QStringLiteral("NDR")));
        // The second half lets documents of other kinds through untouched, because the branch
        // reads invoices and other issues together.
        w << QStringLiteral("((NDR.TypDok IN (%1) AND (%2)) OR NDR.TypDok NOT IN (%1))").arg(ik, ok);
    }

    void platnoscWZ(QStringList &w, int kind) const
    {
        // With both options on, no narrowing is needed; with both off, the kind list has already
        // left these documents out. 'kind' is 3 for a WZ and 29 for its correction.
        if (typ(3) && !o.WZGotowka)
            w << QStringLiteral("(NDR.TypDok <> %1 OR %2)").arg(kind).arg(kredyt(QStringLiteral("NDR")));
        else if (!typ(3) && o.WZGotowka)
            w << QStringLiteral("(NDR.TypDok <> %1 OR %2)").arg(kind).arg(gotowka(QStringLiteral("NDR")));
    }

    void paragonyZFV(QStringList &w) const
    {
        // Counterpart of the DokWtornyID condition in s3. With the option on, invoices made from
        // receipts are left out here and s3 drops its condition; with it off, it is the other way
        // round. Changing one side alone could count a sale twice or lose it.
        if (o.ParagonyZKtorychFV)
            w << QStringLiteral("coalesce(NDR.DotyczyTypDok,0) <> 12");
    }

    // What the lots that transaction line 'linia' took cost: each lot at the
    // purchase value after corrections per sale unit, before any correction
    // at the unit price converted to sale units; with the quantity they gave.
    static QString partie(const QString &linia)
    {
        // An aggregate without GROUP BY returns exactly one row, with n = 0 when no lot was taken.
        // For a lot without a corrected quantity, Ilosc 24, IloscSprz 12 and CenaJed 900 give
        // 24/12*900/100 = 18.00 a sale unit. nullif turns a zero divisor into a null price, which
        // SUM skips, instead of a division error.
        return QStringLiteral(
                   "SELECT count(*) n, SUM(ZQ.q * ZQ.u) ZakupNetto, SUM(ZQ.q * ZQ.u * ZQ.r) VATWartZak, SUM(ZQ.q) IloscPartii"
                   " FROM (SELECT CASE WHEN ZT.TypPozTow = 1 THEN ZM.Ilosc/100 ELSE ZM.Ilosc END q,"
                   " CASE WHEN coalesce(ZD.IloscPoKSprz,0) = 0"
                   " THEN ZD.Ilosc/nullif(ZD.IloscSprz,0)*ZD.CenaJed/100"
                   " ELSE ZD.ZakupNetto/ZD.IloscPoKSprz END u, coalesce(ZD.VATProcent,0)::numeric/10000 r"
                   " FROM PozTrPozMag ZM JOIN PozMag ZPM ON ZPM.ID = ZM.PozMagID"
                   " JOIN PozDokPrzych ZD ON ZD.ID = ZPM.PozDokPrzychID JOIN PozTow ZT ON ZT.ID = ZD.PozTowID"
                   " WHERE ZM.PozTrID = %1) ZQ")
            .arg(linia);
    }

    // The lots of document line 'x' under alias 'a': those its own
    // transaction line took ('a'W), and, for a line that took none, the unit
    // value of those that the lines it was made from took ('a'R: an
    // invoice's receipt or WZ lines, linked line to line). Keyed by the
    // line, so goods of one name keep their own values.
    static QString partieLinii(const QString &x, const QString &a)
    {
        // LATERAL lets the subqueries read the current line, so 'x' must be joined earlier in the
        // FROM. Both sides are aggregates and add at most one row each, leaving the line count
        // unchanged. The unit value is weighted: source lines of 10 units costing 40 and 30 units
        // costing 200 give 240/40 = 6.00.
        return QStringLiteral(" LEFT JOIN LATERAL (%1) %3W ON %2.PozTransakcID <> 0")
                   .arg(partie(x + QStringLiteral(".PozTransakcID")), x, a)
            + QStringLiteral(" LEFT JOIN LATERAL (SELECT SUM(ZS.ZakupNetto)/nullif(SUM(ZS.IloscPartii),0) u,"
                             " SUM(ZS.VATWartZak)/nullif(SUM(ZS.IloscPartii),0) uv FROM RefDok RD"
                             " JOIN PozDokRozch ZL ON ZL.ID = RD.ID_RecDotyczy AND ZL.PozTransakcID <> 0"
                             " CROSS JOIN LATERAL (%1) ZS"
                             " WHERE RD.ID_Typ = 9 AND RD.ID_TypDotyczy = 9 AND RD.ID_Rec = %2.ID AND coalesce(%3W.n, 0) = 0) %3R ON true")
                  .arg(partie(QStringLiteral("ZL.PozTransakcID")), x, a);
    }

    // The purchase value of a unit of what line 'a' gave out.
    static Zakup jednostka(const QString &a)
    {
        // Falls from the line's own lots to those of its source lines and then to 0, so a line
        // with no known cost adds nothing rather than null.
        return {QStringLiteral("coalesce(%1W.ZakupNetto/nullif(%1W.IloscPartii,0), %1R.u, 0)").arg(a),
                QStringLiteral("coalesce(%1W.VATWartZak/nullif(%1W.IloscPartii,0), %1R.uv, 0)").arg(a)};
    }

    // A sale line: the lots it took; a line that took none itself (an
    // invoice made from receipts or WZ) its quantity at the unit value of
    // the lots of the lines it was made from.
    static Zakup sprzedaz(const QString &a, const QString &q)
    {
        // n is null when the line has no transaction line, and the comparison then fails into ELSE
        // as well. With no lots of its own, 5 units at a unit value of 6.00 cost 30.00.
        return {QStringLiteral("CASE WHEN %1W.n > 0 THEN %1W.ZakupNetto ELSE (%2) * coalesce(%1R.u, 0) END").arg(a, q),
                QStringLiteral("CASE WHEN %1W.n > 0 THEN %1W.VATWartZak ELSE (%2) * coalesce(%1R.uv, 0) END").arg(a, q)};
    }

    // A changed quantity 'dq' at the unit value of the lines behind the
    // line it changes: a price-only correction changes no purchase value.
    static Zakup zmiana(const QString &a, const QString &dq)
    {
        // The sign of 'dq' carries over: a quantity lowered by 2 at 6.00 gives -12.00.
        const Zakup j = jednostka(a);
        return {QStringLiteral("(%1) * %2").arg(dq, j.netto), QStringLiteral("(%1) * %2").arg(dq, j.vat)};
    }

    // The conditions are joined by AND, so one with an OR at its top level must bring its own
    // brackets. The list must not be empty; each branch starts it with the period.
    static QString gdzie(const QStringList &w) { return QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND ")); }

    void wydaniaNadzwyczajne(QStringList &w) const
    {
        if (!o.RNKorektyPZ)
            w << QStringLiteral("NOT (coalesce(NDR.TypTransakcji,'1') IN ('CK','HK'))");
        if (!o.MMMinus)
            w << QStringLiteral("NOT (coalesce(NDR.TypTransakcji,'1') = 'IW')");
        // Kind 18 enters the list for any of three options, so without its own option only the
        // special transaction types may pass. With MMMinus alone, the first condition removes CK
        // and HK and this one leaves kind 18 just IW.
        if (!typ(18))
            w << QStringLiteral("(NDR.TypDok <> 18 OR coalesce(NDR.TypTransakcji,'1') IN ('CK','HK','IW'))");
    }

    // The kinds of the issue documents with their payment and
    // extraordinary-issue conditions.
    void listaWydan(QStringList &w, bool zFakturami) const
    {
        // The cash options add kinds 1 and 3 even when the kind itself was not chosen. The list
        // alone is therefore too wide, and the payment conditions from rodzajeFV and platnoscWZ
        // must accompany it.
        QList<int> typy;
        if (zFakturami && (typ(1) || o.FVZbWZGotowka))
            typy << 1;
        if (typ(38))
            typy << 38;
        if (typ(3) || o.WZGotowka)
            typy << 3;
        if (typ(4))
            typy << 4;
        if (typ(18) || o.RNKorektyPZ || o.MMMinus)
            typy << 18;
        if (typ(47))
            typy << 47;
        if (typ(64))
            typy << 64;
        w << QStringLiteral("NDR.TypDok IN ") + lista(typy);
        platnoscWZ(w, 3);
        wydaniaNadzwyczajne(w);
    }

    QString zNaglowkiem(const QString &nk, const QStringList &w) const
    {
        // Without purchase mode the Z joins are left out. The expressions that name them are still
        // passed in, but kolumny does not write them.
        const QString q = ilosc(QStringLiteral("PDR"));
        return kolumny(QStringLiteral("NDR"), q, brutto(QStringLiteral("PDR")), vat(QStringLiteral("PDR")),
                       sprzedaz(QStringLiteral("Z"), q))
            + QStringLiteral(" FROM NaglDokRozch NDR JOIN PozDokRozch PDR ON NDR.ID = PDR.NaglDokRozchID"
                             " JOIN PozTow PT ON PDR.PozTowID = PT.ID")
            + grupaJoin() + nk + (zakup ? partieLinii(QStringLiteral("PDR"), QStringLiteral("Z")) : QString())
            + gdzie(w) + grupowanie(QStringLiteral("NDR"));
    }

    QString s1() const
    {
        // The period is half-open: the end bound is the first moment after it, as KoniecOkresu
        // computes.
        QStringList w{QStringLiteral("NDR.Data >= :pDataOd AND NDR.Data < :pDataDo"), kNumerowane};
        rodzajeFV(w, QStringLiteral("1"));
        paragonyZFV(w);
        filtry(w, QStringLiteral("NDR"), true);
        kryteria(w);
        listaWydan(w, true);
        return zNaglowkiem(nk(QStringLiteral("NDR.ID")), w);
    }

    // Each correction line counts its difference to the line it corrects.
    QString s2() const
    {
        QStringList w{QStringLiteral("NDR.Data >= :pDataOd AND NDR.Data < :pDataDo")};
        paragonyZFV(w);
        rodzajeFV(w, QStringLiteral("10, 65"));
        // Corrections of a WZ follow the same cash or credit choice as the WZ in s1.
        platnoscWZ(w, 29);
        filtry(w, QStringLiteral("NDR"), true);
        kryteria(w);
        QList<int> typy;
        // Mirrors listaWydan kind by kind: 1 is corrected by 10 and 65, 38 by 39, 3 by 29 and 4 by
        // 30. The test for this branch in TekstZapytaniaMatSprz has to name the same options.
        if (typ(1) || o.FVZbWZGotowka)
            typy << 10 << 65;
        if (typ(38))
            typy << 39;
        if (typ(3) || o.WZGotowka)
            typy << 29;
        if (typ(4))
            typy << 30;
        w << QStringLiteral("NDR.TypDok IN ") + lista(typy);
        // A line corrected from 10 to 7 counts -3. A line with no earlier line to correct counts
        // in full, which is why PDP is a LEFT JOIN and its values fall back to 0.
        const QString q = QStringLiteral("(%1) - %2").arg(ilosc(QStringLiteral("PDR")), nz(QStringLiteral("(%1)").arg(ilosc(QStringLiteral("PDP")))));
        const QString g = QStringLiteral("(PDR.Kwota - coalesce(PDP.Kwota,0))::numeric/100");
        // Each side is rounded before the subtraction, so the difference fits the VAT already
        // counted for the corrected line.
        const QString t = QStringLiteral("%1 - %2").arg(vat(QStringLiteral("PDR")), nz(vat(QStringLiteral("PDP"))));
        return kolumny(QStringLiteral("NDR"), q, g, t, zmiana(QStringLiteral("Z"), q))
            + QStringLiteral(" FROM NaglDokRozch NDR JOIN PozDokRozch PDR ON NDR.ID = PDR.NaglDokRozchID"
                             " JOIN PozTow PT ON PDR.PozTowID = PT.ID LEFT JOIN PozDokRozch PDP ON PDR.DodID = PDP.ID")
            + grupaJoin() + nk(QStringLiteral("NDR.DotyczyDokID"))
            + (zakup ? partieLinii(QStringLiteral("PDP"), QStringLiteral("Z")) : QString()) + gdzie(w)
            + grupowanie(QStringLiteral("NDR"));
    }

    QString klientParagonu(const QString &linia) const
    {
        if (o.KontrahentID == 0)
            return {};
        // The inner join does the filtering itself: receipts take their customer from the
        // transaction header, so no condition on the customer goes into the WHERE.
        return QStringLiteral(" JOIN NaglTr NTR ON %1.NaglTrID = NTR.NaglTrID AND NTR.KontrahID = :pKontrahentID").arg(linia);
    }

    QString s3() const
    {
        // Receipts are dated and filtered by their transaction line, with no document header
        // joined, so filtry cannot be used and the user condition is written out below.
        QStringList w{QStringLiteral("PTS.Data >= :pDataOd AND PTS.Data < :pDataDo"),
                      QStringLiteral("PTS.TypDok IN (12, 31)")};
        if (!o.ParagonyZKtorychFV)
            w << QStringLiteral("coalesce(PTS.DokWtornyID,0) = 0");
        if (o.UzytkownikID != 0)
            w << QStringLiteral("PTS.UzytkownikID = :pUzytkownikID");
        kryteria(w);
        const QString q = ilosc(QStringLiteral("PDR"));
        return kolumny({}, q, brutto(QStringLiteral("PDR")), vat(QStringLiteral("PDR")), sprzedaz(QStringLiteral("Z"), q))
            + QStringLiteral(" FROM PozTrSprz PTS JOIN PozDokRozch PDR ON PTS.ID = PDR.PozTransakcID"
                             " JOIN PozTow PT ON PDR.PozTowID = PT.ID")
            + klientParagonu(QStringLiteral("PDR")) + grupaJoin()
            + (zakup ? partieLinii(QStringLiteral("PDR"), QStringLiteral("Z")) : QString()) + gdzie(w) + grupowanie({});
    }

    // Receipt returns by the sale date of the returned receipt, negated.
    QString s4() const
    {
        QStringList w{QStringLiteral("NDR.DataSprzedazy >= :pDataOd AND NDR.DataSprzedazy < :pDataDo"),
                      QStringLiteral("NDR.TypDok = 17")};
        // Adds the user condition only, as nk is not joined here. The customer is matched through
        // the transaction of the returned receipt line, in klientParagonu.
        filtry(w, QStringLiteral("NDR"), false);
        kryteria(w);
        // The goods come back at what the returned receipt line's lots cost.
        const QString q = QStringLiteral("-(%1)").arg(ilosc(QStringLiteral("PDR")));
        return kolumny({}, q, QStringLiteral("-(%1)").arg(brutto(QStringLiteral("PDR"))),
                       QStringLiteral("-(%1)").arg(vat(QStringLiteral("PDR"))), zmiana(QStringLiteral("Z"), q))
            + QStringLiteral(" FROM NaglDokRozch NDR JOIN PozDokRozch PDR ON NDR.ID = PDR.NaglDokRozchID"
                             " JOIN PozTow PT ON PDR.PozTowID = PT.ID JOIN PozDokRozch PDRP ON PDR.DodID = PDRP.ID")
            + klientParagonu(QStringLiteral("PDRP")) + grupaJoin()
            + (zakup ? partieLinii(QStringLiteral("PDRP"), QStringLiteral("Z")) : QString()) + gdzie(w)
            + grupowanie({});
    }

    QString zewnetrzne(const QStringList &galezie) const
    {
        // Merges the branches' rows for the same goods: 10 sold in one branch and -3 from a
        // correction in another come out as a single row of 7.
        QStringList c{QStringLiteral("PozTowID"), QStringLiteral("PozTowNazwa"), QStringLiteral("IndTow"),
                      QStringLiteral("SWW")};
        QStringList gr;
        if (ean)
            c << QStringLiteral("EAN");
        if (o.Kryterium == 7)
            c << QStringLiteral("TypPozTow");
        if (grupy(o.Kryterium))
            c << QStringLiteral("GrupaNazwa, GrupaID");
        if (o.Kryterium == 2)
            c << QStringLiteral("NrRej");
        if (o.Kryterium == 9)
            c << QStringLiteral("KontoID");
        const QString kol = c.join(QStringLiteral(", "));
        if (o.Kryterium == 2)
            gr << QStringLiteral("NrRej");
        if (o.Kryterium == 9)
            gr << QStringLiteral("KontoID");
        if (grupy(o.Kryterium))
            gr << QStringLiteral("GrupaNazwa, GrupaID");
        if (o.Kryterium == 7)
            gr << QStringLiteral("TypPozTow");
        gr << QStringLiteral("PozTowNazwa, PozTowID, IndTow");
        if (ean)
            gr << QStringLiteral("EAN");
        gr << QStringLiteral("SWW");
        QStringList po;
        if (o.Kryterium == 2)
            po << QStringLiteral("NrRej");
        if (o.Kryterium == 9)
            po << QStringLiteral("KontoID");
        // Group columns lead the ORDER BY so that a group's rows stay together. Criterion 6
        // selects one group by id and needs no such key.
        if (o.Kryterium == 4 || o.Kryterium == 5)
            po << QStringLiteral("GrupaNazwa");
        if (o.Kryterium == 7)
            po << QStringLiteral("TypPozTow");
        // True for the criteria where the Porzadek option may choose the order. Criteria 0, 1 and
        // 3 have a fixed one: by name, by index and by margin.
        const bool wGrupie = !bezKolumnGrupy(o.Kryterium) || o.Kryterium == 8 || o.Kryterium == 10;
        // The column Marza exists only in purchase mode. TrybZakupu switches that mode on for
        // Porzadek 2 and criterion 3, which keeps this ORDER BY valid; change the two together.
        if (o.Kryterium == 3 || (wGrupie && o.Kryterium != 7 && o.Porzadek == 2))
            po << QStringLiteral("Marza DESC, PozTowNazwa, IndTow");
        else if (o.Kryterium == 1 || (wGrupie && o.Kryterium != 7 && o.Porzadek == 1))
            po << QStringLiteral("IndTow, PozTowNazwa");
        else if (o.Kryterium != 7)
            po << QStringLiteral("PozTowNazwa, IndTow");
        if (ean)
            po << QStringLiteral("EAN");
        // The id settles ties between goods with equal leading keys, so the order is repeatable.
        po << QStringLiteral("PozTowID");
        // Margin is net sales less net purchase: 123.00 gross with 23.00 VAT and a purchase of
        // 60.00 leaves 40.00.
        const QString sumy = zakup
            ? QStringLiteral("SUM(Ilosc) Ilosc, SUM(VATWartSprz) VATWartSprz, SUM(SprzedazBrutto) SprzedazBrutto,"
                             " SUM(VATWartZak) VATWartZak, SUM(ZakupNetto) ZakupNetto,"
                             " SUM(SprzedazBrutto - VATWartSprz - ZakupNetto) Marza")
            : QStringLiteral("SUM(Ilosc) Ilosc, SUM(VATWartSprz) VATWartSprz, SUM(SprzedazBrutto) SprzedazBrutto");
        // Drops goods whose sums all cancel out, such as a sale fully corrected within the period.
        // In purchase mode a remaining purchase value is enough to keep the row.
        const QString having = zakup
            ? QStringLiteral("(SUM(Ilosc) <> 0) OR (SUM(SprzedazBrutto) <> 0) OR (SUM(ZakupNetto) <> 0)")
            : QStringLiteral("(SUM(Ilosc) <> 0) OR (SUM(SprzedazBrutto) <> 0)");
        return QStringLiteral("SELECT %1, %2 FROM (\n%3\n) MS GROUP BY %4 HAVING %5 ORDER BY %6")
            .arg(kol, sumy, galezie.join(QStringLiteral("\nUNION ALL\n")), gr.join(QStringLiteral(", ")), having,
                 po.join(QStringLiteral(", ")));
    }

    // Held by reference, so the options must outlive this object.
    const TPSMatSprz &o;
    const bool ean;
    const bool zakup;
};

} // namespace

bool TrybZakupu(const TPSMatSprz &o)
{
    // Sorting or listing by margin needs the purchase values even when no purchase column was
    // asked for.
    return o.Zakup || o.Marza || o.Porzadek == 2 || o.Kryterium == 3;
}

QDateTime KoniecOkresu(const QDateTime &dataDo)
{
    // Cuts the milliseconds and adds a second to get an exclusive bound: 23:59:59.999 becomes
    // 00:00:00 of the next day, so the whole last second is counted.
    QDateTime koniec = dataDo;
    koniec.setTime(QTime(dataDo.time().hour(), dataDo.time().minute(), dataDo.time().second()));
    return koniec.addSecs(1);
}

bool KolumnyEANStacji()
{
    return StationVars().Rodzaj == 0;
}

std::optional<TekstMatSprz> TekstZapytaniaMatSprz(const TPSMatSprz &o, bool kolumnyEAN, QString *blad)
{
    // Refusal puts the message in 'blad' when one is given and returns no text; on success 'blad'
    // is left as it was.
    const auto odmow = [&](const QString &tekst) -> std::optional<TekstMatSprz> {
        if (blad)
            *blad = tekst;
        return std::nullopt;
    };
    if (o.TypyDok.none() && !o.FVZbWZGotowka && !o.WZGotowka && !o.RNKorektyPZ && !o.MMMinus)
        return odmow(kBrakTypow);
    const Budowa b(o, kolumnyEAN);
    QStringList galezie;
    if (o.Kryterium == 2 || o.Kryterium == 9) {
        if (b.typ(12))
            return odmow(kParagonyBezGrup);
    }
    // Purchase mode adds the purchase columns to the same branches, so the
    // sales never change with the columns asked for.
    const bool wydania = b.typ(38) || b.typ(1) || b.typ(3) || b.typ(4) || b.typ(18) || b.typ(47) || b.typ(64)
        || o.FVZbWZGotowka || o.WZGotowka || o.RNKorektyPZ || o.MMMinus;
    if (wydania) {
        galezie << b.s1();
        // The same options that s2 turns into document kinds, so its list is never left with the
        // bare 0.
        const bool korygowane = b.typ(1) || o.FVZbWZGotowka || b.typ(38) || b.typ(3) || o.WZGotowka || b.typ(4);
        if (o.Korekty && korygowane)
            galezie << b.s2();
    }
    if (b.typ(12)) {
        galezie << b.s3();
        if (o.Korekty)
            galezie << b.s4();
    }
    // Reached when the chosen kinds belong to no branch: kind 10 alone passes the first check but
    // adds nothing.
    if (galezie.isEmpty())
        return odmow(kBrakTypow);

    TekstMatSprz t;
    t.sql = b.zewnetrzne(galezie);
    // Both dates occur in every branch. The parameters after them are added under the same
    // conditions that put their placeholders in the text, and must be kept in step with kryteria,
    // filtry and klientParagonu.
    t.parametry << qMakePair(QStringLiteral(":pDataOd"), QVariant(o.DataOd))
                << qMakePair(QStringLiteral(":pDataDo"), QVariant(KoniecOkresu(o.DataDo)));
    if (o.Kryterium == 5 || o.Kryterium == 6 || o.Kryterium == 8)
        t.parametry << qMakePair(QStringLiteral(":pKryteriumData"), QVariant(o.KryteriumData));
    if (o.Kryterium == 7)
        t.parametry << qMakePair(QStringLiteral(":pTypPozTow"), QVariant(qint32(o.TypPozTow)));
    if (o.KontrahentID != 0)
        t.parametry << qMakePair(QStringLiteral(":pKontrahentID"), QVariant(o.KontrahentID));
    if (o.UzytkownikID != 0)
        t.parametry << qMakePair(QStringLiteral(":pUzytkownikID"), QVariant(o.UzytkownikID));
    if (o.Kryterium == 10)
        t.towary = o.WybraneTowary;
    return t;
}

std::unique_ptr<db::SqlQuery> UtworzZapytanieMatSprz(const TPSMatSprz &o, const QSqlDatabase &db,
                                                     bool kolumnyEAN, QString *blad)
{
    // A refusal yields a null pointer with the reason in 'blad', so the caller has to test the
    // result before reading rows.
    const auto tekst = TekstZapytaniaMatSprz(o, kolumnyEAN, blad);
    if (!tekst)
        return nullptr;
    auto q = std::make_unique<db::SqlQuery>(db, tekst->sql);
    for (const auto &[nazwa, wartosc] : tekst->parametry)
        q->bind(nazwa, wartosc);
    if (o.Kryterium == 10)
        q->bindArray(QStringLiteral(":pTowary"), tekst->towary);
    q->run();
    return q;
}

WierszMatSprz CzytajWierszMatSprz(const db::SqlQuery &q)
{
    // Names are compared without regard to case because PostgreSQL folds unquoted column names to
    // lower case: GrupaID comes back as grupaid.
    const auto jest = [&](const char *kolumna) { return q.columnNames().contains(QLatin1String(kolumna), Qt::CaseInsensitive); };
    WierszMatSprz w;
    w.PozTowID = qint32(q.integer(QStringLiteral("PozTowID")));
    w.PozTowNazwa = q.text(QStringLiteral("PozTowNazwa"));
    w.IndTow = q.text(QStringLiteral("IndTow"));
    w.SWW = q.text(QStringLiteral("SWW"));
    if (jest("EAN"))
        w.EAN = q.text(QStringLiteral("EAN"));
    if (jest("TypPozTow"))
        w.TypPozTow = qint32(q.integer(QStringLiteral("TypPozTow")));
    if (jest("GrupaID")) {
        w.GrupaNazwa = q.text(QStringLiteral("GrupaNazwa"));
        w.GrupaID = qint32(q.integer(QStringLiteral("GrupaID")));
    }
    if (jest("NrRej"))
        w.NrRej = q.text(QStringLiteral("NrRej"));
    if (jest("KontoID"))
        w.KontoID = qint32(q.integer(QStringLiteral("KontoID")));
    w.Ilosc = q.currency(QStringLiteral("Ilosc"));
    w.VATWartSprz = q.currency(QStringLiteral("VATWartSprz"));
    w.SprzedazBrutto = q.currency(QStringLiteral("SprzedazBrutto"));
    // The three purchase columns are written together, so finding one proves the others; without
    // them the row keeps its initial values.
    if (jest("ZakupNetto")) {
        w.VATWartZak = q.currency(QStringLiteral("VATWartZak"));
        w.ZakupNetto = q.currency(QStringLiteral("ZakupNetto"));
        w.Marza = q.currency(QStringLiteral("Marza"));
    }
    return w;
}

} // namespace vask::statements
