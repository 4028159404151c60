#pragma once

// A small station for the sales-document engine: payment forms, VAT rates,
// a warehouse with goods and stock batches, customers, a vehicle and a
// fuelling. Settings go to the global scope of the test's own database.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "sales/dmdokrozch.h"
#include "support/testdatabase.h"

#include <memory>

namespace vask::test {

class EngineTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        sales::ResetDokRozchPrzelaczniki();
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        // Payment forms: 1 cash, 2 credit, 3 card, 4 cash flagged 128.
        exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values "
                            "(1, 1, 'Gotówka', 1), (2, 1, 'Przelew', 2), (3, 1, 'Karta płatnicza VISA', 4), "
                            "(4, 1, 'Gotówka EUR', 129)"));
        exec(QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values "
                            "(21, 1, 2300, 1), (22, 1, 800, 2), (23, 1, 0, 128)"));
        exec(QStringLiteral("insert into magazyny (id, nazwa, typ) values (1, 'Sklep', 1), (2, 'Półka', 4)"));
        // 10 an article, 11 fuel, 12 a service, 13 an item not subject to VAT,
        // 14 the same allowed anywhere, 15 a second article.
        exec(QStringLiteral(
            "insert into poztow (id, aktywny, nazwa, typpoztow, vatid, cenasprzedazy, kodkresk, sww, opcje, grupaid) values "
            "(10, 1, 'Kawa', 2, 21, 999, '590', '10.83', 0, 7), (11, 1, 'ON', 1, 21, 600, '111', null, 0, null), "
            "(12, 1, 'Mycie', 8, 21, 2000, null, null, 0, null), (13, 1, 'Opłata', 2, 23, 500, null, null, 0, null), "
            "(14, 1, 'Kaucja', 2, 23, 100, null, null, 4096, null), (15, 1, 'Ciastko', 2, 22, 300, null, null, 0, 8)"));
        exec(QStringLiteral("insert into kontrahent (id, nazwa, nip, miejscowosc, opcje, kodkraju) values "
                            "(5, 'Firma A', '1234563218', 'Kraków', 2099200, 'PL'), (6, 'Firma B', '5260250274', "
                            "'Gdańsk', 0, 'PL')"));
    }
    void TearDown() override
    {
        sales::ResetDokRozchPrzelaczniki();
        StationDatabaseTest::TearDown();
    }

    // A batch of goods 'tow' in warehouse 1.
    void partia(int id, int tow, const char *ilosc, int cena, const char *data)
    {
        exec(QStringLiteral("insert into pozmag (id, poztowid, magazynid, ilosc, cenasprzedazy, datapowstania) "
                            "values (%1, %2, 1, %3, %4, '%5')").arg(id).arg(tow).arg(QLatin1String(ilosc)).arg(cena)
                 .arg(QLatin1String(data)));
    }

    sales::TDokRozchSrodowisko srodowisko()
    {
        sales::TDokRozchSrodowisko s;
        s.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\S1");
        s.TerminalID = 3;
        return s;
    }

    std::unique_ptr<sales::TdmDokRozch> nowyDokument(int typDok)
    {
        auto d = std::make_unique<sales::TdmDokRozch>(db(), srodowisko());
        d->Nowy();
        d->SetTypDok(typDok);
        return d;
    }

    std::unique_ptr<TRegAccess> reg;
};

} // namespace vask::test
