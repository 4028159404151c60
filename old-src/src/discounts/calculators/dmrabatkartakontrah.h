#pragma once

// The default discount calculator. For every position of the sale, in this
// order: the contractor's fixed price or dispenser-price deviation; otherwise
// the contractor's discount and the discount card's, combined by the setting
// KtoryRabat; and last the item's maximum discount, which no price may pass.

#include "discounts/calculators/dmrabatabstract.h"
#include "discounts/calculators/dmrabatstzm.h"

#include <map>
#include <memory>
#include <optional>

namespace vask::discounts {

class TRabatyKontrah;

class TdmRabatKartaKontrah : public TdmRabatAbstract
{
public:
    TdmRabatKartaKontrah();
    explicit TdmRabatKartaKontrah(const QSqlDatabase &aOraSession);
    ~TdmRabatKartaKontrah() override;

    QString Name() const override { return QStringLiteral("dmRabatKartaKontrah"); }
    void SetSession(const QSqlDatabase &Value) override;

    // Never fails: an error ends the run, the positions not reached keep
    // their restored prices and the message goes to the log.
    void ObliczRabat() override;
    void GetRabat4KontrahPozTow(qint32, qint32, Currency &, int &) override {}
    void GetRabat4PozTow(qint32, Currency &, int &) override {}

    // Writes a discount (a percentage or an amount per unit) into the current
    // position. A price that would be 0 or less leaves the position as it was
    // (with ShowErrorMessage the refusal is shown).
    virtual void SetRabatDlaAktPoz(bool RabatProc, Currency Rabat);
    // Writes a plain price into the current position.
    virtual void SetCenaDlaAktPoz(Currency Cena);
    // POZTOW.MaxRabatKwota; 0 when null or the item does not exist.
    virtual Currency GetMaxRabatDlaPozTow(qint32 aPozTowID);

    // Operations on the current position.
    void PrzywrocCeneZTankowania();
    bool StalaCenaDlaAktPoz();
    void GetRabatKontrahDlaAktPoz(Currency &Rabat, bool &RabatProc);
    void GetRabatKartaDlaAktPoz(Currency &Rabat, bool &RabatProc);
    // Sprzedaz\LoyalityCardPrefix\KtoryRabat: 0 the contractor's, 1 the
    // card's, 2 the larger, 3 the smaller, 4 the sum.
    int GetKtoryRabat();
    // 1 when the first discount is the larger on price C, -1 the smaller, 0 equal.
    int PorownajRabaty(Currency R1, bool P1, Currency R2, bool P2, Currency C);
    void DodajRabat(Currency &A, bool &PA, Currency N, bool PN);

    std::unique_ptr<TdmRabatStZm> dmRabatKontrahStZm;
    std::unique_ptr<TRabatyKontrah> dmKontrahSupp;
    bool RabatCenyBazowej = false;
    bool CenaBazowaJakoRabat = false;
    bool KartyRabatoweON = false;

    // Also the fuellings' prices, the items' maximum discounts, the card's
    // settings and what the contractor's rules read.
    void OdczytyRazNaObliczenie(bool on) override;

protected:
    // The run's look-ups read ahead in two steps of one round trip each: what
    // the positions' items and the contractor give, then the turnovers the
    // rules found ask for. A read that fails leaves the look-ups to read one
    // by one as they would without it.
    void przedPozycjami() override;
    virtual void dodajOdczyty(TOdczytZbiorczy &krok, const TPozycjeRunu &run);
    virtual void dodajOdczytyZRegul(TOdczytZbiorczy &krok, const TPozycjeRunu &run);

    // Whether the contractor's own rules may apply to this sale.
    bool regulyKontrahentaOtwarte() const;
    // The fuelling's unit price when the position is a fuel from a fuelling.
    std::optional<Currency> cenaZTankowania();

private:
    void create();
    void obliczPozycje();

    TModuleQuery oqTank;
    TModuleQuery oqMaxRabatForPozTow;
    // The answers kept while OdczytyRazNaObliczenie is on.
    std::map<qint64, std::optional<Currency>> m_cenyTankowan; // by TankID
    std::map<qint32, Currency> m_maxRabaty;                    // by item
    std::map<QString, std::pair<Currency, bool>> m_rabatyKarty; // by the setting of the amount
    std::optional<int> m_ktoryRabat;
};

} // namespace vask::discounts
