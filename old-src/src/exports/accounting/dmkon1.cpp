/*
 * Exports one emission period's sales, purchases and cash from an SQL database to a set of DBF
 * files. RunExport opens the tables and runs the sections in a fixed order: sprzedaz loads the
 * period through okres into DataOd and DataDo, which zakupy and kasa then reuse. sprzedaz also
 * creates WartZak, the source of purchase values for the sales rows, and drops it when done. Rows
 * are written through tabela, which finds an open table by prefix. RunKontrah is a separate entry
 * point for the contractors alone. Both entry points delete their output and rethrow when anything
 * throws.
 */
#include "exports/accounting/dmkon1.h"

#include "core/log/debugut.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "exports/common/pliktekstowy.h"
#include "sales/wartzak.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace vask::exports::accounting {

namespace {

using W = std::vector<TWartoscDbf>;

// The vatsymbol whose positions get rate -1 from StawkaVAT and whose amounts are summed into
// NETTOZW. The receipts query in paragony repeats the number 64 inside its SQL text, so the two
// have to change together.
constexpr qint64 kZw = 64;

// The tables of a run, in the order they are made; the contractors apart.
const char *const kTabeleRunu[] = {"EMISJE", "NR", "PR", "WP", "AN", "NK", "PK", "KS", "PZ", "ZK", "PN", "KA", "PV"};

// An invalid date gives an empty string, so a missing time leaves its field blank. A valid one
// gives five characters, such as 07:05, which is the width of the time fields in PolaTabeli.
QString hhnn(const QDateTime &d)
{
    return d.isValid() ? d.time().toString(QStringLiteral("HH:mm")) : QString();
}

// An empty N field (no value to give).
const TWartoscDbf kPuste = QString();

// The one payment form of a document, or of several its cash one (else the first by id).
QString platnoscKon1(const char *dokid, const char *tabledok)
{
    return QStringLiteral("(select fp.typ, f.terminpl from fpldok f join formplat fp on fp.id = f.formaplid"
                          "  where f.dokid = %1 and f.tabledok = %2 order by (fp.typ = 1) desc, f.id limit 1)")
        .arg(QLatin1String(dokid), QLatin1String(tabledok));
}

// A document's positions with their goods and unit; fuel quantities in litres.
const char *const kPozycje =
    "select p.id as pdrid, coalesce(p.poztransakcid, 0) as poztransakcid, p.poztownazwa, t.indtow, m.nazwaskr as jm,"
    "       round(case when t.typpoztow = 1 then coalesce(p.ilosc, 0) / 100.0 else coalesce(p.ilosc, 0) end, 4) as ilosc,"
    "       coalesce(p.cenajed, 0) / 100.0 as cenajed, coalesce(p.vatsymbol, 0) as vatsymbol,"
    "       coalesce(p.vatwartproc, 0) as vatwartproc, coalesce(p.kwota, 0) / 100.0 as kwota, coalesce(p.dodid, 0) as dodid"
    "  from pozdokrozch p left join poztow t on t.id = p.poztowid left join miary m on m.id = p.jedsprzedid";

// Dividing by zero quantity gives zero here, so a position with no quantity gets purchase price 0
// and does not stop the run.
Currency podziel(Currency a, Currency b)
{
    return b == Currency() ? Currency() : a.dividedBy(b);
}

// Needed by cenaE, whose divisor is negative when a correction lowers the quantity.
Currency abs(Currency a)
{
    return a < Currency() ? -a : a;
}

} // namespace

TdmKon1::TdmKon1(const QSqlDatabase &db) : m_db(db) {}

TdmKon1::~TdmKon1() = default;

// Set the folder before RunExport or RunKontrah, since the paths are built from it on each use. A
// name without a closing slash gets one, so "out" becomes "out/".
void TdmKon1::SetDBFDir(const QString &dir)
{
    FDBFDir = dir;
    // An empty name, "." and ".." are kept as given, and a folder that already ends in either kind
    // of slash does not get a second one.
    if (!FDBFDir.isEmpty() && FDBFDir != QLatin1String(".") && FDBFDir != QLatin1String("..") &&
        !FDBFDir.endsWith(QLatin1Char('\\')) && !FDBFDir.endsWith(QLatin1Char('/')))
        FDBFDir += QLatin1Char('/');
}

// Turns the numeric document kind into the two-letter code that fits the TYPDOK fields. Kinds not
// listed give an empty string, and so does 0, which the queries put in place of a missing
// dotyczytypdok.
QString TdmKon1::KodTypuDok(qint64 rodzaj)
{
    switch (rodzaj) {
    case 1: return QStringLiteral("FV");
    case 2: return QStringLiteral("FU");
    case 3: return QStringLiteral("WZ");
    case 4: return QStringLiteral("RW");
    case 10: return QStringLiteral("KV");
    case 11: return QStringLiteral("KU");
    case 12: return QStringLiteral("PA");
    case 18: return QStringLiteral("RN");
    case 29: return QStringLiteral("KW");
    case 30: return QStringLiteral("KR");
    case 38: return QStringLiteral("WN");
    case 39: return QStringLiteral("KN");
    default: return {};
    }
}

// Gives the one-character SPOSZAP value. A type not listed comes out as a space, not as an empty
// string.
QString TdmKon1::LiteraZaplaty(qint64 typ)
{
    switch (typ) {
    case 1: return QStringLiteral("G");
    case 2: return QStringLiteral("P");
    case 4: return QStringLiteral("K");
    case 8: return QStringLiteral("C");
    default: return QStringLiteral(" ");
    }
}

// Rates are stored in hundredths of a percent, so 2300 gives 23. The division is on whole numbers
// and drops any fraction: 850 gives 8. For kZw the stored percentage is ignored and the answer is
// -1, which keeps those positions apart from a true 0 rate.
qint64 TdmKon1::StawkaVAT(qint64 symbol, qint64 procentSetne)
{
    return symbol == kZw ? -1 : procentSetne / 100;
}

// Field layouts by table prefix. The values handed to Dodaj carry no field names, so the order
// here and the order in each Dodaj call must match: a field added, moved or removed in one place
// needs the same change in the other. An unknown prefix gives an empty list, not an error.
const std::vector<TPoleDbf> &TdmKon1::PolaTabeli(const QString &prefiks)
{
    // Built once, on the first call, and kept until the program ends, so the returned references
    // stay valid for any caller.
    static const std::map<QString, std::vector<TPoleDbf>> tabele = [] {
        const TPoleDbf nrdok{"NRDOK", 'C', 10}, typdok{"TYPDOK", 'C', 2}, nazwa{"NAZWA", 'C', 30}, indtow{"INDTOW", 'C', 20},
            jm{"JM", 'C', 5}, ilosc{"ILOSC", 'N', 12, 2}, stawka{"STAWKAVAT", 'N', 3, 0}, brutto{"WARTBRUTTO", 'N', 12, 2},
            magazyn{"MAGAZYN", 'C', 20}, symbKontr{"SYMBKONTR", 'C', 10};
        // The layout shared by PZ and PN; ZK starts from a copy of it, so a change here reaches
        // all three tables and the three loops in zakupy.
        const std::vector<TPoleDbf> zakup = {nrdok, magazyn, {"DATAD", 'D', 8}, {"CZASD", 'C', 5}, {"NRFVD", 'C', 15}, nazwa, indtow, jm,
                                             ilosc, {"CENA", 'N', 12, 4}, stawka, {"WARTNETTO", 'N', 12, 4}, symbKontr,
                                             {"OPIS", 'C', 15}};
        std::vector<TPoleDbf> zk = zakup;
        // The two extra fields go straight after NRDOK, giving NRDOK, DONRDOK, DODATA, MAGAZYN and
        // so on. DODATA is a character field here but a date field in NK, which is why zakupy
        // passes an empty string for it.
        zk.insert(zk.begin() + 1, {{"DONRDOK", 'C', 10}, {"DODATA", 'C', 8}});
        return std::map<QString, std::vector<TPoleDbf>>{
            {QStringLiteral("EMISJE"),
             {{"NREMISJI", 'C', 6}, {"DATAOD", 'D', 8}, {"CZASOD", 'C', 5}, {"DATADO", 'D', 8}, {"CZASDO", 'C', 5}}},
            {QStringLiteral("NR"),
             {nrdok, typdok, {"DOTYPDOK", 'C', 2}, symbKontr, {"DATAWYST", 'D', 8}, {"CZASWYST", 'C', 5}, {"DATASPRZ", 'D', 8},
              {"CZASSPRZ", 'C', 5}, {"SPOSZAP", 'C', 1}, {"TERMZAP", 'N', 3, 0}, {"WARTBR", 'N', 12, 2}, {"NETTOZW", 'N', 12, 2},
              {"OPIS", 'C', 15}}},
            {QStringLiteral("PR"),
             {nrdok, typdok, {"DOTYPDOK", 'C', 2}, nazwa, indtow, jm, ilosc, {"CENASPRZ", 'N', 12, 2}, stawka, brutto, magazyn,
              {"CENAZ", 'N', 12, 4}}},
            {QStringLiteral("WP"), {{"WNRDOK", 'C', 10}, {"WTYPDOK", 'C', 2}, {"PNRDOK", 'C', 10}, {"PTYPDOK", 'C', 2}}},
            {QStringLiteral("AN"), {nrdok, typdok}},
            {QStringLiteral("NK"),
             {nrdok, typdok, {"DONRDOK", 'C', 10}, {"DODATA", 'D', 8}, symbKontr, {"DATAWYST", 'D', 8}, {"CZASWYST", 'C', 5},
              {"DATASPRZ", 'D', 8}, {"CZASSPRZ", 'C', 5}, {"SPOSZAP", 'C', 1}, {"TERMZAP", 'N', 3, 0}, {"WARTBR", 'N', 12, 2},
              {"NETTOZW", 'N', 12, 2}}},
            {QStringLiteral("PK"),
             {nrdok, typdok, {"DONRDOK", 'C', 10}, nazwa, indtow, jm, ilosc, {"CENA", 'N', 12, 2}, stawka, brutto,
              {"CENAZ", 'N', 12, 4}}},
            {QStringLiteral("KS"),
             {nrdok, typdok, {"DATA", 'D', 8}, {"CZAS", 'C', 5}, {"NRINWPOJ", 'C', 20}, {"NRREJPOJ", 'C', 10},
              {"STANLICZN", 'N', 12, 0}, {"NRKARTAPOJ", 'C', 20}, {"NRKIER", 'C', 20}, {"NAZWIMIEKI", 'C', 40},
              {"NRKARTAKIE", 'C', 20}, {"NRKARTADRO", 'C', 20}, {"DZIALSYMBO", 'C', 10}, {"DZIALNAZWA", 'C', 20}, nazwa, indtow, jm,
              ilosc, {"CENA", 'N', 12, 2}, stawka, brutto, magazyn}},
            {QStringLiteral("PV"),
             {{"DATASPRZ", 'D', 8}, {"CZASSPRZ", 'C', 5}, {"KASJER", 'C', 20}, {"NAZWA", 'C', 40}, {"ILOSC", 'N', 10, 0},
              {"WARTOSC", 'N', 12, 2}, {"NRPAR", 'N', 12, 0}, {"RABAT", 'N', 12, 2}, {"VAT", 'N', 5, 0}, {"CENA", 'C', 12},
              {"GRUPA", 'C', 20}}},
            {QStringLiteral("PZ"), zakup},
            {QStringLiteral("PN"), zakup},
            {QStringLiteral("ZK"), zk},
            {QStringLiteral("KA"), {nrdok, typdok, {"NRKP", 'C', 10}, {"KWOTA", 'N', 12, 2}}},
            {QStringLiteral("KONTR"),
             {{"SYMBOL", 'C', 10}, {"NAZWASKR", 'C', 40}, {"NAZWA", 'C', 120}, {"ULICA", 'C', 30}, {"MIASTO", 'C', 20},
              {"KOD", 'C', 6}, {"NAZWABANK", 'C', 40}, {"NRKONTO", 'C', 30}, {"REGON", 'C', 11}, {"NIP", 'C', 13}}},
        };
    }();
    // Has static life because the function returns a reference; a local empty vector would be gone
    // by the time the caller looked at it.
    static const std::vector<TPoleDbf> brak;
    const auto it = tabele.find(prefiks);
    return it == tabele.end() ? brak : it->second;
}

// EMISJE has one fixed name because it lists all emissions; the other tables carry the emission
// number. With number 0012, NR becomes NR0012.DBF. RunExport calls this again when it cleans up,
// so the folder and FNrEmisji must not change during a run, or the wrong files would be removed.
QString TdmKon1::PlikTabeli(const QString &prefiks) const
{
    const QString nazwa = prefiks == QLatin1String("EMISJE") ? QStringLiteral("EMISJE.DBF") : prefiks + FNrEmisji + QStringLiteral(".DBF");
    return SciezkaWFolderze(FDBFDir, nazwa);
}

// Stores the table under its prefix, where tabela looks it up. Opening the same prefix again
// replaces the earlier object.
void TdmKon1::otworz(const char *prefiks)
{
    const QString p = QString::fromLatin1(prefiks);
    m_tabele[p] = std::make_unique<TZapisDbf>(PlikTabeli(p), PolaTabeli(p));
}

// Uses at(), so asking for a table that otworz has not opened throws std::out_of_range and creates
// no empty entry. The reference holds until m_tabele is cleared at the end of the run.
TZapisDbf &TdmKon1::tabela(const char *prefiks)
{
    return *m_tabele.at(QString::fromLatin1(prefiks));
}

void TdmKon1::RunExport()
{
    try {
        // All tables are opened before any data is read, so a period with no documents still goes
        // through the same opening and closing for each of them.
        for (const char *t : kTabeleRunu)
            otworz(t);
        emisje();
        // Must come before zakupy and kasa: the call to okres inside it is what fills DataOd and
        // DataDo for them.
        sprzedaz();
        zakupy();
        kasa();
        // Tables are closed explicitly inside the try block, so an exception thrown while closing
        // still leads to the clean-up below. The map runs in order of prefix, not in the order of
        // opening.
        for (auto &[p, t] : m_tabele)
            t->Zamknij();
        m_tabele.clear();
    } catch (...) {
        // The table objects have to go before the files are removed, because Windows normally
        // refuses to delete a file that is still open.
        m_tabele.clear();
        // sprzedaz drops WartZak itself on success; when an exception cuts it short, this does so
        // instead.
        WartZak.reset();
        // Every table of the emission goes, the sale lines too: a run that
        // failed leaves nothing to be taken for a whole emission.
        for (const char *t : kTabeleRunu)
            QFile::remove(PlikTabeli(QString::fromLatin1(t)));
        // Passes the original exception on, so the caller learns that the run failed and why.
        throw;
    }
}

// Uses its own local table and no period, so it can run without RunExport and leaves m_tabele
// alone. The file name still contains the emission number.
void TdmKon1::RunKontrah()
{
    // Worked out before the try block so that the handler can use the same path.
    const QString plik = PlikTabeli(QStringLiteral("KONTR"));
    try {
        TZapisDbf t(plik, PolaTabeli(QStringLiteral("KONTR")));
        db::SqlQuery q(m_db, QStringLiteral(
            "select k.logo, k.nazwaskr, k.nazwa, k.ulicanumer, k.miejscowosc, k.kodpoczt, b.nazwa as nazwabank, k.konto, k.regon, k.nip"
            "  from kontrahent k left join bank b on b.id = k.bankid order by k.id"));
        // The left join keeps contractors with no bank; their NAZWABANK has no value to show.
        q.run();
        while (q.next())
            t.Dodaj({q.text(QStringLiteral("logo")), q.text(QStringLiteral("nazwaskr")), q.text(QStringLiteral("nazwa")),
                     q.text(QStringLiteral("ulicanumer")), q.text(QStringLiteral("miejscowosc")), q.text(QStringLiteral("kodpoczt")),
                     q.text(QStringLiteral("nazwabank")), q.text(QStringLiteral("konto")), q.text(QStringLiteral("regon")),
                     q.text(QStringLiteral("nip"))});
        t.Zamknij();
    } catch (...) {
        // The table object was local to the try block and is already destroyed here, so the partly
        // written file is no longer held open by it when it is removed.
        QFile::remove(plik);
        throw;
    }
}

// Every row: the comparison with the last emission's setting, a date read
// as a whole number, never held back a row.
void TdmKon1::emisje()
{
    db::SqlQuery q(m_db, QStringLiteral("select nr_emisji, data_od, data_do from emisje order by emisje_id"));
    q.run();
    // Only the write sits inside the try block. A failed query, or an exception not derived from
    // std::runtime_error, such as the std::out_of_range from tabela, still ends the whole run.
    while (q.next()) {
        const QDateTime od = q.dateTime(QStringLiteral("data_od")), do_ = q.dateTime(QStringLiteral("data_do"));
        try {
            tabela("EMISJE").Dodaj({q.text(QStringLiteral("nr_emisji")), od.date(), hhnn(od), do_.date(), hhnn(do_)});
        } catch (const std::runtime_error &e) {
            // A row that cannot be written is skipped; the rest still go.
            WriteLogDays(QStringLiteral("EmisjeKontur1.log"), QString::fromUtf8(e.what()), 30);
        }
    }
}

// Loads the period of the emission named by FNrEmisji. If a number occurs more than once, the row
// with the highest emisje_id wins. With no matching row, DataOd and DataDo keep the values they
// had.
void TdmKon1::okres()
{
    db::SqlQuery q(m_db, QStringLiteral("select data_od, data_do from emisje where nr_emisji = :nr order by emisje_id desc limit 1"));
    q.bind(QStringLiteral(":nr"), FNrEmisji);
    q.run();
    if (q.next()) {
        DataOd = q.dateTime(QStringLiteral("data_od"));
        DataDo = q.dateTime(QStringLiteral("data_do"));
    }
}

// --- Sales -------------------------------------------------------------------

// The purchase value of a document's position made from receipts or delivery
// notes: the positions it was made from (REFDOK), a note's only while no
// correction of the note is dated on or before the invoice.
Currency TdmKon1::wartoscPierwotnych(qint32 pdrid, qint64 dotyczyTypDok, const QDateTime &dataFaktury)
{
    // Each row is one source position, with its stock transaction and a flag saying whether its
    // document has a correction of kind 29 dated no later than dataFaktury. The flag is worked out
    // per source document, so one corrected delivery note does not affect the others behind the
    // same invoice.
    db::SqlQuery q(m_db, QStringLiteral(
        "select coalesce(p.poztransakcid, 0) as trid,"
        "       exists (select 1 from nagldokrozch k where k.typdok = :wzk and k.dotyczydokid = p.nagldokrozchid"
        "                  and k.data <= :data) as skorygowana"
        "  from refdok r join pozdokrozch p on p.id = r.id_recdotyczy"
        " where r.id_rec = :pdrid and r.id_typ = :typ and r.id_typdotyczy = :typ2"));
    q.bind(QStringLiteral(":wzk"), 29).bind(QStringLiteral(":data"), dataFaktury).bind(QStringLiteral(":pdrid"), pdrid);
    q.bind(QStringLiteral(":typ"), 9).bind(QStringLiteral(":typ2"), 9);
    q.run();
    Currency w;
    while (q.next()) {
        // The flag counts only for sources of kind 3. For receipts, kind 12, the positions are
        // added whatever it says.
        if (dotyczyTypDok == 3 && q.value(QStringLiteral("skorygowana")).toBool())
            continue;
        const qint32 tr = qint32(q.integer(QStringLiteral("trid")));
        // A missing transaction was turned into 0 in the query, so this skips positions with no
        // stock movement to value.
        if (tr >= 1)
            w += WartZak->GetWartZak4PozTrSprz(tr);
    }
    // Zero when there are no source positions or all were skipped. Two sources worth 12.00 and
    // 8.00 give 20.00, which cenaA then divides by the quantity of the invoice position.
    return w;
}

// Purchase price per unit. A position with its own stock transaction is valued from that;
// otherwise the value comes from the positions it was made from. A value of 20.00 over a quantity
// of 4 gives 5.00, and a zero quantity gives 0. WartZak must exist, so this can be called only
// while sprzedaz is running.
Currency TdmKon1::cenaA(qint32 pdrid, qint32 trid, Currency ilosc, qint64 dotyczyTypDok, const QDateTime &dataFaktury)
{
    if (trid >= 1)
        return podziel(WartZak->GetWartZak4PozTrSprz(trid), ilosc);
    return podziel(wartoscPierwotnych(pdrid, dotyczyTypDok, dataFaktury), ilosc);
}

void TdmKon1::sprzedaz()
{
    okres();
    // One object serves the whole sales section, since cenaA, cenaE, wartoscPierwotnych and
    // paragony all use it. It has to be created before the first document is handled.
    WartZak = std::make_unique<sales::TdmWartZak>(m_db);
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.id, d.nrdok, d.typdok, coalesce(d.dotyczydokid, 0) as dotyczydokid, coalesce(d.dotyczytypdok, 0) as dotyczytypdok,"
        "       coalesce(d.standokumentu, 0) as standokumentu, d.data as datawyst, d.datasprzedazy as datasprz,"
        "       coalesce(d.razemwartosc, 0) / 100.0 as razemwartosc, d.nrkartakierowca, d.nrkartaauto,"
        "       coalesce(d.licznikkm, 0) as licznikkm, k.logo, pl.typ as sposzap, coalesce(pl.terminpl, 0) as termzap,"
        "       dz.nr as dzialsymb, dz.nazwa as dzialnazwa, a.nrrej, a.nrinw,"
        "       coalesce(kr.nazwisko, '') || ' ' || coalesce(kr.imie, '') as kiernazwimie, kr.nrewid,"
        "       coalesce(dd.uwagi, '') as opis, coalesce(d.idkierowca, 0) as idkierowca, coalesce(d.idauto, 0) as idauto"
        "  from nagldokrozch d"
        "  left join kontrahent k on k.id = d.kontrahid"
        "  left join lateral %1 pl on true"
        "  left join bodzial dz on dz.id = d.kontoid"
        "  left join auto a on a.id = d.idauto"
        "  left join bokierowca kr on kr.id = d.idkierowca"
        "  left join dodnagrozch dd on dd.id = d.dodid"
        " where d.data between :od and :do and coalesce(d.nrdok, '') <> ''"
        " order by d.data, d.id").arg(platnoscKon1("d.id", "18")));
    // Both ends of the period are included. Documents with no number are left out, while the left
    // joins keep those without a contractor, payment, driver or vehicle.
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    q.run();
    while (q.next())
        dokument(q);
    // Receipts and the PV lines have queries of their own, but paragony still needs WartZak, so
    // the reset comes after both.
    paragony();
    pv();
    WartZak.reset();
}

// Writes one document header with its positions and takes one of three paths: AN alone, PK rows
// with an NK header, or PR rows with an NR header plus KS and WP where they apply. The query
// passed in stays on the caller's current row and must not be moved here.
void TdmKon1::dokument(db::SqlQuery &q)
{
    const qint32 id = qint32(q.integer(QStringLiteral("id")));
    const qint64 rodzaj = q.integer(QStringLiteral("typdok"));
    const QString nrDok = q.text(QStringLiteral("nrdok"));
    const QString kod = KodTypuDok(rodzaj);
    // With the lowest state bit set, the document is recorded only in AN and its positions are
    // never read. AN receives the kind as a number, where the other sales tables receive the code
    // from KodTypuDok.
    if (q.integer(QStringLiteral("standokumentu")) & 1) {
        tabela("AN").Dodaj({nrDok, QString::number(rodzaj)});
        return;
    }
    const QDateTime wyst = q.dateTime(QStringLiteral("datawyst")), sprz = q.dateTime(QStringLiteral("datasprz"));
    const qint64 dotyczyTyp = q.integer(QStringLiteral("dotyczytypdok"));
    db::SqlQuery poz(m_db, QLatin1String(kPozycje) + QStringLiteral(" where p.nagldokrozchid = :id order by p.lp, p.id"));
    poz.bind(QStringLiteral(":id"), id);
    poz.run();
    // Only these kinds are written as changes against an earlier document. All others take the
    // ordinary path below.
    const bool korekta = rodzaj == 10 || rodzaj == 29 || rodzaj == 30;
    // Sum of the kZw amounts, gathered while the positions are read. That is why the NK and NR
    // headers are written after their positions.
    Currency zw;
    if (korekta) {
        db::SqlQuery pop(m_db, QStringLiteral("select nrdok, data, coalesce(razemwartosc, 0) / 100.0 as razemwartosc from nagldokrozch where id = :id"));
        pop.bind(QStringLiteral(":id"), qint32(q.integer(QStringLiteral("dotyczydokid"))));
        pop.run();
        // The corrected document may be absent. NK then gets no number or date for it, and the
        // full total of the correction instead of a difference.
        const bool jest = pop.next();
        // Prepared once and bound again for each position; dodid on the correction's position
        // holds the id of the position it corrects.
        db::SqlQuery korygowana(m_db, QLatin1String(kPozycje) + QStringLiteral(" where p.id = :id"));
        while (poz.next()) {
            korygowana.bind(QStringLiteral(":id"), qint32(poz.integer(QStringLiteral("dodid"))));
            korygowana.run();
            const bool ma = korygowana.next();
            // A position with nothing to compare against is treated as having been zero before, so
            // its whole quantity, price and amount count as the change.
            auto przed = [&](const char *k) { return ma ? korygowana.currency(QString::fromLatin1(k)) : Currency(); };
            const Currency ilosc = poz.currency(QStringLiteral("ilosc")), cena = poz.currency(QStringLiteral("cenajed"));
            // The amount is always the plain difference, even when it is zero. Going from 10
            // pieces at 5.00 to 7 gives 35.00 - 50.00 = -15.00.
            const Currency roznica = poz.currency(QStringLiteral("kwota")) - przed("kwota");
            if (poz.integer(QStringLiteral("vatsymbol")) == kZw)
                zw += roznica;
            // Quantity and price are written as a change only if they changed; otherwise the full
            // figure is written, not 0. For 10 pieces at 5.00 lowered to 7, the row shows quantity
            // -3, price 5.00 and amount -15.00. CENAZ comes from cenaE, which needs the
            // correction's full quantity and not this difference.
            tabela("PK").Dodaj({nrDok, kod, QString(), poz.text(QStringLiteral("poztownazwa")), poz.text(QStringLiteral("indtow")),
                                poz.text(QStringLiteral("jm")), ilosc != przed("ilosc") ? ilosc - przed("ilosc") : ilosc,
                                cena != przed("cenajed") ? cena - przed("cenajed") : cena,
                                StawkaVAT(poz.integer(QStringLiteral("vatsymbol")), poz.integer(QStringLiteral("vatwartproc"))), roznica,
                                cenaE(qint32(poz.integer(QStringLiteral("dodid"))), ilosc, rodzaj, dotyczyTyp, wyst)});
        }
        tabela("NK").Dodaj({nrDok, kod, jest ? pop.text(QStringLiteral("nrdok")) : QString(),
                            jest ? pop.dateTime(QStringLiteral("data")).date() : QDate(), q.text(QStringLiteral("logo")), wyst.date(),
                            hhnn(wyst), sprz.date(), hhnn(sprz), LiteraZaplaty(q.integer(QStringLiteral("sposzap"))),
                            q.integer(QStringLiteral("termzap")),
                            q.currency(QStringLiteral("razemwartosc")) - (jest ? pop.currency(QStringLiteral("razemwartosc")) : Currency()),
                            zw});
        return;
    }
    // Kinds 3 and 4 get a space whatever they refer to. For the rest this is the code of the
    // document they were made from, or empty when there is none.
    const QString doTyp = rodzaj == 3 || rodzaj == 4 ? QStringLiteral(" ") : KodTypuDok(dotyczyTyp);
    // A driver or a vehicle is enough for KS rows, which repeat the position together with the
    // vehicle, card and department details of the header.
    const bool flota = q.integer(QStringLiteral("idkierowca")) != 0 || q.integer(QStringLiteral("idauto")) != 0;
    // KS rows are collected during the single pass over the positions and written once the NR
    // header is out.
    std::vector<W> ks;
    while (poz.next()) {
        const Currency ilosc = poz.currency(QStringLiteral("ilosc")), kwota = poz.currency(QStringLiteral("kwota"));
        const qint64 stawka = StawkaVAT(poz.integer(QStringLiteral("vatsymbol")), poz.integer(QStringLiteral("vatwartproc")));
        if (poz.integer(QStringLiteral("vatsymbol")) == kZw)
            zw += kwota;
        const qint32 pdrid = qint32(poz.integer(QStringLiteral("pdrid"))), trid = qint32(poz.integer(QStringLiteral("poztransakcid")));
        // A purchase price is worked out only where there is a basis for it: a stock transaction
        // of its own, or receipts (12) or delivery notes (3) as the source. Otherwise CENAZ is
        // left empty through kPuste, which keeps "no price" apart from a price of 0.
        const bool zCena = trid >= 1 || dotyczyTyp == 12 || dotyczyTyp == 3;
        tabela("PR").Dodaj({nrDok, kod, doTyp, poz.text(QStringLiteral("poztownazwa")), poz.text(QStringLiteral("indtow")),
                            poz.text(QStringLiteral("jm")), ilosc, poz.currency(QStringLiteral("cenajed")), stawka, kwota, QStringLiteral(" "),
                            zCena ? TWartoscDbf(cenaA(pdrid, trid, ilosc, dotyczyTyp, wyst)) : kPuste});
        if (flota)
            ks.push_back({nrDok, kod, wyst.date(), hhnn(wyst), q.text(QStringLiteral("nrinw")), q.text(QStringLiteral("nrrej")),
                          q.integer(QStringLiteral("licznikkm")), q.text(QStringLiteral("nrkartaauto")), q.text(QStringLiteral("nrewid")),
                          q.text(QStringLiteral("kiernazwimie")), q.text(QStringLiteral("nrkartakierowca")), QStringLiteral(" "),
                          q.text(QStringLiteral("dzialsymb")), q.text(QStringLiteral("dzialnazwa")), poz.text(QStringLiteral("poztownazwa")),
                          poz.text(QStringLiteral("indtow")), poz.text(QStringLiteral("jm")), ilosc, poz.currency(QStringLiteral("cenajed")),
                          stawka, kwota, QStringLiteral(" ")});
    }
    tabela("NR").Dodaj({nrDok, kod, doTyp, q.text(QStringLiteral("logo")), wyst.date(), hhnn(wyst), sprz.date(), hhnn(sprz),
                        LiteraZaplaty(q.integer(QStringLiteral("sposzap"))), q.integer(QStringLiteral("termzap")),
                        q.currency(QStringLiteral("razemwartosc")), zw, q.text(QStringLiteral("opis"))});
    for (const W &w : ks)
        tabela("KS").Dodaj(w);
    // WP links the document to each delivery note or receipt it was made from, one row per source.
    // The two kinds are linked differently: notes point back through dotyczydokid, receipt lines
    // through dokwtornyid.
    if (dotyczyTyp == 3 || dotyczyTyp == 12) {
        // A receipt has one poztrsprz line per item, so distinct reduces them to one row per
        // receipt. The bare numer is selected next to its text form because SQL allows ordering a
        // distinct result only by selected columns, and it sorts by number, with 9 before 10.
        db::SqlQuery wp(m_db, dotyczyTyp == 3
                                  ? QStringLiteral("select nrdok as nr from nagldokrozch where typdok = 3 and dotyczydokid = :id order by data, id")
                                  : QStringLiteral("select distinct numer::text as nr, numer from poztrsprz where typdok = 12 and dokwtornyid = :id"
                                                   " order by numer"));
        wp.bind(QStringLiteral(":id"), id);
        wp.run();
        while (wp.next())
            tabela("WP").Dodaj({nrDok, kod, wp.text(QStringLiteral("nr")), dotyczyTyp == 3 ? QStringLiteral("WZ") : QStringLiteral("PA")});
    }
}

// Rule E: the corrected position's purchase value over the quantity the
// correction changed (or, unchanged, over the correction's quantity).
Currency TdmKon1::cenaE(qint32 pdrKorId, Currency ilosc, qint64 rodzaj, qint64 dotyczyTypDok, const QDateTime &dataKorekty)
{
    // Reads the corrected position again for its stock transaction and its quantity, in litres for
    // fuel, to match the quantity passed in from kPozycje.
    db::SqlQuery q(m_db, QStringLiteral(
        "select coalesce(p.poztransakcid, 0) as trid,"
        "       round(case when t.typpoztow = 1 then coalesce(p.ilosc, 0) / 100.0 else coalesce(p.ilosc, 0) end, 4) as ilosc"
        "  from pozdokrozch p left join poztow t on t.id = p.poztowid where p.id = :id"));
    q.bind(QStringLiteral(":id"), pdrKorId);
    q.run();
    Currency wartosc, roznica;
    if (q.next()) {
        const qint32 tr = qint32(q.integer(QStringLiteral("trid")));
        // The position's own transaction comes first. The source positions are used only for kind
        // 10 corrections whose dotyczytypdok is 12 or 3. In other cases both figures stay zero and
        // the price is 0.
        if (tr >= 1) {
            wartosc = WartZak->GetWartZak4PozTrSprz(tr);
            roznica = ilosc - q.currency(QStringLiteral("ilosc"));
        } else if (rodzaj == 10 && (dotyczyTypDok == 12 || dotyczyTypDok == 3)) {
            wartosc = wartoscPierwotnych(pdrKorId, dotyczyTypDok, dataKorekty);
            roznica = ilosc - q.currency(QStringLiteral("ilosc"));
        }
    }
    // With a purchase value of 30.00 and a quantity corrected from 10 to 7, the change is -3 and
    // the price is 30.00 / -3, made positive: 10.00. With the quantity unchanged, the value is
    // divided by the full quantity instead, and podziel covers a quantity of 0.
    if (roznica != Currency())
        return abs(wartosc.dividedBy(roznica));
    return abs(podziel(wartosc, ilosc));
}

// Receipts: one header per receipt, time and payment; their positions of that time.
void TdmKon1::paragony()
{
    // Receipts have no nagldokrozch header here, so their totals are summed from the positions.
    // Payment is part of the grouping and is looked up through p.nagltrid. The sum for vatsymbol
    // 64 yields null when there is no such position, which coalesce turns into 0.
    db::SqlQuery q(m_db, QStringLiteral(
        "select s.numer, s.data, pl.typ as sposzap,"
        "       round(coalesce(sum(case when p.vatsymbol = 64 then p.kwota end), 0) / 100.0, 4) as nettozw,"
        "       round(coalesce(sum(p.kwota), 0) / 100.0, 4) as brutto"
        "  from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id"
        "  left join lateral %1 pl on true"
        " where s.typdok = 12 and s.data between :od and :do"
        " group by s.numer, s.data, pl.typ order by s.numer, s.data").arg(platnoscKon1("p.nagltrid", "104")));
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    q.run();
    // The added join relies on the aliases p, t and m inside kPozycje, so s must stay unused
    // there. The query is prepared once and bound again for each header.
    db::SqlQuery poz(m_db, QLatin1String(kPozycje) + QStringLiteral(
        " join poztrsprz s on s.id = p.poztransakcid where s.typdok = 12 and s.numer = :numer and s.data = :data order by p.id"));
    while (q.next()) {
        const QString numer = q.text(QStringLiteral("numer"));
        const QDateTime data = q.dateTime(QStringLiteral("data"));
        // A receipt has a single time, so it fills both the issue and the sale fields. There is no
        // contractor, source document or description, which are written as spaces, and the payment
        // term is 0.
        tabela("NR").Dodaj({numer, QStringLiteral("PA"), QStringLiteral(" "), QStringLiteral(" "), data.date(), hhnn(data), data.date(),
                            hhnn(data), LiteraZaplaty(q.integer(QStringLiteral("sposzap"))), qint64(0),
                            q.currency(QStringLiteral("brutto")), q.currency(QStringLiteral("nettozw")), QStringLiteral(" ")});
        // Number and time are matched together, because the header query also treats the same
        // number at another time as a separate receipt.
        poz.bind(QStringLiteral(":numer"), qint32(q.integer(QStringLiteral("numer")))).bind(QStringLiteral(":data"), data);
        poz.run();
        while (poz.next()) {
            const Currency ilosc = poz.currency(QStringLiteral("ilosc"));
            const qint32 trid = qint32(poz.integer(QStringLiteral("poztransakcid")));
            tabela("PR").Dodaj({numer, QStringLiteral("PA"), QStringLiteral(" "), poz.text(QStringLiteral("poztownazwa")),
                                poz.text(QStringLiteral("indtow")), poz.text(QStringLiteral("jm")), ilosc, poz.currency(QStringLiteral("cenajed")),
                                StawkaVAT(poz.integer(QStringLiteral("vatsymbol")), poz.integer(QStringLiteral("vatwartproc"))),
                                poz.currency(QStringLiteral("kwota")), QStringLiteral(" "),
                                trid >= 1 ? TWartoscDbf(podziel(WartZak->GetWartZak4PozTrSprz(trid), ilosc)) : kPuste});
        }
    }
}

// The sale lines with their cashier and goods group: till lines, invoices'
// positions, corrections' differences and returns negated.
void TdmKon1::pv()
{
    // All three queries below write to this one table, so its rows come in three blocks, each
    // sorted by date, and not in date order overall.
    TZapisDbf &t = tabela("PV");
    // Puts the columns common to the three queries in the PV order, so each of them must select
    // data, kasjer, nazwa, nrpar, vat and grupa under exactly these names. The quantity is rounded
    // to a whole number because ILOSC has no decimals here. The price is text, in hundredths as
    // stored: 4.99 appears as 499.
    auto wiersz = [&](const db::SqlQuery &q, Currency ilosc, Currency wartosc, Currency rabat, const QString &cena) {
        const QDateTime d = q.dateTime(QStringLiteral("data"));
        t.Dodaj({d.date(), hhnn(d), q.text(QStringLiteral("kasjer")), q.text(QStringLiteral("nazwa")), RoundCurrDec(0, ilosc), wartosc,
                 q.integer(QStringLiteral("nrpar")), rabat, q.integer(QStringLiteral("vat")), cena, q.text(QStringLiteral("grupa"))});
    };
    // These two SQL pieces take the alias of the position table as their argument. The quantity
    // piece tests t.typpoztow, so it works only in a query that also contains the goods join.
    const QString towar = QStringLiteral(" left join poztow t on t.id = %1.poztowid left join grupypoztow g on g.id = t.grupaid");
    const QString ilosc = QStringLiteral("round(case when t.typpoztow = 1 then coalesce(%1.ilosc, 0) / 100.0 else coalesce(%1.ilosc, 0) end, 4)");
    db::SqlQuery s(m_db, QStringLiteral(
        "select s.data, u.nazwisko as kasjer, t.nazwa, %1 as ilosc, coalesce(s.numer, 0) as nrpar,"
        "       coalesce(s.rabatwartosc, 0) as rabat, coalesce(s.vatwartproc, 0) as vat, coalesce(s.cenajedn, 0) as cena, g.nazwa as grupa"
        "  from poztrsprz s left join uzytkownik u on u.id = s.uzytkownikid %2"
        " where s.typdok in (12, 31) and s.data between :od and :do order by s.data, s.id")
                         .arg(ilosc.arg(QLatin1String("s")), towar.arg(QLatin1String("s"))));
    s.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    s.run();
    while (s.next()) {
        // The value is worked out from the unrounded quantity and rounded to 2 decimals: a stored
        // price of 499 times 2 gives 9.98. The discount is passed on as stored, without dividing
        // by 100.
        const Currency q = s.currency(QStringLiteral("ilosc"));
        wiersz(s, q, Currency::fromHundredths(s.integer(QStringLiteral("cena"))).multipliedBy(q, 2),
               Currency::fromInt(s.integer(QStringLiteral("rabat"))), s.text(QStringLiteral("cena")));
    }
    // Invoices that refer to another document are left out: the lines of one made from receipts
    // already came in through the till query above. The period is tested against d.data, while the
    // date written to the row is datasprzedazy.
    db::SqlQuery f(m_db, QStringLiteral(
        "select d.datasprzedazy as data, u.nazwisko as kasjer, t.nazwa, %1 as ilosc, coalesce(d.nrtransakcji, 0) as nrpar,"
        "       coalesce(p.kwota, 0) / 100.0 as kwota, coalesce(p.rabatwartosc, 0) as rabat, coalesce(p.vatwartproc, 0) as vat,"
        "       coalesce(p.cenajed, 0) as cena, g.nazwa as grupa"
        "  from nagldokrozch d join pozdokrozch p on p.nagldokrozchid = d.id left join uzytkownik u on u.id = d.uzytkownikid %2"
        " where d.typdok = 1 and coalesce(d.dotyczytypdok, 0) = 0 and d.data between :od and :do order by d.data, d.id, p.lp, p.id")
                         .arg(ilosc.arg(QLatin1String("p")), towar.arg(QLatin1String("p"))));
    f.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    f.run();
    while (f.next())
        wiersz(f, f.currency(QStringLiteral("ilosc")), f.currency(QStringLiteral("kwota")), Currency::fromInt(f.integer(QStringLiteral("rabat"))),
               f.text(QStringLiteral("cena")));
    // Kind 10: a correction's position against the one it points to; kind 17: the return's own, negated.
    db::SqlQuery k(m_db, QStringLiteral(
        "select d.typdok, d.data, u.nazwisko as kasjer, t.nazwa, coalesce(d.nrtransakcji, 0) as nrpar,"
        "       %1 as ilosc, coalesce(p.kwota, 0) / 100.0 as kwota, coalesce(p.rabatwartosc, 0) as rabat,"
        "       coalesce(p.vatwartproc, 0) as vat, coalesce(p.cenajed, 0) as cena, g.nazwa as grupa,"
        "       %3 as iloscp, coalesce(o.kwota, 0) / 100.0 as kwotap, coalesce(o.rabatwartosc, 0) as rabatp, coalesce(o.cenajed, 0) as cenap"
        "  from nagldokrozch d join pozdokrozch p on p.nagldokrozchid = d.id"
        "  left join pozdokrozch o on d.typdok = 10 and o.id = p.dotyczypozid and o.nagldokrozchid = d.dotyczydokid"
        "  left join uzytkownik u on u.id = d.uzytkownikid %2"
        " where d.typdok in (10, 17) and coalesce(d.dotyczytypdok, 0) = 0 and d.data between :od and :do"
        "   and (d.typdok = 17 or o.id is not null)"
        " order by d.data, d.id, p.lp, p.id")
                         .arg(ilosc.arg(QLatin1String("p")), towar.arg(QLatin1String("p")), ilosc.arg(QLatin1String("o"))));
    // In the query above, the test for kind 10 sits in the join condition, so returns of kind 17
    // are kept although they have no earlier position. The final condition then drops kind 10
    // positions whose counterpart is not found in the corrected document. The earlier quantity is
    // converted to litres by the goods type of the correction's own position.
    k.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    k.run();
    // A changed figure gives the difference and an unchanged one gives the full figure: 5 to 3
    // gives -2, while 5 to 5 gives 5. The price and discount below follow the same rule on whole
    // numbers.
    auto zmiana = [](Currency po, Currency przed) { return po == przed ? po : po - przed; };
    while (k.next()) {
        const Currency q = k.currency(QStringLiteral("ilosc")), kwota = k.currency(QStringLiteral("kwota"));
        const qint64 cena = k.integer(QStringLiteral("cena")), rabat = k.integer(QStringLiteral("rabat"));
        // A return has no earlier position to compare with. Its quantity and value change sign, so
        // 2 pieces for 10.00 become -2 and -10.00, while the price and discount keep theirs.
        if (k.integer(QStringLiteral("typdok")) == 17) {
            wiersz(k, -q, -kwota, Currency::fromInt(rabat), QString::number(cena));
            continue;
        }
        const qint64 cenaP = k.integer(QStringLiteral("cenap")), rabatP = k.integer(QStringLiteral("rabatp"));
        wiersz(k, zmiana(q, k.currency(QStringLiteral("iloscp"))), zmiana(kwota, k.currency(QStringLiteral("kwotap"))),
               Currency::fromInt(rabat == rabatP ? rabat : rabat - rabatP), QString::number(cena == cenaP ? cena : cena - cenaP));
    }
}

// --- Purchases ---------------------------------------------------------------

// Receipts of goods and internal receipts, a row per stock batch of each
// position; corrections a row per batch of each position they correct.
void TdmKon1::zakupy()
{
    // Fuel quantities are held in hundredths of a litre.
    const char *wLitrach = "(case when t.typpoztow = 1 then 100.0 else 1 end)";
    // Shared by the PZ and PN queries. The inner join to pozmag is what gives one row per stock
    // batch, and a position without a batch gives none. Both queries depend on the aliases d, p,
    // m, t, jz, mg and k defined here.
    const QString zrodlo = QStringLiteral(
        "  from nagldokprzych d join pozdokprzych p on p.nagldokprzychid = d.id join pozmag m on m.pozdokprzychid = p.id"
        "  left join poztow t on t.id = p.poztowid left join miary jz on jz.id = p.jedzakupuid"
        "  left join magazyny mg on mg.id = m.magazynid left join kontrahent k on k.id = d.kontrahid");
    // The batch is held in sale units, so the ratio of ilosc to iloscsprz turns it into purchase
    // units: 200 against 100 gives 2, and a batch of 40 becomes 80. For fuel, a batch of 250000 at
    // a ratio of 1 becomes 2500 litres. If the position was corrected, the price and net value
    // come from its earliest correction, which holds the figures from before it. Its cenazakupu is
    // used as it stands, while cenajed is in hundredths.
    db::SqlQuery pz(m_db, QStringLiteral(
        "select d.nrdok, d.datawystdokzak as data, d.odbiorcadok as nrfvd, t.nazwa, t.indtow, coalesce(p.vatsymbol, 0) as vatsymbol,"
        "       coalesce(p.vatprocent, 0) as vatprocent, jz.nazwaskr as jmzak, mg.nazwa as magazyn, k.logo as symbkontr,"
        "       round(coalesce(p.ilosc / nullif(p.iloscsprz, 0), 0) * m.iloscpoczatkowa / %1, 4) as ilosczak,"
        "       round(case when kor.pozdokprzychid is null then"
        "               case when coalesce(p.ilosc, 0) = 0 then coalesce(p.cenajed, 0) / 100.0 else p.zakupnetto / (p.ilosc / %1) end"
        "             else case when coalesce(p.ilosc, 0) = 0 then kor.cenazakupu else kor.zakupnetto / (p.ilosc / %1) end end, 4) as cenazak,"
        "       round(case when kor.pozdokprzychid is null then"
        "               case when coalesce(p.iloscsprz, 0) = 0 then coalesce(p.cenajed, 0) / 100.0 else p.zakupnetto / (p.iloscsprz / %1) end"
        "             else case when coalesce(p.iloscsprz, 0) = 0 then kor.cenazakupu else kor.zakupnetto / (p.iloscsprz / %1) end end"
        "             * m.iloscpoczatkowa / %1, 4) as wartnetto"
        " %2"
        "  left join lateral (select k1.pozdokprzychid, k1.cenazakupu, k1.zakupnetto from pozkorprzych k1"
        "                       join naglkorprzych n1 on n1.naglkorprzychid = k1.naglkorprzychid"
        "                      where k1.pozdokprzychid = p.id order by n1.data, n1.naglkorprzychid limit 1) kor on true"
        " where d.typdok = 5 and d.data between :od and :do order by d.data, d.id, p.lp, p.id, m.id")
                          .arg(QLatin1String(wLitrach), zrodlo));
    pz.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    pz.run();
    while (pz.next()) {
        const QDateTime d = pz.dateTime(QStringLiteral("data"));
        // PZ gives the warehouse and leaves OPIS empty; PN below does the reverse. Both must still
        // pass a value in each place because they share one layout.
        tabela("PZ").Dodaj({pz.text(QStringLiteral("nrdok")), pz.text(QStringLiteral("magazyn")), d.date(), hhnn(d),
                            pz.text(QStringLiteral("nrfvd")), pz.text(QStringLiteral("nazwa")), pz.text(QStringLiteral("indtow")),
                            pz.text(QStringLiteral("jmzak")), pz.currency(QStringLiteral("ilosczak")), pz.currency(QStringLiteral("cenazak")),
                            StawkaVAT(pz.integer(QStringLiteral("vatsymbol")), pz.integer(QStringLiteral("vatprocent"))),
                            pz.currency(QStringLiteral("wartnetto")), pz.text(QStringLiteral("symbkontr")), QString()});
    }
    // Differs from PZ in two ways: corrections are not looked at, and a zero iloscsprz counts as 1
    // in the quantity ratio, where PZ gives a quantity of 0.
    db::SqlQuery pn(m_db, QStringLiteral(
        "select d.nrdok, d.data, d.odbiorcadok as nrfvd, t.nazwa, t.indtow, coalesce(p.vatsymbol, 0) as vatsymbol,"
        "       coalesce(p.vatprocent, 0) as vatprocent, jz.nazwaskr as jmzak, k.logo as symbkontr, coalesce(dd.uwagi, '') as opis,"
        "       round(coalesce(p.ilosc, 0) / coalesce(nullif(p.iloscsprz, 0), 1) * m.iloscpoczatkowa / %1, 4) as ilosczak,"
        "       round(case when coalesce(p.ilosc, 0) = 0 then coalesce(p.cenajed, 0) / 100.0 else p.zakupnetto / (p.ilosc / %1) end, 4) as cenazak,"
        "       round(case when coalesce(p.iloscsprz, 0) = 0 then coalesce(p.cenajed, 0) / 100.0 else p.zakupnetto / (p.iloscsprz / %1) end"
        "             * m.iloscpoczatkowa / %1, 4) as wartnetto"
        " %2 left join dodnagldokprzych dd on dd.id = d.dodid"
        " where d.typdok = 19 and d.data between :od and :do order by d.data, d.id, p.lp, p.id, m.id")
                          .arg(QLatin1String(wLitrach), zrodlo));
    pn.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    pn.run();
    while (pn.next()) {
        const QDateTime d = pn.dateTime(QStringLiteral("data"));
        tabela("PN").Dodaj({pn.text(QStringLiteral("nrdok")), QString(), d.date(), hhnn(d), pn.text(QStringLiteral("nrfvd")),
                            pn.text(QStringLiteral("nazwa")), pn.text(QStringLiteral("indtow")), pn.text(QStringLiteral("jmzak")),
                            pn.currency(QStringLiteral("ilosczak")), pn.currency(QStringLiteral("cenazak")),
                            StawkaVAT(pn.integer(QStringLiteral("vatsymbol")), pn.integer(QStringLiteral("vatprocent"))),
                            pn.currency(QStringLiteral("wartnetto")), pn.text(QStringLiteral("symbkontr")), pn.text(QStringLiteral("opis"))});
    }
    // The quantity after a correction: the batch less what the corrections of
    // the receipt up to this one took out of its warehouse; the price after it:
    // the next correction's "before", or the position's own, to 4 decimals.
    db::SqlQuery zk(m_db, QStringLiteral(
        "select n.numer, n.data, d.nrdok as donrdok, d.odbiorcadok as nrfvd, kh.logo as symbkontr,"
        "       t.nazwa, t.indtow, jz.nazwaskr as jmzak, coalesce(p.vatsymbol, 0) as vatsymbol, coalesce(p.vatprocent, 0) as vatprocent,"
        "       mg.nazwa as magazyn,"
        "       round(m.iloscpoczatkowa / %1 * coalesce(p.ilosc / nullif(p.iloscsprz, 0), 0), 2) as pdpilosczak,"
        "       coalesce((select sum(round(l.ilosc / %1 / coalesce(nullif(p.iloscsprz, 0) / nullif(p.ilosc, 0), 1), 2))"
        "                   from pozkorprzych k2 join naglkorprzych n2 on n2.naglkorprzychid = k2.naglkorprzychid"
        "                   join pozdokrozch r on r.id = k2.pozdokrozchid"
        "                   join poztrpozmag l on l.poztrid = r.poztransakcid"
        "                   join pozmag m2 on m2.id = l.pozmagid and m2.magazynid = m.magazynid"
        "                  where k2.pozdokprzychid = p.id and n2.nagldokprzychid = n.nagldokprzychid"
        "                    and (n2.data, n2.naglkorprzychid) <= (n.data, n.naglkorprzychid)), 0) as ilosckorsum,"
        "       coalesce((select case when coalesce(k3.iloscprzedk, 0) <> 0 then round(k3.zakupnetto / k3.iloscprzedk, 4)"
        "                             else k3.cenazakupu end"
        "                   from pozkorprzych k3 join naglkorprzych n3 on n3.naglkorprzychid = k3.naglkorprzychid"
        "                  where k3.pozdokprzychid = p.id and n3.nagldokprzychid = n.nagldokprzychid"
        "                    and (n3.data, n3.naglkorprzychid) > (n.data, n.naglkorprzychid)"
        "                  order by n3.data, n3.naglkorprzychid limit 1),"
        "                case when coalesce(p.iloscpok, 0) <> 0 then round(p.zakupnetto / p.iloscpok, 4)"
        "                     else coalesce(p.cenajed, 0) / 100.0 end) as cena"
        "  from naglkorprzych n join nagldokprzych d on d.id = n.nagldokprzychid"
        "  left join kontrahent kh on kh.id = d.kontrahid"
        "  join pozkorprzych k on k.naglkorprzychid = n.naglkorprzychid"
        "  join pozdokprzych p on p.id = k.pozdokprzychid join pozmag m on m.pozdokprzychid = p.id"
        "  left join poztow t on t.id = p.poztowid left join miary jz on jz.id = p.jedzakupuid"
        "  left join magazyny mg on mg.id = m.magazynid"
        " where n.data between :od and :do"
        " order by n.data, n.naglkorprzychid, p.vatsymbol, p.id, m.id").arg(QLatin1String(wLitrach)));
    // In the query above, corrections are compared by date and id together, so two with the same
    // date still have a fixed order. The sum takes those up to and including the current one, the
    // price takes the first one after it, and the last correction falls back to the position's own
    // price.
    zk.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    zk.run();
    while (zk.next()) {
        const QDateTime d = zk.dateTime(QStringLiteral("data"));
        // With a batch of 100 and corrections that took out 10 and then 5, the first correction's
        // row shows 90 and the second shows 85. Both parts were rounded to 2 decimals in the
        // query, purchase units included.
        const Currency ilosc = zk.currency(QStringLiteral("pdpilosczak")) - zk.currency(QStringLiteral("ilosckorsum"));
        const Currency cena = zk.currency(QStringLiteral("cena"));
        // The net value is computed from the quantity left and the price after the correction,
        // rounded to 2 decimals: 85 at 2.50 gives 212.50. It is the value of what remains, not the
        // change made by the correction.
        tabela("ZK").Dodaj({zk.text(QStringLiteral("numer")), zk.text(QStringLiteral("donrdok")), QString(), zk.text(QStringLiteral("magazyn")),
                            d.date(), hhnn(d), zk.text(QStringLiteral("nrfvd")), zk.text(QStringLiteral("nazwa")),
                            zk.text(QStringLiteral("indtow")), zk.text(QStringLiteral("jmzak")), ilosc, cena,
                            StawkaVAT(zk.integer(QStringLiteral("vatsymbol")), zk.integer(QStringLiteral("vatprocent"))),
                            cena.multipliedBy(ilosc, 2), zk.text(QStringLiteral("symbkontr")), QStringLiteral(" ")});
    }
}

// --- Cash --------------------------------------------------------------------

void TdmKon1::kasa()
{
    // One row per cash position that settles a sales document; the inner joins leave out positions
    // that point to none. The period applies to the cash document, so the settled document may be
    // older. Cash documents with the lowest state bit set are skipped, the same bit that sends a
    // sales document to AN.
    db::SqlQuery q(m_db, QStringLiteral(
        "select r.nrdok, r.typdok, h.nrdok as nrkp, coalesce(p.kwota, 0) / 100.0 as kwota"
        "  from nagldokkasa h join pozdokkasa p on p.nagldokid = h.id join nagldokrozch r on r.id = p.dotyczydokid"
        " where h.typdok = 9 and h.data between :od and :do and vxl_bit_and(coalesce(h.standok, 0), 1) = 0"
        "   and h.rodzajtransakcji = 'X'"
        " order by h.data, h.id, p.id"));
    q.bind(QStringLiteral(":od"), DataOd).bind(QStringLiteral(":do"), DataDo);
    q.run();
    while (q.next())
        tabela("KA").Dodaj({q.text(QStringLiteral("nrdok")), KodTypuDok(q.integer(QStringLiteral("typdok"))), q.text(QStringLiteral("nrkp")),
                            q.currency(QStringLiteral("kwota"))});
}

} // namespace vask::exports::accounting
