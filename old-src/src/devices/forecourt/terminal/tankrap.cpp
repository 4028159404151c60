/*
 * Finds the receipts that a self-service terminal cancelled in a period and prints them with cash,
 * euro and card totals. TTankRap reads the report periods and the receipts into its two public
 * lists. The print source reaches sqTrAnulPar through the Rap pointer of its parameter and walks
 * it one receipt at a time. The caller therefore fills the list with OtworzTrAnulPar before
 * printing, and keeps the TTankRap alive and open until the printout is done.
 * CheckRaportAnulowaniaParagonu uses the same lists and empties them, so it must not run in
 * between.
 */
#include "devices/forecourt/terminal/tankrap.h"

#include "core/settings/stationvars.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/tankkonf.h"
#include "devices/forecourt/terminal/tankraporty.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

namespace vask::forecourt {

namespace {

QString R(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The clock is kept by reference and must outlive the object.
TTankRap::TTankRap(const QSqlDatabase &session, QString fiskNr, const Clock &clock)
    : m_session(session), m_fiskNr(std::move(fiskNr)), m_clock(clock)
{
    if (m_fiskNr.isEmpty())
        m_fiskNr = StationVars().NumerDrukFisk;
}

void TTankRap::OpenRaportyFiskalne(int IleDniWstecz)
{
    RaportyFiskalne.clear();
    // The subselect has no lower date limit, so the oldest report of the window still gets its
    // real predecessor as the start, even when that one lies before :od.
    db::SqlQuery q(m_session, R(
        "select r.data, (select max(p.data) from fiscrep p where p.fiscdevnr = r.fiscdevnr and p.data < r.data) "
        "from fiscrep r where r.fiscdevnr = :nr and r.data >= :od order by r.data desc"));
    q.bind(R(":nr"), m_fiskNr).bind(R(":od"), m_clock.now().addDays(-IleDniWstecz));
    q.run();
    while (q.next()) {
        TRaportFiskalny r;
        r.DATADO = q.dateTime(0);
        // A printer's very first report has no predecessor: one dated 31 March gets 28 February of
        // a common year as its start.
        r.DATAOD = q.isNull(1) ? r.DATADO.addDays(-31) : q.dateTime(1);
        RaportyFiskalne << r;
    }
}

bool TTankRap::CheckRaportAnulowaniaParagonu(std::optional<qint32> stanowiskoID)
{
    OpenRaportyFiskalne(365);
    bool jest = false;
    if (!RaportyFiskalne.isEmpty()) {
        // Stays 0 when neither the caller nor the configuration store names a workstation; the
        // receipts are then searched for workstation 0.
        qint32 st = 0;
        if (stanowiskoID)
            st = *stanowiskoID;
        else if (TTankKonf *konf = TankKonf())
            st = konf->WorkstationID();
        // The query sorts by date descending, so the first entry is the newest report.
        const TRaportFiskalny r = RaportyFiskalne.first();
        OtworzTrAnulPar(r.DATAOD, r.DATADO, st);
        // Has to be read before CloseAll empties the list.
        jest = !sqTrAnulPar.isEmpty();
    }
    CloseAll();
    return jest;
}

void TTankRap::OtworzTrAnulPar(const QDateTime &DataOD, const QDateTime &DataDO, qint32 StanowiskoID)
{
    sqTrAnulPar.clear();
    // The inner select ignores starts (94) after :do, so a receipt started again later still
    // counts with its last start inside the period. A transaction with no start up to :do drops
    // out through the join. The bit test looks at 512 alone: flags 513 pass, 511 do not.
    db::SqlQuery q(m_session, R(
        "select t.trid, t.data_start, t.formplat, l.data_modstan, t.dok_nrparagon, t.dok_nrtrans, "
        "coalesce(t.kwota_wplacona, 0), coalesce(t.kwota_wplaconaeur, 0) "
        "from tank_tr t join (select tanktrid, max(data_modstan) data_modstan from tank_trlog "
        "  where stan = 94 and data_modstan <= :do group by tanktrid) l on l.tanktrid = t.trid "
        "where t.stanowiskoid = :st and vxl_bit_and(t.flgwydruki, 512) = 512 and t.data_start >= :od "
        "and exists (select 1 from tank_trlog c where c.tanktrid = t.trid and c.stan = 96) "
        "and exists (select 1 from tank_trlog z where z.tanktrid = t.trid and z.stan = 70) "
        "order by t.data_start, t.formplat, t.trid"));
    q.bind(R(":od"), DataOD).bind(R(":do"), DataDO).bind(R(":st"), StanowiskoID);
    q.run();
    while (q.next()) {
        TTrAnulPar r;
        r.TRID = qint32(q.integer(0));
        r.DATA_START = q.dateTime(1);
        r.FORMPLAT = qint32(q.integer(2));
        r.DATA_MODSTAN = q.dateTime(3);
        r.DOK_NRPARAGON = q.text(4);
        r.DOK_NRTRANS = qint32(q.integer(5));
        r.KWOTA_WPLACONA = q.currency(6);
        r.KWOTA_WPLACONAEUR = q.currency(7);
        sqTrAnulPar << r;
    }
}

void TTankRap::CloseAll()
{
    RaportyFiskalne.clear();
    sqTrAnulPar.clear();
}

namespace {

// Block 100 is one receipt a pass; the sums take a receipt in when the
// block moves past it, so fields placed twice count it once.
class ZrodloRapAnulPar : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        // Refusing a record without Rap matters because wiersze() dereferences it unchecked. The
        // record is copied, but Rap still points to the caller's object.
        if (!record)
            return false;
        m_rec = *static_cast<const TRecRapAnulPar *>(record);
        return m_rec.Rap != nullptr;
    }
    // Without this an empty list would still print one blank receipt line, as block 100 would run
    // once before NextBlockRecord is asked.
    bool SkipBlock(const TBlockToken &token) override { return IsBlock(token, 100) && m_idx >= wiersze().size(); }
    // True ends the block. Other blocks have one pass; block 100 with three receipts answers
    // false, false, true. The current receipt is added to the sums before the index moves on, so
    // the totals are complete only after the last pass and their fields belong below the block.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 100))
            return true;
        if (m_idx < wiersze().size()) {
            const TTrAnulPar &r = wiersze().at(m_idx);
            if (r.FORMPLAT == 1) {
                // Zlotys and euros of one cash receipt go to separate sums: 50.00 with 10.00 in
                // euros adds 50.00 to m_gotowka and 10.00 to m_euro, with no conversion.
                m_gotowka += r.KWOTA_WPLACONA;
                if (r.KWOTA_WPLACONAEUR > Currency())
                    m_euro += r.KWOTA_WPLACONAEUR;
            } else if (r.FORMPLAT == 2) {
                m_karta += r.KWOTA_WPLACONA;
            }
            ++m_idx;
        }
        return m_idx >= wiersze().size();
    }
    void GetField(TFieldToken &token) override
    {
        const QString maska = R(",0.00");
        // Null once the index is past the last receipt, as it is for fields printed after block
        // 100; the receipt fields check it before reading.
        const TTrAnulPar *r = m_idx < wiersze().size() ? &wiersze().at(m_idx) : nullptr;
        switch (token.Number()) {
        case 10: token.SetString(DaneAjentaTerminala()); break;
        case 13:
            token.SetString(MiastoWystawieniaTerminala() + R(" ") +
                            ZegarWydrukowTerminala().now().toString(R("yyyy.MM.dd")));
            break;
        case 15: token.SetString(m_rec.DataOd.toString(R("yyyy.MM.dd HH:mm"))); break;
        case 16: token.SetString(m_rec.DataDo.toString(R("yyyy.MM.dd HH:mm"))); break;
        case 50:
            if (r)
                token.SetString(r->DATA_MODSTAN.toString(R("yyyy.MM.dd HH:mm")));
            break;
        case 60: token.SetString(m_rec.FiskNR); break;
        case 70: token.SetString(m_rec.Stanowisko); break;
        case 100:
            if (r)
                token.SetString(numtext::formatCurrency(r->KWOTA_WPLACONA, maska) + R(" ") + m_rec.PLN);
            break;
        case 120:
            if (r && r->FORMPLAT == 1 && r->KWOTA_WPLACONAEUR > Currency())
                token.SetString(numtext::formatCurrency(r->KWOTA_WPLACONAEUR, maska) + R(" ") + m_rec.EUR);
            else
                token.SetString(R(" "));
            break;
        case 150:
            if (r)
                token.SetString(NazwaFormyPlatTank(r->FORMPLAT).value_or(R("-")));
            break;
        // Dereferenced without a check because 1 and 2 always have a name in NazwaFormyPlatTank.
        case 190: token.SetString(*NazwaFormyPlatTank(1)); break;
        case 195: token.SetString(*NazwaFormyPlatTank(2)); break;
        case 200: token.SetString(numtext::formatCurrency(m_gotowka, maska) + R(" PLN")); break;
        case 210: token.SetString(numtext::formatCurrency(m_euro, maska) + R(" EUR")); break;
        case 220: token.SetString(numtext::formatCurrency(m_karta, maska) + R(" PLN")); break;
        default: break;
        }
    }

private:
    const QList<TTrAnulPar> &wiersze() const { return m_rec.Rap->sqTrAnulPar; }

    TRecRapAnulPar m_rec;
    qsizetype m_idx = 0;
    Currency m_gotowka, m_euro, m_karta;
};

const QString kWbudowaneRap = QStringLiteral(":/vask/pt/");

} // namespace

// The source has to be created first, since the tokens keep working with its pointer. All three
// objects are handed out as raw pointers through the reference parameters.
quint16 UtworzWydrukRapAnulPar(quint16 id, const TPrintTempContext &context, TPrintSource *&source,
                               TTextFileLines *&image, TTemplateTokens *&tokens)
{
    source = new ZrodloRapAnulPar(id, context.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(R("TankRapAnulPar.IMA"), kWbudowaneRap));
    tokens = new TTemplateTokens(source, PTFileOrBuiltIn(R("TankRapAnulPar.TOK"), kWbudowaneRap));
    return 0;
}

void RejestrujWydrukRapAnulPar()
{
    RegisterPrintTemp(kWydrukRapAnulPar, UtworzWydrukRapAnulPar);
}

} // namespace vask::forecourt
