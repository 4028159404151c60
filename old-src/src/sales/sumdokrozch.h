#pragma once

// Running totals of a sales document: one bucket per VAT rate in the order of
// first use, each the sum of its positions' gross values rounded to two
// decimals; the VAT is taken once out of each rate's rounded gross sum, never
// per position. Totals are worked out on demand and kept until the next
// position.

#include "core/util/currency.h"

#include <QList>

namespace vask::sales {

// Price x quantity rounded to grosze through a floating product, the value a
// position adds to the document's totals as they have always been worked
// out; the exact product (Currency::multipliedBy) can differ by a grosz on a
// tie.
Currency WartoscPozycjiZmiennoprzecinkowa(Currency cena, Currency ilosc);

class TSumDokRozch
{
public:
    struct Kubelek
    {
        Currency Vat;       // the rate in percent
        Currency Wartosc;   // gross
        Currency KwotaVat;  // valid while the totals are
    };

    TSumDokRozch() = default;

    // aVat the rate in percent (23.00), aWartosc a position's gross value.
    void DodajPozycje(Currency aVat, Currency aWartosc);
    void DodajRabat(Currency aRabat) { FRazemRabat += aRabat; }
    Currency RazemWartosc();
    Currency RazemVAT();
    Currency RazemRabat() const { return FRazemRabat; }
    void Zeruj();

    const QList<Kubelek> &List() const { return m_list; }
    bool Policzone() const { return m_policzone; }
    // How many times the totals were worked out (each after a change).
    int Obliczenia() const { return m_obliczenia; }

private:
    void policz();

    QList<Kubelek> m_list;
    Currency FRazemWartosc;
    Currency FRazemVAT;
    Currency FRazemRabat;
    bool m_policzone = true;
    int m_obliczenia = 0;
};

// The VAT inside a rate's gross sum: the sum rounded to grosze (half away
// from zero), then RoundDec(2, gross x rate / (100 + rate)) worked out
// exactly, its bias kept (RoundHalfUpRatio). A rate of -100 raises
// std::domain_error.
Currency VatZSumyBrutto(Currency brutto, Currency stawka);

// A payment row's part of a document's VAT, by its share of the gross:
// RoundDec(2, vat x kwota / razem) worked out exactly, its bias kept
// (RoundHalfUpRatio). razem 0 raises std::domain_error.
Currency VatCzesciBrutto(Currency vat, Currency kwota, Currency razem);

} // namespace vask::sales
