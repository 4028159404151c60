#pragma once

// The view helper of the sales-document browser module: it opens the browser
// window, shows a stored document, and asks and tells through the prompt.
// The wait notice of the printouts shows nothing.

#include <QPointer>
#include <QString>

class QWidget;

namespace vask::invoicing {

class TModulPrzegladDR;
class TFViewDokRozch;

class TUIPrzegladDR
{
public:
    explicit TUIPrzegladDR(TModulPrzegladDR *owner);
    virtual ~TUIPrzegladDR();

    void Init() {}
    // Opens the browser window and binds it to the module (the launcher
    // shows it and frees the module when it closes).
    virtual void Uruchom();
    // The stored document, read-only.
    virtual void PokazDokument(int ID, int Wlasciciel);
    // "Informacja" with the text.
    virtual void Komunikat(const QString &text);
    // "Pytanie", Yes/No; true for Yes.
    virtual bool Pytanie(const QString &text);
    // A line of the sales log.
    virtual void Log(const QString &text);
    void CzekajStart(const QString &) {}
    void CzekajKoniec() {}

    TFViewDokRozch *Okno() const;
    // The parent of the module's dialogs: the browser window when open.
    QWidget *Rodzic() const;

private:
    TModulPrzegladDR *m_owner;
    QPointer<TFViewDokRozch> m_okno;
};

} // namespace vask::invoicing
