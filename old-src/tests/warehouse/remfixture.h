/*
 * Opens a stocktaking store on a fresh station database and offers helpers that add goods and
 * batches, open a stocktaking for a group and read back its expected quantities. The usual path is
 * towar, partia, otworz, then oczekiwane with the header id that otworz returned.
 */
#pragma once

// A station with two goods groups and a stocktaking store of user 5 at
// workstation 3, for the tests of the non-stop stocktaking.

#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"
#include "warehouse/nonstop/dmrem.h"

#include <gtest/gtest.h>

#include <memory>

namespace vask::warehouse {

// The parse result is dereferenced at once, so text must be a valid decimal number such as "2.5".
inline Currency Q(const char *text)
{
    return *Currency::fromDecimalString(QString::fromLatin1(text));
}

class RemTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        exec(QStringLiteral("insert into grupypoztow (id, nazwa, aktywny) values (1, 'Napoje', 1), (2, 'Slodycze', 1)"));
        m_rem = std::make_unique<TRem>(db(), [] { return 5; }, [] { return 3; });
    }

    qint32 towar(qint32 grupa, qint16 typ = 2)
    {
        test::Goods g;
        g.GrupaId = grupa;
        g.TypPozTow = typ;
        return test::addGoods(db(), g).ID;
    }

    // dzien is a day of March 2024, so batches of one article can be given different ages.
    qint32 partia(qint32 towarID, const char *ilosc, int dzien = 1, qint32 cena = 0)
    {
        test::Batch b;
        b.PozTowId = towarID;
        b.Ilosc = test::C(ilosc);
        b.DataPowstania = QDateTime(QDate(2024, 3, dzien), QTime(8, 0));
        b.CenaSprzedazy = cena;
        return test::addBatch(db(), b).ID;
    }

    qint32 otworz(qint32 grupa)
    {
        m_rem->StartRemanent(grupa);
        // The id is looked up by group after the start, so otworz relies on the group's open
        // stocktaking being found there.
        const qint32 id = m_rem->GetNaglIDOtwartyRemanentByGrupaID(grupa);
        m_rem->ZapiszStany(id);
        return id;
    }

    std::string oczekiwane(qint32 naglID)
    {
        return rows(QStringLiteral("select pozmagid, ilosc from remstanewid where naglid = %1 order by pozmagid").arg(naglID));
    }

    std::unique_ptr<TRem> m_rem;
};

} // namespace vask::warehouse
