/*
 * Prepares a seeded database, a manual clock standing at 2024-03-05 14:07:09 and an emptied
 * BOZapDok log for each booking test. SetUp ties the log to the clock before it clears old files,
 * then sets user 8 and inserts the stock. A test adds fuellings with tankowanie, passes on the
 * environment from srodowiskoBO and can read the result through logBO. TearDown clears the user
 * and the log state before the base fixture finishes.
 */
#pragma once

// A forecourt for booking fuellings: dispenser 7 (number 2 for people) with
// nozzle 1 on tank 1 (totalizer 999,000 of a wrap of 1,000,000) and nozzle 2
// on tank 2 (no wrap); tank 1 holds diesel (item 11) in warehouse 3.

#include "core/log/debugut.h"
#include "core/util/uzytkownikdesc.h"
#include "enginefixture.h"
#include "sales/dmzaptrbo.h"
#include "support/manualclock.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace vask::test {

class ZapTrBOTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it must be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        usunLog();
        TRecUzytkownikDesc u;
        u.ID = 8;
        SetUzytkownikDesc(u);
        addWarehouse(db(), {.ID = 3, .Nazwa = "Zbiornik 1", .Typ = 2});
        addWarehouse(db(), {.ID = 4, .Nazwa = "Zbiornik 2", .Typ = 2});
        exec(QStringLiteral(
            "insert into zbiornik (id, magazynid, poztowid, stanakt, stanmin, gestosc) values "
            "(1, 3, 11, 100000, 2000, 835), (2, 4, 11, 0, 0, 820);"
            "insert into dispdesc (id, userdispid, iloscwezy) values (7, 2, 2);"
            "insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc, maxtotalizerilosc) values "
            "(1, 1, 7, 1, 999000, 1000000), (2, 2, 7, 2, 500, 0)"));
        // Batches 90 and 91 differ in date, quantity and price, so a test can tell which of them a
        // booking drew from.
        addBatch(db(), {.ID = 90, .PozTowId = 11, .Ilosc = C("500000"), .DataPowstania = DT("2024-01-01"),
                        .MagazynId = 3, .CenaSprzedazy = 589});
        addBatch(db(), {.ID = 91, .PozTowId = 11, .Ilosc = C("250000"), .DataPowstania = DT("2024-02-01"),
                        .MagazynId = 3, .CenaSprzedazy = 600});
        addBatch(db(), {.ID = 92, .PozTowId = 11, .Ilosc = C("500000"), .DataPowstania = DT("2024-01-01"),
                        .MagazynId = 4, .CenaSprzedazy = 589});
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        logState.reset();
        EngineTest::TearDown();
    }

    // The environment holds a pointer to the fixture's clock, so it must not outlive the test.
    sales::TZapTrBOSrodowisko srodowiskoBO()
    {
        sales::TZapTrBOSrodowisko s;
        s.Zegar = &clock;
        s.Silnik = srodowisko();
        s.TerminalID = 3;
        return s;
    }

    // A fuelling waiting in Tankowania: hundredths of a litre, hundredths per litre.
    void tankowanie(int id, int ilosc, int cena, int waz = 1)
    {
        // One nozzle number fills both wazid and zbiornikid, which works because nozzle n is on
        // tank n. For example, 3000 and 589 mean 30 litres at 5.89.
        exec(QStringLiteral("insert into tankowania (id, datapocz, datakoniec, ilosc, iloscedit, paliwoid, nrdystr, "
                            "iddystr, zbiornikid, cenajedn, state, wazid, reczne) values (%1, '2024-03-05 13:00', "
                            "'2024-03-05 13:01', %2, 0, 11, 2, 7, %4, %3, 1, %4, 0)")
                 .arg(id).arg(ilosc).arg(cena).arg(waz));
    }

    // Joins the contents of all matching files; no file gives an empty text.
    QString logBO()
    {
        QString out;
        const QDir dir(GetLogFolder());
        for (const QString &f : dir.entryList({QStringLiteral("BOZapDok*")}, QDir::Files)) {
            QFile file(dir.filePath(f));
            if (file.open(QIODevice::ReadOnly))
                out += QString::fromUtf8(file.readAll());
        }
        return out;
    }
    void usunLog()
    {
        const QDir dir(GetLogFolder());
        for (const QString &f : dir.entryList({QStringLiteral("BOZapDok*")}, QDir::Files))
            QFile::remove(dir.filePath(f));
    }

    // The parsed value is dereferenced unchecked, so the text must be a valid decimal number.
    static Currency zl(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

    // Declared before logState, which holds its address, so that it is destroyed after it.
    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    std::unique_ptr<ScopedLogState> logState;
};

} // namespace vask::test
