/*
 * Keeps one process-wide points call and runs it by transaction number; replacing it hands back
 * the old one, so an installer can restore it.
 */
#include "seams/loyalty/korektapunktow.h"

#include <utility>

namespace vask::loyalty {

namespace {

TKorektaPunktow &zainstalowana()
{
    static TKorektaPunktow k;
    return k;
}

} // namespace

TKorektaPunktow SetKorektaPunktow(TKorektaPunktow korekta)
{
    return std::exchange(zainstalowana(), std::move(korekta));
}

bool KorygujPunktyPoZwrocie(qint32 NrTrans)
{
    const TKorektaPunktow &k = zainstalowana();
    return k ? k(NrTrans) : true;
}

} // namespace vask::loyalty
