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
    // The memory goes back also when Done raises; the exception goes on to the caller.
    const std::unique_ptr<TOldObject> release(this);
    Done();
}

void TOldObject::AbstractError()
{
    RunError(211);
}

} // namespace vask
