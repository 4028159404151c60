#pragma once

// What the invoice-correction viewer does without its window: the document
// objects it shows (a header with its positions), the thirteen columns that
// set each corrected position beside its state before the correction, the
// list operations of the edit mode and the totals recomputed after them.

#include "db/records/odadokrozch.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace vask::invoicing {

struct TDokumentRozch
{
    db::TRecNaglDokRozch Nagl;
    QList<db::TRecPozDokRozch> Pozycje;
    // Goods of kind 1 (fuel) among the positions: their quantity counts
    // hundredths of a litre.
    QSet<qint32> Paliwa;

    bool Paliwo(const db::TRecPozDokRozch &p) const { return Paliwa.contains(p.PozTowID); }
};

// Reads the document with its positions from the station's tables; nullopt
// when there is no such document. Failures raise db::DbException.
std::optional<TDokumentRozch> CzytajDokumentRozch(const QSqlDatabase &db, qint32 ID);

enum TFVKorKolumna {
    kkNazwa,
    kkIloscPrzed,
    kkIloscPo,
    kkCenaPrzed,
    kkCenaPo,
    kkVatPrzed,
    kkVatPo,
    kkSymbolPrzed,
    kkSymbolPo,
    kkRabatPrzed,
    kkRabatPo,
    kkWartoscPrzed,
    kkWartoscPo,
    kkLiczbaKolumn
};

struct TFVKorKomorka
{
    QString Tekst;
    bool DoPrawej = true; // numbers right, symbols centred
};

class TFVKorWidok
{
public:
    static QStringList Naglowki();

    // The thirteen cells of correction position 'po'; 'poprzedni' is the
    // document before the correction.
    static QList<TFVKorKomorka> Wiersz(const TDokumentRozch &korekta, const db::TRecPozDokRozch &po,
                                       const TDokumentRozch &poprzedni);

    // ",0.00##" and ",0.00" with a decimal comma and spaces between thousands.
    static QString Liczba(Currency c, int minDec, int maxDec);
    static QString Ilosc(const db::TRecPozDokRozch &p, bool paliwo);
    // A count of hundredths (grosze, hundredths of a percent) with two decimals.
    static QString ZDwomaMiejscami(qint64 hundredths);
    static QString Rabat(const TRabat &r);
    // The letter of a rate bit; empty for none.
    static QString SymbolVat(int bit);
};

// The edit mode's list operations over a correction's positions. The editor
// ("Pozycja faktury korygującej") is reached through Edytor: it edits the
// position and answers true for "&Zatwierdź".
class TFVKorPozycje
{
public:
    using TEdytor = std::function<bool(db::TRecPozDokRozch &poz, bool CanEdit, bool Nowy)>;

    TFVKorPozycje(TDokumentRozch &dok, TEdytor edytor) : m_dok(dok), m_edytor(std::move(edytor)) {}

    // Each answers true when the list changed (and the totals were recomputed).
    bool Nowa();
    bool Edytuj(int wiersz);
    // The position stays with quantity 0: the correction brings it to zero.
    bool Usun(int wiersz);

    // The header's totals from the positions: the value, the VAT worked out
    // once per VAT symbol from the symbol's gross sum at the rate of its first
    // position, and the discount (the price difference over the quantity).
    static void PrzeliczSumy(TDokumentRozch &dok);

private:
    TDokumentRozch &m_dok;
    TEdytor m_edytor;
};

// What the position editor ("Pozycja faktury korygującej") reads from its
// fields: prices and an amount discount in hundredths of a złoty, the VAT
// rate and a percentage discount in hundredths of a percent, the quantity in
// units (litres for fuel).
struct TPozKorFVDane
{
    qint64 CenaPrzed = 0;
    bool RabatProcentowy = false;
    qint64 Rabat = 0;
    qint64 VatProc = 0;
    Currency Ilosc;
    bool Paliwo = false;
};

// The editor's figures in hundredths, worked out exactly and rounded by the
// sales documents' rule (ZaokrInt: half up, a negative value cut towards
// zero). The price after discount is the price less the discount of one unit
// (a percentage rounded per unit first), the discount value that of the whole
// quantity, the value the price after discount times the quantity, the VAT
// the part of the value at the rate.
struct TPozKorFVWynik
{
    qint64 CenaPoRabacie = 0;
    qint64 WartoscRabatu = 0;
    qint64 Wartosc = 0;
    qint64 WartoscVat = 0;
};

// nullopt when the figures do not fit the position: a price, discount or
// value beyond the 32-bit field, a VAT rate below 0 or beyond 327,67 %, or a
// product beyond the 64-bit range.
std::optional<TPozKorFVWynik> PoliczPozycjeKorekty(const TPozKorFVDane &dane);

// A typed amount ("1 234,56", "12.5") in hundredths, rounded half away from
// zero (toHundredths); 0 for an empty or unreadable text.
qint64 WpisanaWartosc(const QString &tekst);
// A typed quantity; 0 for an empty or unreadable text.
Currency WpisanaIlosc(const QString &tekst);
// The quantity as the position stores it: hundredths of a litre for fuel,
// rounded half away from zero; other goods as typed.
Currency IloscDoZapisu(Currency ilosc, bool paliwo);

} // namespace vask::invoicing
