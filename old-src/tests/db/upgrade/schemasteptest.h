#pragma once

#include "db/upgrade/upgradestep.h"

#include "upgradetestsupport.h"

#include <string>

namespace vask::test {

// A database holding, besides TablesVer at 2.63, hand-written tables of the
// kind the schema steps from 2.63 on change: only the columns, indexes and
// triggers that those steps touch or read.
class SchemaStepTest : public UpgradeTest
{
protected:
    void SetUp() override;

    // Runs every statement of a script, failing the test at the first that fails.
    void script(const char *sql);
    db::UpgradeContext context();
    // Runs the built-in steps reaching the versions from..to (those that exist), each of which must succeed.
    void runSteps(int fromMinor, int toMinor);
    // Adds what the steps from 2.80 on change besides the tables of 2.63, and sets the version to 2.80.
    void addTablesOf80();

    // "name type" of each column of a table, in column order.
    std::string columns(const char *table);
    // The names among 'names' (a quoted, comma-separated list) of the objects of a kind
    // ("index", "trigger", "sequence", "constraint", or functions as "schema.name/arguments").
    std::string catalogue(const char *kind, const char *names);
};

// The same database brought to 2.76 by the steps and given the tables of 2.80.
class LaterSchemaStepTest : public SchemaStepTest
{
protected:
    void SetUp() override;
};

} // namespace vask::test
