/*
 * Serves two sales statements with different option records through one module object. Each public
 * output first notes its record type and its target in two flags and then calls the frame.
 * IdSzablonu and WlasnyKodWyniku read those flags, so they must be set before the call.
 */
#include "statements/modrapsprz.h"

#include "statements/prnzzds.h"

#include <QtGlobal>

namespace vask::statements {

quint16 SzablonZZDS(const TPSZZDS &o)
{
    // The payment form goes before the cost: with both set, the cost flag has no say in the
    // template.
    if (o.aFormaPlID != 0)
        return WydrukZZDKSFPL;
    return o.aKoszt ? WydrukZZDKSWINKOSZT : WydrukZZDKSWIN;
}

quint16 SzablonSZDS(const printouts::TPSSZDS &o)
{
    return o.FormaPlID != 0 ? printouts::WydrukSZDSFPL : printouts::WydrukSZDS;
}

QString TekstBrakSprzedazy()
{
    return QStringLiteral("Brak sprzedaży dla wybranych kryteriów wejściowych raportu !!!");
}

TOpisModuluZestawienia TModRapSprz::OpisRapSprz(quint16 rodzaj)
{
    // Checked in debug builds only; elsewhere a kind other than 43 gets the "RapSprz" titles.
    Q_ASSERT(rodzaj == kRapSprzRozchody || rodzaj == kRapSprzSzczegolowe);
    TOpisModuluZestawienia o;
    o.Rodzaj = rodzaj;
    o.TytulWydruku = rodzaj == kRapSprzRozchody ? QStringLiteral("SpWal") : QStringLiteral("RapSprz");
    o.TytulWydrukuPodgladu = QStringLiteral("RapSprz");
    return o;
}

TModRapSprz::TModRapSprz(quint16 rodzaj, TFabrykaUI fabrykaUI)
    : TModZestawienia(OpisRapSprz(rodzaj), std::move(fabrykaUI))
{
}

void TModRapSprz::NaEkran(TPSZZDS *o)
{
    m_naDrukarke = false;
    m_rekordSZDS = false;
    TModZestawienia::NaEkran(o);
}

void TModRapSprz::NaDrukarke(TPSZZDS *o)
{
    m_naDrukarke = true;
    m_rekordSZDS = false;
    TModZestawienia::NaDrukarke(o);
}

void TModRapSprz::NaEkran(printouts::TPSSZDS *o)
{
    m_naDrukarke = false;
    m_rekordSZDS = true;
    TModZestawienia::NaEkran(o);
}

void TModRapSprz::NaDrukarke(printouts::TPSSZDS *o)
{
    m_naDrukarke = true;
    m_rekordSZDS = true;
    TModZestawienia::NaDrukarke(o);
}

quint16 TModRapSprz::IdSzablonu(const void *opcje) const
{
    // The record's type is that of the output called, not guessed from the kind.
    if (!m_rekordSZDS)
        return SzablonZZDS(*static_cast<const TPSZZDS *>(opcje));
    return SzablonSZDS(*static_cast<const printouts::TPSSZDS *>(opcje));
}

bool TModRapSprz::WlasnyKodWyniku(int wynik)
{
    // Only the detailed statement's screen output has a code of its own.
    if (Rodzaj != kRapSprzSzczegolowe || m_naDrukarke || wynik != 3)
        return false;
    UI()->Komunikat(TekstBrakSprzedazy());
    return true;
}

} // namespace vask::statements
