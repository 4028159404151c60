// The stock listing: the template each choice prints with, the stored
// options, the window's round trip, the screen file sent to the printer,
// the spreadsheet's query and the built-in layouts as PDF.

#include "warehouse/stockmoves/ui/fremanent.h"

#include "core/ui/scriptedprompt.h"
#include "core/ui/vxlquery.h"
#include "print/printtemp.h"
#include "print/report/dmfastreportset.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

// Scope 0 ignores the detailed flag, so both of its first rows give 118. For the other scopes a
// summary depends only on current or archival, 2 or 81, whatever the prices; a detailed listing
// has a template of its own for each mix of prices and age. Scopes 1, 3, 4 and 5 share these
// templates.
TEST(StanyMagazynoweSzablon, EachChoicePicksItsTemplate)
{
    struct Wiersz
    {
        // The initialisers below follow this order: scope, detailed, current, purchase price, sale
        // price, expected template.
        qint32 zakres;
        bool szczegolowe, aktualny, zakup, sprzedaz;
        quint16 szablon;
    };
    for (const Wiersz &w : {Wiersz{0, true, true, true, true, 118}, Wiersz{0, false, true, true, true, 118},
                            Wiersz{0, true, true, false, false, 3}, Wiersz{0, false, false, true, false, 103},
                            Wiersz{0, true, false, false, true, 116}, Wiersz{1, false, false, true, true, 81},
                            Wiersz{4, false, true, false, true, 2}, Wiersz{3, false, true, false, false, 2},
                            Wiersz{1, true, true, false, false, 1}, Wiersz{5, true, true, true, false, 100},
                            Wiersz{4, true, true, false, true, 113}, Wiersz{1, true, true, true, true, 117},
                            Wiersz{3, true, false, false, false, 80}, Wiersz{1, true, false, true, false, 102},
                            Wiersz{5, true, false, false, true, 115}, Wiersz{4, true, false, true, true, 119},
                            Wiersz{1, true, false, true, true, 119}, Wiersz{0, false, false, false, false, 82}}) {
        TRemanentOpcje o;
        o.Zakres = w.zakres;
        o.Szczegolowe = w.szczegolowe;
        o.Aktualny = w.aktualny;
        o.CenaZakupu = w.zakup;
        o.CenaSprzedazy = w.sprzedaz;
        EXPECT_EQ(SzablonRemanentu(o), w.szablon) << w.zakres << w.szczegolowe << w.aktualny << w.zakup << w.sprzedaz;
    }
}

// The text is four numbers of 8 digits, twelve of 4 and a last one of 8: 32 + 48 + 8 = 88. Its
// length and order are the stored format, so a change in either makes saved options unreadable or
// wrong.
TEST(StanyMagazynoweUstawienia, TheOptionsRoundTripThroughEightyEightHexDigits)
{
    TUstawieniaRemanentu u;
    u.ArchiwumID = 0x12AB34CD;
    u.DzialID = 7;
    // 65536 no longer fits in 16 bits, so it proves that the ids are written with all 8 digits.
    u.GrupaID = 65536;
    u.MagazynID = 11;
    u.StanMagazynowy = 1;
    u.DzialyGrupy = 4;
    // Four digits hold no sign: -1 is written as FFFF and read back as 65535. That is why the
    // expected copy below differs from u in this one field.
    u.DaneZestawienia = -1; // a group left without an item
    u.Magazyny = 1;
    u.PPN = false;
    u.CenaSprzedazy = true;
    u.IloscMniejsza = true;
    u.Limit = 250;
    const QString s = ZakodujUstawienia(u);
    EXPECT_EQ(s, QStringLiteral("12AB34CD" "00000007" "00010000" "0000000B" "0001" "0004" "FFFF" "0001"
                                "0001" "0000" "0001" "0001" "0000" "0001" "0000" "0001" "000000FA"));
    const std::optional<TUstawieniaRemanentu> z = OdkodujUstawienia(s);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->DaneZestawienia, 65535);
    TUstawieniaRemanentu oczekiwane = u;
    oczekiwane.DaneZestawienia = 65535;
    EXPECT_EQ(*z, oczekiwane);
    // Lower-case digits are read as well, although the encoder writes capitals.
    EXPECT_TRUE(OdkodujUstawienia(s.toLower()));
    // Refused are a text one digit short, one a digit too long, one with a letter outside the hex
    // digits and an empty one.
    for (const QString &zly : {s.left(87), s + QLatin1Char('0'), QString(s).replace(0, 1, QLatin1Char('G')), QString()})
        EXPECT_FALSE(OdkodujUstawienia(zly)) << zly.toStdString();
}

// Records what the printer is sent.
class ZapisDrukarki : public IPrintFactory
{
public:
    // The file is read during the call, so the record keeps what was sent even if the file changes
    // later. A file that can't be opened leaves an empty content, and the result is success either
    // way.
    bool Print(const QString &printerName, const QString &fileName, bool, int copies, const QString &title) override
    {
        QFile f(fileName);
        // Latin-1 maps each byte to one character, so toLatin1 later gives back exactly the bytes
        // of the file.
        wydruki << QStringList{fileName, title, QString::number(copies),
                               f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString()};
        (void)printerName;
        return true;
    }
    QList<QStringList> wydruki;
};

// Benzyna 95 in tank 11 (10 000 l at 6.59, bought at 5.12), coffee in the
// shop store 12 (12 packs at 45.99, bought at 30.00), tea without stock;
// groups "Kawa i herbata" and "Paliwa"; an archive of the coffee (5 packs).
class StanyMagazynoweTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // katalog doubles as the station's print folder, which lets a test put a layout file of
        // its own there.
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterStanyMagazynowePrint();
        // The print code now holds a pointer to a member of this fixture, so TearDown has to take
        // it back.
        SetPrintFactory(&drukarka);
        // Purchase prices are in hundredths, 512 and 3000. The archival row holds finished amounts
        // instead: 5 × 45.99 = 229.95 for sale and 5 × 30.00 = 150.00 for purchase.
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa) values (1, 1, 'Paliwa'), (2, 1, 'Kawa i herbata');"
                            "insert into dzialypoztow (id, aktywny, nazwa) values (3, 1, 'Sklep');"
                            "insert into miary (id, aktywny, nazwa, nazwaskr) values (31, 1, 'Litr', 'l'), (32, 1, 'Sztuka', 'szt.');"
                            "insert into pozdokprzych (id, cenajed) values (71, 512), (72, 3000);"
                            "insert into nagstanmag (id, data, typrap, rapid) values (5, '2026-05-31 22:00', 1, 40);"
                            "insert into stany (stanyid, data, naglid, ilosc, brutto, zakup, poztowid) values "
                            "(1, '2026-05-31 22:00', 5, 5, 229.95, 150.00, 22)"));
        vask::test::addWarehouse(db(), {.ID = 11, .Nazwa = "Zbiornik 1", .Typ = 2});
        vask::test::addWarehouse(db(), {.ID = 12, .Nazwa = "Sklep", .Typ = 2});
        vask::test::addGoods(db(), {.ID = 21, .Nazwa = "Benzyna 95", .IndTow = "PB95", .JednSprzedID = 31,
                                    .TypPozTow = 1, .GrupaId = 1});
        vask::test::addGoods(db(), {.ID = 22, .Nazwa = "Kawa ziarnista Arabica 1 kg", .IndTow = "KAW-001",
                                    .JednSprzedID = 32, .DzialId = 3, .GrupaId = 2});
        vask::test::addGoods(db(), {.ID = 23, .Nazwa = "Herbata czarna", .IndTow = "HER-002", .JednSprzedID = 32,
                                    .DzialId = 3, .GrupaId = 2});
        // The fuel quantity is entered as 1,000,000 and listed as 10,000 litres, a hundredth of
        // it, while the coffee's 12 below is listed as 12.
        vask::test::addBatch(db(), {.PozTowId = 21, .PozDokPrzychId = 71, .Ilosc = Currency::fromInt(1000000),
                                    .MagazynId = 11, .CenaSprzedazy = 659});
        vask::test::addBatch(db(), {.PozTowId = 22, .PozDokPrzychId = 72, .Ilosc = Currency::fromInt(12),
                                    .MagazynId = 12, .CenaSprzedazy = 4599});
    }
    void TearDown() override
    {
        // The printer is taken away while drukarka still exists.
        SetPrintFactory(nullptr);
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }
    // Options are read from and written to zapisane in the fixture, so a second window in the same
    // test finds what the first one stored. An empty text is reported as no stored options. A
    // preview only notes the file's path.
    std::unique_ptr<TfRemanent> okno()
    {
        TModRemanentSrodowisko e;
        e.PokazPodglad = [this](const QString &plik) { podglady << plik; };
        e.CzytajUstawienia = [this]() -> std::optional<QString> {
            if (zapisane.isEmpty())
                return std::nullopt;
            return zapisane;
        };
        e.ZapiszUstawienia = [this](const QString &s) { zapisane = s; };
        e.DaneAjenta = [] { return QStringLiteral("Stacja Paliw Vask Sp. z o.o.@ul. Długa 1, 00-001 Warszawa"); };
        return std::make_unique<TfRemanent>(db(), std::make_unique<TModRemanent>(std::move(e)));
    }
    // Builds the options without a window, for tests that call the listing or the printer
    // directly. The date is fixed, so the output doesn't depend on the day of the run.
    TRemanentOpcje opcje(qint32 zakres, bool zakup, bool sprzedaz)
    {
        TRemanentOpcje o;
        o.Zakres = zakres;
        o.CenaZakupu = zakup;
        o.CenaSprzedazy = sprzedaz;
        o.Sesja = db();
        o.DaneAjenta = [] { return QStringLiteral("Stacja Paliw Vask Sp. z o.o.@ul. Długa 1, 00-001 Warszawa"); };
        o.Dzisiaj = [] { return QDate(2026, 6, 10); };
        return o;
    }
    QTemporaryDir katalog;
    ZapisDrukarki drukarka;
    vask::test::ScriptedPrompt pytania;
    QStringList podglady;
    QString zapisane;
};

TEST_F(StanyMagazynoweTest, TheRowsFollowTheScopeStoreZeroStocksAndLimit)
{
    struct Przypadek
    {
        const char *nazwa;
        std::function<void(TRemanentOpcje &)> ustaw;
        const char *wiersze; // "name qty purchase sale" joined by " | "
    };
    // Benzyna is 10,000 × 5.12 = 51,200 bought and × 6.59 = 65,900 sold; the coffee is 12 × 30 =
    // 360 and 12 × 45.99 = 551.88. ZakresID is a group or department id in scopes 4 and 3, but in
    // scope 5 a mask of article kinds, here 2 | 8. The limit of 100 keeps the coffee and still
    // leaves out the tea, whose stock is zero.
    const Przypadek przypadki[] = {
        {"all by name", [](TRemanentOpcje &) {},
         "Benzyna 95 10000 51200 65900 | Kawa ziarnista Arabica 1 kg 12 360 551.88"},
        {"with zero stocks, by groups", [](TRemanentOpcje &o) { o.StanyZerowe = true; o.Zakres = 1; },
         "Herbata czarna 0 0 0 | Kawa ziarnista Arabica 1 kg 12 360 551.88 | Benzyna 95 10000 51200 65900"},
        {"one agent group", [](TRemanentOpcje &o) { o.Zakres = 4; o.ZakresID = 1; }, "Benzyna 95 10000 51200 65900"},
        {"one department", [](TRemanentOpcje &o) { o.Zakres = 3; o.ZakresID = 3; },
         "Kawa ziarnista Arabica 1 kg 12 360 551.88"},
        {"articles and services", [](TRemanentOpcje &o) { o.Zakres = 5; o.ZakresID = 2 | 8; },
         "Kawa ziarnista Arabica 1 kg 12 360 551.88"},
        {"one store", [](TRemanentOpcje &o) { o.MagazynID = 11; }, "Benzyna 95 10000 51200 65900"},
        {"below 100", [](TRemanentOpcje &o) { o.IloscMniejszaNiz = 100; }, "Kawa ziarnista Arabica 1 kg 12 360 551.88"},
        {"archival", [](TRemanentOpcje &o) { o.Aktualny = false; o.NagStanMagID = 5; },
         "Kawa ziarnista Arabica 1 kg 5 150 229.95"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Options are built anew for each case, so one case's change doesn't reach the next.
        TRemanentOpcje o = opcje(0, true, true);
        p.ustaw(o);
        QStringList l;
        // Only a whole amount loses its decimals: 65900.00 becomes 65900, and 551.88 stays.
        for (const TWierszStanu &w : CzytajStan(o))
            l << QStringLiteral("%1 %2 %3 %4").arg(w.Nazwa, w.Ilosc.toDecimalString(0), w.WartZak.toDecimalString(0),
                                                   w.WartSprz.toDecimalString(2).remove(QRegularExpression("\\.00$")));
        EXPECT_EQ(l.join(QStringLiteral(" | ")).toStdString(), p.wiersze);
    }
}

TEST_F(StanyMagazynoweTest, TheWindowStoresItsChoicesAndReadsThemBack)
{
    {
        // This window lives in a block of its own and is destroyed before the second is created,
        // so the second can know its choices only from the stored text.
        auto w = okno();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Remanent"));
        EXPECT_TRUE(w->rbAktualny->isChecked());
        EXPECT_TRUE(w->rbZakres[0]->isChecked());
        // isHidden is used because it reports an explicit hide even while the window itself isn't
        // shown; isVisible would be false for every control here.
        EXPECT_TRUE(w->cbGrupa->isHidden());
        EXPECT_TRUE(w->gbTypy->isHidden());
        EXPECT_TRUE(w->cbArchiwum->isHidden());
        EXPECT_FALSE(w->chZerowe->isHidden());
        EXPECT_TRUE(w->chObce->isHidden());
        w->rbZakres[2]->setChecked(true);
        EXPECT_FALSE(w->cbGrupa->isHidden());
        EXPECT_EQ(w->lbGrupa->text(), QStringLiteral("&Wybrana grupa ajenta"));
        // Items are chosen by text or data, not by position, so the test doesn't depend on the
        // order of the lists.
        w->cbGrupa->setCurrentIndex(w->cbGrupa->findText(QStringLiteral("Paliwa")));
        w->rbJedenMag->setChecked(true);
        w->cbMagazyn->setCurrentIndex(w->cbMagazyn->findData(11));
        w->chCenaZak->setChecked(true);
        w->chMniejsza->setChecked(true);
        w->edLimit->setText(QStringLiteral("500"));
        const TRemanentOpcje o = w->Opcje();
        // The button's index is not the scope: button 2 stands for scope 4, and ZakresID is the id
        // of the group Paliwa.
        EXPECT_EQ(o.Zakres, 4);
        EXPECT_EQ(o.ZakresID, 1);
        EXPECT_EQ(o.MagazynID, 11);
        EXPECT_EQ(o.IloscMniejszaNiz, 500);
        // Detailed, current and with the purchase price only, which is template 100 for each scope
        // other than 0.
        EXPECT_EQ(SzablonRemanentu(o), 100);
        w->AcEkran();
        ASSERT_EQ(podglady.size(), 1);
        // Showing the listing is what stores the options; until then zapisane was empty.
        EXPECT_EQ(zapisane.size(), 88);
        QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = QDir::tempPath() + QStringLiteral("/vask-stockmoves-screens");
        QDir().mkpath(folder);
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/stany_magazynowe.png")));
    }
    auto w = okno();
    EXPECT_TRUE(w->rbZakres[2]->isChecked());
    EXPECT_EQ(w->cbGrupa->currentText(), QStringLiteral("Paliwa"));
    EXPECT_TRUE(w->rbJedenMag->isChecked());
    EXPECT_EQ(w->cbMagazyn->currentData().toInt(), 11);
    EXPECT_TRUE(w->chCenaZak->isChecked());
    EXPECT_FALSE(w->chCenaSprz->isChecked());
    EXPECT_EQ(w->edLimit->text(), QStringLiteral("500"));
    // Switching to the department and back keeps each one's choice.
    w->rbZakres[3]->setChecked(true);
    EXPECT_EQ(w->lbGrupa->text(), QStringLiteral("&Wybrany dział"));
    EXPECT_EQ(w->cbGrupa->currentText(), QStringLiteral("Sklep"));
    w->rbZakres[4]->setChecked(true);
    EXPECT_FALSE(w->gbTypy->isHidden());
    w->chPPN->setChecked(false);
    // With this box unticked the mask is 1 | 2 | 8 = 11, so bit 4 is the one that went.
    EXPECT_EQ(w->Opcje().ZakresID, 1 | 2 | 8);
    w->rbArchiwalny->setChecked(true);
    EXPECT_FALSE(w->cbArchiwum->isHidden());
    EXPECT_TRUE(w->chZerowe->isHidden());
    EXPECT_EQ(w->cbArchiwum->currentText(), QStringLiteral("2026-05-31 22:00"));
    // Both numbers come from the nagstanmag row of the chosen archive: its id is 5 and its rapid
    // is 40.
    EXPECT_EQ(w->Opcje().NagStanMagID, 5);
    EXPECT_EQ(w->Opcje().RapID, 40);
    // A stored group left without an item leaves its buttons unticked.
    TUstawieniaRemanentu u = w->Ustawienia();
    // 65535 is the form in which -1 comes back from the stored text, so the window has to cope
    // with this value.
    u.DaneZestawienia = 65535;
    w->Ustaw(u);
    EXPECT_FALSE(w->rbSzczegolowe->isChecked());
    EXPECT_FALSE(w->rbZbiorcze->isChecked());
}

TEST_F(StanyMagazynoweTest, APrintAfterTheScreenSendsThePreviewedFileOnYes)
{
    auto w = okno();
    w->AcEkran();
    ASSERT_EQ(podglady.size(), 1);
    const QString plik = podglady.first();
    EXPECT_TRUE(w->Modul().PlikEkranowy());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are kept before the stock changes, to be compared with what the printer gets.
    const QByteArray ekran = f.readAll();
    f.close();
    // New stock after the screen: Yes prints what was shown, not the new data.
    exec(QStringLiteral("update pozmag set ilosc = 99 where poztowid = 22"));
    pytania.answer = Prompt::Yes;
    w->AcDrukuj();
    EXPECT_EQ(pytania.texts,
              QStringList{QStringLiteral("Czy wydrukować na drukarce plik, który wcześniej został wydrukowany na ekranie ?")});
    ASSERT_EQ(drukarka.wydruki.size(), 1);
    // The printer receives the very path that was previewed, with the title and one copy.
    EXPECT_EQ(drukarka.wydruki[0].mid(0, 3), (QStringList{plik, QStringLiteral("AktStMag"), QStringLiteral("1")}));
    EXPECT_EQ(drukarka.wydruki[0][3].toLatin1(), ekran);
    EXPECT_TRUE(w->Modul().Wydrukowany());
    // Once printed, the screen file no longer counts as waiting, so a later print would not offer
    // it again.
    EXPECT_FALSE(w->Modul().PlikEkranowy());

    // A second screen asks first; No shows the file as it is, Cancel nothing.
    w->AcEkran();
    pytania.texts.clear();
    pytania.answer = Prompt::No;
    w->AcEkran();
    pytania.answer = Prompt::Cancel;
    w->AcEkran();
    EXPECT_EQ(pytania.texts, (QStringList{QStringLiteral("Czy wygenerować nowy plik do wydruku na ekranie ?"),
                                          QStringLiteral("Czy wygenerować nowy plik do wydruku na ekranie ?")}));
    // One preview came from the first screen, one from the screen after printing and one from No,
    // which shows the existing file; Cancel added none.
    EXPECT_EQ(podglady.size(), 3);
    // No to the printer's question prints anew, with the new data.
    pytania.answer = Prompt::No;
    w->AcDrukuj();
    ASSERT_EQ(drukarka.wydruki.size(), 2);
    // A different path and the 99 pieces show that the listing was generated again, while the
    // first printout still has the old quantity.
    EXPECT_NE(drukarka.wydruki[1][0], plik);
    EXPECT_TRUE(drukarka.wydruki[1][3].contains(QStringLiteral("99,000")));
    EXPECT_FALSE(drukarka.wydruki[0][3].contains(QStringLiteral("99,000")));
}

// A station's broken layout: each output says its failure with the
// engine's code in an information box without a caption, and nothing is
// previewed or marked printed.
TEST_F(StanyMagazynoweTest, AFailedFillSaysWhereItWasGoing)
{
    // The file lies in the folder given to InitPrintManager under the name of the listing's
    // layout, and is used in place of the built-in one. It is closed before printing so that its
    // content is on the disk.
    QFile tok(katalog.filePath(QStringLiteral("AktStMag.TOK")));
    ASSERT_TRUE(tok.open(QIODevice::WriteOnly));
    tok.write("to nie jest token\r\n");
    tok.close();
    struct Przypadek
    {
        const char *poczatek;
        bool ekran;
    };
    for (const Przypadek &c : {Przypadek{"Błąd wydruku na ekran nr ", true},
                               Przypadek{"Błąd wydruku na drukarkę nr ", false}}) {
        SCOPED_TRACE(c.poczatek);
        // Each pass gets a new window and cleared prompt records, so the single message counted
        // below belongs to this output.
        auto w = okno();
        pytania.texts.clear();
        pytania.captions.clear();
        pytania.icons.clear();
        c.ekran ? w->AcEkran() : w->AcDrukuj();
        ASSERT_EQ(pytania.texts.size(), 1);
        // Only the beginning is compared, because the engine's error code follows it.
        EXPECT_TRUE(pytania.texts[0].startsWith(QString::fromUtf8(c.poczatek))) << pytania.texts[0].toStdString();
        EXPECT_EQ(pytania.captions, QStringList{QString()});
        EXPECT_EQ(pytania.icons, QList<Prompt::Icon>{Prompt::Information});
        // A failed fill must not leave a file behind that a later print would offer as already
        // shown.
        EXPECT_FALSE(w->Modul().PlikEkranowy());
        EXPECT_FALSE(w->Modul().Wydrukowany());
    }
    EXPECT_TRUE(podglady.isEmpty());
    EXPECT_TRUE(drukarka.wydruki.isEmpty());
}

TEST_F(StanyMagazynoweTest, TheSpreadsheetGetsTheListingsQuery)
{
    auto w = okno();
    // Button 3 is the department scope, and the only department, Sklep, is the one selected.
    w->rbZakres[3]->setChecked(true);
    QString sql;
    // Starting from -1 tells a query that didn't open from one that opened without rows.
    int wierszy = -1;
    // Takes the place of the spreadsheet export: it copies the SQL and runs the query while the
    // report set still exists, because nothing of the set can be read after AcExcel.
    w->Modul().Srodowisko().Zestawienie = [&](TdmFastReportSet_Dokument &set) {
        sql = set.qRaport->SQL();
        if (set.qRaport->Open())
            wierszy = set.qRaport->rowCount();
        return true;
    };
    const QString przed = zapisane;
    w->AcExcel();
    EXPECT_EQ(sql, ZapytanieStanu(w->Opcje()).Sql);
    // Only the coffee is counted; the tea is in the same department but has no stock.
    EXPECT_EQ(wierszy, 1);
    EXPECT_EQ(zapisane, przed); // the spreadsheet does not store the options
    // The global report set is gone after the export, so none is left over for the next one.
    EXPECT_EQ(dmFastReportSet_Dokument(), nullptr);
}

// Each layout as the PDF of its print file: the station, the title, the
// whole head of the columns and a whole line.
TEST_F(StanyMagazynoweTest, EachLayoutAsPdfShowsTheStationAndEveryColumnWhole)
{
    struct Przypadek
    {
        const char *plik;
        qint32 zakres;
        bool szczegolowe, zakup, sprzedaz;
        // Both are regular expressions matched against the text of the PDF. Columns are parted by
        // \\s+, so any padding will do, and a closing $ shows that no further column follows on
        // that line.
        const char *kolumny, *linia;
    };
    const Przypadek przypadki[] = {
        {"stany_117.pdf", 1, true, true, true,
         "Lp\\s+Indeks\\s+Nazwa\\s+J\\.m\\.\\s+Ilość\\s+Cena zak\\.\\s+Wart\\. zak\\.\\s+Cena sprz\\.\\s+Wart\\. sprz\\.",
         "1\\s+KAW-001\\s+Kawa ziarnista Arabica 1 kg\\s+szt\\.\\s+12,000\\s+30,00\\s+360,00\\s+45,99\\s+551,88"},
        {"stany_3.pdf", 0, true, false, false, "Lp\\s+Indeks\\s+Nazwa\\s+J\\.m\\.\\s+Ilość$",
         "1\\s+PB95\\s+Benzyna 95\\s+l\\s+10 000,000$"},
        {"stany_2.pdf", 1, false, false, false, "Lp\\s+Grupa\\s+Pozycji\\s+Wart\\. zak\\.\\s+Wart\\. sprz\\.",
         "2\\s+Paliwa\\s+1\\s+51 200,00\\s+65 900,00"},
        // The group heads and sums of the detailed listing by groups.
        {"stany_117g.pdf", 1, true, true, true, "^Grupa: Paliwa$", "^Razem grupa:\\s+51 200,00\\s+65 900,00$"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.plik);
        TRemanentOpcje o = opcje(c.zakres, c.zakup, c.sprzedaz);
        o.Szczegolowe = c.szczegolowe;
        QString prt;
        // The options go to the template as a plain pointer, so o has to live until the file is
        // filled.
        ASSERT_EQ(TemplatePrinter()->PrintToFile(SzablonRemanentu(o), &o, prt, QStringLiteral("brak")), 0)
            << TemplatePrinter()->LastError().toStdString();
        const QString pdf = katalog.filePath(QString::fromLatin1(c.plik));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        const QString kopia = qEnvironmentVariable("VASK_SHOTS");
        if (!kopia.isEmpty()) {
            // QFile::copy doesn't overwrite an existing file, so the copy of an earlier run is
            // removed first. Without VASK_SHOTS nothing is copied.
            QFile::remove(kopia + QLatin1Char('/') + QLatin1String(c.plik));
            QFile::copy(pdf, kopia + QLatin1Char('/') + QLatin1String(c.plik));
        }
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        // No-break spaces become ordinary ones, so that a literal space in the patterns, as in 10
        // 000,000, can match them.
        const QString tekst = QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x00A0), QLatin1Char(' '));
        EXPECT_TRUE(tekst.contains(QStringLiteral("Stacja Paliw Vask Sp. z o.o."))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("ul. Długa 1, 00-001 Warszawa"))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("AKTUALNY STAN MAGAZYNOWY"))) << tekst.toStdString();
        // With this option ^ and $ match at each line of the text instead of only at its beginning
        // and end.
        const QRegularExpression::PatternOption wiele = QRegularExpression::MultilineOption;
        EXPECT_TRUE(tekst.contains(QRegularExpression(QString::fromUtf8(c.kolumny), wiele))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QRegularExpression(QString::fromUtf8(c.linia), wiele))) << tekst.toStdString();
    }
}

} // namespace
} // namespace vask::warehouse
