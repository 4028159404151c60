#pragma once

// A small station for the sales-document engine: payment forms, VAT rates,
// a warehouse with goods and stock batches, customers, a vehicle and a
// fuelling. Settings go to the global scope of the test's own database.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "sales/dmdokrozch.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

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
        addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
        addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta płatnicza VISA", .Typ = 4});
        addPaymentForm(db(), {.ID = 4, .Nazwa = "Gotówka EUR", .Typ = 129});
        addVatRate(db(), {.ID = 21, .Wartosc = 2300, .Symbol = 1});
        addVatRate(db(), {.ID = 22, .Wartosc = 800, .Symbol = 2});
        addVatRate(db(), {.ID = 23, .Wartosc = 0, .Symbol = 128});
        addWarehouse(db(), {.ID = 1, .Nazwa = "Sklep", .Typ = 1});
        addWarehouse(db(), {.ID = 2, .Nazwa = "Półka", .Typ = 4});
        // 10 an article, 11 fuel, 12 a service, 13 an item not subject to VAT,
        // 14 the same allowed anywhere, 15 a second article.
        addGoods(db(), {.ID = 10, .Nazwa = "Kawa", .KodKresk = "590", .CenaSprzedazy = 999, .SWW = "10.83", .VATID = 21,
                        .TypPozTow = 2, .GrupaId = 7});
        addGoods(db(), {.ID = 11, .Nazwa = "ON", .KodKresk = "111", .CenaSprzedazy = 600, .VATID = 21, .TypPozTow = 1});
        addGoods(db(), {.ID = 12, .Nazwa = "Mycie", .CenaSprzedazy = 2000, .VATID = 21, .TypPozTow = 8});
        addGoods(db(), {.ID = 13, .Nazwa = "Opłata", .CenaSprzedazy = 500, .VATID = 23, .TypPozTow = 2});
        addGoods(db(), {.ID = 14, .Nazwa = "Kaucja", .CenaSprzedazy = 100, .VATID = 23, .TypPozTow = 2, .Opcje = 4096});
        addGoods(db(), {.ID = 15, .Nazwa = "Ciastko", .CenaSprzedazy = 300, .VATID = 22, .TypPozTow = 2, .GrupaId = 8});
        addContractor(db(), {.ID = 5, .Nazwa = "Firma A", .NIP = "1234563218", .Miejscowosc = "Kraków",
                             .Opcje = 2099200, .KodKraju = "PL"});
        addContractor(db(), {.ID = 6, .Nazwa = "Firma B", .NIP = "5260250274", .Miejscowosc = "Gdańsk",
                             .KodKraju = "PL"});
    }
    void TearDown() override
    {
        sales::ResetDokRozchPrzelaczniki();
        StationDatabaseTest::TearDown();
    }

    // A batch of goods 'tow' in warehouse 1.
    void partia(int id, int tow, const char *ilosc, int cena, const char *data)
    {
        addBatch(db(), {.ID = id, .PozTowId = tow, .Ilosc = C(ilosc), .DataPowstania = DT(data), .MagazynId = 1,
                        .CenaSprzedazy = cena});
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
