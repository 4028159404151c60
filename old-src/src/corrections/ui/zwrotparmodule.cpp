// The receipt-return module joins the program: "Zwrot paragonu" and
// "Przeglad paragonów" open the receipt list, "Anulowanie faktur zbiorczych i
// z paragonów" the document list, each with a controller of its own that
// lives as long as its window.
#include "corrections/ui/fanulzwrot.h"
#include "corrections/ui/zwrotpardruk.h"

#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/util/uzytkownikdesc.h"
#include "db/storage/managerstorageaccess.h"
#include "corrections/dokprzych.h"
#include "sales/efakturasprzedazy.h"
#include "sales/ui/fdokrozch.h"

namespace vask::corrections {

namespace {

// Bits of the user's rights word 27, tested when the receipt list is opened.
constexpr quint32 kPrawoZwrotu = 0x1000;
constexpr quint32 kPrawoEdycjiFormyPl = 0x20;

// The search the invoice-from-receipts window reaches, on the program's session.
TSzukajParagonuOkno &szukajParagonu()
{
    // Starts with an invalid session; the install hook sets the real one and the done hook takes
    // it away again.
    static TSzukajParagonuOkno s{QSqlDatabase()};
    return s;
}

db::TStorageAccess &pulaZwrotu()
{
    // One pool shared by the purchase engines of all controllers. Being static, it outlives each
    // engine that holds its address.
    static db::TManagerStorageAccess pool;
    return pool;
}

void pokazDokRozch(const QSqlDatabase &db, qint32 DokID, qint32 Wlasciciel, QWidget *parent)
{
    sales::TeFakturaSprzedazy f;
    QString blad;
    // A failed load throws before the window is built, so the text in blad reaches the caller
    // instead of an empty document being shown.
    if (!f.InitID(db, qint16(Wlasciciel), DokID, &blad))
        throw EZwrotParagonu(blad);
    // Declared after f, so it is destroyed first and never holds a pointer to a dead document.
    sales::TFDokRozch okno(db, parent);
    okno.SetMode(0);
    okno.SetDok(&f);
    okno.exec();
}

// Fills the controller's environment with callbacks and returns a raw pointer to the new
// controller. The callbacks run after this function has returned, so they capture the session and
// the settings pointer by value.
TZwrotParCtrl *nowyModul(const QSqlDatabase &db, TRegAccess *global, bool paragony)
{
    TZwrotParCtrlSrodowisko env;
    env.Silnik = [global](const QSqlDatabase &s) {
        TZwrotParSrodowisko e;
        e.Dialog = std::make_shared<TDaneZwracajacegoOkno>(s);
        // A factory rather than a ready engine: a purchase engine is built only when the return
        // engine asks for one, on the same session s.
        e.DokPrzych = [s, global]() -> std::unique_ptr<purchases::TdmDokPrzych> {
            TDokPrzychSrodowisko d;
            d.Pool = &pulaZwrotu();
            d.Globalne = global;
            return std::make_unique<TdmDokPrzychEngine>(s, d);
        };
        return std::make_unique<TZwrotParagonu>(s, e);
    };
    env.DrukujZwrot = DrukujZwrotParagonu;
    // The callback has no window to offer, so the document dialog opens without a parent.
    env.PokazDokRozch = [db](qint32 DokID, qint32 Wlasciciel) { pokazDokRozch(db, DokID, Wlasciciel, nullptr); };
    env.PokazOkno = [paragony, global](TZwrotParCtrl &c) {
        QWidget *w = nullptr;
        // Only a station that also keeps the dispensers' owner's documents offers the choice.
        const bool wyborWlasciciela = (StationVars().OpcjeStacji & OpcjaDokumentyWlasciciela) != 0;
        if (paragony) {
            // Rights are read when the window opens and copied into its options, so a later change
            // of rights does not reach an open window through them.
            const quint32 prawa = quint32(UzytkownikDesc().Uprawnienia[27]);
            TOpcjeWyboruParagonu o;
            o.ZwrotDozwolony = (prawa & kPrawoZwrotu) != 0;
            o.EdycjaFormyPl = (prawa & kPrawoEdycjiFormyPl) != 0;
            // Without global settings these three options keep the defaults of the options struct.
            if (global) {
                o.TerminZwrotu = global->ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("OkresZwrotuParagonu"), 0);
                o.StacjaTerminala =
                    global->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("RozoReraroru"), false);
                o.Waluty = global->ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("WielowalutowoscON"), false);
            }
            // The access date is passed on only when the limit is switched on and the date is
            // valid; otherwise DostepOd stays as the struct leaves it.
            const TStationVars sv = StationVars();
            if (sv.OgraniczenieDostepuDoDokumentow && sv.DostepDoDokumentowOdDaty.isValid())
                o.DostepOd = sv.DostepDoDokumentowOdDaty;
            // The session is copied out of the controller, so the print callback does not depend
            // on the reference c after this call.
            const QSqlDatabase sesja = c.Sesja();
            o.DrukujPotwWalut = [sesja](qint32 Numer) { return DrukujPotwWalutParagonu(sesja, Numer); };
            o.DrukujParagon = DrukujParagon;
            o.WyborWlasciciela = wyborWlasciciela;
            w = new TfAnulWybParag(&c, o);
        } else {
            w = new TfAnulWybDok(&c, wyborWlasciciela);
        }
        // Both kinds of window end here, so the controller is bound to whichever one was created.
        c.BindWindow(w, true);
    };
    auto *ctrl = new TZwrotParCtrl(db, env);
    return ctrl;
}

} // namespace

ModuleRegistration ZwrotParModule()
{
    ModuleRegistration m;
    // Only the address is published here; the search has no session until install runs.
    m.startup = [](StartupHooks &) { invoicing::SetSzukajParagonu(&szukajParagonu()); };
    m.done = [] {
        // The pointer is withdrawn before the session is dropped, so the invoicing side cannot
        // reach a search without a session.
        invoicing::SetSzukajParagonu(nullptr);
        szukajParagonu().SetSession(QSqlDatabase()); // the main session closes after the modules
    };
    m.install = [](ModuleSession &s) {
        const QSqlDatabase db = s.db;
        szukajParagonu().SetSession(db);
        TRegAccess *global = s.global;
        // Both receipt actions open the same window with the same options; neither is told which
        // action started it.
        for (const char *a : {"acZwrotParagonu", "acPrzegladParagonow"})
            s.openers.RegisterModule(QString::fromLatin1(a),
                                     [db, global](int) -> TControlObj * { return nowyModul(db, global, true); });
        s.openers.RegisterModule(QStringLiteral("acAnulowanieDokZbiorczych"),
                                 [db, global](int) -> TControlObj * { return nowyModul(db, global, false); });
    };
    return m;
}

} // namespace vask::corrections
