/*
 * Keeps two page factories in function-local statics, each empty until its setter installs one. A
 * later call replaces the earlier factory, and the getters return references to those same
 * objects.
 */
#include "goods/card/stronakarty.h"

namespace vask::goods {

namespace {
FabrykaStronyKarty &kompletu()
{
    static FabrykaStronyKarty f;
    return f;
}
FabrykaStronyKarty &towaruZlozonego()
{
    static FabrykaStronyKarty f;
    return f;
}
} // namespace

void UstawStroneKompletu(FabrykaStronyKarty fabryka) { kompletu() = std::move(fabryka); }
void UstawStroneTowaruZlozonego(FabrykaStronyKarty fabryka) { towaruZlozonego() = std::move(fabryka); }
const FabrykaStronyKarty &StronaKompletu() { return kompletu(); }
const FabrykaStronyKarty &StronaTowaruZlozonego() { return towaruZlozonego(); }

} // namespace vask::goods
