/*
 * Runs the tank and warehouse operations against a test database, with callbacks in place of
 * windows, and reads the tables back with rows(). In MagZbiorTest the editor hook takes the next
 * step from a queue, lets it change the record and accepts; an empty queue cancels, which ends the
 * reopening after a failed check. The fixture makes its own tank through NowyZbiornik(), so its
 * tests all depend on that path. ScriptedPrompt gives the set answer and collects the texts, which
 * tests clear before the part they check. TabLitrImportTest passes files through the litre table
 * of tank 5, with a row of tank 6 that must stay.
 */
#include "devices/forecourt/tanks/magzbioroperacje.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "core/ui/scriptedprompt.h"

#include <QFile>
#include <QTemporaryDir>

#include <deque>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

// Tank levels and lot quantities are kept in hundredths of a litre: litres(500) is 50000.
Currency litres(qint64 l) { return Currency::fromInt(l * 100); }

// A station with two fuels, a tank "Z-12" of ON fed to two hoses of a
// dispenser, a back store; the editor answers from a script, then cancels.
class MagZbiorTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        on = test::addGoods(db(), {.Nazwa = "ON", .CenaSprzedazy = 629, .TypPozTow = 1}).ID;
        pb = test::addGoods(db(), {.Nazwa = "PB95", .CenaSprzedazy = 599, .TypPozTow = 1}).ID;
        // Warehouse 1 is never listed.
        exec(QStringLiteral("insert into magazyny (id, nazwa, nr, symbol, typ) values (1, 'Główny', '1', 'G', 2)"));
        // Moves the sequence past the fixed ids 1 and 50, so that warehouses made by the
        // operations, from 101 on, cannot collide with them.
        exec(QStringLiteral("select setval('seq_magazyny', 100)"));
        dm = std::make_unique<TdmMagZb>(db());
        ops = std::make_unique<TMagZbiorOperacje>(*dm);
        ops->Edytor = [this](TMagZbEdycja &e) {
            // Stored before the step runs, so seen holds what the editor was opened with, not what
            // was entered in it.
            seen.push_back(e);
            // An empty queue means cancel. Without it an operation that reopens the editor after a
            // failed check would never end.
            if (script.empty())
                return false;
            auto step = script.front();
            script.pop_front();
            step(e);
            return true;
        };
        // The density of 700 is entered on purpose: the first test expects 820 in the table.
        script.push_back([this](TMagZbEdycja &e) { fill(e, "Z-12", "ZB1", "Zbiornik ON"); e.Zb.PozTowID = on; e.Zb.Gestosc = 700; });
        ASSERT_TRUE(ops->NowyZbiornik());
        // The operation hands back no id here, so both ids are looked up, first by the number
        // entered and then through the warehouse.
        magId = QString::fromStdString(rows("select id from magazyny where nr = 'Z-12'")).toInt();
        tankId = QString::fromStdString(rows(QStringLiteral("select id from zbiornik where magazynid = %1").arg(magId))).toInt();
        exec(QStringLiteral("insert into dispdesc (id, userdispid) values (7, 1)"));
        // Hoses 1 and 3 are joined to the tank and hose 2 is left out, so a fuel change can be
        // seen to pass over it.
        exec(QStringLiteral("insert into polzbdisp (id, idzb, iddisp, idwaz) values (0, %1, 7, 1), (0, %1, 7, 3)").arg(tankId));
        exec(QStringLiteral("insert into magazyny (id, nazwa, nr, symbol, typ) values (50, 'Zaplecze', '2', 'ZAP', 2)"));
        // Yes holds for the questions of each test until the test changes it.
        prompts.answer = Prompt::Yes;
    }
    static void fill(TMagZbEdycja &e, const char *nr, const char *symbol, const char *nazwa)
    {
        e.Mag.Nr = nr;
        e.Mag.Symbol = symbol;
        e.Mag.Nazwa = nazwa;
    }
    // Reads the warehouse anew on each call, so an edit starts from what is stored and not from an
    // earlier refused attempt.
    db::TRecMagazyny tank()
    {
        db::TRecMagazyny m;
        EXPECT_TRUE(dm->CzytajMagazyn(magId, m));
        return m;
    }

    test::ScriptedPrompt prompts;
    std::unique_ptr<TdmMagZb> dm;
    std::unique_ptr<TMagZbiorOperacje> ops;
    std::deque<std::function<void(TMagZbEdycja &)>> script;
    std::vector<TMagZbEdycja> seen;
    qint32 on = 0, pb = 0, magId = 0, tankId = 0;
};

TEST_F(MagZbiorTest, ANewTankHasDensity820AndAProbeRowNumberedByItsDigits)
{
    // The fuel is compared inside the query because its id is generated; the result then reads
    // true whatever the id is.
    EXPECT_EQ(rows("select m.typ, z.aktywny, z.gestosc, z.poztowid = " + QString::number(on) + " from magazyny m "
                   "join zbiornik z on z.magazynid = m.id where m.nr = 'Z-12'"),
              "1 1 820 true");
    // The probe number 12 comes from the digits of "Z-12".
    EXPECT_EQ(rows(QStringLiteral("select sondanr, param4 from sonda where zbiornikid = %1").arg(tankId)), "12 0");
    const auto list = dm->ListaMagazynow();
    // The tank and the back store; warehouse 1 is left out. The back store's number "2" comes
    // before "Z-12".
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Mag.Nr.text(), QStringLiteral("2"));
    EXPECT_EQ(list[1].Pojemnosc, Currency());
    EXPECT_TRUE(list[1].Sonda); // PARAM4 0: a probe counts as connected
}

TEST_F(MagZbiorTest, NewTankChecksReopenTheEditorWithTheValuesEntered)
{
    // SetUp has already opened the editor once for its own tank.
    seen.clear();
    // The first step leaves the symbol empty and gets the first message. The second adds it but
    // still has no fuel and gets the second. The third opening finds the queue empty and cancels,
    // so there are three openings, two messages and no row.
    script.push_back([](TMagZbEdycja &e) { fill(e, "Z-13", "", "Zb"); });
    script.push_back([](TMagZbEdycja &e) { e.Mag.Symbol = "ZB2"; });
    ops->NowyZbiornik();
    EXPECT_EQ(prompts.texts, (QStringList{"Nazwa, Symbol i Nr muszą być podane", "Musisz określić paliwo w zbiorniku"}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].Mag.Symbol.text(), QStringLiteral("ZB2"));
    EXPECT_EQ(rows("select count(*) from magazyny where nr = 'Z-13'"), "0");
}

TEST_F(MagZbiorTest, TankEditChecks)
{
    exec(QStringLiteral("insert into naglrapd5 (id, typrap, datado) values (1, 1, '2024-03-01 22:00')"));
    // The cases run in order on the same tank, so the values accepted in the second are still
    // stored when the third is refused.
    struct Case
    {
        const char *why;
        std::function<void(TMagZbEdycja &)> edit;
        const char *message; // empty: accepted
    } cases[] = {
        {"minimum above the alarm level", [](TMagZbEdycja &e) { e.Zb.StanMin = litres(500); e.Zb.StanAlarm = 40000; },
         "Stan alarmowy nie może być mniejszy od stanu minimalnego. Wartość \"0\" jest akceptowana."},
        {"no alarm level", [](TMagZbEdycja &e) { e.Zb.StanMin = litres(500); e.Zb.StanAlarm = 0; }, ""},
        {"no fuel", [](TMagZbEdycja &e) { e.Zb.PozTowID = 0; }, "Musisz określić paliwo w zbiorniku"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompts.texts.clear();
        script.push_back(c.edit);
        // After a refusal the editor opens again, finds no further step and cancels, which makes
        // the result false.
        const bool ok = ops->EdytujMagazyn(tank());
        EXPECT_EQ(ok, *c.message == 0);
        // value(0) gives an empty string when nothing was asked, which matches the empty message
        // of an accepted case.
        EXPECT_EQ(prompts.texts.value(0), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(rows(QStringLiteral("select stanmin, stanalarm from zbiornik where id = %1").arg(tankId)), "50000.0000 0");
}

// Goes through the conditions one at a time: fuel in the tank, then an empty tank with a later
// sale, then neither. Each refusal has its own message, which tells which check stopped it.
TEST_F(MagZbiorTest, AFuelChangeNeedsAnEmptyTankAndNoMovementAfterTheDailyReport)
{
    exec(QStringLiteral("insert into naglrapd5 (id, typrap, datado) values (1, 1, '2024-03-01 22:00')"));
    auto change = [&] {
        prompts.texts.clear();
        script.push_back([&](TMagZbEdycja &e) { e.Zb.PozTowID = pb; });
        return ops->EdytujMagazyn(tank());
    };
    const db::TRecPozMag lot = test::addBatch(db(), {.PozTowId = on, .Ilosc = litres(5), .MagazynId = magId});
    EXPECT_FALSE(change());
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Aby zmienić paliwo, musisz najpierw opróżnić zbiornik"));

    // The lot row stays with a quantity of 0, so an empty tank means no quantity left, not the
    // absence of lots.
    exec(QStringLiteral("update pozmag set ilosc = 0 where id = %1").arg(lot.ID));
    // Ten hours after the report's end at 22:00 on 1 March, so this sale blocks the change.
    exec(QStringLiteral("insert into poztrsprz (id, poztowid, data, typdok) values (1, %1, '2024-03-02 08:00', 12)").arg(on));
    EXPECT_FALSE(change());
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Możesz zmienic paliwo w zbiorniku tylko gdy po raporcie dobowym D5 "
                                                     "nie było transakcji z nim związanych"));

    // Now an hour before the report's end, so the sale no longer counts.
    exec(QStringLiteral("update poztrsprz set data = '2024-03-01 21:00'"));
    // Points the tank at its old lot, so that the 0 expected after the change proves the link was
    // cleared.
    exec(QStringLiteral("update zbiornik set pozmagid = %1 where id = %2").arg(lot.ID).arg(tankId));
    EXPECT_TRUE(change());
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join('|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select poztowid = %1, pozmagid from zbiornik where id = %2").arg(pb).arg(tankId)), "true 0");
    // The new fuel and its price of 599 reach hoses 1 and 3, which this tank feeds; hose 2 keeps
    // 0.
    EXPECT_EQ(rows(QStringLiteral("select paliwo1 = %1, cena1, paliwo3 = %1, cena3, paliwo2 from dispdesc").arg(pb)),
              "true 599 true 599 0");
}

TEST_F(MagZbiorTest, OneShelfAndABackStoreKeepsItsKind)
{
    // The step sets no kind, so the 4 found in the table comes from NowyMagazyn itself.
    script.push_back([](TMagZbEdycja &e) { fill(e, "4", "POL", "Półka"); });
    ASSERT_TRUE(ops->NowyMagazyn());
    EXPECT_EQ(rows("select typ from magazyny where nr = '4'"), "4");
    script.push_back([](TMagZbEdycja &e) { fill(e, "5", "POL2", "Druga"); });
    EXPECT_FALSE(ops->NowyMagazyn());
    EXPECT_EQ(prompts.texts, QStringList{"Może być tylko jeden magazyn typu Półka"});

    db::TRecMagazyny back;
    ASSERT_TRUE(dm->CzytajMagazyn(50, back));
    // The step also asks for the shelf kind. The name is saved, but the stored kind 2 stays, so an
    // edit cannot turn a back store into a shelf.
    script.push_back([](TMagZbEdycja &e) { e.Mag.Nazwa = "Zaplecze 2"; e.Mag.Typ = kMagPolka; });
    EXPECT_TRUE(ops->EdytujMagazyn(back));
    EXPECT_EQ(rows("select nazwa, typ from magazyny where id = 50"), "Zaplecze 2 2");
}

TEST_F(MagZbiorTest, DeletingATankTakesItsRowsAndAWarehouseWithReceiptsStays)
{
    // One row belongs to the tank and one to tank 999, which must be the single row left after the
    // deletion.
    exec(QStringLiteral("insert into tablitr (id, idzb, wysokosc, objetosc) values (0, %1, 0, 0), (0, 999, 1, 1)").arg(tankId));
    // A receipt blocks the deletion even when its quantity is 0; what counts is that a lot exists.
    test::addBatch(db(), {.PozTowId = on, .Ilosc = litres(0), .MagazynId = 50});
    EXPECT_FALSE(ops->UsunMagazyn(50, kMagZaplecze));
    EXPECT_EQ(prompts.texts, QStringList{"Nie można usunać magazynu, ponieważ były przyjęcia na ten magazyn"});
    EXPECT_EQ(rows("select count(*) from magazyny where id = 50"), "1");

    EXPECT_TRUE(ops->UsunMagazyn(magId, kMagZbiornik));
    EXPECT_EQ(rows(QStringLiteral("select (select count(*) from magazyny where id = %1), (select count(*) from zbiornik), "
                                  "(select count(*) from sonda), (select count(*) from tablitr)").arg(magId)),
              "0 0 0 1");
}

TEST_F(MagZbiorTest, AFailedWriteRollsBackAndShowsTheError)
{
    // A way to make the tank's write fail: 2000000 litres is 200000000 hundredths, above the
    // limit. The name is changed in the same edit and must stay as it was, so the two tables are
    // saved together or not at all.
    exec(QStringLiteral("alter table zbiornik add constraint zb_max check (stanmax < 100000000)"));
    script.push_back([](TMagZbEdycja &e) { e.Mag.Nazwa = "Nowa nazwa"; e.Zb.StanMax = litres(2000000); });
    EXPECT_FALSE(ops->EdytujMagazyn(tank()));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("zb_max"))) << prompts.texts[0].toStdString();
    EXPECT_EQ(rows(QStringLiteral("select nazwa from magazyny where id = %1").arg(magId)), "Zbiornik ON");
}

TEST_F(MagZbiorTest, LitreRowsAreProposedTenMillimetresApart)
{
    std::vector<std::pair<qint32, qint32>> proposed;
    int n = 0;
    // The callback gets the proposed height and volume by reference, keeps the height and enters a
    // volume. Its fourth call cancels, which leaves three rows.
    ops->EdytorWiersza = [&](qint32 &h, qint32 &v) {
        proposed.emplace_back(h, v);
        if (++n > 3)
            return false;
        v = 1000 * n;
        return true;
    };
    EXPECT_EQ(ops->NoweWierszeTabLitr(tankId), 3);
    // Heights are in hundredths of a millimetre, so each step of 1000 is 10 mm. The proposed
    // volume is the one just entered: after 0 and 1000 come 1000 and 1000.
    EXPECT_EQ(proposed, (std::vector<std::pair<qint32, qint32>>{{0, 0}, {1000, 1000}, {2000, 2000}, {3000, 3000}}));
    EXPECT_EQ(rows(QStringLiteral("select wysokosc, objetosc from tablitr where idzb = %1 order by wysokosc").arg(tankId)),
              "0 1000 | 1000 2000 | 2000 3000");
    const QString first = QString::fromStdString(rows(QStringLiteral("select min(id) from tablitr")));
    prompts.answer = Prompt::No;
    EXPECT_FALSE(ops->UsunWierszTabLitr(first.toInt()));
    // The deletion question preselects No, so a hasty Enter keeps the row.
    EXPECT_EQ(prompts.defaults.value(0), Prompt::No);
    prompts.answer = Prompt::Yes;
    EXPECT_TRUE(ops->UsunWierszTabLitr(first.toInt()));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from tablitr")), "2");
}

} // namespace

namespace {

// The files are written into a folder of the test's own, which QTemporaryDir removes at the end.
class TabLitrImportTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        dm = std::make_unique<TdmMagZb>(db());
        ops = std::make_unique<TMagZbiorOperacje>(*dm);
        // Two rows of tank 5, which the imports replace or must leave as they are, and one of tank
        // 6, which they must not touch.
        exec(QStringLiteral("insert into tablitr (id, idzb, wysokosc, objetosc) values (0, 5, 1, 1), (0, 5, 2, 2), (0, 6, 3, 3)"));
        prompts.answer = Prompt::Yes;
    }
    // Opened without text mode, so the CrLf bytes are written as given. The file is closed when f
    // goes out of scope, before the import reads it.
    QString file(const char *name, const QByteArray &bytes)
    {
        const QString p = dir.filePath(QString::fromLatin1(name));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    QTemporaryDir dir;
    test::ScriptedPrompt prompts;
    std::unique_ptr<TdmMagZb> dm;
    std::unique_ptr<TMagZbiorOperacje> ops;
};

TEST_F(TabLitrImportTest, CsvReplacesTheTanksRowsAfterTheQuestion)
{
    // The importer cuts the separator down to ";" and writes it back through the reference.
    QString sep = QStringLiteral(" ;x ");
    ASSERT_TRUE(ops->ImportCsv(5, sep, file("t.csv", "0;0\r\n14360;64980\r\n18670;93970\r\n")));
    EXPECT_EQ(sep, QStringLiteral(";"));
    EXPECT_EQ(prompts.texts, QStringList{"Czy zaimportować tablice "});
    EXPECT_EQ(prompts.captions, QStringList{"Import danych"});
    // The CSV numbers go into the table as they are, already in hundredths. The row of tank 6
    // comes first because it is older than the imported ones.
    EXPECT_EQ(rows("select idzb, wysokosc, objetosc from tablitr order by id"),
              "6 3 3 | 5 0 0 | 5 14360 64980 | 5 18670 93970");
}

TEST_F(TabLitrImportTest, AFileThatFailsChangesNoRow)
{
    // The first two files are refused before the question, the other two after the answer Yes,
    // when the numbers are converted. CSV takes whole numbers, so 143.6 fails.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool txt;
        QStringList texts;
    } cases[] = {
        {"a.csv", "0 0\r\n14360 64980\r\n", false, {"Brak seperatora w pliku."}},
        {"b.csv", "1;2\r\n", false, {"Plik jest pusty."}},
        {"c.csv", "143.6;649.8\r\n", false,
         {"Czy zaimportować tablice ", "Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę."}},
        {"d.txt", "143,60   649,80\r\n", true,
         {"Czy zaimportować tablice ", "Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.texts.clear();
        // Set again for each case, since ImportCsv can write to it.
        QString sep = QStringLiteral(";");
        const QString path = file(c.name, c.bytes);
        EXPECT_FALSE(c.txt ? ops->ImportTxt(5, path) : ops->ImportCsv(5, sep, path));
        EXPECT_EQ(prompts.texts, c.texts);
        EXPECT_EQ(rows("select wysokosc from tablitr where idzb = 5 order by id"), "1 | 2");
    }
    prompts.texts.clear();
    prompts.answer = Prompt::No;
    EXPECT_FALSE(ops->ImportTxt(5, file("e.txt", "143.60  649.80\r\n")));
    EXPECT_EQ(rows("select wysokosc from tablitr where idzb = 5 order by id"), "1 | 2");

    prompts.answer = Prompt::Yes;
    prompts.texts.clear();
    // Text files hold decimals: 1,00 is stored as 100 and fits, while 2000,00 becomes 200000 and
    // breaks the limit. The import thus fails on its second row, and the old rows must still be
    // there.
    exec(QStringLiteral("alter table tablitr add constraint tl_small check (objetosc < 100000)"));
    EXPECT_FALSE(ops->ImportTxt(5, file("f.txt", "1,00 1,00\r\n2,00 2000,00\r\n")));
    // The question and then the database error; the earlier cases stopped at the conversion and
    // never got this far.
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_TRUE(prompts.texts[1].startsWith(QStringLiteral("Import: "))) << prompts.texts[1].toStdString();
    EXPECT_EQ(rows("select wysokosc from tablitr where idzb = 5 order by id"), "1 | 2");
}

TEST_F(TabLitrImportTest, ExportWritesTheStoredHundredthsWithCrLf)
{
    QString sep = QStringLiteral("; ");
    // Given without an extension; Eksport adds ".csv" and returns the full name through the
    // reference.
    QString path = dir.filePath(QStringLiteral("zb5"));
    ASSERT_TRUE(ops->Eksport(5, sep, path));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("zb5.csv")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1;1\r\n2;2\r\n"));
    // The missing folders are not created; the failure is reported in a message and the result is
    // false.
    QString nowhere = dir.filePath(QStringLiteral("no/such/folder/x.csv"));
    EXPECT_FALSE(ops->Eksport(5, sep, nowhere));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Eksport: ")));
    QString empty = dir.filePath(QStringLiteral("e.csv"));
    // Tank 77 has no rows. Nothing is exported, and no empty file may be left behind.
    EXPECT_FALSE(ops->Eksport(77, sep, empty));
    EXPECT_FALSE(QFile::exists(empty));
}

} // namespace
