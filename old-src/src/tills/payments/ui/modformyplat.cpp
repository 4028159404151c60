/*
 * Runs the payment-forms module: it opens the table accessor, shows the list window and performs
 * the add and edit actions the window asks for. OpenWindow is the common start of Run and Uruchom,
 * and Close the common end of the window's closing and Zamknij. Module and window point at each
 * other, so each ending has to cut both links. Dialogs go through replaceable functions, and
 * database errors end in PokazBladFormyPlat.
 */
#include "tills/payments/ui/modformyplat.h"

#include "tills/payments/ui/fedfomrpl.h"
#include "tills/payments/ui/fformy.h"
#include "tills/payments/ui/ftermplat.h"
#include "core/settings/multilangman.h"
#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "db/session/odacdbmanager.h"

namespace vask::cash {

void PokazBladFormyPlat(QWidget *parent, const QString &text)
{
    prompt().message(parent, Prompt::Critical, MainTexts().sBlad, text, Prompt::Ok);
}

TModFormyPlat::TModFormyPlat(db::TOraDBManager &dbManager, QSqlDatabase session, QWidget *windowParent)
    : m_formy(dbManager, session), m_terminy(session), m_windowParent(windowParent)
{
    PokazEdytor = [](TFEdfomrPl &d) { return d.exec(); };
    PokazTerminy = [](TFTermPlat &d) { return d.exec(); };
}

// The window refers to m_formy, so it is deleted here while that member still exists. It is
// detached first so that it holds no pointer to a module being destroyed.
TModFormyPlat::~TModFormyPlat()
{
    if (m_window) {
        m_window->SetControl(nullptr);
        delete m_window.data();
    }
}

TFformy *TModFormyPlat::Okno() const
{
    return m_window;
}

bool TModFormyPlat::OpenWindow()
{
    if (!m_formy.Otworz()) {
        PokazBladFormyPlat(m_windowParent, m_formy.Blad());
        return false;
    }
    if (!ZapewnijFormeGotowkowa()) {
        // Gives back what Otworz took, since without a window no Close will follow.
        m_formy.Zwolnij();
        return false;
    }
    m_window = new TFformy(m_formy, m_windowParent);
    m_window->SetControl(this);
    // Arms Close again, so a module opened a second time reports its end again.
    m_ended = false;
    return true;
}

bool TModFormyPlat::Run()
{
    if (!OpenWindow())
        return false;
    m_window->show();
    return true;
}

void TModFormyPlat::Close()
{
    m_formy.Zwolnij();
    if (m_window)
        m_window->SetControl(nullptr);
    m_window = nullptr;
    // The window's close and the launcher's Done both end the module: once.
    if (m_ended)
        return;
    m_ended = true;
    // Called last, when the window is already forgotten, so the callback finds Okno() null.
    if (Zakonczony)
        Zakonczony();
}

void TModFormyPlat::Uruchom()
{
    // The window is only bound here, not shown.
    if (OpenWindow())
        BindWindow(m_window.data(), true);
}

TControlObj *TModFormyPlat::Zamknij()
{
    Close();
    return this;
}

bool TModFormyPlat::ZapewnijFormeGotowkowa()
{
    if (m_formy.ZapewnijFormeGotowkowa())
        return true;
    PokazBladFormyPlat(m_window ? m_window.data() : m_windowParent, m_formy.Blad());
    return false;
}

bool TModFormyPlat::edytor(db::TRecFormPlat &forma, QWidget *parent)
{
    // Confirmed without a name or a flag: shown again with what was typed.
    for (;;) {
        TFEdfomrPl dialog(parent);
        dialog.SetData(forma);
        if (PokazEdytor(dialog) != QDialog::Accepted)
            return false;
        // Writes into 'forma' even when it is incomplete; that is how the typed values reach the
        // next dialog. 'forma' may thus be changed although the result is false, which is why the
        // callers pass a local record.
        dialog.GetData(forma);
        if (TFormyPlat::FormaKompletna(forma))
            return true;
    }
}

bool TModFormyPlat::NowaForma(QWidget *parent)
{
    db::TRecFormPlat forma;
    forma.Aktywny = true;
    if (!edytor(forma, parent))
        return false;
    if (!m_formy.Dodaj(&forma)) {
        PokazBladFormyPlat(parent, m_formy.Blad());
        return false;
    }
    return true;
}

bool TModFormyPlat::EdytujForme(qint32 id, QWidget *parent)
{
    db::TRecFormPlat forma;
    if (!m_formy.Czytaj(id, &forma)) {
        // A failed read without an error text ends silently; only a real message is shown.
        if (!m_formy.Blad().isEmpty())
            PokazBladFormyPlat(parent, m_formy.Blad());
        return false;
    }
    if (!edytor(forma, parent))
        return false;
    if (!m_formy.Zapisz(forma)) {
        PokazBladFormyPlat(parent, m_formy.Blad());
        return false;
    }
    return true;
}

void TModFormyPlat::PokazTerminyPlatnosci(QWidget *parent)
{
    TFTermPlat dialog(m_terminy, parent);
    PokazTerminy(dialog);
}

void RegisterFormyPlatOpeners(ActionOpeners &openers)
{
    openers.RegisterModule(QStringLiteral("acFormyPlatnosci"), [](int) -> TControlObj * {
        // Without a database manager no module is made and the launcher gets null.
        if (!db::DBManager)
            return nullptr;
        return new TModFormyPlat(*db::DBManager, db::DBManager->Session());
    });
}

} // namespace vask::cash
