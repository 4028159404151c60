#pragma once

// The rules of the stock correction's dialogs, apart from their widgets: the
// quantity dialog ("Edycja stanu magazynowego"), the counted-quantity dialog
// the raw-material correction shares, and the article chooser's query.

#include "core/util/currency.h"

#include <QString>

namespace vask::warehouse {

// Ma być and Różnica follow each other on the values cut to the article's
// decimals (DecNum).
class TKorStMagEdLogika
{
public:
    void Otworz(Currency Jest, Currency MaByc, int DecNum);
    void WpiszMaByc(Currency v);
    void WpiszRoznice(Currency v);
    Currency Jest() const { return m_jest; }
    Currency MaByc() const { return m_maByc; }
    Currency Roznica() const { return m_maByc - m_jest; }
    int DecNum() const { return m_decNum; }
    // OK: false with Komunikat() while Ma być equals Jest.
    bool Zatwierdz();
    const QString &Komunikat() const { return m_komunikat; }
    static const QString kTytul;

private:
    Currency skroc(Currency v) const;
    Currency m_jest, m_maByc;
    int m_decNum = 0;
    QString m_komunikat;
};

enum class TTypOknaKorStMagEdIlosc { ttoPrzychodRozchod, ttoPrzychod, ttORozchod };

class TKorStMagEdIloscLogika
{
public:
    void Otworz(Currency Jest, Currency MaByc, TTypOknaKorStMagEdIlosc typ);
    QString Tytul() const;
    void WpiszMaByc(Currency v) { m_maByc = v; }
    Currency Jest() const { return m_jest; }
    Currency MaByc() const { return m_maByc; }
    Currency Ilosc() const { return m_maByc - m_jest; }
    // OK: false with Komunikat() and KomunikatTytul() while the dialog stays.
    bool Zatwierdz();
    // After closing with OK: whether the result still turns into Cancel.
    bool WynikAnulowany() const;
    const QString &Komunikat() const { return m_komunikat; }
    const QString &KomunikatTytul() const { return m_tytul; }

private:
    Currency m_jest, m_maByc, m_roznicaPoczatkowa;
    TTypOknaKorStMagEdIlosc m_typ = TTypOknaKorStMagEdIlosc::ttoPrzychodRozchod;
    QString m_komunikat, m_tytul;
};

// The chooser's list: active articles, PPN and packaging with their stock in
// store 1 (column ILOSC); 'tylkoZeStanem' keeps those with stock above 0.
QString ZapytanieWybPozTow(bool poIndeksie, bool tylkoZeStanem);

} // namespace vask::warehouse
