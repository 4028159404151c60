// The fleet terminal's table import on a throwaway database with its
// folders in a temporary directory: each kind of file loaded, refused,
// archived, deleted or left waiting, files cut short, the terminal update,
// and the import run by the after-login object inside its context.

#include "fleet/importpsk.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/sql/sqlquery.h"
#include "support/manualclock.h"

#include "flotatest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::fleet {
namespace {

// Stands in for the payment terminal: it records the folder and version it is handed and answers
// with codes the test can set. Both codes start as kGotowe, so a test changes only the step that
// is to fail.
class FakeTerminal : public ITerminalPSK
{
public:
    int PobierzTablice(const QString &folder) override
    {
        folderPobrania = folder;
        return pobierz;
    }
    int AktywujWersje(int wersja) override
    {
        aktywowana = wersja;
        return aktywuj;
    }
    QString TekstBledu() const override { return QStringLiteral("Terminal zajęty"); }
    int pobierz = kGotowe, aktywuj = kGotowe, aktywowana = 0;
    QString folderPobrania;
};

// A product-group record of 48 characters.
QString grupa(int nr, const char *od, const char *do_, const char *opis, int punkty)
{
    // The widths are 3 + 8 + 8 + 24 + 5 = 48. Group 2 from 15022026 to 30062026, "Myjnia", 250
    // points, becomes "002", the two dates as ddMMyyyy, the name padded with blanks to 24
    // characters, and "00250". A longer name or number would widen the record and shift what
    // follows, as nothing is cut here.
    return QStringLiteral("%1%2%3%4%5").arg(nr, 3, 10, QLatin1Char('0')).arg(QLatin1String(od), QLatin1String(do_))
        .arg(QString::fromLatin1(opis).leftJustified(24, u' ')).arg(punkty, 5, 10, QLatin1Char('0'));
}

// Holds all that the import reaches through its context: registry, clock, waiting and, where a
// test sets it, the terminal. The context keeps plain pointers to members of the fixture, so it
// must not be used after the test ends.
class ImportPSKTest : public test::FleetTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the registry objects below are built on db().
        FleetTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        for (const char *d : {"sap", "imp", "arch"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QLatin1String(d)));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The workstation's key is created before the second accessor takes it as its default
        // path.
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("KASA1")));
        stacja = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(stacja->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\KASA1"), false));
        global->WriteString(QStringLiteral("SAP"), QStringLiteral("SAPDir"), dir.filePath(QStringLiteral("sap")));
        global->WriteString(QStringLiteral("SAP"), QStringLiteral("SAPDirImport"), dir.filePath(QStringLiteral("imp")));
        // Only the archive folder is stored with a closing slash. The other two are stored without
        // one, so the import has to cope with both forms.
        global->WriteString(QStringLiteral("SAP"), QStringLiteral("SAPDirArch"), dir.filePath(QStringLiteral("arch")) + QLatin1Char('/'));
        // Product-group files carry the station and the version in their names: 00070003.pgs is
        // for station 7, version 3.
        global->WriteString(QStringLiteral("SAP"), QStringLiteral("NrStacji"), QStringLiteral("7"));
        k.db = db();
        k.global = global.get();
        k.stacja = stacja.get();
        k.clock = &clock;
        // Waiting only adds up the milliseconds, so a test can check the delay without sleeping
        // through it.
        k.czekaj = [this](int ms) { czekano += ms; };
    }
    // Writes the lines in Windows-1250, each closed with CR LF, the last one too. An existing file
    // is overwritten, which lets the loops below use one name again and again.
    void plik(const QString &nazwa, const QStringList &linie)
    {
        QFile f(dir.filePath(QStringLiteral("imp/") + nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &l : linie)
            f.write(encodeCodePage(l, CodePage::Windows1250) + "\r\n");
    }
    bool jest(const QString &sciezka) { return QFile::exists(dir.filePath(sciezka)); }
    // The table name goes into the SQL text as it is, so pass only literals.
    int wiersze(const char *tabela)
    {
        return db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from ") + QLatin1String(tabela))->toInt();
    }
    // Each call builds a new import object and reads the settings before the files. What one run
    // leaves for the next therefore goes through the registry, the tables and the folders, not
    // through the object.
    void importuj()
    {
        TImportPSK imp(k);
        imp.CzytajUstawieniaPSK();
        imp.ImportujPlikiPSK();
    }
    // A bank file that passes all checks: version 17, dated before the fixture's clock. The
    // footer's number counts every line with the header and the footer itself, here 1 + 2 + 1 + 1
    // = 5, so a test that adds or drops a line must change it too. The second range leaves its end
    // empty on purpose.
    QStringList dobryBank() const
    {
        return {QStringLiteral("0;BANK;1;17;20260301"), QStringLiteral("1;4000;4999;5900000000001;2;1;10;w dół"),
                QStringLiteral("1;5100;;5900000000002;3;2;5;w górę"), QStringLiteral("2;komentarz"), QStringLiteral("9;5")};
    }
    QTemporaryDir dir;
    std::unique_ptr<TRegAccess> global, stacja;
    // The tests' dates are chosen around this moment: 20260305 is today, 20260306 is still to
    // come.
    vask::test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 0))};
    TKontekstImportuPSK k;
    FakeTerminal terminal;
    int czekano = 0;
};

TEST_F(ImportPSKTest, AProductGroupFileForAnotherStationIsArchivedNotLoaded)
{
    plik(QStringLiteral("00120003.pgs"), {QStringLiteral("PG  001"), grupa(1, "01012026", "31122026", "Paliwa", 10)});
    // The temporary QFile creates an empty file and closes it at the end of the statement, so the
    // archive already holds this name when the import runs.
    QFile(dir.filePath(QStringLiteral("arch/00120003.pgs"))).open(QIODevice::WriteOnly);
    importuj();
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.captions[0], QStringLiteral("Błąd terminala EFTPOS"));
    EXPECT_EQ(prompt.texts[0], QStringLiteral("Odebrany plik 00120003.pgs jest przeznaczony dla stacji o numerze 12. "
                                              "Plik nie będzie importowany!"));
    EXPECT_EQ(wiersze("grprodkki"), 0);
    // Moved as it is: an archived file of that name is not removed first,
    // so the move fails and the file is deleted.
    EXPECT_FALSE(jest(QStringLiteral("imp/00120003.pgs")));
}

TEST_F(ImportPSKTest, ProductGroupsLoadOnlyANewerVersionAndOnlyUnderAPGHeader)
{
    // The stored version equals the one in the file name, and equal is not newer: the file is
    // deleted without being loaded or archived.
    global->WriteInteger(QStringLiteral("FlotaPSK"), QStringLiteral("verGrProd"), 3);
    plik(QStringLiteral("00070003.pgs"), {QStringLiteral("PG  001"), grupa(1, "01012026", "31122026", "Paliwa", 10)});
    importuj();
    EXPECT_FALSE(jest(QStringLiteral("imp/00070003.pgs")));
    EXPECT_FALSE(jest(QStringLiteral("arch/00070003.pgs")));
    EXPECT_EQ(wiersze("grprodkki"), 0);

    // The row 99 shows whether the table was touched. Version 4 is newer and gets past the version
    // check, but under the XX header no record is taken: the old row goes, nothing replaces it,
    // and the file is still archived.
    exec(QStringLiteral("insert into grprodkki (nrgrupy) values (99)"));
    plik(QStringLiteral("00070004.pgs"), {QStringLiteral("XX  001"), grupa(1, "01012026", "31122026", "Paliwa", 10)});
    importuj();
    EXPECT_EQ(wiersze("grprodkki"), 0);
    EXPECT_TRUE(jest(QStringLiteral("arch/00070004.pgs")));

    // The terminal is connected only now, so the folder, the delay and the version checked below
    // come from the third file alone.
    k.terminal = &terminal;
    // The last line is shorter than 48 characters. It gives no record and no message, and the two
    // whole records before it still load.
    plik(QStringLiteral("00070005.pgs"), {QStringLiteral("PG  002"), grupa(1, "01012026", "31122026", "Paliwa", 10),
                                          grupa(2, "15022026", "30062026", "Myjnia", 250), QStringLiteral("krótki")});
    importuj();
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(u'\n').toStdString();
    db::SqlQuery q(db(), QStringLiteral("select nrgrupy, datapocz, datakoniec, opis, punkty from grprodkki order by nrgrupy"));
    q.run();
    ASSERT_TRUE(q.next());
    // The second row is the one checked, because its day and month cannot be swapped unnoticed:
    // 15022026 has to become 15 February 2026.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(QStringLiteral("nrgrupy")), 2);
    EXPECT_EQ(q.dateTime(QStringLiteral("datapocz")).date(), QDate(2026, 2, 15));
    EXPECT_EQ(q.dateTime(QStringLiteral("datakoniec")).date(), QDate(2026, 6, 30));
    EXPECT_EQ(q.text(QStringLiteral("opis")), QStringLiteral("Myjnia"));
    EXPECT_EQ(q.integer(QStringLiteral("punkty")), 250);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(global->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("verGrProd"), 0), 5);
    // The terminal took the tables from SAPDir, was given 10 seconds and the version.
    EXPECT_EQ(terminal.folderPobrania, dir.filePath(QStringLiteral("sap")) + QLatin1Char('/'));
    EXPECT_EQ(czekano, 10000);
    EXPECT_EQ(terminal.aktywowana, 5);
    // The version is kept in two places: under the global key for the loaded tables, and under the
    // workstation for what its terminal has activated.
    EXPECT_EQ(stacja->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("verGrProd"), 0), 5);
    EXPECT_TRUE(jest(QStringLiteral("arch/00070005.pgs")));
}

TEST_F(ImportPSKTest, AProductGroupFileCutAnywhereLoadsOnlyItsWholeRecords)
{
    const QStringList linie{QStringLiteral("PG  003"), grupa(1, "01012026", "31122026", "Paliwa", 10),
                            grupa(2, "15022026", "30062026", "Myjnia", 250), grupa(3, "01032026", "31032026", "Sklep", 5)};
    const QString calosc = linie.join(QStringLiteral("\r\n"));
    // The version has to rise with every cut, as a file that is not newer than the stored one
    // would be deleted unread. The first name is 00070011.pgs.
    int wersja = 10;
    for (qsizetype ciecie = 0; ciecie <= calosc.size(); ciecie += 7) {
        SCOPED_TRACE(ciecie);
        const QString nazwa = QStringLiteral("0007%1.pgs").arg(++wersja, 4, 10, QLatin1Char('0'));
        QFile f(dir.filePath(QStringLiteral("imp/") + nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(calosc.left(ciecie).toLatin1());
        // Closing flushes the buffered bytes, so that the import reads the whole of the cut text.
        f.close();
        importuj();
        // Whole records before the cut, and never a part of one.
        qsizetype cale = 0;
        const QStringList wczytane = calosc.left(ciecie).split(QStringLiteral("\r\n"));
        // The expected count is worked out from the text itself: a header of at least 7
        // characters, then records up to the first one under 48. A cut at 63 keeps the header, the
        // first record and 4 characters of the second, so one row is expected.
        if (!wczytane.isEmpty() && wczytane[0].size() >= 7)
            for (qsizetype i = 1; i < wczytane.size() && wczytane[i].size() >= 48; ++i)
                ++cale;
        // An exact count is right here because each load replaces the rows of the one before. If
        // they piled up, the count would be too high from the second file with a whole record on.
        EXPECT_EQ(wiersze("grprodkki"), cale);
        EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(u'\n').toStdString();
    }
}

TEST_F(ImportPSKTest, ProductsLoadWithTheirGroupAndABadEanRollsBack)
{
    // The number after the comma is the group: 001 is stored as 1, while an unreadable group and a
    // missing one both become 0 and the product is kept.
    plik(QStringLiteral("prod0002.pds"), {QStringLiteral("5900000000001,001"), QStringLiteral("5900000000002,abc"),
                                          QStringLiteral("5900000000003")});
    importuj();
    db::SqlQuery q(db(), QStringLiteral("select ean, nrgrupy from prodkki order by ean"));
    q.run();
    QStringList r;
    while (q.next())
        r << q.text(0) + QLatin1Char('=') + q.text(1);
    EXPECT_EQ(r, (QStringList{"5900000000001=1", "5900000000002=0", "5900000000003=0"}));
    EXPECT_EQ(global->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("verProdGr"), 0), 2);
    EXPECT_TRUE(jest(QStringLiteral("arch/prod0002.pds")));

    // The first line is good and the second has an EAN of more than 13 characters, so the failure
    // comes after a record that could have been loaded.
    plik(QStringLiteral("prod0003.pds"), {QStringLiteral("5900000000009,001"), QStringLiteral("59000000000010000,002")});
    importuj();
    // A failed file leaves no trace: the three earlier products stay, the good first line is not
    // added, the stored version remains 2, and the file stays in the import folder, where a later
    // run can find it again.
    EXPECT_EQ(wiersze("prodkki"), 3);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("linia 2"))) << prompt.texts[0].toStdString();
    EXPECT_TRUE(jest(QStringLiteral("imp/prod0003.pds")));
    EXPECT_EQ(global->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("verProdGr"), 0), 2);
}

TEST_F(ImportPSKTest, AFleetGroupFileDatedTodayWaitsAndAnOlderOneLoads)
{
    // The header's date is the clock's own day, and that is not old enough. Only the clock moves
    // before the second run, so the date alone decides between waiting and loading.
    plik(QStringLiteral("fltconf1.zrt"), {QStringLiteral("20260305 konfiguracja"), QStringLiteral("1;0;5900000000001;250")});
    importuj();
    EXPECT_EQ(wiersze("grupflot"), 0);
    EXPECT_TRUE(jest(QStringLiteral("imp/fltconf1.zrt")));

    clock.setNow(QDate(2026, 3, 6), QTime(9, 0));
    importuj();
    db::SqlQuery q(db(), QStringLiteral("select kodgrupy, wymaganynrrej, ean, rabat from grupflot"));
    q.run();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(QStringLiteral("rabat")), 250);
    EXPECT_EQ(q.text(QStringLiteral("ean")), QStringLiteral("5900000000001"));
    EXPECT_FALSE(jest(QStringLiteral("imp/fltconf1.zrt")));
    EXPECT_TRUE(jest(QStringLiteral("arch/fltconf1.zrt")));
}

TEST_F(ImportPSKTest, BankFilesAreCheckedHeadAndFootAndLoadedWhenDue)
{
    // Each file breaks one rule, so its message shows which check refused it. The footer "9;2" is
    // right for the two-line file with the bad header, but wrong for the last one, which has three
    // lines.
    const struct
    {
        const char *why;
        QStringList linie;
        QString komunikat;
    } odrzucone[] = {
        {"too short", {QStringLiteral("0;BANK;1;17;20260301")}, QStringLiteral("Plik bank1.zrt jest zbyt krótki!")},
        {"header without BANK", {QStringLiteral("0;BANQ;1;17;20260301"), QStringLiteral("9;2")},
         QStringLiteral("Plik bank1.zrt posiada nieprawidłowy nagłówek o treści \"0;BANQ;1;17;20260301\"!")},
        {"footer one line short", {QStringLiteral("0;BANK;1;17;20260301"), QStringLiteral("1;4000;4999;59;2;1;10;x"),
                                   QStringLiteral("9;2")},
         QStringLiteral("Plik bank1.zrt posiada nieprawidłową stopkę o treści \"9;2\"!")},
    };
    for (const auto &c : odrzucone) {
        SCOPED_TRACE(c.why);
        // The prompt gathers texts for the whole test, so they are cleared to count only this
        // file's message.
        prompt.texts.clear();
        plik(QStringLiteral("bank1.zrt"), c.linie);
        importuj();
        ASSERT_EQ(prompt.texts.size(), 1);
        EXPECT_EQ(prompt.texts[0], c.komunikat);
        // A refused file is removed from the import folder, unlike one that only waits for its
        // date.
        EXPECT_FALSE(jest(QStringLiteral("imp/bank1.zrt")));
    }
    prompt.texts.clear();

    // Dated later than now: waits.
    QStringList pozniej = dobryBank();
    // Only the date differs from the good file, one day after the clock. No message may appear for
    // it: the check for empty texts after the next load covers this run too.
    pozniej[0] = QStringLiteral("0;BANK;1;17;20260306");
    plik(QStringLiteral("bank1.zrt"), pozniej);
    importuj();
    EXPECT_TRUE(jest(QStringLiteral("imp/bank1.zrt")));
    EXPECT_EQ(wiersze("bankkki"), 0);

    plik(QStringLiteral("bank1.zrt"), dobryBank());
    importuj();
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(u'\n').toStdString();
    // The prefixes are read as text so that they compare with the digits in the file. Two rows are
    // expected from five lines, as the header, the comment line and the footer give none.
    db::SqlQuery q(db(), QStringLiteral("select prefixod::text, prefixdo::text, ean, grupaprod, dzielnik, iloscpunktow, "
                                        "sposobzaokraglania from bankkki order by prefixod"));
    q.run();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(1), QStringLiteral("4999"));
    EXPECT_EQ(q.text(6), QStringLiteral("w dół"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(1), QStringLiteral("5100"));   // an empty end takes the start
    EXPECT_EQ(q.integer(QStringLiteral("iloscpunktow")), 5);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(global->ReadString(QStringLiteral("FlotaPSK\\BankKKI"), QStringLiteral("ver"), QString()), QStringLiteral("17"));
    EXPECT_FALSE(jest(QStringLiteral("imp/bank1.zrt")));

    // The stored version again: deleted unread.
    exec(QStringLiteral("delete from bankkki"));
    // The file has another name but the same header, so it is the version 17 inside that marks it
    // as already loaded. The table was emptied first to make a second load visible.
    plik(QStringLiteral("bank2.zrt"), dobryBank());
    importuj();
    EXPECT_FALSE(jest(QStringLiteral("imp/bank2.zrt")));
    EXPECT_EQ(wiersze("bankkki"), 0);
}

TEST_F(ImportPSKTest, ABankFileCutAtAnyLineIsRefused)
{
    const QStringList dobry = dobryBank();
    // One line is too short to be a bank file. With two to four lines the last one is a range or a
    // comment where the footer should be.
    for (qsizetype n = 1; n < dobry.size(); ++n) {
        SCOPED_TRACE(n);
        prompt.texts.clear();
        plik(QStringLiteral("bank1.zrt"), dobry.mid(0, n));
        importuj();
        // A refusal must not store the version. If it did, the next cut, which also carries
        // version 17, would be dropped without a message and this count would be 0.
        EXPECT_EQ(prompt.texts.size(), 1);
        EXPECT_EQ(wiersze("bankkki"), 0);
        EXPECT_FALSE(jest(QStringLiteral("imp/bank1.zrt")));
    }
}

TEST_F(ImportPSKTest, TheTerminalsRefusalIsShownAndWithoutATerminalNothingIsSent)
{
    k.terminal = &terminal;
    // Fetching the tables still succeeds and only the activation fails, so the terminal's own
    // error text has to be shown.
    terminal.aktywuj = 3;
    QStringList info;
    k.pokazInfo = [&info](const QString &t) { info << t; };
    k.zamknijInfo = [&info] { info << QStringLiteral("zamknięte"); };
    TImportPSK imp(k);
    imp.CzytajUstawieniaPSK();
    imp.AktualizujTerminalPSK(8);
    // The information is closed after a refusal too, or it would stay on the screen.
    EXPECT_EQ(info, (QStringList{"Aktualizacja tablic PSK w terminalu...", "zamknięte"}));
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], QStringLiteral("Terminal zajęty"));
    // The version is stored for the workstation only after the terminal has accepted it, so the
    // default 0 comes back.
    EXPECT_EQ(stacja->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("verGrProd"), 0), 0);

    // The context is changed after imp was built. The checks hold only if imp looks at the context
    // when it is called and keeps no copy of the terminal pointer.
    k.terminal = nullptr;
    info.clear();
    imp.AktualizujTerminalPSK(9);
    EXPECT_TRUE(info.isEmpty());
    EXPECT_EQ(stacja->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("verGrProd"), 0), 0);
}

TEST_F(ImportPSKTest, TheAfterLoginObjectImportsOnlyInsideItsContext)
{
    plik(QStringLiteral("prod0002.pds"), {QStringLiteral("5900000000001,001")});
    TImportOnUserLogin o;
    // Without a context the call does nothing and leaves the file in place, so the second call can
    // load that same file.
    o.AfterUserLogin();
    EXPECT_EQ(wiersze("prodkki"), 0);
    SetKontekstImportuPSK(&k);
    o.AfterUserLogin();
    // The pointer outlives this test unless it is cleared, while k goes away with the fixture.
    SetKontekstImportuPSK(nullptr);
    EXPECT_EQ(wiersze("prodkki"), 1);
}

} // namespace
} // namespace vask::fleet
