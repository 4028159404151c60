// The purchase document browser over the receipt of korektapzfixture.h
// (receipt 100 of 2026-12-01, line 200 of 10 "Mleko" at 2.50, line 201 of
// 1000 l "ON"; today is 2026-12-10).

#include "korektapzfixture.h"

#include "purchases/receiptcorrections/przegdokprzych.h"

#include "devices/forecourt/forecourt.h"
#include "sales/pzliczniki.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace vask::purchases::test {
namespace {

// Plays the user in front of the browser: what would be shown is recorded as text, and the answers
// come from the public fields. Unset answers are std::nullopt, which is a cancelled dialog, so a
// test that expects a change has to fill them first.
class FakePrzegWidok : public IPrzegDokPrzychWidok
{
public:
    std::optional<QString> Wprowadz(const QString &tytul, const QString &etykieta, const QString &) override
    {
        // Keeps title and label only; the third argument, the starting text, is not recorded.
        pola << tytul + QLatin1Char('|') + etykieta;
        return wpis;
    }
    std::optional<qint32> WybierzDostawce(qint32 biezacy) override
    {
        // Records the supplier the choice started from, not the one chosen.
        wybory << biezacy;
        return dostawca;
    }
    bool EdytujCene(qint32 linia, const QString &etykieta) override
    {
        // Answers true, as an edit carried through.
        dialogi << QStringLiteral("cena %1 %2").arg(linia).arg(etykieta);
        return true;
    }
    bool EdytujIlosc(qint32 linia, const QString &etykieta) override
    {
        dialogi << QStringLiteral("ilosc %1 %2").arg(linia).arg(etykieta);
        return true;
    }
    std::optional<int> TypDostawy(int biezacy) override
    {
        dialogi << QStringLiteral("typ %1").arg(biezacy);
        return typ;
    }
    void EdytujDateZakupu(qint32 id, const QDateTime &) override { dialogi << QStringLiteral("data %1").arg(id); }
    void BlokadaModyfikacji() override { dialogi << QStringLiteral("blokada"); }
    void Pokaz(qint32 id, int typDok, bool korekta) override
    {
        // The flag is written as 1 or 0.
        dialogi << QStringLiteral("pokaz %1 %2 %3").arg(id).arg(typDok).arg(korekta);
    }
    void Drukuj(qint32 id, int typDok, bool korekta) override
    {
        dialogi << QStringLiteral("drukuj %1 %2 %3").arg(id).arg(typDok).arg(korekta);
    }
    bool OtworzURL(const QString &url) override
    {
        otwarte << url;
        return otwiera;
    }

    std::optional<QString> wpis;
    std::optional<qint32> dostawca;
    std::optional<int> typ;
    // What OtworzURL returns; the address is recorded in either case.
    bool otwiera = true;
    QStringList pola, dialogi, otwarte;
    QList<qint32> wybory;
};

// Adds a second supplier to the common station, so that filtering and changing suppliers have
// something to tell apart.
class PrzegDokPrzychTest : public KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addContractor(db(), {.ID = 6, .Nazwa = "Hurtownia", .NazwaSkr = "Hurt", .Rodzaj = 1});
    }
    TPrzegDokPrzychSrodowisko srod()
    {
        TPrzegDokPrzychSrodowisko s;
        s.Globalne = reg.get();
        s.Zegar = &clock;
        // Grants every bit in every section; a test about rights puts its own function here.
        s.Prawa = [](int) { return 0xFFFFFFFFu; };
        // The entry is put together in another order than the parameters: the new value comes
        // before the old one, which matters when reading the expected strings.
        s.LogOperacji = [this](const QString &k, const QString &g, const QString &stara, const QString &nowa,
                               const QString &opis) { log << QStringList{k, g, opis, nowa, stara}.join(u'|'); };
        // 'msg' is filled before 'faktura' runs, so the caller has the number even when the
        // function throws. With no function set the result is 0, the failed save.
        s.FakturaZakupu = [this](qint32 id, bool korekta, QString &msg) {
            faktury << QStringLiteral("%1 %2").arg(id).arg(korekta);
            msg = QStringLiteral("FZ/1");
            if (faktura)
                return faktura();
            return qint32(0);
        };
        return s;
    }
    // A delivery 'id' with one line of 'Mleko'.
    void dostawa(qint32 id, const QDateTime &data, qint32 linia)
    {
        przyjecie(id, QStringLiteral("PZ/%1").arg(id), data);
        // The qualified name is needed because the parameter 'linia' hides the method. The line is
        // 2 x 2.50 = 5.
        KorektaPZTest::linia(linia, 3, 1, "2", "250", "5", "2", 400, id);
    }
    QStringList numery(const TPrzegDokPrzych &p) const
    {
        QStringList l;
        for (const TDokumentPrzychodu &d : p.Dokumenty())
            l << d.NrDok;
        return l;
    }
    // A price correction of line 200 at 'data' holding 'przed' as its price from before.
    void korektaCeny(qint32 id, const QDateTime &data, const char *przed)
    {
        // The header and its one line share the id. Only the price from before is stored, in
        // zlotys; the receipt's line is not touched, so a test that needs the price after the
        // corrections sets cenajed itself.
        db::SqlQuery q(db(), QStringLiteral("insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data,"
                                            " nrdokzak) values (:id, 100, :nr, :d, 'FK/1')"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":nr"), QStringLiteral("K/%1").arg(id))
            .bind(QStringLiteral(":d"), data).run();
        db::SqlQuery p(db(), QStringLiteral("insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, cenazakupu,"
                                            " zakupnetto, iloscprzedk) values (:id, :id, 200, :c, 0, 10)"));
        p.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":c"), C(przed)).run();
    }

    FakePrzegWidok widok;
    QStringList log, faktury;
    // Replaces the invoice's result; empty by default.
    std::function<qint32()> faktura;
};

// "Do" yesterday reaches the midnight after it, both ends included; a
// receipt without lines is never listed.
TEST_F(PrzegDokPrzychTest, TheDateRangeIncludesBothMidnightsAndAReceiptWithoutLinesIsLeftOut)
{
    // One minute before midnight and midnight itself are inside the range, one second later is
    // outside.
    dostawa(110, QDateTime(QDate(2026, 12, 9), QTime(23, 59)), 210);
    dostawa(111, QDateTime(QDate(2026, 12, 10), QTime(0, 0)), 211);
    dostawa(112, QDateTime(QDate(2026, 12, 10), QTime(0, 0, 1)), 212);
    // Its date fits the range, so only the missing lines can keep it off the list.
    przyjecie(113, QStringLiteral("PZ/113"), QDateTime(QDate(2026, 12, 5), QTime(8, 0)));
    TPrzegDokPrzych p(db(), widok, srod());
    // The default range starts 90 days back: 10 December less 90 days is 11 September.
    EXPECT_EQ(p.Filtr.Od, QDate(2026, 9, 11));
    p.Filtr.Do = QDate(2026, 12, 9);
    p.UstawListe(lpDostawy);
    // Newest first; the tests rely on this order when they address documents by index.
    EXPECT_EQ(numery(p), (QStringList{"PZ/111", "PZ/110", "PZ/1/2026"}));
    const TDokumentPrzychodu &d = p.Dokumenty().last();
    // 10 x 4.00 and 1000 l x 6.49 gross; 25 + 5000 net.
    EXPECT_EQ(d.WartSprzBrutto, C("6530"));
    EXPECT_EQ(d.WartZakNetto, C("5025"));
    EXPECT_EQ(d.Dostawca, QStringLiteral("Mleczarnia"));
}

TEST_F(PrzegDokPrzychTest, FiltersBySupplierAndListsTheOtherReceiptsAndTransfersApart)
{
    dostawa(110, QDateTime(QDate(2026, 12, 9), QTime(10, 0)), 210);
    // dostawa() books everything on supplier 5, so the other one is set afterwards.
    exec(QStringLiteral("update nagldokprzych set kontrahid = 6 where id = 110"));
    // Both documents get type 19, and the transaction type tells them apart: GK goes to the other
    // receipts, IP to the transfers. Neither has a line, yet their lists show them, unlike the
    // delivery list.
    przyjecie(120, QStringLiteral("PN/1"), QDateTime(QDate(2026, 12, 8), QTime(9, 0)), QStringLiteral("GK"));
    przyjecie(121, QStringLiteral("MM/1"), QDateTime(QDate(2026, 12, 8), QTime(9, 0)), QStringLiteral("IP"));
    exec(QStringLiteral("update nagldokprzych set typdok = 19 where id in (120, 121)"));
    TPrzegDokPrzych p(db(), widok, srod());
    p.Filtr.PoKontrahencie = true;
    p.Filtr.KontrahID = 6;
    p.UstawListe(lpDostawy);
    EXPECT_EQ(numery(p), QStringList{"PZ/110"});
    // KontrahID stays 6, but without the switch it has no effect: PN/1 belongs to supplier 5 and
    // is listed.
    p.Filtr.PoKontrahencie = false;
    p.UstawListe(lpInnePrzychody);
    EXPECT_EQ(numery(p), QStringList{"PN/1"});
    p.UstawListe(lpMMPlus);
    EXPECT_EQ(numery(p), QStringList{"MM/1"});
}

// Line 200 booked at 2.50, corrected to 3.00 and then to 3.50.
TEST_F(PrzegDokPrzychTest, ALineCorrectedTwiceShowsItsBookedPriceAndEachCorrectionsBeforeAndAfter)
{
    korektaCeny(1, QDateTime(QDate(2026, 12, 5), QTime(9, 0)), "2.5");
    korektaCeny(2, QDateTime(QDate(2026, 12, 7), QTime(9, 0)), "3");
    // The price now in force stands only on the receipt's line, in grosze.
    exec(QStringLiteral("update pozdokprzych set cenajed = 350 where id = 200"));
    TPrzegDokPrzych p(db(), widok, srod());
    p.UstawListe(lpDostawy);
    ASSERT_EQ(p.Dokumenty().size(), 1);
    // The booked price is what the oldest correction found, 2.50, and not the 3.50 on the line.
    EXPECT_EQ(p.Linie(0).first().CenaZakupu, C("2.5"));
    // A receipt names its corrections oldest first, whereas the correction list below runs newest
    // first.
    EXPECT_EQ(p.Korekty(0), (QStringList{"K/1", "K/2"}));

    p.UstawListe(lpKorektyCeny);
    ASSERT_EQ(numery(p), (QStringList{"K/2", "K/1"}));
    // A correction's row has a type of its own, and its Numer is that of the receipt it corrects.
    EXPECT_EQ(p.Dokumenty().first().TypTransakcji, QStringLiteral("CK"));
    EXPECT_EQ(p.Dokumenty().first().Numer, QStringLiteral("PZ/1/2026"));
    // Index 0 is the newer correction, K/2.
    const TLiniaPrzychodu druga = p.Linie(0).first();
    const TLiniaPrzychodu pierwsza = p.Linie(1).first();
    // The price after K/1 is the one K/2 found, 3.00; K/2 has no successor and takes its 3.50 from
    // the line.
    EXPECT_EQ(std::make_pair(pierwsza.CenaZakupu, pierwsza.CenaPo), std::make_pair(C("2.5"), C("3")));
    EXPECT_EQ(std::make_pair(druga.CenaZakupu, druga.CenaPo), std::make_pair(C("3"), C("3.5")));
}

// One refused edit: what is changed in the database first, which list is open, which line is
// edited and the one box expected.
struct OdmowaEdycji
{
    const char *nazwa;
    // SQL run after the common rows are in; an empty string changes nothing.
    const char *przygotuj;
    int lista;
    bool ilosc;       // the quantity edit, else the price edit
    qint32 linia;
    const char *tekst;
};

// Has the browser's whole fixture and is run once per table row.
class PrzegDokPrzychOdmowaTest : public PrzegDokPrzychTest, public ::testing::WithParamInterface<OdmowaEdycji>
{
};

TEST_P(PrzegDokPrzychOdmowaTest, RefusesWithItsBoxAndOpensNoDialog)
{
    const OdmowaEdycji &o = GetParam();
    przyjecie(120, QStringLiteral("PN/1"), QDateTime(QDate(2026, 12, 8), QTime(9, 0)), QStringLiteral("GK"));
    exec(QStringLiteral("update nagldokprzych set typdok = 19 where id = 120"));
    KorektaPZTest::linia(220, 3, 1, "2", "250", "5", "2", 400, 120);
    korektaCeny(1, QDateTime(QDate(2026, 12, 5), QTime(9, 0)), "2.5");
    // Tests the first character, so an empty string is not sent to the database.
    if (*o.przygotuj)
        exec(QString::fromUtf8(o.przygotuj));
    TPrzegDokPrzych p(db(), widok, srod());
    p.UstawListe(o.lista);
    // The edits address row 0, which has to exist.
    ASSERT_FALSE(p.Dokumenty().isEmpty());
    if (o.ilosc)
        p.EdycjaIlosci(0, o.linia);
    else
        p.EdycjaCeny(0, o.linia);
    // Comparing the whole list also proves that there was one box and no second one.
    EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(o.tekst)});
    EXPECT_TRUE(widok.dialogi.isEmpty()) << widok.dialogi.join(u'|').toStdString();
}

// State 20 is 4 + 16, the lock; 516 is 4 + 512, a receipt corrected before. On the correction list
// the kind of document alone refuses, as the first two cases need no preparation. The sold-out
// line has its batches emptied while the receipt itself stays untouched.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PrzegDokPrzychOdmowaTest,
    ::testing::Values(
        OdmowaEdycji{"PriceOnACorrection", "", lpKorektyCeny, false, 200,
                     "Nie można edytować ceny zakupu dokumentu przychodu korygującego !!!"},
        OdmowaEdycji{"QuantityOnACorrection", "", lpKorektyCeny, true, 200,
                     "Nie można edytować ilości zakupu dokumentu przychodu korygującego !!!"},
        OdmowaEdycji{"QuantityOfAGKReceipt", "", lpInnePrzychody, true, 220,
                     "Nie można edytować ilości zakupu dokumentu przychodu korygującego !!!"},
        OdmowaEdycji{"PriceOfACorrectedReceipt", "update nagldokprzych set standokumentu = 516 where id = 100",
                     lpDostawy, false, 200,
                     "Nie można edytować ceny zakupu dokumentu przychodu wcześniej skorygowanego !!!"},
        OdmowaEdycji{"PriceOfALockedReceipt", "update nagldokprzych set standokumentu = 20 where id = 100", lpDostawy,
                     false, 200, "Nie można edytować ceny zakupu dokumentu przychodu zablokowanego do edycji !!!"},
        OdmowaEdycji{"QuantityOfALockedReceipt", "update nagldokprzych set standokumentu = 20 where id = 100",
                     lpDostawy, true, 200, "Nie można edytować ilości dokumentu zablokowanego do edycji !!!"},
        OdmowaEdycji{"QuantityOfASoldOutLine", "update pozmag set ilosc = 0 where pozdokprzychid = 200", lpDostawy,
                     true, 200,
                     "Nie można edytować ilości pozycji dokumentu przychodu już sprzedanego, gdyż jest to sprzeczne "
                     "z mechanizmem FIFO magazynu !!!"}),
    [](const ::testing::TestParamInfo<OdmowaEdycji> &i) { return std::string(i.param.nazwa); });

TEST_F(PrzegDokPrzychTest, AnEditableLineOpensItsDialogLabelledWithTheReceipt)
{
    TPrzegDokPrzych p(db(), widok, srod());
    p.UstawListe(lpDostawy);
    // The first argument is the row on the list, the second the id of the line and not its
    // position.
    p.EdycjaIlosci(0, 201);
    p.EdycjaCeny(0, 200);
    // The label is "PZ" followed by the receipt's number, hence the doubled look.
    EXPECT_EQ(widok.dialogi, (QStringList{"ilosc 201 PZ PZ/1/2026", "cena 200 PZ PZ/1/2026"}));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
}

// The own supplier again asks nothing and writes nothing; another one is
// asked about, written with the time of the change and logged.
TEST_F(PrzegDokPrzychTest, ChangingTheSupplierAsksOnlyForAnotherOneAndLogsIt)
{
    TPrzegDokPrzych p(db(), widok, srod());
    p.UstawListe(lpDostawy);
    // Receipt 100 already belongs to supplier 5.
    widok.dostawca = 5;
    p.EdKontrah(0);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(log.isEmpty());
    // datamod still empty shows that the row was not updated at all, not just written with the
    // same supplier.
    EXPECT_EQ(rows("select kontrahid || ' ' || (datamod is null) from nagldokprzych where id = 100"), "5 true");

    widok.dostawca = 6;
    // No answer is queued, so the question is answered Yes.
    p.EdKontrah(0);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Zmienić kontrahenta na dokumencie ?")});
    EXPECT_EQ(rows("select kontrahid || ' ' || (datamod is null) from nagldokprzych where id = 100"), "6 false");
    EXPECT_EQ(log, QStringList{QStringLiteral(
                       "MODYFIKACJA DANYCH|DOK. PRZYCHODU PZ/1/2026|Zmiana dostawcy |Hurtownia|Mleczarnia")});
    // The choice opened both times at the receipt's supplier, which the first call had left at 5.
    EXPECT_EQ(widok.wybory, (QList<qint32>{5, 5}));
}

// The supplier's number: of the receipt on the delivery list, of the
// correction on a correction list; each logged.
TEST_F(PrzegDokPrzychTest, TheSuppliersNumberIsWrittenToTheReceiptOrTheCorrectionAndLogged)
{
    // Gives the correction list a row, with the supplier's number FK/1.
    korektaCeny(1, QDateTime(QDate(2026, 12, 5), QTime(9, 0)), "2.5");
    TPrzegDokPrzych p(db(), widok, srod());
    p.UstawListe(lpDostawy);
    widok.wpis = QStringLiteral("WZ/78");
    p.EdNrDost(0);
    p.UstawListe(lpKorektyCeny);
    widok.wpis = QStringLiteral("FK/2");
    // Row 0 is now the correction K/1, though the call is the same as for the receipt.
    p.EdNrDost(0);
    // The title shows the number being replaced, taken from whichever document is edited.
    EXPECT_EQ(widok.pola, (QStringList{"Dotyczy : WZ/77|Nowy numer dok. dostawcy : ",
                                       "Dotyczy : FK/1|Nowy numer dok. dostawcy : "}));
    // Two copies of the same question, one for each change.
    EXPECT_EQ(boxes.texts, QStringList(2, QStringLiteral("Zapisać zmiany?")));
    EXPECT_EQ(rows("select odbiorcadok || ' ' || (datamod is not null) from nagldokprzych where id = 100"),
              "WZ/78 true");
    EXPECT_EQ(rows("select nrdokzak from naglkorprzych"), "FK/2");
    // The second entry names the correction K/1, not the receipt behind it.
    EXPECT_EQ(log, (QStringList{"MODYFIKACJA DANYCH|DOK. PRZYCHODU PZ/1/2026|Zmiana pola \"dotyczy\" |WZ/78|WZ/77",
                                "MODYFIKACJA DANYCH|DOK. PRZYCHODU K/1|Zmiana pola \"dotyczy\" |FK/2|FK/1"}));
}

// One refused change of a header, run through a pointer to the browser's method, so three
// different actions share a single test.
struct OdmowaNaglowka
{
    const char *nazwa;
    const char *przygotuj;
    int lista;
    // Each of these methods takes the row on the current list.
    void (TPrzegDokPrzych::*akcja)(int);
    const char *tekst;
};

// Separate from the line edits' fixture because a test class can have only one parameter type.
class PrzegDokPrzychNaglowekTest : public PrzegDokPrzychTest, public ::testing::WithParamInterface<OdmowaNaglowka>
{
};

// A locked receipt, or one outside the modification window, keeps its
// header; on a correction list the corrected receipt decides.
TEST_P(PrzegDokPrzychNaglowekTest, RefusesWithItsBoxAndWritesNothing)
{
    const OdmowaNaglowka &o = GetParam();
    korektaCeny(1, QDateTime(QDate(2026, 12, 5), QTime(9, 0)), "2.5");
    exec(QString::fromUtf8(o.przygotuj));
    // Closes the modification window for documents of earlier months. The reset has to follow the
    // write, so that the new value is taken up.
    reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaDokDoDniaMiesiaca"), 0);
    invoicing::ResetModyfikacjaDokSettings();
    // Every dialog would give an answer that changes something, so a missing refusal would show up
    // as a write.
    widok.wpis = QStringLiteral("X/1");
    widok.dostawca = 6;
    widok.typ = 1;
    // The three header fields the actions could change and the correction's own number, compared
    // again at the end.
    const std::string przed = rows("select odbiorcadok || kontrahid || coalesce(transdesc, '') from nagldokprzych"
                                   " union all select nrdokzak from naglkorprzych");
    TPrzegDokPrzych p(db(), widok, srod());
    // Rows are listed whatever date the preparation gives the receipt.
    p.Filtr.PoDacie = false;
    p.UstawListe(o.lista);
    ASSERT_FALSE(p.Dokumenty().isEmpty());
    (p.*o.akcja)(0);
    EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(o.tekst)});
    // The refusal comes before any input is asked for.
    EXPECT_TRUE(widok.pola.isEmpty() && widok.wybory.isEmpty() && widok.dialogi.isEmpty());
    EXPECT_EQ(rows("select odbiorcadok || kontrahid || coalesce(transdesc, '') from nagldokprzych"
                   " union all select nrdokzak from naglkorprzych"),
              przed);
    EXPECT_TRUE(log.isEmpty());
}

// The lock and the closed window have a box each.
const char *const kZablokowany = "Nie można edytować dokumetu zablokowanego do edycji !!!";
const char *const kPoTerminie = "Nie można edytować dokumentu !!!";

// The updates need no condition, as receipt 100 is the only one here. In the correction cases K/1
// itself is of 5 December and carries no state of its own in the test; the lock or the October
// date sits on the receipt, and still the correction's number can't be changed.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PrzegDokPrzychNaglowekTest,
    ::testing::Values(
        OdmowaNaglowka{"NumberOfALockedReceipt", "update nagldokprzych set standokumentu = 20", lpDostawy,
                       &TPrzegDokPrzych::EdNrDost, kZablokowany},
        OdmowaNaglowka{"NumberOfACorrectionOfALockedReceipt", "update nagldokprzych set standokumentu = 20",
                       lpKorektyCeny, &TPrzegDokPrzych::EdNrDost, kZablokowany},
        OdmowaNaglowka{"NumberOfACorrectionOfAnOldReceipt", "update nagldokprzych set data = '2026-10-15'",
                       lpKorektyCeny, &TPrzegDokPrzych::EdNrDost, kPoTerminie},
        OdmowaNaglowka{"SupplierOfALockedReceipt", "update nagldokprzych set standokumentu = 20", lpDostawy,
                       &TPrzegDokPrzych::EdKontrah, kZablokowany},
        OdmowaNaglowka{"SupplierOfAnOldReceipt", "update nagldokprzych set data = '2026-10-15'", lpDostawy,
                       &TPrzegDokPrzych::EdKontrah, kPoTerminie},
        OdmowaNaglowka{"TypeOfALockedReceipt", "update nagldokprzych set standokumentu = 20", lpDostawy,
                       &TPrzegDokPrzych::TypDostawy, kZablokowany}),
    [](const ::testing::TestParamInfo<OdmowaNaglowka> &i) { return std::string(i.param.nazwa); });

TEST_F(PrzegDokPrzychTest, TheDeliveryTypeGoesInternalAndBackEachLogged)
{
    TPrzegDokPrzych p(db(), widok, srod());
    p.UstawListe(lpDostawy);
    // 1 is the internal delivery, stored as "PW" in transdesc; 0 is the external one, stored as an
    // empty text.
    widok.typ = 1;
    p.TypDostawy(0);
    EXPECT_EQ(rows("select transdesc || ' ' || (datamod is not null) from nagldokprzych where id = 100"), "PW true");
    // Emptied so that the next change can be seen to write it or not.
    exec(QStringLiteral("update nagldokprzych set datamod = null where id = 100"));
    widok.typ = 0;
    p.TypDostawy(0);
    // Going back leaves datamod empty, unlike the change to internal. The brackets make the empty
    // transdesc visible, and a null there would turn the whole result into null.
    EXPECT_EQ(rows("select '[' || transdesc || '] ' || (datamod is null) from nagldokprzych where id = 100"),
              "[] true");
    // The second dialog starts at 1 without the list being set again, so the row in memory has
    // followed the first change.
    EXPECT_EQ(widok.dialogi, (QStringList{"typ 0", "typ 1"}));
    EXPECT_EQ(log, (QStringList{"MODYFIKACJA DANYCH|DOK. PRZYCHODU PZ/1/2026|Zmiana typu dostawy |Dostawa wewnętrzna|"
                                "Dostawa zewnętrzna",
                                "MODYFIKACJA DANYCH|DOK. PRZYCHODU PZ/1/2026|Zmiana typu dostawy |Dostawa zewnętrzna|"
                                "Dostawa wewnętrzna"}));
}

TEST_F(PrzegDokPrzychTest, TheExciseMarkIsSetAndTakenBackAfterItsQuestions)
{
    TPrzegDokPrzych p(db(), widok, srod());
    p.UstawListe(lpDostawy);
    // A switch: the same call sets the mark or takes it off, and the question is chosen by the
    // present state.
    p.Akcyza(0);
    // The column is checked on rows read anew, so the mark has to have reached the database.
    p.Wczytaj();
    EXPECT_EQ(p.KolumnaTr(0), QStringLiteral("C(AK)"));
    p.Akcyza(0);
    p.Wczytaj();
    EXPECT_EQ(p.KolumnaTr(0), QStringLiteral("C"));
    EXPECT_EQ(boxes.texts,
              (QStringList{"Czy chcesz oznaczyć dokument jako przyjęcie zwolnione z akcyzy?",
                           "Czy chcesz anulować oznaczenie dokumentu jako przyjęcia zwolnionego z akcyzy?"}));
}

// One outcome of creating the purchase invoice and the box that has to report it.
struct WynikFaktury
{
    const char *nazwa;
    qint32 wynik;
    // Throws instead of returning 'wynik'.
    bool wyjatek;
    const char *tytul;
    const char *tekst;
};

class PrzegDokPrzychFakturaTest : public PrzegDokPrzychTest, public ::testing::WithParamInterface<WynikFaktury>
{
};

TEST_P(PrzegDokPrzychFakturaTest, TheResultDecidesTheBox)
{
    const WynikFaktury &w = GetParam();
    // The parameter outlives the test body, so holding it by reference is fine.
    faktura = [&w]() -> qint32 {
        if (w.wyjatek)
            throw std::runtime_error("FZ/1");
        return w.wynik;
    };
    TPrzegDokPrzych p(db(), widok, srod());
    p.UstawListe(lpDostawy);
    p.FaktZakupu(0);
    // Asked once, for receipt 100 and not as a correction.
    EXPECT_EQ(faktury, QStringList{QStringLiteral("100 0")});
    EXPECT_EQ(boxes.captions, QStringList{QString::fromUtf8(w.tytul)});
    EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(w.tekst)});
}

// Zero and an exception end in the same box. The codes -1 to -5 each have a message of their own,
// and -4 also a caption that differs by its " !". A positive result is success, with the number
// taken from 'msg'.
INSTANTIATE_TEST_SUITE_P(
    Results, PrzegDokPrzychFakturaTest,
    ::testing::Values(WynikFaktury{"Zero", 0, false, "Błąd", "Błąd zapisu dokumentu FZ/1"},
                      WynikFaktury{"Exception", 0, true, "Błąd", "Błąd zapisu dokumentu FZ/1"},
                      WynikFaktury{"NoSupplier", -1, false, "Błąd", "Brak dostawcy na PZ !"},
                      WynikFaktury{"NoNumber", -2, false, "Błąd", "Brak nr faktury zakupu na PZ !"},
                      WynikFaktury{"NoIssueDate", -3, false, "Błąd", "Brak daty wystawienia faktury zakupu na PZ !"},
                      WynikFaktury{"NoPaymentForm", -4, false, "Błąd !", "Brak formy płatności na PZ"},
                      WynikFaktury{"Duplicate", -5, false, "Błąd", "Faktura zakupu została już wcześniej utworzona !"},
                      WynikFaktury{"Created", 12, false, "Informacja", "Utworzono fakturę zakupu FZ/1"}),
    [](const ::testing::TestParamInfo<WynikFaktury> &i) { return std::string(i.param.nazwa); });

// One address as stored on the receipt, and what comes of opening it.
struct AdresURL
{
    const char *nazwa;
    const char *url;
    bool otwiera;        // the handler succeeds
    const char *tekst;   // the box, empty when none
};

class PrzegDokPrzychURLTest : public PrzegDokPrzychTest, public ::testing::WithParamInterface<AdresURL>
{
};

TEST_P(PrzegDokPrzychURLTest, OnlyAWellFormedAddressIsOpened)
{
    const AdresURL &a = GetParam();
    // Bound as a parameter, so the addresses go in as they are, outer spaces included.
    db::SqlQuery q(db(), QStringLiteral("update nagldokprzych set url = :u where id = 100"));
    q.bind(QStringLiteral(":u"), QString::fromUtf8(a.url)).run();
    widok.otwiera = a.otwiera;
    TPrzegDokPrzych p(db(), widok, srod());
    p.UstawListe(lpDostawy);
    p.AdresURL(0);
    // The browser is held to the same check that is called here, on the trimmed text; the boxes in
    // the table then pin down which addresses that check accepts.
    const bool poprawny = PoprawnyAdresURL(QString::fromUtf8(a.url).trimmed());
    // A well-formed address is handed over trimmed, also when the handler then fails; a bad one
    // never gets there.
    EXPECT_EQ(widok.otwarte, poprawny ? QStringList{QString::fromUtf8(a.url).trimmed()} : QStringList{});
    EXPECT_EQ(boxes.texts, *a.tekst ? QStringList{QString::fromUtf8(a.tekst)} : QStringList{});
}

// Spaces around an address are dropped, one inside it makes it invalid, and nothing but spaces
// counts as no address, with a different box. HandlerFails has the same address as Plain, so its
// box can only come from the handler's false.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PrzegDokPrzychURLTest,
    ::testing::Values(AdresURL{"Plain", "http://a.pl", true, ""},
                      AdresURL{"SecureWithPathTrimmed", " https://dostawca.pl/pz?id=7 ", true, ""},
                      AdresURL{"UpperCaseTooShort", "HTTPS://x", true, "Niepoprawny format adresu URL."},
                      AdresURL{"ThirdSlash", "http:///x", true, "Niepoprawny format adresu URL."},
                      AdresURL{"OtherScheme", "ftp://a.b", true, "Niepoprawny format adresu URL."},
                      AdresURL{"WhiteSpaceInside", "http://a.pl/x y", true, "Niepoprawny format adresu URL."},
                      AdresURL{"Empty", "  ", true, "Dla podanego dokumentu brak adresu URL."},
                      AdresURL{"HandlerFails", "http://a.pl", false, "Nie udało się otworzyć przeglądarki."}),
    [](const ::testing::TestParamInfo<AdresURL> &i) { return std::string(i.param.nazwa); });

// Hidden without the edit right; shown, each by its setting, with it.
TEST_F(PrzegDokPrzychTest, TheEditButtonsNeedTheirSettingAndTheRight)
{
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("EdycjaCenyZakupu"), true);
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("BlokadaModyfikakcjaPZON"), true);
    TPrzegDokPrzychSrodowisko s = srod();
    // Bit 2 in every section: enough for the lock button, not for the price edit.
    s.Prawa = [](int) { return 2u; };
    TPrzegDokPrzych bezPrawa(db(), widok, s);
    EXPECT_FALSE(bezPrawa.Przyciski().EdycjaCeny);
    EXPECT_TRUE(bezPrawa.Przyciski().BlokujEdycje);
    // Bit 32 in section 38 is the edit right, and no section gives bit 2 any more.
    s.Prawa = [](int sekcja) { return sekcja == 38 ? 32u : 0u; };
    TPrzegDokPrzych zPrawem(db(), widok, s);
    EXPECT_TRUE(zPrawem.Przyciski().EdycjaCeny);
    // The right is there, but its setting was never switched on.
    EXPECT_FALSE(zPrawem.Przyciski().EdycjaIlosci);
    // The other way round: the setting is on and the right is missing.
    EXPECT_FALSE(zPrawem.Przyciski().BlokujEdycje);
    // The missing settings were written with their defaults.
    EXPECT_TRUE(reg->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("EdycjaKontrahNaPZ")));
}

// The gross value offered: the receipt's own VAT summary (5025 net at 23 %),
// then, once an invoice covers the receipt, the invoice's first VAT row.
TEST_F(PrzegDokPrzychTest, TheGrossValueEditStartsFromTheInvoiceOrTheReceiptsVatSummary)
{
    QStringList wpisane;
    TPrzegDokPrzychSrodowisko s = srod();
    // Takes the text as typed, which is why a value with a decimal comma is expected below.
    s.WartoscBrutto = [&wpisane](qint32 id, const QString &w) { wpisane << QStringLiteral("%1 %2").arg(id).arg(w); };
    TPrzegDokPrzych p(db(), widok, s);
    p.UstawListe(lpDostawy);
    widok.wpis = QStringLiteral("6200,00");
    p.EdWartBrutto(0);
    // Invoice 40 is tied to receipt 100 through fakzakpz. Its gross of 6150 differs from the
    // receipt's own figure, so the title tells which source was used.
    exec(QStringLiteral("insert into fakzaknagl (fakzaknaglid, nrdok, kontrahentid, datawyst, datawplywu) values (40, 'FV/9', 5, '2026-12-02', '2026-12-02');"
                        "insert into fakzakpz (pzid, fakzaknaglid) values (100, 40);"
                        "insert into fakzakvat (fakzakvatid, fakzaknaglid, vatprocent, vatsymbol, netto, vat, brutto)"
                        " values (41, 40, 23, 1, 5000, 1150, 6150)"));
    // The second edit is cancelled: only the value it offers matters.
    widok.wpis.reset();
    p.EdWartBrutto(0);
    // 5025 x 1.23 = 6180.75 from the receipt, then 6150.00 from the invoice. The thousands
    // separator is a no-break space.
    EXPECT_EQ(widok.pola, (QStringList{QStringLiteral(u"Edycja wartości zakupu brutto: 6\u00A0180,75|Nowa wartość:"),
                                       QStringLiteral(u"Edycja wartości zakupu brutto: 6\u00A0150,00|Nowa wartość:")}));
    // One entry for two edits: the cancelled one passed nothing on.
    EXPECT_EQ(wpisane, QStringList{QStringLiteral("100 6200,00")});
}

// The readings stored for the fuel delivery are edited with every reading's
// edit under its right, and saved; a delivery without readings says so.
TEST_F(PrzegDokPrzychTest, TheMeterReadingsOfADeliveryAreEditedAndSavedOrTheirAbsenceTold)
{
    // The reading needs its surroundings: a tank holding goods 4 and the dispenser hose connected
    // to it.
    exec(QStringLiteral("insert into zbiornik (id, magazynid, poztowid) values (1, 1, 4);"
                        "insert into polzbdisp (id, idzb, iddisp, idwaz) values (1, 1, 10, 1);"
                        "insert into pz_liczniki (id, nagldokprzychid, dystrybutorid, dystrybutornr, wazid, licznik, stan)"
                        " values (1, 100, 10, 1, 1, 12345.6, 1)"));
    // A delivery with no readings. Being newer, it takes row 0 and moves receipt 100 to row 1.
    dostawa(110, QDateTime(QDate(2026, 12, 9), QTime(10, 0)), 210);
    QStringList edytowane;
    // The dialog hook is static and the lambda refers to a local list, so it has to be emptied
    // again before the test ends.
    sales::TPZLiczniki::SetDialog([&edytowane](sales::TPZLiczniki &l, bool zapisane) {
        edytowane << QStringLiteral("%1 %2 %3").arg(l.Odczyty().size()).arg(zapisane)
                         .arg(l.EdycjaWszystkichLicznikowWymagaUprawnienia);
        // Changes the first reading and confirms; the save itself is left to the browser.
        l.UstawTotal(0, C("12400"));
        return true;
    });
    TPrzegDokPrzychSrodowisko s = srod();
    // Makes a new readings object at each call, over the test's database and clock.
    s.Liczniki = [this] { return std::make_unique<sales::TPZLiczniki>(db(), forecourt::Forecourt(), clock); };
    TPrzegDokPrzych p(db(), widok, s);
    p.UstawListe(lpDostawy);
    ASSERT_EQ(numery(p), (QStringList{"PZ/110", "PZ/1/2026"}));
    p.EdLicznikow(1);
    p.EdLicznikow(0);
    sales::TPZLiczniki::SetDialog({});
    // One reading, opened as already stored, with every reading's edit under the right. A single
    // entry also shows that PZ/110 opened no dialog.
    EXPECT_EQ(edytowane, QStringList{QStringLiteral("1 1 1")});
    EXPECT_EQ(rows("select licznik from pz_liczniki"), "12400.0000");
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Dostawa nie posiada przypisanych informacji o licznikach sumujących.")});
}

} // namespace
} // namespace vask::purchases::test
