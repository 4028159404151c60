#pragma once

// The program-wide cash-desk object as the documents ask it: which cash desk
// (KASA.ID) this workstation works at. The cash-desk module fills this
// interface; until it sets one, no cash desk is chosen.

#include <QtGlobal>

namespace vask::cash {

class TeKasa
{
public:
    virtual ~TeKasa() = default;
    // 0 when none is chosen.
    virtual qint32 GetID() const = 0;
};

// The program's object; null when none (not owned).
inline TeKasa *&eKasaInstance()
{
    static TeKasa *instance = nullptr;
    return instance;
}

// The chosen cash desk of the program's object, 0 without one.
inline qint32 eKasaGetID()
{
    return eKasaInstance() ? eKasaInstance()->GetID() : 0;
}

} // namespace vask::cash
