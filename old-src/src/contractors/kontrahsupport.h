#pragma once

// Contractor look-ups that several modules need without opening a
// contractor: a new ID, the next generated logo, the NIP, whether a barcode is
// taken, and the contractor's own price of an item (a fixed price, a price
// deviated from the base net price or from the dispenser price) and his
// discount rules for an item. Each look-up reads one row and raises
// db::DbException on a database error.

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "discounts/calculators/querysupport.h"
#include "discounts/calculators/rabatykontrah.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace vask {
class TRegAccess;
}

namespace vask::contractors {

class TKontrahSupport
{
public:
    // On the main session.
    TKontrahSupport();
    // On 'aOraSession' (CreateForSession).
    explicit TKontrahSupport(const QSqlDatabase &aOraSession);
    ~TKontrahSupport();
    TKontrahSupport(const TKontrahSupport &) = delete;
    TKontrahSupport &operator=(const TKontrahSupport &) = delete;

    // The process's shared instance, made on first use. Main thread only.
    static TKontrahSupport *Init();
    // Frees the shared instance; the next Init makes a new one.
    static void FreeShared();

    QSqlDatabase OraSession() const;
    // Binds the look-ups to 'session' and opens it when it is closed.
    void SetOraSession(const QSqlDatabase &session);

    qint32 GetNewID();
    // The next numeric logo; Kontrahenci\LastLogo is moved on with it.
    void GenerujLogo(QString &aLogo);
    // Empty when there is no such contractor.
    void GetNIP(qint32 aKontrahID, QString &aNIP);
    bool CzyKodKreskIstnieje(const QString &aKodKresk);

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

    // A query for statements of other modules on this module's session; its
    // values are bound, never spliced into the text.
    db::SqlQuery &quMisc();

    // Sprzedaz\OstrzegajNIPKodNieUnikalny, read when the module is made: a
    // question (true) or a refusal when a NIP or a code is not unique.
    bool OstrzegajNIPKodNieunikalny = true;

private:
    explicit TKontrahSupport(const std::optional<QSqlDatabase> &session);
    TRegAccess *settings();
    void readOptions();
    void run(db::SqlQuery &q);

    std::optional<QSqlDatabase> m_session;
    std::unique_ptr<TRegAccess> m_reg;
    std::unique_ptr<db::SqlQuery> m_misc;
    // Prepared on first use, on the module's session.
    discounts::TModuleQuery quID;
    discounts::TModuleQuery quNIP;
    discounts::TModuleQuery quKodKresk;
    // The price and discount rules, on the same session.
    discounts::TRabatyKontrah m_rabaty;
};

} // namespace vask::contractors
