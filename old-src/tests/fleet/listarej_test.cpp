/*
 * Checks the list of registration numbers, the dictionary of such numbers and the list of cards
 * for sale, all on a test database. The objects are called directly: they read their rows, take an
 * action on a row index, and the tests compare the result with the tables, the stored setting and
 * the questions asked. Answers queued in the fixture's prompt are used up in the order of the
 * questions. Once they run out, the prompt says Yes wherever it can.
 */
#include "fleet/listarej.h"

#include "flotatest.h"

#include <gtest/gtest.h>

namespace vask::fleet {
namespace {

using test::FleetTest;

TEST_F(FleetTest, TheRegistrationListSkipsInactiveCustomersAndGivesALinePerCard)
{
    const qint32 firma = customer(), stara = customer(QStringLiteral("Stara"), false);
    const qint32 id = vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 1")}).ID;
    vask::test::addVehicle(db(), {.KontrahID = stara, .NrRej = QStringLiteral("KR 2")});
    vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 3")});
    // DodID ties a customer's code to one vehicle. KR 1 has two such codes and so takes two rows,
    // KR 3 has none and still gets one with an empty code, which makes three rows without the
    // inactive customer's KR 2.
    vask::test::addCode(db(), {.TableID = 1, .RecID = firma, .KodKresk = QStringLiteral("A"), .DodID = id});
    vask::test::addCode(db(), {.TableID = 1, .RecID = firma, .KodKresk = QStringLiteral("B"), .DodID = id});
    TdmListaRejSamoch l(db(), {});
    l.Odczytaj();
    ASSERT_EQ(l.Wiersze().size(), 3);
    EXPECT_EQ(l.Wiersze()[0].KodKresk, QStringLiteral("A"));
    EXPECT_EQ(l.Wiersze()[1].KodKresk, QStringLiteral("B"));
    EXPECT_EQ(l.Wiersze()[2].NrRej, QStringLiteral("KR 3"));
    EXPECT_TRUE(l.Wiersze()[2].KodKresk.isEmpty());
}

TEST_F(FleetTest, RemovingFromTheRegistrationListAsksAboutTheCardAndStampsForTheHeadOffice)
{
    const qint32 firma = customer();
    const qint32 id = vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 1")}).ID;
    vask::test::addCode(db(), {.TableID = 1, .RecID = firma, .KodKresk = QStringLiteral("A"), .DodID = id});
    TUstawieniaFloty u;
    u.DoCentraliKontrahenci = true;
    // The change is stamped one second after this last export, not with the current time: 12:00:00
    // gives 12:00:01 in the check below.
    u.ExpOstatniKontrah = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    TdmListaRejSamoch l(db(), u);
    l.Odczytaj();
    // The first answer removes the number, the second keeps its card, so dodid must still point to
    // the vehicle afterwards.
    prompt.answers = {Prompt::Yes, Prompt::No};
    l.Usun(0);
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.texts[0], QStringLiteral(" Czy chcesz usunać Nr Rejestracyjny : KR 1 ?"));
    EXPECT_EQ(prompt.texts[1], QStringLiteral("Nr rej. KR 1 jest powiązany z kodem A. \nCzy usunąć przypisany kod ?\n\n"
                                              "(usuniecie kodu jest nieodwracalne)"));
    EXPECT_EQ(rows("select aktywny, data from auto"), "0 2026-03-01T12:00:01.000");
    EXPECT_EQ(rows("select dodid from kodkreskowy"), std::to_string(id));
    // Shows the removed numbers instead of the active ones. The list has to be read again, so that
    // row 0 is the vehicle just removed.
    l.Aktywni = false;
    l.Odczytaj();
    l.Przywroc(0);
    EXPECT_EQ(rows("select aktywny, data from auto"), "1 2026-03-01T12:00:01.000");
}

TEST_F(FleetTest, AFailingRemovalInTheRegistrationListIsShown)
{
    const qint32 firma = customer();
    vask::test::addVehicle(db(), {.KontrahID = firma, .NrRej = QStringLiteral("KR 1")});
    // The trigger makes the database refuse every update of auto, which is how a removal is saved.
    // The error has to reach the user as a second box after the question, and the row stays
    // active.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as $$ begin raise exception 'odmowa'; end $$; "
                        "create trigger odmowa before update on auto for each row execute function odmowa()"));
    TdmListaRejSamoch l(db(), {});
    l.Odczytaj();
    EXPECT_EQ(l.Usun(0), -1);
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.captions[1], QStringLiteral("Błąd"));
    EXPECT_TRUE(prompt.texts[1].contains(QStringLiteral("odmowa")));
    EXPECT_EQ(rows("select aktywny from auto"), "1");
}

TEST_F(FleetTest, DictionaryNumbersCompareWithoutBlanksAndPunctuation)
{
    TdmNrRejSlownik s(db());
    // Prepares the entry in cecha under which the numbers are kept and returns a value other than
    // 0. It runs before the numbers are read or added.
    ASSERT_NE(s.PrzygotujCeche(), 0);
    s.Odczytaj();
    // Stored as typed, but compared without the blank and the dot, so "WZ12" below counts as the
    // same number.
    ASSERT_EQ(s.Dodaj(QStringLiteral("WZ 12.")), 0);
    EXPECT_EQ(s.Dodaj(QStringLiteral("WZ12")), -1);
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Numer rejestracyjny już istnieje !"));
    EXPECT_EQ(s.Edytuj(0, QStringLiteral("WZ 12.")), -1);
    ASSERT_TRUE(s.UsunPrzywroc(0));
    // A removed value still counts.
    prompt.texts.clear();
    // The letters' case does not matter either, and the match is with a number that has been made
    // inactive.
    EXPECT_EQ(s.Dodaj(QStringLiteral("wz 1 2")), -1);
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Numer rejestracyjny już istnieje !"));
    EXPECT_EQ(s.Dodaj(QStringLiteral("  ")), -1);
    // One row is left: the refused additions and the edit wrote nothing.
    EXPECT_EQ(rows("select nazwa, aktywny from slownik"), "WZ 12. 0");
    EXPECT_EQ(rows("select nazwa, typ, aktywny from cecha"), "Nr rejestracyjny 2 1");
}

TEST_F(FleetTest, SaleCardsRefuseCodesUsedElsewhere)
{
    vask::test::addCode(db(), {.TableID = 81, .RecID = 4, .KodKresk = QStringLiteral("TAG")});
    // The blanks around 111 are dropped on reading. The setting gets the trimmed text once the
    // list is saved, as the check after adding 333 shows.
    QString setting = QStringLiteral(" 111 \r\n222");
    TdmKartyNaSprzedaz k(db(), [&] { return setting; }, [&](const QString &s) { setting = s; });
    k.Otworz();
    EXPECT_EQ(k.Kody(), (QStringList{QStringLiteral("111"), QStringLiteral("222")}));
    QString answer = QStringLiteral("TAG");
    // The lambda holds answer by reference, so each later change of that variable is what the next
    // question returns.
    k.zapytaj = [&](const QString &, const QString &, const QString &) { return std::optional<QString>(answer); };
    EXPECT_EQ(k.Nowa(), -1);
    EXPECT_EQ(prompt.texts.value(0),
              QStringLiteral("Kodu nie można dopisać do listy ponieważ jest już użyty w kartoteka pojazdów."));
    answer = QStringLiteral(" 333 ");
    EXPECT_EQ(k.Nowa(), 2);
    EXPECT_EQ(setting, QStringLiteral("111\r\n222\r\n333"));
    answer = QString();
    EXPECT_EQ(k.Edycja(0), -1);
    EXPECT_EQ(k.Kody().first(), QStringLiteral("111"));
    // The refused removal keeps all three codes, which the index 3 expected at the end relies on.
    prompt.answers = {Prompt::No};
    EXPECT_FALSE(k.Usun(0));
    // A scanned code already on the list gives -1, while a new one gets the next place, index 3
    // after 111, 222 and 333.
    EXPECT_EQ(k.Zeskanowany(QStringLiteral("222")), -1);
    EXPECT_EQ(k.Zeskanowany(QStringLiteral("444")), 3);
}

} // namespace
} // namespace vask::fleet
