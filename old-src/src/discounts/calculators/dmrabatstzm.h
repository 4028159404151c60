#pragma once

// A contractor's fixed discount and turnover-dependent (variable) discount on
// one item, from the rules of RABATY. The rule is the first found of the
// contractor's own item, goods-group and goods-kind rules, then his customer
// group's; each part may be stopped by the contractor's overdue debt.

#include "discounts/calculators/dmrabatabstract.h"
#include "discounts/calculators/querysupport.h"

#include <QDateTime>

#include <map>
#include <optional>
#include <tuple>

namespace vask {
class Clock;
}

namespace vask::discounts {

class TdmRabatStZm : public TdmRabatAbstract
{
public:
    TdmRabatStZm();
    explicit TdmRabatStZm(const QSqlDatabase &aOraSession);

    QString Name() const override { return QStringLiteral("dmRabatStZm"); }

    // Turnover rules use no positions of their own.
    void ObliczRabat() override {}
    // RabatWartosc with four decimals; RabatProc 1 percent, 0 an amount per
    // unit. Any error gives (0, 1) and a log line.
    void GetRabat4KontrahPozTow(qint32 aKontrahID, qint32 PozTowID, Currency &RabatWartosc, int &RabatProc) override;
    void GetRabat4PozTow(qint32, Currency &, int &) override {}

    // The overdue debt of the contractor in zloty: the rest to pay of his
    // unpaid invoices with a deferred payment past its due date, each
    // invoice counted once.
    Currency GetZaleglosciKontrahenta(qint32 aKontrahID);

    // The clock that says what "today" is for due dates; the machine's by default.
    void SetClock(const Clock *clock) { m_clock = clock; }
    // While on, a contractor's overdue debt is read once and kept, as within
    // one calculation over a receipt; switching it either way forgets it.
    void ZaleglosciRazNaObliczenie(bool on);

    // While on, also the contractor, the items, the rules, the invoice dates
    // and the turnovers read are kept for the calculation.
    void OdczytyRazNaObliczenie(bool on) override;
    // What a calculation over these items for this contractor will look up,
    // read set-based into the answers kept: the contractor, the items, the
    // six candidate rules of each item and the dates of the last invoices
    // with them.
    void dodajOdczyty(TOdczytZbiorczy &krok, qint32 aKontrahID, const QList<qint32> &towary);
    // Then what the rules found ask for (after the step above ran): their
    // turnovers, and the overdue debt when a stop limit checks a part of one.
    void dodajOdczytyZRegul(TOdczytZbiorczy &krok, qint32 aKontrahID, const QList<qint32> &towary);

private:
    explicit TdmRabatStZm(const std::optional<QSqlDatabase> &session);

    struct Kontrahent
    {
        qint32 ID = 0;
        qint32 GK_ID = 0;
        qint64 MaxLimit4RabatStalyOn = 0;
        qint64 MaxLimit4RabatStaly = 0;
        qint64 MaxLimit4RabatZmiennyOn = 0;
        qint64 MaxLimit4RabatZmienny = 0;
    };
    struct PozTow
    {
        qint32 ID = 0;
        qint32 GrupaID = 0;
        qint32 TypPozTow = 0;
    };
    struct Rabat
    {
        qint32 Typ = 0;
        qint32 PozTowID = 0;
        qint64 SumowacRabaty = 0;
        qint64 RabatStalyOn = 0;
        qint64 RabatProcentowy = 0;
        Currency RabatWartosc;
        qint64 RabatZmiennyOn = 0;
        qint64 RabatZmiennyProcentowy = 0;
        qint64 RabatZmiennyWartosc = 0;
        Currency RabatWartoscMax;
        qint64 ObrotyIloscOn = 0;
        Currency ObrotyStart;
        Currency ObrotyDelta;
    };

    void UstawKontrahenta(qint32 aKontrahID);
    void UstawPozTow(qint32 aPozTowID);
    bool UstawRabat(qint32 aKontrahID, qint32 aKontrahTyp, qint32 aTyp, qint32 aPozTowID);
    bool IsRabatStalyAktywny();
    bool IsRabatZmiennyAktywny();
    Currency GetRabatZmiennyWartosc();
    Currency GetObroty4Kontrah(const QDateTime &aData);

    Currency zalegle();

    template <class Row> static Kontrahent kontrahentZ(const Row &q);
    template <class Row> static PozTow pozTowZ(const Row &q);
    template <class Row> static Rabat rabatZ(const Row &q);
    // The rule the look-ups of GetRabat4KontrahPozTow find, from the answers
    // kept; nullopt when one of them was not read.
    std::optional<std::optional<Rabat>> regulaZOdczytow(qint32 aKontrahID, qint32 aPozTowID) const;
    QDate dzis() const;

    // The answers kept while OdczytyRazNaObliczenie is on.
    using KluczRabatu = std::tuple<qint32, qint32, qint32, qint32>; // KontrahID, KontrahTyp, Typ, PozTowID
    // By quantity or amount, the rule's kind, its item (group, kind), the
    // contractor and the date as it is sent.
    using KluczObrotow = std::tuple<bool, qint32, qint32, qint32, QString>;
    std::map<qint32, Kontrahent> m_kontrahenci;
    std::map<qint32, PozTow> m_towary;
    std::map<KluczRabatu, std::optional<Rabat>> m_rabaty;
    std::map<std::pair<qint32, QDate>, Currency> m_zaleglosci;
    std::map<std::pair<qint32, qint32>, QDateTime> m_datyFaktur; // invalid: no such invoice
    std::map<KluczObrotow, Currency> m_obroty;

    TModuleQuery quK;
    TModuleQuery quPT;
    TModuleQuery quRabat;
    TModuleQuery quZalegle;
    TModuleQuery quDataFakt;
    std::map<QString, TModuleQuery> quObroty4Kontrah; // by the goods filter of the rule
    const Clock *m_clock = nullptr;
    bool m_zalegleRazNaObliczenie = false;
    qint32 m_zalegleKontrahID = 0;
    Kontrahent m_k;
    PozTow m_pt;
    Rabat m_rabat;
    std::optional<Currency> m_zalegle; // read at most once a call (or a calculation)
};

} // namespace vask::discounts
