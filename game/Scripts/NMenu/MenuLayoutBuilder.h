#pragma once
#include <functional>

namespace engine
{
class GameObject;
struct AssetReference;
} // namespace engine
class ReferenceScript;

// The build steps every layout goes through on its first show: a copy from the asset loader, its
// holder parented on the menu canvas at its canvas order, then fitted to the canvas.
class MenuLayoutBuilder
{
public:
    using Built = std::function<void(ReferenceScript* _holder)>;

    // _onBuilt runs on a later frame once the layout stands; never when the layout fails to load.
    // _stretch also sets the anchors to (0, 0) and (1, 1) so the layout covers the whole canvas.
    static void Build(const engine::AssetReference& _layout, bool _stretch, Built _onBuilt);

    // Copies come from the pooled asset loader and go back to it; nothing else creates or destroys one.
    static void CreateInstance(const engine::AssetReference& _layout,
                               std::function<void(engine::GameObject*)> _onCreated);
    static void DestroyInstance(engine::GameObject* _instance);
};
