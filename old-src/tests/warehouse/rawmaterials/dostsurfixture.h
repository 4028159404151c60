/*
 * Supplies the database rows, the clock and the helpers that the raw-material receipt tests build
 * on. SetUp fills the test database and clears the engine's log file, then a test either builds
 * lines with maka and saves them through dostawa, or drives an engine of its own. The engine takes
 * its time from the fixture's manual clock, so dates can be compared with fixed values. A derived
 * fixture has to call this SetUp before adding its own rows.
 */
#pragma once

// A supplier and two raw materials for the raw-material receipts: "Mąka" in
// kilograms (unit 1) bought in sacks of 10 kg (unit 2), "Cukier" in
// kilograms; now is 2026-12-10 10:00.

#include "warehouse/rawmaterials/dostsur.h"

#include "core/log/debugut.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vask::warehouse::test {

// The text has to be a valid number with a decimal point, since the parsed result is dereferenced
// directly.
inline Currency Cs(const char *t)
{
    return *Currency::fromDecimalString(QString::fromLatin1(t));
}

inline const QDateTime kTerazSur(QDate(2026, 12, 10), QTime(10, 0));

class DostSurTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The log is a file outside the database, so a fresh database does not clear it. An entry
        // from an earlier test would spoil the checks on its content.
        QFile::remove(logPath());
        vask::test::addContractor(db(), {.ID = 5, .Nazwa = QStringLiteral("Młyn Zbożowy"), .NIP = QStringLiteral("1234563218"),
                                         .Miejscowosc = QStringLiteral("Kutno"), .KodPoczt = QStringLiteral("99-300"),
                                         .UlicaNumer = QStringLiteral("Polna 3")});
        vask::test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Mąka"), .IndTow = QStringLiteral("SUR-01"),
                                    .JednZakupuID = 2, .JednSprzedID = 1, .TypPozTow = 64});
        vask::test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Cukier"), .IndTow = QStringLiteral("SUR-02"),
                                    .JednZakupuID = 1, .JednSprzedID = 1, .TypPozTow = 64});
        // The pallet is inactive although it has a conversion below, so unit lists can be checked
        // for leaving it out.
        exec(QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'kilogram', 'kg'),"
                            " (2, 1, 'worek 10 kg', 'wor'), (3, 0, 'paleta', 'pal')"));
        // The size is the number of sale units in one purchase unit: one sack is 10 kg.
        exec(QStringLiteral("insert into miaryzal (id, jedzakid, jedsprzedid, nazwa, wielkosc) values"
                            " (1, 2, 1, 'worek', 10), (2, 3, 1, 'paleta', 500)"));
    }
    void TearDown() override
    {
        QFile::remove(logPath());
        StationDatabaseTest::TearDown();
    }
    static QString logPath() { return QDir(GetLogFolder()).filePath(kLogDostSur); }
    // Gives an empty string when the file is missing, so comparing with QString() covers "nothing
    // was logged".
    static QString log()
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // 'ilosc' sacks of 10 kg of flour at 'cena' a sack.
    static TPozDostSur maka(const char *ilosc, const char *cena)
    {
        // Value and sale quantity follow from the arguments: maka("3", "12.5") is worth 37.5 and
        // holds 30 kg.
        const Currency i = Cs(ilosc), c = Cs(cena);
        return {.PozTowID = 10, .PozTowNazwa = QStringLiteral("Mąka"), .Ilosc = i, .CenaJed = c,
                .VATProcent = Cs("5"), .VATSymbol = 2, .WartZakupu = i.multipliedBy(c), .VATID = 2, .JMZakID = 2,
                .JMZakNazwa = QStringLiteral("wor"), .JMSID = 1, .IloscSprz = i.multipliedBy(Cs("10"))};
    }
    // A saved delivery of the supplier with the given lines; its header key.
    qint32 dostawa(const QList<TPozDostSur> &pozycje, qint32 kontrahent = 5)
    {
        TDostSur d(db(), &zegar);
        d.KontrahentID = kontrahent;
        d.NrFVZak = QStringLiteral("FV/7/2026");
        for (const TPozDostSur &p : pozycje)
            d.DodajPozycje(p);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(d.ZatwierdzonoPozycje()) << d.BladZapisu().toStdString();
        return d.NaglDokPrzychSID();
    }
    vask::test::ManualClock zegar{kTerazSur};
};

} // namespace vask::warehouse::test
