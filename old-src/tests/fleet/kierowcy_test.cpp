/*
 * Drives the driver editor, the driver list and the driver and vehicle pickers on a test database,
 * without any window. Each test adds its customers, drivers, vehicles and codes, sets the options
 * before building the object under test, and calls it as a form would. Results are read from
 * return values, from the rows the object lists, from the questions caught by the fixture's prompt
 * and, after a save, from the tables.
 */
#include "fleet/kierowcy.h"
#include "fleet/wybory.h"

#include "discounts/limits/limityed.h"

#include "flotatest.h"

#include <gtest/gtest.h>

namespace vask::fleet {
namespace {

class DriverTest : public test::FleetTest
{
protected:
    // Builds the editor on the fixture's settings and limits object and opens it at once. Customer
    // and department may stay 0, as they do when an existing driver is opened by id.
    std::unique_ptr<TdmKierowcaEdycja> editor(TdmKierowcaEdycja::Tryb tryb, qint32 id, qint32 kontrah = 0, qint32 dzial = 0)
    {
        auto e = std::make_unique<TdmKierowcaEdycja>(db(), u, limits());
        e->Otworz(tryb, id, kontrah, dzial);
        return e;
    }
    TUstawieniaFloty u;
    void SetUp() override
    {
        FleetTest::SetUp();
        // Created here and not as a plain member, because it needs the database that the base
        // set-up prepares. limits() may be called only after this.
        limitsLogic = std::make_unique<discounts::limits::TfrmLimityEd>(db());
    }
    discounts::limits::TfrmLimityEd &limits() { return *limitsLogic; }
    std::unique_ptr<discounts::limits::TfrmLimityEd> limitsLogic;
};

TEST_F(DriverTest, EqualNumbersAreAcceptedButADepartmentIsNeeded)
{
    const qint32 firma = customer();
    const qint32 dzial = vask::test::addDepartment(db()).ID;
    vask::test::addDriver(db(), {.KontrahID = firma, .DzialID = dzial, .NrEwid = QStringLiteral("7")});
    auto bez = editor(TdmKierowcaEdycja::Nowy, 100, firma);
    // Another driver of the same customer already has number 7. The only complaint expected is
    // about the department, so the repeated number passes in silence.
    bez->Kierowca.NrEwid = QStringLiteral("7");
    bez->Kierowca.Imie = QStringLiteral("Anna");
    bez->Kierowca.Nazwisko = QStringLiteral("Kowalska");
    EXPECT_FALSE(bez->Zatwierdz());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie wybrano działu!")});
    // PoleBledu tells the caller which field stopped the save. The same editor can then be
    // corrected and confirmed again.
    EXPECT_EQ(bez->PoleBledu, TdmKierowcaEdycja::Dzial);
    bez->Kierowca.DzialID = dzial;
    EXPECT_TRUE(bez->Zatwierdz());
    EXPECT_EQ(rows("select count(*) from bokierowca where nrewid = '7' and kontrahid = " + QString::number(firma)), "2");
}

TEST_F(DriverTest, AVipFlagCannotBeCleared)
{
    u.VIP = u.PrawoVIP = true;
    const qint32 firma = customer();
    const qint32 dzial = vask::test::addDepartment(db()).ID;
    const qint32 id = vask::test::addDriver(db(), {.KontrahID = firma, .DzialID = dzial}).ID;
    // The flag is written straight to the table, so the editor opens a driver who is already a
    // VIP.
    exec(QStringLiteral("update bokierowca set vip = 1"));
    auto e = editor(TdmKierowcaEdycja::Edycja, id);
    EXPECT_TRUE(e->VIPWidoczny());
    EXPECT_TRUE(e->VIPTylkoDoOdczytu());
    // Sets the value past the read-only state of the field: saving itself must keep the 1, not
    // just the form.
    e->VIP = false;
    ASSERT_TRUE(e->Zatwierdz());
    EXPECT_EQ(rows("select vip from bokierowca"), "1");
}

TEST_F(DriverTest, VipDriversAreHiddenFromUsersWithoutTheRightOnlyWhileTheFunctionIsOn)
{
    const qint32 firma = customer();
    const qint32 vip = vask::test::addDriver(db(), {.KontrahID = firma, .Nazwisko = QStringLiteral("Vip")}).ID;
    vask::test::addDriver(db(), {.KontrahID = firma, .Nazwisko = QStringLiteral("Zwykly")});
    exec(QStringLiteral("update bokierowca set vip = 1 where id = %1").arg(vip));
    // TableID 80 ties the code to a driver's record, so finding the code depends on whether that
    // driver is listed.
    vask::test::addCode(db(), {.TableID = 80, .RecID = vip, .KodKresk = QStringLiteral("VIPKOD")});
    struct Case { bool vipOn; bool right; int listed; bool found; bool column; };
    // With the function on and no right, one of two drivers is listed and the VIP's code is not
    // found. With the right, both are listed and the column appears. With the function off both
    // are listed again, but without the column.
    const Case cases[] = {{true, false, 1, false, false}, {true, true, 2, true, true}, {false, false, 2, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "VIP " << c.vipOn << " right " << c.right);
        TUstawieniaFloty s;
        s.VIP = c.vipOn;
        s.PrawoVIP = c.right;
        TdmKierowca lista(db(), s);
        lista.Odczytaj();
        EXPECT_EQ(lista.Wiersze().size(), c.listed);
        EXPECT_EQ(lista.KolumnaVIP(), c.column);
        prompt.texts.clear();
        EXPECT_EQ(lista.SzukajKodu(QStringLiteral("VIPKOD")) >= 0, c.found);
        TdmWybKierowcaBO picker(db(), s);
        picker.Odczytaj();
        EXPECT_EQ(picker.Wiersze().size(), c.listed);
        EXPECT_EQ(picker.Naglowki().contains(QStringLiteral("VIP")), c.column);
    }
}

TEST_F(DriverTest, TheClosingQuestion)
{
    auto e = editor(TdmKierowcaEdycja::Nowy, 100);
    // The queued No matters, since the prompt would otherwise answer Yes. The question comes even
    // though nothing was typed into the new driver.
    prompt.answers = {Prompt::No};
    EXPECT_FALSE(e->MoznaZamknac());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Wprowadzone dane zostaną utracone! Kontynuować")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Nie zapisane dane")});
}

TEST_F(DriverTest, ACustomerCardScannedInTheDriverListFindsADriverOfThatCustomer)
{
    const qint32 firma = customer(), inna = customer(QStringLiteral("Inna"));
    // This driver belongs to another customer and comes first by name, so simply taking the first
    // row would not pass.
    vask::test::addDriver(db(), {.KontrahID = inna, .Nazwisko = QStringLiteral("Adamski")});
    const qint32 id = vask::test::addDriver(db(), {.KontrahID = firma, .Nazwisko = QStringLiteral("Nowak")}).ID;
    vask::test::addCode(db(), {.TableID = 1, .RecID = firma, .KodKresk = QStringLiteral("KARTA")});
    TdmKierowca lista(db(), u);
    lista.Odczytaj();
    const int w = lista.Zeskanowany(QStringLiteral("KARTA"));
    ASSERT_GE(w, 0);
    EXPECT_EQ(lista.Wiersze()[w].ID, id);
}

TEST_F(DriverTest, VehiclePickerFilters)
{
    const qint32 firma = customer();
    const qint32 dzial = vask::test::addDepartment(db()).ID;
    vask::test::addVehicle(db(), {.KontrahID = firma, .DzialID = dzial, .NrRej = QStringLiteral("KR 12345")});
    vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("WA 99")});
    TdmWybPojazdBO p(db(), u);
    // With JedenDzial on and no department chosen, only the vehicle without a department is left.
    // With it off, both are.
    p.JedenDzial = true;
    p.Odczytaj();
    ASSERT_EQ(p.Wiersze().size(), 1);
    EXPECT_EQ(p.Wiersze()[0].Kolumny[0], QStringLiteral("WA 99"));
    p.JedenDzial = false;
    p.Odczytaj();
    ASSERT_EQ(p.Widoczne(QStringLiteral("234")).size(), 1);
    EXPECT_EQ(p.Widoczne(QStringLiteral("234"))[0].Kolumny[0], QStringLiteral("KR 12345"));
    TUstawieniaFloty bezFiltra;
    // With the filter off, typed text hides nothing: Widoczne returns both vehicles, and Szukaj
    // gives the position of the matching one instead. "wa" finds "WA 99" in row 1, whatever the
    // case of the letters.
    bezFiltra.Filtr = false;
    TdmWybPojazdBO prefiks(db(), bezFiltra);
    prefiks.Odczytaj();
    EXPECT_EQ(prefiks.Widoczne(QStringLiteral("234")).size(), 2);
    EXPECT_EQ(prefiks.Szukaj(QStringLiteral("wa")), 1);
    p.porzadek = TdmWybPojazdBO::WgMarki;
    EXPECT_EQ(p.Naglowki().first(), QStringLiteral("Marka"));
}

} // namespace
} // namespace vask::fleet
