#pragma once

// A station for the award issue: VAT 23 %, the shop (1), the shelf (2) and
// tank 1 in warehouse 3 behind nozzle 1 of dispenser 7, holding diesel (goods
// 11, which the test adds) with a fuelling of 30 l at 5.89 waiting; user 8
// logged in, logs on the test's clock.

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/uzytkownikdesc.h"
#include "loyalty/pointsfixture.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>

namespace vask::test {

class AwardStationTest : public PointsTest
{
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        TRecUzytkownikDesc u;
        u.ID = 8;
        SetUzytkownikDesc(u);
        addVatRate(db(), {.ID = 21, .Wartosc = 2300, .Symbol = 1});
        addWarehouse(db(), {.ID = 1, .Nazwa = "Sklep", .Typ = 1});
        addWarehouse(db(), {.ID = 2, .Nazwa = "Półka", .Typ = 4});
        addWarehouse(db(), {.ID = 3, .Nazwa = "Zbiornik 1", .Typ = 2});
        addBatch(db(), {.ID = 51, .PozTowId = 11, .Ilosc = C("500000"), .DataPowstania = DT("2026-01-01"),
                        .MagazynId = 3, .CenaSprzedazy = 589});
        exec(QStringLiteral(
            "insert into zbiornik (id, magazynid, poztowid, stanakt, stanmin, gestosc) values (1, 3, 11, 100000, 0, 835);"
            "insert into dispdesc (id, userdispid, iloscwezy) values (7, 2, 1);"
            "insert into polzbdisp (id, idzb, iddisp, idwaz, totalizerilosc, maxtotalizerilosc) values "
            "(1, 1, 7, 1, 5000, 0);"
            "insert into tankowania (id, datapocz, datakoniec, ilosc, iloscedit, paliwoid, nrdystr, iddystr, zbiornikid,"
            " cenajedn, state, wazid, reczne) values (70, '2026-05-04 12:50', '2026-05-04 12:51', 3000, 0, 11, 2, 7, 1,"
            " 589, 1, 1, 0)"));
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        logState.reset();
        PointsTest::TearDown();
    }

    // A global switch.
    void ustaw(const char *sekcja, const char *nazwa, bool v)
    {
        TRegAccess reg(std::make_shared<FixedSession>(db()));
        reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        reg.WriteBool(QString::fromUtf8(sekcja), QString::fromUtf8(nazwa), v);
    }
    // All day files of the log whose names start so.
    static QString logi(const char *poczatek)
    {
        QString out;
        const QDir dir(GetLogFolder());
        for (const QString &f : dir.entryList({QLatin1String(poczatek) + QLatin1Char('*')}, QDir::Files)) {
            QFile file(dir.filePath(f));
            if (file.open(QIODevice::ReadOnly))
                out += QString::fromUtf8(file.readAll());
        }
        return out;
    }

    std::unique_ptr<ScopedLogState> logState;
};

} // namespace vask::test
