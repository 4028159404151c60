// The head-office exchange joins the program: the goods import behind its
// menu action, followed by the points exchange.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "headoffice/impexpvxlpkt2.h"
#include "headoffice/imppoztowkroki.h"
#include "headoffice/imppoztowzcentrali.h"

#include <QGuiApplication>

namespace vask::headoffice {

namespace {

void ImportZCentraliZMenu(ActionCall &call)
{
    if (prompt().message(call.host.mainWindow(), Prompt::Question, QStringLiteral("Pytanie"),
                         QStringLiteral("Czy chcesz zaimportować listę asortymentową z centrali ?"),
                         Prompt::Yes | Prompt::No)
        != Prompt::Yes)
        return;
    // The cursor only where there is a screen to show it on.
    const bool kursor = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (kursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ImportPozTowZCentrali({}, PelneKrokiImportu());
        ImportVxlPkt2KonfNagrodZCentrali();
        ExportVxlPkt2DoCentrali();
    } catch (const std::exception &e) {
        ZapiszWLoguImportu(QStringLiteral("EXCEPTION ") + QString::fromUtf8(e.what()));
    }
    if (kursor)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

ModuleRegistration HeadOfficeModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acImportPozTowZCentrali"), [](ActionCall &call) { ImportZCentraliZMenu(call); });
    };
    return m;
}

} // namespace vask::headoffice
