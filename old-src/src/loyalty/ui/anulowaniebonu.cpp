/*
 * Issues the cash payment for a cancelled voucher by putting a wrapper around the cash desk's
 * window. When the cash desk asks for the document to be edited, the wrapper fills it in and then
 * passes it to the real window.
 */
#include "loyalty/ui/anulowaniebonu.h"

#include "cash/ekpkw.h"
#include "core/util/oldobject.h"
#include "seams/cash/dmkpkw.h"

namespace vask::loyalty {

TwKPKWAnulowanieBonu::TwKPKWAnulowanieBonu(std::unique_ptr<cash::TwKPKW> okno, QString opis, Currency kwota,
                                           qint32 kontrahent)
    : m_okno(std::move(okno)), m_opis(std::move(opis)), m_kwota(kwota), m_kontrahent(kontrahent)
{
}

bool TwKPKWAnulowanieBonu::EdytujDokument(cash::TcKPKW &ctx, cash::TeKPKW &doc, bool edycja)
{
    // Filled once only: a second call would otherwise add the position again and overwrite the
    // customer chosen meanwhile.
    if (!m_wypelniony) {
        m_wypelniony = true;
        doc.Rec->KontrahID = m_kontrahent;
        cash::TePozKPKW *p = doc.NowaPoz();
        p->Rec->Nazwa = m_opis;
        // The position holds hundredths: 12.50 becomes 1250.
        p->Rec->Kwota = qint32(m_kwota.toHundredths());
        // A position the document refuses still belongs to this method, which frees it.
        if (!doc.DodajPoz(p))
            p->Free();
    }
    return m_okno->EdytujDokument(ctx, doc, edycja);
}

qint32 WystawKWAnulowaniaBonu(cash::TKPKWSrodowisko srodowisko, std::unique_ptr<cash::TwKPKW> okno, qint32 bonyID,
                              const QString &opis, Currency kwota, qint32 kontrahent)
{
    OldObjectPtr<cash::TcKPKW> kpkw(new cash::TcKPKW(
        std::move(srodowisko), std::make_unique<TwKPKWAnulowanieBonu>(std::move(okno), opis, kwota, kontrahent)));
    if (!kpkw->InicjujKPKW())
        return 0;
    // Set before the save, which cancels the voucher with this id.
    kpkw->IDBonuDoAnulowania = bonyID;
    return kpkw->ZapiszDokumentKPKW(cash::TypDokKW);
}

} // namespace vask::loyalty
