#pragma once

#include "discounts/calculators/dmrabatabstract.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::discounts {

// Which calculator the setting Rabaty\RabatyTyp (upper-cased) selects:
// "KAMBRO" the base-price calculator with promotions, "CENABAZOWAPLUS" the
// base-price-plus calculator, anything else (empty too) the contractor-and-
// card calculator.
enum class RabatCalculatorKind { KartaKontrah, KartaKontrahCBazowaPromo, CBazowaPlus };
RabatCalculatorKind RabatCalculatorKindFor(const QString &rabatyTyp);

// The calculator of that kind on 'session'.
std::unique_ptr<TdmRabatAbstract> CreateRabatCalculator(RabatCalculatorKind kind, const QSqlDatabase &session);
// The calculator that TDiscountParameters::DiscountType() selects.
std::unique_ptr<TdmRabatAbstract> CreateRabatCalculator(const QSqlDatabase &session);

} // namespace vask::discounts
