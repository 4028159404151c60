/*
 * Collects price changes of batches as a document in memory and writes it in one go.
 * RozpocznijPrzecene starts the document, the Przecen methods append lines through dodaj, and
 * ZapiszPrzecene takes a number and inserts header and lines, with the new batch prices if asked.
 * The queries and the saving use the session OraSession gives at that moment. Prepared statements
 * and the number generator outlive a successful save and are dropped after a failed one.
 */
#include "goods/prices/dmprzeceny.h"

#include "core/util/uzytkownikdesc.h"
#include "db/records/dataczas.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "goods/prices/eprzecena.h"

namespace vask::goods {

namespace {

// Columns of both batch queries: name, item, batch, price, quantity, unit.
const QString kPartiaKolumny = QStringLiteral("pt.nazwa, pm.poztowid, pm.id, pm.cenasprzedazy, pm.ilosc, pm.jedsprzedid");

} // namespace

TdmPrzeceny::TdmPrzeceny(const Clock *clock) : m_clock(clock) {}

// Defined here because the header only declares TDokNrGen, and the unique_ptr needs the complete
// type to delete it.
TdmPrzeceny::~TdmPrzeceny() = default;

QSqlDatabase TdmPrzeceny::OraSession() const
{
    if (m_session.isValid())
        return m_session;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

// Lines of an unsaved document are discarded. TypPrzeceny is left alone, so a reused module keeps
// the previous kind until the caller sets another.
void TdmPrzeceny::RozpocznijPrzecene(bool aZmienCenePozMag)
{
    ZmienCenePozMag = aZmienCenePozMag;
    m_pozycje.clear();
    // Read once, so that date and time come from the same moment even around midnight.
    const QDateTime now = (m_clock ? *m_clock : systemClock()).now();
    m_naglowek = db::TRecNaglPrzec{};
    m_naglowek.NrDok = QStringLiteral(" ");
    m_naglowek.Data = db::DateTimeToData(now);
    m_naglowek.Czas = db::DateTimeToCzas(now);
    m_open = true;
}

// Without CenaPo the query must also select a column "cena", as PrzecenPozTowMarza does.
bool TdmPrzeceny::dodajPartie(db::SqlQuery &q, std::optional<qint32> CenaPo)
{
    bool nic = true;
    while (q.next()) {
        dodaj(qint32(q.integer(QStringLiteral("poztowid"))), qint32(q.integer(QStringLiteral("cenasprzedazy"))),
              CenaPo ? *CenaPo : qint32(q.integer(QStringLiteral("cena"))),
              q.currency(QStringLiteral("ilosc")), qint32(q.integer(QStringLiteral("id"))),
              qint32(q.integer(QStringLiteral("jedsprzedid"))), q.text(QStringLiteral("nazwa")));
        nic = false;
    }
    return nic;
}

void TdmPrzeceny::dodaj(qint32 PozTowID, qint32 CenaPrzed, qint32 CenaPo, Currency Ilosc, qint32 PozMagID,
                        qint32 JMSprzID, const QString &PozTowNazwa)
{
    db::TRecPozPrzec p;
    // Provisional: the header has no ID until it is saved, and zapiszPrzecene then puts the real
    // one into the lines.
    p.NaglID = m_naglowek.ID;
    p.PozTowID = PozTowID;
    p.PozTowNazwa = PozTowNazwa;
    p.CenaOld = CenaPrzed;
    p.CenaNew = CenaPo;
    p.Ilosc = Ilosc;
    p.JMSprzID = JMSprzID;
    p.PozMagID = PozMagID;
    m_pozycje.push_back(p);
}

bool TdmPrzeceny::PrzecenPozTow(qint32 PozTowID, qint32 Cena)
{
    // Batch prices in the database do not change before saving, so a second call would find the
    // same batches again and list them twice.
    for (const db::TRecPozPrzec &p : m_pozycje)
        if (p.PozTowID == PozTowID)
            return true;
    // With Cena 1299, batches at 1199 and 1299 give one line, for the first. "is distinct from"
    // also catches a batch whose price is NULL, which a plain "<>" would leave out.
    db::SqlQuery q(OraSession(), QStringLiteral("select ") + kPartiaKolumny
                                     + QStringLiteral(" from pozmag pm join poztow pt on pt.id = pm.poztowid "
                                                      "where pm.poztowid = :id and pm.ilosc > 0 "
                                                      "and pm.cenasprzedazy is distinct from :cena order by pm.id"));
    q.bind(QStringLiteral(":id"), PozTowID).bind(QStringLiteral(":cena"), Cena);
    q.run();
    return dodajPartie(q, Cena);
}

void TdmPrzeceny::PrzecenPozTowIlosc(qint32 PozTowID, qint32 CenaPrzed, qint32 CenaPo, Currency Ilosc,
                                     qint32 PozMagID, qint32 JMSprzID, const QString &PozTowNazwa)
{
    dodaj(PozTowID, CenaPrzed, CenaPo, Ilosc, PozMagID, JMSprzID, PozTowNazwa);
}

// Example: ZakupNetto 50 for a quantity of 5 is 10 net; margin 2500 and VAT 2300 make 10 * 1.25 *
// 1.23 * 100 = 1537.5, kept as 1538. The lateral part works the price out once, so the comparison
// and the line use the same value. A batch without a purchase line is skipped by the join.
bool TdmPrzeceny::PrzecenPozTowMarza(qint32 PozTowID, qint32 Marza)
{
    // numeric all the way: round() of numeric is half away from zero.
    db::SqlQuery q(OraSession(),
                   QStringLiteral("select ") + kPartiaKolumny
                       + QStringLiteral(", x.cena from pozmag pm join poztow pt on pt.id = pm.poztowid "
                                        "join pozdokprzych pd on pd.id = pm.pozdokprzychid "
                                        "cross join lateral (select round((case when coalesce(pd.iloscpoksprz, 0) = 0 "
                                        "then coalesce(pd.cenajed, 0) / 100 else pd.zakupnetto / pd.iloscpoksprz end) "
                                        "* (1 + cast(:marza as numeric) / 10000) "
                                        "* (1 + cast(coalesce(pd.vatprocent, 0) as numeric) / 10000) * 100) as cena) x "
                                        "where pm.poztowid = :id and pm.ilosc > 0 "
                                        "and pm.cenasprzedazy is distinct from x.cena order by pm.id"));
    q.bind(QStringLiteral(":id"), PozTowID).bind(QStringLiteral(":marza"), Marza);
    q.run();
    return dodajPartie(q, std::nullopt);
}

// Only the document goes; ZapisanyID, TypPrzeceny and ZmienCenePozMag keep their values.
void TdmPrzeceny::PrzerwijPrzecene()
{
    m_pozycje.clear();
    m_naglowek = db::TRecNaglPrzec{};
    m_open = false;
}

void TdmPrzeceny::CloseQuery()
{
    PrzerwijPrzecene();
}

// The document in memory is changed only after the commit, so when this throws the lines are still
// there and the caller can save again or drop them.
int TdmPrzeceny::ZapiszPrzecene()
{
    try {
        return zapiszPrzecene();
    } catch (...) {
        // A failed save (a statement the table refused, a table changed
        // under a kept statement) prepares its statements afresh next time.
        m_zapytania.clear();
        m_gen.reset();
        throw;
    }
}

int TdmPrzeceny::zapiszPrzecene()
{
    if (m_pozycje.empty()) {
        PrzerwijPrzecene();
        return 1;
    }
    const QSqlDatabase session = OraSession();
    // Begun before the number is drawn, so that number, header, lines and batch prices belong to
    // the same transaction.
    db::Transaction tx = db::Transaction::begin(session);

    QString nr;
    // The generator is bound to one connection, so a session of another name needs a new one.
    if (!m_gen || m_genSession != session.connectionName()) {
        m_gen = db::TDokNrGen::CreateSession(session, m_clock);
        m_genSession = session.connectionName();
    }
    if (!m_gen->GetNewDokNr(quint16(kDokTypPrzecena), 0, nr))
        throw db::EDokNrGenerator("Nie można nadać numeru dokumentu przeceny.");

    const auto &opisNagl = db::TNaglPrzecDAccess::Desc();
    // A copy is filled in, so a failure further down leaves m_naglowek as it was.
    db::TRecNaglPrzec naglowek = m_naglowek;
    naglowek.ID = 0;
    naglowek.NrDok = nr.left(20);
    naglowek.UzytkownikID = UzytkownikDesc().ID;
    naglowek.Stan = 0;
    naglowek.TypDok = TypPrzeceny;
    db::SqlQuery &nagl = m_zapytania.query(session, opisNagl.insertStatement(QStringLiteral("naglprzec")));
    opisNagl.bindRow(nagl, naglowek);
    nagl.run();
    // The returned row is read back into the header. Its ID is needed by each line, which is why
    // the header is inserted first.
    if (nagl.next())
        opisNagl.readRow(nagl, naglowek);
    const qint32 id = naglowek.ID;

    const auto &opisPoz = db::TPozPrzecDAccess::Desc();
    db::SqlQuery &poz = m_zapytania.query(session, opisPoz.insertStatement(QStringLiteral("pozprzec")));
    db::SqlQuery &cena = m_zapytania.query(session, QStringLiteral("update pozmag set cenasprzedazy = :cena where id = :id"));
    // Copied for the same reason as the header. Lines go in the order they were added, so if two
    // name one batch the later price remains.
    for (db::TRecPozPrzec p : m_pozycje) {
        p.ID = 0;
        p.NaglID = id;
        opisPoz.bindRow(poz, p);
        poz.run();
        if (ZmienCenePozMag) {
            cena.bind(QStringLiteral(":cena"), p.CenaNew).bind(QStringLiteral(":id"), p.PozMagID);
            cena.run();
        }
    }
    tx.commitOrThrow();
    // From here the save is final and the members may follow it. The lines stay readable through
    // Pozycje() although the document is closed, so call RozpocznijPrzecene before collecting the
    // next one.
    m_zapisanyID = id;
    m_naglowek.ID = id;
    m_naglowek.NrDok = nr.left(20);
    m_naglowek.TypDok = TypPrzeceny;
    m_naglowek.UzytkownikID = UzytkownikDesc().ID;
    for (db::TRecPozPrzec &p : m_pozycje)
        p.NaglID = id;
    m_open = false;
    return 0;
}

} // namespace vask::goods
