/*
 * Builds the data that the list of stored cash reports and its two printouts work from. The list
 * statement is plain SQL whose two id filters switch themselves off, so one text serves every
 * choice of user and till. The detail and cash flags come from global settings: UstawieniaRapKas
 * reads them into a small record, and both parameter builders pass that record through ustawFlagi,
 * so a stored report and a till state print under the same choices. RapKasStrona reads its own
 * setting separately and goes into neither parameter record.
 */
#include "reports/cash/rapkasgrid.h"

#include "core/settings/regaccess.h"

namespace vask::reports {

namespace {

const QString kSprzedaz = QStringLiteral("Sprzedaz");

// One setting drives all six detail flags, so the lists are switched on or off together. Both
// builders call this, which keeps their flags equal.
void ustawFlagi(cash::TRapKasowyParams &p, const TUstawieniaRapKas &u)
{
    p.KPDet = p.KWDet = p.DokDet = p.ParDet = p.MKMinusDet = p.MKPlusDet = u.Szczegoly;
    p.TylkoGotowka = u.TylkoGotowka;
}

} // namespace

// The left joins keep a report whose till or user row is gone. datado_sort turns a missing end
// date into 1899-12-30, so the list can be sorted on a real timestamp instead of the formatted
// text. Bind 0 for no filter, not null: a null makes the whole condition null and no row is
// returned.
QString ZapytanieNaglRapKas()
{
    // Dates before 1900 are the "no date" of the stored reports.
    return QStringLiteral(
        "select r.nrdok as \"Nr raportu\", "
        "       case when r.dataod is null or r.dataod < timestamp '1900-01-01' then '' "
        "            else to_char(r.dataod, 'YYYY.MM.DD HH24:MI') end as \"Data od\", "
        "       case when r.datado is null or r.datado < timestamp '1900-01-01' then '' "
        "            else to_char(r.datado, 'YYYY.MM.DD HH24:MI') end as \"Data do\", "
        "       k.nazwa as \"Nazwa\", "
        "       case when u.id is null then '' else coalesce(u.nazwisko, '') || ' ' || coalesce(u.imie, '') end "
        "         as \"Nazwisko i imię\", "
        "       r.naglrapkasid, r.kasaid, r.uzytkownikid, coalesce(r.datado, timestamp '1899-12-30') as datado_sort "
        "from naglrapkas r "
        "left join kasa k on k.id = r.kasaid "
        "left join uzytkownik u on u.id = r.uzytkownikid "
        "where (:uzytkownikid <= 0 or r.uzytkownikid = :uzytkownikid) "
        "  and (:kasaid <= 0 or r.kasaid = :kasaid)");
}

TUstawieniaRapKas UstawieniaRapKas(TRegAccess &global)
{
    // Only missing values are written, so a choice already stored survives. The third one is not
    // read here but by RapKasStrona.
    for (const char *v : {"RaportyKasoweSzczegoly", "RaportyKasoweTylkoGotowka", "RaportyKasoweFastReport"})
        if (!global.ValueExists(kSprzedaz, QString::fromLatin1(v)))
            global.WriteBool(kSprzedaz, QString::fromLatin1(v), false);
    TUstawieniaRapKas u;
    u.Szczegoly = global.ReadBool(kSprzedaz, QStringLiteral("RaportyKasoweSzczegoly"), false);
    u.TylkoGotowka = global.ReadBool(kSprzedaz, QStringLiteral("RaportyKasoweTylkoGotowka"), false);
    return u;
}

bool RapKasStrona(TRegAccess &global)
{
    return global.ReadBool(kSprzedaz, QStringLiteral("RaportyKasoweFastReport"), false);
}

cash::TRapKasowyParams ParametryRapKas(qint32 naglRapKasID, const TUstawieniaRapKas &u)
{
    cash::TRapKasowyParams p;
    p.ID = naglRapKasID;
    ustawFlagi(p, u);
    return p;
}

cash::TRapKasowyParams ParametryStanuKasy(qint32 kasaID, const QString &kasaNazwa, qint32 uzytkownikID,
                                          const TUstawieniaRapKas &u)
{
    // ID is left at its default here, as the till and the user identify this printout instead of a
    // stored report.
    cash::TRapKasowyParams p;
    p.KasaID = kasaID;
    p.KasaNazwa = kasaNazwa;
    p.UzytkownikID = uzytkownikID;
    ustawFlagi(p, u);
    return p;
}

} // namespace vask::reports
