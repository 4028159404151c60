/*
 * Prints system, card and fuelling events as fixed-width lines and as separate fields, either a
 * filtered list or one event. Both sources read the same select into TWierszZdarzenia through
 * czytaj and take most fields from PoleZdarzenia. TBOEvVSource loads its first row in Open and the
 * following ones in NextBlockRecord, while TBOEvSource reads its single row in Open. Field 10, the
 * whole line, is built apart: liniaListy works from the row, LiniaZdarzenia from the event record
 * with a lookup per referenced table.
 */
#include "reports/stock/boev.h"

#include "admin/uprawnienia.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/records/dataczas.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <memory>
#include <mutex>

namespace vask::reports {

namespace {

// The event with its document, driver, vehicle and make, the document's
// department and the fuel; a missing row leaves empty texts and zeros.
const char *const kZdarzenia =
    "select e.eventtype, e.dataod, e.datado, coalesce(n.kontrahnazwa, '') as kontrahnazwa,"
    " coalesce(n.nrdok, '') as nrdok, coalesce(n.typdok, 0) as typdok,"
    " coalesce(n.nrkartakierowca, '') as kartakierowca, coalesce(n.nrkartaauto, '') as kartaauto,"
    " coalesce(n.licznikkm, 0) as licznikkm, coalesce(n.kartadrogowa, '') as kartadrogowa,"
    " coalesce(k.nrewid, '') as nrewid,"
    " case when k.id is null then '' else coalesce(k.nazwisko, '') || ' ' || coalesce(k.imie, '') end as nazwiskoimie,"
    " coalesce(a.nrinw, '') as nrinw, coalesce(a.nrrej, '') as nrrej, coalesce(m.markanazwa, '') as markanazwa,"
    " coalesce(d.nr, '') as dzialnr, coalesce(d.nazwa, '') as dzialnazwa, coalesce(t.nazwa, '') as nazwa,"
    " coalesce(e.ilosc, 0) as ilosc, coalesce(e.description, '') as description"
    " from boevents e left join nagldokrozch n on n.id = e.dokid left join bokierowca k on k.id = e.kierowcaid"
    " left join auto a on a.id = e.autoid left join bomarka m on m.id = a.markaid"
    " left join bodzial d on d.id = n.kontoid left join poztow t on t.id = e.paliwoid";
// The browser's filter: a value of 0 switches its condition off.
const char *const kWarunkiListy =
    " where e.datado between :DataOd and :DataDo and (not :UkryjVIP or coalesce(k.vip, 0) = 0)"
    " and (:EventType = 0 or e.eventtype = :EventType) and (:KontrahentID = 0 or e.kontrahid = :KontrahentID)"
    " and (:DzialID = 0 or n.kontoid = :DzialID) and (:KierowcaID = 0 or e.kierowcaid = :KierowcaID)"
    " and (:PojazdID = 0 or e.autoid = :PojazdID) order by e.datado";

// One row of kZdarzenia. The defaults match what the select gives for missing joined rows, so an
// event that is not found prints like one without document, driver or vehicle.
struct TWierszZdarzenia
{
    int EventType = 0;
    QDateTime DataOd, DataDo;
    QString KontrahNazwa, NrDok, KartaKierowca, KartaAuto, KartaDrogowa, NrEwid, NazwiskoImie, NrInw, NrRej,
        MarkaNazwa, DzialNr, DzialNazwa, Nazwa, Description;
    int TypDok = 0;
    qint64 LicznikKM = 0;
    qint32 Ilosc = 0; // hundredths of a litre
};

// Reads by column name, so the select list of kZdarzenia and this function have to change
// together. The values are copied out and stay valid when the query moves on or ends.
TWierszZdarzenia czytaj(const db::SqlQuery &q)
{
    TWierszZdarzenia w;
    const auto t = [&q](const char *k) { return q.text(QString::fromLatin1(k)); };
    w.EventType = int(q.integer(QStringLiteral("eventtype")));
    w.DataOd = q.dateTime(QStringLiteral("dataod"));
    w.DataDo = q.dateTime(QStringLiteral("datado"));
    w.KontrahNazwa = t("kontrahnazwa");
    w.NrDok = t("nrdok");
    w.TypDok = int(q.integer(QStringLiteral("typdok")));
    w.KartaKierowca = t("kartakierowca");
    w.KartaAuto = t("kartaauto");
    w.LicznikKM = q.integer(QStringLiteral("licznikkm"));
    w.KartaDrogowa = t("kartadrogowa");
    w.NrEwid = t("nrewid");
    w.NazwiskoImie = t("nazwiskoimie");
    w.NrInw = t("nrinw");
    w.NrRej = t("nrrej");
    w.MarkaNazwa = t("markanazwa");
    w.DzialNr = t("dzialnr");
    w.DzialNazwa = t("dzialnazwa");
    w.Nazwa = t("nazwa");
    w.Ilosc = qint32(q.integer(QStringLiteral("ilosc")));
    w.Description = t("description");
    return w;
}

// Borrows the money format, which has two decimals as well: 4550 gives 45,50.
QString litry(qint32 setne) { return FormatGroszeAsZl(Currency::fromInt(setne)); }

// The printed word of an event type; a fuelling of under a litre did not
// end properly.
QString NazwaZdarzenia(int typ, qint32 ilosc)
{
    switch (typ) {
    case 1: return QStringLiteral("START SYSTEMU");
    case 2: return QStringLiteral("NIEPRAWIDŁOWY KONIEC PRACY");
    case 3: return QStringLiteral("KONIEC PRACY");
    // Integer division turns 99 (0,99) into 0, while 100 already counts as a full litre.
    case 4: return ilosc / 100 == 0 ? QStringLiteral("TANKOWANIE ZAKOŃCZONE NIEPR.") : QStringLiteral("TANKOWANIE");
    case 5: return QStringLiteral("BRAK ZABEZPIECZENIA");
    case 6: return QStringLiteral("TANKOWANIE NA ZERO");
    case 7: return QStringLiteral("TANKOWANIE PRZERWANE");
    case 9: return QStringLiteral("KARTA NIE WPROWADZONA");
    case 10: return QStringLiteral("KARTA NIE AKTYWNA");
    default: return QString();
    }
}

// The fields both printouts take from the query's row.
std::optional<QString> PoleZdarzenia(int nr, const TWierszZdarzenia &w)
{
    const QString maska = QStringLiteral("yy.MM.dd HH:mm");
    switch (nr) {
    // An unmarked event prints one kTwardaSpacja instead of an empty text, so the mark keeps its
    // width.
    case 5: return w.EventType == 2 || w.EventType == 6 ? QStringLiteral("!") : QString(kTwardaSpacja);
    case 110: return w.DataOd.toString(maska);
    case 120: return w.DataDo.toString(maska);
    case 130: return NazwaZdarzenia(w.EventType, w.Ilosc);
    case 140:
    case 170: return w.NrRej;
    case 150: return w.NrInw;
    case 160: return w.MarkaNazwa;
    case 180: return w.NazwiskoImie;
    case 190: {
        // A zero quantity prints blank. It is recognised by its formatted text, so a change to the
        // number format has to be followed here.
        const QString l = litry(w.Ilosc);
        return l == QLatin1String("0,00") ? QString() : l;
    }
    case 200: return DokTypSymbol(quint16(w.TypDok)) + QLatin1Char(' ') + w.NrDok;
    case 210: return w.Description;
    case 220: return w.KartaAuto;
    case 230: return w.KartaKierowca;
    case 240: return w.DzialNr;
    case 250: return w.DzialNazwa;
    case 260: return w.Nazwa;
    // 0 also stands for a missing document, so it prints blank and not as a reading.
    case 270: return w.LicznikKM == 0 ? QString() : QString::number(w.LicznikKM);
    // Both callers turn nullopt into an empty text, so an unknown number prints nothing.
    default: return std::nullopt;
    }
}

// Template 69's line: the vehicle, driver and fuel columns of a fuelling.
QString kolumnyListy(const TWierszZdarzenia &w)
{
    // Missing texts are padded too, so the block measures 10 + 8 + 10 + 31 + 20 and four
    // separators, 83 characters, whatever the row holds.
    const QChar s = QLatin1Char(' ');
    return FitText(w.NrInw, 10, 0) + s + FitText(w.NrRej, 8, 0) + s + FitText(w.NrEwid, 10, 0) + s
           + FitText(w.NazwiskoImie, 31, 0) + s + FitText(w.Nazwa, 20, 0);
}

// Field 10 of the list. The first two characters are a mark column, with ! for an abnormal end and
// 0 for type 6, which keeps the dates below each other.
QString liniaListy(const TWierszZdarzenia &w)
{
    const QString d = w.DataOd.toString(QStringLiteral("yy.MM.dd HH:mm"));
    const QString dwie(2, kTwardaSpacja);
    const QChar s = QLatin1Char(' ');
    switch (w.EventType) {
    case 1: return dwie + d + QStringLiteral(" START SYSTEMU");
    case 2: return QStringLiteral("! ") + d + QStringLiteral(" NIEPRAWIDŁOWY KONIEC PRACY");
    case 3: return dwie + d + QStringLiteral(" KONIEC PRACY");
    case 4:
    case 7:
    case 8: {
        // Type 7 keeps its label whatever the quantity; types 4 and 8 go by it. The test is for 0
        // alone, so 50 (0,50) is a plain TANKOWANIE here, unlike the litre limit in
        // NazwaZdarzenia.
        const QString etykieta = w.EventType == 7 ? QStringLiteral("TANKOWANIE PRZERWANE")
                                 : w.Ilosc != 0   ? QStringLiteral("TANKOWANIE")
                                                  : QStringLiteral("TANKOWANIE ZAKONCZONE NIEPR.");
        const QString prefiks = w.Ilosc != 0 ? dwie : QStringLiteral("!") + kTwardaSpacja;
        return prefiks + d + s + FitText(etykieta, 30, 0) + s + kolumnyListy(w) + s + FitText(litry(w.Ilosc), 12, 1) + s
               + FitText(DokTypSymbol(quint16(w.TypDok)) + s + w.NrDok, 14, 0);
    }
    case 5: return dwie + d + QStringLiteral(" BRAK ZABEZPIECZENIA");
    case 6:
        return QStringLiteral("0") + kTwardaSpacja + d + s + FitText(QStringLiteral("TANKOWANIE NA ZERO"), 30, 0) + s
               + kolumnyListy(w) + s + FitText(litry(w.Ilosc), 12, 1);
    // The label takes 22 of the 30 characters, which leaves 8 for the description; the rest is
    // cut.
    case 9: return dwie + d + s + FitText(QStringLiteral("KARTA NIE WPROWADZONA ") + w.Description, 30, 0);
    case 10:
        // Spells out the same columns as kolumnyListy, so a width changed there has to be changed
        // here too. The label leaves 12 characters for the description.
        return dwie + d + s + FitText(QStringLiteral("KARTA NIE AKTYWNA ") + w.Description, 30, 0) + s
               + FitText(w.NrInw, 10, 0) + s + FitText(w.NrRej, 8, 0) + s + FitText(w.NrEwid, 10, 0) + s
               + FitText(w.NazwiskoImie, 31, 0) + s + FitText(w.Nazwa, 20, 0);
    default: return QStringLiteral(" ");
    }
}

// A function set in the environment decides alone. Otherwise VIP drivers are hidden when the
// setting is on and the user lacks the right; without access to the settings nothing is hidden.
bool ukryjVIP()
{
    const auto &f = BOEvEnv().UkryjVIP;
    if (f)
        return f();
    TRegAccess *g = GlobalRegAccess();
    return g && g->ReadBool(QStringLiteral("BO"), QStringLiteral("VIP"), false) && !SprawdzUprawnienia(Right::all(64, 0x2));
}

class TBOEvVSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The cast does not check the type, so the caller has to pass a TPTSBOEvents. It is copied
        // and need not outlive the call.
        m_p = *static_cast<const TPTSBOEvents *>(record);
        // Equal moments pass; a start after the end is refused.
        return m_p.DataOd <= m_p.DataDo;
    }

    void Open() override
    {
        // Held as a member because NextBlockRecord goes on reading it after Open has returned.
        m_q = std::make_unique<db::SqlQuery>(db::TAppDBTools::session(BOEvEnv().db),
                                             QString::fromLatin1(kZdarzenia) + QString::fromLatin1(kWarunkiListy));
        // Has to be set before run(). From then on the rows can be read forwards only, which is
        // all this source does, and the driver need not keep those already passed.
        m_q->raw().setForwardOnly(true);
        m_q->bind(QStringLiteral(":DataOd"), m_p.DataOd).bind(QStringLiteral(":DataDo"), m_p.DataDo);
        // An event without a driver has no vip value, which counts as 0, so it stays in the list
        // even when VIPs are hidden.
        m_q->bind(QStringLiteral(":UkryjVIP"), ukryjVIP());
        m_q->bind(QStringLiteral(":EventType"), m_p.EventType).bind(QStringLiteral(":KontrahentID"), m_p.KontrahentID);
        m_q->bind(QStringLiteral(":DzialID"), m_p.DzialID).bind(QStringLiteral(":KierowcaID"), m_p.KierowcaID);
        m_q->bind(QStringLiteral(":PojazdID"), m_p.PojazdID);
        m_q->run();
        // The first row is fetched here because the fields of the first line are filled before
        // NextBlockRecord moves on.
        m_jest = m_q->next();
        if (!m_jest) {
            // An empty list is reported to the printer as result 1.
            Printer()->SetResultCode(1);
            return;
        }
        m_w = czytaj(*m_q);
    }

    void Close() override { m_q.reset(); }

    // Returning true ends the block. With three rows the calls give false, false, true, and m_jest
    // then keeps a further call from reading on. Blocks other than 1 do not repeat.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 1) || !m_jest)
            return true;
        m_jest = m_q->next();
        if (!m_jest)
            return true;
        m_w = czytaj(*m_q);
        return false;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        if (n == 10)
            return token.SetString(liniaListy(m_w));
        if (n == 280)
            return token.SetString(m_w.KartaDrogowa);
        token.SetString(PoleZdarzenia(n, m_w).value_or(QString()));
    }

private:
    TPTSBOEvents m_p;
    std::unique_ptr<db::SqlQuery> m_q;
    TWierszZdarzenia m_w;
    bool m_jest = false;
};

class TBOEvSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_e = *static_cast<const db::TRecEvBO *>(record);
        return true;
    }

    void Open() override
    {
        const QSqlDatabase db = db::TAppDBTools::session(BOEvEnv().db);
        db::SqlQuery q(db, QString::fromLatin1(kZdarzenia) + QStringLiteral(" where e.id = :pID"));
        q.bind(QStringLiteral(":pID"), m_e.ID);
        q.run();
        if (q.next())
            m_w = czytaj(q);
        m_linia = LiniaZdarzenia(db, m_e);
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        // Field 280 is answered by the list source alone; here it comes out empty.
        token.SetString(n == 10 ? m_linia : PoleZdarzenia(n, m_w).value_or(QString()));
    }

private:
    db::TRecEvBO m_e;
    TWierszZdarzenia m_w;
    QString m_linia;
};

// One temporary query per column looked up; 'uzyj' reads the row found.
template <class F>
void znajdz(const QSqlDatabase &db, qint32 id, const char *sql, F &&uzyj)
{
    // 0 stands for no reference: no query runs and the caller's blank column stays, as it does
    // when the row is not found.
    if (id == 0)
        return;
    db::SqlQuery q(db, QString::fromLatin1(sql));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    if (q.next())
        uzyj(q);
}

// The id picks the template files and Source the class that fills them, so RegisterBOEv has to
// register matching pairs.
template <class Source>
quint16 BOEvTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                 TTemplateTokens *&tokens)
{
    const QString nazwa = id == kBOEv ? QStringLiteral("BOEv") : QStringLiteral("BOEvV");
    const QString dir = QStringLiteral(":/vask/templates/");
    s = new Source(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), dir));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), dir));
    return 0;
}

} // namespace

// Gives exactly width characters: mode 1 pads on the left, 2 on both sides, any other value on the
// right. A text that is too long loses its right end in every mode, right-aligned numbers
// included.
QString FitText(const QString &text, int width, int mode)
{
    if (width <= 0)
        return QString();
    if (text.size() >= width)
        return text.left(width);
    const qsizetype brak = width - text.size();
    switch (mode) {
    case 1: return QString(brak, kTwardaSpacja) + text;
    case 2: {
        // In turn, the first fill after a text of even length.
        QString t = text;
        // With _ for the fill, AB at width 5 grows to AB_, _AB_ and _AB__; ABC at width 6 starts
        // on the left and ends as __ABC_.
        bool poPrawej = text.size() % 2 == 0;
        for (qsizetype i = 0; i < brak; ++i, poPrawej = !poPrawej)
            t = poPrawej ? t + kTwardaSpacja : kTwardaSpacja + t;
        return t;
    }
    default: return text + QString(brak, kTwardaSpacja);
    }
}

TBOEvEnv &BOEvEnv()
{
    // Created at the first call and shared by both sources, which read it while opening, so it has
    // to be filled in before a print starts.
    static TBOEvEnv env;
    return env;
}

QString LiniaZdarzenia(const QSqlDatabase &db, const db::TRecEvBO &e)
{
    const QChar s = QLatin1Char(' ');
    const QString dwie(2, kTwardaSpacja);
    // Each blank is as wide as the column it stands for, here 1 + 10 + 1 + 8 = 20, so a missing
    // row does not shift what follows.
    QString pojazd = FitText(QStringLiteral(" "), 20, 0);
    znajdz(db, e.AutoID, "select nrinw, nrrej from auto where id = :id", [&](const db::SqlQuery &q) {
        pojazd = s + FitText(q.text(QStringLiteral("nrinw")), 10, 0) + s + FitText(q.text(QStringLiteral("nrrej")), 8, 0);
    });
    // 1 + 10 + 1 + 31 = 43 characters. The fuelling line takes the second form, whose name is one
    // character shorter; both widths have to follow the lookup below.
    QString kierowca43 = FitText(QStringLiteral(" "), 43, 0), kierowca42 = FitText(QStringLiteral(" "), 42, 0);
    znajdz(db, e.KierowcaID, "select nrewid, nazwisko, imie from bokierowca where id = :id", [&](const db::SqlQuery &q) {
        const QString nr = s + FitText(q.text(QStringLiteral("nrewid")), 10, 0) + s;
        const QString nazwisko = q.text(QStringLiteral("nazwisko")) + s + q.text(QStringLiteral("imie"));
        kierowca43 = nr + FitText(nazwisko, 31, 0);
        kierowca42 = nr + FitText(nazwisko, 30, 0);
    });
    QString paliwo = FitText(QStringLiteral(" "), 21, 0);
    znajdz(db, e.PaliwoID, "select nazwa from poztow where id = :id",
           [&](const db::SqlQuery &q) { paliwo = s + FitText(q.text(QStringLiteral("nazwa")), 20, 0); });
    QString dokument = FitText(QStringLiteral(" "), 16, 0);
    znajdz(db, e.DokID, "select typdok, nrdok from nagldokrozch where id = :id", [&](const db::SqlQuery &q) {
        dokument = s + FitText(DokTypSymbol(quint16(q.integer(QStringLiteral("typdok")))) + s + q.text(QStringLiteral("nrdok")), 15, 0);
    });
    QString dataOd, czasOd, dataDo, czasDo;
    db::DataNaTekst(QStringLiteral("YYMMDD"), e.DataOd, dataOd);
    db::CzasNaTekst(QStringLiteral("HHMM"), e.CzasOd, czasOd);
    db::DataNaTekst(QStringLiteral("YYMMDD"), e.DataDo, dataDo);
    db::CzasNaTekst(QStringLiteral("HHMM"), e.CzasDo, czasDo);
    const QString od = dataOd + s + FitText(czasOd, 5, 1);
    const QString do_ = dataDo + s + FitText(czasDo, 5, 1);
    const QString ilosc = litry(e.Ilosc);
    switch (e.EventType) {
    case 1: return dwie + od + QStringLiteral(" START SYSTEMU");
    case 2: return QStringLiteral("!") + kTwardaSpacja + od + QStringLiteral(" NIEPRAWIDŁOWY KONIEC PRACY");
    case 3: return dwie + od + QStringLiteral(" KONIEC PRACY");
    case 5: return dwie + od + QStringLiteral(" BRAK ZABEZPIECZENIA");
    case 6:
        return QStringLiteral("0") + kTwardaSpacja + od + s + FitText(QStringLiteral("TANKOWANIE NA ZERO"), 30, 0) + pojazd
               + kierowca43 + paliwo + s + FitText(ilosc, 12, 1);
    // Both card events print the end moment, the other types the start. The description is added
    // uncut here, while type 10 fits label and description into 30 characters and keeps 12 of the
    // description.
    case 9: return dwie + do_ + QStringLiteral(" KARTA NIE ZAREJESTROWANA ") + e.Description;
    case 10: return dwie + do_ + FitText(QStringLiteral(" KARTA NIEAKTYWNA ") + e.Description, 30, 0) + pojazd + kierowca43;
    case 4:
    case 7:
    case 8: {
        // The type is asked before the quantity, so 7 and 8 keep their labels with any amount,
        // while the ! in front depends on the quantity alone.
        const QString rodzaj = e.EventType == 7 ? QStringLiteral("TANK.PRZERWANE")
                               : e.EventType == 8 ? QStringLiteral("BŁĄD.TRANS.PRZER.")
                               : e.Ilosc != 0     ? QStringLiteral("TANKOWANIE")
                                                  : QStringLiteral("TANK.ZAK.NIEPR.");
        const QString prefiks = e.Ilosc != 0 ? dwie : FitText(QStringLiteral("!"), 2, 0);
        return prefiks + s + FitText(dataOd, 8, 1) + s + FitText(czasOd, 5, 1) + s + FitText(rodzaj, 18, 0) + pojazd
               + kierowca42 + paliwo + s + FitText(ilosc, 9, 1) + dokument;
    }
    default: return QStringLiteral(" ");
    }
}

void RegisterBOEv()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterPrintTemp(kBOEvV, BOEvTemp<TBOEvVSource>);
        RegisterPrintTemp(kBOEv, BOEvTemp<TBOEvSource>);
    });
}

} // namespace vask::reports
