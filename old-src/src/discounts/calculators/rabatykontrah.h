#pragma once

// A contractor's own prices and discount rules of an item in RABATY: a fixed
// price or a deviation of the base net price, a deviation of the dispenser
// price, and the item, goods-group and goods-kind discounts of a contractor
// or his customer group. Each look-up reads one row and raises
// db::DbException on a database error.

#include "core/util/currency.h"
#include "discounts/calculators/querysupport.h"

#include <QSqlDatabase>

#include <QList>

#include <map>
#include <optional>
#include <utility>

namespace vask::discounts {

class TRabatyKontrah
{
public:
    // On the main session.
    TRabatyKontrah();
    explicit TRabatyKontrah(const QSqlDatabase &session);

    QSqlDatabase OraSession() const;
    void SetOraSession(const QSqlDatabase &session);

    // The contractor's gross price of the item from a fixed price (Typ 1) or
    // from a deviation of the base net price (Typ 106), his own rule before
    // his customer group's; base price, deviation and its percent flag are 0
    // for a fixed price.
    bool DajStalaCenaDlaPozTow(qint32 aPozTowID, qint32 aKontrahID, Currency &Wartosc, Currency &CenaBazowa,
                               Currency &Odchylenie, bool &OdchylenieProc);
    // The dispenser price CenaSprz deviated by a Typ 108 rule.
    bool DajOdchylenieCenDystrDlaPozTow(qint32 aPozTowID, qint32 aKontrahID, Currency CenaSprz, Currency &Wartosc);
    // The contractor's discount on the item: item rule, else goods-group rule.
    bool DajRabatDlaPozTow(qint32 aPozTowID, qint32 aKontrahID, bool &Procentowy, Currency &Wartosc, qint32 &TypPozTow);
    // The same for a customer group, with the goods-kind rule third.
    bool DajRabatGrupaKontrahDlaPozTow(qint32 aPozTowID, qint32 aGrupaKontrahID, bool &Procentowy, Currency &Wartosc,
                                       qint32 &TypPozTow);

    // While on, the fixed-price and dispenser-price rules read are kept, as
    // within one calculation over a receipt; switching either way forgets them.
    void OdczytyRazNaObliczenie(bool on);
    // Those two rules of these items for the contractor, read set-based into
    // the rules kept.
    void dodajOdczyty(TOdczytZbiorczy &krok, qint32 aKontrahID, const QList<qint32> &towary);

private:
    void run(db::SqlQuery &q);

    // The columns of a contractor's rule that the prices are computed from.
    struct Regula
    {
        qint64 Opcje = 0;
        Currency RabatWartosc;
        qint64 Typ = 0;
        qint64 RabatProcentowy = 0;
        qint64 VatWartosc = 0;
        qint64 Obrot = 0;
    };
    template <class Row> static Regula regulaZ(const Row &q);
    // The rule of kinds 'typy' from the rules kept, else read.
    std::optional<Regula> regula(TModuleQuery &query, std::map<std::pair<qint32, qint32>, std::optional<Regula>> &kept,
                                 qint32 aPozTowID, qint32 aKontrahID);

    bool m_odczytyRaz = false;
    // By item and contractor, while m_odczytyRaz.
    std::map<std::pair<qint32, qint32>, std::optional<Regula>> m_staleCeny;
    std::map<std::pair<qint32, qint32>, std::optional<Regula>> m_odchylenia;

    std::optional<QSqlDatabase> m_session;
    // Prepared on first use, on the session.
    TModuleQuery quStalaCena;
    TModuleQuery quOdchylenieCenDystr;
    TModuleQuery quRabatPozTow;
    TModuleQuery quRabatGrupaKontrah;
};

} // namespace vask::discounts
