/*
 * Collects the goods that occur in a period's documents with one large SQL union and writes a
 * towar section for each row found. The query is put together from a table of five sources, used
 * once for fuel and once for other goods, and each half can list single items or groups. Zapisz
 * needs the list, both period ends and both collecting modes set beforehand. The branches must
 * keep the same columns in the same order, because the union matches them by position.
 */
#include "exports/sectioned/sagetow.h"

#include "db/sql/sqlquery.h"

namespace vask::exports::sectioned {

namespace {

// One source of goods rows: its rows (alias s), the goods condition (t),
// the unit, rate (hundredths of a per cent) and symbol, and its period.
struct TZrodlo
{
    // Text for the from clause. The document rows must carry the alias s, as the unit, rate and
    // symbol expressions refer to it.
    const char *z;
    const char *towar;
    const char *jednostka;
    const char *stawka;
    const char *symbol;
    // Further conditions are appended with "and", so an "or" in this text would need its own
    // parentheses.
    const char *warunek;
    bool sprzedaz; // a sale line or position: collected fuel keeps the goods' SWW
};

// The position of the first entry counts: czesc adds a receipt filter to index 0. The second entry
// leaves out kind 17 because the third handles it, with its own goods condition and with
// datasprzedazy as the date.
const TZrodlo kZrodla[] = {
    {"poztrsprz s", "t.id = s.poztowid", "s.jedsprzedid", "s.vatwartproc", "s.vatsymbol",
     "s.data between :od and :do", true},
    {"pozdokrozch s join nagldokrozch n on n.id = s.nagldokrozchid", "t.id = s.poztowid", "s.jedsprzedid",
     "s.vatwartproc", "s.vatsymbol", "n.data between :od and :do and n.typdok <> 17", true},
    // A receipt correction names its own goods and the goods sold on the
    // day of the corrected receipts.
    {"pozdokrozch s join nagldokrozch n on n.id = s.nagldokrozchid",
     "(t.id = s.poztowid or t.id in (select d.poztowid from poztrsprz d"
     " where d.data >= date_trunc('day', n.data) and d.data < date_trunc('day', n.data) + interval '1 day'))",
     "s.jedsprzedid", "s.vatwartproc", "s.vatsymbol", "n.typdok = 17 and n.datasprzedazy between :od and :do", true},
    {"pozdokprzych s join nagldokprzych n on n.id = s.nagldokprzychid", "t.id = s.poztowid", "s.jedsprzid",
     "s.vatprocent", "s.vatsymbol", "n.data between :od and :do", false},
    {"pozdokprzych s", "t.id = s.poztowid", "s.jedsprzid", "s.vatprocent", "s.vatsymbol",
     "s.nagldokprzychid in (select k.nagldokprzychid from naglkorprzych k where k.data between :od and :do)", false},
};

// Builds one select per source for either fuel or other goods and joins them into text that can
// itself stand inside a larger union.
QString czesc(bool paliwo, bool zbiorczo)
{
    QStringList galezie;
    for (size_t i = 0; i < std::size(kZrodla); ++i) {
        const TZrodlo &z = kZrodla[i];
        const QString stawka = QString::fromLatin1(z.stawka), symbol = QString::fromLatin1(z.symbol);
        // Both forms give seven columns: id, name, unit, rate, symbol, sww and kod. An item's own
        // id is (t.id + 5000) * 10000, so item 7 gets 50070000, far above a collected id such as
        // 30021.
        QString kolumny;
        // A collected row stands for group, unit and symbol: group 3, unit 2, symbol 1 gives 30000
        // + 20 + 1 = 30021. With an integer rate of 2300 its name reads like "Oleje 23 szt", and
        // with symbol 64 "Oleje ZW szt". NazwaPozycji builds names by the same pattern, so the two
        // must change together.
        if (zbiorczo)
            kolumny = QStringLiteral("g.id::bigint * 10000 + m.id * 10 + %2 as id,"
                                     " coalesce(btrim(g.nazwa), '') || ' ' || case when %2 = 64 then 'ZW'"
                                     " else (%1 / 100)::text end || ' ' || coalesce(btrim(m.nazwaskr), '') as nazwa,"
                                     " m.nazwaskr as jmnazwa, %1 as vatproc, %2 as vatsymbol, %3 as sww, g.nr as kod")
                          .arg(stawka, symbol,
                               paliwo && z.sprzedaz ? QStringLiteral("t.sww") : QStringLiteral("''"));
        else
            kolumny = QStringLiteral("(t.id::bigint + 5000) * 10000 as id, t.nazwa, m.nazwaskr as jmnazwa,"
                                     " %1 as vatproc, %2 as vatsymbol, t.sww, t.kod")
                          .arg(stawka, symbol);
        // The unit comes from the document row, not from the goods record, so an item sold in two
        // units gives two rows. Each added piece starts with a blank to keep the SQL words apart.
        QString g = QStringLiteral("select ") + kolumny + QStringLiteral(" from ") + QString::fromLatin1(z.z)
                    + QStringLiteral(" join poztow t on ") + QString::fromLatin1(z.towar)
                    + QStringLiteral(" join miary m on m.id = ") + QString::fromLatin1(z.jednostka);
        // The left join keeps goods that have no group. The coalesce in the name is needed for
        // them, since joining a null with || would make the whole name null.
        if (zbiorczo)
            g += QStringLiteral(" left join grupypoztow g on g.id = t.grupaid");
        g += QStringLiteral(" where ") + QString::fromLatin1(z.warunek);
        // The two conditions complement each other: goods with a null kind count as not fuel.
        // Without coalesce the comparison would be null and such goods would appear in neither
        // half.
        g += paliwo ? QStringLiteral(" and t.typpoztow = 1") : QStringLiteral(" and coalesce(t.typpoztow, 0) <> 1");
        // One by one, the sale lines count only from receipts.
        if (i == 0 && !zbiorczo)
            g += QStringLiteral(" and s.typdok in (12, 31)");
        galezie << g;
    }
    // A plain union, unlike union all, merges rows from different sources when all seven columns
    // agree.
    return galezie.join(QStringLiteral(" union "));
}

} // namespace

// Both parameters have the same type, so swapped arguments would compile unnoticed: goods come
// first, fuel second. The final order by puts both halves into one sequence by id.
QString TSageTow::Zapytanie(TZbiorczoPozTow towary, TZbiorczoPozTow paliwa)
{
    return QStringLiteral("select distinct id, nazwa, jmnazwa, vatproc, vatsymbol, sww, kod from (")
           + czesc(false, towary == grupy) + QStringLiteral(" union ") + czesc(true, paliwa == grupy)
           + QStringLiteral(") x order by id, nazwa, jmnazwa, vatsymbol, vatproc");
}

// Each placeholder occurs many times in the query but is bound once by name.
void TSageTow::Zapisz()
{
    db::SqlQuery oqTowary(m_env.db, Zapytanie(ZbiorczoPozTow, ZbiorczoPaliwo));
    oqTowary.bind(QStringLiteral(":od"), DataOd);
    oqTowary.bind(QStringLiteral(":do"), DataDo);
    oqTowary.run();
    while (oqTowary.next()) {
        const QString nazwa = oqTowary.text(QStringLiteral("nazwa"));
        const int symbol = int(oqTowary.integer(QStringLiteral("vatsymbol")));
        // Hundredths of a per cent, so 23 % arrives as 2300. Taken below as a raw Currency of
        // ten-thousandths, the same number reads 0.2300 and needs no division.
        const qint64 setne = oqTowary.integer(QStringLiteral("vatproc"));
        // Opens two levels; Nazwa_Dl is closed right after opis, and towar at the very end of the
        // loop.
        Dodaj({"towar{", "Nazwa_Dl{"});
        Linia("opis =", nazwa);
        Dodaj("}");
        Linia("nazwa =", nazwa);
        Dodaj(QStringLiteral("id =") + QString::number(oqTowary.integer(QStringLiteral("id"))));
        Linia("kod =", nazwa);
        Dodaj({"typ =0", "kodPaskowy ="});
        Linia("PKWiU =", oqTowary.text(QStringLiteral("sww")));
        Dodaj({"PCN =", "nazwaFiskal =", "aktywny =1", "znacznik =0", "stVAT{"});
        // These codes are not those of the StawkaVAT sections: exempt is 0 here and 4 there,
        // symbol 1 is 2 against 1, a zero rate 1 against 3, and other rates 3 against 2.
        Dodaj(symbol == 64 ? "typ =0" : symbol == 1 ? "typ =2" : setne == 0 ? "typ =1" : "typ =3");
        // The rate as a fraction: 23 % is 0.23.
        Dodaj(QStringLiteral("wartosc =") + Liczba(Currency::fromRaw(setne), 2));
        Dodaj({"}", "zaokrCen =0", "negosjacjaCen =0", "przeliczCenSp =2", "metodaRoz =0", "typParamCen =2", "idFK =",
               "parametrFK ="});
        Linia("jm =", oqTowary.text(QStringLiteral("jmnazwa")));
        Dodaj({"jmDomyslna =0", "jmDod1 =", "przelJmDod1 =0.0000", "jmDod2 =", "przelJmDod2 =0.0000",
               "przelMasa =0.0000", "przelJednUz =0.0000", "szablonDost =", "stanMin =0.0000", "stanMax =0.0000",
               "aktywny =1", "trybWalutowy =0", "kursWal =1.0000", "dataKursWal =", "przelicznikWal =1.0000"});
        // The typ numbers do not follow the order of the blocks, and the mixed upper and lower
        // case of the names is written exactly as given.
        const std::pair<const char *, const char *> ceny[] = {
            {"CenaBaz{", "typ =8"}, {"CenaZak{", "typ =6"}, {"CenaZakW{", "typ =7"}, {"CenaA{", "typ =1"},
            {"CenaB{", "typ =2"},   {"cenaC{", "typ =3"},   {"cenaD{", "typ =4"},    {"kalkInne{", "typ =9"},
            {"kalkClo{", "typ =10"}, {"kalkAkc{", "typ =11"}};
        // Each price block has the same body with zero amounts; only its name and typ differ.
        for (const auto &[blok, typ] : ceny)
            Dodaj({blok, typ, "typParam =2", "parametr =0.00", "typCeny =0", "cena =0.0000", "pln =0.0000", "waluta =",
                   "data =2008-01-01", "}"});
        // After rodzaj and katalog have closed themselves, the last brace closes towar.
        Dodaj({"rodzaj{", "kod =Towary", "}", "katalog{", "nazwa =\\", "}", "}"});
    }
}

} // namespace vask::exports::sectioned
