#pragma once

// The goods-receipt correction printout 84 ("PZKor.IMA" with "PZKor.TOK"):
// per corrected position the quantity, purchase and sales values before the
// correction, the correction and after it; one row per VAT symbol with its
// totals, the amount to pay or to be returned and that amount in words; the
// numbers of the receipt's earlier corrections. The templates are built in;
// a station's own copies in the template folder win.

#include "core/util/currency.h"
#include "print/printsource.h"
#include "printouts/pzkor.h"
#include "printouts/zbiorwierszy.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class Clock;
}

namespace vask::sales {
class TdmPZData;
struct TStawkaVATPZ;
} // namespace vask::sales

namespace vask::reports {

using printouts::TParamWydrukuKorPZ;
using printouts::WydrukKorektyPZ;

// Where the printout reads; an empty one takes the program's own (the main
// session, the agent's seller block, the place-of-issue setting, the user
// names and the system clock).
struct TPZKorEnv
{
    QSqlDatabase db;
    std::function<QString(qint32)> Ajent;      // by the supplier's id
    std::function<QString()> Miasto;
    std::function<QString(qint32)> Uzytkownik; // by the user's id
    const Clock *Zegar = nullptr;
};
TPZKorEnv &PZKorEnv();

// The values of one corrected position: before (Q0, C0, N0, VAT0), the
// quantity and price corrections (dQ, dC) and the net value after (N1,
// VAT1); the sales side at the receipt's sales price Ps and its ratio of
// sales to purchase quantity.
struct TPozycjaPZKor
{
    Currency Q0, dQ, C0, dC, N0, N1, VAT0, VAT1;
    Currency V, Ps, IloscZak, IloscSprz;
    bool Paliwo = false;
    int DecNum = 0;

    // q in sales units, rounded as printed (2 places for a fuel, DecNum
    // otherwise); its gross sales value and the VAT in it, both from the
    // unrounded quantity. All 0 for a receipt position without a purchase
    // quantity, whose ratio is undefined.
    Currency S(Currency q) const;
    Currency G(Currency q) const;
    Currency VG(Currency q) const;
};

class TPZKorSource : public TPrintSource
{
public:
    TPZKorSource(quint16 templateID, TTemplatePrinter *printer);
    ~TPZKorSource() override;

    bool SetParams(void *record) override;
    void Open() override;
    void Close() override;
    void GetField(TFieldToken &token) override;
    bool SkipBlock(const TBlockToken &token) override;
    bool NextBlockRecord(const TBlockToken &token) override;

    bool Pomin(int blok);
    bool Nastepny(int blok);
    QString TekstPola(int nr);

    const TPozycjaPZKor &Pozycja() const { return m_poz; }

private:
    void otworz(printouts::TZbiorWierszy &z, const QString &nazwa);
    void wczytajPozycje();
    const sales::TStawkaVATPZ *stawka() const;
    void dodajDoSum(const sales::TStawkaVATPZ &r);
    QString poprzednieKorekty();

    TParamWydrukuKorPZ m_p;
    std::unique_ptr<sales::TdmPZData> m_dm;
    printouts::TZbiorWierszy m_nagl, m_pozycje, m_ceny, m_prev;
    bool m_cenyOtwarte = false;
    TPozycjaPZKor m_poz;
    int m_lp = 0;
    size_t m_stawka = 0;
    bool m_pierwszaLinia = true;
    // The VAT table's columns summed over its rows, in its order.
    Currency m_suma[18];
};

// Adds 84 to the registered printouts (once).
void RegisterPZKor();

} // namespace vask::reports
