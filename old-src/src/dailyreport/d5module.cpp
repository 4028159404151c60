// The terminal's configuration asks whether the automatic daily report is
// being made (it then reports a technical break): answered from the
// generation's mark at each call. The cash report's printout is a row of the
// template factory.
#include "core/ui/moduleregistration.h"
#include "devices/forecourt/tankkonfseams.h"
#include "dailyreport/autogend5.h"
#include "dailyreport/rkwydruk.h"
#include "print/vorbenk.h"

namespace vask::dailyreport {

namespace {

class AutoGenD5Stan : public forecourt::IAutoGenD5
{
public:
    bool IsRunning() const override { return TAutoGenD5::IsRunning(); }
};

AutoGenD5Stan &stan()
{
    static AutoGenD5Stan s;
    return s;
}

} // namespace

ModuleRegistration D5Module()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { forecourt::SetAutoGenD5(&stan()); };
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorzecRK(*f);
    };
    m.done = [] { forecourt::SetAutoGenD5(nullptr); };
    return m;
}

} // namespace vask::dailyreport
