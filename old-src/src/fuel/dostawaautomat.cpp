/*
 * Builds the goods receipt of an automatic delivery from the engine's report and offers the same
 * report to the automatic MM+. The receipt module reuses the plain one: while m_wypelnianie is
 * set, the base class's request for position data is answered from the report row in m_wiersz
 * instead of a dialog. After a successful save the report is printed if it has not been, and the
 * engine is reset. The report adapter forwards its calls to the engine and copes with a null one.
 */
#include "fuel/dostawaautomat.h"

#include "fuel/dostpalautoreg.h"
#include "fuel/rapdostawy.h"

#include <algorithm>

namespace vask::fuel {


TModDostawaPaliwaAutomat::TModDostawaPaliwaAutomat(TDostawaPaliwaSrodowisko env,
                                                   std::unique_ptr<IWidokDostawyPaliwa> widok,
                                                   TdmDostPalAutomat *silnik)
    : TModDostawaPaliwa(std::move(env), std::move(widok), 0, false), m_silnik(silnik)
{
}

// The base start comes first, since it creates the receipt that the fills go into and asks for the
// supplier. Cancelling that choice leaves the report unread.
void TModDostawaPaliwaAutomat::UruchomZAutomatu()
{
    TModDostawaPaliwa::Uruchom();
    if (Anulowany())
        return;
    m_zSond = false;
    m_wypelnianie = true;
    try {
        if (m_silnik) {
            m_w15st = m_silnik->Reg() && m_silnik->Reg()->IloscDostawaNaPZw15st();
            m_silnik->ReOpenRapDostawy();
            m_silnik->OpenZbior();
            const std::vector<TRapDostawyWiersz> &rap = m_silnik->oqRapDostawy();
            for (const TZbiornikRaportuDostawy &z : m_silnik->quZbior()) {
                const auto it = std::find_if(rap.begin(), rap.end(),
                                             [&](const TRapDostawyWiersz &r) { return r.ZbiornikID == z.ZbiornikID; });
                if (it == rap.end())
                    continue;
                TZbiornikDostawy zb;
                zb.ZbiornikID = z.ZbiornikID;
                zb.MagazynID = z.MagazynID;
                zb.PozTowID = z.PozTowID;
                zb.StanAkt = Currency::fromInt(z.Ilosc);
                zb.StanMax = Currency::fromInt(z.StanMax);
                // The pointer leads into the engine's own report rows, so it is set for a single
                // DodajNapelnienie call and cleared before CloseQuery.
                m_wiersz = &*it;
                // No quantities are passed; DodajNapelnienie asks EdytujPozycje, which reads them
                // from m_wiersz.
                DodajNapelnienie(zb, {}, {});
                m_wiersz = nullptr;
            }
            m_silnik->CloseQuery();
        }
    } catch (const std::exception &e) {
        // A fill that could not be made is left for the operator to add.
        LogBleduDostawy(QStringLiteral("Napełnienia z raportu dostawy"), &e);
    } catch (...) {
        LogBleduDostawy(QStringLiteral("Napełnienia z raportu dostawy"), nullptr);
    }
    // Repeated here because an exception can skip the clearing inside the loop; with both members
    // reset, later edits open the normal dialog.
    m_wiersz = nullptr;
    m_wypelnianie = false;
    m_widok->Odswiez();
}

bool TModDostawaPaliwaAutomat::EdytujPozycjeZAutomatu(TDanePozycjiDialogu &d)
{
    if (!m_wypelnianie)
        return TModDostawaPaliwa::EdytujPozycje(d);
    if (!m_wiersz)
        return false;
    // The report's values are already whole hundredths of the purchase unit.
    d.Ilosc = Currency::fromInt(m_w15st ? m_wiersz->DostawaCalkowita15StWJZak : m_wiersz->DostawaCalkowitaWJZak);
    d.Dane.IloscEwid = Currency::fromHundredths(m_wiersz->DostawaCalkowita15StWJZak);
    return true;
}

// The engine is printed and reset only after the receipt is saved, and in that order.
bool TModDostawaPaliwaAutomat::ZapiszDostaweZAutomatu(int arg)
{
    // A failed save keeps the window and the run for another try.
    if (!TModDostawaPaliwa::ZapiszDostawePaliwa(arg))
        return false;
    if (m_silnik) {
        if (!m_silnik->BylDrukowanyRaport)
            m_silnik->Drukuj(false);
        m_silnik->Reset();
    }
    return true;
}

// Has to succeed before Zbiorniki is read. A missing engine and a failed query both give false,
// the latter with a log entry.
bool TRaportDostawyAutomatycznej::Otworz()
{
    if (!m_silnik)
        return false;
    try {
        m_silnik->ReOpenRapDostawy();
        m_silnik->OpenZbior();
    } catch (const std::exception &e) {
        LogBleduDostawy(QStringLiteral("Otwarcie raportu dostawy"), &e);
        return false;
    } catch (...) {
        LogBleduDostawy(QStringLiteral("Otwarcie raportu dostawy"), nullptr);
        return false;
    }
    return true;
}

QList<IRaportDostawyAutomatycznej::Zbiornik> TRaportDostawyAutomatycznej::Zbiorniki()
{
    QList<Zbiornik> l;
    if (!m_silnik)
        return l;
    const std::vector<TRapDostawyWiersz> &rap = m_silnik->oqRapDostawy();
    // The tank list's order, only the tanks the report holds.
    for (const TZbiornikRaportuDostawy &z : m_silnik->quZbior()) {
        const auto it = std::find_if(rap.begin(), rap.end(),
                                     [&](const TRapDostawyWiersz &r) { return r.ZbiornikID == z.ZbiornikID; });
        if (it == rap.end())
            continue;
        Zbiornik zb;
        zb.ZbiornikID = z.ZbiornikID;
        // Here the quantities leave as plain values, so 123456 becomes 1234.56.
        zb.Zmierzona = Currency::fromHundredths(it->DostawaCalkowitaWJZak);
        zb.W15st = Currency::fromHundredths(it->DostawaCalkowita15StWJZak);
        l << zb;
    }
    return l;
}

// Without an engine or its settings the answer is false, which selects the measured quantity.
bool TRaportDostawyAutomatycznej::IloscNa15st()
{
    return m_silnik && m_silnik->Reg() && m_silnik->Reg()->IloscDostawaNaPZw15st();
}

void TRaportDostawyAutomatycznej::Zamknij()
{
    if (m_silnik)
        m_silnik->CloseQuery();
}

bool TRaportDostawyAutomatycznej::Wydrukowany()
{
    return m_silnik && m_silnik->BylDrukowanyRaport;
}

void TRaportDostawyAutomatycznej::Drukuj()
{
    if (m_silnik)
        m_silnik->Drukuj(false);
}

void TRaportDostawyAutomatycznej::Resetuj()
{
    if (m_silnik)
        m_silnik->Reset();
}

} // namespace vask::fuel
