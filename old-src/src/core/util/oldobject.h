#pragma once

#include <memory>
#include <new>

namespace vask {

// Ends the program with a numbered run-time error: the number and the calling
// address go to standard error, and the process exits with the number as its
// status. Used for programming errors (a bad collection index, an overflow,
// an abstract method called), never for bad input.
[[noreturn]] void RunError(int code);

// Base of the old-style objects. The constructor is their Init; Done is the
// virtual disposal step that a descendant overrides to release its parts,
// calling the inherited Done last. Free runs Done and then releases the
// object. A plain delete (also a std::unique_ptr's) does the same: it runs
// Done once, then the destructors, so no heap object is released without its
// Done. An object on the stack runs only its destructors.
class TOldObject
{
public:
    TOldObject() = default;
    TOldObject(const TOldObject &) = delete;
    TOldObject &operator=(const TOldObject &) = delete;
    virtual ~TOldObject() = default;

    virtual void Done() {}
    // Done, then the object is deleted. An exception of Done goes to the
    // caller and the object is kept.
    void Free();

    // Runs Done (unless Free did; an exception of Done is swallowed, as a
    // delete cannot fail), then the destructors, then frees the memory.
    void operator delete(TOldObject *object, std::destroying_delete_t);

    // The body of every abstract method: run-time error 211.
    [[noreturn]] static void AbstractError();

private:
    bool m_doneByFree = false;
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
