/*
 * Builds the movement report from two statements, one for issues and one for receipts.
 * PrzygotujRaport collects the rows of each requested section through Wiersze, loads the layout,
 * then hands over the rows and sets the variables. PrintReport puts the preview and the clearing
 * of those variables around it. Both sections share one row shape, Pola naming the columns that
 * Wiersze fills, and both get their amounts from PoliczLinieMM. The margin rate of a whole group
 * is a separate calculation, ProcentMarzyMM, registered with the report engine.
 */
#include "reports/stock/rapmm.h"

#include "cash/rapkasowy.h"
#include "core/util/strconv.h"
#include "db/sql/sqlquery.h"
#include "print/report/reportvalue.h"
#include "print/report/vxlreport.h"
#include "sales/reportvariables.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

namespace vask::reports {

namespace {

const Currency kSto = Currency::fromInt(100);

// The columns both sections share; the issue side reaches its batch's
// receipt through the transaction line's batch links, one row per link.
const char *const kRozchody =
    "select ndr.typdok, pdr.poztowid, pt.nazwa as poztownazwa, pt.nazwaskr as poztownazwaskr, pt.typpoztow,"
    " m.nazwaskr as jednostka, round(pdr.vatwartproc / 100.0, 2) as vatprocent,"
    " case when pt.typpoztow = 1 then round(ptm.ilosc / 100.0, 2) else ptm.ilosc end as iloscsprz,"
    " round(pdr.cenajed / 100.0, 2) as cenajedsprz, round(pdr.kwota / 100.0, 2) as wartoscsprzedazy,"
    " round(pdp.cenajed / 100.0, 2) as cenajedzakupu, pdp.zakupnetto as wartosczakupu,"
    " case when pt.typpoztow = 1 then round(pdp.ilosc / 100.0, 2) else pdp.ilosc end as ilosczakup,"
    " pdp.ean as eanzakup, ndp.nrdok as nrdokzakupu, ndp.data as datadokzakupu, ndr.kontrahid,"
    " ndr.mpk as nrwewnetrzny, om.id as oddzialid, om.nazwa as oddzialnazwa, ndr.data as datadokrozch,"
    " ndr.nrdok as nrdokrozch, pts.numer as numertransakcji, pts.ean as eansprz"
    " from nagldokrozch ndr"
    " join pozdokrozch pdr on pdr.nagldokrozchid = ndr.id"
    " join poztrsprz pts on pts.id = pdr.poztransakcid"
    " join poztrpozmag ptm on ptm.poztrid = pts.id"
    " left join pozmag pm on pm.id = ptm.pozmagid"
    " left join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
    " left join nagldokprzych ndp on ndp.id = pdp.nagldokprzychid"
    " left join poztow pt on pt.id = pts.poztowid"
    " left join miary m on m.id = pt.jednsprzedid"
    " left join oddzialmagazyn om on om.id = ndr.oddzialmagazynid"
    " where ndr.typdok = 18 and ndr.typtransakcji = 'IW' and ndr.data between :DataStart and :DataEnd";

// Receipts are read from their own lines, without batch links. Prices and the VAT rate are stored
// times 100, so 2300 becomes 23.00; ilosczakup also divides the quantity of an article of
// typpoztow 1 by 100. The lines are left-joined, so a header without lines still gives one row
// with null line columns. Like the issue statement, the text ends inside its where clause, and
// zapytanie relies on that to append a condition.
const char *const kPrzychody =
    "select ndp.typdok, pdp.poztowid, pt.nazwa as poztownazwa, pt.nazwaskr as poztownazwaskr, pt.typpoztow,"
    " m.nazwaskr as jednostka, round(pdp.vatprocent / 100.0, 2) as vatprocent, pdp.iloscsprz,"
    " round(pdp.cenasprzed / 100.0, 2) as cenajedsprz,"
    " round(round(pdp.cenasprzed / 100.0, 2) * pdp.ilosc, 2) as wartoscsprzedazy,"
    " round(pdp.cenajed / 100.0, 2) as cenajedzakupu, pdp.zakupnetto as wartosczakupu,"
    " case when pt.typpoztow = 1 then round(pdp.ilosc / 100.0, 2) else pdp.ilosc end as ilosczakup,"
    " pdp.ean as eanzakup, ndp.nrdok as nrdokzakupu, ndp.data as datadokzakupu, ndp.kontrahid,"
    " ndp.odbiorcadok as nrwewnetrzny, om.id as oddzialid, om.nazwa as oddzialnazwa"
    " from nagldokprzych ndp"
    " left join pozdokprzych pdp on pdp.nagldokprzychid = ndp.id"
    " left join poztow pt on pt.id = pdp.poztowid"
    " left join miary m on m.id = pt.jednsprzedid"
    " left join oddzialmagazyn om on om.id = ndp.oddzialmagazynid"
    " where ndp.typdok = 19 and ndp.typtransakcji = 'IP' and ndp.data between :DataStart and :DataEnd";

// Completes a base statement. The :OddzialID placeholder exists only when 'oddzial' is true, so
// the caller must bind it under the same condition.
QString zapytanie(const char *baza, bool oddzial, bool wgLokalizacji, const char *klucze)
{
    QString sql = S(baza);
    if (oddzial)
        sql += S(" and om.id = :OddzialID");
    sql += S(" order by ");
    // The location name has to lead the order when rows are grouped by it; otherwise a location's
    // rows would be scattered and its group would break up.
    if (wgLokalizacji)
        sql += S("om.nazwa asc, ");
    return sql + S(klucze);
}

Currency kwota(const db::SqlQuery &q, const char *pole)
{
    return q.currency(S(pole));
}

QString flaga(bool b)
{
    return b ? S("1") : S("0");
}

// Must run before a report that calls these functions is shown; PrzygotujRaport does it on each
// run.
void RejestrujFunkcjeMM()
{
    cash::RegisterRapKasowyFunctions();
    // A group whose purchase values sum to 0 has no margin rate: 0.
    report::registerReportFunction(S("ProcentMarzyMM"), [](const QVariantList &args) -> QVariant {
        // Numbers come as amounts; an empty sum is none.
        const auto liczba = [](const QVariant &v) {
            return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>() : Currency();
        };
        // The arguments are the margin sum and the purchase sum. QVariantList::value gives an
        // invalid variant for a missing argument, which liczba turns into 0.
        const Currency marza = liczba(args.value(0));
        const Currency zakup = liczba(args.value(1));
        if (zakup == Currency())
            return QVariant::fromValue(Currency());
        // A margin of 25.00 on purchases of 80.00 gives 25 * 100 / 80 = 31.25. The rate comes from
        // the sums, since averaging the lines' rates would ignore their weights.
        return QVariant::fromValue(marza.mulDiv(kSto, zakup, 2));
    });
}

} // namespace

// With purchase price 4.00, gross price 6.15, VAT 23 and quantity 10, the values are 40.00 and
// 61.50, the net price is 6.15 * 100 / 123 = 5.00, the rate 1.00 * 100 / 4.00 = 25.00 and the
// margin 10.00. The sales value stays gross, so the margin is not the difference of the two
// values.
TLiniaMM PoliczLinieMM(Currency cenaZakupu, Currency cenaSprzedazy, Currency vatProcent, Currency ilosc)
{
    TLiniaMM l;
    l.WartoscZakupu = cenaZakupu.multipliedBy(ilosc, 2);
    l.WartoscSprzedazy = cenaSprzedazy.multipliedBy(ilosc, 2);
    // The purchase price is the divisor of the rate. At 0 or below, both margin fields keep their
    // default of 0.
    if (cenaZakupu > Currency()) {
        const Currency netto = cenaSprzedazy.mulDiv(kSto, kSto + vatProcent);
        l.MarzaProcent = (netto - cenaZakupu).mulDiv(kSto, cenaZakupu, 2);
        l.MarzaKwota = (netto - cenaZakupu).multipliedBy(ilosc, 2);
    }
    return l;
}

TTdmRapMM::TTdmRapMM(const QSqlDatabase &session)
    : m_db(session)
{
}

void TTdmRapMM::SetSession(const QSqlDatabase &session)
{
    // The check comes before the assignment, so a refused session leaves the old one in place.
    // isValid only tells that a driver is set, not that the connection is open.
    if (!session.isValid())
        throw std::invalid_argument("");
    m_db = session;
}

QList<std::pair<qint32, QString>> TTdmRapMM::oqOddzialMagazyn() const
{
    // The first select names the columns for both halves. concat_ws skips null parts, so a
    // location without a symbol gets no double space.
    db::SqlQuery q(m_db, S("select 0 as id, 'Wszystkie' as display"
                           " union select id, concat_ws(' ', nazwaskr, symbol, kod) from oddzialmagazyn"
                           " where aktywny = 1"));
    q.run();
    QList<std::pair<qint32, QString>> lista;
    while (q.next())
        lista.append({qint32(q.integer(S("id"))), q.text(S("display"))});
    return lista;
}

QString TTdmRapMM::oqReportRozch(bool oddzial, bool wgLokalizacji)
{
    // Descending ids put the newest document first, and within it the newest line.
    return zapytanie(kRozchody, oddzial, wgLokalizacji, "ndr.id desc, pdr.id desc");
}

QString TTdmRapMM::oqReportPrzych(bool oddzial, bool wgLokalizacji)
{
    return zapytanie(kPrzychody, oddzial, wgLokalizacji, "ndp.id desc, pdp.id desc");
}

QStringList TTdmRapMM::Pola()
{
    // The order is a contract with Wiersze, which appends its values by position: a field added,
    // removed or moved here needs the same change there.
    return {S("SEKCJA"),         S("SEKCJANAZWA"),   S("GRUPA"),         S("LOKALIZACJA"),     S("LP"),
            S("POZTOWNAZWA"),    S("JEDNOSTKA"),     S("CENAJEDZAKUPU"), S("CENAJEDSPRZ"),     S("ILOSC"),
            S("WARTOSCZAKUPU"),  S("WARTOSCSPRZEDAZY"), S("MARZA"),      S("MARZAPROCENT")};
}

QList<QVariantList> TTdmRapMM::Wiersze(const TReportSettingsMM &u, bool rozchody) const
{
    // Location 0 means no restriction; this one flag decides both the condition in the statement
    // and the binding below.
    const bool oddzial = u.LocationID != 0;
    db::SqlQuery q(m_db, rozchody ? oqReportRozch(oddzial, u.GroupWithLocation)
                                  : oqReportPrzych(oddzial, u.GroupWithLocation));
    q.bind(S(":DataStart"), u.DateStart);
    q.bind(S(":DataEnd"), u.DateEnd);
    if (oddzial)
        q.bind(S(":OddzialID"), u.LocationID);
    q.run();
    QList<QVariantList> wiersze;
    const QString sekcja = rozchody ? S("Dokumenty MM-") : S("Dokumenty MM+");
    // Numbering starts again at 1 in each section, because each section is a separate call.
    int lp = 0;
    while (q.next()) {
        const QString lokalizacja = q.text(S("oddzialnazwa"));
        // Without location grouping the key is the document kind, which is constant within a
        // section, so the whole section forms one group.
        const QString grupa = u.GroupWithLocation ? lokalizacja : q.text(S("typdok"));
        QString opis;
        if (u.GroupWithLocation)
            opis = S("Lokalizacja: ")
                   + (lokalizacja.trimmed().isEmpty() && u.LocationCount > 0 ? S("Brak") : lokalizacja);
        // For an issue, ilosczakup would be the quantity of the whole receipt line, so the
        // quantity taken through the batch link is used. For a receipt, ilosczakup is the column
        // already scaled for typpoztow 1.
        const Currency ilosc = kwota(q, rozchody ? "iloscsprz" : "ilosczakup");
        const Currency zakup = kwota(q, "cenajedzakupu");
        const Currency sprzedaz = kwota(q, "cenajedsprz");
        const TLiniaMM l = PoliczLinieMM(zakup, sprzedaz, kwota(q, "vatprocent"), ilosc);
        wiersze.append({rozchody ? 1 : 2, sekcja, grupa, opis, ++lp, q.text(S("poztownazwa")), q.text(S("jednostka")),
                        QVariant::fromValue(zakup), QVariant::fromValue(sprzedaz), QVariant::fromValue(ilosc),
                        QVariant::fromValue(l.WartoscZakupu), QVariant::fromValue(l.WartoscSprzedazy),
                        QVariant::fromValue(l.MarzaKwota), QVariant::fromValue(l.MarzaProcent)});
    }
    return wiersze;
}

bool TTdmRapMM::PrzygotujRaport(const TReportSettingsMM *ustawienia, TVxlReport &raport, TRegAccess *reg) const
{
    // Returns before the report is touched; PrintReport takes false as nothing to show.
    if (!ustawienia || (!ustawienia->MMMinus && !ustawienia->MMPlus))
        return false;
    const TReportSettingsMM &u = *ustawienia;
    QList<QVariantList> wiersze;
    // Issues go first, matching section number 1 before 2. The rows are read before the layout is
    // loaded, so a database error leaves the report empty.
    if (u.MMMinus)
        wiersze += Wiersze(u, true);
    if (u.MMPlus)
        wiersze += Wiersze(u, false);
    RejestrujFunkcjeMM();
    raport.LoadFromFile(S("frMM"));
    if (u.AggregateData) {
        // Totals only: the lines go, their groups' sums stay.
        auto &pasma = raport.Layout().bands;
        // Must follow LoadFromFile, which supplies the bands. remove_if only moves the kept bands
        // forward; erase then drops the tail. The rows are still passed below, since the group
        // sums need them.
        pasma.erase(std::remove_if(pasma.begin(), pasma.end(),
                                   [](const report::LayoutBand &b) { return b.kind == report::LayoutBand::MasterData; }),
                    pasma.end());
    }
    raport.SetRows(Pola(), wiersze);
    sales::InicjujZmienneRaportu(raport, reg);
    // Without an AM/PM mark, Qt's hh is the 24-hour clock.
    const QString maska = S("yyyy.MM.dd hh:mm");
    const std::pair<const char *, QString> zmienne[] = {
        {"MMPlus", flaga(u.MMPlus)},
        {"MMMinus", flaga(u.MMMinus)},
        {"GroupWithLocation", flaga(u.GroupWithLocation)},
        {"AggregateData", flaga(u.AggregateData)},
        {"DateStart", u.DateStart.toString(maska)},
        {"DateEnd", u.DateEnd.toString(maska)},
        {"LocationCount", QString::number(u.LocationCount)},
        {"DokSprzPozMarza", QString()},
        {"DokSprzPozMarzaKwota", QString()},
        {"DokSprzPozWartoscZakup", QString()},
        {"DokSprzPozWartoscSprzedaz", QString()},
        {"DokPrzychPozMarza", QString()},
        {"DokPrzychPozMarzaKwota", QString()},
        {"DokPrzychPozWartoscZakup", QString()},
        {"DokPrzychPozWartoscSprzedaz", QString()},
    };
    for (const auto &[nazwa, wartosc] : zmienne)
        sales::DodajZmiennaRaportu(raport, S(nazwa), wartosc);
    raport.SetVariable(S("DataWystawienia"), QDate::currentDate().toString(S("yyyy.MM.dd")));
    return true;
}

void TTdmRapMM::PrintReport(const TReportSettingsMM *ustawienia, TRegAccess *reg)
{
    TVxlReport raport;
    try {
        if (PrzygotujRaport(ustawienia, raport, reg)) {
            // The throw stays inside the try block so that a failed preview also clears the
            // variables.
            if (!(podglad ? podglad(raport) : raport.ShowPreview()))
                throw std::runtime_error(raport.LastError().toStdString());
        }
    } catch (...) {
        // Clears here and again after the try block, one of them per run; the bare throw passes on
        // the original exception with its type.
        sales::ZwolnijZmienneRaportu(raport);
        throw;
    }
    sales::ZwolnijZmienneRaportu(raport);
}

} // namespace vask::reports
