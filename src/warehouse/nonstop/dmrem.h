#pragma once

// The non-stop stocktaking: the store of its headers, expected quantities
// and counts, and the hook that lets stock movements correct the expected
// quantity of a batch until its goods item is counted for the first time.

#include "core/util/currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace vask::warehouse {

class ERem : public std::runtime_error
{
public:
    explicit ERem(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

class TRem
{
public:
    // 'uzytkownikID' and 'workstationID' give the logged-in user and this
    // workstation's number (0 when empty).
    explicit TRem(const QSqlDatabase &session, std::function<qint32()> uzytkownikID = {},
                  std::function<qint32()> workstationID = {});

    void SetSession(const QSqlDatabase &session);
    QSqlDatabase GetSession() const { return m_db; }

    // Opens a stocktaking of the group (0 all); ERem when an open one covers
    // it already. Inside a caller's transaction it joins it, so that the start
    // and the snapshot are one.
    void StartRemanent(qint32 GrupaTowarowaID);
    // The expected quantity of every covered batch still in stock; batches
    // that already have one (a movement between start and snapshot) are left.
    void ZapiszStany(qint32 NaglID);
    void StopRemanent(qint32 NaglID);

    // True when an open stocktaking covers the group already.
    bool CzyMoznaRozpoczacRemanent(qint32 GrupaId);
    qint32 GetNaglIDOtwartyRemanentByGrupaID(qint32 GrupaId);
    qint32 GetNaglIDOtwartyRemanentByPozTowID(qint32 PozTowID);
    qint32 GetNaglIDOtwartyRemanentByEAN(const QString &EAN);
    qint32 GetPozTowIDByEAN(const QString &EAN);

    // A stock movement of the batch (negative for a sale); NaglID 0: the open
    // stocktaking covering it. Runs under its own savepoint; ERem on failure.
    void ModIloscOczekiwana(qint32 PozMagID, Currency Ilosc, qint32 NaglID);
    bool CzyPoliczony(qint32 PozMagID);

    // A count entry; prices of 0 are the newest batch's. Nothing without an
    // open stocktaking or for goods other than articles and PPN.
    void AddIloscPoliczonaByPozTowID(qint32 PozTowID, qint32 TypPozTow, const QString &PozTowNazwa, Currency Ilosc,
                                     Currency CenaZak, Currency CenaSprz, const QString &Strefa, qint32 NaglID);
    void AddIloscPoliczonaByEAN(const QString &EAN, Currency Ilosc, Currency CenaZak, Currency CenaSprz,
                                const QString &Strefa, qint32 NaglID);
    void ModIloscPoliczonaByID(qint32 ID, Currency Ilosc, Currency CenaZakupu, Currency CenaSprzedazy,
                               const QString &Strefa, qint32 WorkStationID, qint32 UzytkownikID);

    qint32 GetGrupaTowaruFromRemanent(qint32 RemanentID);
    bool CzyRemanentOtwartyDoEdycji(qint32 RemanentID);
    qint32 GetIloscOtwartyRemanent();

private:
    qint32 jeden(const QString &sql, const QVariantMap &binds);
    // Purchase and sale price per sale unit of the item's newest batch.
    QPair<Currency, Currency> cenyNajnowszejPartii(qint32 PozTowID);

    QSqlDatabase m_db;
    std::function<qint32()> m_uzytkownikID;
    std::function<qint32()> m_workstationID;
};

// The hook as the engines call it: a module on the main session for each call.
void ModIloscOczekiwanaRemProgramu(qint32 PozMagID, qint32 NaglID, Currency Ilosc);

} // namespace vask::warehouse
