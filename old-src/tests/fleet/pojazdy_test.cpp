/*
 * Runs the vehicle editor, the vehicle list and the group dictionary against a test database, and
 * checks both the rows they leave and the messages they give. A test seeds rows with the builders,
 * opens an editor or reads a list, changes public fields and confirms. Results come back from
 * rows() as text, with a space between columns and " | " between rows. Messages gather in the
 * shared prompt object, whose answers can be queued beforehand. Its texts pile up, so a test that
 * needs a later message at index 0 clears them first.
 */
#include "fleet/pojazdy.h"

#include "db/sql/dberror.h"
#include "discounts/limits/limityed.h"

#include "flotatest.h"

#include <gtest/gtest.h>

namespace vask::fleet {
namespace {

class VehicleTest : public test::FleetTest
{
protected:
    // Returns an editor that is already open. For Nowy the id is the one the saved row gets, so
    // 100 here comes back as id 100 in the table. With kontrah left at 0 a new vehicle has no
    // customer, which AVehicleNeedsACustomer depends on.
    std::unique_ptr<TdmAutoEdycja> editor(TdmAutoEdycja::Tryb tryb, qint32 id, qint32 kontrah = 0)
    {
        auto e = std::make_unique<TdmAutoEdycja>(db(), u, limits());
        e->Otworz(tryb, id, kontrah);
        return e;
    }
    // Passed to each editor and list. The fleet switch test sets BO before it builds its first
    // editor.
    TUstawieniaFloty u;
    void SetUp() override
    {
        FleetTest::SetUp();
        // Takes db(), so it can only be built after the base fixture's SetUp.
        limitsLogic = std::make_unique<discounts::limits::TfrmLimityEd>(db());
    }
    discounts::limits::TfrmLimityEd &limits() { return *limitsLogic; }
    std::unique_ptr<discounts::limits::TfrmLimityEd> limitsLogic;
};

TEST_F(VehicleTest, AVehicleLockedElsewhereFailsEditingBeforeTheEditorShows)
{
    const qint32 firma = customer();
    const qint32 id = vask::test::addVehicle(db(), {.KontrahID = firma}).ID;
    // A second session is needed because a row lock does not stop the session that holds it.
    QSqlDatabase other = database().openConnection(QStringLiteral("fleet_other"));
    // Without an open transaction the lock of "for update" would end with its own statement. This
    // one stays open until the test ends.
    auto tx = db::Transaction::begin(other);
    db::SqlQuery(other, QStringLiteral("select id from auto where id = :id for update")).bind(QStringLiteral(":id"), id).run();
    TdmAutoEdycja e(db(), u, limits());
    try {
        e.Otworz(TdmAutoEdycja::Edycja, id);
        FAIL() << "opened a locked vehicle";
    } catch (const db::DbException &ex) {
        // 55P03 is PostgreSQL's lock_not_available, so the editor gives up on the locked row and
        // does not wait for it.
        EXPECT_EQ(ex.error().sqlState, QStringLiteral("55P03"));
    }
    // A transaction left open here would swallow whatever the connection does next.
    EXPECT_FALSE(db::inTransaction(db()));
}

TEST_F(VehicleTest, AFailedSaveShowsTheErrorAndKeepsTheInputTheFramesAndTheLock)
{
    const qint32 firma = customer();
    const qint32 id = vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 1")}).ID;
    auto e = editor(TdmAutoEdycja::Edycja, id);
    e->Auto.NrRej = QStringLiteral("KR 2");
    // Two equal identifiers pass the frame and fail the database's unique key.
    e->Identyfikatory.UniqueCard = QStringLiteral("TAG");
    // Both rows must get into the list, or the save would meet no duplicate.
    ASSERT_TRUE(e->Identyfikatory.Dodaj());
    e->Identyfikatory.UniqueCard = QStringLiteral("TAG");
    ASSERT_TRUE(e->Identyfikatory.Dodaj());
    EXPECT_FALSE(e->Zatwierdz());
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].startsWith(QStringLiteral("Podczas zapisu wystąpił błąd o treści: \n")));
    // 23505 is PostgreSQL's unique_violation: the message carries the database's own error after
    // the fixed heading.
    EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("23505")));
    EXPECT_EQ(prompt.captions[0], QStringLiteral("Błąd zapisu"));
    EXPECT_EQ(QString(e->Auto.NrRej), QStringLiteral("KR 2"));
    EXPECT_EQ(e->Identyfikatory.Wiersze().size(), 2);
    QSqlDatabase other = database().openConnection(QStringLiteral("fleet_other"));
    auto tx = db::Transaction::begin(other);
    // With nowait a locked row fails at once. A plain "for update" would hang, because the editor
    // that holds the lock lives in this same thread.
    db::SqlQuery lock(other, QStringLiteral("select id from auto where id = :id for update nowait"));
    lock.bind(QStringLiteral(":id"), id);
    EXPECT_FALSE(lock.exec());
    // The failed select has aborted this transaction. It is ended before the editor saves again.
    tx.rollback();
    // Mended, the same editor saves.
    e->Identyfikatory.Usun(1);
    prompt.texts.clear();
    ASSERT_TRUE(e->Zatwierdz()) << prompt.texts.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(rows("select nrrej from auto"), "KR 2");
    EXPECT_EQ(rows("select kodkresk from kodkreskowy where tableid = 81"), "TAG");
}

TEST_F(VehicleTest, ANewVehicleMayNotRepeatANumberOfItsCustomer)
{
    const qint32 firma = customer(), inna = customer(QStringLiteral("Inna"));
    // The holder of KR 1 is inactive on purpose: a removed vehicle still blocks its number for new
    // ones.
    vask::test::addVehicle(db(), {.Aktywny = false, .KontrahID = firma, .NrRej = QStringLiteral("KR 1")});
    const qint32 drugi = vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 2")}).ID;
    auto nowy = editor(TdmAutoEdycja::Nowy, 100, firma);
    nowy->Auto.NrRej = QStringLiteral("KR 1");
    EXPECT_FALSE(nowy->Zatwierdz());
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Nr rejestracyjny dla wybranego kontrahent już istnieje ! Wprowadź inny !"));
    EXPECT_EQ(nowy->PoleBledu, TdmAutoEdycja::NrRej);
    // The number is checked per customer, so moving the same editor to the other customer is
    // enough to let it save.
    nowy->Auto.KontrahID = inna;
    EXPECT_TRUE(nowy->Zatwierdz());
    // An edited vehicle may take a number its customer already has.
    auto edycja = editor(TdmAutoEdycja::Edycja, drugi);
    edycja->Auto.NrRej = QStringLiteral("KR 1");
    EXPECT_TRUE(edycja->Zatwierdz());
    // Three vehicles end with KR 1: the inactive one, the edited one and the new one with id 100.
    EXPECT_EQ(rows("select id, kontrahid, aktywny from auto where nrrej = 'KR 1' order by id"),
              "1 " + std::to_string(firma) + " 0 | " + std::to_string(drugi) + " " + std::to_string(firma) + " 1 | 100 "
                  + std::to_string(inna) + " 1");
}

TEST_F(VehicleTest, AVehicleNeedsACustomer)
{
    auto e = editor(TdmAutoEdycja::Nowy, 100);
    e->Auto.NrRej = QStringLiteral("KR 1");
    EXPECT_FALSE(e->Zatwierdz());
    // Comparing the whole list also shows that no second message follows the first.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie został wybrany kontrahent!")});
    EXPECT_EQ(rows("select count(*) from auto"), "0");
}

TEST_F(VehicleTest, WithTheFleetSwitchTheMissingDataIsAskedAndYesStops)
{
    u.BO = true;
    const qint32 firma = customer();
    const QStringList pierwsze{QStringLiteral("Nie został wybrany Dział!"), QStringLiteral("Nie podano numeru inwentarzowego!"),
                               QStringLiteral("Nie podano czy transakcja na jedną kartę!")};
    // The loop variable is the number of No answers given before Yes. With stop = 2 the answers
    // are No, No, Yes, so three questions appear.
    for (int stop = 0; stop < 3; ++stop) {
        SCOPED_TRACE(stop);
        auto e = editor(TdmAutoEdycja::Nowy, 100 + stop, firma);
        e->Auto.NrRej = QStringLiteral("KR %1").arg(stop);
        // Emptied so that the third question, about one transaction per card, has a reason to be
        // asked.
        e->JednaKarta.reset();
        prompt.texts.clear();
        prompt.answers = QList<Prompt::StandardButton>(stop, Prompt::No) << Prompt::Yes;
        // Yes means the user wants to fill the field in, so the save is abandoned and later
        // questions are not reached.
        EXPECT_FALSE(e->Zatwierdz());
        ASSERT_EQ(prompt.texts.size(), stop + 1);
        for (int i = 0; i <= stop; ++i)
            EXPECT_EQ(prompt.texts[i], pierwsze[i] + QStringLiteral("\nBrak tej danej może powodować nieścisłości w raportowaniu!"
                                                                    "\nCzy chcesz uzupełnić niewypełnione pole?"));
    }
    EXPECT_EQ(rows("select count(*) from auto"), "0");
    auto e = editor(TdmAutoEdycja::Nowy, 200, firma);
    e->Auto.NrRej = QStringLiteral("KR 9");
    e->JednaKarta.reset();
    prompt.answers = {Prompt::No, Prompt::No, Prompt::No};
    EXPECT_TRUE(e->Zatwierdz());
    // After three times No the vehicle is saved, and the JednaKarta left empty is stored as 0.
    EXPECT_EQ(rows("select id, jednakarta from auto"), "200 0");
}

TEST_F(VehicleTest, TheBarcodeFieldKeepsTheVehiclesOneCustomerCard)
{
    const qint32 firma = customer(), inna = customer(QStringLiteral("Inna"));
    const qint32 id = vask::test::addVehicle(db(), {.KontrahID = firma}).ID;
    // TableID 1 with RecID makes this a card of the customer, and DodID ties it to the vehicle.
    vask::test::addCode(db(), {.TableID = 1, .RecID = firma, .KodKresk = QStringLiteral("K1"), .DodID = id});
    vask::test::addCode(db(), {.TableID = 1, .RecID = firma, .KodKresk = QStringLiteral("K2"), .DodID = id});
    vask::test::addCode(db(), {.TableID = 1, .RecID = inna, .KodKresk = QStringLiteral("OBCA")});
    {
        auto e = editor(TdmAutoEdycja::Edycja, id);
        EXPECT_EQ(e->KodKreskowy, QStringLiteral("K1"));
        e->KodKreskowy.clear();
        ASSERT_TRUE(e->Zatwierdz());
    }
    // Clearing the field frees the vehicle from K2 as well, although the editor showed only K1.
    EXPECT_EQ(rows("select count(*) from kodkreskowy where dodid = " + QString::number(id)), "0");
    {
        auto e = editor(TdmAutoEdycja::Edycja, id);
        // The spaces are trimmed before the search. The card is found with the other customer and
        // moved to the vehicle's own, so recid changes together with dodid.
        e->KodKreskowy = QStringLiteral(" OBCA ");
        ASSERT_TRUE(e->Zatwierdz());
    }
    EXPECT_EQ(rows("select tableid, recid, dodid from kodkreskowy where kodkresk = 'OBCA'"),
              "1 " + std::to_string(firma) + " " + std::to_string(id));
}

TEST_F(VehicleTest, ACodeOfAnythingButACustomerCardIsRefusedAsTheVehiclesCard)
{
    const qint32 firma = customer();
    const qint32 id = vask::test::addVehicle(db(), {.KontrahID = firma}).ID;
    // TableID 80 is not the customer card's 1, so the code may not be taken over and its row has
    // to stay as it was.
    vask::test::addCode(db(), {.TableID = 80, .RecID = 3, .KodKresk = QStringLiteral("KIER")});
    auto e = editor(TdmAutoEdycja::Edycja, id);
    e->KodKreskowy = QStringLiteral("KIER");
    EXPECT_FALSE(e->Zatwierdz());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Podany identyfikator jest już zdefiniowany w systemie!")});
    EXPECT_EQ(rows("select tableid, recid, dodid from kodkreskowy"), "80 3 0");
}

TEST_F(VehicleTest, RemovingUnlinksTheCardsAndRestoringDoesNotLinkThemAgain)
{
    const qint32 firma = customer();
    const qint32 id = vask::test::addVehicle(db(), {.KontrahID = firma, .NrInw = QStringLiteral("INW1")}).ID;
    vask::test::addCode(db(), {.TableID = 1, .RecID = firma, .KodKresk = QStringLiteral("K1"), .DodID = id});
    TdmAuto lista(db(), u);
    lista.Odczytaj();
    // The argument is an index into the rows last read. Removing an active vehicle asks nothing.
    ASSERT_TRUE(lista.UsunPrzywroc(0));
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(rows("select aktywny from auto"), "0");
    // The card stays with its customer and loses only its link to the vehicle.
    EXPECT_EQ(rows("select recid, dodid from kodkreskowy"), std::to_string(firma) + " 0");
    // The filter takes effect with the next Odczytaj, after which the same UsunPrzywroc restores
    // the row.
    lista.Aktywne = false;
    lista.Odczytaj();
    EXPECT_EQ(lista.PrzyciskUsun(), QStringLiteral("&Przywróć"));
    ASSERT_TRUE(lista.UsunPrzywroc(0));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Czy na pewno chcesz oznaczyć pojazd o numerze inwentarzowym INW1 jako aktywny?")});
    EXPECT_EQ(rows("select aktywny from auto"), "1");
    EXPECT_EQ(rows("select dodid from kodkreskowy"), "0");
}

TEST_F(VehicleTest, AHeadOfficePinCannotBeChanged)
{
    const qint32 firma = customer();
    const QString centrala = QStringLiteral("0123456789ABCDEF");
    const qint32 id = vask::test::addVehicle(db(), {.KontrahID = firma, .PIN = centrala}).ID;
    const qint32 krotki = vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 2"), .PIN = QStringLiteral("12")}).ID;
    {
        auto e = editor(TdmAutoEdycja::Edycja, id);
        EXPECT_TRUE(e->PinZablokowany());
        // The save succeeds but drops this value: the sixteen-character PIN is still in the table
        // at the end.
        e->Auto.PIN = QStringLiteral("1111");
        ASSERT_TRUE(e->Zatwierdz());
    }
    auto e = editor(TdmAutoEdycja::Edycja, krotki);
    EXPECT_FALSE(e->PinZablokowany());
    e->Auto.PIN = QStringLiteral("4321");
    ASSERT_TRUE(e->Zatwierdz());
    EXPECT_EQ(rows("select pin from auto order by id"), centrala.toStdString() + " | 4321");
}

TEST_F(VehicleTest, AGroupWithVehiclesIsNotDeleted)
{
    TdmAutoGrupyFakt g(db());
    // ID 0 asks for a new group. The result is its id, or 0 when nothing was saved.
    const qint32 grupa = g.Zapisz({0, QStringLiteral("Ciężarowe"), QStringLiteral("opis")});
    ASSERT_NE(grupa, 0);
    // Even an inactive vehicle keeps its group from being deleted.
    vask::test::addVehicle(db(), {.Aktywny = false, .KontrahID = customer()});
    exec(QStringLiteral("update auto set grupafaktid = %1").arg(grupa));
    g.Odczytaj();
    EXPECT_FALSE(g.Usun(0));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Usunięcie grupy nie jest możliwe ponieważ są do niej przypisane pojazdy !!!")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Ostrzeżenie")});
    exec(QStringLiteral("update auto set grupafaktid = 0"));
    // The list was not read again, so Usun looks for vehicles at the moment of deleting.
    EXPECT_TRUE(g.Usun(0));
    EXPECT_EQ(rows("select count(*) from grupyfaktauto"), "0");
}

TEST_F(VehicleTest, CodeSearchesOfTheList)
{
    const qint32 firma = customer();
    const qint32 id = vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 7")}).ID;
    vask::test::addCode(db(), {.TableID = 1, .RecID = firma, .KodKresk = QStringLiteral("KARTA"), .DodID = id});
    vask::test::addCode(db(), {.TableID = 81, .RecID = id, .KodKresk = QStringLiteral("TAG")});
    TdmAuto lista(db(), u);
    lista.Odczytaj();
    // Returns the row's index in the list, or -1 after a message.
    EXPECT_EQ(lista.Zeskanowany(QStringLiteral("NIEMA")), -1);
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Brak kodu kreskowego w bazie danych"));
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Info"));
    // Zeskanowany accepts both links: a customer card through DodID and the vehicle's own code,
    // TableID 81, through RecID. SzukajKodu accepts the second alone.
    EXPECT_EQ(lista.Zeskanowany(QStringLiteral("KARTA")), 0);
    EXPECT_EQ(lista.Zeskanowany(QStringLiteral("TAG")), 0);
    EXPECT_EQ(lista.SzukajKodu(QStringLiteral("TAG")), 0);
    prompt.texts.clear();
    // A customer card is no identifier of the vehicle's own.
    EXPECT_EQ(lista.SzukajKodu(QStringLiteral("KARTA")), -1);
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Nie znaleziono pojazdu, do którego przypisano podany kod"));
}

TEST_F(VehicleTest, ADepartmentFilterBeforeAnyChoiceListsVehiclesWithoutOne)
{
    const qint32 firma = customer();
    const qint32 dzial = vask::test::addDepartment(db()).ID;
    vask::test::addVehicle(db(), {.KontrahID = firma, .DzialID = dzial, .NrRej = QStringLiteral("KR 1")});
    vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 2")});
    TdmAuto lista(db(), u);
    // 0 is a set filter, not a missing one: it matches vehicles whose department is 0, so KR 1
    // drops out.
    lista.Dzial = 0;
    lista.Odczytaj();
    ASSERT_EQ(lista.Wiersze().size(), 1);
    EXPECT_EQ(lista.Wiersze()[0].NrRej, QStringLiteral("KR 2"));
}

} // namespace
} // namespace vask::fleet
