#pragma once

// The goods-receipt correction printout 84 ("PZKor.IMA" with "PZKor.TOK"):
// its number and the parameter record its data source reads. The purchase
// screens hand it by the correction's id.

#include <QtGlobal>

namespace vask::printouts {

inline constexpr quint16 WydrukKorektyPZ = 84;

// Two 32-bit integers.
struct TParamWydrukuKorPZ
{
    qint32 ID = 0;      // NAGLKORPRZYCH.ID
    qint32 Podglad = 1; // 1 prints block 666, 0 leaves it out
};

} // namespace vask::printouts
