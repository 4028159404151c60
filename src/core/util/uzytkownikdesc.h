#pragma once

#include <QtGlobal>

namespace vask {

// The logged-in user of this process. ID is 0 while nobody is logged in. The
// station administration's login sets it; it lives down here because the
// operations log and the database tools read it.
struct TRecUzytkownikDesc
{
    qint32 ID = 0;
};

// The process-wide record (a copy; safe from any thread).
TRecUzytkownikDesc UzytkownikDesc();
void SetUzytkownikDesc(const TRecUzytkownikDesc &desc);

} // namespace vask
