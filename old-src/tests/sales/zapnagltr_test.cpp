// Sale-transaction headers: writing, the receipt number and flags, the
// header of a sale number, the fiscal printers and the foreign numbers.

#include "sales/zapnagltr.h"
#include "db/sql/dberror.h"

#include "enginefixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vask;
using namespace vask::sales;
using namespace vask::test;

namespace {

// Shared by the tests below: settings, a header writer with fixed arguments, and a link from a
// sale number to a header. The fixed texts are longer than their columns on purpose, so a written
// row shows the cutting.
class ZapNaglTRTest : public EngineTest
{
protected:
    // The printer number has 33 characters; the stored one is cut to 30, ending in ...4567.
    TZapNaglTRUstawienia ustawienia()
    {
        TZapNaglTRUstawienia u;
        u.TerminalNr = 3;
        u.NumerDrukFisk = QStringLiteral("ABC123456789012345678901234567890");
        return u;
    }

    // Writes one header through ZapiszNaglTr and returns the id it puts in the out parameter.
    // Because EXPECT_TRUE does not stop the test, a refused write still returns here, so a caller
    // that depends on the row should check the id. The L and C texts have 45 and 41 characters
    // against the 40 that are stored.
    qint32 zapisz(TdmZapNaglTR &m, bool fisk, const QString &nrPar, const QString &karta, qint32 kontrah = 5)
    {
        qint32 id = -1;
        EXPECT_TRUE(m.ZapiszNaglTr(0, fisk, nrPar, QStringLiteral("L").repeated(45), QStringLiteral("C").repeated(41),
                                   kontrah, 6, QStringLiteral("1234563218"), karta, id, 9, QStringLiteral("KR 1234"),
                                   QStringLiteral("Jan"), QStringLiteral("B1"), Currency::fromInt(20),
                                   Currency::fromRaw(12500)));
        return id;
    }

    // A receipt of sale number 'nr' whose position points to 'naglTrID'.
    void paragon(int nr, int naglTrID, int pozId)
    {
        // The sale number reaches a header in two steps: the transaction line carries Numer, and
        // the position points to that line by PozTransakcID and to the header by NaglTrID. Both
        // rows use pozId as their own key, so each call needs a new one.
        addTransactionLine(db(), {.ID = pozId, .Numer = nr, .PozTowID = 10, .TypDok = 12});
        addSalesPosition(db(), {.ID = pozId, .PozTransakcID = pozId, .PozTowID = 10, .Lp = 1, .NaglTrID = naglTrID});
    }
};

} // namespace

TEST_F(ZapNaglTRTest, AHeaderIsWrittenWithItsTextsCleanedAndCut)
{
    TdmZapNaglTR m(db(), ustawienia(), reg.get());
    EXPECT_FALSE(m.MaModulKart());
    // The literal is split after \x01 because a hex escape would otherwise swallow the A and B as
    // further digits. The card has 58 characters: the control characters \x01 and tab and the é
    // are dropped, \x7f stays, and the result is cut to 40, which leaves ABCD\x7f and 35 nines.
    // Cutting before cleaning would leave just 32 nines.
    const QString karta = QStringLiteral("\x01" "AB\tCDé\x7f") + QStringLiteral("9").repeated(50);
    const qint32 id = zapisz(m, true, QStringLiteral("12345678901234567890"), karta);
    ASSERT_GT(id, 0);
    // The receipt number is cut from 20 to 15 characters. The fisk column reads 0 although true
    // was passed: the argument decides whether number and printer are stored, while the flag is
    // set later by SetFlagDokZafiskalizowanyNRTrans. The raw amount 12500 is in ten-thousandths,
    // hence 1.25.
    EXPECT_EQ(rows(QStringLiteral("select terminalnr, nrparagonu, fiscdevnr, length(loyaltycardnr), length(cardcreditnr), "
                                  "kontrahid, kontrahcard, fisk, autoid, nrrej, odbiorca, wydbonnr, wydbonkwota, "
                                  "platnikid, nip, reszta from nagltr where nagltrid = %1").arg(id)),
              "3 123456789012345 ABC123456789012345678901234567 40 40 5 ABCD\x7f" + std::string(35, '9')
                  + " 0 9 KR 1234 Jan B1 20.0000 6 1234563218 1.25");

    // Not fiscalised: no receipt number, no printer.
    const qint32 id2 = zapisz(m, false, QStringLiteral("77"), QString());
    // The dashes stand for null, since coalesce would let an empty string through; the 77 that was
    // passed is dropped and the empty card is stored as null.
    EXPECT_EQ(rows(QStringLiteral("select coalesce(nrparagonu, '-'), coalesce(fiscdevnr, '-'), fisk, "
                                  "coalesce(kontrahcard, '-') from nagltr where nagltrid = %1").arg(id2)),
              "- - 0 -");
}

TEST_F(ZapNaglTRTest, AFailedInsertGivesFalseAndNoRowAndLeavesTheCallersTransaction)
{
    TdmZapNaglTR m(db(), ustawienia(), reg.get());
    // The caller's own transaction holds payment form 50 when the insert fails. On a database that
    // refuses further work after an error inside a transaction, as PostgreSQL does, the commit
    // would lose that row unless the failure were confined to the insert.
    exec(QStringLiteral("begin"));
    addPaymentForm(db(), {.ID = 50, .Nazwa = "X", .Typ = 1});
    qint32 id = -1;
    // A tax id too long for its column.
    EXPECT_FALSE(m.ZapiszNaglTr(0, false, {}, {}, {}, 5, 0, QStringLiteral("1").repeated(30), {}, id, 0, {}, {}, {},
                                {}, {}));
    // A failed write sets the out parameter to 0; the starting value of -1 makes that visible.
    EXPECT_EQ(id, 0);
    exec(QStringLiteral("commit"));
    EXPECT_EQ(rows("select count(*) from nagltr"), "0");
    EXPECT_EQ(rows("select count(*) from formplat where id = 50"), "1");
}

TEST_F(ZapNaglTRTest, TheCardTransactionIsRecordedOnlyForAWrittenHeader)
{
    // Switches the card module on; without this setting MaModulKart is false, as the first test
    // shows.
    reg->WriteBool(QStringLiteral("Rabaty"), QStringLiteral("KartyOdbiorcy"), true);
    exec(QStringLiteral("insert into kodkreskowy (id, kodkresk, tableid, recid) values (31, 'K777', 1, 5)"));
    // The holder is tied to the card through kodkreskid 31; K888 further down has a barcode row
    // but no such holder.
    exec(QStringLiteral("insert into odbiorca (id, kodkreskid, nazwisko) values (41, 31, 'Nowak')"));
    TdmZapNaglTR m(db(), ustawienia(), reg.get());
    ASSERT_TRUE(m.MaModulKart());
    // The trailing line feed is cleaned off before the card is looked up, so K777 is still found.
    const qint32 id = zapisz(m, false, {}, QStringLiteral("K777\n"));
    EXPECT_EQ(rows("select kodkreskid, kodkresk, kontrahentid, nagltrid from transnakarte"),
              "31 K777 5 " + std::to_string(id));

    // The card is valid here and the header is what fails, so the count staying at 1 shows that no
    // card transaction is left behind without its header.
    qint32 zly = -1;
    EXPECT_FALSE(m.ZapiszNaglTr(0, false, {}, {}, {}, 5, 0, QStringLiteral("1").repeated(30), QStringLiteral("K777"),
                                zly, 0, {}, {}, {}, {}, {}));
    EXPECT_EQ(zly, 0);
    EXPECT_EQ(rows("select count(*) from transnakarte"), "1");

    // A card without a holder is not booked.
    exec(QStringLiteral("insert into kodkreskowy (id, kodkresk, tableid, recid) values (32, 'K888', 1, 5)"));
    // The header itself is still written, as zapisz expects; just the card booking is left out.
    zapisz(m, false, {}, QStringLiteral("K888"));
    EXPECT_EQ(rows("select count(*) from transnakarte"), "1");
}

TEST_F(ZapNaglTRTest, ReceiptNumbersFlagsAndTheHeaderOfASaleNumber)
{
    TdmZapNaglTR m(db(), ustawienia(), reg.get());
    const qint32 id = zapisz(m, false, {}, {});
    // Surrounding blanks are trimmed, but all 20 digits are kept, unlike in ZapiszNaglTr, which
    // stores 15.
    EXPECT_TRUE(m.ZapiszNrParagonu(0, id, QStringLiteral("  12345678901234567890 ")));
    EXPECT_EQ(rows(QStringLiteral("select nrparagonu from nagltr where nagltrid = %1").arg(id)), "12345678901234567890");
    // No header has this id, so no row is changed and the result is false.
    EXPECT_FALSE(m.ZapiszNrParagonu(0, id + 100, QStringLiteral("1")));
    EXPECT_TRUE(m.KasujNrParagonu(0, id));
    EXPECT_EQ(rows(QStringLiteral("select coalesce(nrparagonu, '-') from nagltr where nagltrid = %1").arg(id)), "-");
    EXPECT_TRUE(m.ZapiszHalaNrDoNaglTr(id, 4));
    m.ZapiszDokZBarNaKonsumpcje(id);

    paragon(555, id, 801);
    EXPECT_EQ(m.GetNaglTRIDFromNrTrans(555), id);
    // A sale number without positions gives 0, not an exception.
    EXPECT_EQ(m.GetNaglTRIDFromNrTrans(556), 0);
    EXPECT_TRUE(m.SetFlagDokZafiskalizowanyNRTrans(555, true));
    EXPECT_TRUE(m.SetFlagFiskErrorNrTrans(555, true));
    EXPECT_TRUE(m.SetDataFiskNrTrans(555, QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12))));
    EXPECT_FALSE(m.SetFlagFiskErrorNrTrans(556, true));
    // Sale number 0 is refused; the same receipt number is then accepted for sale 555.
    EXPECT_FALSE(m.ZapiszNrParagonu2(0, 0, 99));
    EXPECT_TRUE(m.ZapiszNrParagonu2(0, 555, 99));
    EXPECT_EQ(m.GetNrParagonu(555), QStringLiteral("99"));
    // In Qt a null and an empty QString compare equal, so this accepts either for an unknown sale.
    EXPECT_EQ(m.GetNrParagonu(556), QString());
    EXPECT_EQ(rows(QStringLiteral("select halanr, barkonsumpcja, fisk, fiskerror, datafisk from nagltr "
                                  "where nagltrid = %1").arg(id)),
              "4 1 1 1 2026-03-04T10:11:12.000");

    // A WZ of the same sale number is found too; a sale number shared by two
    // headers cannot take one receipt number.
    const qint32 id2 = zapisz(m, false, {}, {});
    // Position 802 gives sale 555 a second header, so the number no longer names a single row.
    paragon(555, id2, 802);
    EXPECT_FALSE(m.ZapiszNrParagonu2(0, 555, 100));
    // The refused write changed nothing: the first header keeps 99.
    EXPECT_EQ(m.GetNrParagonu(555), QStringLiteral("99"));
}

TEST_F(ZapNaglTRTest, FiscalPrintersAreListedOncePerLineAndForeignNumbersRead)
{
    // A1 occurs twice here and B2 stands in both tables, yet each is listed once, in sorted order
    // and ended by CR LF. Null and empty numbers give no line.
    exec(QStringLiteral("insert into nagltr (nagltrid, fiscdevnr) values (1, 'B2'), (2, 'A1'), (3, null), (4, ''), (5, 'A1')"));
    exec(QStringLiteral("insert into nagltrcpn (nagltrid, fiscdevnr) values (1, 'B2'), (2, null)"));
    TdmZapNaglTR m(db(), ustawienia(), reg.get());
    EXPECT_EQ(m.GetNrDrukfiskFromNaglTr(), QStringLiteral("A1\r\nB2\r\n"));

    // Mind the argument order: ZapiszNrObcy takes the table id and then the record id, while
    // GetNrObcy takes the record first. Record 40 is used under tables 18 and 104 to show that the
    // pair is the key.
    EXPECT_TRUE(m.ZapiszNrObcy(18, 40, QStringLiteral("  123 ")));
    EXPECT_TRUE(m.ZapiszNrObcy(104, 40, QStringLiteral("FV/1")));
    EXPECT_EQ(m.GetNrObcy(40, 18), 123);
    EXPECT_EQ(m.GetNrObcy(41, 18), 0);
    EXPECT_EQ(rows("select tableid, recid, nrobcy from nrobcy order by nrobcyid"), "18 40 123 | 104 40 FV/1");
    // A text of 60 characters is refused with false rather than cut, unlike the header's texts.
    EXPECT_FALSE(m.ZapiszNrObcy(18, 40, QStringLiteral("X").repeated(60)));
}

TEST_F(ZapNaglTRTest, ForeignNumberThatIsNoIntegerRaisesInsteadOfReadingZero)
{
    TdmZapNaglTR m(db(), ustawienia(), reg.get());
    struct Row
    {
        const char *stored;
        std::optional<qint32> read; // nullopt: GetNrObcy raises
    };
    // Blanks around a number are accepted and an empty text reads as 0. The limit is that of
    // qint32: 2147483647 is read, one more raises.
    const Row rows[] = {
        {"123", 123},        {" -7 ", -7},         {"", 0},
        {"2147483647", 2147483647},                {"FV/1", std::nullopt},
        {"12.5", std::nullopt}, {"12a", std::nullopt}, {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    qint32 rec = 100;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.stored);
        // Every text gets its own record, from 101 up, so no read can meet an earlier row.
        ++rec;
        // Writing accepts texts that are not numbers, such as FV/1; they are judged when read as
        // an integer.
        ASSERT_TRUE(m.ZapiszNrObcy(18, rec, QString::fromUtf8(r.stored)));
        if (r.read) {
            EXPECT_EQ(m.GetNrObcy(rec, 18), *r.read);
            continue;
        }
        try {
            const qint32 v = m.GetNrObcy(rec, 18);
            ADD_FAILURE() << "read as " << v;
        } catch (const db::DbException &e) {
            EXPECT_EQ(e.error().message.toStdString(),
                      "NrObcy: niepoprawna wartość liczbowa (liczba całkowita): '" + std::string(r.stored) + "'");
        }
    }
}

TEST_F(ZapNaglTRTest, TheSharedInstanceAndItsSession)
{
    TdmZapNaglTR m(db(), ustawienia(), reg.get());
    try {
        // A default-constructed QSqlDatabase is not valid, and the session is refused with an
        // exception at once.
        m.SetSession(QSqlDatabase());
        FAIL() << "no exception";
    } catch (const ESesjaNieZainicjowana &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!"));
    }
    // Ownership of the module passes to the shared instance, which the free functions below work
    // through. It is given no settings registry here.
    SetdmZapNaglTR(std::make_unique<TdmZapNaglTR>(db(), ustawienia(), nullptr));
    qint32 id = 0;
    // This shorter form has no voucher or change arguments, so the voucher number ends as null and
    // the change as 0.00.
    EXPECT_TRUE(ZapiszNaglowekTransakcji(0, true, QStringLiteral("15"), {}, {}, 5, 0, {}, {}, id, 0, {}, {}));
    EXPECT_TRUE(ZapiszNrObcyDok(104, id, QStringLiteral("7")));
    EXPECT_EQ(GetdmZapNaglTR().GetNrObcy(id, 104), 7);
    EXPECT_EQ(rows(QStringLiteral("select nrparagonu, coalesce(wydbonnr, '-'), reszta from nagltr where nagltrid = %1")
                       .arg(id)),
              "15 - 0.00");
    // Drops the shared instance, which would otherwise stay bound to this test's database after
    // the test ends.
    SetdmZapNaglTR(nullptr);
}
