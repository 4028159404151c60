/*
 * Builds and runs one SQL query that sums the sales of goods over a period, with purchase cost and
 * margin when asked. TekstZapytaniaMatSprz checks the options and picks the branches of Budowa: p1
 * and p8 with purchase values, s1, s2 and s4 without, s3 in both cases. zewnetrzne joins the
 * branches and sums them again per goods. UtworzZapytanieMatSprz binds the parameters and runs the
 * text, and CzytajWierszMatSprz turns the current row into a WierszMatSprz. The same options
 * decide columns, joins, conditions and parameters in separate places, which have to agree.
 */
#include "statements/matsprz.h"

#include "core/settings/stationvars.h"
#include "db/sql/sqlquery.h"

#include <QStringList>

namespace vask::statements {

namespace {

// Given for an empty choice and also for a choice that leads to no branch.
const QString kBrakTypow = QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentów !");
// Purchase values of corrections, collective invoices and invoices made
// from receipts need branches of their own that are not there yet.
const QString kZakupNiedostepny = QStringLiteral(
    "Wartości zakupu nie są dostępne dla korekt, faktur zbiorczych i faktur do paragonów: "
    "zaznacz \"Paragony z których wystawiono FV\" i wyłącz korekty oraz faktury zbiorcze.");
// Only numbered documents count, with purchase values or without: a
// statement's sales must not change with the columns asked for.
const QString kNumerowane = QStringLiteral("octet_length(NDR.NrDok) > 0");
const QString kParagonyBezGrup =
    QStringLiteral("Paragonów nie można grupować wg nr rejestracyjnych ani działu pojazdu !");

// A WZ, a collective invoice or a correction of one paid in cash or by card.
QString gotowka(const QString &h)
{
    // 16777216 is 2^24, a single bit of the state. A null state counts as 0, so such a document
    // belongs to kredyt.
    return QStringLiteral("(coalesce(%1.StanDokumentu,0) & 16777216) <> 0").arg(h);
}
// The exact opposite of gotowka: with coalesce in both, a document meets one of the two, never
// both or neither.
QString kredyt(const QString &h)
{
    return QStringLiteral("(coalesce(%1.StanDokumentu,0) & 16777216) = 0").arg(h);
}

// Fuel (type 1) is stored in hundredths: 4500 becomes 45 litres. Other goods are taken as stored.
// The calling branch has to join PozTow under the alias PT.
QString ilosc(const QString &x)
{
    return QStringLiteral("CASE WHEN PT.TypPozTow = 1 THEN %1.Ilosc/100 ELSE %1.Ilosc END").arg(x);
}
// The cast comes before the division and keeps the hundredths: 12345 becomes 123.45, where an
// integer division would give 123.
QString brutto(const QString &x)
{
    return QStringLiteral("%1.Kwota::numeric/100").arg(x);
}
// VAT contained in a line's gross value, rounded per line.
QString vat(const QString &x)
{
    // VATWartProc 2300 is 23 %: a Kwota of 12300 gives 123.00 / 1.23 * 0.23 = 23.00. A null rate
    // counts as 0 and gives no VAT.
    return QStringLiteral("round(%1.Kwota::numeric/100/(1 + coalesce(%1.VATWartProc,0)::numeric/10000)"
                          "*(coalesce(%1.VATWartProc,0)::numeric/10000), 2)")
        .arg(x);
}
QString nz(const QString &expr)
{
    return QStringLiteral("coalesce(%1,0)").arg(expr);
}

// Criteria that join GrupyPozTow as G. kolumny, grupowanie, grupaJoin and zewnetrzne all ask here,
// since a column of G without its join would break the query.
bool grupy(quint16 k) { return k == 4 || k == 5 || k == 6; }
// Criteria whose rows have no group column ahead of the goods columns.
bool bezKolumnGrupy(quint16 k) { return k == 0 || k == 1 || k == 3 || k == 8 || k == 10; }

// Composes the branches and the outer query from one set of options. Conditions are collected in a
// list and joined with AND, so one containing OR has to bring its own parentheses. The options are
// held by reference and have to outlive the object.
class Budowa
{
public:
    Budowa(const TPSMatSprz &o, bool ean) : o(o), ean(ean), zakup(TrybZakupu(o)) {}

    bool typ(int t) const { return o.TypyDok.test(t); }

    // The leading 0 keeps the SQL valid for an empty list: no kinds give "( 0)", kinds 1 and 3
    // give "( 0, 1, 3)".
    QString lista(const QList<int> &typy) const
    {
        QString s = QStringLiteral("( 0");
        for (int t : typy)
            s += QStringLiteral(", %1").arg(t);
        return s + QLatin1Char(')');
    }

    // The branch's columns; 'h' the header of the row-group columns (empty
    // for the anonymous receipts).
    QString kolumny(const QString &h, const QString &q, const QString &g, const QString &t) const
    {
        // UNION ALL pairs columns by position, so every branch has to list them in this one order.
        QStringList c{QStringLiteral("PT.Nazwa PozTowNazwa"), QStringLiteral("PT.ID PozTowID"),
                      QStringLiteral("PT.IndTow"), QStringLiteral("PT.SWW")};
        if (ean)
            c << QStringLiteral("coalesce(PDR.EAN,'') EAN");
        if (o.Kryterium == 7)
            c << QStringLiteral("PT.TypPozTow");
        if (grupy(o.Kryterium))
            c << QStringLiteral("coalesce(G.Nazwa,'') GrupaNazwa, coalesce(G.ID,0) GrupaID");
        // An empty h would give ".NumerRej" here. The receipt branches s3 and s4 do pass an empty
        // one, which works because TekstZapytaniaMatSprz refuses receipts for criteria 2 and 9.
        if (o.Kryterium == 2)
            c << QStringLiteral("coalesce(%1.NumerRej,'BRAK') NrRej").arg(h);
        if (o.Kryterium == 9)
            c << QStringLiteral("coalesce(%1.KontoID,0) KontoID").arg(h);
        c << QStringLiteral("SUM(%1) Ilosc").arg(q) << QStringLiteral("SUM(%1) VATWartSprz").arg(t)
          << QStringLiteral("SUM(%1) SprzedazBrutto").arg(g);
        // Z comes from wycenaPartii; a line without lots has no Z row and counts 0 as its cost.
        if (zakup)
            c << QStringLiteral("SUM(coalesce(Z.VATWartZak,0)) VATWartZak, SUM(coalesce(Z.ZakupNetto,0)) ZakupNetto");
        return QStringLiteral("SELECT ") + c.join(QStringLiteral(", "));
    }

    // Has to cover each column that kolumny selects outside SUM, with the same h, or the database
    // rejects the branch.
    QString grupowanie(const QString &h) const
    {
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
        // Grouped by the raw EAN, so null and an empty EAN make two rows here; kolumny turns both
        // into '' and the outer query adds them up.
        if (ean)
            c << QStringLiteral("PDR.EAN");
        c << QStringLiteral("PT.IndTow, PT.SWW, PT.ID");
        return QStringLiteral(" GROUP BY ") + c.join(QStringLiteral(", "));
    }

    QString grupaJoin() const
    {
        // The left join keeps goods without a group, which criterion 4 lists with an empty name
        // and ID 0.
        return grupy(o.Kryterium) ? QStringLiteral(" LEFT JOIN GrupyPozTow G ON G.ID = PT.GrupaID") : QString();
    }

    void kryteria(QStringList &w) const
    {
        switch (o.Kryterium) {
        // An empty selection matches no goods.
        case 10: w << QStringLiteral("PT.ID = ANY(:pTowary::int[])"); break;
        case 8: w << QStringLiteral("PT.ID = :pKryteriumData"); break;
        // Here and for criterion 5 the condition on G also drops goods without a group, as the
        // left join leaves G null for them.
        case 6: w << QStringLiteral("G.ID = :pKryteriumData"); break;
        case 5: w << QStringLiteral("G.DzialID = :pKryteriumData"); break;
        // The chosen types are a bit mask: 5 lets types 1 and 4 through, while 5 & 2 is 0 and
        // leaves type 2 out.
        case 7: w << QStringLiteral("(:pTypPozTow::integer & PT.TypPozTow) = PT.TypPozTow"); break;
        case 4:
            // Only criterion 4 looks at Paliwa; the other criteria ignore it.
            if (!o.Paliwa)
                w << QStringLiteral("(PT.TypPozTow <> 1)");
            break;
        default: break;
        }
    }

    // The customer of a document is that of its latest invoice correction.
    QString nk(const QString &klucz) const
    {
        // Without a customer nothing refers to NK, so the join is left out; filtry makes the same
        // test.
        if (o.KontrahentID == 0)
            return {};
        // Several corrections of the latest date all get rank 1. max with GROUP BY leaves one row
        // per document; otherwise the join would repeat the document's lines and inflate the sums.
        return QStringLiteral(
                   " LEFT JOIN (SELECT NDRID, max(KontrahID) KontrahID FROM (SELECT K.DotyczyDokID NDRID, K.KontrahID,"
                   " dense_rank() OVER (PARTITION BY K.DotyczyDokID ORDER BY K.Data DESC) r FROM NaglDokRozch K"
                   " WHERE K.TypDok = 10) NKR WHERE r = 1 GROUP BY NDRID) NK ON NK.NDRID = %1")
            .arg(klucz);
    }

    // zNK may be true only where the branch has joined nk. A document without an invoice
    // correction has no NK row and falls back to its own customer. With zNK false the branch has
    // to filter the customer itself.
    void filtry(QStringList &w, const QString &h, bool zNK) const
    {
        if (o.KontrahentID != 0 && zNK)
            w << QStringLiteral("coalesce(NK.KontrahID,%1.KontrahID) = :pKontrahentID").arg(h);
        if (o.UzytkownikID != 0)
            w << QStringLiteral("%1.UzytkownikID = :pUzytkownikID").arg(h);
    }

    // Narrows the invoices of kinds 'ik' by single, collective and cash.
    void rodzajeFV(QStringList &w, const QString &ik) const
    {
        // When no invoices are asked for, their kinds are missing from the branch's list and there
        // is nothing to narrow.
        if (!(typ(1) || o.FVZbWZGotowka))
            return;
        // In RodzajeFV the value 1 asks for single invoices and 2 for collective ones
        // (DotyczyTypDok 3); wz asks for collective ones paid in cash. Without wz collective ones
        // are limited to kredyt: RodzajeFV 3 gives DotyczyTypDok 0 and 12 plus the credit
        // collective ones, 2 gives only the latter.
        const bool s = o.RodzajeFV & 1, c = o.RodzajeFV & 2, wz = o.FVZbWZGotowka;
        const QString d = QStringLiteral("coalesce(NDR.DotyczyTypDok,0)");
        QString ok;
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
        // The second half lets the other kinds of the branch pass, as s1 and s2 hold delivery
        // notes or their corrections beside the invoices.
        w << QStringLiteral("((NDR.TypDok IN (%1) AND (%2)) OR NDR.TypDok NOT IN (%1))").arg(ik, ok);
    }

    // Both choices together need no condition, and with neither the kind is absent from the
    // branch's list. Otherwise only the credit or only the cash documents of that kind remain;
    // other kinds pass untouched.
    void platnoscWZ(QStringList &w, int kind) const
    {
        if (typ(3) && !o.WZGotowka)
            w << QStringLiteral("(NDR.TypDok <> %1 OR %2)").arg(kind).arg(kredyt(QStringLiteral("NDR")));
        else if (!typ(3) && o.WZGotowka)
            w << QStringLiteral("(NDR.TypDok <> %1 OR %2)").arg(kind).arg(gotowka(QStringLiteral("NDR")));
    }

    void paragonyZFV(QStringList &w) const
    {
        // s3 reads this flag the other way round. With it the receipts count and documents based
        // on them (12) drop out; without it the invoices stay and the invoiced receipts drop out.
        // Changing one side alone would count a sale twice or not at all.
        if (o.ParagonyZKtorychFV)
            w << QStringLiteral("coalesce(NDR.DotyczyTypDok,0) <> 12");
    }

    // What the lots taken by each sale line cost, keyed by that line: each
    // lot at the purchase value after corrections per sale unit, before any
    // correction at the unit price converted to sale units.
    static QString wycenaPartii(const QString &liniaSprzedazy)
    {
        // Lots are summed to one row per sale line before the join, so the join itself does not
        // multiply lines. Before a correction, Ilosc 200, IloscSprz 100 and CenaJed 500 give
        // 200/100*500/100 = 10 per sale unit; 3 units taken cost 30, with 6.90 VAT at 2300. nullif
        // turns a zero IloscSprz into a null cost, which SUM passes over, instead of a division
        // error. A line whose link is 0 gets no cost.
        return QStringLiteral(
                   " LEFT JOIN (SELECT ZQ.PozTrID, SUM(ZQ.q * ZQ.u) ZakupNetto, SUM(ZQ.q * ZQ.u * ZQ.r) VATWartZak"
                   " FROM (SELECT PTPM.PozTrID, CASE WHEN ZT.TypPozTow = 1 THEN PTPM.Ilosc/100 ELSE PTPM.Ilosc END q,"
                   " CASE WHEN coalesce(PDP.IloscPoKSprz,0) = 0"
                   " THEN PDP.Ilosc/nullif(PDP.IloscSprz,0)*PDP.CenaJed/100"
                   " ELSE PDP.ZakupNetto/PDP.IloscPoKSprz END u, coalesce(PDP.VATProcent,0)::numeric/10000 r"
                   " FROM PozTrPozMag PTPM JOIN PozMag PM ON PM.ID = PTPM.PozMagID"
                   " JOIN PozDokPrzych PDP ON PDP.ID = PM.PozDokPrzychID JOIN PozTow ZT ON ZT.ID = PDP.PozTowID) ZQ"
                   " GROUP BY ZQ.PozTrID) Z ON Z.PozTrID = %1 AND %1 <> 0")
            .arg(liniaSprzedazy);
    }

    static QString gdzie(const QStringList &w) { return QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND ")); }

    void wydaniaNadzwyczajne(QStringList &w) const
    {
        // A null TypTransakcji is read as '1'. Left null, it would make the whole NOT null and
        // drop the document.
        if (!o.RNKorektyPZ)
            w << QStringLiteral("NOT (coalesce(NDR.TypTransakcji,'1') IN ('CK','HK'))");
        if (!o.MMMinus)
            w << QStringLiteral("NOT (coalesce(NDR.TypTransakcji,'1') = 'IW')");
        // Kind 18 enters the list for the two extraordinary choices as well. When it was not
        // chosen itself, only its CK, HK and IW documents stay, and the conditions above remove
        // those not asked for: with MMMinus alone just IW is left.
        if (!typ(18))
            w << QStringLiteral("(NDR.TypDok <> 18 OR coalesce(NDR.TypTransakcji,'1') IN ('CK','HK','IW'))");
    }

    // The kinds of the issue documents with their payment and
    // extraordinary-issue conditions.
    void listaWydan(QStringList &w, bool zFakturami) const
    {
        QList<int> typy;
        // p8 passes false because p1 counts the invoices; in s1 they come in here with the rest.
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

    // Shared by p1, p8 and s1. Conditions on NK need the matching join in nk. Lots are found
    // through PDR.PozTransakcID, and only with purchase values on, which is never so for s1.
    QString zNaglowkiem(const QString &nk, const QStringList &w) const
    {
        return kolumny(QStringLiteral("NDR"), ilosc(QStringLiteral("PDR")), brutto(QStringLiteral("PDR")),
                       vat(QStringLiteral("PDR")))
            + QStringLiteral(" FROM NaglDokRozch NDR JOIN PozDokRozch PDR ON NDR.ID = PDR.NaglDokRozchID"
                             " JOIN PozTow PT ON PDR.PozTowID = PT.ID")
            + grupaJoin() + nk + (zakup ? wycenaPartii(QStringLiteral("PDR.PozTransakcID")) : QString()) + gdzie(w)
            + grupowanie(QStringLiteral("NDR"));
    }

    // Single invoices with the lots their lines took.
    QString p1() const
    {
        // DotyczyTypDok 0 leaves out invoices based on delivery notes (3) or receipts (12). The
        // period is half-open: :pDataDo is the first moment after it.
        QStringList w{QStringLiteral("NDR.Data >= :pDataOd AND NDR.Data < :pDataDo"), QStringLiteral("NDR.TypDok = 1"),
                      QStringLiteral("coalesce(NDR.DotyczyTypDok,0) = 0"), kNumerowane};
        filtry(w, QStringLiteral("NDR"), true);
        kryteria(w);
        return zNaglowkiem(nk(QStringLiteral("NDR.ID")), w);
    }

    // The other issue documents with their lots; the customer as written.
    QString p8() const
    {
        QStringList w{QStringLiteral("NDR.Data >= :pDataOd AND NDR.Data < :pDataDo"), kNumerowane};
        listaWydan(w, false);
        if (o.KontrahentID != 0)
            w << QStringLiteral("NDR.KontrahID = :pKontrahentID");
        filtry(w, QStringLiteral("NDR"), false);
        kryteria(w);
        return zNaglowkiem({}, w);
    }

    // Invoices and the other issues in one branch, used without purchase values. listaWydan
    // chooses the kinds, rodzajeFV narrows the invoices and paragonyZFV may drop documents based
    // on receipts.
    QString s1() const
    {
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
        platnoscWZ(w, 29);
        filtry(w, QStringLiteral("NDR"), true);
        kryteria(w);
        QList<int> typy;
        // Each chosen kind brings its own corrections: 1 has 10 and 65, 38 has 39, 3 has 29 and 4
        // has 30.
        if (typ(1) || o.FVZbWZGotowka)
            typy << 10 << 65;
        if (typ(38))
            typy << 39;
        if (typ(3) || o.WZGotowka)
            typy << 29;
        if (typ(4))
            typy << 30;
        w << QStringLiteral("NDR.TypDok IN ") + lista(typy);
        // A line corrected from 10 to 8 counts -2; value and VAT work alike. A line with no
        // earlier one counts in full through coalesce; without it the difference would be null and
        // vanish from SUM.
        const QString q = QStringLiteral("(%1) - %2").arg(ilosc(QStringLiteral("PDR")), nz(QStringLiteral("(%1)").arg(ilosc(QStringLiteral("PDP")))));
        const QString g = QStringLiteral("(PDR.Kwota - coalesce(PDP.Kwota,0))::numeric/100");
        const QString t = QStringLiteral("%1 - %2").arg(vat(QStringLiteral("PDR")), nz(vat(QStringLiteral("PDP"))));
        // nk gets the ID of the corrected document, so a correction follows that document's latest
        // customer, and its own customer only when there is none.
        return kolumny(QStringLiteral("NDR"), q, g, t)
            + QStringLiteral(" FROM NaglDokRozch NDR JOIN PozDokRozch PDR ON NDR.ID = PDR.NaglDokRozchID"
                             " JOIN PozTow PT ON PDR.PozTowID = PT.ID LEFT JOIN PozDokRozch PDP ON PDR.DodID = PDP.ID")
            + grupaJoin() + nk(QStringLiteral("NDR.DotyczyDokID")) + gdzie(w) + grupowanie(QStringLiteral("NDR"));
    }

    // A receipt's customer is read from NaglTr. The inner join is the filter itself: lines of
    // other customers, or without such a row, drop out.
    QString klientParagonu(const QString &linia) const
    {
        if (o.KontrahentID == 0)
            return {};
        return QStringLiteral(" JOIN NaglTr NTR ON %1.NaglTrID = NTR.NaglTrID AND NTR.KontrahID = :pKontrahentID").arg(linia);
    }

    QString s3() const
    {
        QStringList w{QStringLiteral("PTS.Data >= :pDataOd AND PTS.Data < :pDataDo"),
                      QStringLiteral("PTS.TypDok IN (12, 31)")};
        if (!o.ParagonyZKtorychFV)
            w << QStringLiteral("coalesce(PTS.DokWtornyID,0) = 0");
        if (o.UzytkownikID != 0)
            w << QStringLiteral("PTS.UzytkownikID = :pUzytkownikID");
        kryteria(w);
        // Date, kind and user are tested on PozTrSprz, while the amounts come from the document
        // line linked by PozTransakcID; a receipt line without one is not counted.
        return kolumny({}, ilosc(QStringLiteral("PDR")), brutto(QStringLiteral("PDR")), vat(QStringLiteral("PDR")))
            + QStringLiteral(" FROM PozTrSprz PTS JOIN PozDokRozch PDR ON PTS.ID = PDR.PozTransakcID"
                             " JOIN PozTow PT ON PDR.PozTowID = PT.ID")
            + klientParagonu(QStringLiteral("PDR")) + grupaJoin()
            + (zakup ? wycenaPartii(QStringLiteral("PTS.ID")) : QString()) + gdzie(w) + grupowanie({});
    }

    // Receipt returns by the sale date of the returned receipt, negated.
    QString s4() const
    {
        QStringList w{QStringLiteral("NDR.DataSprzedazy >= :pDataOd AND NDR.DataSprzedazy < :pDataDo"),
                      QStringLiteral("NDR.TypDok = 17")};
        // With zNK false this adds the user condition only. The customer is tested by
        // klientParagonu on PDRP, the line of the returned receipt.
        filtry(w, QStringLiteral("NDR"), false);
        kryteria(w);
        // The minus lets the outer sum take returns off the sales of s3: 5 sold and 2 returned
        // leave 3.
        return kolumny({}, QStringLiteral("-(%1)").arg(ilosc(QStringLiteral("PDR"))),
                       QStringLiteral("-(%1)").arg(brutto(QStringLiteral("PDR"))),
                       QStringLiteral("-(%1)").arg(vat(QStringLiteral("PDR"))))
            + QStringLiteral(" FROM NaglDokRozch NDR JOIN PozDokRozch PDR ON NDR.ID = PDR.NaglDokRozchID"
                             " JOIN PozTow PT ON PDR.PozTowID = PT.ID JOIN PozDokRozch PDRP ON PDR.DodID = PDRP.ID")
            + klientParagonu(QStringLiteral("PDRP")) + grupaJoin() + gdzie(w) + grupowanie({});
    }

    QString zewnetrzne(const QStringList &galezie) const
    {
        // c and gr hold the same columns in a different order, since each column outside SUM has
        // to be in GROUP BY. A column added to one belongs in the other and in kolumny.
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
        // The dividing columns lead the order, so rows of one registration number, account, group
        // or type stand together. Criterion 6 needs none, having a single group.
        QStringList po;
        if (o.Kryterium == 2)
            po << QStringLiteral("NrRej");
        if (o.Kryterium == 9)
            po << QStringLiteral("KontoID");
        if (o.Kryterium == 4 || o.Kryterium == 5)
            po << QStringLiteral("GrupaNazwa");
        if (o.Kryterium == 7)
            po << QStringLiteral("TypPozTow");
        // True for all criteria but 0, 1 and 3, whose order is fixed: by name, by index and by
        // margin. Elsewhere Porzadek decides, except for 7, which sorts by type, then EAN when
        // shown, then ID.
        const bool wGrupie = !bezKolumnGrupy(o.Kryterium) || o.Kryterium == 8 || o.Kryterium == 10;
        // Marza is a column only with purchase values. TrybZakupu is true for Porzadek 2 and for
        // criterion 3, so it exists whenever this order is used.
        if (o.Kryterium == 3 || (wGrupie && o.Kryterium != 7 && o.Porzadek == 2))
            po << QStringLiteral("Marza DESC, PozTowNazwa, IndTow");
        else if (o.Kryterium == 1 || (wGrupie && o.Kryterium != 7 && o.Porzadek == 1))
            po << QStringLiteral("IndTow, PozTowNazwa");
        else if (o.Kryterium != 7)
            po << QStringLiteral("PozTowNazwa, IndTow");
        if (ean)
            po << QStringLiteral("EAN");
        // The ID settles the order of goods that share name and index.
        po << QStringLiteral("PozTowID");
        // Marza is net sale less net purchase: 123.00 gross with 23.00 VAT and 80.00 purchase
        // gives 20.00. Summing again is needed because the same goods can come from several
        // branches.
        const QString sumy = zakup
            ? QStringLiteral("SUM(Ilosc) Ilosc, SUM(VATWartSprz) VATWartSprz, SUM(SprzedazBrutto) SprzedazBrutto,"
                             " SUM(VATWartZak) VATWartZak, SUM(ZakupNetto) ZakupNetto,"
                             " SUM(SprzedazBrutto - VATWartSprz - ZakupNetto) Marza")
            : QStringLiteral("SUM(Ilosc) Ilosc, SUM(VATWartSprz) VATWartSprz, SUM(SprzedazBrutto) SprzedazBrutto");
        // Goods whose sales and returns cancel out are left off; one total other than 0 is enough
        // to keep the row.
        const QString having = zakup
            ? QStringLiteral("(SUM(Ilosc) <> 0) OR (SUM(SprzedazBrutto) <> 0) OR (SUM(ZakupNetto) <> 0)")
            : QStringLiteral("(SUM(Ilosc) <> 0) OR (SUM(SprzedazBrutto) <> 0)");
        // A plain UNION would merge equal rows of two branches and lose sales.
        return QStringLiteral("SELECT %1, %2 FROM (\n%3\n) MS GROUP BY %4 HAVING %5 ORDER BY %6")
            .arg(kol, sumy, galezie.join(QStringLiteral("\nUNION ALL\n")), gr.join(QStringLiteral(", ")), having,
                 po.join(QStringLiteral(", ")));
    }

    const TPSMatSprz &o;
    const bool ean;
    const bool zakup;
};

} // namespace

bool TrybZakupu(const TPSMatSprz &o)
{
    // Ordering by margin switches purchase values on even when no such column was asked for.
    // Budowa's columns and the choice of branches both rest on this answer.
    return o.Zakup || o.Marza || o.Porzadek == 2 || o.Kryterium == 3;
}

QDateTime KoniecOkresu(const QDateTime &dataDo)
{
    // The queries compare with <, so the fraction is dropped and a second added: 23:59:59 becomes
    // 00:00:00 of the next day, and a sale at 23:59:59.5 still counts.
    QDateTime koniec = dataDo;
    koniec.setTime(QTime(dataDo.time().hour(), dataDo.time().minute(), dataDo.time().second()));
    return koniec.addSecs(1);
}

// TekstZapytaniaMatSprz does not consult the station itself; it takes the EAN choice as an
// argument.
bool KolumnyEANStacji()
{
    return StationVars().Rodzaj == 0;
}

// Works on the options alone, without the database. A refusal returns nullopt and puts its text in
// blad when one is given.
std::optional<TekstMatSprz> TekstZapytaniaMatSprz(const TPSMatSprz &o, bool kolumnyEAN, QString *blad)
{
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
    if (TrybZakupu(o)) {
        // p1 covers only single invoices without a base document and p8 no invoices at all.
        // Choices that need more are refused, since leaving them out silently would give totals
        // that are too low.
        const bool faktury = b.typ(1) || o.FVZbWZGotowka;
        const bool zbiorcze = faktury && ((o.RodzajeFV & 2) || o.FVZbWZGotowka);
        const bool zParagonow = faktury && (o.RodzajeFV & 1) && !o.ParagonyZKtorychFV;
        if (o.Korekty || zbiorcze || zParagonow)
            return odmow(kZakupNiedostepny);
        if (faktury && (o.RodzajeFV & 1))
            galezie << b.p1();
        if (b.typ(38) || b.typ(3) || b.typ(4) || b.typ(18) || b.typ(47) || b.typ(64) || o.WZGotowka || o.RNKorektyPZ
            || o.MMMinus)
            galezie << b.p8();
        if (b.typ(12))
            galezie << b.s3();
    } else {
        const bool wydania = b.typ(38) || b.typ(1) || b.typ(3) || b.typ(4) || b.typ(18) || b.typ(47) || b.typ(64)
            || o.FVZbWZGotowka || o.WZGotowka || o.RNKorektyPZ || o.MMMinus;
        if (wydania) {
            galezie << b.s1();
            // Kinds 18, 47 and 64 have no corrections in s2, so on their own they do not bring
            // that branch in.
            const bool korygowane = b.typ(1) || o.FVZbWZGotowka || b.typ(38) || b.typ(3) || o.WZGotowka || b.typ(4);
            if (o.Korekty && korygowane)
                galezie << b.s2();
        }
        if (b.typ(12)) {
            galezie << b.s3();
            if (o.Korekty)
                galezie << b.s4();
        }
    }
    // Reached when something was chosen but no branch serves it, such as kind 1 alone with
    // RodzajeFV 0 and purchase values on.
    if (galezie.isEmpty())
        return odmow(kBrakTypow);

    TekstMatSprz t;
    t.sql = b.zewnetrzne(galezie);
    t.parametry << qMakePair(QStringLiteral(":pDataOd"), QVariant(o.DataOd))
                << qMakePair(QStringLiteral(":pDataDo"), QVariant(KoniecOkresu(o.DataDo)));
    // The conditions from here on mirror those in kryteria, filtry, p8, s3 and klientParagonu, so
    // that a parameter is bound only when the text has its placeholder. Both sides have to change
    // together.
    if (o.Kryterium == 5 || o.Kryterium == 6 || o.Kryterium == 8)
        t.parametry << qMakePair(QStringLiteral(":pKryteriumData"), QVariant(o.KryteriumData));
    if (o.Kryterium == 7)
        t.parametry << qMakePair(QStringLiteral(":pTypPozTow"), QVariant(qint32(o.TypPozTow)));
    if (o.KontrahentID != 0)
        t.parametry << qMakePair(QStringLiteral(":pKontrahentID"), QVariant(o.KontrahentID));
    if (o.UzytkownikID != 0)
        t.parametry << qMakePair(QStringLiteral(":pUzytkownikID"), QVariant(o.UzytkownikID));
    // The goods travel apart from the other parameters because they are bound as an array for ANY.
    if (o.Kryterium == 10)
        t.towary = o.WybraneTowary;
    return t;
}

std::unique_ptr<db::SqlQuery> UtworzZapytanieMatSprz(const TPSMatSprz &o, const QSqlDatabase &db,
                                                     bool kolumnyEAN, QString *blad)
{
    const auto tekst = TekstZapytaniaMatSprz(o, kolumnyEAN, blad);
    // blad already holds the reason. Database errors raise from run, so a null result means a
    // refusal.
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
    // PostgreSQL folds unquoted aliases to lower case, hence the comparison without regard to
    // case. A column the options left out of the query leaves its field at the initial value.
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
    // zewnetrzne adds the three purchase columns together, so one test stands for all of them.
    if (jest("ZakupNetto")) {
        w.VATWartZak = q.currency(QStringLiteral("VATWartZak"));
        w.ZakupNetto = q.currency(QStringLiteral("ZakupNetto"));
        w.Marza = q.currency(QStringLiteral("Marza"));
    }
    return w;
}

} // namespace vask::statements
