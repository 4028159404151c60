/*
 * Values the goods stock and its movements at gross sales prices and prints them as the fields of
 * template 209. The printer asks TBilMagDokSprzSource for a field by number; Pole runs the query
 * behind it, posts the amount to the running balance m_saldo and returns the text. The calculation
 * thus happens while printing, and the balance in field 200 is complete once the stock and
 * movement fields have been asked for. The movement statements are put together from macros
 * sharing the aliases p, pp, pt and t, and return the same four sums.
 */
#include "reports/stock/bilmagdoksprz.h"

#include "reports/stock/bilanssql.h"
#include "reports/stock/bilanswspolne.h"
#include "reports/stock/bilmagdok.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <mutex>
#include <optional>

namespace vask::reports {

namespace {

// The list value of a position p and its four sums.
#define BS_LISTA(p) "round(" BM_ILOSC(p ".ilosc") " * " p ".cenajednprzedrabatem / 100.0, 2)"
// The coalesce counts a position without an article as goods. A fuel position of 4550 at list
// price 650 gives 45.50 * 650 / 100 = 295.75.
#define BS_TOWAR(p) "(case when coalesce(t.typpoztow, 0) in (8, 128) then 0 else " BS_LISTA(p) " end)"
// List value less the amount charged: 295.75 with a kwota of 28000 gives 15.75. The article type
// is not looked at, so services and composite goods add their discount too.
#define BS_RABAT(p) "(" BS_LISTA(p) " - round(" p ".kwota / 100.0, 2))"
#define BS_USLUGA(p) "(case when t.typpoztow = 8 then " BS_LISTA(p) " else 0 end)"
#define BS_ZLOZONE(p) "(case when t.typpoztow = 128 then " BS_LISTA(p) " else 0 end)"
// Ruch reads the four columns by these names. A sum over no rows is null, hence the coalesce.
#define BS_SUMY(towar, rabat, usluga, zlozone)                                                                   \
    "select coalesce(sum(" towar "), 0) as sprzedazbrutto, coalesce(sum(" rabat "), 0) as rabat,"                \
    " coalesce(sum(" usluga "), 0) as uslugabrutto, coalesce(sum(" zlozone "), 0) as zlozonebrutto"
#define BS_SUMY_POZ BS_SUMY(BS_TOWAR("p"), BS_RABAT("p"), BS_USLUGA("p"), BS_ZLOZONE("p"))
// Every article counted as goods (the extraordinary issues).
#define BS_SUMY_WSZYSTKO BS_SUMY(BS_LISTA("p"), BS_RABAT("p"), BS_USLUGA("p"), BS_ZLOZONE("p"))
// A correction position less the position it replaces.
#define BS_SUMY_KOR                                                                                               \
    BS_SUMY(BS_TOWAR("p") " - " BS_TOWAR("pp"), BS_RABAT("p") " - " BS_RABAT("pp"),                              \
            BS_USLUGA("p") " - " BS_USLUGA("pp"), BS_ZLOZONE("p") " - " BS_ZLOZONE("pp"))
// One leading minus is enough because the four fragments stand in their own parentheses.
#define BS_SUMY_ZWROT                                                                                             \
    BS_SUMY("-" BS_TOWAR("p"), "-" BS_RABAT("p"), "-" BS_USLUGA("p"), "-" BS_ZLOZONE("p"))
// v stands inside sum(), so a bare difference such as BS_PRZECENA needs no parentheses.
#define BS_TYLKO(v) "select coalesce(sum(" v "), 0) as sprzedazbrutto, 0 as rabat, 0 as uslugabrutto, 0 as zlozonebrutto"

#define BS_POZYCJE                                                                                                \
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id left join poztow t on t.id = p.poztowid"
// A correction position without a replaced one has no row.
#define BS_POZYCJE_KOR BS_POZYCJE " join pozdokrozch pp on pp.id = p.dodid"
#define BS_OKRES(kol) " " kol " between :DataOd and :DataDo"
// A null standokumentu counts as 0, so a document meets exactly one of this condition and the
// next. A statement with either needs the last value of its zapytanie row set to true, or
// :sdWZGotowka stays unbound.
#define BS_NIE_WZ_GOTOWKA " and (coalesce(n.standokumentu, 0) & :sdWZGotowka) = 0"
#define BS_WZ_GOTOWKA " and (coalesce(n.standokumentu, 0) & :sdWZGotowka) <> 0"

// Dated by the batch, not by its document, and left open at the end for a condition on the
// document type. Composite goods stay out, as they do in kStanMagBrutto.
#define BS_PARTIE_DOK                                                                                             \
    " from pozmag pm join pozdokprzych pdp on pdp.id = pm.pozdokprzychid join nagldokprzych h on h.id = pdp.nagldokprzychid" \
    " left join poztow t on t.id = pdp.poztowid where coalesce(t.typpoztow, 0) <> 128 and" BS_OKRES("pm.datapowstania")
// The snapshot plus price changes and new batches, less sales and correction differences. The
// window is open at :Od, as the snapshot already stands for that moment, and closed at :Data. Each
// part has its own coalesce because one null would make the whole total null. A correction from
// 50.00 to 40.00 gives -10.00, and subtracting it puts 10.00 back into the stock.
const char *const kStanMagBrutto =
    "select coalesce((select sum(s.brutto) from stany s where s.naglid = :NaglID), 0)"
    " + coalesce((select sum(" BS_PRZECENA ")" BS_PRZECENY
    "   where np.data > :Od and np.data <= :Data), 0)"
    " + coalesce((select sum(" BS_PARTIA ") from pozmag pm join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
    "   left join poztow t on t.id = pdp.poztowid"
    "   where pm.datapowstania > :Od and pm.datapowstania <= :Data and coalesce(t.typpoztow, 0) <> 128), 0)"
    " - coalesce((select sum(round(" BM_ILOSC("pt.ilosc") " * pt.cenajedn / 100.0, 2)) from poztrsprz pt"
    "   left join poztow t on t.id = pt.poztowid"
    "   where pt.data > :Od and pt.data <= :Data and coalesce(t.typpoztow, 0) not in (8, 128)), 0)"
    " - coalesce((select sum(" BS_TOWAR("p") " - " BS_TOWAR("pp") ")" BS_POZYCJE_KOR
    "   where n.typdok in (10, 65) and n.dotyczytypdok = 0 and (coalesce(n.standokumentu, 0) & 2048) = 0"
    "   and n.data > :Od and n.data <= :Data), 0) as wartosc";

// Pairs a movement with its statement and the values UruchomRuch has to bind; a value belongs in
// the row only if the text holds its name. DokRozch and DokRozchKor hold :TypDok without a value
// here, so their caller must pass one.
TZapytanieRuchu zapytanie(RuchBilMagSprz r)
{
    using R = RuchBilMagSprz;
    switch (r) {
    case R::PZ: return {BS_TYLKO(BS_PARTIA) BS_PARTIE_DOK " and h.typdok = :TypDok", 5};
    case R::PN:
    case R::MMPlus:
        return {BS_TYLKO(BS_PARTIA) BS_PARTIE_DOK " and h.typdok = :TypDok and h.typtransakcji = :TypTransakcji", 19,
                r == R::PN ? "MP" : "IP"};
    // l.id in the distinct list keeps two different positions of equal quantity and price apart.
    // The sum is negative, so field 115 posts it with +1.
    case R::PZKor:
        // Each returned position once, however many lines name it.
        return {BS_TYLKO("-round((case when x.typpoztow = 1 then x.ilosc / 100.0 else x.ilosc end) * x.cenasprzed / 100.0, 2)")
                " from (select distinct l.id, l.ilosc, pdp.cenasprzed, t.typpoztow from naglkorprzych k"
                " join pozkorprzych pk on pk.naglkorprzychid = k.naglkorprzychid join pozdokrozch l on l.id = pk.pozdokrozchid"
                " join pozdokprzych pdp on pdp.id = pk.pozdokprzychid left join poztow t on t.id = pdp.poztowid"
                " where" BS_OKRES("k.data") ") x"};
    // IW is left out because MMMinus counts it; otherwise the same goods would be taken off twice.
    case R::RN:
        return {BS_SUMY_WSZYSTKO BS_POZYCJE " where n.typdok = :TypDok and coalesce(n.typtransakcji, '') <> ''"
                " and n.typtransakcji not in ('IW', 'CK', 'HK') and" BS_OKRES("n.data"),
                18};
    case R::MMMinus:
        return {BS_SUMY_WSZYSTKO BS_POZYCJE " where n.typdok = :TypDok and n.typtransakcji = :TypTransakcji and"
                BS_OKRES("n.data"),
                18, "IW"};
    case R::SprzedazParagony:
        return {BS_SUMY_POZ " from poztrsprz pt join pozdokrozch p on p.poztransakcid = pt.id"
                " left join poztow t on t.id = p.poztowid where pt.typdok in (12, 31) and" BS_OKRES("pt.data")};
    case R::SprzedazFaktury:
        return {BS_SUMY_POZ BS_POZYCJE " where n.typdok = 1 and n.dotyczytypdok = 0 and" BS_OKRES("n.data")};
    case R::SprzedazFakturyKor:
        return {BS_SUMY_KOR BS_POZYCJE_KOR " where n.typdok in (10, 65) and n.dotyczytypdok = 0 and" BS_OKRES("n.data")};
    // Goes by datasprzedazy where the other document queries use n.data.
    case R::SprzedazParagonyZwrot: return {BS_SUMY_ZWROT BS_POZYCJE " where n.typdok = 17 and" BS_OKRES("n.datasprzedazy")};
    case R::DokRozch: return {BS_SUMY_POZ BS_POZYCJE " where n.typdok = :TypDok and" BS_OKRES("n.data")};
    case R::DokRozchKor: return {BS_SUMY_KOR BS_POZYCJE_KOR " where n.typdok = :TypDok and" BS_OKRES("n.data")};
    case R::WZ: return {BS_SUMY_POZ BS_POZYCJE " where n.typdok = 3" BS_NIE_WZ_GOTOWKA " and" BS_OKRES("n.data"), 0, nullptr, true};
    case R::WZGotowka: return {BS_SUMY_POZ BS_POZYCJE " where n.typdok = 3" BS_WZ_GOTOWKA " and" BS_OKRES("n.data"), 0, nullptr, true};
    case R::WZKor:
        return {BS_SUMY_KOR BS_POZYCJE_KOR " where n.typdok = 29" BS_NIE_WZ_GOTOWKA " and" BS_OKRES("n.data"), 0, nullptr, true};
    case R::WZKorGotowka:
        return {BS_SUMY_KOR BS_POZYCJE_KOR " where n.typdok = 29" BS_WZ_GOTOWKA " and" BS_OKRES("n.data"), 0, nullptr, true};
    case R::PrzecenyPlus: return {BS_TYLKO(BS_PRZECENA) BS_PRZECENY " where pp.cenaold < pp.cenanew and" BS_OKRES("np.data")};
    // These sums are negative: 100 pieces cut from 500 to 450 give 450.00 - 500.00 = -50.00, which
    // is why field 195 posts them with +1. A position with equal prices is in neither price change
    // query.
    case R::PrzecenyMinus: return {BS_TYLKO(BS_PRZECENA) BS_PRZECENY " where pp.cenaold > pp.cenanew and" BS_OKRES("np.data")};
    }
    return {BS_TYLKO("0")};
}

QString kwotaBrutto(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }

class TBilMagDokSprzSource : public TZrodloBilansu<TPTSBilMagDokSprz, TBilMagDokSprz>
{
public:
    using TZrodloBilansu::TZrodloBilansu;

    void GetField(TFieldToken &token) override { token.SetString(Pole(token.Number())); }

private:
    using R = RuchBilMagSprz;

    QString Pole(int n)
    {
        if (!m_dm)
            return QString();
        if (auto naglowek = Naglowek(n))
            return *naglowek;
        // A sale query's companions print its last load.
        if (n >= 141 && n <= 188 && n % 5 != 0 && n % 5 != 4) {
            // The remainder picks the sum: once 145 has loaded the invoices, 146 prints their
            // discount, 147 the services and 148 the composite goods. The template has to ask for
            // 145 first, or 146 would show the sums of an earlier sale query.
            switch (n % 5) {
            case 1: return kwotaBrutto(m_sumy.Rabat);
            case 2: return kwotaBrutto(m_sumy.UslugaBrutto);
            default: return kwotaBrutto(m_sumy.ZlozoneBrutto);
            }
        }
        switch (n) {
        // The opening one second before the start: a movement at the start
        // is the period's.
        case 100: return kwotaBrutto(m_saldo.Otwarcie(StanMagBruttoWartosc(m_dm->Baza(), m_p.DataOd.addSecs(-1))));
        // Taken at DataDo itself, because the movement queries include that moment.
        case 105: return kwotaBrutto(m_saldo.Zamkniecie(StanMagBruttoWartosc(m_dm->Baza(), m_p.DataDo)));
        case 110: return kwotaBrutto(m_saldo.Ruch(brutto(R::PZ), +1));
        case 115: return kwotaBrutto(-m_saldo.Ruch(brutto(R::PZKor), +1));
        case 120: return kwotaBrutto(m_saldo.Ruch(brutto(R::PN), +1));
        case 125: return kwotaBrutto(m_saldo.Ruch(brutto(R::RN), -1));
        case 130: return kwotaBrutto(m_saldo.Ruch(brutto(R::MMPlus), +1));
        case 135: return kwotaBrutto(m_saldo.Ruch(brutto(R::MMMinus), -1));
        // Corrections are new less old: 10 pieces corrected to 8 at 500 give 40.00 - 50.00 =
        // -10.00. laduj takes that off the balance, which puts 10.00 back; the minus in front of
        // the call changes the printed figure alone.
        case 140: return kwotaBrutto(-laduj(R::SprzedazFakturyKor));
        case 145: return kwotaBrutto(laduj(R::SprzedazFaktury));
        case 150: return kwotaBrutto(-laduj(R::SprzedazParagonyZwrot));
        case 155: return kwotaBrutto(laduj(R::SprzedazParagony));
        // The statement leaves :TypDok to its caller: 30 for these corrections, 4 for the issues
        // in field 165.
        case 160: return kwotaBrutto(-laduj(R::DokRozchKor, 30));
        case 165: return kwotaBrutto(laduj(R::DokRozch, 4));
        case 170: return kwotaBrutto(-laduj(R::WZKor));
        case 175: return kwotaBrutto(laduj(R::WZ));
        case 180: return kwotaBrutto(-laduj(R::WZKorGotowka));
        case 185: return kwotaBrutto(laduj(R::WZGotowka));
        case 190: return kwotaBrutto(m_saldo.Ruch(brutto(R::PrzecenyPlus), +1));
        case 195: return kwotaBrutto(-m_saldo.Ruch(brutto(R::PrzecenyMinus), +1));
        case 200: return kwotaBrutto(m_saldo.Saldo());
        default: return QString();
        }
    }

    // Leaves m_sumy alone, so a receipt or price change printed in between does not disturb the
    // companions of the last sale.
    Currency brutto(R r, int typDok = 0) { return m_dm->Ruch(r, m_p.DataOd, m_p.DataDo, typDok).SprzedazBrutto; }

    // Keeps the four sums for the companions and takes the sales off.
    Currency laduj(R r, int typDok = 0)
    {
        m_sumy = m_dm->Ruch(r, m_p.DataOd, m_p.DataDo, typDok);
        return m_saldo.Ruch(m_sumy.SprzedazBrutto, -1);
    }

    // After this a companion asked for ahead of a sale query prints zero, not the sums of an
    // earlier run.
    void Zeruj() override { m_sumy = {}; }

    TSumySprzedazy m_sumy;
};

// Creates the three objects of one print and hands them out as plain pointers without keeping
// them. The tokens are built on the source, so the source has to come first.
quint16 BilMagDokSprzTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                          TTemplateTokens *&tokens)
{
    s = new TBilMagDokSprzSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("BILMAGDOKSprz.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("BILMAGDOKSprz.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

Currency StanMagBruttoWartosc(const QSqlDatabase &db, const QDateTime &t)
{
    // The window and the statement get the same t, so the snapshot and the movements after it meet
    // without gap or overlap.
    const TOknoStanu okno = OknoStanu(db, false, t);
    db::SqlQuery q(db, QString::fromLatin1(kStanMagBrutto));
    okno.Zwiaz(q, t);
    q.run();
    return q.next() ? q.currency(QStringLiteral("wartosc")) : Currency();
}

TBilMagDokSprz::TBilMagDokSprz(QSqlDatabase db) : m_db(std::move(db)) {}

QString TBilMagDokSprz::SQL(RuchBilMagSprz r) { return QString::fromLatin1(zapytanie(r).sql); }

TSumySprzedazy TBilMagDokSprz::Ruch(RuchBilMagSprz r, const QDateTime &od, const QDateTime &do_, int typDok) const
{
    const TZapytanieRuchu z = zapytanie(r);
    db::SqlQuery q(m_db, QString::fromLatin1(z.sql));
    UruchomRuch(q, z, od, do_, typDok);
    // An aggregate without group by returns one row even for an empty period, which then reads as
    // four zeros.
    if (!q.next())
        return {};
    return {q.currency(QStringLiteral("sprzedazbrutto")), q.currency(QStringLiteral("rabat")),
            q.currency(QStringLiteral("uslugabrutto")), q.currency(QStringLiteral("zlozonebrutto"))};
}

void RegisterBilMagDokSprz()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kBilMagDokSprz, BilMagDokSprzTemp); });
}

} // namespace vask::reports
