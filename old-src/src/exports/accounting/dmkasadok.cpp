/*
 * Sums one period's sales, delivery notes, payments, cash documents and VAT with SQL and writes
 * them as numbered cash book entries. EksportujKASADOK drives the run: it loads the dBase table
 * first, since the category lookups read it, then runs the sections in a fixed order. A section's
 * query rows go to DodajZapis, which looks up or takes over the code, adds to suma, counts
 * D2_NRZapisu up and appends a line to slDaneExp. Messages gather in Log. The entries reach the
 * disk only after the last section has ended without an exception, and the log follows them.
 */
#include "exports/accounting/dmkasadok.h"

#include "core/util/codepages.h"
#include "db/sql/sqlquery.h"
#include "exports/accounting/cdnpola.h"
#include "exports/common/pliktekstowy.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace vask::exports::accounting {

namespace {

// The period (and a flag) once, so that the statements use each bound value once.
const char *kOkres = "with okres as (select cast(:od as timestamp) as od, cast(:do as timestamp) as do_,"
                     " cast(:flaga as integer) as flaga)";

// A category name without blanks, "-", ".", "," and double quotes.
QString bezZnakow(const QString &kolumna)
{
    // With an empty third argument translate deletes the listed characters, so "ON-EKO 1" becomes
    // "ONEKO1". A null column gives an empty name, not null. The POLE column of the dBase table
    // has to hold names in this stripped form to be found.
    return QStringLiteral("translate(coalesce(%1, ''), ' -.,\"', '')").arg(kolumna);
}

// Condition that the lowest bit of standokumentu is clear. A null state counts as 0 and so passes;
// 2 passes too, while 1 and 3 do not.
QString wazny(const char *d)
{
    return QStringLiteral("vxl_bit_and(coalesce(%1.standokumentu, 0), 1) = 0").arg(QLatin1String(d));
}

// Whether a sales document has a line with a fiscal receipt number.
QString zParagonem(const char *dokid)
{
    // The argument is an SQL expression, not a value. For a null id EXISTS is false and not null,
    // so a comparison with a flag still decides the row one way.
    return QStringLiteral("exists (select 1 from pozdokrozch pp join nagltr tt on tt.nagltrid = pp.nagltrid"
                          " where pp.nagldokrozchid = %1 and coalesce(tt.nrparagonu, '') <> '')")
        .arg(QLatin1String(dokid));
}

// Gross and net of the period's sale positions: documents (less the position
// each corrects), till lines, and receipt returns with the sign reversed.
QString pozycjeSprzedazy()
{
    // Amounts are stored in hundredths and rates in hundredths of a percent. With kwota 12300 and
    // vatwartproc 2300 the gross is 123.00, the tax 123.00 / 1.23 * 0.23 = 23.00 and the net
    // 100.00. Only the tax is rounded, so net and tax add up to the gross exactly. The outer
    // brackets are needed because the returns part puts a minus in front.
    const QString netto = QStringLiteral(
        "(%1.kwota / 100.0 - round(%1.kwota / 100.0 / (1 + %1.vatwartproc / 10000.0) * (%1.vatwartproc / 10000.0), 2))");
    const QString pNetto = netto.arg(QLatin1String("p")), cNetto = netto.arg(QLatin1String("c"));
    // The left join to the corrected position makes a correction count only by its change: 80.00
    // replacing 100.00 gives -20.00. A position that corrects nothing joins no row and counts in
    // full through the coalesce. The parts are joined with "union all" because equal rows are
    // separate sales and must not merge.
    return QStringLiteral(
        ", poz as ("
        " select p.poztowid, (p.kwota - coalesce(c.kwota, 0)) / 100.0 as brutto, %1 - coalesce(%2, 0) as netto"
        "   from pozdokrozch p join nagldokrozch d on d.id = p.nagldokrozchid cross join okres o"
        "   left join pozdokrozch c on c.id = p.dotyczypozid"
        "  where d.typdok in (1, 10, 3, 29) and d.data between o.od and o.do_ and %3"
        "    and coalesce(d.dotyczytypdok, 0) not in (12, 3)"
        " union all"
        " select p.poztowid, (p.kwota - coalesce(c.kwota, 0)) / 100.0, %1 - coalesce(%2, 0)"
        "   from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id cross join okres o"
        "   left join pozdokrozch c on c.id = p.dotyczypozid"
        "  where s.typdok in (12, 31) and s.data between o.od and o.do_"
        " union all"
        " select p.poztowid, -p.kwota / 100.0, -%1"
        "   from pozdokrozch p join nagldokrozch d on d.id = p.nagldokrozchid cross join okres o"
        "  where d.typdok = 17 and coalesce(d.dotyczytypdok, 0) <> 12 and %3 and d.data between o.od and o.do_)")
        .arg(pNetto, cNetto, wazny("d"));
}

// Delivery notes and their corrections (the difference to the previous version).
QString dokumentyWZ()
{
    // The second part subtracts the version named by previd, so a note corrected from 500.00 to
    // 450.00 appears as -50.00. Without a previous version the whole amount counts. The tax number
    // is reduced to its digits, so different spellings of one number group together.
    return QStringLiteral(
        ", wz as ("
        " select 'WZ' as dok, k.logo, regexp_replace(coalesce(d.nip, ''), '[^0-9]', '', 'g') as nip, d.nrdok, d.data,"
        "        coalesce(d.razemwartosc, 0) / 100.0 as kwotabrutto, coalesce(d.razemvat, 0) / 100.0 as razemvat"
        "   from nagldokrozch d cross join okres o left join kontrahent k on k.id = d.kontrahid"
        "  where d.typdok = 3 and coalesce(d.nrdok, '') <> '' and d.data between o.od and o.do_ and %1"
        " union all"
        " select 'WZK', k.logo, regexp_replace(coalesce(d.nip, ''), '[^0-9]', '', 'g'), d.nrdok, d.data,"
        "        (coalesce(d.razemwartosc, 0) - coalesce(pv.razemwartosc, 0)) / 100.0,"
        "        (coalesce(d.razemvat, 0) - coalesce(pv.razemvat, 0)) / 100.0"
        "   from nagldokrozch d cross join okres o left join kontrahent k on k.id = d.kontrahid"
        "   left join nagldokrozch pv on pv.id = d.previd"
        "  where d.typdok = 29 and d.data between o.od and o.do_ and %1)")
        .arg(wazny("d"));
}

// Subquery giving one payment type for a document. A payment of type 1 sorts first and wins over
// the others; among the rest the lowest id decides. A document paid partly with type 1 therefore
// yields 1, which fails the caller's test for bit 2.
QString platnoscDokumentu(const char *dokid)
{
    return QStringLiteral("(select fp.typ from fpldok f join formplat fp on fp.id = f.formaplid"
                          "  where f.dokid = %1 and f.tabledok = 18 order by (fp.typ = 1) desc, f.id limit 1)")
        .arg(QLatin1String(dokid));
}

// Works on bytes and changes only a to z. Accented letters lie outside that range and keep their
// bytes, whatever the code page.
QByteArray wielkieASCII(QByteArray b)
{
    for (char &c : b)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return b;
}

QString bezKoncowychSpacji(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace

// The start date itself is 0 and 1801-01-01 is 4; earlier dates are negative. An invalid date
// gives 0, as daysTo does.
qint64 TdmExportKasadokT::NumerDnia(const QDate &d)
{
    return QDate(1800, 12, 28).daysTo(d);
}

// An error takes three lines of the log, with blank ones around it to make it stand out. It is not
// added to bledy here; callers that want it shown do that themselves.
void TdmExportKasadokT::Makelog(const QString &aMsg, bool blad)
{
    if (!blad) {
        Log << aMsg;
        return;
    }
    Log << QStringLiteral("  ") << QStringLiteral("!!!!  ") + aMsg << QStringLiteral("  ");
}

bool TdmExportKasadokT::ZapiszPlik(const QList<QByteArray> &lista, const QString &nazwa)
{
    // An empty dir stays empty instead of turning into "/", which would point at the root.
    QString folder = dir;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    const QString sciezka = SciezkaWFolderze(folder, nazwa);
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    if (!ZapiszLinieBajtow(sciezka, lista)) {
        // The failure goes to bledy as well as to the log, because when the log file itself cannot
        // be saved its text has already been copied and the message would not be in it.
        const QString tekst = QStringLiteral("Bład zapisu pliku ") + folder + nazwa;
        Makelog(tekst, true);
        bledy << tekst;
        return false;
    }
    return true;
}

// Reads the row that ZnajdzKategorie last stopped at, so call it only after that method has
// answered true. Any further search moves the row.
QByteArray TdmExportKasadokT::pole(const char *kolumna) const
{
    return dbxConfig ? dbxConfig->Wartosc(m_wiersz, dbxConfig->Kolumna(kolumna)) : QByteArray();
}

bool TdmExportKasadokT::ZnajdzKategorie(const QString &kategoria)
{
    // Cleared first, so a failed search does not leave the row of an earlier category behind.
    m_wiersz = -1;
    if (!dbxConfig)
        return false;
    // Only the searched name is put in upper case and cut to 255 bytes; the table's value is
    // compared as it stands. A row with a lower case a to z in POLE is therefore never matched.
    // With duplicates the first row wins.
    const QByteArray szukana = Przytnij(wielkieASCII(BajtyPL(kategoria)), 255);
    const int pole = dbxConfig->Kolumna("POLE");
    for (int i = 0; i < dbxConfig->IleWierszy(); ++i)
        if (dbxConfig->Wartosc(i, pole) == szukana) {
            m_wiersz = i;
            return true;
        }
    return false;
}

void TdmExportKasadokT::DodajZapis(bool zPLN, int rodzaj, const QDateTime &data, Currency kwota, const QString &kategoria,
                                   const QString &nazwa, const QString &opis)
{
    // A zero amount uses up no entry number, so the numbers in the file stay without gaps.
    if (kwota == Currency()) {
        Makelog(kategoria + QStringLiteral(" Kwota 0.00"));
        return;
    }
    // Added before the category is looked up, so the section's total also covers entries whose
    // category is missing from the table.
    suma += kwota;
    ++D2_NRZapisu;
    QByteArray n = BajtyPL(bezKoncowychSpacji(nazwa));
    QByteArray o = BajtyPL(bezKoncowychSpacji(opis));
    QByteArray kod;
    // A kind given by the caller skips the table: the category text itself becomes the code, and
    // name and description stay as passed.
    if (rodzaj != 0) {
        kod = wielkieASCII(Bajty1250(kategoria));
    } else {
        QString k = kategoria;
        bool jest = ZnajdzKategorie(k);
        // Fuel gets a second try with a suffix: "ON" missing from the table is searched as
        // "ON_PLN". The message about a missing category then names the suffixed form, the last
        // one tried.
        if (!jest && zPLN) {
            k += QStringLiteral("_PLN");
            jest = ZnajdzKategorie(k);
        }
        if (jest) {
            // The table fills in name and description only where the caller left them empty. KPKW
            // sets the direction: empty or starting with 1 or 3 gives 3, a receipt (KP), and
            // anything else, such as "2", gives 4, a payout (KW).
            kod = pole("KOD");
            if (n.isEmpty())
                n = pole("NAZWA");
            if (o.isEmpty())
                o = pole("OPIS");
            const QByteArray kpkw = pole("KPKW");
            rodzaj = kpkw.isEmpty() || kpkw.startsWith('1') || kpkw.startsWith('3') ? 3 : 4;
        } else {
            Makelog(QStringLiteral("Brak \"") + k + QStringLiteral("\" w pliku dbf !"), true);
        }
    }
    // Month and year come from the start of the period, not from the entry's date, and the month
    // has no leading zero. For March 2024 and station "07" this is "-3-2024D507".
    const QString wMiesiacu = QStringLiteral("-%1-%2D5%3").arg(aOd.date().month()).arg(aOd.date().year()).arg(KodStacji);
    TLiniaCDN l;
    // The order of these calls is the order of the fields in the line, so a call added or moved
    // shifts the ones after it. The document number is spread over three fields: "KP07/", 5 and
    // "/3/2024D507" for the fifth entry. Any kind other than 3 gets the prefix KW, including 0.
    l.Liczba(1).Liczba(NumerDnia(data.date())).Kwota(kwota).Stala("0.00").Tekst({}).Tekst({}).Tekst({});
    l.Powtorz("0", 3).Liczba(rodzaj);
    l.Tekst(Bajty1250(((rodzaj == 3 ? QStringLiteral("KP") : QStringLiteral("KW")) + KodStacji + QLatin1Char('/')).toUpper()));
    l.Liczba(D2_NRZapisu).Tekst(Bajty1250(QString(wMiesiacu).replace(QLatin1Char('-'), QLatin1Char('/')))).Tekst({});
    l.Tekst(kod).Tekst(n).Tekst(o);
    slDaneExp << l.Zlacz();
}

QString TdmExportKasadokT::sumaTekst() const
{
    return KwotaCDN(suma);
}

void TdmExportKasadokT::kategorieSprzedazy(bool paliwa)
{
    // Fuels, typpoztow 1, are grouped by their short name; goods of type 2 fall together under
    // "SKLEP" and the others under their group's number. A null type counts as 0 and so lands in
    // the second call, which means the two calls together cover each position once. The arg call
    // applies to the last literal only.
    db::SqlQuery q(m_db, QLatin1String(kOkres) + pozycjeSprzedazy() + QStringLiteral(
        " select %1 as kategoria, round(sum(poz.netto), 4) as kwotanetto, round(sum(poz.brutto), 4) as kwotabrutto"
        "   from poz join poztow t on t.id = poz.poztowid left join grupypoztow g on g.id = t.grupaid"
        "  where (coalesce(t.typpoztow, 0) = 1) = %2"
        "  group by 1 order by 1")
        .arg(paliwa ? bezZnakow(QStringLiteral("t.nazwaskr"))
                    : bezZnakow(QStringLiteral("case when t.typpoztow = 2 then :sklep else g.nr end")),
             paliwa ? QStringLiteral("true") : QStringLiteral("false")));
    q.bind(QStringLiteral(":od"), aOd).bind(QStringLiteral(":do"), aDo).bind(QStringLiteral(":flaga"), 0);
    // The marker :sklep stands only in the statement for goods that are not fuel, so it is bound
    // only there. The flag is bound in both cases because kOkres names it, though nothing here
    // reads it.
    if (!paliwa)
        q.bind(QStringLiteral(":sklep"), QStringLiteral("SKLEP"));
    q.run();
    while (q.next())
        DodajZapis(paliwa, 0, DataEksportu, q.currency(InNetto ? QStringLiteral("kwotanetto") : QStringLiteral("kwotabrutto")),
                   q.text(QStringLiteral("kategoria")), {}, {});
}

void TdmExportKasadokT::wz()
{
    // AgregowacWZ chooses the detail: 1 writes one sum for the period, 2 one entry per customer
    // and document kind, and any other value one entry per document.
    if (AgregowacWZ == 1) {
        Makelog(QStringLiteral("WZ agregowane"));
        db::SqlQuery q(m_db, QLatin1String(kOkres) + dokumentyWZ() +
                                 QStringLiteral(" select round(coalesce(sum(kwotabrutto), 0), 4) as kwotabrutto from wz"));
        q.bind(QStringLiteral(":od"), aOd).bind(QStringLiteral(":do"), aDo).bind(QStringLiteral(":flaga"), 0);
        q.run();
        // Kind 0 leaves code and direction to the table. The test for zero keeps a period without
        // delivery notes from logging an empty amount.
        if (q.next() && q.currency(QStringLiteral("kwotabrutto")) != Currency())
            DodajZapis(false, 0, DataEksportu, q.currency(QStringLiteral("kwotabrutto")), QStringLiteral("WZ"), {}, {});
        return;
    }
    const bool kontrah = AgregowacWZ == 2;
    Makelog(kontrah ? QStringLiteral("WZ agregowane dla kontrahenta") : QStringLiteral("WZ wg dokumentów"));
    QString kategoria = QStringLiteral("WZ");
    int rodzaj = 4;
    // The table is searched once, before the loop. The entries then carry a kind of 3 or 4, so
    // DodajZapis does not search again and takes kategoria as the code. Without a row for WZ they
    // go out as payouts with the code "WZ".
    if (ZnajdzKategorie(QStringLiteral("WZ"))) {
        // The code as the table holds it, through the file's code page unchanged.
        kategoria = bezKoncowychSpacji(decodeCodePage(pole("KOD"), CodePage::Windows1250));
        // The same rule as in DodajZapis, which is bypassed here; the two must change together.
        const QByteArray kpkw = pole("KPKW");
        rodzaj = kpkw.isEmpty() || kpkw.startsWith('1') || kpkw.startsWith('3') ? 3 : 4;
    }
    // Grouping also by dok keeps a customer's notes and corrections as two entries, "WZ" and
    // "WZK". The empty nrdok only gives both variants the same columns.
    db::SqlQuery q(m_db, QLatin1String(kOkres) + dokumentyWZ() +
                             (kontrah ? QStringLiteral(" select dok, logo, nip, '' as nrdok, round(sum(kwotabrutto), 4) as kwotabrutto"
                                                       "   from wz group by nip, logo, dok order by logo, nip, dok")
                                      : QStringLiteral(" select dok, logo, nip, nrdok, kwotabrutto from wz order by data, nrdok")));
    q.bind(QStringLiteral(":od"), aOd).bind(QStringLiteral(":do"), aDo).bind(QStringLiteral(":flaga"), 0);
    q.run();
    while (q.next()) {
        const QString opis = kontrah ? q.text(QStringLiteral("dok"))
                                     : q.text(QStringLiteral("dok")) + QLatin1Char(' ') + q.text(QStringLiteral("nrdok"));
        DodajZapis(false, rodzaj, DataEksportu, q.currency(QStringLiteral("kwotabrutto")), kategoria,
                   q.text(QStringLiteral("logo")) + QLatin1Char('-') + q.text(QStringLiteral("nip")), opis);
    }
}

// Writes one section of cash documents with its own total. The sql is appended to kOkres and must
// return logo, kwota and, with zNumerem, nrdok. The kind must not be 0: the customer's logo serves
// as the code and is not looked up in the table.
void TdmExportKasadokT::dokumenty(const QString &sql, const QString &tytul, int rodzaj, const QString &opis, bool zNumerem)
{
    suma = {};
    Makelog(tytul);
    db::SqlQuery q(m_db, QLatin1String(kOkres) + sql);
    q.bind(QStringLiteral(":od"), aOd).bind(QStringLiteral(":do"), aDo).bind(QStringLiteral(":flaga"), 0);
    q.run();
    while (q.next())
        DodajZapis(false, rodzaj, DataEksportu, q.currency(QStringLiteral("kwota")), q.text(QStringLiteral("logo")), {},
                   zNumerem ? opis + q.text(QStringLiteral("nrdok")) : opis);
    Makelog(sumaTekst());
}

void TdmExportKasadokT::sumyPlatnosci(int typ, const QString &tytul)
{
    suma = {};
    Makelog(tytul);
    // The payment type travels in the flag of kOkres and is compared as o.flaga. Sums are taken
    // per operator name, and with kind 0 that name must be a category of the table.
    db::SqlQuery q(m_db, QLatin1String(kOkres) + QStringLiteral(
        " select %1 as kategoria, round(sum(f.kwota), 4) as kwotabrutto"
        "   from fpl f cross join okres o join formplat fp on fp.id = f.formaplid"
        "  where f.typ = o.flaga and f.data between o.od and o.do_ and f.typdok in (1, 10, 12, 31, 17)"
        "    and coalesce(f.dotyczytypdok, 0) <> 12"
        "  group by 1 order by 1").arg(bezZnakow(QStringLiteral("fp.operator"))));
    q.bind(QStringLiteral(":od"), aOd).bind(QStringLiteral(":do"), aDo).bind(QStringLiteral(":flaga"), typ);
    q.run();
    while (q.next())
        DodajZapis(false, 0, DataEksportu, q.currency(QStringLiteral("kwotabrutto")), q.text(QStringLiteral("kategoria")), {}, {});
    Makelog(sumaTekst());
}

Currency TdmExportKasadokT::sumaVAT(bool fiskalne)
{
    // Compares the receipt test with the flag, so flag 1 keeps documents that have a fiscal
    // receipt number and flag 0 those without. The two calls of this method thus split the
    // documents with no overlap.
    const QString zNr = QStringLiteral("(%1) = (o.flaga = 1)");
    // Types 29 and 10 count by the difference to their previous version, and the receipt is looked
    // for on the document they correct (%3), not on the correction itself (%2).
    QString sql = QLatin1String(kOkres) + QStringLiteral(
        " select round(coalesce(sum(v), 0), 4) as kwotavat from ("
        "  select f.kwotavat as v from fpldok f join nagldokrozch d on d.id = f.dokid and f.tabledok = 18 cross join okres o"
        "   where d.typdok = 1 and %1 and coalesce(d.dotyczytypdok, 0) not in (12, 3) and d.data between o.od and o.do_ and %2"
        "  union all"
        "  select coalesce(d.razemvat, 0) / 100.0 from nagldokrozch d cross join okres o"
        "   where d.typdok = 3 and coalesce(d.nrdok, '') <> '' and %1 and d.data between o.od and o.do_ and %2"
        "  union all"
        "  select (coalesce(d.razemvat, 0) - coalesce(pv.razemvat, 0)) / 100.0"
        "    from nagldokrozch d cross join okres o left join nagldokrozch pv on pv.id = d.previd"
        "   where d.typdok in (29, 10) and %1 and d.data between o.od and o.do_ and %3")
        .arg(wazny("d"), zNr.arg(zParagonem("d.id")), zNr.arg(zParagonem("d.dotyczydokid")));
    // Till sales and returns enter only the fiscal sum, and only with a receipt number. A return's
    // tax is worked out from the gross and subtracted: 12300 at rate 2300 gives -23.00. Returns
    // are placed in the period by datasprzedazy, unlike the other parts.
    if (fiskalne)
        sql += QStringLiteral(
            "  union all"
            "  select f.kwotavat from fpl f cross join okres o join nagltr t on t.nagltrid = f.nagltrid"
            "   where f.typdok = 12 and coalesce(t.nrparagonu, '') <> '' and f.data between o.od and o.do_"
            "  union all"
            "  select -round(p.kwota / 100.0 / (1 + p.vatwartproc / 10000.0) * (p.vatwartproc / 10000.0), 2)"
            "    from pozdokrozch p join nagldokrozch d on d.id = p.nagldokrozchid cross join okres o"
            "    join nagltr t on t.nagltrid = p.nagltrid"
            "   where d.typdok = 17 and coalesce(t.nrparagonu, '') <> '' and d.datasprzedazy between o.od and o.do_");
    // Closes the subquery opened in the first part, so it has to come after the optional parts in
    // both cases.
    sql += QStringLiteral(") s");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":od"), aOd).bind(QStringLiteral(":do"), aDo).bind(QStringLiteral(":flaga"), fiskalne ? 1 : 0);
    q.run();
    return q.next() ? q.currency(QStringLiteral("kwotavat")) : Currency();
}

void TdmExportKasadokT::EksportujKASADOK(const QDateTime &aDataOd, const QDateTime &aDataDo)
{
    // Entry numbers and lines start anew with each call, while Log and bledy keep what they
    // already hold. DataEksportu, KodStacji, Konfig, dir and numerRapD5 must be set beforehand; an
    // unset DataEksportu would put day number 0 into the entries.
    aOd = aDataOd;
    aDo = aDataDo;
    D2_NRZapisu = 0;
    slDaneExp.clear();
    Makelog(QStringLiteral(" "));
    Makelog(QStringLiteral("Eksport KASADOK"));
    Makelog(QStringLiteral(" "));
    const QString plik = QStringLiteral("RAP_") + numerRapD5;
    // Called on each way out of the method, as late as possible, since it saves the log as it
    // stands at that moment.
    auto zapiszLog = [&] {
        QList<QByteArray> log;
        for (const QString &l : Log)
            log << encodeCodePage(l, CodePage::Windows1250);
        ZapiszPlik(log, plik + QStringLiteral(".log"));
    };
    QString blad;
    dbxConfig = TTabelaDbf::Czytaj(Konfig, &blad);
    if (!dbxConfig) {
        const QString tekst = QStringLiteral("Błąd odczytu pliku konfiguracyjnego DBF ") + Konfig + QStringLiteral("\r\nEksport ") +
                              numerRapD5 + QStringLiteral(" nie został wykonany. ") + blad;
        Makelog(tekst, true);
        bledy << tekst;
        zapiszLog();
        return;
    }
    Makelog(QStringLiteral("Otwarto plik: ") + Konfig);
    try {
        // Both calls share one total, fuels and other goods together. The later sections reset
        // suma before they start, or their totals would include this one.
        suma = {};
        Makelog(QStringLiteral("Sprzedaż FV,WZ i par"));
        kategorieSprzedazy(true);
        kategorieSprzedazy(false);
        Makelog(sumaTekst() + (InNetto ? QStringLiteral("  netto") : QStringLiteral("  brutto")));

        suma = {};
        wz();
        Makelog(sumaTekst());

        // Invoices whose payment type has bit 2 set: types 2 and 6 pass, 1 does not. A correction
        // is judged by the payment of the document it corrects and counts by the difference to its
        // previous version. "order by 4, 3" sorts by date, then number.
        const QString fvPrzelew = QStringLiteral(
            " select 'FV' as dok, k.logo, d.nrdok, d.data, coalesce(d.razemwartosc, 0) / 100.0 as kwota"
            "   from nagldokrozch d cross join okres o left join kontrahent k on k.id = d.kontrahid"
            "  where d.typdok = 1 and coalesce(d.nrdok, '') <> '' and d.data between o.od and o.do_"
            "    and coalesce(d.dotyczytypdok, 0) <> 12 and %1 and vxl_bit_and(coalesce(%2, 0), 2) <> 0"
            " union all"
            " select 'FVK', k.logo, d.nrdok, d.data, (coalesce(d.razemwartosc, 0) - coalesce(pv.razemwartosc, 0)) / 100.0"
            "   from nagldokrozch d cross join okres o left join kontrahent k on k.id = d.kontrahid"
            "   left join nagldokrozch pv on pv.id = d.previd"
            "  where d.typdok = 10 and d.data between o.od and o.do_ and coalesce(d.dotyczytypdok, 0) <> 12 and %1"
            "    and vxl_bit_and(coalesce(%3, 0), 2) <> 0"
            " order by 4, 3");
        db::SqlQuery fv(m_db, QLatin1String(kOkres) +
                                  fvPrzelew.arg(wazny("d"), platnoscDokumentu("d.id"), platnoscDokumentu("d.dotyczydokid")));
        suma = {};
        Makelog(QStringLiteral("FV przelewowe"));
        fv.bind(QStringLiteral(":od"), aOd).bind(QStringLiteral(":do"), aDo).bind(QStringLiteral(":flaga"), 0);
        fv.run();
        while (fv.next())
            DodajZapis(false, 4, DataEksportu, fv.currency(QStringLiteral("kwota")), fv.text(QStringLiteral("logo")), {},
                       fv.text(QStringLiteral("dok")) + QLatin1Char(' ') + fv.text(QStringLiteral("nrdok")));
        Makelog(sumaTekst());

        sumyPlatnosci(4, QStringLiteral("Sprzedaż na karty"));
        sumyPlatnosci(64, QStringLiteral("Sprzedaż na bony"));

        // This arg call fills %1 only, as a single argument replaces the lowest marker. %2 stays
        // open and takes the condition in the three calls below.
        const QString kasa = QStringLiteral(
            " select h.nrdok, %1 as logo, h.data, coalesce(h.kwotarazem, 0) / 100.0 as kwota"
            "   from nagldokkasa h cross join okres o join kontrahent k on k.id = h.kontrahid"
            "  where h.data between o.od and o.do_ and %2 order by h.data, h.id").arg(bezZnakow(QStringLiteral("k.logo")));
        // This condition and the next split type 8 in two: "I" here, everything else there, with
        // null counted as not "I". No document is written twice.
        dokumenty(kasa.arg(QStringLiteral("h.typdok = 8 and coalesce(h.rodzajtransakcji, '') = 'I'")),
                  QStringLiteral("KW inkaso"), 4, QStringLiteral("KW inkaso "), true);
        dokumenty(kasa.arg(QStringLiteral("h.typdok = 8 and coalesce(h.rodzajtransakcji, '') <> 'I'")), QStringLiteral("KW"), 4,
                  QStringLiteral("KW "), true);
        dokumenty(kasa.arg(QStringLiteral("h.typdok = 9")), QStringLiteral("KP"), 3, QStringLiteral("KP "), true);

        Makelog(QStringLiteral(" \r\n"));
        const Currency fisk = sumaVAT(true);
        // A zero or negative tax gets no entry and shows only in the log line after it.
        if (fisk > Currency())
            DodajZapis(false, 0, DataEksportu, fisk, QStringLiteral("VAT_FISK"), {}, {});
        Makelog(QStringLiteral("VAT_FISK: ") + KwotaCDN(fisk));
        const Currency nof = sumaVAT(false);
        if (nof > Currency())
            DodajZapis(false, 0, DataEksportu, nof, QStringLiteral("VAT"), {}, {});
        Makelog(QStringLiteral("VAT: ") + KwotaCDN(nof));
    } catch (const std::exception &e) {
        Makelog(QString::fromUtf8(e.what()), true);
        zapiszLog();
        throw;
    }
    // Saved before the log, so that a failure to write the entries is still recorded in the log
    // file.
    ZapiszPlik(slDaneExp, plik + QStringLiteral(".txt"));
    zapiszLog();
}

} // namespace vask::exports::accounting
