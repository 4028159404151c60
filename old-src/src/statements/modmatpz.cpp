/*
 * Takes the dialog's plain choices through three steps that need no window: a check that returns a
 * warning text, a collection into the options record, and the pick of a template from that record.
 * The module object then passes the record to the statement frame, which gets the template number
 * back through IdSzablonu. The check is not repeated by the later steps, so it has to come before
 * an output.
 */
#include "statements/modmatpz.h"

namespace vask::statements {

QString SprawdzWyboryMatPZ(const TWyboryMatPZ &w)
{
    // Quantity corrections are refused only next to PZ; without PZ they pass and count as a
    // document kind of their own below.
    if (w.PZ && w.KorektyIlosci && !w.KorektyCeny)
        return QStringLiteral("Nie możesz wybrać jednocześnie PZ i korekt ilościowych bez korekt cen !");
    // Price corrections change how PZ are valued; alone they are no kind.
    if (!w.PZ && !w.PNKorRozch && !w.PNInw && !w.KorektyIlosci && !w.MM && !w.TowaryZlozone)
        return QStringLiteral("Musisz wybrać przynajmniej jeden typ dokumentu !");
    return {};
}

TPSWMatPZ ZbierzOpcjeMatPZ(const TWyboryMatPZ &w)
{
    TPSWMatPZ o;
    o.DataOD = w.Od;
    o.DataDO = w.Do;
    // A hidden box keeps its state and counts; services are never chosen here.
    o.TypPozTow = (w.Paliwo ? 1 : 0) | (w.Artykul ? 2 : 0) | (w.PPN ? 4 : 0) | (w.Opakowania ? 32 : 0)
        | (w.TowaryZlozone ? 128 : 0);
    // The dialog counts from 0 and the record from 1: TypRap 0 becomes 1, TypRap 1 becomes 2.
    o.TypWydruku = w.TypRap == 1 ? 2 : 1;
    o.KontrahID = w.Dostawca == 1 ? w.DostawcaID : 0;
    o.PZ = w.PZ;
    o.KorektaCeny = w.KorektyCeny;
    o.KorektaIlosci = w.KorektyIlosci;
    o.PNKor = w.PNKorRozch;
    o.PNInw = w.PNInw;
    o.MM = w.MM;
    o.TowaryZlozone = w.TowaryZlozone;
    // A tick left over from the manager's layout has no effect once the accountant's is chosen.
    o.DlaKierownikaTylkoIlosci = w.TylkoIlosci && w.TypRap == 0;
    if (w.KorektySlowniki && (w.PNKorRozch || w.PNInw))
        o.KorektyID = w.Kategorie;
    return o;
}

quint16 SzablonMatPZ(const TPSWMatPZ &o)
{
    // Tested first because TypWydruku is 1 here as well and would give the manager's template.
    if (o.DlaKierownikaTylkoIlosci)
        return WydrukMatPZIlosc;
    return o.TypWydruku == 2 ? WydrukMatPZKsiegowa : WydrukMatPZKierownik;
}

TOpisModuluZestawienia TModMatPZ::OpisMatPZ()
{
    TOpisModuluZestawienia o;
    o.Rodzaj = kRodzaj;
    o.TytulWydruku = QStringLiteral("MatPZ");
    o.TytulWydrukuPodgladu = QStringLiteral("MatPZ");
    o.TytulPodgladu = QStringLiteral("Podgląd wydruku");
    o.PytaniaZKluczy = false;
    return o;
}

TModMatPZ::TModMatPZ(TFabrykaUI fabrykaUI) : TModZestawienia(OpisMatPZ(), std::move(fabrykaUI)) {}

void TModMatPZ::Init()
{
    Rodzaj = kRodzaj;
    // Named with its class because this class's own Uruchom is empty.
    TModZestawienia::Uruchom();
}

void TModMatPZ::NaEkran(TPSWMatPZ *o)
{
    if (SilnikZestawien().JestDrukarkaSzablonow())
        TModZestawienia::NaEkran(o);
}

void TModMatPZ::NaDrukarke(TPSWMatPZ *o)
{
    if (SilnikZestawien().JestDrukarkaSzablonow())
        TModZestawienia::NaDrukarke(o);
}

quint16 TModMatPZ::IdSzablonu(const void *opcje) const
{
    return SzablonMatPZ(*static_cast<const TPSWMatPZ *>(opcje));
}

} // namespace vask::statements
