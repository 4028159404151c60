/*
 * Runs one table of semicolon-separated address lists through SprawdzListeAdresowEmail(), which
 * returns the verdict and rewrites its argument: a good list loses blank entries and outer spaces,
 * a bad one must come back exactly as given.
 */
#include "contractors/card/listaemail.h"

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

TEST(ListaEmail, TidiesGoodListsAndLeavesBadOnesAsTheyWere)
{
    // One bad entry spoils the whole list, even next to a good one. An empty string is refused,
    // while a lone semicolon passes and becomes empty.
    struct Case
    {
        const char *in;
        bool ok;
        const char *out;
    } cases[] = {
        {"a@b.pl; ;c@d.pl", true, "a@b.pl;c@d.pl"},
        {" a@b.pl ", true, "a@b.pl"},
        {"a@b.pl;", true, "a@b.pl"},
        {";;a@b.pl;;", true, "a@b.pl"},
        {"Jan Kowalski <jan.k@firma.com.pl>", true, "Jan Kowalski <jan.k@firma.com.pl>"},
        {"\"jan\\ kowalski\"@firma.pl", true, "\"jan\\ kowalski\"@firma.pl"},
        {"jan@[192.168.1.10]", true, "jan@[192.168.1.10]"},
        {"a@b", false, "a@b"},
        {"a@b.pl;a@b", false, "a@b.pl;a@b"},
        {"", false, ""},
        {";", true, ""},
        {"a..b@c.pl", false, "a..b@c.pl"},
        {".ab@c.pl", false, ".ab@c.pl"},
        {"ab@-c.pl", false, "ab@-c.pl"},
        {"ab@c-.pl", false, "ab@c-.pl"},
        {"ab@c.p1", false, "ab@c.p1"},
        {"<ab@c.pl", false, "<ab@c.pl"},
        {"ab@c.pl>", false, "ab@c.pl>"},
        {"jan@[300.1.1.1]", false, "jan@[300.1.1.1]"},
        {"ąb@c.pl", false, "ąb@c.pl"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        // A new string for each case, because the call may change it.
        QString lista = QString::fromUtf8(c.in);
        EXPECT_EQ(SprawdzListeAdresowEmail(lista), c.ok);
        EXPECT_EQ(lista, QString::fromUtf8(c.out));
    }
}

} // namespace
} // namespace vask::contractors
