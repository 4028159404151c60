#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "devices/forecourt/appdisp.h"
#include "devices/forecourt/dmdispdevi.h"
#include "devices/forecourt/dmdisporder.h"
#include "devices/forecourt/dmdispstru.h"
#include "devices/forecourt/dserver.h"
#include "devices/forecourt/tankkonf.h"

namespace vask::forecourt {

namespace {

// The office reads the dispensers' states while it builds its list only when
// it shows the forecourt (BO\DispView).
bool dispView()
{
    const QString section = QStringLiteral("BO");
    const QString ident = QStringLiteral("DispView");
    if (TRegAccess *l = LocalRegAccess())
        return l->ReadBool(section, ident, false);
    if (TRegAccess *g = GlobalRegAccess())
        return g->ReadBool(section, ident, false);
    return false;
}

} // namespace

// The start's forecourt: the table link on the main session, the remote
// orders, the queued link and the dispenser list, which becomes the
// program's forecourt; the data modules go with the program.
ModuleRegistration ForecourtModule()
{
    ModuleRegistration r;
    r.startup = [](StartupHooks &hooks) {
        hooks.InitDispStru = [] {
            TdmDispStru *dm = GetDmDispStru();
            return dm && dm->Connected();
        };
        hooks.InitRemoteOrderForViduvori = [] { return GetDmDispOrder() != nullptr; };
        hooks.InitProxyDServer = [] {
            SetProgramDServer(std::make_unique<TDServer>(false, false));
            LoadTrybWlascicielDystrybutora();
            return true;
        };
        hooks.InitAppDispList = [] {
            TDServer *link = ProgramDServer();
            std::unique_ptr<TAppDispList> list = UtworzListeDystrybutorow(link && dispView() ? link : nullptr);
            if (!list)
                return false;
            if (link)
                UstawLaczeDServ(*list, link);
            SetProgramAppDispList(std::move(list));
            LoadTrybWlascicielDystrybutora();
            return true;
        };
        hooks.DoneProxyDServer = [] {
            if (TAppDispList *list = ProgramAppDispList())
                UstawLaczeDServ(*list, nullptr);
            SetProgramDServer(nullptr);
        };
    };
    r.done = [] {
        if (TAppDispList *list = ProgramAppDispList())
            UstawLaczeDServ(*list, nullptr);
        SetProgramDServer(nullptr);
        SetProgramAppDispList(nullptr);
        FreeDmDispOrder();
        FreeDispModules();
        FreeDmDispStru();
        ZwolnijTankKonf();
    };
    return r;
}

} // namespace vask::forecourt
