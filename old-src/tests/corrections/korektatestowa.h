#pragma once

// The engine's surroundings in the tests: the test's clock and currency
// records that touch no database.

#include "corrections/korektarozch.h"
#include "tills/dmwalutaobca.h"

namespace vask::corrections {

inline TKorektaRozchSrodowisko SrodowiskoTestowe(const Clock *zegar = nullptr)
{
    TKorektaRozchSrodowisko env;
    env.Zegar = zegar;
    env.Waluta = [] { return std::make_unique<cash::TdmWalutaObcaNull>(); };
    return env;
}

} // namespace vask::corrections
