/*
 * Runs the VAT-rate editing: it completes the standard rates, opens the window and carries out the
 * read, dialog and write of one rate. The window calls back for edits and on closing, while the
 * guarded pointer and the ended flag keep the two lifetimes apart.
 */
#include "goods/dictionaries/ui/modstawkivat.h"

#include "core/ui/actionopeners.h"
#include "db/session/odacdbmanager.h"
#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "goods/dictionaries/ui/fedycjastawki.h"
#include "goods/dictionaries/ui/fvat.h"

namespace vask::goods {

void PokazBlad(QWidget *parent, const QString &text)
{
    prompt().message(parent, Prompt::Critical, MainTexts().sBlad, text, Prompt::Ok);
}

TModStawkiVAT::TModStawkiVAT(db::TOraDBManager &dbManager, QSqlDatabase session, QWidget *windowParent)
    : m_stawki(dbManager, std::move(session)), m_windowParent(windowParent)
{
    PokazDialog = [](TFEdycjaStawki &d) { return d.exec(); };
}

TModStawkiVAT::~TModStawkiVAT()
{
    // The window is detached first, so it holds no pointer to this object while it is being
    // deleted.
    if (m_window) {
        m_window->SetControl(nullptr);
        delete m_window.data();
    }
}

TFVat *TModStawkiVAT::Okno() const
{
    return m_window;
}

bool TModStawkiVAT::OpenWindow()
{
    if (!UzupelnijStawkiVAT())
        return false;
    m_window = new TFVat(m_stawki, m_windowParent);
    m_window->SetControl(this);
    // A module opened again may announce its end again.
    m_ended = false;
    return true;
}

bool TModStawkiVAT::Run()
{
    if (!OpenWindow())
        return false;
    m_window->show();
    return true;
}

void TModStawkiVAT::Close()
{
    if (m_window)
        m_window->SetControl(nullptr);
    m_window = nullptr;
    // The window's close and the launcher's Done both end the module: once.
    if (m_ended)
        return;
    // Set before the callback, so a Close called from inside Zakonczony returns above instead of
    // announcing the end twice.
    m_ended = true;
    if (Zakonczony)
        Zakonczony();
}

void TModStawkiVAT::Uruchom()
{
    if (OpenWindow())
        BindWindow(m_window.data(), true);
}

TControlObj *TModStawkiVAT::Zamknij()
{
    Close();
    return this;
}

void RegisterStawkiVATOpeners(ActionOpeners &openers)
{
    openers.RegisterModule(QStringLiteral("acVAT"), [](int) -> TControlObj * {
        if (!db::DBManager)
            return nullptr;
        return new TModStawkiVAT(*db::DBManager, db::DBManager->Session());
    });
}

bool TModStawkiVAT::UzupelnijStawkiVAT()
{
    if (m_stawki.UzupelnijStawkiVAT())
        return true;
    PokazBlad(m_window ? m_window.data() : m_windowParent, m_stawki.Blad());
    return false;
}

// The rate is read afresh by ID, not taken from the grid. A cancelled dialog or a refused
// GetStawka returns false without a message from here; a failed read or write shows one.
bool TModStawkiVAT::EdytujStawkeVAT(qint32 id, QWidget *parent)
{
    db::TRecVAT rate;
    if (!m_stawki.CzytajStawke(id, &rate)) {
        PokazBlad(parent, m_stawki.Blad());
        return false;
    }
    TFEdycjaStawki dialog(parent);
    dialog.SetStawka(rate);
    if (PokazDialog(dialog) != QDialog::Accepted)
        return false;
    if (!dialog.GetStawka(rate))
        return false;
    if (!m_stawki.ZapiszStawke(rate)) {
        PokazBlad(parent, m_stawki.Blad());
        return false;
    }
    return true;
}

} // namespace vask::goods
