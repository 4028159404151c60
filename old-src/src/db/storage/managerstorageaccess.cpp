/*
 * Passes each call on to the manager given at construction, else to the program's DBManager; with
 * neither, a Get answers null and a release does nothing.
 */
#include "db/storage/managerstorageaccess.h"

#include "db/session/odacdbmanager.h"

namespace vask::db {

TManagerStorageAccess::TManagerStorageAccess(TOraDBManager *manager)
    : m_manager(manager)
{
}

TOraDBManager *TManagerStorageAccess::manager() const
{
    // Looked up at each call, so a DBManager set after this object was built is still found.
    return m_manager ? m_manager : DBManager;
}

TVxlDBAccess *TManagerStorageAccess::GetAccess(quint16 dbaId)
{
    TOraDBManager *m = manager();
    return m ? m->GetAccess(dbaId) : nullptr;
}

TVxlDBAccess *TManagerStorageAccess::GetPrivateAccess(quint16 dbaId)
{
    TOraDBManager *m = manager();
    return m ? m->GetPrivateAccess(dbaId) : nullptr;
}

void TManagerStorageAccess::ReleaseAccessObj(TVxlDBAccess *access)
{
    if (TOraDBManager *m = manager())
        m->ReleaseAccessObj(access);
}

void TManagerStorageAccess::ReleasePrivateAccessObj(TVxlDBAccess *access)
{
    if (TOraDBManager *m = manager())
        m->ReleasePrivateAccessObj(access);
}

} // namespace vask::db
