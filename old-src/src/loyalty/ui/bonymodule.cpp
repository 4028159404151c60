// The fuel vouchers join the program: template 132 at the start, the voucher
// list behind "Bony paliwowe" with the issue, the KW and the report.
#include "cash/kpkwui/kpkwokna.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "core/ui/startuphooks.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "loyalty/bonywydruk.h"
#include "loyalty/ui/anulowaniebonu.h"
#include "loyalty/ui/flistabonow.h"
#include "print/printers.h"
#include "print/printsource.h"
#include "print/report/vxlreport.h"
#include "print/vorbenk.h"

namespace vask::loyalty {

namespace {

// Without the global settings the list works with the default values of TUstawieniaBonow.
TUstawieniaBonow ustawienia()
{
    TRegAccess *g = GlobalRegAccess();
    return g ? CzytajUstawieniaBonow(*g) : TUstawieniaBonow{};
}

// Builds the list window's settings and callbacks. The callbacks keep copies of the session, the
// station variables and the user, because they run long after this function has returned; the user
// and the settings therefore stay as they were when the window was created.
TListaBonowSrodowisko srodowisko(const QSqlDatabase &db, const TStationVars &vars)
{
    const TRecUzytkownikDesc u = UzytkownikDesc();
    TListaBonowSrodowisko e;
    e.Sesja = db;
    e.Ustawienia = ustawienia();
    // The right is one bit of element 83: a value of 0x21 grants it, 0x1F does not.
    e.MaPrawoDoWystawianiabonowPaliwowych = (u.Uprawnienia[83] & 0x20) != 0;
    e.Wystaw = [db, vars, u, ust = e.Ustawienia](QWidget *okno) {
        TWystawianieBonu w;
        w.Sesja = db;
        w.Ustawienia = ust;
        w.UserID = u.ID;
        w.StanowiskoID = vars.TerminalID;
        w.NrKasjera = u.NrKasjera;
        TVaskPrinters *p = VaskPrinters();
        w.DrukarkaSprzedazy = p ? p->SalePrinterName() : QString();
        // The amount passed in is the dialog's starting value. It is overwritten only on
        // acceptance, so a cancelled dialog leaves the caller's amount as it was.
        w.PodajKwote = [okno, ust](Currency &kwota) {
            TTankGenerujBonPaliwowy dlg(ust, kwota, okno);
            if (dlg.exec() != QDialog::Accepted)
                return false;
            kwota = dlg.Kwota();
            return true;
        };
        w.Pytanie = [okno](const QString &t) {
            return prompt().message(okno, Prompt::Question, QStringLiteral("Bony"), t, Prompt::Yes | Prompt::No) ==
                   Prompt::Yes;
        };
        w.Komunikat = [okno](const QString &c, const QString &t) {
            prompt().message(okno, Prompt::Warning, c, t, Prompt::Ok);
        };
        w.DrukujKodKreskowy = [](const QString &drukarka, const TGenerujBonResult &bon) {
            return TBonyPaliwowyWydruk::DrukujBonzKodemKreskowym(drukarka, bon, systemClock().now());
        };
        // With no template printer nothing is printed and the answer is 0.
        w.DrukujSzablon = [drukarka = w.DrukarkaSprzedazy](quint16 id, TRecTankBon &rec) {
            TTemplatePrinter *tp = TemplatePrinter();
            return tp ? tp->WinPrint(id, &rec, 1, drukarka, QStringLiteral("1"), new TPrintDataSource(5)) : 0;
        };
        return WystawBonPaliwowy(w, {}, 0);
    };
    // A fresh cash desk environment is made for each payment, because it is moved into the call
    // and cannot be used twice.
    e.WystawKW = [](qint32 bonyID, const QString &opis, Currency kwota, qint32 kontrahent) {
        cash::TKPKWSrodowisko k = cash::ProgramoweSrodowiskoKPKW();
        cash::PodlaczWyborKontrahenta(k);
        WystawKWAnulowaniaBonu(std::move(k), std::make_unique<cash::TwKPKWOkna>(), bonyID, opis, kwota, kontrahent);
    };
    e.PokazRaport = [](const QList<TBonNaLiscie> &bony, const TFiltrBonow &f) {
        TVxlReport r;
        // Preparing the report can throw. The error is shown here and ends the callback, so a
        // half-prepared report never reaches the preview.
        try {
            PrzygotujRaportBonow(r, bony, f, systemClock().now());
        } catch (const std::exception &ex) {
            prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"), QString::fromUtf8(ex.what()), Prompt::Ok);
            return;
        }
        // A preview that fails without an error text passes in silence.
        if (!r.ShowPreview() && !r.LastError().isEmpty())
            prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"), r.LastError(), Prompt::Ok);
    };
    return e;
}

} // namespace

ModuleRegistration BonyModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RejestrujWydrukTankBon(); };
    // The opener outlives this call, so it captures its own copies of the session's database and
    // variables instead of the reference.
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        const TStationVars vars = s.vars;
        s.openers.Register(QStringLiteral("acBonyPaliwowe"), [db, vars](ActionCall &call) {
            // The environment is built when the window is made, not at install, so the user's
            // rights and the voucher settings are those in force at that moment.
            OpenWindowOnce(call, [db, vars](QWidget *parent) -> QObject * {
                return new TFListaBonowPaliwowych(srodowisko(db, vars), parent);
            });
        });
    };
    return m;
}

} // namespace vask::loyalty
