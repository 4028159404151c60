// A stand-in for the route-card system's library: the three entry points the
// bridge calls, answering from a list the test sets, and what they received.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Answers for AddFuelEx, given out in order through g_nastepny. When they run out the answer is 1,
// so after {1, 0} a third call is accepted.
std::vector<int16_t> g_wyniki;
size_t g_nastepny = 0;
int g_ustawienia = 0;
// Cards from both IsCardExists and AddFuelEx in the order of the calls, so the count covers the
// two together.
std::vector<std::string> g_karty;
std::string g_ostatniaData, g_ostatniCzas;
double g_ostatniaIlosc = 0;

} // namespace

extern "C" {

// Default visibility with C linkage lets dlsym find the plain name even if the build hides
// symbols.
__attribute__((visibility("default"))) void ShowSettings()
{
    ++g_ustawienia;
}

__attribute__((visibility("default"))) int16_t IsCardExists(const char *card, const char *, const char *)
{
    g_karty.emplace_back(card);
    return std::strcmp(card, "ZNANA") == 0 ? 1 : 2;
}

__attribute__((visibility("default"))) int16_t AddFuelEx(const char *, const char *card, const char *, const char *,
                                                          double ilosc, int32_t, const char *, const char *data,
                                                          const char *czas)
{
    g_karty.emplace_back(card);
    g_ostatniaData = data;
    g_ostatniCzas = czas;
    g_ostatniaIlosc = ilosc;
    return g_nastepny < g_wyniki.size() ? g_wyniki[g_nastepny++] : 1;
}

// The test's controls.
__attribute__((visibility("default"))) void DpkStubReset(const int16_t *wyniki, int n)
{
    // A null pointer is fine with n = 0: the range is empty and the list is just cleared.
    g_wyniki.assign(wyniki, wyniki + n);
    g_nastepny = 0;
    g_ustawienia = 0;
    g_karty.clear();
}
__attribute__((visibility("default"))) int DpkStubUstawienia()
{
    return g_ustawienia;
}
__attribute__((visibility("default"))) int DpkStubKarty()
{
    return int(g_karty.size());
}
__attribute__((visibility("default"))) const char *DpkStubKarta(int i)
{
    // The index must be below DpkStubKarty(). The pointer holds only until the next recorded card
    // or reset, so callers copy the text.
    return g_karty[size_t(i)].c_str();
}
__attribute__((visibility("default"))) const char *DpkStubData()
{
    return g_ostatniaData.c_str();
}
__attribute__((visibility("default"))) const char *DpkStubCzas()
{
    return g_ostatniCzas.c_str();
}
__attribute__((visibility("default"))) double DpkStubIlosc()
{
    return g_ostatniaIlosc;
}
}
