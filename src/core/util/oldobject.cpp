#include "core/util/oldobject.h"

#include <cstdio>
#include <cstdlib>

namespace vask {

void RunError(int code)
{
    std::fprintf(stderr, "Runtime error %d at %p\n", code, __builtin_return_address(0));
    std::fflush(stderr);
    std::exit(code);
}

void TOldObject::Free()
{
    Done();
    m_doneByFree = true;
    delete this;
}

void TOldObject::operator delete(TOldObject *object, std::destroying_delete_t)
{
    if (!object->m_doneByFree) {
        try {
            object->Done();
        } catch (...) {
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
