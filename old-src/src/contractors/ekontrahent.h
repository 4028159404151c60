#pragma once

// The contractor as a storage object of table 1, with the rules checked
// before a contractor is saved: the name, the NIP, the identifier rules of
// credit customers (which depend on the station kind) and a unique logo.

#include "contractors/kontrahslownik.h"
#include "db/records/odakontrah.h"
#include "db/sql/sqlquery.h"
#include "db/storage/storageobj.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::contractors {

// The counts behind the uniqueness rules. Values are bound; an empty value
// matches only rows where the column is empty. Database errors raise
// db::DbException.
class TdmEKontrah
{
public:
    explicit TdmEKontrah(const QSqlDatabase &session);

    // No contractor other than 'ID' has this NIP and this REGON. With
    // 'Credit' false only credit customers (RODZAJ 2, TYPODBIORCY 2) count.
    bool IsUnique(qint32 ID, const QString &NIP, const QString &Regon, bool Credit);
    // The same with the postal code in place of REGON.
    bool IsUniqueZELTO(qint32 ID, const QString &NIP, const QString &KodPoczt, bool Credit);
    // No contractor other than 'ID' has exactly this LOGO.
    bool LogoUnikalne(qint32 ID, const QString &Logo);

private:
    bool countIsZero(const QString &sql, qint32 id, const QString &nip, const QString &other, bool credit);
    QSqlDatabase m_session;
    db::SqlQuery qu;
};

class TeKontrahent : public db::TRecStorage<db::TRecKontrahent, db::TStorageObj>
{
public:
    explicit TeKontrahent(db::TStorageAccess &pool);

    // With DoCentrali\Kontrahenci on, Data becomes the last contractor
    // export plus one second before the row is written.
    qint16 Update() override;
    // Data becomes 2080-01-01, so the next export takes the row; on the
    // record write, so InsertNew stamps too.
    qint16 InsertRec(void *rec) override;
    void GetAccess(db::TVxlDBAccess *&access) override;
    void ReleaseAccess(db::TVxlDBAccess *&access) override;

    // Each rule fills 'Msg' (empty when it holds).
    bool SprawdzDane(QString &Msg);
    bool SprawdzKredytowanego(QString &Msg);
    // True for an empty logo or one no other contractor has (compared exactly).
    bool CzyLogoUnikalne(const QString &Logo, qint32 KontrahID);
    // The next generated logo when Kontrahenci\GenerujLogo is on; else empty.
    void NadajLogo(QString &Logo);

    // The station kind (Siec\Rodzaj) the rules are checked for: the
    // program's, unless a caller sets another.
    quint8 RodzajStacji = contractors::RodzajStacji();

    TdmEKontrah *dmEKontrah() const { return m_dm.get(); }

private:
    std::unique_ptr<TdmEKontrah> m_dm;
};

} // namespace vask::contractors
