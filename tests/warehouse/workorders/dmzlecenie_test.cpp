// Work orders: the duplicate rule of a number in a year, the limit never
// below what was issued, the quantity still allowed and the issue's link.

#include "warehouse/workorders/dmzlecenie.h"

#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

using test::C;

const QDateTime kTeraz(QDate(2026, 6, 10), QTime(9, 0));

// Mechanics 1 and 2; fluids 10 "Płyn hamulcowy" and 11 "Olej 5W30".
class ZlecenieTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addDriver(db(), {.ID = 1, .NrEwid = "M1", .Nazwisko = "Nowak"});
        vask::test::addDriver(db(), {.ID = 2, .NrEwid = "M2", .Nazwisko = "Lis"});
        vask::test::addGoods(db(), {.ID = 10, .Nazwa = "Płyn hamulcowy"});
        vask::test::addGoods(db(), {.ID = 11, .Nazwa = "Olej 5W30"});
    }
    // Saves an order with a single position, item 10, as user 3. It never asks Koliduje(), so
    // checking the duplicate rule is left to the test. Mechanic 0 makes the order one for all
    // mechanics.
    qint32 zlecenie(qint64 nr, qint32 mechanik, const QDateTime &data, const char *ilosc = "10",
                    qint32 aktywny = 1, qint32 zrealizowany = 0)
    {
        TdmZlecenie z(db(), &zegar);
        z.Nowy();
        z.NrZlec = nr;
        z.MechanikID = mechanik;
        z.Data = data;
        // The states are set after Nowy(), so that the arguments have the last word over whatever
        // a new order starts with.
        z.Aktywny = aktywny;
        z.Zrealizowany = zrealizowany;
        z.Pozycje << TPozZlecenia{.PozTowID = 10, .IloscZadana = C(ilosc)};
        z.Zapisz(3);
        return z.NaglDokZlecID;
    }
    vask::test::ManualClock zegar{kTeraz};
};

TEST_F(ZlecenieTest, ANumberIsBlockedInItsYearByAnOrderForAllOrForTheSameMechanic)
{
    const QDateTime marzec(QDate(2026, 3, 1), QTime(8, 0));
    zlecenie(7, 1, marzec);
    TdmZlecenie nowe(db(), &zegar);
    nowe.Nowy();
    nowe.NrZlec = 7;
    // The stored order is from March 2026 and kTeraz lies in June, so in the first three cases the
    // year agrees and the mechanic decides. The last keeps mechanic 1 and changes only the year.
    struct Przypadek
    {
        qint32 mechanik;
        QDate data;
        bool koliduje;
    };
    // One for mechanic 1: mechanic 2 and "all" are free, mechanic 1 is not.
    for (const Przypadek &p : {Przypadek{2, kTeraz.date(), false}, Przypadek{0, kTeraz.date(), false},
                               Przypadek{1, kTeraz.date(), true}, Przypadek{1, QDate(2027, 1, 2), false}}) {
        nowe.MechanikID = p.mechanik;
        EXPECT_EQ(nowe.Koliduje(p.data), p.koliduje) << p.mechanik << " " << p.data.year();
    }
    zlecenie(7, 2, marzec.addDays(1));
    // Both orders are active and to be done at the same time, which the rule allows for two
    // different mechanics.
    EXPECT_EQ(rows("select count(*) from nagldokzlec where nrzlec = 7 and aktywny = 1 and zrealizowany = 0"), "2");

    // The newest is for all mechanics: every new 7 of the year is blocked.
    zlecenie(7, 0, marzec.addDays(2));
    // The stored orders are from 1 to 3 March and the question is about 10 June: the year counts,
    // not the day.
    for (qint32 m : {0, 1, 2}) {
        nowe.MechanikID = m;
        EXPECT_TRUE(nowe.Koliduje(kTeraz.date())) << m;
    }
    // Inactive or completed, the new one blocks nothing.
    nowe.Aktywny = 0;
    // The flag is changed on the unsaved order, not on the stored ones. Its mechanic is still 2
    // from the loop, which has just collided, so only the flag can make the difference.
    EXPECT_FALSE(nowe.Koliduje(kTeraz.date()));
    nowe.Aktywny = 1;
    nowe.Zrealizowany = 1;
    EXPECT_FALSE(nowe.Koliduje(kTeraz.date()));
    EXPECT_FALSE(nowe.Koliduje(QDate(2027, 3, 1)));
}

TEST_F(ZlecenieTest, TheAllowedQuantityIsTheLimitLessTheIssues)
{
    // The number has fifteen digits, more than 32 bits can hold; reading it back shows that
    // nothing was cut off.
    const qint32 z = zlecenie(123456789012345, 0, kTeraz, "10");
    EXPECT_EQ(rows("select nrzlec, userid, data from nagldokzlec"), "123456789012345 3 2026-06-10T09:00:00.000");
    vask::test::addSalesHeader(db(), {.ID = 50, .Data = QDateTime(QDate(2026, 6, 11), QTime(14, 5))});
    vask::test::addSalesPosition(db(), {.ID = 60, .NaglDokRozchID = 50, .PozTowID = 11, .Ilosc = C("1")});
    // Position 60 of the same document is for another item. ZapiszWydanie() gets only the document
    // and the item, so the link to 61 shows that it looks the position up by them.
    vask::test::addSalesPosition(db(), {.ID = 61, .NaglDokRozchID = 50, .PozTowID = 10, .Ilosc = C("2.5")});
    TdmZlecenie dm(db(), &zegar);
    const qint32 link = dm.ZapiszWydanie(50, z, 10, C("2.5"));
    EXPECT_GT(link, 0);
    // The date of the link is that of the sales document, 11 June 14:05, not the clock's 10 June
    // 09:00.
    EXPECT_EQ(rows("select pozdokrozchid, data, ilosc from pozzlecpozrozch"), "61 2026-06-11T14:05:00.000 2.5000");

    struct Przypadek
    {
        qint32 towar, mechanik;
        QDate rok;
        // 10 less the 2.5 issued leaves 7.5, and mechanic 2 may take it because the order is for
        // all. An item that is not on the order, or a year without that number, gives -1, which
        // keeps "no such order" apart from "nothing left".
        const char *wynik;
    };
    for (const Przypadek &p : {Przypadek{10, 2, kTeraz.date(), "7.5"}, Przypadek{11, 2, kTeraz.date(), "-1"},
                               Przypadek{10, 2, QDate(2027, 6, 1), "-1"}})
        EXPECT_EQ(dm.IleWydac(123456789012345, p.towar, p.mechanik, p.rok), C(p.wynik)) << p.towar;
    exec(QStringLiteral("update nagldokzlec set aktywny = 0"));
    // The 7.5 is still unissued, but an inactive order allows nothing; the same holds below for a
    // completed one.
    EXPECT_EQ(dm.IleWydac(123456789012345, 10, 2, kTeraz.date()), C("-1"));
    exec(QStringLiteral("update nagldokzlec set aktywny = 1, zrealizowany = 1"));
    EXPECT_EQ(dm.IleWydac(123456789012345, 10, 2, kTeraz.date()), C("-1"));
}

TEST_F(ZlecenieTest, ALimitIsNeverBelowWhatWasIssued)
{
    const qint32 z = zlecenie(8, 0, kTeraz, "10");
    vask::test::addSalesHeader(db(), {.ID = 50, .Data = kTeraz});
    vask::test::addSalesPosition(db(), {.ID = 61, .NaglDokRozchID = 50, .PozTowID = 10, .Ilosc = C("4")});
    TdmZlecenie dm(db(), &zegar);
    dm.ZapiszWydanie(50, z, 10, C("4"));
    // Wydano is filled by loading, so the order is read only after the issue has been linked.
    ASSERT_TRUE(dm.LoadFromDB(z));
    ASSERT_EQ(dm.Pozycje.size(), 1);
    TPozZlecenia &p = dm.Pozycje.first();
    EXPECT_EQ(p.Wydano, C("4"));
    EXPECT_EQ(p.PozTowNazwa, QStringLiteral("Płyn hamulcowy"));
    // 3 is less than the 4 already issued, so the limit stays at 10 and the reason comes back as
    // text. An empty text means the change was made.
    EXPECT_EQ(UstawIloscPozycji(p, C("3")),
              QStringLiteral("Wydano już więcej płynu aniżeli zadeklarowałeś. Zmiana została anulowana !"));
    EXPECT_EQ(p.IloscZadana, C("10"));
    EXPECT_EQ(UsunLubPrzywrocPozycje(p), QStringLiteral("Nie można usunąc pozycji na którą już wydano płyn !"));
    EXPECT_FALSE(p.Usuniety);
    // Written past the dialog, the stored limit still keeps what was issued.
    p.IloscZadana = C("1");
    // Appending may move the list's elements, so p must not be used from here on.
    dm.Pozycje << TPozZlecenia{.PozTowID = 11, .IloscZadana = C("2")};
    dm.Zapisz(3);
    // For item 10 the limit asked for was 1 and 4 were issued, so 4 is stored; item 11 has no
    // issues and keeps its 2.
    EXPECT_EQ(rows("select poztowid, ilosczadana from pozdokzlec order by poztowid"), "10 4.0000 | 11 2.0000");

    // A position with nothing issued is deleted at the save.
    ASSERT_TRUE(dm.LoadFromDB(z));
    EXPECT_EQ(UsunLubPrzywrocPozycje(dm.Pozycje[1]), QString());
    dm.Zapisz(3);
    // The call before only marks the position; the save removes its row and also drops it from the
    // list in memory.
    EXPECT_EQ(dm.Pozycje.size(), 1);
    EXPECT_EQ(rows("select poztowid from pozdokzlec"), "10");

    // The number comes as typed text, and the spaces around it do not matter.
    EXPECT_TRUE(dm.LoadFromDBNr(QStringLiteral(" 8 ")));
    EXPECT_EQ(dm.NaglDokZlecID, z);
    EXPECT_FALSE(dm.LoadFromDBNr(QStringLiteral("9")));
}

TEST_F(ZlecenieTest, AStateChangeKeepsTheDuplicateRule)
{
    const qint32 stare = zlecenie(7, 0, kTeraz.addDays(-2));
    const qint32 nowe = zlecenie(7, 0, kTeraz.addDays(-1), "5", 0);
    TdmZlecenie dm(db(), &zegar);
    QStringList pytania;
    // Agrees to everything and keeps the questions, so a refusal after it comes from the rule and
    // not from the user.
    const auto tak = [&pytania](const QString &p) {
        pytania << p;
        return true;
    };
    QString blad;
    // 0 means the state was left alone, 6 that it was changed. The question is asked even though
    // the change is then refused.
    EXPECT_EQ(dm.PrzywrocForma(nowe, tak, &blad), 0);
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Czy chcesz zmienić stan zlecenia na \"AKTYWNE\" ?")});
    EXPECT_EQ(blad, QStringLiteral("Istnieje już zlecenie o podanym numerze wystawione w podanym roku \"AKTYWNE\" i "
                                   "\"DO REALIZACJI\" ! Nie można zmienić stanu zlecenia !"));
    EXPECT_EQ(rows(QStringLiteral("select aktywny from nagldokzlec where nagldokzlecid = %1").arg(nowe)), "0");

    pytania.clear();
    EXPECT_EQ(dm.UsunForma(stare, [&pytania](const QString &p) {
        pytania << p;
        return false;
    }), 0);
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Czy chcesz zmienić stan zlecenia na  \"NIEAKTYWNE\" ?")});
    // Without a question function the change is made unasked. Completing the old order takes it
    // out of the rule, which frees the number for the new one.
    EXPECT_EQ(dm.ZrealizowaneForma(stare), 6);
    EXPECT_EQ(dm.PrzywrocForma(nowe, {}, &blad), 6);
    // The old one cannot go back to be done while the new one is active.
    blad.clear();
    EXPECT_EQ(dm.DoRealizacjiForma(stare, {}, &blad), 0);
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_EQ(dm.UsunForma(nowe), 6);
    EXPECT_EQ(dm.DoRealizacjiForma(stare), 6);
    // The new order was made inactive before the old one went back to be done, so only the old one
    // ends as active and open.
    EXPECT_EQ(rows("select nagldokzlecid, aktywny, zrealizowany from nagldokzlec order by nagldokzlecid"),
              std::to_string(stare) + " 1 0 | " + std::to_string(nowe) + " 0 0");
}

} // namespace
} // namespace vask::warehouse
