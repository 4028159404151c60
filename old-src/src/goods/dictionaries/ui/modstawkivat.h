#pragma once

#include "core/ui/controlobj.h"
#include "goods/dictionaries/stawkivat.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::goods {

class TFEdycjaStawki;
class TFVat;

// The VAT-rate module: Run makes the missing standard rates and opens the
// window; Close ends the module when the window goes. Errors are shown
// under "Błąd" and are never passed over. As a module object of the main
// window's launcher, Uruchom makes the window and binds it (the launcher
// shows it) and Zamknij is Close.
class TModStawkiVAT : public TControlObj
{
public:
    TModStawkiVAT(db::TOraDBManager &dbManager, QSqlDatabase session, QWidget *windowParent = nullptr);
    ~TModStawkiVAT() override;

    // False when the standard rates could not be made (the window is not opened).
    bool Run();
    void Close();

    void Uruchom() override;
    TControlObj *Zamknij() override;

    bool UzupelnijStawkiVAT();
    // Reads the rate, shows the dialog, writes it on "Zatwierdź"; true when
    // a rate was written.
    bool EdytujStawkeVAT(qint32 id, QWidget *parent = nullptr);

    TFVat *Okno() const;
    TStawkiVAT &Stawki() { return m_stawki; }

    // How the dialog is shown (exec by default); tests answer it.
    std::function<int(TFEdycjaStawki &)> PokazDialog;

    // Called once when the module has ended (its window closed or Done ran).
    std::function<void()> Zakonczony;

private:
    TStawkiVAT m_stawki;
    QWidget *m_windowParent;
    QPointer<TFVat> m_window;
    bool m_ended = false;

    bool OpenWindow();
};

// Registers the module as the opener of "Edycja stawek VAT" (acVAT) on the
// main session.
void RegisterStawkiVATOpeners(ActionOpeners &openers);

// "Błąd" with the text, through the prompt.
void PokazBlad(QWidget *parent, const QString &text);

} // namespace vask::goods
