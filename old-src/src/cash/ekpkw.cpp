/*
 * Holds a cash document and its positions as storage objects over one of two table pairs, picked
 * from the owner when an object is built. The document makes its positions with its own owner
 * value, so header and positions stay in matching tables. A position from NowaPoz joins the
 * document, and its totals, only after DodajPoz takes it.
 */
#include "cash/ekpkw.h"

#include "db/records/recordtables.h"

namespace vask::cash {

namespace {
quint16 tabelaNagl(qint32 w)
{
    return w == WlascicielCPN ? db::TableIds::NaglDokKasaCPN.id : db::TableIds::NaglDokKasa.id;
}
quint16 tabelaPoz(qint32 w)
{
    return w == WlascicielCPN ? db::TableIds::PozDokKasaCPN.id : db::TableIds::PozDokKasa.id;
}
} // namespace

TePozKPKW::TePozKPKW(db::TStorageAccess &pool, qint32 Wlasciciel)
    : TRecStorage(pool, tabelaPoz(Wlasciciel)), m_wlasciciel(Wlasciciel == WlascicielCPN ? 1 : 0)
{
}

TeKPKW::TeKPKW(db::TStorageAccess &pool, qint32 Wlasciciel)
    : TRecStorage(pool, tabelaNagl(Wlasciciel)), m_wlasciciel(Wlasciciel == WlascicielCPN ? 1 : 0)
{
}

void TeKPKW::LoadPoz()
{
    LoadPozByRef(tabelaPoz(m_wlasciciel), 1, &db::TRecPozDokKasa::NaglDokID, [this](qint32 id) {
        auto *p = new TePozKPKW(Pool(), m_wlasciciel);
        p->InitID(id);
        return p;
    });
}

TePozKPKW *TeKPKW::NowaPoz() const
{
    auto *p = new TePozKPKW(Pool(), m_wlasciciel);
    p->InitNew();
    return p;
}

bool TeKPKW::DodajPoz(TePozKPKW *poz)
{
    return AddPoz(poz) == db::DBStatus::Ok;
}

std::vector<TePozKPKW *> TeKPKW::Pozycje() const
{
    std::vector<TePozKPKW *> out;
    // PozList can be null; the result is then empty and both totals come out as 0.
    if (!PozList)
        return out;
    for (int i = 0; i < PozList->Count(); ++i)
        out.push_back(static_cast<TePozKPKW *>(PozList->PozAt(i)));
    return out;
}

void TeKPKW::PrzeliczKwoteRazem()
{
    qint64 suma = 0;
    for (TePozKPKW *p : Pozycje())
        suma += p->Rec->Kwota;
    // Positions of 1250 and 399 give KwotaRazem 1649, that is 16.49.
    Rec->KwotaRazem = qint32(suma);
}

Currency TeKPKW::SumaPozycji() const
{
    qint64 suma = 0;
    for (TePozKPKW *p : Pozycje())
        suma += p->Rec->Kwota;
    return Currency::fromHundredths(suma);
}

} // namespace vask::cash
