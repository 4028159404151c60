#include "reports/cash/ui/fkwswzsend.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "reports/cash/ui/fkwskor.h"

namespace vask::reports {

TFKWSWZSend::TFKWSWZSend(QWidget *parent) : TfMain(parent)
{
    setObjectName(QStringLiteral("dlgRapKWSWZSend"));
    setWindowTitle(QStringLiteral("Raport koszt własny wysłanych WZ"));
    setAttribute(Qt::WA_DeleteOnClose);
    RegisterKWSWZSend();
    adjustSize();
}

bool TFKWSWZSend::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    m_p = {DataOd(), DataDo()};
    aPrnSource = &m_p;
    aPrnTemplateID = kKWSWZSend;
    return true;
}

// The own-cost reports: templates 221 and 225 at the start and the openers
// of acKWSWZSend and acRapKWSKor.
ModuleRegistration KWSModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        RegisterKWSWZSend();
        RegisterKWSKor();
    };
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acKWSWZSend"), [](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(new TFKWSWZSend(call.host.mainWindow()), call.action, true);
        });
        s.openers.Register(QStringLiteral("acRapKWSKor"), [](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(new TFRapKWSKor(call.host.mainWindow()), call.action, true);
        });
    };
    return m;
}

} // namespace vask::reports
