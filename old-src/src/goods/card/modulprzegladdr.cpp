#include "goods/card/modulprzegladdr.h"

namespace vask::goods {

namespace {
IModulPrzegladDR *g_modul = nullptr;
}

IModulPrzegladDR *ModulPrzegladDR() { return g_modul; }

IModulPrzegladDR *SetModulPrzegladDR(IModulPrzegladDR *modul)
{
    IModulPrzegladDR *old = g_modul;
    g_modul = modul;
    return old;
}

} // namespace vask::goods
