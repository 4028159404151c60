/*
 * Reads the balance of one stocktaking into a TBilansRemanentu and turns that into a printed
 * report or a spreadsheet. CzytajBilansRemanentu must run first: it fills the column names, the
 * rows of up to three sections, the totals and the dates. PrzygotujBilansRemanentu hands the rows
 * to the report unchanged and adds variables, while EksportujBilansOds picks columns by name and
 * lays them out again under its own headings. Both add the closing summary only for a finished
 * stocktaking.
 */
#include "warehouse/nonstop/bilansremanentu.h"
#include "warehouse/nonstop/remtekst.h"

#include "core/ui/numericeditlogic.h"
#include "core/ui/vxlquery.h"
#include "db/sql/sqlquery.h"
#include "print/report/vxlreport.h"
#include "sales/reportvariables.h"
#include "warehouse/nonstop/arkuszods.h"
#include "warehouse/nonstop/dmrem.h"

namespace vask::warehouse {

namespace {

// The order is a contract: rows are built by position, so each needs 20 values in this order. The
// first nine repeat the section's number, title and headings in every row; the other eleven belong
// to the item.
const char *const PolaBilansu[] = {"SEKCJA",  "SEKCJATYTUL", "H_EAN",     "H_ILOSC",   "H_CENY",    "H_ZAK",
                                   "H_SPRZ",  "H_BZAK",      "H_BSPRZ",   "LP",        "NAZWA",     "INDEKS",
                                   "EAN",     "STANEWID",    "POLICZONA", "ILOSC",     "CENAZAK",   "CENASPRZ",
                                   "BILANSZAKUP", "BILANSSPRZEDAZ"};

QString money(Currency c)
{
    return c.toDecimalString(2);
}

// As the printout shows amounts: decimal comma, thousands grouped.
QString kwota(Currency c)
{
    return numtext::formatCurrency(c, S(",0.00"));
}

// Numbers go to the report as amounts, so that its masks apply.
QVariant liczba(const db::SqlQuery &q, const char *pole)
{
    // A database NULL stays an empty value instead of becoming zero, so the spreadsheet gets an
    // empty cell.
    return q.value(S(pole)).isNull() ? QVariant() : QVariant::fromValue(q.currency(S(pole)));
}

} // namespace

bool CzytajBilansRemanentu(TRem &rem, qint32 RemNaglID, TBilansRemanentu &b)
{
    // Clears results of an earlier read, since the totals below are added to and the rows
    // appended. After a false return b may still hold the part read before the failure.
    b = TBilansRemanentu();
    for (const char *p : PolaBilansu)
        b.Pola << S(p);
    // State 2 is the only one treated as finished; any other value counts as open.
    b.Zakonczony = rem.GetDataFromRemanent(RemNaglID, S("stan")).toInt() == 2;
    b.DataOd = rem.GetDataFromRemanent(RemNaglID, S("dataod")).toDateTime().toString(S("yyyy-MM-dd hh:mm:ss"));
    b.DataDo = rem.GetDataFromRemanent(RemNaglID, S("datado")).toDateTime().toString(S("yyyy-MM-dd hh:mm:ss"));
    try {
        {
            // The inner block ends this query before those of the next two sections start.
            db::SqlQuery q(rem.GetSession(), rem.oqBilansKompletny()->SQL());
            q.bind(S(":NAGLID"), RemNaglID);
            q.run();
            // Numbering starts at 1, since lp is raised before use. This section has no balance
            // columns, so the last two headings and values are empty, and no total row; without
            // items it adds nothing at all.
            int lp = 0;
            while (q.next())
                b.Wiersze << QVariantList{1, S("Bilans ogólny"), S("EAN"), S("Różnica"), S("Średnia cena"), S("Zakupu"),
                                          S("Sprzedaży"), QString(), QString(), ++lp, q.text(S("poztownazwa")),
                                          q.text(S("indtow")), q.text(S("ean")), liczba(q, "stanewid"),
                                          liczba(q, "policzonasuma"), liczba(q, "roznica"), liczba(q, "cenazaksrednia"),
                                          liczba(q, "cenasprzsrednia"), QVariant(), QVariant()};
        }
        // Describes what differs between the receipts and issues sections, so one loop serves
        // both. The pointers lead into b, where the loop leaves the count and the sums.
        struct Sekcja
        {
            int nr;
            const char *tytul, *ilosc, *pole;
            TVxlQuery *zbior;
            int *pozycje;
            Currency *netto, *brutto;
        };
        // Netto collects the balance at purchase prices and Brutto the one at sale prices; they
        // are not amounts before and after tax.
        const Sekcja sekcje[] = {
            {2, "Bilans przychodów", "Przychód", "iloscprzychod", rem.oqBilansPrzychodow(), &b.PozycjePrzychodow,
             &b.PrzychodyNetto, &b.PrzychodyBrutto},
            {3, "Bilans rozchodów", "Rozchód", "iloscrozchod", rem.oqBilansRozchodow(), &b.PozycjeRozchodow,
             &b.RozchodyNetto, &b.RozchodyBrutto},
        };
        for (const Sekcja &s : sekcje) {
            db::SqlQuery q(rem.GetSession(), s.zbior->SQL());
            q.bind(S(":NAGLID"), RemNaglID);
            q.run();
            int lp = 0;
            // The nine leading values are the same for the whole section; the empty ones keep the
            // later values in their columns.
            const QVariantList naglowek{s.nr, S(s.tytul), QString(), S(s.ilosc), QString(), S("Cena zakupu"),
                                        S("Cena sprzedaży"), S("Bilans zakup"), S("Bilans sprzedaż")};
            while (q.next()) {
                *s.netto += q.currency(S("bilanszakup"));
                *s.brutto += q.currency(S("bilanssprzedaz"));
                // The parentheses matter: they append the values to a copy of the heading, and
                // only the finished row goes to b.Wiersze. The empty text stands in the EAN
                // column.
                b.Wiersze << (QVariantList(naglowek)
                              << ++lp << q.text(S("poztownazwa")) << q.text(S("indtow")) << QString()
                              << liczba(q, "stanewid") << liczba(q, "policzonasuma") << liczba(q, s.pole)
                              << liczba(q, "cenazak") << liczba(q, "cenasprz") << liczba(q, "bilanszakup")
                              << liczba(q, "bilanssprzedaz"));
            }
            *s.pozycje = lp;
            // The total row is added even when the query found nothing, so these sections always
            // appear. Purchase balances of 10.00 and 5.50 give a Netto of 15.50 and a count of 2,
            // though the section has three rows, as lp leaves this one out.
            b.Wiersze << (QVariantList(naglowek) << QVariant() << S("RAZEM:") << QString() << QString() << QVariant()
                                                  << QVariant() << QVariant() << QVariant() << QVariant()
                                                  << QVariant::fromValue(*s.netto) << QVariant::fromValue(*s.brutto));
        }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void PrzygotujBilansRemanentu(TVxlReport &raport, const TBilansRemanentu &b, TRegAccess *reg)
{
    raport.LoadFromFile(S("BilansRemanentu"));
    sales::InicjujZmienneRaportu(raport, reg);
    raport.SetRows(b.Pola, b.Wiersze);
    // Gives "Rozpoczęty w X" for an open stocktaking and "Rozpoczęty w X i zakończony w Y" for a
    // finished one.
    QString info = S("Rozpoczęty w ") + b.DataOd;
    if (b.Zakonczony)
        info += S(" i ") + S("zakończony") + S(" w ") + b.DataDo;
    // The same totals go out twice: the Remanent... variables use money() and are filled in both
    // states, while the Wartosc... ones use kwota() and are filled only when finished.
    const QList<std::pair<const char *, QString>> zmienne = {
        {"RemanentStatus", b.Zakonczony ? S("Zakończony") : S("Rozpoczęty")},
        {"RemanentDataOd", b.DataOd},
        {"RemanentDataDo", b.DataDo},
        {"RemanentTytul", b.Zakonczony ? S("Remanent ") + b.DataDo : S("Remanent")},
        {"RemanentInfo", info},
        {"RemanentRozchodyPozycje", QString::number(b.PozycjeRozchodow)},
        {"RemanentPrzychodyPozycje", QString::number(b.PozycjePrzychodow)},
        {"RemanentPrzychodyNetto", money(b.PrzychodyNetto)},
        {"RemanentPrzychodyBrutto", money(b.PrzychodyBrutto)},
        {"RemanentRozchodyNetto", money(b.RozchodyNetto)},
        {"RemanentRozchodyBrutto", money(b.RozchodyBrutto)},
        // The summary's lines; empty while the stocktaking is open.
        {"PodsumowanieTytul", b.Zakonczony ? S("Podsumowanie") : QString()},
        {"PodsumowaniePrzZak", b.Zakonczony ? S("Łączny przychód w cenach zakupu: ") : QString()},
        {"PodsumowaniePrzSprz", b.Zakonczony ? S("Łączny przychód w cenach sprzedaży: ") : QString()},
        {"PodsumowanieRozZak", b.Zakonczony ? S("Łączny rozchód w cenach zakupu: ") : QString()},
        {"PodsumowanieRozSprz", b.Zakonczony ? S("Łączny rozchód w cenach sprzedaży: ") : QString()},
        {"WartoscPrzZak", b.Zakonczony ? kwota(b.PrzychodyNetto) : QString()},
        {"WartoscPrzSprz", b.Zakonczony ? kwota(b.PrzychodyBrutto) : QString()},
        {"WartoscRozZak", b.Zakonczony ? kwota(b.RozchodyNetto) : QString()},
        {"WartoscRozSprz", b.Zakonczony ? kwota(b.RozchodyBrutto) : QString()},
    };
    for (const auto &[nazwa, wartosc] : zmienne)
        raport.SetVariable(S(nazwa), wartosc);
}

bool EksportujBilansOds(const TBilansRemanentu &b, const QString &plik, QString *blad)
{
    QList<QVariantList> arkusz;
    arkusz << QVariantList{b.Zakonczony ? S("Remanent ") + b.DataDo : S("Remanent")};
    arkusz << QVariantList{S("Rozpoczęty w ") + b.DataOd
                           + (b.Zakonczony ? S(" i zakończony w ") + b.DataDo : QString())};
    // Looks a cell up by column name, so the export does not depend on column positions. An
    // unknown name gives index -1, for which value() returns an empty QVariant.
    const auto pole = [&](const QVariantList &w, const char *nazwa) { return w.value(b.Pola.indexOf(S(nazwa))); };
    // Zero matches no section, so the first row always opens one.
    int sekcja = 0;
    for (const QVariantList &w : b.Wiersze) {
        const bool ogolny = pole(w, "SEKCJA").toInt() == 1;
        // Rows of a section must stand together, as a heading is written whenever the number
        // changes. Each heading follows an empty row and the title.
        if (pole(w, "SEKCJA").toInt() != sekcja) {
            sekcja = pole(w, "SEKCJA").toInt();
            arkusz << QVariantList() << QVariantList{pole(w, "SEKCJATYTUL")};
            if (ogolny)
                arkusz << QVariantList{S("Lp."), S("Nazwa towaru"), S("Indeks"), S("EAN"), S("Stan ewid."),
                                       S("Stan policzony"), S("Różnica"), S("Średnia cena zakupu"),
                                       S("Średnia cena sprzedaży")};
            else
                arkusz << QVariantList{S("Lp."), S("Nazwa towaru"), S("Indeks"), S("Stan ewid."), S("Stan policzony"),
                                       pole(w, "H_ILOSC"), S("Cena zakupu"), S("Cena sprzedaży"), S("Bilans zakup"),
                                       S("Bilans sprzedaż")};
        }
        // Cells must follow the headings above: nine in the general section, with EAN but no
        // balances, and ten in the others, without EAN but with both. In a total row the number is
        // empty and the name reads "RAZEM:".
        QVariantList r{pole(w, "LP"), pole(w, "NAZWA"), pole(w, "INDEKS")};
        if (ogolny)
            r << pole(w, "EAN");
        r << pole(w, "STANEWID") << pole(w, "POLICZONA") << pole(w, "ILOSC") << pole(w, "CENAZAK")
          << pole(w, "CENASPRZ");
        if (!ogolny)
            r << pole(w, "BILANSZAKUP") << pole(w, "BILANSSPRZEDAZ");
        arkusz << r;
    }
    // Amounts are passed as Currency, not as formatted text, so they become number cells that can
    // be calculated with.
    if (b.Zakonczony) {
        arkusz << QVariantList() << QVariantList{S("Podsumowanie")}
               << QVariantList{S("Łączny przychód w cenach zakupu: "), QVariant::fromValue(b.PrzychodyNetto)}
               << QVariantList{S("Łączny przychód w cenach sprzedaży: "), QVariant::fromValue(b.PrzychodyBrutto)}
               << QVariantList{S("Łączny rozchód w cenach zakupu: "), QVariant::fromValue(b.RozchodyNetto)}
               << QVariantList{S("Łączny rozchód w cenach sprzedaży: "), QVariant::fromValue(b.RozchodyBrutto)};
    }
    // Returns the writer's result and leaves the reason for a failure in blad.
    return ZapiszArkuszOds(plik, S("Bilans remanentu"), arkusz, blad);
}

} // namespace vask::warehouse
