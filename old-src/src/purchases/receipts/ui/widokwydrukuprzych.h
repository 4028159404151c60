#pragma once

// The receipt printouts' questions and previews as windows: the
// printout-type dialog and the text-printout preview over a parent window.

#include "purchases/receipts/wydrukdokprzych.h"

#include <QPointer>
#include <QWidget>

namespace vask::purchases {

class TWidokWydrukuPrzych : public IWidokWydrukuPrzych
{
public:
    explicit TWidokWydrukuPrzych(QWidget *okno = nullptr) : m_okno(okno) {}

    int WybierzTypWydruku() override;
    void PokazPodglad(const QString &tytul, const QString &plik) override;
    PromptParent Okno() const override { return PromptParent(m_okno.data()); }

private:
    QPointer<QWidget> m_okno;
};

// Prints stored receipt 'id' of document kind 'typDok' with the program's
// printer, asking the printout type over 'okno' (not for a PN, kind 19);
// 'ponowny' false for the print right after the save. The print engine's
// result, 0 also when nothing was printed; an error was shown.
int DrukujDokumentPrzychodu(QWidget *okno, qint32 id, int typDok, bool ponowny = true);

} // namespace vask::purchases
