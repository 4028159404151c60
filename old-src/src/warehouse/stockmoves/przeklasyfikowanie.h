#pragma once

// Re-booking of stock between articles: a whole quantity moves from a source
// article to a target of the same goods group, sale unit and sale price, as a
// shortage of the source (RN) and a surplus of the target (PN), both of
// transaction type "P". Position Lp 1 is the source, Lp 2 the target.

#include "warehouse/stockmoves/modkorstmag.h"

namespace vask::warehouse {

struct TKodPrzek
{
    qint32 ID = 0;
    QString Kod;
};

class TModPrzeklasyfikowanie : public TModKorStMag
{
public:
    enum Strona { Zrodlo = 1, Cel = 2 };
    using TModKorStMag::TModKorStMag;

    void UruchomPrzek();
    // The side's article chosen (0: none chosen): its position built or
    // updated with the module's quantity. False when nothing was chosen.
    bool WybierzArtykul(int ilosc, int strona, qint32 PozTowID);
    // The quantity typed: cut to the source's stock with the message,
    // whole units; both positions follow when it is not 0. The quantity kept.
    int UstawIlosc(Currency ilosc);
    // The source's barcodes other than its main one; without such, all of
    // them with the first chosen and 'tylkoGlowny' set.
    QList<TKodPrzek> KodyZrodla(bool &tylkoGlowny);
    // The confirmation: the question, the checks in order, the write.
    // True when written (the window then closes).
    bool ZatwierdzPrzek(const QString &nrDecyzjiTekst);

    qint32 ZrodloID() const { return m_zrodlo; }
    qint32 CelID() const { return m_cel; }
    int Ilosc() const { return m_ilosc; }
    Currency MaksIlosc() const { return m_maks; }
    qint32 KodKreskID = 0; // chosen in the source's lookup; required, written nowhere

private:
    qint32 m_zrodlo = 0, m_cel = 0;
    int m_ilosc = 0;
    Currency m_maks;
};

} // namespace vask::warehouse
