// The raw-material receipts join the program: the delivery, the corrections,
// the transfers, the browser and the stock reports behind their actions.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "db/sql/dberror.h"
#include "admin/uprawnienia.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "print/printpaths.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "warehouse/rawmaterials/ui/fbrpzsur.h"
#include "warehouse/rawmaterials/korektapzsur.h"
#include "warehouse/rawmaterials/przegladpzsur.h"
#include "warehouse/rawmaterials/pzsur.h"
#include "warehouse/rawmaterials/ui/fdostawasurowcow.h"
#include "warehouse/rawmaterials/ui/fkorstansur.h"
#include "warehouse/rawmaterials/ui/fmmminussur.h"
#include "warehouse/rawmaterials/ui/fmmplussur.h"
#include "warehouse/rawmaterials/ui/fstanmagsur.h"
#include "warehouse/rawmaterials/ui/fsurtowz.h"

#include <QFile>

namespace vask::warehouse {

namespace {

// What the browser may do: its rights and the settings of section "Dokumenty".
TUstawieniaBrPZSur ustawieniaPrzegladu()
{
    TUstawieniaBrPZSur u;
    // Rights are asked for each time a browser is made and stay fixed in its settings, so a right
    // granted later counts from the next browser created.
    u.KorektaCeny = SprawdzUprawnienia(Right::all(14, 0x8));
    u.KorektaIlosci = SprawdzUprawnienia(Right::all(14, 0x4));
    // One right stands before all three edits below; without it the && leaves them false and their
    // settings are not even read.
    const bool edycje = SprawdzUprawnienia(Right::all(38, 0x20));
    // The station's document-access restriction, read at start-up, limits
    // the browser as it limits the other document lists.
    u.DostepOd = DostepDoPZSurOd(StationVars());
    // With no settings store, the fields below keep the values the struct was built with, while
    // the rights and the access limit set above still hold.
    if (TRegAccess *g = GlobalRegAccess()) {
        const QString s = QStringLiteral("Dokumenty");
        u.KorektaSlownik = g->ReadBool(s, QStringLiteral("KorektaSlownik"), false);
        u.EdycjaKontrah = edycje && g->ReadBool(s, QStringLiteral("EdycjaKontrahNaPZ"), false);
        u.EdycjaNrDost = edycje && g->ReadBool(s, QStringLiteral("EdycjaDotyczyNaPZ"), false);
        u.EdycjaDataZakupu = edycje && g->ReadBool(s, QStringLiteral("EdycjaPZDokZakupuDataWyst"), false);
        u.ModyfikacjaIleDni = g->ReadInteger(s, QStringLiteral("ModyfikacjaPZIleDni"), 0);
        // Has to follow the line above, since it is handed the number of days just read, together
        // with the current time.
        ZapamietajBlokadePZSur(*g, u.ModyfikacjaIleDni, QDateTime::currentDateTime());
    }
    return u;
}

// Previews a receipt by printing it to a temporary file and showing that file. Without a template
// printer it returns quietly, so the browser can be given it unconditionally.
void pokazPZSur(qint32 id)
{
    TTemplatePrinter *p = TemplatePrinter();
    if (!p)
        return;
    QString plik = UniqueFileName(QStringLiteral(".PRT"));
    // Zero is the result that counts as printed; any other shows no preview and falls through to
    // the removal. The id goes by address and lives only as long as this call.
    if (p->PrintToFile(kSzablonPZSur, &id, plik, QString()) == 0)
        ShowTxtPrnPreview(QStringLiteral("Dostawa surowców"), plik);
    // Runs whether or not printing succeeded, so no temporary file stays behind. The preview must
    // have finished with the file by the time its call returns.
    QFile::remove(plik);
}

} // namespace

// Only fills in the install step and returns it; templates, printouts and window openers are
// registered when that step is run with a session.
ModuleRegistration RawMaterialsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        // The factory is made by the start's print manager step.
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorzecPZSur(*f);
        RegisterStanMagAktSurPrint();
        RegisterSurTowZPrint();
        // The openers run long after install has returned, so each captures this handle by value
        // and not the session reference. Copies of a QSqlDatabase refer to the same connection.
        const QSqlDatabase db = s.db;
        s.openers.Register(QStringLiteral("acDostSurowcow"), [db](ActionCall &call) {
            QWidget *okno = call.host.mainWindow();
            try {
                // Each delivery has a window of its own; without a supplier nothing is opened.
                const qint32 kontrahent = WybierzDostawce(okno, db);
                if (kontrahent <= 0)
                    return;
                auto dostSur = std::make_unique<TDostSur>(db);
                // The supplier is set before the object is moved into the window, because dostSur
                // is empty afterwards.
                dostSur->KontrahentID = kontrahent;
                auto *w = new TFDostawaSurowcow(std::move(dostSur), db, nullptr, okno);
                // The print callback is set only when a printer exists as the window opens;
                // otherwise the window keeps its own initial value.
                if (TemplatePrinter())
                    w->Drukuj = [](qint32 id) {
                        // The printer is looked up again at each print instead of being captured,
                        // so no pointer from the window's opening is used later.
                        if (TTemplatePrinter *p = TemplatePrinter())
                            DrukujPZSur(*p, id);
                    };
                call.host.showWindow(w, call.action, true);
            } catch (const db::DbException &e) {
                prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
            }
        });
        s.openers.Register(QStringLiteral("acKorStMagSur"), [db](ActionCall &call) {
            // The return type is spelled out because the two returns, a window pointer and
            // nullptr, would not deduce to one type.
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                try {
                    // Must come before OperLog() is used below, and sits inside the try so that a
                    // failure here also ends in the message.
                    EnsureOperLog();
                    TRegAccess *g = GlobalRegAccess();
                    // The same setting the receipts browser reads, so both windows agree; it is
                    // false when there is no settings store.
                    const bool slownik =
                        g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaSlownik"), false);
                    return new TfKorStanSur(std::make_unique<TKorStanSur>(db, OperLog()), db, slownik, parent);
                } catch (const std::exception &e) {
                    prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                                     Prompt::Ok);
                    // The user has already seen the reason; the null pointer only tells the caller
                    // that there is no window.
                    return nullptr;
                }
            });
        });
        s.openers.Register(QStringLiteral("acMMMinusSur"), [db](ActionCall &call) {
            QWidget *okno = call.host.mainWindow();
            try {
                // The log has to be ready before OperLog() is placed in the write-off settings on
                // the next line.
                EnsureOperLog();
                auto mm = std::make_unique<TMMMinusSur>(TZapisRozchoduSur{db, nullptr, {}, {}, OperLog()});
                call.host.showWindow(new TFMMMinusSur(std::move(mm), db, okno), call.action, true);
            } catch (const std::exception &e) {
                prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
            }
        });
        s.openers.Register(QStringLiteral("acMMPlusSur"), [db](ActionCall &call) {
            QWidget *okno = call.host.mainWindow();
            try {
                // No supplier asked for: the sender is chosen on the form, or none.
                call.host.showWindow(new TFMMPlusSur(std::make_unique<TMMPlusSur>(db), db, nullptr, okno), call.action,
                                     true);
            } catch (const db::DbException &e) {
                prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
            }
        });
        s.openers.Register(QStringLiteral("acStMagSur"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * { return new TfStanMagSur(db, parent); });
        });
        s.openers.Register(QStringLiteral("acSurTowZ"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                try {
                    return new TfSurTowZ(db, parent);
                } catch (const std::exception &e) {
                    prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                                     Prompt::Ok);
                    return nullptr;
                }
            });
        });
        s.openers.Register(QStringLiteral("acPrzegladPZSur"), [db](ActionCall &call) {
            OpenWindowOnce(call, [db](QWidget *parent) -> QObject * {
                try {
                    EnsureOperLog();
                    // Settings are gathered here, inside the try, so an error while reading rights
                    // or settings is shown like one from the window itself.
                    auto *w = new TFBrPZSur(db, ustawieniaPrzegladu(), OperLog(), nullptr, parent);
                    // Both callbacks are set without asking for a printer first, unlike in the
                    // delivery window; each looks for it when called and does nothing if there is
                    // none.
                    w->Pokaz = pokazPZSur;
                    w->Drukuj = [](qint32 id) {
                        if (TTemplatePrinter *p = TemplatePrinter())
                            DrukujPZSur(*p, id);
                    };
                    return w;
                } catch (const std::exception &e) {
                    prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(e.what()),
                                     Prompt::Ok);
                    return nullptr;
                }
            });
        });
    };
    return m;
}

} // namespace vask::warehouse
