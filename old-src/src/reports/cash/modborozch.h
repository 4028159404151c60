#pragma once

// "Wydania na karty": the card-issue summary's module (kind 66) on the
// statement frame. The screen output fills 67 or 201 into its preview file;
// the printer output prints that file when asked, else anew. After either
// output the dialog runs the automatic emission of the dBase export.

#include "printouts/borozch.h"
#include "statements/modzestawienia.h"

namespace vask::reports {

inline constexpr quint16 kRodzajBORozch = 66;

class TModBoRozch : public statements::TModZestawienia
{
public:
    explicit TModBoRozch(TFabrykaUI fabrykaUI);
    static statements::TOpisModuluZestawienia OpisBoRozch();

    // Without the program's template printer both do nothing.
    void DrukujNaEkran(printouts::TPSBORozch p);
    void Drukuj(printouts::TPSBORozch p);

    // An output of the dialog: the screen or the printer, then the emission.
    void Wydruk(const printouts::TPSBORozch &p, bool naDrukarke);

protected:
    quint16 IdSzablonu(const void *opcje) const override;
};

} // namespace vask::reports
