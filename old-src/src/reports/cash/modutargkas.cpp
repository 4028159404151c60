/*
 * Connects the cashier's takings to the shared statement frame. Each output notes its direction in
 * m_naDrukarke before it enters the frame, and WlasnyKodWyniku reads that flag to choose the error
 * text.
 */
#include "reports/cash/modutargkas.h"

#include "core/ui/prompt.h"
#include "print/vorbenk.h"

namespace vask::reports {

statements::TOpisModuluZestawienia TModUtargKas::OpisUtargKas()
{
    statements::TOpisModuluZestawienia o;
    o.Rodzaj = ModUtargKas;
    o.TytulWydruku = QStringLiteral("UtargKas");
    o.TytulWydrukuPodgladu = QStringLiteral("RapKas");
    o.TytulPodgladu = QStringLiteral("Utarg Kasjera");
    o.PytaniaZKluczy = false;
    o.TytulKomunikatu = QStringLiteral("Uwaga");
    o.UsunPodgladPoWydruku = false;
    return o;
}

TModUtargKas::TModUtargKas(TFabrykaUI fabrykaUI) : TModZestawienia(OpisUtargKas(), std::move(fabrykaUI)) {}

void TModUtargKas::DrukujNaEkran(printouts::TPSUtargKas p)
{
    m_naDrukarke = false;
    NaEkran(&p);
}

void TModUtargKas::Drukuj(printouts::TPSUtargKas p)
{
    m_naDrukarke = true;
    NaDrukarke(&p);
}

quint16 TModUtargKas::IdSzablonu(const void *) const
{
    return printouts::WydrukRozKas;
}

// Returning true in both cases marks the result as handled here. The printer check comes first, so
// no message box appears when there is no template printer.
bool TModUtargKas::WlasnyKodWyniku(int wynik)
{
    // No template printer: the outputs do nothing.
    if (!TemplatePrinter())
        return true;
    const QString tekst = m_naDrukarke ? BladNaDrukarke() : BladNaEkran();
    prompt().message(Window(), Prompt::Warning, QStringLiteral("Uwaga"), tekst + QString::number(wynik), Prompt::Ok);
    return true;
}

} // namespace vask::reports
