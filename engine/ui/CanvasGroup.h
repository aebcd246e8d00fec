#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{

class GameObject;

// Settings for a whole branch of a canvas: its alpha multiplies every graphic below it, a group that is
// not interactable makes every button, toggle and slider below it ignore input, and one that does not
// block raycasts lets pointers pass through its graphics to whatever lies under them. Nested groups
// combine unless a group ignores its parents.
class CanvasGroup : public Behaviour
{
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on the object and above it.
    static float EffectiveAlpha(const GameObject* _object);
    static bool AllowsInteraction(const GameObject* _object);
    static bool AllowsRaycasts(const GameObject* _object);

    void Reflect(Fields& _fields) override;
};

} // namespace engine
