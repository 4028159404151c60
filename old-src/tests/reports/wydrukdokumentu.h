#pragma once

// What the tests of the stored-document printouts share: the database
// manager of the record layer on the test database, the print manager on a
// temporary template folder, a fixed clock, the document printed to a file
// and a field's text with its no-break spaces as blanks.

#include "db/session/odacdbmanager.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace vask::test {

class WydrukDokumentuTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
    }
    void TearDown() override
    {
        DonePrintManager();
        db::DBManager = nullptr;
        manager.Done();
        StationDatabaseTest::TearDown();
    }

    // Template 'wzorzec' for the document 'id', into "<nazwa><id>.PRT".
    QString wydruk(quint16 wzorzec, const char *nazwa, qint32 id)
    {
        plik = katalog.filePath(QString::fromLatin1(nazwa) + QString::number(id) + QStringLiteral(".PRT"));
        return WypelnijRaport(wzorzec, &id, plik);
    }

    template <class Zrodlo>
    static std::string pole(Zrodlo &s, int nr)
    {
        return s.TekstPola(nr).replace(QChar(0xA0), QLatin1Char(' ')).toStdString();
    }

    db::TOraDBManager manager;
    QTemporaryDir katalog;
    QString plik;
    ManualClock zegar{QDateTime(QDate(2024, 3, 8), QTime(9, 15))};
};

} // namespace vask::test
