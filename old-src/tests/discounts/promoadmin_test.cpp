// The station's promotion definitions: the clean-up at opening, the lists,
// new, edit and delete with their barcode and log lines, the dialog's checks
// and the dialog's window.

#include "discounts/promotions/promoadmin.h"
#include "discounts/promotions/ui/fpromoadmin.h"
#include "support/testvalues.h"

#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericedit.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/cards/bcodereasubject.h"

#include "../core/ui/scriptedprompt.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimeEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::discounts;
using namespace vask::test;
using vask::test::C;

namespace {

// Checks the texts a promotion shows in the list, computed from its fields without a database.
TEST(TPromocja, ListTexts)
{
    TPromocja p;
    // The discount is held in hundredths: 1250 reads 12,50, with "%" or "zł/jm" depending on
    // RabatProcentowy. The threshold RabatOd is held as it is, 2.5 for 2,50.
    p.RabatWartosc = C("1250");
    p.RabatProcentowy = true;
    // Equal start and end hours mean the whole day, whatever the hour.
    p.GodzOd = p.GodzDo = QTime(8, 0);
    // One bit per day starting with Monday: 1 is Monday, 4 Wednesday and 64 Sunday. Each day's
    // name is written with a space in front, hence the leading one in the expected text.
    p.Dni = 1 | 4 | 64;
    p.RabatOd = C("2.5");
    EXPECT_EQ(p.RabatTekst(), QStringLiteral("12,50 %"));
    EXPECT_EQ(p.GodzinyTekst(), QStringLiteral("Cały dzień"));
    EXPECT_EQ(p.DniTekst(), QStringLiteral(" Pon Śr Niedz"));
    EXPECT_EQ(p.ProgTekst(), QStringLiteral("od 2,50 jm"));
    EXPECT_EQ(p.TypTekst(), QStringLiteral("Asortyment"));
    EXPECT_EQ(p.KKTekst(), QString());
    p.RabatProcentowy = false;
    p.GodzDo = QTime(16, 30);
    p.Typ = kPromocjaNaGrupe;
    p.Opcje = 1;
    EXPECT_EQ(p.RabatTekst(), QStringLiteral("12,50 zł/jm"));
    EXPECT_EQ(p.GodzinyTekst(), QStringLiteral("08:00 - 16:30"));
    EXPECT_EQ(p.TypTekst(), QStringLiteral("Grupa"));
    EXPECT_EQ(p.KKTekst(), QStringLiteral("Tak"));
}

// Gives the promotion logic a small range of goods, a log, a registry and a fixed clock. The log
// and the logged-in user are global, so TearDown has to take them back.
class PromoAdminTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The goods are chosen for the list rules: 13 has a kind that is not listed, 14 is
        // inactive, 12 is a top-up. Item 11 has three batches, one of them empty, for the price
        // rule. Barcode 901 belongs to goods item 10 and must survive all work on promotions.
        exec(QStringLiteral(
            "insert into vat (id, aktywna, wartosc, symbol) values (91, 1, 2300, 1), (92, 1, 800, 2);"
            "insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values (7, 1, 'Oleje', 3, 'O'), (8, 1, 'Napoje', 4, 'N');"
            "insert into poztow (id, typpoztow, grupaid, dzialid, nazwa, indtow, aktywny, opcje, vatid, cenasprzedazy) values "
            "(10, 2, 7, 3, 'Olej 5W40', 'OL1', 1, 0, 91, 4599), (11, 2, 8, 4, 'Woda', 'WO1', 1, 0, 92, 250),"
            "(12, 8, 8, 4, 'Doładowanie', 'DO1', 1, 64, 1, 0), (13, 4, 8, 4, 'Gaz PPN', 'GZ', 1, 0, 1, 0),"
            "(14, 2, 8, 4, 'Stara woda', 'WO0', 0, 0, 1, 0);"
            "insert into pozmag (id, poztowid, ilosc, datapowstania, cenasprzedazy) values "
            "(1, 11, 5, '2024-01-01', 199), (2, 11, 7, '2024-02-01', 299), (3, 11, 0, '2023-01-01', 99);"
            "insert into kodkreskowy (id, tableid, recid, kodkresk) values (901, 2, 10, '5900001')"));
        SetOperLog(std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db())));
        TRecUzytkownikDesc u;
        u.ID = 1;
        // The blanks are deliberate: log lines are expected to hold the name trimmed, as "jan".
        u.Identyfikator = QStringLiteral(" jan ");
        SetUzytkownikDesc(u);
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }
    void TearDown() override
    {
        // The log and the registry use sessions on the test database, so both are dropped before
        // the base class takes it down.
        SetOperLog(nullptr);
        ClearUzytkownikDesc();
        reg.reset();
        StationDatabaseTest::TearDown();
    }

    // Writes a promotion directly to the table: 5 percent (500 in hundredths), all seven days
    // (127), and equal hours for the whole day. typ 2 takes an item number in poztow and typ 3 a
    // group number. 'more' is the SET part of an update for the columns that should differ.
    void promo(int id, int typ, int poztow, const char *od, const char *doo, const QString &more = {})
    {
        exec(QStringLiteral("insert into rabaty (id, kontrahtyp, kontrahid, typ, poztowid, rabatprocentowy, rabatwartosc, "
                            "dataod, datado, dni, godzod, godzdo, rabatod, opcje, rabatnazwa, centralaid) values "
                            "(%1, 0, 0, %2, %3, 1, 500, '%4', '%5', 127, '1899-12-30 00:00', '1899-12-30 00:00', 0, 0, "
                            "'P%1', 0)")
                 .arg(id).arg(typ).arg(poztow).arg(QString::fromLatin1(od), QString::fromLatin1(doo)));
        if (!more.isEmpty())
            exec(QStringLiteral("update rabaty set %1 where id = %2").arg(more).arg(id));
    }
    qint64 count(const QString &sql) { return db::SqlQuery::scalar(db(), sql)->toLongLong(); }
    QStringList operlog()
    {
        QStringList out;
        // Sorting by text after the date keeps the order fixed when several lines carry the same
        // time.
        db::SqlQuery q(db(), QStringLiteral("select opis, stara_wartosc, nowa_wartosc from operlog order by data, opis"));
        EXPECT_TRUE(q.exec());
        while (q.next())
            out << q.text(0) + QLatin1Char('|') + q.text(1) + QLatin1Char('|') + q.text(2);
        return out;
    }
    TFPromoAdmin admin() { return TFPromoAdmin(db(), reg.get(), clock); }

    ScriptedPrompt prompt;
    std::unique_ptr<TRegAccess> reg;
    // Noon on 5 March 2024 is "now" for the expiry check, for the default dates of a new promotion
    // and for the date of its barcode.
    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(12, 0))};
};

TEST_F(PromoAdminTest, ElevenExpiredListTenLinesAndAllAreDeletedAndLoggedOnYes)
{
    // Promotions 101 to 111 end on 1 to 11 February. The buffer behind qPrintable lasts until the
    // end of this statement, long enough because promo() copies it into the SQL.
    for (int i = 1; i <= 11; ++i)
        promo(100 + i, 2, 10, "2024-01-01", qPrintable(QStringLiteral("2024-02-%1").arg(i, 2, 10, QLatin1Char('0'))));
    promo(200, 3, 7, "2024-01-01", "2024-12-31");    // running
    promo(201, 3, 7, "2024-01-01", "2024-01-01");    // end equal to start: kept
    promo(202, 2, 99, "2024-01-01", "2024-01-31");   // expired, item gone
    // Leaves 101 to 110 and 202 as expired, eleven in all: one more than the question lists.
    exec(QStringLiteral("update rabaty set kontrahtyp = 1 where id = 111"));  // a customer's rule: not a promotion
    // Barcode 902 belongs to the running promotion 200; 903 points to promotion 999, which does
    // not exist.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (902, 113, 200, 'A'), (903, 113, 999, 'B')"));
    prompt.answer = Prompt::Yes;
    TFPromoAdmin a = admin();
    a.Otworz();
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.captions[0], QStringLiteral("Ostrzeżenie"));
    const QStringList lines = prompt.texts[0].split(QLatin1Char('\n'));
    // One heading, ten promotions and "i inne...?" for the eleventh, which is deleted on Yes just
    // like those listed.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("Czy chcesz usunąć poniższe przeterminowane promocje:"));
    EXPECT_EQ(lines[1], QStringLiteral("Olej 5W40 trwająca w 2024-01-01 - 2024-02-01"));
    EXPECT_EQ(lines[10], QStringLiteral("Olej 5W40 trwająca w 2024-01-01 - 2024-02-10"));
    EXPECT_EQ(lines[11], QStringLiteral("i inne...?"));
    // A promotion that ends the moment it starts does not count as expired, and rows of a customer
    // are left out of the clean-up.
    EXPECT_EQ(count(QStringLiteral("select count(*) from rabaty")), 3);  // 200, 201 and the customer's 111
    EXPECT_EQ(count(QStringLiteral("select count(*) from operlog where kategoria = 'MODYFIKACJA DANYCH' and gdzie = 'PROMOCJE' "
                                   "and opis like 'Usunięcie przeterminowanej promocji: %'")),
              11);
    // The log line names no item, because item 99 of promotion 202 does not exist; the deletion is
    // still logged.
    EXPECT_TRUE(operlog().contains(QStringLiteral("Usunięcie przeterminowanej promocji: "
                                                  "Promocja trwająca w 2024-01-01 - 2024-01-31.||")))
        << operlog().join('\n').toStdString();
    // The orphan barcode went, the running promotion's stays.
    EXPECT_EQ(count(QStringLiteral("select count(*) from kodkreskowy where tableid = 113")), 1);
}

TEST_F(PromoAdminTest, ExpiredKeptOnNoAndSettingBoxWritesAtOnce)
{
    promo(101, 3, 7, "2024-01-01", "2024-02-01");
    prompt.answer = Prompt::No;
    TFPromoAdmin a = admin();
    a.Otworz();
    // When all expired promotions fit in the list, the question ends with a bare "?" and not with
    // the line about others.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Czy chcesz usunąć poniższe przeterminowane promocje:\n"
                                                       "Promocja na grupę trwająca w 2024-01-01 - 2024-02-01\n?")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from rabaty")), 1);
    EXPECT_FALSE(a.PromocjeTylkoDlaKontrahBezRabatu());
    // The setter writes to the registry at once, without an OK step: the value is read back
    // directly and then found by a second object at its opening.
    a.SetPromocjeTylkoDlaKontrahBezRabatu(true);
    EXPECT_TRUE(reg->ReadBool(QStringLiteral("Rabaty"), QStringLiteral("PromocjeTylkoDlaKontrahBezRabatu"), false));
    TFPromoAdmin b = admin();
    b.Otworz();
    EXPECT_TRUE(b.PromocjeTylkoDlaKontrahBezRabatu());
}

TEST_F(PromoAdminTest, GoodsAndPromotionListsFollowTreeAndFilters)
{
    // One item promotion and one group promotion for each of the two groups, so each filter leaves
    // a different set of numbers.
    promo(101, 2, 10, "2024-03-01", "2024-04-01");
    promo(102, 2, 11, "2024-03-02", "2024-04-01");
    promo(103, 3, 7, "2024-03-03", "2024-04-01");
    promo(104, 3, 8, "2024-03-04", "2024-04-01");
    TFPromoAdmin a = admin();
    // Zeros for department and group stand for the root of the tree, so goods of all departments
    // are listed.
    a.UstawDrzewo(0, 0);
    QStringList nazwy;
    for (const TPromoTowar &t : a.Towary())
        nazwy << t.Nazwa;
    // Active goods of the listed kinds only (no PPN, no inactive item), by name.
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("Doładowanie"), QStringLiteral("Olej 5W40"), QStringLiteral("Woda")}));
    const TPromoTowar &woda = a.Towary()[2];
    // Batch 3 is older but has no stock, so the price comes from batch 1 of January: 199 in
    // hundredths, 1.99.
    EXPECT_EQ(woda.Cena, C("1.99")); // the oldest batch with stock
    // The rate is stored in hundredths, 800 for 8 %, and the symbol number becomes a letter: 1 is
    // A, 2 is B.
    EXPECT_EQ(woda.VatTekst, QStringLiteral("8 % B"));
    EXPECT_EQ(a.Towary()[1].Cena, C("45.99")); // no batch: the card's price
    EXPECT_EQ(a.Towary()[1].VatTekst, QStringLiteral("23 % A"));

    auto ids = [&] {
        QList<qint64> out;
        for (const TPromocja &p : a.Promocje())
            out << p.ID;
        return out;
    };
    // Moving to another item reloads the promotions, so no refresh is called here.
    a.SetBiezacyTowar(1); // Olej: its own promotion and every group promotion under the root
    EXPECT_EQ(ids(), (QList<qint64>{101, 103, 104}));
    EXPECT_EQ(a.Promocje()[0].Nazwa, QStringLiteral("Olej 5W40"));
    EXPECT_EQ(a.Promocje()[1].Indeks, QStringLiteral("O"));
    // The filters are plain fields: changing them has no effect on the list until
    // OdswiezPromocje() or a change of the tree reloads it.
    a.Wszystkie = true;
    a.DlaGrup = false;
    a.OdswiezPromocje();
    // With Wszystkie set, the item promotions no longer depend on the current item: 102 for Woda
    // joins 101 for Olej.
    EXPECT_EQ(ids(), (QList<qint64>{101, 102}));
    a.DlaGrup = true;
    a.DlaAsortymentu = false;
    a.UstawDrzewo(4, 0); // department 4: the group promotions of its groups
    EXPECT_EQ(ids(), (QList<qint64>{104}));
    a.UstawDrzewo(3, 7, QStringLiteral("Oleje"));
    EXPECT_EQ(ids(), (QList<qint64>{103}));
    a.DlaAsortymentu = a.DlaGrup = false;
    a.OdswiezPromocje();
    EXPECT_TRUE(a.Promocje().isEmpty());
    a.DlaAsortymentu = a.DlaGrup = true;
    // Changing the order reloads the list too, which brings back the rows after both filters were
    // switched on again.
    a.SetKolejnoscPromocji(TFPromoAdmin::PrNazwa);
    EXPECT_EQ(a.MinDlugoscSzukania(), 2);
    EXPECT_EQ(a.TekstSzukania(a.Promocje()[0]), QStringLiteral("P101"));
    a.SetKolejnoscPromocji(TFPromoAdmin::PrDataOd);
    // The text matched by the search follows the sort column: the name before, now the start date
    // written year first.
    EXPECT_EQ(a.TekstSzukania(a.Promocje()[0]), QStringLiteral("2024.03.01 00:00"));
}

TEST_F(PromoAdminTest, NewPromotionWithBarcodeIsWrittenWithItsLogLine)
{
    TFPromoAdmin a = admin();
    a.UstawDrzewo(3, 7, QStringLiteral("Oleje"));
    ASSERT_EQ(a.Towary().size(), 1);
    // A copy taken before the callback changes anything; it holds the values proposed for a new
    // promotion.
    TFPromoEdit given;
    a.edytujPromocje = [&](TFPromoEdit &d) {
        given = d;
        d.Wartosci.Rabat = C("5");
        d.Wartosci.RabatTyp = 1;
        d.Wartosci.RabatOd = C("2");
        d.Wartosci.NazwaPromocji = QStringLiteral(" Olej -5% ");
        d.Wartosci.KodKreskowy = QStringLiteral(" PROMO1 ");
        d.Wartosci.AllDay = false;
        d.Wartosci.GodzOd = QTime(8, 0);
        d.Wartosci.GodzDo = QTime(16, 0);
        // The callback plays the whole dialog: it fills in the values, then lets bOKClick() check
        // them. Just the answer Zapisz leads to writing; the other answers end as a cancel.
        return d.bOKClick(db()) == TFPromoEdit::Zapisz;
    };
    a.acNowyExecute();
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join('\n').toStdString();
    // From midnight of the day after the clock's date, for seven days: 6 to 13 March.
    EXPECT_EQ(given.Wartosci.DataOd, QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_EQ(given.Wartosci.DataDo, QDateTime(QDate(2024, 3, 13), QTime(0, 0)));
    EXPECT_TRUE(given.Wartosci.AllDay);
    EXPECT_EQ(given.Wartosci.Dni, 127);
    // Item, group and group name come from the current row of the goods list and from the chosen
    // tree node.
    EXPECT_EQ(given.Wartosci.PozTowID, 10);
    EXPECT_EQ(given.Wartosci.PozTowGrupaID, 7);
    EXPECT_EQ(given.Wartosci.PozTowGrupaNazwaTmp, QStringLiteral("Oleje"));

    db::SqlQuery q(db(), QStringLiteral("select id, typ, poztowid, kontrahtyp, kontrahid, rabatprocentowy, rabatwartosc, "
                                        "dataod, to_char(godzod, 'HH24:MI'), to_char(godzdo, 'HH24:MI'), rabatod, opcje, rabatnazwa, centralaid, "
                                        "rabatstalyon from rabaty"));
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    const qint64 id = q.integer(0);
    EXPECT_EQ(q.integer(1), 2);
    EXPECT_EQ(q.integer(2), 10);
    EXPECT_EQ(q.integer(3), 0);
    EXPECT_EQ(q.integer(4), 0);
    EXPECT_EQ(q.integer(5), 1);
    // The discount is converted to hundredths on writing, 5 to 500, while the threshold of 2 is
    // stored unchanged.
    EXPECT_EQ(q.currency(6), C("500"));
    EXPECT_EQ(q.dateTime(7), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_EQ(q.text(8), QStringLiteral("08:00"));
    EXPECT_EQ(q.text(9), QStringLiteral("16:00"));
    EXPECT_EQ(q.currency(10), C("2"));
    EXPECT_EQ(q.integer(11), 0);
    EXPECT_EQ(q.text(12), QStringLiteral("Olej -5%"));
    EXPECT_EQ(q.integer(13), 0);
    EXPECT_EQ(q.integer(14), 0);
    // The barcode is a row of its own, tied to the promotion by table number 113 and the
    // promotion's ID, stored without its blanks and dated by the clock.
    EXPECT_EQ(count(QStringLiteral("select count(*) from kodkreskowy where tableid = 113 and recid = %1 and kodkresk = 'PROMO1' "
                                   "and ilosc = 1 and opcje = 0 and dodid = 0 and data = '2024-03-05 12:00'").arg(id)),
              1);
    // A new promotion has no earlier dates, so its old and new dates in the log are the same.
    EXPECT_EQ(operlog(), QStringList{QStringLiteral("Nowa promocja o ID: %1 utworzona przez użytkownika jan na Olej 5W40. "
                                                    "Kod kreskowy: PROMO1.|Stara DataOd: 2024.03.06 00:00:00. Stara DataDo: "
                                                    "2024.03.13 00:00:00.|Nowa DataOd: 2024.03.06 00:00:00. Nowa DataDo: "
                                                    "2024.03.13 00:00:00.").arg(id)});
    // The list was reloaded and stands on the new promotion.
    ASSERT_EQ(a.BiezacaPromocja(), 0);
    EXPECT_EQ(a.Promocje()[0].ID, id);
}

TEST_F(PromoAdminTest, NewRefusedForTopUpItemAndCancelWritesNothing)
{
    TFPromoAdmin a = admin();
    a.UstawDrzewo(0, 0);
    int calls = 0;
    // Counts the call and, through the comma operator, returns false, as if the dialog had been
    // cancelled.
    a.edytujPromocje = [&](TFPromoEdit &) { return ++calls, false; };
    a.SetBiezacyTowar(0); // Doładowanie
    a.acNowyExecute();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie można dodać promocji dla asortymentu typu \"doładowanie\"")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Promocje")});
    // The top-up item is refused before the dialog would open.
    EXPECT_EQ(calls, 0);
    a.SetBiezacyTowar(2);
    a.acNowyExecute();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from rabaty")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from operlog")), 0);
}

TEST_F(PromoAdminTest, ChecksOfTheDialogInTheirOrder)
{
    // Promotion 300 owns barcode OWN. OTHER is held by promotion number 301, which has no row of
    // its own, yet its barcode still counts as taken.
    promo(300, 2, 11, "2024-03-01", "2024-04-01");
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (905, 113, 300, 'OWN'), (906, 113, 301, 'OTHER')"));
    // Valid and complete, so each case below fails for the one value it changes.
    TPromoWartosci base;
    base.TypPozTow = kPromocjaNaPozTow;
    base.PozTowID = 11;
    base.Rabat = C("5");
    base.KodKreskowy = QStringLiteral("OWN");
    // One case: the change made to the valid values, the expected answer, the message (empty for
    // none) and the field that should receive the focus.
    struct Row {
        const char *name;
        std::function<void(TPromoWartosci &)> change;
        TFPromoEdit::Wynik wynik;
        QString text;
        TFPromoEdit::Pole fokus;
    };
    const QList<Row> rows = {
        {"no item", [](TPromoWartosci &v) { v.PozTowID = 0; }, TFPromoEdit::Zostan, QStringLiteral("Musisz wybrać asortyment !"),
         TFPromoEdit::Wybor},
        {"group chosen, no group", [](TPromoWartosci &v) { v.TypPozTow = kPromocjaNaGrupe; }, TFPromoEdit::Zostan,
         QStringLiteral("Musisz wybrać asortyment !"), TFPromoEdit::Wybor},
        {"discount 0", [](TPromoWartosci &v) { v.Rabat = Currency(); }, TFPromoEdit::Zostan,
         QStringLiteral("Wartość rabatu nie może być zerowa !"), TFPromoEdit::Rabat},
        {"barcode of a goods item", [](TPromoWartosci &v) { v.KodKreskowy = QStringLiteral(" 5900001 "); }, TFPromoEdit::Zostan,
         QStringLiteral("Kod kreskowy 5900001 jest już używany\nProszę wybrać inny"), TFPromoEdit::KodKreskowy},
        {"barcode of another promotion", [](TPromoWartosci &v) { v.KodKreskowy = QStringLiteral("OTHER"); }, TFPromoEdit::Zostan,
         QStringLiteral("Kod kreskowy OTHER jest już używany\nProszę wybrać inny"), TFPromoEdit::KodKreskowy},
        {"nothing changed", [](TPromoWartosci &) {}, TFPromoEdit::BezZmian, {}, TFPromoEdit::Brak},
        {"hours while the whole day is ticked change nothing", [](TPromoWartosci &v) { v.GodzOd = QTime(9, 0); },
         TFPromoEdit::BezZmian, {}, TFPromoEdit::Brak},
        {"own barcode kept, discount changed", [](TPromoWartosci &v) { v.Rabat = C("6"); }, TFPromoEdit::Zapisz, {},
         TFPromoEdit::Brak},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TFPromoEdit d;
        // Ustaw() also keeps the starting values for comparison. The change is made afterwards,
        // which is how bOKClick() can tell BezZmian from Zapisz.
        d.Ustaw(base);
        // The promotion's own number lets its own barcode pass the check for barcodes already in
        // use.
        d.RabatID = 300;
        row.change(d.Wartosci);
        // The prompt is shared by all cases, so the texts of the previous one must go first.
        prompt.texts.clear();
        prompt.captions.clear();
        TFPromoEdit::Pole fokus = TFPromoEdit::Brak;
        EXPECT_EQ(d.bOKClick(db(), &fokus), row.wynik);
        EXPECT_EQ(prompt.texts, row.text.isEmpty() ? QStringList() : QStringList{row.text});
        EXPECT_EQ(fokus, row.fokus);
        for (const QString &c : std::as_const(prompt.captions))
            EXPECT_EQ(c, QStringLiteral("Błąd"));
    }
}

TEST_F(PromoAdminTest, EditKeepsHeadOfficeKeyAndClearedBarcodeDeletesItsRow)
{
    // Group promotion with its own hours, the barcode trigger, Monday and Tuesday (1 + 2) and a
    // centralaid of 4711 that editing must leave alone.
    promo(300, 3, 7, "2024-03-01 06:00", "2024-04-01 22:00", QStringLiteral("centralaid = 4711, godzod = '1899-12-30 08:00', "
                                                                             "godzdo = '1899-12-30 16:00', opcje = 1, dni = 3"));
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (905, 113, 300, 'OWN')"));
    TFPromoAdmin a = admin();
    a.UstawDrzewo(3, 7, QStringLiteral("Oleje"));
    ASSERT_EQ(a.Promocje().size(), 1);
    // OK without a change: nothing written.
    TFPromoEdit given;
    a.edytujPromocje = [&](TFPromoEdit &d) {
        given = d;
        // The first time nothing was changed, bOKClick() answers BezZmian and the edit ends
        // without a write or a log line.
        return d.bOKClick(db()) == TFPromoEdit::Zapisz;
    };
    a.acEdytujExecute();
    EXPECT_FALSE(given.Wartosci.AllDay);
    EXPECT_EQ(given.Wartosci.GodzOd, QTime(8, 0));
    EXPECT_EQ(given.Wartosci.PozTowGrupaID, 7);
    EXPECT_EQ(given.Wartosci.PozTowGrupaNazwaTmp, QStringLiteral("Oleje"));
    // Converted back from the stored 500 hundredths.
    EXPECT_EQ(given.Wartosci.Rabat, C("5"));
    EXPECT_EQ(given.Wartosci.KodKreskowy, QStringLiteral("OWN"));
    EXPECT_TRUE(given.Wartosci.RabatWyzwalanyKK);
    EXPECT_EQ(given.Wartosci.Dni, 3);
    EXPECT_EQ(given.RabatID, 300);
    EXPECT_EQ(count(QStringLiteral("select count(*) from operlog")), 0);

    a.edytujPromocje = [&](TFPromoEdit &d) {
        d.Wartosci.KodKreskowy.clear();
        // Ticking the whole day overrides the hours 8 to 16 still in the fields: both are written
        // as 00:00, and equal hours are what the list reads as "Cały dzień".
        d.Wartosci.AllDay = true;
        d.Wartosci.DataDo = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
        return d.bOKClick(db()) == TFPromoEdit::Zapisz;
    };
    a.acEdytujExecute();
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from rabaty where id = 300 and centralaid = 4711 "
                                   "and godzod::time = '00:00' and godzdo::time = '00:00' and datado = '2024-05-01'")),
              1);
    // An empty barcode deletes the promotion's row in kodkreskowy instead of leaving a blank one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from kodkreskowy")), 1); // the goods item's only
    EXPECT_EQ(a.Promocje()[0].GodzinyTekst(), QStringLiteral("Cały dzień"));
    // Old and new dates are both logged, so the moved end can be followed. The cleared barcode
    // leaves "Kod kreskowy:." with nothing between.
    EXPECT_EQ(operlog().join(QLatin1Char('\n')).toStdString(), QStringList{QStringLiteral("Edycja promocji o ID: 300 przez użytkownika jan na Oleje. Kod kreskowy:."
                                                    "|Stara DataOd: 2024.03.01 06:00:00. Stara DataDo: 2024.04.01 22:00:00."
                                                    "|Nowa DataOd: 2024.03.01 06:00:00. Nowa DataDo: 2024.05.01 00:00:00.")}.join(QLatin1Char('\n')).toStdString());
}

TEST_F(PromoAdminTest, DeleteAsksThenRemovesBarcodeAndRow)
{
    promo(300, 2, 10, "2024-03-01", "2024-04-01");
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (905, 113, 300, 'OWN')"));
    TFPromoAdmin a = admin();
    a.UstawDrzewo(3, 7);
    ASSERT_EQ(a.Promocje().size(), 1);
    prompt.answer = Prompt::No;
    a.acUsunExecute();
    // The question comes before any change: after No the promotion is still in the table.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Czy chcesz usunąć promocję?")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from rabaty")), 1);
    prompt.answer = Prompt::Yes;
    a.acUsunExecute();
    EXPECT_EQ(count(QStringLiteral("select count(*) from rabaty")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from kodkreskowy where tableid = 113")), 0);
    EXPECT_TRUE(a.Promocje().isEmpty());
    // The text has no number in it; the promotion's ID is in the old and new value columns.
    EXPECT_EQ(operlog(), QStringList{QStringLiteral("Usunięcie promocji o ID przez użytkownika na: Olej 5W40.|300|300")});
}

TEST_F(PromoAdminTest, FailedBarcodeWriteLeavesNoPromotion)
{
    // A barcode row that cannot be written (a rule of the table refuses it)
    // must not leave the promotion behind without it.
    exec(QStringLiteral("alter table kodkreskowy add constraint kk_krotki check (tableid <> 113 or length(kodkresk) < 5)"));
    TFPromoAdmin a = admin();
    a.UstawDrzewo(3, 7);
    // Returns true without calling bOKClick(), so the values go straight to writing and the
    // barcode of seven characters meets the constraint in the database.
    a.edytujPromocje = [&](TFPromoEdit &d) {
        d.Wartosci.Rabat = C("1");
        d.Wartosci.KodKreskowy = QStringLiteral("TOOLONG");
        return true;
    };
    a.acNowyExecute();
    ASSERT_EQ(prompt.captions, QStringList{QStringLiteral("Promocje")});
    // Promotion, barcode and log line stand or fall together: the refused barcode leaves none of
    // them behind, and the user gets a message.
    EXPECT_EQ(count(QStringLiteral("select count(*) from rabaty")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from operlog")), 0);
}

// Adds nothing to the fixture; it gives the test of the real dialog its own group name.
class PromoEditFormTest : public PromoAdminTest
{
};

TEST_F(PromoEditFormTest, DialogShowsAndReadsBackValuesAndTakesReaderCodes)
{
    // The form works on this object: it shows its values when built, and Pobierz() writes the
    // fields back into it.
    TFPromoEdit d;
    TPromoWartosci w;
    w.DataOd = QDateTime(QDate(2024, 3, 6), QTime(0, 0));
    w.DataDo = QDateTime(QDate(2024, 3, 13), QTime(0, 0));
    w.PozTowID = 10;
    w.PozTowNazwaTmp = QStringLiteral("Olej 5W40");
    w.PozTowGrupaID = 7;
    w.PozTowGrupaNazwaTmp = QStringLiteral("Oleje");
    w.RabatOd = C("3");
    d.Ustaw(w);
    // Older than the form's: it would hear a code the form let through.
    int dalej = 0;
    devices::TBarCodeNotifier inny;
    inny.OnReadBarCode = [&](QObject *, const QString &, bool &) { ++dalej; };
    TFPromoEditForm form(db(), d);
    // The whole day is ticked by default, which locks the hours.
    EXPECT_FALSE(form.tpGodzOd->isEnabled());
    EXPECT_TRUE(form.eRabatOd->isEnabled());
    form.rbGrupa->setChecked(true);
    // A quantity threshold applies to item promotions alone, so choosing a group locks the field,
    // and reading back gives 0 in place of the 3 set above.
    EXPECT_FALSE(form.eRabatOd->isEnabled());
    form.eRabat->setAsCurrency(C("2.5"));
    // Index 6 is Sunday, bit 64, so the days read back are 127 - 64 = 63.
    form.cbDni[6]->setChecked(false);
    form.eNazwa->setText(QStringLiteral("Grupa"));
    form.show();
    // A reader's code lands in the field and goes no further.
    devices::TBarCodeDispatcher::DispatchBarCodeText(QStringLiteral("777"), 0);
    EXPECT_EQ(form.eKod->text(), QStringLiteral("777"));
    EXPECT_EQ(dalej, 0);
    // Copies the fields into d.Wartosci; until then the changes made in the form are not in the
    // object.
    form.Pobierz();
    EXPECT_EQ(d.Wartosci.TypPozTow, kPromocjaNaGrupe);
    EXPECT_EQ(d.Wartosci.RabatOd, Currency());
    EXPECT_EQ(d.Wartosci.Rabat, C("2.5"));
    EXPECT_EQ(d.Wartosci.Dni, 63);
    EXPECT_EQ(d.Wartosci.KodKreskowy, QStringLiteral("777"));
    EXPECT_EQ(form.lNazwaCelu->text(), QStringLiteral("Oleje"));
    // The form's own OK runs the checks on these values and closes it as accepted, since a group,
    // a discount and an unused barcode are present.
    form.bOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.texts.isEmpty());
    form.hide();
}

} // namespace
