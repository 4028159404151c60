#pragma once

// The choices of the assortment-list report and the fill of text report 76
// ("Raport Pozycji Asortymentowych"), whose data source compares the goods
// catalogue with the fuel company's list. This module only collects the
// choice: type, order, selection and index.

#include <QString>
#include <QStringList>

namespace vask {
class TTemplatePrinter;
}

namespace vask::goods {

inline constexpr quint16 kRaportListyAso = 76;

// The parameter record handed to the report, in this order.
struct TParamRapListyAso
{
    qint32 TypRaportu = 0;  // 0..4
    qint32 Kolejnosc = 0;   // the position in the order list of the type
    qint32 Rezerwa = 0;     // always 0
    qint32 Wybor = 0;       // 0 every index, 1 one index
    QString Indeks;         // at most 15 characters
};

class TRapListyAso
{
public:
    // 'plik' the output file (a name unique in time, ".PRT", in the
    // temporary folder when empty).
    explicit TRapListyAso(const QString &plik = QString());

    static QStringList Typy();
    static QStringList Wybory();
    // The orders of a type.
    static QStringList Kolejnosci(int typ);

    int Typ() const { return m_typ; }
    // Refills the orders with the first chosen; type 3 chooses every index
    // and locks the selection.
    void UstawTyp(int typ);
    int Kolejnosc() const { return m_kolejnosc; }
    void UstawKolejnosc(int k);
    int Wybor() const { return m_wybor; }
    // A field that still shows "brak" is emptied. Ignored while locked.
    void UstawWybor(int wybor);
    bool WyborDostepny() const { return m_typ != 3; }
    bool IndeksDostepny() const { return m_wybor == 1; }
    const QString &Indeks() const { return m_indeks; }
    void UstawIndeks(const QString &indeks) { m_indeks = indeks; }

    TParamRapListyAso Parametry() const;
    const QString &Plik() const { return m_plik; }

    // Fills report 76 into the output file on the report printer's page
    // format: 0 written, any other the engine's code; -2 without a printer.
    int Wypelnij(TTemplatePrinter *printer);
    // "Wystąpił błąd wydruku %d." for the code.
    static QString TekstBledu(int kod);

private:
    int m_typ = 0;
    int m_kolejnosc = 0;
    int m_wybor = 0;
    QString m_indeks = QStringLiteral("brak");
    QString m_plik;
};

} // namespace vask::goods
