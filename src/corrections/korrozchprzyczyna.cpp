/*
 * Gives out the dialog for a correction's reason from a factory set at run time; with no factory,
 * or one that returns null, Create gives a dialog that edits and shows nothing, so callers need no
 * null check.
 */
#include "corrections/korrozchprzyczyna.h"

namespace vask::corrections {

namespace {
TKorRozchPrzyczynaFabryka &fabrykaSlot()
{
    static TKorRozchPrzyczynaFabryka f;
    return f;
}

class BrakPrzyczyny : public TfKorRozchPrzyczyna
{
public:
    bool Edytuj(QWidget *, QString &) override { return false; }
    void Pokaz(QWidget *, qint32) override {}
};
} // namespace

std::unique_ptr<TfKorRozchPrzyczyna> TfKorRozchPrzyczyna::Create()
{
    if (fabrykaSlot())
        if (auto d = fabrykaSlot()())
            return d;
    return std::make_unique<BrakPrzyczyny>();
}

TKorRozchPrzyczynaFabryka SetKorRozchPrzyczynaFabryka(TKorRozchPrzyczynaFabryka fabryka)
{
    // The previous factory goes back to the caller, who can restore it.
    TKorRozchPrzyczynaFabryka old = std::move(fabrykaSlot());
    fabrykaSlot() = std::move(fabryka);
    return old;
}

} // namespace vask::corrections
