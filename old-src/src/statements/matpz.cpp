/*
 * Builds and prints a statement of goods received, valued at purchase and sale prices with
 * margins, grouped by kind of goods. The options record becomes one SQL text: up to three branches
 * (receipt lines, quantity corrections, composite goods sold) joined by union all and summed by an
 * outer select. The print source takes its options in SetParams, runs the query in Open, then
 * steps through rows and groups in NextBlockRecord while TekstPola turns field numbers into text.
 * Rows must arrive sorted by kind, because a change of kind is what ends a group.
 * RegisterMatPZPrint has to run before the three templates can be found by their numbers.
 */
#include "statements/matpz.h"

#include "contractors/sellerblocks.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/doctexts.h"
#include "statements/matsprz.h"

#include <QDate>

#include <mutex>
#include <stdexcept>

namespace vask::statements {

namespace {

const QString kSekcja = QStringLiteral("PTWMatPZ");

// Looks a text up in this print's section of the language manager; with no manager the built-in
// text is returned, so headings still print.
QString T(const char *klucz, const char *domyslny)
{
    const QString d = QString::fromUtf8(domyslny);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(kSekcja, QString::fromLatin1(klucz), d) : d;
}

// Quantities of fuel (kind exactly 1) are kept in hundredths.
#define MPZ_Q(kol) "(case when PT.TypPozTow = 1 then (" kol ") / 100.0 else (" kol ") end)"
// Prices are kept in hundredths; dividing by 100.0 rather than 100 keeps the fraction even when
// the column is an integer.
#define MPZ_S "coalesce(PDP.CenaSprzed, 0) / 100.0 as s"
// VAT is kept in hundredths of a percent and becomes a fraction here: 2300 gives v = 0.23, while
// the VATProcent column of kKlucze shows the same value as 23.
#define MPZ_V "coalesce(PDP.VATProcent, 0) / 10000.0 as v"
// Purchase units per sale unit; a line without a sale quantity has none.
#define MPZ_JEDN "coalesce(PDP.Ilosc / nullif(PDP.IloscSprz, 0), 0)"

// Opens the inner select of each branch and ends in a comma, so the branch must go on with its own
// columns, such as q, s and v.
const char *const kKlucze =
    "select PT.TypPozTow, PT.Nazwa as PTNazwa, PT.IndTow as PTIndeks,"
    " coalesce(PDP.VATProcent, 0) / 100.0 as VATProcent, MS.NazwaSkr as JMSNazwa, ";

// The outer select of a branch starts with these names. Union all matches columns by position, so
// the three miary functions must list their columns in one common order.
const char *const kKolumnyMiar =
    "TypPozTow, PTNazwa, PTIndeks, VATProcent, JMSNazwa, ";

// The value columns of one line from its unit cost c, quantity q, unit sale
// price s and VAT fraction v; a margin's net part is rounded or not.
QString miaryKosztu(bool marzaNettoZaokraglona)
{
    // With c = 2, q = 10, s = 3.69 and v = 0.23 the sale is 36.90 gross and 30.00 net, the cost
    // 20.0000, and the net margin 10.00. The forms differ once the cost has more than two
    // decimals: a cost of 1.2345 against 30.00 net gives 28.77 rounded and 28.7655 unrounded.
    const QString marzaNetto = marzaNettoZaokraglona
        ? QStringLiteral("round(round(round(q * s, 2) / (1 + v), 2) - round(c * q, 4), 2)")
        : QStringLiteral("(round(round(q * s, 2) / (1 + v), 2) - round(c * q, 4))");
    return QLatin1String(kKolumnyMiar)
        + QStringLiteral("round(c, 3) as CZJS, q as IloscJS, round(c * q, 4) as ZakNetto, round(round(c * q, 4) * v, 2) as ZakVAT,"
                         " round(q * s, 2) as SprzBrutto, round(round(q * s, 2) / (1 + v) * v, 2) as SprzVAT,"
                         " round(round(q * s, 2) - round(c * q * (1 + v), 4), 2) as MarzaBrutto, ")
        + marzaNetto + QStringLiteral(" as MarzaNetto");
}

// The same from the purchase value p of the line (or its change) and the
// unit cost column czjs worked out by the branch.
QString miaryWartosci(bool czjsZero)
{
    // CZJS is part of the outer grouping, so the constant 0 lets lines of one article and unit
    // fall into one row whatever their cost. The value p already covers the whole line and is not
    // multiplied by q.
    return QLatin1String(kKolumnyMiar) + (czjsZero ? QStringLiteral("0") : QStringLiteral("czjs"))
        + QStringLiteral(" as CZJS, q as IloscJS, p as ZakNetto, round(p * v, 2) as ZakVAT,"
                         " round(q * s, 2) as SprzBrutto, round(round(q * s, 2) / (1 + v) * v, 2) as SprzVAT,"
                         " round(round(q * s, 2) - round(p * (1 + v), 4), 2) as MarzaBrutto,"
                         " round(round(round(q * s, 2) / (1 + v), 2) - p, 2) as MarzaNetto");
}

// The composite goods sold: quantity t taken from a lot at the lot's
// purchase value u a sale unit.
QString miaryZlozonych(bool czjsZero)
{
    // With t = 2, u = 5, s = 12.30 and v = 0.23 the cost is 10.00 plus 2.30 VAT and the sale 24.60
    // with 4.60 VAT inside, so the gross margin is 12.30 and the net margin 10.00. Each term is
    // rounded before the subtraction, so the margins agree with the printed columns.
    return QLatin1String(kKolumnyMiar) + (czjsZero ? QStringLiteral("0") : QStringLiteral("u"))
        + QStringLiteral(" as CZJS, t as IloscJS, round(t * u, 2) as ZakNetto, round(t * u * v, 2) as ZakVAT,"
                         " round(t * s, 2) as SprzBrutto, round(t * s / (1 + v) * v, 2) as SprzVAT,"
                         " round(t * s, 2) - round(t * u, 2) - round(t * u * v, 2) as MarzaBrutto,"
                         " round(t * s, 2) - round(t * s / (1 + v) * v, 2) - round(t * u, 2) as MarzaNetto");
}

// The period is half open: a document dated exactly at :DataDo is left out. This piece brings the
// "where", so the pieces that start with "and" must follow it.
const char *const kOkresNDP = " where NDP.Data >= :DataOd and NDP.Data < :DataDo";
// Any branch that adds this clause needs :KontrahID bound; zbuduj reports that through the
// dostawca flag.
const char *const kDostawca = " and NDP.KontrahID = :KontrahID";
// The parameter is a mask of kinds, and a line passes when it shares at least one bit with it: a
// mask of 3 lets kinds 1 and 2 through.
const char *const kRodzajTowaru = " and VXL_BIT_AND(PT.TypPozTow, :TypPozTow) <> 0";
// The unit cost after the price corrections; a line corrected to nothing
// keeps its own price.
const char *const kKosztPoKorektach =
    "case when coalesce(PDP.IloscPoKSprz, 0) = 0 then coalesce(PDP.CenaJed, 0) / 100.0"
    " else coalesce(PDP.ZakupNetto, 0) / " MPZ_Q("PDP.IloscPoKSprz") " end as c";
// The quantity the issue line of a quantity correction took from the lots
// of the corrected receipt line.
const char *const kZwrot =
    " (select sum(PTPM.Ilosc) as Ilosc from PozDokRozch PDR join PozTrSprz PTR on PTR.ID = PDR.PozTransakcID"
    " join PozTrPozMag PTPM on PTPM.PozTrID = PTR.ID join PozMag PM on PM.ID = PTPM.PozMagID"
    " where PDR.ID = %1.PozDokRozchID and PM.PozDokPrzychID = %1.PozDokPrzychID) PR on true";

// What shapes the SQL besides the options record: the quantity variant, the choice between the two
// outer selects, and the parsed correction categories. The defaults describe the manager's form
// with no category filter.
struct TGalezie
{
    bool ilosciowy = false;
    bool kierownik = true;
    QList<qint32> kategorie;
};

// At least one of PZ, PNKor, PNInw and MM must be set, or the brackets stay empty and the SQL is
// invalid; zbuduj calls galazA only in that case.
QString filtrDokumentow(const TPSWMatPZ &o)
{
    QStringList czesci;
    if (o.PZ)
        czesci << QStringLiteral("NDP.TypDok = 5");
    if (o.PNKor || o.PNInw || o.MM) {
        // Type 19 is split by TypTransakcji: 'MP' belongs to PNInw, 'IP' to MM, and the rest, null
        // included, to PNKor. Each unset option removes its own share. With PNInw alone the
        // conditions read "not 'IP'" and "in ('IP', 'MP')", which leaves 'MP'.
        QString pn = QStringLiteral("(NDP.TypDok = 19");
        if (!o.PNInw)
            pn += QStringLiteral(" and coalesce(NDP.TypTransakcji, '') <> 'MP'");
        if (!o.MM)
            pn += QStringLiteral(" and coalesce(NDP.TypTransakcji, '') <> 'IP'");
        if (!o.PNKor)
            pn += QStringLiteral(" and NDP.TypTransakcji in ('IP', 'MP')");
        czesci << pn + QLatin1Char(')');
    }
    return QStringLiteral(" and (") + czesci.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Receipt lines of the period in one of two valuations. With price corrections on, a line is worth
// its quantity times the corrected unit cost; otherwise it keeps the value it had before its first
// correction, and galazB can add the changes as rows of their own.
QString galazA(const TPSWMatPZ &o, const TGalezie &g)
{
    // The quantity variant ignores KorektaCeny here as well, since its builder can be called
    // directly with an options record that still has it set.
    const bool poKorektach = o.KorektaCeny && !g.ilosciowy;
    QString s = QStringLiteral("select ") + (poKorektach ? miaryKosztu(true) : miaryWartosci(g.ilosciowy))
        + QStringLiteral(" from (") + QLatin1String(kKlucze) + QStringLiteral(MPZ_Q("coalesce(PDP.IloscSprz, 0)"))
        + QStringLiteral(" as q, " MPZ_S ", " MPZ_V ", ");
    if (poKorektach) {
        s += QLatin1String(kKosztPoKorektach);
    } else {
        // K: the line's values before all its corrections, those its earliest
        // correction recorded.
        s += QStringLiteral("coalesce(K.ZakupNetto, PDP.ZakupNetto, 0) as p,"
                            " round(coalesce(K.CenaZakupu, coalesce(PDP.CenaJed, 0) / 100.0) * " MPZ_JEDN ", 3) as czjs");
    }
    s += QStringLiteral(" from NaglDokPrzych NDP join PozDokPrzych PDP on PDP.NaglDokPrzychID = NDP.ID"
                        " join PozTow PT on PT.ID = PDP.PozTowID ");
    // The left join keeps a line whose unit is not in Miary, with an empty unit name; the plain
    // join lists only lines that have one.
    s += poKorektach ? QStringLiteral("left join") : QStringLiteral("join");
    s += QStringLiteral(" Miary MS on MS.ID = PDP.JedSprzID");
    // The K used in the select list above exists only in this valuation. The date, then the ID,
    // picks the earliest correction, and "left join ... on true" keeps lines that were never
    // corrected, for which coalesce falls back to the line's own values.
    if (!poKorektach)
        s += QStringLiteral(" left join lateral (select PKP.ZakupNetto, PKP.CenaZakupu from PozKorPrzych PKP"
                            " join NaglKorPrzych NKP on NKP.NaglKorPrzychID = PKP.NaglKorPrzychID"
                            " where PKP.PozDokPrzychID = PDP.ID order by NKP.Data, NKP.NaglKorPrzychID limit 1) K on true");
    s += QLatin1String(kOkresNDP) + filtrDokumentow(o);
    if (o.KontrahID != 0)
        s += QLatin1String(kDostawca);
    // The categories narrow the PN of corrections only; a document of two
    // chosen categories counts once.
    if (!g.kategorie.isEmpty())
        s += QStringLiteral(" and (not (NDP.TypDok = 19 and coalesce(NDP.TypTransakcji, '') <> 'IP')"
                            " or exists (select 1 from Doc_In_Corr_Dict CD where CD.Doc_Id = NDP.ID"
                            " and CD.Doc_Dict_ID = any(:Kategorie::int[])))");
    // Closes the inner select opened in the first statement and names it X; PostgreSQL versions
    // that require an alias for a derived table would refuse it without one.
    return s + QLatin1String(kRodzajTowaru) + QStringLiteral(") X");
}

// Corrections dated in the period, with the quantity negated because goods left the lots. In the
// second form a line now worth 80, whose two corrections recorded 100 and 90, gives -10 and -10;
// added to the 100 that galazA takes from the earliest record, this comes to 80. Rows with no
// quantity are filtered out at the end of that form.
QString galazB(const TPSWMatPZ &o, const TGalezie &g)
{
    const QString dostawca = o.KontrahID != 0 ? QLatin1String(kDostawca) : QString();
    // Here galazA values receipts at the corrected cost, so this form uses the same cost
    // expression and counts only the quantity taken out: 3 units at 2.00 give -3 and -6.00.
    if (o.KorektaCeny && !g.ilosciowy) {
        return QStringLiteral("select ") + miaryKosztu(false) + QStringLiteral(" from (")
            + QLatin1String(kKlucze) + QStringLiteral("-" MPZ_Q("PR.Ilosc") " as q, " MPZ_S ", " MPZ_V ", ")
            + QLatin1String(kKosztPoKorektach)
            + QStringLiteral(" from NaglKorPrzych NKP join PozKorPrzych PKP on PKP.NaglKorPrzychID = NKP.NaglKorPrzychID"
                             " join PozDokPrzych PDP on PDP.ID = PKP.PozDokPrzychID"
                             " join NaglDokPrzych NDP on NDP.ID = PDP.NaglDokPrzychID"
                             " join PozTow PT on PT.ID = PDP.PozTowID left join Miary MS on MS.ID = PDP.JedSprzID"
                             " join lateral")
            + QString::fromLatin1(kZwrot).arg(QStringLiteral("PKP"))
            + QStringLiteral(" where NKP.Data >= :DataOd and NKP.Data < :DataDo and PR.Ilosc is not null") + dostawca
            + QLatin1String(kRodzajTowaru) + QStringLiteral(") X");
    }
    // One row per correction line; its value change d is the next
    // correction's record of the line (the line's current value after the
    // last) less its own, taken over every correction of the line.
    return QStringLiteral("select ") + miaryWartosci(g.ilosciowy) + QStringLiteral(" from (")
        + QLatin1String(kKlucze)
        + QStringLiteral(
              "-" MPZ_Q("coalesce(PR.Ilosc, 0)") " as q, " MPZ_S ", " MPZ_V ","
              " case when W.JestNast then coalesce(W.NastZakupNetto, 0) else coalesce(PDP.ZakupNetto, 0) end"
              " - coalesce(W.ZakupNetto, 0) as p,"
              " round(coalesce(case when not W.JestNast then coalesce(PDP.CenaJed, 0) / 100.0"
              " when coalesce(W.NastIloscPrzedK, 0) = 0 then W.NastCenaZakupu"
              " else W.NastZakupNetto / W.NastIloscPrzedK end, 0) * " MPZ_JEDN ", 3) as czjs"
              " from (select PKP.PozDokPrzychID, PKP.PozDokRozchID, PKP.ZakupNetto, NKP.Data,"
              " lead(PKP.ZakupNetto) over w as NastZakupNetto, lead(PKP.CenaZakupu) over w as NastCenaZakupu,"
              " lead(PKP.IloscPrzedK) over w as NastIloscPrzedK, lead(PKP.ID) over w is not null as JestNast"
              " from PozKorPrzych PKP join NaglKorPrzych NKP on NKP.NaglKorPrzychID = PKP.NaglKorPrzychID"
              " where PKP.PozDokPrzychID in (select PKO.PozDokPrzychID from PozKorPrzych PKO"
              " join NaglKorPrzych NKO on NKO.NaglKorPrzychID = PKO.NaglKorPrzychID"
              " where NKO.Data >= :DataOd and NKO.Data < :DataDo)"
              " window w as (partition by PKP.PozDokPrzychID order by NKP.Data, NKP.NaglKorPrzychID, PKP.ID)) W"
              " join PozDokPrzych PDP on PDP.ID = W.PozDokPrzychID join NaglDokPrzych NDP on NDP.ID = PDP.NaglDokPrzychID"
              " join PozTow PT on PT.ID = PDP.PozTowID join Miary MS on MS.ID = PDP.JedSprzID left join lateral")
        + QString::fromLatin1(kZwrot).arg(QStringLiteral("W"))
        + QStringLiteral(" where W.Data >= :DataOd and W.Data < :DataDo") + dostawca + QLatin1String(kRodzajTowaru)
        + QStringLiteral(") X where q <> 0");
}

// No supplier, document or category clause: composite goods are made at
// the station.
QString galazC(const TGalezie &g)
{
    // Sold quantities are traced through the lots back to their receipt lines, and the period
    // applies to the sale date, not the receipt date. The quantity needs no MPZ_Q because the kind
    // is fixed at 128, not 1. The mask still applies, so without bit 128 in TypPozTow the branch
    // returns nothing.
    return QStringLiteral("select ") + miaryZlozonych(g.ilosciowy) + QStringLiteral(" from (")
        + QLatin1String(kKlucze)
        + QStringLiteral("coalesce(PTPM.Ilosc, 0) as t, " MPZ_S ", " MPZ_V ","
                         " coalesce(PDP.ZakupNetto / nullif(PDP.IloscSprz, 0), 0) as u"
                         " from PozTrSprz PTR join PozTrPozMag PTPM on PTPM.PozTrID = PTR.ID"
                         " join PozMag PM on PM.ID = PTPM.PozMagID join PozDokPrzych PDP on PDP.ID = PM.PozDokPrzychID"
                         " join PozTow PT on PT.ID = PDP.PozTowID left join Miary MS on MS.ID = PDP.JedSprzID"
                         " where PTR.Data >= :DataOd and PTR.Data < :DataDo and PTR.TypDok in (12, 31, 1)"
                         " and PT.TypPozTow = 128")
        + QLatin1String(kRodzajTowaru) + QStringLiteral(") X");
}

// Joins the chosen branches and wraps them in the outer select. Both outer selects must supply all
// the column names the print source reads, so columns a form does not sum are filled with
// constants.
TZapytanieMatPZ zbuduj(const TPSWMatPZ &o, const TGalezie &g)
{
    QStringList galezie;
    if (o.PZ || o.PNKor || o.PNInw || o.MM)
        galezie << galazA(o, g);
    if (o.KorektaIlosci)
        galezie << galazB(o, g);
    if (o.TowaryZlozone)
        galezie << galazC(g);
    // No branch means there is nothing to put inside the brackets of the outer select, so the
    // choice is refused before any SQL is built.
    if (galezie.isEmpty())
        throw std::invalid_argument("Musisz wybrać przynajmniej jeden typ dokumentu !");

    TZapytanieMatPZ z;
    const QString klucz = QStringLiteral("TypPozTow, PTNazwa, PTIndeks, VATProcent");
    if (g.kierownik) {
        z.sql = QStringLiteral("select ") + klucz
            + QStringLiteral(", JMSNazwa, CZJS, sum(IloscJS) as IloscJS, sum(ZakNetto) as ZakNetto, 0 as ZakVAT,"
                             " sum(SprzBrutto) as SprzBrutto, 0 as SprzVAT, sum(MarzaBrutto) as MarzaBrutto,"
                             " 0 as MarzaNetto from\n(\n");
    } else {
        // This form groups without the unit and the unit cost, so one article may combine lines in
        // different units; unit name, cost and quantity are therefore constants and only the money
        // columns are summed.
        z.sql = QStringLiteral("select ") + klucz
            + QStringLiteral(", 'BRAK' as JMSNazwa, 0 as CZJS, 0 as IloscJS, sum(ZakVAT) as ZakVAT,"
                             " sum(SprzVAT) as SprzVAT, sum(MarzaNetto) as MarzaNetto, sum(ZakNetto) as ZakNetto,"
                             " sum(SprzBrutto) as SprzBrutto, sum(MarzaBrutto) as MarzaBrutto from\n(\n");
    }
    // Union all keeps equal rows. A plain union would merge two identical lines of 10.00 into one
    // and lose 10.00 from the sums.
    z.sql += galezie.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\n) M\n");
    // The sort key starts with TypPozTow, which the print source relies on to keep each kind in
    // one run of rows. The quantity variant leaves CZJS out of the order because it is 0
    // throughout.
    if (g.kierownik)
        z.sql += QStringLiteral("group by ") + klucz + QStringLiteral(", JMSNazwa, CZJS order by ") + klucz
            + (g.ilosciowy ? QStringLiteral(", JMSNazwa") : QStringLiteral(", JMSNazwa, CZJS"));
    else
        z.sql += QStringLiteral("group by ") + klucz + QStringLiteral(" order by ") + klucz;
    // Branch C has no supplier clause, so with composite goods alone the SQL holds no :KontrahID
    // and nothing may be bound to it.
    z.dostawca = o.KontrahID != 0 && (o.PZ || o.PNKor || o.PNInw || o.MM || o.KorektaIlosci);
    z.kategorie = g.kategorie;
    return z;
}

// A static inside a function is created on first use, so the order in which source files are
// initialised does not matter.
QSqlDatabase &sesjaZastepczaMatPZ()
{
    static QSqlDatabase db;
    return db;
}

QSqlDatabase sesjaMatPZ()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : sesjaZastepczaMatPZ();
}

// Creates the source, the image and the token list for one template and hands them out through the
// reference parameters, keeping no pointer itself. The three templates share MATPZ.TOK, so a
// change to a field number in TekstPola affects them all.
quint16 szablonMatPZ(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    const QString plik = id == WydrukMatPZKierownik ? QStringLiteral("MATPZKIE.IMA")
        : id == WydrukMatPZKsiegowa                 ? QStringLiteral("MATPZKS.IMA")
                                                    : QStringLiteral("MATPZKIE_ilosc.IMA");
    const QString prefiks = QStringLiteral(":/vask/templates/");
    // The manager's and the accounting templates use one source class; which outer select they get
    // depends on TypWydruku in the options, not on the template number, so the two must be set to
    // match.
    if (id == WydrukMatPZIlosc)
        s = new TPrnSourceWMatPZIlosc(id, c.Printer);
    else
        s = new TPrnSourceWMatPZ(id, c.Printer);
    // The source has to exist before the tokens, whose constructor receives it.
    image = new TTextFileLines(PTFileOrBuiltIn(plik, prefiks));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("MATPZ.TOK"), prefiks));
    return 0;
}

QString kwota(Currency c, const char *wzor)
{
    return numtext::formatCurrency(c, QString::fromLatin1(wzor));
}

} // namespace

// "3, 7,,12" gives 3, 7 and 12. Only truly empty parts are skipped: a part holding just a space is
// trimmed to nothing, fails to convert and throws, as does any text that is not a number. An empty
// list means no category filter.
QList<qint32> IdKategoriiMatPZ(const QString &lista)
{
    QList<qint32> ids;
    for (const QString &s : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 id = s.trimmed().toInt(&ok);
        if (!ok)
            throw std::invalid_argument(
                QStringLiteral("Niepoprawny identyfikator kategorii korekty: \"%1\"").arg(s.trimmed()).toStdString());
        ids.append(id);
    }
    return ids;
}

TZapytanieMatPZ UtworzZapytanieMatPZ(const TPSWMatPZ &o)
{
    TGalezie g;
    // Only the value 2 selects the accounting form; any other value gives the manager's form.
    g.kierownik = o.TypWydruku != 2;
    g.kategorie = IdKategoriiMatPZ(o.KorektyID);
    return zbuduj(o, g);
}

// KorektyID is not read here, so even a malformed list cannot fail this variant, and the other
// settings keep the TGalezie defaults.
TZapytanieMatPZ UtworzZapytanieMatPZIlosc(const TPSWMatPZ &o)
{
    TGalezie g;
    g.ilosciowy = true;
    return zbuduj(o, g);
}

// The query comes back already run but before its first row, so the caller must call next() before
// reading a column. Errors from building the SQL pass through to the caller.
std::unique_ptr<db::SqlQuery> TdmWMatPZ::OtworzMatPZ(const TPSWMatPZ &o) const
{
    const TZapytanieMatPZ z = zapytanie(o);
    auto q = std::make_unique<db::SqlQuery>(m_db, z.sql);
    q->bind(QStringLiteral(":DataOd"), o.DataOD).bind(QStringLiteral(":DataDo"), KoniecOkresu(o.DataDO));
    q->bind(QStringLiteral(":TypPozTow"), o.TypPozTow);
    // Bound under the same condition under which the clause was written into the SQL.
    if (z.dostawca)
        q->bind(QStringLiteral(":KontrahID"), o.KontrahID);
    if (!z.kategorie.isEmpty())
        q->bindArray(QStringLiteral(":Kategorie"), z.kategorie);
    q->run();
    return q;
}

QString TdmWMatPZ::NazwaKontrahenta(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral("SELECT * FROM KONTRAHENT WHERE ID = :ID"));
    q.bind(QStringLiteral(":ID"), id).run();
    return q.next() ? q.text(QStringLiteral("Nazwa")) : QString();
}

// Names come back in alphabetical order, not in the order of the IDs; an ID with no dictionary
// entry adds nothing.
QStringList TdmWMatPZ::NazwyKategorii(const QList<qint32> &ids) const
{
    db::SqlQuery q(m_db, QStringLiteral("select Name from Corr_Dict where Id = any(:pIds) order by Name"));
    q.bindArray(QStringLiteral(":pIds"), ids).run();
    QStringList nazwy;
    while (q.next())
        nazwy.append(q.text(QStringLiteral("Name")));
    return nazwy;
}

void UstawSesjeMatPZ(const QSqlDatabase &db)
{
    sesjaZastepczaMatPZ() = db;
}

void RegisterMatPZPrint()
{
    static std::once_flag once;
    // Repeated calls, also from several threads, register the templates once.
    std::call_once(once, [] {
        for (quint16 id : {WydrukMatPZKierownik, WydrukMatPZKsiegowa, WydrukMatPZIlosc})
            RegisterPrintTemp(id, szablonMatPZ);
    });
}

// ---- the data source

TPrnSourceWMatPZ::TSumy &TPrnSourceWMatPZ::TSumy::operator+=(const TSumy &o)
{
    ZakNetto += o.ZakNetto;
    ZakVAT += o.ZakVAT;
    SprzBrutto += o.SprzBrutto;
    SprzVAT += o.SprzVAT;
    MarzaBrutto += o.MarzaBrutto;
    MarzaNetto += o.MarzaNetto;
    return *this;
}

TPrnSourceWMatPZ::~TPrnSourceWMatPZ() = default;

// The pointer carries no type, so the caller must pass a TPSWMatPZ. It is copied, which means
// later changes to the caller's record do not reach the print; null is refused and leaves the
// earlier options in place.
bool TPrnSourceWMatPZ::SetParams(void *record)
{
    if (!record)
        return false;
    m_o = *static_cast<const TPSWMatPZ *>(record);
    m_o.DlaKierownikaTylkoIlosci = false;
    return true;
}

bool TPrnSourceWMatPZIlosc::SetParams(void *record)
{
    if (!TPrnSourceWMatPZ::SetParams(record))
        return false;
    // Clearing these in the copy also keeps price corrections out of the printed list of document
    // types, which is made from the same options.
    m_o.KorektaCeny = false;
    m_o.KorektyID.clear();
    return true;
}

std::unique_ptr<TdmWMatPZ> TPrnSourceWMatPZ::utworzDM(const QSqlDatabase &db) const
{
    return std::make_unique<TdmWMatPZ>(db);
}

// Open asks this method for its data module, so the quantity print can change the query while
// grouping and summing stay shared.
std::unique_ptr<TdmWMatPZ> TPrnSourceWMatPZIlosc::utworzDM(const QSqlDatabase &db) const
{
    return std::make_unique<TdmWMatPZilosciowy>(db);
}

TPrnSourceWMatPZ::TSumy TPrnSourceWMatPZ::wiersz() const
{
    TSumy s;
    // Past the last row, or in an empty period, the sums are zero and the query is not touched.
    if (!m_jest)
        return s;
    const auto c = [&](const char *k) { return m_q->currency(QString::fromLatin1(k)); };
    s.ZakNetto = c("ZakNetto");
    s.ZakVAT = c("ZakVAT");
    s.SprzBrutto = c("SprzBrutto");
    s.SprzVAT = c("SprzVAT");
    s.MarzaBrutto = c("MarzaBrutto");
    s.MarzaNetto = c("MarzaNetto");
    return s;
}

qint32 TPrnSourceWMatPZ::typWiersza() const
{
    return m_jest ? qint32(m_q->integer(QStringLiteral("TypPozTow"))) : 0;
}

// The current row both names the group and starts its sums, so NextBlockRecord adds only the rows
// after it. The kind is cut to 16 bits here and in the comparison there; both must use the same
// mask.
void TPrnSourceWMatPZ::otworzGrupe()
{
    m_typGrupy = typWiersza() & 0xFFFF;
    m_grupa = wiersz();
}

void TPrnSourceWMatPZ::Open()
{
    m_lp = 1;
    m_grupa = m_razem = {};
    m_dm = utworzDM(sesjaMatPZ());
    m_q = m_dm->OtworzMatPZ(m_o);
    // The first row opens the first group, also when there is none: an
    // empty period prints one group of kind 0 with zero sums.
    m_jest = m_q->next();
    otworzGrupe();
}

void TPrnSourceWMatPZ::Close()
{
    // The query goes before the data module that opened it.
    m_q.reset();
    m_dm.reset();
}

// Returns true when a block has no further record. For kinds 1, 1, 2 with net purchases 10, 20, 5,
// Open starts a group at 10 and block 2 raises it to 30, then stops at kind 2. Block 1 moves 30 to
// the total and opens a group at 5; after the next stop the total is 35 and block 1 ends.
bool TPrnSourceWMatPZ::NextBlockRecord(const TBlockToken &token)
{
    if (IsBlock(token, 1)) {
        m_razem += m_grupa;
        if (!m_jest)
            return true;
        otworzGrupe();
        return false;
    }
    if (IsBlock(token, 2)) {
        m_jest = m_q && m_q->next();
        // The row that ended the group is already the current one, yet m_grupa is left alone so
        // the group's footer can print its sums; block 1 then picks that row up without another
        // next().
        if (!m_jest || (typWiersza() & 0xFFFF) != m_typGrupy)
            return true;
        m_grupa += wiersz();
        return false;
    }
    return true;
}

// Lists the kinds set in the mask, each after a space: 3 gives " Paliwa Artykuły" with the
// built-in texts. The quantity print leaves out bit 32 and takes the text for bit 128
// untranslated.
QString TPrnSourceWMatPZ::rodzajeTowarow() const
{
    struct
    {
        qint32 bit;
        const char *klucz, *tekst;
    } const rodzaje[] = {
        {1, "sPTMatPZTxtPaliwa", "Paliwa"},        {2, "PTMatPZTxtArtykuly", "Artykuły"},
        {4, "sPTMatPZTxtInne", "PPN"},             {8, "sPTMatPZTxtUslugi", "Usługi"},
        {32, "sPTMatPZTxtOpakowania", "Opakowania"}, {128, "sPTMatPZTxtTowaryZlozone", "Towary złożone"},
    };
    QString s;
    for (const auto &r : rodzaje) {
        if ((m_o.TypPozTow & r.bit) == 0)
            continue;
        if (ilosciowy() && r.bit == 32)
            continue;
        s += QLatin1Char(' ') + (ilosciowy() && r.bit == 128 ? QString::fromUtf8(r.tekst) : T(r.klucz, r.tekst));
    }
    return s;
}

QString TPrnSourceWMatPZ::rodzajeDokumentow() const
{
    QString s;
    const auto dodaj = [&](bool jest, const QString &t) {
        if (jest)
            s += t + QStringLiteral("   ");
    };
    dodaj(m_o.PZ, T("sPTMatPZTxtPZ", "PZ"));
    dodaj(m_o.KorektaCeny, T("sPTMatPZTxtPZKorektyCeny", "PZK korekty ceny"));
    dodaj(m_o.KorektaIlosci, T("sPTMatPZTxtPZKorektyIlosci", " PZK korekty ilosci"));
    dodaj(m_o.PNInw, T("sPTMatPZTxtPNKorektyInwentaryzacyjne", "PN korekty inwentaryzacyjne"));
    dodaj(m_o.PNKor, T("sPTMatPZTxtPNKorektyRozchodu", "PN korekty rozchodu"));
    dodaj(m_o.MM, T("sPTMatPZTxtMM", "MM+ przesunięcia międzymagazynowe"));
    dodaj(m_o.TowaryZlozone, ilosciowy() ? QStringLiteral("Produkcja towarów złożonych")
                                         : T("sPTMatPZTxtProdukcja", "Produkcja towarów złożonych"));
    return s;
}

QString TPrnSourceWMatPZ::polaWiersza(int nr) const
{
    // Past the last row the query has no values to read, so row fields print empty.
    if (!m_jest)
        return {};
    const db::SqlQuery &q = *m_q;
    const auto c = [&](const char *k) { return q.currency(QString::fromLatin1(k)); };
    switch (nr) {
    case 120: return q.text(QStringLiteral("PTNazwa"));
    case 130: return q.text(QStringLiteral("PTIndeks"));
    case 140: return kwota(c("VATProcent"), "0");
    case 150: return kwota(c("ZakNetto"), ",0.0000");
    case 160: return kwota(c("ZakVAT"), ",0.00");
    // VAT is added to the four-decimal net value and only the sum is formatted to two decimals, so
    // it can differ by a hundredth from adding the printed figures.
    case 170: return kwota(c("ZakNetto") + c("ZakVAT"), ",0.00");
    case 180: return kwota(c("SprzBrutto") - c("SprzVAT"), ",0.00");
    case 190: return kwota(c("SprzVAT"), ",0.00");
    case 200: return kwota(c("SprzBrutto"), ",0.00");
    case 210: return kwota(c("MarzaNetto"), ",0.00");
    case 220: return kwota(c("MarzaBrutto"), ",0.00");
    case 260: return kwota(c("IloscJS"), ",0.000");
    case 270: return q.text(QStringLiteral("JMSNazwa"));
    case 280: return kwota(c("CZJS"), ilosciowy() ? ",0.00" : ",0.000");
    default: return {};
    }
}

// 50 purchase net, 60 purchase VAT, 70 purchase gross, 80 sale net, 90 sale
// VAT, 100 sale gross, 110 net margin, 120 gross margin.
QString TPrnSourceWMatPZ::polaSum(const TSumy &s, int k)
{
    switch (k) {
    case 50: return kwota(s.ZakNetto, ",0.0000");
    case 60: return kwota(s.ZakVAT, ",0.00");
    case 70: return kwota(s.ZakNetto + s.ZakVAT, ",0.00");
    case 80: return kwota(s.SprzBrutto - s.SprzVAT, ",0.00");
    case 90: return kwota(s.SprzVAT, ",0.00");
    case 100: return kwota(s.SprzBrutto, ",0.00");
    case 110: return kwota(s.MarzaNetto, ",0.00");
    case 120: return kwota(s.MarzaBrutto, ",0.00");
    default: return {};
    }
}

QString TPrnSourceWMatPZ::TekstPola(int nr)
{
    switch (nr) {
    // Reading this field advances the counter, so a template may use it only once per numbered
    // line; Open sets it back to 1.
    case 1: return QString::number(m_lp++);
    case 11: return contractors::DaneAjenta(0);
    case 13:
        return contractors::MiastoWystawienia() + QStringLiteral(": ")
            + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    case 20: return m_o.DataOD.toString(QStringLiteral("dd.MM.yyyy"));
    case 30: return m_o.DataOD.toString(QStringLiteral("HH:mm"));
    case 40: return m_o.DataDO.toString(QStringLiteral("dd.MM.yyyy"));
    case 50: return m_o.DataDO.toString(QStringLiteral("HH:mm"));
    case 60:
        if (m_o.KontrahID == 0)
            return T("sPTMatPZTxtWszyscyDostawcy", "Wszyscy dostawcy");
        return m_dm ? m_dm->NazwaKontrahenta(m_o.KontrahID) : QString();
    case 70: return rodzajeTowarow();
    case 80: return rodzajeDokumentow();
    case 90: {
        if (ilosciowy())
            return {};
        // The heading parses the same list as the query, so both always refer to the same
        // categories.
        const QList<qint32> ids = IdKategoriiMatPZ(m_o.KorektyID);
        if (ids.isEmpty() || !m_dm)
            return QStringLiteral(" ");
        return QStringLiteral("KATEGORIA KOREKTY: ") + m_dm->NazwyKategorii(ids).join(QStringLiteral(", "));
    }
    case 99: {
        const TRecUzytkownikDesc u = UzytkownikDesc();
        return u.Imie + QLatin1Char(' ') + u.Nazwisko;
    }
    case 320: {
        // A kind of several bits is named by each of them.
        QStringList nazwy;
        // Kind 129 has bits 1 and 128 and prints two names joined by a comma; kind 0, the group of
        // an empty period, prints nothing. Bits above 128 are not named.
        for (quint16 bit = 1; bit <= 128; bit <<= 1)
            if ((m_typGrupy & bit) != 0)
                nazwy << sales::NazwaTypuTowaru(bit);
        return nazwy.join(QStringLiteral(", "));
    }
    default: break;
    }
    if (nr >= 120 && nr <= 280)
        return polaWiersza(nr);
    // Group and report totals share one table: field 370 becomes 70 with the group's sums and 470
    // becomes 70 with the report's, both the gross purchase. A number in range but without an
    // entry, such as 355, prints empty.
    if (nr >= 350 && nr <= 420)
        return polaSum(m_grupa, nr - 300);
    if (nr >= 450 && nr <= 520)
        return polaSum(m_razem, nr - 400);
    return {};
}

void TPrnSourceWMatPZ::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

} // namespace vask::statements
