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
    delete this;
}

void TOldObject::AbstractError()
{
    RunError(211);
}

} // namespace vask
