#pragma once

// Two suppliers and a clock for the cost documents, with a helper that saves
// a document of one line.

#include "warehouse/costs/dmdokkoszt.h"

#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace vask::warehouse::test {

inline Currency C(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

inline const QDateTime kTeraz(QDate(2026, 12, 10), QTime(10, 0));

// Supplier 5 "Biuro Serwis" and 6 "Energia", user 3; now is 2026-12-10 10:00.
class DokKosztTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Biuro Serwis"});
        vask::test::addContractor(db(), {.ID = 6, .Nazwa = "Energia"});
    }
    std::unique_ptr<TdmDokKoszt> modul()
    {
        return std::make_unique<TdmDokKoszt>(database().params(), db(), &zegar);
    }
    // A saved document of the supplier with one line of 'brutto' at 23 %.
    qint32 zapisany(qint32 kontrahent, const QString &nrKosztu, const char *brutto = "123")
    {
        auto dm = modul();
        dm->KontrahentID = kontrahent;
        dm->Nowy(3);
        TPozDokKoszt p{.NazwaPozycji = QStringLiteral(" Usługa "), .ILOSC = C("1"), .CENABRUTTO = C(brutto),
                       .WARTBRUTTO = C(brutto), .VATPROCENT = C("23")};
        p.WARTNETTO = PoZmianieBrutto({.Ilosc = p.ILOSC, .Brutto = p.WARTBRUTTO}, p.VATPROCENT).Netto;
        dm->ZapiszPozycje(p);
        TNaglDokKoszt n = dm->Naglowek();
        n.NRDokKoszt = nrKosztu;
        const TDokKosztSuma s = dm->Suma();
        n.WartBrutto = s.Brutto;
        n.WartVAT = s.Vat;
        n.WartNetto = s.Netto;
        dm->ZapiszNaglowek(n);
        dm->Zapisz();
        return dm->NaglDokKosztID();
    }
    vask::test::ManualClock zegar{kTeraz};
};

} // namespace vask::warehouse::test
