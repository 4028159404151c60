// The cashier's reports over one day of two cashiers: the cash report's and
// the takings' layouts against their expected text, the buckets of the
// payment forms, the documents that do not count, the balance, an empty cash
// list, the kinds of goods and a missing table.

#include "printouts/rapkas.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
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

// The file is decoded from the printouts' code page and its line ends are kept, so the comparison
// covers CR LF too. A file that cannot be opened gives an empty string, which then differs from a
// real printout.
QString wzorzecRapKas(const QString &nazwa)
{
    QFile f(QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + nazwa);
    return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
}

class RapKasTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Kept for the writes below; the global owns the object from the next line on, so the
        // pointer is not to be used after TearDown clears it.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Kos"}, std::tuple{"Ajent", "Adres", "Polna 3, 30-001 Kraków"},
              std::tuple{"Ajent", "NIP", "123-456-78-90"}, std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        // The workstation key has to carry the name that OpenConfigFiles is given below.
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        UstawSrodowiskoRapKas(db(), &clock);
        DodajWzorceRapKas(factory);

        test::addUser(db(), {.ID = 4, .LogName = "anna", .Imie = "Anna", .Nazwisko = "Nowak"});
        test::addUser(db(), {.ID = 5, .LogName = "piotr", .Imie = "Piotr", .Nazwisko = "Kos"});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Karta", .Typ = 4});
        // The transfer has the same Typ as cash, so Typ alone cannot put its 250.00 among the
        // other forms; its payment below also carries a term of 14.
        test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Przelew", .Typ = 1});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej napędowy", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 3, .Nazwa = "Kawa", .TypPozTow = 2});
        test::addGoods(db(), {.ID = 4, .Nazwa = "Myjnia", .TypPozTow = 8});

        // KP 150, KW 40 and a cancelled KW of Anna; a KP of Piotr.
        test::addCashHeader(db(), {.ID = 1, .NrDok = "KP/1", .TypDok = 9, .Data = test::DT("2026-03-05 09:00"), .UzytkownikId = 4, .KwotaRazem = 15000});
        test::addCashHeader(db(), {.ID = 2, .NrDok = "KW/1", .TypDok = 8, .Data = test::DT("2026-03-05 10:00"), .UzytkownikId = 4, .KwotaRazem = 4000});
        // StanDok = 1 marks the cancelled document. Were its 99.00 counted, the paid-out sum would
        // read 139,00 instead of 40,00.
        test::addCashHeader(db(), {.ID = 3, .NrDok = "KW/2", .TypDok = 8, .Data = test::DT("2026-03-05 11:00"), .UzytkownikId = 4, .StanDok = 1, .KwotaRazem = 9900});
        test::addCashHeader(db(), {.ID = 4, .NrDok = "KP/2", .TypDok = 9, .Data = test::DT("2026-03-05 12:00"), .UzytkownikId = 5, .KwotaRazem = 1000});

        // Anna: an invoice paid in cash and by transfer with a term, a receipt
        // by card and in cash, the invoice made of that receipt, a receipt
        // correction in cash; Piotr: an invoice by card.
        const auto dok = [&](qint32 id, qint16 typ, const char *data, qint32 uzytkownik, qint16 dotyczy = 0) {
            test::addSalesHeader(db(), {.ID = id, .TypDok = typ, .NrDok = QStringLiteral("D/%1").arg(id),
                                        .Data = test::DT(QString::fromLatin1(data)), .UzytkownikId = uzytkownik,
                                        .DotyczyTypDok = dotyczy});
            // The line shares the document's id and is the same single coffee for each document.
            // It does not match the payments, and need not: the sums the cash report is checked
            // for are those given to plat.
            test::addSalesPosition(db(), {.ID = id, .NaglDokRozchID = id, .PozTowID = 3, .Ilosc = Currency::fromInt(1)});
        };
        const auto plat = [&](qint32 id, qint32 dokId, qint32 forma, const char *kwota, qint32 termin = 0) {
            // Payments are given in whole currency units as decimal text, unlike the cash headers
            // above, where 15000 means 150.00. The text must be a valid number, because the parsed
            // result is dereferenced at once.
            test::addDocumentPayment(db(), {.ID = id, .DokID = dokId, .FormaPlID = forma,
                                            .Kwota = *Currency::fromDecimalString(QString::fromLatin1(kwota)), .TerminPl = termin});
        };
        dok(10, 1, "2026-03-05 08:30", 4);
        plat(1, 10, 1, "100.00");
        plat(2, 10, 3, "250.00", 14);
        dok(11, 12, "2026-03-05 09:30", 4);
        plat(3, 11, 2, "60.00");
        plat(4, 11, 1, "20.00");
        // The last argument points to type 12, that of receipt 11 above. The 80.00 by card repeats
        // the receipt's 60.00 + 20.00, so counting it would take the same sale twice and raise the
        // cards from 60.00 to 140.00.
        dok(12, 1, "2026-03-05 09:40", 4, 12);
        plat(5, 12, 2, "80.00");
        dok(13, 10, "2026-03-05 13:00", 4);
        plat(6, 13, 1, "-5.00");
        dok(14, 1, "2026-03-05 14:00", 5);
        plat(7, 14, 2, "33.00");
        // A document of the next day is outside the period.
        dok(15, 1, "2026-03-06 08:00", 4);
        plat(8, 15, 1, "999.00");

        // Anna's sale lines: fuel, an article with a discount, a service; an
        // internal issue and an extraordinary issue; Piotr's coffee.
        const auto linia = [&](qint32 id, qint32 tow, qint16 typ, Currency ilosc, qint32 cena, qint32 uzytkownik,
                               TRabat rabat = {}) {
            // Prices and discounts are in hundredths, and the discount is taken from each piece: 2
            // * (900 - 100) = 1600, or 16.00.
            test::addTransactionLine(db(), {.ID = id, .Numer = id, .PozTowID = tow, .Data = test::DT("2026-03-05 10:00"),
                                            .TypDok = typ, .UzytkownikID = uzytkownik, .Ilosc = ilosc, .CenaJedn = cena,
                                            .Rabat = rabat});
        };
        // Fuel quantities are in hundredths of a litre, so 4000 is 40 l and the line is worth 40 *
        // 6.50 = 260.00; the other goods are counted in whole pieces.
        linia(1, 2, 12, Currency::fromInt(4000), 650, 4);
        linia(2, 3, 12, Currency::fromInt(2), 900, 4, TRabat{false, 100});
        linia(3, 4, 12, Currency::fromInt(1), 3000, 4);
        // The document types 4 and 18 on this line and the next are the two issues. If they
        // counted as takings, they would add 10 * 9.00 = 90.00 to the articles and 10 * 6.50 =
        // 65.00 to the fuel.
        linia(4, 3, 4, Currency::fromInt(10), 900, 4);
        linia(5, 2, 18, Currency::fromInt(1000), 650, 4);
        linia(6, 3, 12, Currency::fromInt(1), 900, 5);
    }
    void TearDown() override
    {
        // Users of the database are unhooked before the base closes it: first the reports, then
        // the configuration and its session, then the manager.
        UstawSrodowiskoRapKas(QSqlDatabase(), nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // A whole-day period for one cashier; 0 stands for all of them. The day is fixed at 5 March
    // 2026, to match the rows made in SetUp.
    static TPSUtargKas dzien(qint32 kasjer)
    {
        TPSUtargKas p;
        p.DataOd = db::TData{5, 3, 2026};
        p.CzasOd = db::TCzas{0, 0, 0, 0};
        p.DataDo = db::TData{5, 3, 2026};
        // The parts of the time run from the smallest to the hour, so this is 23:59:59, which
        // field 60 prints as 23:59. The date above likewise starts with the day.
        p.CzasDo = db::TCzas{0, 59, 59, 23};
        p.KasjerID = kasjer;
        return p;
    }
    // The parameters come by value, because the printer wants a non-const pointer. The old file is
    // removed first, so a failed print leaves text empty instead of showing the last report.
    int drukuj(quint16 id, TPSUtargKas p, QString &text)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        QFile::remove(file);
        const int kod = printer.PrintToFile(id, &p, file, QString());
        QFile f(file);
        text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return kod;
    }
    // Opens a report's data source without printing, so that its buckets and single fields can be
    // read directly. The parameters must be set before Open. EXPECT_TRUE is used because
    // ASSERT_TRUE cannot stand in a function that returns a value.
    template <class Zrodlo>
    std::unique_ptr<Zrodlo> otwarte(quint16 id, TPSUtargKas p)
    {
        auto s = std::make_unique<Zrodlo>(id, &printer);
        EXPECT_TRUE(s->SetParams(&p));
        s->Open();
        return s;
    }
    // Turns the buckets into plain pairs that the test can compare and show on failure. The list's
    // order is kept, so the expectations fix the order as well as the sums.
    static std::vector<std::pair<QString, QString>> kubelki(const TKubelkiRaportu &l)
    {
        std::vector<std::pair<QString, QString>> w;
        for (const auto &k : l)
            w.emplace_back(k.Nazwa, k.Kwota.toDecimalString(2));
        return w;
    }

    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    // Declared before printer, which keeps its address.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    // The morning after the reported day, so a report that took its period from the clock instead
    // of the parameters would miss the rows.
    test::ManualClock clock{QDateTime(QDate(2026, 3, 6), QTime(8, 0))};
};

TEST_F(RapKasTest, BothReportsPrintTheDayAsExpected)
{
    for (const auto &[id, kasjer, plik] : {std::tuple{WydrukRapKas, 4, "rapkas_61_kasjer.prt"},
                                           std::tuple{WydrukRapKas, 0, "rapkas_61_wszyscy.prt"},
                                           std::tuple{WydrukRozKas, 4, "rozkas_62_kasjer.prt"}}) {
        SCOPED_TRACE(plik);
        QString wynik;
        // A failure here does not end the loop, so the text is still compared and the remaining
        // reports still run.
        EXPECT_EQ(drukuj(id, dzien(kasjer), wynik), 0) << printer.LastError().toStdString();
        EXPECT_EQ(wynik, wzorzecRapKas(QString::fromLatin1(plik))) << wynik.toStdString();
    }
}

TEST_F(RapKasTest, TheBucketsOfOneCashier)
{
    auto s = otwarte<TPrintSourceRapKas>(WydrukRapKas, dzien(4));
    // Cash: the invoice's 100, the receipt's 20 and the correction's -5; the
    // transfer with a term and the cards elsewhere; the invoice made of the
    // receipt not at all; the cancelled KW not.
    EXPECT_EQ(kubelki(s->Gotowka()), (std::vector<std::pair<QString, QString>>{{"Gotówka", "115.00"}}));
    EXPECT_EQ(kubelki(s->Inne()), (std::vector<std::pair<QString, QString>>{{"Karta", "60.00"}, {"Przelew", "250.00"}}));
    EXPECT_EQ(s->TekstPola(780), QStringLiteral("150,00"));
    EXPECT_EQ(s->TekstPola(720), QStringLiteral("40,00"));
    // The cash balance is paid in less paid out plus cash sales: 150 - 40 + 115 = 225. With the
    // other forms, 60 + 250 = 310, the whole comes to 225 + 310 = 535.
    EXPECT_EQ(s->TekstPola(740), QStringLiteral("225,00"));
    EXPECT_EQ(s->TekstPola(820), QStringLiteral("310,00"));
    EXPECT_EQ(s->TekstPola(900), QStringLiteral("535,00"));
    EXPECT_EQ(s->TekstPola(70), QStringLiteral("Anna Nowak"));
    EXPECT_EQ(s->TekstPola(30), QStringLiteral("05.03.2026"));
    EXPECT_EQ(s->TekstPola(60), QStringLiteral("23:59"));
}

TEST_F(RapKasTest, WithoutAUserEveryoneCounts)
{
    auto s = otwarte<TPrintSourceRapKas>(WydrukRapKas, dzien(0));
    EXPECT_EQ(s->TekstPola(70), QString());
    // Piotr's invoice adds his 33.00 to Anna's 60.00 by card, and his KP adds 10.00 to her 150.00
    // in the next check; the transfer is hers alone.
    EXPECT_EQ(kubelki(s->Inne()), (std::vector<std::pair<QString, QString>>{{"Karta", "93.00"}, {"Przelew", "250.00"}}));
    EXPECT_EQ(s->TekstPola(780), QStringLiteral("160,00"));
}

TEST_F(RapKasTest, AnEmptyCashListPrintsOneEmptyLine)
{
    // Piotr has one KP of 10.00 and one invoice paid by card, so his cash list is empty while the
    // list of other forms is not.
    auto s = otwarte<TPrintSourceRapKas>(WydrukRapKas, dzien(5));
    ASSERT_TRUE(s->Gotowka().empty());
    EXPECT_EQ(s->TekstPola(800), QString());
    EXPECT_EQ(s->TekstPola(730), QStringLiteral("0,00"));
    // The walk goes from the empty cash line to the card, then past the end of the list, where the
    // name is empty again. The balance can still be read there: 10.00 paid in, nothing paid out
    // and no cash sales.
    EXPECT_TRUE(s->Nastepny(1));
    EXPECT_EQ(s->TekstPola(800), QStringLiteral("Karta"));
    EXPECT_EQ(s->TekstPola(810), QStringLiteral("33,00"));
    EXPECT_TRUE(s->Nastepny(2));
    EXPECT_EQ(s->TekstPola(800), QString());
    EXPECT_EQ(s->TekstPola(740), QStringLiteral("10,00"));
}

TEST_F(RapKasTest, TakingsByGoodsKindLeaveTheIssuesOut)
{
    auto s = otwarte<TPrintSourceRozKas>(WydrukRozKas, dzien(4));
    // 40 l at 6,50; two coffees at 9,00 less 1,00 each; the wash.
    EXPECT_EQ(kubelki(s->Rodzaje()), (std::vector<std::pair<QString, QString>>{
                                         {"Artykuł", "16.00"}, {"Paliwo", "260.00"}, {"Usługa", "30.00"}}));
    // The total is the sum of the three kinds, 16 + 260 + 30 = 306. Their expected order is not
    // that of the sale lines, where fuel comes first.
    EXPECT_EQ(s->TekstPola(715), QStringLiteral("306,00"));
}

TEST_F(RapKasTest, TheProgressRunsOverThePeriodOnce)
{
    // The report owns the progress object it is handed, so the percentages are written to a vector
    // of the test, which can be read whether or not that object still exists. The vector must
    // outlive it.
    struct TZapis : TPostepRozKas
    {
        explicit TZapis(std::vector<int> &p) : procenty(p) {}
        void Ustaw(int procent) override { procenty.push_back(procent); }
        std::vector<int> &procenty;
    };
    std::vector<int> procenty;
    QStringList teksty;
    UstawPostepRozKas([&](const QString &tekst) {
        teksty << tekst;
        return std::make_unique<TZapis>(procenty);
    });
    auto s = otwarte<TPrintSourceRozKas>(WydrukRozKas, dzien(4));
    // The hook is global and its lambda refers to this test's locals, so it has to be cleared
    // before they go out of scope; a later report would otherwise call into them.
    UstawPostepRozKas(nullptr);
    EXPECT_EQ(teksty, QStringList{QStringLiteral("Przygotowywanie wydruku")});
    // Anna's lines are all at 10:00 of a day of 23 hours' span: 43 %.
    EXPECT_EQ(procenty, std::vector<int>{43});
}

TEST_F(RapKasTest, AMissingTableGivesCodeOne)
{
    exec(QStringLiteral("drop table poztrsprzcpn cascade"));
    TPSUtargKas p = dzien(4);
    p.NaglowekAjenta = 0;
    QString t;
    // The database error has to come back as the print's answer; an exception leaving PrintToFile
    // would fail the test.
    EXPECT_EQ(drukuj(WydrukRozKas, p, t), 1);
}

TEST_F(RapKasTest, ThePdfHoldsEveryColumnAndTheSeller)
{
    for (const quint16 id : {WydrukRapKas, WydrukRozKas}) {
        SCOPED_TRACE(id);
        QString plik = dir.filePath(QStringLiteral("raport.PRT"));
        TPSUtargKas p = dzien(4);
        ASSERT_EQ(printer.PrintToFile(id, &p, plik, QString()), 0);
        const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
        ASSERT_TRUE(PDFNoWindow(plik, pdf));
        QProcess pt;
        pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(pt.waitForFinished(30000));
        // Runs of blanks and line breaks become one space here and in each line below, because
        // pdftotext sets its own spacing. What is compared is the words of a line in their order,
        // not their columns.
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
