// The buyer's VAT status and the receipt NIP rule of invoicing from
// receipts, and the fleet confirmation option.

#include "contractors/kontrahvat.h"
#include "db/sql/dberror.h"
#include "nipsimulator.h"
#include "settingsfixture.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;
using vask::test::s;

namespace {

// A key below VeloxWebService. The switch and the register's address live here, while the login is
// kept one level up.
const QString kKonfig = QStringLiteral("VeloxWebService\\GusKonfig");

// Sets up an enabled register lookup that talks to a local simulator, three contractors and three
// receipts. Tests that change a setting build their TKontrahVAT afterwards.
class KontrahVATTest : public ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        global().WriteBool(kKonfig, QStringLiteral("Aktywny"), true);
        global().WriteString(QStringLiteral("VeloxWebService"), QStringLiteral("Login"), QStringLiteral("stacja"));
        global().WriteString(kKonfig, QStringLiteral("AdresWykazuVAT"), sim.adresWykazu());
        // Contractor 2 has no NIP but has contractor 1 as payer, and the opcje values 160, 32 and
        // null serve the test of bit 128.
        exec(QStringLiteral(
            "insert into kontrahent (id, nazwa, nip, platnikid, opcje) values "
            "(1, 'Alfa', '1234563218', 0, 160), (2, 'Beta', null, 1, 32), (3, 'Gamma', '5260250274', 0, null)"));
        // Receipt 15 has no NIP, 16 has contractor 1's NIP with a country prefix and dashes, and
        // 17 has a different one. The tests for receipts go by these numbers, not by the ids 10 to
        // 12.
        exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, kontrahid, platnikid, nip, nrrej) values "
                            "(10, '15', 1, 0, null, 'WA1'), (11, '16', 1, 0, 'PL 123-456-32-18', null), "
                            "(12, '17', 2, 1, '5260250274', null)"));
    }

    // The result points into the fixture, at the settings and the log list, so it must not be used
    // after the test object is gone.
    TGusSrodowisko env()
    {
        TGusSrodowisko e;
        e.global = &global();
        e.log = [this](const QString &line) { log << line; };
        return e;
    }

    NipSimulator sim;
    QStringList log;
};

TEST_F(KontrahVATTest, VatStatusFromTheRegister)
{
    struct Row
    {
        const char *name;
        NipSimulator::Odpowiedz o;
        int result;
    };
    const QString a = QStringLiteral("POLNA 1, 00-950 WARSZAWA");
    // A usable answer gives 1, 2 or 3, and a subject the register does not know counts the same as
    // one listed as not registered. A failed request gives -2, so that it can't be mistaken for a
    // status.
    const Row rows[] = {
        {"active", {200, NipSimulator::podmiot("Alfa", "1234563218", "Czynny", a), 0}, 1},
        {"exempt", {200, NipSimulator::podmiot("Alfa", "1234563218", "Zwolniony", a), 0}, 2},
        {"not registered", {200, NipSimulator::podmiot("Alfa", "1234563218", "Niezarejestrowany", a), 0}, 3},
        {"no subject", {200, NipSimulator::brakPodmiotu(), 0}, 3},
        {"http 500", {500, "", 0}, -2},
        {"error body", {400, NipSimulator::bladWykazu("WL-100", "Błąd"), 0}, -2},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Replaces the simulator's answer for the same NIP, so an answer kept from the previous
        // row would give the wrong result.
        sim.ustawWykaz(QStringLiteral("1234563218"), r.o);
        TKontrahVAT k(db(), env());
        EXPECT_TRUE(k.GUSOn());
        EXPECT_EQ(k.CzyKontrahVATCzynny(QStringLiteral("1234563218")), r.result);
        // The state stays 0 even for the rows that end in -2.
        EXPECT_EQ(StanBibliotekiGus(), 0);
    }
    // Six rows, six requests: each row asked once, with no repeat after an error.
    EXPECT_EQ(sim.liczbaZapytan(), 6);
}

TEST_F(KontrahVATTest, NotAskedWhenOffShortOrWithoutAddress)
{
    {
        TKontrahVAT k(db(), env());
        // Nine digits are too few. The next value is 12 characters long with its blanks but has 8
        // digits, so the length must be taken after trimming.
        EXPECT_EQ(k.CzyKontrahVATCzynny(QStringLiteral("123456321")), -1);
        EXPECT_EQ(k.CzyKontrahVATCzynny(QStringLiteral("  12345632  ")), -1);
    }
    // A bare host name is not accepted as the register's address and has its own result, -3, apart
    // from the -1 of a NIP that is too short.
    global().WriteString(kKonfig, QStringLiteral("AdresWykazuVAT"), QStringLiteral("wl-api.mf.gov.pl"));
    {
        TKontrahVAT k(db(), env());
        EXPECT_EQ(k.CzyKontrahVATCzynny(QStringLiteral("1234563218")), -3);
    }
    global().WriteBool(kKonfig, QStringLiteral("Aktywny"), false);
    // The working address is put back so that the -1 below can come only from the switch.
    global().WriteString(kKonfig, QStringLiteral("AdresWykazuVAT"), sim.adresWykazu());
    TKontrahVAT k(db(), env());
    EXPECT_FALSE(k.GUSOn());
    EXPECT_EQ(k.CzyKontrahVATCzynny(QStringLiteral("1234563218")), -1);
    // Covers all the calls above: none of them may reach the simulator.
    EXPECT_EQ(sim.liczbaZapytan(), 0);
}

TEST_F(KontrahVATTest, ReceiptNipAgainstTheBuyers)
{
    struct Row
    {
        const char *name;
        bool active;
        const char *nip;
        qint32 receipt;
        bool result;
        const char *message;
        const char *onReceipt;
    };
    // An active buyer needs a receipt with the same NIP. For one who is not active a missing NIP
    // is accepted, but a different one is still refused. The comparison ignores the prefix and
    // dashes on either side, and an unknown receipt counts as one without a NIP.
    const Row rows[] = {
        {"active, receipt without NIP", true, "1234563218", 15, false, "Paragon nr 15 jest bez NIPu. ", ""},
        {"active, same NIP written otherwise", true, "1234563218", 16, true, "", "PL 123-456-32-18"},
        {"active, other NIP", true, "1234563218", 17, false, "Paragon nr 17 posiada nieprawidłowy NIP. ",
         "5260250274"},
        {"active, unknown receipt", true, "1234563218", 99, false, "Paragon nr 99 jest bez NIPu. ", ""},
        {"not active, without NIP", false, "1234563218", 15, true, "", ""},
        {"not active, same NIP", false, "123-456-32-18", 16, true, "", "PL 123-456-32-18"},
        {"not active, other NIP", false, "1234563218", 17, false, "Paragon nr 17 posiada nieprawidłowy NIP. ",
         "5260250274"},
        {"not active, unknown receipt", false, "1234563218", 99, true, "", ""},
    };
    TKontrahVAT k(db(), env());
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // The "x" shows that onReceipt is overwritten even when the receipt has no NIP. When it
        // has one, it comes back as written, not normalised.
        QString message, onReceipt = QStringLiteral("x");
        EXPECT_EQ(k.CzyParagonZafakturowac(r.active, QString::fromUtf8(r.nip), r.receipt, message, onReceipt),
                  r.result);
        EXPECT_EQ(s(message), r.message);
        EXPECT_EQ(s(onReceipt), r.onReceipt);
    }
}

TEST_F(KontrahVATTest, NipsOfContractorsAndSalesTransactions)
{
    exec(QStringLiteral("insert into poztrsprz (id, numer) values (100, 5001), (101, 5002)"));
    exec(QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagltrid) values (200, 100, 11), (201, 101, 10)"));
    TKontrahVAT k(db(), env());
    EXPECT_EQ(s(k.GetNIP(1)), "1234563218");
    // The payer's NIP does not stand in for the missing one.
    EXPECT_EQ(s(k.GetNIP(2)), "");
    EXPECT_EQ(s(k.GetNIP(42)), "");
    EXPECT_EQ(s(k.GetNIPForNrTr(5001)), "PL 123-456-32-18");
    EXPECT_EQ(s(k.GetNIPForNrTr(5002)), "");
    EXPECT_EQ(s(k.GetNIPForNrTr(5003)), "");

    // With the column gone the query fails. The error must come out as an exception, since a plain
    // false would read as a decision about the receipt.
    exec(QStringLiteral("alter table nagltr rename column nip to nip_old"));
    QString message, onReceipt;
    EXPECT_THROW(k.CzyParagonZafakturowac(true, QStringLiteral("1"), 15, message, onReceipt), db::DbException);
}

TEST_F(KontrahVATTest, FleetIssueConfirmationIsBit128)
{
    TTdmGetInfoOKontrah info(db());
    // 160 is 128 + 32, so the bit is found among others; 32 alone does not have it.
    EXPECT_TRUE(info.CzyPotwFlotaRoz(1));   // 160
    EXPECT_FALSE(info.CzyPotwFlotaRoz(2));  // 32
    EXPECT_FALSE(info.CzyPotwFlotaRoz(3));  // null
    EXPECT_FALSE(info.CzyPotwFlotaRoz(42)); // no such contractor
    // Unlike the receipt check, this query answers a database error with false and does not throw.
    exec(QStringLiteral("alter table kontrahent rename column opcje to opcje_old"));
    EXPECT_FALSE(info.CzyPotwFlotaRoz(1));
}

} // namespace
