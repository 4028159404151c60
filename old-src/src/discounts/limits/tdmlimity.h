#pragma once

#include "core/util/currency.h"
#include "core/util/uzytkownikdesc.h"

#include <QDate>
#include <QHash>
#include <QList>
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

// A predefined limit set and one of its rows, as the set editors keep them.
struct LimityDefN
{
    std::optional<qint64> id;
    QString nazwa;
    qint64 uzytkownikId = 0;
};

struct LimityDefP
{
    std::optional<qint64> id;
    QString jednOdn;
    QString ilWar = QStringLiteral("W");
    std::optional<Currency> pocz, mies, tyg, dzienny, jednorazowy;
    qint64 typ = 0, grupa = 0, pozTow = 0;
    QString zakres;
};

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

    // Predefined sets: the list ordered by name with its cursor, the rows of one
    // set and the set being edited, all kept in memory until ZapiszLimityPreDef.
    void OpenLimityDefN();
    const QList<LimityDefN> &LimityDefNList() const { return m_defn; }
    int DefNCursor() const { return m_defnCursor; }
    void SetDefNCursor(int index) { m_defnCursor = index; }
    // -1: the set under the cursor.
    void OpenLimityDefP(qint64 Limity_DefN_ID);
    void CloseLimityDefP();
    QList<LimityDefP> &LimityDefPRows() { return m_defp; }
    // Starts a new set or the edit of the set under the cursor.
    void NewLimityDefN();
    void EditLimityDefN();
    LimityDefN &EditedDefN() { return m_editedDefn; }
    // Posts a row of the set: a new one gets "W" unless set, its scope text is recomputed.
    void PostLimityDefP(LimityDefP row, int index = -1);
    void DeleteLimityDefP(int index);
    bool LimityDefPModified() const;
    // The logged-in user stamped on a posted set.
    std::function<qint64()> userId = [] { return qint64(UzytkownikDesc().ID); };
    // The error of a failed save is shown through this ("Limity predefiniowane").
    void SetErrorReporter(std::function<void(const QString &)> report) { m_reportError = std::move(report); }
    bool ZapiszLimityPreDef();
    void CancelLimityDefN();
    // Deletes the set with its rows and the contractors' defaults naming it.
    void UsunLimityDefN(qint64 id);

    // The item's kind (4 taken as 2), group and price; replaced from POZTOW when the ID is above 0.
    void PobierzDanePozTow(int aPozTowID, int &aTypPozTow, int &aGrupaID, Currency &aCenaSprz);

private:
    struct Zuzycie;
    struct Wiersz;
    struct Biegnacy;
    QDate today();
    bool zastosujZrodlo(const QString &kolumna, const QString &kolumnaDok, int id, int pozTowId, int typ, int grupa, Biegnacy &b);

    std::optional<QSqlDatabase> m_session;
    std::function<void(const QString &)> m_reportError;
    QList<LimityDefN> m_defn;
    int m_defnCursor = -1;
    LimityDefN m_editedDefn;
    QList<LimityDefP> m_defp, m_defpSaved;
    QList<qint64> m_defpDeleted;
    std::function<QDate()> m_today;
    bool m_nazwyOpen = false;
    QHash<qint64, QString> m_nazwyPozTow;
    QHash<qint64, QString> m_nazwyGrup;
};

// The one module of the process, made on first use.
TdmLimity &GetDmLimity();
void DataModuleDestroy();

} // namespace vask::discounts::limits
