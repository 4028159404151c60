// The fleet operator codes on a throwaway database: the uniqueness checks
// over removed rows too, saving, removing and restoring, the editor's
// decision, the codes offered, and the workstation's fleet switches.

#include "fleet/flotaoperator.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/manualclock.h"

#include "flotatest.h"

#include <gtest/gtest.h>

namespace vask::fleet {
namespace {

class FlotaOperatorTest : public test::FleetTest
{
protected:
    // Row 2 is removed, and row 3 belongs to customer 999, which does not exist: it drops out of
    // the list but still holds its code.
    void SetUp() override
    {
        FleetTest::SetUp();
        e100 = customer(QStringLiteral("E100 Polska"));
        dkv = customer(QStringLiteral("DKV Euro Service"));
        wolny = customer(QStringLiteral("Wolny"));
        exec(QStringLiteral("insert into flota_operator (id, aktywny, kontrahentid, operatorkey, datah) values "
                            "(1, 1, %1, 'E100', '2026-01-01'), (2, 0, %2, 'DKV', '2026-01-01'), (3, 1, 999, 'UTA', '2026-01-01')")
                 .arg(e100)
                 .arg(dkv));
        // Made here and not as a plain member, because the database has to be ready first. It
        // keeps using the clock, which is declared before it and so destroyed after it.
        dm.emplace(db(), &clock);
        dm->Odczytaj();
    }
    qint32 e100 = 0, dkv = 0, wolny = 0;
    vask::test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 30))};
    std::optional<TdmFlotaOperator> dm;
};

// Id 0 stands for a new row; any other id leaves that row out of the comparison, so a row does not
// clash with itself. The customer is checked before the code: dkv with "E100" breaks both rules
// and gets the customer's message. An empty text means the save may go on.
TEST_F(FlotaOperatorTest, CodesAndCustomersAreUniqueOverRemovedRowsToo)
{
    const QString kod = QStringLiteral("Operator floty o takim kodzie już istnieje!");
    const QString kontrahent = QStringLiteral("Kontrahent jest przypisany do innego operatora flotowego!");
    const struct
    {
        const char *why;
        qint32 id;
        qint32 *klient;
        const char *code;
        QString blad;
    } cases[] = {
        {"a code only on a removed row still blocks", 0, &wolny, "DKV", kod},
        {"a customer of another row", 0, &e100, "EUROWAG", kontrahent},
        {"both: the customer's message", 0, &dkv, "E100", kontrahent},
        {"the row itself", 1, &e100, "E100", QString()},
        {"a new code for a free customer", 0, &wolny, "EUROWAG", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(dm->SprawdzOperatora(c.id, *c.klient, QString::fromLatin1(c.code)), c.blad);
    }
}

TEST_F(FlotaOperatorTest, TheListJoinsCustomersAndSavesStampTheChange)
{
    // The row of a customer that is gone is not listed.
    ASSERT_EQ(dm->Wiersze().size(), 2);
    EXPECT_EQ(dm->Wiersze()[0].OperatorKey, QStringLiteral("DKV"));
    EXPECT_EQ(TekstAktywnosciOperatora(dm->Wiersze()[0].Aktywny), QStringLiteral("USUNIĘTY"));
    EXPECT_EQ(TekstAktywnosciOperatora(1), QStringLiteral("AKTYWNY"));
    // A value other than the two known states gives no text.
    EXPECT_EQ(TekstAktywnosciOperatora(2), QString());

    // Id 0 inserts a row, and the list is read again by the save itself. An empty result means
    // success, here and in Usun() and Przywroc().
    EXPECT_TRUE(dm->ZapiszOperatora(0, wolny, 1, QStringLiteral("EUROWAG")).isEmpty());
    ASSERT_EQ(dm->Wiersze().size(), 3);
    const TOperatorFloty n = dm->Wiersze()[2]; // a copy: the list is read anew below
    EXPECT_EQ(n.OperatorKey, QStringLiteral("EUROWAG"));
    EXPECT_GT(n.ID, 3);
    EXPECT_EQ(n.DataH, clock.now());

    // Takes the row's id, not its place: id 1 is E100, which is at index 1 since DKV stands before
    // it.
    EXPECT_TRUE(dm->Usun(1).isEmpty());
    EXPECT_EQ(dm->Wiersze()[1].Aktywny, 0);

    // A write the database refuses gives its words and leaves the row.
    const QString blad = dm->ZapiszOperatora(n.ID, wolny, 1, QString(40, u'X'));
    EXPECT_FALSE(blad.isEmpty());
    // Read from the database again, so the check is on what was stored and not on rows left in
    // memory.
    dm->Odczytaj();
    EXPECT_EQ(dm->Wiersze()[2].OperatorKey, QStringLiteral("EUROWAG"));
}

TEST_F(FlotaOperatorTest, RestoringARowWhoseCustomerWasTakenMeanwhileIsRefused)
{
    // The save does not run SprawdzOperatora() itself: dkv is still held by the removed row 2, yet
    // the insert goes through. Callers have to check first.
    EXPECT_TRUE(dm->ZapiszOperatora(0, dkv, 1, QStringLiteral("EUROWAG")).isEmpty());
    EXPECT_EQ(dm->Przywroc(2), QStringLiteral("Kontrahent jest przypisany do innego operatora flotowego!"));
    EXPECT_EQ(dm->Wiersze()[0].Aktywny, 0);
    // A refused restore must leave the date of the last change alone as well.
    EXPECT_EQ(dm->Wiersze()[0].DataH, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));

    exec(QStringLiteral("update flota_operator set kontrahentid = %1 where operatorkey = 'EUROWAG'").arg(wolny));
    // Already free before Odczytaj() is called: the check asks the database and not the list in
    // memory.
    EXPECT_EQ(dm->SprawdzOperatora(2, dkv, QStringLiteral("DKV")), QString());
    dm->Odczytaj();
    EXPECT_TRUE(dm->Przywroc(2).isEmpty());
    EXPECT_EQ(dm->Wiersze()[0].Aktywny, 1);
    EXPECT_EQ(dm->Wiersze()[0].DataH, clock.now());
}

TEST_F(FlotaOperatorTest, TheEditorOffersTheSettingsCodesThenTheActiveRowsOwn)
{
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    // Nothing is stored yet, so the built-in codes are returned and also written to the settings,
    // joined by commas, where they can be changed later.
    EXPECT_EQ(KodyOperatorowFloty(reg.get()), (QStringList{"E100", "DKV", "UTA", "EUROWAG"}));
    EXPECT_EQ(reg->ReadString(QStringLiteral("Kontrahenci"), QStringLiteral("KodyOperatorowFloty"), QString()),
              QStringLiteral("E100,DKV,UTA,EUROWAG"));
    exec(QStringLiteral("insert into flota_operator (id, aktywny, kontrahentid, operatorkey) values "
                        "(4, 1, %1, 'SHELL'), (5, 0, %1, 'BP')")
             .arg(wolny));
    // The codes passed in come first, trimmed, then those of active rows not offered yet. SHELL
    // was added after the list was read, so the rows are asked for anew. UTA appears although its
    // customer is missing, and the removed BP does not.
    EXPECT_EQ(dm->KodyEdytora({QStringLiteral(" E100 "), QStringLiteral("DKV")}),
              (QStringList{"E100", "DKV", "SHELL", "UTA"}));
}

TEST(EditorDecision, ClosesUnchangedAsCancelledAndAsksForWhatIsMissing)
{
    // Opened on code DKV and customer 7, which the answers are compared with.
    TEdycjaOperatora e{QStringLiteral("DKV"), 7};
    const struct
    {
        const char *why;
        const char *kod;
        bool wybrany;
        qint32 kontrahent;
        TEdycjaOperatora::Wynik wynik;
        const char *blad;
    } cases[] = {
        {"nothing changed", "DKV", true, 7, TEdycjaOperatora::Anulowano, ""},
        {"a customer, no code", "", false, 8, TEdycjaOperatora::Blad, "Nie wybrano operatora floty!"},
        {"no customer", "UTA", true, 0, TEdycjaOperatora::Blad, "Nie wybrano kontrahenta!"},
        {"a new code", "UTA", true, 7, TEdycjaOperatora::OK, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QString blad;
        // Same code and customer count as a cancel, so no save follows and no change date is
        // stamped. Customer 8 with no code picked asks for the operator, and customer 0 asks for
        // the customer.
        EXPECT_EQ(e.Zatwierdz(QString::fromLatin1(c.kod), c.wybrany, c.kontrahent, blad), c.wynik);
        EXPECT_EQ(blad, QString::fromUtf8(c.blad));
    }
}

TEST_F(FlotaOperatorTest, TheWorkstationsFleetSwitchesRoundTrip)
{
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("KASA1")));
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\KASA1"), false));
    // An absent value reads as off.
    EXPECT_FALSE(CzytajKonfiguracjeFloty(*reg).AutoryzBEZczytnika);
    ZapiszKonfiguracjeFloty(*reg, {true, false});
    const TKonfiguracjaFloty k = CzytajKonfiguracjeFloty(*reg);
    EXPECT_TRUE(k.AutoryzBEZczytnika);
    EXPECT_FALSE(k.KeyAutoryzRecznaBEZSprKoduAuroryz);
    // Read directly by section and name, because a round trip alone would still pass if both
    // functions moved to another name, and settings already stored would be lost.
    EXPECT_TRUE(reg->ReadBool(QStringLiteral("VeloxFlota"), QStringLiteral("AutoryzBEZczytnika"), false));
}

} // namespace
} // namespace vask::fleet
