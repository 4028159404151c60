/*
 * Checks transfers of cash between tills, from the validation rules up to the windows. The first
 * tests call the plain checks without a database; the fixture tests write transfers at chosen
 * clock times and read them back through the list query, the dialog and the browser. The windows
 * run without user input because their callbacks for storing, showing and printing are replaced,
 * while a recording prompt, installed globally for each test, collects the error messages.
 * Expected lists depend on the transfer times, since rows come newest first.
 */
#include "reports/cash/przesmk.h"
#include "reports/cash/ui/fprzesmk.h"

#include "core/ui/numericedit.h"
#include "core/ui/prompt.h"
#include "print/ui/txtprnpreview.h"

#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vask::test {
namespace {

using reports::TfPrzesMK;
using reports::TfPrzesMKOverview;

// The parse result is dereferenced unchecked, so pass only well-formed decimal text.
Currency zl(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

// An empty blad means the transfer is accepted.
struct PrzesMKCheckCase
{
    const char *name;
    qint32 od;
    qint32 doo;
    const char *kwota;
    const char *blad;
};

// Some cases break more than one rule to pin the order. With 0 and 0 the tills are also equal, yet
// the missing source is reported, so that check runs before the comparison; with 2 and 2 and a
// zero amount the comparison wins over the amount.
TEST(PrzesMKChecks, RefusalsComeInTheirOrder)
{
    const PrzesMKCheckCase cases[] = {
        {"same tills before the amount", 2, 2, "0", "Kasa z której przesuwany i kasa do której przesuwamy muszą być różne!"},
        {"no source", 0, 2, "10", "Nie wybrano kasy, z której przesuwamy gotówkę!"},
        {"neither till", 0, 0, "0", "Nie wybrano kasy, z której przesuwamy gotówkę!"},
        {"no target", 1, 0, "10", "Nie wybrano kasy, do której przesuwamy gotówkę!"},
        {"zero amount", 1, 2, "0", "Nie wprowadzono kwoty większej od zera!"},
        {"negative amount", 1, 2, "-5", "Nie wprowadzono kwoty większej od zera!"},
        {"one grosz", 1, 2, "0.01", ""},
    };
    for (const PrzesMKCheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reports::BladPrzesMK(c.od, c.doo, zl(c.kwota)).toStdString(), c.blad);
    }
}

TEST(PrzesMKChecks, TheSearchFindsTheFirstNumberBeginningSoInAnyCase)
{
    QList<reports::TWierszPrzesMK> lista(3);
    lista[0].NrDok = QStringLiteral("MK/12/2026");
    lista[1].NrDok = QStringLiteral("mk/1/2026");
    lista[2].NrDok = QStringLiteral("MK/1/2025");
    // All three numbers begin with MK/1 when case is ignored, so the first row wins; the added
    // slash in the next search rules out MK/12 and gives row 1.
    EXPECT_EQ(reports::WierszWgNumeruPrzesMK(lista, QStringLiteral("Mk/1")), 0);
    EXPECT_EQ(reports::WierszWgNumeruPrzesMK(lista, QStringLiteral("MK/1/")), 1);
    EXPECT_EQ(reports::WierszWgNumeruPrzesMK(lista, QStringLiteral("MK/1/2025")), 2);
    EXPECT_EQ(reports::WierszWgNumeruPrzesMK(lista, QStringLiteral("FV")), -1);
    // Every string begins with the empty one, so empty search text needs its own answer: nothing
    // found, not row 0.
    EXPECT_EQ(reports::WierszWgNumeruPrzesMK(lista, QString()), -1);
}

// Answers Ok to each message and keeps it as caption and text joined by a colon, so tests can
// compare whole lists in order.
class ZapisPromptMK : public Prompt
{
public:
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        shown << caption + QStringLiteral(": ") + text;
        return Ok;
    }
    QStringList shown;
};

// Two tills and a third no longer active, two users; transfers written
// through the transfer entity at the clock's times.
class PrzesMKTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base leaves only the base function, so it is checked here
        // before the database is used.
        if (HasFatalFailure())
            return;
        // The prompt is global; the previous one is kept for TearDown, which must put it back
        // before pytania is destroyed with the fixture.
        poprzedni = setPrompt(&pytania);
        addTill(db(), {.ID = 1, .Nazwa = QStringLiteral("Kasa 1")});
        addTill(db(), {.ID = 2, .Nazwa = QStringLiteral("Kasa 2")});
        addTill(db(), {.ID = 3, .Nazwa = QStringLiteral("Stara kasa")});
        exec(QStringLiteral("update kasa set aktywny = 0 where id = 3"));
        addUser(db(), {.ID = 4, .LogName = QStringLiteral("anna"), .Imie = QStringLiteral("Anna"),
                       .Nazwisko = QStringLiteral("Nowak")});
        addUser(db(), {.ID = 5, .LogName = QStringLiteral("adam"), .Imie = QStringLiteral("Adam"),
                       .Nazwisko = QStringLiteral("Baran")});
    }
    void TearDown() override { setPrompt(poprzedni); }

    // Writes one transfer at the given moment through a clock of its own, leaving the fixture's
    // clock alone. Returns the ID of the new row.
    qint32 przesun(const QDateTime &kiedy, qint32 user, qint32 od, qint32 doo, const char *kwota)
    {
        ManualClock c{kiedy};
        return reports::ZapiszPrzesMK(db(), c, user, od, doo, zl(kwota));
    }
    // Gives the amounts in list order, not the document numbers. The period test gives each
    // transfer its own amount, so an amount identifies its row.
    static QStringList numery(const QList<reports::TWierszPrzesMK> &lista)
    {
        QStringList n;
        for (const reports::TWierszPrzesMK &w : lista)
            n << w.Kwota.toDecimalString(2);
        return n;
    }

    const QDate dzis{2026, 12, 16};
    ManualClock clock{QDateTime(dzis, QTime(10, 0))};
    ZapisPromptMK pytania;
    Prompt *poprzedni = nullptr;
};

// Users come by surname, hence 5 before 4; the inactive till 3 is left out, and false drops the
// entry for all tills.
TEST_F(PrzesMKTest, TheChoicesListActiveTillsAndUsersAfterTheirAllEntry)
{
    QStringList kasy;
    for (const reports::TPozycjaWyboruMK &p : reports::KasyPrzesMK(db(), true))
        kasy << QStringLiteral("%1 %2").arg(p.ID).arg(p.Nazwa);
    EXPECT_EQ(kasy.join(QStringLiteral(", ")), QStringLiteral("0 -WSZYSTKIE KASY-, 1 Kasa 1, 2 Kasa 2"));
    EXPECT_EQ(reports::KasyPrzesMK(db(), false).size(), 2);
    QStringList users;
    for (const reports::TPozycjaWyboruMK &p : reports::UzytkownicyPrzesMK(db()))
        users << QStringLiteral("%1 %2").arg(p.ID).arg(p.Nazwa);
    EXPECT_EQ(users.join(QStringLiteral(", ")), QStringLiteral("0 -WSZYSCY-, 5 Baran Adam, 4 Nowak Anna"));
}

TEST_F(PrzesMKTest, TheDefaultPeriodTakesTomorrowWholeAndTheFiltersNarrowIt)
{
    // Five transfers around the limits: the period runs from midnight 30 days back to the last
    // second of tomorrow. The minute before and the midnight after fall out, and the rest come
    // newest first.
    przesun(QDateTime(dzis.addDays(-31), QTime(23, 59)), 4, 1, 2, "1.00");   // before the period
    przesun(QDateTime(dzis.addDays(-30), QTime(0, 0)), 4, 1, 2, "2.00");
    przesun(QDateTime(dzis, QTime(8, 0)), 5, 2, 1, "3.00");
    przesun(QDateTime(dzis.addDays(1), QTime(23, 59, 59)), 4, 1, 3, "4.00");
    przesun(QDateTime(dzis.addDays(2), QTime(0, 0)), 4, 1, 2, "5.00");       // after it

    const reports::TFiltrPrzesMK f = reports::DomyslnyFiltrPrzesMK(dzis);
    EXPECT_EQ(numery(reports::ListaPrzesMK(db(), f)).join(QLatin1Char(' ')), QStringLiteral("4.00 3.00 2.00"));

    // In each filter 0 means no restriction, and the fields that are set must all match: till 1 as
    // source together with user 5 leaves nothing.
    struct Filtr
    {
        const char *name;
        qint32 od, doo, user;
        const char *kwoty;
    };
    const Filtr filtry[] = {
        {"from till 1", 1, 0, 0, "4.00 2.00"},
        {"to till 1", 0, 1, 0, "3.00"},
        {"to the inactive till", 0, 3, 0, "4.00"},
        {"by Baran", 0, 0, 5, "3.00"},
        {"from 1 by Baran", 1, 0, 5, ""},
    };
    for (const Filtr &x : filtry) {
        SCOPED_TRACE(x.name);
        reports::TFiltrPrzesMK g = f;
        g.KasaIDOd = x.od;
        g.KasaIDDo = x.doo;
        g.UzytkownikID = x.user;
        EXPECT_EQ(numery(reports::ListaPrzesMK(db(), g)).join(QLatin1Char(' ')), QString::fromLatin1(x.kwoty));
    }

    const QList<reports::TWierszPrzesMK> lista = reports::ListaPrzesMK(db(), f);
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[1].KasaZ, QStringLiteral("Kasa 2"));
    EXPECT_EQ(lista[1].KasaDo, QStringLiteral("Kasa 1"));
    EXPECT_EQ(lista[1].Wystawil, QStringLiteral("Baran Adam"));
    EXPECT_FALSE(lista[1].NrDok.isEmpty());
}

TEST_F(PrzesMKTest, ATillOrUserNoLongerThereShowsAnEmptyName)
{
    przesun(QDateTime(dzis, QTime(8, 0)), 5, 2, 1, "3.00");
    // The transfer outlives the till and the user it names. The row must still be listed, with an
    // empty name for each deleted one; QString() compares equal to any empty string.
    exec(QStringLiteral("delete from kasa where id = 2; delete from uzytkownik where id = 5"));
    const QList<reports::TWierszPrzesMK> lista = reports::ListaPrzesMK(db(), reports::DomyslnyFiltrPrzesMK(dzis));
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].KasaZ, QString());
    EXPECT_EQ(lista[0].KasaDo, QStringLiteral("Kasa 1"));
    EXPECT_EQ(lista[0].Wystawil, QString());
}

TEST_F(PrzesMKTest, TheDialogRefusesInOrderAndStaysOpenWhenTheStoreFails)
{
    TfPrzesMK d(db(), 1);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Przesunięcie kasowe"));
    // Both boxes start on the same till, so the first confirmation below fails on equality
    // although the amount is zero as well.
    EXPECT_EQ(d.cbKasaOd->currentData().toInt(), 1);
    EXPECT_EQ(d.cbKasaDo->currentData().toInt(), 1);
    EXPECT_EQ(d.cbKasaOd->count(), 2);
    int zapisy = 0;
    // A store that always throws: its text must reach the prompt, and the dialog must stay open
    // for another try.
    d.Zapisz = [&](qint32, qint32, Currency) -> qint32 {
        ++zapisy;
        throw std::runtime_error("Brak Waluty do rozchodowania");
    };
    d.eKwota->setAsCurrency(zl("0"));
    d.ZatwierdzClick();
    d.cbKasaDo->setCurrentIndex(d.cbKasaDo->findData(2));
    d.ZatwierdzClick();
    d.eKwota->setAsCurrency(zl("150.5"));
    d.ZatwierdzClick();
    EXPECT_EQ(pytania.shown, QStringList({QStringLiteral("Błąd: Kasa z której przesuwany i kasa do której przesuwamy muszą być różne!"),
                                          QStringLiteral("Błąd: Nie wprowadzono kwoty większej od zera!"),
                                          QStringLiteral("Błąd: Brak Waluty do rozchodowania")}));
    // Two of the three confirmations were refused before the store was reached.
    EXPECT_EQ(zapisy, 1);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.ID(), 0);

    // The program's own store: the row, numbered, by the logged-in nobody.
    d.Zapisz = [this](qint32 od, qint32 doo, Currency kwota) {
        return reports::ZapiszPrzesMK(db(), clock, 4, od, doo, kwota);
    };
    d.ZatwierdzClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_GT(d.ID(), 0);
    EXPECT_EQ(rows(QStringLiteral("select kasaidod, kasaiddo, kwota, uzytkownikid from przesmk where id = %1").arg(d.ID())),
              "1 2 150.50 4");
}

TEST_F(PrzesMKTest, TheBrowserKeepsItsRowAfterANewTransferAndTellsPrintErrors)
{
    const qint32 pierwszy = przesun(QDateTime(dzis, QTime(8, 0)), 4, 1, 2, "10.00");
    przesun(QDateTime(dzis, QTime(9, 0)), 4, 2, 1, "20.00");
    TfPrzesMKOverview w(db(), &clock);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Przesunięcia międzykasowe"));
    EXPECT_EQ(w.deOd->date(), dzis.addDays(-30));
    EXPECT_EQ(w.deDo->date(), dzis.addDays(1));
    ASSERT_EQ(w.dbgLista->rowCount(), 2);
    EXPECT_EQ(w.dbgLista->item(0, 5)->text(), QStringLiteral("20,00"));
    EXPECT_EQ(w.dbgLista->item(0, 0)->text(), QStringLiteral("2026.12.16 09:00"));
    // Row 1 holds the earlier transfer; the browser must follow it by ID, since its index will
    // change.
    w.dbgLista->setCurrentCell(1, 0);
    ASSERT_EQ(w.BiezaceID(), pierwszy);

    // Replaces showing the dialog: fills it, confirms it and reports whether it was accepted, so
    // nothing waits for a user.
    w.PokazDialog = [this](TfPrzesMK &d) {
        d.eKwota->setAsCurrency(zl("5"));
        d.cbKasaDo->setCurrentIndex(d.cbKasaDo->findData(2));
        d.cbKasaOd->setCurrentIndex(d.cbKasaOd->findData(1));
        d.Zapisz = [this](qint32 od, qint32 doo, Currency kwota) {
            return reports::ZapiszPrzesMK(db(), clock, 4, od, doo, kwota);
        };
        d.ZatwierdzClick();
        return d.result() == QDialog::Accepted;
    };
    w.NowyClick();
    ASSERT_EQ(w.dbgLista->rowCount(), 3);
    // The new transfer is the newest and takes row 0, pushing the chosen one down from row 1 to
    // row 2.
    EXPECT_EQ(w.BiezaceID(), pierwszy);

    // The search moves to the number typed.
    const QString nr = w.Lista()[0].NrDok;
    w.eSzukaj->setText(nr.toLower());
    // Qt emits textEdited only for edits by the user, not for setText, so the signal is sent by
    // hand.
    emit w.eSzukaj->textEdited(nr.toLower());
    EXPECT_EQ(w.dbgLista->currentRow(), 0);

    QList<qint32> wydruki;
    // A nonzero code here and false below both mean failure, and both end in the same message.
    w.DrukujDoPliku = [&](qint32 id, QString &) {
        wydruki << id;
        return 3;
    };
    w.Drukuj = [&](qint32 id) {
        wydruki << id;
        return false;
    };
    w.PokazClick();
    w.DrukujClick();
    EXPECT_EQ(wydruki, QList<qint32>({w.Lista()[0].ID, w.Lista()[0].ID}));
    EXPECT_EQ(pytania.shown, QStringList({QStringLiteral("Błąd: Błąd wydruku!"), QStringLiteral("Błąd: Błąd wydruku!")}));

    // A narrower filter that leaves no row: both actions do nothing.
    w.cbUzytkownik->setCurrentIndex(w.cbUzytkownik->findData(5));
    ASSERT_EQ(w.dbgLista->rowCount(), 0);
    w.PokazClick();
    w.DrukujClick();
    EXPECT_EQ(wydruki.size(), 2);
}

TEST_F(PrzesMKTest, ThePreviewShowsTheFilledFileUnderItsTitle)
{
    const qint32 id = przesun(QDateTime(dzis, QTime(8, 0)), 4, 1, 2, "10.00");
    TfPrzesMKOverview w(db(), &clock);
    w.DrukujDoPliku = [&](qint32 aID, QString &plik) {
        plik = QStringLiteral("/tmp/przesmk-%1.prt").arg(aID);
        return 0;
    };
    QStringList pokazane;
    // The shower is global and this one refers to a local list, so the previous one is restored
    // right after the click.
    TTxtPrnPreviewShower dawny = SetTxtPrnPreviewShower(
        [&](const QString &title, const QString &file, const TTxtPrnOptions &, const QString &) { pokazane << title + QLatin1Char(' ') + file; });
    w.PokazClick();
    SetTxtPrnPreviewShower(dawny);
    EXPECT_EQ(pokazane, QStringList(QStringLiteral("Przesunięcie międzymagazynowe /tmp/przesmk-%1.prt").arg(id)));
    EXPECT_TRUE(pytania.shown.isEmpty());

    // Pictures are taken only when the folder is named in the environment; an ordinary run ends
    // above.
    const QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/przesmk_overview.png")));
        TfPrzesMK d(db(), 1, &w);
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/przesmk_dialog.png")));
    }
}

} // namespace
} // namespace vask::test
