#pragma once

#include "goods/dictionaries/stawkivat.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace vask::goods {

class TFEdycjaStawki;
class TFVat;

// The VAT-rate module: Run makes the missing standard rates and opens the
// window; Close ends the module when the window goes. Errors are shown
// under "Błąd" and are never passed over.
class TModStawkiVAT : public QObject
{
    Q_OBJECT

public:
    TModStawkiVAT(db::TOraDBManager &dbManager, QSqlDatabase session, QWidget *windowParent = nullptr);
    ~TModStawkiVAT() override;

    // False when the standard rates could not be made (the window is not opened).
    bool Run();
    void Close();

    bool UzupelnijStawkiVAT();
    // Reads the rate, shows the dialog, writes it on "Zatwierdź"; true when
    // a rate was written.
    bool EdytujStawkeVAT(qint32 id, QWidget *parent = nullptr);

    TFVat *Okno() const { return m_window; }
    TStawkiVAT &Stawki() { return m_stawki; }

    // How the dialog is shown (exec by default); tests answer it.
    std::function<int(TFEdycjaStawki &)> PokazDialog;

signals:
    // The window closed: the module has ended.
    void Zakonczony();

private:
    TStawkiVAT m_stawki;
    QWidget *m_windowParent;
    QPointer<TFVat> m_window;
};

// "Błąd" with the text, through the prompt.
void PokazBlad(QWidget *parent, const QString &text);

} // namespace vask::goods
