// The late fiscalisation of issue documents and the reprints from the fiscal memory.
#include "core/ui/moduleregistration.h"
#include "invoicing/fiscal/ui/ffiskdokr.h"

namespace vask::invoicing {

ModuleRegistration FiskDokRModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterFiskDokROpeners(s.openers); };
    return m;
}

} // namespace vask::invoicing
