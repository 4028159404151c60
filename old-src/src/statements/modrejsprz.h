#pragma once

// "Rejestr VAT sprzedaży": the module object of the sales VAT register on
// the statement frame. The dialog hands it the six option values; each
// output makes the registers' options record of them (templates 7 for
// invoices, 63 for corrective invoices). The questions and the error texts
// are fixed ones; a failed output is an error box titled "Błąd". The period
// is not checked: a period without documents is the data source's result 2.

#include "db/records/dataczas.h"
#include "printouts/rejsprz.h"
#include "statements/modzestawienia.h"

namespace vask::statements {

// The document kinds of the dialog's choice.
inline constexpr qint16 kRejSprzFaktury = 1;
inline constexpr qint16 kRejSprzKorekty = 10;

// The template of a document kind: 1 or 2 the invoices' register (7), 10 or
// 11 the corrections' (63); none (0) for another kind.
quint16 SzablonRejSprz(qint16 typDok);

// The options record of the six values, as both outputs make it.
printouts::TPSRejSprz OpcjeRejSprz(bool wystawcaAjent, qint16 typDok, db::TCzas czasDo, db::TCzas czasOd,
                                   db::TData dataDo, db::TData dataOd);

class TModRejSprz : public TModZestawienia
{
public:
    explicit TModRejSprz(TFabrykaUI fabrykaUI);

    static TOpisModuluZestawienia OpisRejSprz();

    // The outputs in the dialog's order of values.
    void NaEkran(bool WystawcaAjent, qint16 TypDok, db::TCzas CzasDo, db::TCzas CzasOd, db::TData DataDo,
                 db::TData DataOd);
    void NaDrukarke(bool WystawcaAjent, qint16 TypDok, db::TCzas CzasDo, db::TCzas CzasOd, db::TData DataDo,
                    db::TData DataOd);

protected:
    quint16 IdSzablonu(const void *opcje) const override;
    // Every failure: "Błąd wydruku na ekran nr " or "Błąd wydruku na drukarkę
    // nr " with the code, an error box titled "Błąd".
    bool WlasnyKodWyniku(int wynik) override;

private:
    bool m_naDrukarke = false;
};

} // namespace vask::statements
