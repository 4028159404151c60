/*
 * Builds, runs and prints a statement of goods issued in a period, valued at sale or at purchase
 * prices. The choices kept as hex text are decoded, turned into an options record and copied into
 * the print source, whose Open has TBudowa write one SQL text from them and runs it. The rows come
 * sorted by group, and the source reads one row ahead: a row that no longer fits closes the
 * current group and is kept as the first row of the next one. The query cursor, the flag that a
 * row is there and the group's key and sums are shared by the block steps and the field texts, so
 * SetParams must come before Open, and Open before the first block step. The session is the
 * program's main one, or a substitute when that is absent.
 */
#include "statements/sprzzak.h"

#include "contractors/sellerblocks.h"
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

// Quantities of fuel are kept in hundredths.
#define SZ_Q(kol) "(case when PT.TypPozTow = 1 then coalesce(" kol ", 0) / 100.0 else coalesce(" kol ", 0) end)"

// Prices and amounts are stored in hundredths and the VAT rate in hundredths of a percent. Kwota
// is gross, so the VAT is taken out of it: 12300 at rate 2300 is 123.00 / 1.23 * 0.23 = 23.00. The
// rounding is done on each line before the outer sum, so a total is a sum of rounded amounts.
const char *const kWartosciSprzedazy =
    SZ_Q("PDR.Ilosc") " as Ilosc, coalesce(PDR.CenaJed, 0) / 100.0 as Cena, coalesce(PDR.Kwota, 0) / 100.0 as Wartosc,"
    " round(coalesce(PDR.Kwota, 0) / 100.0 / (1 + coalesce(PDR.VATWartProc, 0) / 10000.0)"
    " * coalesce(PDR.VATWartProc, 0) / 10000.0, 2) as VATWart";
// A lot's quantity at its receipt line's net price a purchase unit; a line
// without a sale quantity has no ratio of units.
#define SZ_W "round(" SZ_Q("PTPM.Ilosc") " * coalesce(PDP.Ilosc / nullif(PDP.IloscSprz, 0), 0)" \
             " * coalesce(PDP.CenaJed, 0) / 100.0, 2)"
// Here the VAT is added on top of a net value that is already rounded: 100.00 at rate 2300 gives
// 23.00. Cena is the price of the receipt line's own unit while Ilosc is the lot's quantity, so
// Ilosc times Cena need not equal Wartosc. With an empty or zero IloscSprz the value and VAT are
// 0, but the quantity still counts.
const char *const kWartosciZakupu =
    SZ_Q("PTPM.Ilosc") " as Ilosc, coalesce(PDP.CenaJed, 0) / 100.0 as Cena, " SZ_W " as Wartosc,"
    " round(" SZ_W " * coalesce(PDP.VATProcent, 0) / 10000.0, 2) as VATWart";
// Needs PTS joined before it. It yields one row for each lot a sale line took, so a line served
// from two lots is valued at two receipt prices; a line with no lot drops out, because the joins
// are inner.
const char *const kPartie =
    " join PozTrPozMag PTPM on PTPM.PozTrID = PTS.ID join PozMag PM on PM.ID = PTPM.PozMagID"
    " join PozDokPrzych PDP on PDP.ID = PM.PozDokPrzychID";
// Starts with "and", so it must follow another condition, and it reads the alias NDR. The two bits
// are bound in zbuduj as 1 and 4: states 1, 4 and 5 are left out, while 2 or an empty state
// passes.
const char *const kStan =
    " and VXL_BIT_AND(coalesce(NDR.StanDokumentu, 0), :psdAnulowany) = 0"
    " and VXL_BIT_AND(coalesce(NDR.StanDokumentu, 0), :psdKorygowany) = 0";

// The criteria that read a goods group table. The SQL text, the group key and the printed heading
// all ask this one test, so the group columns are read only when the statement has them.
bool grupyKryterium(quint16 k)
{
    return k >= 3 && k <= 7;
}

// Puts the statement together from branches joined by union all, with an outer select that groups
// and sorts them. It lives for one call and is used once.
class TBudowa
{
public:
    // The options are held by reference and must outlive the object.
    TBudowa(const TPSSprzZak &o, bool ean) : m_o(o), m_ean(ean) {}

    // One branch: its rows, the EAN's and the registration number's
    // columns, its values and its conditions.
    QString galaz(const char *ean, const char *nrRej, const char *wartosci, const QString &zrodlo,
                  const QString &warunki)
    {
        // The columns must come in the same order and number in each branch, as union all matches
        // them by position. A column added here also has to go into the empty select in zbuduj.
        QString s = QStringLiteral("select PT.Nazwa as PozTowNazwa, PT.ID as PozTowID, PT.IndTow, ")
            + QLatin1String(ean) + QStringLiteral(" as EAN, PT.TypPozTow, ");
        // Without a group criterion there is no table G, so constants stand in for its columns.
        s += grupyKryterium(m_o.Kryterium) ? QStringLiteral("coalesce(G.Nazwa, '') as GrupaNazwa, coalesce(G.ID, 0) as GrupaID, ")
                                           : QStringLiteral("''::varchar as GrupaNazwa, 0 as GrupaID, ");
        s += QLatin1String(nrRej) + QStringLiteral(" as NrRej, ") + QLatin1String(wartosci) + QStringLiteral(" from ")
            + zrodlo;
        // Criteria 4 and 7 are the owner's groups, the others the agent's.
        if (m_o.Kryterium == 4 || m_o.Kryterium == 7)
            s += QStringLiteral(" left join GrupyPozTowWW G on G.ID = PT.GrWgWlasciciela");
        else if (grupyKryterium(m_o.Kryterium))
            s += QStringLiteral(" left join GrupyPozTow G on G.ID = PT.GrupaID");
        // The group join is a left one, so goods without a group stay under criteria 3 and 4 with
        // an empty name and ID 0. The conditions on G below drop them for criteria 5, 6 and 7,
        // since a comparison with null does not hold.
        s += QStringLiteral(" where ") + warunki;
        // Criterion 8 is a bit mask: 3 lets kinds 1 and 2 through, and 0 lets none. Criteria 0 to
        // 4 only change order or grouping and filter nothing.
        switch (m_o.Kryterium) {
        case 9: s += QStringLiteral(" and PT.ID = :pKryteriumData"); break;
        case 6:
        case 7: s += QStringLiteral(" and G.ID = :pKryteriumData"); break;
        case 5: s += QStringLiteral(" and G.DzialID = :pKryteriumData"); break;
        case 8: s += QStringLiteral(" and VXL_BIT_AND(PT.TypPozTow, :pTypPozTow) <> 0"); break;
        default: break;
        }
        return s;
    }

    // The end is exclusive, so a row stamped exactly at the bound value falls outside. Both places
    // of %1 are filled by the one argument.
    QString okres(const char *kolumna) const
    {
        return QStringLiteral("%1 >= :pDataOd and %1 < :pDataDo").arg(QLatin1String(kolumna));
    }

    // Usable only in a branch that has the alias NDR; receipt branches have none and are left out
    // altogether when a customer is chosen.
    QString klient() const
    {
        return m_o.KontrahentID != 0 ? QStringLiteral(" and NDR.KontrahID = :pKontrahentID") : QString();
    }

    // Only kinds 1 and 3 to 18 of the header branches: 0 first, as the
    // list is never empty.
    QList<qint32> rodzaje(std::initializer_list<qint32> mozliwe) const
    {
        // With kinds 1 and 4 chosen out of {1, 3, 4, 18} the list is 0, 1, 4.
        QList<qint32> l{0};
        for (qint32 t : mozliwe)
            if (m_o.DokSet.test(std::size_t(t)))
                l.append(t);
        return l;
    }

    // Splits invoices by TypTransakcji, where L and LK count as collective. With RodzFakt 3 both
    // kinds are wanted and no condition is added. An empty TypTransakcji is read as BRAK, because
    // a bare null would make the "not in" test null and lose the row.
    QString rodzajeFaktur() const
    {
        if (!m_o.DokSet.test(1))
            return {};
        if ((m_o.RodzFakt & 2) == 0)
            return QStringLiteral(" and not coalesce(NDR.TypTransakcji, 'BRAK') in ('L', 'LK')");
        // Collective invoices only: the test on TypDok lets the other document kinds of the same
        // branch through, whatever their TypTransakcji.
        if ((m_o.RodzFakt & 1) == 0)
            return QStringLiteral(" and (coalesce(NDR.TypTransakcji, 'BRAK') in ('L', 'LK') or NDR.TypDok <> 1)");
        return {};
    }

    // The kinds that the sale side reads through the header table in one branch. Receipts, kind
    // 12, have a branch of their own.
    bool dokumentyNaglowkow() const
    {
        return m_o.DokSet.test(1) || m_o.DokSet.test(3) || m_o.DokSet.test(4) || m_o.DokSet.test(18);
    }

    // Gives up to two branches at sale prices and up to five at purchase prices. It also adds to z
    // the arrays its branches name, so that each array is bound only when its placeholder is in
    // the text.
    QStringList galezie(TZapytanieSprzZak &z)
    {
        QStringList g;
        // Receipt rows are read without a document header, so there is no customer to compare them
        // with.
        const bool paragony = m_o.DokSet.test(12) && m_o.KontrahentID == 0;
        const bool fv = m_o.DokSet.test(1);
        if (!m_o.Zakup) {
            if (dokumentyNaglowkow()) {
                z.listy.append({QStringLiteral(":ptdA"), rodzaje({1, 3, 4, 18})});
                // Pierwotne keeps a receipt and the invoice made of it from both counting. When it
                // is set, invoices of receipts are dropped here and the receipts count; otherwise
                // the receipts with a DokWtornyID are dropped below and the invoice counts. With
                // only receipts chosen and Pierwotne off, an invoiced receipt is therefore in
                // neither branch.
                g << galaz("PDR.EAN", "coalesce(NDR.NumerRej, '')", kWartosciSprzedazy,
                           QStringLiteral("NaglDokRozch NDR join PozDokRozch PDR on PDR.NaglDokRozchID = NDR.ID"
                                          " join PozTow PT on PT.ID = PDR.PozTowID"),
                           okres("NDR.Data") + QLatin1String(kStan)
                               + QStringLiteral(" and length(NDR.NrDok) > 0 and NDR.TypDok = any(:ptdA::int[])")
                               + rodzajeFaktur()
                               + (m_o.Pierwotne ? QStringLiteral(" and coalesce(NDR.DotyczyTypDok, 0) <> 12") : QString())
                               + klient());
            }
            // The receipt's own issue lines, not those of a document made of it.
            if (paragony)
                g << galaz("PDR.EAN", "''", kWartosciSprzedazy,
                           QStringLiteral("PozTrSprz PTS join PozDokRozch PDR on PDR.PozTransakcID = PTS.ID"
                                          " join PozTow PT on PT.ID = PDR.PozTowID"),
                           okres("PTS.Data") + QStringLiteral(" and PTS.TypDok = 12 and coalesce(PDR.NaglDokRozchID, 0) = 0")
                               + (m_o.Pierwotne ? QString() : QStringLiteral(" and coalesce(PTS.DokWtornyID, 0) = 0")));
            return g;
        }
        // Leads from a header to the lots: issue line, the sale line it came from, then that
        // line's lots. The text before it must supply NDR.
        const QString linie = QStringLiteral(" join PozDokRozch PDR on PDR.NaglDokRozchID = NDR.ID"
                                             " join PozTrSprz PTS on PTS.ID = PDR.PozTransakcID")
            + QLatin1String(kPartie) + QStringLiteral(" join PozTow PT on PT.ID = PDR.PozTowID");
        // An invoice that refers to no other document reaches its lots through its own issue
        // lines. One made of receipts is reached through DokWtornyID on the receipts' sale lines
        // instead, hence the separate branch.
        if (fv && (m_o.RodzFakt & 1)) {
            g << galaz("coalesce(PDR.EAN, 'BRAK')", "coalesce(NDR.NumerRej, '')", kWartosciZakupu,
                       QStringLiteral("NaglDokRozch NDR") + linie,
                       okres("NDR.Data") + QStringLiteral(" and NDR.TypDok = 1 and coalesce(NDR.DotyczyTypDok, 0) = 0")
                           + QLatin1String(kStan) + klient());
            // An invoice of receipts: the lots its receipts took, each quantity
            // as it was taken.
            if (!m_o.Pierwotne)
                g << galaz("coalesce(PTS.EAN, 'BRAK')", "coalesce(NDR.NumerRej, '')", kWartosciZakupu,
                           QStringLiteral("NaglDokRozch NDR join PozTrSprz PTS on PTS.DokWtornyID = NDR.ID")
                               + QLatin1String(kPartie) + QStringLiteral(" join PozTow PT on PT.ID = PTS.PozTowID"),
                           okres("NDR.Data") + QStringLiteral(" and NDR.TypDok = 1 and NDR.DotyczyTypDok = 12")
                               + QLatin1String(kStan) + klient());
        }
        // The lots belong to the WZ documents that the collective invoice NDRF covers, so the
        // values are read from those. The period is tested on the invoice and the state and
        // customer on the WZ: a WZ of January invoiced in February falls in February.
        if (fv && (m_o.RodzFakt & 2))
            g << galaz("coalesce(PDR.EAN, 'BRAK')", "coalesce(NDR.NumerRej, '')", kWartosciZakupu,
                       QStringLiteral("NaglDokRozch NDRF join NaglDokRozch NDR on NDR.DotyczyDokID = NDRF.ID") + linie,
                       okres("NDRF.Data")
                           + QStringLiteral(" and NDRF.TypDok = 1 and NDRF.DotyczyTypDok = 3 and length(NDRF.NrDok) > 0"
                                            " and NDR.TypDok = 3 and NDR.DotyczyTypDok = 1")
                           + QLatin1String(kStan) + klient());
        if (m_o.DokSet.test(3) || m_o.DokSet.test(4) || m_o.DokSet.test(18)) {
            z.listy.append({QStringLiteral(":ptdG"), rodzaje({3, 4, 18})});
            g << galaz("coalesce(PDR.EAN, 'BRAK')", "coalesce(NDR.NumerRej, '')", kWartosciZakupu,
                       QStringLiteral("NaglDokRozch NDR") + linie,
                       okres("NDR.Data") + QStringLiteral(" and NDR.TypDok = any(:ptdG::int[])") + QLatin1String(kStan)
                           + klient());
        }
        if (paragony)
            g << galaz("coalesce(PTS.EAN, 'BRAK')", "''", kWartosciZakupu,
                       QStringLiteral("PozTrSprz PTS") + QLatin1String(kPartie)
                           + QStringLiteral(" join PozTow PT on PT.ID = PTS.PozTowID"),
                       okres("PTS.Data") + QStringLiteral(" and PTS.TypDok = 12")
                           + (m_o.Pierwotne ? QString() : QStringLiteral(" and coalesce(PTS.DokWtornyID, 0) = 0")));
        return g;
    }

    // The branches must be built first: the parameters at the end are chosen by looking into the
    // finished text.
    TZapytanieSprzZak zbuduj()
    {
        // Only these five kinds have a branch. A set holding nothing but other numbers is refused
        // like an empty one.
        if (!m_o.DokSet.test(1) && !m_o.DokSet.test(3) && !m_o.DokSet.test(4) && !m_o.DokSet.test(12)
            && !m_o.DokSet.test(18))
            throw std::invalid_argument("Musisz wybrać przynajmniej jeden typ dokumentów !");
        TZapytanieSprzZak z;
        QStringList g = galezie(z);
        // The substitute has the same column names as a real branch, so the outer select works
        // unchanged and the printout is merely empty.
        if (g.isEmpty()) {
            // Receipts alone with a customer: nothing to count.
            g << QStringLiteral("select ''::varchar as PozTowNazwa, 0 as PozTowID, ''::varchar as IndTow,"
                                " ''::varchar as EAN, 0 as TypPozTow, ''::varchar as GrupaNazwa, 0 as GrupaID,"
                                " ''::varchar as NrRej, 0::numeric as Ilosc, 0::numeric as Cena, 0::numeric as Wartosc,"
                                " 0::numeric as VATWart where false");
        }
        // Three lists grow side by side: what is selected, grouped by and sorted by. A plain
        // column that is selected must also be grouped by, or the database refuses the statement.
        const quint16 k = m_o.Kryterium;
        QStringList kolumny{QStringLiteral("PozTowNazwa"), QStringLiteral("IndTow")};
        QStringList grupa, porzadek;
        // The group key goes ahead of the goods in the sort order. The print source only compares
        // neighbouring rows, so a group whose rows were not adjacent would be printed in pieces.
        if (k == 2) {
            kolumny << QStringLiteral("NrRej");
            grupa << QStringLiteral("NrRej");
            porzadek << QStringLiteral("NrRej");
        }
        if (grupyKryterium(k)) {
            kolumny << QStringLiteral("GrupaNazwa") << QStringLiteral("GrupaID");
            grupa << QStringLiteral("GrupaNazwa") << QStringLiteral("GrupaID");
            // Sorting by ID after the name keeps two groups of the same name apart.
            porzadek << QStringLiteral("GrupaNazwa") << QStringLiteral("GrupaID");
        }
        if (k == 8) {
            kolumny << QStringLiteral("TypPozTow");
            grupa << QStringLiteral("TypPozTow");
            porzadek << QStringLiteral("TypPozTow");
        }
        grupa << QStringLiteral("PozTowNazwa") << QStringLiteral("IndTow");
        porzadek << (k == 1 ? QStringLiteral("IndTow, PozTowNazwa") : QStringLiteral("PozTowNazwa, IndTow"));
        // With the EAN columns on, an article sold under two codes takes two lines.
        if (m_ean) {
            kolumny << QStringLiteral("EAN");
            grupa << QStringLiteral("EAN");
            porzadek << QStringLiteral("EAN");
        }
        kolumny << QStringLiteral("Cena");
        // Grouping by price gives a line per price: an article sold at 5.00 and at 5.50 appears
        // twice.
        grupa << QStringLiteral("Cena");
        porzadek << QStringLiteral("Cena");
        // "union all" matters: a plain union would merge identical rows, and two equal sales of
        // one article would count once.
        z.sql = QStringLiteral("select ") + kolumny.join(QStringLiteral(", "))
            + QStringLiteral(", sum(Ilosc) as Ilosc, sum(Wartosc) as Wartosc, sum(VATWart) as VATWart from (")
            + g.join(QStringLiteral(" union all ")) + QStringLiteral(") X group by ") + grupa.join(QStringLiteral(", "))
            + QStringLiteral(" order by ") + porzadek.join(QStringLiteral(", "));

        // Binds only what the text mentions, as the optional conditions differ from call to call.
        // The search is for a substring, so no parameter name may be the beginning of another.
        const auto param = [&](const char *nazwa, const QVariant &v) {
            const QString n = QString::fromLatin1(nazwa);
            if (z.sql.contains(n))
                z.parametry.append({n, v});
        };
        param(":pDataOd", m_o.ODData);
        param(":pDataDo", KoniecOkresu(m_o.DoData));
        param(":psdAnulowany", 1);
        param(":psdKorygowany", 4);
        param(":pKryteriumData", m_o.KryteriumData);
        param(":pTypPozTow", qint32(m_o.PozTowTypSet));
        param(":pKontrahentID", m_o.KontrahentID);
        return z;
    }

private:
    const TPSSprzZak &m_o;
    bool m_ean;
};

// Created at first use, and returned by reference so that UstawSesjeSprzZak can replace it.
QSqlDatabase &sesjaZastepczaSprzZak()
{
    static QSqlDatabase db;
    return db;
}

// The main session wins whenever it exists. A copy of a QSqlDatabase still refers to the same
// connection.
QSqlDatabase sesjaSprzZak()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : sesjaZastepczaSprzZak();
}

// The tokens are built on the source, so the source has to be created first.
quint16 szablonSprzZak(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    const QString prefiks = QStringLiteral(":/vask/templates/");
    s = new TPrnSourceSprzZak(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("SPRZZAK.IMA"), prefiks));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("SPRZZAK.TOK"), prefiks));
    return 0;
}

QString kwota(const Currency &c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

} // namespace

namespace {
// The digits of each stored field, in their order.
constexpr int kCyfrySprzZak[] = {4, 1, 1, 8, 2, 4, 8, 8, 8, 8, 2};
} // namespace

// Fixed widths stand in for separators. The defaults begin 0010 for Dokumenty 16, then 0 and 0; a
// value too wide for its field keeps only its lowest digits, so 16 in a one-digit field is stored
// as 0.
QString ZakodujSprzZak(const TWyborySprzZak &w)
{
    // This order, the one in OdczytajSprzZak and the widths in kCyfrySprzZak must agree; a change
    // in one alone shifts the meaning of texts already stored.
    const quint32 pola[] = {w.Dokumenty, w.FVPar, w.Kontrahent, w.KontrahentID, w.PozTow, w.Typy,
                            w.PozTowID, w.DzialID, w.GrupaID, w.GrupaWlID, w.Zakup};
    QString s;
    for (std::size_t i = 0; i < std::size(pola); ++i)
        s += QStringLiteral("%1").arg(pola[i], kCyfrySprzZak[i], 16, QLatin1Char('0')).toUpper().right(kCyfrySprzZak[i]);
    return s;
}

TWyborySprzZak OdczytajSprzZak(const QString &tekst)
{
    TWyborySprzZak w;
    if (tekst.isEmpty())
        return w;
    quint32 *pola[] = {&w.Dokumenty, &w.FVPar, &w.Kontrahent, &w.KontrahentID, &w.PozTow, &w.Typy,
                       &w.PozTowID, &w.DzialID, &w.GrupaID, &w.GrupaWlID, &w.Zakup};
    int od = 0;
    for (std::size_t i = 0; i < std::size(pola); ++i) {
        const QString pole = tekst.mid(od, kCyfrySprzZak[i]);
        // The position moves on by the full width even when the field is bad, so the fields after
        // it are still read from their own places.
        od += kCyfrySprzZak[i];
        bool ok = false;
        const quint32 v = pole.toUInt(&ok, 16);
        // A short or damaged text reads 0 for what it lacks.
        *pola[i] = ok && pole.size() == kCyfrySprzZak[i] ? v : 0;
    }
    return w;
}

QString SprawdzWyborySprzZak(const TWyborySprzZak &w)
{
    // Receipt rows carry an empty registration number, so under criterion 2 they would all fall
    // into one nameless group.
    if ((w.Dokumenty & 16) && w.PozTow == 2)
        return QStringLiteral("Nie możesz jednocześnie mieć zaznaczonych paragonów i kryterium wszystkie wg nr rejestracyjnych");
    return {};
}

// Translates the dialog's bits into document kinds and criterion data. Dokumenty 19 is 1 + 2 + 16,
// which sets kinds 1 and 12 with RodzFakt 3.
TPSSprzZak ZbierzOpcjeSprzZak(const TWyborySprzZak &w, const QDateTime &od, const QDateTime &do_)
{
    TPSSprzZak o;
    o.ODData = od;
    o.DoData = do_;
    // Both invoice bits lead to the one kind 1; RodzFakt below remembers which of them was chosen.
    if (w.Dokumenty & 3)
        o.DokSet.set(1);
    const std::pair<quint32, int> rodzaje[] = {{4, 3}, {8, 4}, {16, 12}, {32, 18}};
    for (const auto &[bit, typ] : rodzaje)
        if (w.Dokumenty & bit)
            o.DokSet.set(std::size_t(typ));
    o.RodzFakt = qint32(w.Dokumenty & 3);
    o.Pierwotne = w.FVPar == 0;
    o.PozTowTypSet = quint16(w.Typy & 15);
    o.Kryterium = quint16(w.PozTow);
    // The dialog keeps the current row of all four lists, but only the one belonging to the
    // criterion is passed on.
    switch (w.PozTow) {
    case 5: o.KryteriumData = qint32(w.DzialID); break;
    case 6: o.KryteriumData = qint32(w.GrupaID); break;
    case 7: o.KryteriumData = qint32(w.GrupaWlID); break;
    case 9: o.KryteriumData = qint32(w.PozTowID); break;
    default: o.KryteriumData = 0; break;
    }
    o.Ajent = true;
    // An ID counts only while the choice is "one customer". If that ID is 0, the result is the
    // same as for every customer.
    o.KontrahentID = w.Kontrahent == 1 ? qint32(w.KontrahentID) : 0;
    // The sense is reversed here: a stored 0 means purchase prices.
    o.Zakup = w.Zakup == 0;
    return o;
}

TZapytanieSprzZak UtworzZapytanieSprzZak(const TPSSprzZak &o, bool kolumnyEAN)
{
    return TBudowa(o, kolumnyEAN).zbuduj();
}

// The query is returned already run but before its first row, so the caller must call next()
// before reading. It passes on the exception raised when no document kind is chosen.
std::unique_ptr<db::SqlQuery> TdmRapSprzZak::OtworzMat(const TPSSprzZak &o, bool kolumnyEAN) const
{
    const TZapytanieSprzZak z = UtworzZapytanieSprzZak(o, kolumnyEAN);
    auto q = std::make_unique<db::SqlQuery>(m_db, z.sql);
    for (const auto &[nazwa, wartosc] : z.parametry)
        q->bind(nazwa, wartosc);
    for (const auto &[nazwa, lista] : z.listy)
        q->bindArray(nazwa, lista);
    q->run();
    return q;
}

// The column name has to match the one in the given select. When no row is found the result is an
// empty text, not an error.
QString TdmRapSprzZak::jedenTekst(const QString &sql, const QString &kolumna, const QString &nazwa,
                                  const QVariant &wartosc) const
{
    db::SqlQuery q(m_db, sql);
    q.bind(nazwa, wartosc).run();
    return q.next() ? q.text(kolumna) : QString();
}

QString TdmRapSprzZak::NazwaDzialu(qint32 id) const
{
    return jedenTekst(QStringLiteral("select D.Nazwa from DzialyPozTow D where D.ID = :pID"), QStringLiteral("Nazwa"),
                      QStringLiteral(":pID"), id);
}

QString TdmRapSprzZak::NazwaGrupy(qint32 id, bool wlasciciela) const
{
    return jedenTekst(wlasciciela ? QStringLiteral("select Nazwa from GrupyPozTowWW where ID = :pID")
                                  : QStringLiteral("select Nazwa from GrupyPozTow where ID = :pID"),
                      QStringLiteral("Nazwa"), QStringLiteral(":pID"), id);
}

QString TdmRapSprzZak::NazwaTowaru(qint32 id) const
{
    return jedenTekst(QStringLiteral("select PT.Nazwa from PozTow PT where PT.ID = :pID"), QStringLiteral("Nazwa"),
                      QStringLiteral(":pID"), id);
}

QString TdmRapSprzZak::MarkaPojazdu(const QString &nrRej) const
{
    return jedenTekst(QStringLiteral("select M.MarkaNazwa from BOMARKA M join AUTO A on A.MarkaID = M.ID"
                                     " where A.NrRej = :pNrRej"),
                      QStringLiteral("MarkaNazwa"), QStringLiteral(":pNrRej"), nrRej);
}

QString TdmRapSprzZak::OpisKontrahenta(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral("select * from Kontrahent where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id).run();
    if (!q.next())
        return {};
    const auto t = [&](const char *k) { return q.text(QString::fromLatin1(k)); };
    // The separators are fixed, so an empty field leaves its comma or "ul." standing.
    return t("Nazwa") + QStringLiteral(", ") + t("NIP") + QStringLiteral(", ul. ") + t("UlicaNumer") + QStringLiteral(", ")
        + t("KodPoczt") + QLatin1Char(' ') + t("Miejscowosc");
}

void UstawSesjeSprzZak(const QSqlDatabase &db)
{
    // Takes effect at the next Open, the only place that asks for the session.
    sesjaZastepczaSprzZak() = db;
}

void RegisterSprzZakPrint()
{
    static std::once_flag once;
    // Repeated calls, also from several threads, register the template a single time.
    std::call_once(once, [] { RegisterPrintTemp(WydrukSprzZak, szablonSprzZak); });
}

TPrnSourceSprzZak::~TPrnSourceSprzZak() = default;

bool TPrnSourceSprzZak::SetParams(void *record)
{
    if (!record)
        return false;
    // The record must be a TPSSprzZak, since the cast cannot check it. It is copied, so the caller
    // need not keep it.
    m_o = *static_cast<const TPSSprzZak *>(record);
    return true;
}

// Takes over the key of the current row and starts the group's sums with that row's amounts. They
// have to be counted here, because block 2 adds only the rows it fetches itself. Without a row the
// keys are cleared and the sums are zero.
void TPrnSourceSprzZak::otworzGrupe()
{
    // Only the criterion's own key is a column of the statement.
    const quint16 k = m_o.Kryterium;
    m_typPozTow = m_jest && k == 8 ? qint32(m_q->integer(QStringLiteral("TypPozTow"))) : 0;
    m_grupaID = m_jest && grupyKryterium(k) ? qint32(m_q->integer(QStringLiteral("GrupaID"))) : 0;
    m_grupaNazwa = m_jest && grupyKryterium(k) ? m_q->text(QStringLiteral("GrupaNazwa")) : QString();
    m_nrRej = m_jest && k == 2 ? m_q->text(QStringLiteral("NrRej")) : QString();
    m_grupaWartosc = m_jest ? m_q->currency(QStringLiteral("Wartosc")) : Currency();
    m_grupaVAT = m_jest ? m_q->currency(QStringLiteral("VATWart")) : Currency();
}

void TPrnSourceSprzZak::Open()
{
    // The look-ups stay alive beside the query, as the headings ask for names while the printout
    // runs.
    m_dm = std::make_unique<TdmRapSprzZak>(sesjaSprzZak());
    m_q = m_dm->OtworzMat(m_o, m_ean.value_or(KolumnyEANStacji()));
    // The grand totals are cleared so that a source opened again does not carry over the previous
    // run.
    m_razemWartosc = m_razemVAT = Currency();
    // The first row opens the first group, also when there is none.
    m_jest = m_q->next();
    otworzGrupe();
    m_lp = 1;
}

void TPrnSourceSprzZak::Close()
{
    m_q.reset();
    m_dm.reset();
}

// Criteria 0, 1 and 9 have no group heading; block 101 is skipped for them.
bool TPrnSourceSprzZak::grupowane() const
{
    return m_o.Kryterium != 0 && m_o.Kryterium != 1 && m_o.Kryterium != 9;
}

bool TPrnSourceSprzZak::SkipBlock(const TBlockToken &token)
{
    return IsBlock(token, 101) && !grupowane();
}

// Needs a current row, which the caller checks first. Under criteria 0 and 1 the whole printout is
// one group. Criterion 9 matches no test and gives false, so each further row opens a group of its
// own.
bool TPrnSourceSprzZak::wGrupie() const
{
    const quint16 k = m_o.Kryterium;
    if (k == 0 || k == 1)
        return true;
    if (grupyKryterium(k))
        return m_q->integer(QStringLiteral("GrupaID")) == m_grupaID;
    if (k == 8)
        return m_q->integer(QStringLiteral("TypPozTow")) == m_typPozTow;
    if (k == 2)
        return m_q->text(QStringLiteral("NrRej")) == m_nrRej;
    return false;
}

// True ends the block and false asks for another round. With rows A 10.00, A 5.00, B 7.00, Open
// starts group A at 10.00; block 2 raises it to 15.00 and stops on B. Block 1 then moves 15.00 to
// the total and opens B at 7.00; the next block 2 finds no row, and block 1 ends with 22.00.
bool TPrnSourceSprzZak::NextBlockRecord(const TBlockToken &token)
{
    if (IsBlock(token, 1)) {
        // A group enters the grand total only when it ends, so fields 350 to 370 are complete
        // after the last group.
        m_razemWartosc += m_grupaWartosc;
        m_razemVAT += m_grupaVAT;
        m_grupaWartosc = m_grupaVAT = Currency();
        if (!m_jest)
            return true;
        // The counter skips one number at each new group, as it always has.
        ++m_lp;
        otworzGrupe();
        return false;
    }
    if (IsBlock(token, 2)) {
        ++m_lp;
        m_jest = m_q && m_q->next();
        // The row that ends the group stays current and its amounts are not added here;
        // otworzGrupe picks them up.
        if (!m_jest || !wGrupie())
            return true;
        m_grupaWartosc += m_q->currency(QStringLiteral("Wartosc"));
        m_grupaVAT += m_q->currency(QStringLiteral("VATWart"));
        return false;
    }
    return true;
}

QString TPrnSourceSprzZak::dokumenty() const
{
    QString s;
    const auto &d = m_o.DokSet;
    if (d.test(1) && (m_o.RodzFakt & 1))
        s += QStringLiteral(" FV pojedyncze");
    if (d.test(1) && (m_o.RodzFakt & 2))
        s += QStringLiteral(" FV zbiorcze");
    if (d.test(3))
        s += QStringLiteral(" WZ");
    if (d.test(4))
        s += QStringLiteral(" RW");
    if (d.test(12))
        s += QStringLiteral(" Paragony");
    return s;
}

// Uses m_dm without testing it, so TekstPola calls it only while the source is open. Criteria 5,
// 6, 7 and 9 run a query at each call, except for ID 0, which gets a fixed text.
QString TPrnSourceSprzZak::kryterium() const
{
    const qint32 id = m_o.KryteriumData;
    switch (m_o.Kryterium) {
    case 0: return QStringLiteral("Wszystkie pozycje towarowe wg nazwy");
    case 1: return QStringLiteral("Wszystkie pozycje towarowe wg indeksu towarowego");
    case 2: return QStringLiteral("Wszystkie pozycje towarowe wg nr rejestracyjnych");
    case 3: return QStringLiteral("Wszystkie pozycje towarowe wg grup ajenta");
    case 4: return QStringLiteral("Wszystkie pozycje towarowe wg grup wlasciciela");
    case 5: return id == 0 ? QStringLiteral("Nieznany dzial") : QStringLiteral("Dzial ajenta : ") + m_dm->NazwaDzialu(id);
    case 6: return id == 0 ? QStringLiteral("Nieznana grupa") : QStringLiteral("Grupa ajenta : ") + m_dm->NazwaGrupy(id, false);
    case 7:
        return id == 0 ? QStringLiteral("Nieznana grupa") : QStringLiteral("Grupa wlasciciela : ") + m_dm->NazwaGrupy(id, true);
    case 8: {
        // A mask of 5 gives " Paliwa PPN" after the heading.
        QString s = QStringLiteral("Typ pozycji towarowej: ");
        const std::pair<quint16, const char *> typy[] = {{1, " Paliwa"}, {2, " Artykuły"}, {4, " PPN"}, {8, " Usługi"}};
        for (const auto &[bit, tekst] : typy)
            if (m_o.PozTowTypSet & bit)
                s += QString::fromUtf8(tekst);
        return s;
    }
    case 9:
        return id == 0 ? QStringLiteral("Nieznana pozycja towarowa")
                       : QStringLiteral("PozycjaTowarowa : ") + m_dm->NazwaTowaru(id);
    default: return {};
    }
}

// Works in two parts: the fields of the first switch need no current row, those of the second do.
QString TPrnSourceSprzZak::TekstPola(int nr) const
{
    const bool z = m_o.Zakup;
    // The third amount is derived, never read: purchases are net, so 100.00 + 23.00 gives 123.00
    // gross; sales are gross, so 123.00 - 23.00 gives 100.00 net.
    const auto wartosc = [&](const Currency &w, const Currency &vat) { return kwota(z ? w + vat : w - vat); };
    switch (nr) {
    case 5: return z ? QStringLiteral("ZAKUPU") : QStringLiteral("SPRZEDAŻY");
    case 10: return m_o.ODData.toString(QStringLiteral("dd.MM.yyyy"));
    case 20: return m_o.ODData.toString(QStringLiteral("HH:mm"));
    case 30: return m_o.DoData.toString(QStringLiteral("dd.MM.yyyy"));
    case 40: return m_o.DoData.toString(QStringLiteral("HH:mm"));
    case 11: return m_o.Ajent ? contractors::DaneAjenta(0) : contractors::DaneCPN();
    case 13:
        return contractors::MiastoWystawienia() + QStringLiteral(": ")
            + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    case 50: return dokumenty();
    case 60: return m_dm ? kryterium() : QString();
    case 70:
        if (m_o.KontrahentID == 0)
            return QStringLiteral("Wszyscy");
        return m_dm ? m_dm->OpisKontrahenta(m_o.KontrahentID) : QString();
    case 99: {
        const TRecUzytkownikDesc u = UzytkownikDesc();
        return u.Imie + QLatin1Char(' ') + u.Nazwisko;
    }
    case 110: return QString::number(m_lp);
    case 141: return z ? QStringLiteral("CENA ZAKUPU NETTO") : QStringLiteral("CENA SPRZEDAŻY BRUTTO");
    case 151: return z ? QStringLiteral("WARTOŚĆ ZAKUPU NETTO ") : QStringLiteral("WART. SPRZEDAŻY BRUTTO");
    case 161: return z ? QStringLiteral("WARTOŚĆ ZAKUPU VAT ") : QStringLiteral("WART. SPRZEDAŻY VAT");
    case 171: return z ? QStringLiteral("WARTOŚĆ ZAKUPU BRUTTO ") : QStringLiteral("WART. SPRZEDAŻY NETTO");
    case 220: {
        // The heading uses the key kept by otworzGrupe, not the current row, which may already
        // belong to the next group.
        const quint16 k = m_o.Kryterium;
        if (k == 2)
            return m_nrRej + QLatin1Char(' ') + (m_dm ? m_dm->MarkaPojazdu(m_nrRej) : QString());
        if (grupyKryterium(k))
            return m_grupaNazwa;
        if (k == 8)
            return sales::NazwaTypuTowaru(quint16(m_typPozTow));
        return QStringLiteral(" ");
    }
    case 250: return kwota(m_grupaWartosc);
    case 260: return kwota(m_grupaVAT);
    case 270: return wartosc(m_grupaWartosc, m_grupaVAT);
    case 350: return kwota(m_razemWartosc);
    case 360: return kwota(m_razemVAT);
    case 370: return wartosc(m_razemWartosc, m_razemVAT);
    default: break;
    }
    // Past the last row or after Close there is nothing to read, and the row's fields come out
    // empty.
    if (!m_jest || !m_q)
        return {};
    const db::SqlQuery &q = *m_q;
    const auto c = [&](const char *k) { return q.currency(QString::fromLatin1(k)); };
    switch (nr) {
    case 120: return q.text(QStringLiteral("PozTowNazwa"));
    case 121: return q.text(QStringLiteral("IndTow"));
    case 130: return kwota(c("Ilosc"));
    case 140: return kwota(c("Cena"));
    case 150: return kwota(c("Wartosc"));
    case 160: return kwota(c("VATWart"));
    case 170: return wartosc(c("Wartosc"), c("VATWart"));
    default: return {};
    }
}

void TPrnSourceSprzZak::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

} // namespace vask::statements
