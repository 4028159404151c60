/*
 * Keeps the dispenser descriptors (dispdesc), their hose rows (polzbdisp) and the dispenser
 * server's settings in step. A new dispenser is inserted first, edited through a function of the
 * caller and deleted again when that function refuses. An accepted edit updates the descriptor,
 * then the driver settings, then the hose rows, and last calls m_onZmiana. Table accessors live
 * for one operation, and either settings object may be null, which skips the work that depends on
 * it. The rest links tanks to hoses, stores meter values, exports remote dispensers to CSV and
 * switches station-wide options.
 */
#include "devices/forecourt/konfig/konfigdystr.h"

#include "core/log/debugut.h"
#include "core/log/stacktrace.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/util/codepages.h"
#include "db/records/odamagzbior.h"
#include "db/records/odapoztow.h"
#include "db/records/oracledaccess.h"
#include "db/records/recordtables.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/dmdispdevi.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <stdexcept>

namespace vask::forecourt {

namespace {

const QString kLogFile = QStringLiteral("EdycjaDystrybutora.log");

// A record accessor on one table of the session; raises when it cannot open.
template <class A>
struct Table
{
    Table(const QSqlDatabase &db, const char *name) : component(db, QString::fromLatin1(name))
    {
        if (!access.Init(&component))
            throw std::runtime_error(std::string("brak dostępu do tabeli ") + name);
    }
    // Declared before access, so it is built first and destroyed last; Init receives its address.
    db::TOraTable component;
    A access;
};

bool ok(qint16 st)
{
    return st == db::DBStatus::Ok;
}

} // namespace

// Writes the log file first and the operation log second, so the file holds the line even when the
// second write fails. Exceptions from the operation log end here with a stack trace entry and do
// not interrupt the edit being logged. Station-wide changes pass 0 as the number.
void ZapiszLogEdycjiDystr(qint32 nr, const QString &text)
{
    const QString gdzie = QStringLiteral("Dystrubutor %1").arg(nr);
    WriteLogMode(kLogFile, gdzie + QLatin1Char(' ') + text, 0, 0);
    try {
        if (EnsureOperLog())
            OperLog()->Write(QStringLiteral("DYSTUBUTOR"), gdzie, QString(), text, QString());
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("ZapiszLogEdycjiDystr"), QString(), &e);
        // the file line stands
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("ZapiszLogEdycjiDystr"), QString(), nullptr);
    }
}

QString NazwaTypuDystrybutora(qint32 typ)
{
    return typ == 10 ? QStringLiteral(" - ") : DispenserTypeName(quint32(typ));
}

// Gives 54 numbers: 0 to 51 without a gap, then 100 and 101. Type 10 is among them, although
// NazwaTypuDystrybutora shows it as a dash.
std::vector<qint32> TypyDystrybutorow()
{
    std::vector<qint32> r;
    for (qint32 t = 0; t <= 51; ++t)
        r.push_back(t);
    r.push_back(100);
    r.push_back(101);
    return r;
}

TKonfigDystr::TKonfigDystr(QSqlDatabase db, TRegAccess *global, TRegAccess *dserv)
    : m_db(std::move(db)), m_global(global), m_dserv(dserv)
{
}

std::vector<db::TRecDispDesc> TKonfigDystr::Dystrybutory() const
{
    Table<db::TDispDescDAccess> t(m_db, "dispdesc");
    std::vector<db::TRecDispDesc> r;
    db::TRecDispDesc d;
    for (qint16 st = t.access.GetFirst(&d, 1); ok(st); st = t.access.GetNext(&d, 1))
        r.push_back(d);
    return r;
}

std::optional<db::TRecDispDesc> TKonfigDystr::Dystrybutor(qint32 id) const
{
    Table<db::TDispDescDAccess> t(m_db, "dispdesc");
    db::TRecDispDesc d;
    d.ID = id;
    // Id 0 stands for no dispenser and is answered without a read.
    if (id == 0 || !ok(t.access.GetEqual(&d, 0)))
        return std::nullopt;
    return d;
}

std::vector<TWazWiersz> TKonfigDystr::Weze(qint32 dispId) const
{
    // Left joins keep a hose in the list when it has no tank yet, as after zapiszWeze has added
    // it. The tank is shown by its store's name, since the name comes from magazyny. Columns are
    // read below by position, so the select list and the indexes 0 to 8 must change together.
    db::SqlQuery q(m_db, QStringLiteral(
                             "select p.id, p.idzb, p.iddisp, p.idwaz, p.totalizerilosc, p.totalizerkwota, "
                             "p.maxtotalizerilosc, m.nazwa, t.nazwa from polzbdisp p "
                             "left join zbiornik z on z.id = p.idzb left join magazyny m on m.id = z.magazynid "
                             "left join poztow t on t.id = z.poztowid where p.iddisp = :d order by p.idwaz, p.id"));
    q.bind(QStringLiteral(":d"), dispId);
    q.run();
    std::vector<TWazWiersz> r;
    while (q.next()) {
        TWazWiersz w;
        w.Rec.ID = qint32(q.integer(0));
        w.Rec.IdZb = qint32(q.integer(1));
        w.Rec.IdDisp = qint32(q.integer(2));
        w.Rec.IdWaz = qint32(q.integer(3));
        w.Rec.TotalizerIlosc = qint32(q.integer(4));
        w.Rec.TotalizerKwota = qint32(q.integer(5));
        w.Rec.MaxTotalizerIlosc = qint32(q.integer(6));
        w.Zbiornik = q.text(7);
        w.Paliwo = q.text(8);
        r.push_back(std::move(w));
    }
    return r;
}

std::optional<db::TRecPolZbDisp> TKonfigDystr::Waz(qint32 id) const
{
    Table<db::TPolZbDispDAccess> t(m_db, "polzbdisp");
    db::TRecPolZbDisp w;
    w.ID = id;
    // The same rule as in Dystrybutor: id 0 means no row.
    if (id == 0 || !ok(t.access.GetEqual(&w, 0)))
        return std::nullopt;
    return w;
}

std::vector<TZbiornikDoWyboru> TKonfigDystr::Zbiorniki() const
{
    // Offers active tanks only. The inner join drops a tank without a store row, while one without
    // a fuel stays in the list.
    db::SqlQuery q(m_db, QStringLiteral("select z.id, m.nr, m.nazwa, t.nazwa from zbiornik z "
                                        "join magazyny m on m.id = z.magazynid left join poztow t on t.id = z.poztowid "
                                        "where z.aktywny = 1 order by m.nr, z.id"));
    q.run();
    std::vector<TZbiornikDoWyboru> r;
    while (q.next())
        r.push_back({qint32(q.integer(0)), q.text(1), q.text(2), q.text(3)});
    return r;
}

// Creates a dispenser with starting values and opens it for editing. The result is the new id, or
// nothing when the insert fails or the editor refuses.
std::optional<qint32> TKonfigDystr::NowyDystrybutor(const Edytor &edytor)
{
    qint32 maxNr = 0;
    // The highest user number plus one, without filling gaps: 1, 2 and 7 give 8, and an empty
    // table gives 1.
    for (const db::TRecDispDesc &d : Dystrybutory())
        maxNr = std::max<qint32>(maxNr, d.UserDispID);
    db::TRecDispDesc rec;
    rec.UserDispID = qint16(maxNr + 1);
    rec.PortID = 1;
    rec.KanalID = 1;
    rec.Imp2Litr = 100;
    rec.UseCaseType = 0;
    {
        // The row goes in before the edit, because the edit saves with Update and the hose rows
        // need the new ID. The block ends this accessor before the edit opens the table again.
        Table<db::TDispDescDAccess> t(m_db, "dispdesc");
        if (!ok(t.access.Insert(&rec)))
            return std::nullopt;
    }
    if (EdytujIZapiszDystrybutor(rec, 0, edytor) == 0)
        return rec.ID;
    // The editor refused, so the row inserted above is taken back.
    UsunDystrybutor(rec.ID);
    return std::nullopt;
}

// Copies the last dispenser as a template for the next one on the following channel. With an empty
// table there is nothing to copy and the plain creation takes over.
std::optional<qint32> TKonfigDystr::NowyNastepnyDystrybutor(const Edytor &edytor)
{
    db::TRecDispDesc rec;
    {
        Table<db::TDispDescDAccess> t(m_db, "dispdesc");
        if (!ok(t.access.GetLast(&rec, 1)))
            return NowyDystrybutor(edytor);
        // Cleared so that the copy does not carry the identity of its source. Channel and user
        // number move on by one: channel 3 with number 12 becomes channel 4 with number 13.
        rec.ID = 0;
        rec.KanalID = qint16(rec.KanalID + 1);
        rec.UserDispID = qint16(rec.UserDispID + 1);
        if (!ok(t.access.Insert(&rec)))
            return std::nullopt;
    }
    // The copied hose count goes in as the preset, because the copy has the count but no rows in
    // polzbdisp yet.
    if (EdytujIZapiszDystrybutor(rec, rec.IloscWezy, edytor) == 0)
        return rec.ID;
    UsunDystrybutor(rec.ID);
    return std::nullopt;
}

// Returns 0 when saved and 1 when there is no editor or it refuses, in which case nothing has been
// written. A failed update of the descriptor raises, before the settings and the hose rows are
// touched. The editor changes rec in place, so the old hose count must be taken before it runs.
int TKonfigDystr::EdytujIZapiszDystrybutor(db::TRecDispDesc rec, qint32 preset, const Edytor &edytor)
{
    const qint32 id = rec.ID;
    qint32 stare = rec.IloscWezy;
    if (preset > 0) {
        // A preset means that no hose rows exist yet. Counting from 0 makes zapiszWeze create all
        // of them: a preset of 4 left unchanged by the editor adds hoses 1 to 4.
        stare = 0;
        rec.IloscWezy = qint16(preset);
    }
    if (!edytor || !edytor(rec))
        return 1;
    {
        Table<db::TDispDescDAccess> t(m_db, "dispdesc");
        if (!ok(t.access.Update(&rec)))
            throw std::runtime_error(t.access.LastWriteError().message.toStdString());
    }
    // Comes after the update because the Doms part reads the descriptors back from the table and
    // has to find this one with its new values.
    ZapiszUstawieniaDServ(rec);
    // The new hose count is read back from the table, so the hose rows follow the stored
    // descriptor.
    if (const auto again = Dystrybutor(id))
        zapiszWeze(again->ID, stare, again->IloscWezy);
    if (m_onZmiana)
        m_onZmiana();
    return 0;
}

// Brings the hose rows from the old count to the new one; at most one of the loops runs. From 2 to
// 4 it inserts hoses 3 and 4, from 4 to 2 it deletes hoses 3 and 4, and equal counts change
// nothing. Rows of the remaining hoses keep their tank and meter values.
void TKonfigDystr::zapiszWeze(qint32 dispId, qint32 stare, qint32 nowe)
{
    Table<db::TPolZbDispDAccess> t(m_db, "polzbdisp");
    for (qint32 k = stare + 1; k <= nowe; ++k) {
        db::TRecPolZbDisp w;
        w.IdDisp = dispId;
        w.IdWaz = k;
        t.access.Insert(&w);
    }
    for (qint32 k = nowe + 1; k <= stare; ++k) {
        db::TRecPolZbDisp w;
        w.IdDisp = dispId;
        w.IdWaz = k;
        if (ok(t.access.GetEqual(&w, 4)))
            t.access.Delete(&w); // a missing row is a gap, skipped
    }
}

// An unknown id, 0 included, changes nothing and notifies nobody.
void TKonfigDystr::UsunDystrybutor(qint32 id)
{
    const auto d = Dystrybutor(id);
    if (!d)
        return;
    // Hose rows go before the descriptor, so none is left pointing to a dispenser that is already
    // gone.
    db::SqlQuery del(m_db, QStringLiteral("delete from polzbdisp where iddisp = :d"));
    del.bind(QStringLiteral(":d"), id);
    del.run();
    Table<db::TDispDescDAccess> t(m_db, "dispdesc");
    db::TRecDispDesc rec = *d;
    t.access.Delete(&rec);
    if (m_onZmiana)
        m_onZmiana();
}

// Links a hose to a tank and copies the tank's fuel and price into the dispenser's descriptor. It
// needs an existing hose row with a hose number, a tank id other than 0 and an existing dispenser;
// otherwise it returns false before writing anything.
bool TKonfigDystr::PodlaczZbiornik(qint32 polZbId, qint32 zbId)
{
    auto w = Waz(polZbId);
    if (!w || w->IdWaz == 0 || zbId == 0)
        return false;
    auto d = Dystrybutor(w->IdDisp);
    if (!d)
        return false;
    // Logged before the assignment below, while w still holds the previous tank id.
    ZapiszLogEdycjiDystr(d->UserDispID, QStringLiteral("Zbiornik id:%1 na id:%2").arg(w->IdZb).arg(zbId));
    {
        Table<db::TPolZbDispDAccess> t(m_db, "polzbdisp");
        w->IdZb = zbId;
        if (!ok(t.access.Update(&*w)))
            return false;
    }
    Table<db::TZbiornikiDAccess> zt(m_db, "zbiornik");
    db::TRecZbiorniki zb;
    zb.ID = zbId;
    QString nazwaZb, nazwaPal;
    // The descriptor holds fuels and prices for hoses 1 to 16, so the range check guards the array
    // index: hose 3 goes to element 2. The names collected here are used just for the log line at
    // the end.
    if (ok(zt.access.GetEqual(&zb, 0)) && w->IdWaz >= 1 && w->IdWaz <= 16) {
        Table<db::TPozTowDAccess> gt(m_db, "poztow");
        db::TRecPozTow tow;
        tow.ID = zb.PozTowID;
        const bool found = ok(gt.access.GetEqual(&tow, 0));
        d->Paliwa[size_t(w->IdWaz - 1)] = zb.PozTowID;
        // A tank whose fuel is not found gets the price 0, so the price of the former fuel does
        // not stay on the hose.
        d->Ceny[size_t(w->IdWaz - 1)] = found ? tow.CenaSprzedazy : 0;
        nazwaPal = found ? tow.Nazwa.text() : QString();
        Table<db::TDispDescDAccess> dt(m_db, "dispdesc");
        dt.access.Update(&*d);
        Table<db::TMagazynyDAccess> mt(m_db, "magazyny");
        db::TRecMagazyny mag;
        mag.ID = zb.MagazynID;
        if (ok(mt.access.GetEqual(&mag, 0)))
            nazwaZb = mag.Nazwa.text();
    }
    ZapiszLogEdycjiDystr(d->UserDispID, QStringLiteral("PODŁĄCZENIE ZBIORNIKA\n wąż:%1\n zbiornik:%2\n paliwoID:%3\n")
                                            .arg(w->IdWaz)
                                            .arg(nazwaZb, nazwaPal));
    if (m_onZmiana)
        m_onZmiana();
    return true;
}

namespace {

// Hundredths of a value, halves up.
qint32 setne(Currency v)
{
    const qint64 raw = v.raw() * 100; // 4 decimals -> hundredths x 10^4
    const qint64 s = Currency::kScale;
    // Division truncates toward zero, so half the scale is added first and negative values are
    // rounded through their absolute value. 1.005 has raw 10050, times 100 is 1005000, plus 5000
    // and divided by 10000 gives 101; -1.005 gives -101.
    const qint64 q = raw >= 0 ? (raw + s / 2) / s : -((-raw + s / 2) / s);
    return qint32(q);
}

} // namespace

bool TKonfigDystr::ZapiszLicznik(db::TRecPolZbDisp rec, Currency pojemnosc, Currency stan)
{
    rec.MaxTotalizerIlosc = setne(pojemnosc);
    rec.TotalizerIlosc = setne(stan);
    Table<db::TPolZbDispDAccess> t(m_db, "polzbdisp");
    const bool r = ok(t.access.Update(&rec));
    if (m_onZmiana)
        m_onZmiana();
    return r;
}

// Prepares the server's settings for the drivers that need them, chosen by the dispenser type;
// other types write nothing. Values that may be adjusted by hand are written only when missing,
// while those derived from the descriptors are rewritten at each save.
void TKonfigDystr::ZapiszUstawieniaDServ(const db::TRecDispDesc &rec)
{
    if (!m_dserv)
        return;
    TRegAccess &r = *m_dserv;
    // The access level is raised for the writes and put back on both ways out, the normal one and
    // the catch below.
    const int level = r.SLevel;
    r.SetSerwisLevel();
    // Keeps a value that is already there, so saving a dispenser again does not reset a setting
    // changed at the station.
    auto intIfMissing = [&r](const QString &s, const char *name, qint32 v) {
        if (!r.ValueExists(s, QString::fromLatin1(name)))
            r.WriteInteger(s, QString::fromLatin1(name), v);
    };
    auto boolIfMissing = [&r](const QString &s, const char *name, bool v) {
        if (!r.ValueExists(s, QString::fromLatin1(name)))
            r.WriteBool(s, QString::fromLatin1(name), v);
    };
    try {
        // Gilbarco converter
        if (rec.Typ == 35 || rec.Typ == 49) {
            const QString s = rec.Typ == 35 ? QStringLiteral("GilbarcoKonwerter") : QStringLiteral("GilbarcoKonwerter2");
            boolIfMissing(s, "Programowanie1wazDlaBO", false);
            intIfMissing(s, "PriceLevel", 1);
            const QString k = s + QStringLiteral("\\Konfig\\KanalID%1").arg(rec.KanalID);
            // The three decimal settings are written as a set, and only when the channel has no
            // key yet; an existing key is left alone even if it lacks one of them.
            if (!r.KeyExists(k)) {
                r.WriteInteger(k, QStringLiteral("DecLitry"), 3);
                r.WriteInteger(k, QStringLiteral("DecCena"), 3);
                r.WriteInteger(k, QStringLiteral("DecKwota"), 2);
            }
        }
        // BetaControl
        QString beta;
        if (rec.Typ == 24 || rec.Typ == 47)
            beta = QStringLiteral("BetaControl");
        else if (rec.Typ == 50)
            beta = QStringLiteral("BetaControl3");
        else if (rec.Typ == 51)
            beta = QStringLiteral("BetaControl4");
        if (!beta.isEmpty()) {
            // Removed at each save of such a dispenser, unlike the values below, which are kept
            // once they exist.
            r.DelKey(beta + QStringLiteral("\\TransID"));
            const std::pair<const char *, qint32> values[] = {
                {"TypTrans_Normal", 1}, {"TypProg_Normal", 1}, {"MonitorTimer_Tick", 2},       {"AltMetodaProg", 0},
                {"WgNrWezy", 1},        {"AltTotals", 0},      {"Programowanie1wazDlaBO", 0}, {"ZapisLogow", 1},
                {"ZapisTransID", 0}};
            for (const auto &[name, v] : values)
                intIfMissing(beta, name, v);
        }
        // Doms
        if (rec.Typ == 26 || rec.Typ == 45) {
            const QString d = rec.Typ == 26 ? QStringLiteral("Doms") : QStringLiteral("Doms2");
            // Counted from the table at each save, so the number follows added dispensers and
            // changed types.
            r.WriteInteger(d + QStringLiteral("\\FuelingPoint"), QStringLiteral("Dispensers"),
                           TdmDispDevi(m_db).GetDispCount(rec.Typ));
            boolIfMissing(d, "MASTERRESET", false);
            intIfMissing(d, "FuellingModeGr", 1);
            const QString f = d + QStringLiteral("\\Konfig\\FP%1").arg(rec.KanalID);
            intIfMissing(f, "MainPhysicalAddress", rec.KanalID);
            intIfMissing(f, "SubPhysicalAddress", 0);
            intIfMissing(f, "ChannelNO", 0);
            intIfMissing(f, "PumpInterfaceType", 0);
            // The hose count and the grades mirror the descriptor and are overwritten. The limit
            // of 16 keeps the index within FuelType when the count is larger.
            r.WriteInteger(f, QStringLiteral("Nozzles"), rec.IloscWezy);
            for (int i = 1; i <= rec.IloscWezy && i <= 16; ++i)
                r.WriteInteger(f, QStringLiteral("Grade%1").arg(i), rec.FuelType[size_t(i - 1)]);
            // Collects the distinct positive grades of all dispensers of this type, in the order
            // first met: 5, 7, 0 on one and 7, 9 on the next give 5, 7, 9 and Grades = 3. The
            // linear search is enough for such short lists.
            std::vector<qint32> grades;
            for (const db::TRecDispDesc &x : Dystrybutory())
                if (x.Typ == rec.Typ)
                    for (qint32 g : x.FuelType)
                        if (g > 0 && std::find(grades.begin(), grades.end(), g) == grades.end())
                            grades.push_back(g);
            const QString pg = d + QStringLiteral("\\PriceGroup");
            intIfMissing(pg, "PriceGroupID", 1);
            intIfMissing(pg, "PriceSetID", 1);
            r.WriteInteger(pg, QStringLiteral("Grades"), qint32(grades.size()));
            for (size_t i = 0; i < grades.size(); ++i) {
                r.WriteInteger(pg, QStringLiteral("Grade%1").arg(i + 1), grades[i]);
                // Numbered from the position in the list: the first grade gets 991, the second
                // 992.
                r.WriteInteger(pg, QStringLiteral("Price%1").arg(i + 1), qint32(990 + i + 1));
            }
        }
    } catch (...) {
        // The level is restored before the exception goes on, so the shared settings object does
        // not stay at the service level.
        r.SLevel = level;
        throw;
    }
    r.SLevel = level;
}

namespace {

// A folder of the settings under the installation root; empty when it would
// leave it.
QString folderUnderRoot(const QString &setting)
{
    const QString root = QDir::cleanPath(platform::installRoot());
    const QString mapped = QDir::cleanPath(platform::mapWindowsPath(setting));
    // A relative setting is taken from the root, an absolute one as it is. Cleaning resolves ".."
    // parts first, so the prefix test below sees the folder that is really meant.
    const QString abs = QDir::isAbsolutePath(mapped) ? mapped : QDir::cleanPath(root + QLatin1Char('/') + mapped);
    // The slash in the comparison matters: with the root /opt/vask it accepts /opt/vask/x but not
    // /opt/vask2.
    if (abs != root && !abs.startsWith(root + QLatin1Char('/')))
        return {};
    return abs;
}

} // namespace

// Writes the dispensers of type 41 to dystrKonf.csv in the configured output folder. It returns
// true only when the file was committed; no such dispenser, no server settings, a rejected folder
// or an exception gives false.
bool TKonfigDystr::EksportujZdalneDystrybutory()
{
    try {
        db::SqlQuery q(m_db, QStringLiteral(
                                 "select d.userdispid, d.iloscwezy, t1.nazwaskr, t2.nazwaskr, t3.nazwaskr, t4.nazwaskr "
                                 "from dispdesc d left join poztow t1 on t1.id = d.paliwo1 "
                                 "left join poztow t2 on t2.id = d.paliwo2 left join poztow t3 on t3.id = d.paliwo3 "
                                 "left join poztow t4 on t4.id = d.paliwo4 where d.typ = 41 order by d.userdispid, d.id"));
        q.run();
        QString text;
        while (q.next()) {
            // One line per dispenser: user number, hose count and four short fuel names, each
            // followed by a semicolon. Dispenser 3 with 2 hoses, PB95 and ON gives
            // "3;2;PB95;ON;;;" when the last two names are empty, so the column count stays the
            // same.
            text += QStringLiteral("%1;%2;").arg(q.integer(0)).arg(q.integer(1));
            for (int i = 2; i <= 5; ++i)
                text += q.text(i) + QLatin1Char(';');
            text += QStringLiteral("\r\n");
        }
        if (text.isEmpty() || !m_dserv)
            return false;
        TRegAccess &r = *m_dserv;
        const QString s = QStringLiteral("ZdalnyDystr");
        const int level = r.SLevel;
        r.SetSerwisLevel();
        const std::pair<const char *, const char *> defaults[] = {
            {"Path", "c:\\vask\\ZdalnyDystr"}, {"in", "in"}, {"out", "out"}};
        // Missing settings are created with their defaults, which lets the folders be found and
        // changed in the settings later. Existing values are kept.
        for (const auto &[name, v] : defaults)
            if (!r.ValueExists(s, QString::fromLatin1(name)))
                r.WriteString(s, QString::fromLatin1(name), QString::fromLatin1(v));
        r.SLevel = level;
        const QString path = r.ReadString(s, QStringLiteral("Path"), QStringLiteral("c:\\vask\\ZdalnyDystr"));
        const QString in = r.ReadString(s, QStringLiteral("in"), QStringLiteral("in"));
        const QString out = r.ReadString(s, QStringLiteral("out"), QStringLiteral("out"));
        const QString base = folderUnderRoot(path);
        auto safe = [](QString n) {
            // Trailing separators are cut first, so "out\" is accepted as "out". An empty result
            // marks a rejected name, which the check below relies on.
            while (n.endsWith(QLatin1Char('\\')) || n.endsWith(QLatin1Char('/')))
                n.chop(1);
            return platform::isSafeRelativeName(n) ? n : QString();
        };
        const QString inName = safe(in), outName = safe(out);
        // Checked before the first mkpath, so a rejected setting creates no folder. The log line
        // carries the values as configured, under number 0.
        if (base.isEmpty() || inName.isEmpty() || outName.isEmpty()) {
            ZapiszLogEdycjiDystr(0, QStringLiteral("ZdalnyDystr: folder poza katalogiem instalacji odrzucony: %1; %2; %3")
                                        .arg(path, in, out));
            return false;
        }
        QDir().mkpath(base);
        QDir().mkpath(base + QLatin1Char('/') + inName);
        QDir().mkpath(base + QLatin1Char('/') + outName);
        // QSaveFile writes to a temporary file and replaces the target on commit, so a program
        // reading the folder does not meet a half-written list, and a failed write leaves the
        // previous file in place.
        QSaveFile f(base + QLatin1Char('/') + outName + QStringLiteral("/dystrKonf.csv"));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(encodeCodePage(text, CodePage::Windows1250));
        return f.commit();
    } catch (...) {
        return false;
    }
}

bool TKonfigDystr::BlokadaStacji() const
{
    // Without the global settings the station counts as not locked.
    return m_global && m_global->ReadBool(QStringLiteral("BO"), QStringLiteral("BlokadaStacji"), false);
}

void TKonfigDystr::UstawBlokadeStacji(bool on)
{
    if (!m_global)
        return;
    m_global->WriteBool(QStringLiteral("BO"), QStringLiteral("BlokadaStacji"), on);
    // Logged after the write and only when there are settings to change, under number 0 because it
    // concerns the whole station.
    ZapiszLogEdycjiDystr(0, on ? QStringLiteral("BLOKADA STACJI: zablokowana") : QStringLiteral("BLOKADA STACJI: odblokowana"));
}

// The caption names the action a click would take, not the present state: a locked station shows
// the text for unlocking.
QString TKonfigDystr::NapisBlokady(bool zablokowana)
{
    return zablokowana ? QStringLiteral("Odblokuj pracę stacji") : QStringLiteral("Zablokuj pracę stacji");
}

// Off when the value or the global settings are missing.
bool TKonfigDystr::PobieranieTotal() const
{
    return m_global && m_global->ReadBool(QStringLiteral("DSERV"), QStringLiteral("PobieranieTotal"), false);
}

void TKonfigDystr::UstawPobieranieTotal(bool on)
{
    if (!m_global)
        return;
    m_global->WriteBool(QStringLiteral("DSERV"), QStringLiteral("PobieranieTotal"), on);
    ZapiszLogEdycjiDystr(0, on ? QStringLiteral("Totalizery pobierane automatycznie: TAK")
                               : QStringLiteral("Totalizery pobierane automatycznie: NIE"));
}

// Help text for the parameter field of a dispenser. Its "Total=N" entry is the text that
// CzyParametryMajaAutomatTotal searches for, so the two must be changed together.
QString PomocParametrow()
{
    return QStringLiteral(
        "czyt - numer czytnika w BO, na który ma reagować dystr.(1-99)\n"
        "kanal -  numer kanalu w sterowniku ZAP-EHC  (1-16)\n"
        "str - strona w dystr. ZAP podłączonym przez ster. EHC ( A-B)  \n"
        "typ - ZAP przez EHC (M)-modulowe x4  (P)-pojedyńcze hoc11,12  itp \n"
        "    - Logitron Velox (LPG)-dla dystr. gazowego\n"
        "ProgTylkoLitry -Logitron Velox (T-N) programuje dystr. tylko na litry   \n"
        "ProgNaMaxIlosc -Logintron PLS określenie max ilości wydanego paliwa ( 0-9999 )\n"
        "ProgNaMax -Logitron PLS -(KWOTA) programuje dystryb. na max kwote.\n"
        "MnoznikCeny -Logitron Velox - mnożnik ceny ustawianej na dystrybutorze,\n"
        "    dla 0,000 ustawiamy (10) .\n"
        "Total=N - Brak liczników sum.\n"
        "TylkoBO=T - Dystrybutor nie zostanie przełączony w tryb \n"
        "    \"na sprzedaż\" podczas przełączania pracy RozoReraroru`a.");
}

} // namespace vask::forecourt
