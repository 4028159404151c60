#include "invoicing/korrozchprzyczyna.h"

namespace vask::invoicing {

namespace {
TKorRozchPrzyczynaFabryka &fabrykaPrzyczynySlot()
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
    if (fabrykaPrzyczynySlot())
        if (auto d = fabrykaPrzyczynySlot()())
            return d;
    return std::make_unique<BrakPrzyczyny>();
}

TKorRozchPrzyczynaFabryka SetKorRozchPrzyczynaFabryka(TKorRozchPrzyczynaFabryka fabryka)
{
    TKorRozchPrzyczynaFabryka old = std::move(fabrykaPrzyczynySlot());
    fabrykaPrzyczynySlot() = std::move(fabryka);
    return old;
}

} // namespace vask::invoicing
