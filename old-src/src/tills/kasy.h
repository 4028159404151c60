#pragma once

// The program's till objects: the workstation's till (named by the
// workstation's Siec\NazwaKasy, made when missing), the current till that
// eKasaInstance() gives, and the safe's (Siec\StacjaKonf\Sejf). Under
// Sprzedaz\KasaWgKasjera the login puts the cashier's till in as the current
// one and the logout lets it go.

#include "tills/ekasa.h"

#include <memory>

namespace vask {
class TRegAccess;
struct TRecUzytkownikDesc;
} // namespace vask

namespace vask::cash {

struct TKasyProgramu
{
    std::unique_ptr<TeKasa> stanowisko;
    std::unique_ptr<TeKasa> biezaca;
    std::unique_ptr<TeKasa> sejf;
};

TKasyProgramu &KasyProgramu();

// The till of that name, made when no till has it; null when it cannot be
// stored.
std::unique_ptr<TeKasa> KasaWgNazwy(const QSqlDatabase &db, const QString &nazwa, const TeKasaSrodowisko &env);

// The start's step: the workstation's till as the current one and the
// safe's; false when the workstation's till cannot be had.
bool InitKasa(const QSqlDatabase &db, TRegAccess &global, TRegAccess &local, const TeKasaSrodowisko &env = {});
// After a login: the user's till (KasaID), else the workstation's by name.
void UstawKaseKasjera(const QSqlDatabase &db, TRegAccess &local, const TRecUzytkownikDesc &user,
                      const TeKasaSrodowisko &env = {});
// Before a logout: the cash report of the current till, asked and printed.
void RaportKasowyPrzyWylogowaniu(const TRecUzytkownikDesc &user);
// Before a logout: the current till object is let go.
void ZwolnijKaseKasjera();
// The program's end: every till object is let go.
void DoneKasa();

} // namespace vask::cash
