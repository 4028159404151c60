// The goods card's logic against a station database: filling the card by
// kind, the barcode and packaging actions, confirming, the record the card
// hands back and the stores after the save. Dialogs are scripted; the
// set page is a fake.

#include "goods/card/kartapoztow.h"

#include "../core/ui/scriptedprompt.h"
#include "core/settings/stationvars.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/oracledaccess.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// A page of another library: records the calls, sets the set price.
class FakeStrona : public IStronaKarty
{
public:
    // The list is borrowed. Each test declares it before the card, so it outlives the page that
    // writes to it.
    explicit FakeStrona(QStringList *log) : m_log(log) {}
    QWidget *widget() override { return nullptr; }
    void Pokaz(const db::TRecPozTow &rec, bool tylkoOdczyt) override
    {
        *m_log << QStringLiteral("Pokaz %1 %2").arg(rec.ID).arg(tylkoOdczyt);
    }
    // None of the goods in SetUp costs 1234, so this price in a record proves that the page was
    // asked.
    void UzupelnijRekord(db::TRecPozTow &rec) override
    {
        rec.CenaSprzedazy = 1234;
        *m_log << QStringLiteral("UzupelnijRekord");
    }
    void Zapisz(QSqlDatabase, int) override {}
    void Zakoncz() override { *m_log << QStringLiteral("Zakoncz"); }

private:
    QStringList *m_log;
};

class KartaPozTowTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // The rates are replaced as a whole, so the ids and symbols here are the only ones. Rate
        // 2, with symbol 128, is the NP rate of the tests below. In kodkreskowy tableid 2 marks
        // codes of goods and tableid 1 the contractor card's KARTA77. Dependency 10 joins purchase
        // unit 1 with sale unit 2.
        exec(QStringLiteral(
            "delete from vat; "
            "insert into vat (id, aktywna, wartosc, symbol) values (1, 1, 2300, 1), (2, 1, 0, 128), (3, 1, 0, 32), "
            "(4, 1, 500, 8), (5, 1, 0, 256); "
            "insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'KARTON', 'kart'), (2, 1, 'Sztuka', 'szt'); "
            "insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values (10, 1, 2, 'Karton 12', 12); "
            "insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values "
            "(0, 2, 10, '5900000000010', 1, 0), (0, 2, 10, '5900000000027', 6, 0), (0, 1, 77, 'KARTA77', 1, 0), "
            "(0, 2, 14, '977000000001', 1, 0)"));
        // Bit 1 is the one cleared through Pelnoletnosc in the record test. The bits 32, 128, 512
        // and 1024 are there to show that they pass through GetData as they were read.
        addGoods(db(), {.ID = 10, .Nazwa = "Cola", .IndTow = "IND10", .KodKresk = "5900000000010", .CenaSprzedazy = 450,
                        .JednSprzedID = 2, .VATID = 1, .TypPozTow = 2, .GrupaId = 1, .Opcje = 32 + 128 + 512 + 1024 + 1});
        addGoods(db(), {.ID = 11, .Nazwa = "Kaucja", .IndTow = "IND11", .CenaSprzedazy = 50, .JednSprzedID = 2, .VATID = 2,
                        .TypPozTow = 32, .GrupaId = 1});
        addGoods(db(), {.ID = 12, .Nazwa = "ON", .IndTow = "IND12", .CenaSprzedazy = 600, .JednSprzedID = 2, .VATID = 1,
                        .TypPozTow = 1, .GrupaId = 1});
        // Bit 2048 marks a disposable packaging: the card reads it into Pola.Jednorazowe. The item
        // has no barcode row, so the barcode tests start from an empty list.
        addGoods(db(), {.ID = 13, .Nazwa = "Torba", .IndTow = "IND13", .CenaSprzedazy = 20, .JednSprzedID = 2, .VATID = 1,
                        .TypPozTow = 2, .GrupaId = 1, .Opcje = 2048});
        // Subtype 2 comes up on the card as TPodTyp::Prasa, the starting point of the subtype
        // question.
        addGoods(db(), {.ID = 14, .Nazwa = "Gazeta", .IndTow = "IND14", .CenaSprzedazy = 300, .JednSprzedID = 2, .VATID = 1,
                        .TypPozTow = 2, .GrupaId = 1, .SubTypPozTow = 2});
        // The barcodes of an unsaved item are stored under the negated terminal number, here -3.
        // The test of cancelling counts on this value.
        ust.TerminalID = 3;
        ust.RodzajStacji = 2;
        ust.KodKreskWymagany = false;
        // The history periods are counted from this day. With 17 December the default period
        // starts on 17 November.
        clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    }

    // Station settings that a test changes in ust have to be set before this call, as the module
    // is built here. The modules sit behind unique_ptr, so a growing vector does not move them and
    // the references held by earlier cards stay valid.
    std::unique_ptr<TKartaPozTow> karta(const TUstawieniaKarty &u = {})
    {
        // Every card keeps its module for its whole life.
        moduly.push_back(std::make_unique<TModulPozTow>(db(), ust));
        // Points to the module of the newest card; a test that builds several cards reaches only
        // the last one through it.
        modul = moduly.back().get();
        auto k = std::make_unique<TKartaPozTow>(db(), *modul, u, clock);
        // Answers each barcode dialog with the next entry of the script. An empty script acts as a
        // cancelled dialog, so an unexpected call adds no code.
        k->Dialogi.PodajKodKreskowy = [this](QString &kod, qint32 &ilosc, bool &valid) {
            if (dialog.empty())
                return false;
            // Taken as a copy, because the erase in the next step would leave a reference
            // dangling.
            const auto d = dialog.front();
            dialog.erase(dialog.begin());
            kod = d.kod;
            ilosc = d.ilosc;
            valid = d.valid;
            return d.ok;
        };
        return k;
    }

    // Reads the record anew from the table by its id, where GetEqual gives 0 for success. Tests
    // call it before each SetData, so changes made by exec in between are seen.
    db::TRecPozTow czytaj(qint32 id)
    {
        db::TOraTable component(db(), QStringLiteral("poztow"));
        db::TPozTowDAccess a;
        EXPECT_TRUE(a.Init(&component));
        db::TRecPozTow r;
        r.ID = id;
        EXPECT_EQ(a.GetEqual(&r, 0), 0);
        return r;
    }

    // Only the kind and the active flag are filled in. Unit, rate and the rest have to come from
    // the card's own defaults in SetData.
    static db::TRecPozTow nowy(qint16 typ)
    {
        db::TRecPozTow r;
        r.TypPozTow = typ;
        r.Aktywny = true;
        return r;
    }

    // One scripted answer: ok is what the dialog returns, and valid is its verdict on the EAN. The
    // verdict is taken from the script and not worked out from the digits of kod.
    struct Dialog
    {
        bool ok;
        QString kod;
        qint32 ilosc;
        bool valid;
    };
    std::vector<Dialog> dialog;
    TUstawieniaPozTow ust;
    ManualClock clock;
    TModulPozTow *modul = nullptr;
    std::vector<std::unique_ptr<TModulPozTow>> moduly;
};

} // namespace

TEST_F(KartaPozTowTest, ANewItemGetsItsUnitAndRateAndThePagesOfItsKind)
{
    // One row for each kind, numbered by powers of two. The page of sets belongs to kind 16 alone
    // and the page of composed goods to kind 128 alone, while kind 64 shows no page but the
    // receipts.
    struct Case
    {
        qint16 typ;
        qint32 vat;
        bool stany, przychody, rozchody, komplety, zlozony, precyzja, konwerter;
        const char *naglowek;
    } const cases[] = {
        {1, 1, true, true, true, false, false, false, false, "Paliwo"},
        {2, 1, true, true, true, false, false, true, true, "Artykuł"},
        {4, 1, true, true, true, false, false, true, true, "PPN"},
        {8, 1, true, false, true, false, false, true, false, "Usługa"},
        {16, 1, true, true, true, true, false, false, false, "Komplet"},
        {32, 2, true, true, true, false, false, false, false, "Opakowanie"},
        {64, 1, false, true, false, false, false, false, false, "Surowiec"},
        {128, 1, true, false, true, false, true, false, false, "Towar Złożony"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        auto k = karta();
        k->SetData(nowy(c.typ), true, true);
        const TWidokKarty &w = k->Widok();
        EXPECT_EQ(k->Pola.JedSprzID, 2); // "Sztuka", whatever its letter case
        EXPECT_EQ(k->Pola.JedZakID, 2);
        // Packaging (32) starts with the NP rate, id 2; the other kinds start with rate 1.
        EXPECT_EQ(k->Pola.VATID, c.vat);
        EXPECT_EQ(w.StronaStanyVisible, c.stany);
        EXPECT_EQ(w.StronaPrzychodyVisible, c.przychody);
        EXPECT_EQ(w.StronaRozchodyVisible, c.rozchody);
        EXPECT_EQ(w.StronaKompletyVisible, c.komplety);
        EXPECT_EQ(w.StronaZlozonyVisible, c.zlozony);
        EXPECT_EQ(w.PrecyzjaVisible, c.precyzja);
        EXPECT_EQ(w.KonwerterVisible, c.konwerter);
        EXPECT_EQ(w.Naglowek, QStringLiteral("Typ pozycji towarowej : ") + QString::fromUtf8(c.naglowek));
        EXPECT_TRUE(w.JedSprzEnabled);
        EXPECT_TRUE(w.NazwaFocus);
        EXPECT_EQ(w.IDTekst, QStringLiteral("ID: 0"));
    }
    // Without a unit named "SZTUKA" the first active unit by name.
    exec(QStringLiteral("update miary set nazwa = 'Opak' where id = 2"));
    auto k = karta();
    k->SetData(nowy(2), true, true);
    // The units are now 'KARTON' with id 1 and 'Opak' with id 2, and K sorts before O.
    EXPECT_EQ(k->Pola.JedSprzID, 1);
}

TEST_F(KartaPozTowTest, AnExistingItemShowsItsFieldsAndReadOnlyOnlyCloses)
{
    exec(QStringLiteral("update poztow set centralaid = 5, marza = 1250, obrot = 12345, maxrabatkwota = 15000, "
                        "przelcenytypjedn = 3, przelcenyiloscwopak = 0.5 where id = 10; "
                        "insert into dodpoztow (id, memo) values (10, 'Uwaga'); "
                        "insert into gtu (poztowid, gtu1, gtu13) values (10, 1, 1)"));
    auto k = karta();
    // The second argument tells a new item from a stored one and the third allows editing, so
    // false, false opens item 10 for viewing.
    k->SetData(czytaj(10), false, false);
    const TWidokKarty &w = k->Widok();
    EXPECT_TRUE(w.TylkoZamknij);
    EXPECT_FALSE(w.JedSprzEnabled);
    EXPECT_FALSE(w.ListaAsoVisible);
    EXPECT_FALSE(w.GTUEnabled);
    EXPECT_FALSE(w.PodTypEnabled);
    EXPECT_EQ(w.CID, QStringLiteral("CID: 5"));
    EXPECT_EQ(w.IDTekst, QStringLiteral("ID: 10"));
    EXPECT_EQ(w.Caption, QStringLiteral("Edycja kartoteki: Cola"));
    EXPECT_EQ(k->Pola.Uwagi, QStringLiteral("Uwaga"));
    // The columns hold scaled figures, each with its own factor: 1250 / 100 gives 12.50, 12345 /
    // 1000 gives 12.345 and 15000 / 10000 gives 1.5000.
    EXPECT_EQ(k->Pola.Marza.toDecimalString(2), QStringLiteral("12.50"));
    EXPECT_EQ(k->Pola.CenaBazowa.toDecimalString(3), QStringLiteral("12.345"));
    EXPECT_EQ(k->Pola.MaksRabat.toDecimalString(4), QStringLiteral("1.5000"));
    // The field is a list position counted from 0 and the column counts from 1, so the stored 3 is
    // shown as 2.
    EXPECT_EQ(k->Pola.PrzelCenyTyp, 2);
    EXPECT_TRUE(k->Pola.GTU[0]);
    EXPECT_FALSE(k->Pola.GTU[1]);
    EXPECT_TRUE(k->Pola.GTU[12]);
    EXPECT_TRUE(k->Pola.Pelnoletnosc);
    EXPECT_TRUE(k->Pola.BlokadaCeny);
    // ASSERT rather than EXPECT, since the next line indexes the second code and must not run on a
    // shorter list.
    ASSERT_EQ(k->KodyKreskowe().size(), 2);
    EXPECT_EQ(k->KodyKreskowe()[1].Ilosc, 6);
}

TEST_F(KartaPozTowTest, PrecisionIsLockedWhileTheItemIsInStock)
{
    exec(QStringLiteral("insert into pozmag (id, poztowid, ilosc, datapowstania, cenasprzedazy) values "
                        "(1, 10, 2, '2026-01-01', 450)"));
    auto k = karta();
    k->SetData(czytaj(10), false, true);
    EXPECT_TRUE(k->Widok().PrecyzjaVisible);
    EXPECT_FALSE(k->Widok().PrecyzjaEnabled);
    EXPECT_EQ(k->Pola.StanAkt, Currency::fromInt(2));
    // The stock row stays and only its quantity drops to 0, so the lock depends on the quantity
    // and not on there being a row. SetData has to run again, because the view is worked out
    // there.
    exec(QStringLiteral("update pozmag set ilosc = 0"));
    k->SetData(czytaj(10), false, true);
    EXPECT_TRUE(k->Widok().PrecyzjaEnabled);
}

TEST_F(KartaPozTowTest, TheFuelsPylonPositionTheLastMatchWinsAndIsSaved)
{
    TRegAccess dserv(std::make_shared<FixedSession>(db()));
    // The key is put under WORKSTATIONS by looking up its parent's id by name, so that
    // SetDefaultPath finds the path.
    exec(QStringLiteral("insert into rejestr (id, parentkeyid, keytype, name, datatype) "
                        "select 0, id, 'K', 'DSERV', 'N' from rejestr where name = 'WORKSTATIONS'"));
    dserv.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\DSERV"), false);
    auto k = karta();
    k->SetRejestrDSERV(&dserv);
    // No Pylon key: the field stays disabled.
    k->SetData(czytaj(12), false, true);
    k->Pokaz();
    EXPECT_FALSE(k->Widok().PylonEnabled);
    // Fuel 12 stands at positions 3 and 7 and the others hold 0. The scan goes on after its first
    // match, so the card shows 7.
    for (int i = 1; i <= 9; ++i)
        ASSERT_TRUE(dserv.WriteInteger(QStringLiteral("Pylon"), QStringLiteral("Poz_%1").arg(i), i == 3 || i == 7 ? 12 : 0));
    k->SetData(czytaj(12), false, true);
    k->Pokaz();
    EXPECT_TRUE(k->Widok().PylonEnabled);
    EXPECT_EQ(k->Pola.Pylon, QStringLiteral("7"));
    // Moving it to 5 frees 7.
    k->Pola.Pylon = QStringLiteral("5");
    ScriptedPrompt p;
    EXPECT_TRUE(k->Zatwierdz());
    EXPECT_EQ(dserv.ReadInteger(QStringLiteral("Pylon"), QStringLiteral("Poz_5"), 0), 12);
    // The default passed is 0 but -1 comes back, so the freed position is overwritten with -1 and
    // not removed or set to 0.
    EXPECT_EQ(dserv.ReadInteger(QStringLiteral("Pylon"), QStringLiteral("Poz_7"), 0), -1);
    // An article has no pylon.
    k->SetData(czytaj(10), false, true);
    k->Pokaz();
    EXPECT_FALSE(k->Widok().PylonEnabled);
}

TEST_F(KartaPozTowTest, ReverseChargeOnlyWithTheRatesNPFAndG)
{
    // Rate 2 carries symbol 128, rate 3 symbol 32 and rate 5 symbol 256; these three may go with
    // reverse charge. Rates 1 and 4, with symbols 1 and 8, are refused.
    struct Case
    {
        qint32 vat;
        bool ok;
    } const cases[] = {{1, false}, {4, false}, {2, true}, {3, true}, {5, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vat);
        auto k = karta();
        k->SetData(czytaj(10), false, true);
        k->Pola.VATID = c.vat;
        k->Pola.OdwrotneObciazenie = true;
        // Messages shown while p exists are collected in its lists instead of waiting for a user,
        // and questions get p.answer.
        ScriptedPrompt p;
        EXPECT_EQ(k->Zatwierdz(), c.ok);
        if (!c.ok) {
            ASSERT_EQ(p.texts.size(), 1);
            EXPECT_EQ(p.texts[0], QStringLiteral("Odwrotne obciążenie może być zaznaczone tylko dla stawki VAT nie podlega F i G !!!"));
            EXPECT_EQ(p.captions[0], QString());
            EXPECT_EQ(p.icons[0], Prompt::Warning);
        } else {
            EXPECT_TRUE(p.texts.isEmpty());
            // Bit 4096 of the options carries the reverse charge. It is tested with a mask because
            // item 10 has other bits set too.
            EXPECT_EQ(k->Rekord().Opcje & 4096, 4096);
        }
    }
}

TEST_F(KartaPozTowTest, RatesSubtypesAndThePackagingRule)
{
    // A packaging with another rate than NP is refused without a message.
    auto k = karta();
    k->SetData(czytaj(11), false, true);
    k->Pola.VATID = 1;
    ScriptedPrompt p;
    EXPECT_FALSE(k->Zatwierdz());
    EXPECT_TRUE(p.texts.isEmpty());
    k->Pola.VATID = 2;
    // A refusal leaves the card usable: after the rate is put right, the same card confirms
    // without a new SetData.
    EXPECT_TRUE(k->Zatwierdz());
    EXPECT_EQ(k->Rekord().SubTypPozTow, 0); // not a rate-128 item's subtype 4

    // An item of rate NP gets subtype 4; "Towar NP" switches the rate to NP.
    k->SetData(czytaj(10), false, true);
    k->Pola.VATID = 2;
    EXPECT_TRUE(k->Zatwierdz());
    // The subtype follows from the rate here, as PodTyp was not touched. The packaging above has
    // the same rate but keeps subtype 0, so the item's kind matters as well.
    EXPECT_EQ(k->Rekord().SubTypPozTow, 4);
    k->SetData(czytaj(10), false, true);
    k->Pola.PodTyp = TPodTyp::TowarNP;
    EXPECT_TRUE(k->Zatwierdz());
    EXPECT_EQ(k->Rekord().VATID, 2);
    // The switched rate is written back to the field too, so the card shows what the record holds.
    EXPECT_EQ(k->Pola.VATID, 2);
    // Without an active NP rate "Towar NP" cannot be confirmed.
    exec(QStringLiteral("update vat set aktywna = 0 where symbol = 128"));
    // Rate 2 was the one row with symbol 128. It still exists but is inactive, and an inactive
    // rate is not taken.
    k->SetData(czytaj(10), false, true);
    k->Pola.PodTyp = TPodTyp::TowarNP;
    EXPECT_FALSE(k->Zatwierdz());
    // p has collected messages since the start of the test, so neither the refusals nor the moves
    // of item 10 to "Towar NP" said anything.
    EXPECT_TRUE(p.texts.isEmpty());
}

TEST_F(KartaPozTowTest, ChangingTheSubtypeAsks)
{
    auto k = karta();
    k->SetData(czytaj(14), false, true);
    EXPECT_EQ(k->Pola.PodTyp, TPodTyp::Prasa);
    EXPECT_TRUE(k->Widok().DniEnabled);
    // Choosing another subtype only adjusts the view, here by disabling the days. The question is
    // left to Zatwierdz.
    k->ZmianaPodTypu(TPodTyp::Brak);
    EXPECT_FALSE(k->Widok().DniEnabled);
    ScriptedPrompt p;
    p.answer = Prompt::No;
    EXPECT_FALSE(k->Zatwierdz());
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Czy chcesz zmienić podtyp pozycji towarowej ?"));
    EXPECT_EQ(p.icons[0], Prompt::Warning);
    // After No the card still holds the new choice, so confirming again asks again, and Yes writes
    // subtype 0.
    p.answer = Prompt::Yes;
    EXPECT_TRUE(k->Zatwierdz());
    EXPECT_EQ(k->Rekord().SubTypPozTow, 0);
}

TEST_F(KartaPozTowTest, TheRecordTakesTheFieldsCappedAndKeepsTheBitsItDoesNotOwn)
{
    auto k = karta();
    k->SetData(czytaj(10), false, true);
    // 302 characters with the spaces. The expected 255 letters N show that the text is trimmed
    // first and cut afterwards; the other way round 253 would be left.
    k->Pola.Nazwa = QStringLiteral("  ") + QString(300, QLatin1Char('N'));
    k->Pola.NazwaSkr = QString(59, QLatin1Char('S'));
    k->Pola.SWW = QString(30, QLatin1Char('7'));
    k->Pola.Indeks = QStringLiteral(" IND10 ");
    // 12.345 times 100 is 1234.5 and is expected as 1235; the base price 1.2345 times 1000 gives
    // the same half. Both go up, where rounding to the even neighbour would give 1234.
    k->Pola.Marza = Currency::fromDecimalString(QStringLiteral("12.345")).value();
    k->Pola.CenaBazowa = Currency::fromDecimalString(QStringLiteral("1.2345")).value();
    k->Pola.MaksRabat = Currency::fromDecimalString(QStringLiteral("0.5")).value();
    // The minus sign is dropped and 3 is stored.
    k->Pola.PrzelCenyIlosc = Currency::fromInt(-3);
    // -1 means that nothing is chosen. The column holds the list position plus one, so this
    // becomes 0.
    k->Pola.PrzelCenyTyp = -1;
    k->Pola.Pelnoletnosc = false;
    k->Pola.Ulubione = true;
    k->Pola.Doladowanie = true;
    // Set against Doladowanie on purpose: the top-up wins and the record still gets an open price.
    k->Pola.OtwartaCena = false;
    // GetData fills in a record read from the table, so the option bits that the card does not own
    // keep the values this record brings.
    db::TRecPozTow r = czytaj(10);
    k->GetData(r);
    EXPECT_EQ(r.Nazwa.text(), QString(255, QLatin1Char('N')));
    EXPECT_EQ(r.NazwaSkr.text(), QString(30, QLatin1Char('S')));
    EXPECT_EQ(r.SWW.text(), QString(15, QLatin1Char('7')));
    EXPECT_EQ(r.IndTow.text(), QStringLiteral("IND10"));
    EXPECT_EQ(r.Marza, 1235);
    EXPECT_EQ(r.Obrot, 1235);
    EXPECT_EQ(r.MaksRabatKwota, Currency::fromInt(5000));
    EXPECT_EQ(r.PrzeliczCenyIloscWopak, Currency::fromInt(3));
    EXPECT_EQ(r.PrzeliczCenyTypJedn, 0);
    EXPECT_EQ(r.OtwartaCena, 1); // a phone top-up is sold at an open price
    // 32, 128, 512 and 1024 as read; 1 cleared, 2 and 64 set.
    EXPECT_EQ(r.Opcje, 32 + 128 + 512 + 1024 + 2 + 64);
    EXPECT_EQ(r.DecNum, 0);
    // The card of an article leaves the sale price as it was read.
    EXPECT_EQ(r.CenaSprzedazy, 450);
}

TEST_F(KartaPozTowTest, AWrongEANIsKeptOnlyAfterYesAndOnlyWhenChecked)
{
    // The third case answers No and still expects the code to be kept: with the check switched off
    // nobody is asked, so the answer plays no part.
    struct Case
    {
        bool sprawdzaj;
        Prompt::StandardButton answer;
        bool asked, kept;
    } const cases[] = {{true, Prompt::Yes, true, true},
                       {true, Prompt::No, true, false},
                       {false, Prompt::No, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sprawdzaj);
        // The first case stores the code. Left in place, it would spoil the row counts of the
        // cases after it.
        exec(QStringLiteral("delete from kodkreskowy where recid = 13"));
        auto k = karta();
        k->SetData(czytaj(13), false, true);
        // Switched on the module after SetData, so DodajKod has to look at the flag when it is
        // called.
        modul->SprawdzajKodEAN = c.sprawdzaj;
        dialog = {{true, QStringLiteral("5900000000011"), 2, false}};
        ScriptedPrompt p;
        p.answer = c.answer;
        k->DodajKod();
        EXPECT_EQ(p.texts.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(p.texts[0], QStringLiteral("Wpisany kod EAN: 5900000000011  nie jest poprawny. Czy zapisać ten kod ?"));
        }
        EXPECT_EQ(k->KodyKreskowe().size(), c.kept ? 1 : 0);
        // The row is in the table straight after DodajKod, without confirming the card, and has
        // the quantity 2 given in the dialog.
        EXPECT_EQ(rows("select count(*) from kodkreskowy where recid = 13 and ilosc = 2"), c.kept ? "1" : "0");
    }
    // A cancelled dialog drops the code.
    auto k = karta();
    k->SetData(czytaj(13), false, true);
    dialog = {{false, QStringLiteral("5900000000103"), 1, true}};
    k->DodajKod();
    EXPECT_EQ(rows("select count(*) from kodkreskowy where kodkresk = '5900000000103'"), "0");
}

TEST_F(KartaPozTowTest, BarcodesOfOtherRecordsAreRefused)
{
    auto k = karta();
    k->SetData(czytaj(13), false, true);
    ScriptedPrompt p;
    // A contractor card's code.
    dialog = {{true, QStringLiteral("KARTA77"), 1, true}};
    k->DodajKod();
    // A code may belong to one record only, whatever table that record is in: the owner here has
    // tableid 1, while goods have 2.
    EXPECT_TRUE(k->KodyKreskowe().isEmpty());
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Podany kod kreskowy już istnieje w systemie! Nie można go ponownie przypisać.!"));

    // Editing: only the quantity changes; another item's code is refused.
    k->SetData(czytaj(10), false, true);
    ASSERT_EQ(k->KodyKreskowe().size(), 2);
    // The captions are cleared along with the texts, so that index 0 of both lists speaks of the
    // next message.
    p.texts.clear();
    p.captions.clear();
    dialog = {{true, QStringLiteral("5900000000010"), 4, true}};
    // The code is the row's own, so it does not count as taken, and the new quantity is stored in
    // the same row.
    k->EdytujKod(0);
    EXPECT_TRUE(p.texts.isEmpty());
    EXPECT_EQ(rows("select ilosc from kodkreskowy where kodkresk = '5900000000010'"), "4");
    dialog = {{true, QStringLiteral("977000000001"), 4, true}};
    k->EdytujKod(0);
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Podany kod kreskowy już istnieje w systemie! Nie można go ponownie przypisać."));
    EXPECT_EQ(p.captions[0], QStringLiteral("Błąd"));
    // The refused edit changed neither the owner nor the quantity of the other item's row, and the
    // row on this card keeps its code.
    EXPECT_EQ(rows("select recid, ilosc from kodkreskowy where kodkresk = '977000000001'"), "14 1");
    EXPECT_EQ(k->KodyKreskowe()[0].KodKresk, QStringLiteral("5900000000010"));
    // Unchanged: nothing happens; a new free code replaces the row's.
    dialog = {{true, QStringLiteral("5900000000010"), 4, true}, {true, QStringLiteral("5900000000034"), 4, true}};
    // Two calls for two scripted answers. The first repeats the code and the quantity 4 stored
    // above, so it changes nothing; the second swaps the code and keeps the quantity.
    k->EdytujKod(0);
    k->EdytujKod(0);
    EXPECT_EQ(rows("select count(*) from kodkreskowy where recid = 10 and kodkresk = '5900000000010'"), "0");
    EXPECT_EQ(rows("select ilosc from kodkreskowy where recid = 10 and kodkresk = '5900000000034'"), "4");
    // Deleting asks nothing.
    p.texts.clear();
    k->UsunKod(0);
    EXPECT_TRUE(p.texts.isEmpty());
    EXPECT_EQ(k->KodyKreskowe().size(), 1);
}

TEST_F(KartaPozTowTest, ACancelledNewItemLeavesNoScratchRows)
{
    // Terminal 4's unsaved item would keep its codes under -4. The row checks that cancelling on
    // terminal 3 clears no more than its own.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values (0, 2, -4, 'INNY', 1, 0)"));
    QStringList log;
    // Has to be registered before the card is built, as the card gets its page from this function
    // while it is being constructed.
    UstawStroneKompletu([&log](QSqlDatabase) { return std::make_unique<FakeStrona>(&log); });
    auto k = karta();
    // The registration is not tied to the card, and the lambda refers to the local log. Left in
    // place, it would be called by cards of later tests when log no longer exists.
    UstawStroneKompletu({});
    k->SetData(nowy(16), true, true);
    dialog = {{true, QStringLiteral("5900000000041"), 1, true}, {true, QStringLiteral("5900000000058"), 1, true}};
    k->DodajKod();
    k->DodajKod();
    EXPECT_EQ(k->KodyKreskowe().size(), 2);
    // The item has no id yet, so both codes wait under -3, the negated terminal number.
    EXPECT_EQ(rows("select count(*) from kodkreskowy where recid = -3"), "2");
    k->Anuluj();
    EXPECT_EQ(rows("select count(*) from kodkreskowy where recid = -3"), "0");
    EXPECT_EQ(rows("select count(*) from kodkreskowy where recid = -4"), "1"); // another workstation's
    // Pokaz was not called on the card, so Zakoncz, passed on by Anuluj, is the page's one entry.
    EXPECT_EQ(log, QStringList{QStringLiteral("Zakoncz")});
}

TEST_F(KartaPozTowTest, TheSetPageIsShownAndWritesTheSetPrice)
{
    // Set 20 consists of item 21 alone, which is a service (kind 8). No component is kept in
    // stock, and so the set has no stock figure.
    exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, typpoztow, vatid, jednsprzedid, grupaid) values "
                        "(20, 1, 'Zestaw', 'IND20', 16, 1, 2, 1), (21, 1, 'Mycie', 'IND21', 8, 1, 2, 1); "
                        "insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene) values "
                        "(0, 20, 21, 1, 5, '1')"));
    QStringList log;
    UstawStroneKompletu([&log](QSqlDatabase s) {
        // Logged when the page is created, which shows that the session handed over is already
        // open.
        log << QStringLiteral("utworzona %1").arg(s.isOpen());
        return std::make_unique<FakeStrona>(&log);
    });
    auto k = karta();
    UstawStroneKompletu({});
    ASSERT_NE(k->StronaKompletu(), nullptr);
    // Only the page of sets was registered, so the page of composed goods is missing and the card
    // has to work without it.
    EXPECT_EQ(k->StronaZlozonego(), nullptr);
    k->SetData(czytaj(20), false, true);
    // A set of services has no stock number: 0, disabled.
    EXPECT_EQ(k->Pola.StanAkt, Currency());
    EXPECT_FALSE(k->Widok().StanAktEnabled);
    k->Pokaz();
    ScriptedPrompt p;
    ASSERT_TRUE(k->Zatwierdz());
    // The price comes from the page: Zatwierdz asks it to complete the record before the record is
    // handed back.
    EXPECT_EQ(k->Rekord().CenaSprzedazy, 1234);
    k->Anuluj();
    // The whole list is compared, so the order counts, and so does the number of calls: one
    // confirmation asks the page for the price once.
    EXPECT_EQ(log, (QStringList{QStringLiteral("utworzona 1"), QStringLiteral("Pokaz 20 0"),
                                QStringLiteral("UzupelnijRekord"), QStringLiteral("Zakoncz")}));
    // An article does not ask the set page.
    log.clear();
    k->SetData(czytaj(10), false, true);
    k->Pokaz();
    k->GetData();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(KartaPozTowTest, TheLeadingCode)
{
    auto k = karta();
    ScriptedPrompt p;
    // A new item takes the row's code without a question.
    k->SetData(nowy(2), true, true);
    dialog = {{true, QStringLiteral("5900000000041"), 1, true}};
    k->DodajKod();
    // The argument is a position in KodyKreskowe, counted from 0, and not the id of a barcode.
    k->UstawKodWiodacyZWiersza(0);
    EXPECT_EQ(k->Pola.KodWiodacy, QStringLiteral("5900000000041"));
    EXPECT_TRUE(p.texts.isEmpty());
    k->Anuluj();

    // An existing item asks.
    k->SetData(czytaj(10), false, true);
    k->UstawKodWiodacyZWiersza(0); // the same code: nothing
    EXPECT_TRUE(p.texts.isEmpty());
    p.answer = Prompt::No;
    // Row 1 holds 5900000000027, which differs from the leading code, so the question comes. After
    // No the field keeps the old code.
    k->UstawKodWiodacyZWiersza(1);
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Czy chcesz zmienić kod wiodący ?"));
    EXPECT_EQ(k->Pola.KodWiodacy, QStringLiteral("5900000000010"));
    p.answer = Prompt::Yes;
    k->UstawKodWiodacyZWiersza(1);
    EXPECT_EQ(k->Pola.KodWiodacy, QStringLiteral("5900000000027"));

    // Clearing asks twice.
    p.texts.clear();
    p.answer = Prompt::Yes;
    k->UsunKodWiodacy();
    // The second question comes only because the first was answered with Yes; p gives the same
    // answer to both.
    EXPECT_EQ(p.texts, (QStringList{QStringLiteral("Czy chcesz usunać kod wiodący ?"),
                                    QStringLiteral("Czy na pewno chcesz usunąć kod wiodący ?")}));
    EXPECT_TRUE(k->Pola.KodWiodacy.isEmpty());

    // At the fuel company's station the decision number comes first.
    ust.RodzajStacji = 0;
    // A new card with its own module is built, so that it works with the station kind set just
    // above.
    auto k0 = karta();
    k0->SetData(czytaj(10), false, true);
    EXPECT_FALSE(k0->Widok().EdytujKodVisible);
    EXPECT_FALSE(k0->Widok().IndeksEnabled);
    EXPECT_FALSE(k0->Widok().UsunKodWiodacyVisible);
    int asked = 0;
    // The first call returns false, as if cancelled, and the second true. A number is filled in
    // both times, so the card must go by the return value and not by the text.
    k0->Dialogi.PodajNrDecyzji = [&asked](QString *nr) {
        *nr = QStringLiteral("D/1");
        return ++asked > 1;
    };
    k0->UstawKodWiodacyZWiersza(1);
    EXPECT_EQ(k0->Pola.KodWiodacy, QStringLiteral("5900000000010"));
    // p still answers Yes, so a question after the decision number would not hold the change back.
    k0->UstawKodWiodacyZWiersza(1);
    EXPECT_EQ(k0->Pola.KodWiodacy, QStringLiteral("5900000000027"));
}

TEST_F(KartaPozTowTest, PackagingLinksAndTheDisposableOption)
{
    // Each kind of packaging has its own switch, and here both are on.
    TUstawieniaKarty u;
    u.Opakowania = true;
    u.OpakowaniaJednorazowe = true;
    auto k = karta(u);
    k->SetData(czytaj(10), false, true);
    EXPECT_TRUE(k->Widok().OpakowanieVisible);
    EXPECT_TRUE(k->Widok().JednorazoweRowVisible);
    QList<TParametryWybPozTow> asked;
    qint32 answer = 11;
    // Records the parameters of each call and returns answer, which is captured by reference:
    // changing the variable between calls changes the item chosen.
    k->Dialogi.WybierzPozTow = [&](const TParametryWybPozTow &p, qint32, qint32 *id, QString *nazwa) {
        asked << p;
        *id = answer;
        *nazwa = QStringLiteral("wybrany");
        return true;
    };
    k->WybierzOpakowanie();
    ASSERT_EQ(asked.size(), 1);
    // The chooser is limited to packagings. For the disposable one below the Jednorazowe parameter
    // is set instead.
    EXPECT_TRUE(asked[0].Opakowania);
    EXPECT_FALSE(asked[0].Artykuly);
    EXPECT_EQ(k->OpakowanieZwrotneID(), 11);
    answer = 13;
    k->Pola.Jednorazowe = true;
    k->WybierzJednorazowe();
    EXPECT_TRUE(asked[1].Jednorazowe);
    EXPECT_EQ(k->JednorazoweId(), 13);
    EXPECT_FALSE(k->Pola.Jednorazowe); // an item with a disposable packaging is not one
    answer = 10; // itself: ignored
    k->WybierzJednorazowe();
    EXPECT_EQ(k->JednorazoweId(), 13);

    // Choosing only changed the card; the links are written here, with the item's id passed in, so
    // that it can also be done for an item which has just been saved.
    k->ZapiszOpakowanieId(10, 11);
    k->ZapiszJednorazoweId(10, 13);
    // A link is a component row of quantity 1 at price 0. The two rows differ in none of these
    // columns but komponentid.
    EXPECT_EQ(rows("select komponentid, ilosc, cenasprz, wymuscene, centralaid from defpoztow where poztowid = 10 order by komponentid"),
              "11 1.0000 0.0000 0 0 | 13 1.0000 0.0000 0 0");
    // Read back on the card; changed in place; deleted with 0.
    k->SetData(czytaj(10), false, true);
    EXPECT_EQ(k->OpakowanieZwrotneID(), 11);
    EXPECT_EQ(k->JednorazoweId(), 13);
    exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow, opcje) values (15, 1, 'Butelka', 32, 0)"));
    k->ZapiszOpakowanieId(10, 15);
    k->ZapiszJednorazoweId(10, 0);
    // Packaging 15 took the place of 11 in its own row and the 0 removed the link to 13, so one
    // row is left.
    EXPECT_EQ(rows("select komponentid from defpoztow where poztowid = 10"), "15");

    // A failed store is cancelled and raised.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as $$ begin raise exception 'odmowa'; end $$; "
                        "create trigger odmowa before update on defpoztow for each row execute function odmowa()"));
    // The trigger fires on update only, so the exception also shows that an existing link is
    // changed by an update and not by a delete and an insert.
    EXPECT_THROW(k->ZapiszOpakowanieId(10, 11), db::DbException);
    // Besides the unchanged link this shows that the session still works: in PostgreSQL a
    // transaction left in its failed state would refuse the query.
    EXPECT_EQ(rows("select komponentid from defpoztow where poztowid = 10"), "15");
}

TEST_F(KartaPozTowTest, UntickingTheDisposableOptionOfAnItemInUseAsks)
{
    TUstawieniaKarty u;
    u.OpakowaniaJednorazowe = true;
    auto k = karta(u);
    // Used by no item: nothing asked.
    k->SetData(czytaj(13), false, true);
    EXPECT_TRUE(k->Pola.Jednorazowe);
    ScriptedPrompt p;
    // Called in place of a click on the option: it decides whether to ask and sets
    // Pola.Jednorazowe itself.
    k->UstawOpcjeJednorazowe(false);
    EXPECT_TRUE(p.texts.isEmpty());
    EXPECT_FALSE(k->Pola.Jednorazowe);

    // Items 10 and 14 now both use item 13 as a component, so a Yes has to remove two rows.
    exec(QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene, centralaid) "
                        "values (0, 10, 13, 1, 0, '0', 0), (0, 14, 13, 1, 0, '0', 0)"));
    k->SetData(czytaj(13), false, true);
    p.answer = Prompt::No;
    k->UstawOpcjeJednorazowe(false);
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Opakowanie jednorazowe jest przypisane do towarów. Czy chcesz usunąć opakowanie "
                                         "jednorazowe Torba ze wszystkich towarów, do których jest przypisane?"));
    EXPECT_TRUE(k->Pola.Jednorazowe); // ticked again
    EXPECT_EQ(rows("select count(*) from defpoztow where komponentid = 13"), "2");
    p.answer = Prompt::Yes;
    k->UstawOpcjeJednorazowe(false);
    EXPECT_FALSE(k->Pola.Jednorazowe);
    // The links are gone as soon as the question is answered, without waiting for the card to be
    // confirmed.
    EXPECT_EQ(rows("select count(*) from defpoztow where komponentid = 13"), "0");
}

TEST_F(KartaPozTowTest, NotesAndGroupsAfterTheSave)
{
    auto k = karta();
    k->SetData(czytaj(10), false, true);
    EXPECT_TRUE(k->ZapiszUwagi(10, QStringLiteral("  nowa  ")));
    // The first call had to insert the row and this one finds it there. The single value read back
    // shows that it was replaced and not doubled.
    EXPECT_TRUE(k->ZapiszUwagi(10, QStringLiteral("druga")));
    EXPECT_EQ(rows("select memo from dodpoztow where id = 10"), "druga");

    // A failed note save is told; the item stays as saved.
    exec(QStringLiteral("alter table dodpoztow add constraint memo_bez_zla check (memo <> 'zle')"));
    ScriptedPrompt p;
    // Reported by a message and a false result. A failed packaging link, in contrast, is raised as
    // an exception.
    EXPECT_FALSE(k->ZapiszUwagi(10, QStringLiteral("zle")));
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.captions[0], QStringLiteral("Błąd"));
    EXPECT_EQ(rows("select memo from dodpoztow where id = 10"), "druga");
    EXPECT_EQ(rows("select nazwa from poztow where id = 10"), "Cola");

    // A saved item always has its GTU row; groups 14 to 20 stay.
    k->ZapiszGTU(10);
    // A missing row would give no figure at all, and a null in one of the columns would make the
    // sum null. So 0 proves that the row is there and the groups are filled with zeros.
    EXPECT_EQ(rows("select gtu1 + gtu2 + gtu13 from gtu where poztowid = 10"), "0");
    exec(QStringLiteral("update gtu set gtu14 = 1, gtu20 = 1 where poztowid = 10"));
    k->SetData(czytaj(10), false, true);
    // The array counts from 0, so this ticks group 2.
    k->Pola.GTU[1] = true;
    k->ZapiszGTU(10);
    EXPECT_EQ(rows("select gtu1, gtu2, gtu14, gtu20 from gtu where poztowid = 10"), "0 1 1 1");
}

TEST_F(KartaPozTowTest, EditingReactions)
{
    TUstawieniaKarty u;
    u.KopiujNazwaSkrDoNazwa = true;
    u.DomyslnaWartoscBonu = Currency::fromInt(15);
    auto k = karta(u);
    k->SetData(czytaj(10), false, true);
    // With KopiujNazwaSkrDoNazwa set, the short name overwrites the full one, and the caption
    // follows the full name.
    k->ZmianaNazwySkr(QStringLiteral("Pepsi"));
    EXPECT_EQ(k->Pola.Nazwa, QStringLiteral("Pepsi"));
    EXPECT_EQ(k->Widok().Caption, QStringLiteral("Edycja kartoteki: Pepsi"));
    // The unit dependency decides the purchase unit.
    ASSERT_EQ(k->Zaleznosci().size(), 1);
    // Dependency 10 is sold in unit 2 and bought in unit 1, so the purchase unit becomes 1. With
    // 0, no dependency, the purchase unit is the sale unit again.
    k->ZmianaZaleznosci(10);
    EXPECT_EQ(k->Pola.JedZakID, 1);
    k->ZmianaZaleznosci(0);
    EXPECT_EQ(k->Pola.JedZakID, 2);
    k->ZmianaZaleznosci(10);
    // Dependencies belong to a sale unit. Unit 1 has none, so the list is emptied, the chosen one
    // is reset to 0 and the purchase unit follows the new sale unit.
    k->ZmianaJedSprz(1);
    EXPECT_EQ(k->Pola.ZalID, 0);
    EXPECT_EQ(k->Pola.JedZakID, 1);
    EXPECT_TRUE(k->Zaleznosci().isEmpty());
    // Another department clears the group.
    k->Pola.DzialID = 1;
    k->Pola.GrupaID = 5;
    // Choosing the same department again must not lose the group; only a real change clears it.
    k->UstawDzial(1);
    EXPECT_EQ(k->Pola.GrupaID, 5);
    k->UstawDzial(2);
    EXPECT_EQ(k->Pola.GrupaID, 0);
    k->UstawWinieteDomyslna();
    EXPECT_EQ(k->Pola.BonWartosc, Currency::fromInt(15));
}

TEST_F(KartaPozTowTest, HistoryPagesUseTheirPeriods)
{
    // PZ/1 is dated 18:00 on the last day of the period, later than the clock's 10:00, and PZ/0
    // lies before the period starts. The issues are one sale at 450 and one document at 900, in
    // different tables.
    exec(QStringLiteral(
        "insert into nagldokprzych (id, nrdok, typdok, data) values (100, 'PZ/1', 5, '2026-12-17 18:00'), "
        "(101, 'PZ/0', 5, '2026-11-01'); "
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz, zakupnetto) values (200, 100, 10, 1, 2), "
        "(201, 101, 10, 1, 2); "
        "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc, cenajedn) values "
        "(700, 55, 10, '2026-12-17 12:00', 12, 2, 450); "
        "insert into nagldokrozch (id, typdok, nrdok, data, typtransakcji) values (500, 3, 'WZ/1', '2026-12-16', 'W'); "
        "insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, cenajed, kwota) values (600, 500, 10, 1, 900, 900)"));
    auto k = karta();
    k->SetData(czytaj(10), false, true);
    EXPECT_EQ(k->PrzychOd, QDate(2026, 11, 17));
    EXPECT_EQ(k->PrzychDo, QDate(2026, 12, 17));
    // SetData only sets the period. The rows are read when the page is opened.
    EXPECT_FALSE(k->PrzychActive());
    k->OtworzPrzychody();
    EXPECT_TRUE(k->PrzychActive());
    ASSERT_EQ(k->Przychody().size(), 1); // today's evening counts
    EXPECT_EQ(k->Przychody()[0].Numer, QStringLiteral("PZ/1"));
    k->OtworzRozchody();
    // The page joins both sources: sale 55 from poztrsprz and WZ/1 from the issue documents.
    EXPECT_EQ(k->Rozchody().size(), 2);
    k->RozchTyp = 4; // "WZ"
    k->OtworzRozchody();
    ASSERT_EQ(k->Rozchody().size(), 1);
    EXPECT_EQ(k->Rozchody()[0].Numer, QStringLiteral("WZ/1"));
    k->RozchTyp = 0;
    k->RozchSortowanie = 1; // highest price first
    k->OtworzRozchody();
    // 900 comes before 450. WZ/1 is a day older than the sale, so with the newest first it would
    // stand second.
    EXPECT_EQ(k->Rozchody()[0].Numer, QStringLiteral("WZ/1"));
}

TEST_F(KartaPozTowTest, ConfirmingRunsTheChecksAndShowsTheIndex)
{
    auto k = karta();
    k->SetData(nowy(2), true, true);
    ScriptedPrompt p;
    EXPECT_FALSE(k->Zatwierdz());
    // One message, although the new item brought nothing but its kind and active flag: the name is
    // checked and confirming stops there.
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Zła nazwa artykułu lub artykuł o takiej nazwie już istnieje"));
    k->Pola.Nazwa = QStringLiteral("Woda");
    k->Pola.GrupaID = 1;
    k->Pola.Indeks = QStringLiteral(" IND30 ");
    EXPECT_TRUE(k->Zatwierdz());
    // The trimmed index goes back into the field as well as into the record.
    EXPECT_EQ(k->Pola.Indeks, QStringLiteral("IND30"));
    // Unit and rate were not entered in this test; they are the defaults that SetData gave the new
    // item.
    EXPECT_EQ(k->Rekord().JednSprzedID, 2);
    EXPECT_EQ(k->Rekord().VATID, 1);
}

TEST_F(KartaPozTowTest, SettingsFromTheStationVariablesAndTheGlobalSettings)
{
    TStationVars vars;
    vars.TerminalID = 7;
    vars.Rodzaj = 1;
    vars.KodKreskWymagany = false;
    vars.OgraniczenieDostepuDoDokumentow = true;
    vars.DostepDoDokumentowOdDaty = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    // Without the global settings: the defaults.
    TUstawieniaPozTow u = CzytajUstawieniaPozTow(vars);
    EXPECT_EQ(u.TerminalID, 7);
    EXPECT_EQ(u.RodzajStacji, 1);
    EXPECT_FALSE(u.KodKreskWymagany);
    EXPECT_TRUE(u.SprawdzajKodEAN);
    EXPECT_FALSE(u.DoladowaniaTelPrzezTerminal);

    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    // The ownership of the settings moves to the global holder in the next step. This plain
    // pointer serves for the writes below and must not be used once the holder is emptied.
    TRegAccess *g = reg.get();
    SetGlobalRegAccess(std::move(reg));
    g->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("SprawdzajKodEAN"), false);
    g->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("DoladowaniaTelPrzezTerminal"), true);
    g->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Opakowania"), true);
    g->WriteBool(QStringLiteral("DoCentrali"), QStringLiteral("Centrala"), true);
    g->WriteInteger(QStringLiteral("Myjnia"), QStringLiteral("domyslnaWartoscBonu"), 25);
    // Read again while the global settings are in place; the first u holds the defaults.
    u = CzytajUstawieniaPozTow(vars);
    TRecUzytkownikDesc user;
    user.ID = 42;
    SetUzytkownikDesc(user);
    const TUstawieniaKarty k = CzytajUstawieniaKarty(&vars);
    // The user and the settings are global, so both are taken away before the checks and no later
    // test sees them. The values already read into u and k stay.
    ClearUzytkownikDesc();
    SetGlobalRegAccess(nullptr);
    EXPECT_EQ(k.UzytkownikID, 42);
    EXPECT_FALSE(u.SprawdzajKodEAN);
    EXPECT_TRUE(u.DoladowaniaTelPrzezTerminal);
    EXPECT_TRUE(k.Opakowania);
    EXPECT_FALSE(k.CentralaCennik); // both switches are needed
    EXPECT_EQ(k.DomyslnaWartoscBonu, Currency::fromInt(25));
    ASSERT_TRUE(k.DostepDoDokumentowOdDaty.has_value());

    // The access limit holds the history periods back.
    ust = u;
    auto karta2 = karta(k);
    // A month back from 17 December would be 17 November, before the access limit, so the period
    // starts on 1 December instead.
    EXPECT_EQ(karta2->PrzychOd, QDate(2026, 12, 1));
    EXPECT_EQ(karta2->MinimalnaData(), QDate(2026, 12, 1));
    // The user who saves is written into the record.
    karta2->SetData(czytaj(10), false, true);
    EXPECT_EQ(karta2->GetData().UzytkownikId, 42);
    // A service may be a phone top-up when those go through the terminal.
    karta2->SetData(nowy(8), true, true);
    // Only the kind differs from the check that follows: with the same settings the option is open
    // for a service (8) and closed for an article (2).
    EXPECT_TRUE(karta2->Widok().DoladowanieEnabled);
    karta2->SetData(nowy(2), true, true);
    EXPECT_FALSE(karta2->Widok().DoladowanieEnabled);
}
