#pragma once

#include "core/util/types_.h"

#include <QString>
#include <QtGlobal>

namespace vask {

// The logged-in user of this process. ID is 0 and every rights word 0 while
// nobody is logged in. Uprawnienia are the user's own words (copied from the
// user's group whenever the group or the user is saved). The login sets it; it
// lives down here because the operations log and the database tools read it.
struct TRecUzytkownikDesc
{
    qint32 ID = 0;
    QString Identyfikator; // the login name
    QString Imie;
    QString Nazwisko;
    qint32 ActorID = 0;    // the user's group (AKTOR); 0 none
    QString NrKasjera;
    qint32 KasaID = 0;     // the cashier's till; 0 none
    TTabelaUprawnien Uprawnienia{};
};

// The process-wide record (a copy; safe from any thread).
TRecUzytkownikDesc UzytkownikDesc();
void SetUzytkownikDesc(const TRecUzytkownikDesc &desc);
// Back to nobody logged in.
void ClearUzytkownikDesc();

} // namespace vask
