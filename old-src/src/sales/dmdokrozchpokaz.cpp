/*
 * Holds two callbacks shared by all engine objects, assignable through the returned references;
 * showing a document without an opener does nothing.
 */
#include "sales/dmdokrozch.h"

namespace vask::sales {

std::function<void(TdmDokRozch &)> &TdmDokRozch::PokazDokument()
{
    static std::function<void(TdmDokRozch &)> opener;
    return opener;
}

TdmDokRozch::TWydrukKSEF &TdmDokRozch::WydrukKSEF()
{
    static TWydrukKSEF wydruk;
    return wydruk;
}

void TdmDokRozch::Pokaz()
{
    if (PokazDokument())
        PokazDokument()(*this);
}

} // namespace vask::sales
