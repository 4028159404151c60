/*
 * Keeps one process-wide maker of the fuel-sale queue and builds a queue from it on request.
 * CreateSKID falls back to the logging class, so its callers get an object in either case.
 */
#include "seams/headoffice/dmskid.h"

#include "core/log/debugut.h"

namespace vask::headoffice {

namespace {

TSKIDFactory &skidFabrykaSlot()
{
    static TSKIDFactory f;
    return f;
}

} // namespace

// Logs the whole sale, so the line alone shows what was left out of the queue; litres and price
// carry two decimals, the odometer none.
void TdmSKIDNull::AddToQueue(qint32 PozTowID, Currency Ilosc, Currency CenaJedn, const QDateTime &Data,
                             qint32 AutoID, Currency Licznik)
{
    WriteLogMode(QStringLiteral("SKID.log"),
                 QStringLiteral(" - Brak eksportu do centrali, sprzedaż nie trafiła do kolejki: PozTowID:%1, "
                                "Ilosc:%2, CenaJedn:%3, Data:%4, AutoID:%5, Licznik:%6")
                     .arg(PozTowID)
                     .arg(Ilosc.toDecimalString(2), CenaJedn.toDecimalString(2),
                          Data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                     .arg(AutoID)
                     .arg(Licznik.toDecimalString(0)),
                 0, 0);
}

std::unique_ptr<TdmSKID> CreateSKID(const QSqlDatabase &session)
{
    // An installed maker may still answer null; that case falls through to the logging class too.
    if (skidFabrykaSlot())
        if (std::unique_ptr<TdmSKID> skid = skidFabrykaSlot()(session))
            return skid;
    return std::make_unique<TdmSKIDNull>();
}

TSKIDFactory SetSKIDFabryka(TSKIDFactory fabryka)
{
    TSKIDFactory old = std::move(skidFabrykaSlot());
    skidFabrykaSlot() = std::move(fabryka);
    return old;
}

} // namespace vask::headoffice
