/*
 * Gives the SAP export tests a database-backed configuration and an environment that borrows the
 * database, that configuration and a hand-driven clock from the fixture. SetUp writes the SAP
 * settings and then swaps the program's prompt for a recording one, so a message box becomes a
 * string to compare instead of a window that waits. TearDown puts the former prompt back, drops
 * the configuration and only then lets the base class end the database.
 */
#pragma once

// A station 12 with tax id 5260001234, the last transaction file 7 of 9999
// and the last stock file 41 of 999, its files and event file in a folder of
// the test's, at 2024-03-06 06:00:00; every box noted and answered.

#include "exports/sap/sapplik.h"

#include "core/settings/configfile.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {

class ZapisPromptSap : public Prompt
{
public:
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        // One string holds the whole box, such as "KOMUNIKAT: Nie zapisano ...", so a test
        // compares caption and text together.
        teksty << caption + QStringLiteral(": ") + text;
        return odpowiedz;
    }
    QStringList teksty;
    StandardButton odpowiedz = Ok;
};

class SapStacjaTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function; without this check
        // the lines below would go on using a database that was not set up.
        if (HasFatalFailure())
            return;
        config = TConfigFile::Init(QStringLiteral("\\GLOBAL"), false, std::make_shared<FixedSession>(db()));
        const std::pair<const char *, QString> wartosci[] = {
            {"NrStacji", QStringLiteral("12")}, {"NIP", QStringLiteral("5260001234")}, {"MaxTr", QStringLiteral("9999")},
            {"NrTr", QStringLiteral("7")},      {"MaxMag", QStringLiteral("999")},     {"NrMag", QStringLiteral("41")},
            {"SAPDir", katalog.path()},         {"SAPEventDir", katalog.path()}};
        for (const auto &[nazwa, w] : wartosci)
            ustaw(QString::fromLatin1(nazwa), w);
        env.db = db();
        // A borrowed pointer: env.config is valid only until TearDown resets the owner.
        env.config = config.get();
        env.clock = &zegar;
        env.wersja = QStringLiteral("2.128.0");
        stary = setPrompt(&boxy);
    }
    void TearDown() override
    {
        setPrompt(stary);
        // The configuration works through a session on db(), so it has to go before the base class
        // takes the database down.
        config.reset();
        StationDatabaseTest::TearDown();
    }
    void ustaw(const QString &nazwa, const QString &wartosc)
    {
        ASSERT_TRUE(config->WriteStr(QStringLiteral("SAP"), nazwa, wartosc));
    }
    QString plik(const QString &nazwa) const { return katalog.filePath(nazwa); }
    QString plik(const char *nazwa) const { return plik(QString::fromLatin1(nazwa)); }

    QTemporaryDir katalog;
    OldObjectPtr<TConfigFile> config;
    ManualClock zegar{QDateTime(QDate(2024, 3, 6), QTime(6, 0))};
    exports::sap::TSAPSrodowisko env;
    ZapisPromptSap boxy;
    Prompt *stary = nullptr;
};

} // namespace vask::test
