// The deleted fuellings (both texts the programs log, whole days, the count
// that shows the action) and the buffered fuellings (the receipt or the
// document that took each, the cashier filter) with their dialogs.

#include "reports/cash/raptankowaniafr.h"
#include "reports/cash/ui/ftankowaniafr.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/vxlquery.h"
#include "podgladraportu.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QDateEdit>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace vask::reports {
// The declaration has to stay in vask::reports, the namespace of the function it names, or the
// test won't link.
ModuleRegistration RapTankowaniaModule();
}

namespace {

class RapTankowaniaFRTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Two active users and an inactive one, who must not turn up in the cashier list.
        exec("insert into uzytkownik (id, aktywny, identyfikator, imie, nazwisko) values"
             " (11, 1, 'AZAK', 'Anna', 'Żak'), (12, 1, 'PNOWAK', 'Piotr', 'Nowak'), (13, 0, 'STARY', 'Jan', 'Stary')");
        // The name is longer than the 18 characters the buffered report keeps of it: "Olej
        // napędowy ekod" is what remains.
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy ekodiesel"), .TypPozTow = 1});
    }

    // Joins one column of a query in row order, so a single comparison checks both the content and
    // the sorting. The model loads its rows in portions, and rowCount() counts the loaded ones, so
    // everything is fetched first.
    std::string idsRap(TVxlQuery *q, const char *kol)
    {
        QStringList out;
        while (q->canFetchMore())
            q->fetchMore();
        const int c = q->fieldIndex(QString::fromLatin1(kol));
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->index(r, c).data().toString();
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    // Receives the reports shown, so their number, title and text can be checked after printing.
    test::PodgladRaportow podglad;
    test::ManualClock zegar{QDateTime(QDate(2026, 3, 15), QTime(9, 15))};
};

} // namespace

TEST_F(RapTankowaniaFRTest, DeletedFuellingsOfWholeDaysByBothTexts)
{
    // Two deletions on the first and last second of 1 March, in the two wordings, one with Polish
    // letters and one without. The removed sale item must not match, and the deletion at midnight
    // of 2 March belongs to the next day.
    exec("insert into operlog (data, uzytkownik, opis) values"
         " ('2026-03-01 00:00:00', 'Anna Żak', 'Usunięcie tankowania nr 5 (ON 20,00 l)'),"
         " ('2026-03-01 23:59:59', 'Piotr Nowak', 'Wykonano usuniecie tankowania.'),"
         " ('2026-03-01 12:00:00', 'Anna Żak', 'Usunięcie pozycji sprzedaży'),"
         " ('2026-03-02 00:00:00', 'Anna Żak', 'Usunięcie tankowania nr 6')");
    TfrmRapUsunieTank *d = new TfrmRapUsunieTank(nullptr, db(), &zegar);
    // The period proposed runs from one month before the clock's date to that date.
    EXPECT_EQ(d->deDataOd->date(), QDate(2026, 2, 15));
    EXPECT_EQ(d->deDataDo->date(), QDate(2026, 3, 15));
    // Three of the four entries count; the removed sale item is left out.
    EXPECT_EQ(d->Modul()->Liczba(), 3);
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapusunietank.png"));
    // The same date at both ends means that whole day, from 00:00:00 to 23:59:59.
    d->deDataOd->setDate(QDate(2026, 3, 1));
    d->deDataDo->setDate(QDate(2026, 3, 1));
    // Printing fills qRap and shows the preview, so both are checked only afterwards.
    ASSERT_TRUE(d->Drukuj()) << d->Modul()->LastError().toStdString();
    EXPECT_EQ(idsRap(d->Modul()->qRap, "uzytkownik"), "Anna Żak | Piotr Nowak");
    ASSERT_EQ(podglad.podglady.size(), 1);
    EXPECT_EQ(podglad.podglady[0].title.toStdString(), "Raport usuniętych tankowań");
    const QString t = podglad.teksty(0);
    for (const char *s : {"DATA | UŻYTKOWNIK | OPIS", "2026-03-01 00:00:00 | Anna Żak | Usunięcie tankowania nr 5",
                          "Strona 1 z 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    delete d;
}

// The action is there only while the log holds a deletion.
TEST_F(RapTankowaniaFRTest, DeletionActionOnlyWithADeletionLogged)
{
    // The order matters: the first pass needs a log without deletions, and the row inserted in the
    // second stays in the database.
    for (const bool zapis : {false, true}) {
        SCOPED_TRACE(zapis);
        if (zapis)
            exec("insert into operlog (data, uzytkownik, opis) values ('2025-01-01 10:00', 'Anna Żak', 'Usunięcie tankowania nr 1')");
        // A new recorder for each pass, since an action recorded earlier would hide a missing one.
        // The log is read at installation, so the row has to be inserted before it.
        test::RecordedOpeners openers;
        ModuleSession s{db(), nullptr, {}, openers};
        RapTankowaniaModule().install(s);
        EXPECT_TRUE(openers.Has(QStringLiteral("acRaportTankowan")));
        EXPECT_TRUE(openers.Has(QStringLiteral("acBuferRep")));
        EXPECT_EQ(openers.Has(QStringLiteral("acRapUsunieTank")), zapis);
    }
}

// A receipt (no issue document), an invoice, a WZ; one fuelling without a
// cashier; one not buffered; one sold outside the period.
TEST_F(RapTankowaniaFRTest, BufferedFuellingsWithTheirDocuments)
{
    // A fuelling leads through its transaction line to an issue line, whose header id decides the
    // text: 0 gives the receipt number, 1 the invoice, 2 the WZ. States 2 and 3 are listed, state
    // 1 is not. Fuelling 5 was sold one second past midnight and falls outside 1 March. Amounts
    // are stored in hundredths, so 12345 is 123.45.
    exec("insert into nagldokrozch (id, typdok, nrdok) values (1, 1, 'FV/7/2026'), (2, 3, 'WZ/2/2026');"
         "insert into poztrsprz (id, numer, data) values (1, 4411, '2026-03-01 08:00'), (2, 4412, '2026-03-01 09:00'),"
         " (3, 4413, '2026-03-01 10:00'), (4, 4414, '2026-03-01 11:00'), (5, 4415, '2026-03-02 00:00:01'),"
         " (6, 4416, '2026-03-01 12:00');"
         "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, kwota) values (1, 0, 1, 12345), (2, 1, 2, 5000),"
         " (3, 2, 3, 700), (4, 0, 4, 100), (5, 0, 5, 100), (6, 0, 6, 100);"
         "insert into tankarch (id, poztrsprzid, statuszewn, uzytkownikid, paliwoid, ilosc) values"
         " (1, 1, 2, 11, 10, 20.5), (2, 2, 3, 12, 10, 8), (3, 3, 2, 11, 10, 1), (4, 4, 2, null, 10, 2),"
         " (5, 5, 2, 11, 10, 3), (6, 6, 1, 11, 10, 4)");
    TMFBuferRep *d = new TMFBuferRep(nullptr, db(), &zegar);
    QStringList kasjerzy;
    for (int i = 0; i < d->lcKasjer->count(); ++i)
        kasjerzy << d->lcKasjer->itemText(i);
    EXPECT_EQ(kasjerzy, (QStringList{"Wszyscy", "AZAK", "PNOWAK"}));
    // The first entry, "Wszyscy", stands for cashier 0, which means no filter.
    EXPECT_EQ(d->Kasjer(), 0);
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/buforrep.png"));
    d->deDataOd->setDate(QDate(2026, 3, 1));
    d->deDataDo->setDate(QDate(2026, 3, 1));
    ASSERT_TRUE(d->Drukuj()) << d->Modul()->LastError().toStdString();
    EXPECT_EQ(idsRap(d->Modul()->qRap, "numer"), "Paragon numer: 4411 | FV - FV/7/2026 | WZ - WZ/2/2026 | Paragon numer: 4414");
    // A fuelling with a null cashier stays in the unfiltered list and shows "Brak" instead of a
    // name.
    EXPECT_EQ(idsRap(d->Modul()->qRap, "kasjer"), "AZAK | PNOWAK | AZAK | Brak");
    EXPECT_EQ(idsRap(d->Modul()->qRap, "nazwa"), "Olej napędowy ekod | Olej napędowy ekod | Olej napędowy ekod | Olej napędowy ekod");
    // The query gives the amounts with a decimal point; the printout below turns 123.45 into
    // 123,45.
    EXPECT_EQ(idsRap(d->Modul()->qRap, "kwota"), "123.45 | 50.00 | 7.00 | 1.00");
    ASSERT_EQ(podglad.podglady.size(), 1);
    EXPECT_EQ(podglad.podglady[0].title.toStdString(), "Raport buforowanych tankowań");
    const QString t = podglad.teksty(0);
    for (const char *s : {"DATA | NUMER DOKUMENTU | KASJER | NAZWA | KWOTA | ILOŚĆ",
                          "2026-03-01 08:00:00 | Paragon numer: 4411 | AZAK | Olej napędowy ekod | 123,45 | 20,50",
                          "Strona 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // One cashier: the fuelling without one is left out.
    d->lcKasjer->setCurrentIndex(d->lcKasjer->findText(QStringLiteral("AZAK")));
    // Printing again refills the same qRap. Of the fuellings of user 11, numbers 1 and 3 remain,
    // as 5 fails on its date and 6 on its state.
    ASSERT_TRUE(d->Drukuj());
    EXPECT_EQ(idsRap(d->Modul()->qRap, "numer"), "Paragon numer: 4411 | WZ - WZ/2/2026");
    // The module and its query are reached through the dialog, so it goes last.
    delete d;
}
