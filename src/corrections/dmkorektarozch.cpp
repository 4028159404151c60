#include "corrections/dmkorektarozch.h"

namespace vask::corrections {

namespace {
TKorektaRozchFabryka &fabrykaSlot()
{
    static TKorektaRozchFabryka f;
    return f;
}
} // namespace

std::unique_ptr<TdmKorektaRozch> TdmKorektaRozch::Create(int TrybWlasciciela, const QSqlDatabase &session)
{
    if (!fabrykaSlot())
        throw EKorektaRozch("Brak modułu korekt dokumentów rozchodu.");
    auto k = fabrykaSlot()(TrybWlasciciela, session);
    if (!k)
        throw EKorektaRozch("Brak modułu korekt dokumentów rozchodu.");
    return k;
}

TKorektaRozchFabryka SetKorektaRozchFabryka(TKorektaRozchFabryka fabryka)
{
    TKorektaRozchFabryka old = std::move(fabrykaSlot());
    fabrykaSlot() = std::move(fabryka);
    return old;
}

} // namespace vask::corrections
