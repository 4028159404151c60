/*
 * Carries out the database steps around a fuelling: writing its current or archive row, advancing
 * the hose's totalizer, lowering the tank and answering lookups on tanks and vehicles. ZapiszTank
 * goes on to UstawLicznik, which calls ZapiszPrzekrecenieLicznika once the meter passes its
 * maximum; ZdejmijZeZbiornika and ZapiszDoTankArch are steps the caller starts separately. They
 * all work on LocalSession and none opens or commits a transaction itself, so the caller decides
 * what succeeds or fails together. ZapiszTank takes litres, the other writing methods hundredths
 * of a litre.
 */
#include "sales/dmzaptrbo.h"

#include "devices/forecourt/dmdispdevi.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "core/util/rounding.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <typeinfo>

namespace vask::sales {

namespace {

const QString kLog = QStringLiteral("BOZapDok.log");

} // namespace

// The order of the tests decides the name when an exception matches more than one of these
// classes. Anything unmatched, such as std::invalid_argument, is reported as "Exception".
QString KlasaBledu(const std::exception &e)
{
    if (dynamic_cast<const EBODokRozch *>(&e))
        return QStringLiteral("EBODokRozch");
    if (dynamic_cast<const EDokRozch *>(&e))
        return QStringLiteral("EDokRozch");
    if (dynamic_cast<const db::DbException *>(&e))
        return QStringLiteral("EDatabaseError");
    return QStringLiteral("Exception");
}

TdmZapTrBO::TdmZapTrBO(const QSqlDatabase &session, TZapTrBOSrodowisko srodowisko)
    : m_srodowisko(std::move(srodowisko))
{
    // The engine gets the same clock unless it brought its own, so both stamp their records from
    // one source of time.
    if (!m_srodowisko.Silnik.Zegar)
        m_srodowisko.Silnik.Zegar = m_srodowisko.Zegar;
    // A session passed in goes through SetOraSession and is opened if need be; the main module's
    // session is taken as it is, with no attempt to connect. gReg does not exist yet at this
    // point, so SetOraSession leaves creating it to the lines below.
    if (session.isValid())
        SetOraSession(session);
    else if (db::dmMainODAC)
        LocalSession = db::dmMainODAC->GetSession();
    // Has to follow the choice of LocalSession, because the settings are read through it. The
    // discount-card setting is read once here, and a later SetOraSession does not read it again.
    gReg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(LocalSession));
    gReg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    supportForComON = false;
    FKartaKontrahentaJakoRabatowa =
        gReg->ReadBool(QStringLiteral("Rabaty"), QStringLiteral("KartaKontrahentaJakoRabatowa"), false);
}

TdmZapTrBO::~TdmZapTrBO() = default;

// Time stamps and the waits of czekaj both come through here, so a supplied clock governs both.
const Clock &TdmZapTrBO::zegar() const
{
    return m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock();
}

void TdmZapTrBO::log(const QString &text) const
{
    WriteLogMode(kLog, text, 0, 21);
}

void TdmZapTrBO::czekaj(quint32 ms) const
{
    zegar().waitMs(ms);
}

qint32 TdmZapTrBO::uzytkownik() const
{
    return m_srodowisko.Uzytkownik ? m_srodowisko.Uzytkownik() : UzytkownikDesc().ID;
}

// A TerminalID of 0 counts as not set and falls back to the workstation's number.
qint32 TdmZapTrBO::terminal() const
{
    return m_srodowisko.TerminalID != 0 ? m_srodowisko.TerminalID : WorkstationNumber();
}

// Makes up to four attempts on a closed session and waits 5000 ms after each failed one, the last
// included, so an unreachable database holds the caller for at least 20 seconds. Failure is only
// logged: the method returns normally with the session still closed, and a caller that needs to
// know must check it. An invalid handle changes nothing.
void TdmZapTrBO::SetOraSession(const QSqlDatabase &session)
{
    if (!session.isValid())
        return;
    LocalSession = session;
    for (int proba = 0; proba < 4 && !LocalSession.isOpen(); ++proba) {
        log(QStringLiteral("Brak polaczenia z baza. "));
        QString blad;
        bool ok = false;
        // An exception from the connecting callback becomes log text and counts as a failed
        // attempt, so it does not end the retries.
        try {
            if (m_srodowisko.Polacz) {
                ok = m_srodowisko.Polacz(LocalSession, blad);
            } else {
                ok = LocalSession.open();
                if (!ok)
                    blad = db::DbError::fromQSqlError(LocalSession.lastError()).message;
            }
        } catch (const std::exception &e) {
            blad = QString::fromUtf8(e.what());
        }
        if (!ok) {
            log(QStringLiteral("Proba polaczenia : EDatabaseError - ") + blad);
            czekaj(5000);
        }
    }
    // The settings reader was built on the previous session and would go on using it, so it is
    // replaced; dmDokRozch is moved over for the same reason.
    if (gReg) {
        gReg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(LocalSession));
        gReg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }
    if (dmDokRozch)
        dmDokRozch->SetSession(LocalSession);
}

// Ilosc comes in hundredths of a litre and CenaJedn in hundredths of the currency unit; the
// archive stores whole units, so 1234 is written as 12.34. A non-zero TankowaniaID becomes the
// archive row's id, and 0 asks for a new number. A missing dispenser or hose link raises
// EBODokRozch before anything is inserted, though after a new number has been drawn.
void TdmZapTrBO::ZapiszDoTankArch(qint32 PozTowID, qint32 DystrID, qint32 WazID, qint32 PozTrSprzID,
                                  qint32 CenaJedn, Currency Ilosc, qint32 TankowaniaID, const QString &Zlecenie)
{
    qint32 id = TankowaniaID;
    if (id == 0) {
        // The pattern must produce bare digits, since toInt returns 0 for any other text and that
        // would become the row's id.
        auto gen = db::TDokNrGen::CreateSession(LocalSession, m_srodowisko.Zegar);
        QString nr;
        qint32 licznik = 0;
        gen->GetDokNrEx(db::DokTypArchTankowan, 0, QStringLiteral("%n"), nr, licznik);
        gen->ReleaseOKEx(QStringLiteral("%n"), nr, licznik);
        id = nr.toInt();
    }
    // With a sale document at hand its date is used, so the archive row and the sale agree in
    // time.
    const QDateTime dataKoniec = dmDokRozch ? dmDokRozch->DataSprz() : zegar().now();

    db::SqlQuery d(LocalSession, QStringLiteral("select userdispid from dispdesc where id = :id"));
    d.bind(QStringLiteral(":id"), DystrID);
    d.run();
    if (!d.next())
        throw EBODokRozch(QStringLiteral("Brak dystrybutora o identyfikatorze %1 w DispDesc").arg(DystrID));
    const qint32 nrDystr = qint32(d.integer(0));

    // The lowest link id wins if the hose has several. The tank is left-joined, so a link to a
    // missing tank still counts as connected. Without "nulls last" an undated probe reading would
    // sort ahead of the newest dated one.
    db::SqlQuery p(LocalSession, QStringLiteral("select p.idzb, z.gestosc, "
                                                "(select s.temperature from sondainventory s where s.zbid = p.idzb "
                                                "order by s.data desc nulls last limit 1) as temperatura "
                                                "from polzbdisp p left join zbiornik z on z.id = p.idzb "
                                                "where p.iddisp = :d and p.idwaz = :w order by p.id limit 1"));
    p.bind(QStringLiteral(":d"), DystrID).bind(QStringLiteral(":w"), WazID);
    p.run();
    if (!p.next())
        throw EBODokRozch(QStringLiteral("Dystrybutor %1, wąż %2 nie podłączony do zbiornika").arg(DystrID).arg(WazID));
    const qint32 zbiornik = qint32(p.integer(QStringLiteral("idzb")));
    Currency gestosc;
    Currency temp;
    // When the setting is off, which is the default, density and temperature are stored as zero
    // and not as null. The probe's temperature is in hundredths: 1550 becomes 15.50.
    if (gReg->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("InfoGestTempTank"), false)) {
        gestosc = Currency::fromInt(p.integer(QStringLiteral("gestosc")));
        temp = Currency::fromHundredths(p.integer(QStringLiteral("temperatura")));
    }

    db::SqlQuery ins(LocalSession,
                     QStringLiteral("insert into tankarch (id, datakoniec, ilosc, iloscedit, paliwoid, nrdystr, iddystr, "
                                    "wazid, zbiornikid, cenajedn, reczne, poztrsprzid, uzytkownikid, workstationid, "
                                    "gestoscnalewu, tempnalewu, bozlecenie) values (:id, :dk, :il, :il, :pal, :nrd, "
                                    ":idd, :waz, :zb, :cena, 0, :pts, 0, :ws, :gest, :temp, :zl)"));
    ins.bind(QStringLiteral(":id"), id)
        .bind(QStringLiteral(":dk"), dataKoniec)
        .bind(QStringLiteral(":il"), Ilosc.hundredthsToValue())
        .bind(QStringLiteral(":pal"), PozTowID)
        .bind(QStringLiteral(":nrd"), nrDystr)
        .bind(QStringLiteral(":idd"), DystrID)
        .bind(QStringLiteral(":waz"), WazID)
        .bind(QStringLiteral(":zb"), zbiornik)
        .bind(QStringLiteral(":cena"), Currency::fromHundredths(CenaJedn))
        .bind(QStringLiteral(":pts"), PozTrSprzID)
        .bind(QStringLiteral(":ws"), terminal())
        .bind(QStringLiteral(":gest"), gestosc)
        .bind(QStringLiteral(":temp"), temp)
        .bind(QStringLiteral(":zl"), Zlecenie);
    ins.run();
}

// Ilosc is in hundredths of a litre. Adding and reading back in one statement leaves no gap in
// which another session could change the total. A hose without a link is passed over silently,
// unlike in ZapiszTank.
void TdmZapTrBO::UstawLicznik(qint32 PozTowID, qint32 DystrID, qint32 WazID, Currency Ilosc)
{
    db::SqlQuery q(LocalSession, QStringLiteral("update polzbdisp set totalizerilosc = coalesce(totalizerilosc, 0) + :il "
                                                "where iddisp = :d and idwaz = :w "
                                                "returning totalizerilosc, maxtotalizerilosc"));
    q.bind(QStringLiteral(":il"), CurrRawToInt(Ilosc)).bind(QStringLiteral(":d"), DystrID).bind(QStringLiteral(":w"), WazID);
    q.run();
    if (!q.next())
        return;
    const qint64 stan = q.integer(QStringLiteral("totalizerilosc"));
    const qint64 max = q.integer(QStringLiteral("maxtotalizerilosc"));
    // Only a total above the maximum counts as a rollover, and a maximum of 0 means no limit. With
    // a maximum of 999999, a total of 999990 plus 1234 gives 1001224 and triggers it.
    if (stan > max && max > 0)
        ZapiszPrzekrecenieLicznika(DystrID, PozTowID, WazID, Ilosc);
}

// Both lookups come before the update, so a missing dispenser or article raises before the total
// is wound back. The amount UstawLicznik added is already in the table by then, and only a
// rollback by the caller removes it.
void TdmZapTrBO::ZapiszPrzekrecenieLicznika(qint32 DystrID, qint32 PozTowID, qint32 WazID, Currency)
{
    db::SqlQuery d(LocalSession, QStringLiteral("select userdispid from dispdesc where id = :id"));
    d.bind(QStringLiteral(":id"), DystrID);
    d.run();
    if (!d.next())
        throw EBODokRozch(QStringLiteral("Brak dystrybutora o identyfikatorze %1 w DispDesc").arg(DystrID));
    const qint32 nrUzytk = qint32(d.integer(0));

    db::SqlQuery t(LocalSession, QStringLiteral("select nazwa from poztow where id = :id"));
    t.bind(QStringLiteral(":id"), PozTowID);
    t.run();
    if (!t.next())
        throw EBODokRozch(QStringLiteral("Brak pozycji towarowej %1 w PozTow").arg(PozTowID));
    const QString nazwa = t.text(0);

    // Takes off one full meter range and keeps the excess: 1001224 - 999999 leaves 1225.
    db::SqlQuery u(LocalSession, QStringLiteral("update polzbdisp set totalizerilosc = totalizerilosc - maxtotalizerilosc "
                                                "where iddisp = :d and idwaz = :w returning maxtotalizerilosc"));
    u.bind(QStringLiteral(":d"), DystrID).bind(QStringLiteral(":w"), WazID);
    u.run();
    const qint64 max = u.next() ? u.integer(0) : 0;

    // The rollover document is written on the same session as the new total, so a caller's
    // transaction covers both.
    auto gen = db::TDokNrGen::CreateSession(LocalSession, m_srodowisko.Zegar);
    forecourt::TPrzekrecenieLicznika p;
    p.DystrID = DystrID;
    p.NrUzytk = nrUzytk;
    p.WazID = WazID;
    p.PozTowID = PozTowID;
    p.PozTowNazwa = nazwa;
    p.UzytkownikID = uzytkownik();
    p.StanPoczatkowy = qint32(max);
    p.Data = zegar().now();
    p.Przyczyna = QStringLiteral("Przekroczenie wielkości licznika");
    forecourt::ZapiszDokPrzekreceniaLicznika(LocalSession, *gen, p);
}

// Ilosc is in hundredths of a litre. A tank at zero or below is left alone, but a positive level
// may drop below zero: 500 less 1234 gives -734. Each tank linked to the hose is lowered, where
// ZapiszTank uses just the first link. No matching tank is not an error.
void TdmZapTrBO::ZdejmijZeZbiornika(qint32 IDDisp, qint32 IDWaz, Currency Ilosc)
{
    db::SqlQuery q(LocalSession, QStringLiteral("update zbiornik set stanakt = stanakt - :il where stanakt > 0 and id in "
                                                "(select idzb from polzbdisp where iddisp = :d and idwaz = :w)"));
    q.bind(QStringLiteral(":il"), CurrRawToInt(Ilosc)).bind(QStringLiteral(":d"), IDDisp).bind(QStringLiteral(":w"), IDWaz);
    q.run();
}

void TdmZapTrBO::ZapiszTank(qint32 NrDisp, qint32 IDDisp, qint32 IdTankowanie, Currency Ilosc, qint32 PozTowID,
                            Currency CenaJedn, qint32 IDWaz)
{
    db::SqlQuery p(LocalSession, QStringLiteral("select idzb from polzbdisp where iddisp = :d and idwaz = :w "
                                                "order by id limit 1"));
    p.bind(QStringLiteral(":d"), IDDisp).bind(QStringLiteral(":w"), IDWaz);
    p.run();
    if (!p.next())
        throw EBODokRozch(QStringLiteral("Dystrybutor %1wąż %2 nie podłączony do zbiornika").arg(IDDisp).arg(IDWaz));
    const qint32 zbiornik = qint32(p.integer(0));
    const Currency setneLitra = Ilosc.multipliedBy(Currency::fromInt(100));
    const QDateTime teraz = zegar().now();

    db::SqlQuery ins(LocalSession,
                     QStringLiteral("insert into tankowania (id, datapocz, datakoniec, ilosc, iloscedit, paliwoid, nrdystr, "
                                    "iddystr, zbiornikid, cenajedn, nrkartaauto, nrkartakierowca, state, wazid, reczne, "
                                    "gestosc, gestoscnalewu, tempnalewu) values (:id, :t, :t, :il, 0, :pal, :nrd, :idd, "
                                    ":zb, :cena, 0, 0, 1, :waz, 0, 0, 0, 0)"));
    ins.bind(QStringLiteral(":id"), IdTankowanie)
        .bind(QStringLiteral(":t"), teraz)
        .bind(QStringLiteral(":il"), Ilosc.toHundredths())
        .bind(QStringLiteral(":pal"), PozTowID)
        .bind(QStringLiteral(":nrd"), NrDisp)
        .bind(QStringLiteral(":idd"), IDDisp)
        .bind(QStringLiteral(":zb"), zbiornik)
        .bind(QStringLiteral(":cena"), CenaJedn.toHundredths())
        .bind(QStringLiteral(":waz"), IDWaz);
    // A refused row must not count its litres on the totalizer: the caller
    // learns why, and its transaction stays usable.
    if (!db::execTolerated(LocalSession, ins))
        throw EBODokRozch(ins.error().message);
    // UstawLicznik expects hundredths, hence the converted amount and not Ilosc.
    UstawLicznik(PozTowID, IDDisp, IDWaz, setneLitra);
}

// Removes the row alone: the totalizer and tank level keep the fuelling's litres, so this does not
// undo ZapiszTank. An unknown id is no error.
void TdmZapTrBO::DeleteTankowanie(qint32 TankID)
{
    db::SqlQuery q(LocalSession, QStringLiteral("delete from tankowania where id = :id"));
    q.bind(QStringLiteral(":id"), TankID);
    q.run();
}

// The outputs are cleared first, so on false the caller holds zeros and not values from an earlier
// call. The stock is the sum of the batches in the tank's store, 0 when there are none, and not
// the stanakt column that ZdejmijZeZbiornika lowers.
bool TdmZapTrBO::GetStanZbiornika(qint32 aDispID, qint32 aWazID, Currency &StanZb, Currency &StanMin,
                                  qint32 &ZbiornikID)
{
    StanZb = Currency();
    StanMin = Currency();
    ZbiornikID = 0;
    db::SqlQuery q(LocalSession, QStringLiteral("select z.id, z.stanmin, (select coalesce(sum(m.ilosc), 0) "
                                                "from pozmag m where m.magazynid = z.magazynid) as stan from polzbdisp p "
                                                "join zbiornik z on z.id = p.idzb where p.iddisp = :d and p.idwaz = :w "
                                                "order by p.id limit 1"));
    q.bind(QStringLiteral(":d"), aDispID).bind(QStringLiteral(":w"), aWazID);
    q.run();
    if (!q.next())
        return false;
    ZbiornikID = qint32(q.integer(QStringLiteral("id")));
    StanMin = q.currency(QStringLiteral("stanmin"));
    StanZb = q.currency(QStringLiteral("stan"));
    return true;
}

// Returns -1 when the vehicle has no document with positions, which keeps that apart from a
// document whose odometer reading is 0 or null. Equal dates are settled by the higher id.
qint32 TdmZapTrBO::GetLicznikKM(qint32 aAutoID)
{
    db::SqlQuery q(LocalSession, QStringLiteral("select coalesce(n.licznikkm, 0) from nagldokrozch n where n.idauto = :a "
                                                "and exists (select 1 from pozdokrozch p where p.nagldokrozchid = n.id) "
                                                "order by n.data desc nulls last, n.id desc limit 1"));
    q.bind(QStringLiteral(":a"), aAutoID);
    q.run();
    return q.next() ? qint32(q.integer(0)) : -1;
}

// Works backwards from the vehicle's newest fuel position to the one before it of the same fuel
// and returns hundredths of a litre per 100 km: 45 litres with readings of 100600 and 100000 give
// 45 * 10000 / 600 = 750, that is 7.50. A result of 0 means it could not be worked out.
qint32 TdmZapTrBO::GetZuzycie(qint32 aAutoID)
{
    db::SqlQuery q(LocalSession, QStringLiteral("select n.licznikkm, p.ilosc, p.poztowid "
                                                "from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id "
                                                "join poztow t on t.id = p.poztowid where n.idauto = :a "
                                                "and coalesce(n.nrkartaauto, '') <> '' and t.typpoztow = 1 "
                                                "order by n.data desc nulls last, n.id desc, p.id desc"));
    q.bind(QStringLiteral(":a"), aAutoID);
    q.run();
    if (!q.next())
        return 0;
    const qint64 c = q.integer(QStringLiteral("licznikkm"));
    const Currency litry = q.currency(QStringLiteral("ilosc")).hundredthsToValue();
    const qint64 towar = q.integer(QStringLiteral("poztowid"));
    qint64 b = 0;
    // The first older position of the same fuel ends the search, even if it belongs to the same
    // document; the readings are then equal and the result is 0.
    while (q.next()) {
        if (q.integer(QStringLiteral("poztowid")) == towar) {
            b = q.integer(QStringLiteral("licznikkm"));
            break;
        }
    }
    // Rejects a missing or non-increasing reading, which also keeps the divisor below positive.
    if (b <= 0 || b >= c)
        return 0;
    // litres x 10000 / km, rounded half away from zero
    return qint32(CurrRawToInt(Currency::fromRatio(__int128(litry.raw()) * 10000, __int128(c - b), 0)));
}

// An inactive table is not searched even if it still holds rows. With several fuellings on one
// hose the first in table order is returned, and 0 means none.
qint32 TdmZapTrBO::GetTankowanieIDByDystrIDWazID(qint32 DystrID, qint32 WazID) const
{
    if (!vtTankowania.Active)
        return 0;
    for (const TTankowanieVT &t : vtTankowania.Wiersze)
        if (t.DystrybutorId == DystrID && t.WazId == WazID)
            return t.TankowanieId;
    return 0;
}

// Resets the document fields between fuellings so that the next one does not inherit an id, number
// or amount; the rows of vtTankowania stay.
void TdmZapTrBO::ClearZmienneDlaTanka()
{
    DokID = 0;
    NrDok.clear();
    TypDok = 0;
    NrTrans = 0;
    NaglTrID = 0;
    Tank_KwotaDokumentu = Currency();
    Tank_CenaJedn = Currency();
}

} // namespace vask::sales
