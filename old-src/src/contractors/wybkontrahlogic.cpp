/*
 * Holds the contractor picker's rules without any widgets: it turns the picker's state and the
 * station's settings into a query, a heading and a grid layout. ZbudujZapytanieWybKontrah joins
 * fixed SQL fragments and puts user values into binds, with TWarunekWyszukiwania supplying the
 * search condition and its pattern. Column numbers are the shared key: the same number selects the
 * search column, the sort column and the grid layout. Texts go through an optional translation
 * function and fall back to the Polish defaults.
 */
#include "contractors/wybkontrahlogic.h"

#include "contractors/veloxflota.h"
#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"

namespace vask::contractors {

namespace {

// Indexed by column number, in the same order as the radio buttons of the condition dialog. Column
// names enter the SQL as text, so they must come from this fixed table and not from input.
const char *const kKolumny[LiczbaKolumn] = {"NAZWA", "NAZWASKR", "NIP", "REGON", "LOGO"};

// Puts a backslash before the LIKE wildcards and before the backslash itself, so they match
// literally: 50%_A becomes 50\%\_A. Sql() gives no ESCAPE clause, so this relies on backslash
// being the database's default escape character.
QString escapedLike(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

QString KolumnaWyszukiwania(int item)
{
    // An unknown number falls back to the name column, which keeps the index inside the table.
    if (item < 0 || item >= LiczbaKolumn)
        item = KolumnaNazwa;
    return QString::fromLatin1(kKolumny[item]);
}

QString TWarunekWyszukiwania::Sql() const
{
    const QString col = KolumnaWyszukiwania(Kolumna);
    // Wzorzec() must use this same rule. If only one side were converted to upper case, a
    // lower-case letter in the search text could never match.
    const bool caseSensitive = RozrozniajWielkosc || Kolumna == KolumnaNIP || Kolumna == KolumnaRegon;
    return QStringLiteral("(%1 LIKE :warunek)")
        .arg(caseSensitive ? col : QStringLiteral("UPPER(%1)").arg(col));
}

QString TWarunekWyszukiwania::Wzorzec() const
{
    const bool caseSensitive = RozrozniajWielkosc || Kolumna == KolumnaNIP || Kolumna == KolumnaRegon;
    // For NAZWA without case sensitivity and with any position allowed, " ab_c " becomes %AB\_C%.
    // An empty text leaves only wildcards, which match every value except null.
    const QString text = caseSensitive ? Tekst.trimmed() : Tekst.trimmed().toUpper();
    return (DowolnaPozycja ? QStringLiteral("%") : QString()) + escapedLike(text) + QStringLiteral("%");
}

TWybKontrahUstawienia CzytajUstawieniaWybKontrah(TRegAccess &reg)
{
    TWybKontrahUstawienia u;
    u.DostawaNaKarte = reg.ReadBool(QStringLiteral("BO"), QStringLiteral("DostawaNaKarte"), false);
    u.Centrala = reg.ReadBool(QStringLiteral("DoCentrali"), QStringLiteral("Centrala"), false);
    u.WZGotowka = reg.ReadBool(QStringLiteral("VeloxFlota"), QStringLiteral("DoCentraliWZGotowka"), false);
    // These two switches come from the fleet module, not from the registry object passed in.
    u.FakturujNaStacji = CzyFakturowacNaStacji();
    u.WZTylkoKontrahFlota = CzyDoCentraliWZTylkoKontrahVeloxFlota();
    return u;
}

QList<qint32> IdentyfikatoryKontrahentow(const QString &text)
{
    QList<qint32> ids;
    // Parts that are not 32-bit integers are skipped without an error and duplicates are kept: "5,
    // x,,7,5" gives 5, 7, 5.
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const qint32 id = part.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

TZapytanieWybKontrah ZbudujZapytanieWybKontrah(const TWybKontrahStan &stan, const TWybKontrahUstawienia &ust)
{
    TZapytanieWybKontrah z;
    // translate with an empty target deletes each listed character wherever it stands, so "PL
    // 123-45" becomes 12345. Searching by NIP uses this column.
    const QString columns = QStringLiteral(
        "K.ID, K.AKTYWNY, K.NAZWA, K.NAZWASKR, K.LOGO, K.NIP, K.REGON, K.RODZAJ, "
        "translate(K.NIP, 'PL -,;.', '') as NIPBEZKRESEK");
    QStringList sql;
    // The outer select turns computed names such as NIPBEZKRESEK into ordinary columns that can be
    // filtered and sorted by.
    sql << QStringLiteral("select * from (");
    // In this mode only the sort order is still taken from the state; the search condition, kinds,
    // types and ID list are ignored and nothing is bound. The distinct is needed because the join
    // yields a contractor once for each matching note.
    if (stan.DoFakturowania) {
        // The value of a delivery note is that of its latest correction, when
        // it has one.
        sql << QStringLiteral("select distinct ") + columns
            << QStringLiteral("from KONTRAHENT K join NAGLDOKROZCH N on N.KONTRAHID = K.ID")
            << QStringLiteral("where N.TYPDOK = 3 and vxl_bit_and(coalesce(N.STANDOKUMENTU, 0), 8) = 0")
            << QStringLiteral("and coalesce((select KOR.RAZEMWARTOSC from NAGLDOKROZCH KOR where KOR.TYPDOK = 29 "
                              "and KOR.DOTYCZYDOKID = N.ID order by KOR.DATA desc, KOR.ID desc limit 1), "
                              "N.RAZEMWARTOSC) > 0");
        if (ust.Centrala && !ust.FakturujNaStacji) {
            sql << QStringLiteral("and vxl_bit_and(coalesce(N.STANDOKUMENTU, 0), 131072) = 0");
            if (!ust.WZTylkoKontrahFlota)
                sql << QStringLiteral("and (vxl_bit_and(coalesce(N.STANDOKUMENTU, 0), 16777216) <> 0 "
                                      "or vxl_bit_and(coalesce(N.STANDOKUMENTU, 0), 131072) <> 0)");
            if (ust.WZGotowka)
                sql << QStringLiteral("and vxl_bit_and(coalesce(N.STANDOKUMENTU, 0), 16777216) = 0");
            sql << QStringLiteral("and vxl_bit_and(coalesce(K.TYPKONTRAH, 0), 8) = 0 "
                                  "and vxl_bit_and(coalesce(K.TYPKONTRAH, 0), 16) = 0");
        }
    } else {
        sql << QStringLiteral("select ") + columns << QStringLiteral("from KONTRAHENT K")
            << QStringLiteral("where coalesce(K.AKTYWNY, 0) <> 0");
        // Added even when no condition was asked for, so the placeholder and its bind always go
        // together.
        sql << QStringLiteral("AND ") + stan.Warunek.Sql();
        z.binds.insert(QStringLiteral(":warunek"), stan.Warunek.Wzorzec());

        QStringList kinds;
        // The type of supplier or recipient, only when one is chosen.
        const auto typ = [&stan](const QString &column) {
            // Both kinds share one placeholder, so a single bind serves suppliers and recipients
            // alike.
            return stan.TypKontr != 0 ? QStringLiteral(" and %1 = :typkontr").arg(column) : QString();
        };
        if (stan.RodzKontr & 1)
            kinds << QStringLiteral("(vxl_bit_and(K.RODZAJ, 1) <> 0") + typ(QStringLiteral("K.TYPDOSTAWCY"))
                         + QStringLiteral(")");
        if (stan.RodzKontr & 2) {
            QString part = QStringLiteral("(vxl_bit_and(K.RODZAJ, 2) <> 0") + typ(QStringLiteral("K.TYPODBIORCY"))
                           + QStringLiteral(")");
            // Suppliers are let in next to recipients, and the chosen type does not narrow them.
            // With RodzKontr 2 and TypKontr 4 the part reads: recipients of type 4, or any
            // supplier.
            if (ust.DostawaNaKarte)
                part = QStringLiteral("(") + part + QStringLiteral(" or vxl_bit_and(K.RODZAJ, 1) <> 0)");
            kinds << part;
        }
        if (stan.RodzKontr & 4)
            kinds << QStringLiteral("(vxl_bit_and(K.RODZAJ, 4) <> 0)");
        // RodzKontr is a bit mask, so 3 lists suppliers and recipients together. The brackets
        // around the OR list keep it from overriding the conditions before it. With no kind bit
        // set, TypKontr is ignored too.
        if (!kinds.isEmpty()) {
            sql << QStringLiteral("AND (") + kinds.join(QStringLiteral(" OR ")) + QStringLiteral(")");
            if (stan.TypKontr != 0)
                z.binds.insert(QStringLiteral(":typkontr"), stan.TypKontr);
        }
        // An empty list text means no restriction, not an empty result.
        if (stan.KontrahIDsFilter && !stan.KontrahIDs.isEmpty()) {
            // One array of integers, made of parsed numbers and bound as a value.
            sql << QStringLiteral("AND K.ID = any(cast(:kontrahids as integer[]))");
            z.binds.insert(QStringLiteral(":kontrahids"), db::arrayValue(IdentyfikatoryKontrahentow(stan.KontrahIDs)));
        }
        // Negative means no restriction. 0 is a real value here and, through coalesce, also
        // matches contractors whose type is null.
        if (stan.TypKontrahZELTO >= 0) {
            sql << QStringLiteral("AND coalesce(K.TYPKONTRAH, 0) = :typkontrahzelto");
            z.binds.insert(QStringLiteral(":typkontrahzelto"), stan.TypKontrahZELTO);
        }
    }
    sql << QStringLiteral(") WYB");
    z.sql = sql.join(QLatin1Char('\n'));
    // Returned apart from the SQL text, which has no order of its own.
    z.orderBy = KolumnaWyszukiwania(stan.Sortowanie);
    return z;
}

TNaglowekWybKontrah NaglowekWybKontrah(const TWybKontrahStan &stan, const TTekstWybKontrah &txt)
{
    // The defaults contain Polish letters, hence fromUtf8. An empty txt function is allowed and
    // yields the default.
    const auto t = [&](const char *key, const char *def) {
        const QString d = QString::fromUtf8(def);
        return txt ? txt(key, d) : d;
    };
    TNaglowekWybKontrah n;
    if (stan.DoFakturowania) {
        n.naglowek = QStringLiteral("Kontrahenci do fakturowania ");
        return n;
    }
    // Compares whole values, unlike the bit tests in the query: a combined kind such as 3 gets the
    // general heading. Likewise a type not listed below adds nothing, so kind 1 with type 4 reads
    // "&Dostawcy od ręki" and with type 3 just "&Dostawcy".
    switch (stan.RodzKontr) {
    case 1: {
        n.naglowek = t("sWybKontrahLabDostawcy", "&Dostawcy");
        n.tytul = t("sWybKontrahTxtWyborDostawcy", "Wybór dostawcy");
        QString typ;
        switch (stan.TypKontr) {
        case 1: typ = t("sWybKontrahTxtPeriodyczni", "periodyczni"); break;
        case 2: typ = t("sWybKontrahTxtPeriodyczniOdReki", "periodyczni od ręki"); break;
        case 4: typ = t("sWybKontrahTxtOdReki", "od ręki"); break;
        case 8: typ = t("sWybKontrahTxtNaTelefon", "na telefon"); break;
        default: break;
        }
        if (!typ.isEmpty())
            n.naglowek += QLatin1Char(' ') + typ;
        break;
    }
    case 2: {
        n.naglowek = t("sWybKontrahLabOdbiorcy", "&Odbiorcy");
        n.tytul = t("sWybKontrahTxtWyborOdbiorcy", "Wybór odbiorcy");
        QString typ;
        switch (stan.TypKontr) {
        case 1: typ = t("sWybKontrahTxtIndywidualni", "indywidualni"); break;
        case 2: typ = t("sWybKontrahTxtKredytowani", "kredytowani"); break;
        case 4: typ = t("sWybKontrahTxtTerminowi", "terminowi"); break;
        default: break;
        }
        if (!typ.isEmpty())
            n.naglowek += QLatin1Char(' ') + typ;
        break;
    }
    case 4:
        // Payers and the general case set no tytul, so the caller has to cope with an empty one.
        n.naglowek = t("sWybKontrahLabPlatnicy", "&Płatnicy");
        break;
    default:
        n.naglowek = t("sWybKontrahLabKontrahenci", "&Kontrahenci");
        break;
    }
    return n;
}

TUkladSiatki UkladSiatki(int sortowanie)
{
    // Names and widths are parallel lists, so a column must be moved in both. NAZWA is 700 wide in
    // each layout, wherever it stands.
    TUkladSiatki u;
    switch (sortowanie) {
    case KolumnaNazwa:
        u.kolumny = {QStringLiteral("NAZWA"), QStringLiteral("NAZWASKR"), QStringLiteral("LOGO"), QStringLiteral("NIP"), QStringLiteral("REGON")};
        u.szerokosci = {700, 244, 64, 82, 70};
        u.kolumnaSzukania = QStringLiteral("NAZWA");
        break;
    case KolumnaNIP:
        u.kolumny = {QStringLiteral("NIP"), QStringLiteral("NAZWA"), QStringLiteral("NAZWASKR"), QStringLiteral("LOGO"), QStringLiteral("REGON")};
        u.szerokosci = {82, 700, 244, 64, 70};
        // The grid shows NIP as stored, but the search runs on the stripped form, so typing 12345
        // finds 123-45.
        u.kolumnaSzukania = QStringLiteral("NIPBEZKRESEK");
        u.tylkoCyfry = true;
        break;
    case KolumnaRegon:
        u.kolumny = {QStringLiteral("REGON"), QStringLiteral("NAZWASKR"), QStringLiteral("NIP"), QStringLiteral("NAZWA"), QStringLiteral("LOGO")};
        u.szerokosci = {70, 244, 82, 700, 64};
        u.kolumnaSzukania = QStringLiteral("REGON");
        break;
    case KolumnaLogo:
        u.kolumny = {QStringLiteral("LOGO"), QStringLiteral("NAZWA"), QStringLiteral("NAZWASKR"), QStringLiteral("NIP"), QStringLiteral("REGON")};
        u.szerokosci = {64, 700, 244, 82, 70};
        u.kolumnaSzukania = QStringLiteral("LOGO");
        break;
    // This is the layout for sorting by the short name.
    default:
        u.kolumny = {QStringLiteral("NAZWASKR"), QStringLiteral("NIP"), QStringLiteral("NAZWA"), QStringLiteral("LOGO"), QStringLiteral("REGON")};
        u.szerokosci = {244, 82, 700, 64, 70};
        u.kolumnaSzukania = QStringLiteral("NAZWASKR");
        break;
    }
    return u;
}

QString TytulKolumny(const QString &kolumna, const TTekstWybKontrah &txt)
{
    struct Title
    {
        const char *column, *key, *def;
    };
    static const Title titles[] = {
        {"NAZWA", "sWybKontrahBrColNazwa", "Nazwa"},
        {"NAZWASKR", "sWybKontrahBrColNazwaSkr", "Nazwa skr."},
        {"NIP", "sWybKontrahBrColNIP", "NIP"},
        {"REGON", "sWybKontrahBrColRegon", "Regon"},
        {"LOGO", "sWybKontrahBrColLogo", "Logo"},
    };
    // Case is ignored, so a field name reported in lower case still finds its title. A column
    // outside the table is shown under its own name.
    for (const Title &t : titles)
        if (kolumna.compare(QLatin1String(t.column), Qt::CaseInsensitive) == 0) {
            const QString d = QString::fromUtf8(t.def);
            return txt ? txt(t.key, d) : d;
        }
    return kolumna;
}

} // namespace vask::contractors
