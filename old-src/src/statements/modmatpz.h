#pragma once

// The purchase-versus-sale statement's module object on the statement frame
// (kind 51) and the rules of its dialog that need no window: the two checks
// before an output, the options record of the choices and the template they
// print with. The questions and error texts are fixed ones; without the
// program's template printer nothing is done and nothing shown.

#include "statements/matpz.h"
#include "statements/modzestawienia.h"

#include <QDateTime>
#include <QString>

namespace vask::statements {

// What the dialog shows, as plain values.
struct TWyboryMatPZ
{
    QDateTime Od{};
    QDateTime Do{};
    bool Paliwo = true, Artykul = true, PPN = true, Opakowania = true;
    int TypRap = 0; // 0 the manager, 1 the accountant
    bool PZ = true, KorektyCeny = false, KorektyIlosci = false, PNKorRozch = false, PNInw = false, MM = false,
         TowaryZlozone = false;
    int Dostawca = 0;          // 0 every supplier, 1 the chosen one
    qint32 DostawcaID = 0;     // the supplier list's current row
    bool TylkoIlosci = false;  // "bez cen zakupu"
    bool KorektySlowniki = false;
    QString Kategorie{};       // the checked categories' ids, comma-separated
};

// The warning that stops an output; empty when it may run.
QString SprawdzWyboryMatPZ(const TWyboryMatPZ &w);
// The options record of the choices.
TPSWMatPZ ZbierzOpcjeMatPZ(const TWyboryMatPZ &w);
// 190 for the quantities alone, else 49 for the manager and 50 for the
// accountant; the same for the screen and the printer.
quint16 SzablonMatPZ(const TPSWMatPZ &o);

class TModMatPZ : public TModZestawienia
{
public:
    static constexpr quint16 kRodzaj = 51;

    explicit TModMatPZ(TFabrykaUI fabrykaUI);

    static TOpisModuluZestawienia OpisMatPZ();

    // The launcher's run does nothing; the opener calls this, which does the
    // frame's run: the UI object, the flags, the preview file, the dialog.
    using TControlObj::Init;
    void Init();
    void Uruchom() override {}

    void NaEkran(TPSWMatPZ *o);
    void NaDrukarke(TPSWMatPZ *o);

protected:
    quint16 IdSzablonu(const void *opcje) const override;
};

} // namespace vask::statements
