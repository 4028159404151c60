#pragma once

// The points of a sale taken back when the sale is returned or corrected to
// zero, as the corrections reach the points engine above them. The points
// module installs the engine's call at the start; until then nothing is
// taken back and the call answers true.

#include <QtGlobal>

#include <functional>

namespace vask::loyalty {

using TKorektaPunktow = std::function<bool(qint32 NrTrans)>;

// Installs the call (empty: none); the previous one is given back.
TKorektaPunktow SetKorektaPunktow(TKorektaPunktow korekta);
// The installed call for the transaction number; true without one.
bool KorygujPunktyPoZwrocie(qint32 NrTrans);

} // namespace vask::loyalty
