#include "goods/card/listaaso.h"

namespace vask::goods {

namespace {
TBrakListyAso g_brak;
IListaAso *g_lista = &g_brak;
} // namespace

IListaAso &listaAso()
{
    return *g_lista;
}

IListaAso *setListaAso(IListaAso *replacement)
{
    IListaAso *old = g_lista;
    g_lista = replacement ? replacement : &g_brak;
    return old;
}

} // namespace vask::goods
