#include "app/commandline.h"
#include "app/vaskstart.h"
#include "core/profiles/profilsupport.h"
#include "core/ui/progbox.h"
#include "discounts/discountparameters.h"
#include "discounts/ui/discountprompt.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace vask;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (const int code = answerCommandLine(app.arguments()); code >= 0)
        return code;
    QCoreApplication::setApplicationName(QStringLiteral("Vask Office"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VASK_VERSION));
    QTextStream(stdout) << "Vask Office " << VASK_VERSION << Qt::endl;

    app::StartupHooks &hooks = app::ProgramStartupHooks();
    hooks.CreateProgressBox = [] {
        ProgressBoxInstance = new TProgressBox();
        return true;
    };
    hooks.FreeProgressBox = [] {
        if (ProgressBoxInstance)
            ProgressBoxInstance->Free();
        ProgressBoxInstance = nullptr;
    };

    hooks.ReadDiscountVariables = [] { discounts::TDiscountParameters::ReadVariables(nullptr); };
    discounts::InstallDiscountPrompt();

    app::VaskStartOptions options;
    // The profile chosen by "-P=", "-PROFIL=" or "-PROFILE=", else the default one.
    options.env.readProfile = [] { return ReadDefaultProfile(); };
    app::VaskStart start(std::move(options));
    // The main window is not built yet: the program ends after the start.
    return start.Run([] { return app::kExitOk; });
}
