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
    static QString Grosze(qint64 setne);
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

    // The header's totals from the positions: value, the VAT contained in
    // it, and the discount over the quantities.
    static void PrzeliczSumy(TDokumentRozch &dok);

private:
    TDokumentRozch &m_dok;
    TEdytor m_edytor;
};

} // namespace vask::invoicing
