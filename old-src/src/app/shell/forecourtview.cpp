/*
 * Puts the forecourt window's row into the action table, or, when the row is already there, only
 * attaches its opener again.
 */
#include "app/shell/forecourtview.h"

#include "app/actions.h"
#include "devices/forecourt/view/ui/dispview.h"

namespace vask::app {

void RegisterForecourtViewAction()
{
    TActionRow row;
    row.name = "acStanDystrybutorow";
    row.caption = "Stan dystrybutorów";
    row.menu = "Stacja";
    row.open = OpenKind::MdiChild;
    if (!RegisterAction(row, &forecourt::OpenFrmDispView))
        RegisterOpener(row.Name(), &forecourt::OpenFrmDispView); // the row stays once added
}

} // namespace vask::app
