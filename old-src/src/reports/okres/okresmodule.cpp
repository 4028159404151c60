// The report-period chooser on the main session: both period seams, the
// report dialogs' and the other windows', ask it.
#include "core/ui/moduleregistration.h"
#include "print/ui/fmain.h"
#include "reports/okres/ui/fautodata.h"

#include <memory>

namespace vask::reports {

namespace {

std::unique_ptr<TWyborOkresuAutodata> &wybor()
{
    static std::unique_ptr<TWyborOkresuAutodata> w;
    return w;
}

} // namespace

ModuleRegistration OkresRaportuModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        wybor() = std::make_unique<TWyborOkresuAutodata>(s.db);
        SetWyborOkresu(wybor().get());
        SetWybierzOkresRaportu([](QDateTime &start, QDateTime &end, bool showDialog) {
            return wybor() ? wybor()->WybierzOkresRaportu(start, end, showDialog) : false;
        });
    };
    m.done = [] {
        SetWybierzOkresRaportu({});
        SetWyborOkresu(nullptr);
        wybor().reset();
    };
    return m;
}

} // namespace vask::reports
