#include "app/applicationobject.h"
#include "app/commandline.h"
#include "app/shell/adminopeners.h"
#include "app/shell/fvask.h"
#include "app/stationvars.h"
#include "app/vaskstart.h"
#include "contractors/card/ui/kartakontrahokno.h"
#include "contractors/kontrahent.h"
#include "contractors/ui/fodbiorcy.h"
#include "contractors/ui/fbrowsekontrah.h"
#include "contractors/ui/frabatyall.h"
#include "contractors/ui/nipopeners.h"
#include "core/profiles/profilsupport.h"
#include "core/settings/regaccess.h"
#include "core/ui/messageboxprompt.h"
#include "core/ui/progbox.h"
#include "db/session/mainodac.h"
#include "db/storage/doknrgen.h"
#include "discounts/discountparameters.h"
#include "discounts/terminal/ui/ftankkonfrabatow.h"
#include "discounts/promotions/ui/fpromoadmin.h"
#include "discounts/ui/discountprompt.h"
#include "goods/card/sets/ui/stronykompletow.h"
#include "goods/card/listaaso.h"
#include "goods/card/ui/fpoztowadmin.h"
#include "goods/dictionaries/ui/modstawkivat.h"
#include "goods/prices/ui/fprzec.h"
#include "goods/prices/ui/fzmcenusl.h"
#include "goods/ui/fraplistyaso.h"
#include "goods/ui/frmprintlabel.h"
#include "invoicing/myjniadokrozch.h"
#include "invoicing/potwpobrpal.h"
#include "invoicing/ui/fnagldok.h"
#include "invoicing/ui/ffakzpar.h"
#include "invoicing/ui/pdfpreview.h"
#include "invoicing/ui/ffakturwzlista.h"
#include "invoicing/ui/mainksefwindow.h"
#include "invoicing/ui/modprzegladdr.h"
#include "invoicing/ui/fakwzdokzdef.h"
#include "invoicing/ui/fprzekazaniefv.h"
#include "invoicing/ui/myjniaprzegladdokrozch.h"
#include "invoicing/zwolakcyza.h"
#include "print/printers.h"
#include "print/printfactory.h"
#include "print/report/reportlayout.h"
#include "print/report/ui/widgetreportui.h"
#include "print/ui/konfdruk.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "sales/dmlistaaso.h"
#include "sales/ui/dlglistaaso.h"
#include "sales/ui/dostpalliczniki.h"
#include "sales/parfak.h"
#include "sales/drbar.h"
#include "sales/ui/fdokrozch.h"
#include "sales/salesreportfunctions.h"
#include "sales/wendrakloyalty.h"
#include "sales/zapnagltr.h"
#include "invoicing/ui/notakorpokaz.h"

#include <QApplication>
#include <QTextStream>

using namespace vask;

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const int code = answerCommandLine(arguments); code >= 0)
        return code;
    // Without a display Qt would abort with its own words.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        QTextStream(stderr) << "vask-office: brak ekranu (DISPLAY nie jest ustawione): okno programu nie może się "
                               "otworzyć"
                            << Qt::endl;
        return app::kExitStartupError;
    }
    QApplication app(argc, argv);
    installMessageBoxPrompt();
    // Graphic printers draw through Qt, which needs the application object.
    InstallGraphicPrinting();
    invoicing::InstallKsefPrintoutScreen();
    report::installWidgetReportUi();
    sales::RegisterSalesReportFunctions();
    invoicing::ZainstalujPodgladNotKor();
    QApplication::setApplicationName(QStringLiteral("Vask Office"));
    QApplication::setApplicationVersion(QStringLiteral(VASK_VERSION));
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

    // The assortment list: its switches, the shared module on the main
    // session, and the goods card's way to it.
    hooks.InitListaAso = [](const QString &param1, const QString &param2) {
        sales::UstawListaAsoParam(param1, param2);
        sales::UstawRodzajStacjiListyAso(app::StationVars().Rodzaj);
        sales::InstallListaAsoWindow();
        sales::InstallDostPalLicznikiDialog();
        sales::TdmListaAsort *lista = sales::ListaAsort();
        goods::setListaAso(lista);
        return lista != nullptr;
    };

    // The program-wide document numbering on the main session.
    hooks.InitDokNrGnr = [] { return db::InitDokNrGnr(); };

    hooks.InitPrintManager = [] {
        const app::TStationVars v = app::StationVars();
        // Report layouts lie in the template folder too.
        report::setReportLayoutFolder(v.PTDir);
        return InitPrintManager(v.PTDir, v.TmpDir);
    };
    hooks.InitPrinters = [] {
        TRegAccess *local = LocalRegAccess();
        if (!local)
            return false;
        InitPrinters(RegAccessSettingsIO(*local));
        InitPrintFactory();
        return true;
    };

    hooks.ReadDiscountVariables = [] { discounts::TDiscountParameters::ReadVariables(nullptr); };
    discounts::InstallDiscountPrompt();

    app::VaskStartOptions options;
    // The profile chosen by "-P=", "-PROFIL=" or "-PROFILE=", else the default one.
    options.env.readProfile = [] { return ReadDefaultProfile(); };
    app::VaskStart start(std::move(options));
    const int exitCode = start.Run([&start, &app] {
        const QSqlDatabase db = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
        const app::TStationVars vars = app::StationVars();
        // The contractor checks differ by station kind.
        contractors::TKontrahent::SetRodzajStacji(vars.Rodzaj);
        // Sale-transaction headers carry the workstation and its fiscal printer.
        sales::SetZapNaglTRUstawienia({vars.TerminalID, vars.NumerDrukFisk, QString()});
        sales::UstawDomyslneWendrakLoyalty(GlobalRegAccess());
        app::AdminServices admin(db, *GlobalRegAccess(), vars.TerminalID);
        SetCurrentUserSession(&admin.session);
        app::RegisterAdminOpeners(admin);
        goods::RegisterStawkiVATOpeners();
        goods::RegisterPrzecenyOpeners();
        goods::RegisterZmianyCenOpeners([] {
            const app::TStationVars v = app::StationVars();
            goods::TStacjaZmianyCen s;
            s.Paliwa.TerminalID = v.TerminalID;
            s.Paliwa.Warsztat = v.Rodzaj == 3;
            s.Paliwa.SterowanieDystrybutorow = v.SterowanieDystrybutorow;
            s.Paliwa.PolaczenieDB = v.PolaczenieDB;
            s.Paliwa.RozoReraroru = v.RozoReraroru;
            s.Paliwa.WielowalutowoscON = v.WielowalutowoscON;
            s.Surowce = v.Surowce;
            return s;
        });
        goods::RegisterKartotekaOpeners();
        goods::RegisterRapListyAsoOpeners();
        goods::RegisterStronyKompletow(vars.TerminalID);
        discounts::RegisterRabatyRozoOpeners();
        goods::RegisterEtykietyOpeners([] { return app::StationVars().TerminalID; });
        RegisterPrintOpeners();
        sales::RegisterWydrukParFak();
        sales::RegisterWydrukBarZamowienie();
        sales::ZarejestrujPokazDokRozch();
        invoicing::RegisterPotwPobrPal();
        invoicing::RegisterZwolAkcyza();
        invoicing::RegisterMyjniaWydruki();
        invoicing::RegisterMyjniaOpeners();
        contractors::RegisterNipActions(db, *GlobalRegAccess());
        contractors::RegisterKartyOdbiorcowOpeners();
        invoicing::RegisterKsefOpeners();
        invoicing::RegisterPrzegladDROpeners();
        invoicing::RegisterKorektaDanychOdbiorcyOpeners();
        invoicing::RegisterFakZParOpeners();
        invoicing::RegisterFakturyZdefOpeners();
        invoicing::RegisterPrzekazanieFVOpeners();
        invoicing::RegisterFakturowanieWZOpeners();
        discounts::RegisterPromocjeOpeners();
        contractors::RegisterRabatyAllOpeners();
        contractors::RegisterKontrahOpeners(vars.TerminalID, vars.PlatnoscGotowka);
        contractors::InstalujKarteKontrah();

        app::TfVaskEnvironment env;
        env.db = db;
        env.global = GlobalRegAccess();
        env.Rodzaj = vars.Rodzaj;
        env.title = start.Title();
        env.profileName = db::MainODACVars().MainProfileName;
        env.workstationName = vars.WorkstationName;
        int code = app::kExitOk;
        {
            app::TfVask window(env);
            window.show();
            code = app.exec();
        }
        admin.session.logout();
        SetCurrentUserSession(nullptr);
        app::ClearOpeners();
        app::ApplicationObject().Clear();
        return code;
    });
    goods::setListaAso(nullptr);
    sales::SetListaAsort(nullptr);
    db::DoneDokNrGnr();
    return exitCode;
}
