/*
 * Lists the payments received for invoices in a period and prints them per contractor, with
 * cash-document payments and other payments in separate columns and sums. TdmPlat::oqPlat fetches
 * the rows in contractor order, and TPlatPrintSource walks them once by index. A payment is added
 * to its contractor's sums when it becomes current, and those go into the grand sums when the
 * contractor ends. One source serves both printouts; their ids differ only in the page image they
 * load.
 */
#include "cash/receivables/ptplat.h"

#include "tills/ekasa.h"
#include "cash/receivables/doklookup.h"
#include "cash/receivables/ptnalez.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <memory>
#include <mutex>

namespace vask::cash {

TdmPlat::TdmPlat(const QSqlDatabase &db) : m_db(SesjaLubGlowna(db)) {}

// pl joins two halves: payments that no cash position records, then the cash positions themselves,
// so a payment is not listed twice. An invoice without a form of typ 2 still comes through, with
// null termin and zwloka and, by the last coalesce, interest 0. Amounts are already divided by 100
// here: 200.00 paid 10 days late at 0.1250 gives 200 * 10 * 0.1250 / 365 = 0.68. A payment before
// the due date has negative days.
QList<TPlatRow> TdmPlat::oqPlat(const QDateTime &od, const QDateTime &do_, Currency stopaOdsetek,
                                qint32 kontrahID) const
{
    // Due dates of the credit forms; the contractor of the latest correction.
    QString sql = QStringLiteral(
        "with par as (select cast(:od as timestamp) as od, cast(:do as timestamp) as do_, "
        "  cast(:stopa as numeric) as stopa, cast(:kontrah as integer) as kontrah), "
        "ter as (select f.dokid, max(d.data + coalesce(f.terminpl, 0) * interval '1 day') as termin "
        "  from nagldokrozch d join fpldok f on f.tabledok = 18 and f.dokid = d.id "
        "  join formplat fp on fp.id = f.formaplid and fp.typ = 2 group by f.dokid), "
        "kor as (select distinct on (k.dotyczydokid) k.dotyczydokid, k.kontrahid from nagldokrozch k "
        "  where k.typdok = 10 order by k.dotyczydokid, k.data desc, k.id desc), "
        "pl as (select coalesce(kor.kontrahid, d.kontrahid) as kontrahid, p.data, p.opis, p.wartosc / 100.0 as zaplacono, "
        "    cast('' as varchar) as nrkp, u.nazwisko || ' ' || u.imie as nazwiskoimie, d.nrdok, d.data as datawyst, "
        "    ter.termin, cast(p.data as date) - cast(ter.termin as date) as zwloka, par.stopa "
        "  from platnosci p cross join par join nagldokrozch d on d.id = p.nagldokrozchid "
        "  left join ter on ter.dokid = d.id left join kor on kor.dotyczydokid = d.id "
        "  left join uzytkownik u on u.id = p.uzytkownikid "
        "  where p.data between par.od and par.do_ and not exists (select 1 from pozdokkasa k "
        "    where k.platnoscid = p.id and k.dotyczydokid = p.nagldokrozchid)");
    // Lands in the first half of the union, so it has to be appended before 'union all'; the
    // second half gets its own test below. A null delay fails the comparison, so under this macro
    // payments of invoices without a due date drop out.
    if (PrzeterminowaneBezKP)
        sql += QStringLiteral(" and cast(p.data as date) - cast(ter.termin as date) > 0");
    if (Kontrahent)
        sql += QStringLiteral(" and coalesce(kor.kontrahid, d.kontrahid) = par.kontrah");
    sql += QStringLiteral(
        " union all "
        "  select n.kontrahid, n.data, k.nazwa, k.kwota / 100.0, n.nrdok, u.nazwisko || ' ' || u.imie, d.nrdok, d.data, "
        "    ter.termin, cast(n.data as date) - cast(ter.termin as date), par.stopa "
        "  from pozdokkasa k cross join par join nagldokkasa n on n.id = k.nagldokid "
        "  join nagldokrozch d on d.id = k.dotyczydokid left join ter on ter.dokid = d.id "
        "  left join kor on kor.dotyczydokid = d.id left join uzytkownik u on u.id = n.uzytkownikid "
        "  where k.dotyczytypdokid = 1 and n.data between par.od and par.do_");
    if (PrzeterminowaneZKP)
        sql += QStringLiteral(" and cast(n.data as date) - cast(ter.termin as date) > 0");
    if (Kontrahent)
        sql += QStringLiteral(" and coalesce(kor.kontrahid, d.kontrahid) = par.kontrah");
    // Closes pl and sorts by contractor first. The print source starts a new group whenever the id
    // changes, so another leading key would split a contractor into several groups.
    sql += QStringLiteral(
        ") select pl.kontrahid, c.nazwa, c.nip, pl.data, pl.opis, pl.zaplacono, pl.nrkp, pl.nazwiskoimie, pl.nrdok, "
        "  pl.datawyst, pl.termin, pl.zwloka, coalesce(round(pl.zaplacono * pl.zwloka * pl.stopa / 365, 2), 0) "
        "from pl left join kontrahent c on c.id = pl.kontrahid order by pl.kontrahid, pl.data, pl.nrkp");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), do_).bind(QStringLiteral(":stopa"), stopaOdsetek);
    // Bound whether or not the Kontrahent macro is on, because the par row always names this
    // placeholder.
    q.bind(QStringLiteral(":kontrah"), kontrahID);
    q.run();
    QList<TPlatRow> rows;
    while (q.next()) {
        TPlatRow r{qint32(q.integer(0)), q.text(1), q.text(2), q.dateTime(3), q.text(4), q.currency(5), q.text(6),
                   q.text(7), q.text(8), q.dateTime(9), q.dateTime(10), std::nullopt, q.currency(12)};
        // Column 11 is null for an invoice without a due date. Zwloka then stays empty, which
        // keeps it apart from 0, a payment made on the due day.
        if (!q.isNull(11))
            r.Zwloka = qint32(q.integer(11));
        rows.append(r);
    }
    return rows;
}

namespace {

const QString kPlatKwota = QStringLiteral(",0.00");
const QString kPlatDzien = QStringLiteral("yyyy.MM.dd");
const QString kPlatSpacja = QStringLiteral(" ");

QString kwotaPlat(Currency c)
{
    return numtext::formatCurrency(c, kPlatKwota);
}

// Gives one space for an empty text, as the fields do when there is no current row.
QString niepustyPlat(const QString &s)
{
    return s.isEmpty() ? kPlatSpacja : s;
}

// Payments are block 1 and contractors block 2. The fields read the loaded rows, the parameters
// and the stored sums, so the query object is needed only during Open.
class TPlatPrintSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TPTSPlat *>(record);
        return true;
    }

    void Open() override
    {
        m_dm = std::make_unique<TdmPlat>(m_p.Sesja);
        m_dm->Kontrahent = m_p.KontrahID != 0;
        // One parameter drives both macros, since each of them filters its own half of the union.
        m_dm->PrzeterminowaneZKP = m_dm->PrzeterminowaneBezKP = m_p.Przeterminowane;
        // The period's ends go in as given and both are included. Nothing moves DataDo to the end
        // of its day, so a DataDo at 00:00 leaves out the later payments of that day.
        m_rows = m_dm->oqPlat(m_p.DataOd, m_p.DataDo, StopaUlamek(m_p.Stopa), m_p.KontrahID);
        m_i = 0;
        if (jest())
            zacznijKontrahenta();
    }

    void Close() override { m_dm.reset(); }

    bool SkipBlock(const TBlockToken &token) override
    {
        // Zbiorczo chooses between two sets of blocks: 100 to 103 appear without it, 110 and 111
        // with it.
        for (int b : {100, 101, 102, 103})
            if (IsBlock(token, b))
                return m_p.Zbiorczo;
        if (IsBlock(token, 110) || IsBlock(token, 111))
            return !m_p.Zbiorczo;
        return false;
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            if (jest())
                ++m_i;
            // On a new contractor m_i has already moved to its first payment, which is not added
            // here; block 2 does that through zacznijKontrahenta.
            if (jest() && row().KontrahID == m_kontrahID) {
                dodaj();
                return false;
            }
            return true;
        }
        if (IsBlock(token, 2)) {
            // The finished contractor's sums have to be carried over before zacznijKontrahenta
            // clears them.
            m_sumaKP += m_kontrKP;
            m_sumaInne += m_kontrInne;
            m_sumaOdsetki += m_kontrOdsetki;
            if (!jest())
                return true;
            zacznijKontrahenta();
            return false;
        }
        return true;
    }

    void GetField(TFieldToken &token) override { token.SetString(pole(token.Number())); }

private:
    bool jest() const { return m_i < m_rows.size(); }
    const TPlatRow &row() const { return m_rows[m_i]; }
    bool kp() const { return jest() && !row().NrKP.isEmpty(); }

    // Copies the name and NIP because field 210 may be read after m_i has moved to the next
    // contractor's row. The sums are cleared first and then take in the current payment.
    void zacznijKontrahenta()
    {
        m_kontrahID = row().KontrahID;
        m_nazwa = row().Nazwa;
        m_nip = row().NIP;
        m_kontrKP = m_kontrInne = m_kontrOdsetki = Currency();
        dodaj();
    }

    // Adds the current payment to one of the two sums, by whether NrKP is filled. Needs a current
    // row.
    void dodaj()
    {
        (kp() ? m_kontrKP : m_kontrInne) += row().Zaplacono;
        m_kontrOdsetki += row().Odsetki;
    }

    QString pole(int n) const
    {
        const bool r = jest();
        switch (n) {
        case 10: return m_p.DataOd.toString(kPlatDzien);
        case 11: return niepustyPlat(DaneAjentaWal());
        case 13: return MiejsceIDataWal(m_p.Zegar);
        case 20: return m_p.DataDo.toString(kPlatDzien);
        case 110: return r ? row().Data.toString(kPlatDzien) : kPlatSpacja;
        case 120: return r ? niepustyPlat(row().NrDok) : kPlatSpacja;
        case 130: return r ? niepustyPlat(row().NrKP) : kPlatSpacja;
        // Fields 140 and 150 split one amount by kind of payment: the column that does not apply
        // prints zero, not a blank.
        case 140: return kwotaPlat(kp() ? row().Zaplacono : Currency());
        case 150: return kwotaPlat(r && !kp() ? row().Zaplacono : Currency());
        case 160: return r ? niepustyPlat(row().Opis) : kPlatSpacja;
        case 170: return r ? niepustyPlat(row().NazwiskoImie) : kPlatSpacja;
        case 180: return r ? row().DataWystDokSprz.toString(kPlatDzien) : kPlatSpacja;
        // A missing due date is an invalid moment whose text is empty, so it prints as a space.
        case 181: return r ? niepustyPlat(row().DataTerminPlDokSprz.toString(kPlatDzien)) : kPlatSpacja;
        // Tests whether a delay is present, not whether it differs from zero: a payment on the due
        // day prints 0.
        case 182: return r && row().Zwloka ? QString::number(*row().Zwloka) : kPlatSpacja;
        case 185: return r ? kwotaPlat(row().Odsetki) : kPlatSpacja;
        case 210: return m_nazwa + QStringLiteral("   ") + m_nip;
        case 240: return kwotaPlat(m_kontrKP);
        case 250: return kwotaPlat(m_kontrInne);
        case 285: return kwotaPlat(m_kontrOdsetki);
        case 540: return kwotaPlat(m_sumaKP);
        case 550: return kwotaPlat(m_sumaInne);
        case 585: return kwotaPlat(m_sumaOdsetki);
        default: return kPlatSpacja;
        }
    }

    TPTSPlat m_p;
    std::unique_ptr<TdmPlat> m_dm;
    QList<TPlatRow> m_rows;
    qsizetype m_i = 0;
    qint32 m_kontrahID = 0;
    QString m_nazwa, m_nip;
    Currency m_kontrKP, m_kontrInne, m_kontrOdsetki, m_sumaKP, m_sumaInne, m_sumaOdsetki;
};

// The page image depends on the id, while both printouts read the same token file, so a change to
// Platnosci.TOK affects both. The created objects pass to the caller through the references.
quint16 platTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                 TTemplateTokens *&tokens)
{
    const QString prefix = QStringLiteral(":/vask/templates/");
    s = new TPlatPrintSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(
        id == WydrukPlatnosciOdsetki ? QStringLiteral("PlatnosciOdsetki.IMA") : QStringLiteral("Platnosci.IMA"), prefix));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("Platnosci.TOK"), prefix));
    return 0;
}

} // namespace

void RegisterWydrukiPlat()
{
    static std::once_flag once;
    // Repeated calls leave the first registration in place.
    std::call_once(once, [] {
        RegisterPrintTemp(WydrukPlatnosci, platTemp);
        RegisterPrintTemp(WydrukPlatnosciOdsetki, platTemp);
    });
}

} // namespace vask::cash
