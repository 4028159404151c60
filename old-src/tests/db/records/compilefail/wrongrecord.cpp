// Uses of the typed record layer that must not compile, one per value of
// WRONG_RECORD_CASE; 0 is the same code done right, which must compile (it is
// part of the normal build, so a failing case fails for its own reason).

#include "db/records/odausers.h"
#include "db/records/odavat.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"

namespace vask::db {

struct TRecOther
{
    qint32 ID = 0;
    qint32 Wartosc = 0;
};

void typedUses(TOraDBManager &manager)
{
    TVATDAccess *vat = manager.GetAccess(TableIds::VAT);
    TRecVAT rate;
#if WRONG_RECORD_CASE == 1
    TRecAktor wrong;
    vat->GetEqual(&wrong, 0);
#elif WRONG_RECORD_CASE == 2
    TRecAktor wrong;
    vat->Insert(&wrong);
#elif WRONG_RECORD_CASE == 3
    TRecOther wrong;
    vat->GetNext(&wrong, 3);
#elif WRONG_RECORD_CASE == 4
    TAktorDAccess *actors = manager.GetAccess(TableIds::VAT);
    (void)actors;
#endif
    vat->GetEqual(&rate, 0);
    vat->Insert(&rate);
    vat->GetNext(&rate, 3);
}

const TableDesc<TRecVAT> &description()
{
    using R = TRecVAT;
    static const TableDesc<R> desc{
        "VAT",
        {
            field("ID", &R::ID),
#if WRONG_RECORD_CASE == 5
            field("Wartosc", &TRecOther::Wartosc),
#else
            field("Wartosc", &R::Wartosc),
#endif
        },
        {
            key({0}, "ID", &R::ID),
#if WRONG_RECORD_CASE == 6
            key({1}, "Wartosc", &TRecOther::Wartosc),
#endif
        }};
    return desc;
}

} // namespace vask::db
