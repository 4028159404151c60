#pragma once

#include "core/util/uzytkownikdesc.h"

#include <array>
#include <functional>

namespace vask {

// What other subsystems do after a login and before a logout. Each has a
// fixed slot, so the order does not depend on who registers first; the login
// runs the slots in the order of the enums, and the settings gates are the
// login's (see UserSession). An empty slot is skipped.
class LoginHandlers
{
public:
    enum AfterLogin
    {
        UserLoginAfterServers, // the IUserLoginAfter extension servers (AfterUserLogin)
        ImportListaZRTAfterLogin, // the fuel company's group customer list
        CashierTill,           // the till of the user's KasaID; only under Sprzedaz\KasaWgKasjera
        NewsFromHeadOffice,    // the head office's news mirror (it runs once per process)
        AfterLoginCount
    };
    enum BeforeLogout
    {
        CashReport,  // only under Sprzedaz\RaportyKasowe and \RaportKasowyPrzyWylogowywaniu
        ReleaseTill, // only under Sprzedaz\KasaWgKasjera
        BeforeLogoutCount
    };

    // The user who has just logged in, or who is logging out.
    using Handler = std::function<void(const TRecUzytkownikDesc &user)>;

    void setAfterLogin(AfterLogin slot, Handler handler) { m_after[size_t(slot)] = std::move(handler); }
    void setBeforeLogout(BeforeLogout slot, Handler handler) { m_before[size_t(slot)] = std::move(handler); }
    const Handler &afterLogin(AfterLogin slot) const { return m_after[size_t(slot)]; }
    const Handler &beforeLogout(BeforeLogout slot) const { return m_before[size_t(slot)]; }

private:
    std::array<Handler, AfterLoginCount> m_after;
    std::array<Handler, BeforeLogoutCount> m_before;
};

// The process's handlers, which the subsystems fill at their start.
LoginHandlers &loginHandlers();

} // namespace vask
