/*
 * Brings a menu layout from the asset loader onto the menu canvas and hands its holder to the
 * caller. Build asks CreateInstance for a copy and does the placing inside the callback, so a
 * caller must carry on from its own callback rather than from Build's return. A copy that cannot
 * be placed goes back through DestroyInstance.
 */
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/AssetReference.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/ReferenceScript.h"

void MenuLayoutBuilder::CreateInstance(const engine::AssetReference& _layout,
                                       std::function<void(engine::GameObject*)> _onCreated)
{
    AddressablesManager::Instance()->CreateAsset(_layout, std::move(_onCreated));
}

void MenuLayoutBuilder::DestroyInstance(engine::GameObject* _instance)
{
    AddressablesManager::Instance()->DestroyAsset(_instance, false);
}

void MenuLayoutBuilder::Build(const engine::AssetReference& _layout, bool _stretch, Built _onBuilt)
{
    // Copied by value because the callback can outlive the caller's reference to the layout.
    std::string key = _layout.runtimeKey;
    CreateInstance(_layout,
                   [key, _stretch, onBuilt = std::move(_onBuilt)](engine::GameObject* _instance)
                   {
                       if (!_instance)
                           return;
                       auto* holder = _instance->GetComponent<ReferenceScript>();
                       MenuManager* manager = MenuManager::Instance;
                       if (!holder || !manager || !manager->canvas)
                       {
                           engine::Debug::LogError(holder ? "Menu layout built with no menu canvas: " + key
                                                          : "Menu layout has no holder on its root: " + key);
                           // Nobody will receive this copy, so it is handed back here and _onBuilt
                           // is not called.
                           DestroyInstance(_instance);
                           return;
                       }
                       engine::Transform* transform = holder->transform();
                       transform->SetParent(manager->canvas, false);
                       // GetMenuOrder records the order as it answers, so it is asked once per
                       // layout and only after the checks above have passed.
                       transform->SetSiblingIndex(manager->GetMenuOrder(holder->menuOrder));
                       if (auto* rect = dynamic_cast<engine::RectTransform*>(transform))
                       {
                           if (_stretch)
                               rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
                           // Offsets are measured from the anchors: with anchors at (0, 0) and (1,
                           // 1), zero offsets put the layout's edges on the canvas edges.
                           rect->SetOffsetMin({0.0f, 0.0f});
                           rect->SetOffsetMax({0.0f, 0.0f});
                       }
                       transform->SetLocalScale({1.0f, 1.0f, 1.0f});
                       if (onBuilt)
                           onBuilt(holder);
                   });
}
