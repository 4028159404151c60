/*
 * Puts the daily-report dialogs, the report window and the browser on a test database and works
 * them through their own buttons. Message boxes go to a recording prompt that answers Yes, and the
 * time comes from a clock set by hand. Controllers run with fixed answers in place of their
 * dialogs, so a run reaches its window unattended. Settings, print manager, print factory and bar
 * stock factory are process-wide, so a test that sets them takes them down again before its locals
 * go. Windows live on the heap and must be gone before the controller they point to.
 */
#include "dailyreport/ui/oknard5ui.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "core/util/codepages.h"
#include "dailyreport/ui/drukszablony.h"
#include "print/vorbenk.h"
#include "seams/warehouse/dmbarmagazyn.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace vask::test {

namespace {

using dailyreport::TcRaportD5;
using dailyreport::TcRaportD5Env;
using dailyreport::TFNowyD5;
using dailyreport::TFOneRapD5;
using dailyreport::TFTypRap;
using dailyreport::TNowyD5Dane;

// Puts itself in as the program's prompt for as long as it lives and gives the former one back at
// the end. Two of them in nested scopes work because the inner one is destroyed first and restores
// the outer.
class ZapisanyPrompt : public Prompt
{
public:
    ZapisanyPrompt() { m_old = setPrompt(this); }
    ~ZapisanyPrompt() override { setPrompt(m_old); }
    // Title and text are joined as "title: text", so one expected string such as "Pytanie: Czy na
    // pewno..." checks both.
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        texts << caption + QStringLiteral(": ") + text;
        return answer;
    }
    // Yes lets a question through, so the approve buttons carry on to the end of their work.
    StandardButton answer = Yes;
    QStringList texts;

private:
    Prompt *m_old = nullptr;
};

// VASK_SHOT_DIR set: the window's picture goes there.
void zdjecie(QWidget &w, const char *name)
{
    // Without the variable the function returns before it touches the widget, so an ordinary run
    // neither shows windows nor writes files.
    const QString dir = qEnvironmentVariable("VASK_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.show();
    w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

} // namespace

// "22" holds daily reports back until 22:00:00 to the second: before, the
// choice goes back to a temporary report after the warning.
TEST(TFTypRapTest, DailyReportNotBeforeTheHour)
{
    struct Case
    {
        const char *poGodz;
        QTime teraz;
        bool dobowy;
    };
    // The first pair stands one second apart: 21:59:59 is refused and 22:00:00 accepted, so the
    // limit itself counts as reached. "x.y" and the empty text give no hour, and without one a
    // daily report is allowed even at 01:00.
    const Case cases[] = {{"22", QTime(21, 59, 59), false}, {"22", QTime(22, 0, 0), true},
                          {"21.30", QTime(21, 29, 0), false}, {"x.y", QTime(1, 0), true}, {"", QTime(1, 0), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.poGodz);
        ZapisanyPrompt p;
        ManualClock clock(QDateTime(QDate(2024, 5, 31), c.teraz));
        TFTypRap d(nullptr, QString::fromLatin1(c.poGodz), &clock);
        // Checking the button is what starts the test of the hour. On a refusal the dialog has
        // already moved the choice back when setChecked returns, so the state can be read on the
        // next line.
        d.rbDobowy->setChecked(true);
        EXPECT_EQ(d.rbDobowy->isChecked(), c.dobowy);
        if (c.dobowy) {
            EXPECT_TRUE(p.texts.isEmpty());
        } else {
            // Has to be an ASSERT, as the next line takes element 0 of the list.
            ASSERT_EQ(p.texts.size(), 1);
            EXPECT_TRUE(p.texts[0].startsWith(QStringLiteral("Ostrzeżenie: Nie możesz zrobić raportu D5 przed ")));
        }
        // The pointer is made a std::string because comparing two const char pointers would
        // compare addresses. The round also shows that the hour is printed with its seconds,
        // whatever the setting looked like.
        if (std::string(c.poGodz) == "22" && !c.dobowy) {
            EXPECT_EQ(p.texts.value(0), QStringLiteral("Ostrzeżenie: Nie możesz zrobić raportu D5 przed 22:00:00"));
        }
    }
    ManualClock clock(QDateTime(QDate(2024, 5, 31), QTime(12, 0)));
    TFTypRap d(nullptr, QString(), &clock);
    zdjecie(d, "TFTypRap");
    // A round trip through the new-report dialog: the values go in by the constructor and are
    // fetched with Pobierz into a second structure. EksportSAP is not set in dane here, yet has to
    // come back true.
    TNowyD5Dane dane;
    dane.poczatek = QDateTime(QDate(2024, 5, 30), QTime(22, 0, 5));
    dane.koniec = QDateTime(QDate(2024, 5, 31), QTime(22, 0, 5));
    dane.ZerujNar = true;
    TFNowyD5 n(nullptr, dane, true, true);
    zdjecie(n, "TFNowyD5");
    TNowyD5Dane wynik;
    n.Pobierz(wynik);
    EXPECT_TRUE(wynik.ZerujNar);
    EXPECT_TRUE(wynik.EksportSAP);
}

// Adds nothing to the database fixture. It gives these tests a suite of their own.
class TFOneRapD5Test : public StationDatabaseTest
{
};

// The report window closed by its title bar cancels the new report: the
// controller discards it and lets the lock go; approving asks first.
TEST_F(TFOneRapD5Test, ClosingTheWindowFinishesTheReport)
{
    // Reading 2 gets its tank row here but its header only inside the loop, where it is inserted
    // anew for each round.
    exec(QStringLiteral("insert into naglodczyty (id, data) values (1, timestamp '2024-05-30 22:00:05');"
                        "insert into poztow (id, nazwa, typpoztow) values (10, 'ON', 1);"
                        "insert into odczytyzbiorniki (id, odczytid, poztowid) values (1, 1, 10), (2, 2, 10);"));
    ManualClock clock(QDateTime(QDate(2024, 5, 31), QTime(22, 0, 5)));
    // The controller's way to the user, answered without a screen: questions get Yes and messages
    // are dropped. PokazRaport opens nothing and keeps the report's id, from which the test then
    // builds the window itself.
    struct Okna : dailyreport::TOknaRapD5
    {
        void Informacja(const QString &) override {}
        void Blad(const QString &) override {}
        void Uwaga(const QString &) override {}
        void Powiadomienie(const QString &) override {}
        bool Pytanie(const QString &) override { return true; }
        void Postep(const QString &) override {}
        void UkryjPostep() override {}
        int TypRaportu() override { return 2; }
        bool NowyRaport(TNowyD5Dane &) override { return true; }
        void PokazRaport(qint32 id, int, int) override { rap = id; }
        qint32 rap = 0;
    };
    // The day before's report ended at reading 1.
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan, numer) "
                        "values (40, timestamp '2024-05-29 22:00', timestamp '2024-05-30 22:00:05', 1, 1, 1, 0, '0000')"));
    for (const bool zatwierdz : {false, true}) {
        SCOPED_TRACE(zatwierdz);
        // Brings the database back to the state before the first round. The details go before the
        // report headers and these before reading 2, which a report names as its last reading.
        // Report 40 stays, as the new report follows on from it.
        exec(QStringLiteral("delete from nagstanmag; delete from pozpald5; delete from naglrapd5 where id <> 40; "
                            "delete from naglodczyty where id = 2; "
                            "insert into naglodczyty (id, data) values (2, timestamp '2024-05-31 22:00:05')"));
        // The closing reading is answered as 2, so the new report runs from reading 1, where
        // report 40 ended, to reading 2.
        TcRaportD5Env env;
        env.db = db();
        env.clock = &clock;
        env.uzytkownikID = 3;
        env.prawa36 = 0xff;
        env.odczytZamykajacy = [](bool) { return 2; };
        auto okna = std::make_unique<Okna>();
        // The reference is taken before the pointer is moved. Moving a unique_ptr leaves the
        // object where it is, so o stays good for as long as ctrl lives.
        Okna &o = *okna;
        TcRaportD5 ctrl(env, std::move(okna));
        ASSERT_TRUE(ctrl.Run(1));
        // Installed after Run, so the list holds only what the window itself asks.
        ZapisanyPrompt p;
        // The window text comes from the variant without a printout, as this test starts no print
        // manager. That is why the notice about the missing printout is expected, with the fuel's
        // name still in the text.
        auto *w = new TFOneRapD5(nullptr, &ctrl, dailyreport::TekstRaportuBezWydruku(db(), o.rap), 1, 1, false);
        EXPECT_TRUE(w->Edit->toPlainText().contains(QStringLiteral("Wydruk raportu D5 nie jest dostępny")));
        EXPECT_TRUE(w->Edit->toPlainText().contains(QStringLiteral("ON")));
        if (zatwierdz) {
            zdjecie(*w, "TFOneRapD5");
            w->bZatwierdz->click();
            EXPECT_EQ(p.texts, QStringList{QStringLiteral("Pytanie: Czy na pewno chcesz zatwierdzić ten raport?")});
        } else {
            // Closing takes the cancelling path, which must not ask anything.
            w->close();
            EXPECT_TRUE(p.texts.isEmpty());
        }
        // No event loop runs in the test, so a window that was closed stays until its deferred
        // delete is delivered by hand. It has to happen before ctrl leaves the scope, as the
        // window holds a pointer to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Approving leaves the one new report beside report 40, closing leaves none. The lock
        // table must be empty on both paths.
        EXPECT_EQ(rows("select count(*) from naglrapd5 where id <> 40"), zatwierdz ? "1" : "0");
        EXPECT_EQ(rows("select count(*) from semafory"), "0");
    }
}

} // namespace vask::test

namespace vask::test {

// The browser lists approved daily reports only, newest first; the summary
// range takes a first report older than the last one, else it stays with
// "Podałeś niewłaściwy zakres raportów !!!".
TEST_F(TFOneRapD5Test, BrowserAndSummaryRange)
{
    // Five reports, of which two may be listed. Report 3 has state 2, report 4 is of kind 2 and
    // report 5 of kind 0, so reports 1 and 2 remain.
    exec(QStringLiteral(
        "insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan, numer) values "
        "(1, timestamp '2024-05-29 22:00', timestamp '2024-05-30 22:00', 1, 1, 2, 0, '0000'),"
        "(2, timestamp '2024-05-30 22:00', timestamp '2024-05-31 22:00', 1, 2, 3, 0, '1/0000/24'),"
        "(3, timestamp '2024-05-31 22:00', timestamp '2024-06-01 22:00', 1, 3, 4, 2, '2/0000/24'),"
        "(4, timestamp '2024-05-29 22:00', timestamp '2024-05-31 22:00', 2, 1, 3, 0, null),"
        "(5, timestamp '2024-05-31 22:00', timestamp '2024-06-01 10:00', 0, 3, 5, 0, '3/0000/24')"));
    dailyreport::TFViewD5 v(nullptr, nullptr, db());
    QStringList lista;
    // Column 0 holds the number and column 3 the kind, so one string per row checks the order, the
    // filter and both columns.
    for (int r = 0; r < v.Grid->rowCount(); ++r)
        lista << v.Grid->item(r, 0)->text() + QLatin1Char(' ') + v.Grid->item(r, 3)->text();
    EXPECT_EQ(lista, (QStringList{QStringLiteral("1/0000/24 dobowy"), QStringLiteral("0000 dobowy")}));
    zdjecie(v, "TFViewD5");

    struct Case
    {
        qint32 od, do_;
        bool przyjety;
    };
    // A range needs two different reports in the right order: 1 to 2 is taken, 2 to 2 and 2 to 1
    // are refused.
    const Case cases[] = {{1, 2, true}, {2, 2, false}, {2, 1, false}};
    // The month of this clock decides the first choice offered. Report 1 ends on 30 May and report
    // 2 on 31 May, so in May the range starts as 1 to 2.
    ManualClock clock(QDateTime(QDate(2024, 5, 31), QTime(23, 0)));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.od << " " << c.do_);
        ZapisanyPrompt p;
        dailyreport::TFZbD5 d(nullptr, db(), &clock);
        EXPECT_EQ(d.cbOd->count(), 2);
        EXPECT_EQ(d.Pierwszy(), 1) << "the first daily report ending this month";
        EXPECT_EQ(d.Ostatni(), 2) << "the newest";
        // The entries are looked up by the report id they carry as qint64 data, not by position,
        // as the lists need not follow the ids.
        d.cbOd->setCurrentIndex(d.cbOd->findData(QVariant(qint64(c.od))));
        d.cbDo->setCurrentIndex(d.cbDo->findData(QVariant(qint64(c.do_))));
        if (c.od == 1 && c.do_ == 2)
            zdjecie(d, "TFZbD5");
        d.bZatwierdz->click();
        // The dialog is never run with exec; the click alone has to set the result. A refused
        // range leaves it other than Accepted and the dialog usable.
        EXPECT_EQ(d.result() == QDialog::Accepted, c.przyjety);
        EXPECT_EQ(p.texts, c.przyjety ? QStringList()
                                      : QStringList{QStringLiteral("Informacja: Podałeś niewłaściwy zakres raportów !!!")});
    }
}

} // namespace vask::test

namespace vask::test {

// With the template printer up the window shows the printed report; as a
// PDF it keeps the tank columns whole. VASK_SHOT_DIR set: the picture and
// the PDF go there.
TEST_F(TFOneRapD5Test, TheWindowShowsTheReportPrintedThroughItsTemplate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    // The path comes first because the names written below are relative to it.
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Vask"));
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QStringLiteral("123-456-78-90"));
    reg->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
    SetGlobalRegAccess(std::move(reg));
    // Large figures fill the columns. The issue is 123 456,00 l at 6,59, which gives 813 575,04,
    // stored in hundredths as 81357504.
    exec(QStringLiteral(
        "insert into naglodczyty (id, data) values (1, '2026-01-01 06:00'), (2, '2026-01-02 06:00'); "
        "insert into poztow (id, nazwa, typpoztow) values (10, 'ON', 1); "
        "insert into odczytyzbiorniki (id, odczytid, poztowid, poztownazwa, zbiorniknr, zbiorniknazwa, stanslupacieczy, "
        "stanfaktyczny) values (1, 2, 10, 'ON', '1', 'Zbiornik 1', 1200, 1234567); "
        "insert into odczytyliczniki (id, odczytid, paliwoid, poztownazwa, dystrybutorid, dystrnruzytk, wazid, licznik) "
        "values (1, 1, 10, 'ON', 1, 1, 1, 123406789), (2, 2, 10, 'ON', 1, 1, 1, 123456789); "
        "insert into nagldokrozch (id, typdok, typtransakcji, data) values (1, 4, 'Z', '2026-01-01 10:00'); "
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc, cenajednprzedrabatem, kwota, vatwartproc) "
        "values (1, 1, 10, 'ON', 12345600, 659, 81357504, 2300)"));
    // Makes report 1 over readings 1 and 2. The id 1 is the one asked for in the next line, and
    // the rows above must be there before the call.
    ASSERT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R1', 0, 1, 1)"), "1");
    // No controller stands behind this window, so it may only be read and printed here, not
    // approved.
    auto *w = new TFOneRapD5(nullptr, nullptr, dailyreport::TekstRaportu(db(), 1, 1), 1, 1, false);
    const QString t = w->Edit->toPlainText();
    EXPECT_FALSE(t.contains(QStringLiteral("nie jest dostępny"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Raport dobowy nr R1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Zbiornik 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rozchody wewnętrzne - paliwa")));
    EXPECT_TRUE(t.contains(QStringLiteral("Stacja Paliw Vask")));
    EXPECT_TRUE(t.contains(QStringLiteral("Kraków: ")));
    zdjecie(*w, "TFOneRapD5_wydruk");
    const QString shots = qEnvironmentVariable("VASK_SHOT_DIR");
    if (!shots.isEmpty()) {
        QPdfWriter pdf(shots + QStringLiteral("/D5.pdf"));
        w->Edit->document()->print(&pdf);
    }
    // Nothing closes this window, so it is deleted by hand, before the settings and the print
    // manager are taken down.
    delete w;
    SetGlobalRegAccess(nullptr);
    DonePrintManager();
}

} // namespace vask::test

namespace vask::test {

namespace {

// Answers the bar stock's two questions as told and counts the snapshots.
struct BarStan
{
    // The answer to whether sales still wait for their stock issue.
    bool czeka = false;
    int zapisy = 0;
};

// Works on a BarStan outside itself, because the factory makes a new object whenever one is asked
// for. A count kept inside would go with the object.
class FakeBar : public warehouse::TdmBarMagazynNull
{
public:
    explicit FakeBar(BarStan &s) : m_s(s) {}
    bool RozchodNeeded(const QDateTime &) override { return m_s.czeka; }
    bool ZapiszBarStany() override
    {
        ++m_s.zapisy;
        return true;
    }

private:
    BarStan &m_s;
};

} // namespace

// The report's dialogs check the bar stock when it is in use (Surowce, of
// Siec\StacjaKonf for the kind dialog, of Siec for the new-report one):
// goods waiting for their stock issue warn, else the stock levels are saved
// when Sprzedaz\ZdejmijZMagazynuTowarZlozony asks for it.
TEST_F(TFOneRapD5Test, BarStockCheckOfTheDialogs)
{
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    // The settings are handed over to the program two lines down. The plain pointer lets the test
    // go on writing to them and is good until SetGlobalRegAccess(nullptr).
    TRegAccess *g = reg.get();
    SetGlobalRegAccess(std::move(reg));
    BarStan stan;
    warehouse::SetBarMagazynFabryka([&stan] { return std::make_unique<FakeBar>(stan); });
    const QString ostrzezenie = QStringLiteral("Komunikat: Nie wykonano rozchodu barowych transakcji sprzedaży !!!");
    struct Case
    {
        const char *name;
        const char *surowce;   // the section that switches the bar stock on; null none
        bool czeka, zapisz;
        QStringList okna;      // the kind dialog's and the new-report dialog's boxes
        int zapisy;
    };
    // A waiting issue wins over saving: the second round asks for both and gets the warning and no
    // snapshot. The dialogs watch different sections, so one setting brings one warning, not two.
    const Case cases[] = {
        {"bar not in use", nullptr, true, true, {}, 0},
        {"waiting, kind dialog", "Siec\\StacjaKonf", true, true, {ostrzezenie}, 0},
        {"waiting, new-report dialog", "Siec", true, false, {ostrzezenie}, 0},
        {"nothing waits, levels saved", "Siec\\StacjaKonf", false, true, {}, 1},
        {"nothing waits, nothing asked", "Siec", false, false, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the switch of the round before, along with the StacjaKonf section beneath, or the
        // third round would warn twice.
        g->DelKey(QStringLiteral("Siec"));
        if (c.surowce)
            g->WriteBool(QString::fromLatin1(c.surowce), QStringLiteral("Surowce"), true);
        g->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("ZdejmijZMagazynuTowarZlozony"), c.zapisz);
        // Assigned in place, as the factory holds a reference to this very object.
        stan = BarStan{c.czeka, 0};
        ZapisanyPrompt p;
        // Both dialogs are only constructed, never shown: the check runs while they are being
        // made.
        TFTypRap t(nullptr, QString(), nullptr, dailyreport::KontrolaBaruRapD5(db(), QStringLiteral("Siec\\StacjaKonf")));
        TFNowyD5 n(nullptr, TNowyD5Dane{}, true, true, dailyreport::KontrolaBaruRapD5(db(), QStringLiteral("Siec")));
        EXPECT_EQ(p.texts, c.okna);
        EXPECT_EQ(stan.zapisy, c.zapisy);
    }
    // The factory refers to the local stan, so it must be gone before the function ends.
    warehouse::SetBarMagazynFabryka({});
    SetGlobalRegAccess(nullptr);
}

namespace {

// The kind and the options answered without their dialogs; the windows
// kept as they come.
class OknaBezDialogow : public dailyreport::TOknaRapD5Qt
{
public:
    // Only these two answers are replaced. The report window and the browser are still the real
    // ones, as the casts in the test below require.
    int TypRaportu() override { return 2; }
    bool NowyRaport(TNowyD5Dane &) override { return true; }
};

// A controller whose windows are kept as they come.
struct KontrolerOkien
{
    // The controller owns the windows and the windows need the controller, so the link back is set
    // last, through a pointer kept from before the move. The lambda holds this, so the object has
    // to stay where it was made.
    explicit KontrolerOkien(const TcRaportD5Env &env)
    {
        auto okna = std::make_unique<OknaBezDialogow>();
        okna->SetPokaz([this](QWidget *w) { okno = w; });
        OknaBezDialogow *o = okna.get();
        ctrl = std::make_unique<TcRaportD5>(env, std::move(okna));
        o->SetKontroler(ctrl.get());
    }
    // The latest window handed over. It is not owned here.
    QWidget *okno = nullptr;
    std::unique_ptr<TcRaportD5> ctrl;
};

class DrukowaneFabryka : public IPrintFactory
{
public:
    // Reads the whole file before removing it and removes it only when told to, so a test that
    // looks for the file afterwards sees what the program asked for. The kept entry is "title
    // printer text", which lets a test check the title with startsWith.
    bool Print(const QString &printerName, const QString &fileName, bool erase, int, const QString &title) override
    {
        QFile f(fileName);
        f.open(QIODevice::ReadOnly);
        wydruki << title + QLatin1Char(' ') + printerName + QLatin1Char(' ')
                       + decodeCodePage(f.readAll(), CodePage::Windows1250);
        if (erase)
            f.remove();
        return true;
    }
    QStringList wydruki;
};

} // namespace

// Through the program's layouts: the new report's window shows the run's
// print file, "Za&twierdź i drukuj" prints the report again on the report
// printer; the browser prints the selected report and says that the fiscal
// part is not part of the program while it is not.
TEST_F(TFOneRapD5Test, PrintingThroughTheProgramsLayouts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    DrukowaneFabryka fabryka;
    SetPrintFactory(&fabryka);
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Vask"));
    reg->WriteBool(QStringLiteral("Raporty"), QStringLiteral("RapFiskD5"), true);
    TRegAccess *g = reg.get();
    SetGlobalRegAccess(std::move(reg));
    // Report 40 closes at reading 1, so the run below makes the report from reading 1 to 2.
    exec(QStringLiteral("insert into naglodczyty (id, data) values (1, timestamp '2024-05-30 22:00:05'), "
                        "(2, timestamp '2024-05-31 22:00:05');"
                        "insert into poztow (id, nazwa, typpoztow) values (10, 'ON', 1);"
                        "insert into odczytyzbiorniki (id, odczytid, poztowid, poztownazwa, zbiorniknr, zbiorniknazwa) "
                        "values (1, 1, 10, 'ON', '1', 'Zbiornik 1'), (2, 2, 10, 'ON', '1', 'Zbiornik 1');"
                        "insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan, numer) "
                        "values (40, timestamp '2024-05-29 22:00', timestamp '2024-05-30 22:00:05', 1, 1, 1, 0, '0000')"));
    ManualClock clock(QDateTime(QDate(2024, 5, 31), QTime(22, 0, 5)));
    dailyreport::TDrukRapD5Szablony druk(db());
    TcRaportD5Env env;
    env.db = db();
    env.clock = &clock;
    env.global = g;
    env.uzytkownikID = 3;
    env.prawa36 = 0xff;
    env.druk = &druk;
    env.odczytZamykajacy = [](bool) { return 2; };
    // Whether the fiscal layout is known to this build. The expectations at the end follow it both
    // ways.
    const bool fiskD5 = TemplateFactory()->Knows(dailyreport::kWydrukFiskD5);
    {
        // The report alone in the print file.
        g->WriteBool(QStringLiteral("Raporty"), QStringLiteral("RapFiskD5"), false);
        KontrolerOkien k(env);
        TcRaportD5 &ctrl = *k.ctrl;
        ZapisanyPrompt p;
        ASSERT_TRUE(ctrl.Run(1)) << p.texts.join(QStringLiteral("|")).toStdString();
        auto *w = qobject_cast<TFOneRapD5 *>(k.okno);
        ASSERT_NE(w, nullptr);
        const QString t = w->Edit->toPlainText();
        EXPECT_TRUE(t.contains(QStringLiteral("Stacja Paliw Vask"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Zbiornik 1"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("nie jest dostępny"))) << t.toStdString();
        EXPECT_TRUE(QFile::exists(ctrl.PlikWydruku()));
        // The path is copied while the run still has its file, because the click below ends the
        // run and removes it.
        const QString plik = ctrl.PlikWydruku();
        zdjecie(*w, "TFOneRapD5_plik");
        w->bZatwierdzDrukuj->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(fabryka.wydruki.size(), 1);
        EXPECT_TRUE(fabryka.wydruki[0].startsWith(QStringLiteral("RapD5 "))) << fabryka.wydruki[0].toStdString();
        EXPECT_TRUE(fabryka.wydruki[0].contains(QStringLiteral("Zbiornik 1")));
        EXPECT_FALSE(QFile::exists(plik)) << "the print file goes with the run";
        // Report 40 and the new one, both with bit 2 of the state clear.
        EXPECT_EQ(rows("select count(*) from naglrapd5 where vxl_bit_and(stan, 2) = 0"), "2");
    }
    g->WriteBool(QStringLiteral("Raporty"), QStringLiteral("RapFiskD5"), true);
    fabryka.wydruki.clear();
    KontrolerOkien k(env);
    ASSERT_TRUE(k.ctrl->Run(2));
    auto *v = qobject_cast<dailyreport::TFViewD5 *>(k.okno);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->bFiskD5->isHidden()) << "RapFiskD5 set";
    zdjecie(*v, "TFViewD5_druk");
    ZapisanyPrompt p;
    v->bDrukuj->click();
    // With RapFiskD5 set, the fiscal part goes out as a second print where its layout is known;
    // otherwise the report prints alone.
    ASSERT_EQ(fabryka.wydruki.size(), fiskD5 ? 2 : 1);
    EXPECT_TRUE(fabryka.wydruki[0].startsWith(QStringLiteral("D5 "))) << fabryka.wydruki[0].toStdString();
    EXPECT_TRUE(fabryka.wydruki[0].contains(QStringLiteral("Zbiornik 1")));
    fabryka.wydruki.clear();
    p.texts.clear();
    v->bFiskD5->click();
    if (fiskD5) {
        EXPECT_EQ(fabryka.wydruki.size(), 1);
    } else {
        EXPECT_EQ(p.texts, QStringList{QStringLiteral(
                               "Informacja: Wydruk części fiskalnej raportu D5 nie jest dostępny w tej wersji programu.")});
    }
    // The browser goes while its controller and the printing object still live, and after it the
    // process-wide services, as the print factory is a local of this test.
    delete v;
    SetGlobalRegAccess(nullptr);
    SetPrintFactory(nullptr);
    DonePrintManager();
}

} // namespace vask::test
