// The engine's fiscal callbacks and the customer's copy count.

#include "sales/dmdokrozch.h"

#include "sales/dokrozchdruk.h"
#include "sales/dokrozchfisk.h"
#include "sales/zapnagltr.h"

namespace vask::sales {

// The session, the document type and the customer come from the engine; the count travels back
// through the reference.
void TdmDokRozch::UstawIloscKopiiWydrukuDlaKontrahenta(quint16 &aIloscKopii)
{
    // The qualifier is needed: inside the class the plain name finds this one-argument member
    // first.
    sales::UstawIloscKopiiWydrukuDlaKontrahenta(m_db, FTypDok, FKontrahentID, aIloscKopii);
}

bool TdmDokRozch::ParagonZostalZafiskalizowanyOK()
{
    // A clock handed in through m_srodowisko takes precedence over the system clock, here and in
    // both callbacks below.
    return sales::ParagonZostalZafiskalizowanyOK(*dmNaglTR, FNaglTrID,
                                                 m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock());
}

bool TdmDokRozch::FakturaFiskalnaZafiskalizowanaOK()
{
    // DokID() goes along here because, unlike the receipt call, this one also concerns a stored
    // document.
    return sales::FakturaFiskalnaZafiskalizowanaOK(*dmNaglTR, FNaglTrID, DokID(),
                                                   m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock());
}

bool TdmDokRozch::ParagonFiskError()
{
    return sales::ParagonFiskError(*dmNaglTR, FNaglTrID, m_srodowisko.Zegar ? *m_srodowisko.Zegar : systemClock());
}

} // namespace vask::sales
