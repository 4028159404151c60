// The fleet events browser's logic on a throwaway database: the stored
// filter's text, the list with its conditions, the VIP rule, the event
// texts, the refresh on its timer, and the printout's hand-over and answers.

#include "fleet/boevents.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/boevprint.h"
#include "seams/reports/okresraportu.h"
#include "support/manualclock.h"

#include "flotatest.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::fleet {
namespace {

// Four ID fields of eight digits, all zero. Put after a six-character head it gives the full
// 38-character filter text with no ID chosen.
const QString kZera32(32, QLatin1Char('0'));

TEST(StoredEventFilter, WritesAndReadsItsPartsByPosition)
{
    // FiltrTankowan is left at its default, and the IDs differ in value so that two swapped fields
    // would change the text.
    TFiltrZdarzen f;
    f.EventType = 10;
    f.Data = true;
    f.KontrahentID = 0x12345;
    f.DzialID = 7;
    f.KierowcaID = 0;
    f.PojazdID = 255;
    const QString t = ZapiszFiltrZdarzen(f);
    // The head is four upper-case hex digits of the kind and one digit for each switch, so kind 10
    // with Data on and FiltrTankowan off gives 000A, 1, 0. Then come customer, department, driver
    // and vehicle in eight hex digits each: 0x12345 is written 00012345 and 255 becomes 000000FF.
    // That makes 6 + 4 * 8 = 38 characters.
    EXPECT_EQ(t, QStringLiteral("000A10") + QStringLiteral("00012345") + QStringLiteral("00000007") + QStringLiteral("00000000")
                     + QStringLiteral("000000FF"));
    EXPECT_EQ(t.size(), 38);

    const struct
    {
        const char *tekst;
        int typ;
        bool data, cechy;
        qint32 kontrahent, pojazd;
    } cases[] = {
        {"000410", 4, true, false, 0, 0},
        {"000A0100012345", 10, false, true, 0x12345, 0},
        {"ZZZZX1GGGGGGGG", 0, true, true, 0, 0},          // not hexadecimal reads 0, a switch is on unless "0"
        {"0001", 1, true, true, 0, 0},                    // missing parts: switches on, IDs 0
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tekst);
        // The driver starts at 99 and every text here ends before the driver's field, so the 0
        // expected below proves that a missing part overwrites the old value instead of leaving
        // it.
        TFiltrZdarzen r;
        r.KierowcaID = 99;
        CzytajFiltrZdarzen(QString::fromLatin1(c.tekst), r);
        EXPECT_EQ(r.EventType, c.typ);
        EXPECT_EQ(r.Data, c.data);
        EXPECT_EQ(r.FiltrTankowan, c.cechy);
        EXPECT_EQ(r.KontrahentID, c.kontrahent);
        EXPECT_EQ(r.PojazdID, c.pojazd);
        EXPECT_EQ(r.KierowcaID, 0);
    }
}

TEST(EventTexts, KindsAndDocumentKinds)
{
    // Kinds 9 and 10 append the description to a fixed text, while kind 4 ignores it. An empty
    // description leaves the trailing space in place, and a kind without a text, such as 11, gives
    // an empty string.
    EXPECT_EQ(TekstZdarzenia(9, QStringLiteral("1234")), QStringLiteral("Karta nie zarejestrowana 1234"));
    EXPECT_EQ(TekstZdarzenia(9, QString()), QStringLiteral("Karta nie zarejestrowana "));
    EXPECT_EQ(TekstZdarzenia(10, QStringLiteral("77")), QStringLiteral("Karta nie aktywna 77"));
    EXPECT_EQ(TekstZdarzenia(4, QStringLiteral("x")), QStringLiteral("Tankowanie"));
    EXPECT_EQ(TekstZdarzenia(11, QStringLiteral("x")), QString());
    EXPECT_EQ(TypDokZdarzenia(1), QStringLiteral("FV"));
    EXPECT_EQ(TypDokZdarzenia(3), QStringLiteral("WZ"));
    EXPECT_EQ(TypDokZdarzenia(4), QStringLiteral("RW"));
    EXPECT_EQ(TypDokZdarzenia(2), QString());
    QList<int> rodzaje;
    for (const auto &r : RodzajeZdarzenFiltra())
        rodzaje << r.second;
    // The list is compared in order, so this pins the sequence offered to the user as well as the
    // values; 5 and 8 are not among them.
    EXPECT_EQ(rodzaje, (QList<int>{0, 1, 2, 3, 4, 6, 7, 9, 10}));
}

// A timer that never fires by itself. It only records what it was told, and a test plays the tick
// by calling NaTimer(), which keeps the refresh free of real waiting.
class FakeZegar : public IZegarOdswiezania
{
public:
    void Start(int ms) override { interval = ms; aktywny = true; }
    void Stop() override { aktywny = false; }
    bool Aktywny() const override { return aktywny; }
    int interval = 0;
    bool aktywny = false;
};

// A period chooser of fixed answers: the period of 2026-03-01 all day.
class StalyOkres : public reports::IWyborOkresu
{
public:
    // The chooser is a global hook: the constructor puts this object in and remembers the previous
    // one, and the destructor puts that one back, so no pointer to a dead object stays behind.
    StalyOkres() { m_old = reports::SetWyborOkresu(this); }
    ~StalyOkres() override { reports::SetWyborOkresu(m_old); }
    bool WybierzOkresDatyCzasy(QDate &od, QTime &czasOd, QDate &do_, QTime &czasDo, bool ask) override
    {
        // Only calls that want to ask the user are counted, which lets a test prove that a period
        // was taken silently.
        asked += ask ? 1 : 0;
        od = do_ = QDate(2026, 3, 1);
        czasOd = QTime(0, 0);
        czasDo = QTime(23, 59, 59, 999);
        return true;
    }
    int asked = 0;

private:
    reports::IWyborOkresu *m_old = nullptr;
};

// Holds one customer, one department, an ordinary driver, a VIP driver, a vehicle and five events
// chosen so that each filter condition separates at least one of them from the rest.
class BOEventsTest : public test::FleetTest
{
protected:
    void SetUp() override
    {
        FleetTest::SetUp();
        firma = customer(QStringLiteral("Transbud"));
        dzial = vask::test::addDepartment(db(), {.Nr = QStringLiteral("10"), .Nazwa = QStringLiteral("Transport")}).ID;
        kierowca = vask::test::addDriver(db(), {.KontrahID = firma, .NrEwid = QStringLiteral("17"),
                                               .Nazwisko = QStringLiteral("Wiśniewski"), .Imie = QStringLiteral("Łukasz")})
                       .ID;
        vip = vask::test::addDriver(db(), {.KontrahID = firma, .NrEwid = QStringLiteral("1"), .Nazwisko = QStringLiteral("Prezes")}).ID;
        exec(QStringLiteral("update bokierowca set vip = 1 where id = %1").arg(vip));
        pojazd = vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 12345")}).ID;
        // Event 1 has every reference filled and is the only one with a document; the document's
        // kontoid is the department. Event 2 is of another kind, event 3 lies before March, event
        // 4 belongs to the VIP driver and event 5 is an unregistered card. The chained arg() calls
        // fill the lowest marker left, so their order must follow %1 to %5: department, customer,
        // driver, vehicle, VIP driver.
        exec(QStringLiteral(
                 "insert into poztow (id, aktywny, nazwa, typpoztow) values (10, 1, 'ON', 1);"
                 "insert into nagldokrozch (id, typdok, nrdok, kontrahnazwa, kontoid, licznikkm, kartadrogowa) values "
                 "(50, 3, 'WZ/50', 'Transbud', %1, 1200, 'KD/7');"
                 "insert into boevents (id, eventtype, datado, kontrahid, kierowcaid, autoid, ilosc, dokid, paliwoid, description) values "
                 "(1, 4, '2026-03-01 10:00', %2, %3, %4, 4523, 50, 10, null),"
                 "(2, 1, '2026-03-01 06:00', 0, 0, 0, 0, 0, 0, null),"
                 "(3, 4, '2026-02-27 10:00', %2, %3, %4, 100, 0, 10, null),"
                 "(4, 4, '2026-03-01 12:00', %2, %5, 0, 200, 0, 10, null),"
                 "(5, 9, '2026-03-01 13:00', 0, 0, 0, 0, 0, 0, '7001002003')")
                 .arg(dzial)
                 .arg(firma)
                 .arg(kierowca)
                 .arg(pojazd)
                 .arg(vip));
    }
    // Refreshes first, so the result reflects the filter as it stands at the call. The IDs keep
    // the list's order, so comparing them checks the sorting too.
    QList<qint32> ids(TdmBOEvents &dm)
    {
        dm.Odswiez();
        QList<qint32> r;
        for (const TZdarzenieBO &z : dm.Zdarzenia())
            r << z.ID;
        return r;
    }
    qint32 firma = 0, dzial = 0, kierowca = 0, vip = 0, pojazd = 0;
    // Being a member, the fixed chooser is in force for the whole life of the fixture.
    StalyOkres okres;
    // Fixed at the morning after the newest events, so periods counted back from now have exact
    // expected values.
    vask::test::ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(8, 0))};
};

TEST_F(BOEventsTest, TheStoredFuellingFilterSelectsFuellingsOfThePeriodWithoutFeatures)
{
    TdmBOEvents dm(db(), {}, nullptr, &clock);
    // The text carries the kind, the switches and the IDs but no dates, so the period has to be
    // set separately below.
    CzytajFiltrZdarzen(QStringLiteral("000410") + kZera32, dm.Filtr);
    dm.Filtr.DataOd = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    dm.Filtr.DataDo = QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 999));
    // Newest first; the kind-1 event and the fuelling of February are out.
    EXPECT_EQ(ids(dm), (QList<qint32>{4, 1}));

    // A chosen driver limits nothing while the features are off ...
    dm.Filtr.KierowcaID = kierowca;
    EXPECT_EQ(ids(dm), (QList<qint32>{4, 1}));
    // ... and does once they are on.
    dm.Filtr.FiltrTankowan = true;
    // Event 4 drops out because its driver is the VIP one, not the chosen one.
    EXPECT_EQ(ids(dm), (QList<qint32>{1}));
    // Clears the kind, period and driver too, so the department alone has to pick event 1, which
    // it reaches through document 50.
    dm.Filtr = {};
    dm.Filtr.FiltrTankowan = true;
    dm.Filtr.DzialID = dzial;
    EXPECT_EQ(ids(dm), (QList<qint32>{1}));
}

TEST_F(BOEventsTest, EachEventShowsWhatItRefersTo)
{
    TdmBOEvents dm(db(), {}, nullptr, &clock);
    dm.Odswiez();
    // Stops the test here if the count is wrong, since the fixed indexes below would otherwise run
    // past the list.
    ASSERT_EQ(dm.Zdarzenia().size(), 5);
    const TZdarzenieBO &k9 = dm.Zdarzenia()[0];
    EXPECT_EQ(TekstZdarzenia(k9.EventType, k9.Opis), QStringLiteral("Karta nie zarejestrowana 7001002003"));
    // Newest first the order is 5, 4, 1, 2, 3, so index 2 is event 1.
    const TZdarzenieBO &t = dm.Zdarzenia()[2];
    ASSERT_EQ(t.ID, 1);
    EXPECT_EQ(t.KontrahNazwa, QStringLiteral("Transbud"));
    EXPECT_EQ(t.Kierowca, QStringLiteral("Wiśniewski Łukasz"));
    EXPECT_EQ(t.NrEwid, QStringLiteral("17"));
    EXPECT_EQ(t.NrRej, QStringLiteral("KR 12345"));
    EXPECT_EQ(t.NazwaDzialu, QStringLiteral("Transport"));
    // The column holds hundredths: 4523 stands for 45.23.
    EXPECT_EQ(t.Ilosc, Currency::fromHundredths(4523));
    EXPECT_EQ(t.Paliwo, QStringLiteral("ON"));
    // The document kind, the odometer and the road card come from document 50, whose typdok 3
    // reads as WZ.
    EXPECT_EQ(t.TypDok, QStringLiteral("WZ"));
    EXPECT_EQ(t.LicznikKM, QStringLiteral("1200"));
    EXPECT_EQ(t.KartaDrogowa, QStringLiteral("KD/7"));
}

TEST_F(BOEventsTest, VipDriversEventsAreHiddenOnlyFromUsersWithoutTheRight)
{
    // The event is hidden in just one combination: the function is on and the user lacks the
    // right.
    const struct
    {
        const char *why;
        bool vipOn, prawo, widac;
    } cases[] = {{"function off", false, false, true}, {"on, user has bit 2", true, true, true}, {"on, no right", true, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TUstawieniaFloty u;
        u.VIP = c.vipOn;
        u.PrawoVIP = c.prawo;
        TdmBOEvents dm(db(), u, nullptr, &clock);
        // Event 4 is the VIP driver's. Event 1, checked next, must stay in every case, so the rule
        // cannot pass by emptying the list.
        EXPECT_EQ(ids(dm).contains(4), c.widac);
        EXPECT_TRUE(ids(dm).contains(1));
    }
}

TEST_F(BOEventsTest, StoredFilterLoadsWithTheReportPeriodAndAnEmptyOneStartsThirtyDaysBack)
{
    // The accessor needs the user's key to exist and to be its default path before any setting can
    // be read or written.
    auto user = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(user->CreateKey(QStringLiteral("\\USERS"), QStringLiteral("anna")));
    ASSERT_TRUE(user->SetDefaultPath(QStringLiteral("\\USERS\\anna"), false));
    FakeZegar timer;
    TdmBOEvents dm(db(), {}, &timer, &clock);
    // A leftover value: loading when nothing is stored must clear it, not keep it.
    dm.Filtr.KontrahentID = 5;
    dm.CzytajFiltr(user.get());
    EXPECT_EQ(dm.Filtr.KontrahentID, 0);
    EXPECT_FALSE(dm.Filtr.Data);
    EXPECT_EQ(dm.Filtr.DataDo, clock.now());
    // With the clock at 2026-03-02 08:00 the period starts at 2026-01-31 08:00. The dates are
    // filled in even though the Data switch stays off.
    EXPECT_EQ(dm.Filtr.DataOd, clock.now().addDays(-30));
    EXPECT_FALSE(timer.Aktywny());

    // Kind 4 with both switches on, customer 0x0C, which is 12, then 24 zeros for department,
    // driver and vehicle.
    user->WriteString(QStringLiteral("Ustawienia"), QStringLiteral("BOEvents"), QStringLiteral("000411") + QStringLiteral("0000000C") + QString(24, u'0'));
    user->WriteBool(QStringLiteral("Ustawienia"), QStringLiteral("BOEventsRefresh"), true);
    dm.CzytajFiltr(user.get());
    EXPECT_EQ(dm.Filtr.KontrahentID, 12);
    EXPECT_TRUE(dm.Filtr.FiltrTankowan);
    // The start now comes from the period chooser and replaces the thirty days back. The chooser
    // was called without asking, hence the 0 below.
    EXPECT_EQ(dm.Filtr.DataOd, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(okres.asked, 0);
    EXPECT_TRUE(timer.Aktywny());
    EXPECT_EQ(timer.interval, 5000);

    dm.Filtr.PojazdID = 0x1F;
    // Switched off before saving, so that the stored refresh flag has to change from true to
    // false.
    dm.UstawOdswiezanie(false);
    dm.ZapiszFiltr(user.get());
    EXPECT_EQ(user->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("BOEvents"), QString()),
              QStringLiteral("000411") + QStringLiteral("0000000C") + QString(16, u'0') + QStringLiteral("0000001F"));
    // The default passed here is true, so reading false proves that the flag was really written.
    EXPECT_FALSE(user->ReadBool(QStringLiteral("Ustawienia"), QStringLiteral("BOEventsRefresh"), true));

    // Without an accessor nothing is read.
    dm.Filtr.PojazdID = 3;
    dm.CzytajFiltr(nullptr);
    EXPECT_EQ(dm.Filtr.PojazdID, 3);
}

TEST_F(BOEventsTest, TheRefreshKeepsTheCurrentEventAndStopsOnAnError)
{
    FakeZegar timer;
    TdmBOEvents dm(db(), {}, &timer, &clock);
    // Connected before the refresh is switched on, so that the first change is caught as well.
    QSignalSpy zmiany(&dm, &TdmBOEvents::odswiezanieZmienione);
    dm.Odswiez();
    dm.Biezacy = 2;   // event 1
    dm.UstawOdswiezanie(true);
    // At 23:00 this event becomes the newest and pushes event 1 from index 2 to index 3. The
    // current position must follow the event's ID, not its old index.
    exec(QStringLiteral("insert into boevents (id, eventtype, datado) values (6, 3, '2026-03-01 23:00')"));
    // An empty text from NaTimer() means the refresh succeeded, and the timer keeps running.
    EXPECT_TRUE(dm.NaTimer().isEmpty());
    ASSERT_EQ(dm.Zdarzenia().size(), 6);
    EXPECT_EQ(dm.Zdarzenia()[dm.Biezacy].ID, 1);
    EXPECT_TRUE(timer.Aktywny());

    // With the table renamed the next query fails. NaTimer() must then return the error text and
    // stop the timer, so the same error does not come back on each tick.
    exec(QStringLiteral("alter table boevents rename to boevents_x"));
    EXPECT_FALSE(dm.NaTimer().isEmpty());
    EXPECT_FALSE(timer.Aktywny());
    // One signal for switching on and one for the stop on error; the successful tick in between
    // sends none.
    ASSERT_EQ(zmiany.size(), 2);
    EXPECT_FALSE(zmiany[1][0].toBool());
    exec(QStringLiteral("alter table boevents_x rename to boevents"));
}

// Template 69 as the tests register it: its source keeps what it was handed
// and answers with the code set here.
struct Zapis69
{
    // A copy of the parameters. This record lives in the test, not in the source, because the
    // source is created by the factory and the test reads the values after printing.
    printouts::TBOEvPrintParams p;
    int wywolania = 0;
    quint16 kod = 0;
};

class Zrodlo69 : public TPrintSource
{
public:
    Zrodlo69(quint16 id, TTemplatePrinter *printer, Zapis69 &z) : TPrintSource(id, printer), m_z(z) {}
    // The untyped record must point to a TBOEvPrintParams, as the cast cannot check it. The
    // contents are copied, so they can be compared after the call.
    bool SetParams(void *record) override
    {
        m_z.p = *static_cast<printouts::TBOEvPrintParams *>(record);
        ++m_z.wywolania;
        return true;
    }
    void Open() override
    {
        // Code 0 leaves the printer's result alone, and the printout then ends with 0.
        if (m_z.kod)
            Printer()->SetResultCode(m_z.kod);
    }

private:
    Zapis69 &m_z;
};

TEST_F(BOEventsTest, ThePrintoutNeedsAPeriodHandsTheFeaturesOnlyWhenOnAndReportsItsAnswer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetPTPath(dir.path());
    SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
    // The factory below opens these two files by name, so they must exist in the folder before the
    // first printout.
    for (const auto &[n, tekst] : {std::pair{"BOEvV.IMA", "Zdarzenia\r\n"}, std::pair{"BOEvV.TOK", "; none\r\n"}}) {
        QFile f(dir.filePath(QLatin1String(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tekst);
    }
    Zapis69 z;
    TTemplateFactory factory;
    // The callback makes new objects on each call and hands them over through its reference
    // parameters. It captures z and dir by reference, so both are declared before the factory and
    // outlive it.
    factory.AddBuiltIn(printouts::kWzorzecZdarzenBO, [&z, &dir](quint16 id, const TPrintTempContext &c, TPrintSource *&s,
                                                              TTextFileLines *&image, TTemplateTokens *&tokens) -> quint16 {
        s = new Zrodlo69(id, c.Printer, z);
        image = new TTextFileLines(dir.filePath(QStringLiteral("BOEvV.IMA")));
        tokens = new TTemplateTokens(s, dir.filePath(QStringLiteral("BOEvV.TOK")));
        return 0;
    });
    TTemplatePrinter printer(&factory);
    TdmBOEvents dm(db(), {}, nullptr, &clock);

    // The filter has no period yet: the call gives -1, shows one message and never reaches the
    // source.
    EXPECT_EQ(dm.Drukuj(&printer), -1);
    EXPECT_EQ(z.wywolania, 0);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], QStringLiteral("Musisz ustawić w filtrze okres czasu, z którego zostaną wydrukowane zdarzenia"));

    dm.Filtr.Data = true;
    dm.Filtr.DataOd = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    dm.Filtr.DataDo = QDateTime(QDate(2026, 3, 1), QTime(23, 59));
    dm.Filtr.EventType = 4;
    dm.Filtr.KierowcaID = kierowca;
    EXPECT_EQ(dm.Drukuj(&printer), 0);
    EXPECT_EQ(z.p.EventType, 4);
    EXPECT_EQ(z.p.DataOd, dm.Filtr.DataOd);
    // A driver is chosen, but with FiltrTankowan off the printout gets 0, matching the list, which
    // ignores the driver then too.
    EXPECT_EQ(z.p.KierowcaID, 0);
    dm.Filtr.FiltrTankowan = true;
    dm.Drukuj(&printer);
    EXPECT_EQ(z.p.KierowcaID, kierowca);
    // Still the single message from the refused call, so successful printouts show nothing.
    EXPECT_EQ(prompt.texts.size(), 1);

    // Code 1 has a text of its own; other codes, such as 7, get the general text with the number
    // in it. Both are also returned to the caller.
    const struct
    {
        quint16 kod;
        const char *tekst;
    } answers[] = {{1, "Brak zdarzeń"}, {7, "Błąd wydruku nr 7"}};
    for (const auto &a : answers) {
        SCOPED_TRACE(a.kod);
        z.kod = a.kod;
        EXPECT_EQ(dm.Drukuj(&printer), a.kod);
        EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
        EXPECT_EQ(prompt.texts.last(), QString::fromUtf8(a.tekst));
    }
}

} // namespace
} // namespace vask::fleet
