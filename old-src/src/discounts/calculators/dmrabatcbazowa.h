#pragma once

// The base-price calculators. They price a position by comparing candidate
// prices (the contractor's discount, his base price, the card's discount, the
// dispenser-price deviation and, in two members, the timed promotion) instead
// of combining discounts. The parent is not chosen by the discount type
// itself; "KAMBRO" makes the promotions member and "CENABAZOWAPLUS" the plus
// member, which first sets the lower of base and deviation price and grants
// the best discount on top of it.

#include "discounts/calculators/dmrabatkartakontrah.h"
#include "discounts/calculators/dmrabatpromocje.h"

#include "core/util/clock.h"

#include <memory>

namespace vask::discounts {

class TdmRabatKartaKontrahCBazowa : public TdmRabatKartaKontrah
{
public:
    TdmRabatKartaKontrahCBazowa() = default;
    explicit TdmRabatKartaKontrahCBazowa(const QSqlDatabase &aOraSession) : TdmRabatKartaKontrah(aOraSession) {}

    QString Name() const override { return QStringLiteral("dmRabatKartaKontrahCBazowa"); }

    // Errors of a run are ignored; the positions reached keep what they got.
    void ObliczRabat() override;
    void SetRabatDlaAktPoz(bool RabatProc, Currency Rabat) override;
    void SetCenaDlaAktPoz(Currency Cena) override;

    // The contractor's base price of the current item (0 when no rule); the
    // rule's base price and deviation are kept in the three values below.
    void GetCenaBazowaDlaAktPoz(Currency &W);
    // The price deviated from N by the contractor's dispenser-price rule; 0 when none.
    void GetOdchylenieCenDystrDlaAktPoz(Currency &W, Currency N);

    // The clock the promotion members read their moment from.
    void SetClock(const Clock *clock) { m_clock = clock ? clock : &systemClock(); }

    // Run flags: a position took its price from the base-price rule, resp.
    // from the deviation; they stay set for the rest of the run.
    // (RabatCenyBazowej is the parent's member.)
    bool OdchylenieCenDystr = false;
    Currency CenaBazowa;
    Currency Odchylenie;
    qint32 OdchylenieProc = 0;

protected:
    // The price after a discount: a percentage rounded to grosze, an amount as it stands.
    static Currency cenaPoRabacie(Currency N, Currency value, bool proc);
    QDateTime teraz() const { return m_clock->now(); }
    void logPozycji();

private:
    void obliczPozycje();
    const Clock *m_clock = &systemClock();
};

class TdmRabatKartaKontrahCBazowaPromo : public TdmRabatKartaKontrahCBazowa
{
public:
    TdmRabatKartaKontrahCBazowaPromo();
    explicit TdmRabatKartaKontrahCBazowaPromo(const QSqlDatabase &aOraSession);
    ~TdmRabatKartaKontrahCBazowaPromo() override;

    QString Name() const override { return QStringLiteral("dmRabatKartaKontrahCBazowaPromo"); }
    void SetSession(const QSqlDatabase &Value) override;
    void ObliczRabat() override;
    // Also the promotions module's answers.
    void OdczytyRazNaObliczenie(bool on) override;

    std::unique_ptr<TdmRabatPromocje> dmRabatPromo;

protected:
    // Also the promotions the positions ask at the run's moment.
    void dodajOdczyty(TOdczytZbiorczy &krok, const TPozycjeRunu &run) override;
    // The run's moment and the promotion its positions name (0 none), for
    // the reads ahead; no moment, no promotions read ahead.
    QDateTime m_terazRunu;
    qint32 m_rabatIdRunu = 0;

    // The promotion for the current position at T; (0, percent) for a
    // contractor excluded from promotions.
    void promocja(const QDateTime &T, bool zRabatId, Currency &P, bool &PProc);

private:
    void obliczPozycje(const QDateTime &T);
};

class TdmRabatCBazowaPlus : public TdmRabatKartaKontrahCBazowaPromo
{
public:
    TdmRabatCBazowaPlus() = default;
    explicit TdmRabatCBazowaPlus(const QSqlDatabase &aOraSession) : TdmRabatKartaKontrahCBazowaPromo(aOraSession) {}

    QString Name() const override { return QStringLiteral("dmRabatCBazowaPlus"); }
    // Starts from the prices the caller put in (no reset to catalogue prices).
    void ObliczRabat() override;
    // Writes the discount on the position's CenaBezRabatu as it stands.
    void SetRabatDlaAktPoz(bool RabatProc, Currency Rabat) override;

private:
    void obliczPozycje(const QDateTime &T);
};

} // namespace vask::discounts
