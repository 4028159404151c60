#pragma once

// The head office's record of purchase documents (the remote cost support),
// as the fuel delivery and the fuel stock corrections use it.

#include "core/util/currency.h"

#include <QString>

namespace vask::fuel {

class ICentralaDokumentow
{
public:
    enum Wynik { Wolny = 0, Wykorzystany = 1, Brak = 2, BrakPolaczenia = -1, Blad = -2 };
    virtual ~ICentralaDokumentow() = default;
    // Only looks the number up.
    virtual Wynik SprawdzNrWZ(const QString &nr) = 0;
    // Records the litres against the number: Wolny when done.
    virtual Wynik ZapiszIlosc(const QString &nr, Currency litry) = 0;
};

} // namespace vask::fuel
