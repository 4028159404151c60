#pragma once

// The discount coupons of a sale. A coupon is an amount identified by a code;
// its amount is spread over the eligible positions of the receipt by lowering
// unit prices (never below 0.01 a unit), and what went to which position is
// kept until the document is saved, when the use is written back to the
// coupon and to its links with the document's positions.

#include "core/util/currency.h"
#include "discounts/calculators/querysupport.h"
#include "discounts/pozycje.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vask {
class TRegAccess;
}

namespace vask::discounts {

// A coupon of the sale; Wykorzystano is what this sale granted of it.
struct TKuponyRabatowe
{
    qint32 KuponyRabatoweId = 0;
    QString Kod;
    QDateTime DataDodania;
    Currency Kwota;
    Currency DoWykorzystania;
    Currency Wykorzystano;
};

// A coupon's amount on one position; until saving PozDokRozchId holds the
// ID of the sale position.
struct TKuponyRabatowePozDokRozch
{
    qint32 KuponyRabatoweId = 0;
    qint64 PozDokRozchId = 0;
    Currency Kwota;
};

// A coupon that could not be redeemed when the document was saved.
class EKuponyRabatowe : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TdmKuponyRabatowe
{
public:
    // An eligible position and its unit price, for sorting.
    struct TPozycjeSort
    {
        qint64 Id = 0;
        Currency Value;
    };

    // On the main session.
    TdmKuponyRabatowe();
    // CreateForSession.
    explicit TdmKuponyRabatowe(const QSqlDatabase &session);
    virtual ~TdmKuponyRabatowe();
    TdmKuponyRabatowe(const TdmKuponyRabatowe &) = delete;
    TdmKuponyRabatowe &operator=(const TdmKuponyRabatowe &) = delete;

    void SetSession(const QSqlDatabase &session);
    QSqlDatabase GetSession() const;

    bool OkresWaznosciGodzinyWlacz() const { return FOkresWaznosciGodzinyWlacz; }
    void SetOkresWaznosciGodzinyWlacz(bool v) { FOkresWaznosciGodzinyWlacz = v; }
    Currency OkresWaznosciGodzinyIle() const { return FOkresWaznosciGodzinyIle; }
    void SetOkresWaznosciGodzinyIle(Currency v) { FOkresWaznosciGodzinyIle = v; }

    // The oldest unused coupon of that code: its Kwota and a copy of it; 0 and
    // none when there is no such coupon.
    virtual Currency ZnajdzKupon(const QString &Kod, std::unique_ptr<TKuponyRabatowe> &kupon);
    // True when the coupon was found with an amount and was not listed yet.
    bool DodajKupon(const QString &aKod);
    void UsunKupon(const QString &aKod);
    // 'aKody' sorted: removes the listed coupons whose code is (is not) among them.
    void KasujKuponyRabatoweZListy(TPozycje &aPozycje, const QStringList &aKody);
    void KasujKuponyRabatoweZaWyjatkiem(TPozycje &aPozycje, const QStringList &aKody);
    void Zeruj();
    void KasujKuponyRabatowe(TPozycje &aPozycje);
    Currency ObliczDoWykorzystaniaZKuponow() const;
    Currency ObliczWykorzystanoZKuponow() const;
    bool CzyKuponRabatowyWBazie(const QString &aKod);
    bool CzyUzytyKuponRabatowyDlaAktPozycji(const TPozycje &aPozycje) const;

    // Whether the current position may be lowered by a coupon.
    virtual bool CzyPozycjaDlaKuponu(const TPozycje &aPozycje);
    virtual void SortujPozycje(TPozycje &aPozycje);
    // Spreads the coupons over the positions, highest unit price first.
    virtual void NadajRabatyZKuponow(TPozycje &aPozycje);
    // Merges equal rows of the receipt, with their coupon links.
    void GrupowaniePozycjiIn(TPozycje &aPozycje);
    // Writes the use of the coupons for the document positions 'aPozycje'
    // (PozSprzID, PozDokRozchID), in the caller's transaction when one runs.
    // Raises EKuponyRabatowe when a coupon no longer has the amount used.
    void Zapisz(TPozycje &aPozycje);

    void RozliczKupony(qint64 aPozycjaId, Currency X);
    void DodajPowiazanie(const TKuponyRabatowe &kupon, qint64 aPozycjaId, Currency kwota);

    const std::vector<std::unique_ptr<TKuponyRabatowe>> &KuponyRabatoweList() const { return m_kupony; }
    const std::vector<std::unique_ptr<TKuponyRabatowePozDokRozch>> &KuponyRabatowePozDokRozchList() const { return m_powiazania; }
    const std::vector<TPozycjeSort> &PozycjeListSort() const { return m_sort; }

protected:
    // A unit split off a position with the discount of a coupon; the ID of
    // the position that received it.
    qint64 DodajPozycjeZRabatem(TPozycje &aPozycje, Currency Cena, Currency RabatWartosc, Currency Ilosc);

private:
    explicit TdmKuponyRabatowe(const std::optional<QSqlDatabase> &session);
    void create();
    QSqlDatabase sesja(const TPozycje &aPozycje) const;
    void GrupowaniePozycji(const std::vector<std::pair<qint64, qint64>> &grupy);

    std::optional<QSqlDatabase> m_session;
    bool FOkresWaznosciGodzinyWlacz = false;
    Currency FOkresWaznosciGodzinyIle;
    std::vector<std::unique_ptr<TKuponyRabatowe>> m_kupony;
    std::vector<std::unique_ptr<TKuponyRabatowePozDokRozch>> m_powiazania;
    std::vector<TPozycjeSort> m_sort;
    std::unique_ptr<TRegAccess> GReg;
    TModuleQuery oqKuponyRabatoweByKod;
    TModuleQuery oqKuponyRabatoweByKodOkres;
    TModuleQuery quCzyUzycKuponyRabatowe;
    TModuleQuery quZdefiniowaneTagi;
    TModuleQuery oqCzyDoladowanie;
};

} // namespace vask::discounts
