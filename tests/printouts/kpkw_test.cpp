// The cash documents' printouts through their built-in templates compared
// with their expected text: a KP in złoty (39), a KW in złoty and euro (52),
// the same KW on the fiscal printer's paper (211), the transfer form (83);
// then the single fields: the card KP's title, the fleet seller, the owner's
// tables, a form without positions, a missing document, a station's own file.

#include "printouts/kpkw.h"

#include "cash/ckpkw.h"
#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/moduleregistration.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {

// Declared outside the unnamed namespace below; inside it the name would mean a separate function
// local to this file, and the link would fail.
ModuleRegistration KPKWPrintModule();

namespace {

// Reads an expected printout and decodes it from Windows-1250, as print() does with the real
// output. A file that cannot be opened gives an empty string, which then fails the comparison with
// a printed text.
QString kpkwOczekiwany(const char *nazwa)
{
    QFile f(QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + QString::fromLatin1(nazwa));
    return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
}

// Fixture that sets up the program-wide state the cash printouts read: settings, database manager,
// session and clock. The print() helpers run a whole template into a file, while pole() asks the
// print source for one field without a template. TearDown has to undo each global, since some
// point at members of this object.
class KPKWWydrukTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The plain pointer is taken before ownership moves away in the next line; it serves the
        // tests until TearDown replaces the global object.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        // The names and numbers the layouts print: the agent, the owner (CPN), the fleet operator,
        // the town and the transfer's recipient. The expected files contain these texts, so a
        // change here changes them too.
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Kos"}, std::tuple{"Ajent", "Adres", "Polna 3, 30-001 Kraków"},
              std::tuple{"Ajent", "NIP", "123-456-78-90"}, std::tuple{"CPN", "Nazwa", "Paliwa SA"},
              std::tuple{"CPN", "NIP", "999-888-77-66"}, std::tuple{"FlotaVeloxDane", "FlotaNazwa", "Flota Operator"},
              std::tuple{"Dokumenty", "Miasto", "Kraków"},
              std::tuple{"Dokumenty\\KWKP", "PrzelewOdbiorcaNazwa1", "Urząd Skarbowy"},
              std::tuple{"Dokumenty\\KWKP", "PrzelewOdbiorcaNazwa2", "ul. Długa 1"},
              std::tuple{"Dokumenty\\KWKP", "PrzelewOdbiorcaNazwa3", "31-100 Kraków"},
              std::tuple{"Dokumenty\\KWKP", "PrzelewOdbiorcaNrRachunku", "12 1020 2892 0000 5102 0000 1234"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        // The owner's seller block is read through the configuration object.
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        // The template directory starts empty, so the built-in layouts are used until a test
        // writes its own file there.
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        SetKPKWSession(db());
        // A fixed time keeps anything printed from the clock equal to the expected files on every
        // run.
        SetKPKWClock(&clock);
        DodajWzorceKPKW(factory);

        // The positions add up to their headers: 3450 + 120000 = 123450 for KP 10, and 2000 +
        // 43215 = 45215 for KW 20, where 100 EUR x 4.3215 = 432.15. The currency row is tied to
        // position 4 through pozdokid.
        exec(QStringLiteral(
            "insert into kasa (id, nazwa) values (1, 'Kasa główna');"
            "insert into uzytkownik (id, imie, nazwisko) values (4, 'Anna', 'Nowak');"
            "insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch) values (1, 'Euro', 'EUR', 4.3, 4.4);"
            // KP 10: two złoty positions.
            "insert into nagldokkasa (id, nrdok, typdok, data, kontrahid, kontrahnazwa, nip, kodpoczt, miejscowosc, "
            "ulicanumer, uzytkownikid, standok, kwotarazem, odbiorcadok, rodzajtransakcji, kasaid) values "
            "(10, 'KP/5/2026', 9, '2026-03-05 10:00', 0, 'Transport Kos', '5260250274', '30-001', 'Kraków', "
            "'Polna 3', 4, 0, 123450, 'Jan Kos', 'K', 1),"
            // KW 20: a złoty position and one of 100 EUR at 4.3215, left out of the till's cash.
            "(20, 'KW/7/2026', 8, '2026-03-06 11:30', 0, 'Hurtownia Lis', '7770001122', '31-200', 'Kraków', "
            "'Krótka 8', 4, 1, 45215, '', 'I', 1),"
            // KW 30: the transfer's document, without positions.
            "(30, 'KW/8/2026', 8, '2026-03-06 12:00', 0, 'Urząd', '', '', '', '', 4, 0, 123450, '', 'I', 1);"
            "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values "
            "(1, 10, 'Kaucja za butlę', 3450), (2, 10, 'Wpłata utargu z dnia 04.03.2026', 120000),"
            "(3, 20, 'Zwrot kaucji', 2000), (4, 20, 'Zakup waluty', 43215);"
            "insert into walutarozch (walutarozchid, data, walutaid, kurs, ilosc, kasaid, dokid, typdokid, pozdokid) "
            "values (1, '2026-03-06 11:30', 1, 4.3215, 100, 1, 20, 59, 4)"));
    }
    // GoogleTest calls this even when SetUp stopped at a fatal assertion. The globals are cleared
    // while the clock and manager they point at still exist, and the base class comes last because
    // it owns the database.
    void TearDown() override
    {
        SetKPKWSession(QSqlDatabase());
        SetKPKWClock(nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // Returns the printer's code and hands the text back through the last parameter, so a test can
    // also examine a refused print.
    int print(quint16 id, cash::TParamWydrukuKPKW p, QString &text)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // Removes the previous output, so that a print that writes nothing gives an empty text and
        // not the last document's.
        QFile::remove(file);
        const int kod = printer.PrintToFile(id, &p, file, QString());
        QFile f(file);
        text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return kod;
    }
    // For prints that must succeed: expects code 0 and reads the station's tables, on 57 mm paper
    // unless told otherwise.
    QString print(quint16 id, qint32 dok, qint32 szerokosc = 57)
    {
        QString text;
        EXPECT_EQ(print(id, cash::TParamWydrukuKPKW{dok, true, szerokosc}, text), 0) << printer.LastError().toStdString();
        return text;
    }
    // Makes a new print source on each call, so changes to rows or settings between two calls are
    // seen. Refused parameters give "<brak>", which no test expects; stacja false reads the
    // owner's tables.
    QString pole(qint32 dok, int nr, bool stacja = true)
    {
        TPrintSourceKPKW s(cash::WydrukKPKW, &printer);
        cash::TParamWydrukuKPKW p{dok, stacja, 57};
        if (!s.SetParams(&p))
            return QStringLiteral("<brak>");
        s.Open();
        const QString t = s.TekstPola(nr);
        s.Close();
        return t;
    }

    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    // Must stay declared before the printer, which keeps its address: members are destroyed in
    // reverse order, so the printer goes first.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    test::ManualClock clock{QDateTime(QDate(2026, 3, 6), QTime(12, 0))};
};

TEST_F(KPKWWydrukTest, EachLayoutPrintsItsDocumentAsExpected)
{
    struct Przypadek
    {
        quint16 id;
        qint32 dok;
        qint32 szerokosc;
        const char *plik;
    };
    // Złoty only: blocks 1000 and 1001; złoty and euro: 1000, 2000 and 3000
    // with the KW's "left out of the cash" line.
    for (const Przypadek &c : {Przypadek{cash::WydrukKPKW, 10, 57, "kpkw_39_kp_zlote.prt"},
                               Przypadek{cash::WydrukKPKW6, 20, 57, "kpkw_52_kw_zlote_i_euro.prt"},
                               Przypadek{cash::WydrukKPKW, 20, 57, "kpkw_39_kw_zlote_i_euro.prt"},
                               Przypadek{cash::WydrukKWKPNaFiskalnej, 20, 57, "kpkw_211_57_kw_zlote_i_euro.prt"},
                               Przypadek{cash::WydrukKWKPNaFiskalnej, 10, 80, "kpkw_211_80_kp_zlote.prt"},
                               Przypadek{cash::WydrukPrzelew, 30, 57, "przelew_83.prt"}}) {
        // Names the expected file in a failure message, since all layouts share the one comparison
        // below.
        SCOPED_TRACE(c.plik);
        const QString wynik = print(c.id, c.dok, c.szerokosc);
        EXPECT_EQ(wynik, kpkwOczekiwany(c.plik)) << wynik.toStdString();
    }
}

TEST_F(KPKWWydrukTest, TheFiscalLayoutsKeepToTheirPaperWidth)
{
    // Pairs of paper width and the greatest number of characters in a line.
    for (const auto &[szer, kolumny] : {std::pair{57, 40}, std::pair{80, 56}}) {
        const QString wynik = print(cash::WydrukKWKPNaFiskalnej, 20, szer);
        // An empty text would split into one empty line and pass the width check without anything
        // having been printed.
        ASSERT_FALSE(wynik.isEmpty());
        for (const QString &linia : wynik.split(QStringLiteral("\r\n")))
            EXPECT_LE(linia.size(), kolumny) << szer << ": " << linia.toStdString();
    }
}

TEST_F(KPKWWydrukTest, ACardKpIsTitledByTheSettingAndSaysItWasPaidByCard)
{
    exec(QStringLiteral("update nagldokkasa set rodzajtransakcji = 'Z' where id = 10"));
    EXPECT_EQ(pole(10, 30), QStringLiteral("KASA PRZYJMIE NR KP/5/2026"));
    EXPECT_EQ(pole(10, 220), QStringLiteral("Zapłacono kartą"));
    // The setting replaces only the words of the title; the document number is still added after
    // it.
    ASSERT_TRUE(global->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("KPKartaNazwa"), QStringLiteral("WPŁATA KARTĄ")));
    EXPECT_EQ(pole(10, 30), QStringLiteral("WPŁATA KARTĄ NR KP/5/2026"));
    // A KW of kind "Z" keeps its own title.
    exec(QStringLiteral("update nagldokkasa set rodzajtransakcji = 'Z' where id = 20"));
    // The setting applies to a KP alone, while the "paid by card" line depends on the kind "Z" for
    // both documents.
    EXPECT_EQ(pole(20, 30), QStringLiteral("KASA WYDA NR KW/7/2026"));
    EXPECT_EQ(pole(20, 220), QStringLiteral("Zapłacono kartą"));
}

TEST_F(KPKWWydrukTest, TheSellerIsTheAgentTheOwnerOrTheFleetOperator)
{
    // Including the "@" that follows the name makes the check cover the whole name and not just
    // its beginning.
    EXPECT_TRUE(pole(10, 10).startsWith(QStringLiteral("Stacja Kos@"))) << pole(10, 10).toStdString();
    // The state value alone moves the seller from the agent to the fleet operator; the rest of the
    // document is unchanged.
    exec(QStringLiteral("update nagldokkasa set standok = 131072 where id = 10"));
    EXPECT_TRUE(pole(10, 10).startsWith(QStringLiteral("Flota Operator@"))) << pole(10, 10).toStdString();
    // The owner's document comes from the owner's tables with the owner's block.
    exec(QStringLiteral("insert into nagldokkasacpn select * from nagldokkasa where id = 20;"
                        "update nagldokkasacpn set nrdok = 'KW/1/2026/C', standok = 0;"
                        "insert into pozdokkasacpn (id, nagldokid, nazwa, kwota) values (9, 20, 'Prowizja', 5000)"));
    EXPECT_EQ(pole(20, 30, false), QStringLiteral("KASA WYDA NR KW/1/2026/C"));
    EXPECT_TRUE(pole(20, 10, false).startsWith(QStringLiteral("Paliwa SA@"))) << pole(20, 10, false).toStdString();
    // The amount of the owner's single position, 5000. The copied header still has the total
    // 45215, so this field comes from the position.
    EXPECT_EQ(pole(20, 200, false), QStringLiteral("50,00"));
}

TEST_F(KPKWWydrukTest, TheTransferFormWithoutPositionsHasAnEmptyTitle)
{
    TPrintSourcePrzelew s(cash::WydrukPrzelew, &printer);
    cash::TParamWydrukuKPKW p{30, true, 57};
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    // The header's total of 123450 is printed even though the document has no positions; the
    // asterisks enclose the amount.
    EXPECT_EQ(s.TekstPola(110), QStringLiteral("**1234,50**"));
    EXPECT_EQ(s.TekstPola(111), QStringLiteral("**1234,50**"));
    EXPECT_EQ(s.TekstPola(310), QString());
    EXPECT_EQ(s.TekstPola(311), QString());
    s.Close();
    cash::TParamWydrukuKPKW p20{20, true, 57};
    // The same source takes another document once it is closed, and nothing of document 30 may
    // remain in its fields.
    ASSERT_TRUE(s.SetParams(&p20));
    s.Open();
    // The title joins the names of the document's positions with "; ".
    EXPECT_EQ(s.TekstPola(310), QStringLiteral("Zwrot kaucji; Zakup waluty"));
    // The header's 45215 in words: 452 zł and 15 gr.
    EXPECT_EQ(s.TekstPola(130), QStringLiteral("czterysta pięćdziesiąt dwa zł piętnaście gr"));
    s.Close();
}

TEST_F(KPKWWydrukTest, AMissingDocumentIsRefusedAndAStationsOwnFileWins)
{
    QString text;
    // No document has the id 999. The code is -3 and no output file is left behind, hence the
    // empty text.
    EXPECT_EQ(print(cash::WydrukKPKW6, cash::TParamWydrukuKPKW{999, true, 57}, text), -3);
    EXPECT_TRUE(text.isEmpty());

    // The .IMA file is the layout with the field's number in braces, and the .TOK file names the
    // field it uses. Both need the layout's base name, KPKW6, to take the place of the built-in
    // one.
    for (const auto &[nazwa, tresc] : {std::pair{"KPKW6.IMA", "Własny {30}\r\n"}, std::pair{"KPKW6.TOK", "F 30\r\n"}}) {
        QFile f(dir.filePath(QString::fromLatin1(nazwa)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written in Windows-1250 because the output is decoded that way; the "ł" would come out
        // wrong in UTF-8. The file is closed at the end of each pass, before the print reads it.
        f.write(encodeCodePage(QString::fromUtf8(tresc), CodePage::Windows1250));
    }
    // Field 30 is replaced by the title, and the text around it shows that the station's layout
    // was used.
    EXPECT_EQ(print(cash::WydrukKPKW6, 10), QStringLiteral("Własny KASA PRZYJMIE NR KP/5/2026\r\n"));
    // A fiscal paper width without a layout of its own prints on the 57 mm one.
    EXPECT_EQ(print(cash::WydrukKWKPNaFiskalnej, 10, 0), print(cash::WydrukKWKPNaFiskalnej, 10, 57));
}

TEST_F(KPKWWydrukTest, TheCashWindowsPrintingGoesThroughTheModulesTemplates)
{
    // The program's template printer knows the four ids once the module is installed.
    ASSERT_TRUE(InitPrintManager(dir.path(), dir.filePath(QStringLiteral("tmp"))));
    test::RecordedOpeners openers;
    ModuleSession session{db(), global, {}, openers};
    KPKWPrintModule().install(session);
    for (quint16 id : {cash::WydrukKPKW, cash::WydrukKPKW6, cash::WydrukPrzelew, cash::WydrukKWKPNaFiskalnej})
        EXPECT_TRUE(TemplateFactory()->Knows(id)) << id;
    // The environment the cash windows use in the program, so the call below takes their path and
    // returns lines instead of a file.
    const cash::TKPKWSrodowisko e = cash::ProgramoweSrodowiskoKPKW();
    cash::TParamWydrukuKPKW p{20, true, 57};
    QStringList linie;
    ASSERT_EQ(e.SzablonDoLinii(cash::WydrukKWKPNaFiskalnej, p, linie), 0);
    QStringList oczekiwane = kpkwOczekiwany("kpkw_211_57_kw_zlote_i_euro.prt").split(QStringLiteral("\r\n"));
    // The expected file ends with a line break, so splitting it leaves an empty last entry that
    // the printed list does not have.
    if (!oczekiwane.isEmpty() && oczekiwane.last().isEmpty())
        oczekiwane.removeLast();
    EXPECT_EQ(linie, oczekiwane);
    DonePrintManager();
}

} // namespace
} // namespace vask::printouts
