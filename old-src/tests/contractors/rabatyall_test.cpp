// The discount configuration window: its customer list by group, order and
// search, the stop limits and the contractor card opened from it.

#include "contractors/kartakontrah.h"
#include "contractors/rabatyall.h"
#include "contractors/ui/frabatyall.h"
#include "support/testvalues.h"

#include "core/ui/numericedit.h"
#include "core/util/uzytkownikdesc.h"
#include "discounts/rabaty/ui/frmrabatyframe.h"

#include "../core/ui/scriptedprompt.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;
using vask::test::C;

namespace {

// Each test gets a station database with five customers, of whom 1, 2 and 5 are active recipients.
// The card callback and the current user are process-wide, so whatever a test sets there must be
// undone in TearDown.
class RabatyAllTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the inserts would run against a database that may not be there.
        if (HasFatalFailure())
            return;
        // rodzaj is a bit mask in which 2 marks a recipient, so 6 counts as one and 1 does not.
        // Customers 1, 2 and 5 have the types 1, 2 and 4, which the card test needs, and customer
        // 2 has no short name so that saving can fill it in.
        exec(QStringLiteral(
            "insert into grupykontrah (gk_id, gk_nazwa, gk_aktywny) values (5, 'Flota', 1);"
            "insert into kontrahent (id, nazwa, nazwaskr, nip, logo, miejscowosc, rodzaj, aktywny, gk_id, typodbiorcy, "
            "maxlimit4rabatstalyon, maxlimit4rabatstaly) values "
            "(1, 'Beta', 'B', 'PL 123-45-67-890', '77', 'Radom', 2, 1, 0, 1, 1, 100),"
            "(2, 'Alfa', '', '555 111 22 33', '12', 'Łódź', 6, 1, 5, 2, 0, 0),"
            "(3, 'Gamma', 'G', '', '', 'Kielce', 1, 1, 0, 1, 0, 0),"      // a supplier only
            "(4, 'Delta', 'D', '', '', 'Kielce', 2, 0, 0, 1, 0, 0),"      // inactive
            "(5, 'Epsilon', 'E', '', '', 'Opole', 2, 1, 5, 4, 0, 0)"));
    }
    void TearDown() override
    {
        // The callback set by the card test captures that test's locals by reference, so it must
        // not outlive the test.
        SetKartaKontrah({});
        ClearUzytkownikDesc();
        StationDatabaseTest::TearDown();
    }
    // Keeps the order of the list, so a comparison checks the sorting as well as the rows.
    static QList<qint32> ids(const TRabatyAllLista &l)
    {
        QList<qint32> out;
        for (const TOdbiorcaRabatow &r : l.Wiersze())
            out << r.ID;
        return out;
    }
    // Makes user 9 the current one, with the given bits in word 18 of the rights. The card test
    // later finds the same 9 in the saved record.
    void user(quint32 word18)
    {
        TRecUzytkownikDesc u;
        u.ID = 9;
        u.Identyfikator = QStringLiteral("ala");
        u.Uprawnienia[18] = qint32(word18);
        SetUzytkownikDesc(u);
    }
    ScriptedPrompt prompt;
    // The time stands still, so a stamp written during a save can be compared for equality.
    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(12, 0))};
};

TEST_F(RabatyAllTest, ListByGroupOrderAndSearch)
{
    TRabatyAllLista l(db(), clock);
    l.Odswiez();
    EXPECT_EQ(ids(l), (QList<qint32>{2, 1, 5})); // all active recipients by name
    // Group 0 means the customers without a group, here customer 1; the whole list is asked for
    // with kWszystkieGrupy.
    l.SetGrupaID(0);
    l.Odswiez();
    EXPECT_EQ(ids(l), (QList<qint32>{1}));
    l.SetGrupaID(5);
    l.Odswiez();
    EXPECT_EQ(ids(l), (QList<qint32>{2, 5}));

    l.SetGrupaID(kWszystkieGrupy);
    l.SetSortowanie(TRabatyAllLista::NIP);
    l.Odswiez();
    EXPECT_EQ(l.Kolumny(), (QStringList{QStringLiteral("NIP"), QStringLiteral("Nazwa"), QStringLiteral("Nazwa skr."),
                                        QStringLiteral("Logo"), QStringLiteral("Miejscowość")}));
    // The search looks at the number without prefix and separators: 'PL 123-45-67-890' becomes
    // 1234567890, which "PL 1234" finds although a hyphen follows the 3 in the stored text. In the
    // same way "5551" finds '555 111 22 33'. The rows change without a call to Odswiez.
    l.SetSzukaj(QStringLiteral("PL 1234"));
    EXPECT_EQ(ids(l), (QList<qint32>{1}));
    EXPECT_EQ(l.Wiersze()[0].repNIP, QStringLiteral("1234567890"));
    l.SetSzukaj(QStringLiteral("5551"));
    EXPECT_EQ(ids(l), (QList<qint32>{2}));
    l.SetSortowanie(TRabatyAllLista::Miasto);
    // Lower-case Polish letters must find "Łódź", so the comparison has to fold more than ASCII.
    l.SetSzukaj(QStringLiteral("łó"));
    l.Odswiez();
    EXPECT_EQ(ids(l), (QList<qint32>{2}));
    EXPECT_EQ(l.Teksty(l.Wiersze()[0]).first(), QStringLiteral("Łódź"));
}

TEST_F(RabatyAllTest, LimitsKeepSwitchedOffAmountStayOnCustomerAndShowErrors)
{
    TRabatyAllLista l(db(), clock);
    l.Odswiez();
    ASSERT_TRUE(l.Znajdz(1));
    TLimityRabatow given;
    // Stands in for the dialog: it receives the stored limits, changes them in place and returns
    // true for OK. The copy in given is taken before the changes, so it shows what the dialog was
    // opened with.
    l.edytujLimity = [&](TLimityRabatow &v) {
        given = v;
        // Only the switch goes off and the amount of 100 is left alone; the row must then read off
        // and 100, not off and 0.
        v.StalyOn = false;
        v.ZmiennyOn = true;
        v.Zmienny = C("1234.56");
        return true;
    };
    l.EdytujLimity();
    EXPECT_TRUE(given.StalyOn);
    EXPECT_EQ(given.Staly, C("100"));
    EXPECT_EQ(l.KontrahID(), 1);
    const TOdbiorcaRabatow &r = l.Wiersze()[l.Biezacy()];
    EXPECT_FALSE(r.StalyOn);
    EXPECT_EQ(r.Staly, C("100"));
    EXPECT_TRUE(r.ZmiennyOn);
    EXPECT_EQ(r.Zmienny, C("1234.56"));
    // Read as text from the table, so the check covers the stored decimals and not just the row
    // held in memory.
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select maxlimit4rabatzmienny::text from kontrahent where id = 1"))
                  ->toString(),
              QStringLiteral("1234.56"));

    // A refused write is shown and the list keeps what is stored.
    exec(QStringLiteral("alter table kontrahent add constraint limit_maly check (maxlimit4rabatstaly < 1000)"));
    // 5000 breaks the constraint, while the amounts already stored, 100 and 0, satisfy it and let
    // the constraint be added.
    l.edytujLimity = [&](TLimityRabatow &v) {
        v.Staly = C("5000");
        return true;
    };
    l.EdytujLimity();
    // One message in total also means that the first, accepted edit showed none. The ASSERT guards
    // the index in the next line.
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.captions[0], QStringLiteral("Błąd"));
    EXPECT_EQ(l.Wiersze()[l.Biezacy()].Staly, C("100"));
}

TEST_F(RabatyAllTest, CardEditableOnlyWithEditAndTypeRightsAndStampedAfterSave)
{
    struct Row {
        const char *name;
        quint32 word;
        qint32 kontrah;
        TTrybKartyKontrah tryb;
    };
    // 0x400 is the right to edit; type 2 also needs 0x800 and type 4 needs 0x1000, while type 1
    // needs nothing more. With 0x2, 0x400 and 0x800 set, customer 5 of type 4 still lacks 0x1000,
    // so the card opens for viewing.
    const Row rows[] = {
        {"individual, edit right", 0x2 | 0x400, 1, TTrybKartyKontrah::Edycja},
        {"individual, only the window's right", 0x2, 1, TTrybKartyKontrah::Podglad},
        {"credit without its right", 0x2 | 0x400, 2, TTrybKartyKontrah::Podglad},
        {"credit with its right", 0x2 | 0x400 | 0x800, 2, TTrybKartyKontrah::Edycja},
        {"term without its right", 0x2 | 0x400 | 0x800, 5, TTrybKartyKontrah::Podglad},
        {"term with its right", 0x2 | 0x400 | 0x1000, 5, TTrybKartyKontrah::Edycja},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        user(row.word);
        TRabatyAllLista l(db(), clock);
        l.Odswiez();
        ASSERT_TRUE(l.Znajdz(row.kontrah));
        // Empty until the callback runs, so a card that was never opened fails the comparison
        // instead of passing as one of the modes.
        std::optional<TTrybKartyKontrah> tryb;
        SetKartaKontrah([&](const QSqlDatabase &, qint32 &id, TTrybKartyKontrah t, const QVariantMap &) {
            EXPECT_EQ(id, row.kontrah);
            tryb = t;
            return true;
        });
        l.EdycjaKontrahenta();
        EXPECT_EQ(tryb, row.tryb);
        EXPECT_EQ(l.KontrahID(), row.kontrah);
    }
    // The saved card stamped the record; the empty short name took the name.
    db::SqlQuery q(db(), QStringLiteral("select ostatniamodyfik, uzytkownikid, nazwaskr from kontrahent where id = 2"));
    // Customer 2 was opened for editing in the fourth row, and the callback's true reported the
    // card as saved.
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.dateTime(0), clock.now());
    EXPECT_EQ(q.integer(1), 9);
    EXPECT_EQ(q.text(2), QStringLiteral("Alfa"));
    // Without a card nothing happens.
    SetKartaKontrah({});
    TRabatyAllLista l(db(), clock);
    l.Odswiez();
    l.EdycjaKontrahenta();
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(RabatyAllTest, LimitDialogEnablesAmountsWithTheirSwitches)
{
    TFEditStopRabaty d;
    d.SetRabatStalyLimitOn(false);
    d.SetRabatStalyLimitWartosc(C("1234.56"));
    d.SetRabatZmiennyLimitOn(true);
    EXPECT_FALSE(d.eStaly->isEnabled());
    EXPECT_TRUE(d.eZmienny->isEnabled());
    // click() goes through the check box as a user would, so the amount field has to follow the
    // box itself and not just the setters called above.
    d.cbStaly->click();
    EXPECT_TRUE(d.eStaly->isEnabled());
    EXPECT_EQ(d.RabatStalyLimitWartosc(), C("1234.56"));
    d.cbStaly->click();
    EXPECT_FALSE(d.RabatStalyLimitOn());
    // Switching off disables the field but leaves its amount, which is what lets the list store a
    // switched-off limit with its value.
    EXPECT_EQ(d.RabatStalyLimitWartosc(), C("1234.56"));
}

TEST_F(RabatyAllTest, WindowPagesFollowTreeAndCustomer)
{
    // The constructor already loads the list and selects the first row, so "Alfa", customer 2, is
    // current without any click.
    TFRabatyAll w(nullptr, db());
    EXPECT_EQ(w.sdbgKontrah->rowCount(), 3);
    EXPECT_FALSE(w.pcRabaty->isTabEnabled(1)); // "Wszystkie"
    EXPECT_TRUE(w.pcRabaty->isTabEnabled(0));
    EXPECT_EQ(w.frmRabaty1->KontrahID(), 2);
    EXPECT_EQ(w.frmRabaty1->KontrahTyp(), 1);
    EXPECT_EQ(w.frmRabaty2->KontrahTyp(), 101);
    // No name matches, so there is no current customer and the first page has nothing to show.
    w.seKontrah->setText(QStringLiteral("Zeta"));
    EXPECT_EQ(w.sdbgKontrah->rowCount(), 0);
    EXPECT_FALSE(w.pcRabaty->isTabEnabled(0));
    w.seKontrah->clear();
    // Replaces the dialog, so the button handler called below gets its answer from this function.
    w.Lista().edytujLimity = [](TLimityRabatow &v) {
        v.Staly = C("10");
        return true;
    };
    // Row 1 in name order is "Beta", customer 1; the frame must follow the move, and must still
    // show customer 1 after the limits are saved.
    w.sdbgKontrah->setCurrentCell(1, 0);
    EXPECT_EQ(w.frmRabaty1->KontrahID(), 1);
    w.bLimityDlugClick();
    EXPECT_EQ(w.frmRabaty1->KontrahID(), 1);
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select maxlimit4rabatstaly::text from kontrahent where id = 1"))
                  ->toString(),
              QStringLiteral("10.00"));
}

} // namespace
