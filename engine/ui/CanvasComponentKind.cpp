/*
 * Finds a component's roles by casting, once for each concrete class, and remembers the answer as
 * a set of bits. One class can carry several bits, so callers test them with a bitwise and.
 */
#include "engine/ui/CanvasComponentKind.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

std::uint8_t CanvasComponentKind::Of(const Component& _component)
{
    // Keyed by the class's type record; a handful of classes, so a short list searched in order.
    static std::vector<std::pair<const std::type_info*, std::uint8_t>> known;
    const std::type_info* type = &typeid(_component);
    for (const auto& [t, kind] : known)
        if (t == type)
            return kind;
    std::uint8_t kind = 0;
    // The enumerator Graphic hides the class of that name in this scope, hence the namespace.
    if (dynamic_cast<const engine::Graphic*>(&_component))
        kind |= Graphic;
    if (dynamic_cast<const CanvasGroup*>(&_component))
        kind |= Group;
    if (dynamic_cast<const RectMask*>(&_component))
        kind |= Mask;
    if (dynamic_cast<const IRaycastFilter*>(&_component))
        kind |= Filter;
    if (dynamic_cast<const RectTransform*>(&_component))
        kind |= Rect;
    // A result of zero is stored too, so classes of no interest are not cast again.
    known.emplace_back(type, kind);
    return kind;
}

} // namespace engine
