/*
 * Holds one document's foreign-currency positions in memory and stores them as receipt batches or
 * as pay-outs drawn from such batches. Positions enter m_poz through dodaj, which merges equal
 * keys, or through wczytaj, which appends stored rows. The write methods combine that list with
 * the document's IDs, desk, date and user, so these must be set first. A pay-out runs rozchodujRaz
 * inside a retry for locked batches, and m_poz is changed only after the commit. Failures while
 * writing reach the caller as EWaluta with a prefix that names the operation.
 */
#include "tills/dmwalutaobca.h"

#include "core/log/stacktrace.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::cash {

namespace {

const QString kSavepoint = QStringLiteral("TdmWalutaObca_ZapiszRozchod");

// One open batch as read under its row lock. Zostalo is lowered here in memory first and then
// written back.
struct TPartia
{
    qint64 WalutaPrzychID = 0;
    Currency Kurs;
    Currency Zostalo;
};

QString tekstBledu(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// Kurs x Ilosc to four decimals, a tie going to the even neighbour.
Currency iloczynDoParzystej(Currency a, Currency b)
{
    // Both raw values carry four decimals, so their product carries eight and may not fit 64 bits;
    // dividing by 10000 brings it back to four. Example: 4.2537 x 1.5000 is 42537 x 15000 =
    // 638055000, giving q = 63805 and r = 5000, a tie.
    const __int128 p = __int128(a.raw()) * b.raw();
    const __int128 skala = 10000;
    __int128 q = p / skala;
    const __int128 r = p % skala;
    const __int128 r2 = (r < 0 ? -r : r) * 2;
    // On a tie only an odd quotient moves: 63805 becomes 63806 (6.3806), while 63802 with the same
    // remainder would stay. Division truncates toward zero, so the step away from zero has to
    // follow the sign of the product.
    if (r2 > skala || (r2 == skala && (q % 2) != 0))
        q += p < 0 ? -1 : 1;
    return Currency::fromRaw(qint64(q));
}

} // namespace

TdmWalutaObca::TdmWalutaObca() = default;

TdmWalutaObca::TdmWalutaObca(const QSqlDatabase &session) : m_db(session) {}

TdmWalutaObca::~TdmWalutaObca() = default;

// The session, the user and the clock carry over to the next document along with Data.
void TdmWalutaObca::Nowy()
{
    m_dokID = 0;
    m_typDokID = 0;
    m_kasaID = 0;
    m_poz.clear();
}

void TdmWalutaObca::SetOraSession(const QSqlDatabase &session)
{
    m_db = session;
}

void TdmWalutaObca::SetDokID(qint32 DokID)
{
    m_dokID = DokID;
}

qint32 TdmWalutaObca::DokID() const
{
    return m_dokID;
}

void TdmWalutaObca::SetTypDokID(qint32 TypDokID)
{
    m_typDokID = TypDokID;
}

qint32 TdmWalutaObca::TypDokID() const
{
    return m_typDokID;
}

void TdmWalutaObca::SetData(const QDateTime &Data)
{
    m_data = Data;
}

void TdmWalutaObca::SetKasaID(qint32 KasaID)
{
    m_kasaID = KasaID;
}

// Any value from 0 up counts as set; the default of -1 selects the user logged in at the moment of
// the call, so a write records whoever is logged in then.
qint32 TdmWalutaObca::UserID() const
{
    return m_userID >= 0 ? m_userID : UzytkownikDesc().ID;
}

QString TdmWalutaObca::SkrotWaluty(qint32 aWalutaID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select skrot from waluta where walutaid = :id"));
    q.bind(QStringLiteral(":id"), aWalutaID);
    q.run();
    return q.next() ? q.text(0) : QString();
}

// Finds the position by its exact key and either adds to its quantity or, with zastap, replaces
// it. Example: 100 and then 50 of one currency at 4.25 for one document position become 150, but
// 50 at 4.30 opens a second position. A match keeps the name it has, whatever aGetNazwa says.
void TdmWalutaObca::dodaj(qint32 aWalutaID, Currency aIlosc, Currency aKurs, qint32 aPozDokID, bool aGetNazwa,
                          bool zastap)
{
    for (TPozWaluty &p : m_poz) {
        if (p.WalutaID == aWalutaID && p.Kurs == aKurs && p.PozDokID == aPozDokID) {
            try {
                p.Ilosc = zastap ? aIlosc : p.Ilosc + aIlosc;
            } catch (const std::exception &e) {
                // An overflowing sum leaves the position as it was.
                TStackTrace::LogException(this, QStringLiteral("TdmWalutaObca"),
                                          QStringLiteral("DodajPozycje: suma poza zakresem"), &e);
            }
            return;
        }
    }
    TPozWaluty p{aWalutaID, aIlosc, aKurs, aPozDokID, QString(), Currency()};
    // A name that cannot be read fails the addition: the caller hears of it.
    if (aGetNazwa)
        p.Nazwa = SkrotWaluty(aWalutaID);
    // Appended last, so a failed name lookup leaves the list unchanged.
    m_poz << p;
}

void TdmWalutaObca::DodajPozycje(qint32 aWalutaID, Currency aIlosc, Currency aKurs, qint32 aPozDokID, bool aGetNazwa)
{
    dodaj(aWalutaID, aIlosc, aKurs, aPozDokID, aGetNazwa, false);
}

void TdmWalutaObca::EdytujPozycje(qint32 aWalutaID, Currency aIlosc, Currency aKurs, qint32 aPozDokID, bool aGetNazwa)
{
    dodaj(aWalutaID, aIlosc, aKurs, aPozDokID, aGetNazwa, true);
}

void TdmWalutaObca::UsunPozycje(qint32 aWalutaID, Currency aKurs, qint32 aPozDokID)
{
    for (qsizetype i = 0; i < m_poz.size(); ++i) {
        const TPozWaluty &p = m_poz.at(i);
        if (p.WalutaID == aWalutaID && p.Kurs == aKurs && p.PozDokID == aPozDokID) {
            // The removal shifts the later elements and invalidates p, so the loop must end here.
            m_poz.removeAt(i);
            return;
        }
    }
}

QList<TPozWaluty> TdmWalutaObca::vtPozWaluty() const
{
    return m_poz;
}

// Rounds each product before adding, so the total equals the sum of the rounded line values. A
// position still at rate 0 adds nothing; a pay-out therefore has its full value only after
// ZapiszRozchod has given it batch rates.
Currency TdmWalutaObca::GetWartoscWaluty() const
{
    Currency suma;
    for (const TPozWaluty &p : m_poz)
        suma += iloczynDoParzystej(p.Kurs, p.Ilosc);
    return suma;
}

void TdmWalutaObca::wczytaj(bool przychod, bool aGetNazwa)
{
    m_poz.clear();
    db::SqlQuery q(m_db);
    // Both queries return the same columns in the same order, which lets one loop read either
    // table.
    q.prepare(przychod ? QStringLiteral("select walutaid, kurs, ilosc, pozdokid, kasaid from walutaprzych "
                                        "where dokid = :dok and typdokid = :typ order by data, walutaprzychid")
                       : QStringLiteral("select walutaid, kurs, ilosc, pozdokid, kasaid from walutarozch "
                                        "where dokid = :dok and typdokid = :typ order by walutarozchid"));
    q.bind(QStringLiteral(":dok"), m_dokID);
    q.bind(QStringLiteral(":typ"), m_typDokID);
    q.run();
    bool pierwszy = true;
    while (q.next()) {
        try {
            // The flag is cleared only after the desk has been read, so when that read fails the
            // next row supplies it. With no rows at all KasaID keeps its previous value.
            if (pierwszy)
                m_kasaID = qint32(q.integer(4));
            pierwszy = false;
            // The rate is column 1 and the quantity column 2, the reverse of the order in
            // TPozWaluty.
            TPozWaluty p{qint32(q.integer(0)), q.currency(2), q.currency(1), qint32(q.integer(3)), QString(),
                         Currency()};
            if (aGetNazwa)
                p.Nazwa = SkrotWaluty(p.WalutaID);
            m_poz << p;
        } catch (const std::exception &e) {
            // A row that cannot be read is left out; the next one still counts.
            TStackTrace::LogException(this, QStringLiteral("TdmWalutaObca"),
                                      QStringLiteral("Wczytanie pozycji waluty"), &e);
        }
    }
}

void TdmWalutaObca::WczytajWalutePrzych(bool aGetNazwa)
{
    wczytaj(true, aGetNazwa);
}

void TdmWalutaObca::WczytajWaluteRozch(bool aGetNazwa)
{
    wczytaj(false, aGetNazwa);
}

void TdmWalutaObca::ZapiszPrzychod()
{
    if (m_poz.isEmpty())
        return;
    try {
        // All batches of the document or none of them.
        db::Transaction tx = db::Transaction::begin(m_db);
        db::SqlQuery q(m_db);
        // :ilosc fills both ilosc and zostalo, because a new batch has had nothing paid out of it
        // yet.
        q.prepare(QStringLiteral(
            "insert into walutaprzych (walutaprzychid, walutaid, kurs, ilosc, zostalo, dokid, typdokid, pozdokid, "
            "kasaid, data, userid) values (0, :waluta, :kurs, :ilosc, :ilosc, :dok, :typ, :poz, :kasa, :data, :user)"));
        for (const TPozWaluty &p : m_poz) {
            q.bind(QStringLiteral(":waluta"), p.WalutaID);
            q.bind(QStringLiteral(":kurs"), p.Kurs);
            q.bind(QStringLiteral(":ilosc"), p.Ilosc);
            q.bind(QStringLiteral(":dok"), m_dokID);
            q.bind(QStringLiteral(":typ"), m_typDokID);
            q.bind(QStringLiteral(":poz"), p.PozDokID);
            q.bind(QStringLiteral(":kasa"), m_kasaID);
            q.bind(QStringLiteral(":data"), m_data);
            q.bind(QStringLiteral(":user"), UserID());
            q.run();
        }
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        throw EWaluta(QStringLiteral("WalutaObca.ZapiszPrzychód ") + tekstBledu(e));
    }
}

// The delete and the new insert share one outer transaction, so a failed insert also brings the
// old batches back. With no positions the insert step does nothing and the document ends up
// without batches.
void TdmWalutaObca::UsunZapiszPrzychod()
{
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        db::SqlQuery q(m_db, QStringLiteral("delete from walutaprzych where dokid = :dok and typdokid = :typ"));
        q.bind(QStringLiteral(":dok"), m_dokID);
        q.bind(QStringLiteral(":typ"), m_typDokID);
        q.run();
        ZapiszPrzychod();
        tx.commitOrThrow();
    } catch (const EWaluta &) {
        // ZapiszPrzychod has already put the prefix on this message; passing it through the
        // handler below would add it twice.
        throw;
    } catch (const std::exception &e) {
        throw EWaluta(QStringLiteral("WalutaObca.ZapiszPrzychód ") + tekstBledu(e));
    }
}

// One pass over the positions; raises DbException (a lock conflict among
// them) or EWaluta (a shortage). Leaves in m_rozbicie the positions that
// replace those without a rate.
void TdmWalutaObca::rozchodujRaz()
{
    // Collected locally because a pass may be abandoned on a lock and run again; adding straight
    // to m_rozbicie would count the abandoned amounts twice.
    QList<TPozWaluty> rozbicie;
    db::SqlQuery partie(m_db);
    // NOWAIT makes a batch locked elsewhere fail at once, so the waiting is done by the retry in
    // ZapiszRozchod and not inside the database. The order by data is what makes the oldest batch
    // go first.
    partie.prepare(QStringLiteral("select walutaprzychid, kurs, zostalo from walutaprzych "
                                  "where zostalo > 0 and kasaid = :kasa and walutaid = :waluta "
                                  "order by data for update nowait"));
    db::SqlQuery znajdz(m_db);
    // Matching on the rate as well lets several batches paid out at one rate share a single
    // walutarozch row.
    znajdz.prepare(QStringLiteral("select walutarozchid from walutarozch where dokid = :dok and typdokid = :typ "
                                  "and walutaid = :waluta and pozdokid = :poz and kurs = :kurs limit 1"));
    db::SqlQuery dolicz(m_db);
    dolicz.prepare(QStringLiteral("update walutarozch set ilosc = ilosc + :ilosc where walutarozchid = :id"));
    db::SqlQuery wstaw(m_db);
    wstaw.prepare(QStringLiteral(
        "insert into walutarozch (walutarozchid, walutaid, kurs, ilosc, dokid, typdokid, pozdokid, data, userid, "
        "kasaid) values (0, :waluta, :kurs, :ilosc, :dok, :typ, :poz, :data, :user, :kasa) returning walutarozchid"));
    db::SqlQuery zostalo(m_db);
    zostalo.prepare(QStringLiteral("update walutaprzych set zostalo = :zostalo where walutaprzychid = :id"));
    db::SqlQuery przydzial(m_db);
    przydzial.prepare(QStringLiteral("insert into walutaprzychrozch (walutaprzychrozchid, walutaprzychid, "
                                     "walutarozchid, ilosc) values (0, :przych, :rozch, :ilosc)"));

    for (const TPozWaluty &p : m_poz) {
        partie.bind(QStringLiteral(":kasa"), m_kasaID);
        partie.bind(QStringLiteral(":waluta"), p.WalutaID);
        partie.run();
        // The batches are read anew for each position, so a second position in the same currency
        // sees what the first one left.
        QList<TPartia> lista;
        while (partie.next())
            lista << TPartia{partie.integer(0), partie.currency(1), partie.currency(2)};

        // Example: 150 to pay from batches of 100 at 4.20 and 80 at 4.30 takes 100 and 50, leaving
        // 0 and 30. With rate 0 this gives two walutarozch rows, one per batch rate; with a rate
        // of 4.25 it gives one row of 150. Either way two walutaprzychrozch rows are written.
        Currency reszta = p.Ilosc;
        for (TPartia &b : lista) {
            if (reszta <= Currency())
                break;
            const Currency wziete = b.Zostalo < reszta ? b.Zostalo : reszta;
            b.Zostalo -= wziete;
            reszta -= wziete;
            const Currency kurs = p.Kurs == Currency() ? b.Kurs : p.Kurs;
            // Only a position without a rate is split. Batches with equal rates add up to one
            // replacement position, the same grouping the walutarozch rows get.
            if (p.Kurs == Currency()) {
                bool jest = false;
                for (TPozWaluty &r : rozbicie) {
                    if (r.WalutaID == p.WalutaID && r.Kurs == b.Kurs && r.PozDokID == p.PozDokID) {
                        r.Ilosc += wziete;
                        jest = true;
                        break;
                    }
                }
                if (!jest)
                    rozbicie << TPozWaluty{p.WalutaID, wziete, b.Kurs, p.PozDokID, QString(), Currency()};
            }

            znajdz.bind(QStringLiteral(":dok"), m_dokID);
            znajdz.bind(QStringLiteral(":typ"), m_typDokID);
            znajdz.bind(QStringLiteral(":waluta"), p.WalutaID);
            znajdz.bind(QStringLiteral(":poz"), p.PozDokID);
            znajdz.bind(QStringLiteral(":kurs"), kurs);
            znajdz.run();
            qint64 rozchID = 0;
            if (znajdz.next()) {
                rozchID = znajdz.integer(0);
                dolicz.bind(QStringLiteral(":ilosc"), wziete);
                dolicz.bind(QStringLiteral(":id"), rozchID);
                dolicz.run();
            } else {
                wstaw.bind(QStringLiteral(":waluta"), p.WalutaID);
                wstaw.bind(QStringLiteral(":kurs"), kurs);
                wstaw.bind(QStringLiteral(":ilosc"), wziete);
                wstaw.bind(QStringLiteral(":dok"), m_dokID);
                wstaw.bind(QStringLiteral(":typ"), m_typDokID);
                wstaw.bind(QStringLiteral(":poz"), p.PozDokID);
                wstaw.bind(QStringLiteral(":data"), m_data);
                wstaw.bind(QStringLiteral(":user"), UserID());
                wstaw.bind(QStringLiteral(":kasa"), m_kasaID);
                wstaw.run();
                // The returned row must be fetched before its ID can be read; the
                // walutaprzychrozch row below needs that ID.
                wstaw.next();
                rozchID = wstaw.integer(0);
            }

            // Writes the remainder as an absolute value, which relies on the row lock taken when
            // the batch was read.
            zostalo.bind(QStringLiteral(":zostalo"), b.Zostalo);
            zostalo.bind(QStringLiteral(":id"), b.WalutaPrzychID);
            zostalo.run();

            przydzial.bind(QStringLiteral(":przych"), b.WalutaPrzychID);
            przydzial.bind(QStringLiteral(":rozch"), rozchID);
            przydzial.bind(QStringLiteral(":ilosc"), wziete);
            przydzial.run();
        }
        // Found out only after the available batches have been used up and written, so the
        // caller's rollback is needed to undo those writes.
        if (reszta > Currency())
            throw EWaluta(QStringLiteral("Brak Waluty do rozchodowania"));
    }
    m_rozbicie = rozbicie;
}

void TdmWalutaObca::ZapiszRozchod()
{
    if (m_poz.isEmpty())
        return;
    const Clock &clock = m_clock ? *m_clock : systemClock();
    const QString prefiks = QStringLiteral("WalutaObca.ZapiszRozchód ");
    try {
        // Without the caller's transaction a pay-out is still all or nothing.
        auto tx = db::JoinedTransaction::begin(m_db);
        // Each retry starts again from the savepoint, without the rows of the failed pass. Forty
        // retries 250 ms apart mean up to about ten seconds of waiting before the lock becomes an
        // error.
        db::BusyRetry ponow;
        ponow.retries = kProbyBlokady;
        ponow.savepoint = kSavepoint;
        ponow.beforeRetry = [&clock](const db::DbException &, int) { clock.waitMs(kPrzerwaBlokadyMs); };
        db::retryOnBusy(m_db, ponow, [this] { rozchodujRaz(); });
        tx.commitOrThrow();
    } catch (const EWaluta &e) {
        // A shortage raised in rozchodujRaz has no prefix yet, so it is added here.
        throw EWaluta(prefiks + e.message());
    } catch (const std::exception &e) {
        throw EWaluta(prefiks + tekstBledu(e));
    }

    // Reached only after the commit, so a failed pay-out leaves the positions as the caller
    // entered them. Going backwards keeps the indexes still to be visited valid while elements are
    // removed.
    for (qsizetype i = m_poz.size() - 1; i >= 0; --i) {
        if (m_poz.at(i).Kurs == Currency())
            m_poz.removeAt(i);
    }
    const QList<TPozWaluty> rozbicie = std::move(m_rozbicie);
    m_rozbicie.clear();
    // DodajPozycje merges with positions that already had a rate: 50 at 4.20 plus 100 taken from a
    // 4.20 batch become 150, matching the stored row. Names are not looked up, so a newly added
    // position has an empty Nazwa.
    for (const TPozWaluty &r : rozbicie)
        DodajPozycje(r.WalutaID, r.Ilosc, r.Kurs, r.PozDokID, false);
}

} // namespace vask::cash
