#pragma once

// The logic of the set-component dialog: a component's quantity and its
// price inside the set, with the two totals it shows. The dialog is a view
// over it.

#include "core/util/currency.h"

#include <QString>

#include <functional>

namespace vask::goods {

class TEdPozKompLogic
{
public:
    // The component's current sale price when the force flag is turned off.
    using CenaBiezaca = std::function<Currency(qint32 pozTowId)>;
    explicit TEdPozKompLogic(CenaBiezaca cenaBiezaca = {}) : m_cenaBiezaca(std::move(cenaBiezaca)) {}

    void UstawWartosci(qint32 PozTowID, const QString &Nazwa, Currency CenaJednostkowa,
                       Currency CenaKompletuBezTegoProduktu, Currency Ilosc, bool WymusCene, qint32 DecNum);

    qint32 PozTowID() const { return m_pozTowId; }
    const QString &Nazwa() const { return m_nazwa; }
    qint32 DecNum() const { return m_decNum; }
    Currency Ilosc() const { return m_ilosc; }
    Currency CenaJednostkowa() const { return m_cena; }
    bool WymusCene() const { return m_wymus; }
    Currency CenaWSumie() const;   // unit price x quantity
    Currency CenaKompletu() const; // the set without this component + the above

    // Edits clear the red background of the price.
    void UstawIlosc(Currency ilosc);
    void UstawCene(Currency cena);
    // Up adds 0.01; down takes 0.01 off only while the price is above 0.01.
    void Gora();
    void Dol();
    // Off: the price fields are disabled and the price becomes the
    // component's current sale price; on: enabled.
    void UstawWymusCene(bool on);
    bool CenaWlaczona() const { return m_wymus; }

    // The price is written in red while it is 0 or less.
    bool CenaCzerwona() const { return m_cena <= Currency(); }
    // After a refused confirmation, until the next edit.
    bool TloCenyCzerwone() const { return m_tloCzerwone; }
    // Confirmation: refused (false) while the price or the quantity is 0 or
    // less; a refused price turns its background red.
    bool Zatwierdz();
    bool IloscBledna() const { return m_iloscBledna; }

    Currency GetIlosc() const { return m_ilosc; }
    // The unit price in ten-thousandths.
    qint64 GetCenaJednostkowa() const { return m_cena.raw(); }
    bool GetWymusCene() const { return m_wymus; }

private:
    CenaBiezaca m_cenaBiezaca;
    qint32 m_pozTowId = 0;
    QString m_nazwa;
    Currency m_cena;
    Currency m_bez;
    Currency m_ilosc;
    bool m_wymus = true;
    qint32 m_decNum = 0;
    bool m_tloCzerwone = false;
    bool m_iloscBledna = false;
};

} // namespace vask::goods
