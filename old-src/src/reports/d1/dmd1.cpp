/*
 * Builds the SQL of a monthly report from shared fragments and holds one query object per result.
 * The wiersze functions produce raw movement rows, and the ilosci and wartosci functions wrap
 * those rows in a sum per fuel or per goods group. The constructor only assembles texts; nothing
 * runs until a query is opened. ResolveMonthPeriod comes first, because it yields the period and
 * the two daily report IDs that the user then sets as parameters on the other queries.
 */
#include "reports/d1/dmd1.h"

#include "db/session/apptools.h"

#include <QDate>

namespace vask::reports {

namespace {

QString S(const char *t) { return QString::fromLatin1(t); }

// The transaction kinds of sales and of their corrections.
#define D1_SPRZEDAZ "('G','X','F','K','K1','KI','T','E','W','Y','R','A','U','Z','N','O')"
#define D1_KOREKTY "('GK','XK','FK','KK','K2','TK','EK','WK','YK','RK','AK','UK','ZK','NK','OK')"
// Pasted between string literals directly after a date column, so each branch of a union must
// carry its own copy to be limited to the period.
#define D1_OKRES " between :pDataOd and :pDataDo"

// A quantity of a fuel row in litres, of a goods row as it stands.
QString ilosc(bool paliwa, const QString &kolumna)
{
    // For fuel a stored 1234 becomes 12.34 litres. The divisor is written 100.0 to keep the
    // division from being done in integers.
    return paliwa ? QStringLiteral("(%1 / 100.0)").arg(kolumna) : kolumna;
}

// A gross value of a row: quantity times a price in hundredths, rounded.
QString wartosc(bool paliwa, const QString &iloscKol, const QString &cenaKol)
{
    // Fuel with quantity 1234 and price 599 gives 12.34 * 5.99 = 73.9166, rounded to 73.92; goods
    // with quantity 3 at 599 give 17.97. Rounding happens per row, before any sum, so totals add
    // up rounded rows.
    return QStringLiteral("round(%1 * %2 / 100.0, 2)").arg(ilosc(paliwa, iloscKol), cenaKol);
}

// The condition that splits fuels from goods, for the table alias t. The coalesce puts items with
// a null type among the goods; a bare <> 1 would yield null for them and drop them from both
// sides.
QString rodzaj(bool paliwa, const char *t)
{
    return paliwa ? QStringLiteral("%1.typpoztow = 1").arg(S(t)) : QStringLiteral("coalesce(%1.typpoztow, 0) <> 1").arg(S(t));
}

// The delivery rows: receipts (D1) and receipt corrections (D2, negative),
// as poztowid, ilosc (stored units), cena (hundredths), data, inne.
QString wierszeDostaw()
{
    // A correction is dated by its own header, nk.data, but priced from the receipt position it
    // corrects, so it takes quantity off at the original price. The union takes its column names
    // from the first select, which is why only that one has aliases, and it is union all because
    // two equal rows are two real movements.
    return S(" select p.poztowid, p.iloscsprz as ilosc, p.cenasprzed as cena, n.data, n.odbiorcadok as inne"
             " from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid"
             " where n.typtransakcji in ('D','C','H') and n.data" D1_OKRES
             " union all"
             " select p.poztowid, -r.ilosc, p.cenasprzed, nk.data, n.odbiorcadok"
             " from pozkorprzych k join naglkorprzych nk on nk.naglkorprzychid = k.naglkorprzychid"
             " join pozdokprzych p on p.id = k.pozdokprzychid"
             " join nagldokprzych n on n.id = p.nagldokprzychid"
             " join pozdokrozch r on r.id = k.pozdokrozchid"
             " where nk.data" D1_OKRES);
}

// The issue position of a sale line: the first by key, so a line that an
// invoice made from receipts also names is counted once.
const char *const kPozycjaLinii =
    " left join lateral (select r.ilosc, r.cenajed, r.cenajednprzedrabatem from pozdokrozch r"
    " where r.poztransakcid = pt.id order by r.id limit 1) p on true";

// The sales rows (sales S1, receipt returns S2, issue corrections S3) as
// poztowid, ilosc, wart, bezrab. The quantity is the sale line's, the values
// its issue position's; a return takes its quantity from the returned sale
// lines and its values from its own positions, so each comes in a row of
// its own. 'bit2048' keeps only corrections of that state.
QString wierszeSprzedazy(bool paliwa, bool bit2048)
{
    // Both expressions use the alias p, so every branch that inserts them must name its issue
    // position p. In the correction branch p is the position being corrected and k the correcting
    // one.
    const QString w = wartosc(paliwa, S("p.ilosc"), S("p.cenajed"));
    const QString b = wartosc(paliwa, S("p.ilosc"), S("p.cenajednprzedrabatem"));
    // The lateral join is a left join, so a sale line without an issue position still counts its
    // quantity, with both values coalesced to 0. A correction contributes the difference: 5 in
    // place of 8 gives -3, and the values follow in the same way. The bit2048 condition is
    // appended to the very end, where it belongs to the last branch alone; a branch added after
    // the corrections would take that filter over.
    return S(" select pt.poztowid, pt.ilosc, coalesce(%1, 0) as wart, coalesce(%2, 0) as bezrab"
             " from poztrsprz pt")
               .arg(w, b)
           + S(kPozycjaLinii)
           + S(" where pt.typtransakcji in " D1_SPRZEDAZ " and pt.data" D1_OKRES
               " union all"
               " select pt.poztowid, -pt.ilosc, 0, 0"
               " from nagldokrozch n join poztrsprz pt on pt.numer = n.nrtransakcji"
               " where n.typdok = 17 and n.datasprzedazy" D1_OKRES
               " union all"
               " select p.poztowid, 0, -%1, -%2"
               " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
               " where n.typdok = 17 and n.datasprzedazy" D1_OKRES
               " union all"
               " select k.poztowid, k.ilosc - p.ilosc, %3 - %1, %4 - %2"
               " from nagldokrozch n join pozdokrozch k on k.nagldokrozchid = n.id"
               " join pozdokrozch p on p.id = k.dodid"
               " where n.typtransakcji in " D1_KOREKTY " and n.dotyczytypdok = 0 and n.data" D1_OKRES)
                 .arg(w, b, wartosc(paliwa, S("k.ilosc"), S("k.cenajed")),
                      wartosc(paliwa, S("k.ilosc"), S("k.cenajednprzedrabatem")))
           + (bit2048 ? S(" and vxl_bit_and(n.standokumentu, 2048) <> 0") : QString());
}

// Stocktaking and transfer rows: issues (I1, negative) and receipts (I2).
QString wierszeInwentaryzacji(bool paliwa)
{
    const QString w = wartosc(paliwa, S("p.ilosc"), S("p.cenajed"));
    const QString b = wartosc(paliwa, S("p.ilosc"), S("p.cenajednprzedrabatem"));
    // A receipt position has a single price here, so the same expression fills both wart and
    // bezrab in the receipt branch.
    const QString wp = wartosc(paliwa, S("p.iloscsprz"), S("p.cenasprzed"));
    return S(" select pt.poztowid, -pt.ilosc as ilosc, -coalesce(%1, 0) as wart, -coalesce(%2, 0) as bezrab"
             " from poztrsprz pt")
               .arg(w, b)
           + S(kPozycjaLinii)
           + S(" where pt.typtransakcji in ('IW','MN') and pt.data" D1_OKRES
               " union all"
               " select p.poztowid, p.iloscsprz, %1, %1"
               " from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid"
               " where n.typtransakcji in ('IP','MP') and n.data" D1_OKRES)
                 .arg(wp);
}

// The snapshot of daily report :pID, summed per goods item.
const char *const kStany = " from stany s join nagstanmag ns on ns.id = s.naglid"
                           " join poztow t on t.id = s.poztowid"
                           " where ns.typrap = 1 and ns.rapid = :pID and ";

// A left join, so that goods without a group stay in the result; the two expressions below then
// give them their ID and name. They are repeated in group by as well as in the select list and
// have to match there.
const char *const kGrupa = " left join grupypoztow g on g.id = t.grupaid";
const char *const kGrupaID = "coalesce(g.id, 0)";
const char *const kGrupaNazwa = "coalesce(g.nazwa, 'BEZ NAZWY')";

// Expects rows with poztowid and ilosc in stored units, and converts to litres while summing. Rows
// that carry further columns are narrowed to these two by the constructor.
QString ilosciPaliw(const QString &wiersze)
{
    return S("select m.poztowid, sum(m.ilosc / 100.0) as ilosc from (") + wiersze
           + S(") m join poztow t on t.id = m.poztowid where t.typpoztow = 1 group by m.poztowid order by m.poztowid");
}

// Sums the snapshot without converting: a stored 5000 comes out as 5000, whereas ilosciPaliw would
// answer 50. Whoever combines the two must scale one of them.
QString stanyPaliw()
{
    return S("select s.poztowid, sum(s.ilosc) as ilosc") + S(kStany) + rodzaj(true, "t") + S(" group by s.poztowid order by s.poztowid");
}

QString stanyGrup()
{
    // The group join has to stand before the where clause, so it is spliced into kStany at its
    // only " where". The replace acts on that fragment alone, not on the text in front of it.
    // kStany ends in "and ", so a condition must follow it.
    return S("select %1 as grupaid, %2 as nazwa, sum(s.brutto) as wartbrutto").arg(S(kGrupaID), S(kGrupaNazwa)) + S(kStany)
           .replace(S(" where"), S(kGrupa) + S(" where"))
           + rodzaj(false, "t") + S(" group by %1, %2 order by nazwa, grupaid").arg(S(kGrupaNazwa), S(kGrupaID));
}

QString stanyWPal()
{
    return S("select t.id as ptid, t.nazwa, sum(s.brutto) as wartbrutto") + S(kStany) + rodzaj(true, "t")
           + S(" group by t.nazwa, t.id order by t.nazwa, t.id");
}

// Values of the rows m (wart, bezrab) per group or per fuel.
QString wartosciGrup(const QString &wiersze, bool bezRabatu, const char *nazwaKol, const char *order)
{
    // The order text refers to output columns, so it must use the alias passed in nazwaKol, as the
    // sales query does with nazwagrupy. Rows need a bezrab column only when bezRabatu is true; the
    // delivery rows have none and are therefore summed with false.
    return S("select %1 as grupaid, %2 as %3, sum(m.wart) as wartbrutto%4 from (")
               .arg(S(kGrupaID), S(kGrupaNazwa), S(nazwaKol), bezRabatu ? S(", sum(m.bezrab) as bezrabatu") : QString())
           + wiersze + S(") m join poztow t on t.id = m.poztowid") + S(kGrupa) + S(" where ") + rodzaj(false, "t")
           + S(" group by %1, %2 order by %3").arg(S(kGrupaID), S(kGrupaNazwa), S(order));
}

QString wartosciPaliw(const QString &wiersze, bool bezRabatu, const char *order)
{
    return S("select t.id as ptid, t.nazwa, sum(m.wart) as wartbrutto%1 from (")
               .arg(bezRabatu ? S(", sum(m.bezrab) as bezrabatu") : QString())
           + wiersze + S(") m join poztow t on t.id = m.poztowid where t.typpoztow = 1 group by t.id, t.nazwa order by ")
           + S(order);
}

// Reduces the delivery rows to poztowid and wart, the two columns that the value sums need when no
// bezrab is asked for.
QString dostawyWartosci(bool paliwa)
{
    return S("select poztowid, ") + wartosc(paliwa, S("ilosc"), S("cena")) + S(" as wart from (") + wierszeDostaw()
           + S(") d");
}

QString sqlOd()
{
    // Picks the report that starts earliest among those ending in the period. The date test is on
    // datado, so a report begun on the last evening of the previous month still counts as the
    // first one.
    return S("select id, numer, dataod, datado, typrap, nagodczytyodid, nagodczytydoid from naglrapd5"
             " where dataod = (select min(dataod) from naglrapd5 where typrap = 1 and datado" D1_OKRES ")"
             " order by id");
}

QString sqlDo()
{
    return S("select id, numer, dataod, datado, typrap, nagodczytyodid, nagodczytydoid from naglrapd5"
             " where datado = (select max(datado) from naglrapd5 where typrap = 1 and datado" D1_OKRES ")"
             " order by id");
}

QString sqlPaliwa() { return S("select id, kodkresk, nazwa from poztow where typpoztow = 1 order by nazwa, id"); }

QString sqlDostPal()
{
    // Price is part of the grouping, so deliveries of one fuel on one day at two prices stay two
    // rows. The day is two-digit text, so 02 sorts before 10.
    return S("select d.poztowid, t.nazwa as poztownazwa, to_char(d.data, 'DD') as day, d.inne,"
             " d.cena / 100.0 as cenabrutto, sum(d.ilosc / 100.0) as ilosc from (")
           + wierszeDostaw()
           + S(") d join poztow t on t.id = d.poztowid where t.typpoztow = 1"
               " group by d.poztowid, t.nazwa, to_char(d.data, 'DD'), d.inne, d.cena"
               " order by t.nazwa, day, d.poztowid, d.inne, d.cena");
}

QString sqlPrzeceny(bool paliwa)
{
    // Each fuel value is rounded before the subtraction, so the result is the difference of two
    // rounded amounts. With quantity 1234 and a price going from 599 to 609 that is 75.15 - 73.92
    // = 1.23. The divisor 10000 covers hundredths in both quantity and price; goods have them in
    // the price only.
    const QString roznica = paliwa ? S("round(p.cenanew * p.ilosc / 10000.0, 2) - round(p.cenaold * p.ilosc / 10000.0, 2)")
                                   : S("p.cenanew * p.ilosc / 100.0 - p.cenaold * p.ilosc / 100.0");
    const QString wiersze = S(" select p.poztowid, ") + roznica
                            + S(" as wart, 0 as bezrab from pozprzec p join naglprzec n on n.id = p.naglid"
                                " where n.data" D1_OKRES);
    return paliwa ? wartosciPaliw(wiersze, false, "t.nazwa, t.id")
                  : wartosciGrup(wiersze, false, "nazwa", "nazwa, grupaid");
}

#undef D1_SPRZEDAZ
#undef D1_KOREKTY
#undef D1_OKRES

} // namespace

// Queries with equal text, such as squBegin and squEnd, are separate objects so that each can hold
// its own :pID and cursor. For sales, the litre query squRozchPalZb asks for the bit2048 filter
// and the two value queries do not, so their corrections are not the same set.
TdmD1::TdmD1(QSqlDatabase given)
    : squOd(db::TAppDBTools::session(given), S("squOd"), sqlOd()),
      squDo(db::TAppDBTools::session(given), S("squDo"), sqlDo()),
      squGetD5(db::TAppDBTools::session(given), S("squGetD5"),
               S("select id, numer, dataod, datado from naglrapd5 where typrap = 1"
                 " and nagodczytydoid = :pNagOdczytyDoID order by id")),
      squPozTowPal(db::TAppDBTools::session(given), S("squPozTowPal"), sqlPaliwa()),
      squPal(db::TAppDBTools::session(given), S("squPal"), sqlPaliwa()),
      squGrupa(db::TAppDBTools::session(given), S("squGrupa"), S("select id, nazwa, nr from grupypoztow order by nazwa, id")),
      squBeginPal(db::TAppDBTools::session(given), S("squBeginPal"), stanyPaliw()),
      squEndPal(db::TAppDBTools::session(given), S("squEndPal"), stanyPaliw()),
      squDostPalZb(db::TAppDBTools::session(given), S("squDostPalZb"),
                   ilosciPaliw(S(" select poztowid, ilosc from (") + wierszeDostaw() + S(") d"))),
      squRozchPalZb(db::TAppDBTools::session(given), S("squRozchPalZb"),
                    ilosciPaliw(S(" select poztowid, ilosc from (") + wierszeSprzedazy(true, true) + S(") s"))),
      squInwentPalZb(db::TAppDBTools::session(given), S("squInwentPalZb"),
                     ilosciPaliw(S(" select poztowid, ilosc from (") + wierszeInwentaryzacji(true) + S(") i"))),
      squDostPal(db::TAppDBTools::session(given), S("squDostPal"), sqlDostPal()),
      squBegin(db::TAppDBTools::session(given), S("squBegin"), stanyGrup()),
      squEnd(db::TAppDBTools::session(given), S("squEnd"), stanyGrup()),
      squDostZb(db::TAppDBTools::session(given), S("squDostZb"),
                wartosciGrup(dostawyWartosci(false), false, "nazwa", "nazwa, grupaid")),
      squRozchZb(db::TAppDBTools::session(given), S("squRozchZb"),
                 wartosciGrup(wierszeSprzedazy(false, false), true, "nazwagrupy", "nazwagrupy, grupaid")),
      squInwentZb(db::TAppDBTools::session(given), S("squInwentZb"),
                  wartosciGrup(wierszeInwentaryzacji(false), true, "nazwa", "grupaid")),
      squPrzeceny(db::TAppDBTools::session(given), S("squPrzeceny"), sqlPrzeceny(false)),
      squBeginWPal(db::TAppDBTools::session(given), S("squBeginWPal"), stanyWPal()),
      squEndWPal(db::TAppDBTools::session(given), S("squEndWPal"), stanyWPal()),
      squDostWPalZb(db::TAppDBTools::session(given), S("squDostWPalZb"),
                    wartosciPaliw(dostawyWartosci(true), false, "t.nazwa, t.id")),
      squRozchWPalZb(db::TAppDBTools::session(given), S("squRozchWPalZb"),
                     wartosciPaliw(wierszeSprzedazy(true, false), true, "t.nazwa, t.id")),
      squInwentWPalZb(db::TAppDBTools::session(given), S("squInwentWPalZb"),
                      wartosciPaliw(wierszeInwentaryzacji(true), true, "t.id")),
      squPrzecenyWPal(db::TAppDBTools::session(given), S("squPrzecenyWPal"), sqlPrzeceny(true))
{
}

int TdmD1::ResolveMonthPeriod(int miesiac, int rok, TOkresD1 &okres)
{
    // For December, addMonths moves the end to 1 January of the next year.
    const QDate pierwszy(rok, miesiac, 1);
    const QDateTime od(pierwszy, QTime(0, 0));
    const QDateTime do_(pierwszy.addMonths(1), QTime(0, 0));
    for (TZapytanieRaportu *q : {&squOd, &squDo}) {
        q->SetParam(S("pDataOd"), od);
        q->SetParam(S("pDataDo"), do_);
        q->Open();
    }
    // Testing squOd is enough: a row there means that a matching report ends in the period, and
    // squDo searches under the same condition.
    if (squOd.Eof()) {
        squOd.Close();
        squDo.Close();
        return 1;
    }
    // Looks for the report whose closing readings are the opening readings of the first report, in
    // other words its predecessor.
    squGetD5.SetParam(S("pNagOdczytyDoID"), squOd.Integer(S("nagodczytyodid")));
    squGetD5.Open();
    TOkresD1 o;
    // Both queries offer id and datado, so one reference can read either. If the first report runs
    // from 31 March 22:00 to 1 April 22:00 and a predecessor ended at 31 March 22:00, April starts
    // at that end with the predecessor's ID; without one it starts at 1 April 22:00 with the first
    // report's own ID.
    const TZapytanieRaportu &poczatek = squGetD5.Eof() ? squOd : squGetD5;
    o.DataOd = poczatek.DataCzas(S("datado"));
    o.OdD5ID = qint32(poczatek.Integer(S("id")));
    o.DataDo = squDo.DataCzas(S("datado"));
    o.DoD5ID = qint32(squDo.Integer(S("id")));
    squOd.Close();
    squDo.Close();
    squGetD5.Close();
    // Assigned last, after the reads and the closing, so an exception from any Open leaves the
    // caller's record as it was.
    okres = o;
    return 0;
}

void TdmD1::CloseAll()
{
    // The list is kept by hand: a query added to the class must be added here too, or it stays
    // open. Closing one that is already closed does nothing.
    for (TZapytanieRaportu *q : {&squOd, &squDo, &squGetD5, &squPozTowPal, &squPal, &squGrupa, &squBeginPal, &squEndPal,
                            &squDostPalZb, &squRozchPalZb, &squInwentPalZb, &squDostPal, &squBegin, &squEnd,
                            &squDostZb, &squRozchZb, &squInwentZb, &squPrzeceny, &squBeginWPal, &squEndWPal,
                            &squDostWPalZb, &squRozchWPalZb, &squInwentWPalZb, &squPrzecenyWPal})
        q->Close();
}

} // namespace vask::reports
