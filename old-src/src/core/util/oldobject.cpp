#include "core/util/oldobject.h"

#include <cstdio>
#include <cstdlib>
#include <QtGlobal>

namespace vask {

void RunError(int code)
{
    std::fprintf(stderr, "Runtime error %d at %p\n", code, __builtin_return_address(0));
    std::fflush(stderr);
    std::exit(code);
}

void TOldObject::Free()
{
    // Done runs once, here: the destroying delete only releases. The memory goes
    // back also when Done raises; the exception goes on to the caller.
    m_doneByFree = true;
    const std::unique_ptr<TOldObject> release(this);
    Done();
}

void TOldObject::operator delete(TOldObject *object, std::destroying_delete_t)
{
    if (!object->m_doneByFree) {
        try {
            object->Done();
        } catch (...) {
            qWarning("TOldObject: Done w delete: nieznany błąd");
        }
    }
    // The start of the whole object, which a base class need not share.
    void *memory = dynamic_cast<void *>(object);
    object->~TOldObject();
    ::operator delete(memory);
}

void TOldObject::AbstractError()
{
    RunError(211);
}

} // namespace vask
