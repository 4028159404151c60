#pragma once

#include "core/util/currency.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vask::discounts::limits {

// Errors of the limit check and decrement.
class ELimity : public std::runtime_error
{
public:
    explicit ELimity(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// "No limit".
inline constexpr Currency kBrakLimitu = Currency::fromRaw(std::numeric_limits<qint64>::max());

// Purchase limits of contractors, vehicles and drivers: how much of one item
// may still be sold to a buyer, and the decrement of the one-off pools after
// a sale. Amounts in LIMITY are plain decimals in the limit's unit.
class TdmLimity
{
public:
    TdmLimity();
    explicit TdmLimity(const QSqlDatabase &session);
    ~TdmLimity();

    void SetSession(const QSqlDatabase &session);
    QSqlDatabase GetSession() const;
    // The date periods count from; the database's own date unless set.
    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }

    void GetLimit4PozTow(int aPozTowID, int aKontrahID, int aAutoID, int aKierowcaID,
                         Currency &aLimitIlosci, Currency &aLimitWartosci,
                         int aTypPozTow, int aGrupaID, Currency aCenaSprz);
    Currency GetLimitIlosc4PozTow(int aPozTowID, int aKontrahID, int aAutoID, int aKierowcaID,
                                  int aTypPozTow, int aGrupaID, Currency aCenaSprz);
    Currency GetLimitWartosc4PozTow(int aPozTowID, int aKontrahID, int aAutoID, int aKierowcaID,
                                    int aTypPozTow, int aGrupaID, Currency aCenaSprz);
    // Runs in the caller's transaction; database errors are raised as db::DbException.
    void DecLimit4PozTow(int aPozTowID, int aKontrahID, int aAutoID, int aKierowcaID,
                         Currency aIloscDiff, Currency aWartoscDiff,
                         int aTypPozTow, int aGrupaID, Currency aCenaSprz);

    // Scope text of a predefined limit row.
    QString ZakresPredef(qint64 typPozTow, qint64 grupaId, qint64 pozTowId);
    void ClosePTNazwa();
    bool PTNazwaOpen() const { return m_nazwyOpen; }

    // The item's kind (4 taken as 2), group and price; replaced from POZTOW when the ID is above 0.
    void PobierzDanePozTow(int aPozTowID, int &aTypPozTow, int &aGrupaID, Currency &aCenaSprz);

private:
    struct Zuzycie;
    struct Wiersz;
    struct Biegnacy;
    QDate today();
    bool zastosujZrodlo(const QString &kolumna, const QString &kolumnaDok, int id, int pozTowId, int typ, int grupa, Biegnacy &b);

    std::optional<QSqlDatabase> m_session;
    std::function<QDate()> m_today;
    bool m_nazwyOpen = false;
    QHash<qint64, QString> m_nazwyPozTow;
    QHash<qint64, QString> m_nazwyGrup;
};

// The one module of the process, made on first use.
TdmLimity &GetDmLimity();
void DataModuleDestroy();

} // namespace vask::discounts::limits
