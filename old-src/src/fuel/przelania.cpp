/*
 * Records fuel transfers, either tied to a waiting fuelling or entered from a hose's counter
 * readings. TdmDokPrzelania does the reading: hoses, waiting fuellings, stored documents and
 * counters. TModPrzelania does the changing: PrzejmijTankowanie marks a fuelling as held (state 1
 * to 2), Sprawdz lists what blocks a save, and ZapiszDokPrzelania writes the document with its
 * stock effects in one transaction, then a receipt if the station wants one. The held fuelling's
 * ID, zero for none, decides which kind of transfer is saved and what has to be released at the
 * end.
 */
#include "fuel/przelania.h"

#include "core/log/stacktrace.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odadispdesc.h"
#include "db/records/odapoztow.h"
#include "db/records/odatank.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/dmdokrozch.h"

namespace vask::fuel {

QString TWierszPrzelania::Dokument() const
{
    // Whole litres, half up.
    const qint64 litry = (IloscPrzelana + 50) / 100;
    // The amount is in hundredths, so 49 rounds to 0 litres and reads as not tied to a fuelling,
    // while 50 rounds to 1 and reads as tied.
    return litry < 1 ? QStringLiteral("Nie związany z tankowaniem") : QStringLiteral("Związany z tankowaniem");
}

// An invalid moment gives an empty text; rows read through moment() turn the zero moment into an
// invalid one, so they show a blank and not a false date.
QString DataListy(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd HH:mm")) : QString();
}

TdmDokPrzelania::TdmDokPrzelania(const QSqlDatabase &db) : m_db(db) {}

// One entry per hose. The joins are inner, so a hose without a tank, or whose tank has no product,
// is left out.
QList<TWazDystrybutora> TdmDokPrzelania::WybDisp()
{
    // A joined result, read by its aliases.
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.userdispid, d.iloscwezy, p.idwaz, d.id as dispdescid, p.id as polzbdispid, t.nazwa as paliwonazwa, "
        "t.id as paliwoid from dispdesc d join polzbdisp p on p.iddisp = d.id join zbiornik z on z.id = p.idzb "
        "join poztow t on t.id = z.poztowid order by d.userdispid, p.idwaz"));
    q.run();
    QList<TWazDystrybutora> w;
    // Reads from the query's current row, so it may be called only after a successful next().
    const auto liczba = [&q](const char *kolumna) { return qint32(q.integer(QString::fromLatin1(kolumna))); };
    while (q.next())
        w << TWazDystrybutora{liczba("userdispid"), liczba("iloscwezy"), liczba("idwaz"), liczba("dispdescid"),
                              liczba("polzbdispid"), liczba("paliwoid"), q.text(QStringLiteral("paliwonazwa"))};
    return w;
}

namespace {

// A moment of a record; a column without one reads as the zero moment.
QDateTime moment(db::TData d, db::TCzas c)
{
    const QDateTime m = db::DataCzasToDateTime(d, c);
    return m == db::ZeroDateTime() ? QDateTime() : m;
}

// The fuelling's row through its description, the fuel's name beside it.
QString tankowaniaKolumny()
{
    // The fuel's name comes from a subquery and not a join, so a fuelling whose product is missing
    // still gives a row. The text ends in a space because the callers append their own where
    // clause.
    return QStringLiteral("select %1, (select p.nazwa from poztow p where p.id = t.paliwoid) as paliwonazwa "
                          "from tankowania t ")
        .arg(db::TTankowaniaDAccess::Desc().selectList());
}

// The reader must have been made for this same query, and the query must stand on a row.
TTankowaniePrzelania tankowanieZWiersza(const db::RowReader &wiersz, const db::SqlQuery &q)
{
    db::TRecTankowania r;
    db::TTankowaniaDAccess::Desc().read(wiersz, q, r);
    TTankowaniePrzelania t;
    t.ID = r.ID;
    t.Ilosc = r.Ilosc;
    t.PaliwoID = r.PaliwoID;
    t.NrDystr = r.NrDystr;
    t.IdDystr = r.IDDystr;
    t.ZbiornikID = r.ZbiornikID;
    t.CenaJedn = r.CenaJedn;
    t.State = r.State;
    t.WazID = r.WazID;
    t.Nazwa = q.text(QStringLiteral("paliwonazwa"));
    t.DataKoniec = moment(r.DataKoniec, r.CzasKoniec);
    return t;
}

// The two counter states and the amount are narrowed to 32 bits, so they must not exceed
// 2147483647, which for the amount in hundredths is about 21.4 million litres.
db::TRecPrzesDystr rekordDokumentu(const TDokPrzelania &d)
{
    db::TRecPrzesDystr r;
    r.ID = d.ID;
    r.DystrNrUzytk = qint16(d.DystrNrUzytk);
    r.NrDok = d.NrDok;
    r.DystrId = d.DystrId;
    r.LicznikId = d.LicznikId;
    r.PozTowId = d.PozTowId;
    r.KontrahId = d.KontrahId;
    r.Data = db::DateTimeToData(d.Data);
    r.Czas = db::DateTimeToCzas(d.Data);
    r.UzytkownikId = d.UzytkownikId;
    r.StanPoczatkowy = qint32(d.StanPoczatkowy);
    r.StanKoncowy = qint32(d.StanKoncowy);
    r.IloscPrzelana = qint32(d.IloscPrzelana);
    r.PozTowNazwa = d.PozTowNazwa;
    r.KontrahNazwa = d.KontrahNazwa;
    r.KontrahNIP = d.KontrahNIP;
    r.KontrahRegon = d.KontrahRegon;
    r.KontrahKodPoczt = d.KontrahKodPoczt;
    r.KontrahMiejscowosc = d.KontrahMiejscowosc;
    r.KontrahUlicaNr = d.KontrahUlicaNr;
    r.StanDokumentu = 0;
    // The same constant is given to the number generator in ZapiszDokPrzelania, so the document's
    // type and its number series stay together.
    r.TypDok = kTypDokPrzelania;
    r.Przyczyna = d.Przyczyna;
    return r;
}

// The reverse of rekordDokumentu, except that the document state and type are dropped: that
// function sets them to fixed values and TDokPrzelania is not asked for them.
TDokPrzelania dokumentZRekordu(const db::TRecPrzesDystr &r)
{
    TDokPrzelania d;
    d.ID = r.ID;
    d.DystrNrUzytk = r.DystrNrUzytk;
    d.NrDok = r.NrDok;
    d.DystrId = r.DystrId;
    d.LicznikId = r.LicznikId;
    d.PozTowId = r.PozTowId;
    d.KontrahId = r.KontrahId;
    d.Data = moment(r.Data, r.Czas);
    d.UzytkownikId = r.UzytkownikId;
    d.StanPoczatkowy = r.StanPoczatkowy;
    d.StanKoncowy = r.StanKoncowy;
    d.IloscPrzelana = r.IloscPrzelana;
    d.PozTowNazwa = r.PozTowNazwa;
    d.KontrahNazwa = r.KontrahNazwa;
    d.KontrahNIP = r.KontrahNIP;
    d.KontrahRegon = r.KontrahRegon;
    d.KontrahKodPoczt = r.KontrahKodPoczt;
    d.KontrahMiejscowosc = r.KontrahMiejscowosc;
    d.KontrahUlicaNr = r.KontrahUlicaNr;
    d.Przyczyna = r.Przyczyna;
    return d;
}

} // namespace

QList<TTankowaniePrzelania> TdmDokPrzelania::WybTank()
{
    // State 1 is a waiting fuelling. One held by a station is in state 2 and stays off this list
    // until it is released.
    db::SqlQuery q(m_db, tankowaniaKolumny() + QStringLiteral("where t.state = 1 order by t.datakoniec desc, t.id"));
    q.run();
    QList<TTankowaniePrzelania> w;
    const db::RowReader wiersz(db::TTankowaniaDAccess::Desc(), q);
    while (q.next())
        w << tankowanieZWiersza(wiersz, q);
    return w;
}

// Looks in every state, unlike WybTank; PrzejmijTankowanie depends on that to recognise a fuelling
// held elsewhere.
std::optional<TTankowaniePrzelania> TdmDokPrzelania::Tankowanie(qint32 id)
{
    db::SqlQuery q(m_db, tankowaniaKolumny() + QStringLiteral("where t.id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    if (!q.next())
        return std::nullopt;
    return tankowanieZWiersza(db::RowReader(db::TTankowaniaDAccess::Desc(), q), q);
}

std::optional<TDokPrzelania> TdmDokPrzelania::GetDokPrz(qint32 id)
{
    const auto &opis = db::TPrzesDystrDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1 from przesdystr where id = :id").arg(opis.selectList()));
    q.bind(QStringLiteral(":id"), id).run();
    if (!q.next())
        return std::nullopt;
    db::TRecPrzesDystr r;
    opis.readRow(q, r);
    return dokumentZRekordu(r);
}

// The hose's counter, the same column that saving an untied transfer moves forward. No value means
// there is no such dispenser and hose pair, which differs from a counter at zero.
std::optional<qint64> TdmDokPrzelania::GetLicznik(qint32 idDisp, qint32 idWaz)
{
    const auto &opis = db::TPolZbDispDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1 from polzbdisp where iddisp = :d and idwaz = :w")
                             .arg(opis.selectList()));
    q.bind(QStringLiteral(":d"), idDisp).bind(QStringLiteral(":w"), idWaz).run();
    if (!q.next())
        return std::nullopt;
    db::TRecPolZbDisp r;
    opis.readRow(q, r);
    return r.TotalizerIlosc;
}

QList<TWierszPrzelania> TdmDokPrzelania::Przeglad()
{
    // The documents through their description, the dispenser's number for
    // users beside them by its alias.
    const auto &opis = db::TPrzesDystrDAccess::Desc();
    // Newest day first; within a day the ID decides, not the time.
    db::SqlQuery q(m_db, QStringLiteral("select p.*, (select userdispid from dispdesc where id = p.dystrid) as nrdystr "
                                        "from (select %1 from przesdystr) p order by p.data desc, p.id desc")
                             .arg(opis.selectList()));
    q.run();
    QList<TWierszPrzelania> w;
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecPrzesDystr d;
        opis.read(wiersz, q, d);
        TWierszPrzelania r;
        r.ID = d.ID;
        r.NrDok = d.NrDok;
        r.Data = moment(d.Data, d.Czas);
        const QVariant nr = q.value(QStringLiteral("nrdystr"));
        // The dispenser's present number is preferred; the one stored in the document serves when
        // the dispenser's row is gone or has no number.
        r.NrDystr = nr.isNull() ? d.DystrNrUzytk : nr.toInt();
        // LicznikId carries the hose number: the save matches it against polzbdisp.idwaz.
        r.NrWeza = d.LicznikId;
        r.NazwaPaliwa = d.PozTowNazwa;
        r.StanPoczatkowy = d.StanPoczatkowy;
        r.StanKoncowy = d.StanKoncowy;
        r.IloscPrzelana = d.IloscPrzelana;
        r.Kontrahent = d.KontrahNazwa;
        w << r;
    }
    return w;
}

const QString TModPrzelania::kZmienione = QStringLiteral(
    "Tankowanie zostało rozliczone lub poddane edycji na innym stanowisku !!!\rWybierz tankowanie ponownie.");
const QString TModPrzelania::kZajete = QStringLiteral("Tankowanie jest rozliczane przez kogoś innego !!!");

// Uses the given session if valid, else the main module's, else an invalid one. The members are
// initialised in the order the class declares them, so the environment must be declared before
// m_db, and m_db before m_dm.
TModPrzelania::TModPrzelania(TPrzelaniaSrodowisko srodowisko)
    : m_srodowisko(std::move(srodowisko)),
      m_db(m_srodowisko.Sesja.isValid() ? m_srodowisko.Sesja
                                        : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())),
      m_dm(m_db)
{
}

TModPrzelania::~TModPrzelania()
{
    // An exception leaving a destructor would end the program, so both handlers only log it.
    try {
        ZwolnijIZapomnijTankowanie();
    } catch (const std::exception &e) {
        // a lost session: the fuelling stays held until it is edited
        TStackTrace::LogException(this, QStringLiteral("TModPrzelania"), QStringLiteral("ZwolnijIZapomnijTankowanie"), &e);
    } catch (...) {
        TStackTrace::LogException(this, QStringLiteral("TModPrzelania"), QStringLiteral("ZwolnijIZapomnijTankowanie"), nullptr);
    }
}

TModPrzelania::TPrzejecie TModPrzelania::PrzejmijTankowanie(qint32 id, qint64 ilosc)
{
    // At most one fuelling is held at a time, and the old one is given up even if the new one
    // cannot be taken. Choosing the held one again also needs this: still in state 2, it would be
    // reported as Zajete.
    ZwolnijIZapomnijTankowanie();
    // Test and change are one statement, so of two stations after the same fuelling only one finds
    // it in state 1. The amount in the condition refuses a fuelling edited since it was listed.
    db::SqlQuery u(m_db, QStringLiteral("update tankowania set state = 2 where id = :id and state = 1 "
                                        "and ilosc = :ilosc"));
    u.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":ilosc"), ilosc).run();
    if (u.numRowsAffected() != 1) {
        // Reads the row again only to tell the reasons apart: in state 2 with the same amount it
        // is held elsewhere; missing, with another amount or in another state it has changed.
        const std::optional<TTankowaniePrzelania> t = m_dm.Tankowanie(id);
        return t && t->State == 2 && t->Ilosc == ilosc ? Zajete : Zmienione;
    }
    const std::optional<TTankowaniePrzelania> t = m_dm.Tankowanie(id);
    if (!t)
        return Zmienione;
    // Kept from the fresh row, because the save takes the tank and the amount from here.
    m_tank = *t;
    m_tankID = id;
    return Przejete;
}

void TModPrzelania::ZwolnijTankowanie()
{
    if (m_tankID == 0)
        return;
    // Only a row still in state 2 goes back to waiting; one deleted or moved to another state
    // meanwhile is left as it is.
    db::SqlQuery u(m_db, QStringLiteral("update tankowania set state = 1 where id = :id and state = 2"));
    u.bind(QStringLiteral(":id"), m_tankID).run();
}

void TModPrzelania::ZwolnijIZapomnijTankowanie()
{
    // The release needs the ID, so it comes first; if it throws, the ID is still there for another
    // attempt.
    ZwolnijTankowanie();
    m_tankID = 0;
    m_tank = {};
}

// Collects every objection instead of stopping at the first; an empty list means the document may
// be saved.
QStringList TModPrzelania::Sprawdz(bool zwiazane, qint64 roznica) const
{
    QStringList b;
    if (Dok.DystrNrUzytk == 0 || Dok.LicznikId == 0)
        b << QStringLiteral("Numer dystrybutora i numer węża muszą być wybrane");
    if (zwiazane && roznica == 0)
        b << QStringLiteral("Brak ilosci przelanego paliwa !");
    // Only both readings at zero count as not entered, so a hose going from 0 to 500 passes.
    if (!zwiazane && Dok.StanPoczatkowy == 0 && Dok.StanKoncowy == 0)
        b << QStringLiteral("Stany początkowe i końcowe muszą być wpisane !");
    return b;
}

qint32 TModPrzelania::ZapiszDokPrzelania()
{
    const Clock &zegar = m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
    TDokPrzelania &d = Dok;
    if (d.KontrahNazwa.trimmed().isEmpty())
        d.KontrahNazwa = QStringLiteral(".");
    d.UzytkownikId = m_srodowisko.UzytkownikID ? m_srodowisko.UzytkownikID : UzytkownikDesc().ID;
    d.Data = zegar.now();
    // An untied transfer has no amount of its own, only its counter readings. The zero also keeps
    // it from getting a receipt further down.
    d.IloscPrzelana = m_tankID ? d.IloscPrzelana : 0;
    // Cleared before anything can fail, so an earlier document's receipt error is not shown for
    // this one.
    m_bladParagonu.clear();
    // The document and its effect on the counter, or on the fuelling and the tank, are committed
    // together; an exception before the commit also leaves the fuelling held in memory for another
    // try.
    db::Transaction tx = db::Transaction::begin(m_db);
    {
        const auto &opis = db::TPozTowDAccess::Desc();
        db::SqlQuery n(m_db, QStringLiteral("select %1 from poztow where id = :id").arg(opis.selectList()));
        n.bind(QStringLiteral(":id"), d.PozTowId).run();
        // The product's current name replaces the one in the document; if the product is not
        // found, the given name stays.
        if (n.next()) {
            db::TRecPozTow t;
            opis.readRow(n, t);
            d.PozTowNazwa = t.Nazwa;
        }
    }
    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
    QString nr;
    if (!gen->GetNewDokNr(kTypDokPrzelania, 0, nr))
        throw std::runtime_error("Nie można pobrać numeru dokumentu.");
    d.NrDok = nr.left(20);
    {
        const auto &opis = db::TPrzesDystrDAccess::Desc();
        db::TRecPrzesDystr r = rekordDokumentu(d);
        r.ID = 0; // always a new document: the trigger gives the next ID
        db::SqlQuery i(m_db, opis.insertStatement(QStringLiteral("przesdystr")));
        opis.bindRow(i, r);
        i.run();
        // The insert hands back the stored row, which is how the ID given by the trigger reaches
        // the document.
        if (!i.next())
            throw std::runtime_error("Nie zapisano dokumentu przelania.");
        opis.readRow(i, r);
        d.ID = r.ID;
    }
    if (m_tankID == 0) {
        // The counter moves by the difference of the readings: 1000 to 1500 adds 500. A counter
        // without a value starts from zero.
        db::SqlQuery t(m_db, QStringLiteral("update polzbdisp set totalizerilosc = coalesce(totalizerilosc, 0) + :ilosc "
                                            "where iddisp = :d and idwaz = :w"));
        t.bind(QStringLiteral(":ilosc"), d.StanKoncowy - d.StanPoczatkowy);
        t.bind(QStringLiteral(":d"), d.DystrId).bind(QStringLiteral(":w"), d.LicznikId).run();
    } else {
        // A transferred amount uses the fuelling up, so its row is deleted; with none it goes back
        // to the waiting list.
        if (d.IloscPrzelana != 0) {
            db::SqlQuery t(m_db, QStringLiteral("delete from tankowania where id = :id"));
            t.bind(QStringLiteral(":id"), m_tankID).run();
        } else {
            // Back to waiting: only the state, the fuelling's other columns as stored.
            const auto &opis = db::TTankowaniaDAccess::Desc();
            // The same list must go to the statement and to the binding. The record's other fields
            // hold only defaults, which a full update would write over the fuelling.
            const QStringList kolumny{QStringLiteral("State")};
            db::TRecTankowania r;
            r.ID = m_tankID;
            r.State = 1;
            db::SqlQuery t(m_db, opis.updateStatement(QStringLiteral("tankowania"), kolumny));
            opis.bindColumns(t, r, kolumny);
            t.run();
        }
        // Adds the amount read when the fuelling was taken over. A stock without a value counts as
        // zero, and a tank that is not active keeps its stock.
        db::SqlQuery z(m_db, QStringLiteral("update zbiornik set stanakt = coalesce(stanakt, 0) + :ilosc "
                                            "where id = :id and aktywny = 1"));
        z.bind(QStringLiteral(":ilosc"), m_tank.Ilosc).bind(QStringLiteral(":id"), m_tank.ZbiornikID).run();
    }
    tx.commitOrThrow();
    const qint64 przelana = d.IloscPrzelana;
    // The fuelling is no longer ours. With the ID kept, the destructor could release one that
    // another station has taken since, and a second save would add to the tank again.
    m_tankID = 0;
    m_tank = {};
    if (m_srodowisko.FiskalizowacPrzelania && przelana > 0) {
        TParagonPrzelania p;
        p.PozTowID = d.PozTowId;
        // Hundredths to litres: 1250 becomes 12.5. The product is formed in 128 bits so that the
        // scaling cannot overflow before the division.
        p.Litry = Currency::fromRatio(__int128(przelana) * Currency::kScale, 100);
        p.NrDok = d.NrDok;
        // Less than one whole litre goes without a price: 99 hundredths has none, 100 has one.
        p.BezCeny = przelana < 100;
        p.Cena = p.BezCeny ? Currency() : Currency::fromRaw(100);
        // The transfer is stored: a receipt that fails is reported, not raised,
        // so that the window does not offer to save the document again.
        try {
            if (m_srodowisko.Paragon) {
                m_srodowisko.Paragon(p);
            } else {
                // The engine saves in its caller's transaction.
                db::Transaction ptx = db::Transaction::begin(m_db);
                sales::TdmDokRozch dok(m_db);
                dok.Nowy();
                dok.SetTypDok(7);
                dok.Naglowek().setValue(QStringLiteral("nrdok"), p.NrDok);
                dok.Naglowek().setValue(QStringLiteral("datasprzedazy"), zegar.now());
                dok.SetDokMaBycFiskalizowany(true);
                if (p.BezCeny)
                    dok.DodajPozSprz(p.PozTowID, 0, 1, p.Litry);
                else
                    dok.DodajPozSprz(p.PozTowID, 0, 1, p.Litry, p.Cena);
                dok.Zapisz(true);
                ptx.commitOrThrow();
            }
        } catch (const std::exception &e) {
            m_bladParagonu = QStringLiteral("Dokument przelania został zapisany, ale nie wystawiono paragonu: ")
                             + QString::fromUtf8(e.what());
        }
    }
    return d.ID;
}

} // namespace vask::fuel
