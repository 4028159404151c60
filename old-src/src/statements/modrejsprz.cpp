/*
 * Makes the VAT register's options record from the dialog's six values and prints it through the
 * statement frame. Both outputs build the record the same way and differ only in the frame call
 * and in m_naDrukarke, which later picks the wording of an error. The template depends on the
 * document kind alone.
 */
#include "statements/modrejsprz.h"

#include "core/ui/prompt.h"

namespace vask::statements {

quint16 SzablonRejSprz(qint16 typDok)
{
    switch (typDok) {
    case 1:
    case 2:
        return printouts::WydrukRejSprz;
    case 10:
    case 11:
        return printouts::WydrukRejKSprz;
    default:
        return 0;
    }
}

// The end comes before the start, and time before date. The two times share a type, as do the two
// dates, so swapped arguments still compile; the assignments below go by name.
printouts::TPSRejSprz OpcjeRejSprz(bool wystawcaAjent, qint16 typDok, db::TCzas czasDo, db::TCzas czasOd,
                                   db::TData dataDo, db::TData dataOd)
{
    printouts::TPSRejSprz o;
    o.DataOd = dataOd;
    o.CzasOd = czasOd;
    o.DataDo = dataDo;
    o.CzasDo = czasDo;
    o.WystawcaAjent = wystawcaAjent;
    o.TypDok = typDok;
    return o;
}

TOpisModuluZestawienia TModRejSprz::OpisRejSprz()
{
    TOpisModuluZestawienia o;
    o.Rodzaj = 0; // no kind of its own; the menu checks rights section 44
    o.TytulWydruku = QStringLiteral("RejSprz");
    o.TytulWydrukuPodgladu = QStringLiteral("RejSprz");
    o.TytulPodgladu = QStringLiteral("Podgląd wydruku rejestru VAT sprzedaży");
    o.PytaniaZKluczy = false;
    o.TytulKomunikatu = QStringLiteral("Błąd");
    return o;
}

TModRejSprz::TModRejSprz(TFabrykaUI fabrykaUI) : TModZestawienia(OpisRejSprz(), std::move(fabrykaUI)) {}

void TModRejSprz::NaEkran(bool WystawcaAjent, qint16 TypDok, db::TCzas CzasDo, db::TCzas CzasOd, db::TData DataDo,
                          db::TData DataOd)
{
    // The record lives on the stack, so the pointer given to the frame is good only until this
    // call returns.
    printouts::TPSRejSprz o = OpcjeRejSprz(WystawcaAjent, TypDok, CzasDo, CzasOd, DataDo, DataOd);
    // Set before the frame runs, because a failure during the output reads it.
    m_naDrukarke = false;
    TModZestawienia::NaEkran(&o);
}

void TModRejSprz::NaDrukarke(bool WystawcaAjent, qint16 TypDok, db::TCzas CzasDo, db::TCzas CzasOd,
                             db::TData DataDo, db::TData DataOd)
{
    printouts::TPSRejSprz o = OpcjeRejSprz(WystawcaAjent, TypDok, CzasDo, CzasOd, DataDo, DataOd);
    m_naDrukarke = true;
    TModZestawienia::NaDrukarke(&o);
}

quint16 TModRejSprz::IdSzablonu(const void *opcje) const
{
    // The kind travels inside the record, so no state of the object is needed; an unknown kind
    // gives 0.
    return SzablonRejSprz(static_cast<const printouts::TPSRejSprz *>(opcje)->TypDok);
}

bool TModRejSprz::WlasnyKodWyniku(int wynik)
{
    // Code 2 from the printer reads "Błąd wydruku na drukarkę nr 2".
    const QString tekst = m_naDrukarke ? QStringLiteral("Błąd wydruku na drukarkę nr ")
                                       : QStringLiteral("Błąd wydruku na ekran nr ");
    prompt().message(Window(), Prompt::Critical, QStringLiteral("Błąd"), tekst + QString::number(wynik), Prompt::Ok);
    // True for whatever code comes in, so none is left for the frame to report.
    return true;
}

} // namespace vask::statements
