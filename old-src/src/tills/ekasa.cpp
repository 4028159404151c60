/*
 * Finds and saves cash desks, computes their cash and creates and prints cash reports. A desk must
 * first be selected by ID or name, or saved, because the cash and report methods work on m_id.
 * Each report stores its closing cash, and the next one starts from that amount and end date and
 * adds the flows since, which PrzeplywyGotowki sums from payments, cash documents and transfers.
 * RunRaport stores the report and its currency rows in one transaction and then passes the new ID
 * to DrukujRaport, which picks the page report or the text printout.
 */
#include "tills/ekasa.h"

#include "tills/dmrapkas.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "print/printers.h"
#include "print/vorbenk.h"

#include <stdexcept>

namespace vask::cash {

namespace {

const QString kSprzedaz = QStringLiteral("Sprzedaz");

// Drops inner spaces too, so "Kasa 1" and "Kasa1" compare equal; letter case still counts.
QString bezOdstepow(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (!c.isSpace())
            out += c;
    return out;
}

// A date the old tables read as "no date": null or not after 1899-12-30.
bool pustaData(const QDateTime &d)
{
    return !d.isValid() || d <= QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

} // namespace

// Returns -2 when there is no print engine, otherwise the engine's own code; DrukujRaport takes 0
// as success.
int DrukujTekstRaportu(const TRapKasowyParams &params)
{
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return -2;
    const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    // The printout has to be known to the engine before DoWinPrint asks for it by number.
    RegisterWydrukiRapKas();
    TRapKasowyParams p = params;
    return printer->DoWinPrint(WydrukRaportKasowy, &p, 1, drukarka, QStringLiteral("RapKasowy"));
}

// Qt's isValid tells whether the connection has a driver, not whether it is open. The result can
// itself be invalid when the main data module does not exist.
QSqlDatabase SesjaLubGlowna(const QSqlDatabase &db)
{
    if (db.isValid())
        return db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// Returns a reference so that the page report can be installed by assignment. While the hook is
// empty, DrukujRaport uses the text printout. Being a local static, it exists by the first call,
// even one made during static initialisation.
TRaportKasowyStrona &RaportKasowyStronaHook()
{
    static TRaportKasowyStrona hook;
    return hook;
}

TeKasa::TeKasa(const QSqlDatabase &session, TeKasaSrodowisko env)
    : m_db(SesjaLubGlowna(session)), m_env(std::move(env))
{
}

TeKasa::~TeKasa() = default;

QDateTime TeKasa::teraz() const
{
    return (m_env.clock ? *m_env.clock : systemClock()).now();
}

QString TeKasa::tekst(const QString &key, const QString &def) const
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QStringLiteral("Kasa"), key, def);
    return def;
}

// Turning it on reads the desks at once and keeps them for later lookups; turning it off drops
// them, so the next lookup queries the table again.
void TeKasa::SetKeepOpen(bool on)
{
    m_keepOpen = on;
    if (on)
        wiersze();
    else
        m_rows.reset();
}

QList<TeKasa::Wiersz> TeKasa::wiersze()
{
    if (m_rows)
        return *m_rows;
    db::SqlQuery q(m_db, QStringLiteral("select id, nazwa from kasa"));
    q.run();
    QList<Wiersz> rows;
    while (q.next())
        rows.append({qint32(q.integer(0)), q.text(1)});
    m_rows = rows;
    return rows;
}

void TeKasa::zamknij()
{
    if (!m_keepOpen)
        m_rows.reset();
}

bool TeKasa::PobierzWgID(qint32 aID)
{
    // The list is copied before zamknij may discard the cache, so the loop works on its own rows.
    // When nothing matches, the current ID and name stay as they were.
    const QList<Wiersz> rows = wiersze();
    zamknij();
    for (const Wiersz &w : rows) {
        if (w.id == aID) {
            m_id = w.id;
            SetNazwa(w.nazwa);
            return true;
        }
    }
    return false;
}

bool TeKasa::PobierzWgNazwy(const QString &aNazwa)
{
    const QList<Wiersz> rows = wiersze();
    zamknij();
    const QString szukana = bezOdstepow(aNazwa);
    for (const Wiersz &w : rows) {
        if (bezOdstepow(w.nazwa) == szukana) {
            m_id = w.id;
            SetNazwa(w.nazwa);
            return true;
        }
    }
    return false;
}

// A desk without an ID first looks for a row of the same name, ignoring case, and takes that row
// over: saving "KASA 1" when "Kasa 1" exists renames the old row and adds no second one. A null
// name is compared as an empty one. The lowest ID wins among duplicates.
bool TeKasa::Zapisz()
{
    // A refused write is not reported: the till keeps its ID (0 for a new one).
    try {
        qint32 id = m_id;
        if (id == 0) {
            db::SqlQuery f(m_db, QStringLiteral("select id from kasa where lower(coalesce(nazwa, '')) = lower(coalesce(:nazwa, '')) "
                                                "order by id limit 1"));
            f.bind(QStringLiteral(":nazwa"), m_nazwa);
            f.run();
            if (f.next())
                id = qint32(f.integer(0));
        }
        bool ok = false;
        if (id != 0) {
            db::SqlQuery u(m_db, QStringLiteral("update kasa set nazwa = :nazwa where id = :id"));
            u.bind(QStringLiteral(":nazwa"), m_nazwa).bind(QStringLiteral(":id"), id);
            // An update that touches no row, because the desk has been deleted meanwhile, also
            // counts as a failure.
            ok = u.exec() && u.numRowsAffected() == 1;
        } else {
            db::SqlQuery i(m_db, QStringLiteral("insert into kasa (id, nazwa, kwota) values (0, :nazwa, 0) returning id"));
            i.bind(QStringLiteral(":nazwa"), m_nazwa);
            ok = i.exec() && i.next();
            if (ok)
                id = qint32(i.integer(0));
        }
        // The cached list may hold the old name, so it is dropped after a write and read again
        // when it is meant to stay open.
        m_rows.reset();
        if (m_keepOpen)
            wiersze();
        if (ok)
            m_id = id;
        return ok;
    } catch (const std::exception &) {
        m_rows.reset();
        return false;
    }
}

Currency TeKasa::PrzeplywyGotowki(const QSqlDatabase &db, qint32 kasaID, const QDateTime &od, const QDateTime &doo)
{
    // Cash payments of documents (a WZ only when paid in cash, an invoice for
    // a WZ only when the WZ was not), cash documents (KP +, others -, bit 1 of
    // StanDok left out; hundredths), transfers in and out.
    db::SqlQuery q(db, QStringLiteral(
        "select coalesce((select sum(f.kwota) from fpl f"
        "   where f.typ = 1 and coalesce(f.terminpl, 0) = 0 and coalesce(f.dotyczytypdok, 0) <> 12"
        "     and octet_length(coalesce(f.nrdok, '')) > 0 and f.kasaid = :kasa and f.data between :od and :do"
        "     and not (f.typdok in (1, 10) and coalesce(f.dotyczytypdok, 0) = 3"
        "              and (coalesce(f.standokumentu, 0) & 16777216) <> 0)"
        "     and not (f.typdok in (3, 29) and (coalesce(f.standokumentu, 0) & 16777216) = 0)), 0)"
        " + coalesce((select sum(case when n.typdok = 9 then p.kwota else -p.kwota end) from nagldokkasa n"
        "   join pozdokkasa p on p.nagldokid = n.id"
        "   where n.kasaid = :kasa and n.data between :od and :do and (coalesce(n.standok, 0) & 1) = 0), 0) / 100.0"
        " + coalesce((select sum(m.kwota) from przesmk m where m.kasaiddo = :kasa and m.data between :od and :do), 0)"
        " - coalesce((select sum(m.kwota) from przesmk m where m.kasaidod = :kasa and m.data between :od and :do), 0)"));
    q.bind(QStringLiteral(":kasa"), kasaID).bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), doo);
    q.run();
    return q.next() ? q.currency(0) : Currency();
}

// Takes the report with the latest end date and, when several share it, the one with the highest
// ID. Reports without an end date are not found, since max skips nulls.
std::optional<TeKasa::OstatniRaport> TeKasa::ostatniRaport() const
{
    db::SqlQuery q(m_db, QStringLiteral("select datado, gotowka from naglrapkas where kasaid = :kasa "
                                        "and datado = (select max(datado) from naglrapkas where kasaid = :kasa) "
                                        "order by naglrapkasid desc limit 1"));
    q.bind(QStringLiteral(":kasa"), m_id);
    q.run();
    if (!q.next())
        return std::nullopt;
    return OstatniRaport{q.dateTime(0), q.currency(1)};
}

// Continues from the closing cash of the last report: 500.00 stored and 120.00 of flows since then
// give 620.00. Without a usable report it sums the flows from the desk's first cash payment on.
Currency TeKasa::getGotowkaOdOstRaportu()
{
    const QDateTime koniec = teraz();
    const std::optional<OstatniRaport> ost = ostatniRaport();
    if (ost && !pustaData(ost->DataDo))
        return ost->Gotowka + PrzeplywyGotowki(m_db, m_id, ost->DataDo, koniec);
    db::SqlQuery q(m_db, QStringLiteral("select min(data) from fpl where kasaid = :kasa and typ = 1 "
                                        "and coalesce(terminpl, 0) = 0"));
    q.bind(QStringLiteral(":kasa"), m_id);
    q.run();
    // min returns a row even for a desk without payments, with a null date in it, so the date has
    // to be tested as well as the row.
    QDateTime start = q.next() ? q.dateTime(0) : QDateTime();
    if (!start.isValid())
        start = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return PrzeplywyGotowki(m_db, m_id, start, koniec);
}

// Sums the flows from 1000 days back to one day ahead and does not use stored reports, so it can
// differ from getGotowkaOdOstRaportu.
Currency TeKasa::GetGotowka()
{
    const QDateTime t = teraz();
    return PrzeplywyGotowki(m_db, m_id, t.addDays(-1000), t.addDays(1));
}

// Returns false when no user or desk is known or the question is declined, and throws when the
// report cannot be stored. The result of printing does not affect the return value.
bool TeKasa::RunRaport(bool Pytanie, bool Drukuj, qint32 aUzytkownikID)
{
    const qint32 zalogowany = m_env.zalogowanyUzytkownik ? m_env.zalogowanyUzytkownik() : UzytkownikDesc().ID;
    if ((zalogowany == 0 && aUzytkownikID == 0) || m_id == 0)
        return false;
    if (Pytanie) {
        const QString text = tekst(QStringLiteral("sKasaTxtCzyWykonacRaport"),
                                   QStringLiteral("Czy wykonać raport kasowy dla kasy"))
                             + QLatin1Char(' ') + m_nazwa + QLatin1Char('?');
        if (prompt().message({}, Prompt::Question, QString(), text, Prompt::Yes | Prompt::No) != Prompt::Yes)
            return false;
    }

    // Switches the wait cursor off in its destructor, so it is restored when a query below throws
    // too. It holds a reference to the callback, which belongs to m_env.
    struct Kursor
    {
        const std::function<void(bool)> &f;
        explicit Kursor(const std::function<void(bool)> &k) : f(k) { if (f) f(true); }
        ~Kursor() { if (f) f(false); }
    };
    qint32 raportID = 0;
    {
        // The enclosing block ends before printing, so the wait cursor is gone by the time a print
        // error message may appear.
        Kursor kursor(m_env.kursorCzekania);
        // The period ends one second after now, so documents stamped within the current second
        // still fall into it.
        const QDateTime dataDo = teraz().addSecs(1);
        const std::optional<OstatniRaport> ost = ostatniRaport();
        const bool pierwszy = !ost || pustaData(ost->DataDo);
        // The first report covers an empty period; each later one starts
        // where the previous one ended.
        const QDateTime dataOd = pierwszy ? dataDo.addSecs(1) : ost->DataDo;
        // This closing amount is stored in the header and becomes the opening amount of the next
        // report.
        const Currency gotowka = (ost ? ost->Gotowka : Currency()) + PrzeplywyGotowki(m_db, m_id, dataOd, dataDo);

        // Inside the caller's transaction this is a savepoint of it: nothing
        // is committed here.
        db::Transaction tx = db::Transaction::begin(m_db);
        auto gen = db::TDokNrGen::CreateSession(m_db, m_env.clock);
        QString nrDok;
        if (!gen->GetNewDokNr(DokTypRaportKasowy, 0, teraz(), nrDok))
            throw std::runtime_error("Nie można nadać numeru raportu kasowego");
        db::SqlQuery h(m_db, QStringLiteral(
            "insert into naglrapkas (naglrapkasid, dataod, datado, uzytkownikid, kasaid, nrdok, stan, gotowka) "
            "values (0, :od, :do, :user, :kasa, :nr, 0, :gotowka) returning naglrapkasid"));
        h.bind(QStringLiteral(":od"), dataOd)
            .bind(QStringLiteral(":do"), dataDo)
            .bind(QStringLiteral(":user"), aUzytkownikID != 0 ? aUzytkownikID : zalogowany)
            .bind(QStringLiteral(":kasa"), m_id)
            .bind(QStringLiteral(":nr"), nrDok)
            .bind(QStringLiteral(":gotowka"), gotowka);
        h.run();
        if (!h.next())
            throw std::runtime_error("Nie zapisano raportu kasowego");
        raportID = qint32(h.integer(0));

        // Records the currency left in the desk per currency and rate: batches with 30 and 50 left
        // at 4.20 become one row of 80. Groups that are fully paid out are included with 0.
        db::SqlQuery w(m_db, QStringLiteral("select walutaid, kurs, coalesce(sum(zostalo), 0) from walutaprzych "
                                            "where kasaid = :kasa group by walutaid, kurs order by walutaid, kurs"));
        w.bind(QStringLiteral(":kasa"), m_id);
        w.run();
        while (w.next()) {
            // A refused row is left out; the report stands without it.
            db::execTolerated(m_db,
                              QStringLiteral("insert into pozrapkaswal (pozrapkaswalid, naglrapkasid, walutaid, kurs, "
                                             "ilosc) values (0, :nagl, :waluta, :kurs, :ilosc)"),
                              {{QStringLiteral(":nagl"), raportID},
                               {QStringLiteral(":waluta"), w.value(0)},
                               {QStringLiteral(":kurs"), w.value(1)},
                               {QStringLiteral(":ilosc"), w.value(2)}});
        }
        tx.commitOrThrow();
    }
    // Printing starts after the report has been stored, as the printout gets nothing but its ID to
    // find it by.
    if (Drukuj)
        DrukujRaport(raportID);
    return true;
}

// Both the setting and an installed hook are needed for the page report; otherwise the text
// printout is used. The hook is called before the ID is checked and its outcome is not reported
// back, so that path returns true.
bool TeKasa::DrukujRaport(qint32 ID)
{
    TRegAccess *global = m_env.global ? m_env.global : GlobalRegAccess();
    const bool strona = global && global->ReadBool(kSprzedaz, QStringLiteral("RaportyKasoweFastReport"), false);
    if (strona && RaportKasowyStronaHook()) {
        RaportKasowyStronaHook()(m_db, ID);
        return true;
    }
    // Until the page report is there, the text printout stands in for it.
    if (ID <= 0)
        return false;
    TRapKasowyParams p;
    p.ID = ID;
    // One setting switches the detail sections on or off together.
    const bool det = global && global->ReadBool(kSprzedaz, QStringLiteral("RaportyKasoweSzczegoly"), false);
    p.KPDet = p.KWDet = p.DokDet = p.ParDet = p.MKMinusDet = p.MKPlusDet = det;
    p.TylkoGotowka = false;
    p.Sesja = m_db;
    p.Zegar = m_env.clock;
    // A print function supplied in the environment replaces the built-in one and must follow the
    // same rule that 0 means success. The session and clock go along in p, so the printout can
    // work with the same ones as this desk.
    const int wynik = m_env.drukujTekst ? m_env.drukujTekst(p) : DrukujTekstRaportu(p);
    if (wynik != 0) {
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         tekst(QStringLiteral("sKasaTxtBladWydruku"), QStringLiteral("Podczas wydruku wystąpił błąd o kodzie"))
                             + QLatin1Char(' ') + QString::number(wynik),
                         Prompt::Ok);
        return false;
    }
    return true;
}

} // namespace vask::cash
