/*
 * Reads fuelling, hose and meter data for a pour-through document and saves that document with its
 * side effects in one transaction. TdmDokPrzelania runs the lookups, while TModPrzelania keeps the
 * edited document in Dok and at most one held fuelling in m_tankID and m_tank. PrzejmijTankowanie
 * claims a fuelling by moving it from state 1 to state 2; it is then settled by ZapiszDokPrzelania
 * or released. Whether one is held decides what the save changes: the tank stock with it, the
 * hose's meter without it.
 */
#include "fuel/przelania.h"

#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "sales/dmdokrozch.h"

namespace vask::fuel {

// The quantity alone decides, in hundredths of a litre: 49 gives 99 / 100 = 0 and counts as not
// tied, 50 gives 1 and counts as tied.
QString TWierszPrzelania::Dokument() const
{
    // Whole litres, half up.
    const qint64 litry = (IloscPrzelana + 50) / 100;
    return litry < 1 ? QStringLiteral("Nie związany z tankowaniem") : QStringLiteral("Związany z tankowaniem");
}

QString DataListy(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd HH:mm")) : QString();
}

TdmDokPrzelania::TdmDokPrzelania(const QSqlDatabase &db) : m_db(db) {}

QList<TWazDystrybutora> TdmDokPrzelania::WybDisp()
{
    // The inner joins leave out a hose that has no tank or whose tank has no product. The product
    // id is column 6 and its name column 5, so the reads below are not in select order.
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.userdispid, coalesce(d.iloscwezy, 0), p.idwaz, d.id, p.id, coalesce(t.nazwa, ''), t.id "
        "from dispdesc d join polzbdisp p on p.iddisp = d.id join zbiornik z on z.id = p.idzb "
        "join poztow t on t.id = z.poztowid order by d.userdispid, p.idwaz"));
    q.run();
    QList<TWazDystrybutora> w;
    while (q.next())
        w << TWazDystrybutora{qint32(q.integer(0)), qint32(q.integer(1)), qint32(q.integer(2)), qint32(q.integer(3)),
                              qint32(q.integer(4)), qint32(q.integer(6)), q.text(5)};
    return w;
}

namespace {

// Shared by WybTank and Tankowanie, which append their own where clause, hence the trailing space.
// tankowanieZWiersza reads these columns by position, so both must change together. The left join
// keeps a fuelling whose product is missing, with an empty name.
const QString kTankowaniaKolumny = QStringLiteral(
    "select t.id, coalesce(t.ilosc, 0), coalesce(t.paliwoid, 0), coalesce(t.nrdystr, 0), coalesce(t.iddystr, 0), "
    "coalesce(t.zbiornikid, 0), coalesce(t.cenajedn, 0), coalesce(t.state, 0), coalesce(t.wazid, 0), "
    "coalesce(p.nazwa, ''), t.datakoniec from tankowania t left join poztow p on p.id = t.paliwoid ");

TTankowaniePrzelania tankowanieZWiersza(const db::SqlQuery &q)
{
    TTankowaniePrzelania t;
    t.ID = qint32(q.integer(0));
    t.Ilosc = q.integer(1);
    t.PaliwoID = qint32(q.integer(2));
    t.NrDystr = qint32(q.integer(3));
    t.IdDystr = qint32(q.integer(4));
    t.ZbiornikID = qint32(q.integer(5));
    t.CenaJedn = qint32(q.integer(6));
    t.State = qint32(q.integer(7));
    t.WazID = qint32(q.integer(8));
    t.Nazwa = q.text(9);
    t.DataKoniec = q.dateTime(10);
    return t;
}

} // namespace

QList<TTankowaniePrzelania> TdmDokPrzelania::WybTank()
{
    db::SqlQuery q(m_db, kTankowaniaKolumny + QStringLiteral("where t.state = 1 order by t.datakoniec desc, t.id"));
    q.run();
    QList<TTankowaniePrzelania> w;
    while (q.next())
        w << tankowanieZWiersza(q);
    return w;
}

// Finds the fuelling in whatever state it is, which PrzejmijTankowanie relies on to tell a held
// one from a changed one.
std::optional<TTankowaniePrzelania> TdmDokPrzelania::Tankowanie(qint32 id)
{
    db::SqlQuery q(m_db, kTankowaniaKolumny + QStringLiteral("where t.id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    if (!q.next())
        return std::nullopt;
    return tankowanieZWiersza(q);
}

std::optional<TDokPrzelania> TdmDokPrzelania::GetDokPrz(qint32 id)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select id, coalesce(dystrnruzytk, 0), coalesce(nrdok, ''), coalesce(dystrid, 0), coalesce(licznikid, 0), "
        "coalesce(poztowid, 0), coalesce(kontrahid, 0), data, coalesce(uzytkownikid, 0), coalesce(stanpoczatkowy, 0), "
        "coalesce(stankoncowy, 0), coalesce(iloscprzelana, 0), coalesce(poztownazwa, ''), coalesce(kontrahnazwa, ''), "
        "coalesce(kontrahnip, ''), coalesce(kontrahregon, ''), coalesce(kontrahkodpoczt, ''), "
        "coalesce(kontrahmiejscowosc, ''), coalesce(kontrahulicanr, ''), coalesce(przyczyna, '') "
        "from przesdystr where id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    if (!q.next())
        return std::nullopt;
    TDokPrzelania d;
    d.ID = qint32(q.integer(0));
    d.DystrNrUzytk = qint32(q.integer(1));
    d.NrDok = q.text(2);
    d.DystrId = qint32(q.integer(3));
    d.LicznikId = qint32(q.integer(4));
    d.PozTowId = qint32(q.integer(5));
    d.KontrahId = qint32(q.integer(6));
    d.Data = q.dateTime(7);
    d.UzytkownikId = qint32(q.integer(8));
    d.StanPoczatkowy = q.integer(9);
    d.StanKoncowy = q.integer(10);
    d.IloscPrzelana = q.integer(11);
    d.PozTowNazwa = q.text(12);
    d.KontrahNazwa = q.text(13);
    d.KontrahNIP = q.text(14);
    d.KontrahRegon = q.text(15);
    d.KontrahKodPoczt = q.text(16);
    d.KontrahMiejscowosc = q.text(17);
    d.KontrahUlicaNr = q.text(18);
    d.Przyczyna = q.text(19);
    return d;
}

// An empty result means the dispenser has no such hose, while a hose with a null meter gives 0.
// idDisp is matched to dispdesc.id, not to userdispid.
std::optional<qint64> TdmDokPrzelania::GetLicznik(qint32 idDisp, qint32 idWaz)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(totalizerilosc, 0) from polzbdisp where iddisp = :d "
                                        "and idwaz = :w"));
    q.bind(QStringLiteral(":d"), idDisp).bind(QStringLiteral(":w"), idWaz).run();
    if (!q.next())
        return std::nullopt;
    return q.integer(0);
}

QList<TWierszPrzelania> TdmDokPrzelania::Przeglad()
{
    // The dispenser's present number wins over the one stored in the document, which serves when
    // the dispenser row is gone. The left join keeps such documents in the list.
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.id, coalesce(p.nrdok, ''), p.data, coalesce(d.userdispid, p.dystrnruzytk, 0), "
        "coalesce(p.licznikid, 0), coalesce(p.poztownazwa, ''), coalesce(p.stanpoczatkowy, 0), "
        "coalesce(p.stankoncowy, 0), coalesce(p.iloscprzelana, 0), coalesce(p.kontrahnazwa, '') "
        "from przesdystr p left join dispdesc d on d.id = p.dystrid order by p.data desc, p.id desc"));
    q.run();
    QList<TWierszPrzelania> w;
    while (q.next()) {
        TWierszPrzelania r;
        r.ID = qint32(q.integer(0));
        r.NrDok = q.text(1);
        r.Data = q.dateTime(2);
        r.NrDystr = qint32(q.integer(3));
        r.NrWeza = qint32(q.integer(4));
        r.NazwaPaliwa = q.text(5);
        r.StanPoczatkowy = q.integer(6);
        r.StanKoncowy = q.integer(7);
        r.IloscPrzelana = q.integer(8);
        r.Kontrahent = q.text(9);
        w << r;
    }
    return w;
}

const QString TModPrzelania::kZmienione = QStringLiteral(
    "Tankowanie zostało rozliczone lub poddane edycji na innym stanowisku !!!\rWybierz tankowanie ponownie.");
const QString TModPrzelania::kZajete = QStringLiteral("Tankowanie jest rozliczane przez kogoś innego !!!");

// Without a valid session in the environment the main one is used, if there is one. m_srodowisko
// must be declared before m_db, and m_db before m_dm, because members are initialised in
// declaration order and each reads the one before.
TModPrzelania::TModPrzelania(TPrzelaniaSrodowisko srodowisko)
    : m_srodowisko(std::move(srodowisko)),
      m_db(m_srodowisko.Sesja.isValid() ? m_srodowisko.Sesja
                                        : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())),
      m_dm(m_db)
{
}

// Gives a held fuelling back. An exception leaving a destructor would end the program, so failures
// are swallowed here.
TModPrzelania::~TModPrzelania()
{
    try {
        ZwolnijIZapomnijTankowanie();
    } catch (...) {
        // a lost session: the fuelling stays held until it is edited
    }
}

// Claims a fuelling with one conditional update, so of two stations only the one whose update
// changes the row gets it. A fuelling held before is released first, even if the new claim then
// fails; this also lets the same id be claimed again.
TModPrzelania::TPrzejecie TModPrzelania::PrzejmijTankowanie(qint32 id, qint64 ilosc)
{
    ZwolnijIZapomnijTankowanie();
    db::SqlQuery u(m_db, QStringLiteral("update tankowania set state = 2 where id = :id and state = 1 "
                                        "and ilosc = :ilosc"));
    u.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":ilosc"), ilosc).run();
    if (u.numRowsAffected() != 1) {
        // No row was changed, so it is read again to find out why. State 2 with the expected
        // quantity means someone holds it; a row that is gone or has another quantity or state is
        // reported as changed.
        const std::optional<TTankowaniePrzelania> t = m_dm.Tankowanie(id);
        return t && t->State == 2 && t->Ilosc == ilosc ? Zajete : Zmienione;
    }
    const std::optional<TTankowaniePrzelania> t = m_dm.Tankowanie(id);
    if (!t)
        return Zmienione;
    m_tank = *t;
    m_tankID = id;
    return Przejete;
}

void TModPrzelania::ZwolnijTankowanie()
{
    if (m_tankID == 0)
        return;
    db::SqlQuery u(m_db, QStringLiteral("update tankowania set state = 1 where id = :id and state = 2"));
    u.bind(QStringLiteral(":id"), m_tankID).run();
}

void TModPrzelania::ZwolnijIZapomnijTankowanie()
{
    // The id is forgotten only after the release has gone through; if the update throws, it stays
    // and the release can be tried again.
    ZwolnijTankowanie();
    m_tankID = 0;
    m_tank = {};
}

// Returns the messages to show, none when the checks pass. ZapiszDokPrzelania does not run these
// checks itself, so they belong before it.
QStringList TModPrzelania::Sprawdz(bool zwiazane, qint64 roznica) const
{
    QStringList b;
    if (Dok.DystrNrUzytk == 0 || Dok.LicznikId == 0)
        b << QStringLiteral("Numer dystrybutora i numer węża muszą być wybrane");
    if (zwiazane && roznica == 0)
        b << QStringLiteral("Brak ilosci przelanego paliwa !");
    // One zero reading is accepted: 0 to 250 passes, 0 to 0 does not.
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
    // Without a held fuelling the quantity is forced to 0, so the document lists as not tied and
    // no receipt follows.
    d.IloscPrzelana = m_tankID ? d.IloscPrzelana : 0;
    // The document and the stock or meter changes that go with it are committed together. m_tankID
    // stays set until then, so after a failed save the module still knows which fuelling it has to
    // release.
    db::Transaction tx = db::Transaction::begin(m_db);
    {
        db::SqlQuery n(m_db, QStringLiteral("select nazwa from poztow where id = :id"));
        n.bind(QStringLiteral(":id"), d.PozTowId).run();
        if (n.next())
            d.PozTowNazwa = n.text(0);
    }
    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_srodowisko.Zegar);
    QString nr;
    if (!gen->GetNewDokNr(kTypDokPrzelania, 0, nr))
        throw std::runtime_error("Nie można pobrać numeru dokumentu.");
    d.NrDok = nr.left(20);
    db::SqlQuery i(m_db, QStringLiteral(
        "insert into przesdystr (id, dystrnruzytk, nrdok, dystrid, licznikid, poztowid, kontrahid, data, uzytkownikid, "
        "stanpoczatkowy, stankoncowy, iloscprzelana, poztownazwa, kontrahnazwa, kontrahnip, kontrahregon, "
        "kontrahkodpoczt, kontrahmiejscowosc, kontrahulicanr, standokumentu, typdok, przyczyna) values (0, :nru, :nr, "
        ":dystr, :waz, :tow, :k, :data, :uz, :sp, :sk, :il, :nazwa, :kn, :nip, :regon, :kod, :miasto, :ulica, 0, 20, "
        ":przyczyna) returning id"));
    i.bind(QStringLiteral(":nru"), d.DystrNrUzytk).bind(QStringLiteral(":nr"), d.NrDok);
    i.bind(QStringLiteral(":dystr"), d.DystrId).bind(QStringLiteral(":waz"), d.LicznikId);
    i.bind(QStringLiteral(":tow"), d.PozTowId).bind(QStringLiteral(":k"), d.KontrahId);
    i.bind(QStringLiteral(":data"), d.Data).bind(QStringLiteral(":uz"), d.UzytkownikId);
    i.bind(QStringLiteral(":sp"), d.StanPoczatkowy).bind(QStringLiteral(":sk"), d.StanKoncowy);
    i.bind(QStringLiteral(":il"), d.IloscPrzelana).bind(QStringLiteral(":nazwa"), d.PozTowNazwa.left(255));
    i.bind(QStringLiteral(":kn"), d.KontrahNazwa.left(120)).bind(QStringLiteral(":nip"), d.KontrahNIP.left(20));
    i.bind(QStringLiteral(":regon"), d.KontrahRegon.left(20)).bind(QStringLiteral(":kod"), d.KontrahKodPoczt.left(6));
    i.bind(QStringLiteral(":miasto"), d.KontrahMiejscowosc.left(40));
    i.bind(QStringLiteral(":ulica"), d.KontrahUlicaNr.left(50)).bind(QStringLiteral(":przyczyna"), d.Przyczyna.left(120));
    i.run();
    i.next();
    d.ID = qint32(i.integer(0));
    if (m_tankID == 0) {
        // The meter moves by the difference of the readings instead of being set to the last one:
        // 1000 to 1250 adds 250.
        db::SqlQuery t(m_db, QStringLiteral("update polzbdisp set totalizerilosc = coalesce(totalizerilosc, 0) + :ilosc "
                                            "where iddisp = :d and idwaz = :w"));
        t.bind(QStringLiteral(":ilosc"), d.StanKoncowy - d.StanPoczatkowy);
        t.bind(QStringLiteral(":d"), d.DystrId).bind(QStringLiteral(":w"), d.LicznikId).run();
    } else {
        // The fuelling is removed once its fuel is booked as poured; with a quantity of 0 it goes
        // back to state 1 and can be claimed again.
        db::SqlQuery t(m_db, d.IloscPrzelana != 0 ? QStringLiteral("delete from tankowania where id = :id")
                                                  : QStringLiteral("update tankowania set state = 1 where id = :id"));
        t.bind(QStringLiteral(":id"), m_tankID).run();
        db::SqlQuery z(m_db, QStringLiteral("update zbiornik set stanakt = coalesce(stanakt, 0) + :ilosc "
                                            "where id = :id and aktywny = 1"));
        z.bind(QStringLiteral(":ilosc"), m_tank.Ilosc).bind(QStringLiteral(":id"), m_tank.ZbiornikID).run();
    }
    tx.commitOrThrow();
    const qint64 przelana = d.IloscPrzelana;
    // Cleared only after the commit, so the destructor does not try to release a settled fuelling.
    // A receipt that fails below leaves the document saved.
    m_tankID = 0;
    m_tank = {};
    if (m_srodowisko.FiskalizowacPrzelania && przelana > 0) {
        TParagonPrzelania p;
        p.PozTowID = d.PozTowId;
        p.Litry = Currency::fromRatio(__int128(przelana) * Currency::kScale, 100);
        p.NrDok = d.NrDok;
        // Below one litre the line goes without a price: 99 gives 0.99 litres unpriced, 100 gives
        // 1 litre at 0.01.
        p.BezCeny = przelana < 100;
        p.Cena = p.BezCeny ? Currency() : Currency::fromRaw(100);
        if (m_srodowisko.Paragon) {
            m_srodowisko.Paragon(p);
        } else {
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
        }
    }
    return d.ID;
}

} // namespace vask::fuel
