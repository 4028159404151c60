#pragma once

// The loyalty promotions of the terminal-server transfer into PROMO,
// PROMOPOS, PROMORANGE and PROMOPROFITS. TdmFCIPromo reads the basic
// promotions (through the program's element vocabulary), TdmFCIMegaPromo the
// extended ones with their conditions and profits. Each promotion is one
// transaction on OraSession: an error takes that promotion back, adds
// "Promocja ID <nr> Błąd <text>" to ErrorList and the import goes on.
//
// Amounts are numeric with four decimals. The basic vocabulary's numbers are
// point-decimal texts (empty counts 0, anything else fails the promotion);
// the extended reader's take a point or a comma and count 0 when they are
// not numbers.

#include "core/util/currency.h"
#include "db/sql/statementcache.h"
#include "devices/fiscal/forcom/promoxml.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace vask::devices {

class EForComTransferProductNotFound : public std::runtime_error
{
public:
    explicit EForComTransferProductNotFound(const QString &id);
};

class EForComTransferGroupNotFound : public std::runtime_error
{
public:
    explicit EForComTransferGroupNotFound(const QString &index);
};

// A date element: children "year", "month", "day" ("Year", "Month", "Day"
// when one is empty); raises when missing or not a date.
QDate PromoDate(const TPromoNode *element);
// "h:m:s", "h:s" or "s": the last part is always the seconds; raises when a
// part is not a number or the time does not exist. Empty is midnight.
QTime PromoTime(const QString &text);
// Seconds from midnight; 0 or not a number is midnight, 86400 and more raise.
QTime PromoSecondsTime(const QString &text);

class TdmFCIPromo
{
public:
    TdmFCIPromo();
    virtual ~TdmFCIPromo();
    TdmFCIPromo(const TdmFCIPromo &) = delete;
    TdmFCIPromo &operator=(const TdmFCIPromo &) = delete;

    // The element to import from: the parent of the promotion elements.
    const TPromoNode *Node = nullptr;
    // Collects the error lines; none when not set.
    QStringList *ErrorList = nullptr;

    virtual void SetOraSession(const QSqlDatabase &session);
    const QSqlDatabase &OraSession() const { return m_db; }

    virtual void Zapisz();

    // Whether a new promotion may be added: type 5 with a known group,
    // 4 with a known product, 3 always; raises when the type is no number.
    bool IsPromoValid(const TPromoNode &promo);

protected:
    virtual void AddPromo(const TPromoNode &promo);
    virtual void AddProductItem(const TPromoNode &item);
    virtual void AddGroupItem(const TPromoNode &item);
    virtual void AddRangeItem(const TPromoNode &item);
    virtual void AddProfitItem(const TPromoNode &item);
    void UpdatePromo(const TPromoNode &promo, qint32 promoId, int storedType);

    // PozTow.ID of the code; "NULL" in any case gives 0; raises when unknown.
    qint32 ProductId(const QString &code);
    // GrupyPozTow.ID of the index; raises when unknown.
    qint32 GroupId(const QString &index);
    std::optional<qint32> findProduct(const QString &code);
    // Looks the codes not known yet up in one query.
    void prefetchProducts(const QStringList &codes);
    std::optional<qint32> findGroup(const QString &index);

    void AddError(const QString &nr, const QString &text);
    db::SqlQuery &query(const QString &sql) { return m_sql.query(m_db, sql); }

    const TPromoVocabulary &m_v;
    QSqlDatabase m_db;
    // The promotion being written.
    qint32 m_promoId = 0;
    // Lookups of this import: the goods and groups do not change under it.
    QHash<QString, std::optional<qint32>> m_products;
    QHash<QString, std::optional<qint32>> m_groups;

private:
    // The rows of the promotion made to match its items under 'items':
    // 'write' updates or adds an item's row and answers its key, none for an
    // item left out. Without any item the promotion goes; else the rows of
    // 'deleteSql' whose key is not among the items' go.
    template <class Key>
    void syncRows(const TPromoNode &promo, QStringView items, const QString &deleteSql,
                  const std::function<std::optional<Key>(const TPromoNode &)> &write);
    void syncProducts(const TPromoNode &promo);
    void syncGroups(const TPromoNode &promo);
    void syncRanges(const TPromoNode &promo);
    void deletePromo(qint32 promoId);
    db::StatementCache m_sql;
};

class TdmFCIMegaPromo : public TdmFCIPromo
{
public:
    TdmFCIMegaPromo();

    // The element to import from: the first "Entities" element.
    void Zapisz() override;

    // True when PROMO, PROMOPOS, PROMORANGE and PROMOPROFITS have every
    // column of the extended import; the missing ones in 'missing'
    // ("promopos.posid", or the table's name alone).
    static bool MakeNewTables(const QSqlDatabase &session, QStringList *missing = nullptr);

protected:
    void AddPromo(const TPromoNode &promo) override;
    void AddProductItem(const TPromoNode &item) override;
    void AddGroupItem(const TPromoNode &) override {}
    void AddRangeItem(const TPromoNode &) override {}
    void AddProfitItem(const TPromoNode &item) override;

private:
    // A promotion inserted by this transaction: its conditions are inserted
    // without looking for a row to edit, unless this promotion wrote one
    // with the same key already.
    bool m_fresh = false;
    QSet<std::pair<qint32, qint32>> m_written;
};

// The codes of the extended reader's texts (case-sensitive); 0 for others.
int PromoConditionTypeCode(const QString &text);
int PromoProfitTypeCode(const QString &text);
int PromoDiscountTypeCode(const QString &text);
int PromoAccomplishmentTypeCode(const QString &text);

// Parses 'xml' and imports it on 'session': the extended reader when
// 'extended' (from the first "Entities" element on), else the basic one
// (the promotions under the first element that holds them). A refused
// document adds its reason to 'errors' and stores nothing. False when the
// document was refused.
bool ImportPromoXml(const QByteArray &xml, const QSqlDatabase &session, bool extended, QStringList *errors);

// The start's check of the extended tables on the main session: what is
// missing goes to the log; never raises.
bool PrepareMegaPromoTables();

} // namespace vask::devices
