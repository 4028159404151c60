/*
 * Fills the cash report of a till from stored documents and checks its lines, totals, printed
 * texts and PDF. Wypelnij(id) does the work: it reads the report's header and period, collects the
 * cash movements as rows and sets the variables that the layout prints. The tests look at the
 * result at three levels: the rows from Wiersze(), the variables of Raport(), and the texts of the
 * prepared pages. Data, settings and any layout file must therefore be in place before the fill.
 * The last test goes through TeKasa, which reaches the same page report by way of a process-wide
 * hook.
 */
#include "tills/ekasa.h"
#include "cash/rapkasowy.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericeditlogic.h"
#include "print/report/reportlayout.h"
#include "print/report/reporttestsupport.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vask;
using namespace vask::test;

namespace {

// Till 1 with its first report (1), the report after it (2, 04.03 10:00 to
// 06.03 10:00) and a report of till 2 that ends where report 2 starts.
class TRapKasowyTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // The settings object below needs an open database, so a fatal failure in the base fixture
        // ends the set-up here.
        if (HasFatalFailure())
            return;
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Reports 1 and 3 end at the same second in which report 2 starts, and differ in their
        // till. Cash taken from the wrong one shows at once, as 999.99 instead of 100.50.
        exec(QStringLiteral(
            "insert into kasa (id, nazwa, kwota, konto) values (1, 'Kasa 1', 0, '100-01'), (2, 'Sejf', 0, '');"
            "insert into uzytkownik (id, imie, nazwisko) values (7, 'Jan', 'Kowalski');"
            "insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1), (2, 1, 'Karta', 4);"
            "insert into naglrapkas (naglrapkasid, dataod, datado, uzytkownikid, kasaid, nrdok, stan, gotowka) values"
            " (1, '2024-03-04 10:00:01', '2024-03-04 10:00:00', 7, 1, 'RK/1/2024', 0, 100.50),"
            " (2, '2024-03-04 10:00:00', '2024-03-06 10:00:00', 7, 1, 'RK/2/2024', 0, 1234.56),"
            " (3, '2024-03-01 10:00:00', '2024-03-04 10:00:00', 7, 2, 'RK/3/2024', 0, 999.99)"));
        // The environment holds plain pointers to the fixture's clock and settings, so both must
        // outlive the reports built with it.
        env.clock = &clock;
        env.global = global.get();
        env.wersjaProgramu = [] { return QStringLiteral("Vask ver. 2.128.0"); };
    }

    void TearDown() override
    {
        // The layout folder is a process-wide setting. Resetting it here covers tests that stop
        // early and keeps a temporary folder from reaching the next test.
        report::setReportLayoutFolder(QString());
        StationDatabaseTest::TearDown();
    }

    // A cash document of till 1 with one position per amount (hundredths).
    void kasowy(int id, int typ, const char *rodzaj, int stan, std::initializer_list<int> kwoty,
                const char *data = "2024-03-05 09:00", int kontrah = 0, int kasa = 1)
    {
        // No kind is stored as NULL, as an empty one.
        addCashHeader(db(), {.ID = id, .NrDok = QStringLiteral("%1/%2").arg(typ == 9 ? "KP" : "KW").arg(id),
                             .TypDok = qint16(typ), .Data = DT(QLatin1String(data)), .KontrahID = kontrah,
                             .StanDok = stan, .RodzajTransakcji = rodzaj ? QString::fromLatin1(rodzaj) : QString(),
                             .KasaID = kasa});
        int n = 0;
        for (int k : kwoty) {
            ++n;
            // Position ids derive from the document id: document 1 gets 11, 12 and so on, document
            // 2 starts at 21. Up to ten positions per document stay free of collisions.
            addCashPosition(db(), {.ID = id * 10 + n, .NaglDokID = id, .Nazwa = QStringLiteral("Poz %1").arg(n), .Kwota = k});
        }
    }

    // A sales document of till 1 paid 'kwota' złoty by form 'forma'.
    void dokument(int id, int typ, const char *dotyczy, qint64 stan, const char *kwota, int forma = 1,
                  const char *data = "2024-03-05 10:00", int terminPl = 0, int kontrah = 0)
    {
        // Header, position and payment all take the same id, one row in each table. The text for
        // dotyczy goes into the SQL unquoted, so "null" stores a real NULL while "0" stores a
        // number; the cases below depend on that difference.
        exec(QStringLiteral("insert into nagldokrozch (id, typdok, dotyczytypdok, nrdok, data, kasaid, kontrahid, "
                            "standokumentu) values (%1, %2, %3, 'D/%1', '%4', 1, %5, %6)")
                 .arg(id).arg(typ).arg(QLatin1String(dotyczy)).arg(QLatin1String(data)).arg(kontrah).arg(stan));
        exec(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc) values (%1, %1, 20, 1)").arg(id));
        exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) "
                            "values (%1, %1, 18, %2, %3, %4)").arg(id).arg(forma).arg(QLatin1String(kwota)).arg(terminPl));
    }

    // The lines as "TYPDOK NRDOK KP KW", joined by " | ".
    static std::string linie(const cash::TRapKasowy &r)
    {
        QStringList out;
        // Columns 9 and 10 are the KP and KW amounts. toDecimalString writes a point and no group
        // separator, so the expected texts do not depend on the report's own number format.
        for (const QVariantList &w : r.Wiersze())
            out << QStringLiteral("%1 %2 %3 %4").arg(w.at(0).toString(), w.at(1).toString(),
                                                     w.at(9).value<Currency>().toDecimalString(2),
                                                     w.at(10).value<Currency>().toDecimalString(2));
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    QString zmienna(cash::TRapKasowy &r, const char *name) { return r.Raport().Variable(QLatin1String(name)).toString(); }

    // Five minutes after report 2 ends, so its whole period lies in the past.
    ManualClock clock{QDateTime(QDate(2024, 3, 6), QTime(10, 5))};
    std::unique_ptr<TRegAccess> global;
    cash::TRapKasowySrodowisko env;
};

} // namespace

TEST_F(TRapKasowyTest, FirstReportOfATillHasNoLinesZeroSumsAndTheZeroDate)
{
    // The document carries the exact start time of report 1 and still must not appear, so the
    // empty list is not just a result of missing data.
    kasowy(1, 9, nullptr, 0, {1234}, "2024-03-04 10:00:01");
    cash::TRapKasowy r(db(), env);
    r.Wypelnij(1);
    EXPECT_EQ(linie(r), "");
    EXPECT_EQ(r.Naglowek().KasaId, 0);
    for (const char *name : {"SaldoPoczatkowe", "SaldoKoncowe", "RazemKP", "RazemKW"})
        EXPECT_EQ(zmienna(r, name), QStringLiteral("0,00")) << name;
    // 30.12.1899 is the zero of the Delphi TDateTime scale, which is what an unset date prints as.
    EXPECT_EQ(zmienna(r, "DateStart"), QStringLiteral("30.12.1899 00:00:00"));
    EXPECT_EQ(zmienna(r, "DateEnd"), QStringLiteral("30.12.1899 00:00:00"));
    EXPECT_EQ(zmienna(r, "DateEndOnlyDay"), QStringLiteral("30.12.1899"));
    EXPECT_EQ(zmienna(r, "DocNo"), QString());
    // Till name and account, like first name and surname, are printed with a space between them.
    // With both parts empty a space may remain, hence the trimming.
    EXPECT_TRUE(zmienna(r, "KasaNazwa").trimmed().isEmpty());
    EXPECT_TRUE(zmienna(r, "UserName").trimmed().isEmpty());
    // It still lays out: title, column header, summary.
    const QStringList t = r.Raport().PrepareReport().texts();
    EXPECT_TRUE(t.contains(QStringLiteral("RAPORT KASOWY NR "))) << t.join('\n').toStdString();
}

TEST_F(TRapKasowyTest, LaterReportOpensWithTheCashOfTheReportThatEndedWhereItStarts)
{
    cash::TRapKasowy r(db(), env);
    r.Wypelnij(2);
    const cash::TRapKasowyNaglowek &n = r.Naglowek();
    EXPECT_EQ(n.KasaId, 1);
    // The opening cash is that of the report which belongs to the same till and ends exactly at
    // this one's start.
    EXPECT_EQ(n.StanPoczatkowy.toDecimalString(2), QStringLiteral("100.50")); // not till 2's 999.99
    EXPECT_EQ(zmienna(r, "SaldoPoczatkowe"), QStringLiteral("100,50"));
    // The closing balance is the cash stored with report 2, not a calculation: there are no
    // movements here, so opening plus KP minus KW would give 100,50. plainSpaces evens out the
    // group separator before the comparison.
    EXPECT_EQ(plainSpaces(zmienna(r, "SaldoKoncowe")), QStringLiteral("1 234,56"));
    EXPECT_EQ(zmienna(r, "DocNo"), QStringLiteral("RK/2/2024"));
    EXPECT_EQ(zmienna(r, "UserName"), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(zmienna(r, "KasaNazwa"), QStringLiteral("Kasa 1 100-01"));
    EXPECT_EQ(zmienna(r, "DateStart"), QStringLiteral("04.03.2024 10:00:00"));
    EXPECT_EQ(zmienna(r, "DateEndOnlyDay"), QStringLiteral("06.03.2024"));
    EXPECT_EQ(zmienna(r, "AppNameAndVersion"), QStringLiteral("Vask ver. 2.128.0"));
}

TEST_F(TRapKasowyTest, ListsEachCashMovementOfThePeriodByItsRule)
{
    // The fixture is a function rather than data because its inserts must run inside the loop,
    // after the rows of the previous case are gone.
    struct Case
    {
        const char *what;
        std::function<void()> fixture;
        // One entry per line in the format of linie(); an empty text means that the movement must
        // not be listed. A document with two positions, 1234 and 100 hundredths, gives two lines,
        // 12.34 and 1.00.
        const char *expected;
    };
    // Sales documents count by their cash payment, even a deferred one, and a negative payment
    // moves to the KW column as a positive amount. Cash for a WZ is listed once. With 0x1000000 in
    // its state the WZ itself is listed and its invoice is not; without that bit the invoice is
    // listed and the WZ is not. In the same way an invoice for a receipt (12) is left out. Type 31
    // is reported as 12.
    const std::vector<Case> cases = {
        {"a KP without a kind, two positions", [this] { kasowy(1, 9, nullptr, 0, {1234, 100}); },
         "9 KP/1 12.34 0.00 | 9 KP/1 1.00 0.00"},
        {"a KW of kind C", [this] { kasowy(1, 8, "C", 0, {500}); }, "8 KW/1 0.00 5.00"},
        {"an odd StanDok", [this] { kasowy(1, 9, "1", 3, {500}); }, ""},
        {"a KP of kind Z", [this] { kasowy(1, 9, "Z", 0, {500}); }, ""},
        {"a KP of another till", [this] { kasowy(1, 9, nullptr, 0, {500}, "2024-03-05 09:00", 0, 2); }, ""},
        {"a KP at both ends of the period",
         [this] {
             // Both ends of the period belong to it: 10:00:00 on the first and on the last day are
             // listed, one second past the end is not.
             kasowy(1, 9, nullptr, 0, {100}, "2024-03-04 10:00:00");
             kasowy(2, 9, nullptr, 0, {200}, "2024-03-06 10:00:00");
             kasowy(3, 9, nullptr, 0, {300}, "2024-03-06 10:00:01");
         },
         "9 KP/1 1.00 0.00 | 9 KP/2 2.00 0.00"},
        {"a cash invoice", [this] { dokument(10, 1, "0", 0, "12.34"); }, "1 D/10 12.34 0.00"},
        {"a cash payment of -50.00", [this] { dokument(10, 10, "0", 0, "-50"); }, "10 D/10 0.00 50.00"},
        {"a deferred cash payment", [this] { dokument(10, 1, "0", 0, "20", 1, "2024-03-05 10:00", 14); },
         "1 D/10 20.00 0.00"},
        {"a card payment", [this] { dokument(10, 1, "0", 0, "20", 2); }, ""},
        {"an empty DotyczyTypDok", [this] { dokument(10, 1, "null", 0, "20"); }, ""},
        {"an invoice for a receipt", [this] { dokument(10, 1, "12", 0, "20"); }, ""},
        {"a receipt stored as 31", [this] { dokument(10, 31, "0", 0, "7.5"); }, "12 D/10 7.50 0.00"},
        {"a WZ paid in cash", [this] { dokument(10, 3, "0", 0x1000000, "30"); }, "3 D/10 30.00 0.00"},
        {"a WZ on credit", [this] { dokument(10, 3, "0", 0, "30"); }, ""},
        {"an invoice for a cash WZ", [this] { dokument(10, 1, "3", 0x1000000, "30"); }, ""},
        {"an invoice for a credit WZ", [this] { dokument(10, 1, "3", 0, "30"); }, "1 D/10 30.00 0.00"},
        {"a payment outside the period", [this] { dokument(10, 1, "0", 0, "20", 1, "2024-03-07 10:00"); }, ""},
        {"lines in order of time",
         [this] {
             // The later document is inserted first and comes from the other table, so the
             // expected order can only result from sorting by time across both sources.
             dokument(10, 1, "0", 0, "1", 1, "2024-03-05 12:00");
             kasowy(1, 8, nullptr, 0, {200}, "2024-03-05 11:00");
         },
         "8 KW/1 0.00 2.00 | 1 D/10 1.00 0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one test database and reuse the same ids, so every document table is
        // emptied first, positions and payments before their headers.
        exec(QStringLiteral("delete from pozdokkasa; delete from nagldokkasa; delete from fpldok; "
                            "delete from pozdokrozch; delete from nagldokrozch"));
        c.fixture();
        cash::TRapKasowy r(db(), env);
        r.Wypelnij(2);
        EXPECT_EQ(linie(r), c.expected);
        // The totals are added up again from the listed rows, so a movement that is summed but not
        // shown, or shown but not summed, fails in whichever case it occurs. For an empty list
        // both sums stay zero.
        Currency kp, kw;
        for (const QVariantList &w : r.Wiersze()) {
            kp += w.at(9).value<Currency>();
            kw += w.at(10).value<Currency>();
        }
        EXPECT_EQ(r.RazemKP(), kp);
        EXPECT_EQ(r.RazemKW(), kw);
        EXPECT_EQ(zmienna(r, "RazemKP"), numtext::formatCurrency(kp, QStringLiteral(",0.00")));
    }
}

TEST_F(TRapKasowyTest, ContractorAndJournalCodesComeFromThePayerAndTheFirstCreditLine)
{
    // Contractor 5 pays through 6, which has a name and tax id but no codes.
    exec(QStringLiteral(
        "insert into kontrahent (id, nazwa, nip, platnikid, externalcode1, externalcode2) values"
        " (5, 'Odbiorca', '111', 6, 'K5', 'E5'), (6, 'Płatnik O''Hara \"A\"', '222', 0, '', 'E6'),"
        " (8, 'Bez płatnika', '', 0, '', 'E8');"
        "insert into journalentry (id, entrytype, docid, doctype) values (1, 1, 1, 9), (2, 2, 1, 9), (3, 1, 10, 1);"
        "insert into journalentryline (id, journalentryid, accountcode, debit, credit, shortname, saplineid) values"
        " (14, 1, '999', 0, 5, 'ZLA', 0),"            // a later line of the same entry
        " (11, 1, '140', 0, 5, 'SAP5', 0),"           // the first credit line with number 0
        " (10, 1, '130', 5, 0, 'DEBET', 0),"          // no credit
        " (9, 1, '120', 0, 5, 'LINIA1', 1),"          // another line number
        " (8, 2, '110', 0, 5, 'INNY', 0),"            // another kind of entry
        " (20, 3, '201', 0, 7, '', 0)"));             // no short name: the contractor's codes
    // KP 1 matches journal entry 1 by document id and type. Its lines were inserted with the
    // highest id first, so taking the first one stored would give 999 instead of 140.
    kasowy(1, 9, nullptr, 0, {500}, "2024-03-05 09:00", 5);
    dokument(10, 1, "0", 0, "7", 1, "2024-03-05 10:00", 0, 5);
    dokument(11, 1, "0", 0, "8", 1, "2024-03-05 11:00", 0, 8);
    cash::TRapKasowy r(db(), env);
    r.Wypelnij(2);
    ASSERT_EQ(r.Wiersze().size(), 3) << linie(r);
    // Joins columns 4 to 8: payer's name, tax id, description, code and account. An empty column
    // shows as two slashes in a row.
    auto kolumny = [&](int row) {
        const QVariantList &w = r.Wiersze().at(row);
        return QStringList{w.at(4).toString(), w.at(5).toString(), w.at(6).toString(), w.at(7).toString(),
                           w.at(8).toString()}
            .join(QLatin1Char('/'))
            .toStdString();
    };
    EXPECT_EQ(kolumny(0), "Płatnik O'Hara \"A\"/222/Poz 1/SAP5/140");
    // Name and tax id come from payer 6, but the code K5 belongs to contractor 5 itself. The
    // journal line has no short name, so it supplies just the account 201.
    EXPECT_EQ(kolumny(1), "Płatnik O'Hara \"A\"/222//K5/201");
    // Contractor 8 has no payer and stands for itself. Its first code is empty, so the second, E8,
    // is used; without a journal entry the account stays empty.
    EXPECT_EQ(kolumny(2), "Bez płatnika///E8/");

    // A name with quotes is data: printed as it stands.
    const QStringList t = r.Raport().PrepareReport().texts();
    EXPECT_TRUE(t.contains(QStringLiteral("SAP5 222 Płatnik O'Hara \"A\""))) << t.join('\n').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("KP KP/1 Poz 1")));
    // The cell joins type, number and description with spaces. A sales document has no description
    // here, so the trailing space remains and belongs to the expected text.
    EXPECT_TRUE(t.contains(QStringLiteral("FV D/10 ")));
}

TEST(RapKasowyTexts, TypeAbbreviations)
{
    // 12 and 31 share one abbreviation, matching the way the report merges these types. Types
    // without an abbreviation, such as 0 and 2, give two asterisks.
    const std::vector<std::pair<int, const char *>> cases = {
        {1, "FV"},  {10, "FK"},   {3, "WZ"},  {29, "WK"},  {4, "RW"},
        {30, "RWK"}, {5, "PZ"},   {22, "PZK"}, {12, "PARAGON"}, {31, "PARAGON"},
        {18, "RN"}, {19, "PN"},   {38, "NO"}, {39, "NOK"}, {17, "ZWROT PARAGONU"},
        {65, "FV ANUL"}, {70, "KOREKTA KWS do PZK"}, {8, "KW"}, {9, "KP"}, {0, "**"}, {2, "**"}};
    for (const auto &[typ, skr] : cases)
        EXPECT_EQ(cash::GetTypDokSkr(typ).toStdString(), skr) << typ;
}

TEST(RapKasowyTexts, TaxIdAndBankAccountOfTheOperator)
{
    // The prefix is added unless the value already contains "nip" in any letter case and at any
    // place, so "PL Nip 5" stays as it is. An empty value still yields the bare prefix.
    const std::vector<std::pair<const char *, const char *>> nip = {
        {"123-456-78-90", "NIP: 123-456-78-90"}, {"NIP 123", "NIP 123"}, {"nip: 9", "nip: 9"},
        {"PL Nip 5", "PL Nip 5"}, {"", "NIP: "}};
    for (const auto &[value, expected] : nip)
        EXPECT_EQ(cash::NipAjenta(QString::fromUtf8(value)).toStdString(), expected) << value;

    struct Konto
    {
        const char *value, *first, *second;
    };
    // The account number is the run of digits and spaces at the end of the text. In "Bank 2
    // Spółdzielczy 55 1020" the 2 is followed by letters, so it stays with the name. Outer spaces
    // are dropped, and either part may be empty.
    const std::vector<Konto> konta = {
        {"PKO BP 12 3456 7890 1234 ", "PKO BP", "12 3456 7890 1234"},
        {"Bank 2 Spółdzielczy 55 1020", "Bank 2 Spółdzielczy", "55 1020"},
        {"12 3456", "", "12 3456"},
        {"Bank", "Bank", ""}};
    for (const Konto &k : konta) {
        const auto [a, b] = cash::FormatBankKonto(QString::fromUtf8(k.value));
        EXPECT_EQ(a.toStdString(), k.first) << k.value;
        EXPECT_EQ(b.toStdString(), k.second) << k.value;
    }

    // Empty parts are left out of the block, except the tax id, whose prefix makes it non-empty.
    // In the full case below five values give six lines, because the bank account splits in two.
    EXPECT_EQ(cash::BlokOperatora(QString(), QString(), QString(), QString(), QString()),
              QStringList{QStringLiteral("NIP: ")});
    EXPECT_EQ(cash::BlokOperatora(QStringLiteral("Stacja"), QStringLiteral("Polna 1"), QStringLiteral("NIP 1"),
                                  QStringLiteral("tel. 2"), QStringLiteral("ING 10 20")),
              (QStringList{QStringLiteral("Stacja"), QStringLiteral("Polna 1"), QStringLiteral("NIP 1"),
                           QStringLiteral("tel. 2"), QStringLiteral("ING"), QStringLiteral("10 20")}));
}

TEST_F(TRapKasowyTest, PageReportToPdfHoldsTheTitleLinesFooterAndSignature)
{
    // The settings are written through the object that env.global points to, and before the fill,
    // so the report finds them.
    global->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja O'Hara"));
    global->WriteString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QStringLiteral("123-456-78-90"));
    global->WriteString(QStringLiteral("Ajent"), QStringLiteral("BankKonto"), QStringLiteral("PKO BP 12 3456 7890"));
    global->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
    kasowy(1, 9, nullptr, 0, {123456}, "2024-03-05 09:00");
    kasowy(2, 8, "C", 0, {2000}, "2024-03-05 09:30");
    // A receipt with a payment of -50 counts as cash paid out. Together with the 20.00 of KW 2 it
    // makes the 70,00 expected as RAZEM KW.
    dokument(10, 31, "0", 0, "-50", 1, "2024-03-05 10:00");
    cash::TRapKasowy r(db(), env);
    r.Wypelnij(2);

    const QStringList t = r.Raport().PrepareReport().texts();
    const std::string all = t.join('\n').toStdString();
    // contains() on a string list compares whole entries, so each text must equal a complete cell,
    // including leading and trailing spaces and the line breaks inside the operator's block.
    for (const QString &exact : {QStringLiteral("RAPORT KASOWY NR RK/2/2024"),
                                 QStringLiteral("w okresie: 04.03.2024 10:00:00   -   06.03.2024 10:00:00"),
                                 QStringLiteral("dla kasy Kasa 1 100-01"), QStringLiteral("Kraków 06.03.2024"),
                                 QStringLiteral("Stacja O'Hara\nNIP: 123-456-78-90\nPKO BP\n12 3456 7890"),
                                 QStringLiteral("Strona 1 z 1"), QStringLiteral("Vask ver. 2.128.0"),
                                 QStringLiteral("Data sporządzenia raportu: 06.03.2024"),
                                 QStringLiteral("Imię i nazwisko sporządzającego raport:  Jan Kowalski"),
                                 QString(57, QLatin1Char('.')), QStringLiteral("      podpis sporządzającego"),
                                 QStringLiteral("2024.03.05"), QStringLiteral("PARAGON D/10 ")})
        EXPECT_TRUE(t.contains(exact)) << exact.toStdString() << "\n" << all;

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("rapkasowy.pdf"));
    ASSERT_TRUE(r.Raport().ExportToPDF(pdf)) << r.Raport().LastError().toStdString();
    QString error;
    // Needs the pdftotext tool on the machine. -layout keeps the arrangement of the page, and the
    // final "-" sends the text to standard output.
    const std::optional<QString> out = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &error);
    ASSERT_TRUE(out) << error.toStdString();
    const QString text = plainSpaces(*out);
    // Two forms of the same text are used. In flat every run of white space, line breaks included,
    // is one space, so column padding does not matter. The check for the bank's name and number
    // needs text, where the line breaks survive.
    const QString flat = QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const char *s : {"RAPORT KASOWY NR RK/2/2024", "w okresie: 04.03.2024 10:00:00 - 06.03.2024 10:00:00",
                          "dla kasy Kasa 1 100-01", "SALDO POCZĄTKOWE:", "100,50", "SALDO KOŃCOWE:", "1 234,56",
                          "RAZEM KP:", "1 234,56", "RAZEM KW:", "70,00", "Strona 1 z 1",
                          "KK* - przeciwstawne konto księgowe", "NIP: 123-456-78-90", "podpis sporządzającego",
                          "LP", "KOD NIP NAZWA KONTRAHENTA", "TYP NR DOK OPIS", "KK*"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString(57, QLatin1Char('.')))) << text.toStdString();
    // The bank's name and the digits on lines of their own.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("PKO BP\\s*\\n\\s*12 3456 7890"))))
        << text.toStdString();
}

TEST_F(TRapKasowyTest, LayoutInTheTemplateFolderReplacesTheBuiltInOne)
{
    QTemporaryDir folder;
    QFile f(folder.filePath(QStringLiteral("rapkasowy.vrl")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The title band prints once and the masterData band once for each row. Their expressions draw
    // on all that the report offers a layout: variables such as DocNo, row fields such as NRDOK,
    // and the function GetTypDokSkr.
    f.write(R"({"vrl": 1, "bands": [
      {"kind": "reportTitle", "cells": [{"kind": "expression", "x": 0, "y": 0, "width": 100, "height": 5,
        "expression": "'WŁASNY ' + DocNo + ' ' + RazemKP + ' ' + AjentNazwa"}]},
      {"kind": "masterData", "cells": [{"kind": "expression", "x": 0, "y": 0, "width": 100, "height": 5,
        "expression": "GetTypDokSkr(TYPDOK) + '|' + NRDOK + '|' + KWOTAKP"}]}]})");
    // Closing flushes the layout to disk before the report reads it.
    f.close();
    report::setReportLayoutFolder(folder.path());
    // The apostrophe must arrive in the title unchanged, which shows that the value is handled as
    // data and not as part of the expression text.
    global->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("A'B"));
    kasowy(1, 9, nullptr, 0, {250});
    cash::TRapKasowy r(db(), env);
    r.Wypelnij(2);
    const QStringList t = r.Raport().PrepareReport().texts();
    // The same amount appears in two forms: RazemKP is a variable already formatted as "2,50",
    // while KWOTAKP is the row's raw amount and prints as "2,5".
    EXPECT_EQ(t, (QStringList{QStringLiteral("WŁASNY RK/2/2024 2,50 A'B"), QStringLiteral("KP|KP/1|2,5")}))
        << t.join('\n').toStdString();

    // A layout that does not read is an error of the fill.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{\"vrl\": 1, \"bands\": [}");
    f.close();
    cash::TRapKasowy zly(db(), env);
    // The report was constructed outside the expectation, so the exception has to come from
    // Wypelnij itself; there is no silent return to the built-in layout.
    EXPECT_THROW(zly.Wypelnij(2), std::exception);
}

TEST_F(TRapKasowyTest, TillPrintsItsStoredReportThroughThePageReportUnderTheSetting)
{
    // Records prints and previews instead of opening windows. It is not passed to the till or the
    // report, so it must exist before the first of them prints.
    ScriptedReportUi ui;
    global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasoweFastReport"), true);
    kasowy(1, 9, nullptr, 0, {250});
    // Installs the page report in the hook that TeKasa calls. The setting above selects this way
    // of printing, and the hook supplies it.
    cash::UstawRaportKasowyStrona();
    cash::TeKasaSrodowisko kenv;
    kenv.global = global.get();
    kenv.clock = &clock;
    // The text printout is the other way to print. Reaching it fails the test even if the call as
    // a whole reports success.
    kenv.drukujTekst = [](const cash::TRapKasowyParams &) {
        ADD_FAILURE() << "the text printout was used";
        return 0;
    };
    cash::TeKasa kasa(db(), kenv);
    kasa.SetID(1);
    EXPECT_TRUE(kasa.DrukujRaport(2));
    ASSERT_EQ(ui.printed.size(), 1);
    // One print, sent without a print dialog.
    EXPECT_EQ(ui.printDialogs, QList<bool>{false});
    EXPECT_TRUE(ui.printed.front().texts().contains(QStringLiteral("RAPORT KASOWY NR RK/2/2024")));

    // The preview of the same report.
    cash::TRapKasowy r(db(), env);
    // ShowReport takes the report's id and does its own fill, so no Wypelnij call comes before it.
    EXPECT_TRUE(r.ShowReport(2));
    ASSERT_EQ(ui.previews.size(), 1);
    EXPECT_TRUE(ui.previews.front().texts().contains(QStringLiteral("KP KP/1 Poz 1")));

    // A print that fails reaches DrukujRaport's caller.
    ui.printAnswer = false;
    report::setReportLayoutFolder(QString());
    QTemporaryDir folder;
    QFile f(folder.filePath(QStringLiteral("RapKasowy.vrl")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This layout is well-formed JSON, unlike the broken one in the test before, so the failure
    // has to arise later than the parsing.
    f.write(R"({"vrl": 1, "bands": [{"kind": "reportTitle", "cells": [{"kind": "expression", "x": 0, "y": 0,
      "width": 10, "height": 5, "expression": "NIEZNANA"}]}]})");
    f.close();
    report::setReportLayoutFolder(folder.path());
    // The same till object printed well before the folder changed, so the layout is looked up
    // again for each print. The exception must pass through TeKasa and not turn into a false
    // result.
    EXPECT_THROW(kasa.DrukujRaport(2), std::exception);
    // The hook belongs to the whole process; emptying it keeps the page report from staying
    // installed for later tests.
    cash::RaportKasowyStronaHook() = {};
}
