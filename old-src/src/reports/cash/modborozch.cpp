/*
 * Runs the screen and printer outputs of the card-issue printout and keeps track of a preview that
 * is already made. Wydruk picks the output and then calls the emission hook if one is set.
 * PodgladGotowy decides whether the user is asked before the preview file is reused, and
 * IdSzablonu picks the template from the same options record.
 */
#include "reports/cash/modborozch.h"

#include "seams/reports/autoemisja.h"

namespace vask::reports {

statements::TOpisModuluZestawienia TModBoRozch::OpisBoRozch()
{
    statements::TOpisModuluZestawienia o;
    o.Rodzaj = kRodzajBORozch;
    o.TytulWydruku = QStringLiteral("BOROZCH");
    o.TytulWydrukuPodgladu = QStringLiteral("BORozch");
    o.TytulPodgladu = QStringLiteral("Podgląd wydruku wydań na karty magnetyczne");
    o.PytaniaZKluczy = false;
    o.TytulKomunikatu = QStringLiteral("Błąd");
    return o;
}

TModBoRozch::TModBoRozch(TFabrykaUI fabrykaUI) : TModZestawienia(OpisBoRozch(), std::move(fabrykaUI))
{
    Rodzaj = kRodzajBORozch;
}

// With a preview ready, "no" shows the old one again, "yes" goes on to make a new one, and another
// answer does nothing.
void TModBoRozch::DrukujNaEkran(printouts::TPSBORozch p)
{
    if (PodgladGotowy) {
        const int odp = UI()->CzyNowyPodglad();
        if (odp == statements::odpNie)
            PokazPodglad();
        if (odp != statements::odpTak)
            return;
    }
    if (statements::SilnikZestawien().JestDrukarkaSzablonow())
        DoPliku(&p, true);
}

void TModBoRozch::Drukuj(printouts::TPSBORozch p)
{
    if (PodgladGotowy) {
        const int odp = UI()->CzyDrukowacPodglad();
        if (odp == statements::odpTak) {
            // Only a job the print factory took counts as printed.
            statements::TSilnikZestawien &s = statements::SilnikZestawien();
            // After a successful print the preview no longer counts as ready; a refused job leaves
            // both flags alone, so it can be tried again.
            if (s.DrukujPlik(s.DrukarkaRaportow(), PlikPodgladu, true, 1, Opis().TytulWydrukuPodgladu)) {
                Wydrukowano = true;
                PodgladGotowy = false;
            }
            return;
        }
        if (odp != statements::odpNie)
            return;
    }
    if (statements::SilnikZestawien().JestDrukarkaSzablonow())
        DrukujSzablon(&p);
}

void TModBoRozch::Wydruk(const printouts::TPSBORozch &p, bool naDrukarke)
{
    if (naDrukarke)
        Drukuj(p);
    else
        DrukujNaEkran(p);
    if (const auto &emisja = AutoEmisjaKon1())
        emisja();
}

quint16 TModBoRozch::IdSzablonu(const void *opcje) const
{
    const auto *p = static_cast<const printouts::TPSBORozch *>(opcje);
    return p->DrukZlecenie ? printouts::WydrukBORozchZlecenie : printouts::WydrukBORozch;
}

} // namespace vask::reports
