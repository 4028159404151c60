/*
 * Checks that Free destroys the object exactly once whether Done returns or throws, and that the
 * exception still reaches the caller.
 */
#include "core/util/oldobject.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vask;

namespace {

class Counted : public TOldObject
{
public:
    // The counter lives outside the object, so it can still be read after the object is gone.
    Counted(int &destroyed, bool failOnDone) : m_destroyed(destroyed), m_fail(failOnDone) {}
    ~Counted() override { ++m_destroyed; }
    void Done() override
    {
        if (m_fail)
            throw std::runtime_error("cannot dispose");
    }

private:
    int &m_destroyed;
    bool m_fail;
};

} // namespace

TEST(OldObject, FreeReleasesTheObjectAlsoWhenDoneRaisesInsteadOfLeakingIt)
{
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "Done raises" : "Done returns");
        int destroyed = 0;
        auto *o = new Counted(destroyed, fails);
        if (fails)
            EXPECT_THROW(o->Free(), std::runtime_error);
        else
            o->Free();
        EXPECT_EQ(destroyed, 1);
    }
}
