#pragma once

// A station with pieces, cartons and packs, a dependency of 12 pieces to the
// carton and three of the pack, and a few articles with their barcodes.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/currency.h"
#include "db/records/odakodkreskowy.h"
#include "db/records/odamiary.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <memory>

namespace vask::purchases {

// An amount written as the tests read it ("2.5").
inline Currency c(const char *text)
{
    return *Currency::fromDecimalString(QString::fromLatin1(text));
}

class EDeliveryDatabaseTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        sztuka = unit("sztuka", "szt.");
        karton = unit("karton", "kart.");
        zgrzewka = unit("zgrzewka", "zgrz.");
        dependency(karton, sztuka, "Karton 12", 12);
        // All three apply to a pack of pieces: the last by name (6), neither
        // the first nor the last written, wins.
        dependency(zgrzewka, sztuka, "Zgrzewka A", 2);
        dependency(zgrzewka, sztuka, "Zgrzewka C", 6);
        dependency(zgrzewka, sztuka, "Zgrzewka B", 4);
        const qint32 vat = test::addVatRate(db(), {.Wartosc = 2300, .Symbol = 2}).ID;
        cola = test::addGoods(db(), {.Nazwa = QStringLiteral("Cola 0,5 l"), .IndTow = QStringLiteral("COLA05"),
                                     .KodKresk = QStringLiteral("5901234123457"), .JednZakupuID = sztuka,
                                     .VATID = vat, .DecNum = 0})
                   .ID;
        code(cola, "5901234123457", 0);
        code(cola, "5901234123464", 6);
        stary = test::addGoods(db(), {.Aktywny = false, .Nazwa = QStringLiteral("Stary"), .JednZakupuID = sztuka})
                    .ID;
        code(stary, "5900000000002", 1);
    }

    qint32 unit(const char *nazwa, const char *skrot)
    {
        db::TRecMiary r{};
        r.Aktywny = true;
        r.Nazwa = nazwa;
        r.NazwaSkr = skrot;
        return test::insertRow(db(), db::TMiaryDAccess::Desc(), QStringLiteral("miary"), r).ID;
    }
    qint32 dependency(qint32 zakupu, qint32 sprzedazy, const char *nazwa, qint32 wielkosc)
    {
        db::TRecMiaryZal r{};
        r.JedZakId = zakupu;
        r.JedSprzedId = sprzedazy;
        r.Nazwa = nazwa;
        r.Wielkosc = wielkosc;
        return test::insertRow(db(), db::TMiaryZalDAccess::Desc(), QStringLiteral("miaryzal"), r).ID;
    }
    void code(qint32 goods, const char *kod, qint32 pakiet)
    {
        db::TRecKodKresk r{};
        r.TableID = 2;
        r.RecID = goods;
        r.KodKresk = QString::fromLatin1(kod);
        r.Ilosc = pakiet;
        test::insertRow(db(), db::TKodKreskDAccess::Desc(), QStringLiteral("kodkreskowy"), r);
    }

    std::unique_ptr<TRegAccess> reg; // the global settings
    qint32 sztuka = 0, karton = 0, zgrzewka = 0;
    qint32 cola = 0, stary = 0;
};

} // namespace vask::purchases
