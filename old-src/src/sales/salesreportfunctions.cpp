#include "sales/salesreportfunctions.h"

#include "print/report/reportvalue.h"
#include "sales/doctexts.h"

namespace vask::sales {

void RegisterSalesReportFunctions()
{
    report::registerReportFunction(QStringLiteral("KwotaSlownieVariant"), [](const QVariantList &args) -> QVariant {
        return KwotaSlownieVariant(args.value(0), args.value(1).toString());
    });
}

} // namespace vask::sales
