/*
 * Runs the units window and carries out its add and edit operations: a dialog is filled with a
 * record, shown through PokazDialog, read back and saved through TMiary. Database errors raised on
 * the way are caught in the four operations, shown to the user and turned into false, so nothing
 * is thrown at the window. The module and its window refer to each other, and the link from the
 * window is cut before either side lets go. The window is opened either from the main menu's
 * action or as a separate window through OtworzMiary.
 */
#include "purchases/edelivery/ui/cmiary.h"

#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "db/session/odacdbmanager.h"
#include "purchases/edelivery/ui/dlgmiary.h"
#include "purchases/edelivery/ui/dlgmjedn.h"
#include "purchases/edelivery/ui/dlgmzaleznosc.h"
#include "purchases/edelivery/ui/miarytexts.h"

#include <QLoggingCategory>

namespace vask::purchases {

Q_LOGGING_CATEGORY(lcMiary, "vask.purchases.units")

namespace {

// Compares the fields a user can change and leaves the ID out. The name is compared exactly, so a
// change of letter case alone is a change.
bool rowne(const db::TRecMiaryZal &a, const db::TRecMiaryZal &b)
{
    return a.JedZakId == b.JedZakId && a.JedSprzedId == b.JedSprzedId && a.Nazwa.text() == b.Nazwa.text()
        && a.Wielkosc == b.Wielkosc;
}

void pokazBlad(QWidget *parent, const QString &text)
{
    qCWarning(lcMiary).noquote() << text;
    prompt().message(parent, Prompt::Critical, MainTexts().sBlad, text, Prompt::Ok);
}

} // namespace

TModMiary::TModMiary(const QSqlDatabase &db, TRegAccess *global, quint8 rodzajStacji, QWidget *windowParent,
                     bool mdiChild)
    : m_miary(db), m_global(global), m_rodzajStacji(rodzajStacji), m_windowParent(windowParent), m_mdiChild(mdiChild)
{
    PokazDialog = [](QDialog &d) { return d.exec(); };
}

TModMiary::~TModMiary()
{
    // The pointer is already null when the window was destroyed first or let go by Close().
    // Otherwise the window is detached before the deletion, so it holds no pointer to a module
    // that is being destroyed.
    if (m_window) {
        m_window->SetControl(nullptr);
        delete m_window.data();
    }
}

TFMiary *TModMiary::Okno() const
{
    return m_window;
}

void TModMiary::Uruchom()
{
    // The settings are looked up when the window opens; with none at all the units count as not
    // kept by the head office. Either condition is enough to make the window read-only, but
    // BezInformacji() depends on the head office's setting alone.
    TRegAccess *global = m_global ? m_global : GlobalRegAccess();
    const bool centrala = global && TMiary::TylkoOdczyt(*global);
    m_window = new TFMiary(m_miary, centrala || TylkoOdczyt, m_windowParent);
    if (!centrala)
        m_window->BezInformacji();
    m_window->SetControl(this);
    BindWindow(m_window.data(), m_mdiChild);
}

TControlObj *TModMiary::Zamknij()
{
    Close();
    return this;
}

// Detaches and forgets the window without deleting it, so the destructor later finds nothing to
// delete.
void TModMiary::Close()
{
    if (m_window)
        m_window->SetControl(nullptr);
    m_window = nullptr;
}

bool TModMiary::NowaJednostka(QWidget *parent)
{
    // The zeroed record has ID 0, which makes ZapiszMiare insert it and write the new ID back for
    // m_ostatni.
    db::TRecMiary r{};
    r.Aktywny = true;
    TfMJednostki d(m_rodzajStacji, parent);
    d.SetMiary(r);
    if (PokazDialog(d) != QDialog::Accepted)
        return false;
    d.GetMiary(r);
    try {
        m_miary.ZapiszMiare(r);
    } catch (const std::exception &e) {
        pokazBlad(parent, QString::fromUtf8(e.what()));
        return false;
    }
    m_ostatni = r.ID;
    return true;
}

bool TModMiary::EdycjaJednostki(qint32 id, QWidget *parent)
{
    try {
        // The record is read afresh by its ID instead of being taken from the window's row, so the
        // dialog starts from the stored values, and a unit deleted meanwhile is reported.
        std::optional<db::TRecMiary> r = m_miary.CzytajMiare(id);
        if (!r) {
            pokazBlad(parent, QStringLiteral("Nie znaleziono jednostki miary (ID %1).").arg(id));
            return false;
        }
        TfMJednostki d(m_rodzajStacji, parent);
        d.SetMiary(*r);
        if (PokazDialog(d) != QDialog::Accepted)
            return false;
        d.GetMiary(*r);
        m_miary.ZapiszMiare(*r);
        m_ostatni = r->ID;
    } catch (const std::exception &e) {
        pokazBlad(parent, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool TModMiary::NowaZaleznosc(QWidget *parent)
{
    try {
        // The dialog is built inside the try block because opening its queries may raise as well.
        TFMiaryZal d(m_miary, parent);
        d.OpenQuerys();
        d.SetZal(db::TRecMiaryZal{});
        if (PokazDialog(d) != QDialog::Accepted)
            return false;
        db::TRecMiaryZal r{};
        d.GetZal(r);
        return zapiszZal(r, nullptr, parent);
    } catch (const std::exception &e) {
        pokazBlad(parent, QString::fromUtf8(e.what()));
        return false;
    }
}

bool TModMiary::EdycjaZaleznosci(qint32 id, QWidget *parent)
{
    try {
        const std::optional<db::TRecMiaryZal> przed = m_miary.CzytajZal(id);
        if (!przed) {
            pokazBlad(parent, QStringLiteral("Nie znaleziono zależności (ID %1).").arg(id));
            return false;
        }
        TFMiaryZal d(m_miary, parent);
        d.OpenQuerys();
        d.SetZal(*przed);
        if (PokazDialog(d) != QDialog::Accepted)
            return false;
        // The record starts empty, so GetZal has to bring the ID back too: with ID 0 ZapiszZal
        // would insert a second dependency instead of updating this one.
        db::TRecMiaryZal r{};
        d.GetZal(r);
        return zapiszZal(r, &*przed, parent);
    } catch (const std::exception &e) {
        pokazBlad(parent, QString::fromUtf8(e.what()));
        return false;
    }
}

// 'przed' is the stored state of an edited dependency and null for a new one. An edit without
// changes returns false with no question and no write; a changed one is written only after the
// user answers Yes. The record is taken by value, so a new ID reaches the window through
// m_ostatni. Database errors pass to the caller's catch.
bool TModMiary::zapiszZal(db::TRecMiaryZal zal, const db::TRecMiaryZal *przed, QWidget *parent)
{
    if (przed) {
        if (rowne(zal, *przed))
            return false;
        // Receipts already booked were converted by the old dependency.
        const QString pytanie = MiaryTxt(QStringLiteral("cMiary"), "sMiaryTxtZmianaZaleznosci",
                                         QStringLiteral("Zmiana zależności pomiędzy jednostkami miar doprowadzą do "
                                                        "błędów rozliczeń zakupów! Czy na pewno chcesz zatwierdzić te "
                                                        "zmiany?"));
        if (prompt().message(parent, Prompt::Question, MainTexts().sPytanie, pytanie, Prompt::Yes | Prompt::No)
            != Prompt::Yes)
            return false;
    }
    m_miary.ZapiszZal(zal);
    m_ostatni = zal.ID;
    return true;
}

void RegisterMiaryOpeners(ActionOpeners &openers)
{
    // The session and the settings as they are when the action runs: the
    // opener keeps no connection of its own.
    openers.RegisterModule(QStringLiteral("acMiary"), [](int) -> TControlObj * {
        if (!db::DBManager)
            return nullptr;
        return new TModMiary(db::DBManager->Session(), nullptr, StationVars().Rodzaj);
    });
}

TFMiary *OtworzMiary(const QSqlDatabase &db, TRegAccess *global, quint8 rodzajStacji, QWidget *parent,
                     bool tylkoOdczyt)
{
    auto *module = new TModMiary(db, global, rodzajStacji, parent, false);
    // Has to be set before Uruchom builds the window, because the flag is read only there.
    module->TylkoOdczyt = tylkoOdczyt;
    module->Init(true, true);
    TFMiary *w = module->Okno();
    if (!w) {
        module->Free();
        return nullptr;
    }
    // By the time the window emits destroyed, Qt has already cleared the module's QPointer to it,
    // so freeing the module here does not delete the window a second time.
    QObject::connect(w, &QObject::destroyed, w, [module] { module->Free(); });
    // Makes it a top-level window even though it has a parent, which still owns it.
    w->setWindowFlag(Qt::Window);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace vask::purchases
