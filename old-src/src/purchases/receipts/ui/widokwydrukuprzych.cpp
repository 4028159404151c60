/*
 * Puts the receipt printouts' question and preview on screen as windows; DrukujDokumentPrzychodu
 * builds such a view and a printout object over it for the length of one print call.
 */
#include "purchases/receipts/ui/widokwydrukuprzych.h"

#include "fuel/ui/fpztyp.h"
#include "print/ui/txtprnpreview.h"

namespace vask::purchases {

int TWidokWydrukuPrzych::WybierzTypWydruku()
{
    return TfPzTyp::Wybierz(m_okno.data());
}

void TWidokWydrukuPrzych::PokazPodglad(const QString &tytul, const QString &plik)
{
    ShowTxtPrnPreview(tytul, plik);
}

int DrukujDokumentPrzychodu(QWidget *okno, qint32 id, int typDok, bool ponowny)
{
    TWidokWydrukuPrzych widok(okno);
    TWydrukDokPrzych wydruk(widok);
    return wydruk.DrukujDokument(id, typDok, ponowny);
}

} // namespace vask::purchases
