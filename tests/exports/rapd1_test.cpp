// The monthly D1 report's flow offscreen: the month form, the view of the
// printout, approval printing once and writing the D1 file, a month without
// reports, cancelling, and the view's text file.

#include "exports/sap/ui/rapd1.h"

#include "sapfixture.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "reports/stock/d1.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "support/shots.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace vask::exports::sap {
// Declared by hand so that the last test can install and remove the module through its
// registration.
ModuleRegistration SapModule();
}

namespace vask::test {

namespace {

using namespace vask::exports::sap;

// Stands in for the printer: it notes each job and reports success without printing.
class DrukarkaD1 : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool erase, int copies, const QString &title) override
    {
        // Noted as title, copies, erase flag and whether the file exists. This must come before
        // the removal below, or the last part would be 0 for a job that erases its file.
        wydruki << QStringLiteral("%1|%2|%3|%4").arg(title).arg(copies).arg(erase).arg(QFile::exists(fileName));
        if (erase)
            QFile::remove(fileName);
        return true;
    }
    QStringList wydruki;
};

// March 2025: reports ending 28 February and 31 March at 06:00, a diesel
// delivery; a user's settings of its own; offscreen at 15 March 2025.
class RapD1Test : public SapStacjaTest
{
protected:
    void SetUp() override
    {
        SapStacjaTest::SetUp();
        if (HasFatalFailure())
            return;
        ustaw(QStringLiteral("NrStacji"), QStringLiteral("123"));
        // The month and year first offered by the form follow from this date: March 2025.
        zegar.setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
        // The second path is the folder for printouts, the one plikiPRT() searches for leftovers.
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        reports::DodajWzorzecD1(*TemplateFactory());
        // D1Env() is shared by the whole program, so whatever is set here must be cleared in
        // TearDown, before the database and the clock it points to are gone.
        reports::D1Env().db = db();
        reports::D1Env().pola = {[] { return QStringLiteral("Stacja Pod Lipą"); }, [] { return QStringLiteral("Kutno"); },
                                 [] { return QStringLiteral("Anna Żak"); }, &zegar};
        reports::D1Env().rodzajStacji = [] { return quint8(2); };
        // The print factory is global too; the old one is kept so that TearDown can put it back
        // before drukarka is destroyed.
        staraDrukarka = PrintFactory();
        SetPrintFactory(&drukarka);
        uzytkownik = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        uzytkownik->SetDefaultPath(QStringLiteral("\\USERS\\D1"), false);
        // The two reports join up: the first ends with reading 1 at 06:00 on 28 February and the
        // second starts from there. The end of the second, 31 March 06:00, gives the D1 file its
        // name.
        addD5Header(db(), {.ID = 1, .Numer = QStringLiteral("1"), .DataOd = QDateTime(QDate(2025, 2, 27), QTime(6, 0)),
                           .DataDo = QDateTime(QDate(2025, 2, 28), QTime(6, 0)), .NagOdczytyOdID = 0,
                           .NagOdczytyDoID = 1, .TypRap = 1});
        addD5Header(db(), {.ID = 2, .Numer = QStringLiteral("2"), .DataOd = QDateTime(QDate(2025, 2, 28), QTime(6, 0)),
                           .DataDo = QDateTime(QDate(2025, 3, 31), QTime(6, 0)), .NagOdczytyOdID = 1,
                           .NagOdczytyDoID = 2, .TypRap = 1});
        addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy ON"), .KodKresk = QStringLiteral("5901"),
                        .TypPozTow = 1});
        // The quantity is in hundredths: 500000 is the 5 000,00 that the approval test looks for
        // in the view.
        exec(QStringLiteral("insert into nagldokprzych (id, data, odbiorcadok, typtransakcji) values"
                            " (1, '2025-03-05 10:00', 'WZ 17/03', 'D');"
                            "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz, cenasprzed) values"
                            " (1, 1, 10, 500000, 649)"));
    }
    void TearDown() override
    {
        // The window goes first, while the printer, the D1 settings and the database are still in
        // place for anything that closes with it.
        delete okno;
        SetPrintFactory(staraDrukarka);
        reports::D1Env() = {};
        DonePrintManager();
        SapStacjaTest::TearDown();
    }

    // A flow whose forms are shown inside the test's window.
    TeD1 *przebieg()
    {
        // Forms are handed to this callback and shown without blocking, so a test can go on and
        // click their buttons.
        auto *e = new TeD1(env, [this](QWidget *w) {
            pokazane << w;
            w->show();
        }, okno);
        // A plain pointer: the fixture owns the settings and must outlive the flow.
        e->Uzytkownik = uzytkownik.get();
        return e;
    }
    // Deferred deletions wait for an event loop, which these tests don't run. This carries them
    // out, so that a QPointer to a finished flow turns null.
    static void usunOdlozone() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QStringList plikiPRT() const
    {
        return QDir(katalog.filePath(QStringLiteral("tmp"))).entryList({QStringLiteral("*.PRT")}, QDir::Files);
    }
    // Saves a picture for a person to look at; nothing is compared with it.
    void zrzut(QWidget *w, const char *nazwa)
    {
        w->grab().save(::vask::test::shotFolder(QStringLiteral("i143")) + QStringLiteral("/%1.png").arg(QString::fromLatin1(nazwa)));
    }

    QWidget *okno = new QWidget;
    // Forms in the order they were shown, the month form first and the view second. An entry turns
    // null once its form is deleted.
    QList<QPointer<QWidget>> pokazane;
    DrukarkaD1 drukarka;
    IPrintFactory *staraDrukarka = nullptr;
    std::unique_ptr<TRegAccess> uzytkownik;
};

TEST_F(RapD1Test, MonthFormOffersTheCurrentMonthAndSixYears)
{
    przebieg()->CreateMonthRaport();
    ASSERT_EQ(pokazane.size(), 1);
    auto *f = qobject_cast<TFNewD1 *>(pokazane[0].data());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cbMonth->currentText().toStdString(), "Marzec");
    QStringList lata;
    for (int i = 0; i < f->cbYear->count(); ++i)
        lata << f->cbYear->itemText(i);
    // The current year comes first, followed by the five before it.
    EXPECT_EQ(lata.join(',').toStdString(), "2025,2024,2023,2022,2021,2020");
    EXPECT_EQ(f->cbYear->currentText().toStdString(), "2025");
    EXPECT_EQ(f->windowTitle().toStdString(), "Raport D1");
    zrzut(f, "fnewd1");
}

TEST_F(RapD1Test, CancelLeavesNothing)
{
    // The button and the Esc key must end the same way, so each round starts a new flow and an
    // empty list of forms.
    for (const bool klawisz : {false, true}) {
        SCOPED_TRACE(klawisz ? "Esc" : "&Anuluj");
        pokazane.clear();
        QPointer<TeD1> e = przebieg();
        e->CreateMonthRaport();
        auto *f = qobject_cast<TFNewD1 *>(pokazane[0].data());
        if (klawisz) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent straight to the form, so the test doesn't depend on which window has the focus.
            QCoreApplication::sendEvent(f, &esc);
        } else {
            f->bAnuluj->click();
        }
        usunOdlozone();
        // A cancelled flow deletes itself; nothing in the test does it.
        EXPECT_TRUE(e.isNull());
        EXPECT_EQ(pokazane.size(), 1) << "no view";
        EXPECT_TRUE(plikiPRT().isEmpty());
        EXPECT_TRUE(drukarka.wydruki.isEmpty());
    }
}

TEST_F(RapD1Test, ApprovalPrintsOnceThenWritesTheFile)
{
    QPointer<TeD1> e = przebieg();
    e->CreateMonthRaport();
    // The form is accepted as it opens, so the report is for March 2025.
    qobject_cast<TFNewD1 *>(pokazane[0].data())->bDalej->click();
    ASSERT_EQ(pokazane.size(), 2) << boxy.teksty.join('|').toStdString();
    auto *v = qobject_cast<TFViewOneD1 *>(pokazane[1].data());
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->Edit->toPlainText().contains(QStringLiteral("RAPORT D1")));
    EXPECT_TRUE(v->Edit->toPlainText().contains(QStringLiteral("5 000,00")));
    v->resize(1000, 600);
    zrzut(v, "fviewoned1");
    v->bOK->click();
    usunOdlozone();
    // One job of one copy, with the erase flag set and the file still there when printing was
    // asked for.
    EXPECT_EQ(drukarka.wydruki.join(',').toStdString(), "RapD1|1|1|1");
    // Named by month, day, hour and minute of the last report's end: 31 March 06:00 gives
    // 03310600.
    EXPECT_TRUE(QFile::exists(plik("03310600.D1")));
    EXPECT_TRUE(e.isNull());
    EXPECT_TRUE(boxy.teksty.isEmpty()) << boxy.teksty.join('|').toStdString();
}

TEST_F(RapD1Test, MonthWithoutReportsWarnsAndLeavesNoFile)
{
    QPointer<TeD1> e = przebieg();
    e->CreateMonthRaport();
    auto *f = qobject_cast<TFNewD1 *>(pokazane[0].data());
    // Indexes start at 0, so 5 is June, for which SetUp adds no report.
    f->cbMonth->setCurrentIndex(5);
    f->bDalej->click();
    usunOdlozone();
    EXPECT_EQ(boxy.teksty.join('|').toStdString(), "Ostrzeżenie: Brak dokumentów w danym miesiącu");
    EXPECT_EQ(pokazane.size(), 1);
    EXPECT_TRUE(plikiPRT().isEmpty());
    EXPECT_TRUE(e.isNull());
    // The name that 30 December 00:00 would give, which is the zero date of Delphi, as if an
    // export had run with no report's end date.
    EXPECT_FALSE(QFile::exists(plik("12300000.D1")));
}

TEST_F(RapD1Test, FailedExportIsShownAndLeavesNoFile)
{
    // The folder for the D1 file is set to a single space, and the export must fail on it.
    ustaw(QStringLiteral("SAPDir"), QStringLiteral(" "));
    TeD1 *e = przebieg();
    // Month and year are set directly, because ExportD1 is called here without the month form.
    e->Month = 3;
    e->Year = 2025;
    e->ExportD1();
    ASSERT_EQ(boxy.teksty.size(), 1);
    // Just the start is compared, as the text after it comes from the exception.
    EXPECT_TRUE(boxy.teksty[0].startsWith(QStringLiteral("Błąd: Wyjątek podczas generowania raportu D1:")))
        << boxy.teksty[0].toStdString();
    EXPECT_TRUE(QDir(katalog.path()).entryList({QStringLiteral("*.D1")}, QDir::Files).isEmpty());
}

TEST_F(RapD1Test, TextFileKeepsThePlainLinesAndTheFolder)
{
    TeD1 *e = przebieg();
    e->CreateMonthRaport();
    const QString cel = katalog.filePath(QStringLiteral("zapis/d1.txt"));
    QDir().mkpath(katalog.filePath(QStringLiteral("zapis")));
    QStringList foldery;
    // Takes the place of the file dialog: it notes the folder, filter and extension it was offered
    // and returns the chosen path.
    e->WybierzPlik = [&](QWidget *, const QString &folder, int filtr, const QString &roz) {
        foldery << QStringLiteral("%1|%2|%3").arg(folder).arg(filtr).arg(roz);
        return cel;
    };
    qobject_cast<TFNewD1 *>(pokazane[0].data())->bDalej->click();
    ASSERT_EQ(pokazane.size(), 2);
    auto *v = qobject_cast<TFViewOneD1 *>(pokazane[1].data());
    v->bDoPliku->click();
    // The second save shows what was remembered: the first was offered an empty folder, this one
    // the folder of the file just saved.
    v->bDoPliku->click();
    QFile f(cel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = QString::fromLatin1(f.readAll());
    // CRLF must follow the title at once, so no printer codes may be left at the end of the line.
    EXPECT_TRUE(t.contains(QStringLiteral("RAPORT D1\r\n"))) << t.toStdString();
    ASSERT_EQ(foldery.size(), 2);
    EXPECT_EQ(foldery[0].toStdString(), "|3|txt");
    EXPECT_EQ(foldery[1], katalog.filePath(QStringLiteral("zapis")) + QStringLiteral("|3|txt"));
    // Closing the view by its cancel button deletes the printout's file and sends nothing to the
    // printer.
    v->bCancel->click();
    usunOdlozone();
    EXPECT_TRUE(plikiPRT().isEmpty());
    EXPECT_TRUE(drukarka.wydruki.isEmpty());
}

TEST_F(RapD1Test, ModuleRegistersTheOpener)
{
    // Declared before the session, which is built with it, so that it is destroyed after it.
    RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    SapModule().install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acRapD1")));
    SapModule().done();
}

} // namespace

} // namespace vask::test
