#pragma once

// The timed promotions of RABATY (KontrahTyp 0): which one applies to an item
// at a moment and quantity, and whether a contractor is excluded from them.
// It computes no positions; the base-price calculators ask it per position.

#include "discounts/calculators/dmrabatabstract.h"

#include <QDateTime>

#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace vask::discounts {

class TdmRabatPromocje : public TdmRabatAbstract
{
public:
    TdmRabatPromocje();
    explicit TdmRabatPromocje(const QSqlDatabase &aOraSession);
    ~TdmRabatPromocje() override;

    QString Name() const override { return QStringLiteral("dmRabatPromocje"); }

    void ObliczRabat() override {}
    void GetRabat4KontrahPozTow(qint32, qint32, Currency &, int &) override {}
    void GetRabat4PozTow(qint32, Currency &, int &) override {}

    // The promotion for the item; its candidates are compared on the current
    // position's CenaBezRabatu and RabatId of this module picks one promotion.
    // None (or any error): 0 as a percentage.
    void GetRabatPromo4PozTow(const QDateTime &Data, qint32 PozTowID, Currency Ilosc, Currency &RabatWartosc,
                              bool &RabatProc);
    // True when the contractor's Opcje has bit 16384: he never gets promotions.
    bool NiePodlegaPromocjom(qint32 aKontrahentID);
    bool GetPromocjeTylkoDlaKontrahentowBezRabatu();
    bool PromocjeTylkoDlaKontrahentowBezRabatu() { return GetPromocjeTylkoDlaKontrahentowBezRabatu(); }

    // True when the candidate (R2, P2) gives the larger discount on price C;
    // a tie keeps the held one.
    static bool PorownajPromocje(Currency R1, bool P1, Currency R2, bool P2, Currency C);

    // While on, the exclusions, the items' groups and the promotion rows read
    // are kept, as within one calculation over a receipt.
    void OdczytyRazNaObliczenie(bool on) override;
    // What the positions (item and quantity) will ask at moment Data with
    // aRabatId, read set-based into the answers kept.
    void dodajOdczyty(TOdczytZbiorczy &krok, qint32 aKontrahentID, const QList<std::pair<qint32, Currency>> &pozycje,
                      qint32 aRabatId, const QDateTime &Data);

private:
    struct Promocja
    {
        Currency wartosc;
        bool proc = true;
    };
    // Kind, item or group, the promotion named (0 none), the quantity and
    // the moment as it is sent.
    using KluczPromocji = std::tuple<qint32, qint32, qint32, Currency, QString>;
    std::map<qint32, bool> m_bezPromocji;                     // by contractor
    std::map<qint32, std::optional<qint32>> m_grupy;           // by item; none: no such item
    std::map<KluczPromocji, std::vector<Promocja>> m_promocje; // kept while on
    bool UstawPozTow(qint32 PozTowID, qint32 &GrupaID);
    // The promotion rows of that item (Typ 2) or goods group (Typ 3).
    bool UstawRabat(qint32 PozTowID, int PozTowTyp, qint32 aRabatId, Currency Ilosc, const QDateTime &Data,
                    std::vector<Promocja> &rows);

    TModuleQuery oqRabat;
    TModuleQuery oqRabatID;
    TModuleQuery oqPT;
    TModuleQuery oqKontrahentBezPromocji;
    bool FPromocjeTylkoDlaKontrahentowBezRabatu = false;
};

} // namespace vask::discounts
