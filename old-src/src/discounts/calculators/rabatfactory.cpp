/*
 * Maps the discount-type setting to a calculator kind and builds that calculator on the caller's
 * session. The overload without a kind asks TDiscountParameters at each call.
 */
#include "discounts/calculators/rabatfactory.h"

#include "discounts/calculators/dmrabatcbazowa.h"
#include "discounts/calculators/dmrabatkartakontrah.h"
#include "discounts/discountparameters.h"

namespace vask::discounts {

RabatCalculatorKind RabatCalculatorKindFor(const QString &rabatyTyp)
{
    // Upper-casing makes "Kambro" match too, but blanks are not trimmed, so " KAMBRO" falls
    // through to the default kind.
    const QString t = rabatyTyp.toUpper();
    if (t == QLatin1String("KAMBRO"))
        return RabatCalculatorKind::KartaKontrahCBazowaPromo;
    if (t == QLatin1String("CENABAZOWAPLUS"))
        return RabatCalculatorKind::CBazowaPlus;
    return RabatCalculatorKind::KartaKontrah;
}

std::unique_ptr<TdmRabatAbstract> CreateRabatCalculator(RabatCalculatorKind kind, const QSqlDatabase &session)
{
    switch (kind) {
    case RabatCalculatorKind::KartaKontrah:
        return std::make_unique<TdmRabatKartaKontrah>(session);
    case RabatCalculatorKind::KartaKontrahCBazowaPromo:
        return std::make_unique<TdmRabatKartaKontrahCBazowaPromo>(session);
    case RabatCalculatorKind::CBazowaPlus:
        return std::make_unique<TdmRabatCBazowaPlus>(session);
    }
    // Reached only by a value outside the enumerators; the caller then gets a null pointer.
    return nullptr;
}

std::unique_ptr<TdmRabatAbstract> CreateRabatCalculator(const QSqlDatabase &session)
{
    return CreateRabatCalculator(RabatCalculatorKindFor(TDiscountParameters::DiscountType()), session);
}

} // namespace vask::discounts
