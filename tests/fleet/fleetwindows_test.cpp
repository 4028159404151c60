/*
 * Builds the fleet windows offscreen over a test database and checks what they show and how they
 * react to typing, settings, locks and prompts. A shared fixture fills in one customer, a
 * department, a brand, two vehicles, a driver and a barcode, and the tests read their expected
 * rows from that data. Most tests pass the fixture's settings object to the windows, so a test
 * changes a setting before it builds the window concerned. Pictures are saved on the way for
 * viewing, but only the saving is checked, not how they look.
 */
#include "fleet/ui/fauto.h"
#include "fleet/ui/fkierowca.h"
#include "fleet/ui/flistarejsamoch.h"
#include "fleet/ui/fwybbodzial.h"
#include "fleet/ui/fwybpojazdbo.h"
#include "fleet/ui/flotawidgets.h"

#include "core/settings/multilangman.h"
#include "core/ui/moduleregistration.h"
#include "support/recordedopeners.h"

#include "flotatest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vask::fleet {
// Declared by hand in vask::fleet. Moved into the unnamed namespace below, it would name a
// different function and fail to link.
ModuleRegistration FleetModule();

namespace {

// Shows the window offscreen and keeps its picture for a look by eye.
void zdjecieOkna(QWidget &w, const char *name)
{
    w.show();
    // Pending layout and paint events are handled before the grab. The picture goes to the
    // temporary directory under the w104_ prefix, and a later run overwrites it.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir::tempPath() + QStringLiteral("/w104_") + QLatin1String(name)));
}

class FleetWindowsTest : public test::FleetTest
{
protected:
    void SetUp() override
    {
        // The base comes first because everything below writes through db().
        FleetTest::SetUp();
        u.BO = true;
        u.PIN = true;
        u.FakturowanieGrup = true;
        firma = customer(QStringLiteral("Transbud Sp. z o.o."));
        dzial = vask::test::addDepartment(db(), {.Nr = QStringLiteral("10"), .Nazwa = QStringLiteral("Transport")}).ID;
        // The brand goes in with id 0, yet the vehicle below refers to brand 1 and the list is
        // expected to show "Scania" for it, so the stored row gets its own number.
        exec(QStringLiteral("insert into bomarka (id, markanazwa, aktywny) values (0, 'Scania', 1)"));
        // This vehicle has a PIN of 16 characters. The editor test relies on both facts: the field
        // is locked, and it displays 16 hash signs.
        auto1 = vask::test::addVehicle(db(), {.KontrahID = firma, .DzialID = dzial, .MarkaID = 1, .NrRej = QStringLiteral("KR 12345"),
                                              .NrInw = QStringLiteral("INW/1"), .PIN = QStringLiteral("0123456789ABCDEF")})
                    .ID;
        vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("WA 9988K"), .NrInw = QStringLiteral("INW/2")});
        vask::test::addDriver(db(), {.KontrahID = firma, .DzialID = dzial, .NrEwid = QStringLiteral("17"),
                                     .Nazwisko = QStringLiteral("Wiśniewski"), .Imie = QStringLiteral("Łukasz")});
        // The code's record is the customer, and DodID ties it to the first vehicle. The vehicle
        // editor and the registration list both have to find it through that link.
        vask::test::addCode(db(), {.TableID = 1, .RecID = firma, .KodKresk = QStringLiteral("7001002003"), .DodID = auto1});
    }
    TUstawieniaFloty u;
    qint32 firma = 0, dzial = 0, auto1 = 0;
};

TEST_F(FleetWindowsTest, TheModuleRegistersTheFourFleetActions)
{
    vask::test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    FleetModule().install(s);
    // Only the registration of the openers is checked and no window is opened. The streamed name
    // tells which action was missing when the check fails.
    for (const char *a : {"acPojazdy", "acKierowcy", "acKartyNaSprzedaz", "acListaRejSamoch"})
        EXPECT_TRUE(openers.Has(QLatin1String(a))) << a;
}

TEST_F(FleetWindowsTest, VehicleListAndEditor)
{
    TfAuto lista(db(), u);
    ASSERT_EQ(lista.grid->rowCount(), 2);
    EXPECT_EQ(lista.grid->item(0, 0)->text(), QStringLiteral("KR 12345"));
    EXPECT_EQ(lista.grid->item(0, 2)->text(), QStringLiteral("Scania"));
    zdjecieOkna(lista, "pojazdy.png");

    TfAutoEdycja e(db(), u);
    e.setWindowTitle(QStringLiteral("Edycja danych pojazdu"));
    e.Otworz(TdmAutoEdycja::Edycja, auto1);
    EXPECT_EQ(e.eKodKreskowy->text(), QStringLiteral("7001002003"));
    EXPECT_FALSE(e.ePIN->isEnabled());
    EXPECT_TRUE(e.lPIN->text().contains(QStringLiteral("Edycja zablokowana. PIN został nadany w centrali")));
    EXPECT_EQ(e.ePIN->displayText(), QString(16, QLatin1Char('#')));
    zdjecieOkna(e, "pojazd_edycja.png");
    e.eNrRej->clear();
    e.eNrRej->setFocus();
    // Real key events are sent so that the field handles the text as typed input: "abc-1" is put
    // in upper case and loses its hyphen, giving "ABC1".
    QTest::keyClicks(e.eNrRej, QStringLiteral("abc-1"));
    EXPECT_EQ(e.eNrRej->text(), QStringLiteral("ABC1"));
    e.reject();
}

TEST_F(FleetWindowsTest, AVehicleLockedElsewhereShowsTheErrorInsteadOfTheEditor)
{
    QSqlDatabase other = database().openConnection(QStringLiteral("fleet_ui_other"));
    // The open transaction on a second connection keeps the row locks until tx goes out of scope,
    // so it must stay alive while Edytuj runs.
    auto tx = db::Transaction::begin(other);
    db::SqlQuery(other, QStringLiteral("select id from auto for update")).run();
    TfAuto lista(db(), u);
    lista.grid->selectRow(0);
    lista.Edytuj(TdmAutoEdycja::Edycja);
    ASSERT_EQ(prompt.texts.size(), 1);
    // 55P03 is PostgreSQL's "lock not available": the edit gives up with an error instead of
    // waiting. Waiting would hang the test, since the lock is held by the same thread.
    EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("55P03")));
    EXPECT_EQ(prompt.captions[0], QStringLiteral("Błąd"));
}

TEST_F(FleetWindowsTest, DriverListAndEditor)
{
    TfKierowca lista(db(), u);
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Kierowcy, Mechanicy"));
    ASSERT_EQ(lista.grid->rowCount(), 1);
    zdjecieOkna(lista, "kierowcy.png");
    TfKierowcaEdycja e(db(), u);
    e.Otworz(TdmKierowcaEdycja::Nowy, 500, firma, dzial);
    zdjecieOkna(e, "kierowca_edycja.png");
    // Answering No to the question about losing the data must keep the editor open, so reject()
    // returns with the window still visible.
    prompt.answers = {Prompt::No};
    e.reject();
    // value(0) gives an empty string when nothing was asked, so a missing question fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Wprowadzone dane zostaną utracone! Kontynuować"));
    EXPECT_TRUE(e.isVisible());
    e.close();
}

TEST_F(FleetWindowsTest, PickersAndChoosers)
{
    {
        TFWybPojazdBO p(db(), u);
        ASSERT_EQ(p.grid->rowCount(), 2);
        zdjecieOkna(p, "wybor_pojazdu.png");
        // The search matches inside the number, not just at its start: "998" finds "WA 9988K" and
        // drops "KR 12345".
        p.eSzukaj->setText(QStringLiteral("998"));
        ASSERT_EQ(p.grid->rowCount(), 1);
        EXPECT_EQ(p.grid->item(0, 0)->text(), QStringLiteral("WA 9988K"));
    }
    {
        TFWybKierowcaBO p(db(), u);
        zdjecieOkna(p, "wybor_kierowcy.png");
        p.cbKontrahent->setChecked(true);
        // A ticked box before any choice: drivers without a customer, none.
        EXPECT_EQ(p.grid->rowCount(), 0);
        // With no row to choose from, the picker reports 0 as the driver's id.
        EXPECT_EQ(p.KierowcaID(), 0);
    }
    TFWybBODzial d(db());
    zdjecieOkna(d, "wybor_dzialu.png");
    d.SetCanEdit(false);
    EXPECT_TRUE(d.bDodaj->isHidden());
    TfWybBOMarka m(db());
    zdjecieOkna(m, "wybor_marki.png");
    TfAutoGrupyFakt g(db());
    zdjecieOkna(g, "grupy_fakturowania.png");
}

// The choosers of departments and brands and the department editor take their
// captions from the language file's sections, the defaults where it has none.
TEST_F(FleetWindowsTest, TheChoosersTakeTheirTextsByKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.path() + QStringLiteral("/vask.PL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only some keys are present. The department grid gets a translated name column, while its
    // number column has no key and must keep the default "Numer".
    file.write(QStringLiteral("[dlgWybBODzial]\r\nsdlgWybBODzialCaption=Działy floty\r\nsdbgDzialyColNazwa=Nazwa działu\r\n"
                              "[dlgEdBODzial]\r\nsdlgEdBODzialaCaption=Dział\r\n"
                              "[dlgWybBOMarka]\r\nsdlgWybBOMarkaCaption=Marki pojazdów\r\n")
                   .toUtf8());
    // Closing flushes the buffered text to disk before the manager is given the file.
    file.close();
    // The manager gets the path without its extension and the language separately; together they
    // name the file vask.PL. It is installed before the windows are built.
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>(dir.path() + QStringLiteral("/vask"), QStringLiteral("PL")));
    {
        TFWybBODzial d(db());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Działy floty"));
        const QTableWidget *grid = d.findChild<QTableWidget *>();
        ASSERT_NE(grid, nullptr);
        QStringList naglowki;
        for (int c = 0; c < grid->columnCount(); ++c)
            naglowki << grid->horizontalHeaderItem(c)->text();
        EXPECT_EQ(naglowki, (QStringList{QStringLiteral("Nazwa działu"), QStringLiteral("Numer")}));
        TfEdBODzial e;
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Dział"));
        TfWybBOMarka m(db());
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Marki pojazdów"));
    }
    // The manager is global and would carry over into later tests. The block above ends first, so
    // its windows are gone before the manager is, and a window built afterwards shows the default
    // caption.
    SetMultiLangGlobal(nullptr);
    TFWybBODzial d(db());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Wybór działu"));
}

TEST_F(FleetWindowsTest, RegistrationListDictionaryAndSaleCards)
{
    u.NieunikalneNrRej = false;
    TFListaRejSamoch bez(db(), u);
    // The window has not been shown, so isVisible() would be false either way. isHidden() on a
    // child is true only when the button itself was hidden.
    EXPECT_TRUE(bez.bNieunikalne->isHidden());
    u.NieunikalneNrRej = true;
    TFListaRejSamoch lista(db(), u);
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Lista Numerów Rejestracyjnych "));
    ASSERT_EQ(lista.grid->rowCount(), 2);
    EXPECT_EQ(lista.grid->item(0, 4)->text(), QStringLiteral("7001002003"));
    zdjecieOkna(lista, "lista_rej.png");
    EXPECT_FALSE(lista.bNieunikalne->isHidden());
    TFNrRejSlownik s(db());
    s.Dane().Dodaj(QStringLiteral("WZ 12"));
    s.Odswiez();
    zdjecieOkna(s, "slownik.png");
    TFNrRejSlownikEdit se;
    se.eNrRej->setFocus();
    // As in the vehicle editor, typing is normalised: "wz_1" loses the underscore and becomes
    // "WZ1".
    QTest::keyClicks(se.eNrRej, QStringLiteral("wz_1"));
    EXPECT_EQ(se.NrRej(), QStringLiteral("WZ1"));
    zdjecieOkna(se, "slownik_edycja.png");
    // The window reads and writes its list through two callbacks, one code per line, so two lines
    // give two rows. The callbacks capture this string by reference, so it is declared before the
    // window and outlives it.
    QString setting = QStringLiteral("9001\r\n9002");
    TBOKartyNaSprzedaz k(db(), [&] { return setting; }, [&](const QString &t) { setting = t; });
    EXPECT_EQ(k.grid->rowCount(), 2);
    zdjecieOkna(k, "karty_na_sprzedaz.png");
}

} // namespace
} // namespace vask::fleet
