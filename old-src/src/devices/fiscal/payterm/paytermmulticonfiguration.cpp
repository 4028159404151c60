/*
 * Keeps the assignments of payment terminals in paytermconfiguration and picks one of them for a
 * payment. A payment takes the path from TerminalList through WybierzTerminalPlatniczy, which asks
 * a chooser when several rows remain, to WczytajKonfiguracjeTerminala, which copies the chosen row
 * into the caller's settings. The configuration functions work apart from that path: they read the
 * workstations, forms and assignments, prepare a new row and write it back, with ID 0 marking a
 * row not yet inserted. The installed chooser is the one state shared between calls. The list
 * readers raise database errors, while saving and deleting return them.
 */
#include "devices/fiscal/payterm/paytermmulticonfiguration.h"

#include "db/sql/sqlquery.h"

#include <utility>

namespace vask::devices {

namespace {

// The static lives inside the function, so it is built on first use and cannot be reached before
// its construction. It starts empty, which callers have to test before calling it.
TPayTermBrowser &installedBrowser()
{
    static TPayTermBrowser browser;
    return browser;
}

// Only 1 counts as set: a null column converts to 0 and gives false, and so does a value such as
// 2.
bool flag(const QVariant &v) { return v.toInt() == 1; }

} // namespace

// The constructor runs this after the field initialisers, so a default changed in the struct alone
// would be overwritten here. A used object can be reset by calling it again.
void TPayTerminalSettings::InitSettings()
{
    ID = 0;
    Active = false;
    TerminalName.clear();
    UseTerminalName = false;
    PaymentMethodID = 0;
    WorkstationID = 0;
    WorkerID = 0;
    CancelEnabled = false;
    WithoutPrint = false;
    PaymentMethodName.clear();
    URL.clear();
}

db::VirtualTable TerminalList(qint32 WorkstationID, qint32 PaymentMethodID, QSqlDatabase session)
{
    db::SqlQuery q(db::TAppDBTools::session(session));
    db::TAppDBTools::ReplacePaymentMethodsWithTerminals(q, true, WorkstationID, PaymentMethodID);
    // A failed query raises, so an empty list means that no terminal matched and not that the
    // database was unreachable.
    if (!q.exec())
        throw db::EAppDBToolsError(q.error());
    db::VirtualTable list;
    db::TAppDBTools::GetDataFromTableToVirtual(q, list);
    return list;
}

// Every field is overwritten, so nothing of an earlier terminal survives in Settings. The caller
// must pass a row that exists in the list; WybierzTerminalPlatniczy checks this before each call.
void WczytajKonfiguracjeTerminala(TPayTerminalSettings &Settings, const db::VirtualTable &list, int row)
{
    // Columns are looked up by name, so their order in the query does not matter, but renaming one
    // there has to be followed here.
    auto v = [&](const char *field) { return list.value(row, QString::fromLatin1(field)); };
    Settings.ID = v("CONFIGID").toInt();
    Settings.Active = flag(v("ACTIVE"));
    Settings.TerminalName = v("TERMINALNAME").toString();
    Settings.UseTerminalName = flag(v("USETERMINALNAME"));
    Settings.PaymentMethodID = v("PAYMENTMETHODID").toInt();
    Settings.WorkstationID = v("WORKSTATIONID").toInt();
    Settings.WorkerID = v("WORKERID").toInt();
    Settings.CancelEnabled = flag(v("CANCELENABLED"));
    Settings.WithoutPrint = flag(v("WITHOUTPRINT"));
    Settings.PaymentMethodName = v("PAYMENTMETHODNAME").toString();
    Settings.URL.clear();
}

TPayTermBrowser SetPayTermBrowser(TPayTermBrowser browser)
{
    // The exchange hands the old chooser back in the same step, which lets a caller put it back
    // later.
    return std::exchange(installedBrowser(), std::move(browser));
}

void WybierzTerminalPlatniczy(TPayTerminalSettings &Settings, bool AllWorkstations, qint32 PaymentMethodID,
                              QSqlDatabase session, qint32 workstation, const TPayTermBrowser &browser)
{
    // Workstation 0 lifts the workstation filter, which is how AllWorkstations takes effect.
    const db::VirtualTable list = TerminalList(AllWorkstations ? 0 : workstation, PaymentMethodID, session);
    if (list.rows.isEmpty())
        return;
    if (list.rows.size() == 1) {
        WczytajKonfiguracjeTerminala(Settings, list, 0);
        return;
    }
    // Names are added in row order, so the index the chooser returns is also the row number in the
    // list.
    QStringList names;
    for (int i = 0; i < list.rows.size(); ++i)
        names << list.value(i, QStringLiteral("NAZWA")).toString();
    // An empty function tests as false, so the default argument falls through to the installed
    // chooser.
    const TPayTermBrowser &choose = browser ? browser : installedBrowser();
    const std::optional<int> row = choose ? choose(names) : std::nullopt;
    // An index outside the list counts as a cancel: with three rows, 0 to 2 are accepted and 3 is
    // not. A cancel changes WorkerID alone; the other fields keep their previous values.
    if (row && *row >= 0 && *row < list.rows.size())
        WczytajKonfiguracjeTerminala(Settings, list, *row);
    else
        Settings.WorkerID = 0;
}

QList<TPayTermItem> WorkstationList(QSqlDatabase session)
{
    // The settings tree sits in one table, so each level is a further join of rejestr to its
    // parent's id: WORKSTATIONS, the workstation, SIEC, then the value TERMINALID. Inner joins
    // drop a workstation that lacks the last two.
    db::SqlQuery q(db::TAppDBTools::session(session),
                   QStringLiteral("select ws.name, v.datai from rejestr w"
                                  " join rejestr ws on ws.parentkeyid = w.id and ws.keytype = 'K'"
                                  " join rejestr s on s.parentkeyid = ws.id and s.keytype = 'K' and upper(s.name) = 'SIEC'"
                                  " join rejestr v on v.parentkeyid = s.id and v.keytype = 'V'"
                                  "  and upper(v.name) = 'TERMINALID'"
                                  " where w.parentkeyid = 0 and w.keytype = 'K' and upper(w.name) = 'WORKSTATIONS'"
                                  " order by ws.name"));
    if (!q.exec())
        throw db::EAppDBToolsError(q.error());
    QList<TPayTermItem> items;
    // The query gives the name first and the number second, the reverse of the item's fields.
    while (q.next())
        items.append({q.value(1).toInt(), q.value(0).toString()});
    return items;
}

QList<TPayTermItem> PaymentFormList(QSqlDatabase session)
{
    db::SqlQuery q(db::TAppDBTools::session(session),
                   QStringLiteral("select id, nazwa from formplat where typ = 4 and aktywny = 1 order by nazwa, id"));
    if (!q.exec())
        throw db::EAppDBToolsError(q.error());
    QList<TPayTermItem> items;
    while (q.next())
        items.append({q.value(0).toInt(), q.value(1).toString()});
    return items;
}

QString NazwaPozycji(const QList<TPayTermItem> &items, qint32 id)
{
    // The first match wins if an ID occurs twice.
    for (const TPayTermItem &i : items)
        if (i.ID == id)
            return i.Nazwa;
    return {};
}

QList<TPayTerminalSettings> AssignmentList(QSqlDatabase session)
{
    // The left join keeps an assignment whose payment form was deleted; an inner join would hide
    // it from the list. Inactive assignments are included too. The values below are read by
    // position, so a column added in the middle shifts the indexes after it.
    db::SqlQuery q(db::TAppDBTools::session(session),
                   QStringLiteral("select c.id, c.active, c.terminalname, c.useterminalname, c.paymentmethodid,"
                                  " c.workstationid, c.workerid, c.cancelenabled, c.withoutprint, fp.nazwa"
                                  " from paytermconfiguration c left join formplat fp on fp.id = c.paymentmethodid"
                                  " order by c.terminalname, c.id"));
    if (!q.exec())
        throw db::EAppDBToolsError(q.error());
    QList<TPayTerminalSettings> rows;
    while (q.next()) {
        TPayTerminalSettings s;
        s.ID = q.value(0).toInt();
        s.Active = flag(q.value(1));
        s.TerminalName = q.value(2).toString();
        s.UseTerminalName = flag(q.value(3));
        s.PaymentMethodID = q.value(4).toInt();
        s.WorkstationID = q.value(5).toInt();
        s.WorkerID = q.value(6).toInt();
        s.CancelEnabled = flag(q.value(7));
        s.WithoutPrint = flag(q.value(8));
        s.PaymentMethodName = q.value(9).toString();
        rows.append(s);
    }
    return rows;
}

TPayTerminalSettings NowaKonfiguracja(const QList<TPayTermItem> &workstations, const QList<TPayTermItem> &forms,
                                      qint32 thisWorkstation)
{
    // ID stays 0 from the constructor, which makes ZapiszKonfiguracje insert the row instead of
    // updating one.
    TPayTerminalSettings s;
    s.Active = false;
    s.UseTerminalName = true;
    s.CancelEnabled = true;
    s.WithoutPrint = false;
    s.WorkerID = 0;
    QString stanowisko;
    for (const TPayTermItem &w : workstations)
        if (w.ID == thisWorkstation) {
            s.WorkstationID = w.ID;
            stanowisko = w.Nazwa;
            break;
        }
    // An empty stanowisko means the loop found no name for this workstation. With no workstations
    // at all, WorkstationID stays 0.
    if (stanowisko.isEmpty() && !workstations.isEmpty()) {
        s.WorkstationID = workstations.first().ID;
        stanowisko = workstations.first().Nazwa;
    }
    if (!forms.isEmpty()) {
        s.PaymentMethodID = forms.first().ID;
        s.PaymentMethodName = forms.first().Nazwa;
    }
    // With the form "Karta" and the workstation "Kasa 1" the name becomes "Karta Kasa 1".
    s.TerminalName = s.PaymentMethodName + QLatin1Char(' ') + stanowisko;
    return s;
}

qint32 WorkerIDZTekstu(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are accepted, so " 12 " gives 12. Text such as "12a", or a number too
    // large for the type, clears ok and ends as 0.
    const qint32 n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

std::optional<db::DbError> ZapiszKonfiguracje(TPayTerminalSettings &settings, QSqlDatabase session)
{
    const QSqlDatabase db = db::TAppDBTools::session(session);
    db::SqlQuery q(db);
    if (settings.ID == 0)
        q.prepare(QStringLiteral("insert into paytermconfiguration (id, active, terminalname, useterminalname,"
                                 " paymentmethodid, workstationid, workerid, cancelenabled, withoutprint)"
                                 " values (0, :active, :terminalname, :useterminalname, :paymentmethodid,"
                                 " :workstationid, :workerid, :cancelenabled, :withoutprint) returning id"));
    else
        q.prepare(QStringLiteral("update paytermconfiguration set active = :active, terminalname = :terminalname,"
                                 " useterminalname = :useterminalname, paymentmethodid = :paymentmethodid,"
                                 " workstationid = :workstationid, workerid = :workerid,"
                                 " cancelenabled = :cancelenabled, withoutprint = :withoutprint where id = :id"));
    // Both statements use the same names for these eight values, so one chain of binds serves the
    // insert and the update.
    q.bind(QStringLiteral(":active"), settings.Active ? 1 : 0)
        .bind(QStringLiteral(":terminalname"), settings.TerminalName)
        .bind(QStringLiteral(":useterminalname"), settings.UseTerminalName ? 1 : 0)
        .bind(QStringLiteral(":paymentmethodid"), settings.PaymentMethodID)
        .bind(QStringLiteral(":workstationid"), settings.WorkstationID)
        .bind(QStringLiteral(":workerid"), settings.WorkerID)
        .bind(QStringLiteral(":cancelenabled"), settings.CancelEnabled ? 1 : 0)
        .bind(QStringLiteral(":withoutprint"), settings.WithoutPrint ? 1 : 0);
    // The insert has no :id placeholder, so the value is bound for an update only.
    if (settings.ID != 0)
        q.bind(QStringLiteral(":id"), settings.ID);
    if (!q.exec())
        return q.error();
    // The returning clause delivers the new ID as a result row. Storing it makes a second save of
    // the same object update this row rather than insert another.
    if (settings.ID == 0 && q.next())
        settings.ID = q.value(0).toInt();
    return std::nullopt;
}

std::optional<db::DbError> UsunKonfiguracje(qint32 id, QSqlDatabase session)
{
    db::SqlQuery q(db::TAppDBTools::session(session), QStringLiteral("delete from paytermconfiguration where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    // Deleting an ID that is not in the table is no error, since a delete that matches no row
    // succeeds.
    if (!q.exec())
        return q.error();
    return std::nullopt;
}

} // namespace vask::devices
