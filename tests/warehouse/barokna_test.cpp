// The bar issue's windows offscreen: the shortage list and its three
// buttons, the issue up to a date with and without a free moment, the
// windows' view of the bulk issue and the module's opener.

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/shots.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "warehouse/bar/dmbarmagazyn.h"
#include "warehouse/bar/ui/dlgpoztowmagbrak.h"
#include "warehouse/bar/ui/fbarrozchodmagazyn.h"
#include "warehouse/bar/ui/widokrozchodubar.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace vask::warehouse {
// Declared outside the unnamed namespace below, so that the call in the opener test links to the
// module's own definition; inside it the same line would declare another function that nobody
// defines.
ModuleRegistration BarModule();
namespace {

using test::C;

// Leaves 'w' shown, so the caller can go on working with it. A picture that cannot be written
// fails the test without ending it.
void zrzut(QWidget &w, const char *nazwa)
{
    w.show();
    // The form's font and its layout settle first.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QString katalog = ::vask::test::shotFolder(QStringLiteral("i110b")) + QLatin1Char('/');
    QDir().mkpath(katalog);
    const QString plik = katalog + QString::fromLatin1(nazwa);
    EXPECT_TRUE(w.grab().save(plik)) << plik.toStdString();
}

// The quantities 1.5 and 2 are expected back as "1,5000" and "2,0000", which shows both the four
// places and the decimal comma.
QList<TBrakPozTow> dwaBraki()
{
    TBrakPozTow kawa;
    kawa.PozTowNazwa = QStringLiteral("Kawa ziarnista Arabica 1 kg");
    kawa.PozTowIlosc = C("1.5");
    kawa.JMNazwa = QStringLiteral("kg");
    kawa.Indeks = QStringLiteral("KAW-001");
    TBrakPozTow mleko;
    mleko.PozTowNazwa = QStringLiteral("Mleko");
    mleko.PozTowIlosc = C("2");
    mleko.JMNazwa = QStringLiteral("szt");
    mleko.Indeks = QStringLiteral("LAT-002");
    return {kawa, mleko};
}

// Clicks 'przycisk' of the modal window once its loop runs.
void kliknijWModalnym(const char *przycisk)
{
    // Has to be called before the window opens, because opening blocks the caller; the zero timer
    // then fires from the window's own loop. The lambda keeps the bare pointer, so 'przycisk' must
    // outlive the call, as a string literal does.
    QTimer::singleShot(0, [przycisk] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == QString::fromUtf8(przycisk)) {
                // The click may close the window and take its buttons along, so the loop is left
                // at once and the rest of the list is not touched.
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << przycisk;
        // Without this the window's loop would keep running, and a wrong label would hang the test
        // instead of failing it.
        w->close();
    });
}

TEST(PozTowMagBrak, ListsTheShortagesAsGivenWithTheirQuantities)
{
    TfPozTowMagBrak d(nullptr, dwaBraki());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista brakujących towarów"));
    ASSERT_EQ(d.Siatka->rowCount(), 2);
    QStringList wiersze;
    for (int r = 0; r < d.Siatka->rowCount(); ++r) {
        QStringList w;
        // item() is null for a cell that was not filled, so this relies on the dialog putting an
        // item in every column.
        for (int c = 0; c < d.Siatka->columnCount(); ++c)
            w << d.Siatka->item(r, c)->text();
        wiersze << w.join(QLatin1Char(';'));
    }
    EXPECT_EQ(wiersze, QStringList({QStringLiteral("Kawa ziarnista Arabica 1 kg;1,5000;kg;KAW-001"),
                                    QStringLiteral("Mleko;2,0000;szt;LAT-002")}));
    EXPECT_EQ(d.Siatka->horizontalHeaderItem(2)->text(), QStringLiteral("Jedn miary rozch."));
    zrzut(d, "TfPozTowMagBrak.png");
}

TEST(PozTowMagBrak, ButtonsCloseWithTheirResultOrWriteTheFile)
{
    struct Przypadek
    {
        const char *przycisk;
        bool zapis;            // the file dialog gives a name
        bool otwarty;          // the dialog stays open
        int wynik;
        const char *plik;      // what the file holds; null: no file
    };
    // The first two rows would get a file name if they asked for one, so the missing file proves
    // that these buttons do not write. A dialog still open reports 0, which equals
    // QDialog::Rejected; hence Rejected beside a window that stays.
    const Przypadek przypadki[] = {
        {"Ignoruj braki", true, false, QDialog::Accepted, nullptr},
        {"&Zamknij", true, false, QDialog::Rejected, nullptr},
        {"&Do pliku", false, true, QDialog::Rejected, nullptr},
        {"&Do pliku", true, true, QDialog::Rejected,
         "Kawa ziarnista Arabica 1 kg | 1,5000 | kg\nMleko | 2,0000 | szt\n"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(std::string(c.przycisk) + (c.zapis ? " +plik" : " -plik"));
        // A new folder for each case, so a file written by one cannot be found by the next.
        QTemporaryDir dir;
        const QString plik = dir.filePath(QStringLiteral("BrakiMagazynowe.txt"));
        TfPozTowMagBrak d(nullptr, dwaBraki());
        // Takes the place of the file dialog, which would wait for a user; the null name plays a
        // cancelled dialog.
        d.WybierzPlik = [&](QWidget *) { return c.zapis ? plik : QString(); };
        d.show();
        for (QPushButton *b : {d.btnIgnoruj, d.btnDoPliku, d.btnZamknij})
            if (b->text() == QString::fromUtf8(c.przycisk))
                b->click();
        EXPECT_EQ(d.isVisible(), c.otwarty);
        EXPECT_EQ(d.result(), c.wynik);
        QFile f(plik);
        if (c.plik) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8(c.plik));
        } else {
            EXPECT_FALSE(f.exists());
        }
    }
}

TEST(WidokRozchoduBar, TheShortageWindowsAnswerIsTheViews)
{
    struct Przypadek
    {
        const char *przycisk;
        bool ignoruj;
    };
    for (const Przypadek &c : {Przypadek{"Ignoruj braki", true}, Przypadek{"&Zamknij", false}}) {
        SCOPED_TRACE(c.przycisk);
        TWidokRozchoduBarOkna widok;
        // Queued first, because PokazBraki does not return until its window has been answered.
        kliknijWModalnym(c.przycisk);
        EXPECT_EQ(widok.PokazBraki(dwaBraki()), c.ignoruj);
    }
}

TEST(WidokRozchoduBar, ProgressBoxShowsTheRunsDescription)
{
    TWidokRozchoduBarOkna widok;
    widok.PokazPostep(QStringLiteral("Rozchód towarów z magazynu w toku (20000)..."));
    widok.UstawPostep(42);
    QWidget *box = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("vask::TfProgress") && w->isVisible())
            box = w;
    ASSERT_NE(box, nullptr);
    zrzut(*box, "TProgressBox_rozchod.png");
    widok.ZamknijPostep();
    // Hidden boxes count here too and no events are processed in between, so ZamknijPostep has to
    // destroy the box at once; hiding it or leaving it to a deferred delete would fail.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->inherits("vask::TfProgress"));
}

// Records the run the dialog starts.
class BarMagazynZapis : public TdmBarMagazynNull
{
public:
    // The destructor writes to the log as well, so the list has to outlive the dialog and any
    // module made for it.
    explicit BarMagazynZapis(QStringList &log) : m_log(log) {}
    void SetSession(const QSqlDatabase &s) override { m_log << QStringLiteral("sesja ") + s.connectionName(); }
    void ZdejmijZMagazynuApp(const QDateTime &d) override
    {
        m_log << QStringLiteral("rozchod ") + d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    ~BarMagazynZapis() override { m_log << QStringLiteral("zwolniony"); }

private:
    QStringList &m_log;
};

TEST(BarRozchodMagazyn, TheMomentIsChosenOnlyWhenTheSettingAllowsIt)
{
    struct Przypadek
    {
        bool zmianaDaty;
        const char *rozchod;
    };
    // The clock starts at 14:07:09 and moves on 3600 s before the confirmation. Without the
    // setting the run gets 15:07:09, so neither the time of opening nor the fields count; with it
    // the run gets what the fields hold.
    const Przypadek przypadki[] = {
        // Whatever was shown, the time of the confirmation.
        {false, "rozchod 2024-03-05 15:07:09"},
        // Yesterday 23:59.
        {true, "rozchod 2024-03-04 23:59:00"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.zmianaDaty);
        test::ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        QStringList log;
        QSqlDatabase brak;
        // Made with new because the dialog deletes itself when it is done; 'okno' turns null once
        // that has happened.
        auto *d = new TfBarRozchodMagazyn(nullptr, brak, c.zmianaDaty,
                                          [&log] { return std::make_unique<BarMagazynZapis>(log); }, clock);
        QPointer<TfBarRozchodMagazyn> okno(d);
        EXPECT_EQ(d->edData->isEnabled(), c.zmianaDaty);
        EXPECT_EQ(d->edCzas->isEnabled(), c.zmianaDaty);
        EXPECT_EQ(d->edData->date(), QDate(2024, 3, 5));
        if (c.zmianaDaty)
            zrzut(*d, "TfBarRozchodMagazyn.png");
        else
            zrzut(*d, "TfBarRozchodMagazyn_tylko_teraz.png");
        // Setting values from code works on disabled fields too, so the first case really offers a
        // moment that must be ignored.
        d->edData->setDate(QDate(2024, 3, 4));
        d->edCzas->setTime(QTime(23, 59));
        clock.advanceMs(3600 * 1000);
        d->btnZatwierdz->click();
        // Nothing follows "sesja " because a default QSqlDatabase has an empty connection name.
        // The order is checked as well: session, run, release.
        EXPECT_EQ(log, QStringList({QStringLiteral("sesja "), QString::fromLatin1(c.rozchod),
                                    QStringLiteral("zwolniony")}));
        // A deferred delete waits for an event loop and none runs here, so the pending ones are
        // sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(okno.isNull());
    }
}

TEST(BarRozchodMagazyn, CancelRunsNothing)
{
    QStringList log;
    auto *d = new TfBarRozchodMagazyn(nullptr, QSqlDatabase(), true,
                                      [&log] { return std::make_unique<BarMagazynZapis>(log); });
    QPointer<TfBarRozchodMagazyn> okno(d);
    d->show();
    d->btnAnuluj->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(okno.isNull());
    // A module made and dropped unused would still have logged "zwolniony", so an empty log means
    // that none was made.
    EXPECT_TRUE(log.isEmpty());
}

class FakeHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    bool bringToFront(const QString &) override { return false; }
    void showWindow(QObject *, const QString &, bool) override {}
    QWidget main;
};

class BarModuleTest : public test::StationDatabaseTest
{
};

// The module's opener shows the dialog, its run takes off only what was
// sold up to the chosen moment and the program-wide module is the real one.
TEST_F(BarModuleTest, OpenerIssuesTheSalesUpToTheChosenMoment)
{
    const ModuleRegistration m = BarModule();
    StartupHooks hooks;
    m.startup(hooks);
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    m.install(s);
    ASSERT_TRUE(openers.Has(QStringLiteral("acBarRozchod")));

    test::Goods g;
    g.Nazwa = QStringLiteral("Kawa");
    g.TypPozTow = 2;
    const qint32 kawa = test::addGoods(db(), g).ID;
    test::Batch b;
    b.PozTowId = kawa;
    b.Ilosc = C("10");
    b.DataPowstania = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
    test::addBatch(db(), b);
    // The real clock, because the opener builds the dialog itself and no ManualClock can be handed
    // in; the sales are placed around the present moment.
    const QDateTime dzisiaj = QDateTime::currentDateTime();
    QList<qint32> linie;
    for (const QDateTime &kiedy : {dzisiaj.addDays(-1), dzisiaj.addSecs(3600)}) {
        test::SalesHeader h;
        h.TypDok = 12;
        h.Data = kiedy;
        const qint32 naglID = test::addSalesHeader(db(), h).ID;
        test::TransactionLine t;
        t.TypDok = 12;
        t.PozTowID = kawa;
        t.Data = kiedy;
        t.Ilosc = C("1");
        const qint32 ptrID = test::addTransactionLine(db(), t).ID;
        test::SalesPosition p;
        p.NaglDokRozchID = naglID;
        p.PozTransakcID = ptrID;
        p.PozTowID = kawa;
        p.Ilosc = C("1");
        test::addSalesPosition(db(), p);
        linie << ptrID;
    }

    test::ScriptedPrompt prompt;
    FakeHost host;
    ActionCall call{QStringLiteral("acBarRozchod"), 0, host};
    // Without the setting the moment is now: the sale of an hour ahead waits.
    kliknijWModalnym("&Zatwierdź");
    openers.Of(QStringLiteral("acBarRozchod"))(call);
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Operacja zakończona sukcesem.")});
    // The rows come back as one text, so equality with the first ID also proves that the later
    // sale got no link.
    EXPECT_EQ(rows("select poztrid from poztrpozmag order by id"), std::to_string(linie[0]));
    EXPECT_EQ(rows("select count(*) from barnaglstany"), "1");
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfBarRozchodMagazyn *>(w), nullptr);
    // After done() the program-wide factory must give some other module again, so that tests run
    // later do not inherit this one.
    m.done();
    EXPECT_EQ(dynamic_cast<TdmBarMagazynImpl *>(NowyBarMagazyn().get()), nullptr);
}

} // namespace
} // namespace vask::warehouse
