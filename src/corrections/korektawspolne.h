#pragma once

// What the correction engine keeps from one write to the next: a collective
// invoice's correction writes one delivery-note correction after another on
// the same session, each with the same statements.

#include "corrections/korektarozch.h"
#include "db/sql/statementcache.h"
#include "goods/prices/dmprzeceny.h"
#include "sales/dmdokrozch.h"

#include <memory>

namespace vask::corrections {

struct TdmKorektaRozchEngine::TWspolne
{
    db::StatementCache Zapytania;
    // The stored correction, opened again for each write of the owner's tables.
    std::unique_ptr<sales::TdmDokRozch> DokKor;
    int DokKorWlasciciel = -1;
    // The markdown of corrected prices, started again for every position.
    std::unique_ptr<goods::TdmPrzeceny> Przecena;
};

} // namespace vask::corrections
