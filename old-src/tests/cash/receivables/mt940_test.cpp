/*
 * Runs TMT940 against a test database: statement files go in, and the rows left in wyciag,
 * platnosci, wyciagplatnosci, rachkontr and nagldokrozch are read back as text and compared. SetUp
 * stores the contractors and invoices, importuj writes a file and has the module read it, and
 * FilterWyciag then loads the stored lines. Paying and choosing a contractor act on the current
 * line, so a test imports, filters and, where there are several lines, picks one with SetCurrent
 * before it goes on.
 */
#include "cash/receivables/mt940.h"
#include "core/ui/numericeditlogic.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vask;
using namespace vask::cash;
using namespace vask::test;

namespace {

// The values of these tags run together into the identifier the import is stored under,
// REF1PL611090101400000712198128747/1240301; of the balance only the date goes in. The opening of
// 0,00 makes the closing balance the plain sum of the lines.
const QByteArray kNaglowek = ":20:REF1\r\n:25:PL61109010140000071219812874\r\n:28C:7/1\r\n:60F:C240301PLN0,00\r\n";

// 'value' is the whole :61: value, as 2403010301C100,00NTRF. The payer stands only in subfield 27,
// so the short name stored with the line comes from the full one. The empty <31 ends the account
// at a subfield mark, which keeps blanks around 'konto' in the file.
QByteArray linia(const char *value, const char *konto, const char *tytul)
{
    return QByteArray(":61:") + value + "\r\n:86:020<20" + tytul + "<27Platnik<30" + konto + "<31\r\n";
}

// Takes a decimal point, not the comma of the files. The optional is dereferenced unchecked, so
// the text must be a valid amount.
Currency pln(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

// A station with two credit customers, an account known for the first and
// open invoices of both.
class MT940Test : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Document 10 has two terms, 14 and 30 days, which a plain join would list twice. The term
        // of 15 is filed under table 5 instead of 18, which leaves that invoice without a payment
        // form. Contractor 7 is inactive, and account 1111 is known for 5.
        exec(QStringLiteral(
            "insert into kontrahent (id, aktywny, nazwaskr, typodbiorcy, rodzaj) values "
            "  (5, 1, 'ALFA', 2, 2), (6, 1, 'BETA', 4, 2), (7, 0, 'GAMMA', 2, 2); "
            "insert into rachkontr (id, kontrahentid, rachunek) values (0, 5, '1111'); "
            "insert into fpldok (id, dokid, tabledok, terminpl) values "
            "  (1, 10, 18, 14), (2, 10, 18, 30), (3, 11, 18, 7), (4, 12, 18, 7), (5, 13, 18, 7), (6, 14, 18, 7), "
            "  (7, 15, 5, 7)"));
        // Amounts are in hundredths: 15000 is 150,00. Only 10 and 11 are open invoices; each of
        // the others misses one condition and must stay off the list.
        const struct
        {
            qint32 id;
            qint16 typ;
            const char *nr, *data;
            qint32 wartosc, stan;
        } faktury[] = {
            {10, 1, "FV/10", "2024-02-01", 15000, 1568},
            {11, 1, "FV/11", "2024-02-05", 20000, 4},
            {12, 1, "FV/12", "2024-02-06", 9000, 1},  // cancelled
            {13, 1, "", "2024-02-06", 9000, 0},        // no number
            {14, 10, "FK/14", "2024-02-06", 9000, 0},  // no invoice
            {15, 1, "FV/15", "2024-02-07", 9000, 0},   // no payment form
        };
        // Every document belongs to contractor 5; the test that needs an invoice of 6 moves one
        // over itself.
        for (const auto &f : faktury)
            addSalesHeader(db(), {.ID = f.id, .TypDok = f.typ, .NrDok = f.nr, .Data = DT(f.data), .KontrahID = 5,
                                  .ResztaDoZaplaty = f.wartosc, .StanDokumentu = f.stan, .RazemWartosc = f.wartosc});
    }

    // A new name for each call (w1.sta, w2.sta and so on) keeps earlier files as they were. The
    // QFile closes on return, so the bytes are on disk before the module opens the file. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    QString plik(const QByteArray &text)
    {
        const QString name = dir.filePath(QStringLiteral("w%1.sta").arg(++m_files));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return name;
    }

    // The statement closed by its balance 'saldo' (the opening is 0,00).
    void importuj(TMT940 &m, const QByteArray &text, const char *saldo, int type = 1)
    {
        // 'saldo' has to be the credits less the debits of 'text', or the parser refuses the file:
        // 100,00 + 5,50 - 7,00 closes at 98,50.
        m.FileName = plik(text + ":62F:C240301PLN" + saldo + "\r\n");
        m.FileType = type;
        m.ReadPrzelewy();
    }

    // The line 'kwota' of contractor 5 current in a fresh module.
    void liniaAlfy(TMT940 &m, const char *kwota)
    {
        // With one credit on an opening of 0,00 the amount is also the closing balance, so 'kwota'
        // serves for both.
        importuj(m, kNaglowek + linia((QByteArray("2403010301C") + kwota + "NTRF").constData(), "1111", "FV"), kwota);
        // The tests call ZaplacDok right after this without SetCurrent, so they rely on the filter
        // leaving the line current. The last argument, true, hides lines that are used up.
        m.FilterWyciag(QDate(2024, 3, 1), QDate(2024, 3, 1), 0, true);
        ASSERT_EQ(m.Wyciagi().size(), 1);
    }

    QTemporaryDir dir;
    int m_files = 0;
};

// The debit of 7,00 counts in the balance but gets no row. Account 1111 leads to contractor 5
// through rachkontr; 9999 is unknown and leaves 0.
TEST_F(MT940Test, ImportStoresEveryCreditWithTheContractorOfItsAccount)
{
    TMT940 m(db(), 3);
    importuj(m, kNaglowek + linia("2403010301C100,00NTRF", "1111", "FV 10") + linia("2403020302C5,50NTRF", "9999", "Inny")
                    + linia("2403020302D7,00NTRF", "1111", "Debet"),
                "98,50");
    EXPECT_EQ(rows("select kod, kontrahentid, rachunek, kontrahnazwa, kontrahnazwaskr, kwota, opis, data::date "
                   "from wyciag order by id"),
              "REF1PL611090101400000712198128747/1240301 5 1111 Platnik Platnik 100.00 FV 10 2024-03-01 | "
              "REF1PL611090101400000712198128747/1240301 0 9999 Platnik Platnik 5.50 Inny 2024-03-02");
    EXPECT_TRUE(m.Imported(QStringLiteral("REF1PL611090101400000712198128747/1240301")));

    m.FilterWyciag(QDate(2024, 3, 1), QDate(2024, 3, 2), 0, true);
    ASSERT_EQ(m.Wyciagi().size(), 2);
    EXPECT_EQ(m.Wyciagi()[0].Kwota, pln("5.5")); // newest first
    // The list shows the short name of the contractor found, though the row itself keeps Platnik
    // from the file.
    EXPECT_EQ(m.Wyciagi()[1].KontrahentNazwaSkr, QStringLiteral("ALFA"));
    m.SetCurrent(0);
    EXPECT_TRUE(m.DokumentyLinii().isEmpty()); // an unknown account shows no invoices
    // The third argument narrows the list to one contractor; 0, as above, lists them all.
    m.FilterWyciag(QDate(2024, 3, 1), QDate(2024, 3, 2), 5, true);
    ASSERT_EQ(m.Wyciagi().size(), 1);
    EXPECT_EQ(m.Wyciagi()[0].Kwota, pln("100"));
}

TEST_F(MT940Test, LongIdentifierIsStoredCutAndRecognisedAgain)
{
    TMT940 m(db(), 3);
    // The parts add up to 250 + 1 + 1 + 6 = 258 characters, well over the 180 that are kept.
    const QByteArray text = ":20:" + QByteArray(250, 'X') + "\r\n:25:A\r\n:28C:1\r\n:60F:C240301PLN0,00\r\n"
                            + linia("2403010301C1,00NTRF", "1", "T");
    importuj(m, text, "1,00");
    EXPECT_EQ(rows("select length(kod) from wyciag"), "180");
    try {
        // The second import must ask with the same cut identifier that was stored; the full 258
        // characters would match no row.
        importuj(m, text, "1,00");
        ADD_FAILURE() << "imported twice";
    } catch (const ExMT940 &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Plik został już zaimportowany."));
    }
    EXPECT_EQ(rows("select count(*) from wyciag"), "1");
}

TEST_F(MT940Test, FileRefusedOrFailingMidwayStoresNothingAndImportsOnceMended)
{
    TMT940 m(db(), 3);
    const QByteArray good = linia("2403010301C1,00NTRF", "1111", "A");
    // The :28C: tag is missing, so the file is refused at its header.
    EXPECT_THROW(importuj(m, QByteArray(":20:R\r\n:25:A\r\n:60F:C2403\r\n") + good, "1,00"), ExMT940);
    // The good line comes first and 30 February second, so a module that stored lines as it read
    // them would leave one row behind.
    const QByteArray broken = kNaglowek + good + linia("2402300230C2,00NTRF", "1111", "B");
    EXPECT_THROW(importuj(m, broken, "3,00"), ExMT940);
    EXPECT_EQ(rows("select count(*) from wyciag"), "0");
    // The same header goes through now, which shows that the refused attempt left no identifier.
    // 2024 is a leap year, so 29 February is a date.
    importuj(m, QByteArray(broken).replace("2402300230", "2402290229"), "3,00");
    EXPECT_EQ(rows("select kwota, data::date from wyciag order by id"), "1.00 2024-03-01 | 2.00 2024-02-29");
    // Other line ends do not make another file: the identifier comes from the header values and is
    // found stored.
    EXPECT_THROW(importuj(m, QByteArray(broken).replace("2402300230", "2402290229").replace("\r\n", "\n"), "3,00"),
                 ExMT940);
    EXPECT_THROW({ m.FileName = dir.filePath(QStringLiteral("brak.sta")); m.ReadPrzelewy(); }, std::runtime_error);
}

// The same statement is written in the date form and subfield separator of each layout, refused in
// three ways and then imported whole by the same module.
TEST_F(MT940Test, RefusedFileOfAnyLayoutBooksNothingAndTheWholeFileImportsAfter)
{
    struct Uklad
    {
        int type;
        const char *data;
        char separator;
    } uklady[] = {{1, "2403010301", '<'}, {2, "240301", '>'}, {4, "2403010301", '~'}};
    for (const Uklad &u : uklady) {
        SCOPED_TRACE(u.type);
        exec(QStringLiteral("delete from wyciag"));
        const QByteArray naglowek = ":20:REF" + QByteArray::number(u.type) + "\r\n:25:PL61\r\n:28C:00009/1\r\n"
                                    ":60F:C240229PLN0,00\r\n";
        // The first credit has no :86: of its own. The details after the second must not be given
        // to it, or 500,00 would land on the account of contractor 5.
        const QByteArray linie = QByteArray(":61:#C500,00NTRF\r\n:61:#C40,00NTRF\r\n:86:020^20FV 10^301111\r\n")
                                     .replace("#", u.data)
                                     .replace('^', u.separator);
        const QByteArray whole = naglowek + linie + ":62F:C240301PLN540,00\r\n-\r\n";
        struct Case
        {
            const char *name;
            QByteArray text;
            const char *message;
        } cases[] = {
            {"no closing balance", naglowek + linie, "Błędny plik. Wyciąg 00009/1: brak salda końcowego"},
            {"balances not adding up", naglowek + linie + ":62F:C240301PLN500,00\r\n",
             "Błędny plik. Wyciąg 00009/1: saldo początkowe i operacje różnią się od salda końcowego o 40,00"},
            {"cut inside an amount", whole.left(whole.indexOf("40,00NTRF") + 3), "Błędny plik. Nieprawidłowa kwota w linii 6"},
        };
        TMT940 m(db(), 3);
        m.FileType = u.type;
        // Reference, account, statement number and opening date in a row; for layout 1 it is
        // REF1PL6100009/1240229.
        const QString id = QStringLiteral("REF%1PL6100009/1240229").arg(u.type);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            m.FileName = plik(c.text);
            try {
                m.ReadPrzelewy();
                ADD_FAILURE() << "imported";
            } catch (const ExMT940 &e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
            }
            // One sum over the four tables: it is 0 only when none of them got a row.
            EXPECT_EQ(rows("select (select count(*) from wyciag) + (select count(*) from wyciagplatnosci) "
                           "+ (select count(*) from platnosci) + (select count(*) from nagldokkasa)"),
                      "0");
            EXPECT_FALSE(m.Imported(id));
        }
        m.FileName = plik(whole);
        m.ReadPrzelewy();
        // The '-' makes a missing account or title visible in the joined text.
        EXPECT_EQ(rows("select kwota, coalesce(rachunek, '-'), coalesce(opis, '-'), kontrahentid from wyciag "
                       "order by id"),
                  "500.00 - - 0 | 40.00 1111 FV 10 5");
        EXPECT_TRUE(m.Imported(id));
    }
}

// The contractor is set on the line, but there is no account to remember him by; one recorded
// empty would show as a second row of rachkontr.
TEST_F(MT940Test, ContractorOfALineWithoutAnAccountRecordsNoAccount)
{
    TMT940 m(db(), 3);
    importuj(m, kNaglowek + ":61:2403010301C10,00NTRF\r\n", "10,00");
    m.FilterWyciag(QDate(2024, 3, 1), QDate(2024, 3, 1), 0, true);
    ASSERT_EQ(m.Wyciagi().size(), 1);
    ASSERT_TRUE(m.WybierzKontrahenta(6));
    EXPECT_EQ(rows("select kontrahentid from wyciag"), "6");
    EXPECT_EQ(rows("select kontrahentid, rachunek from rachkontr order by id"), "5 1111");
}

TEST_F(MT940Test, OpenInvoicesAreListedOnceWithTheLongestTerm)
{
    TMT940 m(db(), 3);
    const QList<TDokDoZaplaty> d = m.Dokumenty(5);
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0].NrDok, QStringLiteral("FV/10"));
    // 1 February 2024 plus the longer term of 30 days is 2 March; the 14 days would give 15
    // February.
    EXPECT_EQ(d[0].DataPlatnosci, QDate(2024, 3, 2));
    EXPECT_EQ(d[0].KwotaBrutto, pln("150"));
    EXPECT_EQ(d[1].NrDok, QStringLiteral("FV/11"));
    EXPECT_TRUE(m.Dokumenty(0).isEmpty());
}

TEST_F(MT940Test, PartialPaymentLeavesTheInvoiceOpenAndTheRestOfTheLineFree)
{
    TMT940 m(db(), 3);
    liniaAlfy(m, "100,00");
    ASSERT_TRUE(m.ZaplacDok(10, 5, pln("40"))) << m.LastError().toStdString();
    // platnosci holds hundredths (4000) while wyciagplatnosci below holds 40.00. The payment takes
    // the date of the statement line, and the user is the 3 given to the constructor.
    EXPECT_EQ(rows("select nagldokrozchid, wartosc, opis, data::date, uzytkownikid from platnosci"),
              "10 4000 Zapłata FV/10 2024-03-01 3");
    EXPECT_EQ(rows("select w.kwota, p.kwota, w.zaplata from wyciagplatnosci p join wyciag w on w.id = p.wyciagid "
                   "join platnosci pl on pl.id = p.platnoscid"),
              "100.00 40.00 40.00");
    // 15000 - 4000 leaves 11000, and the state stays as it was because the invoice is still open.
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 10"), "11000 1568");
    // No filter is called again here, so the payment itself has to refresh the list and the
    // invoices of the line.
    ASSERT_EQ(m.Wyciagi().size(), 1);
    EXPECT_EQ(m.Wyciagi()[0].DoWykorzystania, pln("60"));
    EXPECT_EQ(m.DokumentyLinii()[0].DoZaplaty, pln("110"));
}

TEST_F(MT940Test, PaymentIsCutToWhatTheInvoiceOwesAndTheLineHolds)
{
    TMT940 m(db(), 3);
    liniaAlfy(m, "300,00");
    ASSERT_TRUE(m.ZaplacDok(10, 5, pln("200")));
    // The invoice owes 150,00 of the 200 asked for, so 150,00 is paid, the state turns to 16 and
    // the line keeps 300 - 150 = 150.
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 10"), "0 16");
    EXPECT_EQ(rows("select wartosc from platnosci"), "15000");
    EXPECT_EQ(m.Wyciagi()[0].DoWykorzystania, pln("150"));
    ASSERT_EQ(m.DokumentyLinii().size(), 1); // the paid one is gone

    // Asked for more than the line has left, only that is paid; then the
    // line is used up and hidden by the filter of unused lines.
    ASSERT_TRUE(m.ZaplacDok(11, 5, pln("190")));
    // 190 is asked for, the line has 150 and the invoice owes 200: 150 is paid and 50,00 stays
    // open in the old state.
    EXPECT_EQ(rows("select resztadozaplaty, standokumentu from nagldokrozch where id = 11"), "5000 4");
    EXPECT_TRUE(m.Wyciagi().isEmpty());
    m.FilterWyciag(QDate(2024, 3, 1), QDate(2024, 3, 1), 0, false);
    ASSERT_EQ(m.Wyciagi().size(), 1);
    EXPECT_EQ(m.Wyciagi()[0].DoWykorzystania, Currency());
    EXPECT_EQ(rows("select sum(kwota) from wyciagplatnosci"), "300.00");

    // Nothing left, nothing asked, an invoice of another contractor: nothing written.
    EXPECT_TRUE(m.ZaplacDok(11, 5, pln("10")));
    EXPECT_TRUE(m.ZaplacDok(11, 5, Currency()));
    EXPECT_TRUE(m.ZaplacDok(11, 6, pln("10")));
    EXPECT_EQ(rows("select count(*) from platnosci"), "2");
}

TEST_F(MT940Test, InvoiceHeldElsewhereFailsAtOnceAndWritesNothing)
{
    TMT940 m(db(), 3);
    liniaAlfy(m, "100,00");
    QSqlDatabase other = database().openConnection(QStringLiteral("inny"));
    // The row lock lasts as long as this transaction; outside one it would end with the select.
    db::Transaction t = db::Transaction::begin(other);
    db::SqlQuery lock(other, QStringLiteral("select id from nagldokrozch where id = 10 for update"));
    ASSERT_EXEC(lock);
    // The lock is released only further down in this same thread, so a ZaplacDok that waited for
    // it would never return.
    EXPECT_FALSE(m.ZaplacDok(10, 5, pln("40")));
    EXPECT_EQ(m.LastError(), TekstZablokowany());
    t.rollback();
    EXPECT_EQ(rows("select count(*) from platnosci"), "0");
    EXPECT_EQ(rows("select count(*) from wyciagplatnosci"), "0");
    EXPECT_EQ(rows("select resztadozaplaty from nagldokrozch where id = 10"), "15000");
    // The failed attempt must leave the module and its connection fit for the next payment.
    EXPECT_TRUE(m.ZaplacDok(10, 5, pln("40")));
}

TEST_F(MT940Test, ContractorOfALineRecordsItsAccount)
{
    TMT940 m(db(), 3);
    importuj(m, kNaglowek + linia("2403010301C10,00NTRF", " 2222 ", "A") + linia("2403010301C20,00NTRF", "1111", "B"),
             "30,00");
    m.FilterWyciag(QDate(2024, 3, 1), QDate(2024, 3, 1), 0, true);
    ASSERT_EQ(m.Wyciagi().size(), 2);
    // Finds the line by its account, so the test does not depend on the order of two lines of the
    // same day. With no match the current line stays.
    const auto wybierz = [&](const char *rachunek) {
        for (int i = 0; i < m.Wyciagi().size(); ++i)
            if (m.Wyciagi()[i].Rachunek.trimmed() == QLatin1String(rachunek))
                m.SetCurrent(i);
    };
    wybierz("2222");
    ASSERT_TRUE(m.WybierzKontrahenta(6));
    // The blanks around 2222 in the file are gone in the recorded account, and the line of 1111 is
    // untouched.
    EXPECT_EQ(rows("select kontrahentid, rachunek from rachkontr order by id"), "5 1111 | 6 2222");
    // The account known for another contractor moves to the chosen one;
    // chosen again for the same contractor, nothing changes.
    wybierz("1111");
    ASSERT_TRUE(m.WybierzKontrahenta(6));
    ASSERT_TRUE(m.WybierzKontrahenta(6));
    EXPECT_EQ(rows("select kontrahentid, rachunek from rachkontr order by id"), "6 1111 | 6 2222");

    // Once something of the line is used, only the picker may change it.
    ASSERT_TRUE(m.ZaplacDok(11, 6, pln("1"))); // no invoice of 6: nothing used
    // Moves the invoice to contractor 6, so that the next payment does use 1,00 of the line and
    // closes it to WybierzKontrahenta.
    exec(QStringLiteral("update nagldokrozch set kontrahid = 6 where id = 11"));
    ASSERT_TRUE(m.ZaplacDok(11, 6, pln("1")));
    wybierz("1111");
    EXPECT_FALSE(m.WybierzKontrahenta(5));
    // UstawKontrahenta changes the line even so, but leaves rachkontr alone: 1111 stays with 6.
    ASSERT_TRUE(m.UstawKontrahenta(5));
    EXPECT_EQ(rows("select kontrahentid from wyciag where trim(rachunek) = '1111'"), "5");
    EXPECT_EQ(rows("select kontrahentid, rachunek from rachkontr order by id"), "6 1111 | 6 2222");
}

TEST_F(MT940Test, ContractorListsOfTheWindow)
{
    TMT940 m(db(), 3);
    // AAA fits neither list, and ZETA only the filter's. The inactive GAMMA from SetUp must be in
    // neither.
    exec(QStringLiteral("insert into kontrahent (id, aktywny, nazwaskr, typodbiorcy, rodzaj) values "
                        "(8, 1, 'AAA', 1, 1), (9, 1, 'ZETA', 1, 3)"));
    QStringList odbiorcy, filtr;
    for (const TKontrahentSkr &k : m.KontrahenciOdbiorcy())
        odbiorcy << k.NazwaSkr;
    for (const TKontrahentSkr &k : m.KontrahenciFiltr())
        filtr << k.NazwaSkr;
    EXPECT_EQ(odbiorcy.join(QLatin1Char(',')), QStringLiteral("ALFA,BETA"));
    EXPECT_EQ(filtr.join(QLatin1Char(',')), QStringLiteral("ALFA,BETA,ZETA"));
}

} // namespace
