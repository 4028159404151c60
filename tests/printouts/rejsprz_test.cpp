// The VAT registers of sales invoices (7) and of their corrections (63) over
// a period that crosses a rate change: the built-in templates against their
// expected text, the values and totals the fault cases hang on, and the
// codes of a period without documents.

#include "printouts/rejsprz.h"
#include "printouts/rejzak.h"
#include "printouts/spwal.h"
#include "printouts/szds.h"
#include "printouts/zzpz.h"

#include "rejestrygolden.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/sharedvalues.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "sales/obliczenia.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {
namespace {

using test_rejestry::porownajRejestr;

// Parameters for one register run; typ picks both the documents and, in drukuj, the template. The
// end is inclusive up to 23:59:59 of do_, so the default period takes in a document of 31 January
// and leaves out the one stored at 2011-02-01 00:00. The default range holds the December invoices
// with A at 22 % and the January ones at 23 %.
TPSRejSprz okres(qint16 typ, QDate od = QDate(2010, 12, 1), QDate do_ = QDate(2011, 1, 31))
{
    TPSRejSprz p;
    p.DataOd = db::DateTimeToData(QDateTime(od, QTime(0, 0)));
    p.DataDo = db::DateTimeToData(QDateTime(do_, QTime(0, 0)));
    // The fields run from the smallest unit up: the third is the minutes and the last the hours.
    p.CzasDo = db::TCzas{0, 59, 59, 23};
    p.TypDok = typ;
    return p;
}

// Builds a whole station around the test database: settings, database manager, print folders,
// templates and a small set of sales invoices. The other fixtures here derive from it and add
// their own documents, so a new invoice or rate in SetUp changes the expected registers of several
// tests.
class RejSprzTest : public test::StationDatabaseTest
{
protected:
    // The steps build on each other: the global settings are in place before values are written to
    // them, and the database manager is attached before it is published through DBManager. The
    // sample documents come last.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base class only leaves that function, so without this check the
        // setup would go on with no usable database.
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The raw pointer is taken before the move, because reg is empty once ownership has passed
        // to the global settings. It stays usable until TearDown replaces them with nullptr.
        TRegAccess *global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Ajent sp. z o.o."}, std::tuple{"Ajent", "NIP", "123-456-78-90"},
              std::tuple{"Ajent", "Adres", "ul. Długa 1, 30-002 Kraków"}, std::tuple{"Dokumenty", "Miasto", "Kraków"},
              std::tuple{"CPN", "Nazwa", "Paliwa SA"}, std::tuple{"CPN", "NIP", "999-888-77-66"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        // Everything the prints write goes below the temporary directory of this one test. The tmp
        // subfolder is the one a later test expects to find empty.
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        UstawSrodowiskoRejestrow(db(), &clock);
        DodajWzorceRejSprz(factory);
        DodajWzorzecRejZak(factory);
        DodajWzorceSZDS(factory);
        DodajWzorzecSpWal(factory);
        DodajWzorzecZZPZ(factory);

        // The rate table starts from known rows. Symbols are single bits: 1, 2, 4, 8, 16 and 32
        // come out as groups A to F, and 64 is the exempt group Z. A stands at 2300 here although
        // the December positions carry 2200, so a 22 % line can only come from the documents.
        exec(QStringLiteral("delete from vat"));
        for (const auto &[id, symbol, stawka] : {std::tuple{1, 1, 2300}, std::tuple{2, 2, 800}, std::tuple{3, 4, 500},
                                                 std::tuple{4, 8, 0}, std::tuple{5, 64, 0}, std::tuple{6, 16, 0},
                                                 std::tuple{7, 32, 0}})
            test::addVatRate(db(), {.ID = id, .Wartosc = qint16(stawka), .Symbol = qint16(symbol)});
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia Zdrój", .NIP = "5260250274", .Miejscowosc = "Tarnów",
                                   .KodPoczt = "33-100", .UlicaNumer = "Krótka 4"});
        // A note invoice without the state bits at the start and in the middle: passed over.
        faktura(1, 1, "FV/WZ/1", "2010-12-01 08:00", {{1, 2200, 1220}}, 0, 3);
        // The ordinary December invoice: 122.00 gross at 22 % is 100.00 net and 22.00 VAT, 10.50
        // at 5 % is 10.00 and 0.50. The first correction in korekty refers to it by its ID 2.
        faktura(2, 1, "FV/1/2010", "2010-12-05 10:00", {{1, 2200, 12200}, {4, 500, 1050}});
        // State 1 marks it cancelled, which the register shows by the A before its number. Payer 5
        // is the contractor added above, whose name and address replace those stored in the
        // header.
        faktura(3, 1, "FV/2/2010", "2010-12-10 11:00", {{1, 2200, 24400}, {64, 0, 1000}}, 1, 0, 5);
        faktura(4, 1, "FV/WZ/2", "2010-12-15 09:00", {{1, 2200, 2440}}, 0, 3);
        faktura(5, 1, "FV/1/2011", "2011-01-01 09:30", {{1, 2300, 12300}, {64, 0, 5000}});
        // The same kind of note invoice as the two passed over, but with state 16, so it is
        // printed and counted: 61.50 gross is 50.00 net and 11.50 VAT.
        faktura(6, 1, "FV/WZ/3", "2011-01-20 14:00", {{1, 2300, 6150}}, 16, 3);
        // Another type and a day after the period.
        faktura(7, 2, "FV/U/1", "2010-12-06 10:00", {{1, 2200, 1220}});
        // One second after the default period ends, which checks the upper bound.
        faktura(8, 1, "FV/2/2011", "2011-02-01 00:00", {{1, 2300, 1230}});
    }
    // Undoes the global state in about the reverse order of SetUp, while the database is still
    // open. Google Test calls this even after a fatal failure in SetUp, so it also runs when only
    // part of the setup was done.
    void TearDown() override
    {
        // A test may have installed a factory that lives on its own stack and is already gone
        // here, so the global pointer must not outlive it.
        SetPrintFactory(nullptr);
        // The environment holds the address of the clock, a member of this fixture, and has to let
        // go of it before the fixture is destroyed.
        UstawSrodowiskoRejestrow(QSqlDatabase(), nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        // The global pointer is cleared first, so that nothing can reach the manager after Done.
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // One position: the bit of its VAT group, the rate in hundredths of a percent (2300 is 23 %)
    // and the amount in grosze. The amount is gross for sales made by faktura and net for
    // purchases made by zakup.
    struct TPoz
    {
        qint16 Symbol, Stawka;
        qint32 Kwota;
    };
    // Stores an invoice with one piece per position, so price and value are equal, and with header
    // totals worked out from the positions. Position IDs are id * 10 + lp: invoice 2 gets 21 and
    // 22. More than ten positions would run into the IDs of the next invoice. prevID names the
    // document that a correction changes.
    void faktura(qint32 id, qint16 typ, const char *nr, const char *data, std::initializer_list<TPoz> pozycje,
                 qint32 stan = 0, qint16 dotyczy = 0, qint32 platnik = 0, qint32 prevID = 0)
    {
        qint32 razem = 0, vat = 0;
        for (const TPoz &p : pozycje) {
            razem += p.Kwota;
            // VAT contained in a gross amount, rounded half up by adding half the divisor: 12300
            // at 2300 gives 56592300 / 24600, cut to 2300. The product needs 64 bits, since 10
            // 000.00 zł at 23 % already makes 4.6 billion.
            vat += qint32((qint64(p.Kwota) * p.Stawka * 2 + 10000 + p.Stawka) / (2 * (10000 + p.Stawka)));
        }
        test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QString::fromUtf8(nr), .Data = test::DT(data),
                                    .KontrahNazwa = "Jan Kos", .PlatnikId = platnik, .NIP = "7010203040",
                                    .Miejscowosc = "Kraków", .KodPoczt = "30-001", .UlicaNumer = "Polna 3",
                                    .DotyczyTypDok = dotyczy, .StanDokumentu = stan, .RazemWartosc = razem, .RazemVAT = vat,
                                    .PrevID = prevID});
        qint16 lp = 0;
        for (const TPoz &p : pozycje) {
            ++lp;
            test::addSalesPosition(db(), {.ID = id * 10 + lp, .NaglDokRozchID = id, .PozTowID = 1,
                                          .PozTowNazwa = "Towar", .Ilosc = Currency::fromInt(1),
                                          .VatWartProc = p.Stawka, .VatSymbol = p.Symbol, .CenaJed = p.Kwota,
                                          .Lp = lp, .Kwota = p.Kwota});
        }
    }
    // Types from 10 up are corrections and use the corrections template, all others the invoice
    // template. The parameters are a copy, so the address handed on stays valid for the whole
    // print and the caller's object is untouched.
    int drukuj(TPSRejSprz p, QString &text)
    {
        return drukuj(p.TypDok >= 10 ? WydrukRejKSprz : WydrukRejSprz, &p, text);
    }
    // Prints to a file and returns the code together with the decoded text. p must point to the
    // parameter type that belongs to the template id, because the void pointer takes away the
    // compiler's check.
    int drukuj(quint16 id, void *p, QString &text)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // The file name is the same for each print, so an old result has to go first. A print that
        // writes nothing then gives an empty text and not the one before it.
        QFile::remove(file);
        const int kod = printer.PrintToFile(id, p, file, QString());
        QFile f(file);
        text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return kod;
    }
    // Two corrections, each stored with the new full amounts and not with the differences. The
    // first changes invoice 2: A from 122.00 to 61.00, C from 10.50 to 21.00, and B with 10.80 is
    // new. The second changes invoice 5: A from 123.00 to 246.00 and the exempt group from 50.00
    // to 20.00.
    void korekty()
    {
        // Lowers A, raises C, adds B.
        faktura(20, 10, "FVK/1/2010", "2010-12-20 12:00", {{1, 2200, 6100}, {4, 500, 2100}, {2, 800, 1080}}, 0, 0, 0, 2);
        // A cancelled correction prints its changes and enters no total.
        faktura(21, 10, "FVK/2/2011", "2011-01-10 12:00", {{1, 2300, 24600}, {64, 0, 2000}}, 1, 0, 5, 5);
    }

    // Stores a purchase document whose amounts are net. The header VAT is a fixed 999 that matches
    // no position, so a register that took it from the header would show at once.
    void zakup(qint32 id, qint16 typ, const char *nr, const char *data, const char *wystawiony,
               std::initializer_list<TPoz> pozycje)
    {
        qint32 razem = 0;
        for (const TPoz &p : pozycje)
            razem += p.Kwota;
        db::SqlQuery q(db(), QStringLiteral("insert into nagldokzakupu (id, typdok, nrdok, datazakupu, datawystawienia, "
                                            "kontrahnazwa, nip, kodpoczt, miejscowosc, ulicanumer, razemwartosc, razemvat) "
                                            "values (:id, :typ, :nr, :data, :wyst, 'Hurtownia Zdrój', '5260250274', "
                                            "'33-100', 'Tarnów', 'Krótka 4', :razem, 999)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":typ"), typ).bind(QStringLiteral(":nr"), nr)
            .bind(QStringLiteral(":data"), test::DT(data)).bind(QStringLiteral(":wyst"), test::DT(wystawiony))
            .bind(QStringLiteral(":razem"), razem).run();
        // Numbers the positions from 1 and derives their IDs as faktura does, in a table of their
        // own.
        qint16 lp = 0;
        for (const TPoz &p : pozycje) {
            ++lp;
            db::SqlQuery poz(db(), QStringLiteral("insert into pozdokzakupu (id, nagldokzakid, poztowid, poztownazwa, ilosc, "
                                                  "cenajed, vatprocent, vatsymbol, lp) values (:id, :nagl, 1, 'Olej', 1, "
                                                  ":cena, :stawka, :symbol, :lp)"));
            poz.bind(QStringLiteral(":id"), id * 10 + lp).bind(QStringLiteral(":nagl"), id)
                .bind(QStringLiteral(":cena"), p.Kwota).bind(QStringLiteral(":stawka"), p.Stawka)
                .bind(QStringLiteral(":symbol"), p.Symbol).bind(QStringLiteral(":lp"), lp).run();
        }
    }
    // Four purchases of type 1 with one of type 2 between the last two. The fifth document has the
    // right type and lies in the period, yet is not expected, because the register stops at the
    // fourth.
    void zakupy()
    {
        test::addGoods(db(), {.ID = 1, .Nazwa = "Olej", .TypPozTow = 2});
        zakup(1, 1, "FZ/1/2010", "2010-12-03 10:00", "2010-12-02 00:00", {{1, 2200, 10000}});
        // Without positions: nothing to the totals and its stored VAT is not printed.
        zakup(2, 1, "FZ/2/2010", "2010-12-20 10:00", "2010-12-20 00:00", {});
        zakup(3, 1, "FZ/1/2011", "2011-01-05 10:00", "2011-01-04 00:00", {{1, 2300, 10000}, {64, 0, 5000}});
        // Another type ends the register.
        zakup(4, 2, "PZ/1/2011", "2011-01-20 10:00", "2011-01-20 00:00", {{1, 2300, 7000}});
        zakup(5, 1, "FZ/2/2011", "2011-01-25 10:00", "2011-01-25 00:00", {{1, 2300, 7000}});
    }

    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // Takes the address of the factory, so the factory is declared before it; members are
    // destroyed in reverse order, and the printer goes first.
    TTemplatePrinter printer{&factory};
    // A fixed time just after the default period, so that anything the printouts take from the
    // clock is the same in each run.
    test::ManualClock clock{QDateTime(QDate(2011, 2, 2), QTime(12, 0))};
};

// Compares the whole text with the stored expectation. It covers the full path from the database
// through the template to the Windows-1250 file, while the next test reads single values from the
// source.
TEST_F(RejSprzTest, TheRegisterPrintsTheInvoicesOfThePeriodWithTheRatesOfBothHalves)
{
    QString text;
    ASSERT_EQ(drukuj(okres(1), text), 0);
    porownajRejestr(text, "7_rejestr_sprzedazy");
}

// Drives the print source directly, without a template: SetParams, Open, then the documents with
// their own values in Dok and the running totals in Sumy.
TEST_F(RejSprzTest, CancelledAndNoteInvoicesFollowTheirRules)
{
    TPrintSourceRejSprz s(WydrukRejSprz, &printer);
    TPSRejSprz p = okres(1);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    const auto &d = s.Dokumenty();
    ASSERT_EQ(d.size(), 4u);
    // Both note invoices without the bits are passed over, the one with bit 16 prints.
    EXPECT_EQ(d[0].NrDok, QStringLiteral("FV/1/2010"));
    EXPECT_EQ(d[1].NrDok, QStringLiteral("AFV/2/2010"));
    EXPECT_EQ(d[3].NrDok, QStringLiteral("FV/WZ/3"));
    // The cancelled invoice shows its own values, its payer's name, and adds
    // to no total, the exempt group's included.
    EXPECT_EQ(d[1].Dok.Netto[0], Currency::fromInt(20000));
    EXPECT_EQ(d[1].Dok.Brutto64, Currency::fromInt(1000));
    EXPECT_EQ(d[1].Nazwa, QStringLiteral("Hurtownia Zdrój"));
    EXPECT_EQ(d[1].Adres, QStringLiteral("33-100 Tarnów, Krótka 4"));
    // Equal to the total after the first invoice, which shows that the 200.00 of the cancelled one
    // was not added.
    EXPECT_EQ(d[1].Sumy.Netto[0], d[0].Sumy.Netto[0]);
    EXPECT_EQ(d[1].Sumy.Brutto64, Currency());
    // 100.00, 100.00 and 50.00 net from the three invoices that count. Their VAT of 22.00, 23.00
    // and 11.50 makes the 56.50 below, across both rates of group A.
    EXPECT_EQ(d[3].Sumy.Netto[0], Currency::fromInt(25000));
    EXPECT_EQ(d[3].Sumy.VAT[0], Currency::fromInt(5650));
    EXPECT_EQ(d[3].Sumy.Brutto64, Currency::fromInt(5000));
    // After the last document the totals are the register's.
    while (!s.Nastepny(1)) {
    }
    // Gross of the counted invoices: 132.50 + 173.00 + 61.50 = 367.00. The VAT of 57.00 is the
    // 56.50 of group A and the 0.50 of group C.
    EXPECT_EQ(s.TekstPola(300), QStringLiteral("367,00"));
    EXPECT_EQ(s.TekstPola(440), QStringLiteral("57,00"));
    s.Close();
}

// The headers are stored without positions and so with totals of 0. The expected values can
// therefore only come from the positions added afterwards.
TEST_F(RejSprzTest, EachInvoiceSumsItsOwnPositionsAndTakesTheRateOfItsFirstByLp)
{
    // Two invoices of one moment (the lower ID first), the later one's
    // positions stored before the earlier one's and out of their Lp order;
    // a position without Lp comes last.
    faktura(30, 1, "FV/5/2012", "2012-05-10 10:00", {});
    faktura(29, 1, "FV/4/2012", "2012-05-10 10:00", {});
    struct Pozycja
    {
        qint32 id, nagl;
        qint16 lp, stawka;
        qint32 kwota;
    };
    for (const Pozycja &p : {Pozycja{301, 30, 0, 500, 1080}, Pozycja{303, 30, 2, 2300, 12300},
                             Pozycja{309, 30, 1, 2200, 12200}, Pozycja{400, 29, 1, 2300, 1230}})
        test::addSalesPosition(db(), {.ID = p.id, .NaglDokRozchID = p.nagl, .PozTowID = 1, .PozTowNazwa = "Towar",
                                      .Ilosc = Currency::fromInt(1), .VatWartProc = p.stawka, .VatSymbol = 1,
                                      .CenaJed = p.kwota, .Lp = p.lp, .Kwota = p.kwota});
    // The lp of Pozycja is a plain number and cannot hold null, so the row is stored with 0 and
    // changed here. Left at 0 it would sort before Lp 1, and its 5 % would become the rate of the
    // invoice.
    exec(QStringLiteral("update pozdokrozch set lp = null where id = 301"));

    TPrintSourceRejSprz s(WydrukRejSprz, &printer);
    TPSRejSprz p = okres(1, QDate(2012, 5, 1), QDate(2012, 5, 31));
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    const auto &d = s.Dokumenty();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].NrDok, QStringLiteral("FV/4/2012"));
    EXPECT_EQ(d[0].Dok.VAT[0], Currency::fromInt(230));
    EXPECT_EQ(d[0].Dok.Netto[0], Currency::fromInt(1000));
    // 255.80 gross at the 22 % of Lp 1: 46.13 VAT (at 23 % it would be
    // 47.83, at the 5 % of the position without Lp 12.18).
    EXPECT_EQ(d[1].NrDok, QStringLiteral("FV/5/2012"));
    EXPECT_EQ(d[1].Dok.VAT[0], Currency::fromInt(4613));
    EXPECT_EQ(d[1].Dok.Netto[0], Currency::fromInt(20967));
    // The running total of both invoices: 10.00 + 209.67 net.
    EXPECT_EQ(d[1].Sumy.Netto[0], Currency::fromInt(21967));
    EXPECT_EQ(d[1].DataTekst, QStringLiteral("10.05.2012"));
    s.Close();
}

// Checks the register of corrections as text and by value. The Zw fields hold increases and the Zm
// fields decreases, each measured against the document named by PrevID, with index 0 for A, 1 for
// B and 2 for C.
TEST_F(RejSprzTest, TheCorrectionsRegisterSplitsEachGroupIntoIncreaseAndDecrease)
{
    korekty();
    QString text;
    ASSERT_EQ(drukuj(okres(10), text), 0);
    porownajRejestr(text, "63_rejestr_korekt_sprzedazy");

    TPrintSourceRejKSprz s(WydrukRejKSprz, &printer);
    TPSRejSprz p = okres(10);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    const auto &k = s.Korekty();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].PoprzedniNrDok, QStringLiteral("FV/1/2010"));
    // A lowered: a decrease; C raised: an increase; B only in the correction: all of it.
    EXPECT_EQ(k[0].Dok.ZmNetto[0], Currency::fromInt(5000));
    EXPECT_EQ(k[0].Dok.ZmVAT[0], Currency::fromInt(1100));
    EXPECT_EQ(k[0].Dok.ZwNetto[0], Currency());
    EXPECT_EQ(k[0].Dok.ZwNetto[2], Currency::fromInt(1000));
    EXPECT_EQ(k[0].Dok.ZwVAT[2], Currency::fromInt(50));
    EXPECT_EQ(k[0].Dok.ZwNetto[1], Currency::fromInt(1000));
    EXPECT_EQ(k[0].Dok.ZwVAT[1], Currency::fromInt(80));
    // The cancelled one: its own increase of A and the exempt group, no total.
    EXPECT_EQ(k[1].NrDok, QStringLiteral("AFVK/2/2011"));
    EXPECT_EQ(k[1].Dok.ZwNetto[0], Currency::fromInt(10000));
    // The exempt group went from 50.00 to 20.00, so one document can hold an increase in one group
    // and a decrease in another.
    EXPECT_EQ(k[1].Dok.Zm64, Currency::fromInt(3000));
    EXPECT_EQ(k[1].Sumy.ZwNetto[0], Currency());
    EXPECT_EQ(k[1].Sumy.Zm64, Currency());
    EXPECT_EQ(s.TekstPola(1), QStringLiteral("FAKTUR VAT KORYGUJĄCYCH"));
    EXPECT_EQ(s.TekstPola(6), QStringLiteral("FAKTURY VAT KORYGUJĄCE"));
    s.Close();
}

// The code depends on the register: 2 for invoices and 1 for corrections. korekty is not called
// here, so types 10 and 11 have no documents at all.
TEST_F(RejSprzTest, APeriodWithoutDocumentsOfTheTypePrintsNothing)
{
    struct Przypadek
    {
        const char *opis;
        qint16 typ;
        QDate od, do_;
        int kod;
    };
    for (const Przypadek &c : {Przypadek{"no invoice /U in January", 2, QDate(2011, 1, 1), QDate(2011, 1, 31), 2},
                               Przypadek{"only note invoices without bits", 1, QDate(2010, 12, 15), QDate(2010, 12, 16), 2},
                               Przypadek{"no correction", 10, QDate(2010, 12, 1), QDate(2011, 1, 31), 1},
                               Przypadek{"no correction /U", 11, QDate(2010, 12, 1), QDate(2011, 1, 31), 1}}) {
        SCOPED_TRACE(c.opis);
        QString text;
        // The text is emptied by drukuj when no file was written, so the check below also catches
        // a file left over from the case before.
        EXPECT_EQ(drukuj(okres(c.typ, c.od, c.do_), text), c.kod);
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    }
}

// A group without a row in the VAT table does not stop the print: the text is complete and only
// the result code tells. The second half puts the rows back and prints again with the same
// printer, to show that code 5 does not stick.
TEST_F(RejSprzTest, ASymbolMissingFromTheVatTablePrintsRateZeroAndReportsCode5)
{
    exec(QStringLiteral("delete from vat where symbol in (16, 32)"));
    QString text;
    // The same printout as with rows of rate 0, and the code.
    EXPECT_EQ(drukuj(okres(1), text), 5);
    porownajRejestr(text, "7_rejestr_sprzedazy");
    // The code is that print's only.
    test::addVatRate(db(), {.ID = 6, .Wartosc = 0, .Symbol = 16});
    test::addVatRate(db(), {.ID = 7, .Wartosc = 0, .Symbol = 32});
    EXPECT_EQ(drukuj(okres(1), text), 0);
    EXPECT_EQ(printer.ResultCode(), 0);
}

// Keeps what the print call sends to the printer.
class RejestrNaDrukarce : public IPrintFactory
{
public:
    // Stands in for the printer: it keeps the decoded text, deletes the file and reports success.
    bool Print(const QString &, const QString &fileName, bool, int, const QString &) override
    {
        QFile f(fileName);
        wydruki << (f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString());
        // Closed before it is removed, since Windows does not delete a file that is still open.
        f.close();
        QFile::remove(fileName);
        return true;
    }
    // One entry per call, so an empty list means that nothing was sent. A file that could not be
    // opened leaves an empty string.
    QStringList wydruki;
};

// Follows the route of DrukujRejSprz to a printer. Code 5 still sends the register, with the same
// text as the print to a file, while code 2 sends nothing.
TEST_F(RejSprzTest, ARegisterWithAMissingVatSymbolReachesThePrinterWithCode5)
{
    exec(QStringLiteral("delete from vat where symbol in (16, 32)"));
    QString oczekiwany;
    ASSERT_EQ(drukuj(okres(1), oczekiwany), 5);
    RejestrNaDrukarce drukarka;
    // The global pointer now refers to a local object; TearDown clears it after this test.
    SetPrintFactory(&drukarka);
    struct Przypadek
    {
        const char *opis;
        TPSRejSprz p;
        int kod;
        QStringList wydruki;
    };
    for (const Przypadek &c : {Przypadek{"rate 0 printed, code 5", okres(1), 5, {oczekiwany}},
                               Przypadek{"no invoice /U in January: code 2 from Open, nothing sent",
                                         okres(2, QDate(2011, 1, 1), QDate(2011, 1, 31)), 2, {}}}) {
        SCOPED_TRACE(c.opis);
        // The printer object is shared by the cases, so what the first one sent must not count for
        // the second.
        drukarka.wydruki.clear();
        EXPECT_EQ(DrukujRejSprz(printer, c.p, QStringLiteral("RAP")), c.kod);
        EXPECT_EQ(drukarka.wydruki, c.wydruki);
    }
    // No work file is left behind: RejestrNaDrukarce deletes the one it is given, and the case
    // with code 2 must not leave one either.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::Files).isEmpty());
}

// Walks the summary lines with Nastepny(2). Group A changes its rate at the new year and gives two
// lines, each with its own dates; a group with one rate gives a single line over the whole period,
// even when no invoice uses it.
TEST_F(RejSprzTest, TheSummaryTakesUnchangedGroupsFromTheVatTable)
{
    // No row for E (16) and F (32).
    exec(QStringLiteral("delete from vat where symbol in (16, 32)"));
    TPrintSourceRejSprz s(WydrukRejSprz, &printer);
    TPSRejSprz p = okres(1);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    QStringList linie;
    // The first line is current right after Open, so it is read before the first step.
    do {
        linie << s.TekstPola(600) + QLatin1Char('|') + s.TekstPola(610) + QLatin1Char('|') + s.TekstPola(620)
                     + QLatin1Char('|') + s.TekstPola(630);
    } while (!s.Nastepny(2));
    EXPECT_EQ(linie, (QStringList{QStringLiteral("A|22,00|01.12.2010|31.12.2010"),
                                  QStringLiteral("A|23,00|01.01.2011|31.01.2011"),
                                  QStringLiteral("B|8,00|01.12.2010|31.01.2011"),
                                  QStringLiteral("C|5,00|01.12.2010|31.01.2011"),
                                  QStringLiteral("D|0,00|01.12.2010|31.01.2011"),
                                  // No row of the symbol: rate 0.
                                  QStringLiteral("E|0,00|01.12.2010|31.01.2011"),
                                  QStringLiteral("F|0,00|01.12.2010|31.01.2011"),
                                  QStringLiteral("Z|0,00|01.12.2010|31.01.2011")}));
    s.Close();
}

// Purchases carry net amounts, so VAT is added on top and not taken out of the amount as in the
// sales register.
TEST_F(RejSprzTest, ThePurchaseRegisterTakesTheNetPositionsAsTheValueColumn)
{
    zakupy();
    TPSRejSprz s = okres(1);
    // The purchase register has its own parameter type with the same four limits, in the order
    // from-date, from-time, to-date, to-time.
    TPSRejZak p{s.DataOd, s.CzasOd, s.DataDo, s.CzasDo};
    QString text;
    ASSERT_EQ(drukuj(WydrukRejZak, &p, text), 0);
    porownajRejestr(text, "8_rejestr_zakupu");

    TPrintSourceRejZak z(WydrukRejZak, &printer);
    ASSERT_TRUE(z.SetParams(&p));
    z.Open();
    const auto &d = z.Dokumenty();
    ASSERT_EQ(d.size(), 3u);
    // The document without positions shows a VAT of 0 although its header holds 999, and the
    // running net stays at 100.00.
    EXPECT_EQ(d[1].RazemVAT, Currency());
    EXPECT_EQ(d[1].Sumy.Netto[0], Currency::fromInt(10000));
    // 100.00 net at 23 %: value 100.00, VAT 23.00, with the value 123.00.
    EXPECT_EQ(d[2].Dok.Netto[0], Currency::fromInt(10000));
    EXPECT_EQ(d[2].Dok.VAT[0], Currency::fromInt(2300));
    // Two steps lead from the first document to the third, whose gross is 100.00 + 23.00 + 50.00 =
    // 173.00. With the 122.00 of the first document the register total is 295.00.
    z.Nastepny(1);
    z.Nastepny(1);
    EXPECT_EQ(z.TekstPola(100), QStringLiteral("173,00"));
    EXPECT_EQ(z.TekstPola(10), QStringLiteral("   3"));
    EXPECT_EQ(z.TekstPola(300), QStringLiteral("295,00"));
    z.Close();

    // A period that starts with a document of another type prints nothing.
    TPSRejZak luty = p;
    luty.DataOd = db::DateTimeToData(test::DT("2011-01-20 00:00"));
    EXPECT_EQ(drukuj(WydrukRejZak, &luty, text), 2);
}

// The statements of sales documents over March 2011: two customers, notes
// on two vehicles, an invoice whose later correction moved it to the other
// customer, a note without positions, an invoice paid in two forms.
class SZDSTest : public RejSprzTest
{
protected:
    void SetUp() override
    {
        RejSprzTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into miary (id, nazwa, nazwaskr) values (1, 'Litr', 'l'), (2, 'Sztuka', 'szt')"));
        test::addContractor(db(), {.ID = 6, .Nazwa = "Auto Trans", .NIP = "6760001122"});
        test::addGoods(db(), {.ID = 2, .Nazwa = "ON", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Kawa", .TypPozTow = 2});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka"});
        test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Karta", .Typ = 4});
        // 40 l at 6.00 and two coffees at 7.00 make 254.00. Fuel quantities are stored in
        // hundredths of a litre, so "4000" is 40 l. The two payments below split the same total
        // into 200.00 and 54.00, and its VAT into 37.40 and 8.52.
        dokument(101, 1, "FV/1/03", "2011-03-02 10:00", 5, "KR 1", 25400, 4592, 0);
        pozycja(1011, 101, 1, 2, "ON", "4000", 600, 24000, 2300);
        pozycja(1012, 101, 2, 3, "Kawa", "2", 700, 1400, 800);
        test::addDocumentPayment(db(), {.ID = 1, .DokID = 101, .FormaPlID = 1, .Kwota = test::C("200.00"), .KwotaVAT = test::C("37.40")});
        test::addDocumentPayment(db(), {.ID = 2, .DokID = 101, .FormaPlID = 2, .Kwota = test::C("54.00"), .KwotaVAT = test::C("8.52")});
        dokument(102, 3, "WZ/1/03", "2011-03-03 11:00", 5, "KR 2", 6500, 1215, 0);
        pozycja(1021, 102, 1, 2, "ON", "1000", 650, 6500, 2300);
        dokument(103, 1, "FV/2/03", "2011-03-04 09:00", 6, "KR 1", 12700, 2296, 0);
        pozycja(1031, 103, 1, 2, "ON", "2000", 600, 12000, 2300);
        pozycja(1032, 103, 2, 3, "Kawa", "1", 700, 700, 800);
        // 5 l less; the coffee unchanged, so listed by its whole quantity.
        dokument(104, 10, "FVK/1/03", "2011-03-06 09:00", 5, "KR 1", 9700, 1735, 103);
        pozycja(1041, 104, 1, 2, "ON", "1500", 600, 9000, 2300, 1031);
        pozycja(1042, 104, 2, 3, "Kawa", "1", 700, 700, 800, 1032);
        // An issue without positions, vehicle or value. It serves the cases where a document
        // exists but has nothing to list.
        dokument(105, 4, "RW/1/03", "2011-03-05 12:00", 6, "", 0, 0, 0);
    }
    // Each header carries a customer name that no test expects, so a statement that printed it and
    // not the one from the contractor table would fail.
    void dokument(qint32 id, qint16 typ, const char *nr, const char *data, qint32 kontrah, const char *rej,
                  qint32 wartosc, qint32 vat, qint32 prevID)
    {
        test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QString::fromUtf8(nr), .Data = test::DT(data),
                                    .KontrahID = kontrah, .KontrahNazwa = "nazwa z dokumentu",
                                    .OdbiorcaDok = "Jan Kos", .RazemWartosc = wartosc, .RazemVAT = vat,
                                    .NumerRej = QString::fromUtf8(rej), .PrevID = prevID});
    }
    // kwota is given and not worked out, so it must fit ilosc and cena by hand: for fuel 4000 x
    // 600 / 100 = 24000. Goods 2 is the fuel, sold in litres; the rest is sold by the piece.
    void pozycja(qint32 id, qint32 nagl, qint16 lp, qint32 towar, const char *nazwa, const char *ilosc, qint32 cena,
                 qint32 kwota, qint16 stawka, qint32 dodID = 0)
    {
        test::addSalesPosition(db(), {.ID = id, .NaglDokRozchID = nagl, .PozTowID = towar,
                                      .PozTowNazwa = QString::fromUtf8(nazwa), .Ilosc = test::C(ilosc),
                                      .VatWartProc = stawka, .CenaJed = cena, .JedSprzedId = towar == 2 ? 1 : 2,
                                      .DodID = dodID, .Lp = lp, .Kwota = kwota});
    }
    // Options for March 2011. grupy sets the bits of the document groups, and 0 for the payment
    // form or the customer means no such filter.
    static TPSSZDS opcje(std::initializer_list<int> grupy, bool nrRej, bool pozycje, qint32 fpl = 0, qint32 kontrah = 0)
    {
        TPSSZDS p;
        p.DataOd = test::DT("2011-03-01 00:00");
        p.DataDo = test::DT("2011-03-31 23:59");
        for (const int g : grupy)
            p.TypyDok.set(size_t(g));
        p.SortNrRej = nrRej;
        p.Pozycje = pozycje;
        p.FormaPlID = fpl;
        p.KontrahID = kontrah;
        return p;
    }
};

// Groups 1 and 3 bring four documents, since the correction of type 10 is listed along with the
// invoices of group 1. All of them end up under one customer, because the correction moves its
// invoice there.
TEST_F(SZDSTest, TheStatementGroupsByCustomerAndVehicleWithThePositions)
{
    TPSSZDS p = opcje({1, 3}, true, true);
    QString text;
    ASSERT_EQ(drukuj(WydrukSZDS, &p, text), 0);
    porownajRejestr(text, "51_zestawienie_dokumentow");
    EXPECT_TRUE(text.contains(QStringLiteral("Zestawienie dla ajenta")));
    EXPECT_TRUE(text.contains(QStringLiteral("Wszyscy kontrahenci")));

    TPrintSourceSZDS s(WydrukSZDS, &printer);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    const auto &d = s.Dokumenty();
    ASSERT_EQ(d.size(), 4u);
    // The invoice follows its correction to the new customer.
    EXPECT_EQ(d[0].KontrahNazwa, QStringLiteral("Hurtownia Zdrój"));
    for (const auto &dok : d)
        EXPECT_EQ(dok.KontrahNazwa, QStringLiteral("Hurtownia Zdrój")) << dok.NrDok.toStdString();
    // Looked up by ID, as the order follows the grouping by customer and vehicle and not the order
    // of storing.
    const auto korekta = std::find_if(d.begin(), d.end(), [](const auto &x) { return x.ID == 104; });
    ASSERT_NE(korekta, d.end());
    // 97.00 less 127.00. The quantity of -4.00 adds up the listed positions: -5 l of fuel and the
    // unchanged coffee with its whole 1.
    EXPECT_EQ(korekta->Wartosci.Wartosc, test::C("-30.00"));
    EXPECT_EQ(korekta->Wartosci.Ilosc, test::C("-4.00"));
    EXPECT_EQ(korekta->DotyczyNrDok, QStringLiteral("FV/2/03"));
    ASSERT_EQ(korekta->Pozycje.size(), 2u);
    EXPECT_EQ(korekta->Pozycje[0].Ilosc, test::C("-5.00"));
    EXPECT_EQ(korekta->Pozycje[1].Ilosc, test::C("1"));
    ASSERT_EQ(s.Paliwa().size(), 1u);
    // Fuel over all four documents: 40 + 10 + 20 - 5 litres, already turned from hundredths into
    // litres.
    EXPECT_EQ(s.Paliwa()[0].Ilosc, test::C("65.00"));
    s.Close();
}

// The templates without vehicles share the source with the full statement and differ by template
// id and options. With a payment form given, a document counts with what was paid in that form and
// not with its whole value.
TEST_F(SZDSTest, WithoutVehiclesEachCustomerIsOneGroupAndAFormListsItsPaymentsOnly)
{
    struct Przypadek
    {
        const char *wzorzec;
        quint16 id;
        TPSSZDS p;
    };
    for (const Przypadek &c : {Przypadek{"58_zestawienie_bez_pojazdow", WydrukSZDSKM, opcje({1, 3, 4}, false, false)},
                               Przypadek{"144_zestawienie_formy_platnosci", WydrukSZDSFPL, opcje({1, 3}, false, true, 1)}}) {
        SCOPED_TRACE(c.wzorzec);
        TPSSZDS p = c.p;
        QString text;
        ASSERT_EQ(drukuj(c.id, &p, text), 0);
        porownajRejestr(text, c.wzorzec);
    }
    TPrintSourceSZDS s(WydrukSZDSFPL, &printer);
    TPSSZDS p = opcje({1, 3}, false, true, 1);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    ASSERT_EQ(s.Dokumenty().size(), 1u);
    EXPECT_EQ(s.Dokumenty()[0].NazwaFPl, QStringLiteral("Gotówka"));
    // The cash part of the 254.00 of document 101; the 54.00 paid by card stay out, and no other
    // document has a payment.
    EXPECT_EQ(s.Dokumenty()[0].Wartosci.Wartosc, test::C("200.00"));
    // A form switches the positions off.
    EXPECT_TRUE(s.Pomin(4));
    s.Close();
}

// Each reason for an empty statement has its own code. Customer 6 is stored in the header of
// invoice 103, but the correction moved that invoice to customer 5, so groups 1 and 3 hold nothing
// for 6.
TEST_F(SZDSTest, NothingToListEndsTheStatementWithItsCode)
{
    struct Przypadek
    {
        const char *opis;
        TPSSZDS p;
        int kod;
    };
    TPSSZDS kwiecien = opcje({1, 3}, false, false);
    kwiecien.DataOd = test::DT("2011-04-01 00:00");
    kwiecien.DataDo = test::DT("2011-04-30 00:00");
    for (const Przypadek &c : {Przypadek{"no documents", kwiecien, 3},
                               Przypadek{"a customer without documents of the groups", opcje({1, 3}, false, false, 0, 6), 3},
                               Przypadek{"a document without positions", opcje({4}, false, true), 9},
                               Przypadek{"no group of documents", opcje({}, false, false), -3}}) {
        SCOPED_TRACE(c.opis);
        TPSSZDS p = c.p;
        QString text;
        EXPECT_EQ(drukuj(WydrukSZDS, &p, text), c.kod);
        EXPECT_TRUE(text.isEmpty());
    }
    // The customer filter is bound: the internal issue of the other customer alone.
    TPSSZDS p = opcje({4}, false, false, 0, 6);
    QString text;
    ASSERT_EQ(drukuj(WydrukSZDS, &p, text), 0);
    EXPECT_TRUE(text.contains(QStringLiteral("RW/1/03")));
    EXPECT_TRUE(text.contains(QStringLiteral("Auto Trans")));
}

// Sales in two currency forms over May 2011, the euro's rate changing on the
// 15th; the forms' payment rows carry the amounts.
class SpWalTest : public RejSprzTest
{
protected:
    void SetUp() override
    {
        RejSprzTest::SetUp();
        if (HasFatalFailure())
            return;
        // Types 129 and 130 make these two forms currencies; form 12 with type 1 is none, and its
        // sale must not appear.
        test::addPaymentForm(db(), {.ID = 10, .Nazwa = "EUR", .Typ = 129});
        test::addPaymentForm(db(), {.ID = 11, .Nazwa = "USD", .Typ = 130});
        test::addPaymentForm(db(), {.ID = 12, .Nazwa = "Gotówka", .Typ = 1});
        // Each rate is a pair, przelzl grosze for przelwal hundredths of the currency: 400 to 100
        // is 4.00 zł for one euro. A rate holds from its date until the next one of the same form.
        db::SqlQuery kurs(db(), QStringLiteral("insert into przelwal (id, formplatid, przelzl, przelwal, data) values "
                                               "(1, 10, 400, 100, :a), (2, 10, 420, 100, :b), (3, 11, 300, 100, :c)"));
        kurs.bind(QStringLiteral(":a"), test::DT("2011-05-03 00:00")).bind(QStringLiteral(":b"), test::DT("2011-05-15 12:00"))
            .bind(QStringLiteral(":c"), test::DT("2011-04-20 00:00")).run();
        sprzedaz(201, "2011-05-02 10:00", 10, "100.00"); // before the first rate: left out
        sprzedaz(202, "2011-05-05 10:00", 10, "400.00");
        sprzedaz(203, "2011-05-10 10:00", 10, "-40.00"); // converted as well
        sprzedaz(204, "2011-05-11 10:00", 10, "999.00", 1); // cancelled: left out
        sprzedaz(205, "2011-05-20 10:00", 10, "210.00");
        sprzedaz(206, "2011-05-21 10:00", 11, "150.00");
        sprzedaz(207, "2011-05-22 10:00", 12, "77.00"); // no currency form
        sprzedaz(208, "2011-05-25 10:00", 10, "10.01"); // 1001 x 100 / 420 = 238.33
    }
    // A header and one payment with the same ID. The header gets no total, so the amounts of the
    // listing can only come from the payment.
    void sprzedaz(qint32 id, const char *data, qint32 forma, const char *kwota, qint32 stan = 0)
    {
        test::addSalesHeader(db(), {.ID = id, .TypDok = 1, .NrDok = QStringLiteral("FV/%1").arg(id), .Data = test::DT(data),
                                    .StanDokumentu = stan});
        test::addDocumentPayment(db(), {.ID = id, .DokID = id, .FormaPlID = forma, .Kwota = test::C(kwota)});
    }
    // The end time is 23:59:00, and it returns as the end of the last rate period in the test.
    static TPSSpWal maj()
    {
        TPSSpWal p;
        p.DataOd = db::DateTimeToData(test::DT("2011-05-01 00:00"));
        p.DataDo = db::DateTimeToData(test::DT("2011-05-31 00:00"));
        p.CzasDo = db::TCzas{0, 0, 59, 23};
        return p;
    }
};

// Checks the printout, the clean-up of the listing's work file and the periods. A period ends at
// the very moment the next rate starts, and the last one ends with the listing.
TEST_F(SpWalTest, EachFormListsItsRatePeriodsWithTheAmountsConverted)
{
    TPSSpWal p = maj();
    QString text;
    ASSERT_EQ(drukuj(WydrukSpWal, &p, text), 0);
    porownajRejestr(text, "65_sprzedaz_w_walutach");
    // Nothing of the listing is left in the print folders.
    for (QDirIterator it(dir.path(), QDirIterator::Subdirectories); it.hasNext();)
        EXPECT_FALSE(it.next().endsWith(QStringLiteral("SpWal.BTR"), Qt::CaseInsensitive));

    TPrintSourceSpWal s(WydrukSpWal, &printer);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    const auto &o = s.Okresy();
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0].Od, test::DT("2011-05-03 00:00"));
    EXPECT_EQ(o[0].Do, test::DT("2011-05-15 12:00"));
    // 400.00 less the 40.00 returned; at 4.00 zł that is 100.00 less 10.00 euro.
    EXPECT_EQ(o[0].KwotaZl, 36000);
    EXPECT_EQ(o[0].KwotaWal, 9000);
    EXPECT_EQ(o[1].Od, test::DT("2011-05-15 12:00"));
    EXPECT_EQ(o[1].Do, test::DT("2011-05-31 23:59:00"));
    // 210.00 and 10.01 zł at 4.20 are 50.00 and 2.38 euro. Each payment is converted and rounded
    // before it is added.
    EXPECT_EQ(o[1].KwotaZl, 22001);
    EXPECT_EQ(o[1].KwotaWal, 5238);
    // A rate older than the listing: the period starts with the listing.
    EXPECT_EQ(o[2].Od, test::DT("2011-05-01 00:00"));
    EXPECT_EQ(o[2].KwotaWal, 5000);
    s.Close();

    // June has rates in force but no sales, which ends with code 2.
    TPSSpWal czerwiec = maj();
    czerwiec.DataOd = db::DateTimeToData(test::DT("2011-06-01 00:00"));
    czerwiec.DataDo = db::DateTimeToData(test::DT("2011-06-30 00:00"));
    EXPECT_EQ(drukuj(WydrukSpWal, &czerwiec, text), 2);
}

// Works in grosze: amount x wal / zl. 1001 x 100 / 420 is 238.33 and gives 238, a negative amount
// keeps its sign, and a rate of 0 gives 0 where a plain division would fail.
TEST(SpWalConversion, TheCurrencyAmountIsRoundedHalfUp)
{
    struct Przypadek
    {
        qint64 grosze;
        qint32 wal, zl;
        qint64 wynik;
    };
    for (const Przypadek &c : {Przypadek{1001, 100, 420, 238}, Przypadek{21, 100, 420, 5}, Przypadek{-4000, 100, 400, -1000},
                               Przypadek{100, 100, 0, 0}})
        EXPECT_EQ(NaWalute(c.grosze, c.wal, c.zl), c.wynik) << c.grosze << "/" << c.zl;
}

// The purchase register: March's goods receipts, one in cartons sold by the
// piece, one marked with state bit 8, a lot that came by transfer, a document
// of another kind and a receipt after the period.
class ZZPZTest : public RejSprzTest
{
protected:
    void SetUp() override
    {
        RejSprzTest::SetUp();
        if (HasFatalFailure())
            return;
        // The only conversion row says that a carton (3) holds 12 pieces (2). Other pairs of
        // different units have none.
        exec(QStringLiteral("insert into miary (id, nazwa) values (1, 'l'), (2, 'szt'), (3, 'karton');"
                            "insert into miaryzal (id, jedzakid, jedsprzedid, wielkosc) values (1, 3, 2, 12)"));
        test::addGoods(db(), {.ID = 31, .Nazwa = "Olej napędowy", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 32, .Nazwa = "Woda 0,5 l", .TypPozTow = 2});
        test::addContractor(db(), {.ID = 6, .Nazwa = "Baza Paliw Orlik S.A.", .NIP = "1234563218"});
        // Document type 5 is a goods receipt. This one brings 1000 l at 5.00 net, to be sold at
        // 6.59 gross; as in the sales tests, fuel is stored in hundredths of a litre.
        przyjecie(1, "PZ/1/2026", "2026-03-02 08:00", 6, 5);
        pozycja(11, 1, 31, 500, 659, 1, 2300, 1);
        partia(111, 11, 31, 1, 100000);        // 1000 l
        partia(112, 11, 31, 1, 50000, 5);      // came by transfer: nothing
        przyjecie(2, "PZ/2/2026", "2026-03-03 09:00", 5, 5);
        pozycja(21, 2, 32, 4800, 599, 1, 2300, 3); // 48.00 a carton of 12
        partia(211, 21, 32, 2, 24);
        pozycja(22, 2, 32, 300, 499, 2, 800, 2);
        partia(221, 22, 32, 2, 10);
        // State 8 marks the receipt: it is listed with an A before its number but kept out of the
        // totals. Its purchase price of 0 also leads to the margin percent without a purchase
        // value.
        przyjecie(3, "PZ/3/2026", "2026-03-04 10:00", 5, 5, 8);
        pozycja(31, 3, 32, 0, 1000, 1, 2300, 2);
        partia(311, 31, 32, 2, 1);
        // Type 6 lies in the middle of the period and must not be listed.
        przyjecie(4, "MM/1/2026", "2026-03-04 12:00", 5, 6);
        pozycja(41, 4, 32, 300, 499, 1, 2300, 2);
        partia(411, 41, 32, 2, 5);
        przyjecie(5, "PZ/4/2026", "2026-04-01 08:00", 5, 5);
    }
    void przyjecie(qint32 id, const char *nr, const char *data, qint32 kontrah, qint16 typ, qint32 stan = 0)
    {
        db::SqlQuery q(db(), QStringLiteral("insert into nagldokprzych (id, nrdok, data, kontrahid, typdok, standokumentu) "
                                            "values (:id, :nr, :data, :k, :typ, :stan)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":nr"), nr).bind(QStringLiteral(":data"), test::DT(data))
            .bind(QStringLiteral(":k"), kontrah).bind(QStringLiteral(":typ"), typ).bind(QStringLiteral(":stan"), stan).run();
    }
    // The purchase price is net per unit of purchase (jedZak) and the selling price gross per unit
    // of sale, which is kept with the lot. Where the units differ, the quantity has to be
    // converted before it meets the purchase price.
    void pozycja(qint32 id, qint32 nagl, qint32 tow, qint32 cenaJed, qint32 cenaSprzed, qint16 symbol, qint16 stawka,
                 qint32 jedZak)
    {
        db::SqlQuery q(db(), QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, cenasprzed, "
                                            "vatsymbol, vatprocent, jedzakupuid) values (:id, :n, :t, :c, :s, :sym, :st, :j)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":n"), nagl).bind(QStringLiteral(":t"), tow)
            .bind(QStringLiteral(":c"), cenaJed).bind(QStringLiteral(":s"), cenaSprzed).bind(QStringLiteral(":sym"), symbol)
            .bind(QStringLiteral(":st"), stawka).bind(QStringLiteral(":j"), jedZak).run();
    }
    // The quantity counts units of sale. A value other than 0 in mm marks a lot that came by
    // transfer and adds nothing to its receipt.
    void partia(qint32 id, qint32 poz, qint32 tow, qint32 jed, qint64 ilosc, qint32 mm = 0)
    {
        test::addBatch(db(), {.ID = id, .PozTowId = tow, .PozDokPrzychId = poz, .Ilosc = Currency::fromInt(ilosc),
                              .JedSprzedId = jed, .PozMMId = mm});
    }
    // Amounts group thousands with a no-break space.
    static QString zl(const char *t) { return QString::fromUtf8(t).replace(QLatin1Char(' '), QChar(0x00A0)); }
    static TPSZZPZ marzec(qint32 kontrah = 0)
    {
        TPSZZPZ p;
        p.DataOd = db::DateTimeToData(test::DT("2026-03-01 00:00"));
        p.DataDo = db::DateTimeToData(test::DT("2026-03-31 00:00"));
        p.CzasDo = db::TCzas{0, 0, 59, 23};
        p.KontrahID = kontrah;
        return p;
    }
};

// Looks for single amounts and numbers in the printed text, on top of the comparison with the
// whole expected printout. The exact fields follow in the next test.
TEST_F(ZZPZTest, EachReceiptIsALineAndTheMarkedOneStaysOutOfTheTotals)
{
    TPSZZPZ p = marzec();
    QString text;
    ASSERT_EQ(drukuj(WydrukZZPZ, &p, text), 0);
    porownajRejestr(text, "53_zestawienie_pz");
    // 1000 l at 5.00 sold at 6.59; the transferred lot adds nothing.
    EXPECT_TRUE(text.contains(zl("5 000,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(zl("6 590,00"))) << text.toStdString();
    // 24 pieces are 2 cartons at 48.00 and 10 pieces at 3.00 on their own unit.
    EXPECT_TRUE(text.contains(zl("126,00"))) << text.toStdString();
    // Bought for nothing and sold: margin 1,00 %; its number marked.
    EXPECT_TRUE(text.contains(QStringLiteral("APZ/3/2026"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("MM/1/2026"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("PZ/4/2026"))) << text.toStdString();
}

// Reads the fields line by line. Margin is the sale less its VAT and the purchase: for PZ/1,
// 6590.00 - 1232.28 - 5000.00 = 357.72, which is 7.15 % of the purchase.
TEST_F(ZZPZTest, TheFieldsOfEachReceiptAndTheTotals)
{
    TPSZZPZ p = marzec();
    TPrintSourceZZPZ s(WydrukZZPZ, &printer);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    struct Linia
    {
        const char *lp, *nr, *zakup, *brutto, *vat, *marza, *procent;
    };
    // PZ/2: 23 % of 143.76 is 26.88, 8 % of 49.90 is 3.70.
    const Linia linie[] = {{"    1", "PZ/1/2026", "5 000,00", "6 590,00", "1 232,28", "357,72", "7,15"},
                           {"    2", "PZ/2/2026", "126,00", "193,66", "30,58", "37,08", "29,43"},
                           {"    3", "APZ/3/2026", "0,00", "10,00", "1,87", "8,13", "1,00"}};
    for (size_t i = 0; i < std::size(linie); ++i) {
        const Linia &l = linie[i];
        SCOPED_TRACE(l.nr);
        EXPECT_EQ(s.TekstPola(1), QString::fromUtf8(l.lp));
        EXPECT_EQ(s.TekstPola(110), QString::fromUtf8(l.nr));
        EXPECT_EQ(s.TekstPola(140), zl(l.zakup));
        EXPECT_EQ(s.TekstPola(150), zl(l.brutto));
        EXPECT_EQ(s.TekstPola(160), zl(l.vat));
        EXPECT_EQ(s.TekstPola(170), zl(l.marza));
        EXPECT_EQ(s.TekstPola(180), QString::fromUtf8(l.procent));
        // Only the step from the last line returns true. The source then still shows that line, so
        // its contractor and the totals can be read after the loop.
        EXPECT_EQ(s.Nastepny(), i + 1 == std::size(linie));
    }
    EXPECT_EQ(s.TekstPola(130), QStringLiteral("Hurtownia Zdrój"));
    // The totals cover PZ/1 and PZ/2 only: 5000.00 + 126.00 bought and 6590.00 + 193.66 sold. The
    // 10.00 of the marked receipt is left out.
    EXPECT_EQ(s.TekstPola(240), zl("5 126,00"));
    EXPECT_EQ(s.TekstPola(250), zl("6 783,66"));
    EXPECT_EQ(s.TekstPola(260), zl("1 262,86"));
    EXPECT_EQ(s.TekstPola(270), zl("394,80"));
    s.Close();
}

TEST_F(ZZPZTest, TheContractorFilterTakesOnlyItsReceipts)
{
    TPSZZPZ p = marzec(6);
    QString text;
    ASSERT_EQ(drukuj(WydrukZZPZ, &p, text), 0);
    EXPECT_TRUE(text.contains(QStringLiteral("PZ/1/2026"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("PZ/2/2026"))) << text.toStdString();
}

// The second case relies on the time of day at both ends, since other receipts lie close by: from
// 11:00 to 13:00 only the transfer of 12:00 remains. The third period is full of receipts, but
// none belongs to contractor 99.
TEST_F(ZZPZTest, APeriodWithoutGoodsReceiptsEndsWithCode8)
{
    struct Okres
    {
        const char *od, *do_;
        qint32 kontrah;
    };
    for (const auto &[od, do_, kontrah] : {Okres{"2026-02-01 00:00", "2026-02-28 23:59", 0},
                                           Okres{"2026-03-04 11:00", "2026-03-04 13:00", 0}, // only the MM
                                           Okres{"2026-03-01 00:00", "2026-03-31 23:59", 99}}) {
        SCOPED_TRACE(od);
        TPSZZPZ p;
        p.DataOd = db::DateTimeToData(test::DT(od));
        p.CzasOd = db::DateTimeToCzas(test::DT(od));
        p.DataDo = db::DateTimeToData(test::DT(do_));
        p.CzasDo = db::DateTimeToCzas(test::DT(do_));
        p.KontrahID = kontrah;
        QString text;
        EXPECT_EQ(drukuj(WydrukZZPZ, &p, text), 8);
    }
}

// Each lot is valued as sales::WartoscPozycji values it, rounding included,
// though the period's sums are worked out by the server: one May receipt a
// lot at a half grosz or a half carton, with a unit pair that has no
// conversion and with a negative quantity.
TEST_F(ZZPZTest, EachLotIsValuedAndRoundedAsAPositionIs)
{
    struct Przypadek
    {
        qint32 tow, jedZak, jedSprzed;
        const char *ilosc;
        qint32 cenaJed, cenaSprzed;
        qint64 zakup, sprzedaz;   // grosze
    };
    const Przypadek przypadki[] = {
        {32, 2, 2, "1.5", 301, 3, 602, 5},        // 2 x 3.01; 4.5 gr up
        {31, 1, 1, "150", 333, 1, 500, 2},        // 1.5 l: 499.5 gr and 1.5 gr up
        {32, 3, 2, "18", 4800, 599, 9600, 10782}, // 1.5 cartons are 2
        {32, 1, 2, "5", 300, 499, 1500, 2495},    // l and pieces, no conversion: one to one
        {32, 2, 2, "-1.5", 301, 3, -301, -4},     // toward zero below 0
    };
    // The IDs 61 to 65 also give the days 11 to 15 of May, so the receipts are listed in the order
    // of the cases and the second loop can walk both together.
    qint32 id = 60;
    for (const Przypadek &c : przypadki) {
        ++id;
        przyjecie(id, qPrintable(QStringLiteral("PZ/%1/2026").arg(id)),
                  qPrintable(QStringLiteral("2026-05-%1 08:00").arg(id - 50)), 5, 5);
        pozycja(id * 10, id, c.tow, c.cenaJed, c.cenaSprzed, 1, 2300, c.jedZak);
        test::addBatch(db(), {.ID = id * 10, .PozTowId = c.tow, .PozDokPrzychId = id * 10,
                              .Ilosc = *Currency::fromDecimalString(QString::fromLatin1(c.ilosc)),
                              .JedSprzedId = c.jedSprzed});
    }
    TPSZZPZ p;
    p.DataOd = db::DateTimeToData(test::DT("2026-05-01 00:00"));
    p.DataDo = db::DateTimeToData(test::DT("2026-05-31 00:00"));
    p.CzasDo = db::TCzas{0, 0, 59, 23};
    TPrintSourceZZPZ s(WydrukZZPZ, &printer);
    ASSERT_TRUE(s.SetParams(&p));
    s.Open();
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.ilosc);
        const Currency ilosc = *Currency::fromDecimalString(QString::fromLatin1(c.ilosc));
        // Only the case bought in cartons divides by 12. The pair of litres and pieces has no
        // conversion and is taken one to one.
        const qint64 w = c.jedZak == 3 ? 12 : 1;
        const quint16 typ = c.tow == 31 ? sales::TypTowPaliwo : 2;
        // The values the position's own arithmetic gives.
        EXPECT_EQ(sales::WartoscPozycji(typ, Currency::fromInt(ZaokrIntRatio(ilosc.raw(), __int128(w) * Currency::kScale)),
                                        Currency::fromInt(c.cenaJed)),
                  c.zakup);
        EXPECT_EQ(sales::WartoscPozycji(typ, ilosc, Currency::fromInt(c.cenaSprzed)), c.sprzedaz);
        // The same expected value is checked against the position arithmetic and against the
        // printed line, so the two cannot drift apart unnoticed.
        EXPECT_EQ(s.TekstPola(140), FormatGroszeAsZl(Currency::fromInt(c.zakup)));
        EXPECT_EQ(s.TekstPola(150), FormatGroszeAsZl(Currency::fromInt(c.sprzedaz)));
        s.Nastepny();
    }
    s.Close();
}

// A manager that cannot give the accessor of one table.
class BezDostepu : public db::TOraDBManager
{
public:
    explicit BezDostepu(int tabela) : m_tabela(tabela) {}
    // Gives nullptr for the chosen table and leaves the others to the real manager, so that
    // exactly one accessor fails.
    db::TVxlDBAccess *CreateAccess(int tableId, int mode) override
    {
        return tableId == m_tabela ? nullptr : db::TOraDBManager::CreateAccess(tableId, mode);
    }

private:
    int m_tabela;
};

// Each table the register opens has a result code of its own. The pairs are table number and code.
TEST_F(ZZPZTest, AnAccessorThatCannotBeHadEndsWithItsCode)
{
    const std::pair<int, int> przypadki[] = {{15, 1}, {13, 2}, {5, 3}, {6, 4}, {7, 5}, {2, 6}, {1, 7}};
    for (const auto &[tabela, kod] : przypadki) {
        SCOPED_TRACE(tabela);
        BezDostepu m(tabela);
        // Attached before the global pointer is changed, so a failure here leaves DBManager on the
        // fixture's manager.
        ASSERT_TRUE(m.Attach(db()));
        db::DBManager = &m;
        TPSZZPZ p = marzec();
        QString text;
        EXPECT_EQ(drukuj(WydrukZZPZ, &p, text), kod);
        // Put back before m is closed and destroyed at the end of the round. The check above does
        // not stop the test when it fails, so this line is reached either way.
        db::DBManager = &manager;
        m.Done();
    }
}

// The result is in hundredths of a percent: 357.72 on 5000.00 is 7.1544 % and gives 715. An exact
// half goes up, as 1 on 20000 shows with 0.5 becoming 1. Without a positive purchase the margin is
// not divided at all: a sale above 0 gives 100, that is 1.00 %, and no sale gives 0.
TEST(ZZPZMarza, ThePercentIsRoundedHalfUpAndWithoutPurchaseFollowsTheSale)
{
    struct Przypadek
    {
        qint64 marza, zakup, sprzedaz, wynik;
    };
    for (const Przypadek &c : {Przypadek{35772, 500000, 659000, 715}, Przypadek{1, 20000, 5, 1}, Przypadek{-35772, 500000, 0, -715},
                               Przypadek{813, 0, 1000, 100}, Przypadek{0, 0, 0, 0}, Przypadek{-50, -100, 0, 0}})
        EXPECT_EQ(MarzaProcentZZPZ(c.marza, c.zakup, c.sprzedaz), c.wynik) << c.marza << "/" << c.zakup;
}

} // namespace
} // namespace vask::printouts
