#pragma once

#include "tills/payments/formyplat.h"
#include "core/ui/controlobj.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::cash {

class TFEdfomrPl;
class TFTermPlat;
class TFformy;

// The payment-forms module ("Formy platnosci"). Run holds the shared accessor
// of table 64, makes sure form 1 is the cash form and opens the list; Close
// gives the accessor back and forgets the window. Errors are shown under
// "Błąd". As a module object of the launcher, Uruchom is Run with the window
// bound (the launcher shows it) and Zamknij is Close.
class TModFormyPlat : public TControlObj
{
public:
    TModFormyPlat(db::TOraDBManager &dbManager, QSqlDatabase session, QWidget *windowParent = nullptr);
    ~TModFormyPlat() override;

    // False, and no window, when the table cannot be opened or form 1 not
    // made the cash form.
    bool Run();
    void Close();

    void Uruchom() override;
    TControlObj *Zamknij() override;

    bool ZapewnijFormeGotowkowa();
    // The editor until it is cancelled or confirmed with a name and a flag;
    // true when a form was stored.
    bool NowaForma(QWidget *parent = nullptr);
    // The same for the stored form; a form that cannot be read is not edited.
    bool EdytujForme(qint32 id, QWidget *parent = nullptr);
    // The modal terms list.
    void PokazTerminyPlatnosci(QWidget *parent = nullptr);

    TFformy *Okno() const;
    TFormyPlat &Formy() { return m_formy; }
    TTerminyPlat &Terminy() { return m_terminy; }

    // How the dialogs are shown (exec by default); tests answer them.
    std::function<int(TFEdfomrPl &)> PokazEdytor;
    std::function<int(TFTermPlat &)> PokazTerminy;

    // Called once when the module has ended (its window closed or Done ran).
    std::function<void()> Zakonczony;

private:
    bool OpenWindow();
    // Runs the editor over 'forma'; true when confirmed complete.
    bool edytor(db::TRecFormPlat &forma, QWidget *parent);

    TFormyPlat m_formy;
    TTerminyPlat m_terminy;
    QWidget *m_windowParent;
    QPointer<TFformy> m_window;
    bool m_ended = false;
};

// Registers the module as the opener of "Formy platnosci" (acFormyPlatnosci)
// on the main session.
void RegisterFormyPlatOpeners(ActionOpeners &openers);

// "Błąd" with the text, through the prompt.
void PokazBladFormyPlat(QWidget *parent, const QString &text);

} // namespace vask::cash
