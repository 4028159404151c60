// The cash-accepting fuel kiosk: product numbers, its user and customer, the
// register and its settings.

#include "devices/forecourt/zuveraza/zuveraza.h"
#include "db/records/odapoztow.h"
#include "forecourtfixture.h"

#include <gtest/gtest.h>

namespace vask::forecourt {
namespace {

// The short name has to hold M for a fuel or O for an oil, then a product number from 1 up. The
// part before the comma counts, within the first ten characters. For "m  9,x" the cut leaves "m
// 9", the letter matches in upper case and the trimmed rest is 9.
TEST(ZuverazaProdukt, NumberFromTheShortName)
{
    struct Row
    {
        const char *nazwaSkr;
        bool olej;
        bool ok;
        int number;
    };
    const Row rows[] = {
        {"M3,Diesel", false, true, 3},
        {"M3,Diesel", true, false, 0},  // an oil needs O
        {"M0", false, false, 0},        // 0 is no product
        {"O2,Olej silnikowy", true, true, 2},
        {"o 7", true, true, 7},         // upper-cased and trimmed after the letter
        {"m  9,x", false, true, 9},
        {"M,3", false, false, 0},       // the digit lies past the comma
        {"M         4", false, false, 0}, // the digit is the 11th character
        {"MX3", false, false, 0},
        {"3M", false, false, 0},
        {"", false, false, 0},
        {"M", false, false, 0},
    };
    for (const Row &r : rows) {
        // -1 is no valid number, so it shows whether a refused name left the output argument
        // untouched.
        int n = -1;
        EXPECT_EQ(NrProduktuZuverazau(QString::fromUtf8(r.nazwaSkr), r.olej, n), r.ok) << r.nazwaSkr << " " << r.olej;
        if (r.ok)
            EXPECT_EQ(n, r.number) << r.nazwaSkr;
        else
            EXPECT_EQ(n, -1) << r.nazwaSkr << ": the number is left alone";
    }
    // The overload for a goods record takes the name from NazwaSkr and follows the same rules.
    db::TRecPozTow t;
    t.NazwaSkr = QStringLiteral("M5,Pb95");
    int n = 0;
    EXPECT_TRUE(NrProduktuZuverazau(t, false, n));
    EXPECT_EQ(n, 5);
    EXPECT_FALSE(CzyZuveraza());
}

class ZuverazaTest : public test::ForecourtTest
{
protected:
    // The identifier is stored exactly as given, blanks and case included, because the lookup has
    // to cope with both.
    void addUser(const char *ident)
    {
        db::SqlQuery q(db(), QStringLiteral("insert into uzytkownik (identyfikator) values (:i)"));
        q.bind(QStringLiteral(":i"), ident);
        ASSERT_EXEC(q);
    }
    // The customers share the name 'K', so logo is what tells them apart in the lookup.
    void addCustomer(qint32 id, const char *logo)
    {
        db::SqlQuery q(db(), QStringLiteral("insert into kontrahent (id, nazwa, logo) values (:id, 'K', :logo)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":logo"), logo);
        ASSERT_EXEC(q);
    }
    // Returns the integer of any one-value query, also an ID or an amount. The query must yield a
    // row, because the result is dereferenced unchecked.
    qint64 count(const QString &sql) { return db::integerValue(*db::SqlQuery::scalar(db(), sql)); }
    // A range of a hundred years around the clock's time stands for the whole register.
    std::vector<TKasaZuverazaWiersz> all(TdmZuverazaStuff &dm)
    {
        return dm.GetBenzKasa(QDateTime(QDate(2000, 1, 1), QTime()), QDateTime(QDate(2100, 1, 1), QTime()));
    }
};

// "kasjer" is not the kiosk's user, so the user ID stays 0 and goes into the rows as 0. The
// customer has a fallback, the logo "viduvori".
TEST_F(ZuverazaTest, WithoutTheKioskUserRowsCarryZeroAndAnEmptyRegisterGetsOneZeroRow)
{
    addUser("kasjer");
    addCustomer(40, "viduvori");
    // Building the object on an empty register already writes a row with zero amounts at the
    // clock's time.
    TdmZuverazaStuff dm(db(), &clock);
    // The free functions take no session, so they answer from state outside dm. The tests ask them
    // after a TdmZuverazaStuff has been built.
    EXPECT_EQ(ZuverazaUserID(), 0);
    EXPECT_EQ(ZuverazaKontrahID(), 40) << "the fallback customer";
    auto rows = all(dm);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].KwotaBilon, Currency());
    EXPECT_EQ(rows[0].KwotaBanknot, Currency());
    EXPECT_EQ(rows[0].UzytkownikID, 0);
    EXPECT_EQ(rows[0].Memo, QString());
    EXPECT_EQ(rows[0].Data, clock.now());

    // Banknotes come first and coins second, followed by TransGot and NaglDokKW.
    EXPECT_TRUE(dm.DodajKasaZuveraza(Currency::fromHundredths(5000), Currency::fromHundredths(250), 77, 12));
    rows = all(dm);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].KwotaBanknot, Currency::fromHundredths(5000));
    EXPECT_EQ(rows[1].KwotaBilon, Currency::fromHundredths(250));
    EXPECT_EQ(rows[1].TransGot, 77);
    EXPECT_EQ(rows[1].NaglDokKW, 12);
    EXPECT_EQ(rows[1].UzytkownikID, 0);
    EXPECT_EQ(count(QStringLiteral("select kwotabanknot from kasazuveraza where transgot = 77")), 5000) << "stored in hundredths";

    // A register with rows gets no second zero row.
    TdmZuverazaStuff again(db(), &clock);
    // The two rows are the zero row of the first object and the payment; building a second object
    // added none.
    EXPECT_EQ(again.IleRecWKasaBenz(), 2);
}

TEST_F(ZuverazaTest, TheKioskUserAndCustomerAreFoundTrimmedAndInAnyCase)
{
    addUser(" Zuveraza ");
    addCustomer(40, "viduvori");
    addCustomer(41, "ZUVERAZA  ");
    TdmZuverazaStuff dm(db(), &clock);
    // The ID is read by the exact stored text, blanks included, to have a value independent of the
    // tolerant lookup being tested.
    const qint32 user = qint32(count(QStringLiteral("select id from uzytkownik where identyfikator = ' Zuveraza '")));
    EXPECT_NE(user, 0);
    EXPECT_EQ(ZuverazaUserID(), user);
    // Customer 40 comes first by ID and matches the fallback, yet 41 is chosen by its own logo.
    EXPECT_EQ(ZuverazaKontrahID(), 41) << "the kiosk's own customer before the fallback";
    ASSERT_EQ(all(dm).size(), 1u);
    EXPECT_EQ(all(dm)[0].UzytkownikID, user);
    EXPECT_TRUE(dm.DodajKasaZuveraza(Currency(), Currency::fromHundredths(100), 1, 2));
    EXPECT_EQ(all(dm)[1].UzytkownikID, user);
}

TEST_F(ZuverazaTest, DateRangeSumsAndThePaymentForm)
{
    TdmZuverazaStuff dm(db(), &clock); // its zero row at the clock's time
    const QDateTime t0 = clock.now();
    clock.advanceMs(3600000);
    dm.DodajKasaZuveraza(Currency::fromHundredths(2000), Currency::fromHundredths(150), 1, 0);
    clock.advanceMs(3600000);
    dm.DodajKasaZuveraza(Currency::fromHundredths(1000), Currency::fromHundredths(50), 2, 0);
    // The range starts a second after the zero row and ends at the time of the second payment:
    // 2000 + 1000 in notes, 150 + 50 in coins.
    const TKasaZuverazaSuma s = dm.GetBenzKasaSuma(t0.addSecs(1), clock.now());
    EXPECT_EQ(s.KwotaBanknot, Currency::fromHundredths(3000));
    EXPECT_EQ(s.KwotaBilon, Currency::fromHundredths(200));
    // The zero row lies exactly on the start and the first payment exactly on the end, so an
    // exclusive bound on either side would lose a row.
    const auto rows = dm.GetBenzKasa(t0, t0.addSecs(3600));
    ASSERT_EQ(rows.size(), 2u) << "both ends included";
    EXPECT_EQ(rows[1].TransGot, 1);
    // A range without rows sums to zero instead of failing on the null that SQL gives for an empty
    // sum.
    EXPECT_EQ(dm.GetBenzKasaSuma(t0.addDays(1), t0.addDays(2)).KwotaBanknot, Currency());

    // Both forms have the same name and differ in typ; the one with typ 4 is wanted, although the
    // other has the lower ID.
    exec(QStringLiteral("insert into formplat (id, nazwa, typ) values (901, 'Automat', 1), (902, 'Automat', 4)"));
    EXPECT_EQ(dm.GetFormPL(QStringLiteral("Automat")), 902);
    EXPECT_EQ(dm.GetFormPL(QStringLiteral("Brak")), 0);
}

TEST_F(ZuverazaTest, AFailingRegisterIsASilentFalse)
{
    // The table is dropped before the object is built, so that the constructor meets the error as
    // well.
    exec(QStringLiteral("drop table kasazuveraza"));
    addUser("zuveraza");
    TdmZuverazaStuff dm(db(), &clock); // swallows the missing table
    // The missing register table does not stop the user from being found.
    EXPECT_NE(ZuverazaUserID(), 0);
    EXPECT_FALSE(dm.DodajKasaZuveraza(Currency(), Currency(), 0, 0));
}

TEST_F(ZuverazaTest, NewPricesAreAnnouncedOnlyToAPluggedKiosk)
{
    // The local DSERV settings say whether a kiosk is plugged, while the global ones carry the
    // announcement. The price announcement therefore reads from one and writes to the other.
    auto dserv = CreateLocalReg(QStringLiteral("DSERV"));
    auto global = CreateGlobalReg();
    const QString key = QStringLiteral("Skarvo\\Zuveraza");
    const QString value = QStringLiteral("AvailableNewPrices");
    EXPECT_FALSE(CzyAltZmianaCenPaliw());
    ZglosNoweCenyZuveraza();
    // Without a plugged kiosk the value is not created at all, not even as false.
    EXPECT_FALSE(global->ValueExists(key, value));

    dserv->WriteBool(QStringLiteral("Mirowan"), QStringLiteral("Plugged"), true);
    EXPECT_FALSE(CzyAltZmianaCenPaliw()) << "plugged is not the alternative sending";
    ZglosNoweCenyZuveraza();
    EXPECT_TRUE(global->ReadBool(key, value, false));

    // The alternative sending has a switch of its own, set here on top of Plugged.
    dserv->WriteBool(QStringLiteral("Mirowan"), QStringLiteral("AltZmianaCenPaliw"), true);
    EXPECT_TRUE(CzyAltZmianaCenPaliw());
}

} // namespace
} // namespace vask::forecourt
