#include "db/records/vxldbaccess.h"

#include <cstdlib>
#include <cstring>

namespace vask::db {

void TVxlDBAccess::Done()
{
    if (Opened)
        Close(FileSpec);
    FreeFileSpec();
    FreeRecord(RecordBuffer);
    KeyBuffer.clear();
    TypeName.clear();
}

qint16 TVxlDBAccess::FreeAccess(int, void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetEqual(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::Insert(void *) { AbstractError(); }
qint16 TVxlDBAccess::Update(void *) { AbstractError(); }
qint16 TVxlDBAccess::Delete(void *&) { AbstractError(); }
qint16 TVxlDBAccess::DeleteRecord(void *&) { AbstractError(); }
qint16 TVxlDBAccess::GetFirst(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetLast(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetPrevious(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetNext(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetPos(void *&) { AbstractError(); }
qint16 TVxlDBAccess::GoToPos(void *&, void *, int) { AbstractError(); }
qint16 TVxlDBAccess::Open(const QString &) { AbstractError(); }
qint16 TVxlDBAccess::Close(const QString &) { AbstractError(); }
void TVxlDBAccess::SetKeyValues(const void *, int) { AbstractError(); }
quint16 TVxlDBAccess::RecordSize() const { AbstractError(); }
quint16 TVxlDBAccess::KeyBufferSize() const { AbstractError(); }
void TVxlDBAccess::WriteRecord(const void *) { AbstractError(); }
void TVxlDBAccess::ReadRecord(void *) { AbstractError(); }

void TVxlDBAccess::SetKey(int keyNumber)
{
    KeyNumber = keyNumber;
}

bool TVxlDBAccess::SetFileSpec(const QString &spec)
{
    if (!HasFileSpec) {
        FileSpec = spec;
        HasFileSpec = true;
    }
    return HasFileSpec;
}

void TVxlDBAccess::FreeFileSpec()
{
    FileSpec.clear();
    HasFileSpec = false;
}

bool TVxlDBAccess::AllocRecord(void *&buffer)
{
    if (!buffer) {
        const size_t size = RecordSize();
        buffer = std::calloc(1, size ? size : 1);
    }
    return buffer != nullptr;
}

void TVxlDBAccess::FreeRecord(void *&buffer)
{
    if (buffer) {
        std::free(buffer);
        buffer = nullptr;
    }
}

void TVxlDBAccess::Error(qint16) {}

} // namespace vask::db
