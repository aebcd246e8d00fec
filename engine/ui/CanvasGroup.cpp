/*
 * Combines the enabled groups on an object and its ancestors into one alpha or one yes or no. The
 * three queries share the upward walk in VisitGroups and differ in their visitor: alpha multiplies
 * on to the end of the walk, while the two flags stop at the first group that refuses. With no
 * enabled group, the results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<CanvasGroup> registration("CanvasGroup");

// Visits the enabled groups from the object upwards until one ignores its parents; stops early when
// the visitor returns false.
template <class F> void VisitGroups(const GameObject* _object, F&& _visit)
{
    for (const GameObject* go = _object; go; go = go->parentObject())
    {
        bool stop = false;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
        {
            // A disabled group neither contributes nor cuts off the groups above it.
            if (!g->enabled())
                continue;
            if (!_visit(*g))
                return;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the whole object is done, so other groups beside the one that ignores its
        // parents still count.
        if (stop)
            return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* _object)
{
    float a = 1.0f;
    VisitGroups(_object,
                [&](const CanvasGroup& _g)
                {
                    // Alpha 0.5 on the object and 0.8 on its parent give 0.4; if the object's
                    // group ignores its parents, the result stays 0.5.
                    a *= _g.alpha;
                    return true;
                });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* _object)
{
    bool allowed = true;
    VisitGroups(_object,
                [&](const CanvasGroup& _g)
                {
                    allowed = _g.interactable;
                    return allowed;
                });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* _object)
{
    bool allowed = true;
    VisitGroups(_object,
                [&](const CanvasGroup& _g)
                {
                    allowed = _g.blocksRaycasts;
                    return allowed;
                });
    return allowed;
}

void CanvasGroup::Reflect(Fields& _fields)
{
    _fields.Field("alpha", alpha);
    _fields.Field("interactable", interactable);
    _fields.Field("blocksRaycasts", blocksRaycasts);
    _fields.Field("ignoreParentGroups", ignoreParentGroups);
}

} // namespace engine
