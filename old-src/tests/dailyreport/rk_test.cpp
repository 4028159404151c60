/*
 * Checks the cash report (RK) from its sums to its printed page on a station test database. The
 * fixture's helpers insert receipts, documents and cash documents with amounts in whole
 * hundredths; TRK adds them up for a period, stores a report and then confirms it with Zatwierdz
 * or drops it with Anuluj. The printing test goes without TRK: it writes naglrk rows by hand and
 * lets the template put their stored totals next to the period's cash documents.
 */
#include "dailyreport/rk.h"

#include "core/util/codepages.h"
#include "dailyreport/rkwydruk.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace vask::test {

namespace {

using dailyreport::TRK;

const QDateTime kRkOd(QDate(2024, 12, 9), QTime(22, 0));
const QDateTime kRkDo(QDate(2024, 12, 10), QTime(22, 0));
constexpr qint32 kRkGotowka = 1;
constexpr qint32 kRkKarta = 2;

} // namespace

// Amounts of one period over a station with a cash and a card form.
class RaportKasowyTest : public StationDatabaseTest
{
public:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // inserts below would run after a failed set-up.
        if (HasFatalFailure())
            return;
        addPaymentForm(db(), {.ID = kRkGotowka, .Nazwa = QStringLiteral("Gotówka"), .Typ = 1});
        addPaymentForm(db(), {.ID = kRkKarta, .Nazwa = QStringLiteral("Karta"), .Typ = 4});
    }
    // A receipt line paid through its transaction's payment row.
    void paragon(const QDateTime &data, qint32 kwota, qint32 forma = kRkGotowka, qint16 typDok = 12)
    {
        // One number ties the transaction line, the sales position (NaglTrID) and the payment
        // (DokID) together.
        const qint32 tr = ++m_nr;
        const auto linia = addTransactionLine(db(), {.Numer = tr, .Data = data, .TypDok = typDok});
        addSalesPosition(db(), {.PozTransakcID = linia.ID, .Kwota = kwota, .NaglTrID = tr});
        // DokID is a transaction number here but a header ID in dokument, and the two can be
        // equal; TableDok, 104 here and 18 there, tells the payment rows apart.
        addDocumentPayment(db(), {.DokID = tr, .TableDok = 104, .FormaPlID = forma});
    }
    // A document (invoice 1, correction 10, receipt return 17) with one line.
    qint32 dokument(qint16 typDok, const QDateTime &data, qint32 kwota, qint32 forma = kRkGotowka, qint32 termin = 0,
                    qint32 dodID = 0, qint16 dotyczyTypDok = 0, std::optional<QDateTime> sprzedaz = {})
    {
        const auto n = addSalesHeader(db(), {.TypDok = typDok, .Data = data, .DotyczyTypDok = dotyczyTypDok,
                                             .DataSprzedazy = sprzedaz});
        const auto p = addSalesPosition(db(), {.NaglDokRozchID = n.ID, .DodID = dodID, .Kwota = kwota});
        addDocumentPayment(db(), {.DokID = n.ID, .TableDok = 18, .FormaPlID = forma, .TerminPl = termin});
        // The caller gets the ID of the position, not of the header, because a correction names
        // the line it corrects through dodID.
        return p.ID;
    }
    void kasa(qint16 typDok, const QDateTime &data, qint32 kwota)
    {
        // The total stands in the header and no position is written; Kwoty gets its KP and KW sums
        // without one.
        addCashHeader(db(), {.NrDok = QStringLiteral("1/2024"), .TypDok = typDok, .Data = data, .KwotaRazem = kwota});
    }
    // Runs on through the cases of one test, so receipts of different cases do not share a number.
    qint32 m_nr = 0;
};

// What counts as cash takings and as the cash desk's turnover of (DataOd,
// DataDo]: the end belongs to the period, the start to the one before.
TEST_F(RaportKasowyTest, AmountsOfThePeriod)
{
    struct Case
    {
        const char *name;
        std::function<void(RaportKasowyTest &)> wstaw;
        qint64 utarg; // hundredths
        qint64 kpkw;
    };
    const QDateTime w = kRkOd.addSecs(3600);
    const std::vector<Case> cases = {
        {"cash receipt at the end", [&](auto &t) { t.paragon(kRkDo, 1250); }, 1250, 0},
        {"cash receipt at the start", [&](auto &t) { t.paragon(kRkOd, 1250); }, 0, 0},
        {"receipt paid by card", [&](auto &t) { t.paragon(w, 1250, kRkKarta); }, 0, 0},
        {"receipt of kind 31", [&](auto &t) { t.paragon(w, 300, kRkGotowka, 31); }, 300, 0},
        {"cash return by its sale date",
         [&](auto &t) { t.dokument(17, kRkDo.addDays(1), 400, kRkGotowka, 0, 0, 0, w); }, -400, 0},
        {"return sold before the period", [&](auto &t) { t.dokument(17, w, 400, kRkGotowka, 0, 0, 0, kRkOd); }, 0, 0},
        {"cash invoice", [&](auto &t) { t.dokument(1, w, 10000); }, 10000, 0},
        {"invoice with a term", [&](auto &t) { t.dokument(1, w, 10000, kRkGotowka, 14); }, 0, 0},
        {"invoice from a receipt", [&](auto &t) { t.dokument(1, w, 10000, kRkGotowka, 0, 0, 12); }, 0, 0},
        {"correction counts its difference",
         [&](auto &t) {
             // The corrected invoice lies a day before the start and adds nothing itself. The
             // correction holds the new amount and points at the old line: 7000 - 10000 = -3000.
             const qint32 poz = t.dokument(1, kRkOd.addDays(-1), 10000);
             t.dokument(10, w, 7000, kRkGotowka, 0, poz);
         },
         -3000, 0},
        {"KP less KW, the start left out",
         [&](auto &t) {
             // Kind 9 less kind 8 gives 5000 - 2000 = 3000. The 900 lies on the start and the 700
             // is of kind 5, so neither enters the sum.
             t.kasa(9, kRkDo, 5000);
             t.kasa(8, w, 2000);
             t.kasa(9, kRkOd, 900);
             t.kasa(5, w, 700);
         },
         0, 3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, and amounts left by one would add to the next. A helper
        // that starts writing amounts to another table needs that table here too.
        exec(QStringLiteral("delete from poztrsprz; delete from pozdokrozch; delete from nagldokrozch; "
                            "delete from fpldok; delete from nagldokkasa"));
        c.wstaw(*this);
        TRK rk(db(), 7);
        const auto k = rk.Kwoty(kRkOd, kRkDo);
        EXPECT_EQ(k.Utarg.toHundredths(), c.utarg);
        EXPECT_EQ(k.KPKW.toHundredths(), c.kpkw);
    }
}

// The first RK starts from no cash; the next one from the cash the previous
// daily RK ended with; negative takings lower it. Each confirms its number of
// kind 33; a cancelled one leaves neither row nor number.
TEST_F(RaportKasowyTest, ChainOfCashReports)
{
    // Periods 1 and 2 meet at 22:00 on 10 December; period 3 has no start and serves the refusal
    // below.
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado, typrap) values "
                        "(1, timestamp '2024-12-09 22:00', timestamp '2024-12-10 22:00', 1), "
                        "(2, timestamp '2024-12-10 22:00', timestamp '2024-12-11 22:00', 1), "
                        "(3, null, timestamp '2024-12-12 22:00', 1)"));
    // Both rows lie on the shared boundary and belong to the first report: 0.00 + 100.00 - 25.00 =
    // 75.00. Counted again in the second, they would spoil its 45.00.
    paragon(kRkDo, 10000);
    kasa(8, kRkDo, 2500);
    TRK pierwszy(db(), 7);
    ASSERT_TRUE(pierwszy.CreateRKzD5(1, 1));
    pierwszy.Zatwierdz();
    EXPECT_EQ(rows(QStringLiteral("select numer, utarg, gotowkapocz, gotowkakoncowa, uzytkownikid, stan, typrap "
                                  "from naglrk where id = %1").arg(pierwszy.RapID())),
              pierwszy.Nr().toStdString() + " 100.00 0.00 75.00 7 0 1");
    EXPECT_FALSE(pierwszy.Nr().isEmpty());
    EXPECT_EQ(pierwszy.RKID4D5ID(1), pierwszy.RapID());
    EXPECT_EQ(pierwszy.RKID4D5ID(2), 0);

    // Issued two days after the boundary but sold a minute past it, so it falls to the second
    // report: 75.00 - 30.00 = 45.00.
    dokument(17, kRkDo.addDays(2), 3000, kRkGotowka, 0, 0, 0, kRkDo.addSecs(60));
    TRK drugi(db(), 7);
    ASSERT_TRUE(drugi.CreateRKzD5(2, 1));
    drugi.Zatwierdz();
    EXPECT_EQ(rows(QStringLiteral("select utarg, gotowkapocz, gotowkakoncowa from naglrk where id = %1").arg(drugi.RapID())),
              "-30.00 75.00 45.00");
    EXPECT_NE(drugi.Nr(), pierwszy.Nr());
    const std::string licznik = rows(QStringLiteral("select dokbasenr from doknrgnr where doktyp = 33 and stan = 0"));

    TRK bez(db(), 7);
    EXPECT_FALSE(bez.CreateRKzD5(3, 1)); // no start
    EXPECT_FALSE(bez.CreateRKzD5(99, 1));
    TRK anulowany(db(), 7);
    // Period 2 already has a confirmed report, yet creating another succeeds; after Anuluj the
    // count is still 2 and the confirmed number is unchanged.
    ASSERT_TRUE(anulowany.CreateRKzD5(2, 1));
    anulowany.Anuluj();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from naglrk")), "2");
    EXPECT_EQ(rows(QStringLiteral("select dokbasenr from doknrgnr where doktyp = 33 and stan = 0")), licznik);
}

// The printout: the period's cash document lines in their columns, the
// takings in the KP column, or as a KW when negative, counted in the column
// sums; without documents no line but the takings and totals; a missing RK
// or id 0 prints nothing.
TEST_F(RaportKasowyTest, PrintoutOfACashReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetPTPath(dir.path());
    SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
    // The session and the clock must be set before printing: the report's rows come through the
    // one, the printed date 11.12.2024 from the other.
    SetRKSession(db());
    ManualClock clock{QDateTime(QDate(2024, 12, 11), QTime(8, 0))};
    SetRKClock(&clock);
    TTemplateFactory factory;
    dailyreport::DodajWzorzecRK(factory);
    TTemplatePrinter printer{&factory};
    auto druk = [&](qint32 id, QString &text) {
        QString file = dir.filePath(QStringLiteral("rk.PRT"));
        // Without this, a failed print could pass on the text of the case before; now the file
        // cannot be opened and the text is empty.
        QFile::remove(file);
        const int kod = printer.PrintToFile(dailyreport::kWydrukRK, &id, file, QString());
        QFile f(file);
        // The print file is in Windows-1250, so the Polish letters match only after decoding.
        text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return kod;
    };
    const QDateTime w = kRkOd.addSecs(3600);
    const auto kp = addCashHeader(db(), {.NrDok = QStringLiteral("KP/3/2024"), .TypDok = 9, .Data = w, .KwotaRazem = 5000});
    addCashPosition(db(), {.NaglDokID = kp.ID, .Nazwa = QStringLiteral("Wpłata utargu"), .Kwota = 5000});
    const auto kw = addCashHeader(db(), {.NrDok = QStringLiteral("KW/4/2024"), .TypDok = 8, .Data = kRkDo, .KwotaRazem = 1234});
    addCashPosition(db(), {.NaglDokID = kw.ID, .Nazwa = QStringLiteral("Zakup środków czystości"), .Kwota = 1234});
    const auto poza = addCashHeader(db(), {.NrDok = QStringLiteral("KP/2/2024"), .TypDok = 9, .Data = kRkOd, .KwotaRazem = 700});
    addCashPosition(db(), {.NaglDokID = poza.ID, .Nazwa = QStringLiteral("Poprzedni okres"), .Kwota = 700});
    // The end amounts fit the documents above. Report 1: 10.00 + 250.00 + 50.00 - 12.34 = 297.66.
    // Report 2 counts its negative takings as an expense: 0.00 + 50.00 - (12.34 + 12.50) = 25.16.
    // Report 3 has no documents: 5.00 + 80.00 = 85.00.
    exec(QStringLiteral("insert into naglrk (id, dataod, datado, typrap, numer, utarg, gotowkapocz, gotowkakoncowa) values "
                        "(1, timestamp '2024-12-09 22:00', timestamp '2024-12-10 22:00', 1, '5/2024', 250.00, 10.00, 297.66), "
                        "(2, timestamp '2024-12-09 22:00', timestamp '2024-12-10 22:00', 1, '6/2024', -12.50, 0.00, 25.16), "
                        "(3, timestamp '2024-12-12 22:00', timestamp '2024-12-13 22:00', 1, '7/2024', 80.00, 5.00, 85.00)"));
    struct Case
    {
        qint32 id;
        QStringList zawiera;
        QStringList brak;
    };
    // 300,00 is the KP column's sum, 50,00 + 250,00, and 24,84 the KW column's, 12,34 + 12,50. The
    // KP and KW with a blank after them mark document lines, so report 3 must not contain them.
    const std::vector<Case> cases = {
        {1,
         {QStringLiteral("RAPORT KASOWY 5/2024"), QStringLiteral("Od: 2024.12.09 22:00 Do: 2024.12.10 22:00"),
          QStringLiteral(": 11.12.2024"), QStringLiteral("2024.12.09 Wpłata utargu"), QStringLiteral("KP KP/3/2024"),
          QStringLiteral("2024.12.10 Zakup środków czystości"), QStringLiteral("KW KW/4/2024"),
          QStringLiteral("UTARG 09.12.2024 22:00 - 10.12.2024 22:00"), QStringLiteral("300,00"), QStringLiteral("12,34"),
          QStringLiteral("250,00"), QStringLiteral("297,66")},
         {QStringLiteral("Poprzedni okres")}},
        {2, {QStringLiteral("50,00"), QStringLiteral("24,84"), QStringLiteral("12,50"), QStringLiteral("25,16")}, {}},
        {3, {QStringLiteral("RAPORT KASOWY 7/2024"), QStringLiteral("80,00"), QStringLiteral("85,00")},
         {QStringLiteral("KP "), QStringLiteral("KW ")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        QString text;
        ASSERT_EQ(druk(c.id, text), 0) << printer.LastError().toStdString();
        for (const QString &t : c.zawiera)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        for (const QString &t : c.brak)
            EXPECT_FALSE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
    // The sums of the report without documents hold only its takings.
    dailyreport::TPrintSourceRK s(dailyreport::kWydrukRK, &printer);
    qint32 id = 3;
    ASSERT_TRUE(s.SetParams(&id));
    s.Open();
    TBlockToken blok(1);
    EXPECT_TRUE(s.SkipBlock(blok));
    // Field 520 has the KP sum, which takes in the positive takings; field 530 has the KW sum,
    // which stays at zero.
    EXPECT_EQ(s.TekstPola(520), QStringLiteral("80,00"));
    EXPECT_EQ(s.TekstPola(530), QStringLiteral("0,00"));
    qint32 zero = 0;
    EXPECT_FALSE(s.SetParams(&zero));
    // Later tests must not print through this test's database, nor through a clock that goes out
    // of scope here.
    SetRKSession(QSqlDatabase());
    SetRKClock(nullptr);
}

} // namespace vask::test
