/*
 * Routes a request for a report period to the installed chooser, or to a function-local default
 * one while g_wybor is null.
 */
#include "seams/reports/okresraportu.h"

namespace vask::reports {

namespace {

IWyborOkresu *g_wybor = nullptr;

} // namespace

bool TDomyslnyOkres::WybierzOkresDatyCzasy(QDate &dataOd, QTime &czasOd, QDate &dataDo, QTime &czasDo, bool)
{
    const QDate dzis = m_clock->now().date();
    dataOd = dzis;
    dataDo = dzis;
    czasOd = QTime(0, 0);
    czasDo = QTime(23, 59, 59, 999);
    return true;
}

IWyborOkresu &WyborOkresu()
{
    static TDomyslnyOkres domyslny;
    return g_wybor ? *g_wybor : domyslny;
}

IWyborOkresu *SetWyborOkresu(IWyborOkresu *wybor)
{
    // The former pointer goes back to the caller, who can pass it in again later to reinstate it.
    IWyborOkresu *old = g_wybor;
    g_wybor = wybor;
    return old;
}

bool WybierzOkresDatyCzasy(QDate &dataOd, QTime &czasOd, QDate &dataDo, QTime &czasDo, bool ask)
{
    return WyborOkresu().WybierzOkresDatyCzasy(dataOd, czasOd, dataDo, czasDo, ask);
}

} // namespace vask::reports
