/*
 * Prints two stock reports through a small hierarchy of print sources: a shared base holds the
 * query, the row counter and the common fields, while two subclasses supply the SQL, its
 * parameters and the data columns. The path is SetParams, Open, then GetField for the values of a
 * row and NextBlockRecord to step on, and finally Close. Open has to create the query, bind its
 * parameters and only then run it. "Today" comes from the environment's clock, the same source the
 * common fields are given. Registration ties both template numbers to factories that create a
 * source together with its image and tokens.
 */
#include "reports/stock/rapexpdate.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/datetext.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "reports/common/wzorzecraportu.h"
#include "reports/common/zapytanieraportu.h"

#include <memory>
#include <mutex>

namespace vask::reports {

namespace {

// The literals hold Polish letters in UTF-8, so converting them as Latin-1 would garble the
// printed texts.
QString edS(const char *t) { return QString::fromUtf8(t); }

// The lower bound on datawaznosci drops the zero date 1899-12-30, and a null date fails the
// comparison too. The days left must be below :iloscdni: with 7, a batch expiring in 6 days is
// listed and one expiring in 7 is not, while an expired batch has a negative difference and
// passes. Articles of type 1 keep their quantity in hundredths, hence the division.
const char *const kExpDate =
    "select pt.nazwa, pt.indtow, (case when pt.typpoztow = 1 then pm.ilosc / 100.0 else pm.ilosc end) as ilosc,"
    " pm.datawaznosci, n.nrdok, n.typdok, pm.datapowstania"
    " from pozmag pm join pozdokprzych p on p.id = pm.pozdokprzychid"
    " join nagldokprzych n on n.id = p.nagldokprzychid join poztow pt on pt.id = pm.poztowid"
    " where pm.datawaznosci > timestamp '1899-12-30 23:59:59' and pm.ilosc > 0"
    " and cast(pm.datawaznosci as date) - cast(:dzis as date) < :iloscdni"
    " order by pm.datawaznosci, pm.datapowstania, pm.id";

// Per article: the last sale, the stock and its value at the batch unit
// cost, the last purchase receipt, and the sales and receipts of the window
// (the days from today less IloscDni on). Quantities as stored.
const char *const kNotSaled =
    "with okno as (select cast(:dzis as date) - cast(:iloscdni as integer) as od),"
    " ostsprz as (select poztowid, max(data) as data from poztrsprz"
    "  where typtransakcji in ('G','T','W','K') group by poztowid),"
    " stan as (select pm.poztowid, sum(pm.ilosc) as ilosc,"
    "  sum(pm.ilosc * vask_cena_zak_jsprz(p.zakupnetto, p.iloscpoksprz, p.cenajed, p.ilosc, p.iloscsprz)) as wartosc"
    "  from pozmag pm join pozdokprzych p on p.id = pm.pozdokprzychid where pm.ilosc > 0 group by pm.poztowid),"
    " ostzak as (select distinct on (p.poztowid) p.poztowid, n.data, n.nrdok, n.typdok"
    "  from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid where n.typdok = 5"
    "  order by p.poztowid, n.data desc, n.nrdok desc, n.id desc),"
    " rozch as (select poztowid,"
    "  sum(case when typtransakcji in ('G','T','W','K','Z','MN','IW') then ilosc else 0 end) as s,"
    "  sum(case when typtransakcji = 'CK' then ilosc else 0 end) as zk"
    "  from poztrsprz where cast(data as date) >= (select od from okno) group by poztowid),"
    " przych as (select p.poztowid,"
    "  sum(case when n.typtransakcji in ('C','MP','IP') then p.iloscsprz else 0 end) as z,"
    "  sum(case when n.typtransakcji in ('GK','TK','WK','KK','ZK') then p.iloscsprz else 0 end) as sk"
    "  from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid"
    "  where cast(n.data as date) >= (select od from okno) group by p.poztowid),"
    " wiersze as (select pt.id, pt.nazwa, pt.typpoztow, pt.grupaid, g.dzialid, coalesce(g.nazwa, '') as grupanazwa,"
    "  os.data, st.poztowid is not null as mapartie, coalesce(st.ilosc, 0) as stan, coalesce(st.wartosc, 0) as wartosc,"
    "  oz.data as datazak, oz.nrdok as nrdokzak, oz.typdok as typdokzak,"
    "  coalesce(pz.z, 0) - coalesce(r.zk, 0) as zakup, coalesce(r.s, 0) - coalesce(pz.sk, 0) as sprzedaz"
    "  from poztow pt left join grupypoztow g on g.id = pt.grupaid"
    "  left join ostsprz os on os.poztowid = pt.id left join stan st on st.poztowid = pt.id"
    "  left join ostzak oz on oz.poztowid = pt.id left join rozch r on r.poztowid = pt.id"
    "  left join przych pz on pz.poztowid = pt.id where pt.aktywny = 1),"
    // stock - P = Z - ZK - S + SK; without any batch the rotation has no value.
    " wynik as (select w.*, w.stan - (w.zakup - w.sprzedaz) as stanpocz,"
    "  case when w.zakup - w.sprzedaz = 0 then 0 when not w.mapartie then null"
    "  else round(abs(w.sprzedaz / (w.zakup - w.sprzedaz)), 4) end as rotacja from wiersze w)"
    " select * from wynik r where true";

QString kwota(Currency c, const char *maska) { return numtext::formatCurrency(c, QString::fromLatin1(maska)); }

// A missing date arrives as an invalid QDateTime and prints as one blank.
QString data(const QDateTime &d) { return d.isValid() ? FormatDateTimeMask(d, QStringLiteral("YYYY.MM.DD")) : edS(" "); }

// The date is taken from the program's side and bound as a parameter, so a clock set in the
// environment also moves the reports' window.
QDate dzis(const TRapExpDateEnv &env)
{
    return (env.pola.Zegar ? *env.pola.Zegar : systemClock()).now().date();
}

// Fixes the field numbers of the common values for both templates. GetField asks this object
// first, so a data column must not be given 10, 13 or 99.
std::unique_ptr<PolaWspolne> polaRaportu(const TRapExpDateEnv &env)
{
    UkladPolWspolnych uklad;
    uklad.Operator = 10;
    uklad.MiejsceIData = 13;
    uklad.Uzytkownik = 99;
    return std::make_unique<PolaWspolne>(uklad, env.pola);
}

// What both sources share: one query read row by row in block 1, the
// counter and the common fields.
class TRapTowarowSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // After this NextBlockRecord reports the end and data fields print blank, until another Open
    // builds a new query.
    void Close() override { m_q.reset(); }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        // True means that no row is left. Other blocks have no rows of their own here, so they end
        // after one pass.
        if (!IsBlock(token, 1) || !m_q)
            return true;
        // The step comes before the test, because Eof tells about the row just moved to.
        m_q->Next();
        return m_q->Eof();
    }

    void GetField(TFieldToken &token) override
    {
        // A number is looked up as a common field, then as the counter, then as a data column.
        const int n = token.Number();
        if (std::optional<QString> v = m_pola ? m_pola->Pole(n) : std::nullopt) {
            token.SetString(*v);
            return;
        }
        // The counter advances with each read of field 100, not with each row, so a template
        // should use that field once per row.
        if (n == 100) {
            token.SetString(QString::number(m_licznik++));
            return;
        }
        // pole is called only while a row is current, so the subclasses read columns without
        // testing for the end themselves.
        const QString t = m_q && !m_q->Eof() ? pole(n) : QString();
        token.SetString(t.isEmpty() ? edS(" ") : t);
    }

protected:
    // Prepares the query but does not run it: the subclass still binds its own parameters and
    // calls Open on it. Resetting the counter makes a repeated Open number from 1 again.
    void otworz(const QString &nazwa, const QString &sql)
    {
        const TRapExpDateEnv &env = RapExpDateEnv();
        m_licznik = 1;
        m_pola = polaRaportu(env);
        m_q = std::make_unique<TZapytanieRaportu>(db::TAppDBTools::session(env.db), nazwa, sql);
        m_q->SetParam(edS("dzis"), dzis(env));
    }

    // A data field of the current row; empty prints one blank.
    virtual QString pole(int n) const = 0;

    // Null before Open and after Close, which is why the base methods test it first.
    std::unique_ptr<TZapytanieRaportu> m_q;
    std::unique_ptr<PolaWspolne> m_pola;
    int m_licznik = 1;
};

class TRapExpDateSource : public TRapTowarowSource
{
public:
    using TRapTowarowSource::TRapTowarowSource;

    bool SetParams(void *record) override
    {
        // The record must point to a qint32, which the cast cannot check. Null keeps the earlier
        // value; the initial 0 lists only batches whose date has already passed.
        if (record)
            m_dni = *static_cast<const qint32 *>(record);
        return true;
    }

    void Open() override
    {
        otworz(edS("oqExpDate"), SQLRapExpDate());
        m_q->SetParam(edS("iloscdni"), m_dni);
        m_q->Open();
    }

    void GetField(TFieldToken &token) override
    {
        // Answered before the base class is asked, since the base returns a blank for data fields
        // when there are no rows and this heading must still print.
        if (token.Number() == 20) {
            token.SetString(QString::number(m_dni) + edS(" DNI"));
            return;
        }
        TRapTowarowSource::GetField(token);
    }

private:
    QString pole(int n) const override
    {
        switch (n) {
        case 3:
            // An unlisted document type gives an empty text, which the base prints as a blank.
            switch (m_q->Integer(edS("typdok"))) {
            case 5: return edS("PZ");
            case 19: return edS("PN");
            case 22: return edS("PZK");
            default: return {};
            }
        case 110: return data(m_q->DataCzas(edS("datawaznosci")));
        case 120: return data(m_q->DataCzas(edS("datapowstania")));
        case 130: return m_q->Tekst(edS("nrdok"));
        case 140: return m_q->Tekst(edS("nazwa"));
        // The statement has already divided type 1 quantities by 100, so no conversion happens
        // here.
        case 150: return kwota(m_q->Kwota(edS("ilosc")), ",0.00");
        default: return {};
        }
    }

    qint32 m_dni = 0;
};

class TRapNotSaledSource : public TRapTowarowSource
{
public:
    using TRapTowarowSource::TRapTowarowSource;

    bool SetParams(void *record) override
    {
        // The record must be a TPTSRapNotSaled. It is copied, so the caller's record is not needed
        // after this call.
        if (record)
            m_p = *static_cast<const TPTSRapNotSaled *>(record);
        return true;
    }

    void Open() override
    {
        // The statement's text depends on m_p, so the bindings below have to follow the same
        // conditions as SQLRapNotSaled.
        otworz(edS("oqNotSaled"), SQLRapNotSaled(m_p));
        m_q->SetParam(edS("iloscdni"), m_p.IloscDni);
        // Passed as decimal text, which the statement casts to numeric; this keeps the ratio out
        // of binary floating point.
        m_q->SetParam(edS("WspRotacji"), m_p.WspRotacji.toDecimalString());
        // :GrupaID and :DzialID appear in the statement only for criteria 2 and 3, so each is
        // bound only in its own case.
        if (m_p.Kryterium == 2)
            m_q->SetParam(edS("GrupaID"), m_p.WybranyID);
        if (m_p.Kryterium == 3)
            m_q->SetParam(edS("DzialID"), m_p.WybranyID);
        m_q->Open();
    }

    void GetField(TFieldToken &token) override
    {
        if (token.Number() == 20) {
            token.SetString(OpisRapNotSaled(m_p));
            return;
        }
        TRapTowarowSource::GetField(token);
    }

private:
    QString pole(int n) const override
    {
        const bool paliwo = m_q->Integer(edS("typpoztow")) == 1;
        switch (n) {
        case 110: return data(m_q->DataCzas(edS("data")));
        case 140: return m_q->Tekst(edS("nazwa"));
        case 150: {
            const Currency stan = m_q->Kwota(edS("stan"));
            // Unlike the expiry query, this statement returns stock as stored, so the hundredths
            // of type 1 articles are converted here.
            return kwota(paliwo ? Currency::fromRatio(stan.raw(), 100) : stan, ",0.00");
        }
        case 160: return kwota(m_q->Kwota(edS("wartosc")), ",0.0000");
        case 170: return data(m_q->DataCzas(edS("datazak")));
        // The prefix is fixed because the ostzak subquery admits only document type 5, the one the
        // expiry report labels PZ.
        case 180: return edS("PZ ") + m_q->Tekst(edS("nrdokzak"));
        case 190: return kwota(m_q->Kwota(edS("rotacja")), ",0.0000");
        default: return {};
        }
    }

    TPTSRapNotSaled m_p;
};

// One factory body for both sources. The source is created first because the image and token
// loader takes it as an argument; it leaves through the reference s, and nothing here deletes it.
template <class Source>
quint16 RapTowarowTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens, const char *plik)
{
    const QString nazwa = QString::fromLatin1(plik);
    s = new Source(id, c.Printer);
    PlikiWzorcaRaportu(s, nazwa + QStringLiteral(".IMA"), nazwa + QStringLiteral(".TOK"), image, tokens);
    return 0;
}

} // namespace

QString SQLRapExpDate() { return edS(kExpDate); }

QString SQLRapNotSaled(const TPTSRapNotSaled &p)
{
    // The fixed part ends in "where true", so each optional condition can be appended with a
    // leading "and". With stock 25, net receipts 50 and net sales 30 in the window, a row has an
    // opening stock of 25 - (50 - 30) = 5 and a rotation of 30 / 20 = 1.5.
    QString t = edS(kNotSaled);
    if (p.Kryterium == 3)
        t += edS(" and r.dzialid = :DzialID");
    if (p.Kryterium == 2)
        t += edS(" and r.grupaid = :GrupaID");
    if (p.Niezerowe)
        t += edS(" and r.stan > 0");
    // Both comparisons are strict, so a rotation equal to the limit is left out. A null rotation
    // satisfies neither, which removes articles without batches unless their receipts and sales
    // balance to 0.
    t += p.Wiekszy ? edS(" and r.rotacja > cast(:WspRotacji as numeric)") : edS(" and r.rotacja < cast(:WspRotacji as numeric)");
    if (p.StanPoczNiezerowy)
        t += edS(" and r.stanpocz > 0");
    // With grouping, the group name leads the order and the chosen sorting works inside a group:
    // criterion 3 with sorting 2 gives grupanazwa, stan desc, nazwa, id.
    const bool grupami = p.Kryterium == 1 || p.Kryterium == 3;
    t += grupami ? edS(" order by r.grupanazwa, ") : edS(" order by ");
    switch (p.Sortowanie) {
    case 1: t += edS("r.wartosc desc, "); break;
    case 2: t += edS("r.stan desc, "); break;
    // Articles never sold have no date and go to the end.
    case 3: t += edS("r.data asc nulls last, "); break;
    default: break;
    }
    // Name and id close every variant, so rows with equal sort values keep a fixed order.
    return t + edS("r.nazwa, r.id");
}

// Describes the same choices that SQLRapNotSaled turns into conditions, so a new criterion has to
// be added in both. WybranyNazwa is only printed; the filter uses WybranyID.
QString OpisRapNotSaled(const TPTSRapNotSaled &p)
{
    QString t = edS("Zestawienie dla ");
    switch (p.Kryterium) {
    case 0: t += edS("wszystkich towarów. "); break;
    case 1: t += edS("wszystkich towarów wg grup towarowych. "); break;
    case 2: t += edS("wybranej grupy ") + p.WybranyNazwa + edS(". "); break;
    case 3: t += edS("wybranego działu ") + p.WybranyNazwa + edS(". "); break;
    default: t += edS("nieznane kryterium "); break;
    }
    t += edS("Obliczenia dla ") + QString::number(p.IloscDni) + edS(" dni. ") + edS("Współczynnik rotacji ");
    t += p.Wiekszy ? edS("większy od ") : edS("mniejszy od ");
    return t + kwota(p.WspRotacji, ",0.0000");
}

// One shared, changeable instance. The sources read it in Open, so changes made later do not reach
// a report that is already open.
TRapExpDateEnv &RapExpDateEnv()
{
    static TRapExpDateEnv env;
    return env;
}

void RegisterRapExpDate()
{
    // Repeated calls do nothing after the first, so the templates are registered once per process.
    static std::once_flag once;
    std::call_once(once, [] {
        // The lambda captures nothing and only adds the source type and the base name of the
        // template files.
        RegisterPrintTemp(kRapExpDate, [](quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                                          TTemplateTokens *&tokens) {
            return RapTowarowTemp<TRapExpDateSource>(id, c, s, image, tokens, "RapExpDate");
        });
        RegisterPrintTemp(kRapNotSaled, [](quint16 id, const TPrintTempContext &c, TPrintSource *&s,
                                           TTextFileLines *&image, TTemplateTokens *&tokens) {
            return RapTowarowTemp<TRapNotSaledSource>(id, c, s, image, tokens, "RapNotSaled");
        });
    });
}

} // namespace vask::reports
