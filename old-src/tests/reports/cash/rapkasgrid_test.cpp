/*
 * Tests the window that lists stored till reports, prints them and makes new ones. The fixture
 * fills a test database, swaps the global prompt and preview for recorders and puts both back
 * afterwards. Most tests also replace the window's output hooks through nagrywaj, so an action
 * ends as a line of text in wyjscia; the last one leaves the hooks alone and reads the real
 * preview text. New reports run on a manual clock, which makes their end time predictable.
 */
#include "reports/cash/rapkasgrid.h"
#include "reports/cash/ui/frapkasgrid.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "core/ui/vxlquery.h"
#include "core/util/uzytkownikdesc.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "core/util/codepages.h"

#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using reports::TfRapKasGrid;

// Keeps each message as "icon [caption] text" and answers Yes, so a confirmation lets the action
// go on. In the expected strings the icon is 3 for the error and 4 for the question.
class ZapisPromptRK : public Prompt
{
public:
    StandardButton message(PromptParent, Icon icon, const QString &caption, const QString &text, StandardButtons) override
    {
        shown << QStringLiteral("%1 [%2] %3").arg(int(icon)).arg(caption, text);
        return Yes;
    }
    QStringList shown;
};

// One digit per option, in the order of the list, so a single string compare covers all seven.
// TylkoGotowka comes last: 1111110 is everything on but that.
QString flagi(const cash::TRapKasowyParams &p)
{
    QString s;
    for (bool b : {p.KPDet, p.KWDet, p.DokDet, p.ParDet, p.MKMinusDet, p.MKPlusDet, p.TylkoGotowka})
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Two tills, two users and three stored reports: one of them the till's
// first, whose start is the zero date.
class RapKasGridTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the rest would run on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        poprzedni = setPrompt(&pytania);
        dawnyPodglad = SetTxtPrnPreviewShower([this](const QString &title, const QString &file, const TTxtPrnOptions &,
                                                     const QString &) {
            pokazane << title;
            // Read on request, because the path that nagrywaj hands over names a file it does not
            // create.
            if (czytajPodglad) {
                QFile f(file);
                if (f.open(QIODevice::ReadOnly))
                    tekstPodgladu = decodeCodePage(f.readAll(), CodePage::Windows1250);
            }
        });
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        addTill(db(), {.ID = 1, .Nazwa = QStringLiteral("Kasa 1")});
        addTill(db(), {.ID = 2, .Nazwa = QStringLiteral("Kasa 2")});
        addUser(db(), {.ID = 4, .LogName = QStringLiteral("anna"), .Imie = QStringLiteral("Anna"),
                       .Nazwisko = QStringLiteral("Nowak")});
        addUser(db(), {.ID = 5, .LogName = QStringLiteral("adam"), .Imie = QStringLiteral("Adam"),
                       .Nazwisko = QStringLiteral("Baran")});
        const QDate d(2026, 12, 10);
        r1 = addCashReport(db(), {.KasaID = 1, .UzytkownikID = 4, .NrDok = QStringLiteral("RK/1/2026"),
                                  .DataOd = QDateTime(QDate(1899, 12, 30), QTime(0, 0)), .DataDo = QDateTime(d, QTime(22, 0))});
        r2 = addCashReport(db(), {.KasaID = 2, .UzytkownikID = 5, .NrDok = QStringLiteral("RK/2/2026"),
                                  .DataOd = QDateTime(d, QTime(6, 0)), .DataDo = QDateTime(d.addDays(1), QTime(14, 0))});
        // Starts when r1 ends, on the same till, and ends last of the three, so it is the row
        // expected on top and selected.
        r3 = addCashReport(db(), {.KasaID = 1, .UzytkownikID = 5, .NrDok = QStringLiteral("RK/3/2026"),
                                  .DataOd = QDateTime(d, QTime(22, 0)), .DataDo = QDateTime(d.addDays(1), QTime(22, 0))});
        TRecUzytkownikDesc u;
        u.ID = 4;
        // The lowest bit alone: the managers' group stays hidden until a test raises the value to
        // 0x3.
        u.Uprawnienia[28] = 0x1;
        SetUzytkownikDesc(u);
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        SetTxtPrnPreviewShower(dawnyPodglad);
        setPrompt(poprzedni);
    }

    QStringList kolumna(const TfRapKasGrid &w, const char *nazwa)
    {
        QStringList out;
        const int c = w.qLista->fieldIndex(QString::fromUtf8(nazwa));
        for (int r = 0; r < w.qLista->rowCount(); ++r)
            out << w.qLista->data(w.qLista->index(r, c)).toString();
        return out;
    }
    // Print and preview recorded, the flags of each.
    void nagrywaj(TfRapKasGrid &w, int kod = 0)
    {
        // Both text outputs return kod: 0 passes as success, another value makes the window show
        // an error.
        w.DrukujTekst = [this, kod](const cash::TRapKasowyParams &p) {
            wyjscia << QStringLiteral("druk %1 %2").arg(p.ID).arg(flagi(p));
            return kod;
        };
        // A stored report travels by p.ID with till and user left at 0; a temporary one has ID 0
        // and is described by till and user.
        w.DoPliku = [this, kod](quint16 id, cash::TRapKasowyParams &p, QString &plik) {
            wyjscia << QStringLiteral("plik %1 %2 %3 %4 %5 %6").arg(id).arg(p.ID).arg(p.KasaID).arg(p.KasaNazwa).arg(p.UzytkownikID).arg(flagi(p));
            plik = QStringLiteral("/tmp/rk.prt");
            return kod;
        };
        w.Strona = [this](qint32 id, bool drukuj) { wyjscia << QStringLiteral("strona %1 %2").arg(id).arg(drukuj); };
    }

    ZapisPromptRK pytania;
    Prompt *poprzedni = nullptr;
    TTxtPrnPreviewShower dawnyPodglad;
    QStringList pokazane;
    bool czytajPodglad = false;
    QString tekstPodgladu;
    std::unique_ptr<TRegAccess> global;
    qint32 r1 = 0, r2 = 0, r3 = 0;
    QStringList wyjscia;
    // Later than the last stored end, 11 December 22:00, so a report made now becomes the newest.
    ManualClock zegar{QDateTime(QDate(2026, 12, 12), QTime(12, 0))};
    cash::TeKasaSrodowisko naZegarzeSrodowisko()
    {
        cash::TeKasaSrodowisko e;
        e.clock = &zegar;
        return e;
    }
};

TEST_F(RapKasGridTest, EveryReportNewestFirstAndTheCombosNarrowTheList)
{
    TfRapKasGrid w(db(), global.get());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Raporty kasowe"));
    EXPECT_EQ(w.cbUzytkownik->currentText(), QStringLiteral("Wszyscy"));
    EXPECT_EQ(w.cbKasa->currentText(), QStringLiteral("Wszystkie"));
    EXPECT_EQ(kolumna(w, "Nr raportu"), QStringList({"RK/3/2026", "RK/2/2026", "RK/1/2026"}));
    EXPECT_EQ(kolumna(w, "Data od"), QStringList({"2026.12.10 22:00", "2026.12.10 06:00", ""}));
    EXPECT_EQ(kolumna(w, "Data do").first(), QStringLiteral("2026.12.11 22:00"));
    EXPECT_EQ(kolumna(w, "Nazwa"), QStringList({"Kasa 1", "Kasa 2", "Kasa 1"}));
    EXPECT_EQ(kolumna(w, "Nazwisko i imię"), QStringList({"Baran Adam", "Baran Adam", "Nowak Anna"}));
    EXPECT_EQ(w.BiezacyRaport(), r3);
    for (int c = 5; c < w.qLista->columnCount(); ++c)
        EXPECT_TRUE(w.dbgLista->isColumnHidden(c)) << c;
    EXPECT_FALSE(w.dbgLista->isColumnHidden(4));

    w.cbKasa->setCurrentIndex(w.cbKasa->findData(1));
    EXPECT_EQ(kolumna(w, "Nr raportu"), QStringList({"RK/3/2026", "RK/1/2026"}));
    w.cbUzytkownik->setCurrentIndex(w.cbUzytkownik->findData(5));
    EXPECT_EQ(kolumna(w, "Nr raportu"), QStringList({"RK/3/2026"}));
    // Index 0 is the entry for all tills. The user filter stays on, so r3 and r2 remain while r1,
    // of user 4, does not.
    w.cbKasa->setCurrentIndex(0);
    EXPECT_EQ(kolumna(w, "Nr raportu"), QStringList({"RK/3/2026", "RK/2/2026"}));
}

TEST_F(RapKasGridTest, TheSettingsAreWrittenAndTheDetailedFlagSetsAllSixLists)
{
    {
        TfRapKasGrid w(db(), global.get());
        nagrywaj(w);
        // The window itself has to create the three values, since the test has written none yet.
        // They start as off: the print that follows shows 0000000.
        for (const char *v : {"RaportyKasoweSzczegoly", "RaportyKasoweTylkoGotowka", "RaportyKasoweFastReport"})
            EXPECT_TRUE(global->ValueExists(QStringLiteral("Sprzedaz"), QString::fromLatin1(v))) << v;
        w.acDrukujExecute();
    }
    ASSERT_TRUE(global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasoweSzczegoly"), true));
    {
        TfRapKasGrid w(db(), global.get());
        nagrywaj(w);
        w.acDrukujExecute();
        w.acNaEkranExecute();
    }
    ASSERT_TRUE(global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasoweTylkoGotowka"), true));
    {
        TfRapKasGrid w(db(), global.get());
        nagrywaj(w);
        w.acNaEkranExecute();
        // One preview from this window and one from the previous. Checked before the page report
        // is switched on, because its screen output goes to Strona and not to the text preview.
        EXPECT_EQ(pokazane, QStringList({QStringLiteral("RapKasowy"), QStringLiteral("RapKasowy")}));
        // The page report is asked at each output.
        ASSERT_TRUE(global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasoweFastReport"), true));
        w.acDrukujExecute();
        w.acNaEkranExecute();
    }
    // The double space is the empty till name between a KasaID and a UzytkownikID of 0. The first
    // setting turns six digits on together, the second adds the last one, and after the third the
    // same actions reach Strona.
    EXPECT_EQ(wyjscia, QStringList({QStringLiteral("druk %1 0000000").arg(r3), QStringLiteral("druk %1 1111110").arg(r3),
                                    QStringLiteral("plik 129 %1 0  0 1111110").arg(r3),
                                    QStringLiteral("plik 129 %1 0  0 1111111").arg(r3),
                                    QStringLiteral("strona %1 1").arg(r3), QStringLiteral("strona %1 0").arg(r3)}));
    EXPECT_TRUE(pytania.shown.isEmpty()) << pytania.shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RapKasGridTest, AnErrorCodeIsToldAndAnEmptyGridDoesNothing)
{
    TfRapKasGrid w(db(), global.get());
    nagrywaj(w, 7);
    w.acDrukujExecute();
    w.acNaEkranExecute();
    EXPECT_EQ(pytania.shown, QStringList({QStringLiteral("3 [] Podczas wydruku wystąpił błąd o kodzie 7"),
                                          QStringLiteral("3 [] Podczas wydruku wystąpił błąd o kodzie 7")}));
    // With no rows the current report is 0, which must stop both actions before a hook. The
    // earlier lines are cleared below so that an empty wyjscia proves it.
    exec(QStringLiteral("delete from naglrapkas"));
    w.OdswiezListe();
    ASSERT_EQ(w.BiezacyRaport(), 0);
    wyjscia.clear();
    w.acDrukujExecute();
    w.acNaEkranExecute();
    EXPECT_TRUE(wyjscia.isEmpty());
}

TEST_F(RapKasGridTest, TheManagersGroupNeedsTheSecondBitAndWorksOnTheChosenTill)
{
    {
        TfRapKasGrid w(db(), global.get());
        // A child of a window that is not shown reports isVisible as false, so without show() the
        // next check would prove nothing.
        w.show();
        EXPECT_FALSE(w.gbKierownik->isVisible());
    }
    TRecUzytkownikDesc u = UzytkownikDesc();
    u.Uprawnienia[28] = 0x3;
    SetUzytkownikDesc(u);
    TfRapKasGrid w(db(), global.get());
    w.show();
    EXPECT_TRUE(w.gbKierownik->isVisible());
    nagrywaj(w);
    QStringList raporty;
    // Runs the report on a second object for the same till, built on the manual clock, so the
    // stored end is 12:00 on 12 December. If the till cannot be loaded, && skips the run and the
    // window gets false.
    w.NowyRaport = [&](cash::TeKasa &kasa, qint32 user) {
        raporty << QStringLiteral("%1 %2 %3").arg(kasa.GetID()).arg(kasa.Nazwa()).arg(user);
        cash::TeKasa naZegarze(db(), naZegarzeSrodowisko());
        return naZegarze.PobierzWgID(kasa.GetID()) && naZegarze.RunRaport(true, false, user);
    };
    // Nothing chosen: nothing done.
    w.acNowyKierownikaExecute();
    w.acTymczasowyKierownikaExecute();
    EXPECT_TRUE(raporty.isEmpty());
    EXPECT_TRUE(wyjscia.isEmpty());

    w.cbKasaKierownika->setCurrentIndex(w.cbKasaKierownika->findData(2));
    w.acTymczasowyKierownikaExecute();
    w.acNowyKierownikaExecute();
    // Two actions, one output line: the temporary report goes to the preview as printout 197,
    // while the new one is stored and adds no output. raporty holds the other half, one entry from
    // the second action.
    EXPECT_EQ(wyjscia, QStringList(QStringLiteral("plik 197 0 2 Kasa 2 4 0000000")));
    EXPECT_EQ(pokazane, QStringList(QStringLiteral("Raport kasowy tymczasowy")));
    EXPECT_EQ(raporty, QStringList(QStringLiteral("2 Kasa 2 4")));
    // The new report heads the list, asked for first.
    EXPECT_EQ(pytania.shown, QStringList(QStringLiteral("4 [] Czy wykonać raport kasowy dla kasy Kasa 2?")));
    EXPECT_EQ(kolumna(w, "Nazwa").first(), QStringLiteral("Kasa 2"));
    EXPECT_EQ(kolumna(w, "Data do").first(), QStringLiteral("2026.12.12 12:00"));
    EXPECT_EQ(kolumna(w, "Nr raportu").size(), 4);

    const QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/rapkasgrid.png")));
    }
}

TEST_F(RapKasGridTest, TheWorkstationsTillMakesItsReportAndShowsItsState)
{
    TfRapKasGrid w(db(), global.get());
    nagrywaj(w);
    // No till at this workstation: neither acts.
    w.KasaStanowiska = [] { return static_cast<cash::TeKasa *>(nullptr); };
    w.acTymczasowyExecute();
    w.acNowyExecute();
    EXPECT_TRUE(wyjscia.isEmpty());

    // NowyRaport is not replaced in this test, so the window's own way of making a report runs, on
    // a till that carries the manual clock.
    cash::TeKasa kasa(db(), naZegarzeSrodowisko());
    ASSERT_TRUE(kasa.PobierzWgID(1));
    w.KasaStanowiska = [&kasa] { return &kasa; };
    w.acTymczasowyExecute();
    w.acNowyExecute();
    EXPECT_EQ(wyjscia, QStringList(QStringLiteral("plik 197 0 1 Kasa 1 4 0000000")));
    EXPECT_EQ(pokazane, QStringList(QStringLiteral("Stan kasy")));
    EXPECT_EQ(kolumna(w, "Nr raportu").size(), 4);
    // The highest ID is the row just inserted, so the selection has to move to the new report.
    EXPECT_EQ(std::to_string(w.BiezacyRaport()), rows("select max(naglrapkasid) from naglrapkas"));
    EXPECT_EQ(kolumna(w, "Nazwisko i imię").first(), QStringLiteral("Nowak Anna"));

    // Without a logged-in user the new report is not made.
    ClearUzytkownikDesc();
    w.acNowyExecute();
    EXPECT_EQ(kolumna(w, "Nr raportu").size(), 4);
}

TEST_F(RapKasGridTest, ThePreviewFillsPrintoutOneHundredTwentyNine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No hook is replaced here, so the real text output runs and needs a print manager with
    // folders to work in. The window closes in its own block before DonePrintManager.
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    czytajPodglad = true;
    {
        TfRapKasGrid w(db(), global.get());
        w.acNaEkranExecute();
    }
    DonePrintManager();
    EXPECT_TRUE(pytania.shown.isEmpty()) << pytania.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tekstPodgladu.contains(QStringLiteral("RK/3/2026"))) << tekstPodgladu.toStdString();
}

} // namespace
} // namespace vask::test
