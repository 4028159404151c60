/*
 * Prints the purchase cost of sent type 3 documents, lowered by the receipts tied to sent type 29
 * documents. One SQL statement computes the net and VAT sums in the database. TKWSWZSend::Koszt
 * binds the period and reads the single result row, and the print source calls it once in Open and
 * then formats the stored sums for each field. KWSWZSendTemp builds the source with its image and
 * tokens, and RegisterKWSWZSend ties that factory to the printout number.
 */
#include "reports/cash/kwswzsend.h"

#include "reports/stock/bilmagdok.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "reports/common/polawspolne.h"

#include <memory>
#include <mutex>

namespace vask::reports {

namespace {

// A document is sent when bit 8192 of its state is set.
#define KWS_WYSLANY(n) "mod(coalesce(" n ".standokumentu, 0), 16384) >= 8192"
// A quantity of the article t, a fuel's in hundredths.
#define KWS_ILOSC(q) "(case when t.typpoztow = 1 then " q " / 100.0 else " q " end)"
// A batch's net unit price from its receipt line pdp.
#define KWS_CENA_PARTII                                                                                            \
    "(case when coalesce(pdp.iloscpoksprz, 0) = 0"                                                                 \
    " then coalesce(pdp.ilosc / nullif(pdp.iloscsprz, 0), 0) * coalesce(pdp.cenajed, 0) / 100.0"                  \
    " else coalesce(pdp.zakupnetto, 0) / pdp.iloscpoksprz end)"
// A receipt line's net unit price after its corrections.
#define KWS_CENA_PZ                                                                                                \
    "(case when coalesce(pdp.iloscpok, 0) = 0 then coalesce(pdp.cenajed, 0) / 100.0"                             \
    " else coalesce(pdp.zakupnetto, 0) / pdp.iloscpok end)"

// The state test finds bit 8192 whatever the other bits are: 24576 mod 16384 is 8192 and passes,
// 16384 gives 0 and does not. The halves are joined with union all because a plain union would
// drop one of two lines with equal net and VAT. The second half is negative, so it lowers both
// sums. VAT rates are hundredths of a percent: net 100 at 2300 gives 23. Both ends of the period
// count.
const char *const kKosztWZ =
    "select coalesce(sum(netto), 0) as zakupnetto, coalesce(sum(netto * vat / 10000.0), 0) as vatwartzak from ("
    " select " KWS_ILOSC("ptm.ilosc") " * " KWS_CENA_PARTII " as netto, coalesce(pdp.vatprocent, 0) as vat"
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
    " join poztrpozmag ptm on ptm.poztrid = p.poztransakcid join pozmag pm on pm.id = ptm.pozmagid"
    " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid left join poztow t on t.id = pdp.poztowid"
    " where n.typdok = 3 and " KWS_WYSLANY("n") " and n.data between :DataOd and :DataDo"
    " union all"
    " select -" KWS_ILOSC("pdp.ilosc") " * " KWS_CENA_PZ ", coalesce(pdp.vatprocent, 0)"
    " from nagldokrozch n join nagldokprzych np on np.dotyczydokid = n.id"
    " join pozdokprzych pdp on pdp.nagldokprzychid = np.id left join poztow t on t.id = pdp.poztowid"
    " where n.typdok = 29 and " KWS_WYSLANY("n") " and n.data between :DataOd and :DataDo) k";

QString kwotaKWS(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }

// The period's two ends go to fields 10 and 20. GetField asks these shared fields first, so their
// numbers must stay apart from the report's own 100, 110 and 120.
UkladPolWspolnych ukladKWSWZSend()
{
    UkladPolWspolnych uklad;
    uklad.Operator = 0;
    uklad.Uzytkownik = 0;
    uklad.Okres = {{10, MomentOkresu::Poczatek, QStringLiteral("YYYY.MM.DD HH:NN:SS")},
                   {20, MomentOkresu::Koniec, QStringLiteral("YYYY.MM.DD HH:NN:SS")}};
    return uklad;
}

class TKWSWZSendSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The record is copied, so it need not outlive the call. A null record is accepted and leaves
    // the parameters as they were.
    bool SetParams(void *record) override
    {
        if (record)
            m_p = *static_cast<const TPTSKWSWZSend *>(record);
        return true;
    }

    // The query runs here once and its sums stay in m_k, so printing a field again costs no
    // database work. The session is taken from the environment at this moment, not at
    // registration.
    void Open() override
    {
        m_pola = std::make_unique<PolaWspolne>(ukladKWSWZSend(), BilMagDokEnv().pola);
        m_pola->UstawOkres(m_p.DataOd, m_p.DataDo);
        m_k = TKWSWZSend(db::TAppDBTools::session(BilMagDokEnv().db)).Koszt(m_p);
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        if (std::optional<QString> v = m_pola->Pole(n))
            return token.SetString(*v);
        switch (n) {
        // Gross is added up from the two sums: net 100.00 and VAT 23.00 print 123.00.
        case 100: return token.SetString(kwotaKWS(m_k.ZakupNetto + m_k.VATWartZak));
        case 110: return token.SetString(kwotaKWS(m_k.ZakupNetto));
        case 120: return token.SetString(kwotaKWS(m_k.VATWartZak));
        // An unknown field number prints as one space.
        default: return token.SetString(QStringLiteral(" "));
        }
    }

private:
    TPTSKWSWZSend m_p;
    std::unique_ptr<PolaWspolne> m_pola;
    TKosztWZ m_k;
};

quint16 KWSWZSendTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                      TTemplateTokens *&tokens)
{
    // The source must exist first, because the tokens are built over it. The caller receives all
    // three raw pointers; nothing here deletes them.
    s = new TKWSWZSendSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("KWSWZSend.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("KWSWZSend.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TKWSWZSend::TKWSWZSend(QSqlDatabase db) : m_db(std::move(db)) {}

TKosztWZ TKWSWZSend::Koszt(const TPTSKWSWZSend &p) const
{
    db::SqlQuery q(m_db, QString::fromLatin1(kKosztWZ));
    q.bind(QStringLiteral(":DataOd"), p.DataOd).bind(QStringLiteral(":DataDo"), p.DataDo);
    q.run();
    TKosztWZ k;
    // An aggregate without grouping gives one row even for an empty period, and the coalesce in
    // the SQL turns its null sums into 0.
    if (q.next()) {
        k.ZakupNetto = q.currency(QStringLiteral("zakupnetto"));
        k.VATWartZak = q.currency(QStringLiteral("vatwartzak"));
    }
    return k;
}

void RegisterKWSWZSend()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kKWSWZSend, KWSWZSendTemp); });
}

} // namespace vask::reports
