// The contractor file: the list's filters and orders, the search, the five
// operations through the card, the card barcodes of a new contractor and
// the import of debtors.

#include "contractors/browsekontrah.h"
#include "contractors/kartakontrah.h"
#include "contractors/ui/fbrowsekontrah.h"

#include "core/settings/multilangman.h"
#include "core/util/uzytkownikdesc.h"

#include "../core/ui/scriptedprompt.h"
#include "support/manualclock.h"
#include "support/mdihost.h"
#include "support/testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;

namespace {

// The card opener and the current user are set through free functions and outlive a test, so the
// fixture clears them. Tests put a lambda in place of the card and read the outcome from the
// database, the recorded prompts or the window.
class BrowseKontrahTest : public StationDatabaseTest
{
protected:
    // Barcode T1 has tableid 2 but recid 3, the same number as Gamma, so a lookup that ignored
    // tableid would find a contractor for a goods code. K1 alone has a dodid, which leads to the
    // car WA 123.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // 1 individual recipient, 2 credit recipient, 3 supplier with recipient
        // type term, 4 payer, 5 deleted recipient, 6 fleet recipient.
        exec(QStringLiteral(
            "insert into kontrahent (id, nazwa, nazwaskr, nip, logo, miejscowosc, rodzaj, typodbiorcy, aktywny, opcje, gk_id, "
            "firma, stan) values "
            "(1, 'Alfa', 'A', 'PL 123-456', '10', 'Radom', 2, 1, 1, 0, 0, 1, 5),"
            "(2, 'Beta', 'B', '987', '770', 'Kielce', 2, 2, 1, 0, 3, 4, 2),"
            "(3, 'Gamma', 'G', '123-456-78-90', '20', 'Opole', 1, 4, 1, 0, 0, 1, 1),"
            "(4, 'Delta', '', '', '30', 'Łódź', 4, 1, 1, 0, 0, 1, 1),"
            "(5, 'Epsilon', 'E', '', '40', 'Radom', 2, 1, 0, 0, 0, 1, 1),"
            "(6, 'Zeta', 'Z', '', '50', 'Radom', 2, 1, 1, 32, 0, 1, 1);"
            "insert into auto (id, nrrej) values (1, 'WA 123');"
            "insert into kodkreskowy (id, tableid, recid, kodkresk, dodid) values "
            "(901, 1, 2, 'K1', 1), (902, 1, 2, 'K2', 0), (903, 1, 2, 'K3', 0), (904, 1, 1, 'K4', 0), (905, 2, 3, 'T1', 0)"));
    }
    // The card lambdas capture locals of the test by reference; left installed, they would refer
    // to variables that no longer exist. The base TearDown comes last.
    void TearDown() override
    {
        SetKartaKontrah({});
        ClearUzytkownikDesc();
        StationDatabaseTest::TearDown();
    }
    // Builds a new list for each filter, so no position or search carries over. The ids keep the
    // list's order, so comparing them checks sorting as well as selection.
    QList<qint32> ids(const TFiltrKontrah &f)
    {
        TBrowseKontrahLista l(db());
        EXPECT_TRUE(l.Odswiez(f));
        QList<qint32> out;
        for (const TKontrahWiersz &w : l.Wiersze())
            out << w.ID;
        return out;
    }
    // Logs in user 9 with the given bits in word 18 of the rights. With 0x400 the tests may edit
    // Alfa but not the credit recipient Beta; deleting also takes 0x200000.
    void user(quint32 word18)
    {
        TRecUzytkownikDesc u;
        u.ID = 9;
        u.Uprawnienia[18] = qint32(word18);
        SetUzytkownikDesc(u);
    }
    // The result is dereferenced unchecked, so pass a query that yields a value, as count(*) does
    // even when no row matches.
    qint64 count(const QString &sql) { return db::SqlQuery::scalar(db(), sql)->toLongLong(); }

    ScriptedPrompt prompt;
    // A fixed time lets the tests compare stored dates and stamps exactly.
    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(12, 0))};
};

TEST_F(BrowseKontrahTest, RolesTypesKindsGroupsAndViews)
{
    struct Row {
        const char *name;
        std::function<void(TFiltrKontrah &)> set;
        QList<qint32> expected;
    };
    // Expected ids are in list order. The start row is by name: Alfa, Beta, Delta, Gamma, Zeta,
    // with the deleted Epsilon left out. By town it is Kielce, Łódź, Opole, then Radom twice, so Ł
    // has to sort between K and O. The recipient type narrows recipients alone: with TypOdb 2 the
    // supplier Gamma stays although its own type is 4.
    const QList<Row> rows = {
        {"start", [](TFiltrKontrah &) {}, {1, 2, 4, 3, 6}},
        {"all three roles cleared", [](TFiltrKontrah &f) { f.Odbiorcy = f.Dostawcy = f.Platnicy = false; }, {}},
        {"suppliers whatever the recipient type", [](TFiltrKontrah &f) { f.Platnicy = false; f.TypOdb = 2; }, {2, 3}},
        {"credit recipients only", [](TFiltrKontrah &f) { f.Dostawcy = f.Platnicy = false; f.TypOdb = 2; }, {2}},
        {"fleet", [](TFiltrKontrah &f) { f.Dostawcy = f.Platnicy = false; f.TypOdb = 4; }, {6}},
        {"payers only", [](TFiltrKontrah &f) { f.Odbiorcy = f.Dostawcy = false; }, {4}},
        {"kind individual", [](TFiltrKontrah &f) { f.Firma = 2; }, {2}},
        {"group 3", [](TFiltrKontrah &f) { f.GrupaID = 3; }, {2}},
        {"deleted view", [](TFiltrKontrah &f) { f.Usuniete = true; }, {5}},
        {"by town", [](TFiltrKontrah &f) { f.Sortowanie = TFiltrKontrah::Miejscowosc; }, {2, 4, 3, 1, 6}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new filter for each row, so that one row's changes can't reach the next.
        TFiltrKontrah f;
        row.set(f);
        EXPECT_EQ(ids(f), row.expected);
    }
}

TEST_F(BrowseKontrahTest, BarcodeOrderListsOneRowPerCardAndSearchesMoveOnly)
{
    TFiltrKontrah f;
    f.Sortowanie = TFiltrKontrah::KodKresk;
    TBrowseKontrahLista l(db());
    ASSERT_TRUE(l.Odswiez(f));
    QStringList kody;
    for (const TKontrahWiersz &w : l.Wiersze())
        kody << QString::number(w.ID) + QLatin1Char(':') + w.KodKresk + QLatin1Char(':') + w.NrRej;
    // Beta has three cards and so three rows, and contractors without a card are absent. Rows
    // follow the code, which puts Beta before Alfa.
    EXPECT_EQ(kody, (QStringList{QStringLiteral("2:K1:WA 123"), QStringLiteral("2:K2:"), QStringLiteral("2:K3:"),
                                 QStringLiteral("1:K4:")}));
    l.Szukaj(QStringLiteral("K3"));
    EXPECT_EQ(l.Wiersze().size(), 4);
    // Positions count from zero: K3 is the third row, and the other three rows stay listed.
    EXPECT_EQ(l.Biezacy(), 2);
    EXPECT_TRUE(l.LocateKontrah(QStringLiteral("K4")));
    EXPECT_EQ(l.KontrahID(), 1);
    EXPECT_FALSE(l.LocateKontrah(QStringLiteral("T1"))); // a goods item's code
}

TEST_F(BrowseKontrahTest, NipSearchTakesDigitsOnly)
{
    // Letters, blanks and dashes all drop out of the key, the country prefix included.
    EXPECT_EQ(TBrowseKontrahLista::KluczSzukania(QStringLiteral("PL 123-456"), TFiltrKontrah::NIP), QStringLiteral("123456"));
    TFiltrKontrah f;
    f.Sortowanie = TFiltrKontrah::NIP;
    TBrowseKontrahLista l(db());
    ASSERT_TRUE(l.Odswiez(f));
    // The stored numbers carry dashes and prefixes too, so the match has to be on digits on both
    // sides: 123-456-78-90 gives 1234567890, which starts with 123456.
    l.Szukaj(QStringLiteral("PL 123-456"));
    QList<qint32> out;
    for (const TKontrahWiersz &w : l.Wiersze())
        out << w.ID;
    // Gamma comes first because the order follows the number as stored, 123-... before PL ...; by
    // digits alone the shorter 123456 would lead.
    EXPECT_EQ(out, (QList<qint32>{3, 1}));
}

TEST_F(BrowseKontrahTest, NewContractorPrefillsAndItsWaitingBarcodesMoveOrGo)
{
    user(0x400);
    TKontrahCtrl ctrl(db(), 7, clock);
    // Supplies the logo when the search text gives none; the second pass below relies on it.
    ctrl.NadajLogo = [] { return QStringLiteral("1001"); };
    QVariantMap given;
    // Captured by reference: the first pass abandons the card, the second saves it.
    bool zapisz = false;
    TBrowseKontrahLista lista(db());
    // Runs inside NowyKontrah, at the point where the card would be open. Returning false means
    // the card was abandoned; true means it was saved, with the new id handed back through the
    // reference.
    SetKartaKontrah([&](const QSqlDatabase &, qint32 &id, TTrybKartyKontrah t, const QVariantMap &nowy) {
        EXPECT_EQ(t, TTrybKartyKontrah::Nowy);
        given = nowy;
        // Two scans while the card is open, one of another workstation waiting too.
        ctrl.KodKreskowy(QStringLiteral("N1"), &lista);
        ctrl.KodKreskowy(QStringLiteral("N2"), &lista);
        ctrl.KodKreskowy(QStringLiteral("K1"), &lista); // another contractor's
        if (!zapisz)
            return false;
        // Plays the card's own save. The short name and the user are left out on purpose, for the
        // last check of this test.
        exec(QStringLiteral("insert into kontrahent (id, nazwa, aktywny, rodzaj) values (77, 'Nowy', 1, 2)"));
        id = 77;
        return true;
    });
    // Codes scanned for a contractor not yet saved wait under a recid of zero or less. This one is
    // another workstation's and has to survive both passes.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (950, 1, -3, 'OTHER')"));
    // An abandoned card gives 0. In logo order the search text becomes the new logo, trimmed from
    // " 77 " to "77".
    EXPECT_EQ(ctrl.NowyKontrah(QStringLiteral(" 77 "), TFiltrKontrah::Logo), 0);
    EXPECT_EQ(given.value(QStringLiteral("Logo")).toString(), QStringLiteral("77"));
    EXPECT_EQ(given.value(QStringLiteral("Ocena")).toInt(), 5);
    EXPECT_EQ(given.value(QStringLiteral("DataFaktCPN")).toDate(), QDate(2024, 3, 5));
    // One message for three scans: N1 and N2 are free, K1 is already Beta's.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Wczytany kod kreskowy jest już przypisany w systemie!")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from kodkreskowy where recid <= 0")), 1); // only the other workstation's
    EXPECT_EQ(ctrl.Mode(), TKontrahCtrl::Przegladanie);

    zapisz = true;
    EXPECT_EQ(ctrl.NowyKontrah(QString(), TFiltrKontrah::Logo), 77);
    EXPECT_EQ(given.value(QStringLiteral("Logo")).toString(), QStringLiteral("1001"));
    // N1 and N2 could be scanned again because the abandoned pass removed them; now both move from
    // waiting to contractor 77.
    EXPECT_EQ(count(QStringLiteral("select count(*) from kodkreskowy where tableid = 1 and recid = 77")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from kodkreskowy where recid = -3")), 1);
    // The card's insert gave neither nazwaskr nor uzytkownikid, so they have to be filled in
    // around the save: the short name from the name, the user from the logged-in one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from kontrahent where id = 77 and nazwaskr = 'Nowy' and uzytkownikid = 9")), 1);
}

TEST_F(BrowseKontrahTest, EditNeedsTypeRightDeleteOnlyDeactivates)
{
    int cards = 0;
    // Counts the openings and reports each card as saved, so an edit runs through to its end.
    SetKartaKontrah([&](const QSqlDatabase &, qint32 &, TTrybKartyKontrah, const QVariantMap &) { return ++cards, true; });
    user(0x400);
    TKontrahCtrl ctrl(db(), 7, clock);
    EXPECT_FALSE(ctrl.EdycjaKontrah(2)); // a credit recipient
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Brak uprawnienia do wykonania tej czynności !")});
    // The right is checked before the card opens, not when it is saved.
    EXPECT_EQ(cards, 0);
    EXPECT_TRUE(ctrl.EdycjaKontrah(1));
    EXPECT_EQ(cards, 1);
    // A saved edit stamps the row with the time of the injected clock.
    EXPECT_EQ(count(QStringLiteral("select count(*) from kontrahent where id = 1 and ostatniamodyfik = '2024-03-05 12:00'")), 1);

    prompt.texts.clear();
    EXPECT_FALSE(ctrl.UsunKontrah(1)); // no delete right
    user(0x400 | 0x200000);
    // Drops the refusal, so that the texts checked below come from the questions.
    prompt.texts.clear();
    prompt.answer = Prompt::Cancel;
    EXPECT_FALSE(ctrl.UsunKontrah(1));
    prompt.answer = Prompt::Yes;
    EXPECT_TRUE(ctrl.UsunKontrah(1));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy na pewno chcesz usunąć użytkownika?"));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Pytanie"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from kontrahent where id = 1 and aktywny = 0")), 1);
    // Deleting clears the active flag and leaves the card barcode K4 in place, so a restored
    // contractor still has it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from kodkreskowy where recid = 1")), 1);
    // The prompt still answers Yes from the deletion.
    EXPECT_TRUE(ctrl.PrzywrocKontrah(1));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy na pewno chcesz przywrócić kontrahenta"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from kontrahent where id = 1 and aktywny = 1")), 1);
}

TEST_F(BrowseKontrahTest, DebtorImportResetsEveryoneAndMarksNipLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dluznicy.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The lines test the matching: 123-456-78-90 is Gamma, 987 with blanks around it is Beta, and
    // PL 123-456 leaves Alfa unmarked although it equals the stored text. The line with a quote
    // and the empty one match nobody.
    f.write("123-456-78-90\n  987 \nPL 123-456\n' or 1=1 --\n\n");
    // Writes out the buffered text before the import opens the file by its path.
    f.close();
    TdmImpGot imp(db());
    ASSERT_TRUE(imp.Importuj(path));
    EXPECT_EQ(imp.Oznaczonych(), 2);
    db::SqlQuery q(db(), QStringLiteral("select id, stan from kontrahent order by id"));
    ASSERT_TRUE(q.exec());
    QStringList stany;
    while (q.next())
        stany << q.text(0) + QLatin1Char(':') + q.text(1);
    // Marked contractors get 8 and the rest go to 1, whatever they had: Alfa falls from 5, and the
    // deleted Epsilon is covered as well.
    EXPECT_EQ(stany, (QStringList{QStringLiteral("1:1"), QStringLiteral("2:8"), QStringLiteral("3:8"), QStringLiteral("4:1"),
                                  QStringLiteral("5:1"), QStringLiteral("6:1")}));
    EXPECT_FALSE(imp.Importuj(dir.filePath(QStringLiteral("brak.txt"))));
}

TEST_F(BrowseKontrahTest, WindowFiltersAndBarcodeOpensTheOwnerForEditing)
{
    user(0x400);
    TKontrahCtrl ctrl(db(), 7, clock);
    QList<TTrybKartyKontrah> tryby;
    QVariantMap nowy;
    // Records how the card was asked for and reports it abandoned, so the database stays as
    // seeded.
    SetKartaKontrah([&](const QSqlDatabase &, qint32 &, TTrybKartyKontrah t, const QVariantMap &n) {
        tryby << t;
        nowy = n;
        return false;
    });
    TFBrowseKontrah w(nullptr, db(), nullptr);
    w.SetControl(&ctrl);
    EXPECT_EQ(w.sdbgKontrah->rowCount(), 5);
    w.cbOdbiorcy->setChecked(false);
    // The window is never shown here, so isVisible would be false for any child; isHidden tells
    // whether the box itself was hidden.
    EXPECT_TRUE(w.gbTypOdb->isHidden());
    w.cbDostawcy->setChecked(false);
    w.cbPlatnicy->setChecked(false);
    // No role ticked means an empty list, not an unfiltered one.
    EXPECT_EQ(w.sdbgKontrah->rowCount(), 0);
    w.cbOdbiorcy->setChecked(true);
    EXPECT_FALSE(w.gbTypOdb->isHidden());
    // A scanned card barcode moves to its owner and opens it for editing.
    EXPECT_TRUE(w.KodOdczytany(QStringLiteral("K4")));
    EXPECT_EQ(w.Lista().KontrahID(), 1);
    // One entry: the filter clicks opened no card, the scan opened one.
    EXPECT_EQ(tryby, QList<TTrybKartyKontrah>{TTrybKartyKontrah::Edycja});
    EXPECT_FALSE(w.KodOdczytany(QStringLiteral("NONE")));
    // Logo order with the search text 77: "Nowy" starts with that logo.
    w.rgSort->button(TFiltrKontrah::Logo)->click();
    w.seKontrah->setText(QStringLiteral("77"));
    // The logo search keeps logos that begin with the text, so 77 finds 770.
    EXPECT_EQ(w.sdbgKontrah->rowCount(), 1); // Beta, logo 770
    w.acNowyExecute();
    EXPECT_EQ(nowy.value(QStringLiteral("Logo")).toString(), QStringLiteral("77"));
}

TEST_F(BrowseKontrahTest, TextsByKeyReachCaptionsColumnsAndMessages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.path() + QStringLiteral("/vask.PL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The manager is given the base path and the language separately and reads vask.PL. One key
    // starts with a small s on purpose: it still has to be found. The Polish letters need the
    // UTF-8 encoding.
    file.write(QStringLiteral("[dlgBrowseKontrah]\r\nsKontrahBrLabKontrahenci=&Klienci\r\nsKontrahBrRadioGrSort=Porządek\r\n"
                              "skontrahBrRadioGrSortMiejscowosc=Miasto\r\nsKontrahBrRadioGrFiltr=Rola\r\n"
                              "sKontrahBrRadioGrTypOdbKredytowani=Na kredyt\r\nsKontrahBrImportujNaleznosci=Dłużnicy\r\n"
                              "sKontrahBrBrColNazwa=Klient\r\nsKontrahBrBrColMiejscowosc=Miasto\r\n"
                              "sKontrahBrakUprawnienia=Nie wolno\r\n")
                   .toUtf8());
    file.close();
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>(dir.path() + QStringLiteral("/vask"), QStringLiteral("PL")));
    user(0x400);
    TKontrahCtrl ctrl(db(), 7, clock);
    {
        // The inner block destroys this window before the texts manager is taken away.
        TFBrowseKontrah w(nullptr, db(), nullptr);
        w.SetControl(&ctrl);
        EXPECT_EQ(w.lKontrahenci->text(), QStringLiteral("&Klienci"));
        EXPECT_EQ(w.gbSort->title(), QStringLiteral("Porządek"));
        EXPECT_EQ(w.rgSort->button(TFiltrKontrah::Miejscowosc)->text(), QStringLiteral("Miasto"));
        // The file has no key for this button, so the default stays; a partly translated file is
        // enough.
        EXPECT_EQ(w.rgSort->button(TFiltrKontrah::Nazwa)->text(), QStringLiteral("Nazwa"));
        EXPECT_EQ(w.gbFiltr->title(), QStringLiteral("Rola"));
        EXPECT_EQ(w.rgTypOdb->button(2)->text(), QStringLiteral("Na kredyt"));
        // The file says Dłużnicy without an ampersand, so the window adds the mnemonic itself; the
        // label above carries its own in the file.
        EXPECT_EQ(w.bImport->text(), QStringLiteral("&Dłużnicy"));
        EXPECT_EQ(w.sdbgKontrah->horizontalHeaderItem(0)->text(), QStringLiteral("Klient"));
        EXPECT_EQ(w.sdbgKontrah->horizontalHeaderItem(1)->text(), QStringLiteral("Nazwa skrócona"));
        EXPECT_EQ(w.sdbgKontrah->horizontalHeaderItem(4)->text(), QStringLiteral("Miasto"));
        EXPECT_FALSE(ctrl.EdycjaKontrah(2)); // a credit recipient without the right
        EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie wolno")});
    }
    // Without a texts manager the next window is back on the defaults.
    SetMultiLangGlobal(nullptr);
    TFBrowseKontrah w(nullptr, db(), nullptr);
    EXPECT_EQ(w.gbSort->title(), QStringLiteral("&Wyszukiwanie"));
    EXPECT_EQ(w.bImport->text(), QStringLiteral("&Importuj zaległe"));
    EXPECT_EQ(w.sdbgKontrah->horizontalHeaderItem(0)->text(), QStringLiteral("Nazwa kontrahenta"));
    EXPECT_EQ(TekstyBrowseKontrah().BrakUprawnienia, QStringLiteral("Brak uprawnienia do wykonania tej czynności !"));
}

TEST_F(BrowseKontrahTest, FunctionKeysMenuAndColumnTitles)
{
    // Both rights, as F8 has to get past the rights check and reach its question.
    user(0x400 | 0x200000);
    TKontrahCtrl ctrl(db(), 7, clock);
    QList<TTrybKartyKontrah> tryby;
    QList<qint32> karty;
    SetKartaKontrah([&](const QSqlDatabase &, qint32 &id, TTrybKartyKontrah t, const QVariantMap &) {
        tryby << t;
        karty << id;
        return false;
    });
    TFBrowseKontrah w(nullptr, db(), nullptr);
    w.SetControl(&ctrl);
    w.resize(1200, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    // Shortcuts fire in the active window, so the key clicks below must wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.sdbgKontrah->setFocus();
    w.sdbgKontrah->selectRow(0); // Alfa

    QStringList menu;
    // Hidden actions are skipped; restoring is one of them in this view.
    for (QAction *a : w.pmKontrah->actions())
        if (a->isVisible())
            menu << a->text() + QLatin1Char(' ') + a->shortcut().toString();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("&Nowy F5"), QStringLiteral("&Pokaż F3"), QStringLiteral("&Edycja F4"),
                                 QStringLiteral("&Usuń F8")}));

    // The keys go to the grid, which has the focus, and have to reach the window's actions from
    // there.
    QTest::keyClick(w.sdbgKontrah, Qt::Key_F3);
    QTest::keyClick(w.sdbgKontrah, Qt::Key_F4);
    QTest::keyClick(w.sdbgKontrah, Qt::Key_F5);
    EXPECT_EQ(tryby, (QList<TTrybKartyKontrah>{TTrybKartyKontrah::Podglad, TTrybKartyKontrah::Edycja,
                                               TTrybKartyKontrah::Nowy}));
    // Just the first two ids are compared; the third belongs to the new card and has no contractor
    // behind it.
    EXPECT_EQ(karty.mid(0, 2), (QList<qint32>{1, 1}));

    prompt.answer = Prompt::Yes;
    // Chooses Alfa afresh instead of relying on the selection the three cards left behind.
    w.sdbgKontrah->selectRow(0);
    QTest::keyClick(w.sdbgKontrah, Qt::Key_F8);
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy na pewno chcesz usunąć użytkownika?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from kontrahent where id = 1 and aktywny = 0")), 1);

    // In the deleted view F8 and the menu restore.
    w.rgAktywny->button(1)->click();
    EXPECT_FALSE(w.acUsun->isVisible());
    EXPECT_TRUE(w.acPrzywroc->isVisible());
    EXPECT_FALSE(w.bUsun->isVisibleTo(&w));
    ASSERT_EQ(w.sdbgKontrah->rowCount(), 2); // Alfa, Epsilon
    w.sdbgKontrah->selectRow(0);
    // The same key now restores, as the view decides which action F8 reaches.
    QTest::keyClick(w.sdbgKontrah, Qt::Key_F8);
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy na pewno chcesz przywrócić kontrahenta"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from kontrahent where id = 1 and aktywny = 1")), 1);
    w.rgAktywny->button(0)->click();

    // A click on a column title chooses that column's order; one without an order does nothing.
    QHeaderView *h = w.sdbgKontrah->horizontalHeader();
    // Clicks five pixels inside the column's left edge at half height. The event goes to the
    // viewport, where a header view takes its mouse input.
    auto klik = [&](int c) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
    };
    // Choosing an order moves its column to the front, so an index names a different column
    // afterwards: 4 is the town here, and once the town is column 0 the same index is Regon.
    klik(4); // Miejscowość
    EXPECT_EQ(w.rgSort->checkedId(), TFiltrKontrah::Miejscowosc);
    EXPECT_EQ(w.sdbgKontrah->horizontalHeaderItem(0)->text(), QStringLiteral("Miejscowość"));
    EXPECT_EQ(w.Lista().Wiersze().first().ID, 2); // Kielce first
    klik(4); // Regon in town order
    EXPECT_EQ(w.rgSort->checkedId(), TFiltrKontrah::Miejscowosc);
    klik(5); // Logo
    EXPECT_EQ(w.rgSort->checkedId(), TFiltrKontrah::Logo);
    EXPECT_EQ(w.sdbgKontrah->columnWidth(0), 200);
}

} // namespace

TEST_F(BrowseKontrahTest, ItsZamknijClosesTheWindowWithItsFrame)
{
    MdiHost host;
    // The pointer turns null when the window is destroyed, so the test can tell closed and deleted
    // from merely hidden.
    QPointer<TFBrowseKontrah> w = new TFBrowseKontrah(nullptr, db(), nullptr);
    host.show(w);
    ASSERT_EQ(host.frames(), 1);
    w->bZamknij->click();
    MdiHost::settle();
    EXPECT_TRUE(w.isNull());
    // The frame is counted apart from the window, since it could outlive its content.
    EXPECT_EQ(host.frames(), 0) << "no empty frame stays";
}
