/*
 * Fills the caller's report with a layout, rows and variables and shows it, giving a load or
 * preview failure back as false with its message.
 */
#include "reports/common/pokazuklad.h"

#include "print/report/vxlreport.h"

#include <exception>

namespace vask::reports {

bool PokazUklad(TVxlReport &raport, TVxlQuery *q, const QString &uklad, QString &blad,
                const QList<std::pair<QString, QVariant>> &zmienne)
{
    // An exception from the later calls is not caught here and reaches the caller.
    try {
        raport.LoadFromFile(uklad);
    } catch (const std::exception &e) {
        blad = QString::fromStdString(e.what());
        return false;
    }
    raport.SetDataSet(q);
    for (const auto &[nazwa, wartosc] : zmienne)
        raport.SetVariable(nazwa, wartosc);
    if (!raport.ShowPreview()) {
        blad = raport.LastError();
        return false;
    }
    return true;
}

} // namespace vask::reports
