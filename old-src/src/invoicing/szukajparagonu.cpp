/*
 * Forwards receipt searches to one replaceable object it does not own; with none set, searching
 * returns false. SetSzukajParagonu returns the previous object so that it can be restored.
 */
#include "invoicing/szukajparagonu.h"

namespace vask::invoicing {

namespace {
ISzukajParagonu *g_szukaj = nullptr;
}

ISzukajParagonu *SzukajParagonu() { return g_szukaj; }

ISzukajParagonu *SetSzukajParagonu(ISzukajParagonu *search)
{
    ISzukajParagonu *old = g_szukaj;
    g_szukaj = search;
    return old;
}

bool SzukajParagonuZuverazau(QString &numer, QDate &dzien)
{
    return g_szukaj && g_szukaj->SzukajParagonuZuverazau(numer, dzien);
}

void WczytajTekstySzukajParagonu()
{
    if (g_szukaj)
        g_szukaj->WczytajTekstySzukajParagonu();
}

} // namespace vask::invoicing
