/*
 * Collects a price revaluation in memory and writes it as one document. RozpocznijPrzecene resets
 * the header and positions, the adding methods append one position per stock batch, and
 * ZapiszPrzecene stores the header, the positions and, when ZmienCenePozMag is set, the new batch
 * prices in one transaction. PrzerwijPrzecene and CloseQuery drop the work instead; up to the save
 * the database is only read.
 */
#include "goods/prices/dmprzeceny.h"

#include "core/util/uzytkownikdesc.h"
#include "db/records/dataczas.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "goods/prices/eprzecena.h"
#include "sales/doknrgen.h"

namespace vask::goods {

namespace {

// Columns of both batch queries: name, item, batch, price, quantity, unit.
const QString kPartiaKolumny = QStringLiteral("pt.nazwa, pm.poztowid, pm.id, pm.cenasprzedazy, pm.ilosc, pm.jedsprzedid");

} // namespace

TdmPrzeceny::TdmPrzeceny(const Clock *clock) : m_clock(clock) {}

// A valid session of the object's own wins over the main module's; with neither, the result is an
// invalid QSqlDatabase.
QSqlDatabase TdmPrzeceny::OraSession() const
{
    if (m_session.isValid())
        return m_session;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

void TdmPrzeceny::RozpocznijPrzecene(bool aZmienCenePozMag)
{
    ZmienCenePozMag = aZmienCenePozMag;
    m_pozycje.clear();
    // One clock reading feeds both Data and Czas, so the pair cannot straddle midnight.
    const QDateTime now = (m_clock ? *m_clock : systemClock()).now();
    m_naglowek = db::TRecNaglPrzec{};
    // The number stays blank until ZapiszPrzecene draws one, so an abandoned revaluation uses none
    // up.
    m_naglowek.NrDok = QStringLiteral(" ");
    m_naglowek.Data = db::DateTimeToData(now);
    m_naglowek.Czas = db::DateTimeToCzas(now);
    m_open = true;
}

void TdmPrzeceny::dodaj(qint32 PozTowID, qint32 CenaPrzed, qint32 CenaPo, Currency Ilosc, qint32 PozMagID,
                        qint32 JMSprzID, const QString &PozTowNazwa)
{
    db::TRecPozPrzec p;
    // The document's ID is known only after the header insert, so ZapiszPrzecene sets NaglID again
    // on every position.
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

// True means nothing was added: the item is already in the revaluation, or no batch in stock has a
// price other than Cena. False means at least one batch went in.
bool TdmPrzeceny::PrzecenPozTow(qint32 PozTowID, qint32 Cena)
{
    for (const db::TRecPozPrzec &p : m_pozycje)
        if (p.PozTowID == PozTowID)
            return true;
    // "is distinct from" also picks batches whose price is null, which "<>" would drop.
    db::SqlQuery q(OraSession(), QStringLiteral("select ") + kPartiaKolumny
                                     + QStringLiteral(" from pozmag pm join poztow pt on pt.id = pm.poztowid "
                                                      "where pm.poztowid = :id and pm.ilosc > 0 "
                                                      "and pm.cenasprzedazy is distinct from :cena order by pm.id"));
    q.bind(QStringLiteral(":id"), PozTowID).bind(QStringLiteral(":cena"), Cena);
    q.run();
    bool nic = true;
    while (q.next()) {
        dodaj(qint32(q.integer(1)), qint32(q.integer(3)), Cena, q.currency(4), qint32(q.integer(2)),
              qint32(q.integer(5)), q.text(0));
        nic = false;
    }
    return nic;
}

void TdmPrzeceny::PrzecenPozTowIlosc(qint32 PozTowID, qint32 CenaPrzed, qint32 CenaPo, Currency Ilosc,
                                     qint32 PozMagID, qint32 JMSprzID, const QString &PozTowNazwa)
{
    dodaj(PozTowID, CenaPrzed, CenaPo, Ilosc, PozMagID, JMSprzID, PozTowNazwa);
}

// Prices each batch from its own purchase: net cost per sale unit, plus margin, plus VAT, in
// grosze. Marza and vatprocent are hundredths of a percent, so a net cost of 4.00 with Marza 2500
// and VAT 2300 gives 4.00 * 1.25 * 1.23 * 100 = 615. The result has the same meaning as in
// PrzecenPozTow: true when no batch was added.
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
    bool nic = true;
    while (q.next()) {
        // Column 6, after the six shared ones, is the calculated price.
        dodaj(qint32(q.integer(1)), qint32(q.integer(3)), qint32(q.integer(6)), q.currency(4),
              qint32(q.integer(2)), qint32(q.integer(5)), q.text(0));
        nic = false;
    }
    return nic;
}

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

// Answers 0 when saved and 1 when there were no positions, which also ends the revaluation; a
// failed step raises. The members change only after the commit, so an exception leaves the
// positions and m_open as they were.
int TdmPrzeceny::ZapiszPrzecene()
{
    if (m_pozycje.empty()) {
        PrzerwijPrzecene();
        return 1;
    }
    const QSqlDatabase session = OraSession();
    db::Transaction tx = db::Transaction::begin(session);

    QString nr;
    auto gen = sales::TDokNrGen::CreateSession(session, m_clock);
    if (!gen->GetNewDokNr(quint16(kDokTypPrzecena), 0, nr))
        throw sales::EDokNrGenerator("Nie można nadać numeru dokumentu przeceny.");

    db::SqlQuery nagl(session, QStringLiteral("insert into naglprzec (id, nrdok, data, uzytkownikid, stan, typdok) "
                                              "values (0, :nr, :data, :uz, 0, :typ) returning id"));
    QDateTime data = db::DataToDateTime(m_naglowek.Data);
    data.setTime(db::CzasToDateTime(m_naglowek.Czas));
    nagl.bind(QStringLiteral(":nr"), nr.left(20)).bind(QStringLiteral(":data"), data);
    nagl.bind(QStringLiteral(":uz"), UzytkownikDesc().ID).bind(QStringLiteral(":typ"), TypPrzeceny);
    nagl.run();
    nagl.next();
    // The insert passes 0 as id; the one the row really got comes back through "returning" and
    // links the positions.
    const qint32 id = qint32(nagl.integer(0));

    db::SqlQuery poz(session, QStringLiteral("insert into pozprzec (id, naglid, pozmagid, poztowid, poztownazwa, "
                                             "cenaold, cenanew, ilosc, jmsprzid) values (0, :nagl, :pm, :pt, :nazwa, "
                                             ":old, :new, :ilosc, :jm)"));
    db::SqlQuery cena(session, QStringLiteral("update pozmag set cenasprzedazy = :cena where id = :id"));
    for (const db::TRecPozPrzec &p : m_pozycje) {
        poz.bind(QStringLiteral(":nagl"), id).bind(QStringLiteral(":pm"), p.PozMagID);
        poz.bind(QStringLiteral(":pt"), p.PozTowID).bind(QStringLiteral(":nazwa"), p.PozTowNazwa.text());
        poz.bind(QStringLiteral(":old"), p.CenaOld).bind(QStringLiteral(":new"), p.CenaNew);
        poz.bind(QStringLiteral(":ilosc"), p.Ilosc).bind(QStringLiteral(":jm"), p.JMSprzID);
        poz.run();
        // Done in the same transaction, so the batch prices and the document that records their
        // change are committed together.
        if (ZmienCenePozMag) {
            cena.bind(QStringLiteral(":cena"), p.CenaNew).bind(QStringLiteral(":id"), p.PozMagID);
            cena.run();
        }
    }
    tx.commitOrThrow();
    m_zapisanyID = id;
    m_naglowek.ID = id;
    m_naglowek.NrDok = nr.left(20);
    m_naglowek.TypDok = TypPrzeceny;
    m_naglowek.UzytkownikID = UzytkownikDesc().ID;
    // The positions stay in memory after the save, now tied to the stored header; the next
    // RozpocznijPrzecene clears them.
    for (db::TRecPozPrzec &p : m_pozycje)
        p.NaglID = id;
    m_open = false;
    return 0;
}

} // namespace vask::goods
