#pragma once

#include "core/ui/vxlquery.h"

#include "support/testdatabase.h"

#include <memory>

namespace vask::test {

// Correction categories written out of their text order, and a closed query
// over them (as the dialogs hand one to the checked combo box).
class KategorieKorektTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        exec("create table kategoriekorekt (id integer, name varchar(40))");
        exec("insert into kategoriekorekt values (7, 'Zwrot towaru'), (3, 'Błąd ceny'), (12, 'Anulowanie'), "
             "(5, 'Reklamacja')");
        kategorie = std::make_unique<TVxlQuery>();
        kategorie->setSession(db());
        kategorie->setSQL("select id, name from kategoriekorekt order by id");
    }

    std::unique_ptr<TVxlQuery> kategorie;
};

} // namespace vask::test
