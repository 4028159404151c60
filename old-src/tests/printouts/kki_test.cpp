// The loyalty prize printouts: the confirmation of a voucher prize and of a
// card prize, and the summary of a month's vouchers, against their expected
// text; the titles, the duplicate mark, an empty period and the day after the
// end, and the PDF.

#include "printouts/kki.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {

namespace {

// Decodes the golden file with the code page drukuj uses, and neither file is opened in text mode,
// so line ends are compared too. A golden file that cannot be opened gives a null string, which
// then differs from a printout that has text.
QString wzorzecKKI(const QString &nazwa)
{
    QFile f(QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + nazwa);
    return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
}

// Sets up one station in the program's globals for each test. Its four documents are three of type
// KI, worth 32.50, 10.00 and 70.00, and one of type U worth 19.99, which the summary leaves out.
class KKIWydrukTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base's SetUp returns only from that function, so it has to be
        // asked for here before db() is used.
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The plain pointer is kept because reg is given away on the next line while settings
        // still have to be written below.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Kos"}, std::tuple{"Ajent", "Adres", "Polna 3, 30-001 Kraków"},
              std::tuple{"Ajent", "NIP", "123-456-78-90"}, std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        UstawSrodowiskoKKI(db(), &clock);
        DodajWzorceKKI(factory);

        test::addUser(db(), {.ID = 4, .LogName = "anna", .Imie = "Anna", .Nazwisko = "Nowak"});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej napędowy", .SWW = "2710", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Kubek termiczny", .SWW = "3924", .TypPozTow = 2});
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'l'), (2, 'szt')"));
        // Amounts are in hundredths: 3250 prints as 32,50. The type decides both the title of the
        // confirmation, "na Talon KKI" for KI and just "KKI" for U, and whether the summary counts
        // the document.
        const auto dok = [&](qint32 id, const char *nr, const char *data, const char *typ, qint32 wartosc) {
            test::addSalesHeader(db(), {.ID = id, .TypDok = 4, .NrDok = QString::fromLatin1(nr),
                                        .Data = test::DT(QString::fromLatin1(data)), .OdbiorcaDok = "Jan Kowalski",
                                        .UzytkownikId = 4, .RazemWartosc = wartosc, .TypTransakcji = QString::fromLatin1(typ)});
        };
        dok(1, "RW/1/2026", "2026-03-02 10:00", "KI", 3250);
        dok(2, "RW/2/2026", "2026-03-15 18:30", "U", 1999);
        // One minute before midnight on the last day: a period whose end is given as 2026-03-31
        // 00:00 still has to include it.
        dok(3, "RW/3/2026", "2026-03-31 23:59", "KI", 1000);
        // At midnight after the end: the next month's.
        dok(4, "RW/4/2026", "2026-04-01 00:00", "KI", 7000);
        // 500 at 650 makes 3250, so the fuel's quantity is in hundredths, 5.00 at 6.50, while the
        // mug's 1 at 1999 is a whole piece. Documents 3 and 4 get no positions; only the summary
        // is tested with them.
        test::addSalesPosition(db(), {.ID = 1, .NaglDokRozchID = 1, .PozTowID = 2, .PozTowNazwa = "Olej napędowy",
                                      .Ilosc = Currency::fromInt(500), .VatWartProc = 2300, .CenaJed = 650, .JedSprzedId = 1,
                                      .Lp = 1, .Kwota = 3250, .SWW = "2710"});
        test::addSalesPosition(db(), {.ID = 2, .NaglDokRozchID = 2, .PozTowID = 3, .PozTowNazwa = "Kubek termiczny",
                                      .Ilosc = Currency::fromInt(1), .VatWartProc = 2300, .CenaJed = 1999, .JedSprzedId = 2,
                                      .Lp = 1, .Kwota = 1999, .SWW = "3924"});
    }
    // GoogleTest calls this even when SetUp stopped at a failed assertion, so a step may meet
    // something that was never set up. The globals are cleared here while clock and manager, which
    // they point to, still exist.
    void TearDown() override
    {
        UstawSrodowiskoKKI(QSqlDatabase(), nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // p is untyped, so it must point to the structure the printout expects: TPTDRozchParams for
    // WydrukKKIDok, TPTSKKIZb for WydrukKKIZb. A failed print is reported but does not end the
    // test.
    QString drukuj(quint16 id, void *p, const QString &nazwa = QStringLiteral("out.PRT"))
    {
        QString file = dir.filePath(nazwa);
        // Otherwise a print that fails could leave the previous output to be read as its own.
        QFile::remove(file);
        EXPECT_EQ(printer.PrintToFile(id, p, file, QString()), 0) << printer.LastError().toStdString();
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }
    static sales::TPTDRozchParams dokument(qint32 id, quint8 duplikat = 0)
    {
        sales::TPTDRozchParams p;
        p.DokID = id;
        p.Duplikat = duplikat;
        return p;
    }
    static TPTSKKIZb okres(const char *od, const char *doo)
    {
        return {test::DT(QString::fromLatin1(od)), test::DT(QString::fromLatin1(doo))};
    }

    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // Takes the factory's address, so the factory is declared first and is destroyed last.
    TTemplatePrinter printer{&factory};
    // Stands at 08:00 on 2 April 2026, after all four documents, so whatever a printout takes from
    // the clock is the same in every run.
    test::ManualClock clock{QDateTime(QDate(2026, 4, 2), QTime(8, 0))};
};

TEST_F(KKIWydrukTest, EachPrintoutAsExpected)
{
    sales::TPTDRozchParams talon = dokument(1);
    sales::TPTDRozchParams karta = dokument(2, 1);
    TPTSKKIZb marzec = okres("2026-03-01 00:00", "2026-03-31 00:00");
    // The parameters differ in type, so they travel as void pointers to the locals above, and the
    // id in the same tuple has to match the structure.
    for (const auto &[id, p, plik] : {std::tuple{WydrukKKIDok, static_cast<void *>(&talon), "kkidok_73_talon.prt"},
                                      std::tuple{WydrukKKIDok, static_cast<void *>(&karta), "kkidok_73_karta_duplikat.prt"},
                                      std::tuple{WydrukKKIZb, static_cast<void *>(&marzec), "kkizb_72_marzec.prt"}}) {
        SCOPED_TRACE(plik);
        const QString wynik = drukuj(id, p);
        EXPECT_EQ(wynik, wzorzecKKI(QString::fromLatin1(plik))) << wynik.toStdString();
    }
}

TEST_F(KKIWydrukTest, TitleAndDuplicateMarkOfTheConfirmation)
{
    const struct
    {
        qint32 dok;
        quint8 duplikat;
        const char *tytul;
    } przypadki[] = {
        {1, 0, "Potwierdzenie wydania nagrody na Talon KKI nr RW/1/2026"},
        {2, 0, "Potwierdzenie wydania nagrody KKI nr RW/2/2026"},
        {2, 1, "Potwierdzenie wydania nagrody KKI nr RW/2/2026"},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.dok);
        sales::TPTDRozchParams p = dokument(c.dok, c.duplikat);
        const QString t = drukuj(WydrukKKIDok, &p);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.tytul))) << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("DUPLIKAT")), c.duplikat == 1);
    }
}

// Both ends are given as midnights but mean days: 31 March to 31 March finds the voucher of 23:59
// and not the one a minute later.
TEST_F(KKIWydrukTest, TheSummaryTakesTheWholeDaysOfThePeriod)
{
    const struct
    {
        const char *od, *doo;
        const char *suma;
        int wierszy;
    } przypadki[] = {
        {"2026-03-01 00:00", "2026-03-31 00:00", "42,50", 2},
        {"2026-03-31 00:00", "2026-03-31 00:00", "10,00", 1},
        // The day after: only the voucher at its midnight.
        {"2026-04-01 00:00", "2026-04-01 00:00", "70,00", 1},
        {"2026-02-01 00:00", "2026-02-28 00:00", "0,00", 0},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.od);
        TPTSKKIZb p = okres(c.od, c.doo);
        TPrintSourceKKIZb s(WydrukKKIZb, &printer);
        ASSERT_TRUE(s.SetParams(&p));
        s.Open();
        // After Open the source already stands on the first record, which the loop below does not
        // count, so it is counted here by whether field 60 has text. An empty period leaves the
        // field blank and the count at 0.
        int wierszy = s.TekstPola(60).trimmed().isEmpty() ? 0 : 1;
        TBlockToken blok(1);
        // NextBlockRecord returns true when no record is left. For March the first record makes 1,
        // one false adds the second, and the true that follows ends the count at 2.
        while (!s.NextBlockRecord(blok))
            ++wierszy;
        EXPECT_EQ(wierszy, c.wierszy);
        // Read after the last record. March gives 3250 + 1000 = 4250, shown as 42,50; an empty
        // period has to show 0,00 and not a blank.
        EXPECT_EQ(s.TekstPola(180), QString::fromLatin1(c.suma));
        s.Close();
    }
}

TEST_F(KKIWydrukTest, ThePdfHoldsEveryColumnAndTheSeller)
{
    sales::TPTDRozchParams talon = dokument(1);
    TPTSKKIZb marzec = okres("2026-03-01 00:00", "2026-03-31 00:00");
    for (const auto &[id, p] : {std::pair{WydrukKKIDok, static_cast<void *>(&talon)},
                                std::pair{WydrukKKIZb, static_cast<void *>(&marzec)}}) {
        SCOPED_TRACE(id);
        QString plik = dir.filePath(QStringLiteral("kki.PRT"));
        ASSERT_EQ(printer.PrintToFile(id, p, plik, QString()), 0);
        const QString pdf = dir.filePath(QStringLiteral("kki.pdf"));
        ASSERT_TRUE(PDFNoWindow(plik, pdf));
        QProcess pt;
        // pdftotext has to be on the PATH; if it cannot start, waitForFinished returns false and
        // the test fails. With -layout the columns of a row stay on one line, which the search for
        // whole lines below needs.
        pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(pt.waitForFinished(30000));
        // White space is reduced to single spaces on both sides, so the words and their order
        // count, not the width of the gaps.
        const QString tekst = QString::fromUtf8(pt.readAllStandardOutput()).simplified();
        for (const QString &l : ReadTxtPrn(plik).split(QLatin1Char('\n'))) {
            const QString w = l.simplified();
            if (w.isEmpty())
                continue;
            EXPECT_TRUE(tekst.contains(w)) << w.toStdString();
        }
        EXPECT_TRUE(tekst.contains(QStringLiteral("Stacja Kos")));
    }
}

} // namespace

} // namespace vask::printouts
