/*
 * Finds Studio System delivery notes by number and loads the positions of a chosen one, through
 * the connection and the position table kept by the base class. Both SzukajDokumentu and
 * PobierzPozycje connect first through ConnectToSS. The price group returned with a note must be
 * handed back to PobierzPozycje, because WidokGrupy turns it into the name of the view to read.
 * The loaded rows are then matched to local articles by wypelnijPozycje, and Przenoszona decides
 * which of them count.
 */
#include "purchases/edelivery/impss.h"

#include "core/settings/regaccess.h"
#include "core/util/rounding.h"

namespace vask::purchases {
namespace {

const QString kSekcjaSS = QStringLiteral("STUDIO_SYSTEM");
constexpr int kNajwiecejNotSS = 50;

} // namespace

TImpDokzSS::TImpDokzSS(QSqlDatabase local, TRegAccess *centrala, TRegAccess *stacja,
                       std::unique_ptr<db::OutsideSql> zewn, TDialektZewn dialekt)
    : TImpDokZewn(kSekcjaSS, std::move(local), centrala, stacja, std::move(zewn), dialekt)
{
}

// For "StudioSystemNET" and "kncrm" this gives "StudioSystemNET.dbo.kncrm" in the MsSql dialect
// and "studiosystemnet.kncrm" otherwise.
QString TImpDokzSS::tabela(const QString &baza, const QString &nazwa) const
{
    // Three-part names on the server; a schema per database on the stand-in.
    return dialekt() == TDialektZewn::MsSql ? baza + QStringLiteral(".dbo.") + nazwa
                                            : baza.toLower() + QLatin1Char('.') + nazwa;
}

bool TImpDokzSS::ConnectToSS()
{
    // A present Server value leaves the section untouched. SysUser is written as false because
    // CzytajPolaczenie takes a missing one as true, which would select a trusted connection
    // instead of the station's login.
    if (TRegAccess *c = centrala(); c && !c->ValueExists(kSekcjaSS, QStringLiteral("Server"))) {
        c->WriteBool(kSekcjaSS, QStringLiteral("SysUser"), false);
        c->WriteString(kSekcjaSS, QStringLiteral("Server"), QString());
        c->WriteString(kSekcjaSS, QStringLiteral("DB"), QString());
        c->WriteString(kSekcjaSS, QStringLiteral("DodParamPolaczenia"), QString());
    }
    return polacz();
}

db::TMemDataSet TImpDokzSS::SzukajDokumentu(const QString &aNumer)
{
    db::TMemDataSet wynik(QStringLiteral("qrySzukajDok"));
    if (!ConnectToSS())
        return wynik;
    // A line's value uses the absolute net weight when there is one, otherwise the absolute
    // quantity: ILOSC -3 without a weight at 2.50 adds 7.50.
    const QString sql =
        QStringLiteral("SELECT d.REFNO AS ID_DOK_MAGAZYNOWEGO, d.NRIDCRM, k.REGION AS ID_KONTRAHENTA, k.REGION, "
                       "k.NAZWA AS KONTRAHENT_NAZWA, d.NRDOKUMENTU AS NUMER, d.DDOWOD AS DATA, "
                       "COALESCE(SUM(d.CENA_BRUTTO * CASE WHEN d.WAGANETTO_DPMAG IS NULL THEN ABS(d.ILOSC) "
                       "ELSE ABS(d.WAGANETTO_DPMAG) END), 0) AS WARTOSC_BRUTTO, "
                       "COALESCE(SUM(d.CENA_NETTO2 * CASE WHEN d.WAGANETTO_DPMAG IS NULL THEN ABS(d.ILOSC) "
                       "ELSE ABS(d.WAGANETTO_DPMAG) END), 0) AS WARTOSC_NETTO, d.GRUPA_CENOWA FROM ")
        + tabela(QStringLiteral("StudioSystemNET_CUSTOM"), QStringLiteral("wen_stacja_dokumenty_1"))
        + QStringLiteral(" d JOIN ") + tabela(QStringLiteral("StudioSystemNET"), QStringLiteral("kncrm"))
        + QStringLiteral(" k ON k.NRIDCRM = d.NRIDCRM WHERE d.TYPDOK IN ('WZ', 'WZB') AND d.ACH = '1' "
                         "AND d.STATUS = 'Z' AND d.NRDOKUMENTU LIKE :NUMER AND k.REGION = :STACJAID "
                         "GROUP BY d.REFNO, d.NRIDCRM, k.REGION, k.NAZWA, d.NRDOKUMENTU, d.DDOWOD, d.GRUPA_CENOWA "
                         "ORDER BY d.DDOWOD DESC, d.REFNO DESC");
    db::TMemDataSet q = zewn().Query(
        sql,
        {{QStringLiteral(":NUMER"), QStringLiteral("%") + aNumer.trimmed() + QStringLiteral("%")},
         {QStringLiteral(":STACJAID"), stacjaID()}},
        kNajwiecejNotSS);
    // Columns whose names start with WARTOSC become decimal, and the row loop below converts
    // exactly those to Currency.
    for (int f = 0; f < q.FieldCount(); ++f)
        wynik.AddField(q.FieldName(f), q.FieldName(f).startsWith(QLatin1String("WARTOSC")));
    for (int r = 0; r < q.RecordCount(); ++r) {
        q.SetRecNo(r);
        QVariantList w;
        for (int f = 0; f < q.FieldCount(); ++f)
            w << (wynik.FieldIsDecimal(f) ? QVariant::fromValue(db::OdbcNumber(q.FieldValue(f))) : q.FieldValue(f));
        wynik.AppendRow(w);
    }
    return wynik;
}

// The comparison is exact and case-sensitive, and an unknown group reads the "stacja" view. The
// isEmpty test keeps an unset extra group from sending notes with an empty price group to the
// shop's view.
QString TImpDokzSS::WidokGrupy(const QString &grupaCenowa) const
{
    if (grupaCenowa == QLatin1String("Hotel"))
        return QStringLiteral("hotel");
    if (grupaCenowa == QLatin1String("sklep 10%") || grupaCenowa == QLatin1String("sklep 5%")
        || (!DodatkowaGrupaSklepu.isEmpty() && grupaCenowa == DodatkowaGrupaSklepu))
        return QStringLiteral("sklep");
    return QStringLiteral("stacja");
}

// True means that the connection was open and the query was issued, even when the note has no
// positions.
bool TImpDokzSS::PobierzPozycje(const QString &ID_DOK_MAGAZYNOWEGO, const QString &grupaCenowa)
{
    if (!ConnectToSS())
        return false;
    const QString sql =
        QStringLiteral("SELECT REFNO AS ID_DOK_MAGAZYNOWEGO, REFNO_POZ, NAZWA, ABS(ILOSC) AS ILOSC_WZ, "
                       "ABS(ILOSC) AS ILOSC, EANASN AS KOD_KRESKOWY, MNOZNIK AS VAT, JEDN AS JEDNOSTKA, "
                       "CENA_BRUTTO AS CENA_BRUTTO_ZA_SZT, COALESCE(CENA_NETTO2, 0) AS ZAKUP_CENA_NETTO, "
                       "'' AS VASK_NAZWA, 0 AS VASK_POZTOWID, INDEKS AS INDEKS_KATALOGOWY, NRIDASN AS ID_ARTYKULU, "
                       "'1' AS PRZELICZNIK FROM ")
        + tabela(QStringLiteral("StudioSystemNET_CUSTOM"),
                 QStringLiteral("wen_stacja_dokumenty_1_") + WidokGrupy(grupaCenowa))
        + QStringLiteral(" WHERE REFNO = :ID ORDER BY REFNO_POZ");
    db::TMemDataSet q = zewn().Query(sql, {{QStringLiteral(":ID"), ID_DOK_MAGAZYNOWEGO}});
    // PRZELICZNIK comes from the query as the text '1', so it is listed here to become a number
    // like the quantities and prices.
    wypelnijPozycje(q, {QStringLiteral("ILOSC_WZ"), QStringLiteral("ILOSC"), QStringLiteral("CENA_BRUTTO_ZA_SZT"),
                        QStringLiteral("ZAKUP_CENA_NETTO"), QStringLiteral("PRZELICZNIK")});
    db::TMemDataSet &vt = Pozycje();
    const int zakup = vt.FieldIndex(QStringLiteral("ZAKUP_CENA_NETTO"));
    vt.SetState(db::TDumpDataSet::dsEdit);
    for (int r = 0; r < vt.RecordCount(); ++r) {
        vt.SetRecNo(r);
        vt.SetFieldValue(zakup, QVariant::fromValue(RoundCurrDec(2, Kwota(r, QStringLiteral("ZAKUP_CENA_NETTO")))));
    }
    vt.SetState(db::TDumpDataSet::dsBrowse);
    vt.SetRecNo(0);
    return true;
}

// The checks and totals of the base class ask this for each row. A quantity of 0.3 rounds to 0 and
// drops out, while 1.4 passes and is totalled as 1.4, not as 1.
bool TImpDokzSS::Przenoszona(int wiersz) const
{
    // A quantity that rounds to no whole piece is not delivered.
    return RoundCurrDec(0, Kwota(wiersz, QStringLiteral("ILOSC"))) > Currency();
}

} // namespace vask::purchases
