// The readings printout for the readings browser: the print, the file for
// the preview and the preview window.
#include "core/ui/moduleregistration.h"
#include "devices/forecourt/readings/rapodczyty.h"
#include "print/ui/txtprnpreview.h"
#include "reports/odczyty/wydrukodczytow.h"

namespace vask::reports {

ModuleRegistration WydrukOdczytowModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        RegisterWydrukOdczytow();
        forecourt::TWydrukOdczytowSeam &s = forecourt::WydrukOdczytow();
        s.drukuj = &DrukujOdczyty;
        s.doPliku = &OdczytyDoPliku;
        s.podglad = [](const QString &title, const QString &fileName) { ShowTxtPrnPreview(title, fileName); };
    };
    m.done = [] { forecourt::WydrukOdczytow() = {}; };
    return m;
}

} // namespace vask::reports
