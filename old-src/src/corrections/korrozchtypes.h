#pragma once

// What a correction may change, and the editor's modes.

#include <QtGlobal>

#include <initializer_list>

namespace vask::corrections {

enum TKorRozchType { krtCena = 0, krtIlosc = 1, krtVAT = 2, krtRabat = 3 };

class TKorRozchTypes
{
public:
    TKorRozchTypes() = default;
    TKorRozchTypes(std::initializer_list<TKorRozchType> typy)
    {
        for (TKorRozchType t : typy)
            m_bity |= quint8(1u << t);
    }
    bool contains(TKorRozchType t) const { return (m_bity & (1u << t)) != 0; }
    friend bool operator==(TKorRozchTypes a, TKorRozchTypes b) { return a.m_bity == b.m_bity; }

private:
    quint8 m_bity = 0;
};

// The kinds the interactive correction of values passes: the quantity and
// the VAT rate stay read-only.
inline TKorRozchTypes KorektaWartosci()
{
    return {krtCena, krtVAT, krtRabat};
}

enum TKorRozchEdPozMode { krepmView = 0, krepmEdit = 1, krepmNew = 2 };

} // namespace vask::corrections
