#pragma once

// A contractor's own prices and discount rules of an item in RABATY: a fixed
// price or a deviation of the base net price, a deviation of the dispenser
// price, and the item, goods-group and goods-kind discounts of a contractor
// or his customer group. Each look-up reads one row and raises
// db::DbException on a database error.

#include "core/util/currency.h"
#include "discounts/calculators/querysupport.h"

#include <QSqlDatabase>

#include <optional>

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

private:
    void run(db::SqlQuery &q);

    std::optional<QSqlDatabase> m_session;
    // Prepared on first use, on the session.
    TModuleQuery quStalaCena;
    TModuleQuery quOdchylenieCenDystr;
    TModuleQuery quRabatPozTow;
    TModuleQuery quRabatGrupaKontrah;
};

} // namespace vask::discounts
