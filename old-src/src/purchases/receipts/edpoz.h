#pragma once

// The position editor of a goods receipt without its window: the fields the
// dialog shows, how each change moves the others, the checks of OK and what
// goes back into the receipt. Amounts are złoty (four decimals); the dialog
// only mirrors these fields.

#include "core/util/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vask::purchases {

class TModDostawa;
class TePozDostawyPZ;

// A row of the VAT choice.
struct TStawkaEdPoz
{
    qint32 ID = 0;
    qint16 Wartosc = 0; // hundredths of a per cent
    qint16 Symbol = 0;
    QString Opis;       // "A 23%"
};

// The letter of a VAT symbol: 1 A, 2 B, 4 C, 8 D, 16 ZW, 32 F, 64 E, 128 NP,
// else "?".
QString LiteraVAT(qint16 symbol);

class TEdPozLogika
{
public:
    // What OK shows: a warning, a question (true on Yes) and the quantity
    // field's own range warning.
    struct TOdpowiedzi
    {
        std::function<void(const QString &tytul, const QString &tekst)> Ostrzez;
        std::function<bool(const QString &tekst)> Pytaj;
        std::function<void()> ZlaIlosc;
    };

    // SetControl; the VAT choice holds the active rates by symbol.
    explicit TEdPozLogika(TModDostawa &modul);

    void UstawParametry(TePozDostawyPZ &poz, bool dodac, Currency dodIlosc);
    // A sale price proposed from outside, shown in bold.
    void PodpowiedzCeny(Currency cena);

    // The change handlers.
    void ZmienIlosc(Currency ilosc);
    // wartoscMaFokus: the value is being typed, it keeps what it holds.
    void ZmienCene(Currency cena, bool wartoscMaFokus = false);
    void ZmienWartosc(Currency wartosc);
    void ZmienCeneSprz(Currency cena);
    void ZmienVAT(qint32 vatID);
    void UstawBezterminowo(bool on) { Bezterminowo = on; }
    void PrzeliczNarzut();

    // bOkClick: true when the dialog closes with OK. On refusal of the
    // purchase-above-sale question FokusCena is set.
    bool Zatwierdz(const TOdpowiedzi &odp);
    // Back into the receipt; listaCen: the sale prices of the goods' other
    // positions (newest first).
    void PobierzDane(bool dodac, QStringList listaCen);

    TePozDostawyPZ *Pozycja() const { return m_poz; }
    const TStawkaEdPoz *Stawka() const;

    // The fields as shown.
    QString Tytul, Nazwa, Indeks, JednZakupu, JednSprzedazy;
    QString GrupaDaty, EtykietaDaty;
    int Miejsca = 0;                // decimals of the quantities (DecNum)
    Currency Ilosc, Cena, Wartosc;  // purchase: quantity, net price, value
    Currency IloscSprz, CenaSprz, WartoscSprz;
    Currency Narzut;                // "Obliczony narzut w %"
    qint32 VatID = 0;
    bool VatEdytowalny = false;
    bool Przecena = false;
    bool PrzecenaZablokowana = false;
    bool CenaSprzEdytowalna = true;
    bool CenaSprzPogrubiona = false;
    bool Bezterminowo = false;
    QDate Data;
    qint32 Zaleznosc = 1;
    bool CenaZakupuWiekszaNizSprzed = false;
    bool FokusCena = false;
    std::vector<TStawkaEdPoz> Stawki;

private:
    Currency proponowana(Currency cena) const;
    void przeliczSprzedaz();
    // Step 9: the chosen price marks the positions; false when cancelled.
    bool wyborCeny(QStringList listaCen, qint64 nowaCena, bool dodac, bool &wybranoNowa);

    TModDostawa &m_modul;
    TePozDostawyPZ *m_poz = nullptr;
    qint32 m_pozTowID = 0;
};

} // namespace vask::purchases
