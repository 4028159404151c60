// The sales VAT register's dialog, opened through the launcher as the menu
// action does: its controls and defaults, the values each output hands the
// module (dates packed, the kind of the choice, the dialog disabled during
// the output), the period chooser, and the register itself filled by the
// registers' data source into the preview, read back from its PDF.

#include "statements/ui/frejsprz.h"
#include "statements/ui/rejsprzmodule.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/actionopeners.h"
#include "core/ui/scriptedprompt.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "seams/reports/okresraportu.h"
#include "statements/oknazestawien.h"
#include "statements/zapissilnika.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::statements {
namespace {

using test::GospodarzTestowy;
using test::OtwieraczeTestowe;

// The program's print layer on the registers' own templates: the fill of
// the preview is the registers' data source on the test's database.
class SilnikRejestrow : public TSilnikZestawien
{
public:
    // Installs this object as the current engine and keeps the one UstawSilnikZestawien returned,
    // which the destructor puts back. An instance local to a test therefore serves just that test.
    // The printer is held by reference and must outlive the object, as the fixture's member does.
    explicit SilnikRejestrow(TTemplatePrinter &printer) : m_printer(printer) { m_byl = UstawSilnikZestawien(this); }
    ~SilnikRejestrow() override { UstawSilnikZestawien(m_byl); }
    // Counts before it forwards, so a fill that fails is counted too. The tests read the count to
    // tell a new fill from a preview file that was used again.
    int Wypelnij(quint16 id, TTemplateOutput *output, void *opcje) override
    {
        ++wypelnien;
        return m_printer.FillTemplate(id, output, opcje);
    }
    QString DrukarkaRaportow() override { return QString(); }
    int wypelnien = 0;

private:
    TTemplatePrinter &m_printer;
    TSilnikZestawien *m_byl = nullptr;
};

// The last argument "-" sends the text to standard output, where it is read after a wait of at
// most 30 seconds. If the tool cannot start, the result is an empty string and the failure shows
// up in the caller's checks of the text.
QString tekstPdfRejSprz(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The agent "Stacja Paliw Zdrój s.c." with its NIP and address; customer
// 5 "Hurtownia Zdrój"; December 2010: invoices FV/1/2010 (to Jan Kos) and
// FV/2/2010 (to the customer), correction FVK/1/2010.
class FRejSprzTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the setup would go on with a database that is not ready.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The raw pointer is taken before the move because reg is empty afterwards. The object
        // then belongs to the global slot, and the settings below are written through this
        // pointer.
        TRegAccess *global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Paliw Zdrój s.c."}, std::tuple{"Ajent", "NIP", "734-111-22-33"},
              std::tuple{"Ajent", "Adres", "ul. Zdrojowa 7, 33-380 Krynica"},
              std::tuple{"Dokumenty", "Miasto", "Krynica"}})
            ASSERT_TRUE(
                global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        // The previous directory is kept for TearDown to restore. Temporary print files then go
        // into the fixture's own directory, which is removed with it.
        m_temp = PrintTempDir();
        SetPTPath(katalog.path());
        // path() has no separator at its end, so one is added here.
        SetPrintTempDir(katalog.path() + QLatin1Char('/'));
        // The registers get the address of a fixture member, so TearDown has to clear it before
        // the clock is destroyed.
        printouts::UstawSrodowiskoRejestrow(db(), &clock);
        printouts::DodajWzorceRejSprz(factory);
        // Replaces the preview window with a recorder. It notes the title and the file joined by a
        // space, then runs naPodglad if a test has set it, while the output is still in progress.
        // The lambda captures the fixture, so the previous shower must be restored before the
        // fixture goes.
        m_podglad = SetTxtPrnPreviewShower(
            [this](const QString &tytul, const QString &plik, const TTxtPrnOptions &, const QString &) {
                podglady << tytul + QLatin1Char(' ') + plik;
                if (naPodglad)
                    naPodglad(plik);
            });

        // Any rates already in the table give way to a known set. Stawka is in hundredths of a
        // percent, so 2300 is 23%. The symbols are single bits, and the four zero rates can be
        // told apart by symbol alone.
        exec(QStringLiteral("delete from vat"));
        for (const auto &[id, symbol, stawka] : {std::tuple{1, 1, 2300}, std::tuple{2, 2, 800}, std::tuple{3, 4, 500},
                                                 std::tuple{4, 8, 0}, std::tuple{5, 64, 0}, std::tuple{6, 16, 0},
                                                 std::tuple{7, 32, 0}})
            vask::test::addVatRate(db(), {.ID = id, .Wartosc = qint16(stawka), .Symbol = qint16(symbol)});
        vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia Zdrój", .NIP = "5260250274",
                                         .Miejscowosc = "Tarnów", .KodPoczt = "33-100", .UlicaNumer = "Krótka 4"});
        // Amounts are gross and in hundredths: 12300 at 23% holds 2300 of VAT and 1050 at 5% holds
        // 50, so the header gets 13350 in total and 2350 of VAT.
        faktura(2, 1, "FV/1/2010", "2010-12-05 10:00", {{1, 2300, 12300}, {4, 500, 1050}});
        faktura(3, 1, "FV/2/2010", "2010-12-10 11:00", {{1, 2300, 24600}, {64, 0, 1000}}, 5);
        // The last argument points to the invoice with ID 2, through which the corrective register
        // can show FV/1/2010 beside FVK/1/2010.
        faktura(20, 10, "FVK/1/2010", "2010-12-20 12:00", {{1, 2300, 6150}}, 0, 2);
    }
    void TearDown() override
    {
        // Windows a test left open go first, while the services set up for them still exist. A
        // test that closes its dialog takes it off this list beforehand, so nothing is deleted
        // twice.
        for (QObject *o : gospodarz.okna)
            delete o;
        SetTxtPrnPreviewShower(m_podglad);
        printouts::UstawSrodowiskoRejestrow(QSqlDatabase(), nullptr);
        SetPrintTempDir(m_temp);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        // The global pointer is cleared before the manager is shut down, so it does not lead to a
        // closed manager.
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    struct TPoz
    {
        qint16 Symbol, Stawka;
        qint32 Kwota;
    };
    // Inserts the header and then its positions. The totals are summed first because the header
    // carries them. A platnik or prevID of 0 means no linked customer or no corrected invoice.
    void faktura(qint32 id, qint16 typ, const char *nr, const char *data, std::initializer_list<TPoz> pozycje,
                 qint32 platnik = 0, qint32 prevID = 0)
    {
        qint32 razem = 0, vat = 0;
        for (const TPoz &p : pozycje) {
            razem += p.Kwota;
            // VAT contained in a gross amount, Kwota * Stawka / (10000 + Stawka), rounded half up
            // by doubling the numerator and adding the divisor. For 12300 at 2300 it is (56580000
            // + 12300) / 24600, which truncates to 2300. The product is taken in 64 bits because
            // it would overflow 32 bits for larger amounts. The rounding holds for amounts that
            // are not negative.
            vat += qint32((qint64(p.Kwota) * p.Stawka * 2 + 10000 + p.Stawka) / (2 * (10000 + p.Stawka)));
        }
        vask::test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QString::fromUtf8(nr),
                                          .Data = vask::test::DT(data), .KontrahNazwa = "Jan Kos", .PlatnikId = platnik,
                                          .NIP = "7010203040", .Miejscowosc = "Kraków", .KodPoczt = "30-001",
                                          .UlicaNumer = "Polna 3", .RazemWartosc = razem, .RazemVAT = vat,
                                          .PrevID = prevID});
        qint16 lp = 0;
        for (const TPoz &p : pozycje) {
            ++lp;
            // Position IDs are the document's ID times ten plus the line number, so document 2
            // gets 21 and 22 and document 20 gets 201. They stay distinct while a document has
            // fewer than ten positions.
            vask::test::addSalesPosition(db(), {.ID = id * 10 + lp, .NaglDokRozchID = id, .PozTowID = 1,
                                                .PozTowNazwa = "Towar", .Ilosc = Currency::fromInt(1),
                                                .VatWartProc = p.Stawka, .VatSymbol = p.Symbol, .CenaJed = p.Kwota,
                                                .Lp = lp, .Kwota = p.Kwota});
        }
    }
    // The dialog as the menu action opens it.
    TfRejSprz *otworz()
    {
        // Registers the opener in a local table and calls it with the test's host. The result is
        // null when the action is not registered, when the number of windows did not grow by
        // exactly one, or when the new window is of another class, so callers assert on it before
        // use.
        OtwieraczeTestowe o;
        ZarejestrujRejSprz(o);
        if (!o.otwieracze.contains(QStringLiteral("acRejVATSprz")))
            return nullptr;
        ActionCall call{QStringLiteral("acRejVATSprz"), 0, gospodarz};
        const auto przed = gospodarz.okna.size();
        o.otwieracze[QStringLiteral("acRejVATSprz")](call);
        if (gospodarz.okna.size() != przed + 1)
            return nullptr;
        return qobject_cast<TfRejSprz *>(gospodarz.okna.last());
    }
    void zamknij(TfRejSprz *d)
    {
        // Taken off the host's list before the delete, otherwise TearDown would delete the same
        // window again.
        gospodarz.okna.removeAll(d);
        delete d; // closing frees the dialog, which frees the module object
    }
    static QString katalogZrzutow()
    {
        // Pictures and texts go outside the fixture's temporary directory, so they remain after
        // the test for a person to look at.
        const QString dir = qEnvironmentVariable("VASK_SHOTS", QDir::tempPath());
        QDir().mkpath(dir);
        return dir;
    }

    QTemporaryDir katalog;
    vask::test::ScriptedPrompt pytania;
    // December 2010 without a dialog, the first week when asked.
    test::OkresTestowy okres{QDate(2010, 12, 1), QTime(6, 0), QDate(2010, 12, 31), QDate(2010, 12, 7), QTime(23, 59, 59)};
    GospodarzTestowy gospodarz;
    QStringList podglady;
    // Optional hook of a test, called from the preview shower with the path of the preview file.
    // When empty, the preview is just recorded.
    std::function<void(const QString &)> naPodglad;
    db::TOraDBManager manager;
    TTemplateFactory factory;
    // Declared after the factory whose address it takes, so the factory is built first and
    // destroyed last.
    TTemplatePrinter printer{&factory};
    vask::test::ManualClock clock{QDateTime(QDate(2011, 2, 2), QTime(12, 0))};

private:
    QString m_temp;
    TTxtPrnPreviewShower m_podglad;
};

TEST_F(FRejSprzTest, TheMenuActionOpensTheDialogWithItsControlsAndThePeriodSuggested)
{
    TfRejSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->ControlObj, nullptr);
    EXPECT_EQ(d->ControlObj->Window(), d);
    EXPECT_TRUE(d->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(d->windowTitle(), "Rejestr VAT sprzedaży ");
    // Texts are compared with their ampersands, which mark the access keys. The print action and
    // its button differ here: the action has the mark on D and the button on r.
    const std::pair<QString, QString> podpisy[] = {
        {d->gbOd->title(), "&Od"},
        {d->gbDo->title(), "&Do"},
        {d->rgTypDok->title(), "&Typy dokumentów"},
        {d->rbFaktury->text(), "Faktury VAT"},
        {d->rbKorekty->text(), "Faktury VAT korygujące"},
        {d->acNaEkran->text(), "Drukuj na &ekran"},
        {d->bNaEkran->text(), "Drukuj na &ekran"},
        {d->acNaEkran->toolTip(), "Generuje wydruk\ni wyświetla go na ekranie"},
        {d->acDrukuj->text(), "&Drukuj"},
        {d->bDrukuj->text(), "D&rukuj"},
        {d->acDrukuj->toolTip(), "Genruje wydruk na drukarkę"},
        {d->acAutodata->text(), "&Autodata"},
        {d->bAutodata->toolTip(), "Ustawienie okresu raportu \nna podstawie raportów dobowych"},
        {d->bZamknij->text(), "&Zamknij"},
    };
    for (const auto &[jest, ma] : podpisy)
        EXPECT_EQ(jest, ma);
    EXPECT_EQ(d->acDrukuj->shortcut(), QKeySequence(Qt::Key_F9));
    // A shortcut works only when its action belongs to a widget, so having F9 set on the action
    // would not be enough.
    EXPECT_TRUE(d->actions().contains(d->acDrukuj));
    EXPECT_TRUE(d->rbFaktury->isChecked());
    EXPECT_EQ(d->TypDok(), 1);
    EXPECT_EQ(QDateTime(d->deOD->date(), d->teOd->time()), QDateTime(QDate(2010, 12, 1), QTime(6, 0)));
    EXPECT_EQ(QDateTime(d->deDo->date(), d->teDo->time()), QDateTime(QDate(2010, 12, 31), QTime(23, 59, 59)));
    // Checking one radio button unchecks the other, and the kind goes from 1 to 10, the same
    // document types the fixture gives its invoices and its correction.
    d->rbKorekty->setChecked(true);
    EXPECT_EQ(d->TypDok(), 10);
    d->show();
    d->adjustSize();
    d->grab().save(katalogZrzutow() + "/frejsprz.png");
    zamknij(d);
}

TEST_F(FRejSprzTest, EachOutputHandsTheModuleThePackedPeriodAndTheKindWithTheDialogDisabled)
{
    test::ZapisSilnika silnik;
    TfRejSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    d->deOD->setDate(QDate(2010, 12, 2));
    d->teOd->setTime(QTime(7, 15, 30));
    std::vector<std::pair<printouts::TPSRejSprz, bool>> wywolania;
    const auto zapisz = [&](void *opcje) {
        // The record is copied and the enabled state read inside the callback, because both matter
        // at the moment of the fill. After the click the dialog is enabled again.
        wywolania.push_back({*static_cast<printouts::TPSRejSprz *>(opcje), d->isEnabled()});
    };
    silnik.przyWypelnieniu = [&](quint16, void *opcje) { zapisz(opcje); };
    d->bNaEkran->click();
    d->rbKorekty->setChecked(true);
    pytania.answer = Prompt::No; // print anew, not the preview
    d->acDrukuj->trigger(); // F9
    // The screen output leaves a fill under 7 and the F9 output a direct print under 63, because
    // the choice was switched between them. One entry in both lists shows that printing anew did
    // not pass through the fill.
    ASSERT_EQ(silnik.winPrint.size(), 1u);
    ASSERT_EQ(wywolania.size(), 1u);
    const printouts::TPSRejSprz &ekran = wywolania[0].first;
    EXPECT_FALSE(wywolania[0].second);
    EXPECT_EQ(ekran.DataOd, (db::TData{2, 12, 2010}));
    // The packed time runs from the smallest unit to the hour, so 7:15:30 becomes 0, 30, 15, 7.
    // The packed date is day, month, year.
    EXPECT_EQ(ekran.CzasOd, (db::TCzas{0, 30, 15, 7}));
    EXPECT_EQ(ekran.DataDo, (db::TData{31, 12, 2010}));
    EXPECT_EQ(ekran.CzasDo, (db::TCzas{0, 59, 59, 23}));
    EXPECT_TRUE(ekran.WystawcaAjent);
    EXPECT_EQ(ekran.TypDok, 1);
    EXPECT_EQ(silnik.wypelnienia[0].id, 7);
    EXPECT_EQ(silnik.winPrint[0].id, 63);
    EXPECT_EQ(silnik.winPrint[0].tytul, "RejSprz");
    EXPECT_TRUE(d->isEnabled());
    ASSERT_EQ(podglady.size(), 1);
    EXPECT_TRUE(podglady[0].startsWith("Podgląd wydruku rejestru VAT sprzedaży "));
    zamknij(d);
}

TEST_F(FRejSprzTest, AutodataSetsTheFourPickersOnlyWhenAPeriodIsChosen)
{
    TfRejSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    // The chooser reports that nothing was chosen, so the suggested end of 31 December has to
    // stay. In the second round the end date is the value that proves the change, since the other
    // three equal what the dialog opened with.
    okres.wybrano = false;
    d->bAutodata->click();
    EXPECT_EQ(d->deDo->date(), QDate(2010, 12, 31));
    okres.wybrano = true;
    d->bAutodata->click();
    EXPECT_EQ(d->deOD->date(), QDate(2010, 12, 1));
    EXPECT_EQ(d->teOd->time(), QTime(6, 0));
    EXPECT_EQ(d->deDo->date(), QDate(2010, 12, 7));
    EXPECT_EQ(d->teDo->time(), QTime(23, 59, 59));
    zamknij(d);
}

TEST_F(FRejSprzTest, TheRegisterOfTheChoiceIsPreviewedAndReadsWholeFromItsPdf)
{
    SilnikRejestrow silnik(printer);
    TfRejSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    const struct
    {
        const char *name;
        bool korekty;
        // The customer's name and NIP come from the payer linked to FV/2/2010, although its header
        // names Jan Kos. In the second case FV/1/2010 is not a part of the text FVK/1/2010, so
        // finding it proves that the corrected invoice is printed.
        QStringList wiersze;
    } cases[] = {
        {"invoices", false, {"FV/1/2010", "FV/2/2010", "Hurtownia Zdrój", "5260250274", "Jan Kos", "7010203040"}},
        {"corrective invoices", true, {"FVK/1/2010", "FV/1/2010", "Jan Kos"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString pdf;
        // Runs during the click below, while the preview file exists. The name is set here, so an
        // empty pdf after the click means that no preview was shown.
        naPodglad = [&](const QString &plik) {
            pdf = katalog.filePath(QStringLiteral("%1.pdf").arg(c.korekty ? 63 : 7));
            ASSERT_TRUE(PDFNoWindow(plik, pdf));
            // QFile::copy does not overwrite, so a copy left by an earlier run is removed first.
            QFile::remove(katalogZrzutow() + QStringLiteral("/rejsprz-%1.pdf").arg(c.korekty ? 63 : 7));
            QFile::copy(pdf, katalogZrzutow() + QStringLiteral("/rejsprz-%1.pdf").arg(c.korekty ? 63 : 7));
        };
        pytania.answer = Prompt::Yes; // a new fill when a preview exists
        (c.korekty ? d->rbKorekty : d->rbFaktury)->setChecked(true);
        d->bNaEkran->click();
        EXPECT_EQ(pytania.captions.count("Błąd"), 0) << pytania.texts.join('|').toStdString();
        ASSERT_FALSE(pdf.isEmpty());
        const QString strona = tekstPdfRejSprz(pdf);
        QFile txt(katalogZrzutow() + QStringLiteral("/rejsprz-%1.pdftotext.txt").arg(c.korekty ? 63 : 7));
        if (txt.open(QIODevice::WriteOnly))
            txt.write(strona.toUtf8());
        // Runs of spaces and line breaks become single spaces, so the column padding of the layout
        // mode cannot split a name of several words.
        const QString prosty = strona.simplified();
        EXPECT_TRUE(prosty.contains("Stacja Paliw Zdrój s.c.")) << strona.toStdString();
        EXPECT_TRUE(prosty.contains("734-111-22-33")) << strona.toStdString();
        for (const QString &w : c.wiersze)
            EXPECT_TRUE(prosty.contains(w)) << w.toStdString() << " not in:\n" << strona.toStdString();
    }
    // One fill for each case: the second found the preview of the first, and the answer Yes had it
    // made again.
    EXPECT_EQ(silnik.wypelnien, 2);
    zamknij(d);
}

TEST_F(FRejSprzTest, APeriodWithoutDocumentsIsTheErrorBoxWithResult2AndNoPreview)
{
    SilnikRejestrow silnik(printer);
    TfRejSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    // The fixture's documents are from December 2010, so March 2011 finds none.
    d->deOD->setDate(QDate(2011, 3, 1));
    d->deDo->setDate(QDate(2011, 3, 31));
    d->bNaEkran->click();
    EXPECT_EQ(pytania.texts, QStringList({"Błąd wydruku na ekran nr 2"}));
    EXPECT_EQ(pytania.captions, QStringList({"Błąd"}));
    EXPECT_EQ(pytania.icons, QList<Prompt::Icon>({Prompt::Critical}));
    EXPECT_TRUE(podglady.isEmpty());
    EXPECT_FALSE(d->ControlObj->PodgladGotowy);
    // The dialog is disabled during an output and has to come back also when the output fails.
    EXPECT_TRUE(d->isEnabled());
    zamknij(d);
}

TEST_F(FRejSprzTest, ClosingTheDialogAfterAnUnprintedPreviewDeletesItsFile)
{
    SilnikRejestrow silnik(printer);
    TfRejSprz *d = otworz();
    ASSERT_NE(d, nullptr);
    d->bNaEkran->click();
    // The name is copied now, because the module object that holds it is freed with the dialog.
    const QString plik = d->ControlObj->PlikPodgladu;
    ASSERT_TRUE(QFile::exists(plik));
    pytania.answer = Prompt::No; // the same file again, no new fill
    d->rbKorekty->setChecked(true);
    d->bNaEkran->click();
    // The kind was switched between the clicks, yet the answer No brings back the earlier file, so
    // there are two previews from one fill.
    EXPECT_EQ(silnik.wypelnien, 1);
    ASSERT_EQ(podglady.size(), 2);
    EXPECT_EQ(podglady[0], podglady[1]);
    QPointer<TfRejSprz> okno(d);
    // The dialog deletes itself on closing, so the host's list must forget it first or TearDown
    // would delete it a second time.
    gospodarz.okna.removeAll(d);
    d->close();
    // Deletion on close is posted as an event, and no event loop runs in the test, so it is
    // delivered by hand before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(okno.isNull());
    EXPECT_FALSE(QFile::exists(plik));
}

} // namespace
} // namespace vask::statements
