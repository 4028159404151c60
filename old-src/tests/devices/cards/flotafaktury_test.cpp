#include "devices/cards/centraladoksupport.h"

#include "devices/cards/flotafixture.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;

namespace {

// A head office with customers 7 (option bit 1, its own 3 days) and 8 (no
// bit), the deferred form 2 and cash 1, on a clock set to 2026-06-10 noon.
class NiezaplaconeTest : public test::FlotaTest
{
protected:
    void SetUp() override
    {
        FlotaTest::SetUp();
        clock.setNow(QDate(2026, 6, 10), QTime(12, 0));
        hoExec(QStringLiteral("insert into kontrahenth (kontrahenthid, kontrahentid, nazwa, nip) values "
                              "(0, 7, 'Alfa', '111'), (0, 8, 'Beta', '222')"));
        hoExec(QStringLiteral("insert into kontrahent_opcje values (7, 1, 1, 3), (8, 1, 0, 3)"));
        hoExec(QStringLiteral("insert into formaplakt values (1, 'Gotówka', 1), (2, 'Przelew', 2)"));
    }
    void TearDown() override
    {
        SetCentralaFakturaNiezaplaconaDniZwloki(0);
        SetFakturaNiezaplaconaDlaWybranych(false);
        FlotaTest::TearDown();
    }
    // An invoice (or a correction of 'dotyczy') with its deferred form due
    // 'termin' days after 'wystawiona' and, when given, a cash form.
    void faktura(qint32 id, qint32 kontrah, const QDate &wystawiona, int termin, int odroczone, int typ = 1,
                 qint32 dotyczy = 0, int stan = 0)
    {
        hoExec(QStringLiteral("insert into nagldokrozch values (%1, %2, 'F/%1', '%3 10:00', %4, %5, %6)")
                   .arg(id)
                   .arg(typ)
                   .arg(wystawiona.toString(Qt::ISODate))
                   .arg(stan)
                   .arg(dotyczy ? QString::number(dotyczy) : QStringLiteral("null"))
                   .arg(kontrah));
        hoExec(QStringLiteral("insert into formapldok (formapldokid, nagldokrozchid, formaplid, wartosc, terminpl) "
                              "values (0, %1, 2, %2, %3), (0, %1, 1, 999, 0)")
                   .arg(id)
                   .arg(odroczone)
                   .arg(termin));
    }
    void wplata(qint32 dok, int kwota)
    {
        hoExec(QStringLiteral("insert into platnosci (platnosciid, nagldokrozchid, wartosc) values (0, %1, %2)")
                   .arg(dok)
                   .arg(kwota));
    }
};

} // namespace

TEST_F(NiezaplaconeTest, AnInvoiceDueTodayIsNotLateAndCountsFromTheNextDay)
{
    faktura(1, 7, QDate(2026, 6, 3), 7, 100); // due 2026-06-10
    TdmCentralaDokSupport d(headOffice->db(), &clock);
    const QList<TNiezaplaconaFaktura> dzis = d.NiezaplaconeFaktury(7, 0);
    ASSERT_EQ(dzis.size(), 1);
    EXPECT_EQ(dzis[0].TerminPlatnosci, QDate(2026, 6, 10));
    EXPECT_EQ(dzis[0].Niezaplacone, Currency::fromInt(100));
    EXPECT_EQ(dzis[0].Zalegle, Currency());
    SetCentralaFakturaNiezaplaconaDniZwloki(1);
    EXPECT_EQ(d.ZliczNiezaplaconeFaktury(7), Currency());
    clock.setNow(QDate(2026, 6, 11), QTime(0, 5));
    EXPECT_EQ(d.ZliczNiezaplaconeFaktury(7), Currency::fromInt(100));
    EXPECT_EQ(d.NiezaplaconeFaktury(7, 1)[0].DniZwloki, 1);
}

TEST_F(NiezaplaconeTest, PaymentsOnTheInvoiceAndItsCorrectionsReduceItsUnpaidPart)
{
    faktura(1, 7, QDate(2026, 5, 1), 14, 300);
    faktura(2, 7, QDate(2026, 5, 5), 0, -50, 10, 1); // its correction
    wplata(1, 100);
    wplata(2, 30);
    faktura(3, 7, QDate(2026, 5, 1), 14, 80);
    wplata(3, 80); // paid up
    faktura(4, 7, QDate(2026, 5, 1), 14, 70, 1, 0, 1); // cancelled
    SetCentralaFakturaNiezaplaconaDniZwloki(5);
    TdmCentralaDokSupport d(headOffice->db(), &clock);
    const QList<TNiezaplaconaFaktura> f = d.NiezaplaconeFaktury(7, 5);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].Nazwa, QStringLiteral("Alfa"));
    EXPECT_EQ(f[0].Wartosc, Currency::fromInt(250));
    EXPECT_EQ(f[0].Zaplacone, Currency::fromInt(130));
    EXPECT_EQ(d.ZliczNiezaplaconeFaktury(7), Currency::fromInt(120));
}

TEST_F(NiezaplaconeTest, ForChosenCustomersOnlyThoseWithTheOptionBitAreSummedOverTheirOwnDays)
{
    faktura(1, 7, QDate(2026, 6, 1), 5, 100); // 4 days late
    faktura(2, 8, QDate(2026, 5, 1), 5, 100);
    SetCentralaFakturaNiezaplaconaDniZwloki(30);
    SetFakturaNiezaplaconaDlaWybranych(true);
    TdmCentralaDokSupport d(headOffice->db(), &clock);
    EXPECT_EQ(d.ZliczNiezaplaconeFaktury(8), Currency());
    EXPECT_EQ(d.ZliczNiezaplaconeFaktury(7), Currency::fromInt(100));
    EXPECT_EQ(CentralaFakturaNiezaplaconaDniZwloki(), 3);
    // Left unset, the process values give no sum.
    SetFakturaNiezaplaconaDlaWybranych(false);
    SetCentralaFakturaNiezaplaconaDniZwloki(0);
    EXPECT_EQ(klient().CentralaFakturaNiezaplaconaWartosc(7), Currency());
}

TEST_F(NiezaplaconeTest, TheFirstSettingsReadWritesTheHeadOfficesDefaults)
{
    qint32 dni = 0;
    bool info = true, weryf = true, wybrani = true;
    klient().CentralaFakturaNiezaplaconaInicjuj(dni, info, weryf, wybrani);
    EXPECT_EQ(dni, 7);
    EXPECT_FALSE(info);
    EXPECT_FALSE(weryf);
    EXPECT_FALSE(wybrani);
    TRegAccess glob(std::make_shared<FixedSession>(headOffice->db()));
    glob.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    EXPECT_TRUE(glob.ValueExists(QStringLiteral("VeloxFlota"), QStringLiteral("FakturaNiezaplaconaDlaWybranych")));
    glob.WriteInteger(QStringLiteral("VeloxFlota"), QStringLiteral("FakturaNiezaplaconaDniZwloki"), 12);
    klient().CentralaFakturaNiezaplaconaInicjuj(dni, info, weryf, wybrani);
    EXPECT_EQ(dni, 12);
}
