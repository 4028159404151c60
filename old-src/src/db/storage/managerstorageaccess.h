#pragma once

#include "db/storage/storageobj.h"

namespace vask::db {

class TOraDBManager;

// The storage objects' accessors from the database manager's pools: the
// program's DBManager unless another manager is given.
class TManagerStorageAccess : public TStorageAccess
{
public:
    explicit TManagerStorageAccess(TOraDBManager *manager = nullptr);

    TVxlDBAccess *GetAccess(quint16 dbaId) override;
    TVxlDBAccess *GetPrivateAccess(quint16 dbaId) override;
    void ReleaseAccessObj(TVxlDBAccess *access) override;
    void ReleasePrivateAccessObj(TVxlDBAccess *access) override;

private:
    TOraDBManager *manager() const;
    TOraDBManager *m_manager;
};

} // namespace vask::db
