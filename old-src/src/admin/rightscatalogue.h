#pragma once

#include "admin/uprawnienia.h"

#include <QString>
#include <vector>

namespace vask {

// Which station switches show a right in the group editor.
enum class RightShown
{
    Always,
    UnderBO,          // Siec\StacjaKonf\BO
    UnderBOVip,       // BO and BO\VIP
    UnderBOSaleCards, // BO and BO\KartySprzedazyListaWłączone
};

// The station switches the group editor reads.
struct RightsSwitches
{
    bool bo = false;
    bool vip = false;
    bool saleCards = false;
};

// One right that some action or window of the program checks.
//   check:     the test as the action makes it (section, form, mask);
//   grant:     the bits the editor's box for it sets and clears; 0 when the
//              right has no box of its own (a non-zero test in a section whose
//              other rights already make the word non-zero, or an any-of test
//              over bits listed one by one);
//   guards:    what it guards, for the developer;
//   name:      the Polish name the editor shows;
//   restricts: holding it takes something away (a time limit, a refusal).
struct RightsCatalogueEntry
{
    Right check;
    quint32 grant;
    const char *guards;
    const char *name;
    bool restricts;
    RightShown shown;

    QString Name() const { return QString::fromUtf8(name); }
};

// Every right the program checks, ordered by section and then as listed.
const std::vector<RightsCatalogueEntry> &RightsCatalogue();

// The editor's heading of a rights section ("Sekcja N" for a section of no
// right).
QString RightsSectionName(int section);

bool RightShownWith(const RightsCatalogueEntry &entry, const RightsSwitches &switches);

// What a group with "every right" holds: every bit of every word, less the
// bits whose holding restricts.
TTabelaUprawnien FullRights();

} // namespace vask
