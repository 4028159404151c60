#include "devices/forecourt/tanks/dmsondy.h"
#include "db/session/apptools.h"

#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/forecourt/tanks/obslugasond.h"

#include <QLocale>

namespace vask::forecourt {

namespace {

std::recursive_mutex &moduleLock()
{
    static std::recursive_mutex m;
    return m;
}

TRegAccess *&mnoznikReg()
{
    static TRegAccess *reg = nullptr;
    return reg;
}

// The probe-connected rule: AKTYWNY when PARAM4 is 1, else connected.
const char *kPodlaczona = "(case when s.param4 = 1 then s.aktywny else 1 end)";

// The probe number of a warehouse number: its digits, leading zeros aside,
// compared as text so that no number of digits overflows.
const char *kNumerZb = "ltrim(regexp_replace(m.nr, '[^0-9]', '', 'g'), '0')";

std::unique_ptr<TdmSondy> &shared()
{
    static std::unique_ptr<TdmSondy> dm;
    return dm;
}

} // namespace

std::recursive_mutex &InventoryLock()
{
    static std::recursive_mutex m;
    return m;
}

QDateTime MomentSondy(const QDate &data, TCzasSondy &czas)
{
    if (czas.Minuta > 59)
        czas.Minuta = 59;
    return QDateTime(data, QTime(qBound(0, czas.Godzina, 23), qBound(0, czas.Minuta, 59), qBound(0, czas.Sekunda, 59)));
}

void SetMnoznikRegAccess(TRegAccess *reg) { mnoznikReg() = reg; }

int MnoznikZbiornika(int ZbNr)
{
    TRegAccess *reg = mnoznikReg();
    if (!reg)
        return 1;
    const QString section = QStringLiteral("SONDY/Mnoznik");
    const QString name = QStringLiteral("ZbNr_") + QString::number(ZbNr);
    if (!reg->ValueExists(section, name))
        reg->WriteInteger(section, name, 1);
    return qBound(1, reg->ReadInteger(section, name, 1), 100);
}

TdmSondy::TdmSondy(QSqlDatabase db, const Clock &clock)
    : m_db(db::TAppDBTools::session(db)), m_clock(clock)
{
    GetConfig();
}

void TdmSondy::GetConfig()
{
    std::lock_guard lock(moduleLock());
    m_sondy.clear();
    try {
        db::SqlQuery q(m_db, QStringLiteral("select aktywny, zbiornikid, sondatyp, sondanr, nrrs, param1, param2, param3, "
                                            "param4 from sonda where aktywny = 1 order by id"));
        if (!q.exec())
            return;
        while (q.next()) {
            TSondaKonf k;
            k.ID = qint32(m_sondy.size() + 1);
            k.Aktywny = qint32(q.integer(0));
            k.ZbiornikID = qint32(q.integer(1));
            k.Typ = qint32(q.integer(2));
            k.NrSondy = qint32(q.integer(3));
            k.NrRS = qint32(q.integer(4));
            k.Param1 = qint32(q.integer(5));
            k.Param2 = qint32(q.integer(6));
            k.Param3 = qint32(q.integer(7));
            k.Param4 = qint32(q.integer(8));
            m_sondy.push_back(k);
        }
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmSondy"), QStringLiteral("GetConfig"), &e);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmSondy"), QStringLiteral("GetConfig"), nullptr);
    }
}

PSInventory *TdmSondy::GetInv(int ZbNr)
{
    std::lock_guard lock(moduleLock());
    return m_runner ? m_runner->DajInwentarz(ZbNr) : nullptr;
}

PSInventory *TdmSondy::GetZbInv(int ZbiornikID)
{
    std::lock_guard lock(moduleLock());
    return m_runner ? m_runner->DajInwentarzZbiornika(ZbiornikID) : nullptr;
}

bool TdmSondy::RunCommand(quint8 SComm)
{
    std::lock_guard lock(moduleLock());
    return m_runner && m_runner->WykonajKomende(SComm);
}

void TdmSondy::SaveInventoryToDB(bool Setflg_SondyWaitingForData)
{
    if (!m_runner)
        return;
    std::lock_guard lock(moduleLock());
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        for (PSInventory &inv : m_runner->Inwentarz) {
            qint32 zbNr = 0;
            qint16 state = 0;
            {
                std::lock_guard il(InventoryLock());
                zbNr = inv.ZBNr;
                state = inv.ZBState;
            }
            const int mnoznik = MnoznikZbiornika(zbNr);
            m_runner->Loguj(QStringLiteral("Zbiornik: %1  Stan:%2  |  TC:%3")
                                .arg(zbNr)
                                .arg(QLocale(QLocale::Polish).toString(inv.Volume / 100.0, 'f', 2), 12)
                                .arg(inv.TCVolume));
            db::SqlQuery del(m_db, QStringLiteral("delete from sondainventory where zbid = :zb"));
            del.bind(QStringLiteral(":zb"), inv.ID);
            del.run();
            db::SqlQuery ins(m_db, QStringLiteral(
                "insert into sondainventory (sondanr, zbid, magid, prodid, zbstate, data, volume, tcvolume, ullage, "
                "height, water, temperature, watervol) values (:nr, :zb, :mag, :prod, :state, :data, :vol, :tc, :ull, "
                ":h, :w, :t, :wv)"));
            ins.bind(QStringLiteral(":nr"), zbNr);
            ins.bind(QStringLiteral(":zb"), inv.ID);
            ins.bind(QStringLiteral(":mag"), inv.MagID);
            ins.bind(QStringLiteral(":prod"), inv.ProdID);
            ins.bind(QStringLiteral(":state"), state);
            ins.bind(QStringLiteral(":data"), MomentSondy(inv.Data, inv.Czas));
            ins.bind(QStringLiteral(":vol"), qint64(mnoznik) * inv.Volume);
            ins.bind(QStringLiteral(":tc"), qint64(mnoznik) * inv.TCVolume);
            ins.bind(QStringLiteral(":ull"), inv.Ullage);
            ins.bind(QStringLiteral(":h"), inv.Height);
            ins.bind(QStringLiteral(":w"), inv.Water);
            ins.bind(QStringLiteral(":t"), inv.Temperature);
            ins.bind(QStringLiteral(":wv"), inv.WaterVol);
            ins.run();
        }
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        m_runner->Loguj(QStringLiteral(" Błąd / Exception ") + QString::fromUtf8(e.what()));
    }
    if (Setflg_SondyWaitingForData)
        m_runner->DaneZapisane();
}

bool TdmSondy::deliveryStored(const QDateTime &start, const QDateTime &end, qint32 zbId, int zbNr)
{
    db::SqlQuery q(m_db, QStringLiteral("select zbid from sondadelivery where startdata = :s and enddata = :e "
                                        "and zbid = :zb and sondanr = :nr"));
    q.bind(QStringLiteral(":s"), start);
    q.bind(QStringLiteral(":e"), end);
    q.bind(QStringLiteral(":zb"), zbId);
    q.bind(QStringLiteral(":nr"), zbNr);
    q.run();
    return q.next();
}

void TdmSondy::insertDelivery(int zbNr, qint32 zbId, qint32 prodId, const QDateTime &start, const QDateTime &end,
                              const PSDelivery &d)
{
    db::SqlQuery ins(m_db, QStringLiteral(
        "insert into sondadelivery (sondanr, zbid, prodid, startdata, enddata, startvolume, starttcvolume, startwater, "
        "starttemp, endvolume, endtcvolume, endwater, endtemp, startheight, endheight) values (:nr, :zb, :prod, :s, "
        ":e, :sv, :stc, :sw, :st, :ev, :etc, :ew, :et, :sh, :eh)"));
    ins.bind(QStringLiteral(":nr"), zbNr);
    ins.bind(QStringLiteral(":zb"), zbId);
    ins.bind(QStringLiteral(":prod"), prodId);
    ins.bind(QStringLiteral(":s"), start);
    ins.bind(QStringLiteral(":e"), end);
    ins.bind(QStringLiteral(":sv"), d.StartVolume);
    ins.bind(QStringLiteral(":stc"), d.StartTCvolume);
    ins.bind(QStringLiteral(":sw"), d.StartWater);
    ins.bind(QStringLiteral(":st"), d.StartTemp);
    ins.bind(QStringLiteral(":ev"), d.EndVolume);
    ins.bind(QStringLiteral(":etc"), d.EndTCvolume);
    ins.bind(QStringLiteral(":ew"), d.EndWater);
    ins.bind(QStringLiteral(":et"), d.EndTemp);
    ins.bind(QStringLiteral(":sh"), d.StartHeight);
    ins.bind(QStringLiteral(":eh"), d.EndHeight);
    ins.run();
}

void TdmSondy::SaveDeliveryToDB()
{
    if (!m_runner)
        return;
    std::lock_guard lock(moduleLock());
    struct Done
    {
        TObslugaSond *r;
        ~Done() { r->DaneZapisane(); }
    } done{m_runner};
    for (PSDelivery &d : m_runner->Dostawy) {
        const QDateTime start = MomentSondy(d.startData, d.startCzas);
        const QDateTime end = MomentSondy(d.stopData, d.stopCzas);
        if (deliveryStored(start, end, d.ZBID, d.ZBNr))
            continue;
        insertDelivery(d.ZBNr, d.ZBID, 0, start, end, d);
    }
}

bool TdmSondy::ZapiszDostawe(int sondaNR, qint32 ProdID, const QDateTime &StartData, const QDateTime &EndData,
                             qint32 StartVolume, qint32 StartTCvolume, qint32 StartWater, qint32 StartTemp,
                             qint32 EndVolume, qint32 EndTCvolume, qint32 EndWater, qint32 EndTemp,
                             qint32 StartHeight, qint32 EndHeight)
{
    const qint32 zb = ZbIDSondy(sondaNR);
    if (ProdID == 0)
        ProdID = ProdIDSondy(sondaNR);
    if (deliveryStored(StartData, EndData, zb, sondaNR))
        return true;
    PSDelivery d;
    d.StartVolume = StartVolume;
    d.StartTCvolume = StartTCvolume;
    d.StartWater = StartWater;
    d.StartTemp = StartTemp;
    d.EndVolume = EndVolume;
    d.EndTCvolume = EndTCvolume;
    d.EndWater = EndWater;
    d.EndTemp = EndTemp;
    d.StartHeight = StartHeight;
    d.EndHeight = EndHeight;
    insertDelivery(sondaNR, zb, ProdID, StartData, EndData, d);
    return true;
}

qint32 TdmSondy::ZbIDSondy(int sondaNR)
{
    db::SqlQuery q(m_db, QStringLiteral("select z.id from magazyny m join zbiornik z on z.magazynid = m.id where ")
                             + QLatin1String(kNumerZb) + QStringLiteral(" = ltrim(:nr, '0') order by m.id, z.id"));
    q.bind(QStringLiteral(":nr"), QString::number(sondaNR));
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

qint32 TdmSondy::ProdIDSondy(int sondaNR)
{
    db::SqlQuery q(m_db, QStringLiteral("select z.poztowid from magazyny m join zbiornik z on z.magazynid = m.id where ")
                             + QLatin1String(kNumerZb) + QStringLiteral(" = ltrim(:nr, '0') order by m.id, z.id"));
    q.bind(QStringLiteral(":nr"), QString::number(sondaNR));
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

bool TdmSondy::AktualizujOdczytZSondy(qint32 ZbiornikID, qint32 StanPaliwa, qint32 StanPaliwa15, qint32 Temperatura,
                                      qint32 PoziomWody, qint32 WysokoscLaty)
{
    db::Transaction tx = db::Transaction::begin(m_db);
    db::SqlQuery zb(m_db, QStringLiteral("select regexp_replace(m.nr, '[^0-9]', '', 'g'), m.id, z.poztowid "
                                         "from zbiornik z join magazyny m on m.id = z.magazynid "
                                         "where z.id = :zb and exists (select 1 from sonda s where s.zbiornikid = z.id)"));
    zb.bind(QStringLiteral(":zb"), ZbiornikID);
    zb.run();
    if (!zb.next())
        return false;
    const QString digits = zb.text(0);
    const qint32 mag = qint32(zb.integer(1));
    const qint32 prod = qint32(zb.integer(2));
    db::SqlQuery del(m_db, QStringLiteral("delete from sondainventory where zbid = :zb"));
    del.bind(QStringLiteral(":zb"), ZbiornikID);
    del.run();
    db::SqlQuery ins(m_db, QStringLiteral(
        "insert into sondainventory (sondanr, zbid, magid, prodid, zbstate, data, volume, tcvolume, ullage, height, "
        "water, temperature, watervol) values (:nr, :zb, :mag, :prod, 0, :data, :vol, :tc, 0, :h, 0, :t, :wv)"));
    bool ok = false;
    const qint64 nr = digits.right(9).toLongLong(&ok);
    ins.bind(QStringLiteral(":nr"), ok ? nr : 0);
    ins.bind(QStringLiteral(":zb"), ZbiornikID);
    ins.bind(QStringLiteral(":mag"), mag);
    ins.bind(QStringLiteral(":prod"), prod);
    ins.bind(QStringLiteral(":data"), m_clock.now());
    ins.bind(QStringLiteral(":vol"), StanPaliwa);
    ins.bind(QStringLiteral(":tc"), StanPaliwa15);
    ins.bind(QStringLiteral(":h"), WysokoscLaty);
    ins.bind(QStringLiteral(":t"), Temperatura);
    ins.bind(QStringLiteral(":wv"), PoziomWody);
    ins.run();
    tx.commitOrThrow();
    return ins.numRowsAffected() == 1;
}

bool TdmSondy::SondaFizycznieJestPodlaczona(qint32 ZbID, bool TakJesliJestOdczytReczny)
{
    db::SqlQuery q(m_db, QStringLiteral("select ") + QLatin1String(kPodlaczona)
                             + QStringLiteral(" from zbiornik z join sonda s on s.zbiornikid = z.id "
                                              "where z.id = :zb and z.aktywny = 1 order by s.id"));
    q.bind(QStringLiteral(":zb"), ZbID);
    q.run();
    bool podlaczona = q.next() && q.integer(0) == 1;
    if (!podlaczona && TakJesliJestOdczytReczny) {
        db::SqlQuery inv(m_db, QStringLiteral("select data from sondainventory where zbid = :zb"));
        inv.bind(QStringLiteral(":zb"), ZbID);
        inv.run();
        if (inv.next())
            podlaczona = inv.dateTime(0) > m_clock.now().addDays(-1);
    }
    return podlaczona;
}

int TdmSondy::IleSondJestPodlaczonych()
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from zbiornik z join sonda s on s.zbiornikid = z.id "
                                        "where z.aktywny = 1 and ")
                             + QLatin1String(kPodlaczona) + QStringLiteral(" = 1"));
    q.run();
    return q.next() ? int(q.integer(0)) : 0;
}

bool TdmSondy::ListaZbiornikowBezSondNieaktualneOdczyty(QString &listaOpis, int Godzina)
{
    listaOpis.clear();
    db::SqlQuery q(m_db, QStringLiteral(
        "select m.nazwa, m.nr from magazyny m join zbiornik z on z.magazynid = m.id "
        "join sonda s on s.zbiornikid = z.id join sondainventory inv on inv.zbid = z.id "
        "where s.param4 = 1 and s.aktywny = 0 and inv.data < :limit order by m.nr, m.id"));
    q.bind(QStringLiteral(":limit"), m_clock.now().addSecs(-3600LL * Godzina));
    q.run();
    bool any = false;
    while (q.next()) {
        listaOpis += q.text(1) + QStringLiteral("  ") + q.text(0) + QStringLiteral("\r\n");
        any = true;
    }
    return any;
}

bool TdmSondy::GetZbiornikInfo(int NumerZBzSond, qint32 &PoztowID, qint32 &ZbiornikID, qint32 &MagazynID,
                               bool &Aktywny, bool &SondaPodlaczona)
{
    PoztowID = ZbiornikID = MagazynID = 0;
    Aktywny = SondaPodlaczona = false;
    db::SqlQuery q(m_db, QStringLiteral("select m.nr, z.poztowid, ") + QLatin1String(kPodlaczona)
                             + QStringLiteral(", z.id, m.id from magazyny m join zbiornik z on z.magazynid = m.id "
                                              "join sonda s on s.zbiornikid = z.id where ")
                             + QLatin1String(kNumerZb) + QStringLiteral(" = ltrim(:nr, '0') order by m.id, z.id, s.id"));
    q.bind(QStringLiteral(":nr"), QString::number(NumerZBzSond));
    q.run();
    if (!q.next())
        return false;
    Aktywny = !q.text(0).toUpper().contains(QLatin1Char('X'));
    PoztowID = qint32(q.integer(1));
    SondaPodlaczona = q.integer(2) == 1;
    ZbiornikID = qint32(q.integer(3));
    MagazynID = qint32(q.integer(4));
    return true;
}

qint32 TdmSondy::GetDispID(int TypDispDrv)
{
    db::SqlQuery q(m_db, QStringLiteral("select id from dispdesc where typ = :typ order by id"));
    q.bind(QStringLiteral(":typ"), TypDispDrv);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

void TdmSondy::TruncateInventory()
{
    std::lock_guard lock(moduleLock());
    db::SqlQuery(m_db).run(QStringLiteral("truncate table sondainventory"));
}

bool TdmSondy::RecznaAktualizacjaOdczytowZSond()
{
    TRegAccess *g = GlobalRegAccess();
    return g && g->ReadBool(QStringLiteral("DServ"), QStringLiteral("AktualizacjaStanowSondRecznie"), false);
}

void TdmSondy::SetRecznaAktualizacjaOdczytowZSond(bool isON)
{
    if (TRegAccess *g = GlobalRegAccess())
        g->WriteBool(QStringLiteral("DServ"), QStringLiteral("AktualizacjaStanowSondRecznie"), isON);
}

TdmSondy &DajDmSondy()
{
    if (!shared())
        shared() = std::make_unique<TdmSondy>(db::TAppDBTools::session({}));
    return *shared();
}

void FreeDmSondy() { shared().reset(); }

} // namespace vask::forecourt
