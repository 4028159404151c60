// The goods dictionaries: the VAT rates.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "goods/dictionaries/ui/modstawkivat.h"

namespace vask::goods {

ModuleRegistration DictionariesModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterStawkiVATOpeners(s.openers);
    };
    return m;
}

} // namespace vask::goods
