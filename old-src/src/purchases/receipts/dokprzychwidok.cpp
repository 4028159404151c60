/*
 * Turns a receipt object into ready-to-show texts. DaneDokPrzych takes the header and totals from
 * the receipt, then walks its positions, looking up goods and unit names in the database and
 * scaling stored hundredths before formatting. Lookups that find nothing leave empty texts, so a
 * missing supplier or item does not stop the view. The captions come separately, through the
 * language manager with Polish defaults.
 */
#include "purchases/receipts/dokprzychwidok.h"

#include "core/settings/multilangman.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"
#include "sales/edostawa.h"

namespace vask::purchases {

namespace {

// The SQL must bind :id and select the column named in kolumna. A failed query and a missing row
// both give an empty text.
QString nazwaZTabeli(const QSqlDatabase &db, const QString &sql, qint32 id, const QString &kolumna)
{
    // Id 0 means nothing is referenced, so no query is made.
    if (id == 0)
        return {};
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":id"), id);
    return q.exec() && q.next() ? q.text(kolumna) : QString();
}

struct TTowar
{
    QString Nazwa;
    bool Paliwo = false;
};

// A missing item comes back with an empty name and as not fuel; the caller can still correct both
// from the position itself.
TTowar towar(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select nazwa, typpoztow from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return {};
    return {q.text(QStringLiteral("nazwa")), q.integer(QStringLiteral("typpoztow")) == 1};
}

QString liczba(Currency c, const char *maska)
{
    return numtext::formatCurrency(c, QString::fromLatin1(maska));
}

} // namespace

TDaneDokPrzych DaneDokPrzych(const sales::TeDostawa &dok, const QSqlDatabase &db, int rodzajStacji)
{
    TDaneDokPrzych d;
    const db::TRecNaglDokPrzych &n = *dok.Rec;
    d.Tytul = DokTypNazwa(quint16(n.TypDok));
    if (rodzajStacji == 0)
        d.Tytul += QStringLiteral(" - ") + n.TypTransakcji.text();
    d.Dostawca = nazwaZTabeli(db, QStringLiteral("select nazwa from kontrahent where id = :id"), n.KontrahID,
                              QStringLiteral("nazwa"));
    d.NrDok = n.NrDok.text();
    d.DataZakupu = db::DataCzasToDateTime(n.Data, n.Czas);
    d.Dotyczy = n.OdbiorcaDok.text();
    d.RazemNetto = liczba(dok.SumaWartosci(), ",0.0000");
    d.RazemVAT = liczba(Currency::fromHundredths(dok.SumaVAT()), ",0.00");

    for (const sales::TePozDostawy *p : dok.Pozycje()) {
        const db::TRecPozDokPrzych &r = *p->Rec;
        TTowar t = towar(db, r.PozTowID);
        // A name held by the position wins over the one in the goods table.
        if (!p->NazwaPozTow.isEmpty())
            t.Nazwa = p->NazwaPozTow;
        // Either source is enough to make the line fuel. This has to be settled before the
        // quantities are scaled: 4550 shows as 45.50 for fuel but as 4550.00 for other goods.
        t.Paliwo = t.Paliwo || p->JestPaliwem();
        // Fuel quantities are hundredths of a litre.
        const Currency ilosc = t.Paliwo ? r.Ilosc.hundredthsToValue() : r.Ilosc;
        const Currency iloscSprz = t.Paliwo ? r.IloscSprz.hundredthsToValue() : r.IloscSprz;
        TWierszDokPrzych w;
        w.Kolumny[kdpNazwa] = t.Nazwa;
        w.Kolumny[kdpIlosc] = liczba(ilosc, ",0.00");
        // The unit price is held in hundredths and may carry a fraction of one, hence three
        // decimals: 512.3 becomes 5.123.
        w.Kolumny[kdpCena] = liczba(r.CenaJed.hundredthsToValue(), ",0.000");
        w.Kolumny[kdpJednMiary] = nazwaZTabeli(db, QStringLiteral("select nazwaskr from miary where id = :id"),
                                                r.JedZakupuID, QStringLiteral("nazwaskr"));
        w.Kolumny[kdpVAT] = liczba(Currency::fromHundredths(r.VatProcent), ",0.00");
        w.Kolumny[kdpWartosc] = liczba(r.ZakupNetto, ",0.0000");
        // The sale price is whole hundredths, multiplied by the already scaled sale quantity: 659
        // and 10 give 65.90.
        w.Kolumny[kdpWartSprzBrutto] = liczba(Currency::fromHundredths(r.CenaSprzed).multipliedBy(iloscSprz, 2), ",0.00");
        d.Pozycje.push_back(std::move(w));
    }
    return d;
}

QString TekstDokPrzych(const char *klucz, const QString &domyslny)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("dlgDokPrzych"), QString::fromLatin1(klucz), domyslny);
    return domyslny;
}

QString NaglowekKolumnyDokPrzych(int kolumna)
{
    // The entries must stay in the order of TKolumnaDokPrzych, because the column number indexes
    // them directly. A new column needs its entry here too.
    static const std::pair<const char *, const char *> teksty[kdpLiczba] = {
        {"sDokPrzychBrColNazwa", "Nazwa artykułu"},
        {"sDokPrzychBrColIlosc", "Ilość"},
        {"sDokPrzychBrColCena", "Cena jed."},
        {"sDokPrzychBrColJednMiary", "Jed. miary"},
        {"sDokPrzychBrColVAT", "VAT"},
        {"sDokPrzychBrColWartosc", "Wartość"},
        {"sDokPrzychBrColWartSprzBrutto", "Wart. cenie w sprz. brutto"},
    };
    if (kolumna < 0 || kolumna >= kdpLiczba)
        return {};
    // The defaults hold Polish letters, so they are decoded as UTF-8.
    return TekstDokPrzych(teksty[kolumna].first, QString::fromUtf8(teksty[kolumna].second));
}

} // namespace vask::purchases
