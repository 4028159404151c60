/*
 * Prints sales made with a discount card, per card or per transaction, through five print
 * templates that share one data source class. Registration ties the template numbers to a factory,
 * which creates the source and picks its image and token files; the source then runs queries built
 * from the report record and answers calls for blocks and fields. Positions are read into memory
 * in Open and matched to the current main row by document number and type, and the index found is
 * shared by SkipBlock, NextBlockRecord and pole. The SQL builders and parametry must agree on
 * parameter names. The dialog's options are kept as a fixed-width text.
 */
#include "reports/cash/rapkartarabwart.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/currency.h"
#include "core/util/datetext.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"
#include "reports/cash/rapkartarovan.h"
#include "reports/common/opcjehex.h"
#include "reports/common/wzorzecraportu.h"
#include "reports/common/zapytanieraportu.h"

#include <memory>
#include <mutex>
#include <vector>

namespace vask::reports {

namespace {

// The literals hold Polish letters, as in "Dział" and "zł/jm", so they must be decoded as UTF-8;
// Latin-1 would garble them.
QString krS(const char *t) { return QString::fromUtf8(t); }

// Per position: the quantity (fuels in litres), the discount per unit and
// the discount's value; a position without its own discount value takes
// the card price. RABATSUM is always the value before less after.
#define KARTARAB_Q "(case when pt.typpoztow = 1 then p.ilosc / 100.0 else p.ilosc end)"
// Both values are rounded before the subtraction, so the result can differ from a rounded unit
// discount: at 6.50 before, 6.35 after and 12.35 litres it is 80.28 - 78.42 = 1.86, while 0.15 *
// 12.35 rounds to 1.85.
#define KARTARAB_ROZNICA                                                                                           \
    "round(coalesce(p.cenajednprzedrabatem, 0) / 100.0 * " KARTARAB_Q ", 2) - round(p.cenajed / 100.0 * " KARTARAB_Q \
    ", 2)"
// The card price is in whole currency units and cenajed in hundredths, hence the factor 100:
// cenakart 6.50 and cenajed 635 give (650 - 635) / 100 = 0.15 per unit. A null rabatwartosc counts
// as zero and takes that path. Both halves of the union in pozycje use this list, which keeps
// their columns in the same order.
#define KARTARAB_KOLUMNY                                                                                           \
    " nt.loyaltycardnr, nt.kontrahid, pt.nazwa, p.kwota / 100.0 as wartbrutto, p.rabatproc,"                      \
    " case when coalesce(p.rabatwartosc, 0) = 0 then (coalesce(p.cenakart, 0) * 100 - p.cenajed) / 100.0"          \
    "  else p.rabatwartosc / 100.0 end as rabatwart,"                                                            \
    " case when coalesce(p.rabatwartosc, 0) = 0"                                                                  \
    "  then round((coalesce(p.cenakart, 0) * 100 - p.cenajed) / 100.0 * " KARTARAB_Q ", 2)"                      \
    "  else " KARTARAB_ROZNICA " end as rabatbrutto, " KARTARAB_ROZNICA " as rabatsum, " KARTARAB_Q " as ilosc, p.id as pozid"

// The group is joined with a left join, so goods without a group stay in the report unless the
// group or department filter removes them.
const char *const kTowar = " join nagltr nt on nt.nagltrid = p.nagltrid join poztow pt on pt.id = p.poztowid"
                           " left join grupypoztow g on g.id = pt.grupaid";
// coalesce makes a null card number count as an empty one, so both are left out.
const char *const kKarta = " and coalesce(nt.loyaltycardnr, '') <> ''";

// The filters of the goods and the customer.
QString filtry(const TPTSRapKartaRabWart &p)
{
    // The parameter names put in here are bound by parametry, which tests the same TypPozTow
    // values; a new case needs a branch in both. The aliases nt, pt and g come from kTowar, so the
    // filter fits either half of the union. In the department case a position without a group has
    // a null g.dzialid and drops out. An unknown TypPozTow adds no goods filter.
    QString f;
    switch (p.TypPozTow) {
    case 1: f += krS(" and pt.grupaid = :GrupaID"); break;
    case 2: f += krS(" and g.dzialid = :DzialID"); break;
    case 3: f += krS(" and pt.id = :PozTowID"); break;
    case 4: f += krS(" and vxl_bit_and(cast(:TypPozTow as integer), pt.typpoztow) > 0"); break;
    default: break;
    }
    // Zero stands for every customer, the same reading that field 70 gives it in pole.
    if (p.KontrahID != 0)
        f += krS(" and nt.kontrahid = :KontrahID");
    return f;
}

// Documents (FV and WZ neither cancelled, corrected nor made from receipts
// or WZ) and till receipts, a row per position.
QString pozycje(const TPTSRapKartaRabWart &p)
{
    // One filter text serves both halves, so documents and receipts are limited alike. The result
    // ends after the common table poz, and the caller must append a select from it. Receipt
    // numbers are cast to text to match nrdok in the union. The literals 12 and 3 are the codes
    // bound as tdParagon and tdWZ; without that condition a sale could count once by its receipt
    // or WZ and again by the invoice made from it.
    const QString f = filtry(p);
    return krS("with poz as (select n.data, n.nrdok, n.typdok,") + krS(KARTARAB_KOLUMNY)
           + krS(" from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id") + krS(kTowar)
           + krS(" where n.typdok in (:tdFV, :tdWZ) and n.data between :DataOd and :DataDo") + krS(kKarta)
           + krS(" and vxl_bit_and(coalesce(n.standokumentu, 0), :sdAnulowany) = 0"
                 " and vxl_bit_and(coalesce(n.standokumentu, 0), :sdKorygowany) = 0"
                 " and coalesce(n.dotyczytypdok, 0) not in (12, 3)")
           + f + krS(" union all select ts.data, cast(ts.numer as varchar), :tdParagon,") + krS(KARTARAB_KOLUMNY)
           + krS(" from poztrsprz ts join pozdokrozch p on p.poztransakcid = ts.id") + krS(kTowar)
           + krS(" where ts.typdok = :tdParagon and ts.data between :DataOd and :DataDo") + krS(kKarta) + f
           + krS(") ");
}

#undef KARTARAB_KOLUMNY
#undef KARTARAB_ROZNICA
#undef KARTARAB_Q

// Brings its own where and uses the alias k, so it must stand right after the join of kontrahent
// and before group by. Both 0 and -1 give no filter. The positions query does without it:
// positions of customers outside the group are loaded but match no main row.
QString grupaKontr(const TPTSRapKartaRabWart &p)
{
    return p.IdGrupaKontr >= 1 ? krS(" where k.gk_id = :GrupaKontr") : QString();
}

QString kwota(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }

QString krTekst(const char *klucz, const char *domyslny) { return TekstRaportu("ptRaportKartaRabWart", klucz, domyslny); }

// One position kept in memory, with the document number and type that tie it to its main row.
struct TPozycjaKartaRab
{
    QString NrDok, Nazwa;
    // RabatProc is 1 for a percentage, 0 for an amount per unit and -1 where the database holds
    // null, so that null is not taken for an amount.
    qint64 TypDok = 0, RabatProc = 0;
    Currency WartBrutto, RabatWart, RabatBrutto, Ilosc;
};

// Walks the main query as a cursor, while the positions of the whole period stay in a list that is
// searched again for each main row.
class TRapKartaRabWartSource : public TZrodloRaportu<TPTSRapKartaRabWart>
{
public:
    using TZrodloRaportu::TZrodloRaportu;

    // Leaves the source on the first main row with its amounts already in the totals. The
    // environment and the session are taken anew at each opening, and the list, counters and
    // totals are reset, so a second opening does not carry over the first one's figures.
    void Open() override
    {
        const TRapKartaRabWartEnv &env = RapKartaRabWartEnv();
        m_db = db::TAppDBTools::session(env.db);
        m_pola = std::make_unique<PolaWspolne>(UkladPolKartRabatowych(), env.pola);
        m_pola->UstawOkres(m_p.DataOd, m_p.DataDo);
        m_pozycje.clear();
        // The positions are read to the end before the main query is opened; without Pozycje the
        // list stays empty.
        if (m_p.Pozycje) {
            TZapytanieRaportu q(m_db, krS("oqPoz"), SQLKartaRabPoz(m_p));
            for (const auto &[nazwa, wartosc] : parametry())
                q.SetParam(nazwa, wartosc);
            for (q.Open(); !q.Eof(); q.Next())
                m_pozycje.push_back({q.Tekst(krS("nrdok")), q.Tekst(krS("nazwa")), q.Integer(krS("typdok")),
                                     q.IsNull(krS("rabatproc")) ? -1 : q.Integer(krS("rabatproc")),
                                     q.Kwota(krS("wartbrutto")), q.Kwota(krS("rabatwart")), q.Kwota(krS("rabatbrutto")),
                                     q.Kwota(krS("ilosc"))});
        }
        // Both texts name their amounts wartbrutto and rabatbrutto, so the rest of the class reads
        // them without asking which query runs.
        m_glowne = std::make_unique<TZapytanieRaportu>(m_db, m_p.Zbiorczy ? krS("oqSum") : krS("oqDetailed"),
                                                       m_p.Zbiorczy ? SQLKartaRabSum(m_p) : SQLKartaRabDetailed(m_p));
        for (const auto &[nazwa, wartosc] : parametry())
            m_glowne->SetParam(nazwa, wartosc);
        m_glowne->Open();
        m_wiersz = m_pozycja = 1;
        m_znalezione = false;
        m_poz = 0;
        // The first row is counted here because NextBlockRecord adds just the rows it moves to.
        // Rows of 100 and 40 make 100 now and 140 after the next step.
        m_sBrutto = m_glowne->Kwota(krS("wartbrutto"));
        m_sRabat = m_glowne->Kwota(krS("rabatbrutto"));
    }

    void Close() override
    {
        m_glowne.reset();
        m_pozycje.clear();
    }

    // True leaves the block out. For blocks 2 and 200 this is more than a test: it sets m_poz to
    // the document's first position, which the fields of block 2 then read.
    bool SkipBlock(const TBlockToken &token) override
    {
        if (IsBlock(token, 2) || IsBlock(token, 200)) {
            if (!m_p.Pozycje || !m_glowne || m_glowne->Eof())
                return true;
            for (size_t i = 0; i < m_pozycje.size(); ++i)
                if (tegoDokumentu(i)) {
                    m_poz = i;
                    m_znalezione = true;
                    return false;
                }
            return true;
        }
        if (IsBlock(token, 100))
            return m_p.Pozycje;
        // Relies on the flag set when block 2 or 200 was asked about, so one of them must come
        // first for the same main row.
        if (IsBlock(token, 210))
            return !m_znalezione;
        // Left out while m_poz still points at a position of this document. With positions at
        // indexes 3 and 4, NextBlockRecord ends with m_poz at 5, which belongs to another document
        // or lies past the end, and the block is printed.
        if (IsBlock(token, 220))
            return !m_p.Pozycje || (m_poz < m_pozycje.size() && tegoDokumentu(m_poz));
        return false;
    }

    // True means that the block has no further record. Clearing m_znalezione in both branches
    // stops an earlier find from counting for what follows.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            ++m_wiersz;
            m_znalezione = false;
            m_glowne->Next();
            // Leaves before the additions, so the totals stay those of the rows read.
            if (m_glowne->Eof())
                return true;
            m_sBrutto += m_glowne->Kwota(krS("wartbrutto"));
            m_sRabat += m_glowne->Kwota(krS("rabatbrutto"));
            return false;
        }
        if (IsBlock(token, 2)) {
            ++m_pozycja;
            m_znalezione = false;
            ++m_poz;
            // Stops at the first position of another document, which works because SQLKartaRabPoz
            // sorts a document's positions next to one another.
            if (m_poz < m_pozycje.size() && tegoDokumentu(m_poz))
                return false;
            // The next document's positions are numbered from 1 again.
            m_pozycja = 1;
            return true;
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        // The shared fields are asked first, so a number used in UkladPolKartRabatowych would
        // never reach pole.
        if (std::optional<QString> v = m_pola->Pole(n)) {
            token.SetString(*v);
            return;
        }
        QString t = pole(n);
        // Card number, document number, customer and goods name are free text and go through
        // KomorkaCSV; the amounts are passed as formatted.
        if (csv() && (n == 110 || n == 130 || n == 170 || n == 200))
            t = KomorkaCSV(t);
        token.SetString(t.isEmpty() ? krS(" ") : t);
    }

private:
    // The same three numbers are listed in RapKartaRabWartTemp, where they choose the token file;
    // a new CSV template must be added to both.
    bool csv() const
    {
        const quint16 id = TemplateID();
        return id == kRapKartaRabWartZCSV || id == kRapKartaRabWartCSV || id == kRapKartaRabWartCSVPoz;
    }

    // One list serves the positions query and the main query. KontrahID and GrupaKontr are in it
    // even when their filter is not in the text, whereas the goods parameter is added along with
    // its filter. The type codes 1, 3 and 12 are those that field 5 turns into captions.
    QList<QPair<QString, QVariant>> parametry() const
    {
        QList<QPair<QString, QVariant>> l = {{krS("DataOd"), m_p.DataOd},  {krS("DataDo"), m_p.DataDo},
                                             {krS("tdFV"), 1},             {krS("tdWZ"), 3},
                                             {krS("tdParagon"), 12},       {krS("sdAnulowany"), 1},
                                             {krS("sdKorygowany"), 4},     {krS("KontrahID"), m_p.KontrahID},
                                             {krS("GrupaKontr"), m_p.IdGrupaKontr}};
        const char *nazwa = m_p.TypPozTow == 1 ? "GrupaID" : m_p.TypPozTow == 2 ? "DzialID" : m_p.TypPozTow == 3 ? "PozTowID" : nullptr;
        if (nazwa)
            l.append({krS(nazwa), m_p.WybranyID});
        if (m_p.TypPozTow == 4)
            l.append({krS("TypPozTow"), int(m_p.WybranyTyp)});
        return l;
    }

    // The number alone is not enough, since an invoice and a receipt can carry the same one. Both
    // columns come from SQLKartaRabDetailed and are absent from SQLKartaRabSum, so positions
    // belong with the report per transaction. The main query must stand on a row.
    bool tegoDokumentu(size_t i) const
    {
        return m_pozycje[i].NrDok == m_glowne->Tekst(krS("nrdok")) && m_pozycje[i].TypDok == m_glowne->Integer(krS("typdok"));
    }

    // The statement passed in must take :id and return a column called nazwa. An id without a row
    // gives an empty text, so the caption is printed without a name.
    QString nazwa(const char *sql, qint32 id) const
    {
        db::SqlQuery q(m_db, QString::fromLatin1(sql));
        q.bind(krS(":id"), id).run();
        return q.next() ? q.text(krS("nazwa")) : QString();
    }

    // An empty result is turned into a space by GetField. Fields from 200 to 260 describe the
    // position at m_poz, and the pointer is null once the index has run past the list.
    QString pole(int n) const
    {
        const bool wiersz = m_glowne && !m_glowne->Eof();
        const TPozycjaKartaRab *poz = m_poz < m_pozycje.size() ? &m_pozycje[m_poz] : nullptr;
        switch (n) {
        case 1: return QString::number(m_wiersz);
        case 2: return QString::number(m_pozycja);
        case 5:
            if (!wiersz)
                return {};
            switch (m_glowne->Integer(krS("typdok"))) {
            case 1: return krTekst("smsgFV", "FV");
            case 3: return krTekst("smsgWZ", "WZ");
            case 12: return krTekst("smsgPAR", "PAR");
            default: return {};
            }
        case 60: return opisTowarow();
        case 70:
            return m_p.KontrahID != 0 ? krTekst("smsgKontrahent", "Kontrahent") + QLatin1Char(' ')
                                            + nazwa("select nazwaskr as nazwa from kontrahent where id = :id", m_p.KontrahID)
                                      : krTekst("smsgWszyscyKontrahenci", "Wszyscy kontrahenci");
        case 80:
            // -1 means that the report is not limited by group and leaves the line blank, while 0
            // names all groups, although neither filters the query.
            if (m_p.IdGrupaKontr < 0)
                return {};
            return krS("Grupa kontrahentów: ") + (m_p.IdGrupaKontr == 0 ? krS("Wszystkie") : m_p.NazwaGrupaKontr);
        case 100: return wiersz ? FormatDateTimeMask(m_glowne->DataCzas(krS("data")), krS("yyyy.mm.dd hh:nn")) : QString();
        case 110: return m_glowne->Tekst(krS("loyaltycardnr"));
        case 130: return m_glowne->Tekst(krS("nrdok"));
        case 150: return kwota(m_glowne->Kwota(krS("wartbrutto")));
        case 160: return kwota(m_glowne->Kwota(krS("rabatbrutto")));
        case 170: return m_glowne->Tekst(krS("kontrahnazwa"));
        case 200: return poz ? poz->Nazwa : QString();
        case 210:
            // The same number reads in two ways: a RabatWart of 5 is 5 % with RabatProc 1 and 5 zł
            // per unit with 0. Other values, -1 for null among them, leave the field blank.
            if (!poz || (poz->RabatProc != 0 && poz->RabatProc != 1))
                return {};
            return kwota(poz->RabatWart) + (poz->RabatProc == 1 ? krS(" %") : krS(" zł/jm"));
        case 220: return poz ? kwota(poz->Ilosc) : QString();
        case 250: return poz ? kwota(poz->WartBrutto) : QString();
        case 260: return poz ? kwota(poz->RabatBrutto) : QString();
        // The totals cover the rows reached so far, so they are complete only once block 1 has run
        // to its end.
        case 350: return kwota(m_sBrutto);
        case 360: return kwota(m_sRabat);
        default: return {};
        }
    }

    // WybranyID is a key of a different table in each of the first three cases, so it has a
    // meaning only together with TypPozTow.
    QString opisTowarow() const
    {
        switch (m_p.TypPozTow) {
        case 1:
            return krTekst("smsgGrupa", "Grupa") + QLatin1Char(' ')
                   + nazwa("select nazwa from grupypoztow where id = :id", m_p.WybranyID);
        case 2:
            return krTekst("smsgDzial", "Dział") + QLatin1Char(' ')
                   + nazwa("select nazwa from dzialypoztow where id = :id", m_p.WybranyID);
        case 3:
            return krTekst("smsgPozycjaTowarowa", "Pozycja towarowa") + QLatin1Char(' ')
                   + nazwa("select nazwa from poztow where id = :id", m_p.WybranyID);
        case 4: {
            QString t = krTekst("smsgTypPozTowarowej", "Typ pozycji towarowej");
            // The array fixes the order of the words, which differs from the order of the bits.
            // WybranyTyp 9, fuels and services, gives "Typ pozycji towarowej Paliwa Usługi" with
            // the default texts.
            const std::pair<quint8, QString> typy[] = {{KartaRabPaliwo, krTekst("smsgPaliwa", "Paliwa")},
                                                       {KartaRabArtykul, krTekst("smsgArtykuly", "Artykuły")},
                                                       {KartaRabUsluga, krTekst("smsgUslugi", "Usługi")},
                                                       {KartaRabPPN, krTekst("smsgPPN", "PPN")}};
            for (const auto &[bit, tekst] : typy)
                if (m_p.WybranyTyp & bit)
                    t += QLatin1Char(' ') + tekst;
            return t;
        }
        default: return krTekst("smsgWszystkiePozTowarowe", "Wszystkie pozycje towarowe") + QLatin1Char(' ');
        }
    }

    QSqlDatabase m_db;
    std::unique_ptr<PolaWspolne> m_pola;
    std::unique_ptr<TZapytanieRaportu> m_glowne;
    // Kept in the order of SQLKartaRabPoz, which NextBlockRecord depends on.
    std::vector<TPozycjaKartaRab> m_pozycje;
    // May equal the size of the list after the last position, so it is checked before use.
    size_t m_poz = 0;
    int m_wiersz = 1, m_pozycja = 1;
    bool m_znalezione = false;
    Currency m_sBrutto, m_sRabat;
};

// Number 109, like a number not listed in the switch, gets the default image. The new source is
// handed over through s and is not deleted here.
quint16 RapKartaRabWartTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                            TTemplateTokens *&tokens)
{
    const char *obraz = "RKRabWart.IMA";
    switch (id) {
    case kRapKartaRabWartZ: obraz = "RKRabWartZ.IMA"; break;
    case kRapKartaRabWartZCSV: obraz = "RKRabWartZCSV.IMA"; break;
    case kRapKartaRabWartCSV: obraz = "RKRabWartCSV.IMA"; break;
    case kRapKartaRabWartCSVPoz: obraz = "RKRabWartCSVpozycje.IMA"; break;
    default: break;
    }
    const bool csv = id == kRapKartaRabWartZCSV || id == kRapKartaRabWartCSV || id == kRapKartaRabWartCSVPoz;
    s = new TRapKartaRabWartSource(id, c.Printer);
    // The source must exist before this call, which takes it together with the file names.
    PlikiWzorcaRaportu(s, krS(obraz), csv ? krS("RKRabWartCSV.TOK") : krS("RKRabWart.TOK"), image, tokens);
    return 0;
}

} // namespace

// The widths add up to 42 digits and have no separators, so order and widths must match
// CzytajOpcjeKartaRab: KontrahID takes digits 5 to 12, PozTow 13 and 14, DzialID 15 to 22. A
// change here makes stored texts read wrongly.
QString ZapiszOpcjeKartaRab(const TOpcjeKartaRab &o)
{
    TOpcjeHexZapis z;
    z.Dodaj(o.NrKart ? 1 : 0, 1).Dodaj(o.Pozycje ? 1 : 0, 1).Dodaj(o.Sortowanie == 2 ? 2 : 1, 1);
    z.Dodaj(o.WszyscyKontrah ? 1 : 0, 1).Dodaj(quint32(o.KontrahID), 8).Dodaj(quint32(o.PozTow), 2);
    z.Dodaj(quint32(o.DzialID), 8).Dodaj(quint32(o.GrupaID), 8).Dodaj(quint32(o.PozTowID), 8).Dodaj(quint32(o.Typy), 4);
    return z.Tekst();
}

// Each Pole call moves on by its width, so these lines must keep their order. The defaults of
// TOpcjeKartaRab do not survive, as every member is assigned: an unreadable flag becomes false,
// Sortowanie becomes 1 and Typy 0.
TOpcjeKartaRab CzytajOpcjeKartaRab(const QString &tekst)
{
    TOpcjeHexOdczyt c(tekst);
    TOpcjeKartaRab o;
    o.NrKart = c.Pole(1) == 1;
    o.Pozycje = c.Pole(1) == 1;
    o.Sortowanie = c.Pole(1) == 2 ? 2 : 1;
    o.WszyscyKontrah = c.Pole(1) == 1;
    o.KontrahID = c.Pole(8);
    o.PozTow = c.Pole(2);
    o.DzialID = c.Pole(8);
    o.GrupaID = c.Pole(8);
    o.PozTowID = c.Pole(8);
    o.Typy = c.Pole(4);
    return o;
}

// The sort keeps a document's positions together, and pozid settles their order within it.
QString SQLKartaRabPoz(const TPTSRapKartaRabWart &p)
{
    return pozycje(p) + krS("select * from poz order by data, nrdok, typdok, pozid");
}

// The left join keeps sales without a customer on record, with an empty name. Sorting by card
// still puts each card's transactions in order of time.
QString SQLKartaRabDetailed(const TPTSRapKartaRabWart &p)
{
    return pozycje(p)
           + krS("select poz.data, poz.nrdok, poz.typdok, poz.loyaltycardnr, coalesce(k.nazwaskr, '') as kontrahnazwa,"
                 " sum(poz.wartbrutto) as wartbrutto, sum(poz.rabatbrutto) as rabatbrutto"
                 " from poz left join kontrahent k on k.id = poz.kontrahid")
           + grupaKontr(p)
           + krS(" group by poz.data, poz.nrdok, poz.typdok, poz.loyaltycardnr, coalesce(k.nazwaskr, '')")
           + (p.Sortowanie == 2 ? krS(" order by loyaltycardnr, data, nrdok, typdok") : krS(" order by data, nrdok, typdok"));
}

// The discount is the sum of rabatsum, renamed rabatbrutto to suit the source's reads. Sortowanie
// has no effect here; the order is card number, then customer name.
QString SQLKartaRabSum(const TPTSRapKartaRabWart &p)
{
    return pozycje(p)
           + krS("select poz.loyaltycardnr, coalesce(k.nazwaskr, '') as kontrahnazwa, sum(poz.wartbrutto) as wartbrutto,"
                 " sum(poz.rabatsum) as rabatbrutto from poz left join kontrahent k on k.id = poz.kontrahid")
           + grupaKontr(p) + krS(" group by poz.loyaltycardnr, coalesce(k.nazwaskr, '') order by 1, 2");
}

// One record for the whole program, created at the first call. Open reads it, so it must be filled
// before a report is opened.
TRapKartaRabWartEnv &RapKartaRabWartEnv()
{
    static TRapKartaRabWartEnv env;
    return env;
}

// Repeated calls do nothing, so the templates are registered once even if startup code runs this
// again.
void RegisterRapKartaRabWart()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (quint16 id : {kRapKartaRabWartZ, kRapKartaRabWart, kRapKartaRabWartZCSV, kRapKartaRabWartCSV,
                           kRapKartaRabWartCSVPoz})
            RegisterPrintTemp(id, RapKartaRabWartTemp);
    });
}

} // namespace vask::reports
