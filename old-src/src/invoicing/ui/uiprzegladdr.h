#pragma once

// The view helper of the sales-document browser module: it opens the browser
// window, shows a stored document, and asks and tells through the prompt.
// The wait notice of the printouts shows nothing.

#include <QPointer>
#include <QSqlDatabase>
#include <QString>

#include <functional>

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
    // The stored document, read-only, in the viewer of its kind: the
    // invoice-correction viewer for kinds 10 and 11, the note viewer for 13.
    virtual void PokazDokument(int ID, int Wlasciciel);
    // "Informacja" with the text.
    virtual void Komunikat(const QString &text);
    // "Pytanie", Yes/No; true for Yes.
    virtual bool Pytanie(const QString &text);
    // A line of the sales log.
    virtual void Log(const QString &text);
    void CzekajStart(const QString &) {}
    void CzekajKoniec() {}

    // The viewer of correction notes (kind 13), installed by the notes'
    // library; the previous one is given back.
    using TPokazNoteKor = std::function<void(QWidget *parent, const QSqlDatabase &session, qint32 notaID)>;
    static TPokazNoteKor SetPokazNoteKor(TPokazNoteKor pokaz);

    TFViewDokRozch *Okno() const;
    // The parent of the module's dialogs: the browser window when open.
    QWidget *Rodzic() const;

private:
    TModulPrzegladDR *m_owner;
    QPointer<TFViewDokRozch> m_okno;
    QMetaObject::Connection m_oknoZnika;
};

} // namespace vask::invoicing
