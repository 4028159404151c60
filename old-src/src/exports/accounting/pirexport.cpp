/*
 * Writes customers, purchases and sales of a period as pipe-separated text files, packs them into
 * one zip and sends the waiting zips by FTP. RunExport sets the period, warehouse number and
 * invoice symbol in members that the file writers read, so it must set them before calling any
 * writer. Each writer runs a query, turns its rows into lines with LiniaPir and throws when the
 * file cannot be written. Packing failures throw as well and remove the run's files, while upload
 * failures come back as a code and leave the archives in the folder for a later UploadFiles. Sales
 * lines are split by the purchase batches they drew, with rounding differences settled on a
 * closing batch.
 */
#include "exports/accounting/pirexport.h"

#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/rounding.h"
#include "core/util/wintimers.h"
#include "db/sql/sqlquery.h"
#include "exports/common/pliktekstowy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zip.h>

#include <stdexcept>

namespace vask::exports::accounting {

namespace {

const QString kSekcjaPir = QStringLiteral("PIRUM");

// An invalid date, such as one from a null column, is written as 30-12-1899, the zero day of
// Delphi dates, so the field is not left empty.
QString dataPir(const QDateTime &d)
{
    return (d.isValid() ? d.date() : QDate(1899, 12, 30)).toString(QStringLiteral("dd-MM-yyyy"));
}

// Two decimals with a leading zero. The sales lines send their quantities through it too, while
// the purchase file formats its own with three.
QString kwotaPir(Currency k)
{
    return FormatujWzorem(k, QStringLiteral("0.00"));
}

Currency round2(Currency k)
{
    return RoundCurrDec(2, k);
}

// Fuel quantities are held in hundredths of a litre.
const char *const kWLitrach = "(case when t.typpoztow = 1 then 100.0 else 1 end)";

// The positions of receipts with their batch, goods, group, unit, warehouse
// and supplier; 'cena' the purchase price's expression.
QString pozycjeZakupu(const QString &cena, const QString &warunek)
{
    // The join to pozmag gives a row per batch, so a position held in two batches comes out twice.
    // The quantity is the batch's opening one turned into purchase units: 10 purchase units equal
    // to 100 sale units make a batch of 40 come out as 4, and a zero iloscsprz gives 0 instead of
    // a division error. VAT is taken out of the gross sale price: 12300 at 2300 is 123.00 at 23%,
    // so 23.00 goes and 100.00 stays. Both arguments enter the SQL as text, and the caller binds
    // the placeholders they contain.
    return QStringLiteral(
        "select d.nrdok, d.data, coalesce(p.lp, 0) as lp, t.nazwa as poztownazwa, t.indtow, t.sww, g.nr,"
        "       round(coalesce(p.ilosc / nullif(p.iloscsprz, 0), 0) * m.iloscpoczatkowa / %1, 4) as ilosczak,"
        "       %2 as cenazaknetto,"
        "       coalesce(p.cenasprzed, 0) / 100.0 - round(coalesce(p.cenasprzed, 0) / 100.0 / (1 + coalesce(p.vatprocent, 0) / 10000.0)"
        "                                              * coalesce(p.vatprocent, 0) / 10000.0, 2) as cenasprznetto,"
        "       coalesce(p.vatsymbol, 0) as vatsymbol, round(coalesce(p.vatprocent, 0) / 100.0) as vatprocent, jz.kod as jmzak"
        "  from nagldokprzych d join pozdokprzych p on p.nagldokprzychid = d.id join pozmag m on m.pozdokprzychid = p.id"
        "  join poztow t on t.id = p.poztowid left join grupypoztow g on g.id = t.grupaid"
        "  left join miary jz on jz.id = p.jedzakupuid left join magazyny mg on mg.id = m.magazynid"
        "  left join kontrahent k on k.id = d.kontrahid"
        "  left join lateral (select k1.cenazakupu from pozkorprzych k1 join naglkorprzych n1 on n1.naglkorprzychid = k1.naglkorprzychid"
        "                      where k1.pozdokprzychid = p.id order by n1.data, n1.naglkorprzychid limit 1) kor on true"
        " where %3"
        " order by d.data, d.nrdok, p.lp, m.id")
        .arg(QLatin1String(kWLitrach), cena, warunek);
}

} // namespace

TdmExportPir::TdmExportPir(const TPirSrodowisko &env) : m_env(env)
{
    CreatePirumReg();
}

TdmExportPir::~TdmExportPir() = default;

TRegAccess *TdmExportPir::reg() const
{
    return m_env.reg ? m_env.reg : GlobalRegAccess();
}

void TdmExportPir::pokaz(int panel, const QString &tekst) const
{
    if (m_env.status)
        m_env.status(panel, tekst);
}

// Runs from the constructor, so the section has these three entries before an export reads them.
// An entry that exists keeps its value, whatever it is.
void TdmExportPir::CreatePirumReg()
{
    TRegAccess *r = reg();
    r->SetSerwisLevel();
    const std::pair<const char *, const char *> domyslne[] = {
        {"ZIPFileNamePrefix", "wstaw_wlasciwy_prefix_"}, {"NrMagazynu", "0"}, {"FVTermSymbol", "T"}};
    for (const auto &[klucz, wartosc] : domyslne)
        if (!r->ValueExists(kSekcjaPir, QString::fromLatin1(klucz)))
            r->WriteString(kSekcjaPir, QString::fromLatin1(klucz), QString::fromLatin1(wartosc));
    r->SetAdminLevel();
}

// Adds a slash unless the folder is empty, "." or "..", or already ends in a slash of either kind:
// "exp" becomes "exp/".
void TdmExportPir::SetDir(const QString &dir)
{
    FDir = dir;
    if (!FDir.isEmpty() && FDir != QLatin1String(".") && FDir != QLatin1String("..") && !FDir.endsWith(QLatin1Char('\\')) &&
        !FDir.endsWith(QLatin1Char('/')))
        FDir += QLatin1Char('/');
}

void TdmExportPir::SetFTPDir(const QString &d)
{
    // The result ends in a slash in each case, as UploadFiles appends the file name directly: "in"
    // becomes "in/" and an empty folder becomes "/".
    FFTPDir = d.isEmpty() ? QStringLiteral("/") : d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
}

// Takes the first run of digits and ignores the rest, so "FV 123/45" gives "123". A number without
// digits gives an empty string.
QString TdmExportPir::CyfryNumeru(const QString &nr)
{
    static const QRegularExpression cyfry(QStringLiteral("[0-9]+"));
    return cyfry.match(nr).captured(0);
}

// Symbol 64 gives "99" whatever the percentage is; with another symbol 23 gives "23" and 0 gives
// "0".
QString TdmExportPir::KodVAT(qint64 procent, qint64 symbol)
{
    return symbol == 64 ? QStringLiteral("99") : QString::number(procent);
}

// Keeps the record on one line with a fixed number of fields. A pipe inside a value would split
// it, so it becomes a space, and control characters, line breaks among them, are dropped. Each
// field is closed by a pipe, the last one too: "A|B", an empty field and "x" give "A B||x|".
QString TdmExportPir::LiniaPir(const QStringList &pola)
{
    QString l;
    for (const QString &p : pola) {
        for (const QChar c : p) {
            if (c == QLatin1Char('|'))
                l += QLatin1Char(' ');
            else if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
                l += c;
        }
        l += QLatin1Char('|');
    }
    return l;
}

// Reaches down to the minute. Two runs whose periods end in the same minute build the same file
// names, and the later archive then replaces the earlier one if that is still in the folder.
QString TdmExportPir::Znacznik(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyMMdd-HHmm"));
}

// Finds each zip in the folder itself, whatever its prefix, so archives left by earlier runs are
// sent along with a new one. Subfolders are not searched, which keeps sent archives out of the
// list.
QStringList TdmExportPir::SzukajZipow() const
{
    return QDir(FDir.isEmpty() ? QStringLiteral(".") : SciezkaWFolderze(FDir, QString()))
        .entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Unsorted);
}

// --- The files ---------------------------------------------------------------

void TdmExportPir::EksportujKontrahentow(const QString &plik)
{
    // A customer qualifies by any one of three conditions: typodbiorcy 4 or 2, a document with
    // typdok 4, or a document paid by a form with typ 2. The period plays no part, so each run
    // writes the full list.
    db::SqlQuery q(m_env.db, QStringLiteral(
        "select distinct k.id, k.nazwa, k.nazwaskr, k.nip, k.miejscowosc, k.kodpoczt, k.ulicanumer, k.ostatniamodyfik, k.logo"
        "  from kontrahent k"
        " where k.typodbiorcy in (:term, :kred)"
        "    or exists (select 1 from nagldokrozch d where d.kontrahid = k.id and d.typdok = :rw)"
        "    or exists (select 1 from nagldokrozch d join fpldok f on f.dokid = d.id and f.tabledok = 18"
        "                 join formplat fp on fp.id = f.formaplid where d.kontrahid = k.id and fp.typ = :kredyt)"
        " order by k.id"));
    q.bind(QStringLiteral(":term"), 4).bind(QStringLiteral(":kred"), 2).bind(QStringLiteral(":rw"), 4).bind(QStringLiteral(":kredyt"), 2);
    q.run();
    QStringList linie;
    // The fields are known by position: the empty strings and the "0" hold places among the
    // fourteen, and dropping one would shift those after it.
    while (q.next())
        linie << LiniaPir({q.text(QStringLiteral("logo")), QStringLiteral("0"), q.text(QStringLiteral("nazwa")), QString(),
                           q.text(QStringLiteral("nazwaskr")), q.text(QStringLiteral("nip")), q.text(QStringLiteral("ulicanumer")),
                           q.text(QStringLiteral("kodpoczt")), q.text(QStringLiteral("miejscowosc")), QString(), QString(), QString(),
                           QString(), dataPir(q.dateTime(QStringLiteral("ostatniamodyfik")))});
    QString blad;
    // The exception goes up to RunExport, which deletes what the run has written so far; the
    // writers of the other two files end the same way.
    if (!ZapiszLinie(plik, linie, &blad))
        throw std::runtime_error((QStringLiteral("Bład zapisu pliku ") + plik + QStringLiteral(": ") + blad).toStdString());
}

void TdmExportPir::EksportujZakupy(const QString &plik)
{
    // Takes documents with typdok 5 dated within the period, both ends included. The price of the
    // position's earliest correction goes before the position's own price, which serves when there
    // is no correction.
    db::SqlQuery q(m_env.db, pozycjeZakupu(QStringLiteral("coalesce(kor.cenazakupu, coalesce(p.cenajed, 0) / 100.0)"),
                                           QStringLiteral("d.typdok = :pz and d.data between :od and :do")));
    q.bind(QStringLiteral(":pz"), 5).bind(QStringLiteral(":od"), FDataOd).bind(QStringLiteral(":do"), FDataDo);
    q.run();
    QStringList linie;
    while (q.next()) {
        const QDateTime data = q.dateTime(QStringLiteral("data"));
        // A line stands for a batch, so lines of one split position share the document number and
        // lp and differ in quantity.
        linie << LiniaPir({dataPir(data), NrMag, QStringLiteral("P"), CyfryNumeru(q.text(QStringLiteral("nrdok"))),
                           q.text(QStringLiteral("indtow")), FormatujWzorem(q.currency(QStringLiteral("ilosczak")), QStringLiteral("0.000")),
                           kwotaPir(q.currency(QStringLiteral("cenazaknetto"))), kwotaPir(q.currency(QStringLiteral("cenasprznetto"))),
                           QString::number(q.integer(QStringLiteral("lp"))), QString(), QStringLiteral("0"),
                           data.time().toString(QStringLiteral("HH:mm:ss")), q.text(QStringLiteral("jmzak")),
                           KodVAT(q.integer(QStringLiteral("vatprocent")), q.integer(QStringLiteral("vatsymbol"))),
                           q.text(QStringLiteral("poztownazwa")), q.text(QStringLiteral("sww")), q.text(QStringLiteral("nr"))});
    }
    QString blad;
    if (!ZapiszLinie(plik, linie, &blad))
        throw std::runtime_error((QStringLiteral("Bład zapisu pliku ") + plik + QStringLiteral(": ") + blad).toStdString());
}

// Hands out the batches of one sales position, one per call. The call with pierwsza set loads them
// all, newest first, and the later ones just move m_nastepna on without looking at pozTrSprz. The
// list is shared by the object, so one position must be finished before the next is begun. At the
// end it returns false and leaves partia as it was.
bool TdmExportPir::NastepnaPartiaZakupu(qint32 pozTrSprz, bool pierwsza, TPartiaPir &partia)
{
    if (pierwsza) {
        m_partie.clear();
        m_nastepna = 0;
        // A position of zero has no batches to look for; the list stays empty and the first call
        // already returns false.
        if (pozTrSprz > 0) {
            // Each batch carries its quantity twice, in sale units and in purchase units. A fuel
            // draw of 4000 hundredths is 40 litres, and with 10 purchase units to 100 sale units
            // it is also 4 purchase units.
            db::SqlQuery q(m_env.db, QStringLiteral(
                "select coalesce(pdp.cenajed, 0) / 100.0 as cenazakjzak, round(l.ilosc / %1, 4) as iloscjsprz,"
                "       round(l.ilosc / %1 * coalesce(pdp.ilosc / nullif(pdp.iloscsprz, 0), 0), 4) as iloscjzak"
                "  from poztrpozmag l join pozmag pm on pm.id = l.pozmagid join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
                "  join poztrsprz s on s.id = l.poztrid left join poztow t on t.id = s.poztowid"
                " where l.poztrid = :id order by pm.datapowstania desc, pm.id desc").arg(QLatin1String(kWLitrach)));
            q.bind(QStringLiteral(":id"), pozTrSprz);
            q.run();
            while (q.next())
                m_partie.push_back({q.currency(QStringLiteral("cenazakjzak")), q.currency(QStringLiteral("iloscjsprz")),
                                    q.currency(QStringLiteral("iloscjzak"))});
        }
    }
    if (m_nastepna >= m_partie.size())
        return false;
    partia = m_partie[m_nastepna++];
    return true;
}

// Reads the period's transactions and writes a line for each batch that a transaction drew, so one
// with two batches gives two lines and one without batches gives none. Invoices made from delivery
// notes and the lines of DodajPrzychodyPN follow in the same file.
void TdmExportPir::EksportujSprzedaz(const QString &plik)
{
    // VAT is part of the amounts and is taken out of them: a kwota of 12300 at 2300 gives 23.00
    // VAT and 100.00 net. The two rates differ in scale, t.vat being in whole percent and
    // vatwartproc in hundredths of one, hence the divisors 100 and 10000. The inner join leaves
    // out transactions whose primarydokid matches no position.
    db::SqlQuery q(m_env.db, QStringLiteral(
        "select t.typtransakcji, coalesce(t.typdok, 0) as typdok, coalesce(t.nrtranssprz, 0) as nrtranssprz,"
        "       coalesce(m.kod, '') as jmnazwa, t.ilosc, coalesce(p.poztransakcid, 0) as poztransakcid,"
        "       t.cenajedntrans as cenasprzbrutto,"
        "       t.cenajedntrans - round(t.cenajedntrans / (1 + coalesce(t.vat, 0) / 100.0) * coalesce(t.vat, 0) / 100.0, 2) as cenasprznetto,"
        "       round(coalesce(p.kwota, 0) / 100.0 / (1 + coalesce(p.vatwartproc, 0) / 10000.0) * coalesce(p.vatwartproc, 0) / 10000.0, 2) as wartsprzvat,"
        "       coalesce(p.kwota, 0) / 100.0"
        "       - round(coalesce(p.kwota, 0) / 100.0 / (1 + coalesce(p.vatwartproc, 0) / 10000.0) * coalesce(p.vatwartproc, 0) / 10000.0, 2) as wartsprznetto,"
        "       coalesce(tw.nazwa, '') as poztownazwa, coalesce(tw.indtow, '') as indtow, coalesce(t.vat, 0) as vatprocent,"
        "       coalesce(t.primarydokid, 0) as primarydokid, coalesce(p.vatsymbol, 0) as vatsymbol, t.data,"
        "       coalesce(d.nrdok, '') as nrdok, coalesce(t.terminpl, 0) as terminpl, coalesce(k.logo, '') as logo"
        "  from transakcje t join pozdokrozch p on p.id = t.primarydokid"
        "  left join nagldokrozch d on d.id = p.nagldokrozchid left join kontrahent k on k.id = d.kontrahid"
        "  left join miary m on m.id = p.jedsprzedid join poztow tw on tw.id = p.poztowid"
        " where t.data between :od and :do and t.typtransakcji = any(:typy::text[])"
        " order by t.data, p.id, p.lp"));
    q.bind(QStringLiteral(":od"), FDataOd).bind(QStringLiteral(":do"), FDataDo);
    // Transactions of a type outside this list do not reach the file.
    q.bindArray(QStringLiteral(":typy"), QStringList{"G", "GK", "K", "KK", "T", "TK", "Y", "YK", "Z", "ZK", "R", "RK", "A", "AK", "O",
                                                     "OK", "IW", "MN"});
    q.run();
    // Made once and run again with a new id inside the loop. It follows dodid from a correcting
    // position to the corrected one and gives the batch link of the latter.
    db::SqlQuery korygowana(m_env.db, QStringLiteral(
        "select coalesce(p2.poztransakcid, 0) as poztransakcid from pozdokrozch p1 join pozdokrozch p2 on p2.id = p1.dodid where p1.id = :id"));
    QStringList linie;
    while (q.next()) {
        const QString typ = q.text(QStringLiteral("typtransakcji"));
        const qint64 typDok = q.integer(QStringLiteral("typdok"));
        const bool korekta = typ == QLatin1String("GK") || typ == QLatin1String("KK") || typ == QLatin1String("RK");
        qint32 pts = qint32(q.integer(QStringLiteral("poztransakcid")));
        // A correction without a link of its own borrows the corrected position's, so that its
        // lines show the batches, and with them the purchase prices, of the original sale.
        if (pts == 0 && korekta) {
            korygowana.bind(QStringLiteral(":id"), qint32(q.integer(QStringLiteral("primarydokid"))));
            korygowana.run();
            if (korygowana.next())
                pts = qint32(korygowana.integer(QStringLiteral("poztransakcid")));
        }
        // The transaction type decides first and the document type only for what is left: "G"
        // gives "P" even if typdok is 17, while "GK" with typdok 10 gives "K". A pair covered by
        // neither leaves the field empty.
        QString rodzaj;
        if (typ == QLatin1String("G") || typ == QLatin1String("K"))
            rodzaj = QStringLiteral("P");
        else if (typ == QLatin1String("T"))
            rodzaj = KodFVTerm;
        else
            rodzaj = typDok == 17 ? QStringLiteral("Z") : typDok == 4 ? QStringLiteral("R") : typDok == 30 ? QStringLiteral("RK")
                   : typDok == 10 ? QStringLiteral("K") : typDok == 18 ? QStringLiteral("N") : QString();
        // Types G and K are numbered by the transaction, the others by the digits of their
        // document's number.
        const QString numer = typ == QLatin1String("G") || typ == QLatin1String("K") ? QString::number(q.integer(QStringLiteral("nrtranssprz")))
                                                                                       : CyfryNumeru(q.text(QStringLiteral("nrdok")));
        const QString platnosc = typ == QLatin1String("G") || typ == QLatin1String("GK")   ? QStringLiteral("G")
                                 : typ == QLatin1String("K") || typ == QLatin1String("KK") ? QStringLiteral("K")
                                 : typ == QLatin1String("T") || typ == QLatin1String("TK") ? QStringLiteral("P")
                                                                                             : QString();
        // The order of the tests matters: typdok 18 paid by "K" gets the customer's own code, and
        // "9999" is left for those that the first test did not take.
        const QString klient = platnosc == QLatin1String("K") || platnosc == QLatin1String("P") || rodzaj == QLatin1String("R") ||
                                       rodzaj == QLatin1String("RK")
                                   ? q.text(QStringLiteral("logo"))
                               : typDok == 19 || typDok == 18 ? QStringLiteral("9999")
                                                              : QString();
        const qint64 vat = q.integer(QStringLiteral("vatprocent"));
        const Currency stawka = Currency::fromInt(vat), sto = Currency::fromInt(100);
        const Currency brutto1 = q.currency(QStringLiteral("cenasprzbrutto"));
        const QDateTime data = q.dateTime(QStringLiteral("data"));
        Currency iloscReszta = q.currency(QStringLiteral("ilosc"));
        // The quantity must have the same sign as the batches negated below, or the remainder
        // would not run down to zero: -5 less -3 less -2 gives 0. One that is already negative
        // stays so.
        if (korekta && iloscReszta > Currency())
            iloscReszta = -iloscReszta;
        Currency nettoReszta = q.currency(QStringLiteral("wartsprznetto")), vatReszta = q.currency(QStringLiteral("wartsprzvat"));
        // The values go by the quantity drawn in sale units, so that the
        // batches of a line sum to it whatever unit it was bought in; the
        // last batch takes what is left.
        std::vector<TPartiaPir> partie;
        TPartiaPir b;
        // The flag is true for the first call alone, which makes the method load this row's
        // batches in place of the previous row's.
        for (bool pierwsza = true; NastepnaPartiaZakupu(pts, pierwsza, b); pierwsza = false) {
            if (korekta) {
                b.IloscJSprz = -b.IloscJSprz;
                b.IloscJZak = -b.IloscJZak;
            }
            // Batches that are zero in both units are dropped before the values are shared out, so
            // the last element is one that takes part and can carry the remainder.
            if (b.IloscJZak != Currency() || b.IloscJSprz != Currency())
                partie.push_back(b);
        }
        for (size_t i = 0; i < partie.size(); ++i) {
            const TPartiaPir &p = partie[i];
            // The batch's value is worked out from the gross unit price, and VAT is taken from
            // inside it. At 5.00 and 23%, 3 units give 15.00 gross, 15.00 * 23 / 123 = 2.80 VAT
            // and 12.20 net. Net is a difference, so the two add up to the gross exactly.
            const Currency brutto = round2(brutto1.multipliedBy(p.IloscJSprz));
            Currency podatek = round2(brutto.mulDiv(stawka, sto + stawka));
            Currency netto = brutto - podatek;
            iloscReszta -= p.IloscJSprz;
            nettoReszta -= netto;
            vatReszta -= podatek;
            // Rounding by batch can miss the row's totals. Three batches of 1 at 1.00 and 23% give
            // 0.81 and 0.19 each, together 2.43 and 0.57, while the row has 2.44 and 0.56; the
            // last one gets the 0.01 and -0.01 left and becomes 0.82 and 0.18. Clearing the
            // remainders keeps the difference from being added twice.
            if (iloscReszta == Currency() || i + 1 == partie.size()) {
                netto += nettoReszta;
                podatek += vatReszta;
                nettoReszta = vatReszta = {};
            }
            // Twenty fields known by position. DodajFakturyZWZ and DodajPrzychodyPN write the same
            // layout into this file, so a change here has to be made there too. The payment date
            // is the transaction's date plus terminpl days, which is the same day when the term is
            // 0.
            linie << LiniaPir({rodzaj, numer, q.text(QStringLiteral("jmnazwa")), kwotaPir(p.IloscJZak),
                               kwotaPir(q.currency(QStringLiteral("cenasprznetto"))), kwotaPir(p.CenaZakJZak), kwotaPir(netto),
                               kwotaPir(podatek), q.text(QStringLiteral("poztownazwa")), q.text(QStringLiteral("indtow")), NrMag,
                               KodVAT(vat, q.integer(QStringLiteral("vatsymbol"))), dataPir(data), klient, platnosc,
                               dataPir(data.addDays(q.integer(QStringLiteral("terminpl")))), QStringLiteral("0"), QString(),
                               QStringLiteral("0"), QStringLiteral("0")});
        }
    }
    DodajFakturyZWZ(linie);
    DodajPrzychodyPN(linie);
    QString blad;
    if (!ZapiszLinie(plik, linie, &blad))
        throw std::runtime_error((QStringLiteral("Bład zapisu pliku ") + plik + QStringLiteral(": ") + blad).toStdString());
}

// Invoices made from delivery notes: a line per batch the notes drew, the
// invoice's values spread over them.
void TdmExportPir::DodajFakturyZWZ(QStringList &linie)
{
    // The seven values a delivery note's batch is matched to the invoice's position by.
    const QString klucz = QStringLiteral("p.poztowid, coalesce(p.cenajed, 0), coalesce(p.rabatproc, 0), coalesce(p.rabatwartosc, 0),"
                                         " coalesce(p.vatwartproc, 0), coalesce(p.vatsymbol, 0)");
    // The same values joined into one string, so that the loop below can match batches to
    // positions with a plain comparison. Both queries must build it from the same expressions, or
    // equal positions would give different keys.
    const QString kluczTekst = QStringLiteral("concat_ws(',', %1)").arg(klucz);
    // Takes invoices with typdok 1 that refer to typdok 3, dated in the period and with bit 1 of
    // standokumentu clear. The payment term comes from the document's first fpldok row, and is 0
    // without one.
    db::SqlQuery f(m_env.db, QStringLiteral(
        "select d.id, d.data, coalesce(f.terminpl, 0) as terminpl, d.nrdok, k.logo"
        "  from nagldokrozch d join kontrahent k on k.id = d.kontrahid"
        "  left join lateral (select x.terminpl from fpldok x where x.dokid = d.id and x.tabledok = 18 order by x.id limit 1) f on true"
        " where d.typdok = 1 and d.dotyczytypdok = :wz and d.data between :od and :do"
        "   and vxl_bit_and(coalesce(d.standokumentu, 0), 1) = 0 order by d.data, d.id"));
    f.bind(QStringLiteral(":wz"), 3).bind(QStringLiteral(":od"), FDataOd).bind(QStringLiteral(":do"), FDataDo);
    f.run();
    // Invoice positions with the same key are merged into one group. Amounts are rounded for each
    // position before the sum, so the totals agree with the positions and not with a rounding of
    // the whole.
    db::SqlQuery pdr(m_env.db, QStringLiteral(
        "select %2 as klucz, sum(round(case when t.typpoztow = 1 then p.ilosc / 100.0 else p.ilosc end, 4)) as ilosc,"
        "       sum(p.kwota / 100.0 - round(p.kwota / 100.0 / (1 + p.vatwartproc / 10000.0) * p.vatwartproc / 10000.0, 2)) as wartnetto,"
        "       sum(round(p.kwota / 100.0 / (1 + p.vatwartproc / 10000.0) * p.vatwartproc / 10000.0, 2)) as wartvat"
        "  from pozdokrozch p join poztow t on t.id = p.poztowid where p.nagldokrozchid = :id group by %1 order by 1")
                             .arg(klucz, kluczTekst));
    // Starts from the delivery notes that point to the invoice, leaving out those with bit 4 of
    // standokumentu set. The purchase price is part of the grouping, so goods drawn from batches
    // bought at 2.00 and 2.10 make two rows under one key, each with its own cost.
    db::SqlQuery zak(m_env.db, QStringLiteral(
        "select %1 as klucz, coalesce(m.kod, '') as jmkod, coalesce(pdp.cenajed, 0) / 100.0 as cenazak, coalesce(p.cenajed, 0) / 100.0 as cenajed,"
        "       coalesce(p.vatwartproc, 0) / 100 as vatproc, coalesce(p.vatsymbol, 0) as vatsymbol,"
        "       coalesce(p.cenajed, 0) / 100.0 - round(coalesce(p.cenajed, 0) / 100.0 / (1 + coalesce(p.vatwartproc, 0) / 10000.0)"
        "                                             * coalesce(p.vatwartproc, 0) / 10000.0, 2) as cenasprznetto,"
        "       t.nazwa as poztownazwa, t.indtow, round(sum(l.ilosc / %2), 4) as ilosc"
        "  from nagldokrozch w join pozdokrozch p on p.nagldokrozchid = w.id join poztow t on t.id = p.poztowid"
        "  join poztrpozmag l on l.poztrid = p.poztransakcid join pozmag pm on pm.id = l.pozmagid"
        "  join pozdokprzych pdp on pdp.id = pm.pozdokprzychid left join miary m on m.id = p.jedsprzedid"
        " where w.dotyczydokid = :id and w.typdok = 3 and vxl_bit_and(coalesce(w.standokumentu, 0), 4) = 0"
        " group by %3, m.kod, pdp.cenajed, p.cenajed, p.vatwartproc, p.vatsymbol, t.nazwa, t.indtow")
                             .arg(kluczTekst, QLatin1String(kWLitrach), klucz));
    const Currency sto = Currency::fromInt(100);
    while (f.next()) {
        const qint32 id = qint32(f.integer(QStringLiteral("id")));
        const QDateTime data = f.dateTime(QStringLiteral("data"));
        pdr.bind(QStringLiteral(":id"), id);
        pdr.run();
        zak.bind(QStringLiteral(":id"), id);
        zak.run();
        struct TZak
        {
            QString klucz, jm, nazwa, indtow;
            Currency cenaZak, cenaJed, cenaNetto, ilosc;
            qint64 vatProc, symbol;
        };
        // Read into memory because the list is walked once for each group of the invoice, while
        // the query's rows are read through once.
        std::vector<TZak> partie;
        while (zak.next())
            partie.push_back({zak.text(QStringLiteral("klucz")), zak.text(QStringLiteral("jmkod")), zak.text(QStringLiteral("poztownazwa")),
                              zak.text(QStringLiteral("indtow")), zak.currency(QStringLiteral("cenazak")), zak.currency(QStringLiteral("cenajed")),
                              zak.currency(QStringLiteral("cenasprznetto")), zak.currency(QStringLiteral("ilosc")),
                              zak.integer(QStringLiteral("vatproc")), zak.integer(QStringLiteral("vatsymbol"))});
        while (pdr.next()) {
            const QString k = pdr.text(QStringLiteral("klucz"));
            // The remainders start from the invoice's own totals for this key, and each matching
            // batch is taken off them.
            Currency iloscReszta = pdr.currency(QStringLiteral("ilosc")), nettoReszta = pdr.currency(QStringLiteral("wartnetto")),
                     vatReszta = pdr.currency(QStringLiteral("wartvat"));
            for (const TZak &z : partie) {
                if (z.klucz != k)
                    continue;
                const Currency stawka = Currency::fromInt(z.vatProc);
                // The same split as for the transactions: gross from the unit price, VAT from
                // inside the gross, net as the difference.
                const Currency brutto = round2(z.ilosc.multipliedBy(z.cenaJed));
                Currency podatek = round2(brutto.mulDiv(stawka, sto + stawka));
                Currency netto = brutto - podatek;
                iloscReszta -= z.ilosc;
                nettoReszta -= netto;
                vatReszta -= podatek;
                // Zero means the notes' batches have used up the invoiced quantity: 10 less 6
                // leaves 4, less 4 leaves 0, and that second batch takes the rounding difference.
                if (iloscReszta == Currency()) {
                    netto += nettoReszta;
                    podatek += vatReszta;
                }
                linie << LiniaPir({KodFVTerm, CyfryNumeru(f.text(QStringLiteral("nrdok"))), z.jm, kwotaPir(z.ilosc), kwotaPir(z.cenaNetto),
                                   kwotaPir(z.cenaZak), kwotaPir(netto), kwotaPir(podatek), z.nazwa, z.indtow, NrMag,
                                   KodVAT(z.vatProc, z.symbol), dataPir(data), f.text(QStringLiteral("logo")), QStringLiteral("P"),
                                   dataPir(data.addDays(f.integer(QStringLiteral("terminpl")))), QStringLiteral("0"), QString(),
                                   QStringLiteral("0"), QStringLiteral("0")});
            }
        }
    }
}

// Adds receipt positions named by transactions of type IP or MP as lines of kind "N" with negative
// quantity and values. The period is tested on the transaction's date, whereas the date written is
// the receipt's. The purchase price is the position's own, without the correction's price that
// EksportujZakupy prefers.
void TdmExportPir::DodajPrzychodyPN(QStringList &linie)
{
    db::SqlQuery q(m_env.db, pozycjeZakupu(QStringLiteral("coalesce(p.cenajed, 0) / 100.0"),
                                           QStringLiteral("p.id in (select x.primarydokid from transakcje x where x.typtransakcji in ('IP', 'MP')"
                                                          " and x.data between :od and :do)")));
    q.bind(QStringLiteral(":od"), FDataOd).bind(QStringLiteral(":do"), FDataDo);
    q.run();
    while (q.next()) {
        const QDateTime data = q.dateTime(QStringLiteral("data"));
        const Currency ilosc = q.currency(QStringLiteral("ilosczak")), cena = q.currency(QStringLiteral("cenazaknetto"));
        // VAT is added on top of the net purchase value here, not taken from inside a gross one: 4
        // units at 2.50 give -10.00 net, and 23% of it is -2.30.
        const Currency netto = -round2(ilosc.multipliedBy(cena));
        const qint64 vat = q.integer(QStringLiteral("vatprocent"));
        linie << LiniaPir({QStringLiteral("N"), CyfryNumeru(q.text(QStringLiteral("nrdok"))), q.text(QStringLiteral("jmzak")), kwotaPir(-ilosc),
                           kwotaPir(q.currency(QStringLiteral("cenasprznetto"))), kwotaPir(cena), kwotaPir(netto),
                           kwotaPir(round2(netto.mulDiv(Currency::fromInt(vat), Currency::fromInt(100)))), q.text(QStringLiteral("poztownazwa")),
                           q.text(QStringLiteral("indtow")), NrMag, KodVAT(vat, q.integer(QStringLiteral("vatsymbol"))), dataPir(data),
                           QStringLiteral("9999"), QString(), dataPir(data), QStringLiteral("0"), QString(), QStringLiteral("0"),
                           QStringLiteral("0")});
    }
}

// --- The run -----------------------------------------------------------------

void TdmExportPir::RunExport(const QDateTime &aDataOd, const QDateTime &aDataDo, int &exError)
{
    exError = 0;
    // The period and the two codes read below are members that the file writers use, so they are
    // set before the first of them runs.
    FDataOd = aDataOd;
    FDataDo = aDataDo;
    NrMag = reg()->ReadString(kSekcjaPir, QStringLiteral("NrMagazynu"), QStringLiteral("0"), true);
    KodFVTerm = reg()->ReadString(kSekcjaPir, QStringLiteral("FVTermSymbol"), QStringLiteral("T"), true);
    const QString prefiks = reg()->ReadString(kSekcjaPir, QStringLiteral("ZIPFileNamePrefix"), QStringLiteral("zip"), true);
    // A prefix is part of a file name, never a way out of the folder.
    if (prefiks.contains(QLatin1Char('/')) || prefiks.contains(QLatin1Char('\\')) || prefiks.contains(QLatin1String("..")))
        throw std::runtime_error(("Niedozwolony prefiks nazwy archiwum (PIRUM\\ZIPFileNamePrefix): " + prefiks).toStdString());
    pokaz(0, QStringLiteral("1 z 6"));
    pokaz(1, QStringLiteral("Przygotowywanie plików ..."));
    // The folder first: a new one used to fail the files.
    const QString folder = FDir.isEmpty() ? QStringLiteral(".") : SciezkaWFolderze(FDir, QString());
    QDir().mkpath(folder);
    // The end of the period names the three files and the archive, not the time of the run, so
    // repeating a period's export builds the same names.
    const QString znacznik = Znacznik(aDataDo);
    // The order counts: the writers below take their paths by index 0, 1 and 2, and the clean-up
    // and the packing walk the same list.
    const QStringList pliki = {SciezkaWFolderze(FDir, QStringLiteral("pkontrahent") + znacznik + QStringLiteral(".UNL")),
                               SciezkaWFolderze(FDir, QStringLiteral("pzak") + znacznik + QStringLiteral(".UNL")),
                               SciezkaWFolderze(FDir, QStringLiteral("pspr") + znacznik + QStringLiteral(".UNL"))};
    ZipFile1 = prefiks + znacznik + QStringLiteral(".zip");
    const QString archiwum = SciezkaWFolderze(FDir, ZipFile1);
    try {
        EksportujKontrahentow(pliki[0]);
        pokaz(0, QStringLiteral("2 z 6"));
        EksportujZakupy(pliki[1]);
        pokaz(0, QStringLiteral("3 z 6"));
        EksportujSprzedaz(pliki[2]);
        QFile::remove(archiwum);
        pokaz(0, QStringLiteral("4 z 6"));
        pokaz(1, QStringLiteral("Pakowanie plików ..."));
        int kod = 0;
        zip_t *z = zip_open(QFile::encodeName(archiwum).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
        if (!z)
            throw std::runtime_error(("Nie można utworzyć archiwum " + archiwum).toStdString());
        for (const QString &p : pliki) {
            // From offset 0 to the end of the file. libzip reads the content when the archive is
            // closed, so the text files must stay in place until zip_close has returned.
            zip_source_t *zr = zip_source_file(z, QFile::encodeName(p).constData(), 0, -1);
            const QByteArray nazwa = QFileInfo(p).fileName().toUtf8();
            if (!zr || zip_file_add(z, nazwa.constData(), zr, ZIP_FL_ENC_UTF_8) < 0) {
                // The archive takes over the source once zip_file_add succeeds. After a failure it
                // still belongs to the caller and has to be freed here, before the archive is
                // dropped unwritten.
                if (zr)
                    zip_source_free(zr);
                zip_discard(z);
                throw std::runtime_error(("Nie można spakować pliku " + p).toStdString());
            }
        }
        // A failed zip_close leaves the handle open, so it is released with zip_discard.
        if (zip_close(z) != 0) {
            zip_discard(z);
            throw std::runtime_error(("Nie można zapisać archiwum " + archiwum).toStdString());
        }
    } catch (...) {
        // A failed run leaves no part of its files behind.
        for (const QString &p : pliki)
            QFile::remove(p);
        QFile::remove(archiwum);
        throw;
    }
    // The archive now holds the content, and the text files are no longer needed.
    for (const QString &p : pliki)
        QFile::remove(p);
    // Stands outside the try block above, so trouble with the transfer cannot lead to the deletion
    // of the finished archive. It sets exError anew and sends older waiting archives as well.
    UploadFiles(exError);
    pokaz(0, QStringLiteral(" "));
    pokaz(1, QStringLiteral(" Eksport zakończono "));
}

// Sends each waiting archive and moves those that went through into a subfolder. The code is 0
// when all were sent, when none wait or when no host is set, 1 when some files failed, 2 when
// there is no transport or no connection, and 3 when an exception broke the work off.
void TdmExportPir::UploadFiles(int &exError)
{
    exError = 0;
    const QStringList zipy = SzukajZipow();
    if (zipy.isEmpty())
        return;
    pokaz(0, QStringLiteral("5 z 6"));
    // Without a host the archives stay where they are, which is how an export with FTP switched
    // off ends.
    if (FFTPHost.isEmpty())
        return;
    const Clock &zegar = m_env.clock ? *m_env.clock : systemClock();
    // Closes each path that got as far as a transport: it waits a second by the given clock, so
    // the last status stays in view, and then resets both panels.
    auto koniec = [&] {
        DelayWithMessages(1000, zegar);
        pokaz(0, QStringLiteral(" "));
        pokaz(1, QStringLiteral(" Wysyłanie zakończono "));
    };
    // The factory may be unset or give nothing; either way the archives are kept and the code is
    // 2.
    std::unique_ptr<IPrzesylFTP> ftp = m_env.ftp ? m_env.ftp() : nullptr;
    if (!ftp) {
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Wysyłanie FTP jest niedostępne: pliki czekają na wysłanie."), Prompt::Ok);
        exError = 2;
        return;
    }
    try {
        pokaz(1, QStringLiteral("Łączenie do servera FTP ..."));
        bool polaczony = ftp->ConnectToServer(FFTPUser, FFTPPassword, FFTPHost, 21);
        // Attempts two to four with the wait before each in milliseconds. Together with the first
        // attempt that makes four, and a host that does not answer costs 16 seconds of waiting
        // besides the attempts themselves.
        const std::pair<int, quint32> proby[] = {{2, 3000}, {3, 5000}, {4, 8000}};
        for (const auto &[nr, ms] : proby) {
            if (polaczony)
                break;
            pokaz(1, QStringLiteral("Łączenie do servera FTP ( %1 ) ...").arg(nr));
            DelayWithMessages(ms, zegar);
            polaczony = ftp->ConnectToServer(FFTPUser, FFTPPassword, FFTPHost, 21);
        }
        if (!polaczony) {
            prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("[ Połączenie z hostem nie powiodło się !!! ]"),
                             Prompt::Ok);
            exError = 2;
            koniec();
            return;
        }
        pokaz(0, QStringLiteral("6 z 6"));
        // Lies inside the export folder, where SzukajZipow does not look, so moving an archive
        // here is what marks it as sent.
        const QString arch = SciezkaWFolderze(FDir, QStringLiteral("exPirumArch"));
        QDir().mkpath(arch);
        QString nieudane;
        for (const QString &n : zipy) {
            pokaz(1, QStringLiteral("Wysyłanie pliku ") + n + QStringLiteral(" ..."));
            const QString lokalny = SciezkaWFolderze(FDir, n);
            if (ftp->UploadFile(lokalny, FFTPDir + n)) {
                // QFile::rename does not overwrite, so a copy of the same name from an earlier run
                // is removed first; otherwise the sent archive would stay among the waiting ones.
                QFile::remove(arch + QLatin1Char('/') + n);
                QFile::rename(lokalny, arch + QLatin1Char('/') + n);
            } else {
                // A file that failed stays in the folder for the next upload, and the loop goes on
                // with the others.
                nieudane += QLatin1Char(' ') + n;
            }
        }
        if (!nieudane.isEmpty()) {
            prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"),
                             QStringLiteral("Transfer pliku/plików ( ") + nieudane + QStringLiteral(" ) nie powiódł się !!!"), Prompt::Ok);
            exError = 1;
        }
        koniec();
    } catch (const std::exception &) {
        // Archives moved before the exception stay moved and the rest wait in the folder. The
        // exception ends here, so RunExport still finishes in the normal way and the caller learns
        // of it from the code.
        koniec();
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral(" Brak połączenie z hostem  !!!"), Prompt::Ok);
        exError = 3;
    }
}

} // namespace vask::exports::accounting
