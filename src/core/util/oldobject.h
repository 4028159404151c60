#pragma once

#include <memory>

namespace vask {

// Ends the program with a numbered run-time error: the number and the calling
// address go to standard error, and the process exits with the number as its
// status. Used for programming errors (a bad collection index, an overflow,
// an abstract method called), never for bad input.
[[noreturn]] void RunError(int code);

// Base of the old-style objects. The constructor is their Init; Done is the
// virtual disposal step that a descendant overrides to release its parts,
// calling the inherited Done last. Free runs Done and then releases the
// object, so dispose of a heap object with Free (or hold it in an
// OldObjectPtr); a plain delete releases only the memory.
class TOldObject
{
public:
    TOldObject() = default;
    TOldObject(const TOldObject &) = delete;
    TOldObject &operator=(const TOldObject &) = delete;
    virtual ~TOldObject() = default;

    virtual void Done() {}
    void Free();

    // The body of every abstract method: run-time error 211.
    [[noreturn]] static void AbstractError();
};

struct TOldObjectFree
{
    void operator()(TOldObject *p) const
    {
        if (p)
            p->Free();
    }
};

template <class T>
using OldObjectPtr = std::unique_ptr<T, TOldObjectFree>;

} // namespace vask
