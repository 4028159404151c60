/*
 * Keeps the list of fleet events in step with a filter, a current row and an optional refresh
 * timer. CzytajFiltr restores the filter and the switch from the user's settings, Odswiez turns
 * the filter into one query and replaces the rows, and NaTimer repeats that while holding on to
 * the selected event. Drukuj passes the same filter to the printout instead of the rows read.
 * Changing Filtr has no effect on the list until Odswiez runs again.
 */
#include "fleet/boevents.h"

#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/vorbenk.h"
#include "printouts/boevprint.h"
#include "seams/reports/okresraportu.h"


namespace vask::fleet {

namespace {

const QString kUstawienia = QStringLiteral("Ustawienia");
const QString kBOEvents = QStringLiteral("BOEvents");
const QString kBOEventsRefresh = QStringLiteral("BOEventsRefresh");

// Pads with zeros to at least the given width and never cuts: 26 in 8 digits is 0000001A.
QString hex(quint32 v, int cyfry)
{
    return QStringLiteral("%1").arg(v, cyfry, 16, QLatin1Char('0')).toUpper();
}

quint32 zHex(const QString &tekst)
{
    // toUInt refuses an empty part or a stray character, and such a part counts as 0, which the
    // filter reads as "no restriction".
    bool ok = false;
    const quint32 v = tekst.toUInt(&ok, 16);
    return ok ? v : 0;
}

// The period of the shared report-period choice, without asking.
void okresRaportu(TFiltrZdarzen &f)
{
    QDate od, do_;
    QTime czasOd, czasDo;
    reports::WybierzOkresDatyCzasy(od, czasOd, do_, czasDo, false);
    f.DataOd = QDateTime(od, czasOd);
    f.DataDo = QDateTime(do_, czasDo);
}

} // namespace

// Kind 4 with the period on, the features off and customer 26 starts with 0004, 1, 0, 0000001A.
// The kind is masked to 16 bits so that it cannot outgrow its 4 digits and shift the later parts.
// The dates are not stored.
QString ZapiszFiltrZdarzen(const TFiltrZdarzen &f)
{
    return hex(quint32(f.EventType) & 0xFFFF, 4) + (f.Data ? u'1' : u'0') + (f.FiltrTankowan ? u'1' : u'0')
           + hex(quint32(f.KontrahentID), 8) + hex(quint32(f.DzialID), 8) + hex(quint32(f.KierowcaID), 8)
           + hex(quint32(f.PojazdID), 8);
}

// The offsets must match ZapiszFiltrZdarzen: 4 digits, two switches at 4 and 5, then IDs of 8
// digits from 6, 14, 22 and 30. A text that is too short gives ID 0 for the missing parts, but a
// missing switch counts as on.
void CzytajFiltrZdarzen(const QString &tekst, TFiltrZdarzen &f)
{
    f.EventType = int(zHex(tekst.mid(0, 4)));
    f.Data = tekst.mid(4, 1) != QLatin1String("0");
    f.FiltrTankowan = tekst.mid(5, 1) != QLatin1String("0");
    f.KontrahentID = qint32(zHex(tekst.mid(6, 8)));
    f.DzialID = qint32(zHex(tekst.mid(14, 8)));
    f.KierowcaID = qint32(zHex(tekst.mid(22, 8)));
    // The cast back to signed restores negative IDs too: -1 is written as FFFFFFFF and read as -1.
    f.PojazdID = qint32(zHex(tekst.mid(30, 8)));
}

// The description is used for kinds 9 and 10 only, whose texts end in a space to receive it.
QString TekstZdarzenia(int eventType, const QString &opis)
{
    switch (eventType) {
    case 1: return QStringLiteral("Rozpoczęcie pracy");
    case 2: return QStringLiteral("Nieprawidłowe wyjście z programu");
    case 3: return QStringLiteral("Koniec pracy");
    case 4: return QStringLiteral("Tankowanie");
    case 5: return QStringLiteral("Brak zabezpieczenia");
    case 6: return QStringLiteral("Tankowanie zerowe");
    case 7: return QStringLiteral("Tankowanie przerwane");
    case 8: return QStringLiteral("Błędna transakcja");
    case 9: return QStringLiteral("Karta nie zarejestrowana ") + opis;
    case 10: return QStringLiteral("Karta nie aktywna ") + opis;
    default: return {};
    }
}

QString TypDokZdarzenia(int typDok)
{
    switch (typDok) {
    case 1: return QStringLiteral("FV");
    case 3: return QStringLiteral("WZ");
    case 4: return QStringLiteral("RW");
    default: return {};
    }
}

// Kinds 5 and 8 have a text in TekstZdarzenia but no choice here, so they show up only under
// "Wszystkie". Its value 0 fails the test for a positive kind in Odswiez, which leaves the
// condition out.
const QList<QPair<QString, int>> &RodzajeZdarzenFiltra()
{
    static const QList<QPair<QString, int>> r{
        {QStringLiteral("Wszystkie"), 0},
        {QStringLiteral("Rozpoczęcie pracy"), 1},
        {QStringLiteral("Nieprawidłowe wyjście z programu"), 2},
        {QStringLiteral("Koniec pracy"), 3},
        {QStringLiteral("Tankowania"), 4},
        {QStringLiteral("Tankowania zerowe"), 6},
        {QStringLiteral("Tankowania przerwane"), 7},
        {QStringLiteral("Karta nie wprowadzona"), 9},
        {QStringLiteral("Karta nie aktywna"), 10},
    };
    return r;
}

// A null clock falls back to the system clock, so m_clock can be used without a test. The timer
// may stay null; the refresh then counts as off.
TdmBOEvents::TdmBOEvents(QSqlDatabase db, TUstawieniaFloty u, IZegarOdswiezania *timer, const Clock *clock,
                         QObject *parent)
    : QObject(parent), m_db(std::move(db)), m_u(std::move(u)), m_timer(timer), m_clock(clock ? clock : &systemClock())
{
}

// The conditions are added in one pass and their values bound in a second one, after the query
// exists. Both passes must test the same things, or a placeholder would be left without a value or
// a value without a placeholder.
void TdmBOEvents::Odswiez()
{
    // Fixed fragments in a fixed order; every value is bound.
    QString sql = QStringLiteral(
        "select e.id, e.eventtype, e.datado, e.description, e.ilosc, n.kontrahnazwa, n.typdok, n.nrdok, n.licznikkm, "
        "n.kartadrogowa, d.nr as dzialnr, d.nazwa as dzialnazwa, k.nrewid, k.nazwisko, k.imie, a.nrinw, a.nrrej, "
        "m.markanazwa, p.nazwa as paliwo from boevents e "
        "left join nagldokrozch n on n.id = e.dokid left join bodzial d on d.id = n.kontoid "
        "left join bokierowca k on k.id = e.kierowcaid left join auto a on a.id = e.autoid "
        "left join bomarka m on m.id = a.markaid left join poztow p on p.id = e.paliwoid where true");
    // Hides the events of VIP drivers from users without the right. The coalesce keeps events with
    // no driver, whose joined column is null and would otherwise fail the comparison.
    if (m_u.VIP && !m_u.PrawoVIP)
        sql += QStringLiteral(" and coalesce(k.vip, 0) <> 1");
    if (Filtr.Data)
        sql += QStringLiteral(" and e.datado between :od and :do");
    if (Filtr.EventType > 0)
        sql += QStringLiteral(" and e.eventtype = :typ");
    // An ID of 0 or less leaves its feature unrestricted, even when the features are switched on.
    if (Filtr.FiltrTankowan) {
        if (Filtr.KontrahentID > 0)
            sql += QStringLiteral(" and e.kontrahid = :kontrahent");
        if (Filtr.DzialID > 0)
            sql += QStringLiteral(" and n.kontoid = :dzial");
        if (Filtr.KierowcaID > 0)
            sql += QStringLiteral(" and e.kierowcaid = :kierowca");
        if (Filtr.PojazdID > 0)
            sql += QStringLiteral(" and e.autoid = :pojazd");
    }
    // The ID breaks ties between events of the same moment, so their order stays the same from one
    // refresh to the next.
    sql += QStringLiteral(" order by e.datado desc, e.id desc");
    db::SqlQuery q(m_db, sql);
    if (Filtr.Data)
        q.bind(QStringLiteral(":od"), Filtr.DataOd).bind(QStringLiteral(":do"), Filtr.DataDo);
    if (Filtr.EventType > 0)
        q.bind(QStringLiteral(":typ"), Filtr.EventType);
    if (Filtr.FiltrTankowan) {
        if (Filtr.KontrahentID > 0)
            q.bind(QStringLiteral(":kontrahent"), Filtr.KontrahentID);
        if (Filtr.DzialID > 0)
            q.bind(QStringLiteral(":dzial"), Filtr.DzialID);
        if (Filtr.KierowcaID > 0)
            q.bind(QStringLiteral(":kierowca"), Filtr.KierowcaID);
        if (Filtr.PojazdID > 0)
            q.bind(QStringLiteral(":pojazd"), Filtr.PojazdID);
    }
    q.run();
    QList<TZdarzenieBO> w;
    while (q.next()) {
        TZdarzenieBO z;
        z.ID = qint32(q.integer(QStringLiteral("id")));
        z.EventType = int(q.integer(QStringLiteral("eventtype")));
        z.Data = q.dateTime(QStringLiteral("datado"));
        z.Opis = q.text(QStringLiteral("description"));
        // The column holds whole hundredths: 1234 is 12.34 litres.
        z.Ilosc = Currency::fromHundredths(q.integer(QStringLiteral("ilosc")));
        z.KontrahNazwa = q.text(QStringLiteral("kontrahnazwa"));
        z.TypDok = TypDokZdarzenia(int(q.integer(QStringLiteral("typdok"))));
        z.NrDok = q.text(QStringLiteral("nrdok"));
        z.LicznikKM = q.isNull(QStringLiteral("licznikkm")) ? QString() : q.text(QStringLiteral("licznikkm"));
        z.KartaDrogowa = q.text(QStringLiteral("kartadrogowa"));
        z.NrDzialu = q.text(QStringLiteral("dzialnr"));
        z.NazwaDzialu = q.text(QStringLiteral("dzialnazwa"));
        z.NrEwid = q.text(QStringLiteral("nrewid"));
        // Without a driver both names are null, and the test keeps the text empty instead of a
        // lone space.
        if (!q.isNull(QStringLiteral("nazwisko")) || !q.isNull(QStringLiteral("imie")))
            z.Kierowca = q.text(QStringLiteral("nazwisko")) + QLatin1Char(' ') + q.text(QStringLiteral("imie"));
        z.NrInw = q.text(QStringLiteral("nrinw"));
        z.NrRej = q.text(QStringLiteral("nrrej"));
        z.Marka = q.text(QStringLiteral("markanazwa"));
        z.Paliwo = q.text(QStringLiteral("paliwo"));
        w << z;
    }
    // The rows are replaced only after the whole result has been read, so an error before this
    // point leaves the old list and Biezacy as they were.
    m_wiersze = std::move(w);
    // Row 7 of a list that shrank to 5 becomes row 4. An empty list gives -1, and the next list
    // that has rows moves it to 0.
    if (Biezacy >= m_wiersze.size())
        Biezacy = int(m_wiersze.size()) - 1;
    if (Biezacy < 0 && !m_wiersze.isEmpty())
        Biezacy = 0;
}

bool TdmBOEvents::Odswiezanie() const
{
    return m_timer && m_timer->Aktywny();
}

// Returns early when the state would not change, so the signal marks real changes only and a
// running timer is not started afresh.
void TdmBOEvents::UstawOdswiezanie(bool on)
{
    if (!m_timer || on == m_timer->Aktywny())
        return;
    if (on)
        m_timer->Start(kOdstepOdswiezania);
    else
        m_timer->Stop();
    emit odswiezanieZmienione(on);
}

// Remembers the event by its ID, since new events come in at the top and move the rows: with row 2
// selected and one new event, the same event is found again at row 3.
QString TdmBOEvents::NaTimer()
{
    const qint32 id = Biezacy >= 0 && Biezacy < m_wiersze.size() ? m_wiersze[Biezacy].ID : 0;
    try {
        Odswiez();
    } catch (const db::DbException &e) {
        // Stopping here prevents the same error from coming back at each tick; the user has to
        // switch the refresh on again.
        UstawOdswiezanie(false);
        return QString::fromUtf8(e.what());
    }
    const int i = WierszOID(m_wiersze, id);
    // If the event has left the list, Biezacy stays where Odswiez put it.
    if (i >= 0)
        Biezacy = i;
    return {};
}

// The switch is restored first and may start the timer and send the signal. The rows are not read
// here.
void TdmBOEvents::CzytajFiltr(TRegAccess *user)
{
    if (!user)
        return;
    UstawOdswiezanie(user->ReadBool(kUstawienia, kBOEventsRefresh, false));
    const QString tekst = user->ReadString(kUstawienia, kBOEvents, QString());
    // The stored text holds no dates, so the period comes from the shared report choice.
    if (!tekst.isEmpty()) {
        CzytajFiltrZdarzen(tekst, Filtr);
        okresRaportu(Filtr);
        return;
    }
    // With nothing stored, the filter offers the last 30 days up to now, but Data is off after the
    // reset, so the period does not restrict the list until it is switched on.
    Filtr = {};
    Filtr.DataDo = m_clock->now();
    Filtr.DataOd = Filtr.DataDo.addDays(-30);
}

// The refresh switch is taken from the timer's present state, so a refresh that an error stopped
// is stored as off.
void TdmBOEvents::ZapiszFiltr(TRegAccess *user) const
{
    if (!user)
        return;
    user->WriteString(kUstawienia, kBOEvents, ZapiszFiltrZdarzen(Filtr));
    user->WriteBool(kUstawienia, kBOEventsRefresh, Odswiezanie());
}

// The period is tested before the printer, so the user gets the message even when there is no
// printer.
int TdmBOEvents::Drukuj(TTemplatePrinter *printer)
{
    if (!Filtr.Data) {
        prompt().message({}, Prompt::Information, QStringLiteral("Informacja"),
                         QStringLiteral("Musisz ustawić w filtrze okres czasu, z którego zostaną wydrukowane zdarzenia"),
                         Prompt::Ok);
        return -1;
    }
    if (!printer)
        return 0;
    printouts::TBOEvPrintParams p;
    p.DataOd = Filtr.DataOd;
    p.DataDo = Filtr.DataDo;
    p.EventType = Filtr.EventType;
    // The IDs are passed on only while the features apply, as in Odswiez, so that leftover choices
    // do not narrow the printout.
    if (Filtr.FiltrTankowan) {
        p.KontrahentID = Filtr.KontrahentID;
        p.DzialID = Filtr.DzialID;
        p.KierowcaID = Filtr.KierowcaID;
        p.PojazdID = Filtr.PojazdID;
    }
    const int r = printer->WinPrint(printouts::kWzorzecZdarzenBO, &p, 1, QString(), QStringLiteral("VIEWEV"));
    // Result 1 means that there was nothing to print and 0 that it went well; other values are
    // shown with their number.
    if (r == 1)
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("Brak zdarzeń"), Prompt::Ok);
    else if (r != 0)
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"), QStringLiteral("Błąd wydruku nr ") + QString::number(r),
                         Prompt::Ok);
    return r;
}

} // namespace vask::fleet

namespace vask::fleet {

// Runs its own query on each call and raises on a database error, unlike an ID that is not found.
QString OpisKierowcyZdarzen(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select nazwisko, imie from bokierowca where id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    return q.next() ? q.text(QStringLiteral("nazwisko")) + QLatin1Char(' ') + q.text(QStringLiteral("imie")) : QString();
}

QString NrRejPojazduZdarzen(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select nrrej from auto where id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    return q.next() ? q.text(QStringLiteral("nrrej")) : QString();
}

} // namespace vask::fleet
